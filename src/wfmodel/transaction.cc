// This file implements workspace transactions: the staging directory
// names, the journal, keeping and restoring old versions, the transaction
// around the state save, and the recovery of a transaction that an
// interrupted process left behind.
#include "wfmodel/transaction.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/json.h"
#include "base/signals.h"
#include "base/strings.h"
#include "securefile/write.h"
#include "wfmodel/json_file.h"
#include "wfmodel/lock.h"
#include "wfmodel/struct_decode.h"

namespace pivrawf::wfmodel {

namespace {

// ---- Staging directory names ----

constexpr std::string_view kStagingNameStart = ".pivrawf-";
constexpr std::string_view kStagingNameMarker = "-stage-";

// FNV-1a: a stable short key; collisions only cost a leftover directory.
uint64_t fnv1a(std::string_view s) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// The workspace on this host, as the names of its staging directories
// carry it.
std::string workspaceKey(const std::string& workspaceDir) {
  std::string text = currentLockHolder().host;
  text.push_back('\0');
  text += workspaceDir;
  uint64_t h = fnv1a(text);
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<size_t>(i)] = "0123456789abcdef"[h & 15];
  return out;
}

struct StagingName {
  std::string key;
  int64_t pid = 0;
  uint64_t startTime = 0;
};

bool allDigits(std::string_view s) {
  if (s.empty() || s.size() > 20) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "<.pivrawf-x-stage-><key>-<pid>-<start>-XXXXXX", or nothing.
std::optional<StagingName> parseStagingName(std::string_view name) {
  if (!name.starts_with(kStagingNameStart)) return std::nullopt;
  size_t marker = name.find(kStagingNameMarker);
  if (marker == std::string_view::npos) return std::nullopt;
  std::vector<std::string> parts = str::split(name.substr(marker + kStagingNameMarker.size()), "-");
  if (parts.size() != 4 || parts[0].size() != 16 || !allDigits(parts[1]) || !allDigits(parts[2]) ||
      parts[3].size() != 6) {
    return std::nullopt;
  }
  StagingName n;
  n.key = parts[0];
  n.pid = std::strtoll(parts[1].c_str(), nullptr, 10);
  n.startTime = std::strtoull(parts[2].c_str(), nullptr, 10);
  return n;
}

Error removeTree(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  if (ec) return fs::pathError("remove", path, ec.value());
  return {};
}

// Deletes the staging directories of the workspace in `parent` whose
// creator no longer runs; returns how many.
size_t removeLeftoverStaging(const std::string& parent, const std::string& key) {
  DIR* d = ::opendir(parent.c_str());
  if (d == nullptr) return 0;
  std::vector<std::string> stale;
  while (struct dirent* e = ::readdir(d)) {
    auto name = parseStagingName(e->d_name);
    if (!name || name->key != key) continue;
    std::optional<uint64_t> start = processStartTime(static_cast<pid_t>(name->pid));
    if (start && *start == name->startTime) continue;  // its edit or export still runs
    stale.push_back(fs::joinPath(parent, e->d_name));
  }
  ::closedir(d);
  size_t removed = 0;
  for (const std::string& path : stale) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    if (!removeTree(path)) ++removed;
  }
  return removed;
}

// ---- Paths ----

bool isReservedPath(std::string_view rel) {
  std::string_view first = rel.substr(0, rel.find('/'));
  return first == kStateFileName || first == kStateLockFileName || first == kTransactionJournalFileName;
}

// A clean relative path inside the workspace.
bool isInsidePath(std::string_view rel) {
  if (rel.empty() || rel[0] == '/' || rel == "." || fs::cleanPath(rel) != rel) return false;
  for (const std::string& part : str::split(rel, "/")) {
    if (part == "..") return false;
  }
  return true;
}

// ---- The journal ----

struct JournalFile {
  std::string path;    // relative to the workspace
  bool existed = false;
  std::string backup;  // where its old version is, relative to the rollback folder
};

struct Journal {
  std::string command;
  uint64_t baseRevision = 0;    // the state's revision when the change began
  uint64_t commitRevision = 0;  // the revision whose state file commits it
  std::string stagingDir;       // absolute; old versions under its .rollback
  bool ownStaging = false;      // made for the change (removed with it)
  std::vector<JournalFile> files;
  std::vector<std::string> createdDirs;  // relative, in the order of creation

  std::string backupRoot() const { return fs::joinPath(stagingDir, kStagingRollbackDirName); }

