// This file implements the interpreter's run-time support: calls and
// frames, deferred calls and recovery, zero values, interface types,
// equality, conversions, append growth, printing and formatting.
#include "go/interp/runtime.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstring>
#include <map>

#include "base/format.h"
#include "base/goformat.h"
#include "base/strings.h"
#include "go/stack.h"

namespace pivrawf::go::interp {

using namespace types;

// An expression kind that does not override this has no storage to point at, so a caller must be
// ready for nullptr.
Value* ExprNode::ref(Frame&) const { return nullptr; }

// The default suits expressions that give one value: it writes out[0] and nothing else, so out
// needs room for at least one Value.
void ExprNode::evalMulti(Frame& f, Value* out) const { out[0] = eval(f); }

// info and universe are read through the member checked, since the parameter c is empty once it
// has been moved from. Members initialize in declaration order, so checked must stay declared
// ahead of both.
Runtime::Runtime(const Options& opts, Heap& h, parser::ParsedFile parsed, std::unique_ptr<Checked> c)
    : options(opts),
      heap(h),
      ctx(h, this),
      file(std::move(parsed)),
      checked(std::move(c)),
      info(checked->info),
      universe(*checked->universe) {}

Runtime::~Runtime() = default;

// ---- Budget and panics ----

std::string Runtime::positionString(token::Pos pos) const {
  // A position that does not resolve to a line still names the script, because the file name alone
  // is used instead.
  token::Position p = file.file->position(pos);
  return p.isValid() ? p.toString() : file.file->name();
}

// BudgetExceeded is a different exception type from GoPanic, and invoke turns only GoPanic into a
// recoverable panic. A script therefore cannot use defer and recover to keep running past its
// budget.
void Runtime::stepBudget(token::Pos pos) {
  throw BudgetExceeded{fmt::sprintf("evaluation stopped: the script ran more than %d steps", options.maxSteps), pos};
}

void Runtime::memoryBudget(token::Pos pos) {
  throw BudgetExceeded{
      fmt::sprintf("evaluation stopped: the script allocated more than %d bytes", static_cast<uint64_t>(options.maxHeapBytes)),
      pos};
}

// This only checks and allocates nothing. Call it before a large allocation whose size the script
// controls, so that the script stops with a position instead of the heap growing past its limit.
void Runtime::reserve(size_t bytes, token::Pos pos) {
  if (heap.wouldExceed(bytes)) memoryBudget(pos);
}

namespace {

// The dynamic type of run-time error panic values.
class RuntimeErrorType final : public DynamicType {
 public:
  std::string name() const override { return "runtime.Error"; }
  std::string formatV(const Value& v) const override { return std::string(v.asString()); }
  Result<json::Value> marshalJSON(const Value&) const override { return json::Value::record(); }
};

// implements and callDynamic recognize run-time errors by the address of this object, so there
// must be just one instance and every run-time error box has to point at it.
const RuntimeErrorType kRuntimeError;

}  // namespace

// Adds "runtime error: " unless the message already carries a prefix or is the nil map text, which
// stands without one. For example, "index out of range [5] with length 3" becomes "runtime error:
// index out of range [5] with length 3". The same final text goes into the boxed value, so a
// script that recovers the panic and calls Error() reads what panicText reports.
void Runtime::runtimePanic(token::Pos pos, std::string message) {
  GoPanic p;
  p.pos = pos;
  p.runtimeError = true;
  p.message = message.starts_with("runtime error: ") || message.starts_with("interface conversion: ") ||
                      message == "assignment to entry in nil map"
                  ? message
                  : "runtime error: " + message;
  p.value = heap.box(&kRuntimeError, heap.newString(p.message));
  throw p;
}

void Runtime::indexOutOfRange(token::Pos pos, int64_t i, int64_t len) {
  runtimePanic(pos, fmt::sprintf("index out of range [%d] with length %d", i, len));
}

// Chooses the text by what was passed to panic: a run-time error gives its stored message, a nil
// interface a fixed sentence, and a type with no script counterpart its own formatV. Otherwise a
// suitable Error or String method comes first, then the plain value, with the type name added for
// types that are not predeclared.
std::string Runtime::panicText(const GoPanic& p) {
  if (p.runtimeError) return p.message;
  const IfaceBox* box = p.value.asIface();
  if (box == nullptr) return "panic called with nil argument";
  const Type* t = staticType(box->type);
  if (t == nullptr) return box->type->formatV(box->value);
  // An error's or Stringer's text, as the runtime prints it.
  for (std::string_view m : {"Error", "String"}) {
    if (const Selection* sel = methodOf(t, m)) {
      const Signature* sig = as<Signature>(sel->type);
      // Only a method with no parameters and one string result counts. formatValue repeats the
      // lookup and makes the call, and it also turns a panic inside that method into text, so
      // reporting one panic does not raise another.
      if (sig && sig->params.empty() && sig->results.size() == 1 && isString(sig->results[0])) {
        std::string s = formatValue(p.value, universe.anyType());
        return s;
      }
    }
  }
  const Type* u = under(t);
  if (u->kind == TypeKind::kBasic) {
    std::string v = formatValue(box->value, t);
    // A value of a predeclared type prints bare, while a named type keeps its name around it: a
    // string type T holding x gives T("x") with quotes, and an integer type T holding 3 gives
    // T(3).
    if (t->kind == TypeKind::kBasic) return v;
    if (isString(t)) v = str::quote(v);
    return typeString(t, true) + "(" + v + ")";
  }
  return "(" + typeString(t, true) + ") " + formatValue(box->value, t);
}

// ---- Calls ----

namespace {

// Undoes the increment of depth on every way out of invoke, including a GoPanic or BudgetExceeded
// passing through. Without it, each recovered panic would use up some of the permitted call depth
// for good.
struct DepthGuard {
  int& d;
  ~DepthGuard() { --d; }
};

}  // namespace

// Runs one compiled function body. args must hold code.nparams values and results must have room
// for every entry of code.resultSlots. Results are written only on a normal return or after a
// recovered panic; when an exception leaves this function, results is untouched.
void Runtime::invoke(const FuncCode& code, Value* const* captured, const Value* args, Value* results,
                     token::Pos pos) {
  // The test comes before the increment, so a refused call leaves depth as it was. It also bounds
  // how deeply script recursion can nest on the native stack.
  if (depth >= options.maxCallDepth) {
    throw BudgetExceeded{fmt::sprintf("evaluation stopped: calls nested more than %d deep", options.maxCallDepth),
                         pos};
  }
  ++depth;
  DepthGuard guard{depth};
  tick(pos);
  // Frames of up to 16 slots live on the native stack and cost no allocation. A larger frame, say
  // 17 slots, uses the array owned by big, which is released on return or during unwinding.
  Value small[16];
  std::unique_ptr<Value[]> big;
  Value* slots = small;
  if (code.frameSize > 16) {
    big = std::make_unique<Value[]>(static_cast<size_t>(code.frameSize));
    slots = big.get();
  }
  // A parameter that escapes is moved to a heap cell and its slot holds a pointer to that cell.
  // Closures and pointers then share the one variable and can outlive this frame; a parameter that
  // does not escape sits directly in its slot.
  for (int i = 0; i < code.nparams; ++i) {
    Value v = args[i];
    slots[code.paramSlots[i]] = code.paramEscapes[i] ? Value::pointer(heap.newCell(v)) : v;
  }
  // Results start at their zero values, so a bare return, or a panic recovered before any result
  // was assigned, still yields well-defined values. Escaping results get a cell in the same way as
  // parameters.
  for (size_t i = 0; i < code.resultSlots.size(); ++i) {
    Value z = zero(code.resultTypes[i]);
    slots[code.resultSlots[i]] = code.resultEscapes[i] ? Value::pointer(heap.newCell(z)) : z;
  }
  Frame f;
  f.slots = slots;
  f.captured = captured;
  f.code = &code;
  // Without deferred calls there is nothing to run on the way out, so a panic simply propagates
  // from exec and the cost of the try block is avoided.
  if (!code.hasDefer) {
    code.body->exec(f);
  } else {
    std::vector<DeferredCall> defers;
    f.defers = &defers;
    std::unique_ptr<GoPanic> current;
    try {
      code.body->exec(f);
    } catch (GoPanic& p) {
      // The panic is kept here instead of being thrown on, because the deferred calls have to run
      // first and one of them may recover it.
      current = std::make_unique<GoPanic>(std::move(p));
    }
    // Deferred calls, last first; a panic in one replaces the current one.
    while (!defers.empty()) {
      // The entry is taken off the list before it is called, so a deferred call that panics is not
      // run a second time when the loop continues.
      DeferredCall d = std::move(defers.back());
      defers.pop_back();
      // Deferred calls can themselves run functions with defers, so the three recovery fields are
      // saved around each call and restored on each exit. Otherwise an inner function's panic
      // state would leak into this one.
      GoPanic* savedPanicking = panicking;
      int savedDepth = deferDepth;
      bool savedRecovered = recovered;
      panicking = current.get();
      // invoke raises depth by one for the deferred function, so depth + 1 is the level at which
      // that function's own body runs, as distinct from the functions it calls in turn.
      deferDepth = depth + 1;
      recovered = false;
      try {
        // A deferred call's results are discarded, hence the null results pointer, for which
        // callValue supplies its own space.
        callValue(d.fn, d.args.data(), d.args.size(), nullptr, 0, d.pos);
        // Once recovered, the panic is dropped. The remaining deferred calls then see no panic,
        // and the function returns normally with whatever its result slots hold.
        if (recovered) current.reset();
      } catch (GoPanic& p) {
        if (recovered) current.reset();
        current = std::make_unique<GoPanic>(std::move(p));
      } catch (...) {
        panicking = savedPanicking;
        deferDepth = savedDepth;
        recovered = savedRecovered;
        throw;
      }
      panicking = savedPanicking;
      deferDepth = savedDepth;
      recovered = savedRecovered;
    }
    // No deferred call recovered the panic, or a later one raised another, so it continues in the
    // caller. The throw comes before the result copy, which is why results stay unwritten.
    if (current) throw GoPanic(std::move(*current));
  }
  // Results are read after the deferred calls have finished, so a deferred closure that assigns a
  // named result changes what the caller receives. Such a result has escaped, and its current
  // value is fetched through its cell.
  for (size_t i = 0; i < code.resultSlots.size(); ++i) {
    const Value& s = slots[code.resultSlots[i]];
    results[i] = code.resultEscapes[i] ? *s.asPointer() : s;
  }
}

// Bound values come before the passed ones in the parameter order: with 1 bound value and 2
// arguments, the body sees 3 parameters and the bound value is the first. With nothing bound, args
// is handed on without a copy.
void Runtime::callInterp(const InterpFunc& fn, const Value* args, size_t nargs, Value* results, token::Pos pos) {
  if (fn.nbound_ == 0) {
    invoke(*fn.code_, fn.captured_, args, results, pos);
    return;
  }
  std::vector<Value> all(fn.bound_, fn.bound_ + fn.nbound_);
  all.insert(all.end(), args, args + nargs);
  invoke(*fn.code_, fn.captured_, all.data(), results, pos);
}

// Calls a script or host function through one entry. results may be null when the caller wants
// none. Script functions are called directly, so their exceptions travel unchanged; host functions
// report failure as an Error, which is turned back into an exception here.
void Runtime::callValue(const Value& fnv, const Value* args, size_t nargs, Value* results, size_t nresults,
                        token::Pos pos) {
  const Callable* fn = fnv.asFunc();
  if (fn == nullptr) nilDeref(pos);
  if (const InterpFunc* in = dynamic_cast<const InterpFunc*>(fn)) {
    std::vector<Value> scratch;
    Value* res = results;
    // invoke writes every result the function declares, so a shorter buffer would be overrun. If a
    // function returns 2 values and the caller has room for 1, both go to scratch and only the
    // first is copied over.
    if (res == nullptr || nresults < in->code_->resultSlots.size()) {
      scratch.resize(in->code_->resultSlots.size());
      res = scratch.data();
    }
    callInterp(*in, args, nargs, res, pos);
    if (res != results && results != nullptr) std::copy_n(res, nresults, results);
    return;
  }
  // Results nobody reads still need somewhere to go.
  Value local[4];
  std::vector<Value> scratch;
  Value* res = results;
  size_t n = nresults;
  // With no results buffer given, the host function still gets a span of at least 4 values. The
  // fixed array covers the usual case, and scratch is used only when more than 4 were asked for.
  if (results == nullptr) {
    n = std::max<size_t>(nresults, 4);
    if (n > 4) scratch.resize(n);
    res = n > 4 ? scratch.data() : local;
  }
  tick(pos);
  Error e = fn->call(ctx, std::span<const Value>(args, nargs), std::span<Value>(res, n));
  if (e) {
    // An error made by InterpFunc::call carries the original exception, which is rethrown as it
    // was, so a script panic keeps its value and position across host code. Any other host error
    // becomes a run-time panic with the error's message.
    if (const CrossingPanic* c = e.find<CrossingPanic>()) {
      if (c->panic) throw GoPanic(*c->panic);
      if (c->budget) throw BudgetExceeded(*c->budget);
    }
    runtimePanic(pos, e.message());
  }
}

// The route by which host code calls back into the script. Script exceptions are caught here and
// packed into an Error so that they do not unwind through host frames; callValue unpacks them if
// the error returns to the script. Only as many results are copied as both sides have, so a
// shorter or longer span is accepted.
Error InterpFunc::call(CallContext&, std::span<const Value> args, std::span<Value> results) const {
  try {
    std::vector<Value> res(code_->resultSlots.size());
    rt_->callInterp(*this, args.data(), args.size(), res.data(), code_->pos);
    for (size_t i = 0; i < results.size() && i < res.size(); ++i) results[i] = res[i];
  } catch (GoPanic& p) {
    return Error::withPayload(CrossingPanic{std::make_shared<GoPanic>(std::move(p)), nullptr}, "panic");
  } catch (BudgetExceeded& b) {
    // The text is copied first because b is moved into the payload on the next line. A budget
    // error shows its own message to host code, while a script panic shows only "panic".
    std::string msg = b.message;
    return Error::withPayload(CrossingPanic{nullptr, std::make_shared<BudgetExceeded>(std::move(b))}, msg);
  }
  return {};
}

// ---- Values ----

Value Runtime::zero(const Type* t) {
  const Type* u = under(t);
  switch (u->kind) {
    case TypeKind::kBasic: {
      const Basic* b = static_cast<const Basic*>(u);
      if (isBoolean(b)) return Value::boolean(false);
      if (isString(b)) return Value::string("");
      if (isFloat(b)) return Value::floating(0);
      if (isUnsigned(b)) return Value::unsignedInteger(0);
      if (isInteger(b)) return Value::integer(0);
      return Value();
    }
    case TypeKind::kPointer: return Value::pointer(nullptr);
    case TypeKind::kSlice: return Value::nilSlice();
    case TypeKind::kMap: return Value::map(nullptr);
    case TypeKind::kSignature: return Value::func(nullptr);
    case TypeKind::kInterface: return Value::iface(nullptr);
    case TypeKind::kStruct: {
      const Struct* s = static_cast<const Struct*>(u);
      // A struct type with a layout gets its record from that layout. Other structs get a plain
      // record with one Value per declared field, each filled in recursively, so a nested struct
      // or array has its own record from the start.
      if (s->layout != nullptr) return heap.newStruct(*s->layout);
      Record* r = heap.make<Record>();
      r->size = static_cast<uint32_t>(s->fields.size());
      r->fields = heap.newValues(r->size);
      for (uint32_t i = 0; i < r->size; ++i) r->fields[i] = zero(s->fields[i].type);
      return Value::structure(r);
    }
    case TypeKind::kArray: {
      const Array* a = static_cast<const Array*>(u);
      // The length comes from the script's type and can be very large, so the budget is checked
      // before any slot is allocated. No source position is known here, hence kNoPos.
      reserve(static_cast<size_t>(a->len) * sizeof(Value), token::kNoPos);
      Record* r = heap.make<Record>();
      r->size = static_cast<uint32_t>(a->len);
      r->fields = heap.newValues(r->size);
      // Structs and arrays are held by reference to a record, so copying one zero value into each
      // slot would make all elements the same object. For [3][2]int this builds 3 separate inner
      // records, while [3]int can share the single zero z.
      bool composite = under(a->elem)->kind == TypeKind::kStruct || under(a->elem)->kind == TypeKind::kArray;
      Value z = composite ? Value() : zero(a->elem);
      for (uint32_t i = 0; i < r->size; ++i) r->fields[i] = composite ? zero(a->elem) : z;
      return Value::structure(r);
    }
    default: return Value();
  }
}

// Gives the run-time type for t and remembers it in t->dynamic, so repeated boxing of one type
// yields the same pointer. equal depends on that, since it compares box types by address.
// staticTypes keeps the reverse mapping for staticType.
const DynamicType* Runtime::dynamicType(const Type* t) {
  if (t->dynamic != nullptr) return t->dynamic;
  const DynamicType* d = nullptr;
  if (const Basic* b = as<Basic>(t)) {
    // Predeclared types, and json.Number below, use the objects shared with host code, so values
    // boxed on either side carry the same type pointer. Types without a shared object get an
    // InterpType, which interpTypes owns.
    d = predeclaredType(b->name);
  } else if (const Named* n = as<Named>(t); n != nullptr && n->pkgName == "json" && n->obj->name == "Number") {
    d = predeclaredType("json.Number");
  }
  if (d == nullptr) {
    interpTypes.push_back(std::make_unique<InterpType>(this, t));
    d = interpTypes.back().get();
  }
  t->dynamic = d;
  staticTypes[d] = t;
  return d;
}

// The reverse of dynamicType. A null result means the type has no script counterpart, and callers
// then fall back on the methods of the DynamicType itself.
const Type* Runtime::staticType(const DynamicType* d) const {
  if (d == nullptr) return nullptr;
  auto it = staticTypes.find(d);
  if (it != staticTypes.end()) return it->second;
  if (const InterpType* it2 = dynamic_cast<const InterpType*>(d)) return it2->type();
  // A predeclared type boxed by a host function before the script used it.
  std::string n = d->name();
  if (Object* o = universe.scope()->lookup(n); o != nullptr && o->kind == ObjKind::kTypeName) return o->type;
  return nullptr;
}

namespace {

// A type with no script counterpart passes as comparable; equal then compares such values with
// goEqual.
bool comparableDynamic(const Type* t) { return t == nullptr || comparable(t); }

}  // namespace

// t is the static type of both operands, and it decides how their contents are read. Interfaces
// are unwrapped to their dynamic type, structs and arrays are compared piece by piece, and
// everything else goes to goEqual.
bool Runtime::equal(const Value& a, const Value& b, const Type* t, token::Pos pos) {
  const Type* u = under(t);
  if (u->kind == TypeKind::kInterface) {
    const IfaceBox* x = a.asIface();
    const IfaceBox* y = b.asIface();
    // A nil interface equals only another nil interface. An interface holding a nil pointer has a
    // box, so it does not equal nil.
    if (x == nullptr || y == nullptr) return x == y;
    // Different dynamic types are simply unequal. This precedes the comparability test, so
    // comparing a slice with an int, both held in interfaces, gives false, while two slices of one
    // type panic.
    if (x->type != y->type) return false;
    const Type* dt = staticType(x->type);
    if (!comparableDynamic(dt)) runtimePanic(pos, "comparing uncomparable type " + typeString(dt, true));
    // Without a static type, the string type serves only to lead the recursive call past the
    // interface, struct and array cases to goEqual.
    return equal(x->value, y->value, dt != nullptr ? dt : universe.basic(BasicKind::kString), pos);
  }
  if (u->kind == TypeKind::kStruct) {
    const Struct* s = static_cast<const Struct*>(u);
    // Field by field in order, like Go: the first unequal field decides,
    // and an interface field holding an uncomparable value panics when
    // reached (even comparing a value with itself).
    const Record* ra = a.asStruct();
    const Record* rb = b.asStruct();
    for (size_t i = 0; i < s->fields.size(); ++i) {
      if (!equal(ra->field(static_cast<uint32_t>(i)), rb->field(static_cast<uint32_t>(i)), s->fields[i].type, pos)) {
        return false;
      }
    }
    return true;
  }
  if (u->kind == TypeKind::kArray) {
    const Array* ar = static_cast<const Array*>(u);
    const Record* ra = a.asStruct();
    const Record* rb = b.asStruct();
    for (uint32_t i = 0; i < ra->size; ++i) {
      if (!equal(ra->field(i), rb->field(i), ar->elem, pos)) return false;
    }
    return true;
  }
  return goEqual(a, b);
}

namespace {

// Whether a key of type t may hold an interface value somewhere (only
// then can hashing it fail at run time).
bool holdsInterface(const Type* t) {
  // Pointers end the search because only the address is hashed, which also keeps recursive types
  // from looping. A struct with fields int and [2]any gives true through the array's element type.
  const Type* u = under(t);
  if (u == nullptr) return false;
  switch (u->kind) {
    case TypeKind::kInterface: return true;
    case TypeKind::kStruct:
      for (const StructField& f : static_cast<const Struct*>(u)->fields) {
        if (holdsInterface(f.type)) return true;
      }
      return false;
    case TypeKind::kArray: return holdsInterface(static_cast<const Array*>(u)->elem);
    default: return false;
  }
}

}  // namespace

// Panics if an interface anywhere inside the key holds a value that cannot be hashed. Key types
// without interfaces return at once, since their hashability is settled by the type alone.
void Runtime::checkHashable(const Value& key, const Type* keyType, token::Pos pos) {
  if (!holdsInterface(keyType)) return;
  const Type* u = under(keyType);
  if (u->kind == TypeKind::kStruct) {
    const Struct* s = static_cast<const Struct*>(u);
    const Record* r = key.asStruct();
    for (size_t i = 0; i < s->fields.size(); ++i) checkHashable(r->field(static_cast<uint32_t>(i)), s->fields[i].type, pos);
    return;
  }
  if (u->kind == TypeKind::kArray) {
    const Type* elem = static_cast<const Array*>(u)->elem;
    const Record* r = key.asStruct();
    for (uint32_t i = 0; i < r->size; ++i) checkHashable(r->field(i), elem, pos);
    return;
  }
  const IfaceBox* box = key.asIface();
  if (box == nullptr) return;
  const Type* dt = staticType(box->type);
  if (!comparableDynamic(dt)) runtimePanic(pos, "hash of unhashable type " + typeString(dt, true));
  // A comparable dynamic type can still contain interfaces. For a key of type any holding a struct
  // whose any field holds a slice, the struct passes the test above and the slice is found by this
  // further call.
  if (dt != nullptr) checkHashable(box->value, dt, pos);
}

Value Runtime::newString(std::string_view s, token::Pos pos) {
  // A length of UINT32_MAX or more is treated as an exhausted memory budget, whatever the
  // configured limit is.
  if (s.size() >= UINT32_MAX) memoryBudget(pos);
  reserve(s.size(), pos);
  return heap.newString(s);
}

Value Runtime::concat(std::string_view a, std::string_view b, token::Pos pos) {
  // With one side empty the other's bytes are shared, not copied. That works because Go strings
  // are immutable, and it makes starting a loop of appends from "" free of allocation.
  if (a.empty()) return Value::string(b);
  if (b.empty()) return Value::string(a);
  size_t n = a.size() + b.size();
  if (n >= UINT32_MAX) memoryBudget(pos);
  reserve(n, pos);
  char* p = static_cast<char*>(heap.allocate(n, 1));
  std::memcpy(p, a.data(), a.size());
  std::memcpy(p + a.size(), b.data(), b.size());
  return Value::string(std::string_view(p, n));
}

// Prepares v for storing in a variable of type to. Structs and arrays have value semantics in Go
// but are held by reference here, so they are copied; otherwise a change through one variable
// would show in the other.
Value Runtime::assignConvert(const Value& v, const Type* from, const Type* to) {
  if (from == to) {
    const Type* u = under(to);
    if (u->kind == TypeKind::kStruct || u->kind == TypeKind::kArray) return heap.copy(v);
    return v;
  }
  if (isInterface(to)) {
    // Moving between interface types keeps the same box, so the dynamic type is unchanged. A
    // source type that is still untyped gives a nil interface instead of a box, so the result
    // compares equal to nil.
    if (isInterface(from)) return v;
    if (isUntyped(from)) return Value::iface(nullptr);
    return box(from, v);
  }
  const Type* u = under(to);
  if (u->kind == TypeKind::kStruct || u->kind == TypeKind::kArray) return heap.copy(v);
  return v;
}

// ---- Append growth ----

namespace {

// Go's memory allocator size classes (bytes).
constexpr uint32_t kSizeClasses[] = {
    8,    16,   24,   32,   48,   64,   80,   96,   112,  128,   144,   160,   176,   192,   208,   224,  240,
    256,  288,  320,  352,  384,  416,  448,  480,  512,  576,   640,   704,   768,   896,   1024,  1152, 1280,
    1408, 1536, 1792, 2048, 2304, 2688, 3072, 3200, 3456, 4096,  4864,  5376,  6144,  6528,  6784,  6912, 8192,
    9472, 9728, 10240, 10880, 12288, 13568, 14336, 16384, 18432, 19072, 20480, 21760, 24576, 27264, 28672, 32768};

// Returns the first class that fits, so the table must stay in ascending order: 20 bytes become
// 24. Above 32768 bytes the size is rounded up to whole 8192-byte pages, so 33000 becomes 40960.
uint64_t roundupsize(uint64_t size) {
  if (size <= 32768) {
    for (uint32_t c : kSizeClasses) {
      if (c >= size) return c;
    }
  }
  const uint64_t page = 8192;
  return (size + page - 1) / page * page;
}

// The size of a value of type t in Go (amd64).
uint64_t goSizeof(const Type* t, uint64_t* align) {
  // The sizes follow Go's memory layout, not this interpreter's own Value size, since cap() must
  // report what a Go program would see. A size of 0 is possible, for an empty struct or a
  // zero-length array.
  const Type* u = under(t);
  *align = 8;
  switch (u->kind) {
    case TypeKind::kBasic: {
      const Basic* b = static_cast<const Basic*>(u);
      if (isString(b)) return 16;
      if (isBoolean(b)) return *align = 1, 1;
      uint64_t n = static_cast<uint64_t>(basicBits(b->basic)) / 8;
      *align = n;
      return n;
    }
    case TypeKind::kSlice: return 24;
    case TypeKind::kInterface: return 16;
    case TypeKind::kArray: {
      const Array* a = static_cast<const Array*>(u);
      uint64_t ea = 1;
      uint64_t es = goSizeof(a->elem, &ea);
      *align = ea;
      return es * static_cast<uint64_t>(a->len);
    }
    case TypeKind::kStruct: {
      uint64_t off = 0, maxAlign = 1;
      for (const StructField& f : static_cast<const Struct*>(u)->fields) {
        uint64_t fa = 1;
        uint64_t fs = goSizeof(f.type, &fa);
        // Each field starts at the next multiple of its own alignment. For bool, int64, bool the
        // offset after each field is 1, then 16, then 17, and the final rounding to alignment 8
        // gives a size of 24.
        off = (off + fa - 1) / fa * fa + fs;
        maxAlign = std::max(maxAlign, fa);
      }
      *align = maxAlign;
      return (off + maxAlign - 1) / maxAlign * maxAlign;
    }
    default: return 8;
  }
}

}  // namespace

// Computes the capacity append gives a slice that must hold needed elements. A target is chosen
// first, then rounded up to what the allocation would really hold. For []int with capacity 0 and 5
// needed, 5 * 8 = 40 bytes round to 48, so the capacity is 6.
int64_t Runtime::grownCapacity(int64_t oldCap, int64_t needed, const Type* elem) {
  int64_t newcap = oldCap;
  int64_t doublecap = newcap + newcap;
  if (needed > doublecap) {
    newcap = needed;
  } else {
    // Below 256 the capacity doubles. From there growth slows towards a quarter per step: from 512
    // with 513 needed, (512 + 768) / 4 = 320 is added, giving 832. For 8-byte elements that is
    // 6656 bytes, which round to 6784, so the capacity is 848.
    const int64_t threshold = 256;
    if (oldCap < threshold) {
      newcap = doublecap;
    } else {
      while (newcap < needed) newcap += (newcap + 3 * threshold) >> 2;
    }
  }
  uint64_t align = 1;
  uint64_t size = goSizeof(elem, &align);
  // Elements of size 0 take no memory, and the divisions below would divide by zero.
  if (size == 0) return newcap;
  // Beyond about 2^40 bytes the rounding is skipped, so the multiplication below cannot overflow.
  if (static_cast<uint64_t>(newcap) > (uint64_t{1} << 40) / size) return newcap;
  uint64_t mem = roundupsize(static_cast<uint64_t>(newcap) * size);
  return static_cast<int64_t>(mem / size);
}

// ---- Conversions ----

namespace {

int64_t floatToInt(double d) {
  if (std::isnan(d)) return INT64_MIN;
  // Casting an out-of-range double to an integer is undefined in C++, so such values are caught
  // first. The upper constant is not representable as a double and rounds to 2^63, hence >=; -2^63
  // itself is in range and converts normally.
  if (d >= 9223372036854775807.0 || d < -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(d);
}

uint64_t floatToUint(double d) {
  // Negative values go through the signed conversion and are then reinterpreted: -1.5 truncates to
  // -1, which becomes 2^64 - 1. Values of 2^64 and above give 2^63.
  if (std::isnan(d) || d < 0) return static_cast<uint64_t>(floatToInt(d));
  if (d >= 18446744073709551615.0) return uint64_t{1} << 63;
  return static_cast<uint64_t>(d);
}

}  // namespace

// Converts between types the checker has already accepted, so a pair with no case of its own
// passes through unchanged. The source type matters as much as the target, because it tells which
// accessor may read v.
Value Runtime::convert(const Value& v, const Type* from, const Type* to, token::Pos pos) {
  if (isInterface(to)) {
    if (isInterface(from)) return v;
    return box(from, v);
  }
  const Type* tu = under(to);
  const Type* fu = under(from);
  if (const Basic* tb = as<Basic>(tu)) {
    int bits = basicBits(tb->basic);
    if (isString(tb)) {
      if (isString(fu)) return v;
      if (isInteger(fu)) {
        // An integer converts to the character with that code, so 65 gives "A". Large unsigned
        // values are capped first so that they cannot turn negative or wrap into a valid code;
        // negative values, surrogates and anything above 0x10FFFF become U+FFFD.
        int64_t r = isUnsigned(fu) ? static_cast<int64_t>(std::min<uint64_t>(v.asUint(), 0x7fffffff)) : v.asInt();
        if (r < 0 || r > 0x10FFFF || (r >= 0xD800 && r <= 0xDFFF)) r = 0xFFFD;
        std::string s;
        str::appendRune(s, static_cast<char32_t>(r));
        return newString(s, pos);
      }
      if (const Slice* sl = as<Slice>(fu)) {
        const Basic* eb = underAs<Basic>(sl->elem);
        std::string s;
        for (const Value& e : v.elements()) {
          // A byte slice gives its bytes unchanged, valid UTF-8 or not. Any other element type is
          // taken as runes, each of which is encoded and may take several bytes.
          if (eb->basic == BasicKind::kUint8) {
            s.push_back(static_cast<char>(e.asUint()));
          } else {
            int64_t r = e.asInt();
            if (r < 0 || r > 0x10FFFF || (r >= 0xD800 && r <= 0xDFFF)) r = 0xFFFD;
            str::appendRune(s, static_cast<char32_t>(r));
          }
        }
        return newString(s, pos);
      }
      return v;
    }
    if (isBoolean(tb)) return v;
    if (isFloat(tb)) {
      double d = isFloat(fu) ? v.asFloat() : isUnsigned(fu) ? static_cast<double>(v.asUint()) : static_cast<double>(v.asInt());
      // Values are held as double, so the cast rounds to float32 precision; otherwise a float32
      // variable would keep digits it cannot have in Go.
      if (tb->basic == BasicKind::kFloat32) d = static_cast<float>(d);
      return Value::floating(d);
    }
    if (isUnsigned(tb)) {
      uint64_t u = isFloat(fu) ? floatToUint(v.asFloat()) : isUnsigned(fu) ? v.asUint() : static_cast<uint64_t>(v.asInt());
      // Wrapping keeps just the low bits of the target width: the int -1 is first 2^64 - 1 and
      // becomes 255 as a uint8.
      return Value::unsignedInteger(wrapUnsigned(u, bits));
    }
    if (isInteger(tb)) {
      int64_t i = isFloat(fu) ? floatToInt(v.asFloat()) : isUnsigned(fu) ? static_cast<int64_t>(v.asUint()) : v.asInt();
      // The same for signed targets, where the top remaining bit is the sign: 200 becomes -56 as
      // an int8.
      return Value::integer(wrapSigned(i, bits));
    }
    return v;
  }
  if (const Slice* ts = as<Slice>(tu); ts != nullptr && isString(fu)) {
    std::string_view s = v.asString();
    const Basic* eb = underAs<Basic>(ts->elem);
    if (eb->basic == BasicKind::kUint8) {
      // Each byte of the string becomes a full Value in the slice, so the budget check counts
      // sizeof(Value) per byte, not 1.
      reserve(s.size() * sizeof(Value), pos);
      Value out = heap.newSlice(static_cast<uint32_t>(s.size()), static_cast<uint32_t>(s.size()), Value::unsignedInteger(0));
      for (size_t i = 0; i < s.size(); ++i) out.elements()[i] = Value::unsignedInteger(static_cast<unsigned char>(s[i]));
      return out;
    }
    std::vector<int64_t> runes;
    // The runes are decoded into a temporary first, because their number, and so the slice's size,
    // is not known from the byte length. r.width advances past multi-byte characters.
    for (size_t i = 0; i < s.size();) {
      str::Rune r = str::decodeRune(s.substr(i));
      runes.push_back(r.rune);
      i += static_cast<size_t>(r.width);
    }
    reserve(runes.size() * sizeof(Value), pos);
    Value out = heap.newSlice(static_cast<uint32_t>(runes.size()), static_cast<uint32_t>(runes.size()), Value::integer(0));
    for (size_t i = 0; i < runes.size(); ++i) out.elements()[i] = Value::integer(runes[i]);
    return out;
  }
  if (const Struct* ts = as<Struct>(tu)) {
    // Struct conversions keep the target's record layout.
    Value c = heap.copy(v);
    // The copy carries its source's layout, so it is relabelled for the target type. When only the
    // source had a layout, the next step clears it, so the result looks like any other value of
    // the plain struct type.
    if (ts->layout != nullptr && c.asStruct() != nullptr) c.asStruct()->layout = ts->layout;
    if (ts->layout == nullptr && c.asStruct() != nullptr && as<Struct>(fu) && as<Struct>(fu)->layout != nullptr) {
      c.asStruct()->layout = nullptr;
    }
    return c;
  }
  return v;
}

// ---- Formatting ----

namespace {

// The value whose float64 text is the text of the float v holds: a
// float32 prints at its own precision.
double floatText(const Value& v, const Basic* b) {
  // A float32 of 0.1 is held as 0.10000000149011612; going through shortestFloat32 makes it print
  // as 0.1.
  return b->basic == BasicKind::kFloat32 ? goformat::shortestFloat32(static_cast<float>(v.asFloat())) : v.asFloat();
}

}  // namespace

// Formats v as fmt's %v does. Error and String methods are looked up in the interface case only,
// so a caller that wants them must pass a boxed value. top is true for the outermost value and
// controls whether a pointer is followed.
std::string Runtime::formatValue(const Value& v, const Type* t, bool top) {
  const Type* u = under(t);
  switch (u->kind) {
    case TypeKind::kInterface: {
      const IfaceBox* box = v.asIface();
      if (box == nullptr) return "<nil>";
      const Type* dt = staticType(box->type);
      if (dt == nullptr) return box->type->formatV(box->value);
      // Error and String methods format the value, as fmt does.
      for (std::string_view m : {"Error", "String"}) {
        const Selection* sel = methodOf(dt, m);
        if (sel == nullptr || sel->method == nullptr) continue;
        const Signature* sig = as<Signature>(sel->type);
        if (!sig || !sig->params.empty() || sig->results.size() != 1 || !isString(sig->results[0])) continue;
        // A method with a pointer receiver is not in the method set of the plain value, so it is
        // ignored unless a pointer was boxed. The value then prints field by field.
        if (sel->method->pointerRecv && as<Pointer>(dt) == nullptr) continue;
        Value fn = Value::func(nullptr);
        const FuncCode* code = codeOf(sel->method);
        if (code == nullptr) continue;
        // Walk to the embedded receiver.
        Value recv = box->value;
        const Type* cur = dt;
        // The method may belong to an embedded struct, and path lists the field index at each
        // level. Pointers are followed on the way, and a nil one gives "<nil>" instead of a panic.
        for (int idx : sel->path) {
          if (const Pointer* p = underAs<Pointer>(cur)) {
            if (recv.asPointer() == nullptr) return "<nil>";
            recv = *recv.asPointer();
            cur = p->elem;
          }
          const Struct* st = underAs<Struct>(cur);
          recv = recv.asStruct()->field(static_cast<uint32_t>(idx));
          cur = st->fields[static_cast<size_t>(idx)].type;
        }
        if (!sel->method->pointerRecv && as<Pointer>(cur) != nullptr) {
          if (recv.asPointer() == nullptr) return "<nil>";
          recv = *recv.asPointer();
        }
        // A method with a value receiver works on its own copy, so changes it makes to its
        // receiver do not reach the value being printed.
        if (!sel->method->pointerRecv) recv = heap.copy(recv);
        Value result;
        try {
          invoke(*code, nullptr, &recv, &result, code->pos);
        } catch (GoPanic& p) {
          return "%!v(PANIC=" + std::string(m) + " method: " + panicText(p) + ")";
        }
        (void)fn;
        return std::string(result.asString());
      }
      // top is passed on, so a pointer to a struct boxed in an interface still prints as &{...} at
      // the outermost level.
      return formatValue(box->value, dt, top);
    }
    case TypeKind::kBasic: {
      const Basic* b = static_cast<const Basic*>(u);
      if (isBoolean(b)) return v.asBool() ? "true" : "false";
      if (isString(b)) return std::string(v.asString());
      if (isFloat(b)) return goformat::formatFloat(floatText(v, b), 'g', -1);
      if (isUnsigned(b)) return std::to_string(v.asUint());
      return std::to_string(v.asInt());
    }
    case TypeKind::kPointer: {
      const Value* p = v.asPointer();
      if (p == nullptr) return "<nil>";
      const Type* eu = under(static_cast<const Pointer*>(u)->elem);
      // Only the outermost pointer is followed; nested ones print as addresses. This also ends the
      // recursion for linked data, such as a list node that points to itself.
      if (top && (eu->kind == TypeKind::kStruct || eu->kind == TypeKind::kArray || eu->kind == TypeKind::kSlice ||
                  eu->kind == TypeKind::kMap)) {
        return "&" + formatValue(*p, static_cast<const Pointer*>(u)->elem, false);
      }
      char buf[32];
      std::snprintf(buf, sizeof buf, "%p", static_cast<const void*>(p));
      return buf;
    }
    case TypeKind::kStruct: {
      const Struct* s = static_cast<const Struct*>(u);
      std::string out = "{";
      for (size_t i = 0; i < s->fields.size(); ++i) {
        if (i > 0) out += ' ';
        out += formatValue(v.asStruct()->field(static_cast<uint32_t>(i)), s->fields[i].type, false);
      }
      return out + "}";
    }
    case TypeKind::kArray:
    case TypeKind::kSlice: {
      const Type* elem = u->kind == TypeKind::kArray ? static_cast<const Array*>(u)->elem : static_cast<const Slice*>(u)->elem;
      std::string out = "[";
      if (u->kind == TypeKind::kArray) {
        for (uint32_t i = 0; i < v.asStruct()->size; ++i) {
          if (i > 0) out += ' ';
          out += formatValue(v.asStruct()->field(i), elem, false);
        }
      } else {
        bool first = true;
        for (const Value& e : v.elements()) {
          if (!first) out += ' ';
          first = false;
          out += formatValue(e, elem, false);
        }
      }
      return out + "]";
    }
    case TypeKind::kMap: {
      const Map* m = static_cast<const Map*>(u);
      std::vector<std::pair<std::string, std::string>> items;
      if (const MapObj* mo = v.asMap()) {
        for (const auto& [k, val] : *mo) items.emplace_back(formatValue(k, m->key, false), formatValue(val, m->elem, false));
      }
      // The entries are sorted by their formatted text, so the output does not depend on the map's
      // own iteration order.
      std::sort(items.begin(), items.end());
      std::string out = "map[";
      for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ' ';
        out += items[i].first + ":" + items[i].second;
      }
      return out + "]";
    }
    case TypeKind::kSignature: {
      if (v.asFunc() == nullptr) return "<nil>";
      char buf[32];
      std::snprintf(buf, sizeof buf, "%p", static_cast<const void*>(v.asFunc()));
      return buf;
    }
    default: return "?";
  }
}

namespace {

// Encodes 3 bytes as 4 characters and pads a short end with '=', so "Man" gives "TWFu", "Ma" gives
// "TWE=" and "M" gives "TQ==". The casts to uint8_t keep bytes above 127 from being sign-extended
// into the neighbouring bits.
std::string base64(const std::string& in) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    uint32_t n = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  if (i + 1 == in.size()) {
    uint32_t n = uint8_t(in[i]) << 16;
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  } else if (i + 2 == in.size()) {
    uint32_t n = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8);
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

// Decides what omitempty leaves out. An array is empty only if its length is 0, so an array of
// zeros is still written, whereas slices and maps are empty both when nil and when they have no
// elements.
bool isEmptyValue(const Value& v, const Type* t) {
  const Type* u = under(t);
  switch (u->kind) {
    case TypeKind::kBasic:
      if (isBoolean(u)) return !v.asBool();
      if (isString(u)) return v.asString().empty();
      if (isFloat(u)) return v.asFloat() == 0;
      if (isUnsigned(u)) return v.asUint() == 0;
      return v.asInt() == 0;
    case TypeKind::kSlice: return v.len() == 0;
    case TypeKind::kMap: return v.asMap() == nullptr || v.asMap()->size() == 0;
    case TypeKind::kArray: return static_cast<const Array*>(u)->len == 0;
    default: return v.isNil();
  }
}

}  // namespace

Result<json::Value> Runtime::marshal(const Value& v, const Type* t, int depth) {
  // Each step into an element, field, pointer or interface adds one to depth, so a value that
  // refers back to itself ends in an error after 1000 levels instead of exhausting the stack.
  if (depth > 1000) return fail(Error("json: unsupported value: encountered a cycle"));
  const Type* u = under(t);
  // This has to precede the switch on the underlying type: json.Number is a string underneath and
  // would otherwise be written in quotes.
  if (const Named* n = as<Named>(t); n != nullptr && n->pkgName == "json" && n->obj->name == "Number") {
    return marshalJSONNumber(v.asString());
  }
  switch (u->kind) {
    case TypeKind::kBasic: {
      if (isBoolean(u)) return json::Value(v.asBool());
      if (isString(u)) return json::Value(str::toValidUTF8(v.asString()));
      if (isFloat(u)) return marshalFloat64(floatText(v, static_cast<const Basic*>(u)));
      if (isUnsigned(u)) return json::Value::fromUint(v.asUint());
      return json::Value::fromInt(v.asInt());
    }
    case TypeKind::kInterface: {
      const IfaceBox* box = v.asIface();
      if (box == nullptr) return json::Value();
      const Type* dt = staticType(box->type);
      if (dt == nullptr) return box->type->marshalJSON(box->value);
      return marshal(box->value, dt, depth + 1);
    }
    case TypeKind::kPointer: {
      const Value* p = v.asPointer();
      if (p == nullptr) return json::Value();
      return marshal(*p, static_cast<const Pointer*>(u)->elem, depth + 1);
    }
    case TypeKind::kSlice:
    case TypeKind::kArray: {
      const Type* elem = u->kind == TypeKind::kArray ? static_cast<const Array*>(u)->elem : static_cast<const Slice*>(u)->elem;
      if (u->kind == TypeKind::kSlice) {
        // A nil slice becomes null, while an empty one that is not nil becomes []. For a byte
        // slice the same test keeps nil apart from the empty string that base64 gives for no
        // bytes.
        if (v.isNil()) return json::Value();
        const Basic* eb = underAs<Basic>(elem);
        if (eb != nullptr && eb->basic == BasicKind::kUint8) {
          std::string bytes;
          for (const Value& e : v.elements()) bytes.push_back(static_cast<char>(e.asUint()));
          return json::Value(base64(bytes));
        }
      }
      json::Array arr;
      auto add = [&](const Value& e) -> Error {
        auto j = marshal(e, elem, depth + 1);
        if (!j) return j.error();
        arr.push_back(std::move(*j));
        return {};
      };
      if (u->kind == TypeKind::kArray) {
        for (uint32_t i = 0; i < v.asStruct()->size; ++i) {
          if (Error e = add(v.asStruct()->field(i))) return fail(e);
        }
      } else {
        for (const Value& e : v.elements()) {
          if (Error err = add(e)) return fail(err);
        }
      }
      return json::Value(std::move(arr));
    }
    case TypeKind::kMap: {
      const Map* m = static_cast<const Map*>(u);
      if (v.asMap() == nullptr) return json::Value();
      // JSON object keys are strings, so only string and integer keys are accepted; an integer key
      // is written in decimal, 7 as "7". The test follows the nil check, so a nil map gives null
      // whatever its key type.
      if (!isString(m->key) && !isInteger(m->key)) {
        return fail(Error("json: unsupported type: " + typeString(t, true)));
      }
      json::Object obj;
      for (const auto& [k, val] : *v.asMap()) {
        std::string key = isString(m->key) ? std::string(k.asString())
                          : isUnsigned(m->key) ? std::to_string(k.asUint())
                                               : std::to_string(k.asInt());
        auto j = marshal(val, m->elem, depth + 1);
        if (!j) return fail(j.error());
        obj.set(str::toValidUTF8(key), std::move(*j));
      }
      return json::Value(std::move(obj));
    }
    case TypeKind::kStruct: {
      const Struct* s = static_cast<const Struct*>(u);
      json::Object obj = json::Object::record();
      for (size_t i = 0; i < s->fields.size(); ++i) {
        const StructField& f = s->fields[i];
        std::string name(f.name);
        bool omitEmpty = false;
        std::string_view tag = f.tag;
        size_t jp = tag.find("json:\"");
        if (jp != std::string_view::npos) {
          // The 6 skips the characters json:" so that val is the text up to the closing quote.
          // From json:"id,omitempty" the name is id and omitEmpty is set; with json:",omitempty"
          // the tag name is empty and the Go field name stays.
          std::string_view rest = tag.substr(jp + 6);
          std::string_view val = rest.substr(0, rest.find('"'));
          if (val == "-") continue;
          std::string_view tagName = val.substr(0, val.find(','));
          if (!tagName.empty()) name = std::string(tagName);
          omitEmpty = val.find(",omitempty") != std::string_view::npos;
        }
        if (!token::isExported(f.name)) continue;
        const Value& fv = v.asStruct()->field(static_cast<uint32_t>(i));
        if (omitEmpty && isEmptyValue(fv, f.type)) continue;
        auto j = marshal(fv, f.type, depth + 1);
        if (!j) return fail(j.error());
        // An embedded struct without a json tag has its members lifted into the outer object, as
        // Go promotes its fields: a Base with field ID embedded beside N gives ID and N side by
        // side. With a tag it is nested under its name like any other field.
        if (f.embedded && jp == std::string_view::npos && j->kind() == json::Kind::kObject) {
          for (const auto& m : j->asObject()) obj.set(m.key, m.value);
          continue;
        }
        obj.set(name, std::move(*j));
      }
      return json::Value(std::move(obj));
    }
    default: return fail(Error("json: unsupported type: " + typeString(t, true)));
  }
}

std::string InterpType::name() const { return typeString(type_, true); }

std::string InterpType::formatV(const Value& v) const {
  // Chosen in the same order as in formatValue, but used only to name the method in the failure
  // texts below. With neither method there is no script code to run, so the value is formatted
  // directly.
  const char* method = rt_->methodOf(type_, "Error") != nullptr    ? "Error"
                       : rt_->methodOf(type_, "String") != nullptr ? "String"
                                                                   : nullptr;
  if (method == nullptr) return rt_->formatValue(v, type_);
  // As fmt prints it: through the type's Error or String method. That is
  // script code, run here after the script has returned (for the model):
  // on the large stack, and a budget it exceeds reads like its panic.
  const IfaceBox box{this, v};
  std::string out;
  bool ran = runWithLargeStack([&] {
    try {
      out = rt_->formatValue(Value::iface(&box), rt_->universe.anyType());
    } catch (BudgetExceeded& b) {
      out = std::string("%!v(PANIC=") + method + " method: " + b.message + ")";
    } catch (std::bad_alloc&) {
      out = std::string("%!v(PANIC=") + method + " method: evaluation stopped: out of memory)";
    }
  });
  if (!ran) out = std::string("%!v(PANIC=") + method + " method: evaluation stopped: out of memory)";
  return out;
}

// Lets host code that holds only a DynamicType turn a script value into JSON by supplying the
// static type that marshal needs.
Result<json::Value> InterpType::marshalJSON(const Value& v) const { return rt_->marshal(v, type_); }

// ---- print and println ----

void Runtime::print(const std::vector<std::pair<Value, const Type*>>& args, bool newline) {
  std::string out;
  for (size_t i = 0; i < args.size(); ++i) {
    if (newline && i > 0) out += ' ';
    const Value& v = args[i].first;
    const Type* t = args[i].second;
    const Type* u = under(t);
    if (u->kind == TypeKind::kBasic) {
      if (isFloat(u)) {
        double f = v.asFloat();
        if (std::isnan(f)) {
          out += "NaN";
        } else if (std::isinf(f)) {
          out += f > 0 ? "+Inf" : "-Inf";
        } else {
          char buf[64];
          std::snprintf(buf, sizeof buf, "%+.6e", f);
          // Go prints a three-digit exponent: +1.500000e+000.
          std::string s = buf;
          // Splits after the exponent's sign: "+1.500000e+00" gives "+1.500000e+" and "00", and
          // the second part is padded to "000". An exponent that already has three digits stays as
          // it is.
          size_t e = s.find('e');
          std::string mant = s.substr(0, e + 2);
          std::string exp = s.substr(e + 2);
          while (exp.size() < 3) exp = "0" + exp;
          out += mant + exp;
        }
      } else {
        out += formatValue(v, t);
      }
    } else if (u->kind == TypeKind::kInterface) {
      const IfaceBox* box = v.asIface();
      char buf[64];
      // As in Go, print shows an interface as a pair of addresses and a slice as length, capacity
      // and data address, not the contents. Script methods are not called here.
      std::snprintf(buf, sizeof buf, "(%p,%p)", box ? static_cast<const void*>(box->type) : nullptr,
                    static_cast<const void*>(box));
      out += buf;
    } else if (u->kind == TypeKind::kSlice) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "[%u/%u]%p", v.len(), v.cap(), static_cast<const void*>(v.sliceData()));
      out += buf;
    } else {
      const void* p = u->kind == TypeKind::kPointer ? static_cast<const void*>(v.asPointer())
                      : u->kind == TypeKind::kMap   ? static_cast<const void*>(v.asMap())
                                                    : static_cast<const void*>(v.asFunc());
      char buf[32];
      std::snprintf(buf, sizeof buf, "%p", p);
      // What %p prints for a null pointer depends on the C library, so nil is written as a fixed
      // 0x0.
      out += p == nullptr ? "0x0" : buf;
    }
  }
  if (newline) out += '\n';
  // The whole line goes out in one write and is flushed, so it keeps its order relative to other
  // output. With printOut null the text is dropped.
  if (options.printOut != nullptr) {
    std::fwrite(out.data(), 1, out.size(), options.printOut);
    std::fflush(options.printOut);
  }
}

