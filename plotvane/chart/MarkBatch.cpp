#include "plotvane/chart/MarkBatch.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "plotvane/base/Marks.h"
#include "plotvane/chart/PassMapping.h"

namespace zrb {

using platform::TPoint;

namespace {

// The filled squares: one item costs a few pixel writes, so the calls around it are what counts.
bool Batched(std::uint8_t MarkType) {
  return MarkType >= 7 && MarkType <= 9;
}

constexpr int kChunk = 512;

}  // namespace

bool TMarkBatch::Draw(const TDisplayList::TRunView& Run) {
  const ItemRecord& item = Run.Record;
  if (item.ItemKind != ikMark || !Batched(item.StyleByte) || Run.Count < 1) return false;
  // Every mark item ends the pending polyline; after the first there is none left to end.
  FPass.FlushPolyline();
  const int layer = item.Layer;
  const TMarkWindow window = FPainter.MarkWindow(layer);
  const TPassMapping& mapping = FPainter.Mapping();
  TMarkOccupancy* table = FPass.Occupancy();
  bool attributesSet = false;
  bool drawn = false;

  TWorldPoint inside[kChunk];
  TPoint centres[kChunk];
  for (int i = 0; i < Run.Count;) {
    int available = 0;
    const TWorldPoint* p = FList.Points(Run.First + i, std::min(Run.Count - i, kChunk), available);
    i += available;
    // Items with a non-finite value or outside the ranges draw nothing and set nothing.
    int n = 0;
    for (int k = 0; k < available; ++k) {
      inside[n] = p[k];
      n += std::isfinite(p[k].X) && std::isfinite(p[k].Y) && window.Contains(p[k].X, p[k].Y);
    }
    if (n == 0) continue;
    if (!attributesSet) {
      // What the first mark inside the window sets; the rest find it set.
      FPainter.MarkAttributes(item);
      attributesSet = true;
    }
    mapping.Map(layer, inside, n, centres);
    if (table != nullptr) {
      // Claimed in item order, so each mark sees the table as the items before it left it.
      int kept = 0;
      for (int k = 0; k < n; ++k) {
        centres[kept] = centres[k];
        kept += table->Claim(centres[k].X, centres[k].Y, item.StyleByte);
      }
      n = kept;
    }
    DrawMarks(FPass.Canvas(), item.StyleByte, std::span<const TPoint>(centres, n),
              FPainter.Scale().Drawing);
    drawn |= n > 0;
  }
  if (drawn) FPass.SyncFontColor();
  return true;
}

}  // namespace zrb
