// File-system helpers whose failures read like Go's *os.PathError
// ("open /x/y: no such file or directory"), so wrapped messages keep the
// form users know from the platform's other tools.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.h"

namespace pivrawf::fs {

// Go's text for an errno value ("no such file or directory").
std::string errnoText(int err);
// "op path: reason" for an errno value; find<PathErrno>() recovers the errno.
struct PathErrno {
  int err;
};
Error pathError(std::string_view op, std::string_view path, int err);
// True when the error chain holds ENOENT (Go's errors.Is(err, fs.ErrNotExist)).
bool isNotExist(const Error& e);

// ---- Size limits ----
//
// A file is read whole, so one that is too large for the program (a 2 GB
// node file, say) would end in an allocation failure after seconds of
// reading. Readers of each kind of file pass their limit: a larger file is
// refused from its size before anything is read (and a file that grows past
// the limit while it is read is refused too), with the caller's message.
struct SizeLimit {
  int64_t bytes = 0;  // 0: no limit
  // Verbs: %s the path, %d the file's size in bytes, %d the limit in MiB.
  const char* message = nullptr;
};
Error tooLargeError(const SizeLimit& limit, const std::string& path, int64_t size);

Result<std::string> readFile(const std::string& path, const SizeLimit& limit = {});
// Reads an open file to its end and closes it; `path` names it in errors.
Result<std::string> readOpenFile(int fd, const std::string& path, size_t sizeHint = 0, const SizeLimit& limit = {});
// Creates or truncates `path` and writes `data`, the way os.WriteFile does
// (the mode is subject to the umask), but never through a symbolic link;
// with `exclusive` an existing entry of any kind is an error (EEXIST).
Error writeFileNoFollow(const std::string& path, std::string_view data, mode_t mode, bool exclusive = false);

// ---- Reading a regular file without following a symbolic link ----
//
// The kind of the entry is judged on the descriptor actually read (opened
// with O_NOFOLLOW), so there is no window between a check and the open,
// and a missing file costs one system call. Failures read as if the entry
// had been inspected with lstat first: a missing entry, or one lstat
// cannot inspect, gives lstat's error.

enum class NoFollowStatus {
  kRead,        // `data` and `mode` hold the file
  kMissing,     // no such entry (the error is missingError(path))
  kSymlink,     // the entry is a symbolic link
  kNotRegular,  // a directory, a device, a pipe, ...
  kTooLarge,    // larger than the reader's SizeLimit (`error` is its message)
  kFailed,      // `error` says what went wrong
};

struct NoFollowRead {
  NoFollowStatus status = NoFollowStatus::kRead;
  std::string data;
  mode_t mode = 0;  // the permission bits
  Error error;
  bool inspecting = false;  // kFailed: `error` is lstat's (the entry could not be inspected)
};

NoFollowRead readNoFollow(const std::string& path, const SizeLimit& limit = {});
// The rest of readNoFollow once `fd` is open (it is closed here): the
// regular file read to its end; `path` names it in errors.
NoFollowRead readOpenedNoFollow(int fd, const std::string& path, const SizeLimit& limit = {});
// What lstat reports for a missing `path`.
Error missingError(const std::string& path);

// readNoFollow's bytes, or its failure as an error: a link fails with
// `symlinkFormat`, another kind of file with `notRegularFormat` (each one
// %s, the path); a missing file with missingError (isNotExist).
Result<std::string> readRegularFileNoFollow(const std::string& path, const char* symlinkFormat,
                                            const char* notRegularFormat, const SizeLimit& limit = {});

// lstat(2); the error names the operation "lstat".
Result<struct stat> lstatPath(const std::string& path);
Result<struct stat> statPath(const std::string& path);
bool exists(const std::string& path);
// os.MkdirAll: makes `dir` and its missing parents with `mode` (subject to
// the umask) and leaves a directory that exists as it is; a file in the way
// is ENOTDIR.
Error mkdirAll(const std::string& dir, mode_t mode);

std::string dirName(std::string_view path);   // filepath.Dir
std::string baseName(std::string_view path);  // filepath.Base
std::string joinPath(std::string_view a, std::string_view b);  // filepath.Join
std::string cleanPath(std::string_view path);  // filepath.Clean
// Whether cleanPath would return the path unchanged ("." aside).
bool isCleanPath(std::string_view path);

}  // namespace pivrawf::fs
