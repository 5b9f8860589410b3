// Event handlers that change or destroy the charts that raised them, while the charts pan, zoom,
// paint and share their data.
#include "FuzzChart.h"

namespace {

using zrb::TPlotvane;

struct TContext {
  fuzz::TFuzzInput* In;
  std::unique_ptr<TPlotvane> A;
  std::unique_ptr<TPlotvane> B;
  int Depth = 0;
  int Calls = 0;
};

// What a handler does, decided by the next byte: nothing, destroy a chart, or run an operation
// on one. Handlers nest (an operation raises events) only a few levels and a bounded number of
// times, so every input ends.
void Handle(TContext* Ctx) {
  if (Ctx->Depth >= 3 || ++Ctx->Calls > 64) return;
  ++Ctx->Depth;
  switch (Ctx->In->Range(0, 7)) {
    case 0:
      Ctx->A.reset();
      break;
    case 1:
      Ctx->B.reset();
      break;
    case 2:
    case 3:
      if (Ctx->A) fuzz::ChartOperation(*Ctx->In, *Ctx->A, Ctx->B.get());
      break;
    case 4:
      if (Ctx->B) fuzz::ChartOperation(*Ctx->In, *Ctx->B, Ctx->A.get());
      break;
    default:
      break;
  }
  --Ctx->Depth;
}

// Every event of Chart calls Handle. The handlers keep only the context pointer, so destroying the
// chart (and with it the handler being run) leaves Handle with everything it uses.
void Arm(TPlotvane& Chart, TContext* Ctx) {
  Chart.OnZoomPan = [Ctx](platform::TObject*) { Handle(Ctx); };
  Chart.OnRubberBand = [Ctx](platform::TObject*, int, double, double, double, double) {
    Handle(Ctx);
  };
  Chart.OnCrossHairMove = [Ctx](platform::TObject*, zrb::TCrossHair*) { Handle(Ctx); };
  Chart.OnTextLabelMove = [Ctx](platform::TObject*, zrb::TTextLabel*) { Handle(Ctx); };
  Chart.OnMouseMoveInChart = [Ctx](platform::TObject*, bool, platform::TShiftState, double,
                                   double) { Handle(Ctx); };
  Chart.OnMouseEnter = [Ctx](platform::TObject*) { Handle(Ctx); };
  Chart.OnMouseLeave = [Ctx](platform::TObject*) { Handle(Ctx); };
  const auto render = [Ctx](platform::TObject*, platform::TCanvas*, int, int) { Handle(Ctx); };
  Chart.OnScalesRendered = render;
  Chart.OnBeforeRenderData = render;
  Chart.OnDataRendered = render;
  Chart.OnScaleTickDrawn = [Ctx](platform::TObject*, platform::TCanvas*, zrb::TScaleType, double,
                                 int, int) { Handle(Ctx); };
  Chart.OnBeforeTickLabel = [Ctx](platform::TObject*, zrb::TScaleType, double, std::string&) {
    Handle(Ctx);
  };
  Chart.OnMouseDown = [Ctx](platform::TObject*, platform::TMouseButton, platform::TShiftState, int,
                            int) { Handle(Ctx); };
  Chart.OnMouseMove = [Ctx](platform::TObject*, platform::TShiftState, int, int) { Handle(Ctx); };
  Chart.OnMouseUp = [Ctx](platform::TObject*, platform::TMouseButton, platform::TShiftState, int,
                          int) { Handle(Ctx); };
}

void MouseOrPaint(fuzz::TFuzzInput& In, TPlotvane& C) {
  const platform::TShiftState shift = In.Bool()
                                          ? platform::TShiftState{platform::TShiftStateItem::ssLeft}
                                          : platform::TShiftState{};
  const int x = In.Range(-20, 420), y = In.Range(-20, 320);
  switch (In.Range(0, 6)) {
    case 0:
      C.SetMouseAction(static_cast<zrb::TMouseActMode>(In.Range(0, 14)));
      break;
    case 1:
      C.MouseDown(In.Bool() ? platform::TMouseButton::mbLeft : platform::TMouseButton::mbRight,
                  shift, x, y);
      break;
    case 2:
      C.MouseUp(In.Bool() ? platform::TMouseButton::mbLeft : platform::TMouseButton::mbRight, shift,
                x, y);
      break;
    case 3:
      C.WMMouseMove(platform::TWMMouseMove{shift, static_cast<std::int16_t>(x),
                                           static_cast<std::int16_t>(y)});
      break;
    case 4:
      In.Bool() ? C.MouseEnter() : C.MouseLeave();
      break;
    default:
      C.Paint();
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  TContext ctx{&in, fuzz::MakeChart(in), fuzz::MakeChart(in)};
  ctx.A->MoveTo(0, 0);
  ctx.A->LineTo(1, 1);
  if (in.Bool()) ctx.B->SetUseDataOf(ctx.A.get());
  Arm(*ctx.A, &ctx);
  if (in.Bool()) Arm(*ctx.B, &ctx);
  for (int n = 0; n < 128 && !in.Empty() && (ctx.A || ctx.B); ++n) {
    ctx.Calls = 0;
    TPlotvane* chart = ctx.A && (in.Bool() || !ctx.B) ? ctx.A.get() : ctx.B.get();
    TPlotvane* other = chart == ctx.A.get() ? ctx.B.get() : ctx.A.get();
    // The platform catches what escapes an event (a logarithmic range that cannot be mapped).
    try {
      if (in.Bool())
        MouseOrPaint(in, *chart);
      else
        fuzz::ChartOperation(in, *chart, other);
    } catch (const std::exception&) {
    }
  }
  return 0;
}
