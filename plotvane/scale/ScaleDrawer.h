// One drawing of one scale: its tick list, labels and caption onto a canvas, with the axis line
// at AxisPos. It lives for a single DrawHorizScale or DrawVertScale call and keeps nothing; it
// reads the scale only through its published surface.
#pragma once

#include <string>

#include "plotvane/platform/Graphics.h"
#include "plotvane/scale/DateTimeText.h"
#include "plotvane/scale/Scale.h"
#include "plotvane/scale/ScaleMetrics.h"
#include "plotvane/scale/TickList.h"

namespace zrb {

// Thrown out of a drawing whose scale an event handler destroyed, so that no drawing routine goes
// on with a scale or canvas that is gone; TScale::Paint catches it.
struct TScaleDrawingAbandoned {};

// Where one drawing puts its pixels, counted in the pixels of the canvas it draws on: the scale's
// extent, margins, caption offsets, mapping, fixed quantities and axis line. For a logical
// drawing these are the scale's own values; for a device picture each went through the device
// scale. The events of the drawing keep reporting logical pixels.
struct TScaleDrawGeometry {
  int Width = 0;
  int Height = 0;
  int MarginTop = 0, MarginBottom = 0, MarginLeft = 0, MarginRight = 0;
  int CaptionPosX = 0, CaptionPosY = 0;
  TAxisMap Map;
  TScaleMetrics Metrics;
  int AxisPos = 0;
  // The axis line in logical pixels, for the events.
  int LogicalAxisPos = 0;
  // Whether canvas pixels are logical ones (then the tick list's pixels and lengths are used as
  // they are); otherwise a logical length L becomes Scale.Length(L x Multiple).
  bool Logical = true;
  platform::TDeviceScale Scale;
  int Multiple = 1;

  int Length(int Logical) const { return Scale.Length(Logical * Multiple); }
};

class TScaleDrawer {
 public:
  // Draws onto Canvas with the canvas's current pen, recording the ticks in Record and raising
  // the scale's tick events.
  TScaleDrawer(TScale& Scale, platform::TCanvas& Canvas, const TScaleDrawGeometry& Geometry,
               bool Horizontal, TTickRecord& Record);
  void Draw(const TTickList& List);

 private:
  void DrawTick(const TTickList& List, const TTick& Tick);
  // The tick's point on the axis line on the canvas, and as the events report it.
  platform::TPoint TickPoint(const TTick& Tick) const;
  platform::TPoint LogicalTickPoint(const TTick& Tick) const;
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
  const TScaleDrawGeometry& G;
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
