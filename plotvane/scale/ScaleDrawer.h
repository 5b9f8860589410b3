// One drawing of one scale: its tick list, labels and caption onto a canvas, with the axis line
// at AxisPos. It lives for a single DrawHorizScale or DrawVertScale call and keeps nothing; it
// reads the scale only through its published surface.
#pragma once

#include <string>

#include "plotvane/platform/Graphics.h"
#include "plotvane/scale/DateTimeText.h"
#include "plotvane/scale/Scale.h"
#include "plotvane/scale/TickList.h"

namespace zrb {

// Thrown out of a drawing whose scale an event handler destroyed, so that no drawing routine goes
// on with a scale or canvas that is gone; TScale::Paint catches it.
struct TScaleDrawingAbandoned {};

class TScaleDrawer {
 public:
  // Draws onto Canvas with the canvas's current pen, recording the ticks in Record and raising
  // the scale's tick events.
  TScaleDrawer(TScale& Scale, platform::TCanvas& Canvas, int AxisPos, bool Horizontal,
               TTickRecord& Record);
  void Draw(const TTickList& List);

 private:
  void DrawTick(const TTickList& List, const TTick& Tick);
  platform::TPoint TickPoint(const TTick& Tick) const;
  void TickLine(platform::TPoint At, int Length);
  void TickDrawn(double Value, platform::TPoint At);
  void BeforeLabel(double Value, std::string& Text);
  // Horizontal scales: centred under X, kept inside the control; vertical scales: beside the
  // axis, the text's top CentreHeight / 2 above Y.
  void LabelAt(platform::TPoint At, const std::string& Text, int CentreHeight);
  void HorizLabel(int X, long long AxisPos, const std::string& Text);
  // The date under a time-of-day label, one line beyond it.
  void DateLine(const TTick& Tick, platform::TPoint At);
  void Text(long long X, long long Y, const std::string& Text);
  void Message(const TTickList& List);
  void DrawCaption();

  TScale& S;
  platform::TCanvas& C;
  TTickRecord& FRecord;
  const TLiveness::TWatch FAlive;
  const int FAxisPos;
  const bool FHorizontal;
  // Direction from the axis into the control's interior.
  int FDirX = 0;
  int FDirY = 0;
  // Height of "0", measured when the first labelled-kind tick comes (vertical numeric labels are
  // centred on it).
  int FZeroHeight = 0;
  bool FZeroMeasured = false;
};

}  // namespace zrb
