// Live data on the model side: bulk appends give the items single appends give; dropping old
// items keeps the rest, their order and the pen they start from.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "ModelSupport.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/Graphics.h"
#include "tests/support/PixelCompare.h"

namespace zrb {
namespace {

// Every field, bit for bit, and the count and capacity.
void ExpectSameList(const TCustomPlotvane& A, const TCustomPlotvane& B) {
  // This must be a fatal check: the loop dereferences b once per item of A, which would run past
  // the end of a shorter B.
  ASSERT_EQ(A.ItemCount(), B.ItemCount());
  EXPECT_EQ(A.ItemCapacity(), B.ItemCapacity());
  auto b = B.DisplayList().begin();
  int i = 0;
  for (const ItemRecord& a : A.DisplayList()) {
    const ItemRecord& e = *b;
    // A plain == would fail on the NaN put into y and would miss a lost sign on the -0.0 values.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(a.X), std::bit_cast<std::uint64_t>(e.X)) << i;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(a.Y), std::bit_cast<std::uint64_t>(e.Y)) << i;
    ASSERT_EQ(a.ItemKind, e.ItemKind) << i;
    ASSERT_EQ(a.Layer, e.Layer) << i;
    ASSERT_EQ(a.Color, e.Color) << i;
    ASSERT_EQ(a.FillColor, e.FillColor) << i;
    ASSERT_EQ(a.PenStyle, e.PenStyle) << i;
    ASSERT_EQ(a.LineWidth, e.LineWidth) << i;
    ASSERT_EQ(a.ItemClass, e.ItemClass) << i;
    ASSERT_EQ(a.StyleByte, e.StyleByte) << i;
    ++b;
    ++i;
  }
}

void SetAttributes(TCustomPlotvane& Chart, int Layer, platform::TColor Color) {
  Chart.SetCurrentLayer(Layer);
  Chart.SetDataColor(Color);
  Chart.SetFillColor(platform::clYellow);
  Chart.SetPenStyle(platform::TPenStyle::psDash);
  Chart.SetLineWidth(3);
  Chart.SetClassDefault(9);
}

TEST(LiveAppend, BulkAppendsGiveTheItemsOfSingleAppends) {
  std::vector<double> x, y;
  for (int i = 0; i < 2500; ++i) {
    x.push_back(i * 0.25);
    y.push_back(i % 7 == 0 ? -0.0 : std::sin(i));
  }
  y[17] = std::numeric_limits<double>::quiet_NaN();
  TPlotvane bulk(nullptr), single(nullptr);
  // Both charts get the same step because ExpectSameList compares capacities; 2500 items in steps
  // of 700 end at 2800.
  bulk.SetAllocSize(700);
  single.SetAllocSize(700);
  SetAttributes(bulk, 2, platform::clNavy);
  SetAttributes(single, 2, platform::clNavy);

  // Interleaved pieces of two series, a continuation, marks and the empty cases.
  bulk.AppendLine(std::span<const double>(x).first(1000), std::span<const double>(y).first(1000));
  bulk.SetCurrentLayer(3);
  bulk.AppendLine(x.data() + 1000, y.data() + 1000, 1);
  bulk.AppendLineTo(x.data() + 1001, y.data() + 1001, 499);
  bulk.SetCurrentLayer(2);
  bulk.AppendLineTo(std::span<const double>(x).subspan(1500, 500),
                    std::span<const double>(y).subspan(1500, 500));
  bulk.AppendMarks(x.data() + 2000, y.data() + 2000, 500, 12);
  bulk.AppendLine(x.data(), y.data(), 0);
  bulk.AppendLineTo(x.data(), y.data(), -5);
  bulk.AppendMarks(std::span<const double>(), std::span<const double>(), 3);

  // The reference list is built one item at a time over the same index ranges as the bulk calls,
  // with moves only at 0 and 1000, where AppendLine starts a run.
  for (int i = 0; i < 1000; ++i)
    i == 0 ? single.MoveTo(x[0], y[0]) : single.LineTo(x[i], y[i]);
  single.SetCurrentLayer(3);
  single.MoveTo(x[1000], y[1000]);
  for (int i = 1001; i < 1500; ++i)
    single.LineTo(x[i], y[i]);
  single.SetCurrentLayer(2);
  for (int i = 1500; i < 2000; ++i)
    single.LineTo(x[i], y[i]);
  for (int i = 2000; i < 2500; ++i) {
    ItemRecord m;
    m.ItemKind = ikMark;
    m.Layer = 2;
    m.ItemClass = 9;
    m.Color = platform::clNavy;
    m.PenStyle = static_cast<std::uint8_t>(platform::TPenStyle::psDash);
    m.LineWidth = 3;
    m.StyleByte = 12;
    m.X = x[static_cast<std::size_t>(i)];
    m.Y = y[static_cast<std::size_t>(i)];
    single.AppendItem(m);
  }
  ExpectSameList(bulk, single);
  EXPECT_EQ(bulk.ItemCapacity(), 2800);
}

TEST(LiveAppend, BulkAppendsReachTheSharingChartsAndRefuseUnequalSpans) {
  // The user is declared after the source it shares, so it is destroyed first, while the source
  // still exists.
  TPlotvane source(nullptr), user(nullptr);
  user.SetUseDataOf(&source);
  const double x[] = {1, 2, 3};
  const double y[] = {4, 5, 6};
  user.AppendLine(x, y, 3);
  source.AppendMarks(x, y, 2, 1);
  EXPECT_EQ(source.ItemCount(), 5);
  EXPECT_EQ(user.ItemCount(), 5);
  EXPECT_EQ(source.DisplayList().Item(4).ItemKind, ikMark);
  EXPECT_THROW(source.AppendLine(std::span<const double>(x, 3), std::span<const double>(y, 2)),
               EZRBPlotvaneError);
  EXPECT_EQ(source.ItemCount(), 5);
}

// Items in short runs (the colour changes every few items) across several storage blocks.
std::vector<ItemRecord> FillMixed(TCustomPlotvane& Chart, int N) {
  std::vector<ItemRecord> items;
  for (int i = 0; i < N; ++i) {
    // The colour changes every 3 items and the layer every 7, so the runs differ in length: items
    // 3 to 5 share both, item 6 stands alone, and item 7 keeps item 6's colour but moves to layer
    // 2.
    Chart.SetDataColor(static_cast<platform::TColor>((i / 3) % 5));
    Chart.SetCurrentLayer(1 + (i / 7) % 2);
    i % 11 == 0 ? Chart.MoveTo(i, -i) : Chart.LineTo(i, i % 13);
    // The stored record is read back at once from the end of the list. This gives a full history
    // even when an item limit makes the chart drop older items during the filling.
    items.push_back(Chart.DisplayList().Item(Chart.ItemCount() - 1));
  }
  return items;
}

void ExpectItems(const TCustomPlotvane& Chart, const std::vector<ItemRecord>& All, int From) {
  // From is the number of oldest items gone from All, so the item at position k in the chart must
  // equal All[From + k].
  ASSERT_EQ(Chart.ItemCount(), static_cast<int>(All.size()) - From);
  int i = From;
  for (const ItemRecord& r : Chart.DisplayList()) {
    const ItemRecord& e = All[static_cast<std::size_t>(i)];
    ASSERT_TRUE(r.X == e.X && r.Y == e.Y && r.ItemKind == e.ItemKind && r.Color == e.Color &&
                r.Layer == e.Layer)
        << i;
    ++i;
  }
  ASSERT_EQ(i, static_cast<int>(All.size()));
  // With everything dropped, From equals All.size() and All[From] would be out of range, so the
  // indexed checks are left out for an empty list. They test access by position, which the loop
  // above does not use.
  if (Chart.ItemCount() > 0) {
    EXPECT_EQ(Chart.DisplayList().Item(0).X, All[static_cast<std::size_t>(From)].X);
    EXPECT_EQ(Chart.DisplayList().Item(Chart.ItemCount() - 1).X, All.back().X);
  }
  // The position just past the last item must throw; for an empty list that is position 0.
  EXPECT_THROW(Chart.DisplayList().Item(Chart.ItemCount()), std::out_of_range);
}

TEST(LiveDrop, DroppingKeepsTheRestInOrderAndTheCapacity) {
  TPlotvane chart(nullptr), user(nullptr);
  user.SetUseDataOf(&chart);
  chart.SetAllocSize(50000);
  std::vector<ItemRecord> all = FillMixed(chart, 150000);
  // 150000 items fill three steps of 50000 exactly, so a full list must not have reserved a
  // fourth.
  EXPECT_EQ(chart.ItemCapacity(), 150000);
  // Zero and negative counts drop nothing.
  chart.DropItems(0);
  chart.DropItems(-4);
  ExpectItems(chart, all, 0);
  chart.DropItems(70001);  // past a block of points and many blocks of runs
  ExpectItems(chart, all, 70001);
  ExpectItems(user, all, 70001);
  EXPECT_EQ(chart.ItemCapacity(), 150000);
  // X equals the item's index here, so items up to 100000 lie before 100000.5. Of those 100001
  // items, 70001 are already gone, and the call returns the 30000 it drops now.
  EXPECT_EQ(chart.DropItemsBefore(100000.5), 100001 - 70001);
  ExpectItems(user, all, 100001);
  EXPECT_EQ(chart.DropItemsBefore(-1), 0);
  // Appending goes on after the rest; the capacity grows only when the count reaches it.
  for (int i = 150000; i < 150010; ++i) {
    // 49999 items are left, so ten more stay far below the capacity of 150000, which must not grow
    // although the last index passes it.
    chart.LineTo(i, 1);
    all.push_back(chart.DisplayList().Item(chart.ItemCount() - 1));
  }
  ExpectItems(user, all, 100001);
  EXPECT_EQ(chart.ItemCapacity(), 150000);
  // A count far above what is left empties the list, and dropping through the user empties it for
  // the chart as well. The next append must then land at position 0.
  user.DropItems(1 << 30);
  EXPECT_EQ(chart.ItemCount(), 0);
  chart.LineTo(5, 6);
  EXPECT_EQ(user.DisplayList().Item(0).X, 5);
}

TEST(LiveDrop, TheRemainingItemsStartWhereTheDroppedOnesLeftThePen) {
  TPlotvane chart(nullptr);
  EXPECT_EQ(chart.DisplayList().CarriedPen(), nullptr);
  chart.SetCurrentLayer(3);
  chart.MoveTo(1, 2);
  chart.LineTo(3, 4);
  chart.SetCurrentLayer(1);
  const double x[] = {10, 11};
  const double y[] = {0, 0};
  chart.AppendMarks(x, y, 2, 4);  // marks carry no pen
  chart.LineTo(5, 6);
  // The list is move (1,2), line-to (3,4), two marks, line-to (5,6). This drops the first three,
  // so the last dropped item that moves the pen is the line-to at (3,4) on layer 3.
  chart.DropItems(3);
  const ItemRecord* pen = chart.DisplayList().CarriedPen();
  ASSERT_NE(pen, nullptr);
  // The carried pen is held as a move even though the dropped item was a line-to, so it gives a
  // starting point without drawing.
  EXPECT_EQ(pen->ItemKind, ikMoveTo);
  EXPECT_EQ(pen->Layer, 3);
  EXPECT_EQ(pen->X, 3);
  EXPECT_EQ(pen->Y, 4);
  chart.DropItems(1);  // only a mark: the pen stays
  EXPECT_EQ(chart.DisplayList().CarriedPen()->X, 3);
  // This drops the line-to at (5,6) and leaves the list empty, yet the pen remains. Only
  // ClearItems below takes it back to null.
  chart.DropItems(1);
  EXPECT_EQ(chart.DisplayList().CarriedPen()->X, 5);
  chart.ClearItems();
  EXPECT_EQ(chart.DisplayList().CarriedPen(), nullptr);
}

TEST(LiveDrop, TheLimitKeepsTheNewestItems) {
  TPlotvane chart(nullptr), user(nullptr);
  user.SetUseDataOf(&chart);
  // A negative limit is stored as 0, which means no limit, as the last step of this test shows.
  chart.SetItemLimit(-1);
  EXPECT_EQ(chart.ItemLimit(), 0);
  chart.SetItemLimit(500);
  std::vector<ItemRecord> all = FillMixed(chart, 1200);
  // Of 1200 items the newest 500 stay, so the first one left is number 700 of the history.
  ExpectItems(user, all, 700);
  std::vector<double> x(2000), y(2000);
  for (int i = 0; i < 2000; ++i) {
    x[static_cast<std::size_t>(i)] = 5000 + i;
    y[static_cast<std::size_t>(i)] = i;
  }
  chart.AppendLine(x, y);
  EXPECT_EQ(user.ItemCount(), 500);
  // One bulk append of 2000 points overruns the limit by itself. Its last 500 points start at
  // index 1500, where X is 5000 + 1500; the opening move is dropped, so the first item left is a
  // line-to.
  EXPECT_EQ(user.DisplayList().Item(0).X, 6500);
  EXPECT_EQ(user.DisplayList().Item(0).ItemKind, ikLineTo);
  // Lowering the limit trims without waiting for an append: the last 100 points start at index
  // 1900, where X is 6900.
  chart.SetItemLimit(100);  // at once
  EXPECT_EQ(user.ItemCount(), 100);
  EXPECT_EQ(user.DisplayList().Item(0).X, 6900);
  chart.SetItemLimit(0);
  chart.AppendLine(x, y);
  // With the limit off, the 100 items left and the 2000 new ones all stay.
  EXPECT_EQ(chart.ItemCount(), 2100);
}

TEST(LiveDrop, ALineDrawnOnIntoTheRestLooksAsIfTheRestWereDrawnFromThePen) {
  // What a drop leaves on the screen: the picture of a list that starts with a move to the
  // carried pen.
  const auto picture = [](TCustomPlotvane& Chart) {
    Chart.SetBounds(0, 0, 120, 100);
    Chart.SetSingleLayerRange(1, 0, 0, 100, 100);
    auto b = std::make_unique<platform::TBitmap>(101, 81);
    Chart.RenderItems(*b->Canvas(), 0, 0, false, false);
    return b;
  };
  TPlotvane live(nullptr), fresh(nullptr);
  for (int i = 0; i <= 50; ++i) {
    live.SetDataColor(i % 2 ? 0x0000FF : 0xFF0000);
    live.MoveTo(i * 2, 50 + (i % 5) * 5);
    live.LineTo(i * 2 + 2, 50 + ((i + 1) % 5) * 5);
  }
  // Each pass adds a move and a line-to, so items 0 to 40 end with the move of pass 20. The pen is
  // left at (40, 50) and the first item kept is the line-to (42, 55).
  live.DropItems(41);  // the first item left is a line-to
  // The pen is copied by value, so the comparison chart is built from a record of its own rather
  // than through the pointer into live's list.
  const ItemRecord pen = *live.DisplayList().CarriedPen();
  fresh.MoveTo(pen.X, pen.Y);
  // Whole records are appended, so each item keeps its own colour and the two pictures can differ
  // only in how the first line gets its start.
  for (const ItemRecord& r : live.DisplayList())
    fresh.AppendItem(r);
  const auto a = picture(live);
  const auto b = picture(fresh);
  EXPECT_TRUE(testsupport::SamePixels(*a, *b));
  // Two blank pictures would also be equal. Counting pixels in the colour of the odd passes, such
  // as pass 21, proves that lines were really drawn.
  int drawn = 0;
  for (int y = 0; y < a->Height(); ++y)
    for (int x = 0; x < a->Width(); ++x)
      drawn += a->Pixel(x, y) == 0x0000FF;
  EXPECT_GT(drawn, 0);
}

}  // namespace
}  // namespace zrb
