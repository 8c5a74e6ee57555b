// This file implements statements: assignments and declarations, control
// flow, labels and the terminating-statement analysis behind "missing
// return".
#include <span>
#include <algorithm>
#include <set>

#include "base/format.h"
#include "go/types/checker_impl.h"

namespace pivrawf::go::types {

using token::Token;

namespace {

// Type-checks Go function bodies one statement at a time and decides whether a statement list can
// run off its end. Control enters at stmt, which switches on the node kind and hands compound
// statements to helpers that recurse through stmt and stmtList. What encloses a statement travels
// down in ctxFlags, while scope_, labels_ and labelStack_ hold the shared state. Assignments,
// declarations and returns turn their right side into Operands and match those against target
// types. Errors are reported and checking mostly goes on. The terminating analysis looks panic up
// in info_, so it has to run after the statements are checked.
bool isBlank(const ast::Expr* e) {
  const ast::Ident* id = ast::as<ast::Ident>(e);
  return id != nullptr && id->Name == "_";
}

}  // namespace

// Pushes a child of the current scope and makes it current. A null node is allowed and simply
// leaves no entry in info_.scopes. Each call needs a matching closeScope on every path out, early
// returns included, or later names would resolve in the wrong scope.
void Checker::openScope(const ast::Node* n) {
  scope_ = u_.newScope(scope_);
  if (n != nullptr) info_.scopes[n] = scope_;
}

void Checker::closeScope() { scope_ = scope_->parent(); }

void Checker::labels(const ast::BlockStmt*) {}

// Checks the statements in order and passes the fallthrough permission to one of them at most: the
// last that is not empty. For a clause body of three statements ending in fallthrough and an empty
// statement, last is 2, so index 1 gets the flag and index 0 does not.
void Checker::stmtList(std::span<ast::Stmt* const> list, int ctxFlags) {
  bool fallOk = ctxFlags & kFallthroughOk;
  // The other flags, kFinalSwitchCase and kInTypeSwitch among them, stay set for all statements,
  // so that a misplaced fallthrough can get its specific message.
  int inner = ctxFlags & ~kFallthroughOk;
  // Trailing empty statements do not count when placing fallthrough.
  size_t last = list.size();
  while (last > 0 && ast::is<ast::EmptyStmt>(list[last - 1])) --last;
  for (size_t i = 0; i < list.size(); ++i) {
    int flags = inner;
    if (fallOk && i + 1 == last) flags |= kFallthroughOk;
    stmt(list[i], flags);
  }
}

// Checks the condition of an if or for; what is the statement's name for the message. Any type
// that isBoolean accepts will do, not just bool itself.
void Checker::condition(const ast::Expr* cond, std::string_view what) {
  Operand x;
  expr(x, cond);
  if (x.invalid()) return;
  if (!isBoolean(x.type)) {
    error(cond->pos(), fmt::sprintf("non-boolean condition in %s statement", std::string(what)));
    return;
  }
  // A comparison such as a < b yields an untyped boolean. Nothing in the condition's context gives
  // it a type, so bool is settled here and written back to the recorded expression.
  if (isUntyped(x.type)) {
    x.type = u_.basic(BasicKind::kBool);
    updateType(cond, x.type);
  }
}

// Dispatches on the node kind. Callers set in ctxFlags what the position permits: break, continue,
// fallthrough, or being in a final or type switch clause.
void Checker::stmt(const ast::Stmt* s, int ctxFlags) {
  // Nested statements get inner, which drops the two flags that hold for a clause's own statement
  // list. A fallthrough inside an if or a block within a clause is therefore out of place, while
  // break and continue still pass through.
  int inner = ctxFlags & ~(kFallthroughOk | kFinalSwitchCase);
  switch (s->kind) {
    case ast::Kind::kBadStmt:
    case ast::Kind::kEmptyStmt: return;
    case ast::Kind::kDeclStmt: {
      const ast::GenDecl* g = ast::as<ast::GenDecl>(static_cast<const ast::DeclStmt*>(s)->Decl);
      if (g != nullptr) declareLocal(g);
      return;
    }
    case ast::Kind::kLabeledStmt: {
      const ast::LabeledStmt* ls = static_cast<const ast::LabeledStmt*>(s);
      std::string_view name = ls->Label->Name;
      // The blank label is not recorded in labels_, so it can be repeated without a duplicate
      // error.
      if (name != "_") {
        if (labels_.count(name)) {
          error(ls->Label->NamePos, fmt::sprintf("label %s already defined", std::string(name)));
        } else {
          Label* l = u_.make<Label>();
          l->name = name;
          l->pos = ls->Label->NamePos;
          labels_[name] = l;
          info_.defs[ls->Label] = l;
        }
      }
      // The stack holds the labels enclosing the current statement, paired with what they label,
      // whereas labels_ keeps those met so far. Break and continue need the stack, since they may
      // target only a statement they are inside.
      labelStack_.emplace_back(name, ls->Stmt);
      // ctxFlags goes on unchanged rather than as inner, because a label does not nest its
      // statement: a labelled fallthrough at the end of a clause is still in place.
      stmt(ls->Stmt, ctxFlags);
      labelStack_.pop_back();
      return;
    }
    case ast::Kind::kExprStmt: {
      const ast::ExprStmt* es = static_cast<const ast::ExprStmt*>(s);
      Operand x;
      // rawExpr is used because a statement may be a call without a value or with several, which
      // the later tests on mode then sort out.
      rawExpr(x, es->X, nullptr);
      if (x.invalid()) return;
      const ast::Expr* e = ast::unparen(es->X);
      std::string_view msg = "is not used";
      // An ordinary call may drop its results and returns early below. Conversions, and builtins
      // that are called for their result, go on to the "is not used" error.
      if (const ast::CallExpr* call = ast::as<ast::CallExpr>(e)) {
        auto tv = info_.typeOf(call->Fun);
        if (tv != nullptr && tv->mode == Mode::kTypeExpr) {
          msg = "is not used";
        } else if (tv != nullptr && tv->mode == Mode::kBuiltin) {
          const ast::Ident* id = ast::as<ast::Ident>(ast::unparen(call->Fun));
          Object* o = id != nullptr ? info_.objectOf(id) : nullptr;
          // kLen stands in when the callee does not resolve to a builtin object. It is not among
          // the cases below, so an unresolved callee takes the reporting path.
          BuiltinId b = o != nullptr && o->kind == ObjKind::kBuiltin ? static_cast<Builtin*>(o)->id : BuiltinId::kLen;
          switch (b) {
            case BuiltinId::kCopy:
            case BuiltinId::kPanic:
            case BuiltinId::kPrint:
            case BuiltinId::kPrintln:
            case BuiltinId::kRecover:
            case BuiltinId::kClear:
            case BuiltinId::kDelete: return;
            default: break;
          }
        } else {
          return;
        }
      }
      if (x.mode == Mode::kNoValue) return;
      error(es->X->pos(), fmt::sprintf("%s %s", operandString(x), std::string(msg)));
      return;
    }
    case ast::Kind::kSendStmt: unsupported(s->pos(), "channels are"); return;
    case ast::Kind::kIncDecStmt: {
      const ast::IncDecStmt* st = static_cast<const ast::IncDecStmt*>(s);
      Operand x;
      // The operand is evaluated as a read first, then as a target by lhsVar. lhsVar takes its
      // snapshot of the used flag after this read, so a use marked here survives.
      expr(x, st->X);
      if (x.invalid()) return;
      if (!isNumeric(x.type)) {
        error(st->X->pos(), fmt::sprintf("invalid operation: %s%s (non-numeric type %s)", exprString(st->X),
                                         std::string(token::toString(st->Tok)), typeString(x.type)));
        return;
      }
      Operand z;
      lhsVar(st->X, &z);
      return;
    }
    case ast::Kind::kAssignStmt: assignStmt(static_cast<const ast::AssignStmt*>(s)); return;
    case ast::Kind::kGoStmt: unsupported(s->pos(), "goroutines (go statements) are"); return;
    case ast::Kind::kDeferStmt: {
      const ast::DeferStmt* d = static_cast<const ast::DeferStmt*>(s);
      // Set before the call is checked, so the function is marked as having a defer even when the
      // deferred call turns out to be invalid.
      if (func_ != nullptr) func_->hasDefer = true;
      Operand x;
      rawExpr(x, d->Call, nullptr);
      if (x.invalid()) return;
      auto tv = info_.typeOf(d->Call->Fun);
      if (tv != nullptr && tv->mode == Mode::kTypeExpr) {
        error(d->Call->pos(), "defer requires function call, not conversion");
      } else if (tv != nullptr && tv->mode == Mode::kBuiltin) {
        const ast::Ident* id = ast::as<ast::Ident>(ast::unparen(d->Call->Fun));
        Object* o = id != nullptr ? info_.objectOf(id) : nullptr;
        BuiltinId b = o != nullptr && o->kind == ObjKind::kBuiltin ? static_cast<Builtin*>(o)->id : BuiltinId::kLen;
        // The builtins listed here are the same ones allowed as expression statements. Any other,
        // such as len, is refused because a deferred call has nowhere to deliver its result.
        switch (b) {
          case BuiltinId::kCopy:
          case BuiltinId::kPanic:
          case BuiltinId::kPrint:
          case BuiltinId::kPrintln:
          case BuiltinId::kRecover:
          case BuiltinId::kClear:
          case BuiltinId::kDelete: break;
          default: error(d->Call->pos(), fmt::sprintf("defer discards result of %s", exprString(d->Call)));
        }
      }
      return;
    }
    case ast::Kind::kReturnStmt: returnStmt(static_cast<const ast::ReturnStmt*>(s)); return;
    case ast::Kind::kBranchStmt: {
      const ast::BranchStmt* b = static_cast<const ast::BranchStmt*>(s);
      switch (b->Tok) {
        case Token::kGoto: unsupported(b->TokPos, "goto statements are"); return;
        case Token::kFallthrough:
          // The messages go from most to least specific: last clause of a switch, then type
          // switch, then anywhere else. The order matters when a switch sits inside another
          // construct and more than one flag could be set.
          if (!(ctxFlags & kFallthroughOk)) {
            if (ctxFlags & kFinalSwitchCase) {
              error(b->TokPos, "cannot fallthrough final case in switch");
            } else if (ctxFlags & kInTypeSwitch) {
              error(b->TokPos, "cannot fallthrough in type switch");
            } else {
              error(b->TokPos, "fallthrough statement out of place");
            }
          }
          return;
        case Token::kBreak:
        case Token::kContinue: {
          bool isBreak = b->Tok == Token::kBreak;
          if (b->Label == nullptr) {
            if (isBreak && !(ctxFlags & kBreakOk)) error(b->TokPos, "break is not in a loop, switch, or select");
            if (!isBreak && !(ctxFlags & kContinueOk)) error(b->TokPos, "continue is not in a loop");
            return;
          }
          std::string_view name = b->Label->Name;
          auto lit = labels_.find(name);
          // The label counts as used and is linked to its object even if the branch proves invalid
          // further down, so a bad target does not cause a second complaint about the label.
          if (lit != labels_.end()) {
            lit->second->used = true;
            info_.uses[b->Label] = lit->second;
          }
          // Searched from the innermost label outwards. Break accepts loops and both kinds of
          // switch, continue accepts loops only.
          for (auto it = labelStack_.rbegin(); it != labelStack_.rend(); ++it) {
            if (it->first != name) continue;
            ast::Kind k = it->second->kind;
            bool ok = isBreak ? (k == ast::Kind::kForStmt || k == ast::Kind::kRangeStmt ||
                                 k == ast::Kind::kSwitchStmt || k == ast::Kind::kTypeSwitchStmt)
                              : (k == ast::Kind::kForStmt || k == ast::Kind::kRangeStmt);
            // Leaves the search loop, not the outer switch, and so reaches the errors below. A
            // label that exists but does not enclose the branch ends there too and is reported as
            // an invalid label, not an undefined one.
            if (!ok) break;
            return;
          }
          if (lit == labels_.end()) {
            error(b->Label->NamePos, fmt::sprintf("label %s not defined", std::string(name)));
          } else {
            error(b->Label->NamePos, fmt::sprintf("invalid %s label %s", isBreak ? "break" : "continue",
                                                  std::string(name)));
          }
          return;
        }
        default: return;
      }
    }
    case ast::Kind::kBlockStmt:
      // The block opens its own scope here. Function-like callers such as ifStmt and forStmt rely
      // on this: the body's names live in a child of the scope that holds the Init variables.
      openScope(s);
      stmtList(static_cast<const ast::BlockStmt*>(s)->List, inner);
      closeScope();
      return;
    case ast::Kind::kIfStmt: ifStmt(static_cast<const ast::IfStmt*>(s), inner); return;
    case ast::Kind::kSwitchStmt: switchStmt(static_cast<const ast::SwitchStmt*>(s), inner); return;
    case ast::Kind::kTypeSwitchStmt: typeSwitchStmt(static_cast<const ast::TypeSwitchStmt*>(s), inner); return;
    case ast::Kind::kSelectStmt: unsupported(s->pos(), "select statements are"); return;
    case ast::Kind::kForStmt: forStmt(static_cast<const ast::ForStmt*>(s), inner); return;
    case ast::Kind::kRangeStmt: rangeStmt(static_cast<const ast::RangeStmt*>(s), inner); return;
    default: error(s->pos(), "invalid statement"); return;
  }
}

// ---- Assignments ----

void Checker::assignStmt(const ast::AssignStmt* s) {
  if (s->Tok == Token::kDefine) {
    shortVarDecl(s->TokPos, s->Lhs, s->Rhs);
    return;
  }
  if (s->Tok == Token::kAssign) {
    assignVars(s->Lhs, s->Rhs);
    return;
  }
  // x op= y
  if (s->Lhs.size() != 1 || s->Rhs.size() != 1) {
    error(s->TokPos, fmt::sprintf("assignment operation %s requires single-valued expressions",
                                  std::string(token::toString(s->Tok))));
    return;
  }
  // Maps the assignment token to its binary operator by offset: kAddAssign gives kAdd, and the
  // token n places after kAddAssign gives the one n places after kAdd. Both runs of tokens must
  // keep the same order, or x -= y would be checked as another operator.
  Token op = static_cast<Token>(static_cast<int>(s->Tok) - static_cast<int>(Token::kAddAssign) +
                                static_cast<int>(Token::kAdd));
  Operand x;
  binary(x, nullptr, s->Lhs[0], s->Rhs[0], op, s->TokPos);
  if (x.invalid()) return;
  x.expr = s->Rhs[0];
  Operand z;
  // The target is checked after the operation, so the left side is evaluated twice: once as an
  // operand of binary and once here for whether it can be assigned to.
  const Type* t = lhsVar(s->Lhs[0], &z);
  if (t == nullptr) return;
  if (x.mode == Mode::kConstant || isUntyped(x.type)) {
    // The result has the lhs's type already (the operation matched it).
  }
}

// The type of an assignable lhs expression; null for the blank identifier
// or an invalid target (reported).
const Type* Checker::lhsVar(const ast::Expr* lhs, Operand* z) {
  const ast::Expr* e = ast::unparen(lhs);
  if (isBlank(e)) {
    // The blank identifier gets an entry with a null object, which tells it apart from an
    // identifier that was never visited. Callers see a null result here and for errors, and use
    // isBlank to tell the two cases apart.
    info_.defs[static_cast<const ast::Ident*>(e)] = nullptr;
    return nullptr;
  }
  // Assigning to a variable is not a use of it.
  Var* v = nullptr;
  bool wasUsed = false;
  // This covers plain names only. In x.f = 1 or x[i] = 1 the target is not an identifier, v stays
  // null, and evaluating x counts as a use.
  if (const ast::Ident* id = ast::as<ast::Ident>(e)) {
    Object* o = scope_->lookupParent(id->Name);
    if (o != nullptr && o->kind == ObjKind::kVar) {
      v = static_cast<Var*>(o);
      wasUsed = v->used;
    }
  }
  expr(*z, lhs);
  // Evaluating the target through expr can mark the variable as used, so the earlier value is put
  // back. Without this, a local that is assigned but never read would escape the unused check.
  // Package-level variables and those of other packages are left alone.
  if (v != nullptr && v->pkg == pkg_ && !v->packageLevel) v->used = wasUsed;
  if (z->invalid()) return nullptr;
  if (z->mode == Mode::kVariable || z->mode == Mode::kMapIndex) {
    // m[k].f = v is not allowed: the field of a map element is not addressable.
    if (z->mode == Mode::kVariable) {
      if (const ast::SelectorExpr* se = ast::as<ast::SelectorExpr>(e)) {
        auto it = info_.selections.find(se);
        // A selection marked indirect goes through a pointer, so the store lands in the pointed-to
        // struct and not in the map element. With m[k] holding a pointer, m[k].f = v is accepted.
        if (it != info_.selections.end() && !it->second.indirect) {
          auto tv = info_.typeOf(se->X);
          if (tv != nullptr && tv->mode == Mode::kMapIndex) {
            error(e->pos(), fmt::sprintf("cannot assign to struct field %s in map", exprString(e)));
            return nullptr;
          }
        }
      }
    }
    return z->type;
  }
  // A field of a map element can also arrive with a mode that is not assignable at all. It gets
  // the same map-specific message rather than the general one below.
  if (const ast::SelectorExpr* se = ast::as<ast::SelectorExpr>(e)) {
    auto tv = info_.typeOf(se->X);
    if (tv != nullptr && tv->mode == Mode::kMapIndex) {
      error(e->pos(), fmt::sprintf("cannot assign to struct field %s in map", exprString(e)));
      return nullptr;
    }
  }
  error(e->pos(), fmt::sprintf("cannot assign to %s (neither addressable nor a map index expression)", exprString(e)));
  return nullptr;
}

// Assigns an already evaluated operand to one target. The target is checked before x is tested, so
// mistakes on the left are reported even when the right side failed.
void Checker::assignVar(const ast::Expr* lhs, Operand& x, Context ctx) {
  Operand z;
  const Type* t = lhsVar(lhs, &z);
  if (x.invalid()) return;
  if (t == nullptr) {
    if (isBlank(ast::unparen(lhs))) {
      // Untyped nil has no default type, so with no target type to take it from, _ = nil is an
      // error.
      if (isUntyped(x.type) && static_cast<const Basic*>(x.type)->basic == BasicKind::kUntypedNil) {
        error(x.expr->pos(), fmt::sprintf("use of untyped nil in %s", ctx.str()));
        return;
      }
      // These modes are not values. They go to assignment with the any type, which leaves the
      // reporting to the same code that handles ordinary targets.
      if (x.mode == Mode::kTypeExpr || x.mode == Mode::kNoValue || x.mode == Mode::kBuiltin) {
        assignment(x, u_.anyType(), ctx);
        return;
      }
      // With no target type, an untyped constant takes its default: _ = 1 records an int.
      defaultType(x);
    }
    return;
  }
  assignment(x, t, ctx);
}

namespace {

// Formats a count with its unit, adding an s unless n is 1: "1 value", "2 values", "0 values".
std::string measure(size_t n, std::string_view unit) {
  std::string s = std::to_string(n) + " " + std::string(unit);
  if (n != 1) s += 's';
  return s;
}

// Builds the parenthesised type list shown after have and want. Untyped constants are named by
// their broad kind, so returning 1 and "a" reads (number, string).
std::string typesSummary(const std::vector<const Type*>& ts) {
  std::string s = "(";
  for (size_t i = 0; i < ts.size(); ++i) {
    if (i > 0) s += ", ";
    const Type* t = ts[i];
    if (t == nullptr) {
      s += "unknown type";
    } else if (isUntyped(t)) {
      BasicKind k = static_cast<const Basic*>(t)->basic;
      if (k == BasicKind::kUntypedNil) s += "nil";
      else if (k == BasicKind::kUntypedBool) s += "bool";
      else if (k == BasicKind::kUntypedString) s += "string";
      else s += "number";
    } else {
      s += typeString(t);
    }
  }
  return s + ")";
}

}  // namespace

// The values of the single expression on the right of a multi-value
// assignment: a call's results or a comma-ok pair. Empty when invalid.
std::vector<Operand> Checker::multiValues(const ast::Expr* e, bool allowCommaOk) {
  std::vector<Operand> out;
  Operand x;
  rawExpr(x, e, nullptr);
  if (x.invalid()) return out;
  if (x.mode == Mode::kNoValue || x.mode == Mode::kBuiltin || x.mode == Mode::kTypeExpr) {
    error(e->pos(), fmt::sprintf(x.mode == Mode::kNoValue ? "%s used as value"
                                 : x.mode == Mode::kBuiltin ? "%s must be called"
                                                            : "%s is not an expression",
                                 operandString(x)));
    return out;
  }
  // Every operand made from a tuple carries the whole call as its expression, so an error about
  // any one result is placed at the call.
  if (const Tuple* t = as<Tuple>(x.type)) {
    for (const Type* et : t->types) {
      Operand o;
      o.mode = Mode::kValue;
      o.type = et;
      o.expr = e;
      out.push_back(o);
    }
    return out;
  }
  // Comma-ok is asked for when there are exactly two targets; otherwise v := m[k] would appear to
  // produce two values. The flag is an untyped bool, so that it can go to a variable of any
  // boolean type.
  if (allowCommaOk && (x.mode == Mode::kCommaOk || x.mode == Mode::kMapIndex)) {
    Operand first = x;
    // A map index keeps its mode, while a kCommaOk operand becomes a plain value now that its flag
    // has been split off.
    if (first.mode == Mode::kCommaOk) first.mode = Mode::kValue;
    Operand ok;
    ok.mode = Mode::kValue;
    ok.type = u_.basic(BasicKind::kUntypedBool);
    ok.expr = e;
    out.push_back(first);
    out.push_back(ok);
    return out;
  }
  out.push_back(x);
  return out;
}

// Reports a count mismatch at the first right-hand expression. For a single call it names the
// function, as in "2 variables but f returns 1 value". The list must not be empty, since its first
// element is read straight away.
void Checker::assignError(std::span<ast::Expr* const> rhs, size_t l, size_t r) {
  std::string vars = measure(l, "variable");
  std::string vals = measure(r, "value");
  const ast::Expr* rhs0 = rhs[0];
  if (rhs.size() == 1) {
    if (const ast::CallExpr* call = ast::as<ast::CallExpr>(ast::unparen(rhs0))) {
      error(rhs0->pos(), fmt::sprintf("assignment mismatch: %s but %s returns %s", vars, exprString(call->Fun), vals));
      return;
    }
  }
  error(rhs0->pos(), fmt::sprintf("assignment mismatch: %s but %s", vars, vals));
}

void Checker::assignVars(std::span<ast::Expr* const> lhs, std::span<ast::Expr* const> rhs) {
  size_t l = lhs.size(), r = rhs.size();
  // A single call is kept off the one-to-one path even when the counts agree, because it may
  // return any number of results. In x = f() both counts are 1, yet f could return two.
  bool isCall = r == 1 && ast::is<ast::CallExpr>(ast::unparen(rhs[0]));
  if (l == r && !isCall) {
    std::vector<Operand> xs(r);
    // All right-hand values are evaluated before any target is checked, in line with a, b = b, a
    // reading both operands first.
    for (size_t i = 0; i < r; ++i) expr(xs[i], rhs[i]);
    for (size_t i = 0; i < l; ++i) assignVar(lhs[i], xs[i], "assignment");
    return;
  }
  // After a mismatch or a failed right side the targets are still checked, so their own errors are
  // reported and their expressions get recorded types.
  auto useLhs = [&]() {
    for (const ast::Expr* le : lhs) {
      Operand z;
      if (!isBlank(ast::unparen(le))) lhsVar(le, &z);
    }
  };
  if (r != 1) {
    useLhs();
    useExprs(rhs);
    assignError(rhs, l, r);
    return;
  }
  // One expression faces l targets here. With l == 2, a map index may supply the value and the
  // presence flag.
  std::vector<Operand> xs = multiValues(rhs[0], l == 2);
  if (xs.empty()) {
    useLhs();
    return;
  }
  if (xs.size() != l) {
    useLhs();
    assignError(rhs, l, xs.size());
    return;
  }
  for (size_t i = 0; i < l; ++i) {
    if (l == 1) {
      singleValue(xs[0]);
    }
    Operand z;
    const Type* lt = lhsVar(lhs[i], &z);
    if (lt == nullptr) {
      if (isBlank(ast::unparen(lhs[i]))) defaultType(xs[i]);
      continue;
    }
    // A non-constant untyped bool, such as the flag in v, ok = m[k], fits any boolean target,
    // named types included. It skips assignableTo and needs only the isBoolean test.
    if (xs[i].type->kind == TypeKind::kBasic && isUntyped(xs[i].type) && xs[i].mode != Mode::kConstant &&
        static_cast<const Basic*>(xs[i].type)->basic == BasicKind::kUntypedBool) {
      if (!isBoolean(lt)) {
        error(rhs[0]->pos(), fmt::sprintf("cannot use %s (untyped bool value) as %s value in assignment",
                                          exprString(rhs[0]), typeString(lt)));
      }
      continue;
    }
    std::string cause;
    if (!assignableTo(xs[i], lt, &cause)) {
      std::string msg = fmt::sprintf("cannot use %s as %s value in assignment", operandString(xs[i]), typeString(lt));
      if (!cause.empty()) msg += ": " + cause;
      error(rhs[0]->pos(), msg);
    }
  }
}

// Gives variables their initial values for var declarations and :=. A variable whose type is null
// has it inferred from its value; one with a type is checked against it. On every path the
// inferred ones end up with some type, kInvalid after an error, so that later code does not meet a
// null type.
void Checker::initVars(std::span<Var* const> lhs, std::span<ast::Expr* const> rhs, token::Pos returnPos,
                       Context ctx) {
  (void)returnPos;
  auto initVar = [&](Var* v, Operand& x) {
    if (x.invalid()) {
      if (v->type == nullptr) v->type = u_.basic(BasicKind::kInvalid);
      return;
    }
    if (v->type == nullptr) {
      if (x.mode == Mode::kTypeExpr || x.mode == Mode::kBuiltin || x.mode == Mode::kNoValue) {
        assignment(x, u_.anyType(), ctx);
        v->type = u_.basic(BasicKind::kInvalid);
        return;
      }
      if (isUntyped(x.type) && static_cast<const Basic*>(x.type)->basic == BasicKind::kUntypedNil) {
        error(x.expr->pos(), fmt::sprintf("use of untyped nil in %s", ctx.str()));
        v->type = u_.basic(BasicKind::kInvalid);
        return;
      }
      // Settled here as plain bool, so ok := a < b declares a bool without going through
      // defaultType.
      if (isUntyped(x.type) && x.mode != Mode::kConstant &&
          static_cast<const Basic*>(x.type)->basic == BasicKind::kUntypedBool) {
        // An untyped boolean result (a comparison, a comma-ok flag).
        v->type = u_.basic(BasicKind::kBool);
        return;
      }
      defaultType(x);
      v->type = x.invalid() ? u_.basic(BasicKind::kInvalid) : x.type;
      return;
    }
    // A declared variable of a named boolean type accepts a comparison result directly, the same
    // rule assignVars applies.
    if (x.expr != nullptr && x.mode == Mode::kValue && isUntyped(x.type) &&
        static_cast<const Basic*>(x.type)->basic == BasicKind::kUntypedBool) {
      if (!isBoolean(v->type)) {
        error(x.expr->pos(), fmt::sprintf("cannot use %s (untyped bool value) as %s value in %s",
                                          exprString(x.expr), typeString(v->type), ctx.str()));
      }
      return;
    }
    assignment(x, v->type, ctx);
  };
  // Marks variables that have no type yet as invalid. Those with a declared type keep it, so uses
  // of them are still checked properly after a mismatch.
  auto invalidateRest = [&]() {
    for (Var* v : lhs) {
      if (v != nullptr && v->type == nullptr) v->type = u_.basic(BasicKind::kInvalid);
    }
  };
  size_t l = lhs.size(), r = rhs.size();
  bool isCall = r == 1 && ast::is<ast::CallExpr>(ast::unparen(rhs[0]));
  if (l == r && !isCall) {
    for (size_t i = 0; i < l; ++i) {
      Operand x;
      // The variable's declared type goes along as a hint, and is null when the type is to be
      // inferred.
      exprWithHint(x, rhs[i], lhs[i]->type);
      initVar(lhs[i], x);
    }
    return;
  }
  if (r != 1) {
    useExprs(rhs);
    assignError(rhs, l, r);
    invalidateRest();
    return;
  }
  std::vector<Operand> xs = multiValues(rhs[0], l == 2);
  if (xs.empty()) {
    invalidateRest();
    return;
  }
  if (xs.size() != l) {
    assignError(rhs, l, xs.size());
    invalidateRest();
    return;
  }
  if (l == 1) {
    singleValue(xs[0]);
    initVar(lhs[0], xs[0]);
    return;
  }
  for (size_t i = 0; i < l; ++i) {
    Operand& o = xs[i];
    // With several targets, the untyped value that multiValues itself creates is the comma-ok
    // flag, which is why an untyped operand becomes bool here.
    if (lhs[i]->type == nullptr) {
      if (isUntyped(o.type)) {
        lhs[i]->type = u_.basic(BasicKind::kBool);
      } else {
        lhs[i]->type = o.type;
      }
      continue;
    }
    initVar(lhs[i], o);
  }
}

// Sorts the names on the left into existing variables and new ones, checks the right side, and
// then declares the new ones. vars holds one entry per name in source order, since initVars pairs
// variables with values by index.
void Checker::shortVarDecl(token::Pos pos, std::span<ast::Expr* const> lhs, std::span<ast::Expr* const> rhs) {
  SmallList<Var*, 2> vars;
  SmallList<Var*, 2> fresh;
  SmallList<const ast::Ident*, 2> freshIds;
  std::set<std::string_view> seen;  // names so far, for long lists only
  bool bad = false;
  // A repeated name; short lists are searched in place.
  auto repeated = [&](size_t i, std::string_view name) {
    if (lhs.size() > 8) return !seen.insert(name).second;
    for (size_t j = 0; j < i; ++j) {
      const ast::Ident* prev = ast::as<ast::Ident>(lhs[j]);
      if (prev != nullptr && prev->Name == name) return true;
    }
    return false;
  };
  for (size_t li = 0; li < lhs.size(); ++li) {
    const ast::Expr* l = lhs[li];
    const ast::Ident* id = ast::as<ast::Ident>(l);
    if (id == nullptr) {
      error(l->pos(), fmt::sprintf("non-name %s on left side of :=", exprString(l)));
      bad = true;
      continue;
    }
    if (id->Name != "_" && repeated(li, id->Name)) {
      error(id->NamePos, fmt::sprintf("%s repeated on left side of :=", std::string(id->Name)));
      bad = true;
      continue;
    }
    // Only the current scope is searched. A name found further out is shadowed by a new variable,
    // whereas one already declared here is assigned to.
    Object* existing = id->Name == "_" ? nullptr : scope_->lookup(id->Name);
    if (existing != nullptr) {
      info_.uses[id] = existing;
      if (existing->kind != ObjKind::kVar) {
        error(id->NamePos, fmt::sprintf("cannot assign to %s", std::string(id->Name)));
        bad = true;
        continue;
      }
      vars.push_back(static_cast<Var*>(existing));
      continue;
    }
    // The null type asks initVars to infer it. The blank identifier also gets a variable, which
    // keeps vars in step with the values.
    Var* v = newLocalVar(id, nullptr);
    vars.push_back(v);
    fresh.push_back(v);
    freshIds.push_back(id);
  }
  // Stops before anything is declared, because vars no longer lines up with the values once a name
  // has been skipped. The right side is still visited for its own errors and uses.
  if (bad) {
    useExprs(rhs);
    return;
  }
  bool anyNew = false;
  for (const ast::Ident* id : freshIds) {
    if (id->Name != "_") anyNew = true;
  }
  // Blank names do not count as new, so a, _ := 1, 2 fails when a already exists in this scope.
  // Checking continues, as the list is otherwise sound.
  if (!anyNew) error(pos, "no new variables on left side of :=");
  // Existing variables keep their types; the rhs is checked before the
  // new names come into scope.
  SmallList<uint8_t, 2> wasUsed;
  for (Var* v : vars) wasUsed.push_back(v->used);
  initVars(std::span<Var* const>(vars.data(), vars.size()), rhs, token::kNoPos, "assignment");
  for (size_t i = 0; i < vars.size(); ++i) {
    if (std::find(fresh.begin(), fresh.end(), vars[i]) == fresh.end()) vars[i]->used = wasUsed[i];
  }
  for (size_t i = 0; i < fresh.size(); ++i) {
    if (fresh[i]->type == nullptr) fresh[i]->type = u_.basic(BasicKind::kInvalid);
    // Declared after the right side is checked, so in an inner block x := x + 1 reads the outer x.
    declareVar(scope_, freshIds[i], fresh[i]);
  }
}

void Checker::returnStmt(const ast::ReturnStmt* s) {
  if (func_ == nullptr) return;
  const auto& want = func_->sig->results;
  if (s->Results.empty()) {
    // A bare return is complete when the function has no results or when its results are named.
    if (!want.empty() && !func_->namedResults) {
      error(s->Return, fmt::sprintf("not enough return values\n\thave ()\n\twant %s", typesSummary(want)));
    }
    return;
  }
  if (want.empty()) {
    error(s->Results[0]->pos(), "too many return values");
    useExprs(s->Results);
    return;
  }
  size_t l = want.size(), r = s->Results.size();
  bool isCall = r == 1 && ast::is<ast::CallExpr>(ast::unparen(s->Results[0]));
  std::vector<Operand> xs;
  // With matching counts, each expression is evaluated with its result type as a hint and assigned
  // on its own. A lone call is left out, since it may supply several results.
  if (l == r && !isCall) {
    for (size_t i = 0; i < l; ++i) {
      Operand x;
      exprWithHint(x, s->Results[i], want[i]);
      assignment(x, want[i], "return statement");
    }
    return;
  }
  if (r == 1) {
    // Comma-ok is not allowed in a return: with two results, return m[k] counts as one value and
    // is reported as not enough.
    xs = multiValues(s->Results[0], false);
    if (xs.empty()) return;
  } else {
    for (const ast::Expr* e : s->Results) {
      Operand x;
      expr(x, e);
      if (x.invalid()) return;
      xs.push_back(x);
    }
  }
  // Reached with equal counts by a single call. One result goes through assignment like any value,
  // while several are compared one by one without touching the shared call expression.
  if (xs.size() == l) {
    for (size_t i = 0; i < l; ++i) {
      if (l == 1) {
        singleValue(xs[i]);
        assignment(xs[i], want[i], "return statement");
        continue;
      }
      std::string cause;
      if (!assignableTo(xs[i], want[i], &cause)) {
        error(xs[i].expr->pos(), fmt::sprintf("cannot use %s as %s value in return statement", operandString(xs[i]),
                                              typeString(want[i])));
      }
    }
    return;
  }
  std::vector<const Type*> have;
  for (const Operand& o : xs) have.push_back(o.type);
  bool tooMany = xs.size() > l;
  // Points at the first surplus value, or at the last one given when there are too few. With two
  // results wanted and three returned, that is index 2, the third value.
  const ast::Expr* at = tooMany ? xs[l].expr : xs.back().expr;
  error(at->pos(), fmt::sprintf("%s return values\n\thave %s\n\twant %s", tooMany ? "too many" : "not enough",
                                typesSummary(have), typesSummary(want)));
}

// ---- Control flow ----

void Checker::ifStmt(const ast::IfStmt* s, int ctxFlags) {
  openScope(s);
  // Init is checked with no flags, as a simple statement has no use for the surrounding break or
  // fallthrough context.
  if (s->Init != nullptr) stmt(s->Init, 0);
  condition(s->Cond, "if");
  stmt(s->Body, ctxFlags);
  if (s->Else != nullptr) stmt(s->Else, ctxFlags);
  closeScope();
}

void Checker::switchStmt(const ast::SwitchStmt* s, int ctxFlags) {
  openScope(s);
  if (s->Init != nullptr) stmt(s->Init, 0);
  Operand tag;
  bool hasTag = s->Tag != nullptr;
  if (hasTag) {
    expr(tag, s->Tag);
    if (!tag.invalid()) {
      defaultType(tag);
      // Slices, maps and functions cannot be compared with each other but can be compared with
      // nil, so a tag that has nil passes here and its cases are judged one at a time.
      if (!tag.invalid() && !comparable(tag.type) && !hasNil(tag.type)) {
        error(s->Tag->pos(), fmt::sprintf("cannot switch on %s", operandString(tag)));
        // Marking the tag invalid skips the comparison for every case and avoids one repeated
        // error per case. The case expressions and bodies are still checked.
        tag.mode = Mode::kInvalid;
      }
    }
  }
  std::set<std::string> seenConsts;
  bool seenDefault = false;
  const auto& clauses = s->Body->List;
  for (size_t ci = 0; ci < clauses.size(); ++ci) {
    const ast::CaseClause* cc = ast::as<ast::CaseClause>(clauses[ci]);
    if (cc == nullptr) continue;
    if (cc->List.empty()) {
      if (seenDefault) error(cc->Case, "multiple defaults in switch");
      seenDefault = true;
    }
    for (const ast::Expr* e : cc->List) {
      Operand y;
      expr(y, e);
      if (y.invalid()) continue;
      // Without a tag each case is a condition, as in case x > 0. Constant ones are compared by
      // value alone, since all of them are boolean.
      if (!hasTag) {
        if (!isBoolean(y.type)) {
          error(e->pos(), fmt::sprintf("invalid case %s in switch (mismatched types %s and bool)", exprString(e),
                                       typeString(y.type)));
          continue;
        }
        if (isUntyped(y.type)) defaultType(y);
        if (y.mode == Mode::kConstant) {
          std::string key = y.val.toString();
          if (!seenConsts.insert(key).second) {
            error(e->pos(), fmt::sprintf("duplicate case %s in expression switch", exprString(e)));
          }
        }
        continue;
      }
      if (tag.invalid()) continue;
      Operand x = tag;
      x.expr = s->Tag;
      if (isUntyped(y.type)) {
        bool yNil = static_cast<const Basic*>(y.type)->basic == BasicKind::kUntypedNil;
        // Against an interface tag, an untyped constant takes its default type, so case 1 means an
        // int. Against any other tag, and for nil, it is converted to the tag's type.
        if (isInterface(tag.type) && !yNil) {
          defaultType(y);
        } else {
          convertUntyped(y, tag.type);
        }
        if (y.invalid()) continue;
      }
      // Assignable in either direction is enough. This allows an interface tag with a concrete
      // case value as well as a concrete tag with an interface case value.
      if (!assignableTo(y, tag.type, nullptr) && !assignableTo(x, y.type, nullptr)) {
        error(e->pos(), fmt::sprintf("invalid case %s in switch on %s (mismatched types %s and %s)", exprString(e),
                                     exprString(s->Tag), typeString(y.type), typeString(tag.type)));
        continue;
      }
      if (!comparable(y.type) && !hasNil(y.type)) {
        error(e->pos(), fmt::sprintf("invalid case %s in switch (%s cannot be compared)", exprString(e),
                                     typeString(y.type)));
        continue;
      }
      if (y.mode == Mode::kConstant) {
        // The type is part of the key because an interface tag can tell equal values of different
        // types apart: case 1 and case int64(1) are not duplicates.
        std::string key = y.val.toString() + "|" + typeString(y.type);
        if (!seenConsts.insert(key).second) {
          error(e->pos(), fmt::sprintf("duplicate case %s in expression switch", exprString(e)));
        }
      }
    }
    // Opened after the case expressions are checked, so names declared in a body are not visible
    // in the case list, and clauses do not share names.
    openScope(cc);
    int flags = ctxFlags | kBreakOk;
    // Position decides, not default: the textually last clause may not fall through, even if
    // default comes earlier.
    if (ci + 1 < clauses.size()) flags |= kFallthroughOk;
    else flags |= kFinalSwitchCase;
    // An expression switch nested in a type switch clears the marker, so its clauses get the
    // messages for an ordinary switch.
    flags &= ~kInTypeSwitch;
    stmtList(cc->Body, flags);
    closeScope();
  }
  closeScope();
}

void Checker::typeSwitchStmt(const ast::TypeSwitchStmt* s, int ctxFlags) {
  openScope(s);
  if (s->Init != nullptr) stmt(s->Init, 0);
  const ast::Ident* sym = nullptr;
  const ast::Expr* rhs = nullptr;
  // The guard is either v := x.(type), which names a symbol, or a bare x.(type). Both must leave a
  // type assertion in rhs.
  if (const ast::AssignStmt* as = ast::as<ast::AssignStmt>(s->Assign)) {
    if (as->Lhs.size() == 1 && as->Rhs.size() == 1) {
      sym = ast::as<ast::Ident>(as->Lhs[0]);
      rhs = as->Rhs[0];
    }
  } else if (const ast::ExprStmt* es = ast::as<ast::ExprStmt>(s->Assign)) {
    rhs = es->X;
  }
  const ast::TypeAssertExpr* ta = ast::as<ast::TypeAssertExpr>(rhs);
  if (ta == nullptr) {
    error(s->Switch, "invalid type switch");
    // This early return has to close the scope opened at the top, or the rest of the function
    // would be checked inside it.
    closeScope();
    return;
  }
  if (sym != nullptr && sym->Name == "_") {
    error(sym->NamePos, "no new variable on left side of :=");
    sym = nullptr;
  }
  Operand x;
  expr(x, ta->X);
  const Interface* xi = nullptr;
  if (!x.invalid()) {
    xi = underAs<Interface>(x.type);
    if (xi == nullptr) {
      // A non-interface operand leaves xi null, so the impossible-case test is skipped while the
      // case types and bodies are still checked.
      error(ta->X->pos(), fmt::sprintf("%s is not an interface", operandString(x)));
      x.mode = Mode::kInvalid;
    }
  }
  std::vector<Var*> symVars;
  bool seenDefault = false;
  std::set<const Type*> seenTypes;
  bool seenNil = false;
  for (const ast::Stmt* st : s->Body->List) {
    const ast::CaseClause* cc = ast::as<ast::CaseClause>(st);
    if (cc == nullptr) continue;
    if (cc->List.empty()) {
      if (seenDefault) error(cc->Case, "multiple defaults in switch");
      seenDefault = true;
    }
    const Type* single = nullptr;
    for (const ast::Expr* e : cc->List) {
      const ast::Ident* id = ast::as<ast::Ident>(ast::unparen(e));
      // nil is looked up because it can be shadowed. If it no longer names the predeclared nil,
      // the case is treated as a type expression.
      if (id != nullptr && id->Name == "nil" && scope_->lookupParent("nil") != nullptr &&
          scope_->lookupParent("nil")->kind == ObjKind::kNil) {
        info_.uses[id] = scope_->lookupParent("nil");
        info_.types[e] = TypeAndValue{u_.basic(BasicKind::kUntypedNil), nullptr, Mode::kValue};
        if (seenNil) error(e->pos(), "multiple nil cases in type switch (first at previous case)");
        seenNil = true;
        single = cc->List.size() == 1 ? nullptr : nullptr;
        continue;
      }
      const Type* t = typExpr(e);
      if (t->kind == TypeKind::kBasic && static_cast<const Basic*>(t)->basic == BasicKind::kInvalid) continue;
      // The set compares pointers, so a duplicate is found when both cases yield the same Type
      // object.
      if (!seenTypes.insert(t).second) {
        error(e->pos(), fmt::sprintf("duplicate case %s in type switch", typeString(t)));
      }
      // A concrete case type lacking one of the interface's methods can never match. Interface
      // case types are exempt, since a value's dynamic type may implement both interfaces.
      if (xi != nullptr && !isInterface(t)) {
        if (auto m = missingMethod(t, xi)) {
          error(e->pos(), fmt::sprintf("impossible type switch case: %s\n\t%s cannot have dynamic type %s (missing method %s)",
                                       exprString(e), operandString(x), typeString(t), std::string(m->name)));
        }
      }
      if (cc->List.size() == 1) single = t;
    }
    openScope(cc);
    if (sym != nullptr) {
      // The symbol takes the case's type when the clause lists exactly one type. In case int it is
      // an int; in case int, string, in case nil and in default it keeps the type of x.
      const Type* vt = single != nullptr ? single : (x.invalid() ? u_.basic(BasicKind::kInvalid) : x.type);
      Var* v = newLocalVar(sym, vt);
      declareObj(scope_, sym, v);
      // The symbol stands for a different variable in each clause, so no single object can define
      // it. The per-clause variables are recorded in implicits under their clause instead, and
      // this null is written after declareObj so that it is what remains.
      info_.defs[sym] = nullptr;
      info_.implicits[cc] = v;
      symVars.push_back(v);
    }
    stmtList(cc->Body, (ctxFlags | kBreakOk | kInTypeSwitch) & ~kFallthroughOk);
    closeScope();
  }
  if (sym != nullptr) {
    // Using the symbol in one clause is enough. The error comes once at the guard rather than once
    // per clause, and also when there are no clauses at all.
    bool used = false;
    for (Var* v : symVars) used = used || v->used;
    if (!used) error(sym->NamePos, fmt::sprintf("declared and not used: %s", std::string(sym->Name)));
  }
  closeScope();
}

void Checker::forStmt(const ast::ForStmt* s, int ctxFlags) {
  openScope(s);
  if (s->Init != nullptr) stmt(s->Init, 0);
  if (s->Cond != nullptr) condition(s->Cond, "for");
  if (s->Post != nullptr) {
    // The grammar allows a simple statement here but := is not permitted, so it is caught before
    // stmt could declare anything.
    if (const ast::AssignStmt* as = ast::as<ast::AssignStmt>(s->Post); as != nullptr && as->Tok == Token::kDefine) {
      error(as->TokPos, "cannot declare in post statement of for loop");
    } else {
      stmt(s->Post, 0);
    }
  }
  // The loop makes break and continue valid. It clears kInTypeSwitch as well, so a stray
  // fallthrough in a loop within a type switch is reported as out of place.
  stmt(s->Body, (ctxFlags | kBreakOk | kContinueOk) & ~(kFallthroughOk | kInTypeSwitch));
  closeScope();
}

// Works out the key and value types from the operand, then declares or assigns the iteration
// variables, then checks the body. A null kt or vt means there is no such type, and ok turns false
// once an error has been reported.
void Checker::rangeStmt(const ast::RangeStmt* s, int ctxFlags) {
  openScope(s);
  Operand x;
  expr(x, s->X);
  const Type* kt = nullptr;
  const Type* vt = nullptr;
  bool ok = true;
  if (!x.invalid()) {
    const Type* u = under(x.type);
    if (isString(x.type)) {
      if (isUntyped(x.type)) {
        x.type = u_.basic(BasicKind::kString);
        updateType(s->X, x.type);
      }
      // Ranging over a string yields an int position and an int32 code point.
      kt = u_.basic(BasicKind::kInt);
      vt = u_.basic(BasicKind::kInt32);
    } else if (isInteger(x.type)) {
      // An untyped constant takes its default type, so in for i := range 10 the variable i is an
      // int. vt stays null, because an integer range has no second value.
      if (isUntyped(x.type)) defaultType(x);
      kt = x.type;
      if (s->Value != nullptr) {
        error(s->Value->pos(), fmt::sprintf("range over %s permits only one iteration variable", operandString(x)));
        ok = false;
      }
    } else if (u != nullptr && u->kind == TypeKind::kArray) {
      kt = u_.basic(BasicKind::kInt);
      // A pointer to an array ranges like the array itself, which the next branch handles; a
      // pointer to anything else falls through to the error.
      vt = static_cast<const Array*>(u)->elem;
    } else if (u != nullptr && u->kind == TypeKind::kPointer && underAs<Array>(static_cast<const Pointer*>(u)->elem)) {
      kt = u_.basic(BasicKind::kInt);
      vt = underAs<Array>(static_cast<const Pointer*>(u)->elem)->elem;
    } else if (u != nullptr && u->kind == TypeKind::kSlice) {
      kt = u_.basic(BasicKind::kInt);
      vt = static_cast<const Slice*>(u)->elem;
    } else if (u != nullptr && u->kind == TypeKind::kMap) {
      kt = static_cast<const Map*>(u)->key;
      vt = static_cast<const Map*>(u)->elem;
    } else if (u != nullptr && u->kind == TypeKind::kSignature) {
      unsupported(s->X->pos(), "range over functions is");
      ok = false;
    } else {
      error(s->X->pos(), fmt::sprintf("cannot range over %s", operandString(x)));
      ok = false;
    }
  } else {
    ok = false;
  }
  const ast::Expr* lhs[2] = {s->Key, s->Value};
  const Type* types[2] = {kt, vt};
  if (s->Tok == Token::kDefine) {
    std::vector<std::pair<const ast::Ident*, Var*>> vars;
    for (int i = 0; i < 2; ++i) {
      if (lhs[i] == nullptr) continue;
      const ast::Ident* id = ast::as<ast::Ident>(lhs[i]);
      if (id == nullptr) {
        error(lhs[i]->pos(), fmt::sprintf("non-name %s on left side of :=", exprString(lhs[i])));
        continue;
      }
      // After an error both variables are still declared, but with an invalid type, so the body
      // can be checked without undefined-name errors.
      const Type* t = ok && types[i] != nullptr ? types[i] : u_.basic(BasicKind::kInvalid);
      Var* v = newLocalVar(id, t);
      vars.emplace_back(id, v);
    }
    // Declared after the operand is checked, so in for x := range x the operand refers to the
    // outer x.
    for (auto& [id, v] : vars) declareVar(scope_, id, v);
  } else if (s->Tok == Token::kAssign) {
    for (int i = 0; i < 2; ++i) {
      if (lhs[i] == nullptr) continue;
      Operand z;
      const Type* t = lhsVar(lhs[i], &z);
      // lhsVar has already run for the target, so its errors appear even when the range operand
      // was bad; just the type comparison is skipped.
      if (t == nullptr || !ok || types[i] == nullptr) continue;
      Operand o;
      o.mode = Mode::kValue;
      o.type = types[i];
      o.expr = lhs[i];
      std::string cause;
      if (!assignableTo(o, t, &cause)) {
        error(lhs[i]->pos(), fmt::sprintf("cannot use %s (value of type %s) as %s value in range clause",
                                          exprString(lhs[i]), typeString(types[i]), typeString(t)));
      }
    }
  }
  stmt(s->Body, (ctxFlags | kBreakOk | kContinueOk) & ~(kFallthroughOk | kInTypeSwitch));
  closeScope();
}

// ---- Terminating statements ----

bool Checker::isTerminatingList(std::span<ast::Stmt* const> list, std::string_view label) {
  size_t n = list.size();
  while (n > 0 && ast::is<ast::EmptyStmt>(list[n - 1])) --n;
  return n > 0 && isTerminating(list[n - 1], label);
}

// Answers whether control can never continue after s. label is the label placed directly on s, or
// empty; hasBreak uses it to recognise a labelled break out of s. Kinds that are not listed, range
// loops among them, do not terminate.
bool Checker::isTerminating(const ast::Stmt* s, std::string_view label) {
  switch (s->kind) {
    case ast::Kind::kReturnStmt: return true;
    case ast::Kind::kBranchStmt: {
      Token t = static_cast<const ast::BranchStmt*>(s)->Tok;
      return t == Token::kGoto || t == Token::kFallthrough;
    }
    case ast::Kind::kExprStmt: {
      const ast::CallExpr* call = ast::as<ast::CallExpr>(ast::unparen(static_cast<const ast::ExprStmt*>(s)->X));
      if (call == nullptr) return false;
      const ast::Ident* id = ast::as<ast::Ident>(ast::unparen(call->Fun));
      if (id == nullptr) return false;
      Object* o = info_.objectOf(id);
      // The name must resolve to the builtin. A user function called panic that shadows it does
      // not end the list.
      return o != nullptr && o->kind == ObjKind::kBuiltin && static_cast<Builtin*>(o)->id == BuiltinId::kPanic;
    }
    case ast::Kind::kLabeledStmt: {
      const ast::LabeledStmt* ls = static_cast<const ast::LabeledStmt*>(s);
      // Handing the label down works for the statement directly below. The block and if cases pass
      // an empty one, because their inner statements do not carry that label.
      return isTerminating(ls->Stmt, ls->Label->Name);
    }
    case ast::Kind::kBlockStmt: return isTerminatingList(static_cast<const ast::BlockStmt*>(s)->List, "");
    case ast::Kind::kIfStmt: {
      const ast::IfStmt* is = static_cast<const ast::IfStmt*>(s);
      // Without an else, control can skip the body, so both branches must exist and terminate.
      return is->Else != nullptr && isTerminating(is->Body, "") && isTerminating(is->Else, "");
    }
    case ast::Kind::kSwitchStmt:
    case ast::Kind::kTypeSwitchStmt: {
      const ast::BlockStmt* body = s->kind == ast::Kind::kSwitchStmt
                                       ? static_cast<const ast::SwitchStmt*>(s)->Body
                                       : static_cast<const ast::TypeSwitchStmt*>(s)->Body;
      bool hasDefault = false;
      for (const ast::Stmt* c : body->List) {
        const ast::CaseClause* cc = ast::as<ast::CaseClause>(c);
        if (cc == nullptr) continue;
        if (cc->List.empty()) hasDefault = true;
        if (!isTerminatingList(cc->Body, "")) {
          // A clause ending in fallthrough continues into the next one.
          size_t n = cc->Body.size();
          while (n > 0 && ast::is<ast::EmptyStmt>(cc->Body[n - 1])) --n;
          const ast::BranchStmt* b = n > 0 ? ast::as<ast::BranchStmt>(cc->Body[n - 1]) : nullptr;
          if (b == nullptr || b->Tok != Token::kFallthrough) return false;
        }
        // One break out of the switch is enough to reach the code after it, even if the clause's
        // last statement terminates.
        for (const ast::Stmt* bs : cc->Body) {
          if (hasBreak(bs, label, true)) return false;
        }
      }
      // Without a default, a value that matches no case would pass straight through the switch.
      return hasDefault;
    }
    case ast::Kind::kForStmt: {
      const ast::ForStmt* f = static_cast<const ast::ForStmt*>(s);
      // A loop ends the list only if it has no condition and nothing breaks out of it. A for with
      // a return in its body but also a condition does not qualify.
      return f->Cond == nullptr && !hasBreak(f->Body, label, true);
    }
    default: return false;
  }
}

// Whether s holds a break that leaves the statement being analysed: an
// unlabelled one outside nested breakable statements (implicit) or one
// naming `label`.
bool Checker::hasBreak(const ast::Stmt* s, std::string_view label, bool implicit) {
  // Accepts null so that the if case can pass a missing else directly.
  if (s == nullptr) return false;
  switch (s->kind) {
    case ast::Kind::kBranchStmt: {
      const ast::BranchStmt* b = static_cast<const ast::BranchStmt*>(s);
      if (b->Tok != Token::kBreak) return false;
      if (b->Label == nullptr) return implicit;
      return !label.empty() && b->Label->Name == label;
    }
    case ast::Kind::kLabeledStmt: return hasBreak(static_cast<const ast::LabeledStmt*>(s)->Stmt, label, implicit);
    case ast::Kind::kBlockStmt:
      for (const ast::Stmt* x : static_cast<const ast::BlockStmt*>(s)->List) {
        if (hasBreak(x, label, implicit)) return true;
      }
      return false;
    case ast::Kind::kIfStmt: {
      const ast::IfStmt* is = static_cast<const ast::IfStmt*>(s);
      return hasBreak(is->Body, label, implicit) || hasBreak(is->Else, label, implicit);
    }
    case ast::Kind::kCaseClause:
      for (const ast::Stmt* x : static_cast<const ast::CaseClause*>(s)->Body) {
        if (hasBreak(x, label, implicit)) return true;
      }
      return false;
    case ast::Kind::kSwitchStmt:
      // Inside a nested switch or loop an unlabelled break leaves that inner statement, so
      // implicit becomes false and only a labelled break counts. In L: for { switch { case c:
      // break L } } the walk reaches the break with label L and returns true, so the loop does not
      // terminate. With no label the walk is skipped, since nothing inside could match.
      return !label.empty() && hasBreak(static_cast<const ast::SwitchStmt*>(s)->Body, label, false);
    case ast::Kind::kTypeSwitchStmt:
      return !label.empty() && hasBreak(static_cast<const ast::TypeSwitchStmt*>(s)->Body, label, false);
    case ast::Kind::kForStmt:
      return !label.empty() && hasBreak(static_cast<const ast::ForStmt*>(s)->Body, label, false);
    case ast::Kind::kRangeStmt:
      return !label.empty() && hasBreak(static_cast<const ast::RangeStmt*>(s)->Body, label, false);
    default: return false;
  }
}

}  // namespace pivrawf::go::types
