// The settings of an axis as plain values, grouped by what they affect. The scale control holds
// them (and copies them as a whole in Assign), the chart's axis property objects hold the caption,
// label and range groups too. Each member carries the name of the property that reads and writes
// it; the setters do the storing, clamping and repainting, so these structs hold no rules.
#pragma once

#include <string>

#include "plotvane/base/Frame.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/Types.h"

namespace zrb {

// Where the axis line lies: at the bottom, top, left or right margin, with ticks and labels on
// the side of the control's interior (so inside a chart sctXT is a bottom axis, sctYR a left one).
enum class TScaleType { sctXB, sctXT, sctYL, sctYR };
// Where along the scale the caption is anchored: its top or left end, its middle, or its bottom
// or right end.
enum class TScaleUnitAnchor { uaSclTopLft, uaSclCenter, uaSclBotRgt };
// The kind of tick labels: none, numbers, times, dates with times, or the UserTickText fields.
enum class TFigType { ftNoFigs, ftNum, ftTime, ftDateTime, ftUserText };
// The bevel colours of the frame: fixed grey and white, or the system's button colours.
enum class TColorScheme { csBWG, csSystem };

// The caption of an axis and where it is anchored along the scale. The scale control's defaults;
// the chart's property objects start at an offset of 0, 0.
struct TScaleCaption {
  std::string Caption;
  int CaptionPosX = 4;
  int CaptionPosY = 4;
  platform::TAlignment CaptionAlignment = platform::TAlignment::taCenter;
  TScaleUnitAnchor CaptionAnchor = TScaleUnitAnchor::uaSclTopLft;
  bool operator==(const TScaleCaption&) const = default;
};

// Which ticks are drawn and how they are labelled (the date format aside).
struct TScaleLabels {
  TFigType LabelType = TFigType::ftNum;
  int DecPlaces = -2;
  int MinTicks = 3;
  bool ShortTicks = true;
  std::string ScaleInscript;
  std::string UserTickText;
  bool operator==(const TScaleLabels&) const = default;
};

// The values at the two ends of the axis and how they are spread between them. The scale
// control's defaults; the chart's property objects end at 1.
struct TScaleRange {
  double RangeLow = 0.0;
  double RangeHigh = 100.0;
  bool Logarithmic = false;
  bool operator==(const TScaleRange&) const = default;
};

// Where a scale control draws its axis: the side, and the rectangle its margins leave.
struct TScalePlacement {
  TScaleType ScaleType = TScaleType::sctXB;
  int MarginTop = 20;
  int MarginBottom = 20;
  int MarginLeft = 20;
  int MarginRight = 20;
  bool operator==(const TScalePlacement&) const = default;
};

// How a scale control looks: its colours, its frame and whether it draws through a bitmap.
struct TScaleLook {
  platform::TColor ColorBackGnd = platform::clBtnFace;
  platform::TColor ColorScale = platform::clBlack;
  TColorScheme ColorScheme = TColorScheme::csBWG;
  TFrameStyle FrameStyle = TFrameStyle::fsLowered;
  TFrameColors FrameColors;
  bool ShowBaseLine = true;
  bool Transparent = false;
  bool operator==(const TScaleLook&) const = default;
};

// Every setting of a scale control that Assign copies as a whole. Not here: the date format (an
// object), the font, the mapping and the ticks the last drawing recorded, the target canvas and
// the paint state.
struct TScaleSettings {
  TScaleCaption Caption;
  TScaleLabels Labels;
  TScaleRange Range;
  TScalePlacement Placement;
  TScaleLook Look;
  bool operator==(const TScaleSettings&) const = default;
};

}  // namespace zrb
