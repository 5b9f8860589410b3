#include "plotvane/platform/RasterRegion.h"

#include <algorithm>
#include <cstdlib>

#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/Raster.h"

namespace platform {

void TSpanRegion::AddRow(std::int64_t Y, std::int64_t Left, std::int64_t Right) {
  if (Y < 0 || Y >= FHeight) return;
  const std::int64_t x0 = std::max<std::int64_t>(Left, 0);
  const std::int64_t x1 = std::min<std::int64_t>(Right, FWidth);
  if (x0 >= x1) return;
  if (FDirectBits != nullptr) {
    PaintRow(static_cast<int>(Y), static_cast<int>(x0), static_cast<int>(x1));
    return;
  }
  FSpans.push_back(TSpan{static_cast<int>(Y), static_cast<int>(x0), static_cast<int>(x1)});
  FNormalized = false;
}

void TSpanRegion::PaintRow(int Y, int X0, int X1) const {
  std::uint32_t* row =
      FDirectBits + static_cast<std::size_t>(Y) * static_cast<std::size_t>(FDirectStride);
  // The rows of thin pens are a few pixels long; a call to the block fill would cost more.
  if (X1 - X0 >= 16) {
    FillPixels(row + X0, static_cast<std::size_t>(X1 - X0), FDirectValue);
    return;
  }
  for (int x = X0; x < X1; ++x)
    row[x] = FDirectValue;
}

void TSpanRegion::AddRect(std::int64_t Left, std::int64_t Top, std::int64_t Right,
                          std::int64_t Bottom) {
  if (Left > Right) std::swap(Left, Right);
  if (Top > Bottom) std::swap(Top, Bottom);
  const std::int64_t y0 = std::max<std::int64_t>(Top, 0);
  const std::int64_t y1 = std::min<std::int64_t>(Bottom, FHeight);
  for (std::int64_t y = y0; y < y1; ++y)
    AddRow(y, Left, Right);
}

namespace {

// The x where an edge from (XTop, YTop) with slope Dx / Dy crosses row y, rounded up: pixels from
// there on lie right of the edge.
std::int64_t EdgeX(std::int64_t XTop, std::int64_t YTop, std::int64_t Dx, std::int64_t Dy,
                   std::int64_t Y) {
  const std::int64_t dyRow = Y - YTop;
  // Within 2^31 both ways the product fits 64 bits; beyond that it takes 128.
  constexpr std::int64_t kSmall = std::int64_t{1} << 31;
  if (dyRow < kSmall && Dx < kSmall && Dx > -kSmall) return XTop + CeilDiv(dyRow * Dx, Dy);
  const __int128 num = static_cast<__int128>(dyRow) * Dx;
  return XTop + static_cast<std::int64_t>(CeilDiv<__int128>(num, Dy));
}

}  // namespace

void TSpanRegion::AddPolygon(std::span<const TPoint64> Points, bool Winding) {
  const std::size_t n = Points.size();
  if (n < 3) return;
  if (FastPaths().MonotoneRows && AddMonotonePolygon(Points)) return;
  std::int64_t yMin = Points[0].Y, yMax = Points[0].Y;
  std::int64_t xMin = Points[0].X, xMax = Points[0].X;
  for (const TPoint64& p : Points) {
    yMin = std::min(yMin, p.Y);
    yMax = std::max(yMax, p.Y);
    xMin = std::min(xMin, p.X);
    xMax = std::max(xMax, p.X);
  }
  const std::int64_t y0 = std::max<std::int64_t>(yMin, 0);
  const std::int64_t y1 = std::min<std::int64_t>(yMax, FHeight);
  if (y0 >= y1 || xMax <= 0 || xMin >= FWidth) return;
  FEdges.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const TPoint64& a = Points[i];
    const TPoint64& b = Points[(i + 1) % n];
    if (a.Y == b.Y) continue;  // horizontal edges bound no row
    if (a.Y < b.Y)
      FEdges.push_back(TEdge{a.X, a.Y, b.Y, b.X - a.X, b.Y - a.Y, +1});
    else
      FEdges.push_back(TEdge{b.X, b.Y, a.Y, a.X - b.X, a.Y - b.Y, -1});
  }
  const bool stepped = FastPaths().EdgeSteps;
  if (stepped) {
    // Each edge's crossing at the first row it is active on, from which it steps row by row.
    for (TEdge& e : FEdges)
      StartEdge(e, std::max(e.YTop, y0));
  }
  for (std::int64_t y = y0; y < y1; ++y) {
    FCrossings.clear();
    for (TEdge& e : FEdges) {
      if (e.YTop > y || y >= e.YBottom) continue;
      if (stepped) {
        FCrossings.push_back(TCrossing{e.X, e.Direction});
        StepEdge(e);
      } else {
        FCrossings.push_back(TCrossing{EdgeX(e.XTop, e.YTop, e.Dx, e.Dy, y), e.Direction});
      }
    }
    SortCrossings(stepped);
    if (Winding) {
      int winding = 0;
      for (std::size_t i = 0; i + 1 < FCrossings.size(); ++i) {
        winding += FCrossings[i].Direction;
        if (winding != 0) AddRow(y, FCrossings[i].X, FCrossings[i + 1].X);
      }
    } else {
      for (std::size_t i = 0; i + 1 < FCrossings.size(); i += 2)
        AddRow(y, FCrossings[i].X, FCrossings[i + 1].X);
    }
  }
}

