/*
 * Builds the table through which a script reaches the DSL: each entry pairs a Go name with its
 * type text and, for functions, a callable that works on run-time values instead of model structs.
 * Callables are constants that keep no state between scripts; the records, lists and closures they
 * make go on the heap of the CallContext passed in. Fields are addressed by name through a
 * RecordDesc, so the names written here must match those descriptions. Option functions return
 * closures, which a parameter constructor later runs, in argument order, against a pointer to the
 * parameter it is building. The table is built on first use and not changed afterwards, so
 * pointers into it stay valid.
 */
#include "wfdsl/symbols.h"

#include <vector>

#include "wfdsl/constructors.h"

namespace pivrawf::wfdsl {

namespace {

// The text Go itself panics with, so a nil option or a nil *Param reads like a native nil
// dereference.
Error nilDereference() { return Error("runtime error: invalid memory address or nil pointer dereference"); }

// The index of a field that is known to exist.
uint32_t fieldOf(const RecordDesc& desc, std::string_view name) { return static_cast<uint32_t>(desc.fieldIndex(name)); }

// A fresh, non-nil copy of a slice's elements (the elements are texts).
Value copySlice(Heap& heap, const Value& s) {
  // A nil source has length 0 and still yields an empty, non-nil list, which is how ParamEnum
  // called without values leaves OptionValue non-nil.
  Value out = heap.newSlice(s.len(), s.len(), Value::string(""));
  std::span<Value> src = s.elements();
  std::span<Value> dst = out.elements();
  for (size_t i = 0; i < src.size(); ++i) dst[i] = heap.copy(src[i]);
  return out;
}

// ---- NewWorkflow ----

Error newWorkflow(CallContext& ctx, std::span<const Value> args, std::span<Value> results) {
  const RecordDesc& desc = describe<Workflow>();
  // newStruct gives each field its zero value, so only Nodes is set here; the script fills in
  // Name, Params and the rest afterwards.
  Value wf = ctx.heap().newStruct(desc);
  // The variadic nodes arrive as one slice value, which is stored without copying its elements.
  wf.asStruct()->field(fieldOf(desc, "Nodes")) = args[0];
  results[0] = wf;
  return {};
}

// ---- Parameters ----

// StringParam, NumberParam, BoolParam, DateParam, TimeParam.
class ParamConstructor final : public Callable {
 public:
  // Says how the second argument becomes DefaultValue, a field of Go type any: kString boxes a
  // text, kAny takes an argument that is already boxed, and kBool turns the flag into text and
  // boxes that.
  enum class Default { kString, kAny, kBool };
  constexpr ParamConstructor(std::string_view valueType, Default def) : valueType_(valueType), default_(def) {}

