// The kept frame: a chart that puts its last frame back shows, after every kind of change, the
// picture of a chart that draws its frame each time; a repaint for new data draws no frame; and
// axes whose events a program handles keep drawing at every paint.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "RenderSupport.h"
#include "plotvane/chart/FramePicture.h"
#include "plotvane/scale/DateTimeText.h"
#include "tests/support/PixelCompare.h"

namespace zrb::rendertest {
namespace {

using platform::TBitmap;

// Two layers with captioned axes on all four sides, a shadow and a caption: a picture in which
// every part of the frame shows.
void SetUpChart(TPlotvane& Chart, bool Shown = true) {
  Chart.SetBounds(0, 0, 420, 300);
  Chart.SetStandardLayout(TrcLayout::rcl_X2Both_Y2Both);
  Chart.SetShadowWidth(4);
  Chart.SetCaption("Frame");
  // Frame and data area in colours of their own, which neither a fresh picture's pixels nor the
  // other's can pass for.
  Chart.SetWindColor(0xE8F0F8);
  Chart.SetChartColor(0xF0E0D0);
  Chart.LayerScaleX(1)->SetCaption("x1");
  Chart.LayerScaleY(2)->SetCaption("y2");
  Chart.SetLayerRange(1, 0, -5, 10, 5);
  Chart.SetLayerRange(2, -300, 1, 300, 2);
  if (Shown) Chart.CreateWnd();
}

using testsupport::ColourDiff;

class FramePictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FPreviousEngine = platform::SetTextEngine(platform::MakeFixedMetricsTextEngine());
    Kept = std::make_unique<TPlotvane>(nullptr);
    Drawn = std::make_unique<TPlotvane>(nullptr);
    SetUpChart(*Kept);
    SetUpChart(*Drawn);
  }
  void TearDown() override {
    SetCachedFrame(true);
    Kept.reset();
    Drawn.reset();
    platform::SetTextEngine(FPreviousEngine);
  }
  // Paints both charts, one keeping its frame and one drawing it; returns how many texts the
  // keeping chart wrote onto its control picture (none when it put its frame back).
  std::uint64_t PaintBoth() {
    Kept->ControlBitmap().Canvas()->ResetStats();
    SetCachedFrame(true);
    Kept->Paint();
    SetCachedFrame(false);
    Drawn->Paint();
    SetCachedFrame(true);
    return Kept->ControlBitmap().Canvas()->Stats().Texts;
  }
  // Window, control picture and the ticks the grid reads are the same on both charts.
  void ExpectSame(const std::string& Step) {
    EXPECT_EQ(ColourDiff(Kept->Canvas()->Target(), Drawn->Canvas()->Target()), "")
        << "window after " << Step;
    EXPECT_EQ(ColourDiff(Kept->ControlBitmap(), Drawn->ControlBitmap()), "")
        << "control picture after " << Step;
    for (int n = 1; n <= MaxLayers; ++n)
      for (bool vertical : {false, true}) {
        const TScale& a = vertical ? *Kept->ScaleControlY(n) : *Kept->ScaleControlX(n);
        const TScale& b = vertical ? *Drawn->ScaleControlY(n) : *Drawn->ScaleControlX(n);
        ASSERT_EQ(a.NumTicks(), b.NumTicks()) << Step << ", layer " << n;
        EXPECT_EQ(a.TickValues(), b.TickValues()) << Step << ", layer " << n;
      }
  }

  std::unique_ptr<TPlotvane> Kept;
  std::unique_ptr<TPlotvane> Drawn;

 private:
  std::shared_ptr<platform::TTextEngine> FPreviousEngine;
};

