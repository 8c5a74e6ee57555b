// Types, objects and scopes of the Go subset that scripts use (the role
// of go/types' Type, Object and Scope).
//
// Composite types are interned by a TypeTable: two identical types (in
// Go's sense) are the same object, so identity is pointer equality. Named
// types are unique by declaration. Everything lives in the Universe that
// a check creates and that the results of the check keep alive.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/arena.h"
#include "go/ast.h"
#include "go/types/constant.h"
#include "go/types/ptr_map.h"

namespace pivrawf::go {
struct HostPackage;
struct HostSymbol;
}  // namespace pivrawf::go

namespace pivrawf::go::interp {
struct RecordLayout;
class DynamicType;
class Callable;
}  // namespace pivrawf::go::interp

namespace pivrawf::go::types {

struct Object;
struct Var;
struct Func;
struct TypeName;
struct Package;
class Scope;

// ---------------------------------------------------------------------------
// Types

enum class TypeKind : uint8_t { kBasic, kNamed, kPointer, kSlice, kArray, kMap, kStruct, kSignature, kInterface, kTuple };

enum class BasicKind : uint8_t {
  kInvalid,
  kBool,
  kInt,
  kInt8,
  kInt16,
  kInt32,
  kInt64,
  kUint,
  kUint8,
  kUint16,
  kUint32,
  kUint64,
  kUintptr,
  kFloat32,
  kFloat64,
  kString,
  kUntypedBool,
  kUntypedInt,
  kUntypedRune,
  kUntypedFloat,
  kUntypedString,
  kUntypedNil,
};

struct Type {
  const TypeKind kind;
  // The run-time type object of this type, created on first use by the
  // interpreter (interface boxing, type assertions).
  mutable const interp::DynamicType* dynamic = nullptr;

