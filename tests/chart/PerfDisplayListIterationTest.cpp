// Iterating the display list steps through points in place and rebuilds the record only where a
// run of attributes or a block of points ends; every item must still read as Item(i) reads it.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "plotvane/chart/DisplayList.h"

namespace zrb {
namespace {

bool SameBits(const ItemRecord& A, const ItemRecord& B) {
  return A.X == B.X && A.Y == B.Y && A.Color == B.Color && A.LineWidth == B.LineWidth &&
         A.ItemKind == B.ItemKind && A.Layer == B.Layer && A.IntParam == B.IntParam &&
         std::memcmp(&A.X2, &B.X2, sizeof(double)) == 0 && A.Text == B.Text;
}

TEST(PerfDisplayListIteration, ItemsReadAsIndexedAcrossRunsAndBlocks) {
  constexpr int block = 1 << 16;
  // Attribute changes just before, on and after block edges, a run of single items, and runs
  // that span whole blocks.
  const std::set<int> changes = {1,     2, 3, block - 1, block, block + 1, 2 * block, 2 * block + 7,
                                 150000};
  TDisplayList list;
  int colour = 0;
  constexpr int count = 2 * block + 20000;
  for (int i = 0; i < count; ++i) {
    if (changes.contains(i)) ++colour;
    ItemRecord r;
    r.X = i;
    r.Y = -0.5 * i;
    r.Color = colour;
    r.ItemKind = ikLineTo;
    r.Layer = 1 + colour % 16;
    list.Append(r, 1000);
  }
  // Another holder of the storage sees only its own count.
  TDisplayList shorter;
  shorter.ShareFrom(list);
  for (int i = 0; i < 10; ++i)
    list.Append(ItemRecord{}, 1000);

  for (const TDisplayList* l : {&list, &shorter}) {
    int i = 0;
    for (const ItemRecord& r : *l) {
      ASSERT_TRUE(SameBits(r, l->Item(i))) << i;
      ++i;
    }
    EXPECT_EQ(i, l->Count());
  }
  EXPECT_EQ(shorter.Count(), count);
}

}  // namespace
}  // namespace zrb
