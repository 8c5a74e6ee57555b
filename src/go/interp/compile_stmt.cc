// This file implements the statement nodes and their compilation, the
// compilation of functions and of the package initialisation.
#include <algorithm>
#include <span>

#include "base/format.h"
#include "base/strings.h"
#include "go/interp/compiler.h"

namespace pivrawf::go::interp {

using namespace types;
using token::Token;

namespace {

// Turns type-checked Go statements into a tree of executable nodes and runs that tree. The
// Compiler methods build nodes from the syntax; a node's exec works on a Frame and returns a Flow
// that tells the enclosing node whether to go on, break, continue, fall through or return. A
// labelled branch also leaves its destination in f.branchTarget, which loops and switches compare
// with their own address, so a statement must be entered in labelTargets before its body is
// compiled. compileProgram creates the code objects of declared functions first, then compiles
// their bodies, and finally the package initialisers.
bool isValueAggregate(const Type* t) {
  const Type* u = under(t);
  return u != nullptr && (u->kind == TypeKind::kStruct || u->kind == TypeKind::kArray);
}

// Handles a break or continue that reached a loop or switch: true when the
// statement `self` consumes it.
inline bool consumes(Frame& f, const void* self) {
  // A null branchTarget is an unlabelled branch, which belongs to the innermost loop or switch
  // that asks. Otherwise the address has to match. The field is cleared on a match so that a later
  // unlabelled branch does not inherit the old destination.
  if (f.branchTarget == nullptr || f.branchTarget == self) {
    f.branchTarget = nullptr;
    return true;
  }
  return false;
}

// ---- Assignment targets ----

struct Target {
  // kBlank discards the value, kDefine starts a new variable in a frame slot, kRef writes to
  // existing storage, and kMap writes a map entry, which has no address to take and so needs its
  // own path.
  enum class Kind : uint8_t { kBlank, kDefine, kRef, kMap } kind = Kind::kBlank;
  int slot = -1;
  // For kDefine: the variable lives in a heap cell and the frame slot holds a pointer to that
  // cell, so closures and pointers can outlast the frame.
  bool escapes = false;
  const ExprNode* lhs = nullptr;   // kRef: addressable; kMap: the map
  const ExprNode* key = nullptr;   // kMap
  const Type* keyType = nullptr;   // kMap
  bool aggregate = false;          // struct or array value: assigned in place

  // The operands of a target, evaluated but not yet written to. For kRef just the slot pointer is
  // set, for kMap the map and key; blank and defined targets leave it at its defaults.
  struct Prepared {
    Value* slot = nullptr;
    MapObj* map = nullptr;
    Value key;
  };

  // First half of an assignment: evaluates the index, pointer and map operands of the left side
  // and changes nothing. Keeping it apart from store lets a multiple assignment fix all its
  // destinations before the first write.
  Prepared prepare(Runtime& rt, Frame& f, token::Pos pos) const {
    Prepared p;
    if (kind == Kind::kRef) {
      p.slot = lhs->ref(f);
    } else if (kind == Kind::kMap) {
      Value m = lhs->eval(f);
      p.key = key->eval(f);
      // An interface-typed key can hold a value that cannot be hashed, so the check needs the
      // key's run-time value and has to come before any lookup.
      rt.checkHashable(p.key, keyType, pos);
      p.map = m.asMap();
      if (p.map == nullptr) rt.runtimePanic(pos, "assignment to entry in nil map");
    }
    return p;
  }

  // Second half of an assignment. p must come from prepare on the same target, except for blank
  // and defined targets, which do not read it.
  void store(Runtime& rt, Frame& f, const Prepared& p, const Value& v) const {
    switch (kind) {
      case Kind::kBlank: return;
      case Kind::kDefine:
        // An escaping variable gets a new cell whenever its definition runs, so a closure made in
        // an earlier pass keeps its own variable.
        f.slots[slot] = escapes ? Value::pointer(rt.heap.newCell(v)) : v;
        return;
      case Kind::kRef:
        if (aggregate) {
          // The record is overwritten rather than replaced: a pointer taken earlier to the struct,
          // or to one of its fields, must see the new contents.
          rt.heap.assign(*p.slot, v);
        } else {
          *p.slot = v;
        }
        return;
      case Kind::kMap:
        // Memory is charged just when the key is new; overwriting an entry adds none. The lookup
        // must precede set, after which the key is always present.
        if (p.map->find(p.key) == nullptr) rt.heap.charge(kMapEntryBytes);
        p.map->set(p.key, v);
        return;
    }
  }
};

// Plain assignment and definition, in three phases: prepare all targets, evaluate all values,
// store from left to right. With i == 0, "i, a[i] = 1, 2" sets a[0], because a[i] was resolved
// before i changed.
struct AssignNode final : StmtNode {
  Runtime* rt;
  NodeArray<Target> targets;
  NodeArray<const ExprNode*> values;  // one per target, or one multi-valued
  bool multi = false;
  Flow exec(Frame& f) const override {
    rt->tick(pos);
    // The common single assignment keeps the same order of steps but avoids allocating the two
    // vectors.
    if (targets.size() == 1 && !multi) {
      Target::Prepared p = targets[0].prepare(*rt, f, pos);
      Value v = values[0]->eval(f);
      targets[0].store(*rt, f, p, v);
      return Flow::kNormal;
    }
    size_t n = targets.size();
    std::vector<Target::Prepared> prepared(n);
    for (size_t i = 0; i < n; ++i) prepared[i] = targets[i].prepare(*rt, f, pos);
    std::vector<Value> vals(n);
    if (multi) {
      // One expression fills the whole array, so it must yield exactly as many values as there are
      // targets.
      values[0]->evalMulti(f, vals.data());
    } else {
      for (size_t i = 0; i < n; ++i) vals[i] = values[i]->eval(f);
    }
    for (size_t i = 0; i < n; ++i) targets[i].store(*rt, f, prepared[i], vals[i]);
    return Flow::kNormal;
  }
};

// x op= y and x++: the target is evaluated once.
struct OpAssignNode final : StmtNode {
  Runtime* rt;
  Target target;
  const ExprNode* current;  // reads the target (for kRef) or the map element
  int temp;                 // frame slot holding the current value
  const ExprNode* op;       // combines the temp with the operand
  const Type* mapElem = nullptr;
  // Loads the old value into the temp slot, evaluates op, which reads that slot as its left
  // operand, and stores the result. The target's operands are evaluated once, so "a[f()] += 1"
  // calls f a single time.
  Flow exec(Frame& f) const override {
    rt->tick(pos);
    Target::Prepared p;
    if (target.kind == Target::Kind::kMap) {
      Value m = target.lhs->eval(f);
      p.key = target.key->eval(f);
      rt->checkHashable(p.key, target.keyType, pos);
      p.map = m.asMap();
      const Value* old = p.map != nullptr ? p.map->find(p.key) : nullptr;
      // A missing key counts as the element type's zero value: m[k]++ on an absent key puts 0 in
      // the temp and stores 1.
      f.slots[temp] = old != nullptr ? *old : rt->zero(mapElem);
      if (p.map == nullptr) {
        // The operand is still evaluated before the nil-map panic, so its side effects, or a panic
        // of its own, come first. The result is dropped.
        op->eval(f);
        rt->runtimePanic(pos, "assignment to entry in nil map");
      }
    } else {
      p.slot = target.lhs->ref(f);
      f.slots[temp] = *p.slot;
    }
    Value v = op->eval(f);
    target.store(*rt, f, p, v);
    return Flow::kNormal;
  }
};

struct ExprStmtNode final : StmtNode {
  Runtime* rt;
  const ExprNode* x;
  Flow exec(Frame& f) const override {
    rt->tick(pos);
    x->eval(f);
    return Flow::kNormal;
  }
};

// Runs statements in order and stops at the first Flow that is not kNormal, handing it up
// unchanged. This is how a break deep inside nested blocks reaches its loop.
struct BlockNode final : StmtNode {
  NodeArray<const StmtNode*> list;
  Flow exec(Frame& f) const override {
    for (const StmtNode* s : list) {
      Flow r = s->exec(f);
      if (r != Flow::kNormal) return r;
    }
    return Flow::kNormal;
  }
};

struct EmptyNode final : StmtNode {
  Flow exec(Frame&) const override { return Flow::kNormal; }
};

struct IfNode final : StmtNode {
  Runtime* rt;
  const StmtNode* init = nullptr;
  const ExprNode* cond;
  const StmtNode* then;
  const StmtNode* otherwise = nullptr;
  Flow exec(Frame& f) const override {
    rt->tick(pos);
    // The init statement runs before the condition because the condition may read variables it
    // defines.
    if (init != nullptr) {
      Flow r = init->exec(f);
      if (r != Flow::kNormal) return r;
    }
    if (cond->eval(f).asBool()) return then->exec(f);
    if (otherwise != nullptr) return otherwise->exec(f);
    return Flow::kNormal;
  }
};

// All three clauses may be null; a null condition loops until the body leaves. A break or continue
// aimed at an outer statement is passed up with branchTarget still set, so that the outer node can
// recognise it.
struct ForNode final : StmtNode {
  Runtime* rt;
  const StmtNode* init = nullptr;
  const ExprNode* cond = nullptr;
  const StmtNode* post = nullptr;
  const StmtNode* body = nullptr;
  std::vector<int> perIteration;  // escaping loop variables: a fresh cell each iteration
  Flow exec(Frame& f) const override {
    if (init != nullptr) init->exec(f);
    for (;;) {
      // Ticking inside the loop, not once before it, means that even an endless loop with an empty
      // body keeps calling into the runtime.
      rt->tick(pos);
      if (cond != nullptr && !cond->eval(f).asBool()) break;
      Flow r = body->exec(f);
      if (r == Flow::kBreak) {
        if (consumes(f, this)) break;
        return r;
      }
      // A continue that is consumed here drops through to the per-iteration copies and the post
      // statement, as a normal end of the body does. One meant for an outer loop must skip both.
      if (r == Flow::kContinue && !consumes(f, this)) return r;
      if (r == Flow::kReturn) return r;
      // The fresh cells are made before post runs. A closure made while i was 0 holds the old
      // cell, which stays at 0, while post raises the new cell to 1. In the other order the
      // closure would see 1.
      for (int slot : perIteration) {
        Value* old = f.slots[slot].asPointer();
        f.slots[slot] = Value::pointer(rt->heap.newCell(rt->heap.copy(*old)));
      }
      if (post != nullptr) post->exec(f);
    }
    return Flow::kNormal;
  }
};

// The iteration variables of a range statement.
struct RangeVars {
  Target key;
  Target value;
  bool hasKey = false;
  bool hasValue = false;
};

// Runs a range body once and sorts out its Flow. When *stop is set the caller must return the
// result at once; that result is kNormal for a break consumed here and the original Flow for a
// return or an outer branch. A consumed continue leaves *stop false.
inline Flow loopBody(Frame& f, const StmtNode* body, const void* self, bool* stop) {
  Flow r = body->exec(f);
  *stop = false;
  if (r == Flow::kBreak) {
    *stop = true;
    if (consumes(f, self)) return Flow::kNormal;
    return r;
  }
  if (r == Flow::kContinue) {
    if (consumes(f, self)) return Flow::kNormal;
    *stop = true;
    return r;
  }
  if (r == Flow::kReturn) *stop = true;
  return r;
}

// Runs all forms of range. The operand is evaluated once, before the first iteration, and the
// iteration state lives in C++ locals, so assigning to the key or value variable in the body
// cannot disturb the loop.
struct RangeNode final : StmtNode {
  Runtime* rt;
  enum class Over { kInt, kUint, kSlice, kArray, kArrayPointer, kString, kMap } over;
  const ExprNode* x;
  RangeVars vars;
  const StmtNode* body;
  const Type* elem = nullptr;
  const Type* keyType = nullptr;
  // Set when elements are structs or arrays. Without the copy, the loop variable would share the
  // element's record, and changing it would change the container.
  bool copyElems = false;

