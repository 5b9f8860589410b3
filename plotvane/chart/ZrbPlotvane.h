// The chart unit: the chart control and the property objects it publishes.
#pragma once

#include "plotvane/chart/ChartProps.h"
#include "plotvane/chart/DisplayList.h"
#include "plotvane/chart/JointLayers.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/ScaleProps.h"
