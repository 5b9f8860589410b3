// Zoom windows and rubber bands: the window drawn in XOR on the control's surface, its clamping,
// orientation and squaring, and what its release does.
#include <cstdint>
#include <string>
#include <vector>

#include "MouseSupport.h"

namespace zrb::mousetest {
namespace {

// Layer 1 maps column c to x = c - 100 and row r to y = 511 - r (see MouseTest).
struct WindowCase {
  const char* Name;
  TMouseActMode Mode;
  platform::TPoint From, To;
  TRange Expected;
};

class ZoomWindowTest : public MouseTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ZoomWindowTest, ZoomsTheAffectedLayersIntoTheWindow) {
  const WindowCase& c = GetParam();
  Chart->SetMouseAction(c.Mode);
  Down(c.From.X, c.From.Y);
  Move(c.To.X, c.To.Y);
  Up(c.To.X, c.To.Y);
  EXPECT_EQ(Chart->ZoomState(), TZoomState::zsNormal);
  EXPECT_RANGE(1, c.Expected.LoX, c.Expected.LoY, c.Expected.HiX, c.Expected.HiY);
  EXPECT_EQ(Events, std::vector<std::string>{"ZoomPan"});
  EXPECT_EQ(Chart->Backgrounds, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ZoomWindowTest,
    ::testing::Values(
        // maZoomWindPos orients the window to the axes whichever way it was dragged.
        WindowCase{"PosTopLeftToBottomRight",
                   TMouseActMode::maZoomWindPos,
                   {200, 111},
                   {300, 411},
                   {100, 100, 200, 400}},
        WindowCase{"PosBottomRightToTopLeft",
                   TMouseActMode::maZoomWindPos,
                   {300, 411},
                   {200, 111},
                   {100, 100, 200, 400}},
        // maZoomWind keeps the drag's order: the anchor's world point becomes the low corner.
        WindowCase{"WindTopLeftToBottomRight",
                   TMouseActMode::maZoomWind,
                   {200, 111},
                   {300, 411},
                   {100, 400, 200, 100}},
        WindowCase{"WindBottomRightToTopLeft",
                   TMouseActMode::maZoomWind,
                   {300, 411},
                   {200, 111},
                   {200, 100, 100, 400}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(MouseTest, ZoomWindowOnAReversedAxisKeepsItReversed) {
  Chart->SetSingleLayerRange(1, 645, 0, 0, 487);  // X runs right to left: column c is 745 - c
  Chart->SetMouseAction(TMouseActMode::maZoomWindPos);
  Down(200, 111);
  Move(300, 411);
  Up(300, 411);
  EXPECT_RANGE(1, 545, 100, 445, 400);
}

TEST_F(MouseTest, ZoomWindowOfNoWidthOrHeightChangesNothing) {
  Chart->SetMouseAction(TMouseActMode::maZoomWindPos);
  for (platform::TPoint corner : {platform::TPoint{200, 300}, platform::TPoint{300, 200}}) {
    Down(200, 200);
    Move(corner.X, corner.Y);
    Up(corner.X, corner.Y);
    EXPECT_EQ(Chart->ZoomState(), TZoomState::zsNormal);
  }
  EXPECT_RANGE(1, 0, 0, 645, 487);
  EXPECT_TRUE(Events.empty());
  EXPECT_EQ(Chart->Backgrounds, 0);
}

TEST_F(MouseTest, WindowStartsOnlyWithTheLeftButtonInsideTheChartArea) {
  Chart->SetMouseAction(TMouseActMode::maZoomWind);
  Down(50, 200);
  EXPECT_EQ(Chart->ZoomState(), TZoomState::zsNormal);
  Down(200, 200, TMouseButton::mbRight);
  EXPECT_EQ(Chart->ZoomState(), TZoomState::zsNormal);
  Down(kLeftEdge, kBottomEdge);  // both edges belong to the area
  EXPECT_EQ(Chart->ZoomState(), TZoomState::zsDrawWin);
  EXPECT_EQ(Chart->WindowAnchor(), (platform::TPoint{kLeftEdge, kBottomEdge}));
}

TEST_F(MouseTest, WindowCornerStaysInsideTheChartArea) {
  Chart->SetMouseAction(TMouseActMode::maZoomWindPos);
  Down(200, 200);
  Move(5000, 9000);
  EXPECT_EQ(Chart->WindowCorner(), (platform::TPoint{kRightEdge, kBottomEdge}));
  Move(-300, -20);
  EXPECT_EQ(Chart->WindowCorner(), (platform::TPoint{kLeftEdge, kTopEdge}));
}

TEST_F(MouseTest, IsometricWindowIsSquareInPixels) {
  Chart->SetIsometric(true);
  Chart->SetMouseAction(TMouseActMode::maZoomWind);
  Down(200, 200);
  Move(300, 230);
  EXPECT_EQ(Chart->WindowCorner(), (platform::TPoint{300, 300}));
  Move(300, 170);
  EXPECT_EQ(Chart->WindowCorner(), (platform::TPoint{300, 100}));
  Move(150, 230);
  EXPECT_EQ(Chart->WindowCorner(), (platform::TPoint{150, 250}));
  // The world rectangle is made isometric too: its Y span follows its X span about its middle.
  Up(150, 250);
  const TRange r = Range(1);
  // Dragged leftwards in maZoomWind: both axes come out reversed; PW = 646, PH = 488.
  EXPECT_NEAR(r.HiX - r.LoX, -50, 1e-9);
  EXPECT_NEAR(r.HiY - r.LoY, -50.0 * 488 / 646, 1e-9);
}

class WindowFrameTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    Chart->SetMouseAction(TMouseActMode::maRubberBand);
    Picture = Snapshot();
  }
  std::vector<platform::TColor> Snapshot() {
    platform::TBitmap& s = Chart->Surface();
    std::vector<platform::TColor> p;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x)
        p.push_back(s.Pixel(x, y));
    return p;
  }
  // Pixels of the surface that differ from the picture before the drag.
  int Changed() {
    const std::vector<platform::TColor> now = Snapshot();
    int n = 0;
    for (std::size_t i = 0; i < now.size(); ++i)
      n += now[i] != Picture[i];
    return n;
  }
  bool Inverted(int X, int Y) {
    const platform::TBitmap& s = Chart->Surface();
    return s.Pixel(X, Y) == (Picture[Y * s.Width() + X] ^ 0xFFFFFF);
  }
  std::vector<platform::TColor> Picture;
  std::vector<TRange> Bands;
};

TEST_F(WindowFrameTest, FrameIsDrawnInXorAndFollowsTheMouse) {
  Down(200, 200);
  EXPECT_EQ(Changed(), 0);  // nothing is drawn by the press
  Move(260, 240);
  // The outline of the rectangle (200, 200)-(260, 240), right and bottom edges exclusive.
  EXPECT_EQ(Changed(), 2 * 60 + 2 * 40 - 4);
  EXPECT_TRUE(Inverted(200, 200));
  EXPECT_TRUE(Inverted(259, 239));
  EXPECT_FALSE(Inverted(230, 220));
  Move(230, 220);
  EXPECT_EQ(Changed(), 2 * 30 + 2 * 20 - 4);
  EXPECT_FALSE(Inverted(259, 239));
  EXPECT_TRUE(Inverted(229, 219));
  // The canvas is left as the pictures expect it.
  EXPECT_EQ(Chart->Canvas()->Pen()->Mode(), platform::TPenMode::pmCopy);
  EXPECT_EQ(Chart->Canvas()->Brush()->Style(), platform::TBrushStyle::bsSolid);
}

TEST_F(WindowFrameTest, RightButtonReleaseErasesTheFrameAndZoomsNothing) {
  Down(200, 200);
  Move(260, 240);
  Up(260, 240, TMouseButton::mbRight);
  EXPECT_EQ(Changed(), 0);
  EXPECT_EQ(Chart->ZoomState(), TZoomState::zsNormal);
  EXPECT_TRUE(Events.empty());
  EXPECT_EQ(Chart->Backgrounds, 0);
}

TEST_F(WindowFrameTest, RubberBandReportsEachAffectedLayerThenRepaintsWithoutTheFrame) {
  Chart->SetSingleLayerRange(2, 0, 0, 6.45, 4.87);
  Chart->MouseAffectsLayer(2, true);
  Chart->OnRubberBand = [this](platform::TObject*, int Layer, double LoX, double LoY, double HiX,
                               double HiY) {
    Events.push_back("Band " + std::to_string(Layer));
    Bands.push_back(TRange{LoX, LoY, HiX, HiY});
  };
  Down(300, 411);
  Move(200, 111);
  Up(200, 111);
  EXPECT_EQ(Events, (std::vector<std::string>{"Band 1", "Band 2", "ZoomPan"}));
  ASSERT_EQ(Bands.size(), 2u);
  EXPECT_NEAR(Bands[0].LoX, 100, 1e-9);
  EXPECT_NEAR(Bands[0].LoY, 100, 1e-9);
  EXPECT_NEAR(Bands[0].HiX, 200, 1e-9);
  EXPECT_NEAR(Bands[0].HiY, 400, 1e-9);
  EXPECT_NEAR(Bands[1].LoX, 1, 1e-9);
  EXPECT_NEAR(Bands[1].HiY, 4, 1e-9);
  EXPECT_RANGE(1, 0, 0, 645, 487);
  EXPECT_EQ(Chart->Backgrounds, 1);
  EXPECT_EQ(Changed(), 0);
}

}  // namespace
}  // namespace zrb::mousetest
