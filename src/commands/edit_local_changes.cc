#include "commands/edit_local_changes.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/process.h"
#include "commands/edit.h"
#include "commands/export.h"
#include "securefile/write.h"
#include "wfmodel/backup.h"
#include "wfmodel/snapshot.h"
#include "wfmodel/state.h"

namespace pivrawf::commands {

namespace {

bool isBookkeeping(const std::string& rel) {
  return rel == ".gitignore" || rel == wfmodel::kMergeSnapshotFileName || rel == wfmodel::kParentSnapshotFileName ||
         rel == kPythonRuntimeContextFileName;
}

// A workspace file that the refresh would change.
struct Suspect {
  std::string rel;
  wfmodel::BackupFile local;
  std::string staged;
};

// The regular file at `path` (not through a final link) with its mode;
// none when there is no such file or it cannot be read. A file too large to
// be read cannot be kept either, and stops the refresh.
Result<std::optional<wfmodel::BackupFile>> readLocal(const std::string& path, const std::string& rel) {
  auto st = fs::lstatPath(path);
  if (!st || !S_ISREG(st->st_mode)) return std::nullopt;
  if (st->st_size > securefile::kWorkspaceFileLimit.bytes) {
    return fail(fs::tooLargeError(securefile::kWorkspaceFileLimit, path, st->st_size));
  }
  auto data = fs::readFile(path, securefile::kWorkspaceFileLimit);
  if (!data) return std::optional<wfmodel::BackupFile>();
  return std::optional<wfmodel::BackupFile>(wfmodel::BackupFile{rel, std::move(*data), st->st_mode & 0777});
}

// Where the base is rendered: in memory (/dev/shm) when the machine has
// it, since the import writes every file durably and a second durable
// render of a large workflow costs as much as the first (measured 4 to 12 s
// against 0.3 s for 2,000 nodes); otherwise beside the staging directory,
// named like one so that whatever clears leftover staging clears it too.
// A render left in memory by a process that was killed is removed by the
// next one (its name holds the process id).
constexpr std::string_view kMemoryDir = "/dev/shm";
constexpr std::string_view kMemoryScratchPrefix = "pivrawf-edit-base-";

void removeDeadScratch() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(std::string(kMemoryDir), ec)) {
    std::string name = e.path().filename().string();
    if (!name.starts_with(kMemoryScratchPrefix)) continue;
    long pid = std::strtol(name.c_str() + kMemoryScratchPrefix.size(), nullptr, 10);
    auto st = fs::lstatPath(e.path().string());
    if (pid <= 0 || !st || !S_ISDIR(st->st_mode) || st->st_uid != ::geteuid()) continue;
    if (!process::processIsGone(pid)) continue;
    std::filesystem::remove_all(e.path(), ec);
  }
}

