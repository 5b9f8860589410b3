// The platform inside a program that made its own QApplication: the window system starts on that
// application, and a window stands for a widget of the program's own on the platform's side, so
// that controls hosted in it get their windows inside that widget.
#include <QApplication>

#include "plotvane/platform/qt/QtHostBase.h"
#include "plotvane/platform/qt/QtHosts.h"
#include "plotvane/platform/qt/QtRuntime.h"

namespace platform::qt {

namespace {

// A plain child of the program's widget rather than the widget itself: the host deletes its
// window, and the program's widget is the program's to delete.
class QtEmbeddedHost : public QtWidgetHost {
 public:
  QtEmbeddedHost(TWinControl& Root, QWidget* Parent) : QtWidgetHost(Root, new QWidget(Parent)) {
    ApplyAll();
  }
};

}  // namespace

void AttachToApplication() {
  if (WindowSystemActive()) return;
  // Starting the window system hands the decision to quit to the platform's main form; a program
  // with its own event loop has none and keeps its own setting.
  const bool quitOnLastWindowClosed = QApplication::quitOnLastWindowClosed();
  StartWindowSystem();
  QApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed);
}

std::unique_ptr<TControlHost> CreateEmbeddedHost(TWinControl& Root, QWidget* Parent) {
  return std::make_unique<QtEmbeddedHost>(Root, Parent);
}

}  // namespace platform::qt
