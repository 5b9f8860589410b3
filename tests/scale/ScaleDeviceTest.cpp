// A scale drawn for a screen of ratio r: at a whole r its picture is the picture, at ratio 1, of
// its twin (size, margins, caption offsets, external offsets and font r times larger, every fixed
// pixel quantity r times larger), for every kind of label in every position; the events and
// recorded ticks stay those of the logical scale; at 1.5 lines and ticks keep whole pixels; a
// thick frame is the thin one enlarged.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "plotvane/platform/Graphics.h"
#include "plotvane/scale/Scale.h"
#include "tests/support/PixelCompare.h"

namespace zrb {
namespace {

using platform::TBitmap;
using platform::TDeviceScale;

constexpr int W = 220;
constexpr int H = 160;

using testsupport::ColourDiff;

struct TCase {
  const char* Name;
  std::function<void(TScale&)> Setup;
};

const std::vector<TCase>& Cases() {
  static const std::vector<TCase> cases = {
      {"numeric",
       [](TScale& s) {
         s.SetRangeLow(-3.7);
         s.SetRangeHigh(12.4);
         s.SetScaleInscript("& V");
       }},
      {"logarithmic",
       [](TScale& s) {
         s.SetRangeLow(1);
         s.SetRangeHigh(1000);
         s.SetMinTicks(5);
         s.SetLogarithmic(true);
       }},
      {"text",
       [](TScale& s) {
         s.SetLabelType(TFigType::ftUserText);
         s.SetUserTickText("Jan|Feb|Mar");
       }},
      {"time",
       [](TScale& s) {
         s.SetLabelType(TFigType::ftTime);
         s.SetRangeHigh(3600);
       }},
      {"hours with date lines",
       [](TScale& s) {
         s.SetLabelType(TFigType::ftDateTime);
         s.SetRangeLow(45000.25);
         s.SetRangeHigh(45001.75);
       }},
      {"months",
       [](TScale& s) {
         s.SetLabelType(TFigType::ftDateTime);
         s.SetRangeLow(44927);
         s.SetRangeHigh(45292);
       }},
      {"date message",
       [](TScale& s) {
         s.SetLabelType(TFigType::ftDateTime);
         s.SetRangeLow(45000);
         s.SetRangeHigh(45000.0000002);
       }},
  };
  return cases;
}

constexpr TScaleType AllTypes[] = {TScaleType::sctXB, TScaleType::sctXT, TScaleType::sctYL,
                                   TScaleType::sctYR};

// One scale and the picture it draws on. K multiplies every pixel quantity of the scale (the
// twin); Ratio is the device scale it is drawn at.
struct TDrawn {
  TDrawn(const TCase& Case, TScaleType Type, bool Transparent, bool External, int K, double Ratio)
      : Scale(nullptr) {
    const TDeviceScale device(Ratio);
    Picture.SetSize(device.Size(W * K), device.Size(H * K));
    Picture.Canvas()->Brush()->SetColor(platform::clWhite);
    Picture.Canvas()->FillRect(platform::Rect(0, 0, Picture.Width(), Picture.Height()));
    Scale.SetSuppressPaint(true);
    Scale.SetEmbedded(External);
    if (External) Scale.SetExternalCanvas(Picture.Canvas(), 3 * K, 5 * K);
    Scale.SetTransparent(Transparent);
    Scale.SetBounds(0, 0, W * K, H * K);
    Scale.SetScaleType(Type);
    Scale.SetMarginTop(18 * K);
    Scale.SetMarginBottom(26 * K);
    Scale.SetMarginLeft(34 * K);
    Scale.SetMarginRight(12 * K);
    Scale.SetCaption("Volt");
    Scale.SetCaptionAnchor(TScaleUnitAnchor::uaSclCenter);
    Scale.SetCaptionPosX(-5 * K);
    Scale.SetCaptionPosY(3 * K);
    Scale.SetColorScale(0x804020);
    Scale.SetColorBackGnd(0xE0F0F0);
    Scale.Font()->SetColor(0x2020C0);
    Scale.Font()->ScaleToDevice(TDeviceScale(K));
    Case.Setup(Scale);
    Scale.SetPixelMultiple(K);
    Scale.SetDeviceRatio(Ratio);
    Scale.OnScaleTickDrawn = [this](platform::TObject*, platform::TCanvas*, TScaleType, double V,
                                    int X, int Y) { Events.emplace_back(V, X, Y); };
    Scale.OnBeforeTickLabel = [this](platform::TObject*, TScaleType, double, std::string& Label) {
      Labels.push_back(Label);
    };
    Scale.PaintOnce();
  }

  // What the scale showed: the external picture, else its device picture or its surface.
  const TBitmap& Shown() {
    if (Scale.ExternalCanvas() != nullptr) return Picture;
    if (const TBitmap* device = Scale.DevicePicture()) return *device;
    return Scale.Surface();
  }

  TBitmap Picture;
  TScale Scale;
  std::vector<std::tuple<double, int, int>> Events;
  std::vector<std::string> Labels;
};

class ScaleDevice : public ::testing::Test {
 protected:
  ScaleDevice() : FPrevious(platform::SetTextEngine(platform::MakeFixedMetricsTextEngine())) {}
  ~ScaleDevice() override { platform::SetTextEngine(FPrevious); }

