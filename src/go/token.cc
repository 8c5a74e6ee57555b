// This file implements the token tables, positions and the line table.
#include "go/token.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "base/strings.h"
#include "go/unicode.h"

namespace pivrawf::go::token {
namespace {

// kAdditionalEnd is the last enumerator, so an array of this size has a slot for every Token
// value. An enumerator added after it would have no slot.
constexpr size_t kTokenCount = static_cast<size_t>(Token::kAdditionalEnd) + 1;

constexpr std::array<std::string_view, kTokenCount> makeTokenNames() {
  std::array<std::string_view, kTokenCount> n{};
  using T = Token;
  // Entries that are not set here, such as the kLiteralBeg and kOperatorEnd range markers, stay
  // empty, and toString relies on that to tell them from real tokens.
  auto set = [&n](T t, std::string_view s) { n[static_cast<size_t>(t)] = s; };
  set(T::kIllegal, "ILLEGAL");
  set(T::kEOF, "EOF");
  set(T::kComment, "COMMENT");
  set(T::kIdent, "IDENT");
  set(T::kInt, "INT");
  set(T::kFloat, "FLOAT");
  set(T::kImag, "IMAG");
  set(T::kChar, "CHAR");
  set(T::kString, "STRING");
  set(T::kAdd, "+");
  set(T::kSub, "-");
  set(T::kMul, "*");
  set(T::kQuo, "/");
  set(T::kRem, "%");
  set(T::kAnd, "&");
  set(T::kOr, "|");
  set(T::kXor, "^");
  set(T::kShl, "<<");
  set(T::kShr, ">>");
  set(T::kAndNot, "&^");
  set(T::kAddAssign, "+=");
  set(T::kSubAssign, "-=");
  set(T::kMulAssign, "*=");
  set(T::kQuoAssign, "/=");
  set(T::kRemAssign, "%=");
  set(T::kAndAssign, "&=");
  set(T::kOrAssign, "|=");
  set(T::kXorAssign, "^=");
  set(T::kShlAssign, "<<=");
  set(T::kShrAssign, ">>=");
  set(T::kAndNotAssign, "&^=");
  set(T::kLand, "&&");
  set(T::kLor, "||");
  set(T::kArrow, "<-");
  set(T::kInc, "++");
  set(T::kDec, "--");
  set(T::kEql, "==");
  set(T::kLss, "<");
  set(T::kGtr, ">");
  set(T::kAssign, "=");
  set(T::kNot, "!");
  set(T::kNeq, "!=");
  set(T::kLeq, "<=");
  set(T::kGeq, ">=");
  set(T::kDefine, ":=");
  set(T::kEllipsis, "...");
  set(T::kLparen, "(");
  set(T::kLbrack, "[");
  set(T::kLbrace, "{");
  set(T::kComma, ",");
  set(T::kPeriod, ".");
  set(T::kRparen, ")");
  set(T::kRbrack, "]");
  set(T::kRbrace, "}");
  set(T::kSemicolon, ";");
  set(T::kColon, ":");
  set(T::kBreak, "break");
  set(T::kCase, "case");
  set(T::kChan, "chan");
  set(T::kConst, "const");
  set(T::kContinue, "continue");
  set(T::kDefault, "default");
  set(T::kDefer, "defer");
  set(T::kElse, "else");
  set(T::kFallthrough, "fallthrough");
  set(T::kFor, "for");
  set(T::kFunc, "func");
  set(T::kGo, "go");
  set(T::kGoto, "goto");
  set(T::kIf, "if");
  set(T::kImport, "import");
  set(T::kInterface, "interface");
  set(T::kMap, "map");
  set(T::kPackage, "package");
  set(T::kRange, "range");
  set(T::kReturn, "return");
  set(T::kSelect, "select");
  set(T::kStruct, "struct");
  set(T::kSwitch, "switch");
  set(T::kType, "type");
  set(T::kVar, "var");
  set(T::kTilde, "~");
  return n;
}

constexpr std::array<std::string_view, kTokenCount> kTokenNames = makeTokenNames();

// Keywords by a hash of their first two letters and length that no two
// keywords share (checked when the table is built), so a lookup compares
// one candidate at most.
constexpr size_t keywordSlot(std::string_view s) {
  // Reads s[0] and s[1] unchecked, so the caller must pass at least two bytes. For "go" the sum is
  // 103*6 + 111*23 + 2 = 3173, and its low six bits give slot 37.
  return (static_cast<unsigned char>(s[0]) * 6u + static_cast<unsigned char>(s[1]) * 23u + s.size()) & 63u;
}

constexpr std::array<Token, 64> makeKeywordTable() {
  // Value initialisation fills the table with kIllegal, the enumerator with value 0, which marks a
  // free slot here and in lookup.
  std::array<Token, 64> table{};
  for (int t = static_cast<int>(Token::kKeywordBeg) + 1; t < static_cast<int>(Token::kKeywordEnd); ++t) {
    size_t slot = keywordSlot(kTokenNames[t]);
    // Reaching a throw during constant evaluation is a compile error, so a new keyword that
    // collides stops the build and calls for other multipliers in keywordSlot.
    if (table[slot] != Token::kIllegal) throw "two keywords share a slot";
    table[slot] = static_cast<Token>(t);
  }
  return table;
}

constexpr std::array<Token, 64> kKeywords = makeKeywordTable();

}  // namespace

std::string_view toString(Token tok) {
  size_t i = static_cast<size_t>(tok);
  // Covers both a value beyond the table and a range marker with an empty name.
  if (i < kTokenCount && !kTokenNames[i].empty()) return kTokenNames[i];
  return "token(?)";
}

int precedence(Token op) {
  switch (op) {
    case Token::kLor:
      return 1;
    case Token::kLand:
      return 2;
    case Token::kEql:
    case Token::kNeq:
    case Token::kLss:
    case Token::kLeq:
    case Token::kGtr:
    case Token::kGeq:
      return 3;
    case Token::kAdd:
    case Token::kSub:
    case Token::kOr:
    case Token::kXor:
      return 4;
    case Token::kMul:
    case Token::kQuo:
    case Token::kRem:
    case Token::kShl:
    case Token::kShr:
    case Token::kAnd:
    case Token::kAndNot:
      return 5;
    default:
      return kLowestPrec;
  }
}

// The length test must come first because the first-letter test and keywordSlot index into the
// text. The letters 'b' and 'v' are the first letters of "break" and "var", the ends of the
// keyword list.
Token lookup(std::string_view ident) {
  // Keywords are 2 to 11 lower-case letters.
  if (ident.size() < 2 || ident.size() > 11 || ident[0] < 'b' || ident[0] > 'v') return Token::kIdent;
  Token t = kKeywords[keywordSlot(ident)];
  // A slot match is not enough: "fob" has the same first two letters and length as "for", so it
  // lands on the same slot and only the full comparison rejects it.
  if (t != Token::kIllegal && kTokenNames[static_cast<size_t>(t)] == ident) return t;
  return Token::kIdent;
}

bool isKeyword(std::string_view name) { return lookup(name) != Token::kIdent; }

bool isIdentifier(std::string_view name) {
  if (name.empty() || isKeyword(name)) return false;
  size_t i = 0;
  while (i < name.size()) {
    str::Rune r = str::decodeRune(name.substr(i));
    // Digits are accepted from the second rune on, so "x1" passes and "1x" does not.
    if (!unicode::isLetter(r.rune) && r.rune != '_' && (i == 0 || !unicode::isDigit(r.rune))) return false;
    i += r.width;
  }
  return true;
}

bool isExported(std::string_view name) {
  if (name.empty()) return false;
  return unicode::isUpper(str::decodeRune(name).rune);
}

std::string Position::toString() const {
  if (!isValid()) return filename.empty() ? std::string("-") : std::string(filename);
  std::string s(filename);
  if (!s.empty()) s += ':';
  s += std::to_string(line);
  // Column 0 means unknown and is left out, giving "a.go:12" instead of "a.go:12:0".
  if (column != 0) {
    s += ':';
    s += std::to_string(column);
  }
  return s;
}

File::File(std::string name, std::string source, int base)
    : name_(std::move(name)), source_(std::move(source)), base_(base) {
  // Every line break ends a line, except one that ends the text.
  lines_.push_back(0);
  const char* s = source_.data();
  size_t n = source_.size();
  // For "a\nb\n" the table becomes {0, 2}: the break at offset 1 starts a line at 2, and the one
  // at offset 3 ends the text. Empty source still has one line, starting at 0.
  for (const char* p = s; (p = static_cast<const char*>(std::memchr(p, '\n', n - static_cast<size_t>(p - s)))) != nullptr;) {
    ++p;
    if (static_cast<size_t>(p - s) >= n) break;
    lines_.push_back(static_cast<int>(p - s));
  }
}

void File::mergeLine(int line) {
  // The last line has no following line to join, so it is ignored like any number out of range.
  if (line < 1 || line >= lineCount()) return;
  // With 1-based lines, lines_[line] is the start of the next line. Removing it lowers the number
  // of every later line by one, while byte offsets and Pos values stay as they were.
  lines_.erase(lines_.begin() + line);
}

// Numbers out of range are clamped to the first or last line, so the index below is always valid.
Pos File::lineStart(int line) const {
  if (line < 1) line = 1;
  if (line > lineCount()) line = lineCount();
  return base_ + lines_[line - 1];
}

Position File::position(Pos p) const {
  Position pos;
  if (p == kNoPos || !contains(p)) return pos;
  int off = p - base_;
  // The filename is a view into name_, so the Position must not outlive this File.
  pos.filename = name_;
  pos.offset = off;
  auto it = std::upper_bound(lines_.begin(), lines_.end(), off);
  if (it != lines_.begin()) {
    int i = static_cast<int>(it - lines_.begin()) - 1;
    pos.line = i + 1;
    pos.column = off - lines_[i] + 1;
  }
  return pos;
}

std::string_view File::keep(std::string text) {
  // Appending to a deque does not move its existing elements, so views returned earlier stay
  // valid. A vector could relocate short strings together with their characters.
  kept_.push_back(std::move(text));
  return kept_.back();
}

}  // namespace pivrawf::go::token
