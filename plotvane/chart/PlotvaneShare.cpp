// Charts that show one display list. The source and up to four data users hold the same storage
// handle, so an item appended through any member is written once; the synchronisation after each
// change hands the current handle and count to the others. The relation is one level deep.
//
// Links are made and broken only by UseDataOf and by destruction. Two rules keep them sound:
// a chart that leaves takes a private copy of what it showed, so nothing written later on either
// side reaches the other; and a chart being destroyed leaves no pointer to itself behind.
#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/Screen.h"

namespace zrb {

namespace {
constexpr const char* kShareWithMyself = "Plotvane: Cannot share data with myself";
constexpr const char* kHasDataUsers =
    "Plotvane: Cannot use foreign data. Other Plotvanes are using my own data.";
constexpr const char* kTooManyShares = "Plotvane: Max. number of data shares exceeded";
}  // namespace

void TCustomPlotvane::SetUseDataOf(TCustomPlotvane* Value) {
  if (Value == this) {
    platform::ShowInfoMessage(kShareWithMyself);
    return;
  }
  if (FDataUserCount > 0) {
    platform::ShowInfoMessage(kHasDataUsers);
    return;
  }
  if (Value == FDataSource) return;

  if (Value == nullptr) {
    FDataSource->RemoveDataUser(this);
    FDataSource = nullptr;
    const std::int64_t front = FDisplayList.FrontSeq();
    FDisplayList.MakeUnique();
    KeepSeriesPositions(front);
    NotifyChanged(this);
    return;
  }

  // Naming a user means its source: a chart that shows foreign data is never a source itself.
  TCustomPlotvane* source = Value->FDataSource != nullptr ? Value->FDataSource : Value;
  // A fellow user of this chart's own source names the group it is already in; re-joining would
  // only reorder the slots, or claim the group is full.
  if (source == FDataSource) return;
  if (source->FDataUserCount >= MaxDataUsers) {
    platform::ShowInfoMessage(kTooManyShares);
    return;
  }
  if (FDataSource != nullptr) FDataSource->RemoveDataUser(this);
  FDataSource = source;
  const std::int64_t front = FDisplayList.FrontSeq();
  FDisplayList.ShareFrom(source->FDisplayList);
  KeepSeriesPositions(front);
  source->FDataUsers[source->FDataUserCount++] = this;
  NotifyChanged(this);
}

void TCustomPlotvane::SyncSharedItems() {
  // A member handed new storage (this chart's list was cleared) keeps its series' positions.
  const auto share = [this](TCustomPlotvane& Member) {
    const std::int64_t front = Member.FDisplayList.FrontSeq();
    Member.FDisplayList.ShareFrom(FDisplayList);
    Member.KeepSeriesPositions(front);
  };
  if (TCustomPlotvane* source = FDataSource) {
    share(*source);
    for (int k = 0; k < source->FDataUserCount; ++k) {
      TCustomPlotvane* user = source->FDataUsers[k];
      if (user != this) share(*user);
    }
  }
  for (int k = 0; k < FDataUserCount; ++k)
    share(*FDataUsers[k]);
}

// A repaint may run application handlers that change the group or destroy any of its charts, so
// the slots are read afresh at every step instead of from a copy that could name a chart already
// gone, and the walk stops when the chart doing it or the source it reads is gone. (A destroyed
// source releases its users, so they carry on alone.)
void TCustomPlotvane::NotifySharingGroup() {
  const TLiveness::TWatch alive = Watch();
  if (TCustomPlotvane* source = FDataSource) {
    const TLiveness::TWatch sourceAlive = source->Watch();
    source->NotifyChanged(source);
    for (int k = 0; !alive.Dead() && !sourceAlive.Dead() && k < source->FDataUserCount; ++k)
      source->FDataUsers[k]->NotifyChanged(source->FDataUsers[k]);
  }
  for (int k = 0; !alive.Dead() && k < FDataUserCount; ++k)
    FDataUsers[k]->NotifyChanged(FDataUsers[k]);
}

// Run by the destructor. A user simply leaves. A source releases its users: each becomes
// independent and keeps showing the items it had, in storage of its own. The source drops its
// own hold first, so the last user takes the storage over instead of copying it.
void TCustomPlotvane::LeaveSharingGroup() {
  if (FDataSource != nullptr) {
    FDataSource->RemoveDataUser(this);
    FDataSource = nullptr;
  }
  if (FDataUserCount == 0) return;
  FDisplayList.Clear();
  for (int k = 0; k < FDataUserCount; ++k) {
    TCustomPlotvane* user = FDataUsers[k];
    FDataUsers[k] = nullptr;
    user->FDataSource = nullptr;
    const std::int64_t front = user->FDisplayList.FrontSeq();
    user->FDisplayList.MakeUnique();
    user->KeepSeriesPositions(front);
  }
  FDataUserCount = 0;
}

// Source's links are not copied: its users could not name a second source, and the copy would not
// be registered where it claimed to belong. This chart keeps its own place instead; the items just
// copied are its list now, so the rest of its group shows them as after any other change.
void TCustomPlotvane::AssignSharingLinks(const TCustomPlotvane& Source) {
  (void)Source;
  SyncSharedItems();
}

void TCustomPlotvane::RemoveDataUser(const TCustomPlotvane* User) {
  for (int k = 0; k < FDataUserCount; ++k) {
    if (FDataUsers[k] != User) continue;
    for (int j = k; j + 1 < MaxDataUsers; ++j)
      FDataUsers[j] = FDataUsers[j + 1];
    FDataUsers[MaxDataUsers - 1] = nullptr;
    --FDataUserCount;
    return;
  }
}

}  // namespace zrb
