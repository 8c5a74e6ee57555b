// Rendering JSON values of a server definition as Go source text for
// workflow.go: scalars, floats and the plain text form of any value.
// Shared by the workflow source import and the node configuration
// renderers, so both write the same literals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace pivrawf::wfexport {

// What Go's %v prints for a decoded JSON value (base/json.h).
using json::defaultText;

// The shortest decimal text that reads back as the same float64 (Go's
// strconv 'g' with precision -1: 0.5, 2, 1e+06, 1e-07).
std::string formatFloat(double v);

// A number read from a JSON value: numbers (kept as literal text) and
// numeric strings parse as float64; anything else, or text that does not
// parse, is 0.
double toFloat(const json::Value* v);
// The same truncated toward zero; integer literals keep full int64 range.
int64_t toInt(const json::Value* v);

// A scalar as a Go expression of type any: absent or null -> "", a boolean
// -> true/false, a number (kept literal) -> ExactNumber("<literal>"), a
// string -> its quoted form, anything else -> its %v text, quoted.
std::string renderGoScalar(const json::Value* v);
// The same for a float64 value: its shortest decimal form.
std::string renderGoScalar(double v);

}  // namespace pivrawf::wfexport
