// The display-list renderer: one pass over every item, gathering line-to runs into polylines and
// setting attributes on the canvas only when they change.
#include <array>
#include <cstdint>

#include "plotvane/chart/ItemPainter.h"
#include "plotvane/chart/PassMapping.h"
#include "plotvane/chart/Plotvane.h"
#include "plotvane/chart/RenderPass.h"
#include "plotvane/chart/RenderShortcuts.h"
#include "plotvane/chart/RunWalker.h"
#include "plotvane/chart/StretchSkipper.h"

namespace zrb {

using platform::TCanvas;
using platform::TColor;
using platform::TPenStyle;

void TCustomPlotvane::RenderItems(TCanvas& Canvas, int OffsetX, int OffsetY, bool Monochrome,
                                  bool SkipGrid) {
  TRenderPass pass(Canvas);
  const TPassScale& scale = PassScale();
  if (AvoidDuplicateMarks()) {
    const TPassGeometry g = PassGeometry();
    const int reach = scale.Drawing.Length(pixels::kMarkNeighbourhood);
    pass.AllocateOccupancy(SaturatingAdd(g.Width, 2LL * reach),
                           SaturatingAdd(g.Height, 2LL * reach), reach);
  }

  const TChartArea area = PassArea();
  const int eventTop = SaturatingAdd(area.Top, -static_cast<long long>(OffsetY));
  const int eventLeft = SaturatingAdd(area.Left, -static_cast<long long>(OffsetX));
  // A handler may destroy the chart (and the canvas with it).
  const TLiveness::TWatch alive = Watch();
  {
    const TColor brush = Canvas.Brush()->Color();
    const TColor pen = Canvas.Pen()->Color();
    if (OnBeforeRenderData) OnBeforeRenderData(this, &Canvas, eventTop, eventLeft);
    if (alive.Dead()) return;
    Canvas.Brush()->SetColor(brush);
    Canvas.Pen()->SetColor(pen);
  }

  if (GridStyle() != GridStyleType::gsNone && !SkipGrid) DrawGrid(Canvas, OffsetX, OffsetY);

  pass.Start(ChartColor(), scale.PenWidth(LineWidth(), TPenStyle::psSolid));
  pass.MoveTo({OffsetX, OffsetY});

  // Visibility looked up once per pass rather than once per item; nothing the items draw
  // changes it.
  std::array<bool, 256> classShown;
  for (int c = 0; c < 256; ++c)
    classShown[static_cast<std::size_t>(c)] = ClassVisible(c);
  std::array<bool, MaxLayers> layerShown;
  for (int l = 1; l <= MaxLayers; ++l)
    layerShown[static_cast<std::size_t>(l - 1)] = LayerVisible(l);
  const auto shown = [&](const ItemRecord& Item) {
    const auto layer = static_cast<std::uint32_t>(Item.Layer) - 1u;
    return classShown[Item.ItemClass] && layer < MaxLayers && layerShown[layer];
  };

  const TPassMapping mapping(*this, OffsetX, OffsetY);
  TItemPainter painter(*this, pass, mapping, Monochrome);
  const auto penWidthFor = [&](const ItemRecord& Item) {
    const int width = painter.PenWidthOf(Item);
    if (width != pass.RememberedPenWidth()) {
      pass.FlushPolyline();
      pass.PenWidth(width);
    }
  };
  const TDisplayList& list = DisplayList();
  // Where older items, dropped since, left the pen.
  if (const ItemRecord* pen = list.CarriedPen(); pen != nullptr && shown(*pen)) painter.Draw(*pen);
  if (!RenderShortcuts().Runs) {
    for (const ItemRecord& item : list) {
      if (!shown(item)) continue;
      penWidthFor(item);
      painter.Draw(item);
    }
  } else {
    // Run by run: the items of a run share every attribute, so visibility and pen width are
    // settled once for all of them, and a long line-to run may be drawn in one piece. Stretches
    // that cannot reach the canvas are passed over as the list's index finds them.
    // Class 255 is never shown; the index keeps stretches holding such items opaque.
    bool allShown = true;
    for (int c = 0; c < ItemClassCount; ++c)
      allShown = allShown && classShown[static_cast<std::size_t>(c)];
    for (bool l : layerShown)
      allShown = allShown && l;
    TRunWalker walker(painter, pass, list);
    const int runs = list.RunCount();
    const int count = runs > 0 ? list.Run(runs - 1).First + list.Run(runs - 1).Count : 0;
    TStretchSkipper skipper(*this, painter, pass, list, count, allShown);
    int next = 0;  // the first item not yet drawn or passed over
    for (int r = 0; r < runs; ++r) {
      TDisplayList::TRunView run = list.Run(r);
      const int end = run.First + run.Count;
      if (end <= next) continue;
      if (const int from = skipper.Next(std::max(run.First, next)); from > run.First) {
        next = from;
        if (next >= end) {
          if (next < count) r = list.RunOf(next) - 1;
          continue;
        }
        run.First = next;
        run.Count = end - next;
        const TWorldPoint p = list.PointAt(next);
        run.Record.X = p.X;
        run.Record.Y = p.Y;
      }
      next = end;
      ItemRecord& item = run.Record;
      if (!shown(item)) continue;
      penWidthFor(item);
      if (walker.Draw(run)) continue;
      for (int i = run.First; i < end;) {
        int available = 0;
        const TWorldPoint* p = list.Points(i, end - i, available);
        int jump = -1;
        for (int k = 0; k < available; ++k) {
          if (const int at = skipper.Next(i + k); at != i + k) {
            jump = at;
            break;
          }
          item.X = p[k].X;
          item.Y = p[k].Y;
          painter.Draw(item);
        }
        if (jump >= 0) {
          next = jump;
          if (next < count) r = list.RunOf(next) - 1;
          break;
        }
        i += available;
      }
    }
  }
  pass.FlushPolyline();
  Canvas.Pen()->SetWidth(scale.Hairline(TPenStyle::psSolid));

  DrawTextLabels(Canvas, OffsetX, OffsetY);
  DrawLegend(Canvas, OffsetX, OffsetY);

  if (OnDataRendered) OnDataRendered(this, &Canvas, eventTop, eventLeft);
  if (alive.Dead()) return;

  // The frame lies on the outermost rows and columns of the one-pixel-larger chart bitmap.
  // Read again: the render events' handlers may have moved the margins.
  const TChartArea frame = PassArea();
  const int right = SaturatingAdd(OffsetX, frame.SpanX());
  const int bottom = SaturatingAdd(OffsetY, frame.SpanY());
  Canvas.Pen()->SetColor(ChartFrameColor());
  Canvas.Pen()->SetStyle(TPenStyle::psSolid);
  Canvas.MoveTo(OffsetX, OffsetY);
  Canvas.LineTo(right, OffsetY);
  Canvas.LineTo(right, bottom);
  Canvas.LineTo(OffsetX, bottom);
  Canvas.LineTo(OffsetX, OffsetY);
}

}  // namespace zrb
