// The base unit of the chart library: exceptions, date/time label format, crosshairs, text
// labels, mark symbols and bevel frames.
#pragma once

#include "chart/base/CrossHair.h"
#include "chart/base/DTLabel.h"
#include "chart/base/Errors.h"
#include "chart/base/Frame.h"
#include "chart/base/Marks.h"
#include "chart/base/TextLabel.h"
