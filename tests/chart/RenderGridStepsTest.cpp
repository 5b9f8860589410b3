/*
 * Checks the value sequences for grid lines that zrb::GridStartValue and zrb::GridNextValue
 * produce together: the first gives the value to begin at, the second steps on from the previous
 * one. The table-driven cases collect such a sequence up to a high end and compare it with a
 * written-out list. Two separate tests look at single calls where the range or the step leaves no
 * room to advance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plotvane/chart/GridSteps.h"

namespace {

struct TSequenceCase {
  const char* Name;
  bool Logarithmic;
  double D;
  double Lo;
  double Hi;
  std::vector<double> Expected;
};

// Hi itself is excluded, so step 2.5 from 0 to 10 ends at 7.5. The cap of 100 values ends the loop
// when a value stops growing, which then shows as a wrong size instead of a hang.
std::vector<double> Sequence(bool Logarithmic, double D, double Lo, double Hi) {
  std::vector<double> values;
  for (double v = zrb::GridStartValue(Logarithmic, D, Lo); v < Hi && values.size() < 100;
       v = zrb::GridNextValue(Logarithmic, D, v))
    values.push_back(v);
  return values;
}

std::vector<double> Mantissas(int FromDecade, int ToDecade) {
  std::vector<double> values;
  for (int m = FromDecade; m <= ToDecade; ++m)
    for (int t = 1; t <= 9; ++t)
      values.push_back(t * std::pow(10.0, m));
  return values;
}

class GridSequence : public ::testing::TestWithParam<TSequenceCase> {};

TEST_P(GridSequence, ProducesTheValuesBelowHi) {
  const TSequenceCase& c = GetParam();
  const std::vector<double> got = Sequence(c.Logarithmic, c.D, c.Lo, c.Hi);
  // A length mismatch must stop the test here, because the loop below uses positions of got to
  // index Expected.
  ASSERT_EQ(got.size(), c.Expected.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], c.Expected[i], 1e-12 * std::max(1.0, std::fabs(c.Expected[i]))) << i;
}

// First must not exceed the size of V. Dropping one value from 1, 2, 3 and so on leaves a list
// that starts at 2, which is what the low end 2.4 rounds to.
std::vector<double> Without(std::vector<double> V, std::size_t First) {
  V.erase(V.begin(), V.begin() + static_cast<std::ptrdiff_t>(First));
  return V;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GridSequence,
    ::testing::Values(
        TSequenceCase{"LinearStepStopsBelowHi", false, 2.5, 0, 10, {0, 2.5, 5, 7.5}},
        TSequenceCase{"LinearStartIsCeilOfLo", false, 1, -3.7, 4, {-3, -2, -1, 0, 1, 2, 3}},
        TSequenceCase{"LinearNegativeStepIsItsAbsoluteValue", false, -2, 0, 7, {0, 2, 4, 6}},
        TSequenceCase{"LinearOddNegativeStep", false, -0.5, 0, 2, {0, 0.5, 1, 1.5}},
        TSequenceCase{"EqualEndsDrawNothing", false, 1, 3, 3, {}},
        TSequenceCase{"AdditiveStepOnLogAxis", true, 3, 1, 10, {3, 6, 9}},
        TSequenceCase{"Decades", true, -1, 1, 1000, {1, 10, 100}},
        TSequenceCase{"DecadesFromMidDecade", true, -1, 3, 5000, {10, 100, 1000}},
        TSequenceCase{"OneTwoFiveFromMantissaOne", true, -2, 1, 100, {2, 5, 10, 20, 50}},
        TSequenceCase{"OneTwoFiveFromMantissaThree", true, -2, 0.03, 0.8, {0.05, 0.1, 0.2, 0.5}},
        TSequenceCase{"EveryMantissa", true, -3, 1, 100, Mantissas(0, 1)},
        TSequenceCase{"EveryMantissaStartsAtRoundedLo", true, -3, 2.4, 100,
                      Without(Mantissas(0, 1), 1)},
        TSequenceCase{
            "OtherNegativeStartsAtLo", true, -7, 2.4, 30, {2.4, 3, 4, 5, 6, 7, 8, 9, 10, 20}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(GridSteps, RangeEndsAtOrBelowZeroOnALogAxisGiveNoUsableValues) {
  // Such ends make log10 infinite or NaN; the sequences then stall or end instead of turning
  // the value into an integer.
  for (double d : {-1.0, -2.0, -3.0, -5.0}) {
    for (double lo : {0.0, -5.0}) {
      const double s = zrb::GridStartValue(true, d, lo);
      const double next = zrb::GridNextValue(true, d, s);
      // The negated comparison also accepts NaN, for which next <= s would be false.
      EXPECT_FALSE(next > s) << d << " " << lo;
    }
  }
}

// Doubles near 1e10 lie about 2e-6 apart, so adding 1e-20 rounds back to the same value.
TEST(GridSteps, AStepTooSmallForTheValueDoesNotAdvance) {
  EXPECT_EQ(zrb::GridNextValue(false, 1e-20, 1e10), 1e10);
  // The start is the full ceiling, not one clamped to 32 bits of multiples.
  EXPECT_DOUBLE_EQ(zrb::GridStartValue(false, 1e-300, 1e10), 1e10);
}

}  // namespace
