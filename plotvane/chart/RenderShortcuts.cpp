#include "plotvane/chart/RenderShortcuts.h"

namespace zrb {

// One object for the whole program, out of line so that every library and executable sees the
// same switches.
TRenderShortcuts& RenderShortcuts() {
  static TRenderShortcuts shortcuts;
  return shortcuts;
}

}  // namespace zrb
