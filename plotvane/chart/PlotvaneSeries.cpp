// Named series, the legend that lists them, the value readout that follows the mouse along one of
// them, and the observer that hears of the chart's changes after the program's own handlers.
#include "plotvane/chart/DrawingUnits.h"
#include "plotvane/chart/Plotvane.h"

namespace zrb {

std::unique_ptr<TLegend> TCustomPlotvane::MakeLegend() {
  auto legend = std::make_unique<TLegend>();
  legend->OnChange = [this](platform::TObject* Sender) { NotifyChanged(Sender); };
  return legend;
}

std::unique_ptr<TValueReadout> TCustomPlotvane::MakeReadout() {
  auto readout = std::make_unique<TValueReadout>();
  readout->OnChange = [this](platform::TObject* Sender) { NotifyChanged(Sender); };
  return readout;
}

int TCustomPlotvane::AddSeries(const std::string& Name) {
  EndSeries();
  TSeries s;
  s.Name = Name;
  s.Layer = FSettings.Items.CurrentLayer;
  s.Color = FSettings.Items.DataColor;
  s.PenStyle = FSettings.Items.PenStyle;
  s.LineWidth = FSettings.Items.LineWidth;
  s.FillColor = FSettings.Items.FillColor;
  s.First = NextSeq();
  FSeries.push_back(std::move(s));
  return SeriesCount() - 1;
}

void TCustomPlotvane::EndSeries() {
  if (!FSeries.empty() && FSeries.back().End < 0) FSeries.back().End = NextSeq();
}

std::int64_t TCustomPlotvane::NextSeq() const {
  return FDisplayList.FrontSeq() + FDisplayList.Count();
}

TSeriesItems TCustomPlotvane::SeriesItems(int Index) const {
  return ItemsOf(Series(Index), FDisplayList);
}

void TCustomPlotvane::KeepSeriesPositions(std::int64_t OldFrontSeq) {
  // Other storage numbers its items from another front: the series keep their positions in the
  // list, as the items they named are there in the same order (a copy) or were replaced.
  const std::int64_t shift = FDisplayList.FrontSeq() - OldFrontSeq;
  if (shift == 0) return;
  for (TSeries& s : FSeries) {
    s.First += shift;
    if (s.End >= 0) s.End = std::max<std::int64_t>(s.End + shift, 0);
    s.First = std::max<std::int64_t>(s.First, 0);
  }
  FReadout->ForgetOrder();
}

void TCustomPlotvane::SetSeriesName(int Index, const std::string& Name) {
  Series(Index).Name = Name;
  RepaintRule();
}

void TCustomPlotvane::ClearSeries() {
  FSeries.clear();
  FReadout->ForgetSeries();
}

void TCustomPlotvane::DrawLegend(platform::TCanvas& Canvas, int OffsetX, int OffsetY) {
  if (!FLegend->Visible()) return;
  const TChartArea area = PassArea();
  FLegend->Draw(Canvas, FSeries, OffsetX, OffsetY, area.SpanX(), area.SpanY(), PassScale());
}

bool TCustomPlotvane::BeginLegendDrag(int X, int Y) {
  const TChartArea area = ChartArea();
  FLegendDragging = FLegend->HitTest(X - area.Left, Y - area.Top);
  if (FLegendDragging) FLegend->BeginDrag(X - area.Left, Y - area.Top);
  return FLegendDragging;
}

void TCustomPlotvane::RaiseZoomPan() {
  const TLiveness::TWatch alive = Watch();
  if (OnZoomPan) OnZoomPan(this);
  if (!alive.Dead() && FObserver != nullptr) FObserver->ZoomPanned();
}

void TCustomPlotvane::RaiseViewChange() {
  const TLiveness::TWatch alive = Watch();
  if (OnViewChange) OnViewChange(this);
  if (!alive.Dead() && FObserver != nullptr) FObserver->ViewHistoryChanged();
}

void TCustomPlotvane::DrawReadout() {
  // The device picture the window shows takes the overlay too, if it showed the surface until
  // now (not while a drag's frame is drawn on the surface alone).
  const bool deviceShown = DevicePictureShowsSurface();
  const TChartArea area = ChartArea();
  FReadout->DrawOverlay(Surface(), platform::TRect{area.Left, area.Top, area.Right, area.Bottom},
                        PassScaleFor(platform::TDeviceScale()));
  if (!deviceShown) return;
  DrawAtScale(DeviceScale(), [&] {
    platform::TPoint at{};
    if (FReadout->HasPoint())
      PassWorldToPixel(FReadout->PointLayer(), FReadout->PointX(), FReadout->PointY(), at.X, at.Y);
    const TChartArea a = PassArea();
    FReadout->DrawDeviceOverlay(*FDeviceControlBitmap,
                                platform::TRect{a.Left, a.Top, a.Right, a.Bottom}, at, PassScale());
  });
  DevicePictureMatchesSurface();
}

void TCustomPlotvane::FollowMouse(bool InChart, int X, int Y, double WorldX, double WorldY) {
  // A zoom window is drawn in XOR over the picture: the overlay stays as it is meanwhile.
  if ((FReadout->Enabled() || FReadout->HasPoint()) && ZoomState() == TZoomState::zsNormal &&
      FReadout->Update(*this, InChart, X, Y)) {
    DrawReadout();
    if (FObserver != nullptr) {
      const TLiveness::TWatch alive = Watch();
      FObserver->ReadoutChanged();
      if (alive.Dead()) return;
    }
  }
  if (FObserver != nullptr) FObserver->MouseMoved(InChart, X, Y, WorldX, WorldY);
}

void TCustomPlotvane::RefreshReadout() {
  FReadout->ForgetOverlay();
  if (!FReadout->HasPoint()) return;
  // The data or the ranges may have changed under the cursor.
  const platform::TPoint at = FReadout->Cursor();
  FReadout->Update(*this, FReadout->Following(), at.X, at.Y);
  DrawReadout();
}

void TCustomPlotvane::SurfaceRedrawn() {
  RefreshReadout();
  if (FObserver != nullptr) FObserver->Painted();
}

}  // namespace zrb
