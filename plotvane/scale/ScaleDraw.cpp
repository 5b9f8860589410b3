// DrawHorizScale / DrawVertScale: the walk over a tick list (lines, labels, date lines, events),
// label placement, the date/time messages and the caption.
#include <algorithm>
#include <cstdint>

#include "plotvane/scale/ScaleDrawer.h"

namespace zrb {

namespace {

// Drawing coordinates are kept well inside the 32-bit range so that neither this code nor the
// canvas overflows when it adds a tick length or a text width to a clamped pixel.
constexpr long long CoordLimit = 1LL << 30;

int SafeCoord(long long Value) {
  // Callers do their sums in long long and narrow only here, so a far-off position such as
  // 3000000000 becomes 1073741824 instead of wrapping around.
  return static_cast<int>(std::clamp(Value, -CoordLimit, CoordLimit));
}

// Numeric and seconds labels of horizontal scales never grow beyond this, also when a handler
// hands back a longer text.
constexpr std::size_t MaxHorizLabel = 255;

}  // namespace

// Scale, canvas, geometry and record are held by reference and must outlive the drawer. The watch
// is taken at once, so it covers each event raised during the drawing.
TScaleDrawer::TScaleDrawer(TScale& Scale, platform::TCanvas& Canvas,
                           const TScaleDrawGeometry& Geometry, bool Horizontal, TTickRecord& Record)
    : S(Scale),
      C(Canvas),
      FRecord(Record),
      FAlive(Scale.Watch()),
      G(Geometry),
      FAxisPos(Geometry.AxisPos),
      FHorizontal(Horizontal) {
  // Only one of the two directions becomes nonzero; TickLine relies on this when it adds both to
  // the end point.
  if (FHorizontal)
    FDirY = S.ScaleType() == TScaleType::sctXT ? 1 : -1;
  else
    FDirX = S.ScaleType() == TScaleType::sctYR ? -1 : 1;
}

void TScaleDrawer::Draw(const TTickList& List) {
  C.Brush()->SetStyle(S.Transparent() ? platform::TBrushStyle::bsClear
                                      : platform::TBrushStyle::bsSolid);
  // The record is reset for a message as well, although no tick follows then.
  FRecord.Reset();
  if (List.Message != TTickMessage::None) {
    Message(List);
  } else {
    for (const TTick& tick : List.Ticks)
      DrawTick(List, tick);
  }
  // The caption comes last, and is not reached when a handler has destroyed the scale, because the
  // exception leaves Draw first.
  DrawCaption();
}

// Record, line, then the label and OnScaleTickDrawn in the order of the list's kind of scale.
void TScaleDrawer::DrawTick(const TTickList& List, const TTick& Tick) {
  // Measured where the numeric routines always measured it: before the first tick that may
  // carry a label (a handler may have changed the canvas font during the short ticks).
  if (!FHorizontal && !List.CentreOnOwnHeight && !FZeroMeasured && Tick.Kind != TTickKind::Short) {
    FZeroHeight = C.TextHeight("0");
    FZeroMeasured = true;
  }
  if (Tick.Recorded) FRecord.Add(Tick.Value);
  const platform::TPoint p = TickPoint(Tick);
  // On a device canvas the line and label use p, while handlers receive the logical point; on a
  // logical canvas the two are the same.
  const platform::TPoint reported = G.Logical ? p : LogicalTickPoint(Tick);
  if (Tick.Length > 0) TickLine(p, G.Logical ? Tick.Length : G.Length(Tick.Length));
  // The two event positions also differ in the value reported: Tick.Value before the label,
  // Tick.EventValue after it.
  if (!List.TickEventAfterLabel) TickDrawn(Tick.Value, reported);
  if (Tick.Labelled) {
    // A copy, so that a handler's change does not reach the tick list.
    std::string text = Tick.Label;
    BeforeLabel(Tick.EventValue, text);
    if (FHorizontal && List.LimitHorizLabels && text.size() > MaxHorizLabel)
      text.resize(MaxHorizLabel);
    // Labels not centred on their own height use the height of "0"; horizontal ones pass 0, which
    // LabelAt ignores. The remaining case measures the text after the handler has seen it.
    const int centre = !List.CentreOnOwnHeight ? FZeroHeight : FHorizontal ? 0 : C.TextHeight(text);
    LabelAt(p, text, centre);
    if (Tick.DateLine) DateLine(Tick, p);
  }
  if (List.TickEventAfterLabel) TickDrawn(Tick.EventValue, reported);
}

// --- geometry and events ---------------------------------------------------------------------

platform::TPoint TScaleDrawer::TickPoint(const TTick& Tick) const {
  // A device canvas maps the value again with its own map instead of enlarging the stored logical
  // pixel.
  const int along = G.Logical ? Tick.Pixel : AxisValueToPixel(G.Map, Tick.Value);
  return FHorizontal ? platform::TPoint{along, FAxisPos} : platform::TPoint{FAxisPos, along};
}

platform::TPoint TScaleDrawer::LogicalTickPoint(const TTick& Tick) const {
  return FHorizontal ? platform::TPoint{Tick.Pixel, G.LogicalAxisPos}
                     : platform::TPoint{G.LogicalAxisPos, Tick.Pixel};
}

void TScaleDrawer::TickLine(platform::TPoint At, int Length) {
  C.MoveTo(SafeCoord(At.X), SafeCoord(At.Y));
  // Widened before the addition, so an extreme tick position cannot overflow int.
  C.LineTo(SafeCoord(static_cast<long long>(At.X) + FDirX * Length),
           SafeCoord(static_cast<long long>(At.Y) + FDirY * Length));
}

void TScaleDrawer::TickDrawn(double Value, platform::TPoint At) {
  if (!S.OnScaleTickDrawn) return;
  S.OnScaleTickDrawn(&S, &C, S.ScaleType(), Value, At.X, At.Y);
  // The drawer's own watch is asked, not S, which may be gone by now. Throwing skips the rest of
  // the drawing, which would still use the scale and the canvas.
  if (FAlive.Dead()) throw TScaleDrawingAbandoned();
}

// The handler may edit Text in place, so callers measure the text only after this call.
void TScaleDrawer::BeforeLabel(double Value, std::string& Text) {
  if (!S.OnBeforeTickLabel) return;
  S.OnBeforeTickLabel(&S, S.ScaleType(), Value, Text);
  if (FAlive.Dead()) throw TScaleDrawingAbandoned();
}

void TScaleDrawer::Text(long long X, long long Y, const std::string& Text) {
  // An empty label draws nothing, which lets a handler suppress one by clearing it.
  if (Text.empty()) return;
  C.TextOut(SafeCoord(X), SafeCoord(Y), Text);
}

void TScaleDrawer::HorizLabel(int X, long long AxisPos, const std::string& Label) {
  const platform::TSize size = C.TextExtent(Label);
  const long long half = size.cx / 2;
  const long long x = X;
  const long long w = G.Width;
  const long long edge = G.Metrics.EdgeGap;
  const long long gap = G.Metrics.LabelGapHoriz;
  // Centres the text on X but holds it off both edges, the right edge being tested first. With w =
  // 200, edge = 2 and a text 40 wide, X = 100 starts at 80, X = 190 starts at 158 and ends at 198,
  // and X = 10 starts at 2.
  const long long xText = x + half >= w - edge ? w - 2 * half - edge : x - std::min(half, x - edge);
  const long long yText = FDirY > 0 ? AxisPos + gap : AxisPos - gap - size.cy;
  Text(xText, yText, Label);
}

void TScaleDrawer::LabelAt(platform::TPoint At, const std::string& Label, int CentreHeight) {
  if (FHorizontal) return HorizLabel(At.X, FAxisPos, Label);
  const long long yText = static_cast<long long>(At.Y) - CentreHeight / 2;
  const long long gap = G.Metrics.LabelGapVert;
  // To the left of the axis the text width is subtracted as well, so labels line up at their right
  // ends.
  const long long xText = FDirX > 0 ? static_cast<long long>(FAxisPos) + gap
                                    : static_cast<long long>(FAxisPos) - C.TextWidth(Label) - gap;
  Text(xText, yText, Label);
}

void TScaleDrawer::DateLine(const TTick& Tick, platform::TPoint At) {
  std::string text = Tick.DateText;
  BeforeLabel(Tick.Value, text);
  const platform::TSize size = C.TextExtent(text);
  if (FHorizontal) {
    // Moving the axis position by one text height lets HorizLabel apply the same gap and edge
    // rules as for the time label.
    HorizLabel(At.X, static_cast<long long>(FAxisPos) + (FDirY > 0 ? size.cy : -size.cy), text);
  } else {
    const long long gap = G.Metrics.LabelGapVert;
    const long long x = FDirX > 0 ? static_cast<long long>(FAxisPos) + gap
                                  : static_cast<long long>(FAxisPos) - size.cx - gap;
    // For a height of 20 the date begins 30 pixels above the tick and ends 10 above it, just over
    // a centred label of equal height.
    Text(x, static_cast<long long>(At.Y) - 3 * (size.cy / 2), text);
  }
}

void TScaleDrawer::Message(const TTickList& List) {
  static constexpr const char* InvalidLines[] = {"invalid", "DateTime", "scale"};
  static constexpr const char* ShortLines[] = {"DateTime", "range is", "below 1", "second"};
  const bool invalid = List.Message == TTickMessage::InvalidRange;
  // The message is placed like a tick, by its stored pixel on a logical canvas and through the map
  // on a device.
  const long long centre =
      G.Logical ? List.MessagePixel : AxisValueToPixel(G.Map, List.MessageValue);
  if (FHorizontal) {
    const std::string line =
        invalid ? "invalid DateTime scale" : "DateTime range is below 1 second";
    Text(centre - C.TextWidth(line) / 2, static_cast<long long>(FAxisPos) + G.Metrics.LabelGapHoriz,
         line);
    return;
  }
  const long long h = C.TextHeight("T");
  const auto* lines = invalid ? InvalidLines : ShortLines;
  const int count = invalid ? 3 : 4;
  for (int k = 0; k < count; ++k) {
    const std::string line = lines[k];
    const long long gap = G.Metrics.MessageGapVert;
    const long long x = FDirX > 0 ? static_cast<long long>(FAxisPos) + gap
                                  : static_cast<long long>(FAxisPos) - C.TextWidth(line) - gap;
    // The block starts one text height above the centre, so the second line begins exactly at it.
    Text(x, centre - h + k * h, line);
  }
}

// Builds the caption position in three stages: an anchor within the margins along the axis, then
// the caption offsets, then the shift for alignment.
void TScaleDrawer::DrawCaption() {
  if (S.Caption().empty()) return;
  const long long w = G.Width;
  const long long h = G.Height;
  long long x = 0;
  long long y = 0;
  if (FHorizontal) {
    y = FAxisPos;
    switch (S.CaptionAnchor()) {
      case TScaleUnitAnchor::uaSclTopLft:
        x = G.MarginLeft;
        break;
      case TScaleUnitAnchor::uaSclCenter:
        // The middle of the span between the margins, not of the control: with w = 300 and margins
        // of 40 and 20 it is 40 + 240 / 2 = 160.
        x = G.MarginLeft + (w - G.MarginLeft - G.MarginRight) / 2;
        break;
      case TScaleUnitAnchor::uaSclBotRgt:
        x = w - G.MarginRight;
        break;
    }
  } else {
    x = FAxisPos;
    switch (S.CaptionAnchor()) {
      case TScaleUnitAnchor::uaSclTopLft:
        y = G.MarginTop;
        break;
      case TScaleUnitAnchor::uaSclCenter:
        y = G.MarginTop + (h - G.MarginTop - G.MarginBottom) / 2;
        break;
      case TScaleUnitAnchor::uaSclBotRgt:
        y = h - G.MarginBottom;
        break;
    }
  }
  x += G.CaptionPosX;
  y += G.CaptionPosY;
  const long long width = C.TextWidth(S.Caption());
  // The alignment shift is horizontal on both kinds of scale; any other alignment leaves x at the
  // start of the text.
  if (S.CaptionAlignment() == platform::TAlignment::taRightJustify)
    x -= width;
  else if (S.CaptionAlignment() == platform::TAlignment::taCenter)
    x -= width / 2;
  Text(x, y, S.Caption());
}

}  // namespace zrb
