// Maps many points of a linear layer to canvas pixels in one loop, with the pixels of the
// extended-precision mapping: double arithmetic settles every value that does not lie within a
// hair of a half pixel, and only those are mapped again in extended precision.
#pragma once

#include "plotvane/chart/DisplayList.h"
#include "plotvane/platform/Types.h"

namespace zrb {

// One linear axis: pixel = v * Factor + Offset, held to the clamp band, shifted to the canvas.
struct TLinearAxis {
  const long double* Factor;
  const long double* Offset;
  double FactorD;
  double OffsetD;
  long long Shift;
};

// Count (<= kMapChunk) finite points to canvas pixels, as TItemPainter::Convert maps them.
inline constexpr int kMapChunk = 512;
void MapLinearPoints(const TWorldPoint* Points, int Count, const TLinearAxis& X,
                     const TLinearAxis& Y, platform::TPoint* Out);

}  // namespace zrb
