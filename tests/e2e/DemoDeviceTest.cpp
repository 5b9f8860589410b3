// The demo program on a screen of ratio 2 (QT_SCALE_FACTOR=2) on its own virtual display: its
// chart is drawn at device pixels. A picture drawn at logical pixels and enlarged by the window
// system is made of uniform 2 x 2 blocks; one drawn at device pixels is not, in the data area and
// in the axes alike, while what it shows is still the chart of ratio 1 (as much ink, in the same
// places).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/WindowSession.h"

namespace {

using testsupport::Pause;
using testsupport::Screenshot;

// Where the stored window puts the chart, in logical client pixels of the window.
constexpr int ChartTop = 121;
constexpr int ChartWidth = 765;
constexpr int ChartHeight = 581;
constexpr int MarginLeft = 100, MarginRight = 20, MarginTop = 24, MarginBottom = 70;

constexpr std::uint32_t Navy = 0x000080;
constexpr std::uint32_t Red = 0xE10000;

// A rectangle of logical chart pixels; both edges belong to it.
struct TRegion {
  const char* Name;
  int Left, Top, Right, Bottom;
};

// Inside the data area's frame, and the strips of the axes left of it and below it.
constexpr TRegion DataArea{"data area", MarginLeft + 3, MarginTop + 3, ChartWidth - MarginRight - 3,
                           ChartHeight - MarginBottom - 3};
constexpr TRegion LeftAxes{"left axes", 2, MarginTop + 3, MarginLeft - 3,
                           ChartHeight - MarginBottom - 3};
constexpr TRegion BottomAxes{"bottom axes", MarginLeft + 3, ChartHeight - MarginBottom + 3,
                             ChartWidth - MarginRight - 3, ChartHeight - 3};
constexpr TRegion Regions[] = {DataArea, LeftAxes, BottomAxes};

// The device pixels of each logical pixel of a region, R x R of them: those holding anything but
// the region's background (ink), and of those the ones that are one colour throughout.
struct TBlocks {
  long Ink = 0;
  long Uniform = 0;
  double UniformShare() const { return Ink == 0 ? 1.0 : static_cast<double>(Uniform) / Ink; }
};

// The demo at one ratio, shown in a session, its chart's top-left corner on the screen.
class TDemoAt {
 public:
  TDemoAt(testsupport::TWindowSession& Session, int Ratio, const std::string& Shot)
      : FRatio(Ratio) {
    Session.Start({"env", "QT_SCALE_FACTOR=" + std::to_string(Ratio), PLOTVANE_DEMO_PROGRAM});
    // The window of the program before may linger a moment after it ended: only a window of
    // this ratio's size is this program's.
    std::string id;
    for (int attempt = 0; attempt < 50 && id.empty(); ++attempt) {
      id = Session.FindWindow("^Dual Plotvane Layers$");
      if (!id.empty() && Session.Geometry(id).Width < ChartWidth * Ratio) {
        id.clear();
        Pause(100);
      }
    }
    if (id.empty()) return;
    // The first picture is complete once both curves are on the screen.
    for (int attempt = 0; attempt < 75; ++attempt) {
      // The window of ratio 2 is larger than the display's usual corner leaves room for.
      testsupport::TWindowGeometry g = Session.Geometry(id);
      if (g.X != 0 || g.Y != 0) {
        testsupport::Run({"xdotool", "windowmove", "--sync", id, "0", "0"}, Session.Display());
        g = Session.Geometry(id);
      }
      FX = g.X;
      FY = g.Y + ChartTop * Ratio;
      FShot = std::make_unique<Screenshot>(Session.Shoot(Shot));
      if (Count(Navy) > 500 * Ratio && Count(Red) > 500 * Ratio) {
        FReady = true;
        return;
      }
      Pause(200);
    }
  }

  bool Ready() const { return FReady; }

  TBlocks Blocks(const TRegion& Region) const {
    const int r = FRatio;
    std::map<std::uint32_t, long> histogram;
    for (int y = Region.Top * r; y < (Region.Bottom + 1) * r; ++y)
      for (int x = Region.Left * r; x < (Region.Right + 1) * r; ++x)
        ++histogram[At(x, y)];
    std::uint32_t background = 0;
    long most = -1;
    for (const auto& [colour, count] : histogram)
      if (count > most) {
        most = count;
        background = colour;
      }
    TBlocks blocks;
    for (int y = Region.Top; y <= Region.Bottom; ++y)
      for (int x = Region.Left; x <= Region.Right; ++x) {
        const std::uint32_t first = At(x * r, y * r);
        bool ink = false, uniform = true;
        for (int dy = 0; dy < r; ++dy)
          for (int dx = 0; dx < r; ++dx) {
            const std::uint32_t c = At(x * r + dx, y * r + dy);
            ink = ink || c != background;
            uniform = uniform && c == first;
          }
        if (!ink) continue;
        ++blocks.Ink;
        if (uniform) ++blocks.Uniform;
      }
    return blocks;
  }

 private:
  // A device pixel of the chart.
  std::uint32_t At(int X, int Y) const { return FShot->Pixel(FX + X, FY + Y); }
  long Count(std::uint32_t Colour) const {
    long n = 0;
    const int r = FRatio;
    for (int y = DataArea.Top * r; y < (DataArea.Bottom + 1) * r; ++y)
      for (int x = DataArea.Left * r; x < (DataArea.Right + 1) * r; ++x)
        n += At(x, y) == Colour;
    return n;
  }

  int FRatio;
  std::unique_ptr<Screenshot> FShot;
  int FX = 0, FY = 0;
  bool FReady = false;
};

TEST(DemoDevicePixels, AtRatioTwoLinesAndTextAreDrawnAtDeviceResolution) {
  // Room for the window at ratio 2 (1546 x 1460 device pixels).
  testsupport::TWindowSession session(
      std::filesystem::path(PLOTVANE_BINARY_DIR) / "e2e-artifacts" / "demo-device", "1600x1500x24");
  std::map<std::string, TBlocks> logical;
  {
    TDemoAt one(session, 1, "ratio-1");
    ASSERT_TRUE(one.Ready()) << "the demo at ratio 1 never showed both curves";
    for (const TRegion& region : Regions)
      logical[region.Name] = one.Blocks(region);
  }
  TDemoAt two(session, 2, "ratio-2");
  ASSERT_TRUE(two.Ready()) << "the demo at ratio 2 never showed both curves";
  for (const TRegion& region : Regions) {
    SCOPED_TRACE(region.Name);
    const TBlocks device = two.Blocks(region);
    const TBlocks base = logical[region.Name];
    // Enlarged, every inked block would be uniform; drawn at device pixels, lines and text
    // leave many of them mixed.
    EXPECT_LT(device.UniformShare(), 0.7)
        << device.Uniform << " of " << device.Ink << " inked blocks are one colour";
    // The same chart: about as many inked logical pixels as at ratio 1.
    EXPECT_GT(device.Ink, base.Ink / 2) << "ratio 1 inks " << base.Ink;
    EXPECT_LT(device.Ink, base.Ink * 2) << "ratio 1 inks " << base.Ink;
  }
}

}  // namespace
