// Controls: placement, visibility, font, mouse and key handling, custom-drawn controls with their
// own canvas on a window surface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plotvane/platform/Classes.h"
#include "plotvane/platform/DeviceScale.h"
#include "plotvane/platform/Export.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/Types.h"

namespace platform {

class TControl;
class TWinControl;
class TControlHost;
class TPopupMenu;

// The edges of its parent a control keeps its distance to when the parent is resized. With
// neither left nor right (top nor bottom) the control keeps its centre in proportion.
enum class TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
inline constexpr TAnchors DefaultAnchors{TAnchorKind::akLeft, TAnchorKind::akTop};

// dmAutomatic: a left press starts dragging the control at once.
enum class TDragMode { dmManual, dmAutomatic };
// Only dkDrag moves things; the platform has no docking, so dkDock controls never drag.
enum class TDragKind { dkDrag, dkDock };
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// The cursors shown while dragging: over a target that accepts, and over one that does not.
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;

// How far the mouse must move with the button held before a drag that was not begun immediately
// starts.
inline constexpr int DefaultDragThreshold = 5;

// What is being dragged. OnStartDrag may hand in an object of its own (which it keeps owning);
// otherwise the platform drags the control itself, and targets see the control as Source.
class PLOTVANE_EXPORT TDragObject : public TObject {};

// Size limits of a control; 0 means no limit. A change applies them to the control at once.
class PLOTVANE_EXPORT TSizeConstraints : public TPersistent {
 public:
  // The limits in pixels; 0 for none.
  int MinWidth() const { return FMinWidth; }
  int MinHeight() const { return FMinHeight; }
  int MaxWidth() const { return FMaxWidth; }
  int MaxHeight() const { return FMaxHeight; }
  // Negative values are stored as 0. A maximum below the minimum lowers the minimum to it and a
  // minimum above the maximum raises the maximum, so the value set last always holds.
  void SetMinWidth(int Value);
  void SetMinHeight(int Value);
  void SetMaxWidth(int Value);
  void SetMaxHeight(int Value);
  void Assign(const TPersistent* Source) override;
  TNotifyEvent OnChange;

 private:
  void SetLimit(int& Limit, int Value, int& Opposite, bool IsMaximum);
  void Changed();
  int FMinWidth = 0;
  int FMinHeight = 0;
  int FMaxWidth = 0;
  int FMaxHeight = 0;
};

// A resize may be refused (Resize := false) or its size changed; the size limits may be changed
// before they apply.
using TCanResizeEvent =
    std::function<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;
using TConstrainedResizeEvent = std::function<void(TObject* Sender, int& MinWidth, int& MinHeight,
                                                   int& MaxWidth, int& MaxHeight)>;
// MousePos in client coordinates, (-1, -1) when the keyboard asked for the menu.
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
// A drag starts; a target is asked whether it accepts Source at (X, Y) in its client pixels;
// it takes the drop.
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
// Target is null (and X, Y are 0) when nothing took the drop.
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

// The part of a hint before the first "|", which is what the tooltip shows.
PLOTVANE_EXPORT std::string GetShortHint(const std::string& Hint);

// The control under a screen point: the deepest visible one, in the forms of the application
// and in the tree of the control being dragged; null over none of them.
PLOTVANE_EXPORT TControl* FindDragTarget(TPoint Screen);
// Ends the drag in progress without a drop (the Escape key); false when there was none.
PLOTVANE_EXPORT bool CancelDrag();

// Mouse and key events: X, Y and MousePos in client pixels; a key handler may change Key, and a
// wheel handler sets Handled to stop the default handling.
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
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

// Virtual key codes of the keys that KeyDown and KeyUp report by name; letters and digits are
// their upper-case characters.
inline constexpr std::uint16_t VK_BACK = 0x08;
inline constexpr std::uint16_t VK_TAB = 0x09;
inline constexpr std::uint16_t VK_RETURN = 0x0D;
inline constexpr std::uint16_t VK_SHIFT = 0x10;
inline constexpr std::uint16_t VK_CONTROL = 0x11;
inline constexpr std::uint16_t VK_MENU = 0x12;
inline constexpr std::uint16_t VK_ESCAPE = 0x1B;
inline constexpr std::uint16_t VK_SPACE = 0x20;
inline constexpr std::uint16_t VK_PRIOR = 0x21;
inline constexpr std::uint16_t VK_NEXT = 0x22;
inline constexpr std::uint16_t VK_END = 0x23;
inline constexpr std::uint16_t VK_HOME = 0x24;
inline constexpr std::uint16_t VK_LEFT = 0x25;
inline constexpr std::uint16_t VK_UP = 0x26;
inline constexpr std::uint16_t VK_RIGHT = 0x27;
inline constexpr std::uint16_t VK_DOWN = 0x28;
inline constexpr std::uint16_t VK_INSERT = 0x2D;
inline constexpr std::uint16_t VK_DELETE = 0x2E;
inline constexpr std::uint16_t VK_F1 = 0x70;
// The keypad's plus and minus, and the main keyboard's plus (also '=') and minus keys.
inline constexpr std::uint16_t VK_ADD = 0x6B;
inline constexpr std::uint16_t VK_SUBTRACT = 0x6D;
inline constexpr std::uint16_t VK_OEM_PLUS = 0xBB;
inline constexpr std::uint16_t VK_OEM_MINUS = 0xBD;

// Something with a place in its parent's client area, a font and colour, and mouse and key
// handling; windowless unless it is a TWinControl.
class PLOTVANE_EXPORT TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  // Leaves the parent's list of controls.
  ~TControl() override;

