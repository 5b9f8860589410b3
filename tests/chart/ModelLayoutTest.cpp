// The standard layouts: what a preset sets, what it hides, and that it repaints once.
#include <gtest/gtest.h>

#include "ModelSupport.h"
#include "plotvane/chart/Plotvane.h"

namespace zrb {
namespace {

using platform::TAlignment;

TEST(ModelLayout, TwoAxesPerSideIsTheDemoWindowsStoredState) {
  TPlotvane chart(nullptr);
  // The size is fixed before the preset because the scale margins checked at the end are computed
  // from 765 and 581.
  chart.SetBounds(0, 0, 765, 581);
  chart.SetStandardLayout(TrcLayout::rcl_X2Bottom_Y2Left);
  // The left margin grows by 50 pixels for each left axis: 100 here for two, 150 and 200 for the
  // stacks of three and four tested below.
  EXPECT_EQ(chart.MarginLeft(), 100);
  EXPECT_EQ(chart.MarginRight(), 20);
  EXPECT_EQ(chart.MarginTop(), 24);
  EXPECT_EQ(chart.MarginBottom(), 70);
  EXPECT_EQ(chart.CaptionPosY(), -16);
  EXPECT_EQ(chart.CaptionAnchorHoriz(), TCaptionAnchorHoriz::cahChartRight);
  for (int n = 1; n <= 2; ++n) {
    const TScalePropsHoriz& x = *chart.LayerScaleX(n);
    const TScalePropsVert& y = *chart.LayerScaleY(n);
    EXPECT_TRUE(x.Visible());
    EXPECT_EQ(x.ScaleLocation(), TScaleLocationHoriz::slBottom);
    EXPECT_EQ(x.CaptionPosX(), -20);
    EXPECT_EQ(x.CaptionPosY(), 7);
    EXPECT_EQ(x.CaptionAlignment(), TAlignment::taRightJustify);
    EXPECT_EQ(x.CaptionAnchor(), TScaleUnitAnchor::uaSclTopLft);
    EXPECT_TRUE(y.Visible());
    EXPECT_EQ(y.ScaleLocation(), TScaleLocationVert::slLeft);
    EXPECT_EQ(y.CaptionPosY(), -23);
  }
  EXPECT_EQ(chart.Scale2X()->ScalePos(), 30);
  EXPECT_EQ(chart.Scale2Y()->ScalePos(), 50);
  // Axes that the preset hides still get caption positions, so a layer shown later starts from
  // known values.
  EXPECT_FALSE(chart.Scale3X()->Visible());
  EXPECT_EQ(chart.Scale3Y()->CaptionPosX(), 10);
  EXPECT_EQ(chart.Scale3Y()->CaptionPosY(), 100);
  // The scales: X2 30 pixels below X1, Y2 50 pixels left of Y1.
  EXPECT_EQ(chart.ScaleControlX(1)->MarginTop(), 581 - 70);
  // A scale's margin is measured from the control's edge: the area ends at row 581 - 70 = 511, so
  // X2 starts at 541.
  EXPECT_EQ(chart.ScaleControlX(2)->MarginTop(), 581 - 70 + 30);
  // Right margins count back from the last column, 764. The frame line in column 100 therefore
  // gives 664, and 50 pixels further left gives 714.
  EXPECT_EQ(chart.ScaleControlY(1)->MarginRight(), 765 - 100 - 1);
  EXPECT_EQ(chart.ScaleControlY(2)->MarginRight(), 765 - 100 - 1 + 50);
  EXPECT_TRUE(chart.ScaleControlY(2)->Visible());
  // The preset is applied, not recorded.
  EXPECT_EQ(chart.StandardLayout(), TrcLayout::rcl_X1Bottom_Y1Left);
}

TEST(ModelLayout, AxesOnBothSides) {
  TPlotvane chart(nullptr);
  chart.SetStandardLayout(TrcLayout::rcl_X1Bottom_Y2Both);
  EXPECT_EQ(chart.Scale2Y()->ScaleLocation(), TScaleLocationVert::slRight);
  EXPECT_EQ(chart.Scale2Y()->ScaleType(), TScaleType::sctYL);
  EXPECT_EQ(chart.Scale2Y()->CaptionAlignment(), TAlignment::taLeftJustify);
  EXPECT_FALSE(chart.Scale2X()->Visible());
  EXPECT_EQ(chart.CaptionAnchorHoriz(), TCaptionAnchorHoriz::cahChartCenter);
  // An axis on the right needs 50 pixels of margin, where the layout with both Y axes on the left
  // leaves 20.
  EXPECT_EQ(chart.MarginRight(), 50);

  // The second preset goes onto the same chart, so it has to replace whatever the first one set.
  chart.SetStandardLayout(TrcLayout::rcl_X2Both_Y2Both);
  EXPECT_EQ(chart.Scale2X()->ScaleLocation(), TScaleLocationHoriz::slTop);
  EXPECT_EQ(chart.Scale2X()->CaptionPosY(), -24);
  EXPECT_EQ(chart.Scale1Y()->CaptionPosY(), -40);
  EXPECT_EQ(chart.CaptionPosY(), -46);
  // Its hidden Y axes keep a caption placement of their own.
  EXPECT_FALSE(chart.Scale4Y()->Visible());
  EXPECT_EQ(chart.Scale4Y()->CaptionPosX(), 0);
  EXPECT_EQ(chart.Scale4Y()->CaptionPosY(), -23);
  EXPECT_EQ(chart.Scale3X()->CaptionPosY(), 100);
}

TEST(ModelLayout, StacksOfLeftAxes) {
  TPlotvane chart(nullptr);
  chart.SetStandardLayout(TrcLayout::rcl_X1Bottom_Y4Left);
  EXPECT_EQ(chart.MarginLeft(), 200);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_TRUE(chart.LayerScaleY(n)->Visible());
    // Offsets are 0, 50, 100 and 150, so the outermost axis still lies inside the margin of 200.
    EXPECT_EQ(chart.LayerScaleY(n)->ScalePos(), 50 * (n - 1));
  }
  chart.SetStandardLayout(TrcLayout::rcl_X1Bottom_Y3Left);
  EXPECT_EQ(chart.MarginLeft(), 150);
  EXPECT_FALSE(chart.Scale4Y()->Visible());
  // The fourth axis stood at 150 under the previous preset. Hiding it must also reset the offset,
  // or it would come back in the wrong place.
  EXPECT_EQ(chart.Scale4Y()->ScalePos(), 0);
}

TEST(ModelLayout, HidesTheAxesOfTheUpperLayers) {
  TPlotvane chart(nullptr);
  chart.LayerScaleX(9)->SetVisible(true);
  chart.LayerScaleY(16)->SetVisible(true);
  // This shows that the control follows its property object; without it, the check for a hidden
  // control below could pass trivially.
  EXPECT_TRUE(chart.ScaleControlX(9)->Visible());
  chart.SetStandardLayout(TrcLayout::rcl_X1Bottom_Y1Left);
  EXPECT_FALSE(chart.LayerScaleX(9)->Visible());
  EXPECT_FALSE(chart.LayerScaleY(16)->Visible());
  EXPECT_FALSE(chart.ScaleControlX(9)->Visible());
}

class ModelLayoutRepaint : public ::testing::TestWithParam<TrcLayout> {};

TEST_P(ModelLayoutRepaint, PaintsOnceAfterAllSettings) {
  auto chart = testing::MakePaintableChart();
  chart->SetStandardLayout(GetParam());
  // The counter is not reset first, so the chart has to arrive from the helper with a count of
  // zero.
  EXPECT_EQ(chart->Backgrounds, 1);
  // Suppressed beforehand: no paint, and still suppressed afterwards.
  chart->SetSuppressPaint(true);
  // Cleared after the switch, so that only paints caused by the preset are counted.
  chart->Backgrounds = 0;
  chart->SetStandardLayout(GetParam());
  EXPECT_EQ(chart->Backgrounds, 0);
  // The preset must restore the caller's suppression state instead of simply switching painting
  // back on.
  EXPECT_TRUE(chart->SuppressPaint());
}

// The presets are listed by hand, so a new one is tested only once it is added here.
INSTANTIATE_TEST_SUITE_P(
    AllPresets, ModelLayoutRepaint,
    ::testing::Values(TrcLayout::rcl_X1Bottom_Y1Left, TrcLayout::rcl_X1Bottom_Y2Left,
                      TrcLayout::rcl_X1Bottom_Y3Left, TrcLayout::rcl_X1Bottom_Y4Left,
                      TrcLayout::rcl_X1Bottom_Y2Both, TrcLayout::rcl_X2Bottom_Y2Left,
                      TrcLayout::rcl_X2Both_Y2Both));

}  // namespace
}  // namespace zrb