 protected:
  explicit Type(TypeKind k) : kind(k) {}
  ~Type() = default;
};

struct Basic final : Type {
  Basic(BasicKind k, std::string_view n) : Type(TypeKind::kBasic), basic(k), name(n) {}
  BasicKind basic;
  std::string_view name;
};

struct Named final : Type {
  Named() : Type(TypeKind::kNamed) {}
  TypeName* obj = nullptr;
  const Type* underlying = nullptr;  // null while being declared
  std::vector<Func*> methods;        // declared methods, in source order
  std::string_view pkgName;          // "main", the host package's, "json"; empty for universe types
};

struct Pointer final : Type {
  explicit Pointer(const Type* e) : Type(TypeKind::kPointer), elem(e) {}
  const Type* elem;
};

struct Slice final : Type {
  explicit Slice(const Type* e) : Type(TypeKind::kSlice), elem(e) {}
  const Type* elem;
};

struct Array final : Type {
  Array(int64_t n, const Type* e) : Type(TypeKind::kArray), len(n), elem(e) {}
  int64_t len;
  const Type* elem;
};

struct Map final : Type {
  Map(const Type* k, const Type* v) : Type(TypeKind::kMap), key(k), elem(v) {}
  const Type* key;
  const Type* elem;
};

struct StructField {
  std::string_view name;  // for an embedded field, the type's name
  const Type* type;
  bool embedded = false;
  std::string_view tag;   // the tag's value (unquoted)
};

struct Struct final : Type {
  Struct() : Type(TypeKind::kStruct) {}
  std::vector<StructField> fields;
  // The layout of the host record this struct type is, if any (values of
  // the type are then made with it, which is how the host recognises them).
  const interp::RecordLayout* layout = nullptr;
  int fieldIndex(std::string_view name) const { return fieldIndex(name, 0); }
  // The same, searching from index `from` on first (keyed literals tend to
  // list fields in declaration order), then from the start.
  int fieldIndex(std::string_view name, size_t from) const;
};

struct Tuple final : Type {
  Tuple() : Type(TypeKind::kTuple) {}
  std::vector<const Type*> types;
};

struct Signature final : Type {
  Signature() : Type(TypeKind::kSignature) {}
  std::vector<const Type*> params;
  std::vector<const Type*> results;
  bool variadic = false;  // the last parameter is a slice and the call may spread
};

struct Method {
  std::string_view name;
  const Signature* sig;
};

struct Interface final : Type {
  Interface() : Type(TypeKind::kInterface) {}
  std::vector<Method> methods;  // sorted by name
};

// The underlying type (itself for anything but a named type).
inline const Type* under(const Type* t) {
  if (t != nullptr && t->kind == TypeKind::kNamed) return static_cast<const Named*>(t)->underlying;
  return t;
}

template <class T>
const T* as(const Type* t) {
  constexpr TypeKind want = [] {
    if constexpr (std::is_same_v<T, Basic>) return TypeKind::kBasic;
    else if constexpr (std::is_same_v<T, Named>) return TypeKind::kNamed;
    else if constexpr (std::is_same_v<T, Pointer>) return TypeKind::kPointer;
    else if constexpr (std::is_same_v<T, Slice>) return TypeKind::kSlice;
    else if constexpr (std::is_same_v<T, Array>) return TypeKind::kArray;
    else if constexpr (std::is_same_v<T, Map>) return TypeKind::kMap;
    else if constexpr (std::is_same_v<T, Struct>) return TypeKind::kStruct;
    else if constexpr (std::is_same_v<T, Signature>) return TypeKind::kSignature;
    else if constexpr (std::is_same_v<T, Interface>) return TypeKind::kInterface;
    else return TypeKind::kTuple;
  }();
  return t != nullptr && t->kind == want ? static_cast<const T*>(t) : nullptr;
}
// The underlying type as a T.
template <class T>
const T* underAs(const Type* t) {
  return as<T>(under(t));
}

bool isUntyped(const Type* t);
bool isBoolean(const Type* t);
bool isString(const Type* t);
bool isInteger(const Type* t);
bool isUnsigned(const Type* t);
bool isFloat(const Type* t);
bool isNumeric(const Type* t);
bool isConstType(const Type* t);  // boolean, numeric or string
bool isInterface(const Type* t);
bool comparable(const Type* t);
bool hasNil(const Type* t);  // pointer, slice, map, func, interface, untyped nil
// Size in bits of a sized integer or float kind (int and uint are 64).
int basicBits(BasicKind k);

// The type as Go prints it in messages ("[]string", "map[string]any",
// "func(x int) string" without names, "main.T" qualified when `qualify`).
std::string typeString(const Type* t, bool qualify = false);

// ---------------------------------------------------------------------------
// Objects

enum class ObjKind : uint8_t { kVar, kConst, kTypeName, kFunc, kBuiltin, kPkgName, kNil, kLabel };

enum class BuiltinId : uint8_t {
  kAppend,
  kCap,
  kClear,
  kCopy,
  kDelete,
  kLen,
  kMake,
  kMax,
  kMin,
  kNew,
  kPanic,
  kPrint,
  kPrintln,
  kRecover,
  // rejected with a message that names them
  kClose,
  kComplex,
  kReal,
  kImag,
};

struct Object {
  const ObjKind kind;
  std::string_view name;
  token::Pos pos = token::kNoPos;
  const Type* type = nullptr;
  Package* pkg = nullptr;  // null for universe objects

