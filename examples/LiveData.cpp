// A live chart: two signals sampled 1,200 times a second, fed by a timer at 60 frames a second.
// Every frame appends the new samples of both signals, moves the time axis to the newest eight
// seconds and repaints; the chart keeps the last two minutes and drops what is older. The line
// above the chart shows how long a frame takes.
//
//   live_data                                shows the window until it is closed
//   live_data --seconds N [--grab FILE.png]  runs N seconds, saves what it shows and exits
#include <plotvane/PlotvaneWidget.h>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr double kRate = 1200.0;    // samples per second and signal
constexpr double kFps = 60.0;       // frames per second
constexpr double kWindow = 8.0;     // seconds shown
constexpr double kHistory = 120.0;  // seconds kept

double Signal(int Series, double T) {
  if (Series == 0) return std::sin(T * 2.0 * M_PI * 0.4) + 0.25 * std::sin(T * 2.0 * M_PI * 7.0);
  return 0.6 * std::cos(T * 2.0 * M_PI * 0.15) + 0.3 * std::sin(T * 2.0 * M_PI * 3.1) - 0.2;
}

class TLiveFeed {
 public:
  TLiveFeed(zrb::TPlotvane& Chart, QLabel& Status) : FChart(Chart), FStatus(Status) {
    FChart.SetCaption("Two signals, the newest eight seconds");
    FChart.SetMarginLeft(60);
    FChart.SetMarginRight(30);
    FChart.Scale1X()->SetCaption("seconds");
    FChart.SetGridStyle(zrb::GridStyleType::gsDotLines);
    FChart.SetLayerRange(1, -kWindow, -1.6, 0, 1.6);
    // A bounded history: both signals of the last two minutes (a move and the samples of each
    // frame), whatever time the program runs.
    FChart.SetItemLimit(static_cast<int>(2 * kHistory * (kRate + kFps)));
    FStart = std::chrono::steady_clock::now();
  }

  // One frame: the samples due since the last one, the window moved on, the picture repainted.
  void Frame() {
    const auto begin = std::chrono::steady_clock::now();
    const double now = std::chrono::duration<double>(begin - FStart).count();
    const long long due = static_cast<long long>(now * kRate);
    if (due > FSamples) {
      for (int s = 0; s < 2; ++s) {
        FX.clear();
        FY.clear();
        for (long long i = FSamples; i <= due; ++i) {
          const double t = static_cast<double>(i) / kRate;
          FX.push_back(t);
          FY.push_back(Signal(s, t));
        }
        FChart.SetDataColor(s == 0 ? platform::RGB(0, 90, 200) : platform::RGB(200, 40, 0));
        FChart.SetLineWidth(s == 0 ? 2 : 1);
        // From the last sample drawn, so the line runs on without a gap.
        FChart.AppendLine(FX.data(), FY.data(), static_cast<int>(FX.size()));
      }
      FSamples = due;
    }
    const double end = static_cast<double>(FSamples) / kRate;
    FChart.SetLayerRange(1, end - kWindow, -1.6, end, 1.6);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    FMean = FFrames++ == 0 ? ms : FMean + (ms - FMean) / 30.0;
    char text[160];
    std::snprintf(text, sizeof text,
                  "frame %.2f ms (mean %.2f ms)   %lld samples per signal   %d items", ms, FMean,
                  FSamples + 1, FChart.ItemCount());
    FStatus.setText(QString::fromLatin1(text));
  }

  long long Frames() const { return FFrames; }

 private:
  zrb::TPlotvane& FChart;
  QLabel& FStatus;
  std::chrono::steady_clock::time_point FStart;
  long long FSamples = 0;
  long long FFrames = 0;
  double FMean = 0;
  std::vector<double> FX, FY;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  double seconds = 0;
  const char* grabFile = nullptr;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--grab") == 0) grabFile = argv[i + 1];
  }

  QWidget window;
  window.setWindowTitle("Plotvane live data");
  auto* layout = new QVBoxLayout(&window);
  auto* status = new QLabel;
  auto* chart = new plotvane::PlotvaneWidget;
  layout->addWidget(status);
  layout->addWidget(chart, 1);
  TLiveFeed feed(chart->chart(), *status);
  window.resize(900, 480);
  window.show();

  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [&] { feed.Frame(); });
  timer.start(static_cast<int>(1000.0 / kFps));

  if (seconds > 0) {
    QTimer::singleShot(static_cast<int>(seconds * 1000), &window, [&] {
      timer.stop();
      bool ok = feed.Frames() > 0;
      if (grabFile != nullptr && !window.grab().save(grabFile)) {
        std::fprintf(stderr, "could not write %s\n", grabFile);
        ok = false;
      }
      std::printf("%lld frames; %s\n", feed.Frames(), qPrintable(status->text()));
      QApplication::exit(ok ? 0 : 1);
    });
  }
  return app.exec();
}
