/*
 * Checks the date and time helpers that a time axis needs: turning calendar dates into day numbers
 * and back, writing them as text, and choosing tick steps. A value counts days from 1899-12-30,
 * and its fraction is the time of day. Layouts come from BuildDateFormat, BuildMonthFormat or
 * TimeOfDayLayout and are then handed to FormatDateTimeValue, so an expected string checks the
 * builder and the formatter together. The tests share only constants and can run in any order.
 */
#include "plotvane/scale/DateTimeText.h"

#include <gtest/gtest.h>

#include "plotvane/scale/ScaleDrawer.h"

namespace zrb {
namespace {

// 2024-03-15 14:30:15.25
const double Afternoon = EncodeDate(2024, 3, 15) + (14 * 3600 + 30 * 60 + 15.25) / 86400.0;

TEST(DateTimeText, CalendarRoundTrip) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1, 1, 1), -693593);
  EXPECT_EQ(EncodeDate(9999, 12, 31), LastRepresentableDate);
  // Near day 45366 neighbouring doubles lie about 0.6 microseconds apart, so the stored 15.25 s is
  // not exact. The split has to round to the millisecond, since plain truncation could give 249.
  const TCivilDateTime t = SplitDateTime(Afternoon);
  EXPECT_EQ(t.Year, 2024);
  EXPECT_EQ(t.Month, 3);
  EXPECT_EQ(t.Day, 15);
  EXPECT_EQ(t.Hour, 14);
  EXPECT_EQ(t.Minute, 30);
  EXPECT_EQ(t.Second, 15);
  EXPECT_EQ(t.Milli, 250);
}

TEST(DateTimeText, NegativeValuesAreContinuousDays) {
  const TDateLayout layout = BuildDateFormat(true, TYearLength::ylYYYY, TDateOrder::doDDMMYY, '-');
  const TDateLayout clock = TimeOfDayLayout(TTimeOfDayMode::Seconds, TTimeFormat::tfHHMMSS, ':');
  // Negative values are floored, not cut towards zero: -1.25 is day -2, which is 28-Dec-1899, plus
  // 0.75 of a day, which is 18:00.
  EXPECT_EQ(FormatDateTimeValue(layout, -1.25), "28-Dec-1899");
  EXPECT_EQ(FormatDateTimeValue(clock, -1.25), "18:00:00");
  // Within 1e-8 below a whole negative day: that day at midnight.
  EXPECT_EQ(FormatDateTimeValue(layout, -2.000000009), "28-Dec-1899");
  EXPECT_EQ(FormatDateTimeValue(clock, -2.000000009), "00:00:00");
  EXPECT_EQ(FormatDateTimeValue(clock, 5e-9), "00:00:00");
  // A value a hair below a whole hour shows that hour.
  EXPECT_EQ(FormatDateTimeValue(clock, 45000.5 - 1e-12), "12:00:00");
}

struct LayoutCase {
  TTimeOfDayMode Mode;
  TTimeFormat Format;
  const char* Text;
};

class TimeLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TimeLayoutTest, FormatsTheAfternoon) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(FormatDateTimeValue(TimeOfDayLayout(c.Mode, c.Format, ':'), Afternoon), c.Text);
}

using M = TTimeOfDayMode;
using TF = TTimeFormat;
// In Hours mode tfHHMMSS still writes the minutes, while the other two formats stop at the hour.
// The 'h' takes the place of the first separator, and the am/pm form puts '.' before the seconds
// whatever separator is passed.
INSTANTIATE_TEST_SUITE_P(ModesAndFormats, TimeLayoutTest,
                         ::testing::Values(LayoutCase{M::Hours, TF::tfHHMMSS, "14:30"},
                                           LayoutCase{M::Hours, TF::tfHHhMM, "14h"},
                                           LayoutCase{M::Hours, TF::tfAMPM, "2pm"},
                                           LayoutCase{M::Minutes, TF::tfHHMMSS, "14:30"},
                                           LayoutCase{M::Minutes, TF::tfHHhMM, "14h30"},
                                           LayoutCase{M::Minutes, TF::tfAMPM, "2:30pm"},
                                           LayoutCase{M::Seconds, TF::tfHHMMSS, "14:30:15"},
                                           LayoutCase{M::Seconds, TF::tfHHhMM, "14h30:15"},
                                           LayoutCase{M::Seconds, TF::tfAMPM, "2:30.15pm"},
                                           LayoutCase{M::Centis, TF::tfHHMMSS, "14:30:15.25"},
                                           LayoutCase{M::Centis, TF::tfHHhMM, "14h30:15.25"},
                                           LayoutCase{M::Centis, TF::tfAMPM, "2:30.15.25pm"}));

TEST(DateTimeText, TwelveHourClockAroundMidnightAndNoon) {
  // Hours 0 and 12 both have to read 12, and the am/pm form has no leading zero.
  const TDateLayout l = TimeOfDayLayout(M::Hours, TF::tfAMPM, ':');
  EXPECT_EQ(FormatDateTimeValue(l, 45000.0), "12am");
  EXPECT_EQ(FormatDateTimeValue(l, 45000.5), "12pm");
  EXPECT_EQ(FormatDateTimeValue(l, 45000.0 + 9.0 / 24), "9am");
  EXPECT_EQ(FormatDateTimeValue(TimeOfDayLayout(M::Minutes, TF::tfHHMMSS, '.'), 45000.0 + 1.0 / 24),
            "01.00");
}

