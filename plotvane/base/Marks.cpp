/*
 * Draws one mark symbol, or a run of them, in the pen's colour. DrawMark sends types from 52 up to
 * DrawCharacter, which writes with the canvas's font; lower types go through a TMarkPainter, which
 * turns small offsets from the centre into canvas pixels, with DrawShape picking the shape. Filled
 * shapes overwrite the brush colour, so DrawMark saves it first and puts it back afterwards.
 * DrawMarks loops over DrawMark, except for filled squares at the identity scale, which go to the
 * canvas in one call.
 */
#include "plotvane/base/Marks.h"

#include <array>
#include <initializer_list>
#include <string>

namespace zrb {

using platform::TBrushStyle;
using platform::TCanvas;
using platform::TColor;
using platform::TPoint;

namespace {

// 7 x 7 patterns, one byte per row from y - 3 down to y + 3; bit 0x40 is x - 3, bit 0x01 x + 3.
using TGlyph = std::array<std::uint8_t, 7>;
constexpr TGlyph kPlus1 = {0x00, 0x00, 0x08, 0x1C, 0x08, 0x00, 0x00};
constexpr TGlyph kPlus2 = {0x00, 0x08, 0x08, 0x3E, 0x08, 0x08, 0x00};
constexpr TGlyph kPlus3 = {0x08, 0x08, 0x08, 0x7F, 0x08, 0x08, 0x08};
constexpr TGlyph kCross1 = {0x00, 0x00, 0x14, 0x08, 0x14, 0x00, 0x00};
constexpr TGlyph kCross2 = {0x00, 0x22, 0x14, 0x08, 0x14, 0x22, 0x00};
constexpr TGlyph kCross3 = {0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41};
constexpr TGlyph kChecker = {0x55, 0x2A, 0x55, 0x2A, 0x55, 0x2A, 0x55};

// Drawing helpers in coordinates relative to the mark's centre, which the scale takes to the
// canvas's pixels (a mark at a device ratio r is r times the size, its pixels r x r blocks).
class TMarkPainter {
 public:
  // Asks the scale once whether it is the identity, so that the pixel loops can skip Length for an
  // unscaled mark. The canvas is held by reference and must outlive the painter.
  TMarkPainter(TCanvas& Canvas, int X, int Y, const platform::TDeviceScale& Scale)
      : FCanvas(Canvas), FX(X), FY(Y), FScale(Scale), FIdentity(Scale.Identity()) {}

  // Sets single pixels, so the pen gives only its colour here; its width and style have no effect.
  // Column 3 tests 0x40 >> 3 = 0x08, which is offset 0, the centre. Clear bits leave the canvas as
  // it was.
  void Glyph(const TGlyph& Rows) {
    const TColor color = FCanvas.Pen()->Color();
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < 7; ++col) {
        if (!(Rows[row] & (0x40 >> col))) continue;
        if (FIdentity)
          FCanvas.SetPixel(FX - 3 + col, FY - 3 + row, color);
        else
          Block(col - 3, row - 3, color);
      }
    }
  }

  void Pixel(int Dx, int Dy) {
    if (FIdentity)
      FCanvas.SetPixel(FX + Dx, FY + Dy, FCanvas.Pen()->Color());
    else
      Block(Dx, Dy, FCanvas.Pen()->Color());
  }

  // The end pixel is left out, so callers pass one step more than the last pixel wanted: (-3, 0)
  // to (4, 0) covers offsets -3 to 3, seven pixels centred on the mark.
  void Line(int X1, int Y1, int X2, int Y2) {
    FCanvas.MoveTo(FX + D(X1), FY + D(Y1));
    FCanvas.LineTo(FX + D(X2), FY + D(Y2));
  }

  // A closed outline through the corners of the square of half size H.
  void Square(int H) {
    // One distance is scaled and then both added and subtracted, so opposite sides lie equally far
    // from the centre even where Length rounds.
    const int h = D(H);
    FCanvas.MoveTo(FX - h, FY - h);
    FCanvas.LineTo(FX - h, FY + h);
    FCanvas.LineTo(FX + h, FY + h);
    FCanvas.LineTo(FX + h, FY - h);
    FCanvas.LineTo(FX - h, FY - h);
  }

