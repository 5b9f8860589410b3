// The Qt text engine (platform/Graphics.h declares MakeQtTextEngine): system fonts looked up by
// name with the sans face as fallback, drawn with QPainter straight into the bitmap's pixels.
#pragma once

#include <QFont>
#include <string>

#include "plotvane/platform/Export.h"
#include "plotvane/platform/Graphics.h"

namespace platform::qt {

// The Qt font for a platform font: the face by name (see ResolveFontFamily), the pixel size from
// Height, the styles. Canvas text and the standard controls both use it.
PLOTVANE_INTERNAL_EXPORT QFont ToQFont(const TFont& Font);

// The family Qt will use for a requested face name: the name itself when the font system has
// it, otherwise the system's sans face.
std::string ResolveFontFamily(const std::string& Name);

}  // namespace platform::qt
