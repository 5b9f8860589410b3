// The widget's Qt surface: conversions between Qt's types and the chart's, properties through the
// meta-object system, data added from Qt containers, and signals that follow the chart's events
// while the program's own handlers keep running.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <vector>

#include "WidgetSupport.h"
#include "plotvane/PlotvaneWidget.h"
#include "plotvane/widgets/QtTypes.h"

using namespace widgets_test;
using plotvane::PlotvaneWidget;

namespace {

// These conversions are plain functions and need no window. Each is checked against hand-written
// values rather than only against its own inverse, so the same mistake made in both directions
// would still show.
TEST(QtTypes, ColoursPensAndFontsConvertBothWays) {
  // A TColor keeps red in its lowest byte and blue in its third, the reverse of the written order
  // of a Qt colour: red 0x12, green 0x34 and blue 0x56 give 0x563412.
  EXPECT_EQ(plotvane::toTColor(QColor(0x12, 0x34, 0x56)), 0x563412);
  EXPECT_EQ(plotvane::toQColor(0x563412), QColor(0x12, 0x34, 0x56));
  // A system colour comes out as the platform resolves it; alpha is dropped.
  EXPECT_EQ(plotvane::toQColor(platform::clBtnFace),
            plotvane::toQColor(platform::ColorToRGB(platform::clBtnFace)));
  EXPECT_EQ(plotvane::toTColor(QColor(255, 0, 0, 10)), platform::clRed);

  const std::pair<Qt::PenStyle, platform::TPenStyle> styles[] = {
      {Qt::SolidLine, platform::TPenStyle::psSolid},
      {Qt::DashLine, platform::TPenStyle::psDash},
      {Qt::DotLine, platform::TPenStyle::psDot},
      {Qt::DashDotLine, platform::TPenStyle::psDashDot},
      {Qt::DashDotDotLine, platform::TPenStyle::psDashDotDot},
      {Qt::NoPen, platform::TPenStyle::psClear}};
  // The table is walked in both directions, so it may hold only styles that pair one to one.
  // CustomDashLine stays out of it: it turns into psSolid, and psSolid comes back as SolidLine.
  for (const auto& [qt, chart] : styles) {
    EXPECT_EQ(plotvane::toTPenStyle(qt), chart);
    EXPECT_EQ(plotvane::toQtPenStyle(chart), qt);
  }
  EXPECT_EQ(plotvane::toTPenStyle(Qt::CustomDashLine), platform::TPenStyle::psSolid);

  platform::TPen pen;
  // A pen's width ends up as a whole number from 1 to 255: 0.0, which Qt draws as a one-pixel
  // line, is raised to 1, 2.6 rounds to 3, and 300.0 is cut to 255.
  for (const auto& [width, expected] :
       {std::pair{0.0, 1}, std::pair{2.6, 3}, std::pair{300.0, 255}}) {
    QPen q(QColor(0, 0, 255));
    q.setWidthF(width);
    plotvane::assignPen(pen, q);
    EXPECT_EQ(pen.Width(), expected) << width;
    EXPECT_EQ(pen.Color(), platform::RGB(0, 0, 255));
  }

  platform::TFont font;
  QFont q("DejaVu Sans");
  q.setPixelSize(14);
  q.setBold(true);
  q.setItalic(true);
  plotvane::assignFont(font, q);
  EXPECT_EQ(font.Name(), "DejaVu Sans");
  // A font sized in pixels arrives as a negative Height, so 14 pixels become -14. A font sized in
  // points is compared through Size instead, as the 12 further down.
  EXPECT_EQ(font.Height(), -14);
  EXPECT_TRUE(font.Style().Contains(platform::TFontStyle::fsBold));
  EXPECT_TRUE(font.Style().Contains(platform::TFontStyle::fsItalic));
  EXPECT_FALSE(font.Style().Contains(platform::TFontStyle::fsUnderline));
  // The same TFont is assigned a second time on purpose: it still holds bold and italic from
  // before, and assignFont has to replace the style, not add to it, for bold to read false
  // afterwards.
  q = QFont("DejaVu Sans", 12);
  plotvane::assignFont(font, q);
  EXPECT_EQ(font.Size(), 12);
  EXPECT_EQ(plotvane::toQFont(font).bold(), false);
}

// Gives each test a fresh, visible 400 by 300 widget with a red sine on layer 1, whose ranges are
// then 0 to 100 and -1 to 1. Tests that count items must clear the sine first. The widget is shown
// before a test connects its spies, so signals from this preparation are not counted.
class WidgetSurface : public ::testing::Test {
 protected:
  void SetUp() override {
    Widget = std::make_unique<PlotvaneWidget>();
    Widget->resize(400, 300);
    PlotSine(Widget->chart(), platform::clRed);
    Show(*Widget);
  }
  zrb::TPlotvane& Chart() { return Widget->chart(); }

