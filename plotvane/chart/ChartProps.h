// The chart's own property objects: text labels with their setters and the background settings.
#pragma once

#include <string>

#include "plotvane/base/TextLabel.h"
#include "plotvane/platform/Classes.h"
#include "plotvane/platform/Export.h"
#include "plotvane/platform/Types.h"

namespace zrb {

// A text label of the chart. Every setter stores and notifies, except as noted.
class PLOTVANE_EXPORT TTextLabel : public TCustomTextLabel {
 public:
  // The anchor point: world values of Layer on the axes that AttachToData ties to the data,
  // control pixels on the others.
  void SetPosX(double Value);
  void SetPosY(double Value);
  // Only 1..16 is accepted; any other value is ignored without notification.
  void SetLayer(int Value);
  // Offset in pixels and colour of the tlShadow style's shadow.
  void SetShadowDx(int Value);
  void SetShadowDy(int Value);
  void SetColorShadow(platform::TColor Value);
  // How the text sits on its anchor point, horizontally and vertically.
  void SetAlignment(platform::TAlignment Value);
  void SetVerticalAlignment(platform::TVerticalAlignment Value);
  // Which of the anchor's coordinates are world values that follow zooming and panning.
  void SetAttachToData(TTxtLblAttachMode Value);
  // The box's fill and border colours; Transparent leaves the box unfilled.
  void SetColorBkg(platform::TColor Value);
  void SetColorBorder(platform::TColor Value);
  void SetTransparent(bool Value);
  // Copies Value into the owned font.
  void SetFont(const platform::TFont* Value);
  // Control characters other than line feed become blanks; a line feed starts a new line.
  void SetCaption(const std::string& Value);
  // The drawing style (tlOff draws nothing) and whether the label is shown at all.
  void SetMode(TTxtLblMode Value);
  void SetVisible(bool Value);
};

// How the background picture fills the chart area: at its own size, stretched, or tiled.
enum class TBkgFill { bfSimple, bfStretch, bfTile };
// Which part of the chart area the AreaColor paints, bounded by the Area limits: a side, a stripe
// or a rectangle.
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
class PLOTVANE_EXPORT TBakGndImg : public platform::TPersistent {
 public:
  // File name of the background picture; empty for none.
  const std::string& Name() const { return FName; }
  // Keeps only the file-name part unless IncludePath is set.
  void SetName(const std::string& Value);
  bool IncludePath() const { return FIncludePath; }
  // Switching it off cuts Name to its file-name part.
  void SetIncludePath(bool Value);
  // How the picture fills the chart area (stretched by default).
  TBkgFill FillMode() const { return FFillMode; }
  void SetFillMode(TBkgFill Value);
  // Which part of the chart area is painted in AreaColor (none by default).
  TBGAreaMode AreaMode() const { return FAreaMode; }
  void SetAreaMode(TBGAreaMode Value);
  // The colour of that area, light grey by default.
  platform::TColor AreaColor() const { return FAreaColor; }
  void SetAreaColor(platform::TColor Value);
  // The limits of that area in world values of layer 1 (-1 .. 1 by default).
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
PLOTVANE_EXPORT std::string ExtractFileName(const std::string& Path);

}  // namespace zrb
