/*
 * Puts a TPlotvane chart into a QWidget: Qt types and calls are converted on the way in, and what
 * the chart reports comes back as Qt signals. ControlSite gives the chart its window and passes on
 * resizes, while WidgetObserver receives the chart's notifications. Appended data is shown later
 * by one queued call, so a run of additions shares a repaint. Range signals come from comparing
 * the chart's current view with the last one announced. Slots may delete the widget, so code that
 * goes on after emitting or repainting checks first that it still exists.
 */
#include "plotvane/widgets/PlotvaneWidget.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QToolTip>
#include <algorithm>
#include <exception>
#include <vector>

#include "plotvane/platform/Application.h"
#include "plotvane/platform/qt/QtPainterSink.h"
#include "plotvane/widgets/ControlSite.h"
#include "plotvane/widgets/QtTypes.h"

namespace plotvane {

namespace detail {

// The chart's observer: turns what the chart tells into the widget's signals.
class WidgetObserver final : public zrb::TChartObserver {
 public:
  // Holds a plain reference, so the widget has to detach the observer before it goes away; its
  // destructor does so.
  explicit WidgetObserver(PlotvaneWidget& Widget) : FWidget(Widget) {}

  // The per-layer rangeChanged signals go out first and viewChanged after them. A slot of the
  // first kind may delete the widget, and this observer with it, so the guard is a local and is
  // tested before FWidget is used again.
  void ZoomPanned() override {
    QPointer<PlotvaneWidget> alive(&FWidget);
    FWidget.checkRanges();
    if (alive) emit FWidget.viewChanged();
  }
  void ViewHistoryChanged() override { emit FWidget.historyChanged(); }
  void MouseMoved(bool InChart, int, int, double WorldX, double WorldY) override {
    // The position is stored before the signal goes out, so the widget already holds the new one
    // while slots run.
    FWidget.FMouseWorld = QPointF(WorldX, WorldY);
    emit FWidget.mouseMoved(FWidget.FMouseWorld, InChart);
  }
  void ItemsChanged() override { emit FWidget.itemsChanged(); }
  // A paint is also a chance to notice ranges that changed without a ZoomPanned call. When the
  // view is unchanged, checkRanges returns without emitting.
  void Painted() override { FWidget.checkRanges(); }
  void Exported(const std::string& FileName) override {
    emit FWidget.exported(QString::fromStdString(FileName));
  }
  void ReadoutChanged() override { FWidget.readoutMoved(); }

