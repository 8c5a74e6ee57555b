/*
 * Runs PosixProcessRunner against real shell children and calls the PATH and environment helpers
 * directly. Most runner tests build a Request with sh(), adjust a field or two, pass it to run()
 * and compare the Outcome's output, status and error text. Several bound the elapsed time below
 * the child's own sleep, so a runner that merely waited the child out fails them. Where the fate
 * of a particular process matters, the script writes its pid to a file, which pidFrom() polls
 * before testutil::processEnds() checks it.
 */
#include "base/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "base/test_support.h"

namespace pivrawf::process {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The children below are small shell scripts: the runner itself never uses
// a shell, but /bin/sh is the simplest way to script a child's behaviour.
Request sh(const std::string& script) {
  // The script is a single argv element, so its quotes and `$` reach the shell untouched.
  Request r;
  r.argv = {"/bin/sh", "-c", script};
  return r;
}

Outcome run(const Request& r, const Context& ctx = {}) { return PosixProcessRunner().run(ctx, r); }

TEST(ProcessTest, CapturesOutputAndErrorSeparately) {
  Outcome o = run(sh("printf 'out\\n'; printf 'err\\n' >&2"));
  EXPECT_TRUE(o.ok()) << o.error.message();
  EXPECT_TRUE(o.started);
  EXPECT_EQ(o.exitCode, 0);
  EXPECT_EQ(o.out, "out\n");
  EXPECT_EQ(o.err, "err\n");
}

TEST(ProcessTest, ProcessErrorsReadLikeGo) {
  struct Case {
    const char* name;
    Request request;
    const char* error;
    bool started;
  };
  Request missing;
  missing.argv = {"/nonexistent/pivracli", "fetch"};
  Request badDir = sh("true");
  badDir.dir = "/nonexistent-dir";
  // `kill -TERM $$` makes the shell signal itself, so it ends by a signal rather than with a
  // status. The last two cases fail before the program runs: `started` stays false and the message
  // names the step that failed, chdir or fork/exec.
  Case cases[] = {
      {"exit", sh("exit 3"), "exit status 3", true},
      {"signal", sh("kill -TERM $$"), "signal: terminated", true},
      {"no executable", missing, "fork/exec /nonexistent/pivracli: no such file or directory", false},
      {"no directory", badDir, "chdir /nonexistent-dir: no such file or directory", false},
  };
  for (const Case& c : cases) {
    Outcome o = run(c.request);
    EXPECT_EQ(o.error.message(), c.error) << c.name;
    EXPECT_EQ(o.started, c.started) << c.name;
  }
}

TEST(ProcessTest, FeedsLargeInputWhileBothPipesFill) {
  // The child echoes 1 MiB while also writing 1 MiB to standard error: a
  // runner that wrote the input before reading would deadlock here.
  Request r = sh("head -c 1048576 /dev/zero >&2 & cat; wait");
  // 1 << 20 is 1048576, the count given to `head`; both streams far exceed a pipe's default
  // capacity, so neither side can finish without the other being drained.
  r.stdinData = std::string(1 << 20, 'x');
  Outcome o = run(r);
  ASSERT_TRUE(o.ok()) << o.error.message();
  EXPECT_EQ(o.out.size(), size_t{1} << 20);
  EXPECT_EQ(o.err.size(), size_t{1} << 20);
}

TEST(ProcessTest, ChildThatIgnoresItsInputIsNotAnError) {
  Request r = sh("exit 0");
  // 4 MiB does not fit in the pipe, so the shell exits with input still unwritten. The resulting
  // broken pipe must not hide the child's exit status 0.
  r.stdinData = std::string(4 << 20, 'x');
  Outcome o = run(r);
  EXPECT_TRUE(o.ok()) << o.error.message();
}

TEST(ProcessTest, NoInputMeansEndOfFile) {
  // `cat` returns only at end of file; were standard input left open, `done` would never be
  // printed.
  Outcome o = run(sh("cat; echo done"));
  EXPECT_TRUE(o.ok());
  EXPECT_EQ(o.out, "done\n");
}

TEST(ProcessTest, DiscardsOutputWhenAsked) {
  Request r = sh("echo visible >&2; echo hidden");
  r.captureStdout = false;
  Outcome o = run(r);
  EXPECT_TRUE(o.ok());
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "visible\n");
}

TEST(ProcessTest, EnvironmentLaterEntriesWinAndUnsetInherits) {
  Request r = sh("printf '%s|%s' \"$A\" \"$B\"");
  // The list replaces the inherited environment. `A` appears twice and the later entry, 3, is what
  // the shell prints.
  r.env = std::vector<std::string>{"A=1", "B=2", "A=3"};
  EXPECT_EQ(run(r).out, "3|2");

  ::setenv("PIVRAWF_PROCESS_TEST_VAR", "inherited", 1);
  // The variable is set only around this call, since a child without `env` takes the environment
  // as it is at the start.
  Outcome o = run(sh("printf %s \"$PIVRAWF_PROCESS_TEST_VAR\""));
  ::unsetenv("PIVRAWF_PROCESS_TEST_VAR");
  EXPECT_EQ(o.out, "inherited");
}

