// The compatibility preflight of a manual run on the 8.2.0 engine.
//
// A manual run executes a definition snapshot that is not always the one
// the user expects: a plain run executes the current draft when one
// exists. Before a run starts, this preflight proves which snapshot the
// engine will execute (the current draft with --draft, else the strictly
// published version), selects the tasks to run, checks their types, their
// datasets and their Python output bindings, and does the same for every
// workflow they call as a sub-workflow, refusing cycles. It only reads.
//
// Sub-workflows are checked once per preflight: a workflow reached on two
// branches is not read and checked again (its first outcome stands), so a
// graph where each workflow calls the next one twice costs one check per
// workflow, not 2^depth.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "bindings/bound_outputs.h"
#include "clifetch/types.h"
#include "wfmodel/state.h"

namespace pivrawf::release820 {

// Whether a SUB_PROCESS task calls a PROCESS sub-workflow, and which.
struct ChildProcessRef {
  bool isProcess = false;
  std::string workflowID;
};
Result<ChildProcessRef> release820ChildProcessRef(const json::Value& task);

// The object elements of `tasks` in the record's definition; none fails.
Result<json::Array> release820TasksFromSnapshot(std::string_view workflowID, const json::Object& record);

// The tasks whose trimmed name is among `names` (blank names ignored), in
// task order; names without a task fail, listed sorted.
Result<json::Array> selectRelease820Tasks(std::string_view workflowID, const json::Array& tasks,
                                          const std::vector<std::string>& names);

// The checks of one task set: task types, dataset nodes, parameter
// assignments. The task-type rule is the exporter's and is passed in.
using TaskTypeCheck = std::function<Error(const json::Array& tasks)>;

struct ManualRunSnapshot {
  json::Array tasks;     // every task of the snapshot the engine will execute
  json::Object snapshot; // that snapshot (a select-by-id or version record)
};

// One preflight: the reads it made and the sub-workflows it checked.
class Release820Preflight {
 public:
  // `prefetch`, when set, is handed the GET paths of the sub-workflow reads
  // a step is about to make, so that they can travel in one batch.
  Release820Preflight(clifetch::apiDoer& client, TaskTypeCheck taskTypes,
                      std::function<void(const std::vector<std::string>&)> prefetch = {});

  Error validateRelease820TaskSet(const json::Array& tasks);

  // The manual-run preflight. `state` may be null (then the binding origins
  // and the instance-verified policy are not checked); `pending` may be
  // null.
  Result<ManualRunSnapshot> validateRelease820ManualProcessSnapshotWithPendingPolicy(
      std::string_view workflowID, bool draft, const bindings::outputBindingPolicy* pending,
      const wfmodel::WorkflowState* state, const std::vector<std::string>& names);

  // A called workflow, checked recursively. `visiting` holds the workflows
  // on the current call path.
  Error validateRelease820ProcessTasksRecursive(std::string_view workflowID, std::set<std::string>& visiting,
                                                bool useCurrentDefinition, const std::vector<std::string>& names);

  // How many sub-workflows were checked (each once).
  size_t checkedWorkflows() const { return checked_.size(); }

 private:
  Error validateChildren(const json::Array& runSet, std::set<std::string>& visiting);

  clifetch::apiDoer& client_;
  TaskTypeCheck taskTypes_;
  std::function<void(const std::vector<std::string>&)> prefetch_;
  std::map<std::string, Error> checked_;  // workflow id -> outcome of its published check
};

// The tasks of a workflow's published snapshot, and of its current
// definition (draft or not).
Result<json::Array> fetchRelease820ProcessTasks(clifetch::apiDoer& client, std::string_view workflowID);
Result<json::Array> fetchRelease820CurrentProcessTasks(clifetch::apiDoer& client, std::string_view workflowID);

// A binding check that failed only because the platform's lineage index
// has not caught up with a dataset a completed instance created.
bool isInstanceVerifiedLineageDelay(const Error& err, const wfmodel::WorkflowState* state);

}  // namespace pivrawf::release820
