// Text measured and drawn by the fixed-metrics engine for the life of a scope, so that what a
// test draws does not depend on the fonts of the machine.
#pragma once

#include <memory>

#include "plotvane/platform/Graphics.h"

namespace testsupport {

// Declare it before the controls that draw text, so that it outlives them.
class TFixedTextScope {
 public:
  explicit TFixedTextScope(int CharWidth = 8, int CharHeight = 16)
      : FPrevious(
            platform::SetTextEngine(platform::MakeFixedMetricsTextEngine(CharWidth, CharHeight))) {}
  ~TFixedTextScope() { platform::SetTextEngine(FPrevious); }
  TFixedTextScope(const TFixedTextScope&) = delete;
  TFixedTextScope& operator=(const TFixedTextScope&) = delete;

 private:
  std::shared_ptr<platform::TTextEngine> FPrevious;
};

}  // namespace testsupport
