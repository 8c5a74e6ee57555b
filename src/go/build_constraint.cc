// This file implements build constraint parsing and printing after Go's
// go/build/constraint.
#include "go/build_constraint.h"

#include "base/strings.h"
#include "go/unicode.h"

namespace pivrawf::go::constraint {

namespace {

ExprPtr tag(std::string t) { return std::make_shared<Expr>(Expr{Expr::Kind::kTag, std::move(t), nullptr, nullptr}); }
ExprPtr notExpr(ExprPtr x) { return std::make_shared<Expr>(Expr{Expr::Kind::kNot, {}, std::move(x), nullptr}); }
ExprPtr andExpr(ExprPtr x, ExprPtr y) {
  return std::make_shared<Expr>(Expr{Expr::Kind::kAnd, {}, std::move(x), std::move(y)});
}
ExprPtr orExpr(ExprPtr x, ExprPtr y) {
  return std::make_shared<Expr>(Expr{Expr::Kind::kOr, {}, std::move(x), std::move(y)});
}

bool splitGoBuild(std::string_view line, std::string_view* expr) {
  // A single trailing newline is OK; otherwise no newlines.
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (line.find('\n') != std::string_view::npos) return false;
  if (!line.starts_with("//go:build")) return false;
  line = str::trimSpaceView(line);
  line.remove_prefix(10);  // len("//go:build")
  // If strings.TrimSpace finds more to trim after removing the //go:build
  // prefix, it means that the prefix was followed by a space, making this
  // a //go:build line (as opposed to a //go:buildsomethingelse line). If
  // line is empty, we had "//go:build" by itself, which also counts.
  std::string_view trim = str::trimSpaceView(line);
  if (line.size() == trim.size() && !line.empty()) return false;
  *expr = trim;
  return true;
}

bool splitPlusBuild(std::string_view line, std::string_view* expr) {
  // A single trailing newline is OK; otherwise no newlines.
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (line.find('\n') != std::string_view::npos) return false;
  if (!line.starts_with("//")) return false;
  line.remove_prefix(2);
  line = str::trimSpaceView(line);
  if (!line.starts_with("+build")) return false;
  line.remove_prefix(6);
  // If strings.TrimSpace finds more to trim after removing the +build
  // prefix, it means that the prefix was followed by a space, making this
  // a +build line (as opposed to a +buildsomethingelse line). If line is
  // empty, we had "// +build" by itself, which also counts.
  std::string_view trim = str::trimSpaceView(line);
  if (line.size() == trim.size() && !line.empty()) return false;
  *expr = trim;
  return true;
}

struct SyntaxError {};

// exprParser holds state for parsing a //go:build expression.
class ExprParser {
 public:
  explicit ExprParser(std::string_view s) : s_(s) {}

  ExprPtr parse() {
    ExprPtr x = orExpr_();
    if (!tok_.empty()) throw SyntaxError{};
    return x;
  }

 private:
  ExprPtr orExpr_() {
    ExprPtr x = andExpr_();
    while (tok_ == "||") x = orExpr(x, andExpr_());
    return x;
  }

  ExprPtr andExpr_() {
    ExprPtr x = notExpr_();
    while (tok_ == "&&") x = andExpr(x, notExpr_());
    return x;
  }

  ExprPtr notExpr_() {
    lex();
    if (tok_ == "!") {
      lex();
      if (tok_ == "!") throw SyntaxError{};  // double negation not allowed
      return notExpr(atom());
    }
    return atom();
  }

  ExprPtr atom() {
    if (tok_ == "(") {
      ExprPtr x = orExpr_();
      if (tok_ != ")") throw SyntaxError{};  // missing close paren
      lex();
      return x;
    }
    if (!isTag_) throw SyntaxError{};
    std::string t(tok_);
    lex();
    return tag(std::move(t));
  }

  void lex() {
    isTag_ = false;
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
    if (i_ >= s_.size()) {
      tok_ = {};
      return;
    }
    switch (s_[i_]) {
      case '(':
      case ')':
      case '!':
        tok_ = s_.substr(i_, 1);
        ++i_;
        return;
      case '&':
      case '|':
        if (i_ + 1 >= s_.size() || s_[i_ + 1] != s_[i_]) throw SyntaxError{};
        tok_ = s_.substr(i_, 2);
        i_ += 2;
        return;
      default:
        break;
    }
    size_t n = 0;
    std::string_view rest = s_.substr(i_);
    while (n < rest.size()) {
      str::Rune r = str::decodeRune(rest.substr(n));
      if (!unicode::isLetter(r.rune) && !unicode::isDigit(r.rune) && r.rune != '_' && r.rune != '.') break;
      n += static_cast<size_t>(r.width);
    }
    if (n == 0) throw SyntaxError{};
    tok_ = rest.substr(0, n);
    i_ += n;
    isTag_ = true;
  }

