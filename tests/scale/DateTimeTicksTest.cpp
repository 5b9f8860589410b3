// ftDateTime scales: the choice of routine by days per tick interval and orientation, the
// calendar sequences, their labels and date lines, and the messages.
#include <gmock/gmock.h>

#include <limits>

#include "ScaleHarness.h"
#include "plotvane/scale/DateTimeText.h"

namespace zrb::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ST = TScaleType;

// A whole number, so adding the fractions below gives plain times on this day.
const double Day = EncodeDate(2024, 3, 15);
constexpr double Hour = 1.0 / 24;
constexpr double Minute = Hour / 60;
constexpr double Second = Minute / 60;

// The label type is set once, before the range is known. The tests count on Setup leaving it
// alone.
class DateScale : public ScaleHarness {
 protected:
  DateScale() { Scale.SetLabelType(TFigType::ftDateTime); }
  TDTLabel& Format() { return *Scale.DateFormat(); }
};

TEST_F(DateScale, OneDayInFourIntervalsGetsSixHourSteps) {
  // One day over four intervals is 0.25 days, which picks the six-hour step.
  Setup(ST::sctXB, Day, Day + 1);
  Scale.SetMinTicks(4);
  Draw();
  // Two-hour short ticks, labelled main ticks every six hours, and a date line at the first
  // main tick of each day.
  EXPECT_THAT(Recorded(), ValuesNear(Steps(Day, 2 * Hour, Day + 1)));
  EXPECT_THAT(Labels(), ElementsAre("00:00", "15-Mar-2024", "06:00", "12:00", "18:00", "00:00",
                                    "16-Mar-2024"));
  // Per main tick: line, time label, date line, then the tick event.
  EXPECT_EQ(Order().substr(0, 5), "LXLXT");
  // The date line is one text line further from the axis than the time label.
  const auto texts = Entries(TEntry::Text);
  // Y is the top of the text and 16 the height of one line: the time label starts at 256 and the
  // date line at 240.
  EXPECT_EQ(texts[0].Y, 279 - 7 - 16);
  EXPECT_EQ(texts[1].Y, 279 - 16 - 7 - 16);
  EXPECT_EQ(texts[1].X, 2);

  // Only the orientation changes here; range and tick count carry over. Indexing from 0 again
  // relies on Draw() starting with an empty log.
  Scale.SetScaleType(ST::sctYL);
  Draw();
  const auto vtexts = Entries(TEntry::Text);
  const int y0 = Scale.ValueToPixel(Day);
  // The 16 pixel label is centred on its tick. The date line starts at y0 - 24 and so ends exactly
  // where the time label begins.
  EXPECT_EQ(vtexts[0].Y, y0 - 8);
  EXPECT_EQ(vtexts[1].Y, y0 - 24);
  EXPECT_EQ(vtexts[1].X, 28);
}

// An axis line at either end of the int range: the date line, one text line further out than
// the time label, stays on the axis's side however far out it is, never wrapped to the other.
TEST_F(DateScale, DateLineOfAnAxisAtTheEndsOfTheIntRange) {
  for (const ST type : {ST::sctXB, ST::sctXT}) {
    // Five pixels from the limit is less than one text line. On the bottom scale, for example, min
    // + 5 less 16 would wrap to a large positive Y, which the sign comparison below detects.
    for (const int pos :
         {std::numeric_limits<int>::max() - 5, std::numeric_limits<int>::min() + 5}) {
      Setup(type, Day, Day + 1);
      Scale.SetMinTicks(4);
      // DrawHorizScale is called directly to pass an axis position of its own, so the log has to
      // be cleared by hand.
      Log.clear();
      Scale.DrawHorizScale(*Bitmap.Canvas(), pos);
      const auto texts = Entries(TEntry::Text);
      // Stops the test before texts[1] could be read out of bounds.
      ASSERT_GE(texts.size(), 2u);
      EXPECT_EQ(texts[1].Y > 0, pos > 0) << static_cast<int>(type) << " at " << pos;
    }
  }
}

// Span is added to Low to get the high end of the range.
struct ModeCase {
  ST Type;
  double Low, Span;
  std::vector<std::string> Labels;
};

