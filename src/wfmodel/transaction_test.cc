#include "base/test_support.h"
#include "wfmodel/transaction.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/fsutil.h"
#include "securefile/write.h"
#include "wfmodel/test_support.h"

namespace pivrawf::wfmodel {
namespace {

namespace stdfs = std::filesystem;
using testutil::modeOf;
using testutil::readText;
using testing::Notices;
using testutil::TempDir;
using testutil::writeText;

// Every entry below `dir` with its mode and content.
std::map<std::string, std::string> tree(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : stdfs::recursive_directory_iterator(dir)) {
    std::string value = fmt::sprintf("%o ", modeOf(e.path().string()));
    if (e.is_regular_file()) value += readText(e.path().string());
    out[stdfs::relative(e.path(), dir).string()] = value;
  }
  return out;
}

// Entries of `dir` whose name begins with `prefix`.
std::vector<std::string> entriesStarting(const std::string& dir, std::string_view prefix) {
  std::vector<std::string> out;
  for (const auto& e : stdfs::directory_iterator(dir)) {
    if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path().filename().string());
  }
  return out;
}

// A workspace at revision 1 with two files; the change rewrites both,
// adds one in the root and one in a new directory.
struct Fixture {
  TempDir root;
  std::string ws = root.file("ws");
  std::string canonical;
  const std::vector<std::string> files = {"a.txt", "nodes/x/b.txt", "nodes/y/c.txt", "d.txt"};

  Fixture() {
    stdfs::create_directories(ws + "/nodes/x");
    writeText(ws + "/a.txt", "old a\n", 0600);
    writeText(ws + "/nodes/x/b.txt", "old b\n", 0644);
    writeText(ws + "/notes.txt", "not part of the change\n");
    WorkflowState s = state();
    EXPECT_FALSE(SaveWorkflowState(ws, s));
    canonical = *canonicalWorkspaceDir(ws);
  }

  WorkflowState state() const {
    WorkflowState s;
    s.Mode = "workflow";
    s.ParentProcessID = "rtxn";
    if (fs::exists(ws + "/_wf_state.json")) s = *LoadWorkflowState(ws);
    return s;
  }

  // Writes the files of the change, calling `step(i)` before the i-th; an
  // error from it ends the change.
  Error apply(const std::function<Error(size_t)>& step) const {
    for (size_t i = 0; i < files.size(); ++i) {
      if (Error e = step(i)) return e;
      if (Error e = securefile::WriteAtomic(ws + "/" + files[i], "new " + files[i] + "\n", 0644)) return e;
    }
    return step(files.size());
  }

  WorkspaceChange change(const std::function<Error(size_t)>& step, std::string stagingDir = "") const {
    WorkspaceChange c;
    c.command = "export";
    c.stagingDir = std::move(stagingDir);
    c.keepOldByPath = !c.stagingDir.empty();  // as edit keeps them
    c.files = [this]() -> Result<std::vector<std::string>> { return files; };
    c.apply = [this, step] { return apply(step); };
    return c;
  }

  std::map<std::string, std::string> newTree(std::map<std::string, std::string> t) const {
    t["a.txt"] = "644 new a.txt\n";
    t["nodes/x/b.txt"] = "644 new nodes/x/b.txt\n";
    t["nodes/y"] = fmt::sprintf("%o ", modeOf(ws + "/nodes/x"));
    t["nodes/y/c.txt"] = "644 new nodes/y/c.txt\n";
    t["d.txt"] = "644 new d.txt\n";
    return t;
  }

  // No journal, lock or staging directory left in or beside the workspace.
  void expectClean() const {
    EXPECT_FALSE(fs::exists(ws + "/._wf_txn.json"));
    EXPECT_FALSE(fs::exists(ws + "/._wf_state.lock"));
    EXPECT_TRUE(entriesStarting(ws, ".pivrawf-").empty());
    EXPECT_TRUE(entriesStarting(root.path(), ".pivrawf-").empty());
  }
};

// Runs `body` in a child process that kills itself where the body says.
void inDyingChild(const std::function<void()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) {
    setWorkspaceNoticeSink([](std::string_view) {});
    body();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was to die by SIGKILL";
}

