// The device picture's shortcuts, each against the path without it: the frame's clear that leaves
// out the data area, the device frame kept between paints, and the data-only repaint drawn
// straight into the device picture. Two charts live through the same steps (paints, new data,
// data-only repaints, changes of range, margins, crosshairs and ratio), one with every shortcut
// and one with the shortcut under test off, and show the same device picture after each step; a
// difference names its first pixel. A repaint for new data draws no frame at device pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "plotvane/chart/FramePicture.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/RenderShortcuts.h"
#include "tests/support/FixedText.h"
#include "tests/support/PixelCompare.h"
#include "tests/support/ShortcutCompare.h"

namespace zrb {
namespace {

using platform::TBitmap;
using platform::TCanvasStats;

using TChange = std::function<void(TPlotvane&)>;

// The layout of the exact-rule charts: margins on every side, a shadow, a caption above the data
// area, the axes of layer 1 and two layers of lines.
std::unique_ptr<TPlotvane> MakeChart(const TChange& Layout) {
  auto c = std::make_unique<TPlotvane>(nullptr);
  c->SetBounds(0, 0, 170, 130);
  c->SetMarginLeft(30);
  c->SetMarginRight(12);
  c->SetMarginTop(18);
  c->SetMarginBottom(22);
  c->SetShadowWidth(3);
  c->SetCaption("Caption");
  c->SetCaptionPosY(-16);
  c->SetChartFrameColor(platform::clNavy);
  c->SetWindColor(0xE8F0F8);
  c->SetChartColor(0xF0E0D0);
  c->SetSingleLayerRange(1, 0, 0, 100, 100);
  c->SetSingleLayerRange(2, -1, -1, 1, 1);
  c->CreateWnd();
  c->SetDataColor(platform::clNavy);
  c->SetLineWidth(2);
  c->MoveTo(0, 50);
  for (int i = 1; i <= 200; ++i)
    c->LineTo(i / 2.0, 50 + 40 * std::sin(i / 9.0));
  c->SetCurrentLayer(2);
  c->SetLineWidth(1);
  c->SetDataColor(platform::clRed);
  c->MoveTo(1, 0);
  for (int i = 1; i <= 200; ++i)
    c->LineTo(std::cos(0.058 * i), std::sin(0.02 * i));
  c->SetCurrentLayer(1);
  Layout(*c);
  return c;
}

void AddData(TPlotvane& C, int Round) {
  C.SetDataColor(platform::clGreen);
  C.MoveTo(0, 10 + Round);
  for (int i = 1; i <= 20; ++i)
    C.LineTo(5.0 * i, 10 + Round + (i % 5) * 6);
}

struct TLayout {
  const char* Name;
  TChange Set;
};

const TLayout kLayouts[] = {
    {"plain", [](TPlotvane&) {}},
    {"dotted grid, box shadow",
     [](TPlotvane& c) {
       c.SetGridStyle(GridStyleType::gsDotLines);
       c.SetGridDx(20);
       c.SetGridDy(25);
       c.SetGridColor(platform::clGray);
       c.SetShadowStyle(TShadowStyle::ssBox);
       c.SetShadowWidth(5);
     }},
    // The grid's lines lie at the ticks the axes' drawing left, or a kept frame gave back.
    {"grid on the ticks",
     [](TPlotvane& c) {
       c.SetGridStyle(GridStyleType::gsLines);
       c.SetGridColor(platform::clSilver);
     }},
    {"bevelled axes and items",
     [](TPlotvane& c) {
       for (TScale* s : {c.ScaleControlX(1), c.ScaleControlY(1)}) {
         s->SetTransparent(false);
         s->SetFrameStyle(s == c.ScaleControlX(1) ? TFrameStyle::fsRaised
                                                  : TFrameStyle::fsEmbossed);
       }
       ItemRecord framed;
       framed.ItemKind = ikFramedRect;
       framed.Layer = 1;
       framed.LineWidth = 1;
       framed.Color = platform::clBlack;
       framed.FillColor = platform::clYellow;
       framed.X = 60;
       framed.Y = 20;
       framed.X2 = 80;
       framed.Y2 = 40;
       framed.EdgeStyle = static_cast<std::uint8_t>(TFrameStyle::fsEngraved);
       framed.EdgeColor1 = platform::clWhite;
       framed.EdgeColor2 = platform::clGray;
       c.AppendItem(framed);
     }},
    // The box reaches over the frame; the lines stay inside the data area.
    {"crosshairs",
     [](TPlotvane& c) {
       c.CrossHair(1)->SetMode(TCrossHMode::chBox);
       c.CrossHair(1)->SetPosX(1);
       c.CrossHair(1)->SetPosY(98);
       c.CrossHair(2)->SetMode(TCrossHMode::chBoth);
       c.CrossHair(2)->SetLineWid(2);
       c.CrossHair(2)->SetPosX(45);
       c.CrossHair(2)->SetPosY(30);
     }},
    {"negative margins",
     [](TPlotvane& c) {
       c.SetMarginLeft(-12);
       c.SetMarginTop(-7);
     }},
    {"data area out of the control",
     [](TPlotvane& c) {
       c.SetMarginRight(-25);
       c.SetMarginBottom(-15);
       c.SetShadowWidth(0);
     }},
    {"caption and an axis over the data area",
     [](TPlotvane& c) {
       c.SetCaptionPosY(8);
       c.SetCaptionPosX(40);
       c.LayerScaleY(1)->SetScalePos(-40);
     }},
};

// The steps both charts go through; after each, their device pictures are compared.
struct TStep {
  const char* Name;
  std::function<void(TPlotvane&, double Ratio)> Run;
};

const TStep kSteps[] = {
    {"first paint", [](TPlotvane& c, double) { c.Paint(); }},
    {"repaint", [](TPlotvane& c, double) { c.Paint(); }},
    {"new data shown",
     [](TPlotvane& c, double) {
       AddData(c, 1);
       c.ShowItems();
     }},
    {"repaint after new data", [](TPlotvane& c, double) { c.Paint(); }},
    {"new data painted",
     [](TPlotvane& c, double) {
       AddData(c, 2);
       c.Paint();
     }},
    {"crosshair moved",
     [](TPlotvane& c, double) {
       c.CrossHair(1)->SetPosX(50);
       c.Paint();
     }},
    {"data shown again",
     [](TPlotvane& c, double) {
       AddData(c, 3);
       c.ShowItems();
       c.Paint();
     }},
    {"pan", [](TPlotvane& c, double) { c.SetSingleLayerRange(1, 5, 0, 105, 100); }},
    {"axis caption", [](TPlotvane& c, double) { c.LayerScaleX(1)->SetCaption("x"); }},
    {"axis position", [](TPlotvane& c, double) { c.LayerScaleX(1)->SetScalePos(6); }},
    {"margin", [](TPlotvane& c, double) { c.SetMarginLeft(c.MarginLeft() + 3); }},
    {"other ratio",
     [](TPlotvane& c, double Ratio) {
       c.SetDeviceRatio(Ratio + 0.5);
       c.Paint();
     }},
    {"ratio back, repaint",
     [](TPlotvane& c, double Ratio) {
       c.SetDeviceRatio(Ratio);
       c.Paint();
       c.Paint();
     }},
};

class DeviceShortcuts : public ::testing::Test {
 protected:
  void TearDown() override {
    RenderShortcuts() = TRenderShortcuts{};
    SetCachedFrame(true);
  }

