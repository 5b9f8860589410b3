// Bitmaps: size and pixels, copies between canvases, and picture files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "plotvane/platform/Graphics.h"
#include "tests/support/PixelCompare.h"

namespace {

using namespace platform;
using testsupport::PixelDiff;

// A bitmap whose pixel (x, y) is RGB(10 x, 10 y, 7): every pixel tells where it came from.
void Paint(TBitmap& B) {
  // Keep painted bitmaps at most 26 pixels wide and high: 10 * 25 = 250 still fits in a colour
  // byte, while 10 * 26 = 260 does not, and colours would stop naming one position.
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x)
      B.SetPixel(x, y, RGB(10 * x, 10 * y, 7));
}

TEST(Bitmap, ResizingKeepsTheOverlapAndWhitensNewPixels) {
  TBitmap b(3, 2);
  Paint(b);
  // Growing from 3 x 2 to 4 x 3 adds column 3 and row 2. Pixel (2, 1) is the old bottom right
  // corner and must keep its place, which fails if the pixels are copied as one block with the old
  // row length.
  b.SetSize(4, 3);
  EXPECT_EQ(b.Pixel(2, 1), RGB(20, 10, 7));
  EXPECT_EQ(b.Pixel(3, 0), clWhite);
  EXPECT_EQ(b.Pixel(0, 2), clWhite);
  b.SetWidth(1);
  EXPECT_EQ(b.Width(), 1);
  EXPECT_EQ(b.Pixel(0, 1), RGB(0, 10, 7));
  // A negative width counts as 0 instead of throwing. With no columns left even (0, 0) lies
  // outside, so Pixel answers -1.
  b.SetSize(-5, 2);
  EXPECT_EQ(b.Width(), 0);
  EXPECT_EQ(b.Pixel(0, 0), -1);
}

TEST(Bitmap, PixelsAreStoredRgbAndReadAsColorRef) {
  TBitmap b(2, 1);
  b.SetPixel(0, 0, RGB(0x12, 0x34, 0x56));
  // The stored word has red in its high colour byte, 0x123456, while a TColor has red in the low
  // byte, so the same pixel reads as 0x563412. The mask drops the top byte, which this test does
  // not pin down.
  EXPECT_EQ(b.ScanLine(0)[0] & 0xFFFFFF, 0x123456u);
  EXPECT_EQ(b.Pixel(0, 0), 0x563412);
  EXPECT_EQ(b.Pixel(2, 0), -1);
  EXPECT_EQ(b.Pixel(0, -1), -1);
}

TEST(Bitmap, AssignCopiesSizeAndPixels) {
  TBitmap a(3, 3), b(1, 1);
  Paint(a);
  b.Assign(&a);
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.Pixel(2, 2), RGB(20, 20, 7));
  // Changing the source after the copy shows that the two bitmaps do not share pixels; a shared
  // buffer would turn b's corner black too.
  a.SetPixel(2, 2, clBlack);
  EXPECT_EQ(b.Pixel(2, 2), RGB(20, 20, 7));
  TPen pen;
  EXPECT_THROW(b.Assign(&pen), EConvertError);
}

TEST(CanvasCopies, DrawPlacesTheSourceAndClipsIt) {
  TBitmap src(3, 2);
  Paint(src);
  TBitmap dst(4, 3);
  // At (2, 1) source columns 0 and 1 land in columns 2 and 3, and column 2 is cut off. At (-2, -1)
  // just source pixel (2, 1) remains and lands on (0, 0), which gives the first expected entry.
  dst.Canvas()->Draw(2, 1, src);
  dst.Canvas()->Draw(-2, -1, src);
  const TColor w = clWhite;
  const std::vector<TColor> want = {
      RGB(20, 10, 7),
      w,
      w,
      w,  //
      w,
      w,
      RGB(0, 0, 7),
      RGB(10, 0, 7),  //
      w,
      w,
      RGB(0, 10, 7),
      RGB(10, 10, 7),  //
  };
  EXPECT_EQ(PixelDiff(dst, 4, 3, want), "");
}

