// The chart's four mouse cursors: "CURHAND" (1), "CURZOOMW" (2), "CURZOOMD" (3) and "CURZOOMP"
// (4) in the application's cursor table.
#pragma once

namespace zrb {

// Registers (again) the four pictures under their numbers; every chart does this when created.
void RegisterPlotvaneCursors();

}  // namespace zrb
