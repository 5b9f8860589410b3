// A Qt widget showing one chart at its own size: it goes into any layout, passes the mouse to the
// chart (pan, zoom, zoom windows, crosshairs, as the chart's MouseAction says) and grab() returns
// the chart's picture. Create it after the program's QApplication.
#pragma once

#include <QWidget>
#include <memory>

#include "plotvane/chart/Plotvane.h"

namespace plotvane {

namespace detail {
class ControlSite;
}

class PlotvaneWidget : public QWidget {
 public:
  // Creates the widget and a new chart shown inside it; attaches the platform to the running
  // QApplication on first use. Destroying the widget destroys the chart.
  explicit PlotvaneWidget(QWidget* parent = nullptr);
  ~PlotvaneWidget() override;

  // The chart this widget shows; configure it and draw into it through its own operations.
  zrb::TPlotvane& chart() { return *FChart; }
  const zrb::TPlotvane& chart() const { return *FChart; }

  // The chart's size as it is created.
  QSize sizeHint() const override;

 protected:
  // The chart takes the widget's new size and repaints.
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::unique_ptr<zrb::TPlotvane> FChart;
  std::unique_ptr<detail::ControlSite> FSite;
};

}  // namespace plotvane
