/*
 * Loads, checks and saves a workspace's JSON state with optimistic concurrency. A load runs
 * recovery, decodes the file and refuses a wrong mode or a newer schema; the caller changes the
 * returned struct and passes it to a save. Both saves canonicalise the directory, take the lock,
 * compare the struct with the file and write the next revision into both. The functions ending in
 * Unlocked take no lock themselves, so they must run inside withWorkflowStateLock.
 */
#include "wfmodel/state.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/signals.h"
#include "base/strings.h"
#include "securefile/write.h"
#include "wfmodel/json_file.h"
#include "wfmodel/struct_decode.h"
#include "wfmodel/transaction.h"

namespace pivrawf::wfmodel {

namespace {

json::Value stringMap(const std::map<std::string, std::string>& m) {
  json::Object o;
  for (const auto& [k, v] : m) o.set(k, v);
  return json::Value(std::move(o));
}

json::Value boolMap(const std::map<std::string, bool>& m) {
  json::Object o;
  for (const auto& [k, v] : m) o.set(k, v);
  return json::Value(std::move(o));
}

std::string statePath(const std::string& dir) { return fs::joinPath(dir, kStateFileName); }

}  // namespace

// Trimming makes " t1 " and "t1" the same task. The NUL keeps pairs apart that plain joining would
// merge, such as "ab" with "c" and "a" with "bc".
std::string bindingKey(std::string_view taskID, std::string_view slotID) {
  std::string key = str::trimSpace(taskID);
  key.push_back('\0');
  key += str::trimSpace(slotID);
  return key;
}

json::Value WorkflowState::toJSON() const {
  json::Object o = json::Object::record();
  o.set("schemaVersion", json::Value::fromInt(SchemaVersion));
  o.set("stateRevision", json::Value::fromUint(StateRevision));
  o.set("mode", Mode);
  o.set("parentProcessId", ParentProcessID);
  if (!WorkflowName.empty()) o.set("workflowName", WorkflowName);
  if (!ParentDirID.empty()) o.set("parentDirId", ParentDirID);
  if (!NodeDataflows.empty()) o.set("nodeDataflows", stringMap(NodeDataflows));
  if (!PendingPythonOutputIDs.empty()) o.set("pendingPythonOutputIds", stringMap(PendingPythonOutputIDs));
  if (!ExplicitPythonOutputIDs.empty()) o.set("explicitPythonOutputIds", stringMap(ExplicitPythonOutputIDs));
  if (!InstanceVerifiedPythonOutputIDs.empty()) {
    o.set("instanceVerifiedPythonOutputIds", stringMap(InstanceVerifiedPythonOutputIDs));
  }
  if (!UnpublishedPythonOutputIDs.empty()) o.set("unpublishedPythonOutputIds", stringMap(UnpublishedPythonOutputIDs));
  if (!UnpublishedPythonOutputCreated.empty()) {
    o.set("unpublishedPythonOutputCreated", boolMap(UnpublishedPythonOutputCreated));
  }
  o.set("workDir", WorkDir);
  o.set("isNew", IsNew);
  return json::Value(std::move(o));
}

// The decoder keeps its first type error and goes on, so one check after the last field covers
// them all.
Result<WorkflowState> WorkflowState::fromJSON(const json::Value& value) {
  WorkflowState s;
  StructDecoder d(value, "WorkflowState");
  d.intField("schemaVersion", s.SchemaVersion);
  d.uint64Field("stateRevision", s.StateRevision);
  d.stringField("mode", s.Mode);
  d.stringField("parentProcessId", s.ParentProcessID);
  d.stringField("workflowName", s.WorkflowName);
  d.stringField("parentDirId", s.ParentDirID);
  d.stringMapField("nodeDataflows", s.NodeDataflows);
  d.stringMapField("pendingPythonOutputIds", s.PendingPythonOutputIDs);
  d.stringMapField("explicitPythonOutputIds", s.ExplicitPythonOutputIDs);
  d.stringMapField("instanceVerifiedPythonOutputIds", s.InstanceVerifiedPythonOutputIDs);
  d.stringMapField("unpublishedPythonOutputIds", s.UnpublishedPythonOutputIDs);
  d.boolMapField("unpublishedPythonOutputCreated", s.UnpublishedPythonOutputCreated);
  d.stringField("workDir", s.WorkDir);
  d.boolField("isNew", s.IsNew);
  if (d.error()) return fail(d.error());
  return s;
}

Result<WorkflowState> LoadWorkflowState(const std::string& dir) {
  // Recovery comes before the read, because an interrupted change may have left the workspace half
  // updated.
  if (Error e = RecoverWorkspace(dir)) return fail(e);
  auto value = readJSON(statePath(dir));
  if (!value) return fail(errorf("读取工作流状态失败: %w", value.error()));
  auto state = WorkflowState::fromJSON(*value);
  if (!state) return fail(errorf("读取工作流状态失败: %w", state.error()));
  if (state->Mode != kWorkflowMode) {
    return fail(Error("此工作目录是旧版单数据流格式，已不再支持；请用 pivrawf edit <workflowId> 在新目录中重新拉取"));
  }
  // Versions 0 to 2 pass. An older state is returned as read and upgraded only by the next save,
  // so callers can meet version 0 or 1.
  if (state->SchemaVersion >= 3) {
    return fail(errorf("工作区 schemaVersion=%d 不受支持（当前版本=%d）；请用 pivrawf edit %s 在新目录中重新拉取",
                       state->SchemaVersion, kWorkflowStateSchemaVersion, state->ParentProcessID));
  }
  // Until a change of this process says otherwise, an interrupt keeps the
  // workspace as it is now.
  if (signals::interruptNote().empty()) {
    auto canonical = canonicalWorkspaceDir(dir);
    signals::setInterruptNote(keptWorkspaceNote(canonical ? *canonical : dir, state->StateRevision));
  }
  return state;
}

Result<std::string> canonicalWorkspaceDir(const std::string& dir) {
  std::string abs = dir;
  if (abs.empty() || abs[0] != '/') {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return fail(fs::pathError("getwd", ".", errno));
    abs = fs::joinPath(cwd, dir);
  } else {
    abs = fs::cleanPath(abs);
  }
  char resolved[PATH_MAX];
  // When the path does not resolve, for example because it does not exist yet, the absolute form
  // is kept; only a failing getcwd is an error.
  if (::realpath(abs.c_str(), resolved) != nullptr) abs = resolved;
  return fs::cleanPath(abs);
}

// Compares the file with the state the caller started from and writes nothing. Identity is checked
// before the revision, so a directory now bound to another workflow is refused even when the
// revision numbers agree.
Result<uint64_t> nextWorkflowStateRevisionUnlocked(const std::string& dir, const WorkflowState& state) {
  auto value = readJSON(statePath(dir));
  if (!value) {
    if (fs::isNotExist(value.error())) {
      // No file and revision 0 means a first save. A higher revision means a file existed earlier,
      // so its absence is a conflict.
      if (state.StateRevision == 0) return 1;
      return fail(Error("[workspace.state_conflict] 工作区状态文件已被并发删除，本次写入已拒绝"));
    }
    return fail(errorf("重读工作区状态失败: %w", value.error()));
  }
  auto current = WorkflowState::fromJSON(*value);
  if (!current) return fail(errorf("重读工作区状态失败: %w", current.error()));
  if (current->Mode != kWorkflowMode || current->ParentProcessID != state.ParentProcessID) {
    return fail(Error("[workspace.state_conflict] 工作区身份已变更，拒绝覆盖"));
  }
  if (current->SchemaVersion > kWorkflowStateSchemaVersion) {
    return fail(errorf("[workspace.state_conflict] 工作区 schemaVersion=%d 不受支持（当前版本=%d）",
                       current->SchemaVersion, kWorkflowStateSchemaVersion));
  }
  if (current->StateRevision != state.StateRevision) {
    return fail(errorf(
        "[workspace.state_conflict] 工作区状态已被并发更新（expectedRevision=%d currentRevision=%d），本次写入已拒绝；请重新执行命令",
        state.StateRevision, current->StateRevision));
  }
  // One more would wrap to 0, the revision of a state not yet saved.
  if (current->StateRevision == std::numeric_limits<uint64_t>::max()) {
    return fail(errorf("[workspace.state_conflict] 工作区 stateRevision=%d 已到上限，无法再递增；请重新执行 pivrawf edit 建立新的工作区",
                       current->StateRevision));
  }
  return current->StateRevision + 1;
}

// Explicit ids win over instance-verified ones for the same key unless they are blank. An entry
// already in UnpublishedPythonOutputIDs wins over both, because try_emplace leaves existing keys
// alone. The two source maps stay unchanged.
void migrateWorkflowState(WorkflowState& state) {
  std::map<std::string, std::string> proven = state.InstanceVerifiedPythonOutputIDs;
  for (const auto& [key, id] : state.ExplicitPythonOutputIDs) {
    if (!str::trimSpace(id).empty()) proven[key] = id;
  }
  for (const auto& [key, id] : proven) state.UnpublishedPythonOutputIDs.try_emplace(key, id);
}

Error saveWorkflowStateCASUnlocked(const std::string& dir, WorkflowState& state) {
  const WorkflowState before = state;
  std::string path = statePath(dir);
  // Version 0 is ambiguous: a new state has it, and so can a legacy file. With no file on disk the
  // state is new and gets the current version at once, which skips the migration below; otherwise
  // it stays 0 and is migrated.
  if (state.SchemaVersion == 0) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) state.SchemaVersion = kWorkflowStateSchemaVersion;
  }
  auto next = nextWorkflowStateRevisionUnlocked(dir, state);
  if (!next) {
    state = before;
    return next.error();
  }
  state.StateRevision = *next;
  // Has to run before the version is raised, as the old number is what triggers it.
  if (state.SchemaVersion < kWorkflowStateSchemaVersion) migrateWorkflowState(state);
  state.SchemaVersion = kWorkflowStateSchemaVersion;
  state.WorkDir = fs::cleanPath(dir);
  Error err = writeJSON(path, state.toJSON());
  // Unless the new file is in place, the caller keeps the state it had.
  if (err && !securefile::isCommitted(err)) state = before;
  // An error raised after the file was replaced is still returned, but state then keeps the new
  // revision, so a later save matches the file.
  return err;
}