TEST(TransactionTest, FailedChangeAndRefusedSaveLeaveEverythingAsItWas) {
  struct Case {
    const char* name;
    std::function<Error(Fixture&, size_t)> step;
    std::string message;
  };
  std::vector<Case> cases = {
      {"change fails half way", [](Fixture&, size_t i) { return i == 3 ? Error("change failed") : Error(); },
       "change failed"},
      {"state moved on meanwhile",
       [](Fixture& f, size_t i) {
         if (i != 4) return Error();
         WorkflowState other = f.state();
         other.StateRevision = 9;
         writeText(f.ws + "/_wf_state.json", json::encodeIndent(other.toJSON()));
         return Error();
       },
       "[workspace.state_conflict] 工作区状态已被并发更新（expectedRevision=1 currentRevision=9）"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    auto before = tree(f.ws);
    WorkflowState state = f.state();
    Error err = SaveWorkflowStateInTransaction(f.ws, state, f.change([&](size_t i) { return c.step(f, i); }));
    EXPECT_TRUE(err.message().starts_with(c.message)) << err.message();
    EXPECT_EQ(state.StateRevision, 1u);
    auto after = tree(f.ws);
    after.erase("_wf_state.json");
    before.erase("_wf_state.json");
    EXPECT_EQ(after, before);
    f.expectClean();
  }
}

TEST(TransactionTest, CommittedChangeReplacesEveryFile) {
  Fixture f;
  auto before = tree(f.ws);
  WorkflowState state = f.state();
  Error err = SaveWorkflowStateInTransaction(f.ws, state, f.change([](size_t) { return Error(); }));
  ASSERT_FALSE(err) << err.message();
  EXPECT_EQ(state.StateRevision, 2u);
  auto after = tree(f.ws);
  after.erase("_wf_state.json");
  before.erase("_wf_state.json");
  EXPECT_EQ(after, f.newTree(before));
  f.expectClean();
}

// A process killed at each step of a change: the next RecoverWorkspace
// finds the workspace wholly old (before the commit point) or wholly new
// (after it), takes over the dead holder's lock and leaves nothing behind.
TEST(TransactionTest, KilledAtAnyStepIsRolledBackOrForward) {
  struct Case {
    const char* name;
    int dieBefore;        // the write the process dies before (-1: while listing the files)
    bool edit;            // old versions in a staging directory beside the workspace
    bool stateCommitted;  // the state file was saved before the death
    std::string done;     // the status line after "已恢复工作区 <dir>：", empty for none
  };
  // The journal's own staging directory goes with it; edit's is a leftover.
  const std::string undone = "撤销了被中断的 export（未提交，文件已恢复原样）";
  std::vector<Case> cases = {
      {"while listing the files", -1, false, false, ""},
      {"before the first write", 0, false, false, undone},
      {"after one file", 1, false, false, undone},
      {"after a new directory", 3, false, false, undone},
      {"after every file", 4, false, false, undone},
      {"after every file, edit's staging", 4, true, false, undone + "，清理了遗留的临时目录 1 个"},
      {"after the commit point", 4, false, true, "完成了已提交的 export（stateRevision=2）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    auto before = tree(f.ws);
    inDyingChild([&] {
      std::string staging;
      if (c.edit) staging = *createStagingDir(f.root.path(), "edit", f.canonical);
      WorkspaceChange change = f.change(
          [&](size_t i) {
            if (static_cast<int>(i) != c.dieBefore) return Error();
            if (c.stateCommitted) {
              WorkflowState s = f.state();
              s.StateRevision = 2;
              writeText(f.ws + "/_wf_state.json", json::encodeIndent(s.toJSON()));
            }
            ::raise(SIGKILL);
            return Error();
          },
          staging);
      if (c.dieBefore < 0) {
        change.files = []() -> Result<std::vector<std::string>> {
          ::raise(SIGKILL);
          return std::vector<std::string>{};
        };
      }
      WorkflowState state = f.state();
      (void)SaveWorkflowStateInTransaction(f.ws, state, change);
    });
    std::string committedState = readText(f.ws + "/_wf_state.json");

    Notices notices;
    ASSERT_FALSE(RecoverWorkspace(f.ws));
    ASSERT_GE(notices.lines.size(), 1u);
    EXPECT_TRUE(notices.lines[0].starts_with("已接管工作区状态锁 " + f.canonical + "/._wf_state.lock"))
        << notices.lines[0];
    std::vector<std::string> rest(notices.lines.begin() + 1, notices.lines.end());
    if (c.done.empty()) {
      EXPECT_TRUE(rest.empty());
    } else {
      EXPECT_EQ(rest, (std::vector<std::string>{"已恢复工作区 " + f.canonical + "：" + c.done}));
    }

    auto after = tree(f.ws);
    EXPECT_EQ(after["_wf_state.json"], "644 " + committedState);
    after.erase("_wf_state.json");
    before.erase("_wf_state.json");
    EXPECT_EQ(after, c.stateCommitted ? f.newTree(before) : before);
    f.expectClean();

    // Nothing is left for a second look.
    Notices again;
    ASSERT_FALSE(RecoverWorkspace(f.ws));
    EXPECT_TRUE(again.lines.empty());
  }
}

// A journal this program did not write is reported, and nothing is done
// after it.
TEST(TransactionTest, ForeignJournalIsRefusedAndLeftAlone) {
  struct Case {
    const char* name;
    std::string journal;
    std::string cause;
  };
  std::vector<Case> cases = {
      {"not JSON", "{", ""},
      {"a file outside the workspace",
       R"({"command":"edit","commitRevision":2,"stagingDir":"/tmp/.pivrawf-edit-stage-0123456789abcdef-1-1-AbCdEf",)"
       R"("files":[{"path":"../x","existed":false}]})",
       "无效的文件 \"../x\""},
      {"old versions outside a staging directory",
       R"({"command":"edit","commitRevision":2,"stagingDir":"/etc",)"
       R"("files":[{"path":"a.txt","existed":true,"backup":"0"}]})",
       "无效的 staging 目录 \"/etc\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    writeText(f.ws + "/._wf_txn.json", c.journal, 0600);
    auto before = tree(f.ws);
    Error err = RecoverWorkspace(f.ws);
    std::string journal = f.canonical + "/._wf_txn.json";
    std::string why = c.cause.empty() ? "事务日志无效: " + journal + ": unexpected EOF"
                                      : "事务日志 " + journal + " 无效: " + c.cause;
    EXPECT_EQ(err.message(), "恢复工作区 " + f.canonical + " 被中断的变更失败: " + why);
    EXPECT_EQ(tree(f.ws), before);
    EXPECT_FALSE(LoadWorkflowState(f.ws).has_value()) << "no command trusts the workspace meanwhile";
  }
}

TEST(TransactionTest, OnlyStagingOfEndedProcessesOfThisWorkspaceIsRemoved) {
  Fixture f;
  TempDir otherRoot;
  std::string other = *canonicalWorkspaceDir(otherRoot.path());
  std::string parent = f.root.path();
  // Made by processes that have ended: one of this workspace, one of another.
  for (const std::string& ws : {f.canonical, other}) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(createStagingDir(parent, "edit", ws) ? 0 : 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_EQ(status, 0);
  }
  auto live = createStagingDir(parent, "edit", f.canonical);
  ASSERT_TRUE(live.has_value());
  writeText(parent + "/.pivrawf-edit-stage-XyZ123", "");  // the old naming: not ours to judge
  ASSERT_EQ(entriesStarting(parent, ".pivrawf-edit-stage-").size(), 4u);

  Notices notices;
  ASSERT_FALSE(RecoverWorkspace(f.ws));
  EXPECT_EQ(notices.lines, (std::vector<std::string>{"已恢复工作区 " + f.canonical + "：清理了遗留的临时目录 1 个"}));
  auto left = entriesStarting(parent, ".pivrawf-edit-stage-");
  EXPECT_EQ(left.size(), 3u);
  EXPECT_TRUE(fs::exists(*live)) << "its process still runs";
  stdfs::remove_all(*live);
}

}  // namespace
}  // namespace pivrawf::wfmodel
