#include "plotvane/chart/RunWalker.h"

#include <algorithm>

#include "plotvane/chart/ColumnReducer.h"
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

// The lowest and highest Y of Count (> 0) finite points.
void RangeOfY(const TWorldPoint* P, int Count, double& Low, double& High) {
#if defined(__SSE2__)
  // Each point loads as (X, Y); the upper lane carries Y.
  __m128d low0 = _mm_loadu_pd(&P[0].X), high0 = low0, low1 = low0, high1 = low0;
  int k = 0;
  for (; k + 2 <= Count; k += 2) {
    const __m128d a = _mm_loadu_pd(&P[k].X);
    const __m128d b = _mm_loadu_pd(&P[k + 1].X);
    low0 = _mm_min_pd(low0, a);
    high0 = _mm_max_pd(high0, a);
    low1 = _mm_min_pd(low1, b);
    high1 = _mm_max_pd(high1, b);
  }
  if (k < Count) {
    const __m128d a = _mm_loadu_pd(&P[k].X);
    low0 = _mm_min_pd(low0, a);
    high0 = _mm_max_pd(high0, a);
  }
  const __m128d low = _mm_min_pd(low0, low1);
  const __m128d high = _mm_max_pd(high0, high1);
  Low = _mm_cvtsd_f64(_mm_unpackhi_pd(low, low));
  High = _mm_cvtsd_f64(_mm_unpackhi_pd(high, high));
#else
  Low = High = P[0].Y;
  for (int k = 1; k < Count; ++k) {
    Low = std::min(Low, P[k].Y);
    High = std::max(High, P[k].Y);
  }
#endif
}

}  // namespace

void SetStraightforwardRendering(bool Value) {
  gStraightforward = Value;
}

bool StraightforwardRendering() {
  return gStraightforward;
}

bool TRunWalker::Draw(const TDisplayList::TRunView& Run) {
  if (gStraightforward || Run.Record.ItemKind != ikLineTo || Run.Count < kMinRunLength ||
      !Run.Finite)
    return false;
  // The pen the items would draw with; setting it is what their first item would do anyway.
  FPainter.LineToAttributes(Run.Record);
  const platform::TPen& pen = *FPass.Canvas().Pen();
  const bool solid = pen.Style() == TPenStyle::psSolid || pen.Style() == TPenStyle::psInsideFrame;
  if (!solid || pen.Width() > 1 || pen.Mode() != TPenMode::pmCopy) return false;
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

void TRunWalker::DrawThinned(const TDisplayList::TRunView& Run) {
  TColumnReducer reducer;
  const auto sink = [this](TPoint P) { Emit(P); };
  const int layer = Run.Record.Layer;
  for (int i = 0; i < Run.Count;) {
    int available = 0;
    const TWorldPoint* p = FList.Points(Run.First + i, Run.Count - i, available);
    for (int k = 0; k < available; ++k)
      reducer.Add(FPainter.Convert(layer, p[k].X, p[k].Y), sink);
    i += available;
  }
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
    const int end = FirstPast(i + 1, n, [&](int k) { return column(k) != c; });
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
    double low = 0, high = 0;
    bool any = false;
    for (int k = i; k < end;) {
      int available = 0;
      const TWorldPoint* p = FList.Points(first + k, end - k, available);
      double l, h;
      RangeOfY(p, available, l, h);
      low = any ? std::min(low, l) : l;
      high = any ? std::max(high, h) : h;
      any = true;
      k += available;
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
