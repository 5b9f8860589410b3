// The charts of the fuzz targets: made small and cheap, and kept from one input to the next once
// proven to be new again.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "plotvane/chart/Plotvane.h"

namespace fuzz {

using zrb::TPlotvane;

// The size a chart of the fuzz targets has: small, so a paint costs little, and now and then
// larger, so the size-dependent paths are reached too.
inline void ChartSize(TFuzzInput& In, int& Width, int& Height) {
  if (In.OneIn(32)) {
    Width = In.Range(300, 900);
    Height = In.Range(200, 700);
  } else {
    Width = In.Range(0, 255) + 24;
    Height = In.Range(0, 191) + 24;
  }
}

// A chart as a window shows it: its window created, painting allowed.
inline std::unique_ptr<TPlotvane> NewChart(int Width, int Height) {
  auto chart = std::make_unique<TPlotvane>(nullptr);
  chart->SetBounds(0, 0, Width, Height);
  chart->CreateWnd();
  return chart;
}

// Visits every property the operations below may change, with its value in a new chart:
// Visit(same, restore) gets whether the property still has that value and how to give it back.
// The one list serves both for putting a used chart back and for proving it was put back.
template <class TVisit>
void EachProperty(TPlotvane& C, const TPlotvane& P, TVisit&& Visit) {
  using namespace zrb;
#define FUZZ_PROPERTY(Get, Set) Visit(C.Get() == P.Get(), [&] { C.Set(P.Get()); })
  FUZZ_PROPERTY(AllocSize, SetAllocSize);
  FUZZ_PROPERTY(CurrentLayer, SetCurrentLayer);
  FUZZ_PROPERTY(DataColor, SetDataColor);
  FUZZ_PROPERTY(FillColor, SetFillColor);
  FUZZ_PROPERTY(PenStyle, SetPenStyle);
  FUZZ_PROPERTY(LineWidth, SetLineWidth);
  FUZZ_PROPERTY(ClassDefault, SetClassDefault);
  FUZZ_PROPERTY(AutoRedraw, SetAutoRedraw);
  FUZZ_PROPERTY(AvoidDuplicateMarks, SetAvoidDuplicateMarks);
  FUZZ_PROPERTY(MarginLeft, SetMarginLeft);
  FUZZ_PROPERTY(MarginRight, SetMarginRight);
  FUZZ_PROPERTY(MarginTop, SetMarginTop);
  FUZZ_PROPERTY(MarginBottom, SetMarginBottom);
  FUZZ_PROPERTY(ShadowWidth, SetShadowWidth);
  FUZZ_PROPERTY(ShadowStyle, SetShadowStyle);
  FUZZ_PROPERTY(GridStyle, SetGridStyle);
  FUZZ_PROPERTY(GridDx, SetGridDx);
  FUZZ_PROPERTY(GridDy, SetGridDy);
  FUZZ_PROPERTY(ChartColor, SetChartColor);
  FUZZ_PROPERTY(Caption, SetCaption);
  FUZZ_PROPERTY(CaptionPosX, SetCaptionPosX);
  FUZZ_PROPERTY(CaptionPosY, SetCaptionPosY);
  FUZZ_PROPERTY(CaptionAnchorHoriz, SetCaptionAnchorHoriz);
  FUZZ_PROPERTY(CaptionAnchorVert, SetCaptionAnchorVert);
  FUZZ_PROPERTY(TextBkStyle, SetTextBkStyle);
  FUZZ_PROPERTY(Isometric, SetIsometric);
  FUZZ_PROPERTY(MouseAction, SetMouseAction);
  FUZZ_PROPERTY(MouseCursorFixed, SetMouseCursorFixed);
  FUZZ_PROPERTY(WheelZoom, SetWheelZoom);
  FUZZ_PROPERTY(WheelZoomFactor, SetWheelZoomFactor);
  FUZZ_PROPERTY(WheelZoomDirection, SetWheelZoomDirection);
  FUZZ_PROPERTY(ViewHistoryDepth, SetViewHistoryDepth);
  FUZZ_PROPERTY(ViewHistory, SetViewHistory);
  FUZZ_PROPERTY(KeyboardNavigation, SetKeyboardNavigation);
  FUZZ_PROPERTY(Visible, SetVisible);
  FUZZ_PROPERTY(DragMode, SetDragMode);
#undef FUZZ_PROPERTY
  for (int n = 1; n <= MaxLayers; ++n) {
    Visit(C.LayerVisible(n) == P.LayerVisible(n), [&] { C.SetLayerVisible(n, P.LayerVisible(n)); });
    Visit(C.MouseAffectsLayer(n) == P.MouseAffectsLayer(n),
          [&] { C.MouseAffectsLayer(n, P.MouseAffectsLayer(n)); });
    const TJointLayers& cj = *C.JointLayers();
    const TJointLayers& pj = *P.JointLayers();
    Visit(cj.XControlledBy(n) == pj.XControlledBy(n) && cj.YControlledBy(n) == pj.YControlledBy(n),
          [&] { C.SetJointLayers(P.JointLayers()); });
    for (const bool vertical : {false, true}) {
      TScaleProps& c = vertical ? static_cast<TScaleProps&>(*C.LayerScaleY(n))
                                : static_cast<TScaleProps&>(*C.LayerScaleX(n));
      const TScaleProps& p = vertical ? static_cast<const TScaleProps&>(*P.LayerScaleY(n))
                                      : static_cast<const TScaleProps&>(*P.LayerScaleX(n));
#define FUZZ_PROPERTY(Get, Set) Visit(c.Get() == p.Get(), [&] { c.Set(p.Get()); })
      FUZZ_PROPERTY(Logarithmic, SetLogarithmic);
      FUZZ_PROPERTY(LabelType, SetLabelType);
      FUZZ_PROPERTY(DecPlaces, SetDecPlaces);
      FUZZ_PROPERTY(MinTicks, SetMinTicks);
      FUZZ_PROPERTY(Visible, SetVisible);
      FUZZ_PROPERTY(MinRange, SetMinRange);
      FUZZ_PROPERTY(ScalePos, SetScalePos);
      FUZZ_PROPERTY(UserTickText, SetUserTickText);
      FUZZ_PROPERTY(ScaleInscript, SetScaleInscript);
      FUZZ_PROPERTY(Caption, SetCaption);
#undef FUZZ_PROPERTY
    }
  }
  for (int k = 1; k <= MaxCrossHairs; ++k) {
    const TCrossHair& c = *C.CrossHair(k);
    const TCrossHair& p = *P.CrossHair(k);
    Visit(c.Mode() == p.Mode() && c.PosX() == p.PosX() && c.PosY() == p.PosY() &&
              c.LineWid() == p.LineWid() && c.LineType() == p.LineType() &&
              c.Layer() == p.Layer() && c.Color() == p.Color(),
          [&] { C.SetCrossHair(k, &p); });
  }
  for (int k = 1; k <= MaxTextLabels; ++k) {
    TTextLabel& c = *C.TextLabel(k);
    const TTextLabel& p = *P.TextLabel(k);
#define FUZZ_PROPERTY(Get, Set) Visit(c.Get() == p.Get(), [&] { c.Set(p.Get()); })
    FUZZ_PROPERTY(Mode, SetMode);
    FUZZ_PROPERTY(Visible, SetVisible);
    FUZZ_PROPERTY(Caption, SetCaption);
    FUZZ_PROPERTY(PosX, SetPosX);
    FUZZ_PROPERTY(PosY, SetPosY);
    FUZZ_PROPERTY(AttachToData, SetAttachToData);
    FUZZ_PROPERTY(ShadowDx, SetShadowDx);
    FUZZ_PROPERTY(Layer, SetLayer);
#undef FUZZ_PROPERTY
  }
  const TBakGndImg& cb = *C.BackGroundImg();
  const TBakGndImg& pb = *P.BackGroundImg();
  Visit(cb.AreaMode() == pb.AreaMode() && cb.AreaLeft() == pb.AreaLeft() &&
            cb.Name() == pb.Name() && cb.FillMode() == pb.FillMode() &&
            cb.IncludePath() == pb.IncludePath(),
        [&] { C.SetBackGroundImg(P.BackGroundImg()); });
  // The ranges last: the settings above decide which ranges an axis takes.
  Visit(C.CurrentView() == P.CurrentView(), [&] { C.ApplyView(P.CurrentView()); });
}

// FUZZ_TRACE=1 lists the operations as they run, to read what an input does.
inline bool Tracing() {
  static const bool on = std::getenv("FUZZ_TRACE") != nullptr;
  return on;
}

inline void ClearHandlers(TPlotvane& C) {
  C.OnZoomPan = nullptr;
  C.OnRubberBand = nullptr;
  C.OnCrossHairMove = nullptr;
  C.OnTextLabelMove = nullptr;
  C.OnMouseMoveInChart = nullptr;
  C.OnMouseEnter = nullptr;
  C.OnMouseLeave = nullptr;
  C.OnScalesRendered = nullptr;
  C.OnBeforeRenderData = nullptr;
  C.OnDataRendered = nullptr;
  C.OnScaleTickDrawn = nullptr;
  C.OnBeforeTickLabel = nullptr;
  C.OnViewChange = nullptr;
  C.OnClick = nullptr;
  C.OnDblClick = nullptr;
  C.OnMouseDown = nullptr;
  C.OnMouseMove = nullptr;
  C.OnMouseUp = nullptr;
  C.OnMouseWheel = nullptr;
  C.OnMouseWheelDown = nullptr;
  C.OnMouseWheelUp = nullptr;
  C.OnResize = nullptr;
  C.OnCanResize = nullptr;
  C.OnConstrainedResize = nullptr;
  C.OnContextPopup = nullptr;
  C.OnStartDrag = nullptr;
  C.OnDragOver = nullptr;
  C.OnDragDrop = nullptr;
  C.OnEndDrag = nullptr;
  C.OnKeyDown = nullptr;
  C.OnKeyUp = nullptr;
  C.OnKeyPress = nullptr;
}

// A chart kept from one input to the next. Building a chart costs tens of milliseconds under the
// sanitizers (it sets up 32 axes), far more than most programs of operations; so a used chart
// is put back property by property and reused, but only once it is proven to be a new chart
// again: every property the operations reach has its first value, nothing is pending in the
// mouse or the drag, and it paints the very pixels a new chart paints. Otherwise, or when the
// input reached something that cannot be put back (Dirty), the next input gets a new one.
class TChartSlot {
 public:
  TChartSlot() { All().push_back(this); }
  TChartSlot(const TChartSlot&) = delete;
  TChartSlot& operator=(const TChartSlot&) = delete;
  // Every slot of the target, so that a step checks all its charts: a handler run by one chart
  // may change the other.
  static std::vector<TChartSlot*>& All() {
    static std::vector<TChartSlot*> slots;
    return slots;
  }

