#include "plotvane/scale/Scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "plotvane/scale/ScaleDrawer.h"

namespace zrb {

TScale::TScale(platform::TComponent* AOwner) : platform::TCustomControl(AOwner) {
  FDateFormat = std::make_unique<TDTLabel>();
  SetDefaultDateFormat(*FDateFormat);
  FDateFormat->OnChange = [this](platform::TObject*) { RequestRepaint(); };
  platform::TCustomControl::SetBounds(Left(), Top(), 400, 400);
  UpdateScaleMapping();
}

TScale::~TScale() {
  FLiveness.End();
}

// --- lifecycle -------------------------------------------------------------------------------

void TScale::CreateWnd() {
  platform::TCustomControl::CreateWnd();
  FSuppressPaint = false;
}

void TScale::Loaded() {
  platform::TCustomControl::Loaded();
  UpdateScaleMapping();
  FLoadPending = false;
  RequestRepaint();
}

void TScale::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  platform::TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  UpdateScaleMapping();
  RequestRepaint();
}

// --- operations for an owner -----------------------------------------------------------------

void TScale::SetSuppressPaint(bool Value) {
  if (Value == FSuppressPaint) return;
  FSuppressPaint = Value;
  if (!Value) RequestRepaint();
}

void TScale::PaintOnce() {
  // Suppression comes back however the drawing ends: an exception from a tick event or from
  // building a label, or a handler that destroyed this scale (then nothing is touched).
  class TRestore {
   public:
    explicit TRestore(TScale& Scale)
        : FScale(Scale), FAlive(Scale.Watch()), FPrevious(Scale.FSuppressPaint) {}
    ~TRestore() {
      if (!FAlive.Dead()) FScale.FSuppressPaint = FPrevious;
    }

   private:
    TScale& FScale;
    const TLiveness::TWatch FAlive;
    const bool FPrevious;
  };
  const TRestore restore(*this);
  FSuppressPaint = false;
  RequestRepaint();
}

void TScale::SetEmbedded(bool Value) {
  if (Value == FEmbedded) return;
  FEmbedded = Value;
  RequestRepaint();
}

void TScale::SetExternalCanvas(platform::TCanvas* Canvas, int X, int Y) {
  FExternalCanvas = Canvas;
  FExternalOffsetX = X;
  FExternalOffsetY = Y;
}

// A transparent standalone scale draws on top of whatever lies beneath it, so it must wait for
// the window system's repaint; everything else can draw at once.
void TScale::RequestRepaint() {
  if (!FTransparent || FEmbedded)
    Paint();
  else
    Invalidate();
}

double TScale::TickValue(int Index) const {
  if (Index < 1 || Index > FTicks.Count()) return 0.0;
  return FTicks.Values()[static_cast<std::size_t>(Index - 1)];
}

TTickSettings TScale::TickSettings() const {
  TTickSettings s;
  s.RangeLow = FRangeLow;
  s.RangeHigh = FRangeHigh;
  s.MinTicks = FMinTicks;
  s.ShortTicks = FShortTicks;
  s.Logarithmic = FLogarithmic;
  s.LabelType = FLabelType;
  s.DecPlaces = FDecPlaces;
  s.UserTickText = FUserTickText;
  s.ScaleInscript = FScaleInscript;
  s.TimeFormat = FDateFormat->TimeFormat();
  s.DateSeparator = FDateFormat->DateSeparator();
  s.TimeSeparator = FDateFormat->TimeSeparator();
  s.YearLength = FDateFormat->YearLength();
  s.MonthName = FDateFormat->MonthName();
  s.DateForTime = FDateFormat->DateForTime();
  s.DateOrder = FDateFormat->DateOrder();
  s.Map = AxisMap();
  s.Horizontal = s.Map.Horizontal;
  return s;
}

TTickList TScale::TickList() const {
  return BuildTickList(TickSettings());
}

// --- mapping ---------------------------------------------------------------------------------

bool TScale::IsHorizontal() const {
  return FScaleType == TScaleType::sctXB || FScaleType == TScaleType::sctXT;
}

void TScale::UpdateScaleMapping() {
  if (IsLoading() || FRangeHigh == FRangeLow) return;
  const long double low = FRangeLow;
  const long double high = FRangeHigh;
  const bool horizontal = IsHorizontal();
  const long double extent = horizontal ? Width() : Height();
  const long double marginStart = horizontal ? FMarginLeft : FMarginTop;
  const long double marginEnd = horizontal ? FMarginRight : FMarginBottom;
  const long double length = extent - marginStart - marginEnd - 1;
  if (length <= 0) {
    FScaleFactor = 0;
    FScaleOffset = static_cast<double>(extent / 2);
    return;
  }
  long double factor = 0;
  long double offset = 0;
  if (FLogarithmic) {
    if (!(low > 0 && high > 0)) return;
    const long double lnLow = std::log(low);
    const long double lnHigh = std::log(high);
    // Horizontal scales grow to the right from RangeLow, vertical ones downwards from RangeHigh.
    factor = horizontal ? length / (lnHigh - lnLow) : length / (lnLow - lnHigh);
    offset = marginStart - (horizontal ? lnLow : lnHigh) * factor;
  } else {
    factor = horizontal ? length / (high - low) : length / (low - high);
    offset = marginStart - (horizontal ? low : high) * factor;
  }
  FScaleFactor = static_cast<double>(factor);
  FScaleOffset = static_cast<double>(offset);
}

