// Output that does not reach its reader fails the command: a full disk, a
// pipe whose reader is gone or a closed descriptor give exit status 1 and
// one line on standard error, never a silent success or a death by
// SIGPIPE, so that an agent cannot take a truncated document for an answer.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e_util.h"

namespace pivrawf::e2e {
namespace {

constexpr const char* kID = "routput0failure000000001";

// A workflow whose definition prints as more than a pipe or a stream buffer
// holds at once.
std::string bigRecord() {
  return std::string(R"({"processDefinitionId": ")") + kID +
         R"(", "name": "大输出", "processDefinitionJson": {"tasks": [
    {"id": "n1", "name": "脚本", "type": "SECURE_PYTHON", "params": {"rawScript": ")" +
         std::string(300000, 'x') + R"("}}]}, "dataflowJson": []})";
}

// Where a stream of the child goes.
enum class Sink { kFile, kFull, kReaderGone, kClosed };

struct Outcome {
  int status = -1;  // the wait status
  std::string err;  // standard error, when it went to a file
};

Outcome runWith(const SimPlatform& sim, const std::vector<std::string>& args, Sink out, Sink err) {
  std::vector<std::string> argv = {binaryPath("pivrawf")};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = childEnvironment(sim.env());
  std::vector<char*> a, v;
  for (std::string& s : argv) a.push_back(s.data());
  a.push_back(nullptr);
  for (std::string& s : env) v.push_back(s.data());
  v.push_back(nullptr);

  const std::string errFile = sim.root() + "/stderr.txt";
  int gone[2] = {-1, -1};
  if (::pipe(gone) != 0) ADD_FAILURE() << "pipe";
  ::close(gone[0]);  // nobody will ever read this pipe
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  auto direct = [&](int fd, Sink sink) {
    switch (sink) {
      case Sink::kFile:
        posix_spawn_file_actions_addopen(&actions, fd, fd == 2 ? errFile.c_str() : "/dev/null",
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        break;
      case Sink::kFull: posix_spawn_file_actions_addopen(&actions, fd, "/dev/full", O_WRONLY, 0); break;
      case Sink::kReaderGone: posix_spawn_file_actions_adddup2(&actions, gone[1], fd); break;
      case Sink::kClosed: posix_spawn_file_actions_addclose(&actions, fd); break;
    }
  };
  direct(1, out);
  direct(2, err);
  posix_spawn_file_actions_addchdir_np(&actions, sim.workDir().c_str());
  pid_t pid = -1;
  Outcome o;
  if (posix_spawn(&pid, a[0], &actions, nullptr, a.data(), v.data()) == 0) ::waitpid(pid, &o.status, 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(gone[1]);
  if (err == Sink::kFile) o.err = read(errFile);
  return o;
}

TEST(OutputFailure, UnwrittenOutputFailsTheCommand) {
  SimPlatform sim;
  sim.seed("workflows");
  RunResult put = sim.pivracli({"sim", "put-workflow", sim.writeFile("record.json", bigRecord())});
  ASSERT_EQ(put.exitCode, 0) << put.err;

  const std::string stdoutFailed = "[output.write_failed] 写入标准输出失败，输出不完整: write /dev/stdout: ";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    Sink out;
    Sink err;
    std::string message;  // standard error; empty when it cannot be read
  };
  const Case cases[] = {
      {"full disk", {"status", kID, "--format", "json"}, Sink::kFull, Sink::kFile,
       stdoutFailed + "no space left on device\n"},
      {"full disk, large document", {"get", kID, "--format", "json"}, Sink::kFull, Sink::kFile,
       stdoutFailed + "no space left on device\n"},
      {"reader gone", {"get", kID, "--format", "json"}, Sink::kReaderGone, Sink::kFile,
       stdoutFailed + "broken pipe\n"},
      {"text to a closed descriptor", {"status", kID}, Sink::kClosed, Sink::kFile,
       stdoutFailed + "bad file descriptor\n"},
      // The JSON document arrives; the status line on standard error does not.
      {"standard error full", {"edit", "rsales0daily0report00001", "--dir", "ws", "--format", "json"}, Sink::kFile,
       Sink::kFull, ""},
      {"both gone", {"get", kID, "--format", "json"}, Sink::kReaderGone, Sink::kReaderGone, ""},
  };
  for (const Case& c : cases) {
    Outcome o = runWith(sim, c.args, c.out, c.err);
    ASSERT_TRUE(WIFEXITED(o.status)) << c.name << ": ended by signal " << WTERMSIG(o.status);
    EXPECT_EQ(WEXITSTATUS(o.status), 1) << c.name;
    if (c.err == Sink::kFile) {
      EXPECT_EQ(o.err, c.message) << c.name;
    }
  }

  // The same commands succeed when their output has somewhere to go.
  Outcome ok = runWith(sim, {"get", kID, "--format", "json"}, Sink::kFile, Sink::kFile);
  ASSERT_TRUE(WIFEXITED(ok.status));
  EXPECT_EQ(WEXITSTATUS(ok.status), 0) << ok.err;
}

}  // namespace
}  // namespace pivrawf::e2e
