// This file implements type expressions, expressions, untyped constant
// conversion and assignability.
#include <span>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>

#include "base/format.h"
#include "base/strings.h"
#include "go/strconv.h"
#include "go/types/checker_impl.h"

namespace pivrawf::go::types {

using token::Token;

namespace {

// The value of a string literal that needs no unquoting: a raw string
// without carriage returns, or an interpreted one without escapes that is
// valid UTF-8 (what unquote would return, as a view of the literal).
std::optional<std::string_view> plainStringLiteral(std::string_view lit) {
  // The size test has to come first: a lone quote has length 1, its front and back are the same
  // character, and lit.size() - 2 would wrap around. For an empty literal it also keeps back() and
  // front() from being called on nothing.
  if (lit.size() < 2 || lit.back() != lit.front()) return std::nullopt;
  std::string_view inner = lit.substr(1, lit.size() - 2);
  bool ascii = true;
  if (lit.front() == '`') {
    for (char c : inner) {
      if (c == '`' || c == '\r') return std::nullopt;
    }
    return inner;
  }
  if (lit.front() != '"') return std::nullopt;
  // Eight bytes at a time: a word passes when none of its bytes is '"',
  // '\\' or '\n'; bytes from 0x80 up only clear `ascii`.
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  // XOR turns a byte equal to b into 0, and subtracting 1 from a zero byte sets its high bit; `~y`
  // discards bytes whose high bit was set beforehand. For '"' (0x22) a matching byte becomes 0x00,
  // then 0xFF after the subtraction, so the test hits. A borrow can also flag the byte above a
  // real match, but with no match there is no borrow, so the yes-or-no answer stays right.
  auto hasByte = [](uint64_t w, uint8_t b) {
    uint64_t y = w ^ (kOnes * b);
    return ((y - kOnes) & ~y & kHigh) != 0;
  };
  auto wordPasses = [&](size_t at) {
    uint64_t w;
    std::memcpy(&w, inner.data() + at, 8);
    ascii &= (w & kHigh) == 0;
    return !hasByte(w, '"') && !hasByte(w, '\\') && !hasByte(w, '\n');
  };
  size_t i = 0;
  for (; i + 8 <= inner.size(); i += 8) {
    if (!wordPasses(i)) return std::nullopt;
  }
  // With 11 bytes inside the quotes the loop reads bytes 0 to 7 and stops at i = 8; this step then
  // reads bytes 3 to 10, overlapping five that already passed. Reading at offset 8 instead would
  // run past the end of the view. Contents shorter than 8 bytes skip both steps and go through the
  // byte loop below.
  if (i < inner.size() && inner.size() >= 8) {
    // The last, partly seen word, read again whole.
    if (!wordPasses(inner.size() - 8)) return std::nullopt;
    i = inner.size();
  }
  for (; i < inner.size(); ++i) {
    char c = inner[i];
    if (c == '"' || c == '\\' || c == '\n') return std::nullopt;
    ascii &= static_cast<unsigned char>(c) < 0x80;
  }
  // Pure ASCII is valid UTF-8, so the slower check runs only if some byte was 0x80 or above.
  // Returning nullopt for invalid bytes does not reject the literal; it sends the caller to the
  // general route through unquote.
  if (!ascii && !str::validUTF8(inner)) return std::nullopt;
  return inner;
}

// The common constants that a basic type holds exactly as they are: a
// string for a string type, a small integer for a signed integer type
// (what representableConst accepts without changing the value).
bool fitsAsIs(const constant::Value& v, const Basic* t) {
  // A false result does not mean that the constant is unrepresentable, just that this quick test
  // cannot tell: 5 for a uint8 gives false here and is then accepted by representableConst. A true
  // result must mean that the value needs no rounding, because assignment then leaves x.val
  // untouched.
  BasicKind k = t->basic;
  if (v.kind() == constant::Value::Kind::kString) return k == BasicKind::kString || k == BasicKind::kUntypedString;
  if (v.kind() != constant::Value::Kind::kInt) return false;
  if (k != BasicKind::kInt && k != BasicKind::kInt64 && k != BasicKind::kInt32) return false;
  const constant::BigInt& i = v.intVal();
  if (!i.fitsInt64()) return false;
  int64_t x = i.toInt64();
  // For the 32-bit type the range is closed at both ends, so 2147483647 passes and 2147483648 does
  // not. The two wider kinds need nothing beyond the int64 test above.
  return k != BasicKind::kInt32 || (x >= INT32_MIN && x <= INT32_MAX);
}

std::string_view modeString(Mode m) {
  switch (m) {
    case Mode::kInvalid: return "invalid operand";
    case Mode::kNoValue: return "no value";
    case Mode::kBuiltin: return "built-in";
    case Mode::kTypeExpr: return "type";
    case Mode::kConstant: return "constant";
    case Mode::kVariable: return "variable";
    case Mode::kMapIndex: return "map index expression";
    case Mode::kValue: return "value";
    case Mode::kCommaOk: return "comma, ok expression";
  }
  return "";
}

bool isNamedOrBasic(const Type* t) { return t->kind == TypeKind::kNamed || t->kind == TypeKind::kBasic; }

std::string_view opName(Token op) {
  switch (op) {
    case Token::kAdd: return "addition";
    case Token::kSub: return "subtraction";
    case Token::kMul: return "multiplication";
    case Token::kShl: return "shift";
    default: return "operation";
  }
}

}  // namespace

std::string Checker::operandString(const Operand& x) const {
  // Untyped nil is printed as the bare word, before the general layout is built. Other operands
  // read like "x (variable of type int)", or like "c (constant 5 of type int)" for a named
  // constant; without an expression the parentheses are dropped.
  if (x.mode == Mode::kValue && x.type != nullptr && x.type->kind == TypeKind::kBasic &&
      static_cast<const Basic*>(x.type)->basic == BasicKind::kUntypedNil) {
    return "nil";
  }
  std::string expr = x.expr != nullptr ? exprString(x.expr) : "";
  std::string buf;
  if (!expr.empty()) buf = expr + " (";
  bool hasType = false;
  switch (x.mode) {
    case Mode::kInvalid:
    case Mode::kNoValue:
    case Mode::kBuiltin:
    case Mode::kTypeExpr: break;
    default:
      if (x.type != nullptr) {
        // For an untyped operand the type name goes before the mode, and hasType stays false so
        // that no "of type" phrase follows.
        if (isUntyped(x.type)) {
          buf += static_cast<const Basic*>(x.type)->name;
          buf += ' ';
          break;
        }
        hasType = true;
      }
  }
  buf += modeString(x.mode);
  if (x.mode == Mode::kConstant) {
    std::string s = x.val.toString();
    // A literal's text is often its value as well, so the value is added only where it differs
    // from the expression: `1` is not described as "1 (... constant 1)", while a constant c with
    // the value 5 shows the 5.
    if (s != expr) buf += " " + s;
  }
  if (hasType) {
    if (x.type->kind == TypeKind::kBasic && static_cast<const Basic*>(x.type)->basic == BasicKind::kInvalid) {
      buf += " with invalid type";
    } else {
      buf += " of type " + typeString(x.type);
    }
  }
  if (!expr.empty()) buf += ')';
  return buf;
}

// ---- Recording ----

void Checker::record(const Operand& x) {
  // An operand without an expression has no key in info_.types, so there is nothing to store.
  // Otherwise the entry is overwritten, which is what lets a later conversion replace the untyped
  // type that rawExpr recorded first.
  if (x.expr == nullptr) return;
  TypeAndValue& tv = info_.types[x.expr];
  tv.mode = x.mode;
  tv.type = x.type;
  if (x.mode == Mode::kConstant) {
    // tv.val points at an element of info_.constants, so that container has to keep its elements
    // in place while it grows. On a second recording the existing element is updated through the
    // pointer instead of adding another one, so holders of the pointer see the converted or
    // rounded value.
    if (tv.val != nullptr) {
      // Recorded again with a new type: the value mostly stays as it was.
      if (!tv.val->sameAs(x.val)) *const_cast<constant::Value*>(tv.val) = x.val;
    } else {
      tv.val = &info_.constants.emplace_back(x.val);
    }
  }
}

// Shortcut for a string literal whose destination has a string type: it writes the entry that
// exprWithHint followed by assignment would leave, without building an Operand. A null result
// means that the shortcut does not apply and nothing was recorded, so the caller must take the
// ordinary route. The destination may be a named string type; its underlying type is tested, but t
// itself is recorded.
TypeAndValue* Checker::plainStringInto(const ast::Expr* e, const Type* t) {
  if (e->kind != ast::Kind::kBasicLit || t == nullptr) return nullptr;
  const ast::BasicLit* lit = static_cast<const ast::BasicLit*>(e);
  if (lit->Kind != Token::kString) return nullptr;
  const Type* tu = t->kind == TypeKind::kBasic ? t : under(t);
  if (tu == nullptr || tu->kind != TypeKind::kBasic || static_cast<const Basic*>(tu)->basic != BasicKind::kString) {
    return nullptr;
  }
  std::optional<std::string_view> plain = plainStringLiteral(lit->Value);
  if (!plain) return nullptr;
  TypeAndValue& tv = info_.types[e];
  tv.mode = Mode::kConstant;
  tv.type = t;
  constant::Value* v = tv.val != nullptr ? const_cast<constant::Value*>(tv.val) : &info_.constants.emplace_back();
  // The constant holds a view into the literal's source text and not a copy, so the source must
  // outlive info_.
  v->setStringView(*plain);
  tv.val = v;
  return &tv;
}

// Gives an already recorded expression its final type. A constant needs just its own entry
// changed, whereas a pending untyped value hands the type down to its operands. For `var x int64 =
// 1<<n + 2` the addition, the shift and both constants 1 and 2 become int64, while n keeps its own
// type. The value in the entry is not touched; callers that round it use record as well.
void Checker::updateType(const ast::Expr* e, const Type* t) {
  TypeAndValue* tv = info_.types.find(e);
  // An untyped value that is not a constant (a shift of an untyped
  // constant by a variable count, and operations on such shifts) takes
  // its type from the context, and so do its operands, as in Go.
  bool pending = tv != nullptr && tv->mode != Mode::kConstant && tv->type != nullptr && isUntyped(tv->type) &&
                 !isUntyped(t);
  if (tv != nullptr) tv->type = t;
  // Parentheses pass the type inward whether or not the outer entry was pending, because the inner
  // expression has an entry of its own that must agree with the outer one.
  if (const ast::ParenExpr* p = ast::as<ast::ParenExpr>(e)) {
    updateType(p->X, t);
    return;
  }
  if (!pending) return;
  if (const ast::UnaryExpr* u = ast::as<ast::UnaryExpr>(e)) {
    updateType(u->X, t);
  } else if (const ast::BinaryExpr* b = ast::as<ast::BinaryExpr>(e)) {
    if (token::precedence(b->Op) == 3) return;  // a comparison: its operands have their own types
    if (b->Op == Token::kShl || b->Op == Token::kShr) {
      // Whether a shift with a variable count is valid is known only once the context supplies a
      // type. With `var f float64 = 1 << n` the shift itself was accepted earlier as an untyped
      // value, and the error comes from here. The count on the right is left alone because its
      // type does not depend on the result.
      if (!isInteger(t)) {
        error(b->pos(), fmt::sprintf("invalid operation: %s (shift of type %s)", exprString(b), typeString(t)));
        return;
      }
      updateType(b->X, t);
      return;
    }
    updateType(b->X, t);
    updateType(b->Y, t);
  }
}

// ---- Types ----

const Type* Checker::typExpr(const ast::Expr* e) { return typExprInternal(e, nullptr); }

// Turns a type expression into a type. Failures give the invalid basic type, not null, so callers
// can go on building and comparing kinds without a null test. Some failures return at once and
// leave no entry; a case that ends in break is recorded below as a type expression, even where t
// is the invalid type.
const Type* Checker::typExprInternal(const ast::Expr* e, const Named* def) {
  (void)def;
  const Type* t = nullptr;
  switch (e->kind) {
    case ast::Kind::kIdent:
    case ast::Kind::kSelectorExpr: {
      Operand x;
      if (e->kind == ast::Kind::kIdent) {
        ident(x, static_cast<const ast::Ident*>(e), true);
      } else {
        selector(x, static_cast<const ast::SelectorExpr*>(e));
      }
      if (x.invalid()) return u_.basic(BasicKind::kInvalid);
      if (x.mode != Mode::kTypeExpr) {
        error(e->pos(), fmt::sprintf("%s is not a type", exprString(e)));
        return u_.basic(BasicKind::kInvalid);
      }
      t = x.type;
      break;
    }
    case ast::Kind::kParenExpr: t = typExprInternal(static_cast<const ast::ParenExpr*>(e)->X, def); break;
    case ast::Kind::kArrayType: {
      const ast::ArrayType* a = static_cast<const ast::ArrayType*>(e);
      if (a->Len == nullptr) {
        t = u_.slice(typExpr(a->Elt));
      } else if (ast::is<ast::Ellipsis>(a->Len)) {
        error(a->Len->pos(), "invalid use of [...] array (outside a composite literal)");
        // The element type is visited although the array is already rejected, so that errors
        // inside it are reported and its names are resolved.
        typExpr(a->Elt);
        t = u_.basic(BasicKind::kInvalid);
      } else {
        // The length is checked before the element type, which fixes the order of their errors. A
        // negative n is arrayLength's failure signal; 0 is a valid length and must not be mistaken
        // for it.
        int64_t n = arrayLength(a->Len);
        const Type* elem = typExpr(a->Elt);
        t = n < 0 ? static_cast<const Type*>(u_.basic(BasicKind::kInvalid)) : u_.array(n, elem);
      }
      break;
    }
    case ast::Kind::kStructType: t = structType(static_cast<const ast::StructType*>(e)); break;
    case ast::Kind::kStarExpr: t = u_.pointer(typExpr(static_cast<const ast::StarExpr*>(e)->X)); break;
    case ast::Kind::kFuncType: {
      const ast::FuncType* ft = static_cast<const ast::FuncType*>(e);
      if (ft->TypeParams != nullptr) unsupported(ft->TypeParams->Opening, "generic functions are");
      t = funcType(ft, nullptr, nullptr, nullptr);
      break;
    }
    case ast::Kind::kInterfaceType: t = interfaceType(static_cast<const ast::InterfaceType*>(e)); break;
    case ast::Kind::kMapType: {
      const ast::MapType* m = static_cast<const ast::MapType*>(e);
      const Type* k = typExpr(m->Key);
      const Type* v = typExpr(m->Value);
      // A key that is already the invalid type is excused, since its own error has been reported.
      // The map type is still built after a bad key, so later uses of it do not cause a chain of
      // further errors.
      if (under(k) != nullptr && !comparable(k) && !(k->kind == TypeKind::kBasic &&
                                                      static_cast<const Basic*>(k)->basic == BasicKind::kInvalid)) {
        error(m->Key->pos(), fmt::sprintf("invalid map key type %s", typeString(k)));
      }
      t = u_.map(k, v);
      break;
    }
    case ast::Kind::kChanType: unsupported(e->pos(), "channels are"); return u_.basic(BasicKind::kInvalid);
    case ast::Kind::kIndexExpr:
    case ast::Kind::kIndexListExpr: unsupported(e->pos(), "generic types are"); return u_.basic(BasicKind::kInvalid);
    case ast::Kind::kEllipsis:
      error(e->pos(), "invalid use of ...");
      return u_.basic(BasicKind::kInvalid);
    default:
      error(e->pos(), fmt::sprintf("%s is not a type", exprString(e)));
      return u_.basic(BasicKind::kInvalid);
  }
  TypeAndValue& tv = info_.types[e];
  tv.mode = Mode::kTypeExpr;
  tv.type = t;
  return t;
}

// Returns the length, or -1 once an error has been reported or the operand was already invalid.
// The test works on the integral value of the constant and admits 0 up to and including 2147483648
// (1 << 31); 2147483649 is refused. An untyped length is then settled as int in the recorded
// types.
int64_t Checker::arrayLength(const ast::Expr* e) {
  Operand x;
  expr(x, e);
  if (x.invalid()) return -1;
  if (x.mode != Mode::kConstant) {
    error(e->pos(), fmt::sprintf("array length %s must be constant", exprString(e)));
    return -1;
  }
  auto i = x.val.toInt();
  if (!isNumeric(x.type) || !i || !i->fitsInt64() || i->negative() || i->toInt64() > (int64_t{1} << 31)) {
    error(e->pos(), fmt::sprintf("invalid array length %s", exprString(e)));
    return -1;
  }
  if (isUntyped(x.type)) updateType(e, u_.basic(BasicKind::kInt));
  return i->toInt64();
}

// Builds the field list in source order. Indices into this list are what selections and struct
// literals use later, so a redeclared field is reported but still appended, and several names
// sharing one type become separate fields.
const Type* Checker::structType(const ast::StructType* st) {
  std::vector<StructField> fields;
  std::set<std::string_view> names;
  for (const ast::Field* f : st->Fields->List) {
    const Type* t = typExpr(f->Type);
    std::string_view tag;
    if (f->Tag != nullptr) {
      auto s = go::unquote(f->Tag->Value);
      // The unquoted tag is a temporary string while StructField receives a view, so the text has
      // to be stored through u_ first. A tag that cannot be unquoted becomes the empty string
      // here.
      tag = u_.text(s ? *s : std::string());
    }
    auto add = [&](std::string_view name, token::Pos pos, bool embedded) {
      // The blank name may occur any number of times, so it is kept out of the set; any other name
      // must be new.
      if (name != "_" && !names.insert(name).second) {
        error(pos, fmt::sprintf("%s redeclared", std::string(name)));
      }
      fields.push_back(StructField{name, t, embedded, tag});
    };
    if (f->Names.empty()) {
      const ast::Expr* te = f->Type;
      // An embedded field is named after its type without the pointer or the package: both `*T`
      // and `pkg.T` give a field named T. Any other form leaves the name empty and is rejected
      // below without adding a field.
      if (const ast::StarExpr* s = ast::as<ast::StarExpr>(te)) te = s->X;
      std::string_view name;
      if (const ast::Ident* id = ast::as<ast::Ident>(te)) name = id->Name;
      else if (const ast::SelectorExpr* se = ast::as<ast::SelectorExpr>(te)) name = se->Sel->Name;
      if (name.empty()) {
        error(f->Type->pos(), "invalid embedded field type");
        continue;
      }
      if (as<Pointer>(t) != nullptr && as<Pointer>(under(as<Pointer>(t)->elem)) != nullptr) {
        error(f->Type->pos(), "embedded field type cannot be a pointer to a pointer");
      }
      add(name, f->Type->pos(), true);
    } else {
      for (const ast::Ident* id : f->Names) add(id->Name, id->NamePos, false);
    }
  }
  return u_.structType(std::move(fields));
}

const Type* Checker::interfaceType(const ast::InterfaceType* it) {
  std::vector<Method> methods;
  std::set<std::string_view> names;
  for (const ast::Field* f : it->Methods->List) {
    if (!f->Names.empty()) {
      const ast::FuncType* ft = ast::as<ast::FuncType>(f->Type);
      if (ft == nullptr) continue;
      const Signature* sig = funcType(ft, nullptr, nullptr, nullptr);
      for (const ast::Ident* id : f->Names) {
        // A set shared by declared and embedded methods keeps names unique in the result. A
        // repeated declaration is an error and is not added, which leaves the first signature in
        // place.
        if (!names.insert(id->Name).second) {
          error(id->NamePos, fmt::sprintf("duplicate method %s", std::string(id->Name)));
          continue;
        }
        methods.push_back(Method{id->Name, sig});
      }
      continue;
    }
    const ast::Expr* te = f->Type;
    if (ast::is<ast::BinaryExpr>(te) || ast::is<ast::UnaryExpr>(te)) {
      unsupported(te->pos(), "type constraints (generics) are");
      continue;
    }
    const Type* t = typExpr(te);
    const Interface* emb = underAs<Interface>(t);
    if (emb == nullptr) {
      if (!(t->kind == TypeKind::kBasic && static_cast<const Basic*>(t)->basic == BasicKind::kInvalid)) {
        unsupported(te->pos(), "type constraints (generics) are");
      }
      continue;
    }
    for (const Method& m : emb->methods) {
      // Methods that arrive through embedding may overlap: if two embedded interfaces both list
      // Close, the first one is kept and the second is skipped without an error.
      if (names.insert(m.name).second) methods.push_back(m);
    }
  }
  return u_.interface(std::move(methods));
}

// Resolves a signature, and on request creates the variables for it. Callers that need just the
// type pass null for the three out parameters; funcLit passes real lists, whose variables then
// serve the function body. The lists run parallel to the types, one entry per name, so `a, b int`
// gives two entries, and an unnamed parameter gets one variable named "_".
const Signature* Checker::funcType(const ast::FuncType* ft, std::vector<Var*>* params, std::vector<Var*>* results,
                                   bool* namedResults) {
  std::vector<const Type*> ptypes, rtypes;
  bool variadic = false;
  const auto& plist = ft->Params->List;
  for (size_t i = 0; i < plist.size(); ++i) {
    const ast::Field* f = plist[i];
    const Type* t;
    if (const ast::Ellipsis* el = ast::as<ast::Ellipsis>(f->Type)) {
      const Type* elem = el->Elt != nullptr ? typExpr(el->Elt) : u_.basic(BasicKind::kInvalid);
      // A `...T` parameter has the type []T in the signature. Code that matches single arguments
      // must therefore take the element type of the last parameter, as arguments does. In a wrong
      // position the slice type is kept but the signature is not marked variadic.
      t = u_.slice(elem);
      if (i + 1 != plist.size() || f->Names.size() > 1) {
        error(el->EllipsisPos, "can only use ... with final parameter in list");
      } else {
        variadic = true;
      }
    } else {
      t = typExpr(f->Type);
    }
    size_t n = f->Names.empty() ? 1 : f->Names.size();
    for (size_t k = 0; k < n; ++k) {
      ptypes.push_back(t);
      if (params != nullptr) {
        Var* v = u_.make<Var>();
        v->isParam = true;
        v->type = t;
        v->pkg = pkg_;
        if (!f->Names.empty()) {
          v->name = f->Names[k]->Name;
          v->pos = f->Names[k]->NamePos;
          info_.defs[f->Names[k]] = v;
        } else {
          v->name = "_";
          v->pos = f->Type->pos();
        }
        params->push_back(v);
      }
    }
  }
  if (ft->Results != nullptr) {
    for (const ast::Field* f : ft->Results->List) {
      const Type* t = typExpr(f->Type);
      if (ast::is<ast::Ellipsis>(f->Type)) error(f->Type->pos(), "can only use ... with final parameter in list");
      size_t n = f->Names.empty() ? 1 : f->Names.size();
      // Reported per function: one named result is enough to set the flag, and it is left
      // untouched otherwise, so the caller has to initialise it to false.
      if (!f->Names.empty() && namedResults != nullptr) *namedResults = true;
      for (size_t k = 0; k < n; ++k) {
        rtypes.push_back(t);
        if (results != nullptr) {
          Var* v = u_.make<Var>();
          v->isParam = true;
          v->type = t;
          v->pkg = pkg_;
          if (!f->Names.empty()) {
            v->name = f->Names[k]->Name;
            v->pos = f->Names[k]->NamePos;
            info_.defs[f->Names[k]] = v;
          } else {
            v->name = "_";
            v->pos = f->Type->pos();
          }
          results->push_back(v);
        }
      }
    }
  }
  return u_.signature(std::move(ptypes), std::move(rtypes), variadic);
}

// ---- Untyped conversion and assignability ----

bool Checker::representableConst(const constant::Value& v, const Basic* t, constant::Value* rounded) {
  BasicKind k = t->basic;
  if (k == BasicKind::kInvalid) return true;
  // An invalid type and an unknown value both count as fitting, because whatever produced them has
  // been dealt with elsewhere and a second message would add nothing.
  if (v.kind() == constant::Value::Kind::kUnknown) return true;
  if (k == BasicKind::kBool || k == BasicKind::kUntypedBool) return v.kind() == constant::Value::Kind::kBool;
  if (k == BasicKind::kString || k == BasicKind::kUntypedString) return v.kind() == constant::Value::Kind::kString;
  if (v.kind() != constant::Value::Kind::kInt && v.kind() != constant::Value::Kind::kFloat) return false;
  if (isInteger(t)) {
    auto i = v.toInt();
    if (!i) return false;
    if (k == BasicKind::kUntypedInt || k == BasicKind::kUntypedRune) {
      if (rounded) *rounded = constant::Value::integer(*i);
      return true;
    }
    int bits = basicBits(k);
    if (isUnsigned(t)) {
      // For unsigned types the bit length is the whole range test: 255 has 8 bits and fits uint8,
      // 256 has 9 and does not. Negative values have to be excluded separately because the bit
      // length says nothing about the sign.
      if (i->negative() || i->bitLen() > static_cast<size_t>(bits)) return false;
    } else {
      if (!i->fitsInt64()) return false;
      int64_t x = i->toInt64();
      if (bits < 64) {
        // For 8 bits lim is 128, which admits -128 to 127. The shift is limited to widths below
        // 64; at 64 bits the fitsInt64 test above already is the range check.
        int64_t lim = int64_t{1} << (bits - 1);
        if (x < -lim || x >= lim) return false;
      }
    }
    if (rounded) *rounded = constant::Value::integer(*i);
    return true;
  }
  if (isFloat(t)) {
    if (k == BasicKind::kUntypedFloat) {
      if (rounded) *rounded = v.toFloat();
      return true;
    }
    if (k == BasicKind::kFloat64) {
      // Integers and dyadic fractions that fit the mantissa stay exact.
      const constant::BigInt& num = v.intVal();
      // A fraction is exact if its numerator has at most 53 bits and its denominator is a power of
      // two, which d & (d - 1) == 0 tests. 1/2 passes (2 & 1 is 0) and keeps its exact form; 1/10
      // fails (10 & 9 is 8) and is rounded to the nearest double below. Returning here leaves
      // `rounded` unset, so the caller keeps the value it has.
      bool exact = v.kind() == constant::Value::Kind::kInt ? num.bitLen() <= 53
                                                          : num.bitLen() <= 53 && v.denominator().bitLen() <= 54 &&
                                                                (constant::BigInt::bitAnd(v.denominator(), v.denominator() - constant::BigInt::fromInt(1))).isZero();
      if (exact) return true;
    }
    double d = v.toDouble();
    if (k == BasicKind::kFloat32) {
      // Narrowing to float and back to double rounds the constant to float32 precision, and a
      // value too large for the type shows up as infinity: 1e39 is rejected here although it is a
      // valid float64.
      float f = static_cast<float>(d);
      if (std::isinf(f)) return false;
      d = f;
    }
    if (std::isinf(d)) return false;
    if (rounded) *rounded = constant::Value::fromDouble(d);
    return true;
  }
  return false;
}

// Reports the cause in the words Go uses ("truncated", "overflows").
bool Checker::representable(Operand& x, const Basic* t, std::string* cause) {
  constant::Value r;
  // On success x.val may be replaced by the rounded value, so callers that must keep the original
  // pass a copy. On failure x is unchanged.
  if (representableConst(x.val, t, &r)) {
    if (r.known()) x.val = r;
    return true;
  }
  if (cause != nullptr) {
    if (isNumeric(x.type) && isNumeric(t)) {
      // Examples: 1.5 to int gives "truncated", 300 to uint8 gives "overflows", and 1e30 to int64
      // gives "overflows" too because the value is integral and merely too large. If either side
      // is not numeric the cause is empty, which convertUntyped takes as a plain failed
      // conversion. It compares these exact words, so changing them here changes which message is
      // printed.
      if (!isInteger(x.type) && isInteger(t) && !x.val.isIntegral()) {
        *cause = "truncated";
      } else {
        *cause = "overflows";
      }
    } else {
      cause->clear();
    }
  }
  return false;
}

// Gives an untyped operand the type it has when the context names none, for instance int for 1 and
// int32 for 'a'. Typed and invalid operands come back unchanged, and so does untyped nil, which
// has no default. x.expr must be set, since errors and updates go through it.
void Checker::defaultType(Operand& x) {
  if (!isUntyped(x.type) || x.invalid()) return;
  const Basic* b = static_cast<const Basic*>(x.type);
  const Type* t = nullptr;
  switch (b->basic) {
    case BasicKind::kUntypedBool: t = u_.basic(BasicKind::kBool); break;
    case BasicKind::kUntypedInt: t = u_.basic(BasicKind::kInt); break;
    case BasicKind::kUntypedRune: t = u_.basic(BasicKind::kInt32); break;
    case BasicKind::kUntypedFloat: t = u_.basic(BasicKind::kFloat64); break;
    case BasicKind::kUntypedString: t = u_.basic(BasicKind::kString); break;
    default: return;
  }
  if (x.mode == Mode::kConstant) {
    std::string cause;
    // The default type can be too small for the constant: 1 << 70 is a fine untyped integer but
    // does not fit int. The operand then becomes invalid and callers have to test for that.
    if (!representable(x, static_cast<const Basic*>(t), &cause)) {
      error(x.expr->pos(), fmt::sprintf("cannot use %s as %s value in %s (%s)", operandString(x), typeString(t),
                                        "assignment", cause.empty() ? "overflows" : cause));
      x.mode = Mode::kInvalid;
      return;
    }
  }
  x.type = t;
  updateType(x.expr, t);
  record(x);
}

// Converts an untyped operand to `target` where the context requires it
// (the other operand of a binary operation). Errors are reported here.
void Checker::convertUntyped(Operand& x, const Type* target) {
  if (x.invalid() || !isUntyped(x.type) || target == nullptr) return;
  if (isUntyped(target)) {
    // Both untyped: the larger numeric kind wins.
    const Basic* xb = static_cast<const Basic*>(x.type);
    const Basic* tb = static_cast<const Basic*>(target);
    if (isNumeric(xb) && isNumeric(tb)) {
      // This relies on the order of the BasicKind enumerators for the untyped numeric kinds. Just
      // x is raised, so binary calls this function in both directions: for 1 + 2.5 the first call
      // makes the 1 an untyped float, and the second finds equal kinds and changes nothing.
      if (xb->basic < tb->basic) {
        x.type = target;
        updateType(x.expr, target);
      }
      return;
    }
    if (xb->basic != tb->basic) {
      error(x.expr->pos(), fmt::sprintf("cannot convert %s to type %s", operandString(x), typeString(target)));
      x.mode = Mode::kInvalid;
    }
    return;
  }
  const Type* tu = under(target);
  if (tu == nullptr) return;
  if (const Basic* tb = as<Basic>(tu)) {
    if (tb->basic == BasicKind::kInvalid) {
      x.mode = Mode::kInvalid;
      return;
    }
    if (x.mode == Mode::kConstant) {
      std::string cause;
      // representable may round x.val to the target type; the record call at the end then stores
      // the rounded value together with the new type.
      if (!representable(x, tb, &cause)) {
        if (cause.empty()) {
          error(x.expr->pos(), fmt::sprintf("cannot convert %s to type %s", operandString(x), typeString(target)));
        } else if (cause == "truncated") {
          error(x.expr->pos(), fmt::sprintf("%s truncated to %s", operandString(x), typeString(target)));
        } else {
          error(x.expr->pos(), fmt::sprintf("%s overflows %s", operandString(x), typeString(target)));
        }
        x.mode = Mode::kInvalid;
        return;
      }
    } else {
      const Basic* xb = static_cast<const Basic*>(x.type);
      bool ok = (xb->basic == BasicKind::kUntypedBool && isBoolean(tb)) ||
                (xb->basic == BasicKind::kUntypedNil && false) ||
                ((xb->basic == BasicKind::kUntypedInt || xb->basic == BasicKind::kUntypedRune ||
                  xb->basic == BasicKind::kUntypedFloat) && isNumeric(tb)) ||
                (xb->basic == BasicKind::kUntypedString && isString(tb));
      if (!ok) {
        error(x.expr->pos(), fmt::sprintf("cannot convert %s to type %s", operandString(x), typeString(target)));
        x.mode = Mode::kInvalid;
        return;
      }
    }
  } else if (as<Interface>(tu) != nullptr) {
    // Nil takes the interface type itself, whereas another untyped operand gets its default type.
    // After comparing an interface with 1, the 1 is therefore an int and not an interface value.
    if (static_cast<const Basic*>(x.type)->basic == BasicKind::kUntypedNil) {
      x.type = target;
      updateType(x.expr, target);
      record(x);
      return;
    }
    defaultType(x);
    return;
  } else if (static_cast<const Basic*>(x.type)->basic == BasicKind::kUntypedNil) {
    if (!hasNil(target)) {
      error(x.expr->pos(), fmt::sprintf("cannot convert %s to type %s", operandString(x), typeString(target)));
      x.mode = Mode::kInvalid;
      return;
    }
  } else {
    error(x.expr->pos(), fmt::sprintf("cannot convert %s to type %s", operandString(x), typeString(target)));
    x.mode = Mode::kInvalid;
    return;
  }
  x.type = target;
  updateType(x.expr, target);
  record(x);
}

// An empty string means that t implements the interface. The more specific reasons are tried
// first: a method that exists only on the pointer, then one with a different signature, and
// finally one that is missing altogether.
std::string Checker::implementsCause(const Type* t, const Interface* iface, const Type* ifaceType) {
  auto m = missingMethod(t, iface);
  if (!m) return "";
  std::string cause = typeString(t) + " does not implement " + typeString(ifaceType);
  if (m->pointerReceiver) return cause + " (method " + std::string(m->name) + " has pointer receiver)";
  if (m->wrongType) return cause + " (wrong type for method " + std::string(m->name) + ")";
  return cause + " (missing method " + std::string(m->name) + ")";
}

// Tests assignability without reporting or recording; an explanation is put into `cause` in some
// cases, so callers must cope with an empty one. Types are compared by address, which works
// because identical types are interned. For an untyped constant the call may round x.val through
// representable, so it is not a pure query.
bool Checker::assignableTo(Operand& x, const Type* t, std::string* cause) {
  const Type* v = x.type;
  if (v == t) return true;
  const Type* vu = under(v);
  const Type* tu = under(t);
  if (vu == nullptr || tu == nullptr) return false;
  if (isUntyped(v)) {
    const Basic* vb = static_cast<const Basic*>(v);
    // Untyped operands are decided completely in this block. Among non-constant ones just booleans
    // and nil can pass here; untyped numbers from shifts are converted by convertUntyped or
    // assignment beforehand.
    if (vb->basic == BasicKind::kUntypedNil) return hasNil(t);
    if (const Basic* tb = as<Basic>(tu)) {
      if (x.mode == Mode::kConstant) return representable(x, tb, cause);
      if (vb->basic == BasicKind::kUntypedBool) return isBoolean(tb);
      return false;
    }
    if (const Interface* it = as<Interface>(tu)) return it->methods.empty();
    return false;
  }
  // Equal underlying types are enough if at least one side is neither named nor basic. With `type
  // A []int` and `type B []int`, a []int may be assigned to A, but an A may not be assigned to B.
  if (vu == tu && (!isNamedOrBasic(v) || !isNamedOrBasic(t)) && vu->kind != TypeKind::kBasic) return true;
  if (const Interface* it = as<Interface>(tu)) {
    std::string c = implementsCause(v, it, t);
    if (c.empty()) return true;
    if (cause != nullptr) *cause = c;
    return false;
  }
  return false;
}

// Checks x against the destination type, reports failures with the text of ctx, and leaves x
// invalid after an error. An untyped operand is converted to t and recorded; a typed one is
// checked and keeps its own type, so a concrete value assigned to an interface still shows its
// concrete type. x.expr must be set.
void Checker::assignment(Operand& x, const Type* t, Context ctx) {
  singleValue(x);
  if (x.invalid()) return;
  if (x.mode == Mode::kTypeExpr || x.mode == Mode::kBuiltin || x.mode == Mode::kNoValue) {
    if (x.mode == Mode::kNoValue) {
      error(x.expr->pos(), fmt::sprintf("%s used as value", operandString(x)));
    } else if (x.mode == Mode::kBuiltin) {
      error(x.expr->pos(), fmt::sprintf("%s must be called", operandString(x)));
    } else {
      error(x.expr->pos(), fmt::sprintf("%s is not an expression", operandString(x)));
    }
    x.mode = Mode::kInvalid;
    return;
  }
  // An invalid destination makes the operand invalid without a message, since the fault lies in
  // the type and not in the value.
  if (t == nullptr || (t->kind == TypeKind::kBasic && static_cast<const Basic*>(t)->basic == BasicKind::kInvalid)) {
    x.mode = Mode::kInvalid;
    return;
  }
  if (isUntyped(x.type)) {
    const Type* target = t;
    const Basic* xb = static_cast<const Basic*>(x.type);
    // An untyped value going into an interface first gets its default type and then leaves this
    // block, so that the general test below can check its methods. The other branches here finish
    // the assignment and return.
    if (isInterface(t) && xb->basic != BasicKind::kUntypedNil) {
      defaultType(x);
      if (x.invalid()) return;
    } else if (xb->basic == BasicKind::kUntypedNil) {
      if (!hasNil(t)) {
        error(x.expr->pos(), fmt::sprintf("cannot use nil as %s value in %s", typeString(t), ctx.str()));
        x.mode = Mode::kInvalid;
        return;
      }
      x.type = t;
      updateType(x.expr, t);
      record(x);
      return;
    } else if (const Basic* tb = underAs<Basic>(t)) {
      std::string cause;
      if (x.mode == Mode::kConstant && fitsAsIs(x.val, tb)) {
        // Representable without rounding: the value stays as it is.
      } else if (x.mode == Mode::kConstant) {
        constant::Value rounded;
        if (!isConstType(t) || !representableConst(x.val, tb, &rounded)) {
          // The test runs on a copy because its sole purpose is the reason for the message; x has
          // to stay as written so that operandString shows the original constant.
          Operand y = x;
          representable(y, tb, &cause);
          std::string msg = fmt::sprintf("cannot use %s as %s value in %s", operandString(x), typeString(t),
                                         ctx.str());
          if (!cause.empty()) msg += " (" + cause + ")";
          error(x.expr->pos(), msg);
          x.mode = Mode::kInvalid;
          return;
        }
        if (rounded.known()) x.val = std::move(rounded);
      } else if (!(xb->basic == BasicKind::kUntypedBool && isBoolean(tb)) &&
                 !((xb->basic == BasicKind::kUntypedInt || xb->basic == BasicKind::kUntypedRune ||
                    xb->basic == BasicKind::kUntypedFloat) &&
                   isNumeric(tb))) {
        error(x.expr->pos(), fmt::sprintf("cannot use %s as %s value in %s", operandString(x), typeString(t),
                                          ctx.str()));
        x.mode = Mode::kInvalid;
        return;
      }
      x.type = target;
      updateType(x.expr, target);
      record(x);
      return;
    } else {
      error(x.expr->pos(), fmt::sprintf("cannot use %s as %s value in %s", operandString(x), typeString(t),
                                        ctx.str()));
      x.mode = Mode::kInvalid;
      return;
    }
  }
  std::string cause;
  if (!assignableTo(x, t, &cause)) {
    std::string msg =
        fmt::sprintf("cannot use %s as %s value in %s", operandString(x), typeString(t), ctx.str());
    if (!cause.empty()) msg += ": " + cause;
    error(x.expr->pos(), msg);
    x.mode = Mode::kInvalid;
  }
}

// A call with two or more results is represented as a value of tuple type, so this is the test
// that keeps such a call out of places that take one value. Code that accepts several results must
// use rawExpr, which does not call it.
void Checker::singleValue(Operand& x) {
  if (x.mode == Mode::kValue && x.type != nullptr && x.type->kind == TypeKind::kTuple) {
    const Tuple* t = static_cast<const Tuple*>(x.type);
    error(x.expr->pos(), fmt::sprintf("multiple-value %s (value of type %s) in single-value context", exprString(x.expr),
                                      typeString(t)));
    x.mode = Mode::kInvalid;
  }
}

// ---- Expressions ----

void Checker::rawExpr(Operand& x, const ast::Expr* e, const Type* hint) {
  x.mode = Mode::kInvalid;
  x.expr = nullptr;
  x.type = nullptr;
  if (x.val.known()) x.val = constant::Value();
  x.builtin = BuiltinId::kLen;
  exprInternal(x, e, hint);
  // Evaluation of nested parts may have left another expression in x.expr, so it is set again
  // here, before record uses it as the key.
  x.expr = e;
  record(x);
}

void Checker::exprOrType(Operand& x, const ast::Expr* e) {
  rawExpr(x, e, nullptr);
  singleValue(x);
  if (x.mode == Mode::kNoValue) {
    error(e->pos(), fmt::sprintf("%s used as value or type", operandString(x)));
    x.mode = Mode::kInvalid;
  }
}

void Checker::expr(Operand& x, const ast::Expr* e) { exprWithHint(x, e, nullptr); }

// The strict entry point: after it x is either a single usable value or invalid with an error
// reported. The hint does not convert anything, so callers with a destination type still have to
// call assignment.
void Checker::exprWithHint(Operand& x, const ast::Expr* e, const Type* hint) {
  rawExpr(x, e, hint);
  singleValue(x);
  switch (x.mode) {
    case Mode::kNoValue:
      error(e->pos(), fmt::sprintf("%s used as value", operandString(x)));
      x.mode = Mode::kInvalid;
      break;
    case Mode::kBuiltin:
      error(e->pos(), fmt::sprintf("%s must be called", operandString(x)));
      x.mode = Mode::kInvalid;
      break;
    case Mode::kTypeExpr:
      error(e->pos(), fmt::sprintf("%s is not an expression", operandString(x)));
      x.mode = Mode::kInvalid;
      break;
    default: break;
  }
}

void Checker::exprInternal(Operand& x, const ast::Expr* e, const Type* hint) {
  // Invalid is the starting state, so a case that reports an error can simply return; the cases
  // that succeed must set both mode and type.
  x.mode = Mode::kInvalid;
  x.type = u_.basic(BasicKind::kInvalid);
  switch (e->kind) {
    case ast::Kind::kBadExpr: return;
    case ast::Kind::kIdent: ident(x, static_cast<const ast::Ident*>(e), false); return;
    case ast::Kind::kEllipsis: error(e->pos(), "invalid use of ..."); return;
    case ast::Kind::kBasicLit: {
      const ast::BasicLit* lit = static_cast<const ast::BasicLit*>(e);
      switch (lit->Kind) {
        case Token::kInt:
        case Token::kFloat:
        case Token::kChar: {
          constant::Value v = constant::Value::fromLiteral(lit->Value, lit->Kind == Token::kFloat);
          if (!v.known()) {
            error(lit->ValuePos, fmt::sprintf("malformed constant: %s", std::string(lit->Value)));
            return;
          }
          x.mode = Mode::kConstant;
          x.val = v;
          x.type = u_.basic(lit->Kind == Token::kInt     ? BasicKind::kUntypedInt
                            : lit->Kind == Token::kFloat ? BasicKind::kUntypedFloat
                                                         : BasicKind::kUntypedRune);
          return;
        }
        case Token::kString: {
          // The text of a literal without escapes is its value: keep a
          // view of the source, which outlives the checked facts.
          if (std::optional<std::string_view> plain = plainStringLiteral(lit->Value)) {
            x.mode = Mode::kConstant;
            x.val.setStringView(*plain);
            x.type = u_.basic(BasicKind::kUntypedString);
            return;
          }
          auto s = go::unquote(lit->Value);
          if (!s) {
            error(lit->ValuePos, fmt::sprintf("malformed constant: %s", std::string(lit->Value)));
            return;
          }
          x.mode = Mode::kConstant;
          x.val = constant::Value::string(std::move(*s));
          x.type = u_.basic(BasicKind::kUntypedString);
          return;
        }
        case Token::kImag: unsupported(lit->ValuePos, "complex numbers are"); return;
        default: return;
      }
    }
    case ast::Kind::kFuncLit: funcLit(x, static_cast<const ast::FuncLit*>(e)); return;
    case ast::Kind::kCompositeLit: compositeLit(x, static_cast<const ast::CompositeLit*>(e), hint); return;
    case ast::Kind::kParenExpr: {
      Operand y;
      // The inner expression is evaluated through rawExpr so that it gets its own entry in the
      // recorded types; the caller's rawExpr then adds one for the parentheses. Passing the hint
      // on keeps a literal with an omitted type working inside them.
      rawExpr(y, static_cast<const ast::ParenExpr*>(e)->X, hint);
      x = y;
      return;
    }
    case ast::Kind::kSelectorExpr: selector(x, static_cast<const ast::SelectorExpr*>(e)); return;
    case ast::Kind::kIndexExpr: indexExpr(x, static_cast<const ast::IndexExpr*>(e)); return;
    case ast::Kind::kIndexListExpr: unsupported(e->pos(), "generic instantiations are"); return;
    case ast::Kind::kSliceExpr: sliceExpr(x, static_cast<const ast::SliceExpr*>(e)); return;
    case ast::Kind::kTypeAssertExpr: {
      const ast::TypeAssertExpr* ta = static_cast<const ast::TypeAssertExpr*>(e);
      if (ta->Type == nullptr) {
        error(e->pos(), "use of .(type) outside type switch");
        return;
      }
      typeAssertion(x, ta);
      return;
    }
    case ast::Kind::kCallExpr: callExpr(x, static_cast<const ast::CallExpr*>(e)); return;
    case ast::Kind::kStarExpr: {
      const ast::StarExpr* s = static_cast<const ast::StarExpr*>(e);
      exprOrType(x, s->X);
      if (x.invalid()) return;
      // `*X` has two readings: for a type it forms the pointer type, for a value it dereferences.
      // The second yields a variable however the pointer was obtained, so `*f()` can be assigned
      // to.
      if (x.mode == Mode::kTypeExpr) {
        x.type = u_.pointer(x.type);
        return;
      }
      if (isUntyped(x.type) && static_cast<const Basic*>(x.type)->basic == BasicKind::kUntypedNil) {
        error(e->pos(), "invalid operation: cannot indirect nil");
        x.mode = Mode::kInvalid;
        return;
      }
      const Pointer* p = underAs<Pointer>(x.type);
      if (p == nullptr) {
        error(e->pos(), fmt::sprintf("invalid operation: cannot indirect %s", operandString(x)));
        x.mode = Mode::kInvalid;
        return;
      }
      x.mode = Mode::kVariable;
      x.type = p->elem;
      return;
    }
    case ast::Kind::kUnaryExpr: unary(x, static_cast<const ast::UnaryExpr*>(e), hint); return;
    case ast::Kind::kBinaryExpr: {
      const ast::BinaryExpr* b = static_cast<const ast::BinaryExpr*>(e);
      binary(x, e, b->X, b->Y, b->Op, b->OpPos);
      return;
    }
    case ast::Kind::kKeyValueExpr: error(e->pos(), "unexpected key:value expression"); return;
    case ast::Kind::kArrayType:
    case ast::Kind::kStructType:
    case ast::Kind::kFuncType:
    case ast::Kind::kInterfaceType:
    case ast::Kind::kMapType:
    case ast::Kind::kChanType: {
      const Type* t = typExpr(e);
      x.mode = Mode::kTypeExpr;
      x.type = t;
      if (t->kind == TypeKind::kBasic && static_cast<const Basic*>(t)->basic == BasicKind::kInvalid) {
        x.mode = Mode::kInvalid;
      }
      return;
    }
    default: error(e->pos(), fmt::sprintf("%s is not an expression", exprString(e))); return;
  }
}

void Checker::ident(Operand& x, const ast::Ident* id, bool wantType) {
  (void)wantType;
  x.mode = Mode::kInvalid;
  x.type = u_.basic(BasicKind::kInvalid);
  if (id->Name == "_") {
    error(id->NamePos, "cannot use _ as value");
    return;
  }
  Object* obj = scope_->lookupParent(id->Name);
  if (obj == nullptr) {
    if (id->Name == "complex64" || id->Name == "complex128") {
      unsupported(id->NamePos, "complex numbers are");
    } else if (id->Name == "comparable") {
      unsupported(id->NamePos, "type constraints (generics) are");
    } else {
      error(id->NamePos, fmt::sprintf("undefined: %s", std::string(id->Name)));
    }
    return;
  }
  // The use is recorded before the kind is looked at, so the identifier is linked to its object
  // even where the use turns out to be wrong.
  info_.uses[id] = obj;
  if (out_.host != nullptr && obj->pkg == out_.host) dotImportUsed_ = true;
  switch (obj->kind) {
    case ObjKind::kPkgName:
      error(id->NamePos, fmt::sprintf("use of package %s without selector", std::string(obj->name)));
      static_cast<PkgName*>(obj)->used = true;
      return;
    case ObjKind::kConst: {
      // The declaration has to be resolved first, because it supplies the type and value read
      // below; a constant may be used in the source ahead of its declaration.
      objDecl(obj);
      Const* c = static_cast<Const*>(obj);
      // The predeclared iota is recognised by having no package, so a constant that a program
      // itself names iota is treated like any other. iota_ points at the current value inside a
      // constant declaration and is null elsewhere.
      if (c->pkg == nullptr && c->name == "iota") {
        if (iota_ == nullptr) {
          error(id->NamePos, "cannot use iota outside constant declaration");
          return;
        }
        x.val = *iota_;
      } else {
        x.val = c->val;
      }
      if (c->type == nullptr) return;
      if (c->type->kind == TypeKind::kBasic && static_cast<const Basic*>(c->type)->basic == BasicKind::kInvalid) return;
      x.mode = Mode::kConstant;
      x.type = c->type;
      return;
    }
    case ObjKind::kTypeName:
      objDecl(obj);
      if (obj->type == nullptr) return;
      x.mode = Mode::kTypeExpr;
      x.type = obj->type;
      return;
    case ObjKind::kVar: {
      Var* v = static_cast<Var*>(obj);
      if (v->packageLevel) {
        objDecl(obj);
        // Package-level variables and functions of the package being checked are entered as
        // dependencies of the current declaration. Local variables are not, and decl_ may be null,
        // in which case there is nothing to attach them to.
        if (decl_ != nullptr && v->pkg == pkg_) decl_->deps.insert(v);
      }
      v->used = true;
      if (v->owner != nullptr && v->owner != func_) {
        v->escapes = true;
        // A captured variable must be handed down through every function literal between its owner
        // and its use. If h is nested in g and g in f, and h uses a variable of f, both h and g
        // list it. emplace assigns the next free position and fails for a variable that is already
        // listed, so captureIndex and captured stay in step and the order is that of first use.
        for (FuncInfo* f = func_; f != nullptr && f != v->owner; f = f->outer) {
          if (f->captureIndex.emplace(v, static_cast<int>(f->captured.size())).second) f->captured.push_back(v);
        }
      }
      if (v->type == nullptr) return;
      x.mode = Mode::kVariable;
      x.type = v->type;
      return;
    }
    case ObjKind::kFunc:
      objDecl(obj);
      if (decl_ != nullptr && obj->pkg == pkg_) decl_->deps.insert(obj);
      if (obj->type == nullptr) return;
      x.mode = Mode::kValue;
      x.type = obj->type;
      return;
    case ObjKind::kBuiltin: {
      Builtin* b = static_cast<Builtin*>(obj);
      // The test depends on the order of BuiltinId: the ids from kClose on are the unsupported
      // ones, so a supported built-in has to be placed before it.
      if (b->id >= BuiltinId::kClose) {
        unsupported(id->NamePos, b->id == BuiltinId::kClose ? "channels are" : "complex numbers are");
        return;
      }
      x.mode = Mode::kBuiltin;
      x.builtin = b->id;
      x.type = u_.basic(BasicKind::kInvalid);
      return;
    }
    case ObjKind::kNil:
      x.mode = Mode::kValue;
      x.type = u_.basic(BasicKind::kUntypedNil);
      return;
    case ObjKind::kLabel: return;
  }
}

void Checker::selector(Operand& x, const ast::SelectorExpr* e) {
  std::string_view sel = e->Sel->Name;
  if (const ast::Ident* id = ast::as<ast::Ident>(e->X)) {
    // The lookup goes through the scopes, so a local variable with the same name as an import
    // hides the package and the expression is then checked as an ordinary field or method
    // selection.
    if (Object* o = scope_->lookupParent(id->Name); o != nullptr && o->kind == ObjKind::kPkgName) {
      PkgName* pn = static_cast<PkgName*>(o);
      pn->used = true;
      info_.uses[id] = pn;
      Object* target = pn->imported->scope->lookup(sel);
      // An unexported name gets the same "undefined" message as one that does not exist, so a
      // package's private names cannot be reached from here.
      if (target == nullptr || !token::isExported(sel)) {
        error(e->Sel->NamePos, fmt::sprintf("undefined: %s.%s", std::string(id->Name), std::string(sel)));
        x.mode = Mode::kInvalid;
        return;
      }
      // Resolve as if the name were written alone.
      info_.uses[e->Sel] = target;
      switch (target->kind) {
        case ObjKind::kConst:
          x.mode = Mode::kConstant;
          x.type = target->type;
          x.val = static_cast<Const*>(target)->val;
          return;
        case ObjKind::kTypeName:
          x.mode = Mode::kTypeExpr;
          x.type = target->type;
          return;
        case ObjKind::kVar:
          x.mode = Mode::kVariable;
          x.type = target->type;
          return;
        case ObjKind::kFunc:
          x.mode = Mode::kValue;
          x.type = target->type;
          return;
        default: x.mode = Mode::kInvalid; return;
      }
    }
  }
  exprOrType(x, e->X);
  if (x.invalid()) return;
  if (x.mode == Mode::kTypeExpr) {
    // A method expression T.M or (*T).M.
    const Type* t = x.type;
    // For a type T with a method M(int) string, the expression T.M is a function value of type
    // func(T, int) string: the receiver becomes the first parameter. Fields are not allowed after
    // a type, hence the test of the selection kind.
    LookupResult r = lookupFieldOrMethod(t, sel);
    if (!r.found || r.sel.kind != SelectionKind::kMethodVal) {
      error(e->Sel->NamePos, fmt::sprintf("%s.%s undefined (type %s has no method %s)", exprString(e->X),
                                          std::string(sel), typeString(t), std::string(sel)));
      x.mode = Mode::kInvalid;
      return;
    }
    const Signature* ms = static_cast<const Signature*>(r.sel.type);
    if (r.sel.method != nullptr && r.sel.method->pointerRecv && as<Pointer>(t) == nullptr && !r.sel.indirect) {
      error(e->Sel->NamePos, fmt::sprintf("invalid method expression %s.%s (needs pointer receiver (*%s).%s)",
                                          typeString(t), std::string(sel), typeString(t), std::string(sel)));
      x.mode = Mode::kInvalid;
      return;
    }
    std::vector<const Type*> params{t};
    params.insert(params.end(), ms->params.begin(), ms->params.end());
    Selection s = r.sel;
    // The selection is a copy with its kind and receiver changed, so the recorded entry can tell
    // T.M apart from the bound method value x.M.
    s.kind = SelectionKind::kMethodExpr;
    s.recv = t;
    info_.selections[e] = s;
    x.mode = Mode::kValue;
    x.type = u_.signature(std::move(params), ms->results, ms->variadic);
    return;
  }
  if (x.mode == Mode::kBuiltin || x.mode == Mode::kNoValue) {
    error(e->pos(), fmt::sprintf("invalid use of %s", operandString(x)));
    x.mode = Mode::kInvalid;
    return;
  }
  if (isUntyped(x.type) && static_cast<const Basic*>(x.type)->basic == BasicKind::kUntypedNil) {
    error(e->Sel->NamePos, fmt::sprintf("%s.%s undefined (type untyped nil has no field or method %s)",
                                        exprString(e->X), std::string(sel), std::string(sel)));
    x.mode = Mode::kInvalid;
    return;
  }
  LookupResult r = lookupFieldOrMethod(x.type, sel);
  if (r.ambiguous) {
    error(e->Sel->NamePos, fmt::sprintf("ambiguous selector %s.%s", exprString(e->X), std::string(sel)));
    x.mode = Mode::kInvalid;
    return;
  }
  if (!r.found) {
    std::string what = "field or method";
    if (underAs<Interface>(x.type) != nullptr) what = "method";
    if (const Pointer* p = underAs<Pointer>(x.type); p != nullptr && underAs<Interface>(p->elem) != nullptr) {
      error(e->Sel->NamePos, fmt::sprintf("%s.%s undefined (type %s is pointer to interface, not interface)",
                                          exprString(e->X), std::string(sel), typeString(x.type)));
    } else {
      error(e->Sel->NamePos, fmt::sprintf("%s.%s undefined (type %s has no %s %s)", exprString(e->X),
                                          std::string(sel), typeString(x.type), what, std::string(sel)));
    }
    x.mode = Mode::kInvalid;
    return;
  }
  Selection s = r.sel;
  s.recv = x.type;
  if (s.kind == SelectionKind::kFieldVal) {
    info_.selections[e] = s;
    // A field can be assigned to if the struct is a variable or was reached through a pointer. An
    // element of a map of structs has the mode kMapIndex, so m[k].f becomes a plain value, unless
    // m[k] is a pointer.
    x.mode = (x.mode == Mode::kVariable || s.indirect) ? Mode::kVariable : Mode::kValue;
    x.type = s.type;
    return;
  }
  // A method value or call.
  if (s.method != nullptr && s.method->pointerRecv && !s.indirect && as<Pointer>(x.type) == nullptr) {
    // The embedded path may pass through a pointer.
    bool viaPointer = false;
    const Type* cur = x.type;
    for (int idx : s.path) {
      const Struct* st = underAs<Struct>(cur);
      if (st == nullptr) break;
      cur = st->fields[static_cast<size_t>(idx)].type;
      if (const Pointer* p = as<Pointer>(cur)) {
        viaPointer = true;
        cur = p->elem;
      }
    }
    if (!viaPointer) {
      if (x.mode != Mode::kVariable) {
        error(e->Sel->NamePos, fmt::sprintf("cannot call pointer method %s on %s", std::string(sel),
                                            typeString(x.type)));
        x.mode = Mode::kInvalid;
        return;
      }
      markUsed(e->X);
      const ast::Expr* root = ast::unparen(e->X);
      // Calling the method takes the address of the variable implicitly, so an operand that is a
      // plain identifier is marked as escaping, just as unary does for an explicit &v.
      if (const ast::Ident* rid = ast::as<ast::Ident>(root)) {
        if (Object* o = info_.objectOf(rid); o != nullptr && o->kind == ObjKind::kVar) static_cast<Var*>(o)->escapes = true;
      }
    }
  }
  info_.selections[e] = s;
  x.mode = Mode::kValue;
  x.type = s.type;
}

void Checker::markUsed(const ast::Expr* e) { (void)e; }

// The signature has to come before the body, because funcType creates the parameter and result
// variables that funcBody receives. Uses of outer variables inside the body are added to fi's
// capture list by ident.
void Checker::funcLit(Operand& x, const ast::FuncLit* e) {
  FuncInfo* fi = newFuncInfo(e);
  bool named = false;
  if (e->Type->TypeParams != nullptr) unsupported(e->Type->TypeParams->Opening, "generic functions are");
  fi->sig = funcType(e->Type, &fi->params, &fi->results, &named);
  fi->namedResults = named;
  if (e->Body != nullptr) funcBody(fi, e->Type, e->Body, nullptr, fi->params, fi->results);
  x.mode = Mode::kValue;
  x.type = fi->sig;
}

// `typ` is the type of the whole literal and `base` the type whose elements are checked; they
// differ for an omitted pointer type. On an early return x keeps the invalid state set by
// exprInternal, while useExprs still visits the elements.
void Checker::compositeLit(Operand& x, const ast::CompositeLit* e, const Type* hint) {
  const Type* typ = nullptr;
  const Type* base = nullptr;
  bool openArray = false;
  if (e->Type != nullptr) {
    if (const ast::ArrayType* at = ast::as<ast::ArrayType>(e->Type); at != nullptr && at->Len != nullptr &&
                                                                     ast::is<ast::Ellipsis>(at->Len)) {
      const Type* elem = typExpr(at->Elt);
      openArray = true;
      // The length of `[...]T` is not known yet, so an array of length 0 stands in until the
      // elements have been counted. This route bypasses typExpr for the literal's type, so its
      // entry is recorded by hand after the loop.
      typ = base = u_.array(0, elem);
    } else {
      typ = base = typExpr(e->Type);
    }
  } else if (hint != nullptr) {
    typ = base = hint;
    // In []*T{{...}} the hint for the inner literal is *T. Its fields are checked against T, but
    // the literal itself has the type *T, which is why typ is left alone.
    if (const Pointer* p = underAs<Pointer>(hint)) base = p->elem;
  } else {
    error(e->Lbrace, "invalid composite literal type: missing type");
    useExprs(e->Elts);
    return;
  }
  const Type* u = under(base);
  if (u == nullptr || (u->kind == TypeKind::kBasic && static_cast<const Basic*>(u)->basic == BasicKind::kInvalid)) {
    useExprs(e->Elts);
    return;
  }
  switch (u->kind) {
    case TypeKind::kStruct: {
      const Struct* st = static_cast<const Struct*>(u);
      if (e->Elts.empty()) break;
      if (ast::is<ast::KeyValueExpr>(e->Elts[0])) {
        // Fields given so far (bits of words, 64 fields each).
        uint64_t seenSmall[2] = {0, 0};
        std::vector<uint64_t> seenLarge;
        uint64_t* seenWords = seenSmall;
        if (st->fields.size() > 128) {
          // The size is rounded up to whole words: 130 fields need (130 + 63) / 64 = 3. Up to 128
          // fields the two words on the stack are enough and nothing is allocated.
          seenLarge.assign((st->fields.size() + 63) / 64, 0);
          seenWords = seenLarge.data();
        }
        size_t next = 0;  // where the search for the next key starts
        for (const ast::Expr* el : e->Elts) {
          const ast::KeyValueExpr* kv = ast::as<ast::KeyValueExpr>(el);
          if (kv == nullptr) {
            error(el->pos(), "mixture of field:value and value elements in struct literal");
            continue;
          }
          const ast::Ident* key = ast::as<ast::Ident>(kv->Key);
          if (key == nullptr) {
            error(kv->Key->pos(), fmt::sprintf("invalid field name %s in struct literal", exprString(kv->Key)));
            // The value is checked even though its field is unknown, so that errors inside it are
            // reported and the variables it mentions count as used.
            Operand v;
            expr(v, kv->Value);
            continue;
          }
          int idx = st->fieldIndex(key->Name, next);
          if (idx >= 0) next = static_cast<size_t>(idx) + 1;
          if (idx < 0) {
            error(key->NamePos, fmt::sprintf("unknown field %s in struct literal of type %s", std::string(key->Name),
                                             typeString(base)));
            Operand v;
            expr(v, kv->Value);
            continue;
          }
          // Field 70 is bit 6 of word 1. A repeated field is reported, but its value is still
          // checked against the field's type.
          uint64_t& word = seenWords[static_cast<size_t>(idx) / 64];
          uint64_t bit = uint64_t{1} << (static_cast<size_t>(idx) % 64);
          if ((word & bit) != 0) {
            error(key->NamePos, fmt::sprintf("duplicate field name %s in struct literal", std::string(key->Name)));
          }
          word |= bit;
          const Type* ft = st->fields[static_cast<size_t>(idx)].type;
          TypeAndValue* vt = plainStringInto(kv->Value, ft);
          if (vt == nullptr) {
            Operand v;
            exprWithHint(v, kv->Value, ft);
            assignment(v, ft, "struct literal");
            vt = info_.types.find(kv->Value);
          }
          // The field's index is kept beside the value's recorded type. It is written last because
          // the entry exists only after the value has been evaluated.
          if (vt != nullptr) vt->structField = static_cast<uint32_t>(idx);
        }
      } else {
        size_t i = 0;
        for (const ast::Expr* el : e->Elts) {
          if (ast::is<ast::KeyValueExpr>(el)) {
            error(el->pos(), "mixture of field:value and value elements in struct literal");
            continue;
          }
          if (i >= st->fields.size()) {
            error(el->pos(), fmt::sprintf("too many values in struct literal of type %s", typeString(base)));
            break;
          }
          const Type* ft = st->fields[i].type;
          ++i;
          if (plainStringInto(el, ft) != nullptr) continue;
          Operand v;
          exprWithHint(v, el, ft);
          assignment(v, ft, "struct literal");
        }
        // i counts the values matched to fields. If it is smaller than the number of elements, a
        // mixed key:value element has already been reported, so the second message is left out. An
        // empty literal does not get here; it leaves fields unset without error.
        if (i < st->fields.size() && i == e->Elts.size()) {
          error(e->Rbrace, fmt::sprintf("too few values in struct literal of type %s", typeString(base)));
        }
      }
      break;
    }
    case TypeKind::kArray:
    case TypeKind::kSlice: {
      const Type* elem = u->kind == TypeKind::kArray ? static_cast<const Array*>(u)->elem
                                                     : static_cast<const Slice*>(u)->elem;
      // -1 stands for "no upper bound" and covers slices as well as arrays whose length follows
      // from the literal; index and the test below both read it that way.
      int64_t length = u->kind == TypeKind::kArray && !openArray ? static_cast<const Array*>(u)->len : -1;
      int64_t idx = 0, maxIdx = 0;
      std::set<int64_t> seen;
      bool keyed = false;
      for (const ast::Expr* el : e->Elts) {
        if (ast::is<ast::KeyValueExpr>(el)) keyed = true;
      }
      for (const ast::Expr* el : e->Elts) {
        const ast::Expr* val = el;
        if (const ast::KeyValueExpr* kv = ast::as<ast::KeyValueExpr>(el)) {
          int64_t i = 0;
          if (index(kv->Key, length, &i)) {
            if (i >= 0) idx = i;
          } else {
            // After a bad key the position of the following elements is unknown. -1 suspends the
            // bounds and duplicate checks until another valid key sets the position again.
            idx = -1;
          }
          val = kv->Value;
        } else if (length >= 0 && idx >= length) {
          error(el->pos(), fmt::sprintf("index %d is out of bounds (>= %d)", idx, length));
        }
        // An element without a key follows the one before it. In [...]int{5: 1, 2} the first lands
        // on 5 and the second on 6; maxIdx ends at 7, which becomes the length. The set is filled
        // only if some key is present, because positions that merely count up cannot repeat.
        if (idx >= 0) {
          if (keyed && !seen.insert(idx).second) {
            error(el->pos(), fmt::sprintf("duplicate index %d in array or slice literal", idx));
          }
          ++idx;
          maxIdx = std::max(maxIdx, idx);
        }
        if (plainStringInto(val, elem) != nullptr) continue;
        Operand v;
        exprWithHint(v, val, elem);
        assignment(v, elem, "array or slice literal");
      }
      if (openArray) {
        typ = base = u_.array(maxIdx, elem);
        info_.types[e->Type] = TypeAndValue{typ, nullptr, Mode::kTypeExpr};
      }
      break;
    }
    case TypeKind::kMap: {
      const Map* m = static_cast<const Map*>(u);
      std::set<std::string> keys;
      for (const ast::Expr* el : e->Elts) {
        const ast::KeyValueExpr* kv = ast::as<ast::KeyValueExpr>(el);
        if (kv == nullptr) {
          error(el->pos(), "missing key in map literal");
          Operand v;
          expr(v, el);
          continue;
        }
        Operand k;
        exprWithHint(k, kv->Key, m->key);
        assignment(k, m->key, "map literal");
        if (k.mode == Mode::kConstant) {
          // Equal constants of identical (interned) types are duplicates.
          const Type* kt = k.type;
          // The address of the type goes in front of the text of the value. With an interface key
          // type the constants 1 and "1" have the same text but different types, int and string,
          // and must not count as duplicates. Keys that are not constants are left out of the
          // check.
          std::string key(reinterpret_cast<const char*>(&kt), sizeof kt);
          key += k.val.kind() == constant::Value::Kind::kString ? k.val.stringVal() : k.val.toString();
          if (!keys.insert(key).second) {
            error(kv->Key->pos(), fmt::sprintf("duplicate key %s in map literal", exprString(kv->Key)));
          }
        }
        Operand v;
        exprWithHint(v, kv->Value, m->elem);
        assignment(v, m->elem, "map literal");
      }
      break;
    }
    default:
      error(e->Type != nullptr ? e->Type->pos() : e->Lbrace,
            fmt::sprintf("invalid composite literal type %s", typeString(typ)));
      useExprs(e->Elts);
      return;
  }
  x.mode = Mode::kValue;
  x.type = typ;
}

// Evaluates expressions whose context is already in error, so that mistakes inside them are still
// found and names are resolved. Just the value of a key:value pair is visited, since the key may
// be a field name that would be reported as undefined. Literals without a type are entered
// directly, because evaluating them without a hint would report a missing type.
void Checker::useExprs(std::span<ast::Expr* const> es) {
  for (const ast::Expr* e : es) {
    const ast::Expr* v = e;
    if (const ast::KeyValueExpr* kv = ast::as<ast::KeyValueExpr>(e)) v = kv->Value;
    if (ast::is<ast::CompositeLit>(v) && static_cast<const ast::CompositeLit*>(v)->Type == nullptr) {
      useExprs(static_cast<const ast::CompositeLit*>(v)->Elts);
      continue;
    }
    Operand x;
    rawExpr(x, v, nullptr);
  }
}

// An index: an integer value, constant indices checked against max (when
// max >= 0). Returns false when the index is invalid.
bool Checker::index(const ast::Expr* e, int64_t max, int64_t* value) {
  Operand x;
  expr(x, e);
  if (x.invalid()) return false;
  *value = -1;
  if (isUntyped(x.type) && x.mode == Mode::kConstant) {
    // Converting to int first lets an untyped constant such as 2.0 serve as an index, while 1.5 is
    // reported as truncated. A typed operand is not converted and must already be an integer.
    convertUntyped(x, u_.basic(BasicKind::kInt));
    if (x.invalid()) return false;
  }
  if (!isInteger(x.type)) {
    error(e->pos(), fmt::sprintf("invalid argument: index %s must be integer", operandString(x)));
    return false;
  }
  if (x.mode == Mode::kConstant) {
    auto i = x.val.toInt();
    if (i && i->negative()) {
      error(e->pos(), fmt::sprintf("invalid argument: index %s must not be negative", operandString(x)));
      return false;
    }
    // *value becomes non-negative only for a constant index, so callers read -1 as "not known
    // here". max is exclusive: with max 3 the index 2 passes and 3 is an error.
    if (i && i->fitsInt64()) {
      *value = i->toInt64();
      if (max >= 0 && *value >= max) {
        error(e->pos(), fmt::sprintf("invalid argument: index %s out of bounds [0:%d]", operandString(x), max));
        return false;
      }
    }
  }
  return true;
}

void Checker::indexExpr(Operand& x, const ast::IndexExpr* e) {
  exprOrType(x, e->X);
  // The index is evaluated although the indexed operand has failed, so errors in it are reported
  // as well; its result is dropped.
  if (x.invalid()) {
    Operand y;
    rawExpr(y, e->Index, nullptr);
    return;
  }
  if (x.mode == Mode::kTypeExpr) {
    unsupported(e->Lbrack, "generic instantiations are");
    x.mode = Mode::kInvalid;
    return;
  }
  if (x.mode == Mode::kValue && x.type->kind == TypeKind::kSignature) {
    unsupported(e->Lbrack, "generic instantiations are");
    x.mode = Mode::kInvalid;
    return;
  }
  const Type* u = under(x.type);
  int64_t dummy = 0;
  if (isString(x.type)) {
    // The length of a constant string is known, so "abc"[3] is an error already here. The limit
    // counts bytes, not characters, as does the result type uint8. Even with a constant index the
    // result is a plain value and can be neither assigned to nor used as a constant.
    int64_t max = x.mode == Mode::kConstant ? static_cast<int64_t>(x.val.stringVal().size()) : -1;
    if (!index(e->Index, max, &dummy)) {
      x.mode = Mode::kInvalid;
      return;
    }
    if (isUntyped(x.type)) {
      x.type = u_.basic(BasicKind::kString);
      updateType(e->X, x.type);
    }
    x.mode = Mode::kValue;
    x.type = u_.basic(BasicKind::kUint8);
    return;
  }
  if (u != nullptr) {
    switch (u->kind) {
      case TypeKind::kArray: {
        const Array* a = static_cast<const Array*>(u);
        if (!index(e->Index, a->len, &dummy)) {
          x.mode = Mode::kInvalid;
          return;
        }
        // An array element is as assignable as the array itself: a[0] for a variable a, but not
        // f()[0] for an array returned by a call. Through a pointer or a slice the element is a
        // variable regardless of the operand, which the next two cases reflect.
        x.mode = x.mode == Mode::kVariable ? Mode::kVariable : Mode::kValue;
        x.type = a->elem;
        return;
      }
      case TypeKind::kPointer:
        if (const Array* a = underAs<Array>(static_cast<const Pointer*>(u)->elem)) {
          if (!index(e->Index, a->len, &dummy)) {
            x.mode = Mode::kInvalid;
            return;
          }
          x.mode = Mode::kVariable;
          x.type = a->elem;
          return;
        }
        break;
      case TypeKind::kSlice:
        if (!index(e->Index, -1, &dummy)) {
          x.mode = Mode::kInvalid;
          return;
        }
        x.mode = Mode::kVariable;
        x.type = static_cast<const Slice*>(u)->elem;
        return;
      case TypeKind::kMap: {
        const Map* m = static_cast<const Map*>(u);
        Operand k;
        exprWithHint(k, e->Index, m->key);
        assignment(k, m->key, "map index");
        // A map element has its own mode, so it is not a kVariable: taking its address is refused
        // by unary, and a field selected from it directly stays a value.
        x.mode = Mode::kMapIndex;
        x.type = m->elem;
        return;
      }
      default: break;
    }
  }
  error(e->X->pos(), fmt::sprintf("invalid operation: cannot index %s", operandString(x)));
  Operand y;
  rawExpr(y, e->Index, nullptr);
  x.mode = Mode::kInvalid;
}

void Checker::sliceExpr(Operand& x, const ast::SliceExpr* e) {
  expr(x, e->X);
  if (x.invalid()) return;
  int64_t length = -1;
  const Type* u = under(x.type);
  const Type* result = nullptr;
  if (isString(x.type)) {
    if (e->Slice3) {
      error(e->Lbrack, fmt::sprintf("invalid operation: 3-index slice of string"));
      x.mode = Mode::kInvalid;
      return;
    }
    if (x.mode == Mode::kConstant) length = static_cast<int64_t>(x.val.stringVal().size());
    if (isUntyped(x.type)) {
      x.type = u_.basic(BasicKind::kString);
      updateType(e->X, x.type);
    }
    result = x.type;
  } else if (u != nullptr && u->kind == TypeKind::kArray) {
    // Slicing an array makes a slice that refers to the array's storage, so the array has to be a
    // variable. A pointer to an array already refers to one, which is why that case has no such
    // test.
    if (x.mode != Mode::kVariable) {
      error(e->pos(), fmt::sprintf("invalid operation: %s (slice of unaddressable value)", exprString(e)));
      x.mode = Mode::kInvalid;
      return;
    }
    length = static_cast<const Array*>(u)->len;
    result = u_.slice(static_cast<const Array*>(u)->elem);
  } else if (u != nullptr && u->kind == TypeKind::kPointer && underAs<Array>(static_cast<const Pointer*>(u)->elem)) {
    const Array* a = underAs<Array>(static_cast<const Pointer*>(u)->elem);
    length = a->len;
    result = u_.slice(a->elem);
  } else if (u != nullptr && u->kind == TypeKind::kSlice) {
    result = x.type;
  } else {
    error(e->X->pos(), fmt::sprintf("cannot slice %s", operandString(x)));
    x.mode = Mode::kInvalid;
    return;
  }
  if (e->Slice3 && (e->High == nullptr || e->Max == nullptr)) {
    error(e->Rbrack, "middle index required in 3-index slice");
  }
  int64_t vals[3] = {-1, -1, -1};
  const ast::Expr* idx[3] = {e->Low, e->High, e->Max};
  for (int i = 0; i < 3; ++i) {
    if (idx[i] == nullptr) continue;
    int64_t v = -1;
    // A slice bound may equal the length, unlike an index, so the exclusive limit is one higher:
    // for an array of length 3 the expression a[3:3] is valid and a[3:4] is not. If the length is
    // unknown, -1 switches the upper check off.
    if (!index(idx[i], length >= 0 ? length + 1 : -1, &v)) {
      x.mode = Mode::kInvalid;
      return;
    }
    vals[i] = v;
  }
  // Low, high and max must not decrease. Bounds that are absent or not constant hold -1 and are
  // skipped, so for s[3:i:2] the pair 3 and 2 is still compared and reported.
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 3; ++j) {
      if (vals[i] >= 0 && vals[j] >= 0 && vals[i] > vals[j]) {
        error(idx[j]->pos(), fmt::sprintf("invalid slice indices: %d < %d", vals[j], vals[i]));
        x.mode = Mode::kInvalid;
        return;
      }
    }
  }
  x.mode = Mode::kValue;
  x.type = result;
}

