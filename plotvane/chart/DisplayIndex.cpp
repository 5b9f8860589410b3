#include "plotvane/chart/DisplayIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zrb {

namespace {

constexpr std::int32_t kMaxReach = 1 << 24;

std::int32_t SaturatedReach(double Pixels) {
  if (!(Pixels < kMaxReach)) return kMaxReach;
  return static_cast<std::int32_t>(std::ceil(std::max(Pixels, 0.0)));
}

// Beyond its mapped points, what the pen of width W may cover: half the width each side, a
// pixel of rounding and the one-pixel widening of shapes.
double PenReach(std::int32_t Width) {
  return std::fabs(static_cast<double>(Width)) + 3.0;
}

// The pen styles whose lines carry no dash phase from one segment to the next.
bool PlainPen(std::uint8_t Style) {
  const auto s = static_cast<platform::TPenStyle>(Style);
  return s == platform::TPenStyle::psSolid || s == platform::TPenStyle::psInsideFrame ||
         s == platform::TPenStyle::psClear;
}

bool Finite(double A, double B) {
  return std::isfinite(A) && std::isfinite(B);
}

// The slot of Last that an attribute-setting kind takes, or kTracked for the others.
std::size_t TrackedSlot(std::uint8_t Kind) {
  switch (Kind) {
    case ikLine:
      return TStretch::tkLine;
    case ikRect:
      return TStretch::tkRect;
    case ikFramedRect:
      return TStretch::tkFramedRect;
    case ikBar3D:
      return TStretch::tkBar3D;
    case ikText:
      return TStretch::tkText;
    case ikEllipse:
      return TStretch::tkEllipse;
    case ikArrow:
      return TStretch::tkArrow;
    case ikTextOffset:
      return TStretch::tkTextOffset;
    case ikRectPix:
      return TStretch::tkRectPix;
    default:
      return TStretch::kTracked;
  }
}

// How far text may spread from its anchor: every character as wide as four times the font's
// size in points (a generous em in pixels), and as high.
double TextReach(const ItemRecord& It) {
  const double size = std::max(std::fabs(static_cast<double>(It.IntParam)), 16.0);
  return (static_cast<double>(It.Text.Length) + 1.0) * 4.0 * size + 8.0;
}

}  // namespace

TStretch::TLayerBoxes* TStretch::Boxes(std::int32_t Layer) {
  for (TLayerBoxes& b : Layers) {
    if (b.Layer == Layer) return &b;
    if (b.Layer == 0) {
      b.Layer = Layer;
      return &b;
    }
  }
  Opaque = true;
  return nullptr;
}

void TStretch::Merge(const TStretch& Other) {
  for (const TLayerBoxes& b : Other.Layers) {
    if (b.Layer == 0) continue;
    if (TLayerBoxes* mine = Boxes(b.Layer)) {
      mine->Drawn.Add(b.Drawn);
      mine->Windowed.Add(b.Windowed);
    }
  }
  for (std::size_t t = 0; t < Last.size(); ++t)
    Last[t] = std::max(Last[t], Other.Last[t]);
  Reach = std::max(Reach, Other.Reach);
  Opaque = Opaque || Other.Opaque;
  Phased = Phased || Other.Phased;
}

TStretch& TDisplayIndex::LeafFor(std::int64_t Seq) {
  const std::int64_t leaf = Seq >> kLeafBits;
  if (leaf == FLeafNumber) return *FLeaf;
  TNodes& leaves = FLevels[0];
  if (leaves.empty()) FFirst[0] = leaf;
  while (FFirst[0] + static_cast<std::int64_t>(leaves.size()) <= leaf)
    leaves.push_back(TStretch{});
  FLeaf = &leaves[static_cast<std::size_t>(leaf - FFirst[0])];
  FLeafNumber = leaf;
  return *FLeaf;
}

void TDisplayIndex::Complete(std::int64_t End) {
  for (int k = 1; k < kLevels; ++k) {
    if ((End & ((std::int64_t{1} << Bits(k)) - 1)) != 0) return;
    // The node of level k ending at End: the merge of its children, as far as they are held.
    const std::int64_t node = (End >> Bits(k)) - 1;
    const TNodes& below = FLevels[static_cast<std::size_t>(k - 1)];
    const std::int64_t firstChild = node << kFanBits;
    TStretch s;
    bool any = false;
    for (std::int64_t c = firstChild; c < firstChild + (1 << kFanBits); ++c) {
      const std::int64_t i = c - FFirst[static_cast<std::size_t>(k - 1)];
      if (i < 0 || i >= static_cast<std::int64_t>(below.size())) continue;
      s.Merge(below[static_cast<std::size_t>(i)]);
      any = true;
    }
    // A child dropped already leaves the node covering less than its stretch: such a node is
    // never needed, the stretch it would have covered being partly gone.
    if (!any || firstChild < FFirst[static_cast<std::size_t>(k - 1)]) s.Opaque = true;
    TNodes& level = FLevels[static_cast<std::size_t>(k)];
    if (level.empty()) FFirst[static_cast<std::size_t>(k)] = node;
    while (FFirst[static_cast<std::size_t>(k)] + static_cast<std::int64_t>(level.size()) < node)
      level.push_back([] {
        TStretch gap;
        gap.Opaque = true;
        return gap;
      }());
    level.push_back(s);
  }
}

