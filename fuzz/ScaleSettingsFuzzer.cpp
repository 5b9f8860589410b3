// A scale with random settings and range, drawn standalone (through its bitmap or directly) and
// the way the chart drives it (embedded, through PaintOnce), at device ratios from 1 to 2.5 too.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "plotvane/scale/Scale.h"

namespace {
// A pixel position or margin of the axis: any int.
int Position(fuzz::TFuzzInput& In) {
  return In.Int();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietPlatform();
  return 0;
}

// Takes its choices from one stream, in the order of the reads: bitmap size, drawing mode, then up
// to 64 operations on one scale. Adding or moving a read changes what the reads after it get, and
// with it what a saved input does.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  using namespace zrb;
  fuzz::TFuzzInput in(Data, Size);
  // Declared ahead of the scale, so it is destroyed after it: the scale may be given this bitmap's
  // canvas and must not outlive it.
  platform::TBitmap target(in.Range(0, 400), in.Range(0, 300));
  TScale scale(nullptr);
  const bool embedded = in.Bool();
  if (embedded) {
    scale.SetEmbedded(true);
    scale.SetExternalCanvas(target.Canvas(), Position(in), Position(in));
  } else {
    scale.CreateWnd();
    if (in.Bool()) scale.SetExternalCanvas(target.Canvas(), in.Range(-50, 50), in.Range(-50, 50));
  }
  int labels = 0;
  // Swaps each seventh label for a run of x whose length is the running count modulo 40: the 7th
  // gets 7 characters, the 42nd gets 2 and the 280th gets none. The count runs on across paints.
  scale.OnBeforeTickLabel = [&](platform::TObject*, TScaleType, double, std::string& Label) {
    if (++labels % 7 == 0) Label = std::string(static_cast<std::size_t>(labels % 40), 'x');
  };
  for (int n = 0; n < 64 && !in.Empty(); ++n) {
    // The remainder is 0 to 28: 0 to 27 pick a setting and 28 falls to the default, which paints.
    // A new case 28 would take the only value that paints, so raise the modulus along with it.
    switch (in.Byte() % 29) {
      case 0:
        scale.SetRangeLow(in.Value(scale.RangeLow(), scale.RangeHigh()));
        break;
      case 1:
        scale.SetRangeHigh(in.Value(scale.RangeLow(), scale.RangeHigh()));
        break;
      case 2:
        scale.SetLogarithmic(in.Bool());
        break;
      case 3:
        scale.SetLabelType(static_cast<TFigType>(in.Range(0, 4)));
        break;
      case 4:
        scale.SetDecPlaces(in.OneIn(8) ? in.Int() : in.Range(-4, 14));
        break;
      case 5:
        scale.SetMinTicks(in.OneIn(8) ? in.Int() : in.Range(-1, 12));
        break;
      case 6:
        scale.SetScaleType(static_cast<TScaleType>(in.Range(0, 3)));
        break;
      case 7:
        scale.SetMarginTop(Position(in));
        break;
      case 8:
        scale.SetMarginBottom(Position(in));
        break;
      case 9:
        scale.SetMarginLeft(Position(in));
        break;
      case 10:
        scale.SetMarginRight(Position(in));
        break;
      case 11:
        scale.SetBounds(Position(in), Position(in), in.Range(-5, 600), in.Range(-5, 500));
        break;
      case 12:
        scale.SetShortTicks(in.Bool());
        break;
      case 13:
        scale.SetTransparent(in.Bool());
        break;
      case 14:
        scale.SetUserTickText(in.Text());
        break;
      case 15:
        scale.SetScaleInscript(in.Text());
        break;
      case 16:
        scale.SetCaption(in.Text());
        break;
      case 17:
        scale.SetCaptionPosX(Position(in));
        break;
      case 18:
        scale.SetCaptionAnchor(static_cast<TScaleUnitAnchor>(in.Range(0, 2)));
        break;
      case 19:
        scale.SetFrameStyle(static_cast<TFrameStyle>(in.Range(0, 6)));
        break;
      case 20:
        scale.SetShowBaseLine(in.Bool());
        break;
      case 21:
        scale.DateFormat()->SetTimeFormat(static_cast<TTimeFormat>(in.Range(0, 2)));
        break;
      case 22:
        scale.DateFormat()->SetDateOrder(static_cast<TDateOrder>(in.Range(0, 2)));
        break;
      case 23:
        scale.DateFormat()->SetDateForTime(static_cast<TDateForTime>(in.Range(0, 3)));
        break;
      case 24:
        scale.DateFormat()->SetYearLength(static_cast<TYearLength>(in.Range(0, 2)));
        break;
      case 25:
        scale.DateFormat()->SetMonthName(in.Bool());
        break;
      case 26:
        scale.SetColorScheme(static_cast<TColorScheme>(in.Range(0, 1)));
        break;
      case 27:
        // Eighths, which a double holds exactly: 8 gives a ratio of 1, 20 gives 2.5, and numbers
        // under 8 give ratios below 1, down to 0.
        scale.SetDeviceRatio(in.Range(0, 20) / 8.0);
        break;
      default:
        if (embedded)
          scale.PaintOnce();
        else
          scale.Paint();
        (void)scale.ValueToPixel(in.Value(scale.RangeLow(), scale.RangeHigh()));
        break;
    }
  }
  // Draws once more in either mode, so settings made after the last paint, or an input that never
  // chose to paint, still reach the drawing code.
  scale.PaintOnce();
  return 0;
}
