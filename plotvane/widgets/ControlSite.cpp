#include "plotvane/widgets/ControlSite.h"

#include <QWidget>

#include "plotvane/platform/Application.h"
#include "plotvane/platform/Controls.h"
#include "plotvane/platform/qt/QtRuntime.h"

namespace plotvane::detail {

ControlSite::ControlSite(QWidget& Widget, platform::TCustomControl& Control)
    : FControl(Control), FDefaultSize(Control.Width(), Control.Height()) {
  platform::qt::AttachToApplication();
  // The control paints every pixel; Qt need not clear anything, and a grab() comes out opaque.
  Widget.setAttribute(Qt::WA_OpaquePaintEvent);
  Widget.resize(FDefaultSize);
  FRoot = std::make_unique<platform::TWinControl>(nullptr);
  FRoot->SetBounds(0, 0, Widget.width(), Widget.height());
  FHost = platform::qt::CreateEmbeddedHost(*FRoot, &Widget);
  FRoot->SetHost(FHost.get());
  Control.SetBounds(0, 0, Widget.width(), Widget.height());
  Control.SetParent(FRoot.get());
  // The control's own CreateWnd runs here, as it does when a form gets its windows.
  FRoot->HandleNeeded();
  // Focus given to the widget goes on to the control's window, which takes the keys for it.
  if (QWidget* site = Widget.findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (QWidget* window = site->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      Widget.setFocusProxy(window);
}

ControlSite::~ControlSite() {
  FRoot->SetHost(nullptr);
  FRoot.reset();
}

void ControlSite::Resize(int Width, int Height) {
  platform::DeliverEvent([&] {
    FRoot->SetBounds(0, 0, Width, Height);
    if (FRoot->ControlCount() > 0) FControl.SetBounds(0, 0, Width, Height);
  });
}

}  // namespace plotvane::detail
