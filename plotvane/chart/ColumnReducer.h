// Lossless thinning of a one-pixel solid line in copy mode: consecutive points in one pixel
// column are cut to the first, the lowest, the highest and the last of them.
//
// Why the pixels stay the same. The segments between points of one column are vertical and,
// each leaving out its end pixel, together cover every pixel between the column's lowest and
// highest point except possibly the last point's own pixel, which stays uncovered exactly when
// the walk reaches it for the first time as a new extreme and stays there. Any order of the two
// extremes between first and last covers the same range; the order decides only that last pixel.
// The segments from one column to the next keep their end points and so their pixels, and the
// segment leaving a column covers its start, the last pixel of the column, anyway. Only a
// column that nothing leaves yet needs the order that reproduces its last pixel, which Finish
// chooses. Copy mode makes the result independent of how often a pixel is written, and a solid
// pen independent of where polylines are split.
#pragma once

#include "plotvane/platform/Types.h"

namespace zrb {

// Feed it the canvas points of one line in order with Add, then call Finish (or Leave) once.
class TColumnReducer {
 public:
  // Sink(TPoint) receives the kept points in order.
  template <class TSink>
  void Add(platform::TPoint P, TSink&& Sink) {
    if (FOpen && P.X == FX) {
      if (P.Y != FLast) {
        // A new stretch of equal values starts: what came before it is the prefix.
        FPrefixLow = FLow;
        FPrefixHigh = FHigh;
        FHasPrefix = true;
        FLow = P.Y < FLow ? P.Y : FLow;
        FHigh = P.Y > FHigh ? P.Y : FHigh;
        FLast = P.Y;
      }
      return;
    }
    if (FOpen) EmitColumn(false, Sink);
    FOpen = true;
    FX = P.X;
    FFirst = FLow = FHigh = FLast = P.Y;
    FHasPrefix = false;
  }

  // Emits the open column, with the last pixel as the full walk leaves it.
  template <class TSink>
  void Finish(TSink&& Sink) {
    if (FOpen) EmitColumn(true, Sink);
    FOpen = false;
  }

  // Emits the open column as one the line goes on from: the points that follow (fed to another
  // reducer, in the same column or not) continue from its last point. A line cut into pieces,
  // each piece but the last closed this way and the last one finished, keeps its pixels.
  template <class TSink>
  void Leave(TSink&& Sink) {
    if (FOpen) EmitColumn(false, Sink);
    FOpen = false;
  }

 private:
  template <class TSink>
  void EmitColumn(bool Final, TSink&& Sink) {
    int a = FLow, b = FHigh;
    if (Final && FLow != FHigh) {
      // The last pixel is covered when an earlier point reached it or lies beyond it; the walk
      // first -> a -> b -> last then covers it only if it is not b.
      const bool covered = FHasPrefix && FPrefixLow <= FLast && FLast <= FPrefixHigh;
      const bool lastIsB = FLast == b;
      const bool lastIsA = FLast == a;
      if ((lastIsB && covered) || (lastIsA && !covered)) {
        a = FHigh;
        b = FLow;
      }
    }
    Sink(platform::TPoint{FX, FFirst});
    if (a != FFirst) Sink(platform::TPoint{FX, a});
    if (b != a) Sink(platform::TPoint{FX, b});
    if (FLast != b) Sink(platform::TPoint{FX, FLast});
  }

  bool FOpen = false;
  bool FHasPrefix = false;
  int FX = 0;
  int FFirst = 0;
  int FLow = 0;
  int FHigh = 0;
  int FLast = 0;
  int FPrefixLow = 0;
  int FPrefixHigh = 0;
};

}  // namespace zrb
