// Whole repaints of the chart on large data, each beside a bare loop that does the least work
// the same picture needs, so that every figure reads as a ratio on the machine it ran on.
//
// Workloads (765 x 581, margins 100, 20, 24, 70; plot area 645 x 487):
//   W1  the demo picture: two 490-segment curves on four labelled axes
//   W2  one navy line of N LineTo items, x = i, y a random walk, ranges fitted
//   W3  100,000 filled-square marks, x and y uniform in 0..1
//   W4  one pan step (1% of the span) with its full repaint on W2 at 10^6
//   Append  10^7 LineTo items onto an empty list: time per item and peak heap per item
// References:
//   Ref/Lines/N      double mapping and a plain Bresenham walk of every segment
//   Ref/Columns/N    the same with each pixel column cut to its first, lowest, highest and last
//   Ref/Demo         clearing the frame and walking the demo's two curves
//   Ref/Squares      filling the same 100,000 5 x 5 squares
//   Ref/FrameCopy    memcpy of one 765 x 581 frame
//   Ref/VectorPush   std::vector push of two doubles per item
//
// Every row states its reference and goal in its label ("ref=NAME goal=X"); bench/run.sh turns
// them into one table. A value counter replaces the time where a row measures something else.
// W2 and W4 also run their per-column bare loop after every frame and report it as the counter
// "reference", which the table prefers to the separate reference row.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "BareLoops.h"
#include "BenchChart.h"
#include "BenchMain.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/Graphics.h"

// Live and peak heap bytes of the whole process, for the append's memory per item.
namespace {
std::atomic<std::int64_t> gLiveBytes{0};
std::atomic<std::int64_t> gPeakBytes{0};

void* CountedAlloc(std::size_t Size) {
  void* p = std::malloc(Size + 16);
  if (p == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(p) = Size;
  const std::int64_t live = gLiveBytes += static_cast<std::int64_t>(Size);
  std::int64_t peak = gPeakBytes.load();
  while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live)) {
  }
  return static_cast<char*>(p) + 16;
}

void CountedFree(void* P) {
  if (P == nullptr) return;
  void* base = static_cast<char*>(P) - 16;
  gLiveBytes -= static_cast<std::int64_t>(*static_cast<std::size_t*>(base));
  std::free(base);
}
}  // namespace

void* operator new(std::size_t Size) {
  return CountedAlloc(Size);
}
void* operator new[](std::size_t Size) {
  return CountedAlloc(Size);
}
void operator delete(void* P) noexcept {
  CountedFree(P);
}
void operator delete[](void* P) noexcept {
  CountedFree(P);
}
void operator delete(void* P, std::size_t) noexcept {
  CountedFree(P);
}
void operator delete[](void* P, std::size_t) noexcept {
  CountedFree(P);
}

