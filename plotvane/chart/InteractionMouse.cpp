// The chart's mouse handling: pan and zoom drags, zoom windows and rubber bands drawn in XOR,
// crosshair and label dragging, the mouse position report, enter and leave, and the cursor.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "plotvane/chart/Interaction.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/platform/Screen.h"

namespace zrb {

namespace {

using platform::TMouseButton;
using platform::TShiftState;
using platform::TShiftStateItem;

bool LeftHeld(TShiftState Shift) {
  return Shift.Contains(TShiftStateItem::ssLeft);
}

bool IsWindowMode(TMouseActMode Mode) {
  return Mode == TMouseActMode::maRubberBand || Mode == TMouseActMode::maZoomWind ||
         Mode == TMouseActMode::maZoomWindPos;
}

// Squared pixel distance along one axis. The pixels may lie anywhere in the 32-bit range, so the
// difference needs 33 bits and its square 64 (unsigned).
std::uint64_t Square(int A, int B) {
  const std::int64_t d = static_cast<std::int64_t>(A) - B;
  const std::uint64_t m = static_cast<std::uint64_t>(d < 0 ? -d : d);
  return m * m;
}

std::uint64_t SaturatingSum(std::uint64_t A, std::uint64_t B) {
  return A > std::numeric_limits<std::uint64_t>::max() - B
             ? std::numeric_limits<std::uint64_t>::max()
             : A + B;
}

// A batch of range changes paints once, when the remembered SuppressPaint is given back. If a
// step throws (a logarithmic range that cannot be mapped), the flag is put back without painting
// so the chart does not stay suppressed for good; if a handler destroyed the chart, nothing is
// put back.
class TPaintBatch {
 public:
  TPaintBatch(bool& Flag, TLiveness::TWatch Alive)
      : FFlag(Flag), FSaved(Flag), FAlive(std::move(Alive)) {
    FFlag = true;
  }
  ~TPaintBatch() {
    if (FOpen && !FAlive.Dead()) FFlag = FSaved;
  }
  bool Close() {
    FOpen = false;
    return FSaved;
  }

 private:
  bool& FFlag;
  bool FSaved;
  const TLiveness::TWatch FAlive;
  bool FOpen = true;
};

}  // namespace

void TInteraction::AssignMouseState(const TInteraction& Source) {
  FDblClickPending = Source.FDblClickPending;
  FWindowAnchor = Source.FWindowAnchor;
  FWindowCorner = Source.FWindowCorner;
  FDragActive = Source.FDragActive;
  FDragStart = Source.FDragStart;
  FSelectedCrossHair = Source.FSelectedCrossHair;
  FSelectedTextLabel = Source.FSelectedTextLabel;
  FMouseAction = Source.FMouseAction;
  FZoomState = Source.FZoomState;
  FMouseCursorFixed = Source.FMouseCursorFixed;
}

void TInteraction::DblClick() {
  FDblClickPending = true;
  FChart.platform::TCustomControl::DblClick();
}

void TInteraction::MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int X,
                             int Y) {
  TakeFocusOnClick();
  // The press the platform delivers after a double click belongs to the double click.
  if (FDblClickPending) {
    FDblClickPending = false;
    return;
  }
  const TLiveness::TWatch alive = FChart.Watch();
  FChart.platform::TCustomControl::MouseDown(Button, Shift, X, Y);
  if (alive.Dead()) return;
  if (IsWindowMode(FMouseAction) && FZoomState == TZoomState::zsNormal &&
      Button == TMouseButton::mbLeft && FChart.ChartArea().Contains(X, Y)) {
    FZoomState = TZoomState::zsDrawWin;
    FWindowAnchor = FWindowCorner = platform::TPoint{X, Y};
  }
}

void TInteraction::MouseMove(platform::TShiftState Shift, int X, int Y) {
  const TLiveness::TWatch alive = FChart.Watch();
  FChart.platform::TCustomControl::MouseMove(Shift, X, Y);
  if (alive.Dead()) return;
  switch (FMouseAction) {
    case TMouseActMode::maPan:
    case TMouseActMode::maPanHoriz:
    case TMouseActMode::maPanVert:
    case TMouseActMode::maZoomDrag:
      DragRanges(Shift, X, Y);
      break;
    case TMouseActMode::maRubberBand:
    case TMouseActMode::maZoomWind:
    case TMouseActMode::maZoomWindPos:
      if (FZoomState == TZoomState::zsDrawWin) TrackZoomWindow(X, Y);
      break;
    case TMouseActMode::maDragCrossH:
      DragCrossHair(Shift, X, Y);
      break;
    case TMouseActMode::maDragLabel:
      DragTextLabel(Shift, X, Y);
      break;
    default:
      break;
  }
  if (alive.Dead()) return;
  ChooseCursor(X, Y);
}

