// This file implements the expression nodes and their compilation:
// variables, constants, operators, selectors, indexing, slicing, calls,
// built-in functions, composite literals, closures and conversions.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "base/format.h"
#include "base/strings.h"
#include "go/interp/compiler.h"

namespace pivrawf::go::interp {

using namespace types;
using token::Token;

namespace {

// True for the two kinds Go assigns by value but which a Value reaches through a Record. The nodes
// below use it to decide where a copy, or a separate zero value for each slot, is needed: two
// variables sharing one Record would each see the other's writes. A type with no underlying type
// counts as not an aggregate.
bool isValueAggregate(const Type* t) {
  const Type* u = under(t);
  return u != nullptr && (u->kind == TypeKind::kStruct || u->kind == TypeKind::kArray);
}

// An unsigned index above INT64_MAX is clamped instead of turning negative in the cast, so 1<<63
// becomes INT64_MAX. That is still larger than a real length, so the bounds checks of the callers
// reject it, and make takes its size-limit branch and not its negative-length one.
int64_t toIndex(const Value& v) {
  if (v.kind() == Value::Kind::kUint) return v.asUint() > INT64_MAX ? INT64_MAX : static_cast<int64_t>(v.asUint());
  return v.asInt();
}

// ---- Leaves ----

struct ConstNode final : ExprNode {
  // Left at its default when the compiler has nothing to evaluate, for example for an identifier
  // without an object; those fallbacks still return a node, so callers need no null check.
  Value v;
  Value eval(Frame&) const override { return v; }
};


// A variable that lives directly in the frame. ref points into the frame's slots, so the pointer
// is good only while that frame exists; varRef therefore picks this node only for variables that
// do not escape.
struct LocalNode final : ExprNode {
  int slot;
  Value eval(Frame& f) const override { return f.slots[slot]; }
  Value* ref(Frame& f) const override { return &f.slots[slot]; }
};

// An escaping variable of the current function: the slot holds a pointer to a cell, and the value
// is in the cell. Closures and pointers that share the cell see each other's writes.
struct CellNode final : ExprNode {
  int slot;
  Value eval(Frame& f) const override { return *f.slots[slot].asPointer(); }
  Value* ref(Frame& f) const override { return f.slots[slot].asPointer(); }
};

// A variable of an enclosing function, reached through the cell pointers that ClosureNode gathered
// when the closure was made. The index is the variable's place in the capture list, not a frame
// slot.
struct CapturedNode final : ExprNode {
  int index;
  Value eval(Frame& f) const override { return *f.captured[index]; }
  Value* ref(Frame& f) const override { return f.captured[index]; }
};


// Makes a function value at run time. It gathers cell pointers and not values, so the closure and
// the enclosing function go on sharing each captured variable after the closure is made.
struct ClosureNode final : ExprNode {
  Runtime* rt;
  const FuncCode* code;
  struct Source {
    bool local;  // a cell slot of the current frame, else a captured cell
    int index;
  };
  // Must be in the same order as the captured list of the function literal, because CapturedNode
  // reads the cells by position.
  std::vector<Source> sources;
  Value eval(Frame& f) const override {
    // Stays null when nothing is captured, which avoids an allocation of zero bytes.
    Value** caps = nullptr;
    if (!sources.empty()) {
      caps = static_cast<Value**>(rt->heap.allocate(sizeof(Value*) * sources.size(), alignof(Value*)));
      // A local source is a slot that already holds a cell pointer, so the variable must have been
      // compiled as a CellNode variable. A source that is not local passes on a cell this function
      // captured itself, which is how a variable reaches a closure nested two levels deep.
      for (size_t i = 0; i < sources.size(); ++i) {
        caps[i] = sources[i].local ? f.slots[sources[i].index].asPointer() : f.captured[sources[i].index];
      }
    }
    return Value::func(rt->heap.make<InterpFunc>(rt, code, caps, 0, nullptr));
  }
};

// ---- Conversions and copies ----

struct CopyNode final : ExprNode {
  Runtime* rt;
  const ExprNode* x;
  Value eval(Frame& f) const override { return rt->heap.copy(x->eval(f)); }
};

// Wraps a concrete value with its dynamic type to form an interface value. The type is settled at
// compile time by convertFor, so evaluation does no type lookup.
struct BoxNode final : ExprNode {
  Runtime* rt;
  const ExprNode* x;
  const DynamicType* dyn;
  Value eval(Frame& f) const override { return rt->heap.box(dyn, x->eval(f)); }
};

// Carries both static types because the work depends on the pair: a string to a byte slice and an
// integer to another width go through the same call. Conversions that change nothing at run time
// never reach this node; Compiler::call drops them.
struct ConvertNode final : ExprNode {
  Runtime* rt;
  const ExprNode* x;
  const Type* from;
  const Type* to;
  Value eval(Frame& f) const override { return rt->convert(x->eval(f), from, to, pos); }
};

// ---- Pointers ----

struct AddrNode final : ExprNode {
  // The operand must be a node whose ref works, that is, something addressable. Only the place is
  // computed; its value is not read, so &s[i] yields a pointer to the element itself.
  const ExprNode* x;
  Value eval(Frame& f) const override { return Value::pointer(x->ref(f)); }
};

// Evaluates a value and moves it to a new cell, giving a pointer to it. It serves new(T), &T{...},
// and literal elements whose &T is left out. Each evaluation makes another cell, so &T{} in a loop
// yields distinct pointers.
struct NewCellNode final : ExprNode {
  Runtime* rt;
  const ExprNode* x;
  Value eval(Frame& f) const override { return Value::pointer(rt->heap.newCell(x->eval(f))); }
};

// Reading and assigning through a pointer share ref, so the nil check happens in both cases before
// the memory is touched.
struct DerefNode final : ExprNode {
  Runtime* rt;
  const ExprNode* x;
  Value eval(Frame& f) const override { return *ref(f); }
  Value* ref(Frame& f) const override {
    Value* p = x->eval(f).asPointer();
    if (p == nullptr) rt->nilDeref(pos);
    return p;
  }
};

// x.f.g...: field indices, each possibly through a pointer first.
struct FieldNode final : ExprNode {
  Runtime* rt;
  const ExprNode* x;
  struct Step {
    uint32_t index;
    bool deref;
  };
  // One entry for each field on the path, embedded fields included. A step's deref applies before
  // its index is used: the value reached so far is a pointer that must be followed first.
  std::vector<Step> steps;
  bool addressable = false;  // x itself is addressable (or the first step dereferences)

  // An addressable operand is read through ref, so no intermediate value is built. Otherwise, as
  // with f().a.b, the operand has no place to point to and the path is walked over values; a
  // pointer on the way is still followed and checked for nil.
  Value eval(Frame& f) const override {
    if (addressable) return *ref(f);
    Value v = x->eval(f);
    for (const Step& s : steps) {
      if (s.deref) {
        Value* p = v.asPointer();
        if (p == nullptr) rt->nilDeref(pos);
        v = *p;
      }
      v = v.asStruct()->field(s.index);
    }
    return v;
  }
  // Returns the place of the last field, so that it can be assigned or have its address taken. It
  // must only be called when addressable is set or the first step dereferences.
  Value* ref(Frame& f) const override {
    Value* slot;
    size_t i = 0;
    // When the first step goes through a pointer, the operand needs only a value and not a place:
    // f().x is assignable if f returns a pointer. The step is finished here, so the loop starts at
    // 1.
    if (!steps.empty() && steps[0].deref) {
      slot = x->eval(f).asPointer();
      if (slot == nullptr) rt->nilDeref(pos);
      slot = &slot->asStruct()->field(steps[0].index);
      i = 1;
    } else {
      slot = x->ref(f);
    }
    for (; i < steps.size(); ++i) {
      if (steps[i].deref) {
        slot = slot->asPointer();
        if (slot == nullptr) rt->nilDeref(pos);
      }
      slot = &slot->asStruct()->field(steps[i].index);
    }
    return slot;
  }
};

// ---- Indexing ----

struct IndexSliceNode final : ExprNode {
  Runtime* rt;
  const ExprNode* x;
  const ExprNode* i;
  Value eval(Frame& f) const override { return *ref(f); }
  // Returns a pointer into the backing array, so a write through it is seen by every slice that
  // shares the array. The operand is evaluated before the index, and a nil slice has length 0, so
  // any index into it panics.
  Value* ref(Frame& f) const override {
    Value s = x->eval(f);
    int64_t k = toIndex(i->eval(f));
    // The limit is the length, not the capacity: with length 2 and capacity 5, index 3 panics
    // although storage exists there.
    if (k < 0 || k >= s.len()) rt->indexOutOfRange(pos, k, s.len());
    return s.sliceData() + k;
  }
};

// Indexes an array or a pointer to one. Both flags can be set at once, when a variable holds a
// pointer to an array; ref then has to test viaPointer first, or it would take the pointer's own
// slot for the array.
struct IndexArrayNode final : ExprNode {
  Runtime* rt;
  const ExprNode* x;
  const ExprNode* i;
  bool viaPointer = false;
  bool addressable = false;
  Value eval(Frame& f) const override {
    // An array with no place, such as one returned by a call, is indexed by value below, since
    // calling ref on its node would not work.
    if (addressable || viaPointer) return *ref(f);
    Value a = x->eval(f);
    int64_t k = toIndex(i->eval(f));
    Record* r = a.asStruct();
    if (k < 0 || k >= r->size) rt->indexOutOfRange(pos, k, r->size);
    return r->field(static_cast<uint32_t>(k));
  }
  Value* ref(Frame& f) const override {
    Value* slot;
    if (viaPointer) {
      slot = x->eval(f).asPointer();
      if (slot == nullptr) rt->nilDeref(pos);
    } else {
      slot = x->ref(f);
    }
    // The index is evaluated after the operand and after its nil check, so a nil array pointer
    // panics before the index expression runs.
    int64_t k = toIndex(i->eval(f));
    Record* r = slot->asStruct();
    if (k < 0 || k >= r->size) rt->indexOutOfRange(pos, k, r->size);
    return &r->field(static_cast<uint32_t>(k));
  }
};

// Indexing gives the byte at k, not a character, so a multi-byte character has several indices.
// There is no ref, as string bytes can neither be assigned nor have their address taken.
struct IndexStringNode final : ExprNode {
  Runtime* rt;
  const ExprNode* x;
  const ExprNode* i;
  Value eval(Frame& f) const override {
    Value s = x->eval(f);
    int64_t k = toIndex(i->eval(f));
    std::string_view sv = s.asString();
    if (k < 0 || k >= static_cast<int64_t>(sv.size())) rt->indexOutOfRange(pos, k, static_cast<int64_t>(sv.size()));
    // The cast to unsigned char comes first because plain char may be signed: byte 0xE9 must read
    // as 233, not as a negative number widened to 64 bits.
    return Value::unsignedInteger(static_cast<unsigned char>(sv[static_cast<size_t>(k)]));
  }
};

// A nil map and a missing key behave alike and give the element type's zero value. eval serves a
// single result, evalMulti the form with a second boolean that tells a stored zero value from an
// absent key.
struct MapIndexNode final : ExprNode {
  Runtime* rt;
  const ExprNode* m;
  const ExprNode* key;
  const Type* keyType;
  const Type* elemType;
  Value eval(Frame& f) const override {
    Value mv = m->eval(f);
    Value k = key->eval(f);
    // A key whose static type is an interface may hold something that cannot be hashed, such as a
    // slice, so the check needs the run-time value. It comes before the nil test, so a bad key is
    // checked even against a nil map.
    rt->checkHashable(k, keyType, pos);
    if (const MapObj* mo = mv.asMap()) {
      if (const Value* v = mo->find(k)) return *v;
    }
    // Built anew on each miss. For a struct element this keeps the caller from getting a Record
    // shared with other misses.
    return rt->zero(elemType);
  }
  void evalMulti(Frame& f, Value* out) const override {
    Value mv = m->eval(f);
    Value k = key->eval(f);
    rt->checkHashable(k, keyType, pos);
    if (const MapObj* mo = mv.asMap()) {
      if (const Value* v = mo->find(k)) {
        out[0] = *v;
        out[1] = Value::boolean(true);
        return;
      }
    }
    out[0] = rt->zero(elemType);
    out[1] = Value::boolean(false);
  }
};

// ---- Slicing ----

struct SliceNode final : ExprNode {
  Runtime* rt;
  enum class Base { kSlice, kString, kArray, kArrayPointer } base = Base::kSlice;
  const ExprNode* x;
  const ExprNode* lo = nullptr;
  const ExprNode* hi = nullptr;
  const ExprNode* max = nullptr;
  // Reduces the bases to a data pointer, a length and a capacity, then applies the bounds. For a
  // slice of length 3 and capacity 8, s[1:5] has l=1, h=5, m=8 and gives length 4 and capacity 7;
  // s[1:2:4] gives length 1 and capacity 3. The result shares the base's storage, and nothing is
  // copied.
  Value eval(Frame& f) const override {
    Value* data = nullptr;
    int64_t len = 0, cap = 0;
    std::string_view sv;
    switch (base) {
      case Base::kSlice: {
        Value s = x->eval(f);
        data = s.sliceData();
        len = s.len();
        cap = s.cap();
        break;
      }
      case Base::kString:
        sv = x->eval(f).asString();
        // Length and capacity are equal here, so the check of the high bound against m below is a
        // check against the length. For slices the high bound may pass the length, up to the
        // capacity.
        len = cap = static_cast<int64_t>(sv.size());
        break;
      case Base::kArray:
      case Base::kArrayPointer: {
        Value* slot;
        if (base == Base::kArrayPointer) {
          slot = x->eval(f).asPointer();
          if (slot == nullptr) rt->nilDeref(pos);
        } else {
          // An array is sliced in place, so the operand must be addressable; the slice then refers
          // to the variable's own fields.
          slot = x->ref(f);
        }
        Record* r = slot->asStruct();
        data = r->fields;
        len = cap = r->size;
        break;
      }
    }
    int64_t l = lo ? toIndex(lo->eval(f)) : 0;
    int64_t h = hi ? toIndex(hi->eval(f)) : len;
    int64_t m = max ? toIndex(max->eval(f)) : cap;
    const char* what = base == Base::kString ? "length" : "capacity";
    // The order of the checks matters: max against the capacity, high against max, low against
    // high. Once all pass, 0 <= l <= h <= m <= cap holds, and the subtractions and unsigned casts
    // below cannot go negative.
    if (max != nullptr && (m < 0 || m > cap)) rt->runtimePanic(pos, fmt::sprintf("slice bounds out of range [::%d] with capacity %d", m, cap));
    if (h < 0 || h > m) {
      if (max != nullptr) rt->runtimePanic(pos, fmt::sprintf("slice bounds out of range [:%d:%d]", h, m));
      rt->runtimePanic(pos, fmt::sprintf("slice bounds out of range [:%d] with %s %d", h, what, m));
    }
    if (l < 0 || l > h) rt->runtimePanic(pos, fmt::sprintf("slice bounds out of range [%d:%d]", l, h));
    if (base == Base::kString) return Value::string(sv.substr(static_cast<size_t>(l), static_cast<size_t>(h - l)));
    // With no data pointer the bounds above allow only zeros, as for s[0:0] on a nil slice, and
    // the result stays nil instead of becoming an empty slice that differs from nil.
    if (data == nullptr) return Value::nilSlice();
    return Value::slice(data + l, static_cast<uint32_t>(h - l), static_cast<uint32_t>(m - l));
  }
};

// ---- Type assertions ----

struct TypeAssertNode final : ExprNode {
  Runtime* rt;
  const ExprNode* x;
  const Type* from;
  const Type* to;
  // Set only when the target is an interface; dyn is set only when it is not. test picks its
  // branch by this field.
  const Interface* toIface = nullptr;  // asserting to an interface type
  const DynamicType* dyn = nullptr;

