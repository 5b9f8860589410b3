// The chart control: a retained display list drawn in up to 16 independently scaled layers, each
// with an X and a Y axis, composed off screen and copied to the window in one piece.
//
// TCustomPlotvane holds all state and behaviour; TPlotvane is the published control. The members
// are grouped by concern; each group's definitions live in the chart/Plotvane*.cpp file named
// after it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plotvane/base/CrossHair.h"
#include "plotvane/base/Errors.h"
#include "plotvane/base/Liveness.h"
#include "plotvane/chart/ChartArea.h"
#include "plotvane/chart/ChartObserver.h"
#include "plotvane/chart/ChartProps.h"
#include "plotvane/chart/ChartSettings.h"
#include "plotvane/chart/DisplayList.h"
#include "plotvane/chart/Interaction.h"
#include "plotvane/chart/JointLayers.h"
#include "plotvane/chart/Legend.h"
#include "plotvane/chart/PassScale.h"
#include "plotvane/chart/ScaleProps.h"
#include "plotvane/chart/Series.h"
#include "plotvane/chart/ValueReadout.h"
#include "plotvane/platform/Controls.h"
#include "plotvane/platform/Export.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/scale/Scale.h"

namespace zrb {

// Fixed sizes of the chart: layers 1..16, crosshairs 1..4, text labels 1..30, and the number of
// charts that may use one chart's data.
inline constexpr int MaxCrossHairs = 4;
inline constexpr int MaxTextLabels = 30;
inline constexpr int MaxDataUsers = 4;
// The largest extent of a window on the classic platform, in pixels. Margins are held within
// plus or minus this, and the control and its pictures are never larger, so the size arithmetic
// fits an int and no picture is allocated beyond what a screen could show.
inline constexpr int MaxWindowExtent = 32767;
// The largest area of the control or of one of its pictures, in pixels (256 MB of pixels; an
// 8K screen has half as many): beyond it the height is cut.
inline constexpr long long MaxWindowArea = 1ll << 26;
// Item classes run from 0 to 254; each has a visibility flag.
inline constexpr int ItemClassCount = 255;

// Cursor numbers the chart registers in the application's cursor table.
inline constexpr platform::TCursor crPlotvaneHand = 1;      // "CURHAND"
inline constexpr platform::TCursor crPlotvaneZoomWind = 2;  // "CURZOOMW"
inline constexpr platform::TCursor crPlotvaneZoomDrag = 3;  // "CURZOOMD"
inline constexpr platform::TCursor crPlotvaneZoomPos = 4;   // "CURZOOMP"

struct TFrameKey;
class TFramePicture;

// Per-layer coefficients between world values and control pixels, in extended precision.
struct TLayerMapping {
  long double XFactor = 0.0L;
  long double XOffset = 0.0L;
  long double YFactor = 0.0L;
  long double YOffset = 0.0L;
};

// The chart's layout as one picture of it has it, in that picture's pixels: the control's size,
// the shadow and the data area. A logical picture has the control's own.
struct TPassGeometry {
  int Width = 0;
  int Height = 0;
  int ShadowWidth = 0;
  // The data area, as ChartArea has it in control pixels.
  TChartArea Area;
};

// Raised while painting with the canvas being drawn; Top and Left are the control pixel of the
// canvas's origin, so a control point (x, y) is drawn at (x - Left, y - Top).
using TRenderEvent =
    std::function<void(platform::TObject* Sender, platform::TCanvas* Canvas, int Top, int Left)>;
// Every mouse movement: whether the pointer is in the chart area and its world point in
// CurrentLayer.
using TMouseMoveInChartEvent =
    std::function<void(platform::TObject* Sender, bool InChart, platform::TShiftState Shift,
                       double rMousePosX, double rMousePosY)>;
// A released rubber band, once per layer the mouse affects, as a world rectangle of that layer.
using TRubberBandEvent = std::function<void(platform::TObject* Sender, int Layer, double LoX,
                                            double LoY, double HiX, double HiY)>;
// A crosshair or text label was dragged to a new place.
using TCrossHairMoveEvent =
    std::function<void(platform::TObject* Sender, TCrossHair* WhichCrossHair)>;
using TTextLabelMoveEvent =
    std::function<void(platform::TObject* Sender, TTextLabel* WhichTextLabel)>;

// The chart control with all its state and behaviour; programs normally create TPlotvane.
class PLOTVANE_EXPORT TCustomPlotvane : public platform::TCustomControl {
 public:
  // Creates the chart at 280 x 200 pixels in the rcl_X1Bottom_Y1Left layout, with 16 layers ranging
  // 0..1 on both axes; it paints once it has a window.
  explicit TCustomPlotvane(platform::TComponent* AOwner);
  ~TCustomPlotvane() override;

  // ============================================================================================
  // Lifecycle, copying and repainting (PlotvaneCore.cpp)
  // ============================================================================================
  // After a stored form is read: copies every axis setting into its scale, computes the mapping
  // and paints.
  void Loaded() override;
  // Copies a whole chart (TCustomPlotvane Source) into this one; other sources throw the
  // platform's assignment error.
  void Assign(const platform::TPersistent* Source) override;
  // Runs Dest's Assign when Dest is a chart of this class; otherwise the platform's assignment
  // error.
  void AssignTo(platform::TPersistent* Dest) const override;
  // The control wants the arrow keys and Tab.
  int GetDlgCode() const override { return platform::DLGC_WANTARROWS | platform::DLGC_WANTTAB; }

  // The paint pipeline: nothing while invisible (outside design mode), loading or suppressed;
  // otherwise DrawControlFrame, DrawChartBackground, RenderItems, the chart picture into the
  // control picture, CopyWithCrossHairs to the window.
  void Paint() override;
  // While set, Paint does nothing; set until the window exists and around batched changes.
  bool SuppressPaint() const { return FSuppressPaint; }
  // Stores Flag; a false Flag then runs Paint.
  virtual void SetSuppressPaint(bool Flag);
  // Repaints at once when AutoRedraw is on or the control is being designed.
  void RepaintRule();
  // Change handler of the crosshairs, text labels, BackGroundImg and JointLayers.
  void NotifyChanged(platform::TObject* Sender);
  // Tells, after application code ran (an event handler may close the chart's window), whether
  // this chart still exists.
  TLiveness::TWatch Watch() const { return FLiveness.Watch(); }

  // ============================================================================================
  // Display list and drawing operations (PlotvaneItems.cpp)
  // ============================================================================================
  // Append one item with the current attributes; nothing is drawn.
  // MoveTo puts the pen at world point (X, Y) of CurrentLayer; LineTo draws from the pen to it in
  // DataColor, PenStyle and LineWidth. ShowItems shows what was appended.
  void MoveTo(double X, double Y);
  void LineTo(double X, double Y);
  // Appends a complete record of any kind as it stands (no current attribute is applied).
  void AppendItem(const ItemRecord& Item);
  // Bulk appends of Count points of CurrentLayer with the current attributes, giving the items
  // that as many MoveTo and LineTo calls give, in one step (the attributes are settled once):
  // AppendLine moves to the first point and draws to each of the others; AppendLineTo draws to
  // every point from where the pen is; AppendMarks adds a mark of MarkType (the StyleByte of
  // ikMark) at every point. The span forms take X and Y of equal length (EZRBPlotvaneError
  // otherwise); a negative Count appends nothing. Nothing is drawn.
  void AppendLine(const double* X, const double* Y, int Count);
  void AppendLine(std::span<const double> X, std::span<const double> Y);
  void AppendLineTo(const double* X, const double* Y, int Count);
  void AppendLineTo(std::span<const double> X, std::span<const double> Y);
  void AppendMarks(const double* X, const double* Y, int Count, std::uint8_t MarkType);
  void AppendMarks(std::span<const double> X, std::span<const double> Y, std::uint8_t MarkType);
  // Live data: removing the oldest items, from every chart that shares the list, in time
  // proportional to what goes; nothing is drawn. The pen position the remaining items start
  // from stays where the items removed left it, so a line drawn on into the remaining items
  // keeps its first segment (see TDisplayList::DropFront).
  // DropItems removes the oldest Count items (all of them at most; none for Count <= 0).
  void DropItems(int Count);
  // Removes the leading items whose X is below X (or NaN): for items whose X only grows, all
  // before X. Returns how many went.
  int DropItemsBefore(double X);
  // With ItemLimit above 0, every append that leaves more than ItemLimit items removes the
  // oldest down to ItemLimit; setting it removes them at once. 0 (the default): no limit.
  // Accepted: 0 and above.
  int ItemLimit() const { return FItemLimit; }
  void SetItemLimit(int Value);
  // Empties the list and draws the empty chart background into ChartBitmap.
  // Nothing is repainted; the next ShowItems or repaint shows the empty chart.
  void ClearItems();
  // Shows the list: the full Paint with AutoRedraw off, the data area only with AutoRedraw on;
  // then the charts sharing the list repaint.
  void ShowItems();

