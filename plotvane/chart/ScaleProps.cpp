#include "plotvane/chart/ScaleProps.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace zrb {

namespace {
// The smallest positive end a logarithmic axis accepts.
constexpr double LogFloor = 1e-100;
}  // namespace

TScaleProps::TScaleProps() : FDateFormat(std::make_unique<TDTLabel>()) {
  SetDefaultDateFormat(*FDateFormat);
  // A change of the font is a change of this object.
  FFont.OnChange = [this](platform::TObject*) { Changed(); };
}

TScaleProps::~TScaleProps() = default;

void TScaleProps::Changed() {
  if (OnChange) OnChange(this);
}

void TScaleProps::SetCaption(const std::string& Value) {
  FSettings.Caption.Caption = Value;
  Changed();
}

void TScaleProps::SetCaptionPosX(int Value) {
  FSettings.Caption.CaptionPosX = Value;
  Changed();
}

void TScaleProps::SetCaptionPosY(int Value) {
  FSettings.Caption.CaptionPosY = Value;
  Changed();
}

void TScaleProps::SetCaptionAlignment(platform::TAlignment Value) {
  FSettings.Caption.CaptionAlignment = Value;
  Changed();
}

void TScaleProps::SetCaptionAnchor(TScaleUnitAnchor Value) {
  FSettings.Caption.CaptionAnchor = Value;
  Changed();
}

void TScaleProps::SetColorScale(platform::TColor Value) {
  FSettings.ColorScale = Value;
  Changed();
}

void TScaleProps::SetDateFormat(const TDTLabel* Value) {
  if (Value != nullptr && Value != FDateFormat.get()) {
    platform::TNotifyEvent handler = FDateFormat->OnChange;
    FDateFormat->Assign(Value);
    FDateFormat->OnChange = std::move(handler);
  }
  Changed();
}

void TScaleProps::SetDecPlaces(int Value) {
  FSettings.Labels.DecPlaces = std::clamp(Value, -3, 12);
  Changed();
}

void TScaleProps::SetLogarithmic(bool Value) {
  if (!Value || FSettings.Loading ||
      (FSettings.Range.RangeLow >= LogFloor && FSettings.Range.RangeHigh >= LogFloor &&
       FSettings.Labels.LabelType != TFigType::ftDateTime))
    FSettings.Range.Logarithmic = Value;
  Changed();
}

void TScaleProps::SetLabelType(TFigType Value) {
  FSettings.Labels.LabelType = Value;
  if (Value == TFigType::ftDateTime) FSettings.Range.Logarithmic = false;
  if (Value == TFigType::ftTime) FSettings.Labels.DecPlaces = 4;
  Changed();
}

void TScaleProps::SetFont(const platform::TFont* Value) {
  if (Value != nullptr && Value != &FFont) FFont.Assign(Value);
  Changed();
}

void TScaleProps::SetMinTicks(int Value) {
  FSettings.Labels.MinTicks = Value;
  Changed();
}

// An end that is no number is refused, and one beyond the doubles stops at the largest finite
// one, as the chart's own range setters do: a stored end is always finite.
namespace {
bool FiniteEnd(double& Value) {
  if (std::isnan(Value)) return false;
  Value = std::clamp(Value, -DBL_MAX, DBL_MAX);
  return true;
}
}  // namespace

void TScaleProps::SetRangeLow(double Value) {
  if (!FiniteEnd(Value)) return;
  if (std::abs(FSettings.Range.RangeHigh - Value) < FSettings.MinRange) {
    // Near the top of the doubles the span keeps its width below the largest one.
    FSettings.Range.RangeLow = std::min(Value, DBL_MAX - FSettings.MinRange);
    FSettings.Range.RangeHigh = FSettings.Range.RangeLow + FSettings.MinRange;
  } else if (!(FSettings.Range.Logarithmic && Value < LogFloor)) {
    FSettings.Range.RangeLow = Value;
  }
  Changed();
}

