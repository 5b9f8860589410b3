// The tick list as a value: what the engines put in it for the cases that matter, and that a
// drawing walks exactly that list (the events, recorded values and labels follow it).
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ScaleHarness.h"
#include "plotvane/scale/DateTimeText.h"
#include "plotvane/scale/TickList.h"

namespace zrb::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ST = TScaleType;

using TickList = ScaleHarness;

// Keeps list order and filters on Kind alone, so where a short and a main tick share a value, each
// shows up under its own kind.
std::vector<double> ValuesOf(const TTickList& List, TTickKind Kind) {
  std::vector<double> out;
  for (const TTick& t : List.Ticks)
    if (t.Kind == Kind) out.push_back(t.Value);
  return out;
}

// Picks up only the text of ticks flagged Labelled. Date lines are held separately in DateText and
// have to be collected through DateLine.
std::vector<std::string> LabelsOf(const TTickList& List) {
  std::vector<std::string> out;
  for (const TTick& t : List.Ticks)
    if (t.Labelled) out.push_back(t.Label);
  return out;
}

TEST_F(TickList, LinearRangeHasShortTicksThenLabelledMainTicks) {
  for (ST type : {ST::sctXB, ST::sctYL}) {
    Setup(type, 0, 100);
    const TTickList list = Scale.TickList();
    const bool horizontal = type == ST::sctXB;
    // The main step of 20 is split into four, giving short ticks every 5. They include the
    // multiples of 20, so 20 is in the list twice, once as Short and once as Main.
    EXPECT_THAT(ValuesOf(list, TTickKind::Short), ValuesNear(Steps(0, 5, 100)));
    EXPECT_THAT(ValuesOf(list, TTickKind::Main), ValuesNear(Steps(0, 20, 100)));
    EXPECT_THAT(LabelsOf(list), ElementsAre("0", "20", "40", "60", "80", "100"));
    EXPECT_EQ(list.TickEventAfterLabel, horizontal);
    for (const TTick& t : list.Ticks) {
      EXPECT_EQ(t.Pixel, Scale.ValueToPixel(t.Value));
      EXPECT_EQ(t.Length, t.Kind == TTickKind::Short ? 4 : horizontal ? 7 : 6);
      // Horizontal scales record their main ticks among the short ones only.
      EXPECT_EQ(t.Recorded, t.Kind == TTickKind::Short || !horizontal);
    }
  }
}

// Stepping from -0.3 in tenths need not land exactly on zero in binary floating point. Value may
// keep that residue, but EventValue must be exactly 0 and the label must show no minus sign.
TEST_F(TickList, TickOffZeroByRoundingNoiseIsReportedAsZero) {
  Setup(ST::sctYL, -0.3, 0.3);
  // With short ticks on, an unlabelled one could also fall at zero and upset both the label check
  // and the count.
  Scale.SetShortTicks(false);
  const TTickList list = Scale.TickList();
  int zeros = 0;
  for (const TTick& t : list.Ticks) {
    if (std::fabs(t.Value) > 1e-12) continue;
    ++zeros;
    EXPECT_EQ(t.EventValue, 0.0);
    EXPECT_EQ(t.Label, "0.00");
  }
  // Without this count the test would pass even if no tick came near zero, since the loop would
  // check nothing.
  EXPECT_EQ(zeros, 1);
}

TEST_F(TickList, LogarithmicDecadesWithTwoFiveAndIntermediates) {
  Setup(ST::sctXB, 1, 100);
  Scale.SetLogarithmic(true);
  Scale.SetShortTicks(false);
  TTickList list = Scale.TickList();
  EXPECT_THAT(LabelsOf(list), ElementsAre("1", "2", "5", "10", "20", "50", "100"));
  // Without short ticks a horizontal scale still reports its intermediate ticks, undrawn and
  // unrecorded; a vertical one leaves them out.
  const std::vector<double> intermediates = ValuesOf(list, TTickKind::Intermediate);
  // Each decade is labelled at 1, 2 and 5, which leaves 3, 4, 6, 7, 8 and 9 as intermediates: six
  // per decade, twelve from 1 to 100.
  EXPECT_THAT(intermediates,
              ValuesNear(std::vector<double>{3, 4, 6, 7, 8, 9, 30, 40, 60, 70, 80, 90}));
  for (const TTick& t : list.Ticks)
    if (t.Kind == TTickKind::Intermediate) {
      EXPECT_TRUE(t.Length == 0 && !t.Recorded);
    }
  Scale.SetScaleType(ST::sctYR);
  list = Scale.TickList();
  EXPECT_TRUE(ValuesOf(list, TTickKind::Intermediate).empty());
  // Exactly the seven labelled values 1, 2, 5, 10, 20, 50 and 100 remain.
  EXPECT_EQ(list.Ticks.size(), 7u);
}

