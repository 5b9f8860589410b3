// Controls: placement, visibility, font, mouse and key handling, custom-drawn controls with their
// own canvas on a window surface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Classes.h"
#include "platform/Graphics.h"
#include "platform/Types.h"

namespace platform {

class TWinControl;
class TControlHost;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                            TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

// The raw mouse-move message: key state and position as 16-bit signed client coordinates.
struct TWMMouseMove {
  TShiftState Keys;
  std::int16_t XPos = 0;
  std::int16_t YPos = 0;
};

// Answers to WM_GETDLGCODE.
inline constexpr int DLGC_WANTARROWS = 1;
inline constexpr int DLGC_WANTTAB = 2;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  // The placement operation; stores the four values (negative sizes as 0), then runs Resize when
  // the size changed and tells the host.
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  virtual int ClientWidth() const { return FWidth; }
  virtual int ClientHeight() const { return FHeight; }

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);
  TAlign Align() const { return FAlign; }
  virtual void SetAlign(TAlign Value);
  TFont* Font() { return &FFont; }
  const TFont* Font() const { return &FFont; }
  void SetFont(const TFont* Value) { FFont.Assign(Value); }
  TColor Color() const { return FColor; }
  virtual void SetColor(TColor Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* Value);

  // Mouse and key entry points. The host calls them; a descendant overrides them and calls the
  // inherited handling, which raises the matching event.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void Click();
  virtual void DblClick();
  // The raw mouse-move message; the platform's handling calls MouseMove.
  virtual void WMMouseMove(const TWMMouseMove& Message);
  // CM_MOUSEENTER and CM_MOUSELEAVE.
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  // WM_GETDLGCODE: which keys the control wants for itself (DLGC_* bits).
  virtual int GetDlgCode() const { return 0; }
  virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  virtual void KeyDown(std::uint16_t& Key, TShiftState Shift);
  virtual void KeyUp(std::uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void Resize();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TNotifyEvent OnResize;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

  // The window-system side of the control, if it has one (set by the Qt host).
  TControlHost* Host() const { return FHost; }
  void SetHost(TControlHost* Value) { FHost = Value; }

 private:
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  bool FVisible = true;
  TAlign FAlign = TAlign::alNone;
  TColor FColor = clBtnFace;
  TCursor FCursor = crDefault;
  TFont FFont;
  TWinControl* FParent = nullptr;
  TControlHost* FHost = nullptr;
};

// A control that can hold child controls (non-owning list, in insertion order).
class TWinControl : public TControl {
 public:
  using TControl::TControl;
  ~TWinControl() override;
  const std::vector<TControl*>& Controls() const { return FControls; }
  void InsertControl(TControl* Control);
  void RemoveControl(TControl* Control);
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int Value) { FTabOrder = Value; }
  // Lays out aligned children (alTop, alBottom, alLeft, alRight, alClient) in the client area.
  void AlignControls();
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

 private:
  std::vector<TControl*> FControls;
  int FTabOrder = -1;
};

// A control that draws itself: Paint draws on Canvas, which is a window surface (a bitmap of the
// control's size that the host shows on screen). Drawing on the canvas outside Paint shows up on
// screen as well. Without a host the surface still exists, so tests read what a window would show.
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;

  TCanvas* Canvas() { return FSurface.Canvas(); }
  TBitmap& Surface() { return FSurface; }

  virtual void Paint() {}
  // Runs when the control first gets its window.
  virtual void CreateWnd();
  bool HandleAllocated() const { return FHandleAllocated; }
  // Asks the host to run Paint soon; without a host nothing happens.
  void Invalidate();

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

 private:
  TBitmap FSurface;
  bool FHandleAllocated = false;
};

// What a control needs from its window (implemented by the Qt host).
class TControlHost {
 public:
  virtual ~TControlHost() = default;
  virtual void Invalidate() = 0;
  virtual void BoundsChanged() = 0;
  virtual void VisibleChanged() = 0;
};

}  // namespace platform
