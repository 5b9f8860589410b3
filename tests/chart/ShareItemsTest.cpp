// What the members of a group see: one storage, appends and clears through any member, a leaver
// that keeps its picture and goes its own way, and ShowItems repainting the group.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "ShareSupport.h"
#include "tests/support/FixedText.h"

namespace zrb {
namespace {

using testing::Append;
using testing::MakeChart;
using testing::TPaintCountingPlotvane;
using testing::Xs;
using testsupport::TFixedTextScope;
using Items = std::vector<double>;

// A is the source, B and C use its data, D stands apart.
class ShareItems : public ::testing::Test {
 protected:
  ShareItems() {
    B.SetUseDataOf(&A);
    C.SetUseDataOf(&A);
    for (TPaintCountingPlotvane* chart : {&A, &B, &C, &D})
      chart->Paints = 0;
  }
  TFixedTextScope Text;
  std::array<std::unique_ptr<TPaintCountingPlotvane>, 4> Charts{MakeChart(), MakeChart(),
                                                                MakeChart(), MakeChart()};
  TPaintCountingPlotvane& A = *Charts[0];
  TPaintCountingPlotvane& B = *Charts[1];
  TPaintCountingPlotvane& C = *Charts[2];
  TPaintCountingPlotvane& D = *Charts[3];
};

TEST_F(ShareItems, AppendsThroughAnyMemberReachEveryMember) {
  // Small and unequal growth steps, so members with stale capacities append across growths of
  // the common storage.
  A.SetAllocSize(3);
  B.SetAllocSize(2);
  C.SetAllocSize(1000);
  Items expected;
  TPaintCountingPlotvane* order[] = {&B, &B, &A, &C, &B, &A, &A, &C, &C, &B, &A};
  for (TPaintCountingPlotvane* chart : order) {
    const double x = static_cast<double>(expected.size());
    chart->LineTo(x, 0.0);
    expected.push_back(x);
  }
  for (const TCustomPlotvane* chart : {&A, &B, &C}) {
    EXPECT_EQ(chart->ItemCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(Xs(*chart), expected);
    EXPECT_TRUE(chart->DisplayList().SharesStorageWith(A.DisplayList()));
  }
  EXPECT_EQ(D.ItemCount(), 0);
}

TEST_F(ShareItems, JoiningShowsTheSourcesItemsInItsStorage) {
  Append(A, {1.0, 2.0});
  Append(D, {9.0});
  D.SetUseDataOf(&B);
  EXPECT_EQ(D.ItemCount(), 2);
  EXPECT_EQ(Xs(D), (Items{1.0, 2.0}));
  EXPECT_TRUE(D.DisplayList().SharesStorageWith(A.DisplayList()));
}

TEST_F(ShareItems, ClearThroughAUserEmptiesTheGroup) {
  Append(A, {1.0, 2.0, 3.0});
  B.ClearItems();
  for (const TCustomPlotvane* chart : {&A, &B, &C})
    EXPECT_EQ(chart->ItemCount(), 0);
  Append(C, {4.0});
  for (const TCustomPlotvane* chart : {&A, &B, &C})
    EXPECT_EQ(Xs(*chart), Items{4.0});
}

TEST_F(ShareItems, LeaverKeepsItsItemsAndNeitherSideReachesTheOther) {
  Append(A, {1.0, 2.0});
  C.SetUseDataOf(nullptr);
  EXPECT_EQ(Xs(C), (Items{1.0, 2.0}));
  EXPECT_FALSE(C.DisplayList().SharesStorageWith(A.DisplayList()));

  Append(C, {3.0});
  EXPECT_EQ(Xs(A), (Items{1.0, 2.0}));
  // The group rewrites the places the leaver still shows.
  A.ClearItems();
  Append(B, {5.0, 6.0, 7.0});
  EXPECT_EQ(Xs(C), (Items{1.0, 2.0, 3.0}));
  EXPECT_EQ(Xs(A), (Items{5.0, 6.0, 7.0}));
}

TEST_F(ShareItems, ShowItemsRepaintsEveryMemberOfTheGroup) {
  struct Case {
    TPaintCountingPlotvane* Shown;
    std::array<int, 4> Paints;  // A, B, C, D
  };
  // With AutoRedraw on, the chart shown draws its data area itself and only the notification
  // runs Paint; a user is reached through its source.
  for (const Case& c : {Case{&B, {1, 1, 1, 0}}, Case{&A, {0, 1, 1, 0}}, Case{&D, {0, 0, 0, 0}}}) {
    for (TPaintCountingPlotvane* chart : {&A, &B, &C, &D})
      chart->Paints = 0;
    c.Shown->ShowItems();
    EXPECT_EQ((std::array<int, 4>{A.Paints, B.Paints, C.Paints, D.Paints}), c.Paints);
  }
}

TEST_F(ShareItems, HiddenChartStillNotifiesAndRepaintRuleHolds) {
  B.SetVisible(false);
  C.SetAutoRedraw(false);
  Append(A, {1.0});
  A.Paints = B.Paints = C.Paints = 0;
  B.ShowItems();
  EXPECT_EQ(A.Paints, 1);
  EXPECT_EQ(C.Paints, 0);
  EXPECT_EQ(C.ItemCount(), 1);
}

}  // namespace
}  // namespace zrb