void TInteraction::MouseUp(platform::TMouseButton Button, platform::TShiftState Shift, int X,
                           int Y) {
  if (FDblClickPending) {
    FDblClickPending = false;
    return;
  }
  const TLiveness::TWatch alive = FChart.Watch();
  FChart.platform::TCustomControl::MouseUp(Button, Shift, X, Y);
  if (alive.Dead()) return;
  RecordDragIfOn(Button);
  if (alive.Dead()) return;
  if (!IsWindowMode(FMouseAction) || FZoomState != TZoomState::zsDrawWin) return;
  FZoomState = TZoomState::zsNormal;
  // The right button cancels: the frame goes, nothing zooms.
  if (Button == TMouseButton::mbRight) XorWindowFrames({FWindowCorner});
  if (Button != TMouseButton::mbLeft || FWindowAnchor.X == FWindowCorner.X ||
      FWindowAnchor.Y == FWindowCorner.Y)
    return;

  TViewRecorder viewRecorder(*this);
  TPaintBatch batch(FChart.FSuppressPaint, alive);
  for (int n = 1; n <= MaxLayers; ++n) {
    if (!FChart.FMouseAffectsLayer[n - 1]) continue;
    const TWorldRect r = WindowStep(n);
    if (FMouseAction == TMouseActMode::maRubberBand) {
      if (FChart.OnRubberBand)
        FChart.OnRubberBand(&FChart, n, static_cast<double>(r.X1), static_cast<double>(r.Y1),
                            static_cast<double>(r.X2), static_cast<double>(r.Y2));
    } else {
      FChart.SetLayerRange(n, r.X1, r.Y1, r.X2, r.Y2);
    }
    if (alive.Dead()) return;
  }
  FChart.RaiseZoomPan();
  if (alive.Dead()) return;
  // This repaint also removes the frame.
  FChart.SetSuppressPaint(batch.Close());
}

void TInteraction::WMMouseMove(const platform::TWMMouseMove& Message) {
  const TLiveness::TWatch alive = FChart.Watch();
  FChart.platform::TCustomControl::WMMouseMove(Message);
  if (alive.Dead()) return;
  double x, y;
  FChart.PixelToWorld(FChart.FSettings.Items.CurrentLayer, Message.XPos, Message.YPos, x, y);
  const bool inChart = FChart.ChartArea().Contains(Message.XPos, Message.YPos);
  if (FChart.OnMouseMoveInChart) {
    FChart.OnMouseMoveInChart(&FChart, inChart, Message.Keys, x, y);
    if (alive.Dead()) return;
  }
  FChart.FollowMouse(inChart, Message.XPos, Message.YPos, x, y);
}

void TInteraction::MouseEnter() {
  const TLiveness::TWatch alive = FChart.Watch();
  FChart.platform::TCustomControl::MouseEnter();
  if (!alive.Dead() && FChart.OnMouseEnter) FChart.OnMouseEnter(&FChart);
}

void TInteraction::MouseLeave() {
  const TLiveness::TWatch alive = FChart.Watch();
  FChart.platform::TCustomControl::MouseLeave();
  if (!alive.Dead() && FChart.OnMouseLeave) FChart.OnMouseLeave(&FChart);
  if (!alive.Dead() && FChart.FReadout->HasPoint()) FChart.FollowMouse(false, -1, -1, 0.0, 0.0);
}

void TInteraction::RecordDragStart(int X, int Y) {
  for (int n = 0; n < MaxLayers; ++n) {
    const TScaleProps& sx = *FChart.FScalePropsX[n];
    const TScaleProps& sy = *FChart.FScalePropsY[n];
    FDragStart[n] = TDragStart{X, Y, sx.RangeLow(), sy.RangeLow(), sx.RangeHigh(), sy.RangeHigh()};
  }
}

