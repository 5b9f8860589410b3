// A view of a part of a bitmap draws exactly what a bitmap of the view's size draws, and
// nothing outside it; and the content stamp tells whether pixels are still as they were marked.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plotvane/platform/Graphics.h"
#include "tests/support/FastCompare.h"

namespace {

using platform::TBitmap;
using platform::TCanvas;
using platform::TPoint;
using testsupport::BitsDiff;
using testsupport::FillNoise;

// Every kind of primitive, crossing the edges of a 40 x 30 picture in every direction.
void Scene(TCanvas& C, const TBitmap& Source) {
  C.Pen()->SetColor(platform::clRed);
  C.Brush()->SetColor(platform::clBlue);
  C.Rectangle(-5, -5, 45, 35);
  C.MoveTo(-20, 3);
  C.LineTo(60, 27);
  C.LineTo(12, -9);
  C.Pen()->SetStyle(platform::TPenStyle::psDashDot);
  const TPoint zigzag[] = {{-3, 29}, {39, 1}, {41, 29}, {0, -1}};
  C.Polyline(zigzag);
  C.Pen()->SetStyle(platform::TPenStyle::psSolid);
  C.Pen()->SetWidth(5);
  C.MoveTo(35, -4);
  C.LineTo(-6, 33);
  C.Pen()->SetWidth(1);
  C.Pen()->SetMode(platform::TPenMode::pmXor);
  C.Ellipse(20, 10, 55, 40);
  C.Pen()->SetMode(platform::TPenMode::pmCopy);
  C.Brush()->SetColor(platform::clSilver);
  const TPoint triangle[] = {{-10, 20}, {25, -8}, {44, 31}};
  C.Polygon(triangle);
  C.Brush()->SetColor(platform::clYellow);
  C.FillRect(platform::Rect(30, 22, 48, 40));
  C.SetPixel(39, 29, platform::clGreen);
  C.SetPixel(40, 29, platform::clGreen);
  C.Font()->SetHeight(-11);
  C.TextOut(28, 18, "Edge");
  C.Draw(-3, 21, Source);
  C.StretchDraw(platform::Rect(33, -2, 47, 9), Source);
  C.CopyRect(platform::Rect(5, 5, 15, 12), Source, platform::Rect(1, 1, 11, 8));
  const TPoint squares[] = {{0, 0}, {39, 14}, {20, 29}};
  C.Pen()->SetColor(platform::clNavy);
  C.PenSquares(squares, 2);
}

TEST(GraphicsViews, AViewDrawsWhatABitmapOfItsSizeDrawsAndNothingAroundIt) {
  const std::shared_ptr<platform::TTextEngine> engine =
      platform::SetTextEngine(platform::MakeFixedMetricsTextEngine());
  TBitmap source(12, 9);
  FillNoise(source, 5);
  for (bool fast : {true, false}) {
    platform::FastPaths() = platform::TFastPaths{};
    if (!fast)
      platform::FastPaths() = platform::TFastPaths{false, false, false, false, false, false, false};
    TBitmap own(40, 30);
    FillNoise(own, 1);
    TBitmap parent(57, 44), before(57, 44);
    FillNoise(parent, 2);
    TBitmap view;
    view.ViewOf(parent, 9, 6, 40, 30);
    ASSERT_TRUE(view.IsView());
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x)
        parent.ScanLine(6 + y)[9 + x] = own.ScanLine(y)[x];
    before.Assign(&parent);
    Scene(*own.Canvas(), source);
    Scene(*view.Canvas(), source);
    EXPECT_EQ("", BitsDiff(own, view)) << "fast paths " << fast;
    for (int y = 0; y < 44; ++y) {
      for (int x = 0; x < 57; ++x) {
        if (x < 9 || x >= 49 || y < 6 || y >= 36) {
          ASSERT_EQ(parent.ScanLine(y)[x], before.ScanLine(y)[x]) << x << ", " << y;
        }
      }
    }
    // Read as a source, the view gives its own pixels.
    TBitmap fromOwn(50, 40), fromView(50, 40);
    fromOwn.Canvas()->StretchDraw(platform::Rect(0, 0, 50, 40), own);
    fromView.Canvas()->StretchDraw(platform::Rect(0, 0, 50, 40), view);
    EXPECT_EQ("", BitsDiff(fromOwn, fromView));
    fromOwn.Canvas()->Draw(3, 4, own);
    fromView.Canvas()->Draw(3, 4, view);
    EXPECT_EQ("", BitsDiff(fromOwn, fromView));
    TBitmap copy;
    copy.Assign(&view);
    EXPECT_EQ("", BitsDiff(own, copy));
    // A view is never shared: taking it copies.
    TBitmap shared(40, 30);
    shared.Canvas()->DrawShared(0, 0, view);
    EXPECT_EQ("", BitsDiff(own, shared));
    view.Canvas()->FillRect(platform::Rect(0, 0, 40, 30));
    EXPECT_EQ("", BitsDiff(own, shared));
  }
  platform::FastPaths() = platform::TFastPaths{};
  platform::SetTextEngine(engine);
}

