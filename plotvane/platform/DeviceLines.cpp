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

#include "plotvane/platform/Device.h"
#include "plotvane/platform/Graphics.h"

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
inline void WalkLine(TPoint64 A, TPoint64 B, int Width, int Height, int Stride, std::uint32_t* Bits,
                     TPlot&& Plot) {
  const std::int64_t dx = B.X - A.X;
  const std::int64_t dy = B.Y - A.Y;
  const std::int64_t adx = dx < 0 ? -dx : dx;
  const std::int64_t ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const std::int64_t n = xMajor ? adx : ady;
  if (n == 0) return;
  const std::int64_t dMinor = xMajor ? dy : dx;
  const std::int64_t twoN = 2 * n;
  const std::int64_t twoD = 2 * dMinor;
  const std::ptrdiff_t rowStep = Stride;
  const std::ptrdiff_t majorStep = xMajor ? (dx > 0 ? 1 : -1) : (dy > 0 ? rowStep : -rowStep);
  const std::ptrdiff_t minorStep = xMajor ? rowStep : 1;

  std::int64_t first = 0;
  std::int64_t last = n - 1;
  std::int64_t rem = n;  // q 2n - a at step 0, where a = -n and q = 0
  std::uint32_t* p;
  const bool inside = static_cast<std::uint64_t>(A.X) < static_cast<std::uint64_t>(Width) &&
                      static_cast<std::uint64_t>(A.Y) < static_cast<std::uint64_t>(Height) &&
                      static_cast<std::uint64_t>(B.X) < static_cast<std::uint64_t>(Width) &&
                      static_cast<std::uint64_t>(B.Y) < static_cast<std::uint64_t>(Height);
  if (inside) {
    p = Bits + A.Y * rowStep + A.X;
  } else {
    // Both ends on the same outer side of the bitmap: nothing between them can be visible.
    if ((A.X < 0 && B.X < 0) || (A.Y < 0 && B.Y < 0) || (A.X >= Width && B.X >= Width) ||
        (A.Y >= Height && B.Y >= Height))
      return;
    const std::int64_t major0 = xMajor ? A.X : A.Y;
    const std::int64_t minor0 = xMajor ? A.Y : A.X;
    const std::int64_t majorLimit = xMajor ? Width : Height;
    const std::int64_t minorLimit = xMajor ? Height : Width;
    const std::int64_t sMajor = (xMajor ? dx : dy) > 0 ? 1 : -1;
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
    // State at step `first`: minor = minor0 + q, q = ceil(a / 2n), a = 2 first d - n.
    std::int64_t q = 0;
    if (first != 0) {
      const __int128 a = 2 * static_cast<__int128>(first) * dMinor - n;
      const __int128 qq = CeilDiv<__int128>(a, twoN);
      q = static_cast<std::int64_t>(qq);
      rem = static_cast<std::int64_t>(qq * twoN - a);
    }
    const std::int64_t major = major0 + sMajor * first;
    const std::int64_t minor = minor0 + q;
    const std::int64_t x = xMajor ? major : minor;
    const std::int64_t y = xMajor ? minor : major;
    p = Bits + y * rowStep + x;
  }

  std::int64_t count = last - first + 1;
  std::int64_t i = first;
  if (dMinor >= 0) {
    for (;;) {
      Plot(p, i);
      if (--count == 0) break;
      ++i;
      p += majorStep;
      rem -= twoD;
      if (rem < 0) {
        rem += twoN;
        p += minorStep;
      }
    }
  } else {
    for (;;) {
      Plot(p, i);
      if (--count == 0) break;
      ++i;
      p += majorStep;
      rem -= twoD;
      if (rem >= twoN) {
        rem -= twoN;
        p -= minorStep;
      }
    }
  }
}

// Calls Body with a plotting function for the raster operation; the two operations the chart
// draws with get their own compiled walk, the rest share one that picks the operation per pixel.
// Every one of them writes through ApplyRop2.
template <class TBody>
inline void WithRop(TRop2 Rop, TBody&& Body) {
  switch (Rop) {
    case TRop2::CopyPen:
      Body([](std::uint32_t* P, std::uint32_t C) { *P = ApplyRop2(TRop2::CopyPen, *P, C); });
      break;
    case TRop2::XorPen:
      Body([](std::uint32_t* P, std::uint32_t C) { *P = ApplyRop2(TRop2::XorPen, *P, C); });
      break;
    default:
      Body([Rop](std::uint32_t* P, std::uint32_t C) { *P = ApplyRop2(Rop, *P, C); });
      break;
  }
}

