// A Qt widget showing one standalone axis (a scale control drawing into its own window) at the
// widget's size, in any layout; grab() returns the scale's picture. Create it after the
// program's QApplication.
#pragma once

#include <QWidget>
#include <memory>

#include "plotvane/platform/Export.h"
#include "plotvane/scale/Scale.h"

namespace plotvane {

namespace detail {
class ControlSite;
}

class PLOTVANE_EXPORT ScaleWidget : public QWidget {
 public:
  // Creates the widget and a new scale shown inside it; attaches the platform to the running
  // QApplication on first use. Destroying the widget destroys the scale.
  explicit ScaleWidget(QWidget* parent = nullptr);
  ~ScaleWidget() override;

  // The scale this widget shows.
  zrb::TScale& scale() { return *FScale; }
  const zrb::TScale& scale() const { return *FScale; }

  // The scale's size as it is created.
  QSize sizeHint() const override;

 protected:
  // The scale takes the widget's new size and repaints.
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::unique_ptr<zrb::TScale> FScale;
  std::unique_ptr<detail::ControlSite> FSite;
};

}  // namespace plotvane
