// Reads the fuzzer's bytes as a stream of small decisions; past the end every value is zero, so
// any input, however short, is a complete program of operations.
//
// Each decision takes as few bytes as its choices need, and most values fall where they change
// what is drawn: coordinates inside or near the ranges shown, pixels inside or near the control,
// small counts. The hostile values (NaN, infinities, the ends of the int range) stay in the mix
// at a few percent, so they are tried without crowding out everything else.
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
  std::size_t Left() const { return FAt < FSize ? FSize - FAt : 0; }
  std::uint8_t Byte() { return FAt < FSize ? FData[FAt++] : 0; }
  bool Bool() { return Byte() & 1; }
  // One in N (N <= 256).
  bool OneIn(int N) { return Byte() % N == 0; }
  // Lo..Hi inclusive, from one byte when the span allows, two otherwise.
  int Range(int Lo, int Hi) {
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(Hi) - Lo) + 1;
    const std::uint32_t raw = span <= 256 ? Byte() : span <= 65536 ? Word16() : Word();
    return static_cast<int>(static_cast<std::int64_t>(Lo) + (span == 0 ? raw : raw % span));
  }
  std::uint32_t Word16() { return (static_cast<std::uint32_t>(Byte()) << 8) | Byte(); }
  std::uint32_t Word() { return (Word16() << 16) | Word16(); }

  // A pixel count or offset: mostly -16..207, sometimes up to +-2047, rarely an end of the int
  // range or a value just past the chart's size bounds (which makes every later paint of the
  // chart cost its full size: rare enough that most inputs stay fast).
  int Int() {
    const std::uint8_t b = Byte();
    if (b < 224) return static_cast<int>(b) - 16;
    if (b < 250) return static_cast<int>(static_cast<std::int16_t>(Word16())) / 16;
    static constexpr int edges[] = {std::numeric_limits<int>::max(),
                                    std::numeric_limits<int>::min(),
                                    0,
                                    -1,
                                    32767,
                                    32768,
                                    -32768,
                                    65535,
                                    1 << 20,
                                    -(1 << 20),
                                    std::numeric_limits<int>::max() / 2};
    return edges[(b - 250 + Byte()) % std::size(edges)];
  }

  // A value on an axis that shows Lo..Hi: mostly a point of that span or a little beyond it,
  // sometimes far outside, rarely NaN, an infinity, the largest or smallest doubles or any bit
  // pattern.
  double Value(double Lo = 0.0, double Hi = 1.0) {
    if (!std::isfinite(Lo) || !std::isfinite(Hi) || !std::isfinite(Hi - Lo)) Lo = 0.0, Hi = 1.0;
    const std::uint8_t b = Byte();
    if (b < 192) return Lo + (Hi - Lo) * ((static_cast<double>(b) - 16.0) / 160.0);
    if (b < 224) {
      // Off the shown span by up to 2^±24 of its width, either side.
      const double t =
          std::ldexp(static_cast<double>(static_cast<std::int8_t>(Byte())), Range(-24, 24));
      return Lo + (Hi - Lo) * t;
    }
    if (b < 240) return static_cast<double>(static_cast<std::int16_t>(Word16())) / 64.0;
    return Edge(b - 240);
  }
  // A width, factor or percentage: mostly 0..Typical, rarely the hostile values.
  double Amount(double Typical) {
    const std::uint8_t b = Byte();
    if (b < 224) return Typical * static_cast<double>(b) / 200.0;
    if (b < 240) return std::ldexp(1.0, Range(-40, 40));
    return Edge(b - 240);
  }

  // Text of up to 15 characters: letters, digits and spaces mostly, sometimes a control
  // character, a byte of a multi-byte character, a markup character or NUL.
  std::string Text() {
    const int n = Byte() % 16;
    std::string s;
    for (int i = 0; i < n; ++i) {
      const std::uint8_t b = Byte();
      static constexpr char plain[] = "abcxyzABC0123456789 .-+e";
      static constexpr char odd[] = {'\0',   '\t',   '\n',   '\r',   '\x01', '\x1b', '\x7f', '<',
                                     '>',    '&',    '"',    '\'',   '%',    '\\',   '/',    '\xc3',
                                     '\xa9', '\xe2', '\x82', '\xac', '\xff', '\xf0', ':',    ']'};
      s += b < 200 ? plain[b % (sizeof plain - 1)] : odd[b % sizeof odd];
    }
    return s;
  }

 private:
  double Edge(int Which) {
    switch (Which) {
      case 0:
        return std::numeric_limits<double>::quiet_NaN();
      case 1:
        return std::numeric_limits<double>::infinity();
      case 2:
        return -std::numeric_limits<double>::infinity();
      case 3:
        return std::numeric_limits<double>::max();
      case 4:
        return -std::numeric_limits<double>::max();
      case 5:
        return std::numeric_limits<double>::denorm_min();
      case 6:
        return 1e-300;
      case 7:
        return -0.0;
      case 8:
        return 1e-100;
      case 9:
        return 1e308;
      case 10:
        return -1e308;
      case 11:
        return 4.5e15;
      default: {
        const std::uint64_t bits = (static_cast<std::uint64_t>(Word()) << 32) | Word();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
      }
    }
  }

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
