// What the axes cost a repaint for new data: the demo chart (765 x 581, four axes, two 490-point
// curves, system fonts) gets new curves before every repaint, so only its data has changed.
// - frame_kept: the frame step (background, shadow, caption, the 32 axes) of that repaint with
//   the kept frame put back, against one bare copy of the control picture timed right after it
//   (the least a frame that is not drawn can cost); goal 1.5.
// - frame_drawn: the same step drawn in full, against the same copy (for information).
// - repaint_kept: the whole repaint with the kept frame, against the same chart's next repaint
//   for new data with its frame drawn, timed right after it; goal 1.0.
// - axes_at_ratio/R: the 32 axes of that chart drawn onto a device picture at R / 100 device
//   pixels per logical pixel (the chart's device data area), for information; /100 is the
//   logical drawing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchMain.h"
#include "plotvane/chart/FramePicture.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/ScalePlacement.h"

namespace {

using zrb::TPlotvane;

// The demo window's chart: axes in the X2-bottom / Y2-left layout, the stored ranges.
std::unique_ptr<TPlotvane> MakeDemoChart() {
  auto chart = std::make_unique<TPlotvane>(nullptr);
  chart->SetBounds(0, 121, 765, 581);
  chart->SetStandardLayout(zrb::TrcLayout::rcl_X2Bottom_Y2Left);
  chart->SetGridColor(platform::clSilver);
  const auto range = [](zrb::TScaleProps* Props, double Lo, double Hi, platform::TColor Color,
                        bool ShortTicks) {
    Props->SetRangeLow(Lo);
    Props->SetRangeHigh(Hi);
    Props->SetColorScale(Color);
    Props->SetShortTicks(ShortTicks);
  };
  range(chart->Scale1X(), 0, 100, platform::clNavy, false);
  range(chart->Scale1Y(), -100, 100, platform::clNavy, false);
  range(chart->Scale2X(), -1.5, 1.5, 225, true);
  range(chart->Scale2Y(), -1.5, 1.5, 225, true);
  chart->CreateWnd();
  return chart;
}

// The demo's curves, the first one scaled by Gain so that every round brings other data.
void NewCurves(TPlotvane& Chart, double Gain) {
  Chart.ClearItems();
  Chart.SetCurrentLayer(1);
  Chart.SetDataColor(Chart.Scale1Y()->ColorScale());
  Chart.MoveTo(0, 0);
  for (int i = 1; i <= 490; ++i) {
    const double x = 0.2 * i;
    Chart.LineTo(x, Gain * std::sin(x) * std::exp(i / 100.0));
  }
  Chart.SetCurrentLayer(2);
  Chart.SetDataColor(Chart.Scale2Y()->ColorScale());
  Chart.MoveTo(1, 0);
  for (int i = 1; i <= 490; ++i)
    Chart.LineTo(std::cos(0.058 * i), std::sin(0.02 * i));
}

double Seconds(std::chrono::steady_clock::duration D) {
  return std::chrono::duration<double>(D).count();
}

// Gain of round K: a few different curves in turn.
double Gain(std::int64_t K) {
  return 0.5 + 0.1 * static_cast<double>(K % 5);
}

void FrameStep(benchmark::State& State, bool Kept) {
  auto chart = MakeDemoChart();
  NewCurves(*chart, 1);
  zrb::SetCachedFrame(Kept);
  chart->Paint();
  platform::TBitmap& control = chart->ControlBitmap();
  std::vector<std::uint32_t> copy(static_cast<std::size_t>(control.Width()) * control.Height());
  double reference = 0;
  double drawnFrames = 0;
  std::int64_t k = 0;
  for (auto _ : State) {
    NewCurves(*chart, Gain(++k));
    control.Canvas()->ResetStats();
    const auto t0 = std::chrono::steady_clock::now();
    chart->DrawControlFrame(*control.Canvas());
    const auto t1 = std::chrono::steady_clock::now();
    // A frame put back writes no text.
    drawnFrames += control.Canvas()->Stats().Texts > 0 ? 1 : 0;
    std::memcpy(copy.data(), control.Bits(), copy.size() * sizeof(std::uint32_t));
    benchmark::ClobberMemory();
    const auto t2 = std::chrono::steady_clock::now();
    State.SetIterationTime(Seconds(t1 - t0));
    reference += Seconds(t2 - t1) * 1e3;
  }
  zrb::SetCachedFrame(true);
  State.counters["reference"] = reference / static_cast<double>(State.iterations());
  State.counters["drawn"] = drawnFrames / static_cast<double>(State.iterations());
  State.SetLabel(Kept ? "ref=frame_copy goal=1.5" : "ref=frame_copy");
}

void BM_frame_kept(benchmark::State& State) {
  FrameStep(State, true);
}
BENCHMARK(BM_frame_kept)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_frame_drawn(benchmark::State& State) {
  FrameStep(State, false);
}
BENCHMARK(BM_frame_drawn)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_repaint_kept(benchmark::State& State) {
  // One chart for both, so that both repaints see the same pictures in the same memory; the
  // switch leaves the kept frame alone while it is off.
  auto chart = MakeDemoChart();
  NewCurves(*chart, 1);
  chart->Paint();
  double reference = 0;
  std::int64_t k = 0;
  for (auto _ : State) {
    NewCurves(*chart, Gain(++k));
    zrb::SetCachedFrame(true);
    const auto t0 = std::chrono::steady_clock::now();
    chart->Paint();
    const auto t1 = std::chrono::steady_clock::now();
    NewCurves(*chart, Gain(++k));
    zrb::SetCachedFrame(false);
    const auto t2 = std::chrono::steady_clock::now();
    chart->Paint();
    const auto t3 = std::chrono::steady_clock::now();
    State.SetIterationTime(Seconds(t1 - t0));
    reference += Seconds(t3 - t2) * 1e3;
  }
  zrb::SetCachedFrame(true);
  State.counters["reference"] = reference / static_cast<double>(State.iterations());
  State.SetLabel("ref=repaint_drawn goal=1.0");
}
BENCHMARK(BM_repaint_kept)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_axes_at_ratio(benchmark::State& State) {
  const platform::TDeviceScale s(static_cast<double>(State.range(0)) / 100.0);
  auto chart = MakeDemoChart();
  NewCurves(*chart, 1.0);
  const int w = s.Size(chart->Width()), h = s.Size(chart->Height());
  const zrb::TChartArea area{s.Length(chart->MarginLeft()), s.Length(chart->MarginTop()),
                             w - s.Length(chart->MarginRight()) - s.Length(chart->ShadowWidth()),
                             h - s.Length(chart->MarginBottom()) - s.Length(chart->ShadowWidth())};
  platform::TBitmap picture(w, h);
  for (auto _ : State) {
    zrb::PaintScalesAt(*chart, *picture.Canvas(), s, 1, area, w, h);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_axes_at_ratio)->Arg(100)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv);
}
