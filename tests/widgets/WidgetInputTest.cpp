// The mouse through the window system, as a person's mouse reaches the chart: pan drags, capture
// while a button is held, shift state, double clicks, enter and leave, and exceptions raised by
// the handlers.
#include <QHBoxLayout>
#include <QScreen>
#include <stdexcept>

#include "WidgetSupport.h"
#include "plotvane/PlotvaneWidget.h"
#include "tests/support/MessageCatcher.h"

using namespace widgets_test;

namespace {

// A chart beside a plain widget in one window, so that the mouse can leave the chart.
class WidgetInput : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QHBoxLayout(&FWindow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Widget = new plotvane::PlotvaneWidget;
    Neighbour = new QWidget;
    Neighbour->setMinimumWidth(100);
    layout->addWidget(Widget, 1);
    layout->addWidget(Neighbour);
    PlotSine(Widget->chart(), platform::clRed);
    FWindow.resize(500, 300);
    Show(FWindow);
  }

  zrb::TPlotvane& Chart() { return Widget->chart(); }
  QPoint ChartCentre() {
    const zrb::TChartArea area = Chart().ChartArea();
    return QPoint((area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2);
  }
  void Press(QPoint At, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QTest::mousePress(WindowOf(*Widget), Qt::LeftButton, Modifiers, InWindow(*Widget, At));
  }
  void Move(QPoint At) { QTest::mouseMove(WindowOf(*Widget), InWindow(*Widget, At)); }
  void Release(QPoint At) {
    QTest::mouseRelease(WindowOf(*Widget), Qt::LeftButton, Qt::NoModifier, InWindow(*Widget, At));
  }

  plotvane::PlotvaneWidget* Widget = nullptr;
  QWidget* Neighbour = nullptr;

 private:
  QWidget FWindow;
};

TEST_F(WidgetInput, ADragPansTheChartAndTheNewPictureIsShown) {
  Chart().SetMouseAction(zrb::TMouseActMode::maPan);
  int zoomPans = 0;
  Chart().OnZoomPan = [&](platform::TObject*) { ++zoomPans; };
  const QPoint from = ChartCentre();
  Press(from);
  Move(from + QPoint(1, 0));  // the first movement records the start
  Move(from + QPoint(41, 0));
  Release(from + QPoint(41, 0));

  // Dragging to the right by 40 pixels brings lower X values into view.
  const double pixelsPerUnit = Chart().ChartArea().Width() / 100.0;
  EXPECT_NEAR(Chart().Scale1X()->RangeLow(), -40 / pixelsPerUnit, 1 / pixelsPerUnit);
  EXPECT_NEAR(Chart().Scale1X()->RangeHigh() - Chart().Scale1X()->RangeLow(), 100, 1e-9);
  EXPECT_EQ(zoomPans, 1);
  EXPECT_EQ(DifferingPixels(*Widget, Chart()), 0);
}

TEST_F(WidgetInput, AZoomWindowIsShownWhileDraggedAndZoomsOnRelease) {
  Chart().SetMouseAction(zrb::TMouseActMode::maZoomWindPos);
  const zrb::TChartArea area = Chart().ChartArea();
  const QPoint from(area.Left + 20, area.Top + 20);
  const QPoint to(area.Left + 120, area.Top + 80);
  Press(from);
  Move(to);
  QApplication::processEvents();
  // The frame drawn outside Paint is on the screen at once: XOR on the white data area.
  const QImage screen = Widget->screen()
                            ->grabWindow(Widget->window()->winId())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
  const QPoint edge = InWindow(*Widget, QPoint(from.x() + 50, from.y()));
  EXPECT_EQ(screen.pixelColor(edge), QColor(0, 0, 0));
  const double lowBefore = Chart().Scale1X()->RangeLow();
  Release(to);
  EXPECT_GT(Chart().Scale1X()->RangeLow(), lowBefore);
  EXPECT_LT(Chart().Scale1X()->RangeHigh() - Chart().Scale1X()->RangeLow(), 100);
  EXPECT_EQ(DifferingPixels(*Widget, Chart()), 0);
}

TEST_F(WidgetInput, TheChartKeepsTheMouseWhileAButtonIsHeldAndSeesTheShiftState) {
  std::vector<platform::TShiftState> pressed;
  std::vector<QPoint> moves;
  Chart().OnMouseDown = [&](platform::TObject*, platform::TMouseButton, platform::TShiftState Shift,
                            int, int) { pressed.push_back(Shift); };
  Chart().OnMouseMove = [&](platform::TObject*, platform::TShiftState, int X, int Y) {
    moves.emplace_back(X, Y);
  };
  const QPoint from = ChartCentre();
  Press(from, Qt::ShiftModifier);
  const QPoint overNeighbour = Widget->mapFrom(Neighbour->window(), InWindow(*Neighbour, {50, 20}));
  Move(overNeighbour);
  Release(overNeighbour);

  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_TRUE(pressed[0].Contains(platform::TShiftStateItem::ssShift));
  EXPECT_TRUE(pressed[0].Contains(platform::TShiftStateItem::ssLeft));
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back(), overNeighbour);
  EXPECT_GE(moves.back().x(), Widget->width());

