// The user's side of a chart for the fuzz targets: mouse messages as the window system delivers
// them (clicks, double clicks, drags, the context menu on a right release), the wheel, keys,
// dragging one chart onto another and the popup menu.
#pragma once

#include <memory>

#include "FuzzChart.h"
#include "plotvane/platform/ExtCtrls.h"
#include "plotvane/platform/Menus.h"

namespace fuzz {

// What the mouse buttons are doing, so moves carry the buttons held.
struct TMouseState {
  platform::TShiftState Held;
};

// Two charts side by side in one panel, so a drag from one can drop on the other, each with a
// popup menu whose items the menu handler chooses from the input.
class TDesk {
 public:
  TDesk() : FPanel(std::make_unique<platform::TPanel>(nullptr)) {
    FPanel->SetBounds(0, 0, 4000, 3000);
    for (auto& menu : FMenus) {
      menu = std::make_unique<platform::TPopupMenu>(nullptr);
      for (int k = 0; k < 3; ++k) {
        auto item = std::make_unique<platform::TMenuItem>(nullptr);
        item->SetCaption(k == 1 ? "-" : "item");
        menu->Items()->Add(item.get());
        FItems.push_back(std::move(item));
      }
    }
  }

  // Puts the charts into the panel, B to the right of A.
  void Seat(zrb::TPlotvane* A, zrb::TPlotvane* B) {
    if (A) A->SetParent(FPanel.get());
    if (B) {
      B->SetParent(FPanel.get());
      B->SetLeft(A ? A->Width() + 8 : 0);
    }
  }
  platform::TPopupMenu* Menu(int Which) { return FMenus[Which % 2].get(); }
  platform::TMenuItem* Item(int Which) { return FItems[Which % FItems.size()].get(); }

