// Every shortcut of the renderer alone, and the threads that share long lines, against the
// item-by-item drawing, pixel for pixel; and the report a failing comparison gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/RenderShortcuts.h"
#include "plotvane/chart/RenderThreads.h"
#include "plotvane/platform/Graphics.h"
#include "tests/support/ShortcutCompare.h"

namespace zrb {
namespace {

using platform::TBitmap;

class PerfShortcuts : public testsupport::ShortcutChartTest {
 public:
  PerfShortcuts() : ShortcutChartTest(1000000) {}
  void TearDown() override {
    SetRenderThreads(0);
    ShortcutChartTest::TearDown();
  }

  static testsupport::TDrawn Draw(TPlotvane& C) {
    testsupport::TDrawn d;
    d.Bitmap = std::make_unique<TBitmap>(301, 201);
    C.RenderItems(*d.Bitmap->Canvas(), 0, 0, false, false);
    return d;
  }
  // The data area of the device picture at ratio 2, where every pen is twice as wide.
  static testsupport::TDrawn DrawAt2(TPlotvane& C) {
    testsupport::TDrawn d;
    d.Bitmap = std::make_unique<TBitmap>(601, 401);
    C.DrawAtScale(platform::TDeviceScale(2),
                  [&] { C.RenderItems(*d.Bitmap->Canvas(), 0, 0, false, false); });
    return d;
  }

