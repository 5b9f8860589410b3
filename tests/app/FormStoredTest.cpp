// The window as its stored description builds it: the form, its controls in creation order, and
// the chart's stored values, before the window is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppSupport.h"

namespace {

using app_testing::DemoWindow;
using platform::TAlign;
using platform::TComponent;
using platform::TControl;
using platform::TRect;

// Uses the fixture that builds the window without showing it, so these are the values loading
// alone leaves behind.
TEST_F(DemoWindow, FormHasItsStoredPlaceCaptionColourAndFont) {
  EXPECT_EQ(Form->Name(), "Form1");
  // Rect takes edges, not a size, so position and size are added: the right edge is 1186 and the
  // bottom edge 950.
  EXPECT_EQ(Form->BoundsRect(), platform::Rect(413, 220, 413 + 773, 220 + 730));
  EXPECT_EQ(Form->Caption(), "Dual Plotvane Layers");
  EXPECT_EQ(Form->Color(), platform::clBtnFace);
  EXPECT_FALSE(Form->Scaled());
  EXPECT_FALSE(Form->Visible());
  EXPECT_FALSE(Form->IsLoading());
  const platform::TFont& font = *Form->Font();
  EXPECT_EQ(font.Name(), "MS Sans Serif");
  EXPECT_EQ(font.Height(), -13);
  EXPECT_EQ(font.Color(), platform::clWindowText);
  EXPECT_EQ(font.Charset(), platform::DEFAULT_CHARSET);
  EXPECT_TRUE(font.Style().Empty());
  // Checks only that a handler is bound; it has not run yet, as the window is still hidden.
  EXPECT_TRUE(Form->OnShow);
}

// One expected control. Bounds are in the coordinates of its parent, so a button at 8, 8 sits that
// far inside the panel.
struct StoredControl {
  const char* Name;
  const char* Parent;
  TRect Bounds;  // after alignment
  int TabOrder;  // -1: not checked
};

// The position in the table is the creation order, so the same controls created in another order
// fail. The chart comes first although it lies below the panel. The 765 x 702 client area is 8
// pixels narrower and 28 lower than the stored 773 x 730 window, the rest being its frame and
// title.
TEST_F(DemoWindow, ControlsAreCreatedInStoredOrderAndPlace) {
  // The panel takes the top 121 pixels of the 765 x 702 client area, the chart the rest.
  const std::vector<StoredControl> expected = {
      {"PV1", "Form1", platform::Rect(0, 121, 765, 702), -1},
      {"Panel1", "Form1", platform::Rect(0, 0, 765, 121), 0},
      {"BButExit", "Panel1", platform::Rect(8, 8, 105, 41), 0},
      {"CBoxMouseAffectsLayer1", "Panel1", platform::Rect(120, 16, 289, 33), 1},
      {"CBoxMouseAffectsLayer2", "Panel1", platform::Rect(120, 40, 289, 57), 2},
      {"RGLayout", "Panel1", platform::Rect(312, 32, 657, 113), 3},
      {"RGMouseAction", "Panel1", platform::Rect(120, 64, 297, 113), 4},
      {"BButZoom11", "Panel1", platform::Rect(8, 80, 105, 113), 5},
      {"RGGrid", "Panel1", platform::Rect(664, 32, 753, 113), 6},
  };
  // Has to stop the test on a mismatch, because the loop runs over the form's count and indexes
  // the table with it.
  ASSERT_EQ(Form->ComponentCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < Form->ComponentCount(); ++i) {
    SCOPED_TRACE(expected[i].Name);
    // The component list is not limited to visible controls, hence the cast. The assertion after
    // it keeps a null result from being dereferenced.
    auto* control = dynamic_cast<TControl*>(Form->Components(i));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Name(), expected[i].Name);
    ASSERT_NE(control->Parent(), nullptr);
    EXPECT_EQ(control->Parent()->Name(), expected[i].Parent);
    EXPECT_EQ(control->BoundsRect(), expected[i].Bounds);
    EXPECT_FALSE(control->IsLoading());
    if (expected[i].TabOrder >= 0) {
      // Tab order counts separately within each parent, which is why Panel1 on the form and
      // BButExit on the panel both have 0. Casting to a reference throws std::bad_cast if the
      // control is not a windowed one, and that fails the test.
      EXPECT_EQ(dynamic_cast<platform::TWinControl&>(*control).TabOrder(), expected[i].TabOrder);
    }
    // No control stores a font of its own.
    EXPECT_EQ(control->Font()->Height(), -13);
  }
  // These two alignments produce the rectangles in the table: the panel takes its height at the
  // top, and the chart fills what remains, from 121 to 702.
  EXPECT_EQ(Form->PV1->Align(), TAlign::alClient);
  EXPECT_EQ(Form->Panel1->Align(), TAlign::alTop);
  EXPECT_EQ(Form->Panel1->BevelOuter(), platform::TBevelCut::bvLowered);
}

