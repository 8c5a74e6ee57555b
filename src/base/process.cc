#include "base/process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>

#include "base/fsutil.h"
#include "base/signals.h"
#include "base/strings.h"

extern char** environ;

namespace pivrawf::process {

namespace {

using Clock = std::chrono::steady_clock;

// ---- Small descriptor helpers ----

void closeFd(int& fd) {
  // The -1 makes a second close do nothing, so a number the kernel has since reused is not closed
  // by mistake; run() also reads it as "stream finished".
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Owns whatever ends it still holds. spawnChild swaps out the ends it keeps, so the destructor
// closes the rest on each return path.
struct Pipe {
  int read = -1;
  int write = -1;
  ~Pipe() {
    closeFd(read);
    closeFd(write);
  }
  bool open() {
    int fds[2];
    // Close-on-exec keeps these ends out of children started by other threads too; a stray copy of
    // a write end would hold back end of file.
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    read = fds[0];
    write = fds[1];
    return true;
  }
};

// feed and drain loop until the call would block, so a blocking descriptor would trap run() in one
// stream while the child waits on another.
void setNonBlocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// The descriptor becomes readable when the process ends, which lets poll wake for the exit. On -1,
// run() asks waitpid every 10 ms instead.
int pidfdOpen(pid_t pid) {
#ifdef SYS_pidfd_open
  int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (fd >= 0) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
#else
  (void)pid;
  return -1;
#endif
}

// Rounds up: 0.4 ms left gives 1, not a 0 that would make the poll loop spin until the deadline. A
// time in the past gives 0.
int msUntil(Clock::time_point t) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(t - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

// Reads what is available; returns false at end of file or on an error.
bool drain(int fd, std::string& into) {
  char buf[65536];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      into.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Empty for now, but a writer remains, so the stream stays in the poll set.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    // Also reached with n == 0, when the last writer has closed its end; that may be a grandchild
    // rather than the child.
    return false;
  }
}

// Writes what the pipe accepts; returns false once the input is done or the
// reader went away (the child need not read all of it).
bool feed(int fd, const std::string& data, size_t& offset) {
  // The caller keeps offset between calls, so writing resumes where the pipe last filled up.
  while (offset < data.size()) {
    ssize_t n = ::write(fd, data.data() + offset, data.size() - offset);
    if (n > 0) {
      offset += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;
  }
  // Empty input ends here at once. The false makes run() close the pipe, which is what gives the
  // child its end of file.
  return false;
}

// Writing to a pipe whose reader has exited raises SIGPIPE. It is blocked
// on this thread while a child runs (the process-wide disposition stays
// untouched) and a pending one is consumed afterwards.
class SigpipeGuard {
 public:
  SigpipeGuard() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, &old_);
    wasBlocked_ = sigismember(&old_, SIGPIPE) == 1;
  }
  ~SigpipeGuard() {
    // If SIGPIPE was blocked before, a pending one may belong to the caller and is left alone.
    if (!wasBlocked_) {
      sigset_t pending;
      sigpending(&pending);
      if (sigismember(&pending, SIGPIPE) == 1) {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGPIPE);
        timespec zero{0, 0};
        // Must happen before the old mask returns, or the pending signal would be delivered the
        // moment it is unblocked. The zero timeout takes what is pending without waiting.
        while (sigtimedwait(&set, nullptr, &zero) < 0 && errno == EINTR) {
        }
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }

 private:
  sigset_t old_;
  bool wasBlocked_ = false;
};

Error statusError(int status) {
  if (WIFEXITED(status)) {
    int code = WEXITSTATUS(status);
    if (code == 0) return {};
    return Error("exit status " + std::to_string(code));
  }
  if (WIFSIGNALED(status)) {
    std::string text = "signal: " + signalText(WTERMSIG(status));
    if (WCOREDUMP(status)) text += " (core dumped)";
    return Error(text);
  }
  return Error("exit status unknown");
}

// ---- Spawning ----

struct Spawned {
  // Plain values without a destructor: the receiver must close the descriptors and reap the pid. A
  // stream that was not requested stays -1.
  pid_t pid = -1;
  int in = -1;   // our end of the child's standard input
  int out = -1;  // our end of its standard output
  int err = -1;  // our end of its standard error
};

// Moves a descriptor above the three standard ones (a process started with
// one of them closed gets it back from pipe2 or open), keeping close-on-exec.
// Returns false when no descriptor is left.
bool aboveStandardFds(int& fd) {
  if (fd < 0 || fd > 2) return true;
  int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (moved < 0) return false;
  ::close(fd);
  fd = moved;
  return true;
}

// Everything the child needs, made before it exists: the child shares our
// memory until it executes the program, so it must not allocate.
struct ChildPlan {
  const char* path = nullptr;
  char* const* argv = nullptr;
  char* const* envp = nullptr;
  const char* dir = nullptr;  // null: stay where we are
  int fds[3] = {-1, -1, -1};  // what becomes the child's 0, 1 and 2
  pid_t parent = 0;
  // Written by the child when it cannot execute the program; volatile
  // since the write happens in the child, behind the compiler's back.
  volatile int execErrno = 0;
};

// Runs in the child between vfork and execve. Only system calls that touch
// nothing of the parent's but this plan and the child's own stack.
[[noreturn]] void startChild(ChildPlan& plan) {
  // Handlers of this process must not run in the child while it still
  // shares our memory; execve resets them anyway. SIGPIPE gets its default
  // back, since this process ignores it.
  for (int sig = 1; sig < NSIG; ++sig) {
    struct sigaction sa;
    if (::sigaction(sig, nullptr, &sa) != 0) continue;
    bool handled = (sa.sa_flags & SA_SIGINFO) != 0 || (sa.sa_handler != SIG_DFL && sa.sa_handler != SIG_IGN);
    if (handled || sig == SIGPIPE) {
      struct sigaction dfl{};
      dfl.sa_handler = SIG_DFL;
      ::sigaction(sig, &dfl, nullptr);
    }
  }
  // Its own process group, so that stopping it reaches whatever it started,
  // and death with us: when this process ends, however it ends, the kernel
  // kills the child. A parent that died before the request took effect has
  // already left the child with another parent.
  ::setpgid(0, 0);
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) {
    plan.execErrno = errno;
    ::_exit(127);
  }
  if (::getppid() != plan.parent) {
    plan.execErrno = ESRCH;
    ::_exit(127);
  }
  for (int target = 0; target < 3; ++target) {
    if (::dup2(plan.fds[target], target) < 0) {
      plan.execErrno = errno;
      ::_exit(127);
    }
  }
  if (plan.dir != nullptr && ::chdir(plan.dir) != 0) {
    plan.execErrno = errno;
    ::_exit(127);
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::execve(plan.path, plan.argv, plan.envp);
  plan.execErrno = errno;
  ::_exit(127);
}

// The child is started with vfork rather than posix_spawn(3) because it must
// ask for a death signal (PR_SET_PDEATHSIG) and posix_spawn cannot; a plain
// fork would copy the page tables of a large process for every request.
Result<Spawned> spawnChild(const Request& req) {
  if (req.argv.empty()) return fail(Error("exec: no command"));
  const std::string& path = req.argv[0];
  if (!req.dir.empty()) {
    // Checked first so that a bad directory is named as such, not as a
    // failure of the executable.
    struct stat st{};
    if (::stat(req.dir.c_str(), &st) != 0) return fail(fs::pathError("chdir", req.dir, errno));
  }

  Pipe in, out, err;
  Pipe devNull;  // only its read end is used: /dev/null opened once
  bool needNull = !req.stdinData || !req.captureStdout;
  if ((req.stdinData && !in.open()) || (req.captureStdout && !out.open()) || !err.open()) {
    return fail(fs::pathError("pipe", "", errno));
  }
  if (needNull) {
    devNull.read = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull.read < 0) return fail(fs::pathError("open", "/dev/null", errno));
  }
  for (int* fd : {&in.read, &in.write, &out.read, &out.write, &err.read, &err.write, &devNull.read}) {
    if (!aboveStandardFds(*fd)) return fail(fs::pathError("fcntl", "", errno));
  }

  std::vector<char*> argv;
  for (const std::string& a : req.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envList = req.env ? dedupEnv(*req.env) : currentEnvironment();
  std::vector<char*> envp;
  for (const std::string& e : envList) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  ChildPlan plan;
  plan.path = path.c_str();
  plan.argv = argv.data();
  plan.envp = envp.data();
  plan.dir = req.dir.empty() ? nullptr : req.dir.c_str();
  plan.fds[0] = req.stdinData ? in.read : devNull.read;
  plan.fds[1] = req.captureStdout ? out.write : devNull.read;
  plan.fds[2] = err.write;
  plan.parent = ::getpid();

  // No signal may reach a handler of ours inside the child; the child
  // unblocks them right before it executes the program.
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &old);
  pid_t pid = ::vfork();
  if (pid == 0) startChild(plan);
  int forkErrno = errno;
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  if (pid < 0) return fail(fs::pathError("fork/exec", path, forkErrno));
  if (plan.execErrno != 0) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return fail(fs::pathError("fork/exec", path, plan.execErrno));
  }

