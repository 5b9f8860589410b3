// The standard control properties every control has: anchors, size constraints, hints, the
// context menu and dragging one control onto another, each through its entry points.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "plotvane/platform/ExtCtrls.h"
#include "plotvane/platform/Forms.h"
#include "plotvane/platform/Menus.h"
#include "plotvane/platform/Screen.h"

using namespace platform;

namespace {

using Log = std::vector<std::string>;
using A = TAnchorKind;

// Positions enter the logs as "X,Y" text, so a whole sequence of events can be compared with one
// expected Log.
std::string At(int X, int Y) {
  return std::to_string(X) + "," + std::to_string(Y);
}

// Each case grows the parent by 100 by 60 pixels. An edge anchored without its opposite carries
// the control along: with akRight the left goes from 20 to 120. Two opposite edges stretch it: the
// right edge goes from 70 to 170 while the left stays at 20.
TEST(Anchors, ParentResizeKeepsTheAnchoredEdgesDistances) {
  const struct {
    TAnchors Anchors;
    TRect Expected;
  } cases[] = {
      {{A::akLeft, A::akTop}, Rect(20, 10, 70, 40)},
      {{A::akTop, A::akRight}, Rect(120, 10, 170, 40)},
      {{A::akLeft, A::akRight, A::akTop}, Rect(20, 10, 170, 40)},
      {{A::akLeft, A::akBottom}, Rect(20, 70, 70, 100)},
      {{A::akLeft, A::akTop, A::akBottom}, Rect(20, 10, 70, 100)},
      // Neither edge: the centre keeps its proportion (45 of 200 -> 68 of 300, 25 of 100 -> 40
      // of 160).
      {{}, Rect(43, 25, 93, 55)},
      {{A::akLeft, A::akTop, A::akRight, A::akBottom}, Rect(20, 10, 170, 100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Anchors.Bits());
    TPanel parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    TCustomControl child(nullptr);
    child.SetParent(&parent);
    child.SetBounds(20, 10, 50, 30);
    // The anchors are set while the parent still has its first size, so the distances to keep are
    // those within a 200 by 100 parent.
    child.SetAnchors(c.Anchors);
    parent.SetBounds(0, 0, 300, 160);
    EXPECT_EQ(child.BoundsRect(), c.Expected);
    // Back to the first size, back to the first place: nothing drifts.
    parent.SetBounds(0, 0, 200, 100);
    EXPECT_EQ(child.BoundsRect(), Rect(20, 10, 70, 40));
  }
}

// Places near the end of the int range: the anchors' arithmetic must not overflow, and what it
// gives stays within the int range.
TEST(Anchors, PlacesNearTheEndOfTheIntRangeStayInRange) {
  constexpr int kFar = INT_MAX - 10;
  // A control that moves is held at the end of the range and keeps its width: kFar + 100 becomes
  // INT_MAX with width 50. One that stretches keeps its left and has its width held: INT_MAX - 5 +
  // 100 becomes INT_MAX. With neither side anchored the centre scales by 300 / 200, which takes
  // -kFar past INT_MIN.
  const struct {
    TAnchors Anchors;
    int Left, Width;
    int ExpectedLeft, ExpectedWidth;
  } cases[] = {
      {{A::akTop, A::akRight}, kFar, 50, INT_MAX, 50},
      {{A::akTop}, kFar, 50, INT_MAX, 50},
      {{A::akLeft, A::akRight, A::akTop}, 20, INT_MAX - 5, 20, INT_MAX},
      {{A::akTop}, -kFar, 50, INT_MIN, 50},
      {{A::akLeft, A::akRight, A::akTop}, -kFar, 50, -kFar, 150},
  };
  for (const auto& c : cases) {
    TPanel parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    TPanel child(nullptr);
    child.SetParent(&parent);
    child.SetBounds(c.Left, 10, c.Width, 30);
    child.SetAnchors(c.Anchors);
    parent.SetBounds(0, 0, 300, 100);
    EXPECT_EQ(child.Left(), c.ExpectedLeft) << c.Left << " " << c.Width;
    EXPECT_EQ(child.Width(), c.ExpectedWidth) << c.Left << " " << c.Width;
    // Every case has akTop and the parent's height stays 100, so limiting the horizontal values
    // must leave the top alone.
    EXPECT_EQ(child.Top(), 10);
  }
}

TEST(Anchors, StoredPlacesAreKeptAndAMoveByHandIsTheNewRule) {
  TForm form(nullptr);
  auto* box = form.Create<TCustomControl>();
  // The places given inside ReadState are the starting point of the first resize after it: the
  // form grows by 100 each way, so the box goes from 300, 250 to 400, 350.
  form.ReadState([&] {
    form.SetBounds(0, 0, 408, 328);
    box->SetBounds(300, 250, 80, 40);
    box->SetAnchors({A::akRight, A::akBottom});
  });
  form.SetBounds(0, 0, 508, 428);
  EXPECT_EQ(box->BoundsRect(), Rect(400, 350, 480, 390));
  // Moving the box replaces its distance to the right edge. When the form shrinks by 100 the left
  // goes from 10 to -90, not back to 300, while the top, which was not moved by hand, returns to
  // 250.
  box->SetLeft(10);
  form.SetBounds(0, 0, 408, 328);
  EXPECT_EQ(box->BoundsRect(), Rect(-90, 250, -10, 290));
}

TEST(Constraints, LimitEverySizeAndApplyAtOnceWhenChanged) {
  TPanel panel(nullptr);
  panel.SetBounds(0, 0, 100, 100);
  panel.Constraints()->SetMinWidth(50);
  panel.Constraints()->SetMaxWidth(150);
  panel.Constraints()->SetMaxHeight(80);
  EXPECT_EQ(panel.Height(), 80) << "a new limit applies at once";
  // Width 10 is raised to 50 and height 300 is cut to 80, but the position is taken as given:
  // right is 5 + 50, bottom 5 + 80.
  panel.SetBounds(5, 5, 10, 300);
  EXPECT_EQ(panel.BoundsRect(), Rect(5, 5, 55, 85));
  panel.SetWidth(500);
  EXPECT_EQ(panel.Width(), 150);
  // The last limit set holds: a maximum below the minimum lowers the minimum.
  panel.Constraints()->SetMaxWidth(40);
  EXPECT_EQ(panel.Constraints()->MinWidth(), 40);
  EXPECT_EQ(panel.Width(), 40);

  // OnConstrainedResize may tighten the limits; OnCanResize may refuse the bounds altogether.
  panel.OnConstrainedResize = [](TObject*, int&, int& MinHeight, int&, int&) { MinHeight = 30; };
  // No minimum height is set in Constraints; the 30 comes from the handler alone.
  panel.SetHeight(10);
  EXPECT_EQ(panel.Height(), 30);
  int asked = 0;
  // The handler has to see the width asked for, before the limits apply: minimum and maximum are
  // both 40 by now, so the 33 below would otherwise arrive as 40 and not be refused.
  panel.OnCanResize = [&](TObject*, int& W, int&, bool& Resize) {
    ++asked;
    Resize = W != 33;
  };
  panel.SetBounds(1, 1, 33, 60);
  EXPECT_EQ(panel.BoundsRect(), Rect(5, 5, 45, 35)) << "refused: not even moved";
  panel.SetBounds(1, 1, panel.Width(), panel.Height());
  EXPECT_EQ(panel.Left(), 1);
  EXPECT_EQ(asked, 1) << "a pure move is no resize";
}

TEST(Constraints, AnAlignedControlKeepsItsLimits) {
  TForm form(nullptr);
  auto* chart = form.Create<TCustomControl>();
  chart->Constraints()->SetMaxWidth(300);
  chart->SetAlign(TAlign::alClient);
  form.SetBounds(0, 0, 508, 328);
  // alClient alone would fill the client area, but the width stops at 300. The height has no limit
  // and is the full client height, 28 less than the form's 328.
  EXPECT_EQ(chart->BoundsRect(), Rect(0, 0, 300, 300));
}

TEST(Hints, ShowHintPassesToChildrenThatFollowTheirParent) {
  TPanel parent(nullptr);
  TCustomControl follower(nullptr), own(nullptr);
  follower.SetParent(&parent);
  // The parent's ShowHint is still false here, so the value alone does not tell whether this
  // control follows it; ParentShowHint does.
  own.SetShowHint(false);
  own.SetParent(&parent);
  EXPECT_FALSE(follower.ShowHint());
  EXPECT_TRUE(follower.ParentShowHint());
  EXPECT_FALSE(own.ParentShowHint()) << "setting ShowHint ends following the parent";
  parent.SetShowHint(true);
  EXPECT_TRUE(follower.ShowHint());
  EXPECT_FALSE(own.ShowHint());
  // Following again takes over the parent's present value at once, without waiting for its next
  // change.
  own.SetParentShowHint(true);
  EXPECT_TRUE(own.ShowHint());
  // The short hint is the part before the bar; a text without a bar comes back whole.
  EXPECT_EQ(GetShortHint("Pan the chart|Drag with the left button"), "Pan the chart");
  EXPECT_EQ(GetShortHint("Plain"), "Plain");
}

// A control on a panel, both with what a right click may bring up; shown menus are recorded.
class ContextMenu : public ::testing::Test {
 protected:
  // The popup handler captures this, so TearDown has to put the previous one back before the
  // fixture is gone. The panel sits at 0,0 and the control at 40,30, so 5,6 in the control is
  // 45,36 on the screen.
  void SetUp() override {
    FPrevious = SetPopupMenuHandler([this](TPopupMenu& Menu, TPoint Screen) {
      FShown.push_back(Menu.Name() + " at " + At(Screen.X, Screen.Y) + " for " +
                       (Menu.PopupComponent() ? Menu.PopupComponent()->Name() : "-"));
    });
    FPanel.SetName("Panel");
    FPanel.SetBounds(0, 0, 300, 200);
    FControl.SetName("Chart");
    FControl.SetParent(&FPanel);
    FControl.SetBounds(40, 30, 200, 100);
    FControl.OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
      FShown.push_back("MouseDown " + At(X, Y));
    };
    FControl.OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
      FShown.push_back("MouseUp " + At(X, Y));
    };
  }
  void TearDown() override { SetPopupMenuHandler(FPrevious); }

