// This file implements the Go scanner, following the lexical grammar of
// the Go language reference and the behaviour of Go's own go/scanner.
#include "go/scanner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/strings.h"
#include "go/unicode.h"

namespace pivrawf::go::scanner {

using token::Token;

namespace {

constexpr int kBOM = 0xFEFF;
// The end marker is negative so that it cannot collide with a character, NUL (0) included. The
// scanning loops test `ch_ < 0` or `ch_ >= 0` to tell the end from data.
constexpr int kEOFChar = -1;
constexpr int kRuneSelf = 0x80;

// Sets the 0x20 bit, so 'X' (0x58) becomes 'x' (0x78) and kEOFChar stays -1. Characters other than
// letters change too ('@' becomes '`'), so the result is only fit for comparison with lower-case
// letters, not for storing.
int lower(int ch) { return ('a' - 'A') | ch; }

// Byte classes for the scanner's inner loops.
enum : uint8_t {
  kIdentByte = 1,    // ASCII letter, digit or '_'
  kStringPlain = 2,  // ASCII that needs no closer look inside "...": not NUL, '\n', '"' or '\\'
  kBlank = 4,        // ' ', '\t' or '\r'
  kLetterByte = 8,   // ASCII letter or '_'
};

// Built at compile time. The loop starts at 1 and stops below kRuneSelf, so NUL and the bytes from
// 0x80 up belong to no class. Walks over the text rely on this: they halt at the closing NUL
// without a bounds check and hand non-ASCII bytes to the slower paths.
constexpr std::array<uint8_t, 256> makeByteClasses() {
  std::array<uint8_t, 256> t{};
  for (int b = 1; b < kRuneSelf; ++b) {
    uint8_t c = 0;
    if (('a' <= b && b <= 'z') || ('A' <= b && b <= 'Z') || ('0' <= b && b <= '9') || b == '_') c |= kIdentByte;
    if (b != '\n' && b != '"' && b != '\\') c |= kStringPlain;
    if (b == ' ' || b == '\t' || b == '\r') c |= kBlank;
    if (('a' <= b && b <= 'z') || ('A' <= b && b <= 'Z') || b == '_') c |= kLetterByte;
    t[b] = c;
  }
  return t;
}

constexpr std::array<uint8_t, 256> kByteClass = makeByteClasses();
bool isDecimal(int ch) { return '0' <= ch && ch <= '9'; }
bool isHex(int ch) { return ('0' <= ch && ch <= '9') || ('a' <= lower(ch) && lower(ch) <= 'f'); }

// ASCII is decided by comparison and only characters from 0x80 up reach the Unicode tables. The
// end marker fails each test, so loops on isLetter stop at the end of the text.
bool isLetter(int ch) {
  return ('a' <= lower(ch) && lower(ch) <= 'z') || ch == '_' ||
         (ch >= kRuneSelf && unicode::isLetter(static_cast<char32_t>(ch)));
}

bool isDigit(int ch) { return isDecimal(ch) || (ch >= kRuneSelf && unicode::isDigit(static_cast<char32_t>(ch))); }

// Anything that is not a hex digit, the end marker included, gives 16. That is at least as large
// as either base scanEscape uses, so its single test `d >= base` catches bad digits and the end of
// the text alike.
int digitVal(int ch) {
  if ('0' <= ch && ch <= '9') return ch - '0';
  if ('a' <= lower(ch) && lower(ch) <= 'f') return lower(ch) - 'a' + 10;
  return 16;
}

// The prefix is the one scanNumber recorded: 'x', 'o' or 'b' for an explicit base, '0' for a bare
// leading zero, and 0 for plain decimal. Both octal spellings share one name in messages.
std::string litname(int prefix) {
  switch (prefix) {
    case 'x':
      return "hexadecimal literal";
    case 'o':
    case '0':
      return "octal literal";
    case 'b':
      return "binary literal";
  }
  return "decimal literal";
}

// fmt's %#U: "U+0023 '#'" (the quoted character only when printable).
std::string formatUnicode(int ch) {
  char buf[32];
  // The end marker has no code point, so it is shown as U+FFFD, without the quoted character.
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(ch < 0 ? 0xFFFD : ch));
  std::string s = buf;
  if (ch >= 0 && str::isPrintRune(static_cast<char32_t>(ch))) {
    s += " '";
    str::appendRune(s, static_cast<char32_t>(ch));
    s += "'";
  }
  return s;
}

// The index of the first misplaced '_' in a number literal, or -1.
int invalidSep(std::string_view x) {
  // d holds the class of the last character seen: '0' for any digit, '_' for a separator, '.' for
  // anything else. An underscore is valid only between two '0' states. In "1__0" the second
  // underscore follows '_' and index 2 is returned; in "1_.5" the '.' follows '_' and index 1 is
  // returned.
  int x1 = ' ';
  int d = '.';
  size_t i = 0;
  if (x.size() >= 2 && x[0] == '0') {
    x1 = lower(static_cast<unsigned char>(x[1]));
    if (x1 == 'x' || x1 == 'o' || x1 == 'b') {
      // The base prefix counts as a digit, which allows a separator right after it, as in "0x_1".
      d = '0';
      i = 2;
    }
  }
  for (; i < x.size(); ++i) {
    int p = d;
    d = static_cast<unsigned char>(x[i]);
    if (d == '_') {
      if (p != '0') return static_cast<int>(i);
    } else if (isDecimal(d) || (x1 == 'x' && isHex(d))) {
      d = '0';
    } else {
      if (p == '_') return static_cast<int>(i) - 1;
      d = '.';
    }
  }
  // A trailing underscore has no later character to expose it, so it is checked after the loop.
  if (d == '_') return static_cast<int>(x.size()) - 1;
  return -1;
}

std::string stripCR(std::string_view b, bool comment) {
  std::string c;
  c.reserve(b.size());
  for (size_t j = 0; j < b.size(); ++j) {
    char ch = b[j];
    if (ch != '\r' || (comment && c.size() > 2 && c.back() == '*' && j + 1 < b.size() && b[j + 1] == '/')) {
      c.push_back(ch);
    }
  }
  return c;
}

}  // namespace

