// TCanvas on top of the device: pen, brush and font values, the brush's background, pen modes,
// system colours, call counters and the bitmap's generation.
#include <gtest/gtest.h>

#include <functional>

#include "plotvane/platform/Graphics.h"
#include "tests/support/FixedText.h"
#include "tests/support/PixelCompare.h"

namespace {

using namespace platform;
using testsupport::PixelDiff;

TEST(CanvasObjects, ReadBackTheLastValueSet) {
  TBitmap bitmap(4, 4);
  TCanvas& c = *bitmap.Canvas();
  int changes = 0;
  c.Pen()->OnChange = [&](TObject*) { ++changes; };
  c.Pen()->SetColor(clNavy);
  c.Pen()->SetWidth(3);
  c.Pen()->SetStyle(TPenStyle::psDashDot);
  c.Pen()->SetMode(TPenMode::pmXor);
  EXPECT_EQ(c.Pen()->Color(), clNavy);
  EXPECT_EQ(c.Pen()->Width(), 3);
  EXPECT_EQ(c.Pen()->Style(), TPenStyle::psDashDot);
  EXPECT_EQ(c.Pen()->Mode(), TPenMode::pmXor);
  EXPECT_EQ(changes, 4);

  c.Brush()->SetStyle(TBrushStyle::bsClear);
  EXPECT_EQ(c.Brush()->Style(), TBrushStyle::bsClear);
  c.Brush()->SetColor(clBtnFace);  // a colour makes a clear brush solid
  EXPECT_EQ(c.Brush()->Style(), TBrushStyle::bsSolid);
  EXPECT_EQ(c.Brush()->Color(), clBtnFace);

  TFont font;
  font.SetName("DejaVu Sans");
  font.SetSize(8);
  font.SetColor(clGrayText);
  font.SetStyle({TFontStyle::fsBold, TFontStyle::fsItalic});
  int fontChanges = 0;
  c.Font()->OnChange = [&](TObject*) { ++fontChanges; };
  // SetFont copies the values into the canvas's own font, so the handler set above stays attached,
  // and name, size, colour and style arrive as one change.
  c.SetFont(&font);
  EXPECT_EQ(fontChanges, 1);
  EXPECT_EQ(c.Font()->Name(), "DejaVu Sans");
  EXPECT_EQ(c.Font()->Height(), -11);
  EXPECT_EQ(c.Font()->Size(), 8);
  EXPECT_EQ(c.Font()->Color(), clGrayText);
  EXPECT_TRUE(c.Font()->Style().Contains(TFontStyle::fsItalic));
  EXPECT_FALSE(c.Font()->Style().Contains(TFontStyle::fsUnderline));
}

TEST(CanvasObjects, FontSizeAndHeightConvertAtScreenResolution) {
  struct Row {
    int Size, Height;
  };
  // Height = -Size * 96 / 72 rounded, halves away from zero.
  for (Row r : {Row{8, -11}, Row{9, -12}, Row{10, -13}, Row{12, -16}, Row{0, 0}, Row{-6, 8}}) {
    TFont f;
    f.SetSize(r.Size);
    EXPECT_EQ(f.Height(), r.Height) << "size " << r.Size;
  }
  TFont f;
  f.SetHeight(-14);  // 10.5 points
  // 14 * 72 / 96 = 10.5 rounds up to 11. Setting size 11 would give height -15, so a size read
  // back does not always restore the height.
  EXPECT_EQ(f.Size(), 11);
}

TEST(CanvasObjects, AssignRejectsOtherClasses) {
  TPen pen;
  TBrush brush;
  EXPECT_THROW(pen.Assign(&brush), EConvertError);
  // Null is refused just like an object of another class.
  EXPECT_THROW(pen.Assign(nullptr), EConvertError);
  TPen other;
  other.SetColor(clRed);
  other.SetWidth(4);
  pen.Assign(&other);
  EXPECT_EQ(pen.Color(), clRed);
  EXPECT_EQ(pen.Width(), 4);
}

// A dotted line across a grey bitmap: its gaps take the brush colour with a solid brush and stay
// untouched with a clear one.
TEST(CanvasBrush, SolidBrushPaintsTheGapsOfStyledPens) {
  for (bool solid : {true, false}) {
    TBitmap b(12, 1);
    TCanvas& c = *b.Canvas();
    c.Brush()->SetColor(clSilver);
    // Silver goes down before the brush turns lime, so an untouched gap can be told from a painted
    // one.
    c.FillRect(Rect(0, 0, 12, 1));
    c.Pen()->SetStyle(TPenStyle::psDot);
    c.Pen()->SetColor(clRed);
    c.Brush()->SetColor(clLime);
    // Must follow SetColor, since giving a clear brush a colour makes it solid again.
    if (!solid) c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.MoveTo(0, 0);
    c.LineTo(12, 0);
    const TColor gap = solid ? clLime : clSilver;
    std::vector<TColor> want;
    // psDot repeats every 6 pixels, 3 on and 3 off: x = 0 to 2 are red, 3 to 5 are gap. The line
    // ends before x = 12, so it covers the 12 columns exactly.
    for (int x = 0; x < 12; ++x)
      want.push_back(x % 6 < 3 ? clRed : gap);
    EXPECT_EQ(PixelDiff(b, 12, 1, want), "") << (solid ? "solid" : "clear");
  }
}

TEST(CanvasBrush, ClearBrushLeavesShapesHollow) {
  TBitmap b(6, 6);
  TCanvas& c = *b.Canvas();
  c.Brush()->SetStyle(TBrushStyle::bsClear);
  // The right and bottom bounds are exclusive, so the outline's last corner is (5, 5), not (6, 6).
  c.Rectangle(0, 0, 6, 6);
  EXPECT_EQ(b.Pixel(0, 0), clBlack);
  EXPECT_EQ(b.Pixel(5, 5), clBlack);
  EXPECT_EQ(b.Pixel(3, 3), clWhite);
  c.Brush()->SetColor(clBlue);
  c.Rectangle(0, 0, 6, 6);
  EXPECT_EQ(b.Pixel(3, 3), clBlue);
}

// Every pen mode on one pixel: destination D, pen colour P.
TEST(CanvasPen, EachModeCombinesPenAndDestination) {
  // Between them d and p contain all four pairs of bit values, even in the low byte (0xCC and
  // 0xA5), so no two modes share a result. The mask m is needed because ~ also sets the unused top
  // byte.
  const std::uint32_t d = 0x00F0CC, p = 0x3C5AA5, m = 0xFFFFFF;
  struct Row {
    TPenMode Mode;
    std::uint32_t Expected;
  };
  const Row rows[] = {
      {TPenMode::pmBlack, 0},
      {TPenMode::pmWhite, m},
      {TPenMode::pmNop, d},
      {TPenMode::pmNot, ~d & m},
      {TPenMode::pmCopy, p},
      {TPenMode::pmNotCopy, ~p & m},
      {TPenMode::pmMergePenNot, (p | ~d) & m},
      {TPenMode::pmMaskPenNot, p & ~d & m},
      {TPenMode::pmMergeNotPen, (~p | d) & m},
      {TPenMode::pmMaskNotPen, ~p & d & m},
      {TPenMode::pmMerge, p | d},
      {TPenMode::pmNotMerge, ~(p | d) & m},
      {TPenMode::pmMask, p & d},
      {TPenMode::pmNotMask, ~(p & d) & m},
      {TPenMode::pmXor, p ^ d},
      {TPenMode::pmNotXor, ~(p ^ d) & m},
  };
  for (const Row& r : rows) {
    TBitmap b(3, 1);
    TCanvas& c = *b.Canvas();
    c.Brush()->SetColor(static_cast<TColor>(d));
    c.FillRect(Rect(0, 0, 3, 1));
    c.Pen()->SetColor(static_cast<TColor>(p));
    c.Pen()->SetMode(r.Mode);
    // A line leaves out its end pixel, so this one paints (1, 0) alone and both neighbours keep d.
    c.MoveTo(1, 0);
    c.LineTo(2, 0);
    EXPECT_EQ(b.Pixel(1, 0), static_cast<TColor>(r.Expected)) << static_cast<int>(r.Mode);
    EXPECT_EQ(b.Pixel(0, 0), static_cast<TColor>(d));
  }
}

TEST(CanvasPen, XorFrameErasesItself) {
  TBitmap b(20, 20);
  TCanvas& c = *b.Canvas();
  c.Brush()->SetColor(clTeal);
  c.FillRect(Rect(0, 0, 20, 20));
  c.Ellipse(2, 2, 12, 9);
  TBitmap before;
  before.Assign(&b);
  // XOR with white flips all 24 colour bits, so drawing the same frame again flips them back.
  // Switching the mode after the ellipse keeps the ellipse out of this.
  c.Pen()->SetMode(TPenMode::pmXor);
  c.Pen()->SetColor(clWhite);
  c.Pen()->SetStyle(TPenStyle::psDot);
  // With a clear brush the interior and the gaps between dots are left alone, so the pen's XORed
  // dots are all there is to undo.
  c.Brush()->SetStyle(TBrushStyle::bsClear);
  c.Rectangle(3, 1, 17, 15);
  // Without this check a frame that draws nothing would pass too.
  EXPECT_NE(b.Pixel(3, 1), before.Pixel(3, 1));
  c.Rectangle(3, 1, 17, 15);
  std::vector<TColor> want;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      want.push_back(before.Pixel(x, y));
  EXPECT_EQ(PixelDiff(b, 20, 20, want), "");
}

TEST(CanvasColors, SystemColoursResolveToTheClassicDefaults) {
  TBitmap b(4, 1);
  TCanvas& c = *b.Canvas();
  // Three routes write one pixel each: the pen at x = 0, SetPixel at x = 1 and a brush fill at x =
  // 2. Every route has to turn a system colour into plain RGB before storing it.
  c.Pen()->SetColor(clBtnShadow);
  c.MoveTo(0, 0);
  c.LineTo(1, 0);
  c.SetPixel(1, 0, clBtnFace);
  c.Brush()->SetColor(clBtnHighlight);
  c.FillRect(Rect(2, 0, 3, 1));
  EXPECT_EQ(b.Pixel(0, 0), clGray);
  EXPECT_EQ(b.Pixel(1, 0), clSilver);
  EXPECT_EQ(b.Pixel(2, 0), clWhite);
  EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
  EXPECT_EQ(ColorToRGB(clInfoBk), RGB(255, 255, 225));
}

TEST(CanvasLines, PenPositionFollowsLinesButNotShapes) {
  TBitmap b(10, 10);
  TCanvas& c = *b.Canvas();
  EXPECT_EQ(c.PenPos(), (TPoint{0, 0}));
  c.MoveTo(2, 3);
  c.LineTo(7, 3);
  EXPECT_EQ(c.PenPos(), (TPoint{7, 3}));
  const TPoint pts[] = {{0, 0}, {9, 9}};
  c.Polyline(pts);
  c.Rectangle(1, 1, 5, 5);
  c.Polygon(pts);
  EXPECT_EQ(c.PenPos(), (TPoint{7, 3}));
  // (6, 3) and (7, 3) lie off the diagonal and right of the rectangle, which ends at column 4, so
  // they show what LineTo alone painted.
  EXPECT_EQ(b.Pixel(6, 3), clBlack);
  EXPECT_EQ(b.Pixel(7, 3), clWhite);  // the end pixel is left out
}

// Every drawing call counts once and bumps the bitmap's generation, whatever it draws.
TEST(CanvasStats, CountCallsNotPointsAndBumpGeneration) {
  TBitmap b(16, 16);
  TCanvas& c = *b.Canvas();
  testsupport::TFixedTextScope text;
  TBitmap src(2, 2);
  // All 500 points go in with one call, so Polylines and Polygons must still read 1.
  const std::vector<TPoint> many(500, TPoint{3, 4});
  const std::vector<std::function<void()>> calls = {
      [&] { c.LineTo(3, 3); },        [&] { c.Polyline(many); },
      [&] { c.Polygon(many); },       [&] { c.Rectangle(0, 0, 3, 3); },
      [&] { c.Ellipse(0, 0, 5, 5); }, [&] { c.FillRect(Rect(0, 0, 2, 2)); },
      [&] { c.SetPixel(1, 1, 0); },   [&] { c.TextOut(0, 0, "ab"); },
      [&] { c.Draw(0, 0, src); },     [&] { c.StretchDraw(Rect(0, 0, 4, 4), src); },
  };
  c.ResetStats();
  for (const auto& call : calls) {
    // Read afresh before each call, so a call that fails to raise it is not hidden by the others.
    const std::uint64_t before = b.Generation();
    call();
    EXPECT_GT(b.Generation(), before);
  }
  const TCanvasStats& s = c.Stats();
  EXPECT_EQ(s.LineTos, 1u);
  EXPECT_EQ(s.Polylines, 1u);
  EXPECT_EQ(s.Polygons, 1u);
  EXPECT_EQ(s.Rectangles, 1u);
  EXPECT_EQ(s.Ellipses, 1u);
  EXPECT_EQ(s.FillRects, 1u);
  EXPECT_EQ(s.Pixels, 1u);
  EXPECT_EQ(s.Texts, 1u);
  // Draw and StretchDraw share this counter, hence 2.
  EXPECT_EQ(s.Draws, 2u);
  c.ResetStats();
  EXPECT_EQ(c.Stats().Polylines, 0u);
}

TEST(CanvasEmptyBitmap, DrawsNothingAndDoesNotFail) {
  testsupport::TFixedTextScope text;
  // A bitmap can be empty with one side still above 0: 0 x 7 has rows without pixels and 7 x 0 has
  // no rows at all.
  for (TSize size : {TSize{0, 0}, TSize{0, 7}, TSize{7, 0}}) {
    TBitmap b(size.cx, size.cy);
    TCanvas& c = *b.Canvas();
    c.Pen()->SetWidth(5);
    const TPoint pts[] = {{-5, -5}, {5, 5}, {5, -5}};
    c.MoveTo(-3, -3);
    c.LineTo(10, 10);
    c.Polyline(pts);
    c.Polygon(pts);
    c.Rectangle(-1, -1, 5, 5);
    c.Ellipse(-1, -1, 5, 5);
    c.FillRect(Rect(-1, -1, 5, 5));
    c.SetPixel(0, 0, clRed);
    c.TextOut(0, 0, "x");
    TBitmap src(3, 3);
    c.Draw(0, 0, src);
    c.StretchDraw(Rect(0, 0, 9, 9), src);
    EXPECT_EQ(c.Pixel(0, 0), -1);
  }
}

}  // namespace
