// The published setters of TScale: store (clamped where a range is given), keep the mapping up
// to date, then ask for one repaint.
#include <algorithm>

#include "plotvane/scale/Scale.h"

namespace zrb {

namespace {

constexpr double LogFloor = 1e-100;

}  // namespace

void TScale::SetScaleType(TScaleType Value) {
  if (Value == FScaleType) return;
  FScaleType = Value;
  UpdateScaleMapping();
  RequestRepaint();
}

void TScale::SetCaption(const std::string& Value) {
  FCaption = Value;
  RequestRepaint();
}

void TScale::SetUserTickText(const std::string& Value) {
  FUserTickText = Value;
  RequestRepaint();
}

void TScale::SetScaleInscript(const std::string& Value) {
  FScaleInscript = Value;
  RequestRepaint();
}

void TScale::SetCaptionPosX(int Value) {
  FCaptionPosX = Value;
  RequestRepaint();
}

void TScale::SetCaptionPosY(int Value) {
  FCaptionPosY = Value;
  RequestRepaint();
}

void TScale::SetCaptionAlignment(platform::TAlignment Value) {
  FCaptionAlignment = Value;
  RequestRepaint();
}

void TScale::SetCaptionAnchor(TScaleUnitAnchor Value) {
  FCaptionAnchor = Value;
  RequestRepaint();
}

void TScale::SetMargin(int& Field, int Value) {
  Field = std::max(Value, 0);
  UpdateScaleMapping();
  RequestRepaint();
}

void TScale::SetMarginTop(int Value) {
  SetMargin(FMarginTop, Value);
}
void TScale::SetMarginBottom(int Value) {
  SetMargin(FMarginBottom, Value);
}
void TScale::SetMarginLeft(int Value) {
  SetMargin(FMarginLeft, Value);
}
void TScale::SetMarginRight(int Value) {
  SetMargin(FMarginRight, Value);
}

// Equal bounds are pushed apart by one unit upwards, whichever bound was set, so the result may
// be a descending range.
void TScale::SetRangeHigh(double Value) {
  FRangeHigh = Value;
  if (FRangeHigh == FRangeLow) FRangeLow = Value + 1;
  UpdateScaleMapping();
  RequestRepaint();
}

void TScale::SetRangeLow(double Value) {
  FRangeLow = Value;
  if (FRangeLow == FRangeHigh) FRangeHigh = Value + 1;
  UpdateScaleMapping();
  RequestRepaint();
}

void TScale::SetDecPlaces(int Value) {
  FDecPlaces = std::clamp(Value, -3, 12);
  UpdateScaleMapping();
  RequestRepaint();
}

void TScale::SetShowBaseLine(bool Value) {
  FShowBaseLine = Value;
  RequestRepaint();
}

void TScale::SetTransparent(bool Value) {
  FTransparent = Value;
  RequestRepaint();
}

// While the stored form is read the range may not be final yet, so the check waits for Loaded.
void TScale::SetLogarithmic(bool Value) {
  if (!Value || FLoadPending) {
    FLogarithmic = Value;
  } else if (FRangeLow >= LogFloor && FRangeHigh >= LogFloor &&
             FLabelType != TFigType::ftDateTime) {
    FLogarithmic = true;
  }
  UpdateScaleMapping();
  RequestRepaint();
}

void TScale::SetLabelType(TFigType Value) {
  FLabelType = Value;
  if (Value == TFigType::ftDateTime) {
    FLogarithmic = false;
    UpdateScaleMapping();
  } else if (Value == TFigType::ftTime) {
    FDecPlaces = 4;
  }
  RequestRepaint();
}

void TScale::SetDateFormat(const TDTLabel* Value) {
  if (Value != nullptr && Value != FDateFormat.get()) CopyDateFormat(*Value);
  RequestRepaint();
}

void TScale::SetShortTicks(bool Value) {
  if (Value == FShortTicks) return;
  FShortTicks = Value;
  RequestRepaint();
}

void TScale::SetMinTicks(int Value) {
  FMinTicks = Value == 0 ? 0 : std::clamp(Value, 2, 10);
  RequestRepaint();
}

void TScale::SetColorBackGnd(platform::TColor Value) {
  if (Value == FColorBackGnd) return;
  FColorBackGnd = Value;
  RequestRepaint();
}

void TScale::SetColorScale(platform::TColor Value) {
  if (Value == FColorScale) return;
  FColorScale = Value;
  RequestRepaint();
}

void TScale::SetFrameStyle(TFrameStyle Value) {
  if (Value == FFrameStyle) return;
  FFrameStyle = Value;
  RequestRepaint();
}

void TScale::SetColorScheme(TColorScheme Value) {
  if (Value == FColorScheme) return;
  FColorScheme = Value;
  if (Value == TColorScheme::csBWG) {
    FFrameColors.ShadowColor = 0x808080;
    FFrameColors.HighlightColor = 0xFFFFFF;
  } else {
    FFrameColors.ShadowColor = platform::clBtnShadow;
    FFrameColors.HighlightColor = platform::clBtnHighlight;
  }
  RequestRepaint();
}

}  // namespace zrb
