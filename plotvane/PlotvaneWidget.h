// The Qt widgets that show a chart (plotvane::PlotvaneWidget) or a standalone axis
// (plotvane::ScaleWidget) in a program's own windows and layouts.
#pragma once

#include "plotvane/Plotvane.h"
#include "plotvane/widgets/PlotvaneWidget.h"
#include "plotvane/widgets/ScaleWidget.h"
