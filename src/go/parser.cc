// This file implements the Go parser, production by production, after the
// Go language reference and the behaviour of Go's own go/parser
// (error texts, recovery and the shape of the tree it builds).
#include "go/parser.h"

#include <algorithm>
#include <array>

#include "base/format.h"
#include "go/stack.h"
#include "go/strconv.h"
#include "go/unicode.h"
#include "base/strings.h"

namespace pivrawf::go::parser {

using token::Pos;
using token::Token;

namespace {

bool inSet(Token t, std::initializer_list<Token> set) {
  for (Token s : set) {
    if (s == t) return true;
  }
  return false;
}

enum class Sync { kStmtStart, kDeclStart, kExprEnd };

bool syncAt(Sync to, Token t) {
  switch (to) {
    case Sync::kStmtStart:
      return inSet(t, {Token::kBreak, Token::kConst, Token::kContinue, Token::kDefer, Token::kFallthrough,
                       Token::kFor, Token::kGo, Token::kGoto, Token::kIf, Token::kReturn, Token::kSelect,
                       Token::kSwitch, Token::kType, Token::kVar});
    case Sync::kDeclStart:
      return inSet(t, {Token::kConst, Token::kType, Token::kVar});
    case Sync::kExprEnd:
      return inSet(t, {Token::kComma, Token::kColon, Token::kSemicolon, Token::kRparen, Token::kRbrack,
                       Token::kRbrace});
  }
  return false;
}

// Statement parsing modes.
enum SimpleMode { kBasic, kLabelOk, kRangeOk };

class Parser {
 public:
  // `nestLimit` is the nesting depth beyond which the file is rejected;
  // with `literalsNest`, literal values count as nesting too.
  Parser(token::File& file, ast::Arena& arena, unsigned mode, int nestLimit, bool literalsNest)
      : file_(file),
        arena_(arena),
        mode_(mode),
        scanner_(
            file, [this](const token::Position& pos, std::string msg) { scanError(pos, std::move(msg)); },
            (mode & kParseComments) != 0 ? unsigned{scanner::kScanComments} : 0u),
        nestLimit_(nestLimit),
        literalsNest_(literalsNest) {
    next();
  }

  ast::File* parseFile();
  scanner::ErrorList& errors() { return errors_; }
  // Whether the file nested deeper than the limit.
  bool tooDeep() const { return tooDeep_; }

 private:
  template <class T>
  T* make() {
    return arena_.make<T>();
  }

  // The elements pushed on scratch_ since mark, as a list of T.
  template <class T>
  ast::NodeList<T*> takeList(size_t mark) {
    size_t n = scratch_.size() - mark;
    if (n == 0) return {};
    T** room = arena_.room<T*>(n);
    for (size_t i = 0; i < n; ++i) room[i] = static_cast<T*>(scratch_[mark + i]);
    scratch_.resize(mark);
    return ast::NodeList<T*>(room, n);
  }

  // ---------------------------------------------------------------------
  // Scanning

  void next0() {
    if (bailed_) {
      // After a bailout the rest of the file reads as its end.
      tok_ = Token::kEOF;
      lit_ = {};
      return;
    }
    scanner::Item it = scanner_.scan();
    pos_ = it.pos;
    tok_ = it.tok;
    lit_ = it.lit;
  }

  int lineOf(Pos p) const { return file_.line(p); }

  ast::Comment* consumeComment(int* endline) {
    // /*-style comments may end on a different line than where they start.
    // Scan the comment for '\n' chars and adjust endline accordingly.
    *endline = lineOf(pos_);
    if (lit_.size() > 1 && lit_[1] == '*') {
      for (char c : lit_) {
        if (c == '\n') ++*endline;
      }
    }
    auto* comment = make<ast::Comment>();
    comment->Slash = pos_;
    comment->Text = lit_;
    next0();
    return comment;
  }

  // Consumes a group of adjacent comments; a comment group ends at a
  // blank line (or, with n == 0, at the end of the current line).
  ast::CommentGroup* consumeCommentGroup(int n, int* endline) {
    auto* group = make<ast::CommentGroup>();
    *endline = lineOf(pos_);
    while (tok_ == Token::kComment && lineOf(pos_) <= *endline + n) {
      group->List.push_back(arena_, consumeComment(endline));
    }
    comments_.push_back(group);
    return group;
  }

  // Advances to the next non-comment token. Comment groups are collected;
  // the last lead comment (a group on the lines right before the token)
  // and the last line comment (a group trailing the previous token on its
  // line) are remembered for the productions that attach them. Inlined:
  // every token passes through here.
  [[gnu::always_inline]] void next() {
    leadComment_ = nullptr;
    lineComment_ = nullptr;
    Pos prev = pos_;
    next0();
    if (tok_ == Token::kComment) [[unlikely]] collectComments(prev);
  }

  [[gnu::noinline]] void collectComments(Pos prev) {
    ast::CommentGroup* comment = nullptr;
    int endline = 0;

    if (lineOf(pos_) == lineOf(prev)) {
      // The comment is on same line as the previous token; it cannot be
      // a lead comment but may be a line comment.
      comment = consumeCommentGroup(0, &endline);
      if (lineOf(pos_) != endline || tok_ == Token::kEOF) {
        // The next token is on a different line, thus the last comment
        // group is a line comment.
        lineComment_ = comment;
      }
    }

    // consume successor comments, if any
    endline = -1;
    while (tok_ == Token::kComment) comment = consumeCommentGroup(1, &endline);

    if (endline + 1 == lineOf(pos_)) {
      // The next token is following on the line immediately after the
      // comment group, thus the last comment group is a lead comment.
      leadComment_ = comment;
    }
  }

  // ---------------------------------------------------------------------
  // Errors

  // Gives up on the rest of the file: from here on the parser sees the
  // end of the file, so every production finishes at once and no further
  // errors are recorded. (Go's parser unwinds with a panic instead.)
  void bailout() {
    bailed_ = true;
    tok_ = Token::kEOF;
    lit_ = {};
  }

  void error(Pos pos, std::string msg) {
    if (bailed_) return;
    token::Position epos = file_.position(pos);
    // If AllErrors is not set, discard errors reported on the same line as
    // the last recorded error and stop parsing if there are more than 10
    // errors.
    if ((mode_ & kAllErrors) == 0) {
      size_t n = errors_.size();
      if (n > 0 && errors_.back().pos.line == epos.line) return;  // likely spurious
      if (n > 10) {
        bailout();
        return;
      }
    }
    errors_.add(epos, std::move(msg));
  }

  // The scanner's errors count towards the same limit, so that a file of
  // garbage (a megabyte of NUL bytes is two million errors) stops after the
  // first few instead of keeping every one.
  void scanError(const token::Position& pos, std::string msg) {
    if (bailed_) return;
    if ((mode_ & kAllErrors) == 0 && errors_.size() > 10) {
      bailout();
      return;
    }
    errors_.add(pos, std::move(msg));
  }

  void errorExpected(Pos pos, std::string msg) {
    msg = "expected " + msg;
    if (pos == pos_) {
      // the error happened at the current position; make the error
      // message more specific
      if (tok_ == Token::kSemicolon && lit_ == "\n") {
        msg += ", found newline";
      } else if (token::isLiteral(tok_)) {
        // print 123 rather than 'INT', etc.
        msg += ", found ";
        msg += lit_;
      } else {
        msg += ", found '";
        msg += token::toString(tok_);
        msg += "'";
      }
    }
    error(pos, std::move(msg));
  }

  Pos expect(Token tok) {
    Pos pos = pos_;
    if (tok_ != tok) [[unlikely]] expectedToken(tok);
    next();  // make progress
    return pos;
  }

  [[gnu::noinline]] void expectedToken(Token tok) {
    errorExpected(pos_, "'" + std::string(token::toString(tok)) + "'");
  }

  // Like expect, but returns kNoPos for a missing token.
  Pos expect2(Token tok) {
    Pos pos = token::kNoPos;
    if (tok_ == tok) {
      pos = pos_;
    } else {
      errorExpected(pos_, "'" + std::string(token::toString(tok)) + "'");
    }
    next();  // make progress
    return pos;
  }

  // expectClosing is like expect but provides a better error message for
  // the common case of a missing comma before a newline.
  Pos expectClosing(Token tok, std::string_view context) {
    if (tok_ != tok && tok_ == Token::kSemicolon && lit_ == "\n") {
      error(pos_, "missing ',' before newline in " + std::string(context));
      next();
    }
    return expect(tok);
  }

  void expectSemi() {
    // semicolon is optional before a closing ')' or '}'
    if (tok_ != Token::kRparen && tok_ != Token::kRbrace) {
      switch (tok_) {
        case Token::kComma:
          // permit a ',' instead of a ';' but complain
          errorExpected(pos_, "';'");
          next();
          break;
        case Token::kSemicolon:
          next();
          break;
        default:
          errorExpected(pos_, "';'");
          advance(Sync::kStmtStart);
      }
    }
  }

  bool atComma(std::string_view context, Token follow) {
    if (tok_ == Token::kComma) return true;
    if (tok_ == follow) return false;
    return missingComma(context);
  }

  [[gnu::noinline]] bool missingComma(std::string_view context) {
    std::string msg = "missing ','";
    if (tok_ == Token::kSemicolon && lit_ == "\n") msg += " before newline";
    error(pos_, msg + " in " + std::string(context));
    return true;  // "insert" comma and continue
  }

  // advance consumes tokens until the current token is in the `to` set,
  // or EOF, making sure the parser does not loop on the same position.
  void advance(Sync to) {
    for (; tok_ != Token::kEOF; next()) {
      if (syncAt(to, tok_)) {
        // Return only if the parser made some progress since the last sync
        // or if it has not reached 10 advance calls without progress.
        if (pos_ == syncPos_ && syncCnt_ < 10) {
          ++syncCnt_;
          return;
        }
        if (pos_ > syncPos_) {
          syncPos_ = pos_;
          syncCnt_ = 0;
          return;
        }
      }
    }
  }

  // safePos returns a valid file position for a given position: if pos is
  // outside the file, the end of file position is returned.
  Pos safePos(Pos pos) const {
    if (!file_.contains(pos)) return file_.base() + file_.size();
    return pos;
  }

  // Nesting guard: every recursive production passes through one.
  struct Nest {
    Parser& p;
    explicit Nest(Parser& parser) : p(parser) { p.incNestLev(); }
    ~Nest() { --p.nestLev_; }
  };
  void incNestLev() {
    ++nestLev_;
    if (nestLev_ > nestLimit_ && !bailed_) [[unlikely]] exceededNestLimit();
  }
  [[gnu::noinline]] void exceededNestLimit() {
    tooDeep_ = true;
    error(pos_, "exceeded max nesting depth");
    bailout();
  }

  // ---------------------------------------------------------------------
  // Identifiers

  ast::Ident* parseIdent() {
    Pos pos = pos_;
    std::string_view name = "_";
    if (tok_ == Token::kIdent) {
      name = lit_;
      next();
    } else {
      expect(Token::kIdent);  // use expect() error handling
    }
    auto* id = make<ast::Ident>();
    id->NamePos = pos;
    id->Name = name;
    return id;
  }

  std::vector<ast::Ident*> parseIdentList() {
    std::vector<ast::Ident*> list;
    list.push_back(parseIdent());
    while (tok_ == Token::kComma) {
      next();
      list.push_back(parseIdent());
    }
    return list;
  }

