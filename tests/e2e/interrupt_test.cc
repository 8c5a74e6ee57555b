// Commands stopped from outside, as agents stop them on a time-out:
// SIGINT and SIGTERM stop the child the command waits for, undo what is
// not committed and end with 130 or 143 after one line saying what was
// kept; a command killed outright is completed or undone by the next one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/fsutil.h"
#include "clifetch/envelope.h"
#include "e2e_util.h"
#include "kill_util.h"

namespace pivrawf {
namespace {

namespace stdfs = std::filesystem;
using e2e::RunResult;
using e2e::tree;

// The entries of `dir` whose name begins with ".pivrawf-" (staging
// directories, temporary files).
std::vector<std::string> litter(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : stdfs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.starts_with(".pivrawf-")) out.push_back(name);
  }
  return out;
}

class InterruptE2E : public testing::Test {
 protected:
  std::string homeEntry() const { return "PIVRACLI_SIM_HOME=" + sim_.home(); }

  // The tools the stopped command started are gone soon after it.
  void expectNoChildLeft() {
    EXPECT_TRUE(e2e::waitFor([&] { return e2e::processesWithEnv(homeEntry()).empty(); }, std::chrono::seconds(5)))
        << "a child of the stopped command still runs";
  }

  e2e::SimPlatform sim_;
};

