// A random sequence of public operations on two charts that may share data and copy each other.
#include "FuzzChart.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  auto a = fuzz::MakeChart(in);
  auto b = fuzz::MakeChart(in);
  for (int n = 0; n < 256 && !in.Empty(); ++n) {
    if (in.Bool())
      fuzz::ChartOperation(in, *a, b.get());
    else
      fuzz::ChartOperation(in, *b, a.get());
  }
  // Either may go first, whatever links are left.
  if (in.Bool()) a.reset();
  return 0;
}
