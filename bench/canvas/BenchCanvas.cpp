// Canvas primitives beside bare loops doing the same pixel work, so that each ratio shows what
// the canvas's rules cost: a 1,000,000-point random-walk polyline on a 646 x 488 bitmap against a
// plain Bresenham walk; a 765 x 581 frame copied through Draw and StretchDraw against memcpy;
// 100,000 filled square marks against a loop filling the same 5 x 5 squares; and a label of
// 100,000 characters in the system fonts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BareLoops.h"
#include "BenchMain.h"
#include "plotvane/base/Marks.h"
#include "plotvane/platform/Graphics.h"

namespace {

using bench::BareLine;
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

// ---- Frame copies: the paint pipeline copies full-size bitmaps twice per repaint.

constexpr int kFrameWidth = 765;
constexpr int kFrameHeight = 581;

void SetFrameCounter(benchmark::State& State) {
  State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) * kFrameWidth *
                          kFrameHeight * 4);
}

void BM_FrameCopyMemcpy(benchmark::State& State) {
  std::vector<std::uint32_t> from(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, 0x123456);
  std::vector<std::uint32_t> to(from.size());
  for (auto _ : State) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  SetFrameCounter(State);
}
BENCHMARK(BM_FrameCopyMemcpy)->Unit(benchmark::kMicrosecond);

// Argument 1: Draw at (0, 0); 2: StretchDraw into a rectangle of the same size; 3: StretchDraw
// into a rectangle one pixel wider, which has to sample (the general path, for comparison).
void BM_FrameCopyCanvas(benchmark::State& State) {
  TBitmap from(kFrameWidth, kFrameHeight);
  from.Canvas()->Pen()->SetColor(platform::clNavy);
  from.Canvas()->Polyline(RandomWalk());
  TBitmap to(kFrameWidth, kFrameHeight);
  platform::TCanvas& canvas = *to.Canvas();
  const int extra = State.range(0) == 3 ? 1 : 0;
  for (auto _ : State) {
    if (State.range(0) == 1)
      canvas.Draw(0, 0, from);
    else
      canvas.StretchDraw(platform::TRect{0, 0, kFrameWidth + extra, kFrameHeight}, from);
    benchmark::DoNotOptimize(to.Bits());
    benchmark::ClobberMemory();
  }
  SetFrameCounter(State);
}
BENCHMARK(BM_FrameCopyCanvas)
    ->ArgName("draw1_stretch2_sampled3")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond);

// ---- 100,000 filled squares (mark type 8) at uniform positions in a 645 x 487 plot area.

constexpr int kPlotWidth = 645;
constexpr int kPlotHeight = 487;
constexpr std::size_t kMarks = 100'000;

const std::vector<TPoint>& MarkCentres() {
  static const std::vector<TPoint> points = [] {
    std::mt19937 random(42);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<TPoint> pts(kMarks);
    for (TPoint& p : pts) {
      p.X = static_cast<int>(unit(random) * (kPlotWidth - 1));
      p.Y = static_cast<int>(unit(random) * (kPlotHeight - 1));
    }
    return pts;
  }();
  return points;
}

void SetMarkCounter(benchmark::State& State) {
  State.counters["per_mark"] = benchmark::Counter(
      static_cast<double>(kMarks),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SquareMarks(benchmark::State& State) {
  TBitmap bitmap(kPlotWidth, kPlotHeight);
  platform::TCanvas& canvas = *bitmap.Canvas();
  canvas.Pen()->SetColor(platform::clNavy);
  for (auto _ : State) {
    for (const TPoint& p : MarkCentres())
      zrb::DrawMark(canvas, 8, p.X, p.Y);
    benchmark::DoNotOptimize(bitmap.Bits());
    benchmark::ClobberMemory();
  }
  SetMarkCounter(State);
}
BENCHMARK(BM_SquareMarks)->Unit(benchmark::kMillisecond);

// The reference: each 5 x 5 square clipped to the area and filled, nothing else.
void BM_BareSquares(benchmark::State& State) {
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(kPlotWidth) * kPlotHeight, 0xFFFFFF);
  for (auto _ : State) {
    for (const TPoint& p : MarkCentres()) {
      const int x0 = std::max(p.X - 2, 0), x1 = std::min(p.X + 3, kPlotWidth);
      const int y0 = std::max(p.Y - 2, 0), y1 = std::min(p.Y + 3, kPlotHeight);
      for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = bits.data() + static_cast<std::size_t>(y) * kPlotWidth;
        for (int x = x0; x < x1; ++x)
          row[x] = 0x000080;
      }
    }
    benchmark::DoNotOptimize(bits.data());
    benchmark::ClobberMemory();
  }
  SetMarkCounter(State);
}
BENCHMARK(BM_BareSquares)->Unit(benchmark::kMillisecond);

// ---- A 100,000-character label repainted on a cleared strip of a 765 x 581 frame with the
// system fonts: measured and drawn as the chart does it at every paint. Argument 1 moves it by a
// pixel at every paint, as a tick label moves while the chart pans.
void BM_LongTextLabel(benchmark::State& State) {
  std::string text;
  for (int i = 0; i < 100000; ++i)
    text += static_cast<char>(i % 10 == 9 ? ' ' : 'a' + i % 26);
  auto previous = platform::SetTextEngine(platform::MakeQtTextEngine());
  TBitmap bitmap(kFrameWidth, kFrameHeight);
  platform::TCanvas& canvas = *bitmap.Canvas();
  int shift = 0;
  for (auto _ : State) {
    canvas.Brush()->SetColor(platform::clWhite);
    canvas.FillRect(platform::TRect{0, 0, kFrameWidth, 40});
    canvas.Brush()->SetStyle(platform::TBrushStyle::bsClear);
    const int width = canvas.TextWidth(text);
    if (State.range(0) != 0) shift = (shift + 1) % 1000;
    canvas.TextOut(kFrameWidth / 2 - width / 2 + shift, 10, text);
    benchmark::DoNotOptimize(bitmap.Bits());
    benchmark::ClobberMemory();
  }
  platform::SetTextEngine(previous);
}
BENCHMARK(BM_LongTextLabel)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv);
}
