// A full paint clears the control frame around the data area only and hands its picture to the
// window by sharing; the control picture and the window must be what the plain pipeline draws.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "RenderSupport.h"
#include "tests/support/ShortcutCompare.h"

namespace zrb::rendertest {
namespace {

using platform::TBitmap;

// The pictures a paint leaves: the control picture and the window.
struct TPainted {
  std::unique_ptr<TBitmap> Control = std::make_unique<TBitmap>();
  std::unique_ptr<TBitmap> Window = std::make_unique<TBitmap>();
};

// A chart whose background step gives the chart picture a size of its own: at every paint, or
// (Alternate) at every second one, so that a paint after one that fitted finds it smaller.
class TNarrowBackground : public TPlotvane {
 public:
  explicit TNarrowBackground(bool Alternate) : TPlotvane(nullptr), FAlternate(Alternate) {}
  void DrawChartBackground(platform::TCanvas& Canvas, int OffsetX, int OffsetY) override {
    TPlotvane::DrawChartBackground(Canvas, OffsetX, OffsetY);
    if (!FAlternate || FPaints++ % 2 == 1)
      ChartBitmap().SetSize(ChartBitmap().Width() / 2, ChartBitmap().Height() - 7);
  }

 private:
  bool FAlternate;
  int FPaints = 0;
};

class RenderFrameHole : public ::testing::Test {
 protected:
  void SetUp() override {
    FPreviousEngine = platform::SetTextEngine(platform::MakeFixedMetricsTextEngine());
  }
  void TearDown() override {
    RenderShortcuts() = TRenderShortcuts{};
    platform::FastPaths() = platform::TFastPaths{};
    platform::SetTextEngine(FPreviousEngine);
  }

  // Paints Chart twice (once more, so the window shares a picture from an earlier paint) with the
  // frame hole and shared pictures on or off.
  static TPainted Paint(TPlotvane& Chart, bool Shortcuts) {
    const testsupport::TShortcutsScope scope(Shortcuts ? TRenderShortcuts{}
                                                       : TRenderShortcuts::All(false));
    platform::FastPaths().SharedPictures = Shortcuts;
    TPainted p;
    for (int k = 0; k < 2; ++k) {
      try {
        Chart.Paint();
      } catch (const EZRBPlotvaneError&) {
      }
    }
    platform::FastPaths().SharedPictures = true;
    p.Control->Assign(&Chart.ControlBitmap());
    p.Window->Assign(&Chart.Surface());
    return p;
  }

  static void Expect(TPlotvane& Chart, const std::string& What) {
    const TPainted plain = Paint(Chart, false);
    const TPainted fast = Paint(Chart, true);
    const auto control = testsupport::ComparePixels(*plain.Control, *fast.Control);
    const auto window = testsupport::ComparePixels(*plain.Window, *fast.Window);
    EXPECT_EQ(control.Count, 0) << What << ": control picture, first at (" << control.X << ", "
                                << control.Y << ")";
    EXPECT_EQ(window.Count, 0) << What << ": window, first at (" << window.X << ", " << window.Y
                               << ")";
  }

 private:
  std::shared_ptr<platform::TTextEngine> FPreviousEngine;
};

TEST_F(RenderFrameHole, TheControlPictureAndTheWindowAreThoseOfThePlainPipeline) {
  struct TCase {
    const char* Name;
    std::function<void(TPlotvane&)> Set;
  };
  const TCase cases[] = {
      {"plain", [](TPlotvane&) {}},
      {"shadow, caption inside the data area",
       [](TPlotvane& C) {
         C.SetShadowWidth(6);
         C.SetCaption("Inside");
         C.SetCaptionPosX(-80);
         C.SetCaptionPosY(40);
       }},
      {"negative margins",
       [](TPlotvane& C) {
         C.SetMarginLeft(-15);
         C.SetMarginTop(-9);
       }},
      {"margins past the control",
       [](TPlotvane& C) {
         C.SetMarginLeft(200);
         C.SetMarginRight(150);
       }},
      {"crosshairs",
       [](TPlotvane& C) {
         C.CrossHair(1)->SetMode(TCrossHMode::chBoth);
         C.CrossHair(1)->SetPosX(40);
         C.CrossHair(1)->SetPosY(30);
         C.CrossHair(2)->SetMode(TCrossHMode::chBox);
       }},
      {"a scale handler drawing into the data area",
       [](TPlotvane& C) {
         C.OnScalesRendered = [](platform::TObject*, platform::TCanvas* Canvas, int, int) {
           Canvas->Pen()->SetMode(platform::TPenMode::pmXor);
           Canvas->Rectangle(40, 30, 200, 150);
           Canvas->Pen()->SetMode(platform::TPenMode::pmCopy);
         };
       }},
      {"an axis that refuses its range",
       [](TPlotvane& C) {
         C.SetSingleLayerRange(2, -5, 1, 5, 10);
         try {
           C.LayerScaleX(2)->SetLogarithmic(true);
         } catch (const EZRBPlotvaneError&) {
         }
       }},
  };
  for (const TCase& c : cases) {
    TPlotvane chart(nullptr);
    chart.SetBounds(0, 0, 300, 200);
    chart.SetWindColor(kBlue);
    chart.SetSingleLayerRange(1, 0, -10, 100, 10);
    chart.CreateWnd();
    c.Set(chart);
    chart.MoveTo(0, 0);
    for (int i = 1; i < 400; ++i)
      chart.LineTo(i * 0.25, (i % 17) - 8);
    Expect(chart, c.Name);
  }
  for (bool alternate : {false, true}) {
    TNarrowBackground narrow(alternate);
    narrow.SetBounds(0, 0, 300, 200);
    narrow.SetWindColor(kBlue);
    narrow.CreateWnd();
    Expect(narrow, alternate ? "a chart picture smaller at every second paint"
                             : "a background step that sizes the chart picture itself");
  }
}

// Drawing on the window between paints (the XOR frame of a zoom window) changes the window only,
// and the next paint replaces it.
TEST_F(RenderFrameHole, TheWindowDrawnOnBetweenPaintsLeavesTheControlPictureAlone) {
  TPlotvane chart(nullptr);
  chart.SetBounds(0, 0, 300, 200);
  chart.CreateWnd();
  chart.Paint();
  TBitmap before;
  before.Assign(&chart.ControlBitmap());
  platform::TCanvas& window = *chart.Canvas();
  window.Pen()->SetMode(platform::TPenMode::pmXor);
  window.Pen()->SetColor(kWhite);
  window.MoveTo(10, 10);
  window.LineTo(200, 10);
  window.Pen()->SetMode(platform::TPenMode::pmCopy);
  EXPECT_EQ(testsupport::ComparePixels(before, chart.ControlBitmap()).Count, 0);
  EXPECT_NE(chart.Surface().Pixel(50, 10), before.Pixel(50, 10));
  chart.Paint();
  EXPECT_EQ(testsupport::ComparePixels(before, chart.Surface()).Count, 0);
}

}  // namespace
}  // namespace zrb::rendertest
