// A small program for the real-window tests: a form with a top-aligned panel holding a check box
// and a radio group, and a client-aligned self-drawn control that paints a known pattern. Every
// call the control and the handlers receive is written, one line each, to the file named by the
// first argument, so the test can check their order.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "plotvane/platform/Application.h"
#include "plotvane/platform/Buttons.h"
#include "plotvane/platform/ExtCtrls.h"
#include "plotvane/platform/Forms.h"
#include "plotvane/platform/Menus.h"
#include "plotvane/platform/StdCtrls.h"
#include "tests/support/AppLog.h"

using namespace platform;

namespace {

using testsupport::Log;
using testsupport::logFile;

// Runs one form whose controls turn the calls they get into log lines, with short formatting
// helpers giving those lines a fixed text. The self-drawn control's mouse, key, click and
// window-creation overrides run the inherited method first and log afterwards, so calls made from
// inside the inherited one are logged earlier. The form's constructor builds the controls, sets
// their properties inside ReadState and only then attaches most handlers. OnShow reports screen
// positions, and main keeps the log open from before the form exists until the message loop has
// ended.
std::string Shift(TShiftState s) {
  std::string t = "[";
  // The table order fixes the order of names in the log, whatever was pressed first: Shift held
  // during a left press gives "[Shift,Left]", and an empty set gives "[]".
  const std::pair<TShiftStateItem, const char*> names[] = {
      {TShiftStateItem::ssShift, "Shift"},  {TShiftStateItem::ssAlt, "Alt"},
      {TShiftStateItem::ssCtrl, "Ctrl"},    {TShiftStateItem::ssLeft, "Left"},
      {TShiftStateItem::ssRight, "Right"},  {TShiftStateItem::ssMiddle, "Middle"},
      {TShiftStateItem::ssDouble, "Double"}};
  for (const auto& [item, name] : names)
    if (s.Contains(item)) {
      // The opening bracket already counts as one character, so a comma goes in only once a name
      // has been added.
      if (t.size() > 1) t += ',';
      t += name;
    }
  return t + "]";
}

const char* ButtonName(TMouseButton b) {
  return b == TMouseButton::mbLeft ? "Left" : b == TMouseButton::mbRight ? "Right" : "Middle";
}

std::string At(int X, int Y) {
  return std::to_string(X) + " " + std::to_string(Y);
}

// Paints white with a red and a blue square and a black line; a left drag draws an XOR frame
// from the press to the mouse, outside Paint, as a zoom window is drawn.
class TPatternControl : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;

  void CreateWnd() override {
    TCustomControl::CreateWnd();
    Log("CreateWnd");
  }
  void Paint() override {
    Log("Paint");
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(clWhite);
    // The right and bottom edges are left out, here and below: the red square from 20 to 60 covers
    // pixels 20 to 59, and pixel 60,60 stays white.
    c.FillRect(Rect(0, 0, Width(), Height()));
    c.Brush()->SetColor(clRed);
    c.FillRect(Rect(20, 20, 60, 60));
    c.Brush()->SetColor(clBlue);
    c.FillRect(Rect(80, 20, 120, 60));
    c.Pen()->SetColor(clBlack);
    c.MoveTo(20, 100);
    c.LineTo(220, 100);
  }
  // Asks for the arrow keys and Tab as ordinary input; otherwise dialog-style navigation would use
  // them to move the focus and KeyDown would not log them.
  int GetDlgCode() const override { return DLGC_WANTARROWS | DLGC_WANTTAB; }

