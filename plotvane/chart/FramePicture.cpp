#include "plotvane/chart/FramePicture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/RenderPass.h"
#include "plotvane/chart/RenderShortcuts.h"

namespace zrb {

namespace {

bool CachedFrameSwitch = true;

}  // namespace

void SetCachedFrame(bool Value) {
  CachedFrameSwitch = Value;
}

bool CachedFrame() {
  return CachedFrameSwitch;
}

void TTickDrawnRelay::operator()(platform::TObject*, platform::TCanvas* Canvas,
                                 TScaleType ScaleType, double CurrentTickPos, int ChartX,
                                 int ChartY) const {
  if (Chart->OnScaleTickDrawn)
    Chart->OnScaleTickDrawn(Chart, Canvas, ScaleType, CurrentTickPos, ChartX, ChartY);
}

void TTickLabelRelay::operator()(platform::TObject*, TScaleType ScaleType, double CurrentTickPos,
                                 std::string& TickLabel) const {
  if (Chart->OnBeforeTickLabel)
    Chart->OnBeforeTickLabel(Chart, ScaleType, CurrentTickPos, TickLabel);
}

std::uint64_t NewContentStamp() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

void TFramePicture::NoteInPlace(std::uint64_t Stamp, const platform::TRect& Hole) {
  FInPlace[1] = FInPlace[0];
  FInPlace[0] = TInPlace{Stamp, Hole};
}

bool TFramePicture::NotedInPlace(std::uint64_t Stamp, const platform::TRect& Hole) const {
  bool noted = false;
  for (const TInPlace& note : FInPlace)
    noted = noted || (Stamp != 0 && note.Stamp == Stamp && note.Hole == Hole);
  return noted;
}

void TFramePicture::Keep(const TFrameKey& Key, platform::TBitmap& Frame,
                         const std::array<TScale*, FrameAxes>& Axes,
                         const platform::TRect& Unkept) {
  FInPlace = {};
  FKey = Key;
  FUnkept = Unkept;
  for (std::size_t k = 0; k < Axes.size(); ++k)
    if (Key.Axes[k].Draws) FTicks[k] = Axes[k]->Ticks();
  FPicture.SetSize(Frame.Width(), Frame.Height());
  const platform::TBitmap& drawn = Frame;  // read only: shared storage is not copied
  // The unkept rectangle holds no frame pixels, and no Restore or Settle puts it back: only
  // the frame around it is copied (most of a device picture is its data area).
  const int w = drawn.Width(), h = drawn.Height();
  const int unkeptTop = std::clamp(Unkept.Top, 0, h);
  const int unkeptBottom = std::clamp(Unkept.Bottom, unkeptTop, h);
  const int unkeptLeft = std::clamp(Unkept.Left, 0, w);
  const int unkeptRight = std::clamp(Unkept.Right, unkeptLeft, w);
  const bool around = unkeptLeft < unkeptRight && unkeptTop < unkeptBottom;
  const auto copy = [&](int Y, int X1, int X2) {
    if (X2 > X1)
      std::memcpy(FPicture.ScanLine(Y) + X1, drawn.ScanLine(Y) + X1,
                  sizeof(std::uint32_t) * static_cast<std::size_t>(X2 - X1));
  };
  for (int y = 0; y < h; ++y) {
    if (!around || y < unkeptTop || y >= unkeptBottom) {
      copy(y, 0, w);
    } else {
      copy(y, 0, unkeptLeft);
      copy(y, unkeptRight, w);
    }
  }
  const platform::TCanvas& c = *Frame.Canvas();
  FFont.Assign(c.Font());
  FPenColor = c.Pen()->Color();
  FPenStyle = c.Pen()->Style();
  FPenMode = c.Pen()->Mode();
  FPenWidth = c.Pen()->Width();
  FBrushColor = c.Brush()->Color();
  FBrushStyle = c.Brush()->Style();
  FPenPos = c.PenPos();
  FValid = true;
}

void TFramePicture::RestoreTicks(const std::array<TScale*, FrameAxes>& Axes) const {
  for (std::size_t k = 0; k < Axes.size(); ++k)
    if (FKey.Axes[k].Draws) Axes[k]->RestoreTicks(FTicks[k]);
}

bool TFramePicture::Restore(platform::TBitmap& Frame, const platform::TRect& Hole) {
  const int w = FPicture.Width();
  const int h = FPicture.Height();
  if (Frame.Width() != w || Frame.Height() != h) return false;
  if (FUnkept.Left < FUnkept.Right && FUnkept.Top < FUnkept.Bottom &&
      !(Hole.Left <= FUnkept.Left && Hole.Top <= FUnkept.Top && FUnkept.Right <= Hole.Right &&
        FUnkept.Bottom <= Hole.Bottom))
    return false;
  const int holeTop = std::clamp(Hole.Top, 0, h);
  const int holeBottom = std::clamp(Hole.Bottom, holeTop, h);
  const int holeLeft = std::clamp(Hole.Left, 0, w);
  const int holeRight = std::clamp(Hole.Right, holeLeft, w);
  FHole = Hole;
  // Storage that still holds the picture around this hole from an earlier paint keeps it.
  if (NotedInPlace(Frame.ContentStamp(), Hole) && RenderShortcuts().FrameInPlace) {
    RestoreCanvas(Frame);
    return true;
  }
  // Put back whole, the frame covers every pixel: storage the picture shares with the window is
  // exchanged rather than copied first.
  if (holeTop == holeBottom || holeLeft == holeRight) Frame.Discard();
  Frame.Touch();
  const auto copy = [&](int Y, int X1, int X2) {
    if (X2 > X1)
      std::memcpy(Frame.ScanLine(Y) + X1, FPicture.ScanLine(Y) + X1,
                  sizeof(std::uint32_t) * static_cast<std::size_t>(X2 - X1));
  };
  for (int y = 0; y < h; ++y) {
    if (y < holeTop || y >= holeBottom) {
      copy(y, 0, w);
    } else {
      copy(y, 0, holeLeft);
      copy(y, holeRight, w);
    }
  }
  RestoreCanvas(Frame);
  return true;
}

void TFramePicture::RestoreCanvas(platform::TBitmap& Frame) const {
  platform::TCanvas& c = *Frame.Canvas();
  c.SetFont(&FFont);
  c.Pen()->SetColor(FPenColor);
  c.Pen()->SetStyle(FPenStyle);
  c.Pen()->SetMode(FPenMode);
  c.Pen()->SetWidth(FPenWidth);
  c.Brush()->SetColor(FBrushColor);
  c.Brush()->SetStyle(FBrushStyle);
  c.MoveTo(FPenPos.X, FPenPos.Y);
}

void TFramePicture::Settle(platform::TBitmap& Frame, const platform::TRect& Covered) {
  const platform::TRect hole = FHole;
  FHole = platform::TRect{};
  if (hole.Right <= hole.Left || hole.Bottom <= hole.Top) return;
  if (Frame.Width() != FPicture.Width() || Frame.Height() != FPicture.Height()) return;
  // Normally the data area's picture covered the hole exactly; whatever of it stayed uncovered
  // gets the kept pixels.
  const int top = std::clamp(hole.Top, 0, Frame.Height());
  const int bottom = std::clamp(hole.Bottom, top, Frame.Height());
  const int left = std::clamp(hole.Left, 0, Frame.Width());
  const int right = std::clamp(hole.Right, left, Frame.Width());
  for (int y = top; y < bottom; ++y) {
    const bool rowCovered = y >= Covered.Top && y < Covered.Bottom;
    for (int x = left; x < right; ++x) {
      if (rowCovered && x >= Covered.Left && x < Covered.Right) {
        x = std::max(x, Covered.Right - 1);
        continue;
      }
      Frame.ScanLine(y)[x] = FPicture.ScanLine(y)[x];
    }
  }
}

// --- the chart's side ------------------------------------------------------------------------

bool TCustomPlotvane::FrameKeepable(const platform::TCanvas& Canvas, TFrameKey& Key) const {
  // A device picture's frame is kept apart from the control's own, in its own pixels, and only
  // at the screen's ratio: a picture exported at another scale holds no copy of its frame.
  const bool device = !FPassScale.Device.Identity();
  const platform::TBitmap* own = device ? FDeviceControlBitmap.get() : FControlBitmap.get();
  if (!CachedFrame() ||
      (device && (!RenderShortcuts().DeviceFrameKept || !(FPassScale.Device == DeviceScale()))) ||
      OnScalesRendered || own == nullptr || &Canvas != own->Canvas() ||
      Canvas.VectorSink() != nullptr)
    return false;
  Key.Width = Width();
  Key.Height = Height();
  Key.MarginLeft = FSettings.Margins.MarginLeft;
  Key.MarginTop = FSettings.Margins.MarginTop;
  Key.MarginRight = FSettings.Margins.MarginRight;
  Key.MarginBottom = FSettings.Margins.MarginBottom;
  Key.WindColor = WindColor();
  Key.ChartFrameColor = ChartFrameColor();
  Key.ShadowWidth = ShadowWidth();
  Key.ShadowStyle = static_cast<int>(ShadowStyle());
  Key.ShadowColor = ShadowColor();
  Key.ShadowBakColor = ShadowBakColor();
  Key.Caption = Caption();
  Key.CaptionPosX = CaptionPosX();
  Key.CaptionPosY = CaptionPosY();
  Key.CaptionAnchorHoriz = static_cast<int>(CaptionAnchorHoriz());
  Key.CaptionAnchorVert = static_cast<int>(CaptionAnchorVert());
  Key.CaptionAlignment = static_cast<int>(CaptionAlignment());
  const platform::TFont& font = *Font();
  Key.FontName = font.Name();
  Key.FontHeight = font.Height();
  Key.FontColor = font.Color();
  Key.FontStyle = font.Style();
  Key.FontCharset = font.Charset();
  Key.TextEngine = &platform::CurrentTextEngine();
  Key.TextEngineGeneration = platform::TextEngineGeneration();
  // A device frame sets the width it starts with itself.
  Key.PenWidth = device ? 1 : Canvas.Pen()->Width();
  Key.DeviceRatio = FPassScale.Device.Ratio();
  Key.DrawingRatio = FPassScale.Drawing.Ratio();

  for (int k = 0; k < FrameAxes; ++k) {
    const TScale& scale = k < MaxLayers ? *FScaleX[k] : *FScaleY[k - MaxLayers];
    TScalePictureKey axis = scale.PictureKey();
    if (axis.Draws && AxisRaisesEvents(scale)) return false;
    Key.Axes[static_cast<std::size_t>(k)] = std::move(axis);
    Key.ScalePos[static_cast<std::size_t>(k)] =
        k < MaxLayers ? FScalePropsX[k]->ScalePos() : FScalePropsY[k - MaxLayers]->ScalePos();
  }
  return true;
}

bool TCustomPlotvane::RestoreFrame(bool DataAreaFollows) {
  // A mapping that cannot be made stops the paint where a full drawing of the frame stops.
  try {
    UpdateMapping();
  } catch (const EZRBPlotvaneError&) {
    return false;
  }
  if (!FPassScale.Device.Identity()) {
    // As a device frame drawn in full leaves the device mapping; its data area covers exactly
    // what the device data area's picture covers.
    ComputeMappings(PassGeometry(), FDeviceMapping);
    const platform::TRect hole = DataAreaFollows ? DeviceDataAreaRect() : platform::TRect{};
    if (!FDeviceFramePicture->Restore(*FDeviceControlBitmap, hole)) return false;
    FDeviceFramePicture->RestoreTicks(FrameAxesInOrder());
    return true;
  }
  // Where the data area's picture lay last time; it is drawn there again right after.
  const TChartArea area = ChartArea();
  const platform::TRect hole =
      DataAreaFollows
          ? platform::TRect{area.Left, area.Top, SaturatingAdd(area.Left, FChartBitmap->Width()),
                            SaturatingAdd(area.Top, FChartBitmap->Height())}
          : platform::TRect{};
  if (!FFramePicture->Restore(*FControlBitmap, hole)) return false;
  FFramePicture->RestoreTicks(FrameAxesInOrder());
  return true;
}

std::array<TScale*, FrameAxes> TCustomPlotvane::FrameAxesInOrder() {
  std::array<TScale*, FrameAxes> axes{};
  for (int k = 0; k < FrameAxes; ++k)
    axes[static_cast<std::size_t>(k)] =
        k < MaxLayers ? FScaleX[k].get() : FScaleY[k - MaxLayers].get();
  return axes;
}

void TCustomPlotvane::SettleFrame() {
  const TChartArea area = ChartArea();
  if (FFramePicture)
    FFramePicture->Settle(
        *FControlBitmap,
        platform::TRect{area.Left, area.Top, SaturatingAdd(area.Left, FChartBitmap->Width()),
                        SaturatingAdd(area.Top, FChartBitmap->Height())});
}

// Whether drawing the scale calls code of the program: its render events, or tick events that
// are not this chart's relays to unset events of its own.
bool TCustomPlotvane::AxisRaisesEvents(const TScale& Scale) const {
  if (Scale.OnBeforeScaleRendered || Scale.OnAfterScaleRendered) return true;
  if (Scale.OnScaleTickDrawn) {
    const auto* relay = Scale.OnScaleTickDrawn.target<TTickDrawnRelay>();
    if (relay == nullptr || relay->Chart != this || OnScaleTickDrawn) return true;
  }
  if (Scale.OnBeforeTickLabel) {
    const auto* relay = Scale.OnBeforeTickLabel.target<TTickLabelRelay>();
    if (relay == nullptr || relay->Chart != this || OnBeforeTickLabel) return true;
  }
  return false;
}

}  // namespace zrb
