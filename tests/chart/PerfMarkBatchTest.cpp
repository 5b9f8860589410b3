// Runs of mark items are drawn as one batch; every picture, and the canvas the pass leaves
// behind, must be what the item-by-item renderer gives.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/RenderShortcuts.h"
#include "plotvane/platform/Graphics.h"
#include "tests/support/FixedText.h"
#include "tests/support/ShortcutCompare.h"

namespace zrb {
namespace {

using platform::TBitmap;
using platform::TColor;
using platform::TPenMode;
using platform::TPenStyle;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// What a render leaves: the pixels and the canvas state a later drawing call would meet.
struct TOutcome {
  std::unique_ptr<TBitmap> Bitmap;
  platform::TCanvasStats Stats;
  int BrushNotifications = 0;
  TColor PenColor = 0, BrushColor = 0, FontColor = 0;
  platform::TBrushStyle BrushStyle = platform::TBrushStyle::bsSolid;
  platform::TPoint PenPos;
};

struct TCase {
  const char* Name;
  int MarkType;
  bool Avoid;
  TPenMode Mode;
  TPenStyle Style;
  bool Monochrome;
  bool WatchBrush;  // a handler on the canvas brush sees every change
};

void PrintTo(const TCase& C, std::ostream* Out) {
  *Out << C.Name;
}

class PerfMarkBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    Chart = std::make_unique<TPlotvane>(nullptr);
    Chart->SetBounds(0, 0, 160, 120);
    Chart->SetMarginLeft(20);
    Chart->SetMarginRight(10);
    Chart->SetMarginTop(10);
    Chart->SetMarginBottom(10);
    Chart->SetAllocSize(10000);
    Chart->SetSingleLayerRange(1, 0, 0, 1, 1);
    Chart->SetSingleLayerRange(2, 1, 1, 0, 0);  // reversed ranges
    Chart->SetSingleLayerRange(3, 1, 1, 100, 100);
    Chart->Scale3X()->SetLogarithmic(true);
    Chart->Scale3Y()->SetLogarithmic(true);
  }
  void TearDown() override {
    RenderShortcuts() = TRenderShortcuts{};
    Chart.reset();
  }

  ItemRecord Mark(int Layer, int Type, TColor Color, TPenStyle Style, double X, double Y) {
    ItemRecord m;
    m.ItemKind = ikMark;
    m.Layer = Layer;
    m.LineWidth = 1;
    m.StyleByte = static_cast<std::uint8_t>(Type);
    m.Color = Color;
    m.PenStyle = static_cast<std::uint8_t>(Style);
    m.X = X;
    m.Y = Y;
    return m;
  }

  TOutcome Render(bool Straightforward, const TCase& C) {
    const testsupport::TShortcutsScope scope(TRenderShortcuts::All(!Straightforward));
    return RenderNow(C);
  }
  // With the shortcuts as they are set.
  TOutcome RenderNow(const TCase& C) {
    TOutcome o;
    o.Bitmap = std::make_unique<TBitmap>(131, 101);
    platform::TCanvas& canvas = *o.Bitmap->Canvas();
    // A background that XOR and the colour changes show against.
    for (int y = 0; y < 101; ++y)
      for (int x = 0; x < 131; ++x)
        o.Bitmap->SetPixel(x, y, platform::RGB(x * 2, y * 2, (x ^ y) & 0xFF));
    canvas.Pen()->SetMode(C.Mode);
    if (C.WatchBrush)
      canvas.Brush()->OnChange = [&o](platform::TObject*) { ++o.BrushNotifications; };
    canvas.ResetStats();
    Chart->RenderItems(canvas, 0, 0, C.Monochrome, false);
    canvas.Brush()->OnChange = nullptr;
    o.Stats = canvas.Stats();
    o.PenColor = canvas.Pen()->Color();
    o.BrushColor = canvas.Brush()->Color();
    o.BrushStyle = canvas.Brush()->Style();
    o.FontColor = canvas.Font()->Color();
    o.PenPos = canvas.PenPos();
    return o;
  }

  void ExpectSame(const TCase& C) {
    const TOutcome slow = Render(true, C);
    const TOutcome fast = Render(false, C);
    const testsupport::TPixelDifference d = testsupport::ComparePixels(*slow.Bitmap, *fast.Bitmap);
    EXPECT_TRUE(d.Same()) << C.Name << ": " << d.Text("item by item", "with the shortcuts");
    if (!d.Same()) {
      ADD_FAILURE() << C.Name << ": "
                    << testsupport::Explain(*Chart, TRenderShortcuts{}, [&](TPlotvane&) {
                         testsupport::TDrawn d;
                         TOutcome o = RenderNow(C);
                         d.Bitmap = std::move(o.Bitmap);
                         return d;
                       });
    }
    EXPECT_EQ(slow.Stats.Rectangles, fast.Stats.Rectangles) << C.Name;
    EXPECT_EQ(slow.Stats.Pixels, fast.Stats.Pixels) << C.Name;
    EXPECT_EQ(slow.Stats.Texts, fast.Stats.Texts) << C.Name;
    EXPECT_EQ(slow.Stats.Polylines, fast.Stats.Polylines) << C.Name;
    EXPECT_EQ(slow.BrushNotifications, fast.BrushNotifications) << C.Name;
    EXPECT_EQ(slow.PenColor, fast.PenColor) << C.Name;
    EXPECT_EQ(slow.BrushColor, fast.BrushColor) << C.Name;
    EXPECT_EQ(slow.BrushStyle, fast.BrushStyle) << C.Name;
    EXPECT_EQ(slow.FontColor, fast.FontColor) << C.Name;
    EXPECT_EQ(slow.PenPos, fast.PenPos) << C.Name;
  }