  void MouseDown(TMouseButton Button, TShiftState State, int X, int Y) override {
    TCustomControl::MouseDown(Button, State, X, Y);
    Log(std::string("MouseDown ") + ButtonName(Button) + " " + Shift(State) + " " + At(X, Y));
    // Thrown after the log line, so the press is on record even though the call ends in an
    // exception. A right press never gets as far as starting a frame.
    if (Button == TMouseButton::mbRight) throw std::runtime_error("Right button refused");
    if (Button == TMouseButton::mbLeft && !State.Contains(TShiftStateItem::ssDouble)) {
      // Both corners start at the press, so the first erase in MouseMove works on a rectangle of
      // no width or height.
      FAnchor = FCorner = TPoint{X, Y};
      FFraming = true;
    }
  }
  void MouseMove(TShiftState State, int X, int Y) override {
    TCustomControl::MouseMove(State, X, Y);
    Log("MouseMove " + Shift(State) + " " + At(X, Y));
    // The flag alone is not enough: a move that arrives without the left button held draws
    // nothing.
    if (!FFraming || !State.Contains(TShiftStateItem::ssLeft)) return;
    TCanvas& c = *Canvas();
    c.Pen()->SetMode(TPenMode::pmXor);
    c.Pen()->SetColor(clWhite);
    // With a clear brush Rectangle touches only the outline; a solid one would also paint over the
    // pattern inside.
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    // Drawing the old frame a second time removes it, since XOR with white twice gives back the
    // first colour: white FFFFFF becomes 000000, then FFFFFF again. The next call draws the new
    // frame.
    c.Rectangle(FAnchor.X, FAnchor.Y, FCorner.X, FCorner.Y);
    c.Rectangle(FAnchor.X, FAnchor.Y, X, Y);
    // Paint sets colours but neither pen mode nor brush style, and the check box handler fills
    // through this canvas too, so both settings are put back.
    c.Pen()->SetMode(TPenMode::pmCopy);
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    // Must hold exactly the corner just drawn, because the next move erases the frame by repeating
    // it.
    FCorner = TPoint{X, Y};
  }
  void MouseUp(TMouseButton Button, TShiftState State, int X, int Y) override {
    TCustomControl::MouseUp(Button, State, X, Y);
    Log(std::string("MouseUp ") + ButtonName(Button) + " " + Shift(State) + " " + At(X, Y));
    FFraming = false;
  }
  void WMMouseMove(const TWMMouseMove& Message) override {
    // The inherited handler calls MouseMove, so each "MouseMove" line comes just before its
    // "WMMouseMove" line, an order the test relies on.
    TCustomControl::WMMouseMove(Message);
    Log("WMMouseMove " + At(Message.XPos, Message.YPos));
  }
  void Click() override {
    TCustomControl::Click();
    Log("Click");
  }
  void DblClick() override {
    TCustomControl::DblClick();
    Log("DblClick");
  }
  void MouseEnter() override { Log("MouseEnter"); }
  void MouseLeave() override { Log("MouseLeave"); }
  void KeyDown(std::uint16_t& Key, TShiftState State) override {
    TCustomControl::KeyDown(Key, State);
    // Key is passed by reference, so the number logged is the one left after the inherited call,
    // including any change made there.
    Log("KeyDown " + std::to_string(Key));
  }

 private:
  // Meaningful only while FFraming is true: the fixed press point and the opposite corner of the
  // frame now on the screen.
  TPoint FAnchor, FCorner;
  bool FFraming = false;
};

