/*
 * Turns tick values into label text and edits finished labels. A number is first reduced to its
 * shortest decimal digits, then rounded and laid out from them, so binary fractions do not disturb
 * the rounding. The automatic functions derive a count of decimals from the range, and a negative
 * count makes FormatTickNumber use exponent form. The other functions pick a field from a list,
 * wrap a label or trim its zeros; no state is kept between calls.
 */
#include "plotvane/scale/ScaleLabels.h"

#include <charconv>
#include <cmath>

namespace zrb {

namespace {

// A finite non-negative value as decimal digits: Value = 0.Digits x 10^PointPos. Digits has no
// leading zero; it is empty for zero.
struct TDecimal {
  // For example 12.5 is "125" with PointPos 2, and 0.05 is "5" with PointPos -1.
  std::string Digits;
  int PointPos = 0;
};

// The shortest decimal form that reads back as the same double, so rounding acts on the digits
// a reader would write down for the value.
TDecimal ToDecimal(double Value) {
  TDecimal d;
  if (Value == 0) return d;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, Value, std::chars_format::scientific);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  const auto ePos = text.find('e');
  for (char c : text.substr(0, ePos))
    if (c >= '0' && c <= '9') d.Digits.push_back(c);
  int exponent = 0;
  std::string_view expText = text.substr(ePos + 1);
  // from_chars does not accept a leading plus sign, which to_chars writes for exponents that are
  // not negative.
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
  d.PointPos = exponent + 1;
  while (!d.Digits.empty() && d.Digits.back() == '0')
    d.Digits.pop_back();
  return d;
}

// Keeps the first Keep digits, rounding half away from zero; a carry out of the top digit moves
// the point.
void RoundDigits(TDecimal& d, int Keep) {
  if (Keep >= static_cast<int>(d.Digits.size())) return;
  // The value is below a tenth of the last kept place, so it rounds to zero.
  if (Keep < 0) {
    d.Digits.clear();
    return;
  }
  const bool up = d.Digits[static_cast<std::size_t>(Keep)] >= '5';
  d.Digits.resize(static_cast<std::size_t>(Keep));
  if (up) {
    int i = Keep - 1;
    while (i >= 0 && d.Digits[static_cast<std::size_t>(i)] == '9') {
      d.Digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    // Without a digit left to raise, a new leading 1 is needed: 9.96 kept to two digits turns "99"
    // into "00", then "100" with PointPos 2, which is 10. Keep = 0 takes the same path, so 0.7
    // becomes 1.
    if (i >= 0) {
      ++d.Digits[static_cast<std::size_t>(i)];
    } else {
      d.Digits.insert(d.Digits.begin(), '1');
      ++d.PointPos;
    }
  }
  while (!d.Digits.empty() && d.Digits.back() == '0')
    d.Digits.pop_back();
}

// Positions outside the stored digits read as zero on both sides, which supplies the zeros after
// the point in 0.05 and those trimmed from the end.
char DigitAt(const TDecimal& d, int Index) {
  return Index >= 0 && Index < static_cast<int>(d.Digits.size())
             ? d.Digits[static_cast<std::size_t>(Index)]
             : '0';
}

std::string FormatFixed(int Decimals, double Value) {
  TDecimal d = ToDecimal(std::fabs(Value));
  RoundDigits(d, d.PointPos + Decimals);
  std::string text;
  // The sign is dropped when rounding leaves nothing: -0.04 with one decimal is "0.0".
  if (std::signbit(Value) && !d.Digits.empty()) text.push_back('-');
  // Digit index i stands for the place 10^(PointPos - 1 - i).
  if (d.PointPos <= 0) {
    text.push_back('0');
  } else {
    for (int i = 0; i < d.PointPos; ++i)
      text.push_back(DigitAt(d, i));
  }
  if (Decimals > 0) {
    text.push_back('.');
    for (int k = 0; k < Decimals; ++k)
      text.push_back(DigitAt(d, d.PointPos + k));
  }
  return text;
}

// Gives two significant digits in a fixed width of eight characters, with a space in place of a
// plus sign: 0.01234 becomes " 1.2E-02". Three-digit exponents do not fit and yield eight
// asterisks.
std::string FormatExponent(double Value) {
  TDecimal d = ToDecimal(std::fabs(Value));
  RoundDigits(d, 2);
  const int exponent = d.Digits.empty() ? 0 : d.PointPos - 1;
  if (exponent >= 100 || exponent <= -100) return "********";
  std::string text;
  text.push_back(Value < 0 ? '-' : ' ');
  text.push_back(DigitAt(d, 0));
  text.push_back('.');
  text.push_back(DigitAt(d, 1));
  text.push_back('E');
  text.push_back(exponent < 0 ? '-' : '+');
  const int a = exponent < 0 ? -exponent : exponent;
  text.push_back(static_cast<char>('0' + a / 10));
  text.push_back(static_cast<char>('0' + a % 10));
  return text;
}

}  // namespace

std::string FormatTickNumber(int Decimals, double Value) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  return Decimals >= 0 ? FormatFixed(Decimals, Value) : FormatExponent(Value);
}