TEST_F(FramePictureTest, KeptFrameShowsWhatADrawnFrameShowsAfterEveryChange) {
  const double day = EncodeDate(2024, 3, 15);
  struct TStep {
    const char* Name;
    std::function<void(TPlotvane&)> Change;
    bool FrameUnchanged = false;  // the kept frame must be put back, not drawn
  };
  const TStep steps[] = {
      {"first paint", [](TPlotvane&) {}},
      {"repaint", [](TPlotvane&) {}, true},
      {"new data",
       [](TPlotvane& c) {
         c.MoveTo(0, 0);
         for (int i = 1; i <= 50; ++i)
           c.LineTo(i * 0.2, (i % 7) - 3);
         c.ShowItems();
       },
       true},
      // The same settings from a twin that never drew: the ticks the grid reads come back too.
      {"axis copied from an undrawn twin",
       [](TPlotvane& c) {
         TPlotvane twin(nullptr);
         SetUpChart(twin, false);
         // Assign copies the twin's tick handlers too; the chart's own stay.
         for (TScale* scale : {c.ScaleControlX(1), c.ScaleControlY(1)}) {
           auto tick = scale->OnScaleTickDrawn;
           auto label = scale->OnBeforeTickLabel;
           scale->Assign(scale == c.ScaleControlX(1) ? twin.ScaleControlX(1)
                                                     : twin.ScaleControlY(1));
           scale->OnScaleTickDrawn = tick;
           scale->OnBeforeTickLabel = label;
         }
       },
       true},
      {"pan layer 1", [](TPlotvane& c) { c.SetLayerRange(1, 1, -5, 11, 5); }},
      {"same range again", [](TPlotvane& c) { c.SetLayerRange(1, 1, -5, 11, 5); }, true},
      {"zoom layer 2", [](TPlotvane& c) { c.SetLayerRange(2, -30, 1.2, 30, 1.8); }},
      {"decimals", [](TPlotvane& c) { c.LayerScaleX(1)->SetDecPlaces(3); }},
      {"no short ticks", [](TPlotvane& c) { c.LayerScaleY(1)->SetShortTicks(false); }},
      {"axis font", [](TPlotvane& c) { c.LayerScaleY(1)->Font()->SetHeight(-20); }},
      {"axis font applied", [](TPlotvane& c) { c.LayerScaleY(1)->SetMinTicks(5); }},
      {"axis colour", [](TPlotvane& c) { c.LayerScaleX(2)->SetColorScale(kGreen); }},
      {"logarithmic",
       [](TPlotvane& c) {
         c.SetLayerRange(2, -30, 1, 30, 1000);
         c.LayerScaleY(2)->SetLogarithmic(true);
       }},
      {"dates",
       [&](TPlotvane& c) {
         c.LayerScaleX(2)->SetLabelType(TFigType::ftDateTime);
         c.SetLayerRange(2, day, 1, day + 2, 1000);
       }},
      {"date format",
       [](TPlotvane& c) {
         c.LayerScaleX(2)->DateFormat()->SetDateForTime(TDateForTime::dtAllTicks);
       }},
      {"inscript", [](TPlotvane& c) { c.LayerScaleX(1)->SetScaleInscript("& s"); }},
      {"axis caption", [](TPlotvane& c) { c.LayerScaleY(2)->SetCaption("other"); }},
      {"axis position", [](TPlotvane& c) { c.LayerScaleY(1)->SetScalePos(10); }},
      {"hidden axis", [](TPlotvane& c) { c.LayerScaleX(1)->SetVisible(false); }},
      {"chart caption", [](TPlotvane& c) { c.SetCaption("Renamed"); }},
      {"chart font", [](TPlotvane& c) { c.Font()->SetColor(kBlue); }},
      {"chart font applied", [](TPlotvane& c) { c.SetCaptionPosX(10); }},
      {"window colour", [](TPlotvane& c) { c.SetWindColor(0xE0E0E0); }},
      {"shadow", [](TPlotvane& c) { c.SetShadowStyle(TShadowStyle::ssBox); }},
      {"margin", [](TPlotvane& c) { c.SetMarginLeft(70); }},
      {"size", [](TPlotvane& c) { c.SetBounds(0, 0, 380, 320); }},
      {"box crosshair on the frame",
       [](TPlotvane& c) {
         c.CrossHair(1)->SetMode(TCrossHMode::chBox);
         c.CrossHair(1)->SetPosX(-0.2);
       }},
      {"box crosshair off", [](TPlotvane& c) { c.CrossHair(1)->SetMode(TCrossHMode::chOff); },
       true},
      {"text engine",
       [](TPlotvane&) { platform::SetTextEngine(platform::MakeFixedMetricsTextEngine(6, 12)); }},
      {"layout", [](TPlotvane& c) { c.SetStandardLayout(TrcLayout::rcl_X1Bottom_Y2Left); }},
  };
  for (const TStep& step : steps) {
    step.Change(*Kept);
    step.Change(*Drawn);
    const std::uint64_t texts = PaintBoth();
    ExpectSame(step.Name);
    if (step.FrameUnchanged) {
      EXPECT_EQ(texts, 0u) << step.Name << " drew the frame";
    }
  }
}