  // The items appended so far, in order; the capacity grows in steps of AllocSize.
  const TDisplayList& DisplayList() const { return FDisplayList; }
  int ItemCount() const { return FDisplayList.Count(); }
  int ItemCapacity() const { return FDisplayList.Capacity(); }
  // How many items the list grows by when it is full (default 1000).
  int AllocSize() const { return FSettings.Items.AllocSize; }
  // Accepted in 1 .. 1,000,000.
  void SetAllocSize(int Value);
  // The layer new items go to, and whose world values the grid and the mouse report use.
  int CurrentLayer() const { return FSettings.Items.CurrentLayer; }
  // Accepted in 1..16, then RepaintRule.
  void SetCurrentLayer(int Value);
  // Attributes that new items take; changing them leaves items already appended as they are, and
  // nothing repaints. Defaults: black, clSilver, psSolid, 1 pixel.
  platform::TColor DataColor() const { return FSettings.Items.DataColor; }
  void SetDataColor(platform::TColor Value) { FSettings.Items.DataColor = Value; }
  platform::TColor FillColor() const { return FSettings.Items.FillColor; }
  void SetFillColor(platform::TColor Value) { FSettings.Items.FillColor = Value; }
  platform::TPenStyle PenStyle() const { return FSettings.Items.PenStyle; }
  void SetPenStyle(platform::TPenStyle Value) { FSettings.Items.PenStyle = Value; }
  std::uint8_t LineWidth() const { return FSettings.Items.LineWidth; }
  void SetLineWidth(std::uint8_t Value) { FSettings.Items.LineWidth = Value; }
  // The class number (0..254) new items take.
  std::uint8_t ClassDefault() const { return FSettings.Items.ClassDefault; }
  // 255 is ignored.
  void SetClassDefault(std::uint8_t Value);
  // Sets whether mouse pan and zoom act on Layer (1..16; others ignored).
  void MouseAffectsLayer(int Layer, bool Flag);
  bool MouseAffectsLayer(int Layer) const;
  // Whether items of class ItemClass (0..254) are drawn; any other class is never drawn.
  bool ClassVisible(int ItemClass) const;

  // ============================================================================================
  // Layers, ranges and coordinate mapping (PlotvaneMapping.cpp)
  // ============================================================================================
  // The data area in control pixels: left MarginLeft, top MarginTop, right
  // Width - MarginRight - ShadowWidth, bottom Height - MarginBottom - ShadowWidth. The one place
  // that works it out: the mapping, the pictures, the frame, the caption, the scales' margins
  // and the mouse all read it from here.
  TChartArea ChartArea() const;
  // Recomputes the coefficients of all 16 layers (nothing while loading). Throws
  // EZRBPlotvaneError "Logarithmic axis must not be negative." at the first logarithmic axis with
  // an end at or below zero.
  virtual void UpdateMapping();
  // The coefficients of Layer as of the last UpdateMapping; a number outside 1..16 is clamped.
  const TLayerMapping& Mapping(int Layer) const { return FMapping[ClampLayer(Layer) - 1]; }

  // World point of Layer to control pixel: the layer number is clamped into 1..16, the values
  // clamped into +-2147483647 and rounded halves to even. Reads only the stored coefficients.
  void WorldToPixel(int Layer, double X, double Y, int& PX, int& PY) const;
  // WorldToPixel in the pixels of the picture being drawn: the control's own, or a device
  // picture's while one is drawn.
  void PassWorldToPixel(int Layer, double X, double Y, int& PX, int& PY) const;
  // Control pixel to world point of Layer (1..16). An axis of no extent (factor 0) gives the
  // layer's RangeLow on that axis.
  void PixelToWorld(int Layer, int PX, int PY, double& X, double& Y) const;

  // Sets one layer's ranges directly (no change notification); an axis whose span is below its
  // MinRange keeps its range, a logarithmic axis refuses ends below 1e-100.
  void SetSingleLayerRange(int Layer, long double LoX, long double LoY, long double HiX,
                           long double HiY);
  // Sets a layer's ranges honouring its joins, carries them to its followers, repaints once.
  void SetLayerRange(int Layer, long double LoX, long double LoY, long double HiX, long double HiY);
  // Copies a property object's values into its scale control.
  void CopyScaleProps(TScale& Scale, const TScaleProps& Props);
  // Change handler of every scale property object and its date format.
  void ScalePropsChanged(platform::TObject* Sender);

  // The X or Y property object of a layer; a number outside 1..16 gives layer 1's.
  TScalePropsHoriz* LayerScaleX(int Layer);
  TScalePropsVert* LayerScaleY(int Layer);
  const TScalePropsHoriz* LayerScaleX(int Layer) const;
  const TScalePropsVert* LayerScaleY(int Layer) const;
  // The scale controls that draw a layer's axes; a number outside 1..16 gives layer 1's.
  TScale* ScaleControlX(int Layer);
  TScale* ScaleControlY(int Layer);

  // Raises the size to the minimum the margins need, resizes the scales and remaps.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // A size that constraints or resize handlers ask for is held within the window and picture
  // bounds, as SetBounds holds its own.
  void LimitSize(int& NewWidth, int& NewHeight) override;

  // When on, one world unit has the same length on screen along X and Y in every layer; the Y range
  // follows the X range.
  bool Isometric() const { return FSettings.Layers.Isometric; }
  // True re-derives every layer's Y range from its X range, then RepaintRule.
  void SetIsometric(bool Value);
  // Which layers take their X or Y range from another layer.
  TJointLayers* JointLayers() { return FJointLayers.get(); }
  const TJointLayers* JointLayers() const { return FJointLayers.get(); }
  // The chart keeps its own object and takes over the given one's join values, then
  // RepaintRule.
  void SetJointLayers(const TJointLayers* Value);
  // Whether Layer's items are drawn (all layers are at creation); false outside 1..16.
  bool LayerVisible(int Layer) const;
  // Stores the flag of Layer (1..16; others ignored), then RepaintRule.
  void SetLayerVisible(int Layer, bool Value);
  // The screen's pixel aspect, read once at creation; the isometric rule uses their ratio.
  int AspectX() const { return FSettings.Layers.AspectX; }
  int AspectY() const { return FSettings.Layers.AspectY; }

  // ============================================================================================
  // Chart control properties (PlotvaneCore.cpp)
  // ============================================================================================
  // When on (the default), a property change repaints at once; when off it shows at the next
  // repaint or ShowItems. Storing it repaints nothing.
  bool AutoRedraw() const { return FSettings.Paint.AutoRedraw; }
  void SetAutoRedraw(bool Value) { FSettings.Paint.AutoRedraw = Value; }
  // When on, a mark is skipped where one of the same type was last drawn within two pixels of it.
  bool AvoidDuplicateMarks() const { return FSettings.Paint.AvoidDuplicateMarks; }
  // When changed: store and Paint.
  void SetAvoidDuplicateMarks(bool Value);