void Checker::typeAssertion(Operand& x, const ast::TypeAssertExpr* e) {
  expr(x, e->X);
  // The type is resolved before x is tested, so that errors in it are reported even if the operand
  // is invalid.
  const Type* t = typExpr(e->Type);
  if (x.invalid()) return;
  const Interface* it = underAs<Interface>(x.type);
  if (it == nullptr) {
    error(e->X->pos(), fmt::sprintf("invalid operation: %s is not an interface", operandString(x)));
    x.mode = Mode::kInvalid;
    return;
  }
  if (t->kind == TypeKind::kBasic && static_cast<const Basic*>(t)->basic == BasicKind::kInvalid) {
    x.mode = Mode::kInvalid;
    return;
  }
  // A concrete type that lacks a method of the interface can never be found inside it, so the
  // assertion is an error. If the target is itself an interface, the outcome depends on the
  // dynamic value and nothing is checked here.
  if (!isInterface(t)) {
    if (auto m = missingMethod(t, it)) {
      error(e->Type->pos(), fmt::sprintf("impossible type assertion: %s\n\t%s does not implement %s (missing method %s)",
                                         exprString(e), typeString(t), typeString(x.type), std::string(m->name)));
      x.mode = Mode::kInvalid;
      return;
    }
  }
  x.mode = Mode::kCommaOk;
  x.type = t;
}