class TimeOfDayModeTest : public DateScale, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(TimeOfDayModeTest, LabelsOnWholeSteps) {
  const ModeCase& c = GetParam();
  Setup(c.Type, c.Low, c.Low + c.Span);
  // The harness default of three intervals applies, as MinTicks is not set here.
  Scale.SetShortTicks(false);
  Draw();
  EXPECT_THAT(Labels(), ElementsAreArray(c.Labels));
}

const double TenAM = Day + 10 * Hour;
// No range starts on a whole step, so the first label shows the rounding up. In the second case 70
// s over three intervals is 23.3 s, which gives 20 s steps: from 10:00:01 the ticks are :20, :40
// and 10:01:00, and the next one would lie past the end at 10:01:11.
INSTANTIATE_TEST_SUITE_P(
    Modes, TimeOfDayModeTest,
    ::testing::Values(
        // 70 minutes in 3 intervals: twenty-minute steps from the first one after 10:01.
        ModeCase{
            ST::sctXT, TenAM + Minute, 70 * Minute, {"10:20", "15-Mar-2024", "10:40", "11:00"}},
        ModeCase{ST::sctXB,
                 TenAM + Second,
                 70 * Second,
                 {"10:00:20", "15-Mar-2024", "10:00:40", "10:01:00"}},
        // 0.11 s per interval: hundredths on vertical scales only.
        ModeCase{ST::sctYR,
                 TenAM + 0.005 * Second,
                 0.33 * Second,
                 {"10:00:00.10", "15-Mar-2024", "10:00:00.20", "10:00:00.30"}}));

TEST_F(DateScale, TimeFormatsOnAScale) {
  Setup(ST::sctXB, Day, Day + 1);
  Scale.SetMinTicks(4);
  Scale.SetShortTicks(false);
  // Without date lines the list holds the time labels alone.
  Format().SetDateForTime(TDateForTime::dtNone);
  Format().SetTimeFormat(TTimeFormat::tfAMPM);
  Draw();
  EXPECT_THAT(Labels(), ElementsAre("12am", "6am", "12pm", "6pm", "12am"));
  Format().SetTimeFormat(TTimeFormat::tfHHhMM);
  // The hour-only form contains no separator, so this must not show in the labels.
  Format().SetTimeSeparator('.');
  Draw();
  EXPECT_THAT(Labels(), ElementsAre("0h", "6h", "12h", "18h", "0h"));
}

TEST_F(DateScale, DateLinesPerDateForTime) {
  // 36 hours in three intervals: main ticks at 0, 12, 24 and 36 hours.
  Setup(ST::sctXB, Day, Day + 1.5);
  Scale.SetShortTicks(false);
  struct Case {
    TDateForTime When;
    std::vector<std::string> Labels;
  };
  // The third tick is midnight of the next day, which is what sets one date per day apart from one
  // per chart.
  for (const Case& c :
       {Case{TDateForTime::dtNone, {"00:00", "12:00", "00:00", "12:00"}},
        Case{TDateForTime::dtOnePerChart, {"00:00", "15-Mar-2024", "12:00", "00:00", "12:00"}},
        Case{TDateForTime::dtOnePerDay,
             {"00:00", "15-Mar-2024", "12:00", "00:00", "16-Mar-2024", "12:00"}},
        Case{TDateForTime::dtAllTicks,
             {"00:00", "15-Mar-2024", "12:00", "15-Mar-2024", "00:00", "16-Mar-2024", "12:00",
              "16-Mar-2024"}}}) {
    // The same scale is drawn again for each case, so a date written by the previous drawing must
    // not suppress the first date of this one.
    Format().SetDateForTime(c.When);
    Draw();
    EXPECT_THAT(Labels(), ElementsAreArray(c.Labels)) << static_cast<int>(c.When);
  }
}

