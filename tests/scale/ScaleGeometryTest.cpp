// Where ticks, labels and captions land: pixels of tick lines and the axis line, label corners
// and caption anchors, for every scale type.
#include <gmock/gmock.h>

#include "ScaleHarness.h"

namespace zrb::testing {
namespace {

using ST = TScaleType;

constexpr platform::TColor Ink = platform::clRed;
constexpr platform::TColor Paper = platform::clWhite;

class ScaleGeometry : public ScaleHarness {
 protected:
  ScaleGeometry() { Scale.SetColorScale(Ink); }

  // The pixels of the column (or row) from From to To inclusive that carry the scale colour.
  int InkAlongY(int X, int From, int To) const {
    int n = 0;
    for (int y = std::min(From, To); y <= std::max(From, To); ++y)
      n += Bitmap.Pixel(X, y) == Ink;
    return n;
  }
  int InkAlongX(int Y, int From, int To) const {
    int n = 0;
    for (int x = std::min(From, To); x <= std::max(From, To); ++x)
      n += Bitmap.Pixel(x, Y) == Ink;
    return n;
  }
  TLogEntry FirstText() const { return Entries(TEntry::Text).front(); }
  TLogEntry LastText() const { return Entries(TEntry::Text).back(); }
};

TEST_F(ScaleGeometry, HorizontalBottomTicksPointUp) {
  Setup(ST::sctXB, 0, 100);  // axis at y = 279, x = 20 + 3.59 v
  Draw();
  // Main tick at 0: 7 pixels up from the axis; short tick at 5 (x = 38): 4 pixels.
  EXPECT_EQ(InkAlongY(20, 273, 279), 7);
  EXPECT_EQ(Bitmap.Pixel(20, 272), Paper);
  EXPECT_EQ(InkAlongY(38, 276, 279), 4);
  EXPECT_EQ(Bitmap.Pixel(38, 275), Paper);
  EXPECT_EQ(Bitmap.Pixel(38, 280), Paper);
  // The axis line covers both margins' inner ends.
  EXPECT_EQ(InkAlongX(279, 20, 379), 360);
  EXPECT_EQ(Bitmap.Pixel(19, 279), Paper);
  EXPECT_EQ(Bitmap.Pixel(380, 279), Paper);
}

TEST_F(ScaleGeometry, TopAndSideTicksPointInwards) {
  Setup(ST::sctXT, 0, 100);  // axis at y = 20
  Scale.SetShowBaseLine(false);
  Draw();
  EXPECT_EQ(InkAlongY(20, 20, 26), 7);
  EXPECT_EQ(Bitmap.Pixel(20, 27), Paper);
  EXPECT_EQ(Bitmap.Pixel(20, 19), Paper);
  EXPECT_EQ(Bitmap.Pixel(200, 20), Paper);  // no axis line

  Bitmap.Canvas()->Brush()->SetColor(Paper);
  Bitmap.Canvas()->FillRect(platform::Rect(0, 0, W, H));
  Setup(ST::sctYR, 0, 100);  // axis at x = 379, y = 279 - 2.59 v
  Draw();
  EXPECT_EQ(InkAlongX(124, 374, 379), 6);  // main tick at 60
  EXPECT_EQ(Bitmap.Pixel(373, 124), Paper);
  EXPECT_EQ(InkAlongX(266, 376, 379), 4);  // short tick at 5
  EXPECT_EQ(Bitmap.Pixel(375, 266), Paper);
}

TEST_F(ScaleGeometry, LogIntermediateTicksAreShortOnlyOnHorizontalScales) {
  Setup(ST::sctXB, 1, 100);
  Scale.SetLogarithmic(true);
  Scale.SetShowBaseLine(false);
  Draw();
  const int x3 = Scale.ValueToPixel(3);
  const int x2 = Scale.ValueToPixel(2);
  EXPECT_EQ(InkAlongY(x3, 272, 279), 4);
  EXPECT_EQ(InkAlongY(x2, 272, 279), 7);

  Setup(ST::sctYL, 1, 100);
  Draw();
  EXPECT_EQ(InkAlongX(Scale.ValueToPixel(3), 20, 27), 6);
}

struct PlacementCase {
  ST Type;
  int MarginLeft, MarginRight;
  int DecPlaces;
  bool Last;  // the label of 100 instead of the one of 0
  int X, Y;
};

class LabelPlacementTest : public ScaleGeometry,
                           public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(LabelPlacementTest, TopLeftCorner) {
  const PlacementCase& c = GetParam();
  Setup(c.Type, 0, 100);
  Scale.SetMarginLeft(c.MarginLeft);
  Scale.SetMarginRight(c.MarginRight);
  Scale.SetDecPlaces(c.DecPlaces);
  Draw();
  const TLogEntry t = c.Last ? LastText() : FirstText();
  EXPECT_EQ(t.X, c.X) << t.Text;
  EXPECT_EQ(t.Y, c.Y) << t.Text;
}

// Characters are 8 x 16 pixels.
INSTANTIATE_TEST_SUITE_P(
    Table, LabelPlacementTest,
    ::testing::Values(
        // Centred under the tick, above a bottom axis (279 - 7 - 16) and below a top one.
        PlacementCase{ST::sctXB, 20, 20, -2, false, 16, 256},
        PlacementCase{ST::sctXB, 20, 20, -2, true, 367, 256},
        PlacementCase{ST::sctXT, 20, 20, -2, false, 16, 27},
        // Kept 2 pixels inside the right edge, and never left of x = 2.
        PlacementCase{ST::sctXB, 20, 0, -2, true, 374, 256},
        PlacementCase{ST::sctXB, 3, 20, 3, false, 2, 256},
        // Beside vertical axes, centred on the height of "0".
        PlacementCase{ST::sctYL, 20, 20, -2, false, 28, 271},
        PlacementCase{ST::sctYR, 20, 20, -2, true, 347, 12}));

struct CaptionCase {
  ST Type;
  TScaleUnitAnchor Anchor;
  platform::TAlignment Alignment;
  int X, Y;
};

class CaptionTest : public ScaleGeometry, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionTest, AnchorOffsetAndAlignment) {
  const CaptionCase& c = GetParam();
  Setup(c.Type, 0, 100);
  Scale.SetLabelType(TFigType::ftNoFigs);
  Scale.SetCaption("Cap");  // 24 pixels wide; offsets stay at their defaults (4, 4)
  Scale.SetCaptionAnchor(c.Anchor);
  Scale.SetCaptionAlignment(c.Alignment);
  Draw();
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(FirstText().X, c.X);
  EXPECT_EQ(FirstText().Y, c.Y);
}

using A = TScaleUnitAnchor;
using AL = platform::TAlignment;
INSTANTIATE_TEST_SUITE_P(
    Table, CaptionTest,
    ::testing::Values(CaptionCase{ST::sctXB, A::uaSclTopLft, AL::taLeftJustify, 24, 283},
                      CaptionCase{ST::sctXB, A::uaSclCenter, AL::taCenter, 192, 283},
                      CaptionCase{ST::sctXT, A::uaSclBotRgt, AL::taRightJustify, 360, 24},
                      CaptionCase{ST::sctYR, A::uaSclTopLft, AL::taCenter, 371, 24},
                      CaptionCase{ST::sctYL, A::uaSclCenter, AL::taLeftJustify, 24, 154},
                      CaptionCase{ST::sctYL, A::uaSclBotRgt, AL::taRightJustify, 0, 284}));

TEST_F(ScaleGeometry, EqualBoundsDrawOnlyTheCaption) {
  // At 1e17 "value + 1" is the value itself, so the setters cannot keep the bounds apart.
  Setup(ST::sctXB, 1e17, 1e17);
  ASSERT_EQ(Scale.RangeLow(), Scale.RangeHigh());
  Scale.SetCaption("Cap");
  Draw();
  EXPECT_TRUE(TickEvents().empty());
  EXPECT_EQ(Scale.NumTicks(), 0);
  EXPECT_THAT(Texts(), ::testing::ElementsAre("Cap"));
}

TEST_F(ScaleGeometry, OpaqueLabelsOnlyInBitmapMode) {
  Setup(ST::sctXB, 0, 100);
  Draw();
  // Transparent: the brush is clear, so the gap between two character blocks stays white.
  EXPECT_EQ(Bitmap.Canvas()->Brush()->Style(), platform::TBrushStyle::bsClear);
  EXPECT_EQ(Bitmap.Pixel(16, 256), Paper);

  Scale.SetTransparent(false);
  Scale.SetColorBackGnd(platform::clSilver);
  Scale.SetFrameStyle(TFrameStyle::fsNone);
  Draw();
  EXPECT_EQ(Bitmap.Pixel(16, 256), platform::clSilver);   // the label box
  EXPECT_EQ(Bitmap.Pixel(200, 100), platform::clSilver);  // the background
  EXPECT_EQ(Bitmap.Pixel(20, 275), Ink);
}

}  // namespace
}  // namespace zrb::testing
