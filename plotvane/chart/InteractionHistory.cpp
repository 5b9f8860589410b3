// The view history: the ranges of all 16 layers after each completed interaction, with back,
// forward and home.
#include <algorithm>
#include <exception>

#include "plotvane/chart/Interaction.h"
#include "plotvane/chart/Plotvane.h"

namespace zrb {

namespace {

constexpr int MinHistoryDepth = 2;
constexpr int MaxHistoryDepth = 10000;

bool SameStart(const std::array<TDragStart, MaxLayers>& A,
               const std::array<TDragStart, MaxLayers>& B) {
  return std::equal(A.begin(), A.end(), B.begin(), [](const TDragStart& a, const TDragStart& b) {
    return a.X == b.X && a.Y == b.Y && a.LoX == b.LoX && a.LoY == b.LoY && a.HiX == b.HiX &&
           a.HiY == b.HiY;
  });
}

}  // namespace

TInteraction::TViewRecorder::TViewRecorder(TInteraction& Interaction)
    : FInteraction(Interaction), FAlive(Interaction.FChart.Watch()), FOn(Interaction.FViewHistory) {
  if (FOn) FBefore = Interaction.CurrentView();
}

TInteraction::TViewRecorder::~TViewRecorder() {
  // A change that failed half way is no view the user chose.
  // Nor is one after which a handler destroyed the chart, or turned the history off.
  if (FOn && std::uncaught_exceptions() == 0 && !FAlive.Dead() && FInteraction.FViewHistory)
    FInteraction.RecordChange(FBefore);
}

TChartView TInteraction::CurrentView() const {
  TChartView view;
  for (int n = 0; n < MaxLayers; ++n) {
    const TScaleProps& x = *FChart.FScalePropsX[n];
    const TScaleProps& y = *FChart.FScalePropsY[n];
    view[n] = TLayerView{x.RangeLow(), y.RangeLow(), x.RangeHigh(), y.RangeHigh()};
  }
  return view;
}

void TInteraction::ApplyView(const TChartView& View) {
  const TChartView current = CurrentView();
  const bool saved = FChart.FSuppressPaint;
  FChart.FSuppressPaint = true;
  try {
    for (int n = 1; n <= MaxLayers; ++n) {
      const TLayerView& v = View[n - 1];
      if (v != current[n - 1]) FChart.SetSingleLayerRange(n, v.LoX, v.LoY, v.HiX, v.HiY);
    }
  } catch (...) {
    FChart.FSuppressPaint = saved;
    throw;
  }
  FChart.SetSuppressPaint(saved);
}

void TInteraction::SetViewHistory(bool Value) {
  if (Value == FViewHistory) return;
  FViewHistory = Value;
  if (!Value) ClearViewHistory();
}

void TInteraction::SetViewHistoryDepth(int Value) {
  FViewHistoryDepth = std::clamp(Value, MinHistoryDepth, MaxHistoryDepth);
  const int excess = static_cast<int>(FViewEntries.size()) - FViewHistoryDepth;
  if (excess <= 0) return;
  FViewEntries.erase(FViewEntries.begin(), FViewEntries.begin() + excess);
  FViewIndex = std::max(FViewIndex - excess, 0);
}

void TInteraction::ClearViewHistory() {
  const bool had = !FViewEntries.empty();
  FViewEntries.clear();
  FViewIndex = -1;
  FHomeView.reset();
  if (had) FChart.RaiseViewChange();
}

void TInteraction::PushView(const TChartView& View) {
  // Off means nothing is kept, whatever asks to record.
  if (!FViewHistory) return;
  if (FViewIndex >= 0 && FViewEntries[FViewIndex] == View) return;
  // A new view ends the way forward, as in a browser.
  FViewEntries.erase(FViewEntries.begin() + (FViewIndex + 1), FViewEntries.end());
  FViewEntries.push_back(View);
  if (static_cast<int>(FViewEntries.size()) > FViewHistoryDepth)
    FViewEntries.erase(FViewEntries.begin());
  FViewIndex = static_cast<int>(FViewEntries.size()) - 1;
  if (!FHomeView) FHomeView = FViewEntries.front();
}

void TInteraction::RecordView() {
  const int count = ViewHistoryCount();
  const int index = FViewIndex;
  PushView(CurrentView());
  if (count != ViewHistoryCount() || index != FViewIndex) FChart.RaiseViewChange();
}

void TInteraction::RecordChange(const TChartView& Before) {
  const TChartView after = CurrentView();
  if (after == Before) return;
  // The view the change started from belongs in the history too: the first one, or one that
  // code set without recording it.
  PushView(Before);
  PushView(after);
  FChart.RaiseViewChange();
}

void TInteraction::RecordDragIfOn(platform::TMouseButton Button) {
  if (!FViewHistory || Button != platform::TMouseButton::mbLeft || !FDragActive) return;
  if (FMouseAction != TMouseActMode::maPan && FMouseAction != TMouseActMode::maPanHoriz &&
      FMouseAction != TMouseActMode::maPanVert && FMouseAction != TMouseActMode::maZoomDrag)
    return;
  // The drag stays active until the mouse moves without the button; a second release before
  // that is the same drag.
  if (FRecordedDrag && SameStart(*FRecordedDrag, FDragStart)) return;
  FRecordedDrag = FDragStart;
  TChartView before;
  for (int n = 0; n < MaxLayers; ++n) {
    const TDragStart& s = FDragStart[n];
    before[n] = TLayerView{s.LoX, s.LoY, s.HiX, s.HiY};
  }
  RecordChange(before);
}

bool TInteraction::GoToView(int Index) {
  if (Index < 0 || Index >= ViewHistoryCount()) return false;
  FViewIndex = Index;
  // The repaint and OnZoomPan run handlers, which may destroy the chart.
  const TLiveness::TWatch alive = FChart.Watch();
  ApplyView(FViewEntries[Index]);
  if (alive.Dead()) return true;
  FChart.RaiseZoomPan();
  if (alive.Dead()) return true;
  FChart.RaiseViewChange();
  return true;
}

bool TInteraction::ZoomBack() {
  // Ranges changed in code since the last entry are a view of their own: Back returns to the
  // entry, not past it.
  if (FViewIndex >= 0 && CurrentView() != FViewEntries[FViewIndex]) return GoToView(FViewIndex);
  return CanZoomBack() && GoToView(FViewIndex - 1);
}

bool TInteraction::ZoomForward() {
  return CanZoomForward() && GoToView(FViewIndex + 1);
}

bool TInteraction::ZoomHome() {
  if (!FHomeView) return false;
  const TChartView before = CurrentView();
  if (FViewIndex >= 0 && before != FViewEntries[FViewIndex]) PushView(before);
  PushView(*FHomeView);
  return GoToView(FViewIndex);
}

}  // namespace zrb
