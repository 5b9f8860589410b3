// The platform in a real window: a test program runs on its own virtual X display, the mouse and
// the keyboard are driven with xdotool, and screenshots show what reached the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/WindowSession.h"

using namespace testsupport;

namespace {

struct Box {
  int X = 0, Y = 0, W = 0, H = 0;
};

Box ParseBox(const std::string& Line, const std::string& Head) {
  Box b;
  std::istringstream in(Line.substr(Head.size()));
  in >> b.X >> b.Y >> b.W >> b.H;
  return b;
}

bool IsNoise(const std::string& Line) {
  return Line == "Paint";
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    FSession =
        std::make_unique<TWindowSession>(std::filesystem::path(PLOTVANE_BINARY_DIR) / "e2e-output");
    const std::string logPath = FSession->FreshFile(FName + ".log");
    FLog = std::make_unique<LogReader>(logPath);
    FProgram = &FSession->Start({E2E_WINDOW_PROGRAM, logPath});
    const int shown = FLog->WaitFor("OnShow");
    ASSERT_GE(shown, 0) << "the test program did not show its window";
    ASSERT_GE(FLog->WaitFor("Paint", shown), 0) << "the control was never painted";
    const auto lines = FLog->Lines();
    for (const std::string& l : lines) {
      if (l.rfind("Origin ", 0) == 0) FOrigin = ParseBox(l + " 0 0", "Origin ");
      if (l.rfind("CheckBox at ", 0) == 0) FCheckBox = ParseBox(l, "CheckBox at ");
      if (l.rfind("Button at ", 0) == 0) FButton = ParseBox(l, "Button at ");
      if (l.rfind("Panel at ", 0) == 0) FPanel = ParseBox(l, "Panel at ");
      for (int i = 0; i < 3; ++i) {
        const std::string head = "Item " + std::to_string(i) + " at ";
        if (l.rfind(head, 0) == 0) FItems[i] = ParseBox(l, head);
      }
    }
    Pause(200);
  }

  void TearDown() override { FSession.reset(); }

  void Xdo(std::vector<std::string> Args) { FSession->Xdo(std::move(Args)); }
  std::string Output(const std::vector<std::string>& Argv) { return FSession->Output(Argv); }
  // Moves to a point given in the control's client coordinates.
  void MoveInControl(int X, int Y) { FSession->MoveTo(FOrigin.X + X, FOrigin.Y + Y); }
  void ClickAt(const Box& B) {
    FSession->MoveTo(B.X + 8, B.Y + B.H / 2);
    Pause(50);
    Xdo({"click", "1"});
  }
  Screenshot Shoot(const std::string& Suffix) { return FSession->Shoot(FName + "-" + Suffix); }
  int WaitFor(const std::string& Line, std::size_t From = 0) {
    const int at = FLog->WaitFor(Line, From);
    EXPECT_GE(at, 0) << "missing: " << Line;
    return at;
  }
  // The lines from From up to and including To, without the paints.
  std::vector<std::string> Between(int From, int To) {
    std::vector<std::string> out;
    const auto lines = FLog->Lines();
    for (int i = std::max(From, 0); i <= To && i < static_cast<int>(lines.size()); ++i)
      if (!IsNoise(lines[i])) out.push_back(lines[i]);
    return out;
  }
  std::uint32_t ControlPixel(const Screenshot& S, int X, int Y) {
    return S.Pixel(FOrigin.X + X, FOrigin.Y + Y);
  }

  std::string FName;
  std::unique_ptr<TWindowSession> FSession;
  std::unique_ptr<LogReader> FLog;
  Process* FProgram = nullptr;
  Box FOrigin, FCheckBox, FButton, FPanel, FItems[3];
};

}  // namespace

TEST_F(WindowTest, ControlGetsItsWindowBeforeOnShowAndItsPatternAppearsInPlace) {
  const auto lines = FLog->Lines();
  const auto at = [&](const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) - lines.begin();
  };
  EXPECT_LT(at("CreateWnd"), at("OnShow"));
  EXPECT_LT(at("OnShow"), at("Paint"));
  // The form sits where it was placed; the control below the 80-pixel panel.
  EXPECT_EQ(FOrigin.X, 100);
  EXPECT_EQ(FOrigin.Y, 160);

  const Screenshot shot = Shoot("pattern");
  EXPECT_EQ(ControlPixel(shot, 40, 40), 0xFF0000u);
  EXPECT_EQ(ControlPixel(shot, 20, 20), 0xFF0000u);
  EXPECT_EQ(ControlPixel(shot, 59, 59), 0xFF0000u);
  EXPECT_EQ(ControlPixel(shot, 60, 60), 0xFFFFFFu);
  EXPECT_EQ(ControlPixel(shot, 100, 40), 0x0000FFu);
  EXPECT_EQ(ControlPixel(shot, 20, 100), 0x000000u);
  EXPECT_EQ(ControlPixel(shot, 219, 100), 0x000000u);
  EXPECT_EQ(ControlPixel(shot, 220, 100), 0xFFFFFFu) << "a line leaves out its end pixel";
  EXPECT_EQ(ControlPixel(shot, 599, 399), 0xFFFFFFu);
  EXPECT_NE(ControlPixel(shot, 600, 200), 0xFFFFFFu) << "the control ends at its width";
  // The panel above shows the button face colour where no control covers it.
  EXPECT_EQ(ControlPixel(shot, 100, -30), 0xC0C0C0u);
}

