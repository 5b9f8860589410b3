// Where a drawing's scale comes from: the device's, with the chart's own pixel distances
// following it, and the hook that builds the reference picture of the device rule.
#pragma once

#include "plotvane/chart/PassScale.h"
#include "plotvane/platform/DeviceScale.h"
#include "plotvane/platform/Export.h"

namespace zrb {

// The scale of a picture drawn at Device: the drawing code's distances follow the device, times
// the factor below.
PLOTVANE_INTERNAL_EXPORT TPassScale PassScaleFor(const platform::TDeviceScale& Device);

// A reference picture for the device rule: the chart's own pixel distances multiplied by a whole
// Factor (1, the default, leaves them as they are), so that a chart whose every given pixel
// quantity is multiplied by Factor draws what a device picture at Factor shows. For tests.
PLOTVANE_INTERNAL_EXPORT void SetDrawingUnitFactor(int Factor);
PLOTVANE_INTERNAL_EXPORT int DrawingUnitFactor();

}  // namespace zrb