TEST_F(TickList, TimeAndDateTicksCarryTheirLabels) {
  Setup(ST::sctXB, 0, 3600);
  Scale.SetLabelType(TFigType::ftTime);
  TTickList list = Scale.TickList();
  // The time scale counts in seconds, so these labels are 1200 apart. The leading space is part of
  // the label text.
  EXPECT_THAT(LabelsOf(list), ElementsAre(" 00:00:00", " 00:20:00", " 00:40:00", " 01:00:00"));
  EXPECT_TRUE(list.TickEventAfterLabel);

  Scale.SetLabelType(TFigType::ftDateTime);
  Scale.SetShortTicks(false);
  Scale.SetRangeLow(EncodeDate(2023, 1, 1));
  Scale.SetRangeHigh(EncodeDate(2024, 1, 1));
  list = Scale.TickList();
  // Ticks fall on quarters. The lower bound, 1 January 2023, gets no label, while the upper bound
  // does.
  EXPECT_THAT(LabelsOf(list), ElementsAre("Apr-2023", "Jul-2023", "Oct-2023", "Jan-2024"));
  EXPECT_TRUE(list.CentreOnOwnHeight);

  // Over 36 hours the date line comes with the first main tick of each day only.
  const double day = EncodeDate(2024, 3, 15);
  Scale.SetRangeLow(day);
  // Date scales count in days, so 1.5 is 36 hours and the range touches two calendar days.
  Scale.SetRangeHigh(day + 1.5);
  list = Scale.TickList();
  std::vector<std::string> dates;
  for (const TTick& t : list.Ticks)
    if (t.DateLine) dates.push_back(t.DateText);
  EXPECT_THAT(dates, ElementsAre("15-Mar-2024", "16-Mar-2024"));
}

TEST_F(TickList, DateTimeMessagesReplaceTheTicks) {
  Scale.SetLabelType(TFigType::ftDateTime);
  // Reversed bounds are an error for date scales only in this label mode; a numeric scale accepts
  // them, as the descending case of the walk table shows.
  Setup(ST::sctXB, 10, 5);
  TTickList list = Scale.TickList();
  EXPECT_EQ(list.Message, TTickMessage::InvalidRange);
  EXPECT_TRUE(list.Ticks.empty());
  // The message sits at the middle of the range, (10 + 5) / 2 = 7.5.
  EXPECT_EQ(list.MessagePixel, Scale.ValueToPixel(7.5));
  // The bounds are in order here but only 0.02 seconds apart, as a day has 86400 seconds.
  Setup(ST::sctXB, 1, 1 + 0.02 / 86400);
  EXPECT_EQ(Scale.TickList().Message, TTickMessage::ShortRange);
}

// One scale setting of the walk table.
struct TWalkCase {
  // Becomes the suffix of the test name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* Name;
  ST Type;
  double Low;
  double High;
  TFigType Labels = TFigType::ftNum;
  bool Logarithmic = false;
  bool ShortTicks = true;
};

class TickListWalk : public ScaleHarness, public ::testing::WithParamInterface<TWalkCase> {};

