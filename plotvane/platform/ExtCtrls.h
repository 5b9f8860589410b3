// The panel: a container with a bevelled edge and an optional centred caption.
#pragma once

#include <string>

#include "plotvane/platform/Controls.h"

namespace platform {

class TPanel : public TWinControl {
 public:
  // 185 x 41, raised outer bevel, no inner bevel, bevel width 1.
  explicit TPanel(TComponent* AOwner);

  const std::string& Caption() const { return ControlText(); }
  void SetCaption(const std::string& Value) { SetControlText(Value); }
  // The outer and inner bevels of the edge and their width in pixels.
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  // At least 1.
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);

  // Aligned children stay inside the bevels.
  TRect AlignRect() const override;

 protected:
  std::unique_ptr<TControlHost> CreateHost(TControlHost* ParentHost) override;

 private:
  void BevelChanged();

  TBevelCut FBevelOuter = TBevelCut::bvRaised;
  TBevelCut FBevelInner = TBevelCut::bvNone;
  int FBevelWidth = 1;
};

}  // namespace platform
