// This file implements type predicates, type printing, interning, scopes
// and field and method lookup.
#include "go/types/types.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

namespace pivrawf::go::types {

// ---- Predicates ----

namespace {

// Goes through under, so a defined type counts as its underlying basic type: with `type Celsius
// float64`, isFloat holds for Celsius. The predicates below that call this share that behaviour;
// isUntyped does not.
const Basic* basicOf(const Type* t) { return as<Basic>(under(t)); }

// The copy through memcpy allows p to have any alignment. The caller must guarantee eight readable
// bytes at p; sameName does so by testing the length first.
uint64_t load8(const char* p) {
  uint64_t x;
  std::memcpy(&x, p, 8);
  return x;
}

uint32_t load4(const char* p) {
  uint32_t x;
  std::memcpy(&x, p, 4);
  return x;
}

// Equality of two names, inline: names are short, and most lookups end in
// a match, where a call to memcmp costs more than the comparison.
inline bool sameName(std::string_view a, std::string_view b) {
  size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  // Each load stays inside the names. For 12 bytes the loop compares bytes 0 to 7 and the return
  // compares 4 to 11; for exactly 8 the loop body does not run and the return compares everything.
  if (n >= 8) {
    // Whole words, the last one ending at the end (overlapping when n is
    // not a multiple of eight).
    for (size_t i = 0; i + 8 < n; i += 8) {
      if (load8(p + i) != load8(q + i)) return false;
    }
    return load8(p + n - 8) == load8(q + n - 8);
  }
  // For 4 to 7 bytes two loads cover the whole name: with 5 bytes they take bytes 0 to 3 and 1 to
  // 4. Shorter names fall to the byte loop, and two empty names compare equal.
  if (n >= 4) return load4(p) == load4(q) && load4(p + n - 4) == load4(q + n - 4);
  for (size_t i = 0; i < n; ++i) {
    if (p[i] != q[i]) return false;
  }
  return true;
}

}  // namespace

bool isUntyped(const Type* t) {
  // Looks at t itself, not at its underlying type. The test relies on BasicKind listing the
  // untyped kinds last, starting at kUntypedBool, so untyped nil counts as untyped too.
  const Basic* b = as<Basic>(t);
  return b != nullptr && b->basic >= BasicKind::kUntypedBool;
}

bool isBoolean(const Type* t) {
  const Basic* b = basicOf(t);
  return b && (b->basic == BasicKind::kBool || b->basic == BasicKind::kUntypedBool);
}

bool isString(const Type* t) {
  const Basic* b = basicOf(t);
  return b && (b->basic == BasicKind::kString || b->basic == BasicKind::kUntypedString);
}

bool isInteger(const Type* t) {
  const Basic* b = basicOf(t);
  // The range relies on the enumerators from kInt to kUintptr being contiguous, signed kinds first
  // and unsigned after them. A new kind placed between them would count as an integer here.
  return b && ((b->basic >= BasicKind::kInt && b->basic <= BasicKind::kUintptr) ||
               b->basic == BasicKind::kUntypedInt || b->basic == BasicKind::kUntypedRune);
}

bool isUnsigned(const Type* t) {
  const Basic* b = basicOf(t);
  // Typed kinds only: an untyped integer constant is not unsigned, whatever its value.
  return b && b->basic >= BasicKind::kUint && b->basic <= BasicKind::kUintptr;
}

bool isFloat(const Type* t) {
  const Basic* b = basicOf(t);
  return b && (b->basic == BasicKind::kFloat32 || b->basic == BasicKind::kFloat64 ||
               b->basic == BasicKind::kUntypedFloat);
}

bool isNumeric(const Type* t) { return isInteger(t) || isFloat(t); }
// Untyped nil matches none of the three groups, so it is not a constant type.
bool isConstType(const Type* t) { return isBoolean(t) || isNumeric(t) || isString(t); }
bool isInterface(const Type* t) { return underAs<Interface>(t) != nullptr; }

// Whether == applies to two values of type t. Slices, maps, functions and tuples fall to the
// default and are not comparable; one such field or element makes the enclosing struct or array
// not comparable either.
bool comparable(const Type* t) {
  const Type* u = under(t);
  if (u == nullptr) return false;
  switch (u->kind) {
    case TypeKind::kBasic: return static_cast<const Basic*>(u)->basic != BasicKind::kUntypedNil;
    // The pointee is not examined, which also ends the recursion for a type such as `type Node
    // struct { next *Node }`.
    case TypeKind::kPointer:
    case TypeKind::kInterface: return true;
    case TypeKind::kStruct:
      for (const StructField& f : static_cast<const Struct*>(u)->fields) {
        if (!comparable(f.type)) return false;
      }
      // Reached with no field refused, so a struct without fields is comparable.
      return true;
    case TypeKind::kArray: return comparable(static_cast<const Array*>(u)->elem);
    default: return false;
  }
}

// Whether nil is a value of t. It tests the underlying type, so a defined slice or map type
// qualifies, and so does the type of nil itself.
bool hasNil(const Type* t) {
  const Type* u = under(t);
  if (u == nullptr) return false;
  switch (u->kind) {
    case TypeKind::kPointer:
    case TypeKind::kSlice:
    case TypeKind::kMap:
    case TypeKind::kSignature:
    case TypeKind::kInterface: return true;
    case TypeKind::kBasic: return static_cast<const Basic*>(u)->basic == BasicKind::kUntypedNil;
    default: return false;
  }
}

// Width in bits. The default covers int, uint and uintptr, which are 64 bits wide here whatever
// the host, but also kinds that have no width, such as strings and untyped kinds, so the answer
// means something only for sized numeric kinds.
int basicBits(BasicKind k) {
  switch (k) {
    case BasicKind::kInt8:
    case BasicKind::kUint8: return 8;
    case BasicKind::kInt16:
    case BasicKind::kUint16: return 16;
    case BasicKind::kInt32:
    case BasicKind::kUint32:
    case BasicKind::kFloat32: return 32;
    default: return 64;
  }
}

// Searches from `from` to the end and then wraps to the start: with 5 fields and from = 3 the
// order is 3, 4, 0, 1, 2. Names asked for in declaration order, each with from just past the last
// match, are found on the first probe. The start affects only the speed when names are distinct.
// Returns -1 when no field matches.
int Struct::fieldIndex(std::string_view name, size_t from) const {
  size_t n = fields.size();
  if (from > n) from = n;
  // Most names differ in length or first byte from the fields passed over.
  auto same = [name](std::string_view f) {
    // The empty-name test must precede f[0], which an empty name does not have.
    return f.size() == name.size() && (name.empty() || (f[0] == name[0] && sameName(f, name)));
  };
  for (size_t i = from; i < n; ++i) {
    if (same(fields[i].name)) return static_cast<int>(i);
  }
  for (size_t i = 0; i < from; ++i) {
    if (same(fields[i].name)) return static_cast<int>(i);
  }
  return -1;
}

// ---- Printing ----

namespace {

void writeType(std::string& out, const Type* t, bool qualify, int depth);

// Writes parameters and results without the word "func", so that interface methods can put their
// name in front instead. Parameters {string, []int} with variadic set and results {int, error}
// give "(string, ...int) (int, error)".
void writeSignature(std::string& out, const Signature* s, bool qualify, int depth) {
  out += '(';
  for (size_t i = 0; i < s->params.size(); ++i) {
    if (i > 0) out += ", ";
    if (s->variadic && i + 1 == s->params.size()) {
      out += "...";
      // A variadic parameter is stored as its slice type, so the element is printed after the
      // dots. A last parameter that is not a slice is printed as it stands.
      const Slice* sl = as<Slice>(s->params[i]);
      writeType(out, sl ? sl->elem : s->params[i], qualify, depth);
    } else {
      writeType(out, s->params[i], qualify, depth);
    }
  }
  out += ')';
  if (s->results.size() == 1) {
    out += ' ';
    writeType(out, s->results[0], qualify, depth);
  } else if (s->results.size() > 1) {
    out += " (";
    for (size_t i = 0; i < s->results.size(); ++i) {
      if (i > 0) out += ", ";
      writeType(out, s->results[i], qualify, depth);
    }
    out += ')';
  }
}

// Appends t to out, calling itself for component types. qualify decides only whether names from
// package main get their prefix ("main.T" or "T"); names from other packages have it either way.
void writeType(std::string& out, const Type* t, bool qualify, int depth) {
  if (t == nullptr) {
    out += "invalid type";
    return;
  }
  // Cuts off very deep nesting. depth is passed by value and raised once per level, so it measures
  // nesting and not the number of types written: siblings in a struct or parameter list get the
  // same depth.
  if (depth > 50) {
    out += "...";
    return;
  }
  ++depth;
  switch (t->kind) {
    case TypeKind::kBasic: {
      const Basic* b = static_cast<const Basic*>(t);
      if (b->basic == BasicKind::kUntypedNil) {
        out += "untyped nil";
      } else {
        out += b->name;
      }
      return;
    }
    case TypeKind::kNamed: {
      const Named* n = static_cast<const Named*>(t);
      // Types without a package, such as error, have an empty pkgName and print bare.
      if (!n->pkgName.empty() && (qualify || n->pkgName != "main")) {
        out += n->pkgName;
        out += '.';
      }
      // Only the name is written, never the underlying type, so a type that refers to itself
      // through its own name ends here. obj must be set before a Named is printed.
      out += n->obj->name;
      return;
    }
    case TypeKind::kPointer:
      out += '*';
      writeType(out, static_cast<const Pointer*>(t)->elem, qualify, depth);
      return;
    case TypeKind::kSlice:
      out += "[]";
      writeType(out, static_cast<const Slice*>(t)->elem, qualify, depth);
      return;
    case TypeKind::kArray:
      out += '[' + std::to_string(static_cast<const Array*>(t)->len) + ']';
      writeType(out, static_cast<const Array*>(t)->elem, qualify, depth);
      return;
    case TypeKind::kMap:
      out += "map[";
      writeType(out, static_cast<const Map*>(t)->key, qualify, depth);
      out += ']';
      writeType(out, static_cast<const Map*>(t)->elem, qualify, depth);
      return;
    case TypeKind::kStruct: {
      const Struct* s = static_cast<const Struct*>(t);
      out += "struct{";
      for (size_t i = 0; i < s->fields.size(); ++i) {
        if (i > 0) out += "; ";
        // An embedded field shows its type alone, as in Go source.
        if (!s->fields[i].embedded) {
          out += s->fields[i].name;
          out += ' ';
        }
        writeType(out, s->fields[i].type, qualify, depth);
        if (!s->fields[i].tag.empty()) {
          out += " \"";
          out += s->fields[i].tag;
          out += '"';
        }
      }
      out += '}';
      return;
    }
    case TypeKind::kSignature:
      out += "func";
      writeSignature(out, static_cast<const Signature*>(t), qualify, depth);
      return;
    case TypeKind::kInterface: {
      const Interface* it = static_cast<const Interface*>(t);
      // The interface without methods prints as "any", however the source spelled it.
      if (it->methods.empty()) {
        out += "any";
        return;
      }
      out += "interface{";
      for (size_t i = 0; i < it->methods.size(); ++i) {
        if (i > 0) out += "; ";
        out += it->methods[i].name;
        writeSignature(out, it->methods[i].sig, qualify, depth);
      }
      out += '}';
      return;
    }
    case TypeKind::kTuple: {
      const Tuple* tu = static_cast<const Tuple*>(t);
      out += '(';
      for (size_t i = 0; i < tu->types.size(); ++i) {
        if (i > 0) out += ", ";
        writeType(out, tu->types[i], qualify, depth);
      }
      out += ')';
      return;
    }
  }
}

}  // namespace

std::string typeString(const Type* t, bool qualify) {
  std::string out;
  writeType(out, t, qualify, 0);
  return out;
}

// ---- Scopes ----

uint64_t Scope::hashName(std::string_view name) {
  // FNV-1a over 8-byte words, then a final mix.
  uint64_t h = 0xcbf29ce484222325ULL ^ name.size();
  // h starts from the length, which keeps apart names whose tail loads would otherwise give the
  // same word.
  size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, name.data() + i, 8);
    h = (h ^ w) * 0x100000001b3ULL;
  }
  // The last 0 to 7 bytes in at most two loads (which may overlap; the
  // length is already in h, so every byte is still taken into account).
  size_t r = name.size() - i;
  const char* p = name.data() + i;
  uint64_t w = 0;
  if (r >= 4) {
    uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + r - 4, 4);
    w = a | uint64_t{b} << 32;
  } else if (r > 0) {
    // Three picks cover 1 to 3 bytes: for r = 1 all are p[0], for r = 2 they are p[0], p[1], p[1],
    // and for r = 3 they are p[0], p[1], p[2].
    w = uint64_t{static_cast<unsigned char>(p[0])} | uint64_t{static_cast<unsigned char>(p[r / 2])} << 8 |
        uint64_t{static_cast<unsigned char>(p[r - 1])} << 16;
  }
  h = (h ^ w) * 0x100000001b3ULL;
  // The table index is taken from the low bits, so the high bits are folded down into them.
  h ^= h >> 32;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 29;
  return h;
}