  // ---------------------------------------------------------------------
  // Common productions

  ast::NodeList<ast::Expr*> parseExprList() {
    size_t mark = scratch_.size();
    scratch_.push_back(checkExpr(parseExpr()));
    while (tok_ == Token::kComma) {
      next();
      scratch_.push_back(checkExpr(parseExpr()));
    }
    return takeList<ast::Expr>(mark);
  }

  ast::NodeList<ast::Expr*> parseList(bool inRhs) {
    bool old = inRhs_;
    inRhs_ = inRhs;
    auto list = parseExprList();
    inRhs_ = old;
    return list;
  }

  // ---------------------------------------------------------------------
  // Types

  ast::Expr* parseType() {
    ast::Expr* typ = tryIdentOrType();
    if (typ == nullptr) {
      Pos pos = pos_;
      errorExpected(pos, "type");
      advance(Sync::kExprEnd);
      return badExpr(pos, pos_);
    }
    return typ;
  }

  ast::BadExpr* badExpr(Pos from, Pos to) {
    auto* x = make<ast::BadExpr>();
    x->From = from;
    x->To = to;
    return x;
  }

  ast::Expr* parseQualifiedIdent(ast::Ident* ident) {
    ast::Expr* typ = parseTypeName(ident);
    if (tok_ == Token::kLbrack) typ = parseTypeInstance(typ);
    return typ;
  }

  // If the result is an identifier, it is not resolved.
  ast::Expr* parseTypeName(ast::Ident* ident) {
    if (ident == nullptr) ident = parseIdent();
    if (tok_ == Token::kPeriod) {
      // ident is a package name
      next();
      auto* sel = make<ast::SelectorExpr>();
      sel->X = ident;
      sel->Sel = parseIdent();
      return sel;
    }
    return ident;
  }

  // "[" has already been consumed, and lbrack is its position. If len !=
  // nullptr it is the already consumed array length.
  ast::ArrayType* parseArrayType(Pos lbrack, ast::Expr* len) {
    if (len == nullptr) {
      ++exprLev_;
      // always permit ellipsis for more fault-tolerant parsing
      if (tok_ == Token::kEllipsis) {
        auto* e = make<ast::Ellipsis>();
        e->EllipsisPos = pos_;
        len = e;
        next();
      } else if (tok_ != Token::kRbrack) {
        len = parseRhs();
      }
      --exprLev_;
    }
    if (tok_ == Token::kComma) {
      // Trailing commas are accepted in type parameter lists but not in
      // array type declarations. Accept for better error handling but
      // complain.
      error(pos_, "unexpected comma; expecting ]");
      next();
    }
    expect(Token::kRbrack);
    auto* t = make<ast::ArrayType>();
    t->Lbrack = lbrack;
    t->Len = len;
    t->Elt = parseType();
    return t;
  }

  ast::Expr* packIndexExpr(ast::Expr* x, Pos lbrack, std::vector<ast::Expr*> exprs, Pos rbrack) {
    if (exprs.size() == 1) {
      auto* ix = make<ast::IndexExpr>();
      ix->X = x;
      ix->Lbrack = lbrack;
      ix->Index = exprs[0];
      ix->Rbrack = rbrack;
      return ix;
    }
    auto* ix = make<ast::IndexListExpr>();
    ix->X = x;
    ix->Lbrack = lbrack;
    ix->Indices = arena_.list(exprs);
    ix->Rbrack = rbrack;
    return ix;
  }

  // Returns the field name (or nullptr when x turned out to be a generic
  // type) and the type.
  std::pair<ast::Ident*, ast::Expr*> parseArrayFieldOrTypeInstance(ast::Ident* x) {
    Pos lbrack = expect(Token::kLbrack);
    std::vector<ast::Expr*> args;
    if (tok_ != Token::kRbrack) {
      ++exprLev_;
      args.push_back(parseRhsOrType());
      while (tok_ == Token::kComma) {
        next();
        args.push_back(parseRhsOrType());
      }
      --exprLev_;
    }
    Pos rbrack = expect(Token::kRbrack);

    if (args.empty()) {
      // x []E
      auto* t = make<ast::ArrayType>();
      t->Lbrack = lbrack;
      t->Elt = parseType();
      return {x, t};
    }

    // x [P]E or x[P]
    if (args.size() == 1) {
      if (ast::Expr* elt = tryIdentOrType(); elt != nullptr) {
        // x [P]E
        auto* t = make<ast::ArrayType>();
        t->Lbrack = lbrack;
        t->Len = args[0];
        t->Elt = elt;
        return {x, t};
      }
    }

    // x[P], x[P1, P2], ...
    return {nullptr, packIndexExpr(x, lbrack, std::move(args), rbrack)};
  }

  ast::Field* parseFieldDecl() {
    ast::CommentGroup* doc = leadComment_;

    std::vector<ast::Ident*> names;
    ast::Expr* typ = nullptr;
    if (tok_ == Token::kIdent) {
      ast::Ident* name = parseIdent();
      if (tok_ == Token::kPeriod || tok_ == Token::kString || tok_ == Token::kSemicolon ||
          tok_ == Token::kRbrace) {
        // embedded type
        typ = name;
        if (tok_ == Token::kPeriod) typ = parseQualifiedIdent(name);
      } else {
        // name1, name2, ... T
        names.push_back(name);
        while (tok_ == Token::kComma) {
          next();
          names.push_back(parseIdent());
        }
        // Careful dance: we don't know if we have an embedded instantiated
        // type T[P1, P2, ...] or a field T of array type []E or [P]E.
        if (names.size() == 1 && tok_ == Token::kLbrack) {
          auto [n, t] = parseArrayFieldOrTypeInstance(name);
          typ = t;
          if (n == nullptr) names.clear();
        } else {
          // T P
          typ = parseType();
        }
      }
    } else {
      // embedded, possibly generic type (using an enclosing parenthesis
      // to distinguish it from a named field declaration)
      typ = parseType();
    }

    ast::BasicLit* tag = nullptr;
    if (tok_ == Token::kString) {
      tag = make<ast::BasicLit>();
      tag->ValuePos = pos_;
      tag->Kind = tok_;
      tag->Value = lit_;
      next();
    }

    expectSemi();  // call before accessing lineComment_

    auto* field = make<ast::Field>();
    field->Doc = doc;
    field->Names = arena_.list(names);
    field->Type = typ;
    field->Tag = tag;
    field->Comment = lineComment_;
    return field;
  }

  ast::StructType* parseStructType() {
    Pos pos = expect(Token::kStruct);
    Pos lbrace = expect(Token::kLbrace);
    auto* fields = make<ast::FieldList>();
    fields->Opening = lbrace;
    while (tok_ == Token::kIdent || tok_ == Token::kMul || tok_ == Token::kLparen) {
      // a field declaration cannot start with a '(' but we accept it here
      // for more robust parsing and better error messages
      fields->List.push_back(arena_, parseFieldDecl());
    }
    fields->Closing = expect(Token::kRbrace);
    auto* t = make<ast::StructType>();
    t->Struct = pos;
    t->Fields = fields;
    return t;
  }

  ast::StarExpr* parsePointerType() {
    auto* t = make<ast::StarExpr>();
    t->Star = expect(Token::kMul);
    t->X = parseType();
    return t;
  }

  ast::Ellipsis* parseDotsType() {
    auto* t = make<ast::Ellipsis>();
    t->EllipsisPos = expect(Token::kEllipsis);
    t->Elt = parseType();
    return t;
  }

  struct ParamField {
    ast::Ident* name = nullptr;
    ast::Expr* typ = nullptr;
  };

  ParamField parseParamDecl(ast::Ident* name, bool typeSetsOK) {
    ParamField f;
    Token ptok = tok_;
    if (name != nullptr) {
      tok_ = Token::kIdent;  // force the identifier case in the switch below
    } else if (typeSetsOK && tok_ == Token::kTilde) {
      // "~" ...
      return {nullptr, embeddedElem(nullptr)};
    }

    switch (tok_) {
      case Token::kIdent:
        // name
        if (name != nullptr) {
          f.name = name;
          tok_ = ptok;
        } else {
          f.name = parseIdent();
        }
        switch (tok_) {
          case Token::kIdent:
          case Token::kMul:
          case Token::kArrow:
          case Token::kFunc:
          case Token::kChan:
          case Token::kMap:
          case Token::kStruct:
          case Token::kInterface:
          case Token::kLparen:
            // name type
            f.typ = parseType();
            break;
          case Token::kLbrack: {
            // name "[" type1, ..., typeN "]" or name "[" n "]" type
            auto [n, t] = parseArrayFieldOrTypeInstance(f.name);
            f.name = n;
            f.typ = t;
            break;
          }
          case Token::kEllipsis:
            // name "..." type
            f.typ = parseDotsType();
            return f;  // don't allow ...type "|" ...
          case Token::kPeriod:
            // name "." ...
            f.typ = parseQualifiedIdent(f.name);
            f.name = nullptr;
            break;
          case Token::kTilde:
            if (typeSetsOK) {
              f.typ = embeddedElem(nullptr);
              return f;
            }
            break;
          case Token::kOr:
            if (typeSetsOK) {
              f.typ = embeddedElem(f.name);
              f.name = nullptr;
              return f;
            }
            break;
          default:
            break;
        }
        break;

      case Token::kMul:
      case Token::kArrow:
      case Token::kFunc:
      case Token::kLbrack:
      case Token::kChan:
      case Token::kMap:
      case Token::kStruct:
      case Token::kInterface:
      case Token::kLparen:
        // type
        f.typ = parseType();
        break;

      case Token::kEllipsis:
        // "..." type
        f.typ = parseDotsType();
        return f;  // don't allow ...type "|" ...

      default:
        errorExpected(pos_, "')'");
        advance(Sync::kExprEnd);
    }

    // [name] type "|"
    if (typeSetsOK && tok_ == Token::kOr && f.typ != nullptr) f.typ = embeddedElem(f.typ);
    return f;
  }

