// The one rule that keeps a range's ends finite, shared by the fits to the data and the zooms.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace zrb::detail {

// Keeps both ends of a range finite: an end beyond the largest double becomes the largest
// double. The span may then exceed what a double holds; the mapping and the range arithmetic
// take it in extended precision. Finite ends are left exactly as they are.
inline void KeepFinite(long double& Lo, long double& Hi) {
  constexpr long double m = DBL_MAX;
  if (std::isnan(Lo) || std::isnan(Hi)) return;  // refused by the range setter anyway
  Lo = std::clamp(Lo, -m, m);
  Hi = std::clamp(Hi, -m, m);
}

}  // namespace zrb::detail
