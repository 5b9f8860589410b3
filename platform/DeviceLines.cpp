// One-pixel lines: which pixels a line covers, clipping, and dash patterns.
//
// A line from A to B covers n = max(|dx|, |dy|) pixels, A included and B left out. Pixel i steps
// i along the major axis; its minor coordinate is the exact value rounded half down:
//   minor(i) = minor(A) + ceil((2 i d - n) / 2n),  d = the minor difference.
// The walk computes that formula once at its first visible pixel and then carries it on with an
// error term, so clipping never changes which pixels a line covers nor its dash phase.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/Device.h"
#include "platform/Graphics.h"

namespace platform {

namespace {

// Dash patterns as 24 pixels each (the dot pattern repeats four times), "on" first.
using TPattern = std::array<bool, 24>;

constexpr TPattern MakePattern(std::initializer_list<int> Lengths) {
  TPattern p{};
  int pos = 0;
  bool on = true;
  while (pos < 24) {
    for (int len : Lengths) {
      for (int k = 0; k < len && pos < 24; ++k)
        p[pos++] = on;
      on = !on;
    }
  }
  return p;
}

constexpr TPattern kDash = MakePattern({18, 6});
constexpr TPattern kDot = MakePattern({3, 3});
constexpr TPattern kDashDot = MakePattern({9, 6, 3, 6});
constexpr TPattern kDashDotDot = MakePattern({9, 3, 3, 3, 3, 3});
constexpr std::int64_t kPatternLength = 24;

const TPattern& PatternOf(TDevicePenStyle Style) {
  switch (Style) {
    case TDevicePenStyle::Dot:
      return kDot;
    case TDevicePenStyle::DashDot:
      return kDashDot;
    case TDevicePenStyle::DashDotDot:
      return kDashDotDot;
    default:
      return kDash;
  }
}

// The range of steps i (first..last) whose pixel lies inside [0, Limit) along an axis that moves
// by ceil((2 i d - n) / 2n) from Start. Empty when First > Last.
struct TStepRange {
  std::int64_t First;
  std::int64_t Last;
};

TStepRange MinorRange(std::int64_t Start, std::int64_t D, std::int64_t N, std::int64_t Limit) {
  constexpr std::int64_t kAll = INT64_MAX / 4;
  if (D == 0) {
    if (Start >= 0 && Start < Limit) return TStepRange{-kAll, kAll};
    return TStepRange{1, 0};
  }
  // minor(i) >= 0  <=>  2 i d > -n (2 Start + 1);  minor(i) <= L  <=>  2 i d <= n (2 (L - Start) +
  // 1)
  const __int128 lowBound = -static_cast<__int128>(N) * (2 * static_cast<__int128>(Start) + 1);
  const __int128 highBound =
      static_cast<__int128>(N) * (2 * (static_cast<__int128>(Limit) - 1 - Start) + 1);
  const __int128 twoD = 2 * static_cast<__int128>(std::abs(D));
  __int128 first, last;
  if (D > 0) {
    first = FloorDiv<__int128>(lowBound, twoD) + 1;
    last = FloorDiv<__int128>(highBound, twoD);
  } else {
    // With d = -e:  i < n (2 Start + 1) / 2e  and  i >= -n (2 (L - Start) + 1) / 2e.
    last = CeilDiv<__int128>(-lowBound, twoD) - 1;
    first = CeilDiv<__int128>(-highBound, twoD);
  }
  auto clamp = [&](__int128 v) {
    return static_cast<std::int64_t>(std::clamp<__int128>(v, -kAll, kAll));
  };
  return TStepRange{clamp(first), clamp(last)};
}

// Walks the visible pixels of the line A -> B and calls Plot(pixel pointer, step index).
template <class TPlot>
void WalkLine(TPoint64 A, TPoint64 B, int Width, int Height, std::uint32_t* Bits, TPlot&& Plot) {
  const std::int64_t dx = B.X - A.X;
  const std::int64_t dy = B.Y - A.Y;
  const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
  if (n == 0 || Width <= 0 || Height <= 0) return;
  // Both ends on the same outer side of the bitmap: nothing between them can be visible.
  if ((A.X < 0 && B.X < 0) || (A.Y < 0 && B.Y < 0) || (A.X >= Width && B.X >= Width) ||
      (A.Y >= Height && B.Y >= Height))
    return;

  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const std::int64_t major0 = xMajor ? A.X : A.Y;
  const std::int64_t minor0 = xMajor ? A.Y : A.X;
  const std::int64_t dMajor = xMajor ? dx : dy;
  const std::int64_t dMinor = xMajor ? dy : dx;
  const std::int64_t majorLimit = xMajor ? Width : Height;
  const std::int64_t minorLimit = xMajor ? Height : Width;
  const std::int64_t sMajor = dMajor > 0 ? 1 : -1;

  std::int64_t first = 0;
  std::int64_t last = n - 1;
  const bool inside = A.X >= 0 && A.Y >= 0 && A.X < Width && A.Y < Height && B.X >= 0 && B.Y >= 0 &&
                      B.X < Width && B.Y < Height;
  if (!inside) {
    if (sMajor > 0) {
      first = std::max(first, -major0);
      last = std::min(last, majorLimit - 1 - major0);
    } else {
      first = std::max(first, major0 - (majorLimit - 1));
      last = std::min(last, major0);
    }
    const TStepRange r = MinorRange(minor0, dMinor, n, minorLimit);
    first = std::max(first, r.First);
    last = std::min(last, r.Last);
    if (first > last) return;
  }

  // State at step `first`: minor = minor0 + q with q = ceil(a / 2n), a = 2 first d - n, and the
  // remainder rem = q 2n - a in [0, 2n).
  const std::int64_t twoN = 2 * n;
  const std::int64_t twoD = 2 * dMinor;
  std::int64_t q, rem;
  if (first == 0) {
    q = 0;
    rem = n;
  } else {
    const __int128 a = 2 * static_cast<__int128>(first) * dMinor - n;
    const __int128 qq = CeilDiv<__int128>(a, twoN);
    q = static_cast<std::int64_t>(qq);
    rem = static_cast<std::int64_t>(qq * twoN - a);
  }
  const std::int64_t major = major0 + sMajor * first;
  const std::int64_t minor = minor0 + q;
  const std::int64_t x = xMajor ? major : minor;
  const std::int64_t y = xMajor ? minor : major;
  std::uint32_t* p = Bits + y * Width + x;
  const std::ptrdiff_t majorStep = xMajor ? sMajor : sMajor * static_cast<std::ptrdiff_t>(Width);
  const std::ptrdiff_t minorStep = xMajor ? Width : 1;

  if (dMinor >= 0) {
    for (std::int64_t i = first;; ++i) {
      Plot(p, i);
      if (i == last) break;
      p += majorStep;
      rem -= twoD;
      if (rem < 0) {
        rem += twoN;
        p += minorStep;
      }
    }
  } else {
    for (std::int64_t i = first;; ++i) {
      Plot(p, i);
      if (i == last) break;
      p += majorStep;
      rem -= twoD;
      if (rem >= twoN) {
        rem -= twoN;
        p -= minorStep;
      }
    }
  }
}

}  // namespace

void TDevice::CosmeticLine(TPoint64 A, TPoint64 B, std::int64_t& Phase) {
  const std::int64_t n = std::max(std::abs(B.X - A.X), std::abs(B.Y - A.Y));
  if (FPenStyle == TDevicePenStyle::Null) return;
  std::uint32_t* bits = Bits();
  if (!Dashed()) {
    const std::uint32_t pen = FPenPixel;
    if (FRop2 == TRop2::CopyPen) {
      WalkLine(A, B, Width(), Height(), bits, [pen](std::uint32_t* p, std::int64_t) { *p = pen; });
    } else {
      WalkLine(A, B, Width(), Height(), bits,
               [this, pen](std::uint32_t* p, std::int64_t) { Plot(p, pen); });
    }
    return;
  }
  const TPattern& pattern = PatternOf(FPenStyle);
  const std::int64_t phase = Phase;
  const std::uint32_t pen = FPenPixel;
  const std::uint32_t gap = FBkPixel;
  const bool opaque = FBkMode == TBkMode::Opaque;
  WalkLine(A, B, Width(), Height(), bits, [&](std::uint32_t* p, std::int64_t i) {
    if (pattern[static_cast<std::size_t>((phase + i) % kPatternLength)])
      Plot(p, pen);
    else if (opaque)
      Plot(p, gap);
  });
  Phase = (Phase + n) % kPatternLength;
}

void TDevice::CosmeticPath(std::span<const TPoint64> Points, bool Closed) {
  std::int64_t phase = 0;
  for (std::size_t i = 0; i + 1 < Points.size(); ++i)
    CosmeticLine(Points[i], Points[i + 1], phase);
  if (Closed && Points.size() >= 2) CosmeticLine(Points.back(), Points.front(), phase);
}

void TDevice::PenPath(std::span<const TPoint64> Points, bool Closed, TSpanRegion* Outline) {
  if (FPenStyle == TDevicePenStyle::Null || Points.size() < 2) return;
  if (Wide()) {
    if (Outline != nullptr) WidePath(Points, Closed, *Outline);
    return;
  }
  CosmeticPath(Points, Closed);
}

void TDevice::LineTo(int X, int Y) {
  const std::array<TPoint64, 2> pts = {TPoint64{FPosition.X, FPosition.Y}, TPoint64{X, Y}};
  FPosition = TPoint{X, Y};
  if (Width() <= 0 || Height() <= 0) return;
  if (Wide()) {
    TSpanRegion outline(Width(), Height());
    PenPath(pts, false, &outline);
    PaintRegion(outline, FPenPixel);
  } else {
    PenPath(pts, false, nullptr);
  }
}

bool TDevice::Polyline(std::span<const TPoint> Points) {
  if (Points.size() < 2) return false;
  if (Width() <= 0 || Height() <= 0) return true;
  if (FPenStyle == TDevicePenStyle::Null) return true;
  if (!Wide()) {
    // Walk the points in place: a polyline of a million points needs no copy.
    std::int64_t phase = 0;
    for (std::size_t i = 0; i + 1 < Points.size(); ++i)
      CosmeticLine(TPoint64{Points[i].X, Points[i].Y}, TPoint64{Points[i + 1].X, Points[i + 1].Y},
                   phase);
    return true;
  }
  std::vector<TPoint64> pts(Points.size());
  for (std::size_t i = 0; i < Points.size(); ++i)
    pts[i] = TPoint64{Points[i].X, Points[i].Y};
  TSpanRegion outline(Width(), Height());
  PenPath(pts, false, &outline);
  PaintRegion(outline, FPenPixel);
  return true;
}

}  // namespace platform
