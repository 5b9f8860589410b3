// The round-numbered tick step of a linear range: a mantissa of 1, 2 or 5 times a power of ten,
// the first tick on a multiple of it and the number of short steps between main ticks. All of it
// is computed in extended precision so that the tolerances at the decade thresholds behave the
// same on every range.
#pragma once

#include <cstdint>

namespace zrb {

// The first main tick, the step between main ticks and the short steps per main step.
struct TTickStep {
  long double FirstTick = 0;
  long double TickStep = 0;  // negative for a descending range, 0 when Low = High
  std::uint16_t SubDivisions = 1;
};

// MinTicks 0 asks for a step of 1; otherwise the step is chosen so that at least MinTicks
// intervals fit between Low and High.
TTickStep CalcTickStep(int MinTicks, long double Low, long double High);

}  // namespace zrb
