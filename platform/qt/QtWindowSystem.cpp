// Starting the window system, its event loop and the modal information box.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "plotvane/platform/Screen.h"
#include "plotvane/platform/qt/QtHostBase.h"
#include "plotvane/platform/qt/QtHosts.h"
#include "plotvane/platform/qt/QtRuntime.h"

namespace platform::qt {

namespace {
bool active = false;
}  // namespace

void StartWindowSystem() {
  if (active) return;
  EnsureQtApplication();
  // The application decides when it ends (its main form closing), not the last window.
  QApplication::setQuitOnLastWindowClosed(false);
  Screen().OnCursorChange = [](TCursor Cursor) { ShowGlobalCursor(Cursor); };
  ShowGlobalCursor(Screen().Cursor());
  active = true;
}

bool WindowSystemActive() {
  return active;
}

void RunEventLoop() {
  QApplication::exec();
}

void QuitEventLoop() {
  QCoreApplication::exit(0);
}

void ProcessEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void PostToEventLoop(std::function<void()> Task) {
  QTimer::singleShot(0, QCoreApplication::instance(), std::move(Task));
}

void ShowInfoBox(const std::string& Title, const std::string& Text) {
  QMessageBox box(QMessageBox::Information, QString::fromStdString(Title),
                  QString::fromStdString(Text), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

}  // namespace platform::qt
