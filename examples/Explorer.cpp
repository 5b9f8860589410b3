// Ten million points in one chart: a noisy signal and its smoothed trend, named in a legend,
// with a readout that follows the signal under the mouse. The wheel zooms about the cursor,
// a drag pans, the arrow keys pan and + and - zoom, Backspace steps back through the views and
// Home returns to the first one. Ctrl+P prints.
//
//   explorer                        shows the window
//   explorer --points N             with N points instead of 10,000,000
//   explorer --grab FILE.png        shows it, reads out one point, saves the window and exits
#include <plotvane/PlotvaneWidget.h>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* grabFile = nullptr;
  long points = 10'000'000;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--grab") == 0) grabFile = argv[i + 1];
    if (std::strcmp(argv[i], "--points") == 0) points = std::max(2L, std::atol(argv[i + 1]));
  }

  QMainWindow window;
  window.setWindowTitle("Plotvane explorer");
  auto* plot = new plotvane::PlotvaneWidget;
  window.setCentralWidget(plot);

  // The signal: a slow wave with noise, one sample per millisecond.
  std::vector<double> t(static_cast<std::size_t>(points)), v(t.size());
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0.0, 0.15);
  for (std::size_t i = 0; i < t.size(); ++i) {
    t[i] = i * 0.001;
    v[i] = std::sin(t[i] / 300.0) + 0.3 * std::sin(t[i] / 17.0) + noise(random);
  }
  // Its trend: the mean of every 10,000 samples.
  std::vector<double> tt, vt;
  for (std::size_t i = 0; i < t.size(); i += 10'000) {
    const std::size_t end = std::min(t.size(), i + 10'000);
    double sum = 0;
    for (std::size_t k = i; k < end; ++k)
      sum += v[k];
    tt.push_back((t[i] + t[end - 1]) / 2);
    vt.push_back(sum / static_cast<double>(end - i));
  }

  plot->setCaption(QString("%1 points").arg(points));
  plot->setMargins(QMargins(60, 24, 30, 40));
  plot->addSeries("signal", t, v, QPen(QColor(40, 110, 200)));
  plot->addSeries("trend", tt, vt, QPen(QColor(220, 60, 20), 2));
  plot->setLayerRange(1, QRectF(QPointF(t.front(), -2.2), QPointF(t.back(), 2.2)));
  plot->setLegendVisible(true);
  plot->setReadoutEnabled(true);
  plot->setReadoutSeries(0);
  plot->setMouseAction(plotvane::PlotvaneWidget::MouseAction::Pan);
  plot->setWheelZoom(true);
  plot->setViewHistory(true);
  plot->setKeyboardNavigation(true);
  plot->chart().Scale1X()->SetLabelType(zrb::TFigType::ftTime);
  plot->chart().Scale1X()->SetCaption("time");

  QStatusBar* status = window.statusBar();
  QObject::connect(plot, &plotvane::PlotvaneWidget::readoutChanged,
                   [status](const QPointF&, const QString& text, bool valid) {
                     status->showMessage(valid ? QString(text).replace('\n', "   ") : QString());
                   });
  QObject::connect(new QShortcut(QKeySequence::Print, &window), &QShortcut::activated, [&] {
    QPrinter printer;
    QPrintDialog dialog(&printer, &window);
    if (dialog.exec() == QDialog::Accepted) plot->print(printer);
  });

  window.resize(900, 520);
  window.show();

  if (grabFile != nullptr) {
    QTimer::singleShot(0, &window, [&] {
      plot->showItems();
      // The mouse over a third of the way along: the readout marks the signal there.
      const zrb::TChartArea area = plot->chart().ChartArea();
      const QPoint at(area.Left + (area.Right - area.Left) / 3, (area.Top + area.Bottom) / 2);
      QWidget* target = plot->focusProxy() != nullptr ? plot->focusProxy() : plot;
      QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(plot->mapToGlobal(at)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(target, &move);
      const bool saved = window.grab().save(grabFile);
      if (!saved) std::fprintf(stderr, "could not write %s\n", grabFile);
      QApplication::exit(saved ? 0 : 1);
    });
  }
  return app.exec();
}