// Open addressing with linear probing. hash must be hashName(name); comparing the full hash first
// avoids most name comparisons. The name is read from the object, so it must not change while the
// object is in the scope.
Object* Scope::find(std::string_view name, uint64_t hash) const {
  // An empty scope has no table yet, and the mask below would be computed from size 0.
  if (order_.empty()) return nullptr;
  // The mask works because the table size is a power of two: grow starts at 8 and doubles.
  size_t mask = table_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = table_[i];
    // A free slot ends the probe. insert keeps at least half of the slots free, so the loop
    // terminates. Clearing a slot to remove an entry would hide entries placed further along the
    // same run.
    if (s.obj == nullptr) return nullptr;
    if (s.hash == hash && sameName(s.obj->name, name)) return s.obj;
  }
}

Object* Scope::lookupParent(std::string_view name) const {
  // Hashed once and reused for every scope on the chain. The innermost match wins, which is how an
  // inner declaration shadows an outer one or a predeclared name.
  uint64_t hash = hashName(name);
  for (const Scope* s = this; s != nullptr; s = s->parent_) {
    if (Object* o = s->find(name, hash)) return o;
  }
  return nullptr;
}

// Entries must be placed again because the wider mask changes their home slot. The stored hash is
// reused, so no name is read, and as the old entries are distinct the first free slot will do.
void Scope::grow() {
  std::vector<Slot> old = std::move(table_);
  table_.assign(old.empty() ? 8 : old.size() * 2, Slot());
  size_t mask = table_.size() - 1;
  for (const Slot& s : old) {
    if (s.obj == nullptr) continue;
    size_t i = s.hash & mask;
    while (table_[i].obj != nullptr) i = (i + 1) & mask;
    table_[i] = s;
  }
}

