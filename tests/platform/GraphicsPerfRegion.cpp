// The fast paths of region normalisation and rectangle filling against the plain model: a region
// is the set of its pixels, a rectangle's interior and outline each touch their pixels once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "plotvane/platform/Device.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/RasterRegion.h"

namespace {

using platform::TBitmap;
using platform::TDevice;
using platform::TDevicePenStyle;
using platform::TRop2;
using platform::TSpan;
using platform::TSpanRegion;

// The canonical spans of a pixel mask: per row, left to right, maximal runs.
std::vector<TSpan> RunsOf(const std::vector<bool>& Mask, int Width, int Height) {
  std::vector<TSpan> runs;
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width;) {
      if (!Mask[static_cast<std::size_t>(y) * Width + x]) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x < Width && Mask[static_cast<std::size_t>(y) * Width + x])
        ++x;
      runs.push_back(TSpan{y, x0, x});
    }
  }
  return runs;
}

struct TRegionCase {
  const char* Name;
  int Height;
  int Spans;
  bool Ordered;  // added top to bottom, left to right
};

TEST(GraphicsPerfRegion, NormalizeGivesEachPixelOnceInOrder) {
  // Few spans on a tall clip box and many on a short one take different routes; ordered input
  // with touching neighbours must still merge.
  const TRegionCase cases[] = {
      {"few spans, tall box", 400, 12, false}, {"many spans, short box", 6, 300, false},
      {"ordered, may touch", 50, 40, true},    {"one row, overlapping", 1, 30, false},
      {"ordered, many rows", 400, 200, true},  {"single span", 9, 1, false},
  };
  constexpr int kWidth = 40;
  std::mt19937 random(7);
  for (const TRegionCase& c : cases) {
    for (int round = 0; round < 20; ++round) {
      SCOPED_TRACE(std::string(c.Name) + ", round " + std::to_string(round));
      std::vector<bool> mask(static_cast<std::size_t>(kWidth) * c.Height, false);
      TSpanRegion region(kWidth, c.Height);
      std::uniform_int_distribution<int> row(0, c.Height - 1), col(-5, kWidth + 5), len(0, 8);
      int y = 0, x = 0;
      for (int i = 0; i < c.Spans; ++i) {
        int left, right;
        if (c.Ordered) {
          if (x >= kWidth || len(random) == 0) {
            y = std::min(y + 1 + len(random) % 2, c.Height - 1);
            x = 0;
          }
          left = x + len(random) % 3;  // a gap of 0 makes neighbours touch
          right = left + 1 + len(random);
          x = right;
        } else {
          y = row(random);
          left = col(random);
          right = left + len(random);
        }
        region.AddRow(y, left, right);
        for (int px = std::max(left, 0); px < std::min(right, kWidth); ++px)
          mask[static_cast<std::size_t>(y) * kWidth + px] = true;
      }
      region.Normalize();
      const std::vector<TSpan> want = RunsOf(mask, kWidth, c.Height);
      ASSERT_EQ(region.Spans().size(), want.size());
      for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(region.Spans()[i].Y, want[i].Y) << i;
        EXPECT_EQ(region.Spans()[i].X0, want[i].X0) << i;
        EXPECT_EQ(region.Spans()[i].X1, want[i].X1) << i;
      }
    }
  }
}

TEST(GraphicsPerfRegion, CosmeticRectangleTouchesRingAndInteriorOnceUnderEveryRop) {
  // Seeded rectangles, many of them reaching past an edge of the bitmap, with and without a pen,
  // drawn on a noisy picture under each raster operation.
  constexpr int kWidth = 23, kHeight = 17;
  constexpr std::uint32_t kPen = 0x00C05A13, kBrush = 0x003C96E1;  // stored pixels
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coord(-6, 28), noise(0, 0xFFFFFF);
  for (int rop = 1; rop <= 16; ++rop) {
    for (int round = 0; round < 30; ++round) {
      const bool nullPen = round % 3 == 0;
      const int x1 = coord(random), y1 = coord(random), x2 = coord(random), y2 = coord(random);
      // A pen box one pixel thin draws its sides over each other, which this model leaves out.
      if (!nullPen && (std::abs(x2 - x1) == 1 || std::abs(y2 - y1) == 1)) continue;
      SCOPED_TRACE("rop " + std::to_string(rop) + " corners " + std::to_string(x1) + "," +
                   std::to_string(y1) + " " + std::to_string(x2) + "," + std::to_string(y2) +
                   (nullPen ? " null pen" : ""));
      TBitmap bitmap(kWidth, kHeight);
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          bitmap.ScanLine(y)[x] = static_cast<std::uint32_t>(noise(random));
      const std::vector<std::uint32_t> before(bitmap.Bits(), bitmap.Bits() + kWidth * kHeight);
      TDevice device(bitmap);
      device.SetRop2(static_cast<TRop2>(rop));
      device.SelectPen(nullPen ? TDevicePenStyle::Null : TDevicePenStyle::Solid, 1,
                       platform::PixelToColorRef(kPen));
      device.SelectSolidBrush(platform::PixelToColorRef(kBrush));
      device.Rectangle(x1, y1, x2, y2);

      const int left = std::min(x1, x2), right = std::max(x1, x2);
      const int top = std::min(y1, y2), bottom = std::max(y1, y2);
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const std::uint32_t d = before[static_cast<std::size_t>(y) * kWidth + x];
          std::uint32_t want = d;
          const bool inBox =
              left < right && top < bottom && x >= left && x < right && y >= top && y < bottom;
          if (inBox && nullPen) {
            if (x < right - 1 && y < bottom - 1) want = platform::ApplyRop2(TRop2(rop), d, kBrush);
          } else if (inBox) {
            const bool ring = x == left || x == right - 1 || y == top || y == bottom - 1;
            want = platform::ApplyRop2(TRop2(rop), d, ring ? kPen : kBrush);
          }
          ASSERT_EQ(bitmap.ScanLine(y)[x] & platform::kPixelMask, want) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
