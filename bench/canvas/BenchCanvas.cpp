// Line drawing speed: a 1,000,000-point random-walk polyline on a 646 x 488 bitmap through the
// canvas, beside a bare Bresenham walk over the same points (no styles, no clipping, no raster
// operation) so that the ratio of the two shows what the canvas's rules cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "plotvane/platform/Graphics.h"

namespace {

using platform::TBitmap;
using platform::TPoint;

constexpr int kWidth = 646;
constexpr int kHeight = 488;
constexpr std::size_t kPoints = 1'000'000;

// Steps of up to 12 pixels each way, reflected at the edges so the walk stays on the bitmap.
const std::vector<TPoint>& RandomWalk() {
  static const std::vector<TPoint> points = [] {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> step(-12, 12);
    std::vector<TPoint> pts;
    pts.reserve(kPoints);
    TPoint p{kWidth / 2, kHeight / 2};
    auto reflect = [](int v, int limit) {
      if (v < 0) return -v;
      if (v >= limit) return 2 * (limit - 1) - v;
      return v;
    };
    for (std::size_t i = 0; i < kPoints; ++i) {
      pts.push_back(p);
      p.X = reflect(p.X + step(random), kWidth);
      p.Y = reflect(p.Y + step(random), kHeight);
    }
    return pts;
  }();
  return points;
}

void SetSegmentCounter(benchmark::State& State, std::size_t Segments) {
  State.counters["per_segment"] = benchmark::Counter(
      static_cast<double>(Segments),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CanvasPolyline(benchmark::State& State) {
  const std::vector<TPoint>& pts = RandomWalk();
  TBitmap bitmap(kWidth, kHeight);
  platform::TCanvas& canvas = *bitmap.Canvas();
  canvas.Pen()->SetColor(platform::clNavy);
  for (auto _ : State) {
    canvas.Polyline(pts);
    benchmark::DoNotOptimize(bitmap.Bits());
    benchmark::ClobberMemory();
  }
  SetSegmentCounter(State, pts.size() - 1);
}
BENCHMARK(BM_CanvasPolyline)->Unit(benchmark::kMillisecond);

// The same points as the chart's renderer hands them over: polylines of 200 points, each one
// starting where the previous one ended.
void BM_CanvasPolylineBatches(benchmark::State& State) {
  const std::vector<TPoint>& pts = RandomWalk();
  TBitmap bitmap(kWidth, kHeight);
  platform::TCanvas& canvas = *bitmap.Canvas();
  for (auto _ : State) {
    for (std::size_t start = 0; start + 1 < pts.size(); start += 199) {
      const std::size_t count = std::min<std::size_t>(200, pts.size() - start);
      canvas.Polyline(std::span<const TPoint>(pts.data() + start, count));
    }
    benchmark::DoNotOptimize(bitmap.Bits());
    benchmark::ClobberMemory();
  }
  SetSegmentCounter(State, pts.size() - 1);
}
BENCHMARK(BM_CanvasPolylineBatches)->Unit(benchmark::kMillisecond);

// The reference: a plain Bresenham walk, start pixel in and end pixel out, nothing else.
void BareLine(std::uint32_t* Bits, int Stride, int X0, int Y0, int X1, int Y1, std::uint32_t C) {
  const int dx = std::abs(X1 - X0), dy = std::abs(Y1 - Y0);
  const int sx = X1 > X0 ? 1 : -1, sy = Y1 > Y0 ? Stride : -Stride;
  std::uint32_t* p = Bits + static_cast<std::ptrdiff_t>(Y0) * Stride + X0;
  if (dx >= dy) {
    int err = 2 * dy - dx;
    for (int i = 0; i < dx; ++i) {
      *p = C;
      p += sx;
      if (err > 0) {
        p += sy;
        err -= 2 * dx;
      }
      err += 2 * dy;
    }
  } else {
    int err = 2 * dx - dy;
    for (int i = 0; i < dy; ++i) {
      *p = C;
      p += sy;
      if (err > 0) {
        p += sx;
        err -= 2 * dy;
      }
      err += 2 * dx;
    }
  }
}

void BM_BareBresenham(benchmark::State& State) {
  const std::vector<TPoint>& pts = RandomWalk();
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(kWidth) * kHeight, 0xFFFFFF);
  for (auto _ : State) {
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
      BareLine(bits.data(), kWidth, pts[i].X, pts[i].Y, pts[i + 1].X, pts[i + 1].Y, 0x000080);
    benchmark::DoNotOptimize(bits.data());
    benchmark::ClobberMemory();
  }
  SetSegmentCounter(State, pts.size() - 1);
}
BENCHMARK(BM_BareBresenham)->Unit(benchmark::kMillisecond);

// Lines that start and end ~30000 pixels outside and cross the bitmap: the cost is that of the
// visible part, not of the 60000-pixel walk.
void BM_CanvasFarLines(benchmark::State& State) {
  TBitmap bitmap(kWidth, kHeight);
  platform::TCanvas& canvas = *bitmap.Canvas();
  canvas.Pen()->SetStyle(platform::TPenStyle::psDot);
  std::size_t lines = 0;
  for (auto _ : State) {
    for (int k = 0; k < 1000; ++k) {
      canvas.MoveTo(-30000, -29000 + 37 * k);
      canvas.LineTo(30000, 29000 - 41 * k);
    }
    lines += 1000;
    benchmark::DoNotOptimize(bitmap.Bits());
  }
  State.counters["per_line"] = benchmark::Counter(
      static_cast<double>(lines), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CanvasFarLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
