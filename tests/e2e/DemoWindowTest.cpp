// The demo program as a user meets it: the real binary on its own virtual display, driven with
// the mouse through xdotool and judged only by what the screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/WindowSession.h"

namespace {

using testsupport::Pause;
using testsupport::Screenshot;

// Colours as the screen shows them (0xRRGGBB).
constexpr std::uint32_t Navy = 0x000080;
constexpr std::uint32_t Red = 0xE10000;
constexpr std::uint32_t Silver = 0xC0C0C0;
constexpr std::uint32_t White = 0xFFFFFF;

bool IsDark(std::uint32_t Rgb) {
  return ((Rgb >> 16) & 0xFF) < 100 && ((Rgb >> 8) & 0xFF) < 100 && (Rgb & 0xFF) < 100;
}

struct Point {
  int X = 0, Y = 0;
};

// A screen rectangle; both edges belong to it.
struct Area {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
  bool Contains(int X, int Y) const { return Left <= X && X <= Right && Top <= Y && Y <= Bottom; }
};

int Count(const Screenshot& Shot, const Area& A, bool (*Match)(std::uint32_t)) {
  int n = 0;
  for (int y = A.Top; y <= A.Bottom; ++y)
    for (int x = A.Left; x <= A.Right; ++x)
      if (Match(Shot.Pixel(x, y))) ++n;
  return n;
}

int Count(const Screenshot& Shot, const Area& A, std::uint32_t Colour) {
  int n = 0;
  for (int y = A.Top; y <= A.Bottom; ++y)
    for (int x = A.Left; x <= A.Right; ++x)
      if (Shot.Pixel(x, y) == Colour) ++n;
  return n;
}

// The pixels of one colour inside an area.
struct Mask {
  Area Where;
  std::vector<Point> Points;
  std::vector<std::uint8_t> Bits;
  bool At(int X, int Y) const {
    return Where.Contains(X, Y) &&
           Bits[static_cast<std::size_t>(Y - Where.Top) * Where.Width() + (X - Where.Left)];
  }
  // The smallest area holding every point.
  Area Bounds() const {
    Area b{Where.Right, Where.Bottom, Where.Left, Where.Top};
    for (const Point& p : Points) {
      b.Left = std::min(b.Left, p.X);
      b.Right = std::max(b.Right, p.X);
      b.Top = std::min(b.Top, p.Y);
      b.Bottom = std::max(b.Bottom, p.Y);
    }
    return b;
  }
};

Mask MaskOf(const Screenshot& Shot, const Area& A, std::uint32_t Colour) {
  Mask m{A, {}, std::vector<std::uint8_t>(static_cast<std::size_t>(A.Width()) * A.Height())};
  for (int y = A.Top; y <= A.Bottom; ++y)
    for (int x = A.Left; x <= A.Right; ++x)
      if (Shot.Pixel(x, y) == Colour) {
        m.Points.push_back({x, y});
        m.Bits[static_cast<std::size_t>(y - A.Top) * A.Width() + (x - A.Left)] = 1;
      }
  return m;
}

// The displacement that lays Before best onto After: the shift of a picture that moved.
Point BestShift(const Mask& Before, const Mask& After, int Range) {
  Point best;
  int bestHits = -1;
  for (int dy = -Range; dy <= Range; ++dy)
    for (int dx = -Range; dx <= Range; ++dx) {
      int hits = 0;
      for (const Point& p : Before.Points)
        if (After.At(p.X + dx, p.Y + dy)) ++hits;
      if (hits > bestHits) {
        bestHits = hits;
        best = {dx, dy};
      }
    }
  return best;
}

// Where the stored window puts things, in client coordinates of the window.
constexpr int ChartTop = 121;  // the panel above it is 121 pixels high
constexpr int ChartWidth = 765;
constexpr int ChartHeight = 581;

struct Margins {
  int Left, Right, Top, Bottom;
};
constexpr Margins StoredMargins{100, 20, 24, 70};

class DemoProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    FTestName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    FSession = std::make_unique<testsupport::TWindowSession>(
        std::filesystem::path(PLOTVANE_BINARY_DIR) / "e2e-artifacts" / "demo");
    FProgram = &FSession->Start({PLOTVANE_DEMO_PROGRAM});
    ASSERT_NO_FATAL_FAILURE(FindWindow());
    // The first picture is complete once both curves are on the screen.
    for (int attempt = 0; attempt < 50; ++attempt) {
      Screenshot shot = Shoot("start");
      if (Count(shot, DataArea(), Navy) > 500 && Count(shot, DataArea(), Red) > 500) return;
      Pause(200);
    }
    FAIL() << "the curves never appeared";
  }

  void TearDown() override { FSession.reset(); }

  void FindWindow() {
    FWindow = FSession->FindWindow("^Dual Plotvane Layers$");
    ASSERT_FALSE(FWindow.empty()) << "no window titled \"Dual Plotvane Layers\"";
    ReadGeometry();
  }

  // Where the window's client area is now, and how large.
  void ReadGeometry() {
    const testsupport::TWindowGeometry g = FSession->Geometry(FWindow);
    FOrigin = {g.X, g.Y};
    FClientWidth = g.Width;
    FClientHeight = g.Height;
  }

  void Xdo(std::vector<std::string> Args) { FSession->Xdo(std::move(Args)); }

  // A screenshot, kept under the build tree for a person to look at.
  Screenshot Shoot(const std::string& Label) {
    std::string number = std::to_string(++FShots);
    if (number.size() < 2) number.insert(0, "0");
    return FSession->Shoot(FTestName + "-" + number + "-" + Label);
  }

  // Window client coordinates to the screen.
  Point Screen(int X, int Y) const { return {FOrigin.X + X, FOrigin.Y + Y}; }
  // The data area of the chart for the given margins, on the screen.
  Area DataArea(Margins M = StoredMargins) const {
    const Point tl = Screen(M.Left, ChartTop + M.Top);
    const Point br = Screen(ChartWidth - M.Right, ChartTop + ChartHeight - M.Bottom);
    return {tl.X, tl.Y, br.X, br.Y};
  }
  // The whole chart control, on the screen.
  Area ChartArea() const {
    const Point tl = Screen(0, ChartTop);
    return {tl.X, tl.Y, tl.X + ChartWidth - 1, tl.Y + ChartHeight - 1};
  }

  void MoveTo(Point P) { FSession->MoveTo(P.X, P.Y); }
  // A click at a point of the window's client area.
  void ClickAt(int X, int Y) {
    MoveTo(Screen(X, Y));
    Pause(80);
    Xdo({"click", "1"});
    Pause(400);
  }
  // A radio item of a group placed at (GroupLeft, GroupTop) on the panel: the group shares the
  // height below its 17-pixel caption line among the items of a column.
  void ClickRadio(int GroupLeft, int GroupTop, int Column, int ColumnWidth, int Row,
                  int RowHeight) {
    ClickAt(GroupLeft + 8 + Column * ColumnWidth + 8,
            GroupTop + 17 + Row * RowHeight + RowHeight / 2);
  }
  void ClickLayout(int Item) { ClickRadio(312, 32, 0, 0, Item, 20); }
  void ClickGrid(int Item) { ClickRadio(664, 32, 0, 0, Item, 20); }
  void ClickMouseAction(int Item) { ClickRadio(120, 64, Item, 83, 0, 28); }

  // A left-button drag on the screen. The chart takes the drag's start from the first movement
  // after the press, so the press is followed by a one-pixel step that is delivered alone; the
  // rest moves in small steps with pauses, since the window system merges quick motion. The drag
  // ends at From + (1, 1) + (Dx, Dy).
  void Drag(Point From, int Dx, int Dy) {
    MoveTo(From);
    Pause(150);
    Xdo({"mousedown", "1"});
    Pause(150);
    const Point start{From.X + 1, From.Y + 1};
    MoveTo(start);
    Pause(150);
    constexpr int steps = 8;
    for (int i = 1; i <= steps; ++i) {
      MoveTo({start.X + Dx * i / steps, start.Y + Dy * i / steps});
      Pause(60);
    }
    Pause(150);
    Xdo({"mouseup", "1"});
    Pause(150);
    // Moving on without the button ends the drag.
    MoveTo({start.X + Dx + 2, start.Y + Dy});
    Pause(500);
  }

  std::string FTestName;
  std::string FWindow;
  std::unique_ptr<testsupport::TWindowSession> FSession;
  testsupport::Process* FProgram = nullptr;
  Point FOrigin;
  int FClientWidth = 0;
  int FClientHeight = 0;
  int FShots = 0;
};

