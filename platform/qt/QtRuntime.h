// The one Qt application object of the process (Qt headers stay inside platform/qt/).
#pragma once

namespace platform::qt {

// Creates the QApplication if none exists yet (fonts, images and windows all need it). Safe to
// call any number of times.
void EnsureQtApplication();

}  // namespace platform::qt
