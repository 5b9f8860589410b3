/*
 * Holds the format settings of date and time labels and tells the owner through OnChange when they
 * are set. Setters store first and notify afterwards, so a handler reads the new value. Assign
 * writes the fields directly and so stays silent, while SetDefaultDateFormat goes through the
 * setters.
 */
#include "plotvane/base/DTLabel.h"

namespace zrb {

void TDTLabel::Changed() {
  if (OnChange) OnChange(this);
}

// Notifies even when Value equals the current format, as SetDateOrder does.
void TDTLabel::SetTimeFormat(TTimeFormat Value) {
  FTimeFormat = Value;
  Changed();
}

void TDTLabel::SetDateOrder(TDateOrder Value) {
  FDateOrder = Value;
  Changed();
}

// The remaining setters notify only when the value really changes.
void TDTLabel::SetDateSeparator(char Value) {
  if (Value == FDateSeparator) return;
  FDateSeparator = Value;
  Changed();
}

void TDTLabel::SetTimeSeparator(char Value) {
  if (Value == FTimeSeparator) return;
  FTimeSeparator = Value;
  Changed();
}

void TDTLabel::SetYearLength(TYearLength Value) {
  if (Value == FYearLength) return;
  FYearLength = Value;
  Changed();
}

void TDTLabel::SetMonthName(bool Value) {
  if (Value == FMonthName) return;
  FMonthName = Value;
  Changed();
}

void TDTLabel::SetDateForTime(TDateForTime Value) {
  if (Value == FDateForTime) return;
  FDateForTime = Value;
  Changed();
}

void TDTLabel::Assign(const platform::TPersistent* Source) {
  if (auto* src = dynamic_cast<const TDTLabel*>(Source)) {
    FTimeFormat = src->FTimeFormat;
    FDateSeparator = src->FDateSeparator;
    FTimeSeparator = src->FTimeSeparator;
    FYearLength = src->FYearLength;
    FMonthName = src->FMonthName;
    FDateOrder = src->FDateOrder;
    FDateForTime = src->FDateForTime;
    // The handler is replaced as well, so later changes to this label go to the source's listener.
    OnChange = src->OnChange;
    return;
  }
  platform::TPersistent::Assign(Source);
}

void TDTLabel::AssignTo(platform::TPersistent* Dest) const {
  if (auto* dst = dynamic_cast<TDTLabel*>(Dest)) {
    // Turns the copy round so that the field list is kept in Assign alone.
    dst->Assign(this);
    return;
  }
  platform::TPersistent::AssignTo(Dest);
}

// On a new label all seven calls notify; on one that already has these settings only SetTimeFormat
// and SetDateOrder do.
void SetDefaultDateFormat(TDTLabel& Label) {
  Label.SetTimeFormat(TTimeFormat::tfHHMMSS);
  Label.SetDateSeparator('-');
  Label.SetTimeSeparator(':');
  Label.SetYearLength(TYearLength::ylYYYY);
  Label.SetMonthName(true);
  Label.SetDateForTime(TDateForTime::dtOnePerDay);
  Label.SetDateOrder(TDateOrder::doDDMMYY);
}

}  // namespace zrb
