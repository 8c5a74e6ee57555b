// This file implements the workspace update after a save: the staging
// directory with the node pass-through files, the layout and both
// snapshots, and its commit with the state's next revision.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "commands/edit.h"
#include "commands/export.h"
#include "commands/save.h"
#include "securefile/write.h"
#include "wfexport/import.h"
#include "wfexport/node_files.h"
#include "wfexport/node_import.h"
#include "wfexport/slot_stabilize.h"

namespace pivrawf::commands {

namespace {

// Task types whose node keeps the saved task in task.json.
bool keepsTaskFile(const json::Value& task) {
  std::string type = str::toUpper(str::trimSpace(task.getString("type")));
  for (std::string_view t : {"SQL", "HTTP", "LOOP", "SHELL", "SWITCH", "DATASET", "PARAMETER_ASSIGNMENT"}) {
    if (type == t) return true;
  }
  const json::Value* params = task.get("params");
  return type == "SUB_PROCESS" && params != nullptr && params->getString("processType") == "PROCESS";
}

bool isPythonTask(const json::Value& task) {
  return str::toUpper(str::trimSpace(task.getString("type"))) == "SECURE_PYTHON";
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

const json::Array& targetTasks(const wfmodel::ParentSnapshot& target) {
  static const json::Array empty;
  if (!target.ProcessDefinitionJSON) return empty;
  const json::Value* tasks = target.ProcessDefinitionJSON->find("tasks");
  return tasks != nullptr && tasks->isArray() ? tasks->asArray() : empty;
}

// Creates nodes/<id> in the staging directory for every task whose node
// directory the workspace has.
Error mirrorNodeDirectories(const std::string& workspaceDir, const std::string& stagingDir,
                            const json::Array& tasks) {
  for (const json::Value& task : tasks) {
    std::string id = str::trimSpace(task.getString("id"));
    if (id.empty()) continue;
    std::string dir = wfexport::nodeDir(workspaceDir, id);
    struct stat st;
    if (::lstat(dir.c_str(), &st) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) continue;
      return fs::pathError("lstat", dir, errno);
    }
    if (!S_ISDIR(st.st_mode)) return errorf("节点目录必须是普通目录且不能是符号链接: %s", dir);
    if (Error e = fs::mkdirAll(wfexport::nodeDir(stagingDir, id), 0755)) return e;
  }
  return {};
}

// python.json and task.json of the nodes mirrored into the staging
// directory, the layout, and both snapshots.
Error persistWorkflowSnapshot(const std::string& stagingDir, const wfmodel::ParentSnapshot& target,
                              const wfmodel::ParentSnapshot& mergeBase) {
  for (const json::Value& task : targetTasks(target)) {
    std::string id = str::trimSpace(task.getString("id"));
    if (id.empty() || !isDirectory(wfexport::nodeDir(stagingDir, id))) continue;
    const json::Value* params = task.get("params");
    if (isPythonTask(task)) {
      if (Error e = wfexport::ValidateNodePath(stagingDir, id)) return errorf("拒绝同步 Python 节点 %s 的不安全路径: %w", id, e);
      json::Object p = params != nullptr && params->isObject() ? params->asObject() : json::Object();
      if (Error e = wfexport::WritePythonPassthrough(stagingDir, id, p)) return errorf("同步节点 %s 的 python.json 失败: %w", id, e);
    } else if (keepsTaskFile(task)) {
      if (Error e = wfexport::ValidateNodePath(stagingDir, id)) return errorf("拒绝同步节点 %s 的不安全路径: %w", id, e);
      std::string path = fs::joinPath(wfexport::nodeDir(stagingDir, id), wfexport::kTaskFileName);
      if (Error e = securefile::WriteAtomic(path, json::encodeIndent(task), 0600)) {
        return errorf("同步节点 %s 的 task.json 失败: %w", id, e);
      }
    }
  }

  if (target.Locations && target.Locations->isObject()) {
    json::Object record;
    record.set("locations", *target.Locations);
    wfexport::Layout layout = wfexport::parseLayout(record);
    if (!layout.empty()) {
      if (Error e = saveLayout(stagingDir, layout)) return e;
    }
  }

  wfmodel::ParentSnapshot merge = mergeBase;
  if (Error e = wfmodel::SaveMergeSnapshot(stagingDir, merge)) return e;
  wfmodel::ParentSnapshot parent = target;
  return wfmodel::SaveParentSnapshot(stagingDir, parent);
}

}  // namespace

SaveStaging::~SaveStaging() {
  if (!keep_) discard();
}

void SaveStaging::discard() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  path_.clear();
}

Error SaveStaging::create(const std::string& parentDir) {
  std::string tmpl = fs::joinPath(parentDir, std::string(kSaveStagePrefix) + "XXXXXX");
  if (::mkdtemp(tmpl.data()) == nullptr) return fs::pathError("mkdirtemp", tmpl, errno);
  path_ = tmpl;
  return {};
}

Error stageWorkflowSnapshotUpdate(const std::string& workspaceDir, const wfmodel::ParentSnapshot& target,
                                  const wfmodel::ParentSnapshot& mergeBase, SaveStaging& staging) {
  // Beside the real workspace directory (links resolved), on its file
  // system, so that the commit moves replaced files by renames.
  auto canonical = wfmodel::canonicalWorkspaceDir(workspaceDir);
  if (!canonical) return canonical.error();
  if (Error e = staging.create(fs::dirName(*canonical))) return e;
  Error e = seedWorkspaceStagingGitignore(*canonical, staging.path());
  if (!e) e = mirrorNodeDirectories(*canonical, staging.path(), targetTasks(target));
  if (!e) e = persistWorkflowSnapshot(staging.path(), target, mergeBase);
  if (e) staging.discard();
  return e;
}

Error commitSaveSnapshotUpdate(const std::string& workspaceDir, wfmodel::WorkflowState& state, SaveStaging* staging) {
  if (staging == nullptr || staging->empty()) return wfmodel::SaveWorkflowState(workspaceDir, state);
  auto canonical = wfmodel::canonicalWorkspaceDir(workspaceDir);
  if (!canonical) return canonical.error();
  const std::string stage = staging->path();
  Error saved = wfmodel::SaveWorkflowStateWithPreparation(
      workspaceDir, state, [&]() { return commitWorkspaceStagingArtifacts(stage, *canonical); });
  // A rollback that could not put every file back leaves its backups in the
  // staging directory, which its message names: keep it.
  if (saved && str::contains(saved.message(), "同时回滚")) staging->keep();
  return saved;
}

}  // namespace pivrawf::commands
