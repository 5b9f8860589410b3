// The state of one replay of the display list: the attributes last set on the canvas, the
// polyline being gathered and the table of marks already drawn. It lives on the stack of one
// pass, so it is gone when the pass ends, also when an exception leaves it.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "plotvane/platform/Graphics.h"

namespace zrb {

// Converted points are held to this band (control pixels) before they reach the canvas, so that
// no primitive sees a coordinate it would have to walk for billions of pixels.
inline constexpr int kPixelClampLimit = 30000;

// Limits each coordinate to -30000 ... 30000.
void ClampPoint(int& X, int& Y);

using platform::SaturatingAdd;

// Rounds halves to even. A pixel offset read from an item may be any double: NaN counts as 0 and
// values beyond the int range saturate, so no invalid value reaches an integer conversion.
inline int RoundToInt(double Value) {
  if (std::isnan(Value)) return 0;
  constexpr double hi = std::numeric_limits<int>::max();
  constexpr double lo = -hi;
  if (Value >= hi) return std::numeric_limits<int>::max();
  if (Value <= lo) return -std::numeric_limits<int>::max();
  return static_cast<int>(std::nearbyint(Value));
}

// The mark type drawn last around each canvas pixel, so that a mark of the same type falling
// within Reach pixels (two, or that many device pixels) of an earlier one is left out. Cell
// (X + Reach, Y + Reach) belongs to canvas pixel (X, Y). A cell outside the table is never
// occupied and never written: a mark beyond the control's edges is simply drawn.
class TMarkOccupancy {
 public:
  TMarkOccupancy(int Columns, int Rows, int Reach = 2);

  // True when the mark of MarkType centred on canvas pixel (X, Y) is to be drawn; it then takes
  // the (2 Reach + 1)^2 cells around that pixel.
  bool Claim(int X, int Y, std::uint8_t MarkType);

 private:
  bool Inside(long long Column, long long Row) const {
    return Column >= 0 && Column < FColumns && Row >= 0 && Row < FRows;
  }

  int FColumns;
  int FRows;
  int FReach;
  std::vector<std::int16_t> FCells;  // -1: free; otherwise a mark type
};

// Attributes are set on the canvas only when they differ from the values last set in the same
// pass; line-to points are gathered into polylines of at most 200 points.
class TRenderPass {
 public:
  static constexpr int kPolylinePoints = 200;

  // A pass drawing onto Canvas, which it does not own.
  explicit TRenderPass(platform::TCanvas& Canvas) : FCanvas(Canvas) {}
  TRenderPass(const TRenderPass&) = delete;
  TRenderPass& operator=(const TRenderPass&) = delete;

  platform::TCanvas& Canvas() { return FCanvas; }

  // Sets all five remembered attributes on the canvas and remembers them.
  void Start(platform::TColor Color, int PenWidth);

  // Set on the canvas and remember, only if different from the remembered value.
  void PenColor(platform::TColor Value);
  void PenStyle(platform::TPenStyle Value);
  void PenWidth(int Value);
  void BrushColor(platform::TColor Value);
  void FontColor(platform::TColor Value);
  // A character mark writes the canvas font colour itself; take over what it left, so the next
  // text item compares its colour with the canvas and not with a value the mark overwrote.
  void SyncFontColor() { FFontColor = FCanvas.Font()->Color(); }
  // Set on the canvas whatever was remembered, and remember.
  void ForcePenColor(platform::TColor Value);
  void ForcePenStyle(platform::TPenStyle Value);
  void ForceBrushColor(platform::TColor Value);

  platform::TColor RememberedPenColor() const { return FPenColor; }
  platform::TPenStyle RememberedPenStyle() const { return FPenStyle; }
  int RememberedPenWidth() const { return FPenWidth; }
  platform::TColor RememberedBrushColor() const { return FBrushColor; }

  // The pen position in canvas pixels, where the next line-to item starts.
  platform::TPoint CurrentPoint() const { return FCurrentPoint; }
  // The next polyline starts here, and so does the canvas pen.
  void MoveTo(platform::TPoint Point);

  // Inline: it runs once for every line-to item. After a break the point starts the line anew,
  // as a move to it would.
  void AddPolylinePoint(platform::TPoint Point) {
    if (FBroken) {
      FlushPolyline();
      MoveTo(Point);
      return;
    }
    if (FPolylineCount == 0) FPolyline[FPolylineCount++] = FCurrentPoint;
    FPolyline[FPolylineCount++] = Point;
    if (FPolylineCount == kPolylinePoints) {
      FlushPolyline();
      // The next polyline continues from the last point without a gap.
      FPolyline[FPolylineCount++] = Point;
    }
  }
  // Draws the points gathered so far as one polyline and moves the pen to its last point.
  void FlushPolyline();

  // A point that has no place (a non-finite coordinate): the line so far is drawn, and the next
  // line-to point starts a new one instead of joining it.
  void BreakLine() {
    FlushPolyline();
    FBroken = true;
  }

  // The duplicate-mark table, or null while marks are not filtered.
  TMarkOccupancy* Occupancy() { return FOccupancy ? &*FOccupancy : nullptr; }
  // Starts filtering duplicate marks with a table of Columns x Rows free cells.
  void AllocateOccupancy(int Columns, int Rows, int Reach = 2);

 private:
  platform::TCanvas& FCanvas;
  platform::TColor FPenColor = 0;
  platform::TPenStyle FPenStyle = platform::TPenStyle::psSolid;
  int FPenWidth = 1;
  platform::TColor FBrushColor = 0;
  platform::TColor FFontColor = 0;
  platform::TPoint FCurrentPoint;
  std::array<platform::TPoint, kPolylinePoints> FPolyline;
  int FPolylineCount = 0;
  bool FBroken = false;
  std::optional<TMarkOccupancy> FOccupancy;
};

}  // namespace zrb