// Captions are compared exactly, so the blanks around the group captions are part of the expected
// text.
TEST_F(DemoWindow, PanelControlsHoldTheirStoredCaptionsItemsAndStates) {
  EXPECT_EQ(Form->BButExit->Caption(), "Exit");
  EXPECT_EQ(Form->BButExit->Glyph().Width(), 21);
  EXPECT_EQ(Form->BButExit->Glyph().Height(), 21);
  EXPECT_EQ(Form->BButZoom11->Caption(), "Reset Zoom");
  // Width 0 means this button has no picture, unlike the Exit button.
  EXPECT_EQ(Form->BButZoom11->Glyph().Width(), 0);

  EXPECT_EQ(Form->CBoxMouseAffectsLayer1->Caption(), "Mouse affects layer 1");
  EXPECT_TRUE(Form->CBoxMouseAffectsLayer1->Checked());
  EXPECT_EQ(Form->CBoxMouseAffectsLayer2->Caption(), "Mouse affects layer 2");
  EXPECT_FALSE(Form->CBoxMouseAffectsLayer2->Checked());

  EXPECT_EQ(Form->RGLayout->Caption(), " Layout of Axes ");
  EXPECT_EQ(Form->RGLayout->Items(),
            (std::vector<std::string>{"Both axes left and bottom",
                                      "Y axes left and right, X1 axis bottom, X2 axis invisible",
                                      "Y axes left and right, X axes top and bottom"}));
  EXPECT_EQ(Form->RGMouseAction->Caption(), " Mouse Action ");
  EXPECT_EQ(Form->RGMouseAction->Items(), (std::vector<std::string>{"Pan", "Zoom"}));
  EXPECT_EQ(Form->RGMouseAction->Columns(), 2);
  EXPECT_EQ(Form->RGGrid->Caption(), " Grid ");
  EXPECT_EQ(Form->RGGrid->Items(), (std::vector<std::string>{"None", "Layer 1", "Layer 2"}));
  // Item 0 everywhere means the first layout, panning and no grid, which is the state the chart's
  // own stored values are checked for in the tests below.
  for (platform::TRadioGroup* group : {Form->RGLayout, Form->RGMouseAction, Form->RGGrid})
    EXPECT_EQ(group->ItemIndex(), 0) << group->Name();
  EXPECT_EQ(Form->RGLayout->Columns(), 1);
  EXPECT_EQ(Form->RGGrid->Columns(), 1);

  // Every handler is bound.
  for (platform::TControl* control : std::vector<platform::TControl*>{
           Form->BButExit, Form->CBoxMouseAffectsLayer1, Form->CBoxMouseAffectsLayer2,
           Form->RGLayout, Form->RGMouseAction, Form->BButZoom11, Form->RGGrid})
    EXPECT_TRUE(control->OnClick) << control->Name();
}

// Takes the bottom left pixel as the key colour, the usual convention for button glyphs, and
// counts how much of the 21 x 21 picture has it. The limits ask for more than 84 and fewer than
// 220 of the 441 pixels, so neither an empty picture nor one without a surround passes.
TEST_F(DemoWindow, ExitGlyphIsADoorOnATransparentKey) {
  const platform::TBitmap& glyph = Form->BButExit->Glyph();
  const platform::TColor key = glyph.Pixel(0, 20);
  int keyPixels = 0;
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x)
      if (glyph.Pixel(x, y) == key) ++keyPixels;
  // A picture, not a blank: the key colour is the surround, not everything.
  EXPECT_GT(keyPixels, 21 * 4);
  // Integer division: 441 / 2 is 220, so at most 219 key pixels pass.
  EXPECT_LT(keyPixels, 21 * 21 / 2);
  // The corner opposite the sampled one must show the key as well.
  EXPECT_EQ(glyph.Pixel(20, 0), key);
}

