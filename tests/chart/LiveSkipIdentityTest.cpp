// A repaint passes over stretches of the list that cannot reach the canvas; every picture, and
// the state the pass leaves on the canvas, must be those of walking every item.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "plotvane/chart/DisplayIndex.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/RenderShortcuts.h"
#include "plotvane/chart/StretchSkipper.h"
#include "plotvane/platform/Graphics.h"
#include "tests/support/ShortcutCompare.h"

namespace zrb {
namespace {

using platform::TBitmap;
using platform::TPenStyle;

struct TOutcome {
  std::unique_ptr<TBitmap> Bitmap;
  platform::TColor BrushColor, FontColor;
  platform::TBrushStyle BrushStyle;
  int FontSize;
  std::vector<std::string> Events;
};

class LiveSkipIdentity : public testsupport::ShortcutChartTest {
 protected:
  TOutcome Render(const TCustomPlotvane& Shown, bool Straightforward, bool Monochrome) {
    RenderShortcuts() = TRenderShortcuts::All(!Straightforward);
    TOutcome o;
    const platform::TDeviceScale scale(Ratio);
    o.Bitmap = std::make_unique<TBitmap>(scale.Size(301), scale.Size(201));
    auto& chart = const_cast<TCustomPlotvane&>(Shown);
    chart.OnBeforeRenderData = [&](platform::TObject*, platform::TCanvas* C, int, int) {
      o.Events.push_back("before " + std::to_string(C->Pen()->Width()));
    };
    chart.OnDataRendered = [&](platform::TObject*, platform::TCanvas* C, int, int) {
      o.Events.push_back("after " + std::to_string(C->Pen()->Width()) + " " +
                         std::to_string(C->Brush()->Color()));
    };
    chart.DrawAtScale(scale,
                      [&] { chart.RenderItems(*o.Bitmap->Canvas(), 0, 0, Monochrome, false); });
    chart.OnBeforeRenderData = nullptr;
    chart.OnDataRendered = nullptr;
    const platform::TCanvas& c = *o.Bitmap->Canvas();
    o.BrushColor = c.Brush()->Color();
    o.BrushStyle = c.Brush()->Style();
    o.FontColor = c.Font()->Color();
    o.FontSize = c.Font()->Size();
    RenderShortcuts() = TRenderShortcuts{};
    return o;
  }

  // Both ways, pixel for pixel; returns the items the fast way passed over.
  std::int64_t ExpectSame(const std::string& What, const TCustomPlotvane* Shown = nullptr,
                          bool Monochrome = false) {
    if (Shown == nullptr) Shown = Chart.get();
    const TOutcome slow = Render(*Shown, true, Monochrome);
    const std::int64_t before = ItemsPassedOver();
    const TOutcome fast = Render(*Shown, false, Monochrome);
    const std::int64_t passed = ItemsPassedOver() - before;
    const testsupport::TPixelDifference d = testsupport::ComparePixels(*slow.Bitmap, *fast.Bitmap);
    EXPECT_TRUE(d.Same()) << What << ": " << d.Text("item by item", "with the shortcuts");
    EXPECT_EQ(slow.BrushColor, fast.BrushColor) << What;
    EXPECT_EQ(slow.BrushStyle, fast.BrushStyle) << What;
    EXPECT_EQ(slow.FontColor, fast.FontColor) << What;
    EXPECT_EQ(slow.FontSize, fast.FontSize) << What;
    EXPECT_EQ(slow.Events, fast.Events) << What;
    return passed;
  }

  // Two series fed frame by frame as a live chart feeds them: a move to the last point and K
  // line-tos per frame and series, the series alternating.
  void Feed(TCustomPlotvane& C, int Frames, int K, double T0 = 0.0) {
    std::vector<double> x(static_cast<std::size_t>(K) + 1), y(x.size());
    for (int f = 0; f < Frames; ++f) {
      for (int s = 0; s < 2; ++s) {
        for (int k = 0; k <= K; ++k) {
          const double t = T0 + f + static_cast<double>(k) / K - (k == 0 ? 1.0 / K : 0.0);
          x[static_cast<std::size_t>(k)] = t;
          y[static_cast<std::size_t>(k)] = 50 + 40 * std::sin(t * (s ? 0.05 : 0.031)) + s * 5;
        }
        C.SetDataColor(s ? 0x0000C0 : 0xC00000);
        C.AppendLine(x.data(), y.data(), K + 1);
      }
    }
  }