class ScratchDir {
 public:
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  Error create(const std::string& stagingParent) {
    removeDeadScratch();
    std::string memory =
        fs::joinPath(kMemoryDir, std::string(kMemoryScratchPrefix) + std::to_string(::getpid()) + "-XXXXXX");
    if (::mkdtemp(memory.data()) != nullptr) {
      path_ = memory;
      return {};
    }
    std::string tmpl = fs::joinPath(stagingParent, std::string(kEditStagePrefix) + "XXXXXX");
    if (::mkdtemp(tmpl.data()) == nullptr) return fs::pathError("mkdirtemp", tmpl, errno);
    path_ = tmpl;
    return {};
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// What the workspace's base renders to, file by file, for the files asked
// about; computed on demand.
class BaseRender {
 public:
  BaseRender(const std::string& workspaceDir, const std::string& stagingDir, const wfexport::ImportResult& imported,
             process::ProcessRunner& converter)
      : imported_(imported), converter_(converter) {
    auto merge = wfmodel::LoadMergeSnapshot(workspaceDir);
    if (!merge) return;
    if (scratch_.create(fs::dirName(stagingDir))) return;
    auto base = wfexport::Import(scratch_.path(), merge->BuildSaveParam());
    if (!base) return;
    base_ = std::move(*base);
  }

  // The base's content of `rel`; none when the base has no such file or
  // cannot be rendered. `staged` is the new import's content of it.
  std::optional<std::string> content(const std::string& rel, const std::string& staged) {
    if (!base_) return std::nullopt;
    if (rel == wfmodel::kWorkflowSourceFileName) return base_->WorkflowGoSource;
    if (rel == kLayoutFileName) {
      if (base_->Layout.empty() || saveLayout(scratch_.path(), base_->Layout)) return std::nullopt;
      return fileInScratch(rel);
    }
    if (const wfexport::ImportedDataflow* df = baseDataflowOf(rel)) {
      // Unchanged on the server: the converter would render what is staged.
      if (const wfexport::ImportedDataflow* now = stagedDataflow(df->NodeID);
          now != nullptr && now->Name == df->Name && now->Actions == df->Actions) {
        return staged;
      }
      if (converted_.insert(df->NodeID).second &&
          importDataflowNode(scratch_.path(), df->NodeID, df->DataflowID, df->Name, df->DataflowType, df->Actions,
                             converter_, true)) {
        failed_.insert(df->NodeID);
      }
      if (failed_.contains(df->NodeID)) return std::nullopt;
    }
    return fileInScratch(rel);
  }

 private:
  std::optional<std::string> fileInScratch(const std::string& rel) const {
    auto data = fs::readFile(fs::joinPath(scratch_.path(), rel));
    if (!data) return std::nullopt;
    return std::move(*data);
  }

  // The base Dataflow whose ETL source `rel` is (nodes/<id>/etl.go or
  // nodes/<id>/_input.json).
  const wfexport::ImportedDataflow* baseDataflowOf(const std::string& rel) const {
    std::string name = fs::baseName(rel);
    if (name != kETLSourceFileName && name != kDataflowInputFileName) return nullptr;
    std::string nodeDir = fs::dirName(rel);
    if (fs::dirName(nodeDir) != "nodes") return nullptr;
    for (const wfexport::ImportedDataflow& df : base_->Dataflows) {
      if (df.NodeID == fs::baseName(nodeDir)) return &df;
    }
    return nullptr;
  }

  const wfexport::ImportedDataflow* stagedDataflow(const std::string& nodeID) const {
    for (const wfexport::ImportedDataflow& df : imported_.Dataflows) {
      if (df.NodeID == nodeID) return &df;
    }
    return nullptr;
  }

  const wfexport::ImportResult& imported_;
  process::ProcessRunner& converter_;
  ScratchDir scratch_;
  std::optional<wfexport::ImportResult> base_;
  std::set<std::string> converted_, failed_;
};

}  // namespace

Result<EditLocalChanges> keepEditLocalChanges(const std::string& workspaceDir, const std::string& stagingDir,
                                              const wfexport::ImportResult& imported,
                                              process::ProcessRunner& converter) {
  auto staged = collectEditStagingArtifacts(stagingDir);
  if (!staged) return EditLocalChanges{};

  // Only files the refresh changes can lose anything; an untouched
  // workspace of an unchanged workflow renders no base at all.
  std::vector<Suspect> suspects;
  for (const std::string& rel : *staged) {
    if (isBookkeeping(rel)) continue;
    auto local = readLocal(fs::joinPath(workspaceDir, rel), rel);
    if (!local) return fail(local.error());
    if (!*local) continue;
    auto next = fs::readFile(fs::joinPath(stagingDir, rel));
    if (!next) return fail(next.error());
    if ((*local)->data == *next) continue;
    suspects.push_back({rel, std::move(**local), std::move(*next)});
  }
  if (suspects.empty()) return EditLocalChanges{};

  BaseRender base(workspaceDir, stagingDir, imported, converter);
  EditLocalChanges changes;
  std::vector<wfmodel::BackupFile> keep;
  for (Suspect& s : suspects) {
    std::optional<std::string> original = base.content(s.rel, s.staged);
    if (original && *original == s.local.data) continue;
    changes.files.push_back(s.rel);
    keep.push_back(std::move(s.local));
  }
  if (keep.empty()) return changes;
  auto dir = wfmodel::writeWorkspaceBackup(workspaceDir, stagingDir, keep, std::chrono::system_clock::now());
  if (!dir) return fail(errorf("备份本地未保存的改动失败: %w", dir.error()));
  changes.backupDir = std::move(*dir);
  return changes;
}

}  // namespace pivrawf::commands
