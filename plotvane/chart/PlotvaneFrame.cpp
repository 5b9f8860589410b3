// The parts of the picture outside the display list: the control frame with shadow, caption and
// scales, the background of the data area, and the crosshairs drawn on the way to the window.
#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <typeinfo>
#include <utility>

#include "plotvane/chart/FramePicture.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/RenderPass.h"
#include "plotvane/chart/RenderShortcuts.h"

namespace zrb {

using platform::TBitmap;
using platform::TBrushStyle;
using platform::TCanvas;
using platform::TPenMode;
using platform::TPenStyle;
using platform::TPoint;

namespace {

void FillShadow(TCanvas& C, int W, int H, int SW, TShadowStyle Style, platform::TColor Color,
                platform::TColor BackColor) {
  // The two corner squares the strips leave free.
  C.Brush()->SetColor(BackColor);
  C.Pen()->SetColor(BackColor);
  C.Rectangle(W - SW, 0, W, SW);
  C.Rectangle(0, H - SW, SW, H);
  // A flying card's shadow starts SW - 1 pixels in; a box's sides reach the control's edges.
  C.Brush()->SetColor(Color);
  const bool flying = Style == TShadowStyle::ssFlying;
  C.Pen()->SetColor(flying ? Color : platform::clBlack);
  const int e = flying ? SW - 1 : 0;
  const TPoint bottom[] = {{e, H - SW}, {SW - 1, H - 1}, {W - 1, H - 1}, {W - SW, H - SW}};
  C.Polygon(bottom);
  const TPoint right[] = {{W - SW, H - SW}, {W - 1, H - 1}, {W - 1, SW - 1}, {W - SW, e}};
  C.Polygon(right);
}

// What tells one state of a picture file from another: its name, length and modification time.
// An unreadable file has no identity, so it is always read (and then fails).
TCustomPlotvane::TPictureFileIdentity PictureFileIdentity(const std::string& Name) {
  TCustomPlotvane::TPictureFileIdentity id;
  std::error_code error;
  const std::filesystem::path path(Name);
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return id;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return id;
  id.Name = Name;
  id.Size = size;
  id.Time = time.time_since_epoch().count();
  id.Known = true;
  return id;
}

// The tiles of Picture from the canvas origin over Width x Height, clipped to the canvas: the
// pixels of one copy per tile, built row by row in memory and copied once.
void DrawTiles(TCanvas& Canvas, const TBitmap& Picture, long long Width, long long Height) {
  const int iw = Picture.Width(), ih = Picture.Height();
  const int w = static_cast<int>(std::min<long long>(Width, Canvas.Target().Width()));
  const int h = static_cast<int>(std::min<long long>(Height, Canvas.Target().Height()));
  if (w <= 0 || h <= 0) return;
  TBitmap tiles(w, h);
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = tiles.ScanLine(y);
    if (y >= ih) {
      std::memcpy(row, tiles.ScanLine(y - ih), sizeof(std::uint32_t) * static_cast<std::size_t>(w));
      continue;
    }
    const std::uint32_t* source = Picture.ScanLine(y);
    for (int x = 0; x < w; x += iw)
      std::memcpy(row + x, source,
                  sizeof(std::uint32_t) * static_cast<std::size_t>(std::min(iw, w - x)));
  }
  Canvas.Draw(0, 0, tiles);
}

}  // namespace

void TCustomPlotvane::DrawControlFrame(TCanvas& Canvas) {
  // The frame covers the control picture, and with it the data area the last paint left there.
  ChartPictureBack();
  DrawFrame(Canvas, false);
}

