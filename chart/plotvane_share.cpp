/*
 * The chart control's data-sharing calls; none of them changes this chart or the one passed in.
 */
#include "chart/Plotvane.h"

namespace zrb {

void TCustomPlotvane::SetUseDataOf(TCustomPlotvane* Value) {
  (void)Value;
}

void TCustomPlotvane::SyncSharedItems() {}

void TCustomPlotvane::NotifySharingGroup() {}

void TCustomPlotvane::LeaveSharingGroup() {}

void TCustomPlotvane::AssignSharingLinks(const TCustomPlotvane& Source) {
  (void)Source;
}

}  // namespace zrb