void TInteraction::DragRanges(platform::TShiftState Shift, int X, int Y) {
  if (!LeftHeld(Shift)) {
    FDragActive = false;
    return;
  }
  // The first movement with the button held only records where the drag starts.
  if (!FDragActive) {
    RecordDragStart(X, Y);
    FDragActive = true;
    return;
  }
  // Outside the chart area the picture waits; every step is taken from the start, so the drag
  // continues seamlessly when the mouse comes back.
  if (!FChart.ChartArea().Contains(X, Y)) return;

  const TLiveness::TWatch alive = FChart.Watch();
  TPaintBatch batch(FChart.FSuppressPaint, alive);
  for (int n = 1; n <= MaxLayers; ++n) {
    if (!FChart.FMouseAffectsLayer[n - 1]) continue;
    if (FMouseAction == TMouseActMode::maZoomDrag)
      ZoomDragStep(n, X, Y);
    else
      PanStep(n, X, Y);
    if (alive.Dead()) return;
  }
  FChart.SetSuppressPaint(batch.Close());
  if (alive.Dead()) return;
  FChart.RaiseZoomPan();
}

void TInteraction::TrackZoomWindow(int& X, int& Y) {
  const TChartArea area = FChart.ChartArea();
  if (X < area.Left) X = area.Left;
  if (X > area.Right) X = area.Right;
  if (FChart.FSettings.Layers.Isometric) {
    // Square in pixels, in the quadrant the mouse is in.
    const std::int64_t dx = static_cast<std::int64_t>(X) - FWindowAnchor.X;
    const std::int64_t dy = static_cast<std::int64_t>(Y) - FWindowAnchor.Y;
    Y = static_cast<int>(dx * dy > 0 ? FWindowAnchor.Y + dx : FWindowAnchor.Y - dx);
  }
  if (Y < area.Top) Y = area.Top;
  if (Y > area.Bottom) Y = area.Bottom;
  // Drawing the old frame again erases it.
  const platform::TPoint corner{X, Y};
  XorWindowFrames({FWindowCorner, corner});
  FWindowCorner = corner;
}

void TInteraction::XorWindowFrames(std::initializer_list<platform::TPoint> Corners) {
  // The window shows the device picture, which then takes the frames too.
  const bool device = FChart.DevicePictureShowsSurface();
  platform::TCanvas& canvas = *FChart.Canvas();
  canvas.Pen()->SetMode(platform::TPenMode::pmXor);
  canvas.Pen()->SetColor(platform::RGB(255, 255, 255));
  canvas.Brush()->SetStyle(platform::TBrushStyle::bsClear);
  for (const platform::TPoint& corner : Corners)
    canvas.Rectangle(FWindowAnchor.X, FWindowAnchor.Y, corner.X, corner.Y);
  canvas.Pen()->SetMode(platform::TPenMode::pmCopy);
  canvas.Brush()->SetStyle(platform::TBrushStyle::bsSolid);
  if (device) FChart.XorFramesOnDevicePicture(FWindowAnchor, Corners);
}

void TInteraction::SelectNearestCrossHair(int X, int Y) {
  // Vertical lines are found by their horizontal distance, horizontal ones by their vertical
  // distance; on a tie the lower number wins, and with nothing to choose crosshair 1 is taken.
  long double best = 1.7e308L;
  FSelectedCrossHair = 1;
  for (int k = 1; k <= MaxCrossHairs; ++k) {
    const TCrossHair& ch = *FChart.FCrossHairs[k - 1];
    int px, py;
    FChart.WorldToPixel(ch.Layer(), ch.PosX(), ch.PosY(), px, py);
    const TCrossHMode mode = ch.Mode();
    if (mode == TCrossHMode::chVert || mode == TCrossHMode::chBoth) {
      const std::uint64_t d = Square(px, X);
      if (d < best) {
        best = d;
        FSelectedCrossHair = k;
      }
    }
    if (mode == TCrossHMode::chHoriz || mode == TCrossHMode::chBoth) {
      const std::uint64_t d = Square(py, Y);
      if (d < best) {
        best = d;
        FSelectedCrossHair = k;
      }
    }
  }
}

void TInteraction::DragCrossHair(platform::TShiftState Shift, int X, int Y) {
  if (!LeftHeld(Shift)) {
    FDragActive = false;
    return;
  }
  if (!FDragActive) {
    RecordDragStart(X, Y);
    SelectNearestCrossHair(X, Y);
    FDragActive = true;
    return;
  }
  // A drag begun in another drag mode has chosen no crosshair; take the default one.
  TCrossHair& ch = *FChart.FCrossHairs[std::clamp(FSelectedCrossHair, 1, MaxCrossHairs) - 1];
  double x, y;
  FChart.PixelToWorld(ch.Layer(), X, Y, x, y);
  // Each setter notifies, and the repaint it may run raises events of its own.
  const TLiveness::TWatch alive = FChart.Watch();
  ch.SetPosX(x);
  if (alive.Dead()) return;
  ch.SetPosY(y);
  if (alive.Dead()) return;
  FChart.Paint();
  if (alive.Dead()) return;
  if (FChart.OnCrossHairMove) FChart.OnCrossHairMove(&FChart, &ch);
}

