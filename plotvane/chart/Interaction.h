// The chart's interaction: what the mouse, the wheel and the keys do to the ranges, and the
// view history they record. One object per chart holds the state of it all; the chart's
// published handlers and properties hand their work to it.
//
// Each concern has its own file: InteractionMouse.cpp (press, move, release, drags, zoom
// windows, crosshair and label dragging, cursors), InteractionZoom.cpp (the range arithmetic of
// pan, zoom drag, zoom window, wheel and zoom about a point), InteractionKeys.cpp (keyboard
// navigation) and InteractionHistory.cpp (the view history).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "plotvane/base/Liveness.h"
#include "plotvane/platform/Controls.h"
#include "plotvane/platform/Types.h"

namespace zrb {

class TCustomPlotvane;

// The number of layers of a chart.
inline constexpr int MaxLayers = 16;

// What a drag with the left button does (MouseAction). maZoom and the rotation modes do nothing
// in this two-dimensional chart.
enum class TMouseActMode {
  maNone,
  maPan,
  maPanHoriz,
  maPanVert,
  maRubberBand,
  maZoom,
  maZoomWind,
  maZoomWindPos,
  maZoomDrag,
  maDragCrossH,
  maDragLabel,
  maRotate,
  maRotAndZoom,
  maRotXOnly,
  maRotZOnly
};

// Whether a zoom window or rubber band is being drawn.
enum class TZoomState { zsNormal, zsDrawWin };

// Where a pan or zoom drag started, per layer: the pixel and the ranges at that moment.
struct TDragStart {
  int X = 0;
  int Y = 0;
  double LoX = 0.0;
  double LoY = 0.0;
  double HiX = 0.0;
  double HiY = 0.0;
};

// The axes a wheel zoom acts on.
enum class TWheelZoomDirection {
  wzdBoth,        // both axes
  wzdHorizontal,  // X only
  wzdVertical     // Y only
};

// The ranges of one layer, and of all 16: one entry of the view history.
struct TLayerView {
  double LoX = 0.0;
  double LoY = 0.0;
  double HiX = 0.0;
  double HiY = 0.0;
  bool operator==(const TLayerView&) const = default;
};
using TChartView = std::array<TLayerView, MaxLayers>;

// The interaction of one chart. It reads and sets the chart's ranges through the chart, raises
// the chart's events with the chart as Sender, and watches the chart's life across every event.
class TInteraction {
 public:
  explicit TInteraction(TCustomPlotvane& Chart) : FChart(Chart) {}
  TInteraction(const TInteraction&) = delete;
  TInteraction& operator=(const TInteraction&) = delete;

