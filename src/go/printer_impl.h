// Internal to the printer: the printer state shared by the engine
// (printer.cc: white space, comments, positions) and the node rules
// (printer_nodes.cc). Not part of the front end's interface.
#pragma once

#include <span>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "go/ast.h"
#include "go/printer.h"
#include "go/token.h"

namespace pivrawf::go::printer {

using token::Pos;
using token::Position;
using token::Token;

inline constexpr int kMaxNewlines = 2;  // max. number of newlines between source text
inline constexpr int kInfinity = 1 << 30;

// Formatting instructions queued before the next token.
enum class WhiteSpace : char {
  kIgnore = 0,
  kBlank = ' ',
  kVtab = '\v',
  kNewline = '\n',
  kFormfeed = '\f',
  kIndent = '>',
  kUnindent = '<',
};

// Toggles of the printer mode.
enum class PMode : int {
  kNone = 0,
  kNoExtraBlank = 1 << 0,      // disables extra blank after /*-style comment
  kNoExtraLinebreak = 1 << 1,  // disables extra line break after /*-style comment
};
inline PMode operator|(PMode a, PMode b) { return static_cast<PMode>(static_cast<int>(a) | static_cast<int>(b)); }

enum ExprListMode : unsigned {
  kCommaTerm = 1 << 0,  // list is optionally terminated by a comma
  kNoIndent = 1 << 1,   // no extra indentation in multi-line lists
};

enum class ParamMode { kFuncParam, kFuncTParam, kTypeTParam };

// The node size cache: an open-addressing map from node to size (the
// printer consults it for nearly every list element, so it is kept lean).
class NodeSizes {
 public:
  explicit NodeSizes(size_t expected = 512) {
    size_t cap = 1024;
    while (cap < expected * 2) cap *= 2;
    slots_.resize(cap);
  }
  // The cached size of n, or nullptr.
  const int* find(const ast::Node* n) const {
    for (size_t i = hash(n) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& s = slots_[i];
      if (s.node == n) return &s.size;
      if (s.node == nullptr) return nullptr;
    }
  }
  void set(const ast::Node* n, int size) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    for (size_t i = hash(n) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& s = slots_[i];
      if (s.node == n) {
        s.size = size;
        return;
      }
      if (s.node == nullptr) {
        s.node = n;
        s.size = size;
        ++count_;
        return;
      }
    }
  }

 private:
  struct Slot {
    const ast::Node* node = nullptr;
    int size = 0;
  };
  static size_t hash(const ast::Node* n) {
    auto v = reinterpret_cast<uintptr_t>(n);
    return static_cast<size_t>((v >> 3) * 0x9E3779B97F4A7C15ull >> 16);
  }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    count_ = 0;
    for (const Slot& s : old) {
      if (s.node != nullptr) set(s.node, s.size);
    }
  }
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

// The short queue of pending white space (Go's wsbuf, capacity 16).
class WsBuf {
 public:
  static constexpr size_t kCap = 16;
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  WhiteSpace& operator[](size_t i) { return a_[i]; }
  WhiteSpace operator[](size_t i) const { return a_[i]; }
  void push_back(WhiteSpace w) { a_[n_++] = w; }
  void clear() { n_ = 0; }
  // Drops the first k entries.
  void eraseFront(size_t k) {
    for (size_t i = k; i < n_; ++i) a_[i - k] = a_[i];
    n_ -= k;
  }
  const WhiteSpace* begin() const { return a_; }
  const WhiteSpace* end() const { return a_ + n_; }

 private:
  WhiteSpace a_[kCap] = {};
  size_t n_ = 0;
};

struct BinaryInfo {
  bool has4 = false;
  bool has5 = false;
  int maxProblem = 0;
};

// State shared by a printer and the sub-printers it runs to measure node
// sizes: the size cache, storage for text the printer makes, and reusable
// output buffers.
struct Shared {
  explicit Shared(const token::File& fset);

