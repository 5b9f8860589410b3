// The settings of one axis of one layer: range, scale type and position, labels and caption.
// The chart copies them into the layer's scale control and maps world values through the range.
#pragma once

#include <memory>
#include <string>

#include "plotvane/base/DTLabel.h"
#include "plotvane/platform/Classes.h"
#include "plotvane/platform/Export.h"
#include "plotvane/platform/Graphics.h"
#include "plotvane/scale/Scale.h"

namespace zrb {

// The side of the chart area an X or Y axis is drawn on.
enum class TScaleLocationHoriz { slTop, slBottom };
enum class TScaleLocationVert { slLeft, slRight };

// The values of an axis's settings as plain groups (see ScaleSettings.h): the caption and the
// labels as the scale control has them, the range with its smallest span, and where and whether
// the axis is drawn. The date format and the font are objects of their own.
struct TScalePropsSettings {
  TScaleCaption Caption{.Caption = {}, .CaptionPosX = 0, .CaptionPosY = 0};
  TScaleLabels Labels;
  TScaleRange Range{.RangeHigh = 1.0};
  double MinRange = 1e-10;
  platform::TColor ColorScale = platform::clBlack;
  TScaleType ScaleType = TScaleType::sctXT;
  // ScalePos of an X axis, and of a Y axis.
  int HorizPos = 0;
  int VertPos = 0;
  bool Visible = false;
  bool Loading = true;
  bool operator==(const TScalePropsSettings&) const = default;
};

// Every setter ends by calling OnChange unless its comment says otherwise. A new object is
// Loading until the owning chart has read its stored values; while Loading the Logarithmic
// setter does not check the range.
class PLOTVANE_EXPORT TScaleProps : public platform::TPersistent {
 public:
  TScaleProps();
  ~TScaleProps() override;

