/*
 * Reads and writes whole files, creates directories and cleans, splits and joins paths as text
 * alone. Failed system calls become errors that carry the errno next to the message, so callers
 * can test the reason after wrapping. The no-follow read opens first and judges the descriptor it
 * got, turning to lstat only when the open fails for a less common reason. Functions that are
 * handed an open descriptor own it and close it on every way out.
 */
#include "base/fsutil.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "base/format.h"
#include "base/strings.h"

namespace pivrawf::fs {

std::string errnoText(int err) {
  std::string text = std::strerror(err);
  // Go's messages are glibc's with a lower-case first letter.
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && !(text.size() > 1 && text[1] >= 'A' && text[1] <= 'Z')) {
    // A text that starts with two capitals, such as an acronym, keeps its case.
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  }
  return text;
}

Error pathError(std::string_view op, std::string_view path, int err) {
  std::string text = std::string(op) + " " + std::string(path) + ": " + errnoText(err);
  return Error::withPayload(PathErrno{err}, text);
}

bool isNotExist(const Error& e) {
  const PathErrno* p = e.find<PathErrno>();
  return p != nullptr && p->err == ENOENT;
}

Error tooLargeError(const SizeLimit& limit, const std::string& path, int64_t size) {
  // The shift turns bytes into whole MiB: 67108864 prints as 64. A caller's message gets the same
  // three operands in this order.
  return errorf(limit.message != nullptr ? limit.message : "%s 过大（%d 字节，上限 %d MiB），拒绝读取", path, size,
                limit.bytes >> 20);
}

namespace {

// A file of exactly the limit passes.
bool exceeds(const SizeLimit& limit, int64_t size) { return limit.bytes > 0 && size > limit.bytes; }

}  // namespace

Result<std::string> readOpenFile(int fd, const std::string& path, size_t sizeHint, const SizeLimit& limit) {
  // Read straight into the result: a size hint from fstat makes it one
  // read of the whole file and one that finds its end.
  std::string out;
  size_t len = 0;
  // The extra byte leaves room for the read that finds the end: a hint of 10000 gives 10001, so
  // after 10000 bytes the next read returns 0 without the buffer being doubled.
  size_t capacity = std::max<size_t>(sizeHint + 1, 4096);
  while (true) {
    if (len == capacity) capacity *= 2;
    ssize_t n = 0;
    int e = 0;
    // The returned length covers only bytes really read, and a failed read adds none, so a retry
    // after EINTR resumes at len. errno is copied at once, before the string code can change it.
    out.resize_and_overwrite(capacity, [&](char* p, size_t) {
      n = ::read(fd, p + len, capacity - len);
      e = errno;
      return len + static_cast<size_t>(std::max<ssize_t>(n, 0));
    });
    if (n < 0) {
      if (e == EINTR) continue;
      ::close(fd);
      return fail(pathError("read", path, e));
    }
    if (n == 0) break;
    len += static_cast<size_t>(n);
    if (exceeds(limit, static_cast<int64_t>(len))) {
      ::close(fd);
      return fail(tooLargeError(limit, path, static_cast<int64_t>(len)));
    }
  }
  ::close(fd);
  return out;
}

Result<std::string> readFile(const std::string& path, const SizeLimit& limit) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(pathError("open", path, errno));
  struct stat st{};
  // Only a regular file's st_size serves as a hint; anything else starts at 0 and has the limit
  // applied as it is read.
  size_t hint = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) : 0;
  if (exceeds(limit, static_cast<int64_t>(hint))) {
    ::close(fd);
    return fail(tooLargeError(limit, path, static_cast<int64_t>(hint)));
  }
  return readOpenFile(fd, path, hint, limit);
}

Error missingError(const std::string& path) { return pathError("lstat", path, ENOENT); }

NoFollowRead readOpenedNoFollow(int fd, const std::string& path, const SizeLimit& limit) {
  NoFollowRead r;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    r.status = NoFollowStatus::kNotRegular;
    return r;
  }
  r.mode = st.st_mode & 0777;
  // Closes fd and drops the bytes read so far, so whoever calls this must return its result at
  // once.
  auto tooLarge = [&](int64_t size) {
    ::close(fd);
    r.data = std::string();
    r.status = NoFollowStatus::kTooLarge;
    r.error = tooLargeError(limit, path, size);
    return r;
  };
  if (exceeds(limit, st.st_size)) return tooLarge(st.st_size);
  // One read for the whole file: a read that returns less than asked for
  // has reached the end of a regular file.
  size_t len = 0;
  // The spare byte makes a read of exactly st_size bytes come back short, which ends the loop
  // without another call.
  r.data.resize(static_cast<size_t>(st.st_size) + 1);
  while (true) {
    if (len == r.data.size()) r.data.resize(r.data.size() * 2);
    ssize_t n = ::read(fd, r.data.data() + len, r.data.size() - len);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, since close may overwrite errno.
      int err = errno;
      ::close(fd);
      r.data.clear();
      r.status = NoFollowStatus::kFailed;
      r.error = pathError("read", path, err);
      return r;
    }
    len += static_cast<size_t>(n);
    if (exceeds(limit, static_cast<int64_t>(len))) return tooLarge(static_cast<int64_t>(len));
    if (n == 0 || len < r.data.size()) break;
  }
  ::close(fd);
  r.data.resize(len);
  return r;
}

