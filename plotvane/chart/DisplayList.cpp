/*
 * Stores drawing items as anchor points plus runs of shared attributes, and rebuilds a full record
 * whenever one is read. An append starts in the list, which picks the index and cuts off what lies
 * beyond it; the store then extends the last run or opens a new one, notes the item in the stretch
 * index and commits the point last. Several lists may hold one store while each keeps its own
 * count, so count and storage size can differ and the smaller one bounds a walk. Indexes count
 * from the current front item, whereas sequence numbers survive the dropping of front items.
 */
#include "plotvane/chart/DisplayList.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "plotvane/chart/BlockColumn.h"
#include "plotvane/chart/DisplayIndex.h"

namespace zrb {

// Longer text is cut to MaxLength. Value must not view this object's own Chars, since they are
// zeroed before the copy; the zeroing leaves nothing of an earlier, longer text behind the new
// one.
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

  // The initialiser is positional, so its order must follow the member declarations. A new
  // attribute has to be added here and in Matches, With and Hash; left out of Matches, items that
  // differ only in it would share a run and read back alike.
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

  // The inverse of Of: stored attributes and a point give back the whole record.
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

namespace {

// Shifting H into the sum makes the result depend on the order of the values, so two fields that
// swap contents normally hash differently.
std::uint64_t Mix(std::uint64_t H, std::uint64_t V) {
  H ^= V + 0x9e3779b97f4a7c15ull + (H << 6) + (H >> 2);
  return H;
}

}  // namespace

// The distinct attribute sets of a store, each kept once however many runs use it. A set that
// no run uses any more is forgotten, so a list that keeps a moving window of a stream whose
// attributes change keeps only the sets of its window.
class TDisplayList::TAttributeTable {
 public:
  // Marks an empty slot of FRecent; it is not used as an id.
  static constexpr std::uint32_t None = 0xFFFFFFFFu;

  const TAttributes& operator[](std::uint32_t Id) const { return FValues[Id]; }

  // The id of r's attributes, with one more use.
  std::uint32_t Acquire(const ItemRecord& r) {
    // The last few sets entered are tried before hashing, which serves series that alternate
    // between a handful of attributes. Released ids are wiped from FRecent, so a hit is a set
    // still in use.
    for (std::uint32_t id : FRecent) {
      if (id != None && FValues[id].Matches(r)) {
        ++FUses[id];
        return id;
      }
    }
    const std::uint64_t h = Hash(r);
    auto [lo, hi] = FByHash.equal_range(h);
    for (auto it = lo; it != hi; ++it) {
      // Different sets can share a hash, so each candidate is compared in full.
      if (FValues[it->second].Matches(r)) {
        Remember(it->second);
        ++FUses[it->second];
        return it->second;
      }
    }
    std::uint32_t id;
    if (!FFree.empty()) {
      id = FFree.back();
      FValues[id] = TAttributes::Of(r);
      FUses[id] = 0;
      // The id leaves the free list only after the map has accepted it; if emplace throws, the id
      // is still free and its use count is zero.
      FByHash.emplace(h, id);
      FFree.pop_back();
    } else {
      id = static_cast<std::uint32_t>(FValues.size());
      // Room is made in both vectors before the map entry exists, so the push_backs after it need
      // no allocation and cannot leave an entry whose id has no value.
      FValues.reserve(FValues.size() + 1);
      FUses.reserve(FUses.size() + 1);
      FByHash.emplace(h, id);
      FValues.push_back(TAttributes::Of(r));
      FUses.push_back(0);
    }
    Remember(id);
    ++FUses[id];
    return id;
  }

  // Gives back one use; the last one removes the set from the map and the recent slots and frees
  // its id. Each Acquire needs exactly one Release.
  void Release(std::uint32_t Id) {
    if (--FUses[Id] != 0) return;
    // Hash takes a record and ignores X and Y, so any point will do to find the bucket again.
    const ItemRecord r = FValues[Id].With(TWorldPoint{0, 0});
    auto [lo, hi] = FByHash.equal_range(Hash(r));
    for (auto it = lo; it != hi; ++it) {
      // Colliding sets sit in the same range, so only the entry with this id is erased.
      if (it->second == Id) {
        FByHash.erase(it);
        break;
      }
    }
    for (std::uint32_t& id : FRecent)
      if (id == Id) id = None;
    FFree.push_back(Id);
  }

