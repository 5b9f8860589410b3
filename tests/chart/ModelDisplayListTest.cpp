// The display list: appending with the current attributes, growth by the AllocSize step, the
// storage behind the records, clearing and showing.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "ModelSupport.h"
#include "plotvane/chart/Plotvane.h"

namespace zrb {
namespace {

// An item takes a snapshot of the chart's current attributes when it is appended. Changing an
// attribute afterwards affects the items still to come and leaves the stored ones as they are.
TEST(ModelDisplayList, ItemsTakeTheCurrentAttributes) {
  TPlotvane chart(nullptr);
  chart.SetCurrentLayer(3);
  chart.SetDataColor(platform::clNavy);
  chart.SetFillColor(platform::clYellow);
  chart.SetPenStyle(platform::TPenStyle::psDot);
  chart.SetLineWidth(4);
  chart.SetClassDefault(7);
  chart.MoveTo(1.5, -2);
  chart.LineTo(3, 4);
  chart.SetDataColor(platform::clRed);  // only later items change
  chart.LineTo(5, 6);

  ASSERT_EQ(chart.ItemCount(), 3);
  const ItemRecord move = chart.DisplayList().Item(0);
  EXPECT_EQ(move.ItemKind, ikMoveTo);
  EXPECT_EQ(move.X, 1.5);
  EXPECT_EQ(move.Y, -2);
  EXPECT_EQ(move.Layer, 3);
  EXPECT_EQ(move.Color, platform::clNavy);
  EXPECT_EQ(move.FillColor, 0);  // not written by a move
  EXPECT_EQ(move.PenStyle, static_cast<std::uint8_t>(platform::TPenStyle::psDot));
  EXPECT_EQ(move.LineWidth, 4);
  EXPECT_EQ(move.ItemClass, 7);
  const ItemRecord line = chart.DisplayList().Item(1);
  EXPECT_EQ(line.ItemKind, ikLineTo);
  EXPECT_EQ(line.FillColor, platform::clYellow);
  EXPECT_EQ(line.Color, platform::clNavy);
  EXPECT_EQ(chart.DisplayList().Item(2).Color, platform::clRed);
  // With three items the valid indexes are 0 to 2, and reading past them throws.
  EXPECT_THROW(chart.DisplayList().Item(3), std::out_of_range);
}

// Each setter first gets the largest value it accepts and then values just outside the range. The
// accepted one must survive, because bad values are dropped and not clamped.
TEST(ModelDisplayList, OutOfRangeAttributesAreIgnored) {
  TPlotvane chart(nullptr);
  chart.SetCurrentLayer(16);
  chart.SetCurrentLayer(0);
  chart.SetCurrentLayer(17);
  EXPECT_EQ(chart.CurrentLayer(), 16);
  chart.SetClassDefault(254);
  chart.SetClassDefault(255);
  EXPECT_EQ(chart.ClassDefault(), 254);
  chart.SetAllocSize(1000000);
  chart.SetAllocSize(0);
  chart.SetAllocSize(1000001);
  EXPECT_EQ(chart.AllocSize(), 1000000);
  chart.MouseAffectsLayer(16, true);
  chart.MouseAffectsLayer(0, true);
  chart.MouseAffectsLayer(17, true);
  EXPECT_TRUE(chart.MouseAffectsLayer(16));
  // Asking about a layer that does not exist answers false and does not throw.
  EXPECT_FALSE(chart.MouseAffectsLayer(17));
}

// Capacity grows by one step when an item no longer fits, using the AllocSize in force at that
// moment. Item 1001 takes it from 1000 to 2000. A new step of 7 changes nothing until item 2001,
// which makes it 2007.
TEST(ModelDisplayList, CapacityGrowsByTheAllocSizeStep) {
  TPlotvane chart(nullptr);
  for (int i = 0; i < 1000; ++i)
    chart.LineTo(i, -i);
  EXPECT_EQ(chart.ItemCapacity(), 1000);
  chart.LineTo(1000, -1000);
  EXPECT_EQ(chart.ItemCapacity(), 2000);
  chart.SetAllocSize(7);
  for (int i = 1001; i < 2001; ++i)
    chart.LineTo(i, -i);
  EXPECT_EQ(chart.ItemCapacity(), 2007);
  // Every item is read back, because growing must carry over the old ones. ASSERT ends the test at
  // the first wrong record.
  for (int i = 0; i < 2001; ++i) {
    const ItemRecord r = chart.DisplayList().Item(i);
    ASSERT_EQ(r.X, i);
    ASSERT_EQ(r.Y, -i);
  }
}

TEST(ModelDisplayList, RecordsOfAnyKindComeBackBitForBit) {
  // Runs of equal attributes share storage; neighbours that differ in one field, or only in the
  // sign of a zero, must still come back exactly.
  std::vector<ItemRecord> items;
  // The fields change at different intervals, so runs of equal values overlap and end in different
  // places: the layer every 10 items, IntParam every 7, StyleByte every 13 and the kind with each
  // item.
  for (int i = 0; i < 40; ++i) {
    ItemRecord r;
    r.X = i;
    r.Y = i * 0.5;
    r.ItemKind = static_cast<std::uint8_t>(1 + i % 17);
    r.Layer = 1 + i / 10;
    r.X2 = (i % 5 == 0) ? -0.0 : 0.0;
    r.Hollow = i % 3 == 0;
    r.Text.Set(i % 4 == 0 ? "a label longer than sixteen" : "t");
    r.IntParam = i / 7;
    r.StyleByte = static_cast<std::uint8_t>(i / 13);
    items.push_back(r);
  }
  TPlotvane chart(nullptr);
  for (const ItemRecord& r : items)
    chart.AppendItem(r);
  ASSERT_EQ(chart.ItemCount(), 40);
  int i = 0;
  for (const ItemRecord& r : chart.DisplayList()) {
    const ItemRecord& e = items[static_cast<std::size_t>(i)];
    EXPECT_EQ(r.ItemKind, e.ItemKind) << i;
    EXPECT_EQ(r.Layer, e.Layer) << i;
    // The bits are compared because -0.0 == 0.0 is true, so a plain comparison would miss a lost
    // sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(r.X2), std::bit_cast<std::uint64_t>(e.X2)) << i;
    EXPECT_EQ(r.Hollow, e.Hollow) << i;
    EXPECT_EQ(r.Text.View(), e.Text.View()) << i;
    EXPECT_EQ(r.IntParam, e.IntParam) << i;
    EXPECT_EQ(r.StyleByte, e.StyleByte) << i;
    EXPECT_EQ(r.X, e.X) << i;
    ++i;
  }
  // The loop must have visited all 40 records; one that ended early would pass every check inside
  // it.
  EXPECT_EQ(i, 40);
  // Text keeps the first 16 characters and drops the rest without an error.
  EXPECT_EQ(items[0].Text.View(), "a label longer t");
}

// ShareFrom lets two lists use one storage, while MakeUnique and CopyFrom give a list its own.
// Here the step is 2, so the third item takes the capacity from 2 to 4.
TEST(ModelDisplayList, SharedStorageSeesAppendsAndSurvivesLeaving) {
  TDisplayList a;
  TDisplayList b;
  ItemRecord r;
  for (int i = 0; i < 3; ++i) {
    r.X = i;
    a.Append(r, 2);
  }
  EXPECT_EQ(a.Capacity(), 4);
  b.ShareFrom(a);
  EXPECT_TRUE(b.SharesStorageWith(a));
  EXPECT_EQ(b.Count(), 3);
  EXPECT_EQ(b.Capacity(), 0);  // capacity stays each list's own
  r.X = 3;
  b.Append(r, 10);
  a.ShareFrom(b);
  EXPECT_EQ(a.Item(3).X, 3);

  // A private copy keeps its items whatever the other holder does next.
  b.MakeUnique();
  EXPECT_FALSE(b.SharesStorageWith(a));
  // The list a is emptied and refilled after b has left. If both still used one storage, b would
  // lose its four items or show 99 in the first.
  a.Clear();
  r.X = 99;
  a.Append(r, 10);
  EXPECT_EQ(b.Count(), 4);
  EXPECT_EQ(b.Item(0).X, 0);
  EXPECT_EQ(a.Count(), 1);

  TDisplayList c;
  c.CopyFrom(b);
  EXPECT_EQ(c.Count(), 4);
  // CopyFrom takes over the capacity as well, which ShareFrom does not.
  EXPECT_EQ(c.Capacity(), b.Capacity());
  EXPECT_FALSE(c.SharesStorageWith(b));
}

// Clearing gives the storage back and does not just reset the count, so the capacity falls to 0
// and the next item takes a full step of 1000 again. The single background belongs to ClearItems;
// LineTo draws none.
TEST(ModelDisplayList, ClearDrawsTheEmptyBackgroundAndReleasesTheItems) {
  auto chart = testing::MakePaintableChart();
  chart->LineTo(1, 1);
  chart->ClearItems();
  EXPECT_EQ(chart->ItemCount(), 0);
  EXPECT_EQ(chart->ItemCapacity(), 0);
  EXPECT_EQ(chart->Backgrounds, 1);
  chart->LineTo(2, 2);
  EXPECT_EQ(chart->ItemCapacity(), 1000);
  EXPECT_EQ(chart->DisplayList().Item(0).X, 2);
}

// The generation of the control bitmap tells the two ways of drawing apart: it stays the same when
// only the data area is redrawn and changes with a full paint. The background count rises in both
// cases, and a hidden chart draws nothing.
TEST(ModelDisplayList, ShowItemsRedrawsTheDataAreaOrTheWholeControl) {
  auto chart = testing::MakePaintableChart();
  chart->MoveTo(0, 0);
  chart->LineTo(1, 1);
  const std::uint64_t frameBefore = chart->ControlBitmap().Generation();
  chart->ShowItems();  // AutoRedraw on: data area only, the control picture stays
  EXPECT_EQ(chart->Backgrounds, 1);
  EXPECT_EQ(chart->ControlBitmap().Generation(), frameBefore);
  chart->SetAutoRedraw(false);
  chart->ShowItems();  // the full paint
  EXPECT_EQ(chart->Backgrounds, 2);
  EXPECT_NE(chart->ControlBitmap().Generation(), frameBefore);
  chart->SetVisible(false);
  chart->ShowItems();
  EXPECT_EQ(chart->Backgrounds, 2);
}

}  // namespace
}  // namespace zrb