 private:
  PlotvaneWidget& FWidget;
};

}  // namespace detail

namespace {

// Converts by number, so both enumerations must keep their values in step; a value inserted in one
// of them would silently select a different placement.
zrb::TLegendPlacement ToChart(PlotvaneWidget::LegendPlacement p) {
  return static_cast<zrb::TLegendPlacement>(static_cast<int>(p));
}

// Gives the style byte of a text item: 0 for left, 1 for right, 2 for centred. Right is tested
// first and wins if both flags are set; vertical flags have no effect.
std::uint8_t Alignment(Qt::Alignment alignment) {
  if (alignment & Qt::AlignRight) return 1;
  if (alignment & Qt::AlignHCenter) return 2;
  return 0;
}

}  // namespace

PlotvaneWidget::PlotvaneWidget(QWidget* parent)
    : QWidget(parent), FChart(std::make_unique<zrb::TPlotvane>(nullptr)) {
  // The chart must exist before the site, which takes its size as the default and gives it a
  // window inside this widget.
  FSite = std::make_unique<detail::ControlSite>(*this, *FChart);
  FObserver = std::make_unique<detail::WidgetObserver>(*this);
  // Remembering the starting view before the observer is attached means that the first comparison
  // has a real view to work from, and the initial ranges are not announced as changes.
  FShownView = FChart->CurrentView();
  FChart->SetObserver(FObserver.get());
}

PlotvaneWidget::~PlotvaneWidget() {
  // Detaching comes first, because the members are destroyed after this body and the chart must
  // not call an observer that emits signals from a widget being torn down.
  FChart->SetObserver(nullptr);
}

QSize PlotvaneWidget::sizeHint() const {
  return FSite->DefaultSize();
}

void PlotvaneWidget::resizeEvent(QResizeEvent* event) {
  // The site sizes the widget while it is being made, before FSite holds it.
  if (FSite) FSite->Resize(event->size().width(), event->size().height());
}

void PlotvaneWidget::changeEvent(QEvent* event) {
  // The widget's font is the chart's: text labels, text items and axes made from it follow.
  if (event->type() == QEvent::FontChange && FChart) assignFont(*FChart->Font(), font());
  QWidget::changeEvent(event);
}

// --- signals from the chart ----------------------------------------------------------------------

void PlotvaneWidget::checkRanges() {
  // Announces each layer whose range differs from the last view announced. If only the third layer
  // changed, now[2] differs from before[2] and a single rangeChanged with layer 3 goes out; an
  // unchanged view ends here.
  const zrb::TChartView now = FChart->CurrentView();
  if (now == FShownView) return;
  const zrb::TChartView before = FShownView;
  // The new view is stored before any signal goes out, so a slot that leads back into this method
  // does not announce the same change again. The loop works on the two local copies.
  FShownView = now;
  QPointer<PlotvaneWidget> alive(this);
  // The guard is part of the loop condition because a slot for one layer may delete the widget
  // before the next layer is reached.
  for (int n = 1; n <= zrb::MaxLayers && alive; ++n) {
    const zrb::TLayerView& v = now[n - 1];
    if (v != before[n - 1]) emit rangeChanged(n, rangeRect(v.LoX, v.LoY, v.HiX, v.HiY));
  }
}

// In tooltip style the text is shown 12 pixels right of and below the point, or hidden when there
// is no point. The signal goes out for both styles, with the last argument telling whether there
// is a point.
void PlotvaneWidget::readoutMoved() {
  const zrb::TValueReadout& r = *FChart->ValueReadout();
  const QString text = QString::fromStdString(r.Text());
  if (r.Style() == zrb::TReadoutStyle::rsTooltip) {
    if (r.HasPoint())
      QToolTip::showText(mapToGlobal(QPoint(r.Pixel().X + 12, r.Pixel().Y + 12)), text, this);
    else
      QToolTip::hideText();
  }
  emit readoutChanged(QPointF(r.PointX(), r.PointY()), text, r.HasPoint());
}

// --- data ----------------------------------------------------------------------------------------

void PlotvaneWidget::setPen(const QPen& pen) {
  // The Qt pen is first turned into a platform pen, so colour, style and width all go through the
  // same conversion. The chart keeps them as current settings for items added later.
  platform::TPen p;
  assignPen(p, pen);
  FChart->SetDataColor(p.Color());
  FChart->SetPenStyle(p.Style());
  FChart->SetLineWidth(static_cast<std::uint8_t>(p.Width()));
}

QPen PlotvaneWidget::pen() const {
  return toQPen(FChart->DataColor(), FChart->PenStyle(), FChart->LineWidth());
}

void PlotvaneWidget::setBrush(const QBrush& brush) {
  // The colour is all that is taken from the brush; a pattern or gradient is not passed on.
  FChart->SetFillColor(toTColor(brush.color()));
}

QBrush PlotvaneWidget::brush() const {
  // A brush made from a colour alone is solid, so the result is a solid brush whatever style
  // setBrush was given.
  return QBrush(toQColor(FChart->FillColor()));
}

void PlotvaneWidget::setLayer(int layer) {
  FChart->SetCurrentLayer(layer);
}

int PlotvaneWidget::layer() const {
  return FChart->CurrentLayer();
}

// Asks for one showItems call once control returns to the event loop. Ten addLine calls in a row
// queue it once, because the flag stays set until the items are shown or cleared. With this widget
// as the context object, Qt drops the call if the widget is destroyed first.
void PlotvaneWidget::scheduleShow() {
  if (FShowPending) return;
  FShowPending = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // A direct showItems or clear in the meantime has reset the flag, and then there is
        // nothing left to do.
        if (FShowPending) showItems();
      },
      Qt::QueuedConnection);
}

