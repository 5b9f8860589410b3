// Live data: a chart that grows every frame, beside references that hold or draw only what is
// visible, and the cost of appending and dropping.
//
// W5/K<k>/H<h>: two series of h points each (765 x 581, margins 100, 20, 24, 70). Every frame
// appends k new points to each series (a move to its last point and k line-tos, the series
// alternating), moves the X range to the newest 8 seconds at 60 frames a second with Y fixed,
// and repaints. Its interleaved reference (counter "reference") is the same frame for a chart
// that holds only the points of the visible window (it takes the same new points and drops what
// left the window, so both draw the same points and redraw the same moving axis); W5/.../Columns is
// the lossless per-column loop over the visible window's points (what the drawing itself costs),
// and W5/.../Bytes the bytes the list holds per item (a move-to or a line-to) and per point of a
// series.
// Live/AppendLine, Live/AppendMarks: one bulk append of 10^6 points onto an empty list, per
// point, against Live/VectorPairs, pushing the same pairs into a std::vector.
// Live/DropFront, Live/DropBefore: dropping 10^6 items from the front of 2 * 10^6, per item.
// Live/BoundedFrame: one frame's appends at K = 100 into a list kept to 10^6 items by ItemLimit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchChart.h"
#include "BenchMain.h"
#include "plotvane/chart/Plotvane.h"

namespace {

using bench::kAreaH;
using bench::kAreaW;
using bench::Milliseconds;
using zrb::TPlotvane;

constexpr double kFps = 60.0;
constexpr double kWindow = 8.0;
constexpr double kLoY = -1.5, kHiY = 1.5;

bool gSmoke = false;

double Value(int Series, double T) {
  return Series == 0 ? std::sin(T * 2.1) + 0.3 * std::sin(T * 37.0)
                     : 0.8 * std::cos(T * 1.3) + 0.2 * std::sin(T * 53.0);
}

std::unique_ptr<TPlotvane> MakeChart() {
  auto chart = bench::MakeChart();
  chart->SetAllocSize(1000000);
  return chart;
}

// Two series fed K points per frame; frame f covers the times (f - 1) / 60 ... f / 60.
class TFeed {
 public:
  explicit TFeed(int K) : FK(K), FX(static_cast<std::size_t>(K) + 1), FY(FX.size()) {}
  double Time(long long Frame) const { return static_cast<double>(Frame) / kFps; }
  // Appends frame Frame of both series.
  void Frame(TPlotvane& Chart, long long Frame) {
    for (int s = 0; s < 2; ++s) {
      for (int k = 0; k <= FK; ++k) {
        const double t = Time(Frame - 1) + static_cast<double>(k) / (kFps * FK);
        FX[static_cast<std::size_t>(k)] = t;
        FY[static_cast<std::size_t>(k)] = Value(s, t);
      }
      Chart.SetDataColor(s == 0 ? platform::clNavy : platform::clMaroon);
      Chart.AppendLine(FX.data(), FY.data(), FK + 1);
    }
  }