  Spawned s;
  s.pid = pid;
  std::swap(s.in, in.write);
  std::swap(s.out, out.read);
  std::swap(s.err, err.read);
  for (int fd : {s.in, s.out, s.err}) {
    if (fd >= 0) setNonBlocking(fd);
  }
  return s;
}

// ---- Children that are running ----

// The process groups of the children started and not yet reaped, for
// killRunningChildren. Slots are claimed and released with atomic
// operations only, so a signal handler may read them at any moment.
constexpr int kMaxTrackedChildren = 64;
std::atomic<pid_t> runningGroups[kMaxTrackedChildren];

int trackChild(pid_t pid) {
  static const bool registered = [] { return std::atexit(killRunningChildren) == 0; }();
  (void)registered;
  for (int i = 0; i < kMaxTrackedChildren; ++i) {
    pid_t expected = 0;
    if (runningGroups[i].compare_exchange_strong(expected, pid)) return i;
  }
  return -1;  // not tracked: the death signal still ends it with us
}

void untrackChild(int slot) {
  if (slot >= 0) runningGroups[slot].store(0);
}

// Kills a child that has not been reaped yet (so its process id cannot have
// been reused) and everything it started in its process group.
void killGroup(pid_t pid) {
  if (::kill(-pid, SIGKILL) != 0) ::kill(pid, SIGKILL);
}

}  // namespace