TEST(ProcessTest, RunsInTheGivenDirectory) {
  Request r = sh("pwd");
  r.dir = "/";
  EXPECT_EQ(run(r).out, "/\n");
}

TEST(ProcessTest, DeadlineKillsTheChild) {
  auto start = Clock::now();
  Outcome o = run(sh("echo started; exec sleep 30"), Context::withTimeout({}, 200ms));
  EXPECT_LT(Clock::now() - start, 5s);
  EXPECT_EQ(o.error.message(), "signal: killed");
  EXPECT_EQ(o.signal, SIGKILL);
  // What the child wrote before the kill is still delivered.
  EXPECT_EQ(o.out, "started\n");
}

TEST(ProcessTest, CancelFromAnotherThreadKillsTheChild) {
  auto [ctx, cancel] = Context::withCancel({});
  // Cancels while run() is already waiting on the main thread, so the runner has to notice a
  // context that ends during its wait, not just before the start.
  std::thread canceller([cancel] {
    std::this_thread::sleep_for(100ms);
    cancel();
  });
  auto start = Clock::now();
  Outcome o = run(sh("exec sleep 30"), ctx);
  canceller.join();
  EXPECT_LT(Clock::now() - start, 5s);
  EXPECT_EQ(o.error.message(), "signal: killed");
}

TEST(ProcessTest, EndedContextStartsNothing) {
  auto [ctx, cancel] = Context::withCancel({});
  cancel();
  Outcome o = run(sh("echo never"), ctx);
  EXPECT_FALSE(o.started);
  // With no child to report on, the error is the context's own instead of "signal: killed".
  EXPECT_TRUE(o.error.is(contextCanceled()));
}

TEST(ProcessTest, WaitDelayBoundsAGrandchildHoldingThePipes) {
  // The shell exits at once but leaves a sleeper holding standard output.
  Request r = sh("sleep 5 & echo hi");
  // The sleeper holds the pipe for 5 s; with this delay run() should return after about 0.2 s,
  // keeping "hi" but reporting the cut-off.
  r.waitDelay = 200ms;
  auto start = Clock::now();
  Outcome o = run(r);
  EXPECT_LT(Clock::now() - start, 4s);
  EXPECT_EQ(o.out, "hi\n");
  EXPECT_EQ(o.error.message(), "exec: WaitDelay expired before I/O complete");
}

// The process id a child script wrote into `path`, waiting for it.
pid_t pidFrom(const std::string& path) {
  // Polls for up to 500 * 10 ms = 5 s. The redirection creates the file before the pid is in it,
  // so an empty file counts as not ready; on timeout -1 fails the callers' ASSERT_GT.
  for (int i = 0; i < 500; ++i) {
    std::ifstream f(path);
    long pid = 0;
    if (f >> pid && pid > 0) return static_cast<pid_t>(pid);
    std::this_thread::sleep_for(10ms);
  }
  return -1;
}

std::string tempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()))).string();
}

TEST(ProcessTest, StoppingAChildEndsWhatItStarted) {
  // The shell's background sleeper shares its process group: cancelling
  // the shell must not leave it behind.
  std::string pidFile = tempPath("pivrawf-grandchild");
  // A file left under the same name would hand pidFrom() a stale pid.
  std::filesystem::remove(pidFile);
  Outcome o = run(sh("sleep 30 & echo $! > " + pidFile + "; wait"), Context::withTimeout({}, 300ms));
  EXPECT_EQ(o.error.message(), "signal: killed");
  pid_t grandchild = pidFrom(pidFile);
  ASSERT_GT(grandchild, 0);
  EXPECT_TRUE(testutil::processEnds(grandchild));
  std::filesystem::remove(pidFile);
}

TEST(ProcessTest, ChildDiesWithTheProcessThatStartedIt) {
  // A helper process runs a long child and is then killed with SIGKILL,
  // which no handler sees: the kernel's death signal must end the child.
  std::string pidFile = tempPath("pivrawf-orphan");
  std::filesystem::remove(pidFile);
  pid_t helper = ::fork();
  ASSERT_GE(helper, 0);
  if (helper == 0) {
    // `exec` keeps the pid that `$$` wrote, so the file names the sleeper itself. Without it the
    // sleeper would be a grandchild, and a death signal is not inherited across fork.
    PosixProcessRunner().run({}, sh("echo $$ > " + pidFile + "; exec sleep 30"));
    ::_exit(0);
  }
  // Waiting for the pid first ensures the child is running before its parent is killed. The
  // assertion comes after the kill so that a timeout leaves no helper behind.
  pid_t child = pidFrom(pidFile);
  ::kill(helper, SIGKILL);
  ::waitpid(helper, nullptr, 0);
  ASSERT_GT(child, 0);
  EXPECT_TRUE(testutil::processEnds(child));
  std::filesystem::remove(pidFile);
}