 private:
  int FK;
  std::vector<double> FX, FY;
};

// The per-column loop over one series' visible points.
void BareColumns(std::uint32_t* Bits, const std::vector<double>& X, const std::vector<double>& Y,
                 double LoX, double HiX, std::uint32_t Color) {
  const double fx = (kAreaW - 1) / (HiX - LoX), ox = -LoX * fx;
  const double fy = -(kAreaH - 1) / (kHiY - kLoY), oy = (kAreaH - 1) - kLoY * fy;
  // Round half to even by the shifter, as the other bare loops do; the points lie in the area.
  const auto round = [](double V) {
    constexpr double shifter = 6755399441055744.0;
    return static_cast<int>((V + shifter) - shifter);
  };
  const auto px = [&](double V) { return std::clamp(round(V * fx + ox), 0, kAreaW - 1); };
  const auto py = [&](double V) { return std::clamp(round(V * fy + oy), 0, kAreaH - 1); };
  bench::BareColumns(Bits, kAreaW, X, Y, px, py, Color);
}

// A prepared case: the live chart with its history, the chart of the window alone and the
// window's points. Kept across the repetitions of one case, built anew for the next.
struct TCase {
  int K = 0;
  long long H = 0;
  std::unique_ptr<TPlotvane> Live, Window;
  long long Frame = 0;
  std::vector<double> WX[2], WY[2];
  double BytesPerItem = 0, BytesPerPoint = 0;
};

TCase& Prepare(int K, long long H) {
  static std::unique_ptr<TCase> current;
  if (current && current->K == K && current->H == H) return *current;
  current.reset();
  current = std::make_unique<TCase>();
  TCase& c = *current;
  c.K = K;
  c.H = H;
  TFeed feed(K);
  c.Live = MakeChart();
  c.Live->SetSuppressPaint(true);
  const long long frames = H / K;
  for (long long f = 1; f <= frames; ++f)
    feed.Frame(*c.Live, f);
  c.Frame = frames;
  const double bytes = static_cast<double>(c.Live->DisplayList().HeldBytes());
  c.BytesPerItem = bytes / c.Live->ItemCount();
  c.BytesPerPoint = bytes / (2.0 * static_cast<double>(frames) * K);
  c.Live->SetSuppressPaint(false);
  // The window: the frames of the last 8 seconds, as the live chart will show them.
  const long long visible = std::min<long long>(frames, static_cast<long long>(kWindow * kFps));
  c.Window = MakeChart();
  c.Window->SetSuppressPaint(true);
  for (long long f = frames - visible + 1; f <= frames; ++f)
    feed.Frame(*c.Window, f);
  c.Window->SetSuppressPaint(false);
  for (int s = 0; s < 2; ++s) {
    for (long long f = frames - visible + 1; f <= frames; ++f) {
      for (int k = f == frames - visible + 1 ? 0 : 1; k <= K; ++k) {
        const double t = feed.Time(f - 1) + static_cast<double>(k) / (kFps * K);
        c.WX[s].push_back(t);
        c.WY[s].push_back(Value(s, t));
      }
    }
  }
  return c;
}

std::map<std::string, std::pair<double, double>> gFigures;  // case -> (columns ms, bytes)

void W5(benchmark::State& State, int K, long long H, const std::string& Name) {
  TCase& c = Prepare(K, H);
  TFeed feed(K);
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(kAreaW) * kAreaH);
  const double windowEnd = feed.Time(c.Frame);
  double referenceTotal = 0, columnsTotal = 0;
  for (auto _ : State) {
    const auto t0 = std::chrono::steady_clock::now();
    feed.Frame(*c.Live, ++c.Frame);
    const double t = feed.Time(c.Frame);
    c.Live->SetLayerRange(1, t - kWindow, kLoY, t, kHiY);  // the range change repaints once
    const auto t1 = std::chrono::steady_clock::now();
    // The same frame for the chart of the window: it takes the new points and lets go of those
    // that left the window (keeping the segment that enters it), then shows the same range.
    feed.Frame(*c.Window, c.Frame);
    c.Window->DropItemsBefore(t - kWindow - 1.0 / kFps);
    c.Window->SetLayerRange(1, t - kWindow, kLoY, t, kHiY);
    const auto t2 = std::chrono::steady_clock::now();
    std::fill(bits.begin(), bits.end(), 0xFFFFFFu);
    for (int s = 0; s < 2; ++s)
      BareColumns(bits.data(), c.WX[s], c.WY[s], windowEnd - kWindow, windowEnd,
                  s ? 0x000080u : 0x800000u);
    benchmark::DoNotOptimize(bits.data());
    benchmark::ClobberMemory();
    const auto t3 = std::chrono::steady_clock::now();
    State.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    referenceTotal += Milliseconds(t2 - t1);
    columnsTotal += Milliseconds(t3 - t2);
  }
  const double n = static_cast<double>(State.iterations());
  State.counters["reference"] = referenceTotal / n;
  State.counters["columns_ms"] = columnsTotal / n;
  State.counters["bytes_per_item"] = c.BytesPerItem;
  State.counters["bytes_per_point"] = c.BytesPerPoint;
  gFigures[Name] = {columnsTotal / n, c.BytesPerItem};
}

// ---- appends and drops ------------------------------------------------------------------------

constexpr int kBulk = 1'000'000;

const std::vector<double>& BulkX() {
  static const std::vector<double> x = [] {
    std::vector<double> v(kBulk);
    for (int i = 0; i < kBulk; ++i)
      v[static_cast<std::size_t>(i)] = i * 1e-3;
    return v;
  }();
  return x;
}
const std::vector<double>& BulkY() {
  static const std::vector<double> y = [] {
    std::vector<double> v(kBulk);
    for (int i = 0; i < kBulk; ++i)
      v[static_cast<std::size_t>(i)] = std::sin(i * 1e-3);
    return v;
  }();
  return y;
}

// Times Body for every iteration, outside whatever Prepare does first, and reports the mean
// time per point in ns as the row's value.
template <class TPrepare, class TBody>
void PerPoint(benchmark::State& State, double Points, TPrepare&& Prepare, TBody&& Body) {
  double total = 0;
  for (auto _ : State) {
    Prepare();
    const auto t0 = std::chrono::steady_clock::now();
    Body();
    const auto t1 = std::chrono::steady_clock::now();
    State.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    total += std::chrono::duration<double, std::nano>(t1 - t0).count();
  }
  State.counters["value"] = total / Points / static_cast<double>(State.iterations());
}

