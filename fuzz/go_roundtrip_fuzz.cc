// Random and mutated Go source through the formatter: parse, print, parse
// the output again and print it again. Nothing may crash or hang, the
// printed text of an accepted file must parse, and formatting must reach
// its fixed point by the second pass.
//
// gofmt itself is not idempotent for a few comment placements (a line
// comment after the closing brace of a literal whose last elements are
// commented out, an indented /* */ doc comment): its second pass still
// changes the text, its third does not. The formatter reproduces that
// exactly, so the check is that the third pass equals the second.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "go/format.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    __builtin_printf("go_roundtrip_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  std::string source(reinterpret_cast<const char*>(data), size);
  auto first = pivrawf::go::format(std::move(source), "fuzz.go");
  if (!first) return 0;  // not Go: the error path must just not crash
  auto second = pivrawf::go::format(*first, "fuzz.go");
  check(second.has_value(), "formatted output does not parse");
  if (*second == *first) return 0;
  auto third = pivrawf::go::format(*second, "fuzz.go");
  check(third.has_value(), "second formatted output does not parse");
  check(*third == *second, "formatting does not reach a fixed point");
  return 0;
}
