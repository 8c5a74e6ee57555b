// Two-way overlays of engine definition items.
//
// A task, parameter or dataflow record built from the workspace states only
// what the local sources model; the platform's record of the same item also
// carries server-managed members (identifiers, versions, output bindings
// written back by runs). The overlays here complete a local item with the
// members of its server (or base) counterpart while letting everything the
// local side states win. Nothing here modifies its inputs.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"

namespace pivrawf::wfmodel {

// Two values are equivalent when their canonical JSON encodings (object
// keys sorted, numbers in their literal text, strings as JSON writes them)
// are equal byte for byte. A value that cannot be encoded (a number whose
// text is no JSON number) is equivalent to nothing, not even itself.
bool jsonEquivalent(const json::Value& a, const json::Value& b);
bool jsonEquivalent(const json::Object& a, const json::Object& b);

// A deep copy of `object` made by encoding and decoding it losslessly, so
// records become generic (sorted) objects; an empty object when that fails.
json::Object cloneJSONMap(const json::Object& object);

// Overlay of `over` on `under`: members of `under` stay, members of `over`
// win; objects on both sides merge recursively, arrays on both sides merge
// with mergeObjectSlice, any other `over` value (null included) replaces.
json::Object DeepMergeMap(const json::Object& under, const json::Object& over);

// The elements of `over`, in its order, each object completed by its
// counterpart in `under`: the first object of `under` with the same element
// identity (the first of id, outputDsName, paramName, nextNode, prop, name,
// dirId that is a non-empty string, together with that member's name), or,
// for an element without identity, the object at the same position.
json::Array mergeObjectSlice(const json::Array& under, const json::Array& over);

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

// The overlay of one member: DeepMergeMap for two objects, mergeObjectSlice
// for two arrays, else `over`.
json::Value overlayValue(const json::Value& under, const json::Value& over);
// Whether overlayValue(under, over) is equivalent to `target`.
bool overlayEquivalent(const json::Value& under, const json::Value& over, const json::Value& target);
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
