// Logical pixel quantities read at a device ratio: whole ratios multiply exactly, others round
// every quantity to whole device pixels, lines never vanish.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plotvane/platform/DeviceScale.h"

namespace {

using platform::TDeviceScale;

TEST(DeviceScale, RatiosAtOrBelowOneAndNonsenseAreTheLogicalPixel) {
  // Ratios below 1, zero, negatives and NaN all turn into 1, where Length gives back each value
  // unchanged, up to INT_MAX.
  for (double r : {1.0, 0.5, 0.0, -2.0, std::nan("")}) {
    const TDeviceScale s(r);
    EXPECT_TRUE(s.Identity()) << r;
    EXPECT_EQ(s.Ratio(), 1.0) << r;
    for (int q : {-7, 0, 1, 13, 2147483647})
      EXPECT_EQ(s.Length(q), q) << r << " " << q;
  }
  // At the other end, a ratio that is too large is cut to MaxRatio.
  EXPECT_EQ(TDeviceScale(1e9).Ratio(), TDeviceScale::MaxRatio);
  EXPECT_TRUE(TDeviceScale() == TDeviceScale(1.0));
}

TEST(DeviceScale, QuantitiesAtEachRatio) {
  struct TCase {
    double Ratio;
    int Logical, Length, Line;
  };
  // Length rounds halves away from zero: 2 at 1.25 is 2.5 and gives 3, and -1 at 1.5 gives -2.
  // Results beyond the int range stop at its ends. Line scales positive widths the same way but
  // returns zero and negative values as they are.
  const TCase cases[] = {
      {2, 1, 2, 2},
      {2, -3, -6, -3},
      {3, 5, 15, 15},
      {3, 0, 0, 0},
      {1.25, 1, 1, 1},
      {1.25, 2, 3, 3},
      {1.25, 10, 13, 13},
      {1.5, 1, 2, 2},
      {1.5, 3, 5, 5},
      {1.5, -1, -2, -1},
      {1.75, 1, 2, 2},
      {1.75, 4, 7, 7},
      {1.25, 0, 0, 0},
      {1.1, 1, 1, 1},
      {2, 2000000000, 2147483647, 2147483647},
      {2, -2000000000, -2147483647 - 1, -2000000000},
  };
  for (const TCase& c : cases) {
    const TDeviceScale s(c.Ratio);
    EXPECT_FALSE(s.Identity());
    EXPECT_EQ(s.Length(c.Logical), c.Length) << c.Ratio << " " << c.Logical;
    EXPECT_EQ(s.Line(c.Logical), c.Line) << c.Ratio << " " << c.Logical;
    EXPECT_GE(s.Size(c.Logical), 0);
  }
  // A ratio that is not a whole number is reported as 0.
  EXPECT_EQ(TDeviceScale(2).Whole(), 2);
  EXPECT_EQ(TDeviceScale(1.5).Whole(), 0);
}

}  // namespace
