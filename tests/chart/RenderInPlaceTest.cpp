// A full paint may draw the data area straight into the control picture, and may leave a kept
// frame where the control picture's storage still holds it. Two charts built alike go through
// the same paints, one with both shortcuts and one without: the window must show the same after
// every step, and the chart picture, once handed out, must be the same too.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderSupport.h"
#include "tests/support/ShortcutCompare.h"

namespace zrb::rendertest {
namespace {

using platform::TBitmap;

using TStep = std::function<void(TPlotvane&)>;

TRenderShortcuts WithoutInPlace() {
  TRenderShortcuts s;
  s.DataAreaInPlace = false;
  s.FrameInPlace = false;
  s.DataOnlyInPlace = false;
  return s;
}

class RenderInPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    FPreviousEngine = platform::SetTextEngine(platform::MakeFixedMetricsTextEngine());
  }
  void TearDown() override {
    RenderShortcuts() = TRenderShortcuts{};
    platform::SetTextEngine(FPreviousEngine);
  }

  // A chart with something of every kind in its data area: grid, a long line, marks filtered
  // for duplicates, text items, a rectangle with a wide pen, a text label.
  static std::unique_ptr<TPlotvane> MakeChart(const TStep& Set) {
    auto chart = std::make_unique<TPlotvane>(nullptr);
    chart->SetBounds(0, 0, 320, 210);
    chart->SetWindColor(kBlue);
    chart->SetSingleLayerRange(1, 0, 0, 200, 100);
    chart->SetGridStyle(GridStyleType::gsDotLines);
    chart->SetGridColor(kGreen);
    chart->SetAvoidDuplicateMarks(true);
    chart->CreateWnd();
    chart->MoveTo(0, 50);
    for (int i = 1; i < 1500; ++i)
      chart->LineTo(i * 0.13, 50 + (i % 23) * 1.7 - 19);
    for (int i = 0; i < 30; ++i) {
      ItemRecord m = Item(ikMark, 10 + i * 6 % 170, 20 + i * 5 % 60, kBlack);
      m.StyleByte = static_cast<std::uint8_t>(1 + i % 4);
      chart->AppendItem(m);
    }
    ItemRecord text = Item(ikText, 150, 30, kRed);
    text.Text.Set("Text");
    text.IntParam = 9;
    chart->AppendItem(text);
    ItemRecord box = Item2(ikRect, 20, 70, 60, 95, kBlack);
    box.LineWidth = 3;
    chart->AppendItem(box);
    TTextLabel& label = *chart->TextLabel(1);
    label.SetMode(TTxtLblMode::tlBox);
    label.SetVisible(true);
    label.SetCaption("Label");
    label.SetPosX(120);
    label.SetPosY(80);
    label.Font()->SetName("Label face");
    Set(*chart);
    return chart;
  }

  // Runs Steps on both charts, the shortcuts on for Fast only, and compares their windows after
  // every step and their chart pictures at the end.
  static void Expect(const std::string& What, const TStep& Set, const std::vector<TStep>& Steps) {
    const auto plain = MakeChart(Set);
    const auto fast = MakeChart(Set);
    for (std::size_t k = 0; k < Steps.size(); ++k) {
      for (TPlotvane* chart : {plain.get(), fast.get()}) {
        const testsupport::TShortcutsScope scope(chart == fast.get() ? TRenderShortcuts{}
                                                                     : WithoutInPlace());
        try {
          Steps[k](*chart);
        } catch (const EZRBPlotvaneError&) {
        }
      }
      EXPECT_EQ("", testsupport::ComparePixels(plain->Surface(), fast->Surface()).Text())
          << What << ", step " << k << ": window";
    }
    EXPECT_EQ("", testsupport::ComparePixels(plain->ChartBitmap(), fast->ChartBitmap()).Text())
        << What << ": chart picture";
    // From now on both draw their chart pictures.
    for (TPlotvane* chart : {plain.get(), fast.get()}) {
      try {
        chart->Paint();
      } catch (const EZRBPlotvaneError&) {
      }
    }
    EXPECT_EQ("", testsupport::ComparePixels(plain->Surface(), fast->Surface()).Text()) << What;
  }

 private:
  std::shared_ptr<platform::TTextEngine> FPreviousEngine;
};

void Paint(TPlotvane& C) {
  C.Paint();
}

// New data shown without a full paint, then with one.
void MoreData(TPlotvane& C) {
  C.LineTo(199, 10);
  C.ShowItems();
}

void XorOnWindow(TPlotvane& C) {
  platform::TCanvas& window = *C.Canvas();
  window.Pen()->SetMode(platform::TPenMode::pmXor);
  window.Pen()->SetColor(kWhite);
  window.MoveTo(5, 5);
  window.LineTo(300, 190);
  window.Pen()->SetMode(platform::TPenMode::pmCopy);
}