  // The device ratio the data area is drawn at.
  double Ratio = 1;
};

TEST_F(LiveSkipIdentity, InterleavedSeriesInEveryPenAndWindow) {
  struct TCase {
    const char* Name;
    int Width;
    TPenStyle Style;
    bool Monochrome;
  };
  const TCase cases[] = {
      {"thin solid", 1, TPenStyle::psSolid, false},
      {"wide solid", 5, TPenStyle::psSolid, false},
      {"thin dashed", 1, TPenStyle::psDash, false},
      {"wide dotted", 3, TPenStyle::psDot, true},
      {"inside frame", 2, TPenStyle::psInsideFrame, false},
  };
  for (const TCase& c : cases) {
    Chart->ClearItems();
    Chart->SetLineWidth(c.Width);
    Chart->SetPenStyle(c.Style);
    Feed(*Chart, 3000, 2);
    // The window at the newest data, in the middle, across a far jump, and reversed.
    const double windows[][2] = {{2880, 3000}, {1000, 1100}, {-50, 40}, {2990, 2800}};
    std::int64_t passed = 0;
    for (const auto& w : windows) {
      Chart->SetSingleLayerRange(1, w[0], 0, w[1], 100);
      passed +=
          ExpectSame(std::string(c.Name) + " at " + std::to_string(w[0]), nullptr, c.Monochrome);
    }
    if (c.Style == TPenStyle::psSolid) {
      EXPECT_GT(passed, 10000) << c.Name;
    }
  }
}

TEST_F(LiveSkipIdentity, LinesEnteringFromFarOutsideAndLogarithmicLayers) {
  // Points far beyond the window on either side, lines between them crossing it.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> far(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) {
    const double x = i % 500 == 0 ? far(rng) : 1000.0 + i;
    i % 3000 == 0 ? Chart->MoveTo(x, far(rng)) : Chart->LineTo(x, 50 + (i % 37));
  }
  Chart->SetSingleLayerRange(1, 15000, 0, 15300, 100);
  EXPECT_GT(ExpectSame("far jumps"), 0);