 protected:
  explicit Object(ObjKind k) : kind(k) {}
  ~Object() = default;
};

struct FuncInfo;

struct Var final : Object {
  Var() : Object(ObjKind::kVar) {}
  bool isField = false;
  bool embedded = false;
  bool isParam = false;
  bool used = false;
  bool packageLevel = false;
  // A closure refers to it or its address is taken: it lives in a cell of
  // its own rather than in its function's frame.
  bool escapes = false;
  FuncInfo* owner = nullptr;  // declaring function (null at package level)
  int index = -1;             // frame slot, or package variable index
  const HostSymbol* hostVar = nullptr;  // a variable of the host package
};

struct Const final : Object {
  Const() : Object(ObjKind::kConst) {}
  constant::Value val;
};

struct TypeName final : Object {
  TypeName() : Object(ObjKind::kTypeName) {}
  bool isAlias = false;
};

struct Func final : Object {
  Func() : Object(ObjKind::kFunc) {}
  const ast::FuncDecl* decl = nullptr;       // null for host functions
  const interp::Callable* native = nullptr;  // host functions
  const Named* recvNamed = nullptr;        // methods: the receiver's base type
  bool pointerRecv = false;
  FuncInfo* info = nullptr;
};

struct Builtin final : Object {
  Builtin() : Object(ObjKind::kBuiltin) {}
  BuiltinId id = BuiltinId::kLen;
};

struct PkgName final : Object {
  PkgName() : Object(ObjKind::kPkgName) {}
  Package* imported = nullptr;
  bool used = false;
};

struct Nil final : Object {
  Nil() : Object(ObjKind::kNil) {}
};

struct Label final : Object {
  Label() : Object(ObjKind::kLabel) {}
  bool used = false;
};

// What the interpreter needs to know of one function body: its local
// variables (frame slots) and the variables it captures from the
// functions around it.
struct FuncInfo {
  const ast::FuncType* type = nullptr;
  const ast::BlockStmt* body = nullptr;
  const Signature* sig = nullptr;
  FuncInfo* outer = nullptr;
  Var* recv = nullptr;                 // methods
  std::vector<Var*> params;            // blank or unnamed parameters included
  std::vector<Var*> results;           // named or not
  bool namedResults = false;
  int frameSize = 0;                   // slots for locals
  std::vector<Var*> captured;          // outer variables used here or in nested literals
  std::unordered_map<const Var*, int> captureIndex;
  bool hasDefer = false;
  bool hasRecover = false;
};

// ---------------------------------------------------------------------------
// Scopes and packages

class Scope {
 public:
  explicit Scope(Scope* parent) : parent_(parent) {}
  Scope* parent() const { return parent_; }
  Object* lookup(std::string_view name) const { return find(name, hashName(name)); }
  // Searches this scope and its parents.
  Object* lookupParent(std::string_view name) const;
  // Inserts obj unless the name is already declared here; returns the
  // object already declared, or null.
  Object* insert(Object* obj);
  const std::vector<Object*>& objects() const { return order_; }
  bool isFuncScope = false;

 private:
  static uint64_t hashName(std::string_view name);
  Object* find(std::string_view name, uint64_t hash) const;
  void grow();

  // Open addressing on the names' hashes (the table is empty or a power
  // of two at most half full).
  struct Slot {
    uint64_t hash = 0;
    Object* obj = nullptr;
  };
  Scope* parent_;
  std::vector<Slot> table_;
  std::vector<Object*> order_;
};

struct Package {
  std::string_view path;
  std::string_view name;
  Scope* scope = nullptr;
  const HostPackage* host = nullptr;  // the description of a host package
};

// ---------------------------------------------------------------------------
// The universe of one check: every type, object and scope it made.

class Universe {
 public:
  Universe();
  Universe(const Universe&) = delete;
  Universe& operator=(const Universe&) = delete;
  ~Universe();

  Scope* scope() const { return universe_; }
  const Basic* basic(BasicKind k) const { return basics_[static_cast<size_t>(k)]; }
  const Type* anyType() const { return any_; }
  const Type* errorType() const { return error_; }

  // Interned composite types.
  const Pointer* pointer(const Type* elem);
  const Slice* slice(const Type* elem);
  const Array* array(int64_t len, const Type* elem);
  const Map* map(const Type* key, const Type* elem);
  const Struct* structType(std::vector<StructField> fields);
  const Tuple* tuple(std::vector<const Type*> types);
  const Signature* signature(std::vector<const Type*> params, std::vector<const Type*> results, bool variadic);
  const Interface* interface(std::vector<Method> methods);

  // A new object that lives as long as the universe.
  template <class T>
  T* make() {
    return objects_.make<T>();
  }
  Scope* newScope(Scope* parent);
  std::string_view text(std::string s);

