// Layers, ranges, joins and the mapping between world values and control pixels.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/ScalePlacement.h"

namespace zrb {

namespace {

constexpr double LogFloor = 1e-100;
const char* const NegativeLogMessage = "Logarithmic axis must not be negative.";

// Puts a saved SuppressPaint back when a batched change leaves by an exception, so that one
// failed operation (a logarithmic range error) does not stop the chart from painting for good.
class TSuppressGuard {
 public:
  TSuppressGuard(bool& Flag) : FFlag(Flag), FSaved(Flag) { FFlag = true; }
  ~TSuppressGuard() {
    if (FArmed) FFlag = FSaved;
  }
  bool Saved() const { return FSaved; }
  void Release() { FArmed = false; }

 private:
  bool& FFlag;
  bool FSaved;
  bool FArmed = true;
};

// One axis: Lo lands on pixel First, Hi on pixel Last (a = Last - First). The factor and offset
// of value v in pixel = v * factor + offset; an axis whose ends are equal (as doubles) maps
// everything to the middle of the area instead of dividing by zero.
struct TAxisCoefficients {
  long double Factor;
  long double Offset;
};

TAxisCoefficients AxisCoefficients(long double Lo, long double Hi, long double First,
                                   long double Last, bool ByReciprocal) {
  if (Hi == Lo) return {0.0L, (First + Last) / 2};
  // The linear X factor multiplies by the reciprocal, the others divide: the two round
  // differently in the last bit, and a pixel on the boundary of a half depends on it.
  const long double factor =
      ByReciprocal ? (Last - First) * (1 / (Hi - Lo)) : (Last - First) / (Hi - Lo);
  return {factor, (First * Hi - Last * Lo) / (Hi - Lo)};
}

}  // namespace

TChartArea TCustomPlotvane::ChartArea() const {
  return TChartArea::Within(Width(), Height(), FSettings.Margins);
}

void TCustomPlotvane::UpdateMapping() {
  if (IsLoading()) return;
  ComputeMappings(TPassGeometry{Width(), Height(), ShadowWidth(), ChartArea()}, FMapping);
}

void TCustomPlotvane::ComputeMappings(const TPassGeometry& G,
                                      std::array<TLayerMapping, MaxLayers>& Out) const {
  const long double w = G.Width;
  const long double h = G.Height;
  const TChartArea& area = G.Area;
  const long double left = area.Left;
  const long double right = area.Right;
  const long double top = area.Top;
  const long double bottom = area.Bottom;
  const long double a = area.SpanX();
  const long double b = area.SpanY();

  for (int n = 0; n < MaxLayers; ++n) {
    TLayerMapping m;
    const TScaleProps& sx = *FScalePropsX[n];
    const TScaleProps& sy = *FScalePropsY[n];

    if (a <= 0) {
      m.XFactor = 0;
      m.XOffset = w / 2;
    } else {
      long double lo = sx.RangeLow();
      long double hi = sx.RangeHigh();
      if (sx.Logarithmic()) {
        if (hi <= 0 || lo <= 0) throw EZRBPlotvaneError(NegativeLogMessage);
        lo = std::log(lo);
        hi = std::log(hi);
      }
      const TAxisCoefficients c = AxisCoefficients(lo, hi, left, right, !sx.Logarithmic());
      m.XFactor = c.Factor;
      m.XOffset = c.Offset;
    }

    if (b <= 0) {
      m.YFactor = 0;
      m.YOffset = h / 2;
    } else {
      long double lo = sy.RangeLow();
      long double hi = sy.RangeHigh();
      if (sy.Logarithmic()) {
        if (hi <= 0 || lo <= 0) throw EZRBPlotvaneError(NegativeLogMessage);
        lo = std::log(lo);
        hi = std::log(hi);
      }
      // Y grows downwards: Lo on the bottom row, Hi on the top row.
      const TAxisCoefficients c = AxisCoefficients(lo, hi, bottom, top, false);
      m.YFactor = c.Factor;
      m.YOffset = c.Offset;
    }
    Out[n] = m;
  }
}

void TCustomPlotvane::PixelToWorld(int Layer, int PX, int PY, double& X, double& Y) const {
  const int n = ClampLayer(Layer) - 1;
  const TLayerMapping& m = FMapping[n];
  const TScaleProps& sx = *FScalePropsX[n];
  const TScaleProps& sy = *FScalePropsY[n];
  // An axis of no extent has no inverse; its low end is the one value it shows.
  if (m.XFactor == 0) {
    X = sx.RangeLow();
  } else {
    const long double q = (PX - m.XOffset) / m.XFactor;
    X = static_cast<double>(sx.Logarithmic() ? std::exp(q) : q);
  }
  if (m.YFactor == 0) {
    Y = sy.RangeLow();
  } else {
    const long double q = (PY - m.YOffset) / m.YFactor;
    Y = static_cast<double>(sy.Logarithmic() ? std::exp(q) : q);
  }
}

void TCustomPlotvane::SetSingleLayerRange(int Layer, long double LoX, long double LoY,
                                          long double HiX, long double HiY) {
  if (Layer < 1 || Layer > MaxLayers) return;
  for (bool vertical : {false, true}) {
    TScaleProps& p = vertical ? static_cast<TScaleProps&>(*FScalePropsY[Layer - 1])
                              : static_cast<TScaleProps&>(*FScalePropsX[Layer - 1]);
    // An end beyond the doubles (a zoom far out, infinity passed in) stops at the largest
    // finite double, so no stored range is infinite; NaN still refuses the axis below.
    const long double lo = std::clamp<long double>(vertical ? LoY : LoX, -DBL_MAX, DBL_MAX);
    const long double hi = std::clamp<long double>(vertical ? HiY : HiX, -DBL_MAX, DBL_MAX);
    if (!(std::abs(lo - hi) >= p.MinRange())) continue;
    if (p.Logarithmic()) {
      if (lo >= LogFloor) p.FSettings.Range.RangeLow = static_cast<double>(lo);
      if (hi >= LogFloor) p.FSettings.Range.RangeHigh = static_cast<double>(hi);
    } else {
      p.FSettings.Range.RangeHigh = static_cast<double>(hi);
      p.FSettings.Range.RangeLow = static_cast<double>(lo);
    }
  }
  CopyScaleProps(*FScaleX[Layer - 1], *FScalePropsX[Layer - 1]);
  CopyScaleProps(*FScaleY[Layer - 1], *FScalePropsY[Layer - 1]);
  UpdateMapping();
}

void TCustomPlotvane::RestoreRanges(const TChartView& View) {
  // The scales' setters notify, and a handler of theirs may destroy the chart.
  const TLiveness::TWatch alive = Watch();
  for (int n = 1; n <= MaxLayers; ++n) {
    const TLayerView& v = View[n - 1];
    TScaleProps& x = *FScalePropsX[n - 1];
    TScaleProps& y = *FScalePropsY[n - 1];
    x.FSettings.Range.RangeLow = v.LoX;
    x.FSettings.Range.RangeHigh = v.HiX;
    y.FSettings.Range.RangeLow = v.LoY;
    y.FSettings.Range.RangeHigh = v.HiY;
    CopyScaleProps(*FScaleX[n - 1], x);
    CopyScaleProps(*FScaleY[n - 1], y);
    if (alive.Dead()) return;
  }
  UpdateMapping();
}

void TCustomPlotvane::SetLayerRange(int Layer, long double LoX, long double LoY, long double HiX,
                                    long double HiY) {
  if (Layer < 1 || Layer > MaxLayers) return;
  TSuppressGuard guard(FSuppressPaint);
  // A follower's range on a joined axis comes from its master only.
  if (FJointLayers->XControlledBy(Layer) != Layer) {
    LoX = FScalePropsX[Layer - 1]->RangeLow();
    HiX = FScalePropsX[Layer - 1]->RangeHigh();
  }
  if (FJointLayers->YControlledBy(Layer) != Layer) {
    LoY = FScalePropsY[Layer - 1]->RangeLow();
    HiY = FScalePropsY[Layer - 1]->RangeHigh();
  }
  SetSingleLayerRange(Layer, LoX, LoY, HiX, HiY);
  for (int k = 1; k <= MaxLayers; ++k) {
    if (k == Layer) continue;
    const int mx = FJointLayers->XControlledBy(k);
    const int my = FJointLayers->YControlledBy(k);
    if (mx != Layer && my != Layer) continue;
    SetSingleLayerRange(k, FScalePropsX[mx - 1]->RangeLow(), FScalePropsY[my - 1]->RangeLow(),
                        FScalePropsX[mx - 1]->RangeHigh(), FScalePropsY[my - 1]->RangeHigh());
  }
  guard.Release();
  SetSuppressPaint(guard.Saved());
}

void TCustomPlotvane::CopyScaleProps(TScale& Scale, const TScaleProps& Props) {
  const int w = Width();
  const int h = Height();
  // An axis lies ScalePos pixels out from the data area's frame line on its side: the scale's
  // margin on the other side runs from the control's edge to beyond that line.
  const TChartArea area = ChartArea();
  const TScaleType type = Props.ScaleType();
  Scale.SetScaleType(type);
  const int across = AxisAcrossMargin(type, Props.ScalePos(), area, w, h);
  switch (type) {
    case TScaleType::sctXB:
      Scale.SetMarginBottom(across);
      break;
    case TScaleType::sctXT:
      Scale.SetMarginTop(across);
      break;
    case TScaleType::sctYL:
      Scale.SetMarginLeft(across);
      break;
    case TScaleType::sctYR:
      Scale.SetMarginRight(across);
      break;
  }
  Scale.SetRangeLow(Props.RangeLow());
  Scale.SetRangeHigh(Props.RangeHigh());
  Scale.SetVisible(Props.Visible());
  Scale.SetCaption(Props.Caption());
  Scale.SetCaptionPosX(Props.CaptionPosX());
  Scale.SetCaptionPosY(Props.CaptionPosY());
  Scale.SetCaptionAlignment(Props.CaptionAlignment());
  Scale.SetCaptionAnchor(Props.CaptionAnchor());
  Scale.SetColorScale(Props.ColorScale());
  Scale.SetDecPlaces(Props.DecPlaces());
  Scale.SetLogarithmic(Props.Logarithmic());
  Scale.SetLabelType(Props.LabelType());
  Scale.SetShortTicks(Props.ShortTicks());
  Scale.SetMinTicks(Props.MinTicks());
  Scale.SetScaleInscript(Props.ScaleInscript());
  Scale.SetUserTickText(Props.UserTickText());
  Scale.Font()->Assign(Props.Font());
  Scale.Font()->SetColor(Props.Font()->Color());
  const TDTLabel& from = *Props.DateFormat();
  TDTLabel& to = *Scale.DateFormat();
  to.SetTimeFormat(from.TimeFormat());
  to.SetDateSeparator(from.DateSeparator());
  to.SetTimeSeparator(from.TimeSeparator());
  to.SetYearLength(from.YearLength());
  to.SetMonthName(from.MonthName());
  to.SetDateForTime(from.DateForTime());
  to.SetDateOrder(from.DateOrder());
}

void TCustomPlotvane::ScalePropsChanged(platform::TObject* Sender) {
  (void)Sender;
  TSuppressGuard guard(FSuppressPaint);
  for (int n = 0; n < MaxLayers; ++n) {
    CopyScaleProps(*FScaleX[n], *FScalePropsX[n]);
    CopyScaleProps(*FScaleY[n], *FScalePropsY[n]);
  }
  // Followers take their masters' ranges again, and the mapping follows the new ranges.
  for (int n = 1; n <= MaxLayers; ++n) {
    const TScaleProps& x = *FScalePropsX[n - 1];
    const TScaleProps& y = *FScalePropsY[n - 1];
    SetLayerRange(n, x.RangeLow(), y.RangeLow(), x.RangeHigh(), y.RangeHigh());
  }
  guard.Release();
  FSuppressPaint = guard.Saved();
  Paint();
}

TScalePropsHoriz* TCustomPlotvane::LayerScaleX(int Layer) {
  return FScalePropsX[Layer >= 1 && Layer <= MaxLayers ? Layer - 1 : 0].get();
}

TScalePropsVert* TCustomPlotvane::LayerScaleY(int Layer) {
  return FScalePropsY[Layer >= 1 && Layer <= MaxLayers ? Layer - 1 : 0].get();
}

const TScalePropsHoriz* TCustomPlotvane::LayerScaleX(int Layer) const {
  return FScalePropsX[Layer >= 1 && Layer <= MaxLayers ? Layer - 1 : 0].get();
}

const TScalePropsVert* TCustomPlotvane::LayerScaleY(int Layer) const {
  return FScalePropsY[Layer >= 1 && Layer <= MaxLayers ? Layer - 1 : 0].get();
}

TScale* TCustomPlotvane::ScaleControlX(int Layer) {
  return FScaleX[Layer >= 1 && Layer <= MaxLayers ? Layer - 1 : 0].get();
}

TScale* TCustomPlotvane::ScaleControlY(int Layer) {
  return FScaleY[Layer >= 1 && Layer <= MaxLayers ? Layer - 1 : 0].get();
}

void TCustomPlotvane::SetAxisScaleMargins(int Layer) {
  for (TMarginSide side :
       {TMarginSide::Left, TMarginSide::Right, TMarginSide::Top, TMarginSide::Bottom})
    SetAxisScaleMargin(Layer, side);
}

void TCustomPlotvane::SetAxisScaleMargin(int Layer, TMarginSide Side) {
  // Along its axis a scale spans the data area from frame line to frame line.
  const TChartArea area = ChartArea();
  TScale& x = *FScaleX[Layer - 1];
  TScale& y = *FScaleY[Layer - 1];
  switch (Side) {
    case TMarginSide::Left:
      x.SetMarginLeft(AlongMarginLeft(area));
      break;
    case TMarginSide::Right:
      x.SetMarginRight(AlongMarginRight(area, Width()));
      break;
    case TMarginSide::Top:
      y.SetMarginTop(AlongMarginTop(area));
      break;
    case TMarginSide::Bottom:
      y.SetMarginBottom(AlongMarginBottom(area, Height()));
      break;
    case TMarginSide::Shadow:
      SetAxisScaleMargin(Layer, TMarginSide::Right);
      SetAxisScaleMargin(Layer, TMarginSide::Bottom);
      break;
  }
}

void TCustomPlotvane::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TSuppressGuard guard(FSuppressPaint);
  // In 64 bits, and no larger than a window can be.
  if (!FExactBounds) {
    AHeight = BoundedExtent(std::max<long long>(AHeight, MinimumHeight()));
    AWidth = BoundedExtent(std::max<long long>(AWidth, MinimumWidth()));
  }
  AHeight = BoundedHeightFor(AWidth, AHeight);
  // OnCanResize, OnResize and the isometric rule's repaint run handlers that may destroy the
  // chart.
  const TLiveness::TWatch alive = Watch();
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (alive.Dead()) return guard.Release();
  // The scales may not exist yet while the platform's part of construction places the control.
  if (FScaleX[0] != nullptr) {
    for (int n = 1; n <= MaxLayers; ++n) {
      if (FSettings.Layers.Isometric) ApplyIsometricRule(n);
      if (alive.Dead()) return guard.Release();
      for (bool vertical : {false, true}) {
        TScale& scale = vertical ? *FScaleY[n - 1] : *FScaleX[n - 1];
        if (vertical)
          CopyScaleProps(scale, *FScalePropsY[n - 1]);
        else
          CopyScaleProps(scale, *FScalePropsX[n - 1]);
        scale.SetBounds(scale.Left(), scale.Top(), Width(), Height());
      }
      SetAxisScaleMargins(n);
    }
  }
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (alive.Dead()) return guard.Release();
  if (FControlBitmap != nullptr) {
    ChartPictureBack();
    FControlBitmap->SetSize(Width(), Height());
  }
  if (FScaleX[0] != nullptr) UpdateMapping();
  // No repaint here: the platform repaints a resized control.
}

