// Child processes: an argument vector started directly (never through a
// shell), an explicit environment, optional standard input, and standard
// output and error captured separately.
//
// Everything that runs another program goes through a ProcessRunner so
// that tests can substitute a fake that records what it was asked to run.
// The one real implementation, PosixProcessRunner, multiplexes the pipes
// with poll(2), so a child that fills one pipe while we feed its input
// cannot deadlock us.
//
// No child outlives this process: each runs in a process group of its own
// and is killed by the kernel when this process ends, however it ends
// (a death signal, PR_SET_PDEATHSIG). A child that is stopped (its context
// ended) is killed with its whole group, so what it started goes too.
//
// Failures read like Go's os/exec errors, which the platform's tools and
// this program's messages are written against: "exit status 1",
// "signal: killed", "fork/exec /x/y: no such file or directory".
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/context.h"
#include "base/error.h"

namespace pivrawf::process {

struct Request {
  // argv[0] is the path of the executable, used as given (no search).
  std::vector<std::string> argv;
  // "NAME=value" entries; when several entries share a name the last one
  // wins. Unset: the child inherits this process's environment.
  std::optional<std::vector<std::string>> env;
  // Fed to the child's standard input, which is then closed. Unset: the
  // child reads from /dev/null.
  std::optional<std::string> stdinData;
  // Working directory of the child; empty: this process's.
  std::string dir;
  // When false the child's standard output goes to /dev/null.
  bool captureStdout = true;
  // After the child ends (or is killed) its output pipes are read for at
  // most this long; a grandchild that keeps them open cannot hold us.
  std::chrono::milliseconds waitDelay{2000};
  // Called when the child has written nothing to its standard output for
  // `silenceNotice` since it started or since its last output: once per
  // such stretch, on the waiting thread, with what it has written so far.
  // Lets the caller say what it is waiting for. Zero or no function: never.
  std::chrono::milliseconds silenceNotice{0};
  std::function<void(std::string_view outSoFar)> onSilence;
  // When non-zero, the child and its process group are killed (SIGKILL)
  // once it has written nothing to its standard output for this long since
  // it started or since its last output; Outcome::silenced then tells.
  std::chrono::milliseconds silenceLimit{0};
};

struct Outcome {
  bool started = false;
  int exitCode = -1;  // the exit status when the child exited normally
  int signal = 0;     // the signal that ended it, else 0
  std::string out;
  std::string err;
  // The child was killed for having been silent for the request's
  // silenceLimit.
  bool silenced = false;
  // Empty on success. Otherwise the process error: a start failure, a
  // non-zero exit, a signal, the context's error when the context ended
  // before the start or the child survived the kill with status 0, or
  // "exec: WaitDelay expired before I/O complete".
  Error error;

  bool ok() const { return error.ok(); }
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Runs the child to completion. When `ctx` ends first the child and its
  // process group are killed with SIGKILL and the outcome reports that; so
  // they are when this process is interrupted (base/signals.h), the
  // outcome's error then being signals::interruptedError().
  virtual Outcome run(const Context& ctx, const Request& request) = 0;
};

class PosixProcessRunner final : public ProcessRunner {
 public:
  Outcome run(const Context& ctx, const Request& request) override;
};

// The runner used when no other is given.
ProcessRunner& defaultRunner();

// Kills (SIGKILL) the process groups of the children that are running now.
// Async-signal-safe, for a handler that ends the process; also run at
// exit(3).
void killRunningChildren();

// This process's environment as "NAME=value" entries.
std::vector<std::string> currentEnvironment();
// The value of `name` in `env` (the last entry wins), or nullopt.
std::optional<std::string> lookupEnv(const std::vector<std::string>& env, std::string_view name);
// Keeps the last entry of every name, in the order of those last entries
// (what the child sees).
std::vector<std::string> dedupEnv(const std::vector<std::string>& env);

// Go's exec.LookPath: a name containing "/" is checked as it is; otherwise
// the directories of `pathList` (the value of PATH) are searched for an
// executable regular file. A match in a relative directory does not count.
// Failure: `exec: "name": executable file not found in $PATH`.
Result<std::string> lookPath(std::string_view name, std::string_view pathList);
// The same search with this process's PATH.
Result<std::string> lookPath(std::string_view name);

// Whether no process with id `pid` exists any more: what tells leftovers
// of a dead process (named after its id) from those of a live one.
bool processIsGone(long pid);

// The absolute path of this process's executable (/proc/self/exe).
Result<std::string> executablePath();

// Go's text for a signal ("killed", "terminated", "segmentation fault").
std::string signalText(int sig);

}  // namespace pivrawf::process
