/*
 * Builds the table of names that workflow scripts can use from the DSL package, together with the
 * native code behind its functions. A DSL function reads its arguments by position, creates what
 * it needs on the heap of the calling context and writes its value to results[0]. A ParamOption
 * closure writes no result and instead changes the parameter its argument points to. buildSymbols
 * pairs the function objects with Go signatures, and dslPackage keeps the finished table. A
 * signature and the code that reads its arguments must change together, because that code checks
 * neither the count nor the kind of its arguments.
 */
#include "wfdsl/symbols.h"

#include <vector>

#include "wfdsl/constructors.h"

namespace pivrawf::wfdsl {

namespace {

// Uses the exact wording of Go's own nil-dereference panic, because callers treat errors from
// these functions as Go run-time panics.
Error nilDereference() { return Error("runtime error: invalid memory address or nil pointer dereference"); }

// The index of a field that is known to exist.
uint32_t fieldOf(const RecordDesc& desc, std::string_view name) { return static_cast<uint32_t>(desc.fieldIndex(name)); }

// A fresh, non-nil copy of a slice's elements (the elements are texts).
Value copySlice(Heap& heap, const Value& s) {
  // The new length comes from s, so a nil or empty source gives a non-nil slice of length 0 and
  // the loop below does nothing.
  Value out = heap.newSlice(s.len(), s.len(), Value::string(""));
  std::span<Value> src = s.elements();
  std::span<Value> dst = out.elements();
  for (size_t i = 0; i < src.size(); ++i) dst[i] = heap.copy(src[i]);
  return out;
}

// ---- NewWorkflow ----

Error newWorkflow(CallContext& ctx, std::span<const Value> args, std::span<Value> results) {
  // The variadic nodes arrive as a single slice in args[0]. It is stored without copying, so the
  // workflow refers to the same nodes the script holds, and fields not set here keep the zero
  // values of the layout.
  const RecordDesc& desc = describe<Workflow>();
  Value wf = ctx.heap().newStruct(desc.layout);
  wf.asStruct()->field(fieldOf(desc, "Nodes")) = args[0];
  results[0] = wf;
  return {};
}

// ---- Parameters ----

// StringParam, NumberParam, BoolParam, DateParam, TimeParam.
class ParamConstructor final : public Callable {
 public:
  // Tells how args[1] becomes the DefaultValue, which is an interface field: kString boxes a text,
  // kAny takes a value that is already an interface, and kBool turns a boolean into text first.
  enum class Default { kString, kAny, kBool };
  constexpr ParamConstructor(std::string_view valueType, Default def) : valueType_(valueType), default_(def) {}

  // Fills a Param record, runs the options on it in argument order, then returns a copy. Options
  // run after the defaults are set, so an option can override any field, and of two options that
  // set the same field the later one wins.
  Error call(CallContext& ctx, std::span<const Value> args, std::span<Value> results) const override {
    Heap& heap = ctx.heap();
    const RecordDesc& desc = describe<Param>();
    Value param = heap.newStruct(desc.layout);
    Record* r = param.asStruct();
    r->field(fieldOf(desc, "Name")) = args[0];
    Value def;
    switch (default_) {
      // Boxing attaches the dynamic type string, which the interface field needs in order to tell
      // a text from, say, a json.Number.
      case Default::kString: def = heap.box(predeclaredType("string"), args[1]); break;
      case Default::kAny: def = args[1]; break;
      case Default::kBool:
        // BoolParam(name, true) therefore stores the text "true", not a boolean, which agrees with
        // the string value type given to kBoolParam.
        def = heap.box(predeclaredType("string"), Value::string(args[1].asBool() ? "true" : "false"));
        break;
    }
    r->field(fieldOf(desc, "DefaultValue")) = def;
    r->field(fieldOf(desc, "ValueType")) = Value::string(valueType_);
    // Without a ParamEnum option the list stays empty but not nil, unlike the nil slice a zero
    // Param would have.
    r->field(fieldOf(desc, "OptionValue")) = heap.newSlice(0, 0, Value::string(""));
    r->field(fieldOf(desc, "Customize")) = Value::boolean(true);
    r->field(fieldOf(desc, "ParamType")) = Value::string(kParamTypeWorkflow);

    // Options see the parameter through a pointer, as `func(*Param)` does.
    Value* cell = heap.newCell(param);
    // All options receive this one pointer, so each sees the changes made by those before it.
    Value pointer = Value::pointer(cell);
    // The first nil or failing option ends the call with its error, and results[0] is then left
    // unwritten.
    for (const Value& option : args[2].elements()) {
      const Callable* fn = option.asFunc();
      if (fn == nullptr) return nilDereference();
      // An option returns nothing, hence the empty result span; implementations must not write to
      // it.
      if (Error e = fn->call(ctx, std::span<const Value>(&pointer, 1), {})) return e;
    }
    // The copy separates the returned parameter from the cell, so an option that kept its pointer
    // cannot change the result afterwards.
    results[0] = heap.copy(*cell);
    return {};
  }

