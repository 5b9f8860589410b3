// The data area (ChartArea) of a chart in control (client) pixels: the part inside the margins
// where the items, the grid and the text labels are drawn, framed on all four edges.
#pragma once

namespace zrb {

// Where the data area lies: the margins from the control's edges, and the shadow, whose width
// moves the data area's right and bottom edges in.
struct TMarginSettings {
  int MarginLeft = 50;
  int MarginRight = 10;
  int MarginTop = 16;
  int MarginBottom = 32;
  int ShadowWidth = 0;
  bool operator==(const TMarginSettings&) const = default;
};

// Left and Top are MarginLeft and MarginTop; Right and Bottom are Width - MarginRight -
// ShadowWidth and Height - MarginBottom - ShadowWidth, the columns and rows the frame is drawn
// on. Unlike platform::TRect both edges belong to it. TCustomPlotvane::ChartArea computes it;
// whatever places or sizes something by the data area reads it from there. The margins are
// held within +-32767 and the control within 0..32767, so none of this arithmetic overflows.
struct TChartArea {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  // The data area of a control (or a picture of it) of ControlWidth x ControlHeight pixels with
  // these margins, in the same pixels.
  static TChartArea Within(int ControlWidth, int ControlHeight, const TMarginSettings& Margins) {
    return {Margins.MarginLeft, Margins.MarginTop,
            ControlWidth - Margins.MarginRight - Margins.ShadowWidth,
            ControlHeight - Margins.MarginBottom - Margins.ShadowWidth};
  }
  // The pixels from frame line to frame line, both included: the full size of the chart
  // picture (0 or less when the margins leave no room).
  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
  // The distance between the frame lines, which a layer's range is spread over (no extent at 0
  // or less).
  int SpanX() const { return Right - Left; }
  int SpanY() const { return Bottom - Top; }
  bool Contains(int X, int Y) const { return Left <= X && X <= Right && Top <= Y && Y <= Bottom; }
};

}  // namespace zrb
