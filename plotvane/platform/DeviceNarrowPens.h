// Round pens of 2 to 4 pixels, the width a one-pixel line takes on a screen of 1.5 to 4 device
// pixels per logical one: the same pixels as the general wide path (discs at the vertices, a
// band along every segment), found with integer arithmetic small enough for a line that thin.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "plotvane/platform/RasterRegion.h"

namespace platform {

inline constexpr int kNarrowPenLeast = 2;
inline constexpr int kNarrowPenMost = 4;

// The corners of a sloped segment's band from P1 to P2 (DX, DY its extent, neither 0): Narrow and
// Wide are the pen's half widths across it, rounded half up from w / 2 and (w + 1) / 2 of its
// width w horizontally (X) and vertically (Y). The wide side lies up and to the right of a
// segment going right and down, and turns with the segment.
inline std::array<TPoint64, 4> BandCorners(TPoint64 P1, TPoint64 P2, std::int64_t DX,
                                           std::int64_t DY, TPoint64 Narrow, TPoint64 Wide) {
  if (DX < 0) {
    Wide.Y = -Wide.Y;
    Narrow.Y = -Narrow.Y;
  }
  if (DY < 0) {
    std::swap(Narrow, Wide);
    Narrow.X = -Narrow.X;
    Wide.X = -Wide.X;
  }
  return {TPoint64{P1.X - Narrow.X, P1.Y + Narrow.Y}, TPoint64{P1.X + Wide.X, P1.Y - Wide.Y},
          TPoint64{P2.X + Wide.X, P2.Y - Wide.Y}, TPoint64{P2.X - Narrow.X, P2.Y + Narrow.Y}};
}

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
