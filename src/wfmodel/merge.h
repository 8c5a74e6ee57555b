// Two-way overlays of engine definition items.
//
// A task, parameter or dataflow record built from the workspace states only
// what the local sources model; the platform's record of the same item also
// carries server-managed members (identifiers, versions, output bindings
// written back by runs). The overlays here complete a local item with the
// members of its server (or base) counterpart while letting everything the
// local side states win (the overlay itself, json::DeepMergeMap, is
// shared with the definition builder). Nothing here modifies its inputs.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/json_merge.h"

namespace pivrawf::wfmodel {

// Completes a local task with the server's (or the base's) version of it.
// HTTP connection credentials, headers and query parameters are exactly
// what the local task says; output slots keep the server's binding fields
// only while the slot id and the dataset name are unchanged.
json::Object mergeTask(const json::Object& other, const json::Object& local);

// Overlays each local output on the server output of the same trimmed `id`
// when that id is unique on the server and both name the same non-empty
// trimmed `outputDsName`; other local outputs are taken as they are.
json::Array mergeOutputDatasets(const json::Array& server, const json::Array& local);

struct TaskMerge {
  json::Array tasks;      // local tasks completed, then the preserved ones
  json::Array preserved;  // server tasks added since the base
};

// Two-way task merge: every local task in order, completed by the server
// task of the same id; then the server tasks that neither the local nor the
// base side has (added on the server since the base), also returned as
// preserved. Server tasks the base had but the local side dropped are gone.
TaskMerge MergeTasks(const json::Array& server, const json::Array& base, const json::Array& local);

// Messages for dependencies of preserved server tasks that point to no task
// of `all` (by name for preTasks; by id, or by name when the id is empty,
// for preTaskScheduleTypes), at most one per dependency and task.
std::vector<std::string> FindBrokenPreservedDeps(const json::Array& all, const json::Array& preserved);

// ---- Building blocks for comparing a completed local item without
// building it (the three-way merges complete thousands of tasks).

// Where the `params` of mergeTask(other, local) depart from the plain
// overlay of the local params on the other's (the HTTP connection and
// output-slot rules): members replaced by the value given, or removed
// (nothing).
using ParamOverrides = std::map<std::string, std::optional<json::Value>>;
ParamOverrides taskParamOverrides(const json::Object& other, const json::Object& local);
void applyOverrides(json::Object& object, const ParamOverrides& overrides);

// The string `id` of a task object, or empty.
std::string taskID(const json::Value& task);

}  // namespace pivrawf::wfmodel
