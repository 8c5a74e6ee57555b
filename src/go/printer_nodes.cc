// This file implements the layout rules of every node kind: expressions,
// statements, declarations and files, after Go's go/printer. The engine
// they drive (white space, comments, positions) is in printer.cc.
#include <span>
#include <cmath>

#include "base/strings.h"
#include "go/printer_impl.h"
#include "go/strconv.h"
#include "go/tabwriter.h"
#include "go/unicode.h"

namespace pivrawf::go::printer {

namespace {

constexpr std::string_view kFilteredMsg = "contains filtered or unexported fields";

template <class T>
const T* cast(const ast::Node* n) {
  return static_cast<const T*>(n);
}

}  // namespace

// ---------------------------------------------------------------------------
// Common AST nodes.

// Print as many newlines as necessary (but at least min newlines) to get
// to the current line. ws is printed before the first line break. If
// newSection is set, the first line break is printed as formfeed.
// Returns 0 if no line breaks were printed, returns 1 if there was exactly
// one newline printed, and returns a value > 1 if there was a formfeed or
// more than one newline printed.
int Printer::linebreak(int line, int min, WhiteSpace ws, bool newSection) {
  if (aborted_) return 0;
  int nbreaks = 0;
  int n = line - pos_.line;
  if (n > kMaxNewlines) n = kMaxNewlines;
  if (n < min) n = min;
  if (n > 0) {
    print(ws);
    if (newSection) {
      print(WhiteSpace::kFormfeed);
      --n;
      nbreaks = 2;
    }
    nbreaks += n;
    for (; n > 0; --n) print(WhiteSpace::kNewline);
  }
  return nbreaks;
}

// setComment sets g as the next comment if g != nullptr and if node
// comments are enabled - this mode is used when printing source code
// fragments such as exports only. It assumes that there is no pending
// comment in comments_ and at most one pending comment in the info_
// cache.
void Printer::setComment(const ast::CommentGroup* g) {
  if (g == nullptr || !useNodeComments_) return;
  if (!haveComments_) {
    // initialize comments_ lazily
    comments_.assign(1, nullptr);
    haveComments_ = true;
  } else if (info_.cindex < comments_.size()) {
    // for some reason there are pending comments; this should never
    // happen - handle gracefully and flush all comments up to g, ignore
    // anything after that
    flush(posFor(g->List[0]->pos()), Token::kIllegal);
    comments_.resize(1);
  }
  comments_[0] = g;
  info_.cindex = 0;
  // don't overwrite any pending comment in the info_ cache (there may be
  // a pending comment when a line comment is immediately followed by a
  // lead comment with no other tokens between)
  if (info_.commentOffset == kInfinity) nextComment();  // get comment ready for use
}

void Printer::setLineComment(std::string_view text) {
  ast::Comment& c = shared_.comments.emplace_back();
  c.Text = text;
  ast::CommentGroup& g = shared_.groups.emplace_back();
  g.List = ast::NodeList<ast::Comment*>(&shared_.groupLists.emplace_back(&c), 1);
  setComment(&g);
}

// If indent is set, a multi-line identifier list is indented after the
// first linebreak encountered.
void Printer::identList(std::span<ast::Ident* const> list, bool indent) {
  // convert into an expression list so we can re-use exprList formatting
  std::vector<ast::Expr*> xlist(list.begin(), list.end());
  unsigned mode = 0;
  if (!indent) mode = kNoIndent;
  exprList(token::kNoPos, xlist, 1, mode, token::kNoPos, false);
}

// Print a list of expressions. If the list spans multiple source lines,
// the original line breaks are respected between expressions.
void Printer::exprList(Pos prev0, std::span<ast::Expr* const> list, int depth, unsigned mode, Pos next0,
                       bool isIncomplete) {
  if (list.empty()) {
    if (isIncomplete) {
      Position prev = posFor(prev0);
      Position next = posFor(next0);
      if (prev.isValid() && prev.line == next.line) {
        shared_.texts.push_back("/* " + std::string(kFilteredMsg) + " */");
        printText(shared_.texts.back(), true, Token::kString, true);
      } else {
        print(WhiteSpace::kNewline);
        shared_.texts.push_back("// " + std::string(kFilteredMsg));
        print(WhiteSpace::kIndent);
        printText(shared_.texts.back(), true, Token::kString, true);
        print(WhiteSpace::kUnindent, WhiteSpace::kNewline);
      }
    }
    return;
  }

  Position prev = posFor(prev0);
  Position next = posFor(next0);
  int line = lineFor(list[0]->pos());
  int endLine = lineFor(list.back()->end());

  if (prev.isValid() && prev.line == line && line == endLine) {
    // all list entries on a single line
    for (size_t i = 0; i < list.size(); ++i) {
      if (i > 0) {
        // use position of expression following the comma as comma
        // position for correct comment placement
        print(list[i]->pos(), Token::kComma, WhiteSpace::kBlank);
      }
      expr0(list[i], depth);
    }
    if (isIncomplete) {
      print(Token::kComma, WhiteSpace::kBlank);
      shared_.texts.push_back("/* " + std::string(kFilteredMsg) + " */");
      printText(shared_.texts.back(), true, Token::kString, true);
    }
    return;
  }

  // list entries span multiple lines; use source code positions to guide
  // line breaks

  // Don't add extra indentation if kNoIndent is set; i.e., pretend that
  // the first line is already indented.
  WhiteSpace ws = WhiteSpace::kIgnore;
  if ((mode & kNoIndent) == 0) ws = WhiteSpace::kIndent;

  // The first linebreak is always a formfeed since this section must not
  // depend on any previous formatting.
  int prevBreak = -1;  // index of last expression that was followed by a linebreak
  if (prev.isValid() && prev.line < line && linebreak(line, 0, ws, true) > 0) {
    ws = WhiteSpace::kIgnore;
    prevBreak = 0;
  }

  // initialize expression/key size: a zero value indicates expr/key
  // doesn't fit on a single line
  int size = 0;

  // We use the ratio between the geometric mean of the previous key sizes
  // and the current size to determine if there should be a break in the
  // alignment. To compute the geometric mean we accumulate the ln(size)
  // values (lnsum) and the number of sizes included (count).
  double lnsum = 0.0;
  int count = 0;

  // print all list elements
  int prevLine = prev.line;
  for (size_t i = 0; i < list.size(); ++i) {
    if (aborted_) return;
    const ast::Expr* x = list[i];
    line = lineFor(x->pos());

    // Determine if the next linebreak, if any, needs to use formfeed: in
    // general, use the entire node size to make the decision; for
    // key:value expressions, use the key size.
    bool useFF = true;

    // Determine element size: All bets are off if we don't have position
    // information for the previous and next token (likely generated code -
    // simply ignore the size in this case by setting it to 0).
    int prevSize = size;
    constexpr int kInf = 1000000;  // larger than any source line
    size = nodeSize(x, kInf);
    const auto* pair = ast::as<ast::KeyValueExpr>(x);
    if (size <= kInf && prev.isValid() && next.isValid()) {
      // x fits on a single line
      if (pair != nullptr) size = nodeSize(pair->Key, kInf);  // size <= infinity
    } else {
      // size too large or we don't have good layout information
      size = 0;
    }

    // If the previous line and the current line had single-line-
    // expressions and the key sizes are small or the ratio between the
    // current key and the geometric mean if the previous key sizes does
    // not exceed a threshold, align columns and do not use formfeed.
    if (prevSize > 0 && size > 0) {
      constexpr int kSmallSize = 40;
      if (count == 0 || (prevSize <= kSmallSize && size <= kSmallSize)) {
        useFF = false;
      } else {
        constexpr double r = 2.5;                                // threshold
        double geomean = std::exp(lnsum / static_cast<double>(count));  // count > 0
        double ratio = static_cast<double>(size) / geomean;
        useFF = r * ratio <= 1 || r <= ratio;
      }
    }

    bool needsLinebreak = 0 < prevLine && prevLine < line;
    if (i > 0) {
      // Use position of expression following the comma as comma position
      // for correct comment placement, but only if the expression is on
      // the same line.
      if (!needsLinebreak) print(x->pos());
      print(Token::kComma);
      bool needsBlank = true;
      if (needsLinebreak) {
        // Lines are broken using newlines so comments remain aligned
        // unless useFF is set or there are multiple expressions on the
        // same line in which case formfeed is used.
        int nbreaks = linebreak(line, 0, ws, useFF || prevBreak + 1 < static_cast<int>(i));
        if (nbreaks > 0) {
          ws = WhiteSpace::kIgnore;
          prevBreak = static_cast<int>(i);
          needsBlank = false;  // we got a line break instead
        }
        // If there was a new section or more than one new line (which
        // means that the tabwriter will implicitly break the section),
        // reset the geomean variables since we are starting a new group
        // of elements with the next element.
        if (nbreaks > 1) {
          lnsum = 0;
          count = 0;
        }
      }
      if (needsBlank) print(WhiteSpace::kBlank);
    }

    if (list.size() > 1 && pair != nullptr && size > 0 && needsLinebreak) {
      // We have a key:value expression that fits onto one line and it's
      // not on the same line as the prior expression: Use a column for
      // the key such that consecutive entries can align if possible.
      // (needsLinebreak is set if we started a new line before)
      expr(pair->Key);
      print(pair->Colon, Token::kColon, WhiteSpace::kVtab);
      expr(pair->Value);
    } else {
      expr0(x, depth);
    }

    if (size > 0) {
      lnsum += std::log(static_cast<double>(size));
      ++count;
    }

    prevLine = line;
  }

  if ((mode & kCommaTerm) != 0 && next.isValid() && pos_.line < next.line) {
    // Print a terminating comma if the next token is on a new line.
    print(Token::kComma);
    if (isIncomplete) {
      print(WhiteSpace::kNewline);
      shared_.texts.push_back("// " + std::string(kFilteredMsg));
      printText(shared_.texts.back(), true, Token::kString, true);
    }
    if (ws == WhiteSpace::kIgnore && (mode & kNoIndent) == 0) {
      // unindent if we indented
      print(WhiteSpace::kUnindent);
    }
    print(WhiteSpace::kFormfeed);  // terminating comma needs a line break to look good
    return;
  }

  if (isIncomplete) {
    print(Token::kComma, WhiteSpace::kNewline);
    shared_.texts.push_back("// " + std::string(kFilteredMsg));
    printText(shared_.texts.back(), true, Token::kString, true);
    print(WhiteSpace::kNewline);
  }

  if (ws == WhiteSpace::kIgnore && (mode & kNoIndent) == 0) {
    // unindent if we indented
    print(WhiteSpace::kUnindent);
  }
}

namespace {

const ast::Expr* stripParensAlways(const ast::Expr* x) {
  while (const auto* p = ast::as<ast::ParenExpr>(x)) x = p->X;
  return x;
}

// isTypeElem reports whether x is a (possibly parenthesized) type element
// expression. The result is false if x could be a type element OR an
// ordinary (value) expression.
bool isTypeElem(const ast::Expr* x) {
  switch (x->kind) {
    case ast::Kind::kArrayType:
    case ast::Kind::kStructType:
    case ast::Kind::kFuncType:
    case ast::Kind::kInterfaceType:
    case ast::Kind::kMapType:
    case ast::Kind::kChanType:
      return true;
    case ast::Kind::kUnaryExpr:
      return cast<ast::UnaryExpr>(x)->Op == Token::kTilde;
    case ast::Kind::kBinaryExpr: {
      const auto* b = cast<ast::BinaryExpr>(x);
      return isTypeElem(b->X) || isTypeElem(b->Y);
    }
    case ast::Kind::kParenExpr:
      return isTypeElem(cast<ast::ParenExpr>(x)->X);
    default:
      return false;
  }
}

// combinesWithName reports whether a name followed by the expression x
// syntactically combines to another valid (value) expression. For
// instance using *T for x, "name *T" syntactically appears as the
// expression x*T. On the other hand, using  P|Q or *P|~Q for x, "name
// P|Q" or name *P|~Q" cannot be combined into a valid (value) expression.
bool combinesWithName(const ast::Expr* x) {
  switch (x->kind) {
    case ast::Kind::kStarExpr:
      // name *x.X combines to name*x.X if x.X is not a type element
      return !isTypeElem(cast<ast::StarExpr>(x)->X);
    case ast::Kind::kBinaryExpr: {
      const auto* b = cast<ast::BinaryExpr>(x);
      return combinesWithName(b->X) && !isTypeElem(b->Y);
    }
    case ast::Kind::kParenExpr:
      // name(x) combines but we are making sure at the call site that x is
      // never parenthesized.
      return false;
    default:
      return false;
  }
}

}  // namespace

void Printer::parameters(const ast::FieldList* fields, ParamMode mode) {
  Token openTok = Token::kLparen, closeTok = Token::kRparen;
  if (mode != ParamMode::kFuncParam) {
    openTok = Token::kLbrack;
    closeTok = Token::kRbrack;
  }
  print(fields->Opening, openTok);
  if (!fields->List.empty()) {
    int prevLine = lineFor(fields->Opening);
    WhiteSpace ws = WhiteSpace::kIndent;
    for (size_t i = 0; i < fields->List.size(); ++i) {
      const ast::Field* par = fields->List[i];
      // determine par begin and end line (may be different if there are
      // multiple parameter names for this par or the type is on a
      // separate line)
      int parLineBeg = lineFor(par->pos());
      int parLineEnd = lineFor(par->end());
      // separating "," if needed
      bool needsLinebreak = 0 < prevLine && prevLine < parLineBeg;
      if (i > 0) {
        // use position of parameter following the comma as comma position
        // for correct comma placement, but only if the next parameter is
        // on the same line
        if (!needsLinebreak) print(par->pos());
        print(Token::kComma);
      }
      // separator if needed (linebreak or blank)
      if (needsLinebreak && linebreak(parLineBeg, 0, ws, true) > 0) {
        // break line if the opening "(" or previous parameter ended on a
        // different line
        ws = WhiteSpace::kIgnore;
      } else if (i > 0) {
        print(WhiteSpace::kBlank);
      }
      // parameter names
      if (!par->Names.empty()) {
        // Very subtle: If we indented before (ws == ignore), identList
        // won't indent again. If we didn't (ws == indent), identList will
        // indent if the identList spans multiple lines, and it will
        // outdent again at the end (and still ws == indent). Thus, a
        // subsequent indent by a linebreak call after a type, or in the
        // next multi-line identList will do the right thing.
        identList(par->Names, ws == WhiteSpace::kIndent);
        print(WhiteSpace::kBlank);
      }
      // parameter type
      expr(stripParensAlways(par->Type));
      prevLine = parLineEnd;
    }

    // if the closing ")" is on a separate line from the last parameter,
    // print an additional "," and line break
    if (int closing = lineFor(fields->Closing); 0 < prevLine && prevLine < closing) {
      print(Token::kComma);
      linebreak(closing, 0, WhiteSpace::kIgnore, true);
    } else if (mode == ParamMode::kTypeTParam && fields->numFields() == 1 &&
               combinesWithName(stripParensAlways(fields->List[0]->Type))) {
      // A type parameter list [P T] where the name P and the type
      // expression T syntactically combine to another valid (value)
      // expression requires a trailing comma, as in [P *T,] (or an
      // enclosing interface as in [P interface(*T)]), so that the type
      // parameter list is not parsed as an array length [P*T].
      print(Token::kComma);
    }

    // unindent if we indented
    if (ws == WhiteSpace::kIgnore) print(WhiteSpace::kUnindent);
  }
  print(fields->Closing, closeTok);
}

void Printer::signature(const ast::FuncType* sig) {
  if (sig->TypeParams != nullptr) parameters(sig->TypeParams, ParamMode::kFuncTParam);
  if (sig->Params != nullptr) {
    parameters(sig->Params, ParamMode::kFuncParam);
  } else {
    print(Token::kLparen, Token::kRparen);
  }
  const ast::FieldList* res = sig->Results;
  int n = res == nullptr ? 0 : res->numFields();
  if (n > 0) {
    // res != nullptr
    print(WhiteSpace::kBlank);
    if (n == 1 && res->List[0]->Names.empty()) {
      // single anonymous res; no ()'s
      expr(stripParensAlways(res->List[0]->Type));
      return;
    }
    parameters(res, ParamMode::kFuncParam);
  }
}

namespace {

int identListSize(std::span<ast::Ident* const> list, int maxSize) {
  int size = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) size += 2;  // len(", ")
    size += static_cast<int>(str::runeCount(list[i]->Name));
    if (size >= maxSize) break;
  }
  return size;
}

}  // namespace