void TCustomPlotvane::LimitSize(int& NewWidth, int& NewHeight) {
  NewWidth = BoundedExtent(NewWidth);
  NewHeight = BoundedHeightFor(NewWidth, BoundedExtent(NewHeight));
}

bool TCustomPlotvane::ApplyIsometricRule(int Layer) {
  const TChartArea area = ChartArea();
  const long double pw = area.Width();
  const long double ph = area.Height();
  // A chart area of no extent (possible through the margin setters) has no aspect to keep.
  if (pw <= 0 || ph <= 0 || FSettings.Layers.AspectX == 0) return false;
  TScaleProps& x = *FScalePropsX[Layer - 1];
  TScaleProps& y = *FScalePropsY[Layer - 1];
  const long double span = static_cast<long double>(x.RangeHigh()) - x.RangeLow();
  const long double mid = (static_cast<long double>(y.RangeHigh()) + y.RangeLow()) / 2;
  const long double half = span * ph / pw * FSettings.Layers.AspectY / FSettings.Layers.AspectX / 2;
  // A very wide X range on a tall area asks for a Y range beyond the doubles: its ends stop at
  // the largest finite values.
  const auto finite = [](long double V) {
    return static_cast<double>(std::clamp<long double>(V, -DBL_MAX, DBL_MAX));
  };
  // Each setter's notification repaints, and a paint event's handler may destroy the chart.
  const TLiveness::TWatch alive = Watch();
  y.SetRangeHigh(finite(mid + half));
  if (alive.Dead()) return true;
  y.SetRangeLow(finite(mid - half));
  return true;
}

