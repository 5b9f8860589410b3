// The narrow walk of a round pen's path. The band of a segment is the parallelogram the general
// code builds: its corners sit a rounded half of the pen's width across the segment, on either
// side, and its rows run from the crossing of its left side up to that of its right one, both
// rounded up. For a pen of at most 4 pixels those halves are 0 to 3, and each rounding is one
// comparison of integers, so no square root or division is needed to place the corners; the two
// sides of each row are then stepped down from the top corner, as a polygon's edges are.
#include "plotvane/platform/DeviceNarrowPens.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "plotvane/platform/Raster.h"

namespace platform {

namespace {

// Below this difference each way the integer tests of a corner agree with the rounded floating
// quotient the general code takes: the two only part where the quotient lies within a few units
// of the last place of a threshold, and a segment this short is never that close to one.
constexpr std::int64_t kNarrowSpan = std::int64_t{1} << 19;

// A side of the band from its upper corner A to its lower one B, at its crossing of a row: the
// first pixel at or right of it is X, and Rest is how far (in units of 1 / Dy) X lies right of it.
struct TSide {
  std::int64_t X = 0, Rest = 0, Whole = 0, Part = 0, Dy = 1, YEnd = 0;

  void Start(TPoint64 A, TPoint64 B, std::int64_t Y) {
    const std::int64_t dx = B.X - A.X;
    Dy = B.Y - A.Y;
    YEnd = B.Y;
    // One row down moves the side by Dx / Dy = Whole + Part / Dy. Both are below 2^20, so the
    // quotient in doubles truncates to the exact one (a fraction is at least 1 / Dy from a whole
    // number, far more than the rounding), without a division of integers or a branch on the
    // slope.
    const std::int64_t quotient =
        static_cast<std::int64_t>(static_cast<double>(dx) / static_cast<double>(Dy));
    Whole = quotient - (quotient * Dy > dx ? 1 : 0);
    Part = dx - Whole * Dy;
    if (Y == A.Y) {
      X = A.X;
      Rest = 0;
      return;
    }
    const std::int64_t num = (Y - A.Y) * dx;
    const std::int64_t q = CeilDiv(num, Dy);
    X = A.X + q;
    Rest = q * Dy - num;
  }

  void Step() {
    const std::int64_t rest = Rest - Part;
    const std::int64_t carry = rest >> 63;  // -1 where the crossing passed one more pixel
    Rest = rest + (Dy & carry);
    X += Whole - carry;
  }
};

// Rows kept in the region, to be united and painted once.
struct TKeptRows {
  static constexpr bool Painted = false;
  TSpanRegion& Region;
  void Row(std::int64_t Y, std::int64_t X0, std::int64_t X1) { Region.AddRow(Y, X0, X1); }
};

// N pixels of Value from P, where Class (1, 2, 4 or 8) promises Class <= N <= 2 Class: two or
// four overlapping stores and no choice of the row's length; Class 0 takes any N (none for
// N <= 0).
template <int Class>
inline void FillRow(std::uint32_t* P, std::int64_t N, std::uint32_t Value) {
  const std::array<std::uint32_t, 4> four = {Value, Value, Value, Value};
  if constexpr (Class == 1) {
    P[0] = Value;
    P[N - 1] = Value;
  } else if constexpr (Class == 2) {
    std::memcpy(P, four.data(), 8);
    std::memcpy(P + N - 2, four.data(), 8);
  } else if constexpr (Class == 4) {
    std::memcpy(P, four.data(), 16);
    std::memcpy(P + N - 4, four.data(), 16);
  } else if constexpr (Class == 8) {
    std::memcpy(P, four.data(), 16);
    std::memcpy(P + 4, four.data(), 16);
    std::memcpy(P + N - 8, four.data(), 16);
    std::memcpy(P + N - 4, four.data(), 16);
  } else if (N <= 4) {
    if (N >= 2)
      FillRow<2>(P, N, Value);
    else if (N == 1)
      *P = Value;
  } else if (N <= 8) {
    FillRow<4>(P, N, Value);
  } else {
    FillPixels(P, static_cast<std::size_t>(N), Value);
  }
}

// Rows painted at once.
struct TPaintedRows {
  static constexpr bool Painted = true;
  std::uint32_t* Bits;
  std::size_t Stride;
  std::int64_t Width;
  std::uint32_t Value;

