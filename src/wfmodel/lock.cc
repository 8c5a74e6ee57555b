// This file implements the workspace state lock: the holder record, the
// question whether a recorded holder still runs, the take-over of a dead
// holder's lock and the wait for a live one.
#include "wfmodel/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <thread>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/json.h"
#include "base/signals.h"
#include "base/strings.h"
#include "wfmodel/struct_decode.h"

namespace pivrawf::wfmodel {

namespace {

NoticeSink& noticeSink() {
  static NoticeSink sink;
  return sink;
}

// The whole content of an open descriptor, read from its start; the
// descriptor stays open (closing it would drop a flock on it).
std::optional<std::string> readWhole(int fd) {
  std::string out;
  char buf[4096];
  off_t at = 0;
  while (true) {
    ssize_t n = ::pread(fd, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return out;
    out.append(buf, static_cast<size_t>(n));
    at += n;
  }
}

std::optional<std::string> readNoFollow(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  auto data = readWhole(fd);
  ::close(fd);
  return data;
}

std::string hostName() {
  char buf[HOST_NAME_MAX + 1] = {};
  if (::gethostname(buf, sizeof buf - 1) != 0) return "";
  return buf;
}

std::string bootID() {
  auto data = fs::readFile("/proc/sys/kernel/random/boot_id");
  return data ? str::trimSpace(*data) : std::string();
}

// Deletes the lock of a holder that is gone, unless another waiter got to
// it first or the path names another file by now. True when deleted.
bool takeOver(const std::string& path, const LockHolder& holder) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  bool taken = false;
  struct stat opened{}, named{};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
      opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
    // Under the flock the file can only go away through this process.
    auto data = readWhole(fd);
    auto again = data ? LockHolder::parse(*data) : std::nullopt;
    taken = again && *again == holder && holderState(holder) == HolderState::kGone && ::unlink(path.c_str()) == 0;
  }
  ::close(fd);
  return taken;
}

// Creates `path` holding `content`, failing with EEXIST when it exists.
// The file is written unnamed in `dir` and then linked in place, so that
// no one ever sees it without its content (even when this process dies
// half way). Where that is not possible it is created exclusively and then
// written. Returns 0 or an errno value.
int createWithContent(const std::string& dir, const std::string& path, const std::string& content) {
  auto writeAll = [&](int fd) {
    size_t done = 0;
    while (done < content.size()) {
      ssize_t n = ::write(fd, content.data() + done, content.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return n < 0 ? errno : EIO;
      done += static_cast<size_t>(n);
    }
    return 0;
  };
  int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    int err = writeAll(fd);
    if (err == 0) {
      std::string self = fmt::sprintf("/proc/self/fd/%d", fd);
      err = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    }
    ::close(fd);
    if (err == 0 || err == EEXIST) return err;
    // No /proc, or a file system that cannot link it: the other way.
  }
  fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return errno;
  int err = writeAll(fd);
  ::close(fd);
  if (err != 0) ::unlink(path.c_str());
  return err;
}

Error timeoutError(const std::string& lockPath) {
  return errorf("等待工作区状态锁超时；另一个 pivrawf 进程可能正在更新 %s（若确认该进程已异常退出，请手工删除 %s）",
                "_wf_state.json", lockPath);
}

}  // namespace

// ---- Status lines ----

void setWorkspaceNoticeSink(NoticeSink sink) { noticeSink() = std::move(sink); }