void Checker::unary(Operand& x, const ast::UnaryExpr* e, const Type* hint) {
  if (e->Op == Token::kAnd) {
    const ast::Expr* inner = ast::unparen(e->X);
    // A composite literal may have its address taken although it is not a variable. The hint is
    // unwrapped from *T to T on the way, and e->X rather than the unwrapped literal is evaluated
    // so that surrounding parentheses are recorded too.
    if (const ast::CompositeLit* lit = ast::as<ast::CompositeLit>(inner)) {
      const Type* h = nullptr;
      if (hint != nullptr) {
        if (const Pointer* p = underAs<Pointer>(hint)) h = p->elem;
      }
      Operand y;
      rawExpr(y, e->X, h);
      if (y.invalid()) return;
      (void)lit;
      x.mode = Mode::kValue;
      x.type = u_.pointer(y.type);
      return;
    }
    expr(x, e->X);
    if (x.invalid()) return;
    if (x.mode != Mode::kVariable) {
      error(e->OpPos, fmt::sprintf("invalid operation: cannot take address of %s", operandString(x)));
      x.mode = Mode::kInvalid;
      return;
    }
    // Only a variable named directly is marked as escaping here; the parentheses around it have
    // already been removed.
    if (const ast::Ident* id = ast::as<ast::Ident>(inner)) {
      if (Object* o = info_.objectOf(id); o != nullptr && o->kind == ObjKind::kVar) static_cast<Var*>(o)->escapes = true;
    }
    x.mode = Mode::kValue;
    x.type = u_.pointer(x.type);
    return;
  }
  if (e->Op == Token::kArrow) {
    unsupported(e->OpPos, "channels are");
    Operand y;
    rawExpr(y, e->X, nullptr);
    return;
  }
  if (e->Op == Token::kTilde) {
    unsupported(e->OpPos, "type constraints (generics) are");
    return;
  }
  expr(x, e->X);
  if (x.invalid()) return;
  bool ok = false;
  switch (e->Op) {
    case Token::kAdd:
    case Token::kSub: ok = isNumeric(x.type); break;
    case Token::kNot: ok = isBoolean(x.type); break;
    case Token::kXor: ok = isInteger(x.type); break;
    default: break;
  }
  if (!ok) {
    error(e->OpPos, fmt::sprintf("invalid operation: operator %s not defined on %s",
                                 std::string(token::toString(e->Op)), operandString(x)));
    x.mode = Mode::kInvalid;
    return;
  }
  if (x.mode == Mode::kConstant) {
    bool overflow = false;
    constant::Value v = constant::unaryOp(static_cast<int>(e->Op), x.val, &overflow);
    // In unlimited precision ^5 is -6, which no unsigned type can hold. For uint8 the mask is 2^8
    // - 1 = 255, and 5 XOR 255 gives the expected 250.
    if (e->Op == Token::kXor && isUnsigned(x.type)) {
      // ^x on an unsigned typed constant flips only the type's bits.
      int bits = basicBits(underAs<Basic>(x.type)->basic);
      constant::BigInt mask = constant::BigInt::fromInt(1).shl(static_cast<size_t>(bits)) - constant::BigInt::fromInt(1);
      v = constant::Value::integer(constant::BigInt::bitXor(x.val.intVal(), mask));
    }
    x.val = v;
    x.expr = e;
    if (!isUntyped(x.type)) {
      Operand y = x;
      std::string cause;
      // The result of a typed constant operation must fit its type again: negating uint8(1) gives
      // -1 and is reported. Untyped constants have no such limit until they are converted.
      if (!representable(y, underAs<Basic>(x.type), &cause)) {
        error(e->pos(), fmt::sprintf("constant %s overflows %s", x.val.toString(), typeString(x.type)));
        x.mode = Mode::kInvalid;
        return;
      }
    }
    return;
  }
  x.mode = Mode::kValue;
}