// Draws the segments between consecutive points (and back to the first when Closed) with the
// one-pixel pen, the dash pattern starting on and running on through the vertices.
template <class TGetPoint>
void StrokeSegments(std::uint32_t* Bits, int Width, int Height, int Stride, const TStrokePen& Pen,
                    std::size_t Count, bool Closed, TGetPoint&& Get) {
  if (Count < 2 || Width <= 0 || Height <= 0) return;
  const std::size_t segments = Closed ? Count : Count - 1;
  if (Pen.Pattern == nullptr) {
    WithRop(Pen.Rop, [&](auto plot) {
      const std::uint32_t color = Pen.Color;
      for (std::size_t k = 0; k < segments; ++k)
        WalkLine(Get(k), Get(k + 1 == Count ? 0 : k + 1), Width, Height, Stride, Bits,
                 [&](std::uint32_t* p, std::int64_t) { plot(p, color); });
    });
    return;
  }
  const bool* pattern = Pen.Pattern;
  WithRop(Pen.Rop, [&](auto plot) {
    std::int64_t phase = 0;
    for (std::size_t k = 0; k < segments; ++k) {
      const TPoint64 a = Get(k), b = Get(k + 1 == Count ? 0 : k + 1);
      // The walk's steps come one by one from its first visible one: the place in the pattern
      // is found once and then carried on, as the error term is.
      std::int64_t at = -1;
      WalkLine(a, b, Width, Height, Stride, Bits, [&](std::uint32_t* p, std::int64_t i) {
        if (at < 0)
          at = (phase + i) % kPatternLength;
        else if (++at == kPatternLength)
          at = 0;
        if (pattern[static_cast<std::size_t>(at)])
          plot(p, Pen.Color);
        else if (Pen.Opaque)
          plot(p, Pen.Gap);
      });
      phase = (phase + std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y))) % kPatternLength;
    }
  });
}

}  // namespace

TStrokePen TDevice::StrokePen() const {
  TStrokePen pen;
  pen.Rop = FRop2;
  pen.Color = FPenPixel;
  pen.Gap = FBkPixel;
  pen.Opaque = FBkMode == TBkMode::Opaque;
  pen.Pattern = Dashed() ? PatternOf(FPenStyle).data() : nullptr;
  return pen;
}

void TDevice::CosmeticPath(std::span<const TPoint64> Points, bool Closed) {
  if (FPenStyle == TDevicePenStyle::Null) return;
  StrokeSegments(Bits(), Width(), Height(), Stride(), StrokePen(), Points.size(), Closed,
                 [&](std::size_t k) { return Points[k]; });
}

void TDevice::LineTo(int X, int Y) {
  const std::array<TPoint64, 2> pts = {TPoint64{FPosition.X, FPosition.Y}, TPoint64{X, Y}};
  FPosition = TPoint{X, Y};
  if (Width() <= 0 || Height() <= 0) return;
  if (Wide())
    PaintWidePath(pts, false, nullptr);
  else
    CosmeticPath(pts, false);
}

bool TDevice::Polyline(std::span<const TPoint> Points) {
  if (Points.size() < 2) return false;
  if (Width() <= 0 || Height() <= 0) return true;
  if (FPenStyle == TDevicePenStyle::Null) return true;
  if (!Wide()) {
    // Walk the points in place: a polyline of a million points needs no copy.
    StrokeSegments(Bits(), Width(), Height(), Stride(), StrokePen(), Points.size(), false,
                   [&](std::size_t k) {
                     return TPoint64{Points[k].X, Points[k].Y};
                   });
    return true;
  }
  std::vector<TPoint64> pts(Points.size());
  for (std::size_t i = 0; i < Points.size(); ++i)
    pts[i] = TPoint64{Points[i].X, Points[i].Y};
  PaintWidePath(pts, false, nullptr);
  return true;
}

}  // namespace platform
