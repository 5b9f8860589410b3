/*
 * Presents a scale control as an ordinary Qt widget. Getters read the scale directly and convert
 * the result to Qt types; setters convert the other way and make their change inside
 * platform::DeliverEvent. Size and font changes of the widget are passed on to the scale, and the
 * scale in turn supplies the size hint through its site. The widget keeps no copy of the settings,
 * so changes made directly on the scale show up in the getters.
 */
#include "plotvane/widgets/ScaleWidget.h"

#include <QEvent>
#include <QResizeEvent>

#include "plotvane/platform/Application.h"
#include "plotvane/widgets/ControlSite.h"
#include "plotvane/widgets/QtTypes.h"

namespace plotvane {

ScaleWidget::ScaleWidget(QWidget* parent)
    : QWidget(parent), FScale(std::make_unique<zrb::TScale>(nullptr)) {
  // The site takes a reference to the scale, so the scale has to exist first. The members are
  // declared in that order too, which destroys the site before the scale it refers to.
  FSite = std::make_unique<detail::ControlSite>(*this, *FScale);
}

// Defined here because the header only forward-declares ControlSite, and unique_ptr needs the
// complete type to delete it.
ScaleWidget::~ScaleWidget() = default;

QSize ScaleWidget::sizeHint() const {
  return FSite->DefaultSize();
}

void ScaleWidget::resizeEvent(QResizeEvent* event) {
  // The site sizes the widget while it is being made, before FSite holds it.
  if (FSite) FSite->Resize(event->size().width(), event->size().height());
}

void ScaleWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange && FScale)
    platform::DeliverEvent([&] { assignFont(*FScale->Font(), font()); });
  // The base class still gets every change event, font changes included, after the scale has taken
  // the new font.
  QWidget::changeEvent(event);
}

QPointF ScaleWidget::range() const {
  return QPointF(FScale->RangeLow(), FScale->RangeHigh());
}

void ScaleWidget::setRange(const QPointF& range) {
  setRange(range.x(), range.y());
}

void ScaleWidget::setRange(double low, double high) {
  // The old range is compared with the one read back, not with the arguments, because the scale's
  // setters may adjust an end. From (0, 100), setting (5, 5) ends as (6, 5), and that is the range
  // the signal carries.
  const QPointF before = range();
  platform::DeliverEvent([&] {
    FScale->SetRangeLow(low);
    FScale->SetRangeHigh(high);
  });
  // Emitted after both ends are set, so a slot does not see a half-changed range.
  if (range() != before) emit rangeChanged(range());
}

bool ScaleWidget::logarithmic() const {
  return FScale->Logarithmic();
}
void ScaleWidget::setLogarithmic(bool on) {
  platform::DeliverEvent([&] { FScale->SetLogarithmic(on); });
}
QString ScaleWidget::caption() const {
  return QString::fromStdString(FScale->Caption());
}
void ScaleWidget::setCaption(const QString& caption) {
  platform::DeliverEvent([&] { FScale->SetCaption(caption.toStdString()); });
}
QColor ScaleWidget::scaleColor() const {
  return toQColor(FScale->ColorScale());
}
void ScaleWidget::setScaleColor(const QColor& color) {
  platform::DeliverEvent([&] { FScale->SetColorScale(toTColor(color)); });
}
QColor ScaleWidget::backgroundColor() const {
  return toQColor(FScale->ColorBackGnd());
}
void ScaleWidget::setBackgroundColor(const QColor& color) {
  platform::DeliverEvent([&] { FScale->SetColorBackGnd(toTColor(color)); });
}
bool ScaleWidget::transparent() const {
  return FScale->Transparent();
}
void ScaleWidget::setTransparent(bool on) {
  platform::DeliverEvent([&] { FScale->SetTransparent(on); });
}

void ScaleWidget::setFrameColors(const QColor& line, const QColor& shadow,
                                 const QColor& highlight) {
  platform::DeliverEvent([&] {
    FScale->SetFrameLineColor(toTColor(line));
    FScale->SetFrameShadowColor(toTColor(shadow));
    FScale->SetFrameHighlightColor(toTColor(highlight));
    // The frame colours are plain fields: the new ones show from the next paint, asked for here.
    FScale->Invalidate();
  });
}

}  // namespace plotvane