namespace {

// The number of complete pairs: 5 x values and 3 y values give 3, and the surplus is ignored. The
// cap keeps the result within a 32-bit int.
int PairCount(std::size_t a, std::size_t b) {
  return static_cast<int>(std::min<std::size_t>(std::min(a, b), 0x7fffffff));
}

// The coordinates of points apart, as the chart's bulk appends take them.
struct TColumns {
  // Splits the points so that x[i] and y[i] belong to the same one: (1, 2) and (3, 4) become x =
  // 1, 3 and y = 2, 4. Reserving first avoids reallocation while filling.
  explicit TColumns(const QList<QPointF>& points) {
    x.reserve(static_cast<std::size_t>(points.size()));
    y.reserve(static_cast<std::size_t>(points.size()));
    for (const QPointF& p : points) {
      x.push_back(p.x());
      y.push_back(p.y());
    }
  }
  int Count() const { return PairCount(x.size(), y.size()); }
  std::vector<double> x, y;
};

}  // namespace

// The common end of the addLine, addMarks and addSeries overloads. A line ignores markType, which
// is why callers pass -1 with it. A mark type outside 0 to 255 does not fit the chart's byte and
// appends nothing. Both arrays must hold at least count values.
void PlotvaneWidget::appendPoints(const double* x, const double* y, int count, bool line,
                                  int markType) {
  if (line)
    FChart->AppendLine(x, y, count);
  else if (markType >= 0 && markType <= 255)
    FChart->AppendMarks(x, y, count, static_cast<std::uint8_t>(markType));
  scheduleShow();
}

void PlotvaneWidget::addLine(std::span<const double> x, std::span<const double> y) {
  appendPoints(x.data(), y.data(), PairCount(x.size(), y.size()), true, -1);
}

void PlotvaneWidget::addLine(const QList<double>& x, const QList<double>& y) {
  appendPoints(x.constData(), y.constData(), PairCount(x.size(), y.size()), true, -1);
}

void PlotvaneWidget::addLine(const QList<QPointF>& points) {
  const TColumns c(points);
  appendPoints(c.x.data(), c.y.data(), c.Count(), true, -1);
}

void PlotvaneWidget::addMarks(std::span<const double> x, std::span<const double> y, int markType) {
  appendPoints(x.data(), y.data(), PairCount(x.size(), y.size()), false, markType);
}

void PlotvaneWidget::addMarks(const QList<double>& x, const QList<double>& y, int markType) {
  appendPoints(x.constData(), y.constData(), PairCount(x.size(), y.size()), false, markType);
}

void PlotvaneWidget::addMarks(const QList<QPointF>& points, int markType) {
  const TColumns c(points);
  appendPoints(c.x.data(), c.y.data(), c.Count(), false, markType);
}

// Builds the text item by hand from the chart's current layer, class, colour and line width, so
// setLayer and setPen have to be called before it to affect it.
void PlotvaneWidget::addText(const QPointF& at, const QString& text, Qt::Alignment alignment,
                             int pointSize) {
  zrb::TPlotvane& c = *FChart;
  zrb::ItemRecord item;
  item.ItemKind = zrb::ikText;
  item.Layer = c.CurrentLayer();
  item.ItemClass = c.ClassDefault();
  item.Color = c.DataColor();
  item.LineWidth = c.LineWidth();
  item.X = at.x();
  item.Y = at.y();
  item.Text.Set(text.toStdString());
  // A size of zero or less stands for the size of the chart's font at the time of the call.
  item.IntParam = pointSize > 0 ? pointSize : c.Font()->Size();
  item.StyleByte = Alignment(alignment);
  c.AppendItem(item);
  scheduleShow();
}

int PlotvaneWidget::addSeries(const QString& name, const QList<QPointF>& points, const QPen& pen,
                              int markType, const QBrush& brush) {
  const TColumns c(points);
  return addSeries(name, c.x.data(), c.y.data(), c.Count(), pen, markType, brush);
}

int PlotvaneWidget::addSeries(const QString& name, std::span<const double> x,
                              std::span<const double> y, const QPen& pen, int markType,
                              const QBrush& brush) {
  return addSeries(name, x.data(), y.data(), PairCount(x.size(), y.size()), pen, markType, brush);
}

