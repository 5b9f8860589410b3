// Wheel zoom: the layers the mouse acts on zoom about the world point under the cursor.
#include <cmath>

#include "plotvane/chart/Plotvane.h"

namespace zrb {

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

void TCustomPlotvane::SetWheelZoomFactor(double Value) {
  if (std::isfinite(Value) && Value > 1.0) FWheelZoomFactor = Value;
}

bool TCustomPlotvane::DoMouseWheel(platform::TShiftState Shift, int WheelDelta,
                                   platform::TPoint MousePos) {
  // The application's own wheel handlers come first; one that handles the wheel stops the zoom.
  const TLiveness::TWatch alive = Watch();
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (alive.Dead()) return true;
  if (!FWheelZoom || WheelDelta == 0) return false;
  const platform::TPoint at = ScreenToClient(MousePos);
  const TChartArea area = ChartArea();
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

void TCustomPlotvane::ZoomAtPixel(int X, int Y, double Factor, TWheelZoomDirection Direction) {
  if (!std::isfinite(Factor) || !(Factor > 0)) return;
  ChangeRanges([&] {
    for (int n = 1; n <= MaxLayers; ++n) {
      if (!FMouseAffectsLayer[n - 1]) continue;
      double x, y;
      PixelToWorld(n, X, Y, x, y);
      ZoomLayerAbout(n, x, y, Factor, Direction);
    }
  });
}

void TCustomPlotvane::ChangeRanges(const std::function<void()>& Change) {
  // The repaint runs handlers, which may destroy the chart.
  const TLiveness::TWatch alive = Watch();
  TViewRecorder viewRecorder(*this);
  const bool saved = FSuppressPaint;
  FSuppressPaint = true;
  try {
    Change();
  } catch (...) {
    // A failed step must not leave the chart unable to paint.
    FSuppressPaint = saved;
    throw;
  }
  SetSuppressPaint(saved);
  if (alive.Dead()) return;
  RaiseZoomPan();
}

void TCustomPlotvane::ZoomLayerAbout(int Layer, long double X, long double Y, long double Scale,
                                     TWheelZoomDirection Direction) {
  const TScaleProps& sx = *FScalePropsX[Layer - 1];
  const TScaleProps& sy = *FScalePropsY[Layer - 1];
  const TLayerMapping& m = FMapping[Layer - 1];
  // An isometric layer zooms both axes alike, or its rule would move the point in Y.
  if (FIsometric) Direction = TWheelZoomDirection::wzdBoth;
  long double loX = sx.RangeLow(), hiX = sx.RangeHigh();
  long double loY = sy.RangeLow(), hiY = sy.RangeHigh();
  // An axis without pixels has no point under the cursor.
  if (Direction != TWheelZoomDirection::wzdVertical && m.XFactor != 0)
    ScaleAbout(loX, hiX, X, Scale, sx.Logarithmic());
  if (Direction != TWheelZoomDirection::wzdHorizontal && m.YFactor != 0)
    ScaleAbout(loY, hiY, Y, Scale, sy.Logarithmic());
  const TChartArea area = ChartArea();
  if (FIsometric && area.Width() > 0 && area.Height() > 0 && FAspectX != 0) {
    const long double half = (hiX - loX) * area.Height() / area.Width() * FAspectY / FAspectX / 2;
    const long double mid = (loY + hiY) / 2;
    hiY = mid + half;
    loY = mid - half;
  }
  SetLayerRange(Layer, loX, loY, hiX, hiY);
}

}  // namespace zrb
