// Draws a whole run of line-to items (one layer, one set of attributes) in one piece, by the
// fastest way that gives the pixels the item-by-item drawing gives, or declines it.
#pragma once

#include "plotvane/chart/DisplayList.h"
#include "plotvane/chart/ItemPainter.h"
#include "plotvane/chart/MarkBatch.h"
#include "plotvane/chart/RenderPass.h"

namespace zrb {

// Makes every pass draw item by item, as the straightforward renderer does, so that a test can
// compare its pixels with those of the runs drawn in one piece. Off unless a test turns it on.
void SetStraightforwardRendering(bool Value);
bool StraightforwardRendering();

// Works for one render pass with the pass's painter and the list being drawn.
class TRunWalker {
 public:
  // Shorter runs are drawn item by item: they cost little, and their polylines stay as the
  // renderer's batching makes them.
  static constexpr int kMinRunLength = 1024;

  TRunWalker(TItemPainter& Painter, TRenderPass& Pass, const TDisplayList& List)
      : FPainter(Painter), FPass(Pass), FList(List), FMarks(Painter, Pass, List) {}

  // A run of marks goes to the mark batch. Otherwise:
  // Draws Run, the pass's pen width already set for it, and returns true; or returns false,
  // having drawn nothing, for a short run or one with a point that is not finite. A pen that
  // is styled, wider than one pixel, null or not in copy mode gets every point, as the items
  // would add them; only a solid one-pixel pen in copy mode gets a thinned line.
  bool Draw(const TDisplayList::TRunView& Run);

 private:
  void Emit(platform::TPoint P);
  // Visit(TPoint) for every point of Run in order, mapped to the canvas.
  template <class TVisit>
  void ForEachMapped(const TDisplayList::TRunView& Run, TVisit&& Visit);
  // Any pen: every point added to the polyline, as item by item.
  void DrawEach(const TDisplayList::TRunView& Run);
  // Any layer: every point mapped, each pixel column thinned.
  void DrawThinned(const TDisplayList::TRunView& Run);
  // A linear layer whose X never decreases along the run: columns and the invisible ends are
  // found by search, and of a column only its first, last and extreme values are mapped.
  void DrawMonotone(const TDisplayList::TRunView& Run);

  TItemPainter& FPainter;
  TRenderPass& FPass;
  const TDisplayList& FList;
  TMarkBatch FMarks;
  bool FHasLast = false;
  platform::TPoint FLast;
};

}  // namespace zrb
