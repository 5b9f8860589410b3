// Hosts of the standard controls: each wraps the Qt widget that looks the part and turns the
// user's actions into the control's own operations, inside the exception boundary.
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "plotvane/platform/Application.h"
#include "plotvane/platform/Buttons.h"
#include "plotvane/platform/ExtCtrls.h"
#include "plotvane/platform/StdCtrls.h"
#include "plotvane/platform/qt/QtHostBase.h"
#include "plotvane/platform/qt/QtHosts.h"

namespace platform::qt {

namespace {

// Gives the panel, bitmap button, check box and radio group their Qt widgets and keeps both sides
// in step. Towards the widget, ContentChanged copies the control's caption and state over. Towards
// the control, a Qt click signal goes through DeliverEvent to the control's own operation. Checked
// states are copied with signals blocked, so a change made by the program does not come back as
// the user's. Qt may delete a widget before its host goes, so ContentChanged looks the widget up
// again and stops when it is null.
QString ToQString(const std::string& Text) {
  return QString::fromStdString(Text);
}

// ---------------------------------------------------------------------------------------------
class PanelWidget : public QFrame {
 public:
  PanelWidget(TPanel& Panel, QWidget* Parent) : QFrame(Parent), FPanel(&Panel) {}
  // Cuts the link to the panel; a paint that comes later draws the frame without a caption.
  void Detach() { FPanel = nullptr; }

 protected:
  void paintEvent(QPaintEvent* Event) override {
    // The frame is painted first so that the caption lies on top of it.
    QFrame::paintEvent(Event);
    if (FPanel == nullptr || FPanel->Caption().empty()) return;
    QPainter painter(this);
    painter.setPen(ToQColor(FPanel->Font()->Color()));
    painter.drawText(rect(), Qt::AlignCenter, ToQString(FPanel->Caption()));
  }

 private:
  TPanel* FPanel;
};

class QtPanelHost : public QtWidgetHost {
 public:
  QtPanelHost(TPanel& Panel, QWidget* Parent)
      : QtWidgetHost(Panel, new PanelWidget(Panel, Parent)), FPanel(Panel) {
    SetFillsBackground(true);
    // Called from this constructor and not the base's, so that virtual calls reach this class's
    // overrides, with FPanel already bound.
    ApplyAll();
  }
  ~QtPanelHost() override {
    // The widget can outlive the host when it is being painted, so it must forget the panel first.
    // Widget() is null if Qt has already deleted it.
    if (auto* widget = static_cast<PanelWidget*>(Widget())) widget->Detach();
  }

  void ContentChanged() override {
    auto* frame = static_cast<PanelWidget*>(Widget());
    if (frame == nullptr) return;
    switch (FPanel.BevelOuter()) {
      case TBevelCut::bvLowered:
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
      case TBevelCut::bvRaised:
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
      default:
        frame->setFrameStyle(QFrame::NoFrame);
        break;
    }
    frame->setLineWidth(FPanel.BevelWidth());
    frame->update();
  }

 private:
  TPanel& FPanel;
};

// ---------------------------------------------------------------------------------------------
QPixmap GlyphPixmap(const TBitmap& Glyph) {
  // This image only borrows the glyph's pixels, read as 4 bytes each in rows without padding; the
  // copy below gives the pixmap memory of its own. The glyph must not be empty, which
  // ContentChanged checks before calling.
  const QImage image(reinterpret_cast<const uchar*>(Glyph.Bits()), Glyph.Width(), Glyph.Height(),
                     Glyph.Width() * 4, QImage::Format_RGB32);
  QPixmap pixmap = QPixmap::fromImage(image.copy());
  // The bottom-left pixel names the colour that lets the button face show through.
  const QColor transparent = QColor::fromRgb(image.pixel(0, Glyph.Height() - 1));
  // Each pixel of that colour becomes transparent, also inside the picture. For a 16 by 16 glyph
  // the colour is read at (0, 15).
  pixmap.setMask(pixmap.createMaskFromColor(transparent, Qt::MaskInColor));
  return pixmap;
}

class QtBitBtnHost : public QtWidgetHost {
 public:
  QtBitBtnHost(TBitBtn& Button, QWidget* Parent)
      : QtWidgetHost(Button, new QPushButton(Parent)), FButton(Button) {
    auto* button = static_cast<QPushButton*>(Widget());
    TBitBtn* control = &Button;
    // The button is also the context object, so the connection ends with it. The handler holds the
    // control, not the host, and touches nothing after Click returns.
    QObject::connect(button, &QPushButton::clicked, button,
                     [control] { DeliverEvent([control] { control->Click(); }); });
    ApplyAll();
  }

  void ContentChanged() override {
    auto* button = static_cast<QPushButton*>(Widget());
    if (button == nullptr) return;
    button->setText(ToQString(FButton.Caption()));
    const TBitmap& glyph = FButton.Glyph();
    if (glyph.Width() > 0 && glyph.Height() > 0) {
      button->setIcon(QIcon(GlyphPixmap(glyph)));
      button->setIconSize(QSize(glyph.Width(), glyph.Height()));
    } else {
      // An empty icon removes the glyph shown before.
      button->setIcon(QIcon());
    }
  }

