/*
 * Turns an axis's range, margins and size into a linear or logarithmic value-to-pixel mapping and
 * draws the axis with it. A change of bounds or the end of loading first recomputes the mapping,
 * then asks for a repaint; Paint checks whether drawing is allowed and runs PaintPass, which fixes
 * the pixel geometry, picks the target canvas and hands the ticks to a TScaleDrawer. Logical and
 * device drawing share this path and differ in the geometry they pass along. An owner drives the
 * same path through PaintOnce and PaintOnceAt, which change the paint state for one drawing and
 * then put it back. Application handlers run in the middle of a pass and may destroy the scale, so
 * a liveness watch is consulted before members are used again.
 */
#include "plotvane/scale/Scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "plotvane/scale/ScaleDrawer.h"

namespace zrb {

TScale::TScale(platform::TComponent* AOwner) : platform::TCustomControl(AOwner) {
  FDateFormat = std::make_unique<TDTLabel>();
  // The defaults go in before OnChange is attached, so filling them in cannot ask a half-built
  // scale to repaint.
  SetDefaultDateFormat(*FDateFormat);
  FDateFormat->OnChange = [this](platform::TObject*) { RequestRepaint(); };
  // The qualified call goes past TScale::SetBounds, which would also request a repaint; the
  // mapping is then computed by hand below.
  platform::TCustomControl::SetBounds(Left(), Top(), 400, 400);
  UpdateScaleMapping();
}

TScale::~TScale() {
  // Liveness ends before the members are torn down, so a watch held further up the call stack
  // finds the scale dead as soon as its destruction starts.
  FLiveness.End();
}

// --- lifecycle -------------------------------------------------------------------------------

void TScale::CreateWnd() {
  platform::TCustomControl::CreateWnd();
  FSuppressPaint = false;
}

void TScale::Loaded() {
  platform::TCustomControl::Loaded();
  // UpdateScaleMapping does nothing while the control is loading, so the mapping for the loaded
  // range and margins is made up for here, before the repaint that uses it.
  UpdateScaleMapping();
  FLoadPending = false;
  RequestRepaint();
}

void TScale::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  platform::TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // The mapping reads Width and Height, so it has to follow the base class call and precede the
  // repaint.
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
      // The watch is asked first because FScale is a dangling reference once the scale is gone.
      // The former value is put back rather than plain true, so a scale that was not suppressed
      // stays that way.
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

// Sets up a foreign picture for the length of one PaintOnce. The external offsets are left as they
// are and still apply, taken through the new ratio.
void TScale::PaintOnceAt(platform::TCanvas& Canvas, const platform::TDeviceScale& Scale,
                         int Multiple, const TScaleDeviceBox* Box) {
  class TRestore {
   public:
    explicit TRestore(TScale& S)
        : FScale(S),
          FAlive(S.Watch()),
          FCanvas(S.FExternalCanvas),
          FRatio(S.DeviceScale().Ratio()),
          FMultiple(S.FPixelMultiple),
          FBox(S.FDeviceBox) {}
    ~TRestore() {
      // PaintOnce has already run its own restore by now, and both stop here if a handler
      // destroyed the scale.
      if (FAlive.Dead()) return;
      FScale.FExternalCanvas = FCanvas;
      FScale.SetDeviceRatio(FRatio);
      // The field is written directly because the saved multiple has already been through the
      // lower limit of SetPixelMultiple.
      FScale.FPixelMultiple = FMultiple;
      FScale.FDeviceBox = FBox;
    }

   private:
    TScale& FScale;
    const TLiveness::TWatch FAlive;
    platform::TCanvas* const FCanvas;
    const double FRatio;
    const int FMultiple;
    const TScaleDeviceBox* const FBox;
  };
  const TRestore restore(*this);
  FExternalCanvas = &Canvas;
  SetDeviceRatio(Scale.Ratio());
  SetPixelMultiple(Multiple);
  // Only the pointer is kept, so Box must live until PaintOnce returns; the restore then drops it
  // again.
  FDeviceBox = Box;
  PaintOnce();
}

void TScale::SetEmbedded(bool Value) {
  if (Value == FEmbedded) return;
  // The flag is set before the repaint, so RequestRepaint already chooses between painting and
  // invalidating by the new state.
  FEmbedded = Value;
  RequestRepaint();
}

void TScale::SetExternalCanvas(platform::TCanvas* Canvas, int X, int Y) {
  // A null Canvas sends PaintPass back to the control's own canvas, and the offsets are then
  // ignored. A canvas that is set must outlive its use here or be replaced first.
  FExternalCanvas = Canvas;
  FExternalOffsetX = X;
  FExternalOffsetY = Y;
}

// A transparent standalone scale draws on top of whatever lies beneath it, so it must wait for
// the window system's repaint; everything else can draw at once.
void TScale::RequestRepaint() {
  if (!FSettings.Look.Transparent || FEmbedded)
    Paint();
  else
    Invalidate();
}

double TScale::TickValue(int Index) const {
  // Index counts from 1: with 5 recorded ticks, 1 reads entry 0, while 0 and 6 both give 0.0.
  // Since 0.0 can also be a real tick value, callers that must tell them apart check NumTicks.
  if (Index < 1 || Index > FTicks.Count()) return 0.0;
  return FTicks.Values()[static_cast<std::size_t>(Index - 1)];
}

TTickSettings TScale::TickSettings() const {
  TTickSettings s;
  s.RangeLow = FSettings.Range.RangeLow;
  s.RangeHigh = FSettings.Range.RangeHigh;
  s.MinTicks = FSettings.Labels.MinTicks;
  s.ShortTicks = FSettings.Labels.ShortTicks;
  s.Logarithmic = FSettings.Range.Logarithmic;
  s.LabelType = FSettings.Labels.LabelType;
  s.DecPlaces = FSettings.Labels.DecPlaces;
  s.UserTickText = FSettings.Labels.UserTickText;
  s.ScaleInscript = FSettings.Labels.ScaleInscript;
  s.TimeFormat = FDateFormat->TimeFormat();
  s.DateSeparator = FDateFormat->DateSeparator();
  s.TimeSeparator = FDateFormat->TimeSeparator();
  s.YearLength = FDateFormat->YearLength();
  s.MonthName = FDateFormat->MonthName();
  s.DateForTime = FDateFormat->DateForTime();
  s.DateOrder = FDateFormat->DateOrder();
  // This is the logical mapping, also when the drawing goes to a device picture. DrawScale may
  // replace Horizontal afterwards with the direction its caller asked for.
  s.Map = AxisMap();
  s.Horizontal = s.Map.Horizontal;
  return s;
}

TTickList TScale::TickList() const {
  // Builds a fresh list and leaves FTicks alone, so asking for the ticks does not disturb those
  // recorded by the last drawing.
  return BuildTickList(TickSettings());
}

// --- mapping ---------------------------------------------------------------------------------

bool TScale::IsHorizontal() const {
  return FSettings.Placement.ScaleType == TScaleType::sctXB ||
         FSettings.Placement.ScaleType == TScaleType::sctXT;
}

namespace {

// The factor and offset of an axis Extent pixels long between its two margins; Factor and Offset
// stay as they are where the range gives none (equal ends, a logarithmic end not above 0).
void MapAxis(double Low, double High, bool Logarithmic, bool Horizontal, long double Extent,
             long double MarginStart, long double MarginEnd, double& Factor, double& Offset) {
  // Equal ends would divide by zero below.
  if (High == Low) return;
  const long double low = Low;
  const long double high = High;
  // The 1 is taken off because the last pixel before the far margin is itself part of the axis. An
  // extent of 400 with margins of 20 gives 359, so a horizontal range of 0..100 gets factor 3.59
  // and offset 20: 0 lands on 20 and 100 on 379.
  const long double length = Extent - MarginStart - MarginEnd - 1;
  if (length <= 0) {
    // The margins leave no room, so every value falls on the middle: an extent of 30 with margins
    // of 20 gives a length of -11, factor 0 and offset 15.
    Factor = 0;
    Offset = static_cast<double>(Extent / 2);
    return;
  }
  long double factor = 0;
  long double offset = 0;
  if (Logarithmic) {
    // Written as a negated test so that a NaN end is turned away along with zero and negative
    // ones.
    if (!(low > 0 && high > 0)) return;
    const long double lnLow = std::log(low);
    const long double lnHigh = std::log(high);
    // Horizontal scales grow to the right from RangeLow, vertical ones downwards from RangeHigh.
    factor = Horizontal ? length / (lnHigh - lnLow) : length / (lnLow - lnHigh);
    offset = MarginStart - (Horizontal ? lnLow : lnHigh) * factor;
  } else {
    // For a vertical 0..100 scale with length 359 and top margin 20 the factor is -3.59 and the
    // offset 379, so 100 lands on 20 at the top and 0 on 379 at the bottom.
    factor = Horizontal ? length / (high - low) : length / (low - high);
    offset = MarginStart - (Horizontal ? low : high) * factor;
  }
  Factor = static_cast<double>(factor);
  Offset = static_cast<double>(offset);
}

}  // namespace

void TScale::UpdateScaleMapping() {
  if (IsLoading()) return;
  const bool horizontal = IsHorizontal();
  // MapAxis writes the two fields only when it finds a mapping, so a range that gives none leaves
  // the previous factor and offset in force.
  MapAxis(FSettings.Range.RangeLow, FSettings.Range.RangeHigh, FSettings.Range.Logarithmic,
          horizontal, horizontal ? Width() : Height(),
          horizontal ? FSettings.Placement.MarginLeft : FSettings.Placement.MarginTop,
          horizontal ? FSettings.Placement.MarginRight : FSettings.Placement.MarginBottom,
          FScaleFactor, FScaleOffset);
}

TScalePictureKey TScale::PictureKey() const {
  TScalePictureKey key;
  // As Paint decides; an embedded scale draws only while visible.
  if ((!Visible() && (!IsDesigning() || FEmbedded)) || IsLoading()) return key;
  // FSuppressPaint is not looked at, because PaintOnce lifts it for its own drawing. A newly added
  // look setting has to be copied below as well, or a changed scale could still match the key of
  // its old picture.
  key.Draws = true;
  key.Ticks = TickSettings();
  key.ScaleType = FSettings.Placement.ScaleType;
  key.Width = Width();
  key.Height = Height();
  key.MarginTop = FSettings.Placement.MarginTop;
  key.MarginBottom = FSettings.Placement.MarginBottom;
  key.MarginLeft = FSettings.Placement.MarginLeft;
  key.MarginRight = FSettings.Placement.MarginRight;
  // Canvases are compared by address, not by content.
  key.ExternalCanvas = FExternalCanvas;
  key.ExternalOffsetX = FExternalOffsetX;
  key.ExternalOffsetY = FExternalOffsetY;
  key.Transparent = FSettings.Look.Transparent;
  key.ShowBaseLine = FSettings.Look.ShowBaseLine;
  key.ColorScale = FSettings.Look.ColorScale;
  key.ColorBackGnd = FSettings.Look.ColorBackGnd;
  key.FrameStyle = FSettings.Look.FrameStyle;
  key.FrameLineColor = FSettings.Look.FrameColors.LineColor;
  key.FrameShadowColor = FSettings.Look.FrameColors.ShadowColor;
  key.FrameHighlightColor = FSettings.Look.FrameColors.HighlightColor;
  key.Caption = FSettings.Caption.Caption;
  key.CaptionPosX = FSettings.Caption.CaptionPosX;
  key.CaptionPosY = FSettings.Caption.CaptionPosY;
  key.CaptionAlignment = FSettings.Caption.CaptionAlignment;
  key.CaptionAnchor = FSettings.Caption.CaptionAnchor;
  const platform::TFont& font = *Font();
  key.FontName = font.Name();
  key.FontHeight = font.Height();
  key.FontColor = font.Color();
  key.FontStyle = font.Style();
  key.FontCharset = font.Charset();
  key.FontDeviceRatio = font.DeviceScale().Ratio();
  key.DeviceRatio = DeviceScale().Ratio();
  key.PixelMultiple = FPixelMultiple;
  return key;
}

TAxisMap TScale::AxisMap() const {
  TAxisMap map;
  map.Factor = FScaleFactor;
  map.Offset = FScaleOffset;
  map.Logarithmic = FSettings.Range.Logarithmic;
  map.Horizontal = IsHorizontal();
  // Equal ends count as ascending.
  map.Ascending = FSettings.Range.RangeHigh >= FSettings.Range.RangeLow;
  map.Extent = map.Horizontal ? Width() : Height();
  return map;
}

int TScale::ValueToPixel(double Value) const {
  return AxisValueToPixel(AxisMap(), Value);
}

// --- paint -----------------------------------------------------------------------------------

TScaleDrawGeometry TScale::DrawGeometry(const platform::TDeviceScale& Scale, int Multiple) const {
  // AxisPos and LogicalAxisPos are left for the caller to fill in, since they depend on offsets
  // this method does not apply.
  TScaleDrawGeometry g;
  g.Scale = Scale;
  g.Multiple = Multiple;
  // Both conditions are needed: at the identity with a multiple of 2 the fixed pixel quantities
  // still have to grow, which the path below takes care of.
  g.Logical = Scale.Identity() && Multiple == 1;
  if (g.Logical) {
    g.Width = Width();
    g.Height = Height();
    g.MarginTop = FSettings.Placement.MarginTop;
    g.MarginBottom = FSettings.Placement.MarginBottom;
    g.MarginLeft = FSettings.Placement.MarginLeft;
    g.MarginRight = FSettings.Placement.MarginRight;
    g.CaptionPosX = FSettings.Caption.CaptionPosX;
    g.CaptionPosY = FSettings.Caption.CaptionPosY;
    g.Map = AxisMap();
    g.Metrics = LogicalScaleMetrics;
    return g;
  }
  // An owner's box is used as it stands, without going through Scale again. It holds no caption
  // offsets, so those are scaled in both cases.
  if (FDeviceBox != nullptr) {
    g.Width = FDeviceBox->Width;
    g.Height = FDeviceBox->Height;
    g.MarginTop = FDeviceBox->MarginTop;
    g.MarginBottom = FDeviceBox->MarginBottom;
    g.MarginLeft = FDeviceBox->MarginLeft;
    g.MarginRight = FDeviceBox->MarginRight;
  } else {
    g.Width = Scale.Size(Width());
    g.Height = Scale.Size(Height());
    g.MarginTop = Scale.Length(FSettings.Placement.MarginTop);
    g.MarginBottom = Scale.Length(FSettings.Placement.MarginBottom);
    g.MarginLeft = Scale.Length(FSettings.Placement.MarginLeft);
    g.MarginRight = Scale.Length(FSettings.Placement.MarginRight);
  }
  g.CaptionPosX = Scale.Length(FSettings.Caption.CaptionPosX);
  g.CaptionPosY = Scale.Length(FSettings.Caption.CaptionPosY);
  g.Metrics = LogicalScaleMetrics.At(Scale, Multiple);
  // The device axis is mapped as a scale of the device size would map it, so its ends land on
  // the device pixels of the margins; where the range gives no mapping the logical one, scaled,
  // stands in for it, as it does for the logical drawing.
  g.Map = AxisMap();
  const bool horizontal = g.Map.Horizontal;
  g.Map.Extent = horizontal ? g.Width : g.Height;
  // This scaled mapping is the fallback that MapAxis overwrites when it can. With 0..100 on 800
  // device pixels and margins of 40, scaling 3.59 by 2 would end the axis at 40 + 718 = 758, while
  // mapping afresh gives length 719 and ends it at 759, the last pixel before the margin.
  g.Map.Factor *= Scale.Ratio();
  g.Map.Offset *= Scale.Ratio();
  MapAxis(FSettings.Range.RangeLow, FSettings.Range.RangeHigh, FSettings.Range.Logarithmic,
          horizontal, g.Map.Extent, horizontal ? g.MarginLeft : g.MarginTop,
          horizontal ? g.MarginRight : g.MarginBottom, g.Map.Factor, g.Map.Offset);
  return g;
}

int TScale::AxisPosition(const TScaleDrawGeometry& G) const {
  // Worked out in 64 bits so that a very large margin cannot overflow before the clamp. A bottom
  // margin of 20 on a height of 400 gives 379.
  std::int64_t pos = 0;
  switch (FSettings.Placement.ScaleType) {
    case TScaleType::sctXB:
      pos = std::int64_t{G.Height} - G.MarginBottom - 1;
      break;
    case TScaleType::sctXT:
      pos = G.MarginTop;
      break;
    case TScaleType::sctYL:
      pos = G.MarginLeft;
      break;
    case TScaleType::sctYR:
      pos = std::int64_t{G.Width} - G.MarginRight - 1;
      break;
  }
  return static_cast<int>(std::clamp<std::int64_t>(pos, INT32_MIN + 1, INT32_MAX));
}

void TScale::DrawScaleAndBaseLine(platform::TCanvas& Canvas, const TScaleDrawGeometry& G) {
  // The caller must have set AxisPos. The base line is drawn after the ticks and runs between the
  // pixels the mapping gives the two ends of the range.
  const int axisPos = G.AxisPos;
  if (IsHorizontal()) {
    DrawScale(Canvas, G, true);
    if (FSettings.Look.ShowBaseLine) {
      Canvas.MoveTo(G.MarginLeft, axisPos);
      Canvas.LineTo(static_cast<int>(std::int64_t{G.Width} - G.MarginRight - 1), axisPos);
    }
  } else {
    DrawScale(Canvas, G, false);
    if (FSettings.Look.ShowBaseLine) {
      Canvas.MoveTo(axisPos, G.MarginTop);
      Canvas.LineTo(axisPos, static_cast<int>(std::int64_t{G.Height} - G.MarginBottom - 1));
    }
  }
}

void TScale::Paint() {
  // An invisible scale is still drawn in the designer, unless it is embedded.
  if (!Visible() && (!IsDesigning() || FEmbedded)) return;
  if (IsLoading() || FSuppressPaint) return;
  try {
    // A handler that changes a setting can bring about another Paint during this one; that call
    // goes through the gate too, not straight into PaintPass.
    FRepaintGate.Run(FLiveness, [this] { PaintPass(); });
  } catch (const TScaleDrawingAbandoned&) {
    // A handler destroyed this scale; nothing of it may be touched any more.
  }
}

const platform::TBitmap* TScale::DevicePicture() {
  // The identity is tested as well as the flag, because the bitmap keeps the picture of an earlier
  // device paint after the ratio has gone back to the identity.
  if (DeviceScale().Identity() || !FDevicePictureDrawn) return nullptr;
  return &FDevicePicture;
}

void TScale::SetPixelMultiple(int Multiple) {
  FPixelMultiple = std::max(1, Multiple);
}

void TScale::PaintPass() {
  // Taken before any handler can run, and kept on the stack so that it can still be asked after
  // the scale is gone.
  const TLiveness::TWatch alive = Watch();
  const platform::TDeviceScale& scale = DeviceScale();
  TScaleDrawGeometry g = DrawGeometry(scale, FPixelMultiple);
  platform::TCanvas* target = FExternalCanvas ? FExternalCanvas : Canvas();
  // An external canvas already is a picture at this scale, so only a drawing without one is
  // diverted to the scale's own device picture.
  if (!FExternalCanvas && !scale.Identity()) {
    FDevicePicture.SetSize(g.Width, g.Height);
    FDevicePictureDrawn = true;
    target = FDevicePicture.Canvas();
  }
  const int ox = FExternalCanvas ? scale.Length(FExternalOffsetX) : 0;
  const int oy = FExternalCanvas ? scale.Length(FExternalOffsetY) : 0;
  // Declared at this level because drawFont may point into it until the end of the pass. Scaling a
  // copy leaves the control's own font at its logical size.
  std::optional<platform::TFont> deviceFont;
  const platform::TFont* drawFont = Font();
  if (!scale.Identity()) {
    deviceFont.emplace();
    deviceFont->Assign(Font());
    deviceFont->ScaleToDevice(scale);
    drawFont = &*deviceFont;
  }
  target->SetFont(drawFont);
  if (OnBeforeScaleRendered) OnBeforeScaleRendered(this, target);
  // Everything below reads members again. The exception unwinds the pass up to Paint, which
  // swallows it.
  if (alive.Dead()) throw TScaleDrawingAbandoned();

  const int w = g.Width;
  const int h = g.Height;
  if (FSettings.Look.Transparent) {
    target->Pen()->SetColor(FSettings.Look.ColorScale);
    // The offsets move only the axis line across the scale; along the axis the margins and the
    // mapping place everything.
    const bool horizontal = IsHorizontal();
    const int across = horizontal ? oy : ox;
    // At the identity, an sctXB scale 400 high with a bottom margin of 20 and an external Y offset
    // of 100 gets its line at 379 + 100 = 479.
    g.AxisPos = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{AxisPosition(g)} + across, INT32_MIN + 1, INT32_MAX));
    g.LogicalAxisPos = g.AxisPos;
    if (g.Logical) {
      DrawScaleAndBaseLine(*target, g);
    } else {
      // Events report logical pixels, so the logical axis position is computed from its own
      // geometry rather than divided back from the rounded device one.
      const TScaleDrawGeometry logical = DrawGeometry(platform::TDeviceScale(), 1);
      const int logicalAcross = horizontal ? FExternalOffsetY : FExternalOffsetX;
      g.LogicalAxisPos = static_cast<int>(std::clamp<std::int64_t>(
          std::int64_t{AxisPosition(logical)} + (FExternalCanvas ? logicalAcross : 0),
          INT32_MIN + 1, INT32_MAX));
      // The canvas is the owner's: its pen goes back to the width it had.
      const int penWidth = target->Pen()->Width();
      target->Pen()->SetWidth(g.Metrics.Line);
      DrawScaleAndBaseLine(*target, g);
      // Asked before the pen is touched, since the target may be the scale's own canvas and have
      // gone with it.
      if (alive.Dead()) throw TScaleDrawingAbandoned();
      target->Pen()->SetWidth(penWidth);
    }
    // This pass uses no member after this handler, so no watch check follows.
    if (OnAfterScaleRendered) OnAfterScaleRendered(this, target);
    return;
  }

  // The opaque scale is put together in a local bitmap and reaches the target in a single Draw at
  // the end, with background, axis and frame complete.
  platform::TBitmap bitmap(w, h);
  platform::TCanvas& bc = *bitmap.Canvas();
  bc.SetFont(drawFont);
  // Pen and brush share the background colour, so the filled rectangle shows no outline; the pen
  // then changes to the scale's colour for the axis.
  bc.Pen()->SetColor(FSettings.Look.ColorBackGnd);
  bc.Brush()->SetColor(FSettings.Look.ColorBackGnd);
  bc.Rectangle(0, 0, w, h);
  bc.Pen()->SetColor(FSettings.Look.ColorScale);
  // The external offsets are not added here, unlike in the transparent case: the bitmap starts at
  // its own origin and Draw moves it as a whole.
  g.AxisPos = AxisPosition(g);
  g.LogicalAxisPos =
      g.Logical ? g.AxisPos : AxisPosition(DrawGeometry(platform::TDeviceScale(), 1));
  // The width need not be put back, because the canvas belongs to the local bitmap.
  if (!g.Logical) bc.Pen()->SetWidth(g.Metrics.Line);
  DrawScaleAndBaseLine(bc, g);
  // The handler gets the bitmap's canvas, so what it draws becomes part of the picture and lies
  // beneath the frame.
  if (OnAfterScaleRendered) OnAfterScaleRendered(this, &bc);
  if (alive.Dead()) throw TScaleDrawingAbandoned();
  if (g.Logical)
    DrawFrame(bc, FSettings.Look.FrameStyle, 0, 0, w - 1, h - 1, FSettings.Look.FrameColors);
  else
    DrawFrame(bc, FSettings.Look.FrameStyle, 0, 0, w - 1, h - 1, FSettings.Look.FrameColors,
              g.Metrics.Line);
  target->Draw(ox, oy, bitmap);
}

