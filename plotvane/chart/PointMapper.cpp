#include "plotvane/chart/PointMapper.h"

#include <algorithm>
#include <cmath>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/RenderPass.h"

namespace zrb {

namespace {

// The canvas coordinate from a control pixel already held to the clamp band.
inline int ToCanvas(double Clamped, long long Shift) {
  return SaturatingAdd(static_cast<long long>(Clamped), Shift);
}

// First pass, free of branches: the double result held to the clamp band, and whether double
// arithmetic settles it (the test of detail::LinearAxisValue).
inline double FastPixel(double V, const TLinearAxis& A, bool& Settled) {
  const double scaled = V * A.FactorD;
  const double a = scaled + A.OffsetD;
  constexpr double shifter = 6755399441055744.0;
  const double nearest = (a + shifter) - shifter;
  const double tolerance = (std::fabs(scaled) + std::fabs(A.OffsetD)) * 0x1p-48 + 0x1p-16;
  Settled = (std::fabs(a) < 2e9) & (0.5 - std::fabs(a - nearest) > tolerance);
  // Written so that a NaN (an infinite double coefficient times zero, never settled) gives a
  // number too, which the second pass then replaces.
  constexpr double limit = kPixelClampLimit;
  return nearest >= -limit ? (nearest <= limit ? nearest : limit) : -limit;
}

int ExactPixel(double V, const TLinearAxis& A) {
  const long long p = detail::ClampRoundPixel(detail::ExtendedLinearValue(V, *A.Factor, *A.Offset));
  return SaturatingAdd(std::clamp<long long>(p, -kPixelClampLimit, kPixelClampLimit), A.Shift);
}

}  // namespace

void MapLinearPoints(const TWorldPoint* Points, int Count, const TLinearAxis& X,
                     const TLinearAxis& Y, platform::TPoint* Out) {
  bool settled[kMapChunk];
  for (int k = 0; k < Count; ++k) {
    bool sx, sy;
    const double px = FastPixel(Points[k].X, X, sx);
    const double py = FastPixel(Points[k].Y, Y, sy);
    Out[k].X = ToCanvas(px, X.Shift);
    Out[k].Y = ToCanvas(py, Y.Shift);
    settled[k] = sx & sy;
  }
  for (int k = 0; k < Count; ++k) {
    if (settled[k]) continue;
    Out[k].X = ExactPixel(Points[k].X, X);
    Out[k].Y = ExactPixel(Points[k].Y, Y);
  }
}

}  // namespace zrb