bool TSpanRegion::AddMonotonePolygon(std::span<const TPoint64> Points) {
  const std::size_t n = Points.size();
  std::size_t top = 0, bottom = 0;
  std::int64_t xMin = Points[0].X, xMax = Points[0].X;
  for (std::size_t i = 1; i < n; ++i) {
    if (Points[i].Y < Points[top].Y) top = i;
    if (Points[i].Y > Points[bottom].Y) bottom = i;
    xMin = std::min(xMin, Points[i].X);
    xMax = std::max(xMax, Points[i].X);
  }
  // Both ways round from the top vertex to the bottom one, the rows may only go down: then every
  // row between them crosses one edge of each chain, and both fill rules fill between the two.
  // The next vertex one way (Forward) or the other round the outline.
  const auto next = [n](std::size_t I, bool Forward) {
    if (Forward) return I + 1 == n ? 0 : I + 1;
    return I == 0 ? n - 1 : I - 1;
  };
  const auto downwards = [&](bool Forward) {
    for (std::size_t i = top; i != bottom; i = next(i, Forward))
      if (Points[next(i, Forward)].Y < Points[i].Y) return false;
    return true;
  };
  if (!downwards(true) || !downwards(false)) return false;
  const std::int64_t y0 = std::max<std::int64_t>(Points[top].Y, 0);
  const std::int64_t y1 = std::min<std::int64_t>(Points[bottom].Y, FHeight);
  if (y0 >= y1 || xMax <= 0 || xMin >= FWidth) return true;
  // A chain's current edge runs from vertex At down to the next one; it is (re)started on the
  // first row it is active on.
  struct TChain {
    std::size_t At;
    bool Forward;
    TEdge Edge;
  };
  const auto advance = [&](TChain& C, std::int64_t Y) {
    for (;;) {
      const TPoint64& a = Points[C.At];
      const TPoint64& b = Points[next(C.At, C.Forward)];
      if (b.Y > Y) {
        C.Edge = TEdge{a.X, a.Y, b.Y, b.X - a.X, b.Y - a.Y, 1};
        StartEdge(C.Edge, Y);
        return;
      }
      C.At = next(C.At, C.Forward);
    }
  };
  TChain left{top, true, {}}, right{top, false, {}};
  const std::uint32_t value = FDirectValue;
  const std::size_t stride = static_cast<std::size_t>(FDirectStride);
  for (std::int64_t y = y0; y < y1;) {
    if (left.Edge.YBottom <= y || y == y0) advance(left, y);
    if (right.Edge.YBottom <= y || y == y0) advance(right, y);
    // The rows on which neither chain moves to its next edge, stepped in registers.
    const std::int64_t stop = std::min({left.Edge.YBottom, right.Edge.YBottom, y1});
    TEdge a = left.Edge, b = right.Edge;
    for (; y < stop; ++y) {
      const std::int64_t x0 = std::max<std::int64_t>(std::min(a.X, b.X), 0);
      const std::int64_t x1 = std::min<std::int64_t>(std::max(a.X, b.X), FWidth);
      if (FDirectBits == nullptr) {
        AddRow(y, x0, x1);
      } else if (x0 < x1) {
        std::uint32_t* row = FDirectBits + static_cast<std::size_t>(y) * stride;
        if (x1 - x0 >= 16)
          FillPixels(row + x0, static_cast<std::size_t>(x1 - x0), value);
        else
          for (std::int64_t x = x0; x < x1; ++x)
            row[x] = value;
      }
      StepEdge(a);
      StepEdge(b);
    }
    left.Edge = a;
    right.Edge = b;
  }
  return true;
}

