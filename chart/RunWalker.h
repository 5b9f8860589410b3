// Draws a whole run of line-to items (one layer, one set of attributes) in one piece, by the
// fastest way that gives the pixels the item-by-item drawing gives, or declines it.
#pragma once

#include "plotvane/chart/DisplayList.h"
#include "plotvane/chart/ItemPainter.h"
#include "plotvane/chart/RenderPass.h"

namespace zrb {

// Makes every pass draw item by item, as the straightforward renderer does, so that a test can
// compare its pixels with those of the runs drawn in one piece. Off unless a test turns it on.
void SetStraightforwardRendering(bool Value);
bool StraightforwardRendering();

class TRunWalker {
 public:
  // Shorter runs are drawn item by item: they cost little, and their polylines stay as the
  // renderer's batching makes them.
  static constexpr int kMinRunLength = 1024;

  TRunWalker(TItemPainter& Painter, TRenderPass& Pass, const TDisplayList& List)
      : FPainter(Painter), FPass(Pass), FList(List) {}

  // Draws Run, the pass's pen width already set for it, and returns true; or returns false,
  // having drawn nothing, when it cannot show that the pixels stay those of the items drawn one
  // by one: a pen that is styled, wider than one pixel, not in copy mode or null, or points
  // that are not all finite.
  bool Draw(const TDisplayList::TRunView& Run);

 private:
  void Emit(platform::TPoint P);
  // Any layer: every point mapped, each pixel column thinned.
  void DrawThinned(const TDisplayList::TRunView& Run);
  // A linear layer whose X never decreases along the run: columns and the invisible ends are
  // found by search, and of a column only its first, last and extreme values are mapped.
  void DrawMonotone(const TDisplayList::TRunView& Run);

  TItemPainter& FPainter;
  TRenderPass& FPass;
  const TDisplayList& FList;
  bool FHasLast = false;
  platform::TPoint FLast;
};

}  // namespace zrb
