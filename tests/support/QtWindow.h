// Windows of Qt's own platform (offscreen in the unit tests): showing one and waiting until it is
// exposed, and comparing what a widget shows with its control's surface through the one pixel
// comparison.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPoint>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdint>

#include "plotvane/platform/Controls.h"
#include "tests/support/PixelCompare.h"

namespace testsupport {

// Shows Window and returns once it is exposed and the events of showing it are handled.
inline void Show(QWidget& Window) {
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  QApplication::processEvents();
}

// What the window system shows of Widget now, without a paint of its own. On the offscreen
// platform at a ratio above 1 this is the window's device pixels from its top left corner, as many
// as it has logical ones.
inline QImage OnScreen(QWidget& Widget) {
  QApplication::processEvents();
  return Widget.screen()
      ->grabWindow(Widget.winId())
      .toImage()
      .convertToFormat(QImage::Format_ARGB32);
}

// The pixels of Shown, from Origin on, that differ from the control's surface in colour or
// opacity (the surface is opaque); -1 when Shown does not hold the whole surface there.
inline long long DifferingPixels(const QImage& Shown, QPoint Origin,
                                 platform::TCustomControl& Control) {
  const QImage shown = Shown.convertToFormat(QImage::Format_ARGB32);
  const platform::TBitmap& surface = Control.Surface();
  if (shown.width() < Origin.x() + surface.Width() ||
      shown.height() < Origin.y() + surface.Height())
    return -1;
  return CompareArea(
             0, 0, surface.Width(), surface.Height(),
             [&](int x, int y) {
               return reinterpret_cast<const std::uint32_t*>(
                   shown.constScanLine(Origin.y() + y))[Origin.x() + x];
             },
             [&](int x, int y) { return surface.ScanLine(y)[x] | 0xFF000000u; })
      .Count;
}

// The same for the whole of what the widget's grab() returns, which is the control's size.
inline long long DifferingPixels(QWidget& Widget, platform::TCustomControl& Control) {
  const QImage shown = Widget.grab().toImage();
  if (shown.size() != QSize(Control.Surface().Width(), Control.Surface().Height())) return -1;
  return DifferingPixels(shown, QPoint(0, 0), Control);
}

}  // namespace testsupport
