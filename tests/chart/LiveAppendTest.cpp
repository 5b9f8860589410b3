// Live data on the model side: bulk appends give the items single appends give.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "ModelSupport.h"
#include "plotvane/chart/Plotvane.h"

namespace zrb {
namespace {

// Every field, bit for bit, and the count and capacity.
void ExpectSameList(const TCustomPlotvane& A, const TCustomPlotvane& B) {
  // The count has to match before the walk, because b is advanced beside A's iterator with no end
  // check of its own. A fatal failure here leaves only this helper, not the calling test.
  ASSERT_EQ(A.ItemCount(), B.ItemCount());
  EXPECT_EQ(A.ItemCapacity(), B.ItemCapacity());
  auto b = B.DisplayList().begin();
  int i = 0;
  for (const ItemRecord& a : A.DisplayList()) {
    const ItemRecord& e = *b;
    // Comparing bit patterns lets the NaN at index 17 match itself and tells -0.0 from 0.0; == on
    // doubles would do neither.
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
  bulk.SetAllocSize(700);
  single.SetAllocSize(700);
  SetAttributes(bulk, 2, platform::clNavy);
  SetAttributes(single, 2, platform::clNavy);

  // Interleaved pieces of two series, a continuation, marks and the empty cases.
  bulk.AppendLine(std::span<const double>(x).first(1000), std::span<const double>(y).first(1000));
  bulk.SetCurrentLayer(3);
  // A run of one point gives just the move to x[1000]; the line-tos for 1001 to 1499 come from the
  // next call.
  bulk.AppendLine(x.data() + 1000, y.data() + 1000, 1);
  bulk.AppendLineTo(x.data() + 1001, y.data() + 1001, 499);
  bulk.SetCurrentLayer(2);
  // Continuing after a layer change adds no move: points 1500 to 1999 become line-tos on layer 2.
  bulk.AppendLineTo(std::span<const double>(x).subspan(1500, 500),
                    std::span<const double>(y).subspan(1500, 500));
  bulk.AppendMarks(x.data() + 2000, y.data() + 2000, 500, 12);
  // A zero count, a negative count and empty spans must add nothing; one stray item would break
  // the total of 2500.
  bulk.AppendLine(x.data(), y.data(), 0);
  bulk.AppendLineTo(x.data(), y.data(), -5);
  bulk.AppendMarks(std::span<const double>(), std::span<const double>(), 3);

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
    // The marks are built by hand from the attributes set on the chart, with 12 as the style
    // argument of AppendMarks. FillColor is not set here, so the comparison also covers what a
    // bulk mark holds there.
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
  // 2500 items need four steps of 700, as three hold only 2100.
  EXPECT_EQ(bulk.ItemCapacity(), 2800);
}

TEST(LiveAppend, BulkAppendsReachTheSharingChartsAndRefuseUnequalSpans) {
  TPlotvane source(nullptr), user(nullptr);
  user.SetUseDataOf(&source);
  const double x[] = {1, 2, 3};
  const double y[] = {4, 5, 6};
  // Appending through the user writes into source's list: line items at 0 to 2, then source's
  // marks at 3 and 4, so both charts count 5.
  user.AppendLine(x, y, 3);
  source.AppendMarks(x, y, 2, 1);
  EXPECT_EQ(source.ItemCount(), 5);
  EXPECT_EQ(user.ItemCount(), 5);
  EXPECT_EQ(source.DisplayList().Item(4).ItemKind, ikMark);
  EXPECT_THROW(source.AppendLine(std::span<const double>(x, 3), std::span<const double>(y, 2)),
               EZRBPlotvaneError);
  // The count is still 5, so the unequal spans were refused without leaving any of their points
  // behind.
  EXPECT_EQ(source.ItemCount(), 5);
}

}  // namespace
}  // namespace zrb
