// The widgets in a program's own windows and layouts: size, picture, several windows.
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

#include "WidgetSupport.h"
#include "plotvane/PlotvaneWidget.h"

using namespace widgets_test;

namespace {

TEST(WidgetHosting, ChartFollowsItsLayoutAndShowsItsOwnPicture) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  // Without margins the chart fills the window, so the window's 520 x 410 must turn up as the
  // chart's own size.
  layout->setContentsMargins(0, 0, 0, 0);
  auto* chartWidget = new plotvane::PlotvaneWidget;
  layout->addWidget(chartWidget);
  PlotSine(chartWidget->chart(), platform::clRed);
  window.resize(520, 410);
  Show(window);

  zrb::TPlotvane& chart = chartWidget->chart();
  EXPECT_EQ(chart.Width(), 520);
  EXPECT_EQ(chart.Height(), 410);
  EXPECT_EQ(DifferingPixels(*chartWidget, chart), 0);

  window.resize(330, 260);
  // Lets the pending resize and paint events run before sizes and pixels are read.
  QApplication::processEvents();
  EXPECT_EQ(chartWidget->width(), 330);
  EXPECT_EQ(chart.Width(), 330);
  EXPECT_EQ(chart.Height(), 260);
  // The resized chart drew itself anew: the picture is the new surface, curve included.
  EXPECT_EQ(DifferingPixels(*chartWidget, chart), 0);
  const QImage shown = chartWidget->grab().toImage();
  int red = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixelColor(x, y) == QColor(255, 0, 0)) ++red;
  // The comparison above would also pass if widget and chart were both blank. Counting pure red
  // proves that the curve is there; 200 is a lower bound, not the exact count.
  EXPECT_GT(red, 200);
}

// A program deletes the widget from a chart event raised while Qt paints it (a handler that
// closes the view): the paint must end without touching the freed chart or its window.
TEST(WidgetHosting, AWidgetDeletedFromAnEventDuringQtsPaintGoesQuietly) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  // QPointer turns null when the widget is destroyed, which lets the test see the deletion without
  // keeping a dangling pointer.
  QPointer<plotvane::PlotvaneWidget> chartWidget = new plotvane::PlotvaneWidget;
  layout->addWidget(chartWidget);
  // A second widget stays in the layout, so the window still has content after the chart is gone.
  layout->addWidget(new QWidget);
  PlotSine(chartWidget->chart(), platform::clRed);
  window.resize(400, 300);
  Show(window);
  bool fired = false;
  chartWidget->chart().OnDataRendered = [&](platform::TObject*, platform::TCanvas*, int, int) {
    // The flag is set before the delete, which takes along the chart that is calling this handler.
    fired = true;
    delete chartWidget.data();
  };
  chartWidget->chart().Invalidate();
  // Several rounds, because handling one event may post others that the paint depends on.
  for (int i = 0; i < 5; ++i)
    QApplication::processEvents();
  EXPECT_TRUE(fired);
  EXPECT_TRUE(chartWidget.isNull());
  // The window goes on painting what is left.
  window.update();
  QApplication::processEvents();
}

TEST(WidgetHosting, GrabOfAWidgetNeverShownIsTheChartAtItsDefaultSize) {
  // No layout and no Show: nothing outside the widget settles its size, and the grab must still
  // find a drawn picture.
  plotvane::PlotvaneWidget chartWidget;
  PlotSine(chartWidget.chart(), platform::clBlue);
  EXPECT_EQ(chartWidget.sizeHint(), QSize(280, 200));
  EXPECT_EQ(DifferingPixels(chartWidget, chartWidget.chart()), 0);
}

TEST(WidgetHosting, ChartsAndScalesInTwoWindowsEachShowTheirOwn) {
  // On the heap, because this window is destroyed in the middle of the test while the second one
  // lives on. Its layout makes chartA and scale its children, so they go with it.
  auto first = std::make_unique<QWidget>();
  auto* firstLayout = new QHBoxLayout(first.get());
  auto* chartA = new plotvane::PlotvaneWidget;
  auto* scale = new plotvane::ScaleWidget;
  firstLayout->addWidget(chartA);
  firstLayout->addWidget(scale);
  QWidget second;
  auto* secondLayout = new QHBoxLayout(&second);
  auto* chartB = new plotvane::PlotvaneWidget;
  secondLayout->addWidget(chartB);

  PlotSine(chartA->chart(), platform::clRed);
  PlotSine(chartB->chart(), platform::clBlue);
  chartB->chart().SetChartColor(platform::clYellow);
  scale->scale().SetScaleType(zrb::TScaleType::sctYL);
  scale->scale().SetRangeHigh(5000);
  first->resize(700, 300);
  second.resize(400, 350);
  Show(*first);
  Show(second);

  EXPECT_EQ(DifferingPixels(*chartA, chartA->chart()), 0);
  EXPECT_EQ(DifferingPixels(*scale, scale->scale()), 0);
  EXPECT_EQ(DifferingPixels(*chartB, chartB->chart()), 0);
  EXPECT_EQ(scale->scale().Width(), scale->width());
  const zrb::TChartArea area = chartB->chart().ChartArea();
  // A fixed colour is checked as well, since comparing the widget with its own chart can't tell
  // whether the two charts were mixed up. Five pixels in from the corner keeps the sample off the
  // area's edge.
  EXPECT_EQ(chartB->grab().toImage().pixelColor(area.Left + 5, area.Top + 5), QColor(255, 255, 0));

  // One window going away leaves the other one working.
  first.reset();
  chartB->chart().SetChartColor(platform::clWhite);
  // The recolouring must reach the screen through the event loop, which shows that the remaining
  // chart still repaints. The area measured earlier serves again, as only the colour changed.
  QApplication::processEvents();
  EXPECT_EQ(DifferingPixels(*chartB, chartB->chart()), 0);
  EXPECT_EQ(chartB->grab().toImage().pixelColor(area.Left + 5, area.Top + 5),
            QColor(255, 255, 255));
}

TEST(WidgetHosting, AGrabOfAContainerThatPaintsNoBackgroundShowsTheOpaqueChart) {
  QWidget window;
  auto* outer = new QVBoxLayout(&window);
  auto* container = new QWidget;
  auto* inner = new QVBoxLayout(container);
  auto* chartWidget = new plotvane::PlotvaneWidget;
  inner->addWidget(chartWidget);
  outer->addWidget(container);
  PlotSine(chartWidget->chart(), platform::clRed);
  window.resize(400, 300);
  Show(window);
  // Grabs the container rather than the chart, so whatever the chart leaves unpainted would show
  // through. The inner layout's margins shift the chart, and mapTo gives its top-left corner
  // within the container's image, where the comparison has to begin.
  EXPECT_EQ(DifferingPixels(container->grab().toImage(), chartWidget->mapTo(container, QPoint()),
                            chartWidget->chart()),
            0);
}

TEST(WidgetHosting, TheProgramKeepsDecidingWhenItEnds) {
  plotvane::PlotvaneWidget chartWidget;
  // True is Qt's default. A widget that switched it off would keep a program running after its
  // last window has closed.
  EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
}

}  // namespace