TEST(GraphicsViews, AViewOutsideItsParentIsEmptyAndAResizeEndsAView) {
  TBitmap parent(20, 10);
  TBitmap view;
  view.ViewOf(parent, 15, 2, 6, 3);
  EXPECT_FALSE(view.IsView());
  EXPECT_EQ(view.Width(), 0);
  view.ViewOf(parent, 4, 2, 6, 3);
  view.Canvas()->Brush()->SetColor(platform::clRed);
  view.Canvas()->FillRect(platform::Rect(0, 0, 6, 3));
  view.SetSize(6, 4);
  EXPECT_FALSE(view.IsView());
  EXPECT_EQ(view.Pixel(5, 2), platform::clRed);
  EXPECT_EQ(view.Pixel(5, 3), platform::clWhite);
  view.Canvas()->FillRect(platform::Rect(0, 0, 6, 4));
  EXPECT_EQ(parent.Pixel(4, 5), platform::clWhite);
}

TEST(GraphicsViews, AContentStampLastsUntilThePixelsAreWritten) {
  TBitmap picture(16, 8), window(16, 8);
  picture.SetContentStamp(7);
  EXPECT_EQ(picture.ContentStamp(), 7u);
  // Read, measured, shown by sharing: still as marked.
  EXPECT_EQ(picture.Pixel(3, 3), platform::clWhite);
  window.Canvas()->DrawShared(0, 0, picture);
  EXPECT_EQ(picture.ContentStamp(), 7u);
  // The window written on moves to storage of its own; the picture's keeps its mark.
  window.Canvas()->FillRect(platform::Rect(0, 0, 4, 4));
  EXPECT_EQ(window.ContentStamp(), 0u);
  EXPECT_EQ(picture.ContentStamp(), 7u);
  // Drawing on the picture clears it, and so does a view of it drawn on.
  picture.Canvas()->MoveTo(0, 0);
  EXPECT_EQ(picture.ContentStamp(), 7u);
  picture.Canvas()->LineTo(5, 0);
  EXPECT_EQ(picture.ContentStamp(), 0u);
  picture.SetContentStamp(8);
  TBitmap view;
  view.ViewOf(picture, 2, 2, 4, 4);
  view.Canvas()->SetPixel(1, 1, platform::clRed);
  EXPECT_EQ(picture.ContentStamp(), 0u);
  // Storage exchanged by Discard carries the mark it had as this bitmap's.
  picture.SetContentStamp(9);
  window.Canvas()->DrawShared(0, 0, picture);
  picture.Discard();
  picture.SetContentStamp(10);
  window.Canvas()->DrawShared(0, 0, picture);
  picture.Discard();
  EXPECT_EQ(picture.ContentStamp(), 9u);
}

}  // namespace
