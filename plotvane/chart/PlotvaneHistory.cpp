// The view history: the ranges of all 16 layers after each completed interaction, with back,
// forward and home.
#include <algorithm>
#include <exception>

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

TCustomPlotvane::TViewRecorder::TViewRecorder(TCustomPlotvane& Chart)
    : FChart(Chart), FAlive(Chart.Watch()), FOn(Chart.FViewHistory) {
  if (FOn) FBefore = Chart.CurrentView();
}

TCustomPlotvane::TViewRecorder::~TViewRecorder() {
  // A change that failed half way is no view the user chose.
  // Nor is one after which a handler destroyed the chart, or turned the history off.
  if (FOn && std::uncaught_exceptions() == 0 && !FAlive.Dead() && FChart.FViewHistory)
    FChart.RecordChange(FBefore);
}

TChartView TCustomPlotvane::CurrentView() const {
  TChartView view;
  for (int n = 0; n < MaxLayers; ++n) {
    const TScaleProps& x = *FScalePropsX[n];
    const TScaleProps& y = *FScalePropsY[n];
    view[n] = TLayerView{x.RangeLow(), y.RangeLow(), x.RangeHigh(), y.RangeHigh()};
  }
  return view;
}

void TCustomPlotvane::ApplyView(const TChartView& View) {
  const TChartView current = CurrentView();
  const bool saved = FSuppressPaint;
  FSuppressPaint = true;
  try {
    for (int n = 1; n <= MaxLayers; ++n) {
      const TLayerView& v = View[n - 1];
      if (v != current[n - 1]) SetSingleLayerRange(n, v.LoX, v.LoY, v.HiX, v.HiY);
    }
  } catch (...) {
    FSuppressPaint = saved;
    throw;
  }
  SetSuppressPaint(saved);
}

void TCustomPlotvane::SetViewHistory(bool Value) {
  if (Value == FViewHistory) return;
  FViewHistory = Value;
  if (!Value) ClearViewHistory();
}

void TCustomPlotvane::SetViewHistoryDepth(int Value) {
  FViewHistoryDepth = std::clamp(Value, MinHistoryDepth, MaxHistoryDepth);
  const int excess = static_cast<int>(FViewEntries.size()) - FViewHistoryDepth;
  if (excess <= 0) return;
  FViewEntries.erase(FViewEntries.begin(), FViewEntries.begin() + excess);
  FViewIndex = std::max(FViewIndex - excess, 0);
}

void TCustomPlotvane::ClearViewHistory() {
  const bool had = !FViewEntries.empty();
  FViewEntries.clear();
  FViewIndex = -1;
  FHomeView.reset();
  if (had) RaiseViewChange();
}

void TCustomPlotvane::PushView(const TChartView& View) {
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

void TCustomPlotvane::RecordView() {
  const int count = ViewHistoryCount();
  const int index = FViewIndex;
  PushView(CurrentView());
  if (count != ViewHistoryCount() || index != FViewIndex) RaiseViewChange();
}

void TCustomPlotvane::RecordChange(const TChartView& Before) {
  const TChartView after = CurrentView();
  if (after == Before) return;
  // The view the change started from belongs in the history too: the first one, or one that
  // code set without recording it.
  PushView(Before);
  PushView(after);
  RaiseViewChange();
}

void TCustomPlotvane::RecordDragIfOn(platform::TMouseButton Button) {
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

bool TCustomPlotvane::GoToView(int Index) {
  if (Index < 0 || Index >= ViewHistoryCount()) return false;
  FViewIndex = Index;
  // The repaint and OnZoomPan run handlers, which may destroy the chart.
  const TLiveness::TWatch alive = Watch();
  ApplyView(FViewEntries[Index]);
  if (alive.Dead()) return true;
  RaiseZoomPan();
  if (alive.Dead()) return true;
  RaiseViewChange();
  return true;
}

bool TCustomPlotvane::ZoomBack() {
  // Ranges changed in code since the last entry are a view of their own: Back returns to the
  // entry, not past it.
  if (FViewIndex >= 0 && CurrentView() != FViewEntries[FViewIndex]) return GoToView(FViewIndex);
  return CanZoomBack() && GoToView(FViewIndex - 1);
}

bool TCustomPlotvane::ZoomForward() {
  return CanZoomForward() && GoToView(FViewIndex + 1);
}

bool TCustomPlotvane::ZoomHome() {
  if (!FHomeView) return false;
  const TChartView before = CurrentView();
  if (FViewIndex >= 0 && before != FViewEntries[FViewIndex]) PushView(before);
  PushView(*FHomeView);
  return GoToView(FViewIndex);
}

}  // namespace zrb
