// Conversions between Qt's types and the chart's: colours, pens, brushes, fonts and world
// rectangles. The chart keeps colours as 0x00BBGGRR values (system colours resolved through the
// platform's table), pens as colour, style and whole-pixel width.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QRectF>

#include "plotvane/chart/Plotvane.h"

namespace plotvane {

// The chart's colour for a Qt colour (its alpha is dropped: the chart draws opaquely).
platform::TColor toTColor(const QColor& color);
// The Qt colour of a chart colour; system colours come out as the platform resolves them.
QColor toQColor(platform::TColor color);

// Pen styles: Qt's custom dash patterns become solid lines.
platform::TPenStyle toTPenStyle(Qt::PenStyle style);
Qt::PenStyle toQtPenStyle(platform::TPenStyle style);

// A Qt pen's colour, style and width (rounded, at least 1 pixel) onto a chart pen, and back.
void assignPen(platform::TPen& target, const QPen& pen);
QPen toQPen(platform::TColor color, platform::TPenStyle style, int width);

// A Qt font's family, pixel or point size, weight, slant, underline, strike-out and the given
// colour onto a chart font, and back.
void assignFont(platform::TFont& target, const QFont& font);
QFont toQFont(const platform::TFont& font);

// A layer's world ranges as a rectangle: left and top are the X and Y RangeLow, right and bottom
// the X and Y RangeHigh (a reversed axis gives a negative width or height).
inline QRectF rangeRect(double loX, double loY, double hiX, double hiY) {
  return QRectF(QPointF(loX, loY), QPointF(hiX, hiY));
}

}  // namespace plotvane
