// Drawing a scene with one of the platform's shortcuts and again without it, for the tests
// that hold each shortcut to the pixels of the general code.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "plotvane/platform/Graphics.h"

namespace graphics_test {

// Noise in every bit, the unused top byte included, so that a copy that forgets to mask or an
// XOR that runs twice shows.
inline void FillNoise(platform::TBitmap& B, unsigned Seed) {
  std::mt19937 random(Seed);
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x)
      B.ScanLine(y)[x] = static_cast<std::uint32_t>(random());
}

// Empty when equal; otherwise the first differing pixel and how many differ.
inline std::string BitsDiff(const platform::TBitmap& A, const platform::TBitmap& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return "sizes differ";
  long count = 0;
  std::string first;
  for (int y = 0; y < A.Height(); ++y)
    for (int x = 0; x < A.Width(); ++x)
      if (A.ScanLine(y)[x] != B.ScanLine(y)[x] && count++ == 0)
        first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return count == 0 ? std::string() : first + "; " + std::to_string(count) + " pixels differ";
}

// Draws Scene on a fresh noisy bitmap twice, with Flag on and off, and compares.
inline std::string FastAgainstGeneral(bool platform::TFastPaths::*Flag, int Width, int Height,
                                      const std::function<void(platform::TBitmap&)>& Scene) {
  platform::TBitmap fast(Width, Height), general(Width, Height);
  FillNoise(fast, 7);
  FillNoise(general, 7);
  Scene(fast);
  platform::FastPaths().*Flag = false;
  Scene(general);
  platform::FastPaths().*Flag = true;
  return BitsDiff(fast, general);
}

}  // namespace graphics_test
