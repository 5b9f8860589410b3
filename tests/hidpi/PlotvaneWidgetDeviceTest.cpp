// A chart widget on a screen of ratio 2 shows its chart drawn at device pixels: the window holds
// the chart's device picture one device pixel for one, whose one-pixel lines are two device
// pixels wide and not doubled blocks of the logical picture.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "plotvane/platform/Controls.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/widgets/PlotvaneWidget.h"
#include "tests/support/FixedText.h"
#include "tests/support/PixelCompare.h"
#include "tests/support/QtWindow.h"

namespace {

// The number of device pixels where Shown, what the window system shows, is not the chart's
// device picture (the grab of the offscreen screen holds the window's device pixels from its
// top left corner, as many as it has logical ones; an enlarged surface would show 2 x 2 blocks).
int DifferFromDevicePicture(const QImage& Shown, zrb::TPlotvane& Chart) {
  const platform::TBitmap* device = Chart.DevicePicture();
  if (device == nullptr) return -1;
  if (Shown.width() > device->Width() || Shown.height() > device->Height()) return -2;
  return testsupport::CompareArea(
             0, 0, Shown.width(), Shown.height(),
             [&](int x, int y) {
               return reinterpret_cast<const std::uint32_t*>(Shown.constScanLine(y))[x] |
                      0xFF000000u;
             },
             [&](int x, int y) { return device->ScanLine(y)[x] | 0xFF000000u; })
      .Count;
}

// A chart widget of 240 x 180 with a red line through a layer from 0 to 10.
void SineChart(plotvane::PlotvaneWidget& Widget) {
  Widget.resize(240, 180);
  zrb::TPlotvane& chart = Widget.chart();
  chart.SetSingleLayerRange(1, 0, -1, 10, 1);
  chart.SetDataColor(platform::clRed);
  chart.MoveTo(0, 0);
  for (int i = 1; i <= 100; ++i)
    chart.LineTo(i / 10.0, std::sin(i / 7.0));
}

// The chart repaints itself outside the window's paint as its data and ranges change (live data,
// panning, zooming): the window shows those pictures at device pixels as well.
TEST(PlotvaneWidgetDevice, RepaintsOutsideTheWindowsPaintAreShownAtDevicePixels) {
  testsupport::TFixedTextScope fixedText;
  plotvane::PlotvaneWidget widget;
  SineChart(widget);
  zrb::TPlotvane& chart = widget.chart();
  testsupport::Show(widget);
  ASSERT_EQ(DifferFromDevicePicture(testsupport::OnScreen(widget), chart), 0);
  // A range change repaints the whole chart.
  chart.SetSingleLayerRange(1, 0, -1, 20, 1);
  platform::PresentChangedSurfaces();
  EXPECT_EQ(DifferFromDevicePicture(testsupport::OnScreen(widget), chart), 0);
  // New data repaint the data area alone.
  for (int i = 101; i <= 200; ++i)
    chart.LineTo(i / 10.0, std::cos(i / 7.0));
  chart.ShowItems();
  platform::PresentChangedSurfaces();
  EXPECT_EQ(DifferFromDevicePicture(testsupport::OnScreen(widget), chart), 0);
}

TEST(PlotvaneWidgetDevice, TheChartIsShownAtDevicePixels) {
  testsupport::TFixedTextScope fixedText;
  plotvane::PlotvaneWidget widget;
  SineChart(widget);
  zrb::TPlotvane& chart = widget.chart();
  // A horizontal line one pixel wide at the middle of the data area.
  chart.SetDataColor(platform::clBlue);
  chart.MoveTo(0, 0.5);
  chart.LineTo(10, 0.5);
  testsupport::Show(widget);
  EXPECT_EQ(chart.DeviceScale().Ratio(), 2.0);
  const platform::TBitmap* device = chart.DevicePicture();
  ASSERT_NE(device, nullptr);
  const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(shown.size(), QSize(480, 360));
  EXPECT_EQ(testsupport::CompareArea(
                0, 0, device->Width(), device->Height(),
                [&](int x, int y) {
                  return reinterpret_cast<const std::uint32_t*>(shown.constScanLine(y))[x];
                },
                [&](int x, int y) { return device->ScanLine(y)[x] | 0xFF000000u; })
                .Count,
            0);
  int px, py;
  chart.WorldToPixel(1, 5, 0.5, px, py);
  // Two device rows of the blue line at 2 * py - 1 and 2 * py (a wide pen sits up), not the
  // block 2 * py, 2 * py + 1 of the enlarged logical pixel.
  const auto blue = [&](int Y) { return QColor(shown.pixel(2 * px, Y)) == QColor(Qt::blue); };
  EXPECT_TRUE(blue(2 * py - 1));
  EXPECT_TRUE(blue(2 * py));
  EXPECT_FALSE(blue(2 * py + 1));
}

}  // namespace
