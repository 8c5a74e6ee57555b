// This file implements the edit command: the fetch and its checks, the
// staging directory, the Dataflow ETL sources, the new workspace state and
// the commit of the staged files with its rollback.
#include "commands/edit.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/signals.h"
#include "base/strings.h"
#include "cli/output.h"
#include "commands/api_client.h"
#include "commands/command_table.h"
#include "redact/redact.h"
#include "cli/settings.h"
#include "clifetch/clifetch.h"
#include "clifetch/envelope.h"
#include "clifetch/errors.h"
#include "clifetch/pivraetl.h"
#include "bindings/output_binding.h"
#include "release820/release_compat.h"
#include "commands/default_workspace.h"
#include "commands/edit_local_changes.h"
#include "instances/python_runtime.h"
#include "commands/export.h"
#include "securefile/write.h"
#include "wfmodel/backup.h"
#include "wfexport/import.h"
#include "wfmodel/sidecars.h"
#include "wfmodel/transaction.h"
#include "wfmodel/workspace.h"

namespace pivrawf::commands {

namespace {

constexpr std::string_view kGitignoreFileName = ".gitignore";

// Marks the converter failure, whose message points into the staging
// directory: that directory is then kept so the file it names exists.
struct editKeepStaging {};

struct regularFile {
  std::string data;
  mode_t mode = 0;
};

// The content and permission bits of a regular file reached without a
// symbolic link in its last component.
Result<regularFile> readRegularFile(const std::string& path) {
  // A missing file and a link come back as ENOENT and ELOOP path errors, so a caller can treat
  // absence separately, as seedWorkspaceStagingGitignore does with fs::isNotExist. An oversized
  // file or another failed read leaves the switch and passes on the reader's own error.
  fs::NoFollowRead r = fs::readNoFollow(path, securefile::kWorkspaceFileLimit);
  switch (r.status) {
    case fs::NoFollowStatus::kRead:
      return regularFile{std::move(r.data), r.mode};
    case fs::NoFollowStatus::kMissing:
      return fail(fs::pathError("open", path, ENOENT));
    case fs::NoFollowStatus::kSymlink:
      return fail(fs::pathError("open", path, ELOOP));
    case fs::NoFollowStatus::kNotRegular:
      return fail(errorf("%s 不是普通文件", path));
    case fs::NoFollowStatus::kTooLarge:
    case fs::NoFollowStatus::kFailed:
      break;
  }
  return fail(r.error);
}

// Tests the first path component alone: with a reserved name x, both "x" and "x/y" match, while
// "nodes/x" does not. Without a slash, find gives npos and substr takes the whole path. A staged
// file with such a name would otherwise be committed over the workspace's own bookkeeping.
bool isReservedStagingPath(std::string_view rel) {
  std::string_view first = rel.substr(0, rel.find('/'));
  return first == wfmodel::kStateFileName || first == wfmodel::kStateLockFileName ||
         first == wfmodel::kTransactionJournalFileName || first == kEditRollbackDirName;
}

// The staging directory of one edit: removed when the edit ends, unless a
// message points into it or a failed rollback left old versions there.
class editStaging {
 public:
  ~editStaging() {
    // The path is empty until create has succeeded, so a failed create leaves nothing to delete.
    // The error_code overload keeps a failed removal from throwing out of the destructor; whatever
    // could not be removed stays on disk.
    if (path_.empty() || keep_) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  Error create(const std::string& workspaceDir) {
    auto made = wfmodel::createStagingDir(fs::dirName(workspaceDir), "edit", workspaceDir);
    if (!made) return made.error();
    path_ = *made;
    return {};
  }
  const std::string& path() const { return path_; }
  void keep() { keep_ = true; }

 private:
  std::string path_;
  bool keep_ = false;
};

// ---- Output ----

json::Value sidecarList(const std::vector<wfmodel::DataflowSidecarRef>& refs) {
  json::Array out;
  for (const auto& r : refs) out.push_back(r.toJSON());
  return json::Value(std::move(out));
}

// Holds what both output forms show. The two pointers borrow from values owned by runEditWorkflow
// or its caller, so a summary must not outlive that call. runEditWorkflow sets localChanges even
// when nothing was backed up, which is why both printers also test backupDir for being empty.
struct editSummary {
  std::string workDir;
  std::string workflowName;
  std::string workflowID;
  int nodeCount = 0;
  size_t dataflowCount = 0;
  std::string runtimePath;  // empty without a runtime report
  const EditPythonRuntimeReport* runtime = nullptr;
  wfmodel::DataflowSidecars sidecars;
  const EditLocalChanges* localChanges = nullptr;  // none when nothing was kept
};

// Builds the machine-readable result. The keys pythonRuntime, backupDir and backedUpFiles are left
// out, not set to null, when there is nothing to tell, so a reader has to test for their presence.
// The files list names the nodes directory as a whole instead of the sources inside it.
json::Value editSummaryJSON(const editSummary& s) {
  json::Object o = json::Object::record();
  o.set("imported", true);
  o.set("mode", std::string(wfmodel::kWorkflowMode));
  o.set("workDir", s.workDir);
  o.set("workflowName", s.workflowName);
  o.set("workflowId", s.workflowID);
  o.set("nodeCount", json::Value(static_cast<int64_t>(s.nodeCount)));
  o.set("dataflowCount", json::Value(static_cast<int64_t>(s.dataflowCount)));
  json::Array files = {json::Value(fs::joinPath(s.workDir, wfmodel::kWorkflowSourceFileName)),
                       json::Value(fs::joinPath(s.workDir, "nodes"))};
  if (!s.runtimePath.empty()) files.push_back(json::Value(s.runtimePath));
  o.set("files", json::Value(std::move(files)));
  o.set("rawSidecars", sidecarList(s.sidecars.all));
  o.set("reachableDataflows", sidecarList(s.sidecars.referenced));
  o.set("orphanSidecars", sidecarList(s.sidecars.orphan));
  if (s.runtime != nullptr) o.set("pythonRuntime", s.runtime->report);
  if (s.localChanges != nullptr && !s.localChanges->backupDir.empty()) {
    o.set("backupDir", s.localChanges->backupDir);
    json::Array files;
    for (const std::string& f : s.localChanges->files) files.emplace_back(f);
    o.set("backedUpFiles", json::Value(std::move(files)));
  }
  return json::Value(std::move(o));
}

void printEditSummary(const editSummary& s) {
  std::ostream& out = cli::stdoutStream();
  out << "\n工作流已导入 (workflow 模式)\n";
  out << fmt::sprintf("工作目录: %s\n", s.workDir);
  out << fmt::sprintf("工作流: %s (%s)\n", s.workflowName, s.workflowID);
  out << fmt::sprintf("节点数: %d（数据流 %d 个）\n", s.nodeCount, s.dataflowCount);
  out << "文件:\n";
  out << "  - workflow.go   (工作流结构事实源)\n";
  out << "  - nodes/<节点ID>/  (各节点源文件: etl.go / script.py / task.json)\n";
  if (s.runtime != nullptr) {
    out << fmt::sprintf("  - %s  (Python Runtime 结构化上下文)\n", kPythonRuntimeContextFileName);
    out << s.runtime->text;
  }
  if (!s.sidecars.orphan.empty()) {
    out << fmt::sprintf("  注意: 检测到 %d 个孤儿 dataflow sidecar（仅保留，不参与执行）\n", s.sidecars.orphan.size());
  }
  if (s.localChanges != nullptr && !s.localChanges->backupDir.empty()) {
    out << fmt::sprintf("  注意: %d 个文件有未保存的本地改动，已被服务端版本替换，原内容备份在 %s\n",
                        s.localChanges->files.size(), s.localChanges->backupDir);
  }
  out << "\n下一步: 修改 workflow.go 和 nodes/ 下源文件，然后 pivrawf export 验证\n";
}

}  // namespace

// ---- The command ----

void installEdit(cli::Command& cmd, cli::MutationOptions*) {
  // args.at(0) throws on an empty list; the row in editCommands asks for exactly one argument.
  cmd.run = [](cli::Command&, const std::vector<std::string>& args) { return runEdit(args.at(0)); };
}

Error runEdit(const std::string& workflowID) {
  // A workspace that cannot be refreshed is refused before anything is
  // fetched; runEditWorkflow checks it again right before it writes.
  if (Error e = checkEditWorkspaceDir(editWorkspaceDir(workflowID))) return e;
  // Only success matters here. The state is dropped and loaded afresh by runEditWorkflow, because
  // another process may save the workspace while the definition is being fetched. The call is more
  // than a read: it starts with the recovery of the workspace.
  if (auto previous = loadPreviousEditState(editWorkspaceDir(workflowID), workflowID); !previous) {
    return previous.error();
  }
  auto client = getAPIClient();
  if (!client) return client.error();
  return runEditWithClient(*client, workflowID);
}

// Turns the fetched definition into the inputs of runEditWorkflow: the record, its parent
// snapshot, the Python runtime report and the origins of the output bindings. The identity and
// type checks come before the further requests, so an unsuitable id fails early. The staging
// directory and the workspace files are left to runEditWorkflow.
Error runEditWithClient(clifetch::apiDoer& client, const std::string& workflowID) {
  cli::statusf("正在获取 %s 的定义 ...\n", str::displayID(workflowID));
  auto body = client.Do("GET", clifetch::workflowSelectPath(workflowID), "");
  if (!body) {
    if (clifetch::IsResourceNotExist(body.error())) {
      return errorf(
          "ID %s 不是有效的工作流 ID。\n数据流内嵌在工作流中，请使用其所属工作流的 ID。\n可通过 pivracli workflow list "
          "查看数据流与工作流的对应关系",
          str::displayID(workflowID));
    }
    return errorf("获取定义失败: %w", body.error());
  }
  auto record = clifetch::extractAPIResponse(*body);
  if (!record) return errorf("解析响应失败: %w", record.error());
  // The id inside the record must match the one asked for; otherwise another workflow's definition
  // would be imported under this id.
  if (Error e = clifetch::requireWorkflowIdentity(record->getString("processDefinitionId"), workflowID,
                                                  "edit readback")) {
    return e;
  }

  std::string processType = record->getString("processType");
  if (processType == "DATAFLOW" || processType == "DB_DATAFLOW") {
    return errorf("数据流不能独立编辑，请使用其所属工作流的 ID。\n可通过 pivracli workflow list 查看数据流所属的工作流 ID");
  }
  if (processType != "PROCESS") return errorf("不支持的类型: %s（仅支持 PROCESS 工作流）", processType);

  auto runtime = resolveEditPythonRuntimeReport(client, *record);
  if (!runtime) return runtime.error();

  auto origins = bindings::classifyPythonOutputBindingOrigins(client, *record);
  if (!origins) return origins.error();
  // A published version that cannot be read proves nothing: every binding
  // of the draft then counts as draft-only.
  auto published = release820::fetchRelease820PublishedSnapshotStrict(client, workflowID);
  bindings::markDraftOnlyPythonOutputBindings(*origins, published ? &*published : nullptr);

  wfmodel::ParentSnapshot snapshot = wfmodel::ParseParentResponse(*record);
  return runEditWorkflow(workflowID, *record, snapshot, *runtime, *origins);
}

Result<std::optional<EditPythonRuntimeReport>> resolveEditPythonRuntimeReport(clifetch::apiDoer& client,
                                                                              const json::Object& record) {
  // Both returns here are successes. No specs gives an empty optional, and runEditWorkflow then
  // writes no runtime file. Otherwise the JSON and the printed text come from the same report, so
  // the two outputs cannot disagree.
  std::vector<instances::PythonRuntimeNodeSpec> specs = instances::pythonRuntimeSpecsFromProcess(record);
  if (specs.empty()) return std::optional<EditPythonRuntimeReport>();
  instances::PythonRuntimeReport report = instances::resolvePythonRuntimeReport(client, specs, "");
  return std::optional<EditPythonRuntimeReport>(
      EditPythonRuntimeReport{report.toJSON(), instances::formatPythonRuntimeReport(report)});
}

Result<std::string> saveEditPythonRuntimeReport(const std::string& dir, const EditPythonRuntimeReport& runtime) {
  return pivrawf::instances::savePythonRuntimeReport(dir, runtime.report);
}

std::string editWorkspaceDir(const std::string& workflowID) {
  if (!cli::settings().workspaceDir.empty()) return cli::settings().workspaceDir;
  return defaultWorkspaceDir(workflowID);
}

Error checkEditWorkspaceDir(const std::string& dir) {
  // A directory the user named skips the link and owner test. That test is meant for the default
  // path, which others can predict from the workflow id.
  if (!cli::settings().workspaceDir.empty()) return {};
  return checkDefaultWorkspaceDir(dir);
}

Result<std::optional<wfmodel::WorkflowState>> loadPreviousEditState(const std::string& dir,
                                                                    const std::string& workflowID) {
  // Recovery has to come before the state is looked at: an interrupted transaction may have left
  // files of two revisions side by side, and the validation below would then judge that mixture.
  // After it, an empty optional means a first import, and a value means a refresh of a workspace
  // that passed the checks.
  if (Error e = wfmodel::RecoverWorkspace(dir)) return fail(e);
  std::string statePath = fs::joinPath(dir, wfmodel::kStateFileName);
  struct stat st;
  if (::lstat(statePath.c_str(), &st) != 0) {
    // ENOTDIR counts as absent as well: some component of the path is not a directory, so no state
    // file can exist beneath it.
    if (errno == ENOENT || errno == ENOTDIR) return std::optional<wfmodel::WorkflowState>();
    return fail(errorf("检查现有工作区失败: %w", fs::pathError("lstat", statePath, errno)));
  }
  auto state = wfmodel::LoadWorkflowState(dir);
  if (!state) return fail(errorf("读取现有工作区状态失败: %w", state.error()));
  if (Error e = wfmodel::ValidateWorkspace(dir, &*state)) {
    return fail(errorf("现有工作区未通过 provenance/权限校验: %w", e));
  }
  // One workspace stays tied to one workflow. Running edit for a second id with the same --dir
  // stops here, before the first workflow's sources could be replaced by the second's.
  if (state->ParentProcessID != workflowID) {
    return fail(errorf("现有工作区 workflow=%s 与目标 workflow=%s 不一致；请使用新目录",
                       str::displayID(state->ParentProcessID), str::displayID(workflowID)));
  }
  return std::optional<wfmodel::WorkflowState>(std::move(*state));
}

wfmodel::WorkflowState buildEditWorkflowState(const std::string& workflowID, const json::Object& record,
                                              const wfmodel::ParentSnapshot& snapshot,
                                              const std::map<std::string, std::string>& nodeDataflows,
                                              const std::string& workDir, const bindings::outputBindingOrigins& origins,
                                              const std::optional<wfmodel::WorkflowState>& previous) {
  // The new state draws on three sources: the fetched record and its snapshot, the binding origins
  // computed in this run, and facts that only the previous state knows. workDir is the final
  // directory, not the staging one, because the state describes the workspace as it stands after
  // the commit.
  wfmodel::WorkflowState state;
  state.SchemaVersion = wfmodel::kWorkflowStateSchemaVersion;
  state.Mode = std::string(wfmodel::kWorkflowMode);
  state.ParentProcessID = workflowID;
  state.WorkflowName = record.getString("name");
  state.ParentDirID = snapshot.ParentDirID;
  state.NodeDataflows = nodeDataflows;
  state.WorkDir = workDir;
  state.IsNew = false;
  if (previous) {
    // The previous revision makes the compare-and-swap save notice any
    // change another process made since it was read.
    state.SchemaVersion = previous->SchemaVersion;
    state.StateRevision = previous->StateRevision;
    state.InstanceVerifiedPythonOutputIDs = previous->InstanceVerifiedPythonOutputIDs;
  }
  state.PendingPythonOutputIDs = origins.Pending;
  state.ExplicitPythonOutputIDs = origins.Bound;
  state.UnpublishedPythonOutputIDs = origins.DraftOnly;
  state.UnpublishedPythonOutputCreated = origins.DraftOnlyCreated;
  if (previous) {
    // Carries over unpublished bindings this fetch did not list. A fresh entry wins, and an old
    // one is dropped only if the published version was parsed and confirms its key. With old keys
    // k1, k2, k3, fresh k1 and confirmed k2, the result is the fresh k1 plus the old k3. Had the
    // published version not been parsed, k2 would stay too.
    for (const auto& [key, dsID] : previous->UnpublishedPythonOutputIDs) {
      if (state.UnpublishedPythonOutputIDs.contains(key)) continue;
      if (origins.PublishedParsed && origins.PublishedConfirmed.contains(key)) continue;
      state.UnpublishedPythonOutputIDs[key] = dsID;
    }
    // Runs after the loop above because an entry is carried only if its key survived there. An
    // entry from this fetch is not overwritten by the old one.
    for (const auto& [key, created] : previous->UnpublishedPythonOutputCreated) {
      if (state.UnpublishedPythonOutputIDs.contains(key) && !state.UnpublishedPythonOutputCreated.contains(key)) {
        state.UnpublishedPythonOutputCreated[key] = created;
      }
    }
  }
  // Comes last so that it sees the merged maps. Called before the merge, it would miss the entries
  // carried over from the previous state.
  bindings::reconcilePythonOutputBindingOrigins(state, bindings::processDefinitionTasks(record));
  return state;
}

Error runEditWorkflow(const std::string& workflowID, const json::Object& record,
                      const wfmodel::ParentSnapshot& snapshot, const std::optional<EditPythonRuntimeReport>& runtime,
                      const bindings::outputBindingOrigins& origins, process::ProcessRunner& converter) {
  // The new files are built in a staging directory and reach the workspace through
  // saveStagedWorkspace, so a failed import or conversion replaces none of the user's sources. The
  // steps depend on their order: load the old state, import, convert the data flows, complete the
  // staged set, back up local changes, commit, and only then report.
  const std::string dir = editWorkspaceDir(workflowID);
  if (Error e = checkEditWorkspaceDir(dir)) return e;
  // This load, not the earlier one in runEdit, supplies the revision used by the save. It is taken
  // before the long conversion work, so a save by another process in the meantime shows up as a
  // revision mismatch.
  auto previous = loadPreviousEditState(dir, workflowID);
  if (!previous) return previous.error();

  if (Error e = fs::mkdirAll(dir, 0755)) return errorf("创建工作目录失败: %w", e);
  if (Error e = checkEditWorkspaceDir(dir)) return e;
  securefile::removeDeadWriterTemporaries(dir);
  // The staging directory sits beside the real workspace directory (links
  // resolved), on its file system, so that old versions are kept by links.
  auto canonical = wfmodel::canonicalWorkspaceDir(dir);
  if (!canonical) return errorf("创建 edit staging 目录失败: %w", canonical.error());
  editStaging staging;
  if (Error e = staging.create(*canonical)) return errorf("创建 edit staging 目录失败: %w", e);
  const std::string& stage = staging.path();

  auto imported = wfexport::Import(stage, record);
  if (!imported) return errorf("导入工作流失败: %w", imported.error());
  if (Error e = signals::checkInterrupt()) return e;
  for (const wfexport::ImportedDataflow& df : imported->Dataflows) {
    if (Error e = importDataflowNode(stage, df.NodeID, df.DataflowID, df.Name, df.DataflowType, df.Actions,
                                     converter)) {
      // An interrupted conversion names no input worth keeping.
      if (e.find<editKeepStaging>() != nullptr && signals::received() == 0) staging.keep();
      return e;
    }
  }

  const bool sensitive = redact::HoldsSecrets(json::Value(record));
  // The commit puts the staged .gitignore in place of the workspace's, so the user's own lines
  // have to be copied into it first. Doing this after the node imports lets their entries be
  // merged in the same step; the entry for workflow.go is then added to the merged file.
  if (Error e = seedWorkspaceStagingGitignore(dir, stage)) return e;
  if (sensitive) {
    // One secret anywhere in the record is enough to treat workflow.go as private. The ignore
    // entry comes before the file itself, which is then written with mode 0600 instead of 0644.
    if (Error e = securefile::EnsureWorkspaceIgnoreEntry(stage, "/" + std::string(wfmodel::kWorkflowSourceFileName))) {
      return errorf("保护含敏感参数的 workflow.go 失败: %w", e);
    }
  }
  if (Error e = securefile::WriteAtomic(fs::joinPath(stage, wfmodel::kWorkflowSourceFileName),
                                        imported->WorkflowGoSource, sensitive ? 0600 : 0644)) {
    return errorf("写入 staging workflow.go 失败: %w", e);
  }
  if (!imported->Layout.empty()) {
    if (Error e = saveLayout(stage, imported->Layout)) return errorf("写入 staging %s 失败: %w", kLayoutFileName, e);
  }
  // The parameter is const, and each save gets a copy of its own, so a change one of them makes to
  // its argument cannot reach the other.
  wfmodel::ParentSnapshot merge = snapshot;
  if (Error e = wfmodel::SaveMergeSnapshot(stage, merge)) return errorf("准备安全 merge snapshot 失败: %w", e);
  wfmodel::ParentSnapshot parent = snapshot;
  if (Error e = wfmodel::SaveParentSnapshot(stage, parent)) return errorf("准备 parent snapshot 失败: %w", e);
  std::string runtimePath;
  if (runtime) {
    auto saved = saveEditPythonRuntimeReport(stage, *runtime);
    if (!saved) return saved.error();
    // The report was written under the staging directory, but the summary has to name the place it
    // occupies after the commit.
    runtimePath = fs::joinPath(dir, kPythonRuntimeContextFileName);
  }

  wfmodel::WorkflowState state =
      buildEditWorkflowState(workflowID, record, snapshot, imported->NodeDataflows, dir, origins, *previous);

  // Files with local changes the commit would overwrite are kept first.
  auto localChanges = keepEditLocalChanges(dir, stage, *imported, converter);
  if (!localChanges) return localChanges.error();

  Error saved = saveStagedWorkspace(dir, state, stage, "edit");
  // Old versions a failed rollback could not put back stay with the staging
  // directory, for the next command to restore.
  if (saved.find<wfmodel::TransactionPending>() != nullptr) staging.keep();
  // Discards the backup made for this edit. A failure to do so is ignored, so that the error of
  // the save remains the one reported.
  if (saved && !localChanges->backupDir.empty()) (void)wfmodel::discardWorkspaceBackup(localChanges->backupDir);
  if (saved) return errorf("保存工作流状态失败: %w", saved);
  // An old backup that cannot be removed costs space, not work.
  if (!localChanges->backupDir.empty()) (void)wfmodel::pruneWorkspaceBackups(dir);

  editSummary summary;
  summary.workDir = dir;
  summary.workflowName = record.getString("name");
  summary.workflowID = workflowID;
  summary.nodeCount = imported->NodeCount;
  summary.dataflowCount = imported->Dataflows.size();
  summary.runtimePath = runtimePath;
  summary.runtime = runtime ? &*runtime : nullptr;
  summary.sidecars = wfmodel::ClassifyDataflowSidecars(record);
  summary.localChanges = &*localChanges;
  return cli::printMaybeJSON(editSummaryJSON(summary), [&]() { printEditSummary(summary); });
}

// ---- Dataflow ETL sources ----

Error importDataflowNode(const std::string& stagingDir, std::string_view nodeID, std::string_view,
                         std::string_view nodeName, std::string_view, const json::Array& actions,
                         process::ProcessRunner& converter, bool quiet) {
  // Fills nodes/<nodeID> in the staging directory. The actions are saved as a JSON input file,
  // which the external converter then turns into etl.go next to it. The JSON stays after a
  // failure, and the error message points to it.
  std::string nodeDir = fs::joinPath(fs::joinPath(stagingDir, "nodes"), nodeID);
  if (Error e = fs::mkdirAll(nodeDir, 0755)) return errorf("创建节点目录失败: %w", e);
  // The converter is not run for a node without actions. Such a node gets the empty program and
  // neither an input file nor ignore entries.
  if (actions.empty()) return fs::writeFileNoFollow(fs::joinPath(nodeDir, kETLSourceFileName), kEmptyETLProgram, 0644);

  json::Value meta(actions);
  // Actions with credentials make both files private, as python.json is:
  // mode 0600 and git-ignored.
  const bool secret = redact::HoldsSecrets(meta);
  const std::string entryDir = "/nodes/" + std::string(nodeID) + "/";
  const std::string etlEntry = entryDir + std::string(kETLSourceFileName);
  if (secret) {
    // Both entries are added before either file is made. In .gitignore the leading slash ties a
    // pattern to the directory of that file, so for node n1 the entry /nodes/n1/ plus the file
    // name leaves files of the same name elsewhere alone.
    for (const std::string& entry : {entryDir + std::string(kDataflowInputFileName), etlEntry}) {
      if (Error e = securefile::EnsureWorkspaceIgnoreEntry(stagingDir, entry)) {
        return errorf("保护含敏感字段的 %s 失败: %w", entry, e);
      }
    }
  }
  json::Object input = json::Object::record();
  input.set("name", std::string(nodeName));
  input.set("platform", "workflow");
  // meta is moved from here, so the test for secrets and anything else that reads it must stay
  // above this line.
  input.set("meta", std::move(meta));
  std::string inputPath = fs::joinPath(nodeDir, kDataflowInputFileName);
  if (Error e = fs::writeFileNoFollow(inputPath, json::encodeIndent(json::Value(std::move(input))),
                                      secret ? 0600 : 0644)) {
    return errorf("写入 %s 失败: %w", inputPath, e);
  }
  if (!quiet) cli::statusf("正在导入数据流节点 %s (%s) 为 etl.go ...\n", nodeName, nodeID);
  auto converted =
      clifetch::runPivraetlTool({"json2go", "--input", inputPath, "--output-dir", nodeDir}, converter);
  if (!converted) {
    Error err = errorf("导入数据流节点 %q 失败: %w\n原始 JSON 已保存到: %s", nodeID, converted.error(), inputPath);
    // Adds the marker runEditWorkflow searches for, while the message remains that of err. Without
    // the marker the staging directory would be deleted along with the JSON file the message
    // names.
    return Error::withPayload(editKeepStaging{}, err.message(), err);
  }
  if (secret) {
    // The converter made etl.go with its own mode.
    std::string etl = fs::joinPath(nodeDir, kETLSourceFileName);
    // O_NOFOLLOW makes the open fail on a symbolic link instead of reaching its target. Changing
    // the mode through the descriptor then affects the very file that was opened, even if the name
    // is replaced in between.
    int fd = ::open(etl.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errorf("保护含敏感字段的 %s 失败: %w", etlEntry, fs::pathError("open", etl, errno));
    // errno is stored at once because close may overwrite it. The declarators are evaluated from
    // left to right, so err holds the value fchmod left.
    int rc = ::fchmod(fd, 0600), err = errno;
    ::close(fd);
    if (rc != 0) return errorf("保护含敏感字段的 %s 失败: %w", etlEntry, fs::pathError("chmod", etl, err));
  }
  return {};
}

// ---- .gitignore ----

Error seedWorkspaceStagingGitignore(const std::string& workspaceDir, const std::string& stagingDir) {
  std::string path = fs::joinPath(workspaceDir, kGitignoreFileName);
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    // Without a .gitignore in the workspace there is nothing to merge, and a staged one stays as
    // the import wrote it.
    if (errno == ENOENT) return {};
    return errorf("检查现有工作区 .gitignore 失败: %w", fs::pathError("lstat", path, errno));
  }
  if (!S_ISREG(st.st_mode)) return errorf(securefile::kIgnoreFileRefused, path);
  auto existing = readRegularFile(path);
  if (!existing) return errorf("读取现有工作区 .gitignore 失败: %w", existing.error());

  // Entries the import already wrote into the staging .gitignore protect
  // files of this very import: they follow the workspace's own lines.
  std::string content = existing->data;
  std::string stagedPath = fs::joinPath(stagingDir, kGitignoreFileName);
  if (auto staged = readRegularFile(stagedPath)) {
    // Entries are compared as exact text. Take the workspace lines "*.log" and "/workflow.go"
    // without a final newline, and the staged lines "/workflow.go" and "/nodes/n1/etl.go". The
    // first staged line is skipped as a duplicate; for the second, the missing newline is added
    // and then the entry. Adding it to have as well keeps a repeated staged line from being
    // appended twice.
    std::vector<std::string> have = securefile::ignoreFileLines(content);
    for (const std::string& entry : securefile::ignoreFileLines(staged->data)) {
      if (entry.empty() || std::find(have.begin(), have.end(), entry) != have.end()) continue;
      if (!content.empty() && content.back() != '\n') content += '\n';
      content += entry + "\n";
      have.push_back(entry);
    }
  } else if (!fs::isNotExist(staged.error())) {
    return staged.error();
  }
  // The staged file takes the mode of the workspace's own, because the commit copies the staged
  // mode and would otherwise change the user's permissions.
  return securefile::WriteAtomic(stagedPath, content, existing->mode);
}

// ---- The commit ----

Result<std::vector<std::string>> collectEditStagingArtifacts(const std::string& stagingDir) {
  // Lists the staged files by relative path. A link, a special file or a reserved name fails the
  // whole listing, so no partial list reaches the commit. For a stage with workflow.go and
  // nodes/n1/etl.go the result is nodes/n1/etl.go, workflow.go. Directories are not listed, so an
  // empty one does not reach the workspace.
  std::vector<std::string> out;
  // Depth-first walk that never follows a symbolic link.
  std::vector<std::string> pending = {""};
  while (!pending.empty()) {
    std::string relDir = std::move(pending.back());
    pending.pop_back();
    std::string absDir = relDir.empty() ? stagingDir : fs::joinPath(stagingDir, relDir);
    DIR* d = ::opendir(absDir.c_str());
    if (d == nullptr) return fail(fs::pathError("open", absDir, errno));
    // The names are gathered and the directory closed before the entries are examined, so one
    // directory at most is open at a time, however deep the tree is.
    std::vector<std::string> names;
    while (struct dirent* e = ::readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(std::move(name));
    }
    ::closedir(d);
    for (const std::string& name : names) {
      std::string rel = relDir.empty() ? name : relDir + "/" + name;
      std::string abs = fs::joinPath(stagingDir, rel);
      struct stat st;
      if (::lstat(abs.c_str(), &st) != 0) return fail(fs::pathError("lstat", abs, errno));
      if (S_ISDIR(st.st_mode)) {
        if (isReservedStagingPath(rel)) return fail(errorf("edit staging 包含保留 artifact: %s", rel));
        pending.push_back(rel);
        continue;
      }
      if (!S_ISREG(st.st_mode)) return fail(errorf("edit staging 产物必须是普通文件: %s", rel));
      if (isReservedStagingPath(rel)) return fail(errorf("edit staging 包含保留 artifact: %s", rel));
      out.push_back(rel);
    }
  }
  // readdir promises no order; sorting makes the commit order the same on repeated runs.
  std::sort(out.begin(), out.end());
  return out;
}

EditParentDirs ensureEditArtifactParentDirs(const std::string& workspaceDir, const std::string& relativeDir) {
  // Creates missing parents one component at a time, outermost first. The check uses lstat, so a
  // link in the way is refused instead of followed. If the workspace has nodes but not nodes/n1, a
  // request for nodes/n1 accepts the first, makes the second and records only that one in created.
  // Directories made before a later failure remain listed beside the error.
  EditParentDirs out;
  std::string clean = fs::cleanPath(relativeDir);
  if (clean == ".") return out;
  std::vector<std::string> parts = str::split(clean, "/");
  // A path such as "../x" would make directories outside the workspace, so absolute paths and ".."
  // components are refused before anything is touched.
  bool invalid = clean.starts_with("/") || clean == "..";
  for (const std::string& p : parts) invalid = invalid || p == "..";
  if (invalid) {
    out.err = errorf("无效的 edit artifact 相对目录: %s", relativeDir);
    return out;
  }
  std::string current = workspaceDir;
  for (const std::string& p : parts) {
    current = fs::joinPath(current, p);
    struct stat st;
    if (::lstat(current.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) {
        out.err = errorf("edit artifact 父路径必须是普通目录: %s", current);
        return out;
      }
      continue;
    }
    if (errno != ENOENT) {
      out.err = fs::pathError("lstat", current, errno);
      return out;
    }
    if (::mkdir(current.c_str(), 0755) != 0) {
      out.err = fs::pathError("mkdir", current, errno);
      return out;
    }
    out.created.push_back(current);
  }
  return out;
}

Error commitWorkspaceStagingArtifacts(const std::string& stagingDir, const std::string& workspaceDir,
                                      const std::vector<std::string>& files) {
  // Runs as the apply step of the transaction that saveStagedWorkspace sets up. Files are replaced
  // one after another, so an interrupt or an error can return with some already new and others
  // still old; putting the old versions back is left to the transaction.
  for (const std::string& rel : files) {
    if (Error e = signals::checkInterrupt()) return e;
    std::string relDir = fs::dirName(rel);
    if (relDir != ".") {
      if (Error e = ensureEditArtifactParentDirs(workspaceDir, relDir).err) return e;
    }
    auto staged = readRegularFile(fs::joinPath(stagingDir, rel));
    // The staged mode travels with the content, which is how a file made private during the import
    // stays 0600 in the workspace.
    Error written = staged ? securefile::WriteAtomic(fs::joinPath(workspaceDir, rel), staged->data, staged->mode)
                           : staged.error();
    if (written) return errorf("提交 edit staging 产物 %s 失败: %w", rel, written);
  }
  return {};
}

Error saveStagedWorkspace(const std::string& dir, wfmodel::WorkflowState& state, const std::string& stagingDir,
                          std::string_view command) {
  auto canonical = wfmodel::canonicalWorkspaceDir(dir);
  if (!canonical) return errorf("解析工作目录失败: %w", canonical.error());
  std::vector<std::string> files;
  wfmodel::WorkspaceChange change;
  change.command = std::string(command);
  change.stagingDir = stagingDir;
  // The message formats are named locals so that the c_str pointers below stay valid until the
  // transaction call has returned. Only the command name is filled in here; %s and %w are left in
  // the text for the path and the cause.
  std::string refused = std::string(command) + " 目标 artifact 必须是普通文件: %s";
  std::string inspectFailed = "检查 " + std::string(command) + " 目标 artifact %s 失败: %w";
  std::string keepFailed = "备份 " + std::string(command) + " artifact %s 失败: %w";
  change.refusedFormat = refused.c_str();
  change.inspectFailedFormat = inspectFailed.c_str();
  change.keepFailedFormat = keepFailed.c_str();
  change.keepOldByPath = true;
  // Has to run before apply: it fills files, which the apply step reads through its reference
  // capture. In the opposite order the commit would copy an empty list.
  change.files = [&]() -> Result<std::vector<std::string>> {
    auto collected = collectEditStagingArtifacts(stagingDir);
    if (collected) files = *collected;
    return collected;
  };
  change.apply = [&] { return commitWorkspaceStagingArtifacts(stagingDir, *canonical, files); };
  return wfmodel::SaveWorkflowStateInTransaction(dir, state, change);
}

// ---- Command table rows ----

namespace {

constexpr std::string_view kEditLong =
    "从工作流引擎获取工作流定义，导入为本地可编辑源文件。\n"
    "\n"
    "参数必须是工作流（PROCESS）的 ID。生成:\n"
    "  workflow.go        工作流结构事实源（节点 + 依赖）\n"
    "  nodes/<节点ID>/    各节点源文件（etl.go / script.py / task.json）\n"
    "\n"
    "示例:\n"
    "  pivrawf edit <workflowId>\n"
    "  pivrawf edit <workflowId> --dir /tmp/my-workflow";

}  // namespace

CommandRows editCommands() {
  // Static storage keeps the rows alive after the function returns, so the result may refer to
  // them.
  static constexpr CommandRow rows[] = {
      {"edit", "edit <workflowId>", "获取工作流并导入为本地源文件", kEditLong, ArgRule::kExactlyOne, false, installEdit},
  };
  return rows;
}

}  // namespace pivrawf::commands
