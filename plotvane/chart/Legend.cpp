#include "plotvane/chart/Legend.h"

#include <algorithm>

#include "plotvane/base/Marks.h"

namespace zrb {

using platform::TBrushStyle;
using platform::TCanvas;
using platform::TPenStyle;
using platform::TRect;

TLegend::TLegend() {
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
int RowHeight(TCanvas& Canvas) {
  return std::max(Canvas.TextHeight("Ag"), 9);
}

}  // namespace

TRect TLegend::Bounds(TCanvas& Canvas, const std::vector<TSeries>& Series, int AreaWidth,
                      int AreaHeight) {
  if (!FVisible) return TRect{};
  Canvas.Font()->Assign(&FFont);
  int rows = 0, widest = 0;
  for (const TSeries& s : Series) {
    if (!Listed(s)) continue;
    ++rows;
    widest = std::max(widest, Canvas.TextWidth(s.Name));
  }
  if (rows == 0) return TRect{};
  const int h = RowHeight(Canvas);
  const int w = 2 * Padding + SampleWidth + SampleGap + widest;
  const int height = 2 * Padding + rows * h + (rows - 1) * RowGap;
  int x = FPosX, y = FPosY;
  switch (FPlacement) {
    case TLegendPlacement::lpTopLeft:
      x = CornerInset;
      y = CornerInset;
      break;
    case TLegendPlacement::lpTopRight:
      x = AreaWidth - CornerInset - w;
      y = CornerInset;
      break;
    case TLegendPlacement::lpBottomLeft:
      x = CornerInset;
      y = AreaHeight - CornerInset - height;
      break;
    case TLegendPlacement::lpBottomRight:
      x = AreaWidth - CornerInset - w;
      y = AreaHeight - CornerInset - height;
      break;
    case TLegendPlacement::lpFree:
      break;
  }
  return TRect{x, y, x + w, y + height};
}

void TLegend::Draw(TCanvas& Canvas, const std::vector<TSeries>& Series, int OffsetX, int OffsetY,
                   int AreaWidth, int AreaHeight) {
  const TRect box = Bounds(Canvas, Series, AreaWidth, AreaHeight);
  FDrawn = box;
  if (box.Width() <= 0) return;
  const int h = RowHeight(Canvas);
  const int left = OffsetX + box.Left, top = OffsetY + box.Top;

  Canvas.Pen()->SetColor(FColorBorder);
  Canvas.Pen()->SetStyle(TPenStyle::psSolid);
  Canvas.Pen()->SetWidth(1);
  Canvas.Brush()->SetColor(FColorBkg);
  Canvas.Brush()->SetStyle(FTransparent ? TBrushStyle::bsClear : TBrushStyle::bsSolid);
  Canvas.Rectangle(left, top, left + box.Width(), top + box.Height());

  int rowTop = top + Padding;
  for (const TSeries& s : Series) {
    if (!Listed(s)) continue;
    const int sx = left + Padding;
    const int cy = rowTop + h / 2;
    if (s.Filled) {
      Canvas.Pen()->SetColor(s.Color);
      Canvas.Pen()->SetStyle(s.Line ? s.PenStyle : TPenStyle::psClear);
      Canvas.Pen()->SetWidth(1);
      Canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
      Canvas.Brush()->SetColor(s.FillColor);
      Canvas.Rectangle(sx, rowTop + 1, sx + SampleWidth, rowTop + h - 1);
    } else if (s.Line) {
      Canvas.Pen()->SetColor(s.Color);
      Canvas.Pen()->SetStyle(s.PenStyle);
      Canvas.Pen()->SetWidth(std::max(1, s.LineWidth));
      // Gaps of a dashed pen show the box's own colour.
      Canvas.Brush()->SetColor(FColorBkg);
      Canvas.MoveTo(sx, cy);
      Canvas.LineTo(sx + SampleWidth, cy);
    }
    if (s.Mark >= 0 && s.Mark <= 255) {
      Canvas.Pen()->SetColor(s.Color);
      Canvas.Pen()->SetStyle(TPenStyle::psSolid);
      Canvas.Pen()->SetWidth(1);
      Canvas.Brush()->SetColor(FColorBkg);
      DrawMark(Canvas, static_cast<std::uint8_t>(s.Mark), sx + SampleWidth / 2, cy);
    }
    Canvas.Font()->Assign(&FFont);
    Canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    Canvas.TextOut(sx + SampleWidth + SampleGap, cy - Canvas.TextHeight(s.Name) / 2, s.Name);
    rowTop += h + RowGap;
  }
  Canvas.Pen()->SetWidth(1);
  Canvas.Pen()->SetStyle(TPenStyle::psSolid);
  Canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
}

bool TLegend::HitTest(int X, int Y) const {
  return FVisible && FDrawn.Left <= X && X < FDrawn.Right && FDrawn.Top <= Y && Y < FDrawn.Bottom;
}

void TLegend::BeginDrag(int X, int Y) {
  FGrab = platform::TPoint{X - FDrawn.Left, Y - FDrawn.Top};
}

void TLegend::DragTo(int X, int Y) {
  SetPos(X - FGrab.X, Y - FGrab.Y);
}

}  // namespace zrb