 private:
  std::deque<Scope> scopes_;
  std::deque<std::string> texts_;
  std::vector<const Basic*> basics_;
  Scope* universe_ = nullptr;
  const Type* any_ = nullptr;
  const Type* error_ = nullptr;
  std::map<std::string, const Type*> interned_;
  // Pointer, slice, array and map types by their parts.
  struct CompositeKey {
    TypeKind kind;
    const Type* a;
    const Type* b;
    int64_t len;
    bool operator==(const CompositeKey&) const = default;
  };
  struct CompositeKeyHash {
    size_t operator()(const CompositeKey& k) const {
      uint64_t h = static_cast<uint64_t>(k.kind) * 0x9e3779b97f4a7c15ULL;
      h ^= reinterpret_cast<uintptr_t>(k.a) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
      h ^= reinterpret_cast<uintptr_t>(k.b) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
      h ^= static_cast<uint64_t>(k.len) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
      return static_cast<size_t>(h);
    }
  };
  std::unordered_map<CompositeKey, const Type*, CompositeKeyHash> composites_;
  // Objects and types made here, last so they go first (before the
  // scopes and texts they may point into).
  BumpArena objects_;
};

// ---------------------------------------------------------------------------
// Results of a check

enum class Mode : uint8_t {
  kInvalid,
  kNoValue,    // a call without results
  kBuiltin,    // a built-in function name
  kTypeExpr,   // the expression denotes a type
  kConstant,   // a constant value
  kVariable,   // addressable
  kMapIndex,   // m[k]
  kValue,      // any other value
  kCommaOk,    // a value that may also be used with a second boolean result
};

struct TypeAndValue {
  const Type* type = nullptr;
  const constant::Value* val = nullptr;  // kConstant; owned by Info
  Mode mode = Mode::kInvalid;
  // For the value of a keyed element of a struct literal: the index of the
  // field it is given for (so the field is looked up by name once).
  uint32_t structField = 0;
};

enum class SelectionKind : uint8_t { kFieldVal, kMethodVal, kMethodExpr };

// x.f where f is a field or method: the path of embedded fields walked.
struct Selection {
  SelectionKind kind = SelectionKind::kFieldVal;
  const Type* recv = nullptr;        // the type of x
  const Type* type = nullptr;        // the field's type, or the method's signature
  Func* method = nullptr;            // a declared method
  const Interface* iface = nullptr;  // a method of an interface (reached through `path`)
  std::vector<int> path;             // field indices walked (the field itself last for fields)
  bool indirect = false;             // a pointer is dereferenced on the way
};

struct Info {
  NodeMap<const ast::Expr*, TypeAndValue> types;
  NodeMap<const ast::Ident*, Object*> defs;
  NodeMap<const ast::Ident*, Object*> uses;
  std::unordered_map<const ast::Node*, Var*> implicits;  // type switch case clauses
  std::unordered_map<const ast::SelectorExpr*, Selection> selections;
  std::unordered_map<const ast::Node*, FuncInfo*> funcs;  // FuncDecl and FuncLit
  std::unordered_map<const ast::Node*, Scope*> scopes;
  StableList<constant::Value> constants;  // the values TypeAndValue::val points at

  const TypeAndValue* typeOf(const ast::Expr* e) const {
    return types.find(e);
  }
  // Drops the facts kept per expression and identifier (types, uses,
  // definitions, selections, constants) once nothing reads them any more.
  void releaseNodeFacts();
  Object* objectOf(const ast::Ident* id) const;
};

// The method set lookup used by the checker and, at run time, by type
// assertions to interface types: the name of a method of `iface` that T
// lacks (or has with another signature), empty when T implements it.
struct MissingMethod {
  std::string_view name;
  bool pointerReceiver = false;  // T has it only through *T
  bool wrongType = false;        // T has it with another signature
};
std::optional<MissingMethod> missingMethod(const Type* t, const Interface* iface);

// The field or method `name` of type t as x.name selects it (one level
// of pointer is dereferenced automatically).
struct LookupResult {
  bool found = false;
  bool ambiguous = false;
  Selection sel;  // kind is kFieldVal or kMethodVal
};
LookupResult lookupFieldOrMethod(const Type* t, std::string_view name);

}  // namespace pivrawf::go::types