namespace {

using bench::BareLine;
using bench::DemoChart;
using bench::DemoCurves;
using bench::kAreaH;
using bench::kAreaW;
using bench::kHeight;
using bench::kNavy;
using bench::kWidth;
using bench::MakeChart;
using bench::TBareMap;
using bench::TCurve;
using zrb::TPlotvane;

bool gSmoke = false;

// ---- data -------------------------------------------------------------------------------------

struct TSeries {
  std::vector<double> X, Y;
  double LoY = 0, HiY = 0;
};

// x = i, y += uniform(-1, 1), seed 42; point 0 is the MoveTo.
const TSeries& Walk(int N) {
  static std::map<int, std::unique_ptr<TSeries>> cache;
  auto& slot = cache[N];
  if (!slot) {
    slot = std::make_unique<TSeries>();
    std::mt19937 random(42);
    std::uniform_real_distribution<double> step(-1.0, 1.0);
    double y = 0;
    slot->X.resize(static_cast<std::size_t>(N) + 1);
    slot->Y.resize(static_cast<std::size_t>(N) + 1);
    for (int i = 0; i <= N; ++i) {
      if (i > 0) y += step(random);
      slot->X[static_cast<std::size_t>(i)] = i;
      slot->Y[static_cast<std::size_t>(i)] = y;
    }
    const auto [lo, hi] = std::minmax_element(slot->Y.begin(), slot->Y.end());
    slot->LoY = *lo;
    slot->HiY = *hi;
  }
  return *slot;
}

// ---- bare loops -------------------------------------------------------------------------------

void BareLines(std::uint32_t* Bits, const std::vector<double>& X, const std::vector<double>& Y,
               const TBareMap& M) {
  int x0 = M.PX(X[0]), y0 = M.PY(Y[0]);
  for (std::size_t i = 1; i < X.size(); ++i) {
    const int x1 = M.PX(X[i]), y1 = M.PY(Y[i]);
    BareLine(Bits, kAreaW, x0, y0, x1, y1, kNavy);
    x0 = x1;
    y0 = y1;
  }
}

void BareColumns(std::uint32_t* Bits, const std::vector<double>& X, const std::vector<double>& Y,
                 const TBareMap& M) {
  bench::BareColumns(
      Bits, kAreaW, X, Y, [&](double V) { return M.PX(V); }, [&](double V) { return M.PY(V); },
      kNavy);
}

// One frame of the bare loop over the walk of N points.
class TBareFrame {
 public:
  TBareFrame(int N, bool Columns)
      : FSeries(Walk(N)),
        FMap(0, N, FSeries.LoY, FSeries.HiY),
        FColumns(Columns),
        FBits(static_cast<std::size_t>(kAreaW) * kAreaH) {}
  void Run() {
    std::fill(FBits.begin(), FBits.end(), 0xFFFFFFu);
    if (FColumns)
      BareColumns(FBits.data(), FSeries.X, FSeries.Y, FMap);
    else
      BareLines(FBits.data(), FSeries.X, FSeries.Y, FMap);
    benchmark::DoNotOptimize(FBits.data());
    benchmark::ClobberMemory();
  }

 private:
  const TSeries& FSeries;
  TBareMap FMap;
  bool FColumns;
  std::vector<std::uint32_t> FBits;
};

void RefLines(benchmark::State& State, int N, bool Columns) {
  TBareFrame frame(N, Columns);
  for (auto _ : State)
    frame.Run();
}

// Times Step and, right after it, the per-column bare loop on the same data, every iteration:
// on a busy machine both see the same load, so their ratio holds where separate runs drift.
// The time is Step's; the counter "reference" is the bare loop's mean.
template <class TStep>
void Interleaved(benchmark::State& State, int N, TStep&& Step) {
  TBareFrame bare(N, true);
  bench::Interleaved(State, Step, [&] { bare.Run(); });
}

void RefDemo(benchmark::State& State) {
  static const std::vector<TCurve> curves = DemoCurves();
  // The bare walk does not clip, so each curve is fitted to the area.
  const auto fitted = [](const std::vector<double>& X, const std::vector<double>& Y) {
    const auto [x0, x1] = std::minmax_element(X.begin(), X.end());
    const auto [y0, y1] = std::minmax_element(Y.begin(), Y.end());
    return TBareMap(*x0, *x1, *y0, *y1);
  };
  const TBareMap m1 = fitted(curves[0].X, curves[0].Y), m2 = fitted(curves[1].X, curves[1].Y);
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(kWidth) * kHeight);
  for (auto _ : State) {
    std::fill(frame.begin(), frame.end(), 0xFFFFFFu);
    BareLines(frame.data(), curves[0].X, curves[0].Y, m1);
    BareLines(frame.data(), curves[1].X, curves[1].Y, m2);
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
}

constexpr int kMarks = 100000;

const TSeries& MarkPoints() {
  static const TSeries points = [] {
    TSeries s;
    std::mt19937 random(42);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int i = 0; i < kMarks; ++i) {
      s.X.push_back(u(random));
      s.Y.push_back(u(random));
    }
    return s;
  }();
  return points;
}