bool Printer::isOneLineFieldList(std::span<ast::Field* const> list) {
  if (list.size() != 1) return false;  // allow only one field
  const ast::Field* f = list[0];
  if (f->Tag != nullptr || f->Comment != nullptr) return false;  // don't allow tags or comments
  // only name(s) and type
  constexpr int kMaxSize = 30;  // adjust as appropriate, this is an approximate value
  int namesSize = identListSize(f->Names, kMaxSize);
  if (namesSize > 0) namesSize = 1;  // blank between names and types
  int typeSize = nodeSize(f->Type, kMaxSize);
  return namesSize + typeSize <= kMaxSize;
}

void Printer::fieldList(const ast::FieldList* fields, bool isStruct, bool isIncomplete) {
  Pos lbrace = fields->Opening;
  std::span<ast::Field* const> list = fields->List;
  Pos rbrace = fields->Closing;
  bool hasComments = isIncomplete || commentBefore(posFor(rbrace));
  bool srcIsOneLine = token::isValid(lbrace) && token::isValid(rbrace) && lineFor(lbrace) == lineFor(rbrace);

  if (!hasComments && srcIsOneLine) {
    // possibly a one-line struct/interface
    if (list.empty()) {
      // no blank between keyword and {} in this case
      print(lbrace, Token::kLbrace, rbrace, Token::kRbrace);
      return;
    }
    if (isOneLineFieldList(list)) {
      // small enough - print on one line (don't use identList and ignore
      // source line breaks)
      print(lbrace, Token::kLbrace, WhiteSpace::kBlank);
      const ast::Field* f = list[0];
      if (isStruct) {
        for (size_t i = 0; i < f->Names.size(); ++i) {
          if (i > 0) {
            // no comments so no need for comma position
            print(Token::kComma, WhiteSpace::kBlank);
          }
          expr(f->Names[i]);
        }
        if (!f->Names.empty()) print(WhiteSpace::kBlank);
        expr(f->Type);
      } else {  // interface
        if (!f->Names.empty() && ast::is<ast::FuncType>(f->Type)) {
          // method
          expr(f->Names[0]);
          signature(cast<ast::FuncType>(f->Type));  // don't print "func"
        } else {
          // embedded interface
          expr(f->Type);
        }
      }
      print(WhiteSpace::kBlank, rbrace, Token::kRbrace);
      return;
    }
  }
  // hasComments || !srcIsOneLine

  print(WhiteSpace::kBlank, lbrace, Token::kLbrace, WhiteSpace::kIndent);
  if (hasComments || !list.empty()) print(WhiteSpace::kFormfeed);

  if (isStruct) {
    WhiteSpace sep = WhiteSpace::kVtab;
    if (list.size() == 1) sep = WhiteSpace::kBlank;
    int line = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      const ast::Field* f = list[i];
      if (i > 0) linebreak(lineFor(f->pos()), 1, WhiteSpace::kIgnore, linesFrom(line) > 0);
      int extraTabs = 0;
      setComment(f->Doc);
      recordLine(&line);
      if (!f->Names.empty()) {
        // named fields
        identList(f->Names, false);
        print(sep);
        expr(f->Type);
        extraTabs = 1;
      } else {
        // anonymous field
        expr(f->Type);
        extraTabs = 2;
      }
      if (f->Tag != nullptr) {
        if (!f->Names.empty() && sep == WhiteSpace::kVtab) print(sep);
        print(sep);
        expr(f->Tag);
        extraTabs = 0;
      }
      if (f->Comment != nullptr) {
        for (; extraTabs > 0; --extraTabs) print(sep);
        setComment(f->Comment);
      }
    }
    if (isIncomplete) {
      if (!list.empty()) print(WhiteSpace::kFormfeed);
      flush(posFor(rbrace), Token::kRbrace);  // make sure we don't lose the last line comment
      setLineComment("// contains filtered or unexported fields");
    }
  } else {  // interface
    int line = 0;
    const ast::Ident* prev = nullptr;  // previous "type" identifier
    for (size_t i = 0; i < list.size(); ++i) {
      const ast::Field* f = list[i];
      const ast::Ident* name = nullptr;  // first name, or nullptr
      if (!f->Names.empty()) name = f->Names[0];
      if (i > 0) {
        // don't do a line break (min == 0) if we are printing a list of types
        int min = 1;
        if (prev != nullptr && name == prev) min = 0;
        linebreak(lineFor(f->pos()), min, WhiteSpace::kIgnore, linesFrom(line) > 0);
      }
      setComment(f->Doc);
      recordLine(&line);
      if (name != nullptr && ast::is<ast::FuncType>(f->Type)) {
        // method
        expr(name);
        signature(cast<ast::FuncType>(f->Type));  // don't print "func"
        prev = nullptr;
      } else {
        // embedded interface
        expr(f->Type);
        prev = nullptr;
      }
      setComment(f->Comment);
    }
    if (isIncomplete) {
      if (!list.empty()) print(WhiteSpace::kFormfeed);
      flush(posFor(rbrace), Token::kRbrace);  // make sure we don't lose the last line comment
      setLineComment("// contains filtered or unexported methods");
    }
  }
  print(WhiteSpace::kUnindent, WhiteSpace::kFormfeed, rbrace, Token::kRbrace);
}

