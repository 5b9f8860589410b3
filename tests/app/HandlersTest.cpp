// The panel's controls used as a user uses them: toggling a box or choosing a radio item raises
// its click, which runs the form's handler.
#include <gtest/gtest.h>

#include <vector>

#include "AppSupport.h"

namespace {

using app_testing::ShownDemoWindow;
using platform::TColor;
using platform::TShiftState;
using platform::TShiftStateItem;

class Handlers : public ShownDemoWindow {
 protected:
  // Pixels of Colour in the control-pixel rectangle Left <= x < Right, Top <= y < Bottom.
  int CountColour(TColor Colour, int Left, int Top, int Right, int Bottom) {
    const platform::TBitmap& surface = Chart().Surface();
    int count = 0;
    for (int y = Top; y < Bottom; ++y)
      for (int x = Left; x < Right; ++x)
        if (surface.Pixel(x, y) == Colour) ++count;
    return count;
  }
  int CountInDataArea(TColor Colour) {
    const zrb::TChartArea a = Chart().ChartArea();
    return CountColour(Colour, a.Left, a.Top, a.Right + 1, a.Bottom + 1);
  }
  // A left-button drag over the chart as a hand makes it: the first movement only records where
  // it starts, and the mouse moves on after the release, which ends the drag.
  void Drag(int FromX, int FromY, int ToX, int ToY) {
    const TShiftState left{TShiftStateItem::ssLeft};
    Chart().MouseDown(platform::TMouseButton::mbLeft, left, FromX, FromY);
    Chart().MouseMove(left, FromX, FromY);
    Chart().MouseMove(left, (FromX + ToX) / 2, (FromY + ToY) / 2);
    Chart().MouseMove(left, ToX, ToY);
    Chart().MouseUp(platform::TMouseButton::mbLeft, TShiftState{}, ToX, ToY);
    Chart().MouseMove(TShiftState{}, ToX + 1, ToY);
  }
};

constexpr TColor Red = 225;

struct LayoutCase {
  int ItemIndex;
  int Margins[4];
  bool X2Visible;
  zrb::TScaleType X2Type;
  zrb::TScaleType Y2Type;
  // Where the red axes of layer 2 show around the data area.
  bool RedLeft, RedRight, RedAbove, RedBelow;
};

TEST_F(Handlers, LayoutItemsApplyTheirLayoutsAndOtherIndicesDoNothing) {
  using zrb::TScaleType;
  const std::vector<LayoutCase> cases = {
      {1, {50, 50, 24, 40}, false, TScaleType::sctXT, TScaleType::sctYL, false, true, false, false},
      {2, {50, 50, 48, 40}, true, TScaleType::sctXB, TScaleType::sctYL, false, true, true, false},
      // No item chosen: the previous layout stays.
      {-1, {50, 50, 48, 40}, true, TScaleType::sctXB, TScaleType::sctYL, false, true, true, false},
      {0, {100, 20, 24, 70}, true, TScaleType::sctXT, TScaleType::sctYR, true, false, false, true},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.ItemIndex);
    Form->RGLayout->SetItemIndex(c.ItemIndex);
    ASSERT_EQ(Form->RGLayout->ItemIndex(), c.ItemIndex);
    EXPECT_EQ(Chart().MarginLeft(), c.Margins[0]);
    EXPECT_EQ(Chart().MarginRight(), c.Margins[1]);
    EXPECT_EQ(Chart().MarginTop(), c.Margins[2]);
    EXPECT_EQ(Chart().MarginBottom(), c.Margins[3]);
    EXPECT_TRUE(Chart().Scale1X()->Visible());
    EXPECT_TRUE(Chart().Scale1Y()->Visible());
    EXPECT_TRUE(Chart().Scale2Y()->Visible());
    EXPECT_EQ(Chart().Scale2X()->Visible(), c.X2Visible);
    EXPECT_EQ(Chart().Scale2X()->ScaleType(), c.X2Type);
    EXPECT_EQ(Chart().Scale2Y()->ScaleType(), c.Y2Type);

    const zrb::TChartArea a = Chart().ChartArea();
    const int w = Chart().Width(), h = Chart().Height();
    EXPECT_EQ(CountColour(Red, 0, 0, a.Left, h) > 0, c.RedLeft);
    EXPECT_EQ(CountColour(Red, a.Right + 1, 0, w, h) > 0, c.RedRight);
    EXPECT_EQ(CountColour(Red, a.Left, 0, a.Right + 1, a.Top) > 0, c.RedAbove);
    EXPECT_EQ(CountColour(Red, a.Left, a.Bottom + 1, a.Right + 1, h) > 0, c.RedBelow);
    // Layer 2 is still drawn against its own ranges, whether its X axis shows or not.
    EXPECT_GT(CountInDataArea(Red), 1000);
  }
}

TEST_F(Handlers, MouseActionItemsSetTheActionWithoutRepainting) {
  const std::uint64_t painted = Chart().Surface().Generation();
  Form->RGMouseAction->SetItemIndex(1);
  EXPECT_EQ(Chart().MouseAction(), zrb::TMouseActMode::maZoomWindPos);
  Form->RGMouseAction->SetItemIndex(-1);
  EXPECT_EQ(Chart().MouseAction(), zrb::TMouseActMode::maZoomWindPos);
  Form->RGMouseAction->SetItemIndex(0);
  EXPECT_EQ(Chart().MouseAction(), zrb::TMouseActMode::maPan);
  EXPECT_EQ(Chart().Surface().Generation(), painted);
}