TEST_F(DemoProgram, OpensWithItsPanelAndBothCurvesOnFourLabelledAxes) {
  EXPECT_EQ(FOrigin.X, 413);
  EXPECT_EQ(FOrigin.Y, 220);
  EXPECT_EQ(FClientWidth, 765);
  EXPECT_EQ(FClientHeight, 702);
  Screenshot shot = Shoot("opened");

  // Every control of the panel shows its caption: dark text where the caption goes.
  const struct {
    const char* What;
    int Left, Top, Right, Bottom;
  } captions[] = {
      {"Exit", 40, 14, 100, 36},
      {"Reset Zoom", 14, 86, 100, 108},
      {"Mouse affects layer 1", 138, 16, 288, 32},
      {"Mouse affects layer 2", 138, 40, 288, 56},
      {" Mouse Action ", 122, 64, 220, 80},
      {"Pan", 140, 86, 200, 106},
      {"Zoom", 223, 86, 290, 106},
      {" Layout of Axes ", 314, 32, 460, 48},
      {"Both axes left and bottom", 332, 50, 650, 68},
      {" Grid ", 666, 32, 750, 48},
      {"None", 684, 50, 750, 68},
  };
  for (const auto& c : captions) {
    const Point tl = Screen(c.Left, c.Top);
    const Point br = Screen(c.Right, c.Bottom);
    EXPECT_GT(Count(shot, Area{tl.X, tl.Y, br.X, br.Y}, IsDark), 15) << c.What;
  }

  // The curves sit in the data area, which is framed and white where nothing is drawn.
  const Area data = DataArea();
  EXPECT_GT(Count(shot, data, Navy), 2000);
  EXPECT_GT(Count(shot, data, Red), 2000);
  EXPECT_GT(Count(shot, data, White), data.Width() * data.Height() / 2);

  // Four axes in their layers' colours: Y1 on the data area's left edge, Y2 50 pixels further
  // left, X1 on its bottom edge, X2 30 pixels further down; each with dark labels beside it.
  // The axes of layer 1 run along the data area's frame, so their ticks are what shows of them.
  const Area y1Band{data.Left - 12, data.Top, data.Left - 1, data.Bottom};
  const Area y2Band{data.Left - 56, data.Top, data.Left - 45, data.Bottom};
  const Area x1Band{data.Left, data.Bottom + 1, data.Right, data.Bottom + 12};
  const Area x2Band{data.Left, data.Bottom + 25, data.Right, data.Bottom + 36};
  EXPECT_GT(Count(shot, y1Band, Navy), 10);
  EXPECT_GT(Count(shot, y2Band, Red), data.Height());
  EXPECT_GT(Count(shot, x1Band, Navy), 10);
  EXPECT_GT(Count(shot, x2Band, Red), data.Width());
  EXPECT_EQ(Count(shot, y1Band, Red), 0);
  EXPECT_EQ(Count(shot, x1Band, Red), 0);
  const Area y1Labels{data.Left - 50, data.Top - 8, data.Left - 13, data.Bottom + 8};
  const Area y2Labels{ChartArea().Left, data.Top - 8, data.Left - 63, data.Bottom + 8};
  const Area x1Labels{data.Left - 20, data.Bottom + 13, data.Right + 20, data.Bottom + 30};
  const Area x2Labels{data.Left - 20, data.Bottom + 43, data.Right + 20, ChartArea().Bottom};
  for (const Area& labels : {y1Labels, y2Labels, x1Labels, x2Labels})
    EXPECT_GT(Count(shot, labels, IsDark), 60);
}