  std::unique_ptr<PlotvaneWidget> Widget;
};

TEST_F(WidgetSurface, PropertiesReachTheChart) {
  // One row is a property name, the value to set and a check that reads the chart itself. Without
  // that check, a property that merely stored its value in the widget would pass.
  struct TCase {
    const char* Name;
    QVariant Value;
    std::function<bool(const zrb::TPlotvane&)> Check;
  };
  const TCase cases[] = {
      {"wheelZoom", true, [](auto& c) { return c.WheelZoom(); }},
      {"wheelZoomFactor", 1.5, [](auto& c) { return c.WheelZoomFactor() == 1.5; }},
      {"viewHistory", true, [](auto& c) { return c.ViewHistory(); }},
      {"viewHistoryDepth", 7, [](auto& c) { return c.ViewHistoryDepth() == 7; }},
      {"keyboardNavigation", true, [](auto& c) { return c.KeyboardNavigation(); }},
      {"margins", QVariant::fromValue(QMargins(31, 12, 13, 24)),
       [](auto& c) {
         // The four margins all differ, so two sides swapped between QMargins' order of left, top,
         // right, bottom and the chart's setters would fail here.
         return c.MarginLeft() == 31 && c.MarginTop() == 12 && c.MarginRight() == 13 &&
                c.MarginBottom() == 24;
       }},
      {"chartColor", QColor(1, 2, 3), [](auto& c) { return c.ChartColor() == 0x030201; }},
      {"windowColor", QColor(4, 5, 6), [](auto& c) { return c.WindColor() == 0x060504; }},
      {"frameColor", QColor(7, 8, 9), [](auto& c) { return c.ChartFrameColor() == 0x090807; }},
      {"gridColor", QColor(255, 0, 0), [](auto& c) { return c.GridColor() == platform::clRed; }},
      {"gridStyle", QVariant::fromValue(PlotvaneWidget::GridStyle::DotLines),
       [](auto& c) { return c.GridStyle() == zrb::GridStyleType::gsDotLines; }},
      {"mouseAction", QVariant::fromValue(PlotvaneWidget::MouseAction::ZoomWindowOriented),
       [](auto& c) { return c.MouseAction() == zrb::TMouseActMode::maZoomWindPos; }},
      {"caption", QString("Volts"), [](auto& c) { return c.Caption() == "Volts"; }},
      {"legendVisible", true, [](auto& c) { return c.Legend()->Visible(); }},
      {"legendPlacement", QVariant::fromValue(PlotvaneWidget::LegendPlacement::BottomLeft),
       [](auto& c) { return c.Legend()->Placement() == zrb::TLegendPlacement::lpBottomLeft; }},
      {"readoutEnabled", true, [](auto& c) { return c.ValueReadout()->Enabled(); }},
      {"readoutStyle", QVariant::fromValue(PlotvaneWidget::ReadoutStyle::ToolTip),
       [](auto& c) { return c.ValueReadout()->Style() == zrb::TReadoutStyle::rsTooltip; }},
  };
  for (const TCase& c : cases) {
    // setProperty returns false for a name the class does not declare, yet still stores the value
    // as a dynamic property. Reading it back would then succeed, so a misspelt name is caught by
    // this result and the chart's check, not by the round trip.
    ASSERT_TRUE(Widget->setProperty(c.Name, c.Value)) << c.Name;
    EXPECT_TRUE(c.Check(Chart())) << c.Name;
    EXPECT_EQ(Widget->property(c.Name), c.Value) << c.Name;
  }
}

TEST_F(WidgetSurface, DataFromQtContainersBecomesItemsInThePenAndLayer) {
  // The fixture's sine is removed so that the indexes used below start at 0 with the first item
  // added here.
  Chart().ClearItems();
  QPen pen(QColor(0, 0, 255));
  pen.setStyle(Qt::DashLine);
  pen.setWidth(2);
  // Pen, brush and layer are set before anything is added, because the items are expected to carry
  // the values in force when they are added.
  Widget->setPen(pen);
  Widget->setBrush(QColor(0, 255, 0));
  Widget->setLayer(2);
  const std::vector<double> x{1, 2, 3}, y{4, 5};
  Widget->addLine(x, y);                         // the shorter length counts
  Widget->addMarks(QList<QPointF>{{7, 8}}, 17);  // one mark
  Widget->addLine(QList<double>{1, 2}, QList<double>{3, 4});
  Widget->addText(QPointF(9, 10), "a label that is longer than sixteen", Qt::AlignHCenter, 12);
  // The first line gives two items, a move and a line, the mark one, the second line two and the
  // text one: 2 + 1 + 2 + 1 = 6. That puts the mark at index 2 and the text at index 5.
  ASSERT_EQ(Chart().ItemCount(), 6);
  const zrb::ItemRecord move = Chart().DisplayList().Item(0);
  const zrb::ItemRecord line = Chart().DisplayList().Item(1);
  const zrb::ItemRecord mark = Chart().DisplayList().Item(2);
  const zrb::ItemRecord text = Chart().DisplayList().Item(5);
  EXPECT_EQ(move.ItemKind, zrb::ikMoveTo);
  EXPECT_EQ(line.ItemKind, zrb::ikLineTo);
  EXPECT_EQ(line.Color, platform::RGB(0, 0, 255));
  EXPECT_EQ(line.FillColor, platform::RGB(0, 255, 0));
  EXPECT_EQ(line.PenStyle, static_cast<std::uint8_t>(platform::TPenStyle::psDash));
  EXPECT_EQ(line.LineWidth, 2);
  EXPECT_EQ(line.Layer, 2);
  // The second point pairs x[1] = 2 with y[1] = 5. The third x has no y to go with it and leaves
  // no item.
  EXPECT_EQ(line.X, 2);
  EXPECT_EQ(line.Y, 5);
  EXPECT_EQ(mark.ItemKind, zrb::ikMark);
  EXPECT_EQ(mark.StyleByte, 17);
  EXPECT_EQ(text.ItemKind, zrb::ikText);
  // An item holds sixteen characters of text, and the cut falls after the space that follows "is",
  // so the expected string ends in a blank.
  EXPECT_EQ(text.Text.View(), "a label that is ");
  // For a text item the alignment goes into StyleByte, the field that holds the mark's number in a
  // mark item, and the last argument of addText goes into IntParam.
  EXPECT_EQ(text.StyleByte, 2);
  EXPECT_EQ(text.IntParam, 12);
  EXPECT_EQ(Widget->pen().color(), QColor(0, 0, 255));
  EXPECT_EQ(Widget->pen().style(), Qt::DashLine);

  // What was added shows once the event loop runs.
  QSignalSpy items(Widget.get(), &PlotvaneWidget::itemsChanged);
  // The spy was connected after all four additions and still sees one signal: the additions are
  // announced together, from the event loop, not one by one as they are made.
  QApplication::processEvents();
  EXPECT_EQ(items.count(), 1);
  Widget->clear();
  EXPECT_EQ(Chart().ItemCount(), 0);
  // No event loop has run since the count was 1, so clear() has to announce its change before it
  // returns.
  EXPECT_GE(items.count(), 2);
}

TEST_F(WidgetSurface, RangeSignalsComeForRangesSetAnywhere) {
  QSignalSpy ranges(Widget.get(), &PlotvaneWidget::rangeChanged);
  // The rectangle is in world coordinates: its top left corner holds the low ends of X and Y and
  // its bottom right corner the high ends. Here X runs from -5 to 5 and Y from 1 to 3, so top() is
  // the lowest Y, not the highest.
  Widget->setLayerRange(2, QRectF(QPointF(-5, 1), QPointF(5, 3)));
  ASSERT_EQ(ranges.count(), 1);
  EXPECT_EQ(ranges[0][0].toInt(), 2);
  EXPECT_EQ(ranges[0][1].toRectF(), QRectF(QPointF(-5, 1), QPointF(5, 3)));
  EXPECT_EQ(Widget->layerRange(2), QRectF(QPointF(-5, 1), QPointF(5, 3)));

  // In code on the chart: the signal comes with the repaint that shows the new ranges.
  Chart().SetLayerRange(1, 10, -2, 20, 2);
  ASSERT_EQ(ranges.count(), 2);
  EXPECT_EQ(ranges[1][0].toInt(), 1);
  EXPECT_EQ(ranges[1][1].toRectF(), QRectF(QPointF(10, -2), QPointF(20, 2)));
  // Nothing changed, nothing emitted.
  Chart().Paint();
  EXPECT_EQ(ranges.count(), 2);

  const QPoint p = Widget->mapFromWorld(QPointF(15, 0), 1);
  EXPECT_EQ(Widget->mapToWorld(p, 1).x(), 15);
}

// The program's handlers and the slots on the widget's signals write to one log, so the order of
// its entries is the order of the calls.
TEST_F(WidgetSurface, SignalsFollowTheProgramsOwnHandlers) {
  std::vector<std::string> log;
  Chart().OnZoomPan = [&](platform::TObject*) { log.push_back("OnZoomPan"); };
  Chart().OnViewChange = [&](platform::TObject*) { log.push_back("OnViewChange"); };
  Chart().OnMouseMoveInChart = [&](platform::TObject*, bool, platform::TShiftState, double,
                                   double) { log.push_back("OnMouseMoveInChart"); };
  QObject::connect(Widget.get(), &PlotvaneWidget::viewChanged,
                   [&] { log.push_back("viewChanged"); });
  QObject::connect(Widget.get(), &PlotvaneWidget::historyChanged,
                   [&] { log.push_back("historyChanged"); });
  QObject::connect(Widget.get(), &PlotvaneWidget::rangeChanged, [&](int layer, const QRectF&) {
    log.push_back("rangeChanged" + std::to_string(layer));
  });
  QObject::connect(Widget.get(), &PlotvaneWidget::mouseMoved,
                   [&](const QPointF&, bool) { log.push_back("mouseMoved"); });

  // History has to be on before the zoom for historyChanged to come. Switching it on adds nothing
  // to the log, since the list compared below begins with the zoom's own entries.
  Widget->setViewHistory(true);
  const zrb::TChartArea area = Chart().ChartArea();
  Chart().ZoomAtPixel((area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2, 2.0,
                      zrb::TWheelZoomDirection::wzdBoth);
  // The new range is reported first, then each handler of the program is followed by the widget's
  // signal for the same event: OnZoomPan by viewChanged, OnViewChange by historyChanged.
  EXPECT_EQ(log, (std::vector<std::string>{"rangeChanged1", "OnZoomPan", "viewChanged",
                                           "OnViewChange", "historyChanged"}));
  log.clear();

  QTest::mouseMove(WindowOf(*Widget), InWindow(*Widget, QPoint(area.Left + 10, area.Top + 10)));
  QApplication::processEvents();
  // front() and back() are undefined on an empty vector, so the test has to stop here if no move
  // arrived. Checking just the two ends leaves open how many move events the window system
  // delivers.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "OnMouseMoveInChart");
  EXPECT_EQ(log.back(), "mouseMoved");
  const QPointF expected = Widget->mapToWorld(QPoint(area.Left + 10, area.Top + 10));
  EXPECT_EQ(Widget->mouseWorldPosition(), expected);
}

TEST_F(WidgetSurface, NamedSeriesFeedTheLegendAndTheReadoutFollowsTheMouse) {
  Widget->clear();
  QList<QPointF> rising, flat;
  for (int i = 0; i <= 100; ++i) {
    rising.append({i * 1.0, i / 100.0});
    flat.append({i * 1.0, -0.5});
  }
  const int first = Widget->addSeries("rising", rising, QPen(Qt::red), 17);
  // The mark number -1 means no marks, and the valid colour at the end makes the series a filled
  // one.
  const int second = Widget->addSeries("flat", flat, QPen(Qt::blue), -1, QColor(0, 255, 0));
  EXPECT_EQ(Widget->seriesCount(), 2);
  Widget->setSeriesName(second, "level");
  EXPECT_EQ(Widget->seriesName(second), "level");
  const zrb::TSeries& s = Chart().Series(first);
  EXPECT_EQ(s.Mark, 17);
  // End is one past the last item, so the difference is the number of points, 0 to 100 inclusive.
  // The total of 303 below is the line of "rising", its marks, and the line of "flat".
  EXPECT_EQ(s.End - s.First, 101);  // the line's items; its marks follow outside the series
  EXPECT_EQ(Chart().ItemCount(), 101 + 101 + 101);
  EXPECT_TRUE(Chart().Series(second).Filled);
  EXPECT_EQ(Chart().Series(second).FillColor, platform::RGB(0, 255, 0));

  Widget->setLegendVisible(true);
  // An invalid QColor as the background stands for none: the legend becomes transparent, while the
  // border still takes its colour.
  Widget->setLegendColors(QColor(1, 2, 3), QColor());
  EXPECT_EQ(Chart().Legend()->ColorBorder(), 0x030201);
  EXPECT_TRUE(Chart().Legend()->Transparent());
  Widget->setReadoutColors(QColor(4, 5, 6), QColor(7, 8, 9));
  EXPECT_EQ(Chart().ValueReadout()->Color(), 0x060504);
  EXPECT_EQ(Chart().ValueReadout()->ColorBkg(), 0x090807);
  Widget->setReadoutEnabled(true);
  Widget->setReadoutSeries(first);
  Widget->setReadoutStyle(PlotvaneWidget::ReadoutStyle::ToolTip);
  Widget->showItems();
  QSignalSpy readout(Widget.get(), &PlotvaneWidget::readoutChanged);
  // The mouse goes between two points and off the curve, at x = 40.2 and y = 0. The readout must
  // give the nearest point of the chosen series, x = 40 with y = 40 / 100 = 0.4, not the position
  // of the mouse.
  const QPoint at = Widget->mapFromWorld(QPointF(40.2, 0.0), 1);
  QTest::mouseMove(WindowOf(*Widget), InWindow(*Widget, at));
  QApplication::processEvents();
  ASSERT_GE(readout.count(), 1);
  const QList<QVariant> last = readout.last();
  EXPECT_EQ(last[0].toPointF(), QPointF(40, 0.4));
  EXPECT_TRUE(last[1].toString().startsWith("rising\n40.0"));
  EXPECT_TRUE(last[2].toBool());
  // In the ToolTip style the text appears in Qt's own tooltip, and it has to be the very text the
  // signal carried.
  EXPECT_EQ(QToolTip::text(), last[1].toString());
}

TEST_F(WidgetSurface, ExportsAreReportedAndFailuresExplained) {
  QTemporaryDir dir;
  QSignalSpy exported(Widget.get(), &PlotvaneWidget::exported);
  const QString file = dir.filePath("chart.png");
  EXPECT_TRUE(Widget->saveToFile(file, QSize(200, 150)));
  ASSERT_EQ(exported.count(), 1);
  EXPECT_EQ(exported[0][0].toString(), file);
  // The size passed in decides the picture's size, not the widget's 400 by 300.
  EXPECT_EQ(QImage(file).size(), QSize(200, 150));

  EXPECT_FALSE(Widget->saveToFile(dir.filePath("chart.txt")));
  EXPECT_TRUE(Widget->errorString().contains("chart.txt"));
  // A failed export leaves the count at 1: the signal reports successes, and a failure is told by
  // the return value and errorString().
  EXPECT_EQ(exported.count(), 1);
}

}  // namespace

namespace {

TEST(ScaleWidgetSurface, PropertiesTheRangeSignalAndTheFontReachTheScale) {
  plotvane::ScaleWidget widget;
  zrb::TScale& scale = widget.scale();
  struct TCase {
    const char* Name;
    QVariant Value;
    std::function<bool(const zrb::TScale&)> Check;
  };
  // The rows act on one scale in turn, so their order counts: the range is made 2 to 50, wholly
  // positive, before the scale turns logarithmic.
  const TCase cases[] = {
      {"range", QPointF(2, 50), [](auto& s) { return s.RangeLow() == 2 && s.RangeHigh() == 50; }},
      {"logarithmic", true, [](auto& s) { return s.Logarithmic(); }},
      {"caption", QString("Hz"), [](auto& s) { return s.Caption() == "Hz"; }},
      {"scaleColor", QColor(1, 2, 3), [](auto& s) { return s.ColorScale() == 0x030201; }},
      {"backgroundColor", QColor(4, 5, 6), [](auto& s) { return s.ColorBackGnd() == 0x060504; }},
      {"transparent", true, [](auto& s) { return s.Transparent(); }},
  };
  for (const TCase& c : cases) {
    ASSERT_TRUE(widget.setProperty(c.Name, c.Value)) << c.Name;
    EXPECT_TRUE(c.Check(scale)) << c.Name;
    EXPECT_EQ(widget.property(c.Name), c.Value) << c.Name;
  }

  // The signal tells of every change of the range set through the widget, with the range the
  // scale took: equal ends push the low end one above, as the scale's own setters do.
  scale.SetLogarithmic(false);
  QSignalSpy spy(&widget, &plotvane::ScaleWidget::rangeChanged);
  // The table above left the scale at 2 to 50, which is why this call is no change and the three
  // calls give two signals.
  widget.setRange(2, 50);  // no change
  // A low end of -1 needs the linear scale restored above, as a logarithmic one has no place for
  // zero or less.
  widget.setRange(-1, 1);
  widget.setRange(QPointF(7, 7));
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(0).at(0).toPointF(), QPointF(-1, 1));
  // Both ends were given as 7, so the low end moves to 7 + 1 = 8 and the scale runs backwards from
  // 8 to 7. The signal and range() report this, not the 7 and 7 asked for.
  EXPECT_EQ(spy.at(1).at(0).toPointF(), QPointF(8, 7));
  EXPECT_EQ(widget.range(), QPointF(8, 7));