void Checker::binary(Operand& x, const ast::Expr* e, const ast::Expr* lhs, const ast::Expr* rhs, Token op,
                     token::Pos opPos) {
  Operand y;
  expr(x, lhs);
  // Both operands are evaluated before either is tested, so one pass reports the errors of both
  // sides.
  expr(y, rhs);
  if (x.invalid()) return;
  if (y.invalid()) {
    x.mode = Mode::kInvalid;
    return;
  }
  // Shifts branch off before the operands are matched, because the types of the value and the
  // count are independent of each other.
  if (op == Token::kShl || op == Token::kShr) {
    shift(x, y, e, op);
    return;
  }
  // Match untyped operands to the other side.
  if (isUntyped(x.type) != isUntyped(y.type) || (isUntyped(x.type) && isUntyped(y.type))) {
    bool xNil = isUntyped(x.type) && static_cast<const Basic*>(x.type)->basic == BasicKind::kUntypedNil;
    bool yNil = isUntyped(y.type) && static_cast<const Basic*>(y.type)->basic == BasicKind::kUntypedNil;
    if (isUntyped(x.type) && isUntyped(y.type)) {
      if (xNil || yNil) {
        if (!(xNil && yNil)) {
          error(lhs->pos(), fmt::sprintf("invalid operation: %s (mismatched types %s and %s)", exprString(e),
                                    typeString(x.type), typeString(y.type)));
          x.mode = Mode::kInvalid;
          return;
        }
      } else if (isNumeric(x.type) && isNumeric(y.type)) {
        convertUntyped(x, y.type);
        convertUntyped(y, x.type);
      } else if (static_cast<const Basic*>(x.type)->basic != static_cast<const Basic*>(y.type)->basic) {
        error(lhs->pos(), fmt::sprintf("invalid operation: %s (mismatched types %s and %s)", exprString(e),
                                  typeString(x.type), typeString(y.type)));
        x.mode = Mode::kInvalid;
        return;
      }
    } else if (isUntyped(x.type)) {
      if (xNil && !hasNil(y.type)) {
        error(lhs->pos(), fmt::sprintf("invalid operation: %s (mismatched types untyped nil and %s)", exprString(e),
                                  typeString(y.type)));
        x.mode = Mode::kInvalid;
        return;
      }
      // In a comparison with an interface, an untyped operand takes its default type and stays
      // concrete; comparison then checks that this type can be assigned to the interface. Nil goes
      // through convertUntyped and takes the type of the other side.
      if (!xNil && isInterface(y.type) && token::precedence(op) == 3) {
        defaultType(x);
      } else {
        convertUntyped(x, y.type);
      }
    } else {
      if (yNil && !hasNil(x.type)) {
        error(lhs->pos(), fmt::sprintf("invalid operation: %s (mismatched types %s and untyped nil)", exprString(e),
                                  typeString(x.type)));
        x.mode = Mode::kInvalid;
        return;
      }
      if (!yNil && isInterface(x.type) && token::precedence(op) == 3) {
        defaultType(y);
      } else {
        convertUntyped(y, x.type);
      }
    }
    if (x.invalid() || y.invalid()) {
      x.mode = Mode::kInvalid;
      return;
    }
  }
  if (token::precedence(op) == 3) {  // == != < <= > >=
    comparison(x, y, op, e);
    return;
  }
  // Identical types are interned, so comparing addresses is a full identity test. By now untyped
  // operands have been converted, so a difference is a real mismatch, such as int with int64.
  if (x.type != y.type) {
    error(e != nullptr ? e->pos() : x.expr->pos(), fmt::sprintf("invalid operation: %s (mismatched types %s and %s)", e != nullptr ? exprString(e) : exprString(lhs) + " " + std::string(token::toString(op)) + " " + exprString(rhs),
                              typeString(x.type), typeString(y.type)));
    x.mode = Mode::kInvalid;
    return;
  }
  bool ok = false;
  switch (op) {
    case Token::kAdd: ok = isNumeric(x.type) || isString(x.type); break;
    case Token::kSub:
    case Token::kMul:
    case Token::kQuo: ok = isNumeric(x.type); break;
    case Token::kRem:
    case Token::kAnd:
    case Token::kOr:
    case Token::kXor:
    case Token::kAndNot: ok = isInteger(x.type); break;
    case Token::kLand:
    case Token::kLor: ok = isBoolean(x.type); break;
    default: break;
  }
  if (!ok) {
    error(x.expr->pos(), fmt::sprintf("invalid operation: operator %s not defined on %s", std::string(token::toString(op)),
                              operandString(x)));
    x.mode = Mode::kInvalid;
    return;
  }
  // Division by a constant zero is an error for integers and for constant expressions. A
  // floating-point variable divided by 0.0 is let through, as that has a defined result at run
  // time. For a fraction it is enough to look at the numerator, which is what intVal is used for.
  if ((op == Token::kQuo || op == Token::kRem) && (x.mode == Mode::kConstant || isInteger(x.type)) &&
      y.mode == Mode::kConstant) {
    bool zero = false;
    if (y.val.kind() == constant::Value::Kind::kInt) zero = y.val.intVal().isZero();
    if (y.val.kind() == constant::Value::Kind::kFloat) zero = y.val.intVal().isZero();
    if (zero) {
      error(y.expr->pos(), "invalid operation: division by zero");
      x.mode = Mode::kInvalid;
      return;
    }
  }
  if (x.mode == Mode::kConstant && y.mode == Mode::kConstant) {
    bool overflow = false;
    // The operand type after matching decides the kind of division: 7 / 2 with untyped integers is
    // 3, whereas 7 / 2.0 has made both sides untyped floats and gives 3.5.
    bool intDiv = isInteger(x.type);
    constant::Value v = constant::binaryOp(x.val, static_cast<int>(op), y.val, intDiv, &overflow);
    if (overflow) {
      error(opPos, fmt::sprintf("constant %s overflow", std::string(opName(op))));
      x.mode = Mode::kInvalid;
      return;
    }
    x.val = v;
    x.expr = e;
    if (!isUntyped(x.type)) {
      Operand z = x;
      std::string cause;
      if (!representable(z, underAs<Basic>(x.type), &cause)) {
        error(opPos, fmt::sprintf("constant %s overflows %s", v.toString(), typeString(x.type)));
        x.mode = Mode::kInvalid;
        return;
      }
      // The rounded value is taken over, so a typed constant such as a float32 carries the
      // precision of its type into the next operation.
      x.val = z.val;
    }
    return;
  }
  x.mode = Mode::kValue;
}