TEST_F(DemoProgram, PanMovesTheLayersTheBoxesChoose) {
  const Area data = DataArea();
  Screenshot before = Shoot("before-pan");
  const Mask navy0 = MaskOf(before, data, Navy);
  const Mask red0 = MaskOf(before, data, Red);

  // Only layer 1 follows the mouse at first.
  Drag(Screen(400, ChartTop + 250), 40, 30);
  Screenshot panned = Shoot("pan-layer-1");
  const Mask navy1 = MaskOf(panned, data, Navy);
  const Mask red1 = MaskOf(panned, data, Red);
  const Point navyShift = BestShift(navy0, navy1, 60);
  EXPECT_NEAR(navyShift.X, 40, 1);
  EXPECT_NEAR(navyShift.Y, 30, 1);
  EXPECT_EQ(red1.Points.size(), red0.Points.size());
  EXPECT_EQ(red1.Bits, red0.Bits) << "the red curve moved";

  // With "Mouse affects layer 2" checked both curves move, by the same number of pixels.
  ClickAt(130, 48);
  Drag(Screen(400, ChartTop + 250), -50, 20);
  Screenshot both = Shoot("pan-both-layers");
  const Point navyBoth = BestShift(navy1, MaskOf(both, data, Navy), 60);
  const Point redBoth = BestShift(red1, MaskOf(both, data, Red), 60);
  EXPECT_NEAR(navyBoth.X, -50, 1);
  EXPECT_NEAR(navyBoth.Y, 20, 1);
  EXPECT_EQ(redBoth.X, navyBoth.X);
  EXPECT_EQ(redBoth.Y, navyBoth.Y);
}

