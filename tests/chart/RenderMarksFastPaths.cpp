// Marks drawn with the platform's shortcuts are the marks drawn the long way.
#include <gtest/gtest.h>

#include <cstdint>

#include "plotvane/base/Marks.h"
#include "tests/support/FastCompare.h"

namespace {

using namespace platform;
using testsupport::FastAgainstGeneral;

// Every shape at the edges and inside, over pen styles, widths and modes.
TEST(RenderMarksFastPaths, ShapesMatchTheGeneralRectangle) {
  // Twelve combinations in all: two modes, three styles and two widths.
  for (TPenMode mode : {TPenMode::pmCopy, TPenMode::pmXor})
    for (TPenStyle style : {TPenStyle::psSolid, TPenStyle::psDash, TPenStyle::psClear})
      for (int width : {1, 2}) {
        EXPECT_EQ("", FastAgainstGeneral(
                          &TFastPaths::OneFillRectangles, 60, 40,
                          [&](TBitmap& Target) {
                            // The pen belongs to the canvas of the bitmap handed in, so it is set
                            // up inside the callback and each run starts from the same state.
                            TCanvas& canvas = *Target.Canvas();
                            canvas.Pen()->SetMode(mode);
                            canvas.Pen()->SetStyle(style);
                            canvas.Pen()->SetWidth(width);
                            canvas.Pen()->SetColor(RGB(0xC0, 0x10, 0x40));
                            for (int type = 0; type < 52; ++type) {
                              // Thirteen marks to a row, 5 pixels apart, with rows 11 apart: type
                              // 0 sits at (-1, -1), just off the corner, and type 51 at (59, 32),
                              // on the last column.
                              zrb::DrawMark(canvas, static_cast<std::uint8_t>(type),
                                            (type % 13) * 5 - 1, (type / 13) * 11 - 1);
                              // Piles the shapes up on one interior point; under pmXor a pixel
                              // drawn twice flips back, so the number of times it is touched
                              // matters.
                              zrb::DrawMark(canvas, static_cast<std::uint8_t>(type), 30, 20);
                            }
                          }))
            << "mode " << static_cast<int>(mode) << " style " << static_cast<int>(style)
            << " width " << width;
      }
}

}  // namespace