  // Prepares the target again for each iteration, because an existing target such as a[i] may name
  // a different place once the body has changed i.
  void set(Frame& f, const Target& t, const Value& v) const {
    Target::Prepared p = t.prepare(*rt, f, pos);
    t.store(*rt, f, p, v);
  }

  Flow exec(Frame& f) const override {
    rt->tick(pos);
    Value xv = x->eval(f);
    bool stop = false;
    switch (over) {
      case Over::kInt:
      case Over::kUint: {
        bool u = over == Over::kUint;
        // A negative count means no iterations. It has to be caught before the cast, since -1
        // would turn into the largest uint64_t.
        uint64_t n = u ? xv.asUint() : (xv.asInt() < 0 ? 0 : static_cast<uint64_t>(xv.asInt()));
        for (uint64_t i = 0; i < n; ++i) {
          rt->tick(pos);
          if (vars.hasKey) set(f, vars.key, u ? Value::unsignedInteger(i) : Value::integer(static_cast<int64_t>(i)));
          Flow r = loopBody(f, body, this, &stop);
          if (stop) return r;
        }
        return Flow::kNormal;
      }
      case Over::kSlice: {
        // Length and data pointer are fixed up front, so appending to the slice variable or
        // reassigning it in the body does not change the number of rounds. Elements are read as
        // the loop reaches them, so writes to later elements are seen.
        uint32_t n = xv.len();
        Value* data = xv.sliceData();
        for (uint32_t i = 0; i < n; ++i) {
          rt->tick(pos);
          if (vars.hasKey) set(f, vars.key, Value::integer(i));
          if (vars.hasValue) set(f, vars.value, copyElems ? rt->heap.copy(data[i]) : data[i]);
          Flow r = loopBody(f, body, this, &stop);
          if (stop) return r;
        }
        return Flow::kNormal;
      }
      case Over::kArray:
      case Over::kArrayPointer: {
        Record* r0;
        if (over == Over::kArrayPointer) {
          Value* p = xv.asPointer();
          if (p == nullptr) {
            // Reading elements through a nil array pointer must panic, but without a value
            // variable no element is needed.
            if (vars.hasValue) rt->nilDeref(pos);
            return Flow::kNormal;
          }
          r0 = p->asStruct();
        } else {
          // The array is copied when its elements are used, as in Go.
          r0 = vars.hasValue ? rt->heap.copy(xv).asStruct() : xv.asStruct();
        }
        for (uint32_t i = 0; i < r0->size; ++i) {
          rt->tick(pos);
          if (vars.hasKey) set(f, vars.key, Value::integer(i));
          if (vars.hasValue) set(f, vars.value, copyElems ? rt->heap.copy(r0->field(i)) : r0->field(i));
          Flow r = loopBody(f, body, this, &stop);
          if (stop) return r;
        }
        return Flow::kNormal;
      }
      case Over::kString: {
        std::string_view s = xv.asString();
        // i counts bytes, not runes, and advances by the decoded width: "aéb" gives the keys 0, 1
        // and 3. The width must be at least 1 for the loop to end.
        for (size_t i = 0; i < s.size();) {
          rt->tick(pos);
          str::Rune r = str::decodeRune(s.substr(i));
          if (vars.hasKey) set(f, vars.key, Value::integer(static_cast<int64_t>(i)));
          if (vars.hasValue) set(f, vars.value, Value::integer(static_cast<int64_t>(r.rune)));
          i += static_cast<size_t>(r.width);
          Flow fl = loopBody(f, body, this, &stop);
          if (stop) return fl;
        }
        return Flow::kNormal;
      }
      case Over::kMap: {
        MapObj* m = xv.asMap();
        // Ranging over a nil map runs no iterations and is not an error.
        if (m == nullptr) return Flow::kNormal;
        // Keys are taken first; entries deleted during the loop are skipped.
        std::vector<Value> keys;
        keys.reserve(m->size());
        for (const auto& [k, v] : *m) keys.push_back(k);
        // Walking the key snapshot rather than the map keeps the loop valid while the body inserts
        // or erases entries. Entries added during the loop are not visited.
        for (const Value& k : keys) {
          rt->tick(pos);
          const Value* v = m->find(k);
          if (v == nullptr) continue;
          // Taken out of the entry before the key is stored, since the key target may itself be an
          // element of a map, possibly this one.
          Value val = *v;
          if (vars.hasKey) set(f, vars.key, isValueAggregate(keyType) ? rt->heap.copy(k) : k);
          if (vars.hasValue) set(f, vars.value, copyElems ? rt->heap.copy(val) : val);
          Flow r = loopBody(f, body, this, &stop);
          if (stop) return r;
        }
        return Flow::kNormal;
      }
    }
    return Flow::kNormal;
  }
};

// Clauses keep source order, and their tests run from top to bottom until one is true. The tag is
// evaluated once into tagSlot, from which the prepared comparisons read it.
struct SwitchNode final : StmtNode {
  Runtime* rt;
  const StmtNode* init = nullptr;
  const ExprNode* tag = nullptr;  // null: switch true
  int tagSlot = -1;
  struct Clause {
    std::vector<const ExprNode*> tests;  // boolean tests (comparisons with the tag already built)
    const StmtNode* body;
  };
  std::vector<Clause> clauses;
  int defaultIndex = -1;
  Flow exec(Frame& f) const override {
    rt->tick(pos);
    if (init != nullptr) init->exec(f);
    // Must come before the tests, which read this slot instead of evaluating the tag expression
    // again.
    if (tag != nullptr) f.slots[tagSlot] = tag->eval(f);
    int chosen = -1;
    for (size_t i = 0; i < clauses.size() && chosen < 0; ++i) {
      for (const ExprNode* t : clauses[i].tests) {
        if (t->eval(f).asBool()) {
          chosen = static_cast<int>(i);
          break;
        }
      }
    }
    // The default clause is used after all tests have failed, wherever it stands in the source.
    if (chosen < 0) chosen = defaultIndex;
    if (chosen < 0) return Flow::kNormal;
    // Starts at the chosen clause and moves on just for a fallthrough, whose next body runs
    // without its tests. If clause 1 falls through, clause 2 runs even when its value does not
    // match.
    for (size_t i = static_cast<size_t>(chosen); i < clauses.size(); ++i) {
      Flow r = clauses[i].body->exec(f);
      if (r == Flow::kFallthrough) continue;
      if (r == Flow::kBreak) {
        if (consumes(f, this)) return Flow::kNormal;
        return r;
      }
      // A normal end leaves the switch. A continue or return goes up untouched, because a continue
      // belongs to a loop around the switch.
      return r;
    }
    return Flow::kNormal;
  }
};

// Picks a clause by the dynamic type in an interface value. A null box is the nil interface: it
// matches a nil case and no type, and otherwise goes to the default clause.
struct TypeSwitchNode final : StmtNode {
  Runtime* rt;
  const StmtNode* init = nullptr;
  const ExprNode* x;
  struct Case {
    bool isNil = false;
    // Compared by address, so the runtime has to hand out a single DynamicType object per type for
    // the match to work.
    const DynamicType* dyn = nullptr;  // concrete types
    const Interface* iface = nullptr;         // interface types
  };
  struct Clause {
    std::vector<Case> cases;
    const StmtNode* body;
    Target var;        // the symbolic variable, if any
    bool hasVar = false;
    bool unbox = false;  // a single concrete type: the variable holds the value
    const Type* varType = nullptr;
  };
  std::vector<Clause> clauses;
  int defaultIndex = -1;
  Flow exec(Frame& f) const override {
    rt->tick(pos);
    if (init != nullptr) init->exec(f);
    Value v = x->eval(f);
    // Stays null for a nil interface; the type tests below are guarded so that box is not read in
    // that case.
    const IfaceBox* box = v.asIface();
    int chosen = -1;
    for (size_t i = 0; i < clauses.size() && chosen < 0; ++i) {
      for (const Case& c : clauses[i].cases) {
        bool match = false;
        if (c.isNil) {
          match = box == nullptr;
        } else if (box != nullptr) {
          if (c.iface != nullptr) {
            match = rt->implements(box->type, c.iface);
          } else {
            match = box->type == c.dyn;
          }
        }
        if (match) {
          chosen = static_cast<int>(i);
          break;
        }
      }
    }
    if (chosen < 0) chosen = defaultIndex;
    if (chosen < 0) return Flow::kNormal;
    const Clause& cl = clauses[static_cast<size_t>(chosen)];
    if (cl.hasVar) {
      // With a single concrete type the variable gets a copy of the boxed value, so changing it
      // leaves the interface's contents alone. Otherwise it gets the interface value itself. unbox
      // implies a matched concrete type, so box is not null here.
      Value val = cl.unbox ? rt->heap.copy(box->value) : v;
      // An empty Prepared is enough, as the variable is made by defineTarget and is therefore
      // blank or newly defined.
      Target::Prepared p;
      cl.var.store(*rt, f, p, val);
    }
    Flow r = cl.body->exec(f);
    // A break aimed further out leaves branchTarget set and is returned below like any other Flow.
    if (r == Flow::kBreak) {
      if (consumes(f, this)) return Flow::kNormal;
    }
    return r;
  }
};

// Break and continue: leaves the destination in the frame and returns the Flow, and the enclosing
// nodes do the rest. A null target means the innermost statement that accepts it.
struct BranchNode final : StmtNode {
  Flow flow;
  const void* target = nullptr;
  Flow exec(Frame& f) const override {
    f.branchTarget = target;
    return flow;
  }
};

// Puts the results into the frame's result slots and returns kReturn; the Flow itself carries no
// values.
struct ReturnNode final : StmtNode {
  Runtime* rt;
  std::vector<const ExprNode*> values;
  bool multi = false;  // return f()
  // Types of the called function's results and of this function's results, index by index. Filled
  // just for the multi form, where conversion has to wait until the call has run.
  std::vector<const Type*> from, to;
  Flow exec(Frame& f) const override {
    rt->tick(pos);
    const FuncCode& c = *f.code;
    size_t n = c.resultSlots.size();
    // A bare return changes nothing, because the named results already hold their values in the
    // result slots.
    if (values.empty()) return Flow::kReturn;
    std::vector<Value> vals(n);
    if (multi) {
      values[0]->evalMulti(f, vals.data());
      for (size_t i = 0; i < n; ++i) vals[i] = rt->assignConvert(vals[i], from[i], to[i]);
    } else if (n == 1) {
      Value v = values[0]->eval(f);
      Value& s = f.slots[c.resultSlots[0]];
      // An escaping result has its cell pointer in the slot. Writing through it keeps closures
      // that captured the result looking at the same variable; overwriting the slot would cut them
      // off.
      if (c.resultEscapes[0]) *s.asPointer() = v;
      else s = v;
      return Flow::kReturn;
    } else {
      // All values are computed before any is stored, because an expression may read a named
      // result. With results a and b, "return b, a" swaps them.
      for (size_t i = 0; i < n; ++i) vals[i] = values[i]->eval(f);
    }
    for (size_t i = 0; i < n; ++i) {
      Value& s = f.slots[c.resultSlots[i]];
      if (c.resultEscapes[i]) *s.asPointer() = vals[i];
      else s = vals[i];
    }
    return Flow::kReturn;
  }
};

// Wraps a multi-valued expression and converts each result to its target's type, for example to
// box a concrete error returned into an interface variable. from and to must have the same length,
// and out needs room for that many values.
struct ConvMulti final : ExprNode {
  Runtime* rt;
  const ExprNode* x;
  std::vector<const Type*> from, to;
  Value eval(Frame& f) const override {
    std::vector<Value> v(from.size());
    evalMulti(f, v.data());
    return v[0];
  }
  void evalMulti(Frame& f, Value* out) const override {
    x->evalMulti(f, out);
    for (size_t i = 0; i < from.size(); ++i) out[i] = rt->assignConvert(out[i], from[i], to[i]);
  }
};

struct FallthroughNode final : StmtNode {
  Flow exec(Frame&) const override { return Flow::kFallthrough; }
};

// defer f(args): the function value and arguments are evaluated now.
struct DeferNode final : StmtNode {
  Runtime* rt;
  const ExprNode* fn;  // the function value
  ArgPlan args;
  // Evaluates the function value first and then its arguments, and queues both. Later changes to
  // the variables used in the call do not affect it. The frame's defers list must exist, which a
  // function announces through hasDefer.
  Flow exec(Frame& f) const override {
    rt->tick(pos);
    DeferredCall d;
    d.fn = fn->eval(f);
    d.args.resize(args.nparams);
    args.eval(*rt, f, d.args.data(), pos);
    d.pos = pos;
    f.defers->push_back(std::move(d));
    return Flow::kNormal;
  }
};

// A deferred built-in call: its arguments are evaluated now and kept in
// frame-independent nodes.
class BuiltinThunk final : public Callable {
 public:
  BuiltinThunk(Runtime* rt, const ExprNode* call) : rt_(rt), call_(call) {}
  // Runs the expression in an empty frame, since the deferring function's frame is not passed in;
  // the expression must not read any frame slot. C++ exceptions from the interpreter are turned
  // into Error payloads, so they do not leave through the Callable interface.
  Error call(CallContext&, std::span<const Value>, std::span<Value>) const override {
    Frame f;
    try {
      call_->eval(f);
    } catch (GoPanic& p) {
      return Error::withPayload(CrossingPanic{std::make_shared<GoPanic>(std::move(p)), nullptr}, "panic");
    } catch (BudgetExceeded& b) {
      // Copied before b is moved into the payload, after which its message could be empty.
      std::string msg = b.message;
      return Error::withPayload(CrossingPanic{nullptr, std::make_shared<BudgetExceeded>(std::move(b))}, msg);
    }
    return {};
  }

