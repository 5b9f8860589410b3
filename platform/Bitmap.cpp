/*
 * Holds a picture as rows of 32-bit pixels in one vector, so the pixel at X, Y sits at Y * FWidth
 * + X. Vector, width and height have to change together, since the bounds checks look at the size
 * alone. The methods that replace them finish with Touch, and files are read and written by the qt
 * functions.
 */
#include <algorithm>

#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/Raster.h"
#include "plotvane/platform/qt/QtBitmapFile.h"

namespace platform {

TBitmap::TBitmap() : FCanvas(std::make_unique<TCanvas>(*this)) {}

TBitmap::TBitmap(int AWidth, int AHeight) : TBitmap() {
  SetSize(AWidth, AHeight);
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (AWidth == FWidth && AHeight == FHeight) return;
  // The cast comes first so the product is computed in size_t, not int. Pixels outside the old
  // picture keep the fill value kPixelMask: going from 3x2 to 5x1 copies three pixels of row 0 and
  // leaves two filled.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(AWidth) * AHeight, kPixelMask);
  const int keepWidth = std::min(AWidth, FWidth);
  const int keepHeight = std::min(AHeight, FHeight);
  for (int y = 0; y < keepHeight; ++y) {
    const std::uint32_t* from = FPixels.data() + static_cast<std::size_t>(y) * FWidth;
    std::copy(from, from + keepWidth, pixels.data() + static_cast<std::size_t>(y) * AWidth);
  }
  FPixels = std::move(pixels);
  FWidth = AWidth;
  FHeight = AHeight;
  Touch();
}

// Outside the bitmap the answer is -1 rather than an error.
TColor TBitmap::Pixel(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return -1;
  return PixelToColorRef(FPixels[static_cast<std::size_t>(Y) * FWidth + X] & kPixelMask);
}

void TBitmap::SetPixel(int X, int Y, TColor Color) {
  Touch();
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return;
  FPixels[static_cast<std::size_t>(Y) * FWidth + X] = ColorRefToPixel(Color);
}

void TBitmap::LoadFromFile(const std::string& FileName) {
  // Decode completely before touching this bitmap, so a failure leaves it as it was.
  qt::TPicture picture = qt::ReadPictureFile(FileName);
  FPixels = std::move(picture.Pixels);
  FWidth = picture.Width;
  FHeight = picture.Height;
  Touch();
}

void TBitmap::SaveToFile(const std::string& FileName) const {
  qt::WritePictureFile(FileName, FWidth, FHeight, FPixels.data());
}

void TBitmap::Assign(const TPersistent* Source) {
  if (const auto* bitmap = dynamic_cast<const TBitmap*>(Source)) {
    if (bitmap == this) return;
    FPixels = bitmap->FPixels;
    FWidth = bitmap->FWidth;
    FHeight = bitmap->FHeight;
    Touch();
    return;
  }
  TPersistent::Assign(Source);
}

}  // namespace platform