void RefSquares(benchmark::State& State) {
  const TSeries& s = MarkPoints();
  const TBareMap m(0, 1, 0, 1);
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(kAreaW) * kAreaH);
  for (auto _ : State) {
    std::fill(bits.begin(), bits.end(), 0xFFFFFFu);
    for (int i = 0; i < kMarks; ++i) {
      const int cx = m.PX(s.X[static_cast<std::size_t>(i)]);
      const int cy = m.PY(s.Y[static_cast<std::size_t>(i)]);
      const int x0 = std::max(cx - 2, 0), x1 = std::min(cx + 3, kAreaW);
      const int y0 = std::max(cy - 2, 0), y1 = std::min(cy + 3, kAreaH);
      for (int y = y0; y < y1; ++y)
        std::fill(bits.data() + y * kAreaW + x0, bits.data() + y * kAreaW + x1, kNavy);
    }
    benchmark::DoNotOptimize(bits.data());
    benchmark::ClobberMemory();
  }
}

void RefFrameCopy(benchmark::State& State) {
  std::vector<std::uint32_t> from(static_cast<std::size_t>(kWidth) * kHeight, 0x123456u);
  std::vector<std::uint32_t> to(from.size());
  for (auto _ : State) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

int AppendItems() {
  return gSmoke ? 1'000'000 : 10'000'000;
}

void SetPerItem(benchmark::State& State, int Items) {
  State.counters["value"] = benchmark::Counter(
      static_cast<double>(Items) * 1e-9,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RefVectorPush(benchmark::State& State) {
  const int n = AppendItems();
  for (auto _ : State) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
      v.push_back(i * 1e-3);
      v.push_back((i & 1023) * 0.5);
    }
    benchmark::DoNotOptimize(v.data());
  }
  SetPerItem(State, n);
}

// ---- the chart --------------------------------------------------------------------------------

std::unique_ptr<TPlotvane> WalkChart(int N) {
  const TSeries& s = Walk(N);
  auto chart = MakeChart();
  chart->SetSuppressPaint(true);
  chart->SetAllocSize(1000000);
  chart->SetDataColor(platform::clNavy);
  chart->MoveTo(s.X[0], s.Y[0]);
  for (std::size_t i = 1; i < s.X.size(); ++i)
    chart->LineTo(s.X[i], s.Y[i]);
  chart->SetLayerRange(1, 0, s.LoY, N, s.HiY);
  chart->SetSuppressPaint(false);
  return chart;
}

void W2(benchmark::State& State, int N) {
  auto chart = WalkChart(N);
  Interleaved(State, N, [&] {
    chart->Paint();
    benchmark::ClobberMemory();
  });
}

void W4(benchmark::State& State) {
  constexpr int n = 1'000'000;
  const TSeries& s = Walk(n);
  auto chart = WalkChart(n);
  chart->Paint();
  const double shift = n * 0.01;
  int step = 0;
  Interleaved(State, n, [&] {
    const double d = (++step & 1) ? shift : 0.0;
    chart->SetLayerRange(1, d, s.LoY, n + d, s.HiY);  // the range change repaints once
    benchmark::ClobberMemory();
  });
}

void W1(benchmark::State& State) {
  auto chart = DemoChart();
  for (auto _ : State) {
    chart->Paint();
    benchmark::ClobberMemory();
  }
}

void W3(benchmark::State& State) {
  const TSeries& s = MarkPoints();
  auto chart = MakeChart();
  chart->SetAllocSize(kMarks);
  zrb::ItemRecord mark;
  mark.ItemKind = zrb::ikMark;
  mark.Layer = 1;
  mark.LineWidth = 1;
  mark.Color = platform::clNavy;
  mark.StyleByte = 8;
  for (int i = 0; i < kMarks; ++i) {
    mark.X = s.X[static_cast<std::size_t>(i)];
    mark.Y = s.Y[static_cast<std::size_t>(i)];
    chart->AppendItem(mark);
  }
  for (auto _ : State) {
    chart->Paint();
    benchmark::ClobberMemory();
  }
}

void Append(benchmark::State& State) {
  const int n = AppendItems();
  TPlotvane chart(nullptr);
  double bytesPerItem = 0;
  for (auto _ : State) {
    State.PauseTiming();
    chart.ClearItems();
    const std::int64_t before = gLiveBytes.load();
    gPeakBytes = before;
    State.ResumeTiming();
    chart.MoveTo(0, 0);
    for (int i = 1; i < n; ++i)
      chart.LineTo(i * 1e-3, (i & 1023) * 0.5);
    benchmark::DoNotOptimize(chart.ItemCount());
    bytesPerItem = static_cast<double>(gPeakBytes.load() - before) / n;
  }
  SetPerItem(State, n);
  State.counters["bytes_per_item"] = bytesPerItem;
}

// The peak heap of one append run, reported as its own row so that the table shows it.
void AppendMemory(benchmark::State& State) {
  const int n = AppendItems();
  double bytesPerItem = 0;
  for (auto _ : State) {
    TPlotvane chart(nullptr);
    const std::int64_t before = gLiveBytes.load();
    gPeakBytes = before;
    chart.MoveTo(0, 0);
    for (int i = 1; i < n; ++i)
      chart.LineTo(i * 1e-3, (i & 1023) * 0.5);
    bytesPerItem = static_cast<double>(gPeakBytes.load() - before) / n;
    benchmark::DoNotOptimize(chart.ItemCount());
  }
  State.counters["value"] = bytesPerItem;
}

std::string Label(const std::string& Ref, const std::string& Goal, const std::string& Unit) {
  std::string s = "ref=" + Ref + " goal=" + Goal;
  if (!Unit.empty()) s += " unit=" + Unit;
  return s;
}

template <class F>
benchmark::internal::Benchmark* Register(const std::string& Name, const std::string& LabelText,
                                         F&& Body) {
  return benchmark::RegisterBenchmark(Name.c_str(),
                                      [Body, LabelText](benchmark::State& State) {
                                        Body(State);
                                        State.SetLabel(LabelText);
                                      })
      ->Unit(benchmark::kMillisecond);
}

void RegisterAll() {
  std::vector<int> sizes = {1000, 10000, 100000, 1000000, 10000000};
  if (gSmoke) sizes.pop_back();
  for (int n : sizes) {
    const std::string ns = std::to_string(n);
    Register("Ref/Lines/" + ns, "", [n](benchmark::State& s) { RefLines(s, n, false); });
    Register("Ref/Columns/" + ns, "", [n](benchmark::State& s) { RefLines(s, n, true); });
  }
  Register("Ref/Demo", "", RefDemo);
  Register("Ref/Squares", "", RefSquares);
  Register("Ref/FrameCopy", "", RefFrameCopy);
  Register("Ref/VectorPush", "unit=ns/item", RefVectorPush);

  Register("W1/Demo", Label("Ref/Demo", "6", ""), W1);
  for (int n : sizes) {
    const std::string ns = std::to_string(n);
    const bool judged = n >= 1000000;
    Register("W2/" + ns, Label("Ref/Columns/" + ns, judged ? "1.0" : "-", ""),
             [n](benchmark::State& s) { W2(s, n); })
        ->UseManualTime();
  }
  Register("W3/Marks", Label("Ref/Squares", "1.5", ""), W3);
  Register("W4/PanStep", Label("Ref/Columns/1000000", "1.0", ""), W4)->UseManualTime();
  Register("Append/" + std::to_string(AppendItems()), Label("Ref/VectorPush", "3", "ns/item"),
           Append);
  Register("Append/PeakBytes", Label("-", "20", "bytes/item"), AppendMemory);
}

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv, [](bool Smoke) {
    gSmoke = Smoke;
    RegisterAll();
  });
}