// Returns null when obj was added, or the object already holding the name, in which case the scope
// is unchanged and obj is not stored. The caller can use the result to report a redeclaration.
Object* Scope::insert(Object* obj) {
  uint64_t hash = hashName(obj->name);
  if (Object* o = find(obj->name, hash)) return o;
  // Keeps the table at most half full. The first insert makes 8 slots, which hold 4 names; the
  // fifth gives (4 + 1) * 2 = 10 > 8 and grows to 16. It must come before the slot is chosen,
  // since growing moves every entry.
  if ((order_.size() + 1) * 2 > table_.size()) grow();
  size_t mask = table_.size() - 1;
  size_t i = hash & mask;
  while (table_[i].obj != nullptr) i = (i + 1) & mask;
  table_[i] = Slot{hash, obj};
  order_.push_back(obj);
  return nullptr;
}

// Drops the facts recorded per syntax node. Afterwards objectOf has nothing to find, so
// identifiers must be resolved before this call.
void Info::releaseNodeFacts() {
  types.release();
  defs.release();
  uses.release();
  selections = {};
  constants.clear();
}

Object* Info::objectOf(const ast::Ident* id) const {
  // Uses are consulted first. An entry found there is returned even if it holds null, without a
  // look at defs.
  if (Object* const* o = uses.find(id)) return *o;
  if (Object* const* o = defs.find(id)) return *o;
  return nullptr;
}

