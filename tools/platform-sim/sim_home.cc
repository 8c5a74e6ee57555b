/*
 * Stores JSON documents as files in one directory and offers an advisory lock for the processes
 * that share it. Neither readJSON nor writeJSON takes that lock, so a caller that reads, changes
 * and writes back must hold a HomeLock across the whole sequence or lose concurrent updates.
 * Failures come back as error values that carry the path.
 */
#include "sim_home.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/fsutil.h"
#include "base/random.h"

namespace pivrawf::sim {

Result<SimHome> SimHome::fromEnvironment() {
  const char* dir = std::getenv("PIVRACLI_SIM_HOME");
  if (dir == nullptr || *dir == '\0') {
    return fail(Error("PIVRACLI_SIM_HOME is not set: the simulated platform keeps its state in that directory"));
  }
  // Creates the last path component only, so the parent must exist.
  if (::mkdir(dir, 0755) != 0 && errno != EEXIST) return fail(fs::pathError("mkdir", dir, errno));
  return SimHome(dir);
}

Result<json::Value> SimHome::readJSON(const char* name, json::Value fallback) const {
  auto data = fs::readFile(path(name));
  if (!data) {
    if (fs::isNotExist(data.error())) return fallback;
    return fail(data.error());
  }
  auto v = json::decodeJSONLossless(*data);
  if (!v) return fail(Error(path(name) + ": " + v.error().message()));
  return v;
}

Error SimHome::writeJSON(const char* name, const json::Value& v) const {
  std::string target = path(name);
  // Staying in the target's directory keeps the later rename within one filesystem.
  std::string tmp = target + ".tmp-" + random::hex(6);
  std::string data = json::encodeIndent(v, false) + "\n";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fs::pathError("open", tmp, errno);
  size_t off = 0;
  while (off < data.size()) {
    ssize_t n = ::write(fd, data.data() + off, data.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int e = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      return fs::pathError("write", tmp, e);
    }
    // Writes may be short: if 10 of 25 bytes go out, the next pass asks for the remaining 15.
    off += static_cast<size_t>(n);
  }
  ::close(fd);
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    return fs::pathError("rename", tmp, e);
  }
  return {};
}

HomeLock::HomeLock(const SimHome& home) : path_(home.path(".lock")) {}

HomeLock::~HomeLock() { unlock(); }

Error HomeLock::lock() {
  // Repeated calls on a held lock do nothing; there is no nesting count.
  if (fd_ >= 0) return {};
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return fs::pathError("open", path_, errno);
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) {
      // Saved first because unlock() makes system calls that can overwrite errno.
      int e = errno;
      unlock();
      return fs::pathError("flock", path_, e);
    }
  }
  return {};
}

void HomeLock::unlock() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  // Makes a second unlock() harmless and lets lock() open the file again.
  fd_ = -1;
}

}  // namespace pivrawf::sim