// Covers the chart's own settings, then its background, layer links and cross hairs, and last its
// state before any data is plotted. Scale settings have a separate test.
TEST_F(DemoWindow, ChartHoldsItsStoredValues) {
  const zrb::TPlotvane& chart = Chart();
  EXPECT_EQ(chart.AllocSize(), 1000);
  EXPECT_TRUE(chart.AutoRedraw());
  EXPECT_EQ(chart.MarginLeft(), 100);
  EXPECT_EQ(chart.MarginRight(), 20);
  EXPECT_EQ(chart.MarginTop(), 24);
  EXPECT_EQ(chart.MarginBottom(), 70);
  EXPECT_EQ(chart.ClassDefault(), 0);
  EXPECT_EQ(chart.GridStyle(), zrb::GridStyleType::gsNone);
  EXPECT_EQ(chart.GridColor(), platform::clSilver);
  EXPECT_FALSE(chart.Isometric());
  EXPECT_EQ(chart.MouseAction(), zrb::TMouseActMode::maPan);
  EXPECT_TRUE(chart.MouseCursorFixed());
  EXPECT_EQ(chart.ShadowStyle(), zrb::TShadowStyle::ssFlying);
  EXPECT_EQ(chart.ShadowColor(), platform::clGrayText);
  EXPECT_EQ(chart.ShadowBakColor(), platform::clBtnFace);
  EXPECT_TRUE(chart.TextFontStyle().Empty());
  EXPECT_EQ(chart.TextBkStyle(), zrb::TTextBkg::tbClear);
  EXPECT_EQ(chart.TextBkColor(), platform::clWhite);
  EXPECT_EQ(chart.TextAlignment(), platform::TAlignment::taCenter);
  EXPECT_EQ(chart.CaptionPosX(), 0);
  EXPECT_EQ(chart.CaptionPosY(), -16);
  EXPECT_EQ(chart.CaptionAlignment(), platform::TAlignment::taRightJustify);
  EXPECT_EQ(chart.CaptionAnchorHoriz(), zrb::TCaptionAnchorHoriz::cahChartRight);
  EXPECT_EQ(chart.CaptionAnchorVert(), zrb::TCaptionAnchorVert::cavChartTop);

  const zrb::TBakGndImg& background = *chart.BackGroundImg();
  EXPECT_EQ(background.Name(), "");
  EXPECT_FALSE(background.IncludePath());
  EXPECT_EQ(background.FillMode(), zrb::TBkgFill::bfStretch);
  EXPECT_EQ(background.AreaMode(), zrb::TBGAreaMode::bamNone);
  // All three bytes are equal, so the value reads the same in red-green-blue and in blue-green-red
  // order.
  EXPECT_EQ(background.AreaColor(), 0xDDDDDD);
  // Top is 1 and bottom is -1: the area is given in world coordinates, where Y grows upwards, not
  // in pixels.
  EXPECT_EQ(background.AreaLeft(), -1);
  EXPECT_EQ(background.AreaRight(), 1);
  EXPECT_EQ(background.AreaTop(), 1);
  EXPECT_EQ(background.AreaBottom(), -1);

  // A layer that is controlled by itself on both axes is joined to no other, so this asserts that
  // all layers scale independently.
  for (int layer = 1; layer <= zrb::MaxLayers; ++layer) {
    EXPECT_EQ(chart.JointLayers()->XControlledBy(layer), layer);
    EXPECT_EQ(chart.JointLayers()->YControlledBy(layer), layer);
  }
  // Cross hair k starts on layer k and switched off.
  for (int k = 1; k <= zrb::MaxCrossHairs; ++k) {
    const zrb::TCrossHair& crossHair = *chart.CrossHair(k);
    EXPECT_EQ(crossHair.Color(), platform::clBlack);
    EXPECT_EQ(crossHair.Layer(), k);
    EXPECT_EQ(crossHair.Mode(), zrb::TCrossHMode::chOff);
    EXPECT_EQ(crossHair.LineType(), platform::TPenStyle::psSolid);
    EXPECT_EQ(crossHair.LineWid(), 1);
  }
  // The check boxes are not read at start; the chart's defaults match them.
  EXPECT_TRUE(chart.MouseAffectsLayer(1));
  EXPECT_FALSE(chart.MouseAffectsLayer(2));
  EXPECT_EQ(chart.CurrentLayer(), 1);
  // The curves are added when the window is first shown, so the display list is still empty here.
  EXPECT_EQ(chart.ItemCount(), 0);
}

