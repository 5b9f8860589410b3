// Two charts side by side in a splitter: a week of hourly temperatures on a date/time axis, and
// a growth curve on a logarithmic axis. Drag to pan, Shift+drag to zoom into a window, double
// click to fit the curve again. The wheel zooms about the cursor; with a chart focused (click it),
// the arrow keys pan, + and - zoom, Backspace and Shift+Backspace step back and forward through
// the views, Home returns to the first one, Ctrl+S saves the chart as chart.svg and Ctrl+C copies
// it to the clipboard.
//
//   two_charts                 shows the window
//   two_charts --grab FILE.png shows it, saves what it shows to FILE.png and exits
#include <plotvane/PlotvaneWidget.h>
#include <QApplication>
#include <QSplitter>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using platform::TShiftStateItem;
using zrb::TMouseActMode;

// Plain drags pan; a drag with Shift held draws a zoom window; a double click fits the data.
void UseMouseToPanAndZoom(zrb::TPlotvane& chart) {
  chart.SetMouseAction(TMouseActMode::maPan);
  chart.OnMouseDown = [&chart](platform::TObject*, platform::TMouseButton,
                               platform::TShiftState shift, int, int) {
    chart.SetMouseAction(shift.Contains(TShiftStateItem::ssShift) ? TMouseActMode::maZoomWindPos
                                                                  : TMouseActMode::maPan);
  };
  chart.OnDblClick = [&chart](platform::TObject*) { chart.AutoRange(1, 5); };
  chart.SetWheelZoom(true);
  chart.SetViewHistory(true);
  chart.SetKeyboardNavigation(true);
  chart.OnKeyDown = [&chart](platform::TObject*, std::uint16_t& key, platform::TShiftState shift) {
    if (!shift.Contains(TShiftStateItem::ssCtrl)) return;
    if (key == 'S') chart.SaveToFile("chart.svg");
    if (key == 'C') chart.CopyToClipboard();
  };
}

// Days since 1899-12-30, the chart's date/time values.
double DateValue(std::chrono::year_month_day date) {
  using std::chrono::sys_days;
  constexpr std::chrono::year_month_day epoch{std::chrono::year{1899}, std::chrono::December,
                                              std::chrono::day{30}};
  return (sys_days{date} - sys_days{epoch}).count();
}

void PlotWeekOfTemperatures(zrb::TPlotvane& chart) {
  const double start =
      DateValue({std::chrono::year{2024}, std::chrono::March, std::chrono::day{4}});
  chart.SetCaption("Hourly temperature, one week");
  chart.Scale1X()->SetRangeLow(start);
  chart.Scale1X()->SetRangeHigh(start + 7);
  chart.Scale1X()->SetLabelType(zrb::TFigType::ftDateTime);
  chart.Scale1X()->DateFormat()->SetTimeFormat(zrb::TTimeFormat::tfHHhMM);
  chart.Scale1X()->DateFormat()->SetDateForTime(zrb::TDateForTime::dtOnePerDay);
  chart.Scale1Y()->SetRangeLow(-5);
  chart.Scale1Y()->SetRangeHigh(25);
  chart.Scale1Y()->SetCaption("Celsius");
  chart.SetGridStyle(zrb::GridStyleType::gsDotLines);

  chart.ClearItems();
  chart.SetDataColor(platform::RGB(0, 90, 200));
  chart.SetLineWidth(2);
  for (int hour = 0; hour <= 7 * 24; ++hour) {
    const double day = hour / 24.0;
    const double temperature = 9 + 7 * std::sin((day - 0.375) * 2 * M_PI) + 1.5 * std::sin(day);
    if (hour == 0)
      chart.MoveTo(start + day, temperature);
    else
      chart.LineTo(start + day, temperature);
  }
  chart.ShowItems();
}

void PlotGrowth(zrb::TPlotvane& chart) {
  chart.SetCaption("Growth on a logarithmic axis");
  chart.Scale1X()->SetRangeLow(0);
  chart.Scale1X()->SetRangeHigh(60);
  chart.Scale1Y()->SetRangeLow(1);
  chart.Scale1Y()->SetRangeHigh(1e6);
  chart.Scale1Y()->SetLogarithmic(true);
  chart.SetGridStyle(zrb::GridStyleType::gsDotLines);

  chart.ClearItems();
  chart.SetDataColor(platform::RGB(200, 40, 0));
  chart.SetLineWidth(2);
  // Logistic growth towards 500,000: a straight line on this axis until it levels off.
  auto population = [](double x) { return 5e5 / (1 + std::exp(-(x - 35) / 3.2)); };
  chart.MoveTo(0, population(0));
  for (int step = 1; step <= 600; ++step)
    chart.LineTo(step / 10.0, population(step / 10.0));
  chart.ShowItems();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* grabFile = nullptr;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--grab") == 0) grabFile = argv[i + 1];

  QSplitter window(Qt::Horizontal);
  window.setWindowTitle("Plotvane example");
  auto* week = new plotvane::PlotvaneWidget;
  auto* growth = new plotvane::PlotvaneWidget;
  window.addWidget(week);
  window.addWidget(growth);
  PlotWeekOfTemperatures(week->chart());
  PlotGrowth(growth->chart());
  for (auto* widget : {week, growth}) {
    widget->chart().SetMarginLeft(60);
    widget->chart().SetMarginRight(30);
    UseMouseToPanAndZoom(widget->chart());
  }
  window.resize(1000, 420);
  window.show();

  if (grabFile != nullptr) {
    QTimer::singleShot(0, &window, [&] {
      const bool saved = window.grab().save(grabFile);
      if (!saved) std::fprintf(stderr, "could not write %s\n", grabFile);
      QApplication::exit(saved ? 0 : 1);
    });
  }
  return app.exec();
}
