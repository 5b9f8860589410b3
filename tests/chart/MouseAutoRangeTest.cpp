// Fitting layers to their items: the extents of a layer's items, margins (linear and
// logarithmic), minimum spans, joins, and the layers that have nothing to fit.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MouseSupport.h"

namespace zrb::mousetest {
namespace {

ItemRecord Item(std::uint8_t Kind, int Layer, double X, double Y, double X2 = 0, double Y2 = 0) {
  ItemRecord r;
  r.ItemKind = Kind;
  r.Layer = Layer;
  r.X = X;
  r.Y = Y;
  r.X2 = X2;
  r.Y2 = Y2;
  return r;
}

struct ExtentsCase {
  const char* Name;
  std::vector<ItemRecord> Items;
  double MarginPercent, MinSpanPercent;
  TRange Expected;
  bool LogX = false, LogY = false;
};

class DataExtentsTest : public MouseTest, public ::testing::WithParamInterface<ExtentsCase> {};

TEST_P(DataExtentsTest, CoversTheLayersItems) {
  Chart->SetSingleLayerRange(1, 1, 1, 10, 10);
  Chart->LayerScaleX(1)->SetLogarithmic(GetParam().LogX);
  Chart->LayerScaleY(1)->SetLogarithmic(GetParam().LogY);
  for (const ItemRecord& item : GetParam().Items)
    Chart->AppendItem(item);
  TRange r;
  Chart->GetDataExtents(1, GetParam().MarginPercent, GetParam().MinSpanPercent, r.LoX, r.LoY, r.HiX,
                        r.HiY);
  const TRange& e = GetParam().Expected;
  EXPECT_NEAR(r.LoX, e.LoX, 1e-12 * std::max(1.0, std::fabs(e.LoX)));
  EXPECT_NEAR(r.LoY, e.LoY, 1e-12 * std::max(1.0, std::fabs(e.LoY)));
  EXPECT_NEAR(r.HiX, e.HiX, 1e-12 * std::max(1.0, std::fabs(e.HiX)));
  EXPECT_NEAR(r.HiY, e.HiY, 1e-12 * std::max(1.0, std::fabs(e.HiY)));
}

INSTANTIATE_TEST_SUITE_P(
    Items, DataExtentsTest,
    ::testing::Values(
        ExtentsCase{"PolylineWithMargin",
                    {Item(ikMoveTo, 1, 0, 0), Item(ikLineTo, 1, 10, 5)},
                    10,
                    0,
                    {-1, -0.5, 11, 5.5}},
        ExtentsCase{"EllipseHalfAxes", {Item(ikEllipse, 1, 0, 0, 2, 1)}, 0, 0, {-2, -1, 2, 1}},
        // With negative half axes X-X2 is no low and X+X2 no high: only the centre is left.
        ExtentsCase{
            "EllipseNegativeHalfAxes", {Item(ikEllipse, 1, 5, 3, -2, -1)}, 0, 0, {5, 3, 5, 3}},
        ExtentsCase{"SecondCornerAndOtherLayers",
                    {Item(ikRect, 1, 1, 1, 4, -3), Item(ikLineTo, 2, 100, 100),
                     Item(ikMark, 1, 2, 2, 50, 50)},
                    0,
                    0,
                    {1, -3, 4, 2}},
        ExtentsCase{"PixelRelativeItemsAreNotPoints",
                    {Item(ikLineTo, 1, 1, 1), Item(ikLineRel, 1, 500, 500),
                     Item(ikRectPix, 1, -500, -500), Item(ikMoveRel, 1, 900, 0)},
                    0,
                    0,
                    {1, 1, 1, 1}},
        ExtentsCase{"EmptyLayerIsZero", {Item(ikLineTo, 2, 7, 7)}, 10, 0, {0, 0, 0, 0}},
        // Centre 100, 10 percent of it (10) exceeds the span 2: widened by 10 at each end.
        ExtentsCase{"MinimumSpan",
                    {Item(ikMoveTo, 1, 99, -101), Item(ikLineTo, 1, 101, -99)},
                    0,
                    10,
                    {89, -101, 111, -99}},
        // On logarithmic axes every sample counts, and a low end at or below zero takes the
        // margin from the logarithm of the high end alone.
        ExtentsCase{"LogarithmicLowAtZero",
                    {Item(ikMoveTo, 1, 0, 1), Item(ikLineTo, 1, 100, 2)},
                    10,
                    0,
                    {0, 0.9, std::pow(100.0, 1.1), 2.1},
                    true},
        ExtentsCase{"LogarithmicEllipseBelowZero",
                    {Item(ikEllipse, 1, 5, 1, 2, 3)},
                    50,
                    0,
                    {3 * std::pow(7.0 / 3, -0.5), -1, 7 * std::pow(7.0 / 3, 0.5), 8},
                    true,
                    true},
        ExtentsCase{"LogarithmicPositive",
                    {Item(ikMoveTo, 1, 1, 10), Item(ikLineTo, 1, 1000, 1000)},
                    15,
                    0,
                    {std::pow(1000.0, -0.15), 10 * std::pow(100.0, -0.15), std::pow(1000.0, 1.15),
                     1000 * std::pow(100.0, 0.15)},
                    true,
                    true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(MouseTest, AutoRangeOfOneLayer) {
  Chart->AppendItem(Item(ikMoveTo, 1, 3, 4));
  Chart->AutoRange(1, 15);
  EXPECT_RANGE(1, 2, 3, 4, 5);

  // A layer without items gets -1..1; a logarithmic axis takes only the upper end.
  Chart->SetSingleLayerRange(3, 10, 10, 100, 100);
  Chart->LayerScaleY(3)->SetLogarithmic(true);
  Chart->AutoRange(3, 15);
  EXPECT_RANGE(3, -1, 10, 1, 1);
}

TEST_F(MouseTest, LogarithmicMarginIsAShareOfTheLogarithmicSpan) {
  Chart->SetSingleLayerRange(1, 1, 0, 1000, 1);
  Chart->LayerScaleX(1)->SetLogarithmic(true);
  Chart->AppendItem(Item(ikMoveTo, 1, 1, 0));
  Chart->AppendItem(Item(ikLineTo, 1, 1000, 1));
  Chart->AutoRange(1, 15);
  const TRange r = Range(1);
  EXPECT_NEAR(r.LoX, std::pow(1000.0, -0.15), 1e-12);
  EXPECT_NEAR(r.HiX, std::pow(1000.0, 1.15), 1e-9);
  EXPECT_NEAR(r.LoY, -0.15, 1e-12);
  EXPECT_NEAR(r.HiY, 1.15, 1e-12);
}

// Where the steps give a logarithmic axis a forward range that shows the data, that range is
// taken, whatever samples lie at or below zero: the refused low end keeps its old value.
TEST_F(MouseTest, LogarithmicAutoRangeTakesTheStepsWhereTheyShowTheData) {
  for (int layer : {1, 0}) {
    Chart->ClearItems();
    Chart->SetSingleLayerRange(1, 1, 0, 10, 1);
    Chart->LayerScaleX(1)->SetLogarithmic(true);
    Chart->AppendItem(Item(ikMoveTo, 1, 0, 0));
    Chart->AppendItem(Item(ikLineTo, 1, 1, 1));
    Chart->AppendItem(Item(ikLineTo, 1, 100, 2));
    Chart->AutoRange(layer, 15);
    const TRange r = Range(1);
    EXPECT_EQ(r.LoX, 1) << layer;
    EXPECT_NEAR(r.HiX, std::pow(100.0, 1.15), 1e-12 * r.HiX) << layer;
    EXPECT_NEAR(r.LoY, -0.3, 1e-12) << layer;
    EXPECT_NEAR(r.HiY, 2.3, 1e-12) << layer;
  }
}

// Where they would leave it reversed, empty, or showing none of its positive data, the axis is
// fitted to the positive samples with the same margin, and stays positive and forward.
TEST_F(MouseTest, LogarithmicAutoRangeFallsBackToThePositiveSamples) {
  struct TCase {
    const char* Name;
    double Lo, Hi;                // the range before
    std::vector<double> Samples;  // X values
    double Margin, ExpectLo, ExpectHi;
  };
  const TCase cases[] = {
      // The old low 1000 stays and lies above the new high 10^2.3: reversed.
      {"Reversed", 1000, 10000, {0, 1, 100}, 15, std::pow(10.0, -0.3), std::pow(10.0, 2.3)},
      // 150 .. 10^2.3 is forward but shows nothing of 1 .. 100.
      {"ShowsNoData", 150, 1000, {0, 1, 100}, 15, std::pow(10.0, -0.3), std::pow(10.0, 2.3)},
      // One positive sample: equal ends a decade apart, as a unit apart would reach zero.
      {"OnePositiveSample", 1, 10, {-3, 0.5, -3}, 0, 0.05, 5},
      // Equal ends -1 .. 1 keep the old low 1 and would give 1 .. 1, which cannot be mapped;
      // without a positive sample to fit, the axis keeps its range.
      {"NothingPositive", 1, 10, {0, 0}, 0, 1, 10},
  };
  for (const TCase& c : cases) {
    for (int layer : {1, 0}) {
      Chart->ClearItems();
      Chart->LayerScaleX(1)->SetLogarithmic(false);
      Chart->SetSingleLayerRange(1, c.Lo, 0, c.Hi, 1);
      Chart->LayerScaleX(1)->SetLogarithmic(true);
      for (double x : c.Samples)
        Chart->AppendItem(Item(ikLineTo, 1, x, 1));
      Chart->AutoRange(layer, c.Margin);
      const TRange r = Range(1);
      EXPECT_NEAR(r.LoX, c.ExpectLo, 1e-12 * c.ExpectLo) << c.Name << " " << layer;
      EXPECT_NEAR(r.HiX, c.ExpectHi, 1e-12 * c.ExpectHi) << c.Name << " " << layer;
    }
  }
}

TEST_F(MouseTest, IsometricAutoRangeDerivesTheYSpanFromTheXSpan) {
  Chart->SetIsometric(true);
  Chart->AppendItem(Item(ikMoveTo, 1, 0, 0));
  Chart->AppendItem(Item(ikLineTo, 1, 646, 10));
  Chart->AutoRange(1, 0);
  // PW = 646, PH = 488: the Y span is 488 about the data's middle 5.
  EXPECT_RANGE(1, 0, 5 - 244, 646, 5 + 244);
}

TEST_F(MouseTest, AutoRangeOfAllLayersLetsMastersCoverTheirVisibleFollowers) {
  Chart->JointLayers()->SetXControlledBy(2, 1);
  Chart->JointLayers()->SetXControlledBy(4, 3);
  Chart->SetLayerVisible(4, false);
  Chart->AppendItem(Item(ikMoveTo, 1, 0, 0));
  Chart->AppendItem(Item(ikLineTo, 1, 10, 10));
  Chart->AppendItem(Item(ikMoveTo, 2, -5, 100));
  Chart->AppendItem(Item(ikLineTo, 2, 3, 200));
  Chart->AppendItem(Item(ikMoveTo, 3, 0, 0));
  Chart->AppendItem(Item(ikLineTo, 3, 1, 1));
  Chart->AppendItem(Item(ikMoveTo, 4, 50, 0));

  Chart->AutoRange(0, 0);
  EXPECT_RANGE(1, -5, 0, 10, 10);
  EXPECT_RANGE(2, -5, 100, 10, 200);  // follows in X, keeps its own Y
  EXPECT_RANGE(3, 0, 0, 1, 1);        // its follower is hidden
  EXPECT_RANGE(4, 0, -1, 1, 1);
  EXPECT_RANGE(5, -1, -1, 1, 1);  // no items

  Chart->AutoRange(0, 10);
  EXPECT_RANGE(1, -6.5, -1, 11.5, 11);
  EXPECT_RANGE(2, -6.5, 90, 11.5, 210);
}

TEST_F(MouseTest, LayersWithNothingToFitKeepTheirRanges) {
  Chart->SetSingleLayerRange(2, 10, 20, 30, 40);
  Chart->AppendItem(Item(ikMoveRel, 2, 5, 5));
  Chart->AppendItem(Item(ikRectPix, 2, 1, 1, 3, 3));
  double xLo, yLo, xHi, yHi;
  Chart->GetDataExtents(2, 15, 0, xLo, yLo, xHi, yHi);
  EXPECT_GT(xLo, xHi);  // no point seen: lows above highs
  EXPECT_GT(yLo, yHi);
  EXPECT_TRUE(std::isfinite(xLo) && std::isfinite(xHi));

  Chart->AutoRange(2, 15);
  EXPECT_RANGE(2, 10, 20, 30, 40);
  Chart->AutoRange(0, 15);
  EXPECT_RANGE(2, 10, 20, 30, 40);

  // Layer numbers outside 0..16 are ignored, without a repaint.
  const TRange before = Range(1);
  Chart->Backgrounds = 0;
  Chart->AutoRange(17, 15);
  Chart->AutoRange(-1, 15);
  EXPECT_RANGE(1, before.LoX, before.LoY, before.HiX, before.HiY);
  EXPECT_EQ(Chart->Backgrounds, 0);
}

}  // namespace
}  // namespace zrb::mousetest