  // The release is what brings up the menu, so a test needs no WMContextMenu call of its own after
  // this.
  void RightClick(int X, int Y) {
    FControl.WMButtonDown(TMouseButton::mbRight, {TShiftStateItem::ssRight}, X, Y);
    FControl.WMButtonUp(TMouseButton::mbRight, {}, X, Y);
  }

  TPopupMenuHandler FPrevious;
  Log FShown;
  TPanel FPanel{nullptr};
  TCustomControl FControl{nullptr};
};

TEST_F(ContextMenu, WithoutAnyMenuARightClickIsJustPressAndRelease) {
  RightClick(5, 6);
  EXPECT_EQ(FShown, (Log{"MouseDown 5,6", "MouseUp 5,6"}));
}

TEST_F(ContextMenu, TheMenuComesAfterTheReleaseAtTheMouseOrForTheKeyAtTheControl) {
  TPopupMenu menu(nullptr);
  menu.SetName("Menu");
  int popups = 0;
  menu.OnPopup = [&](TObject*) { ++popups; };
  FControl.SetPopupMenu(&menu);
  RightClick(5, 6);
  // The position -1,-1 stands for the menu key, which has no mouse position; the menu then comes
  // up at the control's own corner, 40,30.
  EXPECT_TRUE(FControl.WMContextMenu(TPoint{-1, -1}));
  EXPECT_EQ(FShown, (Log{"MouseDown 5,6", "MouseUp 5,6", "Menu at 45,36 for Chart",
                         "Menu at 40,30 for Chart"}));
  EXPECT_EQ(popups, 2);
  // With AutoPopup off the menu is still attached, but the request is reported as not handled.
  menu.SetAutoPopup(false);
  EXPECT_FALSE(FControl.WMContextMenu(TPoint{1, 1}));
}

