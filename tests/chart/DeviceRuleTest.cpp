// The device picture of a chart at a whole ratio r is, pixel for pixel, the logical picture of its
// twin: the same chart with every pixel quantity it is given multiplied by r (size, margins,
// shadow, pen and crosshair widths, fonts, caption and label offsets, pixel sizes of items) and
// the drawing code's own distances multiplied too (SetDrawingUnitFactor). The scenes cover line
// runs in several pens, every mark type, the grid kinds, the background area, text labels in
// every mode, a logarithmic layer with the item kinds that carry pixel sizes, and crosshairs.
// The axes of layer 1 are shown. At other ratios lines and frames land on whole device pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include "DeviceTwin.h"
#include "plotvane/chart/DrawingUnits.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/DeviceScale.h"
#include "plotvane/platform/Graphics.h"
#include "tests/support/FixedText.h"
#include "tests/support/PixelCompare.h"

namespace zrb {
namespace {

using platform::TBitmap;
using platform::TColor;
using platform::TDeviceScale;
using platform::TPenStyle;

// k multiplies every pixel quantity given to the chart.
using TBuild = std::function<void(TPlotvane& Chart, int K)>;

struct TScene {
  const char* Name;
  TBuild Build;
};

using devicetwin::ScaleFont;

std::unique_ptr<TPlotvane> MakeChart(int K, const TBuild& Build) {
  auto c = std::make_unique<TPlotvane>(nullptr);
  c->SetBounds(0, 0, K * 170, K * 130);
  c->SetMarginLeft(K * 30);
  c->SetMarginRight(K * 12);
  c->SetMarginTop(K * 18);
  c->SetMarginBottom(K * 22);
  c->SetShadowWidth(K * 3);
  // The axes of layer 1 (left and bottom) stay visible, the twin's drawn at the multiple.
  devicetwin::MultiplyAxesAndFonts(*c, K);
  c->SetCaption("Caption");
  c->SetCaptionPosY(K * -16);
  c->SetChartFrameColor(platform::clNavy);
  c->SetSingleLayerRange(1, 0, 0, 100, 100);
  c->SetSingleLayerRange(2, -1, -1, 1, 1);
  c->CreateWnd();
  Build(*c, K);
  return c;
}

ItemRecord Record(std::uint8_t Kind, double X, double Y, TColor Color, int LineWidth) {
  ItemRecord r;
  r.ItemKind = Kind;
  r.Layer = 1;
  r.LineWidth = static_cast<std::uint8_t>(LineWidth);
  r.Color = Color;
  r.FillColor = platform::clYellow;
  r.X = X;
  r.Y = Y;
  return r;
}

void Lines(TPlotvane& C, int K) {
  C.SetLineWidth(static_cast<std::uint8_t>(K));
  C.SetCurrentLayer(1);
  C.SetDataColor(platform::clNavy);
  C.MoveTo(0, 50);
  for (int i = 1; i <= 300; ++i)
    C.LineTo(i / 3.0, 50 + 40 * std::sin(i / 9.0) * std::exp(-i / 400.0));
  C.SetCurrentLayer(2);
  C.SetDataColor(platform::clRed);
  C.SetLineWidth(static_cast<std::uint8_t>(2 * K));
  C.MoveTo(1, 0);
  for (int i = 1; i <= 300; ++i)
    C.LineTo(std::cos(0.058 * i), std::sin(0.02 * i));
  // A dashed pen of one pixel keeps its dashes at every ratio.
  C.SetLineWidth(1);
  C.SetPenStyle(TPenStyle::psDash);
  C.SetDataColor(platform::clGreen);
  C.MoveTo(-1, -0.8);
  C.LineTo(1, 0.9);
  C.SetCurrentLayer(1);
  C.SetGridStyle(GridStyleType::gsDotLines);
  C.SetGridDx(20);
  C.SetGridDy(25);
  C.SetGridColor(platform::clGray);
}

void Marks(TPlotvane& C, int K) {
  C.SetAvoidDuplicateMarks(true);
  for (int type = 0; type < 56; ++type) {
    ItemRecord r = Record(ikMark, 6 + (type % 10) * 9.5, 90 - (type / 10) * 15, 0x804020,
                          type % 3 == 0 ? 2 * K : K);
    r.StyleByte = static_cast<std::uint8_t>(type == 55 ? 203 : type);
    C.AppendItem(r);
  }
  // Within two pixels of the mark before: left out, at every ratio.
  ItemRecord twin = Record(ikMark, 6.8, 90.8, platform::clRed, K);
  twin.StyleByte = 0;
  C.AppendItem(twin);
}

void Grid(TPlotvane& C, int K) {
  (void)K;
  C.SetGridStyle(GridStyleType::gsLines);
  C.SetGridDx(12.5);
  C.SetGridDy(0);
  C.SetGridColor(platform::clSilver);
  C.BackGroundImg()->SetAreaMode(TBGAreaMode::bamRect);
  C.BackGroundImg()->SetAreaLeft(20);
  C.BackGroundImg()->SetAreaRight(45);
  C.BackGroundImg()->SetAreaTop(80);
  C.BackGroundImg()->SetAreaBottom(30);
  C.SetCurrentLayer(2);
  C.SetGridStyle(GridStyleType::gsPoints);
  C.SetGridDx(0.25);
  C.SetGridDy(0.2);
}

void Labels(TPlotvane& C, int K) {
  const TTxtLblMode modes[] = {TTxtLblMode::tlBox, TTxtLblMode::tlShadow, TTxtLblMode::tlUnderline,
                               TTxtLblMode::tlsimple};
  const char* captions[] = {"Two\nlines", "Shade", "Under", "Plain"};
  for (int k = 1; k <= 4; ++k) {
    TTextLabel& l = *C.TextLabel(k);
    l.SetMode(modes[k - 1]);
    l.SetCaption(captions[k - 1]);
    l.SetVisible(true);
    ScaleFont(*l.Font(), K);
    l.SetShadowDx(3 * K);
    l.SetShadowDy(2 * K);
    l.SetColorBkg(platform::clAqua);
    if (k == 3) {
      // Anchored in control pixels.
      l.SetAttachToData(TTxtLblAttachMode::tlamNone);
      l.SetPosX(70.0 * K);
      l.SetPosY(100.0 * K);
      l.SetAlignment(platform::TAlignment::taLeftJustify);
    } else {
      l.SetPosX(20.0 * k);
      l.SetPosY(25.0 * k);
      l.SetVerticalAlignment(k == 2 ? platform::TVerticalAlignment::vaTop
                                    : platform::TVerticalAlignment::vaCenter);
    }
  }
}

void LogAxis(TPlotvane& C, int K) {
  C.SetSingleLayerRange(1, 0, 0.1, 100, 1000);
  C.Scale1Y()->SetLogarithmic(true);
  C.SetLineWidth(static_cast<std::uint8_t>(K));
  C.SetDataColor(platform::clNavy);
  C.MoveTo(0, 0.2);
  for (int i = 1; i <= 100; ++i)
    C.LineTo(i, std::pow(10.0, -1 + 4.0 * i / 100.0));
  ItemRecord bar = Record(ikErrorBar, 30, 5, platform::clRed, K);
  bar.X2 = 2;
  bar.Y2 = 3;
  bar.StyleByte = 17;
  C.AppendItem(bar);
  ItemRecord arrow = Record(ikArrow, 10, 1, platform::clGreen, K);
  arrow.X2 = 40;
  arrow.Y2 = 50;
  arrow.IntParam = 9 * K;
  C.AppendItem(arrow);
  ItemRecord rect = Record(ikRect, 50, 2, platform::clBlack, 2 * K);
  rect.X2 = 60;
  rect.Y2 = 20;
  C.AppendItem(rect);
  ItemRecord framed = Record(ikFramedRect, 65, 2, platform::clBlack, K);
  framed.X2 = 80;
  framed.Y2 = 30;
  framed.EdgeStyle = static_cast<std::uint8_t>(TFrameStyle::fsEmbossed);
  framed.EdgeColor1 = platform::clWhite;
  framed.EdgeColor2 = platform::clGray;
  C.AppendItem(framed);
  ItemRecord bar3d = Record(ikBar3D, 84, 0.5, platform::clBlack, K);
  bar3d.X2 = 92;
  bar3d.Y2 = 40;
  bar3d.IntParam = 35;
  bar3d.Depth = 6 * K;
  C.AppendItem(bar3d);
  ItemRecord pix = Record(ikRectPix, 20, 300, platform::clPurple, K);
  pix.X2 = 4 * K;
  pix.Y2 = 3 * K;
  C.AppendItem(pix);
  ItemRecord ellipse = Record(ikEllipse, 70, 300, platform::clTeal, K);
  ellipse.X2 = 6;
  ellipse.Y2 = 100;
  C.AppendItem(ellipse);
  TCrossHair& both = *C.CrossHair(1);
  both.SetMode(TCrossHMode::chBoth);
  both.SetLineWid(2 * K);
  both.SetColor(platform::clMaroon);
  both.SetPosX(45);
  both.SetPosY(7);
  TCrossHair& box = *C.CrossHair(2);
  box.SetMode(TCrossHMode::chBox);
  box.SetLineWid(K);
  box.SetPosX(75);
  box.SetPosY(200);
  TCrossHair& dotted = *C.CrossHair(3);
  dotted.SetMode(TCrossHMode::chHoriz);
  dotted.SetLineType(TPenStyle::psDot);
  dotted.SetPosY(50);
}

void Legend(TPlotvane& C, int K) {
  C.SetLineWidth(static_cast<std::uint8_t>(K));
  C.SetDataColor(platform::clNavy);
  C.AddSeries("Navy");
  C.MoveTo(0, 10);
  C.LineTo(100, 90);
  C.SetDataColor(platform::clRed);
  // A dotted pen of one pixel stays one device pixel.
  C.SetLineWidth(1);
  C.SetPenStyle(TPenStyle::psDot);
  C.AddSeries("Dotted");
  C.MoveTo(0, 90);
  C.LineTo(100, 10);
  C.Series(1).Mark = 16;
  C.AddSeries("Filled");
  C.Series(2).Filled = true;
  C.Series(2).Line = true;
  C.EndSeries();
  ScaleFont(*C.Legend()->Font(), K);
  C.Legend()->SetVisible(true);
  C.Legend()->SetPos(12 * K, 9 * K);
}

const TScene kScenes[] = {
    {"legend", Legend},      {"demo-like lines and grid", Lines},
    {"marks", Marks},        {"grid and area", Grid},
    {"text labels", Labels}, {"logarithmic axis, item kinds, crosshairs", LogAxis}};

class DeviceRule : public ::testing::Test {
 protected:
  void TearDown() override { SetDrawingUnitFactor(1); }

