// What the pens and text of a screen of ratio r cost the platform alone: the demo's two curves on
// a data area r times the size, drawn as the renderer draws them (polylines of 200 points) with
// the line width 1 becomes at r, a field of mark outlines and fills at r times their size and
// pen, and an axis's worth of labels in the system fonts at r times their height. Against r = 1
// the goal is the pixel count, r * r.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "plotvane/platform/DeviceScale.h"
#include "plotvane/platform/Graphics.h"

namespace {

using platform::TDeviceScale;
using platform::TPoint;

// The data area of the demo's chart at ratio 1.
constexpr int kAreaWidth = 666;
constexpr int kAreaHeight = 491;

int ToPixel(double Value, double Low, double High, int Size, bool Down) {
  const double t = (Value - Low) / (High - Low);
  const double p = std::nearbyint((Down ? 1.0 - t : t) * Size);
  return static_cast<int>(std::clamp(p, -30000.0, 30000.0));
}

// The demo's curves: an amplitude growing along X (reaching well past its range), and a
// Lissajous figure.
std::vector<std::vector<TPoint>> DemoCurves(int Width, int Height) {
  std::vector<TPoint> growing, lissajous;
  for (int i = 0; i <= 490; ++i) {
    const double x = 0.2 * i;
    const double y = i == 0 ? 0.0 : std::sin(x) * std::exp(i / 100.0);
    growing.push_back(
        TPoint{ToPixel(x, 0, 100, Width, false), ToPixel(y, -100, 100, Height, true)});
    const double u = i == 0 ? 1.0 : std::cos(0.058 * i);
    const double v = i == 0 ? 0.0 : std::sin(0.02 * i);
    lissajous.push_back(
        TPoint{ToPixel(u, -1.5, 1.5, Width, false), ToPixel(v, -1.5, 1.5, Height, true)});
  }
  return {growing, lissajous};
}

std::string Goal(double Ratio, const char* Name) {
  return std::string("ref=") + Name + "/100 goal=" + std::to_string(Ratio * Ratio).substr(0, 4);
}

// Arg: the ratio in hundredths.
void DrawCurves(benchmark::State& State) {
  const TDeviceScale s(static_cast<double>(State.range(0)) / 100.0);
  platform::TBitmap bitmap(s.Size(kAreaWidth) + 1, s.Size(kAreaHeight) + 1);
  platform::TCanvas& canvas = *bitmap.Canvas();
  canvas.Pen()->SetWidth(s.Line(1));
  const std::vector<std::vector<TPoint>> curves =
      DemoCurves(s.Size(kAreaWidth), s.Size(kAreaHeight));
  for (auto _ : State) {
    for (const std::vector<TPoint>& curve : curves) {
      // Polylines of 200 points, each starting where the last ended.
      for (std::size_t first = 0; first + 1 < curve.size(); first += 199) {
        const std::size_t count = std::min<std::size_t>(200, curve.size() - first);
        canvas.Polyline(std::span<const TPoint>(curve).subspan(first, count));
      }
    }
    benchmark::DoNotOptimize(bitmap.Bits());
  }
}

void BM_DevicePenCurves(benchmark::State& State) {
  DrawCurves(State);
  if (State.range(0) != 100) State.SetLabel(Goal(State.range(0) / 100.0, "BM_DevicePenCurves"));
}
BENCHMARK(BM_DevicePenCurves)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

// The same without the narrow pens' walk: what the general wide path costs them.
void BM_DevicePenCurvesGeneral(benchmark::State& State) {
  platform::TFastPaths& paths = platform::FastPaths();
  const platform::TFastPaths saved = paths;
  paths.NarrowPenBands = false;
  DrawCurves(State);
  paths = saved;
  State.SetLabel("ref=BM_DevicePenCurves/" + std::to_string(State.range(0)));
}
BENCHMARK(BM_DevicePenCurvesGeneral)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

// 400 marks of outline and filled kinds (squares, circles, diamonds, triangles) on a grid, their
// geometry and pen multiplied by the ratio.
void BM_DevicePenMarks(benchmark::State& State) {
  const TDeviceScale s(static_cast<double>(State.range(0)) / 100.0);
  platform::TBitmap bitmap(s.Size(kAreaWidth) + 1, s.Size(kAreaHeight) + 1);
  platform::TCanvas& canvas = *bitmap.Canvas();
  canvas.Pen()->SetWidth(s.Line(1));
  canvas.Pen()->SetColor(0x2060C0);
  const auto d = [&](int Logical) { return s.Length(Logical); };
  for (auto _ : State) {
    for (int i = 0; i < 400; ++i) {
      const int x = d(20 + (i % 25) * 25);
      const int y = d(20 + (i / 25) * 28);
      switch (i % 4) {
        case 0:  // hollow square
          canvas.Brush()->SetStyle(platform::TBrushStyle::bsClear);
          canvas.Rectangle(x - d(3), y - d(3), x + d(4), y + d(4));
          break;
        case 1: {  // filled diamond
          canvas.Brush()->SetColor(0x2060C0);
          const TPoint diamond[] = {{x - d(3), y}, {x, y + d(3)}, {x + d(3), y}, {x, y - d(3)}};
          canvas.Polygon(diamond);
          break;
        }
        case 2:  // hollow circle
          canvas.Brush()->SetStyle(platform::TBrushStyle::bsClear);
          canvas.Ellipse(x - d(3), y - d(3), x + d(4), y + d(4));
          break;
        default: {  // hollow triangle
          canvas.Brush()->SetStyle(platform::TBrushStyle::bsClear);
          const TPoint triangle[] = {{x - d(4), y + d(3)}, {x, y - d(4)}, {x + d(4), y + d(3)}};
          canvas.Polygon(triangle);
          break;
        }
      }
    }
    canvas.Brush()->SetColor(0xFFFFFF);
    benchmark::DoNotOptimize(bitmap.Bits());
  }
  if (State.range(0) != 100) State.SetLabel(Goal(s.Ratio(), "BM_DevicePenMarks"));
}
BENCHMARK(BM_DevicePenMarks)->Arg(100)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

// Forty labels of an axis (numbers, as the demo's axes write them) in the default font at r times
// its height, over the one-colour background every repaint clears to, as the text engine's cache
// sees them from the third repaint on.
void BM_DeviceText(benchmark::State& State) {
  const TDeviceScale s(static_cast<double>(State.range(0)) / 100.0);
  auto previous = platform::SetTextEngine(platform::MakeQtTextEngine());
  platform::TBitmap bitmap(s.Size(kAreaWidth) + 1, s.Size(kAreaHeight) + 1);
  platform::TCanvas& canvas = *bitmap.Canvas();
  canvas.Font()->SetHeight(s.Length(-11));
  std::vector<std::string> labels;
  for (int i = 0; i < 40; ++i)
    labels.push_back(std::to_string(-100 + 5 * i));
  for (auto _ : State) {
    canvas.Brush()->SetColor(platform::clWhite);
    canvas.FillRect(platform::TRect{0, 0, bitmap.Width(), bitmap.Height()});
    canvas.Brush()->SetStyle(platform::TBrushStyle::bsClear);
    for (int i = 0; i < 40; ++i)
      canvas.TextOut(s.Length(10 + (i % 2) * 300), s.Length(10 + (i / 2) * 23), labels[i]);
    benchmark::DoNotOptimize(bitmap.Bits());
  }
  platform::SetTextEngine(previous);
  if (State.range(0) != 100) State.SetLabel(Goal(s.Ratio(), "BM_DeviceText"));
}
BENCHMARK(BM_DeviceText)->Arg(100)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