void TScale::DrawHorizScale(platform::TCanvas& Canvas, int AxisPos) {
  // The direction comes from the method called, not from ScaleType.
  DrawScale(Canvas, AxisPos, true);
}

void TScale::DrawVertScale(platform::TCanvas& Canvas, int AxisPos) {
  DrawScale(Canvas, AxisPos, false);
}

void TScale::DrawScale(platform::TCanvas& Canvas, int AxisPos, bool Horizontal) {
  // A caller that gives just an axis position always gets the logical geometry, so the device and
  // logical axis positions are the same.
  TScaleDrawGeometry g = DrawGeometry(platform::TDeviceScale(), 1);
  g.AxisPos = AxisPos;
  g.LogicalAxisPos = AxisPos;
  DrawScale(Canvas, g, Horizontal);
}

void TScale::DrawScale(platform::TCanvas& Canvas, const TScaleDrawGeometry& Geometry,
                       bool Horizontal) {
  TTickSettings settings = TickSettings();
  settings.Horizontal = Horizontal;
  // The ticks are chosen from the logical settings alone, so their values do not change with the
  // device scale; Geometry supplies the pixels of the drawing. FTicks is handed over to record
  // what is drawn.
  TScaleDrawer(*this, Canvas, Geometry, Horizontal, FTicks).Draw(BuildTickList(settings));
}

