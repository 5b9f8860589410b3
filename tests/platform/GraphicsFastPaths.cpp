// The platform's shortcuts against the general code they stand in for: every case is drawn once
// with the shortcut and once with it switched off, and the two bitmaps must agree bit for bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "plotvane/platform/Graphics.h"
#include "tests/support/FastCompare.h"

namespace {

using namespace platform;
using testsupport::FastAgainstGeneral;
using testsupport::FillNoise;

// ---- 1:1 copies

struct TCopyCase {
  const char* Name;
  TRect Dest;        // Draw uses Left and Top only
  TRect SourceRect;  // for CopyRect; empty: the whole source
  int Call;          // 0 Draw, 1 StretchDraw, 2 CopyRect
};

class RowCopies : public testing::TestWithParam<TCopyCase> {};

TEST_P(RowCopies, MatchTheSamplingCopy) {
  const TCopyCase& c = GetParam();
  TBitmap source(23, 17);
  FillNoise(source, 3);
  EXPECT_EQ("", FastAgainstGeneral(&TFastPaths::RowCopies, 31, 19, [&](TBitmap& Target) {
              TCanvas& canvas = *Target.Canvas();
              if (c.Call == 0)
                canvas.Draw(c.Dest.Left, c.Dest.Top, source);
              else if (c.Call == 1)
                canvas.StretchDraw(c.Dest, source);
              else
                canvas.CopyRect(c.Dest, source, c.SourceRect);
            }));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowCopies,
    testing::Values(TCopyCase{"Inside", {4, 1, 0, 0}, {}, 0},
                    TCopyCase{"OverTheLeftAndTop", {-5, -3, 0, 0}, {}, 0},
                    TCopyCase{"OverTheRightAndBottom", {20, 9, 0, 0}, {}, 0},
                    TCopyCase{"FarOutside", {-30000, 40, 0, 0}, {}, 0},
                    TCopyCase{"AtTheExtremes", {INT32_MAX - 3, INT32_MIN, 0, 0}, {}, 0},
                    TCopyCase{"StretchSameSize", {2, 2, 25, 19}, {}, 1},
                    TCopyCase{"StretchSameSizeClipped", {-7, 8, 16, 25}, {}, 1},
                    TCopyCase{"StretchMirrored", {25, 2, 2, 19}, {}, 1},
                    TCopyCase{"StretchBothReversed", {25, 19, 2, 2}, {}, 1},
                    TCopyCase{"StretchOneWider", {2, 2, 26, 19}, {}, 1},
                    TCopyCase{"PartBeyondTheSource", {3, 4, 13, 14}, {18, 12, 28, 22}, 2},
                    TCopyCase{"PartBeforeTheSource", {3, 4, 13, 14}, {-6, -2, 4, 8}, 2},
                    TCopyCase{"ReversedSourceAndDest", {13, 14, 3, 4}, {15, 12, 5, 2}, 2}),
    [](const testing::TestParamInfo<TCopyCase>& Info) { return std::string(Info.param.Name); });

TEST(RowCopies, ABitmapDrawnOntoItselfReadsTheOldPixels) {
  EXPECT_EQ("", FastAgainstGeneral(&TFastPaths::RowCopies, 20, 12, [](TBitmap& Target) {
              Target.Canvas()->Draw(3, 2, Target);
              Target.Canvas()->StretchDraw(TRect{-2, -1, 18, 11}, Target);
            }));
}

TEST(RowCopies, BlockFillsMatchThePixelByPixelFill) {
  // FillRect ignores the pen and the raster operation; reversed corners flip as the classic
  // block fill flips them.
  EXPECT_EQ("", FastAgainstGeneral(&TFastPaths::RowCopies, 40, 19, [](TBitmap& Target) {
              TCanvas& canvas = *Target.Canvas();
              canvas.Pen()->SetMode(TPenMode::pmXor);
              canvas.Brush()->SetColor(ColorToRGB(clBtnFace));
              for (const TRect& r : {TRect{0, 0, 40, 19}, TRect{3, 2, 37, 9}, TRect{-5, 4, 90, 6},
                                     TRect{20, 12, 4, 4}, TRect{7, 7, 7, 12}}) {
                canvas.FillRect(r);
                canvas.Brush()->SetColor(canvas.Brush()->Color() + 0x010203);
              }
            }));
}

TEST(RowCopies, RegionFillsMatchThePixelByPixelFill) {
  // Interiors filled as regions in copy mode: under wide outlines (a data area's background at a
  // device ratio), of polygons and ellipses, clipped by every edge.
  EXPECT_EQ("", FastAgainstGeneral(&TFastPaths::RowCopies, 45, 33, [](TBitmap& Target) {
              TCanvas& canvas = *Target.Canvas();
              canvas.Brush()->SetColor(RGB(0x20, 0x90, 0xC0));
              for (const int width : {1, 2, 3}) {
                canvas.Pen()->SetWidth(width);
                canvas.Pen()->SetColor(RGB(0x10, 0x10, 0x10 * width));
                canvas.Rectangle(-3, 2, 50, 31);
                canvas.Ellipse(4 * width, -6, 40, 20 + width);
                const TPoint star[] = {{2, 30}, {22, -4}, {43, 30}, {-5, 9}, {50, 9}};
                canvas.Polygon(star);
              }
            }));
}

// ---- Rectangles whose outline and interior share one colour

struct TRectPen {
  TPenStyle Style;
  int Width;
  TPenMode Mode;
};

class OneFillRectangles : public testing::TestWithParam<TRectPen> {};

// Every corner pair from a small table (tiny, reversed, clipped), with the brush in the pen's
// colour, in another colour, and clear.
TEST_P(OneFillRectangles, MatchRingAndInterior) {
  const TRectPen& pen = GetParam();
  const std::vector<TRect> boxes = {{3, 3, 8, 8},     {3, 3, 4, 4}, {3, 3, 5, 5},
                                    {3, 3, 6, 4},     {9, 9, 2, 4}, {-2, -3, 4, 5},
                                    {12, 10, 30, 20}, {5, 5, 5, 9}, {-40, 2, 40, 6}};
  for (int brush = 0; brush < 3; ++brush) {
    EXPECT_EQ("", FastAgainstGeneral(&TFastPaths::OneFillRectangles, 16, 14,
                                     [&](TBitmap& Target) {
                                       TCanvas& canvas = *Target.Canvas();
                                       canvas.Pen()->SetStyle(pen.Style);
                                       canvas.Pen()->SetWidth(pen.Width);
                                       canvas.Pen()->SetMode(pen.Mode);
                                       canvas.Pen()->SetColor(RGB(0x20, 0x90, 0xC0));
                                       if (brush == 0)
                                         canvas.Brush()->SetColor(RGB(0x20, 0x90, 0xC0));
                                       if (brush == 1)
                                         canvas.Brush()->SetColor(RGB(0x20, 0x90, 0xC1));
                                       if (brush == 2)
                                         canvas.Brush()->SetStyle(TBrushStyle::bsClear);
                                       for (const TRect& r : boxes)
                                         canvas.Rectangle(r);
                                     }))
        << "brush case " << brush;
  }
}

INSTANTIATE_TEST_SUITE_P(Pens, OneFillRectangles,
                         testing::Values(TRectPen{TPenStyle::psSolid, 1, TPenMode::pmCopy},
                                         TRectPen{TPenStyle::psSolid, 0, TPenMode::pmXor},
                                         TRectPen{TPenStyle::psSolid, 1, TPenMode::pmXor},
                                         TRectPen{TPenStyle::psSolid, 1, TPenMode::pmNot},
                                         TRectPen{TPenStyle::psSolid, 1, TPenMode::pmMerge},
                                         TRectPen{TPenStyle::psInsideFrame, 1, TPenMode::pmCopy},
                                         TRectPen{TPenStyle::psInsideFrame, 3, TPenMode::pmXor},
                                         TRectPen{TPenStyle::psSolid, 2, TPenMode::pmCopy},
                                         TRectPen{TPenStyle::psDot, 1, TPenMode::pmCopy},
                                         TRectPen{TPenStyle::psClear, 1, TPenMode::pmCopy}));

TEST(OneFillRectangles, SystemAndPlainColoursOfOnePixelValueCountAsOne) {
  // clBtnFace resolves to the plain grey that the brush names; the fill is still one colour.
  EXPECT_EQ("", FastAgainstGeneral(&TFastPaths::OneFillRectangles, 12, 12, [](TBitmap& Target) {
              TCanvas& canvas = *Target.Canvas();
              canvas.Pen()->SetColor(clBtnFace);
              canvas.Brush()->SetColor(ColorToRGB(clBtnFace));
              canvas.Rectangle(1, 1, 9, 7);
            }));
}

// ---- Wide pens: only the disc rows on the bitmap, and a disc over all of it ends the path

TEST(WidePenRows, MatchEveryDiscRowAtEveryVertex) {
  // Paths around and across a small bitmap, with pens from a few pixels to wider than any window;
  // open and closed, copied and XORed (a pixel painted twice would show under XOR).
  std::mt19937 random(2026);
  std::uniform_int_distribution<int> coordinate(-900, 960);
  const int widths[] = {2, 3, 4, 5, 17, 64, 101, 150, 400, 1000, 5000, 1 << 18, 1 << 20};
  int index = 0;
  for (const int width : widths) {
    for (int round = 0; round < 6; ++round, ++index) {
      std::vector<TPoint> points(2 + random() % 5);
      for (TPoint& p : points)
        p = TPoint{coordinate(random), coordinate(random)};
      // Some vertices on the bitmap, where their discs may cover it.
      if (round % 2 == 0) points[random() % points.size()] = TPoint{30, 20};
      const TPenMode mode = round % 3 == 0 ? TPenMode::pmXor : TPenMode::pmCopy;
      EXPECT_EQ("", FastAgainstGeneral(&TFastPaths::WidePenRows, 61, 47,
                                       [&](TBitmap& Target) {
                                         TCanvas& canvas = *Target.Canvas();
                                         canvas.Pen()->SetWidth(width);
                                         canvas.Pen()->SetMode(mode);
                                         canvas.Pen()->SetColor(0x3060C0);
                                         canvas.Brush()->SetStyle(TBrushStyle::bsClear);
                                         if (round % 3 == 2) {
                                           canvas.Rectangle(points[0].X, points[0].Y, points[1].X,
                                                            points[1].Y);
                                         } else {
                                           canvas.Polyline(points);
                                           canvas.MoveTo(points.back().X, points.back().Y);
                                           canvas.LineTo(points.front().X, points.front().Y);
                                         }
                                       }))
          << "width " << width << ", round " << round;
    }
  }
  // Discs that just cover the bitmap, or just fail to at a corner.
  for (const TPoint centre : {TPoint{30, 23}, TPoint{0, 0}, TPoint{70, -10}}) {
    for (int width = 60; width <= 200; ++width) {
      EXPECT_EQ("", FastAgainstGeneral(&TFastPaths::WidePenRows, 61, 47,
                                       [&](TBitmap& Target) {
                                         TCanvas& canvas = *Target.Canvas();
                                         canvas.Pen()->SetWidth(width);
                                         canvas.Pen()->SetMode(TPenMode::pmXor);
                                         canvas.MoveTo(centre.X, centre.Y);
                                         canvas.LineTo(centre.X + 300, centre.Y + 1);
                                       }))
          << "width " << width << " at " << centre.X << ", " << centre.Y;
    }
  }
}

}  // namespace
