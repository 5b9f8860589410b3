#include "plotvane/chart/RunWalker.h"

#include <algorithm>
#include <limits>

#include "plotvane/chart/ColumnReducer.h"
#include "plotvane/chart/RenderShortcuts.h"
#include "plotvane/chart/RenderThreads.h"
#include "plotvane/chart/VisibleRange.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zrb {

using platform::TPenMode;
using platform::TPenStyle;
using platform::TPoint;

namespace {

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

bool TRunWalker::Draw(const TDisplayList::TRunView& Run) {
  const TRenderShortcuts& use = RenderShortcuts();
  if (Run.Record.ItemKind == ikMark) return use.MarkBatches && FMarks.Draw(Run);
  // A single point costs what its item costs.
  if (Run.Record.ItemKind != ikLineTo || Run.Count < 2 || !Run.Finite) return false;
  const bool linear = FMap.Linear(Run.Record.Layer);
  const bool monotone = use.MonotoneColumns && linear && Run.XNonDecreasing;
  if (!monotone && !use.ColumnThinning && !use.RunMapping) return false;
  // The pen the items would draw with; setting it is what their first item would do anyway.
  FPainter.LineToAttributes(Run.Record);
  const platform::TPen& pen = *FPass.Canvas().Pen();
  const bool solid = pen.Style() == TPenStyle::psSolid || pen.Style() == TPenStyle::psInsideFrame;
  if (!solid || pen.Width() > 1 || pen.Mode() != TPenMode::pmCopy) {
    if (!use.RunMapping) return false;
    // Every point still goes to the polyline as the items would add it; only the mapping
    // runs as one loop.
    DrawEach(Run);
    return true;
  }
  FHasLast = false;
  if (monotone)
    DrawMonotone(Run);
  else if (use.ColumnThinning)
    DrawThinned(Run);
  else if (use.RunMapping)
    DrawEach(Run);
  else
    return false;
  return true;
}

// Consecutive equal points make segments of no length, which draw nothing.
void TRunWalker::Emit(TPoint P) {
  if (FHasLast && P == FLast) return;
  FHasLast = true;
  FLast = P;
  FPass.AddPolylinePoint(P);
}

int TRunWalker::Pieces(int Count) {
  const int threads = RenderThreadsInUse();
  if (!RenderShortcuts().ParallelColumns || Count < kParallelRun || threads <= 1) return 1;
  // Several pieces per thread: the threads take them as they come free, so one that the
  // system holds back delays a small piece rather than a whole share.
  return std::min(threads * 4, Count / (kParallelRun / 4));
}

void TRunWalker::DrawEach(const TDisplayList::TRunView& Run) {
  TPoint mapped[512];
  for (int i = 0; i < Run.Count;) {
    int available = 0;
    const TWorldPoint* p = FList.Points(Run.First + i, std::min(Run.Count - i, 512), available);
    FMap.Map(Run.Record.Layer, p, available, mapped);
    for (int k = 0; k < available; ++k)
      FPass.AddPolylinePoint(mapped[k]);
    i += available;
  }
}

template <class TSink>
void TRunWalker::Thin(const TDisplayList::TRunView& Run, int From, int To, bool Final,
                      TSink&& Sink) const {
  TColumnReducer reducer;
  TPoint mapped[512];
  for (int i = From; i < To;) {
    int available = 0;
    const TWorldPoint* p = FList.Points(Run.First + i, std::min(To - i, 512), available);
    FMap.Map(Run.Record.Layer, p, available, mapped);
    for (int k = 0; k < available; ++k)
      reducer.Add(mapped[k], Sink);
    i += available;
  }
  if (Final)
    reducer.Finish(Sink);
  else
    reducer.Leave(Sink);
}

void TRunWalker::DrawThinned(const TDisplayList::TRunView& Run) {
  const int n = Run.Count;
  const int pieces = Pieces(n);
  const auto emit = [this](TPoint P) { Emit(P); };
  if (pieces <= 1) {
    Thin(Run, 0, n, true, emit);
    return;
  }
  // Each piece closes its last column as one the line leaves, the last piece finishes the line:
  // see ColumnReducer.h for why the pieces together keep the pixels of one walk.
  std::vector<TKept> kept(static_cast<std::size_t>(pieces));
  RunRenderTasks(pieces, [&](int t) {
    const int from = static_cast<int>(static_cast<long long>(n) * t / pieces);
    const int to = static_cast<int>(static_cast<long long>(n) * (t + 1) / pieces);
    TKept& out = kept[static_cast<std::size_t>(t)];
    Thin(Run, from, to, t == pieces - 1, [&out](TPoint P) { out.push_back(P); });
  });
  for (const TKept& piece : kept)
    for (TPoint p : piece)
      Emit(p);
}

void TRunWalker::DrawMonotone(const TDisplayList::TRunView& Run) {
  const int n = Run.Count;
  const TLinearAxis& ax = FMap.AxisX(Run.Record.Layer);
  const auto column = [&](int i) { return ax.Canvas(FList.PointAt(Run.First + i).X); };
  // The columns run one way only, left to right or (a reversed axis) right to left.
  FWidth = FPass.Canvas().Target().Width();
  const int firstColumn = column(0);
  FRightwards = column(n - 1) >= firstColumn;
  const auto emit = [this](TPoint P) { Emit(P); };
  const int pieces = Pieces(n);
  if (pieces <= 1) {
    Monotone(Run, 0, n, emit);
    return;
  }
  // Each thread takes a range of the visible columns, cut where a column starts.
  const auto visible = [&](int c) { return FRightwards ? c >= 0 : c < FWidth; };
  const auto beyond = [&](int c) { return FRightwards ? c >= FWidth : c < 0; };
  const int lo = FirstPast(0, n, [&](int k) { return visible(column(k)); });
  const int hi = FirstPast(lo, n, [&](int k) { return beyond(column(k)); });
  std::vector<int> cut(static_cast<std::size_t>(pieces) + 1, n);
  cut[0] = 0;
  if (hi > lo) {
    const long long c0 = column(lo), c1 = column(hi - 1);
    for (int t = 1; t < pieces; ++t) {
      const long long boundary = c0 + (c1 - c0) * t / pieces;
      cut[static_cast<std::size_t>(t)] = FirstPast(lo, hi, [&](int k) {
        return FRightwards ? column(k) >= boundary : column(k) <= boundary;
      });
    }
    // A boundary that fell on the first column would leave the first piece without it.
    for (int t = 1; t < pieces; ++t)
      cut[static_cast<std::size_t>(t)] =
          std::max(cut[static_cast<std::size_t>(t)], cut[static_cast<std::size_t>(t - 1)]);
  }
  std::vector<TKept> kept(static_cast<std::size_t>(pieces));
  RunRenderTasks(pieces, [&](int t) {
    TKept& out = kept[static_cast<std::size_t>(t)];
    Monotone(Run, cut[static_cast<std::size_t>(t)], cut[static_cast<std::size_t>(t) + 1],
             [&out](TPoint P) { out.push_back(P); });
  });
  for (const TKept& piece : kept)
    for (TPoint p : piece)
      Emit(p);
}

template <class TSink>
void TRunWalker::Monotone(const TDisplayList::TRunView& Run, int From, int To, TSink&& Sink) const {
  const int n = Run.Count;
  const int first = Run.First;
  const TLinearAxis& ax = FMap.AxisX(Run.Record.Layer);
  const TLinearAxis& ay = FMap.AxisY(Run.Record.Layer);
  const auto column = [&](int i) { return ax.Canvas(FList.PointAt(first + i).X); };
  const auto row = [&](double Y) { return ay.Canvas(Y); };
  const auto yAt = [&](int i) { return FList.PointAt(first + i).Y; };
  const auto emitPoint = [&](int i, int Column) { Sink(TPoint{Column, row(yAt(i))}); };
  // Columns before the bitmap's first visible one come first, those past its last visible one
  // last; a segment between two points on the same side outside draws nothing there.
  const auto before = [&](int c) { return FRightwards ? c < 0 : c >= FWidth; };
  const auto after = [&](int c) { return FRightwards ? c >= FWidth : c < 0; };

  int i = From;
  int c = i < To ? column(i) : 0;
  while (i < To) {
    if (before(c)) {
      // The segment into the first point and out of the last one before the bitmap are drawn;
      // everything between lies outside.
      const int j = FirstPast(i + 1, To, [&](int k) { return !before(column(k)); });
      emitPoint(i, c);
      if (j - 1 > i) emitPoint(j - 1, column(j - 1));
      i = j;
      if (i < To) c = column(i);
      continue;
    }
    if (after(c)) {
      emitPoint(i, c);
      if (To - 1 > i) emitPoint(To - 1, column(To - 1));
      return;
    }
    // The column's points and their range of Y in one pass. A dense column is scanned up to a
    // world X known to lie in it without mapping, then point by point until the column changes;
    // a sparse one (the probe a few points on is in another column) point by point at once.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    int end = i;
    const int probe = i + kDenseColumn - 1;
    if (probe < To && column(probe) == c) {
      const double safeEnd = FMap.ColumnEndX(Run.Record.Layer, c);
      while (end < To) {
        int available = 0;
        const TWorldPoint* p = FList.Points(first + end, To - end, available);
        const int inside = ScanUpTo(p, available, safeEnd, low, high);
        end += inside;
        if (inside < available) break;
      }
    }
    int next = c;
    for (; end < To; ++end) {
      next = column(end);
      if (next != c) break;
      const double y = yAt(end);
      low = std::min(low, y);
      high = std::max(high, y);
    }
    if (end == n) {
      // Nothing leaves the run's last column within the run: its last pixel must come out as
      // the full walk leaves it, which only the mapped points tell.
      TColumnReducer reducer;
      for (int k = i; k < n;) {
        int available = 0;
        const TWorldPoint* p = FList.Points(first + k, n - k, available);
        for (int m = 0; m < available; ++m)
          reducer.Add(TPoint{c, row(p[m].Y)}, Sink);
        k += available;
      }
      reducer.Finish(Sink);
      return;
    }
    if (end == i + 1) {
      // A column of one point.
      Sink(TPoint{c, row(low)});
    } else {
      // The mapping keeps the order of values (or reverses it), so the extreme rows are the
      // rows of the extreme values.
      emitPoint(i, c);
      Sink(TPoint{c, row(low)});
      Sink(TPoint{c, row(high)});
      emitPoint(end - 1, c);
    }
    i = end;
    c = next;
  }
}

}  // namespace zrb