void Checker::shift(Operand& x, Operand& y, const ast::Expr* e, Token op) {
  // The count: a non-negative integer.
  if (y.mode == Mode::kConstant) {
    // The count is judged by its value, not its type, so 1 << 3.0 is accepted and 1 << 1.5 or a
    // negative count is refused. An untyped count then becomes uint.
    auto c = y.val.toInt();
    if (!c || c->negative()) {
      error(y.expr->pos(), fmt::sprintf("invalid shift count %s", operandString(y)));
      x.mode = Mode::kInvalid;
      return;
    }
    if (isUntyped(y.type)) convertUntyped(y, u_.basic(BasicKind::kUint));
  } else if (isUntyped(y.type)) {
    convertUntyped(y, u_.basic(BasicKind::kUint));
  }
  if (y.invalid() || !isInteger(y.type)) {
    if (!y.invalid()) error(y.expr->pos(), fmt::sprintf("invalid shift count %s", operandString(y)));
    x.mode = Mode::kInvalid;
    return;
  }
  if (x.mode == Mode::kConstant && isUntyped(x.type)) {
    if (!x.val.isIntegral()) {
      error(x.expr->pos(), fmt::sprintf("invalid operation: shifted operand %s must be integer", operandString(x)));
      x.mode = Mode::kInvalid;
      return;
    }
    // With a variable count the result keeps x's untyped type but is no longer a constant. With a
    // constant count, as in 1.0 << 3, the integral float operand becomes an untyped integer
    // instead, and the shift is folded below.
    if (y.mode != Mode::kConstant) {
      // The shift is an untyped value that takes its type from the
      // context (see updateType); int when the context gives none.
      x.mode = Mode::kValue;
      return;
    } else if (static_cast<const Basic*>(x.type)->basic == BasicKind::kUntypedFloat) {
      x.type = u_.basic(BasicKind::kUntypedInt);
    }
  }
  if (!isInteger(x.type)) {
    error(x.expr->pos(), fmt::sprintf("invalid operation: shifted operand %s must be integer", operandString(x)));
    x.mode = Mode::kInvalid;
    return;
  }
  if (x.mode == Mode::kConstant && y.mode == Mode::kConstant) {
    auto c = y.val.toInt();
    // The limit on the count bounds the size of the number that has to be built, since untyped
    // constants have no fixed width. c holds a value here because a constant count that is not
    // integral was refused at the top.
    if (!c->fitsUint64() || c->toUint64() > 10000) {
      error(y.expr->pos(), fmt::sprintf("invalid shift count %s", operandString(y)));
      x.mode = Mode::kInvalid;
      return;
    }
    bool overflow = false;
    constant::Value v = constant::shift(x.val, static_cast<int>(op), c->toUint64(), &overflow);
    if (overflow) {
      error(e->pos(), "constant shift overflow");
      x.mode = Mode::kInvalid;
      return;
    }
    x.val = v;
    x.expr = e;
    if (!isUntyped(x.type)) {
      Operand z = x;
      std::string cause;
      // uint8(1) << 8 is 256 and is reported as an overflow at this point. The copy z serves the
      // test alone; an integer result is not changed by rounding, so x.val already is the final
      // value.
      if (!representable(z, underAs<Basic>(x.type), &cause)) {
        error(e->pos(), fmt::sprintf("constant %s overflows %s", v.toString(), typeString(x.type)));
        x.mode = Mode::kInvalid;
      }
    }
    return;
  }
  x.mode = Mode::kValue;
}

