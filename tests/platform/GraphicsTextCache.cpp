// The Qt text engine's kept measurements and drawings against measuring and drawing afresh:
// every scene is drawn with the cache on (while it fills and once it is full) and with it off,
// and the bitmaps must agree bit for bit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plotvane/platform/Graphics.h"
#include "tests/support/FastCompare.h"

namespace {

using namespace platform;
using testsupport::FastAgainstGeneral;

// A fresh Qt engine for each test, so that every test starts with empty caches.
class TextCache : public testing::Test {
 protected:
  void SetUp() override { FPrevious = SetTextEngine(MakeQtTextEngine()); }
  void TearDown() override { SetTextEngine(FPrevious); }

  // Runs the scene against the uncached drawing three times: a text is drawn afresh when first
  // seen, its pixels are kept when it comes again, and drawn from what was kept after that.
  static void ExpectSameEveryTime(int Width, int Height,
                                  const std::function<void(TBitmap&)>& Scene) {
    for (const char* round : {"first", "second", "kept"})
      EXPECT_EQ("", FastAgainstGeneral(&TFastPaths::TextCache, Width, Height, Scene)) << round;
  }

 private:
  std::shared_ptr<TTextEngine> FPrevious;
};

// A background that is white in most places, with a grey band and a few lines for labels to
// overlap, as around a scale's ticks.
void PaintBackground(TCanvas& C) {
  C.Brush()->SetColor(clWhite);
  C.FillRect(TRect{0, 0, C.Target().Width(), C.Target().Height()});
  C.Brush()->SetColor(clBtnFace);
  C.FillRect(TRect{0, 30, C.Target().Width(), 44});
  C.Pen()->SetColor(clNavy);
  for (int x = 5; x < C.Target().Width(); x += 37) {
    C.MoveTo(x, 0);
    C.LineTo(x, 8);
  }
  C.MoveTo(0, 60);
  C.LineTo(C.Target().Width(), 61);
}

struct TFontCase {
  const char* Name;
  const char* Face;
  int Height;
  TFontStyles Style;
};

class TextCacheFonts : public TextCache, public testing::WithParamInterface<TFontCase> {};

// Labels of several kinds at places inside, on every edge, across the grey band and the lines,
// opaque and transparent, in plain and system colours.
TEST_P(TextCacheFonts, KeptTextIsTheDrawnText) {
  const TFontCase& f = GetParam();
  const std::vector<std::string> texts = {"-12.5", "Hg", "fj/W",        "\xC3\xA4\xE2\x82\xAC",
                                          " ",     "",   "Axis caption"};
  const std::vector<TPoint> places = {{20, 14}, {-6, 3},  {150, -5},  {180, 70},
                                      {3, 33},  {90, 52}, {-400, 10}, {60, 88}};
  ExpectSameEveryTime(200, 96, [&](TBitmap& B) {
    TCanvas& c = *B.Canvas();
    PaintBackground(c);
    c.Font()->SetName(f.Face);
    c.Font()->SetHeight(f.Height);
    c.Font()->SetStyle(f.Style);
    int k = 0;
    for (const std::string& text : texts) {
      for (const TPoint& at : places) {
        c.Font()->SetColor(k % 3 == 0 ? clWindowText : RGB(200, 20, 40 + k));
        if (k % 2 == 0)
          c.Brush()->SetStyle(TBrushStyle::bsClear);
        else
          c.Brush()->SetColor(k % 4 == 1 ? clWhite : clAqua);
        // Spread the places over the texts so that labels seldom land on earlier labels.
        c.TextOut(at.X + 7 * (k % 5), at.Y + 11 * (k % 3), text);
        ++k;
      }
    }
  });
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, TextCacheFonts,
    testing::Values(TFontCase{"Default", "MS Sans Serif", -11, {}},
                    TFontCase{"LargeCell", "Liberation Sans", 30, {}},
                    TFontCase{"Bold", "DejaVu Sans", -14, {TFontStyle::fsBold}},
                    TFontCase{"Italic", "DejaVu Serif", -13, {TFontStyle::fsItalic}},
                    TFontCase{"Underlined", "Liberation Sans", -12, {TFontStyle::fsUnderline}},
                    TFontCase{"StruckOut", "DejaVu Sans Mono", -10, {TFontStyle::fsStrikeOut}},
                    TFontCase{"Tiny", "DejaVu Sans", -3, {}},
                    TFontCase{"Huge", "DejaVu Sans", -90, {}},
                    // Taller than the bitmap: kept while the scratch picture is small enough,
                    // drawn directly beyond.
                    TFontCase{"TallerThanTheBitmap", "DejaVu Sans", -300, {}},
                    TFontCase{"FarTallerThanTheBitmap", "DejaVu Sans", -500, {}},
                    TFontCase{"BeyondTheScratchBound", "DejaVu Sans", -1100, {}}),
    [](const testing::TestParamInfo<TFontCase>& Info) { return std::string(Info.param.Name); });

// The same text in one font and then another must not come back in the first font, and the
// measurements follow the font too.
TEST_F(TextCache, AFontChangeIsAnotherText) {
  ExpectSameEveryTime(160, 60, [](TBitmap& B) {
    TCanvas& c = *B.Canvas();
    PaintBackground(c);
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    int y = 0;
    for (const int height : {-11, -12, 16}) {
      for (const TFontStyles style : {TFontStyles{}, TFontStyles{TFontStyle::fsBold}}) {
        c.Font()->SetHeight(height);
        c.Font()->SetStyle(style);
        c.TextOut(4 + c.TextWidth("10.0"), y, "10.0");
        y += c.TextHeight("10.0") / 2;
      }
    }
    c.Font()->SetName("DejaVu Sans Mono");
    c.TextOut(100, 40, "10.0");
    c.Font()->SetColor(clRed);
    c.TextOut(100, 20, "10.0");
  });
}

// The same label over white and over grey: what shows through the glyphs' edges differs.
TEST_F(TextCache, TheBackgroundUnderTheGlyphsCounts) {
  ExpectSameEveryTime(120, 60, [](TBitmap& B) {
    TCanvas& c = *B.Canvas();
    c.Brush()->SetColor(clWhite);
    c.FillRect(TRect{0, 0, 120, 60});
    c.Brush()->SetColor(clGray);
    c.FillRect(TRect{60, 0, 120, 60});
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    for (const int x : {5, 65}) {
      c.TextOut(x, 5, "Hg 1.5");
      c.TextOut(x, 25, "Hg 1.5");
    }
    // An opaque cell in one colour shows the surrounding colour only where ink leaves it.
    c.Brush()->SetColor(clYellow);
    c.Font()->SetStyle({TFontStyle::fsItalic});
    for (const int x : {5, 65})
      c.TextOut(x, 42, "fff");
  });
}

// Text on a background of noise is drawn afresh every time; the result is the same either way.
TEST_F(TextCache, TextOverMixedPixelsIsDrawnAfresh) {
  ExpectSameEveryTime(120, 40, [](TBitmap& B) {
    TCanvas& c = *B.Canvas();
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.TextOut(10, 5, "Over noise");
    c.Brush()->SetColor(clYellow);
    c.TextOut(10, 20, "Over noise");
  });
}

// A 100,000-character label: the visible pixels and the measured width are those of drawing and
// measuring it whole, wherever it starts, in upright, slanted and bold faces, with characters
// from a fallback face and with decoration lines (which keep the whole drawing).
TEST_F(TextCache, LongTextDrawsItsVisiblePart) {
  std::string text;
  for (int i = 0; i < 100000; ++i)
    text += static_cast<char>(i % 10 == 9 ? ' ' : (i % 7 == 3 ? 'A' : 'a') + i % 26);
  text += " fi ffl W.Av To \xC3\xA4\xE2\x82\xAC \xE2\x88\x9A\xE2\x9C\x93";
  for (const TFontStyles style :
       {TFontStyles{}, TFontStyles{TFontStyle::fsItalic}, TFontStyles{TFontStyle::fsBold},
        TFontStyles{TFontStyle::fsUnderline}}) {
    int fastWidth = 0, generalWidth = 0;
    {
      TBitmap b(4, 4);
      b.Canvas()->Font()->SetStyle(style);
      fastWidth = b.Canvas()->TextWidth(text);
      FastPaths().TextCache = false;
      generalWidth = b.Canvas()->TextWidth(text);
      FastPaths().TextCache = true;
    }
    EXPECT_EQ(fastWidth, generalWidth);
    EXPECT_GT(fastWidth, 100000);
    int calls = 0;
    ExpectSameEveryTime(300, 40, [&](TBitmap& B) {
      // Each round draws the scene twice, with and without the cache, at the same places.
      const int shift = calls++ / 2;
      TCanvas& c = *B.Canvas();
      PaintBackground(c);
      c.Font()->SetStyle(style);
      c.Font()->SetHeight(-11 - 2 * (shift % 2));
      c.Brush()->SetStyle(TBrushStyle::bsClear);
      c.TextOut(10, 2, text);
      c.TextOut(-fastWidth / 2, 14, text);
      // A label that moves at every drawing, as a tick label does while the chart pans.
      c.TextOut(-fastWidth / 3 + 7 * shift, 20, text);
      c.Brush()->SetColor(clAqua);
      c.TextOut(-fastWidth + 120, 24, text);
    });
  }
}

}  // namespace