// The other two overloads end here. The series is opened with its style, then the line is
// appended, then the marks over the same points. The pen, and the brush unless it is Qt::NoBrush,
// stay the chart's current ones after the call.
int PlotvaneWidget::addSeries(const QString& name, const double* x, const double* y, int count,
                              const QPen& pen, int markType, const QBrush& brush) {
  setPen(pen);
  if (brush.style() != Qt::NoBrush) setBrush(brush);
  const int series = FChart->AddSeries(name.toStdString());
  const bool line = pen.style() != Qt::NoPen;
  zrb::TSeries& s = FChart->Series(series);
  s.Line = line;
  // A mark type outside 0 to 255 is stored as -1, which means no marks, so 300 gives a series
  // without them.
  s.Mark = markType >= 0 && markType <= 255 ? markType : -1;
  s.Filled = brush.style() != Qt::NoBrush;
  // Copied out so that nothing after the appends has to go through the reference s.
  const int mark = s.Mark;
  if (line) {
    appendPoints(x, y, count, true, -1);
    // The marks come after the line's items, so the series' own items keep their X order for
    // the readout.
    FChart->EndSeries();
  }
  if (mark >= 0) {
    // A pen made from the colour alone is solid and one wide, so a dashed or thick line does not
    // give dashed or thick marks. The caller's pen is put back afterwards.
    setPen(QPen(pen.color()));
    appendPoints(x, y, count, false, mark);
    setPen(pen);
  }
  // Needed for a series without a line, whose marks are appended while it is still open.
  FChart->EndSeries();
  return series;
}

int PlotvaneWidget::seriesCount() const {
  return FChart->SeriesCount();
}

QString PlotvaneWidget::seriesName(int series) const {
  // Series are numbered from 0. A number out of range gives a null string here and is ignored by
  // setSeriesName.
  if (series < 0 || series >= FChart->SeriesCount()) return QString();
  return QString::fromStdString(FChart->Series(series).Name);
}

void PlotvaneWidget::setSeriesName(int series, const QString& name) {
  if (series >= 0 && series < FChart->SeriesCount())
    platform::DeliverEvent([&] { FChart->SetSeriesName(series, name.toStdString()); });
}

void PlotvaneWidget::showItems() {
  // The flag is reset before the chart draws, so items that a slot adds during the repaint can
  // queue a new call.
  FShowPending = false;
  platform::DeliverEvent([&] { FChart->ShowItems(); });
}

void PlotvaneWidget::clear() {
  // The repaint below replaces a queued one, which then finds the flag reset and does nothing.
  FShowPending = false;
  platform::DeliverEvent([&] {
    // Clearing notifies the observer, and a slot may delete the widget together with its chart.
    // The watch tells whether the chart is still there before it is used again.
    const zrb::TLiveness::TWatch alive = FChart->Watch();
    FChart->ClearItems();
    if (!alive.Dead()) FChart->ShowItems();
  });
}

// --- ranges and mapping --------------------------------------------------------------------------

QRectF PlotvaneWidget::layerRange(int layer) const {
  // The layer is clamped, so 0 reads layer 1 and a number that is too large reads the last one;
  // setLayerRange ignores such numbers instead. The view's array counts from 0.
  const zrb::TLayerView v = FChart->CurrentView()[std::clamp(layer, 1, zrb::MaxLayers) - 1];
  return rangeRect(v.LoX, v.LoY, v.HiX, v.HiY);
}

void PlotvaneWidget::setLayerRange(int layer, const QRectF& range) {
  if (layer < 1 || layer > zrb::MaxLayers) return;
  // A slot of a signal the repaint emits may delete this widget.
  QPointer<PlotvaneWidget> alive(this);
  platform::DeliverEvent([&] {
    // The rectangle's top is the low Y value and its bottom the high one. A rectangle at (0, -1)
    // that is 10 wide and 2 high passes X from 0 to 10 and Y from -1 to 1.
    FChart->SetLayerRange(layer, range.left(), range.top(), range.left() + range.width(),
                          range.top() + range.height());
  });
  // Without AutoRedraw nothing was shown, so no signal came yet.
  if (alive) checkRanges();
}

QPointF PlotvaneWidget::mapToWorld(const QPoint& pixel, int layer) const {
  double x, y;
  // Layer 0 stands for the chart's current layer, as it does in mapFromWorld.
  FChart->PixelToWorld(layer == 0 ? FChart->CurrentLayer() : layer, pixel.x(), pixel.y(), x, y);
  return QPointF(x, y);
}

QPoint PlotvaneWidget::mapFromWorld(const QPointF& world, int layer) const {
  int x, y;
  FChart->WorldToPixel(layer == 0 ? FChart->CurrentLayer() : layer, world.x(), world.y(), x, y);
  return QPoint(x, y);
}

