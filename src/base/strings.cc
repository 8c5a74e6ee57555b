#include "base/strings.h"

#include <utf8proc.h>

#include <algorithm>
#include <limits>

namespace pivrawf::str {

// The lead byte selects the length, then the following bytes are checked. Failure returns width 1,
// so the caller resumes at the very next byte. E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC, width
// 3.
Rune decodeRune(std::string_view s) {
  if (s.empty()) return {kRuneError, 0};
  auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) return {b0, 1};
  // Gives the six payload bits of byte i, or -1 if the input ends before it or it is not a
  // continuation byte.
  auto cont = [&](size_t i) -> int {
    if (i >= s.size()) return -1;
    auto b = static_cast<unsigned char>(s[i]);
    return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
  };
  // C0 and C1 could only spell values below 0x80 in two bytes, so valid leads start at C2.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    int c1 = cont(1);
    if (c1 < 0) return {kRuneError, 1};
    return {static_cast<char32_t>(((b0 & 0x1F) << 6) | c1), 2};
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (s.size() < 2) return {kRuneError, 1};
    auto b1 = static_cast<unsigned char>(s[1]);
    // After E0, a byte below A0 would be an overlong form of a value under 0x800; after ED, one
    // above 9F would encode a surrogate.
    if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 > 0x9F)) return {kRuneError, 1};
    int c1 = cont(1), c2 = cont(2);
    if (c1 < 0 || c2 < 0) return {kRuneError, 1};
    return {static_cast<char32_t>(((b0 & 0x0F) << 12) | (c1 << 6) | c2), 3};
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (s.size() < 2) return {kRuneError, 1};
    auto b1 = static_cast<unsigned char>(s[1]);
    // After F0, a byte below 90 would be overlong; after F4, one above 8F would pass 0x10FFFF.
    if ((b0 == 0xF0 && b1 < 0x90) || (b0 == 0xF4 && b1 > 0x8F)) return {kRuneError, 1};
    int c1 = cont(1), c2 = cont(2), c3 = cont(3);
    if (c1 < 0 || c2 < 0 || c3 < 0) return {kRuneError, 1};
    return {static_cast<char32_t>(((b0 & 0x07) << 18) | (c1 << 12) | (c2 << 6) | c3), 4};
  }
  return {kRuneError, 1};
}

void appendRune(std::string& out, char32_t r) {
  // Surrogates and values past 0x10FFFF have no UTF-8 form, so they are replaced to keep the
  // output valid.
  if (r > 0x10FFFF || (r >= 0xD800 && r <= 0xDFFF)) r = kRuneError;
  if (r < 0x80) {
    out.push_back(static_cast<char>(r));
  } else if (r < 0x800) {
    // Two bytes carry 11 bits: 0xE9 becomes C3 A9, from 0xC0 | 3 and 0x80 | 0x29.
    out.push_back(static_cast<char>(0xC0 | (r >> 6)));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  } else if (r < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (r >> 12)));
    out.push_back(static_cast<char>(0x80 | ((r >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (r >> 18)));
    out.push_back(static_cast<char>(0x80 | ((r >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((r >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (r & 0x3F)));
  }
}

bool validUTF8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    Rune r = decodeRune(s.substr(i));
    if (r.rune == kRuneError && r.width == 1) return false;
    i += r.width;
  }
  return true;
}

std::string toValidUTF8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      out.push_back(s[i++]);
      continue;
    }
    Rune r = decodeRune(s.substr(i));
    if (r.rune == kRuneError && r.width == 1) {
      // Each bad byte gets its own replacement, so three in a row become three runes and the
      // result can outgrow the reserved size.
      appendRune(out, kRuneError);
    } else {
      out.append(s.substr(i, r.width));
    }
    i += r.width;
  }
  return out;
}

size_t runeCount(std::string_view s) {
  size_t n = 0;
  // An invalid byte counts as one rune.
  for (size_t i = 0; i < s.size(); ++n) i += decodeRune(s.substr(i)).width;
  return n;
}

