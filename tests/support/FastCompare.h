// Holding a fast path to the pixels of the straightforward code: a scene drawn with a shortcut
// on and again with it off, the two pictures compared by the one pixel comparison. The chart's
// shortcuts build on this in ShortcutCompare.h.
#pragma once

#include <functional>
#include <string>

#include "plotvane/platform/Graphics.h"
#include "tests/support/PixelCompare.h"

namespace testsupport {

// Sets a set of switches (platform::FastPaths(), zrb::RenderShortcuts()) to Value for as long as
// it lives, and puts back what they were, also when the test fails half-way.
template <class TSwitches>
class TSwitchesScope {
 public:
  TSwitchesScope(TSwitches& Switches, const TSwitches& Value)
      : FSwitches(Switches), FSaved(Switches) {
    FSwitches = Value;
  }
  ~TSwitchesScope() { FSwitches = FSaved; }
  TSwitchesScope(const TSwitchesScope&) = delete;
  TSwitchesScope& operator=(const TSwitchesScope&) = delete;

 private:
  TSwitches& FSwitches;
  TSwitches FSaved;
};

// Draws Scene on a fresh noisy bitmap twice, with the platform's shortcut Flag on and off, and
// compares every stored bit: "" when the two agree, else what differs.
inline std::string FastAgainstGeneral(bool platform::TFastPaths::*Flag, int Width, int Height,
                                      const std::function<void(platform::TBitmap&)>& Scene) {
  platform::TBitmap fast(Width, Height), general(Width, Height);
  FillNoise(fast, 7);
  FillNoise(general, 7);
  Scene(fast);
  {
    platform::TFastPaths off = platform::FastPaths();
    off.*Flag = false;
    const TSwitchesScope scope(platform::FastPaths(), off);
    Scene(general);
  }
  return ComparePixels(fast, general, TPixelBits::Stored).Text("with the shortcut", "without");
}

}  // namespace testsupport