  // An estimate: map nodes and buckets are counted at a flat 32 and 8 bytes.
  std::size_t HeldBytes() const {
    return FValues.capacity() * sizeof(TAttributes) + FUses.capacity() * 4 + FFree.capacity() * 4 +
           FByHash.size() * 32 + FByHash.bucket_count() * 8;
  }

 private:
  // Covers the fields Matches compares and leaves out the anchor point, so items that differ only
  // in position find the same set. Doubles enter by their bits, as in Matches: 0.0 and -0.0 are
  // different sets.
  static std::uint64_t Hash(const ItemRecord& r) {
    std::uint64_t h = std::bit_cast<std::uint64_t>(r.X2);
    h = Mix(h, std::bit_cast<std::uint64_t>(r.Y2));
    // Going through uint32_t keeps a negative value out of the upper half: Color -1 with FillColor
    // 0 gives 0x00000000FFFFFFFF, not all ones.
    h = Mix(h, static_cast<std::uint32_t>(r.Color) |
                   (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.FillColor)) << 32));
    h = Mix(h, static_cast<std::uint32_t>(r.EdgeColor1) |
                   (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.EdgeColor2)) << 32));
    h = Mix(h, static_cast<std::uint32_t>(r.LineWidth) |
                   (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.Layer)) << 32));
    h = Mix(h, static_cast<std::uint32_t>(r.IntParam) |
                   (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.Depth)) << 32));
    // Each byte gets its own place: PenStyle 1, ItemClass 2 and ItemKind 3 with the rest zero give
    // 0x030201.
    h = Mix(h, r.PenStyle | (r.ItemClass << 8) | (r.ItemKind << 16) | ((r.Hollow ? 1u : 0u) << 24) |
                   (static_cast<std::uint64_t>(r.EdgeStyle) << 32) |
                   (static_cast<std::uint64_t>(r.StyleByte) << 40));
    h = Mix(h, r.Text.Length);
    for (std::size_t i = 0; i < r.Text.Length; ++i)
      h = Mix(h, static_cast<unsigned char>(r.Text.Chars[i]));
    return h;
  }
  // Overwrites the slots in turn, so the entry made longest ago goes first, even if it was hit
  // since.
  void Remember(std::uint32_t Id) {
    FRecent[FNextRecent] = Id;
    FNextRecent = (FNextRecent + 1) % FRecent.size();
  }

  std::vector<TAttributes> FValues;
  // Uses per id, in step with FValues; zero means the id is in FFree and its value is stale.
  std::vector<std::uint32_t> FUses;
  std::vector<std::uint32_t> FFree;
  std::unordered_multimap<std::uint64_t, std::uint32_t> FByHash;
  std::array<std::uint32_t, 4> FRecent{None, None, None, None};
  std::size_t FNextRecent = 0;
};

// The storage: anchor points in one column, runs (stretches of consecutive items with the same
// attributes) in three narrow columns beside them, so a run of one item, the usual case for
// series that alternate, costs its first item's number, an attribute id and two flags.
struct TDisplayList::TStore {
  static constexpr std::uint8_t kOrdered = 1;  // every X at least the one before it
  static constexpr std::uint8_t kFinite = 2;   // every X and Y finite
  // Ids up to 0xFFFE are stored directly; 0xFFFF itself already goes to WideIds, as it would read
  // as the marker.
  static constexpr std::uint16_t kWideId = 0xFFFF;

  TBlockColumn<TWorldPoint, 13> Points;
  // A run's first item as a sequence number modulo 2^32: the list never holds as many items,
  // so differences from the front item's number come out right across the wrap.
  TBlockColumn<std::uint32_t, 12> RunFirst;
  TBlockColumn<std::uint16_t, 12> RunAttr;  // kWideId: the id is in WideIds
  TBlockColumn<std::uint8_t, 12> RunFlags;
  // Ids that do not fit 16 bits, by the run's sequence number, in run order.
  std::deque<std::pair<std::int64_t, std::uint32_t>> WideIds;
  TAttributeTable Attributes;
  TDisplayIndex Index;
  std::int64_t FrontSeq = 0;     // sequence number of item 0
  std::int64_t RunFrontSeq = 0;  // sequence number of run 0
  // The last move-to or line-to dropped from the front, kept as a move-to. Empty until such an
  // item goes; a later drop without one leaves it as it is.
  std::optional<ItemRecord> Carried;

