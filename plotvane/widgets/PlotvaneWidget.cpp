#include "plotvane/widgets/PlotvaneWidget.h"

#include <QResizeEvent>

#include "plotvane/widgets/ControlSite.h"

namespace plotvane {

PlotvaneWidget::PlotvaneWidget(QWidget* parent)
    : QWidget(parent), FChart(std::make_unique<zrb::TPlotvane>(nullptr)) {
  FSite = std::make_unique<detail::ControlSite>(*this, *FChart);
}

PlotvaneWidget::~PlotvaneWidget() = default;

QSize PlotvaneWidget::sizeHint() const {
  return FSite->DefaultSize();
}

void PlotvaneWidget::resizeEvent(QResizeEvent* event) {
  // The site sizes the widget while it is being made, before FSite holds it.
  if (FSite) FSite->Resize(event->size().width(), event->size().height());
}

}  // namespace plotvane
