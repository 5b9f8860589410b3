/*
 * Checks how tick labels get their text. AutoDecPlaces and AutoDecPlacesLog turn a range into a
 * number of decimals, where -1 stands for exponent form, and FormatTickNumber writes the value
 * with it. TrimTrailingZeros and ApplyInscript then work on finished text, while UserTickField
 * takes a label from a list instead. The functions are tested one by one, without a scale or a
 * canvas.
 */
#include "plotvane/scale/ScaleLabels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zrb {
namespace {

struct NumberCase {
  int Decimals;
  double Value;
  const char* Text;
};

class FormatTickNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatTickNumberTest, Formats) {
  EXPECT_EQ(FormatTickNumber(GetParam().Decimals, GetParam().Value), GetParam().Text);
}

// Rounding follows the shortest decimal form of the value, not its binary content: 0.285 is stored
// slightly below 0.285, and printf-style rounding would give 0.28.
INSTANTIATE_TEST_SUITE_P(
    Fixed, FormatTickNumberTest,
    ::testing::Values(NumberCase{0, 20, "20"}, NumberCase{2, 0.2, "0.20"}, NumberCase{2, 1, "1.00"},
                      NumberCase{2, -0.5, "-0.50"}, NumberCase{0, 0, "0"},
                      NumberCase{3, 1234567.25, "1234567.250"},
                      NumberCase{2, 1e20, "100000000000000000000.00"},
                      NumberCase{4, 0.30000000000000004, "0.3000"},
                      // Halfway cases of the written value go away from zero; a carry moves
                      // into the integer part; a text that rounds to zero has no sign.
                      NumberCase{1, 0.25, "0.3"}, NumberCase{1, -0.25, "-0.3"},
                      NumberCase{2, 0.285, "0.29"}, NumberCase{0, 2.5, "3"},
                      NumberCase{2, 9.995, "10.00"}, NumberCase{2, -0.001, "0.00"},
                      NumberCase{5, 1e-300, "0.00000"}));

// The text is eight characters wide, with a sign column in front. 9.96e99 would round up to
// 1.0E+100, which no longer fits, so it becomes stars as well.
INSTANTIATE_TEST_SUITE_P(
    Exponent, FormatTickNumberTest,
    ::testing::Values(NumberCase{-1, 1234, " 1.2E+03"}, NumberCase{-1, -4.5e-7, "-4.5E-07"},
                      NumberCase{-1, 0, " 0.0E+00"}, NumberCase{-1, 500000, " 5.0E+05"},
                      NumberCase{-1, 1.25, " 1.3E+00"}, NumberCase{-1, 996000, " 1.0E+06"},
                      NumberCase{-1, 1e99, " 1.0E+99"},
                      // Three-digit exponents never make a longer text.
                      NumberCase{-1, 1e100, "********"}, NumberCase{-1, -1.5e-100, "********"},
                      NumberCase{-1, 9.96e99, "********"}));

TEST(FormatTickNumber, NonFiniteValuesHaveAText) {
  EXPECT_EQ(FormatTickNumber(2, std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(FormatTickNumber(-1, -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(AutoDecPlaces, FollowsTheWidthOfTheRange) {
  struct Case {
    double Span;
    int Decimals;
  };
  // -2 and -3 ask for an automatic choice. Spans from 1e6 upwards, or as small as 0.0001, switch
  // to exponent form.
  for (Case c : {Case{50, 0}, Case{10, 1}, Case{1, 2}, Case{0.1, 3}, Case{0.01, 4}, Case{0.001, 5},
                 Case{100, 0}, Case{999999, 0}, Case{1000000, -1}, Case{0.0001, -1}}) {
    EXPECT_EQ(AutoDecPlaces(-2, c.Span, 0), c.Decimals) << c.Span;
    // The bounds are swapped here, so only the distance between them may count.
    EXPECT_EQ(AutoDecPlaces(-3, 0, c.Span), c.Decimals) << c.Span;
  }
  EXPECT_EQ(AutoDecPlaces(3, 100, 0), 3);
  EXPECT_EQ(AutoDecPlaces(-1, 100, 0), -1);
}

TEST(AutoDecPlacesLog, FollowsTheLowerBound) {
  EXPECT_EQ(AutoDecPlacesLog(-2, 1, 1000), 0);
  EXPECT_EQ(AutoDecPlacesLog(-2, 0.5, 100), 1);
  EXPECT_EQ(AutoDecPlacesLog(-2, 0.01, 10), 3);
  EXPECT_EQ(AutoDecPlacesLog(-2, 1, 2e6), -1);
  EXPECT_EQ(AutoDecPlacesLog(-2, 1e-9, 1e-5), -1);
  // Unlike in the linear version, -3 is passed through unchanged.
  EXPECT_EQ(AutoDecPlacesLog(-3, 0.01, 10), -3);
  EXPECT_EQ(AutoDecPlacesLog(2, 0.01, 10), 2);
}

// Positions count from 1. Empty fields count too, so "a|b|" ends in an empty third field, and that
// is the one repeated for later ticks.
TEST(UserTickField, PicksTheFieldOrTheLastOne) {
  EXPECT_EQ(UserTickField("Jan|Feb|Mar", 1), "Jan");
  EXPECT_EQ(UserTickField("Jan|Feb|Mar", 3), "Mar");
  EXPECT_EQ(UserTickField("Jan|Feb|Mar", 5), "Mar");
  EXPECT_EQ(UserTickField("a||c", 2), "");
  EXPECT_EQ(UserTickField("a|b|", 7), "");
  EXPECT_EQ(UserTickField("", 1), "");
}

// Only the first '&' is replaced by the label. An empty label stays empty, so no unit appears on
// its own.
TEST(ApplyInscript, WrapsOrPrefixesNonEmptyLabels) {
  EXPECT_EQ(ApplyInscript("2.5", "& V"), "2.5 V");
  EXPECT_EQ(ApplyInscript("2.5", "$"), "$2.5");
  EXPECT_EQ(ApplyInscript("1", "a&b&c"), "a1b&c");
  EXPECT_EQ(ApplyInscript("1", ""), "1");
  EXPECT_EQ(ApplyInscript("", "& V"), "");
}

// The function edits its argument in place, hence the copy. Without a decimal point the zeros
// belong to the number and must stay: "100" is not "1".
TEST(TrimTrailingZeros, OnlyTouchesPlainDecimals) {
  auto trimmed = [](std::string s) {
    TrimTrailingZeros(s);
    return s;
  };
  EXPECT_EQ(trimmed("0.100"), "0.1");
  EXPECT_EQ(trimmed("10.000"), "10");
  EXPECT_EQ(trimmed("100"), "100");
  EXPECT_EQ(trimmed(" 1.0E+00"), " 1.0E+00");
}

}  // namespace
}  // namespace zrb
