// The values of a text label placed at chart coordinates. The chart's published class adds the
// setters; this base holds the state, its defaults and the copy.
#pragma once

#include <string>

#include "plotvane/platform/Classes.h"
#include "plotvane/platform/Export.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/Types.h"

namespace zrb {

// Which anchor coordinates follow the data (world) instead of being control pixels.
enum class TTxtLblAttachMode { tlamNone, tlamXOnly, tlamYOnly, tlamBoth };
// How a text label is drawn: not at all, plain text, in a box, underlined, or in a box with a
// drop shadow.
enum class TTxtLblMode { tlOff, tlsimple, tlBox, tlUnderline, tlShadow };

// A label of one or more lines (a line feed in Caption starts a new one), anchored at
// (PosX, PosY) and aligned on that point.
//
// The defaults below are those of a label made on its own. The 30 labels a chart makes start
// otherwise: anchor (0, 0) on layer 1 in world values of both axes (tlamBoth), centred above the
// anchor, a white box with a black border, a grey shadow 3 pixels right and down, not
// transparent, no caption, the chart's font, hidden (Visible false) and Mode tlOff.
class PLOTVANE_EXPORT TCustomTextLabel : public platform::TPersistent {
 public:
  TCustomTextLabel();

  // The anchor ((100, 10) by default) and the layer (1) whose ranges place its world coordinates.
  double PosX() const { return FPosX; }
  double PosY() const { return FPosY; }
  int Layer() const { return FLayer; }
  // The shadow's offset in pixels (none by default) and its colour (grey).
  int ShadowDx() const { return FShadowDx; }
  int ShadowDy() const { return FShadowDy; }
  platform::TColor ColorShadow() const { return FColorShadow; }
  // How the text block sits on the anchor (centred above it by default), and which anchor
  // coordinates are world values (none by default: both are control pixels).
  platform::TAlignment Alignment() const { return FAlignment; }
  platform::TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
  TTxtLblAttachMode AttachToData() const { return FAttachToData; }
  // The box's fill (silver by default) and border (black) colours; Transparent (false) leaves the
  // box unfilled.
  platform::TColor ColorBkg() const { return FColorBkg; }
  platform::TColor ColorBorder() const { return FColorBorder; }
  bool Transparent() const { return FTransparent; }
  // The label's own font, its text (empty), its style (tlsimple: plain text) and whether it is
  // shown (true).
  platform::TFont* Font() { return &FFont; }
  const platform::TFont* Font() const { return &FFont; }
  const std::string& Caption() const { return FCaption; }
  TTxtLblMode Mode() const { return FMode; }
  bool Visible() const { return FVisible; }

  // Copies every value (the font into the owned one) and the change handler; does not notify.
  void Assign(const platform::TPersistent* Source) override;
  void AssignTo(platform::TPersistent* Dest) const override;

  // Raised by the setters; the owning chart repaints from it.
  platform::TNotifyEvent OnChange;

 protected:
  void Changed();

  double FPosX = 100.0;
  double FPosY = 10.0;
  int FLayer = 1;
  int FShadowDx = 0;
  int FShadowDy = 0;
  platform::TColor FColorShadow = platform::clGray;
  platform::TAlignment FAlignment = platform::TAlignment::taCenter;
  platform::TVerticalAlignment FVerticalAlignment = platform::TVerticalAlignment::vaBottom;
  TTxtLblAttachMode FAttachToData = TTxtLblAttachMode::tlamNone;
  platform::TColor FColorBkg = platform::clSilver;
  platform::TColor FColorBorder = platform::clBlack;
  bool FTransparent = false;
  platform::TFont FFont;
  std::string FCaption;
  TTxtLblMode FMode = TTxtLblMode::tlsimple;
  bool FVisible = true;
};

}  // namespace zrb