// ---- Universe ----

namespace {

// A type's identity as part of an interning key: its address's bytes.
std::string ptrKey(const void* p) { return std::string(reinterpret_cast<const char*>(&p), sizeof p); }

}  // namespace

Universe::Universe() {
  // The outermost scope: it has no parent, so lookupParent ends here.
  universe_ = newScope(nullptr);
  struct B {
    BasicKind kind;
    const char* name;
  };
  static const B kBasics[] = {
      {BasicKind::kInvalid, "invalid type"}, {BasicKind::kBool, "bool"},       {BasicKind::kInt, "int"},
      {BasicKind::kInt8, "int8"},            {BasicKind::kInt16, "int16"},     {BasicKind::kInt32, "int32"},
      {BasicKind::kInt64, "int64"},          {BasicKind::kUint, "uint"},       {BasicKind::kUint8, "uint8"},
      {BasicKind::kUint16, "uint16"},        {BasicKind::kUint32, "uint32"},   {BasicKind::kUint64, "uint64"},
      {BasicKind::kUintptr, "uintptr"},      {BasicKind::kFloat32, "float32"}, {BasicKind::kFloat64, "float64"},
      {BasicKind::kString, "string"},        {BasicKind::kUntypedBool, "untyped bool"},
      {BasicKind::kUntypedInt, "untyped int"},       {BasicKind::kUntypedRune, "untyped rune"},
      {BasicKind::kUntypedFloat, "untyped float"},   {BasicKind::kUntypedString, "untyped string"},
      {BasicKind::kUntypedNil, "untyped nil"},
  };
  // basics_ is indexed by BasicKind below, so the table above must list the kinds in enum order
  // without gaps.
  for (const B& b : kBasics) {
    Basic* t = objects_.make<Basic>(b.kind, b.name);
    basics_.push_back(t);
  }
  auto defType = [&](std::string_view name, const Type* type, bool alias) {
    TypeName* tn = make<TypeName>();
    tn->name = name;
    tn->type = type;
    tn->isAlias = alias;
    universe_->insert(tn);
    return tn;
  };
  // Starts at 1 to leave out the invalid type, and stops at kString because the untyped kinds
  // after it have no name a program can write.
  for (size_t k = 1; k <= static_cast<size_t>(BasicKind::kString); ++k) {
    defType(basics_[k]->name, basics_[k], false);
  }
  // Aliases share the very node of uint8 and int32, so byte and uint8 are identical by pointer and
  // messages print "uint8".
  defType("byte", basics_[static_cast<size_t>(BasicKind::kUint8)], true);
  defType("rune", basics_[static_cast<size_t>(BasicKind::kInt32)], true);
  // Interned like any other interface, so a later request for an empty method list returns this
  // same node.
  any_ = interface({});
  defType("any", any_, true);
  // error: interface{ Error() string }.
  Named* err = make<Named>();
  // The type name and the Named refer to each other, so the Named is created first and its obj is
  // filled in once the name exists.
  TypeName* errName = defType("error", err, false);
  err->obj = errName;
  err->underlying = interface({Method{"Error", signature({}, {basic(BasicKind::kString)}, false)}});
  error_ = err;

  auto defConst = [&](std::string_view name, BasicKind kind, constant::Value v) {
    Const* c = make<Const>();
    c->name = name;
    c->type = basic(kind);
    c->val = std::move(v);
    universe_->insert(c);
  };
  defConst("true", BasicKind::kUntypedBool, constant::Value::boolean(true));
  defConst("false", BasicKind::kUntypedBool, constant::Value::boolean(false));
  defConst("iota", BasicKind::kUntypedInt, constant::Value::integer(0));
  Nil* nil = make<Nil>();
  nil->name = "nil";
  nil->type = basic(BasicKind::kUntypedNil);
  universe_->insert(nil);

  struct Bi {
    const char* name;
    BuiltinId id;
  };
  static const Bi kBuiltins[] = {
      {"append", BuiltinId::kAppend}, {"cap", BuiltinId::kCap},         {"clear", BuiltinId::kClear},
      {"copy", BuiltinId::kCopy},     {"delete", BuiltinId::kDelete},   {"len", BuiltinId::kLen},
      {"make", BuiltinId::kMake},     {"max", BuiltinId::kMax},         {"min", BuiltinId::kMin},
      {"new", BuiltinId::kNew},       {"panic", BuiltinId::kPanic},     {"print", BuiltinId::kPrint},
      {"println", BuiltinId::kPrintln}, {"recover", BuiltinId::kRecover}, {"close", BuiltinId::kClose},
      {"complex", BuiltinId::kComplex}, {"real", BuiltinId::kReal},       {"imag", BuiltinId::kImag},
  };
  // Builtins get an id but no type here; the id is what tells them apart.
  for (const Bi& b : kBuiltins) {
    Builtin* o = make<Builtin>();
    o->name = b.name;
    o->id = b.id;
    universe_->insert(o);
  }
}