TEST(CanvasCopies, StretchDrawTakesTheNearestPixel) {
  TBitmap src(2, 2);
  Paint(src);
  TBitmap big(4, 3);
  // Sampling is at pixel centres, rounded down: (x + 0.5) / 4 * 2 gives source columns 0, 0, 1, 1,
  // and (y + 0.5) / 3 * 2 = 0.33, 1, 1.67 gives source rows 0, 1, 1.
  big.Canvas()->StretchDraw(Rect(0, 0, 4, 3), src);
  const TColor a = RGB(0, 0, 7), b = RGB(10, 0, 7), c = RGB(0, 10, 7), d = RGB(10, 10, 7);
  EXPECT_EQ(PixelDiff(big, 4, 3, {a, a, b, b, c, c, d, d, c, c, d, d}), "")
      << "row 1 samples the source at y = 1.5 / 3 * 2 = 1";

  TBitmap wide(6, 1);
  Paint(wide);
  TBitmap small(3, 1);
  small.Canvas()->StretchDraw(Rect(0, 0, 3, 1), wide);
  EXPECT_EQ(PixelDiff(small, 3, 1, {RGB(10, 0, 7), RGB(30, 0, 7), RGB(50, 0, 7)}), "");

  // Reversed corners mirror the picture.
  TBitmap mirrored(2, 1);
  mirrored.Canvas()->StretchDraw(Rect(2, 0, 0, 1), src);
  EXPECT_EQ(PixelDiff(mirrored, 2, 1, {d, c}), "") << "one row samples the source's row 1";
}

TEST(CanvasCopies, CopyRectCopiesAPartIncludingOntoItself) {
  TBitmap b(4, 4);
  Paint(b);
  // The rectangles overlap at (1, 1), which is the source of (0, 0) and the destination of (2, 2).
  // It must be read before it is overwritten, or (0, 0) would end up as RGB(20, 20, 7).
  b.Canvas()->CopyRect(Rect(0, 0, 2, 2), b, Rect(1, 1, 3, 3));
  EXPECT_EQ(b.Pixel(0, 0), RGB(10, 10, 7));
  EXPECT_EQ(b.Pixel(1, 1), RGB(20, 20, 7));
  EXPECT_EQ(b.Pixel(2, 2), RGB(20, 20, 7));  // outside the destination: untouched
  // A source rectangle reaching outside the source copies only what exists.
  TBitmap d(3, 1);
  d.Canvas()->CopyRect(Rect(0, 0, 3, 1), b, Rect(2, 3, 5, 4));
  EXPECT_EQ(PixelDiff(d, 3, 1, {RGB(20, 30, 7), RGB(30, 30, 7), clWhite}), "");
}

// ---------------------------------------------------------------------------------------------
// Picture files.

class PictureFiles : public testing::Test {
 protected:
  void SetUp() override {
    FDir = std::filesystem::path(PLOTVANE_BINARY_DIR) / "graphics_test_files";
    std::filesystem::create_directories(FDir);
  }
  std::string PathOf(const std::string& Name) const { return (FDir / Name).string(); }
  void WriteBytes(const std::string& Name, const std::string& Bytes) const {
    std::ofstream(PathOf(Name), std::ios::binary) << Bytes;
  }

  // A 24-bit bottom-up BMP written byte by byte.
  std::string Bmp24(int Width, int Height, TColor (*ColorAt)(int, int)) const {
    // BMP rows are padded to a multiple of four bytes: width 3 needs 9 bytes and takes 12, width
    // 40 needs 120 and takes no padding.
    const int rowBytes = (Width * 3 + 3) / 4 * 4;
    const int size = 54 + rowBytes * Height;
    std::string s;
    auto u16 = [&](int v) {
      s += static_cast<char>(v & 0xFF);
      s += static_cast<char>((v >> 8) & 0xFF);
    };
    auto u32 = [&](int v) {
      u16(v & 0xFFFF);
      u16((v >> 16) & 0xFFFF);
    };
    s += "BM";
    u32(size);
    u32(0);
    u32(54);
    u32(40);
    u32(Width);
    u32(Height);
    u16(1);
    u16(24);
    u32(0);
    u32(rowBytes * Height);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int y = Height - 1; y >= 0; --y) {
      for (int x = 0; x < Width; ++x) {
        const TColor c = ColorAt(x, y);
        // Pixel bytes go out blue, green, red, the reverse of the RGB arguments.
        s += static_cast<char>(GetBValue(c));
        s += static_cast<char>(GetGValue(c));
        s += static_cast<char>(GetRValue(c));
      }
      s.append(static_cast<std::size_t>(rowBytes - Width * 3), '\0');
    }
    return s;
  }

  std::filesystem::path FDir;
};