  std::string_view s_;
  size_t i_ = 0;
  std::string_view tok_;
  bool isTag_ = false;
};

bool isValidTag(std::string_view word) {
  if (word.empty()) return false;
  for (size_t i = 0; i < word.size();) {
    str::Rune r = str::decodeRune(word.substr(i));
    if (!unicode::isLetter(r.rune) && !unicode::isDigit(r.rune) && r.rune != '_' && r.rune != '.') return false;
    i += static_cast<size_t>(r.width);
  }
  return true;
}

ExprPtr parsePlusBuildExpr(std::string_view text) {
  ExprPtr x;
  for (const std::string& clause : str::fields(text)) {
    ExprPtr y;
    for (const std::string& part : str::split(clause, ",")) {
      std::string_view lit = part;
      ExprPtr z;
      if (lit.starts_with("!!") || lit == "!") {
        z = tag("ignore");
      } else {
        bool neg = false;
        if (lit.starts_with("!")) {
          neg = true;
          lit.remove_prefix(1);
        }
        z = isValidTag(lit) ? tag(std::string(lit)) : tag("ignore");
        if (neg) z = notExpr(z);
      }
      y = y == nullptr ? z : andExpr(y, z);
    }
    x = x == nullptr ? y : orExpr(x, y);
  }
  if (x == nullptr) x = tag("ignore");
  return x;
}

ExprPtr pushNot(const ExprPtr& x, bool isNot) {
  switch (x->kind) {
    case Expr::Kind::kNot:
      if (x->x->kind == Expr::Kind::kTag && !isNot) return x;
      return pushNot(x->x, !isNot);
    case Expr::Kind::kTag:
      if (isNot) return notExpr(x);
      return x;
    case Expr::Kind::kAnd: {
      ExprPtr x1 = pushNot(x->x, isNot);
      ExprPtr y1 = pushNot(x->y, isNot);
      if (isNot) return orExpr(x1, y1);
      if (x1 == x->x && y1 == x->y) return x;
      return andExpr(x1, y1);
    }
    case Expr::Kind::kOr: {
      ExprPtr x1 = pushNot(x->x, isNot);
      ExprPtr y1 = pushNot(x->y, isNot);
      if (isNot) return andExpr(x1, y1);
      if (x1 == x->x && y1 == x->y) return x;
      return orExpr(x1, y1);
    }
  }
  return x;
}

void appendSplit(std::vector<ExprPtr>& list, const ExprPtr& x, Expr::Kind kind) {
  if (x->kind == kind) {
    appendSplit(list, x->x, kind);
    appendSplit(list, x->y, kind);
    return;
  }
  list.push_back(x);
}

std::string andArg(const ExprPtr& x) {
  std::string s = toString(x);
  if (x->kind == Expr::Kind::kOr) s = "(" + s + ")";
  return s;
}

std::string orArg(const ExprPtr& x) {
  std::string s = toString(x);
  if (x->kind == Expr::Kind::kAnd) s = "(" + s + ")";
  return s;
}

}  // namespace

bool isGoBuild(std::string_view line) {
  std::string_view e;
  return splitGoBuild(line, &e);
}

bool isPlusBuild(std::string_view line) {
  std::string_view e;
  return splitPlusBuild(line, &e);
}

ExprPtr parse(std::string_view line) {
  std::string_view text;
  if (splitGoBuild(line, &text)) {
    try {
      return ExprParser(text).parse();
    } catch (const SyntaxError&) {
      return nullptr;
    }
  }
  if (splitPlusBuild(line, &text)) return parsePlusBuildExpr(text);
  return nullptr;
}

std::string toString(const ExprPtr& x) {
  switch (x->kind) {
    case Expr::Kind::kTag:
      return x->tag;
    case Expr::Kind::kNot: {
      std::string s = toString(x->x);
      if (x->x->kind == Expr::Kind::kAnd || x->x->kind == Expr::Kind::kOr) s = "(" + s + ")";
      return "!" + s;
    }
    case Expr::Kind::kAnd:
      return andArg(x->x) + " && " + andArg(x->y);
    case Expr::Kind::kOr:
      return orArg(x->x) + " || " + orArg(x->y);
  }
  return {};
}

std::optional<std::vector<std::string>> plusBuildLines(const ExprPtr& x0) {
  // Push all NOTs to the expression leaves, so that //go:build !(x && y)
  // can be treated as !x || !y. This rewrite is both efficient and
  // correct.
  ExprPtr x = pushNot(x0, false);

  // Split into AND of ORs of ANDs of literals (tag or NOT tag).
  std::vector<std::vector<std::vector<ExprPtr>>> split;
  std::vector<ExprPtr> ors;
  appendSplit(ors, x, Expr::Kind::kAnd);
  for (const ExprPtr& o : ors) {
    std::vector<std::vector<ExprPtr>> ands;
    std::vector<ExprPtr> as;
    appendSplit(as, o, Expr::Kind::kOr);
    for (const ExprPtr& a : as) {
      std::vector<ExprPtr> lits;
      std::vector<ExprPtr> ls;
      appendSplit(ls, a, Expr::Kind::kAnd);
      for (const ExprPtr& lit : ls) {
        if (lit->kind == Expr::Kind::kTag || lit->kind == Expr::Kind::kNot) {
          lits.push_back(lit);
        } else {
          return std::nullopt;  // expression too complex for // +build lines
        }
      }
      ands.push_back(std::move(lits));
    }
    split.push_back(std::move(ands));
  }

  // If all the ORs have length 1 (no actual OR'ing going on), push the
  // top-level ANDs to the bottom level, so that we get one // +build line
  // instead of many.
  size_t maxOr = 0;
  for (const auto& o : split) maxOr = std::max(maxOr, o.size());
  if (maxOr == 1) {
    std::vector<ExprPtr> lits;
    for (const auto& o : split) lits.insert(lits.end(), o[0].begin(), o[0].end());
    split = {{lits}};
  }

  // Prepare the +build lines.
  std::vector<std::string> lines;
  for (const auto& o : split) {
    std::string line = "// +build";
    for (const auto& a : o) {
      std::string clause;
      for (size_t i = 0; i < a.size(); ++i) {
        if (i > 0) clause += ",";
        clause += toString(a[i]);
      }
      line += " " + clause;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace pivrawf::go::constraint
