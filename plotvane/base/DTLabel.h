// The format of date and time tick labels, used by the scale property objects and the scales.
#pragma once

#include "plotvane/platform/Classes.h"
#include "plotvane/platform/Export.h"

namespace zrb {

// Clock times as "14:30", "14h30" or "2:30pm"; year of two, four or no digits; the order of day,
// month and year; how often a date line goes under time labels (never, once, at each new day,
// at every tick).
enum class TTimeFormat { tfHHMMSS, tfHHhMM, tfAMPM };
enum class TYearLength { ylNone, ylYY, ylYYYY };
enum class TDateOrder { doMMDDYY, doDDMMYY, doYYMMDD };
enum class TDateForTime { dtNone, dtOnePerChart, dtOnePerDay, dtAllTicks };

// A new object holds the first value of every enumeration, character 0 in both separators,
// MonthName false and no handler; its creator sets what it needs.
class PLOTVANE_EXPORT TDTLabel : public platform::TPersistent {
 public:
  // Every setter notifies; those of the separators, YearLength, MonthName and DateForTime only
  // when the value changes.
  TTimeFormat TimeFormat() const { return FTimeFormat; }
  void SetTimeFormat(TTimeFormat Value);
  // The characters between date parts and between time parts.
  char DateSeparator() const { return FDateSeparator; }
  void SetDateSeparator(char Value);
  char TimeSeparator() const { return FTimeSeparator; }
  void SetTimeSeparator(char Value);
  TYearLength YearLength() const { return FYearLength; }
  void SetYearLength(TYearLength Value);
  // Whether the month is written as a name ("Jan") instead of a number.
  bool MonthName() const { return FMonthName; }
  void SetMonthName(bool Value);
  TDateOrder DateOrder() const { return FDateOrder; }
  void SetDateOrder(TDateOrder Value);
  TDateForTime DateForTime() const { return FDateForTime; }
  void SetDateForTime(TDateForTime Value);

  // Copies the seven values and the change handler; does not notify.
  void Assign(const platform::TPersistent* Source) override;
  void AssignTo(platform::TPersistent* Dest) const override;

  // The owning axis repaints from it.
  platform::TNotifyEvent OnChange;

 private:
  void Changed();

  TTimeFormat FTimeFormat = TTimeFormat::tfHHMMSS;
  char FDateSeparator = 0;
  char FTimeSeparator = 0;
  TYearLength FYearLength = TYearLength::ylNone;
  bool FMonthName = false;
  TDateOrder FDateOrder = TDateOrder::doMMDDYY;
  TDateForTime FDateForTime = TDateForTime::dtNone;
};

// Gives Label the settings every axis starts with: tfHHMMSS, '-' and ':', ylYYYY, month names,
// doDDMMYY, dtOnePerDay (through the setters, so a connected handler hears of it).
PLOTVANE_EXPORT void SetDefaultDateFormat(TDTLabel& Label);

}  // namespace zrb
