// Clipping: a line drawn partly or far outside the bitmap covers exactly the pixels (and dash
// phase) of the unclipped walk, and no primitive writes outside the bitmap whatever its
// coordinates (the sanitizer build runs these).
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>

#include "plotvane/platform/Device.h"
#include "plotvane/platform/Graphics.h"
#include "tests/support/FixedText.h"
#include "tests/support/PixelCompare.h"

namespace {

using namespace platform;
using testsupport::PixelDiff;

constexpr TColor kPen = RGB(200, 0, 0), kGap = RGB(0, 220, 220), kPaper = clWhite;

// The line rule written out directly: pixel i of n = max(|dx|, |dy|) steps has the minor
// coordinate ceil(minor0 + i d / n - 1/2); a dash pattern of 18 on and 6 off runs from the start.
// Only the steps whose major coordinate falls inside the bitmap are visited, so the reference
// handles any 32-bit line too.
std::vector<TColor> ReferenceLine(int W, int H, std::int64_t X1, std::int64_t Y1, std::int64_t X2,
                                  std::int64_t Y2, bool Dashed) {
  std::vector<TColor> px(static_cast<std::size_t>(W) * H, kPaper);
  const std::int64_t dx = X2 - X1, dy = Y2 - Y1;
  const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
  if (n == 0) return px;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t m0 = xMajor ? X1 : Y1, k0 = xMajor ? Y1 : X1;
  const std::int64_t dm = xMajor ? dx : dy, dk = xMajor ? dy : dx;
  const std::int64_t limit = xMajor ? W : H;
  for (std::int64_t m = 0; m < limit; ++m) {
    const std::int64_t i = dm > 0 ? m - m0 : m0 - m;
    if (i < 0 || i >= n) continue;
    const __int128 num = 2 * static_cast<__int128>(i) * dk - n;  // minor - k0 = ceil(num / 2n)
    const __int128 den = 2 * static_cast<__int128>(n);
    __int128 q = num / den;
    if (num % den != 0 && num > 0) ++q;
    const __int128 k = k0 + q;
    const __int128 x = xMajor ? m : k, y = xMajor ? k : m;
    if (x < 0 || y < 0 || x >= W || y >= H) continue;
    const bool on = !Dashed || i % 24 < 18;
    px[static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x)] = on ? kPen : kGap;
  }
  return px;
}

std::string DrawAndCompare(std::int64_t X1, std::int64_t Y1, std::int64_t X2, std::int64_t Y2,
                           bool Dashed) {
  constexpr int W = 37, H = 23;
  TBitmap b(W, H);
  TDevice dc(b);
  dc.SelectPen(Dashed ? TDevicePenStyle::Dash : TDevicePenStyle::Solid, 1, kPen);
  dc.SetBkColor(kGap);
  dc.MoveTo(static_cast<int>(X1), static_cast<int>(Y1));
  dc.LineTo(static_cast<int>(X2), static_cast<int>(Y2));
  return PixelDiff(b, W, H, ReferenceLine(W, H, X1, Y1, X2, Y2, Dashed));
}

TEST(LineClipping, RandomLinesAcrossTheEdgesMatchTheUnclippedRule) {
  std::mt19937 random(20240607);
  for (int scale : {40, 400, 30000}) {
    std::uniform_int_distribution<int> coord(-scale, scale);
    for (int k = 0; k < 1500; ++k) {
      const int x1 = coord(random), y1 = coord(random), x2 = coord(random), y2 = coord(random);
      const bool dashed = k % 2 == 1;
      ASSERT_EQ(DrawAndCompare(x1, y1, x2, y2, dashed), "")
          << "line " << x1 << "," << y1 << " -> " << x2 << "," << y2 << (dashed ? " dashed" : "");
    }
  }
}

