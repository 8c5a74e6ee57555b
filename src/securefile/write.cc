/*
 * Replaces files through a temporary sibling and a rename, keeps entries in a workspace's
 * .gitignore, and deletes temporaries whose writer has died. WriteAtomic drives a FileOps object
 * step by step; errors up to the rename go through its cleanup, later ones come back as committed
 * errors. EnsureWorkspaceIgnoreEntry edits the ignore text in memory and hands it to WriteAtomic.
 * The temporary's name ties the parts together: createTemp writes the process id into it and
 * writerIsGone reads it back.
 */
#include "securefile/write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <vector>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/process.h"
#include "base/random.h"
#include "base/strings.h"

namespace pivrawf::securefile {

Error makeCommittedError(Error err) {
  // Copied before err is moved: argument evaluation order is unspecified, so reading the message
  // inside the call below could see a moved-from error.
  std::string text = err.message();
  return Error::withPayload(CommittedError{}, std::move(text), std::move(err));
}

bool isCommitted(const Error& err) { return err.find<CommittedError>() != nullptr; }

// ---- Real operations ----

Error FileOps::mkdirAll(const std::string& dir, mode_t mode) { return fs::mkdirAll(dir, mode); }

// O_EXCL makes a taken name fail with EEXIST, and that error alone leads to another draw. In
// process 4711 a draw of 25 gives the prefix followed by "4711-25". The caller owns the returned
// descriptor.
Result<FileOps::TempFile> FileOps::createTemp(const std::string& dir, const std::string& prefix, mode_t mode) {
  const std::string named = prefix + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = fs::joinPath(dir, named + std::to_string(random::uint64() % 10000000000ULL));
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd >= 0) return TempFile{fd, name};
    if (errno != EEXIST) return fail(fs::pathError("open", name, errno));
  }
  return fail(fs::pathError("createtemp", fs::joinPath(dir, prefix + "*"), EEXIST));
}

Error FileOps::fchmod(int fd, const std::string& name, mode_t mode) {
  if (::fchmod(fd, mode) != 0) return fs::pathError("chmod", name, errno);
  return {};
}

Error FileOps::chmod(const std::string& path, mode_t mode) {
  if (::chmod(path.c_str(), mode) != 0) return fs::pathError("chmod", path, errno);
  return {};
}

// The kernel may accept fewer bytes than offered, so each round drops what was written: of 10
// bytes with 4 taken, the next call offers 6. Empty data succeeds without a system call.
Error FileOps::write(int fd, const std::string& name, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      // An interrupted call wrote nothing, so the same bytes are offered again.
      if (errno == EINTR) continue;
      return fs::pathError("write", name, errno);
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return {};
}

Error FileOps::fsync(int fd, const std::string& name) {
  if (::fsync(fd) != 0) return fs::pathError("sync", name, errno);
  return {};
}

Error FileOps::close(int fd, const std::string& name) {
  if (::close(fd) != 0) return fs::pathError("close", name, errno);
  return {};
}

Error FileOps::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    return Error("rename " + from + " " + to + ": " + fs::errnoText(errno));
  }
  return {};
}

void FileOps::remove(const std::string& path) { ::unlink(path.c_str()); }

Error FileOps::syncDir(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fs::pathError("open", dir, errno);
  Error err;
  // The error is built before the close below, which could overwrite errno.
  if (::fsync(fd) != 0) err = fs::pathError("sync", dir, errno);
  ::close(fd);
  return err;
}

FileOps& realFileOps() {
  static FileOps ops;
  return ops;
}

// ---- WriteAtomic ----

Error WriteAtomic(const std::string& path, std::string_view data, mode_t perm) {
  return WriteAtomic(realFileOps(), path, data, perm);
}

Error WriteAtomic(FileOps& ops, const std::string& path, std::string_view data, mode_t perm) {
  // Drops the set-id and sticky bits: 04755 becomes 0755.
  perm &= 0777;
  std::string dir = fs::dirName(path);
  if (Error e = ops.mkdirAll(dir, 0755)) return e;

  // Created with the final mode (the umask aside, which fchmod undoes),
  // so a private file's content is never readable by others, not even in a
  // temporary file left by a killed process.
  auto temp = ops.createTemp(dir, std::string(kTempPrefix), perm);
  if (!temp) return temp.error();
  // The cleanup lambda captures this copy by reference; -1 tells it that the descriptor is no
  // longer its to close.
  int fd = temp->fd;
  const std::string& tempName = temp->name;

  // Runs before every failure return: the target stays as it was and no
  // temporary file is left behind.
  auto cleanup = [&](Error e) {
    if (fd >= 0) ::close(fd);
    ops.remove(tempName);
    return e;
  };

  // With a umask of 0077 a requested 0644 was created as 0600; this restores the missing bits.
  if (Error e = ops.fchmod(fd, tempName, perm)) return cleanup(e);
  // True when group and others get nothing: 0600 & 0077 is 0, while 0644 & 0077 leaves 044 and
  // skips the step.
  if ((perm & 0077) == 0) {
    if (Error e = ops.chmod(tempName, perm)) return cleanup(errorf("保护敏感文件失败: %w", e));
  }
  if (Error e = ops.write(fd, tempName, data)) return cleanup(e);
  // Must precede the rename, or a crash could leave the target's name on content that never
  // reached the disk.
  if (Error e = ops.fsync(fd, tempName)) return cleanup(e);
  int closing = fd;
  // Cleared before the close is tried, so that a failed close is not followed by a second one in
  // cleanup, which might hit a reused descriptor number.
  fd = -1;
  if (Error e = ops.close(closing, tempName)) return cleanup(e);
  if (Error e = ops.rename(tempName, path)) return cleanup(errorf("替换文件 %s 失败: %w", path, e));

  // The target now holds the new content and the temporary name is gone, so cleanup no longer
  // applies.
  if (Error e = ops.chmod(path, perm)) return makeCommittedError(errorf("设置文件权限 %s 失败: %w", path, e));
  if (Error e = ops.syncDir(dir)) return makeCommittedError(errorf("同步文件目录 %s 失败: %w", dir, e));
  return {};
}

