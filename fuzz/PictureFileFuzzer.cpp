// A picture file of any content, read by the bitmap and shown as a chart's background in each
// fill mode.
#include <unistd.h>

#include <fstream>
#include <string>

#include "FuzzChart.h"

namespace {
fuzz::TChartSlot slot;

std::string FilePath() {
  static const std::string path = "/tmp/plotvane-fuzz-picture-" + std::to_string(::getpid());
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string path = FilePath();
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
  }
  platform::TBitmap bitmap(2, 2);
  try {
    bitmap.LoadFromFile(path);
  } catch (const std::exception&) {
  }
  fuzz::TFuzzInput in(Data, Size);
  fuzz::NewInput();
  int w, h;
  fuzz::ChartSize(in, w, h);
  zrb::TPlotvane& chart = slot.Take(w, h);
  chart.BackGroundImg()->SetIncludePath(true);
  chart.BackGroundImg()->SetFillMode(static_cast<zrb::TBkgFill>(Size % 3));
  chart.BackGroundImg()->SetName(path);  // paints, reading the file
  chart.Paint();                         // the decoded picture again, unless it was dropped
  return 0;
}
