// Atomic, permission-exact, durable file writes for workspace files.
//
// WriteAtomic guarantees that a reader of the target sees the complete old
// or the complete new content, that the file ends with exactly the
// requested permission bits whatever the umask, and that on success the
// content and its directory entry are on stable storage. Every step goes
// through FileOps so tests can make any of them fail.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/fsutil.h"

namespace pivrawf::securefile {

// Payload of an error returned after the rename succeeded: the new content
// IS in place, a later step (final chmod or directory sync) failed. Its
// text is the text of the wrapped error, and unwrap() yields that error.
struct CommittedError {};
Error makeCommittedError(Error err);
bool isCommitted(const Error& err);

// The file-system operations WriteAtomic performs, one virtual per step.
class FileOps {
 public:
  virtual ~FileOps() = default;
  struct TempFile {
    int fd = -1;
    std::string name;
  };
  virtual Error mkdirAll(const std::string& dir, mode_t mode);
  // Creates a new file exclusively, with `mode` from the start.
  virtual Result<TempFile> createTemp(const std::string& dir, const std::string& prefix, mode_t mode);
  virtual Error fchmod(int fd, const std::string& name, mode_t mode);
  virtual Error chmod(const std::string& path, mode_t mode);
  virtual Error write(int fd, const std::string& name, std::string_view data);
  virtual Error fsync(int fd, const std::string& name);
  virtual Error close(int fd, const std::string& name);
  virtual Error rename(const std::string& from, const std::string& to);
  virtual void remove(const std::string& path);
  virtual Error syncDir(const std::string& dir);
};

FileOps& realFileOps();

// Temporary files are made beside their targets and named
// kTempPrefix + "<pid>-<random>": the writer's process id tells a later
// process the leftovers of a writer that died between creating and
// renaming (a killed command) from the files of one still writing.
inline constexpr std::string_view kTempPrefix = ".pivrawf-write-";

// The largest workspace file the program reads back whole (system files,
// .gitignore, the export, the layout, files kept as backups): far beyond
// any real workflow, small enough to decode. Node files and workflow.go
// have limits of their own.
inline constexpr fs::SizeLimit kWorkspaceFileLimit{int64_t{128} << 20,
                                                   "工作区文件 %s 过大（%d 字节，上限 %d MiB），拒绝读取"};
// The ignore entry that covers temporary files at any depth of a workspace.
inline constexpr std::string_view kTempIgnoreEntry = "/**/.pivrawf-write-*";

Error WriteAtomic(const std::string& path, std::string_view data, mode_t perm);
Error WriteAtomic(FileOps& ops, const std::string& path, std::string_view data, mode_t perm);

// ---- The workspace's .gitignore ----

// How a .gitignore that is a link or another kind of file is refused (one
// %s, the path).
inline constexpr const char* kIgnoreFileRefused = "工作区 .gitignore 必须是普通文件且不能是符号链接: %s";

// The workspace's .gitignore as read, never through a symbolic link. A
// missing file reads as an empty one; a link or another kind of file fails
// with kIgnoreFileRefused.
struct WorkspaceIgnoreFile {
  std::string path;
  std::string content;
  // Whether one of its lines, trimmed, is `entry`.
  bool lists(std::string_view entry) const;
};
Result<WorkspaceIgnoreFile> ReadWorkspaceIgnoreFile(const std::string& dir);

// The lines of a .gitignore text, each trimmed.
std::vector<std::string> ignoreFileLines(std::string_view content);

// Makes sure the workspace's .gitignore lists `entry` (which must begin
// with "/"), appending it when missing; never follows a symbolic link.
// An entry protects a private file, and a write of that file passes through
// a temporary twin with the same content: whenever an entry is appended,
// kTempIgnoreEntry is appended too unless the file lists it already.
Error EnsureWorkspaceIgnoreEntry(const std::string& dir, std::string_view entry);

// ---- Leftovers ----

// Removes the temporary files of writers that are gone (their process no
// longer exists; for names without a process id, files older than ten
// minutes) from `workspaceDir` itself and from everything below its nodes/
// directory. Only regular files of this user are removed, no symbolic link
// below the workspace is followed, and failures are ignored. edit, which
// rewrites the whole workspace, calls it first.
void removeDeadWriterTemporaries(const std::string& workspaceDir);
// The same for the entries of one directory only (not below it): for a
// command that writes a few files of a large workspace, before each write
// (a killed write is done again by the next such command, which so finds
// its leftover; a walk of thousands of node directories would cost more).
void removeDeadWriterTemporariesIn(const std::string& dir);

}  // namespace pivrawf::securefile
