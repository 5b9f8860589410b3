/*
 * Turns day numbers and seconds into label text, and calendar dates into day numbers. Date and
 * time labels take two steps: a layout function chooses an ordered list of fields and literal
 * characters, then FormatDateTimeValue splits the value once and writes those tokens one after
 * another. A layout holds no value, so the same one can serve a whole row of ticks. Durations in
 * seconds skip layouts and the calendar and are written directly by FormatSeconds. The functions
 * share no mutable state.
 */
#include "plotvane/scale/DateTimeText.h"

#include <charconv>
#include <chrono>
#include <cmath>

namespace zrb {

namespace {

using namespace std::chrono;

constexpr sys_days DayZero = sys_days(year(1899) / December / 30);
constexpr long double MillisPerDay = 86400000.0L;
// Day numbers are kept where the calendar type can still name the year (about +-32000); only
// nonsense values come near this.
constexpr long double DayNumberLimit = 10000000.0L;

// Writes the sign before the padding zeros, so -5 with MinDigits 2 becomes "-05". MinDigits counts
// digits without the sign, and longer numbers are written in full.
void AppendNumber(std::string& Text, long long Value, int MinDigits) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, Value < 0 ? -Value : Value);
  const int digits = static_cast<int>(res.ptr - buf);
  if (Value < 0) Text.push_back('-');
  for (int i = digits; i < MinDigits; ++i)
    Text.push_back('0');
  Text.append(buf, res.ptr);
}

}  // namespace

TCivilDateTime SplitDateTime(double Value) {
  long double v = std::isfinite(Value) ? Value : 0.0;
  // 9e-9 of a day is about 0.78 ms and would otherwise round up to 1 ms past midnight.
  if (std::fabs(v) < 1e-8L) v = 0;
  // Clamping must come before the cast of the day to int and the calendar conversion, neither of
  // which can take an arbitrary double.
  if (v > DayNumberLimit) v = DayNumberLimit;
  if (v < -DayNumberLimit) v = -DayNumberLimit;
  long double day = std::floor(v);
  long double fraction = v - day;
  // Rounding to milliseconds absorbs just half a millisecond, while 1e-8 of a day is 0.864 ms.
  // Without this step -1.000000008 would read 23:59:59.999 of the day before.
  if (v < 0 && fraction > 1 - 1e-8L) {
    day += 1;
    fraction = 0;
  }
  long long millis = static_cast<long long>(std::nearbyint(fraction * MillisPerDay));
  // A fraction such as 0.999999999 rounds to 86400000 ms, which would give hour 24; it carries
  // into the next day at 00:00 instead.
  if (millis >= static_cast<long long>(MillisPerDay)) {
    day += 1;
    millis -= static_cast<long long>(MillisPerDay);
  }
  const year_month_day ymd(DayZero + days(static_cast<int>(day)));
  TCivilDateTime result;
  result.Year = static_cast<int>(ymd.year());
  result.Month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  result.Day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  result.Hour = static_cast<int>(millis / 3600000);
  result.Minute = static_cast<int>(millis / 60000 % 60);
  result.Second = static_cast<int>(millis / 1000 % 60);
  result.Milli = static_cast<int>(millis % 1000);
  return result;
}

// Inverse of SplitDateTime for whole days: 1900-01-01 gives 2. Month must be 1..12; a day past the
// end of its month runs on into the next one.
double EncodeDate(int Year, int Month, int Day) {
  const sys_days date(year(Year) / month(static_cast<unsigned>(Month)) /
                      day(static_cast<unsigned>(Day)));
  return static_cast<double>((date - DayZero).count());
}

const char* ShortMonthName(int Month) {
  static constexpr const char* Names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Months outside 1..12 give an empty string, so the result can be appended unchecked.
  return Month >= 1 && Month <= 12 ? Names[Month - 1] : "";
}

bool TDateLayout::HasAmPm() const {
  for (int i = 0; i < FCount; ++i)
    if (FTokens[static_cast<std::size_t>(i)].Field == TDateField::AmPm) return true;
  return false;
}

TDateLayout& TDateLayout::Push(TDateToken Token) {
  // Tokens beyond the array's capacity are dropped silently, so a longer layout would lose its
  // end.
  if (FCount < static_cast<int>(FTokens.size()))
    FTokens[static_cast<std::size_t>(FCount++)] = Token;
  return *this;
}

TDateLayout TimeOfDayLayout(TTimeOfDayMode Mode, TTimeFormat Format, char TimeSeparator) {
  using F = TDateField;
  const char ts = TimeSeparator;
  TDateLayout l;
  switch (Format) {
    case TTimeFormat::tfHHMMSS:
      l.Add(F::Hour).Add(ts).Add(F::Minute);
      // The >= tests rely on the modes being declared from coarse to fine, so each finer mode
      // keeps the fields of the coarser ones.
      if (Mode >= TTimeOfDayMode::Seconds) l.Add(ts).Add(F::Second);
      if (Mode == TTimeOfDayMode::Centis) l.Add('.').Add(F::Centi);
      break;
    // Hours alone give "14h", minutes "14h05".
    case TTimeFormat::tfHHhMM:
      l.Add(F::HourShort).Add('h');
      if (Mode >= TTimeOfDayMode::Minutes) l.Add(F::Minute);
      if (Mode >= TTimeOfDayMode::Seconds) l.Add(ts).Add(F::Second);
      if (Mode == TTimeOfDayMode::Centis) l.Add('.').Add(F::Centi);
      break;
    case TTimeFormat::tfAMPM:
      l.Add(F::HourShort);
      if (Mode >= TTimeOfDayMode::Minutes) l.Add(ts).Add(F::Minute);
      if (Mode >= TTimeOfDayMode::Seconds) l.Add('.').Add(F::Second);
      if (Mode == TTimeOfDayMode::Centis) l.Add('.').Add(F::Centi);
      l.Add(F::AmPm);
      break;
  }
  return l;
}

