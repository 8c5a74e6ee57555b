// This file implements the Interpreter's entry points: registration of
// the host package, evaluation of a file (parse, check, compile, package
// initialisation), function lookup and calls. Every entry point runs the
// deeply recursive work on a large stack and turns panics and budget
// stops into errors.
#include "go/interp/interp.h"

#include <functional>

#include "base/format.h"
#include "base/memory_limit.h"
#include "go/interp/compiler.h"
#include "go/stack.h"
#include "go/types/check.h"

namespace pivrawf::go::interp {

using namespace types;

Interpreter::Interpreter(Options options)
    : options_(options), universe_(std::make_unique<Universe>()) {
  // Under a limited address space the budget shrinks to fit, so that a
  // runaway script meets the budget before an allocation fails.
  options_.maxHeapBytes = memory::fitBudget(options_.maxHeapBytes);
  heap_ = std::make_unique<Heap>(options_.maxHeapBytes);
}

Interpreter::~Interpreter() {
  // Nodes refer into the heap and the syntax tree; drop them first.
  runtime_.reset();
}

Heap& Interpreter::heap() { return *heap_; }

uint64_t Interpreter::steps() const { return runtime_ ? runtime_->steps : 0; }

Error Interpreter::registerHost(const HostPackage& host) {
  if (universe_ == nullptr) return Error("the host package must be registered before the file is evaluated");
  if (host_ != nullptr) return Error("a host package was already registered");
  auto pkg = newHostPackage(*universe_, host);
  if (!pkg) return pkg.error();
  host_ = *pkg;
  return {};
}

const Type* Interpreter::hostType(std::string_view name) const {
  if (host_ == nullptr) return nullptr;
  Object* o = host_->scope->lookup(name);
  return o != nullptr && o->kind == ObjKind::kTypeName ? o->type : nullptr;
}

namespace {

// What an evaluation says when it cannot have the large stack it runs on,
// and when an allocation fails.
constexpr std::string_view kNoLargeStack = "内存不足: 无法为解释执行分配所需的栈空间，解释执行已停止";
constexpr const char* kOutOfMemory = "内存不足: 无法再为脚本分配内存，解释执行已停止";

// Runs fn on the large stack, turning the interpreter's exceptions into
// errors.
Error guarded(Runtime* rt, const std::function<void()>& fn) {
  Error err;
  bool ran = runWithLargeStack([&] {
    try {
      fn();
    } catch (GoPanic& p) {
      std::string text = rt != nullptr ? rt->panicText(p) : "panic";
      std::string where = rt != nullptr ? rt->positionString(p.pos) : "";
      err = Error(where + ": panic: " + text);
    } catch (BudgetExceeded& b) {
      std::string where = rt != nullptr ? rt->positionString(b.pos) : "";
      err = Error(where + ": " + b.message);
    } catch (std::bad_alloc&) {
      err = Error(kOutOfMemory);
    }
  });
  if (!ran) return Error(std::string(kNoLargeStack));
  return err;
}

}  // namespace

Error Interpreter::evalFile(std::string filename, std::string source) {
  if (runtime_ != nullptr) return Error("a file was already evaluated by this interpreter");
  if (universe_ == nullptr) return Error("interpreter universe missing");
  if (host_ == nullptr) return Error("no host package was registered");
  Error err;
  const std::string name = filename;
  bool ran = runWithLargeStack([&] {
    try {
      auto parsed = parser::parseFile(std::move(filename), std::move(source), parser::kParseComments);
      if (!parsed) {
        err = parsed.error();
        return;
      }
      auto checked = check(*parsed, std::move(universe_), host_, options_.maxCheckErrors);
      if (!checked) {
        err = checked.error();
        return;
      }
      runtime_ = std::make_unique<Runtime>(options_, *heap_, std::move(*parsed), std::move(*checked));
    } catch (std::bad_alloc&) {
      err = errorf("内存不足: 无法再为解析和检查 %s 分配内存", name);
    }
  });
  if (!ran) return Error(std::string(kNoLargeStack));
  if (err) return err;
  Runtime* rt = runtime_.get();
  return guarded(rt, [&] {
    rt->compile();
    rt->initPackage();
  });
}

Result<FunctionValue> Interpreter::lookupFunction(std::string_view qualified) const {
  if (runtime_ == nullptr) return fail(Error("no file has been evaluated"));
  size_t dot = qualified.find('.');
  std::string_view pkg = dot == std::string_view::npos ? std::string_view() : qualified.substr(0, dot);
  std::string_view name = dot == std::string_view::npos ? qualified : qualified.substr(dot + 1);
  const Checked& c = *runtime_->checked;
  if (pkg != c.main->name) return fail(errorf("undefined: %s", std::string(qualified)));
  Object* o = c.main->scope->lookup(name);
  if (o == nullptr) return fail(errorf("undefined: %s", std::string(qualified)));
  if (o->kind == ObjKind::kVar) {
    // A package variable stands for the value it holds. Unless its type is a
    // function's (unnamed), there is no signature for the caller to accept.
    const Var* v = static_cast<const Var*>(o);
    FunctionValue fv;
    fv.signature = as<Signature>(v->type);
    if (fv.signature != nullptr) fv.value = runtime_->globals[v->index];
    return fv;
  }
  if (o->kind == ObjKind::kConst) return FunctionValue{};
  if (o->kind != ObjKind::kFunc) return fail(errorf("%s is not a function", std::string(qualified)));
  const Func* fn = static_cast<const Func*>(o);
  auto it = runtime_->funcValues.find(fn);
  if (it == runtime_->funcValues.end()) return fail(errorf("%s has no body", std::string(qualified)));
  FunctionValue fv;
  fv.signature = as<Signature>(fn->type);
  fv.value = Value::func(it->second);
  return fv;
}

Result<std::vector<Value>> Interpreter::call(const FunctionValue& fn, std::span<const Value> args) {
  if (runtime_ == nullptr) return fail(Error("no file has been evaluated"));
  Runtime* rt = runtime_.get();
  std::vector<Value> results(fn.signature != nullptr ? fn.signature->results.size() : 0);
  Error err = guarded(rt, [&] {
    rt->callValue(fn.value, args.data(), args.size(), results.data(), results.size(), token::kNoPos);
  });
  if (err) return fail(err);
  return results;
}

// ---- Runtime: compilation and package initialisation ----

void Runtime::compile() {
  globals = heap.newValues(checked->packageVars.size());
  for (const Var* v : checked->packageVars) globals[v->index] = zero(v->type);
  if (checked->host != nullptr) {
    for (Object* o : checked->host->scope->objects()) {
      if (o->kind != ObjKind::kVar) continue;
      const Var* v = static_cast<const Var*>(o);
      if (v->hostVar == nullptr || v->hostVar->varInit == nullptr) continue;
      hostGlobals[v] = heap.newCell(v->hostVar->varInit(heap));
    }
  }
  Compiler c(*this);
  c.compileProgram();
  // The syntax tree and the facts about its nodes serve only the
  // compiler: give their memory back before the script runs. (Positions
  // keep working: the file's text and line table stay.)
  checked->info.releaseNodeFacts();
  file.arena.reset();
  file.ast = nullptr;
}

void Runtime::initPackage() {
  std::vector<Value> slots(static_cast<size_t>(std::max(initCode->frameSize, 1)));
  Frame f;
  f.slots = slots.data();
  f.code = initCode;
  for (const InitStep& step : inits) {
    if (step.value == nullptr) continue;
    tick(step.value->pos);
    if (step.targets.size() == 1) {
      Value v = step.value->eval(f);
      if (step.targets[0] != nullptr) *step.targets[0]->ref(f) = v;
      continue;
    }
    std::vector<Value> vals(step.targets.size());
    step.value->evalMulti(f, vals.data());
    for (size_t i = 0; i < vals.size(); ++i) {
      if (step.targets[i] != nullptr) *step.targets[i]->ref(f) = vals[i];
    }
  }
  for (const FuncCode* fc : initFuncs) {
    Value none;
    invoke(*fc, nullptr, nullptr, &none, fc->pos);
  }
}

}  // namespace pivrawf::go::interp
