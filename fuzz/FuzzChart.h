// One public operation of a chart, chosen and given its arguments by the fuzzer's bytes, and the
// step that runs a few of them with one repaint and checks what must hold afterwards.
#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzSlot.h"
#include "plotvane/chart/Plotvane.h"

namespace fuzz {

using zrb::TPlotvane;

// Coordinates are drawn against the ranges of the chart's current layer, even when the item is
// then given another layer, so such an item may lie far outside that layer's own ranges.
inline zrb::ItemRecord RandomItem(TFuzzInput& In, const TPlotvane& C) {
  const int layer = C.CurrentLayer();
  const zrb::TScaleProps& x = *C.LayerScaleX(layer);
  const zrb::TScaleProps& y = *C.LayerScaleY(layer);
  // Seventeen kinds, indexed by a byte modulo 17: byte 20 gives index 3, which is kind 4.
  // Reordering or extending the table changes what every saved input builds.
  static constexpr std::uint8_t kinds[] = {1,  2,  3,  4,  5,  6,  7, 8, 9,
                                           12, 13, 14, 15, 16, 17, 0, 40};
  zrb::ItemRecord item;
  item.ItemKind = kinds[In.Byte() % std::size(kinds)];
  // Usually the layer the ranges were taken from. The rare draw reaches from -1 to 18, past both
  // ends of the layers 1 to 16 that operation 28 uses for joins.
  item.Layer = In.OneIn(16) ? In.Range(-1, 18) : layer;
  item.ItemClass = In.OneIn(8) ? In.Byte() : 0;
  item.X = In.Value(x.RangeLow(), x.RangeHigh());
  item.Y = In.Value(y.RangeLow(), y.RangeHigh());
  // The second pair is a corner, half axes or pixel offsets, by kind.
  if (In.Bool()) {
    item.X2 = In.Value(x.RangeLow(), x.RangeHigh());
    item.Y2 = In.Value(y.RangeLow(), y.RangeHigh());
  } else {
    // Taking 20 off the amount lets the offset point either way: an amount of 5 becomes -15.
    item.X2 = In.Amount(40) - 20;
    item.Y2 = In.Amount(40) - 20;
  }
  // The factor overlays the 16-bit value with itself shifted by one byte, so two random bytes
  // reach all three colour bytes: 0x1234 becomes 0x124634.
  item.Color = static_cast<platform::TColor>(In.Word16() * 0x101);
  item.FillColor = static_cast<platform::TColor>(In.Word16() * 0x10001);
  // Repeating one byte in all three places gives a grey: 0x80 becomes 0x808080. The factor of the
  // next line leaves the middle byte zero, giving 0x800080.
  item.EdgeColor1 = static_cast<platform::TColor>(In.Byte() * 0x10101);
  item.EdgeColor2 = static_cast<platform::TColor>(In.Byte() * 0x10001);
  item.PenStyle = static_cast<std::uint8_t>(In.Range(0, 8));
  // A small width is the rule, so that most items draw as ordinary lines; now and then any integer
  // goes in, negative or huge.
  item.LineWidth = In.OneIn(16) ? In.Int() : In.Range(0, 6);
  item.Hollow = In.Bool();
  item.EdgeStyle = static_cast<std::uint8_t>(In.Range(0, 7));
  item.Text.Set(In.Text());
  item.IntParam = In.OneIn(8) ? In.Int() : In.Range(-2, 20);
  item.Depth = In.OneIn(8) ? In.Int() : In.Range(0, 12);
  item.StyleByte = static_cast<std::uint8_t>(In.OneIn(8) ? In.Byte() : In.Range(0, 20));
  return item;
}

// Returns the chart's own axis, not a copy, so setters called on the result change the chart. The
// casts give both arms of the conditional one reference type. The reference must not be used once
// a handler has destroyed the chart.
inline zrb::TScaleProps& AnyAxis(TFuzzInput& In, TPlotvane& C, int Layer) {
  return In.Bool() ? static_cast<zrb::TScaleProps&>(*C.LayerScaleX(Layer))
                   : static_cast<zrb::TScaleProps&>(*C.LayerScaleY(Layer));
}

// A pixel of the control, now and then outside it.
inline platform::TPoint AnyPixel(TFuzzInput& In, const TPlotvane& C) {
  if (In.OneIn(32)) return {In.Int(), In.Int()};
  // Maps 0 to 255 onto the control plus a border of 20 pixels on each side. With a width of 200, 0
  // gives -20, 128 gives 100 and 255 gives 220, so places just outside the edges turn up as well.
  return {In.Range(0, 255) * (C.Width() + 40) / 255 - 20,
          In.Range(0, 255) * (C.Height() + 40) / 255 - 20};
}

// Starts from the view in force and changes one to three entries, so the other layers keep their
// ranges. The same entry may be picked twice; the second change then starts from the result of the
// first.
inline zrb::TChartView AnyView(TFuzzInput& In, const TPlotvane& C) {
  zrb::TChartView view = C.CurrentView();
  for (int n = In.Range(1, 3); n > 0; --n) {
    zrb::TLayerView& v = view[In.Range(0, zrb::MaxLayers - 1)];
    const double loX = v.LoX, hiX = v.HiX, loY = v.LoY, hiY = v.HiY;
    // Both ends of an axis are drawn from the same old range and independently of each other, so
    // nothing here keeps the low end below the high one. The braces fix the order in which input
    // bytes are used: low X, low Y, high X, high Y.
    v = {In.Value(loX, hiX), In.Value(loY, hiY), In.Value(loX, hiX), In.Value(loY, hiY)};
  }
  return view;
}

// Exports the chart to a file of the scratch folder and checks what must hold: the chart is as it
// was (items, size, ranges, picture) and the file reads back as the picture rendered at that size.
inline void ExportAndCheck(TFuzzInput& In, TPlotvane& C, bool Handlers) {
  // The mixed spellings exercise the choice of format by extension without regard to case; the
  // unusual extension and the name with none exercise what happens when no picture format is
  // named.
  static constexpr const char* names[] = {"a.png",  "b.BMP", "c.jpg", "d.svg", "e.pdf",
                                          "f.jpeg", "g.txt", "h",     "i.Png", "j.svg"};
  const std::string name = ScratchDir() + "/" + names[In.Byte() % std::size(names)];
  const int w = In.OneIn(4) ? 0 : In.Range(0, 400);
  const int h = In.OneIn(4) ? 0 : In.Range(0, 300);
  // Now and then at a resolution: 1.25 ... 3.
  const double scale = In.OneIn(4) ? 1 + In.Range(1, 8) / 4.0 : 1.0;
  // Taken before the first call that can paint, because a handler raised by any paint below may
  // destroy C. After that only this watch tells whether C can still be touched.
  const zrb::TLiveness::TWatch alive = C.Watch();
  const TItemsSnapshot items(C);
  const zrb::TChartView view = C.CurrentView();
  const int width = C.Width(), height = C.Height();
  platform::TBitmap before;
  // A copy of the picture as it stands before rendering and saving, so the comparison further down
  // covers the side effects of both calls.
  before.Assign(&C.ControlBitmap());
  platform::TBitmap rendered;
  // The reference for the file: rendered from the same chart at the same requested size, but
  // without the scale, just before saving.
  C.RenderPicture(rendered, w, h);
  if (alive.Dead()) return;
  // Names repeat between exports, so a file left by an earlier one could otherwise be read back as
  // the result of this one. Whether there was a file to remove does not matter.
  std::remove(name.c_str());
  bool saved = false;
  // A refusal of this type still goes on to the checks of the chart, since an export that fails
  // must leave it untouched too. Any other exception leaves the function and ends in the catch of
  // ChartOperation.
  try {
    C.SaveToFile(name, w, h, scale);
    saved = true;
  } catch (const zrb::EZRBPlotvaneError&) {
  }
  // Armed handlers may change items, size or ranges during the paint, so a difference would then
  // prove nothing about the export.
  if (alive.Dead() || Handlers) return;
  Check(TItemsSnapshot(C) == items, "export-keeps-items", name);
  Check(C.Width() == width && C.Height() == height, "export-keeps-size",
        name + ": " + std::to_string(width) + " x " + std::to_string(height) + " came back " +
            std::to_string(C.Width()) + " x " + std::to_string(C.Height()));
  Check(C.CurrentView() == view, "export-keeps-ranges", name);
  Check(SamePixels(before, C.ControlBitmap()), "export-keeps-chart", name + ": picture changed");
  if (!saved) return;
  // If the path has no dot, rfind gives npos, adding 1 wraps to 0 and ext becomes the whole path,
  // which matches none of the formats tested below.
  const std::string ext = name.substr(name.rfind('.') + 1);
  const auto is = [&](const char* e) { return strcasecmp(ext.c_str(), e) == 0; };
  // Vector files hold no pixels to compare, so they get a check of their own and skip the size
  // checks below.
  if (is("svg") || is("pdf")) {
    CheckVectorFile(name, is("svg"));
    return;
  }
  platform::TBitmap file;
  // Saving reported success, so a file that cannot be loaded is a failure to report and not an
  // error to swallow.
  try {
    file.LoadFromFile(name);
  } catch (const std::exception& e) {
    Check(false, "export-reads-back", name + ": " + e.what());
    return;
  }
  // With a scale, only the dimensions can be compared, because the reference was drawn without
  // one. Otherwise PNG and BMP keep every pixel and must match exactly, while the remaining
  // formats, such as the lossy JPEG, are held to the size alone.
  if (scale != 1.0) {
    const platform::TDeviceScale s(scale);
    Check(file.Width() == s.Size(rendered.Width()) && file.Height() == s.Size(rendered.Height()),
          "export-scaled-size", name + ": other size at a scale");
  } else if (is("png") || is("bmp"))
    Check(SamePixels(file, rendered), "export-reads-back", name + ": other pixels");
  else
    Check(file.Width() == rendered.Width() && file.Height() == rendered.Height(),
          "export-reads-back", name + ": other size");
  // A requested side of 0 sets no bound to test. The picture may come out larger than asked, but
  // not smaller.
  if (w > 0 && h > 0)
    Check(rendered.Width() >= w && rendered.Height() >= h, "export-size",
          std::to_string(w) + " x " + std::to_string(h) + " gave " +
              std::to_string(rendered.Width()) + " x " + std::to_string(rendered.Height()));
}

// Runs one operation on C; Other is a second chart for sharing and copying (may be null).
// Handlers tells that event handlers are armed, so the chart
// may change or vanish while it paints and the checks of painting stay off.
// Errors the operations are meant to raise (a logarithmic range that cannot be mapped, a join
// refused, a file that cannot be written) are part of the game and caught here.
inline void ChartOperation(TFuzzInput& In, TPlotvane& C, TPlotvane* Other, bool Handlers = false) {
  using namespace zrb;
  // Mostly one of four layers, so that successive operations meet on the same layer and build on
  // each other; the rare wider draw tries numbers at and past the ends.
  const int layer = In.OneIn(16) ? In.Range(-1, 18) : In.Range(1, 4);
  // References to the scales of the layer that is current on entry. They show range changes as
  // they happen, but keep to that layer if the operation switches the current one.
  const TScaleProps& xs = *C.LayerScaleX(C.CurrentLayer());
  const TScaleProps& ys = *C.LayerScaleY(C.CurrentLayer());
  // Handlers may destroy the chart in the middle of a step of several calls; the step stops.
  const TLiveness::TWatch alive = C.Watch();
  // Runs the calls from left to right and looks at the watch before each one. The arguments are
  // drawn inside the calls, so a skipped call uses up no input.
  const auto each = [&](auto&&... Calls) { ((alive.Dead() ? void() : Calls()), ...); };
  try {
    // Numbers 0 to 52 have a case and the other 11 of the 64 fall to the default; byte 200 gives
    // operation 8. Renumbering cases changes the meaning of every saved input.
    const int op = In.Byte() % 64;
    if (Tracing())
      std::fprintf(stderr, "fuzz: operation %d on chart %p\n", op, static_cast<void*>(&C));
    switch (op) {
      case 0:
      case 1:
        C.MoveTo(In.Value(xs.RangeLow(), xs.RangeHigh()), In.Value(ys.RangeLow(), ys.RangeHigh()));
        break;
      case 2:
      case 3:
      case 4: {
        // A run of line-to items, so the renderer's fast paths for runs get exercised.
        const int n = In.OneIn(8) ? In.Range(0, 255) * 8 : In.Range(1, 24);
        // The ends are copied so that the whole run is laid out over one range, even if a repaint
        // on the way changes the axis. A long run has up to 255 * 8 = 2040 items.
        const double lo = xs.RangeLow(), hi = xs.RangeHigh();
        const double ylo = ys.RangeLow(), yhi = ys.RangeHigh();
        const bool rising = In.Bool();
        for (int i = 0; i < n && !alive.Dead(); ++i) {
          // A rising run spaces X evenly and stops one step short of the high end: from 0 to 10
          // with 20 items, item 5 lies at 2.5 and the last at 9.5. Otherwise X jumps about within
          // the range.
          const double x = rising ? lo + (hi - lo) * i / std::max(n, 1) : In.Value(lo, hi);
          // Once the input is used up the rest of the run is flat at the low end, so a long run
          // needs no more bytes to finish.
          C.LineTo(x, In.Empty() ? ylo : In.Value(ylo, yhi));
        }
        break;
      }
      case 5:
      case 6:
        C.AppendItem(RandomItem(In, C));
        break;
      case 7:
        C.ClearItems();
        break;
      case 8:
        C.ShowItems();
        break;
      case 9: {
        const TItemsSnapshot items(C);
        C.Paint();
        if (!Handlers && !alive.Dead()) {
          Check(TItemsSnapshot(C) == items, "paint-keeps-items", "Paint");
          platform::TBitmap first;
          // The control's bitmap is redrawn by the second paint, so the first picture has to be
          // copied out before it. Nothing changes the chart in between, hence the two must be
          // equal.
          first.Assign(&C.ControlBitmap());
          C.Paint();
          Check(SamePixels(first, C.ControlBitmap()), "paint-repeats", "two paints differ");
        }
        break;
      }
      case 10:
        Did("autorange");
        C.AutoRange(In.OneIn(4) ? 0 : layer, In.Amount(20), In.Bool() ? 0 : In.Amount(10));
        break;
      case 11: {
        const TScaleProps& x = *C.LayerScaleX(layer);
        const TScaleProps& y = *C.LayerScaleY(layer);
        // Draws a value relative to the present range of the axis it is given. Low and high ends
        // are separate draws, so the new range may be narrow, wide or reversed.
        const auto v = [&](const TScaleProps& a) { return In.Value(a.RangeLow(), a.RangeHigh()); };
        const bool single = In.Bool();
        Did(single ? "single-layer-range" : "layer-range");
        if (single)
          C.SetSingleLayerRange(layer, v(x), v(y), v(x), v(y));
        else
          C.SetLayerRange(layer, v(x), v(y), v(x), v(y));
        break;
      }
      case 12: {
        TScaleProps& p = AnyAxis(In, C, layer);
        Did("axis-range");
        if (In.Bool())
          p.SetRangeLow(In.Value(p.RangeLow(), p.RangeHigh()));
        else
          p.SetRangeHigh(In.Value(p.RangeLow(), p.RangeHigh()));
        break;
      }
      case 13:
        AnyAxis(In, C, layer).SetLogarithmic(In.Bool());
        break;
      case 14: {
        Did("axis-settings");
        TScaleProps& p = AnyAxis(In, C, layer);
        each([&] { p.SetLabelType(static_cast<TFigType>(In.Range(0, 4))); },
             [&] { p.SetDecPlaces(In.Range(-4, 14)); }, [&] { p.SetMinTicks(In.Range(-1, 12)); },
             [&] { p.SetVisible(In.Bool()); },
             [&] {
               // Noted inside the call, so that no note is made when an earlier setter of this
               // group has cost the chart its life.
               Did("min-range");
               p.SetMinRange(In.OneIn(2) ? 0.0 : In.Amount(1));
             });
        break;
      }
      case 15: {
        TScaleProps& p = AnyAxis(In, C, layer);
        each([&] { p.SetScalePos(In.Int()); }, [&] { p.SetUserTickText(In.Text()); },
             [&] { p.SetScaleInscript(In.Text()); }, [&] { p.SetCaption(In.Text()); });
        break;
      }
      case 16:
        switch (In.Range(0, 4)) {
          case 0:
            C.SetMarginLeft(In.Int());
            break;
          case 1:
            C.SetMarginRight(In.Int());
            break;
          case 2:
            C.SetMarginTop(In.Int());
            break;
          case 3:
            C.SetMarginBottom(In.Int());
            break;
          default:
            each([&] { C.SetShadowWidth(In.Range(-2, 40)); },
                 [&] { C.SetShadowStyle(static_cast<TShadowStyle>(In.Range(0, 1))); });
            break;
        }
        break;
      case 17: {
        int w, h;
        ChartSize(In, w, h);
        // Replaces the reasonable size with any two integers, including negative and enormous
        // ones.
        if (In.OneIn(16)) w = In.Int(), h = In.Int();
        C.SetBounds(In.Range(-8, 8), In.Range(-8, 8), w, h);
        break;
      }
      case 18:
        C.SetIsometric(In.Bool());
        break;
      case 19:
        // The grid steps are sometimes drawn from 0 down to -4, because a step that is not
        // positive must not keep the drawing of the grid from ending.
        each([&] { C.SetGridStyle(static_cast<GridStyleType>(In.Range(0, 7))); },
             [&] { C.SetGridDx(In.OneIn(4) ? -In.Range(0, 4) : In.Amount(0.5)); },
             [&] { C.SetGridDy(In.OneIn(4) ? -In.Range(0, 4) : In.Amount(0.5)); });
        break;
      case 20:
        C.SetCurrentLayer(layer);
        break;
      case 21:
        each([&] { C.SetCaption(In.Text()); }, [&] { C.SetCaptionPosX(In.Int()); },
             [&] { C.SetCaptionPosY(In.Int()); },
             [&] { C.SetCaptionAnchorHoriz(static_cast<TCaptionAnchorHoriz>(In.Range(0, 4))); },
             [&] { C.SetCaptionAnchorVert(static_cast<TCaptionAnchorVert>(In.Range(0, 4))); });
        break;
      case 22:
        C.SetLineWidth(In.OneIn(8) ? In.Byte() : static_cast<std::uint8_t>(In.Range(0, 5)));
        C.SetPenStyle(static_cast<platform::TPenStyle>(In.Range(0, 6)));
        C.SetDataColor(static_cast<platform::TColor>(In.Word16() * 0x101));
        if (In.OneIn(4)) C.SetClassDefault(In.Byte());
        break;
      case 23:
        C.SetAvoidDuplicateMarks(In.Bool());
        break;
      case 24:
        C.SetLayerVisible(layer, In.Bool());
        break;
      case 25:
        C.SetAllocSize(In.OneIn(4) ? In.Int() : In.Range(1, 64));
        break;
      case 26: {
        // Positions come from the ranges of the current layer, while the last call may move the
        // crosshair to another one, where the same position can lie out of range.
        TCrossHair& ch = *C.CrossHair(In.Range(1, 4));
        each([&] { ch.SetMode(static_cast<TCrossHMode>(In.Range(0, 4))); },
             [&] { ch.SetPosX(In.Value(xs.RangeLow(), xs.RangeHigh())); },
             [&] { ch.SetPosY(In.Value(ys.RangeLow(), ys.RangeHigh())); },
             [&] { ch.SetLineWid(In.OneIn(16) ? In.Int() : In.Range(0, 6)); },
             [&] { ch.SetLineType(static_cast<platform::TPenStyle>(In.Range(0, 6))); },
             [&] { ch.SetLayer(layer); });
        break;
      }
      case 27: {
        TTextLabel& label = *C.TextLabel(In.Range(1, 30));
        // Drawn once ahead of the calls, because the kind of X position chosen below depends on
        // it.
        const TTxtLblAttachMode attach = static_cast<TTxtLblAttachMode>(In.Range(0, 3));
        each([&] { label.SetMode(static_cast<TTxtLblMode>(In.Range(0, 4))); },
             [&] { label.SetVisible(!In.OneIn(4)); }, [&] { label.SetCaption(In.Text()); },
             [&] { label.SetAttachToData(attach); },
             [&] {
               // A label attached in both directions gets an X within the data range; for the
               // other modes a further bit chooses between that and any integer.
               label.SetPosX(attach == TTxtLblAttachMode::tlamBoth || In.Bool()
                                 ? In.Value(xs.RangeLow(), xs.RangeHigh())
                                 : In.Int());
             },
             [&] { label.SetPosY(In.Value(ys.RangeLow(), ys.RangeHigh())); },
             [&] { label.SetShadowDx(In.Range(-8, 8)); }, [&] { label.SetLayer(layer); });
        break;
      }
      case 28:
        if (In.Bool())
          C.JointLayers()->SetXControlledBy(In.Range(1, 16), In.Range(0, 17));
        else
          C.JointLayers()->SetYControlledBy(In.Range(1, 16), In.Range(0, 17));
        break;
      case 29:
        if (!MayRunCostly()) break;
        C.SetStandardLayout(static_cast<TrcLayout>(In.Range(0, 6)));
        break;
      case 30:
        C.SetAutoRedraw(In.Bool());
        break;
      case 31:
        // Sharing is set up in either direction, so each chart can be the source or the borrower,
        // and links may be asked for while the opposite one exists.
        if (Other) (In.Bool() ? C.SetUseDataOf(Other) : Other->SetUseDataOf(&C));
        break;
      case 32:
        // Either ends the sharing or asks the chart to use its own data, the shortest possible
        // cycle.
        C.SetUseDataOf(In.OneIn(4) ? &C : nullptr);
        break;
      case 33:
        if (!MayRunCostly() || !Other) break;
        // This function knows charts and not their slots, so it marks every slot. The rethrow
        // hands the error to the outer catch, which ends this operation but not the step.
        try {
          C.Assign(Other);
        } catch (const std::exception&) {
          // A copy cut short by the source's error leaves C half copied: neither chart is
          // reused.
          for (TChartSlot* slot : TChartSlot::All())
            slot->Dirty = true;
          throw;
        }
        break;
      case 34:
        each([&] { C.BackGroundImg()->SetAreaMode(static_cast<TBGAreaMode>(In.Range(0, 7))); },
             [&] { C.BackGroundImg()->SetAreaLeft(In.Value(xs.RangeLow(), xs.RangeHigh())); });
        break;
      case 35:
        each([&] { C.SetChartColor(static_cast<platform::TColor>(In.Word16() * 0x100)); },
             [&] { C.SetTextBkStyle(static_cast<TTextBkg>(In.Range(0, 1))); });
        break;
      case 36:
        C.SetVisible(!In.OneIn(4));
        break;
      case 37:
        C.MouseAffectsLayer(layer, In.Bool());
        break;
      // --- navigation: wheel, zoom about a point, view history, keys ---
      case 38:
        Did("zoom");
        each([&] { C.SetWheelZoom(!In.OneIn(4)); },
             [&] { C.SetWheelZoomFactor(In.OneIn(2) ? 1.25 : In.Amount(4)); },
             [&] { C.SetWheelZoomDirection(static_cast<TWheelZoomDirection>(In.Range(0, 2))); });
        break;
      case 39:
      case 40: {
        Did("zoom");
        const platform::TPoint at = AnyPixel(In, C);
        // One notch of a wheel is 120. The extra 40 gives deltas that are no whole notch, such as
        // -1 * 120 + 40 = -80, and the rare draw takes any integer.
        const int delta = In.OneIn(8) ? In.Int() : In.Range(-4, 4) * 120 + In.Range(0, 1) * 40;
        platform::TShiftState shift;
        if (In.OneIn(4)) shift.Include(platform::TShiftStateItem::ssCtrl);
        // AnyPixel gives client coordinates, while a wheel message carries its place in screen
        // coordinates.
        C.DoMouseWheel(shift, delta, C.ClientToScreen(at));
        break;
      }
      case 41: {
        Did("zoom");
        const platform::TPoint at = AnyPixel(In, C);
        C.ZoomAtPixel(at.X, at.Y, In.OneIn(2) ? 1.0 / In.Amount(2) : In.Amount(4),
                      static_cast<TWheelZoomDirection>(In.Range(0, 2)));
        break;
      }
      case 42:
        each([&] { C.SetViewHistory(!In.OneIn(4)); },
             [&] {
               if (In.OneIn(4)) C.SetViewHistoryDepth(In.OneIn(2) ? In.Range(-1, 6) : In.Int());
             });
        break;
      case 43:
      case 44:
        Did("history");
        if (Tracing())
          std::fprintf(stderr, "fuzz: history %d of %d, on %d\n", C.ViewHistoryIndex(),
                       C.ViewHistoryCount(), C.ViewHistory());
        switch (In.Range(0, 5)) {
          case 0:
          case 1:
            C.ZoomBack();
            break;
          case 2:
            C.ZoomForward();
            break;
          case 3:
            C.ZoomHome();
            break;
          case 4:
            C.RecordView();
            break;
          default:
            C.ClearViewHistory();
            break;
        }
        break;
      case 45:
        Did("view");
        C.ApplyView(AnyView(In, C));
        break;
      case 46:
      case 47: {
        Did("zoom");
        static constexpr std::uint16_t keys[] = {platform::VK_LEFT,
                                                 platform::VK_RIGHT,
                                                 platform::VK_UP,
                                                 platform::VK_DOWN,
                                                 platform::VK_ADD,
                                                 platform::VK_SUBTRACT,
                                                 platform::VK_BACK,
                                                 platform::VK_HOME,
                                                 platform::VK_TAB,
                                                 platform::VK_OEM_PLUS,
                                                 platform::VK_OEM_MINUS,
                                                 platform::VK_ESCAPE,
                                                 platform::VK_SPACE,
                                                 platform::VK_RETURN,
                                                 'A',
                                                 0};
        if (In.OneIn(8)) C.SetKeyboardNavigation(In.Bool());
        // Switching keyboard navigation may already have run a handler that destroyed the chart,
        // so KeyDown and KeyPress must not be reached then.
        if (alive.Dead()) break;
        platform::TShiftState shift;
        if (In.OneIn(4)) shift.Include(platform::TShiftStateItem::ssShift);
        // A local copy, because KeyDown takes the key by reference and a handler may set it to 0;
        // the table stays as it is. The character below is copied for the same reason.
        std::uint16_t key = keys[In.Byte() % std::size(keys)];
        if (In.Bool()) {
          C.KeyDown(key, shift);
        } else {
          static constexpr char chars[] = {'+', '-', '=', 'a', '\b', '\r', ' ', '\0'};
          char c = chars[In.Byte() % std::size(chars)];
          C.KeyPress(c);
        }
        break;
      }
      // --- pictures: files, clipboard, off-screen ---
      case 48:
      case 49: {
        if (!MayRunCostly()) break;
        // With the fault known, the handlers the export's paint raises destroy no chart.
        const bool spared = SpareCharts();
        if (Handlers && KnownFault("destroy-in-export")) SpareCharts() = true;
        if (op == 48)
          ExportAndCheck(In, C, Handlers);
        else
          C.CopyToClipboard(In.Range(0, 300), In.Range(0, 200));
        // Puts back the value found on entry and not simply false: a handler can start an export
        // inside another export, and the inner one must not end the sparing of the outer.
        SpareCharts() = spared;
        break;
      }
      case 50: {
        const TItemsSnapshot items(C);
        const TChartView view = C.CurrentView();
        platform::TBitmap picture;
        const int w = In.Range(0, 300), h = In.Range(0, 200);
        C.RenderPicture(picture, w, h);
        // Rendering off screen may touch neither items nor ranges, whatever size was asked for,
        // including 0.
        if (!Handlers && !alive.Dead())
          Check(TItemsSnapshot(C) == items && C.CurrentView() == view, "render-keeps-chart",
                "RenderPicture");
        break;
      }
      case 51: {
        double xlo, ylo, xhi, yhi;
        // The four results are not looked at. The operation is there to run the search for extents
        // on any state of the chart, including layers with no data or unusual numbers.
        C.GetDataExtents(layer, In.Amount(20), In.Amount(10), xlo, ylo, xhi, yhi);
        break;
      }
      case 52: {
        // A screen of another ratio: the device picture, where the chart draws one, has the
        // device size, and the control's own picture stays what a logical paint draws.
        const double ratio = In.Range(0, 28) / 8.0;
        Did("device-ratio");
        // The ratio runs from 0 to 3.5 in steps of an eighth, for example 12 / 8 = 1.5, so it
        // covers fractions and values below 1 as well as whole ratios.
        C.SetDeviceRatio(ratio);
        C.Paint();
        if (!Handlers && !alive.Dead()) {
          // The chart need not have a device picture at every ratio; without one there is no size
          // to check.
          if (const platform::TBitmap* d = C.DevicePicture()) {
            const platform::TDeviceScale s(ratio);
            Check(d->Width() == s.Size(C.Width()) && d->Height() == s.Size(C.Height()),
                  "device-picture-size",
                  "at " + std::to_string(ratio) + ": " + std::to_string(d->Width()) + " x " +
                      std::to_string(d->Height()) + " for " + std::to_string(C.Width()) + " x " +
                      std::to_string(C.Height()));
          }
          platform::TBitmap device;
          // Keeps the control's picture as painted at the ratio. The same chart is then painted at
          // ratio 1, and the two must agree pixel for pixel.
          device.Assign(&C.ControlBitmap());
          C.SetDeviceRatio(1);
          C.Paint();
          Check(SamePixels(device, C.ControlBitmap()), "device-keeps-logical",
                "the control's picture changed with the ratio");
        }
        // Without handlers the check above has already gone back to 1. With them the ratio is
        // still set here, and the random bit lets some later steps run with it.
        if (!alive.Dead() && In.Bool()) C.SetDeviceRatio(1);
        break;
      }
      default: {
        // The commonest operation: a point of data with the current attributes.
        const int n = In.Range(1, 4);
        for (int i = 0; i < n && !alive.Dead(); ++i)
          C.LineTo(In.Value(xs.RangeLow(), xs.RangeHigh()),
                   In.Value(ys.RangeLow(), ys.RangeHigh()));
        break;
      }
    }
  } catch (const std::exception&) {
  }
}

// Runs a few operations as one step: painting held back while they run, so the step costs one
// repaint instead of one per setter, then the checks.
template <class TOps>
void Step(TFuzzInput& In, TPlotvane& C, TOps&& Ops) {
  const zrb::TLiveness::TWatch alive = C.Watch();
  // In the remaining steps each setter repaints on its own, so the paths that painting in one
  // batch would skip are run too.
  const bool batch = !In.OneIn(4);
  if (batch) C.SetSuppressPaint(true);
  // The operations may destroy C through a handler. From here on it is touched only after asking
  // the watch.
  Ops();
  try {
    // Lifting the hold can repaint and raise what painting raises, such as a range that cannot be
    // mapped. The error is dropped here so that the checks below still run.
    if (batch && !alive.Dead()) C.SetSuppressPaint(false);
  } catch (const std::exception&) {
  }
  // All slots are checked and not just C, because sharing, copying and handlers can change the
  // other chart as well. A slot emptied by a handler is passed over.
  for (const TChartSlot* slot : TChartSlot::All())
    if (slot->Chart) CheckChart(*slot->Chart);
  // Cleared after the checks and not before, so that what the operations noted with Did is still
  // there while the charts are checked and does not carry over into the next step.
  StepKinds().clear();
}

}  // namespace fuzz
