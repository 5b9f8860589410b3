/*
 * Converts colours, pen styles, pens and fonts between Qt and the platform layer the chart draws
 * with. The pen functions are built on the colour and style converters, so a change to those
 * reaches pens as well. Functions that take a target write into an object the caller owns, while
 * the others return a new value. Nothing is kept between calls.
 */
#include "plotvane/widgets/QtTypes.h"

#include <algorithm>
#include <cmath>

#include "plotvane/platform/qt/QtText.h"

namespace plotvane {

using platform::TPenStyle;

platform::TColor toTColor(const QColor& color) {
  // One conversion up front lets a colour specified as HSV or CMYK give its red, green and blue
  // from the same RGB value.
  const QColor rgb = color.toRgb();
  return platform::RGB(rgb.red(), rgb.green(), rgb.blue());
}

QColor toQColor(platform::TColor color) {
  const platform::TColor rgb = platform::ColorToRGB(color);
  return QColor(platform::GetRValue(rgb), platform::GetGValue(rgb), platform::GetBValue(rgb));
}

TPenStyle toTPenStyle(Qt::PenStyle style) {
  switch (style) {
    case Qt::DashLine:
      return TPenStyle::psDash;
    case Qt::DotLine:
      return TPenStyle::psDot;
    case Qt::DashDotLine:
      return TPenStyle::psDashDot;
    case Qt::DashDotDotLine:
      return TPenStyle::psDashDotDot;
    case Qt::NoPen:
      return TPenStyle::psClear;
    default:
      return TPenStyle::psSolid;
  }
}

Qt::PenStyle toQtPenStyle(TPenStyle style) {
  switch (style) {
    case TPenStyle::psDash:
      return Qt::DashLine;
    case TPenStyle::psDot:
      return Qt::DotLine;
    case TPenStyle::psDashDot:
      return Qt::DashDotLine;
    case TPenStyle::psDashDotDot:
      return Qt::DashDotDotLine;
    case TPenStyle::psClear:
      return Qt::NoPen;
    default:
      return Qt::SolidLine;
  }
}

namespace {
int PenWidth(const QPen& pen) {
  const double w = pen.widthF();
  // Rounds halves away from zero, then clamps: 2.5 gives 3, 0.4 gives 1 and 300 gives 255. NaN and
  // infinity are sorted out first, because lround has no defined result for them.
  return std::isfinite(w) ? std::clamp(static_cast<int>(std::lround(w)), 1, 255) : 1;
}
}  // namespace

void assignPen(platform::TPen& target, const QPen& pen) {
  target.SetColor(toTColor(pen.color()));
  target.SetStyle(toTPenStyle(pen.style()));
  target.SetWidth(PenWidth(pen));
}

QPen toQPen(platform::TColor color, TPenStyle style, int width) {
  QPen pen(toQColor(color));
  pen.setStyle(toQtPenStyle(style));
  // Qt treats width 0 as a cosmetic pen, so it is raised to 1. There is no upper limit here,
  // unlike in PenWidth.
  pen.setWidth(std::max(width, 1));
  return pen;
}

void assignFont(platform::TFont& target, const QFont& font) {
  // The changes go into a copy of the target, so whatever is not set below, such as the colour,
  // keeps the target's value.
  platform::TFont f;
  f.Assign(&target);
  f.SetName(font.family().toStdString());
  // Qt reports -1 for the unit a font was not sized in, so the positive one decides. 13 pixels
  // become height -13, the negative sign meaning character height; 10.5 points become size 11.
  // With neither positive, the target's size stays.
  if (font.pixelSize() > 0)
    f.SetHeight(-font.pixelSize());
  else if (font.pointSizeF() > 0)
    f.SetSize(static_cast<int>(std::lround(font.pointSizeF())));
  // Starting from an empty set makes the Qt font decide all four styles: a target that was bold
  // loses it when the Qt font is not.
  platform::TFontStyles styles;
  if (font.bold()) styles.Include(platform::TFontStyle::fsBold);
  if (font.italic()) styles.Include(platform::TFontStyle::fsItalic);
  if (font.underline()) styles.Include(platform::TFontStyle::fsUnderline);
  if (font.strikeOut()) styles.Include(platform::TFontStyle::fsStrikeOut);
  f.SetStyle(styles);
  // One change for the whole font.
  target.Assign(&f);
}

QFont toQFont(const platform::TFont& font) {
  return platform::qt::ToQFont(font);
}

}  // namespace plotvane
