// The chart's own property objects: text labels with their setters and the background settings.
#pragma once

#include <string>

#include "plotvane/base/TextLabel.h"
#include "plotvane/platform/Classes.h"
#include "plotvane/platform/Types.h"

namespace zrb {

// A text label of the chart. Every setter stores and notifies, except as noted.
class TTextLabel : public TCustomTextLabel {
 public:
  void SetPosX(double Value);
  void SetPosY(double Value);
  // Only 1..16 is accepted; any other value is ignored without notification.
  void SetLayer(int Value);
  void SetShadowDx(int Value);
  void SetShadowDy(int Value);
  void SetColorShadow(platform::TColor Value);
  void SetAlignment(platform::TAlignment Value);
  void SetVerticalAlignment(platform::TVerticalAlignment Value);
  void SetAttachToData(TTxtLblAttachMode Value);
  void SetColorBkg(platform::TColor Value);
  void SetColorBorder(platform::TColor Value);
  void SetTransparent(bool Value);
  // Copies Value into the owned font.
  void SetFont(const platform::TFont* Value);
  // Control characters other than line feed become blanks; a line feed starts a new line.
  void SetCaption(const std::string& Value);
  void SetMode(TTxtLblMode Value);
  void SetVisible(bool Value);
};

enum class TBkgFill { bfSimple, bfStretch, bfTile };
enum class TBGAreaMode {
  bamNone,
  bamLeft,
  bamRight,
  bamTop,
  bamBottom,
  bamVStripe,
  bamHStripe,
  bamRect
};

// The background picture of the chart area and a coloured area in world coordinates of layer 1.
// Every setter stores and notifies.
class TBakGndImg : public platform::TPersistent {
 public:
  const std::string& Name() const { return FName; }
  // Keeps only the file-name part unless IncludePath is set.
  void SetName(const std::string& Value);
  bool IncludePath() const { return FIncludePath; }
  // Switching it off cuts Name to its file-name part.
  void SetIncludePath(bool Value);
  TBkgFill FillMode() const { return FFillMode; }
  void SetFillMode(TBkgFill Value);
  TBGAreaMode AreaMode() const { return FAreaMode; }
  void SetAreaMode(TBGAreaMode Value);
  platform::TColor AreaColor() const { return FAreaColor; }
  void SetAreaColor(platform::TColor Value);
  double AreaLeft() const { return FAreaLeft; }
  void SetAreaLeft(double Value);
  double AreaRight() const { return FAreaRight; }
  void SetAreaRight(double Value);
  double AreaTop() const { return FAreaTop; }
  void SetAreaTop(double Value);
  double AreaBottom() const { return FAreaBottom; }
  void SetAreaBottom(double Value);

  // Copies every value and the change handler; does not notify.
  void Assign(const platform::TPersistent* Source) override;
  void AssignTo(platform::TPersistent* Dest) const override;

  // Not published: the owning chart sets it.
  platform::TNotifyEvent OnChange;

 private:
  void Changed();

  std::string FName;
  bool FIncludePath = false;
  TBkgFill FFillMode = TBkgFill::bfStretch;
  TBGAreaMode FAreaMode = TBGAreaMode::bamNone;
  platform::TColor FAreaColor = 0xDDDDDD;
  double FAreaLeft = -1.0;
  double FAreaRight = 1.0;
  double FAreaTop = 1.0;
  double FAreaBottom = -1.0;
};

// The text after the last directory or drive separator ('/', '\\' or ':').
std::string ExtractFileName(const std::string& Path);

}  // namespace zrb