// ---- PosixProcessRunner ----

Outcome PosixProcessRunner::run(const Context& ctx, const Request& req) {
  Outcome o;
  if (Error e = ctx.err()) {
    o.error = e;
    return o;
  }
  if (Error e = signals::checkInterrupt()) {
    o.error = e;
    return o;
  }
  SigpipeGuard sigpipe;
  auto spawned = spawnChild(req);
  if (!spawned) {
    o.error = spawned.error();
    return o;
  }
  o.started = true;
  Spawned s = *spawned;
  int slot = trackChild(s.pid);
  int pidfd = pidfdOpen(s.pid);

  const std::string empty;
  const std::string& input = req.stdinData ? *req.stdinData : empty;
  size_t inputOffset = 0;
  if (s.in >= 0 && !feed(s.in, input, inputOffset)) closeFd(s.in);

  bool exited = false;
  bool killed = false;
  bool interrupted = false;  // killed because this process got SIGINT or SIGTERM
  int status = 0;
  Clock::time_point ioDeadline{};  // set once the child has ended
  bool ioIncomplete = false;
  // The silence notice: due this long after the start or the last output.
  const bool noticeSilence = req.onSilence && req.silenceNotice.count() > 0;
  Clock::time_point lastOutput = Clock::now();
  bool silenceNoticed = false;
  const bool limitSilence = req.silenceLimit.count() > 0;

  auto reap = [&](int flags) {
    while (true) {
      pid_t r = ::waitpid(s.pid, &status, flags);
      if (r == s.pid) {
        exited = true;
        untrackChild(slot);
        slot = -1;
        ioDeadline = Clock::now() + req.waitDelay;
        closeFd(s.in);  // nobody reads it any more
        return;
      }
      if (r < 0 && errno == EINTR) continue;
      return;
    }
  };

  while (true) {
    if (exited && s.out < 0 && s.err < 0) break;
    if (exited && Clock::now() >= ioDeadline) {
      ioIncomplete = true;
      break;
    }
    if (!exited && !killed && (ctx.done() || signals::received() != 0)) {
      killGroup(s.pid);
      killed = true;
      interrupted = signals::received() != 0;
    }
    if (limitSilence && !exited && !killed && Clock::now() >= lastOutput + req.silenceLimit) {
      killGroup(s.pid);
      killed = true;
      o.silenced = true;
    }
    if (noticeSilence && !exited && !killed && !silenceNoticed && Clock::now() >= lastOutput + req.silenceNotice) {
      silenceNoticed = true;
      req.onSilence(o.out);
    }

    pollfd fds[6];
    int n = 0;
    int inIdx = -1, outIdx = -1, errIdx = -1, pidIdx = -1;
    if (s.in >= 0) {
      inIdx = n;
      fds[n++] = {s.in, POLLOUT, 0};
    }
    if (s.out >= 0) {
      outIdx = n;
      fds[n++] = {s.out, POLLIN, 0};
    }
    if (s.err >= 0) {
      errIdx = n;
      fds[n++] = {s.err, POLLIN, 0};
    }
    if (!exited && pidfd >= 0) {
      pidIdx = n;
      fds[n++] = {pidfd, POLLIN, 0};
    }
    if (!killed && !exited && ctx.cancelFd() >= 0) fds[n++] = {ctx.cancelFd(), POLLIN, 0};
    if (!killed && !exited && signals::wakeFd() >= 0) fds[n++] = {signals::wakeFd(), POLLIN, 0};

    int timeout = -1;
    auto shorten = [&timeout](int ms) { timeout = timeout < 0 ? ms : std::min(timeout, ms); };
    if (exited) shorten(msUntil(ioDeadline));
    if (!exited && !killed) {
      if (auto d = ctx.deadline()) shorten(msUntil(*d));
    }
    if (!exited && pidfd < 0) shorten(10);  // no pidfd: look for the exit now and then
    if (noticeSilence && !exited && !killed && !silenceNoticed) shorten(msUntil(lastOutput + req.silenceNotice));
    if (limitSilence && !exited && !killed) shorten(msUntil(lastOutput + req.silenceLimit));

    int ready = ::poll(fds, static_cast<nfds_t>(n), timeout);
    if (ready < 0 && errno != EINTR) {
      // Nothing sensible is left to wait on; make sure the child is gone.
      if (!exited) {
        killGroup(s.pid);
        reap(0);
      }
      break;
    }
    if (ready <= 0) {
      if (!exited && pidfd < 0) reap(WNOHANG);
      continue;
    }
    if (inIdx >= 0 && fds[inIdx].revents != 0 && !feed(s.in, input, inputOffset)) closeFd(s.in);
    if (outIdx >= 0 && fds[outIdx].revents != 0) {
      size_t before = o.out.size();
      if (!drain(s.out, o.out)) closeFd(s.out);
      if (o.out.size() != before) {
        lastOutput = Clock::now();
        silenceNoticed = false;
      }
    }
    if (errIdx >= 0 && fds[errIdx].revents != 0 && !drain(s.err, o.err)) closeFd(s.err);
    if (pidIdx >= 0 && fds[pidIdx].revents != 0) reap(WNOHANG);
    if (!exited && pidfd < 0) reap(WNOHANG);
  }

  closeFd(s.in);
  closeFd(s.out);
  closeFd(s.err);
  if (pidfd >= 0) ::close(pidfd);
  untrackChild(slot);  // only when the child was never reaped

  if (WIFEXITED(status)) o.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
  o.error = statusError(status);
  if (interrupted) o.error = signals::interruptedError();
  if (o.error.ok() && killed) o.error = ctx.err();
  if (o.error.ok() && ioIncomplete) o.error = Error("exec: WaitDelay expired before I/O complete");
  return o;
}

