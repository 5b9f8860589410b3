// Pan and zoom drags: the first movement records, later ones move the affected layers from the
// start of the drag, repaint once and report OnZoomPan.
#include <cmath>

#include "MouseSupport.h"

namespace zrb::mousetest {
namespace {

class PanTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    Chart->SetMouseAction(TMouseActMode::maPan);
    Chart->SetSingleLayerRange(1, 0, -100, 100, 100);
  }
};

TEST_F(PanTest, FirstMoveOnlyRecordsThenLayerFollowsTheMouse) {
  Chart->SetSingleLayerRange(1, 0, 0, 100, 487);
  Chart->SetSingleLayerRange(2, -1.5, -1.5, 1.5, 1.5);
  Chart->SetSingleLayerRange(3, 5, 5, 6, 6);
  Chart->MouseAffectsLayer(2, true);

  Down(200, 200);
  Move(200, 200);
  EXPECT_TRUE(Chart->DragActive());
  EXPECT_TRUE(Events.empty());
  EXPECT_EQ(Chart->Backgrounds, 0);
  EXPECT_RANGE(1, 0, 0, 100, 487);

  // 129 of 645 pixels on a span of 100 is 20; 50 of 487 rows on a span of 487 is 50.
  Move(329, 250);
  EXPECT_RANGE(1, -20, 50, 80, 537);
  EXPECT_RANGE(2, -1.5 - 0.6, -1.5 + 3.0 * 50 / 487, 1.5 - 0.6, 1.5 + 3.0 * 50 / 487);
  EXPECT_RANGE(3, 5, 5, 6, 6);
  EXPECT_EQ(Events, std::vector<std::string>{"ZoomPan"});
  EXPECT_EQ(Chart->Backgrounds, 1);
}

TEST_F(PanTest, EveryStepCountsFromTheStartOfTheDrag) {
  Drag(200, 200, {{329, 200}, {458, 200}});
  EXPECT_RANGE(1, -40, -100, 60, 100);
  EXPECT_EQ(Events.size(), 2u);
}

TEST_F(PanTest, OutsideTheChartAreaTheDragPausesAndResumesFromItsStart) {
  Drag(200, 200, {{329, 200}});
  Events.clear();
  Move(50, 200);   // over the left margin
  Move(329, 560);  // below the chart area
  EXPECT_RANGE(1, -20, -100, 80, 100);
  EXPECT_TRUE(Events.empty());
  Move(458, 200);
  EXPECT_RANGE(1, -40, -100, 60, 100);
}

TEST_F(PanTest, RightButtonAndReleasedButtonDoNothing) {
  Down(200, 200, TMouseButton::mbRight);
  Move(200, 200, kRight);
  Move(329, 300, kRight);
  EXPECT_FALSE(Chart->DragActive());
  EXPECT_RANGE(1, 0, -100, 100, 100);
  EXPECT_TRUE(Events.empty());

  // A movement without the left button ends a drag; the next one records a fresh start.
  Drag(200, 200, {{329, 200}});
  Move(329, 200, kNone);
  EXPECT_FALSE(Chart->DragActive());
  Drag(400, 200, {{529, 200}});
  EXPECT_RANGE(1, -40, -100, 60, 100);
}

TEST_F(PanTest, WithoutAffectedLayersAPanStillRepaintsAndReports) {
  Chart->MouseAffectsLayer(1, false);
  Drag(200, 200, {{329, 250}});
  EXPECT_RANGE(1, 0, -100, 100, 100);
  EXPECT_EQ(Events.size(), 1u);
  EXPECT_EQ(Chart->Backgrounds, 1);
}

struct PanModeCase {
  TMouseActMode Mode;
  TRange Expected;
};

class PanModeTest : public PanTest, public ::testing::WithParamInterface<PanModeCase> {};

TEST_P(PanModeTest, MovesOnlyTheAxesOfTheMode) {
  Chart->SetMouseAction(GetParam().Mode);
  // 129 columns move X by 20; 487 / 2 rows would not be whole, so move Y by 487 rows of 200.
  Drag(200, 24, {{329, 511}});
  const TRange e = GetParam().Expected;
  EXPECT_RANGE(1, e.LoX, e.LoY, e.HiX, e.HiY);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PanModeTest,
    ::testing::Values(PanModeCase{TMouseActMode::maPan, {-20, 100, 80, 300}},
                      PanModeCase{TMouseActMode::maPanHoriz, {-20, -100, 80, 100}},
                      PanModeCase{TMouseActMode::maPanVert, {0, 100, 100, 300}}));

TEST_F(PanTest, LogarithmicAxisKeepsTheRatioOfItsEnds) {
  Chart->SetBounds(0, 0, 720, 581);  // a = 600
  Chart->SetSingleLayerRange(1, 1, -100, 1000, 100);
  Chart->LayerScaleX(1)->SetLogarithmic(true);
  Drag(500, 200, {{200, 200}});  // half the area to the left
  const TRange r = Range(1);
  EXPECT_NEAR(r.LoX, std::sqrt(1000.0), 1e-9);
  EXPECT_NEAR(r.HiX, 1000 * std::sqrt(1000.0), 1e-6);
}

TEST_F(PanTest, AnAxisWithoutPixelsStaysWhereTheDragStarted) {
  Chart->SetMarginRight(665);  // a = 0: the area is the single column 100
  Drag(100, 200, {{100, 250}});
  const TRange r = Range(1);
  EXPECT_EQ(r.LoX, 0);
  EXPECT_EQ(r.HiX, 100);
  EXPECT_NEAR(r.LoY, -100 + 200.0 * 50 / 487, 1e-9);
  EXPECT_EQ(Events.size(), 1u);
}

TEST_F(PanTest, ZoomDragScalesAboutTheStartCentre) {
  Chart->SetBounds(0, 0, 800, 600);
  Chart->SetMouseAction(TMouseActMode::maZoomDrag);
  // A quarter of the width to the right and a quarter of the height down.
  Drag(300, 100, {{500, 250}});
  EXPECT_RANGE(1, 12.5, -125, 87.5, 125);

  Chart->SetIsometric(true);
  Chart->SetSingleLayerRange(1, 0, -100, 100, 100);
  Move(300, 100, kNone);
  Drag(300, 100, {{500, 250}});
  EXPECT_RANGE(1, 12.5, -75, 87.5, 75);
}

}  // namespace
}  // namespace zrb::mousetest