Universe::~Universe() = default;

// Hands out the address of an element of scopes_, so that container must not move its elements as
// it grows.
Scope* Universe::newScope(Scope* parent) { return &scopes_.emplace_back(parent); }

// Stores the string and returns a view of the stored copy, valid as long as that copy stays in
// place. A short string may keep its characters inside the string object itself, so moving the
// element would invalidate the view.
std::string_view Universe::text(std::string s) { return texts_.emplace_back(std::move(s)); }

// Interning: the first request creates the node and later ones with the same element return it, so
// pointer types can be compared by address. The new slot starts out null. slot refers into
// composites_, which must not be changed before the assignment. slice, array and map follow the
// same pattern.
const Pointer* Universe::pointer(const Type* elem) {
  const Type*& slot = composites_[CompositeKey{TypeKind::kPointer, elem, nullptr, 0}];
  if (slot == nullptr) {
    auto* t = objects_.make<Pointer>(elem);
    slot = t;
  }
  return static_cast<const Pointer*>(slot);
}

const Slice* Universe::slice(const Type* elem) {
  const Type*& slot = composites_[CompositeKey{TypeKind::kSlice, elem, nullptr, 0}];
  if (slot == nullptr) {
    auto* t = objects_.make<Slice>(elem);
    slot = t;
  }
  return static_cast<const Slice*>(slot);
}

