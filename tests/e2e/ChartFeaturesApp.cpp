// A window holding one chart with wheel zoom, the view history and keyboard navigation on, and a
// check box above it, for the real-window test of those. It writes to the file named by its first
// argument where the chart is on the screen, and after every range change the ranges of layer 1 and
// whether the chart has the focus.
#include <charconv>
#include <cstdio>
#include <string>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/Application.h"
#include "plotvane/platform/Forms.h"
#include "plotvane/platform/StdCtrls.h"
#include "tests/support/AppLog.h"

using namespace platform;

namespace {

using testsupport::Log;
using testsupport::logFile;
using testsupport::Number;

class TFeaturesForm : public TForm {
 public:
  explicit TFeaturesForm(TComponent* AOwner) : TForm(AOwner) {
    Chart = Create<zrb::TPlotvane>();
    Box = Create<TCheckBox>();
    ReadState([&] {
      SetBounds(100, 80, 608, 508);
      SetCaption("Plotvane features test");
      Chart->SetBounds(0, 0, 600, 480);
      Chart->SetAlign(TAlign::alClient);
      // Beside the chart in the focus chain, so that Tab has somewhere to go.
      Box->SetBounds(0, 0, 120, 20);
      Box->SetAlign(TAlign::alTop);
      Box->SetCaption("Box");
      Chart->Scale1X()->SetRangeLow(0);
      Chart->Scale1X()->SetRangeHigh(100);
      Chart->Scale1Y()->SetRangeLow(-1);
      Chart->Scale1Y()->SetRangeHigh(1);
    });
    Chart->SetWheelZoom(true);
    Chart->SetViewHistory(true);
    Chart->SetKeyboardNavigation(true);
    Chart->OnZoomPan = [this](TObject*) {
      const zrb::TScaleProps& x = *Chart->Scale1X();
      const zrb::TScaleProps& y = *Chart->Scale1Y();
      Log("Range " + Number(x.RangeLow()) + " " + Number(y.RangeLow()) + " " +
          Number(x.RangeHigh()) + " " + Number(y.RangeHigh()));
    };
    Box->OnClick = [this](TObject*) { Log(Box->Checked() ? "Box checked" : "Box unchecked"); };
    Chart->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
      Log(Chart->Focused() ? "Down focused" : "Down");
    };
    OnShow = [this](TObject*) {
      const TPoint origin = Chart->ClientToScreen(TPoint{});
      Log("Origin " + std::to_string(origin.X) + " " + std::to_string(origin.Y));
      const zrb::TChartArea area = Chart->ChartArea();
      Log("Area " + std::to_string(area.Left) + " " + std::to_string(area.Top) + " " +
          std::to_string(area.Right) + " " + std::to_string(area.Bottom));
      Log("OnShow");
    };
  }
  zrb::TPlotvane* Chart;
  TCheckBox* Box;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (logFile = std::fopen(argv[1], "w")) == nullptr) return 2;
  Application().Initialize();
  TFeaturesForm* form = nullptr;
  Application().CreateForm(form);
  Application().Run();
  Log("Ended");
  std::fclose(logFile);
  return 0;
}
