// Workspace state updates from several real processes at once: the lock
// file serialises them, the revision check refuses the loser, a lock left
// by a killed process is taken over, and one made by hand makes later
// updates time out naming the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/fsutil.h"
#include "wfmodel/state.h"

namespace pivrawf::wfmodel {
namespace {

// Owns a temporary directory for one test. Only the parent removes it: children leave through
// _exit, which runs no destructors, so a finished child cannot delete the directory under the
// others.
class Workspace {
 public:
  Workspace() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pivrawf-state-XXXXXX").string();
    dir_ = ::mkdtemp(tmpl.data());
  }
  ~Workspace() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters inside a destructor.
    std::filesystem::remove_all(dir_, ec);
  }
  const std::string& dir() const { return dir_; }

  // A state saved until it reaches `revision`.
  WorkflowState stateAt(uint64_t revision) const {
    // Each successful save raises StateRevision by one, in the object as well as on disk, so
    // stateAt(5) leaves a file at revision 5 and returns a state that matches it.
    WorkflowState s;
    s.Mode = "workflow";
    s.ParentProcessID = "rconcurrency0000000000001";
    while (s.StateRevision < revision) EXPECT_FALSE(SaveWorkflowState(dir_, s));
    return s;
  }

 private:
  std::string dir_;
};

// A pipe whose ends are closed on destruction.
struct Pipe {
  // -1 marks an end as closed, so a test can close an end early and the destructor will not close
  // that descriptor number again.
  int fds[2] = {-1, -1};
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  void closeRead() {
    if (fds[0] >= 0) ::close(fds[0]);
    fds[0] = -1;
  }
  void closeWrite() {
    if (fds[1] >= 0) ::close(fds[1]);
    fds[1] = -1;
  }
  void write(const std::string& s) const { (void)!::write(fds[1], s.data(), s.size()); }
  // Returns only at end of file, which comes once every copy of the write end is closed, including
  // the one the calling process inherited or created.
  std::string readAll() const {
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    return out;
  }
  // Gives '\0' at end of file, so it serves both to receive a byte and to wait for the other side
  // to close.
  char readByte() const {
    char c = 0;
    return ::read(fds[0], &c, 1) == 1 ? c : '\0';
  }
};

// Runs `body` in a child process; the child never returns into the test.
template <class Body>
pid_t spawn(Body body) {
  // The child gets copies of all open descriptors. It ends with _exit so that it neither unwinds
  // into the test runner nor runs the parent's destructors.
  pid_t pid = ::fork();
  if (pid == 0) {
    body();
    ::_exit(0);
  }
  return pid;
}

