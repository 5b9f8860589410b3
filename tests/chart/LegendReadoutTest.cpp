// The legend of named series and the value readout, pixel for pixel with the fixed-metrics text
// engine (8 x 16 cells), on a 300 x 200 chart without margins whose layer 1 maps world (x, y) to
// pixel (x, 200 - y).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "RenderSupport.h"
#include "plotvane/scale/DateTimeText.h"
#include "tests/support/FixedText.h"
#include "tests/support/PixelCompare.h"

namespace zrb::rendertest {
namespace {

using platform::TBitmap;
using platform::TColor;
using platform::TShiftState;
using platform::TShiftStateItem;

constexpr TColor kText = 0x000000;  // the default font colour, clWindowText

class LegendReadoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Chart = std::make_unique<TPlotvane>(nullptr);
    Chart->SetBounds(0, 0, 300, 200);
    Chart->SetMarginLeft(0);
    Chart->SetMarginRight(0);
    Chart->SetMarginTop(0);
    Chart->SetMarginBottom(0);
    Chart->SetSingleLayerRange(1, 0, 0, 300, 200);
    Chart->CreateWnd();
  }
  void TearDown() override { Chart.reset(); }

  // "AB": a red line; "CDE": blue, a filled green patch and mark 7.
  void TwoSeries() {
    Chart->SetDataColor(kRed);
    Chart->AddSeries("AB");
    Chart->MoveTo(0, 0);
    Chart->LineTo(10, 10);
    Chart->SetDataColor(kBlue);
    Chart->SetFillColor(kGreen);
    const int s = Chart->AddSeries("CDE");
    Chart->Series(s).Filled = true;
    Chart->Series(s).Mark = 7;
    Chart->EndSeries();
  }
  TBitmap& Picture() {
    Chart->Paint();
    return Chart->Surface();
  }
  void Move(int X, int Y, TShiftState Shift = {}) {
    Chart->WMMouseMove(
        platform::TWMMouseMove{Shift, static_cast<std::int16_t>(X), static_cast<std::int16_t>(Y)});
  }

  std::unique_ptr<TPlotvane> Chart;

 private:
  testsupport::TFixedTextScope FText;
};