TEST_F(ContextMenu, OnContextPopupMaySuppressItAndAControlWithoutOneAsksItsParent) {
  TPopupMenu own(nullptr), parents(nullptr);
  own.SetName("Own");
  parents.SetName("Parent's");
  FPanel.SetPopupMenu(&parents);
  bool handle = true;
  TPoint seen{};
  // Setting Handled to true claims the event, so the control's own menu stays down although it is
  // set; false lets the search for a menu go on.
  FControl.OnContextPopup = [&](TObject*, TPoint MousePos, bool& Handled) {
    seen = MousePos;
    Handled = handle;
  };
  FControl.SetPopupMenu(&own);
  EXPECT_TRUE(FControl.WMContextMenu(TPoint{7, 8}));
  EXPECT_EQ(seen, (TPoint{7, 8}));
  EXPECT_TRUE(FShown.empty());
  handle = false;
  // Without a menu of its own the control passes the request to the panel in the panel's
  // coordinates, 7 + 40 and 8 + 30, and the panel becomes the PopupComponent.
  FControl.SetPopupMenu(nullptr);
  FControl.WMContextMenu(TPoint{7, 8});
  EXPECT_EQ(FShown, (Log{"Parent's at 47,38 for Panel"}));
  // A position at the end of the int range reaches the parent at that end, not wrapped round.
  FShown.clear();
  FControl.WMContextMenu(TPoint{INT_MAX, INT_MIN});
  EXPECT_EQ(FShown, (Log{"Parent's at 2147483647,-2147483618 for Panel"}));
  // Only the sum that leaves the range is held at its end: INT_MAX + 40 stays INT_MAX, while
  // INT_MIN + 30 fits and is exact. The way back subtracts, so INT_MIN - 40 stays INT_MIN and
  // INT_MAX - 30 is exact.
  EXPECT_EQ(FControl.ClientToScreen(TPoint{INT_MAX, INT_MIN}), (TPoint{INT_MAX, INT_MIN + 30}));
  EXPECT_EQ(FControl.ScreenToClient(TPoint{INT_MIN, INT_MAX}), (TPoint{INT_MIN, INT_MAX - 30}));
}