 private:
  TBitBtn& FButton;
};

// ---------------------------------------------------------------------------------------------
class QtCheckBoxHost : public QtWidgetHost {
 public:
  QtCheckBoxHost(TCheckBox& CheckBox, QWidget* Parent)
      : QtWidgetHost(CheckBox, new QCheckBox(Parent)), FCheckBox(CheckBox) {
    auto* box = static_cast<QCheckBox*>(Widget());
    TCheckBox* control = &CheckBox;
    // clicked comes from the user only; the control's setter raises OnClick.
    QObject::connect(box, &QCheckBox::clicked, box, [control](bool checked) {
      // Qt has already flipped the box, so checked is the new state, handed to the control to take
      // over.
      DeliverEvent([control, checked] { control->SetChecked(checked); });
    });
    ApplyAll();
  }

  void ContentChanged() override {
    auto* box = static_cast<QCheckBox*>(Widget());
    if (box == nullptr) return;
    box->setText(ToQString(FCheckBox.Caption()));
    // After a user's click both sides usually agree and nothing is set. Otherwise the blocker
    // silences the toggled signal that setChecked raises.
    if (box->isChecked() != FCheckBox.Checked()) {
      const QSignalBlocker quiet(box);
      box->setChecked(FCheckBox.Checked());
    }
  }

 private:
  TCheckBox& FCheckBox;
};

// ---------------------------------------------------------------------------------------------
class QtRadioGroupHost : public QtWidgetHost {
 public:
  QtRadioGroupHost(TRadioGroup& Group, QWidget* Parent)
      : QtWidgetHost(Group, new QGroupBox(Parent)), FGroup(Group) {
    FButtons = new QButtonGroup(Widget());
    TRadioGroup* control = &Group;
    // The index is the button's id, which ContentChanged sets to the item's position. Setting a
    // radio from code does not raise idClicked.
    QObject::connect(FButtons, &QButtonGroup::idClicked, Widget(), [control](int index) {
      DeliverEvent([control, index] { control->SetItemIndex(index); });
    });
    ApplyAll();
  }

  void BoundsChanged() override {
    QtWidgetHost::BoundsChanged();
    // The radios do not follow the box by themselves, so they are placed again after a change of
    // size or font.
    PlaceItems();
  }
  void FontChanged() override {
    QtWidgetHost::FontChanged();
    PlaceItems();
  }

  void ContentChanged() override {
    auto* box = static_cast<QGroupBox*>(Widget());
    if (box == nullptr) return;
    box->setTitle(ToQString(FGroup.Caption()));
    const auto& items = FGroup.Items();
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* b : FButtons->buttons())
      buttons.push_back(b);
    // Radios are rebuilt only when their number is wrong: with 3 radios and 4 items, all three go
    // and ids 0 to 3 are given out anew. With equal numbers only the texts change.
    if (buttons.size() != items.size()) {
      // Deleting a radio also takes it out of the group, which frees its id.
      for (QAbstractButton* b : buttons)
        delete b;
      buttons.clear();
      for (std::size_t i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(box);
        FButtons->addButton(radio, static_cast<int>(i));
        // A child added to a box that is already visible stays hidden until it is shown.
        radio->show();
      }
    }
    for (std::size_t i = 0; i < items.size(); ++i)
      FButtons->button(static_cast<int>(i))->setText(ToQString(items[i]));
    // No item chosen is a state an exclusive group cannot reach by itself.
    const QSignalBlocker quiet(FButtons);
    // While exclusive, the group refuses to uncheck its checked button. With this off, an
    // ItemIndex that matches no id, such as -1, clears them all; the rule is restored afterwards
    // for the user's clicks.
    FButtons->setExclusive(false);
    for (QAbstractButton* b : FButtons->buttons())
      b->setChecked(FButtons->id(b) == FGroup.ItemIndex());
    FButtons->setExclusive(true);
    PlaceItems();
  }

 private:
  void PlaceItems() {
    if (FButtons == nullptr) return;
    for (QAbstractButton* b : FButtons->buttons()) {
      // The control works out the layout; its rectangle is applied as a position inside the group
      // box.
      const TRect r = FGroup.ItemRect(FButtons->id(b));
      b->setGeometry(r.Left, r.Top, r.Width(), r.Height());
    }
  }

  TRadioGroup& FGroup;
  // Owned by the group box as its Qt child, so the host does not delete it.
  QButtonGroup* FButtons = nullptr;
};

}  // namespace

// The parent host's widget becomes the Qt parent, which places the new widget inside it.
std::unique_ptr<TControlHost> CreatePanelHost(TPanel& Panel, TControlHost* ParentHost) {
  return std::make_unique<QtPanelHost>(Panel, QtWidgetHost::WidgetOf(ParentHost));
}

std::unique_ptr<TControlHost> CreateBitBtnHost(TBitBtn& Button, TControlHost* ParentHost) {
  return std::make_unique<QtBitBtnHost>(Button, QtWidgetHost::WidgetOf(ParentHost));
}

std::unique_ptr<TControlHost> CreateCheckBoxHost(TCheckBox& CheckBox, TControlHost* ParentHost) {
  return std::make_unique<QtCheckBoxHost>(CheckBox, QtWidgetHost::WidgetOf(ParentHost));
}

std::unique_ptr<TControlHost> CreateRadioGroupHost(TRadioGroup& Group, TControlHost* ParentHost) {
  return std::make_unique<QtRadioGroupHost>(Group, QtWidgetHost::WidgetOf(ParentHost));
}

}  // namespace platform::qt
