// An axis widget on a screen of ratio 2 shows its axis drawn at device pixels: the picture of its
// twin, a scale with every pixel quantity twice as large drawn at ratio 1.
#include <gtest/gtest.h>

#include <QImage>

#include "plotvane/platform/Graphics.h"
#include "plotvane/widgets/ScaleWidget.h"
#include "tests/support/QtWindow.h"

namespace {

void Configure(zrb::TScale& S) {
  S.SetScaleType(zrb::TScaleType::sctYL);
  S.SetRangeLow(-5);
  S.SetRangeHigh(45);
  S.SetCaption("Volt");
  S.SetColorScale(0x803010);
  S.SetFrameStyle(zrb::TFrameStyle::fsEngraved);
}

TEST(ScaleWidgetDevice, TheAxisIsDrawnAtDevicePixels) {
  const auto previous = platform::SetTextEngine(platform::MakeFixedMetricsTextEngine());
  {
    plotvane::ScaleWidget widget;
    widget.resize(150, 120);
    Configure(widget.scale());
    testsupport::Show(widget);
    const QImage shown = widget.grab().toImage();
    EXPECT_EQ(widget.scale().DeviceScale().Ratio(), 2.0);
    ASSERT_EQ(shown.size(), QSize(300, 240));

    zrb::TScale twin(nullptr);
    twin.SetBounds(0, 0, 300, 240);
    Configure(twin);
    twin.SetMarginTop(40);
    twin.SetMarginBottom(40);
    twin.SetMarginLeft(40);
    twin.SetMarginRight(40);
    twin.SetCaptionPosX(8);
    twin.SetCaptionPosY(8);
    twin.Font()->Assign(widget.scale().Font());
    twin.Font()->ScaleToDevice(platform::TDeviceScale(2));
    twin.SetPixelMultiple(2);
    twin.PaintOnce();
    EXPECT_EQ(testsupport::DifferingPixels(shown, QPoint(0, 0), twin), 0);
  }
  platform::SetTextEngine(previous);
}

}  // namespace