  // Takes name, default and option slice. The record gets its defaults first and the options run
  // last; an option's error ends the call before results[0] is written.
  Error call(CallContext& ctx, std::span<const Value> args, std::span<Value> results) const override {
    Heap& heap = ctx.heap();
    const RecordDesc& desc = describe<Param>();
    Value param = heap.newStruct(desc);
    Record* r = param.asStruct();
    r->field(fieldOf(desc, "Name")) = args[0];
    Value def;
    switch (default_) {
      // An any must carry a dynamic type, so the bare string is boxed as Go would do when
      // assigning it to the field.
      case Default::kString: def = heap.box(predeclaredType("string"), args[1]); break;
      // The caller has boxed this argument, so a json.Number, float64, int or nil interface keeps
      // its dynamic type all the way to the model.
      case Default::kAny: def = args[1]; break;
      // The default becomes the text "true" or "false" rather than a Go bool, in line with the
      // string value type BoolParam is given in the table.
      case Default::kBool:
        def = heap.box(predeclaredType("string"), Value::string(args[1].asBool() ? "true" : "false"));
        break;
    }
    r->field(fieldOf(desc, "DefaultValue")) = def;
    r->field(fieldOf(desc, "ValueType")) = Value::string(valueType_);
    // The zero value of a list field is nil; this makes it empty but non-nil for a parameter that
    // has no ParamEnum option.
    r->field(fieldOf(desc, "OptionValue")) = heap.newSlice(0, 0, Value::string(""));
    // Set before the options run, so an option written in the script can still override these
    // defaults.
    r->field(fieldOf(desc, "Customize")) = Value::boolean(true);
    r->field(fieldOf(desc, "ParamType")) = Value::string(kParamTypeWorkflow);

    // Options see the parameter through a pointer, as `func(*Param)` does.
    Value* cell = heap.newCell(param);
    // All options receive this one pointer and write to the same cell in turn, so the later of two
    // options that set the same field wins.
    Value pointer = Value::pointer(cell);
    for (const Value& option : args[2].elements()) {
      const Callable* fn = option.asFunc();
      // A nil ParamOption in the list has no callable, and calling it is a panic in Go.
      if (fn == nullptr) return nilDereference();
      // An option returns nothing, hence the empty result span. Its error is passed on unchanged
      // and the remaining options do not run.
      if (Error e = fn->call(ctx, std::span<const Value>(&pointer, 1), {})) return e;
    }
    // Param is returned by value: an option that kept its pointer still points at the cell, and
    // assigning a field through it does not alter the returned record.
    results[0] = heap.copy(*cell);
    return {};
  }

 private:
  // A view, so the text must outlive this object; the table below passes named constants.
  std::string_view valueType_;
  Default default_;
};

// The ParamOption closures: set one field of the *Param they are given.
class SetParamField final : public Callable {
 public:
  // The field is looked up once, when the option is made. The name must exist in Param: fieldIndex
  // answers -1 for an unknown one, which fieldOf would cast to index 4294967295.
  SetParamField(std::string_view field, Value value, bool copyList)
      : field_(fieldOf(describe<Param>(), field)), value_(value), copyList_(copyList) {}

  Error call(CallContext& ctx, std::span<const Value> args, std::span<Value>) const override {
    Value* p = args[0].asPointer();
    // A script can call an option itself with a nil *Param, so the pointer is tested before
    // anything is written.
    if (p == nullptr || p->asStruct() == nullptr) return nilDereference();
    // Each parameter gets its own copy of an option list.
    p->asStruct()->field(field_) = copyList_ ? copySlice(ctx.heap(), value_) : value_;
    return {};
  }

 private:
  uint32_t field_;
  // With copyList_ set this list serves only as a template, so two parameters built from one
  // option do not share elements.
  Value value_;
  bool copyList_;
};

// Only makes the closure; no parameter changes until a constructor, or the script itself, calls
// it.
Error paramDesc(CallContext& ctx, std::span<const Value> args, std::span<Value> results) {
  results[0] = Value::func(ctx.heap().make<SetParamField>("Description", args[0], false));
  return {};
}

Error paramRequired(CallContext& ctx, std::span<const Value>, std::span<Value> results) {
  results[0] = Value::func(ctx.heap().make<SetParamField>("Required", Value::boolean(true), false));
  return {};
}

Error paramEnum(CallContext& ctx, std::span<const Value> args, std::span<Value> results) {
  // The values are copied now, so later changes to the caller's list do not
  // reach the option.
  Value values = copySlice(ctx.heap(), args[0]);
  // The true flag asks for a second copy each time the option is applied: the copy above shields
  // the option from its caller, the later ones shield parameters from each other.
  results[0] = Value::func(ctx.heap().make<SetParamField>("OptionValue", values, true));
  return {};
}

Error paramMultiple(CallContext& ctx, std::span<const Value>, std::span<Value> results) {
  results[0] = Value::func(ctx.heap().make<SetParamField>("Multiple", Value::boolean(true), false));
  return {};
}

// json.Number shares the representation of its underlying string.
Error exactNumber(CallContext&, std::span<const Value> args, std::span<Value> results) {
  // The text passes through unchanged, so "1.50" keeps the trailing zero that a float64 would
  // lose.
  results[0] = args[0];
  return {};
}

// Turns a name into reference text under a fixed prefix; for ParamRef, "biz_date" gives
// "[WORKFLOW_PARAMS.biz_date]".
class RefFunction final : public Callable {
 public:
  constexpr explicit RefFunction(std::string_view prefix) : prefix_(prefix) {}
  Error call(CallContext& ctx, std::span<const Value> args, std::span<Value> results) const override {
    // The joined text is neither an argument nor a constant, so it needs a place of its own on the
    // heap.
    results[0] = ctx.heap().newString(bracketParamRef(prefix_, args[0].asString()));
    return {};
  }