  // The distances in pixels from the control's edges to the chart area, where the axes sit. Each
  // setter resizes the chart picture, moves the scales, remaps and applies the RepaintRule.
  int MarginLeft() const { return FSettings.Margins.MarginLeft; }
  void SetMarginLeft(int Value);
  int MarginRight() const { return FSettings.Margins.MarginRight; }
  void SetMarginRight(int Value);
  int MarginTop() const { return FSettings.Margins.MarginTop; }
  void SetMarginTop(int Value);
  int MarginBottom() const { return FSettings.Margins.MarginBottom; }
  void SetMarginBottom(int Value);
  // The same four margins under their older names.
  int LRim() const { return FSettings.Margins.MarginLeft; }
  void SetLRim(int Value) { SetMarginLeft(Value); }
  int RRim() const { return FSettings.Margins.MarginRight; }
  void SetRRim(int Value) { SetMarginRight(Value); }
  int TRim() const { return FSettings.Margins.MarginTop; }
  void SetTRim(int Value) { SetMarginTop(Value); }
  int BRim() const { return FSettings.Margins.MarginBottom; }
  void SetBRim(int Value) { SetMarginBottom(Value); }

  // Width in pixels of the shadow at the right and bottom of the chart area; 0 draws none.
  int ShadowWidth() const { return FSettings.Margins.ShadowWidth; }
  // Clamped into 0..32.
  void SetShadowWidth(int Value);
  // The shadow's style and colours; each setter stores and applies the RepaintRule.
  TShadowStyle ShadowStyle() const { return FSettings.Frame.ShadowStyle; }
  void SetShadowStyle(TShadowStyle Value);
  platform::TColor ShadowColor() const { return FSettings.Frame.ShadowColor; }
  void SetShadowColor(platform::TColor Value);
  platform::TColor ShadowBakColor() const { return FSettings.Frame.ShadowBakColor; }
  void SetShadowBakColor(platform::TColor Value);

  // The picture file and the coloured area drawn behind the items.
  TBakGndImg* BackGroundImg() { return FBackGroundImg.get(); }
  const TBakGndImg* BackGroundImg() const { return FBackGroundImg.get(); }
  // The chart keeps its own object and takes over the given one's values (its change handler
  // stays this chart's), then RepaintRule.
  void SetBackGroundImg(const TBakGndImg* Value);

  // The grid drawn in the chart area (none by default) and its colour; the setters store and apply
  // the RepaintRule.
  GridStyleType GridStyle() const { return FSettings.Grid.GridStyle; }
  void SetGridStyle(GridStyleType Value);
  // Grid spacing along X (GridDy: Y) in world units of CurrentLayer; 0 follows the scale's ticks,
  // -1..-3 give decades, 1-2-5 or every mantissa on a logarithmic axis.
  double GridDx() const { return FSettings.Grid.GridDx; }
  // Values below -3 are ignored.
  void SetGridDx(double Value);
  double GridDy() const { return FSettings.Grid.GridDy; }
  void SetGridDy(double Value);
  platform::TColor GridColor() const { return FSettings.Grid.GridColor; }
  void SetGridColor(platform::TColor Value);

  // Colours of the chart area's frame, of the chart area (white) and of the rest of the control
  // (clBtnFace); each setter stores and applies the RepaintRule.
  platform::TColor ChartFrameColor() const { return FSettings.Frame.ChartFrameColor; }
  void SetChartFrameColor(platform::TColor Value);
  platform::TColor ChartColor() const { return FSettings.Frame.ChartColor; }
  void SetChartColor(platform::TColor Value);
  platform::TColor WindColor() const { return FSettings.Frame.WindColor; }
  void SetWindColor(platform::TColor Value);

  // The chart's caption and its placement: offset in pixels from the anchor edges, aligned as
  // CaptionAlignment says. Every setter stores and applies the RepaintRule.
  const std::string& Caption() const { return FSettings.Caption.Caption; }
  void SetCaption(const std::string& Value);
  int CaptionPosX() const { return FSettings.Caption.CaptionPosX; }
  void SetCaptionPosX(int Value);
  int CaptionPosY() const { return FSettings.Caption.CaptionPosY; }
  void SetCaptionPosY(int Value);
  platform::TAlignment CaptionAlignment() const { return FSettings.Caption.CaptionAlignment; }
  void SetCaptionAlignment(platform::TAlignment Value);
  TCaptionAnchorHoriz CaptionAnchorHoriz() const { return FSettings.Caption.CaptionAnchorHoriz; }
  void SetCaptionAnchorHoriz(TCaptionAnchorHoriz Value);
  TCaptionAnchorVert CaptionAnchorVert() const { return FSettings.Caption.CaptionAnchorVert; }
  void SetCaptionAnchorVert(TCaptionAnchorVert Value);

  // Crosshair k (1..4; std::out_of_range otherwise).
  TCrossHair* CrossHair(int k);
  const TCrossHair* CrossHair(int k) const;
  TCrossHair* CrossHair1() { return CrossHair(1); }
  TCrossHair* CrossHair2() { return CrossHair(2); }
  TCrossHair* CrossHair3() { return CrossHair(3); }
  TCrossHair* CrossHair4() { return CrossHair(4); }
  // The owned crosshair copies the given one (its handler stays this chart's), then RepaintRule.
  void SetCrossHair1(const TCrossHair* Value) { SetCrossHair(1, Value); }
  void SetCrossHair2(const TCrossHair* Value) { SetCrossHair(2, Value); }
  void SetCrossHair3(const TCrossHair* Value) { SetCrossHair(3, Value); }
  void SetCrossHair4(const TCrossHair* Value) { SetCrossHair(4, Value); }
  void SetCrossHair(int k, const TCrossHair* Value);

  // Text label k (1..30; std::out_of_range otherwise).
  TTextLabel* TextLabel(int k);
  const TTextLabel* TextLabel(int k) const;

  // What a left-button drag does (maNone by default); storing it repaints nothing.
  TMouseActMode MouseAction() const { return FInteraction->MouseAction(); }
  void SetMouseAction(TMouseActMode Value) { FInteraction->SetMouseAction(Value); }
  // When on (the default) the chart keeps the default cursor; when off it shows a hand or zoom
  // cursor for the current action inside the chart area.
  bool MouseCursorFixed() const { return FInteraction->MouseCursorFixed(); }
  void SetMouseCursorFixed(bool Value) { FInteraction->SetMouseCursorFixed(Value); }

  // The published property objects of layers 1..4. Their setters let the owned object copy the
  // given one (its handlers stay this chart's), then Paint in design mode only.
  TScalePropsHoriz* Scale1X() { return LayerScaleX(1); }
  TScalePropsVert* Scale1Y() { return LayerScaleY(1); }
  TScalePropsHoriz* Scale2X() { return LayerScaleX(2); }
  TScalePropsVert* Scale2Y() { return LayerScaleY(2); }
  TScalePropsHoriz* Scale3X() { return LayerScaleX(3); }
  TScalePropsVert* Scale3Y() { return LayerScaleY(3); }
  TScalePropsHoriz* Scale4X() { return LayerScaleX(4); }
  TScalePropsVert* Scale4Y() { return LayerScaleY(4); }
  void SetScale1X(const TScalePropsHoriz* Value) { SetLayerScaleProps(1, false, Value); }
  void SetScale1Y(const TScalePropsVert* Value) { SetLayerScaleProps(1, true, Value); }
  void SetScale2X(const TScalePropsHoriz* Value) { SetLayerScaleProps(2, false, Value); }
  void SetScale2Y(const TScalePropsVert* Value) { SetLayerScaleProps(2, true, Value); }
  void SetScale3X(const TScalePropsHoriz* Value) { SetLayerScaleProps(3, false, Value); }
  void SetScale3Y(const TScalePropsVert* Value) { SetLayerScaleProps(3, true, Value); }
  void SetScale4X(const TScalePropsHoriz* Value) { SetLayerScaleProps(4, false, Value); }
  void SetScale4Y(const TScalePropsVert* Value) { SetLayerScaleProps(4, true, Value); }