TScalePictureKey TScale::PictureKey() const {
  TScalePictureKey key;
  // As Paint decides; an embedded scale draws only while visible.
  if ((!Visible() && (!IsDesigning() || FEmbedded)) || IsLoading()) return key;
  key.Draws = true;
  key.Ticks = TickSettings();
  key.ScaleType = FScaleType;
  key.Width = Width();
  key.Height = Height();
  key.MarginTop = FMarginTop;
  key.MarginBottom = FMarginBottom;
  key.MarginLeft = FMarginLeft;
  key.MarginRight = FMarginRight;
  key.ExternalCanvas = FExternalCanvas;
  key.ExternalOffsetX = FExternalOffsetX;
  key.ExternalOffsetY = FExternalOffsetY;
  key.Transparent = FTransparent;
  key.ShowBaseLine = FShowBaseLine;
  key.ColorScale = FColorScale;
  key.ColorBackGnd = FColorBackGnd;
  key.FrameStyle = FFrameStyle;
  key.FrameLineColor = FFrameColors.LineColor;
  key.FrameShadowColor = FFrameColors.ShadowColor;
  key.FrameHighlightColor = FFrameColors.HighlightColor;
  key.Caption = FCaption;
  key.CaptionPosX = FCaptionPosX;
  key.CaptionPosY = FCaptionPosY;
  key.CaptionAlignment = FCaptionAlignment;
  key.CaptionAnchor = FCaptionAnchor;
  const platform::TFont& font = *Font();
  key.FontName = font.Name();
  key.FontHeight = font.Height();
  key.FontColor = font.Color();
  key.FontStyle = font.Style();
  key.FontCharset = font.Charset();
  return key;
}

TAxisMap TScale::AxisMap() const {
  TAxisMap map;
  map.Factor = FScaleFactor;
  map.Offset = FScaleOffset;
  map.Logarithmic = FLogarithmic;
  map.Horizontal = IsHorizontal();
  map.Ascending = FRangeHigh >= FRangeLow;
  map.Extent = map.Horizontal ? Width() : Height();
  return map;
}

int TScale::ValueToPixel(double Value) const {
  return AxisValueToPixel(AxisMap(), Value);
}

// --- paint -----------------------------------------------------------------------------------

int TScale::AxisPosition(int Width, int Height) const {
  std::int64_t pos = 0;
  switch (FScaleType) {
    case TScaleType::sctXB:
      pos = std::int64_t{Height} - FMarginBottom - 1;
      break;
    case TScaleType::sctXT:
      pos = FMarginTop;
      break;
    case TScaleType::sctYL:
      pos = FMarginLeft;
      break;
    case TScaleType::sctYR:
      pos = std::int64_t{Width} - FMarginRight - 1;
      break;
  }
  return static_cast<int>(std::clamp<std::int64_t>(pos, INT32_MIN + 1, INT32_MAX));
}

void TScale::DrawScaleAndBaseLine(platform::TCanvas& Canvas, int AxisPos) {
  const int w = Width();
  const int h = Height();
  if (IsHorizontal()) {
    DrawHorizScale(Canvas, AxisPos);
    if (FShowBaseLine) {
      Canvas.MoveTo(FMarginLeft, AxisPos);
      Canvas.LineTo(static_cast<int>(std::int64_t{w} - FMarginRight - 1), AxisPos);
    }
  } else {
    DrawVertScale(Canvas, AxisPos);
    if (FShowBaseLine) {
      Canvas.MoveTo(AxisPos, FMarginTop);
      Canvas.LineTo(AxisPos, static_cast<int>(std::int64_t{h} - FMarginBottom - 1));
    }
  }
}

void TScale::Paint() {
  if (!Visible() && (!IsDesigning() || FEmbedded)) return;
  if (IsLoading() || FSuppressPaint) return;
  try {
    FRepaintGate.Run(FLiveness, [this] { PaintPass(); });
  } catch (const TScaleDrawingAbandoned&) {
    // A handler destroyed this scale; nothing of it may be touched any more.
  }
}