 private:
  std::string_view prefix_;
};

// ---- Nodes and dependencies ----

// A node constructor: (id, name, config, deps...) or, for RawTask, (id, deps...).
class NodeConstructor final : public Callable {
 public:
  constexpr NodeConstructor(std::string_view nodeType, std::string_view configField, bool raw)
      : nodeType_(nodeType), configField_(configField), raw_(raw) {}

  Error call(CallContext& ctx, std::span<const Value> args, std::span<Value> results) const override {
    Heap& heap = ctx.heap();
    const RecordDesc& desc = describe<WfNode>();
    // These statics are shared by all NodeConstructor objects, which works because the four fields
    // are the same for each node type. configField_ differs between objects, so its index must not
    // be cached this way.
    static const uint32_t kNodeID = fieldOf(desc, "NodeID");
    static const uint32_t kNodeType = fieldOf(desc, "NodeType");
    static const uint32_t kNodeName = fieldOf(desc, "NodeName");
    static const uint32_t kDepsList = fieldOf(desc, "DepsList");
    Value node = heap.newStruct(desc);
    Record* r = node.asStruct();
    r->field(kNodeID) = args[0];
    r->field(kNodeType) = Value::string(nodeType_);
    // The configuration is copied, so later changes to the caller's
    // variable do not reach the node; the dependency list is kept as given.
    Value config = raw_ ? heap.newStruct(describe<RawConfig>()) : heap.copy(args[2]);
    // Fills the one configuration field that belongs to this node type; the other configuration
    // pointers stay nil from newStruct. The new cell means that two nodes given the same
    // configuration value still point to separate copies.
    r->field(fieldOf(desc, configField_)) = Value::pointer(heap.newCell(config));
    // RawTask takes no name, so its NodeName stays empty.
    if (!raw_) r->field(kNodeName) = args[1];
    // The dependency list is the last argument in both layouts: index 1 after the id alone, index
    // 3 after id, name and configuration.
    r->field(kDepsList) = raw_ ? args[1] : args[3];
    // Returned as a pointer so that Nodes and any Dep refer to the same cell; the conversion to
    // the model relies on that identity.
    results[0] = Value::pointer(heap.newCell(node));
    return {};
  }

 private:
  std::string_view nodeType_;
  std::string_view configField_;
  bool raw_;
};

// Pairs an upstream node with a fixed condition, so After, AfterFailure and AfterAny differ only
// in the text they are constructed with.
class DepConstructor final : public Callable {
 public:
  constexpr explicit DepConstructor(std::string_view condition) : condition_(condition) {}
  Error call(CallContext& ctx, std::span<const Value> args, std::span<Value> results) const override {
    const RecordDesc& desc = describe<Dep>();
    static const uint32_t kNode = fieldOf(desc, "Node");
    static const uint32_t kCondition = fieldOf(desc, "Condition");
    Value dep = ctx.heap().newStruct(desc);
    // Stores the pointer itself, not a copy of the node, so the dependency leads to the very node
    // the script holds.
    dep.asStruct()->field(kNode) = args[0];
    dep.asStruct()->field(kCondition) = Value::string(condition_);
    results[0] = dep;
    return {};
  }

