#include "platform/qt/QtRuntime.h"

#include <QApplication>
#include <clocale>

namespace platform::qt {

void EnsureQtApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "plotvane";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  // Qt sets the process locale from the environment; number and date text never depend on it,
  // and keeping the C locale makes any stray use of the C library behave the same everywhere.
  std::setlocale(LC_ALL, "C");
}

}  // namespace platform::qt