  // The place and size in the parent's client pixels; every setter goes through SetBounds.
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  TRect BoundsRect() const { return Rect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
  // The placement operation; stores the four values (negative sizes as 0) and tells the host.
  // When the size changed, an aligned parent lays its children out again, a container lays out
  // its own children, and Resize runs (not while loading).
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  // Records where the anchors hold the control, now that the stored values are in place.
  void Loaded() override;
  // The size of the area the control draws and lays out children in; the whole control unless a
  // descendant has a border.
  virtual int ClientWidth() const { return FWidth; }
  virtual int ClientHeight() const { return FHeight; }
  TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }
  // Client coordinates to screen coordinates and back. Without a window the control's place in
  // its parents stands in for the screen.
  TPoint ClientToScreen(TPoint Point) const;
  TPoint ScreenToClient(TPoint Point) const;

  // Whether the control is shown; Align docks it to a side of its parent or fills what is left.
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  TAlign Align() const { return FAlign; }
  virtual void SetAlign(TAlign Value);
  // The control's font; SetFont copies Value into it.
  TFont* Font() { return &FFont; }
  const TFont* Font() const { return &FFont; }
  void SetFont(const TFont* Value) { FFont.Assign(Value); }
  // While ParentFont is set the control takes its parent's font whenever that changes (and when
  // the parent is set). Changing the control's own font clears it.
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  // Background colour (clBtnFace) and the cursor shown over the control.
  TColor Color() const { return FColor; }
  virtual void SetColor(TColor Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

  // Which parent edges the control keeps its distance to (left and top by default); its size
  // limits.
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value);
  TSizeConstraints* Constraints() { return &FConstraints; }
  const TSizeConstraints* Constraints() const { return &FConstraints; }
  void SetConstraints(const TSizeConstraints* Value) { FConstraints.Assign(Value); }

