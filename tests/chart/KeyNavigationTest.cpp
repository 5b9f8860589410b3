// Keyboard navigation: arrows pan by a tenth of the span, plus and minus zoom about the centre
// (a keypad key and the character it types count once), Backspace and Home walk the history,
// a click focuses the chart; with the keys off nothing of it happens.
#include "MouseSupport.h"

namespace zrb::mousetest {
namespace {

using platform::TShiftStateItem;

// A window that only knows whether it has the focus.
class TFocusHost : public platform::TControlHost {
 public:
  void Invalidate() override {}
  void BoundsChanged() override {}
  void VisibleChanged() override {}
  void SetFocus() override { FFocused = true; }
  bool Focused() const override { return FFocused; }
  bool FFocused = false;
};

// The 100 by 50 range makes a tenth of the span 10 in X and 5 in Y, so a mix-up of the two axes
// shows in the expected numbers.
class KeyNavigationTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    Chart->SetKeyboardNavigation(true);
    Chart->SetSingleLayerRange(1, 0, 0, 100, 50);
  }
  // KeyDown may change the code it is given, so the local copy is returned: 0 means the key was
  // used, the original code that it was left alone.
  std::uint16_t Key(std::uint16_t Code, TShiftState Shift = kNone) {
    Chart->KeyDown(Code, Shift);
    return Code;
  }
  void Type(char C) { Chart->KeyPress(C); }
};

// Expected holds the whole range after one key press, starting from the fixture's 0..100 by 0..50.
struct TArrowCase {
  std::uint16_t Key;
  TRange Expected;
};

class ArrowTest : public KeyNavigationTest, public ::testing::WithParamInterface<TArrowCase> {};

TEST_P(ArrowTest, PansByATenthOfTheSpan) {
  EXPECT_EQ(Key(GetParam().Key), 0) << "a key the chart used is cleared";
  const TRange& e = GetParam().Expected;
  EXPECT_RANGE(1, e.LoX, e.LoY, e.HiX, e.HiY);
  // One key press must report a single event and redraw the background once.
  EXPECT_EQ(Events, std::vector<std::string>{"ZoomPan"});
  EXPECT_EQ(Chart->Backgrounds, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, ArrowTest,
                         ::testing::Values(TArrowCase{platform::VK_LEFT, {-10, 0, 90, 50}},
                                           TArrowCase{platform::VK_RIGHT, {10, 0, 110, 50}},
                                           TArrowCase{platform::VK_UP, {0, 5, 100, 55}},
                                           TArrowCase{platform::VK_DOWN, {0, -5, 100, 45}}));

TEST_F(KeyNavigationTest, LogarithmicAxisPansByATenthOfItsDecades) {
  Chart->SetSingleLayerRange(1, 1, 0, 1e10, 50);
  // The range is made positive first, since the fixture's starts at 0, which has no logarithm.
  // From 1 to 1e10 is ten decades, so a tenth is one decade and both ends are multiplied by 10.
  Chart->LayerScaleX(1)->SetLogarithmic(true);
  Key(platform::VK_RIGHT);
  EXPECT_NEAR(Range(1).LoX, 10, 1e-9);
  EXPECT_NEAR(Range(1).HiX, 1e11, 1e-9 * 1e11);
}

TEST_F(KeyNavigationTest, PlusAndMinusZoomAboutTheCentreOnce) {
  Type('+');
  // Zooming in scales the span by 0.8 (100 to 80, 50 to 40); zooming out divides by 0.8, so one
  // step of each restores the range.
  EXPECT_RANGE(1, 50 - 40, 25 - 20, 50 + 40, 25 + 20);
  // The keypad sends its key and then the character it types.
  Key(platform::VK_SUBTRACT);
  // This character belongs to the key press above. Counted again, it would widen X to
  // -12.5..112.5.
  Type('-');
  EXPECT_RANGE(1, 0, 0, 100, 50);
  Key(platform::VK_ADD);
  Type('+');
  Type('-');
  EXPECT_RANGE(1, 0, 0, 100, 50);
  // The four are '+', VK_SUBTRACT, VK_ADD and the last '-'; the two characters that followed
  // keypad keys add none.
  EXPECT_EQ(Events.size(), 4u);
}

TEST_F(KeyNavigationTest, BackspaceAndHomeWalkTheHistory) {
  Chart->SetViewHistory(true);
  Key(platform::VK_RIGHT);
  Key(platform::VK_RIGHT);
  Key(platform::VK_BACK);
  EXPECT_RANGE(1, 10, 0, 110, 50);
  // With Shift, Backspace steps forward again, to the view the previous step left.
  Key(platform::VK_BACK, TShiftState{TShiftStateItem::ssShift});
  EXPECT_RANGE(1, 20, 0, 120, 50);
  Key(platform::VK_HOME);
  EXPECT_RANGE(1, 0, 0, 100, 50);
}

TEST_F(KeyNavigationTest, ApplicationHandlerAndTheDefaultStopTheKeys) {
  Chart->OnKeyDown = [](platform::TObject*, std::uint16_t& K, TShiftState) { K = 0; };
  Key(platform::VK_LEFT);
  EXPECT_RANGE(1, 0, 0, 100, 50);
  Chart->OnKeyDown = nullptr;

  // The fixture has already switched the keys on, so the defaults need a chart of their own.
  TPlotvane fresh(nullptr);
  EXPECT_FALSE(fresh.KeyboardNavigation());
  EXPECT_FALSE(fresh.TabStop());
  Chart->SetKeyboardNavigation(false);
  EXPECT_EQ(Key(platform::VK_LEFT), platform::VK_LEFT);
  Type('+');
  EXPECT_RANGE(1, 0, 0, 100, 50);
  EXPECT_TRUE(Events.empty());
}

TEST_F(KeyNavigationTest, AClickFocusesTheChartWhenKeysAreOn) {
  EXPECT_TRUE(Chart->TabStop());
  TFocusHost host;
  Chart->SetHost(&host);
  Chart->SetKeyboardNavigation(false);
  Down(300, 200);
  EXPECT_FALSE(host.FFocused);
  Chart->SetKeyboardNavigation(true);
  Down(300, 200);
  EXPECT_TRUE(Chart->Focused());
  // The host is a local that dies before the fixture's chart, so it is detached first.
  Chart->SetHost(nullptr);
}

TEST_F(KeyNavigationTest, AssignCopiesTheSettingsButNotTheHistory) {
  Chart->SetWheelZoom(true);
  Chart->SetWheelZoomFactor(3);
  Chart->SetWheelZoomDirection(TWheelZoomDirection::wzdVertical);
  Chart->SetViewHistory(true);
  Chart->SetViewHistoryDepth(7);
  // Panning gives the source a history, so the copy's count of 0 below means something.
  Key(platform::VK_LEFT);
  TPlotvane copy(nullptr);
  copy.Assign(Chart.get());
  EXPECT_TRUE(copy.WheelZoom());
  EXPECT_EQ(copy.WheelZoomFactor(), 3);
  EXPECT_EQ(copy.WheelZoomDirection(), TWheelZoomDirection::wzdVertical);
  EXPECT_TRUE(copy.ViewHistory());
  EXPECT_EQ(copy.ViewHistoryDepth(), 7);
  EXPECT_EQ(copy.ViewHistoryCount(), 0);
  EXPECT_TRUE(copy.KeyboardNavigation());
  EXPECT_TRUE(copy.TabStop());
}

}  // namespace
}  // namespace zrb::mousetest
