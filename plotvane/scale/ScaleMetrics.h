// The fixed pixel quantities of an axis drawing: tick lengths, the gaps between the axis line and
// what stands beside it, the width of its lines. They live here alone so that a drawing for a
// screen of another density reads every one of them through its device scale.
#pragma once

#include "plotvane/platform/DeviceScale.h"

namespace zrb {

struct TScaleMetrics {
  int ShortTick = 4;       // short ticks; intermediate logarithmic ticks of horizontal scales
  int MainTickHoriz = 7;   // main and labelled ticks of horizontal scales
  int MainTickVert = 6;    // main and every logarithmic tick of vertical scales
  int LabelGapHoriz = 7;   // axis line to a horizontal scale's labels and message
  int LabelGapVert = 8;    // axis line to a vertical scale's labels and date lines
  int MessageGapVert = 2;  // axis line to a vertical scale's message lines
  int EdgeGap = 2;         // horizontal labels keep this far from the control's left and right ends
  int Line = 1;            // the axis line, the ticks and each line of the frame

  // Every quantity times Multiple, then through Scale (a line stays at least one pixel wide).
  TScaleMetrics At(const platform::TDeviceScale& Scale, int Multiple = 1) const {
    const auto length = [&](int V) { return Scale.Length(V * Multiple); };
    TScaleMetrics m;
    m.ShortTick = length(ShortTick);
    m.MainTickHoriz = length(MainTickHoriz);
    m.MainTickVert = length(MainTickVert);
    m.LabelGapHoriz = length(LabelGapHoriz);
    m.LabelGapVert = length(LabelGapVert);
    m.MessageGapVert = length(MessageGapVert);
    m.EdgeGap = length(EdgeGap);
    m.Line = Scale.Line(Line * Multiple);
    return m;
  }

  bool operator==(const TScaleMetrics&) const = default;
};

// The quantities of a drawing in logical pixels.
inline constexpr TScaleMetrics LogicalScaleMetrics{};

}  // namespace zrb
