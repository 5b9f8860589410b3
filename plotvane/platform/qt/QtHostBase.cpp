#include "plotvane/platform/qt/QtHostBase.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>
#include <vector>

#include "plotvane/platform/Application.h"
#include "plotvane/platform/qt/QtHosts.h"
#include "plotvane/platform/qt/QtText.h"

namespace platform::qt {

namespace {

// Turns Qt's context-menu requests into the control's own, and hands a standard control's mouse
// to its drag. A self-drawn control asks for its menu itself after the right button's release,
// so the mouse's requests (which Qt makes at the press) stop there; the menu key's requests
// reach every control. The request never goes on to the parent widget: the control's own
// handling already asks its parents.
class InputFilter : public QObject {
 public:
  InputFilter(TControl& Control, QObject* Parent) : QObject(Parent), FControl(Control) {}

  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched != parent()) return false;
    if (dynamic_cast<TCustomControl*>(&FControl) == nullptr && DragMouse(Event)) return true;
    if (Event->type() != QEvent::ContextMenu) return false;
    auto* request = static_cast<QContextMenuEvent*>(Event);
    const bool keyboard = request->reason() == QContextMenuEvent::Keyboard;
    if (!keyboard && dynamic_cast<TCustomControl*>(&FControl) != nullptr) return true;
    const TPoint at = keyboard ? TPoint{-1, -1} : TPoint{request->pos().x(), request->pos().y()};
    TControl* control = &FControl;
    DeliverEvent([control, at] { control->WMContextMenu(at); });
    return true;
  }

 private:
  // A standard control's widget handles the mouse itself; while the control drags (or starts
  // to, by DragMode) the drag gets the mouse instead.
  bool DragMouse(QEvent* Event) {
    const QEvent::Type type = Event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
      return false;
    auto* mouse = static_cast<QMouseEvent*>(Event);
    const bool left = mouse->button() == Qt::LeftButton;
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (!FControl.Dragging() && !(press && left && FControl.DragMode() == TDragMode::dmAutomatic))
      return false;
    const QPoint at = mouse->position().toPoint();
    const TShiftState shift = ShiftStateOf(mouse->buttons(), mouse->modifiers());
    TControl* control = &FControl;
    if (press) {
      if (left)
        DeliverEvent([=] { control->WMButtonDown(TMouseButton::mbLeft, shift, at.x(), at.y()); });
    } else if (type == QEvent::MouseMove) {
      TWMMouseMove message;
      message.Keys = shift;
      message.XPos = static_cast<std::int16_t>(at.x());
      message.YPos = static_cast<std::int16_t>(at.y());
      DeliverEvent([=] { control->DeliverMouseMove(message); });
    } else if (left) {
      DeliverEvent([=] { control->WMButtonUp(TMouseButton::mbLeft, shift, at.x(), at.y()); });
    }
    return true;
  }

  TControl& FControl;
};

}  // namespace

