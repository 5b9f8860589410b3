/*
 * Keeps the state of the check box and the radio group and passes changes on to their host
 * windows, if they exist. SetChecked and SetItemIndex ignore an equal value, then store, refresh
 * the host and call Click last, so a handler sees the new state. During loading Click is held
 * back.
 */
#include "plotvane/platform/StdCtrls.h"

#include <algorithm>

#include "plotvane/platform/qt/QtHosts.h"

namespace platform {

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 97, 17);
}

void TCheckBox::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  if (Host() != nullptr) Host()->ContentChanged();
  if (!IsLoading()) Click();
}

std::unique_ptr<TControlHost> TCheckBox::CreateHost(TControlHost* ParentHost) {
  return qt::CreateCheckBoxHost(*this, ParentHost);
}

TRadioGroup::TRadioGroup(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 185, 105);
}

void TRadioGroup::ContentChanged() {
  if (Host() != nullptr) Host()->ContentChanged();
}

void TRadioGroup::SetColumns(int Value) {
  Value = std::clamp(Value, 1, 16);
  if (Value == FColumns) return;
  FColumns = Value;
  ContentChanged();
}

void TRadioGroup::SetItems(std::vector<std::string> Value) {
  FItems = std::move(Value);
  // The choice may move here without a Click: index 4 becomes 1 when two items remain.
  if (!IsLoading()) FItemIndex = ClampedIndex(FItemIndex);
  ContentChanged();
}

int TRadioGroup::ClampedIndex(int Value) const {
  // With no items both bounds are -1, so the result is -1.
  return std::clamp(Value, -1, static_cast<int>(FItems.size()) - 1);
}

void TRadioGroup::SetItemIndex(int Value) {
  if (!IsLoading()) Value = ClampedIndex(Value);
  if (Value == FItemIndex) return;
  FItemIndex = Value;
  ContentChanged();
  if (!IsLoading()) Click();
}

void TRadioGroup::Loaded() {
  TWinControl::Loaded();
  FItemIndex = ClampedIndex(FItemIndex);
  ContentChanged();
}

TRect TRadioGroup::ItemRect(int Index) const {
  const int count = static_cast<int>(FItems.size());
  // Also guarantees at least one item below, so perColumn is never zero as a divisor.
  if (Index < 0 || Index >= count) return TRect{};
  // The caption line is as high as a line of the group's font.
  const int lineHeight = Font()->Height() < 0 ? -Font()->Height() + 3 : Font()->Height();
  // Rounded up: 7 items in 3 columns give 3 per column, filled 3, 3 and 1.
  const int perColumn = (count + FColumns - 1) / FColumns;
  const int itemWidth = std::max(0, (Width() - 10) / FColumns);
  const int free = std::max(0, Height() - lineHeight - 5);
  const int itemHeight = free / perColumn;
  // Half of the pixels left over by the division go above the first item. With height 105,
  // lineHeight 14 and 4 items in one column, free is 86, itemHeight 21 and topMargin 16, so item 1
  // starts at 37.
  const int topMargin = lineHeight + 1 + (free % perColumn) / 2;
  const int left = (Index / perColumn) * itemWidth + 8;
  const int top = (Index % perColumn) * itemHeight + topMargin;
  return Rect(left, top, left + itemWidth, top + itemHeight);
}

std::unique_ptr<TControlHost> TRadioGroup::CreateHost(TControlHost* ParentHost) {
  return qt::CreateRadioGroupHost(*this, ParentHost);
}

}  // namespace platform
