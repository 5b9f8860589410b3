// ftTime scales: values are seconds, labelled as clock times, with a fall-back to numbers when
// one tick interval would be below a millisecond or a day or more.
#include <gmock/gmock.h>

#include "ScaleHarness.h"

namespace zrb::testing {
namespace {

using ::testing::ElementsAre;
using ST = TScaleType;

class TimeScale : public ScaleHarness {
 protected:
  TimeScale() { Scale.SetLabelType(TFigType::ftTime); }
};

TEST_F(TimeScale, OneHourInTwentyMinuteSteps) {
  Setup(ST::sctXB, 0, 3600);
  Draw();
  EXPECT_THAT(Labels(), ElementsAre(" 00:00:00", " 00:20:00", " 00:40:00", " 01:00:00"));
  // Horizontal with short ticks: the short ticks every 200 s are recorded, main ticks are not.
  EXPECT_THAT(Recorded(), ValuesNear(Steps(0, 200, 3600)));
  EXPECT_EQ(TickEvents().size(), 19u + 4u);

  Scale.SetScaleType(ST::sctYL);
  Draw();
  EXPECT_EQ(Scale.NumTicks(), 19 + 4);
  Scale.SetShortTicks(false);
  Scale.SetScaleType(ST::sctXT);
  Draw();
  EXPECT_THAT(Recorded(), ValuesNear(Steps(0, 1200, 3600)));
}

TEST_F(TimeScale, SubSecondStepsShowMilliseconds) {
  Setup(ST::sctXB, 0, 1);
  Scale.SetShortTicks(false);
  Draw();
  EXPECT_THAT(Labels(), ElementsAre(" 00:00:00.000", " 00:00:00.200", " 00:00:00.400",
                                    " 00:00:00.600", " 00:00:00.800", " 00:00:01.000"));
}

TEST_F(TimeScale, NegativeSecondsOnAVerticalScale) {
  Setup(ST::sctYL, -60, 60);
  Scale.SetShortTicks(false);
  Draw();
  EXPECT_THAT(Labels(),
              ElementsAre("-00:01:00", "-00:00:30", " 00:00:00", " 00:00:30", " 00:01:00"));
  // Placed like numeric labels: beside the axis, centred on the height of "0".
  const TLogEntry first = Entries(TEntry::Text).front();
  EXPECT_EQ(first.X, 28);
  EXPECT_EQ(first.Y, Scale.ValueToPixel(-60) - 8);
}

TEST_F(TimeScale, FallsBackToNumbersOutsideTheStepTable) {
  Scale.SetShortTicks(false);
  Setup(ST::sctXB, 0, 864000);  // ten days: 288000 s per interval
  Draw();
  // Ranges wider than 100000 write their zero tick as "0.0".
  EXPECT_THAT(Labels(),
              ElementsAre("0.0", "200000.0000", "400000.0000", "600000.0000", "800000.0000"));
  Setup(ST::sctXB, 0, 0.002);  // below a millisecond per interval
  Draw();
  EXPECT_THAT(Labels(), ElementsAre("0.0000", "0.0005", "0.0010", "0.0015", "0.0020"));
  // MinTicks 0 would divide by zero: numbers with a step of one.
  Setup(ST::sctXB, 0, 3);
  Scale.SetMinTicks(0);
  Scale.SetDecPlaces(0);
  Draw();
  EXPECT_THAT(Labels(), ElementsAre("0", "1", "2", "3"));
}

}  // namespace
}  // namespace zrb::testing