// A descendant whose data-area picture does not always cover the data area: what it leaves
// uncovered shows the frame, kept or drawn.
TEST(FramePictureDescendant, DataAreaPictureOfAnotherSizeLeavesTheFrameVisible) {
  class TShrinking : public TPlotvane {
   public:
    using TPlotvane::TPlotvane;
    void DrawChartBackground(platform::TCanvas& Canvas, int OffsetX, int OffsetY) override {
      TPlotvane::DrawChartBackground(Canvas, OffsetX, OffsetY);
      if (Shrink) ChartBitmap().SetSize(ChartBitmap().Width() / 2, ChartBitmap().Height() / 3);
    }
    bool Shrink = false;
  };
  auto previous = platform::SetTextEngine(platform::MakeFixedMetricsTextEngine());
  TShrinking kept(nullptr), drawn(nullptr);
  SetUpChart(kept);
  SetUpChart(drawn);
  for (bool shrink : {false, true, true, false, true}) {
    kept.Shrink = drawn.Shrink = shrink;
    SetCachedFrame(true);
    kept.Paint();
    SetCachedFrame(false);
    drawn.Paint();
    SetCachedFrame(true);
    EXPECT_EQ(ColourDiff(kept.ControlBitmap(), drawn.ControlBitmap()), "") << "shrink " << shrink;
  }
  platform::SetTextEngine(previous);
}

// A paint may leave the data area out of the frame it draws (the data area's picture covers it);
// the frame drawn on its own afterwards still shows everything, also under the data area.
TEST_F(FramePictureTest, FrameDrawnOnItsOwnAfterPaintsShowsTheWholeFrame) {
  for (int round = 0; round < 3; ++round) {
    // A new range, so that the frame is drawn (and kept) by a paint that has seen its hole.
    for (TPlotvane* chart : {Kept.get(), Drawn.get()})
      chart->SetLayerRange(1, round, -5, 10 + round, 5);
    PaintBoth();
  }
  SetCachedFrame(true);
  Kept->DrawControlFrame(*Kept->ControlBitmap().Canvas());
  SetCachedFrame(false);
  Drawn->DrawControlFrame(*Drawn->ControlBitmap().Canvas());
  SetCachedFrame(true);
  EXPECT_EQ(ColourDiff(Kept->ControlBitmap(), Drawn->ControlBitmap()), "");
}

TEST_F(FramePictureTest, DataRepaintTouchesNeitherAxesNorFrame) {
  Kept->Paint();
  for (int round = 0; round < 3; ++round) {
    Kept->MoveTo(round, 0);
    Kept->LineTo(round + 1, 1);
    platform::TCanvas& frame = *Kept->ControlBitmap().Canvas();
    frame.ResetStats();
    Kept->Paint();
    EXPECT_EQ(frame.Stats().Texts, 0u);
    EXPECT_EQ(frame.Stats().LineTos + frame.Stats().Polygons + frame.Stats().Rectangles, 0u);
    // Only the data area's picture is copied in.
    EXPECT_EQ(frame.Stats().Draws, 1u);
  }
  // Switched off, every paint draws the frame again.
  SetCachedFrame(false);
  platform::TCanvas& frame = *Kept->ControlBitmap().Canvas();
  frame.ResetStats();
  Kept->Paint();
  EXPECT_GT(frame.Stats().Texts, 0u);
}

TEST_F(FramePictureTest, AxesWhoseEventsAreHandledDrawAtEveryPaint) {
  struct TCase {
    const char* Name;
    std::function<void(TPlotvane&, int&)> Handle;
  };
  const TCase cases[] = {
      {"chart tick event",
       [](TPlotvane& c, int& n) {
         c.OnScaleTickDrawn = [&n](platform::TObject*, platform::TCanvas*, TScaleType, double, int,
                                   int) { ++n; };
       }},
      {"chart label event",
       [](TPlotvane& c, int& n) {
         c.OnBeforeTickLabel = [&n](platform::TObject*, TScaleType, double, std::string&) { ++n; };
       }},
      {"scale's own tick event",
       [](TPlotvane& c, int& n) {
         c.ScaleControlY(1)->OnScaleTickDrawn = [&n](platform::TObject*, platform::TCanvas*,
                                                     TScaleType, double, int, int) { ++n; };
       }},
      {"scale render event",
       [](TPlotvane& c, int& n) {
         c.ScaleControlX(1)->OnAfterScaleRendered = [&n](platform::TObject*, platform::TCanvas*) {
           ++n;
         };
       }},
      {"scales rendered",
       [](TPlotvane& c, int& n) {
         c.OnScalesRendered = [&n](platform::TObject*, platform::TCanvas*, int, int) { ++n; };
       }},
  };
  for (const TCase& c : cases) {
    auto chart = std::make_unique<TPlotvane>(nullptr);
    SetUpChart(*chart);
    int events = 0;
    c.Handle(*chart, events);
    chart->Paint();
    const int first = events;
    EXPECT_GT(first, 0) << c.Name;
    for (int round = 2; round <= 3; ++round) {
      chart->Paint();
      EXPECT_EQ(events, round * first) << c.Name;
    }
  }
}

}  // namespace
}  // namespace zrb::rendertest