// ---------------------------------------------------------------------------
// Expressions

namespace {

// walkBinary collects, for the operator tree below e (down to the
// operands that will be parenthesized), whether it mixes precedence 4 and
// 5 operators and the worst operator/unary clash. Results are memoized so
// that long operator chains cost linear time.
BinaryInfo walkBinary(const ast::BinaryExpr* e, std::unordered_map<const ast::BinaryExpr*, BinaryInfo>& memo) {
  if (auto it = memo.find(e); it != memo.end()) return it->second;
  BinaryInfo r;
  switch (token::precedence(e->Op)) {
    case 4:
      r.has4 = true;
      break;
    case 5:
      r.has5 = true;
      break;
    default:
      break;
  }

  if (const auto* l = ast::as<ast::BinaryExpr>(e->X); l != nullptr) {
    if (token::precedence(l->Op) < token::precedence(e->Op)) {
      // parens will be inserted. pretend this is a ParenExpr and do nothing.
    } else {
      BinaryInfo h = walkBinary(l, memo);
      r.has4 = r.has4 || h.has4;
      r.has5 = r.has5 || h.has5;
      if (r.maxProblem < h.maxProblem) r.maxProblem = h.maxProblem;
    }
  }

  switch (e->Y->kind) {
    case ast::Kind::kBinaryExpr: {
      const auto* rr = cast<ast::BinaryExpr>(e->Y);
      if (token::precedence(rr->Op) <= token::precedence(e->Op)) {
        // parens will be inserted. pretend this is a ParenExpr and do nothing.
        break;
      }
      BinaryInfo h = walkBinary(rr, memo);
      r.has4 = r.has4 || h.has4;
      r.has5 = r.has5 || h.has5;
      if (r.maxProblem < h.maxProblem) r.maxProblem = h.maxProblem;
      break;
    }
    case ast::Kind::kStarExpr:
      if (e->Op == Token::kQuo) r.maxProblem = 5;  // `*/`
      break;
    case ast::Kind::kUnaryExpr: {
      std::string s(token::toString(e->Op));
      s += token::toString(cast<ast::UnaryExpr>(e->Y)->Op);
      if (s == "/*" || s == "&&" || s == "&^") {
        r.maxProblem = 5;
      } else if (s == "++" || s == "--") {
        if (r.maxProblem < 4) r.maxProblem = 4;
      }
      break;
    }
    default:
      break;
  }
  memo.emplace(e, r);
  return r;
}

int cutoff(const ast::BinaryExpr* e, int depth, std::unordered_map<const ast::BinaryExpr*, BinaryInfo>& memo) {
  BinaryInfo b = walkBinary(e, memo);
  if (b.maxProblem > 0) return b.maxProblem + 1;
  if (b.has4 && b.has5) {
    if (depth == 1) return 5;
    return 4;
  }
  if (depth == 1) return 6;
  return 4;
}

int diffPrec(const ast::Expr* expr, int prec) {
  const auto* x = ast::as<ast::BinaryExpr>(expr);
  if (x == nullptr || prec != token::precedence(x->Op)) return 1;
  return 0;
}

int reduceDepth(int depth) {
  --depth;
  if (depth < 1) depth = 1;
  return depth;
}

}  // namespace

