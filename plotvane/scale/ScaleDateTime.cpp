// Time and date scales: seconds as clock times (ftTime) and date/time values (ftDateTime) with
// ticks on whole hundredths, seconds, minutes, hours, days, months or years.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "plotvane/scale/ScaleDrawer.h"
#include "plotvane/scale/ScaleTicks.h"

namespace zrb {

namespace {

// Applied as a factor, not as an added amount, so the slack it gives is in proportion to the
// bound, and a bound of exactly 0 does not move.
constexpr long double Q = RelTolerance;

// ftTime steps in seconds with their subdivisions; index 0 stands for step 0.
struct TSecondsStep {
  // Sub is the number of short intervals in one main step: {30, 6} puts a short tick on each 5
  // seconds.
  long double Step;
  int Sub;
};
// The steps must stay in ascending order, because TimeRoutine searches from the last entry down
// and stops at the first step that fits. Inserting or removing a row also shifts LastSecondsStep
// and LastMillisStep.
constexpr std::array<TSecondsStep, 29> SecondsSteps = {{
    {0, 1},    {0.001L, 5}, {0.002L, 4}, {0.005L, 5}, {0.01L, 5}, {0.02L, 4}, {0.05L, 5}, {0.1L, 5},
    {0.2L, 4}, {0.5L, 5},   {1, 5},      {2, 4},      {5, 5},     {10, 5},    {20, 4},    {30, 6},
    {60, 6},   {120, 6},    {180, 6},    {300, 5},    {600, 5},   {1200, 6},  {1800, 6},  {3600, 6},
    {7200, 4}, {14400, 4},  {21600, 6},  {43200, 6},  {86400, 6},
}};
constexpr int LastSecondsStep = 28;
// Steps up to this index are below one second and get milliseconds in their labels.
constexpr int LastMillisStep = 9;

// Calendar steps: main and short step per row, in the row's unit.
struct TCalendarRow {
  std::array<int, 6> Main;
  std::array<int, 6> Short;
};
// Main must ascend within a row, since RowPosition walks it from the end. Each short step divides
// its main step, so main ticks always fall on the short tick grid.
constexpr std::array<TCalendarRow, 5> CalendarRows = {{
    {{1, 2, 3, 6, 8, 12}, {1, 1, 1, 2, 2, 3}},      // hours
    {{1, 2, 5, 10, 20, 30}, {1, 1, 1, 2, 5, 10}},   // minutes, also seconds
    {{1, 2, 3, 7, 14, 28}, {1, 1, 1, 1, 7, 7}},     // days
    {{1, 2, 5, 10, 20, 50}, {1, 1, 1, 5, 10, 10}},  // hundredths of a second
    {{1, 2, 3, 4, 6, 12}, {1, 1, 1, 1, 1, 1}},      // months
}};
// Row numbers count from 1; code that indexes CalendarRows subtracts 1.
constexpr int RowHours = 1;
constexpr int RowMinutes = 2;
constexpr int RowDays = 3;
constexpr int RowCentis = 4;

// The largest position of the row whose main step is not above X (position 1 when none is).
int RowPosition(int Row, long double X) {
  const TCalendarRow& row = CalendarRows[static_cast<std::size_t>(Row - 1)];
  int j = 6;
  // Stopping at position 1 keeps the index valid when X is below the smallest step. In the minutes
  // row, X = 7 passes over 30, 20 and 10 and ends at position 3, the step of 5.
  while (j > 1 && X < row.Main[static_cast<std::size_t>(j - 1)])
    --j;
  return j;
}

// Valid date/time ranges run from 0001-01-01 to a little after 9999-12-31.
constexpr double FirstValidDate = -693593;
// A range may end past the last date that can be encoded, so the day, month and year routines each
// stop their own walk at the end of year 9999.
constexpr double LastValidDate = 3000000;

// Days between ticks at which each routine takes over. Horizontal scales use the coarser
// rounded constants for the two finest thresholds.
constexpr long double CentisLimit = 1.1574074074074074e-07L;
constexpr long double SecondLimitVert = 1.1574074074074073e-05L;
constexpr long double SecondLimitHoriz = 1.1574e-05L;
constexpr long double MinuteLimitVert = 0.0006944444444444445L;
constexpr long double MinuteLimitHoriz = 0.00069444L;
constexpr long double HourLimit = 0.041667L;

// In days, so about 0.86 milliseconds: a tick that rounding has pushed this little past the end of
// the range is still drawn.
constexpr long double DateTolerance = 1e-8L;

// For a positive B the result lies in [0, B) even when A is negative, as day numbers before
// 1899-12-30 are: FloorMod(-3, 7) is 4, where % alone gives -3.
long long FloorMod(long long A, long long B) {
  const long long m = A % B;
  return m < 0 ? m + B : m;
}

}  // namespace

// --- ftTime ----------------------------------------------------------------------------------

bool TScaleDrawer::TimeRoutine() {
  // A false result means that nothing has been recorded or drawn, here as well as at the step
  // check below.
  if (!RangeUsable() || S.FMinTicks == 0) return false;
  const long double low = S.FRangeLow;
  const long double high = S.FRangeHigh;
  const long double span = std::fabs(high - low);
  const long double dir = high > low ? 1.0L : -1.0L;
  int i = LastSecondsStep;
  // Picks the largest step that still gives at least MinTicks intervals. A span of 100 s with
  // MinTicks 5 allows 20 s per tick, so the step is 20 with short ticks 5 s apart.
  while (i > 0 && span / S.FMinTicks < SecondsSteps[static_cast<std::size_t>(i)].Step)
    --i;
  // The two end entries are only sentinels: below 0.001 s per tick, or from a whole day per tick
  // upward, this routine declines the range.
  if (i == 0 || i == LastSecondsStep) return false;

  // The step carries the sign of the direction, so on a falling range adding k * d walks downward
  // and (high - low) / d is still positive.
  const long double s = dir * SecondsSteps[static_cast<std::size_t>(i)].Step;
  const long double d = s / SecondsSteps[static_cast<std::size_t>(i)].Sub;
  // The limit is applied in long double before the cast, so a huge quotient cannot overflow the
  // int. The extra steps allow for a walk that begins at a main multiple before low.
  const int count =
      static_cast<int>(std::min<long double>(std::trunc((high - low) / d) + 5, MaxTickLoop));
  const long double q0 = low / s / Q;
  // Starting on a multiple of the main step keeps ticks on round values. Floor and trunc differ
  // only for a negative quotient: -2.5 becomes -3 on a horizontal scale and -2 on a vertical one.
  const long double first = (FHorizontal ? std::floor(q0) : std::trunc(q0)) * s;
  const long double lowBound = low >= 0 ? low * Q : low / Q;
  const long double highBound = high > 0 ? high / Q : high * Q;
  // Multiplying both sides by dir lets one comparison serve rising and falling ranges.
  auto inside = [&](long double v) {
    return dir * v >= dir * lowBound && dir * v <= dir * highBound;
  };

  if (S.FShortTicks) {
    // This pass visits main positions as well; the second pass then draws the longer line and the
    // label over them.
    for (int k = 0; k <= count; ++k) {
      const long double v = first + k * d;
      if (!inside(v)) continue;
      Record(v);
      const platform::TPoint p = TickPoint(v);
      TickLine(p, 4);
      TickDrawn(v, p);
    }
  }
  // Measured once, after the short tick events and before the first label, so all main labels of a
  // vertical scale are centred on the same height.
  const int h0 = FHorizontal ? 0 : C.TextHeight("0");
  for (int k = 0; k <= count; ++k) {
    const long double v = first + k * d;
    const long double q = v / s;
    // Rounds half away from zero. With four subdivisions q grows by 0.25 per tick, so only each
    // fourth value is within 0.01 of a whole number and counts as a main tick.
    const long double nearest = q >= 0 ? std::trunc(q + 0.5L) : std::trunc(q - 0.5L);
    if (!(std::fabs(q - nearest) < 0.01L) || !inside(v)) continue;
    // With short ticks on, a horizontal scale has already recorded this value in the first pass; a
    // vertical scale records it in both.
    if (!FHorizontal || !S.FShortTicks) Record(v);
    const platform::TPoint p = TickPoint(v);
    TickLine(p, MainTickLength());
    std::string text = FormatSeconds(v, i <= LastMillisStep);
    BeforeLabel(v, text);
    if (FHorizontal && text.size() > 255) text.resize(255);
    LabelAt(p, text, h0);
    TickDrawn(v, p);
  }
  return true;
}

// --- ftDateTime ------------------------------------------------------------------------------

void TScaleDrawer::DateTimeRoutine() {
  const double low = S.FRangeLow;
  const double high = S.FRangeHigh;
  // MinTicks 0 would divide the range by zero; such a scale is reported like a bad range.
  if (!std::isfinite(low) || !std::isfinite(high) || high < low || low < FirstValidDate ||
      high > LastValidDate || S.FMinTicks == 0)
    return Message(true);
  // Days per tick select the routine, tested from finest to coarsest so that each test relies on
  // the ones before it. Ten days with MinTicks 5 give r = 2 and DaysRoutine; one day with MinTicks
  // 6 gives about 0.167 and whole hours.
  const long double r = (static_cast<long double>(high) - low) / S.FMinTicks;
  // A range of zero width has r = 0 and ends here too.
  if (r <= CentisLimit) return Message(false);
  if (r <= (FHorizontal ? SecondLimitHoriz : SecondLimitVert)) {
    // Hundredths of a second are drawn on vertical scales only.
    if (FHorizontal) return Message(false);
    return TimeOfDayRoutine(TTimeOfDayMode::Centis, r);
  }
  if (r <= (FHorizontal ? MinuteLimitHoriz : MinuteLimitVert))
    return TimeOfDayRoutine(TTimeOfDayMode::Seconds, r);
  if (r <= HourLimit) return TimeOfDayRoutine(TTimeOfDayMode::Minutes, r);
  if (r <= 1) return TimeOfDayRoutine(TTimeOfDayMode::Hours, r);
  if (r <= 30) return DaysRoutine(r);
  if (r <= 366) return MonthsRoutine();
  YearsRoutine();
}

TTimeStep ChooseTimeStep(int Row, long double UnitsPerDay, long double DaysPerTick,
                         long double Low) {
  const long double u = UnitsPerDay;
  const int j = RowPosition(Row, DaysPerTick * u);
  const TCalendarRow& row = CalendarRows[static_cast<std::size_t>(Row - 1)];
  const long long step = row.Main[static_cast<std::size_t>(j - 1)];
  // Floor, not truncation: -1.25 splits into day -2 and fraction 0.75.
  const long double day = std::floor(Low);
  // The time of day in [0, 1), also before 1899-12-30.
  const long double fraction = Low - day;
  long long e = static_cast<long long>(std::ceil(fraction * u));
  // Here e turns from the next whole unit into the distance from it to the next multiple of step.
  // A unit already on a multiple would yield a full step, which is reset to 0 so that this tick is
  // not skipped.
  if (e != 0) {
    e = step - e % step;
    if (e == step) e = 0;
  }
  TTimeStep result;
  result.First = day + std::ceil(fraction * u + e) / u;
  result.Step = step / u;
  result.Short = row.Short[static_cast<std::size_t>(j - 1)] / u;
  return result;
}

// Draws one complete tick for the day, month and year routines. A main tick passes its label
// through BeforeLabel even when it is empty, and the tick event comes last.
void TScaleDrawer::DateTick(long double Value, bool Main, const std::string& Label) {
  Record(Value);
  const platform::TPoint p = TickPoint(Value);
  TickLine(p, Main ? MainTickLength() : 4);
  if (Main) {
    std::string text = Label;
    BeforeLabel(Value, text);
    // The height is taken after BeforeLabel, because the text may have changed there.
    LabelAt(p, text, FHorizontal ? 0 : C.TextHeight(text));
  }
  TickDrawn(Value, p);
}

void TScaleDrawer::TimeOfDayRoutine(TTimeOfDayMode Mode, long double DaysPerTick) {
  // Both tables are indexed by the numeric value of Mode and must follow its order. Units holds
  // units per day, for example 86400 x 100 = 8640000 hundredths.
  static constexpr int Rows[] = {0, RowHours, RowMinutes, RowMinutes, RowCentis};
  static constexpr long double Units[] = {0, 24, 1440, 86400, 8640000};
  const int m = static_cast<int>(Mode);
  const TTimeStep ts = ChooseTimeStep(Rows[m], Units[m], DaysPerTick, S.FRangeLow);
  const TDTLabel& fmt = *S.FDateFormat;
  const TDateLayout layout = TimeOfDayLayout(Mode, fmt.TimeFormat(), fmt.TimeSeparator());
  const long double low = S.FRangeLow;
  const long double high = S.FRangeHigh;

  long double start = ts.First;
  if (S.FShortTicks) {
    // Step back so the short ticks before the first main tick are drawn too.
    long double back = ts.First;
    // Each position is computed from First rather than by repeated subtraction, so rounding errors
    // do not add up. The loop ends at or below low, and the drawing loop skips what lies before
    // the range.
    for (int k = 1; k < MaxTickLoop && back > low; ++k)
      back = ts.First - k * ts.Short;
    start = back;
  }
  const long double increment = S.FShortTicks ? ts.Short : ts.Step;
  // Minus one means that no date line has been written yet.
  int lastDay = -1;
  for (int k = 0; k < MaxTickLoop; ++k) {
    const long double t = start + k * increment;
    if (!(t - high < DateTolerance)) break;
    if (t < low) continue;
    const long double q = t / ts.Step;
    // Dividing the whole date value works because the main steps of these rows divide a day
    // evenly, so each midnight is a multiple. Short ticks lie at least 0.2 of a step from a
    // multiple, so 0.1 separates the two kinds.
    const bool main = !S.FShortTicks || !(std::fabs(std::nearbyint(q) - q) > 0.1L);
    Record(t);
    const platform::TPoint p = TickPoint(t);
    TickLine(p, main ? MainTickLength() : 4);
    if (main) {
      std::string text = FormatDateTimeValue(layout, static_cast<double>(t));
      BeforeLabel(t, text);
      LabelAt(p, text, FHorizontal ? 0 : C.TextHeight(text));
      DateLine(t, p, lastDay);
    }
    TickDrawn(t, p);
  }
}

// Writes the date belonging to a time label, as often as DateForTime asks. LastDay is the caller's
// memory between ticks. Comparing the day of the month is enough, because main ticks are at most
// 12 hours apart and no day is jumped over.
void TScaleDrawer::DateLine(long double Value, platform::TPoint At, int& LastDay) {
  const TDTLabel& fmt = *S.FDateFormat;
  const TDateForTime when = fmt.DateForTime();
  if (when == TDateForTime::dtNone) return;
  const int day = SplitDateTime(static_cast<double>(Value)).Day;
  if (when == TDateForTime::dtOnePerChart && LastDay >= 0) return;
  if (when == TDateForTime::dtOnePerDay && day == LastDay) return;
  std::string text = FormatDateTimeValue(
      BuildDateFormat(fmt.MonthName(), fmt.YearLength(), fmt.DateOrder(), fmt.DateSeparator()),
      static_cast<double>(Value));
  BeforeLabel(Value, text);
  const platform::TSize size = C.TextExtent(text);
  if (FHorizontal) {
    // One line beyond the time label.
    HorizLabel(At.X, FAxisPos + (FDirY > 0 ? size.cy : -size.cy), text);
  } else {
    const long long x = FDirX > 0 ? static_cast<long long>(FAxisPos) + 8
                                  : static_cast<long long>(FAxisPos) - size.cx - 8;
    // With a text height of 14 the date starts 21 pixels above the tick and ends 7 above it, where
    // a time label of that height, centred on the tick, begins.
    Text(x, static_cast<long long>(At.Y) - 3 * (size.cy / 2), text);
  }
  if (when != TDateForTime::dtAllTicks) LastDay = day;
}

void TScaleDrawer::DaysRoutine(long double DaysPerTick) {
  const int j = RowPosition(RowDays, DaysPerTick);
  const TCalendarRow& row = CalendarRows[RowDays - 1];
  const long long step = row.Main[static_cast<std::size_t>(j - 1)];
  const long long shortStep = row.Short[static_cast<std::size_t>(j - 1)];
  const long double low = S.FRangeLow;
  const long double high = S.FRangeHigh;
  const long double jan1 = EncodeDate(SplitDateTime(S.FRangeLow).Year, 1, 1);
  // Steps are counted from 1 January of the starting year and do not restart at a later new year.
  // For 20 January and a step of 7, 19 / 7 gives 2 whole steps and so 15 January; the loop then
  // skips to 22 January.
  const long double first = jan1 + step * (static_cast<long long>(std::trunc(low - jan1)) / step);
  // The remainder shared by all main ticks; with short ticks on, a day is a main tick when its own
  // remainder equals this.
  const long long phase = FloorMod(static_cast<long long>(std::nearbyint(first)), step);
  const TDTLabel& fmt = *S.FDateFormat;
  const TDateLayout layout =
      BuildDateFormat(fmt.MonthName(), fmt.YearLength(), fmt.DateOrder(), fmt.DateSeparator());
  const long long increment = S.FShortTicks ? shortStep : step;
  for (int k = 0; k < MaxTickLoop; ++k) {
    const long double t = first + k * increment;
    if (!(t - high < DateTolerance) || t > LastRepresentableDate) break;
    if (t < low) continue;
    const bool main =
        !S.FShortTicks || FloorMod(static_cast<long long>(std::nearbyint(t)), step) == phase;
    DateTick(t, main, main ? FormatDateTimeValue(layout, static_cast<double>(t)) : "");
  }
}

void TScaleDrawer::MonthsRoutine() {
  const long double low = S.FRangeLow;
  const long double high = S.FRangeHigh;
  // 30.4375 is the mean month length, 365.25 / 12.
  const long double a = (high - low) / 30.4375L / S.FMinTicks;
  int step = 1;
  // The candidates ascend and the last one that fits wins: 3.7 months per tick gives a step of 3.
  for (int candidate : {2, 3, 4, 6})
    if (candidate <= a) step = candidate;
  const TCivilDateTime start = SplitDateTime(S.FRangeLow);
  int year = start.Year;
  int month = start.Month;
  // The step > 1 test also keeps the loop finite, since month % 1 is never 1. From February with a
  // step of 3 the walk stops at April.
  if (step > 1 && !S.FShortTicks) {
    // Main ticks sit on months 1, 1 + step, ...; the month of RangeLow itself is always left.
    do {
      if (++month > 12) {
        month = 1;
        ++year;
      }
    } while (month % step != 1);
  }
  const TDTLabel& fmt = *S.FDateFormat;
  const TDateLayout layout =
      BuildMonthFormat(fmt.MonthName(), fmt.YearLength(), fmt.DateOrder(), fmt.DateSeparator());
  const int increment = S.FShortTicks ? 1 : step;
  for (int k = 0; k < MaxTickLoop && year <= 9999; ++k) {
    const long double t = EncodeDate(year, month, 1);
    if (!(t - high < DateTolerance)) break;
    if (t >= low) {
      // Step 1 is tested separately for the same reason: the remainder would never be 1, yet each
      // month is then a main tick.
      const bool main = !(S.FShortTicks && step != 1 && month % step != 1);
      DateTick(t, main, main ? FormatDateTimeValue(layout, static_cast<double>(t)) : "");
    }
    month += increment;
    // Carries past December: month 10 plus 3 is 13, which becomes month 1 of the next year.
    year += (month - 1) / 12;
    month = (month - 1) % 12 + 1;
  }
}

void TScaleDrawer::YearsRoutine() {
  const long double low = S.FRangeLow;
  const long double high = S.FRangeHigh;
  // At least one year per tick, so the logarithm below is never negative.
  const long double a = std::max<long double>((high - low) / 365.25L / S.FMinTicks, 1);
  const long double g = std::log10(a);
  const long double m = std::pow(10.0L, g - std::trunc(g));
  // Rounds the step down to 1, 2 or 5 times a power of ten: 37 years per tick has mantissa 3.7 and
  // gives 20, while 70 gives 50.
  const int mantissa = m >= 5 ? 5 : m >= 2 ? 2 : 1;
  const long long step =
      static_cast<long long>(std::nearbyint(std::trunc(std::pow(10.0L, std::trunc(g))) * mantissa));
  long long shortStep = step;
  // A step of 50 is split into five parts of 10, a step of 20 into two of 10, and a step of 10
  // into two of 5.
  if (S.FShortTicks && step > 1)
    shortStep = static_cast<long long>(std::nearbyint(step / (mantissa == 5 ? 5.0L : 2.0L)));

  const TCivilDateTime start = SplitDateTime(S.FRangeLow);
  // The first multiple of shortStep not below the starting year: with 10, 2003 leads to 2010 and
  // 2000 stays. The next line moves on when 1 January of that year is already past.
  long long year = ((start.Year - 1) / shortStep + 1) * shortStep;
  if (year == start.Year && (start.Month > 1 || start.Day > 1)) year += shortStep;

  const TYearLength length = S.FDateFormat->YearLength();
  for (int k = 0; k < MaxTickLoop; ++k) {
    // The sequence ends at 9999-12-31: the clamped tick is drawn once, if it is in the range.
    const bool clamped = year > 9999;
    const long double t =
        clamped ? LastRepresentableDate : EncodeDate(static_cast<int>(year), 1, 1);
    if (!(t - high < DateTolerance)) break;
    if (clamped && t < low) break;
    const int y = clamped ? 9999 : static_cast<int>(year);
    std::string label;
    if (length != TYearLength::ylNone) {
      const int shown = length == TYearLength::ylYY ? y % 100 : y;
      char buf[8];
      const auto res = std::to_chars(buf, buf + sizeof buf, shown);
      // Two-digit years keep their leading zero: 2005 is shown as 05.
      if (length == TYearLength::ylYY && shown < 10) label.push_back('0');
      label.append(buf, res.ptr);
    }
    const bool main = !(S.FShortTicks && y % step != 0);
    DateTick(t, main, label);
    if (clamped) break;
    year += shortStep;
  }
}

void TScaleDrawer::Message(bool Invalid) {
  static constexpr const char* InvalidLines[] = {"invalid", "DateTime", "scale"};
  static constexpr const char* ShortLines[] = {"DateTime", "range is", "below 1", "second"};
  const double middle =
      static_cast<double>((static_cast<long double>(S.FRangeLow) + S.FRangeHigh) / 2);
  const long long centre = S.ValueToPixel(middle);
  if (FHorizontal) {
    const std::string line =
        Invalid ? "invalid DateTime scale" : "DateTime range is below 1 second";
    Text(centre - C.TextWidth(line) / 2, static_cast<long long>(FAxisPos) + 7, line);
    return;
  }
  const long long h = C.TextHeight("T");
  const auto* lines = Invalid ? InvalidLines : ShortLines;
  const int count = Invalid ? 3 : 4;
  for (int k = 0; k < count; ++k) {
    const std::string line = lines[k];
    const long long x = FDirX > 0 ? static_cast<long long>(FAxisPos) + 2
                                  : static_cast<long long>(FAxisPos) - C.TextWidth(line) - 2;
    // The first line starts one text height above the centre and the others follow below it.
    Text(x, centre - h + k * h, line);
  }
}

}  // namespace zrb
