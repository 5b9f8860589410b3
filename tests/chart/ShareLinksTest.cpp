// Who belongs to which group: joining, refusals with their messages, leaving and changing group.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ShareSupport.h"
#include "tests/support/FixedText.h"
#include "tests/support/MessageCatcher.h"

namespace zrb {
namespace {

using testing::Append;
using testing::MakeChart;
using testing::Slots;
using testing::TPaintCountingPlotvane;
using testing::Xs;
using testsupport::TFixedTextScope;
using testsupport::TMessageCatcher;
using Group = std::array<const TCustomPlotvane*, 4>;

// The tests compare whole strings, so these three must match the charts' messages character for
// character, prefix included.
const std::string kMyself = "Plotvane: Cannot share data with myself";
const std::string kForeign =
    "Plotvane: Cannot use foreign data. Other Plotvanes are using my own data.";
const std::string kMaxShares = "Plotvane: Max. number of data shares exceeded";

// Member order matters: A to F bind to the charts that Charts already holds, so Charts must be
// initialised before them. Destruction runs in reverse, so Messages goes first and Text outlives
// the charts.
class ShareLinks : public ::testing::Test {
 protected:
  TFixedTextScope Text;
  std::array<std::unique_ptr<TPaintCountingPlotvane>, 6> Charts{
      MakeChart(), MakeChart(), MakeChart(), MakeChart(), MakeChart(), MakeChart()};
  TPaintCountingPlotvane& A = *Charts[0];
  TPaintCountingPlotvane& B = *Charts[1];
  TPaintCountingPlotvane& C = *Charts[2];
  TPaintCountingPlotvane& D = *Charts[3];
  TPaintCountingPlotvane& E = *Charts[4];
  TPaintCountingPlotvane& F = *Charts[5];
  TMessageCatcher Messages;
};

TEST_F(ShareLinks, UsingOwnDataIsRefused) {
  A.SetUseDataOf(&A);
  EXPECT_EQ(Messages.Shown, std::vector<std::string>{kMyself});
  EXPECT_EQ(A.UseDataOf(), nullptr);
  EXPECT_EQ(A.DataUserCount(), 0);
}

TEST_F(ShareLinks, ChartWithUsersCannotUseForeignData) {
  B.SetUseDataOf(&A);
  // A already serves B, so it may not become a user itself. The refusal leaves both sides
  // untouched: B stays in slot 1 and C gains no user.
  A.SetUseDataOf(&C);
  // Even a chart that uses no foreign data hears it when told to use none while it has users.
  A.SetUseDataOf(nullptr);
  EXPECT_EQ(Messages.Shown, (std::vector<std::string>{kForeign, kForeign}));
  EXPECT_EQ(A.UseDataOf(), nullptr);
  EXPECT_EQ(Slots(A), (Group{&B, nullptr, nullptr, nullptr}));
  EXPECT_EQ(C.DataUserCount(), 0);
}

TEST_F(ShareLinks, FifthUserIsRefusedAndKeepsItsOwnData) {
  for (TCustomPlotvane* user : {&B, &C, &D, &E})
    user->SetUseDataOf(&A);
  EXPECT_TRUE(Messages.Shown.empty());
  // F gets items of its own before it asks, so a refusal that had already dropped them or switched
  // the view would show in Xs(F).
  Append(F, {7.0, 8.0});
  F.SetUseDataOf(&A);
  F.SetUseDataOf(&C);  // through a user it is the same source, and the same refusal
  EXPECT_EQ(Messages.Shown, (std::vector<std::string>{kMaxShares, kMaxShares}));
  EXPECT_EQ(F.UseDataOf(), nullptr);
  EXPECT_EQ(Xs(F), (std::vector<double>{7.0, 8.0}));
  EXPECT_EQ(A.DataUserCount(), 4);
  EXPECT_EQ(Slots(A), (Group{&B, &C, &D, &E}));
}

TEST_F(ShareLinks, JoiningThroughAUserJoinsItsSource) {
  B.SetUseDataOf(&A);
  // B is itself a user, so C is linked to B's source A and takes A's slot 2, while B's own user
  // count stays 0.
  C.SetUseDataOf(&B);
  EXPECT_EQ(C.UseDataOf(), &A);
  EXPECT_EQ(C.DataSource(), &A);
  EXPECT_EQ(Slots(A), (Group{&B, &C, nullptr, nullptr}));
  EXPECT_EQ(A.DataUserCount(), 2);
  EXPECT_EQ(B.DataUserCount(), 0);
  EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(ShareLinks, LeavingCompactsTheSlotsInOrder) {
  for (TCustomPlotvane* user : {&B, &C, &D})
    user->SetUseDataOf(&A);
  // C leaves slot 2, so D moves down from slot 3 and the free slots stay at the end. E then takes
  // slot 3, the first free one.
  C.SetUseDataOf(nullptr);
  EXPECT_EQ(C.UseDataOf(), nullptr);
  EXPECT_EQ(Slots(A), (Group{&B, &D, nullptr, nullptr}));
  EXPECT_EQ(A.DataUserCount(), 2);
  E.SetUseDataOf(&A);
  EXPECT_EQ(Slots(A), (Group{&B, &D, &E, nullptr}));
  EXPECT_EQ(A.DataUserCount(), 3);
}

TEST_F(ShareLinks, NamingTheGroupAlreadyJoinedChangesNothing) {
  A.SetUseDataOf(nullptr);  // none while using none
  // With all four slots taken, treating B's repeated request as a new one would give kMaxShares,
  // and leaving then joining would put B last.
  for (TCustomPlotvane* user : {&B, &C, &D, &E})
    user->SetUseDataOf(&A);
  B.Paints = 0;
  B.SetUseDataOf(&A);
  // A fellow user names the same source: no re-join at the end, no claim the group is full.
  B.SetUseDataOf(&E);
  EXPECT_TRUE(Messages.Shown.empty());
  EXPECT_EQ(Slots(A), (Group{&B, &C, &D, &E}));
  EXPECT_EQ(B.Paints, 0);
}

TEST_F(ShareLinks, ChangingGroupMovesTheChartAndItsView) {
  Append(A, {1.0});
  Append(D, {4.0, 5.0});
  B.SetUseDataOf(&A);
  C.SetUseDataOf(&A);
  // One call moves B, with no leaving step between. C closes up to A's slot 1, and what B appends
  // afterwards lands in D's items, not in A's.
  B.SetUseDataOf(&D);
  EXPECT_EQ(Slots(A), (Group{&C, nullptr, nullptr, nullptr}));
  EXPECT_EQ(Slots(D), (Group{&B, nullptr, nullptr, nullptr}));
  EXPECT_EQ(Xs(B), (std::vector<double>{4.0, 5.0}));
  Append(B, {6.0});
  EXPECT_EQ(Xs(D), (std::vector<double>{4.0, 5.0, 6.0}));
  EXPECT_EQ(Xs(A), std::vector<double>{1.0});
  EXPECT_EQ(Xs(C), std::vector<double>{1.0});
}

TEST_F(ShareLinks, JoiningAndLeavingRepaintTheChartThatMoved) {
  B.SetUseDataOf(&A);
  EXPECT_EQ(B.Paints, 1);
  B.SetUseDataOf(nullptr);
  EXPECT_EQ(B.Paints, 2);
  // Only the chart whose view changes repaints; its source gains and loses a user without
  // painting.
  EXPECT_EQ(A.Paints, 0);
}

}  // namespace
}  // namespace zrb
