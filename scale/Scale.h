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
#include "plotvane/platform/Controls.h"

namespace zrb {

enum class TScaleType { sctXB, sctXT, sctYL, sctYR };
enum class TScaleUnitAnchor { uaSclTopLft, uaSclCenter, uaSclBotRgt };
enum class TFigType { ftNoFigs, ftNum, ftTime, ftDateTime, ftUserText };
enum class TColorScheme { csBWG, csSystem };

using TScaleTickDrawnEvent =
    std::function<void(platform::TObject* Sender, platform::TCanvas* Canvas, TScaleType ScaleType,
                       double CurrentTickPos, int ChartX, int ChartY)>;
using TBeforeTickLabelEvent = std::function<void(platform::TObject* Sender, TScaleType ScaleType,
                                                 double CurrentTickPos, std::string& TickLabel)>;
using TScaleRenderEvent = std::function<void(platform::TObject* Sender, platform::TCanvas* Canvas)>;

// Capacity of the tick array held inside each TScale. At 250 doubles it adds 2000 bytes per scale,
// and ticks recorded beyond it are dropped rather than stored.
inline constexpr int MaxTickValues = 250;

// Holds three kinds of state: the published settings with their defaults, the values derived from
// them (factor, offset and ticks), and the flags and canvas that decide whether and where it
// paints. Settings are changed through setters, while derived values can only be read from
// outside. The owned date format is held by unique_ptr, which rules out copy construction;
// settings are transferred with Assign.
class TScale : public platform::TCustomControl {
 public:
  explicit TScale(platform::TComponent* AOwner);
  ~TScale() override;

