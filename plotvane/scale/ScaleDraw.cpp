// DrawHorizScale / DrawVertScale: tick geometry, numeric labels, their placement and the caption.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "plotvane/scale/ScaleDrawer.h"
#include "plotvane/scale/ScaleLabels.h"
#include "plotvane/scale/ScaleTicks.h"

namespace zrb {

namespace {

// Drawing coordinates are kept well inside the 32-bit range so that neither this code nor the
// canvas overflows when it adds a tick length or a text width to a clamped pixel.
constexpr long long CoordLimit = 1LL << 30;

int SafeCoord(long long Value) {
  return static_cast<int>(std::clamp(Value, -CoordLimit, CoordLimit));
}

// Labels longer than this are cut before the inscript is added.
constexpr std::size_t MaxLabelDigits = 14;
// Numeric and seconds labels of horizontal scales never grow beyond this, also when a handler
// hands back a longer text.
constexpr std::size_t MaxHorizLabel = 255;

}  // namespace

TScaleDrawer::TScaleDrawer(TScale& Scale, platform::TCanvas& Canvas, int AxisPos, bool Horizontal)
    : S(Scale), C(Canvas), FAlive(Scale.Watch()), FAxisPos(AxisPos), FHorizontal(Horizontal) {
  if (FHorizontal)
    FDirY = S.FScaleType == TScaleType::sctXT ? 1 : -1;
  else
    FDirX = S.FScaleType == TScaleType::sctYR ? -1 : 1;
}

void TScaleDrawer::Draw() {
  C.Brush()->SetStyle(S.FTransparent ? platform::TBrushStyle::bsClear
                                     : platform::TBrushStyle::bsSolid);
  S.ResetTicks();
  switch (S.FLabelType) {
    case TFigType::ftDateTime:
      DateTimeRoutine();
      break;
    case TFigType::ftTime:
      if (!TimeRoutine()) NumericRoutine();
      break;
    default:
      NumericRoutine();
      break;
  }
  DrawCaption();
}

// The one policy for ranges the numeric routines cannot divide: infinite or NaN bounds, and a
// logarithmic scale whose range later came to include a non-positive bound. Such a scale shows
// its axis line and caption but no ticks.
bool TScaleDrawer::RangeUsable() const {
  if (!std::isfinite(S.FRangeLow) || !std::isfinite(S.FRangeHigh)) return false;
  if (S.FLogarithmic && !(S.FRangeLow > 0 && S.FRangeHigh > 0)) return false;
  return true;
}

// --- geometry and events ---------------------------------------------------------------------

platform::TPoint TScaleDrawer::TickPoint(long double Value) const {
  const int along = S.ValueToPixel(static_cast<double>(Value));
  return FHorizontal ? platform::TPoint{along, FAxisPos} : platform::TPoint{FAxisPos, along};
}

void TScaleDrawer::TickLine(platform::TPoint At, int Length) {
  C.MoveTo(SafeCoord(At.X), SafeCoord(At.Y));
  C.LineTo(SafeCoord(static_cast<long long>(At.X) + FDirX * Length),
           SafeCoord(static_cast<long long>(At.Y) + FDirY * Length));
}

void TScaleDrawer::TickDrawn(long double Value, platform::TPoint At) {
  if (!S.OnScaleTickDrawn) return;
  S.OnScaleTickDrawn(&S, &C, S.FScaleType, static_cast<double>(Value), At.X, At.Y);
  if (FAlive.Dead()) throw TScaleDrawingAbandoned();
}

void TScaleDrawer::BeforeLabel(long double Value, std::string& Text) {
  if (!S.OnBeforeTickLabel) return;
  S.OnBeforeTickLabel(&S, S.FScaleType, static_cast<double>(Value), Text);
  if (FAlive.Dead()) throw TScaleDrawingAbandoned();
}

void TScaleDrawer::Text(long long X, long long Y, const std::string& Text) {
  if (Text.empty()) return;
  C.TextOut(SafeCoord(X), SafeCoord(Y), Text);
}

void TScaleDrawer::HorizLabel(int X, int AxisPos, const std::string& Label) {
  const platform::TSize size = C.TextExtent(Label);
  const long long half = size.cx / 2;
  const long long x = X;
  const long long w = S.Width();
  const long long xText = x + half >= w - 2 ? w - 2 * half - 2 : x - std::min(half, x - 2);
  const long long yText = FDirY > 0 ? static_cast<long long>(AxisPos) + 7
                                    : static_cast<long long>(AxisPos) - 7 - size.cy;
  Text(xText, yText, Label);
}

void TScaleDrawer::LabelAt(platform::TPoint At, const std::string& Label, int CentreHeight) {
  if (FHorizontal) return HorizLabel(At.X, FAxisPos, Label);
  const long long yText = static_cast<long long>(At.Y) - CentreHeight / 2;
  const long long xText = FDirX > 0 ? static_cast<long long>(FAxisPos) + 8
                                    : static_cast<long long>(FAxisPos) - C.TextWidth(Label) - 8;
  Text(xText, yText, Label);
}

void TScaleDrawer::DrawCaption() {
  if (S.FCaption.empty()) return;
  const long long w = S.Width();
  const long long h = S.Height();
  long long x = 0;
  long long y = 0;
  if (FHorizontal) {
    y = FAxisPos;
    switch (S.FCaptionAnchor) {
      case TScaleUnitAnchor::uaSclTopLft:
        x = S.FMarginLeft;
        break;
      case TScaleUnitAnchor::uaSclCenter:
        x = S.FMarginLeft + (w - S.FMarginLeft - S.FMarginRight) / 2;
        break;
      case TScaleUnitAnchor::uaSclBotRgt:
        x = w - S.FMarginRight;
        break;
    }
  } else {
    x = FAxisPos;
    switch (S.FCaptionAnchor) {
      case TScaleUnitAnchor::uaSclTopLft:
        y = S.FMarginTop;
        break;
      case TScaleUnitAnchor::uaSclCenter:
        y = S.FMarginTop + (h - S.FMarginTop - S.FMarginBottom) / 2;
        break;
      case TScaleUnitAnchor::uaSclBotRgt:
        y = h - S.FMarginBottom;
        break;
    }
  }
  x += S.FCaptionPosX;
  y += S.FCaptionPosY;
  const long long width = C.TextWidth(S.FCaption);
  if (S.FCaptionAlignment == platform::TAlignment::taRightJustify)
    x -= width;
  else if (S.FCaptionAlignment == platform::TAlignment::taCenter)
    x -= width / 2;
  Text(x, y, S.FCaption);
}

// --- numeric routines ------------------------------------------------------------------------

void TScaleDrawer::NumericRoutine() {
  if (!RangeUsable()) return;
  if (S.FLogarithmic)
    LogRoutine();
  else
    LinearRoutine();
}

std::string TScaleDrawer::LinearLabel(long double& Value, int Decimals, int N) {
  const long double span = static_cast<long double>(S.FRangeHigh) - S.FRangeLow;
  std::string text;
  // A tick that misses zero only by rounding noise of the stepping is zero.
  if (std::fabs(Value / span) < 1e-14L) {
    Value = 0;
    if (std::fabs(span) <= 100000)
      text = FormatTickNumber(Decimals, 0);
    else
      text = Decimals == 0 ? "0" : "0.0";
  } else {
    text = FormatTickNumber(Decimals, static_cast<double>(Value));
  }
  if (text.size() > MaxLabelDigits) text.resize(MaxLabelDigits);
  if (S.FDecPlaces == 0 && std::fabs(Value - std::nearbyint(Value)) > 1e-6L) text.clear();
  if (S.FLabelType == TFigType::ftUserText) return UserTickField(S.FUserTickText, N);
  return ApplyInscript(text, S.FScaleInscript);
}

void TScaleDrawer::LinearRoutine() {
  const long double low = S.FRangeLow;
  const long double high = S.FRangeHigh;
  const TTickStep step = CalcTickStep(S.FMinTicks, low, high);
  if (step.TickStep == 0) return;

  if (S.FShortTicks) {
    ForEachShortTick(step, low, high, [&](long double v) {
      Record(v);
      const platform::TPoint p = TickPoint(v);
      TickLine(p, 4);
      TickDrawn(v, p);
    });
  }

  const int decimals = AutoDecPlaces(S.FDecPlaces, S.FRangeHigh, S.FRangeLow);
  const int h0 = FHorizontal ? 0 : C.TextHeight("0");
  ForEachMainTick(step, low, high, [&](long double v, int n) {
    // Horizontal scales with short ticks have recorded this value among them already.
    if (!FHorizontal || !S.FShortTicks) Record(v);
    const platform::TPoint p = TickPoint(v);
    TickLine(p, MainTickLength());
    if (!FHorizontal) TickDrawn(v, p);
    if (S.FLabelType != TFigType::ftNoFigs) {
      std::string text = LinearLabel(v, decimals, n);
      BeforeLabel(v, text);
      if (FHorizontal && text.size() > MaxHorizLabel) text.resize(MaxHorizLabel);
      LabelAt(p, text, h0);
    }
    if (FHorizontal) TickDrawn(v, p);
  });
}

void TScaleDrawer::LogRoutine() {
  const long double low = S.FRangeLow;
  const long double high = S.FRangeHigh;
  if (LogDecades(low, high) < 1) return LinearRoutine();

  const double lo = std::min(S.FRangeLow, S.FRangeHigh);
  const double hi = std::max(S.FRangeLow, S.FRangeHigh);
  const int decimals = AutoDecPlacesLog(S.FDecPlaces, lo, hi);
  const int h0 = FHorizontal ? 0 : C.TextHeight("0");
  int labelled = 0;
  ForEachLogTick(low, high, S.FMinTicks, [&](long double v, TLogTickKind kind) {
    const bool intermediate = kind == TLogTickKind::Intermediate;
    // Vertical scales skip intermediate ticks without short ticks; horizontal ones still report
    // where they would be.
    if (intermediate && !S.FShortTicks && !FHorizontal) return;
    const platform::TPoint p = TickPoint(v);
    if (!intermediate || S.FShortTicks) {
      Record(v);
      TickLine(p, intermediate && FHorizontal ? 4 : MainTickLength());
    }
    TickDrawn(v, p);
    if (intermediate || S.FLabelType == TFigType::ftNoFigs) return;

    std::string text;
    if (decimals == -3) {
      // Exponent labels: the power of ten at each decade, nothing at 2 and 5.
      if (kind == TLogTickKind::Decade)
        text = FormatTickNumber(0, std::nearbyint(std::log10(static_cast<double>(v))));
    } else {
      text = FormatTickNumber(decimals, static_cast<double>(v));
    }
    if (text.size() > MaxLabelDigits) text.resize(MaxLabelDigits);
    if (S.FDecPlaces == -2) TrimTrailingZeros(text);
    ++labelled;
    if (S.FLabelType == TFigType::ftUserText)
      text = UserTickField(S.FUserTickText, labelled);
    else
      text = ApplyInscript(text, S.FScaleInscript);
    BeforeLabel(v, text);
    if (FHorizontal && text.size() > MaxHorizLabel) text.resize(MaxHorizLabel);
    LabelAt(p, text, h0);
  });
}

}  // namespace zrb