  // The preset last recorded (the setter applies a preset but does not record it).
  TrcLayout StandardLayout() const { return FSettings.Paint.StandardLayout; }
  // Applies the preset (PlotvaneLayout.cpp); paints once at the end unless suppressed.
  void SetStandardLayout(TrcLayout Value);

  // How text items are drawn: font style, clear or solid background, its colour, alignment. Every
  // setter stores and applies the RepaintRule.
  platform::TFontStyles TextFontStyle() const { return FSettings.TextItems.TextFontStyle; }
  void SetTextFontStyle(platform::TFontStyles Value);
  TTextBkg TextBkStyle() const { return FSettings.TextItems.TextBkStyle; }
  void SetTextBkStyle(TTextBkg Value);
  platform::TColor TextBkColor() const { return FSettings.TextItems.TextBkColor; }
  void SetTextBkColor(platform::TColor Value);
  platform::TAlignment TextAlignment() const { return FSettings.TextItems.TextAlignment; }
  void SetTextAlignment(platform::TAlignment Value);

  // The off-screen pictures: the data area, the whole control, the background picture file.
  // Handed out, the first two are up to date and stay so: every paint draws them both from then
  // on (until then a full paint may draw the data area straight into the control picture).
  platform::TBitmap& ChartBitmap() {
    PicturesHandedOut();
    return *FChartBitmap;
  }
  platform::TBitmap& ControlBitmap() {
    PicturesHandedOut();
    return *FControlBitmap;
  }
  platform::TBitmap& BackgroundBitmap() { return *FBackgroundBitmap; }

  // Raised with this chart as Sender for every tick and label of its scales.
  TScaleTickDrawnEvent OnScaleTickDrawn;
  TBeforeTickLabelEvent OnBeforeTickLabel;

  // ============================================================================================
  // Paint pipeline, renderer, grid and text labels (PlotvaneRender.cpp)
  // ============================================================================================
  // Everything outside the data area, onto the ControlBitmap canvas; runs UpdateMapping and the
  // scales.
  void DrawControlFrame(platform::TCanvas& Canvas);
  // Sizes ChartBitmap and paints the data-area background onto Canvas.
  virtual void DrawChartBackground(platform::TCanvas& Canvas, int OffsetX, int OffsetY);
  // Replays the display list onto Canvas, the data area's top-left corner at (OffsetX, OffsetY).
  virtual void RenderItems(platform::TCanvas& Canvas, int OffsetX, int OffsetY, bool Monochrome,
                           bool SkipGrid);
  // Draws the crosshairs into Bitmap at (control pixel - offset), then Bitmap onto Target at
  // (OffsetX, OffsetY).
  void CopyWithCrossHairs(int OffsetX, int OffsetY, platform::TBitmap& Bitmap,
                          platform::TCanvas& Target);
  // Draws the grid of CurrentLayer onto Canvas, the chart area's top-left corner at
  // (OffsetX, OffsetY).
  void DrawGrid(platform::TCanvas& Canvas, int OffsetX, int OffsetY);
  // The world value of the grid line after v on one axis with step d; Index (from 1) counts the
  // lines when they follow the ticks.
  double NextGridValue(bool Logarithmic, int Index, bool Vertical, double d, double v);
  // Draws the visible text labels onto Canvas, the chart area's top-left corner at
  // (OffsetX, OffsetY).
  void DrawTextLabels(platform::TCanvas& Canvas, int OffsetX, int OffsetY);

  // After the frame and scales are drawn onto the control picture; before and after the items are
  // drawn onto the chart picture. Handlers may draw on Canvas.
  TRenderEvent OnScalesRendered;
  TRenderEvent OnBeforeRenderData;
  TRenderEvent OnDataRendered;

  // ============================================================================================
  // Mouse actions, zoom and pan (the interaction, Interaction.h; AutoRange in PlotvaneZoom.cpp)
  // ============================================================================================
  // The platform's mouse handlers, in control pixels: they run the MouseAction, raise the chart's
  // mouse events and choose the cursor. A press after a double click is swallowed.
  void MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override;
  void MouseMove(platform::TShiftState Shift, int X, int Y) override;
  void MouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X, int Y) override;
  void DblClick() override;
  void WMMouseMove(const platform::TWMMouseMove& Message) override;
  void MouseEnter() override;
  void MouseLeave() override;

  // Fits the ranges of Layer (1..16), or of all layers (0), to their items with a margin.
  void AutoRange(int Layer, double MarginPercent);
  // MarginPercent widens each side by that percentage of the span; a span below MinSpanPercent of
  // the centre value is widened. A layer without items gets -1..1; the chart then repaints.
  // Non-finite samples take no part, and no end goes beyond the largest double. Where the fit
  // would leave a logarithmic axis reversed, empty or showing none of its positive data (a
  // refused end at or below zero keeps its old value), that axis is fitted to its positive
  // samples instead.
  void AutoRange(int Layer, double MarginPercent, double MinSpanPercent);
  // Extents of Layer's items, every sample included, widened by the margin and the minimum span
  // (on a logarithmic axis with a low end at or below zero the margin is a share of ln XHi).
  // A layer with no items gives zeros; one whose items are all placed in pixels keeps the start
  // values 1.7e308 for the lows and -1.7e308 for the highs.
  void GetDataExtents(int Layer, double MarginPercent, double MinSpanPercent, double& XLo,
                      double& YLo, double& XHi, double& YHi) const;

  // The state of the mouse action in progress; points in control pixels.
  bool DblClickPending() const { return FInteraction->DblClickPending(); }
  TZoomState ZoomState() const { return FInteraction->ZoomState(); }
  platform::TPoint WindowAnchor() const { return FInteraction->WindowAnchor(); }
  platform::TPoint WindowCorner() const { return FInteraction->WindowCorner(); }
  bool DragActive() const { return FInteraction->DragActive(); }
  // Start of the drag for Layer (1..16; a number outside gives layer 1's).
  const TDragStart& DragStart(int Layer) const {
    return FInteraction->DragStart(ClampLayer(Layer));
  }
  int SelectedCrossHair() const { return FInteraction->SelectedCrossHair(); }
  int SelectedTextLabel() const { return FInteraction->SelectedTextLabel(); }

  // Mouse events of the chart: entering and leaving the control, every move with its world point,
  // a released rubber band, each pan or zoom step, a dragged crosshair or text label.
  platform::TNotifyEvent OnMouseEnter;
  platform::TNotifyEvent OnMouseLeave;
  TMouseMoveInChartEvent OnMouseMoveInChart;
  TRubberBandEvent OnRubberBand;
  platform::TNotifyEvent OnZoomPan;
  TCrossHairMoveEvent OnCrossHairMove;
  TTextLabelMoveEvent OnTextLabelMove;

  // ============================================================================================
  // Data sharing between charts (PlotvaneShare.cpp)
  // ============================================================================================
  // The chart whose display list this one shows (null when it has its own); up to four charts may
  // use one chart's data.
  TCustomPlotvane* UseDataOf() const { return FDataSource; }
  // Joins the group of Value, changes group, or leaves it (null); refusals show a message.
  void SetUseDataOf(TCustomPlotvane* Value);
  TCustomPlotvane* DataSource() const { return FDataSource; }
  // Data user in slot 1..4 (null when the slot is free or out of range).
  TCustomPlotvane* DataUsers(int Slot) const {
    return Slot >= 1 && Slot <= MaxDataUsers ? FDataUsers[Slot - 1] : nullptr;
  }
  int DataUserCount() const { return FDataUserCount; }
  // Hands this chart's list (storage and count) to the rest of its group.
  void SyncSharedItems();
  // Repaints (RepaintRule) the charts of the group; run at the end of ShowItems.
  void NotifySharingGroup();