// --- properties ----------------------------------------------------------------------------------

PlotvaneWidget::MouseAction PlotvaneWidget::mouseAction() const {
  // Converted by number in both directions, so the two enumerations must list their values in the
  // same order; the grid style relies on the same rule.
  return static_cast<MouseAction>(static_cast<int>(FChart->MouseAction()));
}
void PlotvaneWidget::setMouseAction(MouseAction action) {
  FChart->SetMouseAction(static_cast<zrb::TMouseActMode>(static_cast<int>(action)));
}
bool PlotvaneWidget::wheelZoom() const {
  return FChart->WheelZoom();
}
void PlotvaneWidget::setWheelZoom(bool on) {
  FChart->SetWheelZoom(on);
}
double PlotvaneWidget::wheelZoomFactor() const {
  return FChart->WheelZoomFactor();
}
void PlotvaneWidget::setWheelZoomFactor(double factor) {
  FChart->SetWheelZoomFactor(factor);
}
bool PlotvaneWidget::viewHistory() const {
  return FChart->ViewHistory();
}
void PlotvaneWidget::setViewHistory(bool on) {
  platform::DeliverEvent([&] { FChart->SetViewHistory(on); });
}
int PlotvaneWidget::viewHistoryDepth() const {
  return FChart->ViewHistoryDepth();
}
void PlotvaneWidget::setViewHistoryDepth(int depth) {
  FChart->SetViewHistoryDepth(depth);
}
bool PlotvaneWidget::keyboardNavigation() const {
  return FChart->KeyboardNavigation();
}
void PlotvaneWidget::setKeyboardNavigation(bool on) {
  FChart->SetKeyboardNavigation(on);
}

QMargins PlotvaneWidget::margins() const {
  return QMargins(FChart->MarginLeft(), FChart->MarginTop(), FChart->MarginRight(),
                  FChart->MarginBottom());
}
void PlotvaneWidget::setMargins(const QMargins& m) {
  platform::DeliverEvent([&] {
    // Each margin setter may reach code that destroys the chart, so the watch is taken before the
    // first of them.
    const zrb::TLiveness::TWatch alive = FChart->Watch();
    // One repaint for the four.
    const bool suppressed = FChart->SuppressPaint();
    FChart->SetSuppressPaint(true);
    FChart->SetMarginLeft(m.left());
    FChart->SetMarginTop(m.top());
    FChart->SetMarginRight(m.right());
    FChart->SetMarginBottom(m.bottom());
    // The earlier state is put back instead of plain false, so a caller that had already
    // suppressed painting keeps it suppressed.
    if (!alive.Dead()) FChart->SetSuppressPaint(suppressed);
  });
}

QColor PlotvaneWidget::chartColor() const {
  return toQColor(FChart->ChartColor());
}
void PlotvaneWidget::setChartColor(const QColor& c) {
  platform::DeliverEvent([&] { FChart->SetChartColor(toTColor(c)); });
}
QColor PlotvaneWidget::windowColor() const {
  return toQColor(FChart->WindColor());
}
void PlotvaneWidget::setWindowColor(const QColor& c) {
  platform::DeliverEvent([&] { FChart->SetWindColor(toTColor(c)); });
}
QColor PlotvaneWidget::frameColor() const {
  return toQColor(FChart->ChartFrameColor());
}
void PlotvaneWidget::setFrameColor(const QColor& c) {
  platform::DeliverEvent([&] { FChart->SetChartFrameColor(toTColor(c)); });
}
QColor PlotvaneWidget::gridColor() const {
  return toQColor(FChart->GridColor());
}
void PlotvaneWidget::setGridColor(const QColor& c) {
  platform::DeliverEvent([&] { FChart->SetGridColor(toTColor(c)); });
}
PlotvaneWidget::GridStyle PlotvaneWidget::gridStyle() const {
  return static_cast<GridStyle>(static_cast<int>(FChart->GridStyle()));
}
void PlotvaneWidget::setGridStyle(GridStyle style) {
  platform::DeliverEvent(
      [&] { FChart->SetGridStyle(static_cast<zrb::GridStyleType>(static_cast<int>(style))); });
}
QString PlotvaneWidget::caption() const {
  return QString::fromStdString(FChart->Caption());
}
void PlotvaneWidget::setCaption(const QString& caption) {
  platform::DeliverEvent([&] { FChart->SetCaption(caption.toStdString()); });
}
bool PlotvaneWidget::autoRedraw() const {
  return FChart->AutoRedraw();
}
void PlotvaneWidget::setAutoRedraw(bool on) {
  FChart->SetAutoRedraw(on);
}

