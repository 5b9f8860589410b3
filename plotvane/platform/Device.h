// The device layer beneath TCanvas: the state of a classic GDI device context and every pixel
// rule of its primitives.
//
// Colours passed in and out are COLORREF values (0x00BBGGRR); system colours are resolved. The
// device draws on a TBitmap and clips to it; no primitive writes outside the bitmap, whatever the
// coordinates. Every pixel a primitive writes goes through Plot, which applies the raster
// operation; FillRect is the one classic exception that ignores it (SetPixel does not: a pixel
// set twice under XOR is restored, as on the recorded reference device).
#pragma once

#include <cstdint>
#include <span>

#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/Raster.h"
#include "plotvane/platform/RasterRegion.h"
#include "plotvane/platform/Types.h"

namespace platform {

// What a one-pixel line needs to know of the pen: the colour and raster operation, and for styled
// pens the dash pattern (24 pixels, "on" first) with the colour of its gaps when they are opaque.
struct TStrokePen {
  TRop2 Rop = TRop2::CopyPen;
  std::uint32_t Color = 0;
  std::uint32_t Gap = 0;
  bool Opaque = true;
  const bool* Pattern = nullptr;  // 24 entries, true where the pen draws; null: solid
};

// The pen styles of the device, in the classic numbering (0 ... 6).
enum class TDevicePenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null, InsideFrame };
enum class TBkMode { Transparent = 1, Opaque = 2 };
enum class TPolyFillMode { Alternate = 1, Winding = 2 };

// The drawing state of one bitmap's device (pen, brush, background, raster operation, fill
// mode, current position) and its primitives; coordinates are the bitmap's pixels.
class TDevice {
 public:
  explicit TDevice(TBitmap& Target);

  // Selects a new pen. Width 0 means 1; a pen wider than 1 draws solid lines with round ends and
  // joins whatever its style.
  void SelectPen(TDevicePenStyle Style, int Width, TColor Color) {
    // The canvas selects its pen before every primitive, mostly the same one again.
    if (Style != FPenStyle || Width != FPenWidthSelected || Color != FPenColorSelected)
      ChangePen(Style, Width, Color);
  }
  TDevicePenStyle PenStyle() const { return FPenStyle; }
  int PenWidth() const { return FPenWidth; }
  TColor PenColor() const { return FPenColor; }

  // The brush that fills interiors: a solid colour, or none (interiors stay as they are).
  void SelectSolidBrush(TColor Color);
  void SelectNullBrush();
  bool BrushIsNull() const { return FBrushNull; }
  TColor BrushColor() const { return FBrushColor; }

  // Whether the gaps of dashed lines are painted in BkColor; the raster operation of the pen and
  // of SetPixel; the rule that decides a polygon's inside.
  void SetBkMode(TBkMode Value) { FBkMode = Value; }
  TBkMode BkMode() const { return FBkMode; }
  void SetBkColor(TColor Value);
  TColor BkColor() const { return FBkColor; }
  void SetRop2(TRop2 Value) { FRop2 = Value; }
  TRop2 Rop2() const { return FRop2; }
  void SetPolyFillMode(TPolyFillMode Value) { FFillMode = Value; }
  TPolyFillMode PolyFillMode() const { return FFillMode; }

  // The current position, where LineTo starts.
  void MoveTo(int X, int Y) { FPosition = TPoint{X, Y}; }
  TPoint CurrentPosition() const { return FPosition; }

  // Each call restarts the dash pattern. Moves the current position to (X, Y).
  void LineTo(int X, int Y);
  // One path: the dash pattern runs on through the vertices, a wide pen fills the whole path as
  // one region. Neither uses nor moves the current position. Fails (false) for fewer than two
  // points.
  bool Polyline(std::span<const TPoint> Points);
  // Closed outline with the pen, interior with the brush under the polygon fill mode. Fails for
  // fewer than two points.
  bool Polygon(std::span<const TPoint> Points);
  // Right and bottom edges exclusive; the corners may be given in either order.
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Ellipse(int X1, int Y1, int X2, int Y2);
  // Fills with the brush alone, ignoring pen and raster operation.
  void FillRect(const TRect& R);
  // For every centre (X, Y), what Rectangle(X - Half, Y - Half, X + Half + 1, Y + Half + 1) draws
  // when its outline and interior are one fill: a solid one-pixel pen and a brush of the pen's
  // pixel. Returns false, having drawn nothing, when the selected pen and brush are not such a
  // pair (or Half < 1); the squares must then be drawn one by one.
  bool FillSquares(std::span<const TPoint> Centres, int Half);
  // Goes through the raster operation like the pen; outside the bitmap nothing happens.
  // Inline, as marks are drawn a pixel at a time.
  void SetPixel(int X, int Y, TColor Color) {
    if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) return;
    Plot(Bits() + static_cast<std::size_t>(Y) * Stride() + X, ColorRefToPixel(Color));
  }
  // COLORREF of a pixel; -1 outside the bitmap.
  TColor GetPixel(int X, int Y) const;

 private:
  // Inline: the library is position independent, so calls across to out-of-line accessors would
  // not be folded away, and every pixel primitive asks for these.
  int Width() const { return FTarget.Width(); }
  int Height() const { return FTarget.Height(); }
  int Stride() const { return FTarget.Stride(); }
  std::uint32_t* Bits() { return FTarget.Bits(); }
  void ChangePen(TDevicePenStyle Style, int Width, TColor Color);
  bool Wide() const { return FPenWidth > 1; }
  bool Dashed() const;

  void Plot(std::uint32_t* Pixel, std::uint32_t Source) const {
    *Pixel = ApplyRop2(FRop2, *Pixel, Source);
  }
  void PaintRegion(TSpanRegion& Region, std::uint32_t Source);
  // Left <= x < Right, Top <= y < Bottom (ordered corners), clipped to the bitmap; the same pixels
  // as painting the rectangle as a region.
  void PaintRect(std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom,
                 std::uint32_t Source);

  TStrokePen StrokePen() const;
  // One-pixel lines through the points, each segment leaving out its end, the dash pattern
  // starting on and running on through the vertices.
  void CosmeticPath(std::span<const TPoint64> Points, bool Closed);
  // Adds the area a wide pen covers along the path to Region.
  void WidePath(std::span<const TPoint64> Points, bool Closed, TSpanRegion& Region) const;
  // Paints the area a wide pen covers along the path with the pen and, when Interior is given,
  // the rest of Interior with the brush (a wide outline is painted over its interior, never
  // under it).
  void PaintWidePath(std::span<const TPoint64> Points, bool Closed, TSpanRegion* Interior);

  TBitmap& FTarget;
  TDevicePenStyle FPenStyle = TDevicePenStyle::Solid;
  // The width and colour as last selected, before resolving.
  int FPenWidthSelected = 1;
  TColor FPenColorSelected = clBlack;
  int FPenWidth = 1;
  TColor FPenColor = clBlack;
  std::uint32_t FPenPixel = 0;
  bool FBrushNull = false;
  TColor FBrushColor = clWhite;
  std::uint32_t FBrushPixel = kPixelMask;
  TBkMode FBkMode = TBkMode::Opaque;
  TColor FBkColor = clWhite;
  std::uint32_t FBkPixel = kPixelMask;
  TRop2 FRop2 = TRop2::CopyPen;
  TPolyFillMode FFillMode = TPolyFillMode::Alternate;
  TPoint FPosition;
};

}  // namespace platform
