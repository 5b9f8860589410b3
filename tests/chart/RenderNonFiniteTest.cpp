// A point with a NaN or infinite coordinate has no place on the chart: a line breaks there (the
// next point starts it anew, as after a move), and any other item with such a point draws
// nothing, instead of running to the corner where a NaN pixel would land.
#include <gtest/gtest.h>

#include <limits>

#include "RenderSupport.h"

namespace zrb::rendertest {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class RenderNonFiniteTest : public RenderTest {};

TEST_F(RenderNonFiniteTest, ANonFinitePointBreaksTheLine) {
  for (double bad : {kNaN, kInf, -kInf}) {
    for (bool inX : {true, false}) {
      for (bool asMove : {false, true}) {
        Chart->ClearItems();
        Bitmap = std::make_unique<platform::TBitmap>(101, 101);
        Append(Item(ikMoveTo, 10, 50));
        Append(Item(ikLineTo, 30, 50));
        ItemRecord gap = Item(asMove ? ikMoveTo : ikLineTo, 40, 50);
        (inX ? gap.X : gap.Y) = bad;
        Append(gap);
        Append(Item(ikLineTo, 50, 50));
        Append(Item(ikLineTo, 70, 50));
        Render();
        SCOPED_TRACE(::testing::Message()
                     << bad << (inX ? " in x" : " in y") << (asMove ? " move" : " line-to"));
        EXPECT_EQ(CountColor(*Bitmap, kRed), 40);
        EXPECT_EQ(CountColor(*Bitmap, kRed, 10, 50, 29, 50), 20);
        EXPECT_EQ(CountColor(*Bitmap, kRed, 30, 50, 49, 50), 0);  // the gap
        EXPECT_EQ(CountColor(*Bitmap, kRed, 50, 50, 69, 50), 20);
      }
    }
  }
}

TEST_F(RenderNonFiniteTest, ALineStartingAfterANonFinitePointStartsAtItsFirstPoint) {
  Append(Item(ikLineTo, kNaN, 10));
  Append(Item(ikLineTo, 20, 60));
  Append(Item(ikLineTo, 40, 60));
  Render();
  EXPECT_EQ(CountColor(*Bitmap, kRed), 20);
  EXPECT_EQ(At(20, 60), kRed);
  EXPECT_EQ(At(1, 1), kWhite);  // no line from the origin of the area
}

TEST_F(RenderNonFiniteTest, ItemsWithANonFinitePointDrawNothing) {
  const std::uint8_t kinds[] = {ikMark,    ikLine,  ikRect,       ikFramedRect, ikBar3D,   ikText,
                                ikEllipse, ikArrow, ikTextOffset, ikRectPix,    ikErrorBar};
  for (std::uint8_t kind : kinds) {
    // The anchor, or the second point of the kinds that map one (half axes and error lengths
    // too); the pixel offsets of kinds 15 and 16 are not points.
    const bool second =
        kind != ikMark && kind != ikText && kind != ikTextOffset && kind != ikRectPix;
    for (int field = 0; field < (second ? 4 : 2); ++field) {
      for (double bad : {kNaN, kInf}) {
        Chart->ClearItems();
        Bitmap = std::make_unique<platform::TBitmap>(101, 101);
        ItemRecord r = Item2(kind, 40, 40, 60, 70);
        r.FillColor = kRed;
        r.EdgeColor1 = r.EdgeColor2 = kRed;
        r.EdgeStyle = 2;
        r.StyleByte = 8;
        r.IntParam = kind == ikText || kind == ikTextOffset ? 10 : 5;
        r.Depth = 5;
        r.Text.Set("X");
        if (kind == ikEllipse || kind == ikErrorBar || kind == ikRectPix) {
          r.X2 = 5;
          r.Y2 = 5;
        }
        double* fields[] = {&r.X, &r.Y, &r.X2, &r.Y2};
        *fields[field] = bad;
        Append(r);
        Render();
        EXPECT_EQ(CountColor(*Bitmap, kRed), 0)
            << "kind " << int(kind) << " field " << field << " value " << bad;
      }
    }
  }
}

}  // namespace
}  // namespace zrb::rendertest
