#include "plotvane/platform/qt/QtRuntime.h"

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace platform::qt {

namespace {

bool IsSet(const char* Name) {
  const char* value = std::getenv(Name);
  return value != nullptr && *value != '\0';
}

// Without a display and without an explicitly chosen platform plugin, Qt aborts with a message
// about reinstalling; say what is really missing instead.
void RequireDisplay() {
  if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) return;
  std::fputs(
      "This program needs a graphical display, but none is set (DISPLAY is empty).\n"
      "Start it from a terminal of your desktop session (X11 or Wayland), where the window\n"
      "opens on your screen.\n"
      "For automation on a machine without a screen, give it a virtual display instead:\n"
      "  xvfb-run -a plotvane\n",
      stderr);
  std::exit(1);
}

}  // namespace

void EnsureQtApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  RequireDisplay();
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
