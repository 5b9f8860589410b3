#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "RenderSupport.h"

namespace zrb::rendertest {
namespace {

using platform::TPenStyle;

class RenderGridTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Chart->SetGridColor(kRed);
  }
  void Grid(GridStyleType Style, double Dx, double Dy) {
    Chart->SetGridStyle(Style);
    Chart->SetGridDx(Dx);
    Chart->SetGridDy(Dy);
    Chart->DrawGrid(Canvas(), 0, 0);
  }
  std::set<int> RedColumns() const {
    std::set<int> columns;
    for (int x = 0; x < Bitmap->Width(); ++x)
      if (CountColor(*Bitmap, kRed, x, 0, x, Bitmap->Height() - 1) > 0) columns.insert(x);
    return columns;
  }
  std::set<int> RedRows() const {
    std::set<int> rows;
    for (int y = 0; y < Bitmap->Height(); ++y)
      if (CountColor(*Bitmap, kRed, 0, y, Bitmap->Width() - 1, y) > 0) rows.insert(y);
    return rows;
  }
  std::set<int> ColumnsOf(std::vector<double> Values) const {
    std::set<int> columns;
    for (double v : Values) {
      int px, py;
      Chart->WorldToPixel(1, v, 50, px, py);
      columns.insert(px);
    }
    return columns;
  }
  std::set<int> RowsOf(std::vector<double> Values) const {
    std::set<int> rows;
    for (double v : Values) {
      int px, py;
      Chart->WorldToPixel(1, 50, v, px, py);
      rows.insert(py);
    }
    return rows;
  }
};

TEST_F(RenderGridTest, LinearStepsPutLinesBelowTheHighEnd) {
  Chart->SetSingleLayerRange(1, 0, 0, 10, 100);
  Grid(GridStyleType::gsVertLines, 2.5, 0);
  EXPECT_EQ(RedColumns(), (std::set<int>{0, 25, 50, 75}));
  // Each line runs from the bottom row up to the top one, which it leaves out.
  EXPECT_EQ(CountColor(*Bitmap, kRed, 25, 0, 25, 100), 100);
  EXPECT_EQ(At(25, 0), kWhite);

  Bitmap = std::make_unique<platform::TBitmap>(101, 101);
  Chart->SetSingleLayerRange(1, -3.7, 0, 4, 100);
  Grid(GridStyleType::gsVertLines, 1, 0);
  EXPECT_EQ(RedColumns(), ColumnsOf({-3, -2, -1, 0, 1, 2, 3}));
}

TEST_F(RenderGridTest, LogarithmicStepsFollowDecadesAndMantissas) {
  Chart->SetSingleLayerRange(1, 0, 1, 100, 1000);
  Chart->LayerScaleY(1)->SetLogarithmic(true);
  Grid(GridStyleType::gsHorizLines, 0, -1);
  EXPECT_EQ(RedRows(), (std::set<int>{100, 67, 33}));

  Bitmap = std::make_unique<platform::TBitmap>(101, 101);
  Chart->SetSingleLayerRange(1, 0, 1, 100, 100);
  Grid(GridStyleType::gsHorizLines, 0, -2);
  EXPECT_EQ(RedRows(), RowsOf({2, 5, 10, 20, 50}));
}

TEST_F(RenderGridTest, LinesAndDotsStayWithinTheirLimits) {
  Chart->SetSingleLayerRange(1, 0, 0, 2000, 3000);
  Canvas().ResetStats();
  Grid(GridStyleType::gsLines, 1, 1);
  EXPECT_EQ(Canvas().Stats().LineTos, 2000u);

  // 50 x 50 values: the first 1000 dots fill 20 columns, two pixels apart.
  Bitmap = std::make_unique<platform::TBitmap>(101, 101);
  Chart->SetSingleLayerRange(1, 0, 0, 50, 50);
  Grid(GridStyleType::gsPoints, 1, 1);
  EXPECT_EQ(CountColor(*Bitmap, kRed), 1000);
  EXPECT_EQ(*RedColumns().rbegin(), 38);
}

TEST_F(RenderGridTest, SequencesThatStallOrCrawlEndTheLoop) {
  // A logarithmic axis whose low end is 0 (the switch is taken, the mapping refuses the range):
  // the decades start at 0 and stay there.
  Chart->SetSingleLayerRange(1, 0, 0.5, 100, 0.9);
  EXPECT_THROW(Chart->LayerScaleX(1)->SetLogarithmic(true), EZRBPlotvaneError);
  ASSERT_TRUE(Chart->LayerScaleX(1)->Logarithmic());
  Canvas().ResetStats();
  Grid(GridStyleType::gsVertLines, -1, 0);
  EXPECT_EQ(Canvas().Stats().LineTos, 1u);
  // Dots with no row in any column: the column loop must end by itself.
  Grid(GridStyleType::gsPoints, -2, 1);
  Chart->LayerScaleX(1)->SetLogarithmic(false);
  Chart->SetSingleLayerRange(1, 0, 0.5, 1e6, 0.9);
  Grid(GridStyleType::gsPoints, 1e-9, 1);
  EXPECT_EQ(Canvas().Stats().Pixels, 0u);
}

TEST_F(RenderGridTest, DottedLinesShowTheChartColourInTheirGapsAndLeaveTheStyleSolid) {
  Chart->SetChartColor(kGreen);
  Chart->SetSingleLayerRange(1, 0, 0, 10, 100);
  Grid(GridStyleType::gsVertDotLines, 5, 0);
  EXPECT_EQ(RedColumns(), (std::set<int>{0, 50}));
  // 100 pixels of 3 on, 3 off from the bottom row up.
  EXPECT_EQ(CountColor(*Bitmap, kRed, 50, 0, 50, 100), 51);
  EXPECT_EQ(CountColor(*Bitmap, kGreen, 50, 0, 50, 100), 49);
  EXPECT_EQ(Canvas().Pen()->Style(), TPenStyle::psSolid);
}

TEST_F(RenderGridTest, AZeroStepFollowsTheScaleTicksOrTheLowerRangeEnd) {
  // No ticks recorded yet: one line at the smaller end, here on the right of a reversed axis.
  Chart->SetSingleLayerRange(1, 100, 0, 0, 100);
  Grid(GridStyleType::gsVertLines, 0, 0);
  EXPECT_EQ(RedColumns(), (std::set<int>{100}));

  // Once the scales have drawn, the lines sit on their recorded ticks.
  auto chart = std::make_unique<TPlotvane>(nullptr);
  chart->SetBounds(0, 0, 300, 200);
  chart->SetSingleLayerRange(1, 0, 0, 100, 10);
  chart->SetGridColor(kRed);
  chart->SetGridStyle(GridStyleType::gsVertLines);
  chart->DrawControlFrame(*chart->ControlBitmap().Canvas());
  const TScale& scale = *chart->ScaleControlX(1);
  ASSERT_GT(scale.NumTicks(), 2);
  std::set<int> expected;
  for (int i = 1; i <= scale.NumTicks() && scale.TickValue(i) < 100; ++i) {
    int px, py;
    chart->WorldToPixel(1, scale.TickValue(i), 0, px, py);
    expected.insert(px - chart->MarginLeft());
  }
  Bitmap = std::make_unique<platform::TBitmap>(300, 200);
  chart->DrawGrid(Canvas(), 0, 0);
  EXPECT_EQ(RedColumns(), expected);
}

}  // namespace
}  // namespace zrb::rendertest
