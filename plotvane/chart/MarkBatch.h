// Draws a run of mark items (one layer, one set of attributes) in one piece: the attributes are
// set once, the points mapped in a tight loop, and the marks handed to the canvas together.
#pragma once

#include "plotvane/chart/DisplayList.h"
#include "plotvane/chart/ItemPainter.h"
#include "plotvane/chart/RenderPass.h"

namespace zrb {

class TMarkBatch {
 public:
  TMarkBatch(TItemPainter& Painter, TRenderPass& Pass, const TDisplayList& List)
      : FPainter(Painter), FPass(Pass), FList(List) {}

  // Draws Run, the pass's pen width already set for it, with the pixels and the pass and canvas
  // state its items leave when drawn one by one, and returns true; or returns false, having
  // drawn nothing, for a run it does not take (not marks, or a mark type it does not batch).
  bool Draw(const TDisplayList::TRunView& Run);

 private:
  TItemPainter& FPainter;
  TRenderPass& FPass;
  const TDisplayList& FList;
};

}  // namespace zrb
