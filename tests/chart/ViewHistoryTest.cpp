// The view history: what records an entry, back, forward and home with one repaint, the bounded
// depth, code changes, and the default (off).
#include <functional>

#include "MouseSupport.h"

namespace zrb::mousetest {
namespace {

class ViewHistoryTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    Chart->SetViewHistory(true);
    Chart->OnViewChange = [this](platform::TObject*) { ++ViewChanges; };
    Chart->SetWheelZoom(true);
  }
  void Wheel(int Delta) { Chart->DoMouseWheel(kNone, Delta, {300, 200}); }
  double LoX() const { return Range(1).LoX; }
  int ViewChanges = 0;
};

TEST_F(ViewHistoryTest, EachCompletedInteractionIsOneEntryAfterTheFirstView) {
  Chart->SetMouseAction(TMouseActMode::maPan);
  Drag(200, 200, {{250, 200}, {329, 200}});  // pans by 129 in two steps
  Up(329, 200);
  Up(329, 200);  // a second release of the same drag records nothing
  Move(329, 200, kNone);
  Chart->SetMouseAction(TMouseActMode::maZoomWindPos);
  Down(200, 100);
  Move(400, 300);
  Up(400, 300);
  Chart->AppendItem([] {
    ItemRecord r;
    r.Layer = 1;
    r.X = 1;
    r.Y = 2;
    return r;
  }());
  Chart->AutoRange(1, 0);
  Wheel(120);

  ASSERT_EQ(Chart->ViewHistoryCount(), 5);
  EXPECT_EQ(Chart->ViewHistoryIndex(), 4);
  EXPECT_EQ(Chart->ViewHistoryEntry(0)[0], (TLayerView{0, 0, 645, 487}));
  EXPECT_EQ(Chart->ViewHistoryEntry(1)[0], (TLayerView{-129, 0, 516, 487}));
  EXPECT_EQ(Chart->ViewHistoryEntry(3)[0], (TLayerView{0, 1, 2, 3}));
  EXPECT_EQ(ViewChanges, 4);
}

TEST_F(ViewHistoryTest, BackForwardAndHomeRestoreEveryLayerWithOneRepaint) {
  Chart->SetSingleLayerRange(5, 1, 2, 3, 4);
  Chart->MouseAffectsLayer(5, true);
  const TChartView first = Chart->CurrentView();
  Wheel(120);
  const TChartView second = Chart->CurrentView();
  Wheel(120);
  const TChartView third = Chart->CurrentView();
  Chart->Backgrounds = 0;
  Events.clear();
  ViewChanges = 0;

  EXPECT_TRUE(Chart->ZoomBack());
  EXPECT_EQ(Chart->CurrentView(), second);
  EXPECT_EQ(Chart->Backgrounds, 1);
  EXPECT_EQ(Events, std::vector<std::string>{"ZoomPan"});
  EXPECT_EQ(ViewChanges, 1);
  EXPECT_TRUE(Chart->ZoomBack());
  EXPECT_EQ(Chart->CurrentView(), first);
  EXPECT_FALSE(Chart->ZoomBack());
  EXPECT_TRUE(Chart->ZoomForward());
  EXPECT_TRUE(Chart->ZoomForward());
  EXPECT_EQ(Chart->CurrentView(), third);
  EXPECT_FALSE(Chart->ZoomForward());

  // Home is a step of its own: Back returns from it.
  EXPECT_TRUE(Chart->ZoomHome());
  EXPECT_EQ(Chart->CurrentView(), first);
  EXPECT_TRUE(Chart->ZoomBack());
  EXPECT_EQ(Chart->CurrentView(), third);

  // A new view after going back drops the way forward.
  Chart->ZoomBack();
  Wheel(-120);
  EXPECT_FALSE(Chart->CanZoomForward());
}

TEST_F(ViewHistoryTest, DepthDropsTheOldestButHomeStays) {
  const TChartView first = Chart->CurrentView();
  Chart->SetViewHistoryDepth(3);
  for (int i = 0; i < 6; ++i)
    Wheel(120);
  EXPECT_EQ(Chart->ViewHistoryCount(), 3);
  EXPECT_TRUE(Chart->ZoomBack());
  EXPECT_TRUE(Chart->ZoomBack());
  EXPECT_FALSE(Chart->ZoomBack());
  EXPECT_NE(Chart->CurrentView(), first);
  // Home after going back drops the way forward, as any new view does.
  EXPECT_TRUE(Chart->ZoomHome());
  EXPECT_EQ(Chart->CurrentView(), first);
  EXPECT_EQ(Chart->ViewHistoryCount(), 2);
  Wheel(120);
  Wheel(120);
  EXPECT_EQ(Chart->ViewHistoryCount(), 3);

  Chart->SetViewHistoryDepth(0);
  EXPECT_EQ(Chart->ViewHistoryDepth(), 2);
  EXPECT_EQ(Chart->ViewHistoryCount(), 2);
}

