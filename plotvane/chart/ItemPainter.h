// Drawing of single display-list items within one render pass.
#pragma once

#include <array>

#include "plotvane/chart/DisplayList.h"
#include "plotvane/chart/PointMapper.h"
#include "plotvane/chart/RenderPass.h"
#include "plotvane/platform/Graphics.h"

namespace zrb {

class TCustomPlotvane;

// Where a layer's marks are drawn: both world values within the layer's ranges, ends included,
// whichever way round the range runs. A NaN range end admits nothing, a NaN value is never inside.
struct TMarkWindow {
  double XLow, XHigh, YLow, YHigh;
  bool Contains(double X, double Y) const {
    return XLow <= X && X <= XHigh && YLow <= Y && Y <= YHigh;
  }
};

// Draws the items of one pass onto the pass's canvas. Converted points: WorldToPixel of the
// item's layer, clamped to +-30000, shifted from control pixels to the canvas.
class TItemPainter {
 public:
  // The chart area's top-left corner lies at (OffsetX, OffsetY) on the pass's canvas; Monochrome
  // draws outlines and text black and fills clSilver.
  TItemPainter(const TCustomPlotvane& Chart, TRenderPass& Pass, int OffsetX, int OffsetY,
               bool Monochrome);

  // Draws one item as its kind says; kinds that draw nothing are passed over.
  void Draw(const ItemRecord& It);

  // For a batch of mark items: the window of Layer's marks, and the attributes a mark item sets
  // once it lies inside it.
  TMarkWindow MarkWindow(int Layer) const;
  void MarkAttributes(const ItemRecord& It);

  // For a walker of line-to runs: the attributes a line-to item sets (once for a whole run), and
  // the conversion of its points.
  void LineToAttributes(const ItemRecord& It);
  platform::TPoint Convert(int Layer, double X, double Y) const;
  // Whether both axes of Layer are linear; the canvas coordinate of one axis of such a layer.
  bool LinearLayer(int Layer) const;
  int CanvasX(int Layer, double X) const;
  int CanvasY(int Layer, double Y) const;
  // A world X that maps to canvas column Column of such a layer, as close to the column's end
  // (in the direction of growing X) as a check of the mapping allows; -infinity if none is found.
  // Every X from one in the column up to it lies in the column, the mapping being monotonic.
  double ColumnEndX(int Layer, int Column) const;
  // The two axes of such a layer for MapLinearPoints.
  void LinearAxes(int Layer, TLinearAxis& X, TLinearAxis& Y) const;

 private:
  platform::TPoint Shift(long long PX, long long PY) const;
  platform::TColor PenColorOf(const ItemRecord& It) const;
  platform::TColor FillColorOf(const ItemRecord& It) const;
  void Pixel(platform::TPoint P, platform::TColor Color);
  void Line(platform::TPoint A, platform::TPoint B);
  void ShapeAttributes(const ItemRecord& It, bool SetBrushAgain);
  void LineAttributes(const ItemRecord& It);
  void BoxOrPixel(platform::TPoint P, platform::TPoint Q, platform::TColor Color, bool Ellipse);

  void Mark(const ItemRecord& It);
  void LineTo(const ItemRecord& It);
  void FramedRect(const ItemRecord& It);
  void Bar3D(const ItemRecord& It);
  void Text(const ItemRecord& It, platform::TPoint Anchor);
  void Relative(const ItemRecord& It, bool Draw);
  void Arrow(const ItemRecord& It);
  void RectPix(const ItemRecord& It);
  void ErrorBar(const ItemRecord& It);

  // A layer with two linear axes, its coefficients also rounded to double once per pass.
  struct TLinearLayer {
    bool Linear = false;
    double XFactor = 0.0;
    double XOffset = 0.0;
    double YFactor = 0.0;
    double YOffset = 0.0;
  };

  const TCustomPlotvane& FChart;
  std::array<TLinearLayer, 16> FLinearLayers;
  TRenderPass& FPass;
  platform::TCanvas& FCanvas;
  long long FShiftX;
  long long FShiftY;
  bool FMonochrome;
};

}  // namespace zrb