// Format the binary expression: decide the cutoff and then format. Let's
// call depth == 1 Normal mode, and depth > 1 Compact mode. (Algorithm
// suggestion by Russ Cox.)
//
// The precedences are:
//
//	5             *  /  %  <<  >>  &  &^
//	4             +  -  |  ^
//	3             ==  !=  <  <=  >  >=
//	2             &&
//	1             ||
//
// The only decision is whether there will be spaces around levels 4 and
// 5. There are never spaces at level 6 (unary), and always spaces at
// levels 3 and below.
//
// To choose the cutoff, look at the whole expression but excluding
// primary expressions (function calls, parenthesized exprs), and apply
// these rules:
//
//  1. If there is a binary operator with a right side unary operand that
//     would clash without a space, the cutoff must be (in order):
//
//     /*	6
//     &&	6
//     &^	6
//     ++	5
//     --	5
//
//     (Comparison operators always have spaces around them.)
//
//  2. If there is a mix of level 5 and level 4 operators, then the cutoff
//     is 5 (use spaces to distinguish precedence) in Normal mode and 4
//     (never use spaces) in Compact mode.
//
//  3. If there are no level 4 operators or no level 5 operators, then the
//     cutoff is 6 (always use spaces) in Normal mode and 4 (never use
//     spaces) in Compact mode.
void Printer::binaryExpr(const ast::BinaryExpr* x, int prec1, int cutoff, int depth) {
  int prec = token::precedence(x->Op);
  if (prec < prec1) {
    // parenthesis needed
    // Note: The parser inserts a ParenExpr node; thus this case can only
    // occur if the AST is created in a different way.
    print(Token::kLparen);
    expr0(x, reduceDepth(depth));  // parentheses undo one level of depth
    print(Token::kRparen);
    return;
  }

  bool printBlank = prec < cutoff;

  WhiteSpace ws = WhiteSpace::kIndent;
  expr1(x->X, prec, depth + diffPrec(x->X, prec));
  if (printBlank) print(WhiteSpace::kBlank);
  int xline = pos_.line;  // before the operator (it may be on the next line!)
  int yline = lineFor(x->Y->pos());
  print(x->OpPos, x->Op);
  if (xline != yline && xline > 0 && yline > 0) {
    // at least one line break, but respect an extra empty line in the
    // source
    if (linebreak(yline, 1, ws, true) > 0) {
      ws = WhiteSpace::kIgnore;
      printBlank = false;  // no blank after line break
    }
  }
  if (printBlank) print(WhiteSpace::kBlank);
  expr1(x->Y, prec + 1, depth + 1);
  if (ws == WhiteSpace::kIgnore) print(WhiteSpace::kUnindent);
}

void Printer::expr1(const ast::Expr* expr, int prec1, int depth) {
  if (aborted_) return;
  print(expr->pos());

  switch (expr->kind) {
    case ast::Kind::kBadExpr:
      print("BadExpr");
      break;

    case ast::Kind::kIdent:
      print(cast<ast::Ident>(expr));
      break;

    case ast::Kind::kBinaryExpr: {
      const auto* x = cast<ast::BinaryExpr>(expr);
      if (depth < 1) depth = 1;
      binaryExpr(x, prec1, cutoff(x, depth, shared_.binaryInfo), depth);
      break;
    }

    case ast::Kind::kKeyValueExpr: {
      const auto* x = cast<ast::KeyValueExpr>(expr);
      this->expr(x->Key);
      print(x->Colon, Token::kColon, WhiteSpace::kBlank);
      this->expr(x->Value);
      break;
    }

    case ast::Kind::kStarExpr: {
      const auto* x = cast<ast::StarExpr>(expr);
      constexpr int kPrec = token::kUnaryPrec;
      if (kPrec < prec1) {
        // parenthesis needed
        print(Token::kLparen);
        print(Token::kMul);
        this->expr(x->X);
        print(Token::kRparen);
      } else {
        // no parenthesis needed
        print(Token::kMul);
        this->expr(x->X);
      }
      break;
    }

    case ast::Kind::kUnaryExpr: {
      const auto* x = cast<ast::UnaryExpr>(expr);
      constexpr int kPrec = token::kUnaryPrec;
      if (kPrec < prec1) {
        // parenthesis needed
        print(Token::kLparen);
        this->expr(x);
        print(Token::kRparen);
      } else {
        // no parenthesis needed
        print(x->Op);
        if (x->Op == Token::kRange) {
          print(WhiteSpace::kBlank);
        }
        expr1(x->X, kPrec, depth);
      }
      break;
    }

    case ast::Kind::kBasicLit:
      basicLit(cast<ast::BasicLit>(expr));
      break;

    case ast::Kind::kFuncLit: {
      const auto* x = cast<ast::FuncLit>(expr);
      print(x->Type->pos(), Token::kFunc);
      // See the comment in funcDecl about how the header size is computed.
      int startCol = out_.column - 4;  // len("func")
      signature(x->Type);
      funcBody(distanceFrom(x->Type->pos(), startCol), WhiteSpace::kBlank, x->Body);
      break;
    }

    case ast::Kind::kParenExpr: {
      const auto* x = cast<ast::ParenExpr>(expr);
      if (ast::is<ast::ParenExpr>(x->X)) {
        // don't print parentheses around an already parenthesized
        // expression
        expr0(x->X, depth);
      } else {
        print(Token::kLparen);
        expr0(x->X, reduceDepth(depth));  // parentheses undo one level of depth
        print(x->Rparen, Token::kRparen);
      }
      break;
    }

    case ast::Kind::kSelectorExpr:
      selectorExpr(cast<ast::SelectorExpr>(expr), depth, false);
      break;

    case ast::Kind::kTypeAssertExpr: {
      const auto* x = cast<ast::TypeAssertExpr>(expr);
      expr1(x->X, token::kHighestPrec, depth);
      print(Token::kPeriod, x->Lparen, Token::kLparen);
      if (x->Type != nullptr) {
        this->expr(x->Type);
      } else {
        print(Token::kType);
      }
      print(x->Rparen, Token::kRparen);
      break;
    }

    case ast::Kind::kIndexExpr: {
      const auto* x = cast<ast::IndexExpr>(expr);
      expr1(x->X, token::kHighestPrec, 1);
      print(x->Lbrack, Token::kLbrack);
      expr0(x->Index, depth + 1);
      print(x->Rbrack, Token::kRbrack);
      break;
    }

    case ast::Kind::kIndexListExpr: {
      const auto* x = cast<ast::IndexListExpr>(expr);
      expr1(x->X, token::kHighestPrec, 1);
      print(x->Lbrack, Token::kLbrack);
      exprList(x->Lbrack, x->Indices, depth + 1, kCommaTerm, x->Rbrack, false);
      print(x->Rbrack, Token::kRbrack);
      break;
    }

    case ast::Kind::kSliceExpr: {
      const auto* x = cast<ast::SliceExpr>(expr);
      expr1(x->X, token::kHighestPrec, 1);
      print(x->Lbrack, Token::kLbrack);
      const ast::Expr* indices[3] = {x->Low, x->High, x->Max};
      size_t nidx = x->Max != nullptr ? 3 : 2;
      // determine if we need extra blanks around ':'
      bool needsBlanks = false;
      if (depth <= 1) {
        int indexCount = 0;
        bool hasBinaries = false;
        for (size_t i = 0; i < nidx; ++i) {
          if (indices[i] != nullptr) {
            ++indexCount;
            if (ast::is<ast::BinaryExpr>(indices[i])) hasBinaries = true;
          }
        }
        if (indexCount > 1 && hasBinaries) needsBlanks = true;
      }
      for (size_t i = 0; i < nidx; ++i) {
        if (i > 0) {
          if (indices[i - 1] != nullptr && needsBlanks) print(WhiteSpace::kBlank);
          print(Token::kColon);
          if (indices[i] != nullptr && needsBlanks) print(WhiteSpace::kBlank);
        }
        if (indices[i] != nullptr) expr0(indices[i], depth + 1);
      }
      print(x->Rbrack, Token::kRbrack);
      break;
    }

    case ast::Kind::kCallExpr: {
      const auto* x = cast<ast::CallExpr>(expr);
      if (x->Args.size() > 1) ++depth;
      bool wasIndented;
      if (ast::is<ast::FuncType>(x->Fun)) {
        // conversions to literal function types require parentheses
        // around the type
        print(Token::kLparen);
        wasIndented = possibleSelectorExpr(x->Fun, token::kHighestPrec, depth);
        print(Token::kRparen);
      } else {
        wasIndented = possibleSelectorExpr(x->Fun, token::kHighestPrec, depth);
      }
      print(x->Lparen, Token::kLparen);
      if (token::isValid(x->Ellipsis)) {
        exprList(x->Lparen, x->Args, depth, 0, x->Ellipsis, false);
        print(x->Ellipsis, Token::kEllipsis);
        if (token::isValid(x->Rparen) && lineFor(x->Ellipsis) < lineFor(x->Rparen)) {
          print(Token::kComma, WhiteSpace::kFormfeed);
        }
      } else {
        exprList(x->Lparen, x->Args, depth, kCommaTerm, x->Rparen, false);
      }
      print(x->Rparen, Token::kRparen);
      if (wasIndented) print(WhiteSpace::kUnindent);
      break;
    }

    case ast::Kind::kCompositeLit: {
      const auto* x = cast<ast::CompositeLit>(expr);
      // composite literal elements that are composite literals themselves
      // may have the type omitted
      if (x->Type != nullptr) expr1(x->Type, token::kHighestPrec, depth);
      ++level_;
      print(x->Lbrace, Token::kLbrace);
      exprList(x->Lbrace, x->Elts, 1, kCommaTerm, x->Rbrace, x->Incomplete);
      // do not insert extra line break following a /*-style comment before
      // the closing '}' as it might break the code if there is no trailing
      // ','
      PMode mode = PMode::kNoExtraLinebreak;
      // do not insert extra blank following a /*-style comment before the
      // closing '}' unless the literal is empty
      if (!x->Elts.empty()) mode = mode | PMode::kNoExtraBlank;
      // need the initial indent to print lone comments with the proper
      // level of indentation
      print(WhiteSpace::kIndent, WhiteSpace::kUnindent, mode, x->Rbrace, Token::kRbrace, mode);
      --level_;
      break;
    }

    case ast::Kind::kEllipsis: {
      const auto* x = cast<ast::Ellipsis>(expr);
      print(Token::kEllipsis);
      if (x->Elt != nullptr) this->expr(x->Elt);
      break;
    }

    case ast::Kind::kArrayType: {
      const auto* x = cast<ast::ArrayType>(expr);
      print(Token::kLbrack);
      if (x->Len != nullptr) this->expr(x->Len);
      print(Token::kRbrack);
      this->expr(x->Elt);
      break;
    }

    case ast::Kind::kStructType: {
      const auto* x = cast<ast::StructType>(expr);
      print(Token::kStruct);
      fieldList(x->Fields, true, x->Incomplete);
      break;
    }

    case ast::Kind::kFuncType:
      print(Token::kFunc);
      signature(cast<ast::FuncType>(expr));
      break;

    case ast::Kind::kInterfaceType: {
      const auto* x = cast<ast::InterfaceType>(expr);
      print(Token::kInterface);
      fieldList(x->Methods, false, x->Incomplete);
      break;
    }

    case ast::Kind::kMapType: {
      const auto* x = cast<ast::MapType>(expr);
      print(Token::kMap, Token::kLbrack);
      this->expr(x->Key);
      print(Token::kRbrack);
      this->expr(x->Value);
      break;
    }

    case ast::Kind::kChanType: {
      const auto* x = cast<ast::ChanType>(expr);
      switch (x->Dir) {
        case ast::kSend | ast::kRecv:
          print(Token::kChan);
          break;
        case ast::kRecv:
          print(Token::kArrow, Token::kChan);  // x.Arrow and x.Pos() are the same
          break;
        case ast::kSend:
          print(Token::kChan, x->Arrow, Token::kArrow);
          break;
        default:
          break;
      }
      print(WhiteSpace::kBlank);
      this->expr(x->Value);
      break;
    }

    default:
      break;
  }
}