void TScaleProps::SetRangeHigh(double Value) {
  if (!FiniteEnd(Value)) return;
  if (std::abs(FSettings.Range.RangeLow - Value) < FSettings.MinRange) {
    FSettings.Range.RangeHigh = std::max(Value, -DBL_MAX + FSettings.MinRange);
    FSettings.Range.RangeLow = FSettings.Range.RangeHigh - FSettings.MinRange;
  } else if (!(FSettings.Range.Logarithmic && Value < LogFloor)) {
    FSettings.Range.RangeHigh = Value;
  }
  Changed();
}

void TScaleProps::SetShortTicks(bool Value) {
  FSettings.Labels.ShortTicks = Value;
  Changed();
}

void TScaleProps::SetScaleInscript(const std::string& Value) {
  FSettings.Labels.ScaleInscript = Value;
  Changed();
}

void TScaleProps::SetScaleType(TScaleType Value) {
  FSettings.ScaleType = Value;
  Changed();
}

int TScaleProps::ScalePos() const {
  return FSettings.ScaleType == TScaleType::sctXB || FSettings.ScaleType == TScaleType::sctXT
             ? FSettings.HorizPos
             : FSettings.VertPos;
}

void TScaleProps::SetScalePos(int Value) {
  // An axis lies within a window's extent of the data area, like the margins; the chart adds its
  // size and margins to this, which must not overflow.
  Value = std::clamp(Value, -MaxScalePos, MaxScalePos);
  if (FSettings.ScaleType == TScaleType::sctXB || FSettings.ScaleType == TScaleType::sctXT)
    FSettings.HorizPos = Value;
  else
    FSettings.VertPos = Value;
  Changed();
}

void TScaleProps::SetMinRange(double Value) {
  if (!std::isfinite(Value) || Value <= 1e-100) return;
  FSettings.MinRange = Value;
  if (std::abs(FSettings.Range.RangeHigh - FSettings.Range.RangeLow) >= Value) return;
  const double centre = (FSettings.Range.RangeHigh + FSettings.Range.RangeLow) / 2;
  FSettings.Range.RangeLow = centre - Value / 2;
  FSettings.Range.RangeHigh = centre + Value / 2;
  Changed();
}

void TScaleProps::SetUserTickText(const std::string& Value) {
  FSettings.Labels.UserTickText = Value;
  Changed();
}

void TScaleProps::SetVisible(bool Value) {
  FSettings.Visible = Value;
  Changed();
}

void TScaleProps::Assign(const platform::TPersistent* Source) {
  auto* src = dynamic_cast<const TScaleProps*>(Source);
  if (src == nullptr) {
    platform::TPersistent::Assign(Source);
    return;
  }
  if (src == this) return;
  // Plain values and handlers: nothing notifies before the font.
  FSettings = src->FSettings;
  OnChange = src->OnChange;
  FDateFormat->Assign(src->FDateFormat.get());
  // Last, as it notifies through the handler copied above: the repaint that may follow runs
  // application handlers, which may destroy either object.
  FFont.Assign(&src->FFont);
}

void TScaleProps::AssignTo(platform::TPersistent* Dest) const {
  if (auto* dst = dynamic_cast<TScaleProps*>(Dest)) {
    dst->Assign(this);
    return;
  }
  platform::TPersistent::AssignTo(Dest);
}

TScalePropsHoriz::TScalePropsHoriz() = default;

void TScalePropsHoriz::SetScaleLocation(TScaleLocationHoriz Value) {
  FScaleLocation = Value;
  FSettings.ScaleType = Value == TScaleLocationHoriz::slTop ? TScaleType::sctXB : TScaleType::sctXT;
  Changed();
}

TScalePropsVert::TScalePropsVert() = default;

void TScalePropsVert::SetScaleLocation(TScaleLocationVert Value) {
  FScaleLocation = Value;
  FSettings.ScaleType = Value == TScaleLocationVert::slLeft ? TScaleType::sctYR : TScaleType::sctYL;
  Changed();
}

}  // namespace zrb