std::string PosError::toString() const {
  if (!pos.filename.empty() || pos.isValid()) return pos.toString() + ": " + msg;
  return msg;
}

void ErrorList::sort() {
  // The message is the last key, so errors at the same position come out in a fixed order whatever
  // order they were added in.
  std::stable_sort(list_.begin(), list_.end(), [](const PosError& a, const PosError& b) {
    if (a.pos.filename != b.pos.filename) return a.pos.filename < b.pos.filename;
    if (a.pos.line != b.pos.line) return a.pos.line < b.pos.line;
    if (a.pos.column != b.pos.column) return a.pos.column < b.pos.column;
    return a.msg < b.msg;
  });
}

// Points each filename in the list at a string held by names_, with one entry per distinct name. A
// deque is used because appending to it leaves existing strings where they are, so filenames
// already set stay valid as more are added.
void ErrorList::ownFilenames() {
  auto names = std::make_shared<std::deque<std::string>>();
  if (names_) *names = *names_;
  for (PosError& e : list_) {
    if (e.pos.filename.empty()) continue;
    auto it = std::find(names->begin(), names->end(), e.pos.filename);
    if (it == names->end()) it = names->insert(names->end(), std::string(e.pos.filename));
    e.pos.filename = *it;
  }
  // The old names are released only here, after each entry has been moved over to the new deque.
  // Until then, entries may still refer to them.
  names_ = std::move(names);
}

std::string ErrorList::toString() const {
  if (list_.empty()) return "no errors";
  if (list_.size() == 1) return list_[0].toString();
  // Only the first entry is spelled out, so call sort() beforehand if that should be the earliest
  // one. Two entries give "... (and 1 more errors)".
  return list_[0].toString() + " (and " + std::to_string(list_.size() - 1) + " more errors)";
}

Scanner::Scanner(token::File& file, ErrorHandler err, unsigned mode)
    : file_(file), src_(file.source()), err_(std::move(err)), mode_(mode) {
  // Loads the first character, since scan() expects ch_ to hold the next unread one. This can
  // already report an error through err_.
  next();
  if (ch_ == kBOM) next();  // ignore BOM at file beginning
}

