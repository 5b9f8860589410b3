#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RenderSupport.h"

namespace zrb::rendertest {
namespace {

using platform::TAlignment;
using platform::TBitmap;
using platform::TColor;
using platform::TVerticalAlignment;

constexpr TColor kGray = 0x808080;

// Labels on a 300 x 200 chart without margins; layer 1 maps world (x, y) to pixel (x, 200 - y).
class TextLabelTest : public ::testing::Test {
 protected:
  void SetUp() override { UseCharWidth(6); }
  void TearDown() override {
    Chart.reset();
    platform::SetTextEngine(FPreviousEngine);
  }
  void UseCharWidth(int Width) {
    auto previous = platform::SetTextEngine(platform::MakeFixedMetricsTextEngine(Width, 16));
    if (!FPreviousEngine) FPreviousEngine = previous;
    if (Chart) return;
    Chart = std::make_unique<TPlotvane>(nullptr);
    Chart->SetMarginLeft(0);
    Chart->SetMarginRight(0);
    Chart->SetMarginTop(0);
    Chart->SetMarginBottom(0);
    Chart->SetBounds(0, 0, 300, 200);
    Chart->SetSingleLayerRange(1, 0, 0, 300, 200);
  }
  // Label k as a box at control pixel (X, Y), bottom-centre anchored.
  TTextLabel& Label(int K, const std::string& Caption, double X = 200, double Y = 100) {
    TTextLabel& l = *Chart->TextLabel(K);
    l.SetMode(TTxtLblMode::tlBox);
    l.SetVisible(true);
    l.SetCaption(Caption);
    l.SetPosX(X);
    l.SetPosY(Y);
    l.SetColorBorder(kBlue);
    l.SetColorBkg(kGreen);
    l.Font()->SetColor(kRed);
    return l;
  }
  TBitmap& Draw(int OffsetX = 0, int OffsetY = 0) {
    Bitmap = std::make_unique<TBitmap>(300, 200);
    Chart->DrawTextLabels(*Bitmap->Canvas(), OffsetX, OffsetY);
    return *Bitmap;
  }
  TColor At(int X, int Y) const { return Bitmap->Pixel(X, Y); }

  std::unique_ptr<TPlotvane> Chart;
  std::unique_ptr<TBitmap> Bitmap;