bool isSpaceRune(char32_t r) {
  switch (r) {
    case '\t': case '\n': case '\v': case '\f': case '\r': case ' ':
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029:
    case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      // The range stops before the zero width space U+200B, which is therefore not trimmed.
      return r >= 0x2000 && r <= 0x200A;
  }
}

bool isPrintRune(char32_t r) {
  if (r < 0x80) return r >= 0x20 && r < 0x7F;
  if (r > 0x10FFFF) return false;
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(r))) {
    case UTF8PROC_CATEGORY_LU: case UTF8PROC_CATEGORY_LL: case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM: case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_MN: case UTF8PROC_CATEGORY_MC: case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_ND: case UTF8PROC_CATEGORY_NL: case UTF8PROC_CATEGORY_NO:
    case UTF8PROC_CATEGORY_PC: case UTF8PROC_CATEGORY_PD: case UTF8PROC_CATEGORY_PS:
    case UTF8PROC_CATEGORY_PE: case UTF8PROC_CATEGORY_PI: case UTF8PROC_CATEGORY_PF:
    case UTF8PROC_CATEGORY_PO:
    case UTF8PROC_CATEGORY_SM: case UTF8PROC_CATEGORY_SC: case UTF8PROC_CATEGORY_SK:
    case UTF8PROC_CATEGORY_SO:
      return true;
    default:
      return false;
  }
}

namespace {

// Unicode white space off both ends, rune by rune.
std::string_view trimSpaceRunes(std::string_view s) {
  size_t b = 0;
  while (b < s.size()) {
    Rune r = decodeRune(s.substr(b));
    if (!isSpaceRune(r.rune)) break;
    b += r.width;
  }
  size_t e = b;
  // Walks forwards because decodeRune cannot step back. e stays just behind the last rune that is
  // not white space, so input of only white space leaves e == b and an empty view.
  for (size_t i = b; i < s.size();) {
    Rune r = decodeRune(s.substr(i));
    i += r.width;
    if (!isSpaceRune(r.rune)) e = i;
  }
  return s.substr(b, e - b);
}

bool isASCIISpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The other white space runes (U+0085, U+00A0, U+1680, U+2000-U+200A,
// U+2028, U+2029, U+202F, U+205F, U+3000) begin with C2, E1, E2 or E3 and
// end with 80-8A, 9F, A0, A8, A9 or AF: a non-ASCII byte outside these at
// an end (most CJK text) is no white space.
bool mayBeginSpace(unsigned char c) { return c == 0xC2 || (c >= 0xE1 && c <= 0xE3); }
// Called only for bytes from 0x80 up, hence no lower bound.
bool mayEndSpace(unsigned char c) {
  return c <= 0x8A || c == 0x9F || c == 0xA0 || c == 0xA8 || c == 0xA9 || c == 0xAF;
}

}  // namespace

// The result points into s, whose bytes must outlive it.
std::string_view trimSpaceView(std::string_view s) {
  // The ends are trimmed byte by byte; a byte that may belong to a
  // non-ASCII white space hands what is left to the rune-by-rune trim.
  size_t start = 0;
  for (; start < s.size(); ++start) {
    auto c = static_cast<unsigned char>(s[start]);
    if (c >= 0x80) {
      if (mayBeginSpace(c)) return trimSpaceRunes(s.substr(start));
      break;
    }
    if (!isASCIISpace(c)) break;
  }
  size_t stop = s.size();
  for (; stop > start; --stop) {
    auto c = static_cast<unsigned char>(s[stop - 1]);
    if (c >= 0x80) {
      // A match here is only a hint: a word ending in C3 A9 takes this path as well, and the rune
      // trim keeps its last letter.
      if (mayEndSpace(c)) return trimSpaceRunes(s.substr(start, stop - start));
      break;
    }
    if (!isASCIISpace(c)) break;
  }
  return s.substr(start, stop - start);
}

std::string trimSpace(std::string_view s) { return std::string(trimSpaceView(s)); }

namespace {
// f must map ASCII to ASCII, since that result is pushed as a single byte. Other runes are encoded
// anew and may change length, and an invalid byte becomes kRuneError.
template <class F>
std::string mapRunes(std::string_view s, F f) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(f(c)));
      ++i;
      continue;
    }
    Rune r = decodeRune(s.substr(i));
    if (r.rune == kRuneError && r.width == 1) {
      appendRune(out, kRuneError);
    } else {
      appendRune(out, static_cast<char32_t>(f(r.rune)));
    }
    i += r.width;
  }
  return out;
}
}  // namespace