TEST(LineClipping, ThirtyTwoBitEndpointsMatchTheUnclippedRule) {
  const std::int64_t lo = INT_MIN, hi = INT_MAX;
  struct Line {
    std::int64_t X1, Y1, X2, Y2;
  };
  const Line lines[] = {
      {lo, 5, hi, 5},
      {lo, lo, hi, hi},
      {hi, lo, lo, hi},
      {lo, 7, hi, 17},
      {3, lo, 30, hi},
      {hi, hi, 0, 0},
      {lo, 11, 20, 11},
      {-30000, -29990, 30000, 30010},
      {lo + 1, hi - 7, 18, 9},
      {hi, 3, 10, 20},
      {-1000000007, 999999937, 5, 6},
  };
  for (const Line& l : lines)
    for (bool dashed : {false, true})
      EXPECT_EQ(DrawAndCompare(l.X1, l.Y1, l.X2, l.Y2, dashed), "")
          << l.X1 << "," << l.Y1 << " -> " << l.X2 << "," << l.Y2 << (dashed ? " dashed" : "");
}

// Every primitive fed with extreme coordinates, on a small bitmap and on an empty one: nothing
// may be written outside (the sanitizer build turns a stray write into a failure), and the
// visible part still follows the rules.
TEST(HostileCoordinates, NoPrimitiveWritesOutsideTheBitmap) {
  testsupport::TFixedTextScope text;
  const int values[] = {INT_MIN, INT_MIN + 1, -1073741824, -30001,      -1,     0,
                        7,       30000,       1073741824,  INT_MAX - 1, INT_MAX};
  TBitmap source(5, 4);
  for (int width : {1, 2, 5}) {
    for (TPenStyle style : {TPenStyle::psSolid, TPenStyle::psDot, TPenStyle::psInsideFrame}) {
      TBitmap b(16, 12);
      TCanvas& c = *b.Canvas();
      c.Pen()->SetWidth(width);
      c.Pen()->SetStyle(style);
      c.Pen()->SetMode(TPenMode::pmXor);
      for (int a : values) {
        for (int z : values) {
          const TPoint pts[] = {{a, z}, {z, a}, {a, a}, {5, 5}, {z, 3}};
          c.MoveTo(a, z);
          c.LineTo(z, a);
          c.Polyline(pts);
          c.Polygon(pts);
          c.Rectangle(a, z, z, a);
          c.Rectangle(a, 3, z, 9);
          c.Ellipse(a, z, 9, 9);
          c.FillRect(Rect(a, z, z, a));
          c.SetPixel(a, z, clRed);
          c.TextOut(a, z, "Wq");
          c.Draw(a, z, source);
          c.StretchDraw(Rect(a, z, z, a), source);
          c.CopyRect(Rect(a, 2, 9, z), source, Rect(z, a, 3, 3));
        }
        // The largest ellipse the chart can ask for (its coordinates are clamped to +-30000).
        c.Ellipse(-30000, 4, 30000, a);
      }
      EXPECT_EQ(b.Width(), 16);
    }
  }
}

TEST(HostileCoordinates, VisiblePartsOfHugeShapesAreDrawn) {
  TBitmap b(10, 8);
  TCanvas& c = *b.Canvas();
  c.Pen()->SetWidth(5);
  c.Pen()->SetColor(clRed);
  c.MoveTo(INT_MIN, 4);
  c.LineTo(INT_MAX, 4);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; x += 3)
      EXPECT_EQ(b.Pixel(x, y), (y >= 2 && y <= 6) ? clRed : clWhite) << x << "," << y;

  c.Pen()->SetWidth(1);
  c.Brush()->SetColor(clBlue);
  c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(PixelDiff(b, 10, 8, testsupport::Filled(10, 8, clBlue)), "");

  const TPoint triangle[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {0, INT_MAX}};
  c.Pen()->SetStyle(TPenStyle::psClear);
  c.Brush()->SetColor(clLime);
  c.Polygon(triangle);
  EXPECT_EQ(PixelDiff(b, 10, 8, testsupport::Filled(10, 8, clLime)), "");

  c.Brush()->SetColor(clYellow);
  c.Ellipse(-30000, -30000, 30010, 30008);  // the middle of a huge disc
  EXPECT_EQ(PixelDiff(b, 10, 8, testsupport::Filled(10, 8, clYellow)), "");
}

}  // namespace