TEST_F(WindowTest, DragDeliversEveryStepInOrderAndTheXorFrameReachesTheScreenWithoutPaint) {
  MoveInControl(300, 150);
  const int entered = WaitFor("WMMouseMove 300 150");
  Xdo({"mousedown", "1"});
  const int pressed = WaitFor("MouseDown Left [Left] 300 150", entered);
  // Short pauses between the steps: the window system merges movements that queue up.
  for (int step = 1; step <= 5; ++step) {
    Pause(120);
    MoveInControl(300 + step * 20, 150 + step * 20);
  }
  const int last = WaitFor("WMMouseMove 400 250", pressed);
  Pause(150);
  const Screenshot frame = Shoot("xor-frame");
  Xdo({"mouseup", "1"});
  const int released = WaitFor("MouseUp Left [] 400 250", last);
  ASSERT_GT(released, pressed);

  // Before the press: the control was entered, then the pointer moved over it.
  const auto before = Between(0, entered);
  const auto enter = std::find(before.begin(), before.end(), "MouseEnter");
  ASSERT_NE(enter, before.end());
  EXPECT_EQ(before.back(), "WMMouseMove 300 150");
  EXPECT_EQ(*(before.end() - 2), "MouseMove [] 300 150");

  // Press, the moves with the button held (each followed by its raw message, never going
  // backwards), the click, then the release.
  const auto drag = Between(pressed, released);
  ASSERT_GE(drag.size(), 7u);
  EXPECT_EQ(drag.front(), "MouseDown Left [Left] 300 150");
  int moves = 0, lastX = 300;
  for (std::size_t i = 1; i + 2 < drag.size(); i += 2) {
    int x = 0, y = 0, wx = 0, wy = 0;
    ASSERT_EQ(std::sscanf(drag[i].c_str(), "MouseMove [Left] %d %d", &x, &y), 2) << drag[i];
    ASSERT_EQ(std::sscanf(drag[i + 1].c_str(), "WMMouseMove %d %d", &wx, &wy), 2) << drag[i + 1];
    EXPECT_EQ(x, wx);
    EXPECT_EQ(y, wy);
    EXPECT_EQ(x - 300, y - 150);
    EXPECT_GT(x, lastX);
    lastX = x;
    ++moves;
  }
  EXPECT_GE(moves, 2) << "the drag arrived as a single movement";
  EXPECT_EQ(lastX, 400);
  EXPECT_EQ(drag[drag.size() - 2], "Click");
  EXPECT_EQ(drag.back(), "MouseUp Left [] 400 250");
  // The frame was drawn from the mouse handler only: no paint since the press.
  const auto raw = FLog->Lines();
  EXPECT_EQ(std::count(raw.begin() + pressed, raw.begin() + last, "Paint"), 0);

  // XOR white on white is black: the outline covers its left and top edges, not the others.
  EXPECT_EQ(ControlPixel(frame, 350, 150), 0x000000u);
  EXPECT_EQ(ControlPixel(frame, 300, 200), 0x000000u);
  EXPECT_EQ(ControlPixel(frame, 399, 200), 0x000000u);
  EXPECT_EQ(ControlPixel(frame, 350, 249), 0x000000u);
  EXPECT_EQ(ControlPixel(frame, 350, 200), 0xFFFFFFu);
  EXPECT_EQ(ControlPixel(frame, 400, 200), 0xFFFFFFu);
  EXPECT_EQ(ControlPixel(frame, 350, 250), 0xFFFFFFu);
  // The earlier, smaller frames were erased again.
  EXPECT_EQ(ControlPixel(frame, 360, 170), 0xFFFFFFu);

  // Leaving the control for the panel.
  MoveInControl(300, -40);
  WaitFor("MouseLeave", released);
}

