/*
 * Draws a small chart step by step into bitmaps and checks the result at chosen pixels, by
 * counting colours or by comparing a whole area. The fixture builds one chart whose layer 1 maps
 * one world unit to one pixel, so expected positions can be worked out by hand. Some tests call
 * the frame or background step directly and read the control or chart bitmap; others run a full
 * paint and look at the window too. The crosshair tests reuse that chart but draw into bitmaps of
 * their own. Colours must be set before a step is run, because the checks tell the parts of a
 * picture apart by colour alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RenderSupport.h"
#include "tests/support/FixedText.h"

namespace zrb::rendertest {
namespace {

using platform::TAlignment;
using platform::TBitmap;
using platform::TColor;

// A shown chart of 300 x 200 with margins 50, 20, 20, 40 and no visible scales; layer 1 maps
// world (x, y) to control pixel (50 + x, 160 - y).
class RenderFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Chart = std::make_unique<TPlotvane>(nullptr);
    Chart->SetBounds(0, 0, 300, 200);
    Chart->LayerScaleX(1)->SetVisible(false);
    Chart->LayerScaleY(1)->SetVisible(false);
    Chart->SetWindColor(kWhite);
    // Caption tests find text by this red, so nothing else they look at may be red.
    Chart->Font()->SetColor(kRed);
    // The data area is 300 - 50 - 20 + 1 = 231 pixels wide and 200 - 20 - 40 + 1 = 141 high. A
    // range of 230 by 140 therefore runs from the first pixel to the last at exactly one unit per
    // pixel.
    Chart->SetSingleLayerRange(1, 0, 0, 230, 140);
    Chart->CreateWnd();
  }
  // Members are destroyed in reverse order, which would end FText before Chart. Resetting the
  // chart here destroys it while the text scope still exists.
  void TearDown() override { Chart.reset(); }
  void Frame() { Chart->DrawControlFrame(*Chart->ControlBitmap().Canvas()); }
  TColor Control(int X, int Y) { return Chart->ControlBitmap().Pixel(X, Y); }
  // Coordinates count from the corner of the data area, not of the control: Data(100, 70) is the
  // place that Control(150, 90) shows.
  TColor Data(int X, int Y) { return Chart->ChartBitmap().Pixel(X, Y); }
  void Background() { Chart->DrawChartBackground(*Chart->ChartBitmap().Canvas(), 0, 0); }

  std::string PictureFile(const char* Name) {
    // Column 0 red, the rest green.
    TBitmap picture(64, 64);
    // The single red column marks where each copy of the picture begins, which tells tiling,
    // stretching and drawing at size apart.
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        picture.SetPixel(x, y, x == 0 ? kRed : kGreen);
    const std::string path = std::string(PLOTVANE_BINARY_DIR) + "/" + Name;
    picture.SaveToFile(path);
    return path;
  }

  std::unique_ptr<TPlotvane> Chart;

 private:
  // Holds for the whole test, SetUp included, so the text cells have the size the expected
  // positions rely on.
  testsupport::TFixedTextScope FText;
};

TEST_F(RenderFrameTest, ShadowStripsAndOutlineByStyle) {
  Chart->SetShadowColor(kBlue);
  Chart->SetShadowBakColor(kGreen);
  Chart->SetShadowWidth(5);
  struct TCase {
    TShadowStyle Style;
    int X, Y;
    TColor Expected;
  };
  const int w = 300, h = 200;
  // With a shadow width of 5 the outline's right edge is column 295 and its bottom edge row 195,
  // which leaves 4 pixels for the strips. For the box, the slanted edge runs from (0, 195) to (4,
  // 199), so in row 197 column 1 is background, column 2 outline and column 3 shadow.
  const TCase cases[] = {
      // A card: the strips start 4 pixels in, beside the free corner squares.
      {TShadowStyle::ssFlying, 4, h - 3, kBlue},
      {TShadowStyle::ssFlying, 3, h - 3, kGreen},
      {TShadowStyle::ssFlying, w - 3, 4, kBlue},
      {TShadowStyle::ssFlying, w - 3, 3, kGreen},
      {TShadowStyle::ssFlying, w - 1, 4, kBlue},
      {TShadowStyle::ssFlying, w - 5, 100, kBlack},
      {TShadowStyle::ssFlying, 100, h - 5, kBlack},
      {TShadowStyle::ssFlying, 0, 0, kBlack},
      // A box: parallelograms from the control's edges, outlined in black.
      {TShadowStyle::ssBox, 2, h - 3, kBlack},
      {TShadowStyle::ssBox, 1, h - 3, kGreen},
      {TShadowStyle::ssBox, 3, h - 3, kBlue},
      {TShadowStyle::ssBox, w - 1, 4, kBlack},
      {TShadowStyle::ssBox, w - 3, 3, kBlue},
      {TShadowStyle::ssBox, w - 1, h - 1, kBlack},
  };
  for (const TCase& c : cases) {
    Chart->SetShadowStyle(c.Style);
    Frame();
    EXPECT_EQ(Control(c.X, c.Y), c.Expected) << int(c.Style) << " at " << c.X << "," << c.Y;
  }
  // Without a shadow the outline goes too: both corners show the plain window colour.
  Chart->SetShadowWidth(0);
  Frame();
  EXPECT_EQ(Control(0, 0), kWhite);
  EXPECT_EQ(Control(w - 1, h - 1), kWhite);
}

TEST_F(RenderFrameTest, CaptionAnchorsAndAlignments) {
  using H = TCaptionAnchorHoriz;
  using V = TCaptionAnchorVert;
  struct TCase {
    H Horiz;
    V Vert;
    TAlignment Align;
    int Shadow;
    int PosX, PosY;
    int Left, Top;  // of the 24 x 16 text cell
  };
  // Left and Top follow from the data area, columns 50 to 280 and rows 20 to 160. Centred without
  // a shadow, Left is 165 + 5 - 12 = 158 and Top is 90 + 3 = 93, since alignment shifts the text
  // sideways only. A shadow of 4 moves the centre back by 2 each way, giving 156 and 91.
  const TCase cases[] = {
      {H::cahControlLeft, V::cavControlTop, TAlignment::taLeftJustify, 0, 5, 3, 5, 3},
      {H::cahChartLeft, V::cavChartTop, TAlignment::taLeftJustify, 0, 5, 3, 55, 23},
      // The demo's placement: right end on the data area's right edge, 16 pixels above it.
      {H::cahChartRight, V::cavChartTop, TAlignment::taRightJustify, 0, 0, -16, 256, 4},
      {H::cahChartCenter, V::cavChartCenter, TAlignment::taCenter, 0, 5, 3, 158, 93},
      {H::cahChartRight, V::cavChartBottom, TAlignment::taRightJustify, 0, 5, 3, 261, 163},
      {H::cahControlRight, V::cavControlBottom, TAlignment::taRightJustify, 0, -30, -20, 246, 180},
      // The right anchor leaves room for the shadow; the bottom one does not.
      {H::cahChartRight, V::cavChartBottom, TAlignment::taRightJustify, 5, 5, 3, 256, 163},
      {H::cahChartCenter, V::cavChartCenter, TAlignment::taCenter, 4, 5, 3, 156, 91},
  };
  Chart->SetCaption("ABC");
  for (const TCase& c : cases) {
    Chart->SetShadowWidth(c.Shadow);
    Chart->SetCaptionAnchorHoriz(c.Horiz);
    Chart->SetCaptionAnchorVert(c.Vert);
    Chart->SetCaptionAlignment(c.Align);
    Chart->SetCaptionPosX(c.PosX);
    Chart->SetCaptionPosY(c.PosY);
    Frame();
    const int l = c.Left, t = c.Top;
    // The text's ink begins one pixel inside its cell, so columns 1 and 22 must be red while 0 and
    // 23 must not. Together the four probes catch a sideways shift of a single pixel.
    EXPECT_EQ(Control(l + 1, t + 1), kRed) << l << "," << t;
    EXPECT_EQ(Control(l + 22, t + 14), kRed) << l << "," << t;
    EXPECT_NE(Control(l, t + 1), kRed) << l << "," << t;
    EXPECT_NE(Control(l + 23, t + 14), kRed) << l << "," << t;
  }
}

TEST_F(RenderFrameTest, ScalesDrawHorizontalFirstThenTheEventFollows) {
  for (int n : {1, 2}) {
    Chart->LayerScaleX(n)->SetVisible(true);
    Chart->LayerScaleY(n)->SetVisible(true);
  }
  std::vector<bool> vertical;
  Chart->OnScaleTickDrawn = [&](platform::TObject*, platform::TCanvas*, TScaleType Type, double,
                                int, int) {
    // Records for each tick whether its scale is vertical, in drawing order.
    vertical.push_back(Type == TScaleType::sctYL || Type == TScaleType::sctYR);
  };
  int events = 0;
  Chart->OnScalesRendered = [&](platform::TObject* Sender, platform::TCanvas* C, int Top,
                                int Left) {
    ++events;
    EXPECT_EQ(Sender, Chart.get());
    EXPECT_EQ(C, Chart->ControlBitmap().Canvas());
    EXPECT_EQ(Top, 0);
    EXPECT_EQ(Left, 0);
    // Ticks recorded by now show that the event comes after scale drawing has begun.
    EXPECT_FALSE(vertical.empty());
  };
  Frame();
  EXPECT_EQ(events, 1);
  ASSERT_FALSE(vertical.empty());
  EXPECT_FALSE(vertical.front());
  // False sorts before true, so a sorted list means that no horizontal tick follows a vertical
  // one, across both layers.
  EXPECT_TRUE(std::is_sorted(vertical.begin(), vertical.end()));
}

TEST_F(RenderFrameTest, AreaModesPaintTheirRectangleInLayerOneCoordinates) {
  Chart->SetSingleLayerRange(1, -2, -2, 2, 2);
  Chart->BackGroundImg()->SetAreaColor(kBlue);
  Chart->SetChartFrameColor(kRed);
  Chart->SetChartColor(kWhite);
  // The corners come from the chart's own mapping because they fall between pixels here: world -1
  // lies a quarter of the way along 230 pixels, at 57.5. Taking off the margins turns control
  // positions into chart bitmap positions.
  int xl, yt, xr, yb;
  Chart->WorldToPixel(1, -1, 1, xl, yt);
  Chart->WorldToPixel(1, 1, -1, xr, yb);
  xl -= 50, xr -= 50, yt -= 20, yb -= 20;
  const int w = 231, h = 141;
  struct TCase {
    TBGAreaMode Mode;
    int X1, Y1, X2, Y2;
  };
  // Right and bottom ends are exclusive, so the empty rectangle of bamNone matches no pixel.
  const TCase cases[] = {
      {TBGAreaMode::bamNone, 0, 0, 0, 0},      {TBGAreaMode::bamLeft, 0, 0, xl, h},
      {TBGAreaMode::bamRight, xr, 0, w, h},    {TBGAreaMode::bamTop, 0, 0, w, yt},
      {TBGAreaMode::bamBottom, 0, yb, w, h},   {TBGAreaMode::bamVStripe, xl, 0, xr, h},
      {TBGAreaMode::bamHStripe, 0, yt, w, yb}, {TBGAreaMode::bamRect, xl, yt, xr, yb}};
  for (const TCase& c : cases) {
    Chart->BackGroundImg()->SetAreaMode(c.Mode);
    Background();
    ASSERT_EQ(Chart->ChartBitmap().Width(), w);
    ASSERT_EQ(Chart->ChartBitmap().Height(), h);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool area = c.X1 <= x && x < c.X2 && c.Y1 <= y && y < c.Y2;
        const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        // The area is tested before the border because it is painted over the frame where the two
        // meet. Counting mismatches gives one failure per mode instead of up to 32,571.
        wrong += Data(x, y) != (area ? kBlue : border ? kRed : kWhite);
      }
    EXPECT_EQ(wrong, 0) << int(c.Mode);
  }
}

TEST_F(RenderFrameTest, APictureThatCannotBeLoadedIsDroppedSilently) {
  Chart->BackGroundImg()->SetAreaMode(TBGAreaMode::bamRect);
  Chart->BackGroundImg()->SetAreaColor(kBlue);
  Chart->BackGroundImg()->SetName("no-such-picture.png");
  // Clearing the name repaints from inside this paint; both passes end with a plain area.
  Chart->Paint();
  EXPECT_EQ(Chart->BackGroundImg()->Name(), "");
  EXPECT_EQ(CountColor(Chart->ChartBitmap(), kBlue), 0);
  EXPECT_EQ(Data(100, 70), kWhite);
  // A file that is not a picture is dropped the same way.
  const std::string path = std::string(PLOTVANE_BINARY_DIR) + "/not-a-picture.png";
  {
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("text", f);
    // Closing flushes the text, so the paint below finds it in the file.
    std::fclose(f);
  }
  Chart->BackGroundImg()->SetIncludePath(true);
  Chart->BackGroundImg()->SetName(path);
  Chart->Paint();
  EXPECT_EQ(Chart->BackGroundImg()->Name(), "");
}

TEST_F(RenderFrameTest, PicturesAreTiledStretchedOrDrawnAtTheirSize) {
  // Width 198: a chart bitmap of 129 x 141, three columns and three rows of 64-pixel tiles.
  Chart->SetBounds(0, 0, 198, 200);
  Chart->SetChartFrameColor(kBlack);
  Chart->BackGroundImg()->SetIncludePath(true);
  Chart->BackGroundImg()->SetName(PictureFile("render-tile.png"));
  Chart->BackGroundImg()->SetFillMode(TBkgFill::bfTile);
  Background();
  ASSERT_EQ(Chart->ChartBitmap().Width(), 129);
  // The width of 129 is 64 + 64 + 1, so the third tile shows only its red column. Row 140 is the
  // bottom row, where the black frame would show if the tiles did not cover it.
  for (int x : {0, 64, 128})
    EXPECT_EQ(Data(x, 140), kRed) << x;
  for (int x : {1, 63, 127})
    EXPECT_EQ(Data(x, 140), kGreen) << x;

  Chart->BackGroundImg()->SetFillMode(TBkgFill::bfStretch);
  Background();
  // One copy now fills the whole bitmap, so columns 64 and 128, red when tiled, are green.
  EXPECT_EQ(Data(0, 0), kRed);
  EXPECT_EQ(Data(64, 140), kGreen);
  EXPECT_EQ(Data(128, 140), kGreen);

  Chart->BackGroundImg()->SetFillMode(TBkgFill::bfSimple);
  Background();
  // The picture covers only the first 64 columns and rows; beyond it the black frame and the white
  // chart colour show.
  EXPECT_EQ(Data(0, 10), kRed);
  EXPECT_EQ(Data(63, 63), kGreen);
  EXPECT_EQ(Data(0, 100), kBlack);
  EXPECT_EQ(Data(100, 100), kWhite);
  // A picture that fails to load has its name cleared, so a name still set shows that this one was
  // kept.
  EXPECT_EQ(Chart->BackGroundImg()->Name().empty(), false);
}

class CrossHairTest : public RenderFrameTest {
 protected:
  // Draws crosshair 1 (layer 1) at world (X, Y) onto a white copy of the control.
  TBitmap& Draw(TCrossHMode Mode, double X, double Y, int Width = 1) {
    TCrossHair& ch = *Chart->CrossHair(1);
    ch.SetLayer(1);
    ch.SetColor(kRed);
    ch.SetLineWid(Width);
    ch.SetLineType(platform::TPenStyle::psSolid);
    ch.SetPosX(X);
    ch.SetPosY(Y);
    ch.SetMode(Mode);
    // Crosshairs are drawn into the source bitmap itself before it is copied, so each call needs a
    // fresh one or earlier lines would show again.
    Source = std::make_unique<TBitmap>(300, 200);
    Target = std::make_unique<TBitmap>(300, 200);
    Chart->CopyWithCrossHairs(0, 0, *Source, *Target->Canvas());
    return *Target;
  }
  // Draw returns a reference to Target's bitmap, which the next call replaces; finish checking one
  // picture before drawing another.
  std::unique_ptr<TBitmap> Source, Target;
};

TEST_F(CrossHairTest, LinesSpanTheDataAreaWithoutItsEdges) {
  TBitmap& t = Draw(TCrossHMode::chBoth, 100, 70);  // control (150, 90)
  // The area's edges are columns 50 and 280, so the line fills 51 to 279, which is 229 pixels.
  // Down the column it fills rows 21 to 159, which is 139.
  EXPECT_EQ(CountColor(t, kRed, 0, 90, 299, 90), 229);
  EXPECT_EQ(t.Pixel(51, 90), kRed);
  EXPECT_EQ(t.Pixel(279, 90), kRed);
  EXPECT_EQ(t.Pixel(280, 90), kWhite);
  EXPECT_EQ(CountColor(t, kRed, 150, 0, 150, 199), 139);
  EXPECT_EQ(t.Pixel(150, 21), kRed);
  EXPECT_EQ(t.Pixel(150, 20), kWhite);
  EXPECT_EQ(t.Pixel(150, 159), kRed);
}

TEST_F(CrossHairTest, WideLinesNeedRoomForHalfTheirWidth) {
  struct TCase {
    double Y;  // world; control row 160 - Y
    bool Drawn;
  };
  // World 139 is row 21, and a width of 3 would touch the edge at row 20, so the line is left out
  // instead of clipped. World 138 is row 22 and needs rows 21 to 23, which fit. The bottom edge at
  // row 160 works the same way.
  for (const TCase c : {TCase{139, false}, TCase{138, true}, TCase{2, true}, TCase{1, false}}) {
    TBitmap& t = Draw(TCrossHMode::chHoriz, 100, c.Y, 3);
    EXPECT_EQ(t.Pixel(150, 160 - static_cast<int>(c.Y)) == kRed, c.Drawn) << c.Y;
  }
}

TEST_F(CrossHairTest, OutsideTheRangesOnlyTheBoxIsDrawn) {
  TBitmap& both = Draw(TCrossHMode::chBoth, -40, 200);
  EXPECT_EQ(CountColor(both, kRed), 0);
  // The box ignores the data area: centred on control (10, 90) in the left margin.
  TBitmap& box = Draw(TCrossHMode::chBox, -40, 70);
  // The box covers columns 0 to 19 and rows 80 to 99, so it reaches 10 pixels before its centre
  // but 9 after it.
  EXPECT_EQ(box.Pixel(0, 90), kRed);
  EXPECT_EQ(box.Pixel(19, 90), kRed);
  EXPECT_EQ(box.Pixel(10, 80), kRed);
  EXPECT_EQ(box.Pixel(10, 99), kRed);
  EXPECT_EQ(box.Pixel(8, 88), kRed);
  EXPECT_EQ(box.Pixel(9, 89), kWhite);  // filled with the chart colour
  EXPECT_EQ(box.Pixel(12, 92), kRed);
  // Far away the box stays off the bitmap.
  EXPECT_EQ(CountColor(Draw(TCrossHMode::chBox, 1e300, -1e300), kRed), 0);
}

TEST_F(CrossHairTest, TheBitmapsPenIsRestoredAndOffsetsKeepControlPositions) {
  TCrossHair& ch = *Chart->CrossHair(2);
  ch.SetLayer(1);
  ch.SetColor(kBlue);
  ch.SetLineWid(1);
  ch.SetPosX(100);
  ch.SetPosY(70);
  ch.SetMode(TCrossHMode::chVert);
  // This source holds the data area only, with its corner at control (50, 20). The line at control
  // column 150 therefore lands in source column 100, and the copy puts it back at 150.
  TBitmap data(231, 141), target(300, 200);
  data.Canvas()->Pen()->SetColor(kGreen);
  data.Canvas()->Pen()->SetWidth(4);
  data.Canvas()->Pen()->SetStyle(platform::TPenStyle::psDot);
  Chart->CopyWithCrossHairs(50, 20, data, *target.Canvas());
  EXPECT_EQ(target.Pixel(150, 100), kBlue);
  EXPECT_EQ(data.Pixel(100, 80), kBlue);
  EXPECT_EQ(data.Canvas()->Pen()->Color(), kGreen);
  EXPECT_EQ(data.Canvas()->Pen()->Width(), 4);
  EXPECT_EQ(data.Canvas()->Pen()->Style(), platform::TPenStyle::psDot);
}

TEST_F(RenderFrameTest, APaintCopiesToTheWindowOnceAndShowItemsOnlyTheDataArea) {
  // Counting starts here, so drawing done while the chart was set up is left out.
  Chart->Canvas()->ResetStats();
  Chart->Paint();
  EXPECT_EQ(Chart->Canvas()->Stats().Draws, 1u);

  // A caption set without a repaint stays off the window through ShowItems.
  Chart->SetAutoRedraw(false);
  Chart->SetCaption("ABC");
  Chart->SetChartColor(kGreen);
  Chart->SetAutoRedraw(true);
  Chart->Canvas()->ResetStats();
  Chart->ShowItems();
  EXPECT_EQ(Chart->Canvas()->Stats().Draws, 1u);
  EXPECT_EQ(Chart->Canvas()->Pixel(150, 90), kGreen);
  // Rows 0 to 19 lie above the data area, where this caption appears once a full paint has drawn
  // it.
  EXPECT_EQ(CountColor(Chart->Surface(), kRed, 0, 0, 299, 19), 0);
  Chart->Paint();
  EXPECT_GT(CountColor(Chart->Surface(), kRed, 0, 0, 299, 19), 0);
}

}  // namespace
}  // namespace zrb::rendertest
