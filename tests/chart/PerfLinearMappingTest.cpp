// The renderer maps points of linear layers with double coefficients and falls back on the
// extended computation near half pixels; it must land on the pixel WorldToPixel gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "plotvane/chart/PassMapping.h"
#include "plotvane/chart/Plotvane.h"

namespace zrb {
namespace {

// The axis held to the band and unshifted; the extended pixel is compared within the band.
int FastPixel(double X, long double Factor, long double Offset) {
  const TLinearAxis axis{Factor, Offset, static_cast<double>(Factor), static_cast<double>(Offset),
                         0};
  return axis.Canvas(X);
}

int ExtendedPixel(double X, long double Factor, long double Offset) {
  return detail::ClampRoundPixel(static_cast<double>(X * Factor + Offset));
}

TEST(PerfLinearMapping, DoubleCoefficientsGiveTheExtendedPixels) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double max = std::numeric_limits<double>::max();
  // Coefficients as the layers get them (pixels per unit over a span, either direction), some
  // that no double holds, and degenerate ones.
  const long double coefficients[][2] = {{700.0L / 100, 50},
                                         {-581.0L / 200, 290.5L},
                                         {765.0L / 3, 382.5L},
                                         {1.0L / 3, -1.0L / 7},
                                         {1e-12L, 1e6L / 3},
                                         {1e12L / 7, -1e9L},
                                         {0, 12.5L},
                                         {0, -0.0L},
                                         {1e-4000L, 2},
                                         {2e3000L, 1},
                                         {1, 2147483646.5L},
                                         {-3, -2147483647.25L},
                                         {1e300L / 3, -1e290L / 11},
                                         {0.1L, 0.5L}};
  std::mt19937_64 random(99);
  std::uniform_real_distribution<double> pixel(-3000, 3000);
  for (const auto& c : coefficients) {
    const long double f = c[0], o = c[1];
    std::vector<double> xs = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              1e-300,
                              1e300,
                              -1e300,
                              max,
                              -max,
                              inf,
                              -inf,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::denorm_min()};
    for (int i = 0; i < 3000; ++i) {
      const long double target = pixel(random);
      // A value on a half pixel and its neighbours, then one anywhere.
      const long double half = std::floor(target) + 0.5L;
      double x = f != 0 ? static_cast<double>((half - o) / f) : target;
      for (int k = 0; k < 3; ++k)
        x = std::nextafter(x, -inf);
      for (int k = 0; k < 7; ++k, x = std::nextafter(x, inf))
        xs.push_back(x);
      if (f != 0) xs.push_back(static_cast<double>((target - o) / f));
    }
    for (double x : xs)
      ASSERT_EQ(FastPixel(x, f, o), std::clamp(ExtendedPixel(x, f, o), -30000, 30000))
          << "x = " << x << ", factor = " << static_cast<double>(f)
          << ", offset = " << static_cast<double>(o);

    // The loop over many points lands on the same pixels, held to the clamp band and shifted.
    const TLinearAxis ax{f, o, static_cast<double>(f), static_cast<double>(o), -100};
    const TLinearAxis ay{f, o, static_cast<double>(f), static_cast<double>(o), 7};
    std::vector<TWorldPoint> points;
    for (double x : xs)
      if (std::isfinite(x)) points.push_back({x, x});
    std::vector<platform::TPoint> out(points.size());
    TLinearAxis::MapPoints(points.data(), static_cast<int>(points.size()), ax, ay, out.data());
    for (std::size_t k = 0; k < points.size(); ++k) {
      const int expected = std::clamp(ExtendedPixel(points[k].X, f, o), -30000, 30000);
      ASSERT_EQ(out[k].X, expected - 100) << "x = " << points[k].X;
      ASSERT_EQ(out[k].Y, expected + 7) << "x = " << points[k].X;
    }
  }
}

}  // namespace
}  // namespace zrb