// Returns the raw wait status: 0 for a clean exit, otherwise a value to inspect with macros such
// as WIFSIGNALED.
int waitExit(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(StateConcurrency, TwoProcessesSavingTheSameRevisionExactlyOneWins) {
  Workspace ws;
  ws.stateAt(5);
  Pipe ready;
  Pipe go;
  // Created at full size, so no Pipe is copied by a growing vector; a copy would share descriptors
  // and close them twice.
  std::vector<Pipe> results(2);
  std::vector<pid_t> children;
  for (int i = 0; i < 2; ++i) {
    children.push_back(spawn([&, i] {
      // Loading comes before the ready byte, so both children hold revision 5 by the time either
      // may save.
      auto state = LoadWorkflowState(ws.dir());
      ready.write(state ? "R" : "F");
      // The child has to drop its own copy of the write end, or its read below would never see end
      // of file.
      go.closeWrite();
      go.readByte();  // returns when the parent closes its end
      Error err = SaveWorkflowState(ws.dir(), *state);
      results[i].write(err ? "conflict " + std::to_string(state->StateRevision) + " " + err.message()
                           : "saved " + std::to_string(state->StateRevision));
    }));
  }
  // With the parent's copy closed, a child that dies early produces end of file here instead of a
  // hang.
  ready.closeWrite();
  EXPECT_EQ(ready.readByte(), 'R');
  EXPECT_EQ(ready.readByte(), 'R');
  go.closeWrite();  // both children start saving now
  std::vector<std::string> outcomes;
  for (int i = 0; i < 2; ++i) {
    results[i].closeWrite();
    outcomes.push_back(results[i].readAll());
    EXPECT_EQ(waitExit(children[i]), 0);
  }
  // Either child may win, so the outcomes are sorted: "conflict" comes before "saved" whatever the
  // order was.
  std::sort(outcomes.begin(), outcomes.end());
  // The loser still expects 5 while the winner has moved the file to 6, and its in-memory revision
  // stays at 5.
  EXPECT_EQ(outcomes[0],
            "conflict 5 [workspace.state_conflict] 工作区状态已被并发更新（expectedRevision=5 currentRevision=6），"
            "本次写入已拒绝；请重新执行命令");
  EXPECT_EQ(outcomes[1], "saved 6");
  EXPECT_EQ(LoadWorkflowState(ws.dir())->StateRevision, 6u);
  EXPECT_FALSE(fs::exists(ws.dir() + "/._wf_state.lock"));
}

TEST(StateConcurrency, StateFileDeletedBetweenLoadAndSave) {
  Workspace ws;
  ws.stateAt(3);
  Pipe loaded;
  Pipe go;
  Pipe result;
  pid_t child = spawn([&] {
    auto state = LoadWorkflowState(ws.dir());
    loaded.write("L");
    go.closeWrite();
    go.readByte();
    Error err = SaveWorkflowState(ws.dir(), *state);
    result.write(std::to_string(state->StateRevision) + " " + err.message());
  });
  loaded.closeWrite();
  ASSERT_EQ(loaded.readByte(), 'L');
  // Removes the file while the child holds revision 3 in memory and waits. Its save then has to be
  // refused and must not recreate the file.
  ASSERT_EQ(::unlink((ws.dir() + "/_wf_state.json").c_str()), 0);
  go.closeWrite();
  result.closeWrite();
  EXPECT_EQ(result.readAll(), "3 [workspace.state_conflict] 工作区状态文件已被并发删除，本次写入已拒绝");
  EXPECT_EQ(waitExit(child), 0);
  EXPECT_FALSE(fs::exists(ws.dir() + "/_wf_state.json"));
}

// The holder recorded in the lock is gone: the next save takes the lock
// over at once and says so.
TEST(StateConcurrency, LockLeftByKilledProcessIsTakenOver) {
  Workspace ws;
  WorkflowState state = ws.stateAt(1);
  Pipe locked;
  pid_t holder = spawn([&] {
    (void)withWorkflowStateLock(ws.dir(), [&] {
      locked.write("L");
      while (true) ::pause();
      return Error();
    });
  });
  locked.closeWrite();
  ASSERT_EQ(locked.readByte(), 'L');
  ASSERT_EQ(::kill(holder, SIGKILL), 0);
  int status = waitExit(holder);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::string lock = *canonicalWorkspaceDir(ws.dir()) + "/._wf_state.lock";
  ASSERT_TRUE(fs::exists(lock));

  std::vector<std::string> notices;
  setWorkspaceNoticeSink([&](std::string_view line) { notices.emplace_back(line); });
  auto start = std::chrono::steady_clock::now();
  Error err = SaveWorkflowState(ws.dir(), state);
  auto waited = std::chrono::steady_clock::now() - start;
  setWorkspaceNoticeSink(nullptr);
  EXPECT_FALSE(err) << err.message();
  EXPECT_LT(waited, std::chrono::seconds(1));
  EXPECT_EQ(state.StateRevision, 2u);
  EXPECT_EQ(notices, (std::vector<std::string>{"已接管工作区状态锁 " + lock + "：记录的持有进程 " +
                                                std::to_string(holder) + " 已不在运行"}));
  EXPECT_FALSE(fs::exists(lock));
}

// A lock file without a holder record (made by hand, or by another tool)
// cannot be proven stale: the save times out naming the file to delete.
TEST(StateConcurrency, LockLeftByHandTimesOutNamingIt) {
  Workspace ws;
  WorkflowState state = ws.stateAt(1);
  std::string lock = *canonicalWorkspaceDir(ws.dir()) + "/._wf_state.lock";
  int fd = ::open(lock.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  ::close(fd);

  auto start = std::chrono::steady_clock::now();
  Error err = SaveWorkflowState(ws.dir(), state);
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(err.message(), "等待工作区状态锁超时；另一个 pivrawf 进程可能正在更新 _wf_state.json（若确认该进程已异常退出，请手工删除 " +
                               lock + "）");
  EXPECT_GE(waited, std::chrono::milliseconds(4900));
  EXPECT_EQ(state.StateRevision, 1u);
  EXPECT_EQ(LoadWorkflowState(ws.dir())->StateRevision, 1u);

  // Deleting the file, as the message says, lets the next save through.
  ASSERT_EQ(::unlink(lock.c_str()), 0);
  EXPECT_FALSE(SaveWorkflowState(ws.dir(), state));
  EXPECT_EQ(state.StateRevision, 2u);
}

}  // namespace
}  // namespace pivrawf::wfmodel
