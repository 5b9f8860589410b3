// One public operation of a chart, chosen and given its arguments by the fuzzer's bytes.
#pragma once

#include <exception>
#include <memory>

#include "FuzzInput.h"
#include "plotvane/chart/Plotvane.h"

namespace fuzz {

using zrb::TPlotvane;

// A chart as a window shows it: its window created, painting allowed, at a modest size.
inline std::unique_ptr<TPlotvane> MakeChart(TFuzzInput& In) {
  auto chart = std::make_unique<TPlotvane>(nullptr);
  chart->SetBounds(0, 0, In.Range(0, 400), In.Range(0, 300));
  chart->CreateWnd();
  return chart;
}

inline zrb::ItemRecord RandomItem(TFuzzInput& In) {
  zrb::ItemRecord item;
  item.ItemKind = static_cast<std::uint8_t>(In.Range(0, 40));
  item.Layer = In.Range(-1, 18);
  item.ItemClass = In.Byte();
  item.X = In.Double();
  item.Y = In.Double();
  item.X2 = In.Double();
  item.Y2 = In.Double();
  item.Color = static_cast<platform::TColor>(In.Word());
  item.FillColor = static_cast<platform::TColor>(In.Word());
  item.PenStyle = static_cast<std::uint8_t>(In.Range(0, 8));
  item.LineWidth = In.Bool() ? In.Range(0, 8) : In.Int();
  item.Hollow = In.Bool();
  item.EdgeStyle = static_cast<std::uint8_t>(In.Range(0, 7));
  item.Text.Set(In.Text());
  item.IntParam = In.Int();
  item.Depth = In.Int();
  item.StyleByte = In.Byte();
  return item;
}

// Runs one operation on Chart; Other is a second chart for sharing and copying (may be null).
// Errors the operations are meant to raise (a logarithmic range that cannot be mapped, a join
// refused) are part of the game and caught here.
inline void ChartOperation(TFuzzInput& In, TPlotvane& C, TPlotvane* Other) {
  using namespace zrb;
  const int layer = In.Range(0, 17);
  // Handlers may destroy the chart in the middle of a step of several calls; the step stops.
  const zrb::TLiveness::TWatch alive = C.Watch();
  const auto each = [&](auto&&... Calls) { ((alive.Dead() ? void() : Calls()), ...); };
  try {
    switch (In.Range(0, 53)) {
      case 0:
        C.MoveTo(In.Double(), In.Double());
        break;
      case 1:
        C.LineTo(In.Double(), In.Double());
        break;
      case 2:
        C.AppendItem(RandomItem(In));
        break;
      case 3:
        C.ClearItems();
        break;
      case 4:
        C.ShowItems();
        break;
      case 5:
        C.Paint();
        break;
      case 6:
        C.AutoRange(layer, In.Double(), In.Bool() ? 0 : In.Double());
        break;
      case 7:
        C.SetSingleLayerRange(layer, In.Double(), In.Double(), In.Double(), In.Double());
        break;
      case 8:
        C.SetLayerRange(In.Range(1, 16), In.Double(), In.Double(), In.Double(), In.Double());
        break;
      case 9:
        C.SetMarginLeft(In.Int());
        break;
      case 10:
        C.SetMarginRight(In.Int());
        break;
      case 11:
        C.SetMarginTop(In.Int());
        break;
      case 12:
        C.SetMarginBottom(In.Int());
        break;
      case 13:
        C.SetShadowWidth(In.Int());
        break;
      case 14:
        C.SetBounds(In.Int(), In.Int(), In.Range(-10, 500), In.Range(-10, 400));
        break;
      case 15:
        C.SetIsometric(In.Bool());
        break;
      case 16:
        C.SetGridStyle(static_cast<GridStyleType>(In.Range(0, 7)));
        break;
      case 17:
        C.SetGridDx(In.Double());
        break;
      case 18:
        C.SetGridDy(In.Double());
        break;
      case 19:
        C.SetCurrentLayer(layer);
        break;
      case 20:
        C.SetCaption(In.Text());
        break;
      case 21:
        C.SetCaptionPosX(In.Int());
        break;
      case 22:
        C.SetCaptionAnchorHoriz(static_cast<TCaptionAnchorHoriz>(In.Range(0, 4)));
        break;
      case 23:
        C.SetLineWidth(In.Byte());
        break;
      case 24:
        C.SetPenStyle(static_cast<platform::TPenStyle>(In.Range(0, 6)));
        break;
      case 25:
        C.SetDataColor(static_cast<platform::TColor>(In.Word()));
        break;
      case 26:
        C.SetAvoidDuplicateMarks(In.Bool());
        break;
      case 27:
        C.SetLayerVisible(layer, In.Bool());
        break;
      case 28:
        C.SetAllocSize(In.Int());
        break;
      case 29: {
        TCrossHair& ch = *C.CrossHair(In.Range(1, 4));
        each([&] { ch.SetMode(static_cast<TCrossHMode>(In.Range(0, 4))); },
             [&] { ch.SetPosX(In.Double()); }, [&] { ch.SetPosY(In.Double()); },
             [&] { ch.SetLineWid(In.Bool() ? In.Range(0, 9) : In.Int()); },
             [&] { ch.SetLineType(static_cast<platform::TPenStyle>(In.Range(0, 6))); },
             [&] { ch.SetLayer(layer); });
        break;
      }
      case 30: {
        TTextLabel& label = *C.TextLabel(In.Range(1, 30));
        each([&] { label.SetMode(static_cast<TTxtLblMode>(In.Range(0, 4))); },
             [&] { label.SetVisible(In.Bool()); }, [&] { label.SetCaption(In.Text()); },
             [&] { label.SetPosX(In.Double()); }, [&] { label.SetPosY(In.Double()); },
             [&] { label.SetAttachToData(static_cast<TTxtLblAttachMode>(In.Range(0, 3))); },
             [&] { label.SetShadowDx(In.Int()); });
        break;
      }
      case 31: {
        TScaleProps& p = In.Bool() ? static_cast<TScaleProps&>(*C.LayerScaleX(layer))
                                   : static_cast<TScaleProps&>(*C.LayerScaleY(layer));
        each([&] { p.SetRangeLow(In.Double()); }, [&] { p.SetRangeHigh(In.Double()); });
        break;
      }
      case 32: {
        TScaleProps& p = In.Bool() ? static_cast<TScaleProps&>(*C.LayerScaleX(layer))
                                   : static_cast<TScaleProps&>(*C.LayerScaleY(layer));
        p.SetLogarithmic(In.Bool());
        break;
      }
      case 33: {
        TScaleProps& p = In.Bool() ? static_cast<TScaleProps&>(*C.LayerScaleX(layer))
                                   : static_cast<TScaleProps&>(*C.LayerScaleY(layer));
        each([&] { p.SetLabelType(static_cast<TFigType>(In.Range(0, 4))); },
             [&] { p.SetDecPlaces(In.Int()); }, [&] { p.SetMinTicks(In.Int()); },
             [&] { p.SetVisible(In.Bool()); }, [&] { p.SetMinRange(In.Double()); });
        break;
      }
      case 34: {
        TScaleProps& p = In.Bool() ? static_cast<TScaleProps&>(*C.LayerScaleX(layer))
                                   : static_cast<TScaleProps&>(*C.LayerScaleY(layer));
        each([&] { p.SetScalePos(In.Int()); }, [&] { p.SetUserTickText(In.Text()); },
             [&] { p.SetScaleInscript(In.Text()); }, [&] { p.SetCaption(In.Text()); });
        break;
      }
      case 35:
        if (In.Bool())
          C.JointLayers()->SetXControlledBy(In.Range(1, 16), In.Range(0, 17));
        else
          C.JointLayers()->SetYControlledBy(In.Range(1, 16), In.Range(0, 17));
        break;
      case 36:
        C.SetStandardLayout(static_cast<TrcLayout>(In.Range(0, 6)));
        break;
      case 37:
        C.SetAutoRedraw(In.Bool());
        break;
      case 38:
        C.SetUseDataOf(In.Bool() ? nullptr : (In.Bool() ? Other : &C));
        break;
      case 39:
        if (Other) (In.Bool() ? Other->SetUseDataOf(&C) : Other->ShowItems());
        break;
      case 40:
        if (Other) C.Assign(Other);
        break;
      case 41:
        C.BackGroundImg()->SetAreaMode(static_cast<TBGAreaMode>(In.Range(0, 7)));
        break;
      case 42:
        C.BackGroundImg()->SetAreaLeft(In.Double());
        break;
      case 43:
        C.SetChartColor(static_cast<platform::TColor>(In.Word()));
        break;
      case 44:
        C.SetVisible(In.Bool());
        break;
      case 45:
        C.SetTextBkStyle(static_cast<TTextBkg>(In.Range(0, 1)));
        break;
      case 47:
        C.SetWheelZoom(In.Bool());
        C.DoMouseWheel(platform::TShiftState{}, In.Range(-480, 480),
                       C.ClientToScreen({In.Range(-20, 420), In.Range(-20, 320)}));
        break;
      case 48:
        C.ZoomAtPixel(In.Int(), In.Int(), In.Double(),
                      static_cast<TWheelZoomDirection>(In.Range(0, 2)));
        break;
      case 49:
        C.SetViewHistory(In.Bool());
        break;
      case 50:
        if (In.Bool())
          C.ZoomBack();
        else
          C.ZoomForward();
        break;
      case 51: {
        C.SetKeyboardNavigation(In.Bool());
        std::uint16_t key = static_cast<std::uint16_t>(In.Range(0x08, 0x6D));
        C.KeyDown(key, platform::TShiftState{});
        break;
      }
      case 52: {
        platform::TBitmap picture;
        C.RenderPicture(picture, In.Range(0, 300), In.Range(0, 200));
        break;
      }
      case 46:
        C.MouseAffectsLayer(layer, In.Bool());
        break;
      default: {
        // A batch of line-to items, so longer runs and their fast paths get exercised.
        const int n = In.Range(0, 64);
        for (int i = 0; i < n && !alive.Dead(); ++i)
          C.LineTo(In.Double(), In.Double());
        break;
      }
    }
  } catch (const std::exception&) {
  }
}

}  // namespace fuzz
