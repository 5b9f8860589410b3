/*
 * Stores chart items as one anchor point each plus runs of consecutive items whose other
 * attributes are equal, and rebuilds full records on reading. Append opens a new run only when the
 * attributes change; Item searches for the run, while iterators step through runs alongside the
 * points. Lists joined by ShareFrom use one store but keep their own counts, so a count can differ
 * from the storage size and readers honour the smaller. Append writes into the shared store
 * without separating the holders; MakeUnique does that and has to come first where the others must
 * not be affected.
 */
#include "chart/DisplayList.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace zrb {

// Longer text is cut to MaxLength bytes, which must fit the 8-bit Length. Clearing the whole array
// first leaves no remnant of an earlier, longer text.
void TItemText::Set(std::string_view Value) {
  const std::size_t n = std::min(Value.size(), MaxLength);
  Length = static_cast<std::uint8_t>(n);
  std::fill(std::begin(Chars), std::end(Chars), '\0');
  std::copy_n(Value.data(), n, Chars);
}

// Everything of an item except its anchor point.
struct TDisplayList::TAttributes {
  double X2;
  double Y2;
  platform::TColor Color;
  platform::TColor FillColor;
  platform::TColor EdgeColor1;
  platform::TColor EdgeColor2;
  std::int32_t LineWidth;
  std::int32_t Layer;
  std::int32_t IntParam;
  std::int32_t Depth;
  std::uint8_t PenStyle;
  std::uint8_t ItemClass;
  std::uint8_t ItemKind;
  std::uint8_t Hollow;
  std::uint8_t EdgeStyle;
  std::uint8_t StyleByte;
  TItemText Text;

  // The initialisers follow the declaration order of the fields. A new attribute has to be added
  // here, in SameAs and in With, or it is lost or wrongly merged into a run.
  static TAttributes Of(const ItemRecord& r) {
    return TAttributes{r.X2,         r.Y2,
                       r.Color,      r.FillColor,
                       r.EdgeColor1, r.EdgeColor2,
                       r.LineWidth,  r.Layer,
                       r.IntParam,   r.Depth,
                       r.PenStyle,   r.ItemClass,
                       r.ItemKind,   static_cast<std::uint8_t>(r.Hollow ? 1 : 0),
                       r.EdgeStyle,  r.StyleByte,
                       r.Text};
  }

  // Bit for bit, so that -0.0 and 0.0 (or two NaNs) are told apart exactly as a copy keeps them.
  bool SameAs(const TAttributes& o) const {
    return std::bit_cast<std::uint64_t>(X2) == std::bit_cast<std::uint64_t>(o.X2) &&
           std::bit_cast<std::uint64_t>(Y2) == std::bit_cast<std::uint64_t>(o.Y2) &&
           Color == o.Color && FillColor == o.FillColor && EdgeColor1 == o.EdgeColor1 &&
           EdgeColor2 == o.EdgeColor2 && LineWidth == o.LineWidth && Layer == o.Layer &&
           IntParam == o.IntParam && Depth == o.Depth && PenStyle == o.PenStyle &&
           ItemClass == o.ItemClass && ItemKind == o.ItemKind && Hollow == o.Hollow &&
           EdgeStyle == o.EdgeStyle && StyleByte == o.StyleByte && Text == o.Text;
  }

  ItemRecord With(const TPoint2& p) const {
    ItemRecord r;
    r.X = p.X;
    r.Y = p.Y;
    r.X2 = X2;
    r.Y2 = Y2;
    r.Color = Color;
    r.FillColor = FillColor;
    r.EdgeColor1 = EdgeColor1;
    r.EdgeColor2 = EdgeColor2;
    r.PenStyle = PenStyle;
    r.LineWidth = LineWidth;
    r.ItemClass = ItemClass;
    r.ItemKind = ItemKind;
    r.Layer = Layer;
    r.Hollow = Hollow != 0;
    r.EdgeStyle = EdgeStyle;
    r.Text = Text;
    r.IntParam = IntParam;
    r.Depth = Depth;
    r.StyleByte = StyleByte;
    return r;
  }
};

// Items First .. (next run's First - 1) share Attributes.
struct TDisplayList::TRun {
  // Strictly ascending from run to run, starting at 0; the last run reaches to the end of Points.
  int First;
  TAttributes Attributes;
};

struct TDisplayList::TStore {
  std::vector<TPoint2> Points;
  std::vector<TRun> Runs;

  // The run holding item Index (Index < Points.size()).
  std::size_t RunOf(int Index) const {
    // Finds the first run that starts after Index and steps back one. With runs starting at 0, 5
    // and 9, index 7 finds the run at 9 and yields the one at 5.
    auto it = std::upper_bound(Runs.begin(), Runs.end(), Index,
                               [](int i, const TRun& r) { return i < r.First; });
    return static_cast<std::size_t>(it - Runs.begin()) - 1;
  }

