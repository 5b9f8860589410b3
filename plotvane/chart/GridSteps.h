// The sequences of world values at which grid lines are drawn, for a fixed step d != 0: an
// additive step (every d > 0 and, on a linear axis, every negative d as abs(d)) or, on a
// logarithmic axis, decades (d = -1), the 1-2-5 sequence (d = -2) or every integer mantissa
// (d = -3 and any other negative d).
#pragma once

namespace zrb {

// The first grid value at or above Lo (d = -2 and -3 may start below Lo: the mantissa is
// rounded). Not defined for d = 0, where the values come from a scale's ticks.
double GridStartValue(bool Logarithmic, double D, double Lo);

// The grid value after V. The logarithmic sequences snap V to its decade when log10 V lies
// within 1e-14 of an integer.
double GridNextValue(bool Logarithmic, double D, double V);

}  // namespace zrb