namespace {

// normalizedNumber rewrites base prefixes and exponents of numbers to use
// lower-case letters (0X123 to 0x123 and 1.2E3 to 1.2e3), and removes
// leading 0's from integer imaginary literals (0765i to 765i). It leaves
// hexadecimal digits alone. Returns false when the literal is canonical.
bool normalizedNumber(const ast::BasicLit* lit, std::string* out) {
  if (lit->Kind != Token::kInt && lit->Kind != Token::kFloat && lit->Kind != Token::kImag) {
    return false;  // not a number - nothing to do
  }
  std::string_view v = lit->Value;
  if (v.size() < 2) return false;  // only one digit (common case) - nothing to do
  // len(lit.Value) >= 2

  // We ignore lit.Kind because for lit.Kind == kImag the literal may be an
  // integer or floating-point value, decimal or not. Instead, just
  // consider the literal pattern.
  std::string x(v);
  std::string_view p = v.substr(0, 2);
  if (p == "0X") {
    x = "0x" + x.substr(2);
    // possibly a hexadecimal float
    if (size_t i = x.rfind('P'); i != std::string::npos) x[i] = 'p';
  } else if (p == "0x") {
    // possibly a hexadecimal float
    size_t i = x.rfind('P');
    if (i == std::string::npos) return false;  // nothing to do
    x[i] = 'p';
  } else if (p == "0O") {
    x = "0o" + x.substr(2);
  } else if (p == "0o") {
    return false;  // nothing to do
  } else if (p == "0B") {
    x = "0b" + x.substr(2);
  } else if (p == "0b") {
    return false;  // nothing to do
  } else {
    // 0-prefix octal, decimal int, or float (possibly with 'i' suffix)
    if (size_t i = x.rfind('E'); i != std::string::npos) {
      x[i] = 'e';
    } else if (x.back() == 'i' && x.find_first_of(".e") == std::string::npos) {
      // remove leading 0's from integer (but not floating-point) imaginary
      // literals
      size_t k = x.find_first_not_of("0_");
      x = k == std::string::npos ? std::string() : x.substr(k);
      if (x == "i") x = "0i";
    }
  }
  if (x == v) return false;
  *out = std::move(x);
  return true;
}

}  // namespace

void Printer::basicLit(const ast::BasicLit* x) {
  if ((cfg_.mode & kNormalizeNumbers) != 0) {
    std::string norm;
    if (normalizedNumber(x, &norm)) {
      shared_.texts.push_back(std::move(norm));
      printText(shared_.texts.back(), true, x->Kind, true);
      return;
    }
  }
  print(x);
}

bool Printer::possibleSelectorExpr(const ast::Expr* expr, int prec1, int depth) {
  if (const auto* x = ast::as<ast::SelectorExpr>(expr); x != nullptr) return selectorExpr(x, depth, true);
  expr1(expr, prec1, depth);
  return false;
}

// selectorExpr handles a SelectorExpr node and reports whether x spans
// multiple lines.
bool Printer::selectorExpr(const ast::SelectorExpr* x, int depth, bool isMethod) {
  expr1(x->X, token::kHighestPrec, depth);
  print(Token::kPeriod);
  if (int line = lineFor(x->Sel->pos()); pos_.isValid() && pos_.line < line) {
    print(WhiteSpace::kIndent, WhiteSpace::kNewline, x->Sel->pos(), x->Sel);
    if (!isMethod) print(WhiteSpace::kUnindent);
    return true;
  }
  print(x->Sel->pos(), x->Sel);
  return false;
}

// ---------------------------------------------------------------------------
// Statements

// Print the statement list indented, but without a newline after the last
// statement. Extra line breaks between statements in the source are
// respected but at most one empty line is printed between statements.
void Printer::stmtList(std::span<ast::Stmt* const> list, int nindent, bool nextIsRBrace) {
  if (nindent > 0) print(WhiteSpace::kIndent);
  int line = 0;
  int i = 0;
  for (const ast::Stmt* s : list) {
    if (aborted_) return;
    // ignore empty statements (was issue 3466)
    if (ast::is<ast::EmptyStmt>(s)) continue;
    // nindent == 0 only for lists of switch/select case clauses; in those
    // cases each clause is a new section
    if (!output_.empty()) {
      // only print line break if we are not at the beginning of the output
      // (i.e., we are not printing only a partial program)
      linebreak(lineFor(s->pos()), 1, WhiteSpace::kIgnore, i == 0 || nindent == 0 || linesFrom(line) > 0);
    }
    recordLine(&line);
    stmt(s, nextIsRBrace && i == static_cast<int>(list.size()) - 1);
    // labeled statements put labels on a separate line, but here we only
    // care about the start line of the actual statement without label -
    // correct line for each label
    for (const ast::Stmt* t = s;;) {
      const auto* lt = ast::as<ast::LabeledStmt>(t);
      if (lt == nullptr) break;
      ++line;
      t = lt->Stmt;
    }
    ++i;
  }
  if (nindent > 0) print(WhiteSpace::kUnindent);
}

// block prints a BlockStmt; it always spans at least two lines.
void Printer::block(const ast::BlockStmt* b, int nindent) {
  print(b->Lbrace, Token::kLbrace);
  stmtList(b->List, nindent, true);
  linebreak(lineFor(b->Rbrace), 1, WhiteSpace::kIgnore, true);
  print(b->Rbrace, Token::kRbrace);
}

namespace {

bool isTypeName(const ast::Expr* x) {
  switch (x->kind) {
    case ast::Kind::kIdent:
      return true;
    case ast::Kind::kSelectorExpr:
      return isTypeName(cast<ast::SelectorExpr>(x)->X);
    default:
      return false;
  }
}

const ast::Expr* stripParens(const ast::Expr* x) {
  const auto* px = ast::as<ast::ParenExpr>(x);
  if (px == nullptr) return x;
  // parentheses must not be stripped if there are any unparenthesized
  // composite literals starting with a type name
  bool strip = true;
  ast::inspect(px->X, [&strip](const ast::Node* node) {
    switch (node->kind) {
      case ast::Kind::kParenExpr:
        // parentheses protect enclosed composite literals
        return false;
      case ast::Kind::kCompositeLit: {
        const auto* c = cast<ast::CompositeLit>(node);
        if (c->Type != nullptr && isTypeName(c->Type)) strip = false;  // do not strip parentheses
        return false;
      }
      default:
        // in all other cases, keep inspecting
        return true;
    }
  });
  if (strip) return stripParens(px->X);
  return x;
}

}  // namespace

