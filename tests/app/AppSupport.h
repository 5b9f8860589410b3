// The demo window built the way the program builds it, for headless tests: the stored
// description through the form-loading sequence, then shown, which runs FormShow.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/Screen.h"
#include "tests/support/MessageCatcher.h"

namespace app_testing {

class DemoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTextEngine(platform::MakeFixedMetricsTextEngine());
    FBoxes.emplace();
    Form = std::make_unique<TForm1>(nullptr);
  }
  void TearDown() override {
    Form.reset();
    const std::vector<std::string> shown = FBoxes->Shown;
    FBoxes.reset();
    platform::SetTextEngine(nullptr);
    // Nothing the window did may have ended in an error box.
    EXPECT_TRUE(shown.empty()) << shown.front();
  }

  zrb::TPlotvane& Chart() { return *Form->PV1; }

  // Pixel of a world point of Layer, in the chart's client coordinates.
  platform::TPoint PixelOf(int Layer, double X, double Y) {
    platform::TPoint p;
    Chart().WorldToPixel(Layer, X, Y, p.X, p.Y);
    return p;
  }

  std::unique_ptr<TForm1> Form;

 private:
  std::optional<testsupport::TMessageCatcher> FBoxes;
};

// The same window, shown once: the display list holds the start-up data.
class ShownDemoWindow : public DemoWindow {
 protected:
  void SetUp() override {
    DemoWindow::SetUp();
    Form->Show();
  }
};

}  // namespace app_testing
