// Hostile ranges: every drawing must finish, record at most 250 finite values and never hand a
// NaN to a pixel. Run under the sanitizers this also shows that nothing overflows.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "ScaleHarness.h"
#include "plotvane/scale/DateTimeText.h"
#include "plotvane/scale/ScaleTicks.h"

namespace zrb::testing {
namespace {

using ST = TScaleType;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double Max = std::numeric_limits<double>::max();
// The smallest positive double. Half of it rounds to zero, so a step derived by division can
// vanish.
constexpr double Tiny = std::numeric_limits<double>::denorm_min();

struct ExtremeCase {
  const char* Name;
  double Low, High;
  bool Logarithmic;
  TFigType LabelType;
  int MinTicks;
};

// Each parameter pairs a range with an orientation, so the whole table runs on a horizontal and on
// a vertical scale.
class ExtremeRangeTest : public ScaleHarness,
                         public ::testing::WithParamInterface<std::tuple<ExtremeCase, ST>> {};

TEST_P(ExtremeRangeTest, DrawingFinishes) {
  const auto& [c, type] = GetParam();
  Scale.SetScaleType(type);
  Scale.SetLabelType(c.LabelType);
  Scale.SetMinTicks(c.MinTicks);
  // Both bounds go in before SetLogarithmic, which checks the range it finds at that moment.
  Scale.SetRangeLow(c.Low);
  Scale.SetRangeHigh(c.High);
  Scale.SetLogarithmic(c.Logarithmic);
  // The caption is drawn last, so finding it at the end of the texts shows that the drawing ran to
  // completion.
  Scale.SetCaption("end");
  Draw();
  EXPECT_LE(Scale.NumTicks(), MaxTickValues);
  for (double v : Recorded())
    EXPECT_FALSE(std::isnan(v)) << c.Name;
  // Calling back() on an empty list would be undefined, so the test stops here if there is no
  // text.
  ASSERT_FALSE(Texts().empty()) << c.Name;
  EXPECT_EQ(Texts().back(), "end") << c.Name;
}

const TFigType Num = TFigType::ftNum;
// From Max to -Max the width itself overflows to infinity. At 1e20 neighbouring doubles are 16384
// apart, so adding a step of 1 changes nothing and a loop that waits for the value to pass the
// high end would never finish.
INSTANTIATE_TEST_SUITE_P(
    Table, ExtremeRangeTest,
    ::testing::Combine(
        ::testing::Values(
            ExtremeCase{"1e300 wide", 0, 1e300, false, Num, 3},
            ExtremeCase{"whole double range", Max, -Max, false, Num, 10},
            ExtremeCase{"1e-300 wide", 0, 1e-300, false, Num, 3},
            ExtremeCase{"denormal span", Tiny, 3 * Tiny, false, Num, 2},
            ExtremeCase{"one ulp at 1e10", 1e10, 1e10 + 1.9073486328125e-06, false, Num, 10},
            ExtremeCase{"one ulp at 1e300", 1e300, std::nextafter(1e300, Inf), false, Num, 3},
            ExtremeCase{"step 1 over 1e300", 0, 1e300, false, Num, 0},
            ExtremeCase{"step 1 at 1e20", 1e20, 1e20 + 1e7, false, Num, 0},
            ExtremeCase{"NaN bound", NaN, 1, false, Num, 3},
            ExtremeCase{"infinite bound", -Inf, Inf, false, Num, 3},
            ExtremeCase{"log over 600 decades", 1e-300, 1e300, true, Num, 10},
            ExtremeCase{"log whole range", Tiny, Max, true, Num, 3},
            ExtremeCase{"log one ulp", 1, std::nextafter(1.0, 2.0), true, Num, 3},
            ExtremeCase{"time far out", 1e15, 1e15 + 1, false, TFigType::ftTime, 3},
            ExtremeCase{"time huge", -1e300, 1e300, false, TFigType::ftTime, 3},
            ExtremeCase{"time NaN", NaN, NaN, false, TFigType::ftTime, 3},
            ExtremeCase{"dates everything", -693593, 3000000, false, TFigType::ftDateTime, 2},
            ExtremeCase{"dates to the end", 2958000, 3000000, false, TFigType::ftDateTime, 10},
            ExtremeCase{"dates one ulp", 45000, std::nextafter(45000.0, 1e9), false,
                        TFigType::ftDateTime, 3},
            ExtremeCase{"dates huge", -Max, Max, false, TFigType::ftDateTime, 3},
            ExtremeCase{"dates NaN", NaN, 45000, false, TFigType::ftDateTime, 3}),
        ::testing::Values(ST::sctXB, ST::sctYR)),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, and they must be
      // unique; the suffix keeps the two orientations apart.
      std::string name = std::get<0>(info.param).Name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name + (std::get<1>(info.param) == ST::sctXB ? "_H" : "_V");
    });

TEST_F(ScaleHarness, LogScaleThatLaterIncludesZeroDrawsNoTicks) {
  Setup(ST::sctXB, 1, 100);
  Scale.SetLogarithmic(true);
  // The switch is accepted because 1 to 100 is positive; without that the rest would prove
  // nothing.
  ASSERT_TRUE(Scale.Logarithmic());
  Scale.SetRangeLow(-5);  // the setter does not check again
  Scale.SetCaption("still here");
  Draw();
  EXPECT_EQ(Scale.NumTicks(), 0);
  EXPECT_TRUE(TickEvents().empty());
  EXPECT_THAT(Texts(), ::testing::ElementsAre("still here"));
  // Values at or below zero map to the RangeLow end, larger ones through the old mapping.
  EXPECT_EQ(Scale.ValueToPixel(-1), 0);
  // 1 was the low end when the mapping was made, and it still lands on the same pixel.
  EXPECT_EQ(Scale.ValueToPixel(1), 20);
}

TEST_F(ScaleHarness, ManyTicksAreCappedPerLoop) {
  Setup(ST::sctYL, 0, 1e300);
  Scale.SetMinTicks(0);
  Scale.SetLabelType(TFigType::ftNoFigs);
  Draw();
  // Only the stored values stop at this cap; ticks go on being drawn, as the event counts below
  // show.
  EXPECT_EQ(Scale.NumTicks(), MaxTickValues);
  // 1e300 steps of 1: each of the short and main tick loops stops at its cap.
  EXPECT_GT(TickEvents().size(), static_cast<std::size_t>(MaxTickLoop));
  EXPECT_LE(TickEvents().size(), 2u * MaxTickLoop);
}

}  // namespace
}  // namespace zrb::testing
