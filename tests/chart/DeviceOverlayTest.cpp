// What the chart draws over its picture outside a paint, on a denser screen: the value readout's
// mark and label and the zoom window's frame go over the device picture the window shows (the
// readout as the same overlay with every pixel quantity multiplied by a whole ratio), and come off
// it again as they come off the surface.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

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

// K multiplies every pixel quantity given to the chart.
std::unique_ptr<TPlotvane> MakeChart(int K, TReadoutStyle Style) {
  auto c = std::make_unique<TPlotvane>(nullptr);
  c->SetBounds(0, 0, K * 200, K * 150);
  c->SetMarginLeft(K * 30);
  c->SetMarginRight(K * 12);
  c->SetMarginTop(K * 18);
  c->SetMarginBottom(K * 22);
  c->SetShadowWidth(K * 3);
  devicetwin::MultiplyAxesAndFonts(*c, K);
  c->SetSingleLayerRange(1, 0, -1, 10, 1);
  c->CreateWnd();
  c->SetLineWidth(static_cast<std::uint8_t>(K));
  c->SetDataColor(platform::clNavy);
  c->AddSeries("Wave");
  c->MoveTo(0, 0);
  for (int i = 1; i <= 100; ++i)
    c->LineTo(i / 10.0, std::sin(i / 7.0));
  c->EndSeries();
  TValueReadout& r = *c->ValueReadout();
  r.SetStyle(Style);
  r.SetColor(platform::clRed);
  devicetwin::ScaleFont(*r.Font(), K);
  r.SetEnabled(true);
  return c;
}

// Moves the mouse onto the chart's point at world (X, Y) of layer 1.
void Point(TPlotvane& C, double X, double Y) {
  int px, py;
  C.WorldToPixel(1, X, Y, px, py);
  C.WMMouseMove(
      platform::TWMMouseMove{{}, static_cast<std::int16_t>(px), static_cast<std::int16_t>(py)});
}

class DeviceOverlay : public ::testing::Test {
 protected:
  void TearDown() override { SetDrawingUnitFactor(1); }

 private:
  testsupport::TFixedTextScope FFixedText;
};

TEST_F(DeviceOverlay, AtAWholeRatioTheOverlayIsTheTwinsOverlay) {
  for (TReadoutStyle style : {TReadoutStyle::rsLabel, TReadoutStyle::rsTooltip}) {
    for (int r : {2, 3}) {
      auto chart = MakeChart(1, style);
      chart->SetDeviceRatio(r);
      chart->Paint();
      SetDrawingUnitFactor(r);
      auto twin = MakeChart(r, style);
      twin->Paint();
      // Near the right and the top, the label turns to the other side.
      for (const auto& [x, y] : {std::pair{3.0, std::sin(30 / 7.0)},
                                 {9.8, std::sin(98 / 7.0)},
                                 {1.1, std::sin(11 / 7.0)}}) {
        SetDrawingUnitFactor(1);
        Point(*chart, x, y);
        SetDrawingUnitFactor(r);
        Point(*twin, x, y);
        ASSERT_TRUE(chart->ValueReadout()->HasPoint());
        const TBitmap* device = chart->DevicePicture();
        ASSERT_NE(device, nullptr);
        EXPECT_EQ("", testsupport::ColourDiff(*device, twin->Surface()))
            << "at " << r << ", point " << x << (style == TReadoutStyle::rsLabel ? " label" : "");
        // The window shows the device picture, the overlay in it.
        EXPECT_EQ(chart->DevicePictureGeneration(), chart->Surface().Generation());
      }
      SetDrawingUnitFactor(1);
    }
  }
}

TEST_F(DeviceOverlay, TheOverlayComesOffTheDevicePictureAndStaysOffADragsFrame) {
  auto chart = MakeChart(1, TReadoutStyle::rsLabel);
  chart->SetDeviceRatio(2);
  chart->Paint();
  TBitmap bare;
  bare.Assign(chart->DevicePicture());
  Point(*chart, 3, std::sin(30 / 7.0));
  ASSERT_NE("", testsupport::ColourDiff(bare, *chart->DevicePicture()));
  // Out of the chart: nothing is marked, and the picture is what the paint left.
  chart->WMMouseMove(platform::TWMMouseMove{{}, 1, 1});
  EXPECT_FALSE(chart->ValueReadout()->HasPoint());
  EXPECT_EQ("", testsupport::ColourDiff(bare, *chart->DevicePicture()));
  // A frame drawn on the surface outside a paint: the window shows the surface until the next
  // paint, so the device picture is left alone.
  platform::TCanvas& window = *chart->Canvas();
  window.Pen()->SetMode(platform::TPenMode::pmXor);
  window.Rectangle(40, 30, 120, 90);
  window.Pen()->SetMode(platform::TPenMode::pmCopy);
  Point(*chart, 3, std::sin(30 / 7.0));
  EXPECT_TRUE(chart->ValueReadout()->HasPoint());
  EXPECT_EQ("", testsupport::ColourDiff(bare, *chart->DevicePicture()));
  EXPECT_NE(chart->DevicePictureGeneration(), chart->Surface().Generation());
}

TEST_F(DeviceOverlay, TheZoomWindowsFrameGoesOverTheDevicePictureAndComesOffIt) {
  auto chart = MakeChart(1, TReadoutStyle::rsLabel);
  chart->ValueReadout()->SetEnabled(false);
  chart->SetMouseAction(TMouseActMode::maZoomWind);
  chart->SetDeviceRatio(2);
  chart->Paint();
  TBitmap bare;
  bare.Assign(chart->DevicePicture());
  const auto move = [&](int X, int Y, platform::TShiftState Shift) {
    chart->WMMouseMove(
        platform::TWMMouseMove{Shift, static_cast<std::int16_t>(X), static_cast<std::int16_t>(Y)});
  };
  const platform::TShiftState left{platform::TShiftStateItem::ssLeft};
  chart->WMButtonDown(platform::TMouseButton::mbLeft, left, 60, 40);
  move(90, 70, left);
  move(120, 100, left);
  // The frame from (60, 40) to (120, 100) in device pixels, in XOR over the picture.
  EXPECT_EQ(chart->DevicePictureGeneration(), chart->Surface().Generation());
  const TBitmap& device = *chart->DevicePicture();
  for (const auto& [x, y] : {std::pair{120, 80}, {150, 80}, {239, 110}, {150, 199}}) {
    EXPECT_EQ(device.Canvas()->Pixel(x, y), bare.Canvas()->Pixel(x, y) ^ 0xFFFFFF) << x << "," << y;
  }
  // Inside and at the old corner nothing is left.
  EXPECT_EQ(device.Canvas()->Pixel(181, 141), bare.Canvas()->Pixel(181, 141));
  EXPECT_EQ(device.Canvas()->Pixel(179, 139), bare.Canvas()->Pixel(179, 139));
  // The right button cancels: the frame comes off.
  chart->WMButtonUp(platform::TMouseButton::mbRight, {}, 120, 100);
  EXPECT_EQ("", testsupport::ColourDiff(bare, *chart->DevicePicture()));
  EXPECT_EQ(chart->DevicePictureGeneration(), chart->Surface().Generation());
}

}  // namespace
}  // namespace zrb
