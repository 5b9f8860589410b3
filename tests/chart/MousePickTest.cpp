// Dragging crosshairs and text labels: which one the first movement picks, and where the drag
// puts it.
#include <string>
#include <vector>

#include "MouseSupport.h"

namespace zrb::mousetest {
namespace {

// Layer 1 maps column c to x = c - 100 and row r to y = 511 - r.
double WorldX(int Column) {
  // Holds only while layer 1 keeps the range and the margins from SetUp; a test that changes
  // either can't use these two helpers.
  return Column - 100;
}
double WorldY(int Row) {
  return 511 - Row;
}

// Column and Row are control pixels, converted to layer 1's world when the crosshair is set up.
// They may lie outside the chart area, as column 900 does.
struct CrossHairSetup {
  TCrossHMode Mode;
  int Column, Row;
};

// The distance is in pixels: columns for a vertical line, rows for a horizontal one, the smaller
// of the two for chBoth. In VerticalByColumnHorizontalByRow these are 50, 20 and min(100, 30) =
// 30, so number 2 wins. Measuring the horizontal line by its column would make it 20 as well, and
// the tie would go to number 1.
struct CrossHairCase {
  const char* Name;
  std::vector<CrossHairSetup> CrossHairs;  // 1, 2, ... in order; the rest stay off
  int Expected;
};

class CrossHairPickTest : public MouseTest, public ::testing::WithParamInterface<CrossHairCase> {};

TEST_P(CrossHairPickTest, PicksTheNearestLineAndDragsIt) {
  Chart->SetMouseAction(TMouseActMode::maDragCrossH);
  const std::vector<CrossHairSetup>& setups = GetParam().CrossHairs;
  for (std::size_t i = 0; i < setups.size(); ++i) {
    TCrossHair& ch = *Chart->CrossHair(static_cast<int>(i) + 1);
    // The positions are world values of layer 1, so the crosshair must belong to that layer for
    // them to land on the intended pixels.
    ch.SetLayer(1);
    ch.SetMode(setups[i].Mode);
    ch.SetPosX(WorldX(setups[i].Column));
    ch.SetPosY(WorldY(setups[i].Row));
  }
  TCrossHair* moved = nullptr;
  Chart->OnCrossHairMove = [&](platform::TObject*, TCrossHair* Which) { moved = Which; };

  // An empty path gives the press and the first movement, which picks the crosshair but neither
  // moves it nor reports a move.
  Drag(400, 300, {});
  EXPECT_EQ(Chart->SelectedCrossHair(), GetParam().Expected);
  EXPECT_EQ(moved, nullptr);

  Chart->Backgrounds = 0;
  Move(450, 320);
  TCrossHair* picked = Chart->CrossHair(GetParam().Expected);
  EXPECT_EQ(moved, picked);
  // The crosshair jumps to the mouse instead of keeping its offset: 450 - 100 = 350 and 511 - 320
  // = 191. Both coordinates are set, even for a crosshair that shows a single line.
  EXPECT_DOUBLE_EQ(picked->PosX(), 350);
  EXPECT_DOUBLE_EQ(picked->PosY(), 191);
  EXPECT_GE(Chart->Backgrounds, 1);
}

// The mouse is at (400, 300).
INSTANTIATE_TEST_SUITE_P(Picks, CrossHairPickTest,
                         ::testing::Values(CrossHairCase{"AllOffMovesTheFirst", {}, 1},
                                           CrossHairCase{"BoxesAreNeverPicked",
                                                         {{TCrossHMode::chBox, 400, 300},
                                                          {TCrossHMode::chVert, 600, 0}},
                                                         2},
                                           CrossHairCase{"VerticalByColumnHorizontalByRow",
                                                         {{TCrossHMode::chHoriz, 420, 350},
                                                          {TCrossHMode::chVert, 420, 320},
                                                          {TCrossHMode::chBoth, 500, 330}},
                                                         2},
                                           CrossHairCase{"BothUsesItsNearerLine",
                                                         {{TCrossHMode::chVert, 405, 300},
                                                          {TCrossHMode::chOff, 400, 300},
                                                          {TCrossHMode::chBoth, 900, 301}},
                                                         3},
                                           CrossHairCase{"TieGoesToTheLowerNumber",
                                                         {{TCrossHMode::chOff, 0, 0},
                                                          {TCrossHMode::chVert, 410, 0},
                                                          {TCrossHMode::chVert, 390, 0}},
                                                         2}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class TextLabelPickTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    Chart->SetMouseAction(TMouseActMode::maDragLabel);
    Chart->OnTextLabelMove = [this](platform::TObject*, TTextLabel* Which) { Moved = Which; };
  }
  // A shown label whose anchor lies at control pixel (Column, Row).
  TTextLabel& Label(int k, TTxtLblAttachMode Attach, int Column, int Row) {
    TTextLabel& label = *Chart->TextLabel(k);
    label.SetMode(TTxtLblMode::tlBox);
    label.SetVisible(true);
    label.SetAttachToData(Attach);
    // An axis attached to the data stores a world value, the other a control pixel. Converting
    // each axis on its own puts the anchor at the same pixel for every attach mode.
    const bool worldX =
        Attach == TTxtLblAttachMode::tlamXOnly || Attach == TTxtLblAttachMode::tlamBoth;
    const bool worldY =
        Attach == TTxtLblAttachMode::tlamYOnly || Attach == TTxtLblAttachMode::tlamBoth;
    label.SetPosX(worldX ? WorldX(Column) : Column);
    label.SetPosY(worldY ? WorldY(Row) : Row);
    return label;
  }
  TTextLabel* Moved = nullptr;
};

// The distance is the squared pixel distance over both axes, e.g. 10 * 10 + 5 * 5 = 125 for label
// 3. Labels 7 and 9 tie at 25, and the lower number wins.
TEST_F(TextLabelPickTest, PicksTheNearestShownLabelByEachAnchorKind) {
  Label(3, TTxtLblAttachMode::tlamNone, 410, 305);   // d = 125
  Label(7, TTxtLblAttachMode::tlamXOnly, 395, 300);  // d = 25
  Label(8, TTxtLblAttachMode::tlamYOnly, 400, 310);  // d = 100
  Label(9, TTxtLblAttachMode::tlamBoth, 404, 303);   // d = 25, a later number
  // Labels 2 and 4 sit exactly under the mouse and would win with distance 0, but a label must be
  // both visible and not tlOff to be a candidate.
  Label(2, TTxtLblAttachMode::tlamNone, 400, 300).SetVisible(false);
  Label(4, TTxtLblAttachMode::tlamNone, 400, 300).SetMode(TTxtLblMode::tlOff);
  Drag(400, 300, {});
  EXPECT_EQ(Chart->SelectedTextLabel(), 7);
}

TEST_F(TextLabelPickTest, WithNoShownLabelTheFirstIsDragged) {
  // No label is set up here, so the pick falls back to number 1, which is then moved and reported
  // like a picked one.
  Drag(400, 300, {{450, 320}});
  EXPECT_EQ(Chart->SelectedTextLabel(), 1);
  EXPECT_EQ(Moved, Chart->TextLabel(1));
}

TEST_F(TextLabelPickTest, FarAnchorsDoNotOverflowTheDistance) {
  // The squared distance of this anchor is larger than a signed 64-bit integer holds.
  TTextLabel& far = Label(1, TTxtLblAttachMode::tlamNone, 0, 0);
  // Each axis is about 2^31 pixels from the mouse, so the two squares add up to just over 2^63. A
  // sum that wrapped to a negative value would beat label 2, whose distance is 500 * 500 + 600 *
  // 600 = 610000.
  far.SetPosX(-2147483647.0);
  far.SetPosY(-2147483647.0);
  Label(2, TTxtLblAttachMode::tlamNone, 900, 900);
  Drag(400, 300, {});
  EXPECT_EQ(Chart->SelectedTextLabel(), 2);
}

// PosX and PosY are the expected position after the drag, in the units the attach mode gives each
// axis.
struct LabelDragCase {
  TTxtLblAttachMode Attach;
  double PosX, PosY;
};

class TextLabelDragTest : public TextLabelPickTest,
                          public ::testing::WithParamInterface<LabelDragCase> {};

// The label starts 10 pixels right of and below the press. Keeping that offset would end at pixel
// (460, 330); the expected values put the anchor at the mouse itself, (450, 320).
TEST_P(TextLabelDragTest, AnchorJumpsToTheMouse) {
  TTextLabel& label = Label(5, GetParam().Attach, 410, 310);
  Drag(400, 300, {{450, 320}});
  EXPECT_EQ(Moved, &label);
  EXPECT_DOUBLE_EQ(label.PosX(), GetParam().PosX);
  EXPECT_DOUBLE_EQ(label.PosY(), GetParam().PosY);
}

// An attached axis gets the world value, 350 for column 450 or 191 for row 320; an unattached one
// gets the pixel.
INSTANTIATE_TEST_SUITE_P(Attach, TextLabelDragTest,
                         ::testing::Values(LabelDragCase{TTxtLblAttachMode::tlamNone, 450, 320},
                                           LabelDragCase{TTxtLblAttachMode::tlamXOnly, 350, 320},
                                           LabelDragCase{TTxtLblAttachMode::tlamYOnly, 450, 191},
                                           LabelDragCase{TTxtLblAttachMode::tlamBoth, 350, 191}));

}  // namespace
}  // namespace zrb::mousetest
