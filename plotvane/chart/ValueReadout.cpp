#include "plotvane/chart/ValueReadout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "plotvane/base/Marks.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/scale/DateTimeText.h"
#include "plotvane/scale/ScaleLabels.h"

namespace zrb {

using platform::TBitmap;
using platform::TBrushStyle;
using platform::TPenStyle;
using platform::TPoint;
using platform::TRect;

namespace {

std::string Trimmed(std::string Text) {
  const auto first = Text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : Text.substr(first);
}

// The text lines of Text, split at line feeds.
std::vector<std::string_view> Lines(std::string_view Text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = Text.find('\n', start);
    lines.push_back(Text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

}  // namespace

std::string FormatAxisValue(const TScaleProps& Axis, double Value) {
  if (!std::isfinite(Value)) return FormatTickNumber(0, Value);
  switch (Axis.LabelType()) {
    case TFigType::ftDateTime: {
      const TDTLabel& f = *Axis.DateFormat();
      const TDateLayout date =
          BuildDateFormat(f.MonthName(), f.YearLength(), f.DateOrder(), f.DateSeparator());
      const TDateLayout time =
          TimeOfDayLayout(TTimeOfDayMode::Seconds, f.TimeFormat(), f.TimeSeparator());
      return FormatDateTimeValue(date, Value) + " " + FormatDateTimeValue(time, Value);
    }
    case TFigType::ftTime:
      return Trimmed(FormatSeconds(Value, true));
    default:
      break;
  }
  const double lo = Axis.RangeLow(), hi = Axis.RangeHigh();
  int decimals = Axis.Logarithmic()
                     ? AutoDecPlacesLog(Axis.DecPlaces(), std::min(lo, hi), std::max(lo, hi))
                     : AutoDecPlaces(Axis.DecPlaces(), hi, lo);
  // The readout names a point between the ticks: one digit finer than their labels.
  if (decimals >= 0) decimals = std::min(decimals + 1, 15);
  return ApplyInscript(Trimmed(FormatTickNumber(decimals, Value)), Axis.ScaleInscript());
}

TValueReadout::TValueReadout() {
  FFont.OnChange = [this](platform::TObject*) { Changed(); };
}

void TValueReadout::Changed() {
  if (OnChange) OnChange(this);
}

void TValueReadout::SetEnabled(bool Value) {
  FEnabled = Value;
  if (!Value) FIndex = -1;
  Changed();
}

void TValueReadout::SetSeries(int Value) {
  FSeries = Value;
  FCheckedFirst = -1;
  FIndex = -1;
  Changed();
}

void TValueReadout::SetStyle(TReadoutStyle Value) {
  FStyle = Value;
  Changed();
}

void TValueReadout::SetMarkType(std::uint8_t Value) {
  FMarkType = Value;
  Changed();
}

void TValueReadout::SetColor(platform::TColor Value) {
  FColor = Value;
  Changed();
}

void TValueReadout::SetColorBkg(platform::TColor Value) {
  FColorBkg = Value;
  Changed();
}

int TValueReadout::FindNearest(const TCustomPlotvane& Chart, const TSeries& Series, int X, int Y) {
  const TDisplayList& list = Chart.DisplayList();
  const TSeriesItems items = ItemsOf(Series, list);
  const int first = items.First, end = items.End;
  if (first >= end) return -1;

  // The order of X is checked once for every item; later searches only look at new ones. What
  // was checked is kept in sequence numbers, so dropping older items leaves it true.
  const std::int64_t front = list.FrontSeq();
  if (FCheckedFirst != Series.First || FCheckedEnd > front + end) {
    FCheckedFirst = Series.First;
    FCheckedEnd = front + first;
    FMonotone = true;
    FLastX = -std::numeric_limits<double>::infinity();
  }
  for (int i = static_cast<int>(std::max<std::int64_t>(FCheckedEnd - front, first));
       i < end && FMonotone;) {
    int available = 0;
    const TWorldPoint* p = list.Points(i, end - i, available);
    for (int k = 0; k < available; ++k) {
      // A NaN fails the test, as a decreasing X does.
      if (!(p[k].X >= FLastX) || !std::isfinite(p[k].Y)) {
        FMonotone = false;
        break;
      }
      FLastX = p[k].X;
    }
    i += available;
    FCheckedEnd = front + i;
  }

  const int layer = Series.Layer;
  const auto distance = [&](int Index) {
    const TWorldPoint p = list.PointAt(Index);
    int px, py;
    Chart.WorldToPixel(layer, p.X, p.Y, px, py);
    const long long dx = static_cast<long long>(px) - X, dy = static_cast<long long>(py) - Y;
    return std::pair<long long, long long>{dx * dx, dy * dy};
  };

  if (FMonotone) {
    double wx, wy;
    Chart.PixelToWorld(layer, X, Y, wx, wy);
    int lo = first, hi = end;
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (list.PointAt(mid).X < wx)
        lo = mid + 1;
      else
        hi = mid;
    }
    // The nearer in X of the points on either side of the cursor's X; on a tie the nearer in Y.
    int best = -1;
    std::pair<long long, long long> bestD{};
    for (int i : {lo - 1, lo}) {
      if (i < first || i >= end) continue;
      const auto d = distance(i);
      if (best < 0 || d < bestD) {
        best = i;
        bestD = d;
      }
    }
    return best;
  }

  int best = -1;
  long long bestD = std::numeric_limits<long long>::max();
  for (int i = first; i < end; ++i) {
    const TWorldPoint p = list.PointAt(i);
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
    const auto d = distance(i);
    const long long sum = d.first + d.second;
    if (sum < bestD) {
      best = i;
      bestD = sum;
    }
  }
  return best;
}

bool TValueReadout::Update(const TCustomPlotvane& Chart, bool Follow, int X, int Y) {
  FFollowing = Follow;
  FCursor = TPoint{X, Y};
  int index = -1;
  const TSeries* series = nullptr;
  if (FEnabled && Follow && FSeries >= 0 && FSeries < Chart.SeriesCount()) {
    series = &Chart.Series(FSeries);
    index = FindNearest(Chart, *series, X, Y);
  }
  if (index < 0) {
    const bool changed = FIndex >= 0;
    FIndex = -1;
    FText.clear();
    return changed;
  }
  const TWorldPoint p = Chart.DisplayList().PointAt(index);
  TPoint pixel;
  Chart.WorldToPixel(series->Layer, p.X, p.Y, pixel.X, pixel.Y);
  std::string text = series->Name.empty() ? std::string() : series->Name + "\n";
  text += FormatAxisValue(*Chart.LayerScaleX(series->Layer), p.X) + "\n" +
          FormatAxisValue(*Chart.LayerScaleY(series->Layer), p.Y);
  const bool changed =
      index != FIndex || pixel != FPixel || text != FText || p.X != FPointX || p.Y != FPointY;
  FIndex = index;
  FPointX = p.X;
  FPointY = p.Y;
  FPixel = pixel;
  FLayer = series->Layer;
  FText = std::move(text);
  return changed;
}

void TValueReadout::EraseOverlay(TOverlay& Overlay, TBitmap& Picture) {
  const TRect r = Overlay.UnderRect;
  if (Overlay.Under && r.Width() > 0 && r.Height() > 0)
    Picture.Canvas()->CopyRect(r, *Overlay.Under, TRect{0, 0, r.Width(), r.Height()});
  Overlay.UnderRect = TRect{};
}

void TValueReadout::DrawOverlay(TBitmap& Surface, const TRect& Area, const TPassScale& Scale) {
  DrawOverlayOn(FOnSurface, Surface, Area, FPixel, Scale);
}

void TValueReadout::DrawDeviceOverlay(TBitmap& Picture, const TRect& Area, TPoint Pixel,
                                      const TPassScale& Scale) {
  DrawOverlayOn(FOnDevice, Picture, Area, Pixel, Scale);
}

void TValueReadout::DrawOverlayOn(TOverlay& Overlay, TBitmap& Picture, const TRect& Area,
                                  TPoint Pixel, const TPassScale& Scale) {
  EraseOverlay(Overlay, Picture);
  if (FIndex < 0 || Area.Width() <= 0 || Area.Height() <= 0) return;
  // Only a point shown in the data area is marked.
  if (Pixel.X < Area.Left || Pixel.X >= Area.Right || Pixel.Y < Area.Top || Pixel.Y >= Area.Bottom)
    return;
  platform::TCanvas& c = *Picture.Canvas();
  const auto d = [&](int Logical) { return Scale.Drawing.Length(Logical); };
  platform::TFont font;
  font.Assign(&FFont);
  if (!Scale.Identity()) Scale.LayOut(font);

  // A pen wider than a pixel reaches half its width beyond the outlines it draws.
  const int pen = Scale.Hairline(TPenStyle::psSolid);
  const int spill = pen / 2;
  // The mark reaches at most 8 pixels from its centre.
  const TRect mark{Pixel.X - d(8), Pixel.Y - d(8), Pixel.X + d(9), Pixel.Y + d(9)};
  TRect cover = mark;
  TRect box{};
  std::vector<std::string_view> lines;
  int lineHeight = 0;
  if (FStyle == TReadoutStyle::rsLabel) {
    c.Font()->Assign(&font);
    lines = Lines(FText);
    int widest = 0;
    for (std::string_view l : lines)
      widest = std::max(widest, c.TextWidth(l));
    lineHeight = c.TextHeight("Ag");
    const int w = widest + d(8), h = static_cast<int>(lines.size()) * lineHeight + d(4);
    // Up and to the right of the point, turned to whichever side has room in the area.
    int x = Pixel.X + d(10), y = Pixel.Y - d(10) - h;
    if (x + w > Area.Right) x = Pixel.X - d(10) - w;
    if (y < Area.Top) y = Pixel.Y + d(10);
    x = std::clamp(x, Area.Left + spill, std::max(Area.Left + spill, Area.Right - spill - w));
    y = std::clamp(y, Area.Top + spill, std::max(Area.Top + spill, Area.Bottom - spill - h));
    box = TRect{x, y, x + w, y + h};
    cover = TRect{std::min(cover.Left, box.Left), std::min(cover.Top, box.Top),
                  std::max(cover.Right, box.Right), std::max(cover.Bottom, box.Bottom)};
  }
  cover =
      TRect{std::max(cover.Left - spill, Area.Left), std::max(cover.Top - spill, Area.Top),
            std::min(cover.Right + spill, Area.Right), std::min(cover.Bottom + spill, Area.Bottom)};
  if (cover.Width() <= 0 || cover.Height() <= 0) return;
  if (!Overlay.Under) Overlay.Under = std::make_unique<TBitmap>();
  Overlay.Under->SetSize(cover.Width(), cover.Height());
  Overlay.Under->Canvas()->CopyRect(TRect{0, 0, cover.Width(), cover.Height()}, Picture, cover);
  Overlay.UnderRect = cover;

  // Nothing of the overlay may land outside the data area.
  const auto inside = [&](const TRect& R, int Reach) {
    return R.Left - Reach >= Area.Left && R.Top - Reach >= Area.Top &&
           R.Right + Reach <= Area.Right && R.Bottom + Reach <= Area.Bottom;
  };
  c.Pen()->SetColor(FColor);
  c.Pen()->SetStyle(TPenStyle::psSolid);
  c.Pen()->SetWidth(pen);
  c.Pen()->SetMode(platform::TPenMode::pmCopy);
  c.Brush()->SetStyle(TBrushStyle::bsSolid);
  c.Brush()->SetColor(FColorBkg);
  if (inside(mark, 0)) DrawMark(c, FMarkType, Pixel.X, Pixel.Y, Scale.Drawing);
  if (box.Width() > 0 && inside(box, spill)) {
    c.Brush()->SetColor(FColorBkg);
    c.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
    c.Font()->Assign(&font);
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    for (std::size_t i = 0; i < lines.size(); ++i)
      c.TextOut(box.Left + d(4), box.Top + d(2) + static_cast<int>(i) * lineHeight, lines[i]);
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
  }
}

}  // namespace zrb
