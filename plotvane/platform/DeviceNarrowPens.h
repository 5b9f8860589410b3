// Round pens of 2 to 4 pixels, the width a one-pixel line takes on a screen of 1.5 to 4 device
// pixels per logical one: the same pixels as the general wide path (discs at the vertices, a
// band along every segment), found with integer arithmetic small enough for a line that thin.
#pragma once

#include <span>

#include "plotvane/platform/RasterRegion.h"

namespace platform {

inline constexpr int kNarrowPenLeast = 2;
inline constexpr int kNarrowPenMost = 4;

// Builds a band the narrow walk leaves to the general code (a segment too long for its exact
// integer tests).
using TBandBuilder = void (*)(TSpanRegion& Region, TPoint64 P1, TPoint64 P2, int PenWidth);

// Adds to Region what the round pen of PenWidth (kNarrowPenLeast to kNarrowPenMost) covers along
// the path: Disc (the pen's disc, rows relative to its centre) at every vertex and the band of
// every segment, and of the closing one when Closed. Where Region paints directly the rows go
// straight onto its bitmap.
void AddNarrowPenPath(TSpanRegion& Region, std::span<const TPoint64> Points, bool Closed,
                      int PenWidth, std::span<const TRowSpan> Disc, TBandBuilder LongBand);

}  // namespace platform