bool TCustomPlotvane::ApplyIsometricRules() {
  // The rule goes through the Y objects' setters, each of whose notifications repaints: those
  // repaints wait, and the caller's RepaintRule paints once for them all. With AutoRedraw off,
  // where the notifications painted anyway, one paint stands for them.
  const TLiveness::TWatch alive = Watch();
  const bool saved = FSuppressPaint;
  FSuppressPaint = true;
  bool applied = false;
  try {
    for (int n = 1; n <= MaxLayers; ++n) {
      applied = ApplyIsometricRule(n) || applied;
      if (alive.Dead()) return false;
    }
  } catch (...) {
    if (!alive.Dead()) FSuppressPaint = saved;
    throw;
  }
  FSuppressPaint = saved;
  if (applied && !(FSettings.Paint.AutoRedraw || IsDesigning())) Paint();
  return !alive.Dead();
}

void TCustomPlotvane::SetIsometric(bool Value) {
  FSettings.Layers.Isometric = Value;
  if (!Value) return;
  if (ApplyIsometricRules()) RepaintRule();
}

void TCustomPlotvane::SetLayerVisible(int Layer, bool Value) {
  if (Layer < 1 || Layer > MaxLayers) return;
  FSettings.Layers.LayerVisible[Layer - 1] = Value;
  RepaintRule();
}

bool TCustomPlotvane::LayerVisible(int Layer) const {
  return Layer >= 1 && Layer <= MaxLayers && FSettings.Layers.LayerVisible[Layer - 1];
}

}  // namespace zrb
