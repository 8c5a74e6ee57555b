/*
 * Gives interpreter values their Go behaviour: zero values, nil tests, equality and hashing, the
 * text and JSON forms of predeclared types, and the arena that stores it all. MapObj looks keys up
 * through goHash and goEqual. BasicType sends floats and json.Number literals to the shared
 * helpers below it. In the heap, newRecord and newSlice build storage, copy clones struct storage
 * and assign overwrites it in place, and all of them draw on allocate, which falls back to
 * allocateInNewChunk when the current chunk is too small.
 */
#include "go/interp/value.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "base/format.h"
#include "base/goformat.h"
#include "base/strings.h"

namespace pivrawf::go::interp {

// ---- Values ----

Value Value::zeroOf(Kind k) {
  switch (k) {
    case Kind::kNil: return Value();
    case Kind::kBool: return boolean(false);
    case Kind::kInt: return integer(0);
    case Kind::kUint: return unsignedInteger(0);
    case Kind::kFloat: return floating(0);
    case Kind::kString: return string("");
    // A null record, with no storage behind it. isNil reports false for it, because a struct is
    // not a nilable kind.
    case Kind::kStruct: return structure(nullptr);
    case Kind::kPointer: return pointer(nullptr);
    case Kind::kSlice: return nilSlice();
    case Kind::kMap: return map(nullptr);
    case Kind::kFunc: return func(nullptr);
    case Kind::kIface: return iface(nullptr);
  }
  return Value();
}

bool Value::isNil() const {
  switch (kind_) {
    case Kind::kNil: return true;
    case Kind::kPointer:
    // Only the address counts, not the length. An empty slice made by Heap::newSlice points at a
    // shared dummy element, so it is not nil.
    case Kind::kSlice: return u_.ptr == nullptr;
    case Kind::kMap: return u_.map == nullptr;
    case Kind::kFunc: return u_.fn == nullptr;
    case Kind::kIface: return u_.box == nullptr;
    default: return false;
  }
}

bool goEqual(const Value& a, const Value& b) {
  // Values of different kinds are equal only when both are nil, so untyped nil equals a nil slice,
  // while integer 1 and unsigned 1 are unequal.
  if (a.kind() != b.kind()) return a.isNil() && b.isNil();
  switch (a.kind()) {
    case Value::Kind::kNil: return true;
    case Value::Kind::kBool: return a.asBool() == b.asBool();
    case Value::Kind::kInt: return a.asInt() == b.asInt();
    case Value::Kind::kUint: return a.asUint() == b.asUint();
    case Value::Kind::kFloat: return a.asFloat() == b.asFloat();
    case Value::Kind::kString: return a.asString() == b.asString();
    case Value::Kind::kStruct: {
      const Record* ra = a.asStruct();
      const Record* rb = b.asStruct();
      if (ra == rb) return true;
      // Reached only when the two records are distinct objects. A null record equals nothing but
      // another null one, and differing field counts rule out equality before any field is read.
      if (ra == nullptr || rb == nullptr || ra->size != rb->size) return false;
      for (uint32_t i = 0; i < ra->size; ++i) {
        if (!goEqual(ra->field(i), rb->field(i))) return false;
      }
      return true;
    }
    case Value::Kind::kPointer: return a.asPointer() == b.asPointer();
    case Value::Kind::kIface: {
      const IfaceBox* x = a.asIface();
      const IfaceBox* y = b.asIface();
      if (x == nullptr || y == nullptr) return x == y;
      // The type pointers are compared first, so a boxed string "1" and a boxed json.Number "1"
      // differ although their bytes match.
      return x->type == y->type && goEqual(x->value, y->value);
    }
    case Value::Kind::kSlice:
    case Value::Kind::kMap:
    case Value::Kind::kFunc: return a.isNil() && b.isNil();
  }
  return false;
}

size_t goHash(const Value& v) {
  // The shifted seed makes the result depend on order, so struct fields holding 1, 2 and 2, 1 are
  // mixed differently.
  auto mix = [](size_t seed, size_t h) { return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); };
  size_t h = static_cast<size_t>(v.kind());
  switch (v.kind()) {
    case Value::Kind::kBool: return mix(h, v.asBool());
    case Value::Kind::kInt: return mix(h, std::hash<int64_t>()(v.asInt()));
    case Value::Kind::kUint: return mix(h, std::hash<uint64_t>()(v.asUint()));
    case Value::Kind::kFloat: {
      double f = v.asFloat();
      // +0 and -0 compare equal but have different bits, so both are given the hash input 0. NaN
      // never equals itself, so each map insertion under a NaN key adds a new entry.
      return mix(h, f == 0 ? 0 : std::hash<double>()(f));
    }
    case Value::Kind::kString: return mix(h, std::hash<std::string_view>()(v.asString()));
    case Value::Kind::kStruct: {
      if (const Record* r = v.asStruct()) {
        for (uint32_t i = 0; i < r->size; ++i) h = mix(h, goHash(r->field(i)));
      }
      return h;
    }
    case Value::Kind::kPointer: return mix(h, std::hash<const void*>()(v.asPointer()));
    case Value::Kind::kIface: {
      const IfaceBox* box = v.asIface();
      if (box == nullptr) return h;
      return mix(mix(h, std::hash<const void*>()(box->type)), goHash(box->value));
    }
    default: return h;
  }
}

