// Reads the fuzzer's bytes as a stream of small decisions; past the end every value is zero, so
// any input, however short, is a complete program of operations.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/Screen.h"

namespace fuzz {

class TFuzzInput {
 public:
  TFuzzInput(const std::uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}

  bool Empty() const { return FAt >= FSize; }
  std::uint8_t Byte() { return FAt < FSize ? FData[FAt++] : 0; }
  bool Bool() { return Byte() & 1; }
  // Lo..Hi inclusive.
  int Range(int Lo, int Hi) {
    const std::uint32_t span = static_cast<std::uint32_t>(Hi - Lo) + 1;
    return Lo + static_cast<int>(Word() % span);
  }
  std::uint32_t Word() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v = (v << 8) | Byte();
    return v;
  }
  // Mostly ordinary values, sometimes the hostile ones: the ends of the int range, zero.
  int Int() {
    switch (Byte() % 8) {
      case 0:
        return std::numeric_limits<int>::max();
      case 1:
        return std::numeric_limits<int>::min();
      case 2:
        return 0;
      case 3:
        return static_cast<int>(Word());
      default:
        return static_cast<int>(static_cast<std::int8_t>(Byte())) * 8;
    }
  }
  // Mostly small values, sometimes NaN, infinities, denormals, huge and tiny ones.
  double Double() {
    switch (Byte() % 12) {
      case 0:
        return std::numeric_limits<double>::quiet_NaN();
      case 1:
        return std::numeric_limits<double>::infinity();
      case 2:
        return -std::numeric_limits<double>::infinity();
      case 3:
        return std::numeric_limits<double>::denorm_min();
      case 4:
        return (Bool() ? 1 : -1) * std::numeric_limits<double>::max();
      case 5: {
        std::uint64_t bits = (static_cast<std::uint64_t>(Word()) << 32) | Word();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
      }
      case 6:
        return std::ldexp(static_cast<double>(static_cast<std::int16_t>(Word())), Range(-60, 60));
      default:
        return static_cast<double>(static_cast<std::int16_t>(Word() & 0xFFFF)) / 64;
    }
  }
  std::string Text() {
    const int n = Byte() % 24;
    std::string s;
    for (int i = 0; i < n; ++i)
      s += static_cast<char>(Byte());
    return s;
  }

 private:
  const std::uint8_t* FData;
  std::size_t FSize;
  std::size_t FAt = 0;
};

// What every target needs once: no window system, text of fixed metrics, no dialogs.
inline void QuietPlatform() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::SetTextEngine(platform::MakeFixedMetricsTextEngine());
  platform::SetMessageBoxHandler([](const std::string&) {});
}

}  // namespace fuzz