  // The chart for the next input, at Width x Height.
  TPlotvane& Take(int Width, int Height) {
    if (!(Chart && (!Dirty || Explain()) && Restore() && !Dirty)) {
      Chart.reset();
      Chart = NewChart(Width, Height);
      ++Built;
    } else {
      Chart->SetBounds(0, 0, Width, Height);
      ++Reused;
    }
    Dirty = false;
    return *Chart;
  }

  std::unique_ptr<TPlotvane> Chart;
  // Set by an operation that reaches state the putting back does not cover.
  bool Dirty = false;
  int Built = 0;
  int Reused = 0;
  ~TChartSlot() {
    if (std::getenv("FUZZ_STATS"))
      std::fprintf(stderr, "fuzz: charts built %d, reused %d\n", Built, Reused);
  }

  // The chart every reused one must equal, never touched after it is made.
  static TPlotvane& Pristine() {
    static const std::unique_ptr<TPlotvane> chart = [] {
      auto c = NewChart(PristineWidth, PristineHeight);
      c->Paint();
      return c;
    }();
    return *chart;
  }

 private:
  static constexpr int PristineWidth = 160;
  static constexpr int PristineHeight = 120;

  static bool Explain() {
    static const bool on = std::getenv("FUZZ_STATS") && std::getenv("FUZZ_STATS")[0] == '2';
    return on;
  }

