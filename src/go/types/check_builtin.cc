// This file implements the built-in functions and the rendering of
// expressions in messages.
#include <algorithm>

#include "base/format.h"
#include "go/types/checker_impl.h"

namespace pivrawf::go::types {

using token::Token;

namespace {

// A function literal counts as well as a call. The callback returns false once either has been
// found, as the answer can no longer change. The len and cap cases use this to decide whether an
// array length may be a constant.
bool containsCall(const ast::Expr* e) {
  bool found = false;
  ast::inspect(e, [&](const ast::Node* n) {
    if (n->kind == ast::Kind::kCallExpr || n->kind == ast::Kind::kFuncLit) found = true;
    return !found;
  });
  return found;
}

}  // namespace

// Checks one call of a built-in and leaves the outcome in x. The mode is set to kInvalid before
// the switch, so each early return reports failure, and a case fills in mode and type only once
// its checks have passed. Arguments that a failing case has not yet looked at are mostly handed to
// useExprs, so that they are still visited.
void Checker::builtin(Operand& x, const ast::CallExpr* call, BuiltinId id) {
  const auto& args = call->Args;
  std::string name = exprString(call->Fun);
  // Counts are checked before any argument is evaluated, which is why a failure passes the whole
  // list to useExprs. Too few arguments are reported at the closing parenthesis, too many at the
  // first extra one.
  auto argCount = [&](size_t min, size_t max) {
    if (args.size() < min) {
      error(call->Rparen, fmt::sprintf("not enough arguments for %s (expected %d, found %d)", exprString(call), min,
                                       args.size()));
      useExprs(args);
      return false;
    }
    if (args.size() > max) {
      error(args[max]->pos(), fmt::sprintf("too many arguments for %s (expected %d, found %d)", exprString(call), max,
                                           args.size()));
      useExprs(args);
      return false;
    }
    return true;
  };
  // Only append accepts a spread argument, so the other cases below need not look at
  // call->Ellipsis.
  if (token::isValid(call->Ellipsis) && id != BuiltinId::kAppend) {
    error(call->Ellipsis, fmt::sprintf("invalid operation: invalid use of ... with built-in %s", name));
    useExprs(args);
    x.mode = Mode::kInvalid;
    return;
  }
  x.mode = Mode::kInvalid;
  switch (id) {
    case BuiltinId::kAppend: {
      // SIZE_MAX means no upper limit; append(s) with nothing to add is valid.
      if (!argCount(1, SIZE_MAX)) return;
      Operand s;
      expr(s, args[0]);
      if (s.invalid()) {
        // args[0] has already been through expr, so only the remaining arguments are handed on.
        useExprs(std::vector<ast::Expr*>(args.begin() + 1, args.end()));
        return;
      }
      const Slice* sl = underAs<Slice>(s.type);
      if (sl == nullptr) {
        // Untyped nil has no slice type to append to and gets its own message. The isUntyped test
        // comes first because the cast to Basic depends on it.
        if (isUntyped(s.type) && static_cast<const Basic*>(s.type)->basic == BasicKind::kUntypedNil) {
          error(args[0]->pos(), "first argument to append must be a typed slice; found untyped nil");
        } else {
          error(args[0]->pos(), fmt::sprintf("invalid argument: %s (first argument to append must be a slice; have %s)",
                                             exprString(args[0]), operandString(s)));
        }
        useExprs(std::vector<ast::Expr*>(args.begin() + 1, args.end()));
        return;
      }
      if (token::isValid(call->Ellipsis)) {
        // The spread form takes exactly a slice and one more argument, so append(s, a, b...) is
        // rejected.
        if (args.size() != 2) {
          error(call->Ellipsis, "can only use ... with final argument in list");
          useExprs(std::vector<ast::Expr*>(args.begin() + 1, args.end()));
          return;
        }
        Operand y;
        expr(y, args[1]);
        if (y.invalid()) return;
        const Basic* eb = underAs<Basic>(sl->elem);
        // Go's special case append(b, "text"...) lets a string be spread into a byte slice. An
        // untyped string constant is given type string here, since it does not go through
        // assignment.
        if (eb != nullptr && eb->basic == BasicKind::kUint8 && isString(y.type)) {
          if (isUntyped(y.type)) convertUntyped(y, u_.basic(BasicKind::kString));
        } else {
          // A spread argument is matched against the whole slice type, whereas the loop below
          // matches single values against the element type.
          assignment(y, s.type, "argument to append");
          if (y.invalid()) return;
        }
      } else {
        // A value that does not fit the element type does not end the loop, so later arguments are
        // still checked and the call keeps its slice type.
        for (size_t i = 1; i < args.size(); ++i) {
          Operand y;
          exprWithHint(y, args[i], sl->elem);
          assignment(y, sl->elem, "argument to append");
        }
      }
      x.mode = Mode::kValue;
      // The result has the operand's own type rather than its underlying slice, so appending to a
      // defined slice type yields that same defined type.
      x.type = s.type;
      return;
    }
    case BuiltinId::kCap:
    case BuiltinId::kLen: {
      if (!argCount(1, 1)) return;
      Operand a;
      expr(a, args[0]);
      if (a.invalid()) return;
      const Type* u = under(a.type);
      bool constant = false;
      constant::Value val;
      bool ok = false;
      // Only len accepts a string. For cap, a string goes on to the next branch, matches none of
      // the kinds there and ends in the error below.
      if (isString(a.type) && id == BuiltinId::kLen) {
        ok = true;
        if (a.mode == Mode::kConstant) {
          constant = true;
          // The length is in bytes, not runes, so len("é") is 2 in UTF-8.
          val = constant::Value::integer(static_cast<int64_t>(a.val.stringVal().size()));
        } else if (isUntyped(a.type)) {
          defaultType(a);
        }
      } else if (u != nullptr) {
        const Array* arr = as<Array>(u);
        if (arr == nullptr) {
          // A pointer to an array is accepted as if it were the array, so len(p) works for p of
          // type *[4]int.
          if (const Pointer* p = as<Pointer>(u)) arr = underAs<Array>(p->elem);
        }
        if (arr != nullptr) {
          ok = true;
          // The array's type already fixes its length, but the result is constant only when
          // nothing in the argument has to run. Thus len([3]int{1, 2, 3}) is the constant 3, while
          // len(f()) is an ordinary int value even if f returns [3]int.
          if (!containsCall(args[0])) {
            constant = true;
            val = constant::Value::integer(arr->len);
          }
        } else if (u->kind == TypeKind::kSlice || (u->kind == TypeKind::kMap && id == BuiltinId::kLen)) {
          ok = true;
        }
      }
      if (!ok) {
        error(args[0]->pos(), fmt::sprintf("invalid argument: %s for built-in %s", operandString(a), name));
        return;
      }
      x.mode = constant ? Mode::kConstant : Mode::kValue;
      x.val = val;
      // Even a constant length is a typed int, unlike the untyped constant a literal would give.
      x.type = u_.basic(BasicKind::kInt);
      return;
    }
    case BuiltinId::kClear: {
      if (!argCount(1, 1)) return;
      Operand a;
      expr(a, args[0]);
      if (a.invalid()) return;
      const Type* u = under(a.type);
      if (u == nullptr || (u->kind != TypeKind::kMap && u->kind != TypeKind::kSlice)) {
        error(args[0]->pos(), fmt::sprintf("invalid argument: %s cannot be cleared", operandString(a)));
        return;
      }
      // kNoValue marks a successful call that yields nothing, as opposed to kInvalid, which marks
      // a failed one.
      x.mode = Mode::kNoValue;
      return;
    }
    case BuiltinId::kCopy: {
      if (!argCount(2, 2)) return;
      Operand dst, src;
      // Both operands are evaluated before either is tested, so errors in the source are found
      // even when the destination is bad.
      expr(dst, args[0]);
      expr(src, args[1]);
      if (dst.invalid() || src.invalid()) return;
      const Slice* ds = underAs<Slice>(dst.type);
      if (ds == nullptr) {
        error(args[0]->pos(), fmt::sprintf("invalid argument: copy expects slice arguments; found %s and %s",
                                           operandString(dst), operandString(src)));
        return;
      }
      const Basic* eb = underAs<Basic>(ds->elem);
      // As with append, a string may be the source for a byte slice. It has no element type to
      // compare, so it bypasses the slice checks in the other branch.
      if (isString(src.type) && eb != nullptr && eb->basic == BasicKind::kUint8) {
        if (isUntyped(src.type)) convertUntyped(src, u_.basic(BasicKind::kString));
      } else {
        const Slice* ss = underAs<Slice>(src.type);
        if (ss == nullptr) {
          error(args[0]->pos(), fmt::sprintf("invalid argument: copy expects slice arguments; found %s and %s",
                                             operandString(dst), operandString(src)));
          return;
        }
        // Element types are compared by address, which relies on identical types sharing one Type
        // object. The slice types themselves may differ, as copy needs only equal elements.
        if (ss->elem != ds->elem) {
          error(args[0]->pos(), fmt::sprintf("invalid argument: arguments to copy %s and %s have different element types %s and %s",
                                             operandString(dst), operandString(src), typeString(ds->elem),
                                             typeString(ss->elem)));
          return;
        }
      }
      x.mode = Mode::kValue;
      x.type = u_.basic(BasicKind::kInt);
      return;
    }
    case BuiltinId::kDelete: {
      if (!argCount(2, 2)) return;
      Operand m;
      expr(m, args[0]);
      if (m.invalid()) {
        // argCount has ensured two arguments, so this one-element span is exactly the key that has
        // not been checked yet.
        useExprs(std::span(args.data() + 1, 1));
        return;
      }
      const Map* mt = underAs<Map>(m.type);
      if (mt == nullptr) {
        error(args[0]->pos(), fmt::sprintf("invalid argument: %s is not a map", operandString(m)));
        useExprs(std::span(args.data() + 1, 1));
        return;
      }
      Operand k;
      exprWithHint(k, args[1], mt->key);
      // The key must be assignable to the map's key type, the same rule a map index follows, so an
      // untyped constant can serve as the key of a typed map.
      assignment(k, mt->key, "argument to delete");
      if (k.invalid()) return;
      x.mode = Mode::kNoValue;
      return;
    }
    case BuiltinId::kMake: {
      // argCount is not used here because the permitted number of arguments depends on the type,
      // which has to be resolved from args[0] first.
      if (args.empty()) {
        error(call->Rparen, fmt::sprintf("not enough arguments for %s (expected 1, found 0)", exprString(call)));
        return;
      }
      const Type* t = typExpr(args[0]);
      const Type* u = under(t);
      // A type that did not resolve ends the case without a further message here; the size
      // arguments are still visited.
      if (u == nullptr || (t->kind == TypeKind::kBasic && static_cast<const Basic*>(t)->basic == BasicKind::kInvalid)) {
        useExprs(std::vector<ast::Expr*>(args.begin() + 1, args.end()));
        return;
      }
      size_t min = 1;
      // The counts include the type itself. A slice needs a length, so make([]int) is rejected
      // with one argument where two are required, while a map may omit its size and takes at most
      // one.
      if (u->kind == TypeKind::kSlice) {
        min = 2;
      } else if (u->kind != TypeKind::kMap) {
        error(args[0]->pos(), fmt::sprintf("invalid argument: cannot make %s; type must be slice, map, or channel",
                                           exprString(args[0])));
        useExprs(std::vector<ast::Expr*>(args.begin() + 1, args.end()));
        return;
      }
      size_t max = u->kind == TypeKind::kSlice ? 3 : 2;
      if (args.size() < min || args.size() > max) {
        error(call->pos(), fmt::sprintf("invalid operation: %s expects %d or %d arguments; found %d",
                                        exprString(call), min, max, args.size()));
        useExprs(std::vector<ast::Expr*>(args.begin() + 1, args.end()));
        return;
      }
      // Holds the length and capacity when they are known constants; -1 means the value is unknown
      // until run time.
      int64_t sizes[2] = {-1, -1};
      for (size_t i = 1; i < args.size(); ++i) {
        Operand a;
        expr(a, args[i]);
        if (a.invalid()) return;
        // An untyped constant needs an integral value, not an integer spelling: 2.0 is accepted,
        // 2.5 is reported as truncated. The test comes before the conversion so that this message
        // is the one shown.
        if (a.mode == Mode::kConstant && isUntyped(a.type)) {
          if (!a.val.isIntegral() || !isNumeric(a.type)) {
            error(args[i]->pos(), fmt::sprintf("%s truncated to int", operandString(a)));
            return;
          }
          convertUntyped(a, u_.basic(BasicKind::kInt));
          if (a.invalid()) return;
        }
        // Typed sizes may have any integer type, such as uint8, and are not converted to int.
        if (!isInteger(a.type)) {
          error(args[i]->pos(), fmt::sprintf("cannot convert %s to type int", operandString(a)));
          return;
        }
        if (a.mode == Mode::kConstant) {
          auto v = a.val.toInt();
          // Only a constant can be found negative here; the sign of a variable is not known to the
          // checker.
          if (v && v->negative()) {
            error(args[i]->pos(), fmt::sprintf("invalid argument: index %s must not be negative", operandString(a)));
            return;
          }
          if (v && v->fitsInt64()) sizes[i - 1] = v->toInt64();
        }
      }
      // Compares only when both values are known: make([]int, 10, 5) gives {10, 5} and is
      // rejected, while make([]int, n, 5) leaves the first at -1 and passes. A map sets at most
      // the first entry, so it never fails here.
      if (sizes[0] >= 0 && sizes[1] >= 0 && sizes[0] > sizes[1]) {
        error(args[1]->pos(), fmt::sprintf("invalid argument: length and capacity swapped"));
        return;
      }
      x.mode = Mode::kValue;
      x.type = t;
      return;
    }
    case BuiltinId::kMax:
    case BuiltinId::kMin: {
      if (!argCount(1, SIZE_MAX)) return;
      // The operands are kept because the common type is known only after all have been seen, and
      // each is then converted to it.
      std::vector<Operand> ops(args.size());
      for (size_t i = 0; i < args.size(); ++i) {
        expr(ops[i], args[i]);
        if (ops[i].invalid()) return;
        if (!(isNumeric(ops[i].type) || isString(ops[i].type))) {
          error(args[i]->pos(), fmt::sprintf("invalid argument: %s cannot be ordered", operandString(ops[i])));
          return;
        }
      }
      // Find the common type: a typed operand decides, else the largest untyped kind.
      const Type* common = nullptr;
      for (const Operand& o : ops) {
        if (!isUntyped(o.type)) {
          // Typed operands must agree exactly, but untyped ones are skipped, so min(x, 2) takes
          // the type of x.
          if (common != nullptr && common != o.type) {
            error(o.expr->pos(), fmt::sprintf("invalid argument: mismatched types %s (previous argument) and %s (type of %s)",
                                              typeString(common), typeString(o.type), exprString(o.expr)));
            return;
          }
          common = o.type;
        }
      }
      // With no typed operand, strings and numbers may not mix, and among numbers the kind with
      // the highest enumerator wins. This depends on the order of BasicKind: min(1, 2.5) becomes
      // an untyped float only if that kind comes after untyped int.
      if (common == nullptr) {
        common = ops[0].type;
        for (const Operand& o : ops) {
          if (isString(o.type) != isString(common)) {
            error(o.expr->pos(), fmt::sprintf("invalid argument: mismatched types %s (previous argument) and %s (type of %s)",
                                              typeString(common), typeString(o.type), exprString(o.expr)));
            return;
          }
          if (static_cast<const Basic*>(o.type)->basic > static_cast<const Basic*>(common)->basic) common = o.type;
        }
      }
      bool allConst = true;
      for (Operand& o : ops) {
        convertUntyped(o, common);
        if (o.invalid()) return;
        if (o.mode != Mode::kConstant) allConst = false;
      }
      // When each operand is constant, the call is folded and stays a constant. If none was typed,
      // the result stays untyped as well, so it can still adapt to its context.
      if (allConst) {
        constant::Value best = ops[0].val;
        for (size_t i = 1; i < ops.size(); ++i) {
          bool less = constant::compare(ops[i].val, static_cast<int>(Token::kLss), best);
          // For min, a candidate replaces best when it is less; for max, when it is not less and
          // not equal. With max(3, 7), 7 < 3 is false, which matches id == kMin being false, and
          // the values differ, so best becomes 7. Equal values keep the earlier one.
          if ((id == BuiltinId::kMin) == less && !constant::compare(ops[i].val, static_cast<int>(Token::kEql), best)) {
            best = ops[i].val;
          }
        }
        x.mode = Mode::kConstant;
        x.val = best;
        x.type = common;
        return;
      }
      if (isUntyped(common)) {
        // Non-constant operands are typed; unreachable, but keep a type.
        common = u_.basic(BasicKind::kInt);
      }
      x.mode = Mode::kValue;
      x.type = common;
      return;
    }
    case BuiltinId::kNew: {
      if (!argCount(1, 1)) return;
      const Type* t = typExpr(args[0]);
      // An unresolved type must stop here, or the result would be a pointer to an invalid type.
      if (t->kind == TypeKind::kBasic && static_cast<const Basic*>(t)->basic == BasicKind::kInvalid) return;
      x.mode = Mode::kValue;
      x.type = u_.pointer(t);
      return;
    }
    case BuiltinId::kPanic: {
      if (!argCount(1, 1)) return;
      Operand a;
      expr(a, args[0]);
      if (a.invalid()) return;
      // The argument is treated as assigned to a parameter of type any, so it follows the ordinary
      // assignment rules instead of a list of permitted types.
      assignment(a, u_.anyType(), "argument to panic");
      if (a.invalid()) return;
      x.mode = Mode::kNoValue;
      return;
    }
    case BuiltinId::kPrint:
    case BuiltinId::kPrintln: {
      for (const ast::Expr* arg : args) {
        Operand a;
        expr(a, arg);
        // A bad argument is skipped rather than ending the case, so each argument is checked and
        // the call still counts as yielding no value.
        if (a.invalid()) continue;
        if (isUntyped(a.type) && static_cast<const Basic*>(a.type)->basic == BasicKind::kUntypedNil) {
          error(arg->pos(), "use of untyped nil in argument to built-in print");
          continue;
        }
        // An untyped constant has no parameter type to take here, so it gets its default type; the
        // literal 1 becomes an int.
        defaultType(a);
      }
      x.mode = Mode::kNoValue;
      return;
    }
    case BuiltinId::kRecover: {
      if (!argCount(0, 0)) return;
      // Marks the enclosing function as one that calls recover. func_ is null when no function is
      // being checked, and then there is nothing to mark.
      if (func_ != nullptr) func_->hasRecover = true;
      x.mode = Mode::kValue;
      x.type = u_.anyType();
      return;
    }
    // Any other built-in is reported as unsupported, and x keeps the invalid mode set before the
    // switch.
    default: unsupported(call->pos(), "this built-in function is"); return;
  }
}

// ---- Expression strings ----

namespace {

// Declared ahead because writeFieldList and writeSig call writeExpr, which in turn calls them for
// function, struct and interface types.
void writeExpr(std::string& out, const ast::Expr* e, int depth);

// Names that share a type are written as a group, "a, b int", and a field without names is just
// its type. The separator is ", " for parameters and "; " for struct fields.
void writeFieldList(std::string& out, const ast::FieldList* fl, std::string_view sep, int depth) {
  if (fl == nullptr) return;
  for (size_t i = 0; i < fl->List.size(); ++i) {
    if (i > 0) out += sep;
    const ast::Field* f = fl->List[i];
    for (size_t k = 0; k < f->Names.size(); ++k) {
      if (k > 0) out += ", ";
      out += f->Names[k]->Name;
    }
    if (!f->Names.empty()) out += ' ';
    writeExpr(out, f->Type, depth);
  }
}

// Writes no "func" itself, so that interface methods can put their name directly before the
// parentheses.
void writeSig(std::string& out, const ast::FuncType* ft, int depth) {
  out += '(';
  writeFieldList(out, ft->Params, ", ", depth);
  out += ')';
  if (ft->Results == nullptr || ft->Results->List.empty()) return;
  out += ' ';
  const ast::FieldList* r = ft->Results;
  // A single unnamed result needs no parentheses, as in "func() error". A named result or several
  // are wrapped, as in "func() (n int, err error)".
  if (r->List.size() == 1 && r->List[0]->Names.empty()) {
    writeExpr(out, r->List[0]->Type, depth);
    return;
  }
  out += '(';
  writeFieldList(out, r, ", ", depth);
  out += ')';
}

void writeExpr(std::string& out, const ast::Expr* e, int depth) {
  // Absent parts write nothing, and several cases below rely on it: missing slice bounds give
  // "s[:]", a missing array length gives "[]T", and a literal without a type gives only its
  // braces.
  if (e == nullptr) return;
  // Bounds the recursion on deeply nested expressions. The outermost call has depth 0, so levels 0
  // to 64 are written and anything deeper is cut to one ellipsis.
  if (depth > 64) {
    out += "…";
    return;
  }
  // depth is passed by value, so it measures nesting only; a long argument list does not use up
  // the limit.
  ++depth;
  switch (e->kind) {
    case ast::Kind::kIdent: out += static_cast<const ast::Ident*>(e)->Name; return;
    case ast::Kind::kEllipsis:
      out += "...";
      writeExpr(out, static_cast<const ast::Ellipsis*>(e)->Elt, depth);
      return;
    case ast::Kind::kBasicLit: out += static_cast<const ast::BasicLit*>(e)->Value; return;
    case ast::Kind::kFuncLit:
      out += "func";
      writeSig(out, static_cast<const ast::FuncLit*>(e)->Type, depth);
      out += " {…}";
      return;
    case ast::Kind::kCompositeLit: {
      const ast::CompositeLit* c = static_cast<const ast::CompositeLit*>(e);
      writeExpr(out, c->Type, depth);
      // Elements are left out to keep messages short, but an empty literal remains distinguishable
      // from a filled one.
      out += c->Elts.empty() ? "{}" : "{…}";
      return;
    }
    case ast::Kind::kParenExpr:
      out += '(';
      writeExpr(out, static_cast<const ast::ParenExpr*>(e)->X, depth);
      out += ')';
      return;
    case ast::Kind::kSelectorExpr:
      writeExpr(out, static_cast<const ast::SelectorExpr*>(e)->X, depth);
      out += '.';
      out += static_cast<const ast::SelectorExpr*>(e)->Sel->Name;
      return;
    case ast::Kind::kIndexExpr:
      writeExpr(out, static_cast<const ast::IndexExpr*>(e)->X, depth);
      out += '[';
      writeExpr(out, static_cast<const ast::IndexExpr*>(e)->Index, depth);
      out += ']';
      return;
    case ast::Kind::kIndexListExpr: {
      const ast::IndexListExpr* il = static_cast<const ast::IndexListExpr*>(e);
      writeExpr(out, il->X, depth);
      out += '[';
      for (size_t i = 0; i < il->Indices.size(); ++i) {
        if (i > 0) out += ", ";
        writeExpr(out, il->Indices[i], depth);
      }
      out += ']';
      return;
    }
    case ast::Kind::kSliceExpr: {
      const ast::SliceExpr* s = static_cast<const ast::SliceExpr*>(e);
      writeExpr(out, s->X, depth);
      out += '[';
      writeExpr(out, s->Low, depth);
      out += ':';
      writeExpr(out, s->High, depth);
      // Slice3, not the presence of Max, decides whether the second colon is written.
      if (s->Slice3) {
        out += ':';
        writeExpr(out, s->Max, depth);
      }
      out += ']';
      return;
    }
    case ast::Kind::kTypeAssertExpr: {
      const ast::TypeAssertExpr* t = static_cast<const ast::TypeAssertExpr*>(e);
      writeExpr(out, t->X, depth);
      out += ".(";
      // A null type stands for the x.(type) form of a type switch.
      if (t->Type == nullptr) out += "type";
      else writeExpr(out, t->Type, depth);
      out += ')';
      return;
    }
    case ast::Kind::kCallExpr: {
      const ast::CallExpr* c = static_cast<const ast::CallExpr*>(e);
      writeExpr(out, c->Fun, depth);
      out += '(';
      for (size_t i = 0; i < c->Args.size(); ++i) {
        if (i > 0) out += ", ";
        writeExpr(out, c->Args[i], depth);
      }
      // The spread mark belongs to the call rather than to an argument, so it is added after the
      // last one, as in "f(a, xs...)".
      if (token::isValid(c->Ellipsis)) out += "...";
      out += ')';
      return;
    }
    case ast::Kind::kStarExpr:
      out += '*';
      writeExpr(out, static_cast<const ast::StarExpr*>(e)->X, depth);
      return;
    case ast::Kind::kUnaryExpr:
      out += token::toString(static_cast<const ast::UnaryExpr*>(e)->Op);
      writeExpr(out, static_cast<const ast::UnaryExpr*>(e)->X, depth);
      return;
    case ast::Kind::kBinaryExpr: {
      const ast::BinaryExpr* b = static_cast<const ast::BinaryExpr*>(e);
      writeExpr(out, b->X, depth);
      out += ' ';
      out += token::toString(b->Op);
      out += ' ';
      writeExpr(out, b->Y, depth);
      return;
    }
    case ast::Kind::kKeyValueExpr:
      writeExpr(out, static_cast<const ast::KeyValueExpr*>(e)->Key, depth);
      out += ": ";
      writeExpr(out, static_cast<const ast::KeyValueExpr*>(e)->Value, depth);
      return;
    case ast::Kind::kArrayType: {
      const ast::ArrayType* a = static_cast<const ast::ArrayType*>(e);
      out += '[';
      // An Ellipsis node without an element type as the length yields "[...]T" through the
      // kEllipsis case.
      writeExpr(out, a->Len, depth);
      out += ']';
      writeExpr(out, a->Elt, depth);
      return;
    }
    case ast::Kind::kStructType:
      out += "struct{";
      writeFieldList(out, static_cast<const ast::StructType*>(e)->Fields, "; ", depth);
      out += '}';
      return;
    case ast::Kind::kFuncType:
      out += "func";
      writeSig(out, static_cast<const ast::FuncType*>(e), depth);
      return;
    case ast::Kind::kInterfaceType: {
      const ast::InterfaceType* it = static_cast<const ast::InterfaceType*>(e);
      out += "interface{";
      for (size_t i = 0; i < it->Methods->List.size(); ++i) {
        if (i > 0) out += "; ";
        const ast::Field* f = it->Methods->List[i];
        // An entry with a name is a method, written like "Close() error"; one without is an
        // embedded type and is written as an ordinary expression.
        if (!f->Names.empty()) {
          out += f->Names[0]->Name;
          if (const ast::FuncType* ft = ast::as<ast::FuncType>(f->Type)) writeSig(out, ft, depth);
        } else {
          writeExpr(out, f->Type, depth);
        }
      }
      out += '}';
      return;
    }
    case ast::Kind::kMapType:
      out += "map[";
      writeExpr(out, static_cast<const ast::MapType*>(e)->Key, depth);
      out += ']';
      writeExpr(out, static_cast<const ast::MapType*>(e)->Value, depth);
      return;
    case ast::Kind::kChanType:
      out += "chan ";
      writeExpr(out, static_cast<const ast::ChanType*>(e)->Value, depth);
      return;
    default: out += "BadExpr"; return;
  }
}

}  // namespace

// Returns an empty string for a null expression.
std::string exprString(const ast::Expr* e) {
  std::string out;
  writeExpr(out, e, 0);
  return out;
}

}  // namespace pivrawf::go::types