  int Size() const { return static_cast<int>(Points.size()); }
  std::size_t Runs() const { return RunFirst.size(); }

  // The first item of run R (> 0) as an item index.
  int FirstOf(std::size_t R) const {
    // Unsigned subtraction survives the wrap: with FrontSeq 4294967290 and a run starting at
    // 4294967300, stored as 4, the result is 10.
    return static_cast<int>(
        static_cast<std::uint32_t>(RunFirst[R] - static_cast<std::uint32_t>(FrontSeq)));
  }
  // DropFront can cut into run 0 and leave its stored number behind FrontSeq, where the
  // subtraction would give a huge index; run 0 therefore starts at 0 by definition.
  int StartOf(std::size_t R) const { return R == 0 ? 0 : FirstOf(R); }
  // The first item after run R, or Size().
  int EndOf(std::size_t R) const { return R + 1 < Runs() ? FirstOf(R + 1) : Size(); }

  // The attribute id of the last run (there is one).
  std::uint32_t LastId() const {
    const std::uint16_t id = RunAttr.back();
    return id != kWideId ? id : WideIds.back().second;
  }

  std::uint32_t AttrId(std::size_t R) const {
    const std::uint16_t id = RunAttr[R];
    if (id != kWideId) return id;
    // WideIds is keyed by run sequence number, so dropping front runs renumbers nothing. A marker
    // in RunAttr has exactly one entry here, which is why the search result is used unchecked.
    const std::int64_t seq = RunFrontSeq + static_cast<std::int64_t>(R);
    auto it = std::lower_bound(WideIds.begin(), WideIds.end(), seq,
                               [](const auto& e, std::int64_t s) { return e.first < s; });
    return it->second;
  }
  const TAttributes& AttrOf(std::size_t R) const { return Attributes[AttrId(R)]; }

