// The chart's side of the interaction: its mouse, wheel and key handlers and the published
// operations of the wheel, the keys and the view history hand their work to the interaction.
#include "plotvane/chart/DrawingUnits.h"
#include "plotvane/chart/Interaction.h"
#include "plotvane/chart/Plotvane.h"

namespace zrb {

// Passes each input event and view command straight to FInteraction with its arguments unchanged,
// and returns the interaction's answer where there is one. No forwarder checks the pointer, so
// FInteraction must exist before the first event or property setter arrives. The last two methods
// do work of their own: one tells whether the device picture still stands for the current surface,
// the other draws inverting frames into that picture.
void TCustomPlotvane::MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X,
                                int Y) {
  FInteraction->MouseDown(Button, Shift, X, Y);
}

void TCustomPlotvane::MouseMove(platform::TShiftState Shift, int X, int Y) {
  FInteraction->MouseMove(Shift, X, Y);
}

void TCustomPlotvane::MouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X,
                              int Y) {
  FInteraction->MouseUp(Button, Shift, X, Y);
}

void TCustomPlotvane::DblClick() {
  FInteraction->DblClick();
}

void TCustomPlotvane::WMMouseMove(const platform::TWMMouseMove& Message) {
  FInteraction->WMMouseMove(Message);
}

void TCustomPlotvane::MouseEnter() {
  FInteraction->MouseEnter();
}

void TCustomPlotvane::MouseLeave() {
  FInteraction->MouseLeave();
}

bool TCustomPlotvane::DoMouseWheel(platform::TShiftState Shift, int WheelDelta,
                                   platform::TPoint MousePos) {
  return FInteraction->DoMouseWheel(Shift, WheelDelta, MousePos);
}

void TCustomPlotvane::SetWheelZoomFactor(double Value) {
  FInteraction->SetWheelZoomFactor(Value);
}

void TCustomPlotvane::ZoomAtPixel(int X, int Y, double Factor, TWheelZoomDirection Direction) {
  FInteraction->ZoomAtPixel(X, Y, Factor, Direction);
}

void TCustomPlotvane::SetViewHistory(bool Value) {
  FInteraction->SetViewHistory(Value);
}

void TCustomPlotvane::SetViewHistoryDepth(int Value) {
  FInteraction->SetViewHistoryDepth(Value);
}

void TCustomPlotvane::RecordView() {
  FInteraction->RecordView();
}

bool TCustomPlotvane::ZoomBack() {
  return FInteraction->ZoomBack();
}

bool TCustomPlotvane::ZoomForward() {
  return FInteraction->ZoomForward();
}

bool TCustomPlotvane::ZoomHome() {
  return FInteraction->ZoomHome();
}

void TCustomPlotvane::ClearViewHistory() {
  FInteraction->ClearViewHistory();
}

TChartView TCustomPlotvane::CurrentView() const {
  return FInteraction->CurrentView();
}

void TCustomPlotvane::ApplyView(const TChartView& View) {
  FInteraction->ApplyView(View);
}

void TCustomPlotvane::SetKeyboardNavigation(bool Value) {
  FInteraction->SetKeyboardNavigation(Value);
}

// Key goes on by reference, so a change the interaction makes to it reaches the caller; KeyPress
// works the same way.
void TCustomPlotvane::KeyDown(std::uint16_t& Key, platform::TShiftState Shift) {
  FInteraction->KeyDown(Key, Shift);
}

void TCustomPlotvane::KeyPress(char& Key) {
  FInteraction->KeyPress(Key);
}

// Being current is not enough: the generation noted for the device picture must also equal the
// surface's present one, so a picture that belongs to an earlier surface state gives false.
bool TCustomPlotvane::DevicePictureShowsSurface() {
  return DevicePictureCurrent() && Surface().Generation() == DevicePictureGeneration();
}

// Frames share one anchor and are given in logical units. XOR with white inverts a pixel, and a
// second pass restores it, so passing the old and the new corner in one call erases the old frame
// and draws the new one. FDeviceControlBitmap must exist.
void TCustomPlotvane::XorFramesOnDevicePicture(platform::TPoint Anchor,
                                               std::initializer_list<platform::TPoint> Corners) {
  const platform::TDeviceScale& s = DeviceScale();
  platform::TCanvas& c = *FDeviceControlBitmap->Canvas();
  const platform::TPenMode mode = c.Pen()->Mode();
  const platform::TColor color = c.Pen()->Color();
  const int width = c.Pen()->Width();
  const platform::TBrushStyle brush = c.Brush()->Style();
  c.Pen()->SetMode(platform::TPenMode::pmXor);
  c.Pen()->SetColor(platform::RGB(255, 255, 255));
  // Erasing needs the very width the frame was drawn with, so it is derived from the device scale
  // each time.
  c.Pen()->SetWidth(PassScaleFor(s).Hairline(platform::TPenStyle::psSolid));
  // With a filling brush Rectangle would invert the whole interior, not just the outline.
  c.Brush()->SetStyle(platform::TBrushStyle::bsClear);
  for (const platform::TPoint& corner : Corners)
    c.Rectangle(s.Length(Anchor.X), s.Length(Anchor.Y), s.Length(corner.X), s.Length(corner.Y));
  // Later drawing on this canvas would still invert pixels if the pen stayed in XOR mode.
  c.Pen()->SetMode(mode);
  c.Pen()->SetColor(color);
  c.Pen()->SetWidth(width);
  c.Brush()->SetStyle(brush);
  DevicePictureMatchesSurface();
}

}  // namespace zrb
