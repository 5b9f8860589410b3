// The base unit of the chart library: exceptions, date/time label format, crosshairs, text
// labels, mark symbols and bevel frames.
#pragma once

#include "plotvane/base/CrossHair.h"
#include "plotvane/base/DTLabel.h"
#include "plotvane/base/Errors.h"
#include "plotvane/base/Frame.h"
#include "plotvane/base/Marks.h"
#include "plotvane/base/TextLabel.h"
