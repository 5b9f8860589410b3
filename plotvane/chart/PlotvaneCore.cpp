// Construction, destruction, loading, copying, the paint guard and the property setters.
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "plotvane/chart/Cursors.h"
#include "plotvane/chart/DrawingUnits.h"
#include "plotvane/chart/FramePicture.h"
#include "plotvane/chart/Plotvane.h"

namespace zrb {

namespace {

// ColorScale of the X and Y property objects of layers 1..16.
constexpr std::array<platform::TColor, MaxLayers> LayerColors = {
    platform::clBlack,  platform::clMaroon,  platform::clGreen, platform::clOlive,
    platform::clNavy,   platform::clPurple,  platform::clTeal,  platform::clGray,
    platform::clSilver, platform::clRed,     platform::clLime,  platform::clYellow,
    platform::clBlue,   platform::clFuchsia, platform::clAqua,  platform::clWhite};

}  // namespace

TCustomPlotvane::TCustomPlotvane(platform::TComponent* AOwner) : TCustomControl(AOwner) {
  // Member initialisers and the settings' defaults (ChartSettings.h) hold the first steps'
  // values: SuppressPaint set, StandardLayout rcl_X1Bottom_Y1Left, an empty list growing by
  // 1000, margins 50, 10, 16, 32, no shadow, layer 1 current, the default colours, the caption
  // placement, the grid and text settings, every layer shown.
  FMouseAffectsLayer.fill(false);
  FMouseAffectsLayer[0] = true;
  FClassVisible.fill(true);
  // A click leaves the keyboard where it was; with the keys on the chart takes it itself.
  SetFocusOnClick(false);

  for (int k = 1; k <= MaxCrossHairs; ++k) {
    auto crossHair = std::make_unique<TCrossHair>();
    crossHair->SetPosX(0);
    crossHair->SetPosY(0);
    crossHair->SetLayer(k);
    crossHair->SetColor(platform::clBlack);
    crossHair->SetMode(TCrossHMode::chOff);
    crossHair->SetLineType(platform::TPenStyle::psSolid);
    crossHair->SetLineWid(1);
    crossHair->OnChange = [this](platform::TObject* Sender) { NotifyChanged(Sender); };
    FCrossHairs[k - 1] = std::move(crossHair);
  }

  for (auto& slot : FTextLabels) {
    auto label = std::make_unique<TTextLabel>();
    label->SetPosX(0);
    label->SetPosY(0);
    label->SetLayer(1);
    label->SetAttachToData(TTxtLblAttachMode::tlamBoth);
    label->SetAlignment(platform::TAlignment::taCenter);
    label->SetVerticalAlignment(platform::TVerticalAlignment::vaBottom);
    label->SetColorBkg(platform::clWhite);
    label->SetColorBorder(platform::clBlack);
    label->SetShadowDx(3);
    label->SetShadowDy(3);
    label->SetColorShadow(platform::clGray);
    label->SetTransparent(false);
    label->SetCaption("");
    label->SetFont(Font());
    label->SetVisible(false);
    label->SetMode(TTxtLblMode::tlOff);
    label->OnChange = [this](platform::TObject* Sender) { NotifyChanged(Sender); };
    slot = std::move(label);
  }

  FBackGroundImg = std::make_unique<TBakGndImg>();
  FBackGroundImg->SetName("");
  FBackGroundImg->OnChange = [this](platform::TObject* Sender) { NotifyChanged(Sender); };
  FJointLayers = std::make_unique<TJointLayers>(this);
  FJointLayers->OnChange = [this](platform::TObject* Sender) { NotifyChanged(Sender); };

  RegisterPlotvaneCursors();

  FChartBitmap = std::make_unique<platform::TBitmap>(Width(), Height());
  FControlBitmap = std::make_unique<platform::TBitmap>(Width(), Height());
  FBackgroundBitmap = std::make_unique<platform::TBitmap>(10, 10);
  FSettings.Layers.AspectX = FBackgroundBitmap->Canvas()->DeviceAspectX();
  FSettings.Layers.AspectY = FBackgroundBitmap->Canvas()->DeviceAspectY();

  CreateScaleChildren();

  FSuppressPaint = true;
  SetHeight(200);
  SetWidth(280);
  FSuppressPaint = true;
  SetStandardLayout(TrcLayout::rcl_X1Bottom_Y1Left);

  for (int n = 1; n <= MaxLayers; ++n) {
    for (bool vertical : {false, true}) {
      TScale& scale = vertical ? *FScaleY[n - 1] : *FScaleX[n - 1];
      scale.SetTransparent(true);
      scale.SetColorBackGnd(FSettings.Frame.WindColor);
      scale.SetFrameStyle(TFrameStyle::fsNone);
      scale.SetBounds(scale.Left(), scale.Top(), Width(), Height());
      if (vertical)
        CopyScaleProps(scale, *FScalePropsY[n - 1]);
      else
        CopyScaleProps(scale, *FScalePropsX[n - 1]);
    }
    SetAxisScaleMargins(n);
  }
  // Mouse state, MouseAction maNone, AutoRedraw and the unset events come from the initialisers.
}

void TCustomPlotvane::CreateScaleChildren() {
  platform::TCanvas* target = FControlBitmap->Canvas();
  for (int n = 1; n <= MaxLayers; ++n) {
    for (bool vertical : {false, true}) {
      auto scale = std::make_unique<TScale>(this);
      scale->SetSuppressPaint(true);
      scale->SetEmbedded(true);
      scale->SetExternalCanvas(target, 0, 0);
      scale->SetName((vertical ? "PV_FScale_Y_" : "PV_FScale_X_") + std::to_string(n));
      ConnectScaleEvents(*scale);

      std::unique_ptr<TScaleProps> owned;
      if (vertical)
        owned = std::make_unique<TScalePropsVert>();
      else
        owned = std::make_unique<TScalePropsHoriz>();
      TScaleProps& props = *owned;
      props.DateFormat()->OnChange = [this](platform::TObject* Sender) {
        ScalePropsChanged(Sender);
      };
      props.SetColorScale(LayerColors[n - 1]);
      const bool odd = n % 2 == 1;
      if (vertical) {
        props.SetScaleType(odd ? TScaleType::sctYR : TScaleType::sctYL);
        props.SetScalePos(((n - 1) / 2) * 50);
      } else {
        props.SetScaleType(odd ? TScaleType::sctXT : TScaleType::sctXB);
        props.SetScalePos(((n - 1) / 2) * 30);
      }
      // Installed last, so that the settings above run no handler.
      props.OnChange = [this](platform::TObject* Sender) { ScalePropsChanged(Sender); };

      if (vertical) {
        FScaleY[n - 1] = std::move(scale);
        FScalePropsY[n - 1].reset(static_cast<TScalePropsVert*>(owned.release()));
      } else {
        FScaleX[n - 1] = std::move(scale);
        FScalePropsX[n - 1].reset(static_cast<TScalePropsHoriz*>(owned.release()));
      }
    }
  }
}

void TCustomPlotvane::ConnectScaleEvents(TScale& Scale) {
  Scale.OnScaleTickDrawn = TTickDrawnRelay{this};
  Scale.OnBeforeTickLabel = TTickLabelRelay{this};
}

// Every owned object reports to this chart. Copying objects of another chart copies that
// chart's handlers too; they are pointed back here so nothing reports to a chart that may be
// gone.
void TCustomPlotvane::ConnectHandlers() {
  auto notify = [this](platform::TObject* Sender) { NotifyChanged(Sender); };
  auto scaleChanged = [this](platform::TObject* Sender) { ScalePropsChanged(Sender); };
  for (auto& crossHair : FCrossHairs)
    crossHair->OnChange = notify;
  for (auto& label : FTextLabels)
    label->OnChange = notify;
  FBackGroundImg->OnChange = notify;
  FJointLayers->OnChange = notify;
  for (int n = 0; n < MaxLayers; ++n) {
    for (TScaleProps* props : {static_cast<TScaleProps*>(FScalePropsX[n].get()),
                               static_cast<TScaleProps*>(FScalePropsY[n].get())}) {
      props->OnChange = scaleChanged;
      props->DateFormat()->OnChange = scaleChanged;
    }
    ConnectScaleEvents(*FScaleX[n]);
    ConnectScaleEvents(*FScaleY[n]);
  }
}

TCustomPlotvane::~TCustomPlotvane() {
  FLiveness.End();
  LeaveSharingGroup();
  for (auto& crossHair : FCrossHairs)
    crossHair.reset();
  for (auto& label : FTextLabels)
    label.reset();
  for (int n = 0; n < MaxLayers; ++n) {
    FScalePropsX[n].reset();
    FScaleX[n].reset();
    FScalePropsY[n].reset();
    FScaleY[n].reset();
  }
  FJointLayers.reset();
  FChartBitmap.reset();
  FControlBitmap.reset();
  FBackgroundBitmap.reset();
  FBackGroundImg.reset();
}

void TCustomPlotvane::Loaded() {
  TCustomControl::Loaded();
  for (int n = 0; n < MaxLayers; ++n) {
    CopyScaleProps(*FScaleX[n], *FScalePropsX[n]);
    FScalePropsX[n]->SetLoading(false);
    CopyScaleProps(*FScaleY[n], *FScalePropsY[n]);
    FScalePropsY[n]->SetLoading(false);
  }
  UpdateMapping();
  Paint();
}

void TCustomPlotvane::AssignTo(platform::TPersistent* Dest) const {
  if (auto* dst = dynamic_cast<TCustomPlotvane*>(Dest)) {
    dst->Assign(this);
    return;
  }
  TCustomControl::AssignTo(Dest);
}

void TCustomPlotvane::Assign(const platform::TPersistent* Source) {
  auto* src = dynamic_cast<const TCustomPlotvane*>(Source);
  if (src == nullptr) {
    TCustomControl::Assign(Source);
    return;
  }
  if (src == this) return;

  // The chart's own settings as a whole (grid, margins and shadow, colours, caption, the
  // attributes of new items, text items, layers, repainting), then the interaction's: the mouse
  // state, MouseAction, the zoom state and MouseCursorFixed. Plain values: no handler runs.
  FSettings = src->FSettings;
  FInteraction->AssignMouseState(*src->FInteraction);

  // A private copy of the items, with the Source's count and capacity.
  const std::int64_t front = FDisplayList.FrontSeq();
  FDisplayList.CopyFrom(src->FDisplayList);
  KeepSeriesPositions(front);

  FSuppressPaint = src->FSuppressPaint;
  // Copied property objects notify through the Source's handlers, whose repaint runs handlers
  // that may destroy either chart.
  const TLiveness::TWatch alive = Watch();
  const TLiveness::TWatch sourceAlive = src->Watch();
  // A repaint that throws (a logarithmic axis at 0..1) ends the copy part way, with the objects
  // copied so far still reporting to the Source: they report to this chart before the error
  // leaves, as the Source may be gone by their next change.
  struct TReconnectOnError {
    TCustomPlotvane& Chart;
    const TLiveness::TWatch& Alive;
    const int Pending = std::uncaught_exceptions();
    ~TReconnectOnError() {
      if (std::uncaught_exceptions() > Pending && !Alive.Dead()) Chart.ConnectHandlers();
    }
  } reconnect{*this, alive};
  for (int n = 0; n < MaxLayers && !sourceAlive.Dead(); ++n) {
    // A copied scale would raise its tick events through the Source's chart, which a handler may
    // destroy while this chart's scales still draw; they report to this chart from the start.
    FScaleX[n]->Assign(src->FScaleX[n].get());
    ConnectScaleEvents(*FScaleX[n]);
    FScaleX[n]->SetExternalCanvas(FControlBitmap->Canvas(), 0, 0);
    FScaleY[n]->Assign(src->FScaleY[n].get());
    ConnectScaleEvents(*FScaleY[n]);
    FScaleY[n]->SetExternalCanvas(FControlBitmap->Canvas(), 0, 0);
    FScalePropsX[n]->Assign(src->FScalePropsX[n].get());
    if (alive.Dead() || sourceAlive.Dead()) break;
    FScalePropsY[n]->Assign(src->FScalePropsY[n].get());
    if (alive.Dead() || sourceAlive.Dead()) break;
    FMouseAffectsLayer[n] = src->FMouseAffectsLayer[n];
    FMapping[n] = src->FMapping[n];
  }

  if (alive.Dead()) return;
  if (sourceAlive.Dead()) {
    ConnectHandlers();
    UpdateMapping();
    Paint();
    return;
  }
  AssignSharingLinks(*src);
  FBackGroundImg->Assign(src->FBackGroundImg.get());
  for (int k = 0; k < MaxCrossHairs; ++k)
    FCrossHairs[k]->Assign(src->FCrossHairs[k].get());
  for (int k = 0; k < MaxTextLabels; ++k)
    FTextLabels[k]->Assign(src->FTextLabels[k].get());
  FJointLayers->Assign(src->FJointLayers.get());
  ConnectHandlers();
  // The repaint runs handlers, which may destroy either chart.
  ScalePropsChanged(this);
  if (alive.Dead()) return;
  if (sourceAlive.Dead()) {
    UpdateMapping();
    Paint();
    return;
  }

  OnMouseMoveInChart = src->OnMouseMoveInChart;
  OnMouseEnter = src->OnMouseEnter;
  OnMouseLeave = src->OnMouseLeave;
  OnRubberBand = src->OnRubberBand;
  OnZoomPan = src->OnZoomPan;
  OnScaleTickDrawn = src->OnScaleTickDrawn;
  OnBeforeTickLabel = src->OnBeforeTickLabel;
  OnBeforeRenderData = src->OnBeforeRenderData;
  OnDataRendered = src->OnDataRendered;
  OnScalesRendered = src->OnScalesRendered;
  OnCrossHairMove = src->OnCrossHairMove;
  OnTextLabelMove = src->OnTextLabelMove;
  FInteraction->AssignNavigationSettings(*src->FInteraction);
  OnViewChange = src->OnViewChange;

  UpdateMapping();
  Paint();
}

// --- painting ----------------------------------------------------------------------------------

bool TCustomPlotvane::MayPaint() const {
  return (Visible() || IsDesigning()) && !IsLoading() && !FSuppressPaint;
}

// A handler that changes a property during a paint asks for a repaint; it runs once the paint
// in progress has finished, instead of nesting in it (see TRepaintGate).
void TCustomPlotvane::Paint() {
  if (!MayPaint()) return;
  const TLiveness::TWatch alive = Watch();
  FRepaintGate.Run(FLiveness, [this] {
    if (!MayPaint()) return;
    FDevicePictureValid = false;
    const TLiveness::TWatch composing = Watch();
    ComposePicture(*Canvas());
    // Where the screen's device pixels are smaller, the picture the window shows.
    if (!composing.Dead() && !DeviceScale().Identity() && DrawsDevicePicture() &&
        DevicePictureFits(DeviceScale()))
      ComposeDevicePicture(DeviceScale());
    // A paint the window did not ask for (a range set by the program, a drag) is shown at device
    // pixels as well.
    if (!composing.Dead() && DevicePictureCurrent()) DevicePictureMatchesSurface();
  });
  if (!alive.Dead() && !FRepaintGate.Running()) SurfaceRedrawn();
}

void TCustomPlotvane::ComposePicture(platform::TCanvas& Target) {
  const TLiveness::TWatch alive = Watch();
  // The control's own picture is logical; its own pixel distances are the drawing units'.
  FPassScale = PassScaleFor(platform::TDeviceScale());
  const bool inPlace = DataAreaInPlace();
  if (!inPlace) ChartPictureBack();
  // Every pixel of the control picture is drawn anew: the storage it shares with the window
  // since the last paint is exchanged without a copy, and a frame drawn in full leaves out of
  // its clear what the chart picture covers.
  FChartPictureInControl = false;
  FControlBitmap->Discard();
  BeginFrameHole();
  // Stopped by an exception, the composition still leaves the frame as it would have been.
  struct THoleGuard {
    TCustomPlotvane& Chart;
    const TLiveness::TWatch& Alive;
    ~THoleGuard() {
      if (!Alive.Dead()) Chart.EndFrameHole(false);
    }
  } guard{*this, alive};
  DrawFrame(*FControlBitmap->Canvas(), true);
  if (alive.Dead()) return;
  if (inPlace) {
    DrawDataAreaInPlace();
  } else {
    DrawChartBackground(*FChartBitmap->Canvas(), 0, 0);
    if (alive.Dead()) return;
    RenderItems(*FChartBitmap->Canvas(), 0, 0, false, false);
    if (alive.Dead()) return;
    const TChartArea area = ChartArea();
    FControlBitmap->Canvas()->Draw(area.Left, area.Top, *FChartBitmap);
  }
  SettleFrame();
  EndFrameHole(true);
  NoteFrameInPlace();
  CopyWithCrossHairs(0, 0, *FControlBitmap, Target);
}

void TCustomPlotvane::SetSuppressPaint(bool Flag) {
  if (Flag != FSuppressPaint) FSuppressPaint = Flag;
  if (!Flag) Paint();
}

void TCustomPlotvane::RepaintRule() {
  if (FSettings.Paint.AutoRedraw || IsDesigning()) Paint();
}

void TCustomPlotvane::NotifyChanged(platform::TObject* Sender) {
  (void)Sender;
  RepaintRule();
}

// --- margins and shadow ------------------------------------------------------------------------

// The data area's picture as far as it can be seen: it is cut one pixel beyond the control's
// right and bottom edges (which is where its frame lies when the margins are not negative), so a
// data area reaching out of the control allocates nothing that would never be shown.
int TCustomPlotvane::ChartBitmapWidth() const {
  const TPassGeometry g = PassGeometry();
  return BoundedExtent(std::min(g.Area.Width(), g.Width - g.Area.Left + 1));
}

int TCustomPlotvane::ChartBitmapHeight() const {
  const TPassGeometry g = PassGeometry();
  return BoundedExtent(std::min(g.Area.Height(), g.Height - g.Area.Top + 1));
}

int TCustomPlotvane::BoundedHeightFor(int Width, int Height) {
  return Width > 0 ? std::min<long long>(Height, MaxWindowArea / Width) : Height;
}

void TCustomPlotvane::ResizeChartBitmapWidth() {
  ChartPictureBack();
  // Both sides at once: a wider bitmap at its old height could ask for far more than the bound.
  const int width = ChartBitmapWidth();
  FChartBitmap->SetSize(width, BoundedHeightFor(width, FChartBitmap->Height()));
}

void TCustomPlotvane::ResizeChartBitmapHeight() {
  ChartPictureBack();
  FChartBitmap->SetHeight(BoundedHeightFor(FChartBitmap->Width(), ChartBitmapHeight()));
}

void TCustomPlotvane::MarginChanged(TMarginSide Side) {
  const bool horizontal = Side == TMarginSide::Left || Side == TMarginSide::Right;
  if (Side == TMarginSide::Shadow || horizontal) ResizeChartBitmapWidth();
  if (Side == TMarginSide::Shadow || !horizontal) ResizeChartBitmapHeight();
  // The rule goes through the property setters, whose notification repaints.
  if (FSettings.Layers.Isometric && Side != TMarginSide::Shadow && !ApplyIsometricRules()) return;
  for (int n = 0; n < MaxLayers; ++n) {
    CopyScaleProps(*FScaleX[n], *FScalePropsX[n]);
    CopyScaleProps(*FScaleY[n], *FScalePropsY[n]);
    SetAxisScaleMargin(n + 1, Side);
  }
  UpdateMapping();
  RepaintRule();
}

void TCustomPlotvane::SetMarginLeft(int Value) {
  FSettings.Margins.MarginLeft = BoundedMargin(Value);
  MarginChanged(TMarginSide::Left);
}

void TCustomPlotvane::SetMarginRight(int Value) {
  FSettings.Margins.MarginRight = BoundedMargin(Value);
  MarginChanged(TMarginSide::Right);
}

void TCustomPlotvane::SetMarginTop(int Value) {
  FSettings.Margins.MarginTop = BoundedMargin(Value);
  MarginChanged(TMarginSide::Top);
}

void TCustomPlotvane::SetMarginBottom(int Value) {
  FSettings.Margins.MarginBottom = BoundedMargin(Value);
  MarginChanged(TMarginSide::Bottom);
}

void TCustomPlotvane::SetShadowWidth(int Value) {
  FSettings.Margins.ShadowWidth = std::clamp(Value, 0, 32);
  MarginChanged(TMarginSide::Shadow);
}

// --- plain "store, then RepaintRule" setters ---------------------------------------------------

#define ZRB_STORE_AND_REPAINT(Setter, Type, Field) \
  void TCustomPlotvane::Setter(Type Value) {       \
    Field = Value;                                 \
    RepaintRule();                                 \
  }

ZRB_STORE_AND_REPAINT(SetShadowStyle, TShadowStyle, FSettings.Frame.ShadowStyle)
ZRB_STORE_AND_REPAINT(SetShadowColor, platform::TColor, FSettings.Frame.ShadowColor)
ZRB_STORE_AND_REPAINT(SetShadowBakColor, platform::TColor, FSettings.Frame.ShadowBakColor)
ZRB_STORE_AND_REPAINT(SetGridStyle, GridStyleType, FSettings.Grid.GridStyle)
ZRB_STORE_AND_REPAINT(SetGridColor, platform::TColor, FSettings.Grid.GridColor)
ZRB_STORE_AND_REPAINT(SetChartFrameColor, platform::TColor, FSettings.Frame.ChartFrameColor)
ZRB_STORE_AND_REPAINT(SetChartColor, platform::TColor, FSettings.Frame.ChartColor)
ZRB_STORE_AND_REPAINT(SetWindColor, platform::TColor, FSettings.Frame.WindColor)
ZRB_STORE_AND_REPAINT(SetCaption, const std::string&, FSettings.Caption.Caption)
ZRB_STORE_AND_REPAINT(SetCaptionPosX, int, FSettings.Caption.CaptionPosX)
ZRB_STORE_AND_REPAINT(SetCaptionPosY, int, FSettings.Caption.CaptionPosY)
ZRB_STORE_AND_REPAINT(SetCaptionAlignment, platform::TAlignment, FSettings.Caption.CaptionAlignment)
ZRB_STORE_AND_REPAINT(SetCaptionAnchorHoriz, TCaptionAnchorHoriz,
                      FSettings.Caption.CaptionAnchorHoriz)
ZRB_STORE_AND_REPAINT(SetCaptionAnchorVert, TCaptionAnchorVert, FSettings.Caption.CaptionAnchorVert)
ZRB_STORE_AND_REPAINT(SetTextFontStyle, platform::TFontStyles, FSettings.TextItems.TextFontStyle)
ZRB_STORE_AND_REPAINT(SetTextBkStyle, TTextBkg, FSettings.TextItems.TextBkStyle)
ZRB_STORE_AND_REPAINT(SetTextBkColor, platform::TColor, FSettings.TextItems.TextBkColor)
ZRB_STORE_AND_REPAINT(SetTextAlignment, platform::TAlignment, FSettings.TextItems.TextAlignment)

#undef ZRB_STORE_AND_REPAINT

void TCustomPlotvane::SetGridDx(double Value) {
  if (Value < -3) return;
  FSettings.Grid.GridDx = Value;
  RepaintRule();
}

void TCustomPlotvane::SetGridDy(double Value) {
  if (Value < -3) return;
  FSettings.Grid.GridDy = Value;
  RepaintRule();
}

void TCustomPlotvane::SetAvoidDuplicateMarks(bool Value) {
  if (Value == FSettings.Paint.AvoidDuplicateMarks) return;
  FSettings.Paint.AvoidDuplicateMarks = Value;
  Paint();
}

// --- owned property objects ----------------------------------------------------------------------

void TCustomPlotvane::SetBackGroundImg(const TBakGndImg* Value) {
  if (Value != nullptr && Value != FBackGroundImg.get()) {
    FBackGroundImg->Assign(Value);
    FBackGroundImg->OnChange = [this](platform::TObject* Sender) { NotifyChanged(Sender); };
  }
  RepaintRule();
}

void TCustomPlotvane::SetJointLayers(const TJointLayers* Value) {
  if (Value != nullptr && Value != FJointLayers.get()) FJointLayers->Assign(Value);
  RepaintRule();
}

TCrossHair* TCustomPlotvane::CrossHair(int k) {
  if (k < 1 || k > MaxCrossHairs) throw std::out_of_range("crosshair number out of range");
  return FCrossHairs[k - 1].get();
}

const TCrossHair* TCustomPlotvane::CrossHair(int k) const {
  return const_cast<TCustomPlotvane*>(this)->CrossHair(k);
}

void TCustomPlotvane::SetCrossHair(int k, const TCrossHair* Value) {
  TCrossHair* own = CrossHair(k);
  if (Value != nullptr && Value != own) {
    own->Assign(Value);
    own->OnChange = [this](platform::TObject* Sender) { NotifyChanged(Sender); };
  }
  RepaintRule();
}

TTextLabel* TCustomPlotvane::TextLabel(int k) {
  if (k < 1 || k > MaxTextLabels) throw std::out_of_range("text label number out of range");
  return FTextLabels[k - 1].get();
}

const TTextLabel* TCustomPlotvane::TextLabel(int k) const {
  return const_cast<TCustomPlotvane*>(this)->TextLabel(k);
}

void TCustomPlotvane::SetLayerScaleProps(int Layer, bool Vertical, const TScaleProps* Value) {
  TScaleProps* own = Vertical ? static_cast<TScaleProps*>(LayerScaleY(Layer))
                              : static_cast<TScaleProps*>(LayerScaleX(Layer));
  if (Value != nullptr && Value != own) {
    own->Assign(Value);
    auto scaleChanged = [this](platform::TObject* Sender) { ScalePropsChanged(Sender); };
    own->OnChange = scaleChanged;
    own->DateFormat()->OnChange = scaleChanged;
  }
  if (IsDesigning()) Paint();
}

// --- the published control ---------------------------------------------------------------------

TPlotvane::TPlotvane(platform::TComponent* AOwner) : TCustomPlotvane(AOwner) {}

void TPlotvane::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TCustomPlotvane::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TPlotvane::CreateWnd() {
  TCustomPlotvane::CreateWnd();
  AllowPaintSilently();
}

}  // namespace zrb