 private:
  std::unique_ptr<platform::TPanel> FPanel;
  std::unique_ptr<platform::TPopupMenu> FMenus[2];
  std::vector<std::unique_ptr<platform::TMenuItem>> FItems;
};

// The input the popup menu handler reads its choice from, while one runs.
inline TFuzzInput*& MenuInput() {
  static TFuzzInput* input = nullptr;
  return input;
}

// Shows no menu: chooses one of its items (or none) from the input, as a user would.
inline void InstallMenuChooser() {
  platform::SetPopupMenuHandler([](platform::TPopupMenu& Menu, platform::TPoint) {
    TFuzzInput* in = MenuInput();
    if (in == nullptr || Menu.Items()->Count() == 0) return;
    const int choice = in->Range(0, Menu.Items()->Count());
    if (choice < Menu.Items()->Count()) Menu.Items()->Items(choice)->Click();
  });
}

inline platform::TShiftState Modifiers(TFuzzInput& In) {
  platform::TShiftState shift;
  const std::uint8_t b = In.Byte();
  if (b & 1) shift.Include(platform::TShiftStateItem::ssShift);
  if (b & 2) shift.Include(platform::TShiftStateItem::ssCtrl);
  if (b & 4) shift.Include(platform::TShiftStateItem::ssAlt);
  return shift;
}

inline platform::TMouseButton Button(TFuzzInput& In) {
  const int b = In.Range(0, 7);
  return b < 5   ? platform::TMouseButton::mbLeft
         : b < 7 ? platform::TMouseButton::mbRight
                 : platform::TMouseButton::mbMiddle;
}

inline platform::TShiftStateItem HeldItem(platform::TMouseButton B) {
  return B == platform::TMouseButton::mbLeft    ? platform::TShiftStateItem::ssLeft
         : B == platform::TMouseButton::mbRight ? platform::TShiftStateItem::ssRight
                                                : platform::TShiftStateItem::ssMiddle;
}

// Lets go of every button still held and moves the mouse away, as a user leaving the chart
// does, so nothing of this input's mouse is pending for the next one.
inline void LetGo(zrb::TPlotvane& C, TMouseState& Mouse) {
  const zrb::TLiveness::TWatch alive = C.Watch();
  try {
    for (const platform::TMouseButton b :
         {platform::TMouseButton::mbLeft, platform::TMouseButton::mbRight,
          platform::TMouseButton::mbMiddle})
      if (!alive.Dead() && Mouse.Held.Contains(HeldItem(b))) {
        Mouse.Held.Exclude(HeldItem(b));
        C.WMButtonUp(b, Mouse.Held, -1, -1);
      }
    if (!alive.Dead()) C.DeliverMouseMove(platform::TWMMouseMove{{}, -1, -1});
    if (!alive.Dead()) C.MouseLeave();
  } catch (const std::exception&) {
  }
}

// One thing a user does to chart C. Desk may be null (no drag targets, no menus).
inline void UserOperation(TFuzzInput& In, zrb::TPlotvane& C, TMouseState& Mouse, TDesk* Desk,
                          TChartSlot* Slot) {
  using platform::TMouseButton;
  const platform::TPoint at = AnyPixel(In, C);
  // A handler may destroy the chart at any call; what follows such a call asks first.
  const zrb::TLiveness::TWatch alive = C.Watch();
  const auto each = [&](auto&&... Calls) { ((alive.Dead() ? void() : Calls()), ...); };
  MenuInput() = &In;
  try {
    const int op = In.Byte() % 16;
    if (Tracing())
      std::fprintf(stderr, "fuzz: user operation %d at %d, %d on chart %p\n", op, at.X, at.Y,
                   static_cast<void*>(&C));
    switch (op) {
      case 0:
        C.SetMouseAction(static_cast<zrb::TMouseActMode>(In.Range(0, 14)));
        if (In.OneIn(4)) C.SetMouseCursorFixed(In.Bool());
        break;
      case 1:
      case 2: {
        Did("mouse");
        const TMouseButton b = Button(In);
        Mouse.Held.Include(HeldItem(b));
        C.WMButtonDown(b, Mouse.Held + Modifiers(In), at.X, at.Y);
        break;
      }
      case 3:
      case 4: {
        const TMouseButton b = Button(In);
        Mouse.Held.Exclude(HeldItem(b));
        C.WMButtonUp(b, Mouse.Held + Modifiers(In), at.X, at.Y);
        break;
      }
      case 5: {
        const TMouseButton b = Button(In);
        Mouse.Held.Include(HeldItem(b));
        C.WMButtonDblClk(b, Mouse.Held, at.X, at.Y);
        break;
      }
      case 6:
      case 7:
      case 8: {
        // A few moves along a line, as a drag goes.
        Did("mouse");
        const platform::TPoint to = AnyPixel(In, C);
        const int n = In.Range(1, 4);
        // The message carries 16-bit coordinates.
        const auto coordinate = [&](int From, int To, int I) {
          const long long v = From + (static_cast<long long>(To) - From) * I / n;
          return static_cast<std::int16_t>(std::clamp<long long>(v, -32768, 32767));
        };
        for (int i = 1; i <= n && !alive.Dead(); ++i)
          C.DeliverMouseMove(platform::TWMMouseMove{Mouse.Held, coordinate(at.X, to.X, i),
                                                    coordinate(at.Y, to.Y, i)});
        break;
      }
      case 9:
        In.Bool() ? C.MouseEnter() : C.MouseLeave();
        break;
      case 10: {
        Did("zoom");
        if (In.OneIn(4)) C.SetWheelZoom(In.Bool());  // stores only
        const int delta = In.OneIn(8) ? In.Int() : In.Range(-3, 3) * 120 + In.Range(0, 2) * 40;
        C.DoMouseWheel(Modifiers(In), delta, C.ClientToScreen(at));
        break;
      }
      case 11: {
        Did("zoom");
        static constexpr std::uint16_t keys[] = {platform::VK_LEFT,     platform::VK_RIGHT,
                                                 platform::VK_UP,       platform::VK_DOWN,
                                                 platform::VK_ADD,      platform::VK_SUBTRACT,
                                                 platform::VK_BACK,     platform::VK_HOME,
                                                 platform::VK_TAB,      platform::VK_ESCAPE,
                                                 platform::VK_OEM_PLUS, platform::VK_OEM_MINUS,
                                                 platform::VK_SPACE,    platform::VK_RETURN,
                                                 platform::VK_F1,       'Z'};
        if (In.OneIn(4)) C.SetKeyboardNavigation(In.Bool());
        std::uint16_t key = keys[In.Byte() % std::size(keys)];
        const platform::TShiftState shift = Modifiers(In);
        switch (In.Range(0, 3)) {
          case 0:
          case 1:
            C.KeyDown(key, shift);
            break;
          case 2: {
            static constexpr char chars[] = {'+', '-', '=', 'a', '\b', '\r', ' ', '\0'};
            char c = chars[In.Byte() % std::size(chars)];
            C.KeyPress(c);
            break;
          }
          default:
            C.KeyUp(key, shift);
            break;
        }
        break;
      }
      case 12:
        if (Slot) Slot->Dirty = true;
        switch (In.Range(0, 4)) {
          case 0:
            C.BeginDrag(In.Bool(), In.Range(-1, 8));
            break;
          case 1:
            C.EndDrag(In.Bool());
            break;
          case 2:
            platform::CancelDrag();
            break;
          default:
            C.SetDragMode(In.Bool() ? platform::TDragMode::dmAutomatic
                                    : platform::TDragMode::dmManual);
            break;
        }
        break;
      case 13:
        if (Desk && In.Bool()) {
          C.SetPopupMenu(In.OneIn(4) ? nullptr : Desk->Menu(In.Byte()));
        } else {
          const bool keyboard = In.OneIn(4);
          C.WMContextMenu(keyboard ? platform::TPoint{-1, -1} : at);
        }
        break;
      case 14: {
        // Something to drag: a crosshair or a text label near the pointer.
        if (In.Bool()) {
          zrb::TCrossHair& ch = *C.CrossHair(In.Range(1, 4));
          double x, y;
          C.PixelToWorld(ch.Layer(), at.X, at.Y, x, y);
          each([&] { ch.SetMode(static_cast<zrb::TCrossHMode>(In.Range(1, 4))); },
               [&] { ch.SetPosX(x); }, [&] { ch.SetPosY(y); });
        } else {
          zrb::TTextLabel& label = *C.TextLabel(In.Range(1, 30));
          each([&] { label.SetMode(static_cast<zrb::TTxtLblMode>(In.Range(1, 4))); },
               [&] { label.SetVisible(true); }, [&] { label.SetCaption(In.Text()); },
               [&] { label.SetAttachToData(zrb::TTxtLblAttachMode::tlamNone); },
               [&] { label.SetPosX(at.X); }, [&] { label.SetPosY(at.Y); });
        }
        break;
      }
      default:
        ChartOperation(In, C, nullptr, HandlersArmed());
        break;
    }
  } catch (const std::exception&) {
  }
  MenuInput() = nullptr;
}

}  // namespace fuzz
