// Wheel zoom: the world point under the cursor stays under it, on linear, logarithmic, reversed
// and joined axes; margins zoom one axis; MinRange, the application's handlers and the default
// (off) leave the ranges alone; zooming out without end stops at the largest finite values.
#include <cfloat>
#include <cmath>
#include <functional>
#include <ostream>

#include "MouseSupport.h"

namespace zrb::mousetest {
namespace {

// The expected numbers rest on layer 1 starting at X 0 to 645 and Y 0 to 487, one unit per pixel.
// Column 100 shows x = 0 and row 511 shows y = 0, with rows counting downwards, so pixel (300,
// 200) is the world point (200, 311).
class WheelZoomTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    Chart->SetWheelZoom(true);
  }
  // Without a window, screen and client coordinates are the same.
  bool Wheel(int X, int Y, int Delta) { return Chart->DoMouseWheel(kNone, Delta, {X, Y}); }
  // The positive ends go in before the scale turns logarithmic, because the starting range begins
  // at 0, which has no logarithm. The Y range is passed back unchanged.
  void SetLogX(int Layer, double Lo, double Hi) {
    const TRange r = Range(Layer);
    Chart->SetSingleLayerRange(Layer, Lo, r.LoY, Hi, r.HiY);
    Chart->LayerScaleX(Layer)->SetLogarithmic(true);
  }
};

// X and Y are the cursor's pixel. Deltas are wheel steps sent one after another, 120 to a notch,
// positive zooming in.
struct TWheelCase {
  const char* Name;
  bool LogX;
  bool ReversedY;
  int X, Y;
  std::vector<int> Deltas;
};

class WheelPointTest : public WheelZoomTest, public ::testing::WithParamInterface<TWheelCase> {};