Error SaveWorkflowState(const std::string& dir, WorkflowState& state) {
  auto canonical = canonicalWorkspaceDir(dir);
  if (!canonical) return errorf("解析工作目录失败: %w", canonical.error());
  return withWorkflowStateLock(*canonical, [&] { return saveWorkflowStateCASUnlocked(*canonical, state); });
}

Error SaveWorkflowStateWithPreparation(const std::string& dir, WorkflowState& state, const Prepare& prepare) {
  auto canonical = canonicalWorkspaceDir(dir);
  if (!canonical) return errorf("解析工作目录失败: %w", canonical.error());
  return withWorkflowStateLock(*canonical, [&]() -> Error {
    // A conflict stops here, before any artifact is written.
    if (auto next = nextWorkflowStateRevisionUnlocked(*canonical, state); !next) return next.error();
    Rollback rollback;
    if (prepare) {
      auto prepared = prepare();
      // A failing prepare hands over no rollback, so it has to undo its own partial work.
      if (!prepared) return prepared.error();
      rollback = std::move(*prepared);
    }
    // Checks the revision again, since the file may have changed while prepare ran.
    Error err = saveWorkflowStateCASUnlocked(*canonical, state);
    // Once the new state file is in place, undoing the artifacts would pair a new state with old
    // artifacts.
    if (!err || securefile::isCommitted(err) || !rollback) return err;
    if (Error rollbackErr = rollback()) return errorf("%w；同时回滚 workspace artifact 失败: %v", err, rollbackErr);
    return err;
  });
}

}  // namespace pivrawf::wfmodel
