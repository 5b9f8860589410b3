// One pan step of a mouse drag: the range change of the affected layer and the repaint of the
// whole control that follows it, on a large layer and on the demo's picture.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/Graphics.h"

namespace {

using platform::TShiftState;
using platform::TShiftStateItem;

// A chart in the demo window's size and margins, painting as a shown window does. Text goes
// through the fixed-metrics engine so the figures do not depend on the machine's fonts.
std::unique_ptr<zrb::TPlotvane> MakeChart() {
  platform::SetTextEngine(platform::MakeFixedMetricsTextEngine());
  auto chart = std::make_unique<zrb::TPlotvane>(nullptr);
  chart->SetBounds(0, 0, 765, 581);
  chart->SetMarginLeft(100);
  chart->SetMarginRight(20);
  chart->SetMarginTop(24);
  chart->SetMarginBottom(70);
  chart->SetMouseAction(zrb::TMouseActMode::maPan);
  chart->CreateWnd();
  return chart;
}

void Move(zrb::TPlotvane& Chart, int X, int Y) {
  Chart.WMMouseMove(platform::TWMMouseMove{TShiftState{TShiftStateItem::ssLeft},
                                           static_cast<std::int16_t>(X),
                                           static_cast<std::int16_t>(Y)});
}

// Presses, records the start, then times one step per iteration (the Time column is the time
// of one step), back and forth so the picture stays on screen.
void RunPanSteps(benchmark::State& state, zrb::TPlotvane& Chart) {
  Chart.MouseDown(platform::TMouseButton::mbLeft, TShiftState{TShiftStateItem::ssLeft}, 400, 300);
  Move(Chart, 400, 300);
  int step = 0;
  for (auto _ : state) {
    ++step;
    Move(Chart, 400 + (step & 1 ? 37 : -37), 300 + (step & 1 ? 11 : -11));
    benchmark::DoNotOptimize(Chart.Surface().Bits());
  }
}

void BM_PanStepMillionItems(benchmark::State& state) {
  auto chart = MakeChart();
  constexpr int Items = 1'000'000;
  chart->SetLayerRange(1, 0, -1.2, Items, 1.2);
  chart->MoveTo(0, 0);
  for (int i = 1; i < Items; ++i)
    chart->LineTo(i, std::sin(i * 0.001) * std::cos(i * 0.37));
  chart->ShowItems();
  RunPanSteps(state, *chart);
}
BENCHMARK(BM_PanStepMillionItems)->Unit(benchmark::kMillisecond);

// The demo's stored axes and its two curves: a growing sine on layer 1 and a Lissajous figure on
// layer 2, with both scales of both layers shown.
void BM_PanStepDemoPicture(benchmark::State& state) {
  auto chart = MakeChart();
  chart->SetStandardLayout(zrb::TrcLayout::rcl_X2Bottom_Y2Left);
  chart->SetMarginLeft(100);
  chart->SetMarginRight(20);
  chart->SetMarginTop(24);
  chart->SetMarginBottom(70);
  chart->Scale1X()->SetColorScale(platform::clNavy);
  chart->Scale1Y()->SetColorScale(platform::clNavy);
  chart->Scale2X()->SetColorScale(225);
  chart->Scale2Y()->SetColorScale(225);
  chart->SetLayerRange(1, 0, -100, 100, 100);
  chart->SetLayerRange(2, -1.5, -1.5, 1.5, 1.5);
  chart->ClearItems();
  chart->SetCurrentLayer(1);
  chart->SetDataColor(platform::clNavy);
  chart->MoveTo(0, 0);
  for (int i = 1; i <= 490; ++i) {
    const long double x = 0.2L * i;
    chart->LineTo(static_cast<double>(x), static_cast<double>(std::sin(x) * std::exp(i / 100.0L)));
  }
  chart->SetCurrentLayer(2);
  chart->SetDataColor(225);
  chart->MoveTo(1, 0);
  for (int i = 1; i <= 490; ++i)
    chart->LineTo(static_cast<double>(std::cos(0.058L * i)),
                  static_cast<double>(std::sin(0.02L * i)));
  chart->ShowItems();
  chart->MouseAffectsLayer(2, true);
  RunPanSteps(state, *chart);
}
BENCHMARK(BM_PanStepDemoPicture)->Unit(benchmark::kMillisecond);

}  // namespace
