// The retained drawing of a chart: one record per drawing step, replayed at every repaint.
//
// Callers see a list of ItemRecord values. How the items are kept is this class's own business:
// coordinates are stored apart from the drawing attributes, and a run of consecutive items with
// the same attributes (the usual case: a long polyline of one colour) shares one attribute
// record. Charts that show one list hold the same storage through a shared handle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "plotvane/platform/Export.h"
#include "plotvane/platform/Types.h"

namespace zrb {

// What an item draws. 0, 10, 11 and values above 17 draw nothing.
enum ItemKind : std::uint8_t {
  ikMark = 1,         // mark symbol at A, only inside the layer's ranges
  ikLine = 2,         // line from A to B
  ikLineTo = 3,       // line from the pen position to A
  ikRect = 4,         // rectangle A-B
  ikFramedRect = 5,   // filled rectangle A-B with a two-colour edge
  ikBar3D = 6,        // rectangle A-B with two depth faces
  ikText = 7,         // text at A
  ikMoveTo = 8,       // pen to A
  ikEllipse = 9,      // ellipse about A with half axes X2, Y2 (world units)
  ikMoveRel = 12,     // pen moved by (X, Y) pixels
  ikLineRel = 13,     // line from the pen by (X, Y) pixels
  ikArrow = 14,       // line A-B with a head at B
  ikTextOffset = 15,  // text at A shifted by (X2, Y2) pixels
  ikRectPix = 16,     // rectangle about A, half size (X2, Y2) pixels
  ikErrorBar = 17,    // mark at A with error bars
};

// An inline short string: a length byte and up to 16 single-byte characters.
struct PLOTVANE_EXPORT TItemText {
  static constexpr std::size_t MaxLength = 16;
  std::uint8_t Length = 0;
  char Chars[MaxLength] = {};

  std::string_view View() const { return {Chars, Length}; }
  // Keeps the first MaxLength characters of Value.
  void Set(std::string_view Value);
  friend bool operator==(const TItemText&, const TItemText&) = default;
};

// One drawing step. A plain record: copied bit for bit, a new one is all zero.
struct ItemRecord {
  // World point A of the item's layer (pixel distances for the relative kinds) and the second value
  // pair, whose meaning depends on the kind: corner B, half sizes, pixel offsets, error lengths.
  double X = 0.0;
  double Y = 0.0;
  double X2 = 0.0;
  double Y2 = 0.0;
  // Pen and text colour, brush colour, and the two edge colours of a framed rectangle.
  platform::TColor Color = 0;
  platform::TColor FillColor = 0;
  platform::TColor EdgeColor1 = 0;
  platform::TColor EdgeColor2 = 0;
  std::uint8_t PenStyle = 0;  // a platform::TPenStyle value
  // Pen width in pixels; ItemClass 0..254; what the item draws; the layer (1..16) mapping it.
  std::int32_t LineWidth = 0;
  std::uint8_t ItemClass = 0;
  std::uint8_t ItemKind = 0;
  std::int32_t Layer = 0;
  // Closed shapes unfilled, arrow head open; frame style of a framed rectangle.
  bool Hollow = false;
  std::uint8_t EdgeStyle = 0;  // a TFrameStyle value
  TItemText Text;
  // Font size in points, arrow head length, bar view angle or error bar orientation, by kind; the
  // depth of a 3D bar in pixels; mark type or text alignment.
  std::int32_t IntParam = 0;
  std::int32_t Depth = 0;
  std::uint8_t StyleByte = 0;
};

// An item's anchor point as the display list keeps it.
struct TWorldPoint {
  double X;
  double Y;
};

// The items of a chart in the order they were appended; never edited one by one.
class PLOTVANE_EXPORT TDisplayList {
  struct TAttributes;
  class TAttributeTable;
  struct TStore;

 public:
  TDisplayList();
  ~TDisplayList();
  TDisplayList(const TDisplayList&) = delete;
  TDisplayList& operator=(const TDisplayList&) = delete;

  // Items in use (ItemCount) and elements accounted for (ItemCapacity). The capacity follows the
  // chart's arithmetic, growing by the chart's AllocSize step; the storage itself adds points in
  // fixed blocks (so an append never copies items) and is never smaller than the items in use.
  int Count() const { return FCount; }
  int Capacity() const { return FCapacity; }

  // Item Index, 0 <= Index < Count (std::out_of_range otherwise).
  ItemRecord Item(int Index) const;

