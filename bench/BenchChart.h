// What the chart benchmarks share: the 765 x 581 chart with margins 100, 20, 24, 70 (plot area
// 645 x 487, its picture one pixel larger), the demo's two curves and its chart, a mapping in
// double arithmetic for the bare loops, the per-column bare loop, and the timing of a step
// interleaved with its reference.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "BareLoops.h"
#include "plotvane/chart/Plotvane.h"

namespace bench {

inline constexpr int kWidth = 765;
inline constexpr int kHeight = 581;
inline constexpr int kLeft = 100, kRight = 20, kTop = 24, kBottom = 70;
inline constexpr int kAreaW = kWidth - kLeft - kRight + 1;  // the chart bitmap, frame included
inline constexpr int kAreaH = kHeight - kTop - kBottom + 1;
inline constexpr std::uint32_t kNavy = 0x000080;  // as a stored pixel

inline double Milliseconds(std::chrono::steady_clock::duration D) {
  return std::chrono::duration<double, std::milli>(D).count();
}

// Times Step and right after it Reference, every iteration, so both see the same load; the
// time is Step's, the counter "reference" Reference's mean.
template <class TStep, class TReference>
void Interleaved(benchmark::State& State, TStep&& Step, TReference&& Reference) {
  double total = 0;
  for (auto _ : State) {
    const auto t0 = std::chrono::steady_clock::now();
    Step();
    const auto t1 = std::chrono::steady_clock::now();
    Reference();
    const auto t2 = std::chrono::steady_clock::now();
    State.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    total += Milliseconds(t2 - t1);
  }
  State.counters["reference"] = total / static_cast<double>(State.iterations());
}

// A mapping in double arithmetic: Lo on the first pixel, Hi on the last, of a W x H area.
struct TBareMap {
  double FX, OX, FY, OY;
  TBareMap(double LoX, double HiX, double LoY, double HiY, int W = kAreaW, int H = kAreaH) {
    FX = (W - 1) / (HiX - LoX);
    OX = -LoX * FX;
    FY = -(H - 1) / (HiY - LoY);
    OY = (H - 1) - LoY * FY;
  }
  // Half to even, by the shifter.
  static int Round(double V) {
    constexpr double shifter = 6755399441055744.0;
    return static_cast<int>((V + shifter) - shifter);
  }
  int PX(double X) const { return Round(X * FX + OX); }
  int PY(double Y) const { return Round(Y * FY + OY); }
};

struct TCurve {
  std::vector<double> X, Y;
};

// The per-column loop: each pixel column of the points cut to its first, lowest, highest and
// last row, the columns joined by plain Bresenham walks into Bits (Stride pixels a row). PX and
// PY map a point to pixels inside the area.
template <class TPX, class TPY>
void BareColumns(std::uint32_t* Bits, int Stride, const std::vector<double>& X,
                 const std::vector<double>& Y, const TPX& PX, const TPY& PY, std::uint32_t Color) {
  int px = PX(X[0]), py = PY(Y[0]);
  int column = px, first = py, low = py, high = py, last = py;
  const auto flush = [&] {
    BareLine(Bits, Stride, px, py, column, first, Color);
    BareLine(Bits, Stride, column, first, column, low, Color);
    BareLine(Bits, Stride, column, low, column, high, Color);
    BareLine(Bits, Stride, column, high, column, last, Color);
    px = column;
    py = last;
  };
  for (std::size_t i = 1; i < X.size(); ++i) {
    const int x = PX(X[i]), y = PY(Y[i]);
    if (x == column) {
      low = std::min(low, y);
      high = std::max(high, y);
      last = y;
      continue;
    }
    flush();
    column = x;
    first = low = high = last = y;
  }
  flush();
}

// The demo's two curves, as the demo computes them.
inline std::vector<TCurve> DemoCurves() {
  TCurve a, b;
  a.X.push_back(0);
  a.Y.push_back(0);
  b.X.push_back(1);
  b.Y.push_back(0);
  for (int i = 1; i <= 490; ++i) {
    const long double x = 0.2L * i;
    a.X.push_back(static_cast<double>(x));
    a.Y.push_back(
        static_cast<double>(std::sin(x) * std::exp(static_cast<long double>(i / 100.0f))));
    b.X.push_back(static_cast<double>(std::cos(0.058L * i)));
    b.Y.push_back(static_cast<double>(std::sin(0.02L * i)));
  }
  return {a, b};
}

inline std::unique_ptr<zrb::TPlotvane> MakeChart() {
  auto chart = std::make_unique<zrb::TPlotvane>(nullptr);
  chart->SetBounds(0, 0, kWidth, kHeight);
  chart->SetMarginLeft(kLeft);
  chart->SetMarginRight(kRight);
  chart->SetMarginTop(kTop);
  chart->SetMarginBottom(kBottom);
  chart->CreateWnd();
  return chart;
}

// The demo's axes: the X2-bottom / Y2-left layout, a silver grid colour, the demo's ranges and
// colours.
inline void SetDemoAxes(zrb::TPlotvane& Chart) {
  Chart.SetStandardLayout(zrb::TrcLayout::rcl_X2Bottom_Y2Left);
  Chart.SetGridColor(platform::clSilver);
  const auto axis = [](zrb::TScaleProps* Props, double Lo, double Hi, platform::TColor Color,
                       bool ShortTicks) {
    Props->SetRangeLow(Lo);
    Props->SetRangeHigh(Hi);
    Props->SetColorScale(Color);
    Props->SetShortTicks(ShortTicks);
  };
  axis(Chart.Scale1X(), 0, 100, platform::clNavy, false);
  axis(Chart.Scale1Y(), -100, 100, platform::clNavy, false);
  axis(Chart.Scale2X(), -1.5, 1.5, 225, true);
  axis(Chart.Scale2Y(), -1.5, 1.5, 225, true);
}

// The demo picture on the benchmarks' margins: the two curves on the demo's four labelled axes.
inline std::unique_ptr<zrb::TPlotvane> DemoChart() {
  auto chart = MakeChart();
  SetDemoAxes(*chart);
  chart->SetMarginLeft(kLeft);
  chart->SetMarginRight(kRight);
  chart->SetMarginTop(kTop);
  chart->SetMarginBottom(kBottom);
  chart->ClearItems();
  const std::vector<TCurve> curves = DemoCurves();
  for (int layer : {1, 2}) {
    const TCurve& c = curves[static_cast<std::size_t>(layer - 1)];
    chart->SetCurrentLayer(layer);
    chart->SetDataColor(layer == 1 ? platform::clNavy : 225);
    chart->AppendLine(c.X.data(), c.Y.data(), static_cast<int>(c.X.size()));
  }
  return chart;
}

}  // namespace bench
