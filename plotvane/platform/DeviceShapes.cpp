// Rectangles, ellipses and polygons: pen outline and brush interior.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "plotvane/platform/Device.h"

namespace platform {

namespace {

// An ellipse wider or higher than this is refused: its outline alone would need millions of
// points, and no picture of this system comes near it (coordinates are clamped to +-30000).
constexpr std::int64_t kMaxEllipseExtent = std::int64_t{1} << 18;

struct TBox {
  std::int64_t Left, Top, Right, Bottom;
};

// The corners put in order; false for an empty shape. InsideFrame pens move the box inwards so
// that the wide outline stays inside the given corners (which may leave the box reversed).
bool PenBox(int X1, int Y1, int X2, int Y2, TDevicePenStyle Style, int PenWidth, TBox& Box) {
  Box = TBox{std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
  if (Box.Left == Box.Right || Box.Top == Box.Bottom) return false;
  if (Style == TDevicePenStyle::InsideFrame) {
    Box.Left += PenWidth / 2;
    Box.Top += PenWidth / 2;
    Box.Right -= (PenWidth - 1) / 2;
    Box.Bottom -= (PenWidth - 1) / 2;
  }
  return true;
}

// The first quadrant of an ellipse of Width x Height pixels, from its rightmost point on the
// middle row down to the bottom, in box coordinates (0, 0 is the top-left pixel).
std::vector<TPoint64> EllipseQuadrant(std::int64_t Width, std::int64_t Height) {
  const std::int64_t a = Width - 1;
  const std::int64_t b = Height - 1;
  const std::int64_t asq = 8 * a * a;
  const std::int64_t bsq = 8 * b * b;
  std::int64_t dx = 4 * b * b * (1 - a);
  std::int64_t dy = 4 * a * a * (1 + (b % 2));
  std::int64_t err = dx + dy + a * a * (b % 2);
  std::vector<TPoint64> points;
  points.reserve(static_cast<std::size_t>(Width + Height));
  TPoint64 pt{a, Height / 2};
  // Every step moves x or y; the bound only guards against a walk that would not end.
  for (std::int64_t guard = 0; pt.X >= Width / 2 && guard <= 2 * (Width + Height); ++guard) {
    const std::int64_t e2 = 2 * err;
    points.push_back(pt);
    if (e2 >= dx) {
      --pt.X;
      err += dx += bsq;
    }
    if (e2 <= dy) {
      ++pt.Y;
      err += dy += asq;
    }
  }
  return points;
}

}  // namespace

void TDevice::Rectangle(int X1, int Y1, int X2, int Y2) {
  if (Width() <= 0 || Height() <= 0) return;
  TBox box;
  if (!PenBox(X1, Y1, X2, Y2, FPenStyle, FPenWidth, box)) return;
  if (FPenWidth == 1 &&
      (FPenStyle == TDevicePenStyle::Solid || FPenStyle == TDevicePenStyle::InsideFrame)) {
    // A solid one-pixel ring (box at least two pixels each way, as below) and the interior
    // inside it are disjoint and cover the box, so in one colour they are one fill, each pixel
    // still passing through the raster operation once: the filled marks.
    if (!FBrushNull && FBrushPixel == FPenPixel && box.Right - box.Left >= 2 &&
        box.Bottom - box.Top >= 2 && FastPaths().OneFillRectangles) {
      PaintRect(box.Left, box.Top, box.Right, box.Bottom, FPenPixel);
      return;
    }
  }
  // The outline runs through the last column and row inside the box, anticlockwise from the
  // top-right corner.
  --box.Right;
  --box.Bottom;
  const std::array<TPoint64, 4> corners = {
      TPoint64{box.Right, box.Top}, TPoint64{box.Left, box.Top}, TPoint64{box.Left, box.Bottom},
      TPoint64{box.Right, box.Bottom}};
  if (Wide()) {
    TSpanRegion interior(Width(), Height());
    if (!FBrushNull) interior.AddRect(box.Left, box.Top, box.Right, box.Bottom);
    PaintWidePath(corners, true, FBrushNull ? nullptr : &interior);
    return;
  }
  if (FPenStyle != TDevicePenStyle::Null && !Dashed() && box.Left < box.Right &&
      box.Top < box.Bottom) {
    // A solid one-pixel outline around a box at least two pixels each way covers its ring once,
    // whichever order the sides are walked in, so the sides are painted as rows and columns.
    PaintRect(box.Left, box.Top, box.Right + 1, box.Top + 1, FPenPixel);
    PaintRect(box.Left, box.Bottom, box.Right + 1, box.Bottom + 1, FPenPixel);
    PaintRect(box.Left, box.Top + 1, box.Left + 1, box.Bottom, FPenPixel);
    PaintRect(box.Right, box.Top + 1, box.Right + 1, box.Bottom, FPenPixel);
  } else {
    CosmeticPath(corners, true);
  }
  if (FBrushNull) return;
  // The interior stops where the outline begins; without a pen (width 0) that leaves the
  // rectangle one pixel short at the right and bottom. It is one rectangle, so it is painted
  // row by row without building a region.
  const std::int64_t left = box.Left + (FPenWidth + 1) / 2;
  const std::int64_t top = box.Top + (FPenWidth + 1) / 2;
  const std::int64_t right = box.Right - FPenWidth / 2;
  const std::int64_t bottom = box.Bottom - FPenWidth / 2;
  if (left < right && top < bottom) PaintRect(left, top, right, bottom, FBrushPixel);
}

void TDevice::Ellipse(int X1, int Y1, int X2, int Y2) {
  if (Width() <= 0 || Height() <= 0) return;
  TBox box;
  if (!PenBox(X1, Y1, X2, Y2, FPenStyle, FPenWidth, box)) return;
  const std::int64_t ew =
      std::min<std::int64_t>(box.Right - box.Left, std::abs(static_cast<std::int64_t>(X2) - X1));
  const std::int64_t eh =
      std::min<std::int64_t>(box.Bottom - box.Top, std::abs(static_cast<std::int64_t>(Y2) - Y1));
  // Thin ellipses are rectangles, null-pen shrink included.
  if (ew <= 2 || eh <= 2) {
    Rectangle(X1, Y1, X2, Y2);
    return;
  }
  if (ew > kMaxEllipseExtent || eh > kMaxEllipseExtent) return;

  TSpanRegion interior(Width(), Height());
  if (!FBrushNull) {
    for (const TRowSpan& r :
         RoundRectRows(box.Left, box.Top, box.Right + 1, box.Bottom + 1, ew, eh))
      interior.AddRow(r.Y, r.X0, r.X1);
  }
  // Without a wide pen the interior goes first and the outline is drawn over it.
  if (!Wide() && !FBrushNull) PaintRegion(interior, FBrushPixel);

  // The outline: the first quadrant flipped to the top right, then mirrored to the left and to
  // the bottom, anticlockwise from the rightmost point.
  std::vector<TPoint64> points = EllipseQuadrant(ew, eh);
  std::size_t count = points.size();
  for (TPoint64& p : points) {
    p.X = box.Right - ew + p.X;
    p.Y = box.Top + eh - 1 - p.Y;
  }
  points.resize(4 * count + 4);
  std::size_t end = 2 * count - 1;
  if (ew % 2 != 0 && ew == box.Right - box.Left) --end;  // the top point only once
  for (std::size_t i = 0; i < count; ++i)
    points[end - i] = TPoint64{box.Left + box.Right - 1 - points[i].X, points[i].Y};
  count = end + 1;
  end = 2 * count - 1;
  if (eh % 2 != 0 && eh == box.Bottom - box.Top) --end;  // the rightmost point only once
  for (std::size_t i = 0; i < count; ++i)
    points[end - i] = TPoint64{points[i].X, box.Top + box.Bottom - 1 - points[i].Y};
  count = end + 1;
  points.resize(count);

  if (Wide())
    PaintWidePath(points, true, FBrushNull ? nullptr : &interior);
  else
    CosmeticPath(points, true);
}

bool TDevice::Polygon(std::span<const TPoint> Points) {
  if (Points.size() < 2) return false;
  if (Width() <= 0 || Height() <= 0) return true;
  std::vector<TPoint64> pts(Points.size());
  for (std::size_t i = 0; i < Points.size(); ++i)
    pts[i] = TPoint64{Points[i].X, Points[i].Y};
  TSpanRegion interior(Width(), Height());
  if (!FBrushNull) interior.AddPolygon(pts, FFillMode == TPolyFillMode::Winding);
  if (!Wide()) {
    if (!FBrushNull) PaintRegion(interior, FBrushPixel);
    CosmeticPath(pts, true);
    return true;
  }
  PaintWidePath(pts, true, FBrushNull ? nullptr : &interior);
  return true;
}

}  // namespace platform
