// A window on a screen of ratio 2 (the whole program runs with QT_SCALE_FACTOR=2): the host tells
// the control the ratio before its paint, shows a device picture one device pixel for one, and
// enlarges the logical surface of a control that has none, as the window system always did.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdlib>

#include "plotvane/platform/Controls.h"
#include "plotvane/widgets/ControlSite.h"
#include "tests/support/QtWindow.h"

namespace {

using platform::TBitmap;
using platform::TColor;

// Draws one colour on its logical surface and, when asked for one, a device picture whose
// device pixels alternate between two colours column by column.
class TTwoPictures : public platform::TCustomControl {
 public:
  explicit TTwoPictures(bool Device) : TCustomControl(nullptr), FDevice(Device) {
    SetBounds(0, 0, 40, 30);
  }
  void Paint() override {
    ++Paints;
    PaintedAt = DeviceScale().Ratio();
    Canvas()->Brush()->SetColor(platform::clRed);
    Canvas()->FillRect({0, 0, Width(), Height()});
    const platform::TDeviceScale& s = DeviceScale();
    FPicture.SetSize(s.Size(Width()), s.Size(Height()));
    for (int y = 0; y < FPicture.Height(); ++y)
      for (int x = 0; x < FPicture.Width(); ++x)
        FPicture.SetPixel(x, y, x % 2 == 0 ? platform::clBlue : platform::clLime);
  }
  const TBitmap* DevicePicture() override { return FDevice ? &FPicture : nullptr; }

  int Paints = 0;
  double PaintedAt = 0;

 private:
  bool FDevice;
  TBitmap FPicture;
};

QImage Shown(QWidget& Widget) {
  testsupport::Show(Widget);
  return Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb Rgb(TColor C) {
  return qRgb(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF);
}

TEST(HostDevicePicture, ADevicePictureIsShownAtDevicePixels) {
  QWidget widget;
  TTwoPictures control(true);
  plotvane::detail::ControlSite site(widget, control);
  const QImage image = Shown(widget);
  EXPECT_EQ(control.PaintedAt, 2.0);
  ASSERT_EQ(image.size(), QSize(80, 60));
  for (int y : {0, 31, 59})
    for (int x = 0; x < 80; ++x)
      ASSERT_EQ(image.pixel(x, y), Rgb(x % 2 == 0 ? platform::clBlue : platform::clLime))
          << x << "," << y;
}

TEST(HostDevicePicture, DrawingOutsidePaintShowsTheSurfaceUntilTheNextPaint) {
  QWidget widget;
  TTwoPictures control(true);
  plotvane::detail::ControlSite site(widget, control);
  Shown(widget);
  ASSERT_EQ(testsupport::OnScreen(widget).pixel(1, 1), Rgb(platform::clLime));
  // A frame drawn as a drag draws it, outside Paint.
  control.Canvas()->Pen()->SetColor(platform::clBlack);
  control.Canvas()->Rectangle(0, 0, 10, 10);
  control.PresentChanges();
  const QImage during = testsupport::OnScreen(widget);
  EXPECT_EQ(during.pixel(0, 0), Rgb(platform::clBlack));
  EXPECT_EQ(during.pixel(1, 1), Rgb(platform::clBlack));
  EXPECT_EQ(during.pixel(4, 4), Rgb(platform::clRed));
  const int paints = control.Paints;
  control.Invalidate();
  QApplication::processEvents();
  EXPECT_GT(control.Paints, paints);
  EXPECT_EQ(testsupport::OnScreen(widget).pixel(1, 1), Rgb(platform::clLime));
}

TEST(HostDevicePicture, WithoutOneTheLogicalSurfaceIsEnlarged) {
  QWidget widget;
  TTwoPictures control(false);
  plotvane::detail::ControlSite site(widget, control);
  const QImage image = Shown(widget);
  EXPECT_EQ(control.DeviceScale().Ratio(), 2.0);
  ASSERT_EQ(image.size(), QSize(80, 60));
  EXPECT_EQ(image.pixel(0, 0), Rgb(platform::clRed));
  EXPECT_EQ(image.pixel(79, 59), Rgb(platform::clRed));
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QT_SCALE_FACTOR", "2", 1);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
