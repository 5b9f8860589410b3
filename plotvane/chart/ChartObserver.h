// Something outside the chart that follows what happens to it: the Qt widget turns these calls
// into signals. An observer is told after the program's own handler of the same moment ran, so
// it never takes an event away from the program, and a program that sets its handlers on the
// chart keeps them.
#pragma once

#include <string>

#include "plotvane/platform/Export.h"

namespace zrb {

class PLOTVANE_EXPORT TChartObserver {
 public:
  virtual ~TChartObserver() = default;
  // After OnZoomPan: a pan or zoom step, a zoom window, a rubber band, a wheel or key zoom.
  virtual void ZoomPanned() {}
  // After OnViewChange: an entry recorded in the view history, or a move through it.
  virtual void ViewHistoryChanged() {}
  // After OnMouseMoveInChart, for every mouse movement over the control: the control pixel and
  // its world point in CurrentLayer.
  virtual void MouseMoved(bool InChart, int X, int Y, double WorldX, double WorldY) {
    (void)InChart, (void)X, (void)Y, (void)WorldX, (void)WorldY;
  }
  // ShowItems showed the display list, or ClearItems emptied it.
  virtual void ItemsChanged() {}
  // A paint pass put a new picture on the window (ranges set in code show from here on).
  virtual void Painted() {}
  // SaveToFile wrote FileName; CopyToClipboard reports an empty name.
  virtual void Exported(const std::string& FileName) { (void)FileName; }
  // The value readout moved to another point, or went away.
  virtual void ReadoutChanged() {}
};

}  // namespace zrb
