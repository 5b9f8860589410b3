/*
 * Keeps the button's own copy of its picture, a null one becoming 0 x 0, and tells the host of the
 * change once there is one.
 */
#include "plotvane/platform/Buttons.h"

#include "plotvane/platform/qt/QtHosts.h"

namespace platform {

TBitBtn::TBitBtn(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 75, 25);
}

void TBitBtn::SetGlyph(const TBitmap* Value) {
  if (Value != nullptr)
    FGlyph.Assign(Value);
  else
    FGlyph.SetSize(0, 0);
  if (Host() != nullptr) Host()->ContentChanged();
}

std::unique_ptr<TControlHost> TBitBtn::CreateHost(TControlHost* ParentHost) {
  return qt::CreateBitBtnHost(*this, ParentHost);
}

}  // namespace platform
