// Fitting layers to the extents of their items: GetDataExtents and AutoRange.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <utility>

#include "plotvane/chart/FiniteRange.h"
#include "plotvane/chart/Interaction.h"
#include "plotvane/chart/Plotvane.h"

namespace zrb {

using detail::KeepFinite;

namespace {

// Extents before any point is seen. While they are still these values the layer has no point
// to fit: it is empty, or it holds only items placed in pixels relative to the pen.
constexpr double NoExtentLow = 1.7e308;
constexpr double NoExtentHigh = -1.7e308;

// Which samples take part in extents. The query reports every sample (a NaN never replaces an
// end); fitting a range takes only finite ones, and falling back on a logarithmic axis only
// positive ones, which are all that axis can show.
enum class TSamples { All, Finite, Positive };

struct TExtents {
  double XLo = NoExtentLow;
  double YLo = NoExtentLow;
  double XHi = NoExtentHigh;
  double YHi = NoExtentHigh;
  bool Found = false;

  bool HasX() const { return !(XLo == NoExtentLow && XHi == NoExtentHigh); }
  bool HasY() const { return !(YLo == NoExtentLow && YHi == NoExtentHigh); }
  // A value replaces a low only when smaller and a high only when larger.
  static void Include(double& Lo, double& Hi, double VLo, double VHi) {
    if (VLo < Lo) Lo = VLo;
    if (VHi > Hi) Hi = VHi;
  }
  void IncludeX(double Lo, double Hi) { Include(XLo, XHi, Lo, Hi); }
  void IncludeY(double Lo, double Hi) { Include(YLo, YHi, Lo, Hi); }
};

bool Takes(double V, TSamples Samples) {
  switch (Samples) {
    case TSamples::All:
      return true;
    case TSamples::Finite:
      return std::isfinite(V);
    case TSamples::Positive:
      return std::isfinite(V) && V > 0;
  }
  return true;
}

TExtents ItemExtents(const TDisplayList& List, int Layer, TSamples Samples) {
  TExtents e;
  const auto x = [&](double Lo, double Hi) {
    e.IncludeX(Takes(Lo, Samples) ? Lo : NoExtentLow, Takes(Hi, Samples) ? Hi : NoExtentHigh);
  };
  const auto y = [&](double Lo, double Hi) {
    e.IncludeY(Takes(Lo, Samples) ? Lo : NoExtentLow, Takes(Hi, Samples) ? Hi : NoExtentHigh);
  };
  for (const ItemRecord& item : List) {
    if (item.Layer != Layer) continue;
    e.Found = true;
    switch (item.ItemKind) {
      case ikMoveRel:
      case ikLineRel:
      case ikRectPix:
        // Pixel distances, not world points.
        break;
      case ikEllipse:
        // The centre counts too: with a negative half axis it lies outside X-X2..X+X2.
        x(item.X, item.X);
        y(item.Y, item.Y);
        x(item.X - item.X2, item.X + item.X2);
        y(item.Y - item.Y2, item.Y + item.Y2);
        break;
      case ikLine:
      case ikRect:
      case ikFramedRect:
      case ikBar3D:
      case ikArrow:
        x(item.X, item.X);
        y(item.Y, item.Y);
        x(item.X2, item.X2);
        y(item.Y2, item.Y2);
        break;
      default:
        x(item.X, item.X);
        y(item.Y, item.Y);
        break;
    }
  }
  return e;
}

// Widens Lo..Hi by the fraction M of its span at each end; on a logarithmic axis the span is
// the logarithmic one, so the margin looks the same on screen. In extended precision, so data
// near the largest double keep their margin until the ends are rounded.
void ApplyMargin(long double& Lo, long double& Hi, bool Logarithmic, long double M) {
  const long double lo = Lo;
  const long double hi = Hi;
  if (Logarithmic) {
    const long double r = lo > 0 ? std::log(hi / lo) : std::log(hi);
    Hi = hi * std::exp(r * M);
    Lo = lo * std::exp(-r * M);
  } else {
    const long double d = (hi - lo) * M;
    Lo = lo - d;
    Hi = hi + d;
  }
}

// A span narrower than the fraction S of its centre is widened by that much at each end.
void ApplyMinSpan(long double& Lo, long double& Hi, long double S) {
  const long double c = (Hi + Lo) / 2;
  if (S * c > std::abs(Hi - Lo)) {
    Lo -= S * c;
    Hi += S * c;
  }
}

// Equal ends move one unit apart each way; on a logarithmic axis, where that would reach zero
// or below, a decade apart instead, so the range stays positive.
void WidenEqualEnds(long double& Lo, long double& Hi, bool Logarithmic) {
  if (Lo != Hi) return;
  if (Logarithmic && Lo - 1 <= 0) {
    Lo /= 10;
    Hi *= 10;
  } else {
    Lo -= 1;
    Hi += 1;
  }
}

// One axis of a fit: the ends to give the axis, and the positive samples it has to show.
struct TAxisFit {
  long double Lo, Hi;
  double PosLo = NoExtentLow, PosHi = NoExtentHigh;
};

// The range the axis would have once SetSingleLayerRange took Lo..Hi: a span below MinRange
// changes nothing, and a logarithmic axis refuses each end below 1e-100.
void AsStored(const TScaleProps& Axis, long double Lo, long double Hi, long double& StoredLo,
              long double& StoredHi) {
  StoredLo = Axis.RangeLow();
  StoredHi = Axis.RangeHigh();
  if (!(std::abs(Lo - Hi) >= Axis.MinRange())) return;
  const bool log = Axis.Logarithmic();
  if (!log || Lo >= 1e-100) StoredLo = static_cast<double>(Lo);
  if (!log || Hi >= 1e-100) StoredHi = static_cast<double>(Hi);
}

// Where the fitted ends would leave a logarithmic axis reversed, empty or showing none of its
// positive data (an end at or below zero is refused and the old one stays), the axis is fitted
// to its positive samples instead, with the same margin and minimum span. Without a positive
// sample the fitted ends stand, unless they would leave the axis empty, which cannot be mapped:
// then it keeps its range.
void FallBackToPositive(const TScaleProps& Axis, TAxisFit& Fit, bool WithMargin, long double M,
                        long double S) {
  if (!Axis.Logarithmic()) return;
  long double lo, hi;
  AsStored(Axis, Fit.Lo, Fit.Hi, lo, hi);
  if (Fit.PosLo == NoExtentLow) {
    if (lo == hi) {
      Fit.Lo = Axis.RangeLow();
      Fit.Hi = Axis.RangeHigh();
    }
    return;
  }
  if (lo < hi && lo <= Fit.PosHi && hi >= Fit.PosLo) return;
  lo = Fit.PosLo;
  hi = Fit.PosHi;
  WidenEqualEnds(lo, hi, true);
  if (WithMargin) {
    ApplyMargin(lo, hi, true, M);
    ApplyMinSpan(lo, hi, S);
  }
  Fit.Lo = lo;
  Fit.Hi = hi;
}

}  // namespace

void TCustomPlotvane::GetDataExtents(int Layer, double MarginPercent, double MinSpanPercent,
                                     double& XLo, double& YLo, double& XHi, double& YHi) const {
  const TExtents e = ItemExtents(FDisplayList, Layer, TSamples::All);
  long double xLo = e.XLo, yLo = e.YLo, xHi = e.XHi, yHi = e.YHi;
  if (!e.Found) {
    xLo = yLo = xHi = yHi = 0;
  } else {
    // An axis without a point keeps its reversed start values: a margin of that span would
    // only overflow.
    const long double m = MarginPercent / 100.0L;
    if (e.HasX()) ApplyMargin(xLo, xHi, LayerScaleX(Layer)->Logarithmic(), m);
    if (e.HasY()) ApplyMargin(yLo, yHi, LayerScaleY(Layer)->Logarithmic(), m);
  }
  const long double s = MinSpanPercent / 100.0L;
  ApplyMinSpan(xLo, xHi, s);
  ApplyMinSpan(yLo, yHi, s);
  XLo = static_cast<double>(xLo);
  YLo = static_cast<double>(yLo);
  XHi = static_cast<double>(xHi);
  YHi = static_cast<double>(yHi);
}

void TCustomPlotvane::AutoRange(int Layer, double MarginPercent) {
  AutoRange(Layer, MarginPercent, 0.0);
}

void TCustomPlotvane::AutoRange(int Layer, double MarginPercent, double MinSpanPercent) {
  TInteraction::TViewRecorder viewRecorder(*FInteraction);
  if (Layer == 0)
    AutoRangeAll(MarginPercent, MinSpanPercent);
  else if (Layer >= 1 && Layer <= MaxLayers)
    AutoRangeLayer(Layer, MarginPercent, MinSpanPercent);
}

void TCustomPlotvane::AutoRangeLayer(int Layer, double MarginPercent, double MinSpanPercent) {
  const TScaleProps& sx = *FScalePropsX[Layer - 1];
  const TScaleProps& sy = *FScalePropsY[Layer - 1];
  // The extents of the query, of the finite samples only: a range cannot reach infinity.
  const TExtents e = ItemExtents(FDisplayList, Layer, TSamples::Finite);
  const TExtents positive = ItemExtents(FDisplayList, Layer, TSamples::Positive);
  const long double m = MarginPercent / 100.0L;
  const long double s = MinSpanPercent / 100.0L;
  TAxisFit x{e.XLo, e.XHi, positive.XLo, positive.XHi};
  TAxisFit y{e.YLo, e.YHi, positive.YLo, positive.YHi};
  if (!e.Found) {
    x.Lo = x.Hi = y.Lo = y.Hi = 0;
  } else {
    if (e.HasX()) ApplyMargin(x.Lo, x.Hi, sx.Logarithmic(), m);
    if (e.HasY()) ApplyMargin(y.Lo, y.Hi, sy.Logarithmic(), m);
  }
  ApplyMinSpan(x.Lo, x.Hi, s);
  ApplyMinSpan(y.Lo, y.Hi, s);

  // A layer whose items are all pixel-relative has no world extent: its ranges stay; so does an
  // axis none of whose values is finite.
  if (!e.Found || e.HasX() || e.HasY()) {
    if (e.Found && !e.HasX()) {
      x.Lo = sx.RangeLow();
      x.Hi = sx.RangeHigh();
    }
    if (e.Found && !e.HasY()) {
      y.Lo = sy.RangeLow();
      y.Hi = sy.RangeHigh();
    }
    if (x.Lo == x.Hi) {
      x.Lo -= 1;
      x.Hi += 1;
    }
    if (y.Lo == y.Hi) {
      y.Lo -= 1;
      y.Hi += 1;
    }
    const TChartArea area = ChartArea();
    if (FSettings.Layers.Isometric && area.Width() > 0 && area.Height() > 0 &&
        FSettings.Layers.AspectX != 0) {
      const long double t = (x.Hi - x.Lo) * area.Height() / area.Width() *
                            FSettings.Layers.AspectY / FSettings.Layers.AspectX;
      const long double mid = (y.Hi + y.Lo) / 2;
      y.Hi = mid + t / 2;
      y.Lo = mid - t / 2;
    }
    FallBackToPositive(sx, x, true, m, s);
    FallBackToPositive(sy, y, true, m, s);
    KeepFinite(x.Lo, x.Hi);
    KeepFinite(y.Lo, y.Hi);
    const TLiveness::TWatch alive = Watch();
    SetLayerRange(Layer, x.Lo, y.Lo, x.Hi, y.Hi);
    if (alive.Dead()) return;
  }
  RepaintRule();
}

void TCustomPlotvane::AutoRangeAll(double MarginPercent, double MinSpanPercent) {
  std::array<TExtents, MaxLayers> e, positive;
  for (int n = 1; n <= MaxLayers; ++n) {
    // The bare extents of the query (all zero for a layer without items), of finite samples.
    e[n - 1] = ItemExtents(FDisplayList, n, TSamples::Finite);
    if (!e[n - 1].Found) e[n - 1].XLo = e[n - 1].YLo = e[n - 1].XHi = e[n - 1].YHi = 0;
    positive[n - 1] = ItemExtents(FDisplayList, n, TSamples::Positive);
  }
  // A master's extents cover the items of its visible followers.
  for (int n = 1; n <= MaxLayers; ++n) {
    if (!LayerVisible(n)) continue;
    const int mx = FJointLayers->XControlledBy(n);
    const int my = FJointLayers->YControlledBy(n);
    if (mx != n) {
      e[mx - 1].IncludeX(e[n - 1].XLo, e[n - 1].XHi);
      positive[mx - 1].IncludeX(positive[n - 1].XLo, positive[n - 1].XHi);
    }
    if (my != n) {
      e[my - 1].IncludeY(e[n - 1].YLo, e[n - 1].YHi);
      positive[my - 1].IncludeY(positive[n - 1].YLo, positive[n - 1].YHi);
    }
  }
  const bool withMargin = MarginPercent > 0;
  const long double m = MarginPercent / 100.0L;
  const long double s = MinSpanPercent / 100.0L;
  std::array<TAxisFit, MaxLayers> fx, fy;
  for (int n = 1; n <= MaxLayers; ++n) {
    const TExtents& x = e[n - 1];
    const auto fit = [&](const TScaleProps& Axis, bool Has, double Lo, double Hi, double PosLo,
                         double PosHi) {
      // An axis with nothing to fit keeps its range (and so do its followers).
      if (!Has) return TAxisFit{Axis.RangeLow(), Axis.RangeHigh()};
      TAxisFit f{Lo, Hi, PosLo, PosHi};
      if (f.Lo == f.Hi) {
        f.Lo -= 1;
        f.Hi += 1;
      }
      if (withMargin) {
        ApplyMargin(f.Lo, f.Hi, Axis.Logarithmic(), m);
        ApplyMinSpan(f.Lo, f.Hi, s);
      }
      FallBackToPositive(Axis, f, withMargin, m, s);
      KeepFinite(f.Lo, f.Hi);
      return f;
    };
    fx[n - 1] =
        fit(*LayerScaleX(n), x.HasX(), x.XLo, x.XHi, positive[n - 1].XLo, positive[n - 1].XHi);
    fy[n - 1] =
        fit(*LayerScaleY(n), x.HasY(), x.YLo, x.YHi, positive[n - 1].YLo, positive[n - 1].YHi);
  }
  for (int n = 1; n <= MaxLayers; ++n) {
    const TAxisFit& x = fx[FJointLayers->XControlledBy(n) - 1];
    const TAxisFit& y = fy[FJointLayers->YControlledBy(n) - 1];
    SetSingleLayerRange(n, x.Lo, y.Lo, x.Hi, y.Hi);
  }
  RepaintRule();
}

}  // namespace zrb
