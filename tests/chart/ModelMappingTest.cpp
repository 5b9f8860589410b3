// Layers, ranges and the mapping between world values and control pixels: rounding and
// clamping, logarithmic axes, joins, followers, isometric ranges and the control's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "ModelSupport.h"
#include "plotvane/chart/Plotvane.h"

namespace zrb {
namespace {

// A chart whose layer 1 spans the given X and Y ranges on an area of known size.
class MappingTest : public ::testing::Test {
 protected:
  void Place(int Width, int Height, int Left, int Right, int Top, int Bottom) {
    chart.SetMarginLeft(Left);
    chart.SetMarginRight(Right);
    chart.SetMarginTop(Top);
    chart.SetMarginBottom(Bottom);
    chart.SetBounds(0, 0, Width, Height);
  }
  void Ranges(int Layer, double LoX, double HiX, double LoY, double HiY) {
    chart.SetLayerRange(Layer, LoX, LoY, HiX, HiY);
  }
  platform::TPoint Pixel(int Layer, double X, double Y) {
    platform::TPoint p;
    chart.WorldToPixel(Layer, X, Y, p.X, p.Y);
    return p;
  }
  TPlotvane chart{nullptr};
};

struct TXCase {
  double X;
  int Column;
};

TEST_F(MappingTest, RoundsHalvesToEvenAndHitsBothEdges) {
  Place(1024, 300, 0, 0, 20, 40);
  Ranges(1, 0, 1024, 0, 1);
  for (const TXCase c : {TXCase{2.5, 2}, TXCase{3.5, 4}, TXCase{0, 0}, TXCase{1024, 1024},
                         TXCase{511.5, 512}, TXCase{-0.5, 0}, TXCase{0.49, 0}})
    EXPECT_EQ(Pixel(1, c.X, 0.5).X, c.Column) << c.X;
}

TEST_F(MappingTest, DemoAreaAndItsEdges) {
  Place(765, 581, 100, 20, 24, 70);
  const TChartArea area = chart.ChartArea();
  EXPECT_EQ(area.Left, 100);
  EXPECT_EQ(area.Right, 745);
  EXPECT_EQ(area.Top, 24);
  EXPECT_EQ(area.Bottom, 511);
  Ranges(1, 0, 100, -100, 100);
  EXPECT_EQ(Pixel(1, 0, -100), (platform::TPoint{100, 511}));
  EXPECT_EQ(Pixel(1, 100, 100), (platform::TPoint{745, 24}));
  // A reversed range runs backwards: its low end still on the left and bottom edges.
  Ranges(1, 100, 0, 100, -100);
  EXPECT_EQ(Pixel(1, 100, 100), (platform::TPoint{100, 511}));
  EXPECT_EQ(Pixel(1, 25, 0), (platform::TPoint{584, 268}));
}

TEST_F(MappingTest, HugeValuesClampAndLayerNumbersAreCorrected) {
  Place(400, 300, 50, 20, 20, 40);
  Ranges(1, 0, 1, 0, 1);
  Ranges(16, 0, 10, 0, 10);
  EXPECT_EQ(Pixel(1, 1e300, -1e300), (platform::TPoint{2147483647, 2147483647}));
  EXPECT_EQ(Pixel(1, -1e300, 1e300), (platform::TPoint{-2147483647, -2147483647}));
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Pixel(1, inf, -inf), (platform::TPoint{2147483647, 2147483647}));
  // Not a number lands far outside, never in an integer conversion.
  EXPECT_EQ(Pixel(1, std::nan(""), 0.5).X, -2147483647);
  EXPECT_EQ(Pixel(0, 0.5, 0.5), Pixel(1, 0.5, 0.5));
  EXPECT_EQ(Pixel(17, 5, 5), Pixel(16, 5, 5));
  EXPECT_NE(Pixel(1, 0.5, 0.5), Pixel(16, 0.5, 0.5));
}

TEST_F(MappingTest, LogarithmicAxis) {
  Place(800, 300, 100, 100, 20, 40);  // a = 600
  Ranges(1, 1, 1000, 1, 1000);
  chart.Scale1X()->SetLogarithmic(true);
  chart.Scale1Y()->SetLogarithmic(true);
  EXPECT_EQ(Pixel(1, 10, 1).X, 300);
  EXPECT_EQ(Pixel(1, 1000, 1).X, 700);
  EXPECT_EQ(Pixel(1, 0, 1).X, 0);
  EXPECT_EQ(Pixel(1, -5, 1).X, 0);
  EXPECT_EQ(Pixel(1, 1, 0).Y, 300);
  double x = 0;
  double y = 0;
  chart.PixelToWorld(1, 300, chart.ChartArea().Top, x, y);
  EXPECT_NEAR(x, 10, 1e-9);
  EXPECT_NEAR(y, 1000, 1e-9);
  // Reversed: a value at or below zero goes to the control's far edges.
  Ranges(1, 1000, 1, 1000, 1);
  EXPECT_EQ(Pixel(1, -5, 0), (platform::TPoint{800, 0}));
}

TEST_F(MappingTest, NonPositiveLogarithmicRangeIsAnError) {
  Place(400, 300, 50, 20, 20, 40);
  chart.CreateWnd();
  Ranges(1, 0, 10, 0, 10);
  Ranges(3, 0, 10, 0, 10);
  const TLayerMapping before = chart.Mapping(3);
  // A code-made chart's property objects are still loading, so the switch itself is accepted
  // and the mapping that follows refuses the range.
  try {
    chart.LayerScaleX(2)->SetLogarithmic(true);
    FAIL() << "no error";
  } catch (const EZRBPlotvaneError& e) {
    EXPECT_STREQ(e.what(), "Logarithmic axis must not be negative.");
  }
  EXPECT_EQ(chart.Mapping(3).XFactor, before.XFactor);
  // The failed change leaves the chart able to paint once the range is valid.
  EXPECT_FALSE(chart.SuppressPaint());
  chart.LayerScaleX(2)->SetLogarithmic(false);
  EXPECT_NO_THROW(chart.UpdateMapping());
}

TEST_F(MappingTest, DegenerateAxesGiveNoInfiniteOrNanPixels) {
  Place(400, 300, 50, 20, 20, 40);
  chart.LayerScaleX(4)->SetMinRange(1e-30);
  // Distinct in extended precision, equal once rounded to double.
  chart.SetSingleLayerRange(4, 7, 0, 7 + std::ldexp(1.0L, -60), 1);
  ASSERT_EQ(chart.LayerScaleX(4)->RangeLow(), chart.LayerScaleX(4)->RangeHigh());
  EXPECT_EQ(Pixel(4, 7, 0).X, (50 + 380) / 2);
  // An area of no extent: every point on the control's middle, and back to the low end.
  chart.SetMarginRight(400);
  EXPECT_EQ(chart.Mapping(1).XFactor, 0);
  EXPECT_EQ(Pixel(1, 123, 0).X, 200);
  double x = 1;
  double y = 1;
  chart.PixelToWorld(1, 17, 17, x, y);
  EXPECT_EQ(x, chart.Scale1X()->RangeLow());
  EXPECT_TRUE(std::isfinite(y));
}

TEST_F(MappingTest, SingleLayerRangeKeepsAnAxisNarrowerThanItsMinimum) {
  Ranges(1, 0, 1, 0, 1);
  chart.SetSingleLayerRange(1, 5, 10, 5 + 1e-12, 20);
  EXPECT_EQ(chart.Scale1X()->RangeLow(), 0);
  EXPECT_EQ(chart.Scale1X()->RangeHigh(), 1);
  EXPECT_EQ(chart.Scale1Y()->RangeLow(), 10);
  EXPECT_EQ(chart.Scale1Y()->RangeHigh(), 20);
  EXPECT_EQ(chart.ScaleControlY(1)->RangeHigh(), 20);
  // A logarithmic axis refuses each end below 1e-100 on its own.
  Ranges(1, 1, 10, 10, 20);
  chart.Scale1X()->SetLogarithmic(true);
  chart.SetSingleLayerRange(1, -1, 10, 50, 20);
  EXPECT_EQ(chart.Scale1X()->RangeLow(), 1);
  EXPECT_EQ(chart.Scale1X()->RangeHigh(), 50);
  chart.Scale1X()->SetLogarithmic(false);
}

std::string JoinError(TJointLayers& joins, int Layer, int Master) {
  try {
    joins.SetXControlledBy(Layer, Master);
  } catch (const EZRBPlotvaneError& e) {
    return e.what();
  }
  return "";
}

TEST_F(MappingTest, JoinsAndTheirRefusals) {
  Ranges(1, 0, 10, 0, 1);
  Ranges(2, 100, 200, 5, 6);
  TJointLayers& joins = *chart.JointLayers();
  joins.SetL02xControlledBy(1);
  EXPECT_EQ(chart.LayerScaleX(2)->RangeLow(), 0);
  EXPECT_EQ(chart.LayerScaleX(2)->RangeHigh(), 10);
  EXPECT_EQ(chart.LayerScaleY(2)->RangeLow(), 5);

  joins.SetXControlledBy(5, 1);
  EXPECT_EQ(JoinError(joins, 1, 3), "Layer 1 is joined by other layers (2, 5)");
  EXPECT_EQ(JoinError(joins, 3, 2), "Destination layer 2 is already joined");
  EXPECT_EQ(JoinError(joins, 3, 0), "Destination layer 0 is out of range");
  EXPECT_EQ(JoinError(joins, 3, 17), "Destination layer 17 is out of range");
  EXPECT_EQ(joins.L01xControlledBy(), 1);
  EXPECT_EQ(joins.L03xControlledBy(), 3);
  // The Y axis is joined on its own.
  joins.SetL03yControlledBy(2);
  EXPECT_EQ(chart.LayerScaleY(3)->RangeHigh(), 6);

  // Releasing keeps the range the follower has.
  joins.SetL02xControlledBy(2);
  EXPECT_EQ(joins.L02xControlledBy(), 2);
  EXPECT_EQ(chart.LayerScaleX(2)->RangeHigh(), 10);
}

TEST_F(MappingTest, LayerRangeCarriesFollowersAndIgnoresAFollowersJoinedAxis) {
  Ranges(1, 0, 10, 0, 1);
  Ranges(2, 100, 200, 5, 6);
  chart.JointLayers()->SetL02xControlledBy(1);
  Ranges(1, -5, 5, 0, 2);
  EXPECT_EQ(chart.LayerScaleX(2)->RangeLow(), -5);
  EXPECT_EQ(chart.LayerScaleX(2)->RangeHigh(), 5);
  EXPECT_EQ(chart.LayerScaleY(2)->RangeHigh(), 6);
  EXPECT_EQ(chart.ScaleControlX(2)->RangeLow(), -5);
  Ranges(2, 1000, 2000, 7, 8);
  EXPECT_EQ(chart.LayerScaleX(2)->RangeLow(), -5);
  EXPECT_EQ(chart.LayerScaleY(2)->RangeLow(), 7);
  EXPECT_EQ(chart.Scale1X()->RangeLow(), -5);
}

TEST_F(MappingTest, ScalePropertyChangesReachFollowersAndIsometricFollowsMargins) {
  Place(669, 359, 50, 20, 20, 40);  // PW = 600, PH = 300
  Ranges(1, 0, 10, 2, 4);
  chart.JointLayers()->SetL02xControlledBy(1);
  // A master's range set through its property object is carried to the follower.
  chart.Scale1X()->SetRangeHigh(50);
  EXPECT_EQ(chart.LayerScaleX(2)->RangeHigh(), 50);
  EXPECT_EQ(chart.ScaleControlX(2)->RangeHigh(), 50);
  chart.JointLayers()->SetL02xControlledBy(2);

  Ranges(1, 0, 10, 2, 4);
  chart.SetIsometric(true);
  // A square area: the Y span becomes the X span, about the same centre.
  chart.SetMarginLeft(350);
  EXPECT_DOUBLE_EQ(chart.Scale1Y()->RangeLow(), -2.0);
  EXPECT_DOUBLE_EQ(chart.Scale1Y()->RangeHigh(), 8.0);
}

TEST_F(MappingTest, LayerRangeRepaintsOnce) {
  auto painted = testing::MakePaintableChart();
  painted->JointLayers()->SetL02xControlledBy(1);
  painted->JointLayers()->SetL03yControlledBy(1);
  painted->Backgrounds = 0;
  painted->SetLayerRange(1, 0, 0, 5, 5);
  EXPECT_EQ(painted->Backgrounds, 1);
}

// Everything placed by the data area follows one rectangle: the mapping's edges, the chart
// picture, the scales' margins along their axes and the axes' offsets across them.
TEST_F(MappingTest, DataAreaPlacesTheMappingThePictureAndTheScales) {
  struct TGeometry {
    int Width, Height, Left, Right, Top, Bottom, Shadow;
  };
  const TGeometry cases[] = {
      {400, 300, 50, 20, 20, 40, 0},      // the preset's margins
      {400, 300, 50, 20, 20, 40, 7},      // a shadow moves the right and bottom edges in
      {400, 300, -10, 30, -5, 12, 3},     // negative margins put the area's corner outside
      {300, 250, 200, 150, 160, 120, 4},  // margins that leave no room
  };
  for (const TGeometry& g : cases) {
    SCOPED_TRACE(::testing::Message()
                 << g.Width << "x" << g.Height << " margins " << g.Left << "," << g.Right << ","
                 << g.Top << "," << g.Bottom << " shadow " << g.Shadow);
    chart.SetBounds(0, 0, g.Width, g.Height);
    chart.SetMarginLeft(g.Left);
    chart.SetMarginRight(g.Right);
    chart.SetMarginTop(g.Top);
    chart.SetMarginBottom(g.Bottom);
    chart.SetShadowWidth(g.Shadow);
    ASSERT_EQ(chart.Width(), g.Width);
    ASSERT_EQ(chart.Height(), g.Height);
    const int right = g.Width - g.Right - g.Shadow;
    const int bottom = g.Height - g.Bottom - g.Shadow;

    const TChartArea area = chart.ChartArea();
    EXPECT_EQ(area.Left, g.Left);
    EXPECT_EQ(area.Top, g.Top);
    EXPECT_EQ(area.Right, right);
    EXPECT_EQ(area.Bottom, bottom);
    // The picture reaches one pixel past the control at most.
    EXPECT_EQ(chart.ChartBitmap().Width(),
              std::max(0, std::min(right - g.Left + 1, g.Width - g.Left + 1)));
    EXPECT_EQ(chart.ChartBitmap().Height(),
              std::max(0, std::min(bottom - g.Top + 1, g.Height - g.Top + 1)));

    // Scales take negative margins as 0.
    const auto scaleMargin = [](int V) { return std::max(0, V); };
    for (int layer : {1, 2}) {
      const TScale& x = *chart.ScaleControlX(layer);
      const TScale& y = *chart.ScaleControlY(layer);
      EXPECT_EQ(x.MarginLeft(), scaleMargin(g.Left));
      EXPECT_EQ(x.MarginRight(), scaleMargin(g.Right + g.Shadow - 1));
      EXPECT_EQ(y.MarginTop(), scaleMargin(g.Top));
      EXPECT_EQ(y.MarginBottom(), scaleMargin(g.Bottom + g.Shadow - 1));
    }
    // An axis lies ScalePos pixels out from the frame line on its side of the area.
    for (int layer = 1; layer <= 4; ++layer) {
      SCOPED_TRACE(layer);
      for (const TScaleProps* props : {static_cast<const TScaleProps*>(chart.LayerScaleX(layer)),
                                       static_cast<const TScaleProps*>(chart.LayerScaleY(layer))}) {
        const int pos = props->ScalePos();
        const bool vertical = props == chart.LayerScaleY(layer);
        const TScale& scale = vertical ? *chart.ScaleControlY(layer) : *chart.ScaleControlX(layer);
        switch (props->ScaleType()) {
          case TScaleType::sctXT:  // below the area
            EXPECT_EQ(scale.MarginTop(), scaleMargin(pos + bottom));
            break;
          case TScaleType::sctXB:  // above it
            EXPECT_EQ(scale.MarginBottom(), scaleMargin(pos + g.Height - 1 - g.Top));
            break;
          case TScaleType::sctYR:  // left of it
            EXPECT_EQ(scale.MarginRight(), scaleMargin(pos + g.Width - 1 - g.Left));
            break;
          case TScaleType::sctYL:  // right of it
            EXPECT_EQ(scale.MarginLeft(), scaleMargin(pos + right));
            break;
        }
      }
    }

    if (right > g.Left && bottom > g.Top) {
      Ranges(1, 0, 10, 0, 10);
      EXPECT_EQ(Pixel(1, 0, 0), (platform::TPoint{g.Left, bottom}));
      EXPECT_EQ(Pixel(1, 10, 10), (platform::TPoint{right, g.Top}));
    }
  }
}

TEST_F(MappingTest, BoundsNeverShrinkBelowTheMarginsNeeds) {
  Place(400, 300, 50, 20, 20, 40);
  chart.SetShadowWidth(5);
  chart.SetBounds(3, 4, 10, 10);
  EXPECT_EQ(chart.Left(), 3);
  EXPECT_EQ(chart.Width(), 50 + 20 + 5 + 80);
  EXPECT_EQ(chart.Height(), 20 + 40 + 5 + 20);
  EXPECT_EQ(chart.ScaleControlX(1)->Width(), chart.Width());
  EXPECT_EQ(chart.ScaleControlY(1)->MarginBottom(), 40 + 5 - 1);
  EXPECT_EQ(chart.ControlBitmap().Width(), chart.Width());
}

TEST_F(MappingTest, IsometricSpansFollowTheAreaShape) {
  Place(669, 359, 50, 20, 20, 40);  // PW = 600, PH = 300
  Ranges(1, 0, 10, 2, 4);
  chart.SetIsometric(true);
  EXPECT_DOUBLE_EQ(chart.Scale1Y()->RangeLow(), 0.5);
  EXPECT_DOUBLE_EQ(chart.Scale1Y()->RangeHigh(), 5.5);
  // A reversed X range reverses Y.
  Ranges(1, 10, 0, 2, 4);
  chart.SetIsometric(true);
  EXPECT_DOUBLE_EQ(chart.Scale1Y()->RangeLow(), 5.5);
  // Resizing keeps the rule.
  chart.SetBounds(0, 0, 669, 659);  // PH = 600
  EXPECT_DOUBLE_EQ(chart.Scale1Y()->RangeHigh() - chart.Scale1Y()->RangeLow(), -10.0);
  // Switching off leaves the ranges.
  chart.SetIsometric(false);
  chart.SetBounds(0, 0, 669, 359);
  EXPECT_DOUBLE_EQ(chart.Scale1Y()->RangeHigh() - chart.Scale1Y()->RangeLow(), -10.0);
}

// The rule runs for every layer through setters that each notify: the whole of it is one repaint.
TEST_F(MappingTest, IsometricRuleRepaintsOnce) {
  auto painted = testing::MakePaintableChart();
  const struct {
    const char* Name;
    void (*Change)(TCustomPlotvane&);
  } cases[] = {
      {"SetIsometric", [](TCustomPlotvane& C) { C.SetIsometric(true); }},
      {"SetMarginLeft", [](TCustomPlotvane& C) { C.SetMarginLeft(60); }},
      {"SetMarginRight", [](TCustomPlotvane& C) { C.SetMarginRight(30); }},
      {"SetMarginTop", [](TCustomPlotvane& C) { C.SetMarginTop(25); }},
      {"SetMarginBottom", [](TCustomPlotvane& C) { C.SetMarginBottom(45); }},
  };
  for (const auto& c : cases) {
    painted->SetIsometric(true);
    painted->Backgrounds = 0;
    c.Change(*painted);
    EXPECT_EQ(painted->Backgrounds, 1) << c.Name;
  }
  // With AutoRedraw off the notifications still paint, once.
  painted->SetAutoRedraw(false);
  painted->Backgrounds = 0;
  painted->SetIsometric(true);
  EXPECT_EQ(painted->Backgrounds, 1);
}

// An X range as wide as doubles go, on an area taller than wide: the derived Y range would lie
// beyond the doubles; its ends stop at the largest finite values.
TEST_F(MappingTest, IsometricRangeOfAHugeXSpanStaysFinite) {
  Place(150, 240, 10, 10, 10, 10);
  Ranges(1, -std::numeric_limits<double>::max(), 6e307, 0, 1);
  chart.SetIsometric(true);
  EXPECT_TRUE(std::isfinite(chart.Scale1Y()->RangeLow()));
  EXPECT_TRUE(std::isfinite(chart.Scale1Y()->RangeHigh()));
  EXPECT_LT(chart.Scale1Y()->RangeLow(), 0);
  EXPECT_GT(chart.Scale1Y()->RangeHigh(), 1);
  chart.SetBounds(0, 0, 150, 300);
  EXPECT_TRUE(std::isfinite(chart.Scale1Y()->RangeLow()));
  EXPECT_TRUE(std::isfinite(chart.Scale1Y()->RangeHigh()));
}

}  // namespace
}  // namespace zrb
