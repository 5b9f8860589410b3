#include "plotvane/chart/GridSteps.h"

#include <cmath>

namespace zrb {

namespace {

constexpr long double kLn10 = 2.302585092994046L;
constexpr long double kSnapTolerance = 1e-14L;

long double Log10(long double X) {
  return std::log(X) / kLn10;
}
long double Pow10(long double K) {
  return std::exp(K * kLn10);
}

// Ceil and floor give the nearest 32-bit integer at or above (below) X; the result stays a
// floating value, so a NaN or infinite logarithm (of a range end at or below zero) never meets
// an integer conversion.
long double ClampInt32(long double X) {
  if (X > 2147483647.0L) return 2147483647.0L;
  if (X < -2147483648.0L) return -2147483648.0L;
  return X;
}
long double Ceil32(long double X) {
  return ClampInt32(std::ceil(X));
}
long double Floor32(long double X) {
  return ClampInt32(std::floor(X));
}

bool IsAdditive(bool Logarithmic, double D) {
  return D > 0 || (D != 0 && !Logarithmic);
}

}  // namespace

double GridStartValue(bool Logarithmic, double D, double Lo) {
  if (IsAdditive(Logarithmic, D)) {
    // The full ceiling, not a 32-bit one: a fixed step far from the origin (1e15 + k * 10)
    // needs more than 32 bits of multiples. It stays a floating value, so NaN is harmless.
    const long double step = D;
    return static_cast<double>(std::ceil(Lo / step) * step);
  }
  if (D == -1) return static_cast<double>(Pow10(Ceil32(Log10(Lo))));
  if (D == -2 || D == -3) {
    const long double g = Log10(Lo);
    const long double m = Floor32(g);
    const long double t = std::nearbyint(Pow10(g - m));
    if (D == -3) return static_cast<double>(t * Pow10(m));
    const long double first = t <= 2 ? 2 : (t <= 5 ? 5 : 10);
    return static_cast<double>(first * Pow10(m));
  }
  return Lo;
}

double GridNextValue(bool Logarithmic, double D, double V) {
  if (IsAdditive(Logarithmic, D))
    return static_cast<double>(static_cast<long double>(V) + std::fabs(D));
  if (D == -1) return static_cast<double>(static_cast<long double>(V) * 10);
  long double g = Log10(V);
  if (std::fabs(g - std::nearbyint(g)) < kSnapTolerance) g = std::nearbyint(g);
  const long double m = Floor32(g);
  const long double t = std::nearbyint(Pow10(g - m));
  if (D == -2) {
    // The 1-2-5 sequence; a mantissa off the sequence (rounding can give 10) moves on to the
    // next member above it.
    const long double next = t < 2 ? 2 : (t < 5 ? 5 : 10);
    return static_cast<double>(next * Pow10(m));
  }
  return static_cast<double>((t + 1) * Pow10(m));
}

}  // namespace zrb
