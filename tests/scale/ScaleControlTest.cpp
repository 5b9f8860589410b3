// The scale as a control: defaults, setter rules, repaint rules, the value mapping, both paint
// modes and copying.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <string>

#include "ScaleHarness.h"
#include "tests/support/SettingTable.h"

namespace zrb::testing {
namespace {

using ST = TScaleType;

// A window that only counts the repaints it was asked for.
class TCountingHost : public platform::TControlHost {
 public:
  // A transparent stand-alone scale does not paint itself but asks its window to, and this count
  // is how the tests see that request.
  void Invalidate() override { ++Invalidations; }
  void BoundsChanged() override {}
  void VisibleChanged() override {}
  int Invalidations = 0;
};

// A standalone scale on a form: it draws on its own canvas once its window exists.
class StandaloneScale : public ::testing::Test {
 protected:
  // The fixed-metrics text engine replaces the shared one for the length of a test, and the
  // previous one is kept for the destructor. Every rendering fires OnBeforeScaleRendered once,
  // which makes Paints a count of renderings; tests using PaintsOf must leave that handler in
  // place.
  StandaloneScale() : Scale(nullptr) {
    FPrevious = platform::SetTextEngine(platform::MakeFixedMetricsTextEngine());
    Scale.SetHost(&Host);
    Scale.OnBeforeScaleRendered = [this](platform::TObject*, platform::TCanvas*) { ++Paints; };
  }
  // The host is detached before the members are destroyed, and the shared text engine goes back so
  // that later tests find the one they had.
  ~StandaloneScale() override {
    Scale.SetHost(nullptr);
    platform::SetTextEngine(FPrevious);
  }
  // Paints caused by Action.
  int PaintsOf(const std::function<void()>& Action) {
    // Resetting first leaves out paints from earlier steps. Requests passed to the host are not
    // included; those are in Host.Invalidations.
    Paints = 0;
    Action();
    return Paints;
  }

  // Declared before Scale, so it is destroyed after it and the scale's host pointer stays valid
  // throughout.
  TCountingHost Host;
  TScale Scale;
  int Paints = 0;

