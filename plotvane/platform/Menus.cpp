/*
 * Builds trees of menu items and pops menus up. Parent and child items hold plain pointers to each
 * other, which Insert, Remove and the destructor keep in step, while a registry of live items
 * answers MenuItemAlive. Popup records the point, runs OnPopup, then passes the menu to the
 * installed handler or, without one, to Qt if its window system is active.
 */
#include "plotvane/platform/Menus.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "plotvane/platform/qt/QtHosts.h"

namespace platform {

namespace {

std::unordered_set<const TMenuItem*>& LiveItems() {
  // Never deleted, so an item destroyed during static destruction can still erase itself.
  static auto* items = new std::unordered_set<const TMenuItem*>;
  return *items;
}

TPopupMenuHandler& PopupMenuHandler() {
  static TPopupMenuHandler handler;
  return handler;
}

}  // namespace

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {
  LiveItems().insert(this);
}

TMenuItem::~TMenuItem() {
  LiveItems().erase(this);
  if (FParent != nullptr) FParent->Remove(this);
  // Children are detached, not deleted; otherwise their destructors would call Remove on a parent
  // that is gone.
  for (TMenuItem* item : FItems)
    item->FParent = nullptr;
}

bool MenuItemAlive(const TMenuItem* Item) {
  return LiveItems().count(Item) != 0;
}

void TMenuItem::Add(TMenuItem* Item) {
  Insert(Count(), Item);
}

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (Item == nullptr || Item == this) return;
  if (Item->FParent != nullptr) Item->FParent->Remove(Item);
  // Clamped after the removal, which may have shortened this same list: adding A again to A, B, C
  // passes 3, clamps to 2 and gives B, C, A.
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
  const auto it = std::find(FItems.begin(), FItems.end(), Item);
  if (it == FItems.end()) return;
  FItems.erase(it);
  Item->FParent = nullptr;
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(this)) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::SetPopupComponent(TComponent* Value) {
  if (Value == FPopupComponent) return;
  FPopupComponent = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // A component set earlier may still notify, so only the current one clears the pointer.
  if (Operation == TOperation::opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::Popup(int X, int Y) {
  FPopupPoint = TPoint{X, Y};
  // OnPopup may destroy the control that owns the menu, and the menu with it.
  const TComponentWatch alive = LifeWatch();
  if (OnPopup) OnPopup(this);
  if (alive.Dead()) return;
  if (const TPopupMenuHandler& handler = PopupMenuHandler())
    handler(*this, FPopupPoint);
  else if (qt::WindowSystemActive())
    qt::ShowPopupMenu(*this, FPopupPoint);
}

TPopupMenuHandler SetPopupMenuHandler(TPopupMenuHandler Handler) {
  // An empty Handler brings back the Qt path in Popup.
  return std::exchange(PopupMenuHandler(), std::move(Handler));
}

}  // namespace platform
