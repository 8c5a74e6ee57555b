// The node file set of a workspace and the Go configuration literals that
// point at it.
//
// Every node owns nodes/<nodeId>/. Import writes there what the builder
// reads back on export: task.json (the server's complete task, private),
// query.sql, script.sh, HTTP body files, script.py and python.json. The
// configuration literal that workflow.go gets for a structured node names
// the same files (SQLFile, ScriptFile, BodyFile), so the two must agree;
// both are made here.
//
// Literal layouts: a block literal is
//   Type{\n\t\tField1,\n\t\tField2,\n\t}
// (always these indents; the caller formats the whole file afterwards), an
// inline literal is {Field1, Field2}. Secrets never reach workflow.go:
// header and query entries with sensitive names are left out of the maps
// and stay in task.json only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json.h"

namespace pivrawf::wfexport {

// File names inside a node directory.
inline constexpr std::string_view kTaskFileName = "task.json";
inline constexpr std::string_view kQueryFileName = "query.sql";
inline constexpr std::string_view kShellScriptFileName = "script.sh";
inline constexpr std::string_view kPythonScriptFileName = "script.py";
inline constexpr std::string_view kPythonSidecarFileName = "python.json";
inline constexpr std::string_view kJSONBodyFileName = "body.json";
inline constexpr std::string_view kTextBodyFileName = "body.txt";
inline constexpr std::string_view kRecursionBodyFileName = "recursion-body.txt";

// The text of a JSON value: a string as it is, absent or null as empty,
// anything else in its %v form (numbers in their literal text).
std::string stringValue(const json::Value* v);

// ---- File writers (into a workspace or an edit's staging directory) ----

// task.json (0600) and, by type, query.sql (SQL, PARAMETER_ASSIGNMENT;
// 0644), the HTTP body file and recursion-body.txt (0600), script.sh
// (SHELL; 0644).
Error writeStructuredFiles(const std::string& dir, std::string_view nodeID, std::string_view taskType,
                           const json::Object& task, const json::Object& params);
// script.py (0644), then python.json through WritePythonPassthrough.
Error writePythonFiles(const std::string& dir, std::string_view nodeID, const json::Object& params);
// task.json (0600) of a pass-through or sub-workflow node.
Error writeRawTaskFile(const std::string& dir, std::string_view nodeID, const json::Object& task);

// body.json when the main request's body is exactly one JSON value,
// otherwise body.txt (an empty body included).
std::string httpBodyFileName(const json::Object& params);

// ---- Configuration literals ----

struct StructuredConfig {
  std::string constructor;  // SQLNode, HTTPNode, ...; RawTask for an unknown type
  std::string config;       // the block literal; empty for RawTask
};
StructuredConfig renderStructuredConfig(std::string_view taskType, const json::Object& task,
                                        const json::Object& params);

// DataflowConfig{Desc: ..., Retry: ..., TimeoutMinutes: ...} (inline).
std::string renderDataflowConfig(const json::Object& task);
// PythonConfig block; CPU 1 and 2 GB of memory are the defaults and are
// left out.
std::string renderPythonConfig(const json::Object& task, const json::Object& params);
// One element of "outputDatasets" as an inline PythonOutput literal.
std::string renderPythonOutput(const json::Object& output);

// The connection fields of one HTTP request, in order: Method, URL,
// Headers, Query, BodyFile.
std::vector<std::string> renderHTTPConnectionFields(const json::Object& conn, std::string_view bodyFile);
// map[string]string{...} in key order, without sensitive names.
std::string renderHTTPStringMap(const json::Value* v);
// "Retry: RetryConfig{...}" and "TimeoutMinutes: N" when the task turns
// them on.
std::vector<std::string> renderRetryTimeout(const json::Object& task);

// Inline list literals; elements that should be objects and are not are
// skipped.
std::string renderStringList(const json::Value* v);      // []string{...}
std::string renderStringMap(const json::Value* v);       // map[string]string{...}, every key
std::string renderDirEntries(const json::Value* v);      // []DirEntry{...}
std::string renderFieldMappings(const json::Value* v);   // []ParameterFieldMapping{...}
std::string renderSwitchBranches(const json::Value* v);  // []SwitchBranch{...}
std::string renderSwitchConditions(const json::Value* v);  // []SwitchCondition{...}
std::string renderSwitchValues(const json::Value* v);    // []SwitchValue{...}
std::string renderIterateParams(const json::Value* v);   // []LoopIterateParam{...}
std::string renderParamMappings(const json::Value* v);   // []ParamMapping{...}

// The block layout: "<typeName>{" + fields + "}" as described above;
// "<typeName>{}" without fields.
std::string renderBlock(std::string_view typeName, const std::vector<std::string>& fields);

}  // namespace pivrawf::wfexport
