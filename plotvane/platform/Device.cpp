#include "plotvane/platform/Device.h"

#include <algorithm>

#include "plotvane/platform/Graphics.h"

namespace platform {

TDevice::TDevice(TBitmap& Target) : FTarget(Target) {}

void TDevice::ChangePen(TDevicePenStyle Style, int Width, TColor Color) {
  FPenStyle = Style;
  FPenWidthSelected = Width;
  FPenColorSelected = Color;
  FPenColor = ColorToRGB(Color);
  FPenPixel = ColorRefToPixel(Color);
  // A null pen has no width at all: shapes drawn with it lose their right and bottom edge.
  if (Style == TDevicePenStyle::Null)
    FPenWidth = 0;
  else
    FPenWidth = std::max(Width, 1);
}

bool TDevice::Dashed() const {
  return FPenWidth <= 1 && FPenStyle >= TDevicePenStyle::Dash &&
         FPenStyle <= TDevicePenStyle::DashDotDot;
}

void TDevice::SelectSolidBrush(TColor Color) {
  FBrushNull = false;
  FBrushColor = ColorToRGB(Color);
  FBrushPixel = ColorRefToPixel(Color);
}

void TDevice::SelectNullBrush() {
  FBrushNull = true;
}

void TDevice::SetBkColor(TColor Value) {
  FBkColor = ColorToRGB(Value);
  FBkPixel = ColorRefToPixel(Value);
}

namespace {

// Calls Body with the raster operation as a function of (destination, source); the two
// operations the chart fills with get loops of their own, free of the per-pixel choice.
template <class TBody>
inline void WithFillRop(TRop2 Rop, TBody&& Body) {
  switch (Rop) {
    case TRop2::CopyPen:
      Body([](std::uint32_t D, std::uint32_t P) { return ApplyRop2(TRop2::CopyPen, D, P); });
      break;
    case TRop2::XorPen:
      Body([](std::uint32_t D, std::uint32_t P) { return ApplyRop2(TRop2::XorPen, D, P); });
      break;
    default:
      Body([Rop](std::uint32_t D, std::uint32_t P) { return ApplyRop2(Rop, D, P); });
      break;
  }
}

}  // namespace

void TDevice::PaintRegion(TSpanRegion& Region, std::uint32_t Source) {
  Region.Normalize();
  std::uint32_t* bits = Bits();
  const std::size_t stride = static_cast<std::size_t>(Stride());
  if (FRop2 == TRop2::CopyPen && FastPaths().RowCopies) {
    // The interior of a shape with a wide outline (the data area's background at a device
    // ratio) is rows as long as the bitmap is wide.
    for (const TSpan& s : Region.Spans())
      FillPixels(bits + static_cast<std::size_t>(s.Y) * stride + static_cast<std::size_t>(s.X0),
                 static_cast<std::size_t>(s.X1 - s.X0), Source & kPixelMask);
    return;
  }
  WithFillRop(FRop2, [&](auto rop) {
    for (const TSpan& s : Region.Spans()) {
      std::uint32_t* row = bits + static_cast<std::size_t>(s.Y) * stride;
      for (int x = s.X0; x < s.X1; ++x)
        row[x] = rop(row[x], Source);
    }
  });
}

void TDevice::PaintRect(std::int64_t Left, std::int64_t Top, std::int64_t Right,
                        std::int64_t Bottom, std::uint32_t Source) {
  const std::int64_t x0 = std::max<std::int64_t>(Left, 0);
  const std::int64_t x1 = std::min<std::int64_t>(Right, Width());
  const std::int64_t y0 = std::max<std::int64_t>(Top, 0);
  const std::int64_t y1 = std::min<std::int64_t>(Bottom, Height());
  if (x0 >= x1 || y0 >= y1) return;
  std::uint32_t* bits = Bits();
  const std::size_t stride = static_cast<std::size_t>(Stride());
  if (FRop2 == TRop2::CopyPen) {
    // Whole rows are one block of memory.
    const std::size_t width = static_cast<std::size_t>(x1 - x0);
    if (width == stride && static_cast<std::size_t>(Width()) == stride) {
      FillPixels(bits + static_cast<std::size_t>(y0) * stride,
                 static_cast<std::size_t>(y1 - y0) * stride, Source & kPixelMask);
      return;
    }
    for (std::int64_t y = y0; y < y1; ++y)
      FillPixels(bits + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x0), width,
                 Source & kPixelMask);
    return;
  }
  WithFillRop(FRop2, [&](auto rop) {
    for (std::int64_t y = y0; y < y1; ++y) {
      std::uint32_t* row = bits + static_cast<std::size_t>(y) * stride;
      for (std::int64_t x = x0; x < x1; ++x)
        row[x] = rop(row[x], Source);
    }
  });
}