void Printer::controlClause(bool isForStmt, const ast::Stmt* init, const ast::Expr* expr,
                            const ast::Stmt* post) {
  print(WhiteSpace::kBlank);
  bool needsBlank = false;
  if (init == nullptr && post == nullptr) {
    // no semicolons required
    if (expr != nullptr) {
      this->expr(stripParens(expr));
      needsBlank = true;
    }
  } else {
    // all semicolons required (they are not separators, print them
    // explicitly)
    if (init != nullptr) stmt(init, false);
    print(Token::kSemicolon, WhiteSpace::kBlank);
    if (expr != nullptr) {
      this->expr(stripParens(expr));
      needsBlank = true;
    }
    if (isForStmt) {
      print(Token::kSemicolon, WhiteSpace::kBlank);
      needsBlank = false;
      if (post != nullptr) {
        stmt(post, false);
        needsBlank = true;
      }
    }
  }
  if (needsBlank) print(WhiteSpace::kBlank);
}

// indentList reports whether an expression list would look better if it
// were indented wholesale (starting with the very first element, rather
// than starting at the first line break).
bool Printer::indentList(std::span<ast::Expr* const> list) {
  // Heuristic: indentList reports whether there are more than one multi-
  // line element in the list, or if there is any element that is not
  // starting on the same line as the previous one ends.
  if (list.size() >= 2) {
    int b = lineFor(list[0]->pos());
    int e = lineFor(list.back()->end());
    if (0 < b && b < e) {
      // list spans multiple lines
      int n = 0;  // multi-line element count
      int line = b;
      for (const ast::Expr* x : list) {
        int xb = lineFor(x->pos());
        int xe = lineFor(x->end());
        if (line < xb) {
          // x is not starting on the same line as the previous one ended
          return true;
        }
        if (xb < xe) {
          // x is a multi-line element
          ++n;
        }
        line = xe;
      }
      return n > 1;
    }
  }
  return false;
}

