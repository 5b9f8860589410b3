// Printing: the chart on one page through the same drawing calls as render().
#include <QPainter>
#include <QPrinter>

#include "plotvane/widgets/PlotvaneWidget.h"

namespace plotvane {

bool PlotvaneWidget::print(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  // As large as the page allows, with the chart's proportions, in the page's top-left corner.
  const double w = std::max(chart().Width(), 1), h = std::max(chart().Height(), 1);
  const double scale = std::min(page.width() / w, page.height() / h);
  render(painter, QRectF(0, 0, w * scale, h * scale));
  return painter.end();
}

}  // namespace plotvane