void TSpanRegion::StartEdge(TEdge& E, std::int64_t Y) {
  // x(y) = XTop + ceil(num / Dy) with num = (y - YTop) Dx; Rest = ceil(num / Dy) Dy - num lies in
  // [0, Dy). One row down adds Dx = Whole Dy + Part to num (0 <= Part < Dy).
  E.X = EdgeX(E.XTop, E.YTop, E.Dx, E.Dy, Y);
  const __int128 num = static_cast<__int128>(Y - E.YTop) * E.Dx;
  E.Rest = static_cast<std::int64_t>(static_cast<__int128>(E.X - E.XTop) * E.Dy - num);
  E.Whole = FloorDiv(E.Dx, E.Dy);
  E.Part = E.Dx - E.Whole * E.Dy;
}

void TSpanRegion::StepEdge(TEdge& E) {
  E.X += E.Whole;
  E.Rest -= E.Part;
  if (E.Rest < 0) {
    E.Rest += E.Dy;
    ++E.X;
  }
}

void TSpanRegion::SortCrossings(bool Small) {
  // A row of a convex piece (a wide pen's band, a mark) crosses two edges.
  if (Small && FCrossings.size() <= 8) {
    for (std::size_t i = 1; i < FCrossings.size(); ++i) {
      const TCrossing c = FCrossings[i];
      std::size_t j = i;
      for (; j > 0 && FCrossings[j - 1].X > c.X; --j)
        FCrossings[j] = FCrossings[j - 1];
      FCrossings[j] = c;
    }
    return;
  }
  std::sort(FCrossings.begin(), FCrossings.end(),
            [](const TCrossing& a, const TCrossing& b) { return a.X < b.X; });
}

bool TSpanRegion::SortedAndDisjoint() const {
  for (std::size_t i = 1; i < FSpans.size(); ++i) {
    const TSpan& a = FSpans[i - 1];
    const TSpan& b = FSpans[i];
    if (b.Y < a.Y || (b.Y == a.Y && b.X0 <= a.X1)) return false;
  }
  return true;
}

void TSpanRegion::SortAndMerge() {
  if (FSpans.empty()) return;
  std::sort(FSpans.begin(), FSpans.end(),
            [](const TSpan& a, const TSpan& b) { return a.Y != b.Y ? a.Y < b.Y : a.X0 < b.X0; });
  std::size_t last = 0;
  for (std::size_t i = 1; i < FSpans.size(); ++i) {
    const TSpan& s = FSpans[i];
    if (s.Y == FSpans[last].Y && s.X0 <= FSpans[last].X1)
      FSpans[last].X1 = std::max(FSpans[last].X1, s.X1);
    else
      FSpans[++last] = s;
  }
  FSpans.resize(last + 1);
}

void TSpanRegion::Normalize() {
  if (FNormalized) return;
  FNormalized = true;
  // Small shapes mostly arrive in order already (rectangles, discs), and a few spans sort faster
  // than a pass over every row of the bitmap; the row buckets pay off for large regions only.
  if (SortedAndDisjoint()) return;
  if (FSpans.size() * 8 <= static_cast<std::size_t>(FHeight)) {
    SortAndMerge();
    return;
  }
  // Bucket the spans by row (every row lies inside the clip box), then order and merge each
  // row's few spans.
  std::vector<std::uint32_t> start(static_cast<std::size_t>(FHeight) + 1, 0);
  for (const TSpan& s : FSpans)
    ++start[static_cast<std::size_t>(s.Y) + 1];
  for (std::size_t y = 1; y < start.size(); ++y)
    start[y] += start[y - 1];
  std::vector<TSpan> sorted(FSpans.size());
  std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
  for (const TSpan& s : FSpans)
    sorted[next[static_cast<std::size_t>(s.Y)]++] = s;
  FSpans.clear();
  for (std::size_t y = 0; y + 1 < start.size(); ++y) {
    const auto rowBegin = sorted.begin() + start[y];
    const auto rowEnd = sorted.begin() + start[y + 1];
    if (rowBegin == rowEnd) continue;
    std::sort(rowBegin, rowEnd, [](const TSpan& a, const TSpan& b) { return a.X0 < b.X0; });
    const std::size_t rowFirst = FSpans.size();
    for (auto it = rowBegin; it != rowEnd; ++it) {
      if (FSpans.size() > rowFirst && it->X0 <= FSpans.back().X1)
        FSpans.back().X1 = std::max(FSpans.back().X1, it->X1);
      else
        FSpans.push_back(*it);
    }
  }
}

