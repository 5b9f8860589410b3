// What a repaint of the demo's chart costs on a screen of ratio r: the chart as the demo has it
// (765 x 581 logical pixels, two layers of 490 segments, the dotted grid, four axes), told the
// ratio and painted. At 1 that is the ordinary paint; above it the paint composes the device
// picture as well, which is what the window shows. Against r = 1 the goal at 2 is 4x.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchMain.h"
#include "plotvane/chart/FramePicture.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/RenderShortcuts.h"

namespace {

using zrb::TPlotvane;

std::unique_ptr<TPlotvane> MakeDemo() {
  auto chart = std::make_unique<TPlotvane>(nullptr);
  chart->SetBounds(0, 0, 765, 581);
  chart->SetStandardLayout(zrb::TrcLayout::rcl_X2Bottom_Y2Left);
  chart->SetGridColor(platform::clSilver);
  chart->SetGridStyle(zrb::GridStyleType::gsDotLines);
  const auto range = [&](zrb::TScaleProps* Props, double Lo, double Hi, platform::TColor Color) {
    Props->SetRangeLow(Lo);
    Props->SetRangeHigh(Hi);
    Props->SetColorScale(Color);
  };
  range(chart->Scale1X(), 0, 100, platform::clNavy);
  range(chart->Scale1Y(), -100, 100, platform::clNavy);
  range(chart->Scale2X(), -1.5, 1.5, 225);
  range(chart->Scale2Y(), -1.5, 1.5, 225);
  chart->CreateWnd();
  chart->SetCurrentLayer(1);
  chart->SetDataColor(platform::clNavy);
  chart->MoveTo(0, 0);
  for (int i = 1; i <= 490; ++i) {
    const double x = 0.2 * i;
    chart->LineTo(x, std::sin(x) * std::exp(i / 100.0));
  }
  chart->SetCurrentLayer(2);
  chart->SetDataColor(225);
  chart->MoveTo(1, 0);
  for (int i = 1; i <= 490; ++i)
    chart->LineTo(std::cos(0.058 * i), std::sin(0.02 * i));
  chart->SetCurrentLayer(1);
  return chart;
}

// Args: the ratio in hundredths; whether the frames are kept between paints (1, the default),
// drawn at every paint (0), or only the control's own kept and the device picture's drawn at
// every paint (2).
void BM_DeviceRepaint(benchmark::State& state) {
  const double ratio = static_cast<double>(state.range(0)) / 100.0;
  const int kept = static_cast<int>(state.range(1));
  zrb::SetCachedFrame(kept != 0);
  zrb::RenderShortcuts().DeviceFrameKept = kept == 1;
  auto chart = MakeDemo();
  chart->SetDeviceRatio(ratio);
  for (auto _ : state) {
    chart->Paint();
    benchmark::ClobberMemory();
  }
  if (ratio > 1 && chart->DevicePicture() == nullptr) state.SkipWithError("no device picture");
  zrb::SetCachedFrame(true);
  zrb::RenderShortcuts().DeviceFrameKept = true;
  if (state.range(0) == 200)
    state.SetLabel("ref=BM_DeviceRepaint/100/" + std::to_string(kept) + " goal=4");
}
BENCHMARK(BM_DeviceRepaint)
    ->ArgsProduct({{100, 150, 200, 300}, {1, 0, 2}})
    ->Unit(benchmark::kMillisecond);

// The data-only repaint (ShowItems, as a program that appended points calls it) on a screen of
// ratio r: the data area drawn again into the control picture and, above 1, into the device
// picture. Args: the ratio in hundredths; whether the device data area is drawn straight into
// the device picture (1, the default) or into a picture of its own that is then copied in (0).
void BM_DeviceDataRepaint(benchmark::State& state) {
  const double ratio = static_cast<double>(state.range(0)) / 100.0;
  const bool inPlace = state.range(1) != 0;
  zrb::RenderShortcuts().DeviceDataAreaInPlace = inPlace;
  auto chart = MakeDemo();
  chart->SetDeviceRatio(ratio);
  chart->Paint();
  for (auto _ : state) {
    chart->ShowItems();
    benchmark::ClobberMemory();
  }
  if (ratio > 1 && chart->DevicePicture() == nullptr) state.SkipWithError("no device picture");
  zrb::RenderShortcuts().DeviceDataAreaInPlace = true;
  if (state.range(0) == 200)
    state.SetLabel(std::string("ref=BM_DeviceDataRepaint/100/") + (inPlace ? "1" : "0") +
                   " goal=4");
}
BENCHMARK(BM_DeviceDataRepaint)->ArgsProduct({{100, 200}, {1, 0}})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv);
}
