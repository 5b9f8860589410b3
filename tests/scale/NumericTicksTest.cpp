// Linear and logarithmic scales drawn through a real TScale, observed through its events, the
// recorded tick values and the texts that reach the canvas.
#include <gmock/gmock.h>

#include "ScaleHarness.h"

namespace zrb::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using ST = TScaleType;

// Taking A by value builds the result in a copy, so the caller's vector is untouched. B's values
// follow A's, and nothing is sorted or merged: a value present in both stays twice.
std::vector<double> Join(std::vector<double> A, const std::vector<double>& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

// Returns a vector holding one string, not Times strings: Repeat("LXT", 4) gives {"LXTLXTLXTLXT"}.
// EventOrderTest wraps the single string from Order() the same way, so the two compare as
// one-element sequences.
std::vector<std::string> Repeat(const std::string& Pattern, int Times) {
  std::string all;
  for (int i = 0; i < Times; ++i)
    all += Pattern;
  return {all};
}

// --- which values are recorded and reported ---------------------------------------------------

struct RecordingCase {
  ST Type;
  bool Logarithmic;
  bool ShortTicks;
  int Recorded;  // NumTicks after drawing
  int Reported;  // OnScaleTickDrawn calls
};

class RecordingTest : public ScaleHarness, public ::testing::WithParamInterface<RecordingCase> {};

TEST_P(RecordingTest, RecordsAndReportsPerOrientation) {
  const RecordingCase& c = GetParam();
  // A logarithmic scale needs a lower bound above zero, so those rows start at 1 instead of 0.
  Setup(c.Type, c.Logarithmic ? 1 : 0, 100);
  Scale.SetLogarithmic(c.Logarithmic);
  Scale.SetShortTicks(c.ShortTicks);
  Draw();
  // The two counts can differ on horizontal scales. On sctXB with linear short ticks, 21 values
  // are recorded while 21 + 6 = 27 ticks are reported; on sctXT, logarithmic without short ticks,
  // 7 are recorded and 19 reported. In the vertical rows both counts agree.
  EXPECT_EQ(Scale.NumTicks(), c.Recorded);
  EXPECT_EQ(TickEvents().size(), static_cast<std::size_t>(c.Reported));
  // The labels depend only on the kind of scale: turning short ticks on or changing the
  // orientation must not alter them.
  if (c.Logarithmic)
    EXPECT_THAT(Labels(), ElementsAre("1", "2", "5", "10", "20", "50", "100"));
  else
    EXPECT_THAT(Labels(), ElementsAre("0", "20", "40", "60", "80", "100"));
}

// Linear 0..100: 21 short ticks every 5 and 6 main ticks every 20. Logarithmic 1..100: the
// labelled 1, 2, 5 ticks of two decades plus 12 intermediate ones.
INSTANTIATE_TEST_SUITE_P(Table, RecordingTest,
                         ::testing::Values(RecordingCase{ST::sctXB, false, true, 21, 27},
                                           RecordingCase{ST::sctXT, false, false, 6, 6},
                                           RecordingCase{ST::sctYL, false, true, 27, 27},
                                           RecordingCase{ST::sctYR, false, false, 6, 6},
                                           RecordingCase{ST::sctXB, true, true, 19, 19},
                                           RecordingCase{ST::sctXT, true, false, 7, 19},
                                           RecordingCase{ST::sctYL, true, true, 19, 19},
                                           RecordingCase{ST::sctYR, true, false, 7, 7}));

class NumericScale : public ScaleHarness {};

// A vertical scale records all short ticks first and the main ticks after them, so 0, 20, 40, 60,
// 80 and 100 each occur twice among the 27 values.
TEST_F(NumericScale, RecordedValuesFollowTheDrawingOrder) {
  Setup(ST::sctYL, 0, 100);
  Draw();
  EXPECT_THAT(Recorded(), ValuesNear(Join(Steps(0, 5, 100), Steps(0, 20, 100))));
  // Positions count from 1. Position 0 and the one past the last give 0.0, which a caller cannot
  // tell from a recorded tick at zero without checking NumTicks().
  EXPECT_EQ(Scale.TickValue(0), 0.0);
  EXPECT_EQ(Scale.TickValue(Scale.NumTicks() + 1), 0.0);

  // Drawing again starts a new record: only the 6 main ticks remain, with nothing left of the 27
  // values from the first draw.
  Scale.SetScaleType(ST::sctXB);
  Scale.SetShortTicks(false);
  Draw();
  EXPECT_THAT(Recorded(), ValuesNear(Steps(0, 20, 100)));
  EXPECT_THAT(TickEvents(), ValuesNear(Steps(0, 20, 100)));
}

// The ticks follow the axis from RangeLow to RangeHigh even when the values fall, so the first one
// is 100, at the left margin (x = 20), and the last is 0, at 400 - 20 - 1 = 379.
TEST_F(NumericScale, DescendingRangeRunsFromLowToHigh) {
  Setup(ST::sctXB, 100, 0);
  Scale.SetShortTicks(false);
  Draw();
  EXPECT_THAT(Labels(), ElementsAre("100", "80", "60", "40", "20", "0"));
  EXPECT_EQ(Entries(TEntry::Tick).front().X, 20);
  EXPECT_EQ(Entries(TEntry::Tick).back().X, 379);
}

// The limit applies to the record, not to the drawing. Short ticks come first on sctYL, so the
// record is full with 0 to 249 before a main tick is reached, yet all 2002 tick events still
// arrive.
TEST_F(NumericScale, RecordingStopsAt250Values) {
  Setup(ST::sctYL, 0, 1000);
  Scale.SetMinTicks(0);  // one tick per unit: 1001 of them
  Draw();
  EXPECT_EQ(Scale.NumTicks(), MaxTickValues);
  // With positions counted from 1 and the first value 0, position 250 holds 249.
  EXPECT_EQ(Scale.TickValue(MaxTickValues), 249.0);
  EXPECT_EQ(Entries(TEntry::Tick).size(), 2002u);  // 1001 short and 1001 main ticks
}

// --- order of events per tick ------------------------------------------------------------------

struct OrderCase {
  ST Type;
  bool Logarithmic;
  TFigType LabelType;
  double Low, High;
  // The letters expected for one tick, in order. The ftNoFigs row has only "T", because without
  // figures neither the label event nor a text occurs.
  const char* PerTick;
  int Ticks;
};

class EventOrderTest : public ScaleHarness, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(EventOrderTest, FollowsTheRoutine) {
  const OrderCase& c = GetParam();
  Setup(c.Type, c.Low, c.High);
  Scale.SetLogarithmic(c.Logarithmic);
  Scale.SetLabelType(c.LabelType);
  // Short ticks are reported too but carry no label; left on, their extra T letters would break
  // the repeating pattern.
  Scale.SetShortTicks(false);
  Draw();
  // The whole draw is compared as one string, so a missing, extra or swapped event at any tick
  // fails, not just one at the first.
  EXPECT_THAT(std::vector<std::string>{Order()}, ElementsAreArray(Repeat(c.PerTick, c.Ticks)));
}

// T = OnScaleTickDrawn, L = OnBeforeTickLabel, X = text drawn.
INSTANTIATE_TEST_SUITE_P(
    Table, EventOrderTest,
    ::testing::Values(OrderCase{ST::sctYL, false, TFigType::ftNum, 0, 100, "TLX", 6},
                      OrderCase{ST::sctXB, false, TFigType::ftNum, 0, 100, "LXT", 6},
                      OrderCase{ST::sctYR, true, TFigType::ftNum, 1, 1000, "TLX", 4},
                      OrderCase{ST::sctXT, true, TFigType::ftNum, 1, 1000, "TLX", 4},
                      OrderCase{ST::sctYL, false, TFigType::ftTime, 0, 3600, "LXT", 4},
                      OrderCase{ST::sctXB, false, TFigType::ftTime, 0, 3600, "LXT", 4},
                      OrderCase{ST::sctXB, false, TFigType::ftNoFigs, 0, 100, "T", 6}));

// --- label texts -------------------------------------------------------------------------------

struct LabelCase {
  double Low, High;
  int DecPlaces;
  TFigType LabelType;
  // An "&" marks where the number goes, so "& V" turns 10.00000000000 into "10.00000000000 V".
  // Without an "&" the inscript is put in front, as in "$20". User texts are left without it.
  const char* Inscript;
  // What the label handler receives for each tick, empty strings included.
  std::vector<std::string> Labels;
};

class LinearLabelTest : public ScaleHarness, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LinearLabelTest, Texts) {
  const LabelCase& c = GetParam();
  Setup(ST::sctXB, c.Low, c.High);
  Scale.SetDecPlaces(c.DecPlaces);
  Scale.SetLabelType(c.LabelType);
  Scale.SetScaleInscript(c.Inscript);
  // Set in every row but used only by ftUserText. When the texts run out the last one repeats:
  // five ticks at 0, 2, 4, 6 and 8 give Jan, Feb, Mar, Mar, Mar.
  Scale.SetUserTickText("Jan|Feb|Mar");
  Draw();
  EXPECT_THAT(Labels(), ElementsAreArray(c.Labels));
  // What the handler saw is what was drawn (empty labels draw nothing).
  std::vector<std::string> drawn;
  for (const std::string& l : c.Labels)
    if (!l.empty()) drawn.push_back(l);
  EXPECT_THAT(Texts(), ElementsAreArray(drawn));
}

