// The definition builder: turns a validated Workflow and the files under
// nodes/<nodeId>/ into the engine's process definition (tasks, global
// parameters, canvas locations, connections) plus the ETL actions of every
// Dataflow node.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "wfdsl/model.h"
#include "wfexport/node_path.h"

namespace pivrawf::wfexport {

// A node's canvas position (JSON "x", "y").
struct Position {
  double X = 0;
  double Y = 0;
  friend bool operator==(const Position&, const Position&) = default;
};
// Node ID -> position, as kept in the workspace's _layout.json.
using Layout = std::map<std::string, Position, std::less<>>;

// One Dataflow or DB Dataflow node with its ETL actions.
struct DataflowExport {
  std::string NodeID;      // "nodeId"
  std::string DataflowID;  // "dataflowId": the platform id of the node's dataflow
  std::string Name;        // "name": the node's display name
  std::string Type;        // "type": "DATAFLOW" or "DB_DATAFLOW"
  json::Array Actions;     // "actions": what the ETL converter produced
};

// What Build returns. (`Result` in Go; renamed here because Result<T> is
// the error-or-value type everywhere in this code base.)
struct BuildResult {
  std::string WorkflowName;
  std::optional<json::Array> GlobalParams;  // absent when the workflow's Params were left unset
  json::Array Tasks;                        // one task object per node, in node order
  json::Value Locations = json::Value::object();  // node ID -> location object
  json::Array Connects;                     // never absent; empty when there are no dependencies
  std::vector<DataflowExport> Dataflows;
};

// Draws a fresh platform id (the workspace id generator).
using IDGenerator = std::function<std::string()>;
// Runs the ETL converter on a Dataflow node directory (nodes/<id>) and
// returns the node's actions.
using DataflowActionExporter = std::function<Result<json::Array>(const std::string& nodeDir)>;

// Everything a task builder needs besides the node.
struct BuildContext {
  std::string workspaceDir;
  std::string ownProcessID;  // the workflow's own process definition id; may be empty
  // node ID -> dataflow id from the workspace state; Build adds an entry for
  // every Dataflow node that has none. May be null.
  std::map<std::string, std::string>* nodeDataflows = nullptr;
  IDGenerator generateID;
  DataflowActionExporter exportActions;
  const Layout* savedLayout = nullptr;  // may be null
  // The workspace's nodes/ directory (a NodesDir's fd()) that node files
  // are read through; -1 reads them by path. Build opens one when it is -1.
  int nodesDirFD = -1;
  // A listing of nodes/ taken ahead (listNodes); Build takes one when null.
  const NodesListing* nodesListing = nullptr;
};

// Builds the definition. RAW nodes take their display name from their
// task.json before validation, so `wf`'s nodes may be renamed. Nothing is
// written; ctx.nodeDataflows may hold ids generated before a failure.
Result<BuildResult> Build(wfdsl::Workflow* wf, const BuildContext& ctx);

// One node's task object: dispatch by node type, then the dependency
// members "preTasks" and "preTaskScheduleTypes".
Result<json::Object> buildTask(const wfdsl::WfNode& node, const BuildContext& ctx);

json::Array buildGlobalParams(const wfdsl::Slice<wfdsl::Param>& params);
// Level by level from the left: x = 200 + 260 * level, y = 160 + 130 * k
// for the k-th ID of the level in byte order; saved positions win.
std::map<std::string, Position> computeLayout(const wfdsl::Workflow& wf, const Layout* saved);

// Every "[WORKFLOW_PARAMS.<name>]" in the encoded task must name a
// declared parameter exactly.
Error validateTaskParamRefs(const json::Value& task, const wfdsl::Slice<wfdsl::Param>& params,
                            std::string_view nodeID);

}  // namespace pivrawf::wfexport
