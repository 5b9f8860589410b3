// The published setters of TScale: store (clamped where a range is given), keep the mapping up
// to date, then ask for one repaint.
#include <algorithm>

#include "plotvane/scale/Scale.h"

namespace zrb {

namespace {

// The smallest bound at which SetLogarithmic switches a finished range over. Zero and negative
// bounds have no logarithm and fail the same test.
constexpr double LogFloor = 1e-100;

}  // namespace

void TScale::SetScaleType(TScaleType Value) {
  // An unchanged side costs neither a new mapping nor a repaint.
  if (Value == FSettings.Placement.ScaleType) return;
  FSettings.Placement.ScaleType = Value;
  UpdateScaleMapping();
  RequestRepaint();
}

void TScale::SetCaption(const std::string& Value) {
  FSettings.Caption.Caption = Value;
  RequestRepaint();
}

void TScale::SetUserTickText(const std::string& Value) {
  FSettings.Labels.UserTickText = Value;
  RequestRepaint();
}

void TScale::SetScaleInscript(const std::string& Value) {
  FSettings.Labels.ScaleInscript = Value;
  RequestRepaint();
}

void TScale::SetCaptionPosX(int Value) {
  FSettings.Caption.CaptionPosX = Value;
  RequestRepaint();
}

void TScale::SetCaptionPosY(int Value) {
  FSettings.Caption.CaptionPosY = Value;
  RequestRepaint();
}

void TScale::SetCaptionAlignment(platform::TAlignment Value) {
  FSettings.Caption.CaptionAlignment = Value;
  RequestRepaint();
}

void TScale::SetCaptionAnchor(TScaleUnitAnchor Value) {
  FSettings.Caption.CaptionAnchor = Value;
  RequestRepaint();
}

// The four margin setters each pass their own field by reference and share this step. A negative
// margin is stored as 0, and the mapping is updated before the repaint is asked for.
void TScale::SetMargin(int& Field, int Value) {
  Field = std::max(Value, 0);
  UpdateScaleMapping();
  RequestRepaint();
}

void TScale::SetMarginTop(int Value) {
  SetMargin(FSettings.Placement.MarginTop, Value);
}
void TScale::SetMarginBottom(int Value) {
  SetMargin(FSettings.Placement.MarginBottom, Value);
}
void TScale::SetMarginLeft(int Value) {
  SetMargin(FSettings.Placement.MarginLeft, Value);
}
void TScale::SetMarginRight(int Value) {
  SetMargin(FSettings.Placement.MarginRight, Value);
}

// Equal bounds are pushed apart by one unit upwards, whichever bound was set, so the result may
// be a descending range.
void TScale::SetRangeHigh(double Value) {
  FSettings.Range.RangeHigh = Value;
  // With a range of 0 to 100, setting the high end to 0 leaves high at 0 and low at 1, a
  // descending range with a span that is not zero.
  if (FSettings.Range.RangeHigh == FSettings.Range.RangeLow) FSettings.Range.RangeLow = Value + 1;
  UpdateScaleMapping();
  RequestRepaint();
}

void TScale::SetRangeLow(double Value) {
  FSettings.Range.RangeLow = Value;
  // With a range of 0 to 100, setting the low end to 100 moves the high end to 101, so the range
  // stays ascending here.
  if (FSettings.Range.RangeLow == FSettings.Range.RangeHigh) FSettings.Range.RangeHigh = Value + 1;
  UpdateScaleMapping();
  RequestRepaint();
}

void TScale::SetDecPlaces(int Value) {
  // Negative values select a mode instead of a digit count, so the lower limit is -3 and not 0. A
  // value of -7 becomes -3, and 20 becomes 12.
  FSettings.Labels.DecPlaces = std::clamp(Value, -3, 12);
  UpdateScaleMapping();
  RequestRepaint();
}

void TScale::SetShowBaseLine(bool Value) {
  FSettings.Look.ShowBaseLine = Value;
  RequestRepaint();
}

void TScale::SetTransparent(bool Value) {
  FSettings.Look.Transparent = Value;
  RequestRepaint();
}

// While the stored form is read the range may not be final yet, so the check waits for Loaded.
void TScale::SetLogarithmic(bool Value) {
  // Switching off needs no check of the bounds, since a linear range accepts zero and negative
  // values.
  if (!Value || FLoadPending) {
    FSettings.Range.Logarithmic = Value;
  } else if (FSettings.Range.RangeLow >= LogFloor && FSettings.Range.RangeHigh >= LogFloor &&
             FSettings.Labels.LabelType != TFigType::ftDateTime) {
    // If a bound is too small or the labels are dates, the flag keeps its old value. A linear
    // range of 0 to 100 therefore stays linear, and the caller gets no error.
    FSettings.Range.Logarithmic = true;
  }
  UpdateScaleMapping();
  RequestRepaint();
}

void TScale::SetLabelType(TFigType Value) {
  FSettings.Labels.LabelType = Value;
  if (Value == TFigType::ftDateTime) {
    // Date labels and a logarithmic range exclude each other. SetLogarithmic refuses the switch
    // while dates are shown, and this line clears a flag set earlier, so the mapping has to be
    // updated too.
    FSettings.Range.Logarithmic = false;
    UpdateScaleMapping();
  } else if (Value == TFigType::ftTime) {
    // This replaces the stored number of decimals, so a different number for time labels has to be
    // set after the label type.
    FSettings.Labels.DecPlaces = 4;
  }
  RequestRepaint();
}

void TScale::SetDateFormat(const TDTLabel* Value) {
  // A null pointer or the scale's own format object skips the copy; the repaint is requested
  // either way.
  if (Value != nullptr && Value != FDateFormat.get()) CopyDateFormat(*Value);
  RequestRepaint();
}

void TScale::SetShortTicks(bool Value) {
  if (Value == FSettings.Labels.ShortTicks) return;
  FSettings.Labels.ShortTicks = Value;
  RequestRepaint();
}

void TScale::SetMinTicks(int Value) {
  // Zero is kept because CalcTickStep reads it as a request for a step of 1. Other values are held
  // to 2 to 10, so 1 and -4 become 2, and 15 becomes 10.
  FSettings.Labels.MinTicks = Value == 0 ? 0 : std::clamp(Value, 2, 10);
  RequestRepaint();
}

void TScale::SetColorBackGnd(platform::TColor Value) {
  if (Value == FSettings.Look.ColorBackGnd) return;
  FSettings.Look.ColorBackGnd = Value;
  RequestRepaint();
}

void TScale::SetColorScale(platform::TColor Value) {
  if (Value == FSettings.Look.ColorScale) return;
  FSettings.Look.ColorScale = Value;
  RequestRepaint();
}

void TScale::SetFrameStyle(TFrameStyle Value) {
  if (Value == FSettings.Look.FrameStyle) return;
  FSettings.Look.FrameStyle = Value;
  RequestRepaint();
}

void TScale::SetColorScheme(TColorScheme Value) {
  if (Value == FSettings.Look.ColorScheme) return;
  FSettings.Look.ColorScheme = Value;
  // The scheme overwrites both bevel colours. Because an unchanged scheme returns above, setting
  // the same one again leaves individually chosen frame colours alone.
  if (Value == TColorScheme::csBWG) {
    FSettings.Look.FrameColors.ShadowColor = 0x808080;
    FSettings.Look.FrameColors.HighlightColor = 0xFFFFFF;
  } else {
    FSettings.Look.FrameColors.ShadowColor = platform::clBtnShadow;
    FSettings.Look.FrameColors.HighlightColor = platform::clBtnHighlight;
  }
  RequestRepaint();
}

}  // namespace zrb
