// One drawing of one scale: ticks, labels and caption onto a canvas, with the axis line at
// AxisPos. It lives for a single DrawHorizScale or DrawVertScale call and keeps nothing.
#pragma once

#include <string>

#include "plotvane/platform/Graphics.h"
#include "plotvane/scale/DateTimeText.h"
#include "plotvane/scale/Scale.h"

namespace zrb {

// Thrown out of a drawing whose scale an event handler destroyed, so that no drawing routine goes
// on with a scale or canvas that is gone; TScale::Paint catches it.
struct TScaleDrawingAbandoned {};

class TScaleDrawer {
 public:
  // Draws Scale onto Canvas with the canvas's current pen, recording the ticks in the scale's
  // TickValues and raising its tick events.
  TScaleDrawer(TScale& Scale, platform::TCanvas& Canvas, int AxisPos, bool Horizontal);
  void Draw();

 private:
  // Geometry, labels and events shared by every routine (ScaleDraw.cpp).
  platform::TPoint TickPoint(long double Value) const;
  void TickLine(platform::TPoint At, int Length);
  int MainTickLength() const { return FHorizontal ? 7 : 6; }
  void Record(long double Value) { S.RecordTick(static_cast<double>(Value)); }
  void TickDrawn(long double Value, platform::TPoint At);
  void BeforeLabel(long double Value, std::string& Text);
  // Horizontal scales: centred under X, kept inside the control; vertical scales: beside the
  // axis, the text's top CentreHeight / 2 above Y.
  void LabelAt(platform::TPoint At, const std::string& Text, int CentreHeight);
  void HorizLabel(int X, int AxisPos, const std::string& Text);
  void Text(long long X, long long Y, const std::string& Text);
  void DrawCaption();
  bool RangeUsable() const;

  void NumericRoutine();
  void LinearRoutine();
  void LogRoutine();
  std::string LinearLabel(long double& Value, int Decimals, int N);

  // Times and dates (ScaleDateTime.cpp).
  bool TimeRoutine();
  void DateTimeRoutine();
  void TimeOfDayRoutine(TTimeOfDayMode Mode, long double DaysPerTick);
  void DateLine(long double Value, platform::TPoint At, int& LastDay);
  void DaysRoutine(long double DaysPerTick);
  void MonthsRoutine();
  void YearsRoutine();
  // A date tick: record, line, label for main ticks, event.
  void DateTick(long double Value, bool Main, const std::string& Label);
  void Message(bool Invalid);

  TScale& S;
  platform::TCanvas& C;
  const TLiveness::TWatch FAlive;
  const int FAxisPos;
  const bool FHorizontal;
  // Direction from the axis into the control's interior.
  int FDirX = 0;
  int FDirY = 0;
};

// The calendar step of a time-of-day scale: step and short step in days and the first tick, the
// first whole multiple of the step (counted from midnight) at or after Low.
struct TTimeStep {
  long double Step = 0;
  long double Short = 0;
  long double First = 0;
};

// Row of the calendar step table: 1 hours, 2 minutes and seconds, 3 days, 4 hundredths of a
// second, 5 months. UnitsPerDay converts DaysPerTick into the row's unit.
TTimeStep ChooseTimeStep(int Row, long double UnitsPerDay, long double DaysPerTick,
                         long double Low);

}  // namespace zrb