  TPlotvane& c = *Chart;
  c.ClearItems();
  c.SetCurrentLayer(2);
  for (int i = 1; i < 30000; ++i)
    i % 4000 == 1 ? c.MoveTo(i * 0.5, 1 + i % 90) : c.LineTo(i * 0.5, 1 + (i * 7) % 90);
  c.MoveTo(0, 0);  // the floor of a logarithmic axis
  c.LineTo(100, -5);
  c.SetSingleLayerRange(2, 9000, 1, 11000, 100);
  c.LayerScaleX(2)->SetLogarithmic(true);
  c.LayerScaleY(2)->SetLogarithmic(true);
  c.SetSingleLayerRange(2, 9000, 1, 11000, 100);
  EXPECT_GT(ExpectSame("logarithmic"), 0);
  c.SetSingleLayerRange(2, 11000, 100, 9000, 1);
  ExpectSame("logarithmic reversed");
}

TEST_F(LiveSkipIdentity, EveryKindStraddlingTheEdgesCarriesItsState) {
  // Items of every kind scattered along X, the window a small part of it: stretches that are
  // passed over end in each kind's state, and items near the edges reach into the window.
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> kind(0, 19);
  std::uniform_real_distribution<double> jitter(-30, 30);
  const platform::TColor colors[] = {0x0000FF, 0x00A000, 0xA00000, 0x808080};
  for (int i = 0; i < 12000; ++i) {
    ItemRecord r;
    r.ItemKind = static_cast<std::uint8_t>(kind(rng));
    if (r.ItemKind == ikMoveRel || r.ItemKind == ikLineRel) r.ItemKind = ikLineTo;
    r.Layer = i % 7 == 0 ? 2 : 1;
    r.X = i * 0.1 + jitter(rng) * 0.1;
    r.Y = 50 + jitter(rng);
    r.X2 = r.ItemKind == ikEllipse || r.ItemKind == ikErrorBar ? 3 : r.X + 2;
    r.Y2 = r.ItemKind == ikEllipse || r.ItemKind == ikErrorBar ? 4 : r.Y - 10;
    if (r.ItemKind == ikTextOffset || r.ItemKind == ikRectPix) {
      r.X2 = 12;
      r.Y2 = -7;
    }
    r.Color = colors[i % 4];
    r.FillColor = colors[(i / 3) % 4];
    r.EdgeColor1 = colors[(i / 5) % 4];
    r.EdgeColor2 = colors[(i / 7) % 4];
    r.EdgeStyle = static_cast<std::uint8_t>(i % 6);
    r.LineWidth = 1 + (i / 100) % 3;
    r.PenStyle = static_cast<std::uint8_t>((i / 700) % 2 ? TPenStyle::psSolid : TPenStyle::psDash);
    r.Hollow = i % 2 == 0;
    r.IntParam = r.ItemKind == ikText || r.ItemKind == ikTextOffset ? 8 + i % 5 : i % 60;
    r.Depth = i % 9;
    r.StyleByte = static_cast<std::uint8_t>(r.ItemKind == ikMark ? (i % 3 ? 7 : 60) : i % 3);
    r.Text.Set(i % 2 ? "label" : "a longer label");
    Chart->AppendItem(r);
  }
  std::int64_t passed = 0;
  for (double left : {100.0, 612.5, 1150.0}) {
    Chart->SetSingleLayerRange(1, left, 0, left + 25, 100);
    Chart->SetSingleLayerRange(2, left - 10, 200, left + 40, 0);
    passed += ExpectSame("kinds at " + std::to_string(left));
  }
  EXPECT_GT(passed, 0);
  Chart->SetAvoidDuplicateMarks(true);
  Chart->SetSingleLayerRange(1, 800, 0, 830, 100);
  ExpectSame("kinds, duplicate marks filtered", nullptr, true);
}

// Layer 1 maps X 1000 ... 1030 across the area; everything else below lies left of it.
ItemRecord Near(std::uint8_t Kind, double X, double Y) {
  ItemRecord r;
  r.ItemKind = Kind;
  r.Layer = 1;
  r.LineWidth = 1;
  r.Color = 0x0000FF;
  r.FillColor = 0xFF0000;
  r.X = X;
  r.Y = Y;
  return r;
}

TEST_F(LiveSkipIdentity, ItemsReachingInFromJustOutside) {
  // Whole stretches of items whose anchors lie a few pixels off the area's left edge while
  // their pens, text, heads or offsets reach into it.
  const std::function<ItemRecord(int)> makers[] = {
      [](int i) {
        ItemRecord r = Near(ikLineTo, 999.7, 20 + i % 60);
        r.LineWidth = 9;
        return r;
      },
      [](int i) {
        ItemRecord r = Near(ikText, 999.6, 10 + i % 80);
        r.Text.Set("wide text");
        r.IntParam = 10;
        return r;
      },
      [](int i) {
        ItemRecord r = Near(ikTextOffset, 998.5, 10 + i % 80);
        r.Text.Set("x");
        r.X2 = 40;
        r.IntParam = 10;
        return r;
      },
      [](int i) {
        ItemRecord r = Near(ikRectPix, 999.5, 10 + i % 80);
        r.X2 = 20;
        r.Y2 = 3;
        return r;
      },
      [](int i) {
        ItemRecord r = Near(ikArrow, 990, 10 + i % 80);
        r.X2 = 999.8;
        r.Y2 = 50;
        r.IntParam = 30;
        return r;
      },
      [](int i) {
        ItemRecord r = Near(ikBar3D, 998, 10 + i % 80);
        r.X2 = 999.8;
        r.Y2 = 5 + i % 80;
        r.Depth = 25;
        r.IntParam = 30;
        return r;
      },
      [](int i) {
        ItemRecord r = Near(ikMark, 1000, 10 + i % 80);  // on the range's edge: drawn
        r.StyleByte = static_cast<std::uint8_t>(i % 12);
        return r;
      },
      [](int i) {
        ItemRecord r = Near(ikErrorBar, 999, 10 + i % 80);
        r.X2 = 2;
        r.Y2 = 1.5;
        r.IntParam = 1;
        return r;
      },
  };
  for (std::size_t m = 0; m < std::size(makers); ++m) {
    Chart->ClearItems();
    Chart->AppendItem(Near(ikMoveTo, 990, 50));
    for (int i = 0; i < 2100; ++i)
      Chart->AppendItem(makers[m](i));
    for (int i = 0; i < 3000; ++i) {  // far off, in short runs, to be passed over
      ItemRecord r = Near(ikLineTo, 500 - i * 0.1, 50);
      r.Color = i % 2 ? 0x0000FF : 0x000080;
      Chart->AppendItem(r);
    }
    Chart->AppendItem(Near(ikLineTo, 1010, 40));
    Chart->SetSingleLayerRange(1, 1000, 0, 1030, 100);
    // At a device ratio pens, text, heads and offsets reach as many device pixels further.
    for (double ratio : {1.0, 2.0, 3.0, 1.5}) {
      Ratio = ratio;
      EXPECT_GT(ExpectSame("maker " + std::to_string(m) + " at " + std::to_string(ratio)), 0) << m;
    }
    Ratio = 1;
  }
}

TEST_F(LiveSkipIdentity, StateSetOffTheCanvasReachesTheItemsAfterIt) {
  // Each case: a visible item, then stretches of items off the area that set something the
  // visible items after them draw with.
  // Moves off the area set nothing the visible items use. Each stretch fills whole leaves of
  // the index between moves, so the items walked before and after it do not set what it sets.
  const ItemRecord away = Near(ikMoveTo, 500, 0);
  const auto toLeafEnd = [&] {
    while (Chart->ItemCount() % TDisplayIndex::kLeafSize != 0)
      Chart->AppendItem(away);
  };
  const auto stretch = [&](const ItemRecord& R) {
    toLeafEnd();
    for (int i = 0; i < 2 * TDisplayIndex::kLeafSize; ++i)
      Chart->AppendItem(R);
    for (int i = 0; i < TDisplayIndex::kLeafSize + 7; ++i)
      Chart->AppendItem(away);
  };
  ItemRecord clearRect = Near(ikRect, 500, 10);
  clearRect.X2 = 501;
  clearRect.Y2 = 20;
  clearRect.Hollow = true;
  ItemRecord bigText = Near(ikText, 500, 50);
  bigText.Text.Set("T");
  bigText.IntParam = 20;
  bigText.Color = 0x00A000;
  ItemRecord framed = Near(ikFramedRect, 1005, 30);
  framed.X2 = 1020;
  framed.Y2 = 60;
  framed.EdgeStyle = 2;
  framed.EdgeColor1 = 0x00FF00;
  ItemRecord charMark = Near(ikMark, 1015, 70);
  charMark.StyleByte = 65;
  ItemRecord solidRect = clearRect;
  solidRect.Hollow = false;
  solidRect.X = 1001;
  solidRect.X2 = 1003;
  ItemRecord smallText = bigText;
  smallText.X = 1020;
  smallText.IntParam = 8;
  ItemRecord wide = Near(ikLineTo, 400, 0);
  wide.LineWidth = 4;
  wide.Color = 0x00A000;

  Chart->AppendItem(solidRect);
  stretch(clearRect);  // leaves the brush clear in the fill colour
  Chart->AppendItem(framed);
  Chart->AppendItem(smallText);
  stretch(bigText);  // leaves the font at 20 points
  Chart->AppendItem(charMark);
  stretch(wide);  // leaves a wide green pen
  Chart->AppendItem(Near(ikLineTo, 1012, 90));
  Chart->SetSingleLayerRange(1, 1000, 0, 1030, 100);
  EXPECT_GT(ExpectSame("state carried"), 4000);
  EXPECT_GT(ExpectSame("state carried, monochrome", nullptr, true), 4000);
  ItemRecord filled = wide;
  filled.FillColor = 0x00C0C0;
  stretch(filled);  // the last items set the state the pass leaves
  ExpectSame("state left at the end");
}

TEST_F(LiveSkipIdentity, DroppedDataAndSharedLists) {
  TPlotvane user(nullptr);
  user.SetBounds(0, 0, 340, 230);
  user.SetUseDataOf(Chart.get());
  Chart->SetLineWidth(2);
  Feed(*Chart, 5000, 3);
  Chart->DropItems(7001);  // within a frame: the remaining line-to starts at a dropped point
  EXPECT_EQ(user.ItemCount(), Chart->ItemCount());
  Chart->SetSingleLayerRange(1, 2320, 0, 2360, 100);
  user.SetSingleLayerRange(1, 4900, 0, 5000, 100);
  EXPECT_GT(ExpectSame("dropped by count"), 0);
  EXPECT_GT(ExpectSame("shared, dropped by count", &user), 0);
  EXPECT_GT(Chart->DropItemsBefore(4000.4), 0);
  EXPECT_EQ(user.DisplayList().Item(0).X, Chart->DisplayList().Item(0).X);
  Chart->SetSingleLayerRange(1, 4000, 0, 4030, 100);
  ExpectSame("dropped before an X, the window at the oldest");
  user.SetItemLimit(5000);
  Feed(user, 900, 3, 5000);
  EXPECT_EQ(Chart->ItemCount(), 5000);
  user.SetSingleLayerRange(1, 5600, 0, 5900, 100);
  ExpectSame("shared, kept to a limit", &user);
}

}  // namespace
}  // namespace zrb
