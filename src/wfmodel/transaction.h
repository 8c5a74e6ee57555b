// Workspace transactions: a change of several workspace files (edit's
// commit, export's artifacts, create's new workspace, save's snapshots)
// that is atomic under errors, SIGINT/SIGTERM and kill -9 at any instant.
//
// Under the state lock, after the revision check and before the first
// workspace file changes, the transaction
//   1. keeps the old version of every file it may replace: a hard link in
//      the `.rollback` folder of a staging directory (a copy where the file
//      system refuses the link), and notes the parent directories it may
//      create;
//   2. writes the journal `._wf_txn.json` atomically: the revision it starts
//      from, the revision it will commit, the files (and whether each
//      existed), the directories and where the old versions are;
//   3. lets the change write the new files (always through WriteAtomic,
//      which replaces a file by a rename and so never touches the old
//      version kept by the link);
//   4. saves `_wf_state.json` with the compare-and-swap: the commit point;
//   5. removes the journal and the old versions.
// A failure or an interrupt before step 4 puts every old version back,
// deletes the files that did not exist and the directories it created,
// then removes the journal. A process that dies at any instant leaves the
// journal behind, and the next command that opens the workspace
// (RecoverWorkspace) decides by the state file: its revision is the one
// the journal commits, so the change is complete and only the clean-up is
// left (roll forward); otherwise the change is undone (roll back).
//
// Staging directories ("<.pivrawf-edit-stage-><key>-<pid>-<start>-XXXXXX")
// carry in their name a key of the workspace and host, and the process id
// and start time of their creator, so that RecoverWorkspace removes the
// ones of its workspace whose creator no longer runs and no others. Edit's
// sits beside the workspace and also holds the staged files; a change that
// brings none gets one inside the workspace (the same file system, so the
// links can be made), removed with the change.
//
// Threading: none. Separate processes are serialised by the state lock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "wfmodel/state.h"

namespace pivrawf::wfmodel {

inline constexpr std::string_view kTransactionJournalFileName = "._wf_txn.json";
inline constexpr std::string_view kStagingRollbackDirName = ".rollback";

// Payload of a transaction error after which the journal stays in place
// (the rollback failed): the staging directory holds old versions that the
// next command puts back, so it must not be deleted.
struct TransactionPending {};

// ---- Staging directories ----

// ".pivrawf-<command>-stage-".
std::string stagingDirPrefix(std::string_view command);

// Makes a new private (0700) staging directory of `command` for the
// canonical workspace `workspaceDir` inside `parentDir`.
Result<std::string> createStagingDir(const std::string& parentDir, std::string_view command,
                                     const std::string& workspaceDir);

// ---- The change ----

struct WorkspaceChange {
  std::string command;  // "edit", "export", "create": named in the journal and in status lines
  // Where the old versions are kept (in its `.rollback`); empty: a staging
  // directory inside the workspace, made and removed by the transaction.
  std::string stagingDir;
  // Run under the lock after the revision check, before anything changes:
  // the workspace-relative paths of every file `apply` may write.
  std::function<Result<std::vector<std::string>>()> files;
  // Writes the new files, only those named by `files`, through WriteAtomic
  // (a file that did not exist may also be written in place).
  std::function<Error()> apply;
  // A target that exists but is not a regular file (one %s: its path); a
  // target that cannot be inspected, or whose old version cannot be kept
  // (%s: its relative path, %w: the cause).
  const char* refusedFormat = "工作区文件必须是普通文件: %s";
  const char* inspectFailedFormat = "检查工作区文件 %s 失败: %w";
  const char* keepFailedFormat = "保留工作区文件 %s 的旧版本失败: %w";
  // Keep each old version under its relative path in `.rollback` (parent
  // folders 0700), as edit's staging directory shows them; otherwise they
  // are kept side by side, which is quicker to set up and remove.
  bool keepOldByPath = false;
};

// SaveWorkflowState with `change` as one transaction (above). On success
// `state.StateRevision` holds the new revision; otherwise the workspace
// files and `state` are as they were. A refused compare-and-swap is
// returned as it is; a failed rollback as "%w；同时回滚 workspace artifact 失败: %v"
// carrying TransactionPending.
Error SaveWorkflowStateInTransaction(const std::string& dir, WorkflowState& state, const WorkspaceChange& change);

// What an interrupt keeps of a workspace at `revision` (0: none yet), as
// the interrupt line says it.
std::string keptWorkspaceNote(const std::string& dir, uint64_t revision);

// ---- Recovery ----

// What every command does before it trusts a workspace: completes or
// undoes the change an interrupted process left in `dir` (skipped while a
// live process holds the lock: its change is still running), deletes the
// temporary files of that change and the staging directories of `dir`
// whose creator no longer runs, and reports what it did in one status line.
// Does nothing for a directory that holds none of these (or does not exist).
Error RecoverWorkspace(const std::string& dir);

}  // namespace pivrawf::wfmodel
