/*
 * Reads a JSON file in two stages, a guarded open that yields the bytes and a strict decode of
 * exactly one value, and writes values back as indented text. Errors from each stage go up to the
 * caller, so a missing file stays distinct from a refused one.
 */
#include "wfmodel/json_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/format.h"
#include "base/fsutil.h"
#include "securefile/write.h"

namespace pivrawf::wfmodel {

Result<std::string> readRegularFileNoFollow(const std::string& path, const char* refusedFormat) {
  auto st = fs::lstatPath(path);
  if (!st) return fail(st.error());
  if (!S_ISREG(st->st_mode)) return fail(errorf(refusedFormat, path));
  // The check above names the problem; O_NOFOLLOW and the second check
  // close the window in which the entry could be swapped for a link.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    // With O_NOFOLLOW, open reports ELOOP when the last path component is a link, so a link
    // swapped in after lstat gets the same message as one found by lstat.
    if (err == ELOOP) return fail(errorf(refusedFormat, path));
    return fail(fs::pathError("open", path, err));
  }
  struct stat fst{};
  if (::fstat(fd, &fst) != 0 || !S_ISREG(fst.st_mode)) {
    ::close(fd);
    return fail(errorf(refusedFormat, path));
  }
  return fs::readOpenFile(fd, path, static_cast<size_t>(fst.st_size));
}

// The `%w` in the second message stands for the decoder's own error.
Result<json::Value> decodeStrictJSON(std::string_view data) {
  static const json::TrailingMessages kMessages{"JSON contains multiple top-level values",
                                                "JSON has invalid trailing content: %w"};
  return json::decodeJSONLossless(data, kMessages);
}

Result<json::Value> readJSON(const std::string& path) {
  auto data = readRegularFileNoFollow(path, "系统文件必须是普通文件且不能是符号链接: %s");
  if (!data) return fail(data.error());
  return decodeStrictJSON(*data);
}

Error writeJSON(const std::string& path, const json::Value& value) {
  return securefile::WriteAtomic(path, json::encodeIndent(value), 0644);
}

}  // namespace pivrawf::wfmodel
