// A Qt widget showing one chart at its own size: it goes into any layout, passes the mouse to the
// chart (pan, zoom, zoom windows, crosshairs, as the chart's MouseAction says) and grab() returns
// the chart's picture. Create it after the program's QApplication.
//
// Beside the chart itself (chart()), the widget speaks Qt: colours, pens and fonts as QColor,
// QPen and QFont, world points and ranges as QPointF and QRectF, data from std::span, QList<double>
// or QList<QPointF>, signals for what happens and properties for the main settings. The signals
// follow the chart's events without taking them: a handler the program sets on the chart still
// runs, and the signal comes after it.
#pragma once

#include <QBrush>
#include <QList>
#include <QMargins>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <memory>
#include <span>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/Export.h"

class QPainter;
class QPrinter;

namespace plotvane {

namespace detail {
class ControlSite;
class WidgetObserver;
}  // namespace detail

class PLOTVANE_EXPORT PlotvaneWidget : public QWidget {
  Q_OBJECT
  // Interaction, all off by default (see the chart's WheelZoom, ViewHistory, KeyboardNavigation).
  Q_PROPERTY(MouseAction mouseAction READ mouseAction WRITE setMouseAction)
  Q_PROPERTY(bool wheelZoom READ wheelZoom WRITE setWheelZoom)
  Q_PROPERTY(double wheelZoomFactor READ wheelZoomFactor WRITE setWheelZoomFactor)
  Q_PROPERTY(bool viewHistory READ viewHistory WRITE setViewHistory)
  Q_PROPERTY(int viewHistoryDepth READ viewHistoryDepth WRITE setViewHistoryDepth)
  Q_PROPERTY(bool keyboardNavigation READ keyboardNavigation WRITE setKeyboardNavigation)
  // Look: margins around the data area, colours, grid, caption.
  Q_PROPERTY(QMargins margins READ margins WRITE setMargins)
  Q_PROPERTY(QColor chartColor READ chartColor WRITE setChartColor)
  Q_PROPERTY(QColor windowColor READ windowColor WRITE setWindowColor)
  Q_PROPERTY(QColor frameColor READ frameColor WRITE setFrameColor)
  Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor)
  Q_PROPERTY(GridStyle gridStyle READ gridStyle WRITE setGridStyle)
  Q_PROPERTY(QString caption READ caption WRITE setCaption)
  Q_PROPERTY(bool autoRedraw READ autoRedraw WRITE setAutoRedraw)
  // The legend and the value readout, both off by default.
  Q_PROPERTY(bool legendVisible READ legendVisible WRITE setLegendVisible)
  Q_PROPERTY(LegendPlacement legendPlacement READ legendPlacement WRITE setLegendPlacement)
  Q_PROPERTY(bool readoutEnabled READ readoutEnabled WRITE setReadoutEnabled)
  Q_PROPERTY(ReadoutStyle readoutStyle READ readoutStyle WRITE setReadoutStyle)
  Q_PROPERTY(int readoutSeries READ readoutSeries WRITE setReadoutSeries)
  // Where the mouse was last, in world values of the chart's CurrentLayer.
  Q_PROPERTY(QPointF mouseWorldPosition READ mouseWorldPosition NOTIFY mouseMoved)

 public:
  // What a drag with the left button does (the chart's MouseAction, same numbers).
  enum class MouseAction {
    None = 0,
    Pan = 1,
    PanHorizontal = 2,
    PanVertical = 3,
    RubberBand = 4,
    ZoomWindow = 6,          // the window's corners keep the direction they were dragged in
    ZoomWindowOriented = 7,  // the window always keeps the axes' directions
    ZoomDrag = 8,
    DragCrossHair = 9,
    DragLabel = 10,  // text labels and the legend
  };
  Q_ENUM(MouseAction)
  // The chart's GridStyle, same order.
  enum class GridStyle {
    None,
    Points,
    VerticalLines,
    HorizontalLines,
    Lines,
    HorizontalDotLines,
    VerticalDotLines,
    DotLines
  };
  Q_ENUM(GridStyle)
  enum class LegendPlacement { TopLeft, TopRight, BottomLeft, BottomRight, Free };
  Q_ENUM(LegendPlacement)
  // Label: the values in a box beside the point; ToolTip: in a tooltip at the point.
  enum class ReadoutStyle { Label, ToolTip };
  Q_ENUM(ReadoutStyle)