// Decodes the character at rdOffset_ into ch_ and moves offset_ to its start and rdOffset_ past
// its end. Bad input is reported but still consumed, so scanning goes on. At the end of the text
// both offset_ and ch_ settle on fixed values, and further calls change nothing.
void Scanner::nextSlow() {
  if (rdOffset_ < static_cast<int>(src_.size())) {
    offset_ = rdOffset_;
    int r = static_cast<unsigned char>(src_[rdOffset_]);
    int w = 1;
    if (r == 0) {
      error(offset_, "illegal character NUL");
    } else if (r >= kRuneSelf) {
      str::Rune dr = str::decodeRune(src_.substr(rdOffset_));
      r = static_cast<int>(dr.rune);
      w = dr.width;
      // The width tells a malformed byte from a correctly encoded U+FFFD, which is three bytes
      // wide and legal.
      if (dr.rune == str::kRuneError && w == 1) {
        error(offset_, "illegal UTF-8 encoding");
      } else if (r == kBOM && offset_ > 0) {
        error(offset_, "illegal byte order mark");
      }
    }
    rdOffset_ += w;
    ch_ = r;
  } else {
    offset_ = static_cast<int>(src_.size());
    ch_ = kEOFChar;
  }
}

// skipPlain advances over a run of plain characters (none of them in
// stops, a NUL or a line break; ASCII or a well-formed two- or three-byte
// UTF-8 sequence other than the byte order mark) in one step, leaving ch_
// on the first character that needs a closer look. Equivalent to calling
// next() for each character of the run.
void Scanner::skipPlain(char stop1, char stop2) {
  auto plain = [stop1, stop2](int c) { return c > 0 && c < kRuneSelf && c != '\n' && c != stop1 && c != stop2; };
  // The current character was checked when it was read.
  if (!(plain(ch_) || ch_ >= kRuneSelf)) return;
  // The walk starts after the current character and moves only the local index. Sequences that
  // next() would report, and four-byte ones, end the run, so no error is lost by skipping ahead.
  size_t p = static_cast<size_t>(rdOffset_);
  size_t n = src_.size();
  auto cont = [this](size_t i) { return (static_cast<unsigned char>(src_[i]) & 0xC0) == 0x80; };
  while (p < n) {
    unsigned char b = static_cast<unsigned char>(src_[p]);
    if (b < kRuneSelf) {
      if (!plain(b)) break;
      ++p;
    } else if (b >= 0xC2 && b <= 0xDF && p + 1 < n && cont(p + 1)) {
      p += 2;
    } else if (b >= 0xE0 && b <= 0xEF && p + 2 < n && cont(p + 1) && cont(p + 2)) {
      unsigned char b1 = static_cast<unsigned char>(src_[p + 1]);
      if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0)) break;  // overlong or a surrogate
      if (b == 0xEF && b1 == 0xBB && static_cast<unsigned char>(src_[p + 2]) == 0xBF) break;  // BOM
      p += 3;
    } else {
      break;
    }
  }
  // p is now the first byte outside the run, and next() decodes it, reports any error in it, and
  // brings offset_ and ch_ back in step with rdOffset_.
  rdOffset_ = static_cast<int>(p);
  next();
}

// Looks one byte past ch_ without consuming it. The 0 given at the end matches neither '.' nor a
// digit, which is what scan() tests for.
unsigned char Scanner::peek() const {
  if (rdOffset_ < static_cast<int>(src_.size())) return static_cast<unsigned char>(src_[rdOffset_]);
  return 0;
}

void Scanner::error(int offs, std::string msg) {
  if (err_) err_(file_.position(file_.pos(offs)), std::move(msg));
  // Counted even when no handler is installed, so the count can be relied on in either case.
  ++errorCount_;
}

std::string_view Scanner::scanComment() {
  // initial '/' already consumed; ch_ == '/' || ch_ == '*'
  int offs = offset_ - 1;  // position of initial '/'
  int numCR = 0;
  bool terminated = false;

  if (ch_ == '/') {
    //-style comment: the final '\n' belongs to the next token
    next();
    while (ch_ != '\n' && ch_ >= 0) {
      if (ch_ == '\r') ++numCR;
      next();
      skipPlain('\r', '\r');
    }
    terminated = true;
  } else {
    /*-style comment */
    next();
    while (ch_ >= 0) {
      skipPlain('*', '\r');
      if (ch_ < 0) break;
      int ch = ch_;
      if (ch == '\r') ++numCR;
      next();
      if (ch == '*' && ch_ == '/') {
        next();
        terminated = true;
        break;
      }
    }
    if (!terminated) error(offs, "comment not terminated");
  }

  // Without carriage returns the result is a view straight into the source, and no copy is made.
  std::string_view lit = src_.substr(offs, offset_ - offs);
  // On Windows a //-comment line ends in "\r\n"; drop the '\r'.
  if (numCR > 0 && lit.size() >= 2 && lit[1] == '/' && lit.back() == '\r') {
    lit.remove_suffix(1);
    // Uncounting the '\r' of the line ending means an ordinary line in a "\r\n" file skips the
    // copy below. Only a '\r' inside the comment forces one.
    --numCR;
  }
  // The stripped text is a temporary, so it is handed to file_ to keep, and the view returned
  // refers to that kept copy.
  if (numCR > 0) return file_.keep(stripCR(lit, lit[1] == '*'));
  return lit;
}

