// Export: the chart drawn at any size into a picture file (raster or vector) or onto the
// clipboard, by the same paint steps as the window gets, without touching the window.
#include <exception>
#include <utility>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/PictureExport.h"

namespace zrb {

void TCustomPlotvane::RenderAtSize(int AWidth, int AHeight, const std::function<void()>& Draw) {
  const int left = Left(), top = Top(), width = Width(), height = Height();
  const int w = AWidth > 0 ? AWidth : width;
  const int h = AHeight > 0 ? AHeight : height;
  const bool resize = w != width || h != height;
  const TChartView view = CurrentView();
  platform::TBitmap chart, control, background;
  chart.Assign(FChartBitmap.get());
  control.Assign(FControlBitmap.get());
  background.Assign(FBackgroundBitmap.get());
  const bool suppressed = FSuppressPaint;
  // The paint steps raise the chart's render events, whose handlers may destroy it.
  const TLiveness::TWatch alive = Watch();

  // Whatever Draw leaves behind, the chart is put back as it was: its size (the window, the
  // parent's layout and OnResize never hear of the other one), its ranges (which the isometric
  // rule may have re-derived for the other size) and its pictures.
  struct TAtExit {
    std::function<void()> Run;
    ~TAtExit() { Run(); }
  } restore{[&] {
    if (alive.Dead()) return;
    FControlBitmap->Canvas()->SetVectorSink(nullptr);
    FChartBitmap->Canvas()->SetVectorSink(nullptr);
    // Runs in a destructor: a mapping error of the restored ranges must not end the
    // program; the next paint reports it.
    try {
      if (resize) SetBounds(left, top, width, height);
      if (CurrentView() != view)
        for (int n = 1; n <= MaxLayers; ++n) {
          const TLayerView& v = view[n - 1];
          SetSingleLayerRange(n, v.LoX, v.LoY, v.HiX, v.HiY);
        }
    } catch (const std::exception&) {
    }
    SetPlacementDetached(false);
    FChartBitmap->Assign(&chart);
    FControlBitmap->Assign(&control);
    FBackgroundBitmap->Assign(&background);
    FSuppressPaint = suppressed;
  }};

  // Nothing reaches the window meanwhile: a repaint a setter asks for stays undone.
  FSuppressPaint = true;
  if (resize) {
    SetPlacementDetached(true);
    SetBounds(left, top, w, h);
  }
  Draw();
}

void TCustomPlotvane::ComposeWithSink(platform::TBitmap& Picture, platform::TVectorSink* Sink) {
  if (Sink != nullptr) {
    FControlBitmap->Canvas()->SetVectorSink(Sink);
    FChartBitmap->Canvas()->SetVectorSink(Sink, platform::TPoint{FMarginLeft, FMarginTop});
  }
  Picture.SetSize(Width(), Height());
  const TLiveness::TWatch alive = Watch();
  ComposePicture(*Picture.Canvas());
  if (alive.Dead()) return;
  FControlBitmap->Canvas()->SetVectorSink(nullptr);
  FChartBitmap->Canvas()->SetVectorSink(nullptr);
}

void TCustomPlotvane::RenderPicture(platform::TBitmap& Picture, int AWidth, int AHeight,
                                    platform::TVectorSink* Sink) {
  RenderAtSize(AWidth, AHeight, [&] { ComposeWithSink(Picture, Sink); });
}

void TCustomPlotvane::SaveToFile(const std::string& FileName, int AWidth, int AHeight) {
  platform::TPictureFormat format;
  if (!platform::PictureFormatOf(FileName, format))
    throw EZRBPlotvaneError("Cannot save the chart as \"" + FileName +
                            "\": name a .png, .bmp, .jpg, .jpeg, .svg or .pdf file");
  try {
    platform::TBitmap picture;
    if (platform::IsVectorFormat(format)) {
      RenderAtSize(AWidth, AHeight, [&] {
        auto document = platform::CreateVectorDocument(FileName, format, Width(), Height());
        ComposeWithSink(picture, document.get());
        document->Finish();
      });
    } else {
      RenderPicture(picture, AWidth, AHeight);
      platform::WriteBitmapFile(picture, FileName, format);
    }
  } catch (const platform::EInvalidGraphic& e) {
    throw EZRBPlotvaneError(e.what());
  }
}

void TCustomPlotvane::CopyToClipboard(int AWidth, int AHeight) {
  platform::TBitmap picture;
  RenderPicture(picture, AWidth, AHeight);
  platform::CopyBitmapToClipboard(picture);
}

}  // namespace zrb
