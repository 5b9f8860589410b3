// The mouse's reports and side effects: double clicks, the world position report, enter and
// leave, the cursor, and the modes that do nothing.
#include <string>
#include <vector>

#include "MouseSupport.h"

namespace zrb::mousetest {
namespace {

// A double click leaves a pending flag that the next press or release uses up, whichever comes
// first. The event that clears it reaches neither its handler nor the zoom window.
TEST_F(MouseTest, DoubleClickSwallowsTheNextPressAndRelease) {
  Chart->SetMouseAction(TMouseActMode::maZoomWindPos);
  Chart->OnDblClick = [this](platform::TObject*) { Events.push_back("DblClick"); };
  Chart->OnMouseDown = [this](platform::TObject*, TMouseButton, TShiftState, int, int) {
    Events.push_back("Down");
  };
  Chart->OnMouseUp = [this](platform::TObject*, TMouseButton, TShiftState, int, int) {
    Events.push_back("Up");
  };

  Chart->DblClick();
  EXPECT_TRUE(Chart->DblClickPending());
  Down(200, 200);
  EXPECT_FALSE(Chart->DblClickPending());
  EXPECT_EQ(Chart->ZoomState(), TZoomState::zsNormal);

  // This time a release comes first. It clears the flag just as a press does, although no press
  // went before it.
  Chart->DblClick();
  Up(200, 200);
  EXPECT_FALSE(Chart->DblClickPending());

  // With the flag clear, the same press now starts the zoom window, so the zsNormal above was due
  // to the swallowed press and not to the mode.
  Down(200, 200);
  EXPECT_EQ(Chart->ZoomState(), TZoomState::zsDrawWin);
  Up(200, 200);
  // A swallowed press or release that still reached its handler would show up here as an extra
  // entry.
  EXPECT_EQ(Events, (std::vector<std::string>{"DblClick", "DblClick", "Down", "Up"}));
}

struct TMoveReport {
  bool InChart;
  TShiftState Shift;
  double X, Y;
};

class MoveReportTest : public MouseTest {
 protected:
  // The base SetUp creates the chart, so it has to run before the handler is attached.
  void SetUp() override {
    MouseTest::SetUp();
    Chart->OnMouseMoveInChart = [this](platform::TObject* Sender, bool InChart, TShiftState Shift,
                                       double X, double Y) {
      EXPECT_EQ(Sender, Chart.get());
      Reports.push_back(TMoveReport{InChart, Shift, X, Y});
    };
  }
  std::vector<TMoveReport> Reports;
};

TEST_F(MoveReportTest, ReportsEveryPositionInTheCurrentLayersWorld) {
  // Layer 2 spans the same pixels with a hundredth of layer 1's values, so the last report shows
  // which layer was used: 6.45 and not 645.
  Chart->SetSingleLayerRange(2, 0, 0, 6.45, 4.87);
  const TShiftState ctrl{TShiftStateItem::ssCtrl};
  Move(400, 300, ctrl);
  Move(50, 560, kNone);  // over the margins: still a world position
  Chart->SetCurrentLayer(2);
  Move(kRightEdge, kTopEdge, kNone);
  ASSERT_EQ(Reports.size(), 3u);
  EXPECT_TRUE(Reports[0].InChart);
  EXPECT_EQ(Reports[0].Shift, ctrl);
  // Column 400 gives 400 - 100 = 300 and row 300 gives 511 - 300 = 211.
  EXPECT_NEAR(Reports[0].X, 300, 1e-9);
  EXPECT_NEAR(Reports[0].Y, 211, 1e-9);
  EXPECT_FALSE(Reports[1].InChart);
  EXPECT_NEAR(Reports[1].X, -50, 1e-9);
  EXPECT_NEAR(Reports[1].Y, -49, 1e-9);
  // The right and top edges still count as inside the chart area.
  EXPECT_TRUE(Reports[2].InChart);
  EXPECT_NEAR(Reports[2].X, 6.45, 1e-9);
  EXPECT_NEAR(Reports[2].Y, 4.87, 1e-9);
}

TEST_F(MoveReportTest, ReportFollowsThePanOfTheSameMovement) {
  Chart->SetMouseAction(TMouseActMode::maPan);
  Drag(200, 200, {{329, 200}});
  // The content follows the mouse: the point under it is still the one the drag grabbed.
  ASSERT_EQ(Reports.size(), 2u);
  // Column 200 showed 100 when the drag began. The pan by 129 columns shifts the range to
  // -129..516, so column 329 shows 100 again; a report made before the pan would give 229.
  EXPECT_NEAR(Reports[1].X, 100, 1e-9);
}

TEST_F(MouseTest, EnterAndLeaveAreReported) {
  Chart->OnMouseEnter = [this](platform::TObject* Sender) {
    Events.push_back(Sender == Chart.get() ? "Enter" : "?");
  };
  Chart->OnMouseLeave = [this](platform::TObject* Sender) {
    Events.push_back(Sender == Chart.get() ? "Leave" : "?");
  };
  Chart->MouseEnter();
  Chart->MouseLeave();
  EXPECT_EQ(Events, (std::vector<std::string>{"Enter", "Leave"}));
}

struct CursorCase {
  TMouseActMode Mode;
  platform::TCursor Expected;
};

class CursorTest : public MouseTest, public ::testing::WithParamInterface<CursorCase> {};

// A marker that no mode in the table sets itself: finding it after a movement means the movement
// left the cursor alone.
constexpr platform::TCursor kUntouched = platform::crHandPoint;

TEST_P(CursorTest, FollowsTheModeInsideTheChartArea) {
  Chart->SetMouseAction(GetParam().Mode);
  Chart->SetMouseCursorFixed(false);
  platform::Screen().SetCursor(kUntouched);
  Move(400, 300, kNone);
  EXPECT_EQ(platform::Screen().Cursor(), GetParam().Expected);

  // Column 50 lies left of the chart area, where even the modes that leave the cursor alone inside
  // it get the default.
  Move(50, 300, kNone);
  EXPECT_EQ(platform::Screen().Cursor(), platform::crDefault);
  Chart->SetMouseCursorFixed(true);
  // The marker is set again because the movement over the margin already left crDefault, which
  // would satisfy the last check even if nothing happened.
  platform::Screen().SetCursor(kUntouched);
  Move(400, 300, kNone);
  EXPECT_EQ(platform::Screen().Cursor(), platform::crDefault);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CursorTest,
    ::testing::Values(CursorCase{TMouseActMode::maNone, platform::crCross},
                      CursorCase{TMouseActMode::maPan, crPlotvaneHand},
                      CursorCase{TMouseActMode::maPanHoriz, crPlotvaneHand},
                      CursorCase{TMouseActMode::maPanVert, crPlotvaneHand},
                      CursorCase{TMouseActMode::maZoomWind, crPlotvaneZoomWind},
                      CursorCase{TMouseActMode::maZoomDrag, crPlotvaneZoomDrag},
                      CursorCase{TMouseActMode::maZoomWindPos, crPlotvaneZoomPos},
                      CursorCase{TMouseActMode::maRubberBand, platform::crDefault},
                      CursorCase{TMouseActMode::maDragCrossH, platform::crDefault},
                      CursorCase{TMouseActMode::maDragLabel, platform::crDefault},
                      CursorCase{TMouseActMode::maZoom, kUntouched},
                      CursorCase{TMouseActMode::maRotZOnly, kUntouched}));

class InertModeTest : public MouseTest, public ::testing::WithParamInterface<TMouseActMode> {};

// In maPan this drag would shift layer 1 by -129 in X and 50 in Y. Here the range stays as SetUp
// left it, and neither a repaint nor a ZoomPan event follows.
TEST_P(InertModeTest, DragChangesNothing) {
  Chart->SetMouseAction(GetParam());
  Drag(200, 200, {{329, 250}});
  Up(329, 250);
  EXPECT_FALSE(Chart->DragActive());
  EXPECT_EQ(Chart->ZoomState(), TZoomState::zsNormal);
  EXPECT_RANGE(1, 0, 0, 645, 487);
  EXPECT_TRUE(Events.empty());
  EXPECT_EQ(Chart->Backgrounds, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, InertModeTest,
                         ::testing::Values(TMouseActMode::maNone, TMouseActMode::maZoom,
                                           TMouseActMode::maRotate, TMouseActMode::maRotAndZoom,
                                           TMouseActMode::maRotXOnly, TMouseActMode::maRotZOnly));

}  // namespace
}  // namespace zrb::mousetest
