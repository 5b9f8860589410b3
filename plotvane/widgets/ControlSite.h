// How the widgets host a self-drawn control: the control gets its window inside the widget, at the
// widget's size, and every Qt event reaches it inside the platform's exception boundary.
#pragma once

#include <QSize>
#include <memory>

class QWidget;

namespace platform {
class TControlHost;
class TCustomControl;
class TWinControl;
}  // namespace platform

namespace plotvane::detail {

// The part both widgets share: the link between a Qt widget and the control it shows.
class ControlSite {
 public:
  // Attaches the platform to the running QApplication, then gives Control its window in Widget.
  // The control and the site may be destroyed in either order.
  ControlSite(QWidget& Widget, platform::TCustomControl& Control);
  ~ControlSite();
  ControlSite(const ControlSite&) = delete;
  ControlSite& operator=(const ControlSite&) = delete;

  // The widget's new size; the control takes it (and repaints, as a resized control does).
  void Resize(int Width, int Height);
  // The control's size as it was created, which the widget starts with and prefers.
  QSize DefaultSize() const { return FDefaultSize; }

 private:
  platform::TCustomControl& FControl;
  QSize FDefaultSize;
  std::unique_ptr<platform::TControlHost> FHost;
  // Stands for the widget as the control's parent; goes before the host that shows it.
  std::unique_ptr<platform::TWinControl> FRoot;
};

}  // namespace plotvane::detail