const Array* Universe::array(int64_t len, const Type* elem) {
  // The length is part of the key, so [3]int and [4]int are separate nodes.
  const Type*& slot = composites_[CompositeKey{TypeKind::kArray, elem, nullptr, len}];
  if (slot == nullptr) {
    auto* t = objects_.make<Array>(len, elem);
    slot = t;
  }
  return static_cast<const Array*>(slot);
}

const Map* Universe::map(const Type* key, const Type* elem) {
  const Type*& slot = composites_[CompositeKey{TypeKind::kMap, key, elem, 0}];
  if (slot == nullptr) {
    auto* t = objects_.make<Map>(key, elem);
    slot = t;
  }
  return static_cast<const Map*>(slot);
}

// The key takes in each field's name, type, tag and whether it is embedded, in order, so structs
// that differ in field order or only in a tag get different nodes. The key must be built before
// fields is moved into the node.
const Struct* Universe::structType(std::vector<StructField> fields) {
  // interned_ is shared by structs, tuples, signatures and interfaces; the leading letter keeps
  // their keys apart.
  std::string key = "R";
  for (const StructField& f : fields) {
    key += std::string(f.name) + (f.embedded ? "!" : ":") + ptrKey(f.type) + std::string(f.tag) + ";";
  }
  auto& slot = interned_[key];
  if (slot == nullptr) {
    Struct* t = make<Struct>();
    t->fields = std::move(fields);
    slot = t;
  }
  return static_cast<const Struct*>(slot);
}

