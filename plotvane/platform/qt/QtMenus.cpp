// Popup menus as Qt menus: built from the items when shown, and the chosen item's Click run
// inside the exception boundary once the menu has closed.
#include <QAction>
#include <QMenu>
#include <map>

#include "plotvane/platform/Application.h"
#include "plotvane/platform/Menus.h"
#include "plotvane/platform/qt/QtHosts.h"

namespace platform::qt {

namespace {

void AddItems(QMenu& Menu, const TMenuItem& Parent, std::map<QAction*, TMenuItem*>& Actions) {
  for (int i = 0; i < Parent.Count(); ++i) {
    TMenuItem* item = Parent.Items(i);
    if (!item->Visible()) continue;
    if (item->IsLine()) {
      Menu.addSeparator();
    } else if (item->Count() > 0) {
      QMenu* sub = Menu.addMenu(QString::fromStdString(item->Caption()));
      sub->setEnabled(item->Enabled());
      AddItems(*sub, *item, Actions);
    } else {
      QAction* action = Menu.addAction(QString::fromStdString(item->Caption()));
      action->setEnabled(item->Enabled());
      action->setCheckable(item->Checked());
      action->setChecked(item->Checked());
      Actions[action] = item;
    }
  }
}

}  // namespace

void ShowPopupMenu(TPopupMenu& Menu, TPoint Screen) {
  QMenu menu;
  std::map<QAction*, TMenuItem*> actions;
  AddItems(menu, *Menu.Items(), actions);
  if (actions.empty() && menu.actions().isEmpty()) return;
  QAction* chosen = menu.exec(QPoint(Screen.X, Screen.Y));
  const auto it = actions.find(chosen);
  if (it == actions.end()) return;
  TMenuItem* item = it->second;
  // The menu ran its own loop: the program may have destroyed the item meanwhile.
  if (MenuItemAlive(item)) DeliverEvent([item] { item->Click(); });
}

}  // namespace platform::qt
