// Values a hostile or careless caller passes: extreme pen widths and margins, non-finite data,
// ranges at the ends of the double range, fixed grid steps far from the origin.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "ModelSupport.h"
#include "plotvane/chart/Plotvane.h"

namespace zrb {
namespace {

using platform::TMouseButton;
using platform::TShiftState;
using platform::TShiftStateItem;
using testing::MakePaintableChart;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Crosshair pens as wide as an int allows, in every mode: painting must neither overflow nor
// take long (the pen's rows are clipped to the bitmap).
TEST(HostileInput, CrossHairPensOfExtremeWidthPaint) {
  auto chart = MakePaintableChart(200, 150);
  for (int width : {1000000, INT_MAX / 2, INT_MAX - 1, INT_MAX}) {
    for (TCrossHMode mode :
         {TCrossHMode::chHoriz, TCrossHMode::chVert, TCrossHMode::chBoth, TCrossHMode::chBox}) {
      chart->CrossHair1()->SetLineWid(width);
      chart->CrossHair1()->SetPosX(0.5);
      chart->CrossHair1()->SetPosY(0.5);
      chart->CrossHair1()->SetMode(mode);
      chart->Paint();
    }
  }
  // A pen wider than any window covers the area it is drawn in, and nothing more is asked.
  chart->CrossHair1()->SetLineWid(INT_MAX);
  chart->CrossHair1()->SetMode(TCrossHMode::chBox);
  chart->Paint();
}

// Margins at the ends of the int range reach SetBounds (which adds them) and the chart width
// (which subtracts them); every size stays what a window can be.
TEST(HostileInput, ExtremeMarginsKeepSizesBounded) {
  auto chart = MakePaintableChart(200, 150);
  // One direction at a time: both at once would ask for a picture of the largest window in
  // both directions, which is allowed but slow to fill under the sanitizers.
  for (bool horizontal : {true, false}) {
    for (int margin : {INT_MAX, INT_MIN, 1000000, -1000000, INT_MAX / 2}) {
      if (horizontal) {
        chart->SetMarginLeft(margin);
        chart->SetMarginRight(margin);
      } else {
        chart->SetMarginTop(margin);
        chart->SetMarginBottom(margin);
      }
      chart->SetShadowWidth(32);
      chart->SetBounds(0, 0, 200, 150);
      chart->Paint();
      EXPECT_LE(chart->Width(), MaxWindowExtent);
      EXPECT_LE(chart->Height(), MaxWindowExtent);
      EXPECT_LE(chart->ChartBitmap().Width(), MaxWindowExtent);
      EXPECT_LE(chart->ChartBitmap().Height(), MaxWindowExtent);
      EXPECT_LE(chart->ControlBitmap().Width(), MaxWindowExtent);
      EXPECT_LE(chart->ControlBitmap().Height(), MaxWindowExtent);
    }
    EXPECT_EQ(horizontal ? chart->MarginLeft() : chart->MarginTop(), MaxWindowExtent);
    for (int side = 0; side < 4; ++side)
      (chart.get()->*std::array{&TCustomPlotvane::SetMarginLeft, &TCustomPlotvane::SetMarginRight,
                                &TCustomPlotvane::SetMarginTop,
                                &TCustomPlotvane::SetMarginBottom}[side])(10);
    chart->SetBounds(0, 0, 200, 150);
  }
  chart->SetMarginLeft(INT_MIN);
  EXPECT_EQ(chart->MarginLeft(), -MaxWindowExtent);
  chart->SetMarginLeft(10);
  chart->SetBounds(0, 0, INT_MAX, 100);
  EXPECT_EQ(chart->Width(), MaxWindowExtent);
}

// An axis placed at the ends of the int range: its position is added to the chart's size.
TEST(HostileInput, ExtremeScalePositionsPaint) {
  auto chart = MakePaintableChart(200, 150);
  for (int pos : {INT_MAX, INT_MIN, 100000}) {
    chart->Scale1X()->SetScalePos(pos);
    chart->Scale1Y()->SetScalePos(pos);
    chart->Paint();
    EXPECT_LE(std::abs(chart->Scale1X()->ScalePos()), TScaleProps::MaxScalePos);
  }
  chart->Scale1X()->SetScalePos(-40);
  EXPECT_EQ(chart->Scale1X()->ScalePos(), -40);
}

// Ordinary margins are stored as they are.
TEST(HostileInput, OrdinaryMarginsAreStoredUnchanged) {
  auto chart = MakePaintableChart(200, 150);
  chart->SetMarginLeft(-40);
  EXPECT_EQ(chart->MarginLeft(), -40);
  chart->SetMarginRight(300);
  EXPECT_EQ(chart->MarginRight(), 300);
}

// Non-finite samples take no part in the extents; the finite ones decide.
TEST(HostileInput, AutoRangeIgnoresNonFiniteSamples) {
  auto chart = MakePaintableChart();
  chart->MoveTo(0, 0);
  chart->LineTo(10, 5);
  chart->LineTo(kInf, 2);
  chart->LineTo(3, -kInf);
  chart->LineTo(std::nan(""), std::nan(""));
  for (int layer : {1, 0}) {
    chart->AutoRange(layer, 10);
    const TScaleProps& x = *chart->LayerScaleX(1);
    const TScaleProps& y = *chart->LayerScaleY(1);
    EXPECT_DOUBLE_EQ(x.RangeLow(), -1) << layer;
    EXPECT_DOUBLE_EQ(x.RangeHigh(), 11) << layer;
    EXPECT_DOUBLE_EQ(y.RangeLow(), -0.5) << layer;
    EXPECT_DOUBLE_EQ(y.RangeHigh(), 5.5) << layer;
  }
}

// On a logarithmic axis, samples at or below zero cannot be shown; the range is always positive
// and ascending and shows the positive ones.
TEST(HostileInput, LogarithmicAutoRangeWithDataAtZeroIsPositive) {
  auto chart = MakePaintableChart();
  chart->MoveTo(0, 0);
  chart->LineTo(1, 1);
  chart->LineTo(100, 100);
  chart->Scale1X()->SetRangeLow(1);
  chart->Scale1X()->SetRangeHigh(10);
  chart->Scale1X()->SetLogarithmic(true);
  for (int layer : {1, 0}) {
    chart->AutoRange(layer, 15);
    const TScaleProps& x = *chart->LayerScaleX(1);
    EXPECT_GT(x.RangeLow(), 0) << layer;
    EXPECT_LE(x.RangeLow(), 1) << layer;
    EXPECT_GT(x.RangeHigh(), 100) << layer;
    EXPECT_NEAR(std::log10(x.RangeHigh()), 2.3, 1e-9) << layer;
  }
}

// Data at the ends of the double range: the fitted range keeps them inside, with ends no
// further out than the largest doubles, and the chart paints them inside its area.
TEST(HostileInput, AutoRangeOfDataWiderThanADoubleSpanKeepsTheDataInside) {
  for (const double margin : {0.0, 10.0, 100.0}) {
    for (int layer : {1, 0}) {
      auto chart = MakePaintableChart();
      chart->MoveTo(-1e308, -DBL_MAX);
      chart->LineTo(1e308, DBL_MAX);
      chart->AutoRange(layer, margin);
      const TScaleProps& x = *chart->LayerScaleX(1);
      const TScaleProps& y = *chart->LayerScaleY(1);
      const double wantX = margin == 10 ? 1.2e308 : margin == 0 ? 1e308 : DBL_MAX;
      EXPECT_DOUBLE_EQ(x.RangeLow(), -wantX) << margin << " " << layer;
      EXPECT_DOUBLE_EQ(x.RangeHigh(), wantX) << margin << " " << layer;
      EXPECT_EQ(y.RangeLow(), -DBL_MAX) << margin << " " << layer;
      EXPECT_EQ(y.RangeHigh(), DBL_MAX) << margin << " " << layer;
      chart->Paint();
      const TChartArea area = chart->ChartArea();
      for (const double v : {-1e308, 0.0, 1e308}) {
        int px, py;
        chart->WorldToPixel(1, v, v, px, py);
        EXPECT_GE(px, area.Left) << v;
        EXPECT_LE(px, area.Right) << v;
        EXPECT_GE(py, area.Top) << v;
        EXPECT_LE(py, area.Bottom) << v;
      }
      int px, py;
      chart->WorldToPixel(1, 0, 0, px, py);
      EXPECT_NEAR(px, (area.Left + area.Right) / 2.0, 1);
      EXPECT_NEAR(py, (area.Top + area.Bottom) / 2.0, 1);
    }
  }
}

// Zoom-out drags multiply the span each time; the ends stop at the largest doubles and zooming
// in again narrows them.
TEST(HostileInput, ZoomOutClampsAtTheLargestFiniteSpanAndZoomsBackIn) {
  auto chart = MakePaintableChart(400, 300);
  chart->SetMouseAction(TMouseActMode::maZoomDrag);
  const TShiftState left{TShiftStateItem::ssLeft};
  const auto drag = [&](std::int16_t X0, std::int16_t X1) {
    chart->MouseDown(TMouseButton::mbLeft, left, X0, 150);
    chart->WMMouseMove(platform::TWMMouseMove{left, X0, 150});
    chart->WMMouseMove(platform::TWMMouseMove{left, X1, 150});
    chart->WMMouseMove(platform::TWMMouseMove{TShiftState{}, X1, 150});
    chart->MouseUp(TMouseButton::mbLeft, TShiftState{}, X1, 150);
  };
  for (int i = 0; i < 2000; ++i)
    drag(300, 60);  // out, by a factor 1.6 per drag
  const TScaleProps& x = *chart->LayerScaleX(1);
  ASSERT_TRUE(std::isfinite(x.RangeLow()));
  ASSERT_TRUE(std::isfinite(x.RangeHigh()));
  const long double wide = static_cast<long double>(x.RangeHigh()) - x.RangeLow();
  EXPECT_GT(wide, DBL_MAX);
  drag(60, 300);  // in
  EXPECT_LT(static_cast<long double>(x.RangeHigh()) - x.RangeLow(), wide * 0.7);
  EXPECT_TRUE(std::isfinite(chart->LayerScaleY(1)->RangeLow()));
}

// Size limits and resize handlers that ask for more than a window can be: the chart's own bound
// applies after them, so its pictures can be made and its mapping stays finite.
TEST(HostileInput, ConstraintsAndResizeHandlersStayWithinTheSizeBound) {
  const struct {
    const char* Name;
    void (*Arm)(TCustomPlotvane&);
  } cases[] = {
      {"MinWidthAndHeight",
       [](TCustomPlotvane& C) {
         C.Constraints()->SetMinWidth(100000);
         C.Constraints()->SetMinHeight(100000);
       }},
      {"CanResizeToIntMax",
       [](TCustomPlotvane& C) {
         C.OnCanResize = [](platform::TObject*, int& W, int& H, bool&) {
           W = 500;
           H = INT_MAX;
         };
         C.SetBounds(0, 0, 400, 301);
       }},
      {"ResizeHandlerAsksForMore",
       [](TCustomPlotvane& C) {
         C.OnResize = [&C](platform::TObject*) {
           if (C.Width() < 1000) C.SetBounds(0, 0, INT_MAX, INT_MAX);
         };
         C.SetBounds(0, 0, 400, 301);
       }},
  };
  for (const auto& c : cases) {
    auto chart = MakePaintableChart(400, 300);
    ASSERT_NO_THROW(c.Arm(*chart)) << c.Name;
    EXPECT_LE(chart->Width(), MaxWindowExtent) << c.Name;
    EXPECT_LE(chart->Height(), MaxWindowExtent) << c.Name;
    EXPECT_LE(static_cast<long long>(chart->Width()) * chart->Height(), MaxWindowArea) << c.Name;
    int px, py;
    chart->WorldToPixel(1, 0, 0, px, py);
    EXPECT_EQ(py, chart->ChartArea().Bottom) << c.Name;
    ASSERT_NO_THROW(chart->Paint()) << c.Name;
  }
}

// A fixed grid step far from the origin: the lines lie at multiples of the step beyond the
// 32-bit range of multiples.
TEST(HostileInput, FixedGridStepFarFromTheOriginShowsItsLines) {
  auto chart = MakePaintableChart(400, 300);
  chart->SetSingleLayerRange(1, 1e15, 0, 1e15 + 100, 1);
  chart->SetGridColor(platform::clRed);
  chart->SetGridDx(10);
  chart->SetGridStyle(GridStyleType::gsVertLines);
  chart->Paint();
  int lines = 0;
  const int row = chart->MarginTop() + 20;
  for (int x = chart->MarginLeft() + 1; x < chart->Width() - chart->MarginRight(); ++x)
    if (chart->Canvas()->Pixel(x, row) == platform::clRed) ++lines;
  EXPECT_EQ(lines, 9);  // 1e15 + 10 ... 1e15 + 90 inside; 1e15 lies on the frame
}

}  // namespace
}  // namespace zrb
