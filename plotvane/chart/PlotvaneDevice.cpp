// The device picture: the whole control drawn for a screen whose device pixels are smaller than
// its logical ones, by the same paint steps as the control's own picture, every pixel quantity
// read through the screen's scale and the layers mapped onto the device pixels.
#include <algorithm>
#include <cstdint>
#include <typeinfo>

#include "plotvane/chart/DrawingUnits.h"
#include "plotvane/chart/FramePicture.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/RenderPass.h"
#include "plotvane/chart/RenderShortcuts.h"
#include "plotvane/chart/ScalePlacement.h"

namespace zrb {

using platform::TBitmap;
using platform::TCanvas;
using platform::TDeviceScale;

TPassGeometry TCustomPlotvane::PassGeometry() const {
  const TDeviceScale& s = FPassScale.Device;
  if (s.Identity()) return TPassGeometry{Width(), Height(), ShadowWidth(), ChartArea()};
  // The data area from the margins in device pixels, as ChartArea has it from the logical ones.
  const int w = s.Size(Width()), h = s.Size(Height()), sw = s.Length(ShadowWidth());
  const TMarginSettings margins{.MarginLeft = s.Length(MarginLeft()),
                                .MarginRight = s.Length(MarginRight()),
                                .MarginTop = s.Length(MarginTop()),
                                .MarginBottom = s.Length(MarginBottom()),
                                .ShadowWidth = sw};
  return TPassGeometry{w, h, sw, TChartArea::Within(w, h, margins)};
}

TBitmap& TCustomPlotvane::PassControlBitmap() {
  return FPassScale.Device.Identity() ? *FControlBitmap : *FDeviceControlBitmap;
}

TBitmap& TCustomPlotvane::PassChartBitmap() {
  return FPassScale.Device.Identity() ? *FChartBitmap : *FDeviceChartBitmap;
}

namespace {

// Whether a data area's picture of Width x Height at the data area's corner lies within the
// picture of geometry G, so that it can be drawn as a view of that picture's pixels.
bool DataAreaWithin(const TPassGeometry& G, int Width, int Height) {
  return G.Area.Left >= 0 && G.Area.Top >= 0 &&
         static_cast<long long>(G.Area.Left) + Width <= G.Width &&
         static_cast<long long>(G.Area.Top) + Height <= G.Height;
}

}  // namespace

void TCustomPlotvane::DrawAtScale(const TDeviceScale& Scale, const std::function<void()>& Draw) {
  if (!FDeviceControlBitmap) FDeviceControlBitmap = std::make_unique<TBitmap>();
  if (!FDeviceChartBitmap) FDeviceChartBitmap = std::make_unique<TBitmap>();
  const TLiveness::TWatch alive = Watch();
  // Back to the logical drawing however Draw ends; a chart its handlers destroyed has no state
  // to put back.
  struct TRestore {
    TCustomPlotvane& Chart;
    const TLiveness::TWatch& Alive;
    TPassScale Scale;
    const std::array<TLayerMapping, MaxLayers>* Map;
    ~TRestore() {
      if (Alive.Dead()) return;
      Chart.FPassScale = Scale;
      Chart.FPassMap = Map;
    }
  } restore{*this, alive, FPassScale, FPassMap};
  FPassScale = PassScaleFor(Scale);
  if (!FPassScale.Device.Identity()) {
    FPassMap = &FDeviceMapping;
    ComputeMappings(PassGeometry(), FDeviceMapping);
  }
  Draw();
}

void TCustomPlotvane::ComposeDevicePicture(const TDeviceScale& Scale) {
  FDevicePictureValid = false;
  const TLiveness::TWatch alive = Watch();
  DrawAtScale(Scale, [&] {
    TCanvas& control = *FDeviceControlBitmap->Canvas();
    TCanvas& chart = *FDeviceChartBitmap->Canvas();
    DrawFrame(control, true);
    if (alive.Dead()) return;
    const TPassGeometry g = PassGeometry();
    const TChartArea& area = g.Area;
    const int w = ChartBitmapWidth();
    const int h = BoundedHeightFor(w, ChartBitmapHeight());
    // The data area straight into the control's device picture where it lies within it: the
    // data-area picture of the device is the chart's own, which nobody else sees (the ShowItems
    // path draws it anew before it copies it in).
    if (RenderShortcuts().DataAreaInPlace && control.VectorSink() == nullptr &&
        DataAreaWithin(g, w, h)) {
      TCanvas* view = DrawDataAreaThrough(FDeviceDataAreaView, *FDeviceControlBitmap, area.Left,
                                          area.Top, w, h, chart);
      if (view == nullptr) return;
      chart.AssignState(*view);
    } else {
      DrawChartBackground(chart, 0, 0);
      if (alive.Dead()) return;
      RenderItems(chart, 0, 0, false, false);
      if (alive.Dead()) return;
      control.Draw(area.Left, area.Top, *FDeviceChartBitmap);
    }
    // The storage now holds the kept frame around the data area: the next paint leaves it be
    // unless something writes to it before (the crosshairs, a data-only repaint's crosshairs).
    if (FDeviceFrameFromPicture && FDeviceFramePicture->Valid()) {
      const platform::TRect hole = DeviceDataAreaRect();
      FDeviceFramePicture->Settle(*FDeviceControlBitmap, hole);
      const std::uint64_t stamp = NewContentStamp();
      FDeviceControlBitmap->SetContentStamp(stamp);
      FDeviceFramePicture->NoteInPlace(stamp, hole);
    }
    DrawCrossHairs(0, 0, *FDeviceControlBitmap);
    FDevicePictureValid = true;
    FDevicePictureRatio = Scale.Ratio();
  });
}

void TCustomPlotvane::RedrawDeviceDataArea() {
  if (!DevicePictureCurrent() || !DrawsDevicePicture()) return;
  const TLiveness::TWatch alive = Watch();
  DrawAtScale(DeviceScale(), [&] {
    const TPassGeometry g = PassGeometry();
    // A device picture of another size is made again at the next paint.
    if (FDeviceControlBitmap->Width() != g.Width || FDeviceControlBitmap->Height() != g.Height) {
      FDevicePictureValid = false;
      return;
    }
    TCanvas& chart = *FDeviceChartBitmap->Canvas();
    const int w = ChartBitmapWidth();
    const int h = BoundedHeightFor(w, ChartBitmapHeight());
    if (RenderShortcuts().DeviceDataAreaInPlace && chart.VectorSink() == nullptr &&
        FDeviceControlBitmap->Canvas()->VectorSink() == nullptr && DataAreaWithin(g, w, h)) {
      // Straight into the device picture through a view of the data area's pixels, which clips
      // the crosshairs as the data area's own picture would.
      const std::uint64_t stamp = FDeviceControlBitmap->ContentStamp();
      TCanvas* view = DrawDataAreaThrough(FDeviceDataAreaView, *FDeviceControlBitmap, g.Area.Left,
                                          g.Area.Top, w, h, chart);
      if (view == nullptr) return;
      DrawCrossHairs(g.Area.Left, g.Area.Top, *FDeviceDataAreaView);
      chart.AssignState(*view);
      // Nothing was written outside the data area: a frame noted around it is still there.
      if (FDeviceFramePicture &&
          FDeviceFramePicture->NotedInPlace(
              stamp, platform::TRect{g.Area.Left, g.Area.Top, g.Area.Left + w, g.Area.Top + h}))
        FDeviceControlBitmap->SetContentStamp(stamp);
      return;
    }
    DrawChartBackground(chart, 0, 0);
    if (alive.Dead()) return;
    RenderItems(chart, 0, 0, false, false);
    if (alive.Dead()) return;
    DrawCrossHairs(g.Area.Left, g.Area.Top, *FDeviceChartBitmap);
    FDeviceControlBitmap->Canvas()->Draw(g.Area.Left, g.Area.Top, *FDeviceChartBitmap);
  });
}

platform::TRect TCustomPlotvane::DeviceDataAreaRect() const {
  const TPassGeometry g = PassGeometry();
  const int w = ChartBitmapWidth();
  const int h = BoundedHeightFor(w, ChartBitmapHeight());
  const auto inX = [&](long long V) {
    return static_cast<int>(std::clamp<long long>(V, 0, g.Width));
  };
  const auto inY = [&](long long V) {
    return static_cast<int>(std::clamp<long long>(V, 0, g.Height));
  };
  return platform::TRect{inX(g.Area.Left), inY(g.Area.Top),
                         inX(static_cast<long long>(g.Area.Left) + w),
                         inY(static_cast<long long>(g.Area.Top) + h)};
}

void TCustomPlotvane::DrawDeviceScales(TCanvas& Canvas) {
  // Each axis on the device pixels of the data area's frame lines; its ticks and events stay
  // logical.
  const TPassGeometry g = PassGeometry();
  PaintScalesAt(*this, Canvas, FPassScale.Device, 1, g.Area, g.Width, g.Height);
}

bool TCustomPlotvane::DrawsDevicePicture() const {
  if (typeid(*this) != typeid(TPlotvane) && typeid(*this) != typeid(TCustomPlotvane)) return false;
  if (OnScalesRendered || OnBeforeRenderData || OnDataRendered || OnScaleTickDrawn ||
      OnBeforeTickLabel)
    return false;
  for (int n = 1; n <= MaxLayers; ++n) {
    const TScale& x = *FScaleX[static_cast<std::size_t>(n - 1)];
    const TScale& y = *FScaleY[static_cast<std::size_t>(n - 1)];
    if ((x.Visible() && AxisRaisesEvents(x)) || (y.Visible() && AxisRaisesEvents(y))) return false;
  }
  return true;
}

bool TCustomPlotvane::DevicePictureFits(const TDeviceScale& Scale) const {
  const long long w = Scale.Size(Width()), h = Scale.Size(Height());
  return w <= MaxWindowExtent && h <= MaxWindowExtent && w * h <= MaxWindowArea;
}

bool TCustomPlotvane::DevicePictureCurrent() const {
  // A paint that did not run (the chart hidden, loading or its paints suppressed) leaves the
  // picture of the last one, which may be of another ratio or size.
  const TDeviceScale& s = DeviceScale();
  return FDevicePictureValid && !s.Identity() && FDevicePictureRatio == s.Ratio() &&
         FDeviceControlBitmap->Width() == s.Size(Width()) &&
         FDeviceControlBitmap->Height() == s.Size(Height());
}

const TBitmap* TCustomPlotvane::DevicePicture() {
  return DevicePictureCurrent() ? FDeviceControlBitmap.get() : nullptr;
}

}  // namespace zrb
