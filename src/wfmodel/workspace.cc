/*
 * Decides whether a directory can be used as a workspace and brings older ones to the current
 * schema. A command enters with its directory flag; the state is loaded, then checked against the
 * real directory, the system files and the two snapshots. Nothing is written until every check has
 * passed. An upgrade backs up the files concerned in memory, rewrites the snapshots and gives the
 * state save a rollback that restores them.
 */
#include "wfmodel/workspace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "securefile/write.h"

namespace pivrawf::wfmodel {

namespace {

// A workspace file as it was before a legacy upgrade rewrote it.
struct Backup {
  std::string path;
  // False means the path did not exist, so restoring it means deleting whatever is there by then;
  // data and perm then stay unused.
  bool present = false;
  std::string data;
  mode_t perm = 0;
};

// A missing file is a valid result with present false, while any other lstat failure is an error.
// The lstat keeps a symlink from passing as the regular file it points to.
Result<Backup> backupArtifact(const std::string& path) {
  Backup b;
  b.path = path;
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) {
    int err = errno;
    if (err == ENOENT) return b;
    return fail(fs::pathError("lstat", path, err));
  }
  constexpr const char* kRefused = "legacy migration artifact 必须是普通文件: %s";
  if (!S_ISREG(st.st_mode)) return fail(errorf(kRefused, path));
  auto data = fs::readRegularFileNoFollow(path, kRefused, kRefused);
  if (!data) return fail(data.error());
  b.present = true;
  b.data = std::move(*data);
  // Only the permission bits are kept: mode 0100644 gives 0644, which restore passes back to
  // WriteAtomic.
  b.perm = st.st_mode & 0777;
  return b;
}

// Goes through every backup even after a failure, so one bad file does not keep the others from
// being restored; the first error is returned.
Error restore(const std::vector<Backup>& backups) {
  Error first;
  for (const Backup& b : backups) {
    Error err;
    if (b.present) {
      err = securefile::WriteAtomic(b.path, b.data, b.perm);
    } else if (::unlink(b.path.c_str()) != 0 && errno != ENOENT) {
      err = fs::pathError("remove", b.path, errno);
    }
    if (err && !first) first = err;
  }
  return first;
}

}  // namespace

// On success the files are already rewritten and the caller holds the means to undo that; on
// failure they are restored here before returning.
Result<Rollback> prepareLegacySnapshotMigration(const std::string& dir, const ParentSnapshot& parent,
                                                const ParentSnapshot& merge) {
  std::vector<Backup> backups;
  // All backups are taken before the first write, so a refused file ends the upgrade with nothing
  // changed.
  for (std::string_view name : {kParentSnapshotFileName, kMergeSnapshotFileName, std::string_view(".gitignore")}) {
    auto b = backupArtifact(fs::joinPath(dir, name));
    if (!b) return fail(b.error());
    backups.push_back(std::move(*b));
  }
  // The callable owns the backups, so it stays usable after this function returns.
  Rollback rollback = [backups = std::move(backups)] { return restore(backups); };
  ParentSnapshot mergeCopy = merge;
  ParentSnapshot parentCopy = parent;
  Error err = SaveMergeSnapshot(dir, mergeCopy);
  if (!err) err = SaveParentSnapshot(dir, parentCopy);
  if (err) {
    if (Error rollbackErr = rollback()) return fail(errorf("%w；同时回滚 legacy snapshot 失败: %v", err, rollbackErr));
    return fail(err);
  }
  return rollback;
}

