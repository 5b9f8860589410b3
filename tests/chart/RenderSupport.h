// Shared pieces of the rendering tests: a small chart whose layer 1 maps world (x, y) to
// chart-area pixel (x, 100 - y), and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/Graphics.h"
#include "tests/support/FixedText.h"

namespace zrb::rendertest {

// Colours hold red in the lowest byte and blue in the highest of the three.
inline constexpr platform::TColor kWhite = 0xFFFFFF;
inline constexpr platform::TColor kBlack = 0x000000;
inline constexpr platform::TColor kRed = 0x0000FF;
inline constexpr platform::TColor kGreen = 0x00FF00;
inline constexpr platform::TColor kBlue = 0xFF0000;

inline int CountColor(const platform::TBitmap& B, platform::TColor Color, int X0 = 0, int Y0 = 0,
                      int X1 = -1, int Y1 = -1) {
  // Both ends of the range count, so columns 10 to 29 are 20 pixels wide; a negative end means the
  // last column or row.
  if (X1 < 0) X1 = B.Width() - 1;
  if (Y1 < 0) Y1 = B.Height() - 1;
  int n = 0;
  for (int y = Y0; y <= Y1; ++y)
    for (int x = X0; x <= X1; ++x)
      n += B.Pixel(x, y) == Color;
  return n;
}

// An item at chart-area pixel (PX, PY) of layer 1.
inline ItemRecord Item(std::uint8_t Kind, double PX, double PY, platform::TColor Color = kRed) {
  ItemRecord r;
  r.ItemKind = Kind;
  r.Layer = 1;
  r.LineWidth = 1;
  r.Color = Color;
  r.FillColor = kWhite;
  r.X = PX;
  // World y grows upwards and pixel rows downwards: row 60 is stored as y = 40.
  r.Y = 100 - PY;
  return r;
}
inline ItemRecord Item2(std::uint8_t Kind, double PX, double PY, double PX2, double PY2,
                        platform::TColor Color = kRed) {
  ItemRecord r = Item(Kind, PX, PY, Color);
  r.X2 = PX2;
  // Flipped like the first point. Where a kind reads X2 and Y2 as lengths, the caller must set
  // them directly afterwards.
  r.Y2 = 100 - PY2;
  return r;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Chart = std::make_unique<TPlotvane>(nullptr);
    Chart->SetMarginLeft(0);
    Chart->SetMarginRight(0);
    Chart->SetMarginTop(0);
    Chart->SetMarginBottom(0);
    Chart->SetBounds(0, 0, 100, 100);
    Chart->SetSingleLayerRange(1, 0, 0, 100, 100);
    // World 0 to 100 takes in both ends, so y = 0 falls on row 100 and the bitmap needs 101 rows
    // and columns.
    Bitmap = std::make_unique<platform::TBitmap>(101, 101);
  }
  // Frees the chart while FText still exists. Members are destroyed in reverse order, so without
  // this FText would go first.
  void TearDown() override { Chart.reset(); }

  platform::TCanvas& Canvas() { return *Bitmap->Canvas(); }
  void Append(const ItemRecord& R) { Chart->AppendItem(R); }
  void Render(int OffsetX = 0, int OffsetY = 0, bool Monochrome = false) {
    // The bitmap is not renewed here; a test that renders several times assigns a new one before
    // each pass.
    Chart->RenderItems(Canvas(), OffsetX, OffsetY, Monochrome, false);
  }
  platform::TColor At(int X, int Y) const { return Bitmap->Pixel(X, Y); }

  std::unique_ptr<TPlotvane> Chart;
  std::unique_ptr<platform::TBitmap> Bitmap;

 private:
  // Constructed before SetUp runs, so the chart is created with the fixed text already in place.
  testsupport::TFixedTextScope FText;
};

}  // namespace zrb::rendertest
