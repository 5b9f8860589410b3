// Handlers that destroy the control whose event they handle: a resize refused or answered, the
// context menu (its event, the menu the control owns, an item of that menu), the button
// messages, and a drop that destroys the drag's source. The platform must return without
// touching the dead control; under the sanitizer build any touch is a report.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "plotvane/platform/ExtCtrls.h"
#include "plotvane/platform/Menus.h"
#include "plotvane/platform/Screen.h"

using namespace platform;

namespace {

constexpr TShiftState kLeft{TShiftStateItem::ssLeft};
constexpr TShiftState kRight{TShiftStateItem::ssRight};

// A control on a panel, held so that a handler can destroy it, and a second control beside it
// that takes drops.
struct TDoomed {
  TPanel Panel{nullptr};
  std::unique_ptr<TCustomControl> Control = std::make_unique<TCustomControl>(nullptr);
  TCustomControl Target{nullptr};
  TDoomed() {
    Panel.SetBounds(0, 0, 400, 200);
    Control->SetParent(&Panel);
    Control->SetBounds(10, 10, 100, 100);
    Target.SetParent(&Panel);
    Target.SetBounds(200, 10, 100, 100);
  }
  std::function<void()> Destroy() {
    return [this] { Control.reset(); };
  }
  void Move(int X, int Y) {
    if (Control)
      Control->DeliverMouseMove(
          TWMMouseMove{kLeft, static_cast<std::int16_t>(X), static_cast<std::int16_t>(Y)});
  }
};

struct TDestroyCase {
  const char* Name;
  std::function<void(TDoomed&)> Arm;
  std::function<void(TDoomed&)> Trigger;
};

void PrintTo(const TDestroyCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

void RightClick(TDoomed& D) {
  D.Control->WMButtonDown(TMouseButton::mbRight, kRight, 5, 5);
  if (D.Control) D.Control->WMButtonUp(TMouseButton::mbRight, {}, 5, 5);
}

// A menu the control owns, with one item; the menu handler clicks it, as a user would.
TMenuItem* OwnedMenu(TDoomed& D) {
  auto* menu = D.Control->Create<TPopupMenu>();
  auto* item = menu->Create<TMenuItem>();
  menu->Items()->Add(item);
  D.Control->SetPopupMenu(menu);
  return item;
}

void DropOnTarget(TDoomed& D, bool Accept) {
  D.Target.OnDragOver = [Accept](TObject*, TObject*, int, int, TDragState, bool& Accepted) {
    Accepted = Accept;
  };
  D.Control->SetDragMode(TDragMode::dmAutomatic);
  D.Control->WMButtonDown(TMouseButton::mbLeft, kLeft, 50, 50);
  D.Move(200, 50);
  D.Move(210, 50);
  // The release goes to the source, which has the mouse while it drags.
  if (D.Control) D.Control->WMButtonUp(TMouseButton::mbLeft, {}, 210, 50);
}

const TDestroyCase kCases[] = {
    {"CanResize",
     [](TDoomed& d) {
       d.Control->OnCanResize = [f = d.Destroy()](TObject*, int&, int&, bool&) { f(); };
     },
     [](TDoomed& d) { d.Control->SetBounds(10, 10, 150, 120); }},
    {"ConstrainedResize",
     [](TDoomed& d) {
       d.Control->OnConstrainedResize = [f = d.Destroy()](TObject*, int&, int&, int&, int&) {
         f();
       };
     },
     [](TDoomed& d) { d.Control->SetBounds(10, 10, 150, 120); }},
    {"Resize", [](TDoomed& d) { d.Control->OnResize = [f = d.Destroy()](TObject*) { f(); }; },
     [](TDoomed& d) { d.Control->SetBounds(10, 10, 150, 120); }},
    {"ResizeThroughTheParentsAnchors",
     [](TDoomed& d) {
       d.Control->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akRight});
       d.Control->OnResize = [f = d.Destroy()](TObject*) { f(); };
     },
     [](TDoomed& d) { d.Panel.SetBounds(0, 0, 500, 200); }},
    {"ClickBeforeTheRelease",
     [](TDoomed& d) { d.Control->OnClick = [f = d.Destroy()](TObject*) { f(); }; },
     [](TDoomed& d) {
       d.Control->WMButtonDown(TMouseButton::mbLeft, kLeft, 5, 5);
       d.Control->WMButtonUp(TMouseButton::mbLeft, {}, 5, 5);
     }},
    {"DblClickBeforeThePress",
     [](TDoomed& d) { d.Control->OnDblClick = [f = d.Destroy()](TObject*) { f(); }; },
     [](TDoomed& d) { d.Control->WMButtonDblClk(TMouseButton::mbLeft, kLeft, 5, 5); }},
    {"RightReleaseBeforeTheMenu",
     [](TDoomed& d) {
       OwnedMenu(d);
       d.Control->OnMouseUp = [f = d.Destroy()](TObject*, TMouseButton, TShiftState, int, int) {
         f();
       };
     },
     RightClick},
    {"ContextPopup",
     [](TDoomed& d) {
       OwnedMenu(d);
       d.Control->OnContextPopup = [f = d.Destroy()](TObject*, TPoint, bool&) { f(); };
     },
     RightClick},
    {"OwnedMenusOnPopup",
     [](TDoomed& d) {
       TMenuItem* item = OwnedMenu(d);
       (void)item;
       d.Control->PopupMenu()->OnPopup = [f = d.Destroy()](TObject*) { f(); };
     },
     RightClick},
    {"OwnedMenusItem",
     [](TDoomed& d) {
       TMenuItem* item = OwnedMenu(d);
       item->OnClick = [f = d.Destroy()](TObject*) { f(); };
     },
     RightClick},
    {"DragDropDestroysTheSource",
     [](TDoomed& d) {
       d.Target.OnDragDrop = [f = d.Destroy()](TObject*, TObject*, int, int) { f(); };
     },
     [](TDoomed& d) { DropOnTarget(d, true); }},
    {"RefusedDropsLeaveDestroysTheSource",
     [](TDoomed& d) {
       d.Target.OnDragOver = nullptr;
       d.Target.OnDragDrop = nullptr;
     },
     [](TDoomed& d) {
       auto destroy = d.Destroy();
       d.Target.OnDragOver = [destroy](TObject*, TObject*, int, int, TDragState State,
                                       bool& Accept) {
         Accept = false;
         if (State == TDragState::dsDragLeave) destroy();
       };
       d.Control->SetDragMode(TDragMode::dmAutomatic);
       d.Control->WMButtonDown(TMouseButton::mbLeft, kLeft, 50, 50);
       d.Move(200, 50);
       if (d.Control) d.Control->WMButtonUp(TMouseButton::mbLeft, {}, 200, 50);
     }},
};

class DestroyFromEvent : public ::testing::TestWithParam<TDestroyCase> {
 protected:
  void SetUp() override {
    // The menu handler picks the menu's first item, as a user would.
    FPrevious = SetPopupMenuHandler([](TPopupMenu& Menu, TPoint) {
      if (Menu.Items()->Count() > 0) Menu.Items()->Items(0)->Click();
    });
  }
  void TearDown() override {
    SetPopupMenuHandler(FPrevious);
    Screen().SetCursor(crDefault);
  }
  TPopupMenuHandler FPrevious;
};

TEST_P(DestroyFromEvent, PlatformReturnsWithoutTouchingTheControl) {
  TDoomed doomed;
  GetParam().Arm(doomed);
  GetParam().Trigger(doomed);
  EXPECT_EQ(doomed.Control, nullptr) << "the event never ran";
  EXPECT_FALSE(CancelDrag()) << "no drag outlives its source";
}

INSTANTIATE_TEST_SUITE_P(Events, DestroyFromEvent, ::testing::ValuesIn(kCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
