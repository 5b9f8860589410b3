// Starting the window system, its event loop and the modal information box.
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <string>

#include "plotvane/platform/Application.h"
#include "plotvane/platform/Controls.h"
#include "plotvane/platform/Screen.h"
#include "plotvane/platform/qt/QtHostBase.h"
#include "plotvane/platform/qt/QtHosts.h"
#include "plotvane/platform/qt/QtRuntime.h"

namespace platform::qt {

namespace {
bool active = false;

bool IsPrivateDirectory(const std::string& Path) {
  struct stat info {};
  return lstat(Path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
         (info.st_mode & 0777) == 0700;
}

// Qt wants a runtime directory of the user's own (mode 0700) and warns on every start when none
// is set, as under sudo or in a plain root shell. One private directory per user stands in.
void EnsureRuntimeDirectory() {
  if (QCoreApplication::instance() != nullptr) return;
  const char* given = std::getenv("XDG_RUNTIME_DIR");
  if (given != nullptr && *given != '\0') return;
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
  std::string dir = base + "/plotvane-runtime-" + std::to_string(getuid());
  if (mkdir(dir.c_str(), 0700) == 0) {
    chmod(dir.c_str(), 0700);  // whatever the umask left of it
  } else if (!IsPrivateDirectory(dir)) {
    // Taken by somebody else or with other rights: a fresh one of our own.
    std::string pattern = base + "/plotvane-runtime.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir = pattern;
  }
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

// The Escape key ends a drag wherever the keyboard focus is.
class DragCancelFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(Event)->key() != Qt::Key_Escape)
      return false;
    bool cancelled = false;
    DeliverEvent([&] { cancelled = CancelDrag(); });
    return cancelled;
  }
};

}  // namespace

void StartWindowSystem() {
  if (active) return;
  EnsureRuntimeDirectory();
  EnsureQtApplication();
  // The application decides when it ends (its main form closing), not the last window.
  QApplication::setQuitOnLastWindowClosed(false);
  QCoreApplication::instance()->installEventFilter(
      new DragCancelFilter(QCoreApplication::instance()));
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