  // ============================================================================================
  // Named series, the legend, the value readout and the observer (PlotvaneSeries.cpp)
  // ============================================================================================
  // Starts a series named Name at the next item appended, with the current DataColor, PenStyle,
  // LineWidth, FillColor and CurrentLayer; the series before it ends there. Returns its index
  // (from 0). ClearItems forgets every series.
  int AddSeries(const std::string& Name);
  // Ends the growing series at the items appended so far.
  void EndSeries();
  int SeriesCount() const { return static_cast<int>(FSeries.size()); }
  // Series Index, 0 <= Index < SeriesCount (std::out_of_range otherwise). A change made through
  // the reference shows at the next repaint.
  const TSeries& Series(int Index) const { return FSeries.at(static_cast<std::size_t>(Index)); }
  TSeries& Series(int Index) { return FSeries.at(static_cast<std::size_t>(Index)); }
  // The items series Index covers now, as indices into the display list (std::out_of_range for
  // another index). Dropping old items (DropItems, DropItemsBefore, ItemLimit, through this
  // chart or one sharing its list) moves them along; a series wholly dropped stays, empty.
  TSeriesItems SeriesItems(int Index) const;
  // Names series Index (std::out_of_range for another index), then RepaintRule.
  void SetSeriesName(int Index, const std::string& Name);
  void ClearSeries();

  // The legend of the named series (hidden by default) and the value readout (off by default).
  // Their changes repaint under the RepaintRule. With MouseAction maDragLabel a drag that starts
  // on the legend moves it.
  TLegend* Legend() { return FLegend.get(); }
  const TLegend* Legend() const { return FLegend.get(); }
  TValueReadout* ValueReadout() { return FReadout.get(); }
  const TValueReadout* ValueReadout() const { return FReadout.get(); }
  // Draws the legend onto Canvas, the chart area's top-left corner at (OffsetX, OffsetY).
  void DrawLegend(platform::TCanvas& Canvas, int OffsetX, int OffsetY);

  // The one observer of this chart (null for none; not owned, not copied by Assign).
  TChartObserver* Observer() const { return FObserver; }
  void SetObserver(TChartObserver* Value) { FObserver = Value; }

  // ============================================================================================
  // Wheel zoom, view history and keyboard navigation (the interaction, Interaction.h) and export
  // (PlotvaneExport.cpp). All of it is off until switched on.
  // ============================================================================================
  // With WheelZoom on, a wheel notch (delta 120) over the chart zooms the layers the mouse acts
  // on about the world point under the cursor, which stays under the cursor. Over the margin
  // beside the chart area only the axis along it zooms (below or above: X; left or right: Y);
  // in the corners nothing does. An OnMouseWheel handler that sets Handled takes precedence.
  bool WheelZoom() const { return FInteraction->WheelZoom(); }
  void SetWheelZoom(bool Value) { FInteraction->SetWheelZoom(Value); }
  // The span of a zoomed axis is divided by this for each notch the wheel turns forward (away
  // from the user) and multiplied by it for each notch back. Accepted when finite and above 1;
  // default 1.25.
  double WheelZoomFactor() const { return FInteraction->WheelZoomFactor(); }
  void SetWheelZoomFactor(double Value);
  // The axes the wheel zooms over the chart area (both by default).
  TWheelZoomDirection WheelZoomDirection() const { return FInteraction->WheelZoomDirection(); }
  void SetWheelZoomDirection(TWheelZoomDirection Value) {
    FInteraction->SetWheelZoomDirection(Value);
  }
  // The platform's wheel entry point (MousePos in screen pixels); true when the wheel was used.
  bool DoMouseWheel(platform::TShiftState Shift, int WheelDelta,
                    platform::TPoint MousePos) override;
  // Zooms every layer the mouse acts on by Factor (above 1: in) about the world point shown at
  // control pixel (X, Y), on the axes Direction names. Logarithmic axes zoom in log space,
  // joined axes follow their masters, isometric layers keep their rule and MinRange holds. One
  // repaint, then OnZoomPan; a history entry when the history is on.
  void ZoomAtPixel(int X, int Y, double Factor, TWheelZoomDirection Direction);

  // With ViewHistory on, every completed pan, zoom drag, zoom window, wheel or key zoom and
  // AutoRange records the ranges of all 16 layers; the view before it is recorded first when the
  // history does not end with it (the first view, or one set in code). Range changes made in
  // code are recorded only by RecordView. Turning the history off forgets it.
  bool ViewHistory() const { return FInteraction->ViewHistory(); }
  void SetViewHistory(bool Value);
  // Entries kept, 2 .. 10000 (default 50); beyond it the oldest go (the home view stays).
  int ViewHistoryDepth() const { return FInteraction->ViewHistoryDepth(); }
  void SetViewHistoryDepth(int Value);
  // Records the current ranges as the newest entry (after the current one; entries forward of
  // it are dropped). An entry equal to the current one is not recorded twice; with the history
  // off nothing is recorded.
  void RecordView();
  // Restore the previous entry, the next one, or the first view ever recorded (Home is recorded
  // as a new entry, so Back returns from it). Each restores all 16 layers with one repaint, then
  // raises OnZoomPan and OnViewChange; false when there is nowhere to go.
  bool ZoomBack();
  bool ZoomForward();
  bool ZoomHome();
  // Whether ZoomBack and ZoomForward have somewhere to go; the number of entries kept.
  bool CanZoomBack() const { return FInteraction->CanZoomBack(); }
  bool CanZoomForward() const { return FInteraction->CanZoomForward(); }
  int ViewHistoryCount() const { return FInteraction->ViewHistoryCount(); }
  // The entry shown now, 0-based; -1 while the history is empty.
  int ViewHistoryIndex() const { return FInteraction->ViewHistoryIndex(); }
  // Entry Index, 0 .. ViewHistoryCount - 1 (std::out_of_range otherwise).
  const TChartView& ViewHistoryEntry(int Index) const {
    return FInteraction->ViewHistoryEntry(Index);
  }
  // Forgets every entry, the first view included; raises OnViewChange if there were any.
  void ClearViewHistory();
  // The ranges of all 16 layers now.
  TChartView CurrentView() const;
  // Sets all 16 layers' ranges as they stand in View (no joins, no isometric rule applied) with
  // one repaint. A view is ranges only: after the margins or the size changed it shows the same
  // world ranges in the new chart area.
  void ApplyView(const TChartView& View);
  // Raised after every recorded entry and every move through the history.
  platform::TNotifyEvent OnViewChange;

  // With KeyboardNavigation on: the arrow keys pan the layers the mouse acts on by a tenth of
  // their span, '+' and '-' (either keyboard) zoom about the centre by WheelZoomFactor,
  // Backspace goes back and Shift+Backspace forward, Home goes home; a click gives the chart the
  // focus and Tab reaches it (and moves on from it). With it off a click leaves the focus where
  // it is. An OnKeyDown handler that clears Key stops the key.
  bool KeyboardNavigation() const { return FInteraction->KeyboardNavigation(); }
  void SetKeyboardNavigation(bool Value);
  // The platform's key entry points; they raise OnKeyDown and OnKeyPress first.
  void KeyDown(std::uint16_t& Key, platform::TShiftState Shift) override;
  void KeyPress(char& Key) override;