// ---- Methods ----

const Selection* Runtime::methodOf(const Type* t, std::string_view name) {
  std::string key = std::to_string(reinterpret_cast<uintptr_t>(t)) + "." + std::string(name);
  auto it = methodCache.find(key);
  if (it != methodCache.end()) return it->second.get();
  LookupResult r = lookupFieldOrMethod(t, name);
  std::unique_ptr<Selection> sel;
  if (r.found && r.sel.kind == SelectionKind::kMethodVal && r.sel.method != nullptr) {
    sel = std::make_unique<Selection>(r.sel);
  }
  const Selection* out = sel.get();
  // The Selection is owned through a pointer, so the address returned to callers stays valid when
  // the cache later grows.
  methodCache.emplace(std::move(key), std::move(sel));
  return out;
}

// Produces the receiver a method expects from a value of type t by walking the embedded fields in
// sel.path. Unlike the similar walk in formatValue, a nil pointer on the way is a run-time panic
// at pos.
Value Runtime::methodReceiver(Value r, const Type* t, const Selection& sel, token::Pos pos) {
  const Type* cur = t;
  for (int idx : sel.path) {
    if (const Pointer* p = underAs<Pointer>(cur)) {
      if (r.asPointer() == nullptr) nilDeref(pos);
      r = *r.asPointer();
      cur = p->elem;
    }
    const Struct* st = underAs<Struct>(cur);
    // This points into the record itself, not at a copy, so a pointer-receiver method that gets
    // this address changes the caller's embedded value.
    Value* field = &r.asStruct()->field(static_cast<uint32_t>(idx));
    cur = st->fields[static_cast<size_t>(idx)].type;
    r = sel.method->pointerRecv && as<Pointer>(cur) == nullptr ? Value::pointer(field) : *field;
  }
  if (!sel.method->pointerRecv) {
    if (as<Pointer>(cur) != nullptr) {
      if (r.asPointer() == nullptr) nilDeref(pos);
      r = *r.asPointer();
    }
    // A value receiver is copied, so the method cannot change the original through it.
    r = heap.copy(r);
  }
  return r;
}

