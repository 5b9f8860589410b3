/*
 * Appends hand-built item records to a chart, renders them into a bitmap and checks pixels, colour
 * counts and the canvas's call counters. Item and Item2 take pixel positions with rows counted
 * downwards, while X2 and Y2 set on a record afterwards keep the unit of that item kind, such as a
 * radius, a pixel offset or a world extent. A second pass draws over the first, so tests that
 * render again and then look at pixels replace Bitmap in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

#include "RenderSupport.h"

namespace zrb::rendertest {
namespace {

using platform::TBitmap;
using platform::TColor;
using platform::TPoint;

class RenderItemsTest : public RenderTest {};

TEST_F(RenderItemsTest, LineToRunsAreBatchedIntoPolylinesOf200Points) {
  // The start point takes one of the 200 places. Item 200 therefore opens a second polyline, 398 =
  // 2 x 199 still fits in two, and 450 = 199 + 199 + 52 needs three.
  struct TCase {
    int LineTos;
    std::uint64_t Polylines;
  };
  // Each polyline carries 199 segments; the next one starts at its last point.
  for (const TCase c : {TCase{1, 1}, TCase{199, 1}, TCase{200, 2}, TCase{398, 2}, TCase{450, 3}}) {
    Chart->ClearItems();
    Append(Item(ikMoveTo, 50, 50));
    for (int i = 1; i <= c.LineTos; ++i)
      Append(Item(ikLineTo, 10 + i % 80, 10 + (i * 7) % 80));
    // All cases share one bitmap, so the counters go back to zero right before the pass that is
    // counted.
    Canvas().ResetStats();
    Render();
    EXPECT_EQ(Canvas().Stats().Polylines, c.Polylines) << c.LineTos;
  }
}

// 450 segments cross two joins between polylines, where a lost or doubled segment would show. The
// fixed seed keeps a failure repeatable.
TEST_F(RenderItemsTest, PolylinesDrawWhatSeparateLinesDraw) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(1, 99);
  std::vector<TPoint> points{{50, 50}};
  Append(Item(ikMoveTo, 50, 50));
  for (int i = 0; i < 450; ++i) {
    points.push_back({coordinate(random), coordinate(random)});
    Append(Item(ikLineTo, points.back().X, points.back().Y));
  }
  Render();

  TBitmap reference(101, 101);
  platform::TCanvas& c = *reference.Canvas();
  c.Pen()->SetColor(kRed);
  c.MoveTo(points[0].X, points[0].Y);
  for (std::size_t i = 1; i < points.size(); ++i)
    c.LineTo(points[i].X, points[i].Y);
  int differences = 0;
  // The outermost rows and columns are left out: the item pass draws the data area frame there,
  // and the reference has none.
  for (int y = 1; y < 100; ++y)
    for (int x = 1; x < 100; ++x)
      differences += At(x, y) != reference.Pixel(x, y);
  EXPECT_EQ(differences, 0);
}

TEST_F(RenderItemsTest, AColourChangeEndsTheRunAndTheNewColourContinuesFromItsEnd) {
  Append(Item(ikMoveTo, 10, 50));
  Append(Item(ikLineTo, 30, 50, kRed));
  Append(Item(ikLineTo, 50, 50, kBlue));
  Canvas().ResetStats();
  Render();
  EXPECT_EQ(Canvas().Stats().Polylines, 2u);
  // A line leaves out its end pixel, so red covers columns 10 to 29 and column 30 already belongs
  // to the blue run.
  EXPECT_EQ(CountColor(*Bitmap, kRed, 0, 50, 100, 50), 20);
  EXPECT_EQ(At(29, 50), kRed);
  EXPECT_EQ(At(30, 50), kBlue);
  EXPECT_EQ(At(49, 50), kBlue);
  EXPECT_EQ(At(50, 50), kWhite);
}

// One polyline is drawn with one pen width, so the wide item needs its own. Width 3 around row 50
// reaches row 49, where the thin part leaves white.
TEST_F(RenderItemsTest, ALineWidthChangeEndsTheRunAndThePassEndsWithWidthOne) {
  Append(Item(ikMoveTo, 10, 50));
  Append(Item(ikLineTo, 30, 50));
  ItemRecord wide = Item(ikLineTo, 50, 50);
  wide.LineWidth = 3;
  Append(wide);
  Canvas().ResetStats();
  Render();
  EXPECT_EQ(Canvas().Stats().Polylines, 2u);
  EXPECT_EQ(At(20, 49), kWhite);
  EXPECT_EQ(At(40, 49), kRed);
  EXPECT_EQ(Canvas().Pen()->Width(), 1);
}

// The two line items must join into one polyline across the kinds in between. Its 40 red pixels
// are columns 10 to 49, and a pixel drawn at (70, 70) would raise the count.
TEST_F(RenderItemsTest, KindsThatDrawNothingLeaveTheRunPending) {
  Append(Item(ikMoveTo, 10, 50));
  Append(Item(ikLineTo, 30, 50));
  for (std::uint8_t kind : {0, 10, 11, 18, 255})
    Append(Item(kind, 70, 70));
  Append(Item(ikLineTo, 50, 50));
  Canvas().ResetStats();
  Render();
  EXPECT_EQ(Canvas().Stats().Polylines, 1u);
  EXPECT_EQ(CountColor(*Bitmap, kRed), 40);
}

// Without a move the run starts at the data area's pixel (0, 0), which the offsets 5 and 7 put at
// (5, 7). The loop begins at 1 because the frame covers that first pixel, and (25, 27) is the end
// pixel a line leaves out.
TEST_F(RenderItemsTest, ARunWithoutAMoveStartsAtTheCanvasOriginOfTheDataArea) {
  Bitmap = std::make_unique<TBitmap>(120, 120);
  Append(Item(ikLineTo, 20, 20));
  Render(5, 7);
  for (int i = 1; i < 20; ++i)
    EXPECT_EQ(At(5 + i, 7 + i), kRed) << i;
  EXPECT_EQ(At(25, 27), kWhite);
}

TEST_F(RenderItemsTest, ALineDoesNotMoveTheStartOfTheNextRun) {
  Append(Item(ikMoveTo, 10, 50));
  Append(Item2(ikLine, 20, 20, 40, 80, kBlue));
  Append(Item(ikLineTo, 10, 20));
  Render();
  EXPECT_EQ(At(30, 50), kBlue);  // the line itself
  EXPECT_EQ(At(10, 35), kRed);   // the run goes up from (10, 50)
  // Rows 50 down to 21. Had the blue line moved the start to its own end, the run would begin at
  // (40, 80) instead.
  EXPECT_EQ(CountColor(*Bitmap, kRed), 30);
}

// The first rectangle is given with its larger corner first and must still cover columns 10 to 20
// and rows 10 to 30. Its outline is two full rows of 11 pixels plus two columns of 19 between
// them.
TEST_F(RenderItemsTest, RectanglesCoverBothCornersAndCollapseToAPixel) {
  ItemRecord rect = Item2(ikRect, 20, 30, 10, 10, kRed);
  rect.FillColor = kGreen;
  Append(rect);
  Append(Item2(ikRect, 60, 60, 60, 60, kBlue));
  Render();
  EXPECT_EQ(At(10, 10), kRed);
  EXPECT_EQ(At(20, 30), kRed);
  EXPECT_EQ(At(21, 30), kWhite);
  EXPECT_EQ(At(20, 31), kWhite);
  EXPECT_EQ(At(15, 20), kGreen);
  EXPECT_EQ(CountColor(*Bitmap, kRed), 2 * 11 + 2 * 19);
  EXPECT_EQ(CountColor(*Bitmap, kBlue), 1);
}

TEST_F(RenderItemsTest, HollowShapesLeaveTheirInside) {
  ItemRecord rect = Item2(ikRect, 10, 10, 30, 30);
  rect.Hollow = true;
  // The fill colour is set although the shape is hollow, so a fill drawn by mistake would turn the
  // inside green.
  rect.FillColor = kGreen;
  Append(rect);
  ItemRecord ellipse = Item(ikEllipse, 60, 60);
  ellipse.X2 = 10;
  ellipse.Y2 = 10;
  ellipse.Hollow = true;
  Append(ellipse);
  Render();
  EXPECT_EQ(At(20, 20), kWhite);
  EXPECT_EQ(At(60, 60), kWhite);
  EXPECT_EQ(At(60, 50), kRed);  // top of the ellipse's box 50 .. 70
  EXPECT_EQ(At(70, 60), kRed);
  EXPECT_EQ(At(71, 60), kWhite);
}

TEST_F(RenderItemsTest, MonochromeDrawsBlackOutlinesAndSilverFills) {
  ItemRecord rect = Item2(ikRect, 10, 10, 30, 30, kRed);
  rect.FillColor = kGreen;
  Append(rect);
  Append(Item2(ikLine, 40, 60, 90, 60, kBlue));
  Render(0, 0, true);
  EXPECT_EQ(At(10, 20), kBlack);
  EXPECT_EQ(At(20, 20), platform::clSilver);
  EXPECT_EQ(At(50, 60), kBlack);
  EXPECT_EQ(CountColor(*Bitmap, kRed) + CountColor(*Bitmap, kGreen) + CountColor(*Bitmap, kBlue),
            0);
}

// Both arrows point right with their tip at x = 80 and share the size 10. The point four pixels in
// from the barb column tells them apart: (73, 29) is filled, while (73, 69) lies between the open
// barbs and stays white.
TEST_F(RenderItemsTest, ArrowHeadsAreFilledTrianglesOrOpenBarbs) {
  ItemRecord filled = Item2(ikArrow, 10, 30, 80, 30);
  filled.IntParam = 10;
  filled.FillColor = kRed;
  Append(filled);
  ItemRecord open = Item2(ikArrow, 10, 70, 80, 70);
  open.IntParam = 10;
  open.Hollow = true;
  Append(open);
  Render();
  // Barb ends at (x2 - 9, y2 -+ 3).
  EXPECT_EQ(At(71, 27), kRed);
  EXPECT_EQ(At(71, 33), kRed);
  EXPECT_EQ(At(73, 29), kRed);
  EXPECT_EQ(At(70, 27), kWhite);
  // Open barbs are lines, which leave out their end pixels.
  EXPECT_EQ(At(72, 67), kRed);
  EXPECT_EQ(At(72, 73), kRed);
  EXPECT_EQ(At(71, 67), kWhite);
  EXPECT_EQ(At(73, 69), kWhite);
}

// With the lowered style, EdgeColor1 goes to the left and top edges and EdgeColor2 to the right
// and bottom ones.
TEST_F(RenderItemsTest, FramedRectanglesGetTheirTwoEdgeColours) {
  ItemRecord r = Item2(ikFramedRect, 10, 10, 30, 30);
  r.FillColor = kGreen;
  r.EdgeColor1 = kRed;
  r.EdgeColor2 = kBlue;
  r.EdgeStyle = static_cast<std::uint8_t>(TFrameStyle::fsLowered);
  Append(r);
  Render();
  EXPECT_EQ(At(10, 20), kRed);
  EXPECT_EQ(At(20, 10), kRed);
  EXPECT_EQ(At(30, 20), kBlue);
  EXPECT_EQ(At(20, 30), kBlue);
  EXPECT_EQ(At(20, 20), kGreen);
}

// Depth 10 at 45 degrees shifts the back by 10 x cos 45 = 7 pixels to the right and as many up. At
// 135 degrees the cosine is negative, so the side face moves to the left and (84, 35), right of
// the second bar, stays white.
TEST_F(RenderItemsTest, ThreeDimensionalBarsPutTheirSideFaceByTheAngle) {
  ItemRecord right = Item2(ikBar3D, 10, 30, 30, 50, kRed);
  right.FillColor = kGreen;
  right.IntParam = 45;
  right.Depth = 10;
  Append(right);
  ItemRecord left = Item2(ikBar3D, 60, 30, 80, 50, kRed);
  left.FillColor = kBlue;
  left.IntParam = 135;
  left.Depth = 10;
  Append(left);
  Render();
  EXPECT_EQ(At(20, 40), kGreen);  // front
  EXPECT_EQ(At(30, 50), kRed);    // its corner
  EXPECT_EQ(At(20, 27), kGreen);  // top face, 7 up
  EXPECT_EQ(At(33, 35), kGreen);  // side face, to the right
  EXPECT_EQ(At(56, 35), kBlue);   // side face, to the left
  EXPECT_EQ(At(84, 35), kWhite);
}

// The offsets are pixels, with positive Y going down: 5.4 rounds to 5 and takes the pen from (10,
// 50) to (15, 55). The line then covers columns 15 to 25 inclusive, unlike ikLineTo, which leaves
// out its end.
TEST_F(RenderItemsTest, RelativeMovesAndLinesStartAtThePenAndSetTheirEndPixel) {
  Append(Item(ikMoveTo, 10, 50));
  ItemRecord move = Item(ikMoveRel, 0, 0);
  move.X = 5.4;
  move.Y = 5;
  Append(move);
  ItemRecord line = Item(ikLineRel, 0, 0);
  line.X = 10;
  line.Y = 0;
  Append(line);
  Render();
  EXPECT_EQ(At(14, 55), kWhite);
  EXPECT_EQ(At(15, 55), kRed);
  EXPECT_EQ(At(25, 55), kRed);
  EXPECT_EQ(At(26, 55), kWhite);
}

// X2 and Y2 are half sizes in pixels. 3.4 rounds to 3, which gives 2 x 3 + 1 = 7 columns, and 2
// gives 5 rows.
TEST_F(RenderItemsTest, PixelRectanglesAreCentredOnTheirPoint) {
  ItemRecord r = Item(ikRectPix, 50, 50);
  r.X2 = 3.4;
  r.Y2 = 2;
  r.FillColor = kGreen;
  Append(r);
  Render();
  EXPECT_EQ(CountColor(*Bitmap, kRed) + CountColor(*Bitmap, kGreen), 7 * 5);
  EXPECT_EQ(At(47, 48), kRed);
  EXPECT_EQ(At(53, 52), kRed);
}

TEST_F(RenderItemsTest, ErrorBarsIgnoreTheSignsOfTheirExtents) {
  ItemRecord v = Item(ikErrorBar, 30, 50);
  v.X2 = -10;  // below
  v.Y2 = 20;   // above
  Append(v);
  ItemRecord h = Item(ikErrorBar, 70, 50);
  h.X2 = 5;
  h.Y2 = -10;
  // IntParam 1 turns the bar horizontal, and X2 and Y2 then reach to the left and right: 70 - 5 =
  // 65 and 70 + 10 = 80.
  h.IntParam = 1;
  Append(h);
  Render();
  // Vertical: world y 40 .. 70 is pixel row 60 .. 30, each end capped over 7 pixels.
  for (int y = 30; y <= 60; ++y)
    EXPECT_EQ(At(30, y), kRed) << y;
  EXPECT_EQ(At(30, 29), kWhite);
  EXPECT_EQ(At(30, 61), kWhite);
  EXPECT_EQ(CountColor(*Bitmap, kRed, 20, 60, 40, 60), 7);
  EXPECT_EQ(CountColor(*Bitmap, kRed, 20, 30, 40, 30), 7);
  // Horizontal: x 65 .. 80.
  EXPECT_EQ(CountColor(*Bitmap, kRed, 60, 50, 90, 50), 16);
  EXPECT_EQ(CountColor(*Bitmap, kRed, 65, 40, 65, 60), 7);
}

// The range ends at 100, so a mark at 100.4 is dropped whole, even the part that would fall inside
// the bitmap. The line to the same x is drawn up to the edge; column 99 is checked because the
// frame covers column 100.
TEST_F(RenderItemsTest, MarksOutsideTheirLayerRangesAreNotDrawnButLinesThereAre) {
  ItemRecord mark = Item(ikMark, 100.4, 50);
  mark.StyleByte = 9;  // a 7 x 7 block that would reach back to x = 97
  Append(mark);
  Append(Item(ikMoveTo, 80, 60));
  Append(Item(ikLineTo, 100.4, 60));
  Render();
  EXPECT_EQ(At(98, 50), kWhite);
  EXPECT_EQ(At(99, 60), kRed);
}

TEST_F(RenderItemsTest, DuplicateMarksOfOneTypeAreDrawnOnceNearOnePlace) {
  const auto mark = [&](std::uint8_t Type, int X, int Y, TColor Color) {
    ItemRecord m = Item(ikMark, X, Y, Color);
    m.StyleByte = Type;
    Append(m);
  };
  mark(9, 30, 30, kRed);
  mark(9, 32, 32, kBlue);   // within two pixels: left out
  mark(3, 32, 32, kGreen);  // another type: drawn
  mark(9, 32, 32, kBlue);   // the place now holds type 3: drawn again
  mark(9, 60, 60, kRed);
  mark(9, 63, 60, kBlue);  // three pixels off: drawn
  Chart->SetAvoidDuplicateMarks(true);
  Render();
  // The block around (32, 32) covers 29 to 35, while the one around (30, 30) ends at 33. Blue here
  // can therefore only come from the fourth mark.
  EXPECT_EQ(At(35, 35), kBlue);
  EXPECT_EQ(At(66, 60), kBlue);

  // Here no other type comes between the two marks, so the second is left out. Red at (33, 33)
  // also shows that places taken in the previous pass are forgotten; otherwise the first mark
  // would be dropped too.
  Chart->ClearItems();
  mark(9, 30, 30, kRed);
  mark(9, 32, 32, kBlue);
  Bitmap = std::make_unique<TBitmap>(101, 101);
  Render();
  EXPECT_EQ(At(35, 35), kWhite);
  EXPECT_EQ(At(33, 33), kRed);

  Chart->SetAvoidDuplicateMarks(false);
  Bitmap = std::make_unique<TBitmap>(101, 101);
  Render();
  EXPECT_EQ(At(35, 35), kBlue);
}

TEST_F(RenderItemsTest, DuplicateMarksFarOffTheControlAreStillDrawn) {
  // Canvas points far outside the occupancy table: no cell is read or written.
  Chart->SetAvoidDuplicateMarks(true);
  Bitmap = std::make_unique<TBitmap>(400, 400);
  // Two identical marks, so that the second one asks for a place the first would have taken.
  for (int i = 0; i < 2; ++i) {
    ItemRecord m = Item(ikMark, 50, 50);
    m.StyleByte = 7;
    Append(m);
  }
  Render(300, 300);
  EXPECT_EQ(At(350, 350), kRed);
  Bitmap = std::make_unique<TBitmap>(400, 400);
  Render(-300, -300);
  EXPECT_EQ(Bitmap->Pixel(0, 0), kWhite);
}

// Style 0 puts the left edge at the anchor, 1 the right edge (60 - 40 = 20) and 2 the centre (60 -
// 20 = 40). Each glyph fills 6 x 14 pixels of its cell, which leaves a one-pixel margin, so the
// first red pixel is at (Left + 1, 43).
TEST_F(RenderItemsTest, TextIsCentredVerticallyAndAlignedByItsStyleByte) {
  struct TCase {
    std::uint8_t Align;
    int Left;
  };
  // "ABCDE" in 8 x 16 cells: 40 x 16, anchored at (60, 50), so its top is 42.
  for (const TCase c : {TCase{0, 60}, TCase{1, 20}, TCase{2, 40}}) {
    Chart->ClearItems();
    ItemRecord t = Item(ikText, 60, 50);
    t.Text.Set("ABCDE");
    t.StyleByte = c.Align;
    t.IntParam = 10;
    Append(t);
    Bitmap = std::make_unique<TBitmap>(101, 101);
    Render();
    EXPECT_EQ(At(c.Left + 1, 43), kRed) << int(c.Align);
    EXPECT_EQ(At(c.Left, 43), kWhite) << int(c.Align);
    EXPECT_EQ(At(c.Left + 1, 42), kWhite) << int(c.Align);
    EXPECT_EQ(CountColor(*Bitmap, kRed), 5 * 6 * 14) << int(c.Align);
  }
}

TEST_F(RenderItemsTest, TextAfterACharacterMarkKeepsItsOwnColour) {
  // The pass starts with the chart colour as its font colour; a green character mark then writes
  // the canvas font colour, and a text item in the chart colour must still come out in it.
  Chart->SetChartColor(kBlue);
  ItemRecord mark = Item(ikMark, 20, 50, kGreen);
  mark.StyleByte = 'A';
  Append(mark);
  ItemRecord t = Item(ikText, 60, 50, kBlue);
  t.Text.Set("W");
  t.IntParam = 10;
  Append(t);
  Render();
  EXPECT_GT(CountColor(*Bitmap, kGreen, 10, 40, 30, 60), 0);
  EXPECT_EQ(CountColor(*Bitmap, kGreen, 50, 40, 70, 60), 0);
  EXPECT_EQ(CountColor(*Bitmap, kBlue, 50, 40, 70, 60), 6 * 14);
}

TEST_F(RenderItemsTest, TextBackgroundAndOffsetFollowTheChartAndTheItem) {
  Chart->SetTextBkStyle(TTextBkg::tbSolid);
  Chart->SetTextBkColor(kGreen);
  ItemRecord t = Item(ikTextOffset, 20, 50);
  t.Text.Set("AB");
  t.X2 = 10.4;
  t.Y2 = -20;
  Append(t);
  Render();
  // Anchor (30, 30): cell from (30, 22) to (46, 38).
  EXPECT_EQ(At(30, 22), kGreen);
  EXPECT_EQ(At(31, 23), kRed);
  EXPECT_EQ(At(45, 37), kGreen);
  // The solid background fills what the glyphs leave, so both colours together make up the whole
  // cell of two characters.
  EXPECT_EQ(CountColor(*Bitmap, kGreen) + CountColor(*Bitmap, kRed), 16 * 16);
}

TEST_F(RenderItemsTest, ItemsOfHiddenLayersAreSkipped) {
  Append(Item(ikMoveTo, 10, 50));
  Append(Item(ikLineTo, 50, 50));
  ItemRecord other = Item(ikRect, 60, 60);
  other.X2 = 70;
  other.Y2 = 30;
  other.Layer = 2;
  Append(other);
  Chart->SetLayerVisible(1, false);
  Render();
  // Items are red by default, so zero also demands that the rectangle on layer 2, whose visibility
  // is left at its default, stays out.
  EXPECT_EQ(CountColor(*Bitmap, kRed), 0);
}

TEST_F(RenderItemsTest, RenderEventsSeeTheCanvasOriginAndComeAroundTheItems) {
  Chart->SetMarginLeft(5);
  Chart->SetMarginTop(7);
  std::vector<std::string> order;
  Chart->OnBeforeRenderData = [&](platform::TObject* Sender, platform::TCanvas* C, int Top,
                                  int Left) {
    EXPECT_EQ(Sender, Chart.get());
    EXPECT_EQ(C, &Canvas());
    // The handlers get the margins less the offsets passed to RenderItems, which takes left before
    // top, while the handlers take top before left.
    EXPECT_EQ(Top, 7 - 3);
    EXPECT_EQ(Left, 5 - 2);
    C->Pen()->SetColor(kGreen);
    C->Brush()->SetColor(kBlue);
    order.push_back("before");
  };
  Chart->OnDataRendered = [&](platform::TObject*, platform::TCanvas* C, int Top, int Left) {
    EXPECT_EQ(Top, 4);
    EXPECT_EQ(Left, 3);
    int px, py;
    Chart->WorldToPixel(1, 20, 50, px, py);
    // WorldToPixel counts from the control's corner. Taking off the margin and adding the offset
    // gives the position on this canvas.
    EXPECT_EQ(C->Pixel(px - 5 + 2, py - 7 + 3), kRed);  // the item is already there
    order.push_back("after");
  };
  // The pen starts out in the items' own colour and the first handler turns it green. A pass that
  // relied on the colour from before the handler would draw the line in green.
  Canvas().Pen()->SetColor(kRed);
  Canvas().Brush()->SetColor(kWhite);
  Append(Item(ikMoveTo, 10, 50));
  Append(Item(ikLineTo, 30, 50));
  Chart->RenderItems(Canvas(), 2, 3, false, false);
  EXPECT_EQ(order, (std::vector<std::string>{"before", "after"}));
}

// The handler throws after the mark has been drawn and its place taken. The next pass must draw
// the same mark again, so nothing of the aborted pass may remain.
TEST_F(RenderItemsTest, AnExceptionFromAHandlerLeavesThePassAndTheNextPassWorks) {
  Chart->SetAvoidDuplicateMarks(true);
  ItemRecord m = Item(ikMark, 50, 50);
  m.StyleByte = 7;
  Append(m);
  Chart->OnDataRendered = [](platform::TObject*, platform::TCanvas*, int, int) {
    throw std::runtime_error("handler");
  };
  EXPECT_THROW(Render(), std::runtime_error);
  Chart->OnDataRendered = nullptr;
  Bitmap = std::make_unique<TBitmap>(101, 101);
  Render();
  EXPECT_EQ(At(50, 50), kRed);
}

// The four sides of a 101 x 101 outline share their corners: 4 x 101 - 4 = 400 pixels.
TEST_F(RenderItemsTest, TheDataAreaFrameLiesOnTheOutermostRowsAndColumns) {
  Chart->SetChartFrameColor(kBlue);
  Render();
  EXPECT_EQ(CountColor(*Bitmap, kBlue), 4 * 100);
  EXPECT_EQ(At(0, 0), kBlue);
  EXPECT_EQ(At(100, 100), kBlue);
  EXPECT_EQ(At(100, 37), kBlue);
}

// Sends the kinds 0 to 20, unknown ones included, through one pass with NaN and huge values of
// both signs. Getting through Render is the main check; the pixels then show that the first line
// and the frame still came out.
TEST_F(RenderItemsTest, HostileCoordinatesAreClampedBeforeTheyReachTheCanvas) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double huge = 1e300;
  Append(Item(ikMoveTo, 10, 50));
  Append(Item(ikLineTo, 1e12, 50));  // to the right edge and beyond
  for (std::uint8_t kind = 0; kind <= 20; ++kind) {
    for (double v : {nan, huge, -huge}) {
      ItemRecord r = Item2(kind, v, 50, -v, v);
      r.IntParam = kind == ikText || kind == ikTextOffset ? 10 : 2000000000;
      // The smallest int, written as a difference because 2147483648 does not fit an int before
      // the minus sign applies.
      r.Depth = -2147483647 - 1;
      r.StyleByte = 9;
      r.Text.Set("X");
      Append(r);
    }
  }
  Render();
  EXPECT_EQ(At(99, 50), kRed);
  EXPECT_EQ(At(100, 50), kBlack);  // the frame, drawn after everything else
  EXPECT_EQ(At(0, 0), kBlack);
}

}  // namespace
}  // namespace zrb::rendertest