  // The axis caption, its offset in pixels, alignment and anchor along the scale.
  const std::string& Caption() const { return FSettings.Caption.Caption; }
  void SetCaption(const std::string& Value);
  int CaptionPosX() const { return FSettings.Caption.CaptionPosX; }
  void SetCaptionPosX(int Value);
  int CaptionPosY() const { return FSettings.Caption.CaptionPosY; }
  void SetCaptionPosY(int Value);
  platform::TAlignment CaptionAlignment() const { return FSettings.Caption.CaptionAlignment; }
  void SetCaptionAlignment(platform::TAlignment Value);
  TScaleUnitAnchor CaptionAnchor() const { return FSettings.Caption.CaptionAnchor; }
  void SetCaptionAnchor(TScaleUnitAnchor Value);
  // Colour of the scale line, ticks and labels.
  platform::TColor ColorScale() const { return FSettings.ColorScale; }
  void SetColorScale(platform::TColor Value);
  // How date and time labels are written.
  TDTLabel* DateFormat() { return FDateFormat.get(); }
  const TDTLabel* DateFormat() const { return FDateFormat.get(); }
  // Takes over the given object's values; the owned object keeps its own change handler.
  void SetDateFormat(const TDTLabel* Value);
  // Decimal places of the labels; negative values choose them from the tick step (default -2).
  int DecPlaces() const { return FSettings.Labels.DecPlaces; }
  // Clamped into -3..12.
  void SetDecPlaces(int Value);
  // Whether the axis is logarithmic (linear by default); both range ends must then be above zero.
  bool Logarithmic() const { return FSettings.Range.Logarithmic; }
  // True is refused (but still notified) on a loaded object whose range reaches below 1e-100 or
  // whose labels are dates.
  void SetLogarithmic(bool Value);
  // The kind of tick labels: none, numbers (default), time, date and time, or UserTickText.
  TFigType LabelType() const { return FSettings.Labels.LabelType; }
  // ftDateTime makes the axis linear; ftTime sets DecPlaces to 4.
  void SetLabelType(TFigType Value);
  // The labels' font.
  platform::TFont* Font() { return &FFont; }
  const platform::TFont* Font() const { return &FFont; }
  // Copies Value into the owned font (which notifies by itself), then notifies.
  void SetFont(const platform::TFont* Value);
  // The fewest labelled ticks the axis shows (default 3).
  int MinTicks() const { return FSettings.Labels.MinTicks; }
  void SetMinTicks(int Value);
  // True until the owning chart has read its stored values.
  bool Loading() const { return FSettings.Loading; }
  // Not a published property: set by the owning chart; no notification.
  void SetLoading(bool Value) { FSettings.Loading = Value; }
  // The world values at the axis's left (bottom) and right (top) end of the chart area, 0 and 1 by
  // default; a setter that would make the span narrower than MinRange moves the other end.
  double RangeLow() const { return FSettings.Range.RangeLow; }
  void SetRangeLow(double Value);
  double RangeHigh() const { return FSettings.Range.RangeHigh; }
  void SetRangeHigh(double Value);
  // Whether short ticks are drawn between the labelled ones (default on).
  bool ShortTicks() const { return FSettings.Labels.ShortTicks; }
  void SetShortTicks(bool Value);
  // Wraps every numeric label: "&" stands for the number ("& V" gives "2.5 V"); without "&"
  // it is a prefix.
  const std::string& ScaleInscript() const { return FSettings.Labels.ScaleInscript; }
  void SetScaleInscript(const std::string& Value);
  // Side and orientation of the scale, derived from ScaleLocation.
  TScaleType ScaleType() const { return FSettings.ScaleType; }
  // Used by the owning chart at creation; stores and notifies.
  void SetScaleType(TScaleType Value);
  // The horizontal position for sctXB and sctXT, the vertical one otherwise.
  int ScalePos() const;
  // Held within +-MaxScalePos pixels.
  void SetScalePos(int Value);
  static constexpr int MaxScalePos = 32767;
  // The smallest span the range may have (default 1e-10).
  double MinRange() const { return FSettings.MinRange; }
  // Ignored up to 1e-100; a range narrower than the new minimum is widened about its centre.
  void SetMinRange(double Value);
  // The tick texts for LabelType ftUserText, separated by "|"; the last one repeats.
  const std::string& UserTickText() const { return FSettings.Labels.UserTickText; }
  void SetUserTickText(const std::string& Value);
  // Whether the scale is drawn (off by default; the layout presets switch it on).
  bool Visible() const { return FSettings.Visible; }
  void SetVisible(bool Value);

  // Copies every value except ScaleLocation, including the change handlers of this object and of
  // its date format; only the font copy notifies.
  void Assign(const platform::TPersistent* Source) override;
  void AssignTo(platform::TPersistent* Dest) const override;

  // Raised by every setter; the owning chart repaints from it.
  platform::TNotifyEvent OnChange;

 protected:
  void Changed();

  // Every value Assign copies as a whole; ScaleType is also written by ScaleLocation.
  TScalePropsSettings FSettings;

 private:
  std::unique_ptr<TDTLabel> FDateFormat;
  platform::TFont FFont;

  friend class TCustomPlotvane;  // writes the range directly, without notification
};

// The settings of an X axis; ScaleLocation says whether it lies below or above the chart area.
class PLOTVANE_EXPORT TScalePropsHoriz : public TScaleProps {
 public:
  TScalePropsHoriz();
  TScaleLocationHoriz ScaleLocation() const { return FScaleLocation; }
  // slTop selects sctXB, slBottom sctXT.
  void SetScaleLocation(TScaleLocationHoriz Value);

 private:
  TScaleLocationHoriz FScaleLocation = TScaleLocationHoriz::slBottom;
};

// The settings of a Y axis; ScaleLocation says whether it lies left or right of the chart area.
class PLOTVANE_EXPORT TScalePropsVert : public TScaleProps {
 public:
  TScalePropsVert();
  TScaleLocationVert ScaleLocation() const { return FScaleLocation; }
  // slLeft selects sctYR, slRight sctYL.
  void SetScaleLocation(TScaleLocationVert Value);

 private:
  TScaleLocationVert FScaleLocation = TScaleLocationVert::slLeft;
};

}  // namespace zrb
