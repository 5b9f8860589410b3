// The fill and copy kernels at every length and alignment, and whole pictures passed on by
// sharing storage: the same pixels as a copy, whichever of the two bitmaps is written next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/Raster.h"
#include "tests/support/FastCompare.h"

namespace {

using platform::TBitmap;
using testsupport::BitsDiff;
using testsupport::FillNoise;

TEST(GraphicsKernels, FillAndCopyEveryLengthAndOffset) {
  for (std::size_t offset = 0; offset < 5; ++offset) {
    for (std::size_t n = 0; n < 70; ++n) {
      std::vector<std::uint32_t> to(n + 10, 0xDEADBEEFu), from(n + 10);
      for (std::size_t i = 0; i < from.size(); ++i)
        from[i] = 0xA5000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
      platform::FillPixels(to.data() + offset, n, 0x123456u);
      for (std::size_t i = 0; i < to.size(); ++i)
        ASSERT_EQ(to[i], i >= offset && i < offset + n ? 0x123456u : 0xDEADBEEFu)
            << n << " at " << offset;
      platform::CopyPixels(to.data() + offset, from.data() + 1, n);
      for (std::size_t i = 0; i < to.size(); ++i)
        ASSERT_EQ(to[i],
                  i >= offset && i < offset + n ? from[i - offset + 1] & 0x00FFFFFFu : 0xDEADBEEFu)
            << n << " at " << offset;
    }
  }
}

// Draws a picture with its canvas, as the chart draws its pictures.
void Picture(TBitmap& B, platform::TColor Color) {
  B.Canvas()->Brush()->SetColor(Color);
  B.Canvas()->Pen()->SetColor(Color);
  B.Canvas()->Rectangle(0, 0, B.Width(), B.Height());
  B.Canvas()->Pen()->SetColor(platform::clBlack);
  B.Canvas()->MoveTo(2, 3);
  B.Canvas()->LineTo(B.Width() - 4, B.Height() - 2);
}

TEST(GraphicsSharedPictures, TheSameAsACopyWhicheverSideIsWrittenNext) {
  for (int next = 0; next < 4; ++next) {
    TBitmap source(37, 23), shared(37, 23), copied(37, 23);
    Picture(source, platform::clRed);
    FillNoise(shared, 3);
    FillNoise(copied, 3);
    shared.Canvas()->DrawShared(0, 0, source);
    platform::FastPaths().SharedPictures = false;
    copied.Canvas()->DrawShared(0, 0, source);
    platform::FastPaths().SharedPictures = true;
    EXPECT_EQ("", BitsDiff(shared, copied)) << next;
    TBitmap before(37, 23);
    before.Canvas()->Draw(0, 0, source);
    switch (next) {
      case 0:  // the target is drawn on: the source keeps its picture
        shared.Canvas()->Pen()->SetMode(platform::TPenMode::pmXor);
        shared.Canvas()->Rectangle(5, 5, 30, 20);
        copied.Canvas()->Pen()->SetMode(platform::TPenMode::pmXor);
        copied.Canvas()->Rectangle(5, 5, 30, 20);
        EXPECT_EQ("", BitsDiff(source, before));
        break;
      case 1:  // the source is drawn on: the target keeps the picture it took
        Picture(source, platform::clGreen);
        break;
      case 2:  // the source is discarded and redrawn, as a composition does
        source.Discard();
        Picture(source, platform::clBlue);
        break;
      case 3:  // pixels written directly
        shared.ScanLine(4)[4] = 0x00010203u;
        copied.ScanLine(4)[4] = 0x00010203u;
        EXPECT_EQ("", BitsDiff(source, before));
        break;
    }
    EXPECT_EQ("", BitsDiff(shared, copied)) << next;
  }
}

// Two bitmaps that pass their pictures back and forth keep to two blocks of pixels; a partial
// or misplaced draw is an ordinary copy.
TEST(GraphicsSharedPictures, PassingPicturesOnAlternatesBetweenTwoBlocks) {
  TBitmap composed(40, 30), window(40, 30);
  std::vector<const std::uint32_t*> blocks;
  for (int frame = 0; frame < 6; ++frame) {
    composed.Discard();
    Picture(composed, static_cast<platform::TColor>(frame * 40));
    window.Canvas()->DrawShared(0, 0, composed);
    EXPECT_EQ(std::as_const(window).Bits(), std::as_const(composed).Bits());
    if (frame % 2 == 1) {  // an XOR frame on the window between pictures
      window.Canvas()->Pen()->SetMode(platform::TPenMode::pmXor);
      window.Canvas()->Rectangle(3, 3, 20, 20);
      window.Canvas()->Pen()->SetMode(platform::TPenMode::pmCopy);
    }
    for (const std::uint32_t* b : {std::as_const(window).Bits(), std::as_const(composed).Bits()})
      if (std::find(blocks.begin(), blocks.end(), b) == blocks.end()) blocks.push_back(b);
  }
  EXPECT_LE(blocks.size(), 2u);

  TBitmap small(39, 30), target(40, 30);
  Picture(small, platform::clRed);
  target.Canvas()->DrawShared(0, 0, small);
  target.Canvas()->DrawShared(1, 0, composed);
  EXPECT_NE(std::as_const(target).Bits(), std::as_const(small).Bits());
  EXPECT_NE(std::as_const(target).Bits(), std::as_const(composed).Bits());
  EXPECT_EQ(target.Pixel(0, 0), platform::clRed);
  EXPECT_EQ(target.Pixel(1, 0), composed.Pixel(0, 0));
}

}  // namespace
