// A chart in a real window: dragging over it with the left button pans its curve by the distance
// the mouse moved, as a person sees it on the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/WindowSession.h"

using namespace testsupport;

namespace {

constexpr std::uint32_t kRed = 0xFF0000;

struct Point {
  int X = 0, Y = 0;
};

class ChartPanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FSession =
        std::make_unique<TWindowSession>(std::filesystem::path(PLOTVANE_BINARY_DIR) / "e2e-output");
    const std::string logPath = FSession->FreshFile("chart_pan.log");
    FLog = std::make_unique<LogReader>(logPath);
    FSession->Start({E2E_CHART_PAN_APP, logPath});
    const int shown = FLog->WaitFor("OnShow");
    ASSERT_GE(shown, 0) << "the chart window was not shown";
    ASSERT_GE(FLog->WaitFor("Paint", shown), 0) << "the chart was never painted";
    for (const std::string& l : FLog->Lines()) {
      std::istringstream in(l);
      std::string head;
      in >> head;
      if (head == "Origin") in >> FOrigin.X >> FOrigin.Y;
      if (head == "Area")
        in >> FAreaTopLeft.X >> FAreaTopLeft.Y >> FAreaBottomRight.X >> FAreaBottomRight.Y;
    }
    Pause(300);
  }
  void TearDown() override { FSession.reset(); }

  void Xdo(std::vector<std::string> Args) { FSession->Xdo(std::move(Args)); }
  void MoveInChart(int X, int Y) { FSession->MoveTo(FOrigin.X + X, FOrigin.Y + Y); }
  Screenshot Shoot(const std::string& Name) { return FSession->Shoot("chart_pan-" + Name); }
  // Red pixels strictly inside the chart area, in chart client coordinates.
  std::vector<Point> Curve(const Screenshot& S) {
    std::vector<Point> out;
    for (int y = FAreaTopLeft.Y + 1; y < FAreaBottomRight.Y; ++y)
      for (int x = FAreaTopLeft.X + 1; x < FAreaBottomRight.X; ++x)
        if (S.Pixel(FOrigin.X + x, FOrigin.Y + y) == kRed) out.push_back(Point{x, y});
    return out;
  }
  // Waits for the pan step with the mouse at (X, Y); the pixel its drag started from, or -1.
  Point WaitForPanTo(int X, int Y) {
    for (int tries = 0; tries < 100; ++tries) {
      for (const std::string& l : FLog->Lines()) {
        std::istringstream in(l);
        std::string head;
        Point start, mouse;
        if (in >> head >> start.X >> start.Y >> mouse.X >> mouse.Y && head == "ZoomPan" &&
            mouse.X == X && mouse.Y == Y)
          return start;
      }
      Pause(100);
    }
    return Point{-1, -1};
  }
  bool Inside(Point P) const {
    return P.X > FAreaTopLeft.X && P.X < FAreaBottomRight.X && P.Y > FAreaTopLeft.Y &&
           P.Y < FAreaBottomRight.Y;
  }

  std::unique_ptr<TWindowSession> FSession;
  std::unique_ptr<LogReader> FLog;
  Point FOrigin, FAreaTopLeft, FAreaBottomRight;
};

TEST_F(ChartPanTest, DragMovesTheCurveByTheDragDistance) {
  const Screenshot before = Shoot("before");
  const std::vector<Point> curve = Curve(before);
  ASSERT_GT(curve.size(), 300u) << "no curve on the screen";

  // The first movement with the button held only records the start; the window system merges
  // quick motions, so the drag goes in steps with pauses.
  MoveInChart(200, 200);
  Pause(100);
  Xdo({"mousedown", "1"});
  Pause(100);
  MoveInChart(201, 200);
  Pause(100);
  for (int step = 1; step <= 6; ++step) {
    MoveInChart(201 + step * 10, 200 + step * 5);
    Pause(80);
  }
  const Point start = WaitForPanTo(261, 230);
  ASSERT_GE(start.X, 0) << "the last pan step did not arrive";
  Pause(300);
  const Screenshot after = Shoot("after");
  Xdo({"mouseup", "1"});

  // The distance from where the drag recorded its start (normally 201, 200).
  const int dx = 261 - start.X, dy = 230 - start.Y;
  EXPECT_GT(dx, 40);
  int moved = 0, compared = 0, stayed = 0;
  for (const Point& p : curve) {
    const Point q{p.X + dx, p.Y + dy};
    if (!Inside(q)) continue;
    ++compared;
    moved += after.Pixel(FOrigin.X + q.X, FOrigin.Y + q.Y) == kRed;
    stayed += before.Pixel(FOrigin.X + q.X, FOrigin.Y + q.Y) == kRed;
  }
  ASSERT_GT(compared, 200);
  // Every pixel of the curve that is still in view lies the drag distance further on; a
  // rounding at a half pixel may put a few one pixel aside.
  EXPECT_GE(moved * 100, compared * 97) << moved << " of " << compared;
  EXPECT_LE(stayed * 100, compared * 30) << "the shifted curve looks like the original one";
  // Nothing was left where the curve had been, away from the new one.
  int leftover = 0;
  for (const Point& p : curve) {
    const bool newCurve = after.Pixel(FOrigin.X + p.X, FOrigin.Y + p.Y) == kRed;
    leftover += newCurve && before.Pixel(FOrigin.X + p.X - dx, FOrigin.Y + p.Y - dy) != kRed;
  }
  EXPECT_LE(leftover * 100, static_cast<int>(curve.size()) * 3);
}

}  // namespace