void Checker::comparison(Operand& x, Operand& y, Token op, const ast::Expr* e) {
  std::string cause;
  bool ok = false;
  // Assignability in one direction is enough, which permits comparing a concrete value with an
  // interface that its type implements, whichever side it stands on.
  bool okAssign = assignableTo(x, y.type, nullptr) || assignableTo(y, x.type, nullptr);
  if (!okAssign) {
    error(x.expr->pos(), fmt::sprintf("invalid operation: %s (mismatched types %s and %s)", exprString(e),
                                      typeString(x.type), typeString(y.type)));
    x.mode = Mode::kInvalid;
    return;
  }
  // Looking at the type alone would miss most cases: binary has usually converted nil to the type
  // of the other operand by now. The identifier still resolves to the nil object, so the
  // expression is checked too.
  auto isNil = [&](const Operand& o) {
    if (o.type->kind == TypeKind::kBasic && static_cast<const Basic*>(o.type)->basic == BasicKind::kUntypedNil) {
      return true;
    }
    const ast::Ident* id = ast::as<ast::Ident>(ast::unparen(o.expr));
    Object* obj = id != nullptr ? info_.objectOf(id) : nullptr;
    return obj != nullptr && obj->kind == ObjKind::kNil;
  };
  bool xNil = isNil(x);
  bool yNil = isNil(y);
  if (op == Token::kEql || op == Token::kNeq) {
    // Slices, maps and functions are not comparable with each other but may be compared with nil,
    // so this test has to come before the general one.
    if (xNil || yNil) {
      const Type* other = xNil ? y.type : x.type;
      ok = hasNil(other);
      if (!ok) cause = typeString(other) + " cannot be compared to nil";
    } else if (comparable(x.type) && comparable(y.type)) {
      ok = true;
    } else {
      const Type* bad = comparable(x.type) ? y.type : x.type;
      const Type* bu = under(bad);
      if (bu->kind == TypeKind::kSlice) cause = "slice can only be compared to nil";
      else if (bu->kind == TypeKind::kMap) cause = "map can only be compared to nil";
      else if (bu->kind == TypeKind::kSignature) cause = "func can only be compared to nil";
      else cause = typeString(bad) + " cannot be compared";
    }
  } else {
    ok = (isNumeric(x.type) || isString(x.type)) && (isNumeric(y.type) || isString(y.type));
    if (!ok) cause = "operator " + std::string(token::toString(op)) + " not defined on " + operandString(isNumeric(x.type) || isString(x.type) ? y : x);
  }
  if (!ok) {
    error(x.expr->pos(), fmt::sprintf("invalid operation: %s (%s)", exprString(e), cause));
    x.mode = Mode::kInvalid;
    return;
  }
  // Two constant operands give a constant result, which can be used where a constant is required.
  // It is an untyped boolean, as in the non-constant case, and so can be assigned to a named
  // boolean type.
  if (x.mode == Mode::kConstant && y.mode == Mode::kConstant) {
    x.val = constant::Value::boolean(constant::compare(x.val, static_cast<int>(op), y.val));
    x.type = u_.basic(BasicKind::kUntypedBool);
    x.expr = e;
    return;
  }
  // Untyped operands of a non-constant comparison take their default type.
  if (isUntyped(x.type) && !xNil) defaultType(x);
  if (isUntyped(y.type) && !yNil) defaultType(y);
  x.mode = Mode::kValue;
  x.type = u_.basic(BasicKind::kUntypedBool);
}