// ---- Ignore entries ----

std::vector<std::string> ignoreFileLines(std::string_view content) {
  std::vector<std::string> out;
  for (const std::string& line : str::split(content, "\n")) out.push_back(str::trimSpace(line));
  return out;
}

// Compares text and interprets no patterns: a line "/x*" does not list "/x1".
bool WorkspaceIgnoreFile::lists(std::string_view entry) const {
  for (const std::string& line : str::split(content, "\n")) {
    if (str::trimSpaceView(line) == entry) return true;
  }
  return false;
}

Result<WorkspaceIgnoreFile> ReadWorkspaceIgnoreFile(const std::string& dir) {
  WorkspaceIgnoreFile file;
  file.path = fs::joinPath(dir, ".gitignore");
  auto data = fs::readRegularFileNoFollow(file.path, kIgnoreFileRefused, kIgnoreFileRefused, kWorkspaceFileLimit);
  if (!data) {
    // The path is already set, so the caller can create the file from the empty content.
    if (fs::isNotExist(data.error())) return file;
    return fail(data.error());
  }
  file.content = std::move(*data);
  return file;
}

Error EnsureWorkspaceIgnoreEntry(const std::string& dir, std::string_view rawEntry) {
  std::string entry = str::trimSpace(rawEntry);
  // A line break inside the entry would turn it into two rules. Trimming has already removed those
  // at the ends.
  if (entry.empty() || entry[0] != '/' || entry.find_first_of("\r\n") != std::string::npos) {
    return errorf("无效的工作区 Git 忽略规则 %q", entry);
  }
  auto file = ReadWorkspaceIgnoreFile(dir);
  if (!file) return file.error();
  // Returning here leaves the file's bytes and mode untouched.
  if (file->lists(entry)) return {};
  const bool temporaries = entry != kTempIgnoreEntry && !file->lists(kTempIgnoreEntry);
  std::string& content = file->content;
  // Without this, appending "/x.json" to "a" would give the single rule "a/x.json".
  if (!content.empty() && content.back() != '\n') content.push_back('\n');
  content += entry;
  content.push_back('\n');
  if (temporaries) {
    content += kTempIgnoreEntry;
    content.push_back('\n');
  }
  return WriteAtomic(file->path, content, 0644);
}

// ---- Leftovers ----

namespace {

constexpr time_t kUnnamedLeftoverAge = 10 * 60;
// Every level of the recursion keeps its directory open, so this also bounds the descriptors in
// use.
constexpr int kMaxLeftoverDepth = 16;

// The name must start with kTempPrefix. A rest of "4711-25" yields process 4711; a rest of "4711"
// has no dash and is judged by its age.
bool writerIsGone(std::string_view name, const struct stat& st) {
  std::string_view rest = name.substr(kTempPrefix.size());
  size_t dash = rest.find('-');
  std::string_view pidText = rest.substr(0, dash);
  // At most nine digits keep std::stol from overflowing and throwing.
  bool digits = dash != std::string_view::npos && !pidText.empty() && pidText.size() <= 9 &&
                std::all_of(pidText.begin(), pidText.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) return ::time(nullptr) - st.st_mtime > kUnnamedLeftoverAge;
  long pid = std::stol(std::string(pidText));
  // Files of this very process are kept, since another thread may still be writing one.
  return pid != ::getpid() && process::processIsGone(pid);
}

// `dirFD` is closed here.
void removeLeftoversIn(int dirFD, bool recurse, int depth) {
  // On success the stream owns dirFD and closedir closes it; on failure it must be closed by hand.
  DIR* d = ::fdopendir(dirFD);
  if (d == nullptr) {
    ::close(dirFD);
    return;
  }
  std::vector<std::string> subdirs;
  while (const dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    // The link itself is examined, so it fails the regular-file test below. An entry that has
    // vanished is skipped.
    if (::fstatat(dirFD, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (recurse && depth < kMaxLeftoverDepth) subdirs.emplace_back(name);
      continue;
    }
    if (!name.starts_with(kTempPrefix) || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (writerIsGone(name, st)) ::unlinkat(dirFD, e->d_name, 0);
  }
  for (const std::string& sub : subdirs) {
    // Refuses a link put in the directory's place since the check above. dirFD must still be open
    // here, hence closedir comes last.
    int fd = ::openat(dirFD, sub.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) removeLeftoversIn(fd, true, depth + 1);
  }
  ::closedir(d);
}

}  // namespace

void removeDeadWriterTemporariesIn(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) removeLeftoversIn(fd, false, 0);
}

void removeDeadWriterTemporaries(const std::string& workspaceDir) {
  // The workspace itself may be reached through a link (--dir is the
  // user's); nothing below it is.
  int fd = ::open(workspaceDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Opened before the first cleanup call, because that call closes fd.
  int nodes = ::openat(fd, "nodes", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  removeLeftoversIn(fd, false, 0);
  if (nodes >= 0) removeLeftoversIn(nodes, true, 0);
}

}  // namespace pivrawf::securefile
