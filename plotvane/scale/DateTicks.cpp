// The tick engine of date/time scales (ftDateTime): ticks on whole hundredths of a second,
// seconds, minutes, hours, days, months or years, chosen by the days per tick interval.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "plotvane/scale/DateTimeText.h"
#include "plotvane/scale/Scale.h"
#include "plotvane/scale/ScaleMetrics.h"
#include "plotvane/scale/ScaleTicks.h"
#include "plotvane/scale/TickList.h"

namespace zrb {

namespace {

// Calendar steps: main and short step per row, in the row's unit.
struct TCalendarRow {
  std::array<int, 6> Main;
  std::array<int, 6> Short;
};
// RowPosition scans each row from its largest main step down, so main steps must stay in ascending
// order. Each short step divides the main step beside it, which lets every main tick also fall on
// the short-tick grid. Hour, minute, second and hundredth steps divide the next larger unit
// evenly, so midnight is a multiple of any of them.
constexpr std::array<TCalendarRow, 5> CalendarRows = {{
    {{1, 2, 3, 6, 8, 12}, {1, 1, 1, 2, 2, 3}},      // hours
    {{1, 2, 5, 10, 20, 30}, {1, 1, 1, 2, 5, 10}},   // minutes, also seconds
    {{1, 2, 3, 7, 14, 28}, {1, 1, 1, 1, 7, 7}},     // days
    {{1, 2, 5, 10, 20, 50}, {1, 1, 1, 5, 10, 10}},  // hundredths of a second
    {{1, 2, 3, 4, 6, 12}, {1, 1, 1, 1, 1, 1}},      // months
}};
// Row numbers count from 1 in the order of CalendarRows and are read at Row - 1, so reordering the
// table means renumbering these.
constexpr int RowHours = 1;
constexpr int RowMinutes = 2;
constexpr int RowDays = 3;
constexpr int RowCentis = 4;

// The largest position of the row whose main step is not above X (position 1 when none is).
int RowPosition(int Row, long double X) {
  const TCalendarRow& row = CalendarRows[static_cast<std::size_t>(Row - 1)];
  // For the minutes row and X = 7, the scan passes 30, 20 and 10 and stops at 5, position 3.
  // Rounding the step down keeps at least the requested number of intervals in the range.
  int j = 6;
  while (j > 1 && X < row.Main[static_cast<std::size_t>(j - 1)])
    --j;
  return j;
}

// Valid date/time ranges run from 0001-01-01 to a little after 9999-12-31.
constexpr double FirstValidDate = -693593;
constexpr double LastValidDate = 3000000;

// Days between ticks at which each routine takes over. Horizontal scales use the coarser
// rounded constants for the two finest thresholds.
constexpr long double CentisLimit = 1.1574074074074074e-07L;
constexpr long double SecondLimitVert = 1.1574074074074073e-05L;
// Exactly one second per interval, about 1.157407e-05 days, lies above this value, so a horizontal
// scale gets second ticks there instead of the ShortRange message.
constexpr long double SecondLimitHoriz = 1.1574e-05L;
constexpr long double MinuteLimitVert = 0.0006944444444444445L;
constexpr long double MinuteLimitHoriz = 0.00069444L;
// Slightly more than 1/24, so exactly one hour per interval still gets minute ticks.
constexpr long double HourLimit = 0.041667L;

// In days, a little under a millisecond: a tick that rounding pushes just past the range's end is
// still drawn, while the finest step, a hundredth of a second, is over ten times larger.
constexpr long double DateTolerance = 1e-8L;

// Remainder in [0, B) for positive B. Day numbers before 1899-12-30 are negative, where % alone
// would give a negative remainder: FloorMod(-3, 7) is 4.
long long FloorMod(long long A, long long B) {
  const long long m = A % B;
  return m < 0 ? m + B : m;
}

// One date tick: main ticks carry their label, and time-of-day ticks may carry a date line.
void AddDateTick(const TTickSettings& S, TTickList& List, long double Value, bool Main,
                 std::string Label) {
  TTick tick;
  tick.Value = static_cast<double>(Value);
  tick.EventValue = tick.Value;
  tick.Pixel = AxisValueToPixel(S.Map, tick.Value);
  tick.Kind = Main ? TTickKind::Main : TTickKind::Short;
  const TScaleMetrics& m = LogicalScaleMetrics;
  tick.Length = Main ? (S.Horizontal ? m.MainTickHoriz : m.MainTickVert) : m.ShortTick;
  tick.Recorded = true;
  if (Main) {
    tick.Labelled = true;
    tick.Label = std::move(Label);
  }
  List.Ticks.push_back(std::move(tick));
}

TDateLayout DayLayout(const TTickSettings& S) {
  return BuildDateFormat(S.MonthName, S.YearLength, S.DateOrder, S.DateSeparator);
}

void TimeOfDayTicks(const TTickSettings& S, TTickList& List, TTimeOfDayMode Mode,
                    long double DaysPerTick) {
  // Both arrays are indexed by the numeric value of Mode, so they must follow the order of
  // TTimeOfDayMode. Seconds share the minutes row and differ only in units per day.
  static constexpr int Rows[] = {0, RowHours, RowMinutes, RowMinutes, RowCentis};
  static constexpr long double Units[] = {0, 24, 1440, 86400, 8640000};
  const int m = static_cast<int>(Mode);
  const TTimeStep ts = ChooseTimeStep(Rows[m], Units[m], DaysPerTick, S.RangeLow);
  const TDateLayout layout = TimeOfDayLayout(Mode, S.TimeFormat, S.TimeSeparator);
  const long double low = S.RangeLow;
  const long double high = S.RangeHigh;

  long double start = ts.First;
  if (S.ShortTicks) {
    // Step back so the short ticks before the first main tick are drawn too.
    long double back = ts.First;
    // Ends on the first short tick at or below the range's start; the main loop then skips it if
    // it lies below.
    for (int k = 1; k < MaxTickLoop && back > low; ++k)
      back = ts.First - k * ts.Short;
    start = back;
  }
  const long double increment = S.ShortTicks ? ts.Short : ts.Step;
  int lastDay = -1;
  for (int k = 0; k < MaxTickLoop; ++k) {
    // Multiplying from the start, rather than adding the increment each time, keeps rounding
    // errors from building up along the scale.
    const long double t = start + k * increment;
    if (!(t - high < DateTolerance)) break;
    if (t < low) continue;
    const long double q = t / ts.Step;
    // A main tick is a whole multiple of the step. Short ticks lie at least 0.2 of a step away
    // from one (1 minute in 5, for example), so a tolerance of 0.1 absorbs rounding without
    // confusing the two.
    const bool main = !S.ShortTicks || !(std::fabs(std::nearbyint(q) - q) > 0.1L);
    AddDateTick(S, List, t, main,
                main ? FormatDateTimeValue(layout, static_cast<double>(t)) : std::string());
    if (!main || S.DateForTime == TDateForTime::dtNone) continue;
    // The date under the time: once per chart, once per day or at every labelled tick.
    const int day = SplitDateTime(static_cast<double>(t)).Day;
    // A lastDay of -1 means no date has been written yet. Comparing the day of the month alone is
    // enough below, because main ticks here are at most 12 hours apart.
    if (S.DateForTime == TDateForTime::dtOnePerChart && lastDay >= 0) continue;
    if (S.DateForTime == TDateForTime::dtOnePerDay && day == lastDay) continue;
    TTick& tick = List.Ticks.back();
    tick.DateLine = true;
    tick.DateText = FormatDateTimeValue(DayLayout(S), static_cast<double>(t));
    if (S.DateForTime != TDateForTime::dtAllTicks) lastDay = day;
  }
}

void DayTicks(const TTickSettings& S, TTickList& List, long double DaysPerTick) {
  const int j = RowPosition(RowDays, DaysPerTick);
  const TCalendarRow& row = CalendarRows[RowDays - 1];
  const long long step = row.Main[static_cast<std::size_t>(j - 1)];
  const long long shortStep = row.Short[static_cast<std::size_t>(j - 1)];
  const long double low = S.RangeLow;
  const long double high = S.RangeHigh;
  const long double jan1 = EncodeDate(SplitDateTime(S.RangeLow).Year, 1, 1);
  // The grid counts from 1 January of the starting year and begins at the last main tick not after
  // the range's start. With step 7 and a start on 18 January, 17 / 7 gives 2 and the grid begins
  // on 15 January.
  const long double first = jan1 + step * (static_cast<long long>(std::trunc(low - jan1)) / step);
  // Main ticks share this remainder, since 1 January is generally not itself a multiple of the
  // step in day numbers.
  const long long phase = FloorMod(static_cast<long long>(std::nearbyint(first)), step);
  const TDateLayout layout = DayLayout(S);
  const long long increment = S.ShortTicks ? shortStep : step;
  for (int k = 0; k < MaxTickLoop; ++k) {
    const long double t = first + k * increment;
    if (!(t - high < DateTolerance) || t > LastRepresentableDate) break;
    if (t < low) continue;
    const bool main =
        !S.ShortTicks || FloorMod(static_cast<long long>(std::nearbyint(t)), step) == phase;
    AddDateTick(S, List, t, main,
                main ? FormatDateTimeValue(layout, static_cast<double>(t)) : std::string());
  }
}

void MonthTicks(const TTickSettings& S, TTickList& List) {
  const long double low = S.RangeLow;
  const long double high = S.RangeHigh;
  const long double a = (high - low) / 30.4375L / S.MinTicks;
  int step = 1;
  // Ends with the largest candidate not above the months per interval: 365 days with MinTicks 5
  // give about 2.4, hence step 2. Each candidate divides 12, so the pattern restarts every
  // January.
  for (int candidate : {2, 3, 4, 6})
    if (candidate <= a) step = candidate;
  const TCivilDateTime start = SplitDateTime(S.RangeLow);
  int year = start.Year;
  int month = start.Month;
  if (step > 1 && !S.ShortTicks) {
    // Main ticks sit on months 1, 1 + step, ...; the month of RangeLow itself is always left.
    do {
      if (++month > 12) {
        month = 1;
        ++year;
      }
    } while (month % step != 1);
  }
  const TDateLayout layout =
      BuildMonthFormat(S.MonthName, S.YearLength, S.DateOrder, S.DateSeparator);
  const int increment = S.ShortTicks ? 1 : step;
  for (int k = 0; k < MaxTickLoop && year <= 9999; ++k) {
    const long double t = EncodeDate(year, month, 1);
    if (!(t - high < DateTolerance)) break;
    if (t >= low) {
      // Step 1 needs its own test, because month % 1 is 0 and would never equal 1.
      const bool main = !(S.ShortTicks && step != 1 && month % step != 1);
      AddDateTick(S, List, t, main,
                  main ? FormatDateTimeValue(layout, static_cast<double>(t)) : std::string());
    }
    month += increment;
    // The year must take its carry before the month is wrapped: month 14 adds one year and becomes
    // month 2.
    year += (month - 1) / 12;
    month = (month - 1) % 12 + 1;
  }
}

void YearTicks(const TTickSettings& S, TTickList& List) {
  const long double low = S.RangeLow;
  const long double high = S.RangeHigh;
  // At least one year per interval keeps the logarithm from going negative, so the step never
  // falls below 1.
  const long double a = std::max<long double>((high - low) / 365.25L / S.MinTicks, 1);
  const long double g = std::log10(a);
  const long double m = std::pow(10.0L, g - std::trunc(g));
  const int mantissa = m >= 5 ? 5 : m >= 2 ? 2 : 1;
  // The step is 1, 2 or 5 times a power of ten, rounded down: 30 years per interval give mantissa
  // 2 and step 20.
  const long long step =
      static_cast<long long>(std::nearbyint(std::trunc(std::pow(10.0L, std::trunc(g))) * mantissa));
  long long shortStep = step;
  // Gives whole years throughout: 50 is split into tens, 20 into tens, 10 into fives and 2 into
  // ones. Without short ticks shortStep equals step, so the loop visits main ticks only.
  if (S.ShortTicks && step > 1)
    shortStep = static_cast<long long>(std::nearbyint(step / (mantissa == 5 ? 5.0L : 2.0L)));

  const TCivilDateTime start = SplitDateTime(S.RangeLow);
  // Rounds the year up to a multiple of shortStep: with 10, both 1995 and 2000 give 2000. The next
  // line moves past a round year whose 1 January is already over.
  long long year = ((start.Year - 1) / shortStep + 1) * shortStep;
  if (year == start.Year && (start.Month > 1 || start.Day > 1)) year += shortStep;

  for (int k = 0; k < MaxTickLoop; ++k) {
    // The sequence ends at 9999-12-31: the clamped tick is drawn once, if it is in the range.
    const bool clamped = year > 9999;
    const long double t =
        clamped ? LastRepresentableDate : EncodeDate(static_cast<int>(year), 1, 1);
    if (!(t - high < DateTolerance)) break;
    if (clamped && t < low) break;
    const int y = clamped ? 9999 : static_cast<int>(year);
    std::string label;
    if (S.YearLength != TYearLength::ylNone) {
      const int shown = S.YearLength == TYearLength::ylYY ? y % 100 : y;
      char buf[8];
      const auto res = std::to_chars(buf, buf + sizeof buf, shown);
      // to_chars does not pad, so 2005 needs the zero to read 05.
      if (S.YearLength == TYearLength::ylYY && shown < 10) label.push_back('0');
      label.append(buf, res.ptr);
    }
    const bool main = !(S.ShortTicks && y % step != 0);
    AddDateTick(S, List, t, main, main ? std::move(label) : std::string());
    if (clamped) break;
    year += shortStep;
  }
}

void Message(const TTickSettings& S, TTickList& List, TTickMessage Message) {
  List.Message = Message;
  const double middle =
      static_cast<double>((static_cast<long double>(S.RangeLow) + S.RangeHigh) / 2);
  List.MessageValue = middle;
  List.MessagePixel = AxisValueToPixel(S.Map, middle);
}

}  // namespace

// First is the range's start rounded up to a multiple of the step within its day. For 10:07 and a
// 5-minute step, e begins as 607, becomes 5 - 607 % 5 = 3, and minute 610 gives 10:10. Late in the
// day the result may be the next midnight.
TTimeStep ChooseTimeStep(int Row, long double UnitsPerDay, long double DaysPerTick,
                         long double Low) {
  const long double u = UnitsPerDay;
  const int j = RowPosition(Row, DaysPerTick * u);
  const TCalendarRow& row = CalendarRows[static_cast<std::size_t>(Row - 1)];
  const long long step = row.Main[static_cast<std::size_t>(j - 1)];
  const long double day = std::floor(Low);
  // The time of day in [0, 1), also before 1899-12-30.
  const long double fraction = Low - day;
  long long e = static_cast<long long>(std::ceil(fraction * u));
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

void BuildDateTimeTicks(const TTickSettings& S, TTickList& List) {
  // Set ahead of the range checks, so a list that carries only a message has these settings too.
  List.TickEventAfterLabel = true;
  List.CentreOnOwnHeight = true;
  List.LimitHorizLabels = false;
  const bool horizontal = S.Horizontal;
  const double low = S.RangeLow;
  const double high = S.RangeHigh;
  // MinTicks 0 would divide the range by zero; such a scale is reported like a bad range.
  if (!std::isfinite(low) || !std::isfinite(high) || high < low || low < FirstValidDate ||
      high > LastValidDate || S.MinTicks == 0)
    return Message(S, List, TTickMessage::InvalidRange);
  // Average days per requested interval. An empty range gives 0 and ends in the ShortRange
  // message. The tests below run from fine to coarse, so each needs only its upper limit.
  const long double r = (static_cast<long double>(high) - low) / S.MinTicks;
  if (r <= CentisLimit) return Message(S, List, TTickMessage::ShortRange);
  if (r <= (horizontal ? SecondLimitHoriz : SecondLimitVert)) {
    if (horizontal) return Message(S, List, TTickMessage::ShortRange);
    return TimeOfDayTicks(S, List, TTimeOfDayMode::Centis, r);
  }
  if (r <= (horizontal ? MinuteLimitHoriz : MinuteLimitVert))
    return TimeOfDayTicks(S, List, TTimeOfDayMode::Seconds, r);
  if (r <= HourLimit) return TimeOfDayTicks(S, List, TTimeOfDayMode::Minutes, r);
  if (r <= 1) return TimeOfDayTicks(S, List, TTimeOfDayMode::Hours, r);
  if (r <= 30) return DayTicks(S, List, r);
  if (r <= 366) return MonthTicks(S, List);
  YearTicks(S, List);
}

}  // namespace zrb
