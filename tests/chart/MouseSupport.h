// Shared pieces of the mouse tests: a live chart in the demo's geometry whose layer 1 maps world
// values one to one onto pixels, and short ways to press, move and release the mouse.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModelSupport.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/Screen.h"
#include "tests/support/FixedText.h"

namespace zrb::mousetest {

using platform::TMouseButton;
using platform::TShiftState;
using platform::TShiftStateItem;

inline const TShiftState kLeft{TShiftStateItem::ssLeft};
inline const TShiftState kRight{TShiftStateItem::ssRight};
inline const TShiftState kNone{};

struct TRange {
  double LoX, LoY, HiX, HiY;
};

// The demo's size and margins: the ChartArea spans columns 100..745 (a = 645) and rows 24..511
// (b = 487). Layer 1 runs 0..645 in X and 0..487 in Y, so column c shows x = c - 100 and row r
// shows y = 511 - r.
class MouseTest : public ::testing::Test {
 protected:
  static constexpr int kLeftEdge = 100;
  static constexpr int kRightEdge = 745;
  static constexpr int kTopEdge = 24;
  static constexpr int kBottomEdge = 511;

  void SetUp() override {
    Chart = std::make_unique<zrb::testing::TCountingPlotvane>();
    Chart->SetBounds(0, 0, 765, 581);
    Chart->SetMarginLeft(100);
    Chart->SetMarginRight(20);
    Chart->SetMarginTop(24);
    Chart->SetMarginBottom(70);
    Chart->SetSingleLayerRange(1, 0, 0, 645, 487);
    Chart->CreateWnd();
    Chart->Paint();
    Chart->OnZoomPan = [this](platform::TObject*) { Events.push_back("ZoomPan"); };
    Chart->Backgrounds = 0;
  }
  void TearDown() override {
    Chart.reset();
    platform::Screen().SetCursor(platform::crDefault);
  }

  void Down(int X, int Y, TMouseButton Button = TMouseButton::mbLeft) {
    Chart->MouseDown(Button, Button == TMouseButton::mbLeft ? kLeft : kRight, X, Y);
  }
  void Move(int X, int Y, TShiftState Shift = kLeft) {
    Chart->WMMouseMove(
        platform::TWMMouseMove{Shift, static_cast<std::int16_t>(X), static_cast<std::int16_t>(Y)});
  }
  void Up(int X, int Y, TMouseButton Button = TMouseButton::mbLeft) {
    Chart->MouseUp(Button, kNone, X, Y);
  }
  // Press, the first movement (which only records the start), then the given movements.
  void Drag(int X0, int Y0, std::initializer_list<platform::TPoint> Path) {
    Down(X0, Y0);
    Move(X0, Y0);
    for (const platform::TPoint& p : Path)
      Move(p.X, p.Y);
  }

  TRange Range(int Layer) const {
    const TScaleProps& x = *Chart->LayerScaleX(Layer);
    const TScaleProps& y = *Chart->LayerScaleY(Layer);
    return TRange{x.RangeLow(), y.RangeLow(), x.RangeHigh(), y.RangeHigh()};
  }

  std::unique_ptr<zrb::testing::TCountingPlotvane> Chart;
  std::vector<std::string> Events;

 private:
  testsupport::TFixedTextScope FText;
};

#define EXPECT_RANGE(Layer, ELoX, ELoY, EHiX, EHiY) \
  do {                                              \
    const TRange r_ = Range(Layer);                 \
    EXPECT_NEAR(r_.LoX, (ELoX), 1e-9) << "LoX";     \
    EXPECT_NEAR(r_.LoY, (ELoY), 1e-9) << "LoY";     \
    EXPECT_NEAR(r_.HiX, (EHiX), 1e-9) << "HiX";     \
    EXPECT_NEAR(r_.HiY, (EHiY), 1e-9) << "HiY";     \
  } while (0)

}  // namespace zrb::mousetest