// --- copying ---------------------------------------------------------------------------------

void TScale::CopyDateFormat(const TDTLabel& Source) {
  // The owned object keeps reporting to this scale, whatever handler the source has.
  auto handler = std::move(FDateFormat->OnChange);
  FDateFormat->Assign(&Source);
  // Put back last, so that it replaces whatever Assign may have copied. A handler taken from
  // another scale would ask that scale to repaint, since it captures its own scale.
  FDateFormat->OnChange = std::move(handler);
}

void TScale::Assign(const platform::TPersistent* Source) {
  const auto* src = dynamic_cast<const TScale*>(Source);
  if (src == nullptr) {
    // A source that is not a TScale is left to the base class.
    platform::TCustomControl::Assign(Source);
    return;
  }
  if (src == this) return RequestRepaint();
  // Plain values and the handlers of the tick events: no handler runs until the repaint.
  FSettings = src->FSettings;
  // The two render events are not copied and remain this scale's own.
  OnScaleTickDrawn = src->OnScaleTickDrawn;
  OnBeforeTickLabel = src->OnBeforeTickLabel;
  CopyDateFormat(*src->FDateFormat);
  // The mapping and the ticks the source's last drawing recorded.
  FScaleFactor = src->FScaleFactor;
  FScaleOffset = src->FScaleOffset;
  FTicks = src->FTicks;
  // A scale that belongs to a chart draws only on its own chart's picture and only when that
  // chart paints: it keeps its target and its suppression. Copying them from a scale caught in
  // the middle of its chart's paint would draw this axis on the other chart's picture, and keep
  // it drawing at every setter afterwards.
  if (!FEmbedded) {
    FExternalCanvas = src->FExternalCanvas;
    FExternalOffsetX = src->FExternalOffsetX;
    FExternalOffsetY = src->FExternalOffsetY;
    // The field is set directly, as SetSuppressPaint could repaint here; the single repaint comes
    // below and draws nothing if suppression was copied as on.
    FSuppressPaint = src->FSuppressPaint;
  }
  RequestRepaint();
}

void TScale::AssignTo(platform::TPersistent* Dest) const {
  if (auto* dst = dynamic_cast<TScale*>(Dest)) {
    // Handing the work back to Assign cannot loop, because its cast of this object to TScale
    // succeeds and it never reaches the base class.
    dst->Assign(this);
    return;
  }
  platform::TCustomControl::AssignTo(Dest);
}

}  // namespace zrb
