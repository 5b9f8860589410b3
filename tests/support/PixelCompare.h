// The one pixel comparison of the tests: two bitmaps, or a bitmap and the colours it should hold,
// compared pixel for pixel. A mismatch says how many pixels differ and names the first of them
// (in row order) with both its colours, rather than a bare yes or no.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "plotvane/platform/Graphics.h"
#include "tests/support/PixelDifference.h"

namespace testsupport {

inline std::string SizeText(int Width, int Height) {
  return std::to_string(Width) + "x" + std::to_string(Height);
}

// What a comparison of two bitmaps looks at.
enum class TPixelBits {
  Colour,  // the colour a program reads back (TBitmap::Pixel)
  Stored,  // every stored bit, the unused top byte included
};

inline TPixelDifference ComparePixels(const platform::TBitmap& A, const platform::TBitmap& B,
                                      TPixelBits Bits = TPixelBits::Colour) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) {
    TPixelDifference d;
    d.SizeMismatch = "sizes " + SizeText(A.Width(), A.Height()) + " and " +
                     SizeText(B.Width(), B.Height()) + " differ";
    return d;
  }
  if (Bits == TPixelBits::Stored)
    return CompareArea(
        0, 0, A.Width(), A.Height(), [&](int x, int y) { return A.ScanLine(y)[x]; },
        [&](int x, int y) { return B.ScanLine(y)[x]; });
  return CompareArea(
      0, 0, A.Width(), A.Height(),
      [&](int x, int y) { return static_cast<std::uint32_t>(A.Pixel(x, y)); },
      [&](int x, int y) { return static_cast<std::uint32_t>(B.Pixel(x, y)); });
}

// Against expected colours: COLORREF values, rows top to bottom, of which only the 24 colour
// bits count.
inline TPixelDifference ComparePixels(const platform::TBitmap& Actual, int Width, int Height,
                                      const std::vector<platform::TColor>& Expected) {
  if (Actual.Width() != Width || Actual.Height() != Height) {
    TPixelDifference d;
    d.SizeMismatch = "size " + SizeText(Actual.Width(), Actual.Height()) + ", expected " +
                     SizeText(Width, Height);
    return d;
  }
  return CompareArea(
      0, 0, Width, Height,
      [&](int x, int y) {
        return static_cast<std::uint32_t>(Expected[static_cast<std::size_t>(y) * Width + x] &
                                          0xFFFFFF);
      },
      [&](int x, int y) { return static_cast<std::uint32_t>(Actual.Pixel(x, y)); });
}

// "" when Actual holds exactly the Expected colours, else what differs.
inline std::string PixelDiff(const platform::TBitmap& Actual, int Width, int Height,
                             const std::vector<platform::TColor>& Expected) {
  return ComparePixels(Actual, Width, Height, Expected).Text("expected", "actual");
}

// "" when every stored bit of A and B is the same, else what differs.
inline std::string BitsDiff(const platform::TBitmap& A, const platform::TBitmap& B) {
  return ComparePixels(A, B, TPixelBits::Stored).Text();
}

// "" when A and B show the same colours everywhere, else what differs.
inline std::string ColourDiff(const platform::TBitmap& A, const platform::TBitmap& B) {
  return ComparePixels(A, B).Text();
}

// For EXPECT_TRUE: the same colours everywhere, or what differs.
inline ::testing::AssertionResult SamePixels(const platform::TBitmap& A,
                                             const platform::TBitmap& B) {
  const TPixelDifference d = ComparePixels(A, B);
  if (d.Same()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << d.Text();
}

// Expected colours of a picture of one colour.
inline std::vector<platform::TColor> Filled(int Width, int Height, platform::TColor Color) {
  return std::vector<platform::TColor>(static_cast<std::size_t>(Width) * Height, Color);
}

// Noise in every bit, the unused top byte included, so that a copy that forgets to mask or an
// XOR that runs twice shows. The same seed gives the same noise.
inline void FillNoise(platform::TBitmap& B, unsigned Seed) {
  std::mt19937 random(Seed);
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x)
      B.ScanLine(y)[x] = static_cast<std::uint32_t>(random());
}

}  // namespace testsupport
