// The core of the one pixel comparison: two pictures read pixel by pixel through two functions,
// the result counting the differing pixels and naming the first of them (in row order) with both
// its values. PixelCompare.h puts bitmaps on it; the screenshot and widget comparisons use it as
// it stands.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace testsupport {

struct TPixelDifference {
  // Set when the two pictures are not of one size; nothing else is compared then.
  std::string SizeMismatch;
  long long Count = 0;
  // The first differing pixel and its value in the first and in the second picture.
  int X = -1, Y = -1;
  std::uint32_t A = 0, B = 0;

  bool Same() const { return SizeMismatch.empty() && Count == 0; }
  // "" when the pictures are the same; else "<n> pixels differ, the first at (x, y): 0x<A>
  // <NameA>, 0x<B> <NameB>", or the two sizes.
  std::string Text(const std::string& NameA = "in the first",
                   const std::string& NameB = "in the second") const {
    if (!SizeMismatch.empty()) return SizeMismatch;
    if (Count == 0) return {};
    char colours[64];
    std::snprintf(colours, sizeof colours, "0x%06X %s, 0x%06X ", static_cast<unsigned>(A),
                  NameA.c_str(), static_cast<unsigned>(B));
    return std::to_string(Count) + " pixels differ, the first at (" + std::to_string(X) + ", " +
           std::to_string(Y) + "): " + colours + NameB;
  }
};

// The core every form below goes through: Width x Height pixels from (Left, Top) on, read by two
// functions of (x, y) that return a pixel value.
template <class PixelA, class PixelB>
TPixelDifference CompareArea(int Left, int Top, int Width, int Height, const PixelA& A,
                             const PixelB& B) {
  TPixelDifference d;
  for (int y = Top; y < Top + Height; ++y)
    for (int x = Left; x < Left + Width; ++x) {
      const std::uint32_t a = A(x, y), b = B(x, y);
      if (a != b && d.Count++ == 0) {
        d.X = x;
        d.Y = y;
        d.A = a;
        d.B = b;
      }
    }
  return d;
}

}  // namespace testsupport
