#include "plotvane/chart/ScaleProps.h"

#include <algorithm>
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
  FCaption = Value;
  Changed();
}

void TScaleProps::SetCaptionPosX(int Value) {
  FCaptionPosX = Value;
  Changed();
}

void TScaleProps::SetCaptionPosY(int Value) {
  FCaptionPosY = Value;
  Changed();
}

void TScaleProps::SetCaptionAlignment(platform::TAlignment Value) {
  FCaptionAlignment = Value;
  Changed();
}

void TScaleProps::SetCaptionAnchor(TScaleUnitAnchor Value) {
  FCaptionAnchor = Value;
  Changed();
}

void TScaleProps::SetColorScale(platform::TColor Value) {
  FColorScale = Value;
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
  FDecPlaces = std::clamp(Value, -3, 12);
  Changed();
}

void TScaleProps::SetLogarithmic(bool Value) {
  if (!Value || FLoading ||
      (FRangeLow >= LogFloor && FRangeHigh >= LogFloor && FLabelType != TFigType::ftDateTime))
    FLogarithmic = Value;
  Changed();
}

void TScaleProps::SetLabelType(TFigType Value) {
  FLabelType = Value;
  if (Value == TFigType::ftDateTime) FLogarithmic = false;
  if (Value == TFigType::ftTime) FDecPlaces = 4;
  Changed();
}

void TScaleProps::SetFont(const platform::TFont* Value) {
  if (Value != nullptr && Value != &FFont) FFont.Assign(Value);
  Changed();
}

void TScaleProps::SetMinTicks(int Value) {
  FMinTicks = Value;
  Changed();
}

void TScaleProps::SetRangeLow(double Value) {
  if (std::abs(FRangeHigh - Value) < FMinRange) {
    FRangeLow = Value;
    FRangeHigh = Value + FMinRange;
  } else if (!(FLogarithmic && Value < LogFloor)) {
    FRangeLow = Value;
  }
  Changed();
}

void TScaleProps::SetRangeHigh(double Value) {
  if (std::abs(FRangeLow - Value) < FMinRange) {
    FRangeHigh = Value;
    FRangeLow = Value - FMinRange;
  } else if (!(FLogarithmic && Value < LogFloor)) {
    FRangeHigh = Value;
  }
  Changed();
}

void TScaleProps::SetShortTicks(bool Value) {
  FShortTicks = Value;
  Changed();
}

void TScaleProps::SetScaleInscript(const std::string& Value) {
  FScaleInscript = Value;
  Changed();
}

void TScaleProps::SetScaleType(TScaleType Value) {
  FScaleType = Value;
  Changed();
}

int TScaleProps::ScalePos() const {
  return FScaleType == TScaleType::sctXB || FScaleType == TScaleType::sctXT ? FHorizPos : FVertPos;
}

void TScaleProps::SetScalePos(int Value) {
  // An axis lies within a window's extent of the data area, like the margins; the chart adds its
  // size and margins to this, which must not overflow.
  Value = std::clamp(Value, -MaxScalePos, MaxScalePos);
  if (FScaleType == TScaleType::sctXB || FScaleType == TScaleType::sctXT)
    FHorizPos = Value;
  else
    FVertPos = Value;
  Changed();
}

void TScaleProps::SetMinRange(double Value) {
  if (!std::isfinite(Value) || Value <= 1e-100) return;
  FMinRange = Value;
  if (std::abs(FRangeHigh - FRangeLow) >= Value) return;
  const double centre = (FRangeHigh + FRangeLow) / 2;
  FRangeLow = centre - Value / 2;
  FRangeHigh = centre + Value / 2;
  Changed();
}

void TScaleProps::SetUserTickText(const std::string& Value) {
  FUserTickText = Value;
  Changed();
}

void TScaleProps::SetVisible(bool Value) {
  FVisible = Value;
  Changed();
}

void TScaleProps::Assign(const platform::TPersistent* Source) {
  auto* src = dynamic_cast<const TScaleProps*>(Source);
  if (src == nullptr) {
    platform::TPersistent::Assign(Source);
    return;
  }
  if (src == this) return;
  FCaption = src->FCaption;
  FCaptionPosX = src->FCaptionPosX;
  FCaptionPosY = src->FCaptionPosY;
  FCaptionAlignment = src->FCaptionAlignment;
  FCaptionAnchor = src->FCaptionAnchor;
  FColorScale = src->FColorScale;
  OnChange = src->OnChange;
  FDateFormat->Assign(src->FDateFormat.get());
  FDecPlaces = src->FDecPlaces;
  FLogarithmic = src->FLogarithmic;
  FLabelType = src->FLabelType;
  FMinTicks = src->FMinTicks;
  FLoading = src->FLoading;
  FRangeLow = src->FRangeLow;
  FRangeHigh = src->FRangeHigh;
  FShortTicks = src->FShortTicks;
  FScaleInscript = src->FScaleInscript;
  FScaleType = src->FScaleType;
  FVertPos = src->FVertPos;
  FHorizPos = src->FHorizPos;
  FMinRange = src->FMinRange;
  FUserTickText = src->FUserTickText;
  FVisible = src->FVisible;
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
  FScaleType = Value == TScaleLocationHoriz::slTop ? TScaleType::sctXB : TScaleType::sctXT;
  Changed();
}

TScalePropsVert::TScalePropsVert() = default;

void TScalePropsVert::SetScaleLocation(TScaleLocationVert Value) {
  FScaleLocation = Value;
  FScaleType = Value == TScaleLocationVert::slLeft ? TScaleType::sctYR : TScaleType::sctYL;
  Changed();
}

}  // namespace zrb