  // Without a button held, the neighbour gets the mouse again.
  moves.clear();
  Move(overNeighbour + QPoint(5, 5));
  EXPECT_TRUE(moves.empty());
}

TEST_F(WidgetInput, EnterLeaveAndDoubleClickReachTheChart) {
  // Start with the mouse outside the chart, wherever an earlier test left it.
  QTest::mouseMove(WindowOf(*Widget), InWindow(*Neighbour, {10, 10}));
  int entered = 0, left = 0, doubleClicks = 0, presses = 0;
  Chart().OnMouseEnter = [&](platform::TObject*) { ++entered; };
  Chart().OnMouseLeave = [&](platform::TObject*) { ++left; };
  Chart().OnDblClick = [&](platform::TObject*) { ++doubleClicks; };
  Chart().OnMouseDown = [&](platform::TObject*, platform::TMouseButton, platform::TShiftState, int,
                            int) { ++presses; };
  Move(ChartCentre());
  EXPECT_EQ(entered, 1);
  QTest::mouseDClick(WindowOf(*Widget), Qt::LeftButton, Qt::NoModifier,
                     InWindow(*Widget, ChartCentre()));
  EXPECT_EQ(doubleClicks, 1);
  // The press that comes with the double click is the chart's to swallow.
  EXPECT_EQ(presses, 1);
  QTest::mouseMove(WindowOf(*Widget), InWindow(*Neighbour, {10, 10}));
  EXPECT_EQ(left, 1);
}

TEST_F(WidgetInput, FocusGivenToTheWidgetBringsTheKeysToTheChart) {
  std::vector<std::uint16_t> keys;
  Chart().OnKeyDown = [&](platform::TObject*, std::uint16_t& Key, platform::TShiftState) {
    keys.push_back(Key);
  };
  Widget->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Widget->window()));
  Widget->setFocus();
  QTest::keyClick(WindowOf(*Widget), Qt::Key_Left);
  QTest::keyClick(WindowOf(*Widget), Qt::Key_A);
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{platform::VK_LEFT, 'A'}));
}

TEST_F(WidgetInput, AnExceptionInAHandlerIsReportedAndTheProgramGoesOn) {
  testsupport::TMessageCatcher boxes;
  Chart().OnMouseDown = [](platform::TObject*, platform::TMouseButton, platform::TShiftState, int,
                           int) { throw zrb::EZRBPlotvaneError("press refused"); };
  Chart().OnResize = [](platform::TObject*) { throw std::runtime_error("resize refused"); };
  Press(ChartCentre());
  Release(ChartCentre());
  Widget->window()->resize(420, 260);
  QApplication::processEvents();

  EXPECT_EQ(boxes.Shown, (std::vector<std::string>{"press refused", "resize refused"}));
  // The chart took the new size all the same and still answers the mouse.
  EXPECT_EQ(Chart().Width(), Widget->width());
  Chart().OnMouseDown = nullptr;
  Chart().SetMouseAction(zrb::TMouseActMode::maPan);
  Press(ChartCentre());
  Move(ChartCentre() + QPoint(1, 0));
  Move(ChartCentre() + QPoint(21, 0));
  Release(ChartCentre() + QPoint(21, 0));
  EXPECT_LT(Chart().Scale1X()->RangeLow(), 0);
}

TEST_F(WidgetInput, AnExceptionWhilePaintingIsReportedOnceQtHasPainted) {
  testsupport::TMessageCatcher boxes;
  Chart().OnDataRendered = [](platform::TObject*, platform::TCanvas*, int, int) {
    throw zrb::EZRBPlotvaneError("paint refused");
  };
  const QImage shown = Widget->grab().toImage();
  // No box opens while Qt paints; it waits for the event loop.
  EXPECT_TRUE(boxes.Shown.empty());
  EXPECT_EQ(shown.size(), Widget->size());
  QApplication::processEvents();
  ASSERT_FALSE(boxes.Shown.empty());
  EXPECT_EQ(boxes.Shown.front(), "paint refused");
}

}  // namespace
