// Shared pieces of the chart-model tests: a chart that counts its paints.
#pragma once

#include <memory>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/Graphics.h"
#include "tests/support/FixedText.h"

namespace zrb::testing {

// Counts full paints and ShowItems/ClearItems background draws through the virtual background
// step, the first thing every picture of the data area runs. While it lives, text is measured
// and drawn by the fixed-metrics engine, so that what it paints does not depend on the fonts of
// the machine.
class TCountingPlotvane : public TPlotvane {
 public:
  TCountingPlotvane() : TPlotvane(nullptr) {}
  void DrawChartBackground(platform::TCanvas& Canvas, int OffsetX, int OffsetY) override {
    ++Backgrounds;
    TPlotvane::DrawChartBackground(Canvas, OffsetX, OffsetY);
  }
  int Backgrounds = 0;

 private:
  testsupport::TFixedTextScope FText;
};

// A chart that may paint, the way a shown window makes it: the window is created, which clears
// the paint suppression, at a fixed size.
inline std::unique_ptr<TCountingPlotvane> MakePaintableChart(int Width = 400, int Height = 300) {
  auto chart = std::make_unique<TCountingPlotvane>();
  chart->SetBounds(0, 0, Width, Height);
  chart->CreateWnd();
  chart->Backgrounds = 0;
  return chart;
}

}  // namespace zrb::testing
