// Three-way merges of a workflow definition at save time.
//
// The base is the unredacted merge snapshot (the server's definition as of
// the last import or save), the local side is the workspace's export, the
// server side the record fetched just before saving. Tasks, workflow
// parameters and dataflow records are matched by identity; inside one item
// objects merge key by key and recursively; arrays are compared whole.
// Whatever only one side changed wins; changes on both sides that differ
// are conflicts, reported as messages in the order they arise (items in
// local order, then in server order; keys in ascending order). On a
// conflict the result holds the server's state; callers refuse to save
// when there is any conflict. Nothing here modifies its inputs.
#pragma once

#include <string>
#include <vector>

#include "base/json.h"

namespace pivrawf::wfmodel {

// A local dataflow as exported: its platform id, node name, type
// ("DATAFLOW" or "DB_DATAFLOW") and ETL actions.
struct DataflowActionsExport {
  std::string DataflowID;
  std::string Name;
  std::string Type;
  json::Array Actions;
};

struct ThreeWayMapResult {
  json::Object merged;
  std::vector<std::string> conflicts;
};

// Key-by-key merge of three versions of one object; `path` names the object
// in conflict messages ("task[t1].params").
ThreeWayMapResult mergeThreeWayMap(const json::Object& base, const json::Object& local, const json::Object& server,
                                   const std::string& path);

struct ThreeWayTaskMerge {
  json::Array tasks;      // merged tasks in local order, then the preserved ones
  json::Array preserved;  // server tasks added since the base
  std::vector<std::string> conflicts;
};

ThreeWayTaskMerge MergeTasksThreeWay(const json::Array& server, const json::Array& base, const json::Array& local);

struct ThreeWayNamedMerge {
  json::Array items;                   // merged items in local order, then the preserved ones
  std::vector<std::string> preserved;  // names (or keys) of the preserved server items
  std::vector<std::string> conflicts;
};

// Workflow parameters, matched by `name`.
ThreeWayNamedMerge MergeGlobalParamsThreeWay(const json::Array& server, const json::Array& base,
                                             const json::Array& local);

// Dataflow records (`dataflowJson`), matched by `processDefinitionId`; each
// local export becomes a record through materializeDataflowExport.
ThreeWayNamedMerge MergeDataflowJSONThreeWay(const json::Array& server, const json::Array& base,
                                             const std::vector<DataflowActionsExport>& local);

// The record a local dataflow export stands for: a copy of the base record
// (or a new record) with the node's name and type and the exported actions
// merged into the base's actions.
json::Object materializeDataflowExport(const json::Object* base, const std::string& dataflowID,
                                       const std::string& name, const std::string& type, const json::Array& actions);

}  // namespace pivrawf::wfmodel
