// The stored description of the main window. Each component is created when the description
// reaches it, enters the loading state, and receives its stored values through its setters in
// stored order; nested objects (fonts, scale settings, crosshairs) are filled in place through
// their own setters. Loaded follows for everything once the whole description is read.
#include <string>

#include "app/MainForm.h"

using platform::TAlign;
using platform::TAlignment;
using platform::TFont;
using platform::TPenStyle;
using zrb::TScaleProps;

namespace {

// Fills the caller's font in place. The form and all four scales pass their own font through here,
// so an edit changes the window font and the scale fonts together.
void ReadWindowFont(TFont& Font) {
  Font.SetCharset(platform::DEFAULT_CHARSET);
  Font.SetColor(platform::clWindowText);
  Font.SetHeight(-13);
  Font.SetName("MS Sans Serif");
  Font.SetStyle({});
}

// What differs between the four stored scale objects; the rest they share.
struct TStoredScale {
  // Callers fill this by position, so the field order is part of the contract: {-20, 7, RedScale,
  // -1.5, 1.5, true, 30} puts the caption at -20, 7, the range at -1.5 to 1.5, and the position at
  // 30. Swapping two fields of the same type still compiles and silently mixes up the values.
  int CaptionPosX;
  int CaptionPosY;
  platform::TColor ColorScale;
  double RangeLow;
  double RangeHigh;
  bool ShortTicks;
  int ScalePos;
};

// Takes the base type so that X and Y scales can share it. The side of the chart is left to the
// caller, because horizontal and vertical scales take different location enums.
void ReadScaleProps(TScaleProps& Props, const TStoredScale& Stored) {
  Props.SetCaptionPosX(Stored.CaptionPosX);
  Props.SetCaptionPosY(Stored.CaptionPosY);
  Props.SetCaptionAlignment(TAlignment::taRightJustify);
  Props.SetCaptionAnchor(zrb::TScaleUnitAnchor::uaSclTopLft);
  Props.SetColorScale(Stored.ColorScale);
  // A reference to the scale's own label object, so the setters below change it in place. Its
  // values are stored even though the label type chosen further down is the numeric one.
  zrb::TDTLabel& dateFormat = *Props.DateFormat();
  dateFormat.SetTimeFormat(zrb::TTimeFormat::tfHHMMSS);
  dateFormat.SetDateSeparator('-');
  dateFormat.SetTimeSeparator(':');
  dateFormat.SetYearLength(zrb::TYearLength::ylYYYY);
  dateFormat.SetMonthName(true);
  dateFormat.SetDateOrder(zrb::TDateOrder::doDDMMYY);
  dateFormat.SetDateForTime(zrb::TDateForTime::dtOnePerDay);
  Props.SetDecPlaces(-2);
  Props.SetLogarithmic(false);
  Props.SetLabelType(zrb::TFigType::ftNum);
  ReadWindowFont(*Props.Font());
  Props.SetMinTicks(3);
  Props.SetRangeLow(Stored.RangeLow);
  Props.SetRangeHigh(Stored.RangeHigh);
  Props.SetShortTicks(Stored.ShortTicks);
  Props.SetScalePos(Stored.ScalePos);
  Props.SetMinRange(1e-10);
  Props.SetVisible(true);
}

// A TColor keeps red in its lowest byte, so 225 is red 225 with green and blue at 0.
constexpr platform::TColor RedScale = 225;  // $0000E1

}  // namespace

// Runs from the constructor through ReadState. The chart is read before the panel, which keeps the
// creation order that the header gives for the components.
void TForm1::ReadStoredDescription() {
  SetName("Form1");
  SetLeft(413);
  SetTop(220);
  SetWidth(773);
  SetHeight(730);
  SetCaption("Dual Plotvane Layers");
  SetColor(platform::clBtnFace);
  ReadWindowFont(*Font());
  SetScaled(false);
  // Bound before PV1 exists. That works because the handler runs only when the form is shown, and
  // by then ReadChart has set the pointer FormShow uses.
  OnShow = [this](platform::TObject* Sender) { FormShow(Sender); };
  ReadChart();
  ReadPanel();
}

