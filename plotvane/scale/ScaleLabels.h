// Text of numeric tick labels. Everything here is independent of the process locale: the
// decimal separator is always "." and digits are never grouped.
#pragma once

#include <string>
#include <string_view>

#include "plotvane/platform/Export.h"

namespace zrb {

// Decimals >= 0: fixed-point with exactly that many digits after "."; halfway cases of the
// value's shortest decimal form round away from zero, and a text that rounds to zero carries no
// sign. Decimals < 0: two significant digits in exponent form (' 1.2E+03', '-4.5E-07'); an
// exponent of three digits turns the text into "********". Infinite and NaN values give "INF",
// "-INF" and "NAN".
PLOTVANE_INTERNAL_EXPORT std::string FormatTickNumber(int Decimals, double Value);

// The number of decimals of linear labels: DecPlaces itself unless it asks for the automatic
// choice (-2 or -3), which depends on the width of the range (-1 selects the exponent form).
PLOTVANE_INTERNAL_EXPORT int AutoDecPlaces(int DecPlaces, double High, double Low);
// The same for logarithmic labels, where only -2 is automatic (so -3 keeps its own meaning).
PLOTVANE_INTERNAL_EXPORT int AutoDecPlacesLog(int DecPlaces, double Lo, double Hi);

// Field N (counted from 1) of the "|"-separated Text; the last field when there are fewer.
std::string UserTickField(std::string_view Text, int N);

// Inscript around the label: the part before the first "&" goes in front and the rest behind;
// without "&" the inscript is a prefix. An empty label stays empty.
PLOTVANE_INTERNAL_EXPORT std::string ApplyInscript(const std::string& Label,
                                                   std::string_view Inscript);

// Removes trailing "0" characters of a text with a "." and no exponent, then a trailing ".".
void TrimTrailingZeros(std::string& Text);

}  // namespace zrb
