/*
 * Keeps the canvas calls of one replay low: attribute setters skip values already remembered, line
 * points wait in a buffer, and repeated marks can be refused. The Force setters write without
 * comparing, and the plain pen and brush colour setters go through them. Gathered points reach the
 * canvas only through FlushPolyline, which hands its last point to MoveTo so that the pen and the
 * remembered position agree.
 */
#include "plotvane/chart/RenderPass.h"

#include <algorithm>
#include <span>

namespace zrb {

using platform::TColor;
using platform::TPenStyle;
using platform::TPoint;

void ClampPoint(int& X, int& Y) {
  X = std::clamp(X, -kPixelClampLimit, kPixelClampLimit);
  Y = std::clamp(Y, -kPixelClampLimit, kPixelClampLimit);
}

TMarkOccupancy::TMarkOccupancy(int Columns, int Rows, int Reach)
    : FColumns(std::max(Columns, 0)), FRows(std::max(Rows, 0)), FReach(std::max(Reach, 0)) {
  // Mark types are 0 to 255, so -1 in a free cell never equals one.
  FCells.assign(static_cast<std::size_t>(FColumns) * static_cast<std::size_t>(FRows), -1);
}

bool TMarkOccupancy::Claim(int X, int Y, std::uint8_t MarkType) {
  // Widened before adding, so a coordinate near the int limit cannot overflow.
  const long long cx = static_cast<long long>(X) + FReach;
  const long long cy = static_cast<long long>(Y) + FReach;
  const auto cell = [this](long long Column, long long Row) -> std::int16_t& {
    return FCells[static_cast<std::size_t>(Row) * static_cast<std::size_t>(FColumns) +
                  static_cast<std::size_t>(Column)];
  };
  // Testing the centre cell is enough, since each drawn mark fills its whole square. With Reach 2
  // a mark at X = 10 fills pixels 8 to 12: the same type at 12 in that row is refused, at 13
  // drawn. A refused mark fills nothing, so a dense row does not suppress itself endlessly.
  if (Inside(cx, cy) && cell(cx, cy) == MarkType) return false;
  for (long long j = cy - FReach; j <= cy + FReach; ++j) {
    for (long long i = cx - FReach; i <= cx + FReach; ++i) {
      if (Inside(i, j)) cell(i, j) = MarkType;
    }
  }
  return true;
}

void TRenderPass::Start(TColor Color, int PenWidth) {
  // Written without comparing, because the initial remembered values need not match the canvas.
  FPenWidth = PenWidth;
  FCanvas.Pen()->SetWidth(PenWidth);
  FPenColor = Color;
  FCanvas.Pen()->SetColor(Color);
  FPenStyle = TPenStyle::psSolid;
  FCanvas.Pen()->SetStyle(TPenStyle::psSolid);
  FBrushColor = Color;
  FCanvas.Brush()->SetColor(Color);
  FFontColor = Color;
  FCanvas.Font()->SetColor(Color);
}

void TRenderPass::PenColor(TColor Value) {
  if (Value != FPenColor) ForcePenColor(Value);
}

void TRenderPass::PenStyle(TPenStyle Value) {
  if (Value != FPenStyle) ForcePenStyle(Value);
}

void TRenderPass::PenWidth(int Value) {
  if (Value == FPenWidth) return;
  FPenWidth = Value;
  FCanvas.Pen()->SetWidth(Value);
}

void TRenderPass::BrushColor(TColor Value) {
  if (Value != FBrushColor) ForceBrushColor(Value);
}

void TRenderPass::FontColor(TColor Value) {
  if (Value == FFontColor) return;
  FFontColor = Value;
  FCanvas.Font()->SetColor(Value);
}

void TRenderPass::ForcePenColor(TColor Value) {
  FPenColor = Value;
  FCanvas.Pen()->SetColor(Value);
}

void TRenderPass::ForcePenStyle(TPenStyle Value) {
  FPenStyle = Value;
  FCanvas.Pen()->SetStyle(Value);
}

void TRenderPass::ForceBrushColor(TColor Value) {
  FBrushColor = Value;
  FCanvas.Brush()->SetColor(Value);
}

void TRenderPass::MoveTo(TPoint Point) {
  // Points already gathered stay in the buffer, so flush before moving, or the next line-to point
  // joins the old run.
  FBroken = false;
  FCurrentPoint = Point;
  FCanvas.MoveTo(Point.X, Point.Y);
}

void TRenderPass::FlushPolyline() {
  if (FPolylineCount == 0) return;
  // A lone point is the start of a run that never got a second point: nothing to draw.
  if (FPolylineCount > 1) {
    FCanvas.Polyline(std::span<const TPoint>(FPolyline.data(), FPolylineCount));
  }
  // Needs the count before it is reset. It also clears FBroken, which is why BreakLine sets that
  // flag after flushing.
  MoveTo(FPolyline[FPolylineCount - 1]);
  FPolylineCount = 0;
}

void TRenderPass::AllocateOccupancy(int Columns, int Rows, int Reach) {
  // A second call replaces the table and forgets the marks claimed so far.
  FOccupancy.emplace(Columns, Rows, Reach);
}

}  // namespace zrb
