// Calendar arithmetic and the text of time and date tick labels. Date/time values are days since
// 1899-12-30 00:00; the fraction of a day is the time of day, also for negative values.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "plotvane/base/DTLabel.h"
#include "plotvane/platform/Export.h"

namespace zrb {

// Day number of 9999-12-31, the last date the day, month and year sequences reach.
inline constexpr double LastRepresentableDate = 2958465.0;

// A date/time value split into its calendar and clock fields.
struct TCivilDateTime {
  int Year = 1899;
  int Month = 12;  // 1..12
  int Day = 30;    // 1..31
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Milli = 0;
};

// Splits a date/time value into its calendar fields, to the nearest millisecond. Values within
// 1e-8 of 0, and negative values within 1e-8 below a whole day, count as that day at 00:00.
TCivilDateTime SplitDateTime(double Value);
// Day number of the given date at 00:00 (days since 1899-12-30).
double EncodeDate(int Year, int Month, int Day);

// "Jan" ... "Dec": the abbreviated month names of the C locale.
const char* ShortMonthName(int Month);

// One field of a label layout.
enum class TDateField : std::uint8_t {
  Literal,    // the character Ch itself
  Hour,       // two digits
  HourShort,  // no leading zero; a 12-hour clock when the layout has AmPm
  Minute,     // two digits
  Second,     // two digits
  Centi,      // hundredths of a second, two digits
  AmPm,       // "am" before noon, "pm" from noon on
  Day,        // day of month, two digits
  Month,      // two digits
  MonthName,  // abbreviated name
  Year2,      // last two digits
  Year4,      // four digits
};

// One field of a layout and, for a literal, its character.
struct TDateToken {
  TDateField Field = TDateField::Literal;
  char Ch = 0;
};

// The fields of a date or time label in order, at most 12.
class TDateLayout {
 public:
  TDateLayout& Add(TDateField Field) { return Push({Field, 0}); }
  TDateLayout& Add(char Literal) { return Push({TDateField::Literal, Literal}); }
  int Count() const { return FCount; }
  const TDateToken& operator[](int Index) const { return FTokens[static_cast<std::size_t>(Index)]; }
  bool HasAmPm() const;

 private:
  TDateLayout& Push(TDateToken Token);
  std::array<TDateToken, 12> FTokens{};
  int FCount = 0;
};

// The time-of-day modes, from the coarsest to the finest tick step.
enum class TTimeOfDayMode { Hours = 1, Minutes, Seconds, Centis };

// Layout of the tick labels of a time-of-day mode for a time format.
PLOTVANE_INTERNAL_EXPORT TDateLayout TimeOfDayLayout(TTimeOfDayMode Mode, TTimeFormat Format,
                                                     char TimeSeparator);
// Layout of day labels and of the date line under time-of-day labels.
PLOTVANE_INTERNAL_EXPORT TDateLayout BuildDateFormat(bool MonthName, TYearLength YearLength,
                                                     TDateOrder DateOrder, char DateSeparator);
// Layout of month labels.
TDateLayout BuildMonthFormat(bool MonthName, TYearLength YearLength, TDateOrder DateOrder,
                             char DateSeparator);

// The label of a date/time value written in the given layout.
PLOTVANE_INTERNAL_EXPORT std::string FormatDateTimeValue(const TDateLayout& Layout, double Value);

// A number of seconds as a clock time: a blank or "-", then hh:mm:ss (hours may have more than
// two digits) and, with Millis, "." and three digits of milliseconds.
PLOTVANE_INTERNAL_EXPORT std::string FormatSeconds(long double Value, bool Millis);

// The calendar step of a time-of-day scale: step and short step in days and the first tick, the
// first whole multiple of the step (counted from midnight) at or after Low.
struct TTimeStep {
  long double Step = 0;
  long double Short = 0;
  long double First = 0;
};

// Row of the calendar step table: 1 hours, 2 minutes and seconds, 3 days, 4 hundredths of a
// second, 5 months. UnitsPerDay converts DaysPerTick into the row's unit.
PLOTVANE_INTERNAL_EXPORT TTimeStep ChooseTimeStep(int Row, long double UnitsPerDay,
                                                  long double DaysPerTick, long double Low);

}  // namespace zrb
