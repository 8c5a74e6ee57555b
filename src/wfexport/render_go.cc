// This file implements the Go text of JSON values used when rendering
// workflow.go.
#include "wfexport/render_go.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "base/goformat.h"
#include "base/strings.h"

namespace pivrawf::wfexport {

namespace {

std::optional<double> parseFloatText(std::string_view t) {
  // from_chars accepts a leading minus but no plus, so the plus is taken off first.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  double out = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  // Leftover text means no value: for "1.5x" the parse stops at x, and the whole text is refused.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return out;
}

}  // namespace

std::string formatFloat(double v) { return goformat::formatFloat(v, 'g', -1); }

double toFloat(const json::Value* v) {
  if (v == nullptr) return 0;
  std::optional<double> f;
  if (v->isNumber()) {
    f = parseFloatText(v->numberText());
  } else if (v->isString()) {
    f = parseFloatText(v->asString());
  }
  return f.value_or(0);
}

int64_t toInt(const json::Value* v) {
  if (v == nullptr) return 0;
  if (v->isNumber()) {
    // Integers skip the double, which cannot hold every value above 2^53: 9007199254740993 would
    // turn into 9007199254740992.
    if (std::optional<int64_t> i = v->toInt64()) return *i;
  }
  double f = std::trunc(toFloat(v));
  // from_chars also reads "nan", which has no integer value.
  if (std::isnan(f)) return 0;
  // As a double this constant is 2^63, one past the largest int64. Both limits must be tested
  // before the cast, because converting an out-of-range double is undefined.
  if (f >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (f <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(f);
}

std::string renderGoScalar(const json::Value* v) {
  if (v == nullptr || v->isNull()) return "\"\"";
  switch (v->kind()) {
    case json::Kind::kBool: return v->asBool() ? "true" : "false";
    case json::Kind::kNumber: return "ExactNumber(" + str::quote(v->numberText()) + ")";
    case json::Kind::kString: return str::quote(v->asString());
    // Arrays and objects end up here, since null has already returned.
    default: return str::quote(defaultText(*v));
  }
}

std::string renderGoScalar(double v) { return formatFloat(v); }

}  // namespace pivrawf::wfexport
