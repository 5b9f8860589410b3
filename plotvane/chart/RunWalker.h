// Draws a whole run of line-to items (one layer, one set of attributes) in one piece, by the
// fastest way that gives the pixels the item-by-item drawing gives, or declines it.
#pragma once

#include <vector>

#include "plotvane/chart/DisplayList.h"
#include "plotvane/chart/ItemPainter.h"
#include "plotvane/chart/MarkBatch.h"
#include "plotvane/chart/PassMapping.h"
#include "plotvane/chart/RenderPass.h"

namespace zrb {

// Works for one render pass with the pass's painter and the list being drawn.
class TRunWalker {
 public:
  // A pixel column holding at least this many points of a run whose X only grows is found by
  // search; sparser ones are walked point by point, which costs less there.
  static constexpr int kDenseColumn = 8;
  // Runs of at least this many points share their per-column work among the render threads.
  static constexpr int kParallelRun = 1'000'000;

  TRunWalker(TItemPainter& Painter, TRenderPass& Pass, const TDisplayList& List)
      : FPainter(Painter),
        FMap(Painter.Mapping()),
        FPass(Pass),
        FList(List),
        FMarks(Painter, Pass, List) {}

  // A run of marks goes to the mark batch. Otherwise:
  // Draws Run, the pass's pen width already set for it, and returns true; or returns false,
  // having drawn nothing, for a run it does not take (a single point, one that is not finite).
  // A pen that is styled, wider than one pixel, null or not in copy mode gets every point, as
  // the items would add them; only a solid one-pixel pen in copy mode gets a thinned line.
  bool Draw(const TDisplayList::TRunView& Run);

 private:
  // The points one piece of a run keeps, in order; consecutive equal ones are left to Emit.
  using TKept = std::vector<platform::TPoint>;

  void Emit(platform::TPoint P);
  // Any pen: every point added to the polyline, as item by item.
  void DrawEach(const TDisplayList::TRunView& Run);
  // Any layer: every point mapped, each pixel column thinned.
  void DrawThinned(const TDisplayList::TRunView& Run);
  // Items [From, To) of Run mapped and thinned into Out; Final when the run ends there.
  template <class TSink>
  void Thin(const TDisplayList::TRunView& Run, int From, int To, bool Final, TSink&& Sink) const;
  // A linear layer whose X never decreases along the run: the invisible ends and the dense
  // columns are found by search, and of a column only its first, last and extreme values are
  // mapped.
  void DrawMonotone(const TDisplayList::TRunView& Run);
  // Items [From, To) of such a run, From and To at the start of a column (or the run's ends).
  template <class TSink>
  void Monotone(const TDisplayList::TRunView& Run, int From, int To, TSink&& Sink) const;
  // The number of pieces a run of Count points is cut into for the render threads.
  static int Pieces(int Count);

  TItemPainter& FPainter;
  const TPassMapping& FMap;
  TRenderPass& FPass;
  const TDisplayList& FList;
  TMarkBatch FMarks;
  bool FHasLast = false;
  platform::TPoint FLast;
  // Of the monotone run being drawn: the canvas width and which way its columns run.
  int FWidth = 0;
  bool FRightwards = true;
};

}  // namespace zrb
