/*
 * Converts pixel quantities to the widths, offsets and fonts of one drawing. PassScaleFor combines
 * the device's ratio with a global factor that affects only scales made after it is set.
 */
#include "plotvane/chart/DrawingUnits.h"

#include "plotvane/chart/RenderPass.h"

namespace zrb {

namespace {
int gDrawingUnitFactor = 1;

bool Styled(platform::TPenStyle Style) {
  using platform::TPenStyle;
  return Style == TPenStyle::psDash || Style == TPenStyle::psDot || Style == TPenStyle::psDashDot ||
         Style == TPenStyle::psDashDotDot;
}
}  // namespace

int TPassScale::PenWidth(int Width, platform::TPenStyle Style) const {
  if (Device.Identity()) return Width;
  // Applies to width 0 as well, which is returned as 0.
  if (Width <= 1 && Styled(Style)) return Width;
  // Width 0 draws as 1.
  return Device.Line(Width < 1 ? 1 : Width);
}

int TPassScale::Offset(double Logical) const {
  // At ratio 2, 1.6 gives 3.2 and so 3; rounding first would give 4.
  if (Device.Whole() != 0) return RoundToInt(Logical * Device.Whole());
  return Device.Length(RoundToInt(Logical));
}

int TPassScale::Hairline(platform::TPenStyle Style) const {
  if (Drawing.Identity() || Styled(Style)) return pixels::kHairline;
  return Drawing.Line(pixels::kHairline);
}

void TPassScale::LayOut(platform::TFont& Font) const {
  Font.ScaleToDevice(Device);
}

TPassScale PassScaleFor(const platform::TDeviceScale& Device) {
  // Device ratio 2 with factor 3 makes Drawing's ratio 6, while Device stays at 2.
  return TPassScale{Device, platform::TDeviceScale(Device.Ratio() * gDrawingUnitFactor)};
}

void SetDrawingUnitFactor(int Factor) {
  gDrawingUnitFactor = Factor < 1 ? 1 : Factor;
}

int DrawingUnitFactor() {
  return gDrawingUnitFactor;
}

}  // namespace zrb