void TDisplayIndex::SetPen(const ItemRecord& It) {
  FPen = Finite(It.X, It.Y) ? TPen::At : TPen::Broken;
  FPenLayer = It.Layer;
  FPenX = It.X;
  FPenY = It.Y;
}

void TDisplayIndex::LineStart(TStretch& S) {
  if (FPen == TPen::At) {
    if (TStretch::TLayerBoxes* b = S.Boxes(FPenLayer)) b->Drawn.Add(FPenX, FPenY);
  } else if (FPen == TPen::Unknown) {
    S.Opaque = true;
  }
}

void TDisplayIndex::Add(std::int64_t Seq, const ItemRecord& It) {
  TStretch& s = LeafFor(Seq);
  // An item that is never shown leaves no state, which the replay of a stretch cannot tell.
  if (It.Layer < 1 || It.Layer > 16 || It.ItemClass == 255) s.Opaque = true;
  switch (It.ItemKind) {
    case ikMoveTo:
      s.Last[TStretch::tkPosition] = Seq;
      SetPen(It);
      break;
    case ikLineTo:
      s.Last[TStretch::tkPosition] = Seq;
      s.Last[TStretch::tkLineTo] = Seq;
      if (!PlainPen(It.PenStyle)) s.Phased = true;
      s.Reach = std::max(s.Reach, SaturatedReach(PenReach(It.LineWidth)));
      if (Finite(It.X, It.Y)) {
        LineStart(s);
        if (TStretch::TLayerBoxes* b = s.Boxes(It.Layer)) b->Drawn.Add(It.X, It.Y);
      }
      SetPen(It);
      break;
    case ikMark:
      if (Finite(It.X, It.Y))
        if (TStretch::TLayerBoxes* b = s.Boxes(It.Layer)) b->Windowed.Add(It.X, It.Y);
      break;
    case ikErrorBar:
      if (Finite(It.X, It.Y) && Finite(It.X2, It.Y2)) {
        const double e1 = std::fabs(It.X2), e2 = std::fabs(It.Y2);
        if (TStretch::TLayerBoxes* b = s.Boxes(It.Layer)) {
          b->Windowed.Add(It.X - e1, It.Y - e1);
          b->Windowed.Add(It.X + e2, It.Y + e2);
        }
      }
      break;
    case ikMoveRel:
    case ikLineRel:
      s.Opaque = true;
      FPen = TPen::Unknown;
      break;
    default: {
      const std::size_t slot = TrackedSlot(It.ItemKind);
      if (slot == TStretch::kTracked) {
        // Kinds that draw nothing leave a pending polyline pending, dashes and all.
        s.Phased = true;
        break;
      }
      const bool second =
          It.ItemKind != ikText && It.ItemKind != ikTextOffset && It.ItemKind != ikRectPix;
      // An item with a value that has no place draws nothing and sets nothing.
      if (!Finite(It.X, It.Y) || (second && !Finite(It.X2, It.Y2))) break;
      s.Last[slot] = Seq;
      TStretch::TLayerBoxes* b = s.Boxes(It.Layer);
      if (b == nullptr) break;
      double reach = PenReach(It.LineWidth);
      switch (It.ItemKind) {
        case ikEllipse:
          b->Drawn.Add(It.X - It.X2, It.Y + It.Y2);
          b->Drawn.Add(It.X + It.X2, It.Y - It.Y2);
          break;
        case ikText:
          b->Drawn.Add(It.X, It.Y);
          reach += TextReach(It);
          break;
        case ikTextOffset:
          b->Drawn.Add(It.X, It.Y);
          reach += TextReach(It) + std::fabs(It.X2) + std::fabs(It.Y2) + 1.0;
          break;
        case ikRectPix:
          b->Drawn.Add(It.X, It.Y);
          reach += std::fabs(It.X2) + std::fabs(It.Y2) + 1.0;
          break;
        case ikArrow:
          b->Drawn.Add(It.X, It.Y);
          b->Drawn.Add(It.X2, It.Y2);
          reach += std::fabs(static_cast<double>(It.IntParam)) + 1.0;
          break;
        case ikBar3D:
          b->Drawn.Add(It.X, It.Y);
          b->Drawn.Add(It.X2, It.Y2);
          reach += std::fabs(static_cast<double>(It.Depth)) + 1.0;
          break;
        default:  // lines and rectangles: their two corners
          b->Drawn.Add(It.X, It.Y);
          b->Drawn.Add(It.X2, It.Y2);
          break;
      }
      s.Reach = std::max(s.Reach, SaturatedReach(reach));
      break;
    }
  }
  if (((Seq + 1) & (kLeafSize - 1)) == 0) Complete(Seq + 1);
}