TEST(DateTimeText, DateLayoutsForEveryOrderAndYearLength) {
  const double ides = EncodeDate(2024, 3, 15);
  struct Case {
    bool MonthName;
    TYearLength Year;
    TDateOrder Order;
    const char* Day;
    const char* Month;
  };
  using Y = TYearLength;
  using O = TDateOrder;
  // With ylNone the separator next to the year must go too, so no text starts or ends with '-'.
  // The month layouts keep the same order without the day.
  for (const Case& c : {Case{true, Y::ylYYYY, O::doDDMMYY, "15-Mar-2024", "Mar-2024"},
                        Case{true, Y::ylYYYY, O::doMMDDYY, "Mar-15-2024", "Mar-2024"},
                        Case{true, Y::ylYYYY, O::doYYMMDD, "2024-Mar-15", "2024-Mar"},
                        Case{false, Y::ylYY, O::doDDMMYY, "15-03-24", "03-24"},
                        Case{false, Y::ylYY, O::doYYMMDD, "24-03-15", "24-03"},
                        Case{true, Y::ylNone, O::doDDMMYY, "15-Mar", "Mar"},
                        Case{true, Y::ylNone, O::doMMDDYY, "Mar-15", "Mar"},
                        Case{false, Y::ylNone, O::doYYMMDD, "03-15", "03"}}) {
    EXPECT_EQ(FormatDateTimeValue(BuildDateFormat(c.MonthName, c.Year, c.Order, '-'), ides), c.Day);
    EXPECT_EQ(FormatDateTimeValue(BuildMonthFormat(c.MonthName, c.Year, c.Order, '-'), ides),
              c.Month);
  }
  EXPECT_EQ(
      FormatDateTimeValue(BuildDateFormat(false, Y::ylYYYY, O::doDDMMYY, '/'), EncodeDate(5, 7, 1)),
      "01/07/0005");
}

TEST(DateTimeText, MonthNamesOfTheCLocale) {
  EXPECT_STREQ(ShortMonthName(1), "Jan");
  EXPECT_STREQ(ShortMonthName(12), "Dec");
}

TEST(FormatSeconds, ClockTimesWithAndWithoutMillis) {
  // The first column is kept for the sign, a space when the value is not negative, so texts line
  // up. 3725.5 s is 1 h, 2 min and 5.5 s.
  EXPECT_EQ(FormatSeconds(3600 + 120 + 5.5, true), " 01:02:05.500");
  EXPECT_EQ(FormatSeconds(1200, false), " 00:20:00");
  EXPECT_EQ(FormatSeconds(-90, false), "-00:01:30");
  EXPECT_EQ(FormatSeconds(0.2, true), " 00:00:00.200");
  // Hours are not wrapped at 24 and may grow beyond two digits.
  EXPECT_EQ(FormatSeconds(100 * 3600.0, false), " 100:00:00");
}

TEST(ChooseTimeStep, FirstWholeMultipleAtOrAfterLow) {
  // One day in four intervals: six-hour steps with two-hour short steps.
  const double day = EncodeDate(2024, 3, 15);
  // The second argument is the number of units in a day and the third the wanted interval in days.
  // Steps count from midnight, so a low end at 0.3 moves up to 0.5.
  TTimeStep s = ChooseTimeStep(1, 24, 0.25, day + 0.3);
  EXPECT_NEAR(static_cast<double>(s.Step), 0.25, 1e-15);
  EXPECT_NEAR(static_cast<double>(s.Short), 2.0 / 24, 1e-15);
  EXPECT_NEAR(static_cast<double>(s.First), day + 0.5, 1e-9);
  s = ChooseTimeStep(1, 24, 0.25, day + 0.25);
  EXPECT_NEAR(static_cast<double>(s.First), day + 0.25, 1e-9);
  // Before 1899-12-30 the time of day still counts from midnight.
  s = ChooseTimeStep(1, 24, 0.25, -2.0);
  EXPECT_NEAR(static_cast<double>(s.First), -2.0, 1e-9);
  s = ChooseTimeStep(1, 24, 0.25, -1.9);
  // Day -2 starts at -2.0, so -1.9 is 0.1 into it and the next quarter is -1.75.
  EXPECT_NEAR(static_cast<double>(s.First), -1.75, 1e-9);
  // Twenty minutes per interval on the minute row; tiny ranges fall back to position 1.
  s = ChooseTimeStep(2, 1440, 23.0 / 1440, day);
  // The wanted 23 minutes go down to the 20 minute step.
  EXPECT_NEAR(static_cast<double>(s.Step * 1440), 20, 1e-9);
  EXPECT_NEAR(static_cast<double>(s.Short * 1440), 5, 1e-9);
  s = ChooseTimeStep(4, 8640000, 1e-9, day);
  EXPECT_NEAR(static_cast<double>(s.Step * 8640000), 1, 1e-9);
}

}  // namespace
}  // namespace zrb
