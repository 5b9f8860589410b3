// An hour of use in a few seconds: random mouse operations of every kind on a chart of 100,000
// items, with a paint after every batch. The items never change, and the heap does not grow.
// In the sanitizer build every step is checked for bad memory use and undefined behaviour too.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "ModelSupport.h"
#include "plotvane/chart/Plotvane.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of live heap bytes (its malloc statistics are not glibc's).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace zrb {
namespace {

using platform::TMouseButton;
using platform::TShiftState;
using platform::TShiftStateItem;

// Bytes the program holds on the heap right now.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// The number of operations: 100,000, or what PLOTVANE_LONG_USE_OPERATIONS says.
int OperationCount() {
  if (const char* text = std::getenv("PLOTVANE_LONG_USE_OPERATIONS")) return std::atoi(text);
  return 100000;
}

bool SameItems(const TDisplayList& A, const std::vector<ItemRecord>& B) {
  if (A.Count() != static_cast<int>(B.size())) return false;
  for (int i = 0; i < A.Count(); ++i) {
    const ItemRecord a = A.Item(i);
    const ItemRecord& b = B[static_cast<std::size_t>(i)];
    if (a.X != b.X || a.Y != b.Y || a.X2 != b.X2 || a.Y2 != b.Y2 || a.Color != b.Color ||
        a.Layer != b.Layer || a.ItemKind != b.ItemKind || a.LineWidth != b.LineWidth ||
        a.PenStyle != b.PenStyle)
      return false;
  }
  return true;
}

TEST(LongUse, RandomMouseOperationsKeepItemsAndMemory) {
  auto chart = testing::MakePaintableChart(640, 480);
  // Two layers of items, crosshairs and labels to drag.
  for (int layer = 1; layer <= 2; ++layer) {
    chart->SetCurrentLayer(layer);
    chart->MoveTo(0, 0);
    for (int i = 1; i < 50000; ++i)
      chart->LineTo(i, std::sin(i * 0.01) * (layer == 1 ? i : 100));
  }
  chart->SetCurrentLayer(1);
  chart->MouseAffectsLayer(2, true);
  chart->AutoRange(0, 10);
  for (int k = 1; k <= 2; ++k) {
    chart->CrossHair(k)->SetMode(k == 1 ? TCrossHMode::chBoth : TCrossHMode::chBox);
    chart->CrossHair(k)->SetPosX(20000.0 * k);
    chart->TextLabel(k)->SetMode(TTxtLblMode::tlBox);
    chart->TextLabel(k)->SetVisible(true);
    chart->TextLabel(k)->SetCaption("label");
    chart->TextLabel(k)->SetPosX(10000.0 * k);
  }
  chart->SetGridStyle(GridStyleType::gsDotLines);
  int events = 0;
  chart->OnZoomPan = [&](platform::TObject*) { ++events; };
  chart->OnRubberBand = [&](platform::TObject*, int, double, double, double, double) { ++events; };
  std::vector<ItemRecord> items;
  for (int i = 0; i < chart->ItemCount(); ++i)
    items.push_back(chart->DisplayList().Item(i));
  ASSERT_EQ(items.size(), 100000u);

  constexpr TMouseActMode kModes[] = {
      TMouseActMode::maPan,        TMouseActMode::maPanHoriz,   TMouseActMode::maPanVert,
      TMouseActMode::maZoomDrag,   TMouseActMode::maZoomWind,   TMouseActMode::maZoomWindPos,
      TMouseActMode::maRubberBand, TMouseActMode::maDragCrossH, TMouseActMode::maDragLabel,
      TMouseActMode::maNone,       TMouseActMode::maRotAndZoom};
  std::mt19937 random(20261221);
  const auto pick = [&](int Lo, int Hi) {
    return std::uniform_int_distribution<int>(Lo, Hi)(random);
  };
  const TShiftState left{TShiftStateItem::ssLeft};
  const TShiftState right{TShiftStateItem::ssRight};

  // The mouse events of one batch go to a hidden chart, which does everything but paint; the
  // paint follows the batch, so 100,000 operations do not cost 100,000 paints of every item.
  constexpr int kBatch = 250;
  const int total = OperationCount();
  std::size_t heapAfterFirstBatch = 0;
  for (int done = 0; done < total;) {
    chart->SetVisible(false);
    for (int n = 0; n < kBatch && done < total; ++n, ++done) {
      const int x = pick(-50, 700), y = pick(-50, 530);
      switch (pick(0, 19)) {
        case 0:
          chart->SetMouseAction(kModes[pick(0, std::size(kModes) - 1)]);
          break;
        case 1:
          chart->MouseDown(pick(0, 3) ? TMouseButton::mbLeft : TMouseButton::mbRight, left, x, y);
          break;
        case 2:
          chart->MouseUp(pick(0, 3) ? TMouseButton::mbLeft : TMouseButton::mbRight, TShiftState{},
                         x, y);
          break;
        case 3:
          chart->WMMouseMove(platform::TWMMouseMove{TShiftState{}, static_cast<std::int16_t>(x),
                                                    static_cast<std::int16_t>(y)});
          break;
        case 4:
          if (pick(0, 9) == 0) chart->DblClick();
          break;
        case 5:
          if (pick(0, 49) == 0) chart->AutoRange(pick(0, 2), 10);
          break;
        default:
          chart->WMMouseMove(platform::TWMMouseMove{pick(0, 9) ? left : right,
                                                    static_cast<std::int16_t>(x),
                                                    static_cast<std::int16_t>(y)});
          break;
      }
    }
    chart->SetVisible(true);
    chart->Paint();
    if (heapAfterFirstBatch == 0) heapAfterFirstBatch = HeapInUse();
  }
  EXPECT_GT(events, 0);
  EXPECT_TRUE(SameItems(chart->DisplayList(), items));
  for (int layer = 1; layer <= 2; ++layer) {
    EXPECT_TRUE(std::isfinite(chart->LayerScaleX(layer)->RangeLow()));
    EXPECT_TRUE(std::isfinite(chart->LayerScaleY(layer)->RangeHigh()));
  }
  // Flat: what one batch needs stays allocated, nothing accumulates over the others.
  EXPECT_LT(static_cast<long long>(HeapInUse()) - static_cast<long long>(heapAfterFirstBatch),
            1ll << 20);
}

}  // namespace
}  // namespace zrb
