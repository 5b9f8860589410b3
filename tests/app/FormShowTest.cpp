// What the first show of the window plots: two curves of 491 items each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AppSupport.h"

namespace {

using app_testing::ShownDemoWindow;

TEST_F(ShownDemoWindow, ShowingBuildsOneMoveAndFourHundredNinetyLinesPerLayer) {
  const zrb::TPlotvane& chart = Chart();
  ASSERT_EQ(chart.ItemCount(), 982);
  EXPECT_EQ(chart.ItemCapacity(), 1000);
  for (int i = 0; i < chart.ItemCount(); ++i) {
    const zrb::ItemRecord item = chart.DisplayList().Item(i);
    const int layer = i < 491 ? 1 : 2;
    const bool first = i == 0 || i == 491;
    ASSERT_EQ(item.Layer, layer) << i;
    ASSERT_EQ(item.ItemKind, first ? zrb::ikMoveTo : zrb::ikLineTo) << i;
    ASSERT_EQ(item.Color, layer == 1 ? platform::clNavy : 225) << i;
    ASSERT_EQ(item.LineWidth, 1) << i;
  }
  // The last layer chosen stays current.
  EXPECT_EQ(chart.CurrentLayer(), 2);
}

TEST_F(ShownDemoWindow, CurvesRunWhereTheirFormulasPutThem) {
  const zrb::TDisplayList& list = Chart().DisplayList();
  const zrb::ItemRecord start1 = list.Item(0);
  EXPECT_EQ(start1.X, 0.0);
  EXPECT_EQ(start1.Y, 0.0);
  const zrb::ItemRecord start2 = list.Item(491);
  EXPECT_EQ(start2.X, 1.0);
  EXPECT_EQ(start2.Y, 0.0);
  EXPECT_EQ(list.Item(490).X, 98.0);

  double low = 0, high = 0;
  for (int i = 1; i <= 490; ++i) {
    const zrb::ItemRecord item = list.Item(i);
    low = std::min(low, item.Y);
    high = std::max(high, item.Y);
    // Y = sin(X) * exp(X / 20) along the whole curve.
    ASSERT_NEAR(item.Y, std::sin(item.X) * std::exp(item.X / 20), 1e-9) << i;
  }
  EXPECT_NEAR(low, -102.8, 0.05);
  EXPECT_NEAR(high, 120.3, 0.05);

  for (int i = 1; i <= 490; ++i) {
    const zrb::ItemRecord item = list.Item(491 + i);
    ASSERT_NEAR(item.X, std::cos(0.058 * i), 1e-12) << i;
    ASSERT_NEAR(item.Y, std::sin(0.02 * i), 1e-12) << i;
  }
}

// Each coordinate is computed in extended precision and rounded to a double once, when it is
// handed over; double arithmetic lands on a neighbouring double for some of the X values.
TEST_F(ShownDemoWindow, CoordinatesAreRoundedOnceFromExtendedArithmetic) {
  const zrb::TDisplayList& list = Chart().DisplayList();
  int differsFromDouble = 0;
  for (int i = 1; i <= 490; ++i) {
    const long double x = 0.2L * i;
    ASSERT_EQ(list.Item(i).X, static_cast<double>(x)) << i;
    if (static_cast<double>(x) != 0.2 * i) ++differsFromDouble;
    const long double y = std::sin(x) * std::exp(i / 100.0L);
    ASSERT_EQ(list.Item(i).Y, static_cast<double>(y)) << i;
    ASSERT_EQ(list.Item(491 + i).X, static_cast<double>(std::cos(0.058L * i))) << i;
    ASSERT_EQ(list.Item(491 + i).Y, static_cast<double>(std::sin(0.02L * i))) << i;
  }
  // Otherwise this test could not tell the two kinds of arithmetic apart.
  EXPECT_GT(differsFromDouble, 0);
}

TEST_F(ShownDemoWindow, BothCurvesAreDrawnInTheirColoursAndClippedToTheDataArea) {
  platform::TBitmap& surface = Chart().Surface();
  const zrb::TChartArea area = Chart().ChartArea();
  int navy = 0, red = 0;
  for (int y = area.Top; y <= area.Bottom; ++y)
    for (int x = area.Left; x <= area.Right; ++x) {
      if (surface.Pixel(x, y) == platform::clNavy) ++navy;
      if (surface.Pixel(x, y) == 225) ++red;
    }
  EXPECT_GT(navy, 1000);
  EXPECT_GT(red, 1000);
  // Layer 1 rises above its Y range near its end; nothing of it shows above the data area.
  for (int y = 0; y < area.Top; ++y)
    for (int x = area.Left + 10; x < area.Right - 5; ++x)
      ASSERT_NE(surface.Pixel(x, y), platform::clNavy) << x << ", " << y;
}

TEST_F(ShownDemoWindow, ShowingAgainRebuildsTheSameItems) {
  Form->Hide();
  Form->Show();
  EXPECT_EQ(Chart().ItemCount(), 982);
}

}  // namespace
