// What a repaint costs against the least work its picture needs, each measured in the same run,
// interleaved frame by frame (the counter "reference"):
//   Frame/Demo       full repaint of the demo picture    | one frame clear + one frame copy +
//   Frame/Line/1000  full repaint of a 10^3-point line   |   the curves by the bare loop
//   Frame/DataOnly   ShowItems of the demo picture       | data-area clear + the curves + one
//                                                          data-area copy
//   Threads/N/T      full repaint of an N-point line on T render threads | the per-column
//                    reduction of the same points by T threads, bare (plus its clear and copy)
// 765 x 581, margins 100, 20, 24, 70 as in bench_lines. The smoke run leaves out 10^7 and 10^8.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BareLoops.h"
#include "BenchChart.h"
#include "BenchMain.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/RenderThreads.h"
#include "plotvane/platform/Graphics.h"

namespace {

using bench::BareLine;
using bench::DemoChart;
using bench::DemoCurves;
using bench::Interleaved;
using bench::kAreaH;
using bench::kAreaW;
using bench::kHeight;
using bench::kLeft;
using bench::kNavy;
using bench::kTop;
using bench::kWidth;
using bench::MakeChart;
using bench::TBareMap;
using bench::TCurve;
using zrb::TPlotvane;

bool gSmoke = false;

// ---- the bare side ----------------------------------------------------------------------------

void BareCurve(std::uint32_t* Bits, int Stride, const TCurve& C, const TBareMap& M) {
  int x0 = M.PX(C.X[0]), y0 = M.PY(C.Y[0]);
  for (std::size_t i = 1; i < C.X.size(); ++i) {
    const int x1 = M.PX(C.X[i]), y1 = M.PY(C.Y[i]);
    BareLine(Bits, Stride, x0, y0, x1, y1, kNavy);
    x0 = x1;
    y0 = y1;
  }
}

TBareMap Fitted(const TCurve& C, int W, int H) {
  const auto [x0, x1] = std::minmax_element(C.X.begin(), C.X.end());
  const auto [y0, y1] = std::minmax_element(C.Y.begin(), C.Y.end());
  return TBareMap(*x0, *x1, *y0, *y1, W, H);
}

// The least a full repaint of Curves needs: one clear and one copy of the frame, and the curves
// walked by the bare loop. With DataOnly: the same for the data area.
class TBareFrame {
 public:
  TBareFrame(std::vector<TCurve> Curves, bool DataOnly)
      : FCurves(std::move(Curves)),
        FDataOnly(DataOnly),
        FPicture(static_cast<std::size_t>(kWidth) * kHeight),
        FWindow(FPicture.size()) {
    for (const TCurve& c : FCurves)
      FMaps.push_back(Fitted(c, kAreaW, kAreaH));
  }
  void Run() {
    if (FDataOnly) {
      std::memset(FPicture.data(), 0xFF, sizeof(std::uint32_t) * kAreaW * kAreaH);
      for (std::size_t k = 0; k < FCurves.size(); ++k)
        BareCurve(FPicture.data(), kAreaW, FCurves[k], FMaps[k]);
      for (int y = 0; y < kAreaH; ++y)
        std::memcpy(FWindow.data() + static_cast<std::size_t>(y + kTop) * kWidth + kLeft,
                    FPicture.data() + static_cast<std::size_t>(y) * kAreaW,
                    sizeof(std::uint32_t) * kAreaW);
    } else {
      std::memset(FPicture.data(), 0xFF, sizeof(std::uint32_t) * FPicture.size());
      std::uint32_t* area = FPicture.data() + static_cast<std::size_t>(kTop) * kWidth + kLeft;
      for (std::size_t k = 0; k < FCurves.size(); ++k)
        BareCurve(area, kWidth, FCurves[k], FMaps[k]);
      std::memcpy(FWindow.data(), FPicture.data(), sizeof(std::uint32_t) * FPicture.size());
    }
    benchmark::DoNotOptimize(FWindow.data());
    benchmark::ClobberMemory();
  }