 private:
  Runtime* rt_;
  const ExprNode* call_;
};

// Stands in for an argument of a deferred built-in. It reads fixed storage instead of the frame,
// which is what lets the call run later in an empty frame.
struct HeldValueNode final : ExprNode {
  Value* slot;
  Value eval(Frame&) const override { return *slot; }
};

// Defers a built-in call. exec evaluates the arguments into the shared holders, copies them into
// cells of its own, and queues a BoundBuiltin that puts them back when it is called.
struct DeferBuiltinNode final : StmtNode {
  Runtime* rt;
  std::vector<const ExprNode*> argExprs;  // evaluated now
  // Runs parallel to argExprs: holder i receives the value of argument i.
  std::vector<const ExprNode*> holders;   // HeldValueNodes the call reads
  const ExprNode* call;                   // the built-in call over the holders
  bool recoverCall = false;
  Flow exec(Frame& f) const override {
    rt->tick(pos);
    // Each execution needs its own argument cells: clone the holders' slots.
    DeferredCall d;
    d.pos = pos;
    if (recoverCall) {
      // defer recover() does not stop a panic: recover is not called by a
      // deferred function but is the deferred call itself.
      d.fn = Value::func(rt->heap.make<BuiltinThunk>(rt, call));
      f.defers->push_back(std::move(d));
      return Flow::kNormal;
    }
    for (size_t i = 0; i < argExprs.size(); ++i) {
      static_cast<const HeldValueNode*>(holders[i])->slot[0] = argExprs[i]->eval(f);
    }
    // The holders are per statement; copy their values into fresh holders
    // for this execution.
    std::vector<Value*> cells;
    // "for i := 0; i < 3; i++ { defer println(i) }" queues three calls over the same holders. The
    // separate cells keep 0, 1 and 2; without them the three calls would all print the last value.
    for (size_t i = 0; i < holders.size(); ++i) cells.push_back(rt->heap.newCell(*static_cast<const HeldValueNode*>(holders[i])->slot));
    d.fn = Value::func(rt->heap.make<BoundBuiltin>(rt, call, holders, std::move(cells)));
    f.defers->push_back(std::move(d));
    return Flow::kNormal;
  }