  // Shared by both forms of the assertion. An interface target keeps the box as it is, because the
  // dynamic type does not change; a concrete target takes the value out of the box. A nil
  // interface fails both.
  bool test(const Value& v, Value* out) const {
    const IfaceBox* box = v.asIface();
    if (toIface != nullptr) {
      if (box == nullptr || !rt->implements(box->type, toIface)) return false;
      *out = v;
      return true;
    }
    // Types are compared by pointer, which needs the runtime to hand out one DynamicType for each
    // distinct type.
    if (box == nullptr || box->type != dyn) return false;
    *out = box->value;
    return true;
  }
  // The success path ends at the first return; everything after it builds the panic message.
  // Asserting a string on an any that holds an int reads "interface conversion: interface {} is
  // int, not string".
  Value eval(Frame& f) const override {
    Value v = x->eval(f);
    Value out;
    if (test(v, &out)) return out;
    const IfaceBox* box = v.asIface();
    std::string fromName = typeString(from, true);
    // Go's own messages spell the empty interface this way even where the source says any.
    if (fromName == "any") fromName = "interface {}";
    std::string toName = typeString(to, true);
    if (box == nullptr) {
      rt->runtimePanic(pos, "interface conversion: interface is nil, not " + toName);
    }
    const Type* dt = rt->staticType(box->type);
    // A dynamic type without a static counterpart falls back on the name it carries itself.
    std::string dynName = dt != nullptr ? typeString(dt, true) : box->type->name();
    if (toIface != nullptr) {
      std::string missing;
      // The same test is run again only to learn the name of the missing method, so successful
      // assertions do not pay for it.
      rt->implements(box->type, toIface, &missing);
      rt->runtimePanic(pos, "interface conversion: " + dynName + " is not " + toName + ": missing method " + missing);
    }
    rt->runtimePanic(pos, "interface conversion: " + fromName + " is " + dynName + ", not " + toName);
  }
  void evalMulti(Frame& f, Value* out) const override {
    Value v = x->eval(f);
    if (test(v, &out[0])) {
      out[1] = Value::boolean(true);
      return;
    }
    out[0] = rt->zero(to);
    out[1] = Value::boolean(false);
  }
};

// ---- Operators ----

using BinFn = Value (*)(Runtime&, const Value&, const Value&, int, token::Pos);

// One node serves the arithmetic, shift and basic comparison operators; the compiler picks fn by
// operand type. The meaning of bits depends on fn: a width, a width with a flag for shifts, or the
// operator token for comparisons.
struct BinaryNode final : ExprNode {
  Runtime* rt;
  const ExprNode* x;
  const ExprNode* y;
  BinFn fn;
  int bits;
  Value eval(Frame& f) const override {
    Value a = x->eval(f);
    Value b = y->eval(f);
    return fn(*rt, a, b, bits, pos);
  }
};

// Equality of types that are not basic, such as interfaces, pointers and structs. The position is
// passed along because comparing can itself panic, for example when two interfaces hold slices.
struct EqualNode final : ExprNode {
  Runtime* rt;
  const ExprNode* x;
  const ExprNode* y;
  const Type* type;
  bool negate;
  Value eval(Frame& f) const override {
    Value a = x->eval(f);
    Value b = y->eval(f);
    // Comparing with negate flips the answer only for !=: equal values give true != true, which is
    // false.
    return Value::boolean(rt->equal(a, b, type, pos) != negate);
  }
};

// Kept apart from BinaryNode because the right operand must not run once the left one decides the
// result, as in p != nil && p.x > 0.
struct LogicalNode final : ExprNode {
  const ExprNode* x;
  const ExprNode* y;
  bool isAnd;
  Value eval(Frame& f) const override {
    bool a = x->eval(f).asBool();
    if (isAnd ? !a : a) return Value::boolean(a);
    return Value::boolean(y->eval(f).asBool());
  }
};

using UnFn = Value (*)(const Value&, int);

struct UnaryNode final : ExprNode {
  const ExprNode* x;
  UnFn fn;
  int bits;
  Value eval(Frame& f) const override { return fn(x->eval(f), bits); }
};

// Marked noreturn so that the functions that divide can go on after the test as if the divisor
// were not zero.
[[noreturn]] void divideByZero(Runtime& rt, token::Pos pos) { rt.runtimePanic(pos, "integer divide by zero"); }

// The operands are cast to unsigned because signed overflow is undefined in C++ while Go defines
// it to wrap. The 64-bit result is then cut to the operand's width: for int8, 100 + 100 is 200,
// which wraps to -56.
#define INT_OP(name, expr)                                                                     \
  Value name(Runtime& rt, const Value& a, const Value& b, int bits, token::Pos pos) {           \
    (void)rt;                                                                                  \
    (void)pos;                                                                                 \
    uint64_t x = static_cast<uint64_t>(a.asInt()), y = static_cast<uint64_t>(b.asInt());      \
    return Value::integer(wrapSigned(static_cast<int64_t>(expr), bits));                       \
  }
// One macro fits all of these because two's complement addition, subtraction, multiplication and
// bit operations give the same low bits whether the operands are signed or not.
INT_OP(addInt, x + y)
INT_OP(subInt, x - y)
INT_OP(mulInt, x * y)
INT_OP(andInt, x & y)
INT_OP(orInt, x | y)
INT_OP(xorInt, x ^ y)
INT_OP(andNotInt, x & ~y)
#undef INT_OP

Value quoInt(Runtime& rt, const Value& a, const Value& b, int bits, token::Pos pos) {
  int64_t x = a.asInt(), y = b.asInt();
  if (y == 0) divideByZero(rt, pos);
  // INT64_MIN / -1 overflows and can trap in hardware, so dividing by -1 is done as an unsigned
  // negation. For int8, -128 / -1 becomes 128, which wraps back to -128, as Go specifies.
  if (y == -1) return Value::integer(wrapSigned(static_cast<int64_t>(0 - static_cast<uint64_t>(x)), bits));
  return Value::integer(wrapSigned(x / y, bits));
}

Value remInt(Runtime& rt, const Value& a, const Value& b, int bits, token::Pos pos) {
  int64_t x = a.asInt(), y = b.asInt();
  if (y == 0) divideByZero(rt, pos);
  // The remainder by -1 is 0 for every x, and returning it here avoids INT64_MIN % -1, which is
  // undefined in C++.
  if (y == -1) return Value::integer(0);
  // C++ and Go both truncate toward zero, so the remainder takes the sign of the dividend: -7 % 3
  // is -1.
  return Value::integer(wrapSigned(x % y, bits));
}

// Unsigned arithmetic wraps by itself at 64 bits; wrapUnsigned cuts it to narrower types. For
// uint8, 3 - 5 is 2^64 - 2, and its low eight bits are 254.
#define UINT_OP(name, expr)                                                          \
  Value name(Runtime& rt, const Value& a, const Value& b, int bits, token::Pos pos) { \
    (void)rt;                                                                        \
    (void)pos;                                                                       \
    uint64_t x = a.asUint(), y = b.asUint();                                         \
    return Value::unsignedInteger(wrapUnsigned(expr, bits));                         \
  }
UINT_OP(addUint, x + y)
UINT_OP(subUint, x - y)
UINT_OP(mulUint, x * y)
UINT_OP(andUint, x & y)
UINT_OP(orUint, x | y)
UINT_OP(xorUint, x ^ y)
UINT_OP(andNotUint, x & ~y)
#undef UINT_OP

Value quoUint(Runtime& rt, const Value& a, const Value& b, int bits, token::Pos pos) {
  if (b.asUint() == 0) divideByZero(rt, pos);
  return Value::unsignedInteger(wrapUnsigned(a.asUint() / b.asUint(), bits));
}

Value remUint(Runtime& rt, const Value& a, const Value& b, int bits, token::Pos pos) {
  if (b.asUint() == 0) divideByZero(rt, pos);
  return Value::unsignedInteger(wrapUnsigned(a.asUint() % b.asUint(), bits));
}

// Shift counts: bit 8 of `bits` marks a signed count.
uint64_t shiftCount(Runtime& rt, const Value& b, int bits, token::Pos pos) {
  if (bits & 0x100) {
    // Only a signed count can be negative. The test must come before the cast, which would turn -1
    // into a huge count and make the shift give 0 or -1 instead of a panic.
    if (b.asInt() < 0) rt.runtimePanic(pos, "negative shift amount");
    return static_cast<uint64_t>(b.asInt());
  }
  return b.asUint();
}

Value shlInt(Runtime& rt, const Value& a, const Value& b, int bits, token::Pos pos) {
  uint64_t s = shiftCount(rt, b, bits, pos);
  // Go lets a count exceed the width, but C++ leaves a shift by 64 or more undefined, so these are
  // answered directly. Counts from the operand's width up to 63 need no case: the bits move past
  // the width and the wrap drops them.
  if (s >= 64) return Value::integer(0);
  // The mask removes the signed-count flag from the width; without it wrapSigned would get 0x108
  // for an int8 shifted by an int.
  return Value::integer(wrapSigned(static_cast<int64_t>(static_cast<uint64_t>(a.asInt()) << s), bits & 0xff));
}

Value shrInt(Runtime& rt, const Value& a, const Value& b, int bits, token::Pos pos) {
  uint64_t s = shiftCount(rt, b, bits, pos);
  // An arithmetic right shift fills with the sign bit, so a negative value ends at -1 and any
  // other at 0.
  if (s >= 64) return Value::integer(a.asInt() < 0 ? -1 : 0);
  // No wrap is needed: a right shift moves a value toward 0 or -1 and so never leaves the range of
  // its type. The same holds for shrUint.
  return Value::integer(a.asInt() >> s);
}

Value shlUint(Runtime& rt, const Value& a, const Value& b, int bits, token::Pos pos) {
  uint64_t s = shiftCount(rt, b, bits, pos);
  if (s >= 64) return Value::unsignedInteger(0);
  return Value::unsignedInteger(wrapUnsigned(a.asUint() << s, bits & 0xff));
}

Value shrUint(Runtime& rt, const Value& a, const Value& b, int bits, token::Pos pos) {
  uint64_t s = shiftCount(rt, b, bits, pos);
  if (s >= 64) return Value::unsignedInteger(0);
  return Value::unsignedInteger(a.asUint() >> s);
}

// float32 values are held as doubles, so each result is rounded to single precision at once.
// Without it, extra digits would carry into later operations and comparisons, and 16777216 + 1
// would give 16777217, which a float32 cannot hold.
double roundFloat(double d, int bits) { return bits == 32 ? static_cast<double>(static_cast<float>(d)) : d; }

#define FLOAT_OP(name, expr)                                                         \
  Value name(Runtime&, const Value& a, const Value& b, int bits, token::Pos) {       \
    double x = a.asFloat(), y = b.asFloat();                                         \
    return Value::floating(roundFloat(expr, bits));                                  \
  }
// Division by zero needs no test here: IEEE arithmetic gives an infinity or NaN, and Go's
// floating-point division at run time does the same.
FLOAT_OP(addFloat, x + y)
FLOAT_OP(subFloat, x - y)
FLOAT_OP(mulFloat, x * y)
FLOAT_OP(quoFloat, x / y)
#undef FLOAT_OP

Value addString(Runtime& rt, const Value& a, const Value& b, int, token::Pos pos) {
  return rt.concat(a.asString(), b.asString(), pos);
}

// Uses the C++ operator for each token and does not derive one from another, which matters for
// NaN: all the ordered comparisons are false and only != is true. The default case stands for >=.
template <class T>
Value cmp(Token op, const T& x, const T& y) {
  switch (op) {
    case Token::kEql: return Value::boolean(x == y);
    case Token::kNeq: return Value::boolean(x != y);
    case Token::kLss: return Value::boolean(x < y);
    case Token::kLeq: return Value::boolean(x <= y);
    case Token::kGtr: return Value::boolean(x > y);
    default: return Value::boolean(x >= y);
  }
}

// The comparison operator travels in `bits`.
Value cmpInt(Runtime&, const Value& a, const Value& b, int op, token::Pos) { return cmp(static_cast<Token>(op), a.asInt(), b.asInt()); }
Value cmpUint(Runtime&, const Value& a, const Value& b, int op, token::Pos) { return cmp(static_cast<Token>(op), a.asUint(), b.asUint()); }
Value cmpFloat(Runtime&, const Value& a, const Value& b, int op, token::Pos) { return cmp(static_cast<Token>(op), a.asFloat(), b.asFloat()); }
Value cmpString(Runtime&, const Value& a, const Value& b, int op, token::Pos) {
  return cmp(static_cast<Token>(op), a.asString(), b.asString());
}
// Go has only == and != for booleans, so the checker must have turned away the ordered operators.
Value cmpBool(Runtime&, const Value& a, const Value& b, int op, token::Pos) { return cmp(static_cast<Token>(op), a.asBool(), b.asBool()); }

// Negation runs in unsigned arithmetic so that the smallest value wraps instead of overflowing:
// for int8, -(-128) stays -128.
Value negInt(const Value& v, int bits) { return Value::integer(wrapSigned(static_cast<int64_t>(0 - static_cast<uint64_t>(v.asInt())), bits)); }
Value negUint(const Value& v, int bits) { return Value::unsignedInteger(wrapUnsigned(0 - v.asUint(), bits)); }
// Negates the value instead of computing 0 - x, so that negating 0 gives -0.
Value negFloat(const Value& v, int) { return Value::floating(-v.asFloat()); }
Value notBool(const Value& v, int) { return Value::boolean(!v.asBool()); }
Value complInt(const Value& v, int bits) { return Value::integer(wrapSigned(~v.asInt(), bits)); }
// The complement sets all the upper bits of the 64-bit word, so the wrap is needed for narrow
// types: ^5 for uint8 comes out as 250.
Value complUint(const Value& v, int bits) { return Value::unsignedInteger(wrapUnsigned(~v.asUint(), bits)); }

// ---- Calls ----

struct CallNode : ExprNode {
  Runtime* rt;
  ArgPlan args;
  // The number of results of the signature. It sizes the buffers that results are written to, so a
  // caller of evalMulti must provide room for this many values.
  size_t nresults = 0;
  // Evaluates the arguments into a buffer and calls.
  virtual void doCall(Frame& f, Value* argv, Value* results) const = 0;
  // Evaluates the arguments, then calls. Up to eight parameters use a stack buffer, which spares
  // the common call an allocation. The count includes the variadic parameter as one slot.
  void run(Frame& f, Value* results) const {
    Value small[8];
    std::vector<Value> big;
    Value* argv = small;
    if (args.nparams > 8) {
      big.resize(args.nparams);
      argv = big.data();
    }
    args.eval(*rt, f, argv, pos);
    doCall(f, argv, results);
  }
  // Used where one value is wanted, or none. Room is made for all the results even so, because the
  // callee writes each of them; a call without results gives an empty Value.
  Value eval(Frame& f) const override {
    Value small[4];
    std::vector<Value> big;
    Value* res = small;
    if (nresults > 4) {
      big.resize(nresults);
      res = big.data();
    }
    run(f, res);
    return nresults > 0 ? res[0] : Value();
  }
  void evalMulti(Frame& f, Value* out) const override { run(f, out); }
};

// A call to a function known at compile time and written in Go source. It has no captured
// variables, hence the null argument to invoke.
struct CallInterpNode final : CallNode {
  const FuncCode* code = nullptr;
  void doCall(Frame&, Value* argv, Value* results) const override { rt->invoke(*code, nullptr, argv, results, pos); }
};

// A call to a function the host provides. It goes through callValue, so native and interpreted
// function values share that path.
struct CallNativeNode final : CallNode {
  const Callable* fn = nullptr;
  void doCall(Frame&, Value* argv, Value* results) const override {
    rt->callValue(Value::func(fn), argv, args.nparams, results, nresults, pos);
  }
};

// A call through a function value found only at run time. It overrides evalMulti, which would
// otherwise use run, so doCall exists only to satisfy the base class.
struct CallValueNode final : CallNode {
  const ExprNode* fn = nullptr;
  void doCall(Frame&, Value*, Value*) const override {}
  Value eval(Frame& f) const override {
    Value small[4];
    // At least one element is allocated, so that the buffer pointer is usable for a function
    // without results.
    std::vector<Value> res(std::max<size_t>(nresults, 1));
    evalMulti(f, res.data());
    (void)small;
    return nresults > 0 ? res[0] : Value();
  }
  void evalMulti(Frame& f, Value* out) const override {
    Value fv = fn->eval(f);
    std::vector<Value> argv(args.nparams);
    args.eval(*rt, f, argv.data(), pos);
    // The nil test comes after the arguments, as in Go: with a nil f, f(g()) still runs g before
    // it panics.
    if (fv.asFunc() == nullptr) rt->nilDeref(pos);
    rt->callValue(fv, argv.data(), argv.size(), out, nresults, pos);
  }
};

// A method call with a statically known method: the receiver first.
struct CallMethodNode final : CallNode {
  const ExprNode* recv = nullptr;
  const FuncCode* code = nullptr;
  void doCall(Frame&, Value*, Value*) const override {}
  void evalMulti(Frame& f, Value* out) const override {
    // The receiver takes slot 0 and the parameters follow, so the argument plan writes from slot
    // 1. Method code expects this layout; MethodExprFunc and the bound method values keep to it
    // too.
    std::vector<Value> argv(args.nparams + 1);
    argv[0] = recv->eval(f);
    args.eval(*rt, f, argv.data() + 1, pos);
    rt->invoke(*code, nullptr, argv.data(), out, pos);
  }
  Value eval(Frame& f) const override {
    std::vector<Value> res(std::max<size_t>(nresults, 1));
    evalMulti(f, res.data());
    return nresults > 0 ? res[0] : Value();
  }
};

// A method call through an interface: found on the dynamic type.
struct CallIfaceNode final : CallNode {
  const ExprNode* recv = nullptr;
  std::string_view name;
  void doCall(Frame&, Value*, Value*) const override {}
  // The interface value is read before the arguments, so an argument that reassigns the variable
  // does not change which object is called. The nil test waits until the arguments have run.
  void evalMulti(Frame& f, Value* out) const override {
    Value iv = recv->eval(f);
    std::vector<Value> argv(args.nparams);
    args.eval(*rt, f, argv.data(), pos);
    if (iv.asIface() == nullptr) rt->nilDeref(pos);
    rt->callDynamic(iv, name, argv.data(), argv.size(), out, pos);
  }
  Value eval(Frame& f) const override {
    std::vector<Value> res(std::max<size_t>(nresults, 1));
    evalMulti(f, res.data());
    return nresults > 0 ? res[0] : Value();
  }
};

// A method expression T.M, (*T).M or I.M: the receiver is the first argument.
class MethodExprFunc final : public Callable {
 public:
  MethodExprFunc(Runtime* rt, const Type* recv, Selection sel, std::string_view name, size_t nresults)
      : rt_(rt), recv_(recv), sel_(std::move(sel)), name_(name), nresults_(nresults) {}
  // args[0] is the receiver and the rest are the method's own arguments, so the caller must pass
  // at least one. Results go to a local buffer first, because the method writes as many as it has
  // while the caller's span may be shorter.
  Error call(CallContext&, std::span<const Value> args, std::span<Value> results) const override {
    try {
      std::vector<Value> res(std::max<size_t>(nresults_, 1));
      // A selection without a method is I.M on an interface: the code is looked up on the dynamic
      // type of args[0]. Otherwise the code is known, and only the receiver has to be adjusted.
      if (sel_.method == nullptr) {
        rt_->callDynamic(args[0], name_, args.data() + 1, args.size() - 1, res.data(), token::kNoPos);
      } else {
        const FuncCode* code = rt_->codeOf(sel_.method);
        std::vector<Value> argv(args.begin(), args.end());
        // Adapts the first argument to what the method expects, since the receiver type may differ
        // from the method's own when the method is promoted from an embedded field.
        argv[0] = rt_->methodReceiver(args[0], recv_, sel_, token::kNoPos);
        rt_->invoke(*code, nullptr, argv.data(), res.data(), token::kNoPos);
      }
      for (size_t i = 0; i < results.size() && i < nresults_; ++i) results[i] = res[i];
    } catch (GoPanic& p) {
      // A Callable reports failure through its return value, so a Go panic is not thrown on from
      // here but travels in the error's payload, which keeps its value and position.
      return Error::withPayload(CrossingPanic{std::make_shared<GoPanic>(std::move(p)), nullptr}, "panic");
    } catch (BudgetExceeded& b) {
      // Copied before the exception is moved into the payload, since the message is needed as the
      // error text as well.
      std::string msg = b.message;
      return Error::withPayload(CrossingPanic{nullptr, std::make_shared<BudgetExceeded>(std::move(b))}, msg);
    }
    return {};
  }