bool Scanner::findLineEnd() {
  // initial '/' already consumed; restore the scanner state afterwards
  int offs = offset_ - 1;
  bool result = false;
  while (ch_ == '/' || ch_ == '*') {
    if (ch_ == '/') {
      //-style comment always contains a newline
      result = true;
      goto done;
    }
    /*-style comment: look for newline */
    next();
    while (ch_ >= 0) {
      int ch = ch_;
      if (ch == '\n') {
        result = true;
        goto done;
      }
      next();
      if (ch == '*' && ch_ == '/') {
        next();
        break;
      }
    }
    skipWhitespace();  // insertSemi_ is set
    if (ch_ < 0 || ch_ == '\n') {
      result = true;
      goto done;
    }
    if (ch_ != '/') {
      // non-comment token
      goto done;
    }
    next();  // consume '/'
  }
done:
  // Rewinds to the initial '/' and consumes it again, so the caller finds the scanner as it was,
  // with ch_ on the second character of the comment.
  ch_ = '/';
  offset_ = offs;
  rdOffset_ = offs + 1;
  next();  // consume initial '/' again
  return result;
}

// Expects ch_ to be a letter that is already checked, and so walks from rdOffset_. Plain ASCII
// names finish without decoding. A non-ASCII byte or a NUL inside the text goes through next(),
// which decodes or reports it, and the name then continues by the Unicode rules.
std::string_view Scanner::scanIdentifier() {
  int offs = offset_;
  int n = static_cast<int>(src_.size());
  // The text ends in a NUL, which stops the walk.
  const char* s = src_.data();
  int i = rdOffset_;
  while (kByteClass[static_cast<unsigned char>(s[i])] & kIdentByte) ++i;
  if (i < n) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    rdOffset_ = i;
    if (0 < b && b < kRuneSelf) {
      // An ASCII character that is not a letter or digit: no need for next().
      ch_ = b;
      offset_ = rdOffset_;
      ++rdOffset_;
      return src_.substr(offs, offset_ - offs);
    }
    next();
    while (isLetter(ch_) || isDigit(ch_)) next();
    return src_.substr(offs, offset_ - offs);
  }
  // The name runs to the end of the text, so the state is set to what nextSlow() leaves there.
  offset_ = n;
  rdOffset_ = n;
  ch_ = kEOFChar;
  return src_.substr(offs, offset_ - offs);
}

// Consumes digits and underscores and returns two bits: 1 if there was a digit, 2 if there was a
// '_'. For bases up to 10 it accepts every decimal digit and only notes in *invalid the offset of
// the first one too large for the base, so "0b12" stays a single token.
int Scanner::digits(int base, int* invalid) {
  int digsep = 0;
  if (base <= 10) {
    int max = '0' + base;
    while (isDecimal(ch_) || ch_ == '_') {
      int ds = 1;
      if (ch_ == '_') {
        ds = 2;
      } else if (ch_ >= max && invalid != nullptr && *invalid < 0) {
        *invalid = offset_;  // record invalid rune offset
      }
      digsep |= ds;
      next();
    }
  } else {
    while (isHex(ch_) || ch_ == '_') {
      int ds = 1;
      if (ch_ == '_') ds = 2;
      digsep |= ds;
      next();
    }
  }
  return digsep;
}

