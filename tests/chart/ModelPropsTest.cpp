// The property objects: setter rules, notifications, copying and the objects' edge cases.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "plotvane/chart/Plotvane.h"
#include "tests/support/SettingTable.h"

namespace zrb {
namespace {

// Counts the notifications of one object.
struct TCounter {
  int Count = 0;
  // The handler keeps a pointer to this counter, so the counter must stay in place while an object
  // can still call it. The sender is ignored, which lets one counter serve several objects that
  // share a handler.
  platform::TNotifyEvent Handler() {
    return [this](platform::TObject*) { ++Count; };
  }
};

TEST(ModelScaleProps, RangeEndsKeepTheMinimumSpan) {
  TScalePropsHoriz p;
  TCounter changes;
  p.OnChange = changes.Handler();
  p.SetRangeHigh(5.00000000001);
  // The high end is only 1e-11 above 5, less than the minimum span of 1e-10. The end being set
  // keeps its value and the other one gives way.
  p.SetRangeLow(5);
  EXPECT_EQ(p.RangeLow(), 5);
  EXPECT_EQ(p.RangeHigh(), 5 + 1e-10);
  // The mirror image pushes the low end.
  p.SetRangeHigh(5);
  EXPECT_EQ(p.RangeHigh(), 5);
  EXPECT_EQ(p.RangeLow(), 5 - 1e-10);
  // A reversed range stays reversed.
  p.SetRangeLow(9);
  // The span is judged by its size, not its sign: from 9 down to 5 is 4 wide, so neither end is
  // pushed or swapped.
  EXPECT_EQ(p.RangeLow(), 9);
  EXPECT_EQ(p.RangeHigh(), 5);
  // One report for each of the four setter calls; moving the opposite end as well adds none.
  EXPECT_EQ(changes.Count, 4);
}

TEST(ModelScaleProps, MinRangeWidensAboutTheCentreOnlyWhenNeeded) {
  TScalePropsVert p;
  TCounter changes;
  p.OnChange = changes.Handler();
  // The default range of 0 to 1 is already wider than 0.5, so the new minimum is stored without
  // touching the ends or notifying.
  p.SetMinRange(0.5);
  EXPECT_EQ(changes.Count, 0);
  EXPECT_EQ(p.MinRange(), 0.5);
  EXPECT_EQ(p.RangeLow(), 0);
  // The span of 1 is now too narrow. Its centre 0.5 stays put and each end moves to a distance of
  // 1, giving -0.5 and 1.5.
  p.SetMinRange(2);
  EXPECT_EQ(p.RangeLow(), -0.5);
  EXPECT_EQ(p.RangeHigh(), 1.5);
  EXPECT_EQ(changes.Count, 1);
  const double inf = std::numeric_limits<double>::infinity();
  // A positive value can be refused too: 1e-100 is ignored just like zero, negatives, infinities
  // and NaN. A refused minimum changes nothing and does not notify.
  for (double ignored : {0.0, 1e-100, -3.0, inf, -inf, std::nan("")}) {
    p.SetMinRange(ignored);
    EXPECT_EQ(p.MinRange(), 2) << ignored;
    EXPECT_EQ(p.RangeLow(), -0.5) << ignored;
    EXPECT_EQ(p.RangeHigh(), 1.5) << ignored;
  }
  EXPECT_EQ(changes.Count, 1);
}

TEST(ModelScaleProps, RangeEndsStayFinite) {
  TScalePropsHoriz p;
  const double inf = std::numeric_limits<double>::infinity();
  // NaN is dropped and the old end stays, while an infinity, tried next, is replaced by the
  // largest finite double of its sign.
  p.SetRangeLow(std::nan(""));
  p.SetRangeHigh(std::nan(""));
  EXPECT_EQ(p.RangeLow(), 0);
  EXPECT_EQ(p.RangeHigh(), 1);
  p.SetRangeHigh(inf);
  p.SetRangeLow(-inf);
  EXPECT_EQ(p.RangeLow(), -DBL_MAX);
  EXPECT_EQ(p.RangeHigh(), DBL_MAX);
  // The end a too-narrow span moves stays finite too, and the span keeps its width.
  for (const bool low : {true, false}) {
    TScalePropsHoriz q;
    q.SetRangeLow(low ? 0 : -DBL_MAX);
    q.SetRangeHigh(low ? DBL_MAX : 0);
    // The starting span of about 1.8e308 satisfies this minimum, so the range moves only when the
    // next call collapses it.
    q.SetMinRange(1e308);
    if (low)
      q.SetRangeLow(DBL_MAX);
    else
      q.SetRangeHigh(-DBL_MAX);
    // Pushing the high end up from DBL_MAX by 1e308 would overflow to infinity. The high end
    // therefore stays at DBL_MAX and the low end, although just set, drops to about 0.8e308. The
    // other pass mirrors this at -DBL_MAX.
    EXPECT_TRUE(std::isfinite(q.RangeLow()) && std::isfinite(q.RangeHigh())) << low;
    // The bound is slightly below 1e308 to allow for rounding at this magnitude.
    EXPECT_GE(q.RangeHigh() - q.RangeLow(), 0.99e308) << low;
    EXPECT_EQ(low ? q.RangeHigh() : q.RangeLow(), low ? DBL_MAX : -DBL_MAX) << low;
  }
}

TEST(ModelScaleProps, LogarithmicIsCheckedOnlyOnceLoaded) {
  TScalePropsHoriz p;
  TCounter changes;
  p.OnChange = changes.Handler();
  p.SetLogarithmic(true);  // loading: accepted although the range starts at 0
  EXPECT_TRUE(p.Logarithmic());
  p.SetLogarithmic(false);
  p.SetLoading(false);
  // Once loading is over, the same call is refused because the range still starts at 0.
  p.SetLogarithmic(true);
  EXPECT_FALSE(p.Logarithmic());
  // The three SetLogarithmic calls each notify, the refused one included; SetLoading does not.
  EXPECT_EQ(changes.Count, 3);

  // With a valid range of 1 to 100 in place, the date labels are the only reason left for the
  // refusal below.
  p.SetRangeLow(1);
  p.SetRangeHigh(100);
  p.SetLabelType(TFigType::ftDateTime);
  p.SetLogarithmic(true);
  EXPECT_FALSE(p.Logarithmic());
  p.SetLabelType(TFigType::ftNum);
  p.SetLogarithmic(true);
  EXPECT_TRUE(p.Logarithmic());
  // A logarithmic axis refuses ends below 1e-100, and still notifies.
  const int before = changes.Count;
  p.SetRangeLow(-1);
  p.SetRangeHigh(0);
  EXPECT_EQ(p.RangeLow(), 1);
  EXPECT_EQ(p.RangeHigh(), 100);
  EXPECT_EQ(changes.Count, before + 2);
  // Date labels make the axis linear.
  p.SetLabelType(TFigType::ftDateTime);
  // The order of the calls decides: with date labels present the logarithmic switch is refused,
  // but setting date labels on a logarithmic axis succeeds and turns the switch off.
  EXPECT_FALSE(p.Logarithmic());
}

TEST(ModelScaleProps, DecimalPlacesLabelTypeAndPosition) {
  TScalePropsHoriz p;
  p.SetLabelType(TFigType::ftTime);
  EXPECT_EQ(p.DecPlaces(), 4);
  p.SetDecPlaces(20);
  // Out-of-range values are clamped to -3 through 12, not refused.
  EXPECT_EQ(p.DecPlaces(), 12);
  p.SetDecPlaces(-7);
  EXPECT_EQ(p.DecPlaces(), -3);

  // The scale type chooses which of the two positions ScalePos reads and writes.
  EXPECT_EQ(p.ScaleType(), TScaleType::sctXT);
  p.SetScalePos(30);
  p.SetScaleType(TScaleType::sctYL);
  // The 30 was stored under a horizontal type. A vertical type reads the other position, which is
  // still 0.
  EXPECT_EQ(p.ScalePos(), 0);
  p.SetScalePos(50);
  p.SetScaleType(TScaleType::sctXB);
  // Both horizontal types share one position, so the 30 set under sctXT reappears here.
  EXPECT_EQ(p.ScalePos(), 30);

  // Setting the location also sets the type, and the names run opposite: slTop gives sctXB,
  // slRight gives sctYL.
  p.SetScaleLocation(TScaleLocationHoriz::slTop);
  EXPECT_EQ(p.ScaleType(), TScaleType::sctXB);
  p.SetScaleLocation(TScaleLocationHoriz::slBottom);
  EXPECT_EQ(p.ScaleType(), TScaleType::sctXT);
  TScalePropsVert v;
  v.SetScaleLocation(TScaleLocationVert::slRight);
  EXPECT_EQ(v.ScaleType(), TScaleType::sctYL);
  v.SetScaleLocation(TScaleLocationVert::slLeft);
  EXPECT_EQ(v.ScaleType(), TScaleType::sctYR);
}

TEST(ModelScaleProps, FontAndDateFormat) {
  TScalePropsHoriz p;
  EXPECT_EQ(p.DateFormat()->DateSeparator(), '-');
  EXPECT_EQ(p.DateFormat()->YearLength(), TYearLength::ylYYYY);
  EXPECT_TRUE(p.DateFormat()->MonthName());
  EXPECT_EQ(p.DateFormat()->DateOrder(), TDateOrder::doDDMMYY);
  TCounter changes;
  TCounter dateChanges;
  p.OnChange = changes.Handler();
  // The date format reports through its own handler, apart from the one of the axis object that
  // owns it.
  p.DateFormat()->OnChange = dateChanges.Handler();
  // A change of the owned font is a change of the object.
  p.Font()->SetSize(14);
  EXPECT_EQ(changes.Count, 1);
  platform::TFont big;
  big.SetHeight(-30);
  p.SetFont(&big);
  EXPECT_EQ(p.Font()->Height(), -30);
  // SetFont takes the count from 1 to 3, so it reports twice where a direct edit of the font
  // reports once.
  EXPECT_EQ(changes.Count, 3);

  TDTLabel other;
  other.SetDateSeparator('/');
  p.SetDateFormat(&other);
  EXPECT_EQ(p.DateFormat()->DateSeparator(), '/');
  // Values are copied into the owned object, so the caller keeps its own format and pointers to
  // the owned one stay valid.
  EXPECT_NE(p.DateFormat(), &other);
  p.DateFormat()->SetDateSeparator('.');
  EXPECT_EQ(dateChanges.Count, 1);  // the owned format kept its handler
}

TEST(ModelScaleProps, AssignCopiesValuesAndHandlerButNotTheLocation) {
  TScalePropsHoriz source;
  TCounter sourceChanges;
  source.OnChange = sourceChanges.Handler();
  source.SetCaption("volts");
  source.SetScaleLocation(TScaleLocationHoriz::slTop);
  source.SetScalePos(25);
  source.SetRangeHigh(7);
  source.SetLoading(false);
  // Drops the reports from preparing the source, so the counts below cover only the copy.
  sourceChanges.Count = 0;

  TScalePropsHoriz copy;
  copy.Assign(&source);
  EXPECT_EQ(copy.Caption(), "volts");
  EXPECT_EQ(copy.ScaleType(), TScaleType::sctXB);
  // After a copy the type and the location can disagree: sctXB came from the source, while
  // slBottom is the copy's own.
  EXPECT_EQ(copy.ScaleLocation(), TScaleLocationHoriz::slBottom);
  EXPECT_EQ(copy.ScalePos(), 25);
  EXPECT_EQ(copy.RangeHigh(), 7);
  EXPECT_FALSE(copy.Loading());
  EXPECT_EQ(sourceChanges.Count, 1);  // only the font copy notified
  copy.SetVisible(true);
  // Because the handler travels with the values, code that needs separate notifications must set
  // OnChange again after Assign.
  EXPECT_EQ(sourceChanges.Count, 2);  // the copy reports to the source's handler

  // A source of an unrelated class is rejected with an exception.
  platform::TFont font;
  EXPECT_THROW(copy.Assign(&font), platform::EConvertError);
}

// Every value of an axis property object, each set away from its default on the source: the
// copy takes the source's value, and keeps its own ScaleLocation.
TEST(ModelScaleProps, AssignCopiesEveryValue) {
  using testsupport::SettingText;
// Covers properties with a matching setter and getter pair; strings, paired values and owned
// objects are written out below.
#define CASE(Name, Value) PLOTVANE_SETTING_CASE(TScalePropsHoriz, Name, Value)
  // The order matters where one setting depends on another, as the logarithmic switch does on a
  // range above zero and on labels that are not dates.
  const testsupport::TSettingCase<TScalePropsHoriz> cases[] = {
      CASE(CaptionPosX, 7),
      CASE(CaptionPosY, -3),
      CASE(CaptionAlignment, platform::TAlignment::taRightJustify),
      CASE(CaptionAnchor, TScaleUnitAnchor::uaSclBotRgt),
      CASE(ColorScale, platform::clRed),
      CASE(DecPlaces, 5),
      CASE(LabelType, TFigType::ftUserText),
      CASE(MinTicks, 6),
      CASE(RangeHigh, 20.0),
      CASE(RangeLow, 2.0),
      CASE(Logarithmic, true),  // after the range, which it needs above zero
      CASE(MinRange, 0.5),
      CASE(ShortTicks, false),
      CASE(Visible, true),
      {"Caption", [](TScalePropsHoriz& p) { p.SetCaption("volts"); },
       [](const TScalePropsHoriz& p) { return p.Caption(); }},
      {"ScaleInscript", [](TScalePropsHoriz& p) { p.SetScaleInscript("& V"); },
       [](const TScalePropsHoriz& p) { return p.ScaleInscript(); }},
      {"UserTickText", [](TScalePropsHoriz& p) { p.SetUserTickText("a|b"); },
       [](const TScalePropsHoriz& p) { return p.UserTickText(); }},
      {"ScaleType and ScalePos",
       [](TScalePropsHoriz& p) {
         // The type goes first because it selects which stored position SetScalePos writes.
         p.SetScaleType(TScaleType::sctXB);
         p.SetScalePos(25);
       },
       [](const TScalePropsHoriz& p) {
         return SettingText(p.ScaleType()) + " " + SettingText(p.ScalePos());
       }},
      {"Loading", [](TScalePropsHoriz& p) { p.SetLoading(false); },
       [](const TScalePropsHoriz& p) { return SettingText(p.Loading()); }},
      {"DateFormat",
       [](TScalePropsHoriz& p) { p.DateFormat()->SetDateOrder(TDateOrder::doYYMMDD); },
       [](const TScalePropsHoriz& p) { return SettingText(p.DateFormat()->DateOrder()); }},
      {"Font", [](TScalePropsHoriz& p) { p.Font()->SetHeight(-30); },
       [](const TScalePropsHoriz& p) { return SettingText(p.Font()->Height()); }},
  };
#undef CASE

  const TScalePropsHoriz fresh;
  TScalePropsHoriz source;
  // Set away from the default so that the final check can tell a kept location from a copied one.
  source.SetScaleLocation(TScaleLocationHoriz::slTop);
  TScalePropsHoriz copy;
  testsupport::ExpectAssignCopiesEach<TScalePropsHoriz>(cases, source, copy, fresh);
  EXPECT_EQ(copy.ScaleLocation(), TScaleLocationHoriz::slBottom);
}

TEST(ModelPropertyObjects, CrossHairLayerIsClampedAndAllSettersNotify) {
  TCrossHair c;
  // The default 0 lies outside the 1 to 16 that the setter produces, so a fresh object can hold a
  // layer that SetLayer never stores.
  EXPECT_EQ(c.Layer(), 0);
  TCounter changes;
  c.OnChange = changes.Handler();
  c.SetLayer(0);
  EXPECT_EQ(c.Layer(), 1);
  c.SetLayer(17);
  EXPECT_EQ(c.Layer(), 16);
  c.SetPosX(2);
  c.SetMode(TCrossHMode::chBox);
  // Four setter calls, four reports: a clamped value still counts as a change.
  EXPECT_EQ(changes.Count, 4);

  TCrossHair copy;
  copy.Assign(&c);
  EXPECT_EQ(copy.Mode(), TCrossHMode::chBox);
  EXPECT_EQ(copy.PosX(), 2);
  copy.SetColor(platform::clRed);
  // The fifth report comes from the copy through the source's handler; Assign itself was silent.
  EXPECT_EQ(changes.Count, 5);
}

TEST(ModelPropertyObjects, TextLabelCaptionLayerAndCopy) {
  TTextLabel label;
  EXPECT_EQ(label.PosX(), 100);
  EXPECT_EQ(label.PosY(), 10);
  EXPECT_EQ(label.Mode(), TTxtLblMode::tlsimple);
  EXPECT_TRUE(label.Visible());
  EXPECT_EQ(label.ColorBkg(), platform::clSilver);
  TCounter changes;
  label.OnChange = changes.Handler();
  label.SetCaption("a\tb\nc\rd");
  // Tabs and carriage returns become spaces, but line feeds stay, so a caption can have several
  // lines.
  EXPECT_EQ(label.Caption(), "a b\nc d");
  // Unlike the cross hair, a label ignores a layer outside 1 to 16 instead of clamping it, and
  // sends no notification. The single report counted below is the caption's.
  label.SetLayer(0);
  label.SetLayer(17);
  EXPECT_EQ(label.Layer(), 1);
  EXPECT_EQ(changes.Count, 1);
  label.SetLayer(16);
  EXPECT_EQ(label.Layer(), 16);

  platform::TFont font;
  font.SetName("DejaVu Sans");
  label.SetFont(&font);
  TTextLabel copy;
  copy.Assign(&label);
  EXPECT_EQ(copy.Font()->Name(), "DejaVu Sans");
  EXPECT_EQ(copy.Caption(), label.Caption());
  EXPECT_EQ(copy.Layer(), 16);
  copy.SetVisible(false);
  // The total fits one report each for the caption, layer 16, the font and this last change on the
  // copy, with none from Assign.
  EXPECT_EQ(changes.Count, 4);
}

TEST(ModelPropertyObjects, BackgroundNameKeepsOnlyTheFileNameWithoutIncludePath) {
  TBakGndImg image;
  EXPECT_EQ(image.FillMode(), TBkgFill::bfStretch);
  EXPECT_EQ(image.AreaColor(), 0xDDDDDD);
  EXPECT_EQ(image.AreaLeft(), -1);
  EXPECT_EQ(image.AreaTop(), 1);
  image.SetName("/home/user/pictures/sky.png");
  EXPECT_EQ(image.Name(), "sky.png");
  image.SetIncludePath(true);
  // The folder was discarded when the name was set, so switching the option on afterwards cannot
  // bring it back.
  EXPECT_EQ(image.Name(), "sky.png");
  image.SetName("C:\\data\\bg.bmp");
  EXPECT_EQ(image.Name(), "C:\\data\\bg.bmp");
  // Switching the option off shortens the stored name at once. Backslashes count as separators
  // here, as slashes did above.
  image.SetIncludePath(false);
  EXPECT_EQ(image.Name(), "bg.bmp");

  TCounter changes;
  image.OnChange = changes.Handler();
  TBakGndImg copy;
  copy.Assign(&image);
  EXPECT_EQ(copy.Name(), "bg.bmp");
  // Assign hands over the handler without calling it; the next setter on the copy is what reports.
  EXPECT_EQ(changes.Count, 0);
  copy.SetAreaMode(TBGAreaMode::bamRect);
  EXPECT_EQ(changes.Count, 1);
}

TEST(ModelPropertyObjects, JointLayersAssignCopiesOnlyTheJoins) {
  TPlotvane a(nullptr);
  TPlotvane b(nullptr);
  // Gives layer 2 a range unlike layer 1's, so that a range pulled in by the join would show.
  a.SetLayerRange(2, 0, 0, 50, 50);
  b.JointLayers()->SetL02xControlledBy(1);
  TCounter changes;
  a.JointLayers()->OnChange = changes.Handler();
  a.JointLayers()->Assign(b.JointLayers());
  EXPECT_EQ(a.JointLayers()->L02xControlledBy(), 1);
  EXPECT_EQ(a.JointLayers()->Chart(), &a);
  // SetL02xControlledBy would give layer 2 the range of its master. Assign takes over only the
  // join numbers, so the range stays at 50 and the object still belongs to its own chart.
  EXPECT_EQ(a.LayerScaleX(2)->RangeHigh(), 50);
  EXPECT_EQ(changes.Count, 0);
}

}  // namespace
}  // namespace zrb
