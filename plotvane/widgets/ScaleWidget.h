// A Qt widget showing one standalone axis (a scale control drawing into its own window) at the
// widget's size, in any layout; grab() returns the scale's picture. Create it after the
// program's QApplication.
//
// Like PlotvaneWidget it speaks Qt for what it sets: colours as QColor, the range as a QPointF
// (low, high), the labels in the widget's own font (QWidget::setFont), and rangeChanged() when
// the range set through the widget changes.
#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <memory>

#include "plotvane/platform/Export.h"
#include "plotvane/scale/Scale.h"

namespace plotvane {

namespace detail {
class ControlSite;
}

class PLOTVANE_EXPORT ScaleWidget : public QWidget {
  Q_OBJECT
  // The values at the start (left, bottom) and the end of the axis as (low, high).
  Q_PROPERTY(QPointF range READ range WRITE setRange NOTIFY rangeChanged)
  Q_PROPERTY(bool logarithmic READ logarithmic WRITE setLogarithmic)
  Q_PROPERTY(QString caption READ caption WRITE setCaption)
  // The axis line, ticks and labels; the background of a scale that is not transparent.
  Q_PROPERTY(QColor scaleColor READ scaleColor WRITE setScaleColor)
  Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
  Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)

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

  // The range as (RangeLow, RangeHigh); setting it sets the low end, then the high end, by the
  // scale's own setters: equal ends move the low end to high + 1, as setting them one by one does.
  QPointF range() const;
  void setRange(const QPointF& range);
  void setRange(double low, double high);
  bool logarithmic() const;
  void setLogarithmic(bool on);
  QString caption() const;
  void setCaption(const QString& caption);
  QColor scaleColor() const;
  void setScaleColor(const QColor& color);
  QColor backgroundColor() const;
  void setBackgroundColor(const QColor& color);
  bool transparent() const;
  void setTransparent(bool on);
  // The frame's line, dark bevel and light bevel colours.
  void setFrameColors(const QColor& line, const QColor& shadow, const QColor& highlight);

 signals:
  // The range changed through setRange (changes made on scale() directly are the program's own).
  void rangeChanged(const QPointF& range);

 protected:
  // The scale takes the widget's new size and repaints.
  void resizeEvent(QResizeEvent* event) override;
  // The widget's font is the scale's: its labels and caption follow.
  void changeEvent(QEvent* event) override;

 private:
  std::unique_ptr<zrb::TScale> FScale;
  std::unique_ptr<detail::ControlSite> FSite;
};

}  // namespace plotvane
