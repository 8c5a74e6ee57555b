// Workflow source import: the inverse of the definition builder.
//
// Import takes the platform's record of a workflow (the payload of
// select-by-id) and renders the local source form: workflow.go, returned as
// text, and the node files under nodes/<nodeId>/ of a staging directory that
// the caller (edit) owns and discards on failure. Node by node it decides
// whether a task can be written with a typed DSL constructor (a structured
// node: configuration as a Go composite literal, bulky text in node files)
// or must be carried through verbatim as RawTask with the whole task object
// in task.json. Nodes are ordered topologically (stable, round-based), named
// n1, n2, ... in that order, and their dependencies become After /
// AfterFailure / AfterAny options.
//
// The filled template is printed in canonical Go layout (what gofmt prints),
// so that later rewrites of workflow.go by the program (SlotID write-back)
// change only what they touch.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "wfexport/build.h"

namespace pivrawf::wfexport {

// A Dataflow or DB Dataflow node whose ETL program edit converts to etl.go.
struct ImportedDataflow {
  std::string NodeID;
  std::string DataflowID;
  std::string Name;          // the node's display name
  std::string DataflowType;  // "DATAFLOW" or "DB_DATAFLOW"
  json::Array Actions;       // the dataflow's ETL actions; empty when the record has none
};

struct ImportResult {
  std::string WorkflowGoSource;                       // the complete workflow.go
  wfexport::Layout Layout;                            // node ID -> canvas position
  std::map<std::string, std::string> NodeDataflows;  // node ID -> dataflow id
  std::vector<ImportedDataflow> Dataflows;            // in statement order
  int NodeCount = 0;
};

// Renders `record` (the select-by-id payload: name, processDefinitionJson
// with tasks, globalParams and locations, locations, dataflowJson) and
// writes the node files into stagingDir. It never writes workflow.go. On
// failure the staging directory keeps whatever node files were written.
Result<ImportResult> Import(const std::string& stagingDir, const json::Object& record);

// ---- The steps, exposed for tests ----

// Import without the final formatting: WorkflowGoSource is the filled
// template as it is.
Result<ImportResult> importUnformatted(const std::string& stagingDir, const json::Object& record);

struct importedDep {
  std::string upstreamID;
  std::string condition;  // "SUCCESS", "FAILURE", "ALL" or whatever the record says
};

struct importedNode {
  const json::Object* task = nullptr;  // points into the record
  std::string id;
  std::string name;
  std::string taskType;  // the task's "type", exactly as stored
  std::vector<importedDep> deps;
  std::string varName;
};

// The dependencies of a task: "preTaskScheduleTypes" when it is a non-empty
// array (upstream by id, else by name; condition "SUCCESS" when empty),
// otherwise "preTasks" (upstream names, condition "SUCCESS"). Upstreams that
// cannot be named are dropped; ids of unknown tasks are kept here.
std::vector<importedDep> parseDeps(const json::Object& task, const std::map<std::string, std::string>& idByName);

// A stable, round-based topological order (indices into `nodes`): each
// round walks the pending nodes in task order and emits every node whose
// upstreams are all emitted, releasing its downstream nodes at once.
// Dependencies on ids that are not in `nodes` are ignored.
Result<std::vector<size_t>> topoSort(const std::vector<importedNode>& nodes);

// Whether the task's params fit the typed configuration of its type
// (SQL, HTTP, LOOP, SHELL, SWITCH, DATASET, PARAMETER_ASSIGNMENT).
bool canStructureTask(std::string_view taskType, const json::Object& params);
// Switch or Loop conditions as stored: a non-empty array of objects that
// the DSL's condition rules accept.
bool validRawSwitchConditions(const json::Value* conditions);
// An http(s) URL with a host and a well-formed query, without user
// information, fragment or sensitive query keys: safe to show in
// workflow.go.
bool safeStructuredHTTPURL(std::string_view rawURL);

// Everything one statement needs besides the node.
struct statementContext {
  std::string stagingDir;
  std::map<std::string, const importedNode*> nodesByID;  // variable names of upstreams
  std::map<std::string, json::Array> dataflowActions;     // dataflow id -> ETL actions
};
// The dependency options: "" or ", After(n1), AfterAny(n2)".
std::string renderDependencyOptions(const importedNode& node, const statementContext& ctx);
// One node's declaration (ending with a line break); writes its node files
// and records Dataflow nodes in `result`.
Result<std::string> buildNodeStatement(const importedNode& node, const statementContext& ctx, ImportResult& result);

// The Params field of the returned Workflow: nil, []Param{} or a list of
// Param literals.
std::string renderWorkflowParams(const json::Value* globalParams);

// Node positions from the record's "locations" (top level first, then the
// definition's).
Layout parseLayout(const json::Object& record);

// The workflow.go template filled in, before canonical formatting.
std::string renderWorkflowFile(std::string_view workflowName, std::string_view statements,
                               std::string_view params, const std::vector<std::string>& varNames);

}  // namespace pivrawf::wfexport