bool PlotvaneWidget::legendVisible() const {
  return FChart->Legend()->Visible();
}
void PlotvaneWidget::setLegendVisible(bool on) {
  platform::DeliverEvent([&] { FChart->Legend()->SetVisible(on); });
}
PlotvaneWidget::LegendPlacement PlotvaneWidget::legendPlacement() const {
  return static_cast<LegendPlacement>(static_cast<int>(FChart->Legend()->Placement()));
}
void PlotvaneWidget::setLegendPlacement(LegendPlacement placement) {
  platform::DeliverEvent([&] { FChart->Legend()->SetPlacement(ToChart(placement)); });
}
void PlotvaneWidget::setLegendFont(const QFont& font) {
  platform::DeliverEvent([&] { assignFont(*FChart->Legend()->Font(), font); });
}
void PlotvaneWidget::setReadoutFont(const QFont& font) {
  platform::DeliverEvent([&] { assignFont(*FChart->ValueReadout()->Font(), font); });
}
QColor PlotvaneWidget::crossHairColor(int crossHair) const {
  // Cross hairs are numbered from 1. Outside the range the getter returns an invalid colour and
  // the setter does nothing.
  if (crossHair < 1 || crossHair > zrb::MaxCrossHairs) return QColor();
  return toQColor(FChart->CrossHair(crossHair)->Color());
}
void PlotvaneWidget::setCrossHairColor(int crossHair, const QColor& color) {
  if (crossHair < 1 || crossHair > zrb::MaxCrossHairs) return;
  platform::DeliverEvent([&] { FChart->CrossHair(crossHair)->SetColor(toTColor(color)); });
}

// The lookup behind the axis colour and font methods. A layer outside 1 to MaxLayers gives null,
// which the getters turn into a default-constructed value and the setters into no action.
zrb::TScaleProps* PlotvaneWidget::axisProps(int layer, Qt::Orientation axis) const {
  if (layer < 1 || layer > zrb::MaxLayers) return nullptr;
  if (axis == Qt::Horizontal) return FChart->LayerScaleX(layer);
  return FChart->LayerScaleY(layer);
}
QColor PlotvaneWidget::axisColor(int layer, Qt::Orientation axis) const {
  const zrb::TScaleProps* props = axisProps(layer, axis);
  return props != nullptr ? toQColor(props->ColorScale()) : QColor();
}
void PlotvaneWidget::setAxisColor(int layer, Qt::Orientation axis, const QColor& color) {
  if (zrb::TScaleProps* props = axisProps(layer, axis))
    platform::DeliverEvent([&] { props->SetColorScale(toTColor(color)); });
}
QFont PlotvaneWidget::axisFont(int layer, Qt::Orientation axis) const {
  const zrb::TScaleProps* props = axisProps(layer, axis);
  return props != nullptr ? toQFont(*props->Font()) : QFont();
}
void PlotvaneWidget::setAxisFont(int layer, Qt::Orientation axis, const QFont& font) {
  if (zrb::TScaleProps* props = axisProps(layer, axis))
    platform::DeliverEvent([&] { assignFont(*props->Font(), font); });
}
void PlotvaneWidget::setLegendColors(const QColor& border, const QColor& fill) {
  platform::DeliverEvent([&] {
    zrb::TLegend& l = *FChart->Legend();
    l.SetColorBorder(toTColor(border));
    // An invalid fill colour makes the legend transparent and leaves its stored background colour
    // as it was.
    l.SetTransparent(!fill.isValid());
    if (fill.isValid()) l.SetColorBkg(toTColor(fill));
  });
}
void PlotvaneWidget::setReadoutColors(const QColor& mark, const QColor& fill) {
  platform::DeliverEvent([&] {
    FChart->ValueReadout()->SetColor(toTColor(mark));
    FChart->ValueReadout()->SetColorBkg(toTColor(fill));
  });
}
bool PlotvaneWidget::readoutEnabled() const {
  return FChart->ValueReadout()->Enabled();
}
void PlotvaneWidget::setReadoutEnabled(bool on) {
  platform::DeliverEvent([&] { FChart->ValueReadout()->SetEnabled(on); });
}
PlotvaneWidget::ReadoutStyle PlotvaneWidget::readoutStyle() const {
  // Styles are matched by name here, not by number, and a style other than rsTooltip is reported
  // as Label.
  return FChart->ValueReadout()->Style() == zrb::TReadoutStyle::rsTooltip ? ReadoutStyle::ToolTip
                                                                          : ReadoutStyle::Label;
}
void PlotvaneWidget::setReadoutStyle(ReadoutStyle style) {
  platform::DeliverEvent([&] {
    FChart->ValueReadout()->SetStyle(style == ReadoutStyle::ToolTip ? zrb::TReadoutStyle::rsTooltip
                                                                    : zrb::TReadoutStyle::rsLabel);
  });
}
int PlotvaneWidget::readoutSeries() const {
  return FChart->ValueReadout()->Series();
}
void PlotvaneWidget::setReadoutSeries(int series) {
  platform::DeliverEvent([&] { FChart->ValueReadout()->SetSeries(series); });
}

