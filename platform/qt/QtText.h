// The Qt text engine (platform/Graphics.h declares MakeQtTextEngine): system fonts looked up by
// name with the sans face as fallback, drawn with QPainter straight into the bitmap's pixels.
#pragma once

#include <string>

namespace platform::qt {

// The family Qt will use for a requested face name: the name itself when the font system has
// it, otherwise the system's sans face.
std::string ResolveFontFamily(const std::string& Name);

}  // namespace platform::qt
