#include <algorithm>
#include <vector>

#include "plotvane/platform/Device.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/PictureExport.h"

namespace platform {

namespace {

TDevicePenStyle DeviceStyle(TPenStyle Style) {
  switch (Style) {
    case TPenStyle::psSolid:
      return TDevicePenStyle::Solid;
    case TPenStyle::psDash:
      return TDevicePenStyle::Dash;
    case TPenStyle::psDot:
      return TDevicePenStyle::Dot;
    case TPenStyle::psDashDot:
      return TDevicePenStyle::DashDot;
    case TPenStyle::psDashDotDot:
      return TDevicePenStyle::DashDotDot;
    case TPenStyle::psClear:
      return TDevicePenStyle::Null;
    case TPenStyle::psInsideFrame:
      return TDevicePenStyle::InsideFrame;
  }
  return TDevicePenStyle::Solid;
}

TRop2 DeviceRop(TPenMode Mode) {
  switch (Mode) {
    case TPenMode::pmBlack:
      return TRop2::Black;
    case TPenMode::pmWhite:
      return TRop2::White;
    case TPenMode::pmNop:
      return TRop2::Nop;
    case TPenMode::pmNot:
      return TRop2::Not;
    case TPenMode::pmCopy:
      return TRop2::CopyPen;
    case TPenMode::pmNotCopy:
      return TRop2::NotCopyPen;
    case TPenMode::pmMergePenNot:
      return TRop2::MergePenNot;
    case TPenMode::pmMaskPenNot:
      return TRop2::MaskPenNot;
    case TPenMode::pmMergeNotPen:
      return TRop2::MergeNotPen;
    case TPenMode::pmMaskNotPen:
      return TRop2::MaskNotPen;
    case TPenMode::pmMerge:
      return TRop2::MergePen;
    case TPenMode::pmNotMerge:
      return TRop2::NotMergePen;
    case TPenMode::pmMask:
      return TRop2::MaskPen;
    case TPenMode::pmNotMask:
      return TRop2::NotMaskPen;
    case TPenMode::pmXor:
      return TRop2::XorPen;
    case TPenMode::pmNotXor:
      return TRop2::NotXorPen;
  }
  return TRop2::CopyPen;
}

}  // namespace

TCanvas::TCanvas(TBitmap& Target) : FTarget(Target), FDevice(std::make_unique<TDevice>(Target)) {}

TCanvas::~TCanvas() = default;

void TCanvas::ApplyPen() {
  FDevice->SelectPen(DeviceStyle(FPen.Style()), FPen.Width(), FPen.Color());
  FDevice->SetRop2(DeviceRop(FPen.Mode()));
}

void TCanvas::ApplyBrush() {
  // A solid brush paints the gaps of styled pens and the cells of text in its colour; a clear
  // brush leaves them alone.
  if (FBrush.Style() == TBrushStyle::bsSolid) {
    // Marks select the same brush thousands of times in a row; what the device holds already
    // needs no second selection.
    const auto bits = static_cast<std::uint32_t>(FBrush.Color());
    if ((bits & 0xFF000000u) == 0 && !FDevice->BrushIsNull() &&
        FDevice->BrushColor() == FBrush.Color() && FDevice->BkColor() == FBrush.Color() &&
        FDevice->BkMode() == TBkMode::Opaque)
      return;
    FDevice->SelectSolidBrush(FBrush.Color());
    FDevice->SetBkColor(FBrush.Color());
    FDevice->SetBkMode(TBkMode::Opaque);
  } else {
    FDevice->SelectNullBrush();
    FDevice->SetBkColor(~ColorToRGB(FBrush.Color()) & 0x00FFFFFF);
    FDevice->SetBkMode(TBkMode::Transparent);
  }
}

void TCanvas::AssignState(const TCanvas& Source) {
  FPen.Assign(&Source.FPen);
  FBrush.Assign(&Source.FBrush);
  FFont.Assign(&Source.FFont);
  const TPoint at = Source.PenPos();
  FDevice->MoveTo(at.X, at.Y);
}

void TCanvas::MoveTo(int X, int Y) {
  FDevice->MoveTo(X, Y);
}

void TCanvas::LineTo(int X, int Y) {
  ++FStats.LineTos;
  FTarget.Touch();
  ApplyPen();
  ApplyBrush();
  if (FVectorSink != nullptr) {
    const TPoint ends[] = {FDevice->CurrentPosition(), TPoint{X, Y}};
    FVectorSink->Polyline(*this, ends);
  }
  FDevice->LineTo(X, Y);
}

TPoint TCanvas::PenPos() const {
  return FDevice->CurrentPosition();
}

void TCanvas::Polyline(std::span<const TPoint> Points) {
  ++FStats.Polylines;
  FTarget.Touch();
  ApplyPen();
  ApplyBrush();
  if (FVectorSink != nullptr) FVectorSink->Polyline(*this, Points);
  FDevice->Polyline(Points);
}

void TCanvas::Polygon(std::span<const TPoint> Points) {
  ++FStats.Polygons;
  FTarget.Touch();
  ApplyPen();
  ApplyBrush();
  if (FVectorSink != nullptr) FVectorSink->Polygon(*this, Points);
  FDevice->Polygon(Points);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  ++FStats.Rectangles;
  FTarget.Touch();
  ApplyPen();
  ApplyBrush();
  if (FVectorSink != nullptr) FVectorSink->Rectangle(*this, TRect{X1, Y1, X2, Y2});
  FDevice->Rectangle(X1, Y1, X2, Y2);
}

void TCanvas::PenSquares(std::span<const TPoint> Centres, int Half) {
  const TColor brushColor = FBrush.Color();
  // Without a sink to hand each square to and without a brush watcher to notify of each colour
  // change, the squares differ from one another only in their place: pen and brush are selected
  // once and the device fills them all.
  if (!Centres.empty() && FVectorSink == nullptr && !FBrush.OnChange) {
    FBrush.SetColor(FPen.Color());
    ApplyPen();
    ApplyBrush();
    if (FDevice->FillSquares(Centres, Half)) {
      FStats.Rectangles += Centres.size();
      for (std::size_t i = 0; i < Centres.size(); ++i)
        FTarget.Touch();
      FBrush.SetColor(brushColor);
      return;
    }
  }
  for (const TPoint& c : Centres) {
    FBrush.SetColor(FPen.Color());
    Rectangle(c.X - Half, c.Y - Half, c.X + Half + 1, c.Y + Half + 1);
    FBrush.SetColor(brushColor);
  }
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  ++FStats.Ellipses;
  FTarget.Touch();
  ApplyPen();
  ApplyBrush();
  if (FVectorSink != nullptr) FVectorSink->Ellipse(*this, TRect{X1, Y1, X2, Y2});
  FDevice->Ellipse(X1, Y1, X2, Y2);
}

void TCanvas::FillRect(const TRect& R) {
  ++FStats.FillRects;
  FTarget.Touch();
  ApplyBrush();
  if (FVectorSink != nullptr) FVectorSink->FillRect(*this, R);
  FDevice->FillRect(R);
}

TColor TCanvas::Pixel(int X, int Y) const {
  return FTarget.Pixel(X, Y);
}

void TCanvas::SetPixel(int X, int Y, TColor Color) {
  ++FStats.Pixels;
  FTarget.Touch();
  // The pen's mode reaches single pixels too, as the classic canvas selects its pen first.
  ApplyPen();
  if (FVectorSink != nullptr) FVectorSink->Pixel(*this, X, Y, Color);
  FDevice->SetPixel(X, Y, Color);
}

void TCanvas::TextOut(int X, int Y, std::string_view Text) {
  ++FStats.Texts;
  FTarget.Touch();
  TTextEngine& engine = CurrentTextEngine();
  const bool opaque = FBrush.Style() == TBrushStyle::bsSolid;
  if (FVectorSink != nullptr) FVectorSink->Text(*this, X, Y, Text, engine.Measure(FFont, Text));
  if (FTarget.Width() > 0 && FTarget.Height() > 0)
    engine.Draw(FTarget, X, Y, FFont, Text, opaque, ColorToRGB(FBrush.Color()));
  // The classic canvas leaves its pen just after the text (kept within the coordinate range).
  const std::int64_t after = static_cast<std::int64_t>(X) + engine.Measure(FFont, Text).cx;
  FDevice->MoveTo(static_cast<int>(std::clamp<std::int64_t>(after, INT32_MIN, INT32_MAX)), Y);
}

int TCanvas::TextWidth(std::string_view Text) {
  return TextExtent(Text).cx;
}

int TCanvas::TextHeight(std::string_view Text) {
  return TextExtent(Text).cy;
}

TSize TCanvas::TextExtent(std::string_view Text) {
  return CurrentTextEngine().Measure(FFont, Text);
}

namespace {

// The 1:1 case of Blit: destination pixel (x, y) takes source pixel (x - DX, y - DY), inside the
// destination rectangle and wherever both pixels exist; a masked row copy per row.
void CopyRows(TBitmap& Target, std::int64_t Left, std::int64_t Top, std::int64_t Right,
              std::int64_t Bottom, const TBitmap& Source, std::int64_t DX, std::int64_t DY) {
  const std::int64_t x0 = std::max<std::int64_t>({Left, 0, DX});
  const std::int64_t x1 = std::min<std::int64_t>({Right, Target.Width(), DX + Source.Width()});
  const std::int64_t y0 = std::max<std::int64_t>({Top, 0, DY});
  const std::int64_t y1 = std::min<std::int64_t>({Bottom, Target.Height(), DY + Source.Height()});
  if (x0 >= x1 || y0 >= y1) return;
  const std::size_t count = static_cast<std::size_t>(x1 - x0);
  for (std::int64_t y = y0; y < y1; ++y)
    CopyPixels(Target.ScanLine(static_cast<int>(y)) + x0,
               Source.ScanLine(static_cast<int>(y - DY)) + (x0 - DX), count);
}

// Copies SourceRect of Source into DestRect of Target, sampling the source pixel under the
// centre of each destination pixel. Reversed rectangles mirror the picture.
void Blit(TBitmap& Target, const TRect& DestRect, const TBitmap& Source, const TRect& SourceRect) {
  std::int64_t dl = DestRect.Left, dr = DestRect.Right, dt = DestRect.Top, db = DestRect.Bottom;
  std::int64_t sl = SourceRect.Left, sr = SourceRect.Right, st = SourceRect.Top,
               sb = SourceRect.Bottom;
  const bool mirrorX = (dl > dr) != (sl > sr);
  const bool mirrorY = (dt > db) != (st > sb);
  if (dl > dr) std::swap(dl, dr);
  if (dt > db) std::swap(dt, db);
  if (sl > sr) std::swap(sl, sr);
  if (st > sb) std::swap(st, sb);
  const std::int64_t dw = dr - dl, dh = db - dt, sw = sr - sl, sh = sb - st;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  const std::int64_t x0 = std::max<std::int64_t>(dl, 0);
  const std::int64_t x1 = std::min<std::int64_t>(dr, Target.Width());
  const std::int64_t y0 = std::max<std::int64_t>(dt, 0);
  const std::int64_t y1 = std::min<std::int64_t>(db, Target.Height());
  if (x0 >= x1 || y0 >= y1) return;
  // Equal sizes sample source pixel j for destination pixel j, so the copy is a plain row copy;
  // a bitmap drawn onto itself keeps the general path and its snapshot.
  if (dw == sw && dh == sh && !mirrorX && !mirrorY && &Source != &Target && FastPaths().RowCopies) {
    CopyRows(Target, x0, y0, x1, y1, Source, dl - sl, dt - st);
    return;
  }
  auto sourceIndex = [](std::int64_t j, std::int64_t destLen, std::int64_t srcLen, bool mirror) {
    const __int128 k = (static_cast<__int128>(2 * j + 1) * srcLen) / (2 * destLen);
    const auto s = static_cast<std::int64_t>(k);
    return mirror ? srcLen - 1 - s : s;
  };
  // The source columns of the visible destination columns, computed once.
  std::vector<std::int64_t> columns(static_cast<std::size_t>(x1 - x0));
  for (std::int64_t x = x0; x < x1; ++x)
    columns[static_cast<std::size_t>(x - x0)] = sl + sourceIndex(x - dl, dw, sw, mirrorX);
  // Drawing a bitmap onto itself reads from a copy, so rows already written are not read again.
  std::vector<std::uint32_t> copy;
  const std::uint32_t* sourceBits = Source.Bits();
  std::int64_t srcStride = Source.Stride();
  if (&Source == &Target) {
    copy.resize(static_cast<std::size_t>(Source.Width()) *
                static_cast<std::size_t>(Source.Height()));
    for (int y = 0; y < Source.Height(); ++y)
      std::copy(Source.ScanLine(y), Source.ScanLine(y) + Source.Width(),
                copy.data() + static_cast<std::size_t>(y) * Source.Width());
    sourceBits = copy.data();
    srcStride = Source.Width();
  }
  const std::int64_t srcWidth = Source.Width(), srcHeight = Source.Height();
  for (std::int64_t y = y0; y < y1; ++y) {
    const std::int64_t sy = st + sourceIndex(y - dt, dh, sh, mirrorY);
    if (sy < 0 || sy >= srcHeight) continue;
    const std::uint32_t* srcRow = sourceBits + sy * srcStride;
    std::uint32_t* dstRow = Target.ScanLine(static_cast<int>(y));
    for (std::int64_t x = x0; x < x1; ++x) {
      const std::int64_t sx = columns[static_cast<std::size_t>(x - x0)];
      if (sx < 0 || sx >= srcWidth) continue;
      dstRow[x] = srcRow[sx] & kPixelMask;
    }
  }
}

}  // namespace

void TCanvas::ReplayImage(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect) {
  // A picture composed from another canvas's calls has reached the sink as those calls.
  if (FVectorSink != nullptr && Source.Canvas()->VectorSink() == nullptr)
    FVectorSink->Image(*this, Dest, Source, SourceRect);
}

void TCanvas::Draw(int X, int Y, const TBitmap& Source) {
  ++FStats.Draws;
  FTarget.Touch();
  const std::int64_t right = static_cast<std::int64_t>(X) + Source.Width();
  const std::int64_t bottom = static_cast<std::int64_t>(Y) + Source.Height();
  // Source sizes are small enough that the far corner stays an int once clamped to the target.
  const TRect dest{X, Y, static_cast<int>(std::min<std::int64_t>(right, INT32_MAX)),
                   static_cast<int>(std::min<std::int64_t>(bottom, INT32_MAX))};
  const TRect src{0, 0, dest.Right - X, dest.Bottom - Y};
  ReplayImage(dest, Source, src);
  Blit(FTarget, dest, Source, src);
}

void TCanvas::DrawShared(int X, int Y, const TBitmap& Source) {
  if (X != 0 || Y != 0 || &Source == &FTarget || Source.Width() != FTarget.Width() ||
      Source.Height() != FTarget.Height() || !FastPaths().SharedPictures) {
    Draw(X, Y, Source);
    return;
  }
  ++FStats.Draws;
  FTarget.Touch();
  ReplayImage(TRect{0, 0, Source.Width(), Source.Height()}, Source,
              TRect{0, 0, Source.Width(), Source.Height()});
  FTarget.ShareFrom(Source);
}

void TCanvas::StretchDraw(const TRect& Dest, const TBitmap& Source) {
  ++FStats.Draws;
  FTarget.Touch();
  ReplayImage(Dest, Source, TRect{0, 0, Source.Width(), Source.Height()});
  Blit(FTarget, Dest, Source, TRect{0, 0, Source.Width(), Source.Height()});
}

void TCanvas::CopyRect(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect) {
  ++FStats.Draws;
  FTarget.Touch();
  ReplayImage(Dest, Source, SourceRect);
  Blit(FTarget, Dest, Source, SourceRect);
}

}  // namespace platform