void TForm1::ReadChart() {
  PV1 = Create<zrb::TPlotvane>();
  // Comes ahead of the first stored value so that every setter below already runs in the loading
  // state; nothing in this function ends that state.
  PV1->SetLoading(true);
  PV1->SetName("PV1");
  PV1->SetLeft(0);
  PV1->SetTop(121);
  PV1->SetWidth(765);
  PV1->SetHeight(581);
  // The chart takes what the top-aligned panel leaves. The stored bounds agree with that: the
  // chart starts at 121, which is the panel's height.
  PV1->SetAlign(TAlign::alClient);
  PV1->SetAllocSize(1000);
  PV1->SetAutoRedraw(true);
  PV1->SetMarginLeft(100);
  PV1->SetMarginRight(20);
  PV1->SetMarginTop(24);
  PV1->SetMarginBottom(70);
  // The rims repeat the four margins set just above: 100, 20, 24 and 70.
  PV1->SetLRim(100);
  PV1->SetRRim(20);
  PV1->SetTRim(24);
  PV1->SetBRim(70);

  zrb::TBakGndImg& background = *PV1->BackGroundImg();
  background.SetIncludePath(false);
  background.SetFillMode(zrb::TBkgFill::bfStretch);
  background.SetAreaMode(zrb::TBGAreaMode::bamNone);
  background.SetAreaColor(14540253);
  background.SetAreaLeft(-1);
  background.SetAreaRight(1);
  background.SetAreaTop(1);
  background.SetAreaBottom(-1);

  PV1->SetClassDefault(0);
  PV1->SetGridStyle(zrb::GridStyleType::gsNone);
  PV1->SetGridColor(platform::clSilver);
  PV1->SetIsometric(false);

  zrb::TJointLayers& joints = *PV1->JointLayers();
  // Each layer is named as its own controller on both axes, so neither layer's scales are tied to
  // the other's.
  joints.SetL01xControlledBy(1);
  joints.SetL01yControlledBy(1);
  joints.SetL02xControlledBy(2);
  joints.SetL02yControlledBy(2);

  PV1->SetCaptionPosX(0);
  PV1->SetCaptionPosY(-16);
  PV1->SetCaptionAlignment(TAlignment::taRightJustify);
  PV1->SetCaptionAnchorHoriz(zrb::TCaptionAnchorHoriz::cahChartRight);
  PV1->SetCaptionAnchorVert(zrb::TCaptionAnchorVert::cavChartTop);

  // Crosshairs count from 1 and the upper bound is included. The index doubles as the layer
  // number, so crosshair 2 goes to layer 2.
  for (int k = 1; k <= zrb::MaxCrossHairs; ++k) {
    zrb::TCrossHair& crossHair = *PV1->CrossHair(k);
    crossHair.SetColor(platform::clBlack);
    crossHair.SetLayer(k);
    crossHair.SetMode(zrb::TCrossHMode::chOff);
    crossHair.SetLineType(TPenStyle::psSolid);
    crossHair.SetLineWid(1);
  }

  // Matches item 0 of RGMouseAction, just as the gsNone grid style above matches item 0 of RGGrid.
  // Change such a pair together, or the window opens with a choice the chart does not follow.
  PV1->SetMouseAction(zrb::TMouseActMode::maPan);
  PV1->SetMouseCursorFixed(true);
  PV1->SetShadowStyle(zrb::TShadowStyle::ssFlying);
  PV1->SetShadowColor(platform::clGrayText);
  PV1->SetShadowBakColor(platform::clBtnFace);
  PV1->SetTextFontStyle({});
  PV1->SetTextBkStyle(zrb::TTextBkg::tbClear);
  PV1->SetTextBkColor(platform::clWhite);
  PV1->SetTextAlignment(TAlignment::taCenter);

  // Both layers start with X at the bottom and Y at the left, which is what item 0 of RGLayout
  // describes.
  ReadScaleProps(*PV1->Scale1X(), {-20, 7, platform::clNavy, 0, 100, false, 0});
  PV1->Scale1X()->SetScaleLocation(zrb::TScaleLocationHoriz::slBottom);
  ReadScaleProps(*PV1->Scale1Y(), {0, -23, platform::clNavy, -100, 100, false, 0});
  PV1->Scale1Y()->SetScaleLocation(zrb::TScaleLocationVert::slLeft);
  // Shares the bottom side with Scale1X, so the two need different positions: 0 there and 30 here.
  // On the left side the pair is 0 and 50.
  ReadScaleProps(*PV1->Scale2X(), {-20, 7, RedScale, -1.5, 1.5, true, 30});
  PV1->Scale2X()->SetScaleLocation(zrb::TScaleLocationHoriz::slBottom);
  ReadScaleProps(*PV1->Scale2Y(), {0, -23, RedScale, -1.5, 1.5, true, 50});
  PV1->Scale2Y()->SetScaleLocation(zrb::TScaleLocationVert::slLeft);
}

