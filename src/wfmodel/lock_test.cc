/*
 * Exercises the workspace lock against real processes and real files. Forked children supply dead,
 * zombie and competing holders, and lock files written by hand stand for locks left by others. The
 * first test checks how a recorded holder is judged; the later ones check what acquiring does with
 * that verdict: take over, wait, give up or compete. Each lock test works in its own temporary
 * directory, so no lock file carries over.
 */
#include "base/test_support.h"
#include "wfmodel/lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/fsutil.h"
#include "wfmodel/state.h"
#include "wfmodel/test_support.h"

namespace pivrawf::wfmodel {
namespace {

using testing::Notices;
using testutil::readText;
using testutil::TempDir;
using testutil::writeText;

// A process id that no process has any more (a child, reaped).
pid_t deadPid() {
  pid_t pid = ::fork();
  // _exit skips the exit handlers and buffered output that the child inherited from the test
  // process.
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

TEST(LockHolderTest, WhetherTheRecordedProcessStillRuns) {
  const LockHolder& self = currentLockHolder();
  ASSERT_GT(self.startTime, 0u);
  ASSERT_FALSE(self.host.empty());

  // A child that has exited but is not reaped yet: a zombie still has its
  // /proc entry.
  pid_t zombie = ::fork();
  if (zombie == 0) ::_exit(0);
  // Waits at most 200 × 5 ms, one second, for the child to exit. processStartTime returns nothing
  // for state Z, although the unreaped child still occupies its pid.
  for (int i = 0; i < 200 && processStartTime(zombie); ++i) ::usleep(5000);

  // Starts from this process's own valid record, so the verdict follows from the fields that a
  // case changes.
  auto with = [&](auto change) {
    LockHolder h = self;
    change(h);
    return h;
  };
  struct Case {
    const char* name;
    LockHolder holder;
    HolderState want;
  };
  std::vector<Case> cases = {
      {"this process", self, HolderState::kRunning},
      {"process gone", with([](LockHolder& h) { h.pid = deadPid(); }), HolderState::kGone},
      {"process id reused", with([](LockHolder& h) { h.startTime += 1; }), HolderState::kGone},
      {"zombie", with([&](LockHolder& h) { h.pid = zombie; }), HolderState::kGone},
      {"machine restarted", with([](LockHolder& h) { h.bootID = "another-boot"; }), HolderState::kGone},
      {"other host", with([](LockHolder& h) {
         // The host is compared before the pid is looked up: a pid that is dead here proves
         // nothing about another machine, hence kUnknown and not kGone.
         h.host = "elsewhere.example";
         h.pid = deadPid();
       }),
       HolderState::kUnknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(holderState(c.holder), c.want);
    EXPECT_EQ(LockHolder::parse(c.holder.encode()), c.holder) << "the record round-trips";
  }
  int status = 0;
  ::waitpid(zombie, &status, 0);

  // Two of these are not JSON at all; the others lack a pid of at least 1 given as a number, or
  // the host. Each must count as no record, so that such a lock is never taken over.
  for (const char* text : {"", "{}", "pid 12", R"({"pid":0,"startTime":1,"host":"h"})",
                           R"({"pid":12,"startTime":1})", R"({"pid":"12","startTime":1,"host":"h"})"}) {
    EXPECT_FALSE(LockHolder::parse(text).has_value()) << text;
  }
}

TEST(LockTest, RecordsItsHolderAndReleasesOnEveryWayOut) {
  TempDir dir;
  std::string lock = dir.file("._wf_state.lock");
  std::string seen;
  // An Error tests true when it carries a failure, so EXPECT_FALSE asserts success here.
  EXPECT_FALSE(withWorkflowStateLock(dir.path(), [&] {
    seen = readText(lock);
    return Error();
  }));
  EXPECT_EQ(LockHolder::parse(seen), currentLockHolder());
  EXPECT_EQ(testutil::modeOf(lock), 0u) << "released";

  Error err = withWorkflowStateLock(dir.path(), [] { return Error("action failed"); });
  EXPECT_EQ(err.message(), "action failed");
  EXPECT_FALSE(fs::exists(lock)) << "released on the error path";
}

TEST(LockTest, DeadHoldersLockIsTakenOverWithOneLine) {
  TempDir dir;
  std::string lock = dir.file("._wf_state.lock");
  LockHolder dead = currentLockHolder();
  // Host and boot id stay those of this machine; only then does a missing process prove that the
  // holder is gone.
  dead.pid = deadPid();
  writeText(lock, dead.encode(), 0600);

  Notices notices;
  auto start = std::chrono::steady_clock::now();
  bool ran = false;
  EXPECT_FALSE(withWorkflowStateLock(dir.path(), [&] {
    ran = true;
    return Error();
  }));
  EXPECT_TRUE(ran);
  // The default time-out is 5 s, so finishing within one second shows that the lock was taken over
  // and not waited for.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(notices.lines, (std::vector<std::string>{"已接管工作区状态锁 " + lock + "：记录的持有进程 " +
                                                      std::to_string(dead.pid) + " 已不在运行"}));
  EXPECT_FALSE(fs::exists(lock));
}

TEST(LockTest, LocksThatCannotBeProvenStaleAreWaitedFor) {
  LockHolder other = currentLockHolder();
  other.host = "elsewhere.example";
  other.pid = deadPid();
  struct Case {
    const char* name;
    std::string content;
  };
  // The first two contents do not parse as a record, the third is judged kRunning and the fourth
  // kUnknown. None is kGone, the one state that permits a take-over.
  std::vector<Case> cases = {
      {"made by hand", ""},
      {"written by another tool", "locked by backup job\n"},
      {"held by a live process", currentLockHolder().encode()},
      {"held on another host", other.encode()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string lock = dir.file("._wf_state.lock");
    writeText(lock, c.content, 0600);
    Notices notices;
    bool ran = false;
    Error err = withWorkflowStateLock(
        dir.path(),
        [&] {
          ran = true;
          return Error();
        },
        std::chrono::milliseconds(200));
    EXPECT_EQ(err.message(), "等待工作区状态锁超时；另一个 pivrawf 进程可能正在更新 _wf_state.json（若确认该进程已异常退出，请手工删除 " +
                                 lock + "）");
    EXPECT_FALSE(ran);
    EXPECT_TRUE(notices.lines.empty());
    // No lock object was created, so no destructor ran that could have deleted the file.
    EXPECT_EQ(readText(lock), c.content) << "someone else's lock is left alone";
  }
}

TEST(LockTest, LiveHolderNeedNotBeWaitedFor) {
  TempDir dir;
  writeText(dir.file("._wf_state.lock"), currentLockHolder().encode(), 0600);
  auto start = std::chrono::steady_clock::now();
  auto lock = WorkflowStateLock::acquire(dir.path(), kStateLockTimeout, WorkflowStateLock::Wait::kNotForLiveHolder);
  ASSERT_TRUE(lock.has_value()) << lock.error().message();
  // A null pointer inside a successful result means "held, not waited for", as distinct from an
  // error.
  EXPECT_EQ(*lock, nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// Several processes find the same dead holder's lock at once: each gets
// the lock in turn, never two at the same time.
TEST(LockTest, TakeOverRacesKeepHoldersApart) {
  TempDir dir;
  LockHolder dead = currentLockHolder();
  dead.pid = deadPid();
  writeText(dir.file("._wf_state.lock"), dead.encode(), 0600);
  std::string inside = dir.file("inside");

  // The pipe is a starting gate. Each child blocks in read until the last write end is closed and
  // read reports end of file. A child must therefore close its own copy of go[1] first, or it
  // would wait for itself.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < 4; ++i) {
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(go[1]);
      char c;
      (void)!::read(go[0], &c, 1);
      setWorkspaceNoticeSink([](std::string_view) {});
      Error err = withWorkflowStateLock(dir.path(), [&]() -> Error {
        // O_EXCL makes the marker file a detector: a second process inside the action finds it
        // present and fails. Keeping it for 20 ms widens the window for an overlap, while four
        // turns still fit easily into the 5 s time-out.
        int fd = ::open(inside.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
        if (fd < 0) return Error("two holders at once");
        ::close(fd);
        ::usleep(20000);
        ::unlink(inside.c_str());
        return Error();
      });
      ::_exit(err ? 1 : 0);
    }
    children.push_back(pid);
  }
  ::close(go[0]);
  ::close(go[1]);  // all children start now
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Expectations that fail in a child do not reach the parent's test result, so the exit status
    // carries the outcome.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_FALSE(fs::exists(dir.file("._wf_state.lock")));
}

}  // namespace
}  // namespace pivrawf::wfmodel
