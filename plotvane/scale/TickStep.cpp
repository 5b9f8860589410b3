#include "plotvane/scale/TickStep.h"

#include <cmath>

namespace zrb {

namespace {

const long double Ln10 = std::log(10.0L);
const long double Log10Of2 = std::log(2.0L) / Ln10;
const long double Log10Of5 = std::log(5.0L) / Ln10;

// The tolerance sits above each threshold: a quotient of exactly 2 x 10^n (or 5 x 10^n) whose
// logarithm comes out a hair too large still picks the smaller mantissa.
constexpr long double ThresholdTolerance = 1e-10L;

// The first-tick search starts one step before Low and normally moves one or two steps; the cap
// only matters if the arithmetic ever fails to move it.
constexpr int MaxFirstTickSteps = 64;

}  // namespace

TTickStep CalcTickStep(int MinTicks, long double Low, long double High) {
  TTickStep result;
  if (High == Low) {
    result.FirstTick = Low;
    return result;
  }
  const long double dir = Low < High ? 1.0L : -1.0L;
  const long double span = std::fabs(High - Low);

  if (MinTicks == 0) {
    result.TickStep = dir;
    result.SubDivisions = span > 10 ? 1 : 5;
  } else {
    long double g = std::log(span / MinTicks) / Ln10;
    long double h = g - std::trunc(g);
    // A quotient within rounding noise of a power of ten belongs to that decade.
    if (std::fabs(h) < 1e-10L || std::fabs(h) > 0.9999999999L) {
      g = std::nearbyint(g);
      h = 0;
    }
    if (g < 0 && h != 0) g -= 1;
    if (h < 0) h += 1;
    const long double n = std::trunc(g);

    long double logMantissa = 0;
    if (h < Log10Of2 + ThresholdTolerance) {
      result.SubDivisions = 5;
    } else if (h < Log10Of5 + ThresholdTolerance) {
      logMantissa = Log10Of2;
      result.SubDivisions = 4;
    } else {
      logMantissa = Log10Of5;
      result.SubDivisions = 5;
    }
    result.TickStep = dir * std::exp((n + logMantissa) * Ln10);
  }

  const long double s = result.TickStep;
  const long double start = std::trunc(Low / s) - 1;
  long double first = start * s;
  for (int k = 1; k <= MaxFirstTickSteps && dir * (Low - first) > 0.001L * std::fabs(s); ++k)
    first = (start + k) * s;
  result.FirstTick = first;
  return result;
}

}  // namespace zrb