  json::Value toJSON() const {
    json::Object o = json::Object::record();
    o.set("command", command);
    o.set("baseRevision", json::Value::fromUint(baseRevision));
    o.set("commitRevision", json::Value::fromUint(commitRevision));
    o.set("stagingDir", stagingDir);
    o.set("ownStaging", ownStaging);
    json::Array list;
    for (const JournalFile& f : files) {
      json::Object entry = json::Object::record();
      entry.set("path", f.path);
      entry.set("existed", f.existed);
      if (f.existed) entry.set("backup", f.backup);
      list.push_back(json::Value(std::move(entry)));
    }
    o.set("files", json::Value(std::move(list)));
    json::Array dirs;
    for (const std::string& d : createdDirs) dirs.push_back(json::Value(d));
    o.set("createdDirs", json::Value(std::move(dirs)));
    o.set("holder", json::Value::fromInt(currentLockHolder().pid));
    return json::Value(std::move(o));
  }

  static Result<Journal> fromJSON(const json::Value& value) {
    Journal j;
    StructDecoder d(value, "Journal");
    d.stringField("command", j.command);
    d.uint64Field("baseRevision", j.baseRevision);
    d.uint64Field("commitRevision", j.commitRevision);
    d.stringField("stagingDir", j.stagingDir);
    d.boolField("ownStaging", j.ownStaging);
    std::optional<json::Array> files;
    d.objectArrayField("files", files);
    std::optional<json::Value> dirs;
    d.anyField("createdDirs", dirs);
    if (d.error()) return fail(d.error());
    for (const json::Value& f : files.value_or(json::Array{})) {
      JournalFile entry;
      StructDecoder fd(f, "JournalFile");
      fd.stringField("path", entry.path);
      fd.boolField("existed", entry.existed);
      fd.stringField("backup", entry.backup);
      if (fd.error()) return fail(fd.error());
      if (!isInsidePath(entry.path) || isReservedPath(entry.path) || (entry.existed && !isInsidePath(entry.backup))) {
        return fail(errorf("无效的文件 %q", entry.path));
      }
      j.files.push_back(std::move(entry));
    }
    if (dirs && dirs->isArray()) {
      for (const json::Value& dir : dirs->asArray()) {
        if (!dir.isString() || !isInsidePath(dir.asString())) return fail(Error("无效的目录"));
        j.createdDirs.push_back(dir.asString());
      }
    }
    // Old versions are only ever taken from a staging directory.
    if (j.stagingDir.empty() || j.stagingDir[0] != '/' || !parseStagingName(fs::baseName(j.stagingDir))) {
      return fail(errorf("无效的 staging 目录 %q", j.stagingDir));
    }
    if (j.commitRevision == 0) return fail(Error("缺少 commitRevision"));
    return j;
  }
};

// ---- Old versions ----

bool linkRefused(int err) {
  return err == EXDEV || err == EPERM || err == EMLINK || err == ENOTSUP || err == EOPNOTSUPP;
}

// Copies a regular file with its permission bits (where no hard link can
// be made).
Error copyFile(const std::string& from, const std::string& to) {
  constexpr const char* kRefused = "%s 不是普通文件";
  auto data = fs::readRegularFileNoFollow(from, kRefused, kRefused);
  if (!data) return data.error();
  auto st = fs::lstatPath(from);
  if (!st) return st.error();
  return securefile::WriteAtomic(to, *data, st->st_mode & 0777);
}

// Keeps the current version of `target` at `backup`: the file itself
// (a second name for it), since every writer replaces files by a rename.
Error keepOldVersion(const std::string& target, const std::string& backup) {
  if (Error e = fs::mkdirAll(fs::dirName(backup), 0700)) return e;
  if (::link(target.c_str(), backup.c_str()) == 0) return {};
  int err = errno;
  if (linkRefused(err)) return copyFile(target, backup);
  return fs::pathError("link", target, err);
}

// Puts the kept version back in place of whatever `target` holds now.
Error restoreOldVersion(const std::string& backup, const std::string& target) {
  struct stat st{};
  if (::lstat(backup.c_str(), &st) != 0) {
    // Already put back by an earlier recovery.
    if (errno == ENOENT) return {};
    return fs::pathError("lstat", backup, errno);
  }
  if (::rename(backup.c_str(), target.c_str()) == 0) return {};
  int err = errno;
  if (err != EXDEV) return Error(fmt::sprintf("rename %s %s: %s", backup, target, fs::errnoText(err)));
  if (Error e = copyFile(backup, target)) return e;
  ::unlink(backup.c_str());
  return {};
}

Error removeFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR) return fs::pathError("remove", path, errno);
  return {};
}