// --- view ----------------------------------------------------------------------------------------

void PlotvaneWidget::autoRange(int layer, double marginPercent) {
  QPointer<PlotvaneWidget> alive(this);
  platform::DeliverEvent([&] { FChart->AutoRange(layer, marginPercent); });
  // Without a repaint no notification may have come, so the ranges are compared here too, provided
  // the widget outlived the slots.
  if (alive) checkRanges();
}
void PlotvaneWidget::zoomBack() {
  platform::DeliverEvent([&] { FChart->ZoomBack(); });
}
void PlotvaneWidget::zoomForward() {
  platform::DeliverEvent([&] { FChart->ZoomForward(); });
}
void PlotvaneWidget::zoomHome() {
  platform::DeliverEvent([&] { FChart->ZoomHome(); });
}

// --- pictures ------------------------------------------------------------------------------------

void PlotvaneWidget::copyToClipboard() {
  platform::DeliverEvent([&] { FChart->CopyToClipboard(); });
}

bool PlotvaneWidget::saveToFile(const QString& fileName, const QSize& size) {
  // Cleared first, so the text left by an earlier failure does not remain after a successful save.
  FError.clear();
  try {
    // The call is not wrapped in DeliverEvent, so an exception reaches the handler below and
    // becomes the return value and the error text. An invalid size, such as a default QSize, is
    // passed on as 0 by 0.
    FChart->SaveToFile(fileName.toStdString(), size.isValid() ? size.width() : 0,
                       size.isValid() ? size.height() : 0);
    return true;
  } catch (const std::exception& e) {
    FError = QString::fromUtf8(e.what());
    return false;
  }
}

void PlotvaneWidget::render(QPainter& painter, const QRectF& target) {
  const int w = FChart->Width(), h = FChart->Height();
  // An empty chart or target would give a zero or undefined scale factor, and an inactive painter
  // cannot draw, so nothing is done in these cases.
  if (w <= 0 || h <= 0 || target.isEmpty() || !painter.isActive()) return;
  painter.save();
  painter.translate(target.topLeft());
  // The chart draws in its own pixels and the painter stretches them to the target. A 400 by 300
  // chart on an 800 by 300 target gets factors of 2 and 1, so a caller who wants to keep the
  // proportions must pass a matching rectangle, as print does.
  painter.scale(target.width() / w, target.height() / h);
  // Set after the scaling, so the rectangle is in chart pixels. Intersecting keeps a clip that the
  // caller had already set.
  painter.setClipRect(QRectF(0, 0, w, h), Qt::IntersectClip);
  {
    // The inner block destroys the sink while the painter still has the transformation and clip it
    // was made with; restore follows after that.
    const std::unique_ptr<platform::TVectorSink> sink = platform::qt::CreatePainterSink(painter);
    platform::TBitmap picture;
    platform::DeliverEvent([&] { FChart->RenderPicture(picture, 0, 0, sink.get()); });
  }
  painter.restore();
}

}  // namespace plotvane