void killRunningChildren() {
  for (std::atomic<pid_t>& group : runningGroups) {
    // The group only: a child reaped a moment ago may have left its slot
    // a little later, and its process id alone could belong to another
    // process by now.
    pid_t pid = group.load();
    if (pid > 0) ::kill(-pid, SIGKILL);
  }
}

ProcessRunner& defaultRunner() {
  static PosixProcessRunner runner;
  return runner;
}

// ---- Environment ----

std::vector<std::string> currentEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) env.emplace_back(*e);
  return env;
}

namespace {
// The view points into entry. "=C:=x" has the name "=C:", and an entry without "=" is all name.
std::string_view envName(std::string_view entry) {
  size_t eq = entry.find('=', entry.empty() ? 0 : 1);  // "=C:" style names keep their "="
  return eq == std::string_view::npos ? entry : entry.substr(0, eq);
}
}  // namespace

std::optional<std::string> lookupEnv(const std::vector<std::string>& env, std::string_view name) {
  for (auto it = env.rbegin(); it != env.rend(); ++it) {
    // The size test passes over a bare "A", so an earlier "A=1" can still match, while "A=" yields
    // an empty string.
    if (envName(*it) == name && it->size() > name.size()) return it->substr(name.size() + 1);
  }
  return std::nullopt;
}

