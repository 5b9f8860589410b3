// The drawing calls of an export onto any painter: a printer's, an image's, a widget's. The same
// sink writes SVG and PDF documents, so a chart painted this way looks as its vector export does.
#pragma once

#include <QPainter>
#include <memory>

#include "plotvane/platform/Export.h"
#include "plotvane/platform/PictureExport.h"

namespace platform::qt {

// A sink drawing in the painter's current coordinates, one unit per canvas pixel; the painter
// must outlive it and stays the caller's (its state is changed by the drawing).
PLOTVANE_INTERNAL_EXPORT std::unique_ptr<TVectorSink> CreatePainterSink(QPainter& Painter);

}  // namespace platform::qt