const Tuple* Universe::tuple(std::vector<const Type*> types) {
  std::string key = "T";
  for (const Type* t : types) key += ptrKey(t);
  auto& slot = interned_[key];
  if (slot == nullptr) {
    Tuple* t = make<Tuple>();
    t->types = std::move(types);
    slot = t;
  }
  return static_cast<const Tuple*>(slot);
}

const Signature* Universe::signature(std::vector<const Type*> params, std::vector<const Type*> results,
                                     bool variadic) {
  // func(...int) and func([]int) have the same parameter list, so the first letter has to tell
  // them apart.
  std::string key = variadic ? "V" : "F";
  for (const Type* t : params) key += ptrKey(t);
  // Without the separator func(int) and func() int would produce the same key.
  key += "->";
  for (const Type* t : results) key += ptrKey(t);
  auto& slot = interned_[key];
  if (slot == nullptr) {
    Signature* t = make<Signature>();
    t->params = std::move(params);
    t->results = std::move(results);
    t->variadic = variadic;
    slot = t;
  }
  return static_cast<const Signature*>(slot);
}

const Interface* Universe::interface(std::vector<Method> methods) {
  // Sorting makes the declaration order irrelevant: interface{ A(); B() } and interface{ B(); A()
  // } get one node. It also fixes the order in which missingMethod checks methods.
  std::sort(methods.begin(), methods.end(), [](const Method& a, const Method& b) { return a.name < b.name; });
  std::string key = "I";
  for (const Method& m : methods) key += std::string(m.name) + ":" + ptrKey(m.sig);
  auto& slot = interned_[key];
  if (slot == nullptr) {
    Interface* t = make<Interface>();
    t->methods = std::move(methods);
    slot = t;
  }
  return static_cast<const Interface*>(slot);
}

// ---- Lookup ----

namespace {

// A type still to be searched at the current embedding depth, with the field indexes that lead to
// it from the starting type, and whether a pointer was crossed on the way.
struct Candidate {
  const Type* type;  // a named type or a struct
  std::vector<int> path;
  bool indirect;
};

}  // namespace

// Breadth-first search by embedding depth, so a shallower name hides deeper ones. For a field,
// sel.path ends with the field's own index; for a method, it leads to the embedded value that has
// the method and is empty when t has it directly. If A embeds B as field 0 and B has x as field 1,
// looking up x in A gives {0, 1}.
LookupResult lookupFieldOrMethod(const Type* t, std::string_view name) {
  LookupResult res;
  // The blank identifier cannot be selected, even if a field carries that name.
  if (t == nullptr || name == "_") return res;
  bool indirect = false;
  if (const Pointer* p = as<Pointer>(t)) {
    // A pointer to a named type or struct: look through it. A named
    // pointer type has no methods of its own.
    if (as<Pointer>(under(p->elem)) == nullptr) {
      t = p->elem;
      indirect = true;
    }
  } else if (const Pointer* up = underAs<Pointer>(t); up != nullptr && t->kind == TypeKind::kNamed) {
    // Fields of *T are reachable through a named pointer type, methods not.
    t = up->elem;
    indirect = true;
  }
  std::vector<Candidate> current{{t, {}, indirect}};
  std::set<const Type*> seen;
  // One pass per depth. The limit bounds the search however deep the embedding goes.
  for (int depth = 0; !current.empty() && depth < 32; ++depth) {
    std::vector<Candidate> next;
    int found = 0;
    for (const Candidate& c : current) {
      const Type* typ = c.type;
      if (const Named* n = as<Named>(typ)) {
        // Expanding a named type once ends cycles such as `type T struct { *T }`.
        if (!seen.insert(n).second) continue;
        for (Func* m : n->methods) {
          if (m->name == name) {
            ++found;
            res.sel.kind = SelectionKind::kMethodVal;
            res.sel.method = m;
            res.sel.type = m->type;
            res.sel.path = c.path;
            res.sel.indirect = c.indirect;
            res.sel.iface = nullptr;
          }
        }
        // Goes on with the underlying type, so the fields of a named struct, or the methods of a
        // named interface, are searched at the same depth as its declared methods.
        typ = n->underlying;
      }
      if (const Struct* s = as<Struct>(typ)) {
        for (size_t i = 0; i < s->fields.size(); ++i) {
          const StructField& f = s->fields[i];
          if (f.name == name) {
            ++found;
            res.sel.kind = SelectionKind::kFieldVal;
            res.sel.method = nullptr;
            res.sel.iface = nullptr;
            res.sel.type = f.type;
            res.sel.path = c.path;
            res.sel.path.push_back(static_cast<int>(i));
            res.sel.indirect = c.indirect;
          }
          // Queued for the next depth, which is used only if this one yields no match. Once a
          // pointer is crossed, indirect stays true for everything below it.
          if (f.embedded) {
            const Type* ft = f.type;
            bool ind = c.indirect;
            if (const Pointer* p = as<Pointer>(ft)) {
              ft = p->elem;
              ind = true;
            }
            std::vector<int> path = c.path;
            path.push_back(static_cast<int>(i));
            next.push_back({ft, std::move(path), ind});
          }
        }
      } else if (const Interface* it = as<Interface>(typ)) {
        for (const Method& m : it->methods) {
          if (m.name == name) {
            ++found;
            res.sel.kind = SelectionKind::kMethodVal;
            res.sel.method = nullptr;
            // An interface method has no Func: method is null and iface is set, which lets callers
            // tell it from a declared method.
            res.sel.iface = it;
            res.sel.type = m.sig;
            res.sel.path = c.path;
            res.sel.indirect = c.indirect;
          }
        }
      }
    }
    // Two matches at one depth cancel each other and deeper levels are not tried. found stays
    // false, and sel still holds the last match seen, so callers must check found before using it.
    if (found > 1) {
      res.ambiguous = true;
      return res;
    }
    if (found == 1) {
      res.found = true;
      return res;
    }
    current = std::move(next);
  }
  return res;
}

