// Checks that a workspace directory can be trusted before a command acts
// on it, the in-place upgrade of legacy workspaces, and the resolved target
// of a command.
#pragma once

#include <string>

#include "base/error.h"
#include "base/json.h"
#include "wfmodel/snapshot.h"
#include "wfmodel/state.h"

namespace pivrawf::wfmodel {

// Checks a loaded state against its directory: the recorded location, the
// system files (regular, not links, snapshots private), both snapshots and
// their workflow id. A legacy workspace (old schema versions or a recorded
// location not in canonical form) is upgraded in place, once.
Error ValidateWorkspace(const std::string& dir, WorkflowState* state);

// LoadWorkflowState followed by ValidateWorkspace.
Result<WorkflowState> loadValidatedWorkflowState(const std::string& dir);

// For the commands that work on the workspace itself: requires the --dir
// value ("请使用 --dir 指定工作目录") and a valid workspace there ("工作目录无效: %w").
Result<WorkflowState> loadCommandWorkspace(const std::string& dirFlag);

// Rewrites both snapshots at the current schema version, keeping copies of
// the snapshot files and the .gitignore so the change can be undone.
Result<Rollback> prepareLegacySnapshotMigration(const std::string& dir, const ParentSnapshot& parent,
                                                const ParentSnapshot& merge);

// The workflow a command acts on, as printed inside plans.
struct workflowTarget {
  std::string ProcessID;  // "processDefinitionId"
  std::string Name;       // "name", left out when empty
  std::string DomID;      // "domId", left out when empty
  std::string Dir;        // "dir", left out when empty

  json::Value toJSON() const;
};

}  // namespace pivrawf::wfmodel
