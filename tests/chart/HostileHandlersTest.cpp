// Event handlers that do what application code does: close the chart's window from inside an
// event, or change a property while the chart paints. The chart must notice it is gone and
// return without touching itself, and a repaint asked for during a paint must not nest.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ModelSupport.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/Menus.h"

namespace zrb {
namespace {

using platform::TMouseButton;
using platform::TShiftState;
using platform::TShiftStateItem;
using testing::MakePaintableChart;
using testing::TCountingPlotvane;

// Sent with presses and moves of the left button. Releases pass an empty state instead, because by
// then the button is no longer held.
const TShiftState kLeft{TShiftStateItem::ssLeft};

// A paintable chart with a few items and every crosshair visible, held so that a handler can
// destroy it.
struct TDoomedChart {
  // The sole owner of the chart. A null pointer here is how Steps and the tests learn that a
  // handler has run. The initialiser runs before the constructor body, so the body can use the
  // chart at once.
  std::unique_ptr<TCountingPlotvane> Chart = MakePaintableChart(400, 300);
  TDoomedChart() {
    Chart->MoveTo(0.1, 0.1);
    Chart->LineTo(0.9, 0.9);
    Chart->CrossHair1()->SetMode(TCrossHMode::chBoth);
    Chart->CrossHair1()->SetPosX(0.5);
    Chart->CrossHair1()->SetPosY(0.5);
    // Gives the maDragLabel gesture something to take hold of, as crosshair 1 does for
    // maDragCrossH.
    Chart->TextLabel(1)->SetMode(TTxtLblMode::tlBox);
    Chart->TextLabel(1)->SetVisible(true);
    Chart->TextLabel(1)->SetCaption("label");
  }
  // The returned function keeps the address of this object, not of the chart, so the TDoomedChart
  // must stay where it is while a handler can still run. A second call does nothing, because
  // resetting an empty unique_ptr has no effect.
  std::function<void()> Destroy() {
    return [this] { Chart.reset(); };
  }
};

// Each case sets one event to destroy the chart, then does what raises it. Under the sanitizer
// build any touch of the dead chart is a report.
struct TDestroyCase {
  // Also becomes the last part of the test's name, so gtest needs it to be letters, digits or
  // underscores, and unique within its table.
  const char* Name;
  // Must leave the chart alive, as triggers use it without checking. Setters that may repaint or
  // raise the event therefore come before the line that installs the destroying handler.
  std::function<void(TDoomedChart&)> Arm;
  // May raise the event part-way through. Whatever follows on the chart has to go through Steps,
  // which checks that it still exists.
  std::function<void(TDoomedChart&)> Trigger;
};

// Test listings show the case's name, not its bytes.
void PrintTo(const TDestroyCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

// The steps of a gesture, each only while the chart still exists.
void Steps(TDoomedChart& D, std::initializer_list<std::function<void(TCustomPlotvane&)>> Steps) {
  // The pointer is tested again before each step, since the one before may have destroyed the
  // chart. If the press of a Window gesture does so, the two steps left, the move and the release,
  // are skipped.
  for (const auto& step : Steps)
    if (D.Chart) step(*D.Chart);
}

// Enters through the window message handler, as a real mouse move would, with the left button
// reported as held.
void Move(TCustomPlotvane& C, std::int16_t X, std::int16_t Y) {
  C.WMMouseMove(platform::TWMMouseMove{kLeft, X, Y});
}

// A drag without its release: press at (150, 150), a move that goes nowhere, then moves of (20,
// 10) and (10, 10) pixels, ending at (180, 170). Cases that concern the release add it themselves
// at that point. Capturing Mode by reference is enough because Steps runs the lambdas before it
// returns.
void Pan(TDoomedChart& D, TMouseActMode Mode) {
  Steps(D, {[&](TCustomPlotvane& C) { C.SetMouseAction(Mode); },
            [](TCustomPlotvane& C) { C.MouseDown(TMouseButton::mbLeft, kLeft, 150, 150); },
            [](TCustomPlotvane& C) { Move(C, 150, 150); },
            [](TCustomPlotvane& C) { Move(C, 170, 160); },
            [](TCustomPlotvane& C) { Move(C, 180, 170); }});
}

// A complete gesture, unlike Pan: the button goes down at (100, 100), is dragged to (200, 180) and
// released there, which spans 100 by 80 pixels.
void Window(TDoomedChart& D, TMouseActMode Mode) {
  Steps(D, {[&](TCustomPlotvane& C) { C.SetMouseAction(Mode); },
            [](TCustomPlotvane& C) { C.MouseDown(TMouseButton::mbLeft, kLeft, 100, 100); },
            [](TCustomPlotvane& C) { Move(C, 200, 180); },
            [](TCustomPlotvane& C) { C.MouseUp(TMouseButton::mbLeft, TShiftState{}, 200, 180); }});
}

// Each handler carries its own copy of the function from Destroy, made when Arm runs. Several
// cases arm the same event and differ in the trigger, because each route into the event has other
// code waiting to continue once the handler returns.
const TDestroyCase kDestroyCases[] = {
    {"ZoomPanDuringPan",
     [](TDoomedChart& d) { d.Chart->OnZoomPan = [f = d.Destroy()](platform::TObject*) { f(); }; },
     [](TDoomedChart& d) { Pan(d, TMouseActMode::maPan); }},
    {"ZoomPanDuringZoomDrag",
     [](TDoomedChart& d) { d.Chart->OnZoomPan = [f = d.Destroy()](platform::TObject*) { f(); }; },
     [](TDoomedChart& d) { Pan(d, TMouseActMode::maZoomDrag); }},
    {"ZoomPanAfterZoomWindow",
     [](TDoomedChart& d) { d.Chart->OnZoomPan = [f = d.Destroy()](platform::TObject*) { f(); }; },
     [](TDoomedChart& d) { Window(d, TMouseActMode::maZoomWindPos); }},
    {"RubberBand",
     [](TDoomedChart& d) {
       d.Chart->MouseAffectsLayer(2, true);
       d.Chart->OnRubberBand = [f = d.Destroy()](platform::TObject*, int, double, double, double,
                                                 double) { f(); };
     },
     [](TDoomedChart& d) { Window(d, TMouseActMode::maRubberBand); }},
    {"CrossHairMove",
     [](TDoomedChart& d) {
       d.Chart->OnCrossHairMove = [f = d.Destroy()](platform::TObject*, TCrossHair*) { f(); };
     },
     [](TDoomedChart& d) { Pan(d, TMouseActMode::maDragCrossH); }},
    {"TextLabelMove",
     [](TDoomedChart& d) {
       d.Chart->OnTextLabelMove = [f = d.Destroy()](platform::TObject*, TTextLabel*) { f(); };
     },
     [](TDoomedChart& d) { Pan(d, TMouseActMode::maDragLabel); }},
    {"MouseMoveInChart",
     [](TDoomedChart& d) {
       d.Chart->OnMouseMoveInChart = [f = d.Destroy()](platform::TObject*, bool, TShiftState,
                                                       double, double) { f(); };
     },
     [](TDoomedChart& d) { Pan(d, TMouseActMode::maPan); }},
    {"PlatformMouseMove",
     [](TDoomedChart& d) {
       d.Chart->OnMouseMove = [f = d.Destroy()](platform::TObject*, TShiftState, int, int) { f(); };
     },
     [](TDoomedChart& d) { Pan(d, TMouseActMode::maPan); }},
    {"PlatformMouseDown",
     [](TDoomedChart& d) {
       // The chart goes at the press, so the rest of the Window gesture is dropped by Steps. In
       // PlatformMouseUp below, the event belongs to the last step and nothing is left to drop.
       d.Chart->OnMouseDown = [f = d.Destroy()](platform::TObject*, TMouseButton, TShiftState, int,
                                                int) { f(); };
     },
     [](TDoomedChart& d) { Window(d, TMouseActMode::maZoomWind); }},
    {"PlatformMouseUp",
     [](TDoomedChart& d) {
       d.Chart->OnMouseUp = [f = d.Destroy()](platform::TObject*, TMouseButton, TShiftState, int,
                                              int) { f(); };
     },
     [](TDoomedChart& d) { Window(d, TMouseActMode::maZoomWind); }},
    {"MouseEnter",
     [](TDoomedChart& d) {
       d.Chart->OnMouseEnter = [f = d.Destroy()](platform::TObject*) { f(); };
     },
     [](TDoomedChart& d) { d.Chart->MouseEnter(); }},
    {"MouseLeave",
     [](TDoomedChart& d) {
       d.Chart->OnMouseLeave = [f = d.Destroy()](platform::TObject*) { f(); };
     },
     [](TDoomedChart& d) { d.Chart->MouseLeave(); }},
    {"ScalesRenderedInPaint",
     [](TDoomedChart& d) {
       // This case and the next two stop the same Paint at different stages: after the axes,
       // before the data and after the data. What remains to be skipped differs in each.
       d.Chart->OnScalesRendered = [f = d.Destroy()](platform::TObject*, platform::TCanvas*, int,
                                                     int) { f(); };
     },
     [](TDoomedChart& d) { d.Chart->Paint(); }},
    {"BeforeRenderDataInPaint",
     [](TDoomedChart& d) {
       d.Chart->OnBeforeRenderData = [f = d.Destroy()](platform::TObject*, platform::TCanvas*, int,
                                                       int) { f(); };
     },
     [](TDoomedChart& d) { d.Chart->Paint(); }},
    {"DataRenderedInPaint",
     [](TDoomedChart& d) {
       d.Chart->OnDataRendered = [f = d.Destroy()](platform::TObject*, platform::TCanvas*, int,
                                                   int) { f(); };
     },
     [](TDoomedChart& d) { d.Chart->Paint(); }},
    {"DataRenderedInShowItems",
     [](TDoomedChart& d) {
       d.Chart->OnDataRendered = [f = d.Destroy()](platform::TObject*, platform::TCanvas*, int,
                                                   int) { f(); };
     },
     [](TDoomedChart& d) { d.Chart->ShowItems(); }},
    {"DataRenderedInSetter",
     [](TDoomedChart& d) {
       // No explicit paint is needed in the trigger: outside a paint the setter repaints at once,
       // so the chart dies inside its own setter.
       d.Chart->OnDataRendered = [f = d.Destroy()](platform::TObject*, platform::TCanvas*, int,
                                                   int) { f(); };
     },
     [](TDoomedChart& d) { d.Chart->SetMarginLeft(60); }},
    {"ScaleTickDrawn",
     [](TDoomedChart& d) {
       // The first tick already destroys the chart, while the axes are still being drawn and
       // further ticks would follow.
       d.Chart->OnScaleTickDrawn = [f = d.Destroy()](platform::TObject*, platform::TCanvas*,
                                                     TScaleType, double, int, int) { f(); };
     },
     [](TDoomedChart& d) { d.Chart->Paint(); }},
    {"BeforeTickLabel",
     [](TDoomedChart& d) {
       d.Chart->OnBeforeTickLabel = [f = d.Destroy()](platform::TObject*, TScaleType, double,
                                                      std::string&) { f(); };
     },
     [](TDoomedChart& d) { d.Chart->Paint(); }},
    {"DataRenderedDuringCrossHairDrag",
     [](TDoomedChart& d) {
       // Destroys on the first call only. The count lives in the handler itself, so it is raised
       // before f runs and nothing captured is read after it.
       d.Chart->OnDataRendered = [f = d.Destroy(), n = 0](platform::TObject*, platform::TCanvas*,
                                                          int, int) mutable {
         if (++n == 1) f();
       };
     },
     [](TDoomedChart& d) { Pan(d, TMouseActMode::maDragCrossH); }},
    {"DataRenderedAfterClearItemsDropsAPicture",
     [](TDoomedChart& d) {
       // Named while nothing repaints, so the first attempt to read it is ClearItems'.
       d.Chart->SetAutoRedraw(false);
       d.Chart->BackGroundImg()->SetName("/nonexistent/picture.bmp");
       // Switched back on before the handler is installed, so that a repaint caused by the switch
       // cannot destroy the chart while the case is still being armed.
       d.Chart->SetAutoRedraw(true);
       d.Chart->OnDataRendered = [f = d.Destroy()](platform::TObject*, platform::TCanvas*, int,
                                                   int) { f(); };
     },
     [](TDoomedChart& d) { d.Chart->ClearItems(); }},
    {"ZoomPanAfterWheelZoom",
     [](TDoomedChart& d) {
       d.Chart->SetWheelZoom(true);
       d.Chart->SetViewHistory(true);
       d.Chart->OnZoomPan = [f = d.Destroy()](platform::TObject*) { f(); };
     },
     [](TDoomedChart& d) {
       // The wheel position is given in screen coordinates, hence the conversion of the client
       // point (150, 150).
       d.Chart->DoMouseWheel(TShiftState{}, 120, d.Chart->ClientToScreen({150, 150}));
     }},
    {"DataRenderedDuringWheelZoom",
     [](TDoomedChart& d) {
       // Both setters come before the handler. Were either to repaint with OnDataRendered armed,
       // the chart would be gone before the wheel is turned.
       d.Chart->SetWheelZoom(true);
       d.Chart->SetViewHistory(true);
       d.Chart->OnDataRendered = [f = d.Destroy()](platform::TObject*, platform::TCanvas*, int,
                                                   int) { f(); };
     },
     [](TDoomedChart& d) {
       d.Chart->DoMouseWheel(TShiftState{}, 120, d.Chart->ClientToScreen({150, 150}));
     }},
    {"ZoomPanAfterZoomBack",
     [](TDoomedChart& d) {
       d.Chart->SetViewHistory(true);
       d.Chart->SetKeyboardNavigation(true);
       std::uint16_t key = platform::VK_LEFT;
       // Moves the view once so that the history has something for ZoomBack to return to. The
       // handler is installed afterwards, otherwise this key press could already raise it.
       d.Chart->KeyDown(key, TShiftState{});
       d.Chart->OnZoomPan = [f = d.Destroy()](platform::TObject*) { f(); };
     },
     [](TDoomedChart& d) { d.Chart->ZoomBack(); }},
    {"KeyDownEvent",
     [](TDoomedChart& d) {
       d.Chart->SetKeyboardNavigation(true);
       d.Chart->OnKeyDown = [f = d.Destroy()](platform::TObject*, std::uint16_t&, TShiftState) {
         f();
       };
     },
     [](TDoomedChart& d) {
       // KeyDown takes the key by reference. The variable belongs to the trigger, so it outlives
       // the chart.
       std::uint16_t key = platform::VK_LEFT;
       d.Chart->KeyDown(key, TShiftState{});
     }},
    {"ZoomPanAfterKeyZoom",
     [](TDoomedChart& d) {
       d.Chart->SetKeyboardNavigation(true);
       d.Chart->SetViewHistory(true);
       d.Chart->OnZoomPan = [f = d.Destroy()](platform::TObject*) { f(); };
     },
     [](TDoomedChart& d) {
       char key = '+';
       d.Chart->KeyPress(key);
     }},
    {"DataRenderedDuringExport",
     [](TDoomedChart& d) {
       d.Chart->OnDataRendered = [f = d.Destroy()](platform::TObject*, platform::TCanvas*, int,
                                                   int) { f(); };
     },
     [](TDoomedChart& d) {
       // The target bitmap belongs to the trigger and is still there when the chart is destroyed
       // half-way through drawing into it.
       platform::TBitmap picture;
       d.Chart->RenderPicture(picture, 300, 200);
     }},
    {"DataRenderedDuringAutoRange",
     [](TDoomedChart& d) {
       d.Chart->OnDataRendered = [f = d.Destroy()](platform::TObject*, platform::TCanvas*, int,
                                                   int) { f(); };
     },
     [](TDoomedChart& d) { d.Chart->AutoRange(0, 10); }},
};

// The popup menu handler clicks the menu's first item, as a user would.
void RightClickWithMenuHandler(TDoomedChart& D) {
  // The menu handler is shared by the whole program, so the previous one is put back at the end.
  // That step uses nothing of the chart and runs whether or not the chart survived.
  const platform::TPopupMenuHandler previous =
      platform::SetPopupMenuHandler([](platform::TPopupMenu& Menu, platform::TPoint) {
        // The click may destroy the chart together with the menu it owns, so Menu is not read
        // again after it. A menu without items is left alone.
        if (Menu.Items()->Count() > 0) Menu.Items()->Items(0)->Click();
      });
  Steps(D,
        {[](TCustomPlotvane& C) {
           C.WMButtonDown(TMouseButton::mbRight, TShiftState{TShiftStateItem::ssRight}, 150, 150);
         },
         [](TCustomPlotvane& C) { C.WMButtonUp(TMouseButton::mbRight, TShiftState{}, 150, 150); }});
  platform::SetPopupMenuHandler(previous);
}

// A menu the chart owns, with one item.
platform::TMenuItem* OwnedMenu(TCustomPlotvane& Chart) {
  // The chart owns the menu and the menu owns the item, so both go when the chart does. The
  // pointer returned is for arming only and must not be used after that.
  auto* menu = Chart.Create<platform::TPopupMenu>();
  auto* item = menu->Create<platform::TMenuItem>();
  // Create settles only who owns the item; Add puts it in the list that the menu handler counts
  // and clicks.
  menu->Items()->Add(item);
  Chart.SetPopupMenu(menu);
  return item;
}

// Same form as the table above, run under a prefix of its own, so names have to be unique only
// within this table.
const TDestroyCase kPlatformDestroyCases[] = {
    {"ViewChangeOnThePanRelease",
     [](TDoomedChart& d) {
       d.Chart->SetViewHistory(true);
       d.Chart->OnViewChange = [f = d.Destroy()](platform::TObject*) { f(); };
     },
     [](TDoomedChart& d) {
       // Pan leaves the button down, and the release follows at the last point of the drag. If the
       // event came during the moves instead, Steps would skip the release and the case would
       // still pass.
       Pan(d, TMouseActMode::maPan);
       Steps(d, {[](TCustomPlotvane& C) {
               C.MouseUp(TMouseButton::mbLeft, TShiftState{}, 180, 170);
             }});
     }},
    {"ViewChangeOnTheZoomDragRelease",
     [](TDoomedChart& d) {
       d.Chart->SetViewHistory(true);
       d.Chart->OnViewChange = [f = d.Destroy()](platform::TObject*) { f(); };
     },
     [](TDoomedChart& d) {
       Pan(d, TMouseActMode::maZoomDrag);
       Steps(d, {[](TCustomPlotvane& C) {
               C.WMButtonUp(TMouseButton::mbLeft, TShiftState{}, 180, 170);
             }});
     }},
    {"CanResize",
     [](TDoomedChart& d) {
       // Raised by SetBounds. The new size of 500 by 400 differs from the 400 by 300 the chart was
       // made with, so there is a real change to announce.
       d.Chart->OnCanResize = [f = d.Destroy()](platform::TObject*, int&, int&, bool&) { f(); };
     },
     [](TDoomedChart& d) { d.Chart->SetBounds(0, 0, 500, 400); }},
    {"Resize",
     [](TDoomedChart& d) { d.Chart->OnResize = [f = d.Destroy()](platform::TObject*) { f(); }; },
     [](TDoomedChart& d) { d.Chart->SetBounds(0, 0, 500, 400); }},
    {"ResizeWhileIsometric",
     [](TDoomedChart& d) {
       d.Chart->SetIsometric(true);
       d.Chart->OnResize = [f = d.Destroy()](platform::TObject*) { f(); };
     },
     [](TDoomedChart& d) { d.Chart->SetBounds(0, 0, 500, 400); }},
    {"ContextPopupOnTheRightRelease",
     [](TDoomedChart& d) {
       // The menu has an item without a click handler. It is there so that the right release has
       // something to go on to after the context event, by which time chart and menu are both
       // gone.
       OwnedMenu(*d.Chart);
       d.Chart->OnContextPopup = [f = d.Destroy()](platform::TObject*, platform::TPoint, bool&) {
         f();
       };
     },
     RightClickWithMenuHandler},
    {"OwnedMenusItem",
     [](TDoomedChart& d) {
       // Here the item destroys its own owner's owner: the chart takes the menu with it, and the
       // menu the item whose Click is still running.
       OwnedMenu(*d.Chart)->OnClick = [f = d.Destroy()](platform::TObject*) { f(); };
     },
     RightClickWithMenuHandler},
    {"WheelWithWheelDownHandler",
     [](TDoomedChart& d) {
       d.Chart->OnMouseWheel = [f = d.Destroy()](platform::TObject*, TShiftState, int,
                                                 platform::TPoint, bool&) { f(); };
       // Gives the chart a second event to look for after the first. OnMouseWheel leaves its bool
       // untouched, so the turn is not marked as handled, and the negative delta points to the
       // wheel-down event, whose handler died with the chart.
       d.Chart->OnMouseWheelDown = [](platform::TObject*, TShiftState, platform::TPoint, bool&) {};
     },
     [](TDoomedChart& d) {
       d.Chart->DoMouseWheel(TShiftState{}, -120, {150, 150});
     }},
    {"DataRenderedDuringSaveToFile",
     [](TDoomedChart& d) {
       d.Chart->OnDataRendered = [f = d.Destroy()](platform::TObject*, platform::TCanvas*, int,
                                                   int) { f(); };
     },
     [](TDoomedChart& d) {
       // The process id keeps test processes running side by side off each other's file: process
       // 4321 uses plotvane-doomed-4321.png.
       const auto file = std::filesystem::temp_directory_path() /
                         ("plotvane-doomed-" + std::to_string(::getpid()) + ".png");
       d.Chart->SaveToFile(file.string());
       // Does not depend on whether anything was written, since removing a file that does not
       // exist is not an error.
       std::filesystem::remove(file);
     }},
    {"DataRenderedDuringCopyToClipboard",
     [](TDoomedChart& d) {
       d.Chart->OnDataRendered = [f = d.Destroy()](platform::TObject*, platform::TCanvas*, int,
                                                   int) { f(); };
     },
     [](TDoomedChart& d) { d.Chart->CopyToClipboard(); }},
    {"RightReleaseOfAZoomWindow",
     [](TDoomedChart& d) {
       OwnedMenu(*d.Chart);
       d.Chart->OnMouseUp = [f = d.Destroy()](platform::TObject*, TMouseButton, TShiftState, int,
                                              int) { f(); };
     },
     [](TDoomedChart& d) {
       // The left button starts a zoom window and is never released; the right click arrives in
       // the middle of it. The right release raises OnMouseUp, which destroys the chart while a
       // popup menu is also assigned to it.
       d.Chart->SetMouseAction(TMouseActMode::maZoomWindPos);
       d.Chart->WMButtonDown(TMouseButton::mbLeft, kLeft, 100, 100);
       RightClickWithMenuHandler(d);
     }},
};

// The table cases run as Events/DestroyFromEvent and PlatformEvents/DestroyFromEvent. The plain
// tests below that reuse the bare name therefore form a suite of their own and do not clash with
// this fixture.
class DestroyFromEvent : public ::testing::TestWithParam<TDestroyCase> {};

TEST_P(DestroyFromEvent, ChartReturnsWithoutTouchingItself) {
  TDoomedChart doomed;
  GetParam().Arm(doomed);
  GetParam().Trigger(doomed);
  // Shows only that the handler ran. Use of the dead chart is left to the sanitizer to report, so
  // an ordinary build proves less.
  EXPECT_EQ(doomed.Chart, nullptr) << "the event never ran";
}

INSTANTIATE_TEST_SUITE_P(Events, DestroyFromEvent, ::testing::ValuesIn(kDestroyCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });
INSTANTIATE_TEST_SUITE_P(PlatformEvents, DestroyFromEvent,
                         ::testing::ValuesIn(kPlatformDestroyCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A user's paint destroys the source of its group while the group is being repainted: the rest
// of the notification must not read the dead source, and the other users carry on alone.
TEST(DestroyFromEvent, DataSourceDestroyedDuringGroupRepaint) {
  auto source = MakePaintableChart();
  auto user1 = MakePaintableChart();
  auto user2 = MakePaintableChart();
  user1->SetUseDataOf(source.get());
  user2->SetUseDataOf(source.get());
  user1->MoveTo(0, 0);
  user1->LineTo(1, 1);
  // Installed after the two drawing calls, so that neither can raise it. Should it run again
  // later, resetting the empty pointer does nothing.
  user1->OnDataRendered = [&](platform::TObject*, platform::TCanvas*, int, int) { source.reset(); };
  // Started from user2 so that the source is neither the chart that notifies nor the one whose
  // handler runs, but a third member of the group.
  user2->ShowItems();
  ASSERT_EQ(source, nullptr);
  EXPECT_EQ(user1->DataSource(), nullptr);
  EXPECT_EQ(user2->DataSource(), nullptr);
  // Both still count the MoveTo and the LineTo made through user1, so losing the source costs
  // neither user the shared items.
  EXPECT_EQ(user1->ItemCount(), 2);
  EXPECT_EQ(user2->ItemCount(), 2);
}

// A user's paint destroys the chart whose ShowItems is notifying the group.
TEST(DestroyFromEvent, NotifyingChartDestroyedDuringGroupRepaint) {
  auto source = MakePaintableChart();
  auto user = MakePaintableChart();
  user->SetUseDataOf(source.get());
  std::unique_ptr<TCountingPlotvane> notifier = MakePaintableChart();
  notifier->SetUseDataOf(source.get());
  user->OnDataRendered = [&](platform::TObject*, platform::TCanvas*, int, int) {
    notifier.reset();
  };
  // Repaints the group, and user's handler then destroys the notifier while this very call is
  // still running on it.
  notifier->ShowItems();
  EXPECT_EQ(notifier, nullptr);
  // Two users were registered. The count of one shows that the notifier took itself off the list
  // as it was destroyed.
  EXPECT_EQ(source->DataUserCount(), 1);
}

// While a chart copies another, the other's paint makes the copy paint, and a tick of the copy
// destroys the other chart. The copy's scales must report their ticks to the copy from the moment
// they are copied, never through the source chart, which is gone before the copy's scale is done.
TEST(DestroyFromEvent, SourceDestroyedByATickOfTheCopyWhileCopying) {
  auto source = MakePaintableChart();
  auto copy = MakePaintableChart();
  bool armed = false;
  source->OnDataRendered = [&](platform::TObject*, platform::TCanvas*, int, int) {
    if (armed) return;
    // Set before the paint, not after: it opens the way for the tick handler during that paint,
    // and keeps a further paint of the source from starting another one of the copy.
    armed = true;
    copy->Paint();
  };
  source->OnScaleTickDrawn = [&](platform::TObject*, platform::TCanvas*, TScaleType, double, int,
                                 int) {
    // Ticks that the source draws before its own data is rendered must not count, or it would be
    // gone before the copy has painted at all. After the first reset, later ticks find the pointer
    // empty.
    if (armed) source.reset();
  };
  copy->Assign(source.get());
  EXPECT_TRUE(armed);
  EXPECT_EQ(source, nullptr);
  // Replaces the copied handler with one that records who sends the ticks. Each sender has to be
  // the copy, which shows that no link to the destroyed source remains.
  std::vector<platform::TObject*> senders;
  copy->OnScaleTickDrawn = [&](platform::TObject* Sender, platform::TCanvas*, TScaleType, double,
                               int, int) { senders.push_back(Sender); };
  copy->Paint();
  ASSERT_FALSE(senders.empty());
  for (platform::TObject* sender : senders)
    EXPECT_EQ(sender, copy.get());
}

// A setter called from a paint event asks for a repaint while the paint runs. It must neither
// recurse nor be lost: the paint in progress finishes, then the chart paints once more with the
// new value, and that pass does not start a third one.
TEST(RepaintDuringPaint, SetterInDataRenderedRepaintsOnceAfterThePaint) {
  auto chart = MakePaintableChart(200, 150);
  int rendered = 0;
  int depth = 0, maxDepth = 0;
  chart->OnBeforeRenderData = [&](platform::TObject*, platform::TCanvas*, int, int) {
    // The depth rises here and falls at the end of OnDataRendered. A paint nested inside the
    // setter would start before that fall and bring the maximum to 2.
    maxDepth = std::max(maxDepth, ++depth);
  };
  chart->OnDataRendered = [&](platform::TObject*, platform::TCanvas*, int, int) {
    ++rendered;
    // Comes before the depth is lowered, so that a nested paint would be caught. The second pass
    // sets the same red again, which must not ask for another repaint.
    chart->SetChartColor(platform::clRed);
    --depth;
  };
  chart->Paint();
  EXPECT_EQ(rendered, 2);
  EXPECT_EQ(maxDepth, 1);
  // The follow-up pass shows the colour set by the handler.
  EXPECT_EQ(chart->Canvas()->Pixel(chart->MarginLeft() + 5, chart->MarginTop() + 5),
            platform::clRed);
}

TEST(RepaintDuringPaint, RequestsDuringOnePaintAreMergedIntoOne) {
  auto chart = MakePaintableChart(200, 150);
  int rendered = 0;
  chart->OnScalesRendered = [&](platform::TObject*, platform::TCanvas*, int, int) {
    ++rendered;
    // Three setters ask for a repaint in a single pass. Merged they give one more pass, two in
    // all; one pass per request would give four.
    chart->SetGridColor(platform::clBlue);
    chart->SetCaption("changed");
    chart->SetWindColor(platform::clGreen);
  };
  chart->Paint();
  EXPECT_EQ(rendered, 2);
  // The corner lies outside the data area, so it shows the window colour from the last of the
  // three setters.
  EXPECT_EQ(chart->Canvas()->Pixel(1, 1), platform::clGreen);
}

// Deferring applies only inside a paint: setters outside one still repaint at once, each time.
TEST(RepaintDuringPaint, OutsideAPaintSettersStillRepaintAtOnce) {
  auto chart = MakePaintableChart(200, 150);
  // Discards what was counted while the chart was being made. Two different colours then have to
  // give two background passes.
  chart->Backgrounds = 0;
  chart->SetChartColor(platform::clRed);
  chart->SetChartColor(platform::clBlue);
  EXPECT_EQ(chart->Backgrounds, 2);
}

// A picture that cannot be loaded clears its name, whose notification asks for a repaint from
// inside the background step; the paint in progress completes, then one more pass follows.
TEST(RepaintDuringPaint, MissingPictureRepaintsOnceMore) {
  auto chart = MakePaintableChart(200, 150);
  chart->Backgrounds = 0;
  // No call to Paint is needed. Setting the name causes the first pass, the failed load clears the
  // name and asks for the second, and that one finds no picture left to load.
  chart->BackGroundImg()->SetName("/nonexistent/picture.bmp");
  EXPECT_EQ(chart->Backgrounds, 2);
  EXPECT_EQ(chart->BackGroundImg()->Name(), "");
}

}  // namespace
}  // namespace zrb