  class BoundBuiltin final : public Callable {
   public:
    BoundBuiltin(Runtime* rt, const ExprNode* call, std::vector<const ExprNode*> holders, std::vector<Value*> cells)
        : rt_(rt), call_(call), holders_(std::move(holders)), cells_(std::move(cells)) {}
    Error call(CallContext&, std::span<const Value>, std::span<Value>) const override {
      // The call tree reads the holders shared by all executions of the statement, so this
      // execution's values have to be put back just before the tree is evaluated.
      for (size_t i = 0; i < holders_.size(); ++i) static_cast<const HeldValueNode*>(holders_[i])->slot[0] = *cells_[i];
      Frame f;
      try {
        call_->eval(f);
      } catch (GoPanic& p) {
        return Error::withPayload(CrossingPanic{std::make_shared<GoPanic>(std::move(p)), nullptr}, "panic");
      } catch (BudgetExceeded& b) {
        std::string msg = b.message;
        return Error::withPayload(CrossingPanic{nullptr, std::make_shared<BudgetExceeded>(std::move(b))}, msg);
      }
      return {};
    }

   private:
    Runtime* rt_;
    const ExprNode* call_;
    std::vector<const ExprNode*> holders_;
    std::vector<Value*> cells_;
  };
};

}  // namespace

// ---- The compiler: statements ----

const StmtNode* Compiler::block(std::span<ast::Stmt* const> list, token::Pos pos) {
  // Compiles a statement list. stmt returns null for statements that do nothing at run time, such
  // as constant declarations; they are left out here so that BlockNode::exec needs no null test.
  BlockNode* b = stmtNode<BlockNode>(pos);
  std::vector<const StmtNode*> stmts;
  stmts.reserve(list.size());
  for (const ast::Stmt* s : list) {
    const StmtNode* n = stmt(s);
    if (n != nullptr) stmts.push_back(n);
  }
  b->list = rt.nodes.array(stmts);
  return b;
}

namespace {

// Target for a newly declared variable. A missing variable or "_" stays kBlank: the value is still
// evaluated, then dropped.
Target defineTarget(const Var* v) {
  Target t;
  if (v == nullptr || v->name == "_") return t;
  t.kind = Target::Kind::kDefine;
  t.slot = v->index;
  t.escapes = v->escapes;
  return t;
}

}  // namespace

// Compiles one statement by its syntax kind. Null means there is nothing to execute. Unlisted
// kinds also give null.
const StmtNode* Compiler::stmt(const ast::Stmt* s) {
  switch (s->kind) {
    case ast::Kind::kEmptyStmt:
    case ast::Kind::kBadStmt: return nullptr;
    case ast::Kind::kDeclStmt: return declStmt(static_cast<const ast::DeclStmt*>(s));
    case ast::Kind::kLabeledStmt: {
      const ast::LabeledStmt* ls = static_cast<const ast::LabeledStmt*>(s);
      // The label travels to the loop or switch below through this member. It is reset afterwards
      // because other kinds of statement do not take it.
      pendingLabel = ls->Label->Name;
      const StmtNode* n = stmt(ls->Stmt);
      pendingLabel = {};
      return n;
    }
    case ast::Kind::kExprStmt: {
      ExprStmtNode* n = stmtNode<ExprStmtNode>(s->pos());
      n->rt = &rt;
      n->x = expr(static_cast<const ast::ExprStmt*>(s)->X);
      return n;
    }
    case ast::Kind::kIncDecStmt: {
      const ast::IncDecStmt* st = static_cast<const ast::IncDecStmt*>(s);
      OpAssignNode* n = stmtNode<OpAssignNode>(st->TokPos);
      n->rt = &rt;
      const Type* t = typeOf(st->X);
      const ast::Expr* lhs = ast::unparen(st->X);
      // Map elements have no address, so they take the kMap path; ref would have no slot to
      // return. Parentheses were removed first, so (m[k])++ is recognised as well.
      if (const ast::IndexExpr* ie = ast::as<ast::IndexExpr>(lhs); ie != nullptr && underAs<Map>(typeOf(ie->X))) {
        const Map* m = underAs<Map>(typeOf(ie->X));
        n->target.kind = Target::Kind::kMap;
        n->target.lhs = expr(ie->X);
        n->target.key = valueFor(ie->Index, m->key);
        n->target.keyType = m->key;
        // Supplies the zero value when the key is absent.
        n->mapElem = m->elem;
      } else {
        n->target.kind = Target::Kind::kRef;
        n->target.lhs = expr(st->X);
      }
      n->temp = newTemp();
      // The target's current value (in the temp) plus or minus one.
      struct TempNode final : ExprNode {
        int slot;
        Value eval(Frame& f) const override { return f.slots[slot]; }
      };
      TempNode* tn = node<TempNode>(st->TokPos);
      tn->slot = n->temp;
      const ExprNode* oneNode;
      {
        // The constant is built in the operand's own type, so that x++ on a float64 adds a
        // floating-point one and both operands agree.
        oneNode = constantValue(constant::Value::integer(1), t, st->TokPos);
      }
      n->op = binaryOp(st->Tok == Token::kInc ? Token::kAdd : Token::kSub, tn, oneNode, t, t, st->TokPos);
      return n;
    }
    case ast::Kind::kAssignStmt: return assign(static_cast<const ast::AssignStmt*>(s));
    case ast::Kind::kDeferStmt: return deferStmt(static_cast<const ast::DeferStmt*>(s));
    case ast::Kind::kReturnStmt: return returnStmt(static_cast<const ast::ReturnStmt*>(s));
    case ast::Kind::kBranchStmt: {
      const ast::BranchStmt* b = static_cast<const ast::BranchStmt*>(s);
      if (b->Tok == Token::kFallthrough) return stmtNode<FallthroughNode>(b->TokPos);
      BranchNode* n = stmtNode<BranchNode>(b->TokPos);
      n->flow = b->Tok == Token::kBreak ? Flow::kBreak : Flow::kContinue;
      if (b->Label != nullptr) {
        // A loop or switch registers itself before compiling its body, so the node of an enclosing
        // labelled loop or switch is already there to be found.
        auto it = labelTargets.find(b->Label->Name);
        n->target = it != labelTargets.end() ? it->second : nullptr;
      }
      return n;
    }
    case ast::Kind::kBlockStmt: {
      const ast::BlockStmt* b = static_cast<const ast::BlockStmt*>(s);
      return block(b->List, b->Lbrace);
    }
    case ast::Kind::kIfStmt: {
      const ast::IfStmt* is = static_cast<const ast::IfStmt*>(s);
      IfNode* n = stmtNode<IfNode>(is->If);
      n->rt = &rt;
      if (is->Init != nullptr) n->init = stmt(is->Init);
      n->cond = expr(is->Cond);
      n->then = stmt(is->Body);
      if (is->Else != nullptr) n->otherwise = stmt(is->Else);
      return n;
    }
    case ast::Kind::kSwitchStmt: {
      // Taken and cleared at once; otherwise the first loop or switch inside this statement's body
      // would claim the label too. The three cases below do the same.
      std::string_view label = pendingLabel;
      pendingLabel = {};
      return switchStmt(static_cast<const ast::SwitchStmt*>(s), label);
    }
    case ast::Kind::kTypeSwitchStmt: {
      std::string_view label = pendingLabel;
      pendingLabel = {};
      return typeSwitchStmt(static_cast<const ast::TypeSwitchStmt*>(s), label);
    }
    case ast::Kind::kForStmt: {
      std::string_view label = pendingLabel;
      pendingLabel = {};
      return forStmt(static_cast<const ast::ForStmt*>(s), label);
    }
    case ast::Kind::kRangeStmt: {
      std::string_view label = pendingLabel;
      pendingLabel = {};
      return rangeStmt(static_cast<const ast::RangeStmt*>(s), label);
    }
    default: return nullptr;
  }
}

// Compiles a local var declaration into a block with one AssignNode per spec, so a later spec can
// use the variables of an earlier one. Constant and type declarations need no code and give null.
const StmtNode* Compiler::declStmt(const ast::DeclStmt* s) {
  const ast::GenDecl* g = ast::as<ast::GenDecl>(s->Decl);
  if (g == nullptr || g->Tok != Token::kVar) return nullptr;
  BlockNode* b = stmtNode<BlockNode>(g->TokPos);
  std::vector<const StmtNode*> stmts;
  for (const ast::Spec* spec : g->Specs) {
    const ast::ValueSpec* vs = ast::as<ast::ValueSpec>(spec);
    if (vs == nullptr) continue;
    AssignNode* n = stmtNode<AssignNode>(vs->pos());
    n->rt = &rt;
    std::vector<Target> targets;
    std::vector<const ExprNode*> values;
    for (const ast::Ident* id : vs->Names) {
      const Var* v = varOf(id);
      targets.push_back(defineTarget(v));
    }
    if (vs->Values.empty()) {
      for (const ast::Ident* id : vs->Names) {
        const Var* v = varOf(id);
        ZeroNode* z = node<ZeroNode>(id->NamePos);
        z->rt = &rt;
        // A blank name may have no variable and thus no type; int serves as a filler, since the
        // value is discarded.
        z->type = v != nullptr ? v->type : rt.universe.basic(BasicKind::kInt);
        z->fresh = true;
        values.push_back(z);
      }
    } else if (vs->Values.size() == vs->Names.size()) {
      for (size_t i = 0; i < vs->Names.size(); ++i) {
        const Var* v = varOf(vs->Names[i]);
        // The value is converted to the declared type, so "var x any = 1" stores an interface and
        // not a bare integer.
        values.push_back(valueFor(vs->Values[i], v != nullptr ? v->type : typeOf(vs->Values[i])));
      }
    } else {
      n->multi = true;
      values.push_back(expr(vs->Values[0]));
      // Multi-value results are converted per variable below.
      const Tuple* tu = as<Tuple>(typeOf(vs->Values[0]));
      if (tu == nullptr) {
        // Comma-ok forms (v, ok := m[k]) keep their types.
      } else {
        bool needsConv = false;
        for (size_t i = 0; i < vs->Names.size(); ++i) {
          const Var* v = varOf(vs->Names[i]);
          // The wrapper is needed only where an interface variable receives a result of another
          // type; other results can be stored as they come.
          if (v != nullptr && v->type != tu->types[i] && isInterface(v->type)) needsConv = true;
        }
        if (needsConv) {
          // Rare: box through assignConvert at run time.
          ConvMulti* cm = node<ConvMulti>(vs->pos());
          cm->rt = &rt;
          cm->x = values[0];
          cm->from = tu->types;
          for (size_t i = 0; i < vs->Names.size(); ++i) {
            const Var* v = varOf(vs->Names[i]);
            cm->to.push_back(v != nullptr ? v->type : tu->types[i]);
          }
          values[0] = cm;
        }
      }
    }
    n->targets = rt.nodes.array(targets);
    n->values = rt.nodes.array(values);
    stmts.push_back(n);
  }
  b->list = rt.nodes.array(stmts);
  return b;
}

static const ExprNode* convertMulti(Compiler& c, const ExprNode* x, const ast::Expr* rhs,
                                    std::span<const Type* const> targets);

// Compiles ":=". New names get kDefine targets, and names that already exist in the scope get kRef
// targets. In "a, err := f()" after an earlier err, a is created and the old err is assigned to.
const StmtNode* Compiler::define(std::span<ast::Expr* const> lhs, std::span<ast::Expr* const> rhs,
                                 token::Pos pos) {
  AssignNode* n = stmtNode<AssignNode>(pos);
  n->rt = &rt;
  SmallList<const Type*, 2> types;
  SmallList<Target, 2> targets;
  SmallList<const ExprNode*, 2> values;
  for (const ast::Expr* l : lhs) {
    const ast::Ident* id = static_cast<const ast::Ident*>(l);
    const Var* v = varOf(id);
    // The checker records an identifier in defs where it declares something, so an entry that is
    // missing or null for a named variable means reuse.
    Object* def = nullptr;
    if (Object* const* d = info.defs.find(id)) def = *d;
    if (v != nullptr && def == nullptr && id->Name != "_") {
      // Redeclared: an assignment to the existing variable.
      Target t;
      t.kind = Target::Kind::kRef;
      // Writing through the existing variable matters when a closure has captured it; a new cell
      // would leave the closure with the old one.
      t.lhs = varRef(v, id->NamePos);
      t.aggregate = isValueAggregate(v->type);
      targets.push_back(t);
    } else {
      targets.push_back(defineTarget(v));
    }
    // Null marks a blank target without a type, whose value is then left unconverted.
    types.push_back(v != nullptr ? v->type : nullptr);
  }
  if (lhs.size() == rhs.size()) {
    for (size_t i = 0; i < rhs.size(); ++i) {
      const ExprNode* x = expr(rhs[i]);
      values.push_back(types[i] != nullptr ? convertFor(x, typeOf(rhs[i]), types[i]) : x);
    }
  } else {
    n->multi = true;
    std::span<const Type* const> want(types.data(), types.size());
    values.push_back(convertMulti(*this, expr(rhs[0]), rhs[0], want));
  }
  n->targets = rt.nodes.array(std::span<const Target>(targets.data(), targets.size()));
  n->values = rt.nodes.array(std::span<const ExprNode* const>(values.data(), values.size()));
  return n;
}

// The values of a multi-valued right-hand side, boxed where a target is
// an interface the value's type is not.
static const ExprNode* convertMulti(Compiler& c, const ExprNode* x, const ast::Expr* rhs,
                                    std::span<const Type* const> targets) {
  const Tuple* tu = as<Tuple>(c.typeOf(rhs));
  // A type that is not a tuple, as with the comma-ok forms, has no per-result types to convert
  // from, so the expression is used as it is.
  if (tu == nullptr || tu->types.size() != targets.size()) return x;
  bool needs = false;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i] != nullptr && targets[i] != tu->types[i] && isInterface(targets[i])) needs = true;
  }
  if (!needs) return x;
  ConvMulti* cm = c.node<ConvMulti>(x->pos);
  cm->rt = &c.rt;
  cm->x = x;
  cm->from = tu->types;
  // A blank target keeps the result's own type, so from and to agree at that index and stay equal
  // in length.
  for (size_t i = 0; i < targets.size(); ++i) cm->to.push_back(targets[i] != nullptr ? targets[i] : tu->types[i]);
  return cm;
}

