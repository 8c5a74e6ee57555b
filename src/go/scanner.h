// The Go scanner: turns source text into tokens, inserting semicolons
// where the language says a line ends a statement, and reporting lexical
// errors with their positions.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "go/token.h"

namespace pivrawf::go::scanner {

// One positioned error ("workflow.go:3:10: expected ...").
struct PosError {
  token::Position pos;
  std::string msg;

  std::string toString() const;
};

// The errors of one scan or parse, in the order Go reports them.
class ErrorList {
 public:
  void add(token::Position pos, std::string msg) { list_.push_back({pos, std::move(msg)}); }
  // Orders by file, line, column, then message.
  void sort();
  bool empty() const { return list_.empty(); }
  size_t size() const { return list_.size(); }
  const PosError& operator[](size_t i) const { return list_[i]; }
  const PosError& back() const { return list_.back(); }
  const std::vector<PosError>& list() const { return list_; }
  // The first error, followed by " (and N more errors)" when there are more.
  std::string toString() const;
  // Makes the positions' file names the list's own, so that the list
  // (and its copies) may outlive the file they name.
  void ownFilenames();

 private:
  std::vector<PosError> list_;
  std::shared_ptr<const std::deque<std::string>> names_;
};

using ErrorHandler = std::function<void(const token::Position&, std::string)>;

enum Mode : unsigned {
  kScanComments = 1 << 0,     // return comments as kComment tokens
  kDontInsertSemis = 1 << 1,  // for tests only
};

struct Item {
  token::Pos pos = token::kNoPos;
  token::Token tok = token::Token::kIllegal;
  // The literal text for identifiers, literals and comments; ";" or "\n"
  // for semicolons; empty for other tokens.
  std::string_view lit;
};

// Scans one File. Literal views point into the file's text (or into text
// the file keeps).
class Scanner {
 public:
  Scanner(token::File& file, ErrorHandler err, unsigned mode);

  Item scan();
  int errorCount() const { return errorCount_; }

 private:
  // Reads the next character into ch_ (-1 at the end of the file). Plain
  // ASCII is read inline; line breaks, NUL and multi-byte characters go
  // through nextSlow.
  void next() {
    if (ch_ != '\n' && rdOffset_ < static_cast<int>(src_.size())) {
      unsigned r = static_cast<unsigned char>(src_[rdOffset_]);
      if (r - 1u < 0x7Fu) {
        offset_ = rdOffset_++;
        ch_ = static_cast<int>(r);
        return;
      }
    }
    nextSlow();
  }
  void nextSlow();
  void skipPlain(char stop1, char stop2);
  unsigned char peek() const;
  void error(int offs, std::string msg);
  std::string_view scanComment();
  bool findLineEnd();
  std::string_view scanIdentifier();
  int digits(int base, int* invalid);
  token::Token scanNumber(std::string_view* lit);
  bool scanEscape(int quote);
  std::string_view scanRune();
  std::string_view scanString();
  std::string_view scanRawString();
  void skipWhitespace();
  token::Token switch2(token::Token tok0, token::Token tok1);
  token::Token switch3(token::Token tok0, token::Token tok1, int ch2, token::Token tok2);
  token::Token switch4(token::Token tok0, token::Token tok1, int ch2, token::Token tok2,
                       token::Token tok3);

  token::File& file_;
  std::string_view src_;
  ErrorHandler err_;
  unsigned mode_;

  int ch_ = ' ';  // current character; -1 at the end of the file
  int offset_ = 0;     // character offset
  int rdOffset_ = 0;   // reading offset (position after current character)
  bool insertSemi_ = false;
  int errorCount_ = 0;
};

}  // namespace pivrawf::go::scanner