 private:
  std::shared_ptr<platform::TTextEngine> FPreviousEngine;
};

TEST_F(TextLabelTest, BoxAndTextFollowTheVerticalAlignment) {
  struct TCase {
    TVerticalAlignment Align;
    int BoxTop;  // the box is 20 rows high; the text starts 2 rows below its top
  };
  // A caption 60 x 16 centred on x = 200: box columns 166 ... 233, text from 170.
  TTextLabel& l = Label(1, "ABCDEFGHIJ");
  for (const TCase c :
       {TCase{TVerticalAlignment::vaBottom, 82}, TCase{TVerticalAlignment::vaTop, 98},
        TCase{TVerticalAlignment::vaCenter, 90}}) {
    l.SetVerticalAlignment(c.Align);
    Draw();
    const int t = c.BoxTop;
    EXPECT_EQ(At(166, t), kBlue) << t;
    EXPECT_EQ(At(233, t + 19), kBlue) << t;
    EXPECT_EQ(At(234, t + 19), kWhite) << t;
    EXPECT_EQ(At(233, t + 20), kWhite) << t;
    EXPECT_EQ(At(168, t + 10), kGreen) << t;
    EXPECT_EQ(At(170, t + 2), kGreen) << t;  // the text cell, in the label's background
    EXPECT_EQ(At(171, t + 3), kRed) << t;
    EXPECT_EQ(At(228, t + 16), kRed) << t;
    EXPECT_EQ(CountColor(*Bitmap, kRed), 10 * 4 * 14) << t;
  }
}

TEST_F(TextLabelTest, LinesOfACaptionAreAlignedWithinTheBlock) {
  UseCharWidth(10);
  struct TCase {
    TAlignment Align;
    int Left;  // of the block
    int Starts[3];
  };
  // Widths 30, 50 and 40; the block's bottom at y = 100, so its lines start at 52, 68, 84.
  const TCase cases[] = {{TAlignment::taRightJustify, 150, {170, 150, 160}},
                         {TAlignment::taLeftJustify, 200, {200, 200, 200}},
                         {TAlignment::taCenter, 175, {185, 175, 180}}};
  TTextLabel& l = Label(1, "ABC\nABCDE\nABCD");
  l.SetMode(TTxtLblMode::tlsimple);
  for (const TCase& c : cases) {
    l.SetAlignment(c.Align);
    Draw();
    EXPECT_EQ(At(c.Left - 4, 50), kGreen) << int(c.Align);
    EXPECT_EQ(At(c.Left - 5, 50), kWhite) << int(c.Align);
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(At(c.Starts[j] + 1, 53 + 16 * j), kRed) << int(c.Align) << " line " << j;
      EXPECT_NE(At(c.Starts[j], 53 + 16 * j), kRed) << int(c.Align) << " line " << j;
    }
  }
}

TEST_F(TextLabelTest, AnEmptyCaptionGivesAnEightPixelBoxAndNoText) {
  Label(1, "");
  Draw();
  EXPECT_EQ(At(196, 90), kBlue);
  EXPECT_EQ(At(203, 90), kBlue);
  EXPECT_EQ(At(204, 90), kWhite);
  EXPECT_EQ(At(200, 84), kGreen);
  EXPECT_EQ(CountColor(*Bitmap, kRed), 0);
}

TEST_F(TextLabelTest, ModesDrawPatchesUnderlinesAndShadows) {
  TTextLabel& l = Label(1, "ABCDEFGHIJ");
  l.SetColorShadow(kGray);
  l.SetShadowDx(3);
  l.SetShadowDy(4);

  l.SetMode(TTxtLblMode::tlsimple);
  Draw();
  EXPECT_EQ(At(166, 82), kGreen);  // a patch without a visible border
  EXPECT_EQ(CountColor(*Bitmap, kBlue), 0);

  l.SetMode(TTxtLblMode::tlUnderline);
  Draw();
  EXPECT_EQ(CountColor(*Bitmap, kBlue), 60);
  EXPECT_EQ(At(170, 100), kBlue);
  EXPECT_EQ(At(229, 100), kBlue);

  l.SetMode(TTxtLblMode::tlShadow);
  Draw();
  EXPECT_EQ(At(236, 105), kGray);
  EXPECT_EQ(At(235, 104), kGray);
  EXPECT_EQ(At(233, 101), kBlue);

  l.SetTransparent(true);
  Draw();
  EXPECT_EQ(At(236, 105), kGray);
  EXPECT_EQ(At(235, 104), kWhite);
  EXPECT_EQ(At(168, 90), kWhite);
  EXPECT_EQ(At(171, 85), kRed);
  l.SetMode(TTxtLblMode::tlsimple);
  Draw();
  EXPECT_EQ(CountColor(*Bitmap, kGreen) + CountColor(*Bitmap, kBlue), 0);
}

TEST_F(TextLabelTest, AnchorsFollowTheAttachmentAndTheOffsets) {
  struct TCase {
    TTxtLblAttachMode Attach;
    int X, Y;  // anchor in control pixels
  };
  // Position (100.5, 50): as pixels x rounds to 100 (halves to even), y is 50; as world, the
  // point maps to pixel (100, 150).
  const TCase cases[] = {{TTxtLblAttachMode::tlamNone, 100, 50},
                         {TTxtLblAttachMode::tlamXOnly, 100, 50},
                         {TTxtLblAttachMode::tlamYOnly, 100, 150},
                         {TTxtLblAttachMode::tlamBoth, 100, 150}};
  TTextLabel& l = Label(1, "A", 100.5, 50);
  l.SetAlignment(TAlignment::taLeftJustify);
  for (const TCase& c : cases) {
    l.SetAttachToData(c.Attach);
    Draw();
    // The box's bottom-left corner lies at (x - 4, y + 1).
    EXPECT_EQ(At(c.X - 4, c.Y + 1), kBlue) << int(c.Attach);
    EXPECT_EQ(At(c.X - 5, c.Y + 1), kWhite) << int(c.Attach);
    EXPECT_EQ(At(c.X - 4, c.Y + 2), kWhite) << int(c.Attach);
  }
  // Offsets move the label on the canvas; margins take it back to the data area's corner.
  Chart->SetMarginLeft(20);
  Chart->SetMarginTop(10);
  l.SetAttachToData(TTxtLblAttachMode::tlamNone);
  Draw(7, 3);
  EXPECT_EQ(At(100 + 7 - 20 - 4, 50 + 3 - 10 + 1), kBlue);
}

TEST_F(TextLabelTest, LabelOneLiesOnTopAndHiddenOrOffLabelsAreNotDrawn) {
  Label(1, "ABC").SetColorBkg(kGreen);
  Label(2, "ABC").SetColorBkg(kGray);
  Draw();
  EXPECT_EQ(At(188, 90), kGreen);

  Chart->TextLabel(1)->SetLayer(2);
  Chart->TextLabel(1)->SetAttachToData(TTxtLblAttachMode::tlamBoth);
  Chart->SetLayerVisible(2, false);
  Chart->TextLabel(2)->SetMode(TTxtLblMode::tlOff);
  Label(3, "ABC", 50, 50).SetVisible(false);
  Draw();
  EXPECT_EQ(CountColor(*Bitmap, kWhite), 300 * 200);
}

}  // namespace
}  // namespace zrb::rendertest