  // A line through (X[i], Y[i]) on Layer, starting with a move.
  void Line(int Layer, platform::TColor Color, const std::vector<double>& X,
            const std::vector<double>& Y) {
    Chart->SetCurrentLayer(Layer);
    Chart->SetDataColor(Color);
    Chart->MoveTo(X[0], Y[0]);
    for (std::size_t i = 1; i < X.size(); ++i)
      Chart->LineTo(X[i], Y[i]);
  }
};

// N points, x from 0 in steps of Step, y a random walk.
void Walk(int N, double Step, unsigned Seed, std::vector<double>& X, std::vector<double>& Y) {
  std::mt19937 random(Seed);
  std::uniform_real_distribution<double> step(-1, 1);
  X.assign(static_cast<std::size_t>(N), 0);
  Y.assign(static_cast<std::size_t>(N), 0);
  double y = 0;
  for (int i = 0; i < N; ++i) {
    y += step(random);
    X[static_cast<std::size_t>(i)] = i * Step;
    Y[static_cast<std::size_t>(i)] = y;
  }
}

// Scenes where the density of a line per pixel column decides its path: short and dense, long
// and sparse, dense and sparse stretches in one line, a line out of order, a reversed and a
// logarithmic layer, a dashed pen, marks.
TEST_F(PerfShortcuts, EachShortcutAloneKeepsThePixels) {
  const std::function<void(PerfShortcuts&)> scenes[] = {
      [](PerfShortcuts& T) {  // 300 points over about 20 columns
        std::vector<double> x, y;
        Walk(300, 1, 1, x, y);
        T.Line(1, platform::clNavy, x, y);
        T.Chart->SetSingleLayerRange(1, 0, -30, 4500, 30);
      },
      [](PerfShortcuts& T) {  // 1,500 points, five columns apart
        std::vector<double> x, y;
        Walk(1500, 1, 2, x, y);
        T.Line(1, platform::clNavy, x, y);
        T.Chart->SetSingleLayerRange(1, 0, -60, 300, 60);
      },
      [](PerfShortcuts& T) {  // 3,000 points: a dense stretch, a sparse one, a dense one
        std::vector<double> x, y;
        Walk(3000, 1, 3, x, y);
        for (std::size_t i = 1000; i < x.size(); ++i)
          x[i] = i < 1200 ? 1000 + (i - 1000) * 10.0 : 3000 + (i - 1200) * 0.1;
        T.Line(1, platform::clNavy, x, y);
        T.Chart->SetSingleLayerRange(1, 0, -60, 3200, 60);
      },
      [](PerfShortcuts& T) {  // x out of order
        std::vector<double> x, y;
        Walk(5000, 1, 4, x, y);
        std::mt19937 random(4);
        std::shuffle(x.begin(), x.end(), random);
        T.Line(1, platform::clNavy, x, y);
        T.Chart->SetSingleLayerRange(1, 0, -60, 5000, 60);
      },
      [](PerfShortcuts& T) {  // reversed X, partly off both ends, a second colour after it
        std::vector<double> x, y;
        Walk(4000, 1, 5, x, y);
        T.Line(1, platform::clNavy, x, y);
        T.Chart->SetDataColor(platform::clRed);
        T.Chart->LineTo(2000, 0);
        T.Chart->SetSingleLayerRange(1, 3500, -40, 500, 40);
      },
      [](PerfShortcuts& T) {  // logarithmic layer
        std::vector<double> x, y;
        Walk(4000, 1, 6, x, y);
        for (double& v : y)
          v = std::exp(v / 20);
        for (double& v : x)
          v += 1;
        T.Chart->SetSingleLayerRange(2, 1, 0.1, 4001, 10);
        T.Chart->Scale2X()->SetLogarithmic(true);
        T.Chart->Scale2Y()->SetLogarithmic(true);
        T.Line(2, platform::clNavy, x, y);
      },
      [](PerfShortcuts& T) {  // dashed pen
        std::vector<double> x, y;
        Walk(3000, 1, 7, x, y);
        T.Chart->SetPenStyle(platform::TPenStyle::psDash);
        T.Line(1, platform::clNavy, x, y);
        T.Chart->SetSingleLayerRange(1, 0, -60, 3000, 60);
      },
      [](PerfShortcuts& T) {  // filled squares between two lines
        std::vector<double> x, y;
        Walk(2000, 1, 8, x, y);
        T.Line(1, platform::clNavy, x, y);
        ItemRecord mark;
        mark.ItemKind = ikMark;
        mark.Layer = 1;
        mark.LineWidth = 1;
        mark.StyleByte = 8;
        for (std::size_t i = 0; i < x.size(); i += 7) {
          mark.X = x[i];
          mark.Y = y[i];
          T.Chart->AppendItem(mark);
        }
        T.Line(1, platform::clGreen, x, y);
        T.Chart->SetSingleLayerRange(1, 0, -60, 2000, 60);
      },
  };
  int n = 0;
  for (const auto& scene : scenes) {
    Chart->ClearItems();
    Chart->SetPenStyle(platform::TPenStyle::psSolid);
    scene(*this);
    for (const auto& [name, flag] : testsupport::ShortcutNames())
      EXPECT_EQ("", testsupport::CompareWithItemByItem(*Chart, testsupport::Only(flag), Draw))
          << "scene " << n << ", " << name << " alone";
    EXPECT_EQ("", testsupport::CompareWithItemByItem(*Chart, TRenderShortcuts{}, Draw))
        << "scene " << n << ", every shortcut";
    EXPECT_EQ("", testsupport::CompareWithItemByItem(*Chart, TRenderShortcuts{}, DrawAt2))
        << "scene " << n << ", every shortcut, at ratio 2";
    ++n;
  }
}

// Lines long enough to be shared among threads: the picture is the same with any number of
// threads, and the same as item by item.
TEST_F(PerfShortcuts, ThreadsKeepThePixels) {
  struct TCase {
    const char* Name;
    bool Shuffled;    // X out of order: the thinning cut into pieces of points
    double XLo, XHi;  // the visible X range as fractions of the data's span
    bool LastColumn;  // the last 50 points share one column in the middle of the area
  };
  const TCase cases[] = {
      {"whole line", false, 0, 1, false},
      {"zoomed in", false, 0.4, 0.45, false},
      {"reversed and cut at both ends", false, 0.9, 0.2, false},
      {"ending in a column", false, 0, 1.2, true},
      {"out of order", true, 0, 1, false},
  };
  constexpr int n = 1'200'000;
  for (const TCase& c : cases) {
    Chart->ClearItems();
    std::vector<double> x, y;
    Walk(n, 1, 11, x, y);
    if (c.LastColumn)
      for (std::size_t i = x.size() - 50; i < x.size(); ++i) {
        x[i] = x[x.size() - 51] + 1e-3 * static_cast<double>(i);
        y[i] = y[x.size() - 51] + static_cast<double>(i % 7) - 3;
      }
    if (c.Shuffled) {
      std::mt19937 random(12);
      for (std::size_t i = 0; i + 1 < x.size(); i += 2)
        if (random() % 3 == 0) std::swap(x[i], x[i + 1]);
    }
    Line(1, platform::clNavy, x, y);
    const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
    Chart->SetSingleLayerRange(1, c.XLo * n, *lo, c.XHi * n, *hi);

    const testsupport::TDrawn slow =
        testsupport::DrawWith(*Chart, TRenderShortcuts::All(false), Draw);
    for (int threads : {1, 2, 3, 8}) {
      SetRenderThreads(threads);
      const testsupport::TDrawn fast = testsupport::DrawWith(*Chart, TRenderShortcuts{}, Draw);
      const testsupport::TPixelDifference d =
          testsupport::ComparePixels(*slow.Bitmap, *fast.Bitmap);
      EXPECT_EQ(d.Count, 0) << c.Name << ", " << threads << " threads: first difference at (" << d.X
                            << ", " << d.Y << ")";
    }
  }
}

// A comparison that fails says at which item the pictures part and in which run it lies.
TEST_F(PerfShortcuts, AFailingComparisonNamesTheFirstDifferingItem) {
  std::vector<double> x, y;
  Walk(1000, 1, 13, x, y);
  Line(1, platform::clNavy, x, y);
  Line(1, platform::clRed, x, y);
  Chart->SetSingleLayerRange(1, 0, -60, 1000, 60);
  // A drawing whose shortcuts go wrong once the list holds item 1500.
  const testsupport::TDraw faulty = [](TPlotvane& C) {
    testsupport::TDrawn d = Draw(C);
    if (RenderShortcuts().ColumnThinning && C.ItemCount() > 1500)
      d.Bitmap->SetPixel(3, 4, 0x123456);
    return d;
  };
  const std::string report = testsupport::CompareWithItemByItem(*Chart, TRenderShortcuts{}, faulty);
  EXPECT_NE(report.find("1 pixels differ, the first at (3, 4)"), std::string::npos) << report;
  EXPECT_NE(report.find("alone, these shortcuts differ: ColumnThinning"), std::string::npos)
      << report;
  EXPECT_NE(report.find("they part at item 1500 (kind 3, layer 1) in run 3 of items 1001..1999"),
            std::string::npos)
      << report;
}

}  // namespace
}  // namespace zrb