void VectorPairs(benchmark::State& State) {
  const std::vector<double>& x = BulkX();
  const std::vector<double>& y = BulkY();
  std::vector<std::pair<double, double>> v;
  PerPoint(
      State, kBulk, [&] { std::vector<std::pair<double, double>>().swap(v); },
      [&] {
        for (int i = 0; i < kBulk; ++i)
          v.push_back({x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)]});
        benchmark::DoNotOptimize(v.data());
      });
}

void Bulk(benchmark::State& State, bool Marks) {
  const std::vector<double>& x = BulkX();
  const std::vector<double>& y = BulkY();
  TPlotvane chart(nullptr);
  PerPoint(
      State, kBulk, [&] { chart.ClearItems(); },
      [&] {
        if (Marks)
          chart.AppendMarks(x.data(), y.data(), kBulk, 7);
        else
          chart.AppendLine(x.data(), y.data(), kBulk);
        benchmark::DoNotOptimize(chart.ItemCount());
      });
}

void Drop(benchmark::State& State, bool BeforeX) {
  const std::vector<double>& x = BulkX();
  const std::vector<double>& y = BulkY();
  std::vector<double> x2(x.size());
  for (std::size_t i = 0; i < x.size(); ++i)
    x2[i] = x[i] + x.back() + 1;
  TPlotvane chart(nullptr);
  PerPoint(
      State, kBulk,
      [&] {
        chart.ClearItems();
        chart.AppendLine(x.data(), y.data(), kBulk);
        chart.AppendLine(x2.data(), y.data(), kBulk);
      },
      [&] {
        // A frame's worth at a time, as a live chart drops.
        for (int i = 0; i < kBulk / 1000; ++i) {
          if (BeforeX)
            chart.DropItemsBefore(x[static_cast<std::size_t>(i * 1000 + 999)] + 1e-9);
          else
            chart.DropItems(1000);
        }
        benchmark::DoNotOptimize(chart.ItemCount());
      });
}

void BoundedFrame(benchmark::State& State) {
  auto chart = std::make_unique<TPlotvane>(nullptr);
  chart->SetItemLimit(1'000'000);
  TFeed feed(100);
  long long frame = 0;
  for (int i = 0; i < 6000; ++i)
    feed.Frame(*chart, ++frame);
  for (auto _ : State)
    feed.Frame(*chart, ++frame);
  State.counters["bytes_per_item"] =
      static_cast<double>(chart->DisplayList().HeldBytes()) / chart->ItemCount();
}

// ---- registration -----------------------------------------------------------------------------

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

std::string Power(long long H) {
  int p = 0;
  while (H >= 10) {
    H /= 10;
    ++p;
  }
  return "1e" + std::to_string(p);
}

void RegisterAll() {
  for (int k : {1, 100, 10000}) {
    for (long long h = 1000; h <= 10'000'000; h *= 10) {
      if (h < k || (gSmoke && h >= 10'000'000)) continue;
      const std::string name = "W5/K" + std::to_string(k) + "/H" + Power(h);
      Register(name, "ref=W5-window goal=1.2",
               [k, h, name](benchmark::State& s) { W5(s, k, h, name); })
          ->UseManualTime()
          ->Iterations(gSmoke ? 3 : 200);
      Register(name + "/Columns", "ref=- goal=- unit=ms", [name](benchmark::State& s) {
        for (auto _ : s) {
        }
        s.counters["value"] = gFigures[name].first;
      })->Iterations(1);
      Register(name + "/Bytes", "ref=- goal=24 unit=bytes/item", [name](benchmark::State& s) {
        for (auto _ : s) {
        }
        s.counters["value"] = gFigures[name].second;
      })->Iterations(1);
    }
  }
  Register("Live/VectorPairs", "unit=ns/point", VectorPairs)->UseManualTime();
  Register("Live/AppendLine", "ref=Live/VectorPairs goal=2 unit=ns/point", [](benchmark::State& s) {
    Bulk(s, false);
  })->UseManualTime();
  Register("Live/AppendMarks", "ref=Live/VectorPairs goal=2 unit=ns/point",
           [](benchmark::State& s) { Bulk(s, true); })
      ->UseManualTime();
  Register("Live/DropFront", "ref=- goal=- unit=ns/item", [](benchmark::State& s) {
    Drop(s, false);
  })->UseManualTime();
  Register("Live/DropBefore", "ref=- goal=- unit=ns/item", [](benchmark::State& s) {
    Drop(s, true);
  })->UseManualTime();
  Register("Live/BoundedFrame", "", BoundedFrame);
}

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv, [](bool Smoke) {
    gSmoke = Smoke;
    RegisterAll();
  });
}
