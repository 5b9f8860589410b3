// Handlers that throw, change the scale or destroy it while it draws.
#include <memory>
#include <new>
#include <stdexcept>

#include "ScaleHarness.h"

namespace zrb::testing {
namespace {

using ScaleReentry = ScaleHarness;

// Whatever leaves a drawing early, the scale is suppressed again afterwards, so later setters
// draw nothing outside the chart's paint.
TEST_F(ScaleReentry, SuppressionComesBackWhenADrawingThrows) {
  Setup(TScaleType::sctXB, 0, 100);
  const std::function<void()> throwers[] = {
      [] { throw std::runtime_error("from a handler"); },
      [] { throw std::bad_alloc(); },
  };
  for (const auto& thrower : throwers) {
    for (bool fromLabel : {false, true}) {
      Scale.OnScaleTickDrawn = nullptr;
      Scale.OnBeforeTickLabel = nullptr;
      if (fromLabel)
        Scale.OnBeforeTickLabel = [&](platform::TObject*, TScaleType, double, std::string&) {
          thrower();
        };
      else
        Scale.OnScaleTickDrawn = [&](platform::TObject*, platform::TCanvas*, TScaleType, double,
                                     int, int) { thrower(); };
      EXPECT_ANY_THROW(Draw());
      EXPECT_TRUE(Scale.SuppressPaint());
      int ticks = 0;
      Scale.OnBeforeTickLabel = nullptr;
      Scale.OnScaleTickDrawn = [&](platform::TObject*, platform::TCanvas*, TScaleType, double, int,
                                   int) { ++ticks; };
      Scale.SetCaption("later");
      EXPECT_EQ(ticks, 0) << "a setter drew outside a paint";
    }
  }
}

// A setter called from a tick event asks for a repaint inside the drawing; it runs once after
// the drawing instead of nesting in it.
TEST_F(ScaleReentry, SetterInATickEventRepaintsOnceAfterTheDrawing) {
  Setup(TScaleType::sctXB, 0, 100);
  int drawings = 0;
  int depth = 0, maxDepth = 0;
  Scale.OnBeforeScaleRendered = [&](platform::TObject*, platform::TCanvas*) {
    ++drawings;
    maxDepth = std::max(maxDepth, ++depth);
  };
  Scale.OnAfterScaleRendered = [&](platform::TObject*, platform::TCanvas*) { --depth; };
  Scale.OnScaleTickDrawn = [&](platform::TObject*, platform::TCanvas*, TScaleType, double, int,
                               int) { Scale.SetColorScale(Scale.ColorScale() + 1); };
  Draw();
  EXPECT_EQ(drawings, 2);
  EXPECT_EQ(maxDepth, 1);
}

// A standalone scale that a handler destroys in the middle of its ticks stops drawing.
TEST(ScaleDestroyedInEvent, DrawingStopsWithoutTouchingIt) {
  platform::TBitmap bitmap(200, 100);
  for (int event = 0; event < 3; ++event) {
    auto scale = std::make_unique<TScale>(nullptr);
    scale->SetExternalCanvas(bitmap.Canvas(), 0, 0);
    scale->SetBounds(0, 0, 200, 100);
    scale->SetRangeLow(0);
    scale->SetRangeHigh(10);
    const auto destroy = [&] { scale.reset(); };
    if (event == 0)
      scale->OnScaleTickDrawn = [&](platform::TObject*, platform::TCanvas*, TScaleType, double, int,
                                    int) { destroy(); };
    else if (event == 1)
      scale->OnBeforeTickLabel = [&](platform::TObject*, TScaleType, double, std::string&) {
        destroy();
      };
    else
      scale->OnBeforeScaleRendered = [&](platform::TObject*, platform::TCanvas*) { destroy(); };
    scale->CreateWnd();  // clears the suppression and lets the scale draw
    scale->Paint();
    EXPECT_EQ(scale, nullptr) << "event " << event;
  }
}

}  // namespace
}  // namespace zrb::testing
