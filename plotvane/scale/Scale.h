// TScale: a control that shows one axis (axis line, ticks, tick labels, caption) inside the
// rectangle given by its four margins. It stands alone on a form, drawing into its own window,
// or lives inside the chart, which keeps it windowless and lets it draw on its own bitmap.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "plotvane/base/DTLabel.h"
#include "plotvane/base/Frame.h"
#include "plotvane/base/Liveness.h"
#include "plotvane/platform/Controls.h"
#include "plotvane/platform/Export.h"
#include "plotvane/scale/ScaleSettings.h"
#include "plotvane/scale/TickList.h"

namespace zrb {

struct TScaleDrawGeometry;

// The device pixels of a scale's size and margins, for an owner that works them out itself when
// it draws the scale onto a device picture of its own: the chart places its axes on the device
// pixels of its data area's frame lines, which a logical margin taken through the device scale
// would miss by up to a device pixel less than the ratio.
struct TScaleDeviceBox {
  int Width = 0;
  int Height = 0;
  int MarginTop = 0, MarginBottom = 0, MarginLeft = 0, MarginRight = 0;

  bool operator==(const TScaleDeviceBox&) const = default;
};

// After each tick line: the canvas, the tick's value and the pixel on the axis line where it
// stands.
using TScaleTickDrawnEvent =
    std::function<void(platform::TObject* Sender, platform::TCanvas* Canvas, TScaleType ScaleType,
                       double CurrentTickPos, int ChartX, int ChartY)>;
// Before each label is drawn, with its text, which the handler may change.
using TBeforeTickLabelEvent = std::function<void(platform::TObject* Sender, TScaleType ScaleType,
                                                 double CurrentTickPos, std::string& TickLabel)>;
// At the start of Paint, and after ticks, labels, caption and axis line (before the frame).
using TScaleRenderEvent = std::function<void(platform::TObject* Sender, platform::TCanvas* Canvas)>;

// Everything one Paint of a scale puts on its canvas depends on, apart from the pixels beneath
// it and its render events: two equal keys draw the same pixels onto the same picture. A scale
// that draws nothing (invisible, loading) has the default key.
struct TScalePictureKey {
  bool Draws = false;
  TTickSettings Ticks;
  TScaleType ScaleType = TScaleType::sctXB;
  int Width = 0;
  int Height = 0;
  int MarginTop = 0, MarginBottom = 0, MarginLeft = 0, MarginRight = 0;
  const platform::TCanvas* ExternalCanvas = nullptr;
  int ExternalOffsetX = 0, ExternalOffsetY = 0;
  bool Transparent = false;
  bool ShowBaseLine = false;
  platform::TColor ColorScale = 0;
  platform::TColor ColorBackGnd = 0;
  TFrameStyle FrameStyle = TFrameStyle::fsNone;
  platform::TColor FrameLineColor = 0, FrameShadowColor = 0, FrameHighlightColor = 0;
  std::string Caption;
  int CaptionPosX = 0, CaptionPosY = 0;
  platform::TAlignment CaptionAlignment = platform::TAlignment::taLeftJustify;
  TScaleUnitAnchor CaptionAnchor = TScaleUnitAnchor::uaSclTopLft;
  std::string FontName;
  int FontHeight = 0;
  platform::TColor FontColor = 0;
  platform::TFontStyles FontStyle;
  platform::TFontCharset FontCharset = 0;
  double FontDeviceRatio = 1;
  // The device scale the picture is drawn at, and the multiple of its fixed pixel quantities.
  double DeviceRatio = 1;
  int PixelMultiple = 1;

  bool operator==(const TScalePictureKey&) const = default;
};

// One axis: a standalone control (400 x 400 pixels when created) or one of the chart's 32 scales.
// Every property setter repaints as RequestRepaint says.
class PLOTVANE_EXPORT TScale : public platform::TCustomControl {
 public:
  explicit TScale(platform::TComponent* AOwner);
  ~TScale() override;

