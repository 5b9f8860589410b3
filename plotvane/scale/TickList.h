// The ticks of one drawing of a scale as a plain value: every tick in drawing order with its
// value, pixel, kind, line length, label text and whether it is recorded in TickValues. The tick
// engines (numeric, logarithmic, time and date) build it from the scale's settings alone; the
// drawer walks it, and tests and callers can read it without drawing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plotvane/base/DTLabel.h"
#include "plotvane/platform/Export.h"

namespace zrb {

enum class TFigType;

// The value-to-pixel rule of a scale: linear, or by natural logarithm, with values at or below
// 1e-100 on a logarithmic scale placed at the RangeLow end of the control.
struct TAxisMap {
  double Factor = 1.0;
  double Offset = 0.0;
  bool Logarithmic = false;
  bool Horizontal = true;
  bool Ascending = true;  // RangeHigh >= RangeLow
  int Extent = 0;         // the control's width (horizontal) or height (vertical)

  bool operator==(const TAxisMap&) const = default;
};

// Pixel along the scale in client coordinates, clamped to the 32-bit range; NaN lands in the
// middle of the control.
PLOTVANE_EXPORT int AxisValueToPixel(const TAxisMap& Map, double Value);

// Everything the ticks and their label texts depend on.
struct TTickSettings {
  double RangeLow = 0;
  double RangeHigh = 100;
  int MinTicks = 3;
  bool ShortTicks = true;
  bool Logarithmic = false;
  TFigType LabelType{};
  int DecPlaces = -2;
  std::string UserTickText;
  std::string ScaleInscript;
  TTimeFormat TimeFormat = TTimeFormat::tfHHMMSS;
  char DateSeparator = '-';
  char TimeSeparator = ':';
  TYearLength YearLength = TYearLength::ylYYYY;
  bool MonthName = true;
  TDateForTime DateForTime = TDateForTime::dtOnePerDay;
  TDateOrder DateOrder = TDateOrder::doDDMMYY;
  // The orientation the ticks are drawn in (by DrawHorizScale or DrawVertScale), which decides
  // tick lengths, recording and the order of events; the map places the ticks.
  bool Horizontal = true;
  TAxisMap Map;

  bool operator==(const TTickSettings&) const = default;
};

enum class TTickKind : std::uint8_t {
  Short,         // a short tick between labelled ones (also at their places on linear scales)
  Main,          // a main tick, labelled unless the labels are switched off
  Intermediate,  // 3, 4, 6, 7, 8, 9 x 10^n on a logarithmic scale, never labelled
};

struct TTick {
  double Value = 0;       // the tick's value: where it is placed and what TickValues records
  double EventValue = 0;  // what the label and the events after it report (zero snapped)
  int Pixel = 0;          // AxisValueToPixel of Value
  TTickKind Kind = TTickKind::Main;
  int Length = 0;         // pixels of the tick line into the interior; 0 draws no line
  bool Recorded = false;  // goes into TickValues
  bool Labelled = false;  // a label is offered to OnBeforeTickLabel and drawn
  bool DateLine = false;  // a date line follows the label (time-of-day ticks)
  std::string Label;
  std::string DateText;

  bool operator==(const TTick&) const = default;
};

// What a date/time scale shows instead of ticks.
enum class TTickMessage : std::uint8_t { None, InvalidRange, ShortRange };

struct TTickList {
  std::vector<TTick> Ticks;
  // OnScaleTickDrawn comes after the label (horizontal linear, time and date ticks) or right
  // after the line (vertical linear and logarithmic ticks).
  bool TickEventAfterLabel = false;
  // Vertical labels are centred on the height of "0" (numbers) or on their own (dates).
  bool CentreOnOwnHeight = false;
  // Labels of horizontal numeric and seconds scales are held to 255 characters, also after a
  // handler changed them.
  bool LimitHorizLabels = false;
  TTickMessage Message = TTickMessage::None;
  double MessageValue = 0;  // the middle of the range, where a message is centred
  int MessagePixel = 0;     // and its pixel

  bool operator==(const TTickList&) const = default;
};

// The most tick values one drawing records.
inline constexpr int MaxTickValues = 250;

// The values of the ticks one drawing recorded, in drawing order; values past MaxTickValues are
// dropped.
class TTickRecord {
 public:
  void Reset() {
    FCount = 0;
    FValues.fill(0.0);
  }
  void Add(double Value) {
    if (FCount < MaxTickValues) FValues[static_cast<std::size_t>(FCount++)] = Value;
  }
  int Count() const { return FCount; }
  const std::array<double, MaxTickValues>& Values() const { return FValues; }

 private:
  std::array<double, MaxTickValues> FValues{};
  int FCount = 0;
};

// The ticks a scale with these settings draws.
PLOTVANE_EXPORT TTickList BuildTickList(const TTickSettings& Settings);

// Parts of BuildTickList, one per kind of scale.
PLOTVANE_EXPORT void BuildNumericTicks(const TTickSettings& Settings, TTickList& List);
// False when the range cannot be labelled as times (List is then left empty).
PLOTVANE_EXPORT bool BuildTimeTicks(const TTickSettings& Settings, TTickList& List);
PLOTVANE_EXPORT void BuildDateTimeTicks(const TTickSettings& Settings, TTickList& List);

}  // namespace zrb