// The pointer refers to the entry inside the table. It survives insertions, even when the table
// rehashes, but not the erasure of that entry or clear().
const Value* MapObj::find(const Value& key) const {
  auto it = table_.find(key);
  return it == table_.end() ? nullptr : &it->second;
}

Value* MapObj::find(const Value& key) {
  auto it = table_.find(key);
  return it == table_.end() ? nullptr : &it->second;
}

// ---- Predeclared dynamic types ----

namespace {

// One predeclared type. It picks the accessor from basic_ and not from the value's kind, and the
// numeric and bool accessors read the payload unchecked, so callers must pass a value of the
// matching kind. The name is held as a view and must outlive the object; basicTypes() passes
// string literals.
class BasicType final : public DynamicType {
 public:
  BasicType(std::string_view name, Basic basic) : name_(name), basic_(basic) {}

  std::string name() const override { return std::string(name_); }
  Basic basic() const override { return basic_; }

  std::string formatV(const Value& v) const override {
    switch (basic_) {
      case Basic::kBool: return v.asBool() ? "true" : "false";
      case Basic::kInt: return std::to_string(v.asInt());
      case Basic::kUint: return std::to_string(v.asUint());
      case Basic::kFloat64: return formatFloat64(v.asFloat());
      case Basic::kString:
      case Basic::kJSONNumber:
      // The bytes come back unchanged. A json.Number of "007" therefore prints as is, although
      // marshalJSON rejects it.
      case Basic::kOther: return std::string(v.asString());
    }
    return {};
  }

  Result<json::Value> marshalJSON(const Value& v) const override {
    switch (basic_) {
      case Basic::kBool: return json::Value(v.asBool());
      case Basic::kInt: return json::Value::fromInt(v.asInt());
      case Basic::kUint: return json::Value::fromUint(v.asUint());
      case Basic::kFloat64: return marshalFloat64(v.asFloat());
      case Basic::kJSONNumber: return marshalJSONNumber(v.asString());
      case Basic::kString:
      // A Go string may hold arbitrary bytes, so the text goes through toValidUTF8 before it
      // becomes a JSON string.
      case Basic::kOther: return json::Value(str::toValidUTF8(v.asString()));
    }
    return json::Value();
  }