 private:
  std::vector<TCurve> FCurves;
  bool FDataOnly;
  std::vector<TBareMap> FMaps;
  std::vector<std::uint32_t> FPicture, FWindow;
};

// ---- data ---------------------------------------------------------------------------------------

// x = i, y += uniform(-1, 1), seed 42, N + 1 points (the first is the move).
TCurve Walk(int N) {
  TCurve c;
  std::mt19937 random(42);
  std::uniform_real_distribution<double> step(-1.0, 1.0);
  c.X.resize(static_cast<std::size_t>(N) + 1);
  c.Y.resize(static_cast<std::size_t>(N) + 1);
  double y = 0;
  for (int i = 0; i <= N; ++i) {
    if (i > 0) y += step(random);
    c.X[static_cast<std::size_t>(i)] = i;
    c.Y[static_cast<std::size_t>(i)] = y;
  }
  return c;
}

// ---- the chart --------------------------------------------------------------------------------

// A chart of one navy line through the N + 1 points of Walk(N), ranges fitted; the points go in
// block by block so that no second copy of them is held.
std::unique_ptr<TPlotvane> WalkChart(int N, double& LoY, double& HiY) {
  auto chart = MakeChart();
  chart->SetSuppressPaint(true);
  chart->SetAllocSize(1000000);
  chart->SetDataColor(platform::clNavy);
  std::mt19937 random(42);
  std::uniform_real_distribution<double> step(-1.0, 1.0);
  constexpr int block = 1 << 16;
  std::vector<double> x(block), y(block);
  double v = 0;
  LoY = HiY = 0;
  for (long long i = 0; i <= N;) {
    const int n = static_cast<int>(std::min<long long>(block, N + 1 - i));
    for (int k = 0; k < n; ++k, ++i) {
      if (i > 0) v += step(random);
      x[static_cast<std::size_t>(k)] = static_cast<double>(i);
      y[static_cast<std::size_t>(k)] = v;
      LoY = std::min(LoY, v);
      HiY = std::max(HiY, v);
    }
    if (i == n)
      chart->AppendLine(x.data(), y.data(), n);
    else
      chart->AppendLineTo(x.data(), y.data(), n);
  }
  chart->SetLayerRange(1, 0, LoY, N, HiY);
  chart->SetSuppressPaint(false);
  return chart;
}

void FrameDemo(benchmark::State& State) {
  auto chart = DemoChart();
  TBareFrame bare(DemoCurves(), false);
  Interleaved(
      State,
      [&] {
        chart->Paint();
        benchmark::ClobberMemory();
      },
      [&] { bare.Run(); });
}

void FrameLine(benchmark::State& State) {
  const int n = static_cast<int>(State.range(0));
  double lo, hi;
  auto chart = WalkChart(n, lo, hi);
  TBareFrame bare({Walk(n)}, false);
  Interleaved(
      State,
      [&] {
        chart->Paint();
        benchmark::ClobberMemory();
      },
      [&] { bare.Run(); });
}

void FrameDataOnly(benchmark::State& State) {
  auto chart = DemoChart();
  chart->SetAutoRedraw(true);
  chart->Paint();
  TBareFrame bare(DemoCurves(), true);
  Interleaved(
      State,
      [&] {
        chart->ShowItems();
        benchmark::ClobberMemory();
      },
      [&] { bare.Run(); });
}

// The per-column reduction of N points split over Threads threads, bare: each thread keeps the
// first, lowest, highest and last row of every column of its stretch; the stretches are merged
// and the columns walked into a cleared data area, which is copied once.
class TBareReduction {
 public:
  TBareReduction(const zrb::TDisplayList& List, double LoY, double HiY, int N)
      : FList(List),
        FMap(0, N, LoY, HiY, kAreaW, kAreaH),
        FPicture(static_cast<std::size_t>(kAreaW) * kAreaH),
        FWindow(static_cast<std::size_t>(kWidth) * kHeight) {}