std::vector<std::string> dedupEnv(const std::vector<std::string>& env) {
  std::vector<std::string> out;
  std::set<std::string_view> seen;
  // Going backwards, the first sighting of a name is its last entry: A=1, B=2, A=3 collects A=3,
  // B=2, and the reversal gives B=2, A=3.
  for (auto it = env.rbegin(); it != env.rend(); ++it) {
    if (seen.insert(envName(*it)).second) out.push_back(*it);
  }
  std::reverse(out.begin(), out.end());
  return out;
}

// ---- Executables ----

namespace {
Error findExecutable(const std::string& file) {
  struct stat st{};
  if (::stat(file.c_str(), &st) != 0) return fs::pathError("stat", file, errno);
  // Any one of the three execute bits is enough; whether this user may run the file is left to the
  // exec.
  if (S_ISDIR(st.st_mode) || (st.st_mode & 0111) == 0) return Error("permission denied");
  return {};
}
}  // namespace

Result<std::string> lookPath(std::string_view name, std::string_view pathList) {
  std::string file(name);
  auto quoted = str::quote(file);
  if (file.find('/') != std::string::npos) {
    if (Error e = findExecutable(file)) return fail(Error("exec: " + quoted + ": " + e.message()));
    return file;
  }
  if (!file.empty()) {
    for (const std::string& dir : str::split(pathList, ":")) {
      std::string candidate = fs::joinPath(dir.empty() ? "." : dir, file);
      // Reasons are dropped during the search, so a file without execute permission ends as "not
      // found", unlike a name with a slash.
      if (findExecutable(candidate)) continue;
      if (candidate.empty() || candidate[0] != '/') continue;  // never run what "." happens to hold
      return candidate;
    }
  }
  return fail(Error("exec: " + quoted + ": executable file not found in $PATH"));
}

Result<std::string> lookPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  // An unset PATH acts as an empty one, so only names containing a slash can succeed.
  return lookPath(name, path ? path : "");
}

Result<std::string> executablePath() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n < 0) return fail(fs::pathError("readlink", "/proc/self/exe", errno));
  // readlink writes no terminating zero, so the length has to come from n.
  return std::string(buf, static_cast<size_t>(n));
}

std::string signalText(int sig) {
  // Uses the symbolic names because some signal numbers differ between architectures. An unlisted
  // number is printed, as in "signal 64".
  switch (sig) {
    case SIGHUP: return "hangup";
    case SIGINT: return "interrupt";
    case SIGQUIT: return "quit";
    case SIGILL: return "illegal instruction";
    case SIGTRAP: return "trace/breakpoint trap";
    case SIGABRT: return "aborted";
    case SIGBUS: return "bus error";
    case SIGFPE: return "floating point exception";
    case SIGKILL: return "killed";
    case SIGUSR1: return "user defined signal 1";
    case SIGSEGV: return "segmentation fault";
    case SIGUSR2: return "user defined signal 2";
    case SIGPIPE: return "broken pipe";
    case SIGALRM: return "alarm clock";
    case SIGTERM: return "terminated";
    case SIGCHLD: return "child exited";
    case SIGCONT: return "continued";
    case SIGSTOP: return "stopped (signal)";
    case SIGTSTP: return "stopped";
    case SIGXCPU: return "CPU time limit exceeded";
    case SIGXFSZ: return "file size limit exceeded";
    default: return "signal " + std::to_string(sig);
  }
}

bool processIsGone(long pid) {
  if (pid <= 0 || pid > INT_MAX) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace pivrawf::process