// Returns nullopt when t has every method of iface, otherwise the first one that fails. The two
// flags of the result stand for a method that needs a pointer receiver and for a method with a
// different signature.
std::optional<MissingMethod> missingMethod(const Type* t, const Interface* iface) {
  if (const Interface* ti = underAs<Interface>(t)) {
    for (const Method& m : iface->methods) {
      auto it = std::find_if(ti->methods.begin(), ti->methods.end(), [&](const Method& x) { return x.name == m.name; });
      if (it == ti->methods.end()) return MissingMethod{m.name};
      // Comparing addresses is enough because Universe::signature interns signatures. Parameter
      // names are not part of a signature, so they play no role.
      if (it->sig != m.sig) return MissingMethod{m.name, false, true};
    }
    return std::nullopt;
  }
  for (const Method& m : iface->methods) {
    LookupResult r = lookupFieldOrMethod(t, m.name);
    // A field of the same name counts as missing, since it hides methods further down. An
    // ambiguous name also ends here, because found is false.
    if (!r.found || r.sel.kind != SelectionKind::kMethodVal) return MissingMethod{m.name};
    if (r.sel.type != m.sig) return MissingMethod{m.name, false, true};
    // A method with a pointer receiver belongs to *T and not to T: with `func (p *T) Close()`, *T
    // has Close and a plain T does not.
    if (r.sel.method != nullptr && r.sel.method->pointerRecv && as<Pointer>(t) == nullptr) {
      // Reachable only through an embedded pointer on the way.
      bool viaPointer = false;
      const Type* cur = t;
      // Replays the path field by field. With `struct { *T }` the path {0} crosses a pointer, so
      // the method can be called on the pointee and the outer value has it; with `struct { T }` no
      // pointer is crossed. A method declared on t itself has an empty path and is reported.
      for (int idx : r.sel.path) {
        const Struct* s = underAs<Struct>(cur);
        if (s == nullptr) break;
        cur = s->fields[static_cast<size_t>(idx)].type;
        if (as<Pointer>(cur)) {
          viaPointer = true;
          cur = as<Pointer>(cur)->elem;
        }
      }
      if (!viaPointer) return MissingMethod{m.name, true, false};
    }
  }
  return std::nullopt;
}

}  // namespace pivrawf::go::types