TEST_F(WindowTest, WhileAButtonIsHeldTheControlKeepsTheMouseOutsideItsArea) {
  MoveInControl(300, 60);
  const int start = WaitFor("WMMouseMove 300 60");
  // Held keys travel with the mouse calls.
  Xdo({"keydown", "shift"});
  Xdo({"mousedown", "1"});
  const int pressed = WaitFor("MouseDown Left [Shift,Left] 300 60", start);
  for (int step = 1; step <= 4; ++step) {
    Pause(120);
    MoveInControl(300, 60 - step * 20);
  }
  // Over the panel now, 20 pixels above the control: still the control's movement.
  const int outside = WaitFor("MouseMove [Shift,Left] 300 -20", pressed);
  Xdo({"keyup", "shift"});
  Xdo({"mouseup", "1"});
  const int released = WaitFor("MouseUp Left [] 300 -20", outside);
  // Released outside: no click.
  const auto held = Between(pressed, released);
  EXPECT_EQ(std::count(held.begin(), held.end(), "Click"), 0);
  // Without the button the panel's movements are the panel's own.
  MoveInControl(310, -30);
  Pause(300);
  MoveInControl(320, 30);
  const int back = WaitFor("MouseMove [] 320 30", released);
  const auto after = Between(released + 1, back);
  EXPECT_EQ(std::count(after.begin(), after.end(), "MouseMove [] 310 -30"), 0);
}

TEST_F(WindowTest, DoubleClickIsAClickThenDblClickAndAPressWithSsDouble) {
  MoveInControl(200, 300);
  const int start = WaitFor("WMMouseMove 200 300");
  Pause(100);
  Xdo({"click", "--repeat", "2", "--delay", "80", "1"});
  const int first = WaitFor("MouseUp Left [] 200 300", start);
  const int second = WaitFor("MouseUp Left [] 200 300", first + 1);
  EXPECT_EQ(Between(start + 1, second),
            (std::vector<std::string>{
                "MouseDown Left [Left] 200 300", "Click", "MouseUp Left [] 200 300", "DblClick",
                "MouseDown Left [Left,Double] 200 300", "MouseUp Left [] 200 300"}));
}

TEST_F(WindowTest, CheckBoxRadioItemAndButtonClicksReachTheirHandlers) {
  ClickAt(FCheckBox);
  const int on = WaitFor("CheckBox 1");
  Pause(400);  // not a double click
  // The handler drew on the self-drawn control; the screen shows it without a repaint.
  const Screenshot checked = Shoot("checked");
  EXPECT_EQ(ControlPixel(checked, 160, 40), 0x00FF00u);
  EXPECT_EQ(FLog->WaitFor("Paint", on, false, std::chrono::milliseconds(0)), -1);
  ClickAt(FCheckBox);
  const int off = WaitFor("CheckBox 0", on);
  ClickAt(FItems[1]);
  const int two = WaitFor("RadioGroup 1", off);
  Pause(400);
  ClickAt(FItems[1]);  // already chosen: no change, no event
  Pause(400);
  ClickAt(FItems[2]);
  const int three = WaitFor("RadioGroup 2", two);
  const Screenshot shot = Shoot("standard-controls");
  ClickAt(Box{FButton.X + FButton.W / 2, FButton.Y, 0, FButton.H});
  WaitFor("Button", three);
  // The glyph shows its green square, and none of its transparent colour.
  int green = 0, magenta = 0;
  for (int y = FButton.Y; y < FButton.Y + FButton.H; ++y)
    for (int x = FButton.X; x < FButton.X + FButton.W; ++x) {
      green += shot.Pixel(x, y) == 0x00FF00u;
      magenta += shot.Pixel(x, y) == 0xFF00FFu;
    }
  EXPECT_EQ(green, 11 * 11);
  EXPECT_EQ(magenta, 0);
  std::vector<std::string> handlers;
  for (const std::string& l : Between(0, three))
    if (l.rfind("CheckBox ", 0) == 0 && l.find(" at ") == std::string::npos)
      handlers.push_back(l);
    else if (l.rfind("RadioGroup ", 0) == 0)
      handlers.push_back(l);
  EXPECT_EQ(handlers,
            (std::vector<std::string>{"CheckBox 1", "CheckBox 0", "RadioGroup 1", "RadioGroup 2"}));
}

