// One visible scale drawn the way the chart draws it (embedded, transparent, through PaintOnce)
// onto a freshly cleared 765 x 581 bitmap: a linear, a logarithmic and a date/time axis.
// Argument 0 measures with the system fonts, 1 with the fixed-metrics text engine (the scale's
// own work alone); the goal is at most twice the time with the system fonts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "BenchMain.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/scale/DateTimeText.h"
#include "plotvane/scale/Scale.h"

namespace {

using zrb::TScale;
using zrb::TScaleType;

constexpr int Width = 765;
constexpr int Height = 581;

struct TScaleScene {
  explicit TScaleScene(TScaleType Type) : Bitmap(Width, Height), Scale(nullptr) {
    Scale.SetSuppressPaint(true);
    Scale.SetEmbedded(true);
    Scale.SetExternalCanvas(Bitmap.Canvas(), 0, 0);
    Scale.SetTransparent(true);
    Scale.SetFrameStyle(zrb::TFrameStyle::fsNone);
    Scale.SetBounds(0, 0, Width, Height);
    Scale.SetScaleType(Type);
    Scale.SetMarginLeft(60);
    Scale.SetMarginRight(30);
    Scale.SetMarginTop(30);
    Scale.SetMarginBottom(50);
    Scale.SetCaption("Axis");
  }
  void Run(benchmark::State& State) {
    auto previous =
        platform::SetTextEngine(State.range(0) != 0 ? platform::MakeFixedMetricsTextEngine()
                                                    : platform::MakeQtTextEngine());
    Scale.PaintOnce();  // warm the font caches
    for (auto _ : State) {
      // The chart fills its whole bitmap before its scales draw, so every paint starts from a
      // clean background; that fill is the chart's cost, not the scale's.
      State.PauseTiming();
      std::fill(Bitmap.Bits(), Bitmap.Bits() + static_cast<std::size_t>(Width) * Height, 0xFFFFFFu);
      State.ResumeTiming();
      Scale.PaintOnce();
      benchmark::DoNotOptimize(Scale.NumTicks());
    }
    platform::SetTextEngine(previous);
  }
  platform::TBitmap Bitmap;
  TScale Scale;
};

void BM_LinearScale(benchmark::State& State) {
  TScaleScene scene(TScaleType::sctXT);
  scene.Scale.SetRangeLow(-3.7);
  scene.Scale.SetRangeHigh(12.4);
  scene.Scale.SetMinTicks(5);
  scene.Run(State);
}
BENCHMARK(BM_LinearScale)->ArgName("fixed_metrics")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LogarithmicScale(benchmark::State& State) {
  TScaleScene scene(TScaleType::sctYR);
  scene.Scale.SetRangeLow(0.01);
  scene.Scale.SetRangeHigh(1000);
  scene.Scale.SetLogarithmic(true);
  scene.Scale.SetMinTicks(10);
  scene.Run(State);
}
BENCHMARK(BM_LogarithmicScale)
    ->ArgName("fixed_metrics")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

void BM_DateTimeScale(benchmark::State& State) {
  TScaleScene scene(TScaleType::sctXT);
  const double day = zrb::EncodeDate(2024, 3, 15);
  scene.Scale.SetLabelType(zrb::TFigType::ftDateTime);
  scene.Scale.SetRangeLow(day);
  scene.Scale.SetRangeHigh(day + 1.5);
  scene.Scale.SetMinTicks(6);
  scene.Run(State);
}
BENCHMARK(BM_DateTimeScale)
    ->ArgName("fixed_metrics")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv);
}
