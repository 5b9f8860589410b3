// The settings of one axis of one layer: range, scale type and position, labels and caption.
// The chart copies them into the layer's scale control and maps world values through the range.
#pragma once

#include <memory>
#include <string>

#include "plotvane/base/DTLabel.h"
#include "plotvane/platform/Classes.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/scale/Scale.h"

namespace zrb {

enum class TScaleLocationHoriz { slTop, slBottom };
enum class TScaleLocationVert { slLeft, slRight };

// Every setter ends by calling OnChange unless its comment says otherwise. A new object is
// Loading until the owning chart has read its stored values; while Loading the Logarithmic
// setter does not check the range.
class TScaleProps : public platform::TPersistent {
 public:
  TScaleProps();
  ~TScaleProps() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  int CaptionPosX() const { return FCaptionPosX; }
  void SetCaptionPosX(int Value);
  int CaptionPosY() const { return FCaptionPosY; }
  void SetCaptionPosY(int Value);
  platform::TAlignment CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(platform::TAlignment Value);
  TScaleUnitAnchor CaptionAnchor() const { return FCaptionAnchor; }
  void SetCaptionAnchor(TScaleUnitAnchor Value);
  platform::TColor ColorScale() const { return FColorScale; }
  void SetColorScale(platform::TColor Value);
  TDTLabel* DateFormat() { return FDateFormat.get(); }
  const TDTLabel* DateFormat() const { return FDateFormat.get(); }
  // Takes over the given object's values; the owned object keeps its own change handler.
  void SetDateFormat(const TDTLabel* Value);
  int DecPlaces() const { return FDecPlaces; }
  // Clamped into -3..12.
  void SetDecPlaces(int Value);
  bool Logarithmic() const { return FLogarithmic; }
  // True is refused (but still notified) on a loaded object whose range reaches below 1e-100 or
  // whose labels are dates.
  void SetLogarithmic(bool Value);
  TFigType LabelType() const { return FLabelType; }
  // ftDateTime makes the axis linear; ftTime sets DecPlaces to 4.
  void SetLabelType(TFigType Value);
  platform::TFont* Font() { return &FFont; }
  const platform::TFont* Font() const { return &FFont; }
  // Copies Value into the owned font (which notifies by itself), then notifies.
  void SetFont(const platform::TFont* Value);
  int MinTicks() const { return FMinTicks; }
  void SetMinTicks(int Value);
  bool Loading() const { return FLoading; }
  // Not a published property: set by the owning chart; no notification.
  void SetLoading(bool Value) { FLoading = Value; }
  double RangeLow() const { return FRangeLow; }
  void SetRangeLow(double Value);
  double RangeHigh() const { return FRangeHigh; }
  void SetRangeHigh(double Value);
  bool ShortTicks() const { return FShortTicks; }
  void SetShortTicks(bool Value);
  const std::string& ScaleInscript() const { return FScaleInscript; }
  void SetScaleInscript(const std::string& Value);
  TScaleType ScaleType() const { return FScaleType; }
  // Used by the owning chart at creation; stores and notifies.
  void SetScaleType(TScaleType Value);
  // The horizontal position for sctXB and sctXT, the vertical one otherwise.
  int ScalePos() const;
  void SetScalePos(int Value);
  double MinRange() const { return FMinRange; }
  // Ignored up to 1e-100; a range narrower than the new minimum is widened about its centre.
  void SetMinRange(double Value);
  const std::string& UserTickText() const { return FUserTickText; }
  void SetUserTickText(const std::string& Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  // Copies every value except ScaleLocation, including the change handlers of this object and of
  // its date format; only the font copy notifies.
  void Assign(const platform::TPersistent* Source) override;
  void AssignTo(platform::TPersistent* Dest) const override;

  platform::TNotifyEvent OnChange;

 protected:
  void Changed();

  TScaleType FScaleType = TScaleType::sctXT;

 private:
  std::string FCaption;
  int FCaptionPosX = 0;
  int FCaptionPosY = 0;
  platform::TAlignment FCaptionAlignment = platform::TAlignment::taCenter;
  TScaleUnitAnchor FCaptionAnchor = TScaleUnitAnchor::uaSclTopLft;
  platform::TColor FColorScale = platform::clBlack;
  std::unique_ptr<TDTLabel> FDateFormat;
  int FDecPlaces = -2;
  bool FLogarithmic = false;
  TFigType FLabelType = TFigType::ftNum;
  platform::TFont FFont;
  int FMinTicks = 3;
  bool FLoading = true;
  double FRangeLow = 0.0;
  double FRangeHigh = 1.0;
  bool FShortTicks = true;
  std::string FScaleInscript;
  int FVertPos = 0;
  int FHorizPos = 0;
  double FMinRange = 1e-10;
  std::string FUserTickText;
  bool FVisible = false;

  friend class TCustomPlotvane;  // writes the range directly, without notification
};

class TScalePropsHoriz : public TScaleProps {
 public:
  TScalePropsHoriz();
  TScaleLocationHoriz ScaleLocation() const { return FScaleLocation; }
  // slTop selects sctXB, slBottom sctXT.
  void SetScaleLocation(TScaleLocationHoriz Value);

 private:
  TScaleLocationHoriz FScaleLocation = TScaleLocationHoriz::slBottom;
};

class TScalePropsVert : public TScaleProps {
 public:
  TScalePropsVert();
  TScaleLocationVert ScaleLocation() const { return FScaleLocation; }
  // slLeft selects sctYR, slRight sctYL.
  void SetScaleLocation(TScaleLocationVert Value);

 private:
  TScaleLocationVert FScaleLocation = TScaleLocationVert::slLeft;
};

}  // namespace zrb
