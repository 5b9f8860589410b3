// The grid: lines or dots across the data area at world values of the current layer.
#include <algorithm>

#include "plotvane/chart/GridSteps.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/RenderPass.h"

namespace zrb {

using platform::TCanvas;
using platform::TPenStyle;

namespace {

constexpr int kMaxLinesPerDirection = 1000;
constexpr int kMaxPoints = 1000;

struct TGridAxis {
  bool Logarithmic;
  double D;
  double Lo;
  double Hi;
  double Start;
};

}  // namespace

double TCustomPlotvane::NextGridValue(bool Logarithmic, int Index, bool Vertical, double d,
                                      double v) {
  if (d != 0) return GridNextValue(Logarithmic, d, v);
  const TScale& scale = Vertical ? *ScaleControlY(CurrentLayer()) : *ScaleControlX(CurrentLayer());
  if (Index >= 1 && Index <= scale.NumTicks()) return scale.TickValue(Index);
  const TScaleProps& props = Vertical
                                 ? static_cast<const TScaleProps&>(*LayerScaleY(CurrentLayer()))
                                 : *LayerScaleX(CurrentLayer());
  return std::max(props.RangeLow(), props.RangeHigh());
}

void TCustomPlotvane::DrawGrid(TCanvas& Canvas, int OffsetX, int OffsetY) {
  Canvas.Brush()->SetColor(ChartColor());
  Canvas.Pen()->SetColor(GridColor());

  const int layer = CurrentLayer();
  const TScaleProps& px = *LayerScaleX(layer);
  const TScaleProps& py = *LayerScaleY(layer);
  const auto axis = [&](const TScaleProps& Props, const TScale& Scale, double D,
                        bool Vertical) -> TGridAxis {
    TGridAxis a{Props.Logarithmic(), D, std::min(Props.RangeLow(), Props.RangeHigh()),
                std::max(Props.RangeLow(), Props.RangeHigh()), 0.0};
    if (D != 0)
      a.Start = GridStartValue(a.Logarithmic, D, a.Lo);
    else if (Scale.NumTicks() > 0)
      a.Start = Scale.TickValue(1);
    else
      a.Start = Vertical ? a.Lo : std::min(Scale.RangeLow(), Scale.RangeHigh());
    return a;
  };
  const TGridAxis ax = axis(px, *ScaleControlX(layer), GridDx(), false);
  const TGridAxis ay = axis(py, *ScaleControlY(layer), GridDy(), true);

  const TPassScale& scale = PassScale();
  const TChartArea area = PassArea();
  const long long shiftX = static_cast<long long>(OffsetX) - area.Left;
  const long long shiftY = static_cast<long long>(OffsetY) - area.Top;
  // Grid points go to the canvas unclamped (lines are clipped by the bitmap).
  const auto toCanvas = [&](double X, double Y, int& CX, int& CY) {
    int x, y;
    PassWorldToPixel(layer, X, Y, x, y);
    CX = SaturatingAdd(x, shiftX);
    CY = SaturatingAdd(y, shiftY);
  };
  const auto line = [&](double X1, double Y1, double X2, double Y2) {
    int x1, y1, x2, y2;
    toCanvas(X1, Y1, x1, y1);
    toCanvas(X2, Y2, x2, y2);
    Canvas.MoveTo(x1, y1);
    Canvas.LineTo(x2, y2);
  };
  // Visits the values of one axis below hi, at most Limit of them. A fixed step that no longer
  // changes the value (a step below the value's precision) ends the run; tick values may repeat.
  const auto walk = [&](const TGridAxis& A, bool Vertical, int Limit, auto&& Visit) {
    int count = 0;
    for (double v = A.Start; v < A.Hi && count < Limit; ++count) {
      if (!Visit(v)) break;
      const double next = NextGridValue(A.Logarithmic, count + 2, Vertical, A.D, v);
      if (A.D != 0 && !(next > v)) break;
      v = next;
    }
  };
  const auto vertical = [&] {
    walk(ax, false, kMaxLinesPerDirection, [&](double x) {
      line(x, py.RangeLow(), x, py.RangeHigh());
      return true;
    });
  };
  const auto horizontal = [&] {
    walk(ay, true, kMaxLinesPerDirection, [&](double y) {
      line(px.RangeLow(), y, px.RangeHigh(), y);
      return true;
    });
  };

  switch (GridStyle()) {
    case GridStyleType::gsNone:
      break;
    case GridStyleType::gsPoints: {
      int n = 0;
      // A dot is a square of the grid's line width.
      const int dot = scale.Hairline(TPenStyle::psSolid);
      // Columns are limited as well, so a column loop over an empty Y sequence still ends.
      walk(ax, false, kMaxLinesPerDirection, [&](double x) {
        walk(ay, true, kMaxPoints - n, [&](double y) {
          ++n;
          int cx, cy;
          toCanvas(x, y, cx, cy);
          if (dot == 1) {
            Canvas.SetPixel(cx, cy, GridColor());
          } else {
            for (int dy = 0; dy < dot; ++dy)
              for (int dx = 0; dx < dot; ++dx)
                Canvas.SetPixel(SaturatingAdd(cx, dx), SaturatingAdd(cy, dy), GridColor());
          }
          return true;
        });
        return n < kMaxPoints;
      });
      break;
    }
    case GridStyleType::gsVertLines:
    case GridStyleType::gsVertDotLines:
    case GridStyleType::gsHorizLines:
    case GridStyleType::gsHorizDotLines:
    case GridStyleType::gsLines:
    case GridStyleType::gsDotLines: {
      const GridStyleType s = GridStyle();
      const bool dotted = s == GridStyleType::gsVertDotLines ||
                          s == GridStyleType::gsHorizDotLines || s == GridStyleType::gsDotLines;
      Canvas.Pen()->SetStyle(dotted ? TPenStyle::psDot : TPenStyle::psSolid);
      // A logical picture keeps the width the pass left (1); another sets its own.
      if (!scale.Identity())
        Canvas.Pen()->SetWidth(scale.Hairline(dotted ? TPenStyle::psDot : TPenStyle::psSolid));
      if (s != GridStyleType::gsHorizLines && s != GridStyleType::gsHorizDotLines) vertical();
      if (s != GridStyleType::gsVertLines && s != GridStyleType::gsVertDotLines) horizontal();
      if (dotted) Canvas.Pen()->SetStyle(TPenStyle::psSolid);
      break;
    }
  }
}

}  // namespace zrb
