// What a repaint for a screen of ratio r costs, at r = 1, 1.5, 2 and 3: the demo's chart told the
// ratio (the device picture a window on such a screen shows), and the same chart with every pixel
// quantity it has as a property (size, margins, line width, fonts of the chart and of its axes)
// multiplied by r, the picture a device repaint at r is held to. Against r = 1 the goal for 2 is
// 4x: the pixels alone are four times as many.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchMain.h"
#include "plotvane/chart/FramePicture.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/DeviceScale.h"

namespace {

using platform::TDeviceScale;
using zrb::TPlotvane;

void ScaleFont(platform::TFont& Font, const TDeviceScale& S) {
  Font.SetHeight(S.Length(Font.Height()));
}

std::unique_ptr<TPlotvane> MakeScaledDemo(const TDeviceScale& S) {
  auto chart = std::make_unique<TPlotvane>(nullptr);
  chart->SetBounds(0, 0, S.Size(765), S.Size(581));
  chart->SetStandardLayout(zrb::TrcLayout::rcl_X2Bottom_Y2Left);
  chart->SetMarginLeft(S.Length(chart->MarginLeft()));
  chart->SetMarginRight(S.Length(chart->MarginRight()));
  chart->SetMarginTop(S.Length(chart->MarginTop()));
  chart->SetMarginBottom(S.Length(chart->MarginBottom()));
  chart->SetLineWidth(static_cast<std::uint8_t>(S.Line(chart->LineWidth())));
  ScaleFont(*chart->Font(), S);
  chart->SetGridColor(platform::clSilver);
  const auto range = [&](zrb::TScaleProps* Props, double Lo, double Hi, platform::TColor Color,
                         bool ShortTicks) {
    Props->SetRangeLow(Lo);
    Props->SetRangeHigh(Hi);
    Props->SetColorScale(Color);
    Props->SetShortTicks(ShortTicks);
    platform::TFont font;
    font.Assign(Props->Font());
    ScaleFont(font, S);
    Props->SetFont(&font);
  };
  range(chart->Scale1X(), 0, 100, platform::clNavy, false);
  range(chart->Scale1Y(), -100, 100, platform::clNavy, false);
  range(chart->Scale2X(), -1.5, 1.5, 225, true);
  range(chart->Scale2Y(), -1.5, 1.5, 225, true);
  chart->CreateWnd();

  chart->SetCurrentLayer(1);
  chart->SetDataColor(chart->Scale1Y()->ColorScale());
  chart->MoveTo(0, 0);
  for (int i = 1; i <= 490; ++i) {
    const double x = 0.2 * i;
    chart->LineTo(x, std::sin(x) * std::exp(i / 100.0));
  }
  chart->SetCurrentLayer(2);
  chart->SetDataColor(chart->Scale2Y()->ColorScale());
  chart->MoveTo(1, 0);
  for (int i = 1; i <= 490; ++i)
    chart->LineTo(std::cos(0.058 * i), std::sin(0.02 * i));
  return chart;
}

// Args: the ratio in hundredths; whether the frame is kept between paints (1, the default) or
// drawn at every paint (0: what a repaint costs when the axes changed).
void BM_ScaledDemoRepaint(benchmark::State& state) {
  const TDeviceScale s(static_cast<double>(state.range(0)) / 100.0);
  const bool kept = state.range(1) != 0;
  zrb::SetCachedFrame(kept);
  auto chart = MakeScaledDemo(s);
  for (auto _ : state) {
    chart->Paint();
    benchmark::ClobberMemory();
  }
  zrb::SetCachedFrame(true);
  if (state.range(0) == 200)
    state.SetLabel(std::string("ref=BM_ScaledDemoRepaint/100/") + (kept ? "1" : "0") + " goal=4");
}
BENCHMARK(BM_ScaledDemoRepaint)
    ->ArgsProduct({{100, 150, 200, 300}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

double Milliseconds(std::chrono::steady_clock::duration D) {
  return std::chrono::duration<double, std::milli>(D).count();
}

// The repaint a screen of ratio r asks for: the demo's chart, told the ratio as its window host
// tells it, draws its device picture (and its logical one). Its reference is the same chart's
// twin at ratio 1, repainted between its frames (the counter "reference"), so both see the same
// load. Arg: the ratio in hundredths.
void BM_DeviceRatioRepaint(benchmark::State& State) {
  const double ratio = static_cast<double>(State.range(0)) / 100.0;
  auto chart = MakeScaledDemo(TDeviceScale());
  auto twin = MakeScaledDemo(TDeviceScale());
  chart->SetDeviceRatio(ratio);
  chart->Paint();
  twin->Paint();
  if (ratio != 1.0 && chart->DevicePicture() == nullptr) {
    State.SkipWithError("the chart draws no device picture");
    return;
  }
  double reference = 0;
  for (auto _ : State) {
    const auto t0 = std::chrono::steady_clock::now();
    chart->Paint();
    benchmark::ClobberMemory();
    const auto t1 = std::chrono::steady_clock::now();
    twin->Paint();
    benchmark::ClobberMemory();
    const auto t2 = std::chrono::steady_clock::now();
    State.SetIterationTime(Milliseconds(t1 - t0) / 1e3);
    reference += Milliseconds(t2 - t1);
  }
  State.counters["reference"] = reference / static_cast<double>(State.iterations());
  // The goal is the pixel count.
  const std::string goal = std::to_string(ratio * ratio).substr(0, 4);
  State.SetLabel("ref=repaint_at_1 goal=" + goal);
}
BENCHMARK(BM_DeviceRatioRepaint)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv);
}