 private:
  std::string_view name_;
  Basic basic_;
};

struct NamedBasic {
  std::string_view alias;
  const BasicType* type;
};

// The table and the type objects are function statics, built on first use and then shared, so
// their addresses stay the same from call to call. Type identity rests on those addresses, which
// is why "rune" and "byte" point at the int32 and uint8 objects instead of having their own.
const std::vector<NamedBasic>& basicTypes() {
  using B = DynamicType::Basic;
  static const BasicType kBool("bool", B::kBool), kInt("int", B::kInt), kInt8("int8", B::kInt),
      kInt16("int16", B::kInt), kInt32("int32", B::kInt), kInt64("int64", B::kInt), kUint("uint", B::kUint),
      kUint8("uint8", B::kUint), kUint16("uint16", B::kUint), kUint32("uint32", B::kUint),
      kUint64("uint64", B::kUint), kUintptr("uintptr", B::kUint), kFloat64("float64", B::kFloat64),
      kString("string", B::kString), kNumber("json.Number", B::kJSONNumber);
  static const std::vector<NamedBasic> all = {
      {"bool", &kBool},       {"int", &kInt},         {"int8", &kInt8},       {"int16", &kInt16},
      {"int32", &kInt32},     {"rune", &kInt32},      {"int64", &kInt64},     {"uint", &kUint},
      {"uint8", &kUint8},     {"byte", &kUint8},      {"uint16", &kUint16},   {"uint32", &kUint32},
      {"uint64", &kUint64},   {"uintptr", &kUintptr}, {"float64", &kFloat64}, {"string", &kString},
      {"json.Number", &kNumber},
  };
  return all;
}

}  // namespace

const DynamicType* predeclaredType(std::string_view name) {
  for (const NamedBasic& b : basicTypes()) {
    if (b.alias == name) return b.type;
  }
  return nullptr;
}

// ---- Float and json.Number texts ----

namespace {

// encoding/json's isValidNumber: the JSON number grammar.
bool validNumberLiteral(std::string_view s) {
  size_t i = 0;
  // Checks the bound before reading, so it can be asked about a position past the end.
  auto digit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
  if (i < s.size() && s[i] == '-') ++i;
  if (!digit(i)) return false;
  // A leading zero must stand alone. For "007" the scan stops at index 1, finds neither a point
  // nor an exponent, and the final length check fails because 1 is not 3.
  if (s[i] == '0') {
    ++i;
  } else {
    while (digit(i)) ++i;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  return i == s.size();
}

}  // namespace

std::string formatFloat64(double f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "+Inf" : "-Inf";
  return goformat::formatFloat(f, 'g', -1);
}

Result<json::Value> marshalFloat64(double f) {
  // JSON has no spelling for NaN or the infinities, so they become errors that carry the %v text,
  // such as "+Inf".
  if (std::isnan(f) || std::isinf(f)) return fail(errorf("json: unsupported value: %s", formatFloat64(f)));
  return json::Value::fromDouble(f);
}

Result<json::Value> marshalJSONNumber(std::string_view literal) {
  // json.Number's zero value encodes as 0.
  std::string text = literal.empty() ? "0" : std::string(literal);
  if (!validNumberLiteral(text)) return fail(errorf("json: invalid number literal %q", text));
  // The literal is passed on as text and not turned into a double here.
  return json::Value::number(text);
}

// ---- Heap ----

Heap::~Heap() {
  // Objects are destroyed newest first. The chunks are a member, released only after this body
  // ends, so each object's memory is still there when its destructor runs. Trivially destructible
  // types such as Record never register; a MapObj does, since its table lives outside the arena.
  for (auto it = finalizers_.rbegin(); it != finalizers_.rend(); ++it) it->destroy(it->object);
}

void* Heap::allocateInNewChunk(size_t size, size_t align) {
  // A fresh chunk; large requests get one of their own so the current
  // chunk keeps serving small ones.
  size_t mask = align - 1;
  // The extra align bytes leave room for the padding below, which is at most align - 1.
  size_t chunk = std::max(kChunkSize, size + align);
  chunks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[chunk]));
  std::byte* base = chunks_.back().get();
  // The budget is charged for the whole chunk, not the request, so even a tiny first allocation
  // counts as 64 KiB.
  bytes_ += chunk;
  size_t pad = (align - (reinterpret_cast<uintptr_t>(base) & mask)) & mask;
  // Requests above half a chunk leave cursor_ and remaining_ alone. With 40000 bytes at alignment
  // 8, the block gets its own chunk and the next small request continues in the old one. Below the
  // threshold the new chunk becomes current and the tail of the old one is given up.
  if (size + align > kChunkSize / 2) return base + pad;
  cursor_ = base;
  remaining_ = chunk;
  std::byte* p = base + pad;
  cursor_ = p + size;
  remaining_ -= size + pad;
  return p;
}

