// This file implements Go's literal unquoting rules.
#include "go/strconv.h"

#include "base/strings.h"

namespace pivrawf::go {
namespace {

// Callers must test for -1 before they shift the digit into a value.
int unhex(char c) {
  if ('0' <= c && c <= '9') return c - '0';
  if ('a' <= c && c <= 'f') return c - 'a' + 10;
  if ('A' <= c && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool validRune(char32_t r) { return r <= 0x10FFFF && !(r >= 0xD800 && r <= 0xDFFF); }

}  // namespace

size_t unquoteChar(std::string_view s, char quote, char32_t* value, bool* multibyte) {
  *multibyte = false;
  if (s.empty()) return 0;
  unsigned char c = static_cast<unsigned char>(s[0]);
  // A backtick is not refused here; only the two quotes that end an interpreted literal are.
  if (c == static_cast<unsigned char>(quote) && (quote == '\'' || quote == '"')) return 0;
  if (c >= 0x80) {
    str::Rune r = str::decodeRune(s);
    *value = r.rune;
    *multibyte = true;
    return static_cast<size_t>(r.width);
  }
  if (c != '\\') {
    *value = c;
    return 1;
  }
  if (s.size() <= 1) return 0;
  char e = s[1];
  size_t used = 2;
  switch (e) {
    case 'a':
      *value = '\a';
      break;
    case 'b':
      *value = '\b';
      break;
    case 'f':
      *value = '\f';
      break;
    case 'n':
      *value = '\n';
      break;
    case 'r':
      *value = '\r';
      break;
    case 't':
      *value = '\t';
      break;
    case 'v':
      *value = '\v';
      break;
    case 'x':
    case 'u':
    case 'U': {
      size_t n = e == 'x' ? 2 : e == 'u' ? 4 : 8;
      if (s.size() < 2 + n) return 0;
      char32_t v = 0;
      for (size_t j = 0; j < n; ++j) {
        int x = unhex(s[2 + j]);
        if (x < 0) return 0;
        v = v << 4 | static_cast<char32_t>(x);
      }
      used += n;
      if (e == 'x') {
        *value = v;  // single-byte string, possibly not UTF-8
        break;
      }
      if (!validRune(v)) return 0;
      *value = v;
      *multibyte = true;
      break;
    }
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7': {
      char32_t v = static_cast<char32_t>(e - '0');
      if (s.size() < 4) return 0;
      for (size_t j = 0; j < 2; ++j) {
        int x = s[2 + j] - '0';
        if (x < 0 || x > 7) return 0;
        v = (v << 3) | static_cast<char32_t>(x);
      }
      used += 2;
      // Three octal digits reach 511 but the value must fit a byte: \377 is 255 and passes, \400
      // is 256 and fails.
      if (v > 255) return 0;
      *value = v;
      break;
    }
    case '\\':
      *value = '\\';
      break;
    case '\'':
    case '"':
      // Only the literal's own quote may be escaped, so \' is an error inside double quotes.
      if (e != quote) return 0;
      *value = static_cast<unsigned char>(e);
      break;
    default:
      return 0;
  }
  return used;
}

std::optional<std::string> unquote(std::string_view in) {
  if (in.size() < 2) return std::nullopt;
  char quote = in[0];
  size_t endq = in.find(quote, 1);
  if (endq == std::string_view::npos) return std::nullopt;
  size_t end = endq + 1;  // position after terminating quote; may be wrong if escapes are present

  if (quote == '`') {
    // Raw strings have no escapes, so the first closing backtick must also be the last character.
    if (end != in.size()) return std::nullopt;
    std::string out;
    for (size_t i = 1; i + 1 < end; ++i) {
      if (in[i] != '\r') out.push_back(in[i]);
    }
    return out;
  }
  if (quote != '"' && quote != '\'') return std::nullopt;

  std::string_view body = in.substr(0, end);
  // Without a backslash the first matching quote is the real end, and the text can be copied
  // whole. A line break goes to the loop below, which rejects it.
  if (body.find('\\') == std::string_view::npos && body.find('\n') == std::string_view::npos) {
    std::string_view inner = in.substr(1, end - 2);
    bool valid;
    if (quote == '"') {
      valid = str::validUTF8(inner);
    } else {
      str::Rune r = inner.empty() ? str::Rune{str::kRuneError, 0} : str::decodeRune(inner);
      valid = static_cast<size_t>(1 + r.width + 1) == end && (r.rune != str::kRuneError || r.width != 1);
    }
    if (valid) {
      if (end != in.size()) return std::nullopt;
      return std::string(inner);
    }
  }

  std::string buf;
  std::string_view rest = in.substr(1);
  while (!rest.empty() && rest[0] != quote) {
    char32_t r = 0;
    bool multibyte = false;
    size_t n = unquoteChar(rest, quote, &r, &multibyte);
    if (rest[0] == '\n' || n == 0) return std::nullopt;
    rest.remove_prefix(n);
    if (r < 0x80 || !multibyte) {
      buf.push_back(static_cast<char>(r));
    } else {
      str::appendRune(buf, r);
    }
    // A rune literal holds one character. In 'ab' the b is left over, and the check for the
    // closing quote fails.
    if (quote == '\'') break;
  }
  if (rest.empty() || rest[0] != quote) return std::nullopt;
  rest.remove_prefix(1);
  if (!rest.empty()) return std::nullopt;
  return buf;
}

}  // namespace pivrawf::go