TEST_F(RenderInPlace, TheWindowAndTheChartPictureAreThoseOfThePlainPipeline) {
  const std::vector<TStep> steps = {
      Paint,
      Paint,
      Paint,
      MoreData,
      Paint,
      XorOnWindow,
      Paint,
      Paint,
      [](TPlotvane& C) { C.SetCaption("Caption"); },
      Paint,
      [](TPlotvane& C) { C.SetSingleLayerRange(1, 20, -10, 180, 90); },
      Paint,
      [](TPlotvane& C) { C.SetChartColor(kWhite - 1); },
      MoreData,
      MoreData,
      [](TPlotvane& C) {
        C.ClearItems();
        C.MoveTo(10, 10);
        C.LineTo(150, 90);
      },
      Paint,
      [](TPlotvane& C) { C.SetBounds(0, 0, 290, 230); },
      Paint,
      Paint,
      [](TPlotvane& C) { C.SetMarginLeft(70); },
      MoreData,
      Paint,
      XorOnWindow,
      MoreData,
      MoreData,
      [](TPlotvane& C) { C.SetBounds(0, 0, 300, 220); },
      MoreData,
      [](TPlotvane& C) {
        C.SetAutoRedraw(false);
        C.SetMarginTop(30);
      },
      Paint,
      [](TPlotvane& C) { C.SetChartColor(kGreen); },
  };
  struct TCase {
    const char* Name;
    TStep Set;
  };
  const TCase cases[] = {
      {"plain", [](TPlotvane&) {}},
      {"shadow, caption inside the data area",
       [](TPlotvane& C) {
         C.SetShadowWidth(5);
         C.SetCaption("Inside");
         C.SetCaptionPosX(-90);
         C.SetCaptionPosY(50);
       }},
      {"a chart picture one pixel past the control", [](TPlotvane& C) { C.SetMarginRight(0); }},
      {"negative margins", [](TPlotvane& C) { C.SetMarginLeft(-12); }},
      {"crosshairs",
       [](TPlotvane& C) {
         C.CrossHair(1)->SetMode(TCrossHMode::chBoth);
         C.CrossHair(1)->SetPosX(60);
         C.CrossHair(1)->SetPosY(40);
       }},
      {"a data handler drawing past the data area",
       [](TPlotvane& C) {
         C.OnDataRendered = [](platform::TObject*, platform::TCanvas* Canvas, int, int) {
           Canvas->Brush()->SetColor(kRed);
           Canvas->FillRect(platform::Rect(-30, -20, 15, 12));
         };
       }},
      {"an axis that refuses its range", [](TPlotvane& C) {
         C.SetSingleLayerRange(2, -5, 1, 5, 10);
         try {
           C.LayerScaleX(2)->SetLogarithmic(true);
         } catch (const EZRBPlotvaneError&) {
         }
       }}};
  for (const TCase& c : cases)
    Expect(c.Name, c.Set, steps);
  // The chart picture handed out right after new data was shown without a full paint.
  Expect("data shown last", cases[0].Set, {Paint, Paint, MoreData});
}

// The shortcut is taken where it may be: the chart picture's own canvas draws nothing at a full
// paint, while a handler on the data area, or a program that has seen the picture, keeps it.
TEST_F(RenderInPlace, AFullPaintDrawsNoChartPictureWhereNothingCanTell) {
  const auto drawsOnChartPicture = [](const TStep& Set) {
    auto chart = MakeChart(Set);
    for (int k = 0; k < 3; ++k)
      chart->Paint();
    return chart->ChartBitmap().Canvas()->Stats().Rectangles > 0;
  };
  EXPECT_FALSE(drawsOnChartPicture([](TPlotvane&) {}));
  EXPECT_TRUE(drawsOnChartPicture([](TPlotvane& C) {
    C.OnBeforeRenderData = [](platform::TObject*, platform::TCanvas*, int, int) {};
  }));
  EXPECT_TRUE(drawsOnChartPicture([](TPlotvane& C) { C.ChartBitmap(); }));
  // Nor does new data shown without a full paint, the window sharing the control picture still.
  auto chart = MakeChart([](TPlotvane&) {});
  chart->Paint();
  MoreData(*chart);
  MoreData(*chart);
  EXPECT_TRUE(chart->Surface().SharesPixelsWith(chart->ControlBitmap()));
  EXPECT_EQ(chart->ChartBitmap().Canvas()->Stats().Rectangles, 0);
}

}  // namespace
}  // namespace zrb::rendertest