// The table rows fill these fields by position, so a field added or moved here needs the same
// change in each row.
struct StoredScale {
  const char* Name;
  int Layer;
  bool Vertical;
  int CaptionPosX, CaptionPosY;
  platform::TColor Color;
  double Low, High;
  bool ShortTicks;
  int ScalePos;
  zrb::TScaleType Type;
};

// Checks the four stored scales row by row, then settings they all share. Layer 1 has ScalePos 0
// on both axes, while layer 2 has 30 and 50, which sets its axes apart from those of layer 1 on
// the same sides.
TEST_F(DemoWindow, ScaleObjectsHoldTheirStoredValues) {
  using zrb::TScaleType;
  const StoredScale table[] = {
      {"Scale1X", 1, false, -20, 7, platform::clNavy, 0, 100, false, 0, TScaleType::sctXT},
      {"Scale1Y", 1, true, 0, -23, platform::clNavy, -100, 100, false, 0, TScaleType::sctYR},
      {"Scale2X", 2, false, -20, 7, 225, -1.5, 1.5, true, 30, TScaleType::sctXT},
      {"Scale2Y", 2, true, 0, -23, 225, -1.5, 1.5, true, 50, TScaleType::sctYR},
  };
  for (const StoredScale& row : table) {
    SCOPED_TRACE(row.Name);
    // The cast gives both branches the common base type, so the reference binds to the chart's own
    // object whichever axis is chosen.
    const zrb::TScaleProps& props =
        row.Vertical ? static_cast<const zrb::TScaleProps&>(*Chart().LayerScaleY(row.Layer))
                     : *Chart().LayerScaleX(row.Layer);
    EXPECT_EQ(props.CaptionPosX(), row.CaptionPosX);
    EXPECT_EQ(props.CaptionPosY(), row.CaptionPosY);
    EXPECT_EQ(props.CaptionAlignment(), platform::TAlignment::taRightJustify);
    EXPECT_EQ(props.CaptionAnchor(), zrb::TScaleUnitAnchor::uaSclTopLft);
    EXPECT_EQ(props.ColorScale(), row.Color);
    // Exact comparison works for these limits, since 100 and 1.5 have exact binary values.
    EXPECT_EQ(props.RangeLow(), row.Low);
    EXPECT_EQ(props.RangeHigh(), row.High);
    EXPECT_EQ(props.ShortTicks(), row.ShortTicks);
    EXPECT_EQ(props.ScalePos(), row.ScalePos);
    EXPECT_EQ(props.ScaleType(), row.Type);
    EXPECT_EQ(props.DecPlaces(), -2);
    EXPECT_FALSE(props.Logarithmic());
    EXPECT_EQ(props.LabelType(), zrb::TFigType::ftNum);
    EXPECT_EQ(props.MinTicks(), 3);
    // 1e-10 has no exact binary form; the check passes only if the stored value is the very double
    // this literal gives.
    EXPECT_EQ(props.MinRange(), 1e-10);
    EXPECT_TRUE(props.Visible());
    EXPECT_FALSE(props.Loading());
    EXPECT_EQ(props.Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(props.Font()->Height(), -13);
    EXPECT_EQ(props.Font()->Color(), platform::clWindowText);
    // The date settings are held even though the labels are plain numbers, as LabelType above
    // shows.
    const zrb::TDTLabel& date = *props.DateFormat();
    EXPECT_EQ(date.TimeFormat(), zrb::TTimeFormat::tfHHMMSS);
    EXPECT_EQ(date.DateSeparator(), '-');
    EXPECT_EQ(date.TimeSeparator(), ':');
    EXPECT_EQ(date.YearLength(), zrb::TYearLength::ylYYYY);
    EXPECT_TRUE(date.MonthName());
    EXPECT_EQ(date.DateOrder(), zrb::TDateOrder::doDDMMYY);
    EXPECT_EQ(date.DateForTime(), zrb::TDateForTime::dtOnePerDay);
  }
  // Location and ScaleType are separate properties: Scale1X lies at the bottom while its type is
  // sctXT.
  EXPECT_EQ(Chart().Scale1X()->ScaleLocation(), zrb::TScaleLocationHoriz::slBottom);
  EXPECT_EQ(Chart().Scale2Y()->ScaleLocation(), zrb::TScaleLocationVert::slLeft);
  // The stored ranges reached the scale controls when loading ended.
  EXPECT_EQ(Chart().ScaleControlY(1)->RangeLow(), -100);
  // The scale control keeps a range of its own beside the one in the layer's properties, so one
  // end on each of two controls is sampled to show that the values were passed on.
  EXPECT_EQ(Chart().ScaleControlX(2)->RangeHigh(), 1.5);
}

// The stored chart is what the layout "Both axes left and bottom" makes of a new chart, so the
// window opens in the state radio item 0 names.
TEST_F(DemoWindow, StoredChartMatchesTheLayoutOfRadioItemZero) {
  // A second chart without an owner, living only for this test. It gets nothing but the layout, so
  // each value that agrees is one the layout or a new chart's defaults produce.
  zrb::TPlotvane preset(nullptr);
  preset.SetStandardLayout(zrb::TrcLayout::rcl_X2Bottom_Y2Left);
  const zrb::TPlotvane& chart = Chart();
  EXPECT_EQ(chart.MarginLeft(), preset.MarginLeft());
  EXPECT_EQ(chart.MarginRight(), preset.MarginRight());
  EXPECT_EQ(chart.MarginTop(), preset.MarginTop());
  EXPECT_EQ(chart.MarginBottom(), preset.MarginBottom());
  EXPECT_EQ(chart.CaptionPosY(), preset.CaptionPosY());
  // Layers 3 and 4 are included to show that the stored chart also agrees with the layout on
  // layers the window does not plot on.
  for (int layer = 1; layer <= 4; ++layer) {
    SCOPED_TRACE(layer);
    // The first row holds the X scales and the second the Y scales, each as stored, then made. The
    // loop below unpacks a row into those two names.
    const zrb::TScaleProps* pairs[2][2] = {{chart.LayerScaleX(layer), preset.LayerScaleX(layer)},
                                           {chart.LayerScaleY(layer), preset.LayerScaleY(layer)}};
    for (auto& [stored, made] : pairs) {
      EXPECT_EQ(stored->Visible(), made->Visible());
      EXPECT_EQ(stored->ScaleType(), made->ScaleType());
      EXPECT_EQ(stored->ScalePos(), made->ScalePos());
      EXPECT_EQ(stored->CaptionPosX(), made->CaptionPosX());
      EXPECT_EQ(stored->CaptionPosY(), made->CaptionPosY());
      EXPECT_EQ(stored->CaptionAlignment(), made->CaptionAlignment());
      EXPECT_EQ(stored->CaptionAnchor(), made->CaptionAnchor());
    }
  }
}

// The right edge is 765 - 20 = 745 and the bottom edge 581 - 70 = 511, where 581 is the 702 pixel
// client height less the panel's 121.
TEST_F(DemoWindow, MappingCoversTheChartAreaOfTheStoredSize) {
  // 765 x 581 with margins 100, 20, 24, 70: columns 100 .. 745, rows 24 .. 511.
  const zrb::TChartArea area = Chart().ChartArea();
  EXPECT_EQ(area.Left, 100);
  EXPECT_EQ(area.Right, 745);
  EXPECT_EQ(area.Top, 24);
  EXPECT_EQ(area.Bottom, 511);
  // The low ends of both ranges land at the bottom left, because world Y grows upwards and pixel
  // rows grow downwards. Layer 2 has other ranges but fills the same area, so its corners give the
  // same pixels.
  EXPECT_EQ(PixelOf(1, 0, -100), (platform::TPoint{100, 511}));
  EXPECT_EQ(PixelOf(1, 100, 100), (platform::TPoint{745, 24}));
  EXPECT_EQ(PixelOf(2, -1.5, -1.5), (platform::TPoint{100, 511}));
  EXPECT_EQ(PixelOf(2, 1.5, 1.5), (platform::TPoint{745, 24}));
}

}  // namespace