TEST_F(LegendReadoutTest, TheLegendListsTheNamedSeriesWithTheirSamples) {
  TwoSeries();
  Chart->AddSeries("");  // unnamed: not listed
  TBitmap hidden;
  hidden.Assign(&Picture());
  Chart->Legend()->SetPlacement(TLegendPlacement::lpTopLeft);
  Chart->Legend()->SetVisible(true);
  const TBitmap& b = Picture();
  // Box (8, 8) to (70, 50): padding 4, a 24-pixel sample, a gap of 6, names up to 3 cells wide,
  // rows of 16 with 2 between.
  EXPECT_EQ(b.Pixel(8, 8), kBlack);
  EXPECT_EQ(b.Pixel(69, 49), kBlack);
  EXPECT_EQ(b.Pixel(70, 49), hidden.Pixel(70, 49));
  EXPECT_EQ(b.Pixel(69, 50), hidden.Pixel(69, 50));
  EXPECT_EQ(b.Pixel(60, 30), kWhite);  // the box's fill
  // Row 1: the red line across the sample, centred on row 20; then the name.
  EXPECT_EQ(CountColor(b, kRed, 12, 20, 40, 20), 24);
  EXPECT_EQ(b.Pixel(11, 20), kWhite);
  EXPECT_EQ(b.Pixel(36, 20), kWhite);
  // (The fixed-metrics engine draws each character as its cell less a one-pixel rim.)
  EXPECT_EQ(b.Pixel(43, 13), kText);
  EXPECT_EQ(b.Pixel(56, 26), kText);
  EXPECT_EQ(b.Pixel(57, 26), kWhite);
  // Row 2: the patch outlined in the series colour, filled green, with the mark on it.
  EXPECT_EQ(b.Pixel(12, 31), kBlue);
  EXPECT_EQ(b.Pixel(35, 44), kBlue);
  EXPECT_EQ(b.Pixel(15, 34), kGreen);
  EXPECT_EQ(CountColor(b, kBlue, 23, 37, 25, 39), 9);
  EXPECT_EQ(b.Pixel(43, 31), kText);

  // In the other corners the box keeps its size, 8 pixels from the edges.
  struct TCase {
    TLegendPlacement Placement;
    int Left, Top;
  };
  for (const TCase c : {TCase{TLegendPlacement::lpTopRight, 300 - 8 - 62, 8},
                        TCase{TLegendPlacement::lpBottomLeft, 8, 200 - 8 - 42},
                        TCase{TLegendPlacement::lpBottomRight, 300 - 8 - 62, 200 - 8 - 42}}) {
    Chart->Legend()->SetPlacement(c.Placement);
    const TBitmap& p = Picture();
    EXPECT_EQ(p.Pixel(c.Left, c.Top), kBlack) << c.Left;
    EXPECT_EQ(p.Pixel(c.Left + 61, c.Top + 41), kBlack) << c.Left;
    EXPECT_EQ(CountColor(p, kRed, c.Left + 4, c.Top + 12, c.Left + 30, c.Top + 12), 24) << c.Left;
  }

  // Hidden again, or nothing named: the picture is as without a legend.
  Chart->Legend()->SetVisible(false);
  EXPECT_EQ(CountColor(Picture(), kGreen), 0);
  Chart->Legend()->SetVisible(true);
  Chart->SetSeriesName(0, "");
  Chart->SetSeriesName(1, "");
  const TBitmap& none = Picture();
  for (int y = 0; y < 200; y += 7)
    for (int x = 0; x < 300; x += 3)
      ASSERT_EQ(none.Pixel(x, y), hidden.Pixel(x, y)) << x << "," << y;
}

TEST_F(LegendReadoutTest, TheLegendIsInExportsAndDragsLikeALabel) {
  TwoSeries();
  Chart->Legend()->SetVisible(true);
  Chart->Legend()->SetPlacement(TLegendPlacement::lpTopLeft);
  TBitmap exported;
  Chart->RenderPicture(exported, 400, 300);
  EXPECT_EQ(CountColor(exported, kRed, 12, 20, 40, 20), 24);

  Picture();
  Chart->SetMouseAction(TMouseActMode::maDragLabel);
  const TShiftState left{TShiftStateItem::ssLeft};
  int labelMoves = 0;
  Chart->OnTextLabelMove = [&](platform::TObject*, TTextLabel*) { ++labelMoves; };
  Move(20, 20, left);  // on the legend: the grab point
  Move(120, 70, left);
  EXPECT_EQ(Chart->Legend()->Placement(), TLegendPlacement::lpFree);
  EXPECT_EQ(Chart->Legend()->PosX(), 108);
  EXPECT_EQ(Chart->Legend()->PosY(), 58);
  EXPECT_EQ(Chart->Surface().Pixel(108, 58), kBlack);
  EXPECT_EQ(labelMoves, 0);
  Move(150, 90);  // released: the next drag starts afresh, away from the legend it is a label's
  Move(250, 150, left);
  Move(260, 160, left);
  EXPECT_EQ(Chart->Legend()->PosX(), 108);
  EXPECT_EQ(labelMoves, 1);
}

