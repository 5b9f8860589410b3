// A scale drawing onto a bitmap with fixed text metrics (8 x 16 pixels per character), and a log
// of what it did in order: ticks reported by OnScaleTickDrawn, labels offered to
// OnBeforeTickLabel and texts that reached the canvas.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plotvane/platform/Graphics.h"
#include "plotvane/scale/Scale.h"

namespace zrb::testing {

enum class TEntry { Tick, Label, Text };

struct TLogEntry {
  TEntry Kind;
  double Value = 0;  // Tick and Label
  int X = 0;         // Tick: the tick point; Text: the top-left corner
  int Y = 0;
  std::string Text;  // Label and Text
};

// Passes metrics and drawing on to the fixed-metrics engine and logs every text drawn.
class TLoggingTextEngine : public platform::TTextEngine {
 public:
  explicit TLoggingTextEngine(std::vector<TLogEntry>& Log)
      : FLog(Log), FInner(platform::MakeFixedMetricsTextEngine()) {}
  platform::TSize Measure(const platform::TFont& Font, std::string_view Text) override {
    return FInner->Measure(Font, Text);
  }
  void Draw(platform::TBitmap& Target, int X, int Y, const platform::TFont& Font,
            std::string_view Text, bool Opaque, platform::TColor Background) override {
    FLog.push_back({TEntry::Text, 0, X, Y, std::string(Text)});
    FInner->Draw(Target, X, Y, Font, Text, Opaque, Background);
  }

 private:
  std::vector<TLogEntry>& FLog;
  std::shared_ptr<platform::TTextEngine> FInner;
};

// The scale is set up the way the chart drives its scales: embedded, transparent, suppressed,
// drawing on an external bitmap through PaintOnce.
class ScaleHarness : public ::testing::Test {
 protected:
  static constexpr int W = 400;
  static constexpr int H = 300;

  ScaleHarness() : Bitmap(W, H), Scale(nullptr) {
    FPrevious = platform::SetTextEngine(std::make_shared<TLoggingTextEngine>(Log));
    Scale.SetSuppressPaint(true);
    Scale.SetEmbedded(true);
    Scale.SetExternalCanvas(Bitmap.Canvas(), 0, 0);
    Scale.SetTransparent(true);
    Scale.SetBounds(0, 0, W, H);
    Scale.OnScaleTickDrawn = [this](platform::TObject*, platform::TCanvas*, TScaleType,
                                    double Value, int X, int Y) {
      Log.push_back({TEntry::Tick, Value, X, Y, {}});
    };
    Scale.OnBeforeTickLabel = [this](platform::TObject*, TScaleType, double Value,
                                     std::string& Label) {
      Log.push_back({TEntry::Label, Value, 0, 0, Label});
      if (Replace) Label = Replace(Label);
    };
  }
  ~ScaleHarness() override { platform::SetTextEngine(FPrevious); }

  void Setup(TScaleType Type, double Low, double High) {
    Scale.SetScaleType(Type);
    Scale.SetRangeLow(Low);
    Scale.SetRangeHigh(High);
  }

  void Draw() {
    Log.clear();
    Scale.PaintOnce();
  }

  std::vector<TLogEntry> Entries(TEntry Kind) const {
    std::vector<TLogEntry> out;
    for (const TLogEntry& e : Log)
      if (e.Kind == Kind) out.push_back(e);
    return out;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (const TLogEntry& e : Entries(TEntry::Label))
      out.push_back(e.Text);
    return out;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const TLogEntry& e : Entries(TEntry::Text))
      out.push_back(e.Text);
    return out;
  }
  std::vector<double> TickEvents() const {
    std::vector<double> out;
    for (const TLogEntry& e : Entries(TEntry::Tick))
      out.push_back(e.Value);
    return out;
  }
  std::vector<double> Recorded() const {
    std::vector<double> out;
    for (int i = 1; i <= Scale.NumTicks(); ++i)
      out.push_back(Scale.TickValue(i));
    return out;
  }
  // The kinds of the log in order, e.g. "TLX" for tick, label, text.
  std::string Order() const {
    std::string out;
    for (const TLogEntry& e : Log)
      out.push_back("TLX"[static_cast<int>(e.Kind)]);
    return out;
  }

  std::vector<TLogEntry> Log;
  std::function<std::string(const std::string&)> Replace;
  platform::TBitmap Bitmap;
  TScale Scale;

 private:
  std::shared_ptr<platform::TTextEngine> FPrevious;
};

// Values from First in steps of Step up to Last (within rounding), for expected tick lists.
inline std::vector<double> Steps(double First, double Step, double Last) {
  std::vector<double> out;
  for (int i = 0;; ++i) {
    const double v = First + i * Step;
    if ((Step > 0 && v > Last + Step * 1e-6) || (Step < 0 && v < Last + Step * 1e-6)) break;
    out.push_back(v);
  }
  return out;
}

MATCHER_P(ValuesNear, Expected, "") {
  if (arg.size() != Expected.size()) {
    *result_listener << "has " << arg.size() << " values, expected " << Expected.size();
    return false;
  }
  for (std::size_t i = 0; i < arg.size(); ++i) {
    const double tol = 1e-9 * std::max(1.0, std::fabs(Expected[i]));
    if (std::fabs(arg[i] - Expected[i]) > tol) {
      *result_listener << "value " << i << " is " << arg[i] << ", expected " << Expected[i];
      return false;
    }
  }
  return true;
}

}  // namespace zrb::testing
