// A chart made in code: the defaults of construction and the preset it applies, the demo's
// stored layout, the published setters' rules, copying and destruction.
#include <gtest/gtest.h>

#include <string>

#include "ModelSupport.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/Screen.h"
#include "tests/support/SettingTable.h"

namespace zrb {
namespace {

using platform::TAlignment;

// The constructor applies the preset rcl_X1Bottom_Y1Left itself, so a chart made in code has a
// complete layout without a SetStandardLayout call. The right, top and bottom margins prove that
// it ran, since 20, 20 and 40 differ from the constructor's own 10, 16 and 32. The left margin is
// 50 either way and proves nothing alone.
TEST(ModelConstruction, ChartMadeInCodeShowsTheFirstPreset) {
  TPlotvane chart(nullptr);
  // A new chart starts with painting suppressed, and Paint draws nothing until the flag is
  // cleared.
  EXPECT_TRUE(chart.SuppressPaint());
  EXPECT_EQ(chart.Width(), 280);
  EXPECT_EQ(chart.Height(), 200);
  // The preset overrides the constructor's margins 50, 10, 16, 32.
  EXPECT_EQ(chart.MarginLeft(), 50);
  EXPECT_EQ(chart.MarginRight(), 20);
  EXPECT_EQ(chart.MarginTop(), 20);
  EXPECT_EQ(chart.MarginBottom(), 40);
  EXPECT_EQ(chart.CaptionPosY(), -16);
  EXPECT_EQ(chart.CaptionAlignment(), TAlignment::taRightJustify);
  EXPECT_EQ(chart.StandardLayout(), TrcLayout::rcl_X1Bottom_Y1Left);

  EXPECT_TRUE(chart.Scale1X()->Visible());
  EXPECT_EQ(chart.Scale1X()->ScaleLocation(), TScaleLocationHoriz::slBottom);
  EXPECT_EQ(chart.Scale1X()->ScaleType(), TScaleType::sctXT);
  EXPECT_TRUE(chart.Scale1Y()->Visible());
  EXPECT_EQ(chart.Scale1Y()->ScaleLocation(), TScaleLocationVert::slLeft);
  EXPECT_EQ(chart.Scale1Y()->ScaleType(), TScaleType::sctYR);
  EXPECT_EQ(chart.Scale1Y()->CaptionAlignment(), TAlignment::taLeftJustify);
  // The preset shows the scales of layer 1 alone, so the loop starts at layer 2.
  for (int n = 2; n <= 16; ++n) {
    EXPECT_FALSE(chart.LayerScaleX(n)->Visible()) << n;
    EXPECT_FALSE(chart.LayerScaleY(n)->Visible()) << n;
  }
  // The scale controls carry what their property objects hold.
  EXPECT_TRUE(chart.ScaleControlX(1)->Visible());
  EXPECT_FALSE(chart.ScaleControlY(2)->Visible());
  EXPECT_EQ(chart.ScaleControlX(1)->RangeLow(), 0.0);
  EXPECT_EQ(chart.ScaleControlX(1)->RangeHigh(), 1.0);
}

TEST(ModelConstruction, DefaultsOfTheChartState) {
  TPlotvane chart(nullptr);
  // AllocSize is only the growth step. The capacity below is still 0, because storage is taken
  // with the first item and not by the constructor.
  EXPECT_EQ(chart.AllocSize(), 1000);
  EXPECT_EQ(chart.ItemCount(), 0);
  EXPECT_EQ(chart.ItemCapacity(), 0);
  EXPECT_EQ(chart.CurrentLayer(), 1);
  EXPECT_EQ(chart.FillColor(), platform::clSilver);
  EXPECT_EQ(chart.ChartColor(), platform::clWhite);
  EXPECT_EQ(chart.WindColor(), platform::clBtnFace);
  EXPECT_EQ(chart.ShadowColor(), platform::clGrayText);
  EXPECT_EQ(chart.MouseAction(), TMouseActMode::maNone);
  EXPECT_TRUE(chart.MouseCursorFixed());
  EXPECT_TRUE(chart.AutoRedraw());
  EXPECT_EQ(chart.GetDlgCode(), 3);
  EXPECT_TRUE(chart.MouseAffectsLayer(1));
  for (int n = 2; n <= 16; ++n)
    EXPECT_FALSE(chart.MouseAffectsLayer(n));
  // A layer that is controlled by its own number is not joined to another one, so all sixteen
  // start with independent scales.
  for (int n = 1; n <= 16; ++n) {
    EXPECT_TRUE(chart.LayerVisible(n));
    EXPECT_EQ(chart.JointLayers()->XControlledBy(n), n);
    EXPECT_EQ(chart.JointLayers()->YControlledBy(n), n);
  }
  // 0 and 254 are the ends of the class range: SetClassDefault accepts 254 and ignores 255.
  EXPECT_TRUE(chart.ClassVisible(0));
  EXPECT_TRUE(chart.ClassVisible(254));

  // Crosshair k starts on layer k, so the four of them belong to four different layers until they
  // are moved.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(chart.CrossHair(k)->Layer(), k);
    EXPECT_EQ(chart.CrossHair(k)->Mode(), TCrossHMode::chOff);
    EXPECT_EQ(chart.CrossHair(k)->LineWid(), 1);
  }
  for (int k = 1; k <= 30; ++k) {
    const TTextLabel& label = *chart.TextLabel(k);
    EXPECT_EQ(label.Mode(), TTxtLblMode::tlOff);
    EXPECT_FALSE(label.Visible());
    EXPECT_EQ(label.AttachToData(), TTxtLblAttachMode::tlamBoth);
    EXPECT_EQ(label.ShadowDx(), 3);
    EXPECT_EQ(label.ColorBkg(), platform::clWhite);
  }
  // Labels and crosshairs are numbered from 1, and a number outside their range throws. The layer
  // scales behave differently: LayerScaleX and LayerScaleY answer such a number with layer 1.
  EXPECT_THROW(chart.TextLabel(31), std::out_of_range);
  EXPECT_THROW(chart.CrossHair(0), std::out_of_range);
}

TEST(ModelConstruction, EveryLayerHasTwoNamedScalesAndItsColour) {
  TPlotvane chart(nullptr);
  // The table counts from 0 and the layers from 1, so layer n is compared with entry n - 1. Both
  // scales of a layer share that colour.
  const platform::TColor colours[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                        0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                        0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  for (int n = 1; n <= 16; ++n) {
    EXPECT_EQ(chart.ScaleControlX(n)->Name(), "PV_FScale_X_" + std::to_string(n));
    EXPECT_EQ(chart.ScaleControlY(n)->Name(), "PV_FScale_Y_" + std::to_string(n));
    // The chart owns its scales, so it finds them by name like any other owned component.
    EXPECT_EQ(chart.FindComponent("PV_FScale_X_" + std::to_string(n)), chart.ScaleControlX(n));
    EXPECT_EQ(chart.FindComponent("PV_FScale_Y_" + std::to_string(n)), chart.ScaleControlY(n));
    // The scales draw into the chart's control bitmap and not on a canvas of their own, so this
    // pointer must be the one of the chart that owns them. An assigned chart needs the same check
    // for its own bitmap.
    EXPECT_EQ(chart.ScaleControlX(n)->ExternalCanvas(), chart.ControlBitmap().Canvas());
    EXPECT_TRUE(chart.ScaleControlY(n)->Embedded());
    EXPECT_EQ(chart.LayerScaleX(n)->ColorScale(), colours[n - 1]) << n;
    EXPECT_EQ(chart.LayerScaleY(n)->ColorScale(), colours[n - 1]) << n;
    // The property objects stay in the loading state after construction. It ends when Loaded is
    // called, even for a chart that never read stored settings.
    EXPECT_TRUE(chart.LayerScaleX(n)->Loading());
  }
  // Layers 5..16 keep the positions of construction: odd layers at one side, stepping out in
  // pairs.
  EXPECT_EQ(chart.LayerScaleX(7)->ScaleType(), TScaleType::sctXT);
  EXPECT_EQ(chart.LayerScaleX(7)->ScalePos(), 90);
  EXPECT_EQ(chart.LayerScaleY(8)->ScaleType(), TScaleType::sctYL);
  EXPECT_EQ(chart.LayerScaleY(8)->ScalePos(), 150);
  // A layer number outside 1 to 16 falls back to layer 1, so callers get a usable scale and no
  // exception, but a wrong number also goes unnoticed.
  EXPECT_EQ(chart.LayerScaleX(0), chart.LayerScaleX(1));
  EXPECT_EQ(chart.LayerScaleY(17), chart.LayerScaleY(1));
}

// The test calls the scale's events directly, as the scale would while drawing. The chart has its
// own functions on them, which pass the call on and put the chart in place of the scale as Sender,
// so a user's handler sees one sender for all 32 scales.
TEST(ModelConstruction, ScaleEventsReachTheChartsHandlersWithTheChartAsSender) {
  TPlotvane chart(nullptr);
  platform::TObject* tickSender = nullptr;
  int tickX = 0;
  chart.OnScaleTickDrawn = [&](platform::TObject* Sender, platform::TCanvas*, TScaleType, double,
                               int ChartX, int) {
    tickSender = Sender;
    tickX = ChartX;
  };
  // Label is passed by reference, so the text written here goes back through the chart to the
  // scale. The cast drops the decimals: position 5 gives "at 5", where to_string of the double
  // would give "at 5.000000".
  chart.OnBeforeTickLabel = [](platform::TObject*, TScaleType, double Pos, std::string& Label) {
    Label = "at " + std::to_string(static_cast<int>(Pos));
  };
  TScale& scale = *chart.ScaleControlY(3);
  // The canvas may be null here because the handler above does not touch it.
  scale.OnScaleTickDrawn(&scale, nullptr, TScaleType::sctYL, 1.5, 17, 4);
  EXPECT_EQ(tickSender, &chart);
  EXPECT_EQ(tickX, 17);
  std::string label = "5";
  scale.OnBeforeTickLabel(&scale, TScaleType::sctYL, 5, label);
  EXPECT_EQ(label, "at 5");
  // Without handlers the scales' events do nothing.
  chart.OnBeforeTickLabel = nullptr;
  // The scale's event is still set and callable after the chart's handler is gone. The label keeps
  // the text of the earlier call; had the old handler run again, it would read "at 6".
  scale.OnBeforeTickLabel(&scale, TScaleType::sctYL, 6, label);
  EXPECT_EQ(label, "at 5");
}

TEST(ModelConstruction, RegistersTheFourCursors) {
  TPlotvane chart(nullptr);
  for (platform::TCursor c = 1; c <= 4; ++c) {
    // The pictures are looked up in the global Screen object, so they are registered for the
    // program and not kept in the chart. ASSERT stops the test on a null pointer, which the lines
    // below would dereference.
    const platform::TCursorPicture* picture = platform::Screen().CursorPicture(c);
    ASSERT_NE(picture, nullptr) << c;
    for (const char* row : picture->Rows)
      ASSERT_EQ(std::string(row).size(), 32u);
    // The hot spot is a pixel of the picture, not a transparent one.
    EXPECT_NE(picture->Rows[picture->HotY][picture->HotX], ' ') << c;
  }
  EXPECT_EQ(platform::Screen().CursorPicture(1)->HotX, 12);
  EXPECT_EQ(platform::Screen().CursorPicture(1)->HotY, 3);
  EXPECT_EQ(platform::Screen().CursorPicture(3)->HotX, 15);
}

// Bad values are handled in two ways. The shadow width is clamped to 0 to 32, so 40 becomes 32 and
// -5 becomes 0, while a bad grid step is dropped and the old one stays. -3 is still accepted as a
// step; -3.5 and -4 are not.
TEST(ModelConstruction, ClampedAndIgnoredSetterValues) {
  TPlotvane chart(nullptr);
  chart.SetShadowWidth(40);
  EXPECT_EQ(chart.ShadowWidth(), 32);
  chart.SetShadowWidth(-5);
  EXPECT_EQ(chart.ShadowWidth(), 0);
  chart.SetGridDx(-3);
  EXPECT_EQ(chart.GridDx(), -3);
  chart.SetGridDx(-3.5);
  EXPECT_EQ(chart.GridDx(), -3);
  chart.SetGridDy(2.5);
  chart.SetGridDy(-4);
  EXPECT_EQ(chart.GridDy(), 2.5);
  // SetLRim and SetBRim are second names for the left and bottom margins: they write the same
  // values that MarginLeft and MarginBottom return.
  chart.SetLRim(70);
  EXPECT_EQ(chart.MarginLeft(), 70);
  chart.SetBRim(33);
  EXPECT_EQ(chart.MarginBottom(), 33);
}

TEST(ModelConstruction, MarginsResizeTheChartBitmapNeverBelowZero) {
  TPlotvane chart(nullptr);
  chart.SetShadowWidth(4);
  // The data area is what the margins and the shadow leave of the control, plus one pixel: 207
  // wide and 137 high for the default size of 280 by 200.
  EXPECT_EQ(chart.ChartBitmap().Width(), 280 - 50 - 20 - 4 + 1);
  EXPECT_EQ(chart.ChartBitmap().Height(), 200 - 20 - 40 - 4 + 1);
  // A control 100 pixels wide whose margins leave nothing for the data area.
  chart.SetShadowWidth(0);
  chart.SetMarginLeft(0);
  chart.SetMarginRight(0);
  chart.SetWidth(100);
  // With a width of 100, these margins would give 100 - 20 - 120 + 1 = -39. The bitmap must stop
  // at 0, since it cannot have a negative size.
  chart.SetMarginRight(120);
  chart.SetMarginLeft(20);
  EXPECT_EQ(chart.ChartBitmap().Width(), 0);
}

// Backgrounds counts how often the chart drew its background, which these tests use as the number
// of repaints. A setter that affects the picture repaints at once while AutoRedraw is on, and
// leaves it to the caller while it is off.
TEST(ModelConstruction, RepaintRuleFollowsAutoRedraw) {
  auto chart = testing::MakePaintableChart();
  chart->SetChartColor(platform::clRed);
  EXPECT_EQ(chart->Backgrounds, 1);
  chart->SetAutoRedraw(false);
  chart->SetChartColor(platform::clBlue);
  chart->SetCaption("no repaint");
  EXPECT_EQ(chart->Backgrounds, 1);
  // Design mode repaints whatever AutoRedraw says.
  chart->SetDesigning(true);
  chart->SetGridColor(platform::clGreen);
  EXPECT_EQ(chart->Backgrounds, 2);
  // Plain stores never repaint.
  chart->SetDataColor(platform::clRed);
  // Design mode is still on here, so a setter that asked for a repaint would raise the count.
  chart->SetMouseAction(TMouseActMode::maPan);
  EXPECT_EQ(chart->Backgrounds, 2);
}

// Each of the three conditions is enough to stop Paint. They are tried one at a time, with the one
// before cleared first, so that a failure points to a single condition.
TEST(ModelConstruction, PaintDoesNothingWhileSuppressedLoadingOrHidden) {
  auto chart = testing::MakePaintableChart();
  chart->Paint();
  EXPECT_EQ(chart->Backgrounds, 1);
  chart->SetSuppressPaint(true);
  chart->Paint();
  EXPECT_EQ(chart->Backgrounds, 1);
  chart->SetSuppressPaint(false);  // clearing paints
  EXPECT_EQ(chart->Backgrounds, 2);
  chart->SetLoading(true);
  chart->Paint();
  chart->SetLoading(false);
  chart->SetVisible(false);
  chart->Paint();
  EXPECT_EQ(chart->Backgrounds, 2);
}

// This setter does not follow the AutoRedraw rule. Setting the value it already has paints
// nothing, and a real change paints even with AutoRedraw off.
TEST(ModelConstruction, AvoidDuplicateMarksPaintsOnlyOnChange) {
  auto chart = testing::MakePaintableChart();
  chart->SetAvoidDuplicateMarks(false);
  EXPECT_EQ(chart->Backgrounds, 0);
  chart->SetAutoRedraw(false);
  chart->SetAvoidDuplicateMarks(true);
  EXPECT_EQ(chart->Backgrounds, 1);
}

// While the chart is loading, values are only stored. Loaded then ends the loading state of the
// chart and of all 32 property objects, and the scale controls hold the stored ranges afterwards.
TEST(ModelConstruction, LoadedCopiesPropertiesAndEndsTheirLoadingState) {
  TPlotvane chart(nullptr);
  chart.SetLoading(true);
  chart.SetMarginLeft(100);
  chart.Scale1X()->SetRangeHigh(100);
  chart.Scale1X()->SetLogarithmic(true);  // accepted while loading, range checked later
  chart.Scale1X()->SetLogarithmic(false);
  chart.Loaded();
  EXPECT_FALSE(chart.IsLoading());
  for (int n = 1; n <= 16; ++n) {
    EXPECT_FALSE(chart.LayerScaleX(n)->Loading());
    EXPECT_FALSE(chart.LayerScaleY(n)->Loading());
  }
  EXPECT_EQ(chart.ScaleControlX(1)->RangeHigh(), 100.0);
  int px = 0;
  int py = 0;
  // 100 is now the upper end of the X range of layer 1, so it must fall on the right edge of the
  // chart area. This shows that the conversion uses the loaded range and margin, not the defaults.
  chart.WorldToPixel(1, 100, 0, px, py);
  EXPECT_EQ(px, chart.ChartArea().Right);
}

TEST(ModelConstruction, StoredSettingsReachThePropertyObjectsWhileLoading) {
  TPlotvane chart(nullptr);
  chart.SetLoading(true);
  chart.JointLayers()->SetL02xControlledBy(1);
  // The value is read before Loaded, so it must be stored at once and not held back until loading
  // ends.
  EXPECT_EQ(chart.JointLayers()->L02xControlledBy(), 1);
  chart.Loaded();
}

// The source lives on the heap so that it can be destroyed halfway through. What is checked after
// that would fail if the copy still pointed into it.
TEST(ModelConstruction, AssignCopiesTheChartAndReportsToTheCopy) {
  auto source = std::make_unique<TPlotvane>(nullptr);
  source->SetStandardLayout(TrcLayout::rcl_X2Bottom_Y2Left);
  source->Scale2Y()->SetRangeHigh(42);
  source->SetCaption("copied");
  source->SetCurrentLayer(2);
  source->SetDataColor(platform::clRed);
  source->MoveTo(1, 2);
  source->LineTo(3, 4);
  source->CrossHair(2)->SetMode(TCrossHMode::chBoth);
  source->MouseAffectsLayer(5, true);
  int zooms = 0;
  source->OnZoomPan = [&](platform::TObject*) { ++zooms; };

  testing::TCountingPlotvane copy;
  copy.Assign(source.get());
  // 70 comes from the preset chosen on the source; the copy's own preset had set 40.
  EXPECT_EQ(copy.MarginBottom(), 70);
  EXPECT_EQ(copy.Caption(), "copied");
  EXPECT_EQ(copy.CurrentLayer(), 2);
  EXPECT_EQ(copy.ItemCount(), 2);
  EXPECT_EQ(copy.ItemCapacity(), 1000);
  EXPECT_EQ(copy.DisplayList().Item(1).X, 3.0);
  // The items are duplicated and not shared, so later drawing in one chart cannot show up in the
  // other.
  EXPECT_FALSE(copy.DisplayList().SharesStorageWith(source->DisplayList()));
  EXPECT_EQ(copy.Scale2Y()->RangeHigh(), 42.0);
  EXPECT_EQ(copy.ScaleControlY(2)->RangeHigh(), 42.0);
  EXPECT_EQ(copy.ScaleControlY(2)->ExternalCanvas(), copy.ControlBitmap().Canvas());
  EXPECT_EQ(copy.CrossHair(2)->Mode(), TCrossHMode::chBoth);
  EXPECT_TRUE(copy.MouseAffectsLayer(5));
  // Event handlers are copied too. The copied one still refers to the local counter zooms, so
  // calling it on the copy raises the same count.
  ASSERT_TRUE(copy.OnZoomPan);
  copy.OnZoomPan(&copy);
  EXPECT_EQ(zooms, 1);

  // The copied property objects report to the copy, which stays usable once the source is gone.
  source.reset();
  copy.CreateWnd();
  // The count restarts here, so that the 2 expected below comes from the two setters alone: one
  // repaint for the scale and one for the crosshair, both asked of the copy.
  copy.Backgrounds = 0;
  copy.Scale1X()->SetRangeHigh(9);
  copy.CrossHair(1)->SetPosX(3);
  EXPECT_EQ(copy.ScaleControlX(1)->RangeHigh(), 9.0);
  EXPECT_EQ(copy.Backgrounds, 2);

  platform::TBitmap notAChart;
  // Assign accepts another chart; an object of an unrelated class raises EConvertError.
  EXPECT_THROW(copy.Assign(&notAChart), platform::EConvertError);
}

// Every setting of the chart itself, each set away from its default on the source: the copy
// takes the source's value. What the copy keeps of its own stays.
TEST(ModelConstruction, AssignCopiesEverySettingAndKeepsItsOwn) {
  using testsupport::SettingText;
#define CASE(Name, Value) PLOTVANE_SETTING_CASE(TPlotvane, Name, Value)
  // Each entry has a name, a function that sets the value and one that reads it back for
  // comparison. The handwritten entries do the same for settings that do not go through the macro,
  // such as LayerVisible, which also needs a layer number. A new setting of the chart needs an
  // entry here, or its copying goes untested.
  const testsupport::TSettingCase<TPlotvane> cases[] = {
      CASE(AllocSize, 500),
      CASE(CurrentLayer, 3),
      CASE(DataColor, platform::clRed),
      CASE(FillColor, platform::clBlue),
      CASE(PenStyle, platform::TPenStyle::psDash),
      CASE(LineWidth, 3),
      CASE(ClassDefault, 7),
      CASE(MarginLeft, 61),
      CASE(MarginRight, 23),
      CASE(MarginTop, 27),
      CASE(MarginBottom, 45),
      CASE(ShadowWidth, 4),
      CASE(ChartFrameColor, platform::clRed),
      CASE(ChartColor, platform::clYellow),
      CASE(WindColor, platform::clGreen),
      CASE(ShadowStyle, TShadowStyle::ssBox),
      CASE(ShadowColor, platform::clNavy),
      CASE(ShadowBakColor, platform::clMaroon),
      CASE(GridStyle, GridStyleType::gsDotLines),
      CASE(GridDx, 0.5),
      CASE(GridDy, -2.0),
      CASE(GridColor, platform::clPurple),
      CASE(CaptionPosX, 7),
      CASE(CaptionPosY, 9),
      CASE(CaptionAlignment, TAlignment::taCenter),
      CASE(CaptionAnchorHoriz, TCaptionAnchorHoriz::cahControlLeft),
      CASE(CaptionAnchorVert, TCaptionAnchorVert::cavControlBottom),
      CASE(TextBkStyle, TTextBkg::tbSolid),
      CASE(TextBkColor, platform::clTeal),
      CASE(TextAlignment, TAlignment::taLeftJustify),
      CASE(Isometric, true),
      CASE(AvoidDuplicateMarks, true),
      {"Caption", [](TPlotvane& c) { c.SetCaption("copied"); },
       [](const TPlotvane& c) { return c.Caption(); }},
      {"TextFontStyle", [](TPlotvane& c) { c.SetTextFontStyle({platform::TFontStyle::fsBold}); },
       [](const TPlotvane& c) { return SettingText(c.TextFontStyle().Bits()); }},
      {"LayerVisible", [](TPlotvane& c) { c.SetLayerVisible(5, false); },
       [](const TPlotvane& c) { return SettingText(c.LayerVisible(5)); }},
      // Last, so that the settings above repaint as they would.
      CASE(AutoRedraw, false),
  };
#undef CASE

  // The untouched chart supplies the defaults to compare with. A case whose value equalled the
  // default could not show that anything was copied.
  const TPlotvane fresh(nullptr);
  TPlotvane source(nullptr);
  source.SetItemLimit(50);
  source.SetName("source");
  // The owner is declared before the copy, so the copy is destroyed first and does not outlive its
  // owner.
  platform::TComponent owner(nullptr);
  TPlotvane copy(&owner);
  copy.SetName("copy");
  TChartObserver observer;
  copy.SetObserver(&observer);
  testsupport::ExpectAssignCopiesEach<TPlotvane>(cases, source, copy, fresh);
  // The source had a limit of 50 and a name of its own. Item limit, name, owner and observer
  // belong to the single chart, so Assign must leave all four alone.
  EXPECT_EQ(copy.ItemLimit(), 0);
  EXPECT_EQ(copy.Name(), "copy");
  EXPECT_EQ(copy.Owner(), &owner);
  EXPECT_EQ(copy.Observer(), &observer);
}

TEST(ModelConstruction, PropertyObjectSettersCopyIntoTheOwnedObjects) {
  TPlotvane a(nullptr);
  TPlotvane b(nullptr);
  a.Scale1X()->SetCaption("time");
  // The setter copies the contents and keeps b's own object. Taking over the pointer would leave
  // two charts using one scale, and a change made through b would then reach a.
  b.SetScale1X(a.Scale1X());
  EXPECT_EQ(b.Scale1X()->Caption(), "time");
  EXPECT_NE(b.Scale1X(), a.Scale1X());
  // b's object reports to b: its scale control follows.
  b.Scale1X()->SetRangeHigh(5);
  EXPECT_EQ(b.ScaleControlX(1)->RangeHigh(), 5.0);
  EXPECT_EQ(a.ScaleControlX(1)->RangeHigh(), 1.0);

  TBakGndImg image;
  image.SetName("/tmp/picture.png");
  b.SetBackGroundImg(&image);
  // The path set above is /tmp/picture.png, but the chart's image reports the file name without
  // its folder.
  EXPECT_EQ(b.BackGroundImg()->Name(), "picture.png");
  EXPECT_NE(b.BackGroundImg(), &image);
}

}  // namespace
}  // namespace zrb