void TCustomPlotvane::DrawFrame(TCanvas& Canvas, bool DataAreaFollows) {
  const TPassScale& scale = PassScale();
  const bool device = !scale.Device.Identity();
  const TPassGeometry g = PassGeometry();
  PassControlBitmap().SetSize(g.Width, g.Height);
  // The control's frame and a device picture's are kept apart, each in its own pixels.
  std::unique_ptr<TFramePicture>& kept = device ? FDeviceFramePicture : FFramePicture;
  bool& fromPicture = device ? FDeviceFrameFromPicture : FFrameFromPicture;
  fromPicture = false;
  // The frame of the last paint is put back when nothing it shows has changed.
  TFrameKey key;
  const bool keepable = FrameKeepable(Canvas, key);
  if (keepable && kept && kept->Holds(key) && RestoreFrame(DataAreaFollows)) {
    fromPicture = DataAreaFollows;
    return;
  }
  if (!kept) kept = std::make_unique<TFramePicture>();
  kept->DropHole();
  Canvas.Pen()->SetStyle(TPenStyle::psSolid);
  Canvas.Pen()->SetMode(TPenMode::pmCopy);
  Canvas.Brush()->SetColor(WindColor());
  Canvas.Pen()->SetColor(WindColor());
  const bool holeLeft = DataAreaFollows && FFrameHole.Open && &Canvas == FControlBitmap->Canvas() &&
                        Canvas.VectorSink() == nullptr;
  // A device picture is shown only when its data area was drawn into it: its frame leaves the
  // data area's picture out of the clear as well.
  platform::TRect deviceHole{};
  if (device && DataAreaFollows && Canvas.VectorSink() == nullptr &&
      RenderShortcuts().DeviceFrameHole)
    deviceHole = DeviceDataAreaRect();
  if (device) Canvas.Pen()->SetWidth(1);
  if (holeLeft || deviceHole.Left < deviceHole.Right) {
    // The same pixels as the rectangle below, but for the hole, which the chart picture fills.
    const int w = PassControlBitmap().Width(), h = PassControlBitmap().Height();
    const platform::TRect& o = holeLeft ? FFrameHole.Rect : deviceHole;
    Canvas.FillRect(platform::Rect(0, 0, w, o.Top));
    Canvas.FillRect(platform::Rect(0, o.Bottom, w, h));
    Canvas.FillRect(platform::Rect(0, o.Top, o.Left, o.Bottom));
    Canvas.FillRect(platform::Rect(o.Right, o.Top, w, o.Bottom));
  } else {
    Canvas.Rectangle(0, 0, g.Width, g.Height);
  }

  const int sw = g.ShadowWidth;
  if (sw > 0) {
    const int w = PassControlBitmap().Width(), h = PassControlBitmap().Height();
    // The box's border and the outline are lines of their own width.
    if (!scale.Identity()) Canvas.Pen()->SetWidth(scale.Hairline(TPenStyle::psSolid));
    FillShadow(Canvas, w, h, sw, ShadowStyle(), ShadowColor(), ShadowBakColor());
    Canvas.Pen()->SetColor(platform::clBlack);
    Canvas.Pen()->SetStyle(TPenStyle::psSolid);
    Canvas.MoveTo(0, 0);
    Canvas.LineTo(g.Width - sw, 0);
    Canvas.LineTo(g.Width - sw, g.Height - sw);
    Canvas.LineTo(0, g.Height - sw);
    Canvas.LineTo(0, 0);
  }

  Canvas.Pen()->SetColor(ChartFrameColor());
  Canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  Canvas.SetFont(Font());
  if (device) scale.LayOut(*Canvas.Font());

  const int textWidth = Canvas.TextWidth(Caption());
  const TChartArea area = g.Area;
  long long x = scale.Device.Length(CaptionPosX());
  long long y = scale.Device.Length(CaptionPosY());
  switch (CaptionAnchorHoriz()) {
    case TCaptionAnchorHoriz::cahControlLeft:
      break;
    case TCaptionAnchorHoriz::cahChartLeft:
      x += area.Left;
      break;
    case TCaptionAnchorHoriz::cahChartCenter:
      x += area.Left + area.SpanX() / 2;
      break;
    case TCaptionAnchorHoriz::cahChartRight:
      x += area.Right;
      break;
    case TCaptionAnchorHoriz::cahControlRight:
      x += g.Width;
      break;
  }
  switch (CaptionAnchorVert()) {
    case TCaptionAnchorVert::cavControlTop:
      break;
    case TCaptionAnchorVert::cavChartTop:
      y += area.Top;
      break;
    case TCaptionAnchorVert::cavChartCenter:
      y += area.Top + area.SpanY() / 2;
      break;
    // Unlike the right anchor, the bottom one does not leave room for the shadow.
    case TCaptionAnchorVert::cavChartBottom:
      y += static_cast<long long>(area.Bottom) + sw;
      break;
    case TCaptionAnchorVert::cavControlBottom:
      y += g.Height;
      break;
  }
  if (CaptionAlignment() == platform::TAlignment::taRightJustify)
    x -= textWidth;
  else if (CaptionAlignment() == platform::TAlignment::taCenter)
    x -= textWidth / 2;
  Canvas.TextOut(SaturatingAdd(x, 0), SaturatingAdd(y, 0), Caption());

  UpdateMapping();
  if (device) {
    ComputeMappings(PassGeometry(), FDeviceMapping);
    const TLiveness::TWatch alive = Watch();
    DrawDeviceScales(Canvas);
    if (alive.Dead()) return;
    if (keepable) {
      kept->Keep(key, *FDeviceControlBitmap, FrameAxesInOrder(), deviceHole);
      fromPicture = DataAreaFollows;
    }
    if (OnScalesRendered) OnScalesRendered(this, &Canvas, 0, 0);
    return;
  }

  // The scales raise the chart's tick events, whose handlers may destroy the chart.
  const TLiveness::TWatch alive = Watch();
  for (bool vertical : {false, true}) {
    for (int n = 1; n <= MaxLayers; ++n) {
      (vertical ? ScaleControlY(n) : ScaleControlX(n))->PaintOnce();
      if (alive.Dead()) return;
    }
  }
  if (keepable) {
    FFramePicture->Keep(key, *FControlBitmap, FrameAxesInOrder(),
                        holeLeft ? FFrameHole.Rect : platform::TRect{});
    FFrameFromPicture = DataAreaFollows;
  }

  if (OnScalesRendered) OnScalesRendered(this, &Canvas, 0, 0);
}