  widget.setFrameColors(QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255));
  // Three different colours show that the arguments go to line, shadow and highlight in that
  // order.
  EXPECT_EQ(scale.FrameColors().LineColor, platform::clRed);
  EXPECT_EQ(scale.FrameColors().ShadowColor, platform::RGB(0, 255, 0));
  EXPECT_EQ(scale.FrameColors().HighlightColor, platform::RGB(0, 0, 255));
  QFont font("DejaVu Sans");
  font.setPixelSize(13);
  font.setBold(true);
  widget.setFont(font);
  EXPECT_EQ(scale.Font()->Name(), "DejaVu Sans");
  EXPECT_EQ(scale.Font()->Height(), -13);
  EXPECT_TRUE(scale.Font()->Style().Contains(platform::TFontStyle::fsBold));
}

TEST_F(WidgetSurface, CrossHairAndAxisColoursAndFontsReachTheChart) {
  Widget->setCrossHairColor(2, QColor(1, 2, 3));
  EXPECT_EQ(Chart().CrossHair(2)->Color(), 0x030201);
  EXPECT_EQ(Widget->crossHairColor(2), QColor(1, 2, 3));
  // A neighbour that was not addressed must keep its black; the same is checked for the axes of
  // layer 1 below.
  EXPECT_EQ(Chart().CrossHair(1)->Color(), platform::clBlack);
  // Numbers beyond the four crosshairs and the sixteen layers are ignored.
  Widget->setCrossHairColor(5, QColor(1, 2, 3));
  Widget->setCrossHairColor(0, QColor(1, 2, 3));
  // Reading with a number out of range gives an invalid colour, which a caller can tell apart from
  // black.
  EXPECT_FALSE(Widget->crossHairColor(5).isValid());

  Widget->setAxisColor(3, Qt::Horizontal, QColor(255, 0, 0));
  Widget->setAxisColor(3, Qt::Vertical, QColor(0, 0, 255));
  EXPECT_EQ(Chart().LayerScaleX(3)->ColorScale(), platform::clRed);
  EXPECT_EQ(Chart().LayerScaleY(3)->ColorScale(), platform::RGB(0, 0, 255));
  EXPECT_EQ(Widget->axisColor(3, Qt::Horizontal), QColor(255, 0, 0));
  EXPECT_EQ(Chart().LayerScaleX(1)->ColorScale(), platform::clBlack);
  QFont font("DejaVu Sans");
  font.setPixelSize(15);
  font.setItalic(true);
  Widget->setAxisFont(2, Qt::Vertical, font);
  EXPECT_EQ(Chart().LayerScaleY(2)->Font()->Height(), -15);
  EXPECT_TRUE(Chart().LayerScaleY(2)->Font()->Style().Contains(platform::TFontStyle::fsItalic));
  // Only the Y axis of layer 2 was given the font, so its X axis must still match that of layer 1,
  // which was never touched.
  EXPECT_EQ(Chart().LayerScaleX(2)->Font()->Height(), Chart().LayerScaleX(1)->Font()->Height());
  EXPECT_EQ(Widget->axisFont(2, Qt::Vertical).family(), "DejaVu Sans");
  EXPECT_TRUE(Widget->axisFont(2, Qt::Vertical).italic());
  // Layers count from 1 to 16, so 17 and 0 are the nearest numbers outside on either side.
  Widget->setAxisColor(17, Qt::Horizontal, QColor(255, 0, 0));
  Widget->setAxisFont(0, Qt::Vertical, font);
  EXPECT_FALSE(Widget->axisColor(0, Qt::Horizontal).isValid());

  // The Y axis of layer 1 drawn in the new colour: its line is the only blue on the chart.
  Chart().ClearItems();
  Widget->setAxisColor(1, Qt::Vertical, QColor(0, 0, 255));
  Chart().Paint();
  const QImage picture = Widget->grab().toImage();
  int blue = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      blue += picture.pixelColor(x, y) == QColor(0, 0, 255);
  // Only pixels of exactly this blue are counted, and the low bound keeps the test independent of
  // the axis line's precise length.
  EXPECT_GT(blue, 20);
}

}  // namespace