  // The run holding item Index (Index < Size()).
  std::size_t RunOf(int Index) const {
    std::size_t lo = 1, hi = Runs();  // the answer is the last run starting at or before Index
    while (lo < hi) {
      // With runs starting at 0, 3 and 7 and Index 5, mid 2 gives 7 and lowers hi to 2, mid 1
      // gives 3 and raises lo to 2, and the answer is run 1. Run 0 is never probed, as its stored
      // start may be stale.
      const std::size_t mid = lo + (hi - lo) / 2;
      if (FirstOf(mid) <= Index)
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo - 1;
  }

  // Opens a run at item Seq. The three columns, WideIds and the use count must stay in step, so
  // each catch undoes the step completed before it and a throw leaves the store as it was.
  void PushRun(std::int64_t Seq, const ItemRecord& r, std::uint8_t Flags) {
    const std::uint32_t id = Attributes.Acquire(r);
    try {
      // Taken before RunFirst grows, because Runs() is that column's size.
      const std::int64_t runSeq = RunFrontSeq + static_cast<std::int64_t>(Runs());
      if (id >= kWideId) WideIds.emplace_back(runSeq, id);
      try {
        RunFirst.push_back(static_cast<std::uint32_t>(Seq));
        try {
          RunAttr.push_back(id >= kWideId ? kWideId : static_cast<std::uint16_t>(id));
          try {
            RunFlags.push_back(Flags);
          } catch (...) {
            RunAttr.Truncate(RunAttr.size() - 1);
            throw;
          }
        } catch (...) {
          RunFirst.Truncate(RunFirst.size() - 1);
          throw;
        }
      } catch (...) {
        if (id >= kWideId) WideIds.pop_back();
        throw;
      }
    } catch (...) {
      Attributes.Release(id);
      throw;
    }
  }

  // Ids are released first, while RunAttr and WideIds can still resolve them; only then are the
  // entries cut.
  void PopRuns(std::size_t Keep) {
    for (std::size_t r = Keep; r < Runs(); ++r)
      Attributes.Release(AttrId(r));
    const std::int64_t endSeq = RunFrontSeq + static_cast<std::int64_t>(Keep);
    while (!WideIds.empty() && WideIds.back().first >= endSeq)
      WideIds.pop_back();
    RunFirst.Truncate(Keep);
    RunAttr.Truncate(Keep);
    RunFlags.Truncate(Keep);
  }

  // Keeps the first Count items.
  void Truncate(int Count) {
    if (Size() <= Count) return;
    std::size_t keep = 0;
    // The run holding the last kept item stays and simply ends sooner. With runs at 0, 3 and 7 and
    // Count 5, keep is 2 and run 1 then ends at 5. Its flags still hold, since what is true of all
    // its items is true of the first few.
    if (Count > 0) keep = RunOf(Count - 1) + 1;
    PopRuns(keep);
    Points.Truncate(static_cast<std::size_t>(Count));
    Index.Truncate(FrontSeq + Count);
  }

  void DropFront(int N) {
    N = std::min(N, Size());
    if (N <= 0) return;
    // The pen the remaining items start from: the last move-to or line-to that goes.
    for (std::size_t r = RunOf(N - 1) + 1; r-- > 0;) {
      const TAttributes& a = AttrOf(r);
      if (a.ItemKind != ikMoveTo && a.ItemKind != ikLineTo) continue;
      // The run may reach past the cut: with runs at 0, 3 and 7 and N 5, run 1 ends at 7 but its
      // last dropped item is 4.
      const int last = std::min(EndOf(r), N) - 1;
      ItemRecord pen = a.With(Points[static_cast<std::size_t>(last)]);
      pen.ItemKind = ikMoveTo;
      Carried = pen;
      break;
    }
    // A run cut in the middle stays. In the same example RunOf(5) is 1, so only run 0 goes and run
    // 1 keeps its start number 3 while FrontSeq becomes 5.
    const std::size_t goneRuns = N == Size() ? Runs() : RunOf(N);
    for (std::size_t r = 0; r < goneRuns; ++r)
      Attributes.Release(AttrId(r));
    RunFirst.DropFront(goneRuns);
    RunAttr.DropFront(goneRuns);
    RunFlags.DropFront(goneRuns);
    // Must advance after the releases, which look ids up by the old numbering, and before WideIds
    // is trimmed against the new one.
    RunFrontSeq += static_cast<std::int64_t>(goneRuns);
    while (!WideIds.empty() && WideIds.front().first < RunFrontSeq)
      WideIds.pop_front();
    Points.DropFront(static_cast<std::size_t>(N));
    FrontSeq += N;
    Index.DropFront(FrontSeq);
  }

  // Builds an independent store by appending the first Count items run by run, which also rebuilds
  // attribute table, flags and index. Its sequence numbers restart at 0, so numbers taken from the
  // source do not fit the copy.
  std::shared_ptr<TStore> CopyOf(int Count) const {
    auto copy = std::make_shared<TStore>();
    copy->Carried = Carried;
    // Noted before the first append, so that a leading line-to has its starting point in the
    // index.
    if (Carried) copy->Index.NotePen(*Carried);
    const int n = std::clamp(Count, 0, Size());
    std::vector<double> xs, ys;
    for (std::size_t r = 0; r < Runs() && StartOf(r) < n; ++r) {
      const int first = StartOf(r);
      const int end = std::min(EndOf(r), n);
      xs.resize(static_cast<std::size_t>(end - first));
      ys.resize(xs.size());
      for (int i = first; i < end; ++i) {
        xs[static_cast<std::size_t>(i - first)] = Points[static_cast<std::size_t>(i)].X;
        ys[static_cast<std::size_t>(i - first)] = Points[static_cast<std::size_t>(i)].Y;
      }
      copy->AppendPoints(AttrOf(r).With(Points[static_cast<std::size_t>(first)]), xs.data(),
                         ys.data(), xs.size());
    }
    return copy;
  }

  // Appends Count items at the end (the caller has cut the storage to where they go).
  void AppendPoints(const ItemRecord& Value, const double* X, const double* Y, std::size_t Count);
  void Append(const ItemRecord& Value);
};

void TDisplayList::TStore::Append(const ItemRecord& Value) {
  const std::int64_t seq = FrontSeq + Size();
  std::size_t room = 0;
  // The slot lies beyond Size() until Commit, so a throw from the run or index steps leaves the
  // item count unchanged.
  TWorldPoint* slot = Points.Tail(1, room);
  const bool finite = std::isfinite(Value.X) && std::isfinite(Value.Y);
  const std::size_t runs = Runs();
  bool pushed = false;
  std::uint8_t previousFlags = 0;
  // When seq equals FrontSeq no point is held, so there is no previous X to compare with.
  if (runs == 0 || seq == FrontSeq || !Attributes[LastId()].Matches(Value)) {
    PushRun(seq, Value, static_cast<std::uint8_t>(kOrdered | (finite ? kFinite : 0)));
    pushed = true;
  } else {
    std::uint8_t& flags = RunFlags[runs - 1];
    previousFlags = flags;
    // Written as a negation so that a NaN on either side clears the flag; equal values keep it.
    if (!(Value.X >= Points.back().X)) flags &= static_cast<std::uint8_t>(~kOrdered);
    if (!finite) flags &= static_cast<std::uint8_t>(~kFinite);
  }
  try {
    Index.Add(seq, Value);
  } catch (...) {
    // Removes whatever a failed Add left in the index, then the run or its flags go back to their
    // former state.
    Index.Truncate(seq);
    if (pushed)
      PopRuns(Runs() - 1);
    else
      RunFlags[runs - 1] = previousFlags;
    throw;
  }
  *slot = TWorldPoint{Value.X, Value.Y};
  Points.Commit(1);
}

void TDisplayList::TStore::AppendPoints(const ItemRecord& Value, const double* X, const double* Y,
                                        std::size_t Count) {
  std::size_t done = 0;
  // Each turn fills the stretch Tail offers and commits it with its run and index entries, so a
  // throw in a later turn keeps the earlier stretches complete.
  while (done < Count) {
    const std::int64_t seq = FrontSeq + Size();
    std::size_t room = 0;
    TWorldPoint* out = Points.Tail(Count - done, room);
    ItemRecord first = Value;
    first.X = X[done];
    first.Y = Y[done];
    const std::size_t runs = Runs();
    bool pushed = false;
    if (runs == 0 || seq == FrontSeq || !AttrOf(runs - 1).Matches(first)) {
      PushRun(seq, first, kOrdered | kFinite);
      pushed = true;
    }
    // Fetched after PushRun, since the run may only just have been added.
    std::uint8_t& flags = RunFlags[Runs() - 1];
    const std::uint8_t previousFlags = flags;
    // Starting from the stored flags keeps a cleared flag cleared for the rest of the run.
    bool ordered = (flags & kOrdered) != 0;
    bool finite = (flags & kFinite) != 0;
    const double* x = X + done;
    const double* y = Y + done;
    std::size_t k = 0;
    double previousX = 0.0;
    if (pushed) {
      // A run's first item is ordered whatever its X, as a single append leaves it.
      out[0] = TWorldPoint{x[0], y[0]};
      finite = finite && std::isfinite(x[0]) && std::isfinite(y[0]);
      previousX = x[0];
      k = 1;
    } else {
      previousX = Points.back().X;
    }
    for (; k < room; ++k) {
      out[k] = TWorldPoint{x[k], y[k]};
      // A NaN fails the comparison for itself and again for the value after it.
      ordered &= x[k] >= previousX;
      finite = finite && std::isfinite(x[k]) && std::isfinite(y[k]);
      previousX = x[k];
    }
    flags = static_cast<std::uint8_t>((ordered ? kOrdered : 0) | (finite ? kFinite : 0));
    try {
      Index.AddPoints(seq, Value, out, room);
    } catch (...) {
      Index.Truncate(seq);
      // A run opened in this turn is removed whole; flags then refers to a removed entry, so it is
      // written only in the other case.
      if (pushed)
        PopRuns(Runs() - 1);
      else
        flags = previousFlags;
      throw;
    }
    Points.Commit(room);
    done += room;
  }
}

TDisplayList::TDisplayList() : FStore(std::make_shared<TStore>()) {}

TDisplayList::~TDisplayList() = default;

ItemRecord TDisplayList::Item(int Index) const {
  // Both bounds matter, as another holder may have cut the shared storage below this list's count.
  if (Index < 0 || Index >= FCount || Index >= FStore->Size())
    throw std::out_of_range("display list index out of range");
  const std::size_t run = FStore->RunOf(Index);
  return FStore->AttrOf(run).With(FStore->Points[static_cast<std::size_t>(Index)]);
}

void TDisplayList::Append(const ItemRecord& Value, int AllocSize) {
  int capacity = FCapacity;
  // Capacity is only a number kept for callers; nothing is reserved by it. An AllocSize below 1
  // counts as 1.
  if (FCount >= capacity) capacity += std::max(AllocSize, 1);

  TStore& s = *FStore;
  // The next item goes to index Count, as in an array indexed by the count: a list whose count
  // is behind its storage (another holder of the storage wrote on) drops the items beyond it.
  // A count ahead of the storage (another holder cut it) never leaves a gap.
  const int index = std::min(FCount, s.Size());
  if (index == std::numeric_limits<int>::max()) throw std::length_error("display list full");
  s.Truncate(index);
  s.Append(Value);
  // Only now that the storage holds the item do count and capacity describe it.
  FCapacity = capacity;
  FCount = index + 1;
}

void TDisplayList::AppendPoints(const ItemRecord& Value, const double* X, const double* Y,
                                std::size_t Count, int AllocSize) {
  // Returns before the cut, so an empty append does not drop items that another holder added
  // beyond this count.
  if (Count == 0) return;
  TStore& s = *FStore;
  const int index = std::min(FCount, s.Size());
  if (Count > static_cast<std::size_t>(std::numeric_limits<int>::max() - index))
    throw std::length_error("display list full");
  s.Truncate(index);
  const int step = std::max(AllocSize, 1);
  // The capacity a run of single appends would reach, each step raising it by AllocSize.
  const auto capacityFor = [&](int Count) {
    if (Count <= FCapacity) return FCapacity;
    // Rounds up to whole steps: capacity 100, step 50 and Count 230 give (130 + 49) / 50 = 3 steps
    // and 250, as single appends would by way of 150 and 200. The sum is done in long long and
    // capped at the largest int.
    const long long steps = (static_cast<long long>(Count) - FCapacity + step - 1) / step;
    const long long capacity = FCapacity + steps * step;
    return static_cast<int>(std::min<long long>(capacity, std::numeric_limits<int>::max()));
  };
  try {
    s.AppendPoints(Value, X, Y, Count);
  } catch (...) {
    // Stretches committed before the throw stay, so count and capacity are set to what the storage
    // really holds.
    FCount = s.Size();
    FCapacity = capacityFor(FCount);
    throw;
  }
  FCount = s.Size();
  FCapacity = capacityFor(FCount);
}

// Takes a new store instead of emptying the old one, so other holders keep their items. Sequence
// numbers restart at 0 and the carried pen is gone.
void TDisplayList::Clear() {
  FStore = std::make_shared<TStore>();
  FCount = 0;
  FCapacity = 0;
}

// The items go for every holder of the storage, but only this list's count is lowered; capacity
// stays. Zero or negative N does nothing.
void TDisplayList::DropFront(int N) {
  TStore& s = *FStore;
  const int n = std::min({N, FCount, s.Size()});
  if (n <= 0) return;
  s.DropFront(n);
  FCount -= n;
}

// Drops leading items until the first whose X reaches the limit and returns how many went. The
// scan is linear because X need not be ordered: for 1, NaN, 5, 2 and limit 4 it drops two and
// keeps 5 and 2.
int TDisplayList::DropBefore(double X) {
  const TStore& s = *FStore;
  const std::size_t n = static_cast<std::size_t>(std::min(FCount, s.Size()));
  std::size_t k = 0;
  while (k < n) {
    std::size_t available = 0;
    const TWorldPoint* p = s.Points.Contiguous(k, n - k, available);
    std::size_t m = 0;
    // The negated test makes a NaN count as before the limit.
    while (m < available && !(p[m].X >= X))
      ++m;
    k += m;
    if (m < available) break;
  }
  DropFront(static_cast<int>(k));
  return static_cast<int>(k);
}

// Null until a move-to or line-to has been dropped. The pointer leads into the store, so it must
// not outlive it, and a later DropFront can change the record behind it.
const ItemRecord* TDisplayList::CarriedPen() const {
  return FStore->Carried ? &*FStore->Carried : nullptr;
}

// Copies no items: from here on, appends and drops through either list act on the same storage.
// Capacity remains this list's own.
void TDisplayList::ShareFrom(const TDisplayList& Other) {
  FStore = Other.FStore;
  FCount = Other.FCount;
}

// Detaches from other holders before a write they must not see. The copy holds only this list's
// items, numbered anew from 0.
void TDisplayList::MakeUnique() {
  if (FStore.use_count() > 1) FStore = FStore->CopyOf(FCount);
}

void TDisplayList::CopyFrom(const TDisplayList& Source) {
  if (&Source == this) return;
  FStore = Source.FStore->CopyOf(Source.FCount);
  // Taken from the copy, as the source's count may be ahead of its storage.
  FCount = FStore->Size();
  FCapacity = Source.FCapacity;
}

const TDisplayIndex& TDisplayList::Index() const {
  return FStore->Index;
}

// Add this to an item index to get the sequence number TDisplayIndex works with.
std::int64_t TDisplayList::FrontSeq() const {
  return FStore->FrontSeq;
}

// Counts the whole store, so adding up lists that share one counts it repeatedly.
std::size_t TDisplayList::HeldBytes() const {
  const TStore& s = *FStore;
  return sizeof(TStore) + s.Points.HeldBytes() + s.RunFirst.HeldBytes() + s.RunAttr.HeldBytes() +
         s.RunFlags.HeldBytes() + s.WideIds.size() * 16 + s.Attributes.HeldBytes() +
         s.Index.HeldBytes();
}

int TDisplayList::RunOf(int Index) const {
  return static_cast<int>(FStore->RunOf(Index));
}

// Counts only runs that begin within this list's count; the store may hold more.
int TDisplayList::RunCount() const {
  const int n = std::min(FCount, FStore->Size());
  if (n <= 0) return 0;
  return static_cast<int>(FStore->RunOf(n - 1)) + 1;
}

// R must be below RunCount(); it is not checked. The last run is cut to this list's count, while
// the flags describe the stored run: true holds for the part shown, false may come from items
// outside it.
TDisplayList::TRunView TDisplayList::Run(int R) const {
  const TStore& s = *FStore;
  const int n = std::min(FCount, s.Size());
  const auto r = static_cast<std::size_t>(R);
  const int first = s.StartOf(r);
  const int end = std::min(s.EndOf(r), n);
  TRunView view;
  view.Record = s.AttrOf(r).With(s.Points[static_cast<std::size_t>(first)]);
  view.First = first;
  view.Count = end - first;
  view.XNonDecreasing = (s.RunFlags[r] & TStore::kOrdered) != 0;
  view.Finite = (s.RunFlags[r] & TStore::kFinite) != 0;
  return view;
}

// Available can be less than Max where contiguous storage ends, so callers loop and ask again from
// Index + Available, as DropBefore does.
const TWorldPoint* TDisplayList::Points(int Index, int Max, int& Available) const {
  std::size_t available = 0;
  const TWorldPoint* p = FStore->Points.Contiguous(static_cast<std::size_t>(Index),
                                                   static_cast<std::size_t>(Max), available);
  Available = static_cast<int>(available);
  return p;
}

TWorldPoint TDisplayList::PointAt(int Index) const {
  return FStore->Points[static_cast<std::size_t>(Index)];
}

TDisplayList::const_iterator::const_iterator(const TStore* Store, int Index, int End)
    : FStore(Store), FIndex(Index), FEnd(End) {
  // An end or empty iterator loads nothing, as there is no point at its index.
  if (FIndex < FEnd) {
    FRun = FStore->RunOf(FIndex);
    Load();
  }
}

void TDisplayList::const_iterator::Load() {
  const auto index = static_cast<std::size_t>(FIndex);
  std::size_t available = 0;
  FPoint = FStore->Points.Contiguous(index, static_cast<std::size_t>(FEnd - FIndex), available);
  // Within one run only the point changes; the attributes are copied again just when the run does.
  if (FLoadedRun != FRun) {
    FItem = FStore->AttrOf(FRun).With(*FPoint);
    FLoadedRun = FRun;
    FNextRunFirst = static_cast<std::size_t>(FStore->EndOf(FRun));
  } else {
    FItem.X = FPoint->X;
    FItem.Y = FPoint->Y;
  }
  // Up to here neither run nor contiguous stretch ends: at index 100 with 50 points available and
  // the next run at 120, it is 120.
  FFastEnd = static_cast<int>(std::min(index + available, FNextRunFirst));
}

void TDisplayList::const_iterator::Advance() {
  if (FIndex >= FEnd) return;
  // Runs are never empty, so a step of one item crosses at most one boundary and a single
  // increment is enough.
  if (static_cast<std::size_t>(FIndex) >= FNextRunFirst) ++FRun;
  Load();
}

TDisplayList::const_iterator TDisplayList::begin() const {
  return const_iterator(FStore.get(), 0, std::min(FCount, FStore->Size()));
}

TDisplayList::const_iterator TDisplayList::end() const {
  const int n = std::min(FCount, FStore->Size());
  return const_iterator(FStore.get(), n, n);
}

}  // namespace zrb
