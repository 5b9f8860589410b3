// How a control receives the window system's input: the order of the mouse calls and events,
// the raw mouse-move message, and the surface that reaches the screen without a repaint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plotvane/platform/Application.h"
#include "plotvane/platform/Controls.h"

using namespace platform;

namespace {

using Log = std::vector<std::string>;

std::string ShiftText(TShiftState s) {
  std::string t;
  if (s.Contains(TShiftStateItem::ssLeft)) t += "L";
  if (s.Contains(TShiftStateItem::ssRight)) t += "R";
  if (s.Contains(TShiftStateItem::ssShift)) t += "S";
  if (s.Contains(TShiftStateItem::ssDouble)) t += "D";
  return t;
}

// Records the handlers as the chart does: the inherited handling first, then its own work.
class TRecorder : public TCustomControl {
 public:
  explicit TRecorder(Log* ALog) : TCustomControl(nullptr), FLog(ALog) {
    SetBounds(0, 0, 100, 50);
    OnMouseDown = [this](TObject*, TMouseButton b, TShiftState s, int x, int y) {
      Add("OnMouseDown", b, s, x, y);
    };
    OnMouseUp = [this](TObject*, TMouseButton b, TShiftState s, int x, int y) {
      Add("OnMouseUp", b, s, x, y);
    };
    OnMouseMove = [this](TObject*, TShiftState s, int x, int y) {
      FLog->push_back("OnMouseMove " + ShiftText(s) + " " + std::to_string(x) + "," +
                      std::to_string(y));
    };
    OnClick = [this](TObject*) { FLog->push_back("OnClick"); };
    OnDblClick = [this](TObject*) { FLog->push_back("OnDblClick"); };
  }
  void WMMouseMove(const TWMMouseMove& Message) override {
    TCustomControl::WMMouseMove(Message);
    FLog->push_back("after message");
  }

 private:
  void Add(const char* what, TMouseButton b, TShiftState s, int x, int y) {
    FLog->push_back(std::string(what) + (b == TMouseButton::mbLeft ? " left " : " other ") +
                    ShiftText(s) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  Log* FLog;
};

constexpr TShiftState kLeft{TShiftStateItem::ssLeft};

}  // namespace

TEST(ControlInput, PressAndReleaseInsideIsAClickBeforeTheRelease) {
  Log log;
  TRecorder c(&log);
  c.WMButtonDown(TMouseButton::mbLeft, kLeft, 10, 20);
  c.WMButtonUp(TMouseButton::mbLeft, {}, 11, 21);
  // Released outside the client area (the mouse was captured): no click.
  c.WMButtonDown(TMouseButton::mbLeft, kLeft, 10, 20);
  c.WMButtonUp(TMouseButton::mbLeft, {}, 100, 21);
  // Other buttons never click.
  c.WMButtonDown(TMouseButton::mbRight, {TShiftStateItem::ssRight}, 1, 1);
  c.WMButtonUp(TMouseButton::mbRight, {}, 1, 1);
  EXPECT_EQ(log, (Log{"OnMouseDown left L 10,20", "OnClick", "OnMouseUp left  11,21",
                      "OnMouseDown left L 10,20", "OnMouseUp left  100,21",
                      "OnMouseDown other R 1,1", "OnMouseUp other  1,1"}));
}

TEST(ControlInput, DoubleClickIsDblClickThenAPressWithSsDoubleAndNoSecondClick) {
  Log log;
  TRecorder c(&log);
  c.WMButtonDown(TMouseButton::mbLeft, kLeft, 5, 5);
  c.WMButtonUp(TMouseButton::mbLeft, {}, 5, 5);
  c.WMButtonDblClk(TMouseButton::mbLeft, kLeft, 5, 5);
  c.WMButtonUp(TMouseButton::mbLeft, {}, 5, 5);
  EXPECT_EQ(log, (Log{"OnMouseDown left L 5,5", "OnClick", "OnMouseUp left  5,5", "OnDblClick",
                      "OnMouseDown left LD 5,5", "OnMouseUp left  5,5"}));
}

TEST(ControlInput, RawMouseMoveMessageRunsMouseMoveFirstWithItsSixteenBitPosition) {
  Log log;
  TRecorder c(&log);
  c.WMMouseMove(TWMMouseMove{kLeft, -3, 32767});
  EXPECT_EQ(log, (Log{"OnMouseMove L -3,32767", "after message"}));
}

namespace {
struct FakeHost : TControlHost {
  int invalidates = 0, presents = 0, bounds = 0;
  void Invalidate() override { ++invalidates; }
  void BoundsChanged() override { ++bounds; }
  void VisibleChanged() override {}
  void Present() override { ++presents; }
};
}  // namespace

TEST(ControlSurface, FollowsTheSizeAndReachesTheScreenOnlyWhenDrawnOn) {
  TCustomControl c(nullptr);
  c.Invalidate();  // no window: nothing to do, nothing breaks
  c.SetBounds(3, 4, 30, 20);
  EXPECT_EQ(c.Surface().Width(), 30);
  EXPECT_EQ(c.Surface().Height(), 20);
  c.SetBounds(3, 4, -5, 7);
  EXPECT_EQ(c.Width(), 0);
  EXPECT_EQ(c.Surface().Width(), 0);
  c.SetBounds(3, 4, 30, 20);

  FakeHost host;
  c.SetHost(&host);
  c.PresentChanges();
  const int presentsBefore = host.presents;
  // Drawing outside Paint (an XOR frame from a mouse handler, or a repaint caused by a click on
  // another control) goes out once after the event, then not again.
  DeliverEvent([&] {
    c.Canvas()->Pen()->SetMode(TPenMode::pmXor);
    c.Canvas()->Pen()->SetColor(clWhite);
    c.Canvas()->MoveTo(1, 1);
    c.Canvas()->LineTo(10, 1);
  });
  EXPECT_EQ(host.presents, presentsBefore + 1);
  DeliverEvent([] {});
  EXPECT_EQ(host.presents, presentsBefore + 1);
  c.Invalidate();
  EXPECT_EQ(host.invalidates, 1);
  c.SetLeft(9);
  EXPECT_EQ(host.bounds, 1);
  c.SetHost(nullptr);
}