// In the table, ticks lie on multiples of the step, not on the bounds: -3.7 to 12.4 is labelled 0,
// 5 and 10. With 12 decimals 20 would take 15 characters and loses its last zero. Near 1e101 the
// exponent needs three digits, and the label becomes eight stars, the width of " 5.0E+05".
const TFigType Num = TFigType::ftNum;
INSTANTIATE_TEST_SUITE_P(
    Table, LinearLabelTest,
    ::testing::Values(
        LabelCase{0, 100, -2, Num, "", {"0", "20", "40", "60", "80", "100"}},
        LabelCase{0, 1, -2, Num, "", {"0.00", "0.20", "0.40", "0.60", "0.80", "1.00"}},
        LabelCase{-3.7, 12.4, -2, Num, "", {"0.0", "5.0", "10.0"}},
        LabelCase{
            -0.3, 0.3, -2, Num, "", {"-0.30", "-0.20", "-0.10", "0.00", "0.10", "0.20", "0.30"}},
        // Wide ranges label zero without an exponent.
        LabelCase{0, 2000000, -2, Num, "", {"0.0", " 5.0E+05", " 1.0E+06", " 1.5E+06", " 2.0E+06"}},
        LabelCase{0,
                  1000,
                  -1,
                  Num,
                  "",
                  {" 0.0E+00", " 2.0E+02", " 4.0E+02", " 6.0E+02", " 8.0E+02", " 1.0E+03"}},
        LabelCase{0,
                  1e101,
                  -2,
                  Num,
                  "",
                  {"0.0", "********", "********", "********", "********", "********"}},
        // DecPlaces 0 labels integral ticks only.
        LabelCase{0, 1, 0, Num, "", {"0", "", "", "", "", "1"}},
        // The cut to 14 characters comes before the inscript.
        LabelCase{0,
                  100,
                  12,
                  Num,
                  "",
                  {"0.000000000000", "20.00000000000", "40.00000000000", "60.00000000000",
                   "80.00000000000", "100.0000000000"}},
        LabelCase{0,
                  40,
                  12,
                  Num,
                  "& V",
                  {"0.000000000000 V", "10.00000000000 V", "20.00000000000 V", "30.00000000000 V",
                   "40.00000000000 V"}},
        LabelCase{0, 100, -2, Num, "$", {"$0", "$20", "$40", "$60", "$80", "$100"}},
        LabelCase{0, 8, -2, TFigType::ftUserText, "& V", {"Jan", "Feb", "Mar", "Mar", "Mar"}},
        LabelCase{0, 100, -2, TFigType::ftNoFigs, "", {}}));