// ---- The transaction ----

// One change in progress (or found in a journal), with how to complete or
// undo it.
class Transaction {
 public:
  Transaction(std::string dir, Journal journal) : dir_(std::move(dir)), j_(std::move(journal)) {}

  const Journal& journal() const { return j_; }
  std::string journalPath() const { return fs::joinPath(dir_, kTransactionJournalFileName); }

  // Steps 1 and 2: keeps the old versions and writes the journal. On a
  // failure nothing in the workspace has changed and nothing is left.
  Error begin(const std::vector<std::string>& files, const WorkspaceChange& change) {
    Error err = prepare(files, change);
    if (!err) err = writeJournal();
    if (err) discard();
    return err;
  }

  // After the commit point: what is left is clean-up, whose failures the
  // next command finishes.
  void finish() {
    ::unlink(journalPath().c_str());
    discard();
  }

  // Before the commit point: every file back as it was. When a step fails
  // the journal and the old versions stay for the next command.
  Error rollback() {
    Error first;
    auto note = [&](Error e) {
      if (e && !first) first = std::move(e);
    };
    for (auto it = j_.files.rbegin(); it != j_.files.rend(); ++it) {
      std::string target = fs::joinPath(dir_, it->path);
      note(it->existed ? restoreOldVersion(fs::joinPath(j_.backupRoot(), it->backup), target) : removeFile(target));
    }
    for (auto it = j_.createdDirs.rbegin(); it != j_.createdDirs.rend(); ++it) {
      std::string path = fs::joinPath(dir_, *it);
      // Gone already, or holding what others put there since: left as it is.
      if (::rmdir(path.c_str()) != 0 && errno != ENOENT && errno != ENOTEMPTY && errno != EEXIST &&
          errno != ENOTDIR) {
        note(fs::pathError("remove", path, errno));
      }
    }
    if (first) return first;
    if (Error e = removeFile(journalPath())) return e;
    discard();
    return {};
  }

  // The temporary files of writes the interrupted process did not finish.
  void removeTempFiles() const {
    std::set<std::string> dirs = {dir_};
    for (const JournalFile& f : j_.files) dirs.insert(fs::dirName(fs::joinPath(dir_, f.path)));
    for (const std::string& d : dirs) {
      DIR* dir = ::opendir(d.c_str());
      if (dir == nullptr) continue;
      std::vector<std::string> temps;
      while (struct dirent* e = ::readdir(dir)) {
        if (std::string_view(e->d_name).starts_with(securefile::kTempPrefix)) temps.emplace_back(e->d_name);
      }
      ::closedir(dir);
      for (const std::string& t : temps) ::unlink(fs::joinPath(d, t).c_str());
    }
  }

 private:
  // Old versions are kept under their relative paths or side by side under
  // numbers (one directory, quick to remove), as the change asks.
  Error prepare(const std::vector<std::string>& files, const WorkspaceChange& change) {
    if (::mkdir(j_.backupRoot().c_str(), 0700) != 0 && errno != EEXIST) {
      return fs::pathError("mkdir", j_.backupRoot(), errno);
    }
    std::set<std::string> seen;
    std::map<std::string, bool> isDir;  // relative directory -> exists as a real directory
    for (const std::string& rel : files) {
      if (!isInsidePath(rel) || isReservedPath(rel)) return errorf("无效的工作区文件路径: %s", rel);
      if (!seen.insert(rel).second) continue;
      std::string target = fs::joinPath(dir_, rel);
      JournalFile entry{rel, false, ""};
      struct stat st{};
      if (::lstat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return errorf(change.refusedFormat, target);
        entry.existed = true;
        entry.backup = change.keepOldByPath ? rel : std::to_string(j_.files.size());
        if (Error e = keepOldVersion(target, fs::joinPath(j_.backupRoot(), entry.backup))) {
          return errorf(change.keepFailedFormat, rel, e);
        }
      } else if (errno == ENOENT || errno == ENOTDIR) {
        noteMissingDirs(rel, isDir);
      } else {
        return errorf(change.inspectFailedFormat, rel, fs::pathError("lstat", target, errno));
      }
      j_.files.push_back(std::move(entry));
    }
    return {};
  }

