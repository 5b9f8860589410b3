/*
 * Turns world points into canvas pixels for one pass. The constructor copies each layer's
 * coefficients and the shift; linear layers then map through TLinearAxis, the others through the
 * chart's PassWorldToPixel. Map picks the path once per call, and ColumnEndX runs the linear
 * mapping backwards.
 */
#include "plotvane/chart/PassMapping.h"

#include <algorithm>
#include <limits>

#include "plotvane/chart/Plotvane.h"

namespace zrb {

using platform::TPoint;

int TLinearAxis::Exact(double V) const {
  // Held to the band before the shift, so the limits apply to control pixels wherever the chart
  // lies on the canvas.
  const long long p = detail::ClampRoundPixel(detail::ExtendedLinearValue(V, Factor, Offset));
  return SaturatingAdd(std::clamp<long long>(p, -kPixelClampLimit, kPixelClampLimit), Shift);
}

// With OffsetX = 0 and the pass area's left edge at 40, FShiftX is -40 and control pixel 100 lands
// on canvas column 60.
TPassMapping::TPassMapping(const TCustomPlotvane& Chart, int OffsetX, int OffsetY)
    : FChart(Chart),
      FShiftX(static_cast<long long>(OffsetX) - Chart.PassArea().Left),
      FShiftY(static_cast<long long>(OffsetY) - Chart.PassArea().Top) {
  static_assert(std::tuple_size_v<decltype(FLayers)> == MaxLayers);
  for (int layer = 1; layer <= MaxLayers; ++layer) {
    TLayer& l = FLayers[static_cast<std::size_t>(layer - 1)];
    // One logarithmic axis is enough to send both coordinates of the layer through General.
    l.Linear = !Chart.LayerScaleX(layer)->Logarithmic() && !Chart.LayerScaleY(layer)->Logarithmic();
    const TLayerMapping& m = Chart.PassLayerMapping(layer);
    l.X = TLinearAxis{m.XFactor, m.XOffset, static_cast<double>(m.XFactor),
                      static_cast<double>(m.XOffset), FShiftX};
    l.Y = TLinearAxis{m.YFactor, m.YOffset, static_cast<double>(m.YFactor),
                      static_cast<double>(m.YOffset), FShiftY};
  }
}

void TPassMapping::ControlPixel(int Layer, double X, double Y, int& PX, int& PY) const {
  FChart.PassWorldToPixel(Layer, X, Y, PX, PY);
}

TPoint TPassMapping::General(int Layer, double X, double Y) const {
  int px, py;
  FChart.PassWorldToPixel(Layer, X, Y, px, py);
  return Canvas(px, py);
}

void TLinearAxis::MapPoints(const TWorldPoint* Points, int Count, const TLinearAxis& X,
                            const TLinearAxis& Y, TPoint* Out) {
  // Two loops per block: the first, free of branches, settles nearly every point; the second
  // maps the few near a half pixel again in extended precision.
  constexpr int block = 512;
  bool settled[block];
  for (int at = 0; at < Count; at += block) {
    const int n = std::min(block, Count - at);
    const TWorldPoint* p = Points + at;
    TPoint* out = Out + at;
    for (int k = 0; k < n; ++k) {
      bool sx, sy;
      out[k].X = X.Shifted(X.Quick(p[k].X, sx));
      out[k].Y = Y.Shifted(Y.Quick(p[k].Y, sy));
      // The non-short-circuit & keeps the loop free of branches; if either axis is unsettled, both
      // are mapped again.
      settled[k] = sx & sy;
    }
    for (int k = 0; k < n; ++k) {
      if (settled[k]) continue;
      out[k].X = X.Exact(p[k].X);
      out[k].Y = Y.Exact(p[k].Y);
    }
  }
}

void TPassMapping::Map(int Layer, const TWorldPoint* Points, int Count, TPoint* Out) const {
  if (Linear(Layer)) {
    TLinearAxis::MapPoints(Points, Count, AxisX(Layer), AxisY(Layer), Out);
    return;
  }
  for (int k = 0; k < Count; ++k)
    Out[k] = General(Layer, Points[k].X, Points[k].Y);
}

double TPassMapping::ColumnEndX(int Layer, int Column) const {
  constexpr double none = -std::numeric_limits<double>::infinity();
  const TLinearAxis& ax = AxisX(Layer);
  // With a zero factor every X falls in one column, so that column has no end and the result is
  // +infinity.
  if (ax.Factor == 0) return ax.Canvas(0.0) == Column ? -none : none;
  // The half-pixel edge the column ends at, taken back to world X and moved a little inside.
  const long double edge =
      static_cast<long double>(Column) - FShiftX + (ax.Factor > 0 ? 0.5L : -0.5L);
  // With factor 2 and no offset or shift, column 11 ends at edge 11.5, so x = 5.75. That half
  // rounds to even, to 12, which is why the result must step back. A negative factor uses the edge
  // at -0.5, as pixels fall while X grows.
  const double x = static_cast<double>((edge - ax.Offset) / ax.Factor);
  if (!std::isfinite(x)) return none;
  // The relative part scales with x; the tiny constant still moves the value when x is 0.
  const double inside = x - (std::fabs(x) * 0x1p-40 + 0x1p-1000);
  return ax.Canvas(inside) == Column ? inside : none;
}

}  // namespace zrb
