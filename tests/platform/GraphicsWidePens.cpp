// The shortcuts of wide pens and polygon fills against the general code: the pens a high-density
// screen gives (2, 3 and 4 device pixels and their neighbours), lines of every slope and length
// across the bitmap's edges, paths of many vertices, outlines over their interiors, in every
// raster operation; each drawn with one shortcut and again without it, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "plotvane/platform/Device.h"
#include "plotvane/platform/Graphics.h"
#include "tests/support/FastCompare.h"

namespace {

using namespace platform;
using testsupport::FastAgainstGeneral;

constexpr int kWidth = 61;
constexpr int kHeight = 47;

// The shortcuts, each compared on its own so that a difference names the one that made it.
struct TShortcut {
  const char* Name;
  bool TFastPaths::*Flag;
};
constexpr TShortcut kShortcuts[] = {{"WidePenDirect", &TFastPaths::WidePenDirect},
                                    {"EdgeSteps", &TFastPaths::EdgeSteps},
                                    {"MonotoneRows", &TFastPaths::MonotoneRows},
                                    {"ShortBands", &TFastPaths::ShortBands},
                                    {"NarrowPenBands", &TFastPaths::NarrowPenBands}};

struct TPenCase {
  int Width;
  TPenMode Mode;
};

std::string PenName(const testing::TestParamInfo<TPenCase>& Info) {
  static const char* const modes[] = {"Black",       "White",      "Nop",         "Not",
                                      "Copy",        "NotCopy",    "MergePenNot", "MaskPenNot",
                                      "MergeNotPen", "MaskNotPen", "Merge",       "NotMerge",
                                      "Mask",        "NotMask",    "Xor",         "NotXor"};
  return "Width" + std::to_string(Info.param.Width) + "_" +
         modes[static_cast<int>(Info.param.Mode)];
}

// Every shortcut against the general code for one scene; the message names the shortcut.
void ExpectEveryShortcutMatches(const std::function<void(TBitmap&)>& Scene,
                                const std::string& What) {
  for (const TShortcut& s : kShortcuts)
    EXPECT_EQ("", FastAgainstGeneral(s.Flag, kWidth, kHeight, Scene)) << s.Name << ": " << What;
}

void SelectPen(TCanvas& Canvas, const TPenCase& Pen) {
  Canvas.Pen()->SetWidth(Pen.Width);
  Canvas.Pen()->SetMode(Pen.Mode);
  Canvas.Pen()->SetColor(RGB(0x30, 0x60, 0xC0));
}

class WidePens : public testing::TestWithParam<TPenCase> {};

// Single lines: slopes from flat to steep in all eight directions, lengths from a dot up, from
// starting points inside, on and beyond every edge of the bitmap, and far away.
TEST_P(WidePens, LinesOfEverySlopeAcrossTheEdges) {
  const TPenCase pen = GetParam();
  const TPoint slopes[] = {{1, 0},  {0, 1},  {1, 1},  {2, 1},  {1, 2},   {3, 1},
                           {1, 3},  {5, 2},  {2, 5},  {7, 6},  {100, 1}, {1, 100},
                           {-1, 0}, {0, -1}, {-3, 2}, {2, -3}, {-5, -4}, {-1, -7}};
  const int lengths[] = {0, 1, 2, 3, 6, 23, 90};
  const TPoint starts[] = {{30, 23}, {0, 0},  {-1, 10},        {60, 46},       {61, 20},
                           {20, -2}, {5, 48}, {-30000, 30000}, {30000, -29990}};
  for (const TPoint start : starts) {
    ExpectEveryShortcutMatches(
        [&](TBitmap& Target) {
          TCanvas& canvas = *Target.Canvas();
          SelectPen(canvas, pen);
          for (const TPoint slope : slopes) {
            for (const int length : lengths) {
              const int far = start.X < -1000 || start.X > 1000 ? 60000 : 1;
              canvas.MoveTo(start.X, start.Y);
              canvas.LineTo(start.X + slope.X * length * far, start.Y + slope.Y * length);
            }
          }
        },
        "lines from " + std::to_string(start.X) + ", " + std::to_string(start.Y));
  }
}

// Polylines of a few to a thousand vertices wandering across and around the bitmap (a polyline
// is one region: under XOR its joins must not cancel), and closed outlines over their interiors.
TEST_P(WidePens, PathsAndOutlinesOfManyVertices) {
  const TPenCase pen = GetParam();
  std::mt19937 random(static_cast<unsigned>(pen.Width * 31 + static_cast<int>(pen.Mode)));
  for (const std::size_t count : {2u, 3u, 5u, 40u, 200u, 1000u}) {
    std::vector<TPoint> points(count);
    std::uniform_int_distribution<int> step(-9, 9);
    TPoint at{static_cast<int>(random() % kWidth), static_cast<int>(random() % kHeight)};
    for (TPoint& p : points) {
      at = TPoint{std::clamp(at.X + step(random), -20, kWidth + 20),
                  std::clamp(at.Y + step(random), -20, kHeight + 20)};
      p = at;
    }
    for (int shape = 0; shape < 4; ++shape) {
      ExpectEveryShortcutMatches(
          [&](TBitmap& Target) {
            TCanvas& canvas = *Target.Canvas();
            SelectPen(canvas, pen);
            canvas.Brush()->SetColor(RGB(0xE0, 0x40, 0x10));
            if (shape == 0) {
              canvas.Polyline(points);
            } else if (shape == 1) {
              canvas.Device().SetPolyFillMode(TPolyFillMode::Winding);
              canvas.Polygon(points);
            } else if (shape == 2) {
              canvas.Polygon(points);
            } else {
              canvas.Brush()->SetStyle(TBrushStyle::bsClear);
              canvas.Polygon(points);
            }
          },
          std::to_string(count) + " vertices, shape " + std::to_string(shape));
    }
  }
}

// Rectangles and ellipses with wide outlines: the outline lies over the interior, partly inside
// the bitmap, tiny, reversed, inside-frame, with a solid and a clear brush.
TEST_P(WidePens, RectanglesAndEllipses) {
  const TPenCase pen = GetParam();
  const TRect boxes[] = {{10, 8, 40, 30},        {3, 3, 5, 5},    {20, 20, 21, 22},
                         {50, 40, 30, 10},       {-9, -7, 12, 9}, {40, 30, 75, 60},
                         {-30000, 2, 30000, 44}, {7, 7, 13, 13}};
  for (const TPenStyle style : {TPenStyle::psSolid, TPenStyle::psInsideFrame}) {
    for (const bool clear : {false, true}) {
      ExpectEveryShortcutMatches(
          [&](TBitmap& Target) {
            TCanvas& canvas = *Target.Canvas();
            SelectPen(canvas, pen);
            canvas.Pen()->SetStyle(style);
            canvas.Brush()->SetColor(RGB(0x10, 0xB0, 0x40));
            if (clear) canvas.Brush()->SetStyle(TBrushStyle::bsClear);
            for (const TRect& r : boxes) {
              canvas.Rectangle(r);
              canvas.Ellipse(r.Left + 1, r.Top + 2, r.Right + 3, r.Bottom - 1);
            }
          },
          std::string(style == TPenStyle::psSolid ? "solid" : "inside frame") +
              (clear ? ", clear brush" : ", solid brush"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pens, WidePens,
    testing::Values(TPenCase{2, TPenMode::pmCopy}, TPenCase{3, TPenMode::pmCopy},
                    TPenCase{4, TPenMode::pmCopy}, TPenCase{5, TPenMode::pmCopy},
                    TPenCase{6, TPenMode::pmCopy}, TPenCase{9, TPenMode::pmCopy},
                    TPenCase{2, TPenMode::pmXor}, TPenCase{3, TPenMode::pmXor},
                    TPenCase{4, TPenMode::pmBlack}, TPenCase{3, TPenMode::pmWhite},
                    TPenCase{2, TPenMode::pmNotCopy}, TPenCase{3, TPenMode::pmNop},
                    TPenCase{2, TPenMode::pmNot}, TPenCase{4, TPenMode::pmMerge},
                    TPenCase{3, TPenMode::pmMask}, TPenCase{1, TPenMode::pmCopy},
                    TPenCase{150, TPenMode::pmCopy}),
    PenName);

// Filled polygons of the one-pixel pen: crossing edges in both fill rules, many vertices, edges
// far outside the bitmap whose crossings need wide arithmetic.
TEST(EdgeSteps, FilledPolygonsMatchTheRowByRowDivision) {
  std::mt19937 random(2026);
  std::uniform_int_distribution<int> near(-30, 90);
  std::uniform_int_distribution<int> far(-30000, 30000);
  for (int round = 0; round < 40; ++round) {
    std::vector<TPoint> points(3 + random() % 30);
    for (TPoint& p : points)
      p = round % 4 == 3 ? TPoint{far(random), far(random)} : TPoint{near(random), near(random)};
    for (const TPolyFillMode mode : {TPolyFillMode::Alternate, TPolyFillMode::Winding}) {
      EXPECT_EQ("", FastAgainstGeneral(&TFastPaths::EdgeSteps, kWidth, kHeight,
                                       [&](TBitmap& Target) {
                                         TCanvas& canvas = *Target.Canvas();
                                         canvas.Pen()->SetStyle(TPenStyle::psClear);
                                         canvas.Pen()->SetMode(TPenMode::pmXor);
                                         canvas.Brush()->SetColor(RGB(0x50, 0x20, 0xA0));
                                         canvas.Device().SetPolyFillMode(mode);
                                         canvas.Polygon(points);
                                       }))
          << "round " << round;
    }
  }
}

}  // namespace
