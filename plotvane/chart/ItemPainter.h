// Drawing of single display-list items within one render pass.
#pragma once

#include "plotvane/chart/DisplayList.h"
#include "plotvane/chart/PassMapping.h"
#include "plotvane/chart/PassScale.h"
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

// Draws the items of one pass onto the pass's canvas, converting their points with the pass's
// mapping.
class TItemPainter {
 public:
  // Monochrome draws outlines and text black and fills clSilver.
  TItemPainter(const TCustomPlotvane& Chart, TRenderPass& Pass, const TPassMapping& Mapping,
               bool Monochrome);

  const TPassMapping& Mapping() const { return FMap; }

  // Draws one item as its kind says; kinds that draw nothing are passed over.
  void Draw(const ItemRecord& It);

  // For a batch of mark items: the window of Layer's marks, and the attributes a mark item sets
  // once it lies inside it.
  TMarkWindow MarkWindow(int Layer) const;
  void MarkAttributes(const ItemRecord& It);

  // For a walker of line-to runs: the attributes a line-to item sets (once for a whole run).
  void LineToAttributes(const ItemRecord& It);

  // The pen width an item draws with on the pass's canvas.
  int PenWidthOf(const ItemRecord& It) const;
  // The pass's scale, of the pixel quantities and of the marks' shapes.
  const TPassScale& Scale() const { return FScale; }

 private:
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

  // The canvas font of a character mark, laid out for the pass where it is a logical one.
  void LayOutMarkFont(std::uint8_t MarkType);
  // A text item's font, Points in size, at the pass's scale.
  void LayOutTextFont(int Points);

  const TCustomPlotvane& FChart;
  const TPassScale& FScale;
  const TPassMapping& FMap;
  TRenderPass& FPass;
  platform::TCanvas& FCanvas;
  bool FMonochrome;
};

}  // namespace zrb