  std::unique_ptr<TPlotvane> Chart;

 private:
  testsupport::TFixedTextScope FText;
};

class PerfMarkBatchCases : public PerfMarkBatch, public ::testing::WithParamInterface<TCase> {};

// Marks spread a little beyond the ranges (clipped at the area's edges, or not drawn at all),
// dense enough to overlap, with NaN points, colour changes mid-run, marks on reversed and
// logarithmic layers, and line-tos and text between the runs.
TEST_P(PerfMarkBatchCases, MatchesItemByItem) {
  const TCase& c = GetParam();
  Chart->SetAvoidDuplicateMarks(c.Avoid);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> u(-0.05, 1.05);
  const TColor colours[] = {platform::clNavy, platform::clRed, platform::clLime};
  Chart->SetCurrentLayer(1);
  Chart->MoveTo(0.1, 0.1);
  for (int i = 0; i < 3000; ++i) {
    const int layer = i < 2000 ? 1 : 2;
    const TColor colour = colours[(i / 700) % 3];
    double x = u(random), y = u(random);
    if (i % 97 == 0) x = kNaN;
    if (i % 131 == 0) y = kNaN;
    Chart->AppendItem(Mark(layer, c.MarkType, colour, c.Style, x, y));
    if (i % 1000 == 999) {
      // A line-to continuing from the last polyline, then a text that sees the state the marks
      // left on the canvas.
      Chart->SetCurrentLayer(1);
      Chart->SetDataColor(platform::clPurple);
      Chart->LineTo(u(random), u(random));
      ItemRecord text = Mark(1, 0, platform::clMaroon, TPenStyle::psSolid, 0.5, 0.5);
      text.ItemKind = ikText;
      text.IntParam = 8;
      text.Text.Set("Tx");
      Chart->AppendItem(text);
    }
  }
  std::mt19937 logRandom(3);
  std::uniform_real_distribution<double> e(-0.2, 2.2);
  for (int i = 0; i < 500; ++i)
    Chart->AppendItem(Mark(3, c.MarkType, platform::clOlive, c.Style, std::pow(10.0, e(logRandom)),
                           std::pow(10.0, e(logRandom))));
  // Marks at the very corners and edges of the area.
  for (double x : {0.0, 1.0})
    for (double y : {0.0, 0.5, 1.0})
      Chart->AppendItem(Mark(1, c.MarkType, platform::clBlue, c.Style, x, y));
  Chart->SetCurrentLayer(1);
  Chart->LineTo(0.9, 0.2);
  ExpectSame(c);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PerfMarkBatchCases,
    ::testing::Values(
        TCase{"Square5", 8, false, TPenMode::pmCopy, TPenStyle::psSolid, false, false},
        TCase{"Square3", 7, false, TPenMode::pmCopy, TPenStyle::psSolid, false, false},
        TCase{"Square7", 9, false, TPenMode::pmCopy, TPenStyle::psSolid, false, false},
        TCase{"Square5Avoid", 8, true, TPenMode::pmCopy, TPenStyle::psSolid, false, false},
        TCase{"Square7Avoid", 9, true, TPenMode::pmCopy, TPenStyle::psSolid, false, false},
        TCase{"Square5Xor", 8, false, TPenMode::pmXor, TPenStyle::psSolid, false, false},
        TCase{"Square5XorAvoid", 8, true, TPenMode::pmXor, TPenStyle::psSolid, false, false},
        TCase{"Square5Merge", 8, false, TPenMode::pmMerge, TPenStyle::psSolid, false, false},
        TCase{"Square5Dashed", 8, false, TPenMode::pmCopy, TPenStyle::psDash, false, false},
        TCase{"Square5ClearPen", 8, false, TPenMode::pmCopy, TPenStyle::psClear, false, false},
        TCase{"Square5InsideFrame", 8, false, TPenMode::pmCopy, TPenStyle::psInsideFrame, false,
              false},
        TCase{"Square5Monochrome", 8, true, TPenMode::pmCopy, TPenStyle::psSolid, true, false},
        TCase{"Square5BrushWatched", 8, false, TPenMode::pmCopy, TPenStyle::psSolid, false, true},
        TCase{"Plus", 3, true, TPenMode::pmCopy, TPenStyle::psSolid, false, false},
        TCase{"Character", 65, false, TPenMode::pmCopy, TPenStyle::psSolid, false, false}),
    [](const ::testing::TestParamInfo<TCase>& Info) { return std::string(Info.param.Name); });

// The batch fills the squares itself only where the canvas calls would be one fill each; with
// the one-fill shortcut turned off it must fall back to the rectangles, still the same picture.
TEST_F(PerfMarkBatch, FollowsTheCanvasWithoutItsShortcut) {
  platform::FastPaths().OneFillRectangles = false;
  std::mt19937 random(5);
  std::uniform_real_distribution<double> u(0, 1);
  for (int i = 0; i < 500; ++i)
    Chart->AppendItem(Mark(1, 8, platform::clNavy, TPenStyle::psSolid, u(random), u(random)));
  ExpectSame(TCase{"NoOneFill", 8, false, TPenMode::pmXor, TPenStyle::psSolid, false, false});
  platform::FastPaths().OneFillRectangles = true;
}

}  // namespace
}  // namespace zrb
