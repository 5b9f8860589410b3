// The window of a self-drawn control: Qt's paint, mouse, key, wheel, enter and leave events
// become the platform's calls, each one delivered inside the exception boundary, and whatever the
// control drew on its surface meanwhile goes to the screen.
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>
#include <optional>

#include "plotvane/platform/Application.h"
#include "plotvane/platform/qt/QtHostBase.h"
#include "plotvane/platform/qt/QtHosts.h"

namespace platform::qt {

namespace {

std::optional<TMouseButton> ButtonOf(Qt::MouseButton Button) {
  switch (Button) {
    case Qt::LeftButton:
      return TMouseButton::mbLeft;
    case Qt::RightButton:
      return TMouseButton::mbRight;
    case Qt::MiddleButton:
      return TMouseButton::mbMiddle;
    default:
      return std::nullopt;
  }
}

// Virtual key code of a Qt key; 0 for keys the platform does not name.
std::uint16_t VirtualKeyOf(int Key, Qt::KeyboardModifiers Modifiers) {
  // Qt tells the keypad's plus and minus from the main keyboard's by a modifier only.
  const bool keypad = Modifiers.testFlag(Qt::KeypadModifier);
  if (Key == Qt::Key_Plus) return keypad ? VK_ADD : VK_OEM_PLUS;
  if (Key == Qt::Key_Minus) return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
  if (Key == Qt::Key_Equal) return VK_OEM_PLUS;
  if (Key == Qt::Key_Underscore) return VK_OEM_MINUS;
  if ((Key >= Qt::Key_A && Key <= Qt::Key_Z) || (Key >= Qt::Key_0 && Key <= Qt::Key_9))
    return static_cast<std::uint16_t>(Key);
  if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24)
    return static_cast<std::uint16_t>(VK_F1 + (Key - Qt::Key_F1));
  switch (Key) {
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Shift:
      return VK_SHIFT;
    case Qt::Key_Control:
      return VK_CONTROL;
    case Qt::Key_Alt:
      return VK_MENU;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    default:
      return 0;
  }
}

// The surface leaves the top byte of its pixels 0, and a 32-bit RGB image is copied as it is:
// onto a target with an alpha channel (a grab() of a parent that does not paint its background)
// that would come out transparent. Converting sets the byte; on screen it is not needed.
bool HasAlphaChannel(const QPaintDevice* Device) {
  if (Device == nullptr) return false;
  if (Device->devType() == QInternal::Image)
    return static_cast<const QImage*>(Device)->hasAlphaChannel();
  if (Device->devType() == QInternal::Pixmap)
    return static_cast<const QPixmap*>(Device)->hasAlphaChannel();
  return false;
}

bool IsArrow(int Key) {
  return Key == Qt::Key_Left || Key == Qt::Key_Right || Key == Qt::Key_Up || Key == Qt::Key_Down;
}

class CustomControlWidget : public QWidget {
 public:
  CustomControlWidget(TCustomControl& Control, QWidget* Parent)
      : QWidget(Parent), FControl(&Control) {
    setMouseTracking(true);
    setFocusPolicy(Control.FocusOnClick() ? Qt::ClickFocus : Qt::NoFocus);
    // Every pixel comes from the surface; Qt need not clear anything first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  // The control is going away: no event reaches it any more.
  void Detach() { FControl = nullptr; }

  // The focus goes to the next (or previous) widget of the window's focus chain, whatever this
  // control wants of Tab.
  void FocusNext(bool Forward) { QWidget::focusNextPrevChild(Forward); }

  void RequestPaint() {
    FPaintPending = true;
    update();
  }

  // Shows the surface as it is, now, without Paint.
  void PresentNow() {
    if (!isVisible()) return;
    FPresentOnly = true;
    repaint();
    FPresentOnly = false;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (FControl == nullptr) return;
    // The window came to a screen of another ratio (Qt repaints it whole then): the control
    // draws its picture anew for it.
    const TDeviceScale scale(devicePixelRatioF());
    if (!(scale == FControl->DeviceScale())) {
      FControl->SetDeviceRatio(scale.Ratio());
      FPaintPending = true;
    }
    if (!FPresentOnly || FPaintPending) {
      FPaintPending = false;
      const QtPaintScope painting(this);
      DeliverEvent([this] { FControl->Paint(); }, TDelivery::Paint);
      if (FControl != nullptr) FPaintedGeneration = FControl->Surface().Generation();
    }
    if (FControl == nullptr) return;
    QPainter painter(this);
    if (!scale.Identity() && PresentDevicePicture(painter, scale)) {
      FControl->SurfacePresented();
      return;
    }
    // Read only: a surface that shares its picture keeps sharing it.
    const TBitmap& surface = FControl->Surface();
    if (surface.Width() > 0 && surface.Height() > 0) {
      const QImage image(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(),
                         surface.Height(), surface.Width() * 4, QImage::Format_RGB32);
      if (HasAlphaChannel(painter.paintEngine()->paintDevice()))
        painter.drawImage(0, 0, image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
      else
        painter.drawImage(0, 0, image);
    }
    FControl->SurfacePresented();
  }

  void changeEvent(QEvent* Event) override {
    // Moved to another screen: its ratio is read at the paint this asks for.
    if (Event->type() == QEvent::ScreenChangeInternal && FControl != nullptr) RequestPaint();
    QWidget::changeEvent(Event);
  }

  void mousePressEvent(QMouseEvent* Event) override { Button(Event, &TControl::WMButtonDown); }
  void mouseDoubleClickEvent(QMouseEvent* Event) override {
    Button(Event, &TControl::WMButtonDblClk);
  }
  void mouseReleaseEvent(QMouseEvent* Event) override { Button(Event, &TControl::WMButtonUp); }

  void mouseMoveEvent(QMouseEvent* Event) override {
    const QPoint at = Event->position().toPoint();
    TWMMouseMove message;
    message.Keys = ShiftStateOf(Event->buttons(), Event->modifiers());
    // The message carries 16-bit coordinates, as the classic one does.
    message.XPos = static_cast<std::int16_t>(at.x());
    message.YPos = static_cast<std::int16_t>(at.y());
    Deliver([&] { FControl->DeliverMouseMove(message); });
  }

  void enterEvent(QEnterEvent*) override {
    Deliver([&] { FControl->MouseEnter(); });
  }
  void leaveEvent(QEvent*) override {
    Deliver([&] { FControl->MouseLeave(); });
  }

  void wheelEvent(QWheelEvent* Event) override {
    const QPoint global = Event->globalPosition().toPoint();
    const TShiftState shift = ShiftStateOf(Event->buttons(), Event->modifiers());
    bool handled = false;
    Deliver([&] {
      handled =
          FControl->DoMouseWheel(shift, Event->angleDelta().y(), TPoint{global.x(), global.y()});
    });
    Event->setAccepted(handled);
  }

  // Qt repaints a widget when it gains or loses the focus; a self-drawn control decides itself
  // what focus looks like, and a repaint then would wipe what it drew outside Paint.
  void focusInEvent(QFocusEvent*) override {}
  void focusOutEvent(QFocusEvent*) override {}

  bool focusNextPrevChild(bool Next) override {
    // A control that wants Tab gets it as a key instead of losing the focus.
    if (FControl != nullptr && (FControl->GetDlgCode() & DLGC_WANTTAB) != 0) return false;
    return QWidget::focusNextPrevChild(Next);
  }

  void keyPressEvent(QKeyEvent* Event) override { Key(Event, true); }
  void keyReleaseEvent(QKeyEvent* Event) override { Key(Event, false); }

 private:
  // The control's device picture, Qt told its ratio so that it covers the window's logical
  // size one device pixel for one; false while the control has none of the window's size.
  bool PresentDevicePicture(QPainter& Painter, const TDeviceScale& Scale) {
    // What a control draws on its surface outside Paint (the XOR frames of a drag) is not in
    // the picture: until the next Paint, or until the control says that its picture shows the
    // surface again, the surface is shown, those frames included.
    const std::uint64_t generation = FControl->Surface().Generation();
    if (generation != FPaintedGeneration && generation != FControl->DevicePictureGeneration())
      return false;
    const TBitmap* picture = FControl->DevicePicture();
    if (picture == nullptr || picture->Width() != Scale.Size(FControl->Width()) ||
        picture->Height() != Scale.Size(FControl->Height()) || picture->Width() == 0 ||
        picture->Height() == 0)
      return false;
    QImage image(reinterpret_cast<const uchar*>(picture->Bits()), picture->Width(),
                 picture->Height(), picture->Width() * 4, QImage::Format_RGB32);
    if (HasAlphaChannel(Painter.paintEngine()->paintDevice()))
      image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(Scale.Ratio());
    Painter.drawImage(QPointF(0, 0), image);
    return true;
  }

  template <class F>
  void Deliver(F&& Handler) {
    if (FControl != nullptr) DeliverEvent(std::forward<F>(Handler));
  }

  void Button(QMouseEvent* Event, void (TControl::*Message)(TMouseButton, TShiftState, int, int)) {
    const auto button = ButtonOf(Event->button());
    if (!button) return;
    const QPoint at = Event->position().toPoint();
    const TShiftState shift = ShiftStateOf(Event->buttons(), Event->modifiers());
    TControl* control = FControl;
    Deliver([=] { (control->*Message)(*button, shift, at.x(), at.y()); });
  }

  void Key(QKeyEvent* Event, bool Pressed) {
    if (FControl == nullptr) return;
    const int key = Event->key();
    const int wanted = FControl->GetDlgCode();
    if ((IsArrow(key) && (wanted & DLGC_WANTARROWS) == 0) ||
        ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && (wanted & DLGC_WANTTAB) == 0)) {
      Event->ignore();
      return;
    }
    const TShiftState shift = ShiftStateOf(Qt::NoButton, Event->modifiers());
    std::uint16_t vk = VirtualKeyOf(key, Event->modifiers());
    // A key handler may destroy the control, and this widget with it.
    const QPointer<CustomControlWidget> self(this);
    if (vk != 0) {
      Deliver([&] {
        if (Pressed)
          FControl->KeyDown(vk, shift);
        else
          FControl->KeyUp(vk, shift);
      });
      if (self.isNull()) return;
    }
    const QString text = Event->text();
    if (Pressed && text.size() == 1 && text.at(0).unicode() > 0 && text.at(0).unicode() < 256) {
      char ch = static_cast<char>(text.at(0).unicode());
      Deliver([&] { FControl->KeyPress(ch); });
      if (self.isNull()) return;
    }
  }

  TCustomControl* FControl;
  bool FPresentOnly = false;
  bool FPaintPending = false;
  // The surface's generation right after the last Paint.
  std::uint64_t FPaintedGeneration = 0;
};

class QtCustomControlHost : public QtWidgetHost {
 public:
  QtCustomControlHost(TCustomControl& Control, QWidget* Parent)
      : QtWidgetHost(Control, new CustomControlWidget(Control, Parent)) {
    ApplyAll();
    FocusPolicyChanged();
  }
  ~QtCustomControlHost() override {
    if (auto* widget = Custom()) widget->Detach();
  }