class TTestForm : public TForm {
 public:
  explicit TTestForm(TComponent* AOwner) : TForm(AOwner) {
    Pattern = Create<TPatternControl>();
    auto* panel = Create<TPanel>();
    Box = Create<TCheckBox>(panel);
    Group = Create<TRadioGroup>(panel);
    Button = Create<TBitBtn>(panel);
    // The panel's menu: an item to choose, a checked one, a line and one that cannot be chosen.
    Menu = Create<TPopupMenu>();
    const struct {
      const char* Caption;
      bool Checked, Enabled;
    } items[] = {{"First", false, true},
                 {"Second", true, true},
                 {"-", false, true},
                 {"Unavailable", false, false}};
    for (const auto& i : items) {
      auto* item = Create<TMenuItem>();
      item->SetCaption(i.Caption);
      item->SetChecked(i.Checked);
      item->SetEnabled(i.Enabled);
      // The handler outlives this loop, so it captures its own copy of the text rather than the
      // loop's entry.
      const std::string caption = i.Caption;
      item->OnClick = [caption](TObject*) { Log("Menu " + caption); };
      Menu->Items()->Add(item);
    }
    Menu->OnPopup = [this](TObject*) {
      Log("Popup at " + At(Menu->PopupPoint().X, Menu->PopupPoint().Y));
    };
    // The block captures the constructor's locals by reference, so it must run before the
    // constructor returns. OnClick handlers for the controls are attached after it, so setting the
    // first radio item here logs nothing.
    ReadState([&] {
      SetBounds(100, 80, 608, 508);
      SetCaption("Plotvane window test");
      Pattern->SetBounds(0, 80, 600, 400);
      Pattern->SetAlign(TAlign::alClient);
      panel->SetBounds(0, 0, 600, 80);
      panel->SetAlign(TAlign::alTop);
      panel->SetBevelOuter(TBevelCut::bvLowered);
      Box->SetBounds(10, 10, 150, 17);
      Box->SetCaption("Check me");
      Box->SetTabOrder(0);
      Group->SetBounds(200, 4, 300, 70);
      Group->SetCaption(" Choice ");
      Group->SetColumns(2);
      Group->SetItems({"One", "Two", "Three"});
      Group->SetItemIndex(0);
      Group->SetTabOrder(1);
      Button->SetBounds(510, 10, 80, 33);
      Button->SetCaption("Press");
      // A green square on magenta: the bottom-left colour is the transparent one.
      TBitmap glyph(21, 21);
      glyph.Canvas()->Brush()->SetColor(clFuchsia);
      glyph.Canvas()->FillRect(Rect(0, 0, 21, 21));
      glyph.Canvas()->Brush()->SetColor(clLime);
      // Covers pixels 5 to 15 each way, 11 by 11, which makes the 121 green pixels the test counts
      // on the button.
      glyph.Canvas()->FillRect(Rect(5, 5, 16, 16));
      Button->SetGlyph(&glyph);
      Button->SetTabOrder(2);
      panel->SetPopupMenu(Menu);
      Box->SetHint("Draws a green square|Draws a green square on the pattern");
      Box->SetShowHint(true);
    });
    Button->OnClick = [](TObject*) { Log("Button"); };
    Box->OnClick = [this](TObject*) {
      Log(std::string("CheckBox ") + (Box->Checked() ? "1" : "0"));
      // Drawn on another control's canvas, with no repaint asked for: it still shows.
      Pattern->Canvas()->Brush()->SetColor(Box->Checked() ? clLime : clWhite);
      // Paint does not know this square, so a later repaint of the area would wipe it. Unchecking
      // fills it with white, the background colour Paint uses there.
      Pattern->Canvas()->FillRect(Rect(140, 20, 180, 60));
    };
    Group->OnClick = [this](TObject*) { Log("RadioGroup " + std::to_string(Group->ItemIndex())); };
    // The panel can be dragged onto the self-drawn control, which takes nothing else.
    panel->SetDragMode(TDragMode::dmAutomatic);
    panel->OnEndDrag = [this](TObject*, TObject* Target, int X, int Y) {
      Log(std::string("EndDrag ") + (Target == Pattern ? "Pattern " : "none ") + At(X, Y));
    };
    // The panel pointer is captured by value because the local variable is gone once the
    // constructor ends.
    Pattern->OnDragOver = [panel](TObject*, TObject* Source, int X, int Y, TDragState State,
                                  bool& Accept) {
      Accept = Source == panel;
      // Accept is answered on every call, but only the entry is logged, so movements within the
      // control add no lines.
      if (State == TDragState::dsDragEnter) Log("DragEnter " + At(X, Y));
    };
    Pattern->OnDragDrop = [](TObject*, TObject*, int X, int Y) { Log("DragDrop " + At(X, Y)); };
    Pattern->OnKeyDown = [this](TObject*, std::uint16_t& Key, TShiftState) {
      if (Key == VK_ESCAPE) Close();
    };
    OnShow = [this](TObject*) {
      // Where things are on the screen, for the test to aim at.
      const TPoint control = Pattern->ClientToScreen(TPoint{});
      Log("Origin " + At(control.X, control.Y));
      const TPoint box = Box->ClientToScreen(TPoint{});
      Log("CheckBox at " + At(box.X, box.Y) + " " + At(Box->Width(), Box->Height()));
      const TPoint button = Button->ClientToScreen(TPoint{});
      Log("Button at " + At(button.X, button.Y) + " " + At(Button->Width(), Button->Height()));
      const TPoint panelAt = Panel()->ClientToScreen(TPoint{});
      Log("Panel at " + At(panelAt.X, panelAt.Y) + " " + At(Panel()->Width(), Panel()->Height()));
      const TPoint group = Group->ClientToScreen(TPoint{});
      for (int i = 0; i < static_cast<int>(Group->Items().size()); ++i) {
        const TRect r = Group->ItemRect(i);
        // ItemRect is relative to the group, so the group's screen origin is added: a group at
        // 300,84 with an item at 8,20 logs 308,104, then width and height.
        Log("Item " + std::to_string(i) + " at " + At(group.X + r.Left, group.Y + r.Top) + " " +
            At(r.Width(), r.Height()));
      }
      // Has to stay last: the test waits for this line and then reads the positions logged before
      // it.
      Log("OnShow");
    };
  }
  // The constructor keeps the panel only in a local, so OnShow reaches it as the check box's
  // parent.
  TWinControl* Panel() const { return Box->Parent(); }
  TPatternControl* Pattern;
  TPopupMenu* Menu;
  TCheckBox* Box;
  TRadioGroup* Group;
  TBitBtn* Button;
};

}  // namespace

int main(int argc, char** argv) {
  // The log is opened before the form is created, because creating windows already writes to it. A
  // missing argument or a file that cannot be opened ends with code 2.
  if (argc < 2 || (logFile = std::fopen(argv[1], "w")) == nullptr) return 2;
  Application().Initialize();
  TTestForm* form = nullptr;
  Application().CreateForm(form);
  Application().Run();
  // Written once the message loop has returned and while the file is still open; the test takes it
  // as proof of a normal end.
  Log("Ended");
  std::fclose(logFile);
  return 0;
}
