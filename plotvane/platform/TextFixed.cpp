// The fixed-metrics text engine: every character one cell, drawn as a block, so that pixel tests
// know exactly where text goes without depending on the fonts of the machine.
#include <algorithm>

#include "plotvane/platform/Graphics.h"
#include "plotvane/platform/Raster.h"

namespace platform {

namespace {

// Calls Each(is blank) for every UTF-8 character of Text.
template <class F>
void ForEachCharacter(std::string_view Text, F&& Each) {
  for (unsigned char c : Text) {
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    Each(c == ' ');
  }
}

void FillBox(TBitmap& Target, std::int64_t Left, std::int64_t Top, std::int64_t Right,
             std::int64_t Bottom, std::uint32_t Pixel) {
  Left = std::max<std::int64_t>(Left, 0);
  Top = std::max<std::int64_t>(Top, 0);
  Right = std::min<std::int64_t>(Right, Target.Width());
  Bottom = std::min<std::int64_t>(Bottom, Target.Height());
  for (std::int64_t y = Top; y < Bottom; ++y) {
    std::uint32_t* row = Target.ScanLine(static_cast<int>(y));
    std::fill(row + Left, row + std::max(Left, Right), Pixel);
  }
}

class TFixedMetricsTextEngine final : public TTextEngine {
 public:
  TFixedMetricsTextEngine(int CharWidth, int CharHeight)
      : FCharWidth(std::max(CharWidth, 1)), FCharHeight(std::max(CharHeight, 1)) {}

  TSize Measure(const TFont& Font, std::string_view Text) override {
    const TCell cell = CellOf(Font);
    int count = 0;
    ForEachCharacter(Text, [&](bool) { ++count; });
    return TSize{count * cell.Width, cell.Height};
  }

  void Draw(TBitmap& Target, int X, int Y, const TFont& Font, std::string_view Text, bool Opaque,
            TColor Background) override {
    const TSize size = Measure(Font, Text);
    if (Opaque)
      FillBox(Target, X, Y, static_cast<std::int64_t>(X) + size.cx,
              static_cast<std::int64_t>(Y) + size.cy, ColorRefToPixel(Background));
    const std::uint32_t ink = ColorRefToPixel(Font.Color());
    const TCell cell = CellOf(Font);
    std::int64_t cellX = X;
    ForEachCharacter(Text, [&](bool blank) {
      if (!blank)
        FillBox(Target, cellX + cell.Inset, static_cast<std::int64_t>(Y) + cell.Inset,
                cellX + cell.Width - cell.Inset,
                static_cast<std::int64_t>(Y) + cell.Height - cell.Inset, ink);
      cellX += cell.Width;
    });
  }

 private:
  struct TCell {
    int Width;
    int Height;
    int Inset;  // of the block from each side of the cell
  };
  // A font laid out for a denser screen gets a cell as many device pixels larger, its block
  // inset included, so that at a whole ratio its text is the logical text enlarged exactly.
  TCell CellOf(const TFont& Font) const {
    const TDeviceScale& s = Font.DeviceScale();
    if (s.Identity()) return {FCharWidth, FCharHeight, 1};
    return {s.Size(FCharWidth), s.Size(FCharHeight), s.Line(1)};
  }

  int FCharWidth;
  int FCharHeight;
};

}  // namespace

std::shared_ptr<TTextEngine> MakeFixedMetricsTextEngine(int CharWidth, int CharHeight) {
  return std::make_shared<TFixedMetricsTextEngine>(CharWidth, CharHeight);
}

}  // namespace platform