namespace {

// The control pixels of a picture of Width x Height drawn at (Left, Top) onto a control picture
// of ControlWidth x ControlHeight; empty when it covers none.
platform::TRect Covered(long long Left, long long Top, long long Width, long long Height,
                        int ControlWidth, int ControlHeight) {
  const auto clampX = [&](long long V) {
    return static_cast<int>(std::clamp<long long>(V, 0, ControlWidth));
  };
  const auto clampY = [&](long long V) {
    return static_cast<int>(std::clamp<long long>(V, 0, ControlHeight));
  };
  const platform::TRect r{clampX(Left), clampY(Top), clampX(Left + Width), clampY(Top + Height)};
  if (r.Left >= r.Right || r.Top >= r.Bottom) return {};
  return r;
}

}  // namespace

void TCustomPlotvane::BeginFrameHole() {
  // The size DrawChartBackground gives the chart picture. A descendant may replace that step
  // and size the picture otherwise, so only the chart's own classes leave the hole, and only
  // once a paint has shown that the picture covers it.
  const int w = ChartBitmapWidth();
  const int h = BoundedHeightFor(w, ChartBitmapHeight());
  const TChartArea area = ChartArea();
  FFrameHole.Rect = Covered(area.Left, area.Top, w, h, Width(), Height());
  const bool ownClass =
      typeid(*this) == typeid(TPlotvane) || typeid(*this) == typeid(TCustomPlotvane);
  FFrameHole.Open = ownClass && FFrameHole.Fits && RenderShortcuts().FrameHole &&
                    FFrameHole.Rect.Left < FFrameHole.Rect.Right;
}

