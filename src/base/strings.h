// String helpers with Go's semantics (strings, unicode/utf8 and strconv
// behaviour that messages and file formats depend on).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pivrawf::str {

// UTF-8 decoding like Go's utf8.DecodeRune: an invalid or truncated
// sequence yields kRuneError with width 1.
inline constexpr char32_t kRuneError = 0xFFFD;
struct Rune {
  char32_t rune;
  int width;
};
Rune decodeRune(std::string_view s);
void appendRune(std::string& out, char32_t r);
bool validUTF8(std::string_view s);
// Replaces every invalid byte with U+FFFD, as Go's decoders do.
std::string toValidUTF8(std::string_view s);
size_t runeCount(std::string_view s);

bool isSpaceRune(char32_t r);  // unicode.IsSpace
bool isPrintRune(char32_t r);  // unicode.IsPrint

std::string trimSpace(std::string_view s);
std::string_view trimSpaceView(std::string_view s);
std::string toLower(std::string_view s);
std::string toUpper(std::string_view s);
std::string asciiLower(std::string_view s);
// toLower(a) == toLower(b), without copies when both are ASCII.
bool equalFold(std::string_view a, std::string_view b);

bool contains(std::string_view s, std::string_view sub);
std::vector<std::string> split(std::string_view s, std::string_view sep);
std::vector<std::string> fields(std::string_view s);
std::string join(const std::vector<std::string>& parts, std::string_view sep);
std::string replaceAll(std::string_view s, std::string_view from, std::string_view to);

// strconv.Quote: double-quoted Go string literal; printable runes are kept,
// everything else is escaped.
std::string quote(std::string_view s);
// strconv.QuoteRune.
std::string quoteRune(char32_t r);
// An id as a message shows it: unchanged when quote() would keep it as it
// is, otherwise quoted. A newline or a terminal escape in an id (from an
// argument or a response) would otherwise split or garble the one line
// that an error is.
std::string displayID(std::string_view id);

// strconv.ParseInt / ParseUint / ParseBool with Go's error texts
// ("strconv.ParseInt: parsing \"x\": invalid syntax"). base 0 accepts the
// 0x/0o/0b prefixes and underscores.
struct ParseIntResult {
  int64_t value = 0;
  std::string error;  // empty on success
};
ParseIntResult parseInt(std::string_view s, int base, int bitSize);
struct ParseUintResult {
  uint64_t value = 0;
  std::string error;
};
ParseUintResult parseUint(std::string_view s, int base, int bitSize);
struct ParseBoolResult {
  bool value = false;
  std::string error;
};
ParseBoolResult parseBool(std::string_view s);

}  // namespace pivrawf::str