  // --- published properties -------------------------------------------------------------------
  // The caption, its offset in pixels from its anchor (4, 4 by default), alignment and anchor.
  const std::string& Caption() const { return FSettings.Caption.Caption; }
  void SetCaption(const std::string& Value);
  int CaptionPosX() const { return FSettings.Caption.CaptionPosX; }
  void SetCaptionPosX(int Value);
  int CaptionPosY() const { return FSettings.Caption.CaptionPosY; }
  void SetCaptionPosY(int Value);
  platform::TAlignment CaptionAlignment() const { return FSettings.Caption.CaptionAlignment; }
  void SetCaptionAlignment(platform::TAlignment Value);
  TScaleUnitAnchor CaptionAnchor() const { return FSettings.Caption.CaptionAnchor; }
  void SetCaptionAnchor(TScaleUnitAnchor Value);
  // Background of a scale that is not Transparent (clBtnFace); colour of the axis line and ticks
  // (black); bevel colours of the frame.
  platform::TColor ColorBackGnd() const { return FSettings.Look.ColorBackGnd; }
  void SetColorBackGnd(platform::TColor Value);
  platform::TColor ColorScale() const { return FSettings.Look.ColorScale; }
  void SetColorScale(platform::TColor Value);
  TColorScheme ColorScheme() const { return FSettings.Look.ColorScheme; }
  void SetColorScheme(TColorScheme Value);
  // How date and time labels are written; a change to it repaints the scale.
  TDTLabel* DateFormat() { return FDateFormat.get(); }
  const TDTLabel* DateFormat() const { return FDateFormat.get(); }
  // Copies the given object's settings into the owned one.
  void SetDateFormat(const TDTLabel* Value);
  // Decimals of the labels, clamped into -3..12: -2 and -3 choose them from the range, -1 gives the
  // exponent form (default -2).
  int DecPlaces() const { return FSettings.Labels.DecPlaces; }
  void SetDecPlaces(int Value);
  // The frame drawn around a scale that is not Transparent (lowered by default).
  TFrameStyle FrameStyle() const { return FSettings.Look.FrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  // The kind of labels (numbers by default); ftDateTime makes the scale linear, ftTime sets
  // DecPlaces to 4.
  TFigType LabelType() const { return FSettings.Labels.LabelType; }
  void SetLabelType(TFigType Value);
  // Switching on is ignored once loaded when an end of the range is below 1e-100 or the labels are
  // dates.
  bool Logarithmic() const { return FSettings.Range.Logarithmic; }
  void SetLogarithmic(bool Value);
  // The rectangle of the axis, in pixels from the control's edges (20 each by default); negative
  // values are taken as 0.
  int MarginTop() const { return FSettings.Placement.MarginTop; }
  void SetMarginTop(int Value);
  int MarginBottom() const { return FSettings.Placement.MarginBottom; }
  void SetMarginBottom(int Value);
  int MarginLeft() const { return FSettings.Placement.MarginLeft; }
  void SetMarginLeft(int Value);
  int MarginRight() const { return FSettings.Placement.MarginRight; }
  void SetMarginRight(int Value);
  // The fewest tick intervals wanted: 0 (a step of 1) or 2..10, default 3; others are clamped.
  int MinTicks() const { return FSettings.Labels.MinTicks; }
  void SetMinTicks(int Value);
  // The number of ticks the last drawing recorded in TickValues.
  int NumTicks() const { return FTicks.Count(); }
  // The values at the start (left, bottom) and end of the axis, 0 and 100 by default; making them
  // equal pushes the other end to the value + 1.
  double RangeLow() const { return FSettings.Range.RangeLow; }
  void SetRangeLow(double Value);
  double RangeHigh() const { return FSettings.Range.RangeHigh; }
  void SetRangeHigh(double Value);
  // Whether short ticks are drawn between the labelled ones; whether the axis line is drawn.
  bool ShortTicks() const { return FSettings.Labels.ShortTicks; }
  void SetShortTicks(bool Value);
  bool ShowBaseLine() const { return FSettings.Look.ShowBaseLine; }
  void SetShowBaseLine(bool Value);
  // Wraps every numeric label: "&" stands for the number; without "&" it is a prefix.
  const std::string& ScaleInscript() const { return FSettings.Labels.ScaleInscript; }
  void SetScaleInscript(const std::string& Value);
  // The side of the axis line (sctXB by default).
  TScaleType ScaleType() const { return FSettings.Placement.ScaleType; }
  void SetScaleType(TScaleType Value);
  // When on, the scale draws straight onto its canvas with no background or frame; when off it
  // draws through a bitmap of its own size.
  bool Transparent() const { return FSettings.Look.Transparent; }
  void SetTransparent(bool Value);
  // The "|"-separated label texts for ftUserText; the last one repeats.
  const std::string& UserTickText() const { return FSettings.Labels.UserTickText; }
  void SetUserTickText(const std::string& Value);

  // Raised with the scale as Sender while it paints; OnBeforeTickLabel may change the label text.
  TScaleTickDrawnEvent OnScaleTickDrawn;
  TBeforeTickLabelEvent OnBeforeTickLabel;
  TScaleRenderEvent OnBeforeScaleRendered;
  TScaleRenderEvent OnAfterScaleRendered;

  // --- unpublished members --------------------------------------------------------------------
  // Pixels per value unit (per natural-log unit on a logarithmic scale) and the pixel of value 0
  // (of value 1 when logarithmic), along the scale in client pixels.
  double ScaleFactor() const { return FScaleFactor; }
  double ScaleOffset() const { return FScaleOffset; }
  // The values of the ticks drawn by the last drawing, in drawing order; NumTicks are valid.
  const std::array<double, MaxTickValues>& TickValues() const { return FTicks.Values(); }
  // Entry Index - 1 of TickValues for 1 <= Index <= NumTicks, else 0.
  double TickValue(int Index) const;

  // What the ticks depend on, and the ticks (with their pixels and label texts) a drawing with
  // the current settings draws, in drawing order.
  TTickSettings TickSettings() const;
  TTickList TickList() const;
  // The value-to-pixel rule of the current mapping.
  TAxisMap AxisMap() const;
  // What the next Paint would draw; an owner that kept the picture of an equal key may show that
  // instead, as long as no render or tick event of the scale is handled. The ticks the drawing
  // recorded are then put back with RestoreTicks, as the drawing would have recorded them.
  TScalePictureKey PictureKey() const;
  const TTickRecord& Ticks() const { return FTicks; }
  void RestoreTicks(const TTickRecord& Ticks) { FTicks = Ticks; }

  // The frame's line, dark bevel and light bevel colours.
  TFrameColors FrameColors() const { return FSettings.Look.FrameColors; }
  void SetFrameLineColor(platform::TColor Value) { FSettings.Look.FrameColors.LineColor = Value; }
  void SetFrameShadowColor(platform::TColor Value) {
    FSettings.Look.FrameColors.ShadowColor = Value;
  }
  void SetFrameHighlightColor(platform::TColor Value) {
    FSettings.Look.FrameColors.HighlightColor = Value;
  }
  // While set, Paint does nothing; a standalone scale clears it when its window is created.
  bool SuppressPaint() const { return FSuppressPaint; }
  // True until Loaded has run; while set Logarithmic is accepted without a range check.
  bool LoadPending() const { return FLoadPending; }
  // Whether the scale belongs to a chart, and the canvas and position it then draws on.
  bool Embedded() const { return FEmbedded; }
  platform::TCanvas* ExternalCanvas() const { return FExternalCanvas; }
  int ExternalOffsetX() const { return FExternalOffsetX; }
  int ExternalOffsetY() const { return FExternalOffsetY; }

  // --- operations for an owner ----------------------------------------------------------------
  // Clearing it repaints.
  void SetSuppressPaint(bool Value);
  // Paints now even while suppressed; the chart draws its scales this way.
  void PaintOnce();
  // PaintOnce onto Canvas, a picture at Scale, with the fixed pixel quantities Multiple times
  // larger (see SetPixelMultiple) and, when Box is given, its size and margins instead of the
  // scale's own taken through Scale. The external canvas, device ratio and multiple are put back
  // afterwards.
  void PaintOnceAt(platform::TCanvas& Canvas, const platform::TDeviceScale& Scale, int Multiple,
                   const TScaleDeviceBox* Box);
  // Marks the scale as part of a chart; a change repaints.
  void SetEmbedded(bool Value);
  // Makes Paint draw onto Canvas (not owned) at (X, Y) instead of the control's own; no repaint.
  void SetExternalCanvas(platform::TCanvas* Canvas, int X, int Y);
  // Paints at once when not Transparent or Embedded; otherwise invalidates the control.
  void RequestRepaint();
  // Tells, after application code ran, whether this scale still exists.
  TLiveness::TWatch Watch() const { return FLiveness.Watch(); }

  // Recomputes ScaleFactor and ScaleOffset from the range and the margins.
  void UpdateScaleMapping();
  // Pixel along the scale (x for horizontal, y for vertical types) in client coordinates.
  int ValueToPixel(double Value) const;

  // --- overrides of the platform control ------------------------------------------------------
  // Creating the window clears SuppressPaint; Loaded and SetBounds recompute the mapping and
  // repaint.
  void CreateWnd() override;
  void Loaded() override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // Draws the axis onto ExternalCanvas or its own canvas; nothing while suppressed, loading or
  // invisible. Where DeviceScale is not the identity the drawing is made at it: every pixel
  // quantity (size, margins, caption offsets, tick lengths, gaps, line widths, the frame, the
  // font) goes through the device scale, onto ExternalCanvas (then a picture at that scale, the
  // offsets logical) or, without one, onto the device picture instead of the surface. An owner
  // that draws its scales onto a device picture of its own tells them its ratio with
  // SetDeviceRatio. Events, TickValues and every published figure stay logical.
  void Paint() override;
  // The picture of the last Paint at a device scale other than the identity; nullptr at the
  // identity or before such a paint.
  const platform::TBitmap* DevicePicture() override;

  // Multiplies every fixed pixel quantity of the drawing (tick lengths, gaps, line widths, the
  // frame) by Multiple (1 by default, at least 1): with its size, margins, caption offsets and
  // font made Multiple times larger, the scale then draws at the identity the picture another
  // scale draws at a device scale of that ratio. Internal, for comparing the two.
  void SetPixelMultiple(int Multiple);
  int PixelMultiple() const { return FPixelMultiple; }
  // Copies another TScale's settings, handlers and ticks; other sources throw the platform's
  // assignment error.
  void Assign(const platform::TPersistent* Source) override;
  void AssignTo(platform::TPersistent* Dest) const override;

  // Draw ticks, labels and caption onto Canvas with the axis line at AxisPos (called by Paint).
  void DrawHorizScale(platform::TCanvas& Canvas, int AxisPos);
  void DrawVertScale(platform::TCanvas& Canvas, int AxisPos);

 private:
  void PaintPass();
  void DrawScale(platform::TCanvas& Canvas, int AxisPos, bool Horizontal);
  bool IsHorizontal() const;
  // The drawing's pixel quantities at Scale (the logical ones at the identity and multiple 1).
  TScaleDrawGeometry DrawGeometry(const platform::TDeviceScale& Scale, int Multiple) const;
  // The axis line across the scale, in the pixels of the geometry.
  int AxisPosition(const TScaleDrawGeometry& Geometry) const;
  void DrawScale(platform::TCanvas& Canvas, const TScaleDrawGeometry& Geometry, bool Horizontal);
  void DrawScaleAndBaseLine(platform::TCanvas& Canvas, const TScaleDrawGeometry& Geometry);
  void SetMargin(int& Field, int Value);
  void CopyDateFormat(const TDTLabel& Source);

  // Everything Assign copies as a whole (ScaleSettings.h).
  TScaleSettings FSettings;
  std::unique_ptr<TDTLabel> FDateFormat;

  double FScaleFactor = 1.0;
  double FScaleOffset = 0.0;
  TTickRecord FTicks;
  bool FSuppressPaint = true;
  bool FLoadPending = true;
  bool FEmbedded = false;
  platform::TCanvas* FExternalCanvas = nullptr;
  int FExternalOffsetX = 0;
  int FExternalOffsetY = 0;
  int FPixelMultiple = 1;
  const TScaleDeviceBox* FDeviceBox = nullptr;
  platform::TBitmap FDevicePicture;
  bool FDevicePictureDrawn = false;
  TRepaintGate FRepaintGate;
  TLiveness FLiveness;
};

}  // namespace zrb
