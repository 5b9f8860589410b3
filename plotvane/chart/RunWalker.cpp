#include "plotvane/chart/RunWalker.h"

#include <algorithm>
#include <limits>

#include "plotvane/chart/ColumnReducer.h"
#include "plotvane/chart/PointMapper.h"
#include "plotvane/chart/VisibleRange.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zrb {

using platform::TPenMode;
using platform::TPenStyle;
using platform::TPoint;

namespace {

bool gStraightforward = false;

// How many of the first Count points have X <= Limit; their Y widen [Low, High].
int ScanUpTo(const TWorldPoint* P, int Count, double Limit, double& Low, double& High) {
  int k = 0;
#if defined(__SSE2__)
  // Lane 0 holds X, lane 1 holds Y: the X lane is compared, the Y lane folded.
  const __m128d limit = _mm_set_pd(std::numeric_limits<double>::infinity(), Limit);
  __m128d low = _mm_set_pd(Low, 0), high = _mm_set_pd(High, 0);
  for (; k + 2 <= Count; k += 2) {
    const __m128d a = _mm_loadu_pd(&P[k].X);
    const __m128d b = _mm_loadu_pd(&P[k + 1].X);
    if ((_mm_movemask_pd(_mm_cmpgt_pd(a, limit)) | _mm_movemask_pd(_mm_cmpgt_pd(b, limit))) & 1)
      break;
    low = _mm_min_pd(low, _mm_min_pd(a, b));
    high = _mm_max_pd(high, _mm_max_pd(a, b));
  }
  Low = _mm_cvtsd_f64(_mm_unpackhi_pd(low, low));
  High = _mm_cvtsd_f64(_mm_unpackhi_pd(high, high));
#endif
  for (; k < Count && P[k].X <= Limit; ++k) {
    Low = std::min(Low, P[k].Y);
    High = std::max(High, P[k].Y);
  }
  return k;
}

}  // namespace

void SetStraightforwardRendering(bool Value) {
  gStraightforward = Value;
}

bool StraightforwardRendering() {
  return gStraightforward;
}

bool TRunWalker::Draw(const TDisplayList::TRunView& Run) {
  if (Run.Record.ItemKind == ikMark) return FMarks.Draw(Run);
  if (gStraightforward || Run.Record.ItemKind != ikLineTo || Run.Count < kMinRunLength ||
      !Run.Finite)
    return false;
  // The pen the items would draw with; setting it is what their first item would do anyway.
  FPainter.LineToAttributes(Run.Record);
  const platform::TPen& pen = *FPass.Canvas().Pen();
  const bool solid = pen.Style() == TPenStyle::psSolid || pen.Style() == TPenStyle::psInsideFrame;
  if (!solid || pen.Width() > 1 || pen.Mode() != TPenMode::pmCopy) {
    // Every point still goes to the polyline as the items would add it; only the mapping
    // runs as one loop.
    DrawEach(Run);
    return true;
  }
  FHasLast = false;
  if (FPainter.LinearLayer(Run.Record.Layer) && Run.XNonDecreasing)
    DrawMonotone(Run);
  else
    DrawThinned(Run);
  return true;
}

// Consecutive equal points make segments of no length, which draw nothing.
void TRunWalker::Emit(TPoint P) {
  if (FHasLast && P == FLast) return;
  FHasLast = true;
  FLast = P;
  FPass.AddPolylinePoint(P);
}

template <class TVisit>
void TRunWalker::ForEachMapped(const TDisplayList::TRunView& Run, TVisit&& Visit) {
  const int layer = Run.Record.Layer;
  const bool linear = FPainter.LinearLayer(layer);
  TLinearAxis ax{}, ay{};
  if (linear) FPainter.LinearAxes(layer, ax, ay);
  TPoint mapped[kMapChunk];
  for (int i = 0; i < Run.Count;) {
    int available = 0;
    const TWorldPoint* p =
        FList.Points(Run.First + i, std::min(Run.Count - i, kMapChunk), available);
    if (linear) {
      MapLinearPoints(p, available, ax, ay, mapped);
    } else {
      for (int k = 0; k < available; ++k)
        mapped[k] = FPainter.Convert(layer, p[k].X, p[k].Y);
    }
    for (int k = 0; k < available; ++k)
      Visit(mapped[k]);
    i += available;
  }
}

