#include "plotvane/base/Frame.h"

namespace zrb {

namespace {

struct TBevel {
  platform::TColor OuterTopLeft;
  platform::TColor OuterBottomRight;
  platform::TColor InnerTopLeft;
  platform::TColor InnerBottomRight;
};

constexpr platform::TColor Silver = platform::clSilver;

void Line(platform::TCanvas& Canvas, platform::TColor Color, int X1, int Y1, int X2, int Y2, int X3,
          int Y3) {
  Canvas.Pen()->SetColor(Color);
  Canvas.MoveTo(X1, Y1);
  Canvas.LineTo(X2, Y2);
  Canvas.LineTo(X3, Y3);
}

}  // namespace

void DrawFrame(platform::TCanvas& Canvas, TFrameStyle Style, int L, int T, int R, int B,
               const TFrameColors& Colors) {
  const platform::TColor a = Colors.LineColor;
  const platform::TColor d = Colors.ShadowColor;
  const platform::TColor li = Colors.HighlightColor;
  TBevel bevel{};
  switch (Style) {
    case TFrameStyle::fsSimple: {
      Canvas.Pen()->SetColor(a);
      Canvas.MoveTo(L, T);
      Canvas.LineTo(L, B);
      Canvas.LineTo(R, B);
      Canvas.LineTo(R, T);
      Canvas.LineTo(L, T);
      return;
    }
    case TFrameStyle::fsLowered:
      bevel = {d, li, a, Silver};
      break;
    case TFrameStyle::fsRaised:
      bevel = {li, a, Silver, d};
      break;
    case TFrameStyle::fsEmbossed:
      bevel = {li, d, d, li};
      break;
    case TFrameStyle::fsEngraved:
      bevel = {d, li, li, d};
      break;
    default:
      return;
  }
  // Each ring: the top-left colour up the left side and along the top, the bottom-right colour
  // down the right side and back along the bottom; lines leave out their end pixel.
  Line(Canvas, bevel.OuterTopLeft, L, B, L, T, R + 1, T);
  Line(Canvas, bevel.OuterBottomRight, R, T + 1, R, B, L - 1, B);
  Line(Canvas, bevel.InnerTopLeft, L + 1, B - 1, L + 1, T + 1, R, T + 1);
  Line(Canvas, bevel.InnerBottomRight, R - 1, T + 2, R - 1, B - 1, L, B - 1);
}

}  // namespace zrb
