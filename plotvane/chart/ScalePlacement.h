// Where the chart puts its scales, in the pixels of the picture they are drawn on: the control's
// own, or a device picture's with the data area as that picture has it. Along its axis a scale
// spans the data area from frame line to frame line; across it, the axis lies ScalePos pixels
// out from the frame line on its side, so the scale's margin on the other side runs from the
// control's edge to beyond that line.
#pragma once

#include "plotvane/chart/ChartArea.h"
#include "plotvane/platform/DeviceScale.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/scale/Scale.h"

namespace zrb {

class TCustomPlotvane;

// The margin that places the axis of a scale of Type: MarginBottom of sctXB, MarginTop of sctXT,
// MarginLeft of sctYL, MarginRight of sctYR.
inline int AxisAcrossMargin(TScaleType Type, int ScalePos, const TChartArea& Area, int Width,
                            int Height) {
  switch (Type) {
    case TScaleType::sctXB:
      return ScalePos + Height - 1 - Area.Top;
    case TScaleType::sctXT:
      return ScalePos + Area.Bottom;
    case TScaleType::sctYL:
      return ScalePos + Area.Right;
    case TScaleType::sctYR:
      return ScalePos + Width - 1 - Area.Left;
  }
  return 0;
}

// The margins along the axis: left and right of X scales, top and bottom of Y scales.
inline int AlongMarginLeft(const TChartArea& Area) {
  return Area.Left;
}
inline int AlongMarginRight(const TChartArea& Area, int Width) {
  return Width - 1 - Area.Right;
}
inline int AlongMarginTop(const TChartArea& Area) {
  return Area.Top;
}
inline int AlongMarginBottom(const TChartArea& Area, int Height) {
  return Height - 1 - Area.Bottom;
}

// Draws the chart's scales onto Canvas, a picture Width x Height of the chart at Device (the
// fixed pixel quantities of the axes Multiple times larger) whose data area is Area in that
// picture's pixels: the X scales of layers 1 to 16, then the Y scales, as a logical paint draws
// them, each placed by the rules above in the picture's pixels. Stops when a handler destroys
// the chart.
void PaintScalesAt(TCustomPlotvane& Chart, platform::TCanvas& Canvas,
                   const platform::TDeviceScale& Device, int Multiple, const TChartArea& Area,
                   int Width, int Height);

}  // namespace zrb
