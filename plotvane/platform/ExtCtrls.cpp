/*
 * Holds a panel's bevel settings and works out the client area left inside them; a setter that
 * really changes one notifies the host, if any, and realigns.
 */
#include "plotvane/platform/ExtCtrls.h"

#include <algorithm>

#include "plotvane/platform/qt/QtHosts.h"

namespace platform {

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelOuter(TBevelCut Value) {
  if (Value == FBevelOuter) return;
  FBevelOuter = Value;
  BevelChanged();
}

void TPanel::SetBevelInner(TBevelCut Value) {
  if (Value == FBevelInner) return;
  FBevelInner = Value;
  BevelChanged();
}

void TPanel::SetBevelWidth(int Value) {
  // Clamped before the comparison, so setting 0 when the width is already 1 changes nothing.
  Value = std::max(Value, 1);
  if (Value == FBevelWidth) return;
  FBevelWidth = Value;
  BevelChanged();
}

void TPanel::BevelChanged() {
  if (Host() != nullptr) Host()->ContentChanged();
  AlignControls();
}

TRect TPanel::AlignRect() const {
  int inset = 0;
  if (FBevelOuter != TBevelCut::bvNone) inset += FBevelWidth;
  if (FBevelInner != TBevelCut::bvNone) inset += FBevelWidth;
  TRect r = ClientRect();
  // Right and Bottom are held against the already moved Left and Top, so a panel too small for its
  // bevels gives an empty rectangle, never a reversed one: 0 to 5 with inset 4 becomes 4 to 4.
  r.Left = std::min(r.Left + inset, r.Right);
  r.Top = std::min(r.Top + inset, r.Bottom);
  r.Right = std::max(r.Right - inset, r.Left);
  r.Bottom = std::max(r.Bottom - inset, r.Top);
  return r;
}

std::unique_ptr<TControlHost> TPanel::CreateHost(TControlHost* ParentHost) {
  return qt::CreatePanelHost(*this, ParentHost);
}

}  // namespace platform
