// Export: the chart drawn at any size into a picture file (raster or vector) or onto the
// clipboard, by the same paint steps as the window gets, without touching the window.
#include <algorithm>
#include <charconv>
#include <exception>
#include <string>
#include <utility>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/PictureExport.h"

namespace zrb {

void TCustomPlotvane::RenderAtSize(int AWidth, int AHeight, const std::function<void()>& Draw) {
  const int left = Left(), top = Top(), width = Width(), height = Height();
  const int w = AWidth > 0 ? AWidth : width;
  const int h = AHeight > 0 ? AHeight : height;
  const bool resize = w != width || h != height;
  if (resize) {
    // The size SetBounds gives the control, which the picture then has; beyond the bound it
    // would cut the height instead, so a picture of another size than asked is refused.
    const long long pw = std::max<long long>(w, MinimumWidth());
    const long long ph = std::max<long long>(h, MinimumHeight());
    if (pw > MaxWindowExtent || ph > MaxWindowExtent || pw * ph > MaxWindowArea)
      throw EZRBPlotvaneError("Cannot render the chart at " + std::to_string(pw) + " x " +
                              std::to_string(ph) + " pixels: a picture has at most " +
                              std::to_string(MaxWindowExtent) + " pixels a side and " +
                              std::to_string(MaxWindowArea) + " pixels in all");
  }
  const TChartView view = CurrentView();
  // The pictures are put back as they are now, the chart picture up to date.
  ChartPictureBack();
  platform::TBitmap chart, control, background;
  chart.Assign(FChartBitmap.get());
  control.Assign(FControlBitmap.get());
  // The decoded background picture and the file it came from go back together: the paint
  // keeps a picture only while its file is the one last decoded.
  background.Assign(FBackgroundBitmap.get());
  const TPictureFileIdentity pictureFile = FPictureFile;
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
    // The control's own size, even where it is below the margins' minimum.
    FExactBounds = true;
    // The resize raises events too, whose handlers may destroy the chart.
    try {
      if (resize) SetBounds(left, top, width, height);
      if (alive.Dead()) return;
      if (CurrentView() != view) RestoreRanges(view);
    } catch (const std::exception&) {
    }
    if (alive.Dead()) return;
    FExactBounds = false;
    SetPlacementDetached(false);
    FChartBitmap->Assign(&chart);
    FControlBitmap->Assign(&control);
    FChartPictureInControl = false;
    FBackgroundBitmap->Assign(&background);
    FPictureFile = pictureFile;
    FSuppressPaint = suppressed;
  }};

  // Nothing reaches the window meanwhile: a repaint a setter asks for stays undone.
  FSuppressPaint = true;
  if (resize) {
    SetPlacementDetached(true);
    SetBounds(left, top, w, h);
    if (alive.Dead()) return;
  }
  Draw();
}

