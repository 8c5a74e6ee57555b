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

// The float64 that a float32's shortest text reads as. Formatted by the
// functions above it gives the text Go gives the float32 itself (strconv
// with bitSize 32): 0.1, where the float32's exact value would print as
// 0.10000000149011612.
double shortestFloat32(float v);

}  // namespace pivrawf::goformat
