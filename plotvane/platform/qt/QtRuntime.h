// The one Qt application object of the process, whether the platform made it or the program did
// (Qt headers stay inside platform/qt/ and widgets/; this header names Qt types only by
// declaration).
#pragma once

#include <memory>

#include "plotvane/platform/Export.h"

class QWidget;

namespace platform {
class TControlHost;
class TWinControl;
}  // namespace platform

namespace platform::qt {

// Creates the QApplication if none exists yet (fonts, images and windows all need it). Safe to
// call any number of times.
PLOTVANE_INTERNAL_EXPORT void EnsureQtApplication();

// For a program that made its own QApplication and runs its own event loop: starts the window
// system on that application. The program keeps deciding when it ends (closing its last window
// still quits it). Safe to call any number of times.
PLOTVANE_INTERNAL_EXPORT void AttachToApplication();

// A window for Root inside Parent, a widget of the program's own, at Root's bounds. Root stands
// for Parent on the platform's side: its children get their windows inside it. Parent may be
// deleted before the host; the window goes with it then.
PLOTVANE_INTERNAL_EXPORT std::unique_ptr<TControlHost> CreateEmbeddedHost(TWinControl& Root,
                                                                          QWidget* Parent);

}  // namespace platform::qt
