/*
 * Fills and copies runs of 32-bit pixels with the widest vector stores the processor offers. Each
 * kernel handles whole blocks from the start of the run and returns how many pixels it did;
 * FillPixels and CopyPixels finish from that index one pixel at a time. Without x86 kernels the
 * index stays 0 and those closing loops do all the work.
 */
#include <cstddef>
#include <cstdint>

#include "plotvane/platform/Raster.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define PLOTVANE_X86_KERNELS 1
#endif

namespace platform {

namespace {

#if defined(PLOTVANE_X86_KERNELS)

// The processor is asked once, on the first call; later calls read the stored answer.
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// The target attribute permits AVX2 instructions in this function alone, whatever the rest is
// compiled for, so it may run only after HasAvx2 returned true.
[[gnu::target("avx2")]] std::size_t FillAvx2(std::uint32_t* To, std::size_t Count,
                                             std::uint32_t Value) {
  const __m256i v = _mm256_set1_epi32(static_cast<int>(Value));
  std::size_t i = 0;
  // Four registers of 8 pixels a round. With Count = 77 this loop does 64, the next one 8, and the
  // returned 72 leaves 5 to the caller. The unaligned stores let a run begin at any pixel of a
  // row.
  for (; i + 32 <= Count; i += 32) {
    auto* p = reinterpret_cast<__m256i*>(To + i);
    _mm256_storeu_si256(p, v);
    _mm256_storeu_si256(p + 1, v);
    _mm256_storeu_si256(p + 2, v);
    _mm256_storeu_si256(p + 3, v);
  }
  for (; i + 8 <= Count; i += 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(To + i), v);
  return i;
}

[[gnu::target("avx2")]] std::size_t CopyAvx2(std::uint32_t* __restrict To,
                                             const std::uint32_t* __restrict From,
                                             std::size_t Count) {
  // One mask per 32-bit lane clears the top byte of 8 pixels at once.
  const __m256i mask = _mm256_set1_epi32(static_cast<int>(kPixelMask));
  std::size_t i = 0;
  for (; i + 32 <= Count; i += 32) {
    const auto* f = reinterpret_cast<const __m256i*>(From + i);
    auto* t = reinterpret_cast<__m256i*>(To + i);
    const __m256i a = _mm256_loadu_si256(f), b = _mm256_loadu_si256(f + 1);
    const __m256i c = _mm256_loadu_si256(f + 2), d = _mm256_loadu_si256(f + 3);
    _mm256_storeu_si256(t, _mm256_and_si256(a, mask));
    _mm256_storeu_si256(t + 1, _mm256_and_si256(b, mask));
    _mm256_storeu_si256(t + 2, _mm256_and_si256(c, mask));
    _mm256_storeu_si256(t + 3, _mm256_and_si256(d, mask));
  }
  for (; i + 8 <= Count; i += 8)
    _mm256_storeu_si256(
        reinterpret_cast<__m256i*>(To + i),
        _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(From + i)), mask));
  return i;
}

// The same scheme with 4 pixels per register: Count = 23 gives 16, then 4, and returns 20.
std::size_t FillSse2(std::uint32_t* To, std::size_t Count, std::uint32_t Value) {
  const __m128i v = _mm_set1_epi32(static_cast<int>(Value));
  std::size_t i = 0;
  for (; i + 16 <= Count; i += 16) {
    auto* p = reinterpret_cast<__m128i*>(To + i);
    _mm_storeu_si128(p, v);
    _mm_storeu_si128(p + 1, v);
    _mm_storeu_si128(p + 2, v);
    _mm_storeu_si128(p + 3, v);
  }
  for (; i + 4 <= Count; i += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(To + i), v);
  return i;
}

std::size_t CopySse2(std::uint32_t* __restrict To, const std::uint32_t* __restrict From,
                     std::size_t Count) {
  const __m128i mask = _mm_set1_epi32(static_cast<int>(kPixelMask));
  std::size_t i = 0;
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
  // Stops while fewer than 4 pixels remain, as a full register would reach beyond the run.
  for (; i + 4 <= Count; i += 4)
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(To + i),
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(From + i)), mask));
  return i;
}

#endif

}  // namespace

// From this many pixels on, the processor's string instructions win: they write whole cache
// lines without reading them first, as memset and memcpy do.
constexpr std::size_t kStringPixels = 512;

// Value is stored as it comes, so the caller must pass it with a clear top byte. A Count of 0
// writes nothing.
void FillPixels(std::uint32_t* To, std::size_t Count, std::uint32_t Value) {
  std::size_t i = 0;
#if defined(__x86_64__)
  if (Count >= kStringPixels) {
    void* to = To;
    std::size_t n = Count;
    // The instruction advances the address and counts down to zero, hence the copies as in-out
    // operands; the memory clobber tells the compiler that the pixels have changed.
    __asm__ volatile("rep stosl" : "+D"(to), "+c"(n) : "a"(Value) : "memory");
    return;
  }
#endif
#if defined(PLOTVANE_X86_KERNELS)
  i = HasAvx2() ? FillAvx2(To, Count, Value) : FillSse2(To, Count, Value);
#endif
  for (; i < Count; ++i)
    To[i] = Value;
}

void CopyPixels(std::uint32_t* __restrict To, const std::uint32_t* __restrict From,
                std::size_t Count) {
  std::size_t i = 0;
#if defined(PLOTVANE_X86_KERNELS)
  // Long runs take the kernels too: a plain string copy would carry the source's top bytes along.
  i = HasAvx2() ? CopyAvx2(To, From, Count) : CopySse2(To, From, Count);
#endif
  // The leftover pixels need the mask as well, or the end of a row would differ from its blocks.
  for (; i < Count; ++i)
    To[i] = From[i] & kPixelMask;
}

}  // namespace platform
