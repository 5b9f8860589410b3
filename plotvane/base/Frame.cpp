#include "plotvane/base/Frame.h"

#include <algorithm>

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

// The pixels [X1, X2) x [Y1, Y2) in Color; nothing for an empty box.
void Band(platform::TCanvas& Canvas, platform::TColor Color, long long X1, long long Y1,
          long long X2, long long Y2) {
  if (X1 >= X2 || Y1 >= Y2) return;
  const auto clamp = [](long long V) {
    return static_cast<int>(std::clamp<long long>(V, -(1LL << 30), 1LL << 30));
  };
  Canvas.Brush()->SetColor(Color);
  Canvas.FillRect(platform::Rect(clamp(X1), clamp(Y1), clamp(X2), clamp(Y2)));
}

// The frame with every one-pixel line of the plain drawing widened to F pixels, in the same
// order, so that where lines meet the same colour wins.
void DrawThickFrame(platform::TCanvas& Canvas, TFrameStyle Style, long long L, long long T,
                    long long R, long long B, const TFrameColors& Colors, const TBevel& Bevel,
                    long long F) {
  const platform::TColor brush = Canvas.Brush()->Color();
  const platform::TBrushStyle style = Canvas.Brush()->Style();
  if (Style == TFrameStyle::fsSimple) {
    Band(Canvas, Colors.LineColor, L, T, L + F, B + 1);
    Band(Canvas, Colors.LineColor, L, B - F + 1, R + 1, B + 1);
    Band(Canvas, Colors.LineColor, R - F + 1, T, R + 1, B + 1);
    Band(Canvas, Colors.LineColor, L, T, R + 1, T + F);
  } else {
    Band(Canvas, Bevel.OuterTopLeft, L, T + F, L + F, B + 1);
    Band(Canvas, Bevel.OuterTopLeft, L, T, R + 1, T + F);
    Band(Canvas, Bevel.OuterBottomRight, R - F + 1, T + F, R + 1, B - F + 1);
    Band(Canvas, Bevel.OuterBottomRight, L, B - F + 1, R + 1, B + 1);
    Band(Canvas, Bevel.InnerTopLeft, L + F, T + 2 * F, L + 2 * F, B - F + 1);
    Band(Canvas, Bevel.InnerTopLeft, L + F, T + F, R - F + 1, T + 2 * F);
    Band(Canvas, Bevel.InnerBottomRight, R - 2 * F + 1, T + 2 * F, R - F + 1, B - 2 * F + 1);
    Band(Canvas, Bevel.InnerBottomRight, L + F, B - 2 * F + 1, R - F + 1, B - F + 1);
  }
  Canvas.Brush()->SetColor(brush);
  Canvas.Brush()->SetStyle(style);
}

}  // namespace

void DrawFrame(platform::TCanvas& Canvas, TFrameStyle Style, int L, int T, int R, int B,
               const TFrameColors& Colors, int Thickness) {
  const platform::TColor a = Colors.LineColor;
  const platform::TColor d = Colors.ShadowColor;
  const platform::TColor li = Colors.HighlightColor;
  TBevel bevel{};
  switch (Style) {
    case TFrameStyle::fsSimple: {
      if (Thickness > 1) return DrawThickFrame(Canvas, Style, L, T, R, B, Colors, {}, Thickness);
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
  if (Thickness > 1) return DrawThickFrame(Canvas, Style, L, T, R, B, Colors, bevel, Thickness);
  // Each ring: the top-left colour up the left side and along the top, the bottom-right colour
  // down the right side and back along the bottom; lines leave out their end pixel.
  Line(Canvas, bevel.OuterTopLeft, L, B, L, T, R + 1, T);
  Line(Canvas, bevel.OuterBottomRight, R, T + 1, R, B, L - 1, B);
  Line(Canvas, bevel.InnerTopLeft, L + 1, B - 1, L + 1, T + 1, R, T + 1);
  Line(Canvas, bevel.InnerBottomRight, R - 1, T + 2, R - 1, B - 1, L, B - 1);
}

}  // namespace zrb