  // The tooltip shows the hint's first part while ShowHint is set. While ParentShowHint is set
  // the control takes its parent's ShowHint; setting ShowHint clears it.
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);

  // The menu a right click (or the menu key) brings up, after OnContextPopup has had its say. A
  // control without one leaves the request to its parent.
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);

  // How a drag of this control starts and the cursor it shows over a target that accepts.
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode Value) { FDragMode = Value; }
  TDragKind DragKind() const { return FDragKind; }
  void SetDragKind(TDragKind Value) { FDragKind = Value; }
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor Value) { FDragCursor = Value; }
  // Starts dragging this control: OnStartDrag runs at once; the drag itself starts now
  // (Immediate) or once the mouse has moved Threshold pixels (negative: the default threshold).
  // Until then the control gets its mouse calls as usual, and a release ends the drag with no
  // target. Once started, the mouse belongs to the drag until the left button is released: the
  // control under the mouse is asked OnDragOver, takes OnDragDrop if it accepted, and the source
  // hears OnEndDrag.
  void BeginDrag(bool Immediate, int Threshold = -1);
  // Ends the drag this control is the source of: with Drop, a target that accepted takes it.
  void EndDrag(bool Drop);
  bool Dragging() const;

  // The container the control sits in (not its owner); setting it moves the control there.
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* Value);

  // Mouse and key entry points. A descendant overrides them and calls the inherited handling,
  // which raises the matching event.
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
  // Raise OnKeyDown, OnKeyUp and OnKeyPress; a handler may change or clear Key.
  virtual void KeyDown(std::uint16_t& Key, TShiftState Shift);
  virtual void KeyUp(std::uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  // Raises OnResize.
  virtual void Resize();
  // Raises OnCanResize; false refuses the new bounds.
  virtual bool CanResize(int& NewWidth, int& NewHeight);
  // Raises OnConstrainedResize with the limits from Constraints.
  virtual void ConstrainedResize(int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight);
  // Raises OnContextPopup.
  virtual void DoContextPopup(TPoint MousePos, bool& Handled);
  // A descendant's own bound on a new size, applied after OnCanResize and the constraints.
  virtual void LimitSize(int& NewWidth, int& NewHeight) {
    (void)NewWidth;
    (void)NewHeight;
  }
  // The drag entry points; each raises its event.
  virtual void DoStartDrag(TDragObject*& DragObject);
  virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
  virtual void DragDrop(TObject* Source, int X, int Y);
  virtual void DoEndDrag(TObject* Target, int X, int Y);

  // The button messages as the window system delivers them. A left press followed by a left
  // release inside the client area is a click: Click runs before MouseUp. A double click is
  // DblClick followed by MouseDown with ssDouble; the release after it is no click.
  void WMButtonDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  void WMButtonDblClk(TMouseButton Button, TShiftState Shift, int X, int Y);
  // A right release then asks for the context menu (WMContextMenu). A drag in progress takes
  // the left button's messages for itself.
  void WMButtonUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  // The window system's mouse movement: a drag in progress takes it, otherwise WMMouseMove.
  void DeliverMouseMove(const TWMMouseMove& Message);
  // The request for a context menu at MousePos (client coordinates; (-1, -1) from the keyboard).
  // True when this control or one of its parents dealt with it.
  bool WMContextMenu(TPoint MousePos);

  // The standard events, raised by the entry points above with this control as Sender.
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TNotifyEvent OnResize;
  TCanResizeEvent OnCanResize;
  TConstrainedResizeEvent OnConstrainedResize;
  TContextPopupEvent OnContextPopup;
  TStartDragEvent OnStartDrag;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TEndDragEvent OnEndDrag;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

  // The window-system side of the control, if it has one. A control's own window is created by
  // TWinControl::CreateWnd; SetHost attaches one that somebody else owns (tests use it).
  TControlHost* Host() const { return FHost; }
  void SetHost(TControlHost* Value) { FHost = Value; }

  // Keyboard focus, through the window: without one a control never has the focus.
  inline void SetFocus();
  inline bool Focused() const;
  // Whether Tab reaches the control; without it the control takes the focus only on a click.
  bool TabStop() const { return FTabStop; }
  inline void SetTabStop(bool Value);
  // Whether a click gives a control that is no tab stop the focus (on by default); without it
  // the focus stays where it was, and the control gets it only when asked (SetFocus).
  bool FocusOnClick() const { return FFocusOnClick; }
  inline void SetFocusOnClick(bool Value);
  // Moves the focus on to the next control of the window's focus chain (the previous one when
  // Forward is false), as Tab does where a control does not want it.
  inline void FocusNextControl(bool Forward);

 protected:
  // While set, SetBounds only stores the placement: the window, the parent's alignment and
  // Resize do not hear of it, and a self-drawn control's surface keeps its size. For drawing a
  // control off screen at another size for a moment.
  void SetPlacementDetached(bool Value) { FPlacementDetached = Value; }
  bool PlacementDetached() const { return FPlacementDetached; }
  // Runs after the size changed (SetBounds); the default raises Resize unless loading.
  virtual void SizeChanged();
  virtual void FontChanged();
  // Visible without telling anybody: for classes whose default visibility differs.
  void InitVisible(bool Value) { FVisible = Value; }
  // The caption text of controls that show one.
  const std::string& ControlText() const { return FText; }
  void SetControlText(const std::string& Value);
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TWinControl;
  void TakeParentFont();
  void TakeParentShowHint();
  void ShowHintChanged();
  // Runs OnCanResize, the constraints and LimitSize on a new size; false when the resize was
  // refused or a handler destroyed the control.
  bool CheckNewSize(int& NewWidth, int& NewHeight);
  void ApplyConstraints(int& NewWidth, int& NewHeight);
  // Remembers where the anchors hold the control, for the parent's client size now.
  void UpdateAnchorRules();
  // Places the control by its anchors in a parent whose client area is now ParentWidth x
  // ParentHeight.
  void AnchorTo(int ParentWidth, int ParentHeight);
  // The drag's share of the mouse messages (DragDrop.cpp): true when the drag took the message.
  bool DragTakesMove(TPoint At);
  bool DragTakesRelease(TPoint At);
  bool DragTakesPress(TPoint At, TMouseButton Button);
  // A control that goes away leaves the drag without any event.
  void LeaveDrag();

  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  bool FVisible = true;
  bool FParentFont = true;
  bool FTakingParentFont = false;
  bool FClicked = false;
  bool FTabStop = false;
  bool FFocusOnClick = true;
  bool FPlacementDetached = false;
  TAlign FAlign = TAlign::alNone;
  TColor FColor = clBtnFace;
  TCursor FCursor = crDefault;
  TFont FFont;
  std::string FText;
  TWinControl* FParent = nullptr;
  TControlHost* FHost = nullptr;
  TAnchors FAnchors = DefaultAnchors;
  // Left, Width or the centre (and Top, Height or the middle) that the anchors hold, recorded
  // against the parent's client size then; a size of 0 records nothing yet. In 64 bits: the
  // centre of a control near the end of the int range lies beyond it.
  long long FAnchorRuleX = 0;
  long long FAnchorRuleY = 0;
  TPoint FOriginalParentSize;
  bool FAnchorMove = false;
  TSizeConstraints FConstraints;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TPopupMenu* FPopupMenu = nullptr;
  TDragMode FDragMode = TDragMode::dmManual;
  TDragKind FDragKind = TDragKind::dkDrag;
  TCursor FDragCursor = crDrag;
};