void workspaceNotice(std::string_view line) {
  if (noticeSink()) {
    noticeSink()(line);
    return;
  }
  std::string text(line);
  text.push_back('\n');
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// ---- Holders ----

std::string LockHolder::encode() const {
  json::Object o = json::Object::record();
  o.set("pid", json::Value::fromInt(pid));
  o.set("startTime", json::Value::fromUint(startTime));
  o.set("host", host);
  o.set("bootId", bootID);
  return json::encode(json::Value(std::move(o))) + "\n";
}

std::optional<LockHolder> LockHolder::parse(std::string_view data) {
  auto value = json::decodeJSONLossless(data);
  if (!value || !value->isObject()) return std::nullopt;
  LockHolder h;
  StructDecoder d(*value, "LockHolder");
  d.intField("pid", h.pid);
  d.uint64Field("startTime", h.startTime);
  d.stringField("host", h.host);
  d.stringField("bootId", h.bootID);
  if (d.error() || h.pid <= 0 || h.pid > INT_MAX || h.startTime == 0 || h.host.empty()) return std::nullopt;
  return h;
}

std::optional<uint64_t> processStartTime(pid_t pid) {
  auto data = fs::readFile(fmt::sprintf("/proc/%d/stat", static_cast<int64_t>(pid)));
  if (!data) return std::nullopt;
  // "pid (comm) state ppid ...": the command name may hold blanks and
  // parentheses, so the fields are counted from the last ')'.
  size_t close = data->rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::vector<std::string> fields = str::fields(std::string_view(*data).substr(close + 1));
  // fields[0] is field 3 (the state), so field 22 (the start time) is fields[19].
  if (fields.size() < 20 || fields[0] == "Z" || fields[0] == "X") return std::nullopt;
  char* end = nullptr;
  unsigned long long start = std::strtoull(fields[19].c_str(), &end, 10);
  if (end == fields[19].c_str() || *end != '\0') return std::nullopt;
  return start;
}

const LockHolder& currentLockHolder() {
  // Kept per process id: a forked child is another holder.
  static LockHolder self;
  if (self.pid != ::getpid()) {
    self.pid = ::getpid();
    self.startTime = processStartTime(::getpid()).value_or(0);
    self.host = hostName();
    self.bootID = bootID();
  }
  return self;
}

HolderState holderState(const LockHolder& holder) {
  const LockHolder& self = currentLockHolder();
  // Without /proc nothing can be proven about any process.
  if (self.startTime == 0 || self.host.empty() || holder.host != self.host) return HolderState::kUnknown;
  if (!holder.bootID.empty() && !self.bootID.empty() && holder.bootID != self.bootID) return HolderState::kGone;
  std::optional<uint64_t> start = processStartTime(static_cast<pid_t>(holder.pid));
  return start && *start == holder.startTime ? HolderState::kRunning : HolderState::kGone;
}

// ---- The lock ----

WorkflowStateLock::~WorkflowStateLock() {
  // A lock that no longer carries this process's record is someone else's.
  if (auto data = readNoFollow(path_); data && *data == record_) ::unlink(path_.c_str());
}

Result<std::unique_ptr<WorkflowStateLock>> WorkflowStateLock::acquire(const std::string& dir,
                                                                      std::chrono::milliseconds timeout, Wait wait) {
  std::string lockPath = fs::joinPath(dir, kStateLockFileName);
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    std::string record = currentLockHolder().encode();
    int created = createWithContent(dir, lockPath, record);
    if (created == 0) return std::unique_ptr<WorkflowStateLock>(new WorkflowStateLock(lockPath, std::move(record)));
    int err = created;
    if (err != EEXIST) return fail(errorf("获取工作区状态锁失败: %w", fs::pathError("open", lockPath, err)));

    if (auto st = fs::lstatPath(lockPath); st && !S_ISREG(st->st_mode)) {
      return fail(errorf("工作区状态锁 %s 不是普通文件（%s）；请确认无 pivrawf 进程在运行后删除它", lockPath,
                         S_ISDIR(st->st_mode) ? "是一个目录" : "是一个符号链接或特殊文件"));
    }
    auto data = readNoFollow(lockPath);
    std::optional<LockHolder> holder = data ? LockHolder::parse(*data) : std::nullopt;
    if (holder) {
      HolderState state = holderState(*holder);
      if (state == HolderState::kGone && takeOver(lockPath, *holder)) {
        workspaceNotice(fmt::sprintf("已接管工作区状态锁 %s：记录的持有进程 %d 已不在运行", lockPath, holder->pid));
        continue;
      }
      if (state == HolderState::kRunning && wait == Wait::kNotForLiveHolder) {
        return std::unique_ptr<WorkflowStateLock>();
      }
    }
    if (wait == Wait::kNever) return std::unique_ptr<WorkflowStateLock>();
    if (Error e = signals::checkInterrupt()) return fail(e);
    if (std::chrono::steady_clock::now() >= deadline) return fail(timeoutError(lockPath));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

Error withWorkflowStateLock(const std::string& dir, const std::function<Error()>& action,
                            std::chrono::milliseconds timeout) {
  auto lock = WorkflowStateLock::acquire(dir, timeout);
  if (!lock) return lock.error();
  return action();
}

}  // namespace pivrawf::wfmodel