 private:
  testsupport::TFixedTextScope FFixedText;
};

TEST_F(DeviceShortcuts, EachGivesThePicturesOfThePathWithoutIt) {
  const std::pair<const char*, bool TRenderShortcuts::*> shortcuts[] = {
      {"DeviceFrameHole", &TRenderShortcuts::DeviceFrameHole},
      {"DeviceFrameKept", &TRenderShortcuts::DeviceFrameKept},
      {"DeviceDataAreaInPlace", &TRenderShortcuts::DeviceDataAreaInPlace}};
  for (const auto& [name, flag] : shortcuts) {
    TRenderShortcuts without;
    without.*flag = false;
    for (double ratio : {1.25, 1.5, 2.0, 3.0}) {
      for (const TLayout& layout : kLayouts) {
        auto fast = MakeChart(layout.Set);
        auto plain = MakeChart(layout.Set);
        fast->SetDeviceRatio(ratio);
        plain->SetDeviceRatio(ratio);
        for (const TStep& step : kSteps) {
          {
            const testsupport::TShortcutsScope scope{TRenderShortcuts{}};
            step.Run(*fast, ratio);
          }
          {
            const testsupport::TShortcutsScope scope{without};
            step.Run(*plain, ratio);
          }
          const TBitmap* a = fast->DevicePicture();
          const TBitmap* b = plain->DevicePicture();
          ASSERT_NE(a, nullptr) << layout.Name << ", " << step.Name;
          ASSERT_NE(b, nullptr) << layout.Name << ", " << step.Name;
          EXPECT_EQ(testsupport::ColourDiff(*a, *b), "")
              << name << " at " << ratio << ", " << layout.Name << ", after " << step.Name;
          for (int n = 1; n <= 2; ++n)
            for (bool vertical : {false, true}) {
              const TScale& x = vertical ? *fast->ScaleControlY(n) : *fast->ScaleControlX(n);
              const TScale& y = vertical ? *plain->ScaleControlY(n) : *plain->ScaleControlX(n);
              EXPECT_EQ(x.TickValues(), y.TickValues())
                  << name << " at " << ratio << ", " << layout.Name << ", after " << step.Name
                  << ", layer " << n;
            }
        }
      }
    }
  }
}

// What the device control picture's own canvas drew during Run: the frame and the crosshairs
// (the data area is drawn through a view of its pixels).
TCanvasStats DrawnBy(TPlotvane& C, const TChange& Run) {
  const TCanvasStats before = C.DevicePicture()->Canvas()->Stats();
  Run(C);
  const TCanvasStats after = C.DevicePicture()->Canvas()->Stats();
  return TCanvasStats{.LineTos = after.LineTos - before.LineTos,
                      .Polygons = after.Polygons - before.Polygons,
                      .Rectangles = after.Rectangles - before.Rectangles,
                      .FillRects = after.FillRects - before.FillRects,
                      .Texts = after.Texts - before.Texts};
}

std::uint64_t Drawings(const TCanvasStats& S) {
  return S.LineTos + S.Polygons + S.Rectangles + S.FillRects + S.Texts;
}

TEST_F(DeviceShortcuts, APaintForNewDataDrawsNeitherAxesNorFrame) {
  for (double ratio : {1.5, 2.0}) {
    auto c = MakeChart([](TPlotvane&) {});
    c->SetDeviceRatio(ratio);
    c->Paint();
    ASSERT_NE(c->DevicePicture(), nullptr);
    for (int round = 0; round < 3; ++round) {
      const TCanvasStats drawn = DrawnBy(*c, [&](TPlotvane& C) {
        AddData(C, round);
        C.Paint();
      });
      EXPECT_EQ(Drawings(drawn), 0u) << ratio << ", round " << round;
    }
    // Kept at another ratio too, once drawn there.
    c->SetDeviceRatio(ratio + 1);
    c->Paint();
    EXPECT_EQ(Drawings(DrawnBy(*c, [](TPlotvane& C) { C.Paint(); })), 0u);
    // A change the frame shows draws it.
    EXPECT_GT(DrawnBy(*c, [](TPlotvane& C) { C.LayerScaleY(1)->SetDecPlaces(3); }).Texts, 0u);
    // Switched off, every paint draws it.
    for (const auto& off :
         {std::function<void()>([] { SetCachedFrame(false); }),
          std::function<void()>([] { RenderShortcuts().DeviceFrameKept = false; })}) {
      off();
      EXPECT_GT(DrawnBy(*c, [](TPlotvane& C) { C.Paint(); }).Texts, 0u);
      SetCachedFrame(true);
      RenderShortcuts() = TRenderShortcuts{};
    }
  }
}

}  // namespace
}  // namespace zrb
