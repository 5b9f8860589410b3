// Forms: top-level windows that own the components placed on them.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "plotvane/platform/Controls.h"

namespace platform {

// Width and Height of a form are its outer frame, as stored descriptions give them; the client
// area is what the frame leaves: a 4-pixel border on every side and a 20-pixel caption bar. The
// window system's real frame (if it draws one) goes around a client area of exactly that size.
inline constexpr int FormFrameWidth = 8;
inline constexpr int FormFrameHeight = 28;

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner);
  // Destroys the owned components (the last created first) before the form's own window.
  ~TForm() override;

  // The title of the window, and the client area's size: the outer size less the frame.
  const std::string& Caption() const { return ControlText(); }
  void SetCaption(const std::string& Value) { SetControlText(Value); }
  int ClientWidth() const override { return std::max(0, Width() - FormFrameWidth); }
  int ClientHeight() const override { return std::max(0, Height() - FormFrameHeight); }
  void SetClientWidth(int Value) { SetWidth(Value + FormFrameWidth); }
  void SetClientHeight(int Value) { SetHeight(Value + FormFrameHeight); }
  // Whether a stored form is rescaled to the screen's pixels per inch. The platform keeps the
  // flag; its screen is the one the forms were designed for, so nothing is ever rescaled.
  bool Scaled() const { return FScaled; }
  void SetScaled(bool Value) { FScaled = Value; }

  // Showing a hidden form gives it and its controls their windows, runs OnShow, then puts the
  // window on the screen. Hiding takes it off.
  void SetVisible(bool Value) override;
  // Hides the form; closing the main form ends the application's event loop.
  void Close();
  TNotifyEvent OnShow;

  bool IsTopLevel() const override { return true; }

  // Creates a component owned by the form, T(this, Args...); a control also gets AParent (the
  // form itself when none is given).
  template <class T, class... Args>
  T* Create(TWinControl* AParent = nullptr, Args&&... args) {
    T* component = TComponent::Create<T>(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<TControl, T>) component->SetParent(AParent ? AParent : this);
    return component;
  }

  // Applies a stored description the way a streamed form gets it: the form and every component
  // it owns enter the loading state, Apply sets the stored values through the setters, then
  // Loaded runs for the form and for each owned component in creation order. If Apply throws,
  // the loading state ends without Loaded and the exception goes on.
  void ReadState(const std::function<void()>& Apply);

 protected:
  std::unique_ptr<TControlHost> CreateHost(TControlHost* ParentHost) override;
  // Raises OnShow.
  virtual void DoShow();

 private:
  bool FScaled = true;
};

}  // namespace platform
