// This file implements the log spool.
#include "instances/log_spool.h"

#include <stdlib.h>
#include <unistd.h>

#include "base/fsutil.h"
#include "base/strings.h"

namespace pivrawf::instances {

// An unset and an empty TMPDIR are treated alike, so `dir_` is non-empty once the constructor
// ends.
LogSpool::LogSpool(size_t fileThreshold, std::string dir) : threshold_(fileThreshold), dir_(std::move(dir)) {
  if (dir_.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    dir_ = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  }
}

LogSpool::~LogSpool() {
  if (file_ != nullptr) std::fclose(file_);
}

bool LogSpool::openFile() {
  if (file_ != nullptr) return true;
  if (fileFailed_) return false;
  std::string tmpl = fs::joinPath(dir_, "pivrawf-logs-XXXXXX");
  // mkstemp writes the chosen name into `tmpl`, which is then unlinked at once: the open
  // descriptor alone keeps the data alive, and closing it frees the space.
  int fd = ::mkstemp(tmpl.data());
  if (fd >= 0) {
    ::unlink(tmpl.c_str());
    file_ = ::fdopen(fd, "w+b");
    if (file_ == nullptr) ::close(fd);
  }
  // A failure is remembered, so later large texts go straight to memory without another attempt.
  fileFailed_ = file_ == nullptr;
  return file_ != nullptr;
}

LogSpool::Ref LogSpool::put(std::string text) {
  Ref ref;
  ref.size = text.size();
  ref.blank = str::trimSpaceView(text).empty();
  // Reads move the shared position, so each write seeks to the end first. `fileSize_` grows only
  // after a full write; a short one leaves it unchanged and the text falls through to memory.
  if (text.size() >= threshold_ && openFile() && ::fseeko(file_, static_cast<off_t>(fileSize_), SEEK_SET) == 0 &&
      std::fwrite(text.data(), 1, text.size(), file_) == text.size()) {
    ref.inMemory = false;
    ref.offset = fileSize_;
    fileSize_ += text.size();
    return ref;
  }
  ref.offset = memory_.size();
  memory_.push_back(std::move(text));
  return ref;
}

std::string LogSpool::get(const Ref& ref) const {
  if (ref.inMemory) return ref.offset < memory_.size() ? memory_[ref.offset] : std::string();
  std::string out(ref.size, '\0');
  if (::fseeko(file_, static_cast<off_t>(ref.offset), SEEK_SET) != 0 ||
      std::fread(out.data(), 1, out.size(), file_) != out.size()) {
    return "";
  }
  return out;
}

}  // namespace pivrawf::instances