  // --- the mouse (InteractionMouse.cpp) ---
  void MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y);
  void MouseMove(platform::TShiftState Shift, int X, int Y);
  void MouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y);
  void DblClick();
  void WMMouseMove(const platform::TWMMouseMove& Message);
  void MouseEnter();
  void MouseLeave();

  TMouseActMode MouseAction() const { return FMouseAction; }
  void SetMouseAction(TMouseActMode Value) { FMouseAction = Value; }
  bool MouseCursorFixed() const { return FMouseCursorFixed; }
  void SetMouseCursorFixed(bool Value) { FMouseCursorFixed = Value; }
  bool DblClickPending() const { return FDblClickPending; }
  TZoomState ZoomState() const { return FZoomState; }
  platform::TPoint WindowAnchor() const { return FWindowAnchor; }
  platform::TPoint WindowCorner() const { return FWindowCorner; }
  bool DragActive() const { return FDragActive; }
  // Layer 1..16.
  const TDragStart& DragStart(int Layer) const { return FDragStart[Layer - 1]; }
  int SelectedCrossHair() const { return FSelectedCrossHair; }
  int SelectedTextLabel() const { return FSelectedTextLabel; }

  // The step of Assign for the mouse state, MouseAction, the zoom state and MouseCursorFixed.
  void AssignMouseState(const TInteraction& Source);

  // --- the wheel and zooming about a point (InteractionZoom.cpp) ---
  bool WheelZoom() const { return FWheelZoom; }
  void SetWheelZoom(bool Value) { FWheelZoom = Value; }
  double WheelZoomFactor() const { return FWheelZoomFactor; }
  void SetWheelZoomFactor(double Value);
  TWheelZoomDirection WheelZoomDirection() const { return FWheelZoomDirection; }
  void SetWheelZoomDirection(TWheelZoomDirection Value) { FWheelZoomDirection = Value; }
  bool DoMouseWheel(platform::TShiftState Shift, int WheelDelta, platform::TPoint MousePos);
  void ZoomAtPixel(int X, int Y, double Factor, TWheelZoomDirection Direction);

  // --- keyboard navigation (InteractionKeys.cpp) ---
  bool KeyboardNavigation() const { return FKeyboardNavigation; }
  void SetKeyboardNavigation(bool Value);
  void KeyDown(std::uint16_t& Key, platform::TShiftState Shift);
  void KeyPress(char& Key);

  // --- the view history (InteractionHistory.cpp) ---
  bool ViewHistory() const { return FViewHistory; }
  void SetViewHistory(bool Value);
  int ViewHistoryDepth() const { return FViewHistoryDepth; }
  void SetViewHistoryDepth(int Value);
  void RecordView();
  bool ZoomBack();
  bool ZoomForward();
  bool ZoomHome();
  bool CanZoomBack() const { return FViewIndex > 0; }
  bool CanZoomForward() const { return FViewIndex + 1 < static_cast<int>(FViewEntries.size()); }
  int ViewHistoryCount() const { return static_cast<int>(FViewEntries.size()); }
  int ViewHistoryIndex() const { return FViewIndex; }
  const TChartView& ViewHistoryEntry(int Index) const { return FViewEntries.at(Index); }
  void ClearViewHistory();
  TChartView CurrentView() const;
  void ApplyView(const TChartView& View);

  // The step of Assign for the wheel, history and key settings; the history itself stays this
  // chart's.
  void AssignNavigationSettings(const TInteraction& Source);

  // Records the view as history entries when it goes out of scope, if the ranges changed since
  // it was made and the history is on (then and still).
  class TViewRecorder {
   public:
    explicit TViewRecorder(TInteraction& Interaction);
    ~TViewRecorder();
    TViewRecorder(const TViewRecorder&) = delete;
    TViewRecorder& operator=(const TViewRecorder&) = delete;

   private:
    TInteraction& FInteraction;
    const TLiveness::TWatch FAlive;
    TChartView FBefore;
    bool FOn;
  };

 private:
  // A world rectangle from the low corner (X1, Y1) to the high corner (X2, Y2).
  struct TWorldRect {
    long double X1, Y1, X2, Y2;
  };

  // --- mouse helpers ---
  void RecordDragStart(int X, int Y);
  // Pan and zoom drags: steps from the recorded start, one repaint, OnZoomPan.
  void DragRanges(platform::TShiftState Shift, int X, int Y);
  // Moves the zoom window's corner to (X, Y), clamped (and squared) into the ChartArea; X and Y
  // come back as the corner.
  void TrackZoomWindow(int& X, int& Y);
  // Draws the frame from WindowAnchor to each corner in XOR on the control's own canvas.
  void XorWindowFrames(std::initializer_list<platform::TPoint> Corners);
  void DragCrossHair(platform::TShiftState Shift, int X, int Y);
  void DragTextLabel(platform::TShiftState Shift, int X, int Y);
  void SelectNearestCrossHair(int X, int Y);
  void SelectNearestTextLabel(int X, int Y);
  void ChooseCursor(int X, int Y);
  void TakeFocusOnClick();

  // --- range arithmetic; each step ends in SetLayerRange ---
  void PanStep(int Layer, int X, int Y);
  void ZoomDragStep(int Layer, int X, int Y);
  TWorldRect WindowStep(int Layer) const;
  void ZoomLayerAbout(int Layer, long double X, long double Y, long double Scale,
                      TWheelZoomDirection Direction);
  // A user's range change: one repaint, OnZoomPan, a history entry when the history is on.
  void ChangeRanges(const std::function<void()>& Change);
  void PanByKeys(int StepsX, int StepsY);
  void ZoomAtCentre(double Factor);

  // --- history helpers ---
  // Before and after of one completed change.
  void RecordChange(const TChartView& Before);
  // A left release ends a pan or zoom drag: record it (once).
  void RecordDragIfOn(platform::TMouseButton Button);
  void PushView(const TChartView& View);
  bool GoToView(int Index);

  TCustomPlotvane& FChart;

  // --- mouse state ---
  TMouseActMode FMouseAction = TMouseActMode::maNone;
  bool FMouseCursorFixed = true;
  bool FDblClickPending = false;
  TZoomState FZoomState = TZoomState::zsNormal;
  platform::TPoint FWindowAnchor;
  platform::TPoint FWindowCorner;
  bool FDragActive = false;
  std::array<TDragStart, MaxLayers> FDragStart{};
  int FSelectedCrossHair = 0;
  int FSelectedTextLabel = 0;

  // --- wheel, history and keys ---
  bool FWheelZoom = false;
  double FWheelZoomFactor = 1.25;
  TWheelZoomDirection FWheelZoomDirection = TWheelZoomDirection::wzdBoth;
  bool FViewHistory = false;
  int FViewHistoryDepth = 50;
  std::vector<TChartView> FViewEntries;
  int FViewIndex = -1;
  std::optional<TChartView> FHomeView;
  std::optional<std::array<TDragStart, MaxLayers>> FRecordedDrag;
  bool FKeyboardNavigation = false;
  // The character that follows a keypad plus or minus already handled as a key.
  bool FSkipZoomChar = false;
};

}  // namespace zrb
