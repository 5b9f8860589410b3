// Destroying members of a group in any order, and copying a chart with Assign: no chart may be
// left pointing at a chart that is gone, or at a group that does not know it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "ShareSupport.h"
#include "tests/support/FixedText.h"

namespace zrb {
namespace {

using testing::Append;
using testing::MakeChart;
using testing::Slots;
using testing::TPaintCountingPlotvane;
using testing::Xs;
using testsupport::TFixedTextScope;
using Items = std::vector<double>;
using Group = std::array<const TCustomPlotvane*, 4>;

// Every link between the charts in Alive points at a chart in Alive, and both sides agree.
void ExpectConsistent(const std::set<const TCustomPlotvane*>& Alive) {
  for (const TCustomPlotvane* chart : Alive) {
    if (const TCustomPlotvane* source = chart->DataSource()) {
      ASSERT_TRUE(Alive.count(source)) << "link to a destroyed source";
      const Group slots = Slots(*source);
      EXPECT_EQ(std::count(slots.begin(), slots.end(), chart), 1);
      EXPECT_EQ(chart->DataUserCount(), 0);
    }
    for (int k = 1; k <= chart->DataUserCount(); ++k) {
      ASSERT_TRUE(Alive.count(chart->DataUsers(k))) << "link to a destroyed user";
      EXPECT_EQ(chart->DataUsers(k)->DataSource(), chart);
    }
    for (int k = chart->DataUserCount() + 1; k <= 4; ++k)
      EXPECT_EQ(chart->DataUsers(k), nullptr);
  }
}

TEST(ShareLifetime, DestroyingAUserFreesItsSlot) {
  TFixedTextScope text;
  auto a = MakeChart(), b = MakeChart(), c = MakeChart(), d = MakeChart();
  for (TCustomPlotvane* user : {b.get(), c.get(), d.get()})
    user->SetUseDataOf(a.get());
  c.reset();
  EXPECT_EQ(Slots(*a), (Group{b.get(), d.get(), nullptr, nullptr}));
  Append(*b, {1.0});
  EXPECT_EQ(Xs(*d), Items{1.0});
}

TEST(ShareLifetime, DestroyedSourceLeavesItsUsersIndependentWithTheirItems) {
  TFixedTextScope text;
  auto a = MakeChart(), b = MakeChart(), c = MakeChart();
  Append(*a, {1.0, 2.0});
  b->SetUseDataOf(a.get());
  c->SetUseDataOf(a.get());
  a.reset();
  for (const TCustomPlotvane* user : {b.get(), c.get()}) {
    EXPECT_EQ(user->UseDataOf(), nullptr);
    EXPECT_EQ(Xs(*user), (Items{1.0, 2.0}));
  }
  Append(*b, {3.0});
  Append(*c, {4.0});
  EXPECT_EQ(Xs(*b), (Items{1.0, 2.0, 3.0}));
  EXPECT_EQ(Xs(*c), (Items{1.0, 2.0, 4.0}));
}

// A is the source of B, C and D; the four are destroyed in each of the 24 orders. After every
// destruction the survivors append, show and clear through every link they still hold.
TEST(ShareLifetime, EveryDestructionOrderLeavesNoDanglingLink) {
  TFixedTextScope text;
  std::array<int, 4> order{0, 1, 2, 3};
  do {
    std::array<std::unique_ptr<TPaintCountingPlotvane>, 4> charts{MakeChart(), MakeChart(),
                                                                  MakeChart(), MakeChart()};
    Append(*charts[0], {1.0});
    for (int k = 1; k < 4; ++k)
      charts[k]->SetUseDataOf(charts[0].get());
    std::set<const TCustomPlotvane*> alive;
    for (const auto& chart : charts)
      alive.insert(chart.get());

    for (int victim : order) {
      alive.erase(charts[victim].get());
      charts[victim].reset();
      ExpectConsistent(alive);
      for (const auto& chart : charts) {
        if (!chart) continue;
        Append(*chart, {2.0});
        chart->ShowItems();
      }
      for (const auto& chart : charts) {
        if (!chart) continue;
        chart->ClearItems();
        break;
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(ShareLifetime, AssignedCopyStandsOutsideTheSourcesGroup) {
  TFixedTextScope text;
  auto a = MakeChart(), b = MakeChart(), copy = MakeChart();
  Append(*a, {1.0, 2.0});
  b->SetUseDataOf(a.get());
  copy->Assign(b.get());
  EXPECT_EQ(copy->UseDataOf(), nullptr);
  EXPECT_EQ(copy->DataUserCount(), 0);
  EXPECT_EQ(Slots(*a), (Group{b.get(), nullptr, nullptr, nullptr}));
  EXPECT_EQ(Xs(*copy), (Items{1.0, 2.0}));

  Append(*copy, {3.0});
  Append(*a, {4.0});
  EXPECT_EQ(Xs(*copy), (Items{1.0, 2.0, 3.0}));
  EXPECT_EQ(Xs(*b), (Items{1.0, 2.0, 4.0}));
  a.reset();
  b.reset();
  EXPECT_EQ(Xs(*copy), (Items{1.0, 2.0, 3.0}));
}

TEST(ShareLifetime, AssignIntoAMemberKeepsItsLinksAndTheGroupShowsTheCopy) {
  TFixedTextScope text;
  auto a = MakeChart(), b = MakeChart(), c = MakeChart(), other = MakeChart();
  Append(*a, {1.0});
  Append(*other, {7.0, 8.0});
  b->SetUseDataOf(a.get());
  c->SetUseDataOf(a.get());
  b->Assign(other.get());
  EXPECT_EQ(b->UseDataOf(), a.get());
  EXPECT_EQ(Slots(*a), (Group{b.get(), c.get(), nullptr, nullptr}));
  for (const TCustomPlotvane* member : {a.get(), b.get(), c.get()})
    EXPECT_EQ(Xs(*member), (Items{7.0, 8.0}));
  Append(*c, {9.0});
  EXPECT_EQ(Xs(*other), (Items{7.0, 8.0}));
  EXPECT_EQ(Xs(*b), (Items{7.0, 8.0, 9.0}));
}

}  // namespace
}  // namespace zrb