// The panel is created first because every control below is created with Panel1 as its argument.
void TForm1::ReadPanel() {
  Panel1 = Create<platform::TPanel>();
  Panel1->SetLoading(true);
  Panel1->SetName("Panel1");
  Panel1->SetLeft(0);
  Panel1->SetTop(0);
  Panel1->SetWidth(765);
  Panel1->SetHeight(121);
  Panel1->SetAlign(TAlign::alTop);
  Panel1->SetBevelOuter(platform::TBevelCut::bvLowered);
  Panel1->SetTabOrder(0);

  // Puts a control into the loading state before giving it a name and bounds, so each control
  // needs this call ahead of its other setters. The lower row ends on one line: 80 + 33, 64 + 49
  // and 32 + 81 all give 113, 8 pixels above the panel's bottom edge.
  auto place = [](platform::TControl& Control, const char* Name, int Left, int Top, int Width,
                  int Height) {
    Control.SetLoading(true);
    Control.SetName(Name);
    Control.SetLeft(Left);
    Control.SetTop(Top);
    Control.SetWidth(Width);
    Control.SetHeight(Height);
  };

  BButExit = Create<platform::TBitBtn>(Panel1);
  place(*BButExit, "BButExit", 8, 8, 97, 33);
  BButExit->SetCaption("Exit");
  BButExit->SetTabOrder(0);
  BButExit->OnClick = [this](platform::TObject* Sender) { BButExitClick(Sender); };
  // The temporary that owns the bitmap is destroyed at the end of this statement, so the button
  // must not depend on the pointer afterwards.
  BButExit->SetGlyph(MakeExitGlyph().get());

  CBoxMouseAffectsLayer1 = Create<platform::TCheckBox>(Panel1);
  place(*CBoxMouseAffectsLayer1, "CBoxMouseAffectsLayer1", 120, 16, 169, 17);
  CBoxMouseAffectsLayer1->SetCaption("Mouse affects layer 1");
  // Set before OnClick is attached, so this assignment finds no handler to call.
  CBoxMouseAffectsLayer1->SetChecked(true);
  CBoxMouseAffectsLayer1->SetTabOrder(1);
  CBoxMouseAffectsLayer1->OnClick = [this](platform::TObject* Sender) {
    CBoxMouseAffectsLayer1Click(Sender);
  };

  CBoxMouseAffectsLayer2 = Create<platform::TCheckBox>(Panel1);
  place(*CBoxMouseAffectsLayer2, "CBoxMouseAffectsLayer2", 120, 40, 169, 17);
  CBoxMouseAffectsLayer2->SetCaption("Mouse affects layer 2");
  CBoxMouseAffectsLayer2->SetTabOrder(2);
  CBoxMouseAffectsLayer2->OnClick = [this](platform::TObject* Sender) {
    CBoxMouseAffectsLayer2Click(Sender);
  };

  RGLayout = Create<platform::TRadioGroup>(Panel1);
  place(*RGLayout, "RGLayout", 312, 32, 345, 81);
  RGLayout->SetCaption(" Layout of Axes ");
  // The index arrives while the item list is still empty, so the group has to accept it ahead of
  // its items. The other two groups use the same order.
  RGLayout->SetItemIndex(0);
  // RGLayoutClick switches on the position of these strings, so reordering them changes which
  // layout each one selects without any compile error.
  RGLayout->SetItems({"Both axes left and bottom",
                      "Y axes left and right, X1 axis bottom, X2 axis invisible",
                      "Y axes left and right, X axes top and bottom"});
  RGLayout->SetTabOrder(3);
  RGLayout->OnClick = [this](platform::TObject* Sender) { RGLayoutClick(Sender); };

  RGMouseAction = Create<platform::TRadioGroup>(Panel1);
  place(*RGMouseAction, "RGMouseAction", 120, 64, 177, 49);
  RGMouseAction->SetCaption(" Mouse Action ");
  RGMouseAction->SetColumns(2);
  RGMouseAction->SetItemIndex(0);
  RGMouseAction->SetItems({"Pan", "Zoom"});
  RGMouseAction->SetTabOrder(4);
  RGMouseAction->OnClick = [this](platform::TObject* Sender) { RGMouseActionClick(Sender); };

  BButZoom11 = Create<platform::TBitBtn>(Panel1);
  place(*BButZoom11, "BButZoom11", 8, 80, 97, 33);
  BButZoom11->SetCaption("Reset Zoom");
  BButZoom11->SetTabOrder(5);
  // The handler calls AutoRange on layers 1 and 2 and does not use the ranges stored in ReadChart.
  BButZoom11->OnClick = [this](platform::TObject* Sender) { BButZoom11Click(Sender); };

  RGGrid = Create<platform::TRadioGroup>(Panel1);
  place(*RGGrid, "RGGrid", 664, 32, 89, 81);
  RGGrid->SetCaption(" Grid ");
  RGGrid->SetItemIndex(0);
  // Items 1 and 2 carry the number of the layer they select; RGGridClick also makes that layer
  // current, while item 0 leaves the current layer as it is.
  RGGrid->SetItems({"None", "Layer 1", "Layer 2"});
  RGGrid->SetTabOrder(6);
  RGGrid->OnClick = [this](platform::TObject* Sender) { RGGridClick(Sender); };
}
