/*
 * Measures, places and draws the box that names the series, and lets the mouse move it. Draw asks
 * Bounds for the box, which also leaves the legend's font on the canvas, then paints the frame and
 * one row per named series. A drawing at the identity device scale stores its box in FDrawn, which
 * HitTest and BeginDrag read. DragTo goes through SetPos, so a drag ends in the same OnChange call
 * as the setters.
 */
#include "plotvane/chart/Legend.h"

#include <algorithm>

#include "plotvane/base/Marks.h"

namespace zrb {

using platform::TBrushStyle;
using platform::TCanvas;
using platform::TPenStyle;
using platform::TRect;

TLegend::TLegend() {
  // The handler captures this, so a change made directly on the font reaches the legend's own
  // OnChange.
  FFont.OnChange = [this](platform::TObject*) { Changed(); };
}

void TLegend::Changed() {
  if (OnChange) OnChange(this);
}

void TLegend::SetVisible(bool Value) {
  FVisible = Value;
  Changed();
}

void TLegend::SetPlacement(TLegendPlacement Value) {
  FPlacement = Value;
  Changed();
}

// The placement changes along with the position, since Bounds reads FPosX and FPosY only for
// lpFree; one notification covers all three fields.
void TLegend::SetPos(int X, int Y) {
  FPosX = X;
  FPosY = Y;
  FPlacement = TLegendPlacement::lpFree;
  Changed();
}

void TLegend::SetColorBorder(platform::TColor Value) {
  FColorBorder = Value;
  Changed();
}

void TLegend::SetColorBkg(platform::TColor Value) {
  FColorBkg = Value;
  Changed();
}

void TLegend::SetTransparent(bool Value) {
  FTransparent = Value;
  Changed();
}

namespace {

bool Listed(const TSeries& S) {
  return !S.Name.empty();
}

// One row is as high as a line of text, and never lower than the largest mark.
int RowHeight(TCanvas& Canvas, const TPassScale& Scale) {
  // Measures with whatever font the canvas holds, so the legend's font must be on it before the
  // call.
  return std::max(Canvas.TextHeight("Ag"), Scale.Drawing.Length(9));
}

}  // namespace

TRect TLegend::Bounds(TCanvas& Canvas, const std::vector<TSeries>& Series, int AreaWidth,
                      int AreaHeight, const TPassScale& Scale) {
  if (!FVisible) return TRect{};
  Canvas.Font()->Assign(&FFont);
  // LayOut expects a logical font, hence the fresh Assign just before it.
  if (!Scale.Device.Identity()) Scale.LayOut(*Canvas.Font());
  const platform::TDeviceScale& d = Scale.Drawing;
  const int padding = d.Length(Padding), sample = d.Length(SampleWidth);
  const int gap = d.Length(SampleGap), rowGap = d.Length(RowGap), inset = d.Length(CornerInset);
  int rows = 0, widest = 0;
  for (const TSeries& s : Series) {
    if (!Listed(s)) continue;
    ++rows;
    widest = std::max(widest, Canvas.TextWidth(s.Name));
  }
  if (rows == 0) return TRect{};
  const int h = RowHeight(Canvas, Scale);
  // At identity scale with two names, the widest 50 pixels, and rows 13 high: w = 2*4 + 24 + 6 +
  // 50 = 88 and height = 2*4 + 2*13 + 2 = 36. Top right in an area 400 wide then gives x = 400 - 8
  // - 88 = 304.
  const int w = 2 * padding + sample + gap + widest;
  const int height = 2 * padding + rows * h + (rows - 1) * rowGap;
  int x = Scale.Device.Length(FPosX), y = Scale.Device.Length(FPosY);
  switch (FPlacement) {
    case TLegendPlacement::lpTopLeft:
      x = inset;
      y = inset;
      break;
    case TLegendPlacement::lpTopRight:
      x = AreaWidth - inset - w;
      y = inset;
      break;
    case TLegendPlacement::lpBottomLeft:
      x = inset;
      y = AreaHeight - inset - height;
      break;
    case TLegendPlacement::lpBottomRight:
      x = AreaWidth - inset - w;
      y = AreaHeight - inset - height;
      break;
    case TLegendPlacement::lpFree:
      break;
  }
  return TRect{x, y, x + w, y + height};
}

void TLegend::Draw(TCanvas& Canvas, const std::vector<TSeries>& Series, int OffsetX, int OffsetY,
                   int AreaWidth, int AreaHeight, const TPassScale& Scale) {
  const TRect box = Bounds(Canvas, Series, AreaWidth, AreaHeight, Scale);
  // Stored before the early return, so a legend without rows leaves an empty box that no point
  // hits.
  if (Scale.Device.Identity()) FDrawn = box;
  if (box.Width() <= 0) return;
  const int h = RowHeight(Canvas, Scale);
  const int left = OffsetX + box.Left, top = OffsetY + box.Top;
  const platform::TDeviceScale& d = Scale.Drawing;
  const int padding = d.Length(Padding), sample = d.Length(SampleWidth);
  const int gap = d.Length(SampleGap), rowGap = d.Length(RowGap), inset = d.Length(1);
  const int hairline = Scale.Hairline(TPenStyle::psSolid);

  Canvas.Pen()->SetColor(FColorBorder);
  Canvas.Pen()->SetStyle(TPenStyle::psSolid);
  Canvas.Pen()->SetWidth(hairline);
  Canvas.Brush()->SetColor(FColorBkg);
  Canvas.Brush()->SetStyle(FTransparent ? TBrushStyle::bsClear : TBrushStyle::bsSolid);
  Canvas.Rectangle(left, top, left + box.Width(), top + box.Height());

  int rowTop = top + padding;
  for (const TSeries& s : Series) {
    if (!Listed(s)) continue;
    const int sx = left + padding;
    const int cy = rowTop + h / 2;
    if (s.Filled) {
      // A filled series without a line gets a clear pen, so its sample has no outline.
      const TPenStyle style = s.Line ? s.PenStyle : TPenStyle::psClear;
      Canvas.Pen()->SetColor(s.Color);
      Canvas.Pen()->SetStyle(style);
      Canvas.Pen()->SetWidth(Scale.Hairline(style));
      Canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
      Canvas.Brush()->SetColor(s.FillColor);
      Canvas.Rectangle(sx, rowTop + inset, sx + sample, rowTop + h - inset);
    } else if (s.Line) {
      Canvas.Pen()->SetColor(s.Color);
      Canvas.Pen()->SetStyle(s.PenStyle);
      // At the identity scale PenWidth returns its argument unchanged, so the minimum of 1 has to
      // be applied here.
      Canvas.Pen()->SetWidth(Scale.PenWidth(std::max(1, s.LineWidth), s.PenStyle));
      // Gaps of a dashed pen show the box's own colour.
      Canvas.Brush()->SetColor(FColorBkg);
      Canvas.MoveTo(sx, cy);
      Canvas.LineTo(sx + sample, cy);
    }
    // The range is checked before the cast, which would otherwise wrap 256 to mark 0. The mark
    // comes last, on top of the fill or line.
    if (s.Mark >= 0 && s.Mark <= 255) {
      Canvas.Pen()->SetColor(s.Color);
      Canvas.Pen()->SetStyle(TPenStyle::psSolid);
      Canvas.Pen()->SetWidth(hairline);
      Canvas.Brush()->SetColor(FColorBkg);
      DrawMark(Canvas, static_cast<std::uint8_t>(s.Mark), sx + sample / 2, cy, d);
    }
    Canvas.Font()->Assign(&FFont);
    if (!Scale.Device.Identity()) Scale.LayOut(*Canvas.Font());
    Canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    Canvas.TextOut(sx + sample + gap, cy - Canvas.TextHeight(s.Name) / 2, s.Name);
    rowTop += h + rowGap;
  }
  // Leaves a solid hairline pen and a solid brush, not the last row's dashes or clear brush; the
  // colours stay as last set.
  Canvas.Pen()->SetWidth(hairline);
  Canvas.Pen()->SetStyle(TPenStyle::psSolid);
  Canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
}

bool TLegend::HitTest(int X, int Y) const {
  // FVisible is tested too because hiding the legend leaves FDrawn as it was until the next Draw.
  return FVisible && FDrawn.Left <= X && X < FDrawn.Right && FDrawn.Top <= Y && Y < FDrawn.Bottom;
}

// With the box's left edge at 304, a grab at X = 310 stores 6; dragging to X = 200 then puts the
// edge at 194.
void TLegend::BeginDrag(int X, int Y) {
  FGrab = platform::TPoint{X - FDrawn.Left, Y - FDrawn.Top};
}

void TLegend::DragTo(int X, int Y) {
  SetPos(X - FGrab.X, Y - FGrab.Y);
}

}  // namespace zrb