  // Records the parent directories of `rel` that do not exist, top down;
  // nothing below a component that exists but is no directory.
  void noteMissingDirs(const std::string& rel, std::map<std::string, bool>& isDir) {
    std::string parent = fs::dirName(rel);
    if (parent == ".") return;
    std::string current;
    for (const std::string& part : str::split(parent, "/")) {
      current = current.empty() ? part : current + "/" + part;
      auto known = isDir.find(current);
      if (known == isDir.end()) {
        struct stat st{};
        bool exists = ::lstat(fs::joinPath(dir_, current).c_str(), &st) == 0;
        if (exists && !S_ISDIR(st.st_mode)) return;
        known = isDir.emplace(current, exists).first;
        if (!exists) j_.createdDirs.push_back(current);
      }
    }
  }

  // The journal is written beside the old versions and renamed into the
  // workspace, so that an interrupted write leaves nothing in the workspace.
  Error writeJournal() {
    std::string text = json::encodeIndent(j_.toJSON());
    std::string temp = fs::joinPath(j_.backupRoot(), std::string(kTransactionJournalFileName) + ".tmp");
    if (Error e = fs::writeFileNoFollow(temp, text, 0600)) return errorf("写入工作区事务日志失败: %w", e);
    int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced) return errorf("写入工作区事务日志失败: %w", fs::pathError("sync", temp, errno));
    if (::rename(temp.c_str(), journalPath().c_str()) != 0) {
      int err = errno;
      if (err != EXDEV) return errorf("写入工作区事务日志失败: %w", fs::pathError("rename", temp, err));
      if (Error e = securefile::WriteAtomic(journalPath(), text, 0600)) return errorf("写入工作区事务日志失败: %w", e);
      return {};
    }
    int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
    return {};
  }

  void discard() {
    removeTree(j_.backupRoot());
    if (j_.ownStaging) removeTree(j_.stagingDir);
  }

  std::string dir_;
  Journal j_;
};

// Completes or undoes the journal's change; returns what was done.
Result<std::string> recoverJournal(const std::string& dir) {
  std::string path = fs::joinPath(dir, kTransactionJournalFileName);
  auto value = readJSON(path);  // its errors name the file
  if (!value) return fail(errorf("事务日志无效: %w", value.error()));
  auto journal = Journal::fromJSON(*value);
  if (!journal) return fail(errorf("事务日志 %s 无效: %w", path, journal.error()));

  std::optional<uint64_t> revision;
  auto stateValue = readJSON(fs::joinPath(dir, kStateFileName));
  if (stateValue) {
    auto state = WorkflowState::fromJSON(*stateValue);
    if (!state) return fail(errorf("重读工作区状态失败: %w", state.error()));
    revision = state->StateRevision;
  } else if (!fs::isNotExist(stateValue.error())) {
    return fail(errorf("重读工作区状态失败: %w", stateValue.error()));
  }

  Transaction txn(dir, std::move(*journal));
  txn.removeTempFiles();
  const Journal& j = txn.journal();
  if (revision && *revision >= j.commitRevision) {
    txn.finish();
    return fmt::sprintf("完成了已提交的 %s（stateRevision=%d）", j.command, *revision);
  }
  if (Error e = txn.rollback()) return fail(e);
  return fmt::sprintf("撤销了被中断的 %s（未提交，文件已恢复原样）", j.command);
}

}  // namespace

// ---- Staging directories ----

std::string stagingDirPrefix(std::string_view command) {
  return std::string(kStagingNameStart) + std::string(command) + std::string(kStagingNameMarker);
}

Result<std::string> createStagingDir(const std::string& parentDir, std::string_view command,
                                     const std::string& workspaceDir) {
  const LockHolder& self = currentLockHolder();
  std::string name = fmt::sprintf("%s%s-%d-%d-XXXXXX", stagingDirPrefix(command), workspaceKey(workspaceDir),
                                  self.pid, self.startTime);
  std::string tmpl = fs::joinPath(parentDir, name);
  if (::mkdtemp(tmpl.data()) == nullptr) return fail(fs::pathError("mkdirtemp", tmpl, errno));
  return tmpl;
}

// ---- The change ----

