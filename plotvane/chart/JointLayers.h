// Joins between the layers' ranges: on each axis a layer either follows itself or is controlled
// by a master layer, one level deep.
#pragma once

#include <array>

#include "plotvane/platform/Classes.h"
#include "plotvane/platform/Export.h"

namespace zrb {

class TCustomPlotvane;

// A chart's JointLayers: a master's range changes carry to its followers at once, and a
// follower's own range on a joined axis cannot be set.
class PLOTVANE_EXPORT TJointLayers : public platform::TPersistent {
 public:
  // Chart is the owning chart (not owned); every join value starts as its own layer.
  explicit TJointLayers(TCustomPlotvane* Chart);

  // The master of layer Layer (1..16) on the X or Y axis; Layer itself when not joined. A layer
  // number outside 1..16 reads as 0.
  int XControlledBy(int Layer) const;
  int YControlledBy(int Layer) const;
  // Joins the axis of layer Layer to Master or, with Master = Layer, releases it. Throws
  // EZRBPlotvaneError when Master is out of range, already a follower, or when Layer has
  // followers of its own; the stored value then stays. A layer number outside 1..16 is ignored.
  void SetXControlledBy(int Layer, int Master);
  void SetYControlledBy(int Layer, int Master);

  // The published names, one per layer and axis.
  int L01xControlledBy() const { return XControlledBy(1); }
  int L02xControlledBy() const { return XControlledBy(2); }
  int L03xControlledBy() const { return XControlledBy(3); }
  int L04xControlledBy() const { return XControlledBy(4); }
  int L05xControlledBy() const { return XControlledBy(5); }
  int L06xControlledBy() const { return XControlledBy(6); }
  int L07xControlledBy() const { return XControlledBy(7); }
  int L08xControlledBy() const { return XControlledBy(8); }
  int L09xControlledBy() const { return XControlledBy(9); }
  int L10xControlledBy() const { return XControlledBy(10); }
  int L11xControlledBy() const { return XControlledBy(11); }
  int L12xControlledBy() const { return XControlledBy(12); }
  int L13xControlledBy() const { return XControlledBy(13); }
  int L14xControlledBy() const { return XControlledBy(14); }
  int L15xControlledBy() const { return XControlledBy(15); }
  int L16xControlledBy() const { return XControlledBy(16); }
  int L01yControlledBy() const { return YControlledBy(1); }
  int L02yControlledBy() const { return YControlledBy(2); }
  int L03yControlledBy() const { return YControlledBy(3); }
  int L04yControlledBy() const { return YControlledBy(4); }
  int L05yControlledBy() const { return YControlledBy(5); }
  int L06yControlledBy() const { return YControlledBy(6); }
  int L07yControlledBy() const { return YControlledBy(7); }
  int L08yControlledBy() const { return YControlledBy(8); }
  int L09yControlledBy() const { return YControlledBy(9); }
  int L10yControlledBy() const { return YControlledBy(10); }
  int L11yControlledBy() const { return YControlledBy(11); }
  int L12yControlledBy() const { return YControlledBy(12); }
  int L13yControlledBy() const { return YControlledBy(13); }
  int L14yControlledBy() const { return YControlledBy(14); }
  int L15yControlledBy() const { return YControlledBy(15); }
  int L16yControlledBy() const { return YControlledBy(16); }
  void SetL01xControlledBy(int Value) { SetXControlledBy(1, Value); }
  void SetL02xControlledBy(int Value) { SetXControlledBy(2, Value); }
  void SetL03xControlledBy(int Value) { SetXControlledBy(3, Value); }
  void SetL04xControlledBy(int Value) { SetXControlledBy(4, Value); }
  void SetL05xControlledBy(int Value) { SetXControlledBy(5, Value); }
  void SetL06xControlledBy(int Value) { SetXControlledBy(6, Value); }
  void SetL07xControlledBy(int Value) { SetXControlledBy(7, Value); }
  void SetL08xControlledBy(int Value) { SetXControlledBy(8, Value); }
  void SetL09xControlledBy(int Value) { SetXControlledBy(9, Value); }
  void SetL10xControlledBy(int Value) { SetXControlledBy(10, Value); }
  void SetL11xControlledBy(int Value) { SetXControlledBy(11, Value); }
  void SetL12xControlledBy(int Value) { SetXControlledBy(12, Value); }
  void SetL13xControlledBy(int Value) { SetXControlledBy(13, Value); }
  void SetL14xControlledBy(int Value) { SetXControlledBy(14, Value); }
  void SetL15xControlledBy(int Value) { SetXControlledBy(15, Value); }
  void SetL16xControlledBy(int Value) { SetXControlledBy(16, Value); }
  void SetL01yControlledBy(int Value) { SetYControlledBy(1, Value); }
  void SetL02yControlledBy(int Value) { SetYControlledBy(2, Value); }
  void SetL03yControlledBy(int Value) { SetYControlledBy(3, Value); }
  void SetL04yControlledBy(int Value) { SetYControlledBy(4, Value); }
  void SetL05yControlledBy(int Value) { SetYControlledBy(5, Value); }
  void SetL06yControlledBy(int Value) { SetYControlledBy(6, Value); }
  void SetL07yControlledBy(int Value) { SetYControlledBy(7, Value); }
  void SetL08yControlledBy(int Value) { SetYControlledBy(8, Value); }
  void SetL09yControlledBy(int Value) { SetYControlledBy(9, Value); }
  void SetL10yControlledBy(int Value) { SetYControlledBy(10, Value); }
  void SetL11yControlledBy(int Value) { SetYControlledBy(11, Value); }
  void SetL12yControlledBy(int Value) { SetYControlledBy(12, Value); }
  void SetL13yControlledBy(int Value) { SetYControlledBy(13, Value); }
  void SetL14yControlledBy(int Value) { SetYControlledBy(14, Value); }
  void SetL15yControlledBy(int Value) { SetYControlledBy(15, Value); }
  void SetL16yControlledBy(int Value) { SetYControlledBy(16, Value); }

  // The chart whose layers these joins tie together.
  TCustomPlotvane* Chart() const { return FChart; }

  // Copies both tables of join values from another TJointLayers; chart and handler stay, no
  // range changes and no notification.
  void Assign(const platform::TPersistent* Source) override;
  void AssignTo(platform::TPersistent* Dest) const override;

  // Set by the owning chart to its NotifyChanged.
  platform::TNotifyEvent OnChange;

 private:
  void SetControlledBy(bool Vertical, int Layer, int Master);

  TCustomPlotvane* FChart;
  std::array<int, 16> FX{};
  std::array<int, 16> FY{};
};

}  // namespace zrb