TEST(PopupMenu, ItemsClickAndEveryPointerForgetsWhatWasDestroyed) {
  TCustomControl control(nullptr);
  auto menu = std::make_unique<TPopupMenu>(nullptr);
  auto item = std::make_unique<TMenuItem>(menu.get());
  auto sub = std::make_unique<TMenuItem>(menu.get());
  item->SetCaption("&Reset zoom");
  menu->Items()->Add(item.get());
  item->Add(sub.get());
  int clicks = 0;
  // Only a click whose sender is the item itself counts; any other sender would leave clicks at 0.
  item->OnClick = [&](TObject* Sender) { clicks += Sender == item.get(); };
  item->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(item->Enabled());
  EXPECT_FALSE(item->Checked());
  EXPECT_EQ(menu->FindComponent(""), menu->Items()) << "the top level belongs to the menu";
  // Objects are destroyed from the inside out: sub-item, item, menu. After each step the survivor
  // must have dropped its pointer: the item its child, the top level its item, the control its
  // popup menu.
  sub.reset();
  EXPECT_EQ(item->Count(), 0);
  control.SetPopupMenu(menu.get());
  // Control and menu now point at each other. The menu goes first, so the control's pointer is the
  // one that has to be cleared.
  menu->SetPopupComponent(&control);
  item.reset();
  EXPECT_EQ(menu->Items()->Count(), 0);
  menu.reset();
  EXPECT_EQ(control.PopupMenu(), nullptr);
}