  NodeSizes nodeSizes;
  // For each 64-byte block of the file, the index of the line holding the
  // block's first byte: a position lookup starts there.
  std::vector<int> blockLine;
  std::unordered_map<const ast::BinaryExpr*, BinaryInfo> binaryInfo;
  std::deque<ast::Comment> comments;
  std::deque<ast::CommentGroup> groups;
  std::deque<ast::Comment*> groupLists;  // the one-comment lists of groups
  std::deque<std::string> texts;
  std::vector<std::string> buffers;  // free output buffers
};

class Printer {
 public:
  Printer(const Config& cfg, const token::File& fset, Shared& shared);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Makes the printer stop as soon as its output is known not to fit on
  // one line of at most maxSize bytes; aborted() tells whether it did.
  void measure(int maxSize) { abortSize_ = maxSize; }
  bool aborted() const { return aborted_; }

  // Prints the node into output_ (printer text with tab writer controls).
  bool printNode(const ast::Node* node);
  // Flushes outstanding comments (EOF acts like a newline) and fixes
  // //go:build lines.
  void finish();
  const std::string& output() const { return output_; }

 private:
  // ---- engine (printer.cc)
  struct CommentInfo {
    size_t cindex = 0;                         // current comment index
    const ast::CommentGroup* comment = nullptr;  // = comments_[cindex-1]; or nullptr
    int commentOffset = kInfinity;             // offset of its first comment; or kInfinity
    bool commentNewline = false;               // true if the comment group contains newlines
  };

  Position posFor(Pos pos);
  int lineFor(Pos pos);
  bool commentsHaveNewline(std::span<ast::Comment* const> list);
  void nextComment();
  bool commentBefore(const Position& next) const;
  int commentSizeBefore(const Position& next);
  void recordLine(int* linePtr) { linePtr_ = linePtr; }
  int linesFrom(int line) const { return out_.line - line; }
  void writeIndent();
  void writeByte(char ch, int n);
  void writeString(const Position& pos, std::string_view s, bool isLit);
  void writeCommentPrefix(const Position& pos, const Position& next, const ast::Comment* prev, Token tok);
  void writeComment(const ast::Comment* comment);
  std::pair<bool, bool> writeCommentSuffix(bool needsLinebreak);
  bool containsLinebreak() const;
  std::pair<bool, bool> intersperseComments(const Position& next, Token tok);
  void writeWhitespace(size_t n);
  std::pair<bool, bool> flush(const Position& next, Token tok);
  void fixGoBuildLines();

  // print: the only output function the node rules use. Each argument is
  // a token, a position (where the next item is), white space, a mode
  // toggle, an identifier, a literal or an error text.
  template <class... A>
  void print(const A&... args) {
    (printArg(args), ...);
  }
  void printArg(Token tok);
  void printArg(Pos pos);
  void printArg(WhiteSpace ws);
  void printArg(PMode mode) { mode_ ^= static_cast<int>(mode); }
  void printArg(const ast::Ident* x);
  void printArg(const ast::BasicLit* x);
  void printArg(const char* text) { printText(text, true, Token::kString, true); }
  void printText(std::string_view data, bool isLit, Token tok, bool impliedSemi, bool isToken = false);
  void recordPrevOpen();

