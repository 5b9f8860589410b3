/*
 * Copies text labels and raises their change event. Assign writes the fields directly, so a copy
 * raises no event, and AssignTo turns the copy round by calling the destination's Assign.
 */
#include "plotvane/base/TextLabel.h"

namespace zrb {

TCustomTextLabel::TCustomTextLabel() = default;

void TCustomTextLabel::Changed() {
  if (OnChange) OnChange(this);
}

void TCustomTextLabel::Assign(const platform::TPersistent* Source) {
  // A null source or one of another class fails the cast and goes to the base class.
  if (auto* src = dynamic_cast<const TCustomTextLabel*>(Source)) {
    FPosX = src->FPosX;
    FPosY = src->FPosY;
    FLayer = src->FLayer;
    FShadowDx = src->FShadowDx;
    FShadowDy = src->FShadowDy;
    FColorShadow = src->FColorShadow;
    FAlignment = src->FAlignment;
    FVerticalAlignment = src->FVerticalAlignment;
    FAttachToData = src->FAttachToData;
    FColorBkg = src->FColorBkg;
    FColorBorder = src->FColorBorder;
    FTransparent = src->FTransparent;
    FFont.Assign(&src->FFont);
    FCaption = src->FCaption;
    FMode = src->FMode;
    FVisible = src->FVisible;
    // From here on this label's changes are reported to the source's handler.
    OnChange = src->OnChange;
    return;
  }
  platform::TPersistent::Assign(Source);
}

void TCustomTextLabel::AssignTo(platform::TPersistent* Dest) const {
  if (auto* dst = dynamic_cast<TCustomTextLabel*>(Dest)) {
    dst->Assign(this);
    return;
  }
  platform::TPersistent::AssignTo(Dest);
}

}  // namespace zrb
