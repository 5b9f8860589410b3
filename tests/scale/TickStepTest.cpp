#include "plotvane/scale/TickStep.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zrb {
namespace {

struct StepCase {
  int MinTicks;
  double Low;
  double High;
  double FirstTick;
  double TickStep;
  int SubDivisions;
};

class CalcTickStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(CalcTickStepTest, ChoosesStepFirstTickAndSubdivisions) {
  const StepCase& c = GetParam();
  const TTickStep r = CalcTickStep(c.MinTicks, c.Low, c.High);
  const long double tol = 1e-12L * std::fabs(static_cast<long double>(c.TickStep));
  EXPECT_NEAR(static_cast<double>(r.TickStep), c.TickStep, static_cast<double>(tol));
  EXPECT_NEAR(static_cast<double>(r.FirstTick), c.FirstTick, static_cast<double>(tol) + 1e-300);
  EXPECT_EQ(r.SubDivisions, c.SubDivisions);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, CalcTickStepTest,
    ::testing::Values(
        // Ordinary ranges, reversed and negative ones.
        StepCase{3, 0, 100, 0, 20, 4}, StepCase{3, 0, 1, 0, 0.2, 4},
        StepCase{3, -3.7, 12.4, 0, 5, 5}, StepCase{3, 100, 0, 100, -20, 4},
        StepCase{3, 0, 10, 0, 2, 4}, StepCase{3, -100, -50, -100, 10, 5},
        StepCase{5, 0.001, 0.002, 0.001, 0.0001, 5},
        // The tolerance lies above each threshold: exactly 2 and 5 pick the smaller mantissa,
        // 2.5 is a plain 2 and a hair below 10 is snapped onto the next decade.
        StepCase{3, 0, 6, 0, 1, 5}, StepCase{3, 0, 15, 0, 2, 4}, StepCase{3, 0, 7.5, 0, 2, 4},
        StepCase{3, 0, 29.99999999997, 0, 10, 5}, StepCase{3, 0, 30, 0, 10, 5},
        StepCase{3, 0, 0.6, 0, 0.1, 5},
        // The first tick may lie up to a thousandth of a step before Low.
        StepCase{3, 20.0001, 120, 20, 20, 4}, StepCase{3, 20.1, 120, 40, 20, 4},
        // MinTicks 0: a step of one unit.
        StepCase{0, 0.5, 20, 1, 1, 1}, StepCase{0, 20, 0.5, 20, -1, 1}, StepCase{0, 0, 5, 0, 1, 5},
        // Equal bounds: no step.
        StepCase{3, 5, 5, 5, 0, 1}));

TEST(CalcTickStep, ExtremeMagnitudesStayFinite) {
  for (auto [low, high] : {std::pair{0.0, 1e300}, std::pair{-1e308, 1e308},
                           std::pair{1e-300, 2e-300}, std::pair{1e10, 1e10 + 2e-6}}) {
    const TTickStep r = CalcTickStep(3, low, high);
    EXPECT_TRUE(std::isfinite(r.TickStep) && r.TickStep > 0) << low << " " << high;
    EXPECT_LE(std::fabs(r.FirstTick - low), 2 * r.TickStep) << low << " " << high;
  }
}

}  // namespace
}  // namespace zrb
