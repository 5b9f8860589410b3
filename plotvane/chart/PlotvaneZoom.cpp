// Range arithmetic behind the mouse: the pan and zoom-drag steps, the zoom window's world
// rectangle, and fitting layers to the extents of their items.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <utility>

#include "plotvane/chart/Plotvane.h"

namespace zrb {

namespace {

// Extents before any point is seen. While they are still these values the layer has no point
// to fit: it is empty, or it holds only items placed in pixels relative to the pen.
constexpr double NoExtentLow = 1.7e308;
constexpr double NoExtentHigh = -1.7e308;

// Values that take part in extents: finite ones, and on a logarithmic axis only positive ones
// (nothing else can be shown there).
bool Counts(double V, bool Logarithmic) {
  return std::isfinite(V) && (!Logarithmic || V > 0);
}

struct TExtents {
  bool LogX = false;
  bool LogY = false;
  double XLo = NoExtentLow;
  double YLo = NoExtentLow;
  double XHi = NoExtentHigh;
  double YHi = NoExtentHigh;
  bool Found = false;

  bool HasX() const { return !(XLo == NoExtentLow && XHi == NoExtentHigh); }
  bool HasY() const { return !(YLo == NoExtentLow && YHi == NoExtentHigh); }
  void IncludeX(double Lo, double Hi) {
    if (Counts(Lo, LogX) && Lo < XLo) XLo = Lo;
    if (Counts(Hi, LogX) && Hi > XHi) XHi = Hi;
  }
  void IncludeY(double Lo, double Hi) {
    if (Counts(Lo, LogY) && Lo < YLo) YLo = Lo;
    if (Counts(Hi, LogY) && Hi > YHi) YHi = Hi;
  }
};

TExtents ItemExtents(const TDisplayList& List, int Layer, bool LogX, bool LogY) {
  TExtents e;
  e.LogX = LogX;
  e.LogY = LogY;
  for (const ItemRecord& item : List) {
    if (item.Layer != Layer) continue;
    e.Found = true;
    switch (item.ItemKind) {
      case ikMoveRel:
      case ikLineRel:
      case ikRectPix:
        // Pixel distances, not world points.
        break;
      case ikEllipse:
        // The centre counts too: with a negative half axis it lies outside X-X2..X+X2.
        e.IncludeX(item.X, item.X);
        e.IncludeY(item.Y, item.Y);
        e.IncludeX(item.X - item.X2, item.X + item.X2);
        e.IncludeY(item.Y - item.Y2, item.Y + item.Y2);
        break;
      case ikLine:
      case ikRect:
      case ikFramedRect:
      case ikBar3D:
      case ikArrow:
        e.IncludeX(item.X, item.X);
        e.IncludeY(item.Y, item.Y);
        e.IncludeX(item.X2, item.X2);
        e.IncludeY(item.Y2, item.Y2);
        break;
      default:
        e.IncludeX(item.X, item.X);
        e.IncludeY(item.Y, item.Y);
        break;
    }
  }
  return e;
}

// Keeps a range finite, with a span that is finite as a double too: an infinite end becomes the
// largest double, and a span beyond the largest double shrinks about its centre, which moves
// inwards as far as the span needs. Ranges inside these limits are left exactly as they are.
void KeepFinite(long double& Lo, long double& Hi) {
  constexpr long double m = DBL_MAX;
  if (std::isnan(Lo) || std::isnan(Hi)) return;  // refused by the range setter anyway
  Lo = std::clamp(Lo, -m, m);
  Hi = std::clamp(Hi, -m, m);
  if (std::fabs(Hi - Lo) <= m) return;
  const long double half = std::copysign(m / 2, Hi - Lo);
  const long double centre = std::clamp((Lo + Hi) / 2, -m / 2, m / 2);
  Lo = centre - half;
  Hi = centre + half;
}

void KeepFinite(double& Lo, double& Hi) {
  long double lo = Lo, hi = Hi;
  KeepFinite(lo, hi);
  Lo = static_cast<double>(lo);
  Hi = static_cast<double>(hi);
}

// Widens Lo..Hi by the fraction M of its span at each end; on a logarithmic axis the span is
// the logarithmic one, so the margin looks the same on screen.
void ApplyMargin(double& Lo, double& Hi, bool Logarithmic, double M) {
  const long double lo = Lo;
  const long double hi = Hi;
  if (Logarithmic) {
    const long double r = lo > 0 ? std::log(hi / lo) : std::log(hi);
    Hi = static_cast<double>(hi * std::exp(r * M));
    Lo = static_cast<double>(lo * std::exp(-r * M));
  } else {
    const long double d = (hi - lo) * M;
    Lo = static_cast<double>(lo - d);
    Hi = static_cast<double>(hi + d);
  }
  KeepFinite(Lo, Hi);
}

// A span narrower than the fraction S of its centre is widened by that much at each end.
void ApplyMinSpan(double& Lo, double& Hi, double S) {
  const long double c = (static_cast<long double>(Hi) + Lo) / 2;
  if (S * c > std::abs(static_cast<long double>(Hi) - Lo)) {
    Lo = static_cast<double>(Lo - S * c);
    Hi = static_cast<double>(Hi + S * c);
  }
}

// Equal ends move one unit apart each way; on a logarithmic axis with data, where that would
// reach zero or below, a decade apart instead, so the range stays positive.
template <class T>
void WidenEqualEnds(T& Lo, T& Hi, bool LogarithmicData) {
  if (Lo != Hi) return;
  if (LogarithmicData && Lo - 1 <= 0) {
    Lo /= 10;
    Hi *= 10;
  } else {
    Lo -= 1;
    Hi += 1;
  }
}

}  // namespace

void TCustomPlotvane::PanStep(int Layer, int X, int Y) {
  const TDragStart& s = FDragStart[Layer - 1];
  const TScaleProps& sx = *FScalePropsX[Layer - 1];
  const TScaleProps& sy = *FScalePropsY[Layer - 1];
  const long double a = Width() - FMarginLeft - FMarginRight - FShadowWidth;
  const long double b = Height() - FMarginTop - FMarginBottom - FShadowWidth;
  const long double movedX = static_cast<long double>(X) - s.X;
  const long double movedY = static_cast<long double>(Y) - s.Y;

  // An axis without pixels has no distance to convert: it stays where the drag started.
  long double loX = s.LoX;
  long double hiX = s.HiX;
  if (a > 0) {
    const long double curLo = sx.RangeLow();
    const long double curHi = sx.RangeHigh();
    if (sx.Logarithmic()) {
      const long double f = std::exp(std::log(curHi / curLo) * -movedX / a);
      loX = s.LoX * f;
      hiX = s.HiX * f;
    } else {
      const long double d = (curHi - curLo) * movedX / a;
      loX = s.LoX - d;
      hiX = s.HiX - d;
    }
  }
  long double loY = s.LoY;
  long double hiY = s.HiY;
  if (b > 0) {
    const long double curLo = sy.RangeLow();
    const long double curHi = sy.RangeHigh();
    if (sy.Logarithmic()) {
      const long double f = std::exp(std::log(curHi / curLo) * movedY / b);
      loY = s.LoY * f;
      hiY = s.HiY * f;
    } else {
      const long double d = (curHi - curLo) * movedY / b;
      loY = s.LoY + d;
      hiY = s.HiY + d;
    }
  }

  if (FMouseAction == TMouseActMode::maPanHoriz) {
    loY = sy.RangeLow();
    hiY = sy.RangeHigh();
  } else if (FMouseAction == TMouseActMode::maPanVert) {
    loX = sx.RangeLow();
    hiX = sx.RangeHigh();
  }
  KeepFinite(loX, hiX);
  KeepFinite(loY, hiY);
  SetLayerRange(Layer, loX, loY, hiX, hiY);
}

void TCustomPlotvane::ZoomDragStep(int Layer, int X, int Y) {
  const TDragStart& s = FDragStart[Layer - 1];
  const long double fX = 1 - (static_cast<long double>(X) - s.X) / Width();
  const long double fY = FIsometric ? fX : 1 + (static_cast<long double>(Y) - s.Y) / Height();
  const long double cX = (static_cast<long double>(s.HiX) + s.LoX) / 2;
  const long double cY = (static_cast<long double>(s.HiY) + s.LoY) / 2;
  const long double hX = (static_cast<long double>(s.HiX) - s.LoX) * fX / 2;
  const long double hY = (static_cast<long double>(s.HiY) - s.LoY) * fY / 2;
  long double loX = cX - hX, hiX = cX + hX, loY = cY - hY, hiY = cY + hY;
  // Zooming out again and again stops at the largest finite span, so zooming in works again.
  KeepFinite(loX, hiX);
  KeepFinite(loY, hiY);
  SetLayerRange(Layer, loX, loY, hiX, hiY);
}

TCustomPlotvane::TWorldRect TCustomPlotvane::WindowStep(int Layer) const {
  double x1, y1, x2, y2;
  PixelToWorld(Layer, FWindowAnchor.X, FWindowAnchor.Y, x1, y1);
  PixelToWorld(Layer, FWindowCorner.X, FWindowCorner.Y, x2, y2);
  if (FMouseAction == TMouseActMode::maZoomWindPos || FMouseAction == TMouseActMode::maRubberBand) {
    // Low corner at the window's left and bottom edges, so the axes keep their direction.
    const TScaleProps& sx = *FScalePropsX[Layer - 1];
    const TScaleProps& sy = *FScalePropsY[Layer - 1];
    if ((x2 < x1 && sx.RangeLow() < sx.RangeHigh()) || (x2 > x1 && sx.RangeLow() > sx.RangeHigh()))
      std::swap(x1, x2);
    if ((y2 < y1 && sy.RangeLow() < sy.RangeHigh()) || (y2 > y1 && sy.RangeLow() > sy.RangeHigh()))
      std::swap(y1, y2);
  }
  TWorldRect r{x1, y1, x2, y2};
  const TChartArea area = ChartArea();
  if (FIsometric && area.Width() > 0 && area.Height() > 0 && FAspectX != 0) {
    const long double half = (r.X2 - r.X1) * area.Height() / area.Width() * FAspectY / FAspectX / 2;
    const long double mid = (r.Y1 + r.Y2) / 2;
    r.Y2 = mid + half;
    r.Y1 = mid - half;
  }
  KeepFinite(r.X1, r.X2);
  KeepFinite(r.Y1, r.Y2);
  return r;
}

void TCustomPlotvane::GetDataExtents(int Layer, double MarginPercent, double MinSpanPercent,
                                     double& XLo, double& YLo, double& XHi, double& YHi) const {
  const bool logX = LayerScaleX(Layer)->Logarithmic();
  const bool logY = LayerScaleY(Layer)->Logarithmic();
  const TExtents e = ItemExtents(FDisplayList, Layer, logX, logY);
  XLo = e.XLo;
  YLo = e.YLo;
  XHi = e.XHi;
  YHi = e.YHi;
  if (!e.Found) {
    XLo = YLo = XHi = YHi = 0.0;
  } else if (!e.HasX()) {
    // Nothing to widen: a margin of the reversed sentinel span would overflow to infinity.
    return;
  } else {
    const double m = MarginPercent / 100;
    ApplyMargin(XLo, XHi, logX, m);
    if (e.HasY()) ApplyMargin(YLo, YHi, logY, m);
  }
  const double s = MinSpanPercent / 100;
  ApplyMinSpan(XLo, XHi, s);
  ApplyMinSpan(YLo, YHi, s);
}

void TCustomPlotvane::AutoRange(int Layer, double MarginPercent) {
  AutoRange(Layer, MarginPercent, 0.0);
}

void TCustomPlotvane::AutoRange(int Layer, double MarginPercent, double MinSpanPercent) {
  TViewRecorder viewRecorder(*this);
  if (Layer == 0)
    AutoRangeAll(MarginPercent, MinSpanPercent);
  else if (Layer >= 1 && Layer <= MaxLayers)
    AutoRangeLayer(Layer, MarginPercent, MinSpanPercent);
}

void TCustomPlotvane::AutoRangeLayer(int Layer, double MarginPercent, double MinSpanPercent) {
  TExtents e;
  GetDataExtents(Layer, MarginPercent, MinSpanPercent, e.XLo, e.YLo, e.XHi, e.YHi);
  const TScaleProps& sx = *FScalePropsX[Layer - 1];
  const TScaleProps& sy = *FScalePropsY[Layer - 1];
  const bool found = ItemExtents(FDisplayList, Layer, sx.Logarithmic(), sy.Logarithmic()).Found;
  // A layer whose items are all pixel-relative has no world extent: its ranges stay; so does an
  // axis none of whose values can be shown (non-finite, or not positive on a logarithmic axis).
  if (e.HasX()) {
    long double loX = e.XLo, hiX = e.XHi, loY = e.YLo, hiY = e.YHi;
    if (!e.HasY()) {
      loY = sy.RangeLow();
      hiY = sy.RangeHigh();
    }
    WidenEqualEnds(loX, hiX, found && sx.Logarithmic());
    WidenEqualEnds(loY, hiY, found && sy.Logarithmic());
    const TChartArea area = ChartArea();
    if (FIsometric && area.Width() > 0 && area.Height() > 0 && FAspectX != 0) {
      const long double t = (hiX - loX) * area.Height() / area.Width() * FAspectY / FAspectX;
      const long double mid = (hiY + loY) / 2;
      hiY = mid + t / 2;
      loY = mid - t / 2;
    }
    KeepFinite(loX, hiX);
    KeepFinite(loY, hiY);
    const TLiveness::TWatch alive = Watch();
    SetLayerRange(Layer, loX, loY, hiX, hiY);
    if (alive.Dead()) return;
  }
  RepaintRule();
}

void TCustomPlotvane::AutoRangeAll(double MarginPercent, double MinSpanPercent) {
  std::array<TExtents, MaxLayers> e;
  for (int n = 1; n <= MaxLayers; ++n) {
    TExtents& x = e[n - 1];
    x.LogX = LayerScaleX(n)->Logarithmic();
    x.LogY = LayerScaleY(n)->Logarithmic();
    GetDataExtents(n, 0, 0, x.XLo, x.YLo, x.XHi, x.YHi);
  }
  // A master's extents cover the items of its visible followers.
  for (int n = 1; n <= MaxLayers; ++n) {
    if (!LayerVisible(n)) continue;
    const int mx = FJointLayers->XControlledBy(n);
    const int my = FJointLayers->YControlledBy(n);
    if (mx != n) e[mx - 1].IncludeX(e[n - 1].XLo, e[n - 1].XHi);
    if (my != n) e[my - 1].IncludeY(e[n - 1].YLo, e[n - 1].YHi);
  }
  const double m = MarginPercent / 100;
  const double s = MinSpanPercent / 100;
  for (int n = 1; n <= MaxLayers; ++n) {
    TExtents& x = e[n - 1];
    // An axis with nothing to fit keeps its range (and so do its followers).
    if (x.HasX()) {
      WidenEqualEnds(x.XLo, x.XHi, x.LogX && x.XLo > 0);
      if (MarginPercent > 0) {
        ApplyMargin(x.XLo, x.XHi, LayerScaleX(n)->Logarithmic(), m);
        ApplyMinSpan(x.XLo, x.XHi, s);
      }
    } else {
      x.XLo = LayerScaleX(n)->RangeLow();
      x.XHi = LayerScaleX(n)->RangeHigh();
    }
    if (x.HasY()) {
      WidenEqualEnds(x.YLo, x.YHi, x.LogY && x.YLo > 0);
      if (MarginPercent > 0) {
        ApplyMargin(x.YLo, x.YHi, LayerScaleY(n)->Logarithmic(), m);
        ApplyMinSpan(x.YLo, x.YHi, s);
      }
    } else {
      x.YLo = LayerScaleY(n)->RangeLow();
      x.YHi = LayerScaleY(n)->RangeHigh();
    }
  }
  for (int n = 1; n <= MaxLayers; ++n) {
    const TExtents& ex = e[FJointLayers->XControlledBy(n) - 1];
    const TExtents& ey = e[FJointLayers->YControlledBy(n) - 1];
    SetSingleLayerRange(n, ex.XLo, ey.YLo, ex.XHi, ey.YHi);
  }
  RepaintRule();
}

}  // namespace zrb