 private:
  std::shared_ptr<platform::TTextEngine> FPrevious;
};

TEST_F(ScaleDevice, AtAWholeRatioThePictureIsTheTwinsAndTheEventsStayLogical) {
  struct TMode {
    const char* Name;
    bool Transparent;
    bool External;
  };
  const TMode modes[] = {
      {"embedded", true, true}, {"bitmap on a canvas", false, true}, {"standalone", false, false}};
  for (int r : {2, 3}) {
    for (const TCase& c : Cases()) {
      for (TScaleType type : AllTypes) {
        for (const TMode& mode : modes) {
          SCOPED_TRACE(std::string(c.Name) + ", " + mode.Name + ", type " +
                       std::to_string(static_cast<int>(type)) + ", r " + std::to_string(r));
          TDrawn device(c, type, mode.Transparent, mode.External, 1, r);
          TDrawn twin(c, type, mode.Transparent, mode.External, r, 1);
          TDrawn logical(c, type, mode.Transparent, mode.External, 1, 1);
          EXPECT_EQ(ColourDiff(device.Shown(), twin.Shown()), "");
          EXPECT_EQ(device.Events, logical.Events);
          EXPECT_EQ(device.Labels, logical.Labels);
          EXPECT_EQ(device.Scale.Ticks().Values(), logical.Scale.Ticks().Values());
          EXPECT_EQ(device.Scale.NumTicks(), logical.Scale.NumTicks());
        }
      }
    }
  }
}

// A stand-alone scale told another ratio (its window moved to another screen) draws its next
// picture at that ratio, and back at 1 draws its surface and offers no device picture.
TEST_F(ScaleDevice, AStandaloneScaleFollowsTheRatioItIsTold) {
  const TCase& numeric = Cases().front();
  TDrawn moved(numeric, TScaleType::sctXB, false, false, 1, 2);
  for (int r : {3, 2}) {
    moved.Scale.SetDeviceRatio(r);
    moved.Scale.PaintOnce();
    TDrawn twin(numeric, TScaleType::sctXB, false, false, r, 1);
    ASSERT_NE(moved.Scale.DevicePicture(), nullptr);
    EXPECT_EQ(ColourDiff(*moved.Scale.DevicePicture(), twin.Shown()), "") << "r = " << r;
  }
  moved.Scale.SetDeviceRatio(1);
  moved.Scale.PaintOnce();
  TDrawn logical(numeric, TScaleType::sctXB, false, false, 1, 1);
  EXPECT_EQ(moved.Scale.DevicePicture(), nullptr);
  EXPECT_EQ(ColourDiff(moved.Scale.Surface(), logical.Shown()), "");
}

// At 1.5 every line is two device pixels wide and every tick of a kind equally long: nothing is
// left half covered.
TEST_F(ScaleDevice, AtOneAndAHalfLinesAndTicksKeepWholePixels) {
  const TCase bare{"ticks only", [](TScale& s) { s.SetLabelType(TFigType::ftNoFigs); }};
  TDrawn drawn(bare, TScaleType::sctXB, true, true, 1, 1.5);
  const TDeviceScale s(1.5);
  const TBitmap& p = drawn.Picture;
  const auto inked = [&](int X, int Y) { return p.Pixel(X, Y) != p.Pixel(0, 0); };
  // The axis line: the rows inked all along the axis.
  int axisRows = 0;
  int firstAxisRow = -1;
  for (int y = p.Height() - 1; y >= 0; --y) {
    bool row = true;
    for (int x = s.Length(40); x < s.Length(200); ++x)
      row = row && inked(x, y);
    if (row) {
      ++axisRows;
      firstAxisRow = y;
    }
  }
  EXPECT_EQ(axisRows, s.Line(1));
  ASSERT_GT(firstAxisRow, 0);
  // The ticks above it: runs of inked columns, each as wide as a line, of two heights.
  const int above = firstAxisRow - 1;
  std::map<int, int> heights;
  int run = 0;
  for (int x = 0; x <= p.Width(); ++x) {
    const bool on = x < p.Width() && inked(x, above);
    if (on) {
      ++run;
      int height = 0;
      while (above - height >= 0 && inked(x, above - height))
        ++height;
      ++heights[height];
      continue;
    }
    if (run > 0) {
      EXPECT_EQ(run, s.Line(1)) << "a tick run ending at x = " << x;
    }
    run = 0;
  }
  EXPECT_EQ(heights.size(), 2u);
}

TEST_F(ScaleDevice, AThickFrameIsTheThinFrameEnlarged) {
  const TCase bare{"frame", [](TScale& s) {
                     s.SetLabelType(TFigType::ftNoFigs);
                     s.SetCaption("");
                   }};
  for (TFrameStyle style : {TFrameStyle::fsSimple, TFrameStyle::fsLowered, TFrameStyle::fsRaised,
                            TFrameStyle::fsEmbossed, TFrameStyle::fsEngraved}) {
    SCOPED_TRACE(static_cast<int>(style));
    const TCase framed{"frame", [&](TScale& s) {
                         bare.Setup(s);
                         s.SetFrameStyle(style);
                         s.SetFrameLineColor(0x00FF00);
                       }};
    for (int r : {2, 3}) {
      TDrawn device(framed, TScaleType::sctYL, false, false, 1, r);
      TDrawn logical(framed, TScaleType::sctYL, false, false, 1, 1);
      const TBitmap& big = device.Shown();
      const TBitmap& small = logical.Shown();
      ASSERT_EQ(big.Width(), r * small.Width());
      long wrong = 0;
      for (int y = 0; y < big.Height(); ++y)
        for (int x = 0; x < big.Width(); ++x) {
          const int lx = x / r, ly = y / r;
          const bool border =
              lx < 2 || ly < 2 || lx >= small.Width() - 2 || ly >= small.Height() - 2;
          if (border && big.Pixel(x, y) != small.Pixel(lx, ly)) {
            ++wrong;
          }
        }
      EXPECT_EQ(wrong, 0) << "at r = " << r;
    }
  }
}

}  // namespace
}  // namespace zrb