TEST_F(PictureFiles, LoadsABmpWrittenByHand) {
  WriteBytes("hand.bmp", Bmp24(3, 2, [](int x, int y) { return RGB(10 * x, 10 * y, 7); }));
  TBitmap b;
  b.LoadFromFile(PathOf("hand.bmp"));
  TBitmap want(3, 2);
  Paint(want);
  std::vector<TColor> px;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      px.push_back(want.Pixel(x, y));
  EXPECT_EQ(PixelDiff(b, 3, 2, px), "");
}

TEST_F(PictureFiles, PngRoundTrip) {
  TBitmap a(5, 4);
  Paint(a);
  a.Canvas()->Pen()->SetColor(clRed);
  a.Canvas()->LineTo(4, 3);
  a.SaveToFile(PathOf("round.png"));
  TBitmap b(1, 1);
  const std::uint64_t before = b.Generation();
  b.LoadFromFile(PathOf("round.png"));
  EXPECT_GT(b.Generation(), before);
  std::vector<TColor> px;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      px.push_back(a.Pixel(x, y));
  EXPECT_EQ(PixelDiff(b, 5, 4, px), "");
}

// A file that is missing, cut short or not a picture throws and leaves the bitmap as it was.
TEST_F(PictureFiles, BadFilesFailCleanly) {
  TBitmap good(4, 3);
  Paint(good);
  good.SaveToFile(PathOf("good.png"));
  std::ifstream in(PathOf("good.png"), std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WriteBytes("cut.png", png.substr(0, png.size() / 2));
  const std::string bmp = Bmp24(40, 40, [](int, int) { return clRed; });
  // Keeps the 54 header bytes and 100 bytes of pixels, less than the first 120-byte row, so the
  // header promises far more than the file holds.
  WriteBytes("cut.bmp", bmp.substr(0, 54 + 100));
  WriteBytes("text.png", "this is not a picture\n");
  WriteBytes("empty.bmp", "");

  for (const char* name : {"missing.png", "cut.png", "cut.bmp", "text.png", "empty.bmp"}) {
    TBitmap b(2, 2);
    b.SetPixel(1, 1, clBlue);
    try {
      b.LoadFromFile(PathOf(name));
      ADD_FAILURE() << name << " loaded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
    EXPECT_EQ(b.Width(), 2) << name;
    EXPECT_EQ(b.Pixel(1, 1), clBlue) << name;
  }
}

// A 16 x 8 JPEG, left half red and right half blue.
TEST_F(PictureFiles, LoadsAJpegAndRefusesOneCutShort) {
  const std::string jpeg = std::string(PLOTVANE_SOURCE_DIR) + "/tests/platform/data/red_blue.jpg";
  TBitmap b;
  b.LoadFromFile(jpeg);
  ASSERT_EQ(b.Width(), 16);
  ASSERT_EQ(b.Height(), 8);
  // JPEG is lossy, so colours are checked against wide limits, at columns 2 and 13, well away from
  // the border between columns 7 and 8.
  EXPECT_GT(GetRValue(b.Pixel(2, 4)), 150);
  EXPECT_LT(GetBValue(b.Pixel(2, 4)), 90);
  EXPECT_GT(GetBValue(b.Pixel(13, 4)), 150);

  std::ifstream in(jpeg, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WriteBytes("cut.jpg", bytes.substr(0, bytes.size() - 6));
  EXPECT_THROW(b.LoadFromFile(PathOf("cut.jpg")), EInvalidGraphic);
  EXPECT_EQ(b.Width(), 16);
}

TEST_F(PictureFiles, SavingAnEmptyBitmapOrToAnImpossiblePathThrows) {
  TBitmap empty;
  EXPECT_THROW(empty.SaveToFile(PathOf("empty.png")), EInvalidGraphic);
  TBitmap b(2, 2);
  EXPECT_THROW(b.SaveToFile(PathOf("no/such/dir/x.png")), EInvalidGraphic);
}

}  // namespace
