/*
 * Feeds short Go sources to a Scanner and compares the tokens, inserted semicolons, error messages
 * and positions with strings written by hand. The first three tests go through scanAll, which runs
 * one scanner to the end of its source and keeps tokens and errors in separate lists. The last
 * test has a loop of its own, because it also checks when an error is reported: tokens and errors
 * go into one string as they arrive, followed by the file's line table.
 */
#include "go/scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pivrawf::go::scanner {
namespace {

using token::Token;

struct Scanned {
  std::vector<std::string> tokens;  // "kind:lit" per token
  std::vector<std::string> errors;
};

// Scans src with comments and renders every token as its spelling, or
// IDENT(x)/INT(1)/... for literals and ";" / "\n" for semicolons.
Scanned scanAll(std::string src) {
  // Literals are views into text the file holds, so file must outlive the loop below, which copies
  // each one into a string.
  token::File file("x.go", std::move(src));
  Scanned out;
  Scanner s(
      file, [&out](const token::Position& pos, std::string msg) { out.errors.push_back(pos.toString() + ": " + msg); },
      kScanComments);
  // The bound turns a scanner that stops advancing into a failed comparison instead of a hang.
  for (int guard = 0; guard < 1000; ++guard) {
    Item it = s.scan();
    if (it.tok == Token::kEOF) break;
    std::string t(token::toString(it.tok));
    if (token::isLiteral(it.tok) || it.tok == Token::kComment || it.tok == Token::kIllegal) {
      t += "(" + std::string(it.lit) + ")";
    } else if (it.tok == Token::kSemicolon && it.lit == "\n") {
      // Spelled as a backslash and an n, so that a semicolon made from a line break differs
      // visibly from a written one.
      t = "\\n";
    }
    out.tokens.push_back(t);
  }
  return out;
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
  return s;
}

TEST(ScannerTest, TokensAndAutomaticSemicolons) {
  struct Case {
    const char* src;
    const char* want;
  } cases[] = {
      {"x := a.b(1, \"s\")\n", "IDENT(x) := IDENT(a) . IDENT(b) ( INT(1) , STRING(\"s\") ) \\n"},
      {"return\nbreak\n}\n", "return \\n break \\n } \\n"},
      {"x++\ny--\n", "IDENT(x) ++ \\n IDENT(y) -- \\n"},
      {"a &^= b<<=c>>=d &&e||f <-g ... ~h", "IDENT(a) &^= IDENT(b) <<= IDENT(c) >>= IDENT(d) && IDENT(e) || IDENT(f) <- "
                                          "IDENT(g) ... ~ IDENT(h) \\n"},
      {"x // c\ny", "IDENT(x) \\n COMMENT(// c) IDENT(y) \\n"},
      {"x /* c */ y", "IDENT(x) COMMENT(/* c */) IDENT(y) \\n"},
      {"x /* a\nb */ y", "IDENT(x) \\n COMMENT(/* a\nb */) IDENT(y) \\n"},
      {"f(\n1,\n)", "IDENT(f) ( INT(1) , ) \\n"},
      {"'a' '\\n' '\\u00e9' `raw\nline`", "CHAR('a') CHAR('\\n') CHAR('\\u00e9') STRING(`raw\nline`) \\n"},
      {"0x1F 0o17 0b101 017 1_000 .5 1e3 0x1p-2 2i 1.5e-3i", "INT(0x1F) INT(0o17) INT(0b101) INT(017) INT(1_000) "
                                                          "FLOAT(.5) FLOAT(1e3) FLOAT(0x1p-2) IMAG(2i) IMAG(1.5e-3i) \\n"},
      {"名字 := 1", "IDENT(名字) := INT(1) \\n"},
      {"\xEF\xBB\xBFpackage p", "package IDENT(p) \\n"},
      {"a\r\nb", "IDENT(a) \\n IDENT(b) \\n"},
  };
  for (const Case& c : cases) {
    Scanned s = scanAll(c.src);
    EXPECT_EQ(joined(s.tokens), c.want) << c.src;
    EXPECT_TRUE(s.errors.empty()) << c.src << ": " << joined(s.errors);
  }
}

TEST(ScannerTest, CarriageReturnsAreDroppedFromRawStringsAndComments) {
  // The line break inside the comment ends the statement too, hence the semicolon between the two
  // tokens.
  Scanned s = scanAll("`a\r\nb` /* x\r\ny */");
  EXPECT_EQ(joined(s.tokens), "STRING(`a\nb`) \\n COMMENT(/* x\ny */)");
}

// The column depends on the error: an unterminated string is reported at its opening quote (1:1),
// a bad digit at the digit (1:2 in "09"), missing digits just past the prefix (1:3 in "0x").
TEST(ScannerTest, LexicalErrorsCarryPositions) {
  struct Case {
    const char* src;
    const char* want;
  } cases[] = {
      {"\"abc", "x.go:1:1: string literal not terminated"},
      {"'ab'", "x.go:1:1: illegal rune literal"},
      {"09", "x.go:1:2: invalid digit '9' in octal literal"},
      {"0x", "x.go:1:3: hexadecimal literal has no digits"},
      {"1__2", "x.go:1:3: '_' must separate successive digits"},
      {"0x1.2", "x.go:1:6: hexadecimal mantissa requires a 'p' exponent"},
      {"1p2", "x.go:1:2: 'p' exponent requires hexadecimal mantissa"},
      {"\"\\q\"", "x.go:1:3: unknown escape sequence"},
      {"\"\\x4\"", "x.go:1:5: illegal character U+0022 '\"' in escape sequence"},
      {"'\\uD800'", "x.go:1:3: escape sequence is invalid Unicode code point"},
      {"/* open", "x.go:1:1: comment not terminated"},
      {"a # b", "x.go:1:3: illegal character U+0023 '#'"},
      {"a\x01", "x.go:1:2: illegal character U+0001"},
      {"\xff", "x.go:1:1: illegal UTF-8 encoding"},
      {"a\xEF\xBB\xBF", "x.go:1:2: illegal byte order mark"},
  };
  for (const Case& c : cases) {
    Scanned s = scanAll(c.src);
    // ASSERT leaves the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(s.errors.empty()) << c.src;
    EXPECT_EQ(s.errors.front(), c.want) << c.src;
  }
}

// Blank runs, identifiers and plain strings are walked in bulk; the
// positions, the errors and the line table must come out as if every
// character had been read one by one.
TEST(ScannerTest, BulkReadsKeepPositionsErrorsAndLineStarts) {
  struct Case {
    // A std::string, since two cases contain a NUL byte and must give their length explicitly.
    std::string src;
    const char* want;  // line:col:token, errors in order, then the line start offsets
  } cases[] = {
      {"x  \t \n\n  y", "1:1:IDENT 1:6:; 3:3:IDENT 3:4:; | 0 6 7"},
      {"{\n\n\t\"s\"\n}", "1:1:{ 3:2:STRING 3:5:; 4:1:} 4:2:; | 0 2 3 8"},
      {"a\r\n\n  b\n", "1:1:IDENT 1:3:; 3:3:IDENT 3:4:; | 0 3 4"},
      {"x\n\n", "1:1:IDENT 1:2:; | 0 2"},
      {"a  \xc3\xa9", "1:1:IDENT 1:4:IDENT 1:6:; | 0"},
      {"\"abc\"", "1:1:STRING 1:6:; | 0"},
      {"\"ab\\n\" \"\xe6\x97\xa5\"", "1:1:STRING 1:8:STRING 1:13:; | 0"},
      {"abc", "1:1:IDENT 1:4:; | 0"},
      {std::string("a \0b", 4),
       "1:1:IDENT ERR(x.go:1:3: illegal character NUL) ERR(x.go:1:3: illegal character U+0000) 1:3:ILLEGAL 1:4:IDENT "
       "1:5:; | 0"},
      {std::string("ab\0", 3),
       "ERR(x.go:1:3: illegal character NUL) 1:1:IDENT ERR(x.go:1:3: illegal character U+0000) 1:3:ILLEGAL 1:4:; | 0"},
      {"a \xff",
       "1:1:IDENT ERR(x.go:1:3: illegal UTF-8 encoding) ERR(x.go:1:3: illegal character U+FFFD '\xef\xbf\xbd') "
       "1:3:ILLEGAL 1:4:; | 0"},
  };
  for (const Case& c : cases) {
    token::File file("x.go", c.src);
    std::string out;
    Scanner s(
        file, [&out](const token::Position& pos, std::string msg) { out += " ERR(" + pos.toString() + ": " + msg + ")"; },
        0);
    for (int guard = 0; guard < 100; ++guard) {
      // Scanning a token reads the character after it, so an error there is reported first: with
      // "ab" and a NUL, ERR precedes 1:1:IDENT. In "a \0b" a blank lies between, and the
      // identifier comes out before the error.
      Item it = s.scan();
      if (it.tok == Token::kEOF) break;
      token::Position p = file.position(it.pos);
      out += " " + std::to_string(p.line) + ":" + std::to_string(p.column) + ":" + std::string(token::toString(it.tok));
    }
    out += " |";
    // Lines count from 1, offsets from 0. A final line break starts no new entry: "x\n\n" lists 0
    // and 2, not 3.
    for (int l = 1; l <= file.lineCount(); ++l) out += " " + std::to_string(file.offset(file.lineStart(l)));
    EXPECT_EQ(out.substr(1), c.want) << c.src;
  }
}

}  // namespace
}  // namespace pivrawf::go::scanner
