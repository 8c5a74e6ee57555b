// Run-time values of an evaluation and the heap they live on.
//
// This is the interpreter's representation for every Go value, and the one
// the host package's functions (go/host.h) take and return, so that calls
// into the host need no conversion and pointers keep their identity (a
// value the host reads back holds the very objects the script made).
//
// Value (24 bytes, trivially copyable) is one of:
//   kNil      untyped nil / not yet initialised
//   kBool     bool
//   kInt      every signed integer type (int, int8..int64, rune), sign-extended
//   kUint     every unsigned integer type (uint, byte, uint8..uint64, uintptr)
//   kFloat    float64 (float32 values are stored rounded to float32)
//   kString   an immutable byte string: pointer + length, bytes owned by the
//             heap, a static literal or anything else that outlives the run
//   kStruct   a Record: the storage of one struct (or array) value
//   kPointer  the address of a Value slot (a heap cell, a record field, a
//             slice element); null is the nil pointer
//   kSlice    Go's slice header: element pointer, length, capacity; the
//             elements live in a heap array that never moves or shrinks
//   kMap      a MapObj (null is the nil map)
//   kFunc     a Callable (null is the nil func)
//   kIface    an interface value: a boxed (dynamic type, value) pair, null
//             for the nil interface
// The static Go type of a Value is known from context (the field, variable
// or signature it belongs to); only interface values carry a type.
//
// Go's copy semantics are explicit: a kStruct Value refers to storage, and
// the slot holding it owns that storage alone. Whenever Go copies a struct
// (assignment, argument passing, storing into a slice or interface) use
// Heap::copy for a fresh copy or Heap::assign to overwrite an existing slot
// in place, so pointers into the old storage see the new contents as in Go.
// Copying a Value as a C++ object copies only the reference.
//
// Everything is allocated on a Heap (an arena) that frees it all at once;
// cycles (a node depending on itself) therefore cannot leak, and the heap
// counts bytes against a budget the interpreter checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/json.h"

namespace pivrawf::go::interp {

struct RecordLayout;
struct Record;
struct IfaceBox;
class MapObj;
class Callable;

class Value {
 public:
  enum class Kind : uint8_t { kNil, kBool, kInt, kUint, kFloat, kString, kStruct, kPointer, kSlice, kMap, kFunc, kIface };

  constexpr Value() = default;

  static Value boolean(bool b) {
    Value v(Kind::kBool);
    v.u_.b = b;
    return v;
  }
  static Value integer(int64_t i) {
    Value v(Kind::kInt);
    v.u_.i = i;
    return v;
  }
  static Value unsignedInteger(uint64_t u) {
    Value v(Kind::kUint);
    v.u_.u = u;
    return v;
  }
  static Value floating(double f) {
    Value v(Kind::kFloat);
    v.u_.f = f;
    return v;
  }
  // REQUIRES: the bytes outlive every use of the value and are shorter than 4 GiB.
  static Value string(std::string_view s) {
    Value v(Kind::kString);
    v.u_.s = s.data();
    v.len_ = static_cast<uint32_t>(s.size());
    return v;
  }
  static Value structure(Record* r) {
    Value v(Kind::kStruct);
    v.u_.rec = r;
    return v;
  }
  static Value pointer(Value* target) {
    Value v(Kind::kPointer);
    v.u_.ptr = target;
    return v;
  }
  static Value slice(Value* data, uint32_t len, uint32_t cap) {
    Value v(Kind::kSlice);
    v.u_.ptr = data;
    v.len_ = len;
    v.cap_ = cap;
    return v;
  }
  static Value nilSlice() { return slice(nullptr, 0, 0); }
  static Value map(MapObj* m) {
    Value v(Kind::kMap);
    v.u_.map = m;
    return v;
  }
  static Value func(const Callable* f) {
    Value v(Kind::kFunc);
    v.u_.fn = f;
    return v;
  }
  static Value iface(const IfaceBox* box) {
    Value v(Kind::kIface);
    v.u_.box = box;
    return v;
  }
  // The zero value of a non-struct kind (structs need Heap::newRecord).
  static Value zeroOf(Kind k);

  Kind kind() const { return kind_; }
  bool asBool() const { return u_.b; }
  int64_t asInt() const { return u_.i; }
  uint64_t asUint() const { return u_.u; }
  double asFloat() const { return u_.f; }
  std::string_view asString() const { return kind_ == Kind::kString ? std::string_view(u_.s, len_) : std::string_view(); }
  Record* asStruct() const { return kind_ == Kind::kStruct ? u_.rec : nullptr; }
  Value* asPointer() const { return kind_ == Kind::kPointer ? u_.ptr : nullptr; }
  MapObj* asMap() const { return kind_ == Kind::kMap ? u_.map : nullptr; }
  const Callable* asFunc() const { return kind_ == Kind::kFunc ? u_.fn : nullptr; }
  const IfaceBox* asIface() const { return kind_ == Kind::kIface ? u_.box : nullptr; }