TEST_F(DateScale, DaysOnMultiplesCountedFromJanuaryFirst) {
  // Ten days over three intervals gives three-day steps. 10 January is nine days after 1 January,
  // a multiple of three, so the low end itself gets a tick.
  const double low = EncodeDate(2024, 1, 10);
  Setup(ST::sctXB, low, low + 10);
  Scale.SetShortTicks(false);
  Draw();
  EXPECT_THAT(Labels(), ElementsAre("10-Jan-2024", "13-Jan-2024", "16-Jan-2024", "19-Jan-2024"));
  EXPECT_THAT(Recorded(), ValuesNear(Steps(low, 3, low + 9)));
  Scale.SetShortTicks(true);
  Draw();
  EXPECT_THAT(Recorded(), ValuesNear(Steps(low, 1, low + 10)));
  // Daily short ticks are recorded too, but they carry no label.
  EXPECT_EQ(Labels().size(), 4u);

  Format().SetDateOrder(TDateOrder::doMMDDYY);
  Format().SetYearLength(TYearLength::ylYY);
  Format().SetMonthName(false);
  Format().SetDateSeparator('/');
  Draw();
  EXPECT_EQ(Labels().front(), "01/10/24");
}

TEST_F(DateScale, MonthsAdvanceAtLeastOnceWithoutShortTicks) {
  Setup(ST::sctXB, EncodeDate(2023, 1, 1), EncodeDate(2024, 1, 1));
  Scale.SetShortTicks(false);
  Draw();
  // The range starts exactly on a month step, yet January is missing: without short ticks the
  // sequence moves on one step before its first tick.
  EXPECT_THAT(Labels(), ElementsAre("Apr-2023", "Jul-2023", "Oct-2023", "Jan-2024"));
  Scale.SetShortTicks(true);
  Draw();
  // Twelve month starts in 2023 and the one that ends the range.
  EXPECT_EQ(Scale.NumTicks(), 13);
  EXPECT_THAT(Labels(), ElementsAre("Jan-2023", "Apr-2023", "Jul-2023", "Oct-2023", "Jan-2024"));
  Format().SetDateOrder(TDateOrder::doYYMMDD);
  Format().SetYearLength(TYearLength::ylNone);
  Draw();
  EXPECT_THAT(Labels(), ElementsAre("Jan", "Apr", "Jul", "Oct", "Jan"));
}

TEST_F(DateScale, YearsInDecadesWithHalfDecadeShortTicks) {
  // Fifty years over three intervals is about 17 years each, which gives steps of ten.
  Setup(ST::sctYL, EncodeDate(2000, 1, 1), EncodeDate(2050, 1, 1));
  Draw();
  EXPECT_EQ(Scale.NumTicks(), 11);
  EXPECT_THAT(Labels(), ElementsAre("2000", "2010", "2020", "2030", "2040", "2050"));
  Format().SetYearLength(TYearLength::ylYY);
  Scale.SetShortTicks(false);
  Draw();
  // Unlike the month sequence, this one keeps its first tick at 2000 when short ticks are off.
  EXPECT_EQ(Scale.NumTicks(), 6);
  EXPECT_THAT(Labels(), ElementsAre("00", "10", "20", "30", "40", "50"));
  // A year in the range's first day already counts only when the range starts on 1 January.
  Scale.SetRangeLow(EncodeDate(2000, 1, 2));
  Draw();
  EXPECT_EQ(Labels().front(), "10");
}

TEST_F(DateScale, SequencesEndAtTheLastRepresentableDate) {
  // About 45000 days over three intervals is some 41 years each. The step after 9990 would pass
  // the year 9999, so the sequence puts its last value on the last representable date instead.
  Setup(ST::sctXB, EncodeDate(9990, 1, 1), 3000000);
  Draw();
  EXPECT_THAT(Recorded(),
              ValuesNear(std::vector<double>{EncodeDate(9990, 1, 1), LastRepresentableDate}));
  Setup(ST::sctXB, LastRepresentableDate - 5, LastRepresentableDate + 5);
  Draw();
  EXPECT_EQ(Recorded().back(), LastRepresentableDate);
  // Daily ticks from five days before the last date up to that date; the five days beyond it get
  // none.
  EXPECT_EQ(Scale.NumTicks(), 6);
  Setup(ST::sctXB, EncodeDate(9999, 1, 1), LastRepresentableDate + 600);
  Draw();
  // Month ticks fall on the first of a month, so here the end is 1 December and not the last
  // representable day.
  EXPECT_EQ(Recorded().back(), EncodeDate(9999, 12, 1));
}