TEST_F(DemoProgram, ZoomWindowZoomsIntoItAndResetZoomBringsTheCurvesBack) {
  const Area data = DataArea();
  Screenshot before = Shoot("before-zoom");
  const Mask navy0 = MaskOf(before, data, Navy);
  const Mask red0 = MaskOf(before, data, Red);

  // "Zoom", then a window dragged over the right part of the curve.
  ClickMouseAction(1);
  const Point anchor = Screen(480, ChartTop + 60);
  const int dx = 200, dy = 240;
  Drag(anchor, dx, dy);
  const Point corner{anchor.X + 1 + dx, anchor.Y + 1 + dy};
  Screenshot zoomed = Shoot("zoomed");
  const Mask navy1 = MaskOf(zoomed, data, Navy);
  ASSERT_GT(navy1.Points.size(), 1000u);

  // What was inside the window now fills the data area: every navy pixel, taken back through
  // the zoom, lands on (or next to) the curve as it was.
  int matched = 0;
  for (const Point& p : navy1.Points) {
    const int qx = anchor.X + (p.X - data.Left) * (corner.X - anchor.X) / (data.Width() - 1);
    const int qy = anchor.Y + (p.Y - data.Top) * (corner.Y - anchor.Y) / (data.Height() - 1);
    bool near = false;
    for (int y = qy - 2; y <= qy + 2 && !near; ++y)
      for (int x = qx - 2; x <= qx + 2 && !near; ++x)
        near = navy0.At(x, y);
    if (near) ++matched;
  }
  EXPECT_GT(matched, static_cast<int>(navy1.Points.size()) * 9 / 10);
  // Layer 2 is not affected by the mouse.
  EXPECT_EQ(MaskOf(zoomed, data, Red).Bits, red0.Bits);

  // "Reset Zoom": both curves are wholly inside the data area again, with room around them.
  ClickAt(8 + 48, 80 + 16);
  Screenshot reset = Shoot("reset-zoom");
  for (std::uint32_t colour : {Navy, Red}) {
    const Mask curve = MaskOf(reset, data, colour);
    ASSERT_FALSE(curve.Points.empty());
    const Area b = curve.Bounds();
    EXPECT_GE(b.Left - data.Left, 30) << std::hex << colour;
    EXPECT_GE(data.Right - b.Right, 30) << std::hex << colour;
    EXPECT_GE(b.Top - data.Top, 30) << std::hex << colour;
    EXPECT_GE(data.Bottom - b.Bottom, 30) << std::hex << colour;
    EXPECT_GT(b.Width(), data.Width() * 6 / 10) << std::hex << colour;
    EXPECT_GT(b.Height(), data.Height() * 6 / 10) << std::hex << colour;
  }
}