  std::vector<ast::Field*> parseParameterList(ast::Ident* name0, ast::Expr* typ0, Token closing) {
    // Type parameters are the only parameter list closed by ']'.
    bool tparams = closing == Token::kRbrack;
    // Type set notation is ok in type parameter lists.
    bool typeSetsOK = tparams;

    Pos pos = pos_;
    if (name0 != nullptr) pos = name0->pos();

    std::vector<ParamField> list;
    int named = 0;  // number of parameters that have an explicit name and type

    while (name0 != nullptr || (tok_ != closing && tok_ != Token::kEOF)) {
      ParamField par;
      if (typ0 != nullptr) {
        if (typeSetsOK) typ0 = embeddedElem(typ0);
        par = {name0, typ0};
      } else {
        par = parseParamDecl(name0, typeSetsOK);
      }
      name0 = nullptr;  // 1st name was consumed if present
      typ0 = nullptr;   // 1st typ was consumed if present
      if (par.name != nullptr || par.typ != nullptr) {
        list.push_back(par);
        if (par.name != nullptr && par.typ != nullptr) ++named;
      }
      if (!atComma("parameter list", closing)) break;
      next();
    }

    std::vector<ast::Field*> params;
    if (list.empty()) return params;  // not uncommon

    // distribute parameter types (len(list) > 0)
    if (named == 0) {
      // all unnamed => found names are type names
      for (ParamField& par : list) {
        if (par.name != nullptr) {
          par.typ = par.name;
          par.name = nullptr;
        }
      }
      if (tparams) error(pos, "all type parameters must be named");
    } else if (named != static_cast<int>(list.size())) {
      // some named => all must be named
      bool ok = true;
      ast::Expr* typ = nullptr;
      Pos missingName = pos;
      for (size_t k = list.size(); k-- > 0;) {
        ParamField& par = list[k];
        if (par.typ != nullptr) {
          typ = par.typ;
          if (par.name == nullptr) {
            ok = false;
            missingName = par.typ->pos();
            auto* n = make<ast::Ident>();
            n->Name = "_";
            n->NamePos = typ->pos();  // correct position
            par.name = n;
          }
        } else if (typ != nullptr) {
          par.typ = typ;
        } else {
          // par.typ == nullptr && typ == nullptr => we only have a par.name
          ok = false;
          missingName = par.name->pos();
          par.typ = badExpr(par.name->pos(), pos_);
        }
      }
      if (!ok) {
        if (tparams) {
          error(missingName, "all type parameters must be named");
        } else {
          error(pos, "mixed named and unnamed parameters");
        }
      }
    }

    // convert list to []*ast.Field
    if (named == 0) {
      // parameter list consists of types only
      for (const ParamField& par : list) {
        auto* field = make<ast::Field>();
        field->Type = par.typ;
        params.push_back(field);
      }
      return params;
    }

    // parameter list consists of named parameters with types
    std::vector<ast::Ident*> names;
    ast::Expr* typ = nullptr;
    auto addParams = [&]() {
      auto* field = make<ast::Field>();
      field->Names = arena_.list(names);
      field->Type = typ;
      params.push_back(field);
      names.clear();
    };
    for (const ParamField& par : list) {
      if (par.typ != typ) {
        if (!names.empty()) addParams();
        typ = par.typ;
      }
      names.push_back(par.name);
    }
    if (!names.empty()) addParams();
    return params;
  }

  // Parses optional type parameters (when acceptTParams) and parameters.
  std::pair<ast::FieldList*, ast::FieldList*> parseParameters(bool acceptTParams) {
    ast::FieldList* tparams = nullptr;
    if (acceptTParams && tok_ == Token::kLbrack) {
      Pos opening = pos_;
      next();
      // [T any](params) syntax
      auto list = parseParameterList(nullptr, nullptr, Token::kRbrack);
      Pos rbrack = expect(Token::kRbrack);
      tparams = make<ast::FieldList>();
      tparams->Opening = opening;
      tparams->List = arena_.list(list);
      tparams->Closing = rbrack;
      // Type parameter lists must not be empty.
      if (tparams->numFields() == 0) {
        error(tparams->Closing, "empty type parameter list");
        tparams = nullptr;  // avoid follow-on errors
      }
    }

    Pos opening = expect(Token::kLparen);
    std::vector<ast::Field*> fields;
    if (tok_ != Token::kRparen) fields = parseParameterList(nullptr, nullptr, Token::kRparen);
    Pos rparen = expect(Token::kRparen);
    auto* params = make<ast::FieldList>();
    params->Opening = opening;
    params->List = arena_.list(fields);
    params->Closing = rparen;
    return {tparams, params};
  }

  ast::FieldList* parseResult() {
    if (tok_ == Token::kLparen) return parseParameters(false).second;
    if (ast::Expr* typ = tryIdentOrType(); typ != nullptr) {
      auto* field = make<ast::Field>();
      field->Type = typ;
      auto* list = make<ast::FieldList>();
      list->List.push_back(arena_, field);
      return list;
    }
    return nullptr;
  }

  ast::FuncType* parseFuncType() {
    Pos pos = expect(Token::kFunc);
    auto [tparams, params] = parseParameters(true);
    if (tparams != nullptr) error(tparams->pos(), "function type must have no type parameters");
    auto* t = make<ast::FuncType>();
    t->Func = pos;
    t->Params = params;
    t->Results = parseResult();
    return t;
  }

  ast::Field* parseMethodSpec() {
    ast::CommentGroup* doc = leadComment_;
    std::vector<ast::Ident*> idents;
    ast::Expr* typ = nullptr;
    ast::Expr* x = parseTypeName(nullptr);
    if (auto* ident = ast::as<ast::Ident>(x); ident != nullptr) {
      if (tok_ == Token::kLbrack) {
        // generic method or embedded instantiated type
        Pos lbrack = pos_;
        next();
        ++exprLev_;
        ast::Expr* x2 = parseExpr();
        --exprLev_;
        if (auto* name0 = ast::as<ast::Ident>(x2); name0 != nullptr && tok_ != Token::kComma &&
                                                    tok_ != Token::kRbrack) {
          // generic method m[T any]
          //
          // Interface methods do not have type parameters. We parse them
          // for a better error message and improved error recovery.
          parseParameterList(name0, nullptr, Token::kRbrack);
          expect(Token::kRbrack);
          error(lbrack, "interface method must have no type parameters");

          auto [_, params] = parseParameters(false);
          auto* ft = make<ast::FuncType>();
          ft->Params = params;
          ft->Results = parseResult();
          idents = {ident};
          typ = ft;
        } else {
          // embedded instantiated type
          std::vector<ast::Expr*> list = {x2};
          if (atComma("type argument list", Token::kRbrack)) {
            ++exprLev_;
            next();
            while (tok_ != Token::kRbrack && tok_ != Token::kEOF) {
              list.push_back(parseType());
              if (!atComma("type argument list", Token::kRbrack)) break;
              next();
            }
            --exprLev_;
          }
          Pos rbrack = expectClosing(Token::kRbrack, "type argument list");
          typ = packIndexExpr(ident, lbrack, std::move(list), rbrack);
        }
      } else if (tok_ == Token::kLparen) {
        // ordinary method
        auto [_, params] = parseParameters(false);
        auto* ft = make<ast::FuncType>();
        ft->Params = params;
        ft->Results = parseResult();
        idents = {ident};
        typ = ft;
      } else {
        // embedded type
        typ = x;
      }
    } else {
      // embedded, possibly instantiated type
      typ = x;
      if (tok_ == Token::kLbrack) {
        // embedded instantiated interface
        typ = parseTypeInstance(typ);
      }
    }

    // Comment is added at the callsite: the field is followed by a
    // semicolon and the line comment is only known after it.
    auto* f = make<ast::Field>();
    f->Doc = doc;
    f->Names = arena_.list(idents);
    f->Type = typ;
    return f;
  }

  ast::Expr* embeddedElem(ast::Expr* x) {
    if (x == nullptr) x = embeddedTerm();
    while (tok_ == Token::kOr) {
      auto* t = make<ast::BinaryExpr>();
      t->OpPos = pos_;
      t->Op = Token::kOr;
      next();
      t->X = x;
      t->Y = embeddedTerm();
      x = t;
    }
    return x;
  }

  ast::Expr* embeddedTerm() {
    if (tok_ == Token::kTilde) {
      auto* t = make<ast::UnaryExpr>();
      t->OpPos = pos_;
      t->Op = Token::kTilde;
      next();
      t->X = parseType();
      return t;
    }
    ast::Expr* t = tryIdentOrType();
    if (t == nullptr) {
      Pos pos = pos_;
      errorExpected(pos, "~ term or type");
      advance(Sync::kExprEnd);
      return badExpr(pos, pos_);
    }
    return t;
  }

  ast::InterfaceType* parseInterfaceType() {
    Pos pos = expect(Token::kInterface);
    Pos lbrace = expect(Token::kLbrace);
    auto* methods = make<ast::FieldList>();
    methods->Opening = lbrace;

    for (;;) {
      if (tok_ == Token::kIdent) {
        ast::Field* f = parseMethodSpec();
        if (f->Names.empty()) f->Type = embeddedElem(f->Type);
        expectSemi();
        f->Comment = lineComment_;
        methods->List.push_back(arena_, f);
      } else if (tok_ == Token::kTilde) {
        ast::Expr* typ = embeddedElem(nullptr);
        expectSemi();
        auto* f = make<ast::Field>();
        f->Type = typ;
        f->Comment = lineComment_;
        methods->List.push_back(arena_, f);
      } else if (ast::Expr* t = tryIdentOrType(); t != nullptr) {
        ast::Expr* typ = embeddedElem(t);
        expectSemi();
        auto* f = make<ast::Field>();
        f->Type = typ;
        f->Comment = lineComment_;
        methods->List.push_back(arena_, f);
      } else {
        break;
      }
    }

    methods->Closing = expect(Token::kRbrace);
    auto* t = make<ast::InterfaceType>();
    t->Interface = pos;
    t->Methods = methods;
    return t;
  }

  ast::MapType* parseMapType() {
    auto* t = make<ast::MapType>();
    t->Map = expect(Token::kMap);
    expect(Token::kLbrack);
    t->Key = parseType();
    expect(Token::kRbrack);
    t->Value = parseType();
    return t;
  }

  ast::ChanType* parseChanType() {
    Pos pos = pos_;
    uint8_t dir = ast::kSend | ast::kRecv;
    Pos arrow = token::kNoPos;
    if (tok_ == Token::kChan) {
      next();
      if (tok_ == Token::kArrow) {
        arrow = pos_;
        next();
        dir = ast::kSend;
      }
    } else {
      arrow = expect(Token::kArrow);
      expect(Token::kChan);
      dir = ast::kRecv;
    }
    auto* t = make<ast::ChanType>();
    t->Begin = pos;
    t->Arrow = arrow;
    t->Dir = dir;
    t->Value = parseType();
    return t;
  }

  ast::Expr* parseTypeInstance(ast::Expr* typ) {
    Pos opening = expect(Token::kLbrack);
    ++exprLev_;
    std::vector<ast::Expr*> list;
    while (tok_ != Token::kRbrack && tok_ != Token::kEOF) {
      list.push_back(parseType());
      if (!atComma("type argument list", Token::kRbrack)) break;
      next();
    }
    --exprLev_;

    Pos closing = expectClosing(Token::kRbrack, "type argument list");

    if (list.empty()) {
      errorExpected(closing, "type argument list");
      auto* ix = make<ast::IndexExpr>();
      ix->X = typ;
      ix->Lbrack = opening;
      ix->Index = badExpr(opening + 1, closing);
      ix->Rbrack = closing;
      return ix;
    }
    return packIndexExpr(typ, opening, std::move(list), closing);
  }

  ast::Expr* tryIdentOrType() {
    Nest nest(*this);
    switch (tok_) {
      case Token::kIdent: {
        ast::Expr* typ = parseTypeName(nullptr);
        if (tok_ == Token::kLbrack) typ = parseTypeInstance(typ);
        return typ;
      }
      case Token::kLbrack: {
        Pos lbrack = expect(Token::kLbrack);
        return parseArrayType(lbrack, nullptr);
      }
      case Token::kStruct:
        return parseStructType();
      case Token::kMul:
        return parsePointerType();
      case Token::kFunc:
        return parseFuncType();
      case Token::kInterface:
        return parseInterfaceType();
      case Token::kMap:
        return parseMapType();
      case Token::kChan:
      case Token::kArrow:
        return parseChanType();
      case Token::kLparen: {
        Pos lparen = pos_;
        next();
        auto* p = make<ast::ParenExpr>();
        p->Lparen = lparen;
        p->X = parseType();
        p->Rparen = expect(Token::kRparen);
        return p;
      }
      default:
        return nullptr;
    }
  }

