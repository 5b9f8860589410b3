// Bevel frames: the stateless drawing of a frame style around a rectangle.
#pragma once

#include "plotvane/platform/Export.h"
#include "plotvane/platform/Graphics.h"

namespace zrb {

enum class TFrameStyle { fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved };

// The colours a frame is drawn with: LineColor for fsSimple and one bevel line, ShadowColor the
// dark and HighlightColor the light bevel colour.
struct TFrameColors {
  platform::TColor LineColor = platform::clBlack;
  platform::TColor ShadowColor = 0x808080;
  platform::TColor HighlightColor = 0xFFFFFF;
  bool operator==(const TFrameColors&) const = default;
};

// Draws Style around the rectangle (L, T)-(R, B) with one-pixel lines (the end pixel of each line
// left out). fsNone, and values beyond fsEngraved, draw nothing. A Thickness above 1 (a frame
// drawn for a denser screen) makes each one-pixel line a band that many pixels wide, on the
// inside of where the line lies: the frame of a rectangle r times as large, with r for
// Thickness, is then the one-pixel frame enlarged r times.
PLOTVANE_EXPORT void DrawFrame(platform::TCanvas& Canvas, TFrameStyle Style, int L, int T, int R,
                               int B, const TFrameColors& Colors, int Thickness = 1);

}  // namespace zrb