// Expects ch_ to be a decimal digit, or a '.' with a digit after it. Errors are reported but do
// not stop the scan, so a malformed number still comes back as one token.
Token Scanner::scanNumber(std::string_view* litOut) {
  int offs = offset_;
  Token tok = Token::kIllegal;

  int base = 10;
  int prefix = 0;
  int digsep = 0;
  int invalid = -1;

  // integer part
  if (ch_ != '.') {
    tok = Token::kInt;
    if (ch_ == '0') {
      next();
      switch (lower(ch_)) {
        case 'x':
          next();
          base = 16;
          prefix = 'x';
          break;
        case 'o':
          next();
          base = 8;
          prefix = 'o';
          break;
        case 'b':
          next();
          base = 2;
          prefix = 'b';
          break;
        default:
          // A leading zero may turn out to start an octal integer or a decimal float, so digits
          // are read as octal and a bad one is only remembered. "089" is an error, but "089.5" is
          // not.
          base = 8;
          prefix = '0';
          digsep = 1;  // leading 0
      }
    }
    digsep |= digits(base, &invalid);
  }

  // fractional part
  if (ch_ == '.') {
    tok = Token::kFloat;
    if (prefix == 'o' || prefix == 'b') error(offset_, "invalid radix point in " + litname(prefix));
    next();
    digsep |= digits(base, &invalid);
  }

  // Checked before the exponent is read, so that exponent digits cannot stand in for a missing
  // mantissa, as in "0xp1".
  if ((digsep & 1) == 0) error(offset_, litname(prefix) + " has no digits");

  // exponent
  if (int e = lower(ch_); e == 'e' || e == 'p') {
    // With prefix 'x' an 'e' does not get this far, because digits() has taken it as a hex digit:
    // "0x1e3" is an integer.
    if (e == 'e' && prefix != 0 && prefix != '0') {
      error(offset_, str::quoteRune(static_cast<char32_t>(ch_)) + " exponent requires decimal mantissa");
    } else if (e == 'p' && prefix != 'x') {
      error(offset_, str::quoteRune(static_cast<char32_t>(ch_)) + " exponent requires hexadecimal mantissa");
    }
    next();
    tok = Token::kFloat;
    if (ch_ == '+' || ch_ == '-') next();
    int ds = digits(10, nullptr);
    digsep |= ds;
    if ((ds & 1) == 0) error(offset_, "exponent has no digits");
  } else if (prefix == 'x' && tok == Token::kFloat) {
    error(offset_, "hexadecimal mantissa requires a 'p' exponent");
  }

  // suffix 'i'
  if (ch_ == 'i') {
    tok = Token::kImag;
    next();
  }

  std::string_view lit = src_.substr(offs, offset_ - offs);
  // Only now is it known whether the literal is an integer. Floats and imaginary numbers may hold
  // an 8 or 9 after a leading zero.
  if (tok == Token::kInt && invalid >= 0) {
    error(invalid, "invalid digit " + str::quoteRune(static_cast<unsigned char>(lit[invalid - offs])) + " in " +
                       litname(prefix));
  }
  // The whole literal is checked at once, and only if a separator was seen. The index is relative
  // to the literal, so offs is added to get a file offset.
  if ((digsep & 2) != 0) {
    if (int i = invalidSep(lit); i >= 0) error(offs + i, "'_' must separate successive digits");
  }
  *litOut = lit;
  return tok;
}

// Expects the backslash to be consumed and ch_ on the character after it. Returns false after
// reporting an error and leaves ch_ on the character where it stopped, so the caller can go on
// looking for the closing quote.
bool Scanner::scanEscape(int quote) {
  int offs = offset_;
  int n = 0;
  uint32_t base = 0, max = 0;
  switch (ch_) {
    case 'a':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't':
    case 'v':
    case '\\':
      next();
      return true;
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
      // No next() here, unlike the 'x', 'u' and 'U' cases: the current character is itself the
      // first of the three octal digits.
      n = 3;
      base = 8;
      max = 255;
      break;
    case 'x':
      next();
      n = 2;
      base = 16;
      max = 255;
      break;
    case 'u':
      next();
      n = 4;
      base = 16;
      max = 0x10FFFF;
      break;
    case 'U':
      next();
      n = 8;
      base = 16;
      max = 0x10FFFF;
      break;
    default:
      // Only the quote of the enclosing literal may be escaped: \" is refused in a rune literal
      // and \' in a string.
      if (ch_ == quote) {
        next();
        return true;
      }
      error(offs, ch_ < 0 ? "escape sequence not terminated" : "unknown escape sequence");
      return false;
  }

  uint32_t x = 0;
  for (; n > 0; --n) {
    uint32_t d = static_cast<uint32_t>(digitVal(ch_));
    if (d >= base) {
      std::string msg = "illegal character " + formatUnicode(ch_) + " in escape sequence";
      if (ch_ < 0) msg = "escape sequence not terminated";
      error(offset_, msg);
      return false;
    }
    // Eight hex digits fill 32 bits exactly, so x cannot overflow before the range check below.
    x = x * base + d;
    next();
  }

  if (x > max || (0xD800 <= x && x < 0xE000)) {
    error(offs, "escape sequence is invalid Unicode code point");
    return false;
  }
  return true;
}

