#include "plotvane/chart/DisplayList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace zrb {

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

  // Whether r carries exactly these attributes: bit for bit, so that -0.0 and 0.0 (or two NaNs)
  // are told apart as a copy keeps them. Runs for every appended item, field by field straight
  // from the record.
  bool Matches(const ItemRecord& r) const {
    return std::bit_cast<std::uint64_t>(X2) == std::bit_cast<std::uint64_t>(r.X2) &&
           std::bit_cast<std::uint64_t>(Y2) == std::bit_cast<std::uint64_t>(r.Y2) &&
           Color == r.Color && FillColor == r.FillColor && EdgeColor1 == r.EdgeColor1 &&
           EdgeColor2 == r.EdgeColor2 && LineWidth == r.LineWidth && Layer == r.Layer &&
           IntParam == r.IntParam && Depth == r.Depth && PenStyle == r.PenStyle &&
           ItemClass == r.ItemClass && ItemKind == r.ItemKind && Hollow == (r.Hollow ? 1 : 0) &&
           EdgeStyle == r.EdgeStyle && StyleByte == r.StyleByte && Text == r.Text;
  }

  ItemRecord With(const TWorldPoint& p) const {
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
  int First;
  TAttributes Attributes;
  // Kept up as items join; a run cut back by Truncate keeps flags that may be false for its
  // shorter prefix, which only costs the renderer a faster way of drawing it.
  bool XNonDecreasing = true;
  bool Finite = true;
};

// The anchor points in fixed blocks: growing never moves a point, so appending millions of items
// touches each point's memory once and never needs twice the list's size at a growth step.
class TPointColumn {
 public:
  static constexpr std::size_t BlockSize = std::size_t{1} << 16;

  std::size_t size() const { return FSize; }
  const TWorldPoint& operator[](std::size_t i) const {
    return FBlocks[i / BlockSize][i % BlockSize];
  }

  // Strong guarantee: on an allocation failure nothing changes.
  void push_back(const TWorldPoint& p) {
    if (FSize == FBlocks.size() * BlockSize) {
      auto block = std::make_unique_for_overwrite<TWorldPoint[]>(BlockSize);
      FBlocks.push_back(std::move(block));
    }
    FBlocks[FSize / BlockSize][FSize % BlockSize] = p;
    ++FSize;
  }
  void pop_back() { Truncate(FSize - 1); }

  // Room for up to Max points after the last one, within one block; Commit says how many were
  // written. Strong guarantee as push_back.
  TWorldPoint* Tail(std::size_t Max, std::size_t& Room) {
    if (FSize == FBlocks.size() * BlockSize) {
      auto block = std::make_unique_for_overwrite<TWorldPoint[]>(BlockSize);
      FBlocks.push_back(std::move(block));
    }
    Room = std::min(Max, BlockSize - FSize % BlockSize);
    return &FBlocks[FSize / BlockSize][FSize % BlockSize];
  }
  void Commit(std::size_t n) { FSize += n; }

  void Truncate(std::size_t n) {
    if (n >= FSize) return;
    FSize = n;
    FBlocks.resize((n + BlockSize - 1) / BlockSize);
  }

  void AssignFirst(const TPointColumn& Source, std::size_t n) {
    FBlocks.clear();
    FSize = 0;
    n = std::min(n, Source.FSize);
    for (std::size_t b = 0; b * BlockSize < n; ++b) {
      auto block = std::make_unique_for_overwrite<TWorldPoint[]>(BlockSize);
      const std::size_t count = std::min(BlockSize, n - b * BlockSize);
      std::copy_n(Source.FBlocks[b].get(), count, block.get());
      FBlocks.push_back(std::move(block));
    }
    FSize = n;
  }

 private:
  std::vector<std::unique_ptr<TWorldPoint[]>> FBlocks;
  std::size_t FSize = 0;
};

struct TDisplayList::TStore {
  TPointColumn Points;
  std::vector<TRun> Runs;

  // The run holding item Index (Index < Points.size()).
  std::size_t RunOf(int Index) const {
    auto it = std::upper_bound(Runs.begin(), Runs.end(), Index,
                               [](int i, const TRun& r) { return i < r.First; });
    return static_cast<std::size_t>(it - Runs.begin()) - 1;
  }

