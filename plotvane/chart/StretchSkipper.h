// Passes a render pass over stretches of the display list that cannot reach the picture, as the
// list's index finds them, leaving the pass in the state that walking them would have left.
//
// A stretch is passed over only when every item of it provably leaves no pixel on the canvas:
// its points, the start points of its line-tos and whatever pen widths, heads, text or offsets
// add around them map outside the canvas, and its marks and error bars lie outside their
// layer's ranges. What its items set for the items after them is then set by replaying, in
// order, the few items that set it last: the last line-to (pen and brush), the last move-to or
// line-to (the pen position, as a move) and the last item of each attribute-setting kind, each
// of which draws off the canvas. The polyline gathered so far ends at the stretch, which changes
// no pixel as everything after it up to the stretch's end is off the canvas; a stretch whose
// dashed lines would run on into the items after it is passed over only where the line ends.
#pragma once

#include <array>
#include <cstdint>

#include "plotvane/chart/DisplayIndex.h"
#include "plotvane/chart/DisplayList.h"
#include "plotvane/chart/ItemPainter.h"
#include "plotvane/chart/RenderPass.h"

namespace zrb {

class TCustomPlotvane;

// Items passed over by every pass so far, for tests that check a shortcut is taken at all.
std::int64_t ItemsPassedOver();

class TStretchSkipper {
 public:
  // Off for a pass whose PassOver shortcut is off, whose canvas records vectors or draws in a mode
  // other than copy, or that hides a layer or a class (hidden items leave no state).
  TStretchSkipper(const TCustomPlotvane& Chart, TItemPainter& Painter, TRenderPass& Pass,
                  const TDisplayList& List, int Count, bool Enabled);

  // The first item from Index on that the pass must walk; the items before it are passed over.
  // Cheap to ask for every item: it looks at the index only once per leaf.
  int Next(int Index) {
    if (!FEnabled || Index < FQuietUntil) return Index;
    return Lookup(Index);
  }

 private:
  int Lookup(int Index);
  bool Invisible(const TStretch& S) const;
  // Whether the item at Index ends a pending polyline when it is walked.
  bool EndsPolyline(int Index) const;
  void Replay(const TDisplayIndex::TSkip& Skip);
  void PenWidthFor(const ItemRecord& Item);

  const TCustomPlotvane& FChart;
  TItemPainter& FPainter;
  TRenderPass& FPass;
  const TDisplayList& FList;
  int FCount;
  bool FEnabled;
  int FQuietUntil = 0;  // no new answer before this item
  int FWidth = 0;
  int FHeight = 0;
  long long FReachFactor = 1;
  std::array<TMarkWindow, 16> FWindows{};
  std::array<bool, 16> FLogX{};
  std::array<bool, 16> FLogY{};
};

}  // namespace zrb