// Used for type assertions on dynamic values. On failure, missing, if given, receives the name of
// a method that d lacks; on success it is left alone.
bool Runtime::implements(const DynamicType* d, const Interface* iface, std::string* missing) {
  if (d == &kRuntimeError) {
    // runtime.Error: Error() string and RuntimeError().
    for (const types::Method& m : iface->methods) {
      const Signature* sig = m.sig;
      bool ok = sig != nullptr && sig->params.empty() && !sig->variadic &&
                ((m.name == "Error" && sig->results.size() == 1 && sig->results[0] == universe.basic(BasicKind::kString)) ||
                 (m.name == "RuntimeError" && sig->results.empty()));
      if (!ok) {
        if (missing != nullptr) *missing = std::string(m.name);
        return false;
      }
    }
    return true;
  }
  const Type* dt = staticType(d);
  // A host type with no script counterpart has no methods the script can call, so it satisfies
  // only an interface without methods.
  if (dt == nullptr) {
    if (missing != nullptr && !iface->methods.empty()) *missing = std::string(iface->methods[0].name);
    return iface->methods.empty();
  }
  auto m = missingMethod(dt, iface);
  if (m && missing != nullptr) *missing = std::string(m->name);
  return !m;
}

// Calls a method by name on an interface value. args excludes the receiver, which is worked out
// here and placed first, so 2 arguments make a call with 3. results needs room for all the
// method's results.
void Runtime::callDynamic(const Value& iv, std::string_view name, const Value* args, size_t nargs, Value* results,
                          token::Pos pos) {
  const IfaceBox* box = iv.asIface();
  if (box == nullptr) nilDeref(pos);
  if (box->type == &kRuntimeError) {
    // err.Error() is the panic's text; RuntimeError() does nothing.
    if (name == "Error") results[0] = box->value;
    return;
  }
  const Type* dt = staticType(box->type);
  const Selection* sel = dt != nullptr ? methodOf(dt, name) : nullptr;
  const FuncCode* code = sel != nullptr ? codeOf(sel->method) : nullptr;
  // A missing type, method or body all leave code null, so this one test covers the three, and dt
  // and sel are known to be set below it.
  if (code == nullptr) runtimePanic(pos, "method " + std::string(name) + " not found");
  std::vector<Value> argv(nargs + 1);
  argv[0] = methodReceiver(box->value, dt, *sel, pos);
  std::copy_n(args, nargs, argv.begin() + 1);
  invoke(*code, nullptr, argv.data(), results, pos);
}

// Returns null for a function with no compiled body; formatValue skips such a method and
// callDynamic panics.
const FuncCode* Runtime::codeOf(const Func* fn) {
  auto it = funcCodes.find(fn);
  return it == funcCodes.end() ? nullptr : it->second;
}

}  // namespace pivrawf::go::interp
