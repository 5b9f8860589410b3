// The chart unit: the chart control and the property objects it publishes.
#pragma once

#include "chart/ChartProps.h"
#include "chart/DisplayList.h"
#include "chart/JointLayers.h"
#include "chart/Plotvane.h"
#include "chart/ScaleProps.h"