// Splits assignments into three forms: ":=" goes to define, "=" becomes an AssignNode, and the
// operator forms become an OpAssignNode.
const StmtNode* Compiler::assign(const ast::AssignStmt* s) {
  if (s->Tok == Token::kDefine) return define(s->Lhs, s->Rhs, s->TokPos);
  // Classifies a left-hand side as blank, map element or addressable place. Blank must be tested
  // first, because "_" names no storage that could be compiled as an expression.
  auto targetOf = [&](const ast::Expr* l) {
    Target t;
    const ast::Expr* e = ast::unparen(l);
    if (const ast::Ident* id = ast::as<ast::Ident>(e); id != nullptr && id->Name == "_") return t;
    if (const ast::IndexExpr* ie = ast::as<ast::IndexExpr>(e); ie != nullptr && underAs<Map>(typeOf(ie->X))) {
      const Map* m = underAs<Map>(typeOf(ie->X));
      t.kind = Target::Kind::kMap;
      t.lhs = expr(ie->X);
      t.key = valueFor(ie->Index, m->key);
      t.keyType = m->key;
      return t;
    }
    t.kind = Target::Kind::kRef;
    t.lhs = expr(l);
    t.aggregate = isValueAggregate(typeOf(l));
    return t;
  };
  if (s->Tok == Token::kAssign) {
    AssignNode* n = stmtNode<AssignNode>(s->TokPos);
    n->rt = &rt;
    std::vector<Target> targets;
    std::vector<const ExprNode*> values;
    for (const ast::Expr* l : s->Lhs) targets.push_back(targetOf(l));
    if (s->Lhs.size() == s->Rhs.size()) {
      for (size_t i = 0; i < s->Rhs.size(); ++i) {
        const ast::Expr* l = ast::unparen(s->Lhs[i]);
        const ast::Ident* id = ast::as<ast::Ident>(l);
        // Blank has no type of its own, so the right-hand side's type is used and no conversion
        // arises.
        const Type* lt = id != nullptr && id->Name == "_" ? typeOf(s->Rhs[i]) : typeOf(s->Lhs[i]);
        const ExprNode* x = expr(s->Rhs[i]);
        // Several struct values: copy each before any is stored.
        if (s->Lhs.size() > 1 && isValueAggregate(lt) && !x->fresh) {
          x = convertFor(x, typeOf(s->Rhs[i]), lt);
        } else if (isInterface(lt) && !isInterface(typeOf(s->Rhs[i]))) {
          x = convertFor(x, typeOf(s->Rhs[i]), lt);
        } else if (isUntyped(typeOf(s->Rhs[i])) &&
                   static_cast<const Basic*>(typeOf(s->Rhs[i]))->basic == BasicKind::kUntypedNil) {
          // An untyped nil has no type of its own and takes its form from the target.
          x = convertFor(x, typeOf(s->Rhs[i]), lt);
        }
        values.push_back(x);
      }
    } else {
      n->multi = true;
      std::vector<const Type*> types;
      for (const ast::Expr* l : s->Lhs) {
        const ast::Ident* id = ast::as<ast::Ident>(ast::unparen(l));
        types.push_back(id != nullptr && id->Name == "_" ? nullptr : typeOf(l));
      }
      values.push_back(convertMulti(*this, expr(s->Rhs[0]), s->Rhs[0], types));
    }
    n->targets = rt.nodes.array(targets);
    n->values = rt.nodes.array(values);
    return n;
  }
  // x op= y
  Token op = static_cast<Token>(static_cast<int>(s->Tok) - static_cast<int>(Token::kAddAssign) +
                                static_cast<int>(Token::kAdd));
  OpAssignNode* n = stmtNode<OpAssignNode>(s->TokPos);
  n->rt = &rt;
  n->target = targetOf(s->Lhs[0]);
  if (n->target.kind == Target::Kind::kMap) n->mapElem = typeOf(s->Lhs[0]);
  n->temp = newTemp();
  struct TempNode final : ExprNode {
    int slot;
    Value eval(Frame& f) const override { return f.slots[slot]; }
  };
  TempNode* tn = node<TempNode>(s->TokPos);
  tn->slot = n->temp;
  // op was found by its distance from kAddAssign: a token two places after kAddAssign maps to the
  // one two places after kAdd. The assignment tokens must therefore be declared in the same order
  // as the binary operators.
  n->op = binaryOp(op, tn, expr(s->Rhs[0]), typeOf(s->Lhs[0]), typeOf(s->Rhs[0]), s->TokPos);
  return n;
}

