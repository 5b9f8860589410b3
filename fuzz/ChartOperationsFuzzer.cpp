// A random program of public operations on two charts that may share data and copy each other,
// in steps of a few operations with one repaint each, checked after every step.
#include "FuzzChart.h"

namespace {
fuzz::TChartSlot slotA, slotB;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  fuzz::NewInput();
  int w, h;
  fuzz::ChartSize(in, w, h);
  zrb::TPlotvane& a = slotA.Take(w, h);
  fuzz::ChartSize(in, w, h);
  zrb::TPlotvane& b = slotB.Take(w, h);
  for (int n = 0; n < 128 && !in.Empty(); ++n) {
    const bool first = in.Bool();
    zrb::TPlotvane& c = first ? a : b;
    zrb::TPlotvane& other = first ? b : a;
    fuzz::Step(in, c, [&] {
      for (int k = in.Range(1, 4); k > 0; --k)
        fuzz::ChartOperation(in, c, &other);
    });
  }
  // The links between the charts go, either first, so that both can be put back. Their repaint
  // may raise what the chart's paint raises (a logarithmic range that cannot be mapped).
  try {
    if (in.Bool()) a.SetUseDataOf(nullptr);
    b.SetUseDataOf(nullptr);
    a.SetUseDataOf(nullptr);
  } catch (const std::exception&) {
  }
  return 0;
}
