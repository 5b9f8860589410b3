// Pixel comparison for the graphics tests: a mismatch names the first differing pixel and how
// many pixels differ, instead of a bare yes or no.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "plotvane/platform/Graphics.h"

namespace graphics_test {

// Expected colours are COLORREF values, rows top to bottom; only the 24 colour bits count.
inline std::string PixelDiff(const platform::TBitmap& Actual, int Width, int Height,
                             const std::vector<platform::TColor>& Expected) {
  if (Actual.Width() != Width || Actual.Height() != Height)
    return "size " + std::to_string(Actual.Width()) + "x" + std::to_string(Actual.Height()) +
           ", expected " + std::to_string(Width) + "x" + std::to_string(Height);
  long count = 0;
  std::string first;
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const platform::TColor want = Expected[static_cast<std::size_t>(y) * Width + x] & 0xFFFFFF;
      const platform::TColor got = Actual.Pixel(x, y);
      if (want == got) continue;
      if (count++ == 0) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "first at (%d, %d): expected 0x%06X, actual 0x%06X", x, y,
                      static_cast<unsigned>(want), static_cast<unsigned>(got));
        first = buf;
      }
    }
  }
  if (count == 0) return {};
  return first + "; " + std::to_string(count) + " pixels differ";
}

// A bitmap of the given size filled with one COLORREF colour.
inline std::vector<platform::TColor> Filled(int Width, int Height, platform::TColor Color) {
  return std::vector<platform::TColor>(static_cast<std::size_t>(Width) * Height, Color);
}

// Puts the fixed-metrics text engine in place for the life of a test.
class TFixedTextScope {
 public:
  explicit TFixedTextScope(int CharWidth = 8, int CharHeight = 16)
      : FPrevious(
            platform::SetTextEngine(platform::MakeFixedMetricsTextEngine(CharWidth, CharHeight))) {}
  ~TFixedTextScope() { platform::SetTextEngine(FPrevious); }
  TFixedTextScope(const TFixedTextScope&) = delete;
  TFixedTextScope& operator=(const TFixedTextScope&) = delete;

 private:
  std::shared_ptr<platform::TTextEngine> FPrevious;
};

}  // namespace graphics_test