TEST_F(LegendReadoutTest, AxisValuesAreWrittenInTheAxisFormat) {
  TScalePropsHoriz axis;
  axis.SetRangeLow(0);
  axis.SetRangeHigh(10);  // labels with 1 decimal: the readout shows 2
  EXPECT_EQ(FormatAxisValue(axis, 2.345), "2.35");
  axis.SetScaleInscript("& V");
  EXPECT_EQ(FormatAxisValue(axis, -2.0), "-2.00 V");
  axis.SetScaleInscript("");
  axis.SetLabelType(TFigType::ftTime);
  EXPECT_EQ(FormatAxisValue(axis, 3725.5), "01:02:05.500");
  axis.SetLabelType(TFigType::ftDateTime);
  axis.DateFormat()->SetDateSeparator('-');
  axis.DateFormat()->SetTimeSeparator(':');
  axis.DateFormat()->SetYearLength(TYearLength::ylYYYY);
  axis.DateFormat()->SetDateOrder(TDateOrder::doYYMMDD);
  axis.DateFormat()->SetMonthName(false);
  axis.DateFormat()->SetTimeFormat(TTimeFormat::tfHHMMSS);
  EXPECT_EQ(FormatAxisValue(axis, EncodeDate(2024, 3, 15) + 0.5 + 15.0 / 86400),
            "2024-03-15 12:00:15");
}

TEST_F(LegendReadoutTest, TheReadoutMarksTheNearestPointAndLeavesNoTrace) {
  // Points at x = 0, 2, 4, ... 298 with y = x / 2.
  Chart->SetDataColor(kRed);
  Chart->AddSeries("sig");
  Chart->MoveTo(0, 0);
  for (int x = 2; x < 300; x += 2)
    Chart->LineTo(x, x / 2.0);
  Chart->ValueReadout()->SetEnabled(true);
  TBitmap before;
  before.Assign(&Picture());

  // x = 101 lies halfway between the points at 100 and 102; the one nearer in Y wins.
  Move(101, 150);
  const TValueReadout& r = *Chart->ValueReadout();
  ASSERT_TRUE(r.HasPoint());
  EXPECT_EQ(r.PointIndex(), 50);
  EXPECT_EQ(r.PointX(), 100);
  EXPECT_EQ(r.PointY(), 50);
  EXPECT_EQ(r.Pixel().X, 100);
  EXPECT_EQ(r.Pixel().Y, 150);
  EXPECT_EQ(r.Text(), "sig\n100.0\n50.0");
  const TBitmap& shown = Chart->Surface();
  // Mark 17, a circle 7 pixels across, in black on the point, and the label up and to the right:
  // 3 lines of 16 rows, 5 cells wide, 10 pixels from the point.
  EXPECT_EQ(shown.Pixel(100, 147), kBlack);
  EXPECT_EQ(shown.Pixel(100, 153), kBlack);
  EXPECT_EQ(shown.Pixel(110, 88), kBlack);  // box (110, 88) to (158, 140)
  EXPECT_EQ(shown.Pixel(157, 139), kBlack);
  EXPECT_EQ(shown.Pixel(115, 91), kText);  // "sig"
  EXPECT_EQ(shown.Pixel(112, 100), 0xE1FFFF);

  Move(299, 198);  // near the last point: the label turns to the left of it
  EXPECT_EQ(r.PointIndex(), 149);
  EXPECT_EQ(r.Text(), "sig\n298.0\n149.0");
  Chart->MouseLeave();
  EXPECT_FALSE(r.HasPoint());
  EXPECT_TRUE(testsupport::SamePixels(Chart->Surface(), before));
}