  void DiamondOutline() {
    const int h = D(3);
    FCanvas.MoveTo(FX - h, FY);
    FCanvas.LineTo(FX, FY + h);
    FCanvas.LineTo(FX + h, FY);
    FCanvas.LineTo(FX, FY - h);
    FCanvas.LineTo(FX - h, FY);
  }

  void Rect(bool Filled, int X1, int Y1, int X2, int Y2) {
    Shape(Filled, [&] { FCanvas.Rectangle(FX + D(X1), FY + D(Y1), FX + D(X2), FY + D(Y2)); });
  }

  void Ellipse(bool Filled, int X1, int Y1, int X2, int Y2) {
    Shape(Filled, [&] { FCanvas.Ellipse(FX + D(X1), FY + D(Y1), FX + D(X2), FY + D(Y2)); });
  }

  void Polygon(bool Filled, std::initializer_list<TPoint> Points) {
    // Holds four corners, the most that DrawShape passes; a shape with more needs a larger array
    // first. Only the n corners filled in are handed on, so a triangle gets no stray fourth one.
    std::array<TPoint, 4> pts{};
    std::size_t n = 0;
    for (const TPoint& p : Points)
      pts[n++] = TPoint{FX + D(p.X), FY + D(p.Y)};
    Shape(Filled, [&] { FCanvas.Polygon(std::span<const TPoint>(pts.data(), n)); });
  }

  void SolidBrush() { FCanvas.Brush()->SetStyle(TBrushStyle::bsSolid); }

 private:
  // Filled shapes take the pen colour inside; hollow ones are drawn with a clear brush that is
  // made solid again right after.
  template <class F>
  void Shape(bool Filled, F Draw) {
    if (Filled) {
      FCanvas.Brush()->SetColor(FCanvas.Pen()->Color());
      Draw();
    } else {
      FCanvas.Brush()->SetStyle(TBrushStyle::bsClear);
      Draw();
      FCanvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    }
  }

  // A distance from the centre in the canvas's pixels.
  int D(int Logical) const { return FIdentity ? Logical : FScale.Length(Logical); }

  // The pixels one pattern pixel covers at the scale.
  void Block(int Dx, int Dy, TColor Color) {
    // Each block ends where the next begins, so neighbours meet without gap or overlap even where
    // Length rounds. With Length doubling, offset 1 covers pixels 2 and 3 from the centre, and
    // offset -1 covers -2 and -1.
    for (int y = FY + D(Dy); y < FY + D(Dy + 1); ++y)
      for (int x = FX + D(Dx); x < FX + D(Dx + 1); ++x)
        FCanvas.SetPixel(x, y, Color);
  }

  TCanvas& FCanvas;
  int FX;
  int FY;
  platform::TDeviceScale FScale;
  bool FIdentity;
};

// Types 7, 8, 9: filled rectangles (-1, -1)-(2, 2), (-2, -2)-(3, 3) and (-3, -3)-(4, 4).
inline void FilledSquare(TMarkPainter& P, std::uint8_t MarkType) {
  // The half size: type 8 gives 2 and so the corners -2 and 3. The far edge is excluded, which
  // leaves five pixels, -2 to 2, around the centre.
  const int h = MarkType - 6;
  P.Rect(true, -h, -h, h + 1, h + 1);
}