TEST_P(WheelPointTest, PointUnderTheCursorStaysThere) {
  const TWheelCase& c = GetParam();
  if (c.LogX) SetLogX(1, 1, 1000);
  if (c.ReversedY) Chart->SetSingleLayerRange(1, Range(1).LoX, 50, Range(1).HiX, -30);
  double wx, wy;
  // The world point is taken once, after the scales are set up and before the first step. Each
  // later step is checked against this same point, so small drifts would add up and show.
  Chart->PixelToWorld(1, c.X, c.Y, wx, wy);
  const TRange before = Range(1);
  for (int delta : c.Deltas) {
    EXPECT_TRUE(Wheel(c.X, c.Y, delta));
    int px, py;
    Chart->WorldToPixel(1, wx, wy, px, py);
    EXPECT_EQ(px, c.X) << "after delta " << delta;
    EXPECT_EQ(py, c.Y) << "after delta " << delta;
  }
  // Only the net number of notches counts. For ReversedY, 120 and -360 give 1 - 3 = -2, so scale
  // is 0.64 and the signed Y span goes from -80 to -125; keeping the sign also catches an axis
  // that flips. On a logarithmic axis it is the ratio of the ends, taken as a logarithm, that is
  // divided by scale.
  int notches = 0;
  for (int d : c.Deltas)
    notches += d / 120;
  const double scale = std::pow(1.25, notches);
  const TRange after = Range(1);
  if (c.LogX)
    EXPECT_NEAR(std::log(after.HiX / after.LoX), std::log(before.HiX / before.LoX) / scale, 1e-9);
  else
    EXPECT_NEAR(after.HiX - after.LoX, (before.HiX - before.LoX) / scale, 1e-9);
  EXPECT_NEAR(after.HiY - after.LoY, (before.HiY - before.LoY) / scale, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, WheelPointTest,
    ::testing::Values(TWheelCase{"LinearIn", false, false, 300, 200, {120, 120, 120}},
                      TWheelCase{"LinearOutAtCorner", false, false, 745, 24, {-120, -240}},
                      TWheelCase{"LinearBackAndForth", false, false, 101, 510, {360, -120, 120}},
                      TWheelCase{"LogX", true, false, 650, 300, {120, 240, -120}},
                      TWheelCase{"ReversedY", false, true, 400, 100, {120, -360}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(WheelZoomTest, JoinedFollowerKeepsItsMastersAxis) {
  Chart->SetSingleLayerRange(2, -1, -1, 1, 1);
  Chart->MouseAffectsLayer(2, true);
  // Layer 2 has had its own X range of -1 to 1 until here; from now on layer 1 decides it, so
  // after the wheel both must have exactly equal X ends.
  Chart->JointLayers()->SetXControlledBy(2, 1);
  double wx2, wy2;
  Chart->PixelToWorld(2, 300, 200, wx2, wy2);
  Wheel(300, 200, 120);
  const TRange one = Range(1), two = Range(2);
  EXPECT_EQ(two.LoX, one.LoX);
  EXPECT_EQ(two.HiX, one.HiX);
  EXPECT_NEAR(one.HiX - one.LoX, 645 / 1.25, 1e-9);
  // Its own Y zooms about its own point under the cursor.
  int px, py;
  // Only the row is checked, since layer 2's column follows from layer 1's X range. Its Y span
  // shrinks from 2 to 1.6.
  Chart->WorldToPixel(2, wx2, wy2, px, py);
  EXPECT_EQ(py, 200);
  EXPECT_NEAR(two.HiY - two.LoY, 2 / 1.25, 1e-9);
}

TEST_F(WheelZoomTest, IsometricLayerKeepsItsAspect) {
  Chart->SetIsometric(true);
  // Read after SetIsometric, so any change that makes to the ranges is already in the ratio.
  const TRange before = Range(1);
  const double ratio = (before.HiY - before.LoY) / (before.HiX - before.LoX);
  // Although only the horizontal direction is allowed, Y must shrink with X to hold the aspect.
  // Two notches give 1.25 * 1.25 = 1.5625.
  Chart->SetWheelZoomDirection(TWheelZoomDirection::wzdHorizontal);
  Wheel(400, 300, 240);
  const TRange after = Range(1);
  EXPECT_NEAR((after.HiX - after.LoX), (before.HiX - before.LoX) / 1.5625, 1e-9);
  EXPECT_NEAR((after.HiY - after.LoY) / (after.HiX - after.LoX), ratio, 1e-12);
}

TEST_F(WheelZoomTest, MarginsZoomTheAxisAlongThemAndCornersNothing) {
  Wheel(400, 540, 120);  // below the chart area: X only
  // Column 400 shows x = 300, which stays in place: 300 - 240 = 60 and 300 + 276 = 576, a span of
  // 516 = 645 / 1.25.
  EXPECT_RANGE(1, 300 - 300 / 1.25, 0, 300 + 345 / 1.25, 487);
  Chart->SetSingleLayerRange(1, 0, 0, 645, 487);
  Wheel(50, 211, 120);  // left of it: Y only; row 211 shows y = 300
  EXPECT_RANGE(1, 0, 300 - 300 / 1.25, 645, 300 + 187 / 1.25);
  Chart->SetSingleLayerRange(1, 0, 0, 645, 487);
  // This pixel lies both left of and below the chart area, so no axis is chosen and the wheel
  // counts as unhandled.
  EXPECT_FALSE(Wheel(50, 540, 120));
  Chart->SetWheelZoomDirection(TWheelZoomDirection::wzdVertical);
  // The bottom margin offers only X and the direction allows only Y, so nothing is left to zoom
  // and the call returns false.
  EXPECT_FALSE(Wheel(400, 540, 120));
  EXPECT_RANGE(1, 0, 0, 645, 487);
}

TEST_F(WheelZoomTest, OneRepaintAndOneZoomPanPerNotchGroup) {
  // Three notches arriving in one call are applied together, not as three zooms with a repaint
  // each.
  Wheel(300, 200, 360);
  EXPECT_EQ(Chart->Backgrounds, 1);
  EXPECT_EQ(Events, std::vector<std::string>{"ZoomPan"});
}

TEST_F(WheelZoomTest, MinRangeStopsZoomingIn) {
  // One notch would bring X to 645 / 1.25 = 516, below 600. X then keeps its whole range instead
  // of stopping at 600, while Y, judged on its own, still zooms.
  Chart->LayerScaleX(1)->SetMinRange(600);
  Wheel(300, 200, 120);
  const TRange r = Range(1);
  EXPECT_EQ(r.LoX, 0);
  EXPECT_EQ(r.HiX, 645);
  EXPECT_NEAR(r.HiY - r.LoY, 487 / 1.25, 1e-9);
}

TEST_F(WheelZoomTest, OffByDefaultAndHandlersComeFirst) {
  TPlotvane fresh(nullptr);
  EXPECT_FALSE(fresh.WheelZoom());
  EXPECT_EQ(fresh.WheelZoomFactor(), 1.25);
  Chart->SetWheelZoom(false);
  EXPECT_FALSE(Wheel(300, 200, 120));
  EXPECT_RANGE(1, 0, 0, 645, 487);

  Chart->SetWheelZoom(true);
  int seen = 0;
  // A handler that sets Handled ends the matter: the call reports true, yet the chart's own zoom
  // does not run.
  Chart->OnMouseWheel = [&](platform::TObject*, TShiftState, int Delta, platform::TPoint,
                            bool& Handled) {
    seen = Delta;
    Handled = true;
  };
  EXPECT_TRUE(Wheel(300, 200, -120));
  EXPECT_EQ(seen, -120);
  EXPECT_RANGE(1, 0, 0, 645, 487);
}

TEST_F(WheelZoomTest, FactorTakesOnlyValuesAboveOne) {
  // A factor of 1 would zoom nothing and a smaller one would swap in and out. NaN and infinity are
  // refused too, and each refusal keeps the previous factor.
  for (double bad : {1.0, 0.5, -2.0, std::nan(""), HUGE_VAL})
    Chart->SetWheelZoomFactor(bad);
  EXPECT_EQ(Chart->WheelZoomFactor(), 1.25);
  Chart->SetWheelZoomFactor(2);
  Wheel(100, 511, 120);  // the low corner stays put
  EXPECT_RANGE(1, 0, 0, 322.5, 243.5);
}

// Zooming about a point as far out as the input allows: every end stays finite, and zooming in
// again narrows the range.
struct TFarZoomCase {
  const char* Name;
  bool LogX;
  // Receives the chart as an argument because the lambdas stand outside the fixture, where its
  // protected members cannot be reached.
  std::function<void(WheelZoomTest&, TPlotvane&)> ZoomOut;
};

// GoogleTest finds this by its name and argument type; without it, a failing case would be printed
// as raw bytes.
void PrintTo(const TFarZoomCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class FarZoomTest : public WheelZoomTest, public ::testing::WithParamInterface<TFarZoomCase> {};

TEST_P(FarZoomTest, EndsStayFiniteAndZoomingInNarrowsAgain) {
  if (GetParam().LogX) SetLogX(1, 1e-300, 1);
  GetParam().ZoomOut(*this, *Chart);
  const TRange r = Range(1);
  for (double end : {r.LoX, r.HiX, r.LoY, r.HiY})
    EXPECT_TRUE(std::isfinite(end))
        << GetParam().Name << ": " << r.LoX << " " << r.HiX << " " << r.LoY << " " << r.HiY;
  const TRange wide = Range(1);
  // Zooms in by 4 directly, without wheel or keys. The wide span may itself overflow to infinity
  // when its ends are near the largest doubles; the comparison below still holds as long as the
  // narrow span is finite.
  Chart->ZoomAtPixel(400, 300, 4, TWheelZoomDirection::wzdBoth);
  const TRange narrow = Range(1);
  EXPECT_LT(std::fabs(narrow.HiY - narrow.LoY), std::fabs(wide.HiY - wide.LoY)) << GetParam().Name;
  EXPECT_TRUE(std::isfinite(narrow.HiX) && std::isfinite(narrow.LoX)) << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(Wheel, FarZoomTest,
                         ::testing::Values(TFarZoomCase{"FactorOf1e10", false,
                                                        [](WheelZoomTest&, TPlotvane& C) {
                                                          // Forty notches multiply the span by 1e400, past the
                                                          // largest double of about 1.8e308.
                                                          C.SetWheelZoomFactor(1e10);
                                                          for (int i = 0; i < 40; ++i)
                                                            C.DoMouseWheel(kNone, -120, {300, 200});
                                                        }},
                                           TFarZoomCase{
                                               "HugeNegativeDelta", false,
                                               [](WheelZoomTest&, TPlotvane& C) {
                                                 // This is 3200 notches in a single call, and 1.25 to
                                                 // the power 3200 is about 1e310, so the combined
                                                 // factor alone overflows a double.
                                                 C.DoMouseWheel(kNone, -384000, {300, 200});
                                               }},
                                           TFarZoomCase{"LogarithmicAxisFrom1e-300", true,
                                                        [](WheelZoomTest&, TPlotvane& C) {
                                                          // The logarithmic span is about 691 at first, so one
                                                          // notch already asks for ends whose exponentials
                                                          // overflow at the top and underflow to zero at the
                                                          // bottom.
                                                          C.SetWheelZoomFactor(1e10);
                                                          for (int i = 0; i < 40; ++i)
                                                            C.DoMouseWheel(kNone, -120, {300, 200});
                                                        }},
                                           TFarZoomCase{"MinusKeyPressedAgainAndAgain", false,
                                                        [](WheelZoomTest&, TPlotvane& C) {
                                                          C.SetKeyboardNavigation(true);
                                                          for (int i = 0; i < 12000; ++i) {
                                                            char key = '-';
                                                            C.KeyPress(key);
                                                          }
                                                        }}),
                         [](const auto& Info) {
                           std::string name = Info.param.Name;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so 1e-300 becomes 1e_300.
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

// The single-layer setter itself never stores an end beyond the largest double.
TEST_F(WheelZoomTest, SingleLayerRangeStoresNoInfiniteEnd) {
  // Covers both a finite long double too large for a double, where the type is that wide, and a
  // true infinity. Each end is held at the largest double of its own sign.
  Chart->SetSingleLayerRange(1, -1e4000L, -HUGE_VALL, 1e4000L, HUGE_VALL);
  EXPECT_RANGE(1, -DBL_MAX, -DBL_MAX, DBL_MAX, DBL_MAX);
}

}  // namespace
}  // namespace zrb::mousetest
