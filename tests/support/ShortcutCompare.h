// The fast-versus-straightforward runner of the chart: draws a chart's data area with the
// renderer's shortcuts and item by item, and when the two pictures differ says where: the first
// differing pixel with both its colours, how many differ, the first item (and its run) from which
// on they part, and which shortcut alone makes the difference.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/RenderShortcuts.h"
#include "plotvane/platform/Graphics.h"
#include "tests/support/FastCompare.h"
#include "tests/support/FixedText.h"
#include "tests/support/PixelCompare.h"

namespace testsupport {

using zrb::ItemRecord;
using zrb::TDisplayList;
using zrb::TPlotvane;
using zrb::TRenderShortcuts;

// One drawing of the data area and the calls its canvas received.
struct TDrawn {
  std::unique_ptr<platform::TBitmap> Bitmap;
  platform::TCanvasStats Stats;
};
using TDraw = std::function<TDrawn(TPlotvane&)>;

// Sets the renderer's switches for as long as it lives.
class TShortcutsScope : public TSwitchesScope<TRenderShortcuts> {
 public:
  explicit TShortcutsScope(const TRenderShortcuts& Value)
      : TSwitchesScope(zrb::RenderShortcuts(), Value) {}
};

inline TDrawn DrawWith(TPlotvane& Chart, const TRenderShortcuts& Shortcuts, const TDraw& Draw) {
  const TShortcutsScope scope(Shortcuts);
  return Draw(Chart);
}

// The shortcuts by name, for reports and for tables of cases.
inline const std::vector<std::pair<const char*, bool TRenderShortcuts::*>>& ShortcutNames() {
  static const std::vector<std::pair<const char*, bool TRenderShortcuts::*>> names = {
      {"Runs", &TRenderShortcuts::Runs},
      {"RunMapping", &TRenderShortcuts::RunMapping},
      {"ColumnThinning", &TRenderShortcuts::ColumnThinning},
      {"MonotoneColumns", &TRenderShortcuts::MonotoneColumns},
      {"ParallelColumns", &TRenderShortcuts::ParallelColumns},
      {"MarkBatches", &TRenderShortcuts::MarkBatches},
      {"FrameHole", &TRenderShortcuts::FrameHole},
      {"PassOver", &TRenderShortcuts::PassOver},
      {"DataAreaInPlace", &TRenderShortcuts::DataAreaInPlace},
      {"FrameInPlace", &TRenderShortcuts::FrameInPlace},
      {"DeviceFrameHole", &TRenderShortcuts::DeviceFrameHole},
      {"DeviceFrameKept", &TRenderShortcuts::DeviceFrameKept},
      {"DeviceDataAreaInPlace", &TRenderShortcuts::DeviceDataAreaInPlace}};
  return names;
}

// Runs and the one shortcut Flag on, the rest off.
inline TRenderShortcuts Only(bool TRenderShortcuts::*Flag) {
  TRenderShortcuts s = TRenderShortcuts::All(false);
  s.Runs = true;
  s.*Flag = true;
  return s;
}

namespace detail {

// Keeps the chart's items and puts them back when it goes.
class TItemsKeeper {
 public:
  explicit TItemsKeeper(TPlotvane& Chart) : FChart(Chart) {
    const TDisplayList& list = Chart.DisplayList();
    for (int i = 0; i < list.Count(); ++i)
      FItems.push_back(list.Item(i));
  }
  ~TItemsKeeper() { Keep(static_cast<int>(FItems.size())); }
  TItemsKeeper(const TItemsKeeper&) = delete;
  TItemsKeeper& operator=(const TItemsKeeper&) = delete;
  int Count() const { return static_cast<int>(FItems.size()); }
  // The chart holds the first N items only.
  void Keep(int N) {
    FChart.ClearItems();
    for (int i = 0; i < N; ++i)
      FChart.AppendItem(FItems[static_cast<std::size_t>(i)]);
  }