void TCustomPlotvane::EndFrameHole(bool ChartPictureIn) {
  const platform::TRect hole = FFrameHole.Rect;
  const bool open = std::exchange(FFrameHole.Open, false);
  const TChartArea area = ChartArea();
  const platform::TRect in = ChartPictureIn ? Covered(area.Left, area.Top, FChartBitmap->Width(),
                                                      FChartBitmap->Height(), Width(), Height())
                                            : platform::TRect{};
  if (ChartPictureIn) FFrameHole.Fits = in == hole;
  if (!open || in == hole) return;
  // A frame kept from this paint holds no frame pixels in the hole.
  if (FFramePicture) FFramePicture->Forget();
  // A composition that stopped early, or a chart picture that came out smaller than before,
  // leaves (part of) the hole open: it gets the window colour the frame would have given it.
  TCanvas& c = *FControlBitmap->Canvas();
  const platform::TColor brush = c.Brush()->Color();
  const TBrushStyle style = c.Brush()->Style();
  c.Brush()->SetColor(WindColor());
  const auto fill = [&c](int L, int T, int R, int B) {
    if (L < R && T < B) c.FillRect(platform::Rect(L, T, R, B));
  };
  if (in.Left >= in.Right) {
    fill(hole.Left, hole.Top, hole.Right, hole.Bottom);
  } else {
    // Both pictures start at the data area's corner, clipped alike.
    fill(in.Right, hole.Top, hole.Right, hole.Bottom);
    fill(hole.Left, in.Bottom, std::min(in.Right, hole.Right), hole.Bottom);
  }
  c.Brush()->SetColor(brush);
  c.Brush()->SetStyle(style);
}