  // Renders the chart at Width x Height (0: the current size; sizes below the control's minimum
  // are raised as SetBounds raises them) with the same layout rules, and writes it as PNG, BMP,
  // JPEG, SVG or PDF by the extension (any case). The chart's own size, ranges and pictures are
  // as before afterwards, and the window is not touched. Throws EZRBPlotvaneError for another
  // extension, a size past the picture bound (32767 pixels a side, 67108864 in all), a name with
  // a NUL character or that is not valid UTF-8, or a file that cannot be written; a failed save
  // leaves no file behind.
  //
  // At a Scale above 1 the file holds the chart at that resolution: Size(Width) x Size(Height)
  // pixels of a platform::TDeviceScale of Scale, every pixel quantity (pens, marks, fonts,
  // margins, offsets) through it, the picture the window of a screen of that ratio shows; a
  // vector file is that drawing recorded on a page of the same size, in its pixels. The render
  // events are raised with its canvas, whose pixels PassScale() tells. A Scale below 1, above 8
  // or not a number throws EZRBPlotvaneError, as does a scaled picture past the bound.
  void SaveToFile(const std::string& FileName, int Width = 0, int Height = 0, double Scale = 1);
  // Puts the picture SaveToFile would write on the clipboard.
  void CopyToClipboard(int Width = 0, int Height = 0);
  // The picture itself: Picture gets the control picture at that size. With a vector sink,
  // every drawing call also goes to it, in control pixels.
  void RenderPicture(platform::TBitmap& Picture, int Width = 0, int Height = 0,
                     platform::TVectorSink* Sink = nullptr);

  // The whole control drawn at the screen's DeviceScale, Size(Width) x Size(Height) device
  // pixels, composed at every paint where the ratio is not 1; nullptr at ratio 1 and where the
  // chart leaves the enlarging to the window system (see DrawsDevicePicture).
  const platform::TBitmap* DevicePicture() override;
  // Whether a paint at a ratio above 1 draws the device picture: not for a descendant that may
  // replace a paint step, and not while code of the program draws into the pictures (render
  // events, tick events of the axes), since that draws in logical pixels. The value readout's
  // overlay goes over the device picture as over the surface.
  bool DrawsDevicePicture() const;
  // How the drawing in progress reads its pixel quantities (identity but while a device picture
  // is drawn), and the chart's layout in that drawing's pixels.
  const TPassScale& PassScale() const { return FPassScale; }
  TPassGeometry PassGeometry() const;
  TChartArea PassArea() const { return PassGeometry().Area; }
  // Runs Draw as a picture at Scale is drawn: every pixel quantity read through Scale, the layers
  // mapped onto its pixels (a paint step called inside draws in them: RenderItems fills a data
  // area of the scaled size), then back to the logical drawing. Draw must not paint.
  void DrawAtScale(const platform::TDeviceScale& Scale, const std::function<void()>& Draw);
  // The coefficients of Layer in the pixels of the drawing in progress.
  const TLayerMapping& PassLayerMapping(int Layer) const {
    return (*FPassMap)[static_cast<std::size_t>(ClampLayer(Layer) - 1)];
  }

 protected:
  static int ClampLayer(int Layer) {
    return Layer < 1 ? 1 : (Layer > MaxLayers ? MaxLayers : Layer);
  }

  // For the published control's window creation: painting is allowed from now on, without a
  // paint now.
  void AllowPaintSilently() { FSuppressPaint = false; }

  // Unlinks this chart from its group before it is destroyed, so no chart keeps a pointer to it.
  void LeaveSharingGroup();
  // The step of Assign that deals with Source's sharing links.
  void AssignSharingLinks(const TCustomPlotvane& Source);

 private:
  // --- display list (PlotvaneItems.cpp) ---
  // A record of Kind with the current attributes, as MoveTo and LineTo write them.
  ItemRecord NewItem(std::uint8_t Kind) const;
  // Count copies of Item at the points (X[i], Y[i]); then the group sees them.
  void AppendPoints(const ItemRecord& Item, const double* X, const double* Y, std::size_t Count);
  // Removes the oldest items beyond ItemLimit.
  void KeepToLimit();

  // --- construction and setters (PlotvaneCore.cpp) ---
  bool MayPaint() const;
  void CreateScaleChildren();
  void ConnectScaleEvents(TScale& Scale);
  void ConnectHandlers();
  void SetLayerScaleProps(int Layer, bool Vertical, const TScaleProps* Value);
  void ResizeChartBitmapWidth();
  void ResizeChartBitmapHeight();
  // Margins are held within +-MaxWindowExtent; picture and control sides within
  // 0..MaxWindowExtent (a data area beyond that is cut at its right or bottom end).
  static int BoundedMargin(long long Value) {
    return static_cast<int>(std::clamp<long long>(Value, -MaxWindowExtent, MaxWindowExtent));
  }
  static int BoundedExtent(long long Value) {
    return static_cast<int>(std::clamp<long long>(Value, 0, MaxWindowExtent));
  }
  int ChartBitmapWidth() const;
  int ChartBitmapHeight() const;
  // Height, cut so that Width x Height stays within MaxWindowArea.
  static int BoundedHeightFor(int Width, int Height);
  // The margin and shadow setters' common tail: scales updated (and the isometric rule applied),
  // mapping, RepaintRule.
  enum class TMarginSide { Left, Right, Top, Bottom, Shadow };
  void MarginChanged(TMarginSide Side);
  // The smallest size SetBounds gives the control: the margins, the shadow and a data area of
  // 81 x 21 pixels.
  long long MinimumWidth() const {
    return static_cast<long long>(FSettings.Margins.MarginLeft) + FSettings.Margins.MarginRight +
           FSettings.Margins.ShadowWidth + 80;
  }
  long long MinimumHeight() const {
    return static_cast<long long>(FSettings.Margins.MarginTop) + FSettings.Margins.MarginBottom +
           FSettings.Margins.ShadowWidth + 20;
  }

  // --- mapping (PlotvaneMapping.cpp) ---
  // True when the rule ran (the chart area has an extent).
  bool ApplyIsometricRule(int Layer);
  // The rule for all 16 layers with one repaint; false when a handler destroyed the chart.
  bool ApplyIsometricRules();
  // The margins along each scale's axis follow the data area: all four, or those of one side
  // (Shadow: the right and the bottom one).
  void SetAxisScaleMargins(int Layer);
  void SetAxisScaleMargin(int Layer, TMarginSide Side);
  // Puts back ranges the chart held before, exactly: they were valid when stored, so neither
  // MinRange nor the isometric rule, which may have been set or changed since, has a say.
  void RestoreRanges(const TChartView& View);

  // --- the settings Assign copies as a whole (ChartSettings.h) ---
  TChartSettings FSettings;

  // --- display list ---
  TDisplayList FDisplayList;
  int FItemLimit = 0;
  std::array<bool, MaxLayers> FMouseAffectsLayer{};
  std::array<bool, ItemClassCount> FClassVisible{};

  // --- layers ---
  std::array<std::unique_ptr<TScalePropsHoriz>, MaxLayers> FScalePropsX;
  std::array<std::unique_ptr<TScalePropsVert>, MaxLayers> FScalePropsY;
  std::array<std::unique_ptr<TScale>, MaxLayers> FScaleX;
  std::array<std::unique_ptr<TScale>, MaxLayers> FScaleY;
  std::array<TLayerMapping, MaxLayers> FMapping{};
  std::unique_ptr<TJointLayers> FJointLayers;

  // --- control properties ---
  bool FSuppressPaint = true;
  // Set while an export puts the control back at its own size, which may be below the margins'
  // minimum that SetBounds otherwise raises a size to.
  bool FExactBounds = false;

  std::array<std::unique_ptr<TCrossHair>, MaxCrossHairs> FCrossHairs;
  std::array<std::unique_ptr<TTextLabel>, MaxTextLabels> FTextLabels;
  std::unique_ptr<TBakGndImg> FBackGroundImg;
  std::unique_ptr<platform::TBitmap> FChartBitmap;
  std::unique_ptr<platform::TBitmap> FControlBitmap;
  std::unique_ptr<platform::TBitmap> FBackgroundBitmap;

