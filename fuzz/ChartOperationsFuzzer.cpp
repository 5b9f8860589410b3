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
    fuzz::TChartSlot& slot = first ? slotA : slotB;
    fuzz::Step(in, c, [&] {
      for (int k = in.Range(1, 4); k > 0; --k)
        fuzz::ChartOperation(in, c, &other, &slot);
    });
  }
  // Charts still linked go, either first; the next input builds new ones.
  if (a.UseDataOf() || b.UseDataOf() || a.DataUserCount() || b.DataUserCount()) {
    if (in.Bool()) slotA.Chart.reset();
    slotB.Chart.reset();
    slotA.Chart.reset();
  }
  return 0;
}
