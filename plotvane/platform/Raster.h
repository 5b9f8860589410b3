// Pixel-level building blocks of the device layer: the sixteen raster operations, the colour
// conversions between COLORREF values and stored pixels, and integer helpers for the exact
// line and edge arithmetic.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plotvane/platform/Types.h"

namespace platform {

// Binary raster operations, numbered as the classic device context numbers them (1 ... 16).
// P is the source colour (pen, background or brush), D the destination pixel.
enum class TRop2 {
  Black = 1,    // 0
  NotMergePen,  // ~(D | P)
  MaskNotPen,   // D & ~P
  NotCopyPen,   // ~P
  MaskPenNot,   // P & ~D
  Not,          // ~D
  XorPen,       // D ^ P
  NotMaskPen,   // ~(D & P)
  MaskPen,      // D & P
  NotXorPen,    // ~(D ^ P)
  Nop,          // D
  MergeNotPen,  // D | ~P
  CopyPen,      // P
  MergePenNot,  // P | ~D
  MergePen,     // D | P
  White         // 1
};

// Stored pixels are 0x00RRGGBB; only the low 24 bits carry colour, and every write keeps the top
// byte clear so that inverting operations do not leave stray bits behind.
inline constexpr std::uint32_t kPixelMask = 0x00FFFFFFu;

inline constexpr std::uint32_t ApplyRop2(TRop2 Rop, std::uint32_t D, std::uint32_t P) {
  switch (Rop) {
    case TRop2::Black:
      return 0;
    case TRop2::NotMergePen:
      return ~(D | P) & kPixelMask;
    case TRop2::MaskNotPen:
      return D & ~P & kPixelMask;
    case TRop2::NotCopyPen:
      return ~P & kPixelMask;
    case TRop2::MaskPenNot:
      return P & ~D & kPixelMask;
    case TRop2::Not:
      return ~D & kPixelMask;
    case TRop2::XorPen:
      return (D ^ P) & kPixelMask;
    case TRop2::NotMaskPen:
      return ~(D & P) & kPixelMask;
    case TRop2::MaskPen:
      return D & P & kPixelMask;
    case TRop2::NotXorPen:
      return ~(D ^ P) & kPixelMask;
    case TRop2::Nop:
      return D;
    case TRop2::MergeNotPen:
      return (D | ~P) & kPixelMask;
    case TRop2::CopyPen:
      return P & kPixelMask;
    case TRop2::MergePenNot:
      return (P | ~D) & kPixelMask;
    case TRop2::MergePen:
      return (D | P) & kPixelMask;
    case TRop2::White:
      return kPixelMask;
  }
  return D;
}

// Count pixels from To set to Value: rows of solid fills and clears, at the speed of memset.
// (A loop of unknown length is left unvectorised at the optimisation level of a release build;
// these are written out in vector stores, 32 bytes wide where the processor has them.)
void FillPixels(std::uint32_t* To, std::size_t Count, std::uint32_t Value);
// Count pixels from From to To with the top byte cleared (a source written through ScanLine may
// carry one), at the speed of memcpy. The two ranges do not overlap.
void CopyPixels(std::uint32_t* __restrict To, const std::uint32_t* __restrict From,
                std::size_t Count);

// COLORREF (0x00BBGGRR) <-> stored pixel (0x00RRGGBB). System colours are resolved first.
inline std::uint32_t ColorRefToPixel(TColor Color) {
  // Only system colours need the table; plain colours are converted here, without a call.
  auto c = static_cast<std::uint32_t>(Color);
  if ((c & 0xFF000000u) == 0x80000000u) c = static_cast<std::uint32_t>(ColorToRGB(Color));
  c &= 0x00FFFFFFu;
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline constexpr TColor PixelToColorRef(std::uint32_t Pixel) {
  return static_cast<TColor>(((Pixel & 0xFFu) << 16) | (Pixel & 0xFF00u) | ((Pixel >> 16) & 0xFFu));
}

// Integer division rounding towards minus and plus infinity (the divisor is positive).
template <class T>
inline constexpr T FloorDiv(T A, T B) {
  const T q = A / B;
  return (A % B != 0 && A < 0) ? q - 1 : q;
}
template <class T>
inline constexpr T CeilDiv(T A, T B) {
  const T q = A / B;
  return (A % B != 0 && A > 0) ? q + 1 : q;
}

}  // namespace platform