  // --- the device picture (PlotvaneDevice.cpp) ---
  // The scale and mapping of the drawing in progress; FPassMap points at FMapping but while a
  // device picture is drawn.
  TPassScale FPassScale{};
  const std::array<TLayerMapping, MaxLayers>* FPassMap = &FMapping;
  std::array<TLayerMapping, MaxLayers> FDeviceMapping{};
  std::unique_ptr<platform::TBitmap> FDeviceControlBitmap;
  std::unique_ptr<platform::TBitmap> FDeviceChartBitmap;
  // The device data area as a view of the device control picture.
  std::unique_ptr<platform::TBitmap> FDeviceDataAreaView;
  bool FDevicePictureValid = false;
  // The ratio the device picture was drawn at; a picture of another ratio or size than the
  // control's present ones is not the one to show.
  double FDevicePictureRatio = 1;
  bool DevicePictureCurrent() const;
  // Whether the window shows the device picture: it is current and shows the surface.
  bool DevicePictureShowsSurface();
  // The zoom window's frames drawn in XOR on the surface are drawn on the device picture too,
  // from Anchor to each of Corners (control pixels).
  void XorFramesOnDevicePicture(platform::TPoint Anchor,
                                std::initializer_list<platform::TPoint> Corners);
  // WorldToPixel through Map, for a picture of PictureWidth x PictureHeight pixels.
  void MapWorldPoint(const std::array<TLayerMapping, MaxLayers>& Map, int PictureWidth,
                     int PictureHeight, int Layer, double X, double Y, int& PX, int& PY) const;
  // The coefficients of all 16 layers for a picture of geometry G, as UpdateMapping makes them.
  void ComputeMappings(const TPassGeometry& G, std::array<TLayerMapping, MaxLayers>& Out) const;
  // The pictures the drawing in progress draws into.
  platform::TBitmap& PassControlBitmap();
  platform::TBitmap& PassChartBitmap();
  // The device picture at Scale: frame, data area, crosshairs, as ComposePicture composes the
  // control's own.
  void ComposeDevicePicture(const platform::TDeviceScale& Scale);
  // Whether the control at Scale stays within the bound of every picture; a larger one is left
  // to the window system to enlarge.
  bool DevicePictureFits(const platform::TDeviceScale& Scale) const;
  // The ShowItems path for the device picture: its data area drawn again and put in.
  void RedrawDeviceDataArea();
  // The pixels of the device control picture the device data area's picture covers.
  platform::TRect DeviceDataAreaRect() const;
  // The device frame kept from the last paint at the same ratio, and whether this composition's
  // device frame came from (or went into) it.
  std::unique_ptr<TFramePicture> FDeviceFramePicture;
  bool FDeviceFrameFromPicture = false;
  // The axes of the device frame.
  void DrawDeviceScales(platform::TCanvas& Canvas);
  // The crosshairs into Bitmap at (pass pixel - offset).
  void DrawCrossHairs(int OffsetX, int OffsetY, platform::TBitmap& Bitmap);

  // --- data sharing ---
  TCustomPlotvane* FDataSource = nullptr;
  std::array<TCustomPlotvane*, MaxDataUsers> FDataUsers{};
  int FDataUserCount = 0;

  // --- the background picture as last decoded into FBackgroundBitmap ---
 public:
  struct TPictureFileIdentity {
    std::string Name;
    std::uintmax_t Size = 0;
    long long Time = 0;
    bool Known = false;
    bool operator==(const TPictureFileIdentity&) const = default;
  };

 private:
  TPictureFileIdentity FPictureFile;

  // --- the frame kept from the last paint (FramePicture.cpp) ---
  bool FrameKeepable(const platform::TCanvas& Canvas, TFrameKey& Key) const;
  bool AxisRaisesEvents(const TScale& Scale) const;
  // DrawControlFrame for a paint that covers the data area with its picture right afterwards:
  // a kept frame is then put back around the data area only, and SettleFrame puts back what
  // the data area's picture turned out not to cover.
  void DrawFrame(platform::TCanvas& Canvas, bool DataAreaFollows);
  void SettleFrame();
  // Puts the kept frame back and runs UpdateMapping; false when the frame must be drawn.
  bool RestoreFrame(bool DataAreaFollows);
  // The X scales of layers 1 to 16, then the Y scales.
  std::array<TScale*, 32> FrameAxesInOrder();
  std::unique_ptr<TFramePicture> FFramePicture;

  // --- the data area drawn straight into the control picture (PlotvaneDataArea.cpp) ---
  void PicturesHandedOut();
  // Whether this composition may draw the data area in place: nothing during it calls a
  // program's code or can see the chart picture, and the picture lies inside the control's.
  bool DataAreaInPlace();
  // Whether a handler can run, or see the chart picture, while the data area is drawn.
  bool DataAreaObservable() const;
  void DrawDataAreaInPlace();
  // Background and items of the data area drawn through View, made a view of Parent's W x H
  // pixels from (Left, Top), starting from the canvas state of Own (the data area's own
  // picture's canvas); the view's canvas, to take the state back from, or nullptr when a
  // handler destroyed the chart.
  platform::TCanvas* DrawDataAreaThrough(std::unique_ptr<platform::TBitmap>& View,
                                         platform::TBitmap& Parent, int Left, int Top, int W, int H,
                                         platform::TCanvas& Own);
  // The data-only repaint's data area drawn in place into the control picture that the window's
  // surface shares, where it may be; false where the data area is to be drawn and copied in.
  bool RedrawDataAreaInPlace();
  // The chart picture brought up to date from the control picture when the last paint drew it
  // there; to be called before anything resizes, redraws or hands out either picture.
  void ChartPictureBack();
  // Before the chart picture is drawn again on its own: what it held before matters only where
  // something can observe the drawing.
  void RedrawingChartPicture();
  // Notes that the control picture's storage holds the frame just kept or put back.
  void NoteFrameInPlace();
  std::unique_ptr<platform::TBitmap> FDataAreaView;
  bool FPicturesHandedOut = false;
  // The last full paint drew the data area into the control picture, at FChartPictureAt, and
  // FChartBitmap (of the right size) is yet to receive it.
  bool FChartPictureInControl = false;
  platform::TPoint FChartPictureAt;
  // This composition's frame came from (or went into) the kept frame picture.
  bool FFrameFromPicture = false;

  // --- re-entry from event handlers ---
  TRepaintGate FRepaintGate;
  TLiveness FLiveness;

  // --- render pass state (owned by the renderer) ---
  // The control pixels the chart picture covers in a full paint, which the control frame's
  // clear leaves out (Open) once a paint has shown that the chart picture covers them (Fits).
  struct TFrameHole {
    platform::TRect Rect{};
    bool Open = false;
    bool Fits = false;
  };
  TFrameHole FFrameHole;

  // --- fitting ranges to the items (PlotvaneZoom.cpp) ---
  void AutoRangeLayer(int Layer, double MarginPercent, double MinSpanPercent);
  void AutoRangeAll(double MarginPercent, double MinSpanPercent);

  // --- export ---
  // Steps 1 to 4 of Paint, then the crosshairs and the picture onto Target.
  void ComposePicture(platform::TCanvas& Target);
  // The frame hole of one composition: set from the chart picture's size to come; at the end,
  // what of the hole the chart picture did not cover (all of it unless ChartPictureIn) is
  // cleared as the frame would have cleared it.
  void BeginFrameHole();
  void EndFrameHole(bool ChartPictureIn);
  // Runs Draw with the chart at Width x Height (0: as it is) and painting suppressed, then puts
  // size, ranges, pictures and SuppressPaint back, also when Draw throws. A size past the
  // picture bound (MaxWindowExtent a side, MaxWindowArea in all) throws before anything changes.
  void RenderAtSize(int Width, int Height, const std::function<void()>& Draw);
  // The control picture into Picture, every call also to Sink when there is one.
  void ComposeWithSink(platform::TBitmap& Picture, platform::TVectorSink* Sink);
  // The device picture at Scale into Picture, every call also to Sink when there is one; the
  // device pictures of the window are as before afterwards.
  void ComposeScaledWithSink(const platform::TDeviceScale& Scale, platform::TBitmap& Picture,
                             platform::TVectorSink* Sink);

