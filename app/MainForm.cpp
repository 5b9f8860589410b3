#include "app/MainForm.h"

#include <cmath>

TForm1* Form1 = nullptr;

using zrb::GridStyleType;
using zrb::TMouseActMode;
using zrb::TrcLayout;

TForm1::TForm1(platform::TComponent* AOwner) : TForm(AOwner) {
  ReadState([this] { ReadStoredDescription(); });
}

void TForm1::FormShow(platform::TObject*) {
  PV1->ClearItems();

  // Layer 1: a sine whose amplitude grows along X. The arithmetic is extended; each coordinate
  // becomes a double only when it is handed over.
  PV1->SetCurrentLayer(1);
  PV1->SetDataColor(PV1->Scale1Y()->ColorScale());
  PV1->MoveTo(0, 0);
  constexpr long double step1 = 0.2L;
  constexpr float growth = 100.0f;
  for (int i = 1; i <= 490; ++i) {
    const long double x = step1 * i;
    const long double y = std::sin(x) * std::exp(i / static_cast<long double>(growth));
    PV1->LineTo(static_cast<double>(x), static_cast<double>(y));
  }

  // Layer 2: a Lissajous figure inside -1 .. 1.
  PV1->SetCurrentLayer(2);
  PV1->SetDataColor(PV1->Scale2Y()->ColorScale());
  PV1->MoveTo(static_cast<double>(std::cos(0.0L)), static_cast<double>(std::sin(0.0L)));
  constexpr long double stepX2 = 0.058L;
  constexpr long double stepY2 = 0.02L;
  for (int i = 1; i <= 490; ++i) {
    const long double x = std::cos(stepX2 * i);
    const long double y = std::sin(stepY2 * i);
    PV1->LineTo(static_cast<double>(x), static_cast<double>(y));
  }

  PV1->ShowItems();
}

void TForm1::BButExitClick(platform::TObject*) {
  Close();
}

void TForm1::CBoxMouseAffectsLayer1Click(platform::TObject*) {
  PV1->MouseAffectsLayer(1, CBoxMouseAffectsLayer1->Checked());
}

void TForm1::CBoxMouseAffectsLayer2Click(platform::TObject*) {
  PV1->MouseAffectsLayer(2, CBoxMouseAffectsLayer2->Checked());
}

void TForm1::RGLayoutClick(platform::TObject*) {
  switch (RGLayout->ItemIndex()) {
    case 0:
      PV1->SetStandardLayout(TrcLayout::rcl_X2Bottom_Y2Left);
      break;
    case 1:
      PV1->SetStandardLayout(TrcLayout::rcl_X1Bottom_Y2Both);
      break;
    case 2:
      PV1->SetStandardLayout(TrcLayout::rcl_X2Both_Y2Both);
      break;
    default:
      break;
  }
}

void TForm1::RGMouseActionClick(platform::TObject*) {
  // A plain store: the next press picks the new action up, nothing needs repainting.
  switch (RGMouseAction->ItemIndex()) {
    case 0:
      PV1->SetMouseAction(TMouseActMode::maPan);
      break;
    case 1:
      PV1->SetMouseAction(TMouseActMode::maZoomWindPos);
      break;
    default:
      break;
  }
}

void TForm1::BButZoom11Click(platform::TObject*) {
  PV1->AutoRange(1, 15.0);
  PV1->AutoRange(2, 15.0);
}

void TForm1::RGGridClick(platform::TObject*) {
  // The grid follows the ticks of the current layer, so choosing a layer's grid makes it current.
  switch (RGGrid->ItemIndex()) {
    case 0:
      PV1->SetGridStyle(GridStyleType::gsNone);
      break;
    case 1:
      PV1->SetGridStyle(GridStyleType::gsDotLines);
      PV1->SetCurrentLayer(1);
      break;
    case 2:
      PV1->SetGridStyle(GridStyleType::gsDotLines);
      PV1->SetCurrentLayer(2);
      break;
    default:
      break;
  }
}