std::string toLower(std::string_view s) {
  return mapRunes(s, [](char32_t r) { return utf8proc_tolower(static_cast<utf8proc_int32_t>(r)); });
}
std::string toUpper(std::string_view s) {
  return mapRunes(s, [](char32_t r) { return utf8proc_toupper(static_cast<utf8proc_int32_t>(r)); });
}
std::string asciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    // Bytes of multi-byte characters fall outside A to Z, so UTF-8 text passes through intact.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool equalFold(std::string_view a, std::string_view b) {
  auto ascii = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  };
  if (!ascii(a) || !ascii(b)) return toLower(a) == toLower(b);
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool contains(std::string_view s, std::string_view sub) { return s.find(sub) != std::string_view::npos; }

std::vector<std::string> split(std::string_view s, std::string_view sep) {
  std::vector<std::string> out;
  // An empty separator splits into single characters, and then empty input gives an empty list.
  if (sep.empty()) {
    for (size_t i = 0; i < s.size();) {
      int w = decodeRune(s.substr(i)).width;
      out.emplace_back(s.substr(i, w));
      i += w;
    }
    return out;
  }
  size_t start = 0;
  while (true) {
    size_t pos = s.find(sep, start);
    if (pos == std::string_view::npos) {
      // The last piece is added even when empty: "a:" gives "a" and "", and empty input gives one
      // empty string. lookPath relies on this for empty PATH elements.
      out.emplace_back(s.substr(start));
      return out;
    }
    out.emplace_back(s.substr(start, pos - start));
    start = pos + sep.size();
  }
}

std::vector<std::string> fields(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size()) {
      Rune r = decodeRune(s.substr(i));
      if (!isSpaceRune(r.rune)) break;
      i += r.width;
    }
    size_t start = i;
    while (i < s.size()) {
      Rune r = decodeRune(s.substr(i));
      if (isSpaceRune(r.rune)) break;
      i += r.width;
    }
    // White space at the end leaves start at the end of s, and this test keeps it from adding an
    // empty field.
    if (i > start) out.emplace_back(s.substr(start, i - start));
  }
  return out;
}

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out.append(sep);
    out.append(parts[i]);
  }
  return out;
}

std::string replaceAll(std::string_view s, std::string_view from, std::string_view to) {
  // find would match an empty string at the same position each time, so the loop below would not
  // end.
  if (from.empty()) return std::string(s);
  std::string out;
  size_t start = 0;
  while (true) {
    size_t pos = s.find(from, start);
    if (pos == std::string_view::npos) break;
    out.append(s.substr(start, pos - start));
    out.append(to);
    // Continues behind the match in the input, so inserted text is not searched again: replacing
    // "aa" by "b" in "aaa" gives "ba".
    start = pos + from.size();
  }
  out.append(s.substr(start));
  return out;
}

namespace {
const char kHex[] = "0123456789abcdef";

// raw must begin with the bytes of r. The order of the tests matters: an invalid byte comes first,
// and the quote and backslash must be caught before the printable test, which they would pass.
void appendEscapedRune(std::string& out, char32_t r, int width, std::string_view raw, char quoteChar) {
  if (width == 1 && r == kRuneError) {
    out += "\\x";
    auto b = static_cast<unsigned char>(raw[0]);
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xF]);
    return;
  }
  if (r == static_cast<char32_t>(quoteChar) || r == '\\') {
    out.push_back('\\');
    out.push_back(static_cast<char>(r));
    return;
  }
  if (isPrintRune(r)) {
    out.append(raw.substr(0, width));
    return;
  }
  switch (r) {
    case '\a': out += "\\a"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\v': out += "\\v"; return;
    default: break;
  }
  if (r < ' ' || r == 0x7F) {
    out += "\\x";
    out.push_back(kHex[(r >> 4) & 0xF]);
    out.push_back(kHex[r & 0xF]);
  } else if (r < 0x10000) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(r >> shift) & 0xF]);
  } else {
    out += "\\U";
    for (int shift = 28; shift >= 0; shift -= 4) out.push_back(kHex[(r >> shift) & 0xF]);
  }
}
}  // namespace

