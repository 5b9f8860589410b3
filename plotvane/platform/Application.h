// The application object: starts the window system, creates the forms, runs the event loop until
// the main form closes, and reports every exception that reaches the boundary of an event the
// platform delivers.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "plotvane/platform/Classes.h"
#include "plotvane/platform/Controls.h"
#include "plotvane/platform/Export.h"

namespace platform {

class TForm;

// A handler of exceptions that reached an event boundary, in place of the information box.
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

// The one application of the program, reached through Application().
class PLOTVANE_EXPORT TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // Starts the window system. Forms created before it get no windows.
  void Initialize();
  // Creates a form owned by the application. The first one becomes the main form and gets its
  // windows at once (so its controls' CreateWnd runs before Run shows it).
  template <class T>
  void CreateForm(T*& Reference) {
    Reference = Create<T>();
    if (FMainForm == nullptr) SetMainForm(Reference);
  }
  // The first form created, null before that.
  TForm* MainForm() const { return FMainForm; }
  // Shows the main form and handles events until Terminate (closing the main form terminates).
  // When the loop ends the forms are destroyed, while the window system is still there.
  void Run();
  void Terminate();
  // True once Terminate ran.
  bool Terminated() const { return FTerminated; }
  // Handles the events that are waiting, then returns.
  void ProcessMessages();

  // The caption of message boxes; the program's name until set.
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }

  // An exception reached the boundary of a delivered event: OnException if set, else
  // ShowException.
  void HandleException(const std::exception& E);
  // Shows the exception's message in the information box.
  void ShowException(const std::exception& E);
  TExceptionEvent OnException;

 private:
  void SetMainForm(TForm* Form);

  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  std::string FTitle = "plotvane";
};

// The application object, created on first use.
PLOTVANE_EXPORT TApplication& Application();

// Reports an exception caught at an event boundary through the application. With Deferred the
// report waits until the event loop is back in control (a paint must not open a modal box while
// the window system paints). While one report is on screen, further ones are dropped: a paint
// that fails again behind its own box would otherwise open boxes without end. Never throws.
PLOTVANE_EXPORT void ReportException(std::exception_ptr Exception, bool Deferred = false) noexcept;

// What kind of event is delivered: input and notifications (mouse, keys, clicks, OnShow), or a
// paint, during which the window system is busy painting.
enum class TDelivery { Input, Paint };

// Runs the handling of one event the platform delivers; an exception stops here and is reported,
// so it never reaches the window system and never ends the program. After input, whatever any
// self-drawn control drew meanwhile goes to the screen; after a paint the report of an exception
// waits for the event loop.
template <class F>
void DeliverEvent(F&& Handler, TDelivery Kind = TDelivery::Input) noexcept {
  try {
    std::forward<F>(Handler)();
  } catch (...) {
    ReportException(std::current_exception(), Kind == TDelivery::Paint);
  }
  if (Kind == TDelivery::Input) {
    try {
      PresentChangedSurfaces();
    } catch (...) {
      ReportException(std::current_exception());
    }
  }
}

}  // namespace platform
