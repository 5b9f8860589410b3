// Shared pieces of the data-sharing tests: charts that count their paints, and short views of a
// chart's group and items.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/Graphics.h"

namespace zrb::testing {

// Counts every Paint, whether or not it draws (suppressed charts return at once).
class TPaintCountingPlotvane : public TPlotvane {
 public:
  TPaintCountingPlotvane() : TPlotvane(nullptr) {}
  void Paint() override {
    ++Paints;
    TPlotvane::Paint();
  }
  int Paints = 0;
};

inline std::unique_ptr<TPaintCountingPlotvane> MakeChart() {
  return std::make_unique<TPaintCountingPlotvane>();
}

// The four DataUsers slots, free ones as null.
inline std::array<const TCustomPlotvane*, 4> Slots(const TCustomPlotvane& Chart) {
  return {Chart.DataUsers(1), Chart.DataUsers(2), Chart.DataUsers(3), Chart.DataUsers(4)};
}

// The X values of a chart's items, in order.
inline std::vector<double> Xs(const TCustomPlotvane& Chart) {
  std::vector<double> xs;
  for (const ItemRecord& item : Chart.DisplayList())
    xs.push_back(item.X);
  return xs;
}

// Appends one line-to item per X value.
inline void Append(TCustomPlotvane& Chart, std::initializer_list<double> XValues) {
  for (double x : XValues)
    Chart.LineTo(x, 0.0);
}

}  // namespace zrb::testing
