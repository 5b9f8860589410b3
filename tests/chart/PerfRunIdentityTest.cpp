// Long line-to runs are drawn in one piece (thinned per pixel column, their invisible ends cut
// off); every picture must be the one the item-by-item renderer draws, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/RenderShortcuts.h"
#include "plotvane/chart/RenderThreads.h"
#include "plotvane/platform/Graphics.h"
#include "tests/support/ShortcutCompare.h"

namespace zrb {
namespace {

using platform::TBitmap;
using platform::TColor;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class PerfRunIdentity : public testsupport::ShortcutChartTest {
 protected:
  testsupport::TDraw Drawing(bool Monochrome) const {
    return [Monochrome](TPlotvane& C) {
      testsupport::TDrawn d;
      d.Bitmap = std::make_unique<TBitmap>(301, 201);
      d.Bitmap->Canvas()->ResetStats();
      C.RenderItems(*d.Bitmap->Canvas(), 0, 0, Monochrome, false);
      d.Stats = d.Bitmap->Canvas()->Stats();
      return d;
    };
  }

  // Renders item by item and with Fast (every shortcut by default) and reports where the
  // pictures part. Returns the number of polylines each way, so a caller can see whether runs
  // were thinned.
  std::pair<std::uint64_t, std::uint64_t> ExpectSamePixels(
      const std::string& What, bool Monochrome = false,
      const TRenderShortcuts& Fast = TRenderShortcuts{}) {
    const auto draw = Drawing(Monochrome);
    const testsupport::TDrawn slow =
        testsupport::DrawWith(*Chart, TRenderShortcuts::All(false), draw);
    const testsupport::TDrawn fast = testsupport::DrawWith(*Chart, Fast, draw);
    if (testsupport::ComparePixels(*slow.Bitmap, *fast.Bitmap).Count != 0)
      ADD_FAILURE() << What << ": " << testsupport::Explain(*Chart, Fast, draw);
    return {slow.Stats.Polylines, fast.Stats.Polylines};
  }

  void Line(int Layer, TColor Color, const std::vector<double>& X, const std::vector<double>& Y,
            bool StartWithMove = true) {
    Chart->SetCurrentLayer(Layer);
    Chart->SetDataColor(Color);
    for (std::size_t i = 0; i < X.size(); ++i) {
      if (i == 0 && StartWithMove)
        Chart->MoveTo(X[i], Y[i]);
      else
        Chart->LineTo(X[i], Y[i]);
    }
  }
};

// x = i, y a random walk.
void Walk(int N, unsigned Seed, std::vector<double>& X, std::vector<double>& Y) {
  std::mt19937 random(Seed);
  std::uniform_real_distribution<double> step(-1, 1);
  X.resize(static_cast<std::size_t>(N));
  Y.resize(static_cast<std::size_t>(N));
  double y = 0;
  for (int i = 0; i < N; ++i) {
    y += step(random);
    X[static_cast<std::size_t>(i)] = i;
    Y[static_cast<std::size_t>(i)] = y;
  }
}

// x = i, y uniform noise in 0..1.
void Noise(int N, unsigned Seed, std::vector<double>& X, std::vector<double>& Y) {
  std::mt19937 random(Seed);
  std::uniform_real_distribution<double> u(0, 1);
  X.resize(static_cast<std::size_t>(N));
  Y.resize(static_cast<std::size_t>(N));
  for (int i = 0; i < N; ++i) {
    X[static_cast<std::size_t>(i)] = i;
    Y[static_cast<std::size_t>(i)] = u(random);
  }
}

TEST_F(PerfRunIdentity, RandomWalksAndNoiseAtSeveralSizes) {
  struct TCase {
    int N;
    bool Noisy;
    double XLo, XHi;  // as fractions of the data's x span: below 0 or above 1 leaves room
    double YLo, YHi;  // as fractions of the data's y span: inside (0, 1) cuts the line off
  };
  const TCase cases[] = {
      {1500, false, 0, 1, 0, 1},           {20000, false, 0, 1, 0, 1},
      {300000, false, 0, 1, 0, 1},         {5000, true, 0, 1, 0, 1},
      {100000, true, 0, 1, 0, 1},          {100000, true, 0.3, 0.7, 0.2, 0.8},
      {60000, false, -0.5, 1.5, 0.4, 0.6}, {60000, false, 0.999, 1.2, 0, 1},
      {60000, false, -0.2, 0.0001, 0, 1},  {60000, false, 1.5, 2, 0, 1},
      {60000, true, 1, 0, 1, 0},           // both axes reversed
      {3000, true, 0, 1, 0.5, 0.5000001},  // a Y span far below a pixel
  };
  for (const TCase& c : cases) {
    Chart->ClearItems();
    std::vector<double> x, y;
    if (c.Noisy)
      Noise(c.N, 42, x, y);
    else
      Walk(c.N, 42, x, y);
    Line(1, platform::clNavy, x, y);
    const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
    const double span = c.N - 1, ySpan = *hi - *lo;
    Chart->SetSingleLayerRange(1, c.XLo * span, *lo + c.YLo * ySpan, c.XHi * span,
                               *lo + c.YHi * ySpan);
    const auto polylines =
        ExpectSamePixels("N " + std::to_string(c.N) + " x " + std::to_string(c.XLo) + ".." +
                         std::to_string(c.XHi) + " y " + std::to_string(c.YLo));
    if (c.N >= 20000) {
      EXPECT_LT(polylines.second, polylines.first) << c.N;
    }
  }
}

// Every ending of a run in one pixel column, with nothing after it, with a move, and with a run
// of another colour that continues from it: the column's last pixel is the delicate one.
TEST_F(PerfRunIdentity, TheLastColumnOfARunKeepsItsLastPixel) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> value(-3, 3);
  for (int trial = 0; trial < 300; ++trial) {
    Chart->ClearItems();
    std::vector<double> x, y;
    Walk(2000, static_cast<unsigned>(trial), x, y);
    // The last 40 points share the last column, on a few distinct rows.
    for (int k = 0; k < 40; ++k) {
      x.push_back(1999.0 + 0.001 * k);
      y.push_back(y[1999] + value(random));
    }
    Line(1, platform::clNavy, x, y);
    const int after = trial % 3;
    if (after == 1) Chart->MoveTo(0, 0);
    if (after == 2) {
      Chart->SetDataColor(platform::clRed);
      Chart->LineTo(2000, y.back());
    }
    const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
    Chart->SetSingleLayerRange(1, 0, *lo, 2100, *hi);  // the last column clear of the frame
    ExpectSamePixels("trial " + std::to_string(trial));
    if (HasFailure()) break;
  }
}

TEST_F(PerfRunIdentity, PointsOutOfOrderNonFiniteAndHuge) {
  const std::function<void(std::vector<double>&, std::vector<double>&)> cases[] = {
      // x in random order: every point mapped, columns thinned where they repeat
      [](std::vector<double>& X, std::vector<double>& Y) {
        Noise(30000, 3, X, Y);
        std::mt19937 random(4);
        std::shuffle(X.begin(), X.end(), random);
      },
      // x going back and forth in small steps
      [](std::vector<double>& X, std::vector<double>& Y) {
        Walk(30000, 6, X, Y);
        for (std::size_t i = 0; i < X.size(); ++i)
          X[i] = 15000 + 14000 * std::sin(i * 0.0007);
      },
      // NaN and infinite points inside the run
      [](std::vector<double>& X, std::vector<double>& Y) {
        Walk(30000, 7, X, Y);
        Y[5000] = kNaN;
        X[12000] = kNaN;
        Y[20000] = std::numeric_limits<double>::infinity();
      },
      // huge coordinates: far beyond the clamp on either side, in both axes
      [](std::vector<double>& X, std::vector<double>& Y) {
        Walk(30000, 8, X, Y);
        for (std::size_t i = 10000; i < 10100; ++i)
          Y[i] = i % 2 ? 1e300 : -1e300;
        for (std::size_t i = 29900; i < X.size(); ++i)
          X[i] = 1e300;
      },
  };
  int n = 0;
  for (const auto& make : cases) {
    Chart->ClearItems();
    std::vector<double> x, y;
    make(x, y);
    Line(1, platform::clNavy, x, y);
    Chart->SetSingleLayerRange(1, 0, -60, 30000, 60);
    ExpectSamePixels("case " + std::to_string(n++));
  }
}

// A run that starts off the left edge after a move inside the area, and leaves on the right:
// the segments into and out of the area, and where the next line-to continues from, must stay.
TEST_F(PerfRunIdentity, ARunThatEntersAndLeavesTheArea) {
  for (bool reversed : {false, true}) {
    Chart->ClearItems();
    std::vector<double> x, y;
    Walk(40000, 12, x, y);
    x[0] = 15000;
    for (std::size_t i = 1; i < x.size(); ++i)
      x[i] = static_cast<double>(i) - 10000;
    Line(1, platform::clNavy, x, y);
    Chart->SetDataColor(platform::clRed);
    Chart->LineTo(15000, 0);
    if (reversed)
      Chart->SetSingleLayerRange(1, 25000, -60, 0, 60);
    else
      Chart->SetSingleLayerRange(1, 0, -60, 25000, 60);
    ExpectSamePixels(reversed ? "reversed" : "forward");
  }
}

// Colour changes split a line into runs; several layers, a joined layer, a logarithmic layer,
// monochrome, and marks and text between the line-tos.
TEST_F(PerfRunIdentity, RunsOfSeveralAttributesLayersAndKinds) {
  std::vector<double> x, y;
  Walk(40000, 11, x, y);
  const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
  const double ylo = *lo, yhi = *hi;
  Chart->SetSingleLayerRange(1, 0, ylo, 40000, yhi);
  Chart->SetSingleLayerRange(2, 10000, ylo - 20, 30000, yhi + 20);
  Chart->SetSingleLayerRange(3, 1, 1, 40000, 1000);
  Chart->Scale3X()->SetLogarithmic(true);
  Chart->Scale3Y()->SetLogarithmic(true);
  Chart->JointLayers()->SetXControlledBy(4, 2);
  Chart->SetSingleLayerRange(4, 0, ylo, 1, yhi);

  const TColor colours[] = {platform::clNavy, platform::clRed, platform::clGreen,
                            platform::clBlack};
  Chart->MoveTo(x[0], y[0]);
  for (std::size_t i = 1; i < x.size(); ++i) {
    if (i % 5000 == 0) Chart->SetDataColor(colours[(i / 5000) % 4]);
    Chart->LineTo(x[i], y[i]);
  }
  // Marks and text in the middle of a run.
  Chart->SetDataColor(platform::clBlue);
  Chart->MoveTo(x[0], y[0] + 5);
  for (std::size_t i = 1; i < x.size(); ++i) {
    Chart->LineTo(x[i], y[i] + 5);
    if (i % 9000 == 0) {
      ItemRecord mark;
      mark.ItemKind = ikMark;
      mark.Layer = 1;
      mark.LineWidth = 1;
      mark.StyleByte = 8;
      mark.X = x[i];
      mark.Y = y[i];
      Chart->AppendItem(mark);
      ItemRecord text = mark;
      text.ItemKind = ikText;
      text.IntParam = 8;
      text.Text.Set("T");
      Chart->AppendItem(text);
    }
  }
  for (int layer : {2, 4}) {
    Chart->SetCurrentLayer(layer);
    Chart->SetDataColor(layer == 2 ? platform::clMaroon : platform::clTeal);
    Chart->MoveTo(x[0], y[0] - 3);
    for (std::size_t i = 1; i < x.size(); ++i)
      Chart->LineTo(x[i], y[i] - 3);
  }
  Chart->SetCurrentLayer(3);
  Chart->SetDataColor(platform::clPurple);
  Chart->MoveTo(1, 1);
  for (std::size_t i = 1; i < x.size(); ++i)
    Chart->LineTo(x[i], std::exp((y[i] - ylo) / (yhi - ylo) * 6.9));

  ExpectSamePixels("colour");
  ExpectSamePixels("monochrome", true);
}

// Pens the thinning does not hold for get every point, mapped in one loop: the pictures are the
// same and so is the batching.
TEST_F(PerfRunIdentity, StyledXorWideAndNullPensKeepEveryPoint) {
  std::vector<double> x, y;
  Noise(20000, 9, x, y);
  for (int pen = 0; pen < 4; ++pen) {
    Chart->ClearItems();
    Chart->SetPenStyle(pen == 0   ? platform::TPenStyle::psDash
                       : pen == 3 ? platform::TPenStyle::psClear
                                  : platform::TPenStyle::psSolid);
    Chart->SetLineWidth(pen == 1 ? 3 : 1);
    Chart->SetSingleLayerRange(1, 0, 0, 20000, 1);
    Line(1, platform::clNavy, x, y);
    Chart->OnBeforeRenderData = [pen](platform::TObject*, platform::TCanvas* Canvas, int, int) {
      Canvas->Pen()->SetMode(pen == 2 ? platform::TPenMode::pmXor : platform::TPenMode::pmCopy);
    };
    const auto polylines = ExpectSamePixels("pen " + std::to_string(pen));
    if (pen < 3) {
      EXPECT_EQ(polylines.first, polylines.second) << pen;
    }
  }
}

}  // namespace
}  // namespace zrb