TEST_F(LegendReadoutTest, TheReadoutSearchesEverySeriesItCanFollow) {
  // A series whose X goes back and forth is searched point by point, by pixel distance.
  Chart->AddSeries("loop");
  Chart->MoveTo(0, 0);
  Chart->LineTo(200, 0);
  Chart->LineTo(200, 100);
  Chart->LineTo(10, 100);
  TSeries s = Chart->Series(0);
  TValueReadout& r = *Chart->ValueReadout();
  EXPECT_EQ(r.FindNearest(*Chart, s, 15, 105), 3);
  EXPECT_EQ(r.FindNearest(*Chart, s, 190, 190), 1);
  // Growing X: the item on the other side of the cursor's X wins when it is nearer.
  Chart->ClearItems();
  EXPECT_EQ(Chart->SeriesCount(), 0);
  Chart->AddSeries("up");
  for (int x = 0; x <= 100; x += 10)
    Chart->LineTo(x, 0);
  s = Chart->Series(0);
  EXPECT_EQ(r.FindNearest(*Chart, s, 14, 0), 1);
  EXPECT_EQ(r.FindNearest(*Chart, s, 16, 0), 2);
  EXPECT_EQ(r.FindNearest(*Chart, s, -50, 0), 0);
  EXPECT_EQ(r.FindNearest(*Chart, s, 500, 0), 10);
  // Appended later: the search sees the new items, and a NaN makes the series searched in full.
  Chart->LineTo(std::nan(""), 0);
  Chart->LineTo(150, 0);
  s = Chart->Series(0);
  EXPECT_EQ(r.FindNearest(*Chart, s, 140, 200), 12);
  // After ClearItems a new, longer series of growing X is halved again: the point nearest in X,
  // not the one nearest on the screen.
  Chart->ClearItems();
  Chart->AddSeries("diagonal");
  for (int x = 0; x <= 200; x += 10)
    Chart->LineTo(x, x);
  EXPECT_EQ(r.FindNearest(*Chart, Chart->Series(0), 14, 100), 1);
  // An empty series and a series index beyond the list show nothing.
  Chart->AddSeries("empty");
  r.SetEnabled(true);
  r.SetSeries(1);
  EXPECT_FALSE(r.Update(*Chart, true, 10, 10));
  r.SetSeries(7);
  EXPECT_FALSE(r.Update(*Chart, true, 10, 10));
  EXPECT_FALSE(r.HasPoint());
}

// Three series of ten items each at x = 0 .. 29 (y = 100): "old" 0..9, "mid" 10..19 and "new",
// still growing, from 20.
void ThreeSeries(TCustomPlotvane& Chart) {
  int x = 0;
  for (const char* name : {"old", "mid", "new"}) {
    Chart.AddSeries(name);
    for (int i = 0; i < 10; ++i)
      Chart.LineTo(x++, 100);
  }
}

std::vector<std::pair<int, int>> Spans(const TCustomPlotvane& Chart) {
  std::vector<std::pair<int, int>> spans;
  for (int s = 0; s < Chart.SeriesCount(); ++s)
    spans.emplace_back(Chart.SeriesItems(s).First, Chart.SeriesItems(s).End);
  return spans;
}

TEST_F(LegendReadoutTest, SeriesFollowTheirItemsThroughEveryDrop) {
  using TSpans = std::vector<std::pair<int, int>>;
  const struct {
    const char* Path;
    std::function<void(TCustomPlotvane&)> Drop;
    TSpans Expected;
  } cases[] = {
      {"by count", [](TCustomPlotvane& c) { c.DropItems(5); }, {{0, 5}, {5, 15}, {15, 25}}},
      {"by X",
       [](TCustomPlotvane& c) { EXPECT_EQ(c.DropItemsBefore(12), 12); },
       {{0, 0}, {0, 8}, {8, 18}}},
      {"by limit", [](TCustomPlotvane& c) { c.SetItemLimit(4); }, {{0, 0}, {0, 0}, {0, 4}}},
      {"everything", [](TCustomPlotvane& c) { c.DropItems(1000); }, {{0, 0}, {0, 0}, {0, 0}}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.Path);
    auto chart = std::make_unique<TPlotvane>(nullptr);
    ThreeSeries(*chart);
    t.Drop(*chart);
    EXPECT_EQ(Spans(*chart), t.Expected);
    // A wholly dropped series keeps its name (and its legend entry); the growing one grows on.
    ASSERT_EQ(chart->SeriesCount(), 3);
    EXPECT_EQ(chart->Series(0).Name, "old");
    chart->LineTo(30, 100);
    EXPECT_EQ(chart->SeriesItems(2).End, chart->ItemCount());
    EXPECT_EQ(chart->DisplayList().PointAt(chart->SeriesItems(2).End - 1).X, 30);
  }
  // Under an item limit every append moves the series along, the ended ones out of the list.
  auto chart = std::make_unique<TPlotvane>(nullptr);
  chart->SetItemLimit(15);
  ThreeSeries(*chart);
  EXPECT_EQ(Spans(*chart), (TSpans{{0, 0}, {0, 5}, {5, 15}}));
  EXPECT_EQ(chart->DisplayList().PointAt(chart->SeriesItems(2).First).X, 20);
}

