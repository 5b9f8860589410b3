// Whole-picture paints: the demo's two curves with four axes, a million-point curve, and a
// hundred thousand marks with and without the duplicate filter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>

#include "BenchChart.h"
#include "BenchMain.h"
#include "plotvane/chart/Plotvane.h"

namespace {

using zrb::TPlotvane;

// The demo window's chart: 765 x 581, axes in the X2-bottom / Y2-left layout, stored ranges.
std::unique_ptr<TPlotvane> MakeDemoChart() {
  auto chart = std::make_unique<TPlotvane>(nullptr);
  chart->SetBounds(0, 121, 765, 581);
  bench::SetDemoAxes(*chart);
  chart->CreateWnd();
  return chart;
}

void AddDemoCurves(TPlotvane& Chart) {
  Chart.ClearItems();
  Chart.SetCurrentLayer(1);
  // Each curve takes the colour of its own layer's Y scale, so the layer and the scale have to be
  // changed together.
  Chart.SetDataColor(Chart.Scale1Y()->ColorScale());
  Chart.MoveTo(0, 0);
  // X runs to 98 in steps of 0.2 while the envelope grows to exp(4.9), about 134. The exponent is
  // divided in single precision before it is widened, which affects the last digits of Y.
  for (int i = 1; i <= 490; ++i) {
    const long double x = 0.2L * i;
    Chart.LineTo(static_cast<double>(x),
                 static_cast<double>(std::sin(x) * std::exp(static_cast<long double>(i / 100.0f))));
  }
  Chart.SetCurrentLayer(2);
  Chart.SetDataColor(Chart.Scale2Y()->ColorScale());
  // Begins at (1, 0), the curve's point for i = 0. By i = 490 the cosine has made about 4.5 turns
  // and the sine about 1.6.
  Chart.MoveTo(std::cos(0.0), std::sin(0.0));
  for (int i = 1; i <= 490; ++i)
    Chart.LineTo(static_cast<double>(std::cos(0.058L * i)),
                 static_cast<double>(std::sin(0.02L * i)));
}

void BM_PaintDemo(benchmark::State& state) {
  auto chart = MakeDemoChart();
  AddDemoCurves(*chart);
  for (auto _ : state) {
    chart->Paint();
    // Makes the compiler treat memory as read here, so the paint's writes cannot be optimised
    // away.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintDemo)->Unit(benchmark::kMillisecond);

void BM_PaintMillionLineTo(benchmark::State& state) {
  auto chart = MakeDemoChart();
  chart->ClearItems();
  chart->SetAllocSize(1000000);
  constexpr int n = 1000000;
  chart->MoveTo(0, 0);
  for (int i = 1; i < n; ++i) {
    // X stops just short of 100, so the sine passes through 300 radians, about 48 waves, within
    // -90..90.
    const double x = 100.0 * i / n;
    chart->LineTo(x, 90 * std::sin(x * 3.0));
  }
  for (auto _ : state) {
    chart->Paint();
    benchmark::ClobberMemory();
  }
  state.counters["items"] = n;
}
BENCHMARK(BM_PaintMillionLineTo)->Unit(benchmark::kMillisecond);

void BM_PaintMarks(benchmark::State& state) {
  auto chart = MakeDemoChart();
  chart->ClearItems();
  chart->SetAllocSize(100000);
  // The fixed seed gives the runs with and without the filter the same marks, so their times can
  // be compared.
  std::mt19937 random(1);
  std::uniform_real_distribution<double> x(0, 100), y(-100, 100);
  // One record is reused for all marks; the loop changes only position and style.
  zrb::ItemRecord mark;
  mark.ItemKind = zrb::ikMark;
  mark.Layer = 1;
  mark.LineWidth = 1;
  mark.Color = platform::clNavy;
  for (int i = 0; i < 100000; ++i) {
    mark.X = x(random);
    mark.Y = y(random);
    // Styles repeat as 9, 3, 3. StyleByte is among the attributes that a display-list run shares,
    // so such a sequence cannot fold into long runs.
    mark.StyleByte = static_cast<std::uint8_t>(i % 3 == 0 ? 9 : 3);
    chart->AppendItem(mark);
  }
  chart->SetAvoidDuplicateMarks(state.range(0) != 0);
  for (auto _ : state) {
    chart->Paint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintMarks)
    ->ArgName("avoid_duplicates")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv);
}
