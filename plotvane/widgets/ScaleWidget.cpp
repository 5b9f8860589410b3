#include "plotvane/widgets/ScaleWidget.h"

#include <QResizeEvent>

#include "plotvane/widgets/ControlSite.h"

namespace plotvane {

ScaleWidget::ScaleWidget(QWidget* parent)
    : QWidget(parent), FScale(std::make_unique<zrb::TScale>(nullptr)) {
  FSite = std::make_unique<detail::ControlSite>(*this, *FScale);
}

ScaleWidget::~ScaleWidget() = default;

QSize ScaleWidget::sizeHint() const {
  return FSite->DefaultSize();
}

void ScaleWidget::resizeEvent(QResizeEvent* event) {
  // The site sizes the widget while it is being made, before FSite holds it.
  if (FSite) FSite->Resize(event->size().width(), event->size().height());
}

}  // namespace plotvane