// Compiles a return for the function in fi, which must be set. No results leaves values empty,
// which ReturnNode takes as a bare return.
const StmtNode* Compiler::returnStmt(const ast::ReturnStmt* s) {
  ReturnNode* n = stmtNode<ReturnNode>(s->Return);
  n->rt = &rt;
  const auto& want = fi->sig->results;
  if (s->Results.empty()) return n;
  // With equal counts each expression is converted to its declared result type at compile time, so
  // from and to stay empty.
  if (s->Results.size() == want.size()) {
    for (size_t i = 0; i < want.size(); ++i) n->values.push_back(valueFor(s->Results[i], want[i]));
    return n;
  }
  n->multi = true;
  n->values.push_back(expr(s->Results[0]));
  // Counts differ in one valid case, a single call returning several values, whose type is a
  // tuple.
  n->from = as<Tuple>(typeOf(s->Results[0]))->types;
  n->to = want;
  return n;
}

const StmtNode* Compiler::forStmt(const ast::ForStmt* s, std::string_view label) {
  ForNode* n = stmtNode<ForNode>(s->For);
  n->rt = &rt;
  // Done before the body is compiled, because branches inside look the label up while they are
  // being compiled.
  if (!label.empty()) labelTargets[label] = n;
  if (s->Init != nullptr) {
    n->init = stmt(s->Init);
    if (const ast::AssignStmt* as = ast::as<ast::AssignStmt>(s->Init); as != nullptr && as->Tok == Token::kDefine) {
      for (const ast::Expr* l : as->Lhs) {
        const ast::Ident* id = ast::as<ast::Ident>(l);
        const Var* v = id != nullptr ? varOf(id) : nullptr;
        // Just escaping variables declared by this loop's init need a new cell per iteration. A
        // variable that does not escape sits directly in its frame slot, where no closure can hold
        // on to it.
        if (v != nullptr && v->escapes && info.defs.count(id) && info.defs.at(id) == v) n->perIteration.push_back(v->index);
      }
    }
  }
  if (s->Cond != nullptr) n->cond = expr(s->Cond);
  if (s->Post != nullptr) n->post = stmt(s->Post);
  n->body = stmt(s->Body);
  return n;
}

const StmtNode* Compiler::rangeStmt(const ast::RangeStmt* s, std::string_view label) {
  RangeNode* n = stmtNode<RangeNode>(s->For);
  n->rt = &rt;
  if (!label.empty()) labelTargets[label] = n;
  const Type* xt = typeOf(s->X);
  const Type* u = under(xt);
  n->x = expr(s->X);
  if (isString(xt)) {
    n->over = RangeNode::Over::kString;
  } else if (isInteger(xt)) {
    // Kept apart because an unsigned count above the int64 maximum would look negative as a signed
    // one, and because the keys must be made as unsigned values.
    n->over = isUnsigned(xt) ? RangeNode::Over::kUint : RangeNode::Over::kInt;
  } else if (u->kind == TypeKind::kSlice) {
    n->over = RangeNode::Over::kSlice;
    n->elem = static_cast<const Slice*>(u)->elem;
  } else if (u->kind == TypeKind::kArray) {
    n->over = RangeNode::Over::kArray;
    n->elem = static_cast<const Array*>(u)->elem;
  } else if (u->kind == TypeKind::kPointer) {
    n->over = RangeNode::Over::kArrayPointer;
    n->elem = underAs<Array>(static_cast<const Pointer*>(u)->elem)->elem;
  } else {
    // Whatever is left is cast to a map without a check, so support for another kind of operand
    // needs its own branch above this one.
    n->over = RangeNode::Over::kMap;
    n->elem = static_cast<const Map*>(u)->elem;
    n->keyType = static_cast<const Map*>(u)->key;
  }
  n->copyElems = n->elem != nullptr && isValueAggregate(n->elem);
  auto target = [&](const ast::Expr* e) {
    Target t;
    if (e == nullptr) return t;
    const ast::Ident* id = ast::as<ast::Ident>(ast::unparen(e));
    if (id != nullptr && id->Name == "_") return t;
    // With ":=" the variables are new and a fresh cell is made per iteration when they escape.
    // With "=" the target may be any assignable expression, handled as in assign.
    if (s->Tok == Token::kDefine) return defineTarget(varOf(id));
    if (const ast::IndexExpr* ie = ast::as<ast::IndexExpr>(ast::unparen(e)); ie != nullptr && underAs<Map>(typeOf(ie->X))) {
      const Map* m = underAs<Map>(typeOf(ie->X));
      t.kind = Target::Kind::kMap;
      t.lhs = expr(ie->X);
      t.key = valueFor(ie->Index, m->key);
      t.keyType = m->key;
      return t;
    }
    t.kind = Target::Kind::kRef;
    t.lhs = expr(e);
    t.aggregate = isValueAggregate(typeOf(e));
    return t;
  };
  n->vars.key = target(s->Key);
  // A blank variable counts as absent. For arrays this also decides whether the operand is copied,
  // and whether a nil array pointer panics.
  n->vars.hasKey = n->vars.key.kind != Target::Kind::kBlank;
  n->vars.value = target(s->Value);
  n->vars.hasValue = n->vars.value.kind != Target::Kind::kBlank;
  n->body = stmt(s->Body);
  return n;
}