 private:
  std::string_view condition_;
};

// ---- Lists ----

template <size_t N>
Value textList(Heap& heap, const std::array<std::string_view, N>& items) {
  Value list = heap.newSlice(N, N, Value::string(""));
  for (size_t i = 0; i < N; ++i) list.elements()[i] = Value::string(items[i]);
  return list;
}

// These three serve as varInit: each call makes a new list, so a script that alters ValidNodeTypes
// changes only the list on its own heap.
Value validNodeTypes(Heap& heap) { return textList(heap, ValidNodeTypes); }
Value validDependencyConditions(Heap& heap) { return textList(heap, ValidDependencyConditions); }
Value validUpdateModes(Heap& heap) { return textList(heap, ValidUpdateModes); }

// ---- The table ----

const NativeFunction kNewWorkflow(newWorkflow);
// Symbols keep the addresses of these objects, so they need static storage.
const ParamConstructor kStringParam(kValueTypeString, ParamConstructor::Default::kString);
const ParamConstructor kNumberParam(kValueTypeNumber, ParamConstructor::Default::kAny);
const ParamConstructor kBoolParam(kValueTypeString, ParamConstructor::Default::kBool);
const ParamConstructor kDateParam(kValueTypeDate, ParamConstructor::Default::kString);
const ParamConstructor kTimeParam(kValueTypeDate, ParamConstructor::Default::kString);
const NativeFunction kExactNumber(exactNumber);
const NativeFunction kParamDesc(paramDesc);
const NativeFunction kParamRequired(paramRequired);
const NativeFunction kParamEnum(paramEnum);
const NativeFunction kParamMultiple(paramMultiple);
const RefFunction kParamRef(kWorkflowParamsPrefix);
const RefFunction kDynamicParamRef(kDynamicParamsPrefix);
const RefFunction kDataDrivenParamRef(kDataDrivenParamsPrefix);
const RefFunction kBuiltinParamRef(kBuiltinParamsPrefix);
// The second argument must name a WfNode field. DataflowNode and DBDataflowNode share the Dataflow
// field and are told apart by NodeType alone.
const NodeConstructor kDataflowNode(TypeDataflow, "Dataflow", false);
const NodeConstructor kDBDataflowNode(TypeDBDataflow, "Dataflow", false);
const NodeConstructor kPythonNode(TypePython, "Python", false);
const NodeConstructor kRawTask(TypeRaw, "Raw", true);
const NodeConstructor kSubWorkflowNode(TypeSubWorkflow, "SubWorkflow", false);
const NodeConstructor kDatasetNode(TypeDataset, "Dataset", false);
const NodeConstructor kShellNode(TypeShell, "Shell", false);
const NodeConstructor kHTTPNode(TypeHTTP, "HTTP", false);
const NodeConstructor kSQLNode(TypeSQL, "SQL", false);
const NodeConstructor kParameterAssignmentNode(TypeParamAssign, "ParameterAssignment", false);
const NodeConstructor kSwitchNode(TypeSwitch, "Switch", false);
const NodeConstructor kLoopNode(TypeLoop, "Loop", false);
const DepConstructor kAfter(CondSuccess);
const DepConstructor kAfterFailure(CondFailure);
const DepConstructor kAfterAny(CondAll);

// Fills what all kinds have in common; the helpers below add the one member their kind uses and
// leave the others empty or null.
Symbol symbol(std::string_view name, SymbolKind kind, std::string goType) {
  Symbol s;
  s.name = name;
  s.kind = kind;
  s.goType = std::move(goType);
  return s;
}
// Leaves record null, which sets ParamOption and the named text types apart from the records.
Symbol typeSymbol(std::string_view name, std::string underlying) {
  return symbol(name, SymbolKind::kType, std::move(underlying));
}
Symbol recordSymbol(const RecordDesc& desc) {
  Symbol s = symbol(desc.name, SymbolKind::kType, desc.goStructType());
  s.record = &desc;
  return s;
}
Symbol constSymbol(std::string_view name, std::string type, std::string_view value) {
  Symbol s = symbol(name, SymbolKind::kConst, std::move(type));
  s.constValue = value;
  return s;
}
Symbol varSymbol(std::string_view name, std::string type, Value (*init)(Heap&)) {
  Symbol s = symbol(name, SymbolKind::kVar, std::move(type));
  s.varInit = init;
  return s;
}
// Keeps the address of fn, so a temporary must not be passed.
Symbol funcSymbol(std::string_view name, std::string signature, const Callable& fn) {
  Symbol s = symbol(name, SymbolKind::kFunc, std::move(signature));
  s.function = &fn;
  return s;
}

// The groups must stay in this order, which dslSymbols promises: 28 records, ParamOption and 3
// text types make 32 types, then 17 constants, 3 variables and 31 functions, 83 in all.
std::vector<Symbol> buildSymbols() {
  std::vector<Symbol> out;
  // Types, in the package's order: the records with ParamOption after
  // Param, then the named text types.
  for (const RecordDesc* desc : dslRecords()) {
    out.push_back(recordSymbol(*desc));
    if (desc->name == "Param") out.push_back(typeSymbol("ParamOption", "func(*Param)"));
  }
  out.push_back(typeSymbol("NodeType", "string"));
  out.push_back(typeSymbol("DependencyCondition", "string"));
  out.push_back(typeSymbol("UpdateMode", "string"));

  out.push_back(constSymbol("TypeDataflow", "NodeType", TypeDataflow));
  out.push_back(constSymbol("TypeDBDataflow", "NodeType", TypeDBDataflow));
  out.push_back(constSymbol("TypePython", "NodeType", TypePython));
  out.push_back(constSymbol("TypeRaw", "NodeType", TypeRaw));
  out.push_back(constSymbol("TypeSubWorkflow", "NodeType", TypeSubWorkflow));
  out.push_back(constSymbol("TypeDataset", "NodeType", TypeDataset));
  out.push_back(constSymbol("TypeShell", "NodeType", TypeShell));
  out.push_back(constSymbol("TypeHTTP", "NodeType", TypeHTTP));
  out.push_back(constSymbol("TypeSQL", "NodeType", TypeSQL));
  out.push_back(constSymbol("TypeParamAssign", "NodeType", TypeParamAssign));
  out.push_back(constSymbol("TypeSwitch", "NodeType", TypeSwitch));
  out.push_back(constSymbol("TypeLoop", "NodeType", TypeLoop));
  out.push_back(constSymbol("CondSuccess", "DependencyCondition", CondSuccess));
  out.push_back(constSymbol("CondFailure", "DependencyCondition", CondFailure));
  out.push_back(constSymbol("CondAll", "DependencyCondition", CondAll));
  out.push_back(constSymbol("UpdateModeOVERWRITE", "UpdateMode", UpdateModeOVERWRITE));
  out.push_back(constSymbol("UpdateModeAPPEND", "UpdateMode", UpdateModeAPPEND));

  out.push_back(varSymbol("ValidNodeTypes", "[]NodeType", validNodeTypes));
  out.push_back(varSymbol("ValidDependencyConditions", "[]DependencyCondition", validDependencyConditions));
  out.push_back(varSymbol("ValidUpdateModes", "[]UpdateMode", validUpdateModes));

  out.push_back(funcSymbol("NewWorkflow", "func(nodes ...*WfNode) Workflow", kNewWorkflow));
  // The variadic tail reaches the callable as one slice, so it is the args[2] that
  // ParamConstructor reads even when no option is given.
  out.push_back(funcSymbol("StringParam", "func(name string, defaultValue string, opts ...ParamOption) Param",
                           kStringParam));
  out.push_back(funcSymbol("NumberParam", "func(name string, defaultValue any, opts ...ParamOption) Param",
                           kNumberParam));
  out.push_back(funcSymbol("BoolParam", "func(name string, defaultValue bool, opts ...ParamOption) Param",
                           kBoolParam));
  out.push_back(funcSymbol("DateParam", "func(name string, defaultValue string, opts ...ParamOption) Param",
                           kDateParam));
  out.push_back(funcSymbol("TimeParam", "func(name string, defaultValue string, opts ...ParamOption) Param",
                           kTimeParam));
  out.push_back(funcSymbol("ExactNumber", "func(s string) json.Number", kExactNumber));
  out.push_back(funcSymbol("ParamDesc", "func(desc string) ParamOption", kParamDesc));
  out.push_back(funcSymbol("ParamRequired", "func() ParamOption", kParamRequired));
  out.push_back(funcSymbol("ParamEnum", "func(values ...string) ParamOption", kParamEnum));
  out.push_back(funcSymbol("ParamMultiple", "func() ParamOption", kParamMultiple));
  out.push_back(funcSymbol("ParamRef", "func(name string) string", kParamRef));
  out.push_back(funcSymbol("DynamicParamRef", "func(name string) string", kDynamicParamRef));
  out.push_back(funcSymbol("DataDrivenParamRef", "func(name string) string", kDataDrivenParamRef));
  out.push_back(funcSymbol("BuiltinParamRef", "func(name string) string", kBuiltinParamRef));
  // One row per node function, so the signature is written once below. An empty config marks
  // RawTask's shorter form.
  struct NodeFn {
    std::string_view name;
    std::string_view config;
    const NodeConstructor& fn;
  };
  // SubTaskNode is a second name for SubWorkflowNode: both rows use the same callable and give
  // nodes of the same type.
  const NodeFn nodeFns[] = {
      {"DataflowNode", "DataflowConfig", kDataflowNode},
      {"DBDataflowNode", "DataflowConfig", kDBDataflowNode},
      {"PythonNode", "PythonConfig", kPythonNode},
      {"RawTask", "", kRawTask},
      {"SubWorkflowNode", "SubWorkflowConfig", kSubWorkflowNode},
      {"SubTaskNode", "SubWorkflowConfig", kSubWorkflowNode},
      {"DatasetNode", "DatasetConfig", kDatasetNode},
      {"ShellNode", "ShellConfig", kShellNode},
      {"HTTPNode", "HTTPConfig", kHTTPNode},
      {"SQLNode", "SQLConfig", kSQLNode},
      {"ParameterAssignmentNode", "ParameterAssignmentConfig", kParameterAssignmentNode},
      {"SwitchNode", "SwitchConfig", kSwitchNode},
      {"LoopNode", "LoopConfig", kLoopNode},
  };
  for (const NodeFn& n : nodeFns) {
    // The form chosen here must agree with the raw flag of the row's constructor, which decides
    // how the arguments are read. "HTTPConfig" gives "func(id string, name string, cfg HTTPConfig,
    // deps ...Dep) *WfNode".
    std::string signature = n.config.empty()
                                ? std::string("func(id string, deps ...Dep) *WfNode")
                                : "func(id string, name string, cfg " + std::string(n.config) + ", deps ...Dep) *WfNode";
    out.push_back(funcSymbol(n.name, std::move(signature), n.fn));
  }
  out.push_back(funcSymbol("After", "func(node *WfNode) Dep", kAfter));
  out.push_back(funcSymbol("AfterFailure", "func(node *WfNode) Dep", kAfterFailure));
  out.push_back(funcSymbol("AfterAny", "func(node *WfNode) Dep", kAfterAny));
  return out;
}

}  // namespace

std::span<const Symbol> dslSymbols() {
  // A function-local static is initialised once, on the first call, even with several threads. The
  // vector is not modified later, so the returned span stays valid.
  static const std::vector<Symbol> symbols = buildSymbols();
  return symbols;
}

// Scans the table for an exact, case-sensitive match and returns a pointer into it, or null for an
// unknown name.
const Symbol* findDSLSymbol(std::string_view name) {
  for (const Symbol& s : dslSymbols()) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

std::span<const HiddenType> dslHiddenTypes() {
  // ExactNumber's signature mentions json.Number, so whoever resolves signatures needs this entry
  // to know it is a string underneath.
  static const HiddenType types[] = {{"encoding/json", "Number", "json.Number", "string"}};
  return types;
}

}  // namespace pivrawf::wfdsl