void TSpanRegion::Subtract(TSpanRegion& Other) {
  Normalize();
  Other.Normalize();
  std::vector<TSpan> result;
  result.reserve(FSpans.size());
  std::size_t j = 0;
  const std::vector<TSpan>& cut = Other.FSpans;
  for (const TSpan& s : FSpans) {
    while (j < cut.size() && (cut[j].Y < s.Y || (cut[j].Y == s.Y && cut[j].X1 <= s.X0)))
      ++j;
    int x = s.X0;
    for (std::size_t k = j; k < cut.size() && cut[k].Y == s.Y && cut[k].X0 < s.X1; ++k) {
      if (cut[k].X0 > x) result.push_back(TSpan{s.Y, x, cut[k].X0});
      x = std::max(x, cut[k].X1);
    }
    if (x < s.X1) result.push_back(TSpan{s.Y, x, s.X1});
  }
  FSpans = std::move(result);
}

std::vector<TRowSpan> RoundRectRows(std::int64_t Left, std::int64_t Top, std::int64_t Right,
                                    std::int64_t Bottom, std::int64_t EllipseWidth,
                                    std::int64_t EllipseHeight) {
  if (Left > Right) std::swap(Left, Right);
  if (Top > Bottom) std::swap(Top, Bottom);
  // The classic region covers the interior only at the right and bottom.
  --Right;
  --Bottom;
  const std::int64_t ew = std::min(Right - Left, std::abs(EllipseWidth));
  const std::int64_t eh = std::min(Bottom - Top, std::abs(EllipseHeight));
  std::vector<TRowSpan> rows;
  if (ew < 2 || eh < 2) {
    for (std::int64_t y = Top; y < Bottom; ++y)
      rows.push_back(TRowSpan{y, Left, Right});
    return rows;
  }
  // Each row of the corner ellipse, from the middle row down, by the midpoint walk of an ellipse
  // inscribed in ew x eh pixels; rows the walk never reaches stay empty.
  struct TRow {
    std::int64_t X0 = 0, X1 = 0;
  };
  std::vector<TRow> ellipse(static_cast<std::size_t>(eh));
  const std::int64_t a = ew - 1;
  const std::int64_t b = eh - 1;
  const std::int64_t asq = 8 * a * a;
  const std::int64_t bsq = 8 * b * b;
  std::int64_t dx = 4 * b * b * (1 - a);
  std::int64_t dy = 4 * a * a * (1 + (b % 2));
  std::int64_t err = dx + dy + a * a * (b % 2);
  std::int64_t x = 0;
  std::int64_t y = eh / 2;
  ellipse[static_cast<std::size_t>(y)] = TRow{Left, Right};
  while (x <= ew / 2) {
    const std::int64_t e2 = 2 * err;
    if (e2 >= dx) {
      ++x;
      err += dx += bsq;
    }
    if (e2 <= dy) {
      ++y;
      err += dy += asq;
      if (y < eh) ellipse[static_cast<std::size_t>(y)] = TRow{Left + x, Right - x};
    }
  }
  for (std::int64_t i = 0; i < eh / 2; ++i)
    ellipse[static_cast<std::size_t>(i)] = ellipse[static_cast<std::size_t>(b - i)];
  for (std::int64_t i = 0; i < eh; ++i) {
    const TRow& r = ellipse[static_cast<std::size_t>(i)];
    if (r.X0 >= r.X1) continue;
    if (i < eh / 2) {
      rows.push_back(TRowSpan{Top + i, r.X0, r.X1});
    } else if (i == eh / 2) {
      // The middle row stretches over the straight part of a round-cornered rectangle.
      for (std::int64_t yy = Top + eh / 2; yy <= Bottom - eh + i; ++yy)
        rows.push_back(TRowSpan{yy, r.X0, r.X1});
    } else {
      rows.push_back(TRowSpan{Bottom - eh + i, r.X0, r.X1});
    }
  }
  return rows;
}

}  // namespace platform
