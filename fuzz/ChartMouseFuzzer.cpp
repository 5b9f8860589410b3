// A user at two charts side by side: mouse messages of every kind at any place (clicks, double
// clicks, drags of every mouse action, crosshairs and labels), the wheel, keys, dragging one
// chart onto the other and the context menu, with settings changed between them; checked after
// every step.
#include "FuzzEvents.h"

namespace {
fuzz::TChartSlot slotA, slotB;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietPlatform();
  fuzz::InstallMenuChooser();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static fuzz::TDesk desk;
  fuzz::TFuzzInput in(Data, Size);
  fuzz::NewInput();
  int w, h;
  fuzz::ChartSize(in, w, h);
  zrb::TPlotvane& a = slotA.Take(w, h);
  zrb::TPlotvane& b = slotB.Take(w, h);
  desk.Seat(&a, &b);
  a.MoveTo(0, 0);
  for (int i = 1; i < 40; ++i)
    a.LineTo(i * 0.025, (i % 7) * 0.15);
  b.SetUseDataOf(&a);
  fuzz::TMouseState mouse[2];
  for (int n = 0; n < 96 && !in.Empty(); ++n) {
    const bool first = !in.OneIn(4);
    zrb::TPlotvane& c = first ? a : b;
    fuzz::TChartSlot& slot = first ? slotA : slotB;
    fuzz::Step(in, c, [&] {
      for (int k = in.Range(1, 3); k > 0; --k)
        fuzz::UserOperation(in, c, mouse[first ? 0 : 1], &desk, &slot);
    });
  }
  platform::CancelDrag();
  fuzz::LetGo(a, mouse[0]);
  fuzz::LetGo(b, mouse[1]);
  try {
    b.SetUseDataOf(nullptr);
  } catch (const std::exception&) {
  }
  return 0;
}