  // Slices: the header's parts and the elements in [0, len).
  Value* sliceData() const { return kind_ == Kind::kSlice ? u_.ptr : nullptr; }
  uint32_t len() const { return kind_ == Kind::kSlice || kind_ == Kind::kString ? len_ : 0; }
  uint32_t cap() const { return kind_ == Kind::kSlice ? cap_ : 0; }
  std::span<Value> elements() const { return kind_ == Kind::kSlice && u_.ptr ? std::span<Value>(u_.ptr, len_) : std::span<Value>(); }

  // True for kNil and for the nil pointer, slice, map, func and interface.
  bool isNil() const;

 private:
  explicit constexpr Value(Kind k) : kind_(k) {}

  Kind kind_ = Kind::kNil;
  uint32_t len_ = 0;
  uint32_t cap_ = 0;
  union Payload {
    bool b;
    int64_t i;
    uint64_t u;
    double f;
    const char* s;
    Record* rec;
    Value* ptr;
    MapObj* map;
    const Callable* fn;
    const IfaceBox* box;
  } u_{.u = 0};
};

static_assert(std::is_trivially_copyable_v<Value>);

// The storage of one struct value: the layout of its host record type
// (null for an array and for a struct type of the script) and its fields
// in declaration order. The field array never moves.
struct Record {
  const RecordLayout* layout = nullptr;
  uint32_t size = 0;
  Value* fields = nullptr;

  Value& field(uint32_t i) { return fields[i]; }
  const Value& field(uint32_t i) const { return fields[i]; }
};

// How the heap makes a value of a struct type the host package declares
// and reads back (a host record): the zero value of every field, and the
// layout of each field that holds another record by value. One layout per
// type, living as long as the host's description: a record made from it
// points at it, which is how the host recognises its records.
struct RecordLayout {
  struct Nested {
    uint32_t field;
    const RecordLayout* layout;
  };
  std::vector<Value> zeros;    // one per field; a nested record's place is left null
  std::vector<Nested> nested;  // in field order

  uint32_t size() const { return static_cast<uint32_t>(zeros.size()); }
};

// The dynamic type of an interface value, implemented by the interpreter
// for its types. One object per type: interface equality and type
// assertions compare these pointers. The predeclared basic types and
// json.Number come from predeclaredType() and must be used for those types,
// so that the host's functions and the host's reading of values
// recognise them.
class DynamicType {
 public:
  enum class Basic : uint8_t { kOther, kBool, kInt, kUint, kFloat64, kString, kJSONNumber };

  virtual ~DynamicType() = default;
  // The type as Go's %T prints it ("string", "json.Number", "[]string").
  virtual std::string name() const = 0;
  // Which predeclared type this is, if any.
  virtual Basic basic() const { return Basic::kOther; }
  // The text fmt's %v prints for a value of this type.
  virtual std::string formatV(const Value& v) const = 0;
  // What encoding/json's Marshal makes of a value of this type.
  virtual Result<json::Value> marshalJSON(const Value& v) const = 0;
};

// "bool", "int", "int8".."int64", "uint", "uint8".."uint64", "uintptr",
// "byte" (uint8), "rune" (int32), "float64", "string" and "json.Number";
// null for any other name.
const DynamicType* predeclaredType(std::string_view name);

// fmt's %v of a float64 (strconv.FormatFloat(f, 'g', -1, 64): "NaN", "+Inf").
std::string formatFloat64(double f);
// encoding/json's Marshal of a float64 (an error for NaN and the
// infinities) and of a json.Number (the literal, "0" when empty; an error
// when it is not a JSON number).
Result<json::Value> marshalFloat64(double f);
Result<json::Value> marshalJSONNumber(std::string_view literal);

struct IfaceBox {
  const DynamicType* type;
  Value value;
};

// Go's == on comparable values (kinds must match; interfaces compare their
// dynamic types by identity, then their values). Slices, maps and funcs
// compare equal only when both are nil.
bool goEqual(const Value& a, const Value& b);
// A hash consistent with goEqual (+0 and -0 hash alike).
size_t goHash(const Value& v);

// A Go map. Keys must be comparable values (the interpreter rejects the
// others before inserting). Iteration order is unspecified, as in Go.
// What one map entry costs outside the arena, charged to the heap's
// budget when the entry is added: the table's node (key, value, link and
// cached hash, 64 bytes, plus the allocator's own 16) and its share of the
// bucket array, which holds a pointer per entry and grows by doubling.
inline constexpr size_t kMapEntryBytes = 96;

class MapObj {
 public:
  struct Hash {
    size_t operator()(const Value& v) const { return goHash(v); }
  };
  struct Eq {
    bool operator()(const Value& a, const Value& b) const { return goEqual(a, b); }
  };
  using Table = std::unordered_map<Value, Value, Hash, Eq>;

  const Value* find(const Value& key) const;
  Value* find(const Value& key);
  void set(const Value& key, const Value& value) { table_.insert_or_assign(key, value); }
  bool erase(const Value& key) { return table_.erase(key) > 0; }
  void clear() { table_.clear(); }
  size_t size() const { return table_.size(); }
  Table::const_iterator begin() const { return table_.begin(); }
  Table::const_iterator end() const { return table_.end(); }

