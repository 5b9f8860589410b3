// The tick engines of numeric scales: linear steps, logarithmic decades and seconds written as
// clock times (ftTime), each filling a tick list in drawing order.
#include <algorithm>
#include <array>
#include <cmath>

#include "plotvane/scale/DateTimeText.h"
#include "plotvane/scale/Scale.h"
#include "plotvane/scale/ScaleLabels.h"
#include "plotvane/scale/ScaleMetrics.h"
#include "plotvane/scale/ScaleTicks.h"
#include "plotvane/scale/TickList.h"

namespace zrb {

namespace {

// Labels longer than this are cut before the inscript is added.
constexpr std::size_t MaxLabelDigits = 14;

constexpr int ShortTickLength = LogicalScaleMetrics.ShortTick;
int MainTickLength(const TTickSettings& S) {
  return S.Horizontal ? LogicalScaleMetrics.MainTickHoriz : LogicalScaleMetrics.MainTickVert;
}

// The one policy for ranges the numeric engines cannot divide: infinite or NaN bounds, and a
// logarithmic scale whose range later came to include a non-positive bound. Such a scale shows
// its axis line and caption but no ticks.
bool RangeUsable(const TTickSettings& S) {
  if (!std::isfinite(S.RangeLow) || !std::isfinite(S.RangeHigh)) return false;
  if (S.Logarithmic && !(S.RangeLow > 0 && S.RangeHigh > 0)) return false;
  return true;
}

TTick MakeTick(const TTickSettings& S, long double Value, TTickKind Kind, int Length,
               bool Recorded) {
  TTick tick;
  tick.Value = static_cast<double>(Value);
  tick.EventValue = tick.Value;
  tick.Pixel = AxisValueToPixel(S.Map, tick.Value);
  tick.Kind = Kind;
  tick.Length = Length;
  tick.Recorded = Recorded;
  return tick;
}

// The label of main tick N; a tick that misses zero only by rounding noise of the stepping is
// zero, for its label and for the events after it.
std::string LinearLabel(const TTickSettings& S, long double& Value, int Decimals, int N) {
  const long double span = static_cast<long double>(S.RangeHigh) - S.RangeLow;
  std::string text;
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
  if (S.DecPlaces == 0 && std::fabs(Value - std::nearbyint(Value)) > 1e-6L) text.clear();
  if (S.LabelType == TFigType::ftUserText) return UserTickField(S.UserTickText, N);
  return ApplyInscript(text, S.ScaleInscript);
}

void LinearTicks(const TTickSettings& S, TTickList& List) {
  const bool horizontal = S.Horizontal;
  List.TickEventAfterLabel = horizontal;
  const long double low = S.RangeLow;
  const long double high = S.RangeHigh;
  const TTickStep step = CalcTickStep(S.MinTicks, low, high);
  if (step.TickStep == 0) return;

  if (S.ShortTicks) {
    ForEachShortTick(step, low, high, [&](long double v) {
      List.Ticks.push_back(MakeTick(S, v, TTickKind::Short, ShortTickLength, true));
    });
  }

  const int decimals = AutoDecPlaces(S.DecPlaces, S.RangeHigh, S.RangeLow);
  ForEachMainTick(step, low, high, [&](long double v, int n) {
    // Horizontal scales with short ticks have recorded this value among them already.
    TTick tick = MakeTick(S, v, TTickKind::Main, MainTickLength(S), !horizontal || !S.ShortTicks);
    if (S.LabelType != TFigType::ftNoFigs) {
      tick.Label = LinearLabel(S, v, decimals, n);
      tick.Labelled = true;
      tick.EventValue = static_cast<double>(v);
    }
    List.Ticks.push_back(std::move(tick));
  });
}

void LogTicks(const TTickSettings& S, TTickList& List) {
  const long double low = S.RangeLow;
  const long double high = S.RangeHigh;
  if (LogDecades(low, high) < 1) return LinearTicks(S, List);

  const bool horizontal = S.Horizontal;
  List.TickEventAfterLabel = false;
  const double lo = std::min(S.RangeLow, S.RangeHigh);
  const double hi = std::max(S.RangeLow, S.RangeHigh);
  const int decimals = AutoDecPlacesLog(S.DecPlaces, lo, hi);
  int labelled = 0;
  ForEachLogTick(low, high, S.MinTicks, [&](long double v, TLogTickKind kind) {
    const bool intermediate = kind == TLogTickKind::Intermediate;
    // Vertical scales skip intermediate ticks without short ticks; horizontal ones still report
    // where they would be.
    if (intermediate && !S.ShortTicks && !horizontal) return;
    const bool drawn = !intermediate || S.ShortTicks;
    const int length = !drawn                       ? 0
                       : intermediate && horizontal ? ShortTickLength
                                                    : MainTickLength(S);
    TTick tick =
        MakeTick(S, v, intermediate ? TTickKind::Intermediate : TTickKind::Main, length, drawn);
    if (!intermediate && S.LabelType != TFigType::ftNoFigs) {
      std::string text;
      if (decimals == -3) {
        // Exponent labels: the power of ten at each decade, nothing at 2 and 5.
        if (kind == TLogTickKind::Decade)
          text = FormatTickNumber(0, std::nearbyint(std::log10(static_cast<double>(v))));
      } else {
        text = FormatTickNumber(decimals, static_cast<double>(v));
      }
      if (text.size() > MaxLabelDigits) text.resize(MaxLabelDigits);
      if (S.DecPlaces == -2) TrimTrailingZeros(text);
      ++labelled;
      if (S.LabelType == TFigType::ftUserText)
        text = UserTickField(S.UserTickText, labelled);
      else
        text = ApplyInscript(text, S.ScaleInscript);
      tick.Label = std::move(text);
      tick.Labelled = true;
    }
    List.Ticks.push_back(std::move(tick));
  });
}

// ftTime steps in seconds with their subdivisions; index 0 stands for step 0.
struct TSecondsStep {
  long double Step;
  int Sub;
};
constexpr std::array<TSecondsStep, 29> SecondsSteps = {{
    {0, 1},    {0.001L, 5}, {0.002L, 4}, {0.005L, 5}, {0.01L, 5}, {0.02L, 4}, {0.05L, 5}, {0.1L, 5},
    {0.2L, 4}, {0.5L, 5},   {1, 5},      {2, 4},      {5, 5},     {10, 5},    {20, 4},    {30, 6},
    {60, 6},   {120, 6},    {180, 6},    {300, 5},    {600, 5},   {1200, 6},  {1800, 6},  {3600, 6},
    {7200, 4}, {14400, 4},  {21600, 6},  {43200, 6},  {86400, 6},
}};
constexpr int LastSecondsStep = 28;
// Steps up to this index are below one second and get milliseconds in their labels.
constexpr int LastMillisStep = 9;

}  // namespace

int AxisValueToPixel(const TAxisMap& Map, double Value) {
  // Logarithmic bounds below this map to the edge of the control.
  constexpr double logFloor = 1e-100;
  constexpr long double pixelLimit = 2147483647.0L;
  long double p = 0;
  if (!Map.Logarithmic) {
    p = static_cast<long double>(Map.Factor) * Value + Map.Offset;
  } else if (Value > logFloor) {
    p = std::log(static_cast<long double>(Value)) * Map.Factor + Map.Offset;
  } else {
    // Values at or below the floor sit at the RangeLow end of the control.
    if (Map.Horizontal) return Map.Ascending ? 0 : Map.Extent;
    return Map.Ascending ? Map.Extent : 0;
  }
  // Only a degenerate mapping (a span far below the spacing of doubles, or a NaN bound) yields
  // NaN; put such values in the middle of the control rather than convert a NaN.
  if (std::isnan(p)) return Map.Extent / 2;
  p = std::clamp(p, -pixelLimit, pixelLimit);
  return static_cast<int>(std::nearbyint(p));
}

TTickList BuildTickList(const TTickSettings& Settings) {
  TTickList list;
  switch (Settings.LabelType) {
    case TFigType::ftDateTime:
      BuildDateTimeTicks(Settings, list);
      break;
    case TFigType::ftTime:
      if (!BuildTimeTicks(Settings, list)) BuildNumericTicks(Settings, list);
      break;
    default:
      BuildNumericTicks(Settings, list);
      break;
  }
  return list;
}

void BuildNumericTicks(const TTickSettings& Settings, TTickList& List) {
  List.TickEventAfterLabel = Settings.Horizontal;
  List.LimitHorizLabels = Settings.Horizontal;
  if (!RangeUsable(Settings)) return;
  if (Settings.Logarithmic)
    LogTicks(Settings, List);
  else
    LinearTicks(Settings, List);
}

bool BuildTimeTicks(const TTickSettings& S, TTickList& List) {
  if (!RangeUsable(S) || S.MinTicks == 0) return false;
  constexpr long double Q = RelTolerance;
  const long double low = S.RangeLow;
  const long double high = S.RangeHigh;
  const long double span = std::fabs(high - low);
  const long double dir = high > low ? 1.0L : -1.0L;
  int i = LastSecondsStep;
  while (i > 0 && span / S.MinTicks < SecondsSteps[static_cast<std::size_t>(i)].Step)
    --i;
  if (i == 0 || i == LastSecondsStep) return false;

  const bool horizontal = S.Horizontal;
  List.TickEventAfterLabel = true;
  List.LimitHorizLabels = horizontal;
  const long double s = dir * SecondsSteps[static_cast<std::size_t>(i)].Step;
  const long double d = s / SecondsSteps[static_cast<std::size_t>(i)].Sub;
  const int count =
      static_cast<int>(std::min<long double>(std::trunc((high - low) / d) + 5, MaxTickLoop));
  const long double q0 = low / s / Q;
  const long double first = (horizontal ? std::floor(q0) : std::trunc(q0)) * s;
  const long double lowBound = low >= 0 ? low * Q : low / Q;
  const long double highBound = high > 0 ? high / Q : high * Q;
  auto inside = [&](long double v) {
    return dir * v >= dir * lowBound && dir * v <= dir * highBound;
  };

  if (S.ShortTicks) {
    for (int k = 0; k <= count; ++k) {
      const long double v = first + k * d;
      if (inside(v)) List.Ticks.push_back(MakeTick(S, v, TTickKind::Short, ShortTickLength, true));
    }
  }
  for (int k = 0; k <= count; ++k) {
    const long double v = first + k * d;
    const long double q = v / s;
    const long double nearest = q >= 0 ? std::trunc(q + 0.5L) : std::trunc(q - 0.5L);
    if (!(std::fabs(q - nearest) < 0.01L) || !inside(v)) continue;
    TTick tick = MakeTick(S, v, TTickKind::Main, MainTickLength(S), !horizontal || !S.ShortTicks);
    tick.Label = FormatSeconds(v, i <= LastMillisStep);
    tick.Labelled = true;
    List.Ticks.push_back(std::move(tick));
  }
  return true;
}

}  // namespace zrb
