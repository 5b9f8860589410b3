// Background pictures: decoded once while the file stays the same, tiled in bulk, read only as
// far as the picture goes, and named by bytes that need not be UTF-8.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ModelSupport.h"
#include "plotvane/chart/Plotvane.h"

namespace zrb {
namespace {

using platform::TColor;
using testing::MakePaintableChart;

// A 24-bit BMP of Width x Height whose pixel (x, y) has colour Color(x, y).
template <class F>
std::string Bmp24(int Width, int Height, F Color) {
  const int rowBytes = (Width * 3 + 3) / 4 * 4;
  const auto le = [](std::string& s, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i)
      s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string s = "BM";
  le(s, 54 + rowBytes * Height, 4);
  le(s, 0, 4);
  le(s, 54, 4);
  le(s, 40, 4);
  le(s, static_cast<std::uint32_t>(Width), 4);
  le(s, static_cast<std::uint32_t>(Height), 4);
  le(s, 1, 2);
  le(s, 24, 2);
  for (int i = 0; i < 6; ++i)
    le(s, 0, 4);
  for (int y = Height - 1; y >= 0; --y) {
    for (int x = 0; x < Width; ++x) {
      const TColor c = Color(x, y);
      s += static_cast<char>((c >> 16) & 0xFF);
      s += static_cast<char>((c >> 8) & 0xFF);
      s += static_cast<char>(c & 0xFF);
    }
    s.append(static_cast<std::size_t>(rowBytes - Width * 3), '\0');
  }
  return s;
}

class BackgroundPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: the tests may run at the same time.
    FDir = std::filesystem::path(PLOTVANE_BINARY_DIR) / "background_picture_files" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(FDir);
    Chart = MakePaintableChart(200, 150);
    Chart->BackGroundImg()->SetIncludePath(true);
  }
  void TearDown() override {
    Chart.reset();
    std::filesystem::remove_all(FDir);
  }
  std::string Write(const std::string& Name, const std::string& Bytes) {
    const std::string path = (FDir / Name).string();
    std::ofstream(path, std::ios::binary) << Bytes;
    return path;
  }
  // The chart picture's pixel (x, y) of the data area.
  TColor At(int X, int Y) { return Chart->ChartBitmap().Pixel(X, Y); }

  std::filesystem::path FDir;
  std::unique_ptr<testing::TCountingPlotvane> Chart;
};

TEST_F(BackgroundPicture, DecodedOnceWhileTheFileStaysTheSameAndReadAgainWhenItChanges) {
  const std::string path = Write("p.bmp", Bmp24(4, 4, [](int, int) { return platform::clRed; }));
  Chart->BackGroundImg()->SetFillMode(TBkgFill::bfSimple);
  Chart->BackGroundImg()->SetName(path);
  ASSERT_EQ(At(1, 1), platform::clRed);
  // Marking the decoded picture shows whether the next paint decoded the file again.
  Chart->BackgroundBitmap().SetPixel(1, 1, platform::clBlue);
  Chart->Paint();
  EXPECT_EQ(At(1, 1), platform::clBlue) << "decoded again although nothing changed";

  // Same length, new content and modification time: picked up.
  Write("p.bmp", Bmp24(4, 4, [](int, int) { return platform::clLime; }));
  std::filesystem::last_write_time(
      path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
  Chart->Paint();
  EXPECT_EQ(At(1, 1), platform::clLime);

  // Another name is another picture, even with the same length and time.
  const std::string other = Write("q.bmp", Bmp24(4, 4, [](int, int) { return platform::clNavy; }));
  std::filesystem::last_write_time(other, std::filesystem::last_write_time(path));
  Chart->BackGroundImg()->SetName(other);
  EXPECT_EQ(At(1, 1), platform::clNavy);

  // A file that goes away is dropped as before.
  std::filesystem::remove(other);
  Chart->Paint();
  EXPECT_EQ(Chart->BackGroundImg()->Name(), "");
}

// Tiling gives the pixels of one copy per tile, for a picture of one pixel as for a larger one,
// with a handful of copies instead of one per tile.
TEST_F(BackgroundPicture, TilesInBulkWithThePixelsOfOneCopyPerTile) {
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{64, 64}}) {
    const auto color = [](int X, int Y) { return platform::RGB(10 * X + 1, 20 * Y + 2, 77); };
    std::string name = "tile";
    name += std::to_string(w);
    const std::string path = Write(name, Bmp24(w, h, color));
    Chart->BackGroundImg()->SetFillMode(TBkgFill::bfTile);
    Chart->ChartBitmap().Canvas()->ResetStats();
    Chart->BackGroundImg()->SetName(path);
    EXPECT_LE(Chart->ChartBitmap().Canvas()->Stats().Draws, 4u) << w;
    const platform::TBitmap& picture = Chart->BackgroundBitmap();
    int wrong = 0;
    const int cw = Chart->ChartBitmap().Width(), ch = Chart->ChartBitmap().Height();
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x)
        if (At(x, y) != picture.Pixel(x % w, y % h) && x > 0 && y > 0 && x < cw - 1 && y < ch - 1)
          ++wrong;
    EXPECT_EQ(wrong, 0) << w << " x " << h;
  }
}

// Bytes this process has read from files so far.
long long BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

TEST_F(BackgroundPicture, APictureFollowedByHugePaddingIsReadOnlyAsFarAsThePictureGoes) {
  const std::string path =
      Write("padded.bmp", Bmp24(8, 8, [](int, int) { return platform::clRed; }));
  // 1.5 GiB of padding, as a sparse file.
  ASSERT_EQ(::truncate(path.c_str(), 1536ll << 20), 0);
  const long long before = BytesRead();
  Chart->BackGroundImg()->SetFillMode(TBkgFill::bfSimple);
  Chart->BackGroundImg()->SetName(path);
  EXPECT_LT(BytesRead() - before, 64ll << 20);
  EXPECT_EQ(At(2, 2), platform::clRed);
}

TEST_F(BackgroundPicture, FileNamesThatAreNotUtf8PassUnchanged) {
  const std::string good =
      Write("plain.bmp", Bmp24(4, 4, [](int, int) { return platform::clRed; }));
  const std::string odd = (FDir / "bild-\xE4\xFF.bmp").string();
  std::filesystem::rename(good, odd);
  Chart->BackGroundImg()->SetFillMode(TBkgFill::bfSimple);
  Chart->BackGroundImg()->SetName(odd);
  EXPECT_EQ(Chart->BackGroundImg()->Name(), odd);
  EXPECT_EQ(At(1, 1), platform::clRed);
}

}  // namespace
}  // namespace zrb
