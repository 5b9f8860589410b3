// Round pens of 2 to 4 pixels, the one-pixel lines of a screen at a device ratio: the narrow walk
// against the general wide path, bit for bit. Lines of every slope and length up to 40 from
// points inside, on and past every edge of a small bitmap; polylines that turn sharply, reverse
// and stand still; a table of random polylines; coordinates at the limits of an int; every raster
// operation.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "plotvane/platform/Graphics.h"
#include "tests/support/FastCompare.h"

namespace {

using namespace platform;
using testsupport::FastAgainstGeneral;

// Small, so that most lines run past its edges; odd, so that no edge sits on a pen's half.
constexpr int kWidth = 23;
constexpr int kHeight = 17;

const char* const kModeNames[] = {"Black",       "White",      "Nop",         "Not",
                                  "Copy",        "NotCopy",    "MergePenNot", "MaskPenNot",
                                  "MergeNotPen", "MaskNotPen", "Merge",       "NotMerge",
                                  "Mask",        "NotMask",    "Xor",         "NotXor"};

std::string PenText(int Width, TPenMode Mode) {
  return "width " + std::to_string(Width) + ", " + kModeNames[static_cast<int>(Mode)];
}

std::string Compare(int Width, TPenMode Mode, const std::function<void(TCanvas&)>& Scene,
                    int BitmapWidth = kWidth, int BitmapHeight = kHeight) {
  return FastAgainstGeneral(&TFastPaths::NarrowPenBands, BitmapWidth, BitmapHeight,
                            [&](TBitmap& Target) {
                              TCanvas& canvas = *Target.Canvas();
                              canvas.Pen()->SetWidth(Width);
                              canvas.Pen()->SetMode(Mode);
                              canvas.Pen()->SetColor(RGB(0x35, 0x9A, 0xC6));
                              Scene(canvas);
                            });
}

// Starting points inside the bitmap, on each edge and corner, and one or several pixels past them.
const TPoint kStarts[] = {{11, 8}, {0, 0},  {22, 16}, {0, 9},  {-1, 6},
                          {23, 9}, {5, -1}, {17, 17}, {-3, -2}};

// Every line from each start to a point up to 40 pixels away each way, one line per picture so
// that no later line hides a wrong pixel of an earlier one; in copy mode (painted at once) and
// XOR (united first).
TEST(NarrowPens, LinesOfEverySlopeAndLength) {
  for (const int width : {2, 3, 4}) {
    for (const TPenMode mode : {TPenMode::pmCopy, TPenMode::pmXor}) {
      int failures = 0;
      for (const TPoint start : kStarts) {
        for (int dy = -40; dy <= 40 && failures < 5; ++dy) {
          for (int dx = -40; dx <= 40 && failures < 5; ++dx) {
            const std::string diff = Compare(width, mode, [&](TCanvas& Canvas) {
              Canvas.MoveTo(start.X, start.Y);
              Canvas.LineTo(start.X + dx, start.Y + dy);
            });
            if (diff.empty()) continue;
            ++failures;
            ADD_FAILURE() << PenText(width, mode) << ", line from " << start.X << ", " << start.Y
                          << " by " << dx << ", " << dy << ": " << diff;
          }
        }
      }
    }
  }
}

// Every raster operation, on a coarser table of slopes, as polylines of two to four lines from
// the same start (the joins of a path are painted once under every operation).
TEST(NarrowPens, EveryRasterOperation) {
  for (int m = 0; m < 16; ++m) {
    const TPenMode mode = static_cast<TPenMode>(m);
    for (const int width : {2, 3, 4}) {
      int failures = 0;
      for (const TPoint start : kStarts) {
        for (int dy = -38; dy <= 38 && failures < 5; dy += 7) {
          for (int dx = -39; dx <= 39 && failures < 5; dx += 6) {
            const std::vector<TPoint> path = {
                start, {start.X + dx, start.Y + dy}, {start.X - dy / 3, start.Y + dx / 2}};
            const std::string diff =
                Compare(width, mode, [&](TCanvas& Canvas) { Canvas.Polyline(path); });
            if (diff.empty()) continue;
            ++failures;
            ADD_FAILURE() << PenText(width, mode) << ", path from " << start.X << ", " << start.Y
                          << " by " << dx << ", " << dy << ": " << diff;
          }
        }
      }
    }
  }
}

// Paths that turn back on themselves, spike out and back, stand still, close, and run along and
// across the edges; each in every operation and width.
TEST(NarrowPens, SharpTurnsReversalsAndStillPoints) {
  const std::vector<std::vector<TPoint>> paths = {
      {{2, 2}, {20, 14}, {2, 2}},                               // out and straight back
      {{3, 8}, {19, 8}, {4, 8}, {18, 9}},                       // level reversals
      {{11, 1}, {11, 15}, {11, 2}, {12, 15}},                   // upright reversals
      {{1, 15}, {6, 2}, {11, 15}, {16, 2}, {21, 15}},           // a zigzag of sharp peaks
      {{5, 5}, {5, 5}, {5, 5}, {15, 12}, {15, 12}},             // points repeated
      {{8, 8}, {8, 8}},                                         // a single still point
      {{4, 3}, {18, 3}, {18, 13}, {4, 13}, {4, 3}},             // a closed frame
      {{0, 0}, {22, 0}, {22, 16}, {0, 16}, {0, 0}},             // along the edges
      {{-1, -1}, {23, -1}, {23, 17}, {-1, 17}, {-1, -1}},       // just outside them
      {{-2, 8}, {25, 9}, {-3, 10}, {26, 7}},                    // across and back
      {{11, 8}, {13, 9}, {11, 10}, {13, 11}, {11, 12}},         // short steps turning
      {{11, 8}, {12, 8}, {12, 9}, {11, 9}, {11, 8}, {13, 10}},  // one-pixel steps
      {{6, 14}, {16, 3}, {7, 13}, {17, 4}, {5, 15}},            // near-parallel returns
  };
  for (int m = 0; m < 16; ++m) {
    const TPenMode mode = static_cast<TPenMode>(m);
    for (const int width : {2, 3, 4}) {
      for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ("", Compare(width, mode, [&](TCanvas& Canvas) { Canvas.Polyline(paths[i]); }))
            << PenText(width, mode) << ", path " << i;
      }
    }
  }
}

