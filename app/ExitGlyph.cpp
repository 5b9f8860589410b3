// The picture of the "Exit" button: a door with an arrow leading out of it.
#include <array>
#include <memory>
#include <string_view>

#include "app/MainForm.h"

namespace {

constexpr int GlyphSize = 21;

// One character per pixel. '.' is the key colour the button leaves transparent (it takes the
// colour of the bottom-left pixel), so the door sits on the button's own face.
constexpr std::array<std::string_view, GlyphSize> ExitPicture = {
    ".....................",  //
    "..KKKKKKKKKK.........",  //
    "..KddddddddK.........",  //
    "..KdDDDDDDdK.........",  //
    "..KdDddddDdK.........",  //
    "..KdDddddDdK.........",  //
    "..KdDddddDdK....g....",  //
    "..KdDDDDDDdK....gg...",  //
    "..KddddddddK....ggg..",  //
    "..Kddddggggggggggggg.",  //
    "..Kddddgggggggggggggg",  //
    "..Kddddggggggggggggg.",  //
    "..KddddddddK....ggg..",  //
    "..KddddddydK....gg...",  //
    "..KddddddddK....g....",  //
    "..KdDDDDDDdK.........",  //
    "..KdDddddDdK.........",  //
    "..KdDDDDDDdK.........",  //
    "..KddddddddK.........",  //
    "..KKKKKKKKKK.........",  //
    ".....................",  //
};

constexpr bool PictureIsSquare() {
  for (std::string_view row : ExitPicture)
    if (row.size() != GlyphSize) return false;
  return true;
}
static_assert(PictureIsSquare());

constexpr platform::TColor ColorOf(char Code) {
  switch (Code) {
    case 'K':
      return platform::clBlack;
    case 'd':
      return platform::RGB(176, 112, 48);
    case 'D':
      return platform::RGB(112, 64, 24);
    case 'g':
      return platform::RGB(0, 160, 0);
    case 'y':
      return platform::RGB(255, 224, 0);
    default:
      return platform::clOlive;
  }
}

}  // namespace

std::unique_ptr<platform::TBitmap> MakeExitGlyph() {
  auto glyph = std::make_unique<platform::TBitmap>(GlyphSize, GlyphSize);
  for (int y = 0; y < GlyphSize; ++y)
    for (int x = 0; x < GlyphSize; ++x)
      glyph->SetPixel(x, y, ColorOf(ExitPicture[y][x]));
  return glyph;
}
