// The chart model's hot paths: appending line-to items and mapping world points to pixels.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdint>

#include "plotvane/chart/Plotvane.h"

namespace {

// Serves both as the loop bound and as the factor in the reported rates, so loop length and
// per-item cost stay in step.
constexpr int Items = 10'000'000;

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

// Ten million LineTo items of one colour onto an empty list, the way a client fills a chart.
void BM_AppendLineTo(benchmark::State& state) {
  zrb::TPlotvane chart(nullptr);
  for (auto _ : state) {
    // Emptying the list from the previous iteration stays off the clock, which leaves the appends
    // as the timed work.
    state.PauseTiming();
    chart.ClearItems();
    state.ResumeTiming();
    chart.MoveTo(0, 0);
    // Starts at 1 because MoveTo has already supplied the first item. Y is a sawtooth that climbs
    // from 0 to 511.5 and restarts every 1024 items.
    for (int i = 1; i < Items; ++i)
      chart.LineTo(i * 1e-3, (i & 1023) * 0.5);
    benchmark::DoNotOptimize(chart.ItemCount());
  }
  state.SetItemsProcessed(state.iterations() * Items);
  // The rate is count over time and the inversion turns it into seconds per item: 0.05 s for ten
  // million items gives 5e-9, or 5 ns.
  state.counters["ns_per_item"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * Items,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // A high-water mark of the whole process: it never falls, so benchmarks that ran earlier in the
  // same process count too.
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_AppendLineTo)->Unit(benchmark::kMillisecond);

void MapPoints(benchmark::State& state, bool Logarithmic) {
  zrb::TPlotvane chart(nullptr);
  chart.SetBounds(0, 0, 1000, 800);
  chart.SetLayerRange(1, 1, 1, 1000, 1000);
  chart.Scale1X()->SetLogarithmic(Logarithmic);
  chart.Scale1Y()->SetLogarithmic(Logarithmic);
  for (auto _ : state) {
    // Needs 64 bits: ten million pixel sums of up to about 1800 reach 1.8e10.
    std::int64_t sum = 0;
    for (int i = 0; i < Items; ++i) {
      int px = 0;
      int py = 0;
      // v cycles from 1 to 1000.99 while 1001 - v falls from 1000 to about 0.01, so both
      // coordinates stay positive, as a logarithmic axis needs.
      const double v = 1.0 + (i % 100000) * 0.01;
      chart.WorldToPixel(1, v, 1001.0 - v, px, py);
      sum += px + py;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * Items);
  state.counters["ns_per_point"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * Items,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WorldToPixelLinear(benchmark::State& state) {
  MapPoints(state, false);
}
void BM_WorldToPixelLogarithmic(benchmark::State& state) {
  MapPoints(state, true);
}
BENCHMARK(BM_WorldToPixelLinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldToPixelLogarithmic)->Unit(benchmark::kMillisecond);

}  // namespace
