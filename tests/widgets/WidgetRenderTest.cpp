// render(QPainter&, QRectF) paints the chart on any painter through the export's vector sink, and
// print() puts it on a page: on an image at the chart's own size the fills and the lines along the
// axes land on the pixels of the chart's own bitmap, and a larger target gets a larger picture,
// not a stretched bitmap.
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include "WidgetSupport.h"
#include "plotvane/PlotvaneWidget.h"

using namespace widgets_test;
using plotvane::PlotvaneWidget;

namespace {

class WidgetRender : public ::testing::Test {
 protected:
  void SetUp() override {
    Widget.resize(320, 240);
    zrb::TPlotvane& c = Widget.chart();
    // No axes and no caption: nothing but fills and lines, which both paths draw alike.
    c.Scale1X()->SetVisible(false);
    c.Scale1Y()->SetVisible(false);
    c.Scale1X()->SetRangeLow(0);
    c.Scale1X()->SetRangeHigh(100);
    c.Scale1Y()->SetRangeLow(0);
    c.Scale1Y()->SetRangeHigh(100);
    c.SetChartColor(platform::RGB(255, 255, 200));
    c.SetDataColor(platform::clRed);
    c.MoveTo(10, 10);
    c.LineTo(90, 10);
    c.LineTo(90, 90);
    c.LineTo(10, 90);
    Show(Widget);
    c.ShowItems();
  }

  PlotvaneWidget Widget;
};

TEST_F(WidgetRender, AnImageAtTheChartsSizeGetsTheChartsPixels) {
  const platform::TBitmap& own = Widget.chart().Surface();
  QImage image(own.Width(), own.Height(), QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  Widget.render(painter, QRectF(0, 0, own.Width(), own.Height()));
  painter.end();
  int differing = 0;
  for (int y = 0; y < own.Height(); ++y)
    for (int x = 0; x < own.Width(); ++x)
      differing += (image.pixel(x, y) & 0xFFFFFF) != (own.ScanLine(y)[x] & 0xFFFFFF) ? 1 : 0;
  // Only the ends of lines may differ: a vector line runs from pixel centre to pixel centre.
  EXPECT_LE(differing, 8);
  const zrb::TChartArea area = Widget.chart().ChartArea();
  const QPoint inside((area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2);
  EXPECT_EQ(QColor(image.pixel(inside)), QColor(255, 255, 200));
}

TEST_F(WidgetRender, ALargerTargetIsDrawnAtItsOwnResolution) {
  const zrb::TPlotvane& c = Widget.chart();
  QImage image(c.Width() * 3, c.Height() * 3, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  Widget.render(painter, QRectF(0, 0, image.width(), image.height()));
  painter.end();
  // The bottom line (world y = 10) is three rows thick, and the picture fills the image.
  const QPoint bottom = Widget.mapFromWorld(QPointF(50, 10), 1);
  int red = 0;
  for (int y = bottom.y() * 3 - 4; y <= bottom.y() * 3 + 6; ++y)
    red += image.pixel(bottom.x() * 3, y) == QColor(Qt::red).rgb();
  EXPECT_EQ(red, 3);
  EXPECT_NE(image.pixel(image.width() - 1, image.height() - 1), QColor(Qt::black).rgb());
}

TEST_F(WidgetRender, PrintingPutsTheChartOnAPage) {
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("chart.pdf"));
  ASSERT_TRUE(Widget.print(printer));
  QFile pdf(dir.filePath("chart.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_GT(pdf.size(), 1000);
}

}  // namespace