// ---- Calls ----

void Checker::callExpr(Operand& x, const ast::CallExpr* e) {
  // The callee may be a type, a built-in or a function, and the three are told apart by its mode.
  // If it is invalid the arguments are still visited, so that their errors and uses are not lost.
  exprOrType(x, e->Fun);
  if (x.invalid()) {
    useExprs(e->Args);
    return;
  }
  if (x.mode == Mode::kTypeExpr) {
    const Type* t = x.type;
    if (e->Args.size() != 1) {
      error(e->Args.empty() ? e->Rparen : e->Args[1]->pos(),
            fmt::sprintf("%s arguments in conversion to %s", e->Args.empty() ? "missing" : "too many",
                         typeString(t)));
      useExprs(e->Args);
      x.mode = Mode::kInvalid;
      return;
    }
    if (token::isValid(e->Ellipsis)) {
      error(e->Ellipsis, fmt::sprintf("invalid use of ... in conversion to %s", typeString(t)));
    }
    Operand arg;
    exprWithHint(arg, e->Args[0], t);
    if (arg.invalid()) {
      x.mode = Mode::kInvalid;
      return;
    }
    conversion(arg, t, e);
    x = arg;
    return;
  }
  if (x.mode == Mode::kBuiltin) {
    builtin(x, e, x.builtin);
    return;
  }
  const Signature* sig = underAs<Signature>(x.type);
  if (sig == nullptr) {
    error(e->Fun->pos(), fmt::sprintf("invalid operation: cannot call non-function %s", operandString(x)));
    useExprs(e->Args);
    x.mode = Mode::kInvalid;
    return;
  }
  // Checking an argument can lead to another call, so one shared list would be overwritten while
  // still in use. Each active call takes its own list from the pool, or starts an empty one, and
  // returns it cleared, keeping the allocated capacity for later calls.
  std::vector<Operand> args;
  if (!spareArgLists_.empty()) {
    args = std::move(spareArgLists_.back());
    spareArgLists_.pop_back();
  }
  args.reserve(e->Args.size());
  arguments(e, sig, args);
  args.clear();
  spareArgLists_.push_back(std::move(args));
  // The result type is set even if the arguments were wrong, because it depends on the signature
  // alone; the surrounding expression can then be checked without follow-up errors. No results,
  // one result and several map to no value, a plain value and a tuple, which singleValue and
  // arguments look for.
  if (sig->results.empty()) {
    x.mode = Mode::kNoValue;
  } else if (sig->results.size() == 1) {
    x.mode = Mode::kValue;
    x.type = sig->results[0];
  } else {
    x.mode = Mode::kValue;
    x.type = u_.tuple(sig->results);
  }
}

