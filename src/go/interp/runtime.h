// The interpreter's internals: the compiled form of a checked file (a tree
// of expression and statement nodes with every name, field and conversion
// resolved), the run-time state it executes in, and the helpers for Go's
// value semantics.
//
// Control flow: a Go panic is a C++ exception (GoPanic) that unwinds the
// node evaluation to the nearest frame with deferred calls, which may
// recover it; exceeding the budget throws BudgetExceeded, which nothing
// in the script can stop. Neither leaves the Interpreter's entry points.
#pragma once

#include <cstdint>
#include <algorithm>
#include <memory>
#include <span>
#include <type_traits>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/arena.h"
#include "go/interp/interp.h"
#include "go/interp/value.h"
#include "go/parser.h"
#include "go/types/check.h"

namespace pivrawf::go::interp {

class Runtime;
struct FuncCode;

// ---------------------------------------------------------------------------
// Panics and the budget

struct GoPanic {
  Value value;          // the panic value (an interface value)
  token::Pos pos;       // where it was raised
  std::string message;  // the text for runtime errors; empty for panic(v)
  bool runtimeError = false;
};

struct BudgetExceeded {
  std::string message;
  token::Pos pos;
};

// Carried by an Error that crosses a host function (a closure the host
// called back that panicked), so the panic continues unchanged on the other side.
struct CrossingPanic {
  std::shared_ptr<GoPanic> panic;
  std::shared_ptr<BudgetExceeded> budget;
};

// ---------------------------------------------------------------------------
// Integer results

// A result wrapped to a sized integer type of `bits` bits, as Go's
// arithmetic and conversions wrap (64 leaves it as it is).
inline int64_t wrapSigned(int64_t v, int bits) {
  if (bits >= 64) return v;
  uint64_t m = (uint64_t{1} << bits) - 1;
  uint64_t u = static_cast<uint64_t>(v) & m;
  if (u >> (bits - 1)) u |= ~m;
  return static_cast<int64_t>(u);
}

inline uint64_t wrapUnsigned(uint64_t v, int bits) {
  if (bits >= 64) return v;
  return v & ((uint64_t{1} << bits) - 1);
}

// ---------------------------------------------------------------------------
// Frames

struct DeferredCall {
  Value fn;
  std::vector<Value> args;
  token::Pos pos;
};

struct Frame {
  Value* slots = nullptr;       // locals (escaping ones hold a pointer to their cell)
  Value* const* captured = nullptr;  // cells of captured variables
  const FuncCode* code = nullptr;
  std::vector<DeferredCall>* defers = nullptr;
  // A labelled break or continue in flight: the statement it targets.
  const void* branchTarget = nullptr;
};

// ---------------------------------------------------------------------------
// Nodes

// A fixed list held by a compiled node: its elements live in the node
// arena (or in checker data that outlives the runtime), so nodes holding
// lists stay trivially destructible and cost nothing to tear down.
template <class T>
class NodeArray {
 public:
  NodeArray() = default;
  // A view of elements that outlive the node (the arena's copy, or data
  // of the checked program).
  static NodeArray borrow(std::span<const T> items) {
    NodeArray a;
    a.data_ = items.data();
    a.size_ = items.size();
    return a;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T* data() const { return data_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  const T& operator[](size_t i) const { return data_[i]; }
  const T& front() const { return data_[0]; }
  const T& back() const { return data_[size_ - 1]; }

 private:
  const T* data_ = nullptr;
  size_t size_ = 0;
};

struct ExprNode {
  token::Pos pos = token::kNoPos;
  // The value is a struct or array that nothing else refers to (a literal,
  // a call's result), so storing it needs no copy.
  bool fresh = false;
  virtual Value eval(Frame& f) const = 0;
  // The variable the expression denotes (addressable expressions only).
  virtual Value* ref(Frame& f) const;
  // Multi-valued expressions (calls with several results, comma-ok forms):
  // writes one value per result.
  virtual void evalMulti(Frame& f, Value* out) const;
};

enum class Flow : uint8_t { kNormal, kBreak, kContinue, kReturn, kFallthrough };

struct StmtNode {
  token::Pos pos = token::kNoPos;
  virtual Flow exec(Frame& f) const = 0;
};

struct FuncCode {
  std::string name;
  token::Pos pos = token::kNoPos;
  const types::FuncInfo* info = nullptr;
  int frameSize = 0;
  int nparams = 0;  // receiver included
  std::vector<int> paramSlots;
  std::vector<bool> paramEscapes;
  std::vector<int> resultSlots;
  std::vector<bool> resultEscapes;
  std::vector<const types::Type*> resultTypes;
  const StmtNode* body = nullptr;
  bool hasDefer = false;
};

// A function value made by the interpreter: a top-level function, a
// closure, a bound method or a method expression.
class InterpFunc : public Callable {
 public:
  InterpFunc(Runtime* rt, const FuncCode* code, Value* const* captured, int nbound, const Value* bound)
      : rt_(rt), code_(code), captured_(captured), nbound_(nbound), bound_(bound) {}
  Error call(CallContext& ctx, std::span<const Value> args, std::span<Value> results) const override;

  Runtime* rt_;
  const FuncCode* code_;
  Value* const* captured_;
  int nbound_;          // leading arguments bound in advance (a method value's receiver)
  const Value* bound_;
};

// The run-time type of interface values of a type the interpreter knows.
class InterpType final : public DynamicType {
 public:
  InterpType(Runtime* rt, const types::Type* t) : rt_(rt), type_(t) {}
  std::string name() const override;
  std::string formatV(const Value& v) const override;
  Result<json::Value> marshalJSON(const Value& v) const override;
  const types::Type* type() const { return type_; }

 private:
  Runtime* rt_;
  const types::Type* type_;
};

// ---------------------------------------------------------------------------
// The runtime

class InterpContext final : public CallContext {
 public:
  InterpContext(Heap& heap, Runtime* rt) : CallContext(heap), rt(rt) {}
  Runtime* rt;
};

class Runtime {
 public:
  Runtime(const Options& options, Heap& heap, parser::ParsedFile file, std::unique_ptr<types::Checked> checked);
  ~Runtime();

  // Compiles every function and the package initialisers.
  void compile();
  // Runs the package initialisation (inside the interpreter's guard).
  void initPackage();

  const Options& options;
  Heap& heap;
  InterpContext ctx;
  parser::ParsedFile file;
  std::unique_ptr<types::Checked> checked;
  const types::Info& info;
  types::Universe& universe;

  // Budget
  uint64_t steps = 0;
  int depth = 0;
  inline void tick(token::Pos pos) {
    if (++steps > options.maxSteps) stepBudget(pos);
    if (heap.exhausted()) memoryBudget(pos);
  }
  [[noreturn]] void stepBudget(token::Pos pos);
  [[noreturn]] void memoryBudget(token::Pos pos);
  void reserve(size_t bytes, token::Pos pos);

  // Panics
  [[noreturn]] void runtimePanic(token::Pos pos, std::string message);
  [[noreturn]] void nilDeref(token::Pos pos) {
    runtimePanic(pos, "invalid memory address or nil pointer dereference");
  }
  [[noreturn]] void indexOutOfRange(token::Pos pos, int64_t i, int64_t len);
  std::string positionString(token::Pos pos) const;
  std::string panicText(const GoPanic& p);
  // Recovery: the panic being unwound and the depth of the deferred call
  // that may recover it.
  GoPanic* panicking = nullptr;
  int deferDepth = -1;
  bool recovered = false;

  // Calls
  void invoke(const FuncCode& code, Value* const* captured, const Value* args, Value* results, token::Pos pos);
  void callValue(const Value& fn, const Value* args, size_t nargs, Value* results, size_t nresults, token::Pos pos);
  // f(args...) for an interpreter function with already converted arguments.
  void callInterp(const InterpFunc& fn, const Value* args, size_t nargs, Value* results, token::Pos pos);
  // The value as stored into a variable of type `to` from an expression of
  // type `from`: boxed into an interface, or a struct copied.
  Value assignConvert(const Value& v, const types::Type* from, const types::Type* to);

  // Values
  Value zero(const types::Type* t);
  const DynamicType* dynamicType(const types::Type* t);
  const types::Type* staticType(const DynamicType* d) const;
  Value box(const types::Type* t, const Value& v) { return heap.box(dynamicType(t), v); }
  bool equal(const Value& a, const Value& b, const types::Type* t, token::Pos pos);
  void checkHashable(const Value& key, const types::Type* keyType, token::Pos pos);
  Value newString(std::string_view s, token::Pos pos);
  Value concat(std::string_view a, std::string_view b, token::Pos pos);
  // Go's append growth: the capacity a slice of `oldCap` elements of type
  // `elem` grows to when it must hold `needed`.
  int64_t grownCapacity(int64_t oldCap, int64_t needed, const types::Type* elem);
  Value convert(const Value& v, const types::Type* from, const types::Type* to, token::Pos pos);
  std::string formatValue(const Value& v, const types::Type* t, bool top = true);
  Result<json::Value> marshal(const Value& v, const types::Type* t, int depth = 0);
  void print(const std::vector<std::pair<Value, const types::Type*>>& args, bool newline);

  // Whether values of the dynamic type d implement iface; otherwise the
  // name of a method it lacks in *missing (when given). Run-time error
  // panic values implement error (and runtime.Error's RuntimeError()).
  bool implements(const DynamicType* d, const types::Interface* iface, std::string* missing = nullptr);

  // Methods of dynamic types (interface calls), cached.
  const types::Selection* methodOf(const types::Type* t, std::string_view name);
  const FuncCode* codeOf(const types::Func* fn);
  // The receiver a declared method gets when selected on a value of type
  // t through sel's embedded path (an address for pointer receivers, a
  // copy for value receivers).
  Value methodReceiver(Value v, const types::Type* t, const types::Selection& sel, token::Pos pos);
  // Calls the method `name` of an interface value's dynamic type.
  void callDynamic(const Value& iface, std::string_view name, const Value* args, size_t nargs, Value* results,
                   token::Pos pos);

  // Storage
  Value* globals = nullptr;
  std::unordered_map<const types::Var*, Value*> hostGlobals;
  std::unordered_map<const types::Func*, const FuncCode*> funcCodes;
  std::unordered_map<const types::Func*, const InterpFunc*> funcValues;
  std::vector<std::unique_ptr<FuncCode>> codes;
  // The compiled nodes: bump-allocated, destroyed with the runtime (only
  // the ones that own memory run a destructor).
  class NodeArena : public BumpArena {
   public:
    // A copy of items in the arena.
    template <class T>
    NodeArray<T> array(std::span<const T> items) {
      static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
      if (items.empty()) return NodeArray<T>();
      T* p = static_cast<T*>(allocate(sizeof(T) * items.size(), alignof(T)));
      std::copy(items.begin(), items.end(), p);
      return NodeArray<T>::borrow(std::span<const T>(p, items.size()));
    }
    template <class T>
    NodeArray<T> array(const std::vector<T>& items) {
      return array(std::span<const T>(items));
    }
  };
  NodeArena nodes;
  std::vector<std::unique_ptr<InterpType>> interpTypes;
  std::unordered_map<const DynamicType*, const types::Type*> staticTypes;
  std::unordered_map<std::string, std::unique_ptr<types::Selection>> methodCache;

  struct InitStep {
    std::vector<const ExprNode*> targets;  // null for blank
    const ExprNode* value = nullptr;       // single value, or multi-valued when several targets
    std::vector<const types::Type*> types;
  };
  std::vector<InitStep> inits;
  FuncCode* initCode = nullptr;  // the frame layout of the package initialisers
  std::vector<const FuncCode*> initFuncs;

};

}  // namespace pivrawf::go::interp