void TScale::PaintPass() {
  const TLiveness::TWatch alive = Watch();
  platform::TCanvas* target = FExternalCanvas ? FExternalCanvas : Canvas();
  const int ox = FExternalCanvas ? FExternalOffsetX : 0;
  const int oy = FExternalCanvas ? FExternalOffsetY : 0;
  target->SetFont(Font());
  if (OnBeforeScaleRendered) OnBeforeScaleRendered(this, target);
  if (alive.Dead()) throw TScaleDrawingAbandoned();

  const int w = Width();
  const int h = Height();
  if (FTransparent) {
    target->Pen()->SetColor(FColorScale);
    // The offsets move only the axis line across the scale; along the axis the margins and the
    // mapping place everything.
    const int across = IsHorizontal() ? oy : ox;
    const int axisPos = static_cast<int>(std::clamp<std::int64_t>(
        std::int64_t{AxisPosition(w, h)} + across, INT32_MIN + 1, INT32_MAX));
    DrawScaleAndBaseLine(*target, axisPos);
    if (OnAfterScaleRendered) OnAfterScaleRendered(this, target);
    return;
  }

  platform::TBitmap bitmap(w, h);
  platform::TCanvas& bc = *bitmap.Canvas();
  bc.SetFont(Font());
  bc.Pen()->SetColor(FColorBackGnd);
  bc.Brush()->SetColor(FColorBackGnd);
  bc.Rectangle(0, 0, w, h);
  bc.Pen()->SetColor(FColorScale);
  DrawScaleAndBaseLine(bc, AxisPosition(w, h));
  if (OnAfterScaleRendered) OnAfterScaleRendered(this, &bc);
  if (alive.Dead()) throw TScaleDrawingAbandoned();
  DrawFrame(bc, FFrameStyle, 0, 0, w - 1, h - 1, FFrameColors);
  target->Draw(ox, oy, bitmap);
}

void TScale::DrawHorizScale(platform::TCanvas& Canvas, int AxisPos) {
  DrawScale(Canvas, AxisPos, true);
}

void TScale::DrawVertScale(platform::TCanvas& Canvas, int AxisPos) {
  DrawScale(Canvas, AxisPos, false);
}

void TScale::DrawScale(platform::TCanvas& Canvas, int AxisPos, bool Horizontal) {
  TTickSettings settings = TickSettings();
  settings.Horizontal = Horizontal;
  TScaleDrawer(*this, Canvas, AxisPos, Horizontal, FTicks).Draw(BuildTickList(settings));
}

// --- copying ---------------------------------------------------------------------------------

void TScale::CopyDateFormat(const TDTLabel& Source) {
  // The owned object keeps reporting to this scale, whatever handler the source has.
  auto handler = std::move(FDateFormat->OnChange);
  FDateFormat->Assign(&Source);
  FDateFormat->OnChange = std::move(handler);
}

void TScale::Assign(const platform::TPersistent* Source) {
  const auto* src = dynamic_cast<const TScale*>(Source);
  if (src == nullptr) {
    platform::TCustomControl::Assign(Source);
    return;
  }
  if (src == this) return RequestRepaint();
  FFrameStyle = src->FFrameStyle;
  FColorBackGnd = src->FColorBackGnd;
  FColorScale = src->FColorScale;
  FFrameColors = src->FFrameColors;
  FColorScheme = src->FColorScheme;
  OnScaleTickDrawn = src->OnScaleTickDrawn;
  OnBeforeTickLabel = src->OnBeforeTickLabel;
  FLogarithmic = src->FLogarithmic;
  FScaleFactor = src->FScaleFactor;
  FScaleOffset = src->FScaleOffset;
  FRangeHigh = src->FRangeHigh;
  FRangeLow = src->FRangeLow;
  FShortTicks = src->FShortTicks;
  FMinTicks = src->FMinTicks;
  FDecPlaces = src->FDecPlaces;
  FShowBaseLine = src->FShowBaseLine;
  FTransparent = src->FTransparent;
  FLabelType = src->FLabelType;
  CopyDateFormat(*src->FDateFormat);
  FMarginTop = src->FMarginTop;
  FMarginBottom = src->FMarginBottom;
  FMarginLeft = src->FMarginLeft;
  FMarginRight = src->FMarginRight;
  FCaptionPosX = src->FCaptionPosX;
  FCaptionPosY = src->FCaptionPosY;
  FUserTickText = src->FUserTickText;
  FScaleInscript = src->FScaleInscript;
  FTicks = src->FTicks;
  FCaption = src->FCaption;
  FCaptionAnchor = src->FCaptionAnchor;
  FCaptionAlignment = src->FCaptionAlignment;
  FScaleType = src->FScaleType;
  // A scale that belongs to a chart draws only on its own chart's picture and only when that
  // chart paints: it keeps its target and its suppression. Copying them from a scale caught in
  // the middle of its chart's paint would draw this axis on the other chart's picture, and keep
  // it drawing at every setter afterwards.
  if (!FEmbedded) {
    FExternalCanvas = src->FExternalCanvas;
    FExternalOffsetX = src->FExternalOffsetX;
    FExternalOffsetY = src->FExternalOffsetY;
    FSuppressPaint = src->FSuppressPaint;
  }
  RequestRepaint();
}

void TScale::AssignTo(platform::TPersistent* Dest) const {
  if (auto* dst = dynamic_cast<TScale*>(Dest)) {
    dst->Assign(this);
    return;
  }
  platform::TCustomControl::AssignTo(Dest);
}

}  // namespace zrb