TEST(ProcessTest, SilenceNoticeOncePerQuietStretch) {
  struct Case {
    const char* name;
    const char* script;
    std::vector<std::string> notices;  // what the child had written at each notice
  };
  // With a 400 ms notice, the first case is told at about 0.4 s with nothing written; `a` at 0.8 s
  // restarts the count, giving a second notice at about 1.2 s.
  const Case cases[] = {
      {"two quiet stretches", "sleep 0.8; echo a; sleep 0.8; echo b", {"", "a\n"}},
      // Longer than the notice in all, but never quiet for that long.
      {"steady output", "for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16; do echo $i; sleep 0.05; done", {}},
      {"quick answer", "echo done", {}},
  };
  for (const Case& c : cases) {
    Request r = sh(c.script);
    r.silenceNotice = 400ms;
    std::vector<std::string> seen;
    r.onSilence = [&seen](std::string_view out) { seen.emplace_back(out); };
    Outcome o = run(r);
    EXPECT_TRUE(o.ok()) << c.name << ": " << o.error.message();
    EXPECT_EQ(seen, c.notices) << c.name;
  }
}

// The limit counts silence, not the whole run: a child that keeps
// answering runs on; one quiet for the limit is killed with its group.
TEST(ProcessTest, SilenceLimitKillsOnlyAQuietChild) {
  struct Case {
    const char* name;
    const char* script;
    bool silenced;
  };
  // The steady child runs for about 10 * 0.1 s = 1 s, twice the 500 ms limit, yet no gap comes
  // near it.
  const Case cases[] = {
      {"quiet", "sleep 30 & wait", true},
      {"quiet after output", "echo a; sleep 30", true},
      {"steady output", "for i in 1 2 3 4 5 6 7 8 9 10; do echo $i; sleep 0.1; done", false},
  };
  for (const Case& c : cases) {
    Request r = sh(c.script);
    r.silenceLimit = 500ms;
    auto start = std::chrono::steady_clock::now();
    Outcome o = run(r);
    EXPECT_EQ(o.silenced, c.silenced) << c.name;
    EXPECT_EQ(o.ok(), !c.silenced) << c.name << ": " << o.error.message();
    if (c.silenced) {
      EXPECT_EQ(o.signal, SIGKILL) << c.name;
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.name;
    }
  }
}

TEST(ProcessTest, ChildGetsDefaultSignalsAndAnEmptyMask) {
  // This process may ignore SIGPIPE and block signals while it waits; the
  // child must start with neither.
  struct sigaction ignore{}, old{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  // `exec` turns the shell into grep, so /proc/self shows the mask and ignored signals the child
  // was given, which survive an exec.
  Outcome o = run(sh("exec grep -E '^(SigBlk|SigIgn)' /proc/self/status"));
  ::sigaction(SIGPIPE, &old, nullptr);
  ASSERT_TRUE(o.ok()) << o.error.message();
  unsigned long long blocked = ~0ULL, ignored = ~0ULL;
  ASSERT_EQ(std::sscanf(o.out.c_str(), "SigBlk:\t%llx\nSigIgn:\t%llx", &blocked, &ignored), 2) << o.out;
  EXPECT_EQ(blocked, 0u);
  // Signal n is bit n - 1 of the mask. Only SIGPIPE's bit is tested, as other signals may be
  // ignored for reasons outside this test.
  EXPECT_EQ(ignored & (1ULL << (SIGPIPE - 1)), 0u);
}

TEST(ProcessTest, LookPath) {
  char tmpl[] = "/tmp/pivrawf-lookpath-XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  std::string dir = tmpl;
  std::string exe = dir + "/tool";
  std::string plain = dir + "/plain";
  std::ofstream(exe) << "#!/bin/sh\n";
  std::ofstream(plain) << "data\n";
  ::chmod(exe.c_str(), 0755);
  ::chmod(plain.c_str(), 0644);

  EXPECT_EQ(lookPath("tool", "/nonexistent:" + dir).value_or("?"), exe);
  EXPECT_EQ(lookPath(exe, "").value_or("?"), exe);
  // A search passes over a file that is not executable and ends as not found, while the same file
  // named by path below reports permission denied.
  EXPECT_EQ(lookPath("plain", dir).error().message(), "exec: \"plain\": executable file not found in $PATH");
  EXPECT_EQ(lookPath(plain, "").error().message(), "exec: \"" + plain + "\": permission denied");
  EXPECT_EQ(lookPath(dir + "/none", "").error().message(),
            "exec: \"" + dir + "/none\": stat " + dir + "/none: no such file or directory");

  std::filesystem::remove_all(dir);
}

TEST(ProcessTest, DedupEnvKeepsTheLastOfEachName) {
  // A=1 is dropped and A=3 keeps its own place after B=2; an empty value still counts as an entry.
  EXPECT_EQ(dedupEnv({"A=1", "B=2", "A=3", "C="}), (std::vector<std::string>{"B=2", "A=3", "C="}));
  EXPECT_EQ(lookupEnv({"A=1", "A=2"}, "A"), "2");
  // The whole name up to `=` must match, not just a prefix.
  EXPECT_EQ(lookupEnv({"AB=1"}, "A"), std::nullopt);
}

}  // namespace
}  // namespace pivrawf::process