bool TDevice::FillSquares(std::span<const TPoint> Centres, int Half) {
  // The conditions under which Rectangle takes its one-fill path for a box of 3 x 3 or more.
  if (Half < 1 || FPenWidth != 1 ||
      (FPenStyle != TDevicePenStyle::Solid && FPenStyle != TDevicePenStyle::InsideFrame) ||
      FBrushNull || FBrushPixel != FPenPixel || !FastPaths().OneFillRectangles)
    return false;
  const std::int64_t width = Width();
  const std::int64_t height = Height();
  if (width <= 0 || height <= 0) return true;
  std::uint32_t* bits = Bits();
  const std::size_t stride = static_cast<std::size_t>(Stride());
  const std::uint32_t source = FPenPixel;
  // One dispatch on the raster operation for all squares; each square still passes every pixel
  // through it once, clipped to the bitmap as PaintRect clips.
  WithFillRop(FRop2, [&](auto rop) {
    for (const TPoint& c : Centres) {
      const std::int64_t x0 = std::max<std::int64_t>(std::int64_t{c.X} - Half, 0);
      const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{c.X} + Half + 1, width);
      const std::int64_t y0 = std::max<std::int64_t>(std::int64_t{c.Y} - Half, 0);
      const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{c.Y} + Half + 1, height);
      if (x0 >= x1 || y0 >= y1) continue;
      for (std::int64_t y = y0; y < y1; ++y) {
        std::uint32_t* row = bits + static_cast<std::size_t>(y) * stride;
        for (std::int64_t x = x0; x < x1; ++x)
          row[x] = rop(row[x], source);
      }
    }
  });
  return true;
}

void TDevice::FillRect(const TRect& R) {
  if (FBrushNull) return;
  // A reversed rectangle is flipped the way the classic block fill flips it: the far edge moves
  // in by one and the near edge out by one.
  std::int64_t left = R.Left, right = R.Right, top = R.Top, bottom = R.Bottom;
  if (left > right) {
    std::swap(left, right);
    ++left;
    ++right;
  }
  if (top > bottom) {
    std::swap(top, bottom);
    ++top;
    ++bottom;
  }
  left = std::max<std::int64_t>(left, 0);
  top = std::max<std::int64_t>(top, 0);
  right = std::min<std::int64_t>(right, Width());
  bottom = std::min<std::int64_t>(bottom, Height());
  if (left >= right || top >= bottom) return;
  std::uint32_t* bits = Bits();
  const std::size_t stride = static_cast<std::size_t>(Stride());
  const bool rowFills = FastPaths().RowCopies;
  for (std::int64_t y = top; y < bottom; ++y) {
    std::uint32_t* row = bits + static_cast<std::size_t>(y) * stride;
    if (rowFills)
      FillPixels(row + left, static_cast<std::size_t>(right - left), FBrushPixel);
    else
      std::fill(row + left, row + right, FBrushPixel);
  }
}

TColor TDevice::GetPixel(int X, int Y) const {
  return FTarget.Pixel(X, Y);
}

}  // namespace platform