// May write to disk and update the caller's state when an upgrade is due.
Error ValidateWorkspace(const std::string& dir, WorkflowState* state) {
  if (state == nullptr) return Error("工作区状态为空");
  auto canonical = canonicalWorkspaceDir(dir);
  if (!canonical) return errorf("解析工作目录失败: %w", canonical.error());
  const std::string& current = *canonical;
  const std::string& id = state->ParentProcessID;

  std::string recorded = str::trimSpace(state->WorkDir);
  bool bound = false;
  // A relative record would resolve against the current directory of the process, so it never
  // binds.
  if (!recorded.empty() && recorded[0] == '/') {
    auto recordedCanonical = canonicalWorkspaceDir(recorded);
    bound = recordedCanonical && *recordedCanonical == fs::cleanPath(current);
  }
  if (!bound) {
    return errorf("工作区来源不匹配: _wf_state.json 记录目录 %q，当前目录 %q；请重新执行 pivrawf edit %s", recorded,
                  current, id);
  }

  for (std::string_view name : {kStateFileName, kParentSnapshotFileName, kMergeSnapshotFileName,
                                kWorkflowSourceFileName}) {
    auto st = fs::lstatPath(fs::joinPath(current, name));
    if (!st) return errorf("工作区系统文件 %s 不可用: %w；请重新执行 pivrawf edit %s", name, st.error(), id);
    if (!S_ISREG(st->st_mode)) return errorf("工作区系统文件 %s 必须是普通文件且不能是符号链接", name);
    bool snapshot = name == kParentSnapshotFileName || name == kMergeSnapshotFileName;
    // Any group or other bit refuses a snapshot: 0640 & 077 is 040, while 0600 gives 0.
    if (snapshot && (st->st_mode & 077) != 0) {
      return errorf("工作区系统文件 %s 权限过宽: %o（要求 0600）", name, static_cast<unsigned>(st->st_mode & 0777));
    }
  }

  auto parent = LoadParentSnapshot(current);
  if (!parent) return errorf("工作区系统文件 %s 无效: %w", kParentSnapshotFileName, parent.error());
  auto merge = LoadMergeSnapshot(current);
  if (!merge) return errorf("工作区系统文件 %s 无效: %w", kMergeSnapshotFileName, merge.error());
  for (const auto& [name, snapshot] : {std::pair{kParentSnapshotFileName, &*parent}, {kMergeSnapshotFileName, &*merge}}) {
    if (snapshot->ProcessDefinitionID != id) {
      return errorf("工作区工作流 ID 不一致: _wf_state.json=%s，%s=%s；请重新执行 pivrawf edit %s", id, name,
                    snapshot->ProcessDefinitionID, id);
    }
  }

  // The recorded path counts too: one that reaches this directory through a symlink passes the
  // binding check but is rewritten here in canonical form.
  bool upToDate = state->SchemaVersion == kWorkflowStateSchemaVersion &&
                  parent->SchemaVersion == kWorkflowStateSchemaVersion &&
                  merge->SchemaVersion == kWorkflowStateSchemaVersion && fs::cleanPath(recorded) == current;
  if (upToDate) return {};
  state->WorkDir = current;
  Error err = SaveWorkflowStateWithPreparation(
      current, *state, [&] { return prepareLegacySnapshotMigration(current, *parent, *merge); });
  if (err) return errorf("升级 legacy 工作区失败: %w", err);
  return {};
}

// The state returned is the one after validation, including any upgrade made to it.
Result<WorkflowState> loadValidatedWorkflowState(const std::string& dir) {
  auto state = LoadWorkflowState(dir);
  if (!state) return state;
  if (Error e = ValidateWorkspace(dir, &*state)) return fail(e);
  return state;
}

Result<WorkflowState> loadCommandWorkspace(const std::string& dirFlag) {
  std::string dir = str::trimSpace(dirFlag);
  if (dir.empty()) return fail(Error("请使用 --dir 指定工作目录"));
  auto state = loadValidatedWorkflowState(dir);
  if (!state) return fail(errorf("工作目录无效: %w", state.error()));
  return state;
}

// The process ID is written even when empty; the other fields are left out when empty.
json::Value workflowTarget::toJSON() const {
  json::Object o = json::Object::record();
  o.set("processDefinitionId", ProcessID);
  if (!Name.empty()) o.set("name", Name);
  if (!DomID.empty()) o.set("domId", DomID);
  if (!Dir.empty()) o.set("dir", Dir);
  return json::Value(std::move(o));
}

}  // namespace pivrawf::wfmodel