 private:
  TPlotvane& FChart;
  std::vector<ItemRecord> FItems;
};

inline bool Differs(TPlotvane& Chart, const TRenderShortcuts& Fast, const TDraw& Draw) {
  const TDrawn slow = DrawWith(Chart, TRenderShortcuts::All(false), Draw);
  const TDrawn fast = DrawWith(Chart, Fast, Draw);
  return !ComparePixels(*slow.Bitmap, *fast.Bitmap).Same();
}

}  // namespace detail

// Why the picture drawn with Fast differs from the one drawn item by item: the pixels, the
// first item from which on the two part (found by drawing ever shorter lists) with its run, and
// the shortcuts that alone make a difference. Call it only on a chart whose pictures differ.
inline std::string Explain(TPlotvane& Chart, const TRenderShortcuts& Fast, const TDraw& Draw) {
  std::ostringstream text;
  {
    const TDrawn slow = DrawWith(Chart, TRenderShortcuts::All(false), Draw);
    const TDrawn fast = DrawWith(Chart, Fast, Draw);
    const TPixelDifference d = ComparePixels(*slow.Bitmap, *fast.Bitmap);
    if (!d.SizeMismatch.empty()) return d.SizeMismatch;
    text << d.Text("item by item", "with the shortcuts");
  }
  std::vector<std::string> alone;
  for (const auto& [name, flag] : ShortcutNames())
    if (Fast.*flag && detail::Differs(Chart, Only(flag), Draw)) alone.emplace_back(name);
  if (!alone.empty()) {
    text << "; alone, these shortcuts differ:";
    for (const std::string& name : alone)
      text << " " << name;
  }
  int first = -1;
  {
    detail::TItemsKeeper keeper(Chart);
    // The shortest list whose pictures differ: its last item is where they part.
    int lo = 1, hi = keeper.Count();
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      keeper.Keep(mid);
      if (detail::Differs(Chart, Fast, Draw))
        hi = mid;
      else
        lo = mid + 1;
    }
    keeper.Keep(lo);
    if (detail::Differs(Chart, Fast, Draw)) first = lo - 1;
  }
  if (first < 0) return text.str() + "; no list of fewer items differs";
  const TDisplayList& list = Chart.DisplayList();
  const ItemRecord item = list.Item(first);
  text << "; they part at item " << first << " (kind " << int{item.ItemKind} << ", layer "
       << item.Layer << ")";
  for (int r = 0; r < list.RunCount(); ++r) {
    const TDisplayList::TRunView run = list.Run(r);
    if (first >= run.First && first < run.First + run.Count) {
      text << " in run " << r << " of items " << run.First << ".." << run.First + run.Count - 1;
      break;
    }
  }
  return text.str();
}

// "" when the picture drawn with Fast is the one drawn item by item, else what Explain says.
inline std::string CompareWithItemByItem(TPlotvane& Chart, const TRenderShortcuts& Fast,
                                         const TDraw& Draw) {
  if (!detail::Differs(Chart, Fast, Draw)) return "";
  return Explain(Chart, Fast, Draw);
}

// The chart the shortcut comparisons draw: 340 x 230 with margins of 30, 10, 10 and 20 pixels,
// room for AllocSize items, text through the fixed-metrics engine; every switch of the renderer
// is back on after each test.
class ShortcutChartTest : public ::testing::Test {
 private:
  TFixedTextScope FText;  // first, so that it outlives the chart
  int FAllocSize;

 public:
  // Public, so that the tables of scenes a test walks can reach it.
  std::unique_ptr<TPlotvane> Chart;

 protected:
  explicit ShortcutChartTest(int AllocSize = 100000) : FAllocSize(AllocSize) {}
  void SetUp() override {
    Chart = std::make_unique<TPlotvane>(nullptr);
    Chart->SetBounds(0, 0, 340, 230);
    Chart->SetMarginLeft(30);
    Chart->SetMarginRight(10);
    Chart->SetMarginTop(10);
    Chart->SetMarginBottom(20);
    Chart->SetAllocSize(FAllocSize);
  }
  void TearDown() override {
    zrb::RenderShortcuts() = TRenderShortcuts{};
    Chart.reset();
  }
};

}  // namespace testsupport