  // --- published properties -------------------------------------------------------------------
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  int CaptionPosX() const { return FCaptionPosX; }
  void SetCaptionPosX(int Value);
  int CaptionPosY() const { return FCaptionPosY; }
  void SetCaptionPosY(int Value);
  platform::TAlignment CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(platform::TAlignment Value);
  TScaleUnitAnchor CaptionAnchor() const { return FCaptionAnchor; }
  void SetCaptionAnchor(TScaleUnitAnchor Value);
  platform::TColor ColorBackGnd() const { return FColorBackGnd; }
  void SetColorBackGnd(platform::TColor Value);
  platform::TColor ColorScale() const { return FColorScale; }
  void SetColorScale(platform::TColor Value);
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  // The scale keeps ownership, so callers must not delete the result. Changes made through this
  // pointer act on the scale's own object without passing through SetDateFormat.
  TDTLabel* DateFormat() { return FDateFormat.get(); }
  const TDTLabel* DateFormat() const { return FDateFormat.get(); }
  // Copies the given object's settings into the owned one.
  void SetDateFormat(const TDTLabel* Value);
  int DecPlaces() const { return FDecPlaces; }
  void SetDecPlaces(int Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  TFigType LabelType() const { return FLabelType; }
  void SetLabelType(TFigType Value);
  bool Logarithmic() const { return FLogarithmic; }
  void SetLogarithmic(bool Value);
  int MarginTop() const { return FMarginTop; }
  void SetMarginTop(int Value);
  int MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(int Value);
  int MarginLeft() const { return FMarginLeft; }
  void SetMarginLeft(int Value);
  int MarginRight() const { return FMarginRight; }
  void SetMarginRight(int Value);
  int MinTicks() const { return FMinTicks; }
  void SetMinTicks(int Value);
  // Has no setter: it tells how many leading entries of TickValues count as ticks.
  int NumTicks() const { return FNumTicks; }
  double RangeLow() const { return FRangeLow; }
  void SetRangeLow(double Value);
  // The high end may be numerically below the low end, which gives a reversed axis. Code using the
  // two must not assume that RangeLow is the smaller.
  double RangeHigh() const { return FRangeHigh; }
  void SetRangeHigh(double Value);
  bool ShortTicks() const { return FShortTicks; }
  void SetShortTicks(bool Value);
  bool ShowBaseLine() const { return FShowBaseLine; }
  void SetShowBaseLine(bool Value);
  const std::string& ScaleInscript() const { return FScaleInscript; }
  void SetScaleInscript(const std::string& Value);
  TScaleType ScaleType() const { return FScaleType; }
  void SetScaleType(TScaleType Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  const std::string& UserTickText() const { return FUserTickText; }
  void SetUserTickText(const std::string& Value);

  // The four handlers are plain std::function members that start empty. Calling an empty one
  // throws std::bad_function_call, so each has to be tested before it is called.
  TScaleTickDrawnEvent OnScaleTickDrawn;
  // The label text is passed by non-const reference, so a handler can replace what it is given.
  TBeforeTickLabelEvent OnBeforeTickLabel;
  TScaleRenderEvent OnBeforeScaleRendered;
  TScaleRenderEvent OnAfterScaleRendered;

  // --- unpublished members --------------------------------------------------------------------
  double ScaleFactor() const { return FScaleFactor; }
  double ScaleOffset() const { return FScaleOffset; }
  // Returns a reference to the whole array, including entries past NumTicks. TickValue counts from
  // 1 instead: TickValue(1) is TickValues()[0] and TickValue(0) is 0. As 0 can also be a real
  // tick, compare the index with NumTicks to tell the two apart.
  const std::array<double, MaxTickValues>& TickValues() const { return FTickValues; }
  // Entry Index - 1 of TickValues for 1 <= Index <= NumTicks, else 0.
  double TickValue(int Index) const;

  // Returned by value: changing the result does not change the scale.
  TFrameColors FrameColors() const { return FFrameColors; }
  // This setter and the next two only store the colour and ask for no repaint. A caller that wants
  // the change seen at once has to call Invalidate afterwards; one call after setting all three is
  // enough.
  void SetFrameLineColor(platform::TColor Value) { FFrameColors.LineColor = Value; }
  void SetFrameShadowColor(platform::TColor Value) { FFrameColors.ShadowColor = Value; }
  void SetFrameHighlightColor(platform::TColor Value) { FFrameColors.HighlightColor = Value; }
  bool SuppressPaint() const { return FSuppressPaint; }
  bool LoadPending() const { return FLoadPending; }
  bool Embedded() const { return FEmbedded; }
  platform::TCanvas* ExternalCanvas() const { return FExternalCanvas; }
  int ExternalOffsetX() const { return FExternalOffsetX; }
  int ExternalOffsetY() const { return FExternalOffsetY; }

  // --- operations for an owner ----------------------------------------------------------------
  void SetSuppressPaint(bool Value);
  void PaintOnce();
  void SetEmbedded(bool Value);
  // The canvas is passed as a plain pointer and stays the caller's, so it has to outlive its use
  // by the scale. The offset arrives in the same call, which keeps it matched to the canvas.
  void SetExternalCanvas(platform::TCanvas* Canvas, int X, int Y);
  void RequestRepaint();

  void UpdateScaleMapping();
  // Pixel along the scale (x for horizontal, y for vertical types) in client coordinates.
  int ValueToPixel(double Value) const;

  // --- overrides of the platform control ------------------------------------------------------
  void CreateWnd() override;
  void Loaded() override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Paint() override;
  void Assign(const platform::TPersistent* Source) override;
  void AssignTo(platform::TPersistent* Dest) const override;

  // Draw ticks, labels and caption onto Canvas with the axis line at AxisPos (called by Paint).
  void DrawHorizScale(platform::TCanvas& Canvas, int AxisPos);
  void DrawVertScale(platform::TCanvas& Canvas, int AxisPos);

 private:
  // TScaleDrawer can reach the private members, so renaming or retyping a field below may affect
  // it as well.
  friend class TScaleDrawer;
  void ResetTicks();
  // Stores Value in TickValues while there is room; later values are dropped.
  void RecordTick(double Value);
  bool IsHorizontal() const;
  // The axis line across the scale for a drawing area of Width x Height.
  int AxisPosition(int Width, int Height) const;
  void DrawScaleAndBaseLine(platform::TCanvas& Canvas, int AxisPos);
  // The field comes in by reference, so one routine can serve all four margins.
  void SetMargin(int& Field, int Value);
  // Takes a reference and therefore needs an existing source, whereas the public SetDateFormat
  // takes a pointer.
  void CopyDateFormat(const TDTLabel& Source);

  std::string FCaption;
  int FCaptionPosX = 4;
  int FCaptionPosY = 4;
  platform::TAlignment FCaptionAlignment = platform::TAlignment::taCenter;
  TScaleUnitAnchor FCaptionAnchor = TScaleUnitAnchor::uaSclTopLft;
  platform::TColor FColorBackGnd = platform::clBtnFace;
  platform::TColor FColorScale = platform::clBlack;
  TColorScheme FColorScheme = TColorScheme::csBWG;
  // Null until an object is created for it, as there is no initialiser here; DateFormat() hands
  // out whatever this holds.
  std::unique_ptr<TDTLabel> FDateFormat;
  int FDecPlaces = -2;
  TFrameStyle FFrameStyle = TFrameStyle::fsLowered;
  TFigType FLabelType = TFigType::ftNum;
  bool FLogarithmic = false;
  // With the four defaults of 20, a control of 200 x 60 pixels leaves 160 x 20 for the axis.
  int FMarginTop = 20;
  int FMarginBottom = 20;
  int FMarginLeft = 20;
  int FMarginRight = 20;
  int FMinTicks = 3;
  int FNumTicks = 0;
  double FRangeLow = 0.0;
  double FRangeHigh = 100.0;
  bool FShortTicks = true;
  bool FShowBaseLine = true;
  std::string FScaleInscript;
  TScaleType FScaleType = TScaleType::sctXB;
  bool FTransparent = false;
  std::string FUserTickText;

  double FScaleFactor = 1.0;
  double FScaleOffset = 0.0;
  // The braces zero the array, so entries not yet recorded read as 0 and not as indeterminate
  // values.
  std::array<double, MaxTickValues> FTickValues{};
  TFrameColors FFrameColors;
  // This flag and the next start true, so a newly constructed scale reports painting suppressed
  // and loading pending until they are cleared.
  bool FSuppressPaint = true;
  bool FLoadPending = true;
  bool FEmbedded = false;
  // Not owned, and null until SetExternalCanvas supplies a canvas. The two offsets below belong to
  // it.
  platform::TCanvas* FExternalCanvas = nullptr;
  int FExternalOffsetX = 0;
  int FExternalOffsetY = 0;
};

}  // namespace zrb