  bool Restore() {
    TPlotvane& c = *Chart;
    TPlotvane& p = Pristine();
    ClearHandlers(c);
    if (Explain())
      std::fprintf(stderr, "fuzz: dirty %d drag %d zoom %d dbl %d dragging %d share %d %d\n", Dirty,
                   c.DragActive(), c.ZoomState() != zrb::TZoomState::zsNormal, c.DblClickPending(),
                   c.Dragging(), c.UseDataOf() != nullptr, c.DataUserCount());
    if (c.DragActive() || c.ZoomState() != zrb::TZoomState::zsNormal || c.DblClickPending() ||
        c.Dragging() || c.UseDataOf() != nullptr || c.DataUserCount() != 0)
      return false;
    try {
      c.SetSuppressPaint(true);
      if (c.StandardLayout() != p.StandardLayout()) c.SetStandardLayout(p.StandardLayout());
      c.SetPopupMenu(nullptr);
      c.SetParent(nullptr);
      c.SetSuppressPaint(true);
      c.ClearItems();
      // Forgets a keypad zoom key whose character is still to come.
      std::uint16_t none = 0;
      c.KeyDown(none, platform::TShiftState{});
      c.ClearViewHistory();
      EachProperty(c, p, [](bool Same, auto&& Restore) {
        if (!Same) Restore();
      });
      // Once the margins are back, so that they do not hold the size up.
      c.SetBounds(0, 0, PristineWidth, PristineHeight);
      c.SetSuppressPaint(false);
      c.Paint();
    } catch (const std::exception&) {
      return false;
    }
    bool same = c.Left() == p.Left() && c.Top() == p.Top() && c.Width() == p.Width() &&
                c.Height() == p.Height() && c.ItemCount() == 0 &&
                c.ItemCapacity() == p.ItemCapacity() && c.ViewHistoryCount() == 0 &&
                c.SelectedCrossHair() == p.SelectedCrossHair() &&
                c.SelectedTextLabel() == p.SelectedTextLabel() &&
                c.SuppressPaint() == p.SuppressPaint() && c.Constraints()->MinWidth() == 0 &&
                c.Constraints()->MinHeight() == 0 && c.Constraints()->MaxWidth() == 0 &&
                c.Constraints()->MaxHeight() == 0 && c.Anchors() == p.Anchors();
    int property = 0, differs = -1;
    EachProperty(c, p, [&](bool Same, auto&&) {
      if (!Same && differs < 0) differs = property;
      ++property;
    });
    const bool pixels = SamePixels(c.ControlBitmap(), p.ControlBitmap()) &&
                        SamePixels(c.ChartBitmap(), p.ChartBitmap());
    if (Explain() && !(same && differs < 0 && pixels))
      std::fprintf(stderr,
                   "fuzz: not reused: state %d, property %d, pixels %d (%d x %d, items %d of %d, "
                   "history %d, selected %d %d, suppress %d)\n",
                   same, differs, pixels, c.Width(), c.Height(), c.ItemCount(), c.ItemCapacity(),
                   c.ViewHistoryCount(), c.SelectedCrossHair(), c.SelectedTextLabel(),
                   c.SuppressPaint());
    return same && differs < 0 && pixels;
  }
};

}  // namespace fuzz
