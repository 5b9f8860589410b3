// The legend: a box in the data area listing the named series, each with a sample of how it is
// drawn (its line, its mark, its fill) and its name. Hidden until switched on; drawn with the
// items, so every picture of the chart (window, export, print) has it.
#pragma once

#include <vector>

#include "plotvane/chart/PassScale.h"
#include "plotvane/chart/Series.h"
#include "plotvane/platform/Classes.h"
#include "plotvane/platform/Export.h"
#include "plotvane/platform/Graphics.h"

namespace zrb {

// Where the legend sits: inset in a corner of the data area, or with its top-left corner at
// (PosX, PosY) in data-area pixels. Dragging the legend makes it lpFree.
enum class TLegendPlacement { lpTopLeft, lpTopRight, lpBottomLeft, lpBottomRight, lpFree };

class PLOTVANE_EXPORT TLegend : public platform::TPersistent {
 public:
  // Distance of a corner-placed legend from the data area's edges, the box's padding, and the
  // width of a series sample, in pixels.
  static constexpr int CornerInset = 8;
  static constexpr int Padding = 4;
  static constexpr int SampleWidth = 24;
  static constexpr int SampleGap = 6;
  static constexpr int RowGap = 2;

  TLegend();

  // Every setter stores and raises OnChange (the chart repaints under its RepaintRule).
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  TLegendPlacement Placement() const { return FPlacement; }
  void SetPlacement(TLegendPlacement Value);
  // The top-left corner for lpFree, in data-area pixels; setting it makes the legend lpFree.
  int PosX() const { return FPosX; }
  int PosY() const { return FPosY; }
  void SetPos(int X, int Y);
  // Border and fill of the box (black on white); Transparent leaves the box unfilled.
  platform::TColor ColorBorder() const { return FColorBorder; }
  void SetColorBorder(platform::TColor Value);
  platform::TColor ColorBkg() const { return FColorBkg; }
  void SetColorBkg(platform::TColor Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // The names' font; a change raises OnChange.
  platform::TFont* Font() { return &FFont; }
  const platform::TFont* Font() const { return &FFont; }

  // The box for Series in a data area of AreaWidth x AreaHeight, in data-area pixels (right and
  // bottom exclusive); empty when the legend is hidden or no series has a name. Canvas measures
  // the names.
  // At a Scale other than the identity, everything is in the pixels of a picture drawn at it:
  // the area, the box, its padding, rows, samples, pens and font.
  platform::TRect Bounds(platform::TCanvas& Canvas, const std::vector<TSeries>& Series,
                         int AreaWidth, int AreaHeight, const TPassScale& Scale = {});
  // Draws the legend with the data area's top-left corner at (OffsetX, OffsetY) of Canvas, and
  // remembers its box for HitTest (the logical box: a drawing at another scale leaves it).
  void Draw(platform::TCanvas& Canvas, const std::vector<TSeries>& Series, int OffsetX, int OffsetY,
            int AreaWidth, int AreaHeight, const TPassScale& Scale = {});
  // Whether data-area pixel (X, Y) lies in the box as it was last drawn.
  bool HitTest(int X, int Y) const;

  // A drag: the grab point (data-area pixels) keeps its place in the box while the box follows
  // the mouse.
  void BeginDrag(int X, int Y);
  void DragTo(int X, int Y);

  platform::TNotifyEvent OnChange;

 private:
  void Changed();

  bool FVisible = false;
  TLegendPlacement FPlacement = TLegendPlacement::lpTopRight;
  int FPosX = 0;
  int FPosY = 0;
  platform::TColor FColorBorder = platform::clBlack;
  platform::TColor FColorBkg = platform::clWhite;
  bool FTransparent = false;
  platform::TFont FFont;
  platform::TRect FDrawn{};
  platform::TPoint FGrab{};
};

}  // namespace zrb