  // ---- node rules (printer_nodes.cc)
  int linebreak(int line, int min, WhiteSpace ws, bool newSection);
  void setComment(const ast::CommentGroup* g);
  void setLineComment(std::string_view text);
  void identList(std::span<ast::Ident* const> list, bool indent);
  void exprList(Pos prev0, std::span<ast::Expr* const> list, int depth, unsigned mode, Pos next0,
                bool isIncomplete);
  void parameters(const ast::FieldList* fields, ParamMode mode);
  void signature(const ast::FuncType* sig);
  bool isOneLineFieldList(std::span<ast::Field* const> list);
  void fieldList(const ast::FieldList* fields, bool isStruct, bool isIncomplete);
  void binaryExpr(const ast::BinaryExpr* x, int prec1, int cutoff, int depth);
  void expr1(const ast::Expr* expr, int prec1, int depth);
  void basicLit(const ast::BasicLit* x);
  bool possibleSelectorExpr(const ast::Expr* expr, int prec1, int depth);
  bool selectorExpr(const ast::SelectorExpr* x, int depth, bool isMethod);
  void expr0(const ast::Expr* x, int depth) { expr1(x, token::kLowestPrec, depth); }
  void expr(const ast::Expr* x) { expr1(x, token::kLowestPrec, 1); }
  void stmtList(std::span<ast::Stmt* const> list, int nindent, bool nextIsRBrace);
  void block(const ast::BlockStmt* b, int nindent);
  void controlClause(bool isForStmt, const ast::Stmt* init, const ast::Expr* expr, const ast::Stmt* post);
  bool indentList(std::span<ast::Expr* const> list);
  void stmt(const ast::Stmt* stmt, bool nextIsRBrace);
  void valueSpec(const ast::ValueSpec* s, bool keepType);
  void spec(const ast::Spec* spec, int n, bool doIndent);
  void genDecl(const ast::GenDecl* d);
  int nodeSize(const ast::Node* n, int maxSize);
  int numLines(const ast::Node* n);
  int bodySize(const ast::BlockStmt* b, int maxSize);
  void funcBody(int headerSize, WhiteSpace sep, const ast::BlockStmt* b);
  int distanceFrom(Pos startPos, int startOutCol);
  void funcDecl(const ast::FuncDecl* d);
  void decl(const ast::Decl* decl);
  void declList(std::span<ast::Decl* const> list);
  void file(const ast::File* src);

  // Configuration (does not change after initialization)
  Config cfg_;
  const token::File& fset_;

  // Current state
  std::string output_;  // raw printer result
  int indent_ = 0;      // current indentation
  int level_ = 0;       // level == 0: outside composite literal; level > 0: inside composite literal
  int mode_ = 0;        // current printer mode (PMode bits)
  bool endAlignment_ = false;  // if set, terminate alignment immediately
  bool impliedSemi_ = false;   // if set, a linebreak implies a semicolon
  Token lastTok_ = Token::kIllegal;   // last token printed (kIllegal if it's white space)
  Token prevOpen_ = Token::kIllegal;  // previous non-brace "open" token: (, [, or kIllegal
  WsBuf wsbuf_;                       // delayed white space
  std::vector<size_t> goBuild_;       // start index of all //go:build comments in output
  std::vector<size_t> plusBuild_;     // start index of all // +build comments in output

  // Positions. The out position differs from the pos position when the
  // result formatting differs from the source formatting (in the amount
  // of white space).
  Position pos_;   // current position in AST (source) space
  Position out_;   // current position in output space
  Position last_;  // value of pos_ after calling writeString
  int* linePtr_ = nullptr;  // if set, record out_.line for the next token in *linePtr_

  // The list of all source comments, in order of appearance.
  std::vector<const ast::CommentGroup*> comments_;
  bool haveComments_ = false;     // comments_ was set (Go: p.comments != nil)
  bool useNodeComments_ = false;  // if not set, ignore lead and line comments of nodes
  CommentInfo info_;

  // Size cache and storage shared with sub-printers.
  Shared& shared_;
  NodeSizes& nodeSizes_;

  // Measuring: abort once the output has a line break or more than
  // abortSize_ visible bytes (escapes excluded).
  int abortSize_ = -1;
  bool aborted_ = false;
  size_t escapes_ = 0;

  // Line index of the most recent position lookup.
  size_t lineIdx_ = 0;

  // Cache of most recently computed line position.
  Pos cachedPos_ = -1;
  int cachedLine_ = 0;
};

// Reformats a doc comment the way gofmt does since Go 1.19 (go/printer's
// formatDocComment). Returns the comments to print; `storage` keeps new
// comment nodes and texts alive.
std::vector<const ast::Comment*> formatDocComment(std::span<ast::Comment* const> list,
                                                  std::deque<ast::Comment>& nodes,
                                                  std::deque<std::string>& texts);

}  // namespace pivrawf::go::printer
