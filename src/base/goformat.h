// Floating-point text with Go's strconv and encoding/json layout rules.
#pragma once

#include <string>

namespace pivrawf::goformat {

// strconv.FormatFloat(v, fmt, prec, 64) for fmt in 'e', 'E', 'f', 'g', 'G';
// prec -1 selects the shortest text that reads back as the same value.
std::string formatFloat(double v, char fmt, int prec);

// The text encoding/json writes for a float64: 'f' layout, switching to the
// exponent form below 1e-6 and from 1e21 on, with "e-7" rather than "e-07".
std::string formatJSONFloat(double v);

}  // namespace pivrawf::goformat
