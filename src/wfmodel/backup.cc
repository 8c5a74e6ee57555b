/*
 * Stores file contents in a new time-named directory under the workspace's backup root, and
 * removes such directories one at a time or down to a given count. A write prepares the root and
 * the ignore entry first, then claims a directory and fills it file by file; if a file fails, the
 * whole directory is discarded. Pruning recognises backups by name, sorts them by age and discards
 * the oldest through the same function.
 */
#include "wfmodel/backup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "securefile/write.h"

namespace pivrawf::wfmodel {

namespace {

// Makes `dir` a private directory: creates it (0700) or accepts a real
// directory that is there, never a link.
Error ensurePrivateDir(const std::string& dir) {
  // Creating first and looking only after EEXIST leaves no gap between a check and the creation.
  // The lstat below does not follow links, so a link to a directory fails the S_ISDIR test.
  if (::mkdir(dir.c_str(), 0700) == 0) return {};
  if (errno != EEXIST) return fs::pathError("mkdir", dir, errno);
  auto st = fs::lstatPath(dir);
  if (!st) return st.error();
  if (!S_ISDIR(st->st_mode)) return errorf("备份目录必须是普通目录且不能是符号链接: %s", dir);
  if ((st->st_mode & 0777) != 0700 && ::chmod(dir.c_str(), 0700) != 0) return fs::pathError("chmod", dir, errno);
  return {};
}

// Uses UTC so that names do not depend on the local time zone and their text order follows time:
// 1735689600 gives "20250101T000000Z".
std::string timeName(std::chrono::system_clock::time_point now) {
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  ::gmtime_r(&t, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}

// "20250104T224900Z" or "20250104T224900Z-<n>".
bool isBackupName(std::string_view name) {
  // The length test has to come first, as it makes indexes 8 and 15 valid.
  if (name.size() < 16 || name[8] != 'T' || name[15] != 'Z') return false;
  for (size_t i = 0; i < 15; ++i) {
    if (i != 8 && (name[i] < '0' || name[i] > '9')) return false;
  }
  std::string_view rest = name.substr(16);
  if (rest.empty()) return true;
  if (rest.size() < 2 || rest[0] != '-') return false;
  return std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The backups in name order, oldest first; "-10" sorts after "-9".
bool olderBackup(const std::string& a, const std::string& b) {
  // Different times are ordered by text. For equal times a name without a suffix counts as 1,
  // which puts it before "-2".
  if (a.compare(0, 16, b, 0, 16) != 0) return a < b;
  auto suffix = [](const std::string& n) { return n.size() > 17 ? std::stoll(n.substr(17)) : 1; };
  return suffix(a) < suffix(b);
}

Error writeBackupFile(const std::string& root, const BackupFile& f) {
  std::string rel = fs::cleanPath(f.relativePath);
  if (rel == "." || rel.starts_with("/") || rel == ".." || rel.starts_with("../")) {
    return errorf("无效的备份相对路径: %s", f.relativePath);
  }
  std::string dir = root;
  std::vector<std::string> parts = str::split(rel, "/");
  // Stops before the last part, which is the file name: "nodes/n1/script.py" makes "nodes" and
  // then "nodes/n1".
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    dir = fs::joinPath(dir, parts[i]);
    if (Error e = ensurePrivateDir(dir)) return e;
  }
  std::string path = fs::joinPath(root, rel);
  // O_EXCL makes a path listed twice fail instead of overwriting the first copy. The file stays
  // 0600 until its content is complete.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return fs::pathError("open", path, errno);
  size_t off = 0;
  int err = 0;
  // write may take only part of the data, so the offset moves by what was accepted; an interrupted
  // call is simply tried again.
  while (off < f.data.size() && err == 0) {
    ssize_t n = ::write(fd, f.data.data() + off, f.data.size() - off);
    if (n > 0) {
      off += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      err = errno;
    }
  }
  // Set explicitly because the umask does not limit fchmod, so the stored bits match `f.mode`; the
  // mask drops anything beyond the permission bits.
  if (err == 0 && ::fchmod(fd, f.mode & 0777) != 0) err = errno;
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  ::close(fd);
  if (err != 0) return fs::pathError("write", path, err);
  return {};
}

}  // namespace

Result<std::string> writeWorkspaceBackup(const std::string& workspaceDir, const std::string& ignoreFileDir,
                                         const std::vector<BackupFile>& files,
                                         std::chrono::system_clock::time_point now) {
  std::string root = fs::joinPath(workspaceDir, kWorkspaceBackupDirName);
  if (Error e = ensurePrivateDir(root)) return fail(e);
  const std::string entry = "/" + std::string(kWorkspaceBackupDirName) + "/";
  // Done before any content is written, so a failure here leaves no copied files behind.
  if (Error e = securefile::EnsureWorkspaceIgnoreEntry(ignoreFileDir, entry)) return fail(e);
  std::string base = timeName(now);
  std::string dir;
  // mkdir itself tests whether a name is free, so two runs in the same second cannot share a
  // directory; the second gets "-2".
  for (int n = 1;; ++n) {
    dir = fs::joinPath(root, n == 1 ? base : base + "-" + std::to_string(n));
    if (::mkdir(dir.c_str(), 0700) == 0) break;
    if (errno != EEXIST) return fail(fs::pathError("mkdir", dir, errno));
  }
  for (const BackupFile& f : files) {
    if (Error e = writeBackupFile(dir, f)) {
      (void)discardWorkspaceBackup(dir);
      return fail(e);
    }
  }
  return dir;
}

// The final rmdir is expected to fail while other backups remain, so its result is ignored.
Error discardWorkspaceBackup(const std::string& backupDir) {
  std::error_code ec;
  std::filesystem::remove_all(backupDir, ec);  // removes links, never follows them
  if (ec) return fs::pathError("remove", backupDir, ec.value());
  ::rmdir(fs::dirName(backupDir).c_str());  // the backup root, when this was its only backup
  return {};
}

Error pruneWorkspaceBackups(const std::string& workspaceDir, size_t keep) {
  std::string root = fs::joinPath(workspaceDir, kWorkspaceBackupDirName);
  DIR* d = ::opendir(root.c_str());
  // No backup root means there is nothing to prune, which counts as success.
  if (d == nullptr) return errno == ENOENT ? Error() : fs::pathError("open", root, errno);
  std::vector<std::string> backups;
  while (struct dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (!isBackupName(name)) continue;
    auto st = fs::lstatPath(fs::joinPath(root, name));
    if (st && S_ISDIR(st->st_mode)) backups.push_back(std::move(name));
  }
  ::closedir(d);
  if (backups.size() <= keep) return {};
  std::sort(backups.begin(), backups.end(), olderBackup);
  Error first;
  // Adding `keep` to the index avoids an unsigned subtraction. With 4 backups and `keep` 2,
  // indexes 0 and 1 are removed.
  for (size_t i = 0; i + keep < backups.size(); ++i) {
    Error e = discardWorkspaceBackup(fs::joinPath(root, backups[i]));
    // A failed removal does not stop the others; the first error is the one returned.
    if (e && !first) first = std::move(e);
  }
  return first;
}

}  // namespace pivrawf::wfmodel