// A control that can hold child controls (non-owning list, in insertion order) and that gets a
// window of its own.
class PLOTVANE_EXPORT TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  // Destroys its window and forgets its children (they belong to their owners).
  ~TWinControl() override;
  const std::vector<TControl*>& Controls() const { return FControls; }
  int ControlCount() const { return static_cast<int>(FControls.size()); }
  // Adds Control to (or takes it out of) the children; SetParent uses them.
  void InsertControl(TControl* Control);
  void RemoveControl(TControl* Control);
  // Position in the parent's focus chain. A control that gets no value is placed after the
  // windowed controls its parent already holds.
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int Value) { FTabOrder = Value; }
  // Lays out aligned children in AlignRect: alTop ones from the top down (by Top, then insertion
  // order), then alBottom, alLeft, alRight, and alClient in what remains. Hidden children and
  // the time while this control is loading are skipped.
  void AlignControls();
  // The area aligned children share; the client area by default.
  virtual TRect AlignRect() const { return ClientRect(); }
  void Loaded() override;

  // Creates the window: CreateWnd for this control, then for every child, parents first.
  void HandleNeeded();
  // Runs when the control first gets its window. The platform's handling creates the host when
  // the parent has one (or the control is a top-level window); a descendant calls the inherited
  // handling and then does its own work.
  virtual void CreateWnd();
  bool HandleAllocated() const { return FHandleAllocated; }
  // Destroys the host again (the control keeps its state).
  void DestroyWnd();
  // True for windows of their own on the desktop (forms).
  virtual bool IsTopLevel() const { return false; }

 protected:
  void SizeChanged() override;
  void FontChanged() override;
  // The window-system side of this kind of control; ParentHost is null for top-level windows.
  // The default is a plain container.
  virtual std::unique_ptr<TControlHost> CreateHost(TControlHost* ParentHost);

 private:
  friend class TControl;
  std::vector<TControl*> FControls;
  int FTabOrder = -1;
  bool FHandleAllocated = false;
  bool FAligning = false;
  std::unique_ptr<TControlHost> FOwnHost;
};