TEST_F(LegendReadoutTest, SeriesOfChartsSharingTheListFollowAnyMembersDrop) {
  auto source = std::make_unique<TPlotvane>(nullptr);
  auto user = std::make_unique<TPlotvane>(nullptr);
  user->SetUseDataOf(source.get());
  ThreeSeries(*source);
  // The user names a series of its own on the shared list, after the source's thirty items.
  user->AddSeries("user");
  for (int i = 30; i < 40; ++i)
    user->LineTo(i, 50);
  user->EndSeries();
  source->DropItems(12);
  EXPECT_EQ(Spans(*source), (std::vector<std::pair<int, int>>{{0, 0}, {0, 8}, {8, 28}}));
  EXPECT_EQ(Spans(*user), (std::vector<std::pair<int, int>>{{18, 28}}));
  user->DropItemsBefore(20);
  EXPECT_EQ(Spans(*source), (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}, {0, 20}}));
  EXPECT_EQ(Spans(*user), (std::vector<std::pair<int, int>>{{10, 20}}));
  // Leaving the group for a private copy (numbered afresh) keeps the series on the same items.
  user->SetUseDataOf(nullptr);
  EXPECT_EQ(Spans(*user), (std::vector<std::pair<int, int>>{{10, 20}}));
  EXPECT_EQ(user->DisplayList().PointAt(user->SeriesItems(0).First).X, 30);
  user->DropItems(15);
  EXPECT_EQ(Spans(*user), (std::vector<std::pair<int, int>>{{0, 5}}));
  EXPECT_EQ(user->DisplayList().PointAt(0).X, 35);
}

TEST_F(LegendReadoutTest, TheReadoutFollowsTheItemsAfterADrop) {
  // "up": x = 0, 2, ... 298 (y = x / 2), then "down" (y = 150 - x / 2) over the same X.
  Chart->AddSeries("up");
  for (int x = 0; x < 300; x += 2)
    Chart->LineTo(x, x / 2.0);
  Chart->AddSeries("down");
  for (int x = 0; x < 300; x += 2)
    Chart->LineTo(x, 150 - x / 2.0);
  TValueReadout& r = *Chart->ValueReadout();
  r.SetEnabled(true);
  r.SetSeries(1);
  Move(100, 100);
  ASSERT_TRUE(r.HasPoint());
  EXPECT_EQ(r.PointIndex(), 200);
  EXPECT_EQ(r.Text(), "down\n100.0\n100.0");
  // The first 160 items go: "up" is gone, "down" lost its first ten points. The readout still
  // halves the items of "down" it has checked, and names the same point at its new index.
  Chart->DropItems(160);
  Move(100, 100);
  EXPECT_EQ(r.PointIndex(), 40);
  EXPECT_EQ(r.Text(), "down\n100.0\n100.0");
  Move(5, 100);  // nearest in X to the first point left, x = 20
  EXPECT_EQ(r.PointX(), 20);
  EXPECT_EQ(r.PointY(), 140);
  // Following a series wholly dropped shows nothing.
  r.SetSeries(0);
  Move(100, 100);
  EXPECT_FALSE(r.HasPoint());
}

}  // namespace
}  // namespace zrb::rendertest