namespace {

std::string haveList(const std::vector<Operand>& args) {
  std::string s = "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) s += ", ";
    const Type* t = args[i].type;
    if (isUntyped(t)) {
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

std::string wantList(const Signature* sig) {
  std::string s = typeString(sig);
  // "func(a, b) r": keep the parameter list only.
  size_t depth = 0, i = 4;
  for (; i < s.size(); ++i) {
    if (s[i] == '(') ++depth;
    if (s[i] == ')' && --depth == 0) break;
  }
  return s.substr(4, i - 3);
}

}  // namespace

void Checker::arguments(const ast::CallExpr* call, const Signature* sig, std::vector<Operand>& args) {
  uint64_t assigned = 0;  // the arguments recorded with their parameter's type already
  // f(g()) with a multi-value g spreads its results.
  if (call->Args.size() == 1 && ast::is<ast::CallExpr>(ast::unparen(call->Args[0]))) {
    Operand x;
    // rawExpr is used because exprWithHint would reject a call with several results. The tuple is
    // unpacked into one operand per result, and they share the call as their expression.
    rawExpr(x, call->Args[0], sig->params.size() == 1 ? sig->params[0] : nullptr);
    if (x.invalid()) return;
    if (const Tuple* t = as<Tuple>(x.type)) {
      for (const Type* et : t->types) {
        Operand o;
        o.mode = Mode::kValue;
        o.type = et;
        o.expr = call->Args[0];
        args.push_back(o);
      }
    } else {
      if (x.mode == Mode::kNoValue) {
        error(x.expr->pos(), fmt::sprintf("%s used as value", operandString(x)));
        return;
      }
      args.push_back(std::move(x));
    }
  } else {
    // With as many arguments as the parameters take, a string literal
    // without escapes for a parameter of a string type is recorded with
    // the parameter's type at once, as its assignment would leave it.
    const size_t n = call->Args.size();
    const bool countRight = !token::isValid(call->Ellipsis) &&
                            (sig->variadic ? n + 1 >= sig->params.size() : n == sig->params.size());
    for (size_t i = 0; i < n; ++i) {
      const Type* hint = nullptr;
      if (i < sig->params.size()) hint = sig->params[i];
      // An argument in the variadic part is matched against the element type, since the parameter
      // itself is a slice. With `xs...` the argument is that slice, so the slice type stays as the
      // hint.
      if (sig->variadic && i + 1 >= sig->params.size() && !token::isValid(call->Ellipsis)) {
        hint = static_cast<const Slice*>(sig->params.back())->elem;
      }
      // The reference stays valid during the evaluation below: room was reserved by callExpr, and
      // nested calls work on lists of their own.
      Operand& x = args.emplace_back();
      // The operand gets no value on this path; the value is in the recorded types. That holds
      // only because the final loop skips the arguments marked in `assigned`. The mask has 64
      // bits, so arguments from the 65th on take the ordinary route.
      if (countRight && i < 64 && plainStringInto(call->Args[i], hint) != nullptr) {
        x.mode = Mode::kConstant;
        x.type = hint;
        x.expr = call->Args[i];
        assigned |= uint64_t{1} << i;
        continue;
      }
      exprWithHint(x, call->Args[i], hint);
    }
  }
  // One invalid argument ends the check before arguments are counted or assigned, since its error
  // has already been reported and its type says nothing useful.
  for (const Operand& a : args) {
    if (a.invalid()) return;
  }
  size_t nargs = args.size(), npars = sig->params.size();
  bool spread = token::isValid(call->Ellipsis);
  if (spread && !sig->variadic) {
    error(call->Ellipsis, fmt::sprintf("have (...) in call to non-variadic %s", exprString(call->Fun)));
    return;
  }
  // For f(a int, b ...string) npars is 2, so one argument is enough (1 + 1 >= 2) and there is no
  // upper limit. With a spread argument the slice fills the last parameter and the counts must
  // match exactly.
  bool countOk = spread ? nargs == npars : (sig->variadic ? nargs + 1 >= npars : nargs == npars);
  if (!countOk) {
    bool tooMany = spread ? nargs > npars : nargs > npars;
    // Too many arguments are reported at the first surplus one, too few at the last one given or
    // at the closing parenthesis if there are none. When a single call supplied the values, the
    // position is that call.
    token::Pos at = tooMany ? args[npars].expr->pos() : (args.empty() ? call->Rparen : args.back().expr->pos());
    if (tooMany && call->Args.size() == 1 && nargs > 1) at = call->Args[0]->pos();
    error(at, fmt::sprintf("%s arguments in call to %s\n\thave %s\n\twant %s", tooMany ? "too many" : "not enough",
                           exprString(call->Fun), haveList(args), wantList(sig)));
    return;
  }
  Context ctx("argument to ", call->Fun);
  for (size_t i = 0; i < nargs; ++i) {
    const Type* pt;
    if (sig->variadic && i + 1 >= npars) {
      pt = spread ? sig->params.back() : static_cast<const Slice*>(sig->params.back())->elem;
    } else {
      pt = sig->params[i];
    }
    // Spread results are tested with assignableTo and not with assignment, because they share one
    // expression: recording a converted type for one result would overwrite the tuple type of the
    // whole call.
    if (call->Args.size() == 1 && nargs > 1) {
      std::string cause;
      if (!assignableTo(args[i], pt, &cause)) {
        error(call->Args[0]->pos(), fmt::sprintf("cannot use %s as %s value in %s", operandString(args[i]),
                                                 typeString(pt), ctx.str()));
      }
      continue;
    }
    if (i < 64 && (assigned >> i & 1) != 0) continue;
    assignment(args[i], pt, ctx);
  }
}

// Checks T(x) and turns x into the result. A constant converted to a type that can hold constants
// stays a constant; other successful conversions give a plain value. x.expr points at the argument
// until the end, so messages and updateType refer to the argument and not to the conversion.
void Checker::conversion(Operand& x, const Type* t, const ast::Expr* e) {
  bool constArg = x.mode == Mode::kConstant;
  const Type* tu = under(t);
  bool ok = false;
  bool constResult = false;
  std::string cause;
  if (constArg && isConstType(t) && tu->kind == TypeKind::kBasic) {
    const Basic* tb = static_cast<const Basic*>(tu);
    if (isInteger(x.type) && isString(t)) {
      // string(rune constant)
      auto i = x.val.toInt();
      std::string s;
      // string(65) is "A". Negative numbers, surrogates, values above 0x10FFFF and those too large
      // for int64 become U+FFFD, the replacement character, instead of causing an error.
      int64_t r = (i && i->fitsInt64()) ? i->toInt64() : -1;
      if (r < 0 || r > 0x10FFFF || (r >= 0xD800 && r <= 0xDFFF)) r = 0xFFFD;
      str::appendRune(s, static_cast<char32_t>(r));
      x.val = constant::Value::string(std::move(s));
      ok = true;
      constResult = true;
    } else if ((isNumeric(x.type) && isNumeric(t)) || (isString(x.type) && isString(t)) ||
               (isBoolean(x.type) && isBoolean(t))) {
      Operand y = x;
      // A constant must be integral to become an integer: int(2.0) is accepted and int(2.5) is an
      // error, although the same conversion of a variable would drop the fraction at run time.
      // Values that are merely out of range fail in the next test and get no extra reason.
      if (isNumeric(x.type) && isInteger(t) && !x.val.isIntegral()) {
        cause = "truncated";
      } else if (representable(y, tb, nullptr)) {
        x.val = y.val;
        ok = true;
        constResult = true;
      }
    }
  } else if (constArg && isConstType(x.type) && !isConstType(t)) {
    // A constant converted to a non-constant type ([]byte("x"), any(1)).
    if (isUntyped(x.type)) {
      if (isInterface(t)) {
        defaultType(x);
      } else if (isString(x.type)) {
        x.type = u_.basic(BasicKind::kString);
        updateType(x.expr, x.type);
      } else {
        defaultType(x);
      }
    }
    ok = convertible(x, t);
  } else {
    if (isUntyped(x.type)) {
      if (static_cast<const Basic*>(x.type)->basic == BasicKind::kUntypedNil) {
        ok = hasNil(t);
        if (ok) {
          x.type = t;
          updateType(x.expr, t);
        }
      } else if (isInterface(t)) {
        defaultType(x);
        ok = true;
      } else {
        ok = convertible(x, t);
        if (ok) {
          // An untyped boolean that is not a constant comes from a comparison; it settles on bool,
          // while the conversion itself yields t.
          if (isBoolean(x.type)) {
            x.type = u_.basic(BasicKind::kBool);
            updateType(x.expr, x.type);
          }
        }
      }
    } else {
      ok = convertible(x, t);
    }
  }
  if (!ok) {
    std::string msg = fmt::sprintf("cannot convert %s to type %s", operandString(x), typeString(t));
    if (!cause.empty()) msg += " (" + cause + ")";
    error(x.expr->pos(), msg);
    x.mode = Mode::kInvalid;
    return;
  }
  x.mode = constResult ? Mode::kConstant : Mode::kValue;
  x.type = t;
  x.expr = e;
}

bool Checker::convertible(Operand& x, const Type* t) {
  // Whatever can be assigned can be converted, so this is the first test, and the rest adds the
  // extra cases. The order of those does not matter, since each can only grant the conversion.
  if (assignableTo(x, t, nullptr)) return true;
  const Type* v = x.type;
  const Type* vu = under(v);
  const Type* tu = under(t);
  if (vu == nullptr || tu == nullptr) return false;
  if (vu == tu) return true;
  // Identical underlying types ignoring struct tags.
  if (const Struct* vs = as<Struct>(vu)) {
    if (const Struct* ts = as<Struct>(tu); ts != nullptr && vs->fields.size() == ts->fields.size()) {
      bool same = true;
      for (size_t i = 0; i < vs->fields.size(); ++i) {
        // Name, type and embedding must agree field by field, in the same order. Tags are left out
        // on purpose: two structs that differ just in their tags are distinct types and still
        // convert to each other.
        const StructField &a = vs->fields[i], &b = ts->fields[i];
        if (a.name != b.name || a.type != b.type || a.embedded != b.embedded) same = false;
      }
      if (same) return true;
    }
  }
  // This looks at v and t themselves and not at their underlying types, so it covers unnamed
  // pointers whose targets have the same underlying type: *A converts to *B if A and B are both
  // defined as int.
  if (const Pointer* vp = as<Pointer>(v)) {
    if (const Pointer* tp = as<Pointer>(t); tp != nullptr && under(vp->elem) == under(tp->elem)) return true;
  }
  if (isNumeric(v) && isNumeric(t)) return true;
  if (isString(t)) {
    if (isInteger(v)) return true;
    // Slices of bytes and of runes convert to strings, and the block below handles the opposite
    // direction. The element is judged by its underlying type, so a slice of a named byte type
    // qualifies as well.
    if (const Slice* s = as<Slice>(vu)) {
      const Basic* eb = underAs<Basic>(s->elem);
      if (eb && (eb->basic == BasicKind::kUint8 || eb->basic == BasicKind::kInt32)) return true;
    }
  }
  if (isString(v)) {
    if (const Slice* s = as<Slice>(tu)) {
      const Basic* eb = underAs<Basic>(s->elem);
      if (eb && (eb->basic == BasicKind::kUint8 || eb->basic == BasicKind::kInt32)) return true;
    }
  }
  return false;
}

}  // namespace pivrawf::go::types
