// Lexical tokens of Go, source positions and the per-file line table.
//
// This is the first stage of the Go front end (token -> scanner -> ast ->
// parser -> printer). A position is a `Pos`: a small integer that is the
// byte offset in the file plus the file's base (1), so 0 means "no
// position". A `File` owns the source text and maps a Pos to a
// file:line:column `Position`.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace pivrawf::go::token {

// The set of lexical tokens of the Go language, in Go's own order.
enum class Token : uint8_t {
  kIllegal,
  kEOF,
  kComment,

  kLiteralBeg,
  kIdent,   // main
  kInt,     // 12345
  kFloat,   // 123.45
  kImag,    // 123.45i
  kChar,    // 'a'
  kString,  // "abc"
  kLiteralEnd,

  kOperatorBeg,
  kAdd,  // +
  kSub,  // -
  kMul,  // *
  kQuo,  // /
  kRem,  // %

  kAnd,     // &
  kOr,      // |
  kXor,     // ^
  kShl,     // <<
  kShr,     // >>
  kAndNot,  // &^

  kAddAssign,  // +=
  kSubAssign,  // -=
  kMulAssign,  // *=
  kQuoAssign,  // /=
  kRemAssign,  // %=

  kAndAssign,     // &=
  kOrAssign,      // |=
  kXorAssign,     // ^=
  kShlAssign,     // <<=
  kShrAssign,     // >>=
  kAndNotAssign,  // &^=

  kLand,   // &&
  kLor,    // ||
  kArrow,  // <-
  kInc,    // ++
  kDec,    // --

  kEql,     // ==
  kLss,     // <
  kGtr,     // >
  kAssign,  // =
  kNot,     // !

  kNeq,       // !=
  kLeq,       // <=
  kGeq,       // >=
  kDefine,    // :=
  kEllipsis,  // ...

  kLparen,  // (
  kLbrack,  // [
  kLbrace,  // {
  kComma,   // ,
  kPeriod,  // .

  kRparen,     // )
  kRbrack,     // ]
  kRbrace,     // }
  kSemicolon,  // ;
  kColon,      // :
  kOperatorEnd,

  kKeywordBeg,
  kBreak,
  kCase,
  kChan,
  kConst,
  kContinue,

  kDefault,
  kDefer,
  kElse,
  kFallthrough,
  kFor,

  kFunc,
  kGo,
  kGoto,
  kIf,
  kImport,

  kInterface,
  kMap,
  kPackage,
  kRange,
  kReturn,

  kSelect,
  kStruct,
  kSwitch,
  kType,
  kVar,
  kKeywordEnd,

  kAdditionalBeg,
  kTilde,  // ~
  kAdditionalEnd,
};

// The token's spelling ("+", "func") or its class name ("IDENT", "EOF").
std::string_view toString(Token tok);

inline constexpr int kLowestPrec = 0;  // non-operators
inline constexpr int kUnaryPrec = 6;
inline constexpr int kHighestPrec = 7;

// The precedence of a binary operator; kLowestPrec for anything else.
int precedence(Token op);

// The keyword token for a keyword spelling, kIdent otherwise.
Token lookup(std::string_view ident);

inline bool isLiteral(Token t) { return Token::kLiteralBeg < t && t < Token::kLiteralEnd; }
inline bool isOperator(Token t) {
  return (Token::kOperatorBeg < t && t < Token::kOperatorEnd) || t == Token::kTilde;
}
inline bool isKeyword(Token t) { return Token::kKeywordBeg < t && t < Token::kKeywordEnd; }

bool isKeyword(std::string_view name);
// A Go identifier that is not a keyword.
bool isIdentifier(std::string_view name);
// The name starts with an upper-case letter.
bool isExported(std::string_view name);

// ---------------------------------------------------------------------------
// Positions

// A compact source position: file base + byte offset; 0 is kNoPos.
// Arithmetic on it (End() = Pos() + length) follows Go's token.Pos.
using Pos = int;
inline constexpr Pos kNoPos = 0;
inline bool isValid(Pos p) { return p != kNoPos; }

// A readable position. Valid when line > 0.
struct Position {
  std::string_view filename;  // empty for positions outside any file
  int offset = 0;             // byte offset, from 0
  int line = 0;               // from 1
  int column = 0;             // byte column, from 1

  bool isValid() const { return line > 0; }
  // "file:line:column", "file:line" without a column, "-" when unknown.
  std::string toString() const;
  bool operator==(const Position&) const = default;
};

// One source file: its name, its text and the offsets where its lines
// start. The line table is complete from the start: scanners only read
// it.
class File {
 public:
  File(std::string name, std::string source, int base = 1);
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  const std::string& name() const { return name_; }
  const std::string& source() const { return source_; }
  int base() const { return base_; }
  int size() const { return static_cast<int>(source_.size()); }

  int lineCount() const { return static_cast<int>(lines_.size()); }
  // The offset of the first byte of each line; lines()[0] is 0.
  const std::vector<int>& lines() const { return lines_; }
  // Joins `line` with the following one (used when import sorting drops a
  // duplicate import).
  void mergeLine(int line);
  // The position of the first byte of `line` (1-based).
  Pos lineStart(int line) const;

  Pos pos(int offset) const { return base_ + offset; }
  int offset(Pos p) const { return p - base_; }
  // True when p lies in [base, base+size].
  bool contains(Pos p) const { return p >= base_ && p <= base_ + size(); }
  int line(Pos p) const { return position(p).line; }
  // The position of p; an invalid Position for kNoPos or a Pos outside.
  Position position(Pos p) const;

  // Keeps text derived from the source (a literal with its carriage
  // returns removed) alive as long as the file; returns a view of it.
  std::string_view keep(std::string text);

  // Whether the file nests deeper than an ordinary thread's stack takes
  // in the stages that recurse over its tree (the parser says so; see
  // go/stack.h).
  bool deep() const { return deep_; }
  void setDeep() { deep_ = true; }

 private:
  std::string name_;
  std::string source_;
  int base_;
  std::vector<int> lines_;
  std::deque<std::string> kept_;
  bool deep_ = false;
};

}  // namespace pivrawf::go::token
