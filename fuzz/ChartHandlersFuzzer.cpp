// Event handlers that change or destroy the charts that raised them, for every event the charts
// and the platform raise: painting, the mouse and its drags, the wheel, keys, the view history,
// resizing, the context menu and its items, dragging one chart onto the other.
#include "FuzzEvents.h"

namespace {

using zrb::TPlotvane;

fuzz::TChartSlot slotA, slotB;

struct TContext {
  fuzz::TFuzzInput* In;
  fuzz::TDesk* Desk;
  fuzz::TMouseState Mouse[2];
  int Depth = 0;
  int Calls = 0;
  // Inside a handler of an event whose sender does not yet survive its destruction (a known
  // fault, named "destroy-in-<event>" in FUZZ_KNOWN): nothing nested in it destroys a chart.
  int Sparing = 0;
};
TContext* context = nullptr;

// What a handler does, decided by the next byte: nothing, destroy a chart, or run an operation
// on one. Handlers nest (an operation raises events) only a few levels and a bounded number of
// times, so every input ends.
void Handle() {
  TContext* ctx = context;
  if (ctx == nullptr || ctx->Depth >= 3 || ++ctx->Calls > 48) return;
  ++ctx->Depth;
  fuzz::TFuzzInput& in = *ctx->In;
  TPlotvane* a = slotA.Chart.get();
  TPlotvane* b = slotB.Chart.get();
  switch (in.Range(0, 9)) {
    case 0:
      if (!ctx->Sparing && !fuzz::SpareCharts()) slotA.Chart.reset();
      break;
    case 1:
      if (!ctx->Sparing && !fuzz::SpareCharts()) slotB.Chart.reset();
      break;
    case 2:
    case 3:
      if (a) fuzz::ChartOperation(in, *a, b, true);
      break;
    case 4:
      if (b) fuzz::ChartOperation(in, *b, a, true);
      break;
    case 5:
      if (a) fuzz::UserOperation(in, *a, ctx->Mouse[0], ctx->Desk, &slotA);
      break;
    default:
      break;
  }
  --ctx->Depth;
}

// Handle for an event named Event: sparing the charts while its fault is known.
void HandleEvent(const char* Event) {
  const bool spare = fuzz::KnownFault(std::string("destroy-in-") + Event);
  context->Sparing += spare;
  Handle();
  context->Sparing -= spare;
}

// A number a handler hands back through a reference: mostly left alone, sometimes changed.
int Answer(int Value) {
  fuzz::Did("resize-event");
  fuzz::TFuzzInput& in = *context->In;
  return in.OneIn(4) ? (in.OneIn(4) ? in.Int() : Value + in.Range(-40, 40)) : Value;
}

// Every event of Chart runs Handle. The handlers capture nothing of the chart, so destroying it
// (and with it the handler being run) leaves Handle with everything it uses.
void Arm(TPlotvane& Chart) {
  using namespace platform;
  const auto any = [](auto&&...) { Handle(); };
  Chart.OnZoomPan = any;
  Chart.OnRubberBand = any;
  Chart.OnCrossHairMove = any;
  Chart.OnTextLabelMove = any;
  Chart.OnMouseMoveInChart = any;
  Chart.OnMouseEnter = any;
  Chart.OnMouseLeave = any;
  Chart.OnScalesRendered = any;
  Chart.OnBeforeRenderData = any;
  Chart.OnDataRendered = any;
  Chart.OnScaleTickDrawn = any;
  Chart.OnBeforeTickLabel = [](TObject*, zrb::TScaleType, double, std::string& Label) {
    if (context->In->OneIn(8)) Label = context->In->Text();
    Handle();
  };
  Chart.OnViewChange = any;
  Chart.OnClick = [](TObject*) { HandleEvent("click"); };
  Chart.OnDblClick = [](TObject*) { HandleEvent("click"); };
  Chart.OnMouseDown = any;
  Chart.OnMouseMove = any;
  Chart.OnMouseUp = [](TObject*, TMouseButton, TShiftState, int, int) { HandleEvent("release"); };
  Chart.OnMouseWheel = [](TObject*, TShiftState, int, TPoint, bool& Handled) {
    Handled = context->In->OneIn(4);
    HandleEvent("wheel");
  };
  Chart.OnMouseWheelDown = [](TObject*, TShiftState, TPoint, bool& Handled) {
    Handled = context->In->OneIn(4);
    HandleEvent("wheel");
  };
  Chart.OnMouseWheelUp = Chart.OnMouseWheelDown;
  Chart.OnResize = [](TObject*) { HandleEvent("resize"); };
  Chart.OnCanResize = [](TObject*, int& NewWidth, int& NewHeight, bool& Resize) {
    NewWidth = Answer(NewWidth);
    NewHeight = Answer(NewHeight);
    Resize = !context->In->OneIn(8);
    HandleEvent("resize");
  };
  Chart.OnConstrainedResize = [](TObject*, int& MinWidth, int& MinHeight, int& MaxWidth,
                                 int& MaxHeight) {
    MinWidth = Answer(MinWidth);
    MinHeight = Answer(MinHeight);
    MaxWidth = Answer(MaxWidth);
    MaxHeight = Answer(MaxHeight);
    HandleEvent("resize");
  };
  Chart.OnContextPopup = [](TObject*, TPoint, bool& Handled) {
    Handled = context->In->OneIn(2);
    HandleEvent("context-popup");
  };
  Chart.OnStartDrag = any;
  Chart.OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& Accept) {
    Accept = !context->In->OneIn(4);
    Handle();
  };
  Chart.OnDragDrop = any;
  Chart.OnEndDrag = any;
  Chart.OnKeyDown = [](TObject*, std::uint16_t& Key, TShiftState) {
    if (context->In->OneIn(8)) Key = 0;
    Handle();
  };
  Chart.OnKeyUp = any;
  Chart.OnKeyPress = [](TObject*, char& Key) {
    if (context->In->OneIn(8)) Key = 0;
    Handle();
  };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietPlatform();
  fuzz::InstallMenuChooser();
  fuzz::HandlersArmed() = true;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static fuzz::TDesk desk;
  static bool menusArmed = false;
  if (!menusArmed) {
    menusArmed = true;
    for (int k = 0; k < 6; ++k)
      desk.Item(k)->OnClick = [](platform::TObject*) { Handle(); };
    desk.Menu(0)->OnPopup = desk.Menu(1)->OnPopup = [](platform::TObject*) { Handle(); };
  }
  fuzz::TFuzzInput in(Data, Size);
  fuzz::NewInput();
  TContext ctx{&in, &desk, {}};
  context = &ctx;
  int w, h;
  fuzz::ChartSize(in, w, h);
  TPlotvane& a = slotA.Take(w, h);
  TPlotvane& b = slotB.Take(w, h);
  desk.Seat(&a, &b);
  a.MoveTo(0, 0);
  a.LineTo(1, 1);
  if (in.Bool()) b.SetUseDataOf(&a);
  Arm(a);
  if (in.Bool()) Arm(b);
  for (int n = 0; n < 96 && !in.Empty() && (slotA.Chart || slotB.Chart); ++n) {
    ctx.Calls = 0;
    const bool first = slotA.Chart && (in.Bool() || !slotB.Chart);
    TPlotvane& chart = first ? *slotA.Chart : *slotB.Chart;
    TPlotvane* other = first ? slotB.Chart.get() : slotA.Chart.get();
    fuzz::TChartSlot& slot = first ? slotA : slotB;
    // The platform catches what escapes an event (a logarithmic range that cannot be mapped).
    try {
      fuzz::Step(in, chart, [&] {
        if (in.Bool())
          fuzz::UserOperation(in, chart, ctx.Mouse[first ? 0 : 1], &desk, &slot);
        else
          fuzz::ChartOperation(in, chart, other, true);
      });
    } catch (const std::exception&) {
    }
  }
  // Handlers go first: letting go of the mouse and the drag raises events.
  for (fuzz::TChartSlot* slot : {&slotA, &slotB})
    if (slot->Chart) fuzz::ClearHandlers(*slot->Chart);
  context = nullptr;
  platform::CancelDrag();
  if (slotA.Chart) fuzz::LetGo(*slotA.Chart, ctx.Mouse[0]);
  if (slotB.Chart) fuzz::LetGo(*slotB.Chart, ctx.Mouse[1]);
  try {
    if (slotB.Chart && slotB.Chart->UseDataOf()) slotB.Chart->SetUseDataOf(nullptr);
    if (slotA.Chart && slotA.Chart->UseDataOf()) slotA.Chart->SetUseDataOf(nullptr);
  } catch (const std::exception&) {
  }
  return 0;
}