std::string displayID(std::string_view id) {
  std::string quoted = quote(id);
  return quoted.size() == id.size() + 2 ? std::string(id) : quoted;
}

std::string quote(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out.push_back('"');
  for (size_t i = 0; i < s.size();) {
    Rune r = decodeRune(s.substr(i));
    appendEscapedRune(out, r.rune, r.width, s.substr(i), '"');
    i += r.width;
  }
  out.push_back('"');
  return out;
}

std::string quoteRune(char32_t r) {
  // Done before encoding so that r and raw agree. The replacement is wider than one byte, so it is
  // not mistaken for an invalid one below.
  if (r > 0x10FFFF || (r >= 0xD800 && r <= 0xDFFF)) r = kRuneError;
  std::string raw;
  appendRune(raw, r);
  std::string out = "'";
  appendEscapedRune(out, r, static_cast<int>(raw.size()), raw, '\'');
  out.push_back('\'');
  return out;
}

namespace {
std::string syntaxError(std::string_view fn, std::string_view s) {
  return "strconv." + std::string(fn) + ": parsing " + quote(s) + ": invalid syntax";
}
std::string rangeError(std::string_view fn, std::string_view s) {
  return "strconv." + std::string(fn) + ": parsing " + quote(s) + ": value out of range";
}

// Go's underscoreOK: underscores only between digits or after a base prefix.
bool underscoreOK(std::string_view s) {
  // Remembers the last character: '^' at the start, '0' for a digit or base prefix, '_' for an
  // underscore, '!' for anything else. "0x_1f" passes because the prefix counts as a digit; "1__2"
  // and "1_" fail.
  char saw = '^';
  size_t i = 0;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s = s.substr(1);
  bool hex = false;
  if (s.size() >= 2 && s[0] == '0') {
    char c = static_cast<char>(s[1] | 0x20);
    if (c == 'b' || c == 'o' || c == 'x') {
      hex = c == 'x';
      i = 2;
      saw = '0';
    }
  }
  for (; i < s.size(); ++i) {
    char c = s[i];
    char lower = static_cast<char>(c | 0x20);
    if ((c >= '0' && c <= '9') || (hex && lower >= 'a' && lower <= 'f')) {
      saw = '0';
      continue;
    }
    if (c == '_') {
      if (saw != '0') return false;
      saw = '_';
      continue;
    }
    if (saw == '_') return false;
    saw = '!';
  }
  return saw != '_';
}

struct UintParse {
  uint64_t value = 0;
  enum { kOk, kSyntax, kRange } status = kOk;
};

// Reads digits without a sign. A syntax error takes precedence over overflow, and value is 0 for a
// syntax error but the largest allowed number for a range error.
UintParse parseUintCore(std::string_view s, int base, int bitSize) {
  UintParse r;
  if (s.empty()) {
    r.status = UintParse::kSyntax;
    return r;
  }
  bool base0 = base == 0;
  std::string_view s0 = s;
  if (base == 0) {
    base = 10;
    if (s[0] == '0') {
      // Three characters are required, so "0x" alone is no prefix: it is read as octal and fails
      // at the x.
      if (s.size() >= 3 && (s[1] | 0x20) == 'b') {
        base = 2;
        s = s.substr(2);
      } else if (s.size() >= 3 && (s[1] | 0x20) == 'o') {
        base = 8;
        s = s.substr(2);
      } else if (s.size() >= 3 && (s[1] | 0x20) == 'x') {
        base = 16;
        s = s.substr(2);
      } else {
        // "017" gives 15. A lone "0" leaves nothing to read, so the loop does not run and the
        // value is 0.
        base = 8;
        s = s.substr(1);
      }
    }
  }
  if (bitSize == 0) bitSize = 64;
  // Shifting a 64-bit value by 64 is undefined, hence the separate case. A bitSize of 8 gives 255.
  uint64_t maxVal = bitSize == 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t{1} << bitSize) - 1;
  bool underscores = false;
  bool overflow = false;
  uint64_t n = 0;
  for (char c : s) {
    int d;
    if (c == '_' && base0) {
      underscores = true;
      continue;
    } else if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') {
      d = (c | 0x20) - 'a' + 10;
    } else {
      r.status = UintParse::kSyntax;
      return r;
    }
    if (d >= base) {
      r.status = UintParse::kSyntax;
      return r;
    }
    // Scanning goes on after an overflow so that a bad character further along is still reported
    // as a syntax error.
    if (overflow) continue;
    // Tests before multiplying. With maximum 255 and base 10, n = 25 and d = 5 gives 250 / 10 = 25
    // and passes; d = 6 gives 249 / 10 = 24 and overflows.
    if (n > (maxVal - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) {
      overflow = true;
      continue;
    }
    n = n * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
  }
  // s0 still holds the prefix, which underscoreOK needs in order to accept an underscore right
  // after it.
  if (underscores && !underscoreOK(s0)) {
    r.status = UintParse::kSyntax;
    return r;
  }
  if (overflow) {
    r.status = UintParse::kRange;
    r.value = maxVal;
    return r;
  }
  r.value = n;
  return r;
}
}  // namespace