  std::uint32_t* RowAt(std::int64_t Y) const { return Bits + static_cast<std::size_t>(Y) * Stride; }
  void Row(std::int64_t Y, std::int64_t X0, std::int64_t X1) const {
    X0 = std::max<std::int64_t>(X0, 0);
    X1 = std::min(X1, Width);
    if (X0 < X1) FillRow<0>(RowAt(Y) + X0, X1 - X0, Value);
  }
};

// The rows Y <= y < End of the band between its two chains of sides, One and Two, which run from
// its top corner through L and R to the bottom one B, painted: the sink's fields in registers,
// the rows stepped by the bitmap's stride, and where the band lies within the bitmap's columns
// (Clip false) written unclipped, the commonest lengths of a thin pen's rows tested first.
template <bool Clip>
void PaintChains(const TPaintedRows& Sink, TSide One, TSide Two, TPoint64 L, TPoint64 R, TPoint64 B,
                 std::int64_t Y, std::int64_t End) {
  std::uint32_t* const bits = Sink.Bits;
  const std::size_t stride = Sink.Stride;
  const std::int64_t width = Sink.Width;
  const std::uint32_t value = Sink.Value;
  std::uint32_t* row = bits + static_cast<std::size_t>(Y) * stride;
  for (;;) {
    const std::int64_t stop = std::min({One.YEnd, Two.YEnd, End});
    for (; Y < stop; ++Y, row += stride) {
      std::int64_t x0 = std::min(One.X, Two.X);
      std::int64_t x1 = std::max(One.X, Two.X);
      One.Step();
      Two.Step();
      if constexpr (Clip) {
        x0 = std::max<std::int64_t>(x0, 0);
        x1 = std::min(x1, width);
      }
      FillRow<0>(row + x0, x1 - x0, value);
    }
    if (Y >= End) return;
    if (One.YEnd <= Y) One.Start(L, B, Y);
    if (Two.YEnd <= Y) Two.Start(R, B, Y);
  }
}

// Whether W * A / hypot(Dx, Dy) >= T, for the A and L2 = Dx^2 + Dy^2 of a narrow segment.
inline bool AtLeast(std::int64_t W2, std::int64_t A2, std::int64_t T, std::int64_t L2) {
  return W2 * A2 >= T * T * L2;
}

// The band of P1 -> P2 as the general code builds it; false, having added nothing, for a segment
// too long for the integer tests.
template <class TSink>
bool Band(TSink& Sink, TPoint64 P1, TPoint64 P2, int W, std::int64_t Height) {
  const std::int64_t dx = P2.X - P1.X;
  const std::int64_t dy = P2.Y - P1.Y;
  if (dx == 0 && dy == 0) return true;
  const std::int64_t half = W / 2;
  if (dy == 0 || dx == 0) {
    // Even widths sit towards the top and the left.
    const std::int64_t left = dy == 0 ? std::min(P1.X, P2.X) : P1.X - half;
    const std::int64_t right = dy == 0 ? std::max(P1.X, P2.X) : P1.X - half + W;
    const std::int64_t top = dy == 0 ? P1.Y - half : std::min(P1.Y, P2.Y);
    const std::int64_t bottom = dy == 0 ? P1.Y - half + W : std::max(P1.Y, P2.Y);
    for (std::int64_t y = std::max<std::int64_t>(top, 0), end = std::min(bottom, Height); y < end;
         ++y)
      Sink.Row(y, left, right);
    return true;
  }
  const std::int64_t adx = dx < 0 ? -dx : dx;
  const std::int64_t ady = dy < 0 ? -dy : dy;
  if (adx >= kNarrowSpan || ady >= kNarrowSpan) return false;
  // The pen's width across the segment, W |dy| / length horizontally and W |dx| / length
  // vertically, halved and rounded half up two ways: narrow = round(w / 2) counts the odd
  // thresholds 1, 3 it reaches, wide = round((w + 1) / 2) the even ones 0, 2, 4.
  const std::int64_t w2 = std::int64_t{W} * W;
  const std::int64_t l2 = adx * adx + ady * ady;
  const std::int64_t x2 = ady * ady;
  const std::int64_t y2 = adx * adx;
  const TPoint64 narrow{AtLeast(w2, x2, 1, l2) + AtLeast(w2, x2, 3, l2),
                        AtLeast(w2, y2, 1, l2) + AtLeast(w2, y2, 3, l2)};
  const TPoint64 wide{1 + AtLeast(w2, x2, 2, l2) + AtLeast(w2, x2, 4, l2),
                      1 + AtLeast(w2, y2, 2, l2) + AtLeast(w2, y2, 4, l2)};
  const std::array<TPoint64, 4> q = BandCorners(P1, P2, dx, dy, narrow, wide);
  // A parallelogram whose sides are none of them level: one corner on top, the opposite one at
  // the bottom, and each row crosses one side of either chain between them.
  std::size_t top = 0;
  for (std::size_t i = 1; i < 4; ++i)
    if (q[i].Y < q[top].Y) top = i;
  const TPoint64 a = q[top], l = q[(top + 1) & 3], b = q[(top + 2) & 3], r = q[(top + 3) & 3];
  std::int64_t y = std::max<std::int64_t>(a.Y, 0);
  const std::int64_t end = std::min(b.Y, Height);
  if (y >= end) return true;
  TSide one, two;
  if (y < l.Y)
    one.Start(a, l, y);
  else
    one.Start(l, b, y);
  if (y < r.Y)
    two.Start(a, r, y);
  else
    two.Start(r, b, y);
  if constexpr (TSink::Painted) {
    const bool clip = std::min({q[0].X, q[1].X, q[2].X, q[3].X}) < 0 ||
                      std::max({q[0].X, q[1].X, q[2].X, q[3].X}) > Sink.Width;
    if (clip)
      PaintChains<true>(Sink, one, two, l, r, b, y, end);
    else
      PaintChains<false>(Sink, one, two, l, r, b, y, end);
    return true;
  }
  for (;;) {
    const std::int64_t stop = std::min({one.YEnd, two.YEnd, end});
    for (; y < stop; ++y) {
      Sink.Row(y, std::min(one.X, two.X), std::max(one.X, two.X));
      one.Step();
      two.Step();
    }
    if (y >= end) return true;
    if (one.YEnd <= y) one.Start(l, b, y);
    if (two.YEnd <= y) two.Start(r, b, y);
  }
}

template <class TSink>
void Path(TSink& Sink, std::span<const TPoint64> Points, bool Closed, int W,
          std::span<const TRowSpan> Disc, TBandBuilder LongBand, TSpanRegion& Region) {
  const std::int64_t width = Region.ClipWidth();
  const std::int64_t height = Region.ClipHeight();
  const std::int64_t lo = -(W / 2);
  const std::int64_t hi = (W + 1) / 2 + 1;
  for (const TPoint64& v : Points) {
    if (v.Y + lo >= height || v.Y + hi <= 0 || v.X + lo >= width || v.X + hi <= 0) continue;
    if constexpr (TSink::Painted) {
      // A disc lies within lo <= x, y < hi of its centre: wholly on the bitmap, as nearly every
      // one is, its rows go unclipped, of the same lengths at every vertex.
      if (v.Y + lo >= 0 && v.Y + hi <= height && v.X + lo >= 0 && v.X + hi <= width) {
        for (const TRowSpan& row : Disc)
          FillRow<0>(Sink.RowAt(v.Y + row.Y) + (v.X + row.X0), row.X1 - row.X0, Sink.Value);
        continue;
      }
    }
    for (const TRowSpan& row : Disc) {
      const std::int64_t y = v.Y + row.Y;
      if (y >= 0 && y < height) Sink.Row(y, v.X + row.X0, v.X + row.X1);
    }
  }
  const auto band = [&](TPoint64 P1, TPoint64 P2) {
    // A band lies within the pen's width of its segment's bounding box.
    if ((P1.X + W < 0 && P2.X + W < 0) || (P1.Y + W < 0 && P2.Y + W < 0) ||
        (P1.X - W >= width && P2.X - W >= width) || (P1.Y - W >= height && P2.Y - W >= height))
      return;
    if (!Band(Sink, P1, P2, W, height)) LongBand(Region, P1, P2, W);
  };
  for (std::size_t i = 0; i + 1 < Points.size(); ++i)
    band(Points[i], Points[i + 1]);
  if (Closed && !Points.empty()) band(Points.back(), Points.front());
}

}  // namespace

void AddNarrowPenPath(TSpanRegion& Region, std::span<const TPoint64> Points, bool Closed,
                      int PenWidth, std::span<const TRowSpan> Disc, TBandBuilder LongBand) {
  if (Region.DirectBits() != nullptr) {
    TPaintedRows sink{Region.DirectBits(), static_cast<std::size_t>(Region.DirectStride()),
                      Region.ClipWidth(), Region.DirectValue()};
    Path(sink, Points, Closed, PenWidth, Disc, LongBand, Region);
  } else {
    TKeptRows sink{Region};
    Path(sink, Points, Closed, PenWidth, Disc, LongBand, Region);
  }
}

}  // namespace platform
