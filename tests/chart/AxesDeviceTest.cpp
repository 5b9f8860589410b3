// The chart's axes drawn onto a device picture: at a whole ratio r they are the axes its twin
// (size, margins, shadow, axis positions, captions and fonts r times larger, the axes' fixed pixel
// quantities r times larger) draws in an ordinary paint, in every standard layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/ScalePlacement.h"
#include "plotvane/platform/Graphics.h"
#include "tests/support/PixelCompare.h"

namespace zrb {
namespace {

using platform::TBitmap;
using platform::TDeviceScale;

constexpr int W = 260;
constexpr int H = 190;

std::unique_ptr<TPlotvane> MakeChart(TrcLayout Layout, int K) {
  auto chart = std::make_unique<TPlotvane>(nullptr);
  chart->SetBounds(0, 0, W * K, H * K);
  chart->SetStandardLayout(Layout);
  chart->SetShadowWidth(3 * K);
  chart->SetMarginLeft(chart->MarginLeft() * K);
  chart->SetMarginRight(chart->MarginRight() * K);
  chart->SetMarginTop(chart->MarginTop() * K);
  chart->SetMarginBottom(chart->MarginBottom() * K);
  for (int n = 1; n <= 4; ++n) {
    TScaleProps* const props[] = {chart->LayerScaleX(n), chart->LayerScaleY(n)};
    for (TScaleProps* p : props) {
      p->SetScalePos(p->ScalePos() * K);
      p->SetCaption(std::string(1, static_cast<char>('0' + n)));
      p->SetCaptionPosX(3 * K);
      p->SetCaptionPosY(-2 * K);
      platform::TFont font;
      font.Assign(p->Font());
      font.ScaleToDevice(TDeviceScale(K));
      p->SetFont(&font);
    }
  }
  chart->SetSingleLayerRange(1, 0, -100, 100, 100);
  chart->SetSingleLayerRange(2, -1.5, 1, 1.5, 1000);
  chart->LayerScaleY(2)->SetLogarithmic(true);
  chart->LayerScaleX(3)->SetLabelType(TFigType::ftDateTime);
  chart->SetSingleLayerRange(3, 45000, 0, 45002, 1);
  return chart;
}

void Whiten(TBitmap& B, int Width, int Height) {
  B.SetSize(Width, Height);
  B.Canvas()->Brush()->SetColor(platform::clWhite);
  B.Canvas()->FillRect(platform::Rect(0, 0, Width, Height));
}

TEST(AxesDevice, AtAWholeRatioTheAxesAreThoseOfTheTwinInEveryLayout) {
  const auto previous = platform::SetTextEngine(platform::MakeFixedMetricsTextEngine());
  for (int r : {2, 3}) {
    for (TrcLayout layout : {TrcLayout::rcl_X1Bottom_Y1Left, TrcLayout::rcl_X1Bottom_Y2Both,
                             TrcLayout::rcl_X2Bottom_Y2Left, TrcLayout::rcl_X2Both_Y2Both,
                             TrcLayout::rcl_X1Bottom_Y4Left}) {
      SCOPED_TRACE("layout " + std::to_string(static_cast<int>(layout)) + ", r " +
                   std::to_string(r));
      auto chart = MakeChart(layout, 1);
      auto twin = MakeChart(layout, r);
      // The twin's ordinary drawing, its scales' fixed quantities r times larger.
      TBitmap expected;
      Whiten(expected, W * r, H * r);
      for (bool vertical : {false, true}) {
        for (int n = 1; n <= MaxLayers; ++n) {
          TScale& s = vertical ? *twin->ScaleControlY(n) : *twin->ScaleControlX(n);
          s.SetExternalCanvas(expected.Canvas(), 0, 0);
          s.SetPixelMultiple(r);
          s.PaintOnce();
        }
      }
      // The device picture's data area is the twin's at a whole ratio.
      TBitmap device;
      Whiten(device, W * r, H * r);
      PaintScalesAt(*chart, *device.Canvas(), TDeviceScale(r), 1, twin->ChartArea(), W * r, H * r);
      EXPECT_EQ(testsupport::ColourDiff(device, expected), "");
      // Nothing of the device drawing stays with the scales.
      EXPECT_EQ(chart->ScaleControlX(1)->DeviceScale().Ratio(), 1.0);
      EXPECT_EQ(chart->ScaleControlY(2)->PixelMultiple(), 1);
    }
  }
  platform::SetTextEngine(previous);
}

}  // namespace
}  // namespace zrb
