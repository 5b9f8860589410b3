// Four charts of dates and times in one window: a week of temperatures inside and outside, an
// hour of requests per minute, a year of daily visitors, and how long a day's jobs ran (a clock
// time on the Y axis). Each has a legend; move the mouse over a chart to read its values. The
// wheel zooms, a drag pans, a double click fits the data again.
//
//   dashboard                  shows the window
//   dashboard --grab FILE.png  shows it, saves the window and exits
#include <plotvane/PlotvaneWidget.h>
#include <QApplication>
#include <QGridLayout>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using plotvane::PlotvaneWidget;

// Days since 1899-12-30, the chart's date/time values.
double DateValue(int year, unsigned month, unsigned day) {
  using namespace std::chrono;
  constexpr year_month_day epoch{std::chrono::year{1899}, December, std::chrono::day{30}};
  const year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                            std::chrono::day{day}};
  return static_cast<double>((sys_days{date} - sys_days{epoch}).count());
}

// What every chart of the dashboard shares: margins, a dotted grid, a legend in a corner, a
// readout, the wheel and the mouse.
PlotvaneWidget* NewChart(const QString& caption) {
  auto* plot = new PlotvaneWidget;
  plot->setCaption(caption);
  plot->setMargins(QMargins(64, 24, 20, 48));
  plot->setGridStyle(PlotvaneWidget::GridStyle::DotLines);
  plot->setGridColor(QColor(160, 160, 160));
  plot->setLegendVisible(true);
  plot->setReadoutEnabled(true);
  plot->setMouseAction(PlotvaneWidget::MouseAction::Pan);
  plot->setWheelZoom(true);
  plot->chart().OnDblClick = [plot](platform::TObject*) { plot->autoRange(1, 5); };
  plot->chart().Scale1X()->SetLabelType(zrb::TFigType::ftDateTime);
  plot->chart().Scale1X()->DateFormat()->SetDateSeparator('-');
  plot->chart().Scale1X()->DateFormat()->SetMonthName(true);
  return plot;
}

PlotvaneWidget* Temperatures() {
  PlotvaneWidget* plot = NewChart("Temperature, one week");
  const double start = DateValue(2024, 3, 4);
  QList<QPointF> inside, outside;
  for (int hour = 0; hour <= 7 * 24; ++hour) {
    const double day = hour / 24.0;
    outside.append({start + day, 9 + 7 * std::sin((day - 0.375) * 2 * M_PI) + 1.5 * std::sin(day)});
    inside.append({start + day, 20.5 + 0.8 * std::sin((day - 0.45) * 2 * M_PI)});
  }
  plot->addSeries("outside", outside, QPen(QColor(0, 90, 200), 2));
  plot->addSeries("inside", inside, QPen(QColor(200, 60, 0), 2, Qt::DashLine));
  plot->chart().Scale1X()->DateFormat()->SetDateForTime(zrb::TDateForTime::dtOnePerDay);
  plot->chart().Scale1X()->DateFormat()->SetTimeFormat(zrb::TTimeFormat::tfHHhMM);
  plot->chart().Scale1Y()->SetScaleInscript("& C");
  plot->setLayerRange(1, QRectF(QPointF(start, -5), QPointF(start + 7, 25)));
  plot->setLegendPlacement(PlotvaneWidget::LegendPlacement::BottomRight);
  return plot;
}

PlotvaneWidget* Requests() {
  PlotvaneWidget* plot = NewChart("Requests per minute, 14:00 to 15:00");
  const double start = DateValue(2024, 3, 4) + 14.0 / 24;
  QList<QPointF> counts;
  for (int minute = 0; minute <= 60; ++minute)
    counts.append(
        {start + minute / 1440.0, 120 + 60 * std::sin(minute / 9.0) + 25 * std::sin(minute * 1.7)});
  plot->addSeries("requests", counts, QPen(QColor(0, 130, 60)), 24);
  plot->chart().Scale1X()->DateFormat()->SetDateForTime(zrb::TDateForTime::dtOnePerChart);
  plot->setLayerRange(1, QRectF(QPointF(start, 0), QPointF(start + 1.0 / 24, 250)));
  // This one shows its values in a tooltip.
  plot->setReadoutStyle(PlotvaneWidget::ReadoutStyle::ToolTip);
  return plot;
}

PlotvaneWidget* Visitors() {
  PlotvaneWidget* plot = NewChart("Daily visitors, 2023");
  const double start = DateValue(2023, 1, 1);
  QList<QPointF> daily, weekly;
  double week = 0;
  for (int day = 0; day < 365; ++day) {
    const double weekend = (day % 7 == 0 || day % 7 == 1) ? 0.6 : 1.0;
    const double v = weekend * (800 + 300 * std::sin((day - 80) / 365.0 * 2 * M_PI));
    daily.append({start + day, v});
    week += v;
    if (day % 7 == 6) {
      weekly.append({start + day - 3, week / 7});
      week = 0;
    }
  }
  plot->addSeries("daily", daily, QPen(QColor(150, 150, 220)));
  plot->addSeries("weekly mean", weekly, QPen(QColor(60, 0, 140), 2));
  plot->setLayerRange(1, QRectF(QPointF(start, 0), QPointF(start + 365, 1400)));
  plot->setLegendPlacement(PlotvaneWidget::LegendPlacement::TopLeft);
  return plot;
}

PlotvaneWidget* JobDurations() {
  PlotvaneWidget* plot = NewChart("How long each job ran, 4 March");
  const double start = DateValue(2024, 3, 4);
  QList<QPointF> jobs;
  for (int job = 0; job < 48; ++job)
    jobs.append({start + job / 48.0 + 0.004, 600 + 420 * std::sin(job / 5.0) + 37 * (job % 5)});
  // Marks only: the pen gives their colour, no line joins them.
  QPen marks(QColor(170, 0, 120));
  marks.setStyle(Qt::NoPen);
  plot->addSeries("job", jobs, marks, 8);
  plot->chart().Scale1X()->DateFormat()->SetDateForTime(zrb::TDateForTime::dtOnePerChart);
  // Durations in seconds, written as clock times.
  plot->chart().Scale1Y()->SetLabelType(zrb::TFigType::ftTime);
  plot->setLayerRange(1, QRectF(QPointF(start, 0), QPointF(start + 1, 1500)));
  return plot;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* grabFile = nullptr;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--grab") == 0) grabFile = argv[i + 1];

  QWidget window;
  window.setWindowTitle("Plotvane dashboard");
  auto* grid = new QGridLayout(&window);
  grid->setSpacing(4);
  grid->addWidget(Temperatures(), 0, 0);
  grid->addWidget(Requests(), 0, 1);
  grid->addWidget(Visitors(), 1, 0);
  grid->addWidget(JobDurations(), 1, 1);
  window.resize(1100, 700);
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
