/*
 * Stores a crosshair's settings and reports changes to its owner. A setter writes its field before
 * calling Changed, so the handler already sees the new value; setting an equal value notifies too.
 */
#include "plotvane/base/CrossHair.h"

#include <algorithm>

namespace zrb {

void TCrossHair::Changed() {
  if (OnChange) OnChange(this);
}

void TCrossHair::SetPosX(double Value) {
  FPosX = Value;
  Changed();
}

void TCrossHair::SetPosY(double Value) {
  FPosY = Value;
  Changed();
}

void TCrossHair::SetColor(platform::TColor Value) {
  FColor = Value;
  Changed();
}

void TCrossHair::SetMode(TCrossHMode Value) {
  FMode = Value;
  Changed();
}

void TCrossHair::SetLineType(platform::TPenStyle Value) {
  FLineType = Value;
  Changed();
}

void TCrossHair::SetLineWid(int Value) {
  FLineWid = Value;
  Changed();
}

void TCrossHair::SetLayer(int Value) {
  // 0 becomes 1 and 20 becomes 16.
  FLayer = std::clamp(Value, 1, 16);
  Changed();
}

void TCrossHair::Assign(const platform::TPersistent* Source) {
  // A null Source or one of another type fails the cast and is left to the base class.
  if (auto* src = dynamic_cast<const TCrossHair*>(Source)) {
    FPosX = src->FPosX;
    FPosY = src->FPosY;
    FColor = src->FColor;
    FMode = src->FMode;
    FLineType = src->FLineType;
    FLineWid = src->FLineWid;
    FLayer = src->FLayer;
    // From here on this object's setters call the source's handler, with this object as sender.
    OnChange = src->OnChange;
    return;
  }
  platform::TPersistent::Assign(Source);
}

void TCrossHair::AssignTo(platform::TPersistent* Dest) const {
  if (auto* dst = dynamic_cast<TCrossHair*>(Dest)) {
    dst->Assign(this);
    return;
  }
  platform::TPersistent::AssignTo(Dest);
}

}  // namespace zrb
