// The main window of the demo: a panel of controls above one chart with two data layers.
#pragma once

#include <memory>

#include "plotvane/chart/ZrbPlotvane.h"
#include "plotvane/platform/Buttons.h"
#include "plotvane/platform/ExtCtrls.h"
#include "plotvane/platform/Forms.h"
#include "plotvane/platform/StdCtrls.h"

class TForm1 : public platform::TForm {
 public:
  // Builds the window from its stored description (MainFormDfm.cpp); it stays hidden until
  // shown.
  explicit TForm1(platform::TComponent* AOwner);

  // The components of the stored description, owned by the form; created in this order.
  zrb::TPlotvane* PV1 = nullptr;
  platform::TPanel* Panel1 = nullptr;
  platform::TBitBtn* BButExit = nullptr;
  platform::TCheckBox* CBoxMouseAffectsLayer1 = nullptr;
  platform::TCheckBox* CBoxMouseAffectsLayer2 = nullptr;
  platform::TRadioGroup* RGLayout = nullptr;
  platform::TRadioGroup* RGMouseAction = nullptr;
  platform::TBitBtn* BButZoom11 = nullptr;
  platform::TRadioGroup* RGGrid = nullptr;

  // Event handlers, bound by the stored description.
  void FormShow(platform::TObject* Sender);
  void BButExitClick(platform::TObject* Sender);
  void CBoxMouseAffectsLayer1Click(platform::TObject* Sender);
  void CBoxMouseAffectsLayer2Click(platform::TObject* Sender);
  void RGLayoutClick(platform::TObject* Sender);
  void RGMouseActionClick(platform::TObject* Sender);
  void BButZoom11Click(platform::TObject* Sender);
  void RGGridClick(platform::TObject* Sender);

 private:
  // Creates the components and sets every stored value, in stored order; runs inside the
  // platform's form-loading sequence.
  void ReadStoredDescription();
  void ReadChart();
  void ReadPanel();
};

// The 21 x 21 picture of the "Exit" button, 24-bit colours; its bottom-left pixel carries the
// colour the button shows as transparent.
std::unique_ptr<platform::TBitmap> MakeExitGlyph();

extern TForm1* Form1;
