// Helpers for end-to-end tests that stop the real binary from outside:
// start it without waiting, signal it at a chosen moment, and look at
// what it and its children left behind.
//
//   e2e::Started p = e2e::start(sim, {"edit", id, "--dir", ws});
//   e2e::waitFor([&] { return fs::exists(ws + "/._wf_txn.json"); });
//   ::kill(p.pid, SIGINT);
//   e2e::RunResult r = e2e::finish(p);   // r.exitCode == 130
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "e2e_util.h"

namespace pivrawf::e2e {

struct Started {
  pid_t pid = -1;
  std::string outPath;  // where its standard output and error go
  std::string errPath;
  std::chrono::steady_clock::time_point at;
};

// Starts pivrawf with `args` against `sim`, in sim.workDir(), its output
// going to files under sim.root().
inline Started start(const SimPlatform& sim, const std::vector<std::string>& args,
                     const std::vector<std::string>& extraEnv = {}) {
  static int serial = 0;
  Started s;
  s.outPath = sim.root() + "/run-" + std::to_string(++serial) + ".out";
  s.errPath = sim.root() + "/run-" + std::to_string(serial) + ".err";
  std::vector<std::string> argv = {binaryPath("pivrawf")};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env;
  for (const std::string& e : process::currentEnvironment()) {
    if (!isAmbientPlatformVariable(e)) env.push_back(e);
  }
  for (const std::string& e : sim.env()) env.push_back(e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  env = process::dedupEnv(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, s.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, s.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, sim.workDir().c_str());
  std::vector<char*> av, ev;
  for (std::string& a : argv) av.push_back(a.data());
  av.push_back(nullptr);
  for (std::string& e : env) ev.push_back(e.data());
  ev.push_back(nullptr);
  // SIGINT and SIGTERM reach it as they reach a command started by hand,
  // even when this process was started with them ignored (as a background
  // job of a shell is).
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  s.at = std::chrono::steady_clock::now();
  if (posix_spawn(&s.pid, av[0], &actions, &attr, av.data(), ev.data()) != 0) s.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return s;
}

// Waits for the started process and collects what it printed.
inline RunResult finish(const Started& s) {
  RunResult r;
  int status = 0;
  while (::waitpid(s.pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  r.out = read(s.outPath);
  r.err = read(s.errPath);
  return r;
}

// Whether the started process has ended (without reaping it).
inline bool ended(const Started& s) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(s.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == s.pid;
}

// Polls `done` until it holds or `timeout` passes; returns whether it held.
inline bool waitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds timeout = std::chrono::seconds(30),
                    std::chrono::microseconds every = std::chrono::microseconds(200)) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(every);
  }
  return true;
}

// The processes whose environment holds `entry` (for instance the
// PIVRACLI_SIM_HOME of one test): the tools a run started, wherever they
// were reparented to.
inline std::vector<pid_t> processesWithEnv(const std::string& entry) {
  std::vector<pid_t> out;
  DIR* d = ::opendir("/proc");
  if (d == nullptr) return out;
  while (struct dirent* e = ::readdir(d)) {
    char* end = nullptr;
    long pid = std::strtol(e->d_name, &end, 10);
    if (*end != '\0' || pid <= 0 || pid == ::getpid()) continue;
    auto env = fs::readFile(std::string("/proc/") + e->d_name + "/environ");
    if (!env) continue;
    for (const std::string& var : str::split(*env, std::string_view("\0", 1))) {
      if (var == entry) {
        out.push_back(static_cast<pid_t>(pid));
        break;
      }
    }
  }
  ::closedir(d);
  return out;
}

}  // namespace pivrawf::e2e