void Printer::stmt(const ast::Stmt* stmt, bool nextIsRBrace) {
  if (aborted_) return;
  print(stmt->pos());

  switch (stmt->kind) {
    case ast::Kind::kBadStmt:
      print("BadStmt");
      break;

    case ast::Kind::kDeclStmt:
      decl(cast<ast::DeclStmt>(stmt)->Decl);
      break;

    case ast::Kind::kEmptyStmt:
      // nothing to do
      break;

    case ast::Kind::kLabeledStmt: {
      const auto* s = cast<ast::LabeledStmt>(stmt);
      // a "correcting" unindent immediately following a line break is
      // applied before the line break if there is no comment between (see
      // writeWhitespace)
      print(WhiteSpace::kUnindent);
      expr(s->Label);
      print(s->Colon, Token::kColon, WhiteSpace::kIndent);
      if (const auto* e = ast::as<ast::EmptyStmt>(s->Stmt); e != nullptr) {
        if (!nextIsRBrace) {
          print(WhiteSpace::kNewline, e->pos(), Token::kSemicolon);
          break;
        }
      } else {
        linebreak(lineFor(s->Stmt->pos()), 1, WhiteSpace::kIgnore, true);
      }
      this->stmt(s->Stmt, nextIsRBrace);
      break;
    }

    case ast::Kind::kExprStmt:
      expr0(cast<ast::ExprStmt>(stmt)->X, 1);
      break;

    case ast::Kind::kSendStmt: {
      const auto* s = cast<ast::SendStmt>(stmt);
      expr0(s->Chan, 1);
      print(WhiteSpace::kBlank, s->Arrow, Token::kArrow, WhiteSpace::kBlank);
      expr0(s->Value, 1);
      break;
    }

    case ast::Kind::kIncDecStmt: {
      const auto* s = cast<ast::IncDecStmt>(stmt);
      expr0(s->X, 2);
      print(s->TokPos, s->Tok);
      break;
    }

    case ast::Kind::kAssignStmt: {
      const auto* s = cast<ast::AssignStmt>(stmt);
      int depth = 1;
      if (s->Lhs.size() > 1 && s->Rhs.size() > 1) ++depth;
      exprList(s->pos(), s->Lhs, depth, 0, s->TokPos, false);
      print(WhiteSpace::kBlank, s->TokPos, s->Tok, WhiteSpace::kBlank);
      exprList(s->TokPos, s->Rhs, depth, 0, token::kNoPos, false);
      break;
    }

    case ast::Kind::kGoStmt:
      print(Token::kGo, WhiteSpace::kBlank);
      expr(cast<ast::GoStmt>(stmt)->Call);
      break;

    case ast::Kind::kDeferStmt:
      print(Token::kDefer, WhiteSpace::kBlank);
      expr(cast<ast::DeferStmt>(stmt)->Call);
      break;

    case ast::Kind::kReturnStmt: {
      const auto* s = cast<ast::ReturnStmt>(stmt);
      print(Token::kReturn);
      if (!s->Results.empty()) {
        print(WhiteSpace::kBlank);
        // Use indentList heuristic to make corner cases look better (issue
        // 1207). A more systematic approach would always indent, but this
        // would cause significant reformatting of the code base and not
        // necessarily lead to more nicely formatted code in general.
        if (indentList(s->Results)) {
          print(WhiteSpace::kIndent);
          // Use kNoPos so that a newline never goes before the results (see
          // issue #32854).
          exprList(token::kNoPos, s->Results, 1, kNoIndent, token::kNoPos, false);
          print(WhiteSpace::kUnindent);
        } else {
          exprList(token::kNoPos, s->Results, 1, 0, token::kNoPos, false);
        }
      }
      break;
    }

    case ast::Kind::kBranchStmt: {
      const auto* s = cast<ast::BranchStmt>(stmt);
      print(s->Tok);
      if (s->Label != nullptr) {
        print(WhiteSpace::kBlank);
        expr(s->Label);
      }
      break;
    }

    case ast::Kind::kBlockStmt:
      block(cast<ast::BlockStmt>(stmt), 1);
      break;

    case ast::Kind::kIfStmt: {
      const auto* s = cast<ast::IfStmt>(stmt);
      print(Token::kIf);
      controlClause(false, s->Init, s->Cond, nullptr);
      block(s->Body, 1);
      if (s->Else != nullptr) {
        print(WhiteSpace::kBlank, Token::kElse, WhiteSpace::kBlank);
        if (ast::is<ast::BlockStmt>(s->Else) || ast::is<ast::IfStmt>(s->Else)) {
          this->stmt(s->Else, nextIsRBrace);
        } else {
          // This can only happen with an incorrectly constructed AST.
          // Permit it but print so that it can be parsed without errors.
          print(Token::kLbrace, WhiteSpace::kIndent, WhiteSpace::kFormfeed);
          this->stmt(s->Else, true);
          print(WhiteSpace::kUnindent, WhiteSpace::kFormfeed, Token::kRbrace);
        }
      }
      break;
    }

    case ast::Kind::kCaseClause: {
      const auto* s = cast<ast::CaseClause>(stmt);
      if (!s->List.empty()) {
        print(Token::kCase, WhiteSpace::kBlank);
        exprList(s->pos(), s->List, 1, 0, s->Colon, false);
      } else {
        print(Token::kDefault);
      }
      print(s->Colon, Token::kColon);
      stmtList(s->Body, 1, nextIsRBrace);
      break;
    }

    case ast::Kind::kSwitchStmt: {
      const auto* s = cast<ast::SwitchStmt>(stmt);
      print(Token::kSwitch);
      controlClause(false, s->Init, s->Tag, nullptr);
      block(s->Body, 0);
      break;
    }

    case ast::Kind::kTypeSwitchStmt: {
      const auto* s = cast<ast::TypeSwitchStmt>(stmt);
      print(Token::kSwitch);
      if (s->Init != nullptr) {
        print(WhiteSpace::kBlank);
        this->stmt(s->Init, false);
        print(Token::kSemicolon);
      }
      print(WhiteSpace::kBlank);
      this->stmt(s->Assign, false);
      print(WhiteSpace::kBlank);
      block(s->Body, 0);
      break;
    }

    case ast::Kind::kCommClause: {
      const auto* s = cast<ast::CommClause>(stmt);
      if (s->Comm != nullptr) {
        print(Token::kCase, WhiteSpace::kBlank);
        this->stmt(s->Comm, false);
      } else {
        print(Token::kDefault);
      }
      print(s->Colon, Token::kColon);
      stmtList(s->Body, 1, nextIsRBrace);
      break;
    }

    case ast::Kind::kSelectStmt: {
      const auto* s = cast<ast::SelectStmt>(stmt);
      print(Token::kSelect, WhiteSpace::kBlank);
      const ast::BlockStmt* body = s->Body;
      if (body->List.empty() && !commentBefore(posFor(body->Rbrace))) {
        // print empty select statement w/o comments on one line
        print(body->Lbrace, Token::kLbrace, body->Rbrace, Token::kRbrace);
      } else {
        block(body, 0);
      }
      break;
    }

    case ast::Kind::kForStmt: {
      const auto* s = cast<ast::ForStmt>(stmt);
      print(Token::kFor);
      controlClause(true, s->Init, s->Cond, s->Post);
      block(s->Body, 1);
      break;
    }

    case ast::Kind::kRangeStmt: {
      const auto* s = cast<ast::RangeStmt>(stmt);
      print(Token::kFor, WhiteSpace::kBlank);
      if (s->Key != nullptr) {
        expr(s->Key);
        if (s->Value != nullptr) {
          // use position of value following the comma as comma position for
          // correct comment placement
          print(s->Value->pos(), Token::kComma, WhiteSpace::kBlank);
          expr(s->Value);
        }
        print(WhiteSpace::kBlank, s->TokPos, s->Tok, WhiteSpace::kBlank);
      }
      print(Token::kRange, WhiteSpace::kBlank);
      expr(stripParens(s->X));
      print(WhiteSpace::kBlank);
      block(s->Body, 1);
      break;
    }

    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Declarations

namespace {

// The keepTypeColumn function determines if the type column of a series
// of consecutive const or var declarations must be kept, or if
// initialization values (V) can be placed in the type column (T) instead.
// The i'th entry in the result slice is true if the type column in
// spec[i] must be kept.
//
// For example, the declaration:
//
//		const (
//			foobar int = 42 // comment
//			x          = 7  // comment
//			foo
//	             bar = 991
//		)
//
// leads to the type/values matrix below. A run of value columns (V) can
// be moved into the type column if there is no type for any of the
// values in that column (we only move entire columns so that they align
// properly).
//
//		matrix        formatted     result
//	                   matrix
//		T  V    ->    T  V     ->   true      there is a T and so the type
//		-  V          -  V          true      column must be kept
//		-  -          -  -          false
//		-  V          V  -          false     V is moved into T column
std::vector<bool> keepTypeColumn(std::span<ast::Spec* const> specs) {
  std::vector<bool> m(specs.size(), false);

  auto populate = [&m](size_t i, size_t j, bool keepType) {
    if (keepType) {
      for (; i < j; ++i) m[i] = true;
    }
  };

  long i0 = -1;  // if i0 >= 0 we are in a run and i0 is the start of the run
  bool keepType = false;
  for (size_t i = 0; i < specs.size(); ++i) {
    const auto* t = cast<ast::ValueSpec>(specs[i]);
    if (!t->Values.empty()) {
      if (i0 < 0) {
        // start of a run of ValueSpecs with non-nil Values
        i0 = static_cast<long>(i);
        keepType = false;
      }
    } else {
      if (i0 >= 0) {
        // end of a run
        populate(static_cast<size_t>(i0), i, keepType);
        i0 = -1;
      }
    }
    if (t->Type != nullptr) keepType = true;
  }
  if (i0 >= 0) {
    // end of a run
    populate(static_cast<size_t>(i0), specs.size(), keepType);
  }
  return m;
}

// sanitizeImportPath returns the canonical double-quoted form of an
// import path literal, or nothing when the literal is fine as it is or is
// not a proper path.
bool sanitizeImportPath(const ast::BasicLit* lit, std::string* out) {
  // Note: An unmodified AST generated by the parser will already contain a
  // backward- or double-quoted path string that does not contain any
  // invalid characters, and most of the work here is not needed. However,
  // a modified or generated AST may possibly contain non-canonical paths.
  // Do the work in all cases since it's not too hard and not
  // speed-critical.

  // if we don't have a proper string, be conservative and return whatever
  // we have
  if (lit->Kind != Token::kString) return false;
  auto s = unquote(lit->Value);
  if (!s) return false;

  // if the string is an invalid path, return whatever we have
  //
  // spec: "Implementation restriction: A compiler may restrict
  // ImportPaths to non-empty strings using only characters belonging to
  // Unicode's L, M, N, P, and S general categories (the Graphic characters
  // without spaces) and may also exclude the characters
  // !"#$%&'()*,:;<=>?[\]^`{|} and the Unicode replacement character
  // U+FFFD."
  if (s->empty()) return false;
  constexpr std::string_view kIllegalChars = "!\"#$%&'()*,:;<=>?[\\]^{|}`";
  for (size_t i = 0; i < s->size();) {
    str::Rune r = str::decodeRune(std::string_view(*s).substr(i));
    if (!unicode::isGraphic(r.rune) || unicode::isSpace(r.rune) || r.rune == 0xFFFD) return false;
    if (r.rune < 0x80 && kIllegalChars.find(static_cast<char>(r.rune)) != std::string_view::npos) return false;
    i += r.width;
  }

  // otherwise, return the double-quoted path
  std::string q = str::quote(*s);
  if (q == lit->Value) return false;  // nothing wrong with lit
  *out = std::move(q);
  return true;
}

}  // namespace

void Printer::valueSpec(const ast::ValueSpec* s, bool keepType) {
  setComment(s->Doc);
  identList(s->Names, false);  // always present
  int extraTabs = 3;
  if (s->Type != nullptr || keepType) {
    print(WhiteSpace::kVtab);
    --extraTabs;
  }
  if (s->Type != nullptr) expr(s->Type);
  if (!s->Values.empty()) {
    print(WhiteSpace::kVtab, Token::kAssign, WhiteSpace::kBlank);
    exprList(token::kNoPos, s->Values, 1, 0, token::kNoPos, false);
    --extraTabs;
  }
  if (s->Comment != nullptr) {
    for (; extraTabs > 0; --extraTabs) print(WhiteSpace::kVtab);
    setComment(s->Comment);
  }
}

// The parameter n is the number of specs in the group. If doIndent is
// set, multi-line identifier lists in the spec are indented when the
// first linebreak is encountered.
void Printer::spec(const ast::Spec* spec, int n, bool doIndent) {
  switch (spec->kind) {
    case ast::Kind::kImportSpec: {
      const auto* s = cast<ast::ImportSpec>(spec);
      setComment(s->Doc);
      if (s->Name != nullptr) {
        expr(s->Name);
        print(WhiteSpace::kBlank);
      }
      std::string path;
      if (sanitizeImportPath(s->Path, &path)) {
        shared_.texts.push_back(std::move(path));
        print(s->Path->pos());
        printText(shared_.texts.back(), true, Token::kString, true);
      } else {
        expr(s->Path);
      }
      setComment(s->Comment);
      print(s->EndPos);
      break;
    }

    case ast::Kind::kValueSpec: {
      const auto* s = cast<ast::ValueSpec>(spec);
      setComment(s->Doc);
      identList(s->Names, doIndent);  // always present
      if (s->Type != nullptr) {
        print(WhiteSpace::kBlank);
        expr(s->Type);
      }
      if (!s->Values.empty()) {
        print(WhiteSpace::kBlank, Token::kAssign, WhiteSpace::kBlank);
        exprList(token::kNoPos, s->Values, 1, 0, token::kNoPos, false);
      }
      setComment(s->Comment);
      break;
    }

    case ast::Kind::kTypeSpec: {
      const auto* s = cast<ast::TypeSpec>(spec);
      setComment(s->Doc);
      expr(s->Name);
      if (s->TypeParams != nullptr) parameters(s->TypeParams, ParamMode::kTypeTParam);
      if (n == 1) {
        print(WhiteSpace::kBlank);
      } else {
        print(WhiteSpace::kVtab);
      }
      if (token::isValid(s->Assign)) print(Token::kAssign, WhiteSpace::kBlank);
      expr(s->Type);
      setComment(s->Comment);
      break;
    }

    default:
      break;
  }
}

void Printer::genDecl(const ast::GenDecl* d) {
  setComment(d->Doc);
  print(d->pos(), d->Tok, WhiteSpace::kBlank);

  if (token::isValid(d->Lparen) || d->Specs.size() > 1) {
    // group of parenthesized declarations
    print(d->Lparen, Token::kLparen);
    if (size_t n = d->Specs.size(); n > 0) {
      print(WhiteSpace::kIndent, WhiteSpace::kFormfeed);
      if (n > 1 && (d->Tok == Token::kConst || d->Tok == Token::kVar)) {
        // two or more grouped const/var declarations: determine if the
        // type column must be kept
        std::vector<bool> keepType = keepTypeColumn(d->Specs);
        int line = 0;
        for (size_t i = 0; i < n; ++i) {
          const ast::Spec* s = d->Specs[i];
          if (i > 0) linebreak(lineFor(s->pos()), 1, WhiteSpace::kIgnore, linesFrom(line) > 0);
          recordLine(&line);
          valueSpec(cast<ast::ValueSpec>(s), keepType[i]);
        }
      } else {
        int line = 0;
        for (size_t i = 0; i < n; ++i) {
          const ast::Spec* s = d->Specs[i];
          if (i > 0) linebreak(lineFor(s->pos()), 1, WhiteSpace::kIgnore, linesFrom(line) > 0);
          recordLine(&line);
          spec(s, static_cast<int>(n), false);
        }
      }
      print(WhiteSpace::kUnindent, WhiteSpace::kFormfeed);
    }
    print(d->Rparen, Token::kRparen);
  } else if (!d->Specs.empty()) {
    // single declaration
    spec(d->Specs[0], 1, true);
  }
}

// nodeSize determines the size of n in chars after formatting. The result
// is <= maxSize if the node fits on one line with at most maxSize chars
// and the formatted output doesn't contain any control chars. Otherwise,
// the result is > maxSize.
int Printer::nodeSize(const ast::Node* n, int maxSize) {
  // nodeSize invokes the printer, which may invoke nodeSize recursively.
  // For deep composite literal nests, this can lead to an exponential
  // algorithm. Remember previous results to prune the recursion (was
  // issue 1628).
  if (const int* cached = nodeSizes_.find(n); cached != nullptr) return *cached;

  int size = maxSize + 1;  // assume n doesn't fit
  nodeSizes_.set(n, size);

  // nodeSize computation must be independent of particular style so that
  // we always get the same decision; print in RawFormat. The measuring
  // printer stops at the first sign that n does not fit: each node is
  // only ever measured against one maximum, so the cached answers are
  // the ones a complete printing would give.
  Config cfg{kRawFormat, 8, 0};
  Printer sub(cfg, fset_, shared_);
  sub.measure(maxSize);
  sub.lineIdx_ = lineIdx_;
  if (!sub.printNode(n)) return size;
  if (sub.aborted()) return size;
  sub.finish();
  if (sub.aborted()) return size;
  // The raw output would pass only through the trimmer, which drops the
  // escape bytes and trailing blanks; the measuring printer stopped at any
  // line break, so that is all there is to discount.
  const std::string& raw = sub.output();
  size_t end = raw.size();
  size_t trailing = 0;
  while (end > 0 && (raw[end - 1] == ' ' || raw[end - 1] == '\t' || raw[end - 1] == '\v')) {
    --end;
    ++trailing;
  }
  int fit = static_cast<int>(raw.size() - trailing - sub.escapes_);
  if (fit <= maxSize) {
    size = fit;  // n fits
    nodeSizes_.set(n, size);
  }
  return size;
}

// numLines returns the number of lines spanned by node n in the original
// source.
int Printer::numLines(const ast::Node* n) {
  if (Pos from = n->pos(); token::isValid(from)) {
    if (Pos to = n->end(); token::isValid(to)) return lineFor(to) - lineFor(from) + 1;
  }
  return kInfinity;
}

// bodySize is like nodeSize but it is specialized for BlockStmts.
int Printer::bodySize(const ast::BlockStmt* b, int maxSize) {
  Pos pos1 = b->pos();
  Pos pos2 = b->Rbrace;
  if (token::isValid(pos1) && token::isValid(pos2) && lineFor(pos1) != lineFor(pos2)) {
    // opening and closing brace are on different lines - don't make it a
    // one-liner
    return maxSize + 1;
  }
  if (b->List.size() > 5) {
    // too many statements - don't make it a one-liner
    return maxSize + 1;
  }
  // otherwise, estimate body size
  int bodySize = commentSizeBefore(posFor(pos2));
  for (size_t i = 0; i < b->List.size(); ++i) {
    if (bodySize > maxSize) break;  // no need to continue
    if (i > 0) bodySize += 2;       // space for a semicolon and blank
    bodySize += nodeSize(b->List[i], maxSize);
  }
  return bodySize;
}

// funcBody prints a function body following a function header of given
// headerSize. If the header's and block's size are "small enough" and the
// block is "simple enough", the block is printed on the current line,
// without line breaks, spaced from the header by sep. Otherwise the
// block's opening "{" is printed on the current line, followed by lines
// for the block's statements and its closing "}".
void Printer::funcBody(int headerSize, WhiteSpace sep, const ast::BlockStmt* b) {
  if (b == nullptr) return;

  // save/restore composite literal nesting level
  int savedLevel = level_;
  level_ = 0;

  constexpr int kMaxSize = 100;
  if (headerSize + bodySize(b, kMaxSize) <= kMaxSize) {
    print(sep, b->Lbrace, Token::kLbrace);
    if (!b->List.empty()) {
      print(WhiteSpace::kBlank);
      for (size_t i = 0; i < b->List.size(); ++i) {
        if (i > 0) print(Token::kSemicolon, WhiteSpace::kBlank);
        stmt(b->List[i], i == b->List.size() - 1);
      }
      print(WhiteSpace::kBlank);
    }
    print(PMode::kNoExtraLinebreak, b->Rbrace, Token::kRbrace, PMode::kNoExtraLinebreak);
    level_ = savedLevel;
    return;
  }

  if (sep != WhiteSpace::kIgnore) print(WhiteSpace::kBlank);  // always use blank
  block(b, 1);
  level_ = savedLevel;
}

// distanceFrom returns the column difference between out_ (the current
// output position) and startOutCol. If the start position is on a
// different line from the current position (or either is unknown), the
// result is infinity.
int Printer::distanceFrom(Pos startPos, int startOutCol) {
  if (token::isValid(startPos) && pos_.isValid() && posFor(startPos).line == pos_.line) {
    return out_.column - startOutCol;
  }
  return kInfinity;
}

void Printer::funcDecl(const ast::FuncDecl* d) {
  setComment(d->Doc);
  print(d->pos(), Token::kFunc, WhiteSpace::kBlank);
  // We have to save startCol only after emitting FUNC; otherwise it can be
  // on a different line (all whitespace preceding the FUNC is emitted only
  // when the FUNC is emitted).
  int startCol = out_.column - 5;  // len("func ")
  if (d->Recv != nullptr) {
    parameters(d->Recv, ParamMode::kFuncParam);  // method: print receiver
    print(WhiteSpace::kBlank);
  }
  expr(d->Name);
  signature(d->Type);
  funcBody(distanceFrom(d->pos(), startCol), WhiteSpace::kVtab, d->Body);
}

void Printer::decl(const ast::Decl* decl) {
  switch (decl->kind) {
    case ast::Kind::kBadDecl:
      print(decl->pos(), "BadDecl");
      break;
    case ast::Kind::kGenDecl:
      genDecl(cast<ast::GenDecl>(decl));
      break;
    case ast::Kind::kFuncDecl:
      funcDecl(cast<ast::FuncDecl>(decl));
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Files

namespace {

Token declToken(const ast::Decl* decl) {
  switch (decl->kind) {
    case ast::Kind::kGenDecl:
      return cast<ast::GenDecl>(decl)->Tok;
    case ast::Kind::kFuncDecl:
      return Token::kFunc;
    default:
      return Token::kIllegal;
  }
}

bool hasDoc(const ast::Decl* d) {
  switch (d->kind) {
    case ast::Kind::kGenDecl:
      return cast<ast::GenDecl>(d)->Doc != nullptr;
    case ast::Kind::kFuncDecl:
      return cast<ast::FuncDecl>(d)->Doc != nullptr;
    default:
      return false;
  }
}

}  // namespace

void Printer::declList(std::span<ast::Decl* const> list) {
  Token tok = Token::kIllegal;
  for (const ast::Decl* d : list) {
    Token prev = tok;
    tok = declToken(d);
    // If the declaration token changed (e.g., from CONST to TYPE) or the
    // next declaration has documentation associated with it, print an
    // empty line between top-level declarations. (because linebreak is
    // called with the position of d, which is past any documentation, the
    // minimum requirement is satisfied even w/o the extra doc nil-check -
    // leave it in case the linebreak logic improves).
    if (!output_.empty()) {
      // only print line break if we are not at the beginning of the output
      // (i.e., we are not printing only a partial program)
      int min = 1;
      if (prev != tok || hasDoc(d)) min = 2;
      // start a new section if the next declaration is a function that
      // spans multiple lines (see also issue #19544)
      linebreak(lineFor(d->pos()), min, WhiteSpace::kIgnore, tok == Token::kFunc && numLines(d) > 1);
    }
    decl(d);
  }
}

void Printer::file(const ast::File* src) {
  setComment(src->Doc);
  print(src->pos(), Token::kPackage, WhiteSpace::kBlank);
  expr(src->Name);
  declList(src->Decls);
  print(WhiteSpace::kNewline);
}

}  // namespace pivrawf::go::printer
