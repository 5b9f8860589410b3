/*
 * Paints the items of a display list onto the canvas of one render pass. Draw takes a record,
 * settles what becomes of the polyline that line-to items are collecting in the pass, drops items
 * without finite coordinates and hands the others to the code for their kind. That code sets
 * colours and styles, maps world points to pixels and calls the canvas. Pen position, font, brush
 * and pending polyline carry over between items, so the list order matters: a relative item, for
 * instance, starts wherever the pen was left.
 */
#include "plotvane/chart/ItemPainter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

#include "plotvane/base/Frame.h"
#include "plotvane/base/Marks.h"
#include "plotvane/chart/Plotvane.h"

namespace zrb {

using platform::TBrushStyle;
using platform::TColor;
using platform::TPenStyle;
using platform::TPoint;

namespace {

TPenStyle ItemPenStyle(std::uint8_t Value) {
  return static_cast<TPenStyle>(Value);
}

// A rectangle or ellipse stops one pixel short of its right and bottom edges; widening the
// larger x (the first one when equal) and the larger y by one makes it cover both corners.
void WidenToCover(TPoint& A, TPoint& B) {
  // Corners (3, 7) and (9, 2) become (3, 8) and (10, 2). The corners may come in either order, and
  // a coordinate already at the int limit stays there instead of overflowing.
  int& x = A.X >= B.X ? A.X : B.X;
  x = SaturatingAdd(x, 1);
  int& y = A.Y >= B.Y ? A.Y : B.Y;
  y = SaturatingAdd(y, 1);
}

// Converts the text byte by byte; the cast to unsigned char keeps bytes above 127 from arriving as
// negative values.
std::string ItemText(const ItemRecord& Item) {
  std::string text;
  for (char c : Item.Text.View())
    text += platform::CharToText(static_cast<unsigned char>(c));
  return text;
}

bool Finite(std::initializer_list<double> Values) {
  for (double v : Values)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

// Chart, pass, mapping and scale are held by reference, so they must outlive the painter.
TItemPainter::TItemPainter(const TCustomPlotvane& Chart, TRenderPass& Pass,
                           const TPassMapping& Mapping, bool Monochrome)
    : FChart(Chart),
      FScale(Chart.PassScale()),
      FMap(Mapping),
      FPass(Pass),
      FCanvas(Pass.Canvas()),
      FMonochrome(Monochrome) {}

int TItemPainter::PenWidthOf(const ItemRecord& It) const {
  return FScale.PenWidth(It.LineWidth, ItemPenStyle(It.PenStyle));
}

TColor TItemPainter::PenColorOf(const ItemRecord& It) const {
  return FMonochrome ? platform::clBlack : It.Color;
}

TColor TItemPainter::FillColorOf(const ItemRecord& It) const {
  return FMonochrome ? platform::clSilver : It.FillColor;
}

void TItemPainter::Pixel(TPoint P, TColor Color) {
  FCanvas.SetPixel(P.X, P.Y, Color);
}

void TItemPainter::Line(TPoint A, TPoint B) {
  FCanvas.MoveTo(A.X, A.Y);
  FCanvas.LineTo(B.X, B.Y);
}

// Pen K, brush F, pen style, and the brush style of a closed shape that may be hollow.
void TItemPainter::ShapeAttributes(const ItemRecord& It, bool SetBrushAgain) {
  FPass.PenColor(PenColorOf(It));
  FPass.BrushColor(FillColorOf(It));
  FPass.PenStyle(ItemPenStyle(It.PenStyle));
  // A hollow shape keeps its outline but gets a clear brush, so what lies under its interior stays
  // visible.
  if (It.Hollow) {
    FCanvas.Brush()->SetStyle(TBrushStyle::bsClear);
  } else {
    FCanvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    if (SetBrushAgain) FCanvas.Brush()->SetColor(FillColorOf(It));
  }
}

// The line kinds take the item's own fill colour as brush, also in monochrome.
void TItemPainter::LineAttributes(const ItemRecord& It) {
  FPass.PenColor(PenColorOf(It));
  FPass.PenStyle(ItemPenStyle(It.PenStyle));
  FPass.BrushColor(It.FillColor);
}

void TItemPainter::Draw(const ItemRecord& It) {
  switch (It.ItemKind) {
    case ikLineTo:
      LineTo(It);
      return;
    case ikMoveTo: {
      // A move to a point that has no place leaves a gap up to the next point that has one.
      if (!Finite({It.X, It.Y})) {
        FPass.BreakLine();
        return;
      }
      const TPoint a = FMap.Point(It.Layer, It.X, It.Y);
      // The collected points belong before the move, so they are drawn first and the next line
      // starts afresh at the new point.
      FPass.FlushPolyline();
      FPass.MoveTo(a);
      return;
    }
    case ikMark:
    case ikLine:
    case ikRect:
    case ikFramedRect:
    case ikBar3D:
    case ikText:
    case ikEllipse:
    case ikMoveRel:
    case ikLineRel:
    case ikArrow:
    case ikTextOffset:
    case ikRectPix:
    case ikErrorBar:
      // Drawn now, the pending polyline lies beneath this item, as the list order asks. This
      // happens before the checks for finite values, so even an item that then draws nothing ends
      // the polyline.
      FPass.FlushPolyline();
      break;
    default:
      // Kinds that draw nothing leave a pending polyline pending.
      return;
  }
  // An item whose world values are not all finite has no place on the chart and draws nothing
  // (a NaN would otherwise land on the low end of the pixel range, at the area's corner). The
  // relative kinds hold pixel distances, which round as offsets do.
  if (It.ItemKind != ikMoveRel && It.ItemKind != ikLineRel && !Finite({It.X, It.Y})) return;
  switch (It.ItemKind) {
    case ikLine:
    case ikRect:
    case ikFramedRect:
    case ikBar3D:
    case ikArrow:
    case ikEllipse:
    case ikErrorBar:
      // For these kinds X2 and Y2 are world values: a second point, an ellipse's half axes or an
      // error bar's extents. The offset and pixel kinds keep pixel distances there and are not
      // checked here.
      if (!Finite({It.X2, It.Y2})) return;
      break;
    default:
      break;
  }
  switch (It.ItemKind) {
    case ikMark:
      Mark(It);
      break;
    case ikLine: {
      LineAttributes(It);
      const TPoint a = FMap.Point(It.Layer, It.X, It.Y);
      const TPoint b = FMap.Point(It.Layer, It.X2, It.Y2);
      // Ends that differ in world units can still fall on one pixel; the item then shows as that
      // single pixel.
      if (a == b)
        Pixel(a, PenColorOf(It));
      else
        Line(a, b);
      break;
    }
    case ikRect:
      ShapeAttributes(It, true);
      BoxOrPixel(FMap.Point(It.Layer, It.X, It.Y), FMap.Point(It.Layer, It.X2, It.Y2),
                 PenColorOf(It), false);
      break;
    case ikFramedRect:
      FramedRect(It);
      break;
    case ikBar3D:
      Bar3D(It);
      break;
    case ikText:
      Text(It, FMap.Point(It.Layer, It.X, It.Y));
      break;
    case ikEllipse:
      // X, Y is the centre and X2, Y2 are the half axes in world units: X = 10 with X2 = 3 spans 7
      // to 13. The corners are formed before mapping, so the ellipse follows the layer's scales.
      ShapeAttributes(It, true);
      BoxOrPixel(FMap.Point(It.Layer, It.X - It.X2, It.Y + It.Y2),
                 FMap.Point(It.Layer, It.X + It.X2, It.Y - It.Y2), PenColorOf(It), true);
      break;
    case ikMoveRel:
      Relative(It, false);
      break;
    case ikLineRel:
      Relative(It, true);
      break;
    case ikArrow:
      Arrow(It);
      break;
    case ikTextOffset: {
      // The anchor is mapped to a control pixel first and the scaled offset is added to that, so
      // the text keeps its pixel distance from the point when the range changes. The sum is formed
      // in long long so it cannot overflow int.
      int px, py;
      FMap.ControlPixel(It.Layer, It.X, It.Y, px, py);
      Text(It, FMap.Canvas(static_cast<long long>(px) + FScale.Offset(It.X2),
                           static_cast<long long>(py) + FScale.Offset(It.Y2)));
      break;
    }
    case ikRectPix:
      RectPix(It);
      break;
    case ikErrorBar:
      ErrorBar(It);
      break;
    default:
      break;
  }
}

void TItemPainter::BoxOrPixel(TPoint P, TPoint Q, TColor Color, bool Ellipse) {
  // This must be tested before widening, which would make equal corners differ and turn the dot
  // into a small box.
  if (P == Q) {
    Pixel(P, Color);
    return;
  }
  WidenToCover(P, Q);
  if (Ellipse)
    FCanvas.Ellipse(P.X, P.Y, Q.X, Q.Y);
  else
    FCanvas.Rectangle(P.X, P.Y, Q.X, Q.Y);
}

TMarkWindow TItemPainter::MarkWindow(int Layer) const {
  const TScaleProps& sx = *FChart.LayerScaleX(Layer);
  const TScaleProps& sy = *FChart.LayerScaleY(Layer);
  // Sorts the ends, so a reversed range of 10 to 0 gives the window 0 to 10. NaN has to be caught
  // first, because std::min and std::max would return one end or the other depending on argument
  // order.
  const auto ends = [](double A, double B, double& Low, double& High) {
    if (std::isnan(A) || std::isnan(B)) {
      // An empty window: no value lies between a NaN end and anything.
      Low = std::numeric_limits<double>::infinity();
      High = -Low;
      return;
    }
    Low = std::min(A, B);
    High = std::max(A, B);
  };
  TMarkWindow w{};
  ends(sx.RangeLow(), sx.RangeHigh(), w.XLow, w.XHigh);
  ends(sy.RangeLow(), sy.RangeHigh(), w.YLow, w.YHigh);
  return w;
}

void TItemPainter::MarkAttributes(const ItemRecord& It) {
  FPass.PenColor(PenColorOf(It));
  FPass.PenStyle(ItemPenStyle(It.PenStyle));
}

// A mark outside the window changes no attributes and claims no place. One inside sets its
// attributes before the occupancy table is asked, so these change even when the claim is refused
// and nothing is drawn. Without a table every mark inside the window is drawn.
void TItemPainter::Mark(const ItemRecord& It) {
  if (!MarkWindow(It.Layer).Contains(It.X, It.Y)) return;
  MarkAttributes(It);
  const TPoint a = FMap.Point(It.Layer, It.X, It.Y);
  if (TMarkOccupancy* table = FPass.Occupancy(); table && !table->Claim(a.X, a.Y, It.StyleByte))
    return;
  LayOutMarkFont(It.StyleByte);
  DrawMark(FCanvas, It.StyleByte, a.X, a.Y, FScale.Drawing);
  FPass.SyncFontColor();
}

void TItemPainter::LayOutMarkFont(std::uint8_t MarkType) {
  // A character mark writes in whatever font the canvas holds; one that was never laid out for
  // the pass is, so the character is as large as the shapes around it.
  if (MarkType < 52 || FScale.Drawing.Identity()) return;
  // A font that already has a device scale is left as it is, so consecutive marks do not scale it
  // again and again.
  if (FCanvas.Font()->DeviceScale().Identity()) FCanvas.Font()->ScaleToDevice(FScale.Drawing);
}

void TItemPainter::LineTo(const ItemRecord& It) {
  // Attributes come first, even for a point without a place: a change of colour or style has to
  // end the pending polyline before this item affects it.
  LineToAttributes(It);
  if (!Finite({It.X, It.Y})) {
    FPass.BreakLine();
    return;
  }
  FPass.AddPolylinePoint(FMap.Point(It.Layer, It.X, It.Y));
}

void TItemPainter::LineToAttributes(const ItemRecord& It) {
  const TColor k = PenColorOf(It);
  const TPenStyle style = ItemPenStyle(It.PenStyle);
  if (k != FPass.RememberedPenColor() || style != FPass.RememberedPenStyle() ||
      It.FillColor != FPass.RememberedBrushColor()) {
    // A polyline is drawn with one set of attributes, so the points collected so far go out with
    // the old ones before the new ones are set. A run of items with equal attributes never gets
    // here and stays one polyline.
    FPass.FlushPolyline();
    FPass.ForcePenColor(k);
    FPass.ForcePenStyle(style);
    FPass.ForceBrushColor(It.FillColor);
  }
}

void TItemPainter::FramedRect(const ItemRecord& It) {
  // Pen and brush both take the fill colour, so the face has no outline of its own; the edge
  // colours are drawn over it afterwards.
  const TColor f = FillColorOf(It);
  FPass.PenStyle(ItemPenStyle(It.PenStyle));
  FPass.PenColor(f);
  FPass.BrushColor(f);
  const TPoint p = FMap.Point(It.Layer, It.X, It.Y);
  const TPoint q = FMap.Point(It.Layer, It.X2, It.Y2);
  if (p == q) {
    Pixel(p, f);
    return;
  }
  const int l = std::min(p.X, q.X), r = std::max(p.X, q.X);
  const int t = std::min(p.Y, q.Y), bt = std::max(p.Y, q.Y);
  // The corners are not widened here as in BoxOrPixel: the edge lines below run along r and bt
  // themselves.
  FCanvas.Rectangle(l, bt, r, t);
  const TColor e1 = It.EdgeColor1, e2 = It.EdgeColor2;
  // Draws from the current pen position, so a MoveTo or an earlier path must have set the starting
  // point.
  auto path = [this](TColor Color, std::initializer_list<TPoint> Points) {
    FPass.ForcePenColor(Color);
    for (const TPoint& pt : Points)
      FCanvas.LineTo(pt.X, pt.Y);
  };
  switch (static_cast<TFrameStyle>(It.EdgeStyle)) {
    case TFrameStyle::fsLowered:
    case TFrameStyle::fsRaised: {
      const bool lowered = It.EdgeStyle == static_cast<std::uint8_t>(TFrameStyle::fsLowered);
      // One colour runs up the left side and along the top, the other continues from there down
      // the right side and back along the bottom. Raised is lowered with the two colours
      // exchanged.
      FCanvas.MoveTo(l, bt);
      path(lowered ? e1 : e2, {{l, t}, {r, t}});
      path(lowered ? e2 : e1, {{r, bt}, {l, bt}});
      break;
    }
    case TFrameStyle::fsEmbossed:
    case TFrameStyle::fsEngraved: {
      const bool embossed = It.EdgeStyle == static_cast<std::uint8_t>(TFrameStyle::fsEmbossed);
      // Two outlines, each smaller than the box by d, are drawn d apart: the first towards the
      // lower right, the second towards the upper left and over the first where they cross.
      // Engraved exchanges the colours.
      const int d = FScale.Drawing.Length(pixels::kBevelStep);
      FCanvas.MoveTo(l + d, bt);
      path(embossed ? e1 : e2, {{l + d, t + d}, {r, t + d}, {r, bt}, {l + d, bt}});
      FCanvas.MoveTo(l, bt - d);
      path(embossed ? e2 : e1, {{l, t}, {r - d, t}, {r - d, bt - d}, {l, bt - d}});
      break;
    }
    default:
      break;
  }
}

void TItemPainter::Bar3D(const ItemRecord& It) {
  FPass.PenColor(PenColorOf(It));
  FPass.BrushColor(FillColorOf(It));
  FPass.PenStyle(ItemPenStyle(It.PenStyle));
  const TPoint a = FMap.Point(It.Layer, It.X, It.Y);
  const TPoint b = FMap.Point(It.Layer, It.X2, It.Y2);
  int x1 = std::min(a.X, b.X), x2 = std::max(a.X, b.X);
  const int y1 = std::min(a.Y, b.Y), y2 = std::max(a.Y, b.Y);
  // IntParam is the angle of the depth edges in degrees. Canvas Y grows downwards, hence the
  // negated sine: a depth of 10 pixels at 30 degrees gives dx = 9 and dy = -5.
  const double angle = It.IntParam * std::numbers::pi / 180.0;
  const int depth = FScale.Device.Length(It.Depth);
  const long long dx = RoundToInt(std::cos(angle) * depth);
  const long long dy = -static_cast<long long>(RoundToInt(std::sin(angle) * depth));
  // Beyond 90 degrees the cosine is negative and the depth runs to the left. Exchanging the sides
  // makes x2 the left edge, so the side face is attached there.
  if (It.IntParam > 90) std::swap(x1, x2);
  const TPoint top[] = {{x1, y1},
                        {SaturatingAdd(x1, dx), SaturatingAdd(y1, dy)},
                        {SaturatingAdd(x2, dx), SaturatingAdd(y1, dy)},
                        {x2, y1}};
  FCanvas.Polygon(top);
  const TPoint side[] = {{SaturatingAdd(x2, dx), SaturatingAdd(y1, dy)},
                         {x2, y1},
                         {x2, y2},
                         {SaturatingAdd(x2, dx), SaturatingAdd(y2, dy)}};
  FCanvas.Polygon(side);
  // The front goes last, over the edges it shares with the top and side. x1 may be the larger x
  // after the exchange, which WidenToCover allows for.
  TPoint p{x1, y1}, q{x2, y2};
  WidenToCover(p, q);
  FCanvas.Rectangle(p.X, p.Y, q.X, q.Y);
}

void TItemPainter::Text(const ItemRecord& It, TPoint Anchor) {
  FPass.FontColor(PenColorOf(It));
  FCanvas.Font()->SetStyle(FChart.TextFontStyle());
  FCanvas.Font()->SetSize(It.IntParam);
  // The font must be complete before the text is measured below, or the alignment would use the
  // wrong width and height.
  if (!FScale.Device.Identity()) LayOutTextFont(It.IntParam);
  FPass.BrushColor(FChart.TextBkColor());
  FCanvas.Brush()->SetStyle(FChart.TextBkStyle() == TTextBkg::tbSolid ? TBrushStyle::bsSolid
                                                                      : TBrushStyle::bsClear);
  const std::string text = ItemText(It);
  const int w = FCanvas.TextWidth(text);
  const int h = FCanvas.TextHeight(text);
  int x = Anchor.X;
  // The text is centred vertically on the anchor. Horizontally it starts there, ends there for
  // style 1 or is centred for style 2: with a width of 40 and an anchor at 100, x is 100, 60 or
  // 80.
  const int y = SaturatingAdd(Anchor.Y, -(h / 2));
  if (It.StyleByte == 1)
    x = SaturatingAdd(x, -static_cast<long long>(w));
  else if (It.StyleByte == 2)
    x = SaturatingAdd(x, -(w / 2));
  FCanvas.TextOut(x, y, text);
}

void TItemPainter::LayOutTextFont(int Points) {
  // The canvas keeps the font of whatever drew last; a text item takes its face, in the size it
  // sets, laid out for the pass.
  if (!(FCanvas.Font()->DeviceScale() == FScale.Device)) {
    const platform::TFont& font = *FCanvas.Font();
    platform::TFont laidOut;
    laidOut.SetName(font.Name());
    laidOut.SetCharset(font.Charset());
    laidOut.SetStyle(font.Style());
    laidOut.SetColor(font.Color());
    laidOut.ScaleToDevice(FScale.Device);
    FCanvas.SetFont(&laidOut);
  }
  platform::TFont& font = *FCanvas.Font();
  // Setting the size renews the unscaled height, which is then scaled. The other way round the
  // size would overwrite the scaled height; starting from Points each time also keeps the scale
  // from building up.
  font.SetSize(Points);
  font.SetHeight(FScale.Device.Length(font.Height()));
}

void TItemPainter::Relative(const ItemRecord& It, bool Draw) {
  // The start is the canvas pen, not a world point, so Draw must have flushed the pending polyline
  // by now.
  const TPoint pen = FCanvas.PenPos();
  const TPoint c{SaturatingAdd(pen.X, FScale.Offset(It.X)),
                 SaturatingAdd(pen.Y, FScale.Offset(It.Y))};
  if (!Draw) {
    FPass.MoveTo(c);
    return;
  }
  FPass.ForcePenColor(PenColorOf(It));
  FPass.ForcePenStyle(ItemPenStyle(It.PenStyle));
  FPass.ForceBrushColor(It.FillColor);
  FCanvas.LineTo(c.X, c.Y);
  // LineTo leaves out its end pixel, so it is set separately.
  Pixel(c, PenColorOf(It));
}

void TItemPainter::Arrow(const ItemRecord& It) {
  ShapeAttributes(It, false);
  const TPoint a = FMap.Point(It.Layer, It.X, It.Y);
  const TPoint b = FMap.Point(It.Layer, It.X2, It.Y2);
  if (a == b) {
    Pixel(a, PenColorOf(It));
    return;
  }
  Line(a, b);
  const int len = FScale.Device.Length(It.IntParam);
  if (len <= 0) return;
  const double ddx = static_cast<double>(b.X) - a.X;
  const double ddy = static_cast<double>(b.Y) - a.Y;
  constexpr double pi = std::numbers::pi;
  // phi is chosen so that barb(phi) lies straight behind the tip. Vertical arrows are handled
  // apart because ddx would be a zero divisor, and atan alone cannot tell left from right.
  double phi;
  if (a.X == b.X)
    phi = ddy > 0 ? pi : 2 * pi;
  else if (ddx < 0)
    phi = std::atan(ddy / ddx) + 3 * pi / 2;
  else
    phi = std::atan(ddy / ddx) + pi / 2;
  constexpr double delta = 0.3490658503988659;  // 20 degrees
  const auto barb = [&](double Angle) {
    return TPoint{SaturatingAdd(b.X, -static_cast<long long>(RoundToInt(std::sin(Angle) * len))),
                  SaturatingAdd(b.Y, RoundToInt(std::cos(Angle) * len))};
  };
  // For an arrow pointing right with len = 10, phi is 90 degrees and the barbs lie at (-9, -3) and
  // (-9, 3) from the tip.
  const TPoint plus = barb(phi + delta);
  const TPoint minus = barb(phi - delta);
  if (It.Hollow) {
    // The shaft left the pen at the tip, so the first barb starts there; the second needs a move
    // back.
    FCanvas.LineTo(plus.X, plus.Y);
    FCanvas.MoveTo(b.X, b.Y);
    FCanvas.LineTo(minus.X, minus.Y);
  } else {
    const TPoint head[] = {b, plus, minus};
    FCanvas.Polygon(head);
  }
}

void TItemPainter::RectPix(const ItemRecord& It) {
  ShapeAttributes(It, true);
  int px, py;
  FMap.ControlPixel(It.Layer, It.X, It.Y, px, py);
  // X2 and Y2 are half sizes in pixels, so the box reaches that far to both sides of the mapped
  // point and keeps its size when the range changes.
  const long long hx = FScale.Offset(It.X2), hy = FScale.Offset(It.Y2);
  BoxOrPixel(FMap.Canvas(px - hx, py - hy), FMap.Canvas(px + hx, py + hy), PenColorOf(It), false);
}

void TItemPainter::ErrorBar(const ItemRecord& It) {
  const double e1 = std::fabs(It.X2), e2 = std::fabs(It.Y2);
  const auto passes = [&](double V, const TScaleProps& S) {
    const double lo = S.RangeLow(), hi = S.RangeHigh();
    // The bar reaches from V - e1 to V + e2. The first half tests for overlap when lo is below hi,
    // the second does so for a reversed range. With e1 = 3, a value of 12 still shows in the range
    // 0 to 10, since the bar begins at 9.
    return (V + e2 >= lo && V - e1 <= hi) || (V - e1 <= lo && V + e2 >= hi);
  };
  if (!passes(It.X, *FChart.LayerScaleX(It.Layer)) || !passes(It.Y, *FChart.LayerScaleY(It.Layer)))
    return;
  LineAttributes(It);
  const TPoint a = FMap.Point(It.Layer, It.X, It.Y);
  const int capFrom = FScale.Drawing.Length(-pixels::kErrorBarCap);
  // The extra one makes up for the end pixel a line leaves out, so the cap is even on both sides.
  const int capTo = FScale.Drawing.Length(pixels::kErrorBarCap + 1);
  for (double extent : {-e1, e2}) {
    // IntParam 0 makes the bar vertical, anything else horizontal. Each half runs from the centre
    // outwards and ends in a cap across it.
    if (It.IntParam == 0) {
      const TPoint q = FMap.Point(It.Layer, It.X, It.Y + extent);
      Line(a, {a.X, q.Y});
      Line({SaturatingAdd(a.X, capFrom), q.Y}, {SaturatingAdd(a.X, capTo), q.Y});
    } else {
      const TPoint q = FMap.Point(It.Layer, It.X + extent, It.Y);
      Line(a, {q.X, a.Y});
      Line({q.X, SaturatingAdd(a.Y, capFrom)}, {q.X, SaturatingAdd(a.Y, capTo)});
    }
  }
  // The mark is drawn last so that it lies over the bars.
  LayOutMarkFont(It.StyleByte);
  DrawMark(FCanvas, It.StyleByte, a.X, a.Y, FScale.Drawing);
  FPass.SyncFontColor();
}

}  // namespace zrb
