// The value readout following the mouse along a series of growing X: one mouse movement (the
// search, the text in the axes' formats, the overlay put back and drawn again) per iteration.
// Goal: well within a frame at 60 Hz, at ten million points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/Graphics.h"

namespace {

void BM_ReadoutFollowsTheMouse(benchmark::State& state) {
  platform::SetTextEngine(platform::MakeFixedMetricsTextEngine());
  const int points = static_cast<int>(state.range(0));
  zrb::TPlotvane chart(nullptr);
  chart.SetBounds(0, 0, 765, 581);
  chart.CreateWnd();
  std::vector<double> x(static_cast<std::size_t>(points)), y(x.size());
  for (int i = 0; i < points; ++i) {
    x[static_cast<std::size_t>(i)] = i * 1e-3;
    y[static_cast<std::size_t>(i)] = std::sin(i * 1e-5) + 0.1 * std::sin(i * 0.37);
  }
  chart.SetLayerRange(1, 0, -1.5, x.back(), 1.5);
  chart.AddSeries("signal");
  chart.AppendLine(x.data(), y.data(), points);
  chart.ValueReadout()->SetEnabled(true);
  chart.ShowItems();
  const zrb::TChartArea area = chart.ChartArea();
  // The first movement checks the order of every point once; it is not what a move costs.
  chart.WMMouseMove(platform::TWMMouseMove{
      {}, static_cast<std::int16_t>(area.Left + 1), static_cast<std::int16_t>(area.Top + 1)});
  int step = 0;
  for (auto _ : state) {
    step = (step + 37) % area.Width();
    chart.WMMouseMove(platform::TWMMouseMove{{},
                                             static_cast<std::int16_t>(area.Left + step),
                                             static_cast<std::int16_t>(area.Top + step % 200)});
    benchmark::DoNotOptimize(chart.ValueReadout()->PointIndex());
  }
  if (points >= 10'000'000) state.SetLabel("ref=- goal=16");
}
BENCHMARK(BM_ReadoutFollowsTheMouse)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