int AutoDecPlaces(int DecPlaces, double High, double Low) {
  // Only -2 and -3 ask for an automatic count; other values pass through.
  if (DecPlaces != -2 && DecPlaces != -3) return DecPlaces;
  // Compared as a double, so that a range stored as 0.0001 wide counts as that wide.
  const double d = std::fabs(High - Low);
  if (!std::isfinite(d) || d >= 1000000 || d <= 0.0001) return -1;
  if (d >= 100) return 0;
  // A range of 10 has ln 10 / 2.5 = 0.92, rounded to 1, and gets one decimal; a range of 0.01 gets
  // four.
  return 2 - static_cast<int>(std::nearbyint(std::log(d) / 2.5));
}

int AutoDecPlacesLog(int DecPlaces, double Lo, double Hi) {
  if (DecPlaces != -2) return DecPlaces;
  const double d = Hi - Lo;
  if (!std::isfinite(d) || d >= 1000000 || d <= 0.0001) return -1;
  if (Lo >= 1) return 0;
  const long double decade = std::log10(std::fabs(static_cast<long double>(Lo)));
  // Lo = 0 has an infinite logarithm and falls back to exponent form.
  if (!std::isfinite(decade)) return -1;
  return 1 - static_cast<int>(std::nearbyint(decade));
}

// N counts from 1, and past the end the last field is returned: "a|b|c" gives b for 2 and c for 5.
std::string UserTickField(std::string_view Text, int N) {
  std::size_t start = 0;
  for (int field = 1; field < N; ++field) {
    const auto bar = Text.find('|', start);
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  const auto end = Text.find('|', start);
  return std::string(Text.substr(start, end == std::string_view::npos ? end : end - start));
}

// The label replaces the first ampersand, so "T=& s" with 5 gives "T=5 s"; without one, Inscript
// becomes a prefix.
std::string ApplyInscript(const std::string& Label, std::string_view Inscript) {
  if (Label.empty()) return Label;
  const auto amp = Inscript.find('&');
  if (amp == std::string_view::npos) return std::string(Inscript) + Label;
  std::string result(Inscript.substr(0, amp));
  result += Label;
  result += Inscript.substr(amp + 1);
  return result;
}

void TrimTrailingZeros(std::string& Text) {
  // Without a point the zeros are significant, so 100 stays, while "2.500" becomes "2.5" and
  // "3.00" becomes "3".
  if (Text.find('.') == std::string::npos) return;
  if (Text.find_first_of("eE") != std::string::npos) return;
  while (!Text.empty() && Text.back() == '0')
    Text.pop_back();
  if (!Text.empty() && Text.back() == '.') Text.pop_back();
}

}  // namespace zrb
