// Helpers for end-to-end tests: run a built binary with a chosen
// environment and input, and give each test a fresh simulated platform.
//
//   e2e::SimPlatform sim;               // empty platform in a temporary directory
//   sim.seed("workflows");
//   e2e::RunResult r = sim.pivrawf({"get", "rsales0daily0report00001"});
//   EXPECT_EQ(sim.requests().size(), 1u);
//
// Header-only so that it needs no build change: the test binary is made
// of the *_test.cc files.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/context.h"
#include "base/format.h"
#include "base/fsutil.h"
#include "base/json.h"
#include "base/process.h"
#include "base/strings.h"
#include "base/test_support.h"

namespace pivrawf::e2e {

// A binary of the build tree ("pivrawf", "pivracli", "pivraetl").
inline std::string binaryPath(std::string_view name) { return std::string(PIVRAWF_BINARY_DIR "/") + std::string(name); }

struct RunResult {
  int exitCode = -1;  // -1 when the process did not exit normally
  int signal = 0;
  std::string out;
  std::string err;
  Error error;  // the process error ("exit status 1", "signal: killed", ...)
};

struct RunOptions {
  // "NAME=value" entries laid over the base environment.
  std::vector<std::string> env;
  // Variables removed from the base environment (exact names).
  std::vector<std::string> unset;
  std::optional<std::string> stdinData;
  std::string dir;
  std::chrono::milliseconds timeout{std::chrono::seconds(120)};
};

// Variables of the test's own environment that would leak into a run.
inline bool isAmbientPlatformVariable(std::string_view entry) {
  for (std::string_view p : {"PIVRACLI_", "PIVRAETL_", "SOLVANE_REQUEST_", "PIVRAWF_PROG_NAME="}) {
    if (entry.starts_with(p)) return true;
  }
  return false;
}

// This process's environment minus ambient platform variables and
// `unset`, plus `extra`: what a tool run by a test sees.
inline std::vector<std::string> childEnvironment(const std::vector<std::string>& extra,
                                                 const std::vector<std::string>& unset = {}) {
  std::vector<std::string> env;
  for (const std::string& e : process::currentEnvironment()) {
    if (isAmbientPlatformVariable(e)) continue;
    std::string_view name = std::string_view(e).substr(0, e.find('='));
    bool removed = false;
    for (const std::string& u : unset) removed = removed || name == u;
    if (!removed) env.push_back(e);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// Runs `argv` (argv[0] a path) with this process's environment minus
// ambient platform variables, plus `options.env`.
inline RunResult run(std::vector<std::string> argv, const RunOptions& options = {}) {
  process::Request req;
  req.argv = std::move(argv);
  req.env = childEnvironment(options.env, options.unset);
  req.stdinData = options.stdinData;
  req.dir = options.dir;
  process::Outcome o = process::PosixProcessRunner().run(Context::withTimeout({}, options.timeout), req);
  return {o.exitCode, o.signal, std::move(o.out), std::move(o.err), o.error};
}

using testutil::modeOf;

// A file's content, or "<missing>" when it cannot be read.
inline std::string read(const std::string& path) { return fs::readFile(path).value_or("<missing>"); }

// Every entry below `dir` with its mode and its content or link target:
// two snapshots compare equal when nothing in the tree changed.
inline std::map<std::string, std::string> tree(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    std::string value = fmt::sprintf("%o ", modeOf(e.path().string()));
    if (e.is_symlink()) {
      value += "-> " + std::filesystem::read_symlink(e.path()).string();
    } else if (e.is_regular_file()) {
      value += fs::readFile(e.path().string()).value_or("?");
    }
    out[std::filesystem::relative(e.path(), dir).string()] = value;
  }
  return out;
}

// A fresh simulated platform in its own temporary directory, removed with
// the object:
//   <root>/platform   PIVRACLI_SIM_HOME
//   <root>/work       a working directory for workspaces
//   <root>/config     PIVRACLI_CONFIG_DIR (empty: no profiles, no usage statistics)
class SimPlatform {
 public:
  SimPlatform() {
    for (const char* d : {"/platform", "/work", "/config", "/tmp"}) std::filesystem::create_directories(root() + d);
  }

  const std::string& root() const { return dir_.path(); }
  std::string home() const { return root() + "/platform"; }
  std::string workDir() const { return root() + "/work"; }
  std::string pivracliPath() const { return binaryPath("pivracli"); }

  // The environment that points pivrawf at this platform.
  std::vector<std::string> env() const {
    return {"PIVRACLI_SIM_HOME=" + home(),
            "PIVRACLI_PATH=" + pivracliPath(),
            "PIVRAETL_BIN=" + binaryPath("pivraetl"),
            "PIVRACLI_CONFIG_DIR=" + root() + "/config",
            "PIVRACLI_USAGE_STATS=0",
            "TMPDIR=" + root() + "/tmp"};
  }
  // This process's environment with env() laid over it: for clients made
  // in the test process.
  std::vector<std::string> clientEnv() const {
    std::vector<std::string> all;
    for (const std::string& e : process::currentEnvironment()) {
      if (!isAmbientPlatformVariable(e)) all.push_back(e);
    }
    for (const std::string& e : env()) all.push_back(e);
    return all;
  }

  RunResult pivrawf(std::vector<std::string> args, RunOptions options = {}) const {
    return runTool("pivrawf", std::move(args), std::move(options));
  }
  RunResult pivracli(std::vector<std::string> args, RunOptions options = {}) const {
    return runTool("pivracli", std::move(args), std::move(options));
  }
  RunResult pivraetl(std::vector<std::string> args, RunOptions options = {}) const {
    return runTool("pivraetl", std::move(args), std::move(options));
  }

  // Administration; a failure fails the test.
  void seed(const std::string& scenario) const { admin({"seed", scenario}); }
  // Adds a fault rule (`pivracli sim fault add <kind> ...`); returns its id.
  std::string addFault(std::vector<std::string> kindAndFlags) const {
    std::vector<std::string> args = {"fault", "add"};
    args.insert(args.end(), kindAndFlags.begin(), kindAndFlags.end());
    return str::trimSpace(admin(args));
  }
  void clearFaults() const { admin({"fault", "clear"}); }

  // The request log, oldest first.
  std::vector<json::Value> requests() const {
    std::vector<json::Value> out;
    auto data = fs::readFile(home() + "/requests.jsonl");
    if (!data) return out;
    for (const std::string& line : str::split(*data, "\n")) {
      if (line.empty()) continue;
      auto v = json::decodeJSONLossless(line);
      if (v) {
        out.push_back(std::move(*v));
      } else {
        ADD_FAILURE() << "bad request log line: " << line;
      }
    }
    return out;
  }
  // Forgets the requests logged so far.
  void clearRequests() const { std::filesystem::remove(home() + "/requests.jsonl"); }

  // Writes a file under root() and returns its path.
  std::string writeFile(const std::string& relative, const std::string& content) const {
    std::string path = root() + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

 private:
  RunResult runTool(const char* tool, std::vector<std::string> args, RunOptions options) const {
    std::vector<std::string> argv = {binaryPath(tool)};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = this->env();
    env.insert(env.end(), options.env.begin(), options.env.end());
    options.env = std::move(env);
    if (options.dir.empty()) options.dir = workDir();
    return run(std::move(argv), options);
  }

  std::string admin(std::vector<std::string> args) const {
    args.insert(args.begin(), "sim");
    RunResult r = pivracli(args);
    if (r.exitCode != 0) ADD_FAILURE() << "pivracli " << str::join(args, " ") << ": " << r.err;
    return r.out;
  }

  testutil::TempDir dir_;
};

}  // namespace pivrawf::e2e
