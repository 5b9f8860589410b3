// Mouse events of every kind, at any coordinates, on a chart with items, crosshairs and labels,
// followed by a paint.
#include "FuzzChart.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  using platform::TMouseButton;
  using platform::TShiftStateItem;
  fuzz::TFuzzInput in(Data, Size);
  auto chart = fuzz::MakeChart(in);
  chart->MoveTo(0, 0);
  for (int i = 1; i < 50; ++i)
    chart->LineTo(i * 0.02, (i % 7) * 0.1);
  // A few settings first: layers, joins, logarithmic axes, isometry, crosshairs, labels.
  for (int n = in.Range(0, 8); n > 0; --n)
    fuzz::ChartOperation(in, *chart, nullptr);
  for (int n = 0; n < 256 && !in.Empty(); ++n) {
    platform::TShiftState shift;
    const std::uint8_t held = in.Byte();
    if (held & 1) shift.Include(TShiftStateItem::ssLeft);
    if (held & 2) shift.Include(TShiftStateItem::ssRight);
    if (held & 4) shift.Include(TShiftStateItem::ssShift);
    const bool wide = in.Range(0, 15) == 0;
    const int x = wide ? in.Int() : in.Range(-40, 440);
    const int y = wide ? in.Int() : in.Range(-40, 340);
    const TMouseButton button = static_cast<TMouseButton>(in.Range(0, 2));
    // The platform catches what a handler raises at each event's boundary; so does this loop.
    try {
      switch (in.Range(0, 9)) {
        case 0:
          chart->SetMouseAction(static_cast<zrb::TMouseActMode>(in.Range(0, 14)));
          break;
        case 1:
          chart->MouseDown(button, shift, x, y);
          break;
        case 2:
          chart->MouseUp(button, shift, x, y);
          break;
        case 3:
          chart->DblClick();
          break;
        case 4:
          chart->MouseEnter();
          chart->MouseLeave();
          break;
        case 5:
          chart->MouseMove(shift, x, y);
          break;
        case 6:
          chart->AutoRange(in.Range(0, 3), in.Double());
          break;
        default:
          chart->WMMouseMove(platform::TWMMouseMove{shift, static_cast<std::int16_t>(x),
                                                    static_cast<std::int16_t>(y)});
          break;
      }
    } catch (const std::exception&) {
    }
  }
  try {
    chart->Paint();
  } catch (const std::exception&) {
  }
  return 0;
}