// Steps of 0.1 from -0.3 do not add up to exactly zero in binary floating point. The comparison is
// therefore exact: a leftover such as 5e-17 must not reach the label event or the tick event that
// follows it.
TEST_F(NumericScale, ZeroTickIsExactlyZeroForTheLabelAndLaterEvents) {
  Setup(ST::sctXB, -0.3, 0.3);
  Scale.SetShortTicks(false);
  Draw();
  const auto labels = Entries(TEntry::Label);
  const auto ticks = Entries(TEntry::Tick);
  // Index 3 is the fourth tick after -0.3, -0.2 and -0.1; the count is asserted first so that the
  // index exists.
  ASSERT_EQ(labels.size(), 7u);
  EXPECT_EQ(labels[3].Value, 0.0);
  EXPECT_EQ(ticks[3].Value, 0.0);
}

TEST_F(NumericScale, HandlerTextIsDrawnAndHorizontalLabelsStopAt255) {
  Setup(ST::sctXB, 0, 100);
  Replace = [](const std::string& s) { return "<" + s + ">"; };
  Draw();
  EXPECT_THAT(Texts(), ElementsAre("<0>", "<20>", "<40>", "<60>", "<80>", "<100>"));

  // The same 300-character text is cut to 255 on sctXB but drawn in full on sctYL, so the limit
  // belongs to horizontal labels and not to the handler.
  Replace = [](const std::string&) { return std::string(300, 'x'); };
  Draw();
  EXPECT_EQ(Texts().front().size(), 255u);
  Scale.SetScaleType(ST::sctYL);
  Draw();
  EXPECT_EQ(Texts().front().size(), 300u);
}