TEST_F(DemoProgram, GridItemsShowAndRemoveTheDottedGrid) {
  const Area data = DataArea();
  // A vertical tick of layer 1 (X = 20) and of layer 2 (X = 0); neither is a tick of the other.
  const int layer1Tick = data.Left + 129;
  const int layer2Tick = data.Left + 322;
  auto silverNear = [&](const Screenshot& Shot, int X) {
    return Count(Shot, Area{X - 1, data.Top, X + 1, data.Bottom}, Silver);
  };
  EXPECT_EQ(Count(Shoot("no-grid"), data, Silver), 0);

  ClickGrid(1);
  Screenshot grid1 = Shoot("grid-layer-1");
  // Dotted: about every other pixel of the line.
  EXPECT_GT(silverNear(grid1, layer1Tick), data.Height() / 4);
  EXPECT_LT(silverNear(grid1, layer1Tick), data.Height() * 3 / 4);
  // The horizontal lines cross every column, a dot or two each.
  EXPECT_LT(silverNear(grid1, layer2Tick), data.Height() / 10);

  ClickGrid(2);
  Screenshot grid2 = Shoot("grid-layer-2");
  EXPECT_LT(silverNear(grid2, layer1Tick), data.Height() / 10);
  EXPECT_GT(silverNear(grid2, layer2Tick), data.Height() / 4);

  ClickGrid(0);
  EXPECT_EQ(Count(Shoot("grid-removed"), data, Silver), 0);
}

TEST_F(DemoProgram, LayoutItemsMoveTheAxes) {
  const Area chart = ChartArea();
  struct Case {
    int Item;
    Margins M;
    bool RedLeft, RedRight, RedAbove, RedBelow;
  };
  const Case cases[] = {
      // Y axes left and right, X2 invisible.
      {1, {50, 50, 24, 40}, false, true, false, false},
      // Y axes left and right, X axes top and bottom.
      {2, {50, 50, 48, 40}, false, true, true, false},
      // Both axes left and bottom again.
      {0, StoredMargins, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Item);
    ClickLayout(c.Item);
    Screenshot shot = Shoot("layout-" + std::to_string(c.Item));
    const Area data = DataArea(c.M);
    // The data area moved with the margins: white inside its new edges, not beyond them.
    EXPECT_GT(Count(shot, data, White), data.Width() * data.Height() / 2);
    EXPECT_EQ(Count(shot, Area{data.Left - 6, data.Top + 5, data.Left - 3, data.Bottom - 5}, White),
              0);
    EXPECT_GT(Count(shot, data, Red), 1000);
    const Area left{chart.Left, data.Top, data.Left - 1, data.Bottom};
    const Area right{data.Right + 1, data.Top, chart.Right, data.Bottom};
    const Area above{data.Left, chart.Top, data.Right, data.Top - 1};
    const Area below{data.Left, data.Bottom + 1, data.Right, chart.Bottom};
    // Layer 1's axes stay at the left and the bottom.
    EXPECT_GT(Count(shot, left, Navy), 10);
    EXPECT_GT(Count(shot, below, Navy), 10);
    const std::pair<const char*, std::pair<const Area*, bool>> sides[] = {
        {"left", {&left, c.RedLeft}},
        {"right", {&right, c.RedRight}},
        {"above", {&above, c.RedAbove}},
        {"below", {&below, c.RedBelow}}};
    for (const auto& [side, where] : sides) {
      if (where.second)
        EXPECT_GT(Count(shot, *where.first, Red), 10) << "no red axis " << side;
      else
        EXPECT_EQ(Count(shot, *where.first, Red), 0) << "a red axis " << side;
    }
  }
}

