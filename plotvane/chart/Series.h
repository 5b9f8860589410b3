// A named series: a stretch of the display list that the legend lists and the value readout
// reads. The items between First and End are its points (their anchor points).
#pragma once

#include <cstdint>
#include <string>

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
  // Its items: First up to End (exclusive); End -1 while the series still grows with every item
  // appended.
  int First = 0;
  int End = -1;
};

}  // namespace zrb