  // Creates the widget and a new chart shown inside it; attaches the platform to the running
  // QApplication on first use. Destroying the widget destroys the chart.
  explicit PlotvaneWidget(QWidget* parent = nullptr);
  ~PlotvaneWidget() override;

  // The chart this widget shows; configure it and draw into it through its own operations.
  zrb::TPlotvane& chart() { return *FChart; }
  const zrb::TPlotvane& chart() const { return *FChart; }

  // The chart's size as it is created.
  QSize sizeHint() const override;

  // --- data -------------------------------------------------------------------------------------
  // What new lines, marks and text take: the pen (colour, style, width), the brush's colour (the
  // fill of line items) and the layer (1..16). They leave what was added before as it is.
  void setPen(const QPen& pen);
  QPen pen() const;
  void setBrush(const QBrush& brush);
  QBrush brush() const;
  void setLayer(int layer);
  int layer() const;

  // A polyline through the points, in the current pen and layer. Unequal x and y lengths use the
  // shorter; fewer than one point adds nothing. What is added shows when the event loop next
  // runs (or at once with showItems()).
  void addLine(std::span<const double> x, std::span<const double> y);
  void addLine(const QList<double>& x, const QList<double>& y);
  void addLine(const QList<QPointF>& points);
  // A mark of type markType (the chart's marks 0..255, e.g. 8 a filled square, 17 a circle) at
  // each point, in the current pen's colour.
  void addMarks(std::span<const double> x, std::span<const double> y, int markType);
  void addMarks(const QList<double>& x, const QList<double>& y, int markType);
  void addMarks(const QList<QPointF>& points, int markType);
  // Text (at most 16 characters; longer text is cut) at a world point, in the pen's colour,
  // aligned on the point horizontally by alignment (left, right or centred), in pointSize points
  // (0: the chart font's size).
  void addText(const QPointF& at, const QString& text, Qt::Alignment alignment = Qt::AlignLeft,
               int pointSize = 0);

  // A named series: its line in pen (Qt::NoPen for none), a mark of markType at every point
  // (-1 for none), a patch of brush in the legend when it has a colour. Returns its number, for
  // the legend and the readout. The points may also come as std::span or QList<double> pairs.
  int addSeries(const QString& name, const QList<QPointF>& points, const QPen& pen,
                int markType = -1, const QBrush& brush = Qt::NoBrush);
  int addSeries(const QString& name, std::span<const double> x, std::span<const double> y,
                const QPen& pen, int markType = -1, const QBrush& brush = Qt::NoBrush);
  int seriesCount() const;
  QString seriesName(int series) const;
  void setSeriesName(int series, const QString& name);

  // --- ranges and mapping ----------------------------------------------------------------------
  // The world ranges of a layer (1..16) as a rectangle from (X RangeLow, Y RangeLow) to
  // (X RangeHigh, Y RangeHigh); setting them honours joined layers and repaints.
  QRectF layerRange(int layer) const;
  void setLayerRange(int layer, const QRectF& range);
  // Control pixel to world point of a layer and back (layer 0: the chart's CurrentLayer).
  QPointF mapToWorld(const QPoint& pixel, int layer = 0) const;
  QPoint mapFromWorld(const QPointF& world, int layer = 0) const;
  QPointF mouseWorldPosition() const { return FMouseWorld; }

