// The value readout on a denser screen: its mark and label go over the device picture the window
// shows, drawn as the same overlay with every pixel quantity multiplied by a whole ratio, and
// come off it again as they come off the surface.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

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
  const auto scaleFont = [&](platform::TFont& Font) {
    if (K > 1) Font.ScaleToDevice(platform::TDeviceScale(K));
  };
  for (int n = 1; n <= MaxLayers; ++n) {
    for (TScaleProps* props : {static_cast<TScaleProps*>(c->LayerScaleX(n)),
                               static_cast<TScaleProps*>(c->LayerScaleY(n))}) {
      platform::TFont font;
      font.Assign(props->Font());
      scaleFont(font);
      props->SetFont(&font);
    }
    c->ScaleControlX(n)->SetPixelMultiple(K);
    c->ScaleControlY(n)->SetPixelMultiple(K);
  }
  scaleFont(*c->Font());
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
  scaleFont(*r.Font());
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

class ReadoutDevice : public ::testing::Test {
 protected:
  void TearDown() override { SetDrawingUnitFactor(1); }

 private:
  testsupport::TFixedTextScope FFixedText;
};

TEST_F(ReadoutDevice, AtAWholeRatioTheOverlayIsTheTwinsOverlay) {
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

TEST_F(ReadoutDevice, TheOverlayComesOffTheDevicePictureAndStaysOffADragsFrame) {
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

}  // namespace
}  // namespace zrb
