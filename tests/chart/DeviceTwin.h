// The twin of a chart for the exact rule of device pictures: a chart whose every pixel quantity
// is K times the original's. The fixed quantities of its axes and the fonts of its axes and of the
// chart are multiplied here; a test multiplies the quantities it sets itself (sizes, margins, pen
// widths) and draws the twin with SetDrawingUnitFactor(K).
#pragma once

#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/DeviceScale.h"

namespace zrb::devicetwin {

inline void ScaleFont(platform::TFont& Font, int K) {
  if (K > 1) Font.ScaleToDevice(platform::TDeviceScale(K));
}

// The axes of every layer and the chart's own font at K times their pixel quantities.
inline void MultiplyAxesAndFonts(TPlotvane& Chart, int K) {
  for (int n = 1; n <= MaxLayers; ++n) {
    for (TScaleProps* props : {static_cast<TScaleProps*>(Chart.LayerScaleX(n)),
                               static_cast<TScaleProps*>(Chart.LayerScaleY(n))}) {
      platform::TFont font;
      font.Assign(props->Font());
      ScaleFont(font, K);
      props->SetFont(&font);
    }
    Chart.ScaleControlX(n)->SetPixelMultiple(K);
    Chart.ScaleControlY(n)->SetPixelMultiple(K);
  }
  ScaleFont(*Chart.Font(), K);
}

}  // namespace zrb::devicetwin
