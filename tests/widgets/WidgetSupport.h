// Helpers of the widget tests: showing a window, sending mouse input through the window system as
// a person's mouse would, and comparing what a widget shows with its control's surface.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <string>
#include <vector>

#include "chart/ShareSupport.h"
#include "plotvane/Plotvane.h"

namespace widgets_test {

inline void Show(QWidget& Window) {
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  QApplication::processEvents();
}

// The point At of Widget in the coordinates of its top-level window.
inline QPoint InWindow(const QWidget& Widget, QPoint At) {
  return Widget.mapTo(Widget.window(), At);
}

inline QWindow* WindowOf(const QWidget& Widget) {
  return Widget.window()->windowHandle();
}

// Pixels of Shown, from Origin on, that differ from the control's surface (colour and opacity).
inline int DifferingPixels(const QImage& Shown, QPoint Origin, platform::TCustomControl& Control) {
  const QImage shown = Shown.convertToFormat(QImage::Format_ARGB32);
  const platform::TBitmap& surface = Control.Surface();
  if (shown.width() < Origin.x() + surface.Width() ||
      shown.height() < Origin.y() + surface.Height())
    return -1;
  int differing = 0;
  for (int y = 0; y < surface.Height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(shown.constScanLine(Origin.y() + y));
    const std::uint32_t* expected = surface.ScanLine(y);
    for (int x = 0; x < surface.Width(); ++x)
      if (row[Origin.x() + x] != (expected[x] | 0xFF000000u)) ++differing;
  }
  return differing;
}

// The same for the whole of what the widget's grab() returns, which is the control's size.
inline int DifferingPixels(QWidget& Widget, platform::TCustomControl& Control) {
  const QImage shown = Widget.grab().toImage();
  if (shown.size() != QSize(Control.Surface().Width(), Control.Surface().Height())) return -1;
  return DifferingPixels(shown, QPoint(0, 0), Control);
}

// A curve over the whole X range of layer 1, so that any picture of the chart shows it.
inline void PlotSine(zrb::TPlotvane& Chart, platform::TColor Color) {
  Chart.Scale1X()->SetRangeLow(0);
  Chart.Scale1X()->SetRangeHigh(100);
  Chart.Scale1Y()->SetRangeLow(-1);
  Chart.Scale1Y()->SetRangeHigh(1);
  Chart.ClearItems();
  Chart.SetDataColor(Color);
  Chart.MoveTo(0, 0);
  for (int i = 1; i <= 200; ++i)
    Chart.LineTo(i * 0.5, 0.8 * std::sin(i * 0.05));
  Chart.ShowItems();
}

}  // namespace widgets_test
