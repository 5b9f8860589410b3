// The chart's own settings as plain values, grouped by what they affect. Each published
// property of the chart reads and writes one member of a group (the member carries the
// property's name); the setters in chart/PlotvaneCore.cpp do the storing, clamping and
// repainting, so these structs hold no rules. TCustomPlotvane::Assign copies the settings as a
// whole: a setting added to a group is copied with it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "plotvane/chart/ChartArea.h"
#include "plotvane/chart/Interaction.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/Types.h"

namespace zrb {

// The presets of SetStandardLayout: how many X and Y axes there are and on which sides they sit.
enum class TrcLayout {
  rcl_X1Bottom_Y1Left,
  rcl_X1Bottom_Y2Left,
  rcl_X1Bottom_Y3Left,
  rcl_X1Bottom_Y4Left,
  rcl_X1Bottom_Y2Both,
  rcl_X2Bottom_Y2Left,
  rcl_X2Both_Y2Both
};

// What the grid draws across the chart area: points at the crossings, solid or dotted lines in one
// or both directions.
enum class GridStyleType {
  gsNone,
  gsPoints,
  gsVertLines,
  gsHorizLines,
  gsLines,
  gsHorizDotLines,
  gsVertDotLines,
  gsDotLines
};

// What the chart caption's CaptionPosX counts from: the control's or the chart area's edges.
enum class TCaptionAnchorHoriz {
  cahControlLeft,
  cahChartLeft,
  cahChartCenter,
  cahChartRight,
  cahControlRight
};
// What the chart caption's CaptionPosY counts from: the control's or the chart area's edges.
enum class TCaptionAnchorVert {
  cavControlTop,
  cavChartTop,
  cavChartCenter,
  cavChartBottom,
  cavControlBottom
};

// How the shadow of the chart area looks; the text background of text items. (What the mouse
// does, TMouseActMode, and the other interaction types are in Interaction.h.)
enum class TShadowStyle { ssFlying, ssBox };
enum class TTextBkg { tbClear, tbSolid };

// The attributes and the layer that items appended from now on take, and the list's growth.
struct TItemSettings {
  int AllocSize = 1000;
  int CurrentLayer = 1;
  platform::TColor DataColor = platform::clBlack;
  platform::TColor FillColor = platform::clSilver;
  platform::TPenStyle PenStyle = platform::TPenStyle::psSolid;
  std::uint8_t LineWidth = 1;
  std::uint8_t ClassDefault = 0;
  bool operator==(const TItemSettings&) const = default;
};

// The colours of the control around and inside the data area, and its shadow's look.
struct TFrameSettings {
  platform::TColor ChartFrameColor = platform::clBlack;
  platform::TColor ChartColor = platform::clWhite;
  platform::TColor WindColor = platform::clBtnFace;
  TShadowStyle ShadowStyle = TShadowStyle::ssFlying;
  platform::TColor ShadowColor = platform::clGrayText;
  platform::TColor ShadowBakColor = platform::clBtnFace;
  bool operator==(const TFrameSettings&) const = default;
};

struct TGridSettings {
  GridStyleType GridStyle = GridStyleType::gsNone;
  double GridDx = 0.0;
  double GridDy = 0.0;
  platform::TColor GridColor = platform::clBlack;
  bool operator==(const TGridSettings&) const = default;
};

// The chart's caption and where it is placed.
struct TCaptionSettings {
  std::string Caption;
  int CaptionPosX = 0;
  int CaptionPosY = -15;
  platform::TAlignment CaptionAlignment = platform::TAlignment::taRightJustify;
  TCaptionAnchorHoriz CaptionAnchorHoriz = TCaptionAnchorHoriz::cahChartRight;
  TCaptionAnchorVert CaptionAnchorVert = TCaptionAnchorVert::cavChartTop;
  bool operator==(const TCaptionSettings&) const = default;
};

// How text items of the display list are drawn.
struct TTextItemSettings {
  platform::TFontStyles TextFontStyle;
  TTextBkg TextBkStyle = TTextBkg::tbClear;
  platform::TColor TextBkColor = platform::clWhite;
  platform::TAlignment TextAlignment = platform::TAlignment::taCenter;
  bool operator==(const TTextItemSettings&) const = default;
};

// Which layers are shown and how their ranges relate to the screen. AspectX and AspectY are
// the screen's, read once when the chart is made.
struct TLayerSettings {
  std::array<bool, MaxLayers> LayerVisible = AllLayers();
  bool Isometric = false;
  int AspectX = 1;
  int AspectY = 1;
  bool operator==(const TLayerSettings&) const = default;

  static constexpr std::array<bool, MaxLayers> AllLayers() {
    std::array<bool, MaxLayers> all{};
    for (bool& shown : all)
      shown = true;
    return all;
  }
};

// When the chart repaints, and the preset last recorded.
struct TPaintSettings {
  bool AutoRedraw = true;
  bool AvoidDuplicateMarks = false;
  TrcLayout StandardLayout = TrcLayout::rcl_X1Bottom_Y1Left;
  bool operator==(const TPaintSettings&) const = default;
};

// Every setting of the chart itself that Assign copies. Not here: what the chart owns as
// objects (axes, property objects, crosshairs, text labels, the background picture, the joins),
// the items, and per layer whether the mouse acts on it and its mapping, which Assign copies on
// their own; and what a copy keeps of its own (ItemLimit, which item classes are shown, the
// observer).
struct TChartSettings {
  TItemSettings Items;
  TMarginSettings Margins;  // beside the data area it places, in ChartArea.h
  TFrameSettings Frame;
  TGridSettings Grid;
  TCaptionSettings Caption;
  TTextItemSettings TextItems;
  TLayerSettings Layers;
  TPaintSettings Paint;
  bool operator==(const TChartSettings&) const = default;
};

}  // namespace zrb