void TCustomPlotvane::DrawChartBackground(TCanvas& Canvas, int OffsetX, int OffsetY) {
  // The data area's full extent, for placing what is drawn; the picture itself may be cut where
  // nothing of it can be seen.
  const TPassScale& scale = PassScale();
  const TChartArea area = PassArea();
  const int w = std::max(0, area.Width());
  const int h = std::max(0, area.Height());
  const int allocatedWidth = ChartBitmapWidth();
  PassChartBitmap().SetSize(allocatedWidth, BoundedHeightFor(allocatedWidth, ChartBitmapHeight()));
  Canvas.Pen()->SetStyle(TPenStyle::psSolid);
  Canvas.Pen()->SetMode(TPenMode::pmCopy);
  Canvas.Brush()->SetColor(ChartColor());
  Canvas.Pen()->SetColor(ChartFrameColor());

  TBakGndImg& image = *BackGroundImg();
  const auto plain = [&] {
    const int x2 = SaturatingAdd(OffsetX, w), y2 = SaturatingAdd(OffsetY, h);
    if (scale.Identity()) {
      Canvas.Rectangle(OffsetX, OffsetY, x2, y2);
      return;
    }
    // The fill with a one-pixel outline, then the outline at its own width along the same path:
    // a wide pen's rectangle would fill its inside as a region, at many times the cost.
    Canvas.Pen()->SetWidth(1);
    Canvas.Rectangle(OffsetX, OffsetY, x2, y2);
    const int hairline = scale.Hairline(TPenStyle::psSolid);
    if (hairline == 1 || w < 2 || h < 2) return;
    Canvas.Pen()->SetWidth(hairline);
    Canvas.MoveTo(OffsetX, OffsetY);
    Canvas.LineTo(x2 - 1, OffsetY);
    Canvas.LineTo(x2 - 1, y2 - 1);
    Canvas.LineTo(OffsetX, y2 - 1);
    Canvas.LineTo(OffsetX, OffsetY);
  };

  if (image.Name().empty()) {
    plain();
    Canvas.Brush()->SetColor(image.AreaColor());
    Canvas.Pen()->SetColor(image.AreaColor());
    // The area is a fill, its outline of its own colour: one pixel, whatever the scale.
    if (!scale.Identity()) Canvas.Pen()->SetWidth(1);
    int lx, ty, rx, by;
    PassWorldToPixel(1, image.AreaLeft(), image.AreaTop(), lx, ty);
    PassWorldToPixel(1, image.AreaRight(), image.AreaBottom(), rx, by);
    ClampPoint(lx, ty);
    ClampPoint(rx, by);
    const long long ml = area.Left, mt = area.Top;
    const int xl = SaturatingAdd(lx, -ml), yt = SaturatingAdd(ty, -mt);
    const int xr = SaturatingAdd(rx, -ml), yb = SaturatingAdd(by, -mt);
    const auto area = [&](int X1, int Y1, int X2, int Y2) {
      Canvas.Rectangle(SaturatingAdd(X1, OffsetX), SaturatingAdd(Y1, OffsetY),
                       SaturatingAdd(X2, OffsetX), SaturatingAdd(Y2, OffsetY));
    };
    switch (image.AreaMode()) {
      case TBGAreaMode::bamNone:
        break;
      case TBGAreaMode::bamLeft:
        area(0, 0, xl, h);
        break;
      case TBGAreaMode::bamRight:
        area(xr, 0, w, h);
        break;
      case TBGAreaMode::bamTop:
        area(0, 0, w, yt);
        break;
      case TBGAreaMode::bamBottom:
        area(0, yb, w, h);
        break;
      case TBGAreaMode::bamVStripe:
        area(xl, 0, xr, h);
        break;
      case TBGAreaMode::bamHStripe:
        area(0, yt, w, yb);
        break;
      case TBGAreaMode::bamRect:
        area(xl, yt, xr, yb);
        break;
    }
    return;
  }

  // The picture is read again whenever the file may have changed: the decoded one is kept while
  // the file's name, length and modification time stay the same, as decoding a large picture at
  // every pan step is far too slow. One that cannot be read, or that has no pixels to tile with,
  // is dropped without a word; clearing the name may repaint at once.
  TBitmap& picture = BackgroundBitmap();
  const TPictureFileIdentity identity = PictureFileIdentity(image.Name());
  bool loaded = identity.Known && identity == FPictureFile;
  if (!loaded) {
    FPictureFile = TPictureFileIdentity{};
    try {
      picture.LoadFromFile(image.Name());
      loaded = picture.Width() > 0 && picture.Height() > 0;
    } catch (const std::exception&) {
      loaded = false;
    }
    if (loaded) FPictureFile = identity;
  }
  if (!loaded) {
    plain();
    image.SetName("");
    return;
  }

  // The picture's pixels are logical ones: at another scale it is placed as large as they are.
  const int iw = scale.Device.Size(picture.Width()), ih = scale.Device.Size(picture.Height());
  TBitmap enlarged;
  const auto placed = [&]() -> const TBitmap& {
    if (scale.Device.Identity()) return picture;
    enlarged.SetSize(iw, ih);
    enlarged.Canvas()->StretchDraw(platform::Rect(0, 0, iw, ih), picture);
    return enlarged;
  };
  switch (image.FillMode()) {
    case TBkgFill::bfSimple:
      if (!scale.Identity()) Canvas.Pen()->SetWidth(scale.Hairline(TPenStyle::psSolid));
      Canvas.Rectangle(0, 0, w, h);
      if (scale.Device.Identity())
        Canvas.Draw(0, 0, picture);
      else
        Canvas.StretchDraw(platform::Rect(0, 0, iw, ih), picture);
      break;
    case TBkgFill::bfStretch:
      Canvas.StretchDraw(platform::Rect(0, 0, w, h), picture);
      break;
    case TBkgFill::bfTile: {
      const long long nx = (w - 1) / iw + 1;
      const long long ny = (h - 1) / ih + 1;
      DrawTiles(Canvas, placed(), nx * iw, ny * ih);
      break;
    }
  }
}