// What the screen must show for the window at its current size: the panel across the whole
// width, the chart laid out again in the rest (its data-area frame at the new right margin), and
// no pixel of the chart's margins left white from a picture that was never painted.
std::vector<std::string> ResizeFaults(const Screenshot& Shot, Point Origin, int ClientWidth,
                                      int ClientHeight) {
  std::vector<std::string> faults;
  auto fault = [&](const std::string& What, int Got) {
    faults.push_back(What + " (" + std::to_string(Got) + ")");
  };
  // The chart keeps a minimum size of its margins plus a small data area.
  const int chartWidth = std::max(ClientWidth, StoredMargins.Left + StoredMargins.Right + 80);
  const int chartHeight =
      std::max(ClientHeight - ChartTop, StoredMargins.Top + StoredMargins.Bottom + 20);
  const int right = std::min(ClientWidth, chartWidth) - 1;
  const int bottom = std::min(ClientHeight, ChartTop + chartHeight) - 1;
  const Area data{Origin.X + StoredMargins.Left, Origin.Y + ChartTop + StoredMargins.Top,
                  Origin.X + chartWidth - StoredMargins.Right,
                  Origin.Y + ChartTop + chartHeight - StoredMargins.Bottom};
  // Below the chart's minimum the window shows only part of it.
  const Area shown{data.Left, data.Top, std::min(data.Right, Origin.X + right),
                   std::min(data.Bottom, Origin.Y + bottom)};
  if (shown.Right == data.Right) {
    const Area frameColumn{data.Right, data.Top + 1, data.Right, shown.Bottom - 1};
    const int frame = Count(Shot, frameColumn, IsDark);
    if (frame < frameColumn.Height() * 9 / 10) fault("no frame at the right margin", frame);
  }
  const Area rightMargin{data.Right + 1, data.Top, Origin.X + right, data.Bottom};
  if (rightMargin.Width() > 0) {
    const int face = Count(Shot, rightMargin, Silver);
    if (face != rightMargin.Width() * rightMargin.Height())
      fault("the right margin is not the chart's colour", face);
  }
  const Area chart{Origin.X, Origin.Y + ChartTop, Origin.X + right, Origin.Y + bottom};
  int stale = 0;
  for (int y = chart.Top; y <= chart.Bottom; ++y)
    for (int x = chart.Left; x <= chart.Right; ++x)
      if (!data.Contains(x, y) && Shot.Pixel(x, y) == White) ++stale;
  if (stale != 0) fault("white pixels outside the data area", stale);
  const int white = Count(Shot, shown, White);
  if (white < shown.Width() * shown.Height() / 3) fault("the data area is not white", white);
  // Above its controls the panel shows its face across the whole width, and its lowered bevel's
  // light edge at the window's right edge.
  const Area panelFace{Origin.X + 2, Origin.Y + 3, Origin.X + ClientWidth - 3, Origin.Y + 6};
  const int face = Count(Shot, panelFace, Silver);
  if (face != panelFace.Width() * panelFace.Height()) fault("the panel is not that wide", face);
  const Area panelEdge{Origin.X + ClientWidth - 1, Origin.Y + 2, Origin.X + ClientWidth - 1,
                       Origin.Y + 6};
  const int edge = Count(Shot, panelEdge, White);
  if (edge != panelEdge.Height()) fault("the panel does not reach the right edge", edge);
  return faults;
}

