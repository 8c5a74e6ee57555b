// Python output slots and the datasets they are bound to.
//
// A Python node is an engine task of type "SECURE_PYTHON". It writes its
// results through output slots (`params.outputDatasets`), each of which may
// be bound to a platform dataset by its id (`dsId`). This file holds the
// vocabulary every output command shares: the binding key of a slot, the
// dataset id an output declares, explicit unbindings (tombstones), the
// selections of tasks and slots, the three-way dataset probe, and the strict
// reading of a published version's outputs. What the workspace state
// records about each binding, and the gates built on it, live in
// output_binding_origin.h.
//
// Everything here works on decoded JSON: a "tasks" list is the `tasks`
// array of an engine definition; elements that are not objects are skipped.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "clifetch/types.h"

namespace pivrawf::bindings {

// Sets of binding keys, in ascending byte order.
using BindingKeySet = std::set<std::string>;

// ---- Slots and bindings ----

// The task id and the slot id, each trimmed, joined by one NUL character:
// the key of every Python output map of the workspace state.
std::string pythonOutputBindingKey(std::string_view taskID, std::string_view slotID);
// The task id and slot id of a key (the slot id is empty without a NUL).
std::pair<std::string, std::string> splitPythonOutputBindingKey(std::string_view key);

// A task object whose `type` string, trimmed and upper-cased, is
// "SECURE_PYTHON".
bool isPythonTask(const json::Value& task);
// The elements of `params.outputDatasets`; empty when either is absent or
// of another kind.
const json::Array& pythonTaskOutputs(const json::Value& task);
// The `tasks` list of a definition record's `processDefinitionJson`; empty
// when either is absent or of another kind.
const json::Array& processDefinitionTasks(const json::Object& record);

// The trimmed `id` string of a task or an output ("" when not a string).
std::string trimmedID(const json::Value& object);

// The slot id of the output at `index` of task `taskID`, or one of the two
// malformed-output failures ("[output_contract.slot_missing] ...").
Result<std::string> pythonOutputSlotID(std::string_view taskID, size_t index, const json::Value& output);

// The dataset id an output declares: the trimmed top-level `dsId`, else the
// trimmed `dataSource.dsId` (each only when a string); empty means unbound.
// Two different non-empty values fail with "output 顶层 dsId=%s 与
// dataSource.dsId=%s 冲突".
Result<std::string> pythonOutputDatasetID(const json::Value& output);

// An explicit unbinding: the output has a `dsId` member and a `dataSource`
// object with a `dsId` member, both blank (a non-string counts as blank).
// An output that merely lacks the members is not a tombstone.
bool pythonOutputBindingTombstone(const json::Value& output);

// `dataSource.created` when `dataSource` is an object and the member is a
// boolean.
std::optional<bool> pythonOutputCreated(const json::Value& output);

// ---- Selections ----

// The trimmed non-empty ids of the Python tasks (only those whose trimmed
// `name` equals `nodeName` when it is not empty).
BindingKeySet pythonTaskIDs(const json::Array& tasks, std::string_view nodeName);

// The keys of the Python output slots with a non-empty slot id (same name
// filter). With `onlyUnbound`, only outputs whose dataset id is empty and
// determined without failure count.
BindingKeySet pythonOutputSlots(const json::Array& tasks, std::string_view nodeName, bool onlyUnbound);

// The expected outcome of one Python output slot of a run, frozen before
// the run starts; the run and postcondition code fills the remaining
// members. Only the members the binding model reads are listed here.
struct outputPostcondition {
  std::string TaskID;
  std::string TaskName;
  std::string SlotID;
  std::string OutputName;
  std::string BindingMode;  // "CREATE_NEW" or "UPDATE_EXISTING"
  std::string ExpectedDSID;
  std::string ParentDirID;
  std::string UpdateMode;
  json::Value PrimaryKeys;
  std::string BaselineDataToken;
  bool AllowMissingProducer = false;
};

// Completion evidence of one output slot reported by a finished instance.
struct instanceOutputCompletionEvidence {
  std::string DSID;
  std::string CommitToken;
  std::string Status;
};

// The keys of the postconditions whose binding mode is exactly
// "CREATE_NEW" and whose key is among `localKeys`.
BindingKeySet createNewOutputSlots(const std::vector<outputPostcondition>& postconditions,
                                   const BindingKeySet& localKeys);

// Refuses a definition about to be saved that holds Python tasks or slots
// the local exported definition lacks ("[output_binding.provenance_mismatch]
// ...；请重新执行 pivrawf edit"). Malformed outputs fail with the slot
// messages. The first failure ends the check.
Error validateKnownPythonTasksAndSlots(const json::Array& serverTasks, const BindingKeySet& localTaskIDs,
                                       const BindingKeySet& localKeys);

// ---- Dataset probe ----

enum class datasetProbeResult { exists, missing, unknown };

// What one operation learnt about dataset ids. Only exists and missing are
// kept, so an id whose probe could not decide is asked again.
class DatasetProbeCache {
 public:
  struct Entry {
    datasetProbeResult result;
    Error err;  // the not-found failure beside a missing result
  };
  const Entry* find(const std::string& dsID) const;
  void remember(const std::string& dsID, Entry entry);

 private:
  std::map<std::string, Entry> entries_;
};

// GET path of a dataset's detail; the id is escaped as one path segment.
std::string datasetDetailPath(std::string_view dsID);

// Whether a dataset exists: `GET /api/data-source/<dsId>` succeeding is
// exists; a failure that isDatasetNotFoundError accepts is missing; any
// other failure (an envelope error included) is unknown. The failure comes
// back beside missing and unknown.
std::pair<datasetProbeResult, Error> probeDataset(clifetch::apiDoer& client, std::string_view dsID,
                                                  DatasetProbeCache& cache);

// Whether a failure says that dataset `dsID` does not exist: business
// status 1002, or a text that still names the id once request paths that
// merely echo it are masked and that carries HTTP 404, "不存在", "not found"
// or "not_found". With an empty id only business status 1002 counts.
bool isDatasetNotFoundError(const Error& err, std::string_view dsID);

// ---- Strict reading of a published version ----

// One output of a published version as read strictly.
struct strictPublishedPythonOutput {
  std::string DSID;
  bool Bound = false;
  bool Created = false;
  bool Tombstone = false;

  bool operator==(const strictPublishedPythonOutput&) const = default;
};

// The Python outputs of a published definition record by binding key. The
// record must show every task and output completely and every binding
// explicitly (both dataset id members, an explicit `created`); the first
// problem fails the whole read.
Result<std::map<std::string, strictPublishedPythonOutput>> parseStrictPublishedPythonOutputs(
    const json::Object& record);
Result<strictPublishedPythonOutput> parseStrictPublishedPythonOutput(const json::Object& output);

// A member read strictly: absent object or member is ("", false); a string
// is (trimmed, true); any other value fails with "%s 必须是字符串".
struct StrictString {
  std::string value;
  bool present = false;
};
Result<StrictString> strictOptionalString(const json::Object* object, std::string_view name);
// The trimmed value of a present, non-blank string member.
std::optional<std::string> strictNonEmptyString(const json::Object& object, std::string_view name);

}  // namespace pivrawf::bindings