  // Keeps the first Count items.
  void Truncate(int Count) {
    if (Points.size() <= static_cast<std::size_t>(Count)) return;
    Points.resize(static_cast<std::size_t>(Count));
    // Runs that start at or past the cut have no items left: with starts 0, 5 and 9, a Count of 5
    // leaves only the first.
    while (!Runs.empty() && Runs.back().First >= Count)
      Runs.pop_back();
  }

  std::shared_ptr<TStore> CopyOf(int Count) const {
    auto copy = std::make_shared<TStore>();
    // Count may be negative or ahead of the storage, so it is clamped at both ends.
    const std::size_t n = std::min(Points.size(), static_cast<std::size_t>(std::max(Count, 0)));
    copy->Points.assign(Points.begin(), Points.begin() + static_cast<std::ptrdiff_t>(n));
    for (const TRun& r : Runs) {
      if (static_cast<std::size_t>(r.First) >= n) break;
      copy->Runs.push_back(r);
    }
    return copy;
  }
};

TDisplayList::TDisplayList() : FStore(std::make_shared<TStore>()) {}

TDisplayList::~TDisplayList() = default;

ItemRecord TDisplayList::Item(int Index) const {
  // The storage is checked as well as the count, because another holder may have shortened it.
  if (Index < 0 || Index >= FCount || static_cast<std::size_t>(Index) >= FStore->Points.size())
    throw std::out_of_range("display list index out of range");
  const std::size_t run = FStore->RunOf(Index);
  return FStore->Runs[run].Attributes.With(FStore->Points[static_cast<std::size_t>(Index)]);
}

void TDisplayList::Append(const ItemRecord& Value, int AllocSize) {
  int capacity = FCapacity;
  // Grows by at least one even if AllocSize is zero or negative. This is only a recorded figure;
  // the vectors manage their own memory.
  if (FCount >= capacity) capacity += std::max(AllocSize, 1);

  TStore& s = *FStore;
  // The next item goes to index Count, as in an array indexed by the count: a list whose count
  // is behind its storage (another holder of the storage wrote on) drops the items beyond it.
  // A count ahead of the storage (another holder cut it) never leaves a gap.
  const int index = std::min(FCount, static_cast<int>(s.Points.size()));
  // With ten stored points and a count of 4, items 4 to 9 go and the new one becomes item 4.
  s.Truncate(index);
  const TAttributes attributes = TAttributes::Of(Value);
  s.Points.push_back(TPoint2{Value.X, Value.Y});
  if (s.Runs.empty() || !s.Runs.back().Attributes.SameAs(attributes)) {
    try {
      s.Runs.push_back(TRun{index, attributes});
    } catch (...) {
      // Takes the point back so that no point is left without a run describing it.
      s.Points.pop_back();
      throw;
    }
  }
  // Only now that the storage holds the item do count and capacity describe it.
  FCapacity = capacity;
  FCount = index + 1;
}

void TDisplayList::Clear() {
  // A fresh store instead of an emptied one, so other holders keep their items.
  FStore = std::make_shared<TStore>();
  FCount = 0;
  FCapacity = 0;
}

void TDisplayList::ShareFrom(const TDisplayList& Other) {
  // Capacity is not taken over; it remains this list's own.
  FStore = Other.FStore;
  FCount = Other.FCount;
}

void TDisplayList::MakeUnique() {
  if (FStore.use_count() > 1) FStore = FStore->CopyOf(FCount);
}

void TDisplayList::CopyFrom(const TDisplayList& Source) {
  if (&Source == this) return;
  FStore = Source.FStore->CopyOf(Source.FCount);
  // Taken from the copy, since the source's count may exceed its storage.
  FCount = static_cast<int>(FStore->Points.size());
  FCapacity = Source.FCapacity;
}

ItemRecord TDisplayList::const_iterator::operator*() const {
  return FStore->Runs[FRun].Attributes.With(FStore->Points[static_cast<std::size_t>(FIndex)]);
}

TDisplayList::const_iterator& TDisplayList::const_iterator::operator++() {
  ++FIndex;
  // No run is empty, so one step forward is always enough.
  if (FRun + 1 < FStore->Runs.size() && FStore->Runs[FRun + 1].First <= FIndex) ++FRun;
  return *this;
}

TDisplayList::const_iterator TDisplayList::begin() const {
  // The iterator holds a plain pointer to the store, so replacing the store, as Clear does, can
  // leave it dangling.
  return const_iterator(FStore.get(), 0, 0);
}

TDisplayList::const_iterator TDisplayList::end() const {
  // The run number is 0 here although an advancing iterator finishes in the last run, so the end
  // has to be recognised by index alone.
  const int n = std::min(FCount, static_cast<int>(FStore->Points.size()));
  return const_iterator(FStore.get(), n, 0);
}

}  // namespace zrb
