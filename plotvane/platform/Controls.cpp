/*
 * Carries out what a control does when its place, look or parent changes and when mouse, key or
 * menu requests arrive. A new size passes the event, the constraints and the control's own bound
 * before SetBounds stores it and tells the host, the parent and the resize handling in turn. Font
 * and hint settings flow down from the parent until the control gets its own. Button messages go
 * to a drag first and only then become clicks and events. Handlers may destroy the control, so
 * code that goes on after one holds a TComponentWatch and tests it before touching members again.
 */
#include "plotvane/platform/Controls.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "plotvane/platform/Menus.h"

namespace platform {

std::string GetShortHint(const std::string& Hint) {
  // Without a "|" find returns npos, and substr then gives the whole hint. "Zoom|Zooms the chart"
  // gives "Zoom".
  return Hint.substr(0, Hint.find('|'));
}

// Both limits are settled before Changed runs, so a handler never sees a minimum above a maximum
// set here. With a minimum of 100, setting the maximum to 80 lowers the minimum to 80; setting it
// to 0 removes the limit and leaves the minimum at 100.
void TSizeConstraints::SetLimit(int& Limit, int Value, int& Opposite, bool IsMaximum) {
  Value = std::max(Value, 0);
  if (Value == Limit) return;
  Limit = Value;
  // The limit set last holds: the opposite one gives way.
  if (IsMaximum ? (Value > 0 && Opposite > Value) : (Opposite > 0 && Opposite < Value))
    Opposite = Value;
  Changed();
}

void TSizeConstraints::SetMinWidth(int Value) {
  SetLimit(FMinWidth, Value, FMaxWidth, false);
}

void TSizeConstraints::SetMinHeight(int Value) {
  SetLimit(FMinHeight, Value, FMaxHeight, false);
}

void TSizeConstraints::SetMaxWidth(int Value) {
  SetLimit(FMaxWidth, Value, FMinWidth, true);
}

void TSizeConstraints::SetMaxHeight(int Value) {
  SetLimit(FMaxHeight, Value, FMinHeight, true);
}

void TSizeConstraints::Assign(const TPersistent* Source) {
  const auto* other = dynamic_cast<const TSizeConstraints*>(Source);
  // A null Source or one of another class fails the cast and goes to the inherited handling, which
  // asks the source to copy itself or throws.
  if (other == nullptr) return TPersistent::Assign(Source);
  // Copied straight into the fields instead of through the setters, so that OnChange runs once,
  // with all four limits in place.
  FMinWidth = other->FMinWidth;
  FMinHeight = other->FMinHeight;
  FMaxWidth = other->FMaxWidth;
  FMaxHeight = other->FMaxHeight;
  Changed();
}

void TSizeConstraints::Changed() {
  if (OnChange) OnChange(this);
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  FFont.OnChange = [this](TObject*) { FontChanged(); };
  FConstraints.OnChange = [this](TObject*) {
    if (FHost != nullptr) FHost->ConstraintsChanged();
    int width = FWidth, height = FHeight;
    ApplyConstraints(width, height);
    if (width != FWidth || height != FHeight) SetBounds(FLeft, FTop, width, height);
  };
}

TControl::~TControl() {
  // Both handlers capture this control, so they are detached before its parts start to go.
  FFont.OnChange = nullptr;
  FConstraints.OnChange = nullptr;
  LeaveDrag();
  if (FParent != nullptr) FParent->RemoveControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  // A pure move is no resize: only a new size asks OnCanResize and the constraints.
  if (!FPlacementDetached && (AWidth != FWidth || AHeight != FHeight) &&
      !CheckNewSize(AWidth, AHeight))
    return;
  // The parent's alignment and Resize raise events whose handlers may destroy this control.
  const TComponentWatch alive = LifeWatch();
  // Compared only after CheckNewSize, which may have changed the size. A request for width 300
  // under a maximum of 200 is no change when the control is already 200 wide.
  const bool moved = ALeft != FLeft || ATop != FTop;
  const bool sized = AWidth != FWidth || AHeight != FHeight;
  if (!moved && !sized) return;
  // All four values are stored before anyone is told, so the host and the parent read the finished
  // placement.
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  // Placed for a moment only: nobody, the anchors included, hears of it.
  if (FPlacementDetached) return;
  UpdateAnchorRules();
  if (FHost != nullptr) FHost->BoundsChanged();
  // An aligned control that is moved or sized from outside goes back where alignment puts it.
  if (FAlign != TAlign::alNone && FParent != nullptr && !FParent->FAligning)
    FParent->AlignControls();
  if (sized && !alive.Dead()) SizeChanged();
}

bool TControl::CheckNewSize(int& NewWidth, int& NewHeight) {
  const TComponentWatch alive = LifeWatch();
  // Handlers work on copies, so the caller's size stays as it was when the resize is refused.
  // OnCanResize comes before the constraints, so a size it asks for is still limited by them.
  int width = NewWidth, height = NewHeight;
  const bool resize = CanResize(width, height);
  if (alive.Dead() || !resize) return false;
  ApplyConstraints(width, height);
  if (alive.Dead()) return false;
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Whatever the handlers and limits asked for, the control's own bound has the last word.
  LimitSize(width, height);
  NewWidth = std::max(width, 0);
  NewHeight = std::max(height, 0);
  return true;
}

void TControl::ApplyConstraints(int& NewWidth, int& NewHeight) {
  // The limits are copied, so what an OnConstrainedResize handler changes holds for this one check
  // and leaves Constraints alone. With limits of 100 and 200, a width of 250 becomes 200 and one
  // of 50 becomes 100.
  int minWidth = FConstraints.MinWidth(), minHeight = FConstraints.MinHeight();
  int maxWidth = FConstraints.MaxWidth(), maxHeight = FConstraints.MaxHeight();
  const TComponentWatch alive = LifeWatch();
  ConstrainedResize(minWidth, minHeight, maxWidth, maxHeight);
  if (alive.Dead()) return;
  if (maxWidth > 0 && NewWidth > maxWidth)
    NewWidth = maxWidth;
  else if (minWidth > 0 && NewWidth < minWidth)
    NewWidth = minWidth;
  if (maxHeight > 0 && NewHeight > maxHeight)
    NewHeight = maxHeight;
  else if (minHeight > 0 && NewHeight < minHeight)
    NewHeight = minHeight;
}

bool TControl::CanResize(int& NewWidth, int& NewHeight) {
  bool resize = true;
  if (OnCanResize) OnCanResize(this, NewWidth, NewHeight, resize);
  return resize;
}

void TControl::ConstrainedResize(int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight) {
  if (OnConstrainedResize) OnConstrainedResize(this, MinWidth, MinHeight, MaxWidth, MaxHeight);
}

void TControl::Loaded() {
  // The inherited call clears the loading state; it must come first, because UpdateAnchorRules
  // does nothing while loading.
  TComponent::Loaded();
  UpdateAnchorRules();
}

void TControl::SetAnchors(TAnchors Value) {
  if (Value == FAnchors) return;
  FAnchors = Value;
  UpdateAnchorRules();
}

void TControl::UpdateAnchorRules() {
  // A move made by the anchors themselves must not record new rules, or rounding and clamped sizes
  // would build up from one parent resize to the next.
  if (FAnchorMove || IsLoading() || FParent == nullptr) return;
  if (FAnchors == DefaultAnchors) {
    FOriginalParentSize = TPoint{};
    return;
  }
  // Picks the one number per axis that AnchorTo needs: the size when both edges are held, the
  // position when one is, the centre when neither is. A control at 150 with width 100 and no
  // anchors on the axis records 200.
  auto rule = [](bool low, bool high, long long position, long long size) {
    if (high) return low ? size : position;
    return low ? position : position + size / 2;
  };
  FAnchorRuleX = rule(FAnchors.Contains(TAnchorKind::akLeft),
                      FAnchors.Contains(TAnchorKind::akRight), FLeft, FWidth);
  FAnchorRuleY = rule(FAnchors.Contains(TAnchorKind::akTop),
                      FAnchors.Contains(TAnchorKind::akBottom), FTop, FHeight);
  FOriginalParentSize = TPoint{FParent->ClientWidth(), FParent->ClientHeight()};
}

void TControl::AnchorTo(int ParentWidth, int ParentHeight) {
  if (FAnchors == DefaultAnchors || FAlign != TAlign::alNone) return;
  if (FOriginalParentSize.X <= 0 && FOriginalParentSize.Y <= 0) {
    // Nothing recorded yet (the parent had no size): the place now is where the anchors hold it.
    UpdateAnchorRules();
    return;
  }
  int left = FLeft, top = FTop, width = FWidth, height = FHeight;
  // One axis: the far edge keeps its distance, both edges stretch the control, neither keeps
  // the centre in proportion (rounded to the nearest pixel). In 64 bits, and the result held in
  // the int range (a size at 0 or more), as a place given to SetBounds is.
  auto place = [](bool low, bool high, long long rule, long long original, long long parent,
                  int& position, int& size) {
    // Clamps before the cast, because converting a floating-point value outside the int range is
    // undefined.
    const auto bounded = [](long double v, long double lo) {
      return static_cast<int>(std::clamp<long double>(v, lo, INT_MAX));
    };
    // For a parent growing from 400 to 500: held at both edges, width 200 becomes 500 - (400 -
    // 200) = 300; held at the far edge only, position 300 becomes 400; held at neither, centre 200
    // moves to 250, so a control 100 wide lands at 200. Held at the near edge only, nothing
    // changes. The test of original avoids a division by zero when only the other axis had a size.
    if (high) {
      if (low)
        size = bounded(parent - (original - rule), 0);
      else
        position = bounded(rule + (parent - original), INT_MIN);
    } else if (!low && original > 0) {
      position = bounded(
          std::nearbyint(static_cast<long double>(rule) * parent / original) - size / 2, INT_MIN);
    }
  };
  place(FAnchors.Contains(TAnchorKind::akLeft), FAnchors.Contains(TAnchorKind::akRight),
        FAnchorRuleX, FOriginalParentSize.X, ParentWidth, left, width);
  place(FAnchors.Contains(TAnchorKind::akTop), FAnchors.Contains(TAnchorKind::akBottom),
        FAnchorRuleY, FOriginalParentSize.Y, ParentHeight, top, height);
  // OnResize may destroy the control.
  const TComponentWatch alive = LifeWatch();
  // While this is set, SetBounds keeps the recorded rules. A control 200 wide held at both edges
  // of a parent 400 wide shrinks to 0 when the parent shrinks to 100, and gets its 200 back when
  // the parent returns to 400.
  FAnchorMove = true;
  try {
    SetBounds(left, top, width, height);
  } catch (...) {
    // The flag must not stay set after an exception, or later moves would no longer record their
    // anchors; a destroyed control has no flag left to clear.
    if (!alive.Dead()) FAnchorMove = false;
    throw;
  }
  if (!alive.Dead()) FAnchorMove = false;
}

void TControl::SetHint(const std::string& Value) {
  if (Value == FHint) return;
  FHint = Value;
  if (FHost != nullptr) FHost->HintChanged();
}

void TControl::SetShowHint(bool Value) {
  // Cleared before the comparison, so that setting the value the control already has still
  // detaches it from its parent.
  FParentShowHint = false;
  if (Value == FShowHint) return;
  FShowHint = Value;
  ShowHintChanged();
}

void TControl::SetParentShowHint(bool Value) {
  if (Value == FParentShowHint) return;
  FParentShowHint = Value;
  TakeParentShowHint();
}

void TControl::TakeParentShowHint() {
  // An equal value ends the walk down the tree here, so only controls whose setting really changes
  // tell their host and their children.
  if (!FParentShowHint || FParent == nullptr || FParent->FShowHint == FShowHint) return;
  FShowHint = FParent->FShowHint;
  ShowHintChanged();
}

void TControl::ShowHintChanged() {
  if (FHost != nullptr) FHost->HintChanged();
  if (auto* self = dynamic_cast<TWinControl*>(this)) {
    // Iterates over a copy, so the loop stays valid if the parent's list of children changes
    // meanwhile.
    const std::vector<TControl*> children = self->Controls();
    for (TControl* child : children)
      child->TakeParentShowHint();
  }
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (Value == FPopupMenu) return;
  // The link to a menu given up stays: the menu may still name this control as its
  // PopupComponent, and either side's end clears only what pointed at it.
  FPopupMenu = Value;
  // Makes the menu's destruction reach Notification, which clears FPopupMenu before it can dangle.
  if (Value != nullptr) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
  if (OnContextPopup) OnContextPopup(this, MousePos, Handled);
}

bool TControl::WMContextMenu(TPoint MousePos) {
  const bool fromKeyboard = MousePos.X == -1 && MousePos.Y == -1;
  bool handled = false;
  const TComponentWatch alive = LifeWatch();
  DoContextPopup(MousePos, handled);
  // A handler that destroyed the control dealt with the request.
  if (handled || alive.Dead()) return true;
  // Without a menu, or with one whose AutoPopup is off, the request goes on to the parent.
  if (FPopupMenu != nullptr && FPopupMenu->AutoPopup()) {
    const TPoint at = ClientToScreen(fromKeyboard ? TPoint{} : MousePos);
    FPopupMenu->SetPopupComponent(this);
    FPopupMenu->Popup(at.X, at.Y);
    return true;
  }
  if (FParent == nullptr) return false;
  // The keyboard's (-1, -1) is a marker and goes up unchanged; a real position is moved into the
  // parent's coordinates, so (5, 5) in a control at (20, 30) becomes (25, 35).
  return FParent->WMContextMenu(fromKeyboard ? MousePos : OffsetPoint(MousePos, FLeft, FTop));
}

void TControl::SizeChanged() {
  if (!IsLoading()) Resize();
}

TPoint TControl::ClientToScreen(TPoint Point) const {
  if (FHost != nullptr) {
    const TPoint origin = FHost->ClientOrigin();
    return OffsetPoint(Point, origin.X, origin.Y);
  }
  // Climbs, adding each place on the way, until a control with a host supplies the screen origin.
  // The topmost control without a host adds nothing for its own Left and Top.
  if (FParent != nullptr) return FParent->ClientToScreen(OffsetPoint(Point, FLeft, FTop));
  return Point;
}

TPoint TControl::ScreenToClient(TPoint Point) const {
  const TPoint origin = ClientToScreen(TPoint{});
  // Widened before the negation, because the negative of INT_MIN does not fit in an int.
  return OffsetPoint(Point, -static_cast<long long>(origin.X), -static_cast<long long>(origin.Y));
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
  // Runs for alNone as well, so that the remaining aligned children can share the space this one
  // gives up.
  if (FParent != nullptr) FParent->AlignControls();
}

void TControl::SetParentFont(bool Value) {
  FParentFont = Value;
  if (Value) TakeParentFont();
}

void TControl::TakeParentFont() {
  if (!FParentFont || FParent == nullptr) return;
  // Tells FontChanged that the new font comes from the parent; otherwise the copy would count as
  // the control's own change and clear FParentFont.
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
  // The old parent lets go before the new one takes the control, so it is not a child of both. A
  // null Value leaves it without a parent.
  if (FParent != nullptr) FParent->RemoveControl(this);
  if (Value != nullptr) Value->InsertControl(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Calling an empty std::function throws, so this and the other event methods test the handler
  // first.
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
  const TComponentWatch alive = LifeWatch();
  if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
  // The handler's answer no longer matters once the control is gone: true keeps the caller from
  // looking further.
  if (alive.Dead()) return true;
  if (!handled) {
    // The up and down events come only after an unhandled OnMouseWheel, and a delta of 0 raises
    // neither. The sign is tested before the member, so nothing of the control is read after the
    // down handler has run.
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

void TControl::DeliverMouseMove(const TWMMouseMove& Message) {
  // The drag gets screen coordinates, because the target under the mouse may be another control.
  if (DragTakesMove(ClientToScreen(TPoint{Message.XPos, Message.YPos}))) return;
  WMMouseMove(Message);
}

void TControl::WMButtonDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TComponentWatch alive = LifeWatch();
  if (DragTakesPress(ClientToScreen(TPoint{X, Y}), Button) || alive.Dead()) return;
  // Set before MouseDown, whose handler may destroy the control.
  if (Button == TMouseButton::mbLeft) FClicked = true;
  MouseDown(Button, Shift, X, Y);
}

void TControl::WMButtonDblClk(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TComponentWatch alive = LifeWatch();
  if (DragTakesPress(ClientToScreen(TPoint{X, Y}), Button) || alive.Dead()) return;
  // The second press of a double click starts no click of its own.
  FClicked = false;
  if (Button == TMouseButton::mbLeft) DblClick();
  if (alive.Dead()) return;
  MouseDown(Button, Shift + TShiftState{TShiftStateItem::ssDouble}, X, Y);
}

void TControl::WMButtonUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Every event below may have a handler that destroys the control.
  const TComponentWatch alive = LifeWatch();
  // A left release that ends a drag stops here, so it raises neither Click nor OnMouseUp.
  if (Button == TMouseButton::mbLeft && DragTakesRelease(ClientToScreen(TPoint{X, Y}))) return;
  if (alive.Dead()) return;
  if (Button == TMouseButton::mbLeft && FClicked) {
    // Cleared before Click, which may destroy the control, and also when the release falls
    // outside. In a client area 100 wide, a release at X = 99 clicks and one at 100 does not.
    FClicked = false;
    if (X >= 0 && Y >= 0 && X < ClientWidth() && Y < ClientHeight()) Click();
    if (alive.Dead()) return;
  }
  MouseUp(Button, Shift, X, Y);
  // The menu comes after the release, so the control has seen the whole click first.
  if (Button == TMouseButton::mbRight && !alive.Dead()) WMContextMenu(TPoint{X, Y});
}

}  // namespace platform
