// Pixel-level building blocks of the device layer: the sixteen raster operations, the colour
// conversions between COLORREF values and stored pixels, and integer helpers for the exact
// line and edge arithmetic.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plotvane/platform/Types.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Count pixels from To set to Value: rows of solid fills and clears. Written out in 16-byte
// stores, as the compiler leaves a loop of unknown length unvectorised at the optimisation level
// of a release build; it runs at the speed of memset.
inline void FillPixels(std::uint32_t* To, std::size_t Count, std::uint32_t Value) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi32(static_cast<int>(Value));
  for (; i + 16 <= Count; i += 16) {
    auto* p = reinterpret_cast<__m128i*>(To + i);
    _mm_storeu_si128(p, v);
    _mm_storeu_si128(p + 1, v);
    _mm_storeu_si128(p + 2, v);
    _mm_storeu_si128(p + 3, v);
  }
  for (; i + 4 <= Count; i += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(To + i), v);
#endif
  for (; i < Count; ++i)
    To[i] = Value;
}

// Count pixels from From to To with the top byte cleared (a source written through ScanLine may
// carry one), at the speed of memcpy. The two ranges do not overlap.
inline void CopyPixels(std::uint32_t* __restrict To, const std::uint32_t* __restrict From,
                       std::size_t Count) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i mask = _mm_set1_epi32(static_cast<int>(0x00FFFFFFu));
  for (; i + 16 <= Count; i += 16) {
    const auto* f = reinterpret_cast<const __m128i*>(From + i);
    auto* t = reinterpret_cast<__m128i*>(To + i);
    const __m128i a = _mm_loadu_si128(f), b = _mm_loadu_si128(f + 1);
    const __m128i c = _mm_loadu_si128(f + 2), d = _mm_loadu_si128(f + 3);
    _mm_storeu_si128(t, _mm_and_si128(a, mask));
    _mm_storeu_si128(t + 1, _mm_and_si128(b, mask));
    _mm_storeu_si128(t + 2, _mm_and_si128(c, mask));
    _mm_storeu_si128(t + 3, _mm_and_si128(d, mask));
  }
  for (; i + 4 <= Count; i += 4)
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(To + i),
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(From + i)), mask));
#endif
  for (; i < Count; ++i)
    To[i] = From[i] & 0x00FFFFFFu;
}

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