  // ---------------------------------------------------------------------
  // Blocks

  ast::NodeList<ast::Stmt*> parseStmtList() {
    size_t mark = scratch_.size();
    while (tok_ != Token::kCase && tok_ != Token::kDefault && tok_ != Token::kRbrace && tok_ != Token::kEOF) {
      scratch_.push_back(parseStmt());
    }
    return takeList<ast::Stmt>(mark);
  }

  ast::BlockStmt* parseBody() {
    auto* b = make<ast::BlockStmt>();
    b->Lbrace = expect(Token::kLbrace);
    b->List = parseStmtList();
    b->Rbrace = expect2(Token::kRbrace);
    return b;
  }

  ast::BlockStmt* parseBlockStmt() { return parseBody(); }

  // ---------------------------------------------------------------------
  // Expressions

  ast::Expr* parseFuncTypeOrLit() {
    ast::FuncType* typ = parseFuncType();
    if (tok_ != Token::kLbrace) {
      // function type only
      return typ;
    }
    ++exprLev_;
    ast::BlockStmt* body = parseBody();
    --exprLev_;
    auto* lit = make<ast::FuncLit>();
    lit->Type = typ;
    lit->Body = body;
    return lit;
  }

  // parseOperand may return an expression or a raw type (incl. array
  // types of the form [...]T). Callers must verify the result.
  ast::Expr* parseOperand() {
    switch (tok_) {
      case Token::kIdent:
        return parseIdent();
      case Token::kInt:
      case Token::kFloat:
      case Token::kImag:
      case Token::kChar:
      case Token::kString: {
        auto* x = make<ast::BasicLit>();
        x->ValuePos = pos_;
        x->Kind = tok_;
        x->Value = lit_;
        next();
        return x;
      }
      case Token::kLparen: {
        Pos lparen = pos_;
        next();
        ++exprLev_;
        ast::Expr* x = parseRhsOrType();  // types may be parenthesized: (some type)
        --exprLev_;
        auto* p = make<ast::ParenExpr>();
        p->Lparen = lparen;
        p->X = x;
        p->Rparen = expect(Token::kRparen);
        return p;
      }
      case Token::kFunc:
        return parseFuncTypeOrLit();
      default:
        break;
    }

    if (ast::Expr* typ = tryIdentOrType(); typ != nullptr) {  // do not consume trailing type parameters
      return typ;
    }

    // we have an error
    Pos pos = pos_;
    errorExpected(pos, "operand");
    advance(Sync::kStmtStart);
    return badExpr(pos, pos_);
  }

  ast::Expr* parseSelector(ast::Expr* x) {
    auto* s = make<ast::SelectorExpr>();
    s->X = x;
    s->Sel = parseIdent();
    return s;
  }

  ast::Expr* parseTypeAssertion(ast::Expr* x) {
    Pos lparen = expect(Token::kLparen);
    ast::Expr* typ = nullptr;
    if (tok_ == Token::kType) {
      // type switch: typ == nullptr
      next();
    } else {
      typ = parseType();
    }
    Pos rparen = expect(Token::kRparen);
    auto* t = make<ast::TypeAssertExpr>();
    t->X = x;
    t->Type = typ;
    t->Lparen = lparen;
    t->Rparen = rparen;
    return t;
  }

  ast::Expr* parseIndexOrSliceOrInstance(ast::Expr* x) {
    Pos lbrack = expect(Token::kLbrack);
    if (tok_ == Token::kRbrack) {
      // empty index, slice or index expressions are not permitted;
      // accept them for parsing tolerance, but complain
      errorExpected(pos_, "operand");
      Pos rbrack = pos_;
      next();
      auto* ix = make<ast::IndexExpr>();
      ix->X = x;
      ix->Lbrack = lbrack;
      ix->Index = badExpr(rbrack, rbrack);
      ix->Rbrack = rbrack;
      return ix;
    }
    ++exprLev_;

    constexpr int N = 3;  // change the 3 to 2 to disable 3-index slices
    std::vector<ast::Expr*> args;
    std::array<ast::Expr*, N> index{};
    std::array<Pos, N - 1> colons{};
    if (tok_ != Token::kColon) {
      // We can't know if we have an index expression or a type
      // instantiation; so even if we see a (named) type we are not going
      // to be in type context.
      index[0] = parseRhsOrType();
    }
    int ncolons = 0;
    switch (tok_) {
      case Token::kColon:
        // slice expression
        while (tok_ == Token::kColon && ncolons < static_cast<int>(colons.size())) {
          colons[ncolons] = pos_;
          ++ncolons;
          next();
          if (tok_ != Token::kColon && tok_ != Token::kRbrack && tok_ != Token::kEOF) index[ncolons] = parseRhs();
        }
        break;
      case Token::kComma:
        // instance expression
        args.push_back(index[0]);
        while (tok_ == Token::kComma) {
          next();
          if (tok_ != Token::kRbrack && tok_ != Token::kEOF) args.push_back(parseType());
        }
        break;
      default:
        break;
    }

    --exprLev_;
    Pos rbrack = expect(Token::kRbrack);

    if (ncolons > 0) {
      // slice expression
      bool slice3 = false;
      if (ncolons == 2) {
        slice3 = true;
        // Check presence of middle and final index here rather than
        // during type-checking to prevent erroneous programs from passing
        // through gofmt (was issue 7305).
        if (index[1] == nullptr) {
          error(colons[0], "2nd index required in 3-index slice");
          index[1] = badExpr(colons[0] + 1, colons[1]);
        }
        if (index[2] == nullptr) {
          error(colons[1], "3rd index required in 3-index slice");
          index[2] = badExpr(colons[1] + 1, rbrack);
        }
      }
      auto* s = make<ast::SliceExpr>();
      s->X = x;
      s->Lbrack = lbrack;
      s->Low = index[0];
      s->High = index[1];
      s->Max = index[2];
      s->Slice3 = slice3;
      s->Rbrack = rbrack;
      return s;
    }

    if (args.empty()) {
      // index expression
      auto* ix = make<ast::IndexExpr>();
      ix->X = x;
      ix->Lbrack = lbrack;
      ix->Index = index[0];
      ix->Rbrack = rbrack;
      return ix;
    }

    // instance expression
    return packIndexExpr(x, lbrack, std::move(args), rbrack);
  }

  ast::CallExpr* parseCallOrConversion(ast::Expr* fun) {
    Pos lparen = expect(Token::kLparen);
    ++exprLev_;
    size_t mark = scratch_.size();
    Pos ellipsis = token::kNoPos;
    while (tok_ != Token::kRparen && tok_ != Token::kEOF && !token::isValid(ellipsis)) {
      scratch_.push_back(parseRhsOrType());  // builtins may expect a type: make(some type, ...)
      if (tok_ == Token::kEllipsis) {
        ellipsis = pos_;
        next();
      }
      if (!atComma("argument list", Token::kRparen)) break;
      next();
    }
    --exprLev_;
    Pos rparen = expectClosing(Token::kRparen, "argument list");
    auto* c = make<ast::CallExpr>();
    c->Fun = fun;
    c->Lparen = lparen;
    c->Args = takeList<ast::Expr>(mark);
    c->Ellipsis = ellipsis;
    c->Rparen = rparen;
    return c;
  }

  ast::Expr* parseValue() {
    if (tok_ == Token::kLbrace) return parseLiteralValue(nullptr);
    return checkExpr(parseExpr());
  }

  ast::Expr* parseElement() {
    ast::Expr* x = parseValue();
    if (tok_ == Token::kColon) {
      Pos colon = pos_;
      next();
      auto* kv = make<ast::KeyValueExpr>();
      kv->Key = x;
      kv->Colon = colon;
      kv->Value = parseValue();
      x = kv;
    }
    return x;
  }

  ast::NodeList<ast::Expr*> parseElementList() {
    size_t mark = scratch_.size();
    while (tok_ != Token::kRbrace && tok_ != Token::kEOF) {
      scratch_.push_back(parseElement());
      if (!atComma("composite literal", Token::kRbrace)) break;
      next();
    }
    return takeList<ast::Expr>(mark);
  }

  ast::Expr* parseLiteralValue(ast::Expr* typ) {
    // Go does not count literal values towards the nesting depth, but
    // they recurse all the same: under a limit for the stack, they count.
    struct LiteralNest {
      Parser& p;
      explicit LiteralNest(Parser& parser) : p(parser) {
        if (p.literalsNest_) p.incNestLev();
      }
      ~LiteralNest() {
        if (p.literalsNest_) --p.nestLev_;
      }
    } nest(*this);
    Pos lbrace = expect(Token::kLbrace);
    ast::NodeList<ast::Expr*> elts;
    ++exprLev_;
    if (tok_ != Token::kRbrace) elts = parseElementList();
    --exprLev_;
    Pos rbrace = expectClosing(Token::kRbrace, "composite literal");
    auto* lit = make<ast::CompositeLit>();
    lit->Type = typ;
    lit->Lbrace = lbrace;
    lit->Elts = elts;
    lit->Rbrace = rbrace;
    return lit;
  }

  // checkExpr checks that x is an expression (and not a type).
  ast::Expr* checkExpr(ast::Expr* x) {
    switch (x->kind) {
      // The common expressions, without a call.
      case ast::Kind::kIdent:
      case ast::Kind::kBasicLit:
      case ast::Kind::kCompositeLit:
      case ast::Kind::kCallExpr:
      case ast::Kind::kSelectorExpr:
        return x;
      default:
        return checkOtherExpr(x);
    }
  }

  [[gnu::noinline]] ast::Expr* checkOtherExpr(ast::Expr* x) {
    if (bailed_) return x;  // unwinding: the tree is discarded
    switch (unparen(x)->kind) {
      case ast::Kind::kBadExpr:
      case ast::Kind::kIdent:
      case ast::Kind::kBasicLit:
      case ast::Kind::kFuncLit:
      case ast::Kind::kCompositeLit:
      case ast::Kind::kSelectorExpr:
      case ast::Kind::kIndexExpr:
      case ast::Kind::kIndexListExpr:
      case ast::Kind::kSliceExpr:
      case ast::Kind::kTypeAssertExpr:
        // If t.Type == nullptr we have a type assertion of the form
        // y.(type), which is only allowed in type switch expressions.
        // It's hard to exclude those but for the case where we are in a
        // type switch. Instead be lenient and test this in the type
        // checker.
      case ast::Kind::kCallExpr:
      case ast::Kind::kStarExpr:
      case ast::Kind::kUnaryExpr:
      case ast::Kind::kBinaryExpr:
        break;
      default:
        // all other nodes are not proper expressions
        errorExpected(x->pos(), "expression");
        x = badExpr(x->pos(), safePos(x->end()));
    }
    return x;
  }

  // checkExprOrType checks that x is an expression or a type (and not a
  // raw type such as [...]T).
  ast::Expr* checkExprOrType(ast::Expr* x) {
    if (bailed_) return x;  // unwinding: the tree is discarded
    if (auto* t = ast::as<ast::ArrayType>(unparen(x)); t != nullptr) {
      if (auto* len = ast::as<ast::Ellipsis>(t->Len); len != nullptr) {
        error(len->pos(), "expected array length, found '...'");
        x = badExpr(x->pos(), safePos(x->end()));
      }
    }
    // all other nodes are expressions or types
    return x;
  }

