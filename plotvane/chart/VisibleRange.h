// Searches over the points of a run whose canvas column never moves backwards, so that a long
// run is cut into its pixel columns and its invisible ends without mapping every point.
#pragma once

namespace zrb {

// The first index in [From, To) for which Past(index) holds, or To; Past must be false up to
// some index and true from there on. Steps out from From in doubling strides before it halves,
// so a short answer costs a few probes and a long one about two logarithms.
template <class TPast>
int FirstPast(int From, int To, TPast&& Past) {
  int lo = From;  // every index below lo is not past
  long long step = 1;
  int hi = From;
  for (;;) {
    hi = lo + step >= To ? To : static_cast<int>(lo + step);
    if (hi == To || Past(hi - 1)) break;
    lo = hi;
    step *= 2;
  }
  // Past is false below lo; the answer lies in [lo, hi], with hi == To or Past(hi - 1).
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (Past(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

}  // namespace zrb
