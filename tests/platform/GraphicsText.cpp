// Text through the canvas: cells of the fixed-metrics engine with solid and clear brushes, and
// the Qt engine's fonts.
#include <gtest/gtest.h>

#include <climits>

#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/qt/QtText.h"
#include "tests/support/FixedText.h"
#include "tests/support/PixelCompare.h"

namespace {

using namespace platform;
using testsupport::PixelDiff;
using testsupport::TFixedTextScope;

// Two characters of 4 x 5 at (1, 1): "a" is a 2 x 3 block one pixel into its cell, the blank
// shows only the cell.
std::vector<TColor> TwoCells(TColor Cell, TColor Ink, TColor Paper) {
  const char* rows[] = {
      "..........",  //
      ".cccccccc.",  //
      ".ciiccccc.",  //
      ".ciiccccc.",  //
      ".ciiccccc.",  //
      ".cccccccc.",  //
  };
  std::vector<TColor> px;
  for (const char* row : rows)
    for (int x = 0; x < 10; ++x)
      px.push_back(row[x] == 'i' ? Ink : row[x] == 'c' ? Cell : Paper);
  return px;
}

TEST(FixedText, SolidBrushPaintsTheCellClearBrushLeavesIt) {
  TFixedTextScope engine(4, 5);
  for (bool solid : {true, false}) {
    TBitmap b(10, 6);
    TCanvas& c = *b.Canvas();
    c.Font()->SetColor(clNavy);
    c.Brush()->SetColor(clYellow);
    if (!solid) c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.TextOut(1, 1, "a ");
    EXPECT_EQ(PixelDiff(b, 10, 6, TwoCells(solid ? clYellow : clWhite, clNavy, clWhite)), "")
        << (solid ? "solid" : "clear");
    // The pen waits just after the text, as the classic canvas leaves it.
    EXPECT_EQ(c.PenPos(), (TPoint{9, 1}));
  }
}

// A font laid out for ratio 2 or 3 draws the logical text enlarged exactly; its height went
// through the ratio too, for engines that read it; 1.5 rounds to whole pixels.
TEST(FixedText, AFontLaidOutAtAWholeRatioDrawsTheTextEnlarged) {
  TFixedTextScope engine(4, 5);
  TBitmap small(10, 6);
  small.Canvas()->Font()->SetColor(clNavy);
  small.Canvas()->Brush()->SetColor(clYellow);
  small.Canvas()->TextOut(1, 1, "a ");
  for (int r : {2, 3}) {
    TBitmap big(10 * r, 6 * r);
    TCanvas& c = *big.Canvas();
    TFont font;
    font.SetColor(clNavy);
    font.ScaleToDevice(TDeviceScale(r));
    EXPECT_EQ(font.Height(), -11 * r);
    c.SetFont(&font);
    EXPECT_EQ(c.Font()->DeviceScale().Ratio(), r);
    c.Brush()->SetColor(clYellow);
    c.TextOut(r, r, "a ");
    long wrong = 0;
    for (int y = 0; y < 6 * r; ++y)
      for (int x = 0; x < 10 * r; ++x)
        wrong += big.Pixel(x, y) != small.Pixel(x / r, y / r);
    EXPECT_EQ(wrong, 0) << "r = " << r;
  }
  TFont font;
  font.ScaleToDevice(TDeviceScale(1.5));
  TBitmap b(1, 1);
  b.Canvas()->SetFont(&font);
  EXPECT_EQ(b.Canvas()->TextExtent("ab"),
            (TSize{12, 8}));  // cells of 6 x 8: 7.5 rounds away from zero
}

TEST(FixedText, MeasuresCharactersNotBytes) {
  TFixedTextScope engine(8, 16);
  TBitmap b(1, 1);
  TCanvas& c = *b.Canvas();
  EXPECT_EQ(c.TextExtent("Tick 10"), (TSize{56, 16}));
  EXPECT_EQ(c.TextWidth("\xC3\xA9t\xC3\xA9"), 24);  // "été"
  EXPECT_EQ(c.TextWidth(""), 0);
  EXPECT_EQ(c.TextHeight(""), 16);
  EXPECT_EQ(c.TextWidth(CharToText(210)), 8);
}

TEST(FixedText, ClipsAtTheBitmapEdges) {
  TFixedTextScope engine(4, 5);
  TBitmap b(3, 3);
  TCanvas& c = *b.Canvas();
  c.Brush()->SetColor(clRed);
  c.TextOut(-2, -2, "ab");
  c.TextOut(2, 2, "ab");
  c.TextOut(-2000000000, 2000000000, "ab");
  EXPECT_EQ(b.Pixel(0, 0), clBlack);  // the block of "a" at (-1, -1) .. (0, 1)
  EXPECT_EQ(b.Pixel(1, 1), clRed);    // the cell of "b" beside it
  EXPECT_EQ(b.Pixel(2, 2), clRed);    // the corner of the second text's cell
}

TEST(CharToText, MapsLatin1BytesToUtf8) {
  EXPECT_EQ(CharToText('4'), "4");
  EXPECT_EQ(CharToText(0xB0), "\xC2\xB0");  // degree sign
  EXPECT_EQ(CharToText(0xD2), "\xC3\x92");
  EXPECT_EQ(CharToText(0xFF), "\xC3\xBF");
}

TEST(QtText, UnknownFacesFallBackToTheSansFace) {
  EXPECT_EQ(qt::ResolveFontFamily("No Such Face 12345"), "Liberation Sans");
  EXPECT_EQ(qt::ResolveFontFamily("DejaVu Sans Mono"), "DejaVu Sans Mono");
}

TEST(QtText, MeasuresAndDrawsWithTheFontsOfTheSystem) {
  SetTextEngine(nullptr);
  TBitmap b(120, 40);
  TCanvas& c = *b.Canvas();
  c.Font()->SetName("MS Sans Serif");
  c.Font()->SetHeight(-16);
  c.Font()->SetColor(clBlack);
  const TSize one = c.TextExtent("0");
  const TSize three = c.TextExtent("000");
  EXPECT_GT(one.cx, 0);
  EXPECT_NEAR(three.cx, 3 * one.cx, 1);  // the digits of a sans face share one advance
  EXPECT_GE(one.cy, 16);
  EXPECT_LT(one.cy, 24);
  const int regular = c.TextWidth("Wide");
  c.Font()->SetStyle({TFontStyle::fsBold});
  EXPECT_GT(c.TextWidth("Wide"), regular);

  c.Brush()->SetColor(clAqua);
  c.TextOut(10, 10, "Hg");
  const int w = c.TextWidth("Hg"), h = c.TextHeight("Hg");
  int ink = 0, paper = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      const bool inCell = x >= 10 && x < 10 + w && y >= 10 && y < 10 + h;
      const TColor p = b.Pixel(x, y);
      if (!inCell) {
        paper += p == clWhite;
        continue;
      }
      ink += p != clAqua;
    }
  }
  EXPECT_GT(ink, 10);                          // letters in the cell
  EXPECT_EQ(paper, 120 * 40 - w * h);          // nothing outside it
  EXPECT_EQ(b.Pixel(10, 10 + h - 1), clAqua);  // the cell is filled down to its last row

  // A larger cell height gives a larger font.
  c.Font()->SetHeight(30);
  EXPECT_NEAR(c.TextHeight("X"), 30, 2);

  // Text far outside, or reaching in from the far end of the coordinate range, draws nothing
  // outside the bitmap.
  TBitmap tiny(4, 4);
  for (TPoint at :
       {TPoint{INT_MIN, INT_MIN}, TPoint{INT_MAX, 0}, TPoint{-3, INT_MAX}, TPoint{-400, 0}})
    tiny.Canvas()->TextOut(at.X, at.Y, "Wide text");
  EXPECT_EQ(PixelDiff(tiny, 4, 4, testsupport::Filled(4, 4, clWhite)), "");
}

}  // namespace