TEST_F(WindowTest, ExceptionInAMouseHandlerShowsTheBoxAndTheProgramGoesOn) {
  MoveInControl(250, 250);
  const int start = WaitFor("WMMouseMove 250 250");
  Xdo({"click", "3"});
  WaitFor("MouseDown Right [Right] 250 250", start);
  const std::string box = FSession->FindWindow("^plotvane$");
  ASSERT_FALSE(box.empty()) << "no message box appeared";
  Shoot("message-box");
  FSession->Focus(box);
  Xdo({"key", "Return"});
  std::string still = box;
  for (int i = 0; i < 100 && !still.empty(); ++i, Pause(50))
    still = Output({"xdotool", "search", "--onlyvisible", "--name", "^plotvane$"});
  EXPECT_TRUE(still.empty()) << "the box did not close";
  EXPECT_TRUE(FProgram->Running());

  // The program goes on: the control still takes clicks and the keys it asked for.
  const std::string form = FSession->FindWindow("Plotvane window test", 1);
  ASSERT_FALSE(form.empty());
  FSession->Focus(form);
  MoveInControl(260, 260);
  Pause(100);
  Xdo({"click", "1"});
  const int clicked = WaitFor("MouseUp Left [] 260 260", start);
  Xdo({"key", "Tab"});
  const int tab = WaitFor("KeyDown 9", clicked);
  Xdo({"key", "Up"});
  const int up = WaitFor("KeyDown 38", tab);
  Xdo({"key", "Escape"});
  WaitFor("KeyDown 27", up);
  EXPECT_EQ(FProgram->Wait(std::chrono::seconds(10)), 0);
  WaitFor("Ended", up);
}

TEST_F(WindowTest, RightClickOnThePanelShowsItsMenuAndTheChosenItemRuns) {
  // A free spot of the panel, below the check box.
  const int x = FPanel.X + 20, y = FPanel.Y + 50;
  Xdo({"mousemove", std::to_string(x), std::to_string(y)});
  Pause(300);
  const Screenshot before = Shoot("before-menu");
  Xdo({"click", "3"});
  const int shown = WaitFor("Popup at " + std::to_string(x) + " " + std::to_string(y));
  Pause(400);
  // The menu opens at the mouse, below and right of it.
  EXPECT_GT(Changed(before, Shoot("menu"), x + 2, y + 2, 80, 60), 1000) << "no menu on the screen";
  // The first item that can be chosen, then Return.
  Xdo({"key", "Down"});
  Pause(100);
  Xdo({"key", "Return"});
  const int chosen = WaitFor("Menu First", shown);
  Pause(400);
  EXPECT_EQ(Changed(before, Shoot("menu-closed"), x + 2, y + 2, 80, 60), 0) << "the menu stayed";

  // Dismissed with Escape, it runs nothing.
  Xdo({"click", "3"});
  const int again = WaitFor("Popup at " + std::to_string(x) + " " + std::to_string(y), chosen);
  Pause(400);
  Xdo({"key", "Escape"});
  Pause(400);
  const auto lines = Between(again, static_cast<int>(FLog->Lines().size()));
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("Menu ", 0) == 0; }),
            0);
  EXPECT_TRUE(FProgram->Running());
}

TEST_F(WindowTest, RestingOnTheCheckBoxShowsItsHint) {
  // Hints show in the active window.
  const std::string form = FSession->FindWindow("Plotvane window test", 1);
  ASSERT_FALSE(form.empty());
  FSession->Focus(form);
  const int x = FCheckBox.X + 60, y = FCheckBox.Y + FCheckBox.H / 2;
  Xdo({"mousemove", std::to_string(x - 5), std::to_string(y)});
  Pause(300);
  const Screenshot before = Shoot("before-hint");
  Xdo({"mousemove", std::to_string(x), std::to_string(y)});
  // A tooltip shows below the mouse after a short rest: a box of text that was not there.
  int changed = 0;
  for (int attempt = 0; attempt < 20 && changed < 300; ++attempt) {
    Pause(250);
    changed = Changed(before, Shoot("hint"), x - 10, y + 10, 170, 40);
  }
  EXPECT_GT(changed, 300) << "no hint appeared";
}

TEST_F(WindowTest, ThePanelDraggedOntoTheControlIsDroppedThere) {
  const int x = FPanel.X + 20, y = FPanel.Y + 50;
  Xdo({"mousemove", std::to_string(x), std::to_string(y)});
  Pause(200);
  Xdo({"mousedown", "1"});
  // Down into the self-drawn control, in steps the window system delivers one by one.
  for (int step = 1; step <= 6; ++step) {
    Pause(80);
    Xdo({"mousemove", std::to_string(x + step * 20), std::to_string(y + step * 30)});
  }
  EXPECT_GE(FLog->WaitFor("DragEnter ", 0, true), 0) << "the control never saw the drag";
  Pause(150);
  Xdo({"mouseup", "1"});
  // (x + 120, y + 180) on the screen is that point of the control's client area.
  const std::string at =
      std::to_string(x + 120 - FOrigin.X) + " " + std::to_string(y + 180 - FOrigin.Y);
  const int dropped = WaitFor("DragDrop " + at);
  WaitFor("EndDrag Pattern " + at, dropped);
  // The drag had the mouse: the control saw no press, movement or click of it.
  const auto lines = Between(0, dropped);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.rfind("MouseDown", 0) == 0 ||
                                   l.rfind("MouseMove [Left]", 0) == 0;
                          }),
            0);
}