// Lines holds the message in drawing order, one entry for each line of text.
struct MessageCase {
  ST Type;
  double Low, High;
  int MinTicks;
  std::vector<std::string> Lines;
};

class MessageTest : public DateScale, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageTest, ReplacesTheTicks) {
  const MessageCase& c = GetParam();
  Setup(c.Type, c.Low, c.High);
  Scale.SetMinTicks(c.MinTicks);
  Draw();
  // Texts() includes the message, whereas Labels() must stay empty because no tick was drawn.
  EXPECT_THAT(Texts(), ElementsAreArray(c.Lines));
  EXPECT_THAT(Labels(), IsEmpty());
  EXPECT_THAT(TickEvents(), IsEmpty());
  EXPECT_EQ(Scale.NumTicks(), 0);
  // The message sits at the middle of the range, which is the same pixel when the bounds are
  // reversed.
  const int middle = Scale.ValueToPixel((c.Low + c.High) / 2);
  const auto texts = Entries(TEntry::Text);
  const bool horizontal = c.Type == ST::sctXB || c.Type == ST::sctXT;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    const int w = static_cast<int>(texts[k].Text.size()) * 8;
    if (horizontal) {
      EXPECT_EQ(texts[k].X, middle - w / 2);
      EXPECT_EQ(texts[k].Y, (c.Type == ST::sctXB ? 279 : 20) + 7);
    } else {
      // Left scales start the lines at a fixed X; right scales align their ends 2 pixels short of
      // the axis position, so each X depends on the line's width.
      EXPECT_EQ(texts[k].X, c.Type == ST::sctYL ? 22 : 379 - w - 2);
      // The first line starts 16 pixels above the middle however many lines follow.
      EXPECT_EQ(texts[k].Y, middle - 16 + static_cast<int>(k) * 16);
    }
  }
}

// Vertical scales break the same message into short lines, so both forms are listed.
const std::vector<std::string> InvalidH = {"invalid DateTime scale"};
const std::vector<std::string> InvalidV = {"invalid", "DateTime", "scale"};
const std::vector<std::string> ShortH = {"DateTime range is below 1 second"};
const std::vector<std::string> ShortV = {"DateTime", "range is", "below 1", "second"};
// -693594 is one day before 1 January of year 1, and 3000001 is one above the highest bound that
// other tests draw. 20 ms over three intervals is under 7 ms each, less than the hundredth of a
// second that is the finest step.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageTest,
    ::testing::Values(MessageCase{ST::sctXB, Day + 1, Day, 3, InvalidH},
                      MessageCase{ST::sctYL, Day + 1, Day, 3, InvalidV},
                      MessageCase{ST::sctYR, -693594, Day, 3, InvalidV},
                      MessageCase{ST::sctXT, Day, 3000001, 3, InvalidH},
                      // MinTicks 0 cannot divide the range into intervals.
                      MessageCase{ST::sctXT, Day, Day + 1, 0, InvalidH},
                      // 20 ms: too short everywhere; 0.3 s: hundredths only vertically.
                      MessageCase{ST::sctXB, Day, Day + 0.02 * Second, 3, ShortH},
                      MessageCase{ST::sctYR, Day, Day + 0.02 * Second, 3, ShortV},
                      MessageCase{ST::sctXT, Day, Day + 0.3 * Second, 3, ShortH}));

TEST_F(DateScale, HundredthsOnVerticalScalesWhereHorizontalOnesGiveUp) {
  // A tenth of a second per interval, the same range that gives the "below 1 second" message on a
  // horizontal scale.
  Setup(ST::sctYL, Day, Day + 0.3 * Second);
  Draw();
  EXPECT_GT(Scale.NumTicks(), 0);
  EXPECT_EQ(Labels().front().size(), std::string("00:00:00.00").size());
}

}  // namespace
}  // namespace zrb::testing