Value* Heap::newValues(size_t n) {
  // Slices of length and capacity 0 that are not nil still need an address.
  static Value emptyArray;
  // Every empty array shares this one element, so it must not be written through.
  if (n == 0) return &emptyArray;
  Value* p = static_cast<Value*>(allocate(sizeof(Value) * n, alignof(Value)));
  std::uninitialized_fill_n(p, n, Value());
  return p;
}

std::string_view Heap::str(std::string_view s) {
  if (s.empty()) return {};
  char* p = static_cast<char*>(allocate(s.size(), 1));
  std::memcpy(p, s.data(), s.size());
  return {p, s.size()};
}

Record* Heap::newRecord(const RecordLayout& layout) {
  Record* r = make<Record>();
  // The record keeps the layout's address, so the layout must outlive every use of it.
  r->layout = &layout;
  r->size = layout.size();
  if (r->size == 0) {
    r->fields = newValues(0);
    return r;
  }
  // Every field is written once, with its zero value.
  r->fields = static_cast<Value*>(allocate(sizeof(Value) * r->size, alignof(Value)));
  std::uninitialized_copy_n(layout.zeros.data(), r->size, r->fields);
  // The zeros hold null for nested records. Each one gets fresh storage here, recursively, so no
  // two records share a nested struct.
  for (const RecordLayout::Nested& n : layout.nested) r->fields[n.field] = newStruct(*n.layout);
  return r;
}

// Stores v as it is, without cloning a struct. The cell then refers to the same record as v, and a
// caller who needs separate storage must copy first.
Value* Heap::newCell(const Value& v) {
  Value* cell = newValues(1);
  *cell = v;
  return cell;
}

Value Heap::newSlice(uint32_t len, uint32_t cap, const Value& zero) {
  cap = std::max(cap, len);
  Value* data = newValues(cap);
  // Slots beyond len are filled too, since reslicing up to cap can expose them. Copying per slot
  // gives each struct element its own storage.
  for (uint32_t i = 0; i < cap; ++i) data[i] = copy(zero);
  return Value::slice(data, len, cap);
}

Value Heap::box(const DynamicType* type, const Value& v) {
  if (type == nullptr) return Value::iface(nullptr);
  // The copy keeps later writes to the original struct from showing through the interface.
  return Value::iface(make<IfaceBox>(IfaceBox{type, copy(v)}));
}

Value Heap::copy(const Value& v) {
  const Record* src = v.asStruct();
  // Anything that is not a struct, and a null record, is returned as is, sharing whatever it
  // points to.
  if (src == nullptr) return v;
  Record* r = make<Record>();
  r->layout = src->layout;
  r->size = src->size;
  if (src->layout != nullptr && src->size != 0 && src->layout->size() == src->size) {
    // A host record: only its nested records need copies of their own.
    r->fields = static_cast<Value*>(allocate(sizeof(Value) * r->size, alignof(Value)));
    std::uninitialized_copy_n(src->fields, r->size, r->fields);
    // The bulk copy above left these slots referring to the source's nested records; without this
    // step a write through the copy would change the original.
    for (const RecordLayout::Nested& n : src->layout->nested) r->fields[n.field] = copy(src->fields[n.field]);
    return Value::structure(r);
  }
  r->fields = newValues(src->size);
  for (uint32_t i = 0; i < src->size; ++i) r->fields[i] = copy(src->field(i));
  return Value::structure(r);
}

void Heap::assign(Value& slot, const Value& v) {
  Record* dst = slot.asStruct();
  const Record* src = v.asStruct();
  if (dst == nullptr || src == nullptr || dst->size != src->size) {
    // There is no matching storage to overwrite, so the slot receives a fresh copy. Non-struct
    // values also take this path, where copy returns them unchanged.
    slot = copy(v);
    return;
  }
  if (dst == src) return;
  // Recursing through assign keeps nested records in place as well, so a pointer to an inner field
  // still sees the new contents.
  for (uint32_t i = 0; i < dst->size; ++i) assign(dst->field(i), src->field(i));
}

}  // namespace pivrawf::go::interp