NoFollowRead readNoFollow(const std::string& path, const SizeLimit& limit) {
  NoFollowRead r;
  // O_NONBLOCK keeps the open from waiting for a writer on a named pipe, so that fstat can then
  // reject it as not regular.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) return readOpenedNoFollow(fd, path, limit);
  const int openErr = errno;
  if (openErr == ELOOP) {
    r.status = NoFollowStatus::kSymlink;
    return r;
  }
  if (openErr == ENOENT) {
    r.status = NoFollowStatus::kMissing;
    return r;
  }
  // Rare: let lstat name the problem; an entry it accepts failed to open.
  auto st = lstatPath(path);
  if (!st) {
    r.status = NoFollowStatus::kFailed;
    r.error = st.error();
    r.inspecting = true;
  } else if (S_ISLNK(st->st_mode)) {
    r.status = NoFollowStatus::kSymlink;
  } else if (!S_ISREG(st->st_mode)) {
    // A socket ends up here, because it cannot be opened with open.
    r.status = NoFollowStatus::kNotRegular;
  } else {
    r.status = NoFollowStatus::kFailed;
    r.error = pathError("open", path, openErr);
  }
  return r;
}

Result<std::string> readRegularFileNoFollow(const std::string& path, const char* symlinkFormat,
                                            const char* notRegularFormat, const SizeLimit& limit) {
  NoFollowRead r = readNoFollow(path, limit);
  switch (r.status) {
    case NoFollowStatus::kRead:
      return std::move(r.data);
    case NoFollowStatus::kMissing:
      return fail(missingError(path));
    case NoFollowStatus::kSymlink:
      return fail(errorf(symlinkFormat, path));
    case NoFollowStatus::kNotRegular:
      return fail(errorf(notRegularFormat, path));
    case NoFollowStatus::kTooLarge:
    case NoFollowStatus::kFailed:
      break;
  }
  return fail(r.error);
}

Result<struct stat> lstatPath(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) return fail(pathError("lstat", path, errno));
  return st;
}

Result<struct stat> statPath(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return fail(pathError("stat", path, errno));
  return st;
}

// Uses lstat, so a dangling link exists; any failure of the call reads as absent.
bool exists(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}

Error mkdirAll(const std::string& dir, mode_t mode) {
  struct stat st{};
  if (::stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return {};
    return pathError("mkdir", dir, ENOTDIR);
  }
  // Parents come first: for /a/b/c with only /a present, the recursion stops at /a, then /a/b and
  // /a/b/c are made.
  std::string parent = dirName(dir);
  if (parent != dir && parent != "." && parent != "/") {
    if (Error e = mkdirAll(parent, mode)) return e;
  }
  if (::mkdir(dir.c_str(), mode) != 0) {
    // A trailing slash also leads here: the parent of a/b/ is a/b, which the recursive call has
    // just made, so mkdir reports EEXIST.
    int err = errno;
    // Made by someone else meanwhile: as good as made here.
    if (err == EEXIST && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return {};
    return pathError("mkdir", dir, err);
  }
  return {};
}

bool isCleanPath(std::string_view path) {
  if (path.empty()) return false;
  if (path == "/") return true;
  if (path.back() == '/') return false;
  size_t start = path[0] == '/' ? 1 : 0;
  // The last part ends at path.size(), which puts start one past it and stops the loop. An empty
  // part means a doubled slash.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    size_t end = slash == std::string_view::npos ? path.size() : slash;
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string cleanPath(std::string_view path) {
  if (path.empty()) return ".";
  if (isCleanPath(path)) return std::string(path);
  bool rooted = path[0] == '/';
  std::vector<std::string> parts;
  for (const std::string& p : str::split(path, "/")) {
    if (p.empty() || p == ".") continue;
    // Removes the part before it, so a/../b becomes b. With nothing to remove, it stays in a
    // relative path such as ../a and vanishes in a rooted one, where /.. is /.
    if (p == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!rooted) {
        parts.push_back("..");
      }
      continue;
    }
    parts.push_back(p);
  }
  std::string out(rooted ? "/" : "");
  out += str::join(parts, "/");
  return out.empty() ? "." : out;
}

std::string dirName(std::string_view path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return ".";
  // The slash is kept so that the parent of /a is / and not an empty path, which would clean to a
  // dot.
  return cleanPath(path.substr(0, slash + 1));
}

std::string baseName(std::string_view path) {
  if (path.empty()) return ".";
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  if (path == "/") return "/";
  size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string joinPath(std::string_view a, std::string_view b) {
  if (a.empty()) return cleanPath(b);
  if (b.empty()) return cleanPath(a);
  // A b with a leading slash takes the slow way: a and /x meet as a//x, which cleans to a/x.
  if (isCleanPath(a) && isCleanPath(b) && b[0] != '/') {
    // Nothing to clean: the two joined by one slash.
    std::string out;
    out.reserve(a.size() + 1 + b.size());
    out += a;
    if (a != "/") out += '/';
    out += b;
    return out;
  }
  return cleanPath(std::string(a) + "/" + std::string(b));
}

Error writeFileNoFollow(const std::string& path, std::string_view data, mode_t mode, bool exclusive) {
  // mode matters only when the file is created. Without `exclusive`, old content is gone once the
  // open succeeds, even if a write then fails.
  int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC);
  int fd = ::open(path.c_str(), flags, mode);
  if (fd < 0) return pathError("open", path, errno);
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return pathError("write", path, err);
    }
    done += static_cast<size_t>(n);
  }
  // Some file systems report a delayed write error only at close, so its result counts too.
  if (::close(fd) != 0) return pathError("close", path, errno);
  return {};
}

}  // namespace pivrawf::fs
