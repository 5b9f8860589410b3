// Keyboard navigation: arrows pan, plus and minus zoom about the centre, Backspace and Home walk
// the view history.
#include <cmath>

#include "plotvane/chart/Interaction.h"
#include "plotvane/chart/Plotvane.h"

namespace zrb {

using platform::TShiftStateItem;

void TInteraction::SetKeyboardNavigation(bool Value) {
  FKeyboardNavigation = Value;
  // Tab reaches a chart that listens to keys; turning the keys off leaves TabStop to its owner.
  if (Value) FChart.SetTabStop(true);
}

void TInteraction::AssignNavigationSettings(const TInteraction& Source) {
  FWheelZoom = Source.FWheelZoom;
  FWheelZoomFactor = Source.FWheelZoomFactor;
  FWheelZoomDirection = Source.FWheelZoomDirection;
  SetViewHistoryDepth(Source.FViewHistoryDepth);
  SetViewHistory(Source.FViewHistory);
  SetKeyboardNavigation(Source.FKeyboardNavigation);
}

void TInteraction::TakeFocusOnClick() {
  if (FKeyboardNavigation && !FChart.Focused()) FChart.SetFocus();
}

void TInteraction::KeyDown(std::uint16_t& Key, platform::TShiftState Shift) {
  // Handlers (OnKeyDown, and those the navigation's repaint runs) may destroy the chart.
  const TLiveness::TWatch alive = FChart.Watch();
  FChart.platform::TCustomControl::KeyDown(Key, Shift);
  if (alive.Dead()) return;
  FSkipZoomChar = false;
  // The chart asks for Tab but has no use for it: it moves the focus on, so the keyboard is
  // never trapped in the chart, with the navigation on or off.
  if (Key == platform::VK_TAB) {
    FChart.FocusNextControl(!Shift.Contains(TShiftStateItem::ssShift));
    Key = 0;
    return;
  }
  if (!FKeyboardNavigation || Key == 0) return;
  switch (Key) {
    case platform::VK_LEFT:
      PanByKeys(-1, 0);
      break;
    case platform::VK_RIGHT:
      PanByKeys(1, 0);
      break;
    case platform::VK_UP:
      PanByKeys(0, 1);
      break;
    case platform::VK_DOWN:
      PanByKeys(0, -1);
      break;
    case platform::VK_ADD:
    case platform::VK_SUBTRACT:
      // The keypad also types the character; that one is this key again.
      ZoomAtCentre(Key == platform::VK_ADD ? FWheelZoomFactor : 1.0 / FWheelZoomFactor);
      if (alive.Dead()) return;
      FSkipZoomChar = true;
      break;
    case platform::VK_BACK:
      if (Shift.Contains(TShiftStateItem::ssShift))
        ZoomForward();
      else
        ZoomBack();
      break;
    case platform::VK_HOME:
      ZoomHome();
      break;
    default:
      return;
  }
  Key = 0;
}

void TInteraction::KeyPress(char& Key) {
  const TLiveness::TWatch alive = FChart.Watch();
  FChart.platform::TCustomControl::KeyPress(Key);
  if (alive.Dead() || !FKeyboardNavigation || (Key != '+' && Key != '-')) return;
  // The main keyboard's plus and minus are known by the character they type, whatever the
  // layout puts them on.
  if (!FSkipZoomChar) ZoomAtCentre(Key == '+' ? FWheelZoomFactor : 1.0 / FWheelZoomFactor);
  if (alive.Dead()) return;
  FSkipZoomChar = false;
  Key = 0;
}

void TInteraction::PanByKeys(int StepsX, int StepsY) {
  // A tenth of the span per key; a logarithmic axis moves by a tenth of its logarithmic span.
  const auto shift = [](const TScaleProps& Axis, int Steps, long double& Lo, long double& Hi) {
    Lo = Axis.RangeLow();
    Hi = Axis.RangeHigh();
    if (Steps == 0) return;
    if (Axis.Logarithmic()) {
      if (!(Lo > 0 && Hi > 0)) return;
      const long double f = std::pow(Hi / Lo, Steps / 10.0L);
      Lo *= f;
      Hi *= f;
    } else {
      const long double d = (Hi - Lo) * Steps / 10;
      Lo += d;
      Hi += d;
    }
  };
  ChangeRanges([&] {
    for (int n = 1; n <= MaxLayers; ++n) {
      if (!FChart.FMouseAffectsLayer[n - 1]) continue;
      long double loX, hiX, loY, hiY;
      shift(*FChart.FScalePropsX[n - 1], StepsX, loX, hiX);
      shift(*FChart.FScalePropsY[n - 1], StepsY, loY, hiY);
      FChart.SetLayerRange(n, loX, loY, hiX, hiY);
    }
  });
}

void TInteraction::ZoomAtCentre(double Factor) {
  const auto centre = [](const TScaleProps& Axis) -> long double {
    const long double lo = Axis.RangeLow(), hi = Axis.RangeHigh();
    return Axis.Logarithmic() && lo > 0 && hi > 0 ? std::sqrt(lo * hi) : (lo + hi) / 2;
  };
  ChangeRanges([&] {
    for (int n = 1; n <= MaxLayers; ++n) {
      if (!FChart.FMouseAffectsLayer[n - 1]) continue;
      ZoomLayerAbout(n, centre(*FChart.FScalePropsX[n - 1]), centre(*FChart.FScalePropsY[n - 1]),
                     Factor, FWheelZoomDirection);
    }
  });
}

}  // namespace zrb
