// The range arithmetic of the interaction: the pan and zoom-drag steps, the zoom window's world
// rectangle, the wheel, and zooming about a point (which the keys use too).
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "plotvane/chart/FiniteRange.h"
#include "plotvane/chart/Interaction.h"
#include "plotvane/chart/Plotvane.h"

namespace zrb {

using detail::KeepFinite;

namespace {

// Lo..Hi scaled by 1 / Scale about At, so that At keeps its place along the axis. A logarithmic
// axis scales its logarithms, so the point keeps its place on screen there too.
void ScaleAbout(long double& Lo, long double& Hi, long double At, long double Scale,
                bool Logarithmic) {
  if (Logarithmic) {
    if (!(Lo > 0 && Hi > 0 && At > 0)) return;
    const long double l = std::log(At);
    Lo = std::exp(l - (l - std::log(Lo)) / Scale);
    Hi = std::exp(l + (std::log(Hi) - l) / Scale);
  } else {
    Lo = At - (At - Lo) / Scale;
    Hi = At + (Hi - At) / Scale;
  }
}

}  // namespace

void TInteraction::SetWheelZoomFactor(double Value) {
  if (std::isfinite(Value) && Value > 1.0) FWheelZoomFactor = Value;
}

bool TInteraction::DoMouseWheel(platform::TShiftState Shift, int WheelDelta,
                                platform::TPoint MousePos) {
  // The application's own wheel handlers come first; one that handles the wheel stops the zoom.
  const TLiveness::TWatch alive = FChart.Watch();
  if (FChart.platform::TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (alive.Dead()) return true;
  if (!FWheelZoom || WheelDelta == 0) return false;
  const platform::TPoint at = FChart.ScreenToClient(MousePos);
  const TChartArea area = FChart.ChartArea();
  const bool inColumns = area.Left <= at.X && at.X <= area.Right;
  const bool inRows = area.Top <= at.Y && at.Y <= area.Bottom;
  TWheelZoomDirection direction = FWheelZoomDirection;
  // Over the margin beside the chart area the wheel zooms the axis that runs along it.
  if (!inColumns && !inRows) return false;
  if (!inRows) {
    if (direction == TWheelZoomDirection::wzdVertical) return false;
    direction = TWheelZoomDirection::wzdHorizontal;
  } else if (!inColumns) {
    if (direction == TWheelZoomDirection::wzdHorizontal) return false;
    direction = TWheelZoomDirection::wzdVertical;
  }
  ZoomAtPixel(at.X, at.Y, std::pow(FWheelZoomFactor, WheelDelta / 120.0), direction);
  return true;
}

void TInteraction::ZoomAtPixel(int X, int Y, double Factor, TWheelZoomDirection Direction) {
  if (!std::isfinite(Factor) || !(Factor > 0)) return;
  ChangeRanges([&] {
    for (int n = 1; n <= MaxLayers; ++n) {
      if (!FChart.FMouseAffectsLayer[n - 1]) continue;
      double x, y;
      FChart.PixelToWorld(n, X, Y, x, y);
      ZoomLayerAbout(n, x, y, Factor, Direction);
    }
  });
}

void TInteraction::ChangeRanges(const std::function<void()>& Change) {
  // The repaint runs handlers, which may destroy the chart.
  const TLiveness::TWatch alive = FChart.Watch();
  TViewRecorder viewRecorder(*this);
  const bool saved = FChart.FSuppressPaint;
  FChart.FSuppressPaint = true;
  try {
    Change();
  } catch (...) {
    // A failed step must not leave the chart unable to paint.
    FChart.FSuppressPaint = saved;
    throw;
  }
  FChart.SetSuppressPaint(saved);
  if (alive.Dead()) return;
  FChart.RaiseZoomPan();
}

void TInteraction::ZoomLayerAbout(int Layer, long double X, long double Y, long double Scale,
                                  TWheelZoomDirection Direction) {
  const TScaleProps& sx = *FChart.FScalePropsX[Layer - 1];
  const TScaleProps& sy = *FChart.FScalePropsY[Layer - 1];
  const TLayerMapping& m = FChart.FMapping[Layer - 1];
  // An isometric layer zooms both axes alike, or its rule would move the point in Y.
  if (FChart.FSettings.Layers.Isometric) Direction = TWheelZoomDirection::wzdBoth;
  long double loX = sx.RangeLow(), hiX = sx.RangeHigh();
  long double loY = sy.RangeLow(), hiY = sy.RangeHigh();
  // An axis without pixels has no point under the cursor.
  if (Direction != TWheelZoomDirection::wzdVertical && m.XFactor != 0)
    ScaleAbout(loX, hiX, X, Scale, sx.Logarithmic());
  if (Direction != TWheelZoomDirection::wzdHorizontal && m.YFactor != 0)
    ScaleAbout(loY, hiY, Y, Scale, sy.Logarithmic());
  const TChartArea area = FChart.ChartArea();
  if (FChart.FSettings.Layers.Isometric && area.Width() > 0 && area.Height() > 0 &&
      FChart.FSettings.Layers.AspectX != 0) {
    const long double half = (hiX - loX) * area.Height() / area.Width() *
                             FChart.FSettings.Layers.AspectY / FChart.FSettings.Layers.AspectX / 2;
    const long double mid = (loY + hiY) / 2;
    hiY = mid + half;
    loY = mid - half;
  }
  FChart.SetLayerRange(Layer, loX, loY, hiX, hiY);
}

void TInteraction::PanStep(int Layer, int X, int Y) {
  const TDragStart& s = FDragStart[Layer - 1];
  const TScaleProps& sx = *FChart.FScalePropsX[Layer - 1];
  const TScaleProps& sy = *FChart.FScalePropsY[Layer - 1];
  const TChartArea area = FChart.ChartArea();
  const long double a = area.SpanX();
  const long double b = area.SpanY();
  const long double movedX = static_cast<long double>(X) - s.X;
  const long double movedY = static_cast<long double>(Y) - s.Y;

  // An axis without pixels has no distance to convert: it stays where the drag started.
  long double loX = s.LoX;
  long double hiX = s.HiX;
  if (a > 0) {
    const long double curLo = sx.RangeLow();
    const long double curHi = sx.RangeHigh();
    if (sx.Logarithmic()) {
      const long double f = std::exp(std::log(curHi / curLo) * -movedX / a);
      loX = s.LoX * f;
      hiX = s.HiX * f;
    } else {
      const long double d = (curHi - curLo) * movedX / a;
      loX = s.LoX - d;
      hiX = s.HiX - d;
    }
  }
  long double loY = s.LoY;
  long double hiY = s.HiY;
  if (b > 0) {
    const long double curLo = sy.RangeLow();
    const long double curHi = sy.RangeHigh();
    if (sy.Logarithmic()) {
      const long double f = std::exp(std::log(curHi / curLo) * movedY / b);
      loY = s.LoY * f;
      hiY = s.HiY * f;
    } else {
      const long double d = (curHi - curLo) * movedY / b;
      loY = s.LoY + d;
      hiY = s.HiY + d;
    }
  }

  if (FMouseAction == TMouseActMode::maPanHoriz) {
    loY = sy.RangeLow();
    hiY = sy.RangeHigh();
  } else if (FMouseAction == TMouseActMode::maPanVert) {
    loX = sx.RangeLow();
    hiX = sx.RangeHigh();
  }
  KeepFinite(loX, hiX);
  KeepFinite(loY, hiY);
  FChart.SetLayerRange(Layer, loX, loY, hiX, hiY);
}

void TInteraction::ZoomDragStep(int Layer, int X, int Y) {
  const TDragStart& s = FDragStart[Layer - 1];
  const long double fX = 1 - (static_cast<long double>(X) - s.X) / FChart.Width();
  const long double fY = FChart.FSettings.Layers.Isometric
                             ? fX
                             : 1 + (static_cast<long double>(Y) - s.Y) / FChart.Height();
  const long double cX = (static_cast<long double>(s.HiX) + s.LoX) / 2;
  const long double cY = (static_cast<long double>(s.HiY) + s.LoY) / 2;
  const long double hX = (static_cast<long double>(s.HiX) - s.LoX) * fX / 2;
  const long double hY = (static_cast<long double>(s.HiY) - s.LoY) * fY / 2;
  long double loX = cX - hX, hiX = cX + hX, loY = cY - hY, hiY = cY + hY;
  // Zooming out again and again stops at the largest finite span, so zooming in works again.
  KeepFinite(loX, hiX);
  KeepFinite(loY, hiY);
  FChart.SetLayerRange(Layer, loX, loY, hiX, hiY);
}

TInteraction::TWorldRect TInteraction::WindowStep(int Layer) const {
  double x1, y1, x2, y2;
  FChart.PixelToWorld(Layer, FWindowAnchor.X, FWindowAnchor.Y, x1, y1);
  FChart.PixelToWorld(Layer, FWindowCorner.X, FWindowCorner.Y, x2, y2);
  if (FMouseAction == TMouseActMode::maZoomWindPos || FMouseAction == TMouseActMode::maRubberBand) {
    // Low corner at the window's left and bottom edges, so the axes keep their direction.
    const TScaleProps& sx = *FChart.FScalePropsX[Layer - 1];
    const TScaleProps& sy = *FChart.FScalePropsY[Layer - 1];
    if ((x2 < x1 && sx.RangeLow() < sx.RangeHigh()) || (x2 > x1 && sx.RangeLow() > sx.RangeHigh()))
      std::swap(x1, x2);
    if ((y2 < y1 && sy.RangeLow() < sy.RangeHigh()) || (y2 > y1 && sy.RangeLow() > sy.RangeHigh()))
      std::swap(y1, y2);
  }
  TWorldRect r{x1, y1, x2, y2};
  const TChartArea area = FChart.ChartArea();
  if (FChart.FSettings.Layers.Isometric && area.Width() > 0 && area.Height() > 0 &&
      FChart.FSettings.Layers.AspectX != 0) {
    const long double half = (r.X2 - r.X1) * area.Height() / area.Width() *
                             FChart.FSettings.Layers.AspectY / FChart.FSettings.Layers.AspectX / 2;
    const long double mid = (r.Y1 + r.Y2) / 2;
    r.Y2 = mid + half;
    r.Y1 = mid - half;
  }
  KeepFinite(r.X1, r.X2);
  KeepFinite(r.Y1, r.Y2);
  return r;
}

}  // namespace zrb