ParseUintResult parseUint(std::string_view s, int base, int bitSize) {
  ParseUintResult out;
  UintParse p = parseUintCore(s, base, bitSize);
  out.value = p.value;
  if (p.status == UintParse::kSyntax) out.error = syntaxError("ParseUint", s);
  if (p.status == UintParse::kRange) out.error = rangeError("ParseUint", s);
  return out;
}

ParseIntResult parseInt(std::string_view s, int base, int bitSize) {
  ParseIntResult out;
  if (s.empty()) {
    out.error = syntaxError("ParseInt", s);
    return out;
  }
  std::string_view body = s;
  bool neg = false;
  // Only one sign is removed: "+-5" passes "-5" on, where the minus is a syntax error, and a lone
  // "-" leaves an empty body, which is one too.
  if (body[0] == '+' || body[0] == '-') {
    neg = body[0] == '-';
    body = body.substr(1);
  }
  if (bitSize == 0) bitSize = 64;
  // Parses the magnitude at full width; the signed limits of bitSize are applied below.
  UintParse p = parseUintCore(body, base, 64);
  if (p.status == UintParse::kSyntax) {
    out.error = syntaxError("ParseInt", s);
    return out;
  }
  // For 8 bits the cutoff is 128: 127 and -128 fit, 128 and -129 do not.
  uint64_t cutoff = uint64_t{1} << (bitSize - 1);
  if (p.status == UintParse::kRange || (!neg && p.value >= cutoff) || (neg && p.value > cutoff)) {
    out.error = rangeError("ParseInt", s);
    // The limit is returned along with the error. Subtracting 1 after the negation avoids forming
    // 2^63, which int64_t cannot hold.
    out.value = neg ? -static_cast<int64_t>(cutoff - 1) - 1 : static_cast<int64_t>(cutoff - 1);
    return out;
  }
  // The negation is done unsigned, so the magnitude 2^63 becomes the smallest int64_t without
  // signed overflow.
  out.value = neg ? static_cast<int64_t>(0 - p.value) : static_cast<int64_t>(p.value);
  return out;
}

ParseBoolResult parseBool(std::string_view s) {
  ParseBoolResult out;
  // Only these spellings count; "tRUE" or "yes" is a syntax error.
  if (s == "1" || s == "t" || s == "T" || s == "TRUE" || s == "true" || s == "True") {
    out.value = true;
  } else if (s == "0" || s == "f" || s == "F" || s == "FALSE" || s == "false" || s == "False") {
    out.value = false;
  } else {
    out.error = syntaxError("ParseBool", s);
  }
  return out;
}

}  // namespace pivrawf::str