// A control that draws itself: Paint draws on Canvas, which is a window surface (a bitmap of the
// control's size that the host shows on screen). Drawing on the canvas outside Paint shows up on
// screen as well. Without a host the surface still exists, so tests read what a window would show.
class PLOTVANE_EXPORT TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;

  // The surface is allocated when it is first asked for: controls that only ever draw on
  // someone else's canvas (the chart's 32 scales) never pay for a bitmap of their size.
  TCanvas* Canvas() { return EnsureSurface().Canvas(); }
  TBitmap& Surface() { return EnsureSurface(); }

  // Draws the control onto Canvas; the platform runs it when the window needs painting.
  virtual void Paint() {}
  // Asks the host to run Paint soon; without a host nothing happens.
  void Invalidate();
  // Shows on screen what was drawn on the surface since the host last showed it (the platform
  // does this after every event it delivers; without a host nothing happens).
  void PresentChanges();
  // The host reports the surface generation it just showed.
  void SurfacePresented() { FPresentedGeneration = FSurface.Generation(); }

  // Device pixels per logical pixel of the screen the window shows on, as the host last saw
  // it (1 without a host). Sizes, positions and the surface stay logical whatever it is.
  const TDeviceScale& DeviceScale() const { return FDeviceScale; }
  // The host tells a new ratio before it asks for the paint that follows it.
  void SetDeviceRatio(double Ratio) { FDeviceScale = TDeviceScale(Ratio); }
  // A picture of the whole control drawn at DeviceScale (DeviceScale().Size of the width and the
  // height), shown instead of the surface where the ratio is not 1; nullptr while the control
  // has none, and the window system then enlarges the logical surface.
  virtual const TBitmap* DevicePicture() { return nullptr; }
  // A control that repaints itself outside Paint as well (new data, a range changed by code)
  // says so once its device picture shows what its surface shows: the host then presents the
  // picture until the surface is drawn on again, as it does after a Paint it ran.
  void DevicePictureMatchesSurface() { FDevicePictureGeneration = FSurface.Generation(); }
  // The surface generation the device picture last matched (see DevicePictureMatchesSurface).
  std::uint64_t DevicePictureGeneration() const { return FDevicePictureGeneration; }

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

 protected:
  std::unique_ptr<TControlHost> CreateHost(TControlHost* ParentHost) override;

 private:
  TBitmap& EnsureSurface();

  TBitmap FSurface;
  bool FSurfaceInUse = false;
  std::uint64_t FPresentedGeneration = 0;
  std::uint64_t FDevicePictureGeneration = ~std::uint64_t{0};
  TDeviceScale FDeviceScale;
};

// Shows on screen what any self-drawn control with a window drew on its surface since the window
// system last showed it. The platform runs it after every event it delivers, whichever control
// received the event: a click on a check box may well redraw a chart.
PLOTVANE_EXPORT void PresentChangedSurfaces();

// What a control needs from its window (implemented by the Qt host).
class PLOTVANE_EXPORT TControlHost {
 public:
  virtual ~TControlHost() = default;
  virtual void Invalidate() = 0;
  virtual void BoundsChanged() = 0;
  virtual void VisibleChanged() = 0;
  // Shows the control's surface as it is now, without running Paint.
  virtual void Present() {}
  // Caption, items, state, glyph or other shown content changed.
  virtual void ContentChanged() {}
  virtual void FontChanged() {}
  virtual void ColorChanged() {}
  virtual void CursorChanged() {}
  // Hint or ShowHint changed.
  virtual void HintChanged() {}
  // The size limits changed (a window of its own tells the window system about them).
  virtual void ConstraintsChanged() {}
  // While set, the control's window gets every mouse event (a drag follows the mouse with it).
  virtual void SetMouseCapture(bool) {}
  // The windows of the control's children were created (the focus chain follows TabOrder).
  virtual void ChildrenChanged() {}
  // The screen position of the client area's top-left pixel.
  virtual TPoint ClientOrigin() const { return TPoint{}; }
  virtual void SetFocus() {}
  virtual bool Focused() const { return false; }
  // TabStop or FocusOnClick changed.
  virtual void FocusPolicyChanged() {}
  virtual void FocusNext(bool Forward) { (void)Forward; }
};

inline void TControl::SetFocus() {
  if (FHost != nullptr) FHost->SetFocus();
}
inline bool TControl::Focused() const {
  return FHost != nullptr && FHost->Focused();
}
inline void TControl::SetTabStop(bool Value) {
  if (Value == FTabStop) return;
  FTabStop = Value;
  if (FHost != nullptr) FHost->FocusPolicyChanged();
}
inline void TControl::SetFocusOnClick(bool Value) {
  if (Value == FFocusOnClick) return;
  FFocusOnClick = Value;
  if (FHost != nullptr) FHost->FocusPolicyChanged();
}
inline void TControl::FocusNextControl(bool Forward) {
  if (FHost != nullptr) FHost->FocusNext(Forward);
}

}  // namespace platform