 private:
  Table table_;
};

class Heap;

// The state a call runs in; the interpreter derives its own context from
// it so that its closures, called back from a host function, find it again.
class CallContext {
 public:
  explicit CallContext(Heap& heap) : heap_(heap) {}
  virtual ~CallContext() = default;
  Heap& heap() const { return heap_; }

 private:
  Heap& heap_;
};

// A function value. Arguments arrive one Value per parameter as the caller
// holds them (a variadic tail as one slice; struct arguments are not copied
// for the callee, which copies what it keeps). `results` has one slot per
// result. A returned error is a panic raised at the call site; an error
// that comes back from calling another Callable is returned unchanged so
// the interpreter can recognise its own panics.
class Callable {
 public:
  virtual ~Callable() = default;
  virtual Error call(CallContext& ctx, std::span<const Value> args, std::span<Value> results) const = 0;
};

using NativeFn = Error (*)(CallContext& ctx, std::span<const Value> args, std::span<Value> results);

// A Callable around a plain function (most host functions are these).
class NativeFunction final : public Callable {
 public:
  constexpr explicit NativeFunction(NativeFn fn) : fn_(fn) {}
  Error call(CallContext& ctx, std::span<const Value> args, std::span<Value> results) const override {
    return fn_(ctx, args, results);
  }

 private:
  NativeFn fn_;
};

// The arena every run-time object lives in. Allocation never fails; when
// the bytes allocated pass the limit, exhausted() turns true and the
// interpreter stops the run at its next check (ask wouldExceed() before an
// allocation whose size the script chooses, such as make([]T, n)).
class Heap {
 public:
  explicit Heap(size_t limitBytes = SIZE_MAX) : limit_(limitBytes) {}
  ~Heap();
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;

  void* allocate(size_t size, size_t align = alignof(std::max_align_t)) {
    // align is a power of two. Chunks are not zeroed: every object is
    // constructed or written in place.
    size_t pad = remaining_ == 0 ? 0 : (0 - reinterpret_cast<uintptr_t>(cursor_)) & (align - 1);
    if (size + pad > remaining_) [[unlikely]] return allocateInNewChunk(size, align);
    std::byte* p = cursor_ + pad;
    cursor_ = p + size;
    remaining_ -= size + pad;
    return p;
  }

  // Constructs a T on the heap; its destructor runs when the heap dies.
  template <class T, class... A>
  T* make(A&&... args) {
    T* p = new (allocate(sizeof(T), alignof(T))) T(std::forward<A>(args)...);
    if constexpr (!std::is_trivially_destructible_v<T>) {
      finalizers_.push_back({p, [](void* q) { static_cast<T*>(q)->~T(); }});
    }
    return p;
  }

  // n Values of kind kNil.
  Value* newValues(size_t n);
  // A copy of the bytes, owned by the heap.
  std::string_view str(std::string_view s);
  Value newString(std::string_view s) { return Value::string(str(s)); }
  // A zero record of the given layout (nested records included).
  Record* newRecord(const RecordLayout& layout);
  Value newStruct(const RecordLayout& layout) { return Value::structure(newRecord(layout)); }
  // A fresh variable holding v, for taking its address (`&x`, `&T{}`).
  Value* newCell(const Value& v);
  // A slice of len elements and room for cap, every element set to `zero`
  // (copied when it is a struct).
  Value newSlice(uint32_t len, uint32_t cap, const Value& zero);
  // An interface value holding a copy of v, or the nil interface when type is null.
  Value box(const DynamicType* type, const Value& v);
  // An empty map.
  Value newMap() { return Value::map(make<MapObj>()); }

  // Go's copy of a value: struct storage is cloned (recursively for nested
  // structs); pointers, slices, maps, funcs and interfaces are shared.
  Value copy(const Value& v);
  // Go's assignment `slot = v`: a struct is copied into the slot's existing
  // storage; anything else replaces the slot's value.
  void assign(Value& slot, const Value& v);

  size_t bytes() const { return bytes_; }
  // Counts memory held outside the arena (map entries) against the limit.
  void charge(size_t n) { bytes_ += n; }
  size_t limit() const { return limit_; }
  bool exhausted() const { return bytes_ > limit_; }
  bool wouldExceed(size_t more) const { return more > limit_ || bytes_ > limit_ - more; }

 private:
  struct Finalizer {
    void* object;
    void (*destroy)(void*);
  };
  static constexpr size_t kChunkSize = 64 * 1024;
  void* allocateInNewChunk(size_t size, size_t align);

  std::vector<std::unique_ptr<std::byte[]>> chunks_;
  std::byte* cursor_ = nullptr;
  size_t remaining_ = 0;
  size_t bytes_ = 0;
  size_t limit_;
  std::vector<Finalizer> finalizers_;
};

}  // namespace pivrawf::go::interp
