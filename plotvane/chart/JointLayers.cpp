/*
 * Keeps, separately for X and Y, which of the 16 layers controls each layer's axis; a layer that
 * holds its own number is independent. Both setters go through SetControlledBy, which checks a
 * join, records it, copies the master's range and then reports the change. Joins stay one level
 * deep there: a master follows nobody, and a follower has no followers.
 */
#include "plotvane/chart/JointLayers.h"

#include <string>

#include "plotvane/base/Errors.h"
#include "plotvane/chart/Plotvane.h"

namespace zrb {

TJointLayers::TJointLayers(TCustomPlotvane* Chart) : FChart(Chart) {
  for (int n = 1; n <= 16; ++n) {
    FX[n - 1] = n;
    FY[n - 1] = n;
  }
}

// An unjoined layer answers with its own number; 0 means the layer number is out of range.
int TJointLayers::XControlledBy(int Layer) const {
  return Layer >= 1 && Layer <= 16 ? FX[Layer - 1] : 0;
}

int TJointLayers::YControlledBy(int Layer) const {
  return Layer >= 1 && Layer <= 16 ? FY[Layer - 1] : 0;
}

void TJointLayers::SetXControlledBy(int Layer, int Master) {
  SetControlledBy(false, Layer, Master);
}

void TJointLayers::SetYControlledBy(int Layer, int Master) {
  SetControlledBy(true, Layer, Master);
}

void TJointLayers::SetControlledBy(bool Vertical, int Layer, int Master) {
  if (Layer < 1 || Layer > 16) return;
  std::array<int, 16>& joins = Vertical ? FY : FX;
  if (Master < 1 || Master > 16)
    throw EZRBPlotvaneError("Destination layer " + std::to_string(Master) + " is out of range");
  // Joining a layer to itself releases it; its range stays as it is and OnChange is not called.
  if (Master == Layer) {
    joins[Layer - 1] = Layer;
    return;
  }
  // With 2 joined to 1, this refuses joining 3 to 2, and the follower check below refuses joining
  // 1 to 3. Both run before the table is written, so a throw leaves the joins unchanged.
  if (joins[Master - 1] != Master)
    throw EZRBPlotvaneError("Destination layer " + std::to_string(Master) + " is already joined");
  std::string followers;
  for (int k = 1; k <= 16; ++k) {
    if (k == Layer || joins[k - 1] != Layer) continue;
    if (!followers.empty()) followers += ", ";
    followers += std::to_string(k);
  }
  if (!followers.empty())
    throw EZRBPlotvaneError("Layer " + std::to_string(Layer) + " is joined by other layers (" +
                            followers + ")");
  joins[Layer - 1] = Master;

  // The follower takes its master's range on the joined axis at once.
  if (FChart != nullptr) {
    // The range call takes both axes, so the axis not being joined is given its own present range.
    const TScaleProps& ownX = *FChart->LayerScaleX(Layer);
    const TScaleProps& ownY = *FChart->LayerScaleY(Layer);
    if (Vertical) {
      const TScaleProps& m = *FChart->LayerScaleY(Master);
      FChart->SetSingleLayerRange(Layer, ownX.RangeLow(), m.RangeLow(), ownX.RangeHigh(),
                                  m.RangeHigh());
    } else {
      const TScaleProps& m = *FChart->LayerScaleX(Master);
      FChart->SetSingleLayerRange(Layer, m.RangeLow(), ownY.RangeLow(), m.RangeHigh(),
                                  ownY.RangeHigh());
    }
  }
  if (OnChange) OnChange(this);
}

void TJointLayers::Assign(const platform::TPersistent* Source) {
  // Copies the two tables alone: no range is changed and OnChange is not called.
  if (auto* src = dynamic_cast<const TJointLayers*>(Source)) {
    FX = src->FX;
    FY = src->FY;
    return;
  }
  platform::TPersistent::Assign(Source);
}

void TJointLayers::AssignTo(platform::TPersistent* Dest) const {
  if (auto* dst = dynamic_cast<TJointLayers*>(Dest)) {
    dst->Assign(this);
    return;
  }
  platform::TPersistent::AssignTo(Dest);
}

}  // namespace zrb
