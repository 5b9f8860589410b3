// Wheel zoom, keyboard navigation and the view history in a real window: the wheel zooms about
// the point under the cursor, a click gives the chart the keys, an arrow pans, the keypad's plus
// zooms once, Backspace goes back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/WindowSession.h"

using namespace testsupport;

namespace {

struct TRanges {
  double LoX = 0, LoY = 0, HiX = 0, HiY = 0;
};

class ChartFeaturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FSession =
        std::make_unique<TWindowSession>(std::filesystem::path(PLOTVANE_BINARY_DIR) / "e2e-output");
    const std::string logPath = FSession->FreshFile("chart_features.log");
    FLog = std::make_unique<LogReader>(logPath);
    FSession->Start({E2E_CHART_FEATURES_APP, logPath});
    ASSERT_GE(FLog->WaitFor("OnShow"), 0) << "the chart window was not shown";
    for (const std::string& l : FLog->Lines()) {
      std::istringstream in(l);
      std::string head;
      in >> head;
      if (head == "Origin") in >> FOriginX >> FOriginY;
      if (head == "Area") in >> FLeft >> FTop >> FRight >> FBottom;
    }
    Pause(300);
  }
  void TearDown() override { FSession.reset(); }

  void Xdo(std::vector<std::string> Args) { FSession->Xdo(std::move(Args)); }
  void MoveInChart(int X, int Y) {
    FSession->MoveTo(FOriginX + X, FOriginY + Y);
    Pause(100);
  }
  // The ranges the Count-th range change reported (1 is the first).
  TRanges WaitForChange(int Count) {
    for (int tries = 0; tries < 100; ++tries, Pause(50)) {
      int seen = 0;
      for (const std::string& l : FLog->Lines()) {
        std::istringstream in(l);
        std::string head;
        TRanges r;
        if (in >> head >> r.LoX >> r.LoY >> r.HiX >> r.HiY && head == "Range" && ++seen == Count)
          return r;
      }
    }
    ADD_FAILURE() << "range change " << Count << " did not arrive";
    return TRanges{};
  }

  std::unique_ptr<TWindowSession> FSession;
  std::unique_ptr<LogReader> FLog;
  int FOriginX = 0, FOriginY = 0, FLeft = 0, FTop = 0, FRight = 0, FBottom = 0;
};

TEST_F(ChartFeaturesTest, WheelKeysAndHistoryWorkInAWindow) {
  // One notch forward at column 200 zooms X about the value shown there.
  const int column = 200;
  const double before = 100.0 * (column - FLeft) / (FRight - FLeft);
  MoveInChart(column, 200);
  Xdo({"click", "4"});
  const TRanges zoomed = WaitForChange(1);
  EXPECT_NEAR(zoomed.HiX - zoomed.LoX, 80, 1e-9);
  EXPECT_NEAR(zoomed.LoX + (zoomed.HiX - zoomed.LoX) * (column - FLeft) / (FRight - FLeft), before,
              1e-9);

  // A click gives the chart the focus; then its keys are the chart's.
  Xdo({"click", "1"});
  ASSERT_GE(FLog->WaitFor("Down", 0, true), 0);
  Xdo({"key", "Right"});
  const TRanges panned = WaitForChange(2);
  EXPECT_NEAR(panned.LoX, zoomed.LoX + 8, 1e-9);
  Xdo({"key", "KP_Add"});
  const TRanges keypad = WaitForChange(3);
  EXPECT_NEAR(keypad.HiX - keypad.LoX, 64, 1e-9);
  Xdo({"key", "BackSpace"});
  const TRanges back = WaitForChange(4);
  EXPECT_NEAR(back.LoX, panned.LoX, 1e-9);
  EXPECT_NEAR(back.HiX, panned.HiX, 1e-9);
  Pause(300);
  // The keypad's plus typed a character too; it did not zoom a second time.
  int changes = 0;
  for (const std::string& l : FLog->Lines())
    changes += l.rfind("Range", 0) == 0;
  EXPECT_EQ(changes, 4);
}

// With the chart's keys on, a click gives it the focus, yet Tab leaves it for the check box
// beside it, where Space ticks the box; Shift+Tab comes back to the chart, whose arrows pan.
TEST_F(ChartFeaturesTest, TabLeavesAChartWhoseKeysAreOn) {
  MoveInChart(200, 200);
  Xdo({"click", "1"});
  ASSERT_GE(FLog->WaitFor("Down", 0, true), 0);
  Pause(200);
  Xdo({"key", "Tab"});
  Pause(300);
  Xdo({"key", "space"});
  EXPECT_GE(FLog->WaitFor("Box checked"), 0) << "Tab stayed in the chart";
  Xdo({"key", "shift+Tab"});
  Pause(300);
  Xdo({"key", "Right"});
  const TRanges panned = WaitForChange(1);
  EXPECT_NEAR(panned.LoX, 10, 1e-9);
}

}  // namespace
