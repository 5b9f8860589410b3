// An index over the display list: for fixed stretches of items, where on their layers they may
// draw and which of their items a repaint must replay for the state they leave behind. A repaint
// passes over whole stretches that cannot reach the picture instead of walking their items.
//
// Items are numbered by their sequence number: their place in the stream of every item ever
// appended to the storage, so that dropping old items changes no number. Stretches are aligned
// to these numbers: a leaf holds kLeafSize items, a node of the level above 16 of the level
// below.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "plotvane/chart/BlockColumn.h"
#include "plotvane/chart/DisplayList.h"

namespace zrb {

// World values an item of one layer reaches, as the lowest and highest of each axis.
struct TWorldBox {
  double XLow = std::numeric_limits<double>::infinity();
  double XHigh = -std::numeric_limits<double>::infinity();
  double YLow = std::numeric_limits<double>::infinity();
  double YHigh = -std::numeric_limits<double>::infinity();

  bool Empty() const { return !(XLow <= XHigh); }
  void Add(double X, double Y) {
    XLow = X < XLow ? X : XLow;
    XHigh = X > XHigh ? X : XHigh;
    YLow = Y < YLow ? Y : YLow;
    YHigh = Y > YHigh ? Y : YHigh;
  }
  void Add(const TWorldBox& B) {
    XLow = B.XLow < XLow ? B.XLow : XLow;
    XHigh = B.XHigh > XHigh ? B.XHigh : XHigh;
    YLow = B.YLow < YLow ? B.YLow : YLow;
    YHigh = B.YHigh > YHigh ? B.YHigh : YHigh;
  }
};

// What the index knows of a stretch of items.
struct TStretch {
  // The items a replay of a skipped stretch must draw (off the picture) for the state they set,
  // one of each: the last line-to (its pen and brush), the last move-to or line-to (the pen
  // position) and the last item of each kind that sets attributes whatever it draws.
  enum TTracked : std::uint8_t {
    tkLineTo,
    tkPosition,
    tkLine,
    tkRect,
    tkFramedRect,
    tkBar3D,
    tkText,
    tkEllipse,
    tkArrow,
    tkTextOffset,
    tkRectPix,
    kTracked
  };
  struct TLayerBoxes {
    std::int32_t Layer = 0;  // 0: unused
    TWorldBox Drawn;         // points that drawing maps to pixels (line-to start points included)
    TWorldBox Windowed;      // points of marks and error bars, drawn only within the layer's ranges
  };
  std::array<TLayerBoxes, 2> Layers;
  std::array<std::int64_t, kTracked> Last;
  // Pixels beyond the mapped Drawn boxes that the drawing may cover (pen widths, text, heads).
  std::int32_t Reach = 0;
  // Holds an item the index cannot vouch for (a relative move, a line-to from an unknown pen
  // position, a third layer, a layer outside 1..16): never passed over.
  bool Opaque = false;
  // Holds a line-to of a styled pen, whose dashes run on along a polyline: passed over only
  // where the polyline ends anyway.
  bool Phased = false;

  TStretch() { Last.fill(-1); }
  TLayerBoxes* Boxes(std::int32_t Layer);
  void Merge(const TStretch& Other);
};

class TDisplayIndex {
 public:
  static constexpr unsigned kLeafBits = 10;
  static constexpr unsigned kFanBits = 4;
  static constexpr int kLevels = 7;
  static constexpr std::int64_t kLeafSize = std::int64_t{1} << kLeafBits;

  // Takes note of item Seq (the next number after the last one noted).
  void Add(std::int64_t Seq, const ItemRecord& Item);
  // Items Seq ... Seq + Count - 1: copies of Item at the points P.
  void AddPoints(std::int64_t Seq, const ItemRecord& Item, const TWorldPoint* P, std::size_t Count);
  // Forgets the items from End on; what a line-to appended next starts from is then unknown.
  void Truncate(std::int64_t End);
  // Forgets the stretches that end at or before Front.
  void DropFront(std::int64_t Front);
  void Clear();
  // The pen a line-to appended next starts from, for an index that begins after items gone.
  void NotePen(const ItemRecord& Pen) { SetPen(Pen); }
  std::size_t HeldBytes() const;

  // The carried state of a skipped stretch: the tracked items within it (-1 for none).
  struct TSkip {
    std::int64_t End;
    std::array<std::int64_t, TStretch::kTracked> Last;
    bool Phased;
  };
  // Passes over stretches from From on, up to End at most (both sequence numbers), as long as
  // Skippable(stretch) says they cannot reach the picture. Result.End == From when none can.
  template <class TTest>
  TSkip Skip(std::int64_t From, std::int64_t End, TTest&& Skippable) const;
  // The first number after From at which Skip may find something new.
  static std::int64_t NextLeaf(std::int64_t From) { return (From | (kLeafSize - 1)) + 1; }

 private:
  static constexpr unsigned Bits(int Level) { return kLeafBits + kFanBits * Level; }
  TStretch& LeafFor(std::int64_t Seq);
  // Level-k nodes that the completion of the leaf ending before End finishes.
  void Complete(std::int64_t End);
  // The start of a line-to of Layer: the known pen, or none after a break; unknown is opaque.
  void LineStart(TStretch& S);
  // The pen after a move-to or line-to to It's point.
  void SetPen(const ItemRecord& It);

  using TNodes = TBlockColumn<TStretch, 4>;
  std::array<TNodes, kLevels> FLevels;
  std::array<std::int64_t, kLevels> FFirst{};  // number of each level's first node held
  // The leaf that appends go to, while it is the one numbered FLeafNumber.
  TStretch* FLeaf = nullptr;
  std::int64_t FLeafNumber = -1;
  // The pen position a line-to appended next starts from.
  enum class TPen : std::uint8_t { Unknown, Broken, At } FPen = TPen::Unknown;
  std::int32_t FPenLayer = 0;
  double FPenX = 0.0;
  double FPenY = 0.0;
};

template <class TTest>
TDisplayIndex::TSkip TDisplayIndex::Skip(std::int64_t From, std::int64_t End,
                                         TTest&& Skippable) const {
  TSkip skip{From, {}, false};
  skip.Last.fill(-1);
  std::int64_t at = From;
  for (;;) {
    bool passed = false;
    for (int k = kLevels - 1; k >= 0 && !passed; --k) {
      const std::int64_t node = at >> Bits(k);
      const std::int64_t nodeEnd = (node + 1) << Bits(k);
      if (nodeEnd > End) continue;
      const TNodes& nodes = FLevels[static_cast<std::size_t>(k)];
      const std::int64_t i = node - FFirst[static_cast<std::size_t>(k)];
      if (i < 0 || i >= static_cast<std::int64_t>(nodes.size())) continue;
      const TStretch& s = nodes[static_cast<std::size_t>(i)];
      if (s.Opaque || !Skippable(s)) {
        // A leaf that cannot be passed over ends the search; above it, a smaller stretch may.
        if (k == 0) return skip;
        continue;
      }
      for (std::size_t t = 0; t < s.Last.size(); ++t)
        if (s.Last[t] >= From && s.Last[t] > skip.Last[t]) skip.Last[t] = s.Last[t];
      skip.Phased = skip.Phased || s.Phased;
      at = nodeEnd;
      skip.End = at;
      passed = true;
    }
    if (!passed) return skip;
  }
}

}  // namespace zrb
