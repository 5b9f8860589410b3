// The window system behind the platform's controls. This header names no Qt type, so the
// platform's own files can reach the Qt side through it; only files under platform/qt/ include
// Qt headers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "plotvane/platform/Types.h"

namespace platform {
class TControlHost;
class TWinControl;
class TCustomControl;
class TForm;
class TPanel;
class TBitBtn;
class TCheckBox;
class TRadioGroup;
class TPopupMenu;
}  // namespace platform

namespace platform::qt {

// Starts the window system (the Qt application, the cursor hook). Until then controls get no
// windows, which is how the headless tests and the chart's own tests run.
void StartWindowSystem();
bool WindowSystemActive();

// Hosts for each kind of control. ParentHost is the host of the control's parent (null only for
// top-level windows).
std::unique_ptr<TControlHost> CreateContainerHost(TWinControl& Control, TControlHost* ParentHost);
std::unique_ptr<TControlHost> CreateCustomControlHost(TCustomControl& Control,
                                                      TControlHost* ParentHost);
std::unique_ptr<TControlHost> CreateFormHost(TForm& Form);
std::unique_ptr<TControlHost> CreatePanelHost(TPanel& Panel, TControlHost* ParentHost);
std::unique_ptr<TControlHost> CreateBitBtnHost(TBitBtn& Button, TControlHost* ParentHost);
std::unique_ptr<TControlHost> CreateCheckBoxHost(TCheckBox& CheckBox, TControlHost* ParentHost);
std::unique_ptr<TControlHost> CreateRadioGroupHost(TRadioGroup& Group, TControlHost* ParentHost);

// The event loop: runs until QuitEventLoop; ProcessEvents handles what is pending and returns.
void RunEventLoop();
void QuitEventLoop();
void ProcessEvents();
// Runs Task once the event loop is back in control.
void PostToEventLoop(std::function<void()> Task);

// Shows the menu at a screen point until the user chooses an item (whose Click then runs) or
// dismisses it.
void ShowPopupMenu(TPopupMenu& Menu, TPoint Screen);

// The modal information box with an OK button.
void ShowInfoBox(const std::string& Title, const std::string& Text);

}  // namespace platform::qt
