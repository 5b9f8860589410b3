// The values of a text label placed at chart coordinates. The chart's published class adds the
// setters; this base holds the state, its defaults and the copy.
#pragma once

#include <string>

#include "plotvane/platform/Classes.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/Types.h"

namespace zrb {

// Which anchor coordinates follow the data (world) instead of being control pixels.
enum class TTxtLblAttachMode { tlamNone, tlamXOnly, tlamYOnly, tlamBoth };
enum class TTxtLblMode { tlOff, tlsimple, tlBox, tlUnderline, tlShadow };

class TCustomTextLabel : public platform::TPersistent {
 public:
  TCustomTextLabel();

  double PosX() const { return FPosX; }
  double PosY() const { return FPosY; }
  int Layer() const { return FLayer; }
  int ShadowDx() const { return FShadowDx; }
  int ShadowDy() const { return FShadowDy; }
  platform::TColor ColorShadow() const { return FColorShadow; }
  platform::TAlignment Alignment() const { return FAlignment; }
  platform::TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
  TTxtLblAttachMode AttachToData() const { return FAttachToData; }
  platform::TColor ColorBkg() const { return FColorBkg; }
  platform::TColor ColorBorder() const { return FColorBorder; }
  bool Transparent() const { return FTransparent; }
  platform::TFont* Font() { return &FFont; }
  const platform::TFont* Font() const { return &FFont; }
  const std::string& Caption() const { return FCaption; }
  TTxtLblMode Mode() const { return FMode; }
  bool Visible() const { return FVisible; }

  // Copies every value (the font into the owned one) and the change handler; does not notify.
  void Assign(const platform::TPersistent* Source) override;
  void AssignTo(platform::TPersistent* Dest) const override;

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
