// The chart library for a program's own code: the chart control TPlotvane with its property
// objects and display list, the axis control TScale, and the shared chart types (exceptions,
// date formats, crosshairs, text labels, marks), and the platform types they name (the popup
// menu a chart shows on a right click among them). No Qt header is needed to use it.
#pragma once

#include "plotvane/base/ZrbBase.h"
#include "plotvane/chart/ZrbPlotvane.h"
#include "plotvane/platform/Application.h"
#include "plotvane/platform/Menus.h"
#include "plotvane/platform/Screen.h"
#include "plotvane/scale/Scale.h"
