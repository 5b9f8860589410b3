// A named series: a stretch of the display list that the legend lists and the value readout
// reads. The items between First and End are its points (their anchor points).
//
// First and End count in the list's sequence numbers (item 0 is number FrontSeq), which stay with
// the items when older ones are dropped, through whichever chart of a sharing group drops them:
// the series needs no word of a drop. A series whose items were all dropped keeps its name and
// its legend entry and covers no items until it grows again.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "plotvane/chart/DisplayList.h"
#include "plotvane/platform/Types.h"

namespace zrb {

struct TSeries {
  // The name the legend shows; a series without one is not listed.
  std::string Name;
  // The layer whose ranges map its points.
  int Layer = 1;
  // How the legend draws its sample: a line in this pen, a mark, a filled patch.
  platform::TColor Color = platform::clBlack;
  platform::TPenStyle PenStyle = platform::TPenStyle::psSolid;
  int LineWidth = 1;
  bool Line = true;
  // Mark type 0..255 drawn at each point, or -1 for none.
  int Mark = -1;
  bool Filled = false;
  platform::TColor FillColor = platform::clSilver;
  // Its items: sequence numbers First up to End (exclusive); End -1 while the series still grows
  // with every item appended.
  std::int64_t First = 0;
  std::int64_t End = -1;
};

// The items of a series as indices into List now: First up to End (exclusive), the part not yet
// dropped; First == End when none is left.
struct TSeriesItems {
  int First = 0;
  int End = 0;
  int Count() const { return End - First; }
};

inline TSeriesItems ItemsOf(const TSeries& Series, const TDisplayList& List) {
  const std::int64_t front = List.FrontSeq();
  const std::int64_t count = List.Count();
  const auto index = [&](std::int64_t Seq) {
    return std::clamp<std::int64_t>(Seq - front, 0, count);
  };
  const int first = static_cast<int>(index(Series.First));
  const int end = static_cast<int>(Series.End < 0 ? count : index(Series.End));
  return {first, std::max(first, end)};
}

}  // namespace zrb
