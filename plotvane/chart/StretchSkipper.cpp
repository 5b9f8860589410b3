#include "plotvane/chart/StretchSkipper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/RenderShortcuts.h"

namespace zrb {

using platform::TPoint;

namespace {

// Below this a logarithmic axis maps every value to one end of the area, so mapping the ends of
// a box no longer bounds the pixels of what lies between them.
constexpr double kLogFloor = 1e-100;

std::int64_t gPassedOver = 0;

}  // namespace

std::int64_t ItemsPassedOver() {
  return gPassedOver;
}

TStretchSkipper::TStretchSkipper(const TCustomPlotvane& Chart, TItemPainter& Painter,
                                 TRenderPass& Pass, const TDisplayList& List, int Count,
                                 bool Enabled)
    : FChart(Chart), FPainter(Painter), FPass(Pass), FList(List), FCount(Count) {
  platform::TCanvas& canvas = Pass.Canvas();
  FEnabled = Enabled && RenderShortcuts().PassOver && canvas.VectorSink() == nullptr &&
             canvas.Pen()->Mode() == platform::TPenMode::pmCopy;
  if (!FEnabled) return;
  FWidth = canvas.Target().Width();
  FHeight = canvas.Target().Height();
  // The index holds reaches in logical pixels; a picture at a larger scale reaches further.
  FReachFactor = static_cast<long long>(std::ceil(Painter.Scale().Drawing.Ratio()));
  for (int l = 1; l <= 16; ++l) {
    const auto i = static_cast<std::size_t>(l - 1);
    FWindows[i] = Painter.MarkWindow(l);
    FLogX[i] = Chart.LayerScaleX(l)->Logarithmic();
    FLogY[i] = Chart.LayerScaleY(l)->Logarithmic();
  }
}

int TStretchSkipper::Lookup(int Index) {
  const std::int64_t front = FList.FrontSeq();
  const std::int64_t from = front + Index;
  const TDisplayIndex::TSkip skip =
      FList.Index().Skip(from, front + FCount, [this](const TStretch& S) { return Invisible(S); });
  const int to = static_cast<int>(skip.End - front);
  if (to == Index || (skip.Phased && to < FCount && !EndsPolyline(to))) {
    FQuietUntil = static_cast<int>(TDisplayIndex::NextLeaf(from) - front);
    return Index;
  }
  Replay(skip);
  gPassedOver += to - Index;
  FQuietUntil = to;
  return to;
}

bool TStretchSkipper::Invisible(const TStretch& S) const {
  constexpr long long none = std::numeric_limits<long long>::max();
  long long x0 = none, x1 = -none, y0 = none, y1 = -none;
  for (const TStretch::TLayerBoxes& b : S.Layers) {
    if (b.Layer == 0) continue;
    const auto l = static_cast<std::size_t>(b.Layer - 1);
    if (!b.Windowed.Empty()) {
      const TMarkWindow& w = FWindows[l];
      if (b.Windowed.XLow <= w.XHigh && b.Windowed.XHigh >= w.XLow && b.Windowed.YLow <= w.YHigh &&
          b.Windowed.YHigh >= w.YLow)
        return false;
    }
    if (b.Drawn.Empty()) continue;
    const TWorldBox& d = b.Drawn;
    if (!std::isfinite(d.XLow) || !std::isfinite(d.XHigh) || !std::isfinite(d.YLow) ||
        !std::isfinite(d.YHigh))
      return false;
    if ((FLogX[l] && d.XLow <= kLogFloor) || (FLogY[l] && d.YLow <= kLogFloor)) return false;
    // Each axis maps monotonically (either way round), so the mapped corners bound the rest.
    const TPoint p = FPainter.Mapping().Point(b.Layer, d.XLow, d.YLow);
    const TPoint q = FPainter.Mapping().Point(b.Layer, d.XHigh, d.YHigh);
    x0 = std::min<long long>(x0, std::min(p.X, q.X));
    x1 = std::max<long long>(x1, std::max(p.X, q.X));
    y0 = std::min<long long>(y0, std::min(p.Y, q.Y));
    y1 = std::max<long long>(y1, std::max(p.Y, q.Y));
  }
  if (x0 == none) return true;
  // The bounding box of all of it holds every segment between any two of its points, those
  // between the layers included.
  const long long r = S.Reach * FReachFactor;
  return x1 + r < 0 || x0 - r >= FWidth || y1 + r < 0 || y0 - r >= FHeight;
}

bool TStretchSkipper::EndsPolyline(int Index) const {
  const std::uint8_t kind = FList.Item(Index).ItemKind;
  return kind != ikLineTo && kind != 0 && kind != 10 && kind != 11 && kind <= ikErrorBar;
}

void TStretchSkipper::PenWidthFor(const ItemRecord& Item) {
  const int width = FPainter.PenWidthOf(Item);
  if (width != FPass.RememberedPenWidth()) {
    FPass.FlushPolyline();
    FPass.PenWidth(width);
  }
}

void TStretchSkipper::Replay(const TDisplayIndex::TSkip& Skip) {
  FPass.FlushPolyline();
  const std::int64_t front = FList.FrontSeq();
  // The tracked items in the order of the list; one item may be tracked twice (a line-to sets
  // the pen and the position), its attributes then coming first.
  std::array<std::pair<std::int64_t, int>, TStretch::kTracked> order;
  std::size_t n = 0;
  for (std::size_t t = 0; t < Skip.Last.size(); ++t)
    if (Skip.Last[t] >= 0) order[n++] = {Skip.Last[t], static_cast<int>(t)};
  std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n));
  for (std::size_t k = 0; k < n; ++k) {
    ItemRecord item = FList.Item(static_cast<int>(order[k].first - front));
    PenWidthFor(item);
    if (order[k].second == TStretch::tkLineTo) {
      FPainter.LineToAttributes(item);
    } else if (order[k].second == TStretch::tkPosition) {
      item.ItemKind = ikMoveTo;
      FPainter.Draw(item);
    } else {
      FPainter.Draw(item);
    }
  }
  PenWidthFor(FList.Item(static_cast<int>(Skip.End - front) - 1));
}

}  // namespace zrb
