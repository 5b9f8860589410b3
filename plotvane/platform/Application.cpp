/*
 * Run shows the main form, blocks in the event loop, then destroys the components the application
 * owns. Exceptions take one path: ReportException either queues ReportNow on the event loop or
 * calls it directly, and ReportNow hands the error to HandleException. Direct and queued reports
 * share the reporting flag.
 */
#include "plotvane/platform/Application.h"

#include "plotvane/platform/Forms.h"
#include "plotvane/platform/Screen.h"
#include "plotvane/platform/qt/QtHosts.h"

namespace platform {

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
  qt::StartWindowSystem();
}

void TApplication::SetMainForm(TForm* Form) {
  FMainForm = Form;
  Form->HandleNeeded();
}

void TApplication::Run() {
  if (FMainForm == nullptr) return;
  qt::StartWindowSystem();
  // Cleared before Show, so a Terminate that runs while the form is being shown still skips the
  // event loop below.
  FTerminated = false;
  FMainForm->HandleNeeded();
  FMainForm->Show();
  if (!FTerminated) qt::RunEventLoop();
  // Cleared before the forms are destroyed, so MainForm() gives null rather than a dangling
  // pointer.
  FMainForm = nullptr;
  DestroyComponents();
}

void TApplication::Terminate() {
  FTerminated = true;
  if (qt::WindowSystemActive()) qt::QuitEventLoop();
}

void TApplication::ProcessMessages() {
  if (qt::WindowSystemActive()) qt::ProcessEvents();
}

void TApplication::HandleException(const std::exception& E) {
  if (OnException)
    OnException(this, E);
  else
    ShowException(E);
}

void TApplication::ShowException(const std::exception& E) {
  ShowInfoMessage(E.what());
}

TApplication& Application() {
  static TApplication application;
  return application;
}

namespace {

bool reporting = false;

void ReportNow(const std::exception_ptr& exception) noexcept {
  if (reporting) return;
  reporting = true;
  try {
    // The outer try catches what a handler itself throws; letting it leave this noexcept function
    // would end the program.
    try {
      std::rethrow_exception(exception);
    } catch (const std::exception& e) {
      Application().HandleException(e);
    } catch (...) {
      Application().HandleException(EPlatformError("An exception of an unknown kind occurred"));
    }
  } catch (...) {
    // The report itself failed; there is nobody left to tell.
  }
  reporting = false;
}

}  // namespace

void ReportException(std::exception_ptr Exception, bool Deferred) noexcept {
  if (Deferred && qt::WindowSystemActive()) {
    try {
      qt::PostToEventLoop([Exception] { ReportNow(Exception); });
      return;
    } catch (...) {
      // Could not queue it: report it now rather than lose it.
    }
  }
  ReportNow(Exception);
}

}  // namespace platform