void TCustomPlotvane::ComposeWithSink(platform::TBitmap& Picture, platform::TVectorSink* Sink) {
  if (Sink != nullptr) {
    FControlBitmap->Canvas()->SetVectorSink(Sink);
    const TChartArea area = ChartArea();
    FChartBitmap->Canvas()->SetVectorSink(Sink, platform::TPoint{area.Left, area.Top});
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

void TCustomPlotvane::ComposeScaledWithSink(const platform::TDeviceScale& Scale,
                                            platform::TBitmap& Picture,
                                            platform::TVectorSink* Sink) {
  if (!FDeviceControlBitmap) FDeviceControlBitmap = std::make_unique<platform::TBitmap>();
  if (!FDeviceChartBitmap) FDeviceChartBitmap = std::make_unique<platform::TBitmap>();
  // The window's device picture stays the one it shows.
  platform::TBitmap control, chart;
  control.Assign(FDeviceControlBitmap.get());
  chart.Assign(FDeviceChartBitmap.get());
  const bool valid = FDevicePictureValid;
  const double ratio = FDevicePictureRatio;
  const TLiveness::TWatch alive = Watch();
  struct TAtExit {
    std::function<void()> Run;
    ~TAtExit() { Run(); }
  } restore{[&] {
    if (alive.Dead()) return;
    FDeviceControlBitmap->Canvas()->SetVectorSink(nullptr);
    FDeviceChartBitmap->Canvas()->SetVectorSink(nullptr);
    FDeviceControlBitmap->Assign(&control);
    FDeviceChartBitmap->Assign(&chart);
    FDevicePictureValid = valid;
    FDevicePictureRatio = ratio;
  }};
  if (Sink != nullptr) {
    FDeviceControlBitmap->Canvas()->SetVectorSink(Sink);
    DrawAtScale(Scale, [&] {
      const TChartArea area = PassArea();
      FDeviceChartBitmap->Canvas()->SetVectorSink(Sink, platform::TPoint{area.Left, area.Top});
    });
  }
  ComposeDevicePicture(Scale);
  if (alive.Dead() || !FDevicePictureValid) return;
  Picture.Assign(FDeviceControlBitmap.get());
}

void TCustomPlotvane::SaveToFile(const std::string& FileName, int AWidth, int AHeight,
                                 double Scale) {
  // Never a file under another name than the one asked for.
  if (const std::string fault = platform::FileNameFault(FileName); !fault.empty())
    throw EZRBPlotvaneError("Cannot save the chart as \"" + platform::PrintableFileName(FileName) +
                            "\": the file name " + fault);
  platform::TPictureFormat format;
  if (!platform::PictureFormatOf(FileName, format))
    throw EZRBPlotvaneError("Cannot save the chart as \"" + FileName +
                            "\": name a .png, .bmp, .jpg, .jpeg, .svg or .pdf file");
  // A picture is never drawn below its logical size, nor beyond the largest device ratio.
  if (!(Scale >= 1 && Scale <= platform::TDeviceScale::MaxRatio)) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, Scale).ptr;
    throw EZRBPlotvaneError("Cannot save the chart at a scale of " + std::string(text, end) +
                            ": the scale factor must be a number from 1 to 8");
  }
  const platform::TDeviceScale scale(Scale);
  if (!scale.Identity()) {
    // The picture's size at the scale, within the bound of every picture.
    const long long w =
        AWidth > 0 && AWidth != Width() ? std::max<long long>(AWidth, MinimumWidth()) : Width();
    const long long h = AHeight > 0 && AHeight != Height()
                            ? std::max<long long>(AHeight, MinimumHeight())
                            : Height();
    const long long pw = scale.Size(static_cast<int>(std::min<long long>(w, MaxWindowExtent)));
    const long long ph = scale.Size(static_cast<int>(std::min<long long>(h, MaxWindowExtent)));
    if (pw > MaxWindowExtent || ph > MaxWindowExtent || pw * ph > MaxWindowArea)
      throw EZRBPlotvaneError("Cannot render the chart at " + std::to_string(pw) + " x " +
                              std::to_string(ph) + " pixels: a picture has at most " +
                              std::to_string(MaxWindowExtent) + " pixels a side and " +
                              std::to_string(MaxWindowArea) + " pixels in all");
  }
  // The render events of the export may destroy the chart; then nobody is left to tell.
  const TLiveness::TWatch alive = Watch();
  try {
    platform::TBitmap picture;
    if (platform::IsVectorFormat(format)) {
      RenderAtSize(AWidth, AHeight, [&] {
        if (scale.Identity()) {
          auto document = platform::CreateVectorDocument(FileName, format, Width(), Height());
          ComposeWithSink(picture, document.get());
          document->Finish();
          return;
        }
        auto document = platform::CreateVectorDocument(FileName, format, scale.Size(Width()),
                                                       scale.Size(Height()));
        ComposeScaledWithSink(scale, picture, document.get());
        document->Finish();
      });
    } else if (scale.Identity()) {
      RenderPicture(picture, AWidth, AHeight);
      platform::WriteBitmapFile(picture, FileName, format);
    } else {
      RenderAtSize(AWidth, AHeight, [&] { ComposeScaledWithSink(scale, picture, nullptr); });
      if (alive.Dead()) return;
      platform::WriteBitmapFile(picture, FileName, format);
    }
  } catch (const platform::EInvalidGraphic& e) {
    throw EZRBPlotvaneError(e.what());
  }
  if (!alive.Dead() && FObserver != nullptr) FObserver->Exported(FileName);
}

void TCustomPlotvane::CopyToClipboard(int AWidth, int AHeight) {
  platform::TBitmap picture;
  const TLiveness::TWatch alive = Watch();
  RenderPicture(picture, AWidth, AHeight);
  platform::CopyBitmapToClipboard(picture);
  if (!alive.Dead() && FObserver != nullptr) FObserver->Exported(std::string());
}

}  // namespace zrb
