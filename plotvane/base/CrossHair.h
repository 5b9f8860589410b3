// One crosshair of a chart: a horizontal and/or vertical line (or a small box) at a world point.
#pragma once

#include "plotvane/platform/Classes.h"
#include "plotvane/platform/Export.h"
#include "plotvane/platform/Types.h"

namespace zrb {

// What a crosshair draws: nothing, a horizontal line, a vertical line, both, or a small cross in
// a box.
enum class TCrossHMode { chOff, chHoriz, chVert, chBoth, chBox };

// A new crosshair is all zero (position 0, black, off, solid, width 0, layer 0); the owning chart
// gives it its working values. Every setter notifies through OnChange.
class PLOTVANE_EXPORT TCrossHair : public platform::TPersistent {
 public:
  // The world point in the ranges of Layer where the lines cross.
  double PosX() const { return FPosX; }
  void SetPosX(double Value);
  double PosY() const { return FPosY; }
  void SetPosY(double Value);
  // The line colour, what is drawn, the pen style and the pen width in pixels.
  platform::TColor Color() const { return FColor; }
  void SetColor(platform::TColor Value);
  TCrossHMode Mode() const { return FMode; }
  void SetMode(TCrossHMode Value);
  platform::TPenStyle LineType() const { return FLineType; }
  void SetLineType(platform::TPenStyle Value);
  int LineWid() const { return FLineWid; }
  void SetLineWid(int Value);
  // The layer whose ranges place the crosshair.
  int Layer() const { return FLayer; }
  // Clamped into 1..16.
  void SetLayer(int Value);

  // Copies position, colour, mode, pen, layer and the change handler; does not notify.
  void Assign(const platform::TPersistent* Source) override;
  void AssignTo(platform::TPersistent* Dest) const override;

  // Raised by every setter; the owning chart repaints from it.
  platform::TNotifyEvent OnChange;

 private:
  void Changed();

  double FPosX = 0.0;
  double FPosY = 0.0;
  platform::TColor FColor = platform::clBlack;
  TCrossHMode FMode = TCrossHMode::chOff;
  platform::TPenStyle FLineType = platform::TPenStyle::psSolid;
  int FLineWid = 0;
  int FLayer = 0;
};

}  // namespace zrb