// Compiles an expression switch. The cases become boolean expressions, either as written or as
// comparisons with the saved tag, so SwitchNode needs no knowledge of types.
const StmtNode* Compiler::switchStmt(const ast::SwitchStmt* s, std::string_view label) {
  SwitchNode* n = stmtNode<SwitchNode>(s->Switch);
  n->rt = &rt;
  if (!label.empty()) labelTargets[label] = n;
  if (s->Init != nullptr) n->init = stmt(s->Init);
  const Type* tagType = nullptr;
  struct TempNode final : ExprNode {
    int slot;
    Value eval(Frame& f) const override { return f.slots[slot]; }
  };
  TempNode* tagRead = nullptr;
  if (s->Tag != nullptr) {
    n->tag = expr(s->Tag);
    tagType = typeOf(s->Tag);
    n->tagSlot = newTemp();
    tagRead = node<TempNode>(s->Tag->pos());
    tagRead->slot = n->tagSlot;
  }
  const auto& list = s->Body->List;
  for (size_t i = 0; i < list.size(); ++i) {
    const ast::CaseClause* cc = ast::as<ast::CaseClause>(list[i]);
    if (cc == nullptr) continue;
    SwitchNode::Clause clause;
    // Indexes n->clauses and not the source list, so it must be read before this clause is pushed.
    if (cc->List.empty()) n->defaultIndex = static_cast<int>(n->clauses.size());
    for (const ast::Expr* e : cc->List) {
      if (tagRead == nullptr) {
        clause.tests.push_back(expr(e));
      } else {
        // All comparisons share one reader of the tag slot. The types of both sides are passed
        // along because they may differ, as when an interface tag is compared with a concrete
        // value.
        clause.tests.push_back(binaryOp(Token::kEql, tagRead, expr(e), tagType, typeOf(e), e->pos()));
      }
    }
    clause.body = block(cc->Body, cc->Colon);
    n->clauses.push_back(std::move(clause));
  }
  return n;
}

// Compiles a type switch. The guard is either "x := y.(type)" or a bare "y.(type)"; in both forms
// just the operand y is compiled, since the clauses do the testing.
const StmtNode* Compiler::typeSwitchStmt(const ast::TypeSwitchStmt* s, std::string_view label) {
  TypeSwitchNode* n = stmtNode<TypeSwitchNode>(s->Switch);
  n->rt = &rt;
  if (!label.empty()) labelTargets[label] = n;
  if (s->Init != nullptr) n->init = stmt(s->Init);
  const ast::Expr* rhs = nullptr;
  if (const ast::AssignStmt* as = ast::as<ast::AssignStmt>(s->Assign)) rhs = as->Rhs[0];
  else rhs = static_cast<const ast::ExprStmt*>(s->Assign)->X;
  const ast::TypeAssertExpr* ta = static_cast<const ast::TypeAssertExpr*>(ast::unparen(rhs));
  n->x = expr(ta->X);
  const auto& list = s->Body->List;
  for (const ast::Stmt* st : list) {
    const ast::CaseClause* cc = ast::as<ast::CaseClause>(st);
    if (cc == nullptr) continue;
    TypeSwitchNode::Clause clause;
    if (cc->List.empty()) n->defaultIndex = static_cast<int>(n->clauses.size());
    for (const ast::Expr* e : cc->List) {
      TypeSwitchNode::Case c;
      const TypeAndValue& t = tv(e);
      // A case that is not a type can only be nil here.
      if (t.mode != Mode::kTypeExpr) {
        c.isNil = true;
      } else if (const Interface* it = underAs<Interface>(t.type)) {
        c.iface = it;
      } else {
        c.dyn = rt.dynamicType(t.type);
      }
      clause.cases.push_back(c);
    }
    // The checker gives each clause its own variable, because its type depends on the clause: the
    // concrete type for a single one, the operand's interface type for several or for default.
    auto it = info.implicits.find(cc);
    if (it != info.implicits.end()) {
      const Var* v = it->second;
      // When the clause does not use the variable, the store, and the copy made for unboxing, can
      // be skipped.
      clause.hasVar = v->used;
      clause.var = defineTarget(v);
      clause.varType = v->type;
      clause.unbox = cc->List.size() == 1 && !isInterface(v->type) && tv(cc->List[0]).mode == Mode::kTypeExpr;
    }
    clause.body = block(cc->Body, cc->Colon);
    n->clauses.push_back(std::move(clause));
  }
  return n;
}

// Compiles a defer. Built-ins have no function value to queue, so they get a DeferBuiltinNode with
// a call that can be replayed; functions and methods get a DeferNode.
const StmtNode* Compiler::deferStmt(const ast::DeferStmt* s) {
  const ast::CallExpr* call = s->Call;
  const TypeAndValue& ft = tv(call->Fun);
  if (ft.mode == Mode::kBuiltin) {
    const ast::Ident* id = ast::as<ast::Ident>(ast::unparen(call->Fun));
    Object* o = id != nullptr ? info.objectOf(id) : nullptr;
    BuiltinId b = o != nullptr && o->kind == ObjKind::kBuiltin ? static_cast<Builtin*>(o)->id : BuiltinId::kLen;
    DeferBuiltinNode* n = stmtNode<DeferBuiltinNode>(s->Defer);
    n->rt = &rt;
    if (b == BuiltinId::kRecover) {
      n->recoverCall = true;
      struct NilNode final : ExprNode {
        // The deferred recover does nothing when it runs, so an empty value is all it needs.
        Value eval(Frame&) const override { return Value(); }
      };
      n->call = node<NilNode>(s->Defer);
      return n;
    }
    // The arguments are evaluated now into holders; a replay of the
    // built-in reads them when the function returns.
    std::vector<const ExprNode*> argExprs;
    for (const ast::Expr* a : call->Args) argExprs.push_back(expr(a));
    struct ReplayCall final : ExprNode {
      Runtime* rt;
      BuiltinId id;
      std::vector<const ExprNode*> holders;
      std::vector<const Type*> types;
      // Carries out the built-in when the deferred call runs, reading its arguments through the
      // holders. Results are dropped, as defer has no use for them. Built-ins not listed do
      // nothing.
      Value eval(Frame& f) const override {
        switch (id) {
          case BuiltinId::kPanic: {
            GoPanic p;
            p.value = holders[0]->eval(f);
            p.pos = pos;
            // Caught by BoundBuiltin::call, which passes it on as an Error payload.
            throw p;
          }
          case BuiltinId::kPrint:
          case BuiltinId::kPrintln: {
            std::vector<std::pair<Value, const Type*>> args;
            for (size_t i = 0; i < holders.size(); ++i) args.emplace_back(holders[i]->eval(f), types[i]);
            rt->print(args, id == BuiltinId::kPrintln);
            return Value();
          }
          case BuiltinId::kDelete: {
            Value m = holders[0]->eval(f);
            // Deleting from a nil map is a no-op in Go.
            if (MapObj* mo = m.asMap()) {
              Value k = holders[1]->eval(f);
              rt->checkHashable(k, types[1], pos);
              mo->erase(k);
            }
            return Value();
          }
          case BuiltinId::kClear: {
            Value v = holders[0]->eval(f);
            if (MapObj* mo = v.asMap()) {
              mo->clear();
              return Value();
            }
            if (const Slice* sl = underAs<Slice>(types[0])) {
              // Clearing a slice sets its elements to zero and keeps its length; a map, handled
              // above, loses its entries.
              for (Value& e : v.elements()) rt->heap.assign(e, rt->zero(sl->elem));
            }
            return Value();
          }
          case BuiltinId::kCopy: {
            Value d = holders[0]->eval(f);
            Value src = holders[1]->eval(f);
            if (isString(types[1])) {
              std::string_view sv = src.asString();
              // The shorter side sets the count: copying "hello" into a slice of length 3 writes
              // the bytes h, e and l.
              size_t n = std::min<size_t>(d.len(), sv.size());
              for (size_t i = 0; i < n; ++i) d.sliceData()[i] = Value::unsignedInteger(static_cast<unsigned char>(sv[i]));
              return Value();
            }
            size_t n = std::min<size_t>(d.len(), src.len());
            std::vector<Value> tmp(src.sliceData(), src.sliceData() + n);
            for (size_t i = 0; i < n; ++i) rt->heap.assign(d.sliceData()[i], rt->heap.copy(tmp[i]));
            return Value();
          }
          default: return Value();
        }
      }
    };
    ReplayCall* rc = node<ReplayCall>(s->Defer);
    rc->rt = &rt;
    rc->id = b;
    for (size_t i = 0; i < call->Args.size(); ++i) {
      HeldValueNode* h = node<HeldValueNode>(call->Args[i]->pos());
      // Storage belonging to the statement, not to a frame, so it still exists when the replay
      // runs after the deferring function's body has ended.
      h->slot = rt.heap.newValues(1);
      rc->holders.push_back(h);
      n->holders.push_back(h);
      const Type* t = typeOf(call->Args[i]);
      if (b == BuiltinId::kPanic) {
        // The argument is converted to the empty interface so that the panic value carries its
        // dynamic type.
        n->argExprs.push_back(valueFor(call->Args[i], rt.universe.anyType()));
        t = rt.universe.anyType();
      } else if (b == BuiltinId::kDelete && i == 1) {
        const Map* m = underAs<Map>(typeOf(call->Args[0]));
        // The key must have the map's key type, or a concrete key would not match the boxed keys
        // of a map keyed by an interface.
        n->argExprs.push_back(valueFor(call->Args[i], m->key));
        t = m->key;
      } else {
        n->argExprs.push_back(argExprs[i]);
        // An untyped constant needs a concrete type for the replay to go by: println(1.5) is
        // treated as a float64, and a rune constant as an int32.
        if (isUntyped(t)) {
          switch (static_cast<const Basic*>(t)->basic) {
            case BasicKind::kUntypedBool: t = rt.universe.basic(BasicKind::kBool); break;
            case BasicKind::kUntypedRune: t = rt.universe.basic(BasicKind::kInt32); break;
            case BasicKind::kUntypedFloat: t = rt.universe.basic(BasicKind::kFloat64); break;
            case BasicKind::kUntypedString: t = rt.universe.basic(BasicKind::kString); break;
            default: t = rt.universe.basic(BasicKind::kInt); break;
          }
        }
      }
      rc->types.push_back(t);
    }
    n->call = rc;
    return n;
  }
  DeferNode* n = stmtNode<DeferNode>(s->Defer);
  n->rt = &rt;
  const Signature* sig = underAs<Signature>(ft.type);
  const ast::Expr* fun = ast::unparen(call->Fun);
  if (const ast::SelectorExpr* se = ast::as<ast::SelectorExpr>(fun)) {
    auto it = info.selections.find(se);
    if (it != info.selections.end() && it->second.kind == SelectionKind::kMethodVal) {
      // The method is compiled into a function value, which DeferNode evaluates when the defer
      // statement runs, so the receiver is settled then and not at function exit.
      n->fn = methodValue(se, it->second);
      n->args = arguments(call, sig, false);
      return n;
    }
  }
  n->fn = expr(call->Fun);
  n->args = arguments(call, sig, false);
  return n;
}