  // Appends one item. When the list is full the capacity grows by AllocSize (> 0). If the
  // storage cannot grow, the allocation error propagates and count and capacity are unchanged.
  void Append(const ItemRecord& Value, int AllocSize);
  // Appends Count items that are copies of Value with the points (X[i], Y[i]), as Count calls of
  // Append would, capacity included; the attributes are compared once, not once per item.
  // std::length_error when the count would pass the int range; on an allocation failure the
  // items appended so far stay, with count and capacity describing them.
  void AppendPoints(const ItemRecord& Value, const double* X, const double* Y, std::size_t Count,
                    int AllocSize);

  // Empties the list, releases this list's hold on the storage, capacity 0.
  void Clear();

  // Removes the oldest N items (at most Count), from the storage that every list sharing it
  // sees, in time proportional to N; the capacity stays. The pen position that the remaining
  // items start from is kept: the point of the last move-to or line-to removed becomes the
  // list's CarriedPen, so a line drawn on into the remaining items keeps its first segment.
  void DropFront(int N);
  // Removes the leading items whose X is below X (or NaN); for a list whose items' X only grows,
  // every item before X. Returns how many went.
  int DropBefore(double X);
  // Where the pen stands before the first item: a move-to record on the layer of the last
  // move-to or line-to dropped, or null while none was dropped since the list began.
  const ItemRecord* CarriedPen() const;

  // Takes Other's storage handle and item count (the capacity stays this list's own): from then
  // on both lists write into and read from the same storage.
  void ShareFrom(const TDisplayList& Other);
  bool SharesStorageWith(const TDisplayList& Other) const { return FStore == Other.FStore; }
  // Gives this list a private copy of its items if its storage is shared.
  void MakeUnique();
  // A private copy of Source: its count, its capacity and its items.
  void CopyFrom(const TDisplayList& Source);

  // The list as runs: consecutive items that share every attribute. A renderer that walks a run
  // as one piece reads its points block by block instead of item by item.
  struct TRunView {
    ItemRecord Record;            // the run's attributes, with the first item's point
    int First = 0;                // index of the run's first item
    int Count = 0;                // items of the run within this list's count
    bool XNonDecreasing = false;  // every item's X is at least the one before it (no NaN)
    bool Finite = false;          // every X and Y is finite
  };
  // The index over the storage, and the sequence number of item 0 in it.
  const class TDisplayIndex& Index() const;
  std::int64_t FrontSeq() const;
  // Bytes the storage holds for items, runs, attributes and the index.
  std::size_t HeldBytes() const;
  // The number of the run holding item Index < Count.
  int RunOf(int Index) const;

  // The number of runs the Count items form.
  int RunCount() const;
  // Run R, 0 <= R < RunCount(). Its first item may lie before item 0 when older items of it
  // were dropped: First is then 0.
  TRunView Run(int R) const;
  // The points of items Index, Index + 1, ... as far as one block of storage holds them, at most
  // Max (> 0); Available receives how many. Index < Count.
  const TWorldPoint* Points(int Index, int Max, int& Available) const;
  // The point of item Index < Count.
  TWorldPoint PointAt(int Index) const;

  // Forward iteration over the Count items in order. The record yielded is the iterator's own,
  // valid until the iterator moves: within a run of shared attributes a step rewrites only the
  // point, instead of building a whole record for every item of a long polyline.
  class const_iterator {
   public:
    const ItemRecord& operator*() const { return FItem; }
    // Inline for the steps that stay within one run and one block of points; the rest go
    // through Advance.
    const_iterator& operator++() {
      if (++FIndex < FFastEnd) {
        ++FPoint;
        FItem.X = FPoint->X;
        FItem.Y = FPoint->Y;
      } else {
        Advance();
      }
      return *this;
    }
    bool operator==(const const_iterator& Other) const { return FIndex == Other.FIndex; }

   private:
    friend class TDisplayList;
    static constexpr std::size_t NoRun = static_cast<std::size_t>(-1);
    const_iterator(const TStore* Store, int Index, int End);
    void Advance();
    // Brings FItem to item FIndex (< FEnd) and sets FPoint and FFastEnd.
    void Load();
    const TStore* FStore;
    int FIndex;
    int FEnd;
    int FFastEnd = 0;  // up to here the items share FItem's attributes and FPoint's block
    const TWorldPoint* FPoint = nullptr;
    std::size_t FRun = 0;
    std::size_t FLoadedRun = NoRun;  // the run whose attributes FItem holds
    std::size_t FNextRunFirst = 0;   // the first item of run FRun + 1, or past the end
    ItemRecord FItem;
  };
  // The Count items in order, for a range-based for.
  const_iterator begin() const;
  const_iterator end() const;

 private:
  std::shared_ptr<TStore> FStore;
  int FCount = 0;
  int FCapacity = 0;
};

}  // namespace zrb
