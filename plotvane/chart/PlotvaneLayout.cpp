// The seven ready-made arrangements of margins, chart caption and the axes of layers 1 to 4.
#include <array>

#include "plotvane/chart/Plotvane.h"

namespace zrb {

namespace {

using platform::TAlignment;
using enum TScaleUnitAnchor;

// Holds a constant table of layouts and applies one of them to the chart. SetStandardLayout looks
// up the preset by its enum value, sets margins and chart caption, then sends the axes of the
// first four layers through PlaceAxis and hides those of the higher layers. Only then does it copy
// the property objects to the scale controls, because CopyScaleProps works out positions from the
// chart area, which the new margins have changed. Painting is suppressed throughout.
struct TCaptionPlace {
  int PosX;
  int PosY;
  TAlignment Alignment;
  TScaleUnitAnchor Anchor;
};

// One axis of layers 1..4 in a preset. Side is 0 for the axis's usual side (bottom for X, left
// for Y) and 1 for the other one (top, right).
struct TAxisPlace {
  bool Visible;
  int Side;
  // Pixels from the data area's frame line outwards. The preset with two X axes at the bottom puts
  // the second at 30 and has a bottom margin of 70 instead of 40 to make room for it.
  int Pos;
  TCaptionPlace Caption;
};

// Presets are filled in by position, so reordering these fields silently changes their meaning;
// note that the margins run left, right, top, bottom.
struct TPreset {
  int Left, Right, Top, Bottom;
  int CaptionPosX, CaptionPosY;
  TAlignment CaptionAlignment;
  TCaptionAnchorHoriz AnchorHoriz;
  TCaptionAnchorVert AnchorVert;
  // Element 0 belongs to layer 1.
  std::array<TAxisPlace, 4> X;
  std::array<TAxisPlace, 4> Y;
};

constexpr TAlignment taL = TAlignment::taLeftJustify;
constexpr TAlignment taR = TAlignment::taRightJustify;
constexpr TAlignment taC = TAlignment::taCenter;

// Hidden axes of a preset.
constexpr TAxisPlace HiddenX{false, 0, 0, {10, 100, taC, uaSclCenter}};
// Hidden axes carry a full caption place too, since PlaceAxis writes every value whether or not
// the axis is shown.
constexpr TAxisPlace HiddenY{false, 0, 0, {10, 100, taR, uaSclTopLft}};

constexpr TAxisPlace X1Bottom{true, 0, 0, {0, 22, taC, uaSclCenter}};
constexpr TAxisPlace YLeftAt(int Pos) {
  return {true, 0, Pos, {0, -23, taR, uaSclTopLft}};
}

// Stacks YCount axes on the left, 50 pixels apart. With Left 150 and YCount 3 they sit at 0, 50
// and 100, which leaves 50 pixels for the outermost. YCount must not exceed 4, the size of the Y
// array.
constexpr TPreset MakeSingleColumn(int Left, int YCount) {
  TPreset p{Left,
            20,
            24,
            40,
            0,
            -16,
            taR,
            TCaptionAnchorHoriz::cahChartRight,
            TCaptionAnchorVert::cavChartTop,
            {X1Bottom, HiddenX, HiddenX, HiddenX},
            {HiddenY, HiddenY, HiddenY, HiddenY}};
  // Entries from YCount on keep HiddenY.
  for (int i = 0; i < YCount; ++i)
    p.Y[i] = YLeftAt(50 * i);
  return p;
}

// Indexed by TrcLayout.
constexpr std::array<TPreset, 7> Presets = {{
    // rcl_X1Bottom_Y1Left
    {50,
     20,
     20,
     40,
     0,
     -16,
     taR,
     TCaptionAnchorHoriz::cahChartRight,
     TCaptionAnchorVert::cavChartTop,
     {X1Bottom, HiddenX, HiddenX, HiddenX},
     {TAxisPlace{true, 0, 0, {0, -16, taL, uaSclTopLft}}, HiddenY, HiddenY, HiddenY}},
    // rcl_X1Bottom_Y2Left, _Y3Left, _Y4Left
    MakeSingleColumn(100, 2),
    MakeSingleColumn(150, 3),
    MakeSingleColumn(200, 4),
    // rcl_X1Bottom_Y2Both
    {50,
     50,
     24,
     40,
     0,
     -20,
     taC,
     TCaptionAnchorHoriz::cahChartCenter,
     TCaptionAnchorVert::cavChartTop,
     {X1Bottom, HiddenX, HiddenX, HiddenX},
     {YLeftAt(0), TAxisPlace{true, 1, 0, {0, -23, taL, uaSclTopLft}}, HiddenY, HiddenY}},
    // rcl_X2Bottom_Y2Left
    {100,
     20,
     24,
     70,
     0,
     -16,
     taR,
     TCaptionAnchorHoriz::cahChartRight,
     TCaptionAnchorVert::cavChartTop,
     {TAxisPlace{true, 0, 0, {-20, 7, taR, uaSclTopLft}},
      TAxisPlace{true, 0, 30, {-20, 7, taR, uaSclTopLft}}, HiddenX, HiddenX},
     {YLeftAt(0), YLeftAt(50), HiddenY, HiddenY}},
    // rcl_X2Both_Y2Both
    {50,
     50,
     48,
     40,
     0,
     -46,
     taC,
     TCaptionAnchorHoriz::cahChartCenter,
     TCaptionAnchorVert::cavChartTop,
     {TAxisPlace{true, 0, 0, {-20, 7, taR, uaSclTopLft}},
      TAxisPlace{true, 1, 0, {-20, -24, taR, uaSclTopLft}}, HiddenX, HiddenX},
     {TAxisPlace{true, 0, 0, {0, -40, taR, uaSclTopLft}},
      TAxisPlace{true, 1, 0, {0, -40, taL, uaSclTopLft}},
      TAxisPlace{false, 0, 0, {0, -23, taR, uaSclTopLft}},
      TAxisPlace{false, 0, 0, {0, -23, taR, uaSclTopLft}}}},
}};

// The property object's setters in the preset's order, each firing its change handler.
void PlaceAxis(TScaleProps& Props, const TAxisPlace& Place) {
  // Takes the common base class, so the side is left to the caller: horizontal and vertical axes
  // have different location types.
  Props.SetCaptionPosX(Place.Caption.PosX);
  Props.SetCaptionPosY(Place.Caption.PosY);
  Props.SetCaptionAlignment(Place.Caption.Alignment);
  Props.SetCaptionAnchor(Place.Caption.Anchor);
  Props.SetScalePos(Place.Pos);
  Props.SetVisible(Place.Visible);
}

}  // namespace

void TCustomPlotvane::SetStandardLayout(TrcLayout Value) {
  const auto index = static_cast<std::size_t>(Value);
  // A value outside the table, including a negative one that turns huge in the cast, leaves the
  // chart untouched.
  if (index >= Presets.size()) return;
  const TPreset& p = Presets[index];

  // The old flag is kept rather than assumed false, so a caller that already suppresses painting
  // stays suppressed afterwards.
  const bool saved = FSuppressPaint;
  FSuppressPaint = true;
  try {
    SetMarginLeft(p.Left);
    SetMarginRight(p.Right);
    SetMarginTop(p.Top);
    SetMarginBottom(p.Bottom);
    SetCaptionPosX(p.CaptionPosX);
    SetCaptionPosY(p.CaptionPosY);
    SetCaptionAlignment(p.CaptionAlignment);
    SetCaptionAnchorHoriz(p.AnchorHoriz);
    SetCaptionAnchorVert(p.AnchorVert);
    for (int i = 0; i < 4; ++i) {
      TScalePropsHoriz& x = *LayerScaleX(i + 1);
      x.SetScaleLocation(p.X[i].Side == 0 ? TScaleLocationHoriz::slBottom
                                          : TScaleLocationHoriz::slTop);
      PlaceAxis(x, p.X[i]);
      TScalePropsVert& y = *LayerScaleY(i + 1);
      y.SetScaleLocation(p.Y[i].Side == 0 ? TScaleLocationVert::slLeft
                                          : TScaleLocationVert::slRight);
      PlaceAxis(y, p.Y[i]);
    }
    // Higher layers have no preset entry: they are only hidden, and their side, position and
    // captions stay as they were.
    for (int n = 5; n <= MaxLayers; ++n) {
      LayerScaleX(n)->SetVisible(false);
      LayerScaleY(n)->SetVisible(false);
    }
    // All layers are copied, hidden ones included, so that every scale control matches the new
    // margins.
    for (int n = 1; n <= MaxLayers; ++n) {
      CopyScaleProps(*ScaleControlX(n), *LayerScaleX(n));
      CopyScaleProps(*ScaleControlY(n), *LayerScaleY(n));
    }
  } catch (...) {
    // Only the flag is put back; margins and axes set before the failure keep their new values.
    FSuppressPaint = saved;
    throw;
  }
  // On success the flag goes back through its setter, as in ApplyView and SetLayerRange, not by
  // plain assignment.
  SetSuppressPaint(saved);
}

}  // namespace zrb
