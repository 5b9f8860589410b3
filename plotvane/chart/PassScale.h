// How one drawing of the chart reads its pixel quantities. The model is logical; a picture for a
// denser screen (or an export at a resolution) is drawn with every pixel quantity read through
// the scale of that picture, so the pixel rules of the device hold in device pixels. A logical
// picture uses the identity, and then every quantity is read as it stands.
#pragma once

#include "plotvane/platform/DeviceScale.h"
#include "plotvane/platform/Export.h"
#include "plotvane/platform/Graphics.h"

namespace zrb {

// The drawing code's own pixel distances: the reach of a crosshair's box, the padding of a text
// label's box, the caps of error bars, the neighbourhood in which duplicate marks are dropped,
// the width of the lines the chart draws without a width property. Each is read through
// TPassScale::Drawing, like the shapes of the marks.
namespace pixels {
inline constexpr int kCrossHairBoxArm = 10;   // the box crosshair's lines reach this far
inline constexpr int kCrossHairBoxHalf = 2;   // its square runs from -2 to +3
inline constexpr int kLabelPadX = 4;          // a text label's box beyond its text, left/right
inline constexpr int kLabelPadY = 2;          // and above/below
inline constexpr int kErrorBarCap = 3;        // an error bar's cap runs from -3 to +4
inline constexpr int kMarkNeighbourhood = 2;  // marks of one type within 2 pixels are one
inline constexpr int kHairline = 1;           // frames, outlines, the grid, label borders
inline constexpr int kBevelStep = 1;          // the inner path of an embossed or engraved edge
}  // namespace pixels

struct PLOTVANE_EXPORT TPassScale {
  // The quantities a program gives the chart in pixels: sizes, margins, the shadow, pen widths,
  // font heights, offsets of labels and crosshairs.
  platform::TDeviceScale Device;
  // The drawing code's own distances (above) and the shapes of marks.
  platform::TDeviceScale Drawing;

  bool Identity() const { return Device.Identity() && Drawing.Identity(); }

  // The device width of a pen a program gave Width logical pixels. A styled pen (dashes, dots)
  // of one pixel stays one device pixel: a wider pen is drawn solid, and the style would be lost.
  int PenWidth(int Width, platform::TPenStyle Style) const;
  // A pixel quantity a program gave as a number (a label's position, an item's pixel offset),
  // rounded halves to even as the logical drawing rounds it: at a whole ratio after multiplying
  // by it, at another the rounded value through Device.Length.
  int Offset(double Logical) const;
  // The same for a line the drawing code draws at its own width.
  int Hairline(platform::TPenStyle Style) const;
  // Font, laid out for the device: its height through Device, the scale remembered for text
  // engines that have no pixel size of their own. Font is a logical font.
  void LayOut(platform::TFont& Font) const;
};

}  // namespace zrb
