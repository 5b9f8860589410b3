/*
 * Passes the chart control's mouse events, arguments unchanged, to the TCustomControl handlers of
 * the same name. Both forms of AutoRange meet in the three-argument one.
 */
#include "chart/Plotvane.h"

namespace zrb {

void TCustomPlotvane::MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X,
                                int Y) {
  // The class name in front is needed: a plain MouseDown call here would call this method again
  // without end.
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomPlotvane::MouseMove(platform::TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomPlotvane::MouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X,
                              int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomPlotvane::DblClick() {
  TCustomControl::DblClick();
}

void TCustomPlotvane::WMMouseMove(const platform::TWMMouseMove& Message) {
  TCustomControl::WMMouseMove(Message);
}

void TCustomPlotvane::MouseEnter() {
  TCustomControl::MouseEnter();
}

void TCustomPlotvane::MouseLeave() {
  TCustomControl::MouseLeave();
}

void TCustomPlotvane::AutoRange(int Layer, double MarginPercent) {
  // Without a minimum span given, 0.0 stands in, so AutoRange(1, 5) arrives as (1, 5.0, 0.0).
  AutoRange(Layer, MarginPercent, 0.0);
}

void TCustomPlotvane::AutoRange(int Layer, double MarginPercent, double MinSpanPercent) {
  (void)Layer;
  (void)MarginPercent;
  (void)MinSpanPercent;
}

void TCustomPlotvane::GetDataExtents(int Layer, double MarginPercent, double MinSpanPercent,
                                     double& XLo, double& YLo, double& XHi, double& YHi) const {
  (void)Layer;
  (void)MarginPercent;
  (void)MinSpanPercent;
  // Overwrites all four outputs, so callers need not set them first.
  XLo = YLo = XHi = YHi = 0.0;
}

}  // namespace zrb
