// Random and mutated Go source through the formatter: parse, print, parse
// the output again and print it again. Nothing may crash or hang, the
// printed text of an accepted file must parse, and repeated formatting
// must reach a fixed point.
//
// gofmt itself is not idempotent for some comment placements: a line
// comment after the closing brace of a literal whose last elements are
// commented out, an indented /* */ doc comment, a /* */ doc comment whose
// text reads as a list or as code. Each pass then re-reads the comment
// it has just rewritten; gofmt settles after at most a few passes, and
// the formatter reproduces every one of them byte for byte. So the check
// is that formatting settles within kMaxPasses passes (the first pass is
// usually already the fixed point).
//
// One case never settles in gofmt: a malformed //go:build line together
// with // +build lines. gofmt keeps the lines it cannot reconcile and
// splices them in again on every pass, so the file grows by a line each
// time; the formatter does the same. For such files only the parse check
// applies.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "go/build_constraint.h"
#include "go/format.h"

namespace {

constexpr int kMaxPasses = 6;

void check(bool ok, const char* what) {
  if (!ok) {
    __builtin_printf("go_roundtrip_fuzz: %s\n", what);
    std::abort();
  }
}

// True when some line is a //go:build constraint that does not parse.
bool hasMalformedGoBuild(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (pivrawf::go::constraint::isGoBuild(line) && pivrawf::go::constraint::parse(line) == nullptr) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  std::string source(reinterpret_cast<const char*>(data), size);
  auto text = pivrawf::go::format(std::move(source), "fuzz.go");
  if (!text) return 0;  // not Go: the error path must just not crash
  const bool settles = !hasMalformedGoBuild(*text);
  for (int pass = 2; pass <= kMaxPasses; ++pass) {
    auto next = pivrawf::go::format(*text, "fuzz.go");
    check(next.has_value(), "formatted output does not parse");
    if (*next == *text || !settles) return 0;
    text = std::move(next);
  }
  check(false, "formatting does not reach a fixed point");
  return 0;
}
