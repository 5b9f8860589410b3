/*
 * Keeps a Qt widget in step with the control it stands for. Data flows from FControl to FWidget: a
 * change method reads the current value from the control and pushes it to the widget, and ApplyAll
 * brings a new widget up to date in one go. The widget can vanish before its host, so FWidget is
 * tested before it is used.
 */
#include "plotvane/platform/qt/QtHostBase.h"

#include <QPalette>
#include <algorithm>
#include <vector>

#include "plotvane/platform/qt/QtHosts.h"
#include "plotvane/platform/qt/QtText.h"

namespace platform::qt {

QColor ToQColor(TColor Color) {
  const TColor rgb = ColorToRGB(Color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// Each flag is tested on its own, so Shift with the left button gives both ssShift and ssLeft;
// other keys and buttons are dropped.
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
    : FControl(Control), FWidget(Widget) {}

QtWidgetHost::~QtWidgetHost() {
  // A widget still alive belongs to this host alone (its Qt parent may have deleted it already).
  delete FWidget.data();
}

QWidget* QtWidgetHost::WidgetOf(TControlHost* Host) {
  // The cast also yields null for a null Host, so callers may pass a missing host and get no
  // widget.
  auto* host = dynamic_cast<QtWidgetHost*>(Host);
  return host != nullptr ? host->Widget() : nullptr;
}

void QtWidgetHost::ApplyAll() {
  BoundsChanged();
  FontChanged();
  ColorChanged();
  CursorChanged();
  ContentChanged();
  // Visibility comes last, so the widget is shown with its bounds, font and colours already in
  // place.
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
  // Window is the palette role that the automatic background fill paints with by default.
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

void QtWidgetHost::ChildrenChanged() {
  auto* self = dynamic_cast<TWinControl*>(&FControl);
  if (self == nullptr) return;
  std::vector<TWinControl*> children;
  // Children without a Qt widget are left out, so the setTabOrder calls below never receive null.
  for (TControl* child : self->Controls())
    if (auto* win = dynamic_cast<TWinControl*>(child); win && WidgetOf(win->Host()))
      children.push_back(win);
  // Stable, so children with equal TabOrder keep their order in Controls().
  std::stable_sort(children.begin(), children.end(),
                   [](auto* a, auto* b) { return a->TabOrder() < b->TabOrder(); });
  // Links neighbours from first to last: A, B, C gives the pairs A-B, then B-C.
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
    // Must precede ApplyAll, because ColorChanged does nothing while the fill flag is off.
    SetFillsBackground(true);
    ApplyAll();
  }
};

}  // namespace

// A null ParentHost, or one that is not a Qt host, gives a widget without parent, which Qt treats
// as a window.
std::unique_ptr<TControlHost> CreateContainerHost(TWinControl& Control, TControlHost* ParentHost) {
  return std::make_unique<QtContainerHost>(Control, QtWidgetHost::WidgetOf(ParentHost));
}

}  // namespace platform::qt
