/*
 * Holds the chart's mouse cursors as character grids and enters them in the screen's cursor table.
 * Each picture sits in its own local function, is built on that function's first call and then
 * stays for the rest of the program. RegisterPlotvaneCursors, the one function with outside
 * linkage, fetches the pictures by reference and hands them to the screen under their numbers.
 * Registering again therefore passes the same constant objects and builds nothing new.
 */
#include "plotvane/chart/Cursors.h"

#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/Screen.h"

namespace zrb {

namespace {

// An open hand; it points with the tip of the middle finger.
const platform::TCursorPicture& HandPicture() {
  // Two rows stand on each source line, so row 3 is the second string of the second line. Each row
  // must stay 32 characters wide, or its strokes shift against the rows around it, and a lost
  // comma would silently join two rows into one. The numbers after the rows are the pointing
  // pixel's column and row, counted from zero: column 12 of row 3 lies just under the top edge of
  // the tallest finger, which spans columns 9 to 13 in row 2.
  static const platform::TCursorPicture picture{
      {{
          "                                ", "        .......                 ",
          "        .XXXXX.....             ", "        .X...XXXXX.             ",
          "     ....X...X...X.             ", "     .XXXX...X...X.....         ",
          "     .X..X...X...XXXXX.         ", "     .X..X...X...X...X.         ",
          "     .X..X...X...X...X.         ", "     .X..X...X...X...X.         ",
          "  ....X..X...X...X...X.         ", " ..X..X..X...X...X...X.         ",
          " .X.X.X..X...X...X...X.         ", " ..X.XX..............X.         ",
          "  ....X..............X.         ", "   .X.X..............X.         ",
          "   ..XX..............X.         ", "    ..X..............X.         ",
          "     .X..............X.         ", "     .X..............X.         ",
          "     .X..............X.         ", "     .X..............X.         ",
          "     .X..............X.         ", "     .X..............X.         ",
          "     .XXXXXXXXXXXXXXXX.         ", "     ...XXXXXXXXXXXX...         ",
          "       ..............           ", "                                ",
          "                                ", "                                ",
          "                                ", "                                ",
      }},
      12,
      3};
  // The reference stays valid after the return only because the picture is static; a plain local
  // would be gone by the time the caller reads it.
  return picture;
}

// A small cross at the top-left corner of a frame that holds a diagonal arrow.
const platform::TCursorPicture& ZoomwPicture() {
  // The pointing pixel (4, 4) is the centre of the cross, whose bars run over columns 1 to 7 of
  // row 4 and rows 1 to 7 of column 4. The frame starts at column 8 and row 8, so it hangs below
  // and to the right of the spot being pointed at. Moving the cross within the grid means changing
  // both numbers with it.
  static const platform::TCursorPicture picture{
      {{
          "   ...                          ", "   .X.                          ",
          "   .X.                          ", "....X....                       ",
          ".XXXXXXX.                       ", "....X....                       ",
          "   .X.                          ", "   .X.                          ",
          "   ...  ....................... ", "        .XXXXXXXXXXXXXXXXXXXXX. ",
          "        .X...................X. ", "        .X....              .X. ",
          "        .X..X..             .X. ", "        .X...X..            .X. ",
          "        .X. ..X..           .X. ", "        .X.  ..X..          .X. ",
          "        .X.   ..X..         .X. ", "        .X.    ..X..        .X. ",
          "        .X.     ..X..       .X. ", "        .X.      ..X..      .X. ",
          "        .X.       ..X..     .X. ", "        .X.        ..X..... .X. ",
          "        .X.         ..X..X. .X. ", "        .X.          ..X.X. .X. ",
          "        .X.          ...XX. .X. ", "        .X.          .XXXX. .X. ",
          "        .X.          ...... .X. ", "        .X.                 .X. ",
          "        .X...................X. ", "        .XXXXXXXXXXXXXXXXXXXXX. ",
          "        ....................... ", "                                ",
      }},
      4,
      4};
  return picture;
}

// The zoom-window picture with two small plus marks.
const platform::TCursorPicture& ZoompPicture() {
  // The cross and its pointing pixel match those of ZoomwPicture, so switching between the two
  // cursors does not move the spot. The plus marks are centred at column 23, row 13 and at column
  // 14, row 22, one on each side of the arrow.
  static const platform::TCursorPicture picture{
      {{
          "   ...                          ", "   .X.                          ",
          "   .X.                          ", "....X....                       ",
          ".XXXXXXX.                       ", "....X....                       ",
          "   .X.                          ", "   .X.                          ",
          "   ...  ....................... ", "        .XXXXXXXXXXXXXXXXXXXXX. ",
          "        .X...................X. ", "        .X....        .X.   .X. ",
          "        .X..X..     ...X... .X. ", "        .X...X..    .XXXXX. .X. ",
          "        .X. ..X..   ...X... .X. ", "        .X.  ..X..    .X.   .X. ",
          "        .X.   ..X..   ...   .X. ", "        .X.    ..X..        .X. ",
          "        .X.     ..X..       .X. ", "        .X.  ... ..X..      .X. ",
          "        .X.  .X.  ..X..     .X. ", "        .X....X... ..X..... .X. ",
          "        .X..XXXXX.  ..X..X. .X. ", "        .X....X...   ..X.X. .X. ",
          "        .X.  .X.     ...XX. .X. ", "        .X.  ...     .XXXX. .X. ",
          "        .X.          ...... .X. ", "        .X.                 .X. ",
          "        .X...................X. ", "        .XXXXXXXXXXXXXXXXXXXXX. ",
          "        ....................... ", "                                ",
      }},
      4,
      4};
  return picture;
}

// Four arrows pointing away from the corners of a small central square.
const platform::TCursorPicture& ZoomdPicture() {
  // The drawing spans columns and rows 2 to 28, so its middle is 15, not 16 as the grid's width of
  // 32 might suggest. The small square covers 13 to 17 both ways, which puts the pointing pixel
  // (15, 15) at its exact centre.
  static const platform::TCursorPicture picture{
      {{
          "                                ", "                                ",
          "  ......               ......   ", "  .XXXX.               .XXXX.   ",
          "  .XX...               ...XX.   ", "  .X.X..               ..X.X.   ",
          "  .X..X..             ..X..X.   ", "  .....X..           ..X.....   ",
          "      ..X..         ..X..       ", "       ..X..       ..X..        ",
          "        ..X..     ..X..         ", "         ..X..   ..X..          ",
          "          ..X.....X..           ", "           ..XXXXX..            ",
          "            .X...X.             ", "            .X...X.             ",
          "            .X...X.             ", "           ..XXXXX..            ",
          "          ..X.....X..           ", "         ..X..   ..X..          ",
          "        ..X..     ..X..         ", "       ..X..       ..X..        ",
          "      ..X..         ..X..       ", "  .....X..           ..X.....   ",
          "  .X..X..             ..X..X.   ", "  .X.X..               ..X.X.   ",
          "  .XX...               ...XX.   ", "  .XXXX.               .XXXX.   ",
          "  ......               ......   ", "                                ",
          "                                ", "                                ",
      }},
      15,
      15};
  return picture;
}

}  // namespace

// Pairs each number with its picture; nothing else ties the two together, so a swapped argument
// would compile and merely show the wrong cursor.
void RegisterPlotvaneCursors() {
  platform::TScreen& screen = platform::Screen();
  screen.RegisterCursor(crPlotvaneHand, HandPicture());
  screen.RegisterCursor(crPlotvaneZoomWind, ZoomwPicture());
  // The pictures are defined above in another order than they are registered here: the drag cursor
  // takes the four arrows, the one after it the frame with plus marks.
  screen.RegisterCursor(crPlotvaneZoomDrag, ZoomdPicture());
  screen.RegisterCursor(crPlotvaneZoomPos, ZoompPicture());
}

}  // namespace zrb