  ast::Expr* parsePrimaryExpr(ast::Expr* x) {
    if (x == nullptr) x = parseOperand();
    // We track the nesting here rather than at the entry for the function,
    // since it can iteratively produce a nested output, and we want to
    // limit how deep a structure we generate.
    int n = 0;
    struct Restore {
      Parser& p;
      int& n;
      ~Restore() { p.nestLev_ -= n; }
    } restore{*this, n};
    for (n = 1;; ++n) {
      incNestLev();
      switch (tok_) {
        case Token::kPeriod:
          next();
          switch (tok_) {
            case Token::kIdent:
              x = parseSelector(checkExprOrType(x));
              break;
            case Token::kLparen:
              x = parseTypeAssertion(checkExpr(x));
              break;
            default: {
              Pos pos = pos_;
              errorExpected(pos, "selector or type assertion");
              // A '}' is left for the enclosing block, so that block
              // still closes where the source closes it.
              if (tok_ != Token::kRbrace) next();  // make progress
              auto* sel = make<ast::Ident>();
              sel->NamePos = pos;
              sel->Name = "_";
              auto* s = make<ast::SelectorExpr>();
              s->X = x;
              s->Sel = sel;
              x = s;
            }
          }
          break;
        case Token::kLbrack:
          x = parseIndexOrSliceOrInstance(checkExpr(x));
          break;
        case Token::kLparen:
          x = parseCallOrConversion(checkExprOrType(x));
          break;
        case Token::kLbrace: {
          // operand may have returned a parenthesized complit type; accept
          // it but complain if we have a complit
          ast::Expr* t = unparen(x);
          // determine if '{' belongs to a composite literal or a block statement
          switch (t->kind) {
            case ast::Kind::kBadExpr:
            case ast::Kind::kIdent:
            case ast::Kind::kSelectorExpr:
              if (exprLev_ < 0) return x;
              // x is possibly a composite literal type
              break;
            case ast::Kind::kIndexExpr:
            case ast::Kind::kIndexListExpr:
              if (exprLev_ < 0) return x;
              // x is possibly a composite literal type
              break;
            case ast::Kind::kArrayType:
            case ast::Kind::kStructType:
            case ast::Kind::kMapType:
              // x is a composite literal type
              break;
            default:
              return x;
          }
          if (t != x) error(t->pos(), "cannot parenthesize type in composite literal");
          x = parseLiteralValue(x);
          break;
        }
        default:
          return x;
      }
    }
  }

  ast::Expr* parseUnaryExpr() {
    Nest nest(*this);
    switch (tok_) {
      case Token::kAdd:
      case Token::kSub:
      case Token::kNot:
      case Token::kXor:
      case Token::kAnd:
      case Token::kTilde: {
        Pos pos = pos_;
        Token op = tok_;
        next();
        ast::Expr* x = parseUnaryExpr();
        auto* u = make<ast::UnaryExpr>();
        u->OpPos = pos;
        u->Op = op;
        u->X = checkExpr(x);
        return u;
      }

      case Token::kArrow: {
        // channel type or receive expression
        Pos arrow = pos_;
        next();

        // If the next token is token.CHAN we still don't know if it is a
        // channel type or a receive operation - we only know once we have
        // found the end of the unary expression. There are two cases:
        //
        //   <- type  => (<-type) must be channel type
        //   <- expr  => <-(expr) is a receive from an expression
        //
        // In the first case, the arrow must be re-associated with the
        // channel type parsed already:
        //
        //   <- (chan type)    =>  (<-chan type)
        //   <- (chan<- type)  =>  (<-chan (<-type))

        ast::Expr* x = parseUnaryExpr();

        // determine which case we have
        if (auto* typ = ast::as<ast::ChanType>(x); typ != nullptr) {
          // (<-type)

          // re-associate position info and <-
          uint8_t dir = ast::kSend;
          while (typ != nullptr && dir == ast::kSend) {
            if (typ->Dir == ast::kRecv) {
              // error: (<-type) is (<-(<-chan T))
              errorExpected(typ->Arrow, "'chan'");
            }
            Pos oldArrow = typ->Arrow;
            typ->Begin = arrow;
            typ->Arrow = arrow;
            arrow = oldArrow;
            uint8_t oldDir = typ->Dir;
            typ->Dir = ast::kRecv;
            dir = oldDir;
            typ = ast::as<ast::ChanType>(typ->Value);
          }
          if (dir == ast::kSend) errorExpected(arrow, "channel type");
          return x;
        }

        // <-(expr)
        auto* u = make<ast::UnaryExpr>();
        u->OpPos = arrow;
        u->Op = Token::kArrow;
        u->X = checkExpr(x);
        return u;
      }

      case Token::kMul: {
        // pointer type or unary "*" expression
        Pos pos = pos_;
        next();
        ast::Expr* x = parseUnaryExpr();
        auto* s = make<ast::StarExpr>();
        s->Star = pos;
        s->X = checkExprOrType(x);
        return s;
      }

      default:
        return parsePrimaryExpr(nullptr);
    }
  }

  static bool isLeafOperand(Token t) {
    switch (t) {
      case Token::kIdent:
      case Token::kInt:
      case Token::kFloat:
      case Token::kImag:
      case Token::kChar:
      case Token::kString:
        return true;
      default:
        return false;
    }
  }

  // Tokens that can neither continue an operand nor follow it as a
  // binary operator.
  static bool endsOperand(Token t) {
    switch (t) {
      case Token::kComma:
      case Token::kColon:
      case Token::kSemicolon:
      case Token::kRparen:
      case Token::kRbrace:
      case Token::kRbrack:
        return true;
      default:
        return false;
    }
  }

  std::pair<Token, int> tokPrec() const {
    Token tok = tok_;
    if (inRhs_ && tok == Token::kAssign) tok = Token::kEql;
    return {tok, token::precedence(tok)};
  }

  // parseBinaryExpr parses a (possibly) binary expression. If x is not
  // nullptr, it is used as the left operand.
  ast::Expr* parseBinaryExpr(ast::Expr* x, int prec1, bool check) {
    if (x == nullptr) {
      // The common operand, an identifier or a literal, is parsed here at
      // once; when the token after it ends the expression, it is the
      // expression. Otherwise parsing goes on as parseUnaryExpr would
      // have gone on (and, with this much room below the nesting limit,
      // the levels passed on the way could not have reached it).
      if (isLeafOperand(tok_) && nestLev_ + 2 <= nestLimit_) {
        ast::Expr* leaf = parseOperand();
        if (endsOperand(tok_)) return leaf;
        Nest nest(*this);
        x = parsePrimaryExpr(leaf);
      } else {
        x = parseUnaryExpr();
      }
    }
    int n = 0;
    struct Restore {
      Parser& p;
      int& n;
      ~Restore() { p.nestLev_ -= n; }
    } restore{*this, n};
    for (n = 1;; ++n) {
      incNestLev();
      auto [op, oprec] = tokPrec();
      if (oprec < prec1) return x;
      Pos pos = expect(op);
      ast::Expr* y = parseBinaryExpr(nullptr, oprec + 1, check);
      if (check) {
        x = checkExpr(x);
        y = checkExpr(y);
      }
      auto* b = make<ast::BinaryExpr>();
      b->X = x;
      b->OpPos = pos;
      b->Op = op;
      b->Y = y;
      x = b;
    }
  }

  // The result may be a type or even a raw type ([...]int). Callers must
  // check the result (using checkExpr or checkExprOrType), depending on
  // context.
  ast::Expr* parseExpr() { return parseBinaryExpr(nullptr, token::kLowestPrec + 1, true); }

  ast::Expr* parseRhs() {
    bool old = inRhs_;
    inRhs_ = true;
    ast::Expr* x = checkExpr(parseExpr());
    inRhs_ = old;
    return x;
  }

  ast::Expr* parseRhsOrType() {
    bool old = inRhs_;
    inRhs_ = true;
    ast::Expr* x = checkExprOrType(parseExpr());
    inRhs_ = old;
    return x;
  }

  // ---------------------------------------------------------------------
  // Statements

  // parseSimpleStmt returns true as second result if it parsed the
  // assignment of a range clause (with mode == kRangeOk). The returned
  // statement is an assignment with a right-hand side that is a single
  // unary expression of the form "range x". No guarantees are given for
  // the left-hand side.
  std::pair<ast::Stmt*, bool> parseSimpleStmt(SimpleMode mode) {
    ast::NodeList<ast::Expr*> x = parseList(false);

    switch (tok_) {
      case Token::kDefine:
      case Token::kAssign:
      case Token::kAddAssign:
      case Token::kSubAssign:
      case Token::kMulAssign:
      case Token::kQuoAssign:
      case Token::kRemAssign:
      case Token::kAndAssign:
      case Token::kOrAssign:
      case Token::kXorAssign:
      case Token::kShlAssign:
      case Token::kShrAssign:
      case Token::kAndNotAssign: {
        // assignment statement, possibly part of a range clause
        Pos pos = pos_;
        Token tok = tok_;
        next();
        ast::NodeList<ast::Expr*> y;
        bool isRange = false;
        if (mode == kRangeOk && tok_ == Token::kRange && (tok == Token::kDefine || tok == Token::kAssign)) {
          Pos rpos = pos_;
          next();
          auto* u = make<ast::UnaryExpr>();
          u->OpPos = rpos;
          u->Op = Token::kRange;
          u->X = parseRhs();
          y = arena_.list<ast::Expr*>({u});
          isRange = true;
        } else {
          y = parseList(true);
        }
        auto* as = make<ast::AssignStmt>();
        as->Lhs = x;
        as->TokPos = pos;
        as->Tok = tok;
        as->Rhs = y;
        if (tok == Token::kDefine) checkAssignStmt(as);
        return {as, isRange};
      }
      default:
        break;
    }

    if (x.size() > 1) {
      errorExpected(x[0]->pos(), "1 expression");
      // continue with first expression
    }

    switch (tok_) {
      case Token::kColon: {
        // labeled statement
        Pos colon = pos_;
        next();
        if (auto* label = ast::as<ast::Ident>(x[0]); mode == kLabelOk && label != nullptr) {
          // Go spec: The scope of a label is the body of the function in
          // which it is declared and excludes the body of any nested
          // function.
          auto* s = make<ast::LabeledStmt>();
          s->Label = label;
          s->Colon = colon;
          s->Stmt = parseStmt();
          return {s, false};
        }
        // The label declaration typically starts at x[0].Pos(), but the
        // label declaration may be erroneous due to a token after that
        // position (and before the ':'). If SpuriousErrors is not set, the
        // (only) error reported for the line is the illegal label error
        // instead of the token before the ':' that caused the problem.
        // Thus, use the (latest) colon position for error reporting.
        error(colon, "illegal label declaration");
        auto* b = make<ast::BadStmt>();
        b->From = x[0]->pos();
        b->To = colon + 1;
        return {b, false};
      }
      case Token::kArrow: {
        // send statement
        Pos arrow = pos_;
        next();
        auto* s = make<ast::SendStmt>();
        s->Chan = x[0];
        s->Arrow = arrow;
        s->Value = parseRhs();
        return {s, false};
      }
      case Token::kInc:
      case Token::kDec: {
        // increment or decrement
        auto* s = make<ast::IncDecStmt>();
        s->X = x[0];
        s->TokPos = pos_;
        s->Tok = tok_;
        next();
        return {s, false};
      }
      default:
        break;
    }

    // expression
    auto* s = make<ast::ExprStmt>();
    s->X = x[0];
    return {s, false};
  }

