// This file implements the workspace update after a save: the staging
// directory with the node pass-through files, the layout and both
// snapshots, and its commit with the state's next revision.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "commands/edit.h"
#include "commands/export.h"
#include "commands/save.h"
#include "securefile/write.h"
#include "wfmodel/transaction.h"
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

const json::Array& targetTasks(const wfmodel::ParentSnapshot& target) {
  static const json::Array empty;
  if (!target.ProcessDefinitionJSON) return empty;
  const json::Value* tasks = target.ProcessDefinitionJSON->find("tasks");
  return tasks != nullptr && tasks->isArray() ? tasks->asArray() : empty;
}

// The ids of the tasks whose node directory the workspace has: only those
// nodes take pass-through files. A node path that is not a real directory
// is refused.
Result<std::set<std::string>> nodesWithDirectory(const std::string& workspaceDir, const json::Array& tasks) {
  std::set<std::string> ids;
  for (const json::Value& task : tasks) {
    std::string id = str::trimSpace(task.getString("id"));
    if (id.empty()) continue;
    std::string dir = wfexport::nodeDir(workspaceDir, id);
    struct stat st;
    if (::lstat(dir.c_str(), &st) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) continue;
      return fail(fs::pathError("lstat", dir, errno));
    }
    if (!S_ISDIR(st.st_mode)) return fail(errorf("节点目录必须是普通目录且不能是符号链接: %s", dir));
    ids.insert(std::move(id));
  }
  return ids;
}

// Whether the workspace already holds `content` at `rel` as a regular
// file with mode `mode`: the commit would change nothing there, so the file
// is not staged (a save of a large workflow rewrites only what changed).
bool workspaceHolds(const std::string& workspaceDir, const std::string& rel, std::string_view content, mode_t mode) {
  std::string path = fs::joinPath(workspaceDir, rel);
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 0777) != mode ||
      static_cast<size_t>(st.st_size) != content.size()) {
    return false;
  }
  auto current = wfexport::readFileNoSymlink(path);
  return current && *current == content;
}

// Drops a staged file that the workspace already holds with the same bytes
// and mode.
void unstageUnchanged(const std::string& workspaceDir, const std::string& stagingDir, const std::string& rel) {
  std::string staged = fs::joinPath(stagingDir, rel);
  struct stat st;
  if (::lstat(staged.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  auto content = wfexport::readFileNoSymlink(staged);
  if (content && workspaceHolds(workspaceDir, rel, *content, st.st_mode & 0777)) ::unlink(staged.c_str());
}

std::string nodeFile(std::string_view id, std::string_view name) {
  return "nodes/" + std::string(id) + "/" + std::string(name);
}

// python.json and task.json of the nodes with a directory, into the staging
// directory, the layout, and both snapshots; files the workspace already
// holds as they would be written are left out.
Error persistWorkflowSnapshot(const std::string& workspaceDir, const std::string& stagingDir,
                              wfmodel::ParentSnapshot& target, wfmodel::ParentSnapshot& mergeBase) {
  auto nodes = nodesWithDirectory(workspaceDir, targetTasks(target));
  if (!nodes) return nodes.error();
  for (const json::Value& task : targetTasks(target)) {
    std::string id = str::trimSpace(task.getString("id"));
    if (!nodes->contains(id)) continue;
    const json::Value* params = task.get("params");
    if (isPythonTask(task)) {
      if (Error e = wfexport::ValidateNodePath(stagingDir, id)) return errorf("拒绝同步 Python 节点 %s 的不安全路径: %w", id, e);
      json::Object p = params != nullptr && params->isObject() ? params->asObject() : json::Object();
      if (workspaceHolds(workspaceDir, nodeFile(id, wfexport::kPythonSidecarFileName),
                         wfexport::PythonPassthroughContent(p), 0600)) {
        continue;
      }
      if (Error e = wfexport::WritePythonPassthrough(stagingDir, id, p)) return errorf("同步节点 %s 的 python.json 失败: %w", id, e);
    } else if (keepsTaskFile(task)) {
      if (Error e = wfexport::ValidateNodePath(stagingDir, id)) return errorf("拒绝同步节点 %s 的不安全路径: %w", id, e);
      std::string content = json::encodeIndent(task);
      std::string rel = nodeFile(id, wfexport::kTaskFileName);
      if (workspaceHolds(workspaceDir, rel, content, 0600)) continue;
      if (Error e = securefile::WriteAtomic(fs::joinPath(stagingDir, rel), content, 0600)) {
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
      unstageUnchanged(workspaceDir, stagingDir, std::string(kLayoutFileName));
    }
  }

  if (Error e = wfmodel::SaveMergeSnapshot(stagingDir, mergeBase)) return e;
  return wfmodel::SaveParentSnapshot(stagingDir, target);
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

Error SaveStaging::create(const std::string& workspaceDir) {
  auto made = wfmodel::createStagingDir(fs::dirName(workspaceDir), "save", workspaceDir);
  if (!made) return made.error();
  path_ = *made;
  return {};
}

Error stageWorkflowSnapshotUpdate(const std::string& workspaceDir, wfmodel::ParentSnapshot target,
                                  wfmodel::ParentSnapshot mergeBase, SaveStaging& staging) {
  // Beside the real workspace directory (links resolved), on its file
  // system, so that the commit moves replaced files by renames.
  auto canonical = wfmodel::canonicalWorkspaceDir(workspaceDir);
  if (!canonical) return canonical.error();
  if (Error e = staging.create(*canonical)) return e;
  Error e = seedWorkspaceStagingGitignore(*canonical, staging.path());
  if (!e) e = persistWorkflowSnapshot(*canonical, staging.path(), target, mergeBase);
  // The .gitignore was seeded from the workspace: unless an entry was
  // added, committing it would change nothing.
  if (!e) unstageUnchanged(*canonical, staging.path(), ".gitignore");
  if (e) staging.discard();
  return e;
}

Error commitSaveSnapshotUpdate(const std::string& workspaceDir, wfmodel::WorkflowState& state, SaveStaging* staging) {
  if (staging == nullptr || staging->empty()) return wfmodel::SaveWorkflowState(workspaceDir, state);
  Error saved = saveStagedWorkspace(workspaceDir, state, staging->path(), "save");
  // Old versions a failed rollback could not put back stay with the staging
  // directory, for the next command to restore.
  if (saved.find<wfmodel::TransactionPending>() != nullptr) staging->keep();
  return saved;
}

}  // namespace pivrawf::commands
