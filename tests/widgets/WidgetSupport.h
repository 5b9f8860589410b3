// Helpers of the widget tests: sending mouse input through the window system as a person's mouse
// would, and a curve every picture of a chart shows. Showing a window and comparing what a widget
// shows with its control's surface are the test support's (QtWindow.h).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <string>
#include <vector>

#include "plotvane/Plotvane.h"
#include "tests/support/QtWindow.h"

namespace widgets_test {

using testsupport::DifferingPixels;
using testsupport::Show;

// The point At of Widget in the coordinates of its top-level window.
inline QPoint InWindow(const QWidget& Widget, QPoint At) {
  return Widget.mapTo(Widget.window(), At);
}

inline QWindow* WindowOf(const QWidget& Widget) {
  return Widget.window()->windowHandle();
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
