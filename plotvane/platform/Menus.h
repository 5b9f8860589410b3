// Popup menus: a tree of menu items that a control shows on a right click.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plotvane/platform/Classes.h"
#include "plotvane/platform/Export.h"
#include "plotvane/platform/Types.h"

namespace platform {

class TPopupMenu;

// One entry of a menu. Its sub-items form a submenu; the caption "-" makes a separator line and
// "&" marks the access key. The item list does not own the items: whoever created them does, and
// an item leaves its parent's list when it is destroyed.
class PLOTVANE_EXPORT TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  // The text shown; a greyed item cannot be chosen; a check mark; a hidden item is left out.
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value) { FCaption = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value) { FChecked = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  bool IsLine() const { return FCaption == "-"; }

  // The sub-items (Items(Index) throws std::out_of_range outside 0 .. Count - 1) and the item
  // whose list this one is in.
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const { return FItems.at(Index); }
  TMenuItem* Parent() const { return FParent; }
  // Adds Item at the end (Insert: before Index); an item in another list leaves that one first.
  void Add(TMenuItem* Item);
  void Insert(int Index, TMenuItem* Item);
  void Remove(TMenuItem* Item);

  // Choosing the item runs Click, which raises OnClick.
  virtual void Click();
  TNotifyEvent OnClick;

 private:
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  std::string FCaption;
  bool FEnabled = true;
  bool FChecked = false;
  bool FVisible = true;
};

// A menu that pops up at a point, for a control that names it as its PopupMenu.
class PLOTVANE_EXPORT TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  // The top level of the menu.
  TMenuItem* Items() const { return FItems.get(); }
  // While set, a right click on a control that names this menu shows it.
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool Value) { FAutoPopup = Value; }
  // The control the menu was last shown for (a plain pointer: it is cleared when that control
  // goes away).
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value);
  // Raises OnPopup, then shows the menu at the screen point and runs the chosen item's Click.
  virtual void Popup(int X, int Y);
  // The screen point the menu was last shown at.
  TPoint PopupPoint() const { return FPopupPoint; }
  TNotifyEvent OnPopup;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  std::unique_ptr<TMenuItem> FItems;
  bool FAutoPopup = true;
  TComponent* FPopupComponent = nullptr;
  TPoint FPopupPoint;
};

// Shows a menu instead of the window system (tests look at it and choose an item themselves).
// Returns the previous handler; null restores the window system's menu.
using TPopupMenuHandler = std::function<void(TPopupMenu& Menu, TPoint Screen)>;
PLOTVANE_EXPORT TPopupMenuHandler SetPopupMenuHandler(TPopupMenuHandler Handler);

// Whether Item still exists: a menu stays on screen in its own loop, during which the program
// may destroy what it shows.
PLOTVANE_EXPORT bool MenuItemAlive(const TMenuItem* Item);

}  // namespace platform