Error SaveWorkflowStateInTransaction(const std::string& dir, WorkflowState& state, const WorkspaceChange& change) {
  auto canonical = canonicalWorkspaceDir(dir);
  if (!canonical) return errorf("解析工作目录失败: %w", canonical.error());
  const std::string& ws = *canonical;
  return withWorkflowStateLock(ws, [&]() -> Error {
    // A conflict stops here, before anything is kept or written.
    auto next = nextWorkflowStateRevisionUnlocked(ws, state);
    if (!next) return next.error();
    if (Error e = signals::checkInterrupt()) return e;
    auto files = change.files ? change.files() : Result<std::vector<std::string>>(std::vector<std::string>{});
    if (!files) return files.error();

    Journal journal;
    journal.command = change.command;
    journal.baseRevision = state.StateRevision;
    journal.commitRevision = *next;
    journal.stagingDir = change.stagingDir;
    if (journal.stagingDir.empty()) {
      auto made = createStagingDir(ws, change.command, ws);
      if (!made) return errorf("创建 %s staging 目录失败: %w", change.command, made.error());
      journal.stagingDir = *made;
      journal.ownStaging = true;
    }
    Transaction txn(ws, std::move(journal));
    if (Error e = txn.begin(*files, change)) return e;
    const uint64_t base = state.StateRevision;
    signals::setInterruptNote(keptWorkspaceNote(ws, base));

    Error err = change.apply ? change.apply() : Error();
    if (!err) err = signals::checkInterrupt();
    if (!err) {
      err = saveWorkflowStateCASUnlocked(ws, state);
      if (!err || securefile::isCommitted(err)) {
        txn.finish();
        signals::setInterruptNote(fmt::sprintf("工作区 %s 已更新（stateRevision=%d）", ws, state.StateRevision));
        return err;
      }
    }
    if (Error rollbackErr = txn.rollback()) {
      signals::setInterruptNote(fmt::sprintf("工作区 %s 的变更未能撤销完，下一个打开它的命令会完成恢复", ws));
      Error both = errorf("%w；同时回滚 workspace artifact 失败: %v", err, rollbackErr);
      return Error::withPayload(TransactionPending{}, both.message(), both);
    }
    return err;
  });
}

std::string keptWorkspaceNote(const std::string& dir, uint64_t revision) {
  if (revision == 0) return fmt::sprintf("工作区 %s 保持原样", dir);
  return fmt::sprintf("工作区 %s 保持原样（stateRevision=%d）", dir, revision);
}

// ---- Recovery ----

Error RecoverWorkspace(const std::string& dir) {
  struct stat st{};
  if (dir.empty() || ::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  auto canonical = canonicalWorkspaceDir(dir);
  if (!canonical) return errorf("解析工作目录失败: %w", canonical.error());
  const std::string& ws = *canonical;

  std::string done;
  std::string journal = fs::joinPath(ws, kTransactionJournalFileName);
  if (::lstat(journal.c_str(), &st) == 0) {
    // A live holder of the lock is still running its change.
    auto lock = WorkflowStateLock::acquire(ws, kStateLockTimeout, WorkflowStateLock::Wait::kNotForLiveHolder);
    if (!lock) return errorf("恢复工作区 %s 被中断的变更失败: %w", ws, lock.error());
    if (*lock && ::lstat(journal.c_str(), &st) == 0) {
      auto outcome = recoverJournal(ws);
      if (!outcome) return errorf("恢复工作区 %s 被中断的变更失败: %w", ws, outcome.error());
      done = *outcome;
    }
  } else if (::lstat(fs::joinPath(ws, kStateLockFileName).c_str(), &st) == 0) {
    // A dead holder's lock goes now rather than at the next state update;
    // any other lock is left for the update that needs it.
    auto lock = WorkflowStateLock::acquire(ws, kStateLockTimeout, WorkflowStateLock::Wait::kNever);
    if (!lock) return errorf("恢复工作区 %s 被中断的变更失败: %w", ws, lock.error());
  }

  std::string key = workspaceKey(ws);
  size_t removed = removeLeftoverStaging(fs::dirName(ws), key) + removeLeftoverStaging(ws, key);
  if (done.empty() && removed == 0) return {};
  std::string line = "已恢复工作区 " + ws + "：";
  if (!done.empty()) line += done;
  if (removed > 0) line += fmt::sprintf("%s清理了遗留的临时目录 %d 个", done.empty() ? "" : "，", removed);
  workspaceNotice(line);
  return {};
}

}  // namespace pivrawf::wfmodel
