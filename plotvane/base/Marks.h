// Mark symbols: small shapes or single characters centred on one canvas pixel.
#pragma once

#include <cstdint>
#include <span>

#include "plotvane/platform/DeviceScale.h"
#include "plotvane/platform/Export.h"
#include "plotvane/platform/Graphics.h"

namespace zrb {

// Draws mark MarkType centred on canvas pixel (X, Y) in the canvas's pen colour, with the pen's
// width and style for outlines.
//   0 ... 51   shapes (dots, crosses, squares, diamonds, circles, triangles, ...); they leave the
//              brush solid in the colour it had before the call;
//   52 ... 255 one character in the canvas's current font; 200 ... 209 are the digits 0 ... 9,
//              any other value is the character of that code. The brush is left clear and the
//              font colour set to the pen colour.
PLOTVANE_EXPORT void DrawMark(platform::TCanvas& Canvas, std::uint8_t MarkType, int X, int Y);
// The same at Scale: every distance of a shape from its centre through Scale.Length, a pixel of
// a pattern as the block between a distance and the next. Character marks are the canvas font's.
PLOTVANE_EXPORT void DrawMark(platform::TCanvas& Canvas, std::uint8_t MarkType, int X, int Y,
                              const platform::TDeviceScale& Scale);

// DrawMark for every centre in order, with the same pixels and the same canvas state afterwards;
// the filled squares (7, 8, 9) select pen and brush once for all of them.
PLOTVANE_EXPORT void DrawMarks(platform::TCanvas& Canvas, std::uint8_t MarkType,
                               std::span<const platform::TPoint> Centres,
                               const platform::TDeviceScale& Scale = {});

}  // namespace zrb