QColor ToQColor(TColor Color) {
  const TColor rgb = ColorToRGB(Color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TShiftState ShiftStateOf(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers) {
  TShiftState shift;
  if (Modifiers & Qt::ShiftModifier) shift.Include(TShiftStateItem::ssShift);
  if (Modifiers & Qt::AltModifier) shift.Include(TShiftStateItem::ssAlt);
  if (Modifiers & Qt::ControlModifier) shift.Include(TShiftStateItem::ssCtrl);
  if (Buttons & Qt::LeftButton) shift.Include(TShiftStateItem::ssLeft);
  if (Buttons & Qt::RightButton) shift.Include(TShiftStateItem::ssRight);
  if (Buttons & Qt::MiddleButton) shift.Include(TShiftStateItem::ssMiddle);
  return shift;
}

QtWidgetHost::QtWidgetHost(TControl& Control, QWidget* Widget)
    : FControl(Control), FWidget(Widget) {
  if (Widget != nullptr) {
    FFilter = new InputFilter(Control, Widget);
    Widget->installEventFilter(FFilter);
  }
}

namespace {

std::vector<const QWidget*>& PaintedWidgets() {
  static auto* widgets = new std::vector<const QWidget*>;
  return *widgets;
}

}  // namespace

QtPaintScope::QtPaintScope(QWidget* Widget) {
  PaintedWidgets().push_back(Widget);
}

QtPaintScope::~QtPaintScope() {
  PaintedWidgets().pop_back();
}

bool QtPaintScope::Painting(const QWidget* Widget) {
  for (const QWidget* painted : PaintedWidgets())
    if (painted == Widget || Widget->isAncestorOf(painted)) return true;
  return false;
}

QtWidgetHost::~QtWidgetHost() {
  if (FWidget && FWidget == QWidget::mouseGrabber()) FWidget->releaseMouse();
  // The filter refers to the control; it goes before the control does.
  delete FFilter.data();
  // A widget still alive belongs to this host alone (its Qt parent may have deleted it already).
  // One that Qt is painting is hidden and deleted once the paint is over. It moves up to its
  // window meanwhile, since the parent it had may go now, and Qt finishes the paint within that
  // window.
  if (FWidget && QtPaintScope::Painting(FWidget)) {
    if (QWidget* window = FWidget->window(); window != FWidget.data()) FWidget->setParent(window);
    FWidget->hide();
    FWidget->deleteLater();
    return;
  }
  delete FWidget.data();
}

QWidget* QtWidgetHost::WidgetOf(TControlHost* Host) {
  auto* host = dynamic_cast<QtWidgetHost*>(Host);
  return host != nullptr ? host->Widget() : nullptr;
}

void QtWidgetHost::ApplyAll() {
  BoundsChanged();
  FontChanged();
  ColorChanged();
  CursorChanged();
  HintChanged();
  ConstraintsChanged();
  ContentChanged();
  VisibleChanged();
}

void QtWidgetHost::Invalidate() {
  if (FWidget) FWidget->update();
}

void QtWidgetHost::BoundsChanged() {
  if (!FWidget) return;
  const QRect bounds(FControl.Left(), FControl.Top(), FControl.Width(), FControl.Height());
  if (FWidget->geometry() != bounds) FWidget->setGeometry(bounds);
}

void QtWidgetHost::VisibleChanged() {
  if (FWidget) FWidget->setVisible(FControl.Visible());
}

void QtWidgetHost::FontChanged() {
  if (FWidget) FWidget->setFont(ToQFont(*FControl.Font()));
}

void QtWidgetHost::SetFillsBackground(bool Value) {
  FFillsBackground = Value;
  ColorChanged();
}

void QtWidgetHost::ColorChanged() {
  if (!FWidget || !FFillsBackground) return;
  QPalette palette = FWidget->palette();
  palette.setColor(QPalette::Window, ToQColor(FControl.Color()));
  FWidget->setPalette(palette);
  FWidget->setAutoFillBackground(true);
}

void QtWidgetHost::CursorChanged() {
  if (!FWidget) return;
  if (FControl.Cursor() == crDefault)
    FWidget->unsetCursor();
  else
    FWidget->setCursor(ToQCursor(FControl.Cursor()));
}

void QtWidgetHost::HintChanged() {
  if (!FWidget) return;
  const std::string shown = FControl.ShowHint() ? GetShortHint(FControl.Hint()) : std::string();
  FWidget->setToolTip(QString::fromStdString(shown));
}

void QtWidgetHost::SetMouseCapture(bool Value) {
  if (!FWidget) return;
  if (Value && FWidget->isVisible())
    FWidget->grabMouse();
  else if (!Value && QWidget::mouseGrabber() == FWidget)
    FWidget->releaseMouse();
}

void QtWidgetHost::ChildrenChanged() {
  auto* self = dynamic_cast<TWinControl*>(&FControl);
  if (self == nullptr) return;
  std::vector<TWinControl*> children;
  for (TControl* child : self->Controls())
    if (auto* win = dynamic_cast<TWinControl*>(child); win && WidgetOf(win->Host()))
      children.push_back(win);
  std::stable_sort(children.begin(), children.end(),
                   [](auto* a, auto* b) { return a->TabOrder() < b->TabOrder(); });
  for (std::size_t i = 1; i < children.size(); ++i)
    QWidget::setTabOrder(WidgetOf(children[i - 1]->Host()), WidgetOf(children[i]->Host()));
}

TPoint QtWidgetHost::ClientOrigin() const {
  if (!FWidget) return TPoint{};
  const QPoint origin = FWidget->mapToGlobal(QPoint(0, 0));
  return TPoint{origin.x(), origin.y()};
}

namespace {

class QtContainerHost : public QtWidgetHost {
 public:
  QtContainerHost(TWinControl& Control, QWidget* Parent)
      : QtWidgetHost(Control, new QWidget(Parent)) {
    SetFillsBackground(true);
    ApplyAll();
  }
};

}  // namespace

std::unique_ptr<TControlHost> CreateContainerHost(TWinControl& Control, TControlHost* ParentHost) {
  return std::make_unique<QtContainerHost>(Control, QtWidgetHost::WidgetOf(ParentHost));
}

}  // namespace platform::qt