  void Invalidate() override {
    if (auto* widget = Custom()) widget->RequestPaint();
  }
  void BoundsChanged() override {
    QtWidgetHost::BoundsChanged();
    // A control's picture depends on its size: a resized control is painted again as a whole.
    // Qt only asks for the uncovered part, and a present that comes first would show the old
    // picture there without running Paint.
    auto* widget = Custom();
    if (widget == nullptr) return;
    const QSize size(Control().Width(), Control().Height());
    if (size != FPaintedSize) {
      FPaintedSize = size;
      widget->RequestPaint();
    }
  }
  void Present() override {
    if (auto* widget = Custom()) widget->PresentNow();
  }
  void SetFocus() override {
    if (auto* widget = Custom()) widget->setFocus(Qt::OtherFocusReason);
  }
  bool Focused() const override {
    auto* widget = Custom();
    return widget != nullptr && widget->hasFocus();
  }
  void FocusPolicyChanged() override {
    if (auto* widget = Custom())
      widget->setFocusPolicy(Control().TabStop()        ? Qt::StrongFocus
                             : Control().FocusOnClick() ? Qt::ClickFocus
                                                        : Qt::NoFocus);
  }
  void FocusNext(bool Forward) override {
    if (auto* widget = Custom()) widget->FocusNext(Forward);
  }

 private:
  CustomControlWidget* Custom() const { return static_cast<CustomControlWidget*>(Widget()); }

  QSize FPaintedSize;
};

}  // namespace

std::unique_ptr<TControlHost> CreateCustomControlHost(TCustomControl& Control,
                                                      TControlHost* ParentHost) {
  return std::make_unique<QtCustomControlHost>(Control, QtWidgetHost::WidgetOf(ParentHost));
}

}  // namespace platform::qt
