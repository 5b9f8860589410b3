// The display-list operations and the attributes new items take.
#include "plotvane/chart/Plotvane.h"

namespace zrb {

namespace {

std::size_t PairCount(std::span<const double> X, std::span<const double> Y) {
  if (X.size() != Y.size())
    throw EZRBPlotvaneError("Plotvane: X and Y hold different numbers of values");
  return X.size();
}

std::size_t CountOf(int Count) {
  return Count > 0 ? static_cast<std::size_t>(Count) : 0;
}

}  // namespace

// The fields MoveTo writes; LineTo adds the fill colour, a mark its type.
ItemRecord TCustomPlotvane::NewItem(std::uint8_t Kind) const {
  ItemRecord item;
  item.ItemKind = Kind;
  item.Layer = FSettings.Items.CurrentLayer;
  item.ItemClass = FSettings.Items.ClassDefault;
  item.Color = FSettings.Items.DataColor;
  item.PenStyle = static_cast<std::uint8_t>(FSettings.Items.PenStyle);
  item.LineWidth = FSettings.Items.LineWidth;
  if (Kind == ikLineTo) item.FillColor = FSettings.Items.FillColor;
  return item;
}

void TCustomPlotvane::MoveTo(double X, double Y) {
  ItemRecord item = NewItem(ikMoveTo);
  item.X = X;
  item.Y = Y;
  AppendItem(item);
}

void TCustomPlotvane::LineTo(double X, double Y) {
  ItemRecord item = NewItem(ikLineTo);
  item.X = X;
  item.Y = Y;
  AppendItem(item);
}

void TCustomPlotvane::AppendPoints(const ItemRecord& Item, const double* X, const double* Y,
                                   std::size_t Count) {
  if (Count == 0) return;
  // Whatever part got in before a failure is shown to the group all the same.
  try {
    FDisplayList.AppendPoints(Item, X, Y, Count, FSettings.Items.AllocSize);
  } catch (...) {
    KeepToLimit();
    SyncSharedItems();
    throw;
  }
  KeepToLimit();
  SyncSharedItems();
}

void TCustomPlotvane::KeepToLimit() {
  if (FItemLimit > 0 && FDisplayList.Count() > FItemLimit)
    FDisplayList.DropFront(FDisplayList.Count() - FItemLimit);
}

void TCustomPlotvane::DropItems(int Count) {
  FDisplayList.DropFront(Count);
  SyncSharedItems();
}

int TCustomPlotvane::DropItemsBefore(double X) {
  const int gone = FDisplayList.DropBefore(X);
  SyncSharedItems();
  return gone;
}

void TCustomPlotvane::SetItemLimit(int Value) {
  if (Value < 0) return;
  FItemLimit = Value;
  KeepToLimit();
  SyncSharedItems();
}

void TCustomPlotvane::AppendLine(const double* X, const double* Y, int Count) {
  if (Count <= 0) return;
  AppendPoints(NewItem(ikMoveTo), X, Y, 1);
  AppendPoints(NewItem(ikLineTo), X + 1, Y + 1, CountOf(Count - 1));
}

void TCustomPlotvane::AppendLine(std::span<const double> X, std::span<const double> Y) {
  const std::size_t n = PairCount(X, Y);
  if (n == 0) return;
  AppendPoints(NewItem(ikMoveTo), X.data(), Y.data(), 1);
  AppendPoints(NewItem(ikLineTo), X.data() + 1, Y.data() + 1, n - 1);
}

void TCustomPlotvane::AppendLineTo(const double* X, const double* Y, int Count) {
  AppendPoints(NewItem(ikLineTo), X, Y, CountOf(Count));
}

void TCustomPlotvane::AppendLineTo(std::span<const double> X, std::span<const double> Y) {
  const std::size_t n = PairCount(X, Y);
  AppendPoints(NewItem(ikLineTo), X.data(), Y.data(), n);
}

void TCustomPlotvane::AppendMarks(const double* X, const double* Y, int Count,
                                  std::uint8_t MarkType) {
  ItemRecord item = NewItem(ikMark);
  item.StyleByte = MarkType;
  AppendPoints(item, X, Y, CountOf(Count));
}

void TCustomPlotvane::AppendMarks(std::span<const double> X, std::span<const double> Y,
                                  std::uint8_t MarkType) {
  const std::size_t n = PairCount(X, Y);
  ItemRecord item = NewItem(ikMark);
  item.StyleByte = MarkType;
  AppendPoints(item, X.data(), Y.data(), n);
}

void TCustomPlotvane::AppendItem(const ItemRecord& Item) {
  FDisplayList.Append(Item, FSettings.Items.AllocSize);
  KeepToLimit();
  SyncSharedItems();
}

void TCustomPlotvane::ClearItems() {
  // A picture that cannot be read is dropped, and the repaint that follows may run a handler
  // that destroys this chart.
  const TLiveness::TWatch alive = Watch();
  RedrawingChartPicture();
  DrawChartBackground(*FChartBitmap->Canvas(), 0, 0);
  if (alive.Dead()) return;
  FDisplayList.Clear();
  SyncSharedItems();
  ClearSeries();
  if (FObserver != nullptr) FObserver->ItemsChanged();
}

void TCustomPlotvane::ShowItems() {
  // The repaints run application handlers, which may destroy this chart.
  const TLiveness::TWatch alive = Watch();
  if (Visible()) {
    SyncSharedItems();
    if (!FSettings.Paint.AutoRedraw) {
      Paint();
    } else {
      // Only the data area: frame, caption and scales stay as the last full paint left them.
      if (!RedrawDataAreaInPlace()) {
        platform::TCanvas& chart = *FChartBitmap->Canvas();
        RedrawingChartPicture();
        DrawChartBackground(chart, 0, 0);
        if (alive.Dead()) return;
        RenderItems(chart, 0, 0, false, false);
        if (alive.Dead()) return;
        const TChartArea area = ChartArea();
        CopyWithCrossHairs(area.Left, area.Top, *FChartBitmap, *Canvas());
      }
      if (DevicePictureCurrent()) {
        if (DrawsDevicePicture()) {
          RedrawDeviceDataArea();
          if (alive.Dead()) return;
          // The window shows the device picture again, the new data in it.
          if (DevicePictureCurrent()) DevicePictureMatchesSurface();
        } else {
          // What the window would show of it no longer holds.
          FDevicePictureValid = false;
        }
      }
    }
    if (alive.Dead()) return;
    // The data area was drawn again without a full paint.
    if (FSettings.Paint.AutoRedraw) RefreshReadout();
  }
  NotifySharingGroup();
  if (!alive.Dead() && FObserver != nullptr) FObserver->ItemsChanged();
}

void TCustomPlotvane::SetAllocSize(int Value) {
  if (Value >= 1 && Value <= 1000000) FSettings.Items.AllocSize = Value;
}

void TCustomPlotvane::SetCurrentLayer(int Value) {
  if (Value < 1 || Value > MaxLayers) return;
  FSettings.Items.CurrentLayer = Value;
  RepaintRule();
}

void TCustomPlotvane::SetClassDefault(std::uint8_t Value) {
  if (Value != 255) FSettings.Items.ClassDefault = Value;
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