  // --- named series, legend, value readout, observer (PlotvaneSeries.cpp) ---
  std::unique_ptr<TLegend> MakeLegend();
  std::unique_ptr<TValueReadout> MakeReadout();
  // OnZoomPan and OnViewChange, each followed by the observer's call.
  void RaiseZoomPan();
  void RaiseViewChange();
  // Every mouse movement: the readout follows (InChart) or goes, then the observer hears of it.
  void FollowMouse(bool InChart, int X, int Y, double WorldX, double WorldY);
  // The window's picture was drawn again: the readout goes back on it, the observer hears.
  void SurfaceRedrawn();
  // The readout looks again where the cursor was and goes back on the new picture.
  void RefreshReadout();
  void DrawReadout();
  // The first step of a label drag: true when it takes the legend instead.
  bool BeginLegendDrag(int X, int Y);
  // The sequence number the next item appended gets.
  std::int64_t NextSeq() const;
  // Run after the list moved to other storage (shared, copied or made private), with the front
  // sequence number it had before.
  void KeepSeriesPositions(std::int64_t OldFrontSeq);
  std::vector<TSeries> FSeries;
  std::unique_ptr<TLegend> FLegend = MakeLegend();
  std::unique_ptr<TValueReadout> FReadout = MakeReadout();
  TChartObserver* FObserver = nullptr;
  bool FLegendDragging = false;

  // --- the interaction: mouse, zoom, wheel, keys, view history (Interaction.h) ---
  friend class TInteraction;
  std::unique_ptr<TInteraction> FInteraction = std::make_unique<TInteraction>(*this);

  // --- sharing helpers (owned by the data sharing) ---
  // Takes User out of this chart's DataUsers, moving the later slots down in order.
  void RemoveDataUser(const TCustomPlotvane* User);
};

// The published control.
class PLOTVANE_EXPORT TPlotvane : public TCustomPlotvane {
 public:
  explicit TPlotvane(platform::TComponent* AOwner);
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // After the window is created the chart may paint: SuppressPaint is cleared without painting.
  void CreateWnd() override;
};

// ---------------------------------------------------------------------------------------------
// WorldToPixel runs for every point of every item at every repaint: inline, no allocation, a
// logarithm only on logarithmic axes.
namespace detail {
// Clamps into +-2147483647 and rounds halves to even. NaN (an infinite value times a zero factor,
// or a NaN coordinate) goes to the low end, far outside any bitmap, so it never reaches an
// integer conversion.
inline int ClampRoundPixel(double v) {
  if (!(v >= -2147483647.0)) return -2147483647;
  if (v > 2147483647.0) return 2147483647;
  // std::nearbyint in the default rounding mode, without the library call: adding and removing
  // 1.5 * 2^52 leaves a double of magnitude below 2^51 rounded to an integer, halves to even.
  constexpr double shifter = 6755399441055744.0;
  return static_cast<int>((v + shifter) - shifter);
}

// The natural logarithm in extended precision, X > 0 and finite or +infinity. On x87 hardware
// the FPU computes it directly, without the library call's overhead and to the same bits: like the
// library, it takes ln(1 + (X - 1)) with fyl2xp1 close to 1, where fyl2x would lose the low bits,
// and ln 2 * log2(X) with fyl2x elsewhere. X - 1 is exact there.
inline long double LnExtended(long double X) {
#if defined(__x86_64__) || defined(__i386__)
  constexpr long double ln2 = 0.693147180559945309417232121458176568L;
  long double r;
  const long double d = X - 1.0L;
  constexpr long double nearOne = 0.29;  // the library's bound, a double
  if (d <= nearOne && d >= -nearOne)
    __asm__("fyl2xp1" : "=t"(r) : "0"(d), "u"(ln2) : "st(1)");
  else
    __asm__("fyl2x" : "=t"(r) : "0"(X), "u"(ln2) : "st(1)");
  return r;
#else
  return std::log(X);
#endif
}

// ln(X) * Factor + Offset as WorldToPixel rounds it, for X > 1e-100. The extended logarithm is
// slow even on the FPU, while the pixel needs its last bits only when the value lies within a
// hair of a half pixel: the double logarithm (within an ulp or so) settles every other case.
// The tolerance is many times the difference of the two logarithms plus the rounding of the
// sum, so any value it lets through rounds to the same pixel as the exact one.
inline double LogAxisValue(double X, long double Factor, long double Offset) {
  const long double scaled = static_cast<long double>(std::log(X)) * Factor;
  const long double a = scaled + Offset;
  if (std::fabs(a) < 2e9L) {  // also false for NaN
    // Adding and removing 1.5 * 2^63 rounds an extended value to an integer.
    constexpr long double shifter = 13835058055282163712.0L;
    const long double nearest = (a + shifter) - shifter;
    const long double tolerance = (std::fabs(scaled) + std::fabs(Offset)) * 0x1p-48L + 0x1p-20L;
    if (0.5L - std::fabs(a - nearest) > tolerance) return static_cast<double>(nearest);
  }
  return static_cast<double>(LnExtended(X) * Factor + Offset);
}

// The linear axis of WorldToPixel. Out of line and taking the coefficients by reference, so that
// a caller's fast path (see TLinearAxis) loads no extended value.
[[gnu::cold, gnu::noinline]] inline double ExtendedLinearValue(double X, const long double& Factor,
                                                               const long double& Offset) {
  return static_cast<double>(X * Factor + Offset);
}

}  // namespace detail

inline void TCustomPlotvane::WorldToPixel(int Layer, double X, double Y, int& PX, int& PY) const {
  MapWorldPoint(FMapping, Width(), Height(), Layer, X, Y, PX, PY);
}

inline void TCustomPlotvane::PassWorldToPixel(int Layer, double X, double Y, int& PX,
                                              int& PY) const {
  if (FPassMap == &FMapping) {
    MapWorldPoint(FMapping, Width(), Height(), Layer, X, Y, PX, PY);
    return;
  }
  const TPassGeometry g = PassGeometry();
  MapWorldPoint(*FPassMap, g.Width, g.Height, Layer, X, Y, PX, PY);
}

inline void TCustomPlotvane::MapWorldPoint(const std::array<TLayerMapping, MaxLayers>& Map,
                                           int PictureWidth, int PictureHeight, int Layer, double X,
                                           double Y, int& PX, int& PY) const {
  const int n = ClampLayer(Layer) - 1;
  const TLayerMapping& m = Map[n];
  const TScaleProps& sx = *FScalePropsX[n];
  const TScaleProps& sy = *FScalePropsY[n];
  double v;
  if (sx.Logarithmic()) {
    if (X > 1e-100)
      v = detail::LogAxisValue(X, m.XFactor, m.XOffset);
    else
      v = sx.RangeHigh() >= sx.RangeLow() ? 0.0 : static_cast<double>(PictureWidth);
  } else {
    v = static_cast<double>(X * m.XFactor + m.XOffset);
  }
  double w;
  if (sy.Logarithmic()) {
    if (Y > 1e-100)
      w = detail::LogAxisValue(Y, m.YFactor, m.YOffset);
    else
      w = sy.RangeHigh() >= sy.RangeLow() ? static_cast<double>(PictureHeight) : 0.0;
  } else {
    w = static_cast<double>(Y * m.YFactor + m.YOffset);
  }
  PX = detail::ClampRoundPixel(v);
  PY = detail::ClampRoundPixel(w);
}

}  // namespace zrb
