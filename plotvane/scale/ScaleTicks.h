// The values at which a scale draws its ticks, as plain sequences: linear short and main ticks
// from a TTickStep, and the decade/2/5/intermediate candidates of a logarithmic range. The
// drawing routines walk them; nothing here draws or allocates.
#pragma once

#include <cmath>

#include "plotvane/scale/TickStep.h"

namespace zrb {

// Relative tolerance of logarithmic and time ranges.
inline constexpr long double RelTolerance = 0.999999999L;

// No tick loop runs longer than this, whatever the range: a screen has fewer pixels than that
// along an axis, and a range of 1e300 with a step of 1 must still finish.
inline constexpr int MaxTickLoop = 10000;

// Short ticks: every short step from one main step before FirstTick, those not before Low,
// until the next one would lie more than a thousandth of a short step beyond High.
template <class Fn>
void ForEachShortTick(const TTickStep& Step, long double Low, long double High, Fn&& Visit) {
  const long double s = Step.TickStep;
  if (s == 0) return;
  const long double d = s / Step.SubDivisions;
  const long double dir = High > Low ? 1.0L : -1.0L;
  const long double start = Step.FirstTick - s;
  for (int k = 0; k < MaxTickLoop; ++k) {
    const long double v = start + k * d;
    if (dir * v >= dir * Low) Visit(v);
    const long double next = start + (k + 1) * d;
    if (!(dir * 0.001L * d >= dir * (next - High))) break;
  }
}

// Main ticks: FirstTick always, then every step until the next one would lie more than a
// thousandth of a step beyond High. Visit gets the value and its number, counted from 1.
template <class Fn>
void ForEachMainTick(const TTickStep& Step, long double Low, long double High, Fn&& Visit) {
  const long double s = Step.TickStep;
  if (s == 0) return;
  const long double dir = High > Low ? 1.0L : -1.0L;
  for (int i = 0; i < MaxTickLoop; ++i) {
    Visit(Step.FirstTick + i * s, i + 1);
    const long double next = Step.FirstTick + (i + 1) * s;
    if (!(dir * 0.001L * s >= dir * (next - High))) break;
  }
}

// |log10(High / Low)| for positive bounds; the quotient is taken in extended precision so that
// no finite pair of doubles overflows.
inline long double LogDecades(long double Low, long double High) {
  return std::fabs(std::log10(High / Low));
}

enum class TLogTickKind {
  Decade,        // 1 x 10^n, labelled
  TwoOrFive,     // 2 and 5 x 10^n, labelled
  Intermediate,  // 3, 4, 6, 7, 8, 9 x 10^n, never labelled
};

// Logarithmic candidates inside (lo x Q, hi / Q) in ascending order, for positive bounds in any
// order. The 2..9 multiples are candidates only when MinTicks asks for more ticks than there
// are decades.
template <class Fn>
void ForEachLogTick(long double Low, long double High, int MinTicks, Fn&& Visit) {
  const long double lo = std::fmin(Low, High);
  const long double hi = std::fmax(Low, High);
  if (!(lo > 0) || !std::isfinite(hi)) return;
  const long double Q = RelTolerance;
  const bool withMultiples = MinTicks > LogDecades(Low, High) + 0.5L;
  const long double base = std::pow(10.0L, std::floor(std::log10(lo * Q)));
  auto inside = [&](long double v) { return v / Q > lo && Q * v < hi; };
  long double m = 1;
  for (int decade = 0; decade < MaxTickLoop; ++decade) {
    const long double value = base * m;
    if (inside(value)) Visit(value, TLogTickKind::Decade);
    if (withMultiples) {
      for (int i = 2; i <= 9; ++i) {
        const long double v = i * value;
        if (!inside(v)) continue;
        Visit(v, i == 2 || i == 5 ? TLogTickKind::TwoOrFive : TLogTickKind::Intermediate);
      }
    }
    m *= 10;
    if (!(hi >= Q * base * m)) break;
  }
}

}  // namespace zrb
