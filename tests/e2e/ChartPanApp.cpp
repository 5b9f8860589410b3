// A window holding one chart that pans with the mouse, for the real-window pan test. It plots a
// red curve on layer 1 and writes what happened, one line each, to the file named by its first
// argument: where the chart is on the screen, its paints, and every pan step with the pixel the
// drag started from and the pixel the mouse was at.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/Application.h"
#include "plotvane/platform/Forms.h"
#include "tests/support/AppLog.h"

using namespace platform;

namespace {

using testsupport::Log;
using testsupport::logFile;
using testsupport::Number;

std::string At(int X, int Y) {
  return std::to_string(X) + " " + std::to_string(Y);
}

class TLoggedPlotvane : public zrb::TPlotvane {
 public:
  using TPlotvane::TPlotvane;
  void Paint() override {
    TPlotvane::Paint();
    if (HandleAllocated() && !SuppressPaint()) Log("Paint");
  }
};

class TPanForm : public TForm {
 public:
  explicit TPanForm(TComponent* AOwner) : TForm(AOwner) {
    Chart = Create<TLoggedPlotvane>();
    ReadState([&] {
      SetBounds(100, 80, 608, 508);
      SetCaption("Plotvane pan test");
      Chart->SetBounds(0, 0, 600, 480);
      Chart->SetAlign(TAlign::alClient);
      Chart->SetMouseAction(zrb::TMouseActMode::maPan);
      Chart->Scale1X()->SetRangeLow(0);
      Chart->Scale1X()->SetRangeHigh(100);
      Chart->Scale1Y()->SetRangeLow(-1);
      Chart->Scale1Y()->SetRangeHigh(1);
    });
    Chart->OnMouseMove = [this](TObject*, TShiftState, int X, int Y) { FMouse = TPoint{X, Y}; };
    Chart->OnZoomPan = [this](TObject*) {
      const zrb::TDragStart& start = Chart->DragStart(1);
      Log("ZoomPan " + At(start.X, start.Y) + " " + At(FMouse.X, FMouse.Y) + " " +
          Number(Chart->Scale1X()->RangeLow()) + " " + Number(Chart->Scale1Y()->RangeLow()));
    };
    OnShow = [this](TObject*) {
      Chart->ClearItems();
      Chart->SetDataColor(clRed);
      Chart->MoveTo(0, 0);
      for (int i = 1; i <= 400; ++i)
        Chart->LineTo(i * 0.25, 0.8 * std::sin(i * 0.25 / 6.0));
      Chart->ShowItems();
      const TPoint origin = Chart->ClientToScreen(TPoint{});
      Log("Origin " + At(origin.X, origin.Y));
      const zrb::TChartArea area = Chart->ChartArea();
      Log("Area " + At(area.Left, area.Top) + " " + At(area.Right, area.Bottom));
      Log("OnShow");
    };
  }
  TLoggedPlotvane* Chart;

 private:
  TPoint FMouse;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (logFile = std::fopen(argv[1], "w")) == nullptr) return 2;
  Application().Initialize();
  TPanForm* form = nullptr;
  Application().CreateForm(form);
  Application().Run();
  Log("Ended");
  std::fclose(logFile);
  return 0;
}