// Offsets are unscaled pixels with y growing downwards, so a corner at (0, 4) is the tip of a
// triangle pointing down. Lines, rectangles and ellipses have exclusive ends; polygons are given
// their corners themselves.
void DrawShape(TMarkPainter& P, std::uint8_t MarkType) {
  constexpr bool filled = true;
  constexpr bool hollow = false;
  switch (MarkType) {
    case 0:
      P.Pixel(0, 0);
      break;
    case 1:
      P.Glyph(kPlus1);
      break;
    case 2:
      P.Glyph(kPlus2);
      break;
    case 3:
      P.Glyph(kPlus3);
      break;
    case 4:
      P.Glyph(kCross1);
      break;
    case 5:
      P.Glyph(kCross2);
      break;
    case 6:
      P.Glyph(kCross3);
      break;
    case 7:
    case 8:
    case 9:
      FilledSquare(P, MarkType);
      break;
    case 10:
      P.Square(1);
      break;
    case 11:
      P.Square(2);
      break;
    case 12:
      P.Square(3);
      break;
    case 13:
      P.DiamondOutline();
      P.Pixel(0, 0);
      break;
    case 14:
      P.Polygon(filled, {{-2, 0}, {0, 2}, {2, 0}, {0, -2}});
      break;
    case 15:
      P.Polygon(filled, {{-3, 0}, {0, 3}, {3, 0}, {0, -3}});
      break;
    case 16:
      P.Ellipse(hollow, -2, -2, 3, 3);
      break;
    case 17:
      P.Ellipse(hollow, -3, -3, 4, 4);
      break;
    case 18:
      P.Glyph(kChecker);
      break;
    case 19:
      P.DiamondOutline();
      break;
    case 20:
      P.Line(0, 0, -3, 3);
      P.Line(0, 0, 3, 3);
      break;
    case 21:
      P.Line(0, 0, -4, 4);
      P.Line(0, 0, 4, 4);
      break;
    case 22:
      P.Line(0, 0, -3, -3);
      P.Line(0, 0, 3, -3);
      break;
    case 23:
      P.Line(0, 0, -4, -4);
      P.Line(0, 0, 4, -4);
      break;
    case 24:
      P.Ellipse(filled, -3, -3, 4, 4);
      break;
    case 25:
      // Three parallel lines each way make thick arms. The outer two are shifted by one pixel and
      // are one step shorter, so they too stay within -3 to 3: (-3, -2) to (3, 4) stops at (2, 3).
      P.Line(-3, -3, 4, 4);
      P.Line(-3, -2, 3, 4);
      P.Line(-2, -3, 4, 3);
      P.Line(-3, 3, 4, -4);
      P.Line(-3, 2, 3, -4);
      P.Line(-2, 3, 4, -3);
      break;
    case 26:
      P.Ellipse(filled, -2, -2, 3, 3);
      break;
    case 27:
      P.Ellipse(hollow, -2, -2, 2, 2);
      break;
    case 28:
      P.Ellipse(filled, -2, -2, 2, 2);
      break;
    case 29:
      P.Polygon(filled, {{-2, 0}, {0, 2}, {2, 0}});
      break;
    case 30:
      P.Polygon(filled, {{-3, 0}, {0, 3}, {3, 0}});
      break;
    case 31:
      P.Polygon(hollow, {{-2, 0}, {0, 2}, {2, 0}});
      break;
    case 32:
      P.Polygon(hollow, {{-3, 0}, {0, 3}, {3, 0}});
      break;
    case 33:
      P.Polygon(hollow, {{-4, -3}, {0, 4}, {4, -3}});
      break;
    case 34:
      P.Polygon(filled, {{-4, -3}, {0, 4}, {4, -3}});
      break;
    case 35:
      P.Polygon(hollow, {{-4, 3}, {0, -4}, {4, 3}});
      break;
    case 36:
      P.Polygon(filled, {{-4, 3}, {0, -4}, {4, 3}});
      break;
    case 37:
      P.Line(-3, 0, 4, 0);
      // The stem runs from 0 up to -7, so this mark stands on its point instead of surrounding it.
      P.Line(0, 0, 0, -8);
      break;
    case 38:
      P.Line(-3, -2, 4, -2);
      P.Line(-3, 2, 4, 2);
      P.Line(0, -2, 0, 2);
      break;
    case 39:
      P.Ellipse(hollow, -3, -3, 4, 4);
      P.Line(-3, 0, 4, 0);
      P.Line(0, -3, 0, 4);
      break;
    case 40:
      P.Polygon(hollow, {{3, -2}, {-2, 0}, {3, 2}});
      break;
    case 41:
      P.Polygon(filled, {{3, -2}, {-2, 0}, {3, 2}});
      break;
    case 42:
      P.Polygon(hollow, {{4, -3}, {-3, 0}, {4, 3}});
      break;
    case 43:
      P.Polygon(filled, {{4, -3}, {-3, 0}, {4, 3}});
      break;
    case 44:
      P.Polygon(hollow, {{-3, -2}, {2, 0}, {-3, 2}});
      break;
    case 45:
      P.Polygon(filled, {{-3, -2}, {2, 0}, {-3, 2}});
      break;
    case 46:
      P.Polygon(hollow, {{-4, -3}, {3, 0}, {-4, 3}});
      break;
    case 47:
      P.Polygon(filled, {{-4, -3}, {3, 0}, {-4, 3}});
      break;
    case 48:
      P.Rect(hollow, -3, -3, 4, 4);
      P.Line(-3, 0, 4, 0);
      P.Line(0, -3, 0, 4);
      break;
    case 49:
      P.Rect(hollow, -2, -2, 3, 3);
      P.Line(-4, 0, 5, 0);
      P.Line(0, -4, 0, 5);
      break;
    case 50:
      P.SolidBrush();
      P.Line(-4, 0, 5, 0);
      P.Line(0, -4, 0, 5);
      P.Line(-3, -3, 4, 4);
      P.Line(-3, 3, 4, -4);
      break;
    case 51:
      P.SolidBrush();
      P.Line(-4, 0, 5, 0);
      P.Line(0, -4, 0, 5);
      P.Line(-1, -3, 2, -3);
      P.Line(-1, 3, 2, 3);
      P.Line(-3, -1, -3, 2);
      P.Line(3, -1, 3, 2);
      break;
    default:
      break;
  }
}