  void checkAssignStmt(ast::AssignStmt* as) {
    for (ast::Expr* x : as->Lhs) {
      if (!ast::is<ast::Ident>(x)) errorExpected(x->pos(), "identifier on left side of :=");
    }
  }

  ast::CallExpr* parseCallExpr(const char* callType) {
    ast::Expr* x = parseRhsOrType();  // could be a conversion: (some type)(x)
    if (auto* call = ast::as<ast::CallExpr>(x); call != nullptr) return call;
    if (!ast::is<ast::BadExpr>(x)) {
      // only report error if it's a new one
      error(safePos(x->end()), fmt::sprintf("function must be invoked in %s statement", callType));
    }
    return nullptr;
  }

  ast::Stmt* parseGoStmt() {
    Pos pos = expect(Token::kGo);
    ast::CallExpr* call = parseCallExpr("go");
    expectSemi();
    if (call == nullptr) {
      auto* b = make<ast::BadStmt>();
      b->From = pos;
      b->To = pos + 2;  // len("go")
      return b;
    }
    auto* s = make<ast::GoStmt>();
    s->Go = pos;
    s->Call = call;
    return s;
  }

  ast::Stmt* parseDeferStmt() {
    Pos pos = expect(Token::kDefer);
    ast::CallExpr* call = parseCallExpr("defer");
    expectSemi();
    if (call == nullptr) {
      auto* b = make<ast::BadStmt>();
      b->From = pos;
      b->To = pos + 5;  // len("defer")
      return b;
    }
    auto* s = make<ast::DeferStmt>();
    s->Defer = pos;
    s->Call = call;
    return s;
  }

  ast::ReturnStmt* parseReturnStmt() {
    Pos pos = pos_;
    expect(Token::kReturn);
    ast::NodeList<ast::Expr*> x;
    if (tok_ != Token::kSemicolon && tok_ != Token::kRbrace) x = parseList(true);
    expectSemi();
    auto* s = make<ast::ReturnStmt>();
    s->Return = pos;
    s->Results = x;
    return s;
  }

  ast::BranchStmt* parseBranchStmt(Token tok) {
    Pos pos = expect(tok);
    ast::Ident* label = nullptr;
    if (tok != Token::kFallthrough && tok_ == Token::kIdent) label = parseIdent();
    expectSemi();
    auto* s = make<ast::BranchStmt>();
    s->TokPos = pos;
    s->Tok = tok;
    s->Label = label;
    return s;
  }

  ast::Expr* makeExpr(ast::Stmt* s, const std::string& want) {
    if (s == nullptr) return nullptr;
    if (auto* es = ast::as<ast::ExprStmt>(s); es != nullptr) return checkExpr(es->X);
    std::string found = "simple statement";
    if (ast::is<ast::AssignStmt>(s)) found = "assignment";
    error(s->pos(), "expected " + want + ", found " + found + " (missing parentheses around composite literal?)");
    return badExpr(s->pos(), safePos(s->end()));
  }

  // parseIfHeader is an adjusted version of parser.header in
  // cmd/compile/internal/syntax/parser.go, which has been tuned for better
  // error handling.
  std::pair<ast::Stmt*, ast::Expr*> parseIfHeader() {
    ast::Stmt* init = nullptr;
    ast::Expr* cond = nullptr;
    if (tok_ == Token::kLbrace) {
      error(pos_, "missing condition in if statement");
      return {nullptr, badExpr(pos_, pos_)};
    }
    // p.tok != token.LBRACE

    int prevLev = exprLev_;
    exprLev_ = -1;

    if (tok_ != Token::kSemicolon) {
      // accept potential variable declaration but complain
      if (tok_ == Token::kVar) {
        next();
        error(pos_, "var declaration not allowed in 'IF' initializer");
      }
      init = parseSimpleStmt(kBasic).first;
    }

    ast::Stmt* condStmt = nullptr;
    Pos semiPos = token::kNoPos;
    std::string_view semiLit;
    if (tok_ != Token::kLbrace) {
      if (tok_ == Token::kSemicolon) {
        semiPos = pos_;
        semiLit = lit_;
        next();
      } else {
        expect(Token::kSemicolon);
      }
      if (tok_ != Token::kLbrace) condStmt = parseSimpleStmt(kBasic).first;
    } else {
      condStmt = init;
      init = nullptr;
    }

    if (condStmt != nullptr) {
      cond = makeExpr(condStmt, "boolean expression");
    } else if (token::isValid(semiPos)) {
      if (semiLit == "\n") {
        error(semiPos, "unexpected newline, expecting { after if clause");
      } else {
        error(semiPos, "missing condition in if statement");
      }
    }

    // make sure we have a valid AST
    if (cond == nullptr) cond = badExpr(pos_, pos_);

    exprLev_ = prevLev;
    return {init, cond};
  }

  ast::IfStmt* parseIfStmt() {
    Nest nest(*this);
    Pos pos = expect(Token::kIf);
    auto [init, cond] = parseIfHeader();
    ast::BlockStmt* body = parseBlockStmt();

    ast::Stmt* elseStmt = nullptr;
    if (tok_ == Token::kElse) {
      next();
      switch (tok_) {
        case Token::kIf:
          elseStmt = parseIfStmt();
          break;
        case Token::kLbrace:
          elseStmt = parseBlockStmt();
          expectSemi();
          break;
        default: {
          errorExpected(pos_, "if statement or block");
          auto* b = make<ast::BadStmt>();
          b->From = pos_;
          b->To = pos_;
          elseStmt = b;
        }
      }
    } else {
      expectSemi();
    }

    auto* s = make<ast::IfStmt>();
    s->If = pos;
    s->Init = init;
    s->Cond = cond;
    s->Body = body;
    s->Else = elseStmt;
    return s;
  }

  std::vector<ast::Expr*> parseTypeList() {
    std::vector<ast::Expr*> list;
    list.push_back(parseType());
    while (tok_ == Token::kComma) {
      next();
      list.push_back(parseType());
    }
    return list;
  }

  ast::CaseClause* parseCaseClause(bool typeSwitch) {
    Pos pos = pos_;
    ast::NodeList<ast::Expr*> list;
    if (tok_ == Token::kCase) {
      next();
      if (typeSwitch) {
        list = arena_.list(parseTypeList());
      } else {
        list = parseList(true);
      }
    } else {
      expect(Token::kDefault);
    }
    auto* c = make<ast::CaseClause>();
    c->Case = pos;
    c->List = list;
    c->Colon = expect(Token::kColon);
    c->Body = parseStmtList();
    return c;
  }

  static bool isTypeSwitchAssert(ast::Expr* x) {
    auto* a = ast::as<ast::TypeAssertExpr>(x);
    return a != nullptr && a->Type == nullptr;
  }

  bool isTypeSwitchGuard(ast::Stmt* s) {
    if (auto* t = ast::as<ast::ExprStmt>(s); t != nullptr) {
      // x.(type)
      return isTypeSwitchAssert(t->X);
    }
    if (auto* t = ast::as<ast::AssignStmt>(s); t != nullptr) {
      // v := x.(type)
      if (t->Lhs.size() == 1 && t->Rhs.size() == 1 && isTypeSwitchAssert(t->Rhs[0])) {
        switch (t->Tok) {
          case Token::kAssign:
            // permit v = x.(type) but complain
            error(t->TokPos, "expected ':=', found '='");
            return true;
          case Token::kDefine:
            return true;
          default:
            break;
        }
      }
    }
    return false;
  }

  ast::Stmt* parseSwitchStmt() {
    Pos pos = expect(Token::kSwitch);

    ast::Stmt* s1 = nullptr;
    ast::Stmt* s2 = nullptr;
    if (tok_ != Token::kLbrace) {
      int prevLev = exprLev_;
      exprLev_ = -1;
      if (tok_ != Token::kSemicolon) s2 = parseSimpleStmt(kBasic).first;
      if (tok_ == Token::kSemicolon) {
        next();
        s1 = s2;
        s2 = nullptr;
        if (tok_ != Token::kLbrace) {
          // A TypeSwitchGuard may declare a variable in addition to the
          // variable declared in the initial SimpleStmt. Introduce extra
          // scope to avoid redeclaration errors:
          //
          //	switch t := 0; t := x.(T) { ... }
          //
          // (this code is not valid Go because the first t cannot be
          // accessed and thus is never used, the extra scope is needed
          // for the correct error message).
          //
          // If we don't have a type switch, s2 must be an expression.
          // Having the extra nested but empty scope won't affect it.
          s2 = parseSimpleStmt(kBasic).first;
        }
      }
      exprLev_ = prevLev;
    }

    bool typeSwitch = isTypeSwitchGuard(s2);
    Pos lbrace = expect(Token::kLbrace);
    std::vector<ast::Stmt*> list;
    while (tok_ == Token::kCase || tok_ == Token::kDefault) list.push_back(parseCaseClause(typeSwitch));
    Pos rbrace = expect(Token::kRbrace);
    expectSemi();
    auto* body = make<ast::BlockStmt>();
    body->Lbrace = lbrace;
    body->List = arena_.list(list);
    body->Rbrace = rbrace;

    if (typeSwitch) {
      auto* s = make<ast::TypeSwitchStmt>();
      s->Switch = pos;
      s->Init = s1;
      s->Assign = s2;
      s->Body = body;
      return s;
    }
    auto* s = make<ast::SwitchStmt>();
    s->Switch = pos;
    s->Init = s1;
    s->Tag = makeExpr(s2, "switch expression");
    s->Body = body;
    return s;
  }

  ast::CommClause* parseCommClause() {
    Pos pos = pos_;
    ast::Stmt* comm = nullptr;
    if (tok_ == Token::kCase) {
      next();
      ast::NodeList<ast::Expr*> lhs = parseList(false);
      if (tok_ == Token::kArrow) {
        // SendStmt
        if (lhs.size() > 1) {
          errorExpected(lhs[0]->pos(), "1 expression");
          // continue with first expression
        }
        Pos arrow = pos_;
        next();
        auto* s = make<ast::SendStmt>();
        s->Chan = lhs[0];
        s->Arrow = arrow;
        s->Value = parseRhs();
        comm = s;
      } else {
        // RecvStmt
        if (Token tok = tok_; tok == Token::kAssign || tok == Token::kDefine) {
          // RecvStmt with assignment
          if (lhs.size() > 2) {
            errorExpected(lhs[0]->pos(), "1 or 2 expressions");
            // continue with first two expressions
            lhs.truncate(2);
          }
          Pos apos = pos_;
          next();
          auto* as = make<ast::AssignStmt>();
          as->Lhs = lhs;
          as->TokPos = apos;
          as->Tok = tok;
          as->Rhs = arena_.list<ast::Expr*>({parseRhs()});
          if (tok == Token::kDefine) checkAssignStmt(as);
          comm = as;
        } else {
          // lhs must be single receive operation
          if (lhs.size() > 1) {
            errorExpected(lhs[0]->pos(), "1 expression");
            // continue with first expression
          }
          auto* s = make<ast::ExprStmt>();
          s->X = lhs[0];
          comm = s;
        }
      }
    } else {
      expect(Token::kDefault);
    }

    auto* c = make<ast::CommClause>();
    c->Case = pos;
    c->Comm = comm;
    c->Colon = expect(Token::kColon);
    c->Body = parseStmtList();
    return c;
  }

