// How a point of the display list becomes a canvas pixel during one render pass: WorldToPixel of
// the item's layer, held to the clamp band (+-30000 control pixels), shifted from control pixels
// to the canvas. The item painter and every fast path map through this one object, so no
// shortcut can round, clamp or shift a point in a way of its own.
#pragma once

#include <array>
#include <cmath>

#include "plotvane/chart/DisplayList.h"
#include "plotvane/chart/RenderPass.h"
#include "plotvane/platform/Types.h"

namespace zrb {

class TCustomPlotvane;

// One linear axis: pixel = V * Factor + Offset in extended precision, rounded halves to even,
// held to the clamp band and shifted to the canvas. Double arithmetic with the coefficients
// rounded to double settles every value that does not lie within a hair of a half pixel; only
// those go through the extended computation. The tolerance is many times the error of the
// double coefficients and sums, so whatever it lets through rounds to the extended pixel.
struct TLinearAxis {
  long double Factor = 0.0L;
  long double Offset = 0.0L;
  double FactorD = 0.0;
  double OffsetD = 0.0;
  long long Shift = 0;

  // The double pixel held to the band, not yet shifted, and whether it is the extended one.
  // Free of branches, so that a loop over many values vectorises; a NaN (an infinite double
  // coefficient times zero) gives a number too, never settled.
  double Quick(double V, bool& Settled) const {
    const double scaled = V * FactorD;
    const double a = scaled + OffsetD;
    constexpr double shifter = 6755399441055744.0;  // 1.5 * 2^52: rounds halves to even
    const double nearest = (a + shifter) - shifter;
    const double tolerance = (std::fabs(scaled) + std::fabs(OffsetD)) * 0x1p-48 + 0x1p-16;
    Settled = (std::fabs(a) < 2e9) & (0.5 - std::fabs(a - nearest) > tolerance);
    constexpr double limit = kPixelClampLimit;
    return nearest >= -limit ? (nearest <= limit ? nearest : limit) : -limit;
  }
  // A value from Quick, shifted to the canvas.
  int Shifted(double Held) const { return SaturatingAdd(static_cast<long long>(Held), Shift); }
  // The extended computation, held to the band and shifted.
  [[gnu::cold, gnu::noinline]] int Exact(double V) const;

  // The canvas coordinate of V.
  int Canvas(double V) const {
    bool settled;
    const double p = Quick(V, settled);
    return settled ? Shifted(p) : Exact(V);
  }

  // Count points, every coordinate finite, to canvas points as Canvas maps each coordinate.
  static void MapPoints(const TWorldPoint* Points, int Count, const TLinearAxis& X,
                        const TLinearAxis& Y, platform::TPoint* Out);
};

class TPassMapping {
 public:
  // Points map to a canvas on which the chart area's top-left corner lies at (OffsetX, OffsetY).
  // The chart's mapping must not change while the object is in use.
  TPassMapping(const TCustomPlotvane& Chart, int OffsetX, int OffsetY);

  // WorldToPixel of Layer in the pass's pixels (the control's, or a device picture's), not yet
  // held to the band.
  void ControlPixel(int Layer, double X, double Y, int& PX, int& PY) const;
  // A control pixel held to the band and shifted to the canvas.
  platform::TPoint Canvas(long long PX, long long PY) const {
    const long long x = PX < -kPixelClampLimit  ? -kPixelClampLimit
                        : PX > kPixelClampLimit ? kPixelClampLimit
                                                : PX;
    const long long y = PY < -kPixelClampLimit  ? -kPixelClampLimit
                        : PY > kPixelClampLimit ? kPixelClampLimit
                                                : PY;
    return {SaturatingAdd(x, FShiftX), SaturatingAdd(y, FShiftY)};
  }
  // The converted point: WorldToPixel, band, shift.
  platform::TPoint Point(int Layer, double X, double Y) const {
    if (Linear(Layer)) {
      const TLayer& l = FLayers[static_cast<std::size_t>(Layer - 1)];
      return {l.X.Canvas(X), l.Y.Canvas(Y)};
    }
    return General(Layer, X, Y);
  }

  // Whether both axes of Layer are linear, and those axes.
  bool Linear(int Layer) const {
    const auto index = static_cast<std::size_t>(static_cast<std::uint32_t>(Layer) - 1u);
    return index < FLayers.size() && FLayers[index].Linear;
  }
  const TLinearAxis& AxisX(int Layer) const {
    return FLayers[static_cast<std::size_t>(Layer - 1)].X;
  }
  const TLinearAxis& AxisY(int Layer) const {
    return FLayers[static_cast<std::size_t>(Layer - 1)].Y;
  }

  // Count points of Layer, every coordinate finite, to canvas points as Point maps each one.
  void Map(int Layer, const TWorldPoint* Points, int Count, platform::TPoint* Out) const;

  // For a linear layer: a world X that maps to canvas column Column, as close to the column's
  // end (in the direction of growing X) as a check of the mapping allows; -infinity if none is
  // found. Every X from one in the column up to it lies in the column, the mapping being
  // monotonic.
  double ColumnEndX(int Layer, int Column) const;

  // What the canvas adds to a control pixel.
  long long ShiftX() const { return FShiftX; }
  long long ShiftY() const { return FShiftY; }

 private:
  struct TLayer {
    bool Linear = false;
    TLinearAxis X, Y;
  };
  platform::TPoint General(int Layer, double X, double Y) const;

  const TCustomPlotvane& FChart;
  long long FShiftX;
  long long FShiftY;
  std::array<TLayer, 16> FLayers;
};

}  // namespace zrb
