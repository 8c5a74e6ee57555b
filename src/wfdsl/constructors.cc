/*
 * Builds the Param, Dep and WfNode values of the workflow model. Parameters go through newParam,
 * which fills in the defaults and then runs the options; nodes go through newNode, after which the
 * constructor sets the configuration pointer that goes with its type. Dependencies keep a raw
 * pointer to the upstream node, so that node has to sit at its final address, as returned by
 * Workflow::add or adopt, before After, AfterFailure or AfterAny is called. Names, values and
 * configurations are stored unchecked.
 */
#include "wfdsl/constructors.h"

#include <algorithm>

namespace pivrawf::wfdsl {

namespace {

Param newParam(std::string name, AnyValue defaultValue, std::string_view valueType,
               std::initializer_list<ParamOption> options) {
  Param p;
  p.Name = std::move(name);
  p.DefaultValue = std::move(defaultValue);
  p.ValueType = std::string(valueType);
  // A default Slice is nil, which readers can tell from an empty list, so the empty list is set
  // explicitly.
  p.OptionValue = Slice<std::string>::makeEmpty();
  p.Customize = true;
  p.ParamType = std::string(kParamTypeWorkflow);
  // Options run last, so they can override the values above. An empty std::function in the list
  // throws std::bad_function_call.
  for (const ParamOption& option : options) option(p);
  return p;
}

// Leaves every configuration pointer null; the caller fills the one that matches the type. A nil
// deps list stays nil.
WfNode newNode(std::string id, std::string name, std::string_view type, Slice<Dep> deps) {
  WfNode n;
  n.NodeID = std::move(id);
  n.NodeName = std::move(name);
  n.NodeType = std::string(type);
  n.DepsList = std::move(deps);
  return n;
}

// Takes no ownership and accepts null; the node must outlive any use of the Dep.
Dep dep(WfNode* upstream, std::string_view condition) { return Dep{upstream, std::string(condition)}; }

}  // namespace

std::string bracketParamRef(std::string_view prefix, std::string_view name) {
  std::string out;
  // The 3 covers '[', '.' and ']': WORKFLOW_PARAMS (15) and x (1) need 19 characters. The name is
  // not escaped.
  out.reserve(prefix.size() + name.size() + 3);
  out += '[';
  out += prefix;
  out += '.';
  out += name;
  out += ']';
  return out;
}

Param StringParam(std::string name, std::string defaultValue, std::initializer_list<ParamOption> options) {
  return newParam(std::move(name), AnyValue::string(std::move(defaultValue)), kValueTypeString, options);
}

Param NumberParam(std::string name, AnyValue defaultValue, std::initializer_list<ParamOption> options) {
  return newParam(std::move(name), std::move(defaultValue), kValueTypeNumber, options);
}

Param BoolParam(std::string name, bool defaultValue, std::initializer_list<ParamOption> options) {
  // The default is stored as text, so it equals AnyValue::string("true") and not
  // AnyValue::boolean(true).
  return newParam(std::move(name), AnyValue::string(defaultValue ? "true" : "false"), kValueTypeString, options);
}

Param DateParam(std::string name, std::string defaultValue, std::initializer_list<ParamOption> options) {
  return newParam(std::move(name), AnyValue::string(std::move(defaultValue)), kValueTypeDate, options);
}

Param TimeParam(std::string name, std::string defaultValue, std::initializer_list<ParamOption> options) {
  return newParam(std::move(name), AnyValue::string(std::move(defaultValue)), kValueTypeDate, options);
}

// Any text is accepted here; a malformed literal such as 1.5x shows up as an error only in
// AnyValue::toJSON.
AnyValue ExactNumber(std::string literal) { return AnyValue::number(std::move(literal)); }

ParamOption ParamDesc(std::string description) {
  // The captured text is copied on each call, not moved out, so one option can serve several
  // parameters.
  return [description = std::move(description)](Param& p) { p.Description = description; };
}

ParamOption ParamRequired() {
  return [](Param& p) { p.Required = true; };
}

ParamOption ParamEnum(std::vector<std::string> values) {
  return [values = std::move(values)](Param& p) { p.OptionValue = Slice<std::string>(values); };
}

ParamOption ParamMultiple() {
  return [](Param& p) { p.Multiple = true; };
}

std::string ParamRef(std::string_view name) { return bracketParamRef(kWorkflowParamsPrefix, name); }
std::string DynamicParamRef(std::string_view name) { return bracketParamRef(kDynamicParamsPrefix, name); }
std::string DataDrivenParamRef(std::string_view name) { return bracketParamRef(kDataDrivenParamsPrefix, name); }
std::string BuiltinParamRef(std::string_view name) { return bracketParamRef(kBuiltinParamsPrefix, name); }

WfNode DataflowNode(std::string id, std::string name, DataflowConfig config, Slice<Dep> deps) {
  WfNode n = newNode(std::move(id), std::move(name), TypeDataflow, std::move(deps));
  // The node gets its own DataflowConfig, so later edits to the caller's copy do not reach it.
  n.Dataflow = std::make_shared<DataflowConfig>(std::move(config));
  return n;
}

WfNode DBDataflowNode(std::string id, std::string name, DataflowConfig config, Slice<Dep> deps) {
  // Uses the same Dataflow field as DataflowNode, so only NodeType tells the two apart.
  WfNode n = newNode(std::move(id), std::move(name), TypeDBDataflow, std::move(deps));
  n.Dataflow = std::make_shared<DataflowConfig>(std::move(config));
  return n;
}

WfNode PythonNode(std::string id, std::string name, PythonConfig config, Slice<Dep> deps) {
  WfNode n = newNode(std::move(id), std::move(name), TypePython, std::move(deps));
  n.Python = std::make_shared<PythonConfig>(std::move(config));
  return n;
}

WfNode RawTask(std::string id, Slice<Dep> deps) {
  WfNode n = newNode(std::move(id), "", TypeRaw, std::move(deps));
  // RawConfig has no fields; it is still allocated so that a raw node, too, has a non-null
  // configuration pointer.
  n.Raw = std::make_shared<RawConfig>();
  return n;
}

WfNode SubWorkflowNode(std::string id, std::string name, SubWorkflowConfig config, Slice<Dep> deps) {
  WfNode n = newNode(std::move(id), std::move(name), TypeSubWorkflow, std::move(deps));
  n.SubWorkflow = std::make_shared<SubWorkflowConfig>(std::move(config));
  return n;
}

WfNode SubTaskNode(std::string id, std::string name, SubWorkflowConfig config, Slice<Dep> deps) {
  // Yields the same node as SubWorkflowNode, type SUB_WORKFLOW included.
  return SubWorkflowNode(std::move(id), std::move(name), std::move(config), std::move(deps));
}

WfNode DatasetNode(std::string id, std::string name, DatasetConfig config, Slice<Dep> deps) {
  WfNode n = newNode(std::move(id), std::move(name), TypeDataset, std::move(deps));
  n.Dataset = std::make_shared<DatasetConfig>(std::move(config));
  return n;
}

WfNode ShellNode(std::string id, std::string name, ShellConfig config, Slice<Dep> deps) {
  WfNode n = newNode(std::move(id), std::move(name), TypeShell, std::move(deps));
  n.Shell = std::make_shared<ShellConfig>(std::move(config));
  return n;
}

WfNode HTTPNode(std::string id, std::string name, HTTPConfig config, Slice<Dep> deps) {
  WfNode n = newNode(std::move(id), std::move(name), TypeHTTP, std::move(deps));
  // Copying an HTTPConfig copies its Recursion and Authentication pointers, so nodes built from
  // one config share those objects.
  n.HTTP = std::make_shared<HTTPConfig>(std::move(config));
  return n;
}

WfNode SQLNode(std::string id, std::string name, SQLConfig config, Slice<Dep> deps) {
  WfNode n = newNode(std::move(id), std::move(name), TypeSQL, std::move(deps));
  n.SQL = std::make_shared<SQLConfig>(std::move(config));
  return n;
}

WfNode ParameterAssignmentNode(std::string id, std::string name, ParameterAssignmentConfig config,
                               Slice<Dep> deps) {
  WfNode n = newNode(std::move(id), std::move(name), TypeParamAssign, std::move(deps));
  n.ParameterAssignment = std::make_shared<ParameterAssignmentConfig>(std::move(config));
  return n;
}

WfNode SwitchNode(std::string id, std::string name, SwitchConfig config, Slice<Dep> deps) {
  WfNode n = newNode(std::move(id), std::move(name), TypeSwitch, std::move(deps));
  n.Switch = std::make_shared<SwitchConfig>(std::move(config));
  return n;
}

WfNode LoopNode(std::string id, std::string name, LoopConfig config, Slice<Dep> deps) {
  WfNode n = newNode(std::move(id), std::move(name), TypeLoop, std::move(deps));
  // The Condition pointer is likewise shared between nodes built from one LoopConfig.
  n.Loop = std::make_shared<LoopConfig>(std::move(config));
  return n;
}

Dep After(WfNode* upstream) { return dep(upstream, CondSuccess); }
Dep AfterFailure(WfNode* upstream) { return dep(upstream, CondFailure); }
Dep AfterAny(WfNode* upstream) { return dep(upstream, CondAll); }

std::optional<std::string> UpdateModeConstName(std::string_view mode) {
  // The match is exact and case-sensitive: "overwrite" gives nothing.
  if (std::find(ValidUpdateModes.begin(), ValidUpdateModes.end(), mode) == ValidUpdateModes.end()) {
    return std::nullopt;
  }
  std::string name = "UpdateMode";
  for (char c : mode) {
    // Neither listed mode has an underscore, so OVERWRITE simply becomes UpdateModeOVERWRITE; a
    // listed A_B would become UpdateModeAB.
    if (c != '_') name += c;
  }
  return name;
}

}  // namespace pivrawf::wfdsl