void TDisplayIndex::AddPoints(std::int64_t Seq, const ItemRecord& Item, const TWorldPoint* P,
                              std::size_t Count) {
  const bool line = Item.ItemKind == ikLineTo;
  if ((!line && Item.ItemKind != ikMark) || Item.Layer < 1 || Item.Layer > 16 ||
      Item.ItemClass == 255) {
    ItemRecord r = Item;
    for (std::size_t k = 0; k < Count; ++k) {
      r.X = P[k].X;
      r.Y = P[k].Y;
      Add(Seq + static_cast<std::int64_t>(k), r);
    }
    return;
  }
  std::size_t done = 0;
  while (done < Count) {
    const std::int64_t seq = Seq + static_cast<std::int64_t>(done);
    const std::size_t piece = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(Count - done), NextLeaf(seq) - seq));
    TStretch& s = LeafFor(seq);
    TWorldBox box;
    const TWorldPoint* p = P + done;
    for (std::size_t k = 0; k < piece; ++k) {
      const bool finite = std::isfinite(p[k].X) && std::isfinite(p[k].Y);
      if (finite) box.Add(p[k].X, p[k].Y);
    }
    const std::int64_t last = seq + static_cast<std::int64_t>(piece) - 1;
    if (line) {
      s.Last[TStretch::tkPosition] = last;
      s.Last[TStretch::tkLineTo] = last;
      if (!PlainPen(Item.PenStyle)) s.Phased = true;
      s.Reach = std::max(s.Reach, SaturatedReach(PenReach(Item.LineWidth)));
      // Each point starts the next line-to; only the first one's start comes from before.
      if (Finite(p[0].X, p[0].Y)) LineStart(s);
      if (TStretch::TLayerBoxes* b = s.Boxes(Item.Layer)) b->Drawn.Add(box);
      if (Finite(p[piece - 1].X, p[piece - 1].Y)) {
        FPen = TPen::At;
        FPenLayer = Item.Layer;
        FPenX = p[piece - 1].X;
        FPenY = p[piece - 1].Y;
      } else {
        FPen = TPen::Broken;
      }
    } else if (!box.Empty()) {
      if (TStretch::TLayerBoxes* b = s.Boxes(Item.Layer)) b->Windowed.Add(box);
    }
    done += piece;
    if (((last + 1) & (kLeafSize - 1)) == 0) Complete(last + 1);
  }
}

void TDisplayIndex::Truncate(std::int64_t End) {
  FLeafNumber = -1;
  for (int k = 0; k < kLevels; ++k) {
    TNodes& level = FLevels[static_cast<std::size_t>(k)];
    const std::int64_t first = FFirst[static_cast<std::size_t>(k)];
    // Nodes wholly past End go; on level 0 the leaf that End cuts stays, opaque, as its notes
    // may name items that are gone. Above it, a node that End cuts goes, as it is incomplete.
    std::int64_t keep;
    if (k == 0) {
      keep = ((End + kLeafSize - 1) >> kLeafBits) - first;
    } else {
      keep = (End >> Bits(k)) - first;
    }
    keep = std::clamp<std::int64_t>(keep, 0, static_cast<std::int64_t>(level.size()));
    level.Truncate(static_cast<std::size_t>(keep));
    if (k == 0 && (End & (kLeafSize - 1)) != 0 && keep > 0) level.back().Opaque = true;
  }
  FPen = TPen::Unknown;
}

void TDisplayIndex::DropFront(std::int64_t Front) {
  FLeafNumber = -1;
  for (int k = 0; k < kLevels; ++k) {
    TNodes& level = FLevels[static_cast<std::size_t>(k)];
    std::int64_t& first = FFirst[static_cast<std::size_t>(k)];
    const std::int64_t gone =
        std::min<std::int64_t>((Front >> Bits(k)) - first, static_cast<std::int64_t>(level.size()));
    if (gone <= 0) continue;
    level.DropFront(static_cast<std::size_t>(gone));
    first += gone;
  }
}

void TDisplayIndex::Clear() {
  FLeafNumber = -1;
  for (TNodes& level : FLevels)
    level.clear();
  FFirst.fill(0);
  FPen = TPen::Unknown;
}

std::size_t TDisplayIndex::HeldBytes() const {
  std::size_t bytes = 0;
  for (const TNodes& level : FLevels)
    bytes += level.HeldBytes();
  return bytes;
}

}  // namespace zrb
