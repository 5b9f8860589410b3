// The display-list operations and the attributes new items take.
#include "plotvane/chart/Plotvane.h"

namespace zrb {

void TCustomPlotvane::MoveTo(double X, double Y) {
  ItemRecord item;
  item.ItemKind = ikMoveTo;
  item.Layer = FCurrentLayer;
  item.ItemClass = FClassDefault;
  item.Color = FDataColor;
  item.PenStyle = static_cast<std::uint8_t>(FPenStyle);
  item.LineWidth = FLineWidth;
  item.X = X;
  item.Y = Y;
  AppendItem(item);
}

void TCustomPlotvane::LineTo(double X, double Y) {
  ItemRecord item;
  item.ItemKind = ikLineTo;
  item.Layer = FCurrentLayer;
  item.ItemClass = FClassDefault;
  item.Color = FDataColor;
  item.FillColor = FFillColor;
  item.PenStyle = static_cast<std::uint8_t>(FPenStyle);
  item.LineWidth = FLineWidth;
  item.X = X;
  item.Y = Y;
  AppendItem(item);
}

void TCustomPlotvane::AppendItem(const ItemRecord& Item) {
  FDisplayList.Append(Item, FAllocSize);
  SyncSharedItems();
}

void TCustomPlotvane::ClearItems() {
  // A picture that cannot be read is dropped, and the repaint that follows may run a handler
  // that destroys this chart.
  const TLiveness::TWatch alive = Watch();
  DrawChartBackground(*FChartBitmap->Canvas(), 0, 0);
  if (alive.Dead()) return;
  FDisplayList.Clear();
  SyncSharedItems();
}

void TCustomPlotvane::ShowItems() {
  // The repaints run application handlers, which may destroy this chart.
  const TLiveness::TWatch alive = Watch();
  if (Visible()) {
    SyncSharedItems();
    if (!FAutoRedraw) {
      Paint();
    } else {
      // Only the data area: frame, caption and scales stay as the last full paint left them.
      platform::TCanvas& chart = *FChartBitmap->Canvas();
      DrawChartBackground(chart, 0, 0);
      if (alive.Dead()) return;
      RenderItems(chart, 0, 0, false, false);
      if (alive.Dead()) return;
      CopyWithCrossHairs(FMarginLeft, FMarginTop, *FChartBitmap, *Canvas());
    }
    if (alive.Dead()) return;
  }
  NotifySharingGroup();
}

void TCustomPlotvane::SetAllocSize(int Value) {
  if (Value >= 1 && Value <= 1000000) FAllocSize = Value;
}

void TCustomPlotvane::SetCurrentLayer(int Value) {
  if (Value < 1 || Value > MaxLayers) return;
  FCurrentLayer = Value;
  RepaintRule();
}

void TCustomPlotvane::SetClassDefault(std::uint8_t Value) {
  if (Value != 255) FClassDefault = Value;
}

void TCustomPlotvane::MouseAffectsLayer(int Layer, bool Flag) {
  if (Layer >= 1 && Layer <= MaxLayers) FMouseAffectsLayer[Layer - 1] = Flag;
}

bool TCustomPlotvane::MouseAffectsLayer(int Layer) const {
  return Layer >= 1 && Layer <= MaxLayers && FMouseAffectsLayer[Layer - 1];
}

bool TCustomPlotvane::ClassVisible(int ItemClass) const {
  return ItemClass >= 0 && ItemClass < ItemClassCount && FClassVisible[ItemClass];
}

}  // namespace zrb