struct LogLabelCase {
  double Low, High;
  // For logarithmic labels -3 selects the exponent: 1, 10, 100 and 1000 become 0, 1, 2 and 3, and
  // ticks such as 2 or 5 get an empty label. A positive count fixes the decimals, so 0.1 with 2
  // reads "0.10".
  int DecPlaces;
  TFigType LabelType;
  std::vector<std::string> Labels;
};

class LogLabelTest : public ScaleHarness, public ::testing::WithParamInterface<LogLabelCase> {};

TEST_P(LogLabelTest, Texts) {
  const LogLabelCase& c = GetParam();
  Setup(ST::sctYL, c.Low, c.High);
  Scale.SetLogarithmic(true);
  // The setter can refuse, and every expected label would then be compared with those of a linear
  // scale, so the test stops here instead.
  ASSERT_TRUE(Scale.Logarithmic());
  Scale.SetDecPlaces(c.DecPlaces);
  Scale.SetLabelType(c.LabelType);
  Scale.SetUserTickText("a|b|c");
  Draw();
  EXPECT_THAT(Labels(), ElementsAreArray(c.Labels));
}

// Unlike a linear scale, a descending logarithmic one is labelled from the smallest value up: 1000
// to 1 still gives "1" first. Three decades get labels at the powers of ten only, while 1 to 100
// and 0.5 to 100 also get their 2 and 5 ticks.
INSTANTIATE_TEST_SUITE_P(
    Table, LogLabelTest,
    ::testing::Values(
        LogLabelCase{1, 1000, -2, Num, {"1", "10", "100", "1000"}},
        LogLabelCase{1000, 1, -2, Num, {"1", "10", "100", "1000"}},
        LogLabelCase{1, 1000, -3, Num, {"0", "1", "2", "3"}},
        LogLabelCase{1, 100, -3, Num, {"0", "", "", "1", "", "", "2"}},
        LogLabelCase{0.01, 10, -2, Num, {"0.01", "0.1", "1", "10"}},
        LogLabelCase{0.01, 10, 2, Num, {"0.01", "0.10", "1.00", "10.00"}},
        LogLabelCase{0.5, 100, -2, Num, {"0.5", "1", "2", "5", "10", "20", "50", "100"}},
        LogLabelCase{1,
                     1e7,
                     -2,
                     Num,
                     {" 1.0E+00", " 1.0E+01", " 1.0E+02", " 1.0E+03", " 1.0E+04", " 1.0E+05",
                      " 1.0E+06", " 1.0E+07"}},
        LogLabelCase{1, 1000, -2, TFigType::ftUserText, {"a", "b", "c", "c"}},
        // Less than a decade: linear steps, placed logarithmically.
        LogLabelCase{2, 8, -2, Num, {"2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0"}}));

// The ticks are the whole numbers 2 to 8, as on a linear scale, but their distances shrink to the
// right. Linear placement would put 3 at about x = 80 instead of 125.
TEST_F(NumericScale, LogScaleBelowOneDecadePlacesLinearStepsLogarithmically) {
  Setup(ST::sctXB, 2, 8);
  Scale.SetLogarithmic(true);
  Scale.SetShortTicks(false);
  Draw();
  const auto ticks = Entries(TEntry::Tick);
  ASSERT_EQ(ticks.size(), 7u);
  EXPECT_EQ(ticks.front().X, 20);
  EXPECT_EQ(ticks[1].X, 125);  // 20 + 359 * ln(1.5) / ln(4)
  EXPECT_EQ(ticks.back().X, 379);
}

}  // namespace
}  // namespace zrb::testing