  // Keeps the first Count items.
  void Truncate(int Count) {
    if (Points.size() <= static_cast<std::size_t>(Count)) return;
    Points.Truncate(static_cast<std::size_t>(Count));
    while (!Runs.empty() && Runs.back().First >= Count)
      Runs.pop_back();
  }

  std::shared_ptr<TStore> CopyOf(int Count) const {
    auto copy = std::make_shared<TStore>();
    const std::size_t n = std::min(Points.size(), static_cast<std::size_t>(std::max(Count, 0)));
    copy->Points.AssignFirst(Points, n);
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
  if (Index < 0 || Index >= FCount || static_cast<std::size_t>(Index) >= FStore->Points.size())
    throw std::out_of_range("display list index out of range");
  const std::size_t run = FStore->RunOf(Index);
  return FStore->Runs[run].Attributes.With(FStore->Points[static_cast<std::size_t>(Index)]);
}

void TDisplayList::Append(const ItemRecord& Value, int AllocSize) {
  int capacity = FCapacity;
  if (FCount >= capacity) capacity += std::max(AllocSize, 1);

  TStore& s = *FStore;
  // The next item goes to index Count, as in an array indexed by the count: a list whose count
  // is behind its storage (another holder of the storage wrote on) drops the items beyond it.
  // A count ahead of the storage (another holder cut it) never leaves a gap.
  const int index = std::min(FCount, static_cast<int>(s.Points.size()));
  s.Truncate(index);
  const bool finite = std::isfinite(Value.X) && std::isfinite(Value.Y);
  if (s.Runs.empty() || !s.Runs.back().Attributes.Matches(Value)) {
    s.Runs.push_back(TRun{index, TAttributes::Of(Value), true, finite});
    try {
      s.Points.push_back(TWorldPoint{Value.X, Value.Y});
    } catch (...) {
      s.Runs.pop_back();
      throw;
    }
  } else {
    TRun& run = s.Runs.back();
    const double previousX = s.Points[static_cast<std::size_t>(index) - 1].X;
    s.Points.push_back(TWorldPoint{Value.X, Value.Y});
    run.XNonDecreasing = run.XNonDecreasing && Value.X >= previousX;
    run.Finite = run.Finite && finite;
  }
  // Only now that the storage holds the item do count and capacity describe it.
  FCapacity = capacity;
  FCount = index + 1;
}

void TDisplayList::AppendPoints(const ItemRecord& Value, const double* X, const double* Y,
                                std::size_t Count, int AllocSize) {
  if (Count == 0) return;
  TStore& s = *FStore;
  const int index = std::min(FCount, static_cast<int>(s.Points.size()));
  if (Count > static_cast<std::size_t>(std::numeric_limits<int>::max() - index))
    throw std::length_error("display list full");
  s.Truncate(index);
  const int step = std::max(AllocSize, 1);
  // The capacity a run of single appends would reach, each step raising it by AllocSize.
  const auto capacityFor = [&](int Count) {
    if (Count <= FCapacity) return FCapacity;
    const long long steps = (static_cast<long long>(Count) - FCapacity + step - 1) / step;
    const long long capacity = FCapacity + steps * step;
    return static_cast<int>(std::min<long long>(capacity, std::numeric_limits<int>::max()));
  };
  ItemRecord first = Value;
  first.X = X[0];
  first.Y = Y[0];
  std::size_t done = 0;
  if (s.Runs.empty() || !s.Runs.back().Attributes.Matches(first)) {
    s.Runs.push_back(TRun{index, TAttributes::Of(first), true, true});
    try {
      std::size_t room = 0;
      s.Points.Tail(1, room);
    } catch (...) {
      s.Runs.pop_back();
      throw;
    }
  }
  TRun& run = s.Runs.back();
  double previousX = s.Points.size() > static_cast<std::size_t>(run.First)
                         ? s.Points[s.Points.size() - 1].X
                         : X[0];
  bool ordered = run.XNonDecreasing;
  bool finite = run.Finite;
  try {
    while (done < Count) {
      std::size_t room = 0;
      TWorldPoint* out = s.Points.Tail(Count - done, room);
      const double* x = X + done;
      const double* y = Y + done;
      for (std::size_t k = 0; k < room; ++k) {
        out[k] = TWorldPoint{x[k], y[k]};
        ordered &= x[k] >= previousX;
        finite &= std::isfinite(x[k]) & std::isfinite(y[k]);
        previousX = x[k];
      }
      s.Points.Commit(room);
      done += room;
      run.XNonDecreasing = ordered;
      run.Finite = finite;
      FCount = index + static_cast<int>(done);
      FCapacity = capacityFor(FCount);
    }
  } catch (...) {
    run.XNonDecreasing = ordered;
    run.Finite = finite;
    FCount = index + static_cast<int>(done);
    FCapacity = capacityFor(FCount);
    if (done == 0 && run.First == index) s.Runs.pop_back();
    throw;
  }
}

void TDisplayList::Clear() {
  FStore = std::make_shared<TStore>();
  FCount = 0;
  FCapacity = 0;
}

void TDisplayList::ShareFrom(const TDisplayList& Other) {
  FStore = Other.FStore;
  FCount = Other.FCount;
}

void TDisplayList::MakeUnique() {
  if (FStore.use_count() > 1) FStore = FStore->CopyOf(FCount);
}

void TDisplayList::CopyFrom(const TDisplayList& Source) {
  if (&Source == this) return;
  FStore = Source.FStore->CopyOf(Source.FCount);
  FCount = static_cast<int>(FStore->Points.size());
  FCapacity = Source.FCapacity;
}

int TDisplayList::RunCount() const {
  const int n = std::min(FCount, static_cast<int>(FStore->Points.size()));
  if (n <= 0) return 0;
  return static_cast<int>(FStore->RunOf(n - 1)) + 1;
}

TDisplayList::TRunView TDisplayList::Run(int R) const {
  const TStore& s = *FStore;
  const int n = std::min(FCount, static_cast<int>(s.Points.size()));
  const TRun& run = s.Runs[static_cast<std::size_t>(R)];
  const std::size_t next = static_cast<std::size_t>(R) + 1;
  const int end = next < s.Runs.size() ? std::min(s.Runs[next].First, n) : n;
  TRunView view;
  view.Record = run.Attributes.With(s.Points[static_cast<std::size_t>(run.First)]);
  view.First = run.First;
  view.Count = end - run.First;
  view.XNonDecreasing = run.XNonDecreasing;
  view.Finite = run.Finite;
  return view;
}

const TWorldPoint* TDisplayList::Points(int Index, int Max, int& Available) const {
  const auto i = static_cast<std::size_t>(Index);
  const std::size_t blockEnd = (i / TPointColumn::BlockSize + 1) * TPointColumn::BlockSize;
  Available = static_cast<int>(std::min<std::size_t>(blockEnd - i, static_cast<std::size_t>(Max)));
  return &FStore->Points[i];
}

TWorldPoint TDisplayList::PointAt(int Index) const {
  return FStore->Points[static_cast<std::size_t>(Index)];
}

TDisplayList::const_iterator::const_iterator(const TStore* Store, int Index, int End)
    : FStore(Store), FIndex(Index), FEnd(End) {
  if (FIndex < FEnd) Load();
}

void TDisplayList::const_iterator::Load() {
  const auto index = static_cast<std::size_t>(FIndex);
  FPoint = &FStore->Points[index];
  if (FLoadedRun != FRun) {
    FItem = FStore->Runs[FRun].Attributes.With(*FPoint);
    FLoadedRun = FRun;
  } else {
    FItem.X = FPoint->X;
    FItem.Y = FPoint->Y;
  }
  const std::size_t blockEnd = (index / TPointColumn::BlockSize + 1) * TPointColumn::BlockSize;
  int fastEnd = FEnd;
  if (blockEnd < static_cast<std::size_t>(fastEnd)) fastEnd = static_cast<int>(blockEnd);
  if (FRun + 1 < FStore->Runs.size()) fastEnd = std::min(fastEnd, FStore->Runs[FRun + 1].First);
  FFastEnd = fastEnd;
}

void TDisplayList::const_iterator::Advance() {
  if (FRun + 1 < FStore->Runs.size() && FStore->Runs[FRun + 1].First <= FIndex) ++FRun;
  if (FIndex < FEnd) Load();
}

TDisplayList::const_iterator TDisplayList::begin() const {
  return const_iterator(FStore.get(), 0, std::min(FCount, static_cast<int>(FStore->Points.size())));
}

TDisplayList::const_iterator TDisplayList::end() const {
  const int n = std::min(FCount, static_cast<int>(FStore->Points.size()));
  return const_iterator(FStore.get(), n, n);
}

}  // namespace zrb