TEST_F(ViewHistoryTest, CodeChangesRecordOnlyWhenAsked) {
  Chart->SetLayerRange(1, 10, 10, 20, 20);
  EXPECT_EQ(Chart->ViewHistoryCount(), 0);
  // The view code left is where the next interaction started from.
  Wheel(120);
  ASSERT_EQ(Chart->ViewHistoryCount(), 2);
  EXPECT_EQ(Chart->ViewHistoryEntry(0)[0], (TLayerView{10, 10, 20, 20}));

  Chart->SetLayerRange(1, 0, 0, 1, 1);
  // Back from an unrecorded view returns to the entry it left, not past it.
  EXPECT_TRUE(Chart->ZoomBack());
  EXPECT_EQ(Chart->ViewHistoryIndex(), 1);
  EXPECT_NE(LoX(), 0);

  Chart->SetLayerRange(1, 0, 0, 1, 1);
  Chart->RecordView();
  Chart->RecordView();  // the same view again is no new entry
  EXPECT_EQ(Chart->ViewHistoryCount(), 3);
}

TEST_F(ViewHistoryTest, OffByDefaultAndTurningItOffForgets) {
  TPlotvane fresh(nullptr);
  EXPECT_FALSE(fresh.ViewHistory());
  EXPECT_EQ(fresh.ViewHistoryDepth(), 50);

  Wheel(120);
  EXPECT_EQ(Chart->ViewHistoryCount(), 2);
  Chart->SetViewHistory(false);
  EXPECT_EQ(Chart->ViewHistoryCount(), 0);
  Wheel(120);
  Chart->SetMouseAction(TMouseActMode::maPan);
  Drag(200, 200, {{329, 200}});
  Up(329, 200);
  EXPECT_EQ(Chart->ViewHistoryCount(), 0);
  EXPECT_FALSE(Chart->ZoomBack());
  EXPECT_FALSE(Chart->ZoomHome());
}

// Off means nothing is kept, whoever turns it off and whatever asks to record.
TEST_F(ViewHistoryTest, OffKeepsNothingEvenWhenTurnedOffDuringTheChange) {
  const struct {
    const char* Name;
    std::function<void()> Change;
  } cases[] = {
      {"wheel", [this] { Wheel(120); }},
      {"pan drag",
       [this] {
         Chart->SetMouseAction(TMouseActMode::maPan);
         Drag(200, 200, {{329, 200}});
         Up(329, 200);
       }},
      {"zoom window",
       [this] {
         Chart->SetMouseAction(TMouseActMode::maZoomWindPos);
         Down(200, 100);
         Move(400, 300);
         Up(400, 300);
       }},
      {"auto range", [this] { Chart->AutoRange(1, 10); }},
  };
  for (const auto& c : cases) {
    Chart->SetViewHistory(true);
    Chart->SetSingleLayerRange(1, 0, 0, 645, 487);
    Chart->OnZoomPan = [this](platform::TObject*) { Chart->SetViewHistory(false); };
    // AutoRange raises no OnZoomPan; its repaint's render event turns the history off instead.
    Chart->OnDataRendered = [this](platform::TObject*, platform::TCanvas*, int, int) {
      Chart->SetViewHistory(false);
    };
    c.Change();
    EXPECT_FALSE(Chart->ViewHistory()) << c.Name;
    EXPECT_EQ(Chart->ViewHistoryCount(), 0) << c.Name;
    Chart->OnZoomPan = nullptr;
    Chart->OnDataRendered = nullptr;
  }
  ViewChanges = 0;
  Chart->RecordView();
  EXPECT_EQ(Chart->ViewHistoryCount(), 0);
  EXPECT_EQ(ViewChanges, 0);
  EXPECT_FALSE(Chart->ZoomHome());
}

}  // namespace
}  // namespace zrb::mousetest