  ast::SelectStmt* parseSelectStmt() {
    Pos pos = expect(Token::kSelect);
    Pos lbrace = expect(Token::kLbrace);
    std::vector<ast::Stmt*> list;
    while (tok_ == Token::kCase || tok_ == Token::kDefault) list.push_back(parseCommClause());
    Pos rbrace = expect(Token::kRbrace);
    expectSemi();
    auto* body = make<ast::BlockStmt>();
    body->Lbrace = lbrace;
    body->List = arena_.list(list);
    body->Rbrace = rbrace;
    auto* s = make<ast::SelectStmt>();
    s->Select = pos;
    s->Body = body;
    return s;
  }

  ast::Stmt* parseForStmt() {
    Pos pos = expect(Token::kFor);

    ast::Stmt* s1 = nullptr;
    ast::Stmt* s2 = nullptr;
    ast::Stmt* s3 = nullptr;
    bool isRange = false;
    if (tok_ != Token::kLbrace) {
      int prevLev = exprLev_;
      exprLev_ = -1;
      if (tok_ != Token::kSemicolon) {
        if (tok_ == Token::kRange) {
          // "for range x" (nil lhs in assignment)
          Pos rpos = pos_;
          next();
          auto* u = make<ast::UnaryExpr>();
          u->OpPos = rpos;
          u->Op = Token::kRange;
          u->X = parseRhs();
          auto* as = make<ast::AssignStmt>();
          as->Rhs = arena_.list<ast::Expr*>({u});
          s2 = as;
          isRange = true;
        } else {
          std::tie(s2, isRange) = parseSimpleStmt(kRangeOk);
        }
      }
      if (!isRange && tok_ == Token::kSemicolon) {
        next();
        s1 = s2;
        s2 = nullptr;
        if (tok_ != Token::kSemicolon) s2 = parseSimpleStmt(kBasic).first;
        expectSemi();
        if (tok_ != Token::kLbrace) s3 = parseSimpleStmt(kBasic).first;
      }
      exprLev_ = prevLev;
    }

    ast::BlockStmt* body = parseBlockStmt();
    expectSemi();

    if (isRange) {
      auto* as = static_cast<ast::AssignStmt*>(s2);
      // check lhs
      ast::Expr* key = nullptr;
      ast::Expr* value = nullptr;
      switch (as->Lhs.size()) {
        case 0:
          // nothing to do
          break;
        case 1:
          key = as->Lhs[0];
          break;
        case 2:
          key = as->Lhs[0];
          value = as->Lhs[1];
          break;
        default: {
          errorExpected(as->Lhs.back()->pos(), "at most 2 expressions");
          auto* b = make<ast::BadStmt>();
          b->From = pos;
          b->To = safePos(body->end());
          return b;
        }
      }
      // parseSimpleStmt returned a right-hand side that is a single unary
      // expression of the form "range x"
      auto* r = make<ast::RangeStmt>();
      r->For = pos;
      r->Key = key;
      r->Value = value;
      r->TokPos = as->TokPos;
      r->Tok = key != nullptr ? as->Tok : Token::kIllegal;
      r->X = static_cast<ast::UnaryExpr*>(as->Rhs[0])->X;
      r->Body = body;
      return r;
    }

    // regular for statement
    auto* f = make<ast::ForStmt>();
    f->For = pos;
    f->Init = s1;
    f->Cond = makeExpr(s2, "boolean or range expression");
    f->Post = s3;
    f->Body = body;
    return f;
  }

  ast::Stmt* parseStmt() {
    Nest nest(*this);
    switch (tok_) {
      case Token::kConst:
      case Token::kType:
      case Token::kVar: {
        auto* s = make<ast::DeclStmt>();
        s->Decl = parseDecl(Sync::kStmtStart);
        return s;
      }
      case Token::kIdent:
      case Token::kInt:
      case Token::kFloat:
      case Token::kImag:
      case Token::kChar:
      case Token::kString:
      case Token::kFunc:
      case Token::kLparen:  // operands
      case Token::kLbrack:
      case Token::kStruct:
      case Token::kMap:
      case Token::kChan:
      case Token::kInterface:  // composite types
      case Token::kAdd:
      case Token::kSub:
      case Token::kMul:
      case Token::kAnd:
      case Token::kXor:
      case Token::kArrow:
      case Token::kNot: {  // unary operators
        ast::Stmt* s = parseSimpleStmt(kLabelOk).first;
        // because of the required look-ahead, labeled statements are
        // parsed by parseSimpleStmt - don't expect a semicolon after them
        if (!ast::is<ast::LabeledStmt>(s)) expectSemi();
        return s;
      }
      case Token::kGo:
        return parseGoStmt();
      case Token::kDefer:
        return parseDeferStmt();
      case Token::kReturn:
        return parseReturnStmt();
      case Token::kBreak:
      case Token::kContinue:
      case Token::kGoto:
      case Token::kFallthrough:
        return parseBranchStmt(tok_);
      case Token::kLbrace: {
        ast::Stmt* s = parseBlockStmt();
        expectSemi();
        return s;
      }
      case Token::kIf:
        return parseIfStmt();
      case Token::kSwitch:
        return parseSwitchStmt();
      case Token::kSelect:
        return parseSelectStmt();
      case Token::kFor:
        return parseForStmt();
      case Token::kSemicolon: {
        // Is it ever possible to have an implicit semicolon producing an
        // empty statement in a valid program? (handle correctly anyway)
        auto* s = make<ast::EmptyStmt>();
        s->Semicolon = pos_;
        s->Implicit = lit_ == "\n";
        next();
        return s;
      }
      case Token::kRbrace: {
        // a semicolon may be omitted before a closing "}"
        auto* s = make<ast::EmptyStmt>();
        s->Semicolon = pos_;
        s->Implicit = true;
        return s;
      }
      default: {
        // no statement found
        Pos pos = pos_;
        errorExpected(pos, "statement");
        advance(Sync::kStmtStart);
        auto* s = make<ast::BadStmt>();
        s->From = pos;
        s->To = pos_;
        return s;
      }
    }
  }

  // ---------------------------------------------------------------------
  // Declarations

  static bool isValidImport(std::string_view lit) {
    static constexpr std::string_view kIllegalChars = "!\"#$%&'()*,:;<=>?[\\]^{|}`\xEF\xBF\xBD";
    auto s = unquote(lit);  // the scanner returns a legal string literal
    if (!s) return false;
    for (size_t i = 0; i < s->size();) {
      str::Rune r = str::decodeRune(std::string_view(*s).substr(i));
      if (!unicode::isGraphic(r.rune) || unicode::isSpace(r.rune)) return false;
      if (r.rune == 0xFFFD) return false;
      if (r.rune < 0x80 && kIllegalChars.find(static_cast<char>(r.rune)) != std::string_view::npos) return false;
      i += r.width;
    }
    return !s->empty();
  }

  ast::Spec* parseImportSpec(ast::CommentGroup* doc, Token, int) {
    ast::Ident* ident = nullptr;
    switch (tok_) {
      case Token::kPeriod:
        ident = make<ast::Ident>();
        ident->NamePos = pos_;
        ident->Name = ".";
        next();
        break;
      case Token::kIdent:
        ident = parseIdent();
        break;
      default:
        break;
    }

    Pos pos = pos_;
    std::string_view path;
    if (tok_ == Token::kString) {
      path = lit_;
      if (!isValidImport(path)) error(pos, "invalid import path: " + std::string(path));
      next();
    } else {
      expect(Token::kString);  // use expect() error handling
    }
    expectSemi();  // call before accessing lineComment_

    auto* lit = make<ast::BasicLit>();
    lit->ValuePos = pos;
    lit->Kind = Token::kString;
    lit->Value = path;
    auto* spec = make<ast::ImportSpec>();
    spec->Doc = doc;
    spec->Name = ident;
    spec->Path = lit;
    spec->Comment = lineComment_;
    imports_.push_back(spec);
    return spec;
  }

  ast::Spec* parseValueSpec(ast::CommentGroup* doc, Token keyword, int iota) {
    Pos pos = pos_;
    std::vector<ast::Ident*> idents = parseIdentList();
    ast::Expr* typ = tryIdentOrType();
    ast::NodeList<ast::Expr*> values;
    // always permit optional initialization for more tolerant parsing
    if (tok_ == Token::kAssign) {
      next();
      values = parseList(true);
    }
    expectSemi();  // call before accessing lineComment_

    switch (keyword) {
      case Token::kVar:
        if (typ == nullptr && values.empty()) error(pos, "missing variable type or initialization");
        break;
      case Token::kConst:
        if (values.empty() && (iota == 0 || typ != nullptr)) error(pos, "missing constant value");
        break;
      default:
        break;
    }

    auto* spec = make<ast::ValueSpec>();
    spec->Doc = doc;
    spec->Names = arena_.list(idents);
    spec->Type = typ;
    spec->Values = values;
    spec->Comment = lineComment_;
    return spec;
  }

  void parseGenericType(ast::TypeSpec* spec, Pos openPos, ast::Ident* name0, ast::Expr* typ0) {
    auto list = parseParameterList(name0, typ0, Token::kRbrack);
    Pos closePos = expect(Token::kRbrack);
    spec->TypeParams = make<ast::FieldList>();
    spec->TypeParams->Opening = openPos;
    spec->TypeParams->List = arena_.list(list);
    spec->TypeParams->Closing = closePos;
    // Let the type checker decide whether to accept type parameters on
    // aliases: see issue #46477.
    if (tok_ == Token::kAssign) {
      // type alias
      spec->Assign = pos_;
      next();
    }
    spec->Type = parseType();
  }

