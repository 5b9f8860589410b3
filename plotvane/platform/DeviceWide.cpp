// Wide pens: the area a pen wider than one pixel covers along a path.
//
// The pen is round: every vertex gets a disc of the pen's width (end caps and joins alike) and
// every segment a band of the pen's width between its two ends. The pieces are united into one
// region, so the whole path is painted once and XOR does not invert its joins twice.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

#include "plotvane/platform/Device.h"
#include "plotvane/platform/DeviceNarrowPens.h"

namespace platform {

namespace {

// Rounds half up, as the classic device rounds its geometry.
std::int64_t RoundHalfUp(double Value) {
  return static_cast<std::int64_t>(std::floor(Value + 0.5));
}

void AddSegmentBand(TSpanRegion& Region, TPoint64 P1, TPoint64 P2, int PenWidth) {
  const std::int64_t dx = P2.X - P1.X;
  const std::int64_t dy = P2.Y - P1.Y;
  if (dx == 0 && dy == 0) return;
  const std::int64_t half = PenWidth / 2;
  if (dy == 0) {
    // Even widths sit towards the top: a width-2 line at y covers rows y - 1 and y.
    Region.AddRect(std::min(P1.X, P2.X), P1.Y - half, std::max(P1.X, P2.X), P1.Y - half + PenWidth);
    return;
  }
  if (dx == 0) {
    Region.AddRect(P1.X - half, std::min(P1.Y, P2.Y), P1.X - half + PenWidth, std::max(P1.Y, P2.Y));
    return;
  }
  const double len = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
  const double widthX = PenWidth * std::fabs(static_cast<double>(dy)) / len;
  const double widthY = PenWidth * std::fabs(static_cast<double>(dx)) / len;
  const std::array<TPoint64, 4> quad =
      BandCorners(P1, P2, dx, dy, TPoint64{RoundHalfUp(widthX / 2), RoundHalfUp(widthY / 2)},
                  TPoint64{RoundHalfUp((widthX + 1) / 2), RoundHalfUp((widthY + 1) / 2)});
  Region.AddPolygon(quad, true);
}

}  // namespace

// The widest round pen drawn as it is. Its disc's rows are walked in 64-bit arithmetic, which a
// width of about a million pixels would overflow, and a wider disc only adds rows outside any
// window: around a vertex within 90,000 pixels of a bitmap of a window's size (the band every
// converted point is clamped to, and more) this pen already covers every pixel, so a wider pen
// is drawn with this width.
constexpr int kWidestRoundPen = 1 << 18;

namespace {

// The round pen's disc of width W, as the classic elliptic region of the box
// (-W/2, -W/2) - ((W+1)/2 + 1, (W+1)/2 + 1); its rows run downwards. A pen's disc is the same at
// every paint, and a wide one takes a walk as long as its width, so the last few are kept (per
// thread, as pictures may be drawn on several): a paint mixes a crosshair's pen with the data's.
const std::vector<TRowSpan>& PenDisc(int W) {
  struct TDisc {
    int Width = -1;
    std::vector<TRowSpan> Rows;
  };
  thread_local std::array<TDisc, 4> kept;  // most recently used first
  auto it = std::find_if(kept.begin(), kept.end(), [&](const TDisc& D) { return D.Width == W; });
  if (it == kept.end()) {
    it = kept.end() - 1;
    const std::int64_t lo = -(W / 2);
    const std::int64_t hi = (W + 1) / 2 + 1;
    it->Rows = RoundRectRows(lo, lo, hi, hi, hi - lo, hi - lo);
    it->Width = W;
  }
  std::rotate(kept.begin(), it, it + 1);
  return kept.front().Rows;
}

// The disc's rows that land on rows 0 .. Height - 1 when its centre is on row CentreY.
std::span<const TRowSpan> RowsOnBitmap(const std::vector<TRowSpan>& Disc, std::int64_t CentreY,
                                       std::int64_t Height) {
  const auto below = [](const TRowSpan& R, std::int64_t Y) { return R.Y < Y; };
  const auto first = std::lower_bound(Disc.begin(), Disc.end(), -CentreY, below);
  const auto last = std::lower_bound(first, Disc.end(), Height - CentreY, below);
  return {first, last};
}

// The pixels the band of a short step from (0, 0) to (Dx, Dy) adds to the discs at its two ends,
// worked out once per pen width and step by drawing both (the pieces are the same wherever the
// step lies, and the discs are always drawn): consecutive points of an ellipse's outline, of a
// mark's and of a dense curve are such steps, and most of their bands add a pixel or two, or
// nothing. Null for a step or pen too large to keep.
constexpr int kShortStep = 2;
constexpr int kShortBandWidest = 16;

const std::vector<TRowSpan>* ShortBand(int W, std::int64_t Dx, std::int64_t Dy) {
  if (W > kShortBandWidest || Dx < -kShortStep || Dx > kShortStep || Dy < -kShortStep ||
      Dy > kShortStep)
    return nullptr;
  constexpr int side = 2 * kShortStep + 1;
  struct TBand {
    bool Known = false;
    std::vector<TRowSpan> Rows;
  };
  thread_local std::array<std::array<TBand, side * side>, kShortBandWidest + 1> kept{};
  TBand& band = kept[static_cast<std::size_t>(W)]
                    [static_cast<std::size_t>((Dy + kShortStep) * side + (Dx + kShortStep))];
  if (!band.Known) {
    const int size = 4 * W + 16;
    const TPoint64 p1{size / 2, size / 2};
    const TPoint64 p2{p1.X + Dx, p1.Y + Dy};
    TSpanRegion pixels(size, size), discs(size, size);
    AddSegmentBand(pixels, p1, p2, W);
    // A copy: the kept discs move about as others are asked for.
    const std::vector<TRowSpan> disc = PenDisc(W);
    for (const TPoint64 v : {p1, p2})
      for (const TRowSpan& r : disc)
        discs.AddRow(v.Y + r.Y, v.X + r.X0, v.X + r.X1);
    pixels.Subtract(discs);
    for (const TSpan& r : pixels.Spans())
      band.Rows.push_back(TRowSpan{r.Y - p1.Y, r.X0 - p1.X, r.X1 - p1.X});
    band.Known = true;
  }
  return &band.Rows;
}

}  // namespace

void TDevice::WidePath(std::span<const TPoint64> Points, bool Closed, TSpanRegion& Region) const {
  const int w = std::min(FPenWidth, kWidestRoundPen);
  const std::int64_t lo = -(w / 2);
  const std::int64_t hi = (w + 1) / 2 + 1;
  const std::vector<TRowSpan>& disc = PenDisc(w);
  if (FastPaths().NarrowPenBands && w >= kNarrowPenLeast && w <= kNarrowPenMost) {
    AddNarrowPenPath(Region, Points, Closed, w, disc, &AddSegmentBand);
    return;
  }
  const std::int64_t bitmapHeight = Height();
  const std::int64_t bitmapWidth = Width();
  // Only the disc's rows on the bitmap can reach it, so a disc costs the bitmap's height at
  // most, whatever the pen's width. One that covers the whole bitmap is all the path can paint.
  for (const TPoint64& v : Points) {
    // Skip discs wholly outside the bitmap without touching their rows.
    if (v.Y + lo >= bitmapHeight || v.Y + hi <= 0 || v.X + lo >= bitmapWidth || v.X + hi <= 0)
      continue;
    if (!FastPaths().WidePenRows) {
      for (const TRowSpan& r : disc)
        Region.AddRow(v.Y + r.Y, v.X + r.X0, v.X + r.X1);
      continue;
    }
    const std::span<const TRowSpan> rows = RowsOnBitmap(disc, v.Y, bitmapHeight);
    std::int64_t covered = 0;  // rows 0 .. covered - 1 are covered from edge to edge
    for (const TRowSpan& r : rows) {
      if (v.Y + r.Y != covered || v.X + r.X0 > 0 || v.X + r.X1 < bitmapWidth) break;
      ++covered;
    }
    if (covered == bitmapHeight) {
      Region.AddRect(0, 0, bitmapWidth, bitmapHeight);
      return;
    }
    for (const TRowSpan& r : rows)
      Region.AddRow(v.Y + r.Y, v.X + r.X0, v.X + r.X1);
  }
  // A band lies within the pen width of its segment's bounding box; skip those wholly outside.
  const auto band = [&](TPoint64 P1, TPoint64 P2) {
    if ((P1.X + w < 0 && P2.X + w < 0) || (P1.Y + w < 0 && P2.Y + w < 0) ||
        (P1.X - w >= bitmapWidth && P2.X - w >= bitmapWidth) ||
        (P1.Y - w >= bitmapHeight && P2.Y - w >= bitmapHeight))
      return;
    if (FastPaths().ShortBands) {
      if (const std::vector<TRowSpan>* rows = ShortBand(w, P2.X - P1.X, P2.Y - P1.Y)) {
        for (const TRowSpan& r : *rows)
          Region.AddRow(P1.Y + r.Y, P1.X + r.X0, P1.X + r.X1);
        return;
      }
    }
    AddSegmentBand(Region, P1, P2, w);
  };
  for (std::size_t i = 0; i + 1 < Points.size(); ++i)
    band(Points[i], Points[i + 1]);
  if (Closed) band(Points.back(), Points.front());
}

namespace {

// Whether painting with Rop gives a pixel a value that depends on the source alone: then a pixel
// painted twice, or with the brush and then the pen, ends as if painted once, with the pen.
bool OverwritesDestination(TRop2 Rop) {
  return Rop == TRop2::CopyPen || Rop == TRop2::Black || Rop == TRop2::White ||
         Rop == TRop2::NotCopyPen;
}

}  // namespace

void TDevice::PaintWidePath(std::span<const TPoint64> Points, bool Closed, TSpanRegion* Interior) {
  if (FastPaths().WidePenDirect && OverwritesDestination(FRop2)) {
    if (Interior != nullptr) PaintRegion(*Interior, FBrushPixel);
    TSpanRegion outline(Width(), Height());
    outline.PaintDirectly(Bits(), Stride(), ApplyRop2(FRop2, 0, FPenPixel));
    WidePath(Points, Closed, outline);
    return;
  }
  // The general way: one region, painted once, so that XOR inverts no pixel twice.
  TSpanRegion outline(Width(), Height());
  WidePath(Points, Closed, outline);
  if (Interior != nullptr) {
    Interior->Subtract(outline);
    PaintRegion(*Interior, FBrushPixel);
  }
  PaintRegion(outline, FPenPixel);
}

}  // namespace platform
