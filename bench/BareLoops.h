// Reference loops that the benchmarks measure the chart against: plain code with none of the
// chart's rules, so a ratio to them says what the chart's own work costs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace bench {

// A plain Bresenham walk into a 32-bit buffer of Stride pixels a row, start pixel in and end pixel
// out; both ends inside the buffer.
inline void BareLine(std::uint32_t* Bits, int Stride, int X0, int Y0, int X1, int Y1,
                     std::uint32_t C) {
  const int dx = std::abs(X1 - X0), dy = std::abs(Y1 - Y0);
  const int sx = X1 > X0 ? 1 : -1, sy = Y1 > Y0 ? Stride : -Stride;
  std::uint32_t* p = Bits + static_cast<std::ptrdiff_t>(Y0) * Stride + X0;
  if (dx >= dy) {
    int err = 2 * dy - dx;
    for (int i = 0; i < dx; ++i) {
      *p = C;
      p += sx;
      if (err > 0) {
        p += sy;
        err -= 2 * dx;
      }
      err += 2 * dy;
    }
  } else {
    int err = 2 * dx - dy;
    for (int i = 0; i < dy; ++i) {
      *p = C;
      p += sy;
      if (err > 0) {
        p += sx;
        err -= 2 * dy;
      }
      err += 2 * dx;
    }
  }
}

}  // namespace bench
