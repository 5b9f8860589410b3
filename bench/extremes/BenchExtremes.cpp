// Extreme drawing values on a window-sized bitmap: pens far wider than the bitmap and text far
// taller than it. Their cost should be that of the pixels they can reach, not of their size.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchMain.h"
#include "plotvane/platform/Graphics.h"

namespace {

using platform::TBitmap;

constexpr int kWidth = 646;
constexpr int kHeight = 488;

// One line of a round pen of width 2^Arg0 across the bitmap, as a LineTo item draws it; with
// Arg1 its ends lie 30,000 pixels outside the bitmap on either side.
void BM_WidePenLine(benchmark::State& State) {
  TBitmap bitmap(kWidth, kHeight);
  platform::TCanvas& canvas = *bitmap.Canvas();
  canvas.Pen()->SetWidth(1 << State.range(0));
  const int far = State.range(1) != 0 ? 30000 : 0;
  // A pen wider than the bitmap costs what filling the bitmap costs.
  if (State.range(0) >= 18) State.SetLabel("ref=- goal=2");
  // Measured as repaints: the first drawing with a new width walks its disc once.
  canvas.MoveTo(0, 0);
  canvas.LineTo(1, 1);
  for (auto _ : State) {
    canvas.MoveTo(100 - far, 200 - far);
    canvas.LineTo(500 + far, 300 + far);
    benchmark::DoNotOptimize(bitmap.Bits());
  }
}
BENCHMARK(BM_WidePenLine)
    ->ArgNames({"log2width", "far"})
    ->Args({4, 0})
    ->Args({12, 0})
    ->Args({18, 0})
    ->Args({20, 0})
    ->Args({20, 1})
    ->Unit(benchmark::kMillisecond);

// The outline of a rectangle inside the bitmap with a pen of width 2^Arg, as a box crosshair
// draws it.
void BM_WidePenBox(benchmark::State& State) {
  TBitmap bitmap(kWidth, kHeight);
  platform::TCanvas& canvas = *bitmap.Canvas();
  canvas.Pen()->SetWidth(1 << State.range(0));
  canvas.Brush()->SetStyle(platform::TBrushStyle::bsClear);
  if (State.range(0) >= 18) State.SetLabel("ref=- goal=2");
  canvas.Rectangle(0, 0, 1, 1);
  for (auto _ : State) {
    canvas.Rectangle(200, 150, 400, 300);
    benchmark::DoNotOptimize(bitmap.Bits());
  }
}
BENCHMARK(BM_WidePenBox)->ArgName("log2width")->Arg(4)->Arg(18)->Unit(benchmark::kMillisecond);

// A short label in the system fonts at Arg points on a chart picture of 400 x 300, placed so
// that its glyphs cross the middle.
void BM_HugeFontLabel(benchmark::State& State) {
  constexpr int kWidth = 400, kHeight = 300;
  auto previous = platform::SetTextEngine(platform::MakeQtTextEngine());
  TBitmap bitmap(kWidth, kHeight);
  platform::TCanvas& canvas = *bitmap.Canvas();
  canvas.Font()->SetSize(static_cast<int>(State.range(0)));
  // Text far taller than the picture costs what reaches the picture.
  if (State.range(0) >= 5000) State.SetLabel("ref=- goal=20");
  const int x = kWidth / 2 - canvas.TextWidth("Wg") / 4;
  const int y = kHeight / 2 - canvas.TextHeight("Wg") * 3 / 4;
  for (auto _ : State) {
    // Cleared as every paint clears the chart, so the background under the text is one colour.
    canvas.Brush()->SetColor(platform::clWhite);
    canvas.FillRect(platform::TRect{0, 0, kWidth, kHeight});
    canvas.Brush()->SetStyle(platform::TBrushStyle::bsClear);
    canvas.TextOut(x, y, "Wg");
    benchmark::DoNotOptimize(bitmap.Bits());
  }
  platform::SetTextEngine(previous);
}
BENCHMARK(BM_HugeFontLabel)
    ->ArgName("points")
    ->Arg(10)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv);
}