std::string_view Scanner::scanRune() {
  // '\'' opening already consumed
  int offs = offset_ - 1;
  bool valid = true;
  // n counts characters, with an escape sequence as one. Both '' (0) and 'ab' (2) are therefore
  // illegal, while '\n' gives 1.
  int n = 0;
  for (;;) {
    int ch = ch_;
    if (ch == '\n' || ch < 0) {
      // only report error if we don't have one already
      if (valid) {
        error(offs, "rune literal not terminated");
        valid = false;
      }
      // The newline is left unread, so that scan() can still turn it into a semicolon.
      break;
    }
    next();
    if (ch == '\'') break;
    ++n;
    if (ch == '\\') {
      if (!scanEscape('\'')) valid = false;
    }
  }
  // A literal already reported as bad gets no second error about its length.
  if (valid && n != 1) error(offs, "illegal rune literal");
  return src_.substr(offs, offset_ - offs);
}

std::string_view Scanner::scanString() {
  // '"' opening already consumed
  int offs = offset_ - 1;
  {
    // Most strings are a run of plain ASCII up to the closing quote.
    const char* s = src_.data();
    size_t n = src_.size();
    // Starts at the current character, which has not been examined yet, so an empty string matches
    // at once. The state is untouched unless the closing quote is found. A backslash, newline, NUL
    // or non-ASCII byte leaves the literal to the loop below.
    size_t p = static_cast<size_t>(offset_);
    while (p < n && (kByteClass[static_cast<unsigned char>(s[p])] & kStringPlain)) ++p;
    if (p < n && s[p] == '"') {
      offset_ = static_cast<int>(p);
      rdOffset_ = static_cast<int>(p + 1);
      ch_ = '"';
      next();
      return src_.substr(offs, offset_ - offs);
    }
  }
  for (;;) {
    skipPlain('"', '\\');
    int ch = ch_;
    if (ch == '\n' || ch < 0) {
      error(offs, "string literal not terminated");
      break;
    }
    next();
    if (ch == '"') break;
    // The result is ignored because the error has been reported, and the loop goes on to the
    // closing quote either way.
    if (ch == '\\') scanEscape('"');
  }
  return src_.substr(offs, offset_ - offs);
}

std::string_view Scanner::scanRawString() {
  // '`' opening already consumed
  int offs = offset_ - 1;
  bool hasCR = false;
  for (;;) {
    int ch = ch_;
    // Newlines are allowed in a raw string, so only the end of the text leaves it unterminated.
    if (ch < 0) {
      error(offs, "raw string literal not terminated");
      break;
    }
    next();
    if (ch == '`') break;
    if (ch == '\r') hasCR = true;
  }
  std::string_view lit = src_.substr(offs, offset_ - offs);
  if (hasCR) return file_.keep(stripCR(lit, false));
  return lit;
}

// Passes blanks, and newlines too unless insertSemi_ is set. In that case '\n' must stay in ch_,
// because scan() turns it into a semicolon.
void Scanner::skipWhitespace() {
  if (!(ch_ == ' ' || ch_ == '\t' || ch_ == '\r' || (ch_ == '\n' && !insertSemi_))) return;
  // Walk the bytes from the current character on. The text ends in a NUL,
  // which stops the walk.
  const char* s = src_.data();
  size_t n = src_.size();
  size_t p = static_cast<size_t>(offset_);
  for (;;) {
    unsigned char b = static_cast<unsigned char>(s[p]);
    if ((kByteClass[b] & kBlank) != 0) {
      ++p;
      continue;
    }
    if (b != '\n' || insertSemi_) break;
    ++p;
  }
  // An ASCII character can be stored directly. A NUL, a non-ASCII byte and the end of the text
  // need nextSlow(), which decodes, reports errors and sets the end marker.
  if (p < n && s[p] != 0 && static_cast<unsigned char>(s[p]) < kRuneSelf) {
    offset_ = static_cast<int>(p);
    rdOffset_ = offset_ + 1;
    ch_ = static_cast<unsigned char>(s[p]);
    return;
  }
  // Read the character at p (or the end) as next() would.
  rdOffset_ = static_cast<int>(p);
  ch_ = ' ';
  nextSlow();
}

