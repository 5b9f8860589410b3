// Bevel frames on a 10 x 8 bitmap: which colour every ring pixel gets for each style.
#include "plotvane/base/Frame.h"

#include <gtest/gtest.h>

namespace zrb {
namespace {

constexpr platform::TColor Paper = platform::clWhite;
const TFrameColors Colors{platform::clBlue, platform::clMaroon, platform::clGreen};
constexpr platform::TColor A = platform::clBlue;    // line colour
constexpr platform::TColor D = platform::clMaroon;  // shadow
constexpr platform::TColor Li = platform::clGreen;  // highlight
constexpr platform::TColor S = platform::clSilver;

struct FrameCase {
  TFrameStyle Style;
  platform::TColor OuterTopLeft, OuterBottomRight, InnerTopLeft, InnerBottomRight;
};

class FrameTest : public ::testing::TestWithParam<FrameCase> {};

// The rectangle (0, 0)-(9, 7): outer ring on the bitmap's edge, inner ring one pixel in.
TEST_P(FrameTest, RingsGetTheirColours) {
  const FrameCase& c = GetParam();
  platform::TBitmap bmp(10, 8);
  DrawFrame(*bmp.Canvas(), c.Style, 0, 0, 9, 7, Colors);
  struct Probe {
    int X, Y;
    platform::TColor Expected;
  };
  const Probe probes[] = {
      // Outer ring: the top-left colour owns the left side and the whole top row (also its
      // right end), the bottom-right colour the right side and the whole bottom row.
      {0, 0, c.OuterTopLeft},
      {0, 4, c.OuterTopLeft},
      {5, 0, c.OuterTopLeft},
      {9, 0, c.OuterTopLeft},
      {9, 4, c.OuterBottomRight},
      {5, 7, c.OuterBottomRight},
      {9, 7, c.OuterBottomRight},
      {0, 7, c.OuterBottomRight},
      // Inner ring, the same pattern one pixel in.
      {1, 1, c.InnerTopLeft},
      {1, 4, c.InnerTopLeft},
      {8, 1, c.InnerTopLeft},
      {8, 4, c.InnerBottomRight},
      {8, 6, c.InnerBottomRight},
      {1, 6, c.InnerBottomRight},
      // The inside stays as it was.
      {2, 2, Paper},
      {7, 5, Paper}};
  for (const Probe& p : probes)
    EXPECT_EQ(bmp.Pixel(p.X, p.Y), p.Expected) << "at " << p.X << "," << p.Y;
  int changed = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x)
      changed += bmp.Pixel(x, y) != Paper;
  EXPECT_EQ(changed, 32 + 24);  // both rings complete
}

INSTANTIATE_TEST_SUITE_P(Styles, FrameTest,
                         ::testing::Values(FrameCase{TFrameStyle::fsLowered, D, Li, A, S},
                                           FrameCase{TFrameStyle::fsRaised, Li, A, S, D},
                                           FrameCase{TFrameStyle::fsEmbossed, Li, D, D, Li},
                                           FrameCase{TFrameStyle::fsEngraved, D, Li, Li, D}));

TEST(DrawFrame, SimpleIsOneClosedOutlineAndNoneDrawsNothing) {
  platform::TBitmap bmp(10, 8);
  DrawFrame(*bmp.Canvas(), TFrameStyle::fsNone, 0, 0, 9, 7, Colors);
  DrawFrame(*bmp.Canvas(), static_cast<TFrameStyle>(17), 0, 0, 9, 7, Colors);
  int changed = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x)
      changed += bmp.Pixel(x, y) != Paper;
  EXPECT_EQ(changed, 0);

  DrawFrame(*bmp.Canvas(), TFrameStyle::fsSimple, 0, 0, 9, 7, Colors);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool edge = x == 0 || x == 9 || y == 0 || y == 7;
      EXPECT_EQ(bmp.Pixel(x, y), edge ? A : Paper) << "at " << x << "," << y;
    }
}

}  // namespace
}  // namespace zrb
