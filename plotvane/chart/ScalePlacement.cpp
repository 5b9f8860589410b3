/*
 * Draws the chart's axes onto a picture at a given device scale by handing each scale control a
 * box of margins in that picture's pixels. The box starts from the control's own margins,
 * converted to the device. The two along the axis are then replaced from the data area, and one
 * across it from the scale's position.
 */
#include "plotvane/chart/ScalePlacement.h"

#include "plotvane/chart/Plotvane.h"

namespace zrb {

void PaintScalesAt(TCustomPlotvane& Chart, platform::TCanvas& Canvas,
                   const platform::TDeviceScale& Device, int Multiple, const TChartArea& Area,
                   int Width, int Height) {
  // The scales raise the chart's tick events, whose handlers may destroy the chart.
  const TLiveness::TWatch alive = Chart.Watch();
  for (bool vertical : {false, true}) {
    for (int n = 1; n <= MaxLayers; ++n) {
      TScale& scale = vertical ? *Chart.ScaleControlY(n) : *Chart.ScaleControlX(n);
      const int scalePos = Device.Length(vertical ? Chart.LayerScaleY(n)->ScalePos()
                                                  : Chart.LayerScaleX(n)->ScalePos());
      // The margin across the axis on the side away from it plays no part in the drawing.
      TScaleDeviceBox box{Width,
                          Height,
                          Device.Length(scale.MarginTop()),
                          Device.Length(scale.MarginBottom()),
                          Device.Length(scale.MarginLeft()),
                          Device.Length(scale.MarginRight())};
      if (vertical) {
        box.MarginTop = AlongMarginTop(Area);
        box.MarginBottom = AlongMarginBottom(Area, Height);
      } else {
        box.MarginLeft = AlongMarginLeft(Area);
        box.MarginRight = AlongMarginRight(Area, Width);
      }
      // For sctXB with scalePos 5, Height 300 and Area.Top 20 this is 5 + 299 - 20 = 284. Counted
      // up from the bottom row 299, that is row 15, five pixels above the top frame line.
      const int across = AxisAcrossMargin(scale.ScaleType(), scalePos, Area, Width, Height);
      switch (scale.ScaleType()) {
        case TScaleType::sctXB:
          box.MarginBottom = across;
          break;
        case TScaleType::sctXT:
          box.MarginTop = across;
          break;
        case TScaleType::sctYL:
          box.MarginLeft = across;
          break;
        case TScaleType::sctYR:
          box.MarginRight = across;
          break;
      }
      scale.PaintOnceAt(Canvas, Device, Multiple, &box);
      // Checked after each scale, because the next round reads Chart again.
      if (alive.Dead()) return;
    }
  }
}

}  // namespace zrb