namespace {

TDateField MonthField(bool MonthName) {
  return MonthName ? TDateField::MonthName : TDateField::Month;
}

// ylNone also yields Year4, so callers must test for it themselves before adding a year.
TDateField YearField(TYearLength YearLength) {
  return YearLength == TYearLength::ylYY ? TDateField::Year2 : TDateField::Year4;
}

}  // namespace

TDateLayout BuildDateFormat(bool MonthName, TYearLength YearLength, TDateOrder DateOrder,
                            char DateSeparator) {
  using F = TDateField;
  const char ds = DateSeparator;
  const F m = MonthField(MonthName);
  const F y = YearField(YearLength);
  const bool withYear = YearLength != TYearLength::ylNone;
  TDateLayout l;
  switch (DateOrder) {
    case TDateOrder::doMMDDYY:
      l.Add(m).Add(ds).Add(F::Day);
      if (withYear) l.Add(ds).Add(y);
      break;
    case TDateOrder::doDDMMYY:
      l.Add(F::Day).Add(ds).Add(m);
      if (withYear) l.Add(ds).Add(y);
      break;
    case TDateOrder::doYYMMDD:
      // The year leads here, so its separator follows it; leaving out the year then leaves no
      // stray separator.
      if (withYear) l.Add(y).Add(ds);
      l.Add(m).Add(ds).Add(F::Day);
      break;
  }
  return l;
}

TDateLayout BuildMonthFormat(bool MonthName, TYearLength YearLength, TDateOrder DateOrder,
                             char DateSeparator) {
  const TDateField m = MonthField(MonthName);
  TDateLayout l;
  if (YearLength == TYearLength::ylNone) return l.Add(m);
  const TDateField y = YearField(YearLength);
  if (DateOrder == TDateOrder::doYYMMDD) return l.Add(y).Add(DateSeparator).Add(m);
  return l.Add(m).Add(DateSeparator).Add(y);
}

std::string FormatDateTimeValue(const TDateLayout& Layout, double Value) {
  const TCivilDateTime t = SplitDateTime(Value);
  // Found before the loop because the AmPm token comes after the hour it affects.
  const bool twelveHour = Layout.HasAmPm();
  std::string text;
  for (int i = 0; i < Layout.Count(); ++i) {
    const TDateToken& token = Layout[i];
    switch (token.Field) {
      case TDateField::Literal:
        text.push_back(token.Ch);
        break;
      case TDateField::Hour:
        AppendNumber(text, t.Hour, 2);
        break;
      case TDateField::HourShort: {
        int hour = t.Hour;
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
        AppendNumber(text, hour, 1);
        break;
      }
      case TDateField::Minute:
        AppendNumber(text, t.Minute, 2);
        break;
      case TDateField::Second:
        AppendNumber(text, t.Second, 2);
        break;
      case TDateField::Centi:
        // Cuts rather than rounds, so 999 ms gives 99 and the field stays at two digits.
        AppendNumber(text, t.Milli / 10, 2);
        break;
      case TDateField::AmPm:
        text += t.Hour < 12 ? "am" : "pm";
        break;
      case TDateField::Day:
        AppendNumber(text, t.Day, 2);
        break;
      case TDateField::Month:
        AppendNumber(text, t.Month, 2);
        break;
      case TDateField::MonthName:
        text += ShortMonthName(t.Month);
        break;
      case TDateField::Year2:
        AppendNumber(text, t.Year % 100, 2);
        break;
      case TDateField::Year4:
        AppendNumber(text, t.Year, 4);
        break;
    }
  }
  return text;
}

// Peels off hours, then minutes, then seconds from the absolute value: 3725.5 gives 1, 2 and 5,
// written " 01:02:05". Non-finite input has all its fields set to zero.
std::string FormatSeconds(long double Value, bool Millis) {
  const long double c = std::isfinite(Value) ? std::fabs(Value) : 0.0L;
  const long double hours = std::trunc(c / 3600);
  const long double minutes = std::trunc((c - hours * 3600) / 60);
  const long double seconds = std::trunc(c - hours * 3600 - minutes * 60);
  std::string text(1, Value >= 0 ? ' ' : '-');
  // Below this bound the hours fit a long long; larger counts are printed from a double, whose
  // integer part has at most 309 digits and so fits the buffer.
  if (hours < 1e18L) {
    AppendNumber(text, static_cast<long long>(hours), 2);
  } else {
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(hours),
                                   std::chars_format::fixed, 0);
    text.append(buf, res.ptr);
  }
  text.push_back(':');
  AppendNumber(text, static_cast<long long>(minutes), 2);
  text.push_back(':');
  AppendNumber(text, static_cast<long long>(seconds), 2);
  if (Millis) {
    text.push_back('.');
    AppendNumber(text, static_cast<long long>(std::nearbyint((c - std::trunc(c)) * 1000)), 3);
  }
  return text;
}

}  // namespace zrb