  void Run(int Threads) {
    struct TColumn {
      int First = 0, Low = std::numeric_limits<int>::max(), High = std::numeric_limits<int>::min(),
          Last = 0;
      bool Used = false;
    };
    std::vector<std::vector<TColumn>> parts(static_cast<std::size_t>(Threads),
                                            std::vector<TColumn>(kAreaW));
    const int n = FList.Count();
    zrb::SetRenderThreads(Threads);
    zrb::RunRenderTasks(Threads, [&](int t) {
      std::vector<TColumn>& cols = parts[static_cast<std::size_t>(t)];
      const int from = static_cast<int>(static_cast<long long>(n) * t / Threads);
      const int to = static_cast<int>(static_cast<long long>(n) * (t + 1) / Threads);
      for (int i = from; i < to;) {
        int available = 0;
        const zrb::TWorldPoint* p = FList.Points(i, to - i, available);
        for (int k = 0; k < available; ++k) {
          const int x = std::clamp(FMap.PX(p[k].X), 0, kAreaW - 1);
          const int y = FMap.PY(p[k].Y);
          TColumn& c = cols[static_cast<std::size_t>(x)];
          if (!c.Used) {
            c.Used = true;
            c.First = y;
          }
          c.Low = std::min(c.Low, y);
          c.High = std::max(c.High, y);
          c.Last = y;
        }
        i += available;
      }
    });
    std::memset(FPicture.data(), 0xFF, sizeof(std::uint32_t) * FPicture.size());
    bool any = false;
    int px = 0, py = 0;
    for (int x = 0; x < kAreaW; ++x) {
      TColumn merged;
      for (const auto& part : parts) {
        const TColumn& c = part[static_cast<std::size_t>(x)];
        if (!c.Used) continue;
        if (!merged.Used) merged.First = c.First;
        merged.Used = true;
        merged.Low = std::min(merged.Low, c.Low);
        merged.High = std::max(merged.High, c.High);
        merged.Last = c.Last;
      }
      if (!merged.Used) continue;
      const int ys[] = {merged.First, merged.Low, merged.High, merged.Last};
      for (int y : ys) {
        y = std::clamp(y, 0, kAreaH - 1);
        if (any) BareLine(FPicture.data(), kAreaW, px, py, x, y, kNavy);
        any = true;
        px = x;
        py = y;
      }
    }
    for (int y = 0; y < kAreaH; ++y)
      std::memcpy(FWindow.data() + static_cast<std::size_t>(y + kTop) * kWidth + kLeft,
                  FPicture.data() + static_cast<std::size_t>(y) * kAreaW,
                  sizeof(std::uint32_t) * kAreaW);
    benchmark::DoNotOptimize(FWindow.data());
    benchmark::ClobberMemory();
  }

 private:
  const zrb::TDisplayList& FList;
  TBareMap FMap;
  std::vector<std::uint32_t> FPicture, FWindow;
};

// One chart per size, kept across the thread counts: building 10^8 points takes seconds.
TPlotvane& LineOf(int N, double& LoY, double& HiY) {
  static int held = 0;
  static std::unique_ptr<TPlotvane> chart;
  static double lo = 0, hi = 0;
  if (held != N) {
    chart.reset();
    chart = WalkChart(N, lo, hi);
    held = N;
  }
  LoY = lo;
  HiY = hi;
  return *chart;
}

void Threads(benchmark::State& State, int N, int Count) {
  double lo, hi;
  TPlotvane& chart = LineOf(N, lo, hi);
  TBareReduction bare(chart.DisplayList(), lo, hi, N);
  Interleaved(
      State,
      [&] {
        zrb::SetRenderThreads(Count);
        chart.Paint();
        benchmark::ClobberMemory();
      },
      [&] { bare.Run(Count); });
  zrb::SetRenderThreads(0);
  State.counters["threads"] = Count;
}

template <class F>
benchmark::internal::Benchmark* Register(const std::string& Name, const std::string& Label,
                                         F&& Body) {
  return benchmark::RegisterBenchmark(Name.c_str(),
                                      [Body, Label](benchmark::State& State) {
                                        Body(State);
                                        State.SetLabel(Label);
                                      })
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime();
}

void RegisterAll() {
  Register("Frame/Demo", "ref=bare goal=1.5", FrameDemo);
  Register("Frame/Line/1000", "ref=bare goal=1.5", FrameLine)->Arg(1000);
  Register("Frame/DataOnly", "ref=bare goal=1.2", FrameDataOnly);
  std::vector<int> sizes = {1'000'000, 10'000'000, 100'000'000};
  if (gSmoke) sizes = {1'000'000};
  for (int n : sizes)
    for (int t : {1, 2, 4, 8})
      Register("Threads/" + std::to_string(n) + "/" + std::to_string(t), "ref=bare goal=-",
               [n, t](benchmark::State& s) { Threads(s, n, t); });
}

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv, [](bool Smoke) {
    gSmoke = Smoke;
    RegisterAll();
  });
}
