/*
 * Keeps a control's place, look and input state, and passes changes on to its host and parent.
 * Setters that concern the host store the new value before telling it, so a host that reads back
 * sees the new state. SetParentFont aside, a setter given the value it already has does nothing.
 * Host and parent may both be null, and each use checks for that. Mouse presses and releases come
 * in through the WM methods, which track clicks and call the methods that raise the events.
 */
#include "plotvane/platform/Controls.h"

#include <algorithm>

namespace platform {

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  FFont.OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
  // Unhooked first, so a font change during the rest of the destruction cannot call back into this
  // control.
  FFont.OnChange = nullptr;
  if (FParent != nullptr) FParent->RemoveControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  const bool moved = ALeft != FLeft || ATop != FTop;
  const bool sized = AWidth != FWidth || AHeight != FHeight;
  if (!moved && !sized) return;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  if (FHost != nullptr) FHost->BoundsChanged();
  // An aligned control that is moved or sized from outside goes back where alignment puts it.
  if (FAlign != TAlign::alNone && FParent != nullptr && !FParent->FAligning)
    FParent->AlignControls();
  // Runs after any realignment, so Resize sees the place that alignment settled on.
  if (sized) SizeChanged();
}

void TControl::SizeChanged() {
  if (!IsLoading()) Resize();
}

// Climbs the parents, adding each control's offset, until one has a host: a point 5,5 in a child
// at 10,20 whose parent's client origin is 100,100 gives 115,125. With no host on the way, the
// result is relative to the topmost control, whose own Left and Top are not added.
TPoint TControl::ClientToScreen(TPoint Point) const {
  if (FHost != nullptr) {
    const TPoint origin = FHost->ClientOrigin();
    return TPoint{origin.X + Point.X, origin.Y + Point.Y};
  }
  if (FParent != nullptr) return FParent->ClientToScreen(TPoint{FLeft + Point.X, FTop + Point.Y});
  return Point;
}

TPoint TControl::ScreenToClient(TPoint Point) const {
  // The mapping only shifts points, so subtracting where 0,0 lands undoes it.
  const TPoint origin = ClientToScreen(TPoint{});
  return TPoint{Point.X - origin.X, Point.Y - origin.Y};
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  if (FHost != nullptr) FHost->VisibleChanged();
  if (FParent != nullptr && FAlign != TAlign::alNone) FParent->AlignControls();
}

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  if (FParent != nullptr) FParent->AlignControls();
}

void TControl::SetParentFont(bool Value) {
  FParentFont = Value;
  if (Value) TakeParentFont();
}

void TControl::TakeParentFont() {
  if (!FParentFont || FParent == nullptr) return;
  // Marks the change as the parent's, because FontChanged otherwise takes it for a font of the
  // control's own and clears FParentFont, ending the link.
  FTakingParentFont = true;
  FFont.Assign(FParent->Font());
  FTakingParentFont = false;
}

void TControl::FontChanged() {
  if (!FTakingParentFont) FParentFont = false;
  if (FHost != nullptr) FHost->FontChanged();
}

void TControl::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  if (FHost != nullptr) FHost->ColorChanged();
}

void TControl::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  FCursor = Value;
  if (FHost != nullptr) FHost->CursorChanged();
}

void TControl::SetControlText(const std::string& Value) {
  if (Value == FText) return;
  FText = Value;
  if (FHost != nullptr) FHost->ContentChanged();
}

void TControl::SetParent(TWinControl* Value) {
  if (Value == FParent) return;
  if (Value == this) throw EPlatformError("A control cannot be its own parent");
  if (FParent != nullptr) FParent->RemoveControl(this);
  if (Value != nullptr) Value->InsertControl(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::WMMouseMove(const TWMMouseMove& Message) {
  MouseMove(Message.Keys, Message.XPos, Message.YPos);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  // The up and down events run only if the general one left the turn unhandled; a delta of 0
  // raises neither.
  if (!handled) {
    if (WheelDelta < 0 && OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
    if (WheelDelta > 0 && OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
  }
  return handled;
}

void TControl::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TControl::KeyUp(std::uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TControl::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::WMButtonDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == TMouseButton::mbLeft) FClicked = true;
  MouseDown(Button, Shift, X, Y);
}

void TControl::WMButtonDblClk(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The second press of a double click starts no click of its own.
  FClicked = false;
  if (Button == TMouseButton::mbLeft) DblClick();
  MouseDown(Button, Shift + TShiftState{TShiftStateItem::ssDouble}, X, Y);
}

void TControl::WMButtonUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == TMouseButton::mbLeft && FClicked) {
    // Cleared before Click runs, so one press gives at most one click. A release outside the
    // client area also uses up the press without a click, though MouseUp still follows.
    FClicked = false;
    if (X >= 0 && Y >= 0 && X < ClientWidth() && Y < ClientHeight()) Click();
  }
  MouseUp(Button, Shift, X, Y);
}

}  // namespace platform