TEST_F(DemoProgram, EveryResizeLaysTheWindowOutAgainAndRepaintsIt) {
  // Room on the screen to grow.
  Xdo({"windowmove", FWindow, "10", "10"});
  Pause(300);
  auto resize = [&](int Width, int Height) {
    Xdo({"windowsize", FWindow, std::to_string(Width), std::to_string(Height)});
  };
  // A loaded machine may take a moment to repaint; a stale picture never comes right.
  auto expectShows = [&](const std::string& Label) {
    ReadGeometry();
    std::vector<std::string> faults;
    for (int attempt = 0; attempt < 15; ++attempt) {
      Pause(200);
      faults = ResizeFaults(Shoot(Label), FOrigin, FClientWidth, FClientHeight);
      if (faults.empty()) break;
    }
    for (const std::string& f : faults)
      ADD_FAILURE() << Label << " " << FClientWidth << "x" << FClientHeight << ": " << f;
  };
  const struct {
    const char* Label;
    int Width, Height;
  } steps[] = {
      {"larger", 1100, 850}, {"smaller", 600, 500},    {"tiny", 150, 150},
      {"back", 765, 702},    {"wide-flat", 1200, 300},
  };
  for (const auto& step : steps) {
    resize(step.Width, step.Height);
    expectShows(step.Label);
  }
  // A quick run of sizes, as dragging a window edge gives, ends in the picture of the last one.
  for (const auto& [w, h] : {std::pair{700, 600}, {1000, 900}, {250, 200}, {900, 750}, {820, 640}})
    resize(w, h);
  expectShows("rapid");
  EXPECT_EQ(FClientWidth, 820);
  EXPECT_EQ(FClientHeight, 640);
}

// The keyboard after a click on the chart: the chart (its keys off) takes no focus from the
// panel, so Tab, Shift+Tab and Space go on working the panel's controls. The window opens with
// the focus on "Exit"; Tab reaches the first check box, whose tick Space takes away, and
// Shift+Tab goes back to "Exit", which Space presses.
TEST_F(DemoProgram, AfterAClickOnTheChartTabShiftTabAndSpaceWorkThePanel) {
  ClickAt(400, ChartTop + 250);
  const Point boxTl = Screen(120, 16), boxBr = Screen(137, 32);
  const Area box{boxTl.X, boxTl.Y, boxBr.X, boxBr.Y};
  const auto boxPixels = [&](const Screenshot& Shot) {
    std::vector<std::uint32_t> pixels;
    for (int y = box.Top; y <= box.Bottom; ++y)
      for (int x = box.Left; x <= box.Right; ++x)
        pixels.push_back(Shot.Pixel(x, y));
    return pixels;
  };
  const std::vector<std::uint32_t> ticked = boxPixels(Shoot("chart-clicked"));
  Xdo({"key", "Tab"});
  Pause(300);
  Xdo({"key", "space"});
  Pause(500);
  EXPECT_NE(boxPixels(Shoot("tab-space")), ticked) << "Space did not reach the first check box";
  Xdo({"key", "shift+Tab"});
  Pause(300);
  Xdo({"key", "space"});
  EXPECT_EQ(FProgram->Wait(std::chrono::seconds(10)), 0) << "Space did not press Exit";
}

TEST_F(DemoProgram, ExitEndsTheProgramWithStatusZero) {
  ClickAt(8 + 48, 8 + 16);
  EXPECT_EQ(FProgram->Wait(std::chrono::seconds(10)), 0);
}

}  // namespace
