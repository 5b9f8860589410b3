// Logarithmic axes take a fast logarithm and the exact one only near half pixels, and the exact
// one on the FPU directly; either way a point must land on the pixel of the library's extended
// logarithm, or a point lying on a rounding boundary moves by a pixel.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "plotvane/chart/Plotvane.h"

namespace zrb {
namespace {

// Positive values that reach the logarithm (and a few that the mapping keeps away from it):
// extremes, subnormals, the 1e-100 threshold, both sides of the near-one bound, and seeded
// random doubles over every exponent and densely around 1.
std::vector<double> LogInputs() {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double max = std::numeric_limits<double>::max();
  std::vector<double> v = {std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min() / 3,
                           std::numeric_limits<double>::min(),
                           1e-100,
                           std::nextafter(1e-100, inf),
                           std::nextafter(1e-100, 0.0),
                           1.0,
                           std::nextafter(1.0, 0.0),
                           std::nextafter(1.0, inf),
                           2.0,
                           0.5,
                           10.0,
                           max,
                           std::nextafter(max, 0.0),
                           inf};
  for (double edge : {0.71, 1.29}) {
    double x = edge;
    for (int i = 0; i < 2000; ++i, x = std::nextafter(x, 0.0))
      v.push_back(x);
    x = edge;
    for (int i = 0; i < 2000; ++i, x = std::nextafter(x, inf))
      v.push_back(x);
  }
  std::mt19937_64 random(20261221);
  std::uniform_int_distribution<std::uint64_t> bits(1, std::bit_cast<std::uint64_t>(max));
  std::uniform_real_distribution<double> nearOne(0.5, 2.0);
  for (int i = 0; i < 300000; ++i) {
    v.push_back(std::bit_cast<double>(bits(random)));
    v.push_back(nearOne(random));
  }
  return v;
}

TEST(PerfLogMapping, FpuLogarithmHasTheLibraryBits) {
  for (double x : LogInputs()) {
    const long double expected = std::log(static_cast<long double>(x));
    const long double actual = detail::LnExtended(x);
    ASSERT_TRUE(actual == expected && std::signbit(actual) == std::signbit(expected))
        << "x = " << x << " (bits " << std::bit_cast<std::uint64_t>(x) << ")";
  }
}

TEST(PerfLogMapping, LogarithmicPixelsFollowTheLibraryLogarithm) {
  TPlotvane chart(nullptr);
  chart.SetBounds(0, 0, 1000, 800);
  chart.SetLayerRange(1, 1, 1, 1000, 1000);
  chart.Scale1X()->SetLogarithmic(true);
  chart.Scale1Y()->SetLogarithmic(true);
  const auto expectedPixel = [](double V, long double Factor, long double Offset) {
    return static_cast<int>(std::nearbyint(
        static_cast<double>(std::log(static_cast<long double>(V)) * Factor + Offset)));
  };
  std::mt19937_64 random(7);
  // Forward and reversed ranges, narrow and wide, so that many points land near half pixels.
  const double ranges[][2] = {{1, 1000}, {1000, 1}, {0.9, 1.1}, {1e-90, 1e90}};
  for (const auto& r : ranges) {
    chart.SetLayerRange(1, r[0], r[0], r[1], r[1]);
    const TLayerMapping& m = chart.Mapping(1);
    const double lo = std::log(std::min(r[0], r[1]));
    const double hi = std::log(std::max(r[0], r[1]));
    std::uniform_real_distribution<double> exponent(lo, hi);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i)
      values.push_back(std::exp(exponent(random)));
    // The values closest to each half pixel, where only the last bits of the logarithm decide.
    for (int k = -2; k <= 1002; ++k) {
      const double x = static_cast<double>(std::exp((k + 0.5L - m.XOffset) / m.XFactor));
      double near = x;
      for (int i = 0; i < 8; ++i)
        near = std::nextafter(near, 0.0);
      for (int i = 0; i < 16; ++i, near = std::nextafter(near, HUGE_VAL))
        values.push_back(near);
    }
    for (double v : values) {
      int px, py;
      chart.WorldToPixel(1, v, v, px, py);
      ASSERT_EQ(px, expectedPixel(v, m.XFactor, m.XOffset)) << v;
      ASSERT_EQ(py, expectedPixel(v, m.YFactor, m.YOffset)) << v;
    }
  }
}

}  // namespace
}  // namespace zrb