void TRunWalker::DrawEach(const TDisplayList::TRunView& Run) {
  ForEachMapped(Run, [this](TPoint P) { FPass.AddPolylinePoint(P); });
}

void TRunWalker::DrawThinned(const TDisplayList::TRunView& Run) {
  TColumnReducer reducer;
  const auto sink = [this](TPoint P) { Emit(P); };
  ForEachMapped(Run, [&](TPoint P) { reducer.Add(P, sink); });
  reducer.Finish(sink);
}

void TRunWalker::DrawMonotone(const TDisplayList::TRunView& Run) {
  const int layer = Run.Record.Layer;
  const int n = Run.Count;
  const int first = Run.First;
  const auto column = [&](int i) { return FPainter.CanvasX(layer, FList.PointAt(first + i).X); };
  const auto row = [&](double Y) { return FPainter.CanvasY(layer, Y); };
  const auto emitPoint = [&](int i, int Column) {
    Emit(TPoint{Column, row(FList.PointAt(first + i).Y)});
  };
  // The columns run one way only, left to right or (a reversed axis) right to left. Columns
  // before the bitmap's first visible one come first, those past its last visible one last;
  // a segment between two points on the same side outside draws nothing there.
  const int width = FPass.Canvas().Target().Width();
  const int firstColumn = column(0);
  const bool rightwards = column(n - 1) >= firstColumn;
  const auto before = [&](int c) { return rightwards ? c < 0 : c >= width; };
  const auto after = [&](int c) { return rightwards ? c >= width : c < 0; };

  int i = 0;
  int c = firstColumn;
  while (i < n) {
    if (before(c)) {
      // The segment into the first point and out of the last one before the bitmap are drawn;
      // everything between lies outside.
      const int j = FirstPast(i + 1, n, [&](int k) { return !before(column(k)); });
      emitPoint(i, c);
      if (j - 1 > i) emitPoint(j - 1, column(j - 1));
      i = j;
      if (i < n) c = column(i);
      continue;
    }
    if (after(c)) {
      emitPoint(i, c);
      if (n - 1 > i) emitPoint(n - 1, column(n - 1));
      return;
    }
    // The column's points and their range of Y in one pass: up to a world X known to lie in
    // the column without mapping, then point by point until the column changes.
    const double safeEnd = FPainter.ColumnEndX(layer, c);
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    int end = i;
    while (end < n) {
      int available = 0;
      const TWorldPoint* p = FList.Points(first + end, n - end, available);
      const int inside = ScanUpTo(p, available, safeEnd, low, high);
      end += inside;
      if (inside < available) break;
    }
    for (; end < n && column(end) == c; ++end) {
      const double y = FList.PointAt(first + end).Y;
      low = std::min(low, y);
      high = std::max(high, y);
    }
    if (end == n) {
      // Nothing leaves the run's last column within the run: its last pixel must come out as
      // the full walk leaves it, which only the mapped points tell.
      TColumnReducer reducer;
      const auto sink = [this](TPoint P) { Emit(P); };
      for (int k = i; k < n;) {
        int available = 0;
        const TWorldPoint* p = FList.Points(first + k, n - k, available);
        for (int m = 0; m < available; ++m)
          reducer.Add(TPoint{c, row(p[m].Y)}, sink);
        k += available;
      }
      reducer.Finish(sink);
      return;
    }
    // The mapping keeps the order of values (or reverses it), so the extreme rows are the rows
    // of the extreme values.
    emitPoint(i, c);
    Emit(TPoint{c, row(low)});
    Emit(TPoint{c, row(high)});
    emitPoint(end - 1, c);
    i = end;
    c = column(i);
  }
}

}  // namespace zrb