  // --- properties ------------------------------------------------------------------------------
  MouseAction mouseAction() const;
  void setMouseAction(MouseAction action);
  bool wheelZoom() const;
  void setWheelZoom(bool on);
  double wheelZoomFactor() const;
  void setWheelZoomFactor(double factor);
  bool viewHistory() const;
  void setViewHistory(bool on);
  int viewHistoryDepth() const;
  void setViewHistoryDepth(int depth);
  bool keyboardNavigation() const;
  void setKeyboardNavigation(bool on);
  QMargins margins() const;
  void setMargins(const QMargins& margins);
  QColor chartColor() const;
  void setChartColor(const QColor& color);
  QColor windowColor() const;
  void setWindowColor(const QColor& color);
  QColor frameColor() const;
  void setFrameColor(const QColor& color);
  QColor gridColor() const;
  void setGridColor(const QColor& color);
  GridStyle gridStyle() const;
  void setGridStyle(GridStyle style);
  QString caption() const;
  void setCaption(const QString& caption);
  bool autoRedraw() const;
  void setAutoRedraw(bool on);
  bool legendVisible() const;
  void setLegendVisible(bool on);
  LegendPlacement legendPlacement() const;
  void setLegendPlacement(LegendPlacement placement);
  // The legend's names and the readout's values in these fonts.
  void setLegendFont(const QFont& font);
  void setReadoutFont(const QFont& font);
  // The legend's border and fill (an invalid fill: none); the readout's mark and label border,
  // and the label's fill.
  void setLegendColors(const QColor& border, const QColor& fill);
  void setReadoutColors(const QColor& mark, const QColor& fill);
  // Crosshair 1..4: its line colour (an invalid colour for another number, which is ignored).
  QColor crossHairColor(int crossHair) const;
  void setCrossHairColor(int crossHair, const QColor& color);
  // The X (Qt::Horizontal) or Y (Qt::Vertical) axis of a layer (1..16; another layer is
  // ignored): the colour of its line, ticks and labels, and its labels' font.
  QColor axisColor(int layer, Qt::Orientation axis) const;
  void setAxisColor(int layer, Qt::Orientation axis, const QColor& color);
  QFont axisFont(int layer, Qt::Orientation axis) const;
  void setAxisFont(int layer, Qt::Orientation axis, const QFont& font);
  bool readoutEnabled() const;
  void setReadoutEnabled(bool on);
  ReadoutStyle readoutStyle() const;
  void setReadoutStyle(ReadoutStyle style);
  int readoutSeries() const;
  void setReadoutSeries(int series);

  // --- pictures --------------------------------------------------------------------------------
  // Paints the chart into target on any painter (an image, a printer, a PDF or SVG writer) at
  // the painter's own resolution: the same drawing calls as an SVG or PDF export, scaled from the
  // chart's size onto target.
  using QWidget::render;
  void render(QPainter& painter, const QRectF& target);
  // Prints the chart on one page, as large as the page allows with the chart's proportions.
  // False when the printer cannot be painted on.
  bool print(QPrinter& printer);
  // Writes the chart as PNG, BMP, JPEG, SVG or PDF (by the extension) at size (empty: the
  // widget's own); false with errorString() set when it cannot. Emits exported() on success.
  bool saveToFile(const QString& fileName, const QSize& size = QSize());
  QString errorString() const { return FError; }

 public slots:
  // Shows what was added at once (the chart's ShowItems).
  void showItems();
  // Empties the display list and forgets the series.
  void clear();
  // Fits a layer's ranges (0: all layers) to its items with a margin in percent of the span.
  void autoRange(int layer = 0, double marginPercent = 5.0);
  // The view history (with viewHistory on).
  void zoomBack();
  void zoomForward();
  void zoomHome();
  void copyToClipboard();

 signals:
  // A layer's ranges changed, by the mouse, the wheel, the keys, the view history or code; the
  // signal comes once the new ranges are shown.
  void rangeChanged(int layer, const QRectF& range);
  // After every pan or zoom step by the mouse, the wheel or the keys, a zoom window, a rubber
  // band and every move through the view history.
  void viewChanged();
  // An entry was recorded in the view history, or the history was moved through or cleared.
  void historyChanged();
  // Every mouse movement over the widget, with its world point in CurrentLayer.
  void mouseMoved(const QPointF& world, bool inChart);
  // The display list was shown or emptied.
  void itemsChanged();
  // A picture was written (an empty name: put on the clipboard).
  void exported(const QString& fileName);
  // The readout moved to another point (valid false when it went away).
  void readoutChanged(const QPointF& value, const QString& text, bool valid);

 protected:
  // The chart takes the widget's new size and repaints.
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  friend class detail::WidgetObserver;
  void scheduleShow();
  void checkRanges();
  void readoutMoved();
  // The X or Y axis settings of a layer, or null for a layer outside 1..16.
  zrb::TScaleProps* axisProps(int layer, Qt::Orientation axis) const;
  void appendPoints(const double* x, const double* y, int count, bool line, int markType);
  int addSeries(const QString& name, const double* x, const double* y, int count, const QPen& pen,
                int markType, const QBrush& brush);

  std::unique_ptr<zrb::TPlotvane> FChart;
  std::unique_ptr<detail::ControlSite> FSite;
  std::unique_ptr<detail::WidgetObserver> FObserver;
  zrb::TChartView FShownView{};
  QPointF FMouseWorld;
  QString FError;
  bool FShowPending = false;
};

}  // namespace plotvane