 private:
  // A view does not own its text, so the constructor must be given text that outlives this object,
  // such as the kValueType constants.
  std::string_view valueType_;
  Default default_;
};

// The ParamOption closures: set one field of the *Param they are given.
class SetParamField final : public Callable {
 public:
  // The field index is looked up once here, not at each application. The name must be a field of
  // Param: fieldIndex reports an unknown name as -1, which fieldOf would turn into a huge unsigned
  // index.
  SetParamField(std::string_view field, Value value, bool copyList)
      : field_(fieldOf(describe<Param>(), field)), value_(value), copyList_(copyList) {}

  Error call(CallContext& ctx, std::span<const Value> args, std::span<Value>) const override {
    // The pointer is tested before it is followed, so both a nil *Param and a cell without a
    // record end in the Go panic error.
    Value* p = args[0].asPointer();
    if (p == nullptr || p->asStruct() == nullptr) return nilDereference();
    // Each parameter gets its own copy of an option list.
    p->asStruct()->field(field_) = copyList_ ? copySlice(ctx.heap(), value_) : value_;
    return {};
  }

 private:
  uint32_t field_;
  // Held for as long as the option exists, since one option may be applied to several parameters.
  Value value_;
  // Set for list values only. Texts and booleans are stored directly.
  bool copyList_;
};

// Returns a closure and touches no parameter yet; Description is written when a parameter
// constructor calls the option.
Error paramDesc(CallContext& ctx, std::span<const Value> args, std::span<Value> results) {
  results[0] = Value::func(ctx.heap().make<SetParamField>("Description", args[0], false));
  return {};
}

// Takes no arguments: using the option at all means true, and leaving it out keeps the zero value
// of Required.
Error paramRequired(CallContext& ctx, std::span<const Value>, std::span<Value> results) {
  results[0] = Value::func(ctx.heap().make<SetParamField>("Required", Value::boolean(true), false));
  return {};
}

// Copies the list twice in all: once here, and once more per parameter through copyList. If one
// option is passed to p1 and p2, changing an element of p1's list leaves both p2 and the option as
// they were.
Error paramEnum(CallContext& ctx, std::span<const Value> args, std::span<Value> results) {
  // The values are copied now, so later changes to the caller's list do not
  // reach the option.
  Value values = copySlice(ctx.heap(), args[0]);
  // The final true asks for the copy per parameter; with false, all parameters built with this
  // option would share one list.
  results[0] = Value::func(ctx.heap().make<SetParamField>("OptionValue", values, true));
  return {};
}

Error paramMultiple(CallContext& ctx, std::span<const Value>, std::span<Value> results) {
  results[0] = Value::func(ctx.heap().make<SetParamField>("Multiple", Value::boolean(true), false));
  return {};
}

// json.Number shares the representation of its underlying string.
Error exactNumber(CallContext&, std::span<const Value> args, std::span<Value> results) {
  // The text is neither parsed nor normalised, so "1.50" keeps its trailing zero.
  results[0] = args[0];
  return {};
}

// One class serves all the reference functions, which differ only in prefix. With the workflow
// prefix, "biz_date" becomes "[WORKFLOW_PARAMS.biz_date]".
class RefFunction final : public Callable {
 public:
  constexpr explicit RefFunction(std::string_view prefix) : prefix_(prefix) {}
  Error call(CallContext& ctx, std::span<const Value> args, std::span<Value> results) const override {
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
  // configField must name a pointer field of WfNode, because call stores a pointer to the
  // configuration there. raw selects the shorter argument list.
  constexpr NodeConstructor(std::string_view nodeType, std::string_view configField, bool raw)
      : nodeType_(nodeType), configField_(configField), raw_(raw) {}

  Error call(CallContext& ctx, std::span<const Value> args, std::span<Value> results) const override {
    Heap& heap = ctx.heap();
    const RecordDesc& desc = describe<WfNode>();
    // These indices are the same for every node constructor, so they are looked up on the first
    // call and kept. The configuration field differs between objects and must not be cached in a
    // static in the same way.
    static const uint32_t kNodeID = fieldOf(desc, "NodeID");
    static const uint32_t kNodeType = fieldOf(desc, "NodeType");
    static const uint32_t kNodeName = fieldOf(desc, "NodeName");
    static const uint32_t kDepsList = fieldOf(desc, "DepsList");
    Value node = heap.newStruct(desc.layout);
    Record* r = node.asStruct();
    r->field(kNodeID) = args[0];
    r->field(kNodeType) = Value::string(nodeType_);
    // The configuration is copied, so later changes to the caller's
    // variable do not reach the node; the dependency list is kept as given.
    Value config = raw_ ? heap.newStruct(describe<RawConfig>().layout) : heap.copy(args[2]);
    // Only this configuration field is set; the other configuration pointers stay nil from
    // newStruct.
    r->field(fieldOf(desc, configField_)) = Value::pointer(heap.newCell(config));
    // RawTask has no name argument, so its NodeName remains the empty text.
    if (!raw_) r->field(kNodeName) = args[1];
    // The list is the last argument in both forms: index 1 after (id), index 3 after (id, name,
    // config).
    r->field(kDepsList) = raw_ ? args[1] : args[3];
    // Nodes are handed out as pointers so that a dependency and the workflow's node list can refer
    // to the very same node.
    results[0] = Value::pointer(heap.newCell(node));
    return {};
  }

 private:
  std::string_view nodeType_;
  std::string_view configField_;
  bool raw_;
};

// Makes a Dep record, returned by value, that points at the upstream node. The three instances
// differ only in the condition text.
class DepConstructor final : public Callable {
 public:
  constexpr explicit DepConstructor(std::string_view condition) : condition_(condition) {}
  Error call(CallContext& ctx, std::span<const Value> args, std::span<Value> results) const override {
    const RecordDesc& desc = describe<Dep>();
    static const uint32_t kNode = fieldOf(desc, "Node");
    static const uint32_t kCondition = fieldOf(desc, "Condition");
    Value dep = ctx.heap().newStruct(desc.layout);
    // The pointer is stored as given, without a nil check, so the Dep shares the node instead of
    // copying it.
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
  // Length and capacity are both N, so each element exists before the loop assigns it.
  Value list = heap.newSlice(N, N, Value::string(""));
  for (size_t i = 0; i < N; ++i) list.elements()[i] = Value::string(items[i]);
  return list;
}

// Each call builds a new list, so a script that changes its list does not affect the one made for
// another interpreter.
Value validNodeTypes(Heap& heap) { return textList(heap, ValidNodeTypes); }
Value validDependencyConditions(Heap& heap) { return textList(heap, ValidDependencyConditions); }
Value validUpdateModes(Heap& heap) { return textList(heap, ValidUpdateModes); }

// ---- The table ----

const NativeFunction kNewWorkflow(newWorkflow);
const ParamConstructor kStringParam(kValueTypeString, ParamConstructor::Default::kString);
const ParamConstructor kNumberParam(kValueTypeNumber, ParamConstructor::Default::kAny);
// The value type is string, not a boolean type, because kBool stores the default as text.
const ParamConstructor kBoolParam(kValueTypeString, ParamConstructor::Default::kBool);
const ParamConstructor kDateParam(kValueTypeDate, ParamConstructor::Default::kString);
// Times share the date value type; DateParam and TimeParam build identical parameters from
// identical arguments.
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
// Both dataflow constructors fill the Dataflow field, so only NodeType tells the two kinds of node
// apart.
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

using go::HostSymbol;

// The order of the entries is part of the package description, so a new name belongs in its group
// at its declared place.
std::vector<HostSymbol> buildSymbols() {
  std::vector<HostSymbol> out;
  // Types, in the package's order: the records with ParamOption after
  // Param, then the named text types.
  for (const RecordDesc* desc : dslRecords()) {
    // The symbol gets the address of the descriptor's own layout, so records made through it can
    // be matched to their descriptor by that address.
    out.push_back(HostSymbol::makeType(desc->name, desc->goStructType(), &desc->layout));
    // ParamOption is a function type without a RecordDesc, so the loop has to insert it by hand.
    if (desc->name == "Param") out.push_back(HostSymbol::makeType("ParamOption", "func(*Param)"));
  }
  out.push_back(HostSymbol::makeType("NodeType", "string"));
  out.push_back(HostSymbol::makeType("DependencyCondition", "string"));
  out.push_back(HostSymbol::makeType("UpdateMode", "string"));

  out.push_back(HostSymbol::makeConst("TypeDataflow", "NodeType", TypeDataflow));
  out.push_back(HostSymbol::makeConst("TypeDBDataflow", "NodeType", TypeDBDataflow));
  out.push_back(HostSymbol::makeConst("TypePython", "NodeType", TypePython));
  out.push_back(HostSymbol::makeConst("TypeRaw", "NodeType", TypeRaw));
  out.push_back(HostSymbol::makeConst("TypeSubWorkflow", "NodeType", TypeSubWorkflow));
  out.push_back(HostSymbol::makeConst("TypeDataset", "NodeType", TypeDataset));
  out.push_back(HostSymbol::makeConst("TypeShell", "NodeType", TypeShell));
  out.push_back(HostSymbol::makeConst("TypeHTTP", "NodeType", TypeHTTP));
  out.push_back(HostSymbol::makeConst("TypeSQL", "NodeType", TypeSQL));
  out.push_back(HostSymbol::makeConst("TypeParamAssign", "NodeType", TypeParamAssign));
  out.push_back(HostSymbol::makeConst("TypeSwitch", "NodeType", TypeSwitch));
  out.push_back(HostSymbol::makeConst("TypeLoop", "NodeType", TypeLoop));
  out.push_back(HostSymbol::makeConst("CondSuccess", "DependencyCondition", CondSuccess));
  out.push_back(HostSymbol::makeConst("CondFailure", "DependencyCondition", CondFailure));
  out.push_back(HostSymbol::makeConst("CondAll", "DependencyCondition", CondAll));
  out.push_back(HostSymbol::makeConst("UpdateModeOVERWRITE", "UpdateMode", UpdateModeOVERWRITE));
  out.push_back(HostSymbol::makeConst("UpdateModeAPPEND", "UpdateMode", UpdateModeAPPEND));

  // Variables are given a function that creates the list, not a finished list, because list values
  // live on a particular heap.
  out.push_back(HostSymbol::makeVar("ValidNodeTypes", "[]NodeType", validNodeTypes));
  out.push_back(HostSymbol::makeVar("ValidDependencyConditions", "[]DependencyCondition", validDependencyConditions));
  out.push_back(HostSymbol::makeVar("ValidUpdateModes", "[]UpdateMode", validUpdateModes));

  out.push_back(HostSymbol::makeFunc("NewWorkflow", "func(nodes ...*WfNode) Workflow", kNewWorkflow));
  out.push_back(HostSymbol::makeFunc("StringParam", "func(name string, defaultValue string, opts ...ParamOption) Param",
                           kStringParam));
  out.push_back(HostSymbol::makeFunc("NumberParam", "func(name string, defaultValue any, opts ...ParamOption) Param",
                           kNumberParam));
  out.push_back(HostSymbol::makeFunc("BoolParam", "func(name string, defaultValue bool, opts ...ParamOption) Param",
                           kBoolParam));
  out.push_back(HostSymbol::makeFunc("DateParam", "func(name string, defaultValue string, opts ...ParamOption) Param",
                           kDateParam));
  out.push_back(HostSymbol::makeFunc("TimeParam", "func(name string, defaultValue string, opts ...ParamOption) Param",
                           kTimeParam));
  out.push_back(HostSymbol::makeFunc("ExactNumber", "func(s string) json.Number", kExactNumber));
  out.push_back(HostSymbol::makeFunc("ParamDesc", "func(desc string) ParamOption", kParamDesc));
  out.push_back(HostSymbol::makeFunc("ParamRequired", "func() ParamOption", kParamRequired));
  out.push_back(HostSymbol::makeFunc("ParamEnum", "func(values ...string) ParamOption", kParamEnum));
  out.push_back(HostSymbol::makeFunc("ParamMultiple", "func() ParamOption", kParamMultiple));
  out.push_back(HostSymbol::makeFunc("ParamRef", "func(name string) string", kParamRef));
  out.push_back(HostSymbol::makeFunc("DynamicParamRef", "func(name string) string", kDynamicParamRef));
  out.push_back(HostSymbol::makeFunc("DataDrivenParamRef", "func(name string) string", kDataDrivenParamRef));
  out.push_back(HostSymbol::makeFunc("BuiltinParamRef", "func(name string) string", kBuiltinParamRef));
  struct NodeFn {
    std::string_view name;
    // An empty text marks the form without name and configuration, as for RawTask.
    std::string_view config;
    const NodeConstructor& fn;
  };
  // SubTaskNode is a second name for SubWorkflowNode: both entries use the same object and produce
  // the same node type.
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
    // For SQLNode this gives "func(id string, name string, cfg SQLConfig, deps ...Dep) *WfNode".
    // An entry's empty config must go together with a constructor made with raw set, or the
    // arguments would be read from the wrong positions.
    std::string signature = n.config.empty()
                                ? std::string("func(id string, deps ...Dep) *WfNode")
                                : "func(id string, name string, cfg " + std::string(n.config) + ", deps ...Dep) *WfNode";
    out.push_back(HostSymbol::makeFunc(n.name, std::move(signature), n.fn));
  }
  out.push_back(HostSymbol::makeFunc("After", "func(node *WfNode) Dep", kAfter));
  out.push_back(HostSymbol::makeFunc("AfterFailure", "func(node *WfNode) Dep", kAfterFailure));
  out.push_back(HostSymbol::makeFunc("AfterAny", "func(node *WfNode) Dep", kAfterAny));
  return out;
}

}  // namespace

const go::HostPackage& dslPackage() {
  // Built on the first call and kept until the program ends, so the returned reference and
  // pointers to its symbols stay valid. C++ makes this initialisation happen once even when
  // threads race to it.
  static const go::HostPackage package{
      .path = kDSLImportPath,
      .name = kDSLPackageName,
      .scripts = "workflow scripts",
      .symbols = buildSymbols(),
      .hiddenTypes = {{"encoding/json", "Number", "json.Number", "string"}},
  };
  return package;
}

}  // namespace pivrawf::wfdsl