// ---- Functions ----

FuncCode* Compiler::function(const FuncInfo* info_, std::string name, token::Pos pos) {
  // rt.codes owns the object through a unique_ptr, so the raw pointer returned stays valid as the
  // vector grows.
  rt.codes.push_back(std::make_unique<FuncCode>());
  FuncCode* fc = rt.codes.back().get();
  fc->name = std::move(name);
  fc->pos = pos;
  fc->info = info_;
  compileFunctionBody(fc, info_);
  return fc;
}

// Fills fc from the checker's information and compiles the body. This can be entered while another
// body is being compiled, for a function literal, so the compiler's current state is saved first
// and restored at the end.
void Compiler::compileFunctionBody(FuncCode* fc, const FuncInfo* fin) {
  const FuncInfo* savedFi = fi;
  FuncCode* savedCode = code;
  auto savedLabels = std::move(labelTargets);
  // A branch cannot leave a function literal, so the outer labels are hidden. The explicit clear
  // is needed because a moved-from map has no guaranteed contents.
  labelTargets.clear();
  fi = fin;
  code = fc;
  fc->frameSize = fin->frameSize;
  fc->hasDefer = fin->hasDefer;
  auto param = [&](const Var* v) {
    fc->paramSlots.push_back(v->index);
    fc->paramEscapes.push_back(v->escapes);
  };
  // The receiver takes parameter 0 and shifts the declared parameters by one: a method with two
  // parameters has nparams 3.
  if (fin->recv != nullptr) param(fin->recv);
  for (const Var* v : fin->params) param(v);
  fc->nparams = static_cast<int>(fc->paramSlots.size());
  for (const Var* v : fin->results) {
    fc->resultSlots.push_back(v->index);
    fc->resultEscapes.push_back(v->escapes);
    fc->resultTypes.push_back(v->type);
  }
  fc->body = block(fin->body->List, fin->body->Lbrace);
  fi = savedFi;
  code = savedCode;
  labelTargets = std::move(savedLabels);
}

void Compiler::compileProgram() {
  // Every declared function and method first gets its code object, so
  // calls can refer to any of them.
  std::vector<std::pair<const Func*, FuncCode*>> pending;
  auto declare = [&](const Func* fn) {
    rt.codes.push_back(std::make_unique<FuncCode>());
    FuncCode* fc = rt.codes.back().get();
    fc->name = std::string(fn->name);
    fc->pos = fn->pos;
    fc->info = fn->info;
    rt.funcCodes[fn] = fc;
    // The function value is made once, with no captured variables, before the body exists; it
    // refers to fc, which is filled in later.
    rt.funcValues[fn] = rt.heap.make<InterpFunc>(&rt, fc, nullptr, 0, nullptr);
    pending.emplace_back(fn, fc);
  };
  for (const auto& [node, fin] : info.funcs) {
    (void)fin;
    const ast::FuncDecl* fd = ast::as<ast::FuncDecl>(node);
    // Entries that are not declarations are skipped here.
    if (fd == nullptr) continue;
    Object* const* def = info.defs.find(fd->Name);
    if (def == nullptr || *def == nullptr || (*def)->kind != ObjKind::kFunc) continue;
    const Func* fn = static_cast<const Func*>(*def);
    // A function declared without a body has nothing to compile and gets no code object.
    if (fn->info == nullptr || fn->decl == nullptr || fn->decl->Body == nullptr) continue;
    declare(fn);
  }
  // A second pass, so that mutually recursive functions, or calls to functions visited later, find
  // their entries in funcCodes and funcValues.
  for (auto& [fn, fc] : pending) compileFunctionBody(fc, fn->info);
  // The order of the checker's list is kept, since a package may have several init functions and
  // their order is visible to the program.
  for (const Func* fn : rt.checked->initFuncs) {
    auto it = rt.funcCodes.find(fn);
    if (it != rt.funcCodes.end()) rt.initFuncs.push_back(it->second);
  }
  compileInits();
}

// Turns package-level variables into a list of steps, taken in the checker's order so that a
// variable is set before those that depend on it. The functions must have been declared already,
// because initialisers may call them.
void Compiler::compileInits() {
  // Package initialisers run in a frame of their own (function literals
  // at package level capture nothing).
  rt.codes.push_back(std::make_unique<FuncCode>());
  FuncCode* fc = rt.codes.back().get();
  fc->name = "init";
  rt.initCode = fc;
  // An empty FuncInfo stands in as the current function, so that code reading fi finds an object
  // rather than null. It is static because it must outlive this call.
  static const FuncInfo kPackageLevel;
  fi = &kPackageLevel;
  code = fc;
  for (const Initializer& init : rt.checked->initOrder) {
    Runtime::InitStep step;
    for (const Var* v : init.lhs) {
      GlobalNode* g = nullptr;
      if (v != nullptr && v->name != "_") {
        g = node<GlobalNode>(v->pos);
        // The node keeps the address of the global, so rt.globals must already have its full size
        // and must not move its elements afterwards.
        g->cell = &rt.globals[v->index];
      }
      // A blank variable adds a null target, which keeps targets and types aligned with the
      // values; its initialiser is still compiled for its side effects.
      step.targets.push_back(g);
      step.types.push_back(v != nullptr ? v->type : nullptr);
    }
    if (init.rhs != nullptr) {
      if (init.lhs.size() == 1) {
        // A single value is converted to the variable's type right here. With several variables
        // the one expression yields all the values, so their types are kept in step.types instead.
        step.value = valueFor(init.rhs, init.lhs[0]->type);
      } else {
        step.value = expr(init.rhs);
      }
    }
    rt.inits.push_back(std::move(step));
  }
  fi = nullptr;
  code = nullptr;
}

}  // namespace pivrawf::go::interp