// The switch helpers run after the operator's first character has been consumed, and take the
// longest operator that matches ch_. Here that is tok1 if an '=' follows, else tok0.
Token Scanner::switch2(Token tok0, Token tok1) {
  if (ch_ == '=') {
    next();
    return tok1;
  }
  return tok0;
}

Token Scanner::switch3(Token tok0, Token tok1, int ch2, Token tok2) {
  if (ch_ == '=') {
    next();
    return tok1;
  }
  if (ch_ == ch2) {
    next();
    return tok2;
  }
  return tok0;
}

// Adds the three-character form. For '<', "<=" gives tok1, "<<" gives tok2, "<<=" gives tok3 and a
// lone "<" gives tok0.
Token Scanner::switch4(Token tok0, Token tok1, int ch2, Token tok2, Token tok3) {
  if (ch_ == '=') {
    next();
    return tok1;
  }
  if (ch_ == ch2) {
    next();
    if (ch_ == '=') {
      next();
      return tok3;
    }
    return tok2;
  }
  return tok0;
}

Item Scanner::scan() {
scanAgain:
  if (ch_ <= ' ') {
    // Most blanks are one space before a printable ASCII character (", ",
    // ": "): step over it here. The text ends in a NUL, which is not
    // printable.
    unsigned b = static_cast<unsigned char>(src_.data()[rdOffset_]);
    // The unsigned subtraction turns a range test into one comparison: bytes 0x21 to 0x7F pass,
    // while anything smaller wraps to a huge value and fails. A second space fails as well and
    // goes to skipWhitespace().
    if (ch_ == ' ' && b - 0x21u < 0x5Fu) {
      offset_ = rdOffset_++;
      ch_ = static_cast<int>(b);
    } else {
      skipWhitespace();
    }
  }

  Item it;
  it.pos = file_.pos(offset_);

  // Says whether a newline after this token ends the statement. It is kept apart from insertSemi_,
  // which still describes the previous token and is consulted below for newlines, comments and the
  // end of the text.
  bool insertSemi = false;
  int ch = ch_;
  if (ch >= 0 && ch < kRuneSelf ? (kByteClass[static_cast<unsigned>(ch)] & kLetterByte) != 0 : isLetter(ch)) {
    it.lit = scanIdentifier();
    if (it.lit.size() > 1) {
      // keywords are longer than one letter - avoid lookup otherwise
      it.tok = token::lookup(it.lit);
      // Of the words, only names and these four keywords can end a statement. After any other
      // keyword a newline is plain white space.
      switch (it.tok) {
        case Token::kIdent:
        case Token::kBreak:
        case Token::kContinue:
        case Token::kFallthrough:
        case Token::kReturn:
          insertSemi = true;
          break;
        default:
          break;
      }
    } else {
      insertSemi = true;
      it.tok = Token::kIdent;
    }
  } else if (isDecimal(ch) || (ch == '.' && isDecimal(peek()))) {
    insertSemi = true;
    it.tok = scanNumber(&it.lit);
  } else {
    next();  // always make progress
    switch (ch) {
      case kEOFChar:
        // Text that ends without a newline still gets its last semicolon. Clearing the flag makes
        // the following call return kEOF.
        if (insertSemi_) {
          insertSemi_ = false;  // EOF consumed
          it.tok = Token::kSemicolon;
          it.lit = "\n";
          return it;
        }
        it.tok = Token::kEOF;
        break;
      case '\n':
        // we only reach here if insertSemi_ was set in the first place
        insertSemi_ = false;  // newline consumed
        it.tok = Token::kSemicolon;
        it.lit = "\n";
        // Returns at once, leaving insertSemi_ cleared, so that further blank lines are skipped as
        // white space. The literal "\n" sets this semicolon apart from a written one, whose
        // literal is ";".
        return it;
      case '"':
        insertSemi = true;
        it.tok = Token::kString;
        it.lit = scanString();
        break;
      case '\'':
        insertSemi = true;
        it.tok = Token::kChar;
        it.lit = scanRune();
        break;
      case '`':
        insertSemi = true;
        it.tok = Token::kString;
        it.lit = scanRawString();
        break;
      case ':':
        it.tok = switch2(Token::kColon, Token::kDefine);
        break;
      case '.':
        // fractions starting with a '.' are handled by outer switch
        it.tok = Token::kPeriod;
        // Both further dots must be present before either is consumed, so ".." comes out as two
        // periods.
        if (ch_ == '.' && peek() == '.') {
          next();
          next();  // consume last '.'
          it.tok = Token::kEllipsis;
        }
        break;
      case ',':
        it.tok = Token::kComma;
        break;
      case ';':
        it.tok = Token::kSemicolon;
        it.lit = ";";
        break;
      case '(':
        it.tok = Token::kLparen;
        break;
      case ')':
        insertSemi = true;
        it.tok = Token::kRparen;
        break;
      case '[':
        it.tok = Token::kLbrack;
        break;
      case ']':
        insertSemi = true;
        it.tok = Token::kRbrack;
        break;
      case '{':
        it.tok = Token::kLbrace;
        break;
      case '}':
        insertSemi = true;
        it.tok = Token::kRbrace;
        break;
      case '+':
        it.tok = switch3(Token::kAdd, Token::kAddAssign, '+', Token::kInc);
        if (it.tok == Token::kInc) insertSemi = true;
        break;
      case '-':
        it.tok = switch3(Token::kSub, Token::kSubAssign, '-', Token::kDec);
        if (it.tok == Token::kDec) insertSemi = true;
        break;
      case '*':
        it.tok = switch2(Token::kMul, Token::kMulAssign);
        break;
      case '/':
        if (ch_ == '/' || ch_ == '*') {
          // comment
          if (insertSemi_ && findLineEnd()) {
            // reset position to the beginning of the comment
            ch_ = '/';
            // findLineEnd() leaves the scanner just past the '/', so it is moved back one step.
            // The semicolon goes out first, and the next call finds the same comment again, now
            // with insertSemi_ cleared.
            offset_ = file_.offset(it.pos);
            rdOffset_ = offset_ + 1;
            insertSemi_ = false;  // newline consumed
            it.tok = Token::kSemicolon;
            it.lit = "\n";
            return it;
          }
          std::string_view comment = scanComment();
          if ((mode_ & kScanComments) == 0) {
            // skip comment
            insertSemi_ = false;  // newline consumed
            goto scanAgain;
          }
          it.tok = Token::kComment;
          it.lit = comment;
        } else {
          it.tok = switch2(Token::kQuo, Token::kQuoAssign);
        }
        break;
      case '%':
        it.tok = switch2(Token::kRem, Token::kRemAssign);
        break;
      case '^':
        it.tok = switch2(Token::kXor, Token::kXorAssign);
        break;
      case '<':
        if (ch_ == '-') {
          next();
          it.tok = Token::kArrow;
        } else {
          it.tok = switch4(Token::kLss, Token::kLeq, '<', Token::kShl, Token::kShlAssign);
        }
        break;
      case '>':
        it.tok = switch4(Token::kGtr, Token::kGeq, '>', Token::kShr, Token::kShrAssign);
        break;
      case '=':
        it.tok = switch2(Token::kAssign, Token::kEql);
        break;
      case '!':
        it.tok = switch2(Token::kNot, Token::kNeq);
        break;
      case '&':
        // "&^" is tested before switch3, which knows only "&=" and "&&". switch2 then tells "&^"
        // from "&^=".
        if (ch_ == '^') {
          next();
          it.tok = switch2(Token::kAndNot, Token::kAndNotAssign);
        } else {
          it.tok = switch3(Token::kAnd, Token::kAndAssign, '&', Token::kLand);
        }
        break;
      case '|':
        it.tok = switch3(Token::kOr, Token::kOrAssign, '|', Token::kLor);
        break;
      case '~':
        it.tok = Token::kTilde;
        break;
      default:
        // next() reports unexpected BOMs - don't repeat
        if (ch != kBOM) error(file_.offset(it.pos), "illegal character " + formatUnicode(ch));
        // A stray character does not cancel a pending semicolon: in "x #" followed by a newline,
        // the newline still ends the statement.
        insertSemi = insertSemi_;  // preserve insertSemi info
        it.tok = Token::kIllegal;
        it.lit = src_.substr(file_.offset(it.pos), offset_ - file_.offset(it.pos));
        break;
    }
  }
  // With kDontInsertSemis the flag is not raised here, so newlines are passed over as white space.
  if ((mode_ & kDontInsertSemis) == 0) insertSemi_ = insertSemi;
  return it;
}

}  // namespace pivrawf::go::scanner