 private:
  Runtime* rt_;
  const Type* recv_;
  Selection sel_;
  std::string_view name_;
  size_t nresults_;
};

// A method value such as x.M: the receiver is evaluated once, here, and stored with the function.
// Later changes to x do not affect a value receiver, because Compiler::receiver wraps aggregates
// in a copy.
struct BoundMethodNode final : ExprNode {
  Runtime* rt;
  const ExprNode* recv;
  const FuncCode* code;
  Value eval(Frame& f) const override {
    // Stored in the heap and not in the frame, because the function value may outlive the call
    // that made it.
    Value* bound = rt->heap.newValues(1);
    bound[0] = recv->eval(f);
    return Value::func(rt->heap.make<InterpFunc>(rt, code, nullptr, 1, bound));
  }
};

// An interface method value: resolved now, bound to the dynamic value.
struct IfaceMethodValueNode final : ExprNode {
  Runtime* rt;
  const ExprNode* recv;
  std::string_view name;
  Value eval(Frame& f) const override {
    Value iv = recv->eval(f);
    const IfaceBox* box = iv.asIface();
    // Go panics when a method value is taken from a nil interface, not later when it is called.
    if (box == nullptr) rt->nilDeref(pos);
    const Type* dt = rt->staticType(box->type);
    const Selection* sel = dt != nullptr ? rt->methodOf(dt, name) : nullptr;
    const FuncCode* code = sel != nullptr ? rt->codeOf(sel->method) : nullptr;
    if (code == nullptr) rt->runtimePanic(pos, "method " + std::string(name) + " not found");
    Value* bound = rt->heap.newValues(1);
    // The value is taken out of the box and adapted for the method found, so the resulting
    // function no longer depends on the interface variable.
    bound[0] = rt->methodReceiver(box->value, dt, *sel, pos);
    return Value::func(rt->heap.make<InterpFunc>(rt, code, nullptr, 1, bound));
  }
};

// ---- Built-in functions ----

struct LenNode final : ExprNode {
  const ExprNode* x;
  enum class Of { kString, kSlice, kMap, kArray, kArrayPointer, kCapSlice } of;
  int64_t arrayLen = 0;
  Value eval(Frame& f) const override {
    Value v = x->eval(f);
    switch (of) {
      case Of::kString: return Value::integer(static_cast<int64_t>(v.asString().size()));
      case Of::kSlice: return Value::integer(v.len());
      case Of::kCapSlice: return Value::integer(v.cap());
      case Of::kMap: return Value::integer(v.asMap() ? static_cast<int64_t>(v.asMap()->size()) : 0);
      // Arrays and pointers to arrays have a fixed length. The operand was still evaluated for its
      // effects, but the pointer is not followed, so len of a nil array pointer does not panic.
      default: return Value::integer(arrayLen);
    }
  }
};

// Appends in place while the capacity allows and moves to a larger array when it does not. With
// length 2 and capacity 4, adding two elements writes into the shared array; adding three gives
// need 5 and allocates. Older slices keep their length, but may share the written storage.
struct AppendNode final : ExprNode {
  Runtime* rt;
  const ExprNode* s;
  std::vector<const ExprNode*> items;  // converted to the element type
  const ExprNode* spread = nullptr;    // append(s, t...)
  bool spreadString = false;           // append([]byte, string...)
  const Type* elem;
  Value eval(Frame& f) const override {
    Value base = s->eval(f);
    // All the new elements are read before the destination is written or replaced, so append(s,
    // s[0]) and overlapping spreads see the old contents.
    std::vector<Value> add;
    if (spread != nullptr) {
      Value t = spread->eval(f);
      if (spreadString) {
        for (unsigned char c : t.asString()) add.push_back(Value::unsignedInteger(c));
      } else {
        for (const Value& e : t.elements()) add.push_back(e);
      }
    } else {
      add.reserve(items.size());
      for (const ExprNode* it : items) add.push_back(it->eval(f));
    }
    // Returns the base unchanged, so appending nothing to a nil slice leaves it nil.
    if (add.empty()) return base;
    bool aggregate = isValueAggregate(elem);
    int64_t len = base.len(), cap = base.cap();
    int64_t need = len + static_cast<int64_t>(add.size());
    // Lengths and capacities are stored in 32 bits, so a larger need is stopped here, before the
    // casts at the end could cut it short.
    if (need > UINT32_MAX) rt->memoryBudget(pos);
    Value* data = base.sliceData();
    if (need > cap) {
      int64_t newCap = rt->grownCapacity(cap, need, elem);
      // The growth rule may ask for more than 32 bits can hold although the need itself fits; the
      // exact need is then used.
      if (newCap > UINT32_MAX) newCap = need;
      // The budget is asked before the memory is taken, so an oversized append fails without
      // allocating.
      rt->reserve(static_cast<size_t>(newCap) * sizeof(Value), pos);
      Value* fresh = rt->heap.newValues(static_cast<size_t>(newCap));
      // Copying the raw Values moves struct elements by their Records and does not duplicate them.
      // The length test keeps memcpy from being given the null data pointer of a nil slice.
      if (len > 0) std::memcpy(static_cast<void*>(fresh), data, static_cast<size_t>(len) * sizeof(Value));
      // The part beyond the length holds zero values, as Go's memory does.
      if (aggregate) {
        // A separate zero for each slot: with one shared Record, reslicing past the length and
        // writing to one struct would change all the others.
        for (int64_t i = need; i < newCap; ++i) fresh[i] = rt->zero(elem);
      } else {
        Value z = rt->zero(elem);
        for (int64_t i = need; i < newCap; ++i) fresh[i] = z;
      }
      data = fresh;
      cap = newCap;
    }
    // Elements from a spread still belong to the source slice, so structs and arrays are copied.
    // Listed items were already copied, where needed, by valueFor at compile time.
    for (size_t i = 0; i < add.size(); ++i) {
      // A spread source may overlap the destination: elements were read first.
      data[len + static_cast<int64_t>(i)] = aggregate && spread != nullptr ? rt->heap.copy(add[i]) : add[i];
    }
    return Value::slice(data, static_cast<uint32_t>(need), static_cast<uint32_t>(cap));
  }
};

// Implements make for slices: make([]int, 2, 5) fills five slots with zero and returns length 2
// and capacity 5. Slots past the length are filled too, because a later reslice can expose them.
struct MakeSliceNode final : ExprNode {
  Runtime* rt;
  const ExprNode* len;
  const ExprNode* cap = nullptr;
  const Type* elem;
  Value eval(Frame& f) const override {
    int64_t n = toIndex(len->eval(f));
    // Without a capacity argument the capacity equals the length. The length is checked first, so
    // a negative one is reported as a length error and not as a capacity error.
    int64_t c = cap ? toIndex(cap->eval(f)) : n;
    if (n < 0) rt->runtimePanic(pos, "makeslice: len out of range");
    if (c < n) rt->runtimePanic(pos, "makeslice: cap out of range");
    if (c > UINT32_MAX) rt->memoryBudget(pos);
    rt->reserve(static_cast<size_t>(c) * sizeof(Value), pos);
    Value* data = rt->heap.newValues(static_cast<size_t>(c));
    bool aggregate = isValueAggregate(elem);
    Value z = aggregate ? Value() : rt->zero(elem);
    // Plain zero values can be repeated, so one is computed before the loop; aggregates need a new
    // Record in each slot.
    for (int64_t i = 0; i < c; ++i) data[i] = aggregate ? rt->zero(elem) : z;
    return Value::slice(data, static_cast<uint32_t>(n), static_cast<uint32_t>(c));
  }
};

struct MakeMapNode final : ExprNode {
  Runtime* rt;
  const ExprNode* size = nullptr;
  Value eval(Frame& f) const override {
    // The size is only a hint: it is evaluated for its effects and checked for a negative value,
    // but the map always starts empty and at its usual size.
    if (size != nullptr && toIndex(size->eval(f)) < 0) rt->runtimePanic(pos, "makemap: size out of range");
    return rt->heap.newMap();
  }
};

struct CopyBuiltinNode final : ExprNode {
  Runtime* rt;
  const ExprNode* dst;
  const ExprNode* src;
  bool fromString = false;
  bool aggregate = false;
  Value eval(Frame& f) const override {
    Value d = dst->eval(f);
    Value s = src->eval(f);
    if (fromString) {
      std::string_view sv = s.asString();
      // copy stops at the shorter of the two and never extends the destination. Copying five bytes
      // into a slice of length 3 writes three and returns 3.
      size_t n = std::min<size_t>(d.len(), sv.size());
      for (size_t i = 0; i < n; ++i) d.sliceData()[i] = Value::unsignedInteger(static_cast<unsigned char>(sv[i]));
      return Value::integer(static_cast<int64_t>(n));
    }
    size_t n = std::min<size_t>(d.len(), s.len());
    // Leaves before the data pointers are used, as either may be null for a nil slice.
    if (n == 0) return Value::integer(0);
    Value* dp = d.sliceData();
    const Value* sp = s.sliceData();
    if (aggregate) {
      // Struct elements are copied into the destination's own storage.
      std::vector<Value> tmp(sp, sp + n);
      // Every element is duplicated before the first one is written. In copy(s[1:], s), a single
      // pass would overwrite s[1] before it was read as the source for s[2].
      for (size_t i = 0; i < n; ++i) tmp[i] = rt->heap.copy(tmp[i]);
      for (size_t i = 0; i < n; ++i) rt->heap.assign(dp[i], tmp[i]);
    } else {
      // memmove and not memcpy, because both slices may lie in the same array and overlap.
      std::memmove(static_cast<void*>(dp), sp, n * sizeof(Value));
    }
    return Value::integer(static_cast<int64_t>(n));
  }
};

struct DeleteNode final : ExprNode {
  Runtime* rt;
  const ExprNode* m;
  const ExprNode* key;
  const Type* keyType;
  Value eval(Frame& f) const override {
    Value mv = m->eval(f);
    Value k = key->eval(f);
    rt->checkHashable(k, keyType, pos);
    // Deleting from a nil map, or a key that is absent, does nothing. The key was checked before,
    // so one that cannot be hashed is caught in either case.
    if (MapObj* mo = mv.asMap()) mo->erase(k);
    return Value();
  }
};

struct ClearNode final : ExprNode {
  Runtime* rt;
  const ExprNode* x;
  // Stays null for maps; eval handles a map and returns before this is used.
  const Type* elem = nullptr;  // slices
  Value eval(Frame& f) const override {
    Value v = x->eval(f);
    if (v.kind() == Value::Kind::kMap) {
      if (MapObj* mo = v.asMap()) mo->clear();
      return Value();
    }
    for (Value& e : v.elements()) {
      if (isValueAggregate(elem)) {
        // Assigns into the element's existing storage instead of replacing it, so a pointer to the
        // element taken earlier sees the cleared value.
        rt->heap.assign(e, rt->zero(elem));
      } else {
        e = rt->zero(elem);
      }
    }
    return Value();
  }
};

// Folds the arguments from left to right, keeping the best so far; min(3, 1, 2) goes 3, 1, 1. The
// compiler turns constants into the result type first, so all operands have the form that kind
// names.
struct MinMaxNode final : ExprNode {
  std::vector<const ExprNode*> xs;
  bool isMin;
  enum class Kind { kInt, kUint, kFloat, kString } kind;
  Value eval(Frame& f) const override {
    Value best = xs[0]->eval(f);
    for (size_t i = 1; i < xs.size(); ++i) {
      Value v = xs[i]->eval(f);
      bool less = false;
      switch (kind) {
        case Kind::kInt: less = v.asInt() < best.asInt(); break;
        case Kind::kUint: less = v.asUint() < best.asUint(); break;
        case Kind::kString: less = v.asString() < best.asString(); break;
        case Kind::kFloat: {
          double a = v.asFloat(), b = best.asFloat();
          // Any NaN makes the whole result NaN. Once best is NaN, each later round comes back
          // here, so the remaining arguments are still evaluated but cannot change it.
          if (std::isnan(a) || std::isnan(b)) {
            best = Value::floating(std::nan(""));
            continue;
          }
          // The two zeros compare equal, so the ordinary comparison could not choose between them
          // and the sign bit decides.
          if (a == b && a == 0) {
            // min(-0, +0) is -0; max is +0.
            less = isMin ? std::signbit(a) : !std::signbit(a);
            if (less) best = v;
            continue;
          }
          less = a < b;
          break;
        }
      }
      bool greater = false;
      switch (kind) {
        case Kind::kInt: greater = v.asInt() > best.asInt(); break;
        case Kind::kUint: greater = v.asUint() > best.asUint(); break;
        case Kind::kString: greater = v.asString() > best.asString(); break;
        case Kind::kFloat: greater = v.asFloat() > best.asFloat(); break;
      }
      if (isMin ? less : greater) best = v;
    }
    return best;
  }
};

// Raises a Go panic as a C++ exception, so it unwinds through the nested eval calls. The argument
// is already an interface value, which is the form recover hands back.
struct PanicNode final : ExprNode {
  const ExprNode* x;  // boxed
  Value eval(Frame& f) const override {
    GoPanic p;
    p.value = x->eval(f);
    p.pos = pos;
    throw p;
  }
};

struct PrintNode final : ExprNode {
  Runtime* rt;
  std::vector<const ExprNode*> xs;
  std::vector<const Type*> types;
  bool newline;
  Value eval(Frame& f) const override {
    std::vector<std::pair<Value, const Type*>> args;
    // All arguments are evaluated before anything is printed, so output from a call inside them
    // comes first.
    for (size_t i = 0; i < xs.size(); ++i) args.emplace_back(xs[i]->eval(f), types[i]);
    rt->print(args, newline);
    return Value();
  }
};

struct RecoverNode final : ExprNode {
  Runtime* rt;
  Value eval(Frame&) const override {
    // A panic is stopped only if one is under way, has not been recovered yet, and the call is
    // made at the depth recorded for deferred functions. A helper called by the deferred function
    // runs deeper and gets nil, as in Go.
    if (rt->panicking != nullptr && !rt->recovered && rt->depth == rt->deferDepth) {
      // Only a flag is set; unwinding is not ended here. It also makes a second recover for the
      // same panic return nil.
      rt->recovered = true;
      return rt->panicking->value;
    }
    return Value::iface(nullptr);
  }
};

// ---- Composite literals ----


struct MapEntryNode {
  const ExprNode* key;
  const ExprNode* value;
};

// Starts from the zero value, so fields the literal leaves out are zero, and then sets the listed
// ones in source order. Each evaluation builds a new Record, which is why the compiler marks the
// node fresh.
struct StructLitNode final : ExprNode {
  Runtime* rt;
  const Type* type;
  NodeArray<IndexedNode> fields;
  Value eval(Frame& f) const override {
    Value v = rt->zero(type);
    Record* r = v.asStruct();
    // A field's Value is replaced and not copied into, so the node for a nested struct must
    // already yield a Record of its own; convertFor sees to that.
    for (const auto& [i, x] : fields) r->field(i) = x->eval(f);
    return v;
  }
};

struct ArrayLitNode final : ExprNode {
  Runtime* rt;
  const Type* type;
  NodeArray<IndexedNode> elems;
  Value eval(Frame& f) const override {
    Value v = rt->zero(type);
    Record* r = v.asStruct();
    for (const auto& [i, x] : elems) r->field(i) = x->eval(f);
    return v;
  }
};

struct SliceLitNode final : ExprNode {
  Runtime* rt;
  const Type* elem;
  uint32_t len = 0;
  NodeArray<IndexedNode> elems;
  // Lets eval skip the zero fill, since each slot will be written. It must be false whenever an
  // index is left out, or that slot would hold no value of the element type.
  bool dense = false;  // every index set, in order
  Value eval(Frame& f) const override {
    rt->reserve(static_cast<size_t>(len) * sizeof(Value), pos);
    Value* data = rt->heap.newValues(len);
    if (!dense) {
      bool aggregate = isValueAggregate(elem);
      Value z = aggregate ? Value() : rt->zero(elem);
      for (uint32_t i = 0; i < len; ++i) data[i] = aggregate ? rt->zero(elem) : z;
    }
    for (const auto& [i, x] : elems) data[i] = x->eval(f);
    return Value::slice(data, len, len);
  }
};

struct MapLitNode final : ExprNode {
  Runtime* rt;
  const Type* keyType;
  NodeArray<MapEntryNode> entries;
  Value eval(Frame& f) const override {
    Value m = rt->heap.newMap();
    for (const auto& [k, v] : entries) {
      Value kv = k->eval(f);
      rt->checkHashable(kv, keyType, pos);
      // Key and value are evaluated in pairs, in source order, with the key checked before its
      // value runs. A key that repeats at run time takes the later value.
      Value vv = v->eval(f);
      m.asMap()->set(kv, vv);
      // A literal can be evaluated many times in a loop, so each entry is counted against the
      // heap, even one that replaces an earlier key.
      rt->heap.charge(kMapEntryBytes);
    }
    return m;
  }
};

}  // namespace

// ---- ArgPlan ----

void ArgPlan::eval(Runtime& rt, Frame& f, Value* out, token::Pos pos) const {
  // Fills the callee's parameter slots, nparams in all. There are two forms: a single call whose
  // several results become the arguments, or separate argument nodes.
  size_t n = 0;
  if (tuple != nullptr) {
    std::vector<Value> vals(tupleFrom.size());
    tuple->evalMulti(f, vals.data());
    // With packing, the last parameter is the slice, so it is not a fixed one. For f(a int, b
    // ...string) given g() with results (int, string, string), fixedCount is 1 and the two strings
    // form the slice.
    size_t fixedCount = packs ? nparams - 1 : nparams;
    // The results come from one call, so there was no node for each value that convertFor could
    // wrap; the conversion to the parameter's type happens here, at run time.
    for (size_t i = 0; i < fixedCount && i < vals.size(); ++i) out[i] = rt.assignConvert(vals[i], tupleFrom[i], paramTypes[i]);
    if (packs) {
      size_t extraCount = vals.size() > fixedCount ? vals.size() - fixedCount : 0;
      if (extraCount == 0) {
        // Calling a variadic function without extra arguments passes a nil slice, not an empty
        // one, so the callee can compare it with nil.
        out[fixedCount] = Value::nilSlice();
      } else {
        Value s = rt.heap.newSlice(static_cast<uint32_t>(extraCount), static_cast<uint32_t>(extraCount), Value());
        for (size_t i = 0; i < extraCount; ++i) {
          s.elements()[i] = rt.assignConvert(vals[fixedCount + i], tupleFrom[fixedCount + i], elemType);
        }
        out[fixedCount] = s;
      }
    }
    return;
  }
  // Each node was wrapped by convertFor for its parameter, so the value can be stored as it is.
  // Nodes run in source order, the fixed ones before the extra ones.
  for (const ExprNode* x : fixed) out[n++] = x->eval(f);
  if (packs) {
    if (extra.empty()) {
      out[n] = Value::nilSlice();
    } else {
      rt.reserve(extra.size() * sizeof(Value), pos);
      // A new array for each call, so a callee that keeps its variadic slice does not see the
      // arguments of a later call.
      Value* data = rt.heap.newValues(extra.size());
      for (size_t i = 0; i < extra.size(); ++i) data[i] = extra[i]->eval(f);
      out[n] = Value::slice(data, static_cast<uint32_t>(extra.size()), static_cast<uint32_t>(extra.size()));
    }
  }
}

// ---- The compiler: expressions ----

Compiler::Compiler(Runtime& r) : rt(r), info(r.info) {}

// Gives an empty record for an expression the checker did not note, so callers can read the mode
// and type without testing for null; the type may still be null.
const TypeAndValue& Compiler::tv(const ast::Expr* e) const {
  static const TypeAndValue kNone;
  const TypeAndValue* t = info.types.find(e);
  return t == nullptr ? kNone : *t;
}

// Hands out a frame slot past those in use and enlarges the frame by one. Slots are not given
// back, so the frame's final size is known only once the whole function is compiled.
int Compiler::newTemp() { return code->frameSize++; }

// Returns null for names that are not variables, such as functions, constants or types.
const Var* Compiler::varOf(const ast::Ident* id) const {
  Object* o = info.objectOf(id);
  return o != nullptr && o->kind == ObjKind::kVar ? static_cast<const Var*>(o) : nullptr;
}

const ExprNode* Compiler::constant(const TypeAndValue& t, token::Pos pos) {
  static const constant::Value kUnknown;
  return constantValue(t.val != nullptr ? *t.val : kUnknown, t.type, pos);
}

// Turns the checker's exact constant into a run-time Value in the form the type needs. The work is
// done once, at compile time, and the node then just returns it.
const ExprNode* Compiler::constantValue(const constant::Value& c, const Type* type, token::Pos pos) {
  const Type* u = under(type);
  Value v;
  if (const Basic* b = as<Basic>(u)) {
    switch (b->basic) {
      case BasicKind::kBool:
      case BasicKind::kUntypedBool: v = Value::boolean(c.boolVal()); break;
      case BasicKind::kString:
      case BasicKind::kUntypedString: {
        // A literal's text in the file's source lives as long as the
        // runtime: use it in place.
        std::string_view text = c.stringVal();
        const std::string& src = rt.file.file->source();
        // std::less_equal is used because it orders pointers into unrelated buffers, where the
        // built-in <= gives no defined answer. Text that lies outside the source, such as a
        // concatenated constant, is put on the heap.
        bool inSource = c.borrowedString() && std::less_equal<const char*>()(src.data(), text.data()) &&
                        std::less_equal<const char*>()(text.data() + text.size(), src.data() + src.size());
        v = inSource ? Value::string(text) : rt.heap.newString(text);
        break;
      }
      // Rounded to single precision here, to match what roundFloat does to computed float32
      // values; otherwise a constant and an equal computed value could compare as different.
      case BasicKind::kFloat32: v = Value::floating(static_cast<float>(c.toDouble())); break;
      case BasicKind::kFloat64:
      case BasicKind::kUntypedFloat: v = Value::floating(c.toDouble()); break;
      default: {
        auto i = c.toInt();
        // The integer's form must agree with the type, because the operators chosen by binaryOp
        // read the Value as signed or unsigned accordingly.
        if (isUnsigned(b)) {
          v = Value::unsignedInteger(i ? i->toUint64() : 0);
        } else {
          v = Value::integer(i ? i->toInt64() : 0);
        }
      }
    }
  } else if (u != nullptr && u->kind == TypeKind::kInterface) {
    // An untyped constant stored in an interface takes its default type.
    v = Value::iface(nullptr);
  }
  ConstNode* n = node<ConstNode>(pos);
  n->v = v;
  return n;
}

// Makes a value of type from fit a place of type to. There are four outcomes: nil becomes the
// target's zero value, a concrete value bound for an interface is boxed, an aggregate is copied
// unless fresh, and everything else passes unchanged. Assignability was settled by the checker and
// is not tested again.
const ExprNode* Compiler::convertFor(const ExprNode* n, const Type* from, const Type* to) {
  if (from == nullptr || to == nullptr) return n;
  // A value of a basic type (or a type named on one) given for that very
  // type, the common case, needs nothing.
  if (from == to) {
    const Type* u = to->kind == TypeKind::kBasic ? to : under(to);
    if (u != nullptr && u->kind == TypeKind::kBasic) {
      if (static_cast<const Basic*>(u)->basic != BasicKind::kUntypedNil) return n;
    } else {
      // Any other type given for itself is never boxed; an aggregate may
      // need a copy.
      return isValueAggregate(to) && !n->fresh ? copyOf(n) : n;
    }
  }
  if (isUntyped(from) && static_cast<const Basic*>(from)->basic == BasicKind::kUntypedNil) {
    ConstNode* c = node<ConstNode>(n->pos);
    // An untyped nil has no form of its own: it must become a nil slice, map, pointer or
    // interface, according to the target.
    c->v = rt.zero(to);
    return c;
  }
  // An interface given to another interface is not boxed again; the box already carries the
  // dynamic type, and a second one would hide it.
  if (isInterface(to) && !isInterface(from)) {
    const Type* src = from;
    // Boxing needs a real type, so an untyped constant takes its default one: in var x any = 'a'
    // the box holds an int32, and 1.5 gives a float64.
    if (isUntyped(src)) {
      switch (static_cast<const Basic*>(src)->basic) {
        case BasicKind::kUntypedBool: src = rt.universe.basic(BasicKind::kBool); break;
        case BasicKind::kUntypedInt: src = rt.universe.basic(BasicKind::kInt); break;
        case BasicKind::kUntypedRune: src = rt.universe.basic(BasicKind::kInt32); break;
        case BasicKind::kUntypedFloat: src = rt.universe.basic(BasicKind::kFloat64); break;
        case BasicKind::kUntypedString: src = rt.universe.basic(BasicKind::kString); break;
        default: break;
      }
    }
    BoxNode* b = node<BoxNode>(n->pos);
    b->rt = &rt;
    b->x = n;
    b->dyn = rt.dynamicType(src);
    return b;
  }
  // This copy gives structs and arrays their value semantics: after b := a, a write to b.x must
  // not reach a. A fresh node yields a Record nobody else holds, so a copy would be waste.
  if (isValueAggregate(to) && !n->fresh) return copyOf(n);
  return n;
}

const ExprNode* Compiler::copyOf(const ExprNode* n) {
  CopyNode* c = node<CopyNode>(n->pos);
  c->rt = &rt;
  c->x = n;
  // The copy is itself fresh, so passing it through convertFor again adds no second copy.
  c->fresh = true;
  return c;
}

const ExprNode* Compiler::valueFor(const ast::Expr* e, const Type* target) {
  const ExprNode* n = expr(e);
  return convertFor(n, typeOf(e), target);
}

// Picks the node for where a variable lives: host variable, package variable, the current
// function's frame or cell, or a captured cell. The order matters, since the last case assumes
// that v belongs to an enclosing function and has an entry in captureIndex.
const ExprNode* Compiler::varRef(const Var* v, token::Pos pos) {
  if (v->hostVar != nullptr) {
    // Cell addresses are fixed at compile time, so the cells of host and package variables must
    // not move while the compiled code is in use.
    GlobalNode* g = node<GlobalNode>(pos);
    g->cell = rt.hostGlobals.at(v);
    return g;
  }
  if (v->packageLevel) {
    GlobalNode* g = node<GlobalNode>(pos);
    g->cell = &rt.globals[v->index];
    return g;
  }
  if (v->owner == fi) {
    // The choice between cell and slot must be the same at each use of the variable and where it
    // is declared, since a CellNode takes the slot's content for a pointer.
    if (v->escapes) {
      CellNode* c = node<CellNode>(pos);
      c->slot = v->index;
      return c;
    }
    LocalNode* l = node<LocalNode>(pos);
    l->slot = v->index;
    return l;
  }
  CapturedNode* c = node<CapturedNode>(pos);
  c->index = fi->captureIndex.at(v);
  return c;
}

const ExprNode* Compiler::ident(const ast::Ident* id) {
  Object* o = info.objectOf(id);
  if (o == nullptr) {
    ConstNode* c = node<ConstNode>(id->NamePos);
    return c;
  }
  switch (o->kind) {
    case ObjKind::kVar: return varRef(static_cast<const Var*>(o), id->NamePos);
    case ObjKind::kFunc: {
      const Func* fn = static_cast<const Func*>(o);
      ConstNode* c = node<ConstNode>(id->NamePos);
      if (fn->native != nullptr) {
        c->v = Value::func(fn->native);
      } else {
        c->v = Value::func(rt.funcValues.at(fn));
      }
      return c;
    }
    case ObjKind::kNil: {
      ConstNode* c = node<ConstNode>(id->NamePos);
      const Type* t = typeOf(id);
      // Where the checker recorded a concrete type for this nil, the value gets that type's nil
      // form; otherwise the enclosing convertFor supplies it.
      c->v = t != nullptr && !isUntyped(t) ? rt.zero(t) : Value();
      return c;
    }
    default: {
      ConstNode* c = node<ConstNode>(id->NamePos);
      return c;
    }
  }
}

// Turns a checked expression into a node tree that evaluates it; nothing is type-checked here. The
// dispatch relies on the checker's records, so the tree must have been checked without errors.
const ExprNode* Compiler::expr(const ast::Expr* e) {
  const TypeAndValue& t = tv(e);
  // Constants come first, so a whole constant expression becomes one node: for 1<<3 | 1 only the
  // value 9 is kept and the operands are never compiled.
  if (t.mode == Mode::kConstant) return constant(t, e->pos());
  switch (e->kind) {
    case ast::Kind::kIdent: return ident(static_cast<const ast::Ident*>(e));
    case ast::Kind::kParenExpr: return expr(static_cast<const ast::ParenExpr*>(e)->X);
    case ast::Kind::kFuncLit: return funcLit(static_cast<const ast::FuncLit*>(e));
    case ast::Kind::kCompositeLit: return compositeLit(static_cast<const ast::CompositeLit*>(e), t.type);
    case ast::Kind::kSelectorExpr: return selector(static_cast<const ast::SelectorExpr*>(e));
    case ast::Kind::kIndexExpr: return index(static_cast<const ast::IndexExpr*>(e));
    case ast::Kind::kSliceExpr: return sliceExpr(static_cast<const ast::SliceExpr*>(e));
    case ast::Kind::kTypeAssertExpr: return typeAssert(static_cast<const ast::TypeAssertExpr*>(e));
    case ast::Kind::kCallExpr: return call(static_cast<const ast::CallExpr*>(e));
    case ast::Kind::kStarExpr: {
      DerefNode* d = node<DerefNode>(e->pos());
      d->rt = &rt;
      d->x = expr(static_cast<const ast::StarExpr*>(e)->X);
      return d;
    }
    case ast::Kind::kUnaryExpr: return unary(static_cast<const ast::UnaryExpr*>(e));
    case ast::Kind::kBinaryExpr: return binary(static_cast<const ast::BinaryExpr*>(e));
    default: {
      ConstNode* c = node<ConstNode>(e->pos());
      return c;
    }
  }
}

const ExprNode* Compiler::funcLit(const ast::FuncLit* e) {
  const FuncInfo* lit = info.funcs.at(e);
  // The body is compiled as a function of its own before the node that makes the closure. The loop
  // below needs fi to be the enclosing function again when this returns.
  FuncCode* fc = function(lit, "func literal", e->Type->Func);
  ClosureNode* c = node<ClosureNode>(e->pos());
  c->rt = &rt;
  c->code = fc;
  for (const Var* v : lit->captured) {
    // A variable the enclosing function owns is taken from its frame; any other must already be in
    // that function's own captures, so a variable used two levels down is captured at each level
    // between.
    if (v->owner == fi) {
      c->sources.push_back({true, v->index});
    } else {
      c->sources.push_back({false, fi->captureIndex.at(v)});
    }
  }
  return c;
}

// The field path of a selection as steps (dereferencing pointers on the way).
static std::vector<FieldNode::Step> fieldSteps(const Type* recv, const std::vector<int>& path) {
  // For a receiver of type *A, where field 1 of A is a *B and the wanted field is B's field 0, the
  // path {1, 0} gives the steps {1, deref} and {0, deref}. Without the pointers both deref flags
  // would be false.
  std::vector<FieldNode::Step> steps;
  const Type* cur = recv;
  for (int idx : path) {
    bool deref = false;
    if (const Pointer* p = underAs<Pointer>(cur)) {
      deref = true;
      cur = p->elem;
    }
    steps.push_back({static_cast<uint32_t>(idx), deref});
    // Moves on to the field's type, which decides whether the next step has to follow a pointer.
    cur = underAs<Struct>(cur)->fields[static_cast<size_t>(idx)].type;
  }
  return steps;
}

const ExprNode* Compiler::selector(const ast::SelectorExpr* e) {
  auto it = info.selections.find(e);
  if (it == info.selections.end()) {
    // A package-qualified name (host.X).
    Object* o = info.objectOf(e->Sel);
    if (o != nullptr && o->kind == ObjKind::kVar) return varRef(static_cast<const Var*>(o), e->Sel->NamePos);
    if (o != nullptr && o->kind == ObjKind::kFunc) {
      ConstNode* c = node<ConstNode>(e->Sel->NamePos);
      const Func* fn = static_cast<const Func*>(o);
      // A function named through its package is a constant value, whether native or interpreted,
      // so it is looked up once here.
      c->v = fn->native != nullptr ? Value::func(fn->native) : Value::func(rt.funcValues.at(fn));
      return c;
    }
    return node<ConstNode>(e->pos());
  }
  const Selection& sel = it->second;
  switch (sel.kind) {
    case SelectionKind::kFieldVal: {
      // The position is the field name's, not the operand's, so a nil dereference is reported at
      // the selector.
      FieldNode* fnode = node<FieldNode>(e->Sel->NamePos);
      fnode->rt = &rt;
      fnode->x = expr(e->X);
      fnode->steps = fieldSteps(sel.recv, sel.path);
      // A first step through a pointer makes the field addressable whatever the operand is,
      // because ref then needs only the pointer's value.
      fnode->addressable = tv(e->X).mode == Mode::kVariable || (!fnode->steps.empty() && fnode->steps[0].deref);
      if (!fnode->addressable) {
        // Addressable through a later dereference only: evaluate by value.
      }
      return fnode;
    }
    case SelectionKind::kMethodVal: return methodValue(e, sel);
    case SelectionKind::kMethodExpr: {
      ConstNode* c = node<ConstNode>(e->pos());
      const Signature* sig = underAs<Signature>(typeOf(e));
      // The function object is made once, while compiling, and shared by each evaluation of the
      // expression; it holds no receiver, so nothing in it differs between them.
      c->v = Value::func(rt.heap.make<MethodExprFunc>(&rt, sel.recv, sel, e->Sel->Name, sig->results.size()));
      return c;
    }
  }
  return node<ConstNode>(e->pos());
}

// Compiles the operand of a method call or method value into exactly what the method takes: it
// walks embedded fields to the one that has the method, then takes an address, follows a pointer
// or copies, as the receiver kind demands.
const ExprNode* Compiler::receiver(const ast::Expr* x, const Selection& sel) {
  const Type* recvType = typeOf(x);
  std::vector<FieldNode::Step> steps = fieldSteps(recvType, sel.path);
  const Type* cur = recvType;
  // Finds the type at the end of the path, following the same pointers as fieldSteps; it decides
  // between the cases below.
  for (int idx : sel.path) {
    if (const Pointer* p = underAs<Pointer>(cur)) cur = p->elem;
    cur = underAs<Struct>(cur)->fields[static_cast<size_t>(idx)].type;
  }
  const ExprNode* base = expr(x);
  const ExprNode* r = base;
  bool addressable = tv(x).mode == Mode::kVariable;
  if (!steps.empty()) {
    FieldNode* fnode = node<FieldNode>(x->pos());
    fnode->rt = &rt;
    fnode->x = base;
    fnode->steps = steps;
    fnode->addressable = addressable || steps[0].deref;
    addressable = fnode->addressable;
    r = fnode;
  }
  bool curIsPointer = as<Pointer>(cur) != nullptr;
  if (sel.method->pointerRecv) {
    // A pointer is passed on as it is, nil included: Go allows calling a pointer method on a nil
    // pointer.
    if (curIsPointer) return r;
    // Go takes the address implicitly, so v.M() acts on v itself. This needs v to have a place,
    // which the checker guarantees for such calls.
    AddrNode* a = node<AddrNode>(x->pos());
    a->x = r;
    return a;
  }
  // A value method called through a pointer: the pointer is followed first, so a nil one panics
  // here, before the method starts.
  if (curIsPointer) {
    DerefNode* d = node<DerefNode>(x->pos());
    d->rt = &rt;
    d->x = r;
    r = d;
    cur = as<Pointer>(cur)->elem;
  }
  // The method gets a copy of its own, so its writes to the receiver stay invisible to the caller.
  // Other values need no wrapping, because evaluating them already yields a separate Value.
  if (isValueAggregate(cur)) {
    CopyNode* c = node<CopyNode>(x->pos());
    c->rt = &rt;
    c->x = r;
    return c;
  }
  return r;
}

const ExprNode* Compiler::methodValue(const ast::SelectorExpr* e, const Selection& sel) {
  if (sel.method == nullptr) {
    // An interface method value.
    const ExprNode* recv = expr(e->X);
    // The interface may sit in an embedded field, so the path is walked to reach it before the
    // method is looked up on its value.
    if (!sel.path.empty()) {
      FieldNode* fnode = node<FieldNode>(e->pos());
      fnode->rt = &rt;
      fnode->x = recv;
      fnode->steps = fieldSteps(typeOf(e->X), sel.path);
      recv = fnode;
    }
    IfaceMethodValueNode* m = node<IfaceMethodValueNode>(e->Sel->NamePos);
    m->rt = &rt;
    m->recv = recv;
    m->name = e->Sel->Name;
    return m;
  }
  BoundMethodNode* b = node<BoundMethodNode>(e->Sel->NamePos);
  b->rt = &rt;
  b->recv = receiver(e->X, sel);
  b->code = rt.funcCodes.at(sel.method);
  return b;
}

// Sorts the arguments of a call into an ArgPlan. For f(a int, rest ...string), the call f(1, "x",
// "y") gives nparams 2, one fixed node and two extra ones. With f(1, s...) nothing is packed and
// the slice s is a second fixed argument.
ArgPlan Compiler::arguments(const ast::CallExpr* e, const Signature* sig, bool native) {
  (void)native;
  ArgPlan plan;
  plan.nparams = sig->params.size();
  plan.paramTypes = NodeArray<const Type*>::borrow(sig->params);
  bool spread = token::isValid(e->Ellipsis);
  plan.packs = sig->variadic && !spread;
  // elemType is set only when arguments are packed; the loop below reads it only for arguments
  // past the fixed ones, which exist only in that case.
  if (plan.packs) {
    plan.sliceType = sig->params.back();
    plan.elemType = underAs<Slice>(plan.sliceType)->elem;
  }
  // f(g()) with g returning several values: one node supplies all the arguments, so the
  // per-argument lists stay empty and ArgPlan::eval converts the results itself.
  if (e->Args.size() == 1 && sig->params.size() != 1 + 0 && as<Tuple>(typeOf(e->Args[0])) != nullptr) {
    plan.tuple = expr(e->Args[0]);
    plan.tupleFrom = NodeArray<const Type*>::borrow(as<Tuple>(typeOf(e->Args[0]))->types);
    return plan;
  }
  if (e->Args.size() == 1 && as<Tuple>(typeOf(e->Args[0])) != nullptr) {
    plan.tuple = expr(e->Args[0]);
    plan.tupleFrom = NodeArray<const Type*>::borrow(as<Tuple>(typeOf(e->Args[0]))->types);
    return plan;
  }
  size_t fixedCount = plan.packs ? sig->params.size() - 1 : sig->params.size();
  size_t n = e->Args.size();
  const ExprNode* small[16];
  std::vector<const ExprNode*> big;
  // The nodes are gathered in temporary storage, on the stack for up to 16 arguments, and stored
  // in the runtime's node storage as soon as their number is known.
  const ExprNode** xs = small;
  if (n > std::size(small)) {
    big.resize(n);
    xs = big.data();
  }
  for (size_t i = 0; i < n; ++i) {
    // Each argument is compiled for the type it will have in the callee, so boxing and copying are
    // part of its node and the call itself has nothing left to convert.
    xs[i] = valueFor(e->Args[i], i < fixedCount ? sig->params[i] : plan.elemType);
  }
  size_t nfixed = std::min(n, fixedCount);
  plan.fixed = rt.nodes.array(std::span<const ExprNode* const>(xs, nfixed));
  plan.extra = rt.nodes.array(std::span<const ExprNode* const>(xs + nfixed, n - nfixed));
  return plan;
}

const ExprNode* Compiler::call(const ast::CallExpr* e) {
  const TypeAndValue& ft = tv(e->Fun);
  if (ft.mode == Mode::kTypeExpr) {
    // A conversion.
    const ast::Expr* arg = e->Args[0];
    const Type* from = typeOf(arg);
    const Type* to = ft.type;
    const ExprNode* x = expr(arg);
    // A conversion of nil, such as []int(nil), is a constant: the zero value of the target type.
    if (isUntyped(from) && static_cast<const Basic*>(from)->basic == BasicKind::kUntypedNil) {
      ConstNode* c = node<ConstNode>(e->pos());
      c->v = rt.zero(to);
      return c;
    }
    const Type* fu = under(from);
    const Type* tu = under(to);
    // Identical underlying types share one representation, so changing the name costs nothing at
    // run time. Structs are left out and go through ConvertNode, and interface targets need a
    // dynamic type.
    bool trivial = !isInterface(to) && fu == tu && tu->kind != TypeKind::kStruct;
    if (trivial) return x;
    if (tu->kind == TypeKind::kPointer || tu->kind == TypeKind::kSlice || tu->kind == TypeKind::kMap ||
        tu->kind == TypeKind::kSignature) {
      // Of these kinds only a string turned into a slice, as in []byte(s), needs work; the others
      // just get another static type.
      if (!(tu->kind == TypeKind::kSlice && isString(fu))) return x;
    }
    ConvertNode* c = node<ConvertNode>(e->pos());
    c->rt = &rt;
    c->x = x;
    c->from = from;
    c->to = to;
    // The result of a struct conversion counts as a new Record, so convertFor does not wrap it in
    // another copy.
    c->fresh = tu->kind == TypeKind::kStruct;
    return c;
  }
  if (ft.mode == Mode::kBuiltin) {
    // Parentheses are removed first, since (len)(x) is still a call of the built-in.
    const ast::Ident* id = ast::as<ast::Ident>(ast::unparen(e->Fun));
    Object* o = id != nullptr ? info.objectOf(id) : nullptr;
    BuiltinId b = o != nullptr && o->kind == ObjKind::kBuiltin ? static_cast<Builtin*>(o)->id : BuiltinId::kLen;
    return builtinCall(e, b);
  }
  const Signature* sig = underAs<Signature>(ft.type);
  size_t nresults = sig->results.size();
  const ast::Expr* fun = ast::unparen(e->Fun);
  // Static functions.
  if (const ast::Ident* id = ast::as<ast::Ident>(fun)) {
    Object* o = info.objectOf(id);
    if (o != nullptr && o->kind == ObjKind::kFunc) {
      const Func* fn = static_cast<const Func*>(o);
      if (fn->native != nullptr) {
        CallNativeNode* n = node<CallNativeNode>(e->Lparen);
        n->rt = &rt;
        n->fn = fn->native;
        n->args = arguments(e, sig, true);
        n->nresults = nresults;
        // Call results are marked fresh: no variable holds them yet, so storing a returned struct
        // needs no copy. The same goes for the other call nodes below.
        n->fresh = true;
        return n;
      }
      CallInterpNode* n = node<CallInterpNode>(e->Lparen);
      n->rt = &rt;
      n->code = rt.funcCodes.at(fn);
      n->args = arguments(e, sig, false);
      n->nresults = nresults;
      n->fresh = true;
      return n;
    }
  }
  if (const ast::SelectorExpr* se = ast::as<ast::SelectorExpr>(fun)) {
    // A selector without a recorded selection is a package-qualified name; with one, it is a field
    // or a method. A field holding a function, and a method expression, both fall through to the
    // general call at the end.
    auto it = info.selections.find(se);
    if (it == info.selections.end()) {
      Object* o = info.objectOf(se->Sel);
      if (o != nullptr && o->kind == ObjKind::kFunc && static_cast<const Func*>(o)->native != nullptr) {
        CallNativeNode* n = node<CallNativeNode>(e->Lparen);
        n->rt = &rt;
        n->fn = static_cast<const Func*>(o)->native;
        n->args = arguments(e, sig, true);
        n->nresults = nresults;
        n->fresh = true;
        return n;
      }
    } else if (it->second.kind == SelectionKind::kMethodVal) {
      const Selection& sel = it->second;
      if (sel.method != nullptr) {
        CallMethodNode* n = node<CallMethodNode>(e->Lparen);
        n->rt = &rt;
        // Compiled before the arguments, and evaluated before them too, so in x.M(f()) a value
        // receiver is copied before f can change x.
        n->recv = receiver(se->X, sel);
        n->code = rt.funcCodes.at(sel.method);
        n->args = arguments(e, sig, false);
        n->nresults = nresults;
        n->fresh = true;
        return n;
      }
      // A method without known code belongs to an interface, so only its name is stored and the
      // lookup happens on each call.
      CallIfaceNode* n = node<CallIfaceNode>(e->Lparen);
      n->rt = &rt;
      const ExprNode* recv = expr(se->X);
      if (!sel.path.empty()) {
        FieldNode* fnode = node<FieldNode>(se->pos());
        fnode->rt = &rt;
        fnode->x = recv;
        fnode->steps = fieldSteps(typeOf(se->X), sel.path);
        recv = fnode;
      }
      n->recv = recv;
      n->name = se->Sel->Name;
      n->args = arguments(e, sig, false);
      n->nresults = nresults;
      n->fresh = true;
      return n;
    }
  }
  // The general case: the callee is an ordinary expression that yields a function, such as a
  // variable, a call result or a function literal called on the spot.
  CallValueNode* n = node<CallValueNode>(e->Lparen);
  n->rt = &rt;
  n->fn = expr(e->Fun);
  n->args = arguments(e, sig, false);
  n->nresults = nresults;
  n->fresh = true;
  return n;
}

const ExprNode* Compiler::builtinCall(const ast::CallExpr* e, BuiltinId id) {
  const auto& args = e->Args;
  token::Pos pos = e->Lparen;
  switch (id) {
    case BuiltinId::kLen:
    case BuiltinId::kCap: {
      LenNode* n = node<LenNode>(pos);
      const Type* t = typeOf(args[0]);
      const Type* u = under(t);
      n->x = expr(args[0]);
      if (isString(t)) {
        // cap is never valid for a string, so len is the only built-in that gets here; the string
        // test comes first because it accepts any type whose underlying type is a string.
        n->of = LenNode::Of::kString;
      } else if (u->kind == TypeKind::kSlice) {
        n->of = id == BuiltinId::kLen ? LenNode::Of::kSlice : LenNode::Of::kCapSlice;
      } else if (u->kind == TypeKind::kMap) {
        n->of = LenNode::Of::kMap;
      } else if (u->kind == TypeKind::kArray) {
        n->of = LenNode::Of::kArray;
        n->arrayLen = static_cast<const Array*>(u)->len;
      } else {
        n->of = LenNode::Of::kArrayPointer;
        n->arrayLen = underAs<Array>(static_cast<const Pointer*>(u)->elem)->len;
      }
      return n;
    }
    case BuiltinId::kAppend: {
      AppendNode* n = node<AppendNode>(pos);
      n->rt = &rt;
      n->s = expr(args[0]);
      const Type* st = typeOf(args[0]);
      n->elem = underAs<Slice>(st)->elem;
      if (token::isValid(e->Ellipsis)) {
        // In append(s, t...) the second argument is one slice or string, so it is not converted to
        // the element type as the listed items are.
        n->spread = expr(args[1]);
        n->spreadString = isString(typeOf(args[1]));
      } else {
        for (size_t i = 1; i < args.size(); ++i) n->items.push_back(valueFor(args[i], n->elem));
      }
      return n;
    }
    case BuiltinId::kMake: {
      const Type* t = typeOf(args[0]);
      if (const Slice* s = underAs<Slice>(t)) {
        MakeSliceNode* n = node<MakeSliceNode>(pos);
        n->rt = &rt;
        n->elem = s->elem;
        n->len = expr(args[1]);
        if (args.size() > 2) n->cap = expr(args[2]);
        return n;
      }
      MakeMapNode* n = node<MakeMapNode>(pos);
      n->rt = &rt;
      if (args.size() > 1) n->size = expr(args[1]);
      return n;
    }
    case BuiltinId::kNew: {
      const Type* t = typeOf(args[0]);
      // new(T) is a zero value moved to a cell. The zero value is produced at each evaluation, so
      // two calls never share a struct's Record.
      ZeroNode* z = node<ZeroNode>(pos);
      z->rt = &rt;
      z->type = t;
      NewCellNode* n = node<NewCellNode>(pos);
      n->rt = &rt;
      n->x = z;
      return n;
    }
    case BuiltinId::kCopy: {
      CopyBuiltinNode* n = node<CopyBuiltinNode>(pos);
      n->rt = &rt;
      n->dst = expr(args[0]);
      n->src = expr(args[1]);
      n->fromString = isString(typeOf(args[1]));
      n->aggregate = isValueAggregate(underAs<Slice>(typeOf(args[0]))->elem);
      return n;
    }
    case BuiltinId::kDelete: {
      DeleteNode* n = node<DeleteNode>(pos);
      n->rt = &rt;
      n->m = expr(args[0]);
      const Map* m = underAs<Map>(typeOf(args[0]));
      n->keyType = m->key;
      // The key is converted to the map's key type, so for a map[any]V the lookup compares boxed
      // values, just as they were stored.
      n->key = valueFor(args[1], m->key);
      return n;
    }
    case BuiltinId::kClear: {
      ClearNode* n = node<ClearNode>(pos);
      n->rt = &rt;
      n->x = expr(args[0]);
      if (const Slice* s = underAs<Slice>(typeOf(args[0]))) n->elem = s->elem;
      return n;
    }
    case BuiltinId::kMin:
    case BuiltinId::kMax: {
      MinMaxNode* n = node<MinMaxNode>(pos);
      n->isMin = id == BuiltinId::kMin;
      const Type* t = typeOf(e);
      n->kind = isString(t) ? MinMaxNode::Kind::kString
                : isFloat(t) ? MinMaxNode::Kind::kFloat
                : isUnsigned(t) ? MinMaxNode::Kind::kUint
                                : MinMaxNode::Kind::kInt;
      for (const ast::Expr* a : args) {
        const TypeAndValue& at = tv(a);
        // A constant operand may have an untyped type of its own; in min(x, 2) with a float64 x,
        // the 2 must become a floating value to be read by the chosen comparison.
        if (at.mode == Mode::kConstant) {
          n->xs.push_back(constantValue(*at.val, t, a->pos()));
        } else {
          n->xs.push_back(expr(a));
        }
      }
      return n;
    }
    case BuiltinId::kPanic: {
      PanicNode* n = node<PanicNode>(pos);
      // Boxed as any, so the panic value keeps its dynamic type for recover and for the message.
      n->x = valueFor(args[0], rt.universe.anyType());
      return n;
    }
    case BuiltinId::kPrint:
    case BuiltinId::kPrintln: {
      PrintNode* n = node<PrintNode>(pos);
      n->rt = &rt;
      n->newline = id == BuiltinId::kPrintln;
      for (const ast::Expr* a : args) {
        n->xs.push_back(expr(a));
        const Type* t = typeOf(a);
        // print has no parameter types to convert to, so untyped constants get their default types
        // here.
        if (isUntyped(t)) {
          switch (static_cast<const Basic*>(t)->basic) {
            case BasicKind::kUntypedBool: t = rt.universe.basic(BasicKind::kBool); break;
            case BasicKind::kUntypedRune: t = rt.universe.basic(BasicKind::kInt32); break;
            case BasicKind::kUntypedFloat: t = rt.universe.basic(BasicKind::kFloat64); break;
            case BasicKind::kUntypedString: t = rt.universe.basic(BasicKind::kString); break;
            default: t = rt.universe.basic(BasicKind::kInt); break;
          }
        }
        n->types.push_back(t);
      }
      return n;
    }
    case BuiltinId::kRecover: {
      RecoverNode* n = node<RecoverNode>(pos);
      n->rt = &rt;
      return n;
    }
    default: return node<ConstNode>(pos);
  }
}

// Compiles a literal of type t, which is passed in because nested literals may leave their type
// out. For an element like {1, 2} in []*P{{1, 2}}, t is *P: the struct is built first and then
// moved to a cell to give the pointer.
const ExprNode* Compiler::compositeLit(const ast::CompositeLit* e, const Type* t) {
  const Type* base = t;
  bool pointer = false;
  if (const Pointer* p = underAs<Pointer>(t)) {
    base = p->elem;
    pointer = true;
  }
  const Type* u = under(base);
  const ExprNode* result = nullptr;
  switch (u->kind) {
    case TypeKind::kStruct: {
      const Struct* st = static_cast<const Struct*>(u);
      StructLitNode* n = node<StructLitNode>(e->Lbrace);
      n->rt = &rt;
      n->type = base;
      // Nested literals push theirs above ours and take them off again.
      size_t mark = literalScratch.size();
      for (size_t i = 0; i < e->Elts.size(); ++i) {
        const ast::Expr* el = e->Elts[i];
        const ast::KeyValueExpr* kv = ast::as<ast::KeyValueExpr>(el);
        if (kv != nullptr) el = kv->Value;
        // Constants are asked for first, then nested literals, which take the type the checker
        // gave them; the rest goes through expr.
        const TypeAndValue& et = tv(el);
        // A keyed element's field was found by the checker.
        const uint32_t idx = kv != nullptr ? et.structField : static_cast<uint32_t>(i);
        const Type* ft = st->fields[idx].type;
        const ExprNode* v = et.mode == Mode::kConstant ? constant(et, el->pos())
                            : ast::is<ast::CompositeLit>(ast::unparen(el))
                                ? compositeLit(static_cast<const ast::CompositeLit*>(ast::unparen(el)), et.type)
                                : expr(el);
        // Only pushed, never pointed into, while elements are still being compiled: a nested
        // literal may grow the vector and move its storage.
        literalScratch.push_back({idx, convertFor(v, et.type, ft)});
      }
      // Stored before the scratch vector is cut back to the mark. The mark restores the enclosing
      // literal's own entries, which lie below it.
      n->fields = rt.nodes.array(std::span<const IndexedNode>(literalScratch).subspan(mark));
      literalScratch.resize(mark);
      result = n;
      break;
    }
    case TypeKind::kArray:
    case TypeKind::kSlice: {
      const Type* elem = u->kind == TypeKind::kArray ? static_cast<const Array*>(u)->elem : static_cast<const Slice*>(u)->elem;
      size_t mark = literalScratch.size();
      // idx is the index the next element without a key gets. For []int{5: 1, 2} the first key
      // sets it to 5, the next element lands at 6, and maxIdx ends at 7, which is the slice's
      // length.
      uint32_t idx = 0, maxIdx = 0;
      bool dense = true;
      for (const ast::Expr* el : e->Elts) {
        const ast::Expr* val = el;
        if (const ast::KeyValueExpr* kv = ast::as<ast::KeyValueExpr>(el)) {
          auto k = tv(kv->Key).val != nullptr ? tv(kv->Key).val->toInt() : std::nullopt;
          uint32_t ki = k ? static_cast<uint32_t>(k->toInt64()) : 0;
          // A key that only states the index already due, as in {0: a, 1: b}, keeps the literal
          // dense.
          if (ki != idx) dense = false;
          idx = ki;
          val = kv->Value;
        }
        const TypeAndValue& et = tv(val);
        const ExprNode* v = et.mode == Mode::kConstant ? constant(et, val->pos())
                            : ast::is<ast::CompositeLit>(ast::unparen(val)) &&
                                    static_cast<const ast::CompositeLit*>(ast::unparen(val))->Type == nullptr
                                ? compositeLit(static_cast<const ast::CompositeLit*>(ast::unparen(val)), et.type)
                                : expr(val);
        literalScratch.push_back({idx, convertFor(v, et.type, elem)});
        ++idx;
        maxIdx = std::max(maxIdx, idx);
      }
      std::span<const IndexedNode> elems = std::span<const IndexedNode>(literalScratch).subspan(mark);
      if (u->kind == TypeKind::kArray) {
        ArrayLitNode* n = node<ArrayLitNode>(e->Lbrace);
        n->rt = &rt;
        // Arrays need no length here: ArrayLitNode starts from the zero value of the whole array
        // type.
        n->type = base;
        n->elems = rt.nodes.array(elems);
        result = n;
      } else {
        SliceLitNode* n = node<SliceLitNode>(e->Lbrace);
        n->rt = &rt;
        n->elem = elem;
        n->len = maxIdx;
        n->dense = dense && elems.size() == maxIdx;
        n->elems = rt.nodes.array(elems);
        result = n;
      }
      literalScratch.resize(mark);
      break;
    }
    case TypeKind::kMap: {
      const Map* m = static_cast<const Map*>(u);
      MapLitNode* n = node<MapLitNode>(e->Lbrace);
      n->rt = &rt;
      n->keyType = m->key;
      std::vector<MapEntryNode> entries;
      entries.reserve(e->Elts.size());
      for (const ast::Expr* el : e->Elts) {
        const ast::KeyValueExpr* kv = static_cast<const ast::KeyValueExpr*>(el);
        auto sub = [&](const ast::Expr* x, const Type* target) {
          const ExprNode* v = ast::is<ast::CompositeLit>(ast::unparen(x)) && static_cast<const ast::CompositeLit*>(ast::unparen(x))->Type == nullptr
                                  ? compositeLit(static_cast<const ast::CompositeLit*>(ast::unparen(x)), typeOf(x))
                                  : expr(x);
          // Keys and values are both converted to the map's types, so literal entries have the
          // same form as those stored by assignment.
          return convertFor(v, typeOf(x), target);
        };
        const ExprNode* key = sub(kv->Key, m->key);
        entries.push_back({key, sub(kv->Value, m->elem)});
      }
      n->entries = rt.nodes.array(entries);
      result = n;
      break;
    }
    default: result = node<ConstNode>(e->Lbrace); break;
  }
  // A literal yields a new object on each evaluation, so storing it needs no copy. Nodes are
  // handed about as const, hence the cast; this one was made just above and nobody else uses it
  // yet.
  const_cast<ExprNode*>(result)->fresh = true;
  if (pointer) {
    NewCellNode* p = node<NewCellNode>(e->Lbrace);
    p->rt = &rt;
    p->x = result;
    return p;
  }
  return result;
}

const ExprNode* Compiler::unary(const ast::UnaryExpr* e) {
  const Type* t = typeOf(e);
  if (e->Op == Token::kAnd) {
    const ast::Expr* inner = ast::unparen(e->X);
    // &T{...} has no variable to point to, so the literal goes into a new cell. For any other
    // operand the address of its existing place is taken.
    if (ast::is<ast::CompositeLit>(inner)) {
      NewCellNode* n = node<NewCellNode>(e->OpPos);
      n->rt = &rt;
      n->x = expr(inner);
      return n;
    }
    AddrNode* a = node<AddrNode>(e->OpPos);
    a->x = expr(e->X);
    return a;
  }
  const ExprNode* x = expr(e->X);
  const Basic* b = underAs<Basic>(t);
  UnaryNode* n = node<UnaryNode>(e->OpPos);
  n->x = x;
  // Used to wrap the results of - and ^ to the operand's width; the functions for floats and
  // booleans ignore it.
  n->bits = b != nullptr ? basicBits(b->basic) : 64;
  switch (e->Op) {
    case Token::kAdd: return x;
    case Token::kSub: n->fn = isFloat(t) ? negFloat : isUnsigned(t) ? negUint : negInt; break;
    case Token::kNot: n->fn = notBool; break;
    case Token::kXor: n->fn = isUnsigned(t) ? complUint : complInt; break;
    default: n->fn = notBool; break;
  }
  return n;
}

const ExprNode* Compiler::binary(const ast::BinaryExpr* e) {
  if (e->Op == Token::kLand || e->Op == Token::kLor) {
    LogicalNode* n = node<LogicalNode>(e->OpPos);
    n->x = expr(e->X);
    n->y = expr(e->Y);
    n->isAnd = e->Op == Token::kLand;
    return n;
  }
  const Type* xt = typeOf(e->X);
  const Type* yt = typeOf(e->Y);
  return binaryOp(e->Op, expr(e->X), expr(e->Y), xt, yt, e->OpPos);
}

const ExprNode* Compiler::binaryOp(Token op, const ExprNode* x, const ExprNode* y, const Type* xt, const Type* yt,
                                   token::Pos pos) {
  // Comparisons.
  if (token::precedence(op) == 3) {
    // Mixed interface and concrete operands compare as interfaces.
    const Type* t = xt;
    // Both sides must have one form before they are compared. For m == nil the nil side becomes a
    // nil map; for an any compared with 3, the 3 is boxed as an int. t ends as the type that both
    // sides then have.
    bool xNil = isUntyped(xt) && static_cast<const Basic*>(xt)->basic == BasicKind::kUntypedNil;
    bool yNil = isUntyped(yt) && static_cast<const Basic*>(yt)->basic == BasicKind::kUntypedNil;
    if (xNil) t = yt;
    if (isInterface(xt) && !isInterface(yt) && !yNil) y = convertFor(y, yt, xt);
    if (isInterface(yt) && !isInterface(xt) && !xNil) {
      x = convertFor(x, xt, yt);
      t = yt;
    }
    if (xNil) x = convertFor(x, xt, t);
    if (yNil) y = convertFor(y, yt, t);
    const Type* u = under(t);
    const Basic* b = as<Basic>(u);
    if (b != nullptr && (op == Token::kEql || op == Token::kNeq || true)) {
      BinaryNode* n = node<BinaryNode>(pos);
      n->rt = &rt;
      n->x = x;
      n->y = y;
      // BinaryNode has no field for the operator, so its token travels in bits, where a comparison
      // has no use for a width.
      n->bits = static_cast<int>(op);
      if (isString(b)) n->fn = cmpString;
      else if (isFloat(b)) n->fn = cmpFloat;
      else if (isUnsigned(b)) n->fn = cmpUint;
      else if (isInteger(b)) n->fn = cmpInt;
      else n->fn = cmpBool;
      return n;
    }
    EqualNode* n = node<EqualNode>(pos);
    n->rt = &rt;
    n->x = x;
    n->y = y;
    n->type = t;
    // Only == and != can get here: Go defines ordering for basic types alone, and those were
    // handled above.
    n->negate = op == Token::kNeq;
    return n;
  }
  BinaryNode* n = node<BinaryNode>(pos);
  n->rt = &rt;
  n->x = x;
  n->y = y;
  // The width comes from the left operand. For shifts the right one may have another type, and for
  // the other operators the checker has made both the same.
  const Basic* b = underAs<Basic>(xt);
  int bits = b != nullptr ? basicBits(b->basic) : 64;
  n->bits = bits;
  if (op == Token::kShl || op == Token::kShr) {
    // An untyped constant count is not unsigned, so it is flagged as signed, which matches the
    // signed Value made for it. An int8 shifted by an int gives 8 | 0x100, which shiftCount and
    // the 0xff masks take apart again.
    bool signedCount = !isUnsigned(yt);
    n->bits = bits | (signedCount ? 0x100 : 0);
    if (isUnsigned(xt)) n->fn = op == Token::kShl ? shlUint : shrUint;
    else n->fn = op == Token::kShl ? shlInt : shrInt;
    return n;
  }
  if (isString(xt)) {
    n->fn = addString;
    return n;
  }
  if (isFloat(xt)) {
    switch (op) {
      case Token::kAdd: n->fn = addFloat; break;
      case Token::kSub: n->fn = subFloat; break;
      case Token::kMul: n->fn = mulFloat; break;
      default: n->fn = quoFloat; break;
    }
    return n;
  }
  bool u = isUnsigned(xt);
  switch (op) {
    case Token::kAdd: n->fn = u ? addUint : addInt; break;
    case Token::kSub: n->fn = u ? subUint : subInt; break;
    case Token::kMul: n->fn = u ? mulUint : mulInt; break;
    case Token::kQuo: n->fn = u ? quoUint : quoInt; break;
    case Token::kRem: n->fn = u ? remUint : remInt; break;
    case Token::kAnd: n->fn = u ? andUint : andInt; break;
    case Token::kOr: n->fn = u ? orUint : orInt; break;
    case Token::kXor: n->fn = u ? xorUint : xorInt; break;
    case Token::kAndNot: n->fn = u ? andNotUint : andNotInt; break;
    default: n->fn = u ? addUint : addInt; break;
  }
  return n;
}

const ExprNode* Compiler::index(const ast::IndexExpr* e) {
  const Type* xt = typeOf(e->X);
  const Type* u = under(xt);
  if (isString(xt)) {
    IndexStringNode* n = node<IndexStringNode>(e->Lbrack);
    n->rt = &rt;
    n->x = expr(e->X);
    n->i = expr(e->Index);
    return n;
  }
  switch (u->kind) {
    case TypeKind::kSlice: {
      IndexSliceNode* n = node<IndexSliceNode>(e->Lbrack);
      n->rt = &rt;
      n->x = expr(e->X);
      n->i = expr(e->Index);
      return n;
    }
    case TypeKind::kArray:
    case TypeKind::kPointer: {
      IndexArrayNode* n = node<IndexArrayNode>(e->Lbrack);
      n->rt = &rt;
      n->x = expr(e->X);
      n->i = expr(e->Index);
      // A pointer operand is followed at run time, so p[i] works without the source writing
      // (*p)[i].
      n->viaPointer = u->kind == TypeKind::kPointer;
      // An array variable is indexed in place, so that a[i] can be assigned and reading one
      // element does not produce the whole array first.
      n->addressable = tv(e->X).mode == Mode::kVariable;
      return n;
    }
    case TypeKind::kMap: {
      const Map* m = static_cast<const Map*>(u);
      MapIndexNode* n = node<MapIndexNode>(e->Lbrack);
      n->rt = &rt;
      n->m = expr(e->X);
      // The key is converted when compiled, so a map with interface keys is searched with boxed
      // ones.
      n->key = valueFor(e->Index, m->key);
      n->keyType = m->key;
      n->elemType = m->elem;
      return n;
    }
    default: return node<ConstNode>(e->pos());
  }
}

const ExprNode* Compiler::sliceExpr(const ast::SliceExpr* e) {
  SliceNode* n = node<SliceNode>(e->Lbrack);
  n->rt = &rt;
  const Type* xt = typeOf(e->X);
  const Type* u = under(xt);
  if (isString(xt)) n->base = SliceNode::Base::kString;
  else if (u->kind == TypeKind::kArray) n->base = SliceNode::Base::kArray;
  else if (u->kind == TypeKind::kPointer) n->base = SliceNode::Base::kArrayPointer;
  else n->base = SliceNode::Base::kSlice;
  // For an array this node must be able to give its place, since SliceNode calls ref on it; Go
  // allows slicing only addressable arrays.
  n->x = expr(e->X);
  // Bounds left out stay null, and SliceNode puts 0, the length or the capacity in their place.
  if (e->Low) n->lo = expr(e->Low);
  if (e->High) n->hi = expr(e->High);
  if (e->Max) n->max = expr(e->Max);
  return n;
}

const ExprNode* Compiler::typeAssert(const ast::TypeAssertExpr* e) {
  TypeAssertNode* n = node<TypeAssertNode>(e->Lparen);
  n->rt = &rt;
  n->x = expr(e->X);
  n->from = typeOf(e->X);
  n->to = tv(e->Type).type;
  n->toIface = underAs<Interface>(n->to);
  // For a concrete target the dynamic type is looked up once here, so that the test at run time is
  // a single pointer comparison.
  if (n->toIface == nullptr) n->dyn = rt.dynamicType(n->to);
  return n;
}

}  // namespace pivrawf::go::interp