void DrawCharacter(TCanvas& Canvas, std::uint8_t MarkType, int X, int Y) {
  // Types 200 to 209 become the codes 48 to 57, the digits: 203 - 152 = 51 is '3'.
  const unsigned char code =
      (MarkType >= 200 && MarkType <= 209) ? static_cast<unsigned char>(MarkType - 152) : MarkType;
  const std::string text = platform::CharToText(code);
  const int w = Canvas.TextWidth(text);
  const int h = Canvas.TextHeight(text);
  Canvas.Font()->SetColor(Canvas.Pen()->Color());
  Canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  // The halves are whole numbers: a text 7 wide starts at X - 3 and is centred, one 8 wide starts
  // at X - 4 and lies half a pixel to the left.
  Canvas.TextOut(X - w / 2, Y - h / 2, text);
}

}  // namespace

void DrawMark(TCanvas& Canvas, std::uint8_t MarkType, int X, int Y) {
  DrawMark(Canvas, MarkType, X, Y, platform::TDeviceScale());
}

void DrawMark(TCanvas& Canvas, std::uint8_t MarkType, int X, int Y,
              const platform::TDeviceScale& Scale) {
  // Characters return before the brush colour is saved, so the clear brush and the font colour set
  // for them stay on the canvas. Scale is not used: the font alone sets their size.
  if (MarkType >= 52) {
    DrawCharacter(Canvas, MarkType, X, Y);
    return;
  }
  const TColor brushColor = Canvas.Brush()->Color();
  TMarkPainter painter(Canvas, X, Y, Scale);
  // The filled squares are the marks of large scatter plots; they skip the table's dispatch.
  if (MarkType >= 7 && MarkType <= 9)
    FilledSquare(painter, MarkType);
  else
    DrawShape(painter, MarkType);
  Canvas.Brush()->SetColor(brushColor);
}

void DrawMarks(TCanvas& Canvas, std::uint8_t MarkType, std::span<const TPoint> Centres,
               const platform::TDeviceScale& Scale) {
  // Passes the same half sizes, 1 to 3, as FilledSquare uses. This call takes no scale, so at any
  // other scale the squares go through the loop below like the other marks.
  if (MarkType >= 7 && MarkType <= 9 && Scale.Identity()) {
    Canvas.PenSquares(Centres, MarkType - 6);
    return;
  }
  for (const TPoint& c : Centres)
    DrawMark(Canvas, MarkType, c.X, c.Y, Scale);
}

}  // namespace zrb