// Every tick of the list raises OnScaleTickDrawn at its pixel, the recorded ones fill TickValues
// and the labelled ones (with their date lines) reach OnBeforeTickLabel, all in list order.
TEST_P(TickListWalk, DrawingFollowsTheList) {
  const TWalkCase& c = GetParam();
  Scale.SetLabelType(c.Labels);
  Setup(c.Type, c.Low, c.High);
  Scale.SetLogarithmic(c.Logarithmic);
  Scale.SetShortTicks(c.ShortTicks);
  Scale.SetUserTickText("a|b|c");
  // Taken from the same settings as the drawing that follows; a setter called between the two
  // could make them differ.
  const TTickList list = Scale.TickList();
  Draw();

  const bool horizontal = c.Type == ST::sctXB || c.Type == ST::sctXT;
  // The margins are 20 pixels, which puts the bottom axis at y = 300 - 20 - 1 = 279 and the right
  // one at x = 400 - 20 - 1 = 379. Top and left axes lie at 20.
  const int axis = c.Type == ST::sctXB ? H - 20 - 1 : c.Type == ST::sctYR ? W - 20 - 1 : 20;
  std::vector<double> recorded, events;
  std::vector<std::string> labels;
  std::vector<platform::TPoint> points;
  for (const TTick& t : list.Ticks) {
    if (t.Recorded) recorded.push_back(t.Value);
    // The flag decides which value the event reports: the cleaned EventValue when it comes after
    // the label, otherwise the raw Value.
    events.push_back(list.TickEventAfterLabel ? t.EventValue : t.Value);
    points.push_back(horizontal ? platform::TPoint{t.Pixel, axis}
                                : platform::TPoint{axis, t.Pixel});
    // The order of these two lines matters: a tick with a date line offers its label first and its
    // date second.
    if (t.Labelled) labels.push_back(t.Label);
    if (t.DateLine) labels.push_back(t.DateText);
  }
  EXPECT_FALSE(list.Ticks.empty());
  // Compared exactly, without the tolerance of ValuesNear, because the drawing must pass on the
  // very doubles of the list.
  EXPECT_THAT(Recorded(), ElementsAreArray(recorded));
  EXPECT_THAT(TickEvents(), ElementsAreArray(events));
  EXPECT_THAT(Labels(), ElementsAreArray(labels));
  const auto ticks = Entries(TEntry::Tick);
  // Has to stop the test on a mismatch, since the loop below indexes points by the number of
  // logged ticks.
  ASSERT_EQ(ticks.size(), points.size());
  for (std::size_t i = 0; i < ticks.size(); ++i)
    EXPECT_EQ((platform::TPoint{ticks[i].X, ticks[i].Y}), points[i]) << "tick " << i;
}

const double Day = EncodeDate(2024, 3, 15);

// The rows cover all four axis positions, linear and logarithmic spacing, and several date spans.
// Ranges of ftTime rows are in seconds, those of ftDateTime rows in days.
INSTANTIATE_TEST_SUITE_P(
    Cases, TickListWalk,
    ::testing::Values(
        TWalkCase{"LinearBottom", ST::sctXB, 0, 100},
        TWalkCase{"LinearTopNoShort", ST::sctXT, -3.7, 12.4, TFigType::ftNum, false, false},
        TWalkCase{"LinearLeftDescending", ST::sctYL, 100, 0},
        TWalkCase{"LinearRightZeroNoise", ST::sctYR, -0.3, 0.3},
        TWalkCase{"NoFigures", ST::sctXB, 0, 10, TFigType::ftNoFigs},
        TWalkCase{"UserText", ST::sctYL, 0, 10, TFigType::ftUserText},
        TWalkCase{"LogBottomNoShort", ST::sctXB, 1, 100, TFigType::ftNum, true, false},
        TWalkCase{"LogLeft", ST::sctYL, 0.01, 1000, TFigType::ftNum, true},
        TWalkCase{"LogUnderOneDecade", ST::sctYR, 2, 9, TFigType::ftNum, true},
        TWalkCase{"SecondsBottom", ST::sctXB, 0, 3600, TFigType::ftTime},
        TWalkCase{"SecondsLeft", ST::sctYL, 0, 1, TFigType::ftTime},
        TWalkCase{"HoursWithDateLines", ST::sctXT, Day, Day + 1.5, TFigType::ftDateTime},
        TWalkCase{"Days", ST::sctYR, Day, Day + 10, TFigType::ftDateTime},
        TWalkCase{"Months", ST::sctXB, Day, Day + 400, TFigType::ftDateTime, false, false},
        TWalkCase{"Years", ST::sctYL, Day, Day + 20000, TFigType::ftDateTime}),
    [](const ::testing::TestParamInfo<TWalkCase>& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace zrb::testing