void TCustomPlotvane::CopyWithCrossHairs(int OffsetX, int OffsetY, TBitmap& Bitmap,
                                         TCanvas& Target) {
  DrawCrossHairs(OffsetX, OffsetY, Bitmap);
  // The chart's pictures are drawn only through their canvases.
  Target.DrawShared(OffsetX, OffsetY, Bitmap);
}

void TCustomPlotvane::DrawCrossHairs(int OffsetX, int OffsetY, TBitmap& Bitmap) {
  bool any = false;
  for (int k = 1; k <= MaxCrossHairs; ++k)
    any = any || CrossHair(k)->Mode() != TCrossHMode::chOff;
  if (!any) return;
  const TPassScale& scale = PassScale();
  TCanvas& c = *Bitmap.Canvas();
  const platform::TColor penColor = c.Pen()->Color();
  const int penWidth = c.Pen()->Width();
  const TPenStyle penStyle = c.Pen()->Style();
  // Control pixels to the bitmap's own.
  const auto line = [&](long long X1, long long Y1, long long X2, long long Y2) {
    c.MoveTo(SaturatingAdd(X1, -static_cast<long long>(OffsetX)),
             SaturatingAdd(Y1, -static_cast<long long>(OffsetY)));
    c.LineTo(SaturatingAdd(X2, -static_cast<long long>(OffsetX)),
             SaturatingAdd(Y2, -static_cast<long long>(OffsetY)));
  };
  const TChartArea area = PassArea();
  const long long left = area.Left, top = area.Top;
  const long long right = area.Right, bottom = area.Bottom;
  const long long arm = scale.Drawing.Length(pixels::kCrossHairBoxArm);
  const long long boxFrom = scale.Drawing.Length(-pixels::kCrossHairBoxHalf);
  const long long boxTo = scale.Drawing.Length(pixels::kCrossHairBoxHalf + 1);
  for (int k = 1; k <= MaxCrossHairs; ++k) {
    const TCrossHair& ch = *CrossHair(k);
    const TCrossHMode mode = ch.Mode();
    if (mode == TCrossHMode::chOff) continue;
    int cx, cy;
    PassWorldToPixel(ch.Layer(), ch.PosX(), ch.PosY(), cx, cy);
    const int width = scale.PenWidth(ch.LineWid(), ch.LineType());
    c.Pen()->SetColor(ch.Color());
    c.Pen()->SetWidth(width);
    c.Pen()->SetStyle(ch.LineType());
    c.Brush()->SetColor(ChartColor());
    const long long hw = width / 2;
    if ((mode == TCrossHMode::chHoriz || mode == TCrossHMode::chBoth) && top + hw < cy &&
        cy < bottom - hw)
      line(left + hw + 1, cy, right - hw, cy);
    if ((mode == TCrossHMode::chVert || mode == TCrossHMode::chBoth) && left + hw < cx &&
        cx < right - hw)
      line(cx, top + hw + 1, cx, bottom - hw);
    if (mode == TCrossHMode::chBox) {
      // Far-off positions are held to the same band as every other converted point.
      ClampPoint(cx, cy);
      line(cx - arm, cy, cx + arm, cy);
      line(cx, cy - arm, cx, cy + arm);
      c.Rectangle(SaturatingAdd(cx + boxFrom, -static_cast<long long>(OffsetX)),
                  SaturatingAdd(cy + boxFrom, -static_cast<long long>(OffsetY)),
                  SaturatingAdd(cx + boxTo, -static_cast<long long>(OffsetX)),
                  SaturatingAdd(cy + boxTo, -static_cast<long long>(OffsetY)));
    }
  }
  c.Pen()->SetColor(penColor);
  c.Pen()->SetWidth(penWidth);
  c.Pen()->SetStyle(penStyle);
}

}  // namespace zrb
