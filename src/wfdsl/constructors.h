// The DSL's constructors for C++ callers that build a model directly
// (tests, generated workflows), and the few helpers shared with the
// functions `workflow.go` calls through the interpreter (symbols.h).
//
// Both sets follow the same rules: a parameter starts with its name,
// default and value type, an empty (not absent) OptionValue, Customize
// true and ParamType "WORKFLOW", then its options apply in order; a node
// constructor copies its configuration into the new node and stores the
// dependency list unchanged.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wfdsl/model.h"

namespace pivrawf::wfdsl {

inline constexpr std::string_view kValueTypeString = "STRING";
inline constexpr std::string_view kValueTypeNumber = "NUMBER";
inline constexpr std::string_view kValueTypeDate = "DATE";
inline constexpr std::string_view kParamTypeWorkflow = "WORKFLOW";

// Prefixes of the bracketed parameter references ("[WORKFLOW_PARAMS.x]").
inline constexpr std::string_view kWorkflowParamsPrefix = "WORKFLOW_PARAMS";
inline constexpr std::string_view kDynamicParamsPrefix = "DYNAMIC_PARAMS";
inline constexpr std::string_view kDataDrivenParamsPrefix = "DATADRIVEN_PARAMS";
inline constexpr std::string_view kBuiltinParamsPrefix = "BUILTIN_PARAMS";

// "[" + prefix + "." + name + "]".
std::string bracketParamRef(std::string_view prefix, std::string_view name);

using ParamOption = std::function<void(Param&)>;

Param StringParam(std::string name, std::string defaultValue, std::initializer_list<ParamOption> options = {});
Param NumberParam(std::string name, AnyValue defaultValue, std::initializer_list<ParamOption> options = {});
// Value type "STRING" with the default "true" or "false".
Param BoolParam(std::string name, bool defaultValue, std::initializer_list<ParamOption> options = {});
Param DateParam(std::string name, std::string defaultValue, std::initializer_list<ParamOption> options = {});
// Value type "DATE" as well.
Param TimeParam(std::string name, std::string defaultValue, std::initializer_list<ParamOption> options = {});

// A number that keeps its exact decimal text (0.10 stays 0.10).
AnyValue ExactNumber(std::string literal);

ParamOption ParamDesc(std::string description);
ParamOption ParamRequired();
// Sets OptionValue to a copy of the values.
ParamOption ParamEnum(std::vector<std::string> values);
ParamOption ParamMultiple();

std::string ParamRef(std::string_view name);            // "[WORKFLOW_PARAMS.<name>]"
std::string DynamicParamRef(std::string_view name);     // "[DYNAMIC_PARAMS.<name>]"
std::string DataDrivenParamRef(std::string_view name);  // "[DATADRIVEN_PARAMS.<name>]"
std::string BuiltinParamRef(std::string_view name);     // "[BUILTIN_PARAMS.<name>]"

// Node constructors return the node by value; store it with Workflow::add
// (listed) or Workflow::adopt (reachable through dependencies only).
WfNode DataflowNode(std::string id, std::string name, DataflowConfig config, Slice<Dep> deps = {});
WfNode DBDataflowNode(std::string id, std::string name, DataflowConfig config, Slice<Dep> deps = {});
WfNode PythonNode(std::string id, std::string name, PythonConfig config, Slice<Dep> deps = {});
// Type "RAW" with an empty display name and an empty RawConfig.
WfNode RawTask(std::string id, Slice<Dep> deps = {});
WfNode SubWorkflowNode(std::string id, std::string name, SubWorkflowConfig config, Slice<Dep> deps = {});
WfNode SubTaskNode(std::string id, std::string name, SubWorkflowConfig config, Slice<Dep> deps = {});
WfNode DatasetNode(std::string id, std::string name, DatasetConfig config, Slice<Dep> deps = {});
WfNode ShellNode(std::string id, std::string name, ShellConfig config, Slice<Dep> deps = {});
WfNode HTTPNode(std::string id, std::string name, HTTPConfig config, Slice<Dep> deps = {});
WfNode SQLNode(std::string id, std::string name, SQLConfig config, Slice<Dep> deps = {});
WfNode ParameterAssignmentNode(std::string id, std::string name, ParameterAssignmentConfig config,
                               Slice<Dep> deps = {});
WfNode SwitchNode(std::string id, std::string name, SwitchConfig config, Slice<Dep> deps = {});
WfNode LoopNode(std::string id, std::string name, LoopConfig config, Slice<Dep> deps = {});

Dep After(WfNode* upstream);         // condition "SUCCESS"
Dep AfterFailure(WfNode* upstream);  // condition "FAILURE"
Dep AfterAny(WfNode* upstream);      // condition "ALL"

// For a mode in ValidUpdateModes, "UpdateMode" followed by the mode without
// "_" ("UpdateModeOVERWRITE"); otherwise nothing. Used when rendering
// workflow.go.
std::optional<std::string> UpdateModeConstName(std::string_view mode);

}  // namespace pivrawf::wfdsl
