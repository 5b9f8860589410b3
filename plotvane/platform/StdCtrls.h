// The check box and the radio group.
#pragma once

#include <string>
#include <vector>

#include "plotvane/platform/Controls.h"

namespace platform {

// A box with a caption that the user ticks and unticks.
class TCheckBox : public TWinControl {
 public:
  // 97 x 17, unchecked.
  explicit TCheckBox(TComponent* AOwner);

  const std::string& Caption() const { return ControlText(); }
  void SetCaption(const std::string& Value) { SetControlText(Value); }
  // Whether the box is ticked.
  bool Checked() const { return FChecked; }
  // A change of state raises OnClick (through Click), except while the form is being loaded:
  // the user's toggle and a program's assignment look the same to the handler.
  void SetChecked(bool Value);

 protected:
  std::unique_ptr<TControlHost> CreateHost(TControlHost* ParentHost) override;

 private:
  bool FChecked = false;
};

// A framed group of exclusive choices with a caption.
class TRadioGroup : public TWinControl {
 public:
  // 185 x 105, one column, no items, ItemIndex -1.
  explicit TRadioGroup(TComponent* AOwner);

  const std::string& Caption() const { return ControlText(); }
  void SetCaption(const std::string& Value) { SetControlText(Value); }
  // 1 .. 16.
  int Columns() const { return FColumns; }
  void SetColumns(int Value);
  // The texts of the choices, in order.
  const std::vector<std::string>& Items() const { return FItems; }
  void SetItems(std::vector<std::string> Value);
  // The chosen item, -1 for none. Outside loading the value is kept within -1 .. item count - 1
  // and a change raises OnClick (through Click); while loading it is stored as given, because
  // the items may come later, and Loaded brings it into range.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  void Loaded() override;

  // Where item Index sits in the group's client coordinates: the items fill the columns top to
  // bottom, below the caption line, sharing the height left by the frame.
  TRect ItemRect(int Index) const;

 protected:
  std::unique_ptr<TControlHost> CreateHost(TControlHost* ParentHost) override;

 private:
  int ClampedIndex(int Value) const;
  void ContentChanged();

  int FColumns = 1;
  std::vector<std::string> FItems;
  int FItemIndex = -1;
};

}  // namespace platform