 private:
  testsupport::TFixedTextScope FFixedText;
};

TEST_F(DeviceRule, AtAWholeRatioTheDevicePictureIsTheTwinsPicture) {
  for (int r : {2, 3}) {
    for (const TScene& scene : kScenes) {
      auto chart = MakeChart(1, scene.Build);
      chart->SetDeviceRatio(r);
      chart->Paint();
      const TBitmap* device = chart->DevicePicture();
      ASSERT_NE(device, nullptr) << scene.Name;

      SetDrawingUnitFactor(r);
      auto twin = MakeChart(r, scene.Build);
      twin->Paint();
      SetDrawingUnitFactor(1);
      EXPECT_EQ("", testsupport::ColourDiff(*device, twin->ControlBitmap()))
          << scene.Name << " at " << r;
    }
  }
}

TEST_F(DeviceRule, TheModelAndTheControlsOwnPictureStayLogical) {
  auto plain = MakeChart(1, LogAxis);
  plain->Paint();
  auto dense = MakeChart(1, LogAxis);
  dense->SetDeviceRatio(2);
  dense->Paint();
  EXPECT_EQ("", testsupport::ColourDiff(plain->ControlBitmap(), dense->ControlBitmap()));
  int px1, py1, px2, py2;
  plain->WorldToPixel(1, 45, 7, px1, py1);
  dense->WorldToPixel(1, 45, 7, px2, py2);
  EXPECT_EQ(px1, px2);
  EXPECT_EQ(py1, py2);
  EXPECT_EQ(plain->ChartBitmap().Width(), dense->ChartBitmap().Width());
  // At ratio 1 there is no device picture; the window shows the control's own.
  EXPECT_EQ(plain->DevicePicture(), nullptr);
}

TEST_F(DeviceRule, ProgramDrawingsLeaveTheEnlargingToTheWindowSystem) {
  auto chart = MakeChart(1, Lines);
  chart->SetDeviceRatio(2);
  chart->Paint();
  ASSERT_NE(chart->DevicePicture(), nullptr);
  chart->OnDataRendered = [](platform::TObject*, platform::TCanvas*, int, int) {};
  chart->Paint();
  EXPECT_EQ(chart->DevicePicture(), nullptr);
  // The value readout is drawn over the device picture as over the surface.
  chart->OnDataRendered = nullptr;
  chart->ValueReadout()->SetEnabled(true);
  chart->Paint();
  EXPECT_NE(chart->DevicePicture(), nullptr);
}

// A paint that does not run leaves no device picture of another ratio or size to be shown.
TEST_F(DeviceRule, APaintThatDoesNotRunLeavesNoPictureOfAnotherRatioOrSize) {
  const auto hidden = [](TPlotvane& C) { C.SetVisible(false); };
  const auto suppressed = [](TPlotvane& C) { C.SetSuppressPaint(true); };
  for (const auto& stop :
       {std::function<void(TPlotvane&)>(hidden), std::function<void(TPlotvane&)>(suppressed)}) {
    auto c = MakeChart(1, Lines);
    c->SetDeviceRatio(2);
    c->Paint();
    stop(*c);
    c->SetDeviceRatio(2.875);
    c->Paint();
    EXPECT_EQ(c->DevicePicture(), nullptr);
    c->SetDeviceRatio(2);
    ASSERT_NE(c->DevicePicture(), nullptr);
    c->SetBounds(0, 0, c->Width() + 10, c->Height());
    EXPECT_EQ(c->DevicePicture(), nullptr);
  }
}

// A device picture beyond the bound of every picture (32767 pixels a side) is not drawn; the
// window system enlarges the control's own.
TEST_F(DeviceRule, APictureBeyondTheBoundIsLeftToTheWindowSystem) {
  auto chart = MakeChart(1, Lines);
  chart->SetBounds(0, 0, 4200, 130);
  chart->SetDeviceRatio(8);
  chart->Paint();
  EXPECT_EQ(chart->DevicePicture(), nullptr);
  chart->SetDeviceRatio(2);
  chart->Paint();
  ASSERT_NE(chart->DevicePicture(), nullptr);
  EXPECT_EQ(chart->DevicePicture()->Width(), 8400);
}

// At 1.5 each quantity is a whole number of device pixels: the data area's frame lies on whole
// device columns and rows, a line two pixels wide is three device rows, and no colour appears that
// the chart did not draw (a scaled finished picture would mix or double pixels unevenly).
TEST_F(DeviceRule, AtAFractionalRatioLinesAndFramesStaySharp) {
  const TBuild build = [](TPlotvane& C, int) {
    C.SetShadowWidth(0);
    C.SetCaption("");
    C.SetDataColor(platform::clRed);
    C.SetLineWidth(2);
    C.MoveTo(10, 50);
    C.LineTo(90, 50);
    C.SetLineWidth(1);
    C.SetDataColor(platform::clGreen);
    C.MoveTo(33, 10);
    C.LineTo(33, 90);
  };
  auto chart = MakeChart(1, build);
  const TDeviceScale s(1.5);
  chart->SetDeviceRatio(1.5);
  chart->Paint();
  const TBitmap* device = chart->DevicePicture();
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(device->Width(), s.Size(170));
  const std::set<TColor> drawn = {platform::ColorToRGB(chart->WindColor()),
                                  platform::clWhite,
                                  platform::clNavy,
                                  platform::clRed,
                                  platform::clGreen,
                                  platform::clBlack};
  for (int y = 0; y < device->Height(); ++y)
    for (int x = 0; x < device->Width(); ++x)
      ASSERT_TRUE(drawn.count(device->Pixel(x, y))) << x << "," << y;
  const int left = s.Length(30), top = s.Length(18);
  const int right = s.Size(170) - s.Length(12), bottom = s.Size(130) - s.Length(22);
  for (int y = top; y <= bottom; ++y) {
    EXPECT_EQ(device->Pixel(left, y), platform::clNavy) << y;
    EXPECT_EQ(device->Pixel(right, y), platform::clNavy) << y;
  }
  for (int x = left; x <= right; ++x) {
    EXPECT_EQ(device->Pixel(x, top), platform::clNavy) << x;
    EXPECT_EQ(device->Pixel(x, bottom), platform::clNavy) << x;
  }
  int red = 0, green = 0;
  const int column = (left + right) / 2;
  for (int y = top + 1; y < bottom; ++y)
    red += device->Pixel(column, y) == platform::clRed;
  for (int x = left + 1; x < right; ++x)
    green += device->Pixel(x, (top + bottom) / 3) == platform::clGreen;
  EXPECT_EQ(red, s.Line(2));
  EXPECT_EQ(green, s.Line(1));
}

}  // namespace
}  // namespace zrb