  ast::Spec* parseTypeSpec(ast::CommentGroup* doc, Token, int) {
    ast::Ident* name = parseIdent();
    auto* spec = make<ast::TypeSpec>();
    spec->Doc = doc;
    spec->Name = name;

    if (tok_ == Token::kLbrack) {
      // spec.Name "["
      Pos lbrack = pos_;
      next();
      if (tok_ == Token::kIdent) {
        // We may have an array type or a type parameter list. In either
        // case we expect an expression x (which may just be a name, or a
        // more complex expression) which we can analyze further.
        //
        // A type parameter list may have a type bound starting with a "["
        // as in
        //
        //	P []E
        //
        // In that case, simply parsing an expression would lead to an
        // error: P[] is invalid. But since index or slice expressions are
        // never constant and thus invalid array length expressions, if we
        // see a "[" following a name it must be the start of an array or
        // slice constraint. Only if we don't see a "[" do we need to parse
        // a full expression.
        ast::Expr* x = parseIdent();
        if (tok_ != Token::kLbrack) {
          // To parse the expression starting with name, expand the call
          // sequence we would get by passing in name to parser.expr, and
          // pass in name to parsePrimaryExpr.
          ++exprLev_;
          ast::Expr* lhs = parsePrimaryExpr(x);
          x = parseBinaryExpr(lhs, token::kLowestPrec + 1, false);
          --exprLev_;
        }
        // Analyze expression x. If we can split x into a type parameter
        // name, possibly followed by a type parameter type, we consider
        // this the start of a type parameter list, with some caveats: a
        // single name followed by "]" tilts the decision towards an array
        // declaration; a type parameter type that could also be an
        // ordinary expression but which is followed by a comma tilts the
        // decision towards a type parameter list.
        auto [pname, ptype] = extractName(x, tok_ == Token::kComma);
        if (pname != nullptr && (ptype != nullptr || tok_ != Token::kRbrack)) {
          // spec.Name "[" pname ...
          // spec.Name "[" pname ptype ...
          // spec.Name "[" pname ptype "," ...
          parseGenericType(spec, lbrack, pname, ptype);  // ptype may be nullptr
        } else {
          // spec.Name "[" pname "]" ...
          // spec.Name "[" x ...
          spec->Type = parseArrayType(lbrack, x);
        }
      } else {
        // array type
        spec->Type = parseArrayType(lbrack, nullptr);
      }
    } else {
      // no type parameters
      if (tok_ == Token::kAssign) {
        // type alias
        spec->Assign = pos_;
        next();
      }
      spec->Type = parseType();
    }

    expectSemi();  // call before accessing lineComment_
    spec->Comment = lineComment_;
    return spec;
  }

  // extractName splits the expression x into (name, expr) if syntactically
  // x can be written as name expr. The split only happens if expr is a
  // type element (per the isTypeElem predicate) or if force is set. If x
  // is just a name, the result is (name, nullptr). If the split succeeds,
  // the result is (name, expr). Otherwise the result is (nullptr, x).
  std::pair<ast::Ident*, ast::Expr*> extractName(ast::Expr* x, bool force) {
    switch (x->kind) {
      case ast::Kind::kIdent:
        return {static_cast<ast::Ident*>(x), nullptr};
      case ast::Kind::kBinaryExpr: {
        auto* b = static_cast<ast::BinaryExpr*>(x);
        switch (b->Op) {
          case Token::kMul:
            if (auto* name = ast::as<ast::Ident>(b->X); name != nullptr && (force || isTypeElem(b->Y))) {
              // x = name *b.Y
              auto* s = make<ast::StarExpr>();
              s->Star = b->OpPos;
              s->X = b->Y;
              return {name, s};
            }
            break;
          case Token::kOr:
            if (auto [name, lhs] = extractName(b->X, force || isTypeElem(b->Y)); name != nullptr && lhs != nullptr) {
              // x = name lhs|b.Y
              auto* op = make<ast::BinaryExpr>();
              op->X = lhs;
              op->OpPos = b->OpPos;
              op->Op = b->Op;
              op->Y = b->Y;
              return {name, op};
            }
            break;
          default:
            break;
        }
        break;
      }
      case ast::Kind::kCallExpr: {
        auto* c = static_cast<ast::CallExpr*>(x);
        if (auto* name = ast::as<ast::Ident>(c->Fun); name != nullptr) {
          if (c->Args.size() == 1 && c->Ellipsis == token::kNoPos && (force || isTypeElem(c->Args[0]))) {
            // x = name "(" c.Args[0] ")"
            return {name, c->Args[0]};
          }
        }
        break;
      }
      default:
        break;
    }
    return {nullptr, x};
  }

  // isTypeElem reports whether x is a (possibly parenthesized) type
  // element expression. The result is false if x could be a type element
  // OR an ordinary (value) expression.
  static bool isTypeElem(ast::Expr* x) {
    switch (x->kind) {
      case ast::Kind::kArrayType:
      case ast::Kind::kStructType:
      case ast::Kind::kFuncType:
      case ast::Kind::kInterfaceType:
      case ast::Kind::kMapType:
      case ast::Kind::kChanType:
        return true;
      case ast::Kind::kBinaryExpr: {
        auto* b = static_cast<ast::BinaryExpr*>(x);
        return isTypeElem(b->X) || isTypeElem(b->Y);
      }
      case ast::Kind::kUnaryExpr:
        return static_cast<ast::UnaryExpr*>(x)->Op == Token::kTilde;
      case ast::Kind::kParenExpr:
        return isTypeElem(static_cast<ast::ParenExpr*>(x)->X);
      default:
        return false;
    }
  }

  using SpecParser = ast::Spec* (Parser::*)(ast::CommentGroup*, Token, int);

  ast::GenDecl* parseGenDecl(Token keyword, SpecParser f) {
    ast::CommentGroup* doc = leadComment_;
    Pos pos = expect(keyword);
    auto* d = make<ast::GenDecl>();
    d->Doc = doc;
    d->TokPos = pos;
    d->Tok = keyword;
    if (tok_ == Token::kLparen) {
      d->Lparen = pos_;
      next();
      for (int iota = 0; tok_ != Token::kRparen && tok_ != Token::kEOF; ++iota) {
        d->Specs.push_back(arena_, (this->*f)(leadComment_, keyword, iota));
      }
      d->Rparen = expect(Token::kRparen);
      expectSemi();
    } else {
      d->Specs.push_back(arena_, (this->*f)(nullptr, keyword, 0));
    }
    return d;
  }

  ast::FuncDecl* parseFuncDecl() {
    ast::CommentGroup* doc = leadComment_;
    Pos pos = expect(Token::kFunc);

    ast::FieldList* recv = nullptr;
    if (tok_ == Token::kLparen) recv = parseParameters(false).second;

    ast::Ident* ident = parseIdent();

    auto [tparams, params] = parseParameters(true);
    if (recv != nullptr && tparams != nullptr) {
      // Method declarations do not have type parameters. We parse them
      // for a better error message and improved error recovery.
      error(tparams->Opening, "method must have no type parameters");
      tparams = nullptr;
    }
    ast::FieldList* results = parseResult();

    ast::BlockStmt* body = nullptr;
    switch (tok_) {
      case Token::kLbrace:
        body = parseBody();
        expectSemi();
        break;
      case Token::kSemicolon:
        next();
        if (tok_ == Token::kLbrace) {
          // opening { of function declaration on next line
          error(pos_, "unexpected semicolon or newline before {");
          body = parseBody();
          expectSemi();
        }
        break;
      default:
        expectSemi();
    }

    auto* ft = make<ast::FuncType>();
    ft->Func = pos;
    ft->TypeParams = tparams;
    ft->Params = params;
    ft->Results = results;
    auto* decl = make<ast::FuncDecl>();
    decl->Doc = doc;
    decl->Recv = recv;
    decl->Name = ident;
    decl->Type = ft;
    decl->Body = body;
    return decl;
  }

  ast::Decl* parseDecl(Sync sync) {
    SpecParser f = nullptr;
    switch (tok_) {
      case Token::kConst:
      case Token::kVar:
        f = &Parser::parseValueSpec;
        break;
      case Token::kType:
        f = &Parser::parseTypeSpec;
        break;
      case Token::kFunc:
        return parseFuncDecl();
      default: {
        Pos pos = pos_;
        errorExpected(pos, "declaration");
        advance(sync);
        auto* d = make<ast::BadDecl>();
        d->From = pos;
        d->To = pos_;
        return d;
      }
    }
    return parseGenDecl(tok_, f);
  }

  token::File& file_;
  ast::Arena& arena_;
  unsigned mode_;
  scanner::ErrorList errors_;
  scanner::Scanner scanner_;

  std::vector<ast::CommentGroup*> comments_;
  ast::CommentGroup* leadComment_ = nullptr;  // last lead comment
  ast::CommentGroup* lineComment_ = nullptr;  // last line comment

  Pos pos_ = token::kNoPos;     // token position
  Token tok_ = Token::kIllegal; // one token look-ahead
  std::string_view lit_;        // token literal

  Pos syncPos_ = token::kNoPos;  // last synchronization position
  int syncCnt_ = 0;              // number of advance calls without progress

  int exprLev_ = 0;     // < 0: in control clause, >= 0: in expression
  bool inRhs_ = false;  // if set, the parser is parsing a rhs expression

  std::vector<ast::ImportSpec*> imports_;
  // Lists under construction, innermost last: a production pushes its
  // elements here and takes them as one exactly sized vector at the end.
  std::vector<ast::Node*> scratch_;
  int nestLev_ = 0;
  const int nestLimit_;
  const bool literalsNest_;
  bool tooDeep_ = false;
  bool bailed_ = false;  // too many errors or too deep: the rest reads as EOF
};

ast::File* Parser::parseFile() {
  // Don't bother parsing the rest if we had errors scanning the first
  // token. Likely not a Go source file at all.
  if (!errors_.empty()) return nullptr;

  // package clause
  ast::CommentGroup* doc = leadComment_;
  Pos pos = expect(Token::kPackage);
  // Go spec: The package clause is not a declaration; the package name
  // does not appear in any scope.
  ast::Ident* ident = parseIdent();
  expectSemi();

  // Don't bother parsing the rest if we had errors parsing the package
  // clause. Likely not a Go source file at all.
  if (!errors_.empty()) return nullptr;

  auto* f = make<ast::File>();
  f->Doc = doc;
  f->Package = pos;
  f->Name = ident;
  // import decls
  while (tok_ == Token::kImport) f->Decls.push_back(arena_, parseGenDecl(Token::kImport, &Parser::parseImportSpec));
  // rest of package body
  while (tok_ != Token::kEOF) f->Decls.push_back(arena_, parseDecl(Sync::kDeclStart));
  f->Imports = arena_.list(imports_);
  f->Comments = arena_.list(comments_);
  return f;
}

}  // namespace

Result<ParsedFile> parseFile(std::string filename, std::string source, unsigned mode) {
  ParsedFile out;
  out.file = std::make_unique<token::File>(std::move(filename), std::move(source));
  out.arena = std::make_unique<ast::Arena>();
  scanner::ErrorList errors;
  // First under the depth an ordinary stack takes. A file that nests
  // deeper is parsed again from the start, on the large stack and under
  // Go's limit; when that stack cannot be had, the first parse's
  // "exceeded max nesting depth" stands.
  bool deep = false;
  {
    Parser p(*out.file, *out.arena, mode, kOrdinaryStackLevels, true);
    out.ast = p.parseFile();
    errors = std::move(p.errors());
    deep = p.tooDeep();
  }
  if (deep) {
    ParsedFile again;
    again.file = std::make_unique<token::File>(out.file->name(), out.file->source());
    again.arena = std::make_unique<ast::Arena>();
    scanner::ErrorList againErrors;
    bool parsed = runWithLargeStack([&] {
      Parser p(*again.file, *again.arena, mode, kMaxNestLev, false);
      again.ast = p.parseFile();
      againErrors = std::move(p.errors());
    });
    if (parsed) {
      again.file->setDeep();
      out = std::move(again);
      errors = std::move(againErrors);
    }
  }
  if (!errors.empty() || out.ast == nullptr) {
    errors.sort();
    if (errors.empty()) errors.add(out.file->position(out.file->base()), "expected 'package', found 'EOF'");
    errors.ownFilenames();  // the file goes away with this function's result
    std::string text = errors.toString();
    return fail(Error::withPayload(std::move(errors), std::move(text)));
  }
  return out;
}

}  // namespace pivrawf::go::parser
