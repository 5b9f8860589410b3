// A full paint's data area drawn straight into the control picture, through a view of its
// pixels, instead of into a chart picture of its own that is then copied in: one clear and no
// copy. The chart picture is a published one, so this is done only where nothing can tell the
// difference, and the chart picture is brought up to date before anything can look at it.
#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <utility>

#include "plotvane/chart/FramePicture.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/RenderPass.h"
#include "plotvane/chart/RenderShortcuts.h"

namespace zrb {

void TCustomPlotvane::PicturesHandedOut() {
  if (FPicturesHandedOut) return;
  ChartPictureBack();
  FPicturesHandedOut = true;
}

bool TCustomPlotvane::DataAreaObservable() const {
  if (OnBeforeRenderData || OnDataRendered || OnScalesRendered) return true;
  // A picture file that cannot be read clears the name, whose notification may paint at once.
  if (!FBackGroundImg->Name().empty()) return true;
  for (int n = 0; n < MaxLayers; ++n)
    if (AxisRaisesEvents(*FScaleX[n]) || AxisRaisesEvents(*FScaleY[n])) return true;
  return false;
}

bool TCustomPlotvane::DataAreaInPlace() {
  // A descendant may draw the background or the items otherwise, and on any canvas.
  const bool ownClass =
      typeid(*this) == typeid(TPlotvane) || typeid(*this) == typeid(TCustomPlotvane);
  if (!RenderShortcuts().DataAreaInPlace || FPicturesHandedOut || !ownClass ||
      DataAreaObservable() || FControlBitmap->Canvas()->VectorSink() != nullptr ||
      FChartBitmap->Canvas()->VectorSink() != nullptr)
    return false;
  // The crosshairs go into the control picture, never into the chart picture.
  for (int k = 1; k <= MaxCrossHairs; ++k)
    if (CrossHair(k)->Mode() != TCrossHMode::chOff) return false;
  const int w = ChartBitmapWidth();
  const int h = BoundedHeightFor(w, ChartBitmapHeight());
  const TChartArea area = ChartArea();
  if (area.Left < 0 || area.Top < 0 || static_cast<long long>(area.Left) + w > Width() ||
      static_cast<long long>(area.Top) + h > Height())
    return false;
  // A mapping that cannot be made stops the paint before the data area; the chart picture must
  // then still hold the last one.
  try {
    UpdateMapping();
  } catch (const EZRBPlotvaneError&) {
    return false;
  }
  return true;
}

platform::TCanvas* TCustomPlotvane::DrawDataAreaThrough(std::unique_ptr<platform::TBitmap>& View,
                                                        platform::TBitmap& Parent, int Left,
                                                        int Top, int W, int H,
                                                        platform::TCanvas& Own) {
  const TLiveness::TWatch alive = Watch();
  if (!View) View = std::make_unique<platform::TBitmap>();
  View->ViewOf(Parent, Left, Top, W, H);
  platform::TCanvas& canvas = *View->Canvas();
  // One canvas state for the data area, whichever picture it is drawn on: what one pass leaves
  // set (brush, font, pen), the next one starts with.
  canvas.AssignState(Own);
  DrawChartBackground(canvas, 0, 0);
  if (alive.Dead()) return nullptr;
  RenderItems(canvas, 0, 0, false, false);
  if (alive.Dead()) return nullptr;
  return &canvas;
}

void TCustomPlotvane::DrawDataAreaInPlace() {
  const int w = ChartBitmapWidth();
  const int h = BoundedHeightFor(w, ChartBitmapHeight());
  const TChartArea area = ChartArea();
  platform::TCanvas& own = *FChartBitmap->Canvas();
  // Nothing can call a program's code here (see DataAreaInPlace).
  if (platform::TCanvas* canvas =
          DrawDataAreaThrough(FDataAreaView, *FControlBitmap, area.Left, area.Top, w, h, own))
    own.AssignState(*canvas);
  FChartPictureInControl = true;
  FChartPictureAt = platform::TPoint{area.Left, area.Top};
}

bool TCustomPlotvane::RedrawDataAreaInPlace() {
  // The window's surface must show the control picture itself: whatever was drawn on it since
  // the last paint (a drag's frame) stays, and the data area is then copied in.
  platform::TBitmap& surface = Surface();
  if (!RenderShortcuts().DataOnlyInPlace || !surface.SharesPixelsWith(*FControlBitmap) ||
      !DataAreaInPlace())
    return false;
  // Let go of the picture so that drawing on it copies nothing first; taken back whole however
  // the drawing ends.
  surface.Discard();
  struct TTakeBack {
    TCustomPlotvane& Chart;
    ~TTakeBack() { Chart.Canvas()->DrawShared(0, 0, *Chart.FControlBitmap); }
  } takeBack{*this};
  DrawDataAreaInPlace();
  NoteFrameInPlace();
  return true;
}

void TCustomPlotvane::ChartPictureBack() {
  if (!std::exchange(FChartPictureInControl, false)) return;
  // Nothing has drawn on the control picture since (a program would have had to be handed it).
  const platform::TBitmap& control = *FControlBitmap;
  platform::TBitmap& chart = *FChartBitmap;
  const int x = FChartPictureAt.X, y = FChartPictureAt.Y;
  if (x < 0 || y < 0 || x + chart.Width() > control.Width() ||
      y + chart.Height() > control.Height())
    return;
  chart.Touch();
  for (int row = 0; row < chart.Height(); ++row) {
    const std::uint32_t* from = control.ScanLine(y + row) + x;
    std::copy(from, from + chart.Width(), chart.ScanLine(row));
  }
}

void TCustomPlotvane::RedrawingChartPicture() {
  // The background covers the whole chart picture before anything reads it, so only a
  // handler could see what it held.
  if (DataAreaObservable())
    ChartPictureBack();
  else
    FChartPictureInControl = false;
}

void TCustomPlotvane::NoteFrameInPlace() {
  if (!FFrameFromPicture || !FFramePicture || !FFramePicture->Valid()) return;
  const std::uint64_t stamp = NewContentStamp();
  FControlBitmap->SetContentStamp(stamp);
  const TChartArea area = ChartArea();
  FFramePicture->NoteInPlace(
      stamp, platform::TRect{area.Left, area.Top, SaturatingAdd(area.Left, FChartBitmap->Width()),
                             SaturatingAdd(area.Top, FChartBitmap->Height())});
}

}  // namespace zrb
