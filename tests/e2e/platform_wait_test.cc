// A platform request that never answers, seen from outside: after ten
// quiet seconds pivrawf names the request on standard error, and however
// pivrawf is then stopped (Ctrl-C, SIGTERM, kill -9) the pivracli child it
// waits on ends with it.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "base/strings.h"
#include "e2e_util.h"

extern char** environ;

namespace pivrawf {
namespace {

using namespace std::chrono_literals;

constexpr const char* kWorkflow = "rsales0daily0report00001";

// pivrawf started in the background, its outputs going to files.
class Background {
 public:
  Background(const e2e::SimPlatform& sim, const std::vector<std::string>& args)
      : out_(sim.root() + "/bg.out"), err_(sim.root() + "/bg.err") {
    std::vector<std::string> argv = {e2e::binaryPath("pivrawf")};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = e2e::childEnvironment(sim.env());
    std::vector<char*> a, v;
    for (std::string& s : argv) a.push_back(s.data());
    a.push_back(nullptr);
    for (std::string& s : env) v.push_back(s.data());
    v.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, sim.workDir().c_str());
    if (posix_spawn(&pid_, a[0], &actions, nullptr, a.data(), v.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Background() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  pid_t pid() const { return pid_; }
  std::string out() const { return e2e::read(out_); }
  std::string err() const { return e2e::read(err_); }

  // The wait status once the process has ended within `patience`.
  std::optional<int> wait(std::chrono::milliseconds patience) {
    auto until = std::chrono::steady_clock::now() + patience;
    while (!status_ && std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        break;
      }
      std::this_thread::sleep_for(20ms);
    }
    return status_;
  }

 private:
  std::string out_, err_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// The process id of the pivracli that took up the hanging request.
pid_t hangingChild(const e2e::SimPlatform& sim, std::chrono::milliseconds patience) {
  auto until = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < until) {
    for (const json::Value& r : sim.requests()) {
      if (r.getString("outcome") != "fault:hang") continue;
      if (const json::Value* pid = r.get("pid"); pid != nullptr && pid->isNumber()) {
        return static_cast<pid_t>(std::stoll(pid->numberText()));
      }
    }
    std::this_thread::sleep_for(20ms);
  }
  return -1;
}

// True when the stderr of `bg` holds `text` within `patience`.
bool eventuallyPrints(const Background& bg, const std::string& text, std::chrono::milliseconds patience) {
  auto until = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < until) {
    if (str::contains(bg.err(), text)) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

TEST(PlatformWait, HangingRequestIsNamedAndEndsWithPivrawf) {
  struct Case {
    const char* name;
    int signal;
    bool awaitNotice;  // wait for the waiting line before stopping pivrawf
    std::vector<std::string> format;
  };
  const Case cases[] = {
      {"Ctrl-C after the waiting line", SIGINT, true, {}},
      {"SIGTERM, json format", SIGTERM, false, {"--format", "json"}},
      {"kill -9", SIGKILL, false, {}},
  };
  const std::string line =
      std::string("正在等待 GET /api/offline-dev/process/") + kWorkflow + "/select-by-id（已 10 秒）\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::SimPlatform sim;
    sim.seed("workflows");
    sim.addFault({"hang", "--path", "select-by-id"});
    std::string ws = sim.workDir() + "/ws";
    std::vector<std::string> args = {"edit", kWorkflow, "--dir", ws};
    args.insert(args.end(), c.format.begin(), c.format.end());
    Background bg(sim, args);
    ASSERT_GT(bg.pid(), 0);

    pid_t child = hangingChild(sim, 30s);
    ASSERT_GT(child, 0) << bg.err();
    if (c.awaitNotice) {
      ASSERT_TRUE(eventuallyPrints(bg, line, 30s)) << bg.err();
      std::string err = bg.err();
      EXPECT_EQ(err.find("正在等待"), err.rfind("正在等待")) << "one waiting line only: " << err;
      EXPECT_FALSE(str::contains(bg.out(), "正在等待")) << bg.out();
    }
    ::kill(bg.pid(), c.signal);
    std::optional<int> status = bg.wait(10s);
    ASSERT_TRUE(status.has_value()) << "pivrawf still runs after the signal";
    // SIGKILL ends it at once; after SIGINT or SIGTERM it cleans up and
    // ends with the shell's status for the signal.
    bool stopped = c.signal == SIGKILL ? WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL
                                       : WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + c.signal;
    EXPECT_TRUE(stopped) << "wait status " << *status << "\n" << bg.err();
    EXPECT_TRUE(testutil::processEnds(child)) << "pivracli " << child << " outlived pivrawf";
    EXPECT_FALSE(fs::exists(ws + "/workflow.go"));
  }
}

// A request that never answers is stopped after the limit (shortened here
// through the environment), and the command fails with one line that
// names the limit and how to change it.
TEST(PlatformWait, SilentRequestIsStoppedAtTheLimit) {
  const std::string stopped =
      std::string("CLI fetch 失败 (GET /api/offline-dev/process/") + kWorkflow +
      "/select-by-id): pivracli 已 2 秒无应答，已停止该请求；可用环境变量 PIVRAWF_API_TIMEOUT 调整时限（秒数或 90s、15m、1h；0 "
      "表示不限）\n";
  for (const char* verb : {"get", "status", "edit"}) {
    SCOPED_TRACE(verb);
    e2e::SimPlatform sim;
    sim.seed("workflows");
    sim.addFault({"hang", "--path", "select-by-id", "--times", "0"});
    std::string ws = sim.workDir() + "/ws";
    std::vector<std::string> args = {verb, kWorkflow};
    if (std::string(verb) == "edit") args.insert(args.end(), {"--dir", ws});
    e2e::RunOptions options;
    options.env = {"PIVRAWF_API_TIMEOUT=2s"};
    auto start = std::chrono::steady_clock::now();
    e2e::RunResult r = sim.pivrawf(args, options);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(str::contains(r.out, "工作流已导入")) << r.out;
    EXPECT_TRUE(str::contains(r.err, stopped)) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    pid_t child = hangingChild(sim, 1s);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(testutil::processEnds(child)) << "pivracli " << child << " was not stopped";
    EXPECT_FALSE(fs::exists(ws));
  }

  e2e::SimPlatform sim;
  e2e::RunOptions options;
  options.env = {"PIVRAWF_API_TIMEOUT=ten"};
  e2e::RunResult r = sim.pivrawf({"get", kWorkflow}, options);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "环境变量 PIVRAWF_API_TIMEOUT=\"ten\" 无效：应为秒数或 90s、15m、1h 这样的时长（0 表示不限）\n");
  EXPECT_TRUE(sim.requests().empty());
}

}  // namespace
}  // namespace pivrawf