// Two controls on a panel: the source and a target that may accept it; every event recorded.
class Drag : public ::testing::Test {
 protected:
  // The source lies at 10,10 and the target at 200,10 on the same panel, so target coordinates are
  // the source's less 190 across: 200,50 becomes 10,50. The source has no OnDragOver and so takes
  // no drag itself.
  void SetUp() override {
    FPanel.SetBounds(0, 0, 400, 200);
    FSource.SetName("Source");
    FTarget.SetName("Target");
    FSource.SetParent(&FPanel);
    FTarget.SetParent(&FPanel);
    FSource.SetBounds(10, 10, 100, 100);
    FTarget.SetBounds(200, 10, 100, 100);
    FSource.OnStartDrag = [this](TObject*, TDragObject*&) { FLog.push_back("StartDrag"); };
    FSource.OnEndDrag = [this](TObject*, TObject* Target, int X, int Y) {
      // Target is null when nothing took the drop; the cast then gives null as well and the log
      // shows "-" in place of a name.
      auto* control = dynamic_cast<TComponent*>(Target);
      FLog.push_back("EndDrag " + (control ? control->Name() : "-") + " " + At(X, Y));
    };
    FSource.OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
      FLog.push_back("MouseDown");
    };
    FSource.OnMouseMove = [this](TObject*, TShiftState, int X, int Y) {
      FLog.push_back("MouseMove " + At(X, Y));
    };
    FSource.OnClick = [this](TObject*) { FLog.push_back("Click"); };
    FTarget.OnDragOver = [this](TObject*, TObject* Source, int X, int Y, TDragState State,
                                bool& Accept) {
      // Indexed by the value of TDragState, so the names must stand in the order of its
      // enumerators.
      const char* names[] = {"Enter", "Leave", "Move"};
      FLog.push_back(std::string("DragOver ") + names[static_cast<int>(State)] + " " + At(X, Y) +
                     (Source == &FSource ? "" : " (other source)"));
      Accept = FAccept;
      FCursors.push_back(Screen().Cursor());
    };
    FTarget.OnDragDrop = [this](TObject*, TObject*, int X, int Y) {
      FLog.push_back("DragDrop " + At(X, Y));
    };
  }
  // The cursor belongs to the shared Screen, not to the fixture, so a test that fails in mid-drag
  // must not leave its cursor to the next one.
  void TearDown() override { Screen().SetCursor(crDefault); }

  // Source client coordinates.
  void Move(int X, int Y) {
    TWMMouseMove m;
    m.Keys = {TShiftStateItem::ssLeft};
    // The message holds 16-bit positions, so coordinates passed to Move must fit that range to
    // arrive unchanged.
    m.XPos = static_cast<std::int16_t>(X);
    m.YPos = static_cast<std::int16_t>(Y);
    FSource.DeliverMouseMove(m);
  }

  TPanel FPanel{nullptr};
  TCustomControl FSource{nullptr};
  TCustomControl FTarget{nullptr};
  bool FAccept = true;
  Log FLog;
  std::vector<TCursor> FCursors;
};

TEST_F(Drag, AutomaticDragDropsOnATargetThatAccepts) {
  // In automatic mode the press itself starts the drag, which is why no MouseDown appears in the
  // log.
  FSource.SetDragMode(TDragMode::dmAutomatic);
  FSource.WMButtonDown(TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, 50, 50);
  EXPECT_TRUE(FSource.Dragging());
  // Still over the source, so no target logs anything; there is no MouseMove either, because the
  // drag has the mouse.
  Move(60, 50);
  Move(200, 50);  // over the target: screen (210, 60) is (10, 50) there
  Move(205, 52);
  EXPECT_EQ(Screen().Cursor(), crDrag);
  // The release asks the target once more at the final place, 206 - 190 = 16, then drops. The
  // source hears of the end last, with the position in the target's coordinates.
  FSource.WMButtonUp(TMouseButton::mbLeft, {}, 206, 53);
  EXPECT_FALSE(FSource.Dragging());
  EXPECT_EQ(Screen().Cursor(), crDefault);
  EXPECT_EQ(FLog, (Log{"StartDrag", "DragOver Enter 10,50", "DragOver Move 15,52",
                       "DragOver Move 16,53", "DragDrop 16,53", "EndDrag Target 16,53"}));
}