TEST_F(Handlers, GridItemsFollowTheTicksOfTheChosenLayer) {
  using zrb::GridStyleType;
  // A tick of layer 1 (X = 20) and one of layer 2 (X = 0), on columns where the other layer has
  // no tick.
  const int layer1Tick = PixelOf(1, 20, 0).X;
  const int layer2Tick = PixelOf(2, 0, 0).X;
  const zrb::TChartArea a = Chart().ChartArea();
  auto silverInColumn = [&](int X) {
    return CountColour(platform::clSilver, X, a.Top, X + 1, a.Bottom + 1);
  };
  ASSERT_EQ(CountInDataArea(platform::clSilver), 0);

  Form->RGGrid->SetItemIndex(1);
  EXPECT_EQ(Chart().GridStyle(), GridStyleType::gsDotLines);
  EXPECT_EQ(Chart().CurrentLayer(), 1);
  EXPECT_GT(silverInColumn(layer1Tick), 100);
  EXPECT_EQ(silverInColumn(layer2Tick), 0);

  Form->RGGrid->SetItemIndex(2);
  EXPECT_EQ(Chart().GridStyle(), GridStyleType::gsDotLines);
  EXPECT_EQ(Chart().CurrentLayer(), 2);
  EXPECT_EQ(silverInColumn(layer1Tick), 0);
  EXPECT_GT(silverInColumn(layer2Tick), 100);

  // No grid, and the grid's layer stays current.
  Form->RGGrid->SetItemIndex(0);
  EXPECT_EQ(Chart().GridStyle(), GridStyleType::gsNone);
  EXPECT_EQ(Chart().CurrentLayer(), 2);
  EXPECT_EQ(CountInDataArea(platform::clSilver), 0);

  Form->RGGrid->SetItemIndex(-1);
  EXPECT_EQ(Chart().GridStyle(), GridStyleType::gsNone);
  EXPECT_EQ(Chart().CurrentLayer(), 2);
}

TEST_F(Handlers, CheckBoxesChooseTheLayersAPanMoves) {
  // Points away from pixel halves, so rounding cannot blur a shift.
  const platform::TPoint curve1 = PixelOf(1, 20, 40);
  const platform::TPoint curve2 = PixelOf(2, 0.5, 0.5);

  // Only layer 1 at first.
  Drag(400, 300, 440, 320);
  EXPECT_EQ(PixelOf(1, 20, 40).X - curve1.X, 40);
  EXPECT_EQ(PixelOf(1, 20, 40).Y - curve1.Y, 20);
  EXPECT_EQ(PixelOf(2, 0.5, 0.5), curve2);

  Form->CBoxMouseAffectsLayer2->SetChecked(true);
  EXPECT_TRUE(Chart().MouseAffectsLayer(2));
  Drag(400, 300, 340, 250);
  const platform::TPoint moved1 = PixelOf(1, 20, 40);
  const platform::TPoint moved2 = PixelOf(2, 0.5, 0.5);
  EXPECT_EQ(moved1.X - curve1.X, 40 - 60);
  EXPECT_EQ(moved1.Y - curve1.Y, 20 - 50);
  EXPECT_EQ(moved2.X - curve2.X, -60);
  EXPECT_EQ(moved2.Y - curve2.Y, -50);

  Form->CBoxMouseAffectsLayer1->SetChecked(false);
  EXPECT_FALSE(Chart().MouseAffectsLayer(1));
  Drag(400, 300, 430, 300);
  EXPECT_EQ(PixelOf(1, 20, 40), moved1);
  EXPECT_EQ(PixelOf(2, 0.5, 0.5).X - moved2.X, 30);
}

TEST_F(Handlers, ResetZoomFitsBothLayersToTheirDataWithAMargin) {
  // Wherever the mouse has taken the ranges before.
  Form->CBoxMouseAffectsLayer2->SetChecked(true);
  Drag(400, 300, 200, 150);
  ASSERT_NE(Chart().Scale1X()->RangeLow(), 0);

  Form->BButZoom11->Click();
  EXPECT_NEAR(Chart().Scale1X()->RangeLow(), -14.7, 0.05);
  EXPECT_NEAR(Chart().Scale1X()->RangeHigh(), 112.7, 0.05);
  EXPECT_NEAR(Chart().Scale1Y()->RangeLow(), -136.2, 0.05);
  EXPECT_NEAR(Chart().Scale1Y()->RangeHigh(), 153.7, 0.05);
  for (const zrb::TScaleProps* axis :
       std::vector<const zrb::TScaleProps*>{Chart().Scale2X(), Chart().Scale2Y()}) {
    EXPECT_NEAR(axis->RangeLow(), -1.3, 0.01);
    EXPECT_NEAR(axis->RangeHigh(), 1.3, 0.01);
  }
  // Both whole curves are back inside the data area.
  const zrb::TChartArea a = Chart().ChartArea();
  for (int i = 0; i < Chart().ItemCount(); ++i) {
    const zrb::ItemRecord item = Chart().DisplayList().Item(i);
    const platform::TPoint p = PixelOf(item.Layer, item.X, item.Y);
    ASSERT_TRUE(a.Contains(p.X, p.Y)) << i;
  }
}

TEST_F(Handlers, ExitClosesTheWindow) {
  ASSERT_TRUE(Form->Visible());
  Form->BButExit->Click();
  EXPECT_FALSE(Form->Visible());
}

}  // namespace