 private:
  std::shared_ptr<platform::TTextEngine> FPrevious;
};

TEST_F(StandaloneScale, Defaults) {
  EXPECT_EQ(Scale.Width(), 400);
  EXPECT_EQ(Scale.Height(), 400);
  EXPECT_EQ(Scale.Caption(), "");
  EXPECT_EQ(Scale.CaptionPosX(), 4);
  EXPECT_EQ(Scale.CaptionPosY(), 4);
  EXPECT_EQ(Scale.CaptionAlignment(), platform::TAlignment::taCenter);
  EXPECT_EQ(Scale.CaptionAnchor(), TScaleUnitAnchor::uaSclTopLft);
  EXPECT_EQ(Scale.ColorBackGnd(), platform::clBtnFace);
  EXPECT_EQ(Scale.ColorScale(), 0);
  EXPECT_EQ(Scale.ColorScheme(), TColorScheme::csBWG);
  EXPECT_EQ(Scale.DecPlaces(), -2);
  EXPECT_EQ(Scale.FrameStyle(), TFrameStyle::fsLowered);
  EXPECT_EQ(Scale.LabelType(), TFigType::ftNum);
  EXPECT_FALSE(Scale.Logarithmic());
  // Only the sum is checked here; the mapping below shows the left and right margins to be 20
  // each.
  EXPECT_EQ(Scale.MarginTop() + Scale.MarginBottom() + Scale.MarginLeft() + Scale.MarginRight(),
            80);
  EXPECT_EQ(Scale.MinTicks(), 3);
  EXPECT_EQ(Scale.NumTicks(), 0);
  EXPECT_EQ(Scale.RangeLow(), 0.0);
  EXPECT_EQ(Scale.RangeHigh(), 100.0);
  EXPECT_TRUE(Scale.ShortTicks());
  EXPECT_TRUE(Scale.ShowBaseLine());
  EXPECT_EQ(Scale.ScaleType(), ST::sctXB);
  EXPECT_FALSE(Scale.Transparent());
  // Two separate states hold a new scale back: painting is suppressed until its window is created,
  // and loading counts as pending until Loaded() is called.
  EXPECT_TRUE(Scale.SuppressPaint());
  EXPECT_TRUE(Scale.LoadPending());
  EXPECT_FALSE(Scale.Embedded());
  EXPECT_EQ(Scale.ExternalCanvas(), nullptr);
  EXPECT_EQ(Scale.FrameColors().LineColor, 0);
  EXPECT_EQ(Scale.FrameColors().ShadowColor, 0x808080);
  EXPECT_EQ(Scale.FrameColors().HighlightColor, 0xFFFFFF);
  const TDTLabel& f = *Scale.DateFormat();
  EXPECT_EQ(f.TimeFormat(), TTimeFormat::tfHHMMSS);
  EXPECT_EQ(f.DateSeparator(), '-');
  EXPECT_EQ(f.TimeSeparator(), ':');
  EXPECT_EQ(f.YearLength(), TYearLength::ylYYYY);
  EXPECT_TRUE(f.MonthName());
  EXPECT_EQ(f.DateForTime(), TDateForTime::dtOnePerDay);
  EXPECT_EQ(f.DateOrder(), TDateOrder::doDDMMYY);
  // The mapping is ready at once: 0 at the left margin, 100 at the right one.
  EXPECT_EQ(Scale.ValueToPixel(0), 20);
  // The last pixel is inside the margin: 400 - 20 - 1 = 379, so the axis spans 359 pixel steps.
  EXPECT_EQ(Scale.ValueToPixel(100), 379);
}

// The bound just set keeps its value and the other one moves to that value plus 1, so the range
// keeps a width. Setting High to 0 while Low is 0 gives 1 to 0, a descending range; setting Low to
// 0 then gives 0 to 1. Differing bounds are left alone.
TEST_F(StandaloneScale, EqualBoundsPushTheOtherOneUp) {
  Scale.SetRangeHigh(0);  // Low is 0 too
  EXPECT_EQ(Scale.RangeLow(), 1.0);
  EXPECT_EQ(Scale.RangeHigh(), 0.0);
  Scale.SetRangeLow(0);
  EXPECT_EQ(Scale.RangeLow(), 0.0);
  EXPECT_EQ(Scale.RangeHigh(), 1.0);
  Scale.SetRangeLow(-5);
  EXPECT_EQ(Scale.RangeHigh(), 1.0);
}

// One input goes to three setters with different limits: MinTicks accepts 0 or 2 to 10, DecPlaces
// -3 to 12, and a margin anything from 0 up.
TEST_F(StandaloneScale, SettersClamp) {
  struct Case {
    int Set, MinTicks, DecPlaces, Margin;
  };
  // MinTicks has a gap at 1: both 1 and -7 become 2, while 0 stays 0 because it is a setting of
  // its own, one tick per unit. DecPlaces keeps -1 but raises -7 to -3.
  for (Case c : {Case{1, 2, 1, 1}, Case{50, 10, 12, 50}, Case{0, 0, 0, 0}, Case{-7, 2, -3, 0},
                 Case{20, 10, 12, 20}, Case{-1, 2, -1, 0}}) {
    Scale.SetMinTicks(c.Set);
    Scale.SetDecPlaces(c.Set);
    Scale.SetMarginLeft(c.Set);
    EXPECT_EQ(Scale.MinTicks(), c.MinTicks) << c.Set;
    EXPECT_EQ(Scale.DecPlaces(), c.DecPlaces) << c.Set;
    EXPECT_EQ(Scale.MarginLeft(), c.Margin) << c.Set;
  }
}

// While loading is pending the flag is stored unchecked, even with a lower bound of 0. After
// Loaded() the setter refuses silently: the flag stays false and nothing is thrown, so a caller
// has to read it back.
TEST_F(StandaloneScale, LogarithmicIsCheckedOnlyAfterLoading) {
  Scale.SetRangeLow(0);
  Scale.SetLogarithmic(true);  // still loading: accepted as stored
  EXPECT_TRUE(Scale.Logarithmic());
  Scale.SetLogarithmic(false);
  Scale.Loaded();
  EXPECT_FALSE(Scale.LoadPending());
  Scale.SetLogarithmic(true);
  EXPECT_FALSE(Scale.Logarithmic());
  // 1e-100 is still accepted as a lower bound, although ValueToPixel treats a value that small as
  // lying off the logarithmic axis.
  Scale.SetRangeLow(1e-100);
  Scale.SetLogarithmic(true);
  EXPECT_TRUE(Scale.Logarithmic());
  Scale.SetLogarithmic(false);
  // Date-time labels rule out a logarithmic scale even when the range would allow it.
  Scale.SetLabelType(TFigType::ftDateTime);
  Scale.SetLogarithmic(true);
  EXPECT_FALSE(Scale.Logarithmic());
}

// ftTime sets the decimals to 4 and leaves the logarithmic flag on; ftDateTime also clears the
// flag. The mapping must be recomputed with it: 50.5 is the middle of 1 to 100, so 20 + 359 / 2 =
// 199.5 rounds to 200, where the logarithmic mapping would give about 326.
TEST_F(StandaloneScale, LabelTypeAdjustsLogarithmicAndDecimals) {
  Scale.SetRangeLow(1);
  Scale.SetLogarithmic(true);
  Scale.SetLabelType(TFigType::ftTime);
  EXPECT_EQ(Scale.DecPlaces(), 4);
  EXPECT_TRUE(Scale.Logarithmic());
  Scale.SetLabelType(TFigType::ftDateTime);
  EXPECT_FALSE(Scale.Logarithmic());
  EXPECT_EQ(Scale.DecPlaces(), 4);
  // The mapping followed the switch to linear: 1 at the left, 100 at the right margin.
  EXPECT_EQ(Scale.ValueToPixel(50.5), 200);
}

// csSystem stores system colours and csBWG fixed grey and white. Going back is tested as well, so
// the scheme has to write both bevel colours each time.
TEST_F(StandaloneScale, ColorSchemeSetsTheBevelColours) {
  Scale.SetColorScheme(TColorScheme::csSystem);
  EXPECT_EQ(Scale.FrameColors().ShadowColor, platform::clBtnShadow);
  EXPECT_EQ(Scale.FrameColors().HighlightColor, platform::clBtnHighlight);
  Scale.SetColorScheme(TColorScheme::csBWG);
  EXPECT_EQ(Scale.FrameColors().ShadowColor, 0x808080);
  EXPECT_EQ(Scale.FrameColors().HighlightColor, 0xFFFFFF);
}

// CreateWnd lifts the suppression. The second SetCaption repeats the same text and still paints,
// since that setter does not compare.
TEST_F(StandaloneScale, WindowCreationEnablesPainting) {
  EXPECT_EQ(PaintsOf([&] { Scale.SetCaption("x"); }), 0);
  Scale.CreateWnd();
  EXPECT_FALSE(Scale.SuppressPaint());
  EXPECT_EQ(PaintsOf([&] { Scale.SetCaption("x"); }), 1);
}

TEST_F(StandaloneScale, EverySetterRepaintsOnceUnlessItLeavesEarly) {
  Scale.CreateWnd();
  struct Case {
    // Printed when a row fails, since all rows share one expectation.
    const char* Name;
    std::function<void(TScale&)> Set;
    int Paints;
  };
  // The rows run in order on one scale, and each starts from the state the previous ones left.
  // "ScaleType unchanged" is unchanged only because the row before it chose sctYL, so rows cannot
  // be moved freely. RangeHigh(-1) meets a Low of -1 and pushes it to 0, yet still paints only
  // once.
  const Case cases[] = {
      {"Caption unchanged", [](TScale& s) { s.SetCaption(s.Caption()); }, 1},
      {"CaptionPosX unchanged", [](TScale& s) { s.SetCaptionPosX(4); }, 1},
      {"CaptionAnchor unchanged", [](TScale& s) { s.SetCaptionAnchor(s.CaptionAnchor()); }, 1},
      {"MarginTop", [](TScale& s) { s.SetMarginTop(5); }, 1},
      {"RangeLow", [](TScale& s) { s.SetRangeLow(-1); }, 1},
      {"RangeHigh", [](TScale& s) { s.SetRangeHigh(-1); }, 1},
      {"DecPlaces", [](TScale& s) { s.SetDecPlaces(3); }, 1},
      {"MinTicks unchanged", [](TScale& s) { s.SetMinTicks(s.MinTicks()); }, 1},
      {"ShowBaseLine unchanged", [](TScale& s) { s.SetShowBaseLine(true); }, 1},
      {"Logarithmic refused", [](TScale& s) { s.SetLogarithmic(true); }, 1},
      {"LabelType", [](TScale& s) { s.SetLabelType(TFigType::ftNoFigs); }, 1},
      {"UserTickText", [](TScale& s) { s.SetUserTickText("a|b"); }, 1},
      {"ScaleInscript", [](TScale& s) { s.SetScaleInscript("$"); }, 1},
      {"DateFormat copy", [](TScale& s) { s.SetDateFormat(s.DateFormat()); }, 1},
      {"DateFormat field", [](TScale& s) { s.DateFormat()->SetTimeFormat(TTimeFormat::tfAMPM); },
       1},
      {"SetBounds", [](TScale& s) { s.SetBounds(0, 0, 300, 200); }, 1},
      {"ScaleType", [](TScale& s) { s.SetScaleType(ST::sctYL); }, 1},
      {"ScaleType unchanged", [](TScale& s) { s.SetScaleType(ST::sctYL); }, 0},
      {"ShortTicks unchanged", [](TScale& s) { s.SetShortTicks(true); }, 0},
      {"ShortTicks", [](TScale& s) { s.SetShortTicks(false); }, 1},
      {"ColorBackGnd unchanged", [](TScale& s) { s.SetColorBackGnd(s.ColorBackGnd()); }, 0},
      {"ColorScale unchanged", [](TScale& s) { s.SetColorScale(0); }, 0},
      {"ColorScale", [](TScale& s) { s.SetColorScale(1); }, 1},
      {"FrameStyle unchanged", [](TScale& s) { s.SetFrameStyle(s.FrameStyle()); }, 0},
      {"ColorScheme unchanged", [](TScale& s) { s.SetColorScheme(TColorScheme::csBWG); }, 0},
      {"ColorScheme", [](TScale& s) { s.SetColorScheme(TColorScheme::csSystem); }, 1},
      {"SuppressPaint unchanged", [](TScale& s) { s.SetSuppressPaint(false); }, 0},
      {"SetExternalCanvas", [](TScale& s) { s.SetExternalCanvas(nullptr, 3, 4); }, 0},
  };
  // Exactly one paint is expected even where a setter changes several things, as the label type
  // does. Setting the external canvas paints nothing; it only affects later drawing.
  for (const Case& c : cases)
    EXPECT_EQ(PaintsOf([&] { c.Set(Scale); }), c.Paints) << c.Name;
}

// A transparent stand-alone scale leaves drawing to its window, so each change adds one
// invalidation and no paint. Once embedded it paints at once and the invalidation count stays at
// 2.
TEST_F(StandaloneScale, TransparentStandaloneScaleWaitsForTheWindow) {
  Scale.CreateWnd();
  EXPECT_EQ(PaintsOf([&] { Scale.SetTransparent(true); }), 0);
  EXPECT_EQ(Host.Invalidations, 1);
  EXPECT_EQ(PaintsOf([&] { Scale.SetCaption("x"); }), 0);
  EXPECT_EQ(Host.Invalidations, 2);
  // Embedded in a chart, the same scale draws at once.
  EXPECT_EQ(PaintsOf([&] { Scale.SetEmbedded(true); }), 1);
  EXPECT_EQ(PaintsOf([&] { Scale.SetEmbedded(true); }), 0);
  EXPECT_EQ(Host.Invalidations, 2);
}

// No window is created here, so suppression is still on from construction. PaintOnce draws in
// spite of it and leaves the flag set. Clearing the flag paints once to catch up; setting it again
// paints nothing.
TEST_F(StandaloneScale, SuppressedScaleDrawsOnlyThroughPaintOnce) {
  Scale.SetEmbedded(true);
  Scale.SetTransparent(true);
  EXPECT_EQ(PaintsOf([&] { Scale.SetRangeHigh(50); }), 0);
  EXPECT_EQ(PaintsOf([&] { Scale.PaintOnce(); }), 1);
  EXPECT_TRUE(Scale.SuppressPaint());
  EXPECT_EQ(PaintsOf([&] { Scale.SetSuppressPaint(false); }), 1);
  EXPECT_EQ(PaintsOf([&] { Scale.SetSuppressPaint(true); }), 0);
}

// Design mode makes an invisible stand-alone scale paint, but being embedded overrides that, so
// the last call draws nothing even though Designing is still on.
TEST_F(StandaloneScale, InvisibleScaleDrawsOnlyInTheDesigner) {
  Scale.CreateWnd();
  Scale.SetVisible(false);
  EXPECT_EQ(PaintsOf([&] { Scale.Paint(); }), 0);
  Scale.SetDesigning(true);
  EXPECT_EQ(PaintsOf([&] { Scale.Paint(); }), 1);
  Scale.SetEmbedded(true);
  EXPECT_EQ(PaintsOf([&] { Scale.Paint(); }), 0);
}

// While loading, the setters store their values without recomputing or painting. Loaded() then
// does both once, however many properties were set.
TEST_F(StandaloneScale, LoadingDefersMappingAndPainting) {
  Scale.CreateWnd();
  Scale.SetLoading(true);
  EXPECT_EQ(PaintsOf([&] {
              Scale.SetRangeLow(50);
              Scale.SetMarginLeft(0);
            }),
            0);
  // 20 + 0.25 * 359 = 109.75, which rounds to 110, although the new bound and margin are already
  // stored.
  EXPECT_EQ(Scale.ValueToPixel(25), 110);  // the old mapping: 0..100 from x = 20
  EXPECT_EQ(PaintsOf([&] { Scale.Loaded(); }), 1);
  EXPECT_FALSE(Scale.LoadPending());
  // Now the new lower bound 50 sits at the new left margin 0.
  EXPECT_EQ(Scale.ValueToPixel(50), 0);
}

struct MappingCase {
  ST Type;
  bool Logarithmic;
  double Low, High;
  double Value;
  int Pixel;
};

class MappingTest : public StandaloneScale, public ::testing::WithParamInterface<MappingCase> {};

// With bounds of 400 by 300 and margins of 20 the axis runs from x = 20 to 379 or from y = 279 up
// to 20. For 1 to 1000 the value 10 is a third of the way: 20 + 359 / 3 is about 140 across, and
// 279 - 259 / 3 about 193 down.
TEST_P(MappingTest, ValueToPixel) {
  const MappingCase& c = GetParam();
  Scale.SetBounds(0, 0, 400, 300);
  Scale.SetScaleType(c.Type);
  Scale.SetRangeLow(c.Low);
  // Setting the bounds one after the other can meet the default: Low = 100 equals the default
  // High, which moves to 101, and this call then puts the intended High in place.
  Scale.SetRangeHigh(c.High);
  Scale.SetLogarithmic(c.Logarithmic);
  EXPECT_EQ(Scale.ValueToPixel(c.Value), c.Pixel);
}

// Minus infinity is expected as -2147483647, not the smallest int, so the clamp is symmetric about
// zero.
constexpr double Inf = std::numeric_limits<double>::infinity();
INSTANTIATE_TEST_SUITE_P(
    Table, MappingTest,
    ::testing::Values(
        // Horizontal: Low at the left margin, High at W - MarginRight - 1.
        MappingCase{ST::sctXB, false, 0, 100, 0, 20},
        MappingCase{ST::sctXT, false, 0, 100, 100, 379},
        MappingCase{ST::sctXB, false, 100, 0, 100, 20},
        // Vertical: High at the top margin, Low at H - MarginBottom - 1.
        MappingCase{ST::sctYL, false, 0, 100, 100, 20},
        MappingCase{ST::sctYR, false, 0, 100, 0, 279},
        // Halves go to the even neighbour: 359 units over 359 pixels.
        MappingCase{ST::sctXB, false, 0, 359, 0.5, 20},
        MappingCase{ST::sctXB, false, 0, 359, 1.5, 22},
        // Clamped, never wrapped.
        MappingCase{ST::sctXB, false, 0, 100, 1e300, 2147483647},
        MappingCase{ST::sctXB, false, 0, 100, -Inf, -2147483647},
        // Logarithmic, and values at or below 1e-100 at the RangeLow end of the control.
        MappingCase{ST::sctXB, true, 1, 1000, 10, 140},
        MappingCase{ST::sctYL, true, 1, 1000, 10, 193}, MappingCase{ST::sctXB, true, 1, 1000, 0, 0},
        MappingCase{ST::sctXB, true, 1000, 1, -1, 400},
        MappingCase{ST::sctYL, true, 1, 1000, 1e-100, 300},
        MappingCase{ST::sctYL, true, 1000, 1, 0, 0}));

// With no pixels left between the margins the factor is 0, and the offset becomes half the
// control's full size, 41 / 2 = 20.5. Every value then lands on the same pixel.
TEST_F(StandaloneScale, AxisWithoutRoomMapsToTheMiddle) {
  Scale.SetBounds(0, 0, 41, 45);  // 41 - 20 - 20 - 1 = 0 pixels across
  EXPECT_EQ(Scale.ScaleFactor(), 0.0);
  EXPECT_EQ(Scale.ScaleOffset(), 20.5);
  EXPECT_EQ(Scale.ValueToPixel(-1e9), 20);  // 20.5, halves to even
  Scale.SetScaleType(ST::sctYL);
  // 45 - 20 - 30 - 1 = -6: a negative length is treated like none at all, with the middle at 45 /
  // 2 = 22.5.
  Scale.SetMarginBottom(30);  // 45 - 20 - 30 - 1 < 0 pixels down
  EXPECT_EQ(Scale.ScaleOffset(), 22.5);
  EXPECT_EQ(Scale.ValueToPixel(7), 22);
}

// The opaque scale paints into its own bitmap, which is then copied to the external canvas at (30,
// 40). Its 60 by 50 pixels cover x 30 to 89 and y 40 to 89 of the target.
TEST_F(StandaloneScale, BitmapModeFillsFramesAndCopiesAtTheOffsets) {
  Scale.SetBounds(0, 0, 60, 50);
  Scale.SetColorBackGnd(platform::clSilver);
  Scale.SetFrameLineColor(platform::clBlue);
  platform::TBitmap target(100, 100);
  // Starts at a value none of the expected colours has, so the check also fails if the handler
  // never runs.
  platform::TColor cornerAtAfter = -1;
  Scale.OnAfterScaleRendered = [&](platform::TObject*, platform::TCanvas* C) {
    cornerAtAfter = C->Pixel(0, 0);
  };
  Scale.SetExternalCanvas(target.Canvas(), 30, 40);
  Scale.CreateWnd();
  Scale.Paint();
  // The frame comes after OnAfterScaleRendered.
  EXPECT_EQ(cornerAtAfter, platform::clSilver);
  // One pixel left of the copied area, still the target's own white.
  EXPECT_EQ(target.Pixel(29, 40), platform::clWhite);
  EXPECT_EQ(target.Pixel(30, 40), 0x808080);  // fsLowered: shadow outer top-left
  EXPECT_EQ(target.Pixel(31, 41), platform::clBlue);
  EXPECT_EQ(target.Pixel(89, 89), 0xFFFFFF);
  // The blue line just inside the bevel shows at the top left only; at the bottom right the
  // background follows the highlight directly.
  EXPECT_EQ(target.Pixel(88, 88), platform::clSilver);
  EXPECT_EQ(target.Pixel(45, 55), platform::clSilver);
  // The axis line sits above the bottom margin: y = 40 + 50 - 20 - 1.
  EXPECT_EQ(target.Pixel(30 + 20, 69), platform::clBlack);
  // One pixel before the left margin, so the axis line must start at x = 20 of the scale and not
  // earlier.
  EXPECT_EQ(target.Pixel(30 + 19, 69), platform::clSilver);
}

// With no external canvas the picture stays on the scale's own canvas, and fsSimple draws the line
// colour on the outermost pixels, up to (399, 399).
TEST_F(StandaloneScale, OwnCanvasWithoutExternalOne) {
  Scale.SetFrameStyle(TFrameStyle::fsSimple);
  Scale.SetFrameLineColor(platform::clRed);
  Scale.CreateWnd();
  Scale.Paint();
  EXPECT_EQ(Scale.Canvas()->Pixel(0, 0), platform::clRed);
  EXPECT_EQ(Scale.Canvas()->Pixel(399, 399), platform::clRed);
  // clBtnFace is a system colour, so it is converted to the RGB value that a pixel holds.
  EXPECT_EQ(Scale.Canvas()->Pixel(200, 200), platform::ColorToRGB(platform::clBtnFace));
}

// A transparent scale draws straight onto the external canvas. Only the offset across the axis
// applies: y + 70 for a horizontal scale, x + 50 for a vertical one. Positions along the axis stay
// as ValueToPixel gives them, which is why the first tick is at x = 20 and not 70.
TEST_F(StandaloneScale, TransparentOffsetsMoveOnlyTheAxisLine) {
  platform::TBitmap target(500, 500);
  Scale.SetBounds(0, 0, 400, 300);
  Scale.SetEmbedded(true);
  Scale.SetTransparent(true);
  Scale.SetExternalCanvas(target.Canvas(), 50, 70);
  // Without figures and short ticks, just the axis line and the main ticks remain, so the pixels
  // checked below have one possible source.
  Scale.SetLabelType(TFigType::ftNoFigs);
  Scale.SetShortTicks(false);
  std::vector<platform::TPoint> ticks;
  Scale.OnScaleTickDrawn = [&](platform::TObject*, platform::TCanvas*, TScaleType, double, int X,
                               int Y) {
    ticks.push_back({X, Y});
  };
  Scale.PaintOnce();
  // Calling front() on an empty vector is undefined, so the test has to stop here if no tick was
  // reported.
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(ticks.front(), (platform::TPoint{20, 70 + 279}));
  EXPECT_EQ(target.Pixel(20, 349), platform::clBlack);
  EXPECT_EQ(target.Pixel(379, 349), platform::clBlack);
  // The axis line includes its last pixel, 379, and ends there.
  EXPECT_EQ(target.Pixel(380, 349), platform::clWhite);
  EXPECT_EQ(target.Pixel(20, 343), platform::clBlack);  // top of the main tick
  EXPECT_EQ(target.Pixel(20, 342), platform::clWhite);

  // The handler appends, so the ticks of the horizontal drawing have to go before front() can mean
  // the vertical one.
  ticks.clear();
  Scale.SetScaleType(ST::sctYR);
  Scale.PaintOnce();
  EXPECT_EQ(ticks.front(), (platform::TPoint{50 + 379, 279}));
}

// Settings, the suppression flag and OnScaleTickDrawn are copied; Embedded, the font and the
// render events are not. The fixture's own OnBeforeScaleRendered therefore survives, and PaintsOf
// keeps working after the copy.
TEST_F(StandaloneScale, AssignCopiesTheListedState) {
  TScale source(nullptr);
  source.SetScaleType(ST::sctYR);
  source.SetRangeLow(-5);
  source.SetRangeHigh(5);
  source.SetCaption("cap");
  source.SetMarginTop(7);
  source.SetMinTicks(6);
  source.SetUserTickText("a|b");
  source.SetColorScheme(TColorScheme::csSystem);
  source.DateFormat()->SetDateOrder(TDateOrder::doYYMMDD);
  source.Font()->SetHeight(-30);
  source.SetEmbedded(true);
  int sourceTicks = 0;
  source.OnScaleTickDrawn = [&](auto...) { ++sourceTicks; };
  source.OnBeforeScaleRendered = [](auto...) { FAIL() << "render events are not copied"; };

  Scale.CreateWnd();
  // Scale had its window and could paint, but the source never got one, so its suppression comes
  // along and even the assignment draws nothing.
  EXPECT_EQ(PaintsOf([&] { Scale.Assign(&source); }), 0);  // it kept the source's suppression
  EXPECT_EQ(Scale.ScaleType(), ST::sctYR);
  EXPECT_EQ(Scale.RangeLow(), -5.0);
  EXPECT_EQ(Scale.Caption(), "cap");
  EXPECT_EQ(Scale.MarginTop(), 7);
  EXPECT_EQ(Scale.MinTicks(), 6);
  EXPECT_EQ(Scale.UserTickText(), "a|b");
  EXPECT_EQ(Scale.FrameColors().ShadowColor, platform::clBtnShadow);
  EXPECT_EQ(Scale.ScaleFactor(), source.ScaleFactor());
  EXPECT_EQ(Scale.DateFormat()->DateOrder(), TDateOrder::doYYMMDD);
  EXPECT_TRUE(Scale.SuppressPaint());
  EXPECT_FALSE(Scale.Embedded());
  EXPECT_NE(Scale.Font()->Height(), -30);
  EXPECT_TRUE(Scale.OnScaleTickDrawn);

  // The copied date format still reports to this scale.
  Scale.SetSuppressPaint(false);
  EXPECT_EQ(PaintsOf([&] { Scale.DateFormat()->SetTimeFormat(TTimeFormat::tfAMPM); }), 1);
  // The source has not been drawn, so these ticks can only come from the copied handler running on
  // the copy.
  EXPECT_GT(sourceTicks, 0);
}

// Every setting of the scale, each set away from its default on the source: the copy takes the
// source's value.
TEST(ScaleAssign, CopiesEverySetting) {
  using testsupport::SettingText;
// Builds a table row from a setting's name and a value. Settings that need their own access are
// written out below, such as FrameLineColor, which is read back through FrameColors(). The macro
// is undefined again after the table.
#define CASE(Name, Value) PLOTVANE_SETTING_CASE(TScale, Name, Value)
  const testsupport::TSettingCase<TScale> cases[] = {
      CASE(CaptionPosX, 9),
      CASE(CaptionPosY, -2),
      CASE(CaptionAlignment, platform::TAlignment::taLeftJustify),
      CASE(CaptionAnchor, TScaleUnitAnchor::uaSclCenter),
      CASE(ColorBackGnd, platform::clWhite),
      CASE(ColorScale, platform::clRed),
      CASE(ColorScheme, TColorScheme::csSystem),
      CASE(FrameStyle, TFrameStyle::fsRaised),
      CASE(DecPlaces, 3),
      CASE(LabelType, TFigType::ftUserText),
      CASE(MinTicks, 7),
      CASE(ShortTicks, false),
      CASE(ShowBaseLine, false),
      CASE(Transparent, true),
      CASE(RangeLow, 2.0),
      CASE(RangeHigh, 50.0),
      CASE(Logarithmic, true),  // after the range, which it needs above zero
      CASE(ScaleType, ST::sctYL),
      CASE(MarginTop, 11),
      CASE(MarginBottom, 12),
      CASE(MarginLeft, 13),
      CASE(MarginRight, 14),
      {"Caption", [](TScale& s) { s.SetCaption("cap"); },
       [](const TScale& s) { return s.Caption(); }},
      {"ScaleInscript", [](TScale& s) { s.SetScaleInscript("& s"); },
       [](const TScale& s) { return s.ScaleInscript(); }},
      {"UserTickText", [](TScale& s) { s.SetUserTickText("a|b"); },
       [](const TScale& s) { return s.UserTickText(); }},
      {"FrameLineColor", [](TScale& s) { s.SetFrameLineColor(platform::clBlue); },
       [](const TScale& s) { return SettingText(s.FrameColors().LineColor); }},
      {"DateFormat", [](TScale& s) { s.DateFormat()->SetMonthName(false); },
       [](const TScale& s) { return SettingText(s.DateFormat()->MonthName()); }},
  };
#undef CASE

  // Left untouched to supply the defaults, so that a source value equal to its default can be
  // noticed.
  const TScale fresh(nullptr);
  TScale source(nullptr);
  TScale copy(nullptr);
  testsupport::ExpectAssignCopiesEach<TScale>(cases, source, copy, fresh);
  // Factor and offset are not settings but results of the range, margins, type and logarithmic
  // flag, so they are compared separately.
  EXPECT_EQ(copy.ScaleFactor(), source.ScaleFactor());
  EXPECT_EQ(copy.ScaleOffset(), source.ScaleOffset());
}

// A class mismatch throws in both directions. Between two scales AssignTo is Assign seen from the
// other side: the object it is called on is the source.
TEST_F(StandaloneScale, AssignFromOtherClassesFails) {
  TDTLabel label;
  EXPECT_THROW(Scale.Assign(&label), platform::EConvertError);
  EXPECT_THROW(Scale.AssignTo(&label), platform::EConvertError);
  TScale other(nullptr);
  other.SetCaption("from AssignTo");
  other.AssignTo(&Scale);
  EXPECT_EQ(Scale.Caption(), "from AssignTo");
}

}  // namespace
}  // namespace zrb::testing