TEST_F(Drag, ARefusingTargetGetsNoDropAndTheSourceHearsOfNoTarget) {
  FAccept = false;
  FSource.SetDragMode(TDragMode::dmAutomatic);
  FSource.WMButtonDown(TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, 50, 50);
  Move(200, 50);
  Move(201, 50);
  EXPECT_EQ(Screen().Cursor(), crNoDrop);
  Move(90, 50);  // back over the source, which takes no drags
  EXPECT_EQ(Screen().Cursor(), crNoDrop);
  // Leave reports the mouse in target coordinates even when it is outside: 90 - 190 = -100. No
  // target is left at the release, so EndDrag gets null and 0,0.
  FSource.WMButtonUp(TMouseButton::mbLeft, {}, 90, 50);
  EXPECT_EQ(FLog, (Log{"StartDrag", "DragOver Enter 10,50", "DragOver Move 11,50",
                       "DragOver Leave -100,50", "EndDrag - 0,0"}));
}

TEST_F(Drag, ADragBegunInOnMouseDownWaitsForTheThresholdSoClicksStillWork) {
  FSource.OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
    FLog.push_back("MouseDown");
    // Passing false asks for a drag that waits: StartDrag is sent at once, but the control keeps
    // its mouse moves until the mouse has gone far enough.
    FSource.BeginDrag(false);
  };
  FSource.WMButtonDown(TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, 50, 50);
  // Three pixels across and two down are too few, so the move reaches OnMouseMove, and the release
  // ends the waiting drag and still clicks.
  Move(53, 52);
  FSource.WMButtonUp(TMouseButton::mbLeft, {}, 53, 52);
  EXPECT_EQ(FLog, (Log{"MouseDown", "StartDrag", "MouseMove 53,52", "EndDrag - 0,0", "Click"}));

  FLog.clear();
  FSource.WMButtonDown(TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, 50, 50);
  Move(55, 50);  // five pixels: the drag starts, the mouse is the drag's now
  Move(200, 50);
  // Cancelling tells the target that the mouse has left, then ends the drag without a target. The
  // second call finds no drag to cancel.
  EXPECT_TRUE(CancelDrag()) << "Escape";
  EXPECT_FALSE(CancelDrag());
  FSource.WMButtonUp(TMouseButton::mbLeft, {}, 200, 50);
  // Released outside the source: no click.
  EXPECT_EQ(FLog, (Log{"MouseDown", "StartDrag", "DragOver Enter 10,50", "DragOver Leave 10,50",
                       "EndDrag - 0,0"}));
}

TEST_F(Drag, ManualModeLeavesThePressToTheControlAndADestroyedTargetIsForgotten) {
  FSource.WMButtonDown(TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, 50, 50);
  EXPECT_FALSE(FSource.Dragging());
  FSource.WMButtonUp(TMouseButton::mbLeft, {}, 50, 50);
  EXPECT_EQ(FLog, (Log{"MouseDown", "Click"}));

  FLog.clear();
  auto other = std::make_unique<TCustomControl>(nullptr);
  other->SetParent(&FPanel);
  other->SetBounds(200, 120, 50, 50);
  other->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool&) {};
  // Passing true starts the drag with no threshold to cross; no button press has to come before
  // it.
  FSource.BeginDrag(true);
  Move(200, 120);
  // The control under the mouse goes in mid-drag. The release at its former place must not reach
  // it, so the source hears of no target.
  other.reset();
  FSource.WMButtonUp(TMouseButton::mbLeft, {}, 200, 120);
  EXPECT_EQ(FLog, (Log{"StartDrag", "EndDrag - 0,0"}));
}

}  // namespace
