// How many device pixels a logical pixel covers on the screen a window shows on, and how a
// quantity measured in logical pixels becomes one in device pixels. The model of every control
// stays logical; only a picture drawn for the device reads its pixel quantities through this.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

class TDeviceScale {
 public:
  // The largest ratio a picture is drawn at; screens report up to 4 or so. Anything above is
  // held here, anything not above 1 (NaN included) counts as 1.
  static constexpr double MaxRatio = 8.0;

  constexpr TDeviceScale() = default;
  explicit TDeviceScale(double Ratio)
      : FRatio(Ratio > 1.0 ? std::min(Ratio, MaxRatio) : 1.0),
        FWhole(FRatio == std::floor(FRatio) ? static_cast<int>(FRatio) : 0) {}

  double Ratio() const { return FRatio; }
  // Whether the device pixel is the logical one: then nothing is converted at all.
  bool Identity() const { return FWhole == 1; }
  // The ratio when it is a whole number, 0 otherwise.
  int Whole() const { return FWhole; }

  // A length, offset or position: a whole ratio multiplies it exactly; any other rounds the
  // product to the nearest device pixel (halves away from zero), so every edge lands on a whole
  // device pixel and no line or frame is ever half covered.
  int Length(int Logical) const {
    if (FWhole != 0) return Saturate(static_cast<long long>(Logical) * FWhole);
    return Saturate(std::llround(static_cast<double>(Logical) * FRatio));
  }
  // A pen or line width: as a length, and a visible line stays at least one device pixel wide
  // (0 and negative widths keep their own meaning and are passed on).
  int Line(int Logical) const {
    if (Logical <= 0) return Logical;
    return std::max(1, Length(Logical));
  }
  // A size of a picture or control: as a length, never negative.
  int Size(int Logical) const { return std::max(0, Length(Logical)); }

  bool operator==(const TDeviceScale& Other) const { return FRatio == Other.FRatio; }

 private:
  static int Saturate(long long V) {
    constexpr long long limit = 2147483647LL;
    return static_cast<int>(std::clamp(V, -limit - 1, limit));
  }

  double FRatio = 1.0;
  int FWhole = 1;
};

}  // namespace platform
