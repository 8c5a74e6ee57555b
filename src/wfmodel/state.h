// The workspace state file `_wf_state.json` and its compare-and-swap save.
//
// A workspace is bound to one workflow on the platform and to one absolute
// location on disk. Its state carries a revision: every save reads the
// revision it started from under the lock file `._wf_state.lock` (lock.h)
// and writes that revision plus one, so a save based on an outdated state
// is refused instead of overwriting another process's update. Reads take no
// lock, but a load first completes or undoes a workspace change that an
// interrupted process left behind (transaction.h).
//
// Threading: none inside; separate processes are serialised by the lock
// file. The lock is not re-entrant: code holding it never calls another
// locked operation.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/json.h"
#include "wfmodel/lock.h"

namespace pivrawf::wfmodel {

inline constexpr int64_t kWorkflowStateSchemaVersion = 2;
inline constexpr std::string_view kWorkflowMode = "workflow";

inline constexpr std::string_view kStateFileName = "_wf_state.json";
inline constexpr std::string_view kParentSnapshotFileName = "_parent_snapshot.json";
inline constexpr std::string_view kMergeSnapshotFileName = "_parent_merge_snapshot.json";
inline constexpr std::string_view kWorkflowSourceFileName = "workflow.go";

// The key of a Python output binding: task id and output slot id, each
// trimmed, joined by one NUL character.
std::string bindingKey(std::string_view taskID, std::string_view slotID);

struct WorkflowState {
  int64_t SchemaVersion = 0;   // 2 is current; below is legacy; 3 and above refused
  uint64_t StateRevision = 0;  // 1 after the first save, +1 on every save
  std::string Mode;            // always "workflow"
  std::string ParentProcessID;
  std::string WorkflowName;
  std::string ParentDirID;
  std::map<std::string, std::string> NodeDataflows;  // node id -> dataflow id
  // Python output bindings by binding key (see the output binding model).
  std::map<std::string, std::string> PendingPythonOutputIDs;
  std::map<std::string, std::string> ExplicitPythonOutputIDs;
  std::map<std::string, std::string> InstanceVerifiedPythonOutputIDs;
  std::map<std::string, std::string> UnpublishedPythonOutputIDs;
  std::map<std::string, bool> UnpublishedPythonOutputCreated;
  std::string WorkDir;  // canonical workspace directory at the last save
  bool IsNew = false;   // created locally and never saved to the platform

  // The file form: members in declaration order, empty optional ones left out.
  json::Value toJSON() const;
  static Result<WorkflowState> fromJSON(const json::Value& value);

  bool operator==(const WorkflowState&) const = default;
};

// Reads and checks `_wf_state.json` of `dir` (mode and schema version),
// after RecoverWorkspace.
Result<WorkflowState> LoadWorkflowState(const std::string& dir);

// Compare-and-swap save under the lock. On success `state.StateRevision`
// holds the new revision; when the state is not written (a conflict or a
// failed write) `state` is left as it was.
Error SaveWorkflowState(const std::string& dir, WorkflowState& state);

// Writes other artifacts of the same workspace change and returns how to
// undo them (or an empty function).
using Rollback = std::function<Error()>;
using Prepare = std::function<Result<Rollback>()>;

// As SaveWorkflowState, with `prepare` run under the lock after the
// revision check and before the state is written. When the state write
// then fails (and the state file was not replaced), the prepared artifacts
// are rolled back.
Error SaveWorkflowStateWithPreparation(const std::string& dir, WorkflowState& state, const Prepare& prepare);

// Absolute, symbolic links resolved (kept as is when that fails), cleaned.
Result<std::string> canonicalWorkspaceDir(const std::string& dir);

// Under the lock: the revision the caller's state will be saved with.
Result<uint64_t> nextWorkflowStateRevisionUnlocked(const std::string& dir, const WorkflowState& state);
// Under the lock: the compare-and-swap write.
Error saveWorkflowStateCASUnlocked(const std::string& dir, WorkflowState& state);
// Upgrades the bookkeeping of a legacy state (schema version below 2).
void migrateWorkflowState(WorkflowState& state);

}  // namespace pivrawf::wfmodel
