/*
 * Draws marks by type number on a small white bitmap with a red pen, then checks the pixels, the
 * brush and font state left behind, or the text calls made. The fixture installs a text engine
 * with fixed metrics before each test, so that character marks have known sizes, and puts the
 * earlier engine back afterwards. Each drawing starts on a new bitmap, which replaces the one
 * before it. One test swaps in an engine that records calls instead of painting, to see which
 * character was chosen and where it was placed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "plotvane/base/Marks.h"
#include "plotvane/platform/Graphics.h"

namespace {

using platform::TBitmap;
using platform::TBrushStyle;
using platform::TColor;
using platform::TPenStyle;

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kRed = 0x0000FF;

int CountNot(const TBitmap& B, TColor Background) {
  int n = 0;
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x)
      n += B.Pixel(x, y) != Background;
  return n;
}

int CountColor(const TBitmap& B, TColor Color) {
  int n = 0;
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x)
      n += B.Pixel(x, y) == Color;
  return n;
}

// Every drawn pixel inside the box of half size R around (Cx, Cy)?
bool InsideBox(const TBitmap& B, int Cx, int Cy, int R) {
  // The box includes its border, so R = 8 around (20, 20) allows 12 to 28 on both axes. A blank
  // bitmap passes too, so a caller that needs something drawn has to count pixels as well.
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x)
      if (B.Pixel(x, y) != kWhite && (std::abs(x - Cx) > R || std::abs(y - Cy) > R)) return false;
  return true;
}

// Measures with fixed cells and records what is written, so tests see which character a mark
// chose.
class TRecordingTextEngine : public platform::TTextEngine {
 public:
  platform::TSize Measure(const platform::TFont&, std::string_view Text) override {
    // The width is 8 for a text of one character or of many, which is enough for marks because
    // they write a single character.
    return {static_cast<int>(Text.empty() ? 0 : 8), 16};
  }
  void Draw(TBitmap&, int X, int Y, const platform::TFont& Font, std::string_view Text, bool Opaque,
            TColor) override {
    // Text is a view that may not outlive the call, so a copy is kept. Nothing is painted on the
    // bitmap.
    Calls.push_back({X, Y, std::string(Text), Font.Color(), Opaque});
  }
  struct TCall {
    int X, Y;
    std::string Text;
    TColor Color;
    bool Opaque;
  };
  std::vector<TCall> Calls;
};

class MarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetTextEngine hands back the engine it replaces; it is kept for TearDown, which restores it
    // even when a test has installed another one in between.
    Previous = platform::SetTextEngine(platform::MakeFixedMetricsTextEngine());
  }
  void TearDown() override { platform::SetTextEngine(Previous); }

  TBitmap& Fresh() {
    // The previous bitmap is destroyed here, so a reference from an earlier call must not be used
    // after the next one.
    Bitmap = std::make_unique<TBitmap>(40, 40);
    Bitmap->Canvas()->Pen()->SetColor(kRed);
    return *Bitmap;
  }

  std::shared_ptr<platform::TTextEngine> Previous;
  std::unique_ptr<TBitmap> Bitmap;
};

struct TMarkCount {
  int Type;
  int Pixels;
};

TEST_F(MarksTest, RepresentativeMarksSetTheirPixelsInThePenColour) {
  // Character marks: one 8 x 16 cell whose block is 6 x 14 pixels.
  const TMarkCount cases[] = {{0, 1}, {1, 5},  {2, 9},   {3, 13},  {4, 5},   {5, 9},   {6, 13},
                              {7, 9}, {10, 8}, {12, 24}, {18, 25}, {37, 14}, {52, 84}, {200, 84}};
  for (const TMarkCount& c : cases) {
    TBitmap& b = Fresh();
    zrb::DrawMark(*b.Canvas(), static_cast<std::uint8_t>(c.Type), 20, 20);
    EXPECT_EQ(CountNot(b, kWhite), c.Pixels) << "type " << c.Type;
    // Together the two counts show that the mark has the expected size and that no pixel was drawn
    // in a colour other than the pen's.
    EXPECT_EQ(CountColor(b, kRed), c.Pixels) << "type " << c.Type;
  }
}

TEST_F(MarksTest, ExactShapesOfSmallSquaresAndTheStem) {
  TBitmap& b = Fresh();
  zrb::DrawMark(*b.Canvas(), 7, 20, 20);
  // The window is two pixels wider on each side than the 3 x 3 square, so stray pixels around it
  // fail as well.
  for (int y = 17; y <= 23; ++y)
    for (int x = 17; x <= 23; ++x)
      EXPECT_EQ(b.Pixel(x, y) == kRed, std::abs(x - 20) <= 1 && std::abs(y - 20) <= 1)
          << x << "," << y;

  TBitmap& outline = Fresh();
  zrb::DrawMark(*outline.Canvas(), 12, 20, 20);
  for (int y = 16; y <= 24; ++y)
    for (int x = 16; x <= 24; ++x) {
      // The outline of a 7 x 7 square: four sides of 6 pixels once each corner is counted once,
      // the 24 listed for type 12 above.
      const bool border = (std::abs(x - 20) == 3 && std::abs(y - 20) <= 3) ||
                          (std::abs(y - 20) == 3 && std::abs(x - 20) <= 3);
      EXPECT_EQ(outline.Pixel(x, y) == kRed, border) << x << "," << y;
    }

  TBitmap& stem = Fresh();
  zrb::DrawMark(*stem.Canvas(), 37, 20, 20);
  for (int y = 10; y <= 21; ++y)
    EXPECT_EQ(stem.Pixel(20, y) == kRed, y >= 13 && y <= 20) << y;
  // The foot covers 7 pixels and the stem 8, sharing (20, 20), which gives the 14 listed for type
  // 37.
  for (int x = 15; x <= 25; ++x)
    EXPECT_EQ(stem.Pixel(x, 20) == kRed, x >= 17 && x <= 23) << x;
}

TEST_F(MarksTest, GlyphsIgnorePenWidthAndStyleWhileOutlinesFollowTheStyle) {
  TBitmap& glyph = Fresh();
  glyph.Canvas()->Pen()->SetWidth(5);
  glyph.Canvas()->Pen()->SetStyle(TPenStyle::psDot);
  zrb::DrawMark(*glyph.Canvas(), 6, 20, 20);
  // The same 13 pixels as with the default pen.
  EXPECT_EQ(CountNot(glyph, kWhite), 13);

  // Each 6-pixel side restarts the dot pattern: 3 on, 3 off in the brush colour.
  TBitmap& dotted = Fresh();
  dotted.Canvas()->Pen()->SetStyle(TPenStyle::psDot);
  zrb::DrawMark(*dotted.Canvas(), 12, 20, 20);
  // Half of the 24 pixels that the solid outline has.
  EXPECT_EQ(CountColor(dotted, kRed), 12);
}

TEST_F(MarksTest, ShapesLeaveTheBrushSolidInItsColourCharactersLeaveItClear) {
  for (int type : {7, 16, 24, 35, 48}) {
    TBitmap& b = Fresh();
    b.Canvas()->Brush()->SetColor(0x00FF00);
    // Starts from a clear brush, so the solid style found afterwards must come from DrawMark.
    b.Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
    zrb::DrawMark(*b.Canvas(), static_cast<std::uint8_t>(type), 20, 20);
    EXPECT_EQ(b.Canvas()->Brush()->Color(), 0x00FF00) << type;
    EXPECT_EQ(b.Canvas()->Brush()->Style(), TBrushStyle::bsSolid) << type;
  }
  // Hollow shapes do not fill: the centre of the circle keeps the background.
  TBitmap& circle = Fresh();
  zrb::DrawMark(*circle.Canvas(), 17, 20, 20);
  EXPECT_EQ(circle.Pixel(20, 20), kWhite);
  TBitmap& disc = Fresh();
  zrb::DrawMark(*disc.Canvas(), 24, 20, 20);
  EXPECT_EQ(disc.Pixel(20, 20), kRed);

  TBitmap& text = Fresh();
  zrb::DrawMark(*text.Canvas(), 65, 20, 20);
  EXPECT_EQ(text.Canvas()->Brush()->Style(), TBrushStyle::bsClear);
  EXPECT_EQ(text.Canvas()->Font()->Color(), kRed);
}

TEST_F(MarksTest, CharacterMarksChooseTheirCharacterAndCentreIt) {
  auto engine = std::make_shared<TRecordingTextEngine>();
  platform::SetTextEngine(engine);
  struct TCase {
    int Type;
    std::string Text;
  };
  // The type is the character code, except that 200 to 209 stand for the digits 0 to 9; 199 and
  // 210 check both sides of that range.
  const TCase cases[] = {{52, "4"},
                         {65, "A"},
                         {199, platform::CharToText(199)},
                         {200, "0"},
                         {209, "9"},
                         {210, platform::CharToText(210)},
                         {255, platform::CharToText(255)}};
  for (const TCase& c : cases) {
    // One engine serves all the cases, so earlier calls must go before the count of one is
    // checked.
    engine->Calls.clear();
    TBitmap& b = Fresh();
    zrb::DrawMark(*b.Canvas(), static_cast<std::uint8_t>(c.Type), 20, 20);
    ASSERT_EQ(engine->Calls.size(), 1u) << c.Type;
    EXPECT_EQ(engine->Calls[0].Text, c.Text) << c.Type;
    // The 8 x 16 cell is centred on (20, 20): 20 - 8 / 2 = 16 across and 20 - 16 / 2 = 12 down.
    EXPECT_EQ(engine->Calls[0].X, 16);
    EXPECT_EQ(engine->Calls[0].Y, 12);
    EXPECT_EQ(engine->Calls[0].Color, kRed);
    EXPECT_FALSE(engine->Calls[0].Opaque);
  }
}

TEST_F(MarksTest, EveryShapeDrawsSomethingCloseToItsCentre) {
  for (int type = 0; type < 52; ++type) {
    TBitmap& b = Fresh();
    zrb::DrawMark(*b.Canvas(), static_cast<std::uint8_t>(type), 20, 20);
    EXPECT_GT(CountNot(b, kWhite), 0) << type;
    EXPECT_TRUE(InsideBox(b, 20, 20, 8)) << type;
  }
  // Marks on and beyond the edges of a bitmap only lose what falls outside.
  for (int type = 0; type < 256; ++type) {
    TBitmap& b = Fresh();
    // On a 40 x 40 bitmap, 0 and 39 are opposite corners, while -5 and 44 lie 5 pixels beyond
    // them.
    for (int p : {-5, 0, 39, 44})
      zrb::DrawMark(*b.Canvas(), static_cast<std::uint8_t>(type), p, p);
  }
}

}  // namespace