void TInteraction::SelectNearestTextLabel(int X, int Y) {
  long double best = 1.7e308L;
  FSelectedTextLabel = 1;
  for (int k = 1; k <= MaxTextLabels; ++k) {
    const TTextLabel& label = *FChart.FTextLabels[k - 1];
    if (label.Mode() == TTxtLblMode::tlOff || !label.Visible()) continue;
    // The anchor in control pixels: a coordinate not attached to the data is a pixel already.
    int wx, wy;
    FChart.WorldToPixel(label.Layer(), label.PosX(), label.PosY(), wx, wy);
    const TTxtLblAttachMode attach = label.AttachToData();
    const bool worldX =
        attach == TTxtLblAttachMode::tlamXOnly || attach == TTxtLblAttachMode::tlamBoth;
    const bool worldY =
        attach == TTxtLblAttachMode::tlamYOnly || attach == TTxtLblAttachMode::tlamBoth;
    const int px = worldX ? wx : detail::ClampRoundPixel(label.PosX());
    const int py = worldY ? wy : detail::ClampRoundPixel(label.PosY());
    const std::uint64_t d = SaturatingSum(Square(px, X), Square(py, Y));
    if (d < best) {
      best = d;
      FSelectedTextLabel = k;
    }
  }
}

void TInteraction::DragTextLabel(platform::TShiftState Shift, int X, int Y) {
  if (!LeftHeld(Shift)) {
    FDragActive = false;
    FChart.FLegendDragging = false;
    return;
  }
  if (!FDragActive) {
    RecordDragStart(X, Y);
    if (!FChart.BeginLegendDrag(X, Y)) SelectNearestTextLabel(X, Y);
    FDragActive = true;
    return;
  }
  if (FChart.FLegendDragging) {
    const TLiveness::TWatch alive = FChart.Watch();
    const TChartArea area = FChart.ChartArea();
    FChart.FLegend->DragTo(X - area.Left, Y - area.Top);
    if (!alive.Dead()) FChart.Paint();
    return;
  }
  // The anchor jumps to the mouse; no grab offset is kept.
  TTextLabel& label = *FChart.FTextLabels[std::clamp(FSelectedTextLabel, 1, MaxTextLabels) - 1];
  double x, y;
  FChart.PixelToWorld(label.Layer(), X, Y, x, y);
  const TTxtLblAttachMode attach = label.AttachToData();
  const bool worldX =
      attach == TTxtLblAttachMode::tlamXOnly || attach == TTxtLblAttachMode::tlamBoth;
  const bool worldY =
      attach == TTxtLblAttachMode::tlamYOnly || attach == TTxtLblAttachMode::tlamBoth;
  const TLiveness::TWatch alive = FChart.Watch();
  label.SetPosX(worldX ? x : X);
  if (alive.Dead()) return;
  label.SetPosY(worldY ? y : Y);
  if (alive.Dead()) return;
  FChart.Paint();
  if (alive.Dead()) return;
  if (FChart.OnTextLabelMove) FChart.OnTextLabelMove(&FChart, &label);
}

void TInteraction::ChooseCursor(int X, int Y) {
  platform::TCursor cursor = platform::crDefault;
  if (FChart.ChartArea().Contains(X, Y) && !FMouseCursorFixed) {
    switch (FMouseAction) {
      case TMouseActMode::maNone:
        cursor = platform::crCross;
        break;
      case TMouseActMode::maPan:
      case TMouseActMode::maPanHoriz:
      case TMouseActMode::maPanVert:
        cursor = crPlotvaneHand;
        break;
      case TMouseActMode::maZoomWind:
        cursor = crPlotvaneZoomWind;
        break;
      case TMouseActMode::maZoomDrag:
        cursor = crPlotvaneZoomDrag;
        break;
      case TMouseActMode::maZoomWindPos:
        cursor = crPlotvaneZoomPos;
        break;
      case TMouseActMode::maRubberBand:
      case TMouseActMode::maDragCrossH:
      case TMouseActMode::maDragLabel:
        cursor = platform::crDefault;
        break;
      default:
        // The modes this chart does not act on leave the cursor alone.
        return;
    }
  }
  platform::Screen().SetCursor(cursor);
}

}  // namespace zrb