// A wide pen draws solid lines whatever its style, and the narrow walk with it.
TEST(NarrowPens, StyledPens) {
  const std::vector<TPoint> path = {{-2, 3}, {9, 14}, {20, 1}, {12, 16}, {25, 8}};
  for (const TPenStyle style :
       {TPenStyle::psDash, TPenStyle::psDot, TPenStyle::psDashDotDot, TPenStyle::psInsideFrame}) {
    for (const int width : {2, 3, 4}) {
      EXPECT_EQ("", Compare(width, TPenMode::pmXor,
                            [&](TCanvas& Canvas) {
                              Canvas.Pen()->SetStyle(style);
                              Canvas.Polyline(path);
                            }))
          << "style " << static_cast<int>(style) << ", width " << width;
    }
  }
}

// Random polylines of 2 to 60 vertices, mostly near the bitmap, some with far points and long
// jumps (the segments too long for the narrow walk's own arithmetic), in a random width and
// operation; drawn as one polyline and as line-tos.
TEST(NarrowPens, RandomPolylines) {
  std::mt19937 random(20261221);
  std::uniform_int_distribution<int> count(2, 60);
  std::uniform_int_distribution<int> near(-12, 34);
  std::uniform_int_distribution<int> step(-9, 9);
  std::uniform_int_distribution<int> far(-3000000, 3000000);
  for (int round = 0; round < 600; ++round) {
    const int width = 2 + static_cast<int>(random() % 3);
    const TPenMode mode = static_cast<TPenMode>(random() % 16);
    std::vector<TPoint> path(static_cast<std::size_t>(count(random)));
    TPoint at{near(random), near(random)};
    for (TPoint& p : path) {
      const unsigned kind = random() % 20;
      if (kind == 0) {
        p = TPoint{far(random), far(random)};  // a jump far away and back
        continue;
      }
      at = kind == 1 ? TPoint{near(random), near(random)}
                     : TPoint{at.X + step(random), at.Y + step(random)};
      p = at;
    }
    const bool lineTos = round % 3 == 2;
    const std::string diff = Compare(width, mode, [&](TCanvas& Canvas) {
      if (!lineTos) {
        Canvas.Polyline(path);
        return;
      }
      Canvas.MoveTo(path[0].X, path[0].Y);
      for (std::size_t i = 1; i < path.size(); ++i)
        Canvas.LineTo(path[i].X, path[i].Y);
    });
    EXPECT_EQ("", diff) << "round " << round << ", " << PenText(width, mode) << ", " << path.size()
                        << " vertices" << (lineTos ? " as line-tos" : "");
  }
}

// Ends at the limits of an int and long lines across the bitmap from far away, a bitmap smaller
// than the pen's disc, and the pictures of a chart's size (rows longer than any short store).
TEST(NarrowPens, FarEndsTinyAndLargeBitmaps) {
  const std::vector<std::vector<TPoint>> paths = {
      {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}},
      {{INT_MIN, 8}, {INT_MAX, 9}},
      {{11, INT_MIN}, {12, INT_MAX}},
      {{INT_MAX, INT_MIN}, {5, 5}, {INT_MIN, INT_MAX}},
      {{-30000, -29000}, {30000, 29990}, {-30000, 30000}},
      {{-524287, 3}, {524287, 12}},  // just inside and past the walk's own span
      {{-524288, 3}, {524288, 12}},
      {{3, -524290}, {15, 524290}},
  };
  for (const TPenMode mode : {TPenMode::pmCopy, TPenMode::pmXor, TPenMode::pmNot}) {
    for (const int width : {2, 3, 4}) {
      for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ("", Compare(width, mode, [&](TCanvas& Canvas) { Canvas.Polyline(paths[i]); }))
            << PenText(width, mode) << ", path " << i;
      }
      for (const TPoint size : {TPoint{1, 1}, TPoint{2, 3}, TPoint{4, 2}}) {
        EXPECT_EQ("", Compare(
                          width, mode,
                          [&](TCanvas& Canvas) {
                            const TPoint path[] = {{0, 0}, {1, 1}, {-1, 2}, {3, 0}};
                            Canvas.Polyline(path);
                          },
                          size.X, size.Y))
            << PenText(width, mode) << ", bitmap " << size.X << " x " << size.Y;
      }
      EXPECT_EQ("", Compare(
                        width, mode,
                        [&](TCanvas& Canvas) {
                          std::vector<TPoint> curve;
                          for (int i = 0; i <= 300; ++i)
                            curve.push_back(TPoint{-10 + i * 3, 200 + (i * 37 % 211) - i % 7 * 40});
                          Canvas.Polyline(curve);
                        },
                        900, 420))
          << PenText(width, mode) << ", a chart's curve";
    }
  }
}

}  // namespace