TEST_F(InterruptE2E, EditStopsItsChildAndKeepsTheWorkspace) {
  sim_.seed("edit-workflows");
  const std::string id = "ruser0profile0pipeline021";
  std::string ws = sim_.workDir() + "/w";
  ASSERT_EQ(sim_.pivrawf({"edit", id, "--dir", ws}).exitCode, 0);
  auto before = tree(ws);

  struct Case {
    const char* name;
    std::vector<std::string> fault;
    int signal;
  };
  std::vector<Case> cases = {
      {"platform request hangs", {"hang", "--path", "^" + clifetch::workflowSelectPath(id) + "$"}, SIGINT},
      {"converter hangs", {"hang", "--method", "JSON2GO"}, SIGINT},
      {"converter hangs, SIGTERM", {"hang", "--method", "JSON2GO"}, SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim_.clearFaults();
    sim_.addFault(c.fault);
    e2e::Started p = e2e::start(sim_, {"edit", id, "--dir", ws});
    // pivrawf and the child it waits for.
    ASSERT_TRUE(e2e::waitFor([&] { return e2e::processesWithEnv(homeEntry()).size() >= 2; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(::kill(p.pid, c.signal), 0);
    RunResult r = e2e::finish(p);
    EXPECT_EQ(r.exitCode, 128 + c.signal);
    std::string name = c.signal == SIGINT ? "SIGINT" : "SIGTERM";
    EXPECT_EQ(r.err, "[command.interrupted] 已中断（" + name + "）：工作区 " + stdfs::canonical(ws).string() +
                         " 保持原样（stateRevision=1）\n");
    expectNoChildLeft();
    EXPECT_EQ(tree(ws), before);
    EXPECT_TRUE(litter(sim_.workDir()).empty()) << "the staging directory is removed";
  }
}

// export with a workflow.go it rewrites (a Python output gets its slot id)
// and a definition it must protect, which makes it ask git: the fake git
// answers only when told to.
class ExportInterruptE2E : public InterruptE2E {
 protected:
  void SetUp() override {
    ws_ = sim_.workDir() + "/ws";
    RunResult r = sim_.pivrawf({"create", "--name", "中断", "--type", "SQL", "--parent-dir", "d", "--dir", ws_});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    stdfs::remove_all(ws_ + "/nodes");
    write(ws_ + "/workflow.go",
          "package main\n\nimport . \"pivrawf/wfdsl\"\n\n"
          "func DefineWorkflow() Workflow {\n"
          "\tload := SQLNode(\"sql_load\", \"加载\", SQLConfig{ConnID: \"c1\", AccountID: \"a1\", SQLFile: \"query.sql\"})\n"
          "\tclean := PythonNode(\"python_clean\", \"清洗\", PythonConfig{\n"
          "\t\tOutputs: []PythonOutput{{Name: \"out\", ParentDirID: \"dir_1\", UpdateMode: UpdateModeOVERWRITE}},\n"
          "\t}, After(load))\n"
          "\tnotify := HTTPNode(\"http_notify\", \"通知\", HTTPConfig{HTTPConnection: HTTPConnection{Method: \"POST\", "
          "URL: \"https://hooks.example.invalid/notify\", BodyFile: \"body.json\"}}, After(clean))\n"
          "\treturn Workflow{Name: \"中断\", Nodes: []*WfNode{load, clean, notify}}\n"
          "}\n");
    write(ws_ + "/nodes/sql_load/query.sql", "SELECT 1;\n");
    write(ws_ + "/nodes/python_clean/script.py", "save_output1(load_input1())\n");
    write(ws_ + "/nodes/http_notify/body.json", "{\"text\":\"done\"}");
    write(ws_ + "/_exported_workflow.json", "{\"stale\":true}");
    marker_ = sim_.root() + "/git-asked";
    std::string git = sim_.writeFile("fakebin/git", "#!/bin/sh\ntouch '" + marker_ + "'\nexec sleep 30\n");
    ::chmod(git.c_str(), 0755);
    env_ = {"PATH=" + sim_.root() + "/fakebin:/usr/bin:/bin", "GIT_DIR=" + sim_.root() + "/no-repository"};
  }
  void write(const std::string& path, const std::string& content) {
    stdfs::create_directories(stdfs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  // Starts an export and waits until it asks git, inside its transaction.
  e2e::Started exportUntilGit() {
    e2e::Started p = e2e::start(sim_, {"export", "--dir", ws_}, env_);
    EXPECT_TRUE(e2e::waitFor([&] { return fs::exists(marker_); }));
    EXPECT_TRUE(fs::exists(ws_ + "/._wf_txn.json"));
    return p;
  }
  std::string canonical() const { return stdfs::canonical(ws_).string(); }

  std::string ws_, marker_;
  std::vector<std::string> env_;
};

TEST_F(ExportInterruptE2E, InterruptInsideTheTransactionRollsBack) {
  auto before = tree(ws_);
  e2e::Started p = exportUntilGit();
  ASSERT_EQ(::kill(p.pid, SIGTERM), 0);
  RunResult r = e2e::finish(p);
  EXPECT_EQ(r.exitCode, 143);
  EXPECT_EQ(r.err, "[command.interrupted] 已中断（SIGTERM）：工作区 " + canonical() + " 保持原样（stateRevision=1）\n");
  expectNoChildLeft();
  EXPECT_EQ(tree(ws_), before) << "workflow.go, .gitignore and the exported file are back, the lock released";
}

TEST_F(ExportInterruptE2E, KilledExportIsUndoneByTheNextCommand) {
  auto before = tree(ws_);
  e2e::Started p = exportUntilGit();
  ASSERT_EQ(::kill(p.pid, SIGKILL), 0);
  e2e::finish(p);
  for (pid_t child : e2e::processesWithEnv(homeEntry())) ::kill(child, SIGKILL);  // the orphaned fake git
  expectNoChildLeft();
  EXPECT_NE(tree(ws_), before) << "the killed export was half way";

  // The next command finds the dead holder's lock and the journal.
  stdfs::remove(marker_);
  std::string git = sim_.writeFile("fakebin/git", "#!/bin/sh\necho 'fatal: not a git repository' >&2\nexit 128\n");
  e2e::RunOptions options;
  options.env = env_;
  RunResult r = sim_.pivrawf({"edit", "rnot0this0workflow000001", "--dir", ws_}, options);
  EXPECT_EQ(r.exitCode, 1);
  std::string lock = canonical() + "/._wf_state.lock";
  EXPECT_TRUE(r.err.starts_with("已接管工作区状态锁 " + lock + "：记录的持有进程 " + std::to_string(p.pid) +
                                " 已不在运行\n已恢复工作区 " + canonical() +
                                "：撤销了被中断的 export（未提交，文件已恢复原样）\n"))
      << r.err;
  EXPECT_EQ(tree(ws_), before);

  RunResult again = sim_.pivrawf({"export", "--dir", ws_}, options);
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_TRUE(litter(ws_).empty());
  EXPECT_TRUE(litter(sim_.workDir()).empty());
}

}  // namespace
}  // namespace pivrawf
