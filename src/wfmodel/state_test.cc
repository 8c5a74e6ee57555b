/*
 * Checks the state file's exact text, its decoding errors, the revision check on save, the
 * migration of legacy states, the workspace lock and the path form. Each test works in a temporary
 * directory of its own. Many cases first save a good state, then change the file behind the
 * caller's back and compare the error text, the caller's struct and the file. Files that a save
 * would refuse or upgrade are written directly with writeJSON or writeText.
 */
#include "wfmodel/state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "base/fsutil.h"
#include "wfmodel/json_file.h"
#include "wfmodel/test_support.h"

namespace pivrawf::wfmodel {
namespace {

using testutil::modeOf;
using testutil::readText;
using testutil::TempDir;
using testutil::writeText;

// Schema version and revision stay 0, which is how a save recognises a state that has no file yet.
WorkflowState newState(const std::string& id = "rworkflow0000000000000001") {
  WorkflowState s;
  s.Mode = "workflow";
  s.ParentProcessID = id;
  return s;
}

// A workspace whose state file is at `revision`.
WorkflowState savedState(const TempDir& dir, uint64_t revision) {
  // The first save gives revision 1 and each further one adds 1, so asking for 5 takes five saves.
  WorkflowState s = newState();
  EXPECT_FALSE(SaveWorkflowState(dir.path(), s));
  while (s.StateRevision < revision) EXPECT_FALSE(SaveWorkflowState(dir.path(), s));
  return s;
}

// Compares the text byte for byte, so member order, indentation, escapes and the omission of empty
// members are all fixed here. The empty maps left out of the text must come back empty for the
// final comparison to hold.
TEST(WorkflowStateFile, ExactFormAndRoundTrip) {
  WorkflowState s = newState("rabc");
  s.SchemaVersion = 2;
  // The largest uint64. A detour through a double would round it to 18446744073709551616, and a
  // signed 64-bit integer cannot hold it.
  s.StateRevision = 18446744073709551615ULL;
  s.WorkflowName = "wf <a&b>";
  s.NodeDataflows["n1"] = "df1";
  s.ExplicitPythonOutputIDs[bindingKey(" t1 ", "o1 ")] = "ds1";
  s.UnpublishedPythonOutputCreated[bindingKey("t1", "o1")] = true;
  s.WorkDir = "/w";
  TempDir dir;
  ASSERT_FALSE(writeJSON(dir.file("x.json"), s.toJSON()));
  EXPECT_EQ(readText(dir.file("x.json")), R"({
  "schemaVersion": 2,
  "stateRevision": 18446744073709551615,
  "mode": "workflow",
  "parentProcessId": "rabc",
  "workflowName": "wf \u003ca\u0026b\u003e",
  "nodeDataflows": {
    "n1": "df1"
  },
  "explicitPythonOutputIds": {
    "t1\u0000o1": "ds1"
  },
  "unpublishedPythonOutputCreated": {
    "t1\u0000o1": true
  },
  "workDir": "/w",
  "isNew": false
})");
  EXPECT_EQ(modeOf(dir.file("x.json")), 0644u);
  auto back = readJSON(dir.file("x.json"));
  ASSERT_TRUE(back.has_value());
  auto decoded = WorkflowState::fromJSON(*back);
  ASSERT_TRUE(decoded.has_value()) << decoded.error().message();
  EXPECT_EQ(*decoded, s);
}

TEST(WorkflowStateFile, DecodingReadsLikeGo) {
  struct Case {
    const char* json;
    const char* err;
  } cases[] = {
      {R"({"schemaVersion":"2"})", "json: cannot unmarshal string into Go struct field WorkflowState.schemaVersion of type int"},
      {R"({"schemaVersion":1.5})", "json: cannot unmarshal number 1.5 into Go struct field WorkflowState.schemaVersion of type int"},
      {R"({"stateRevision":-1})", "json: cannot unmarshal number -1 into Go struct field WorkflowState.stateRevision of type uint64"},
      {R"({"nodeDataflows":{"a":1}})", "json: cannot unmarshal number into Go struct field WorkflowState.nodeDataflows of type string"},
      {R"({"isNew":"yes"})", "json: cannot unmarshal string into Go struct field WorkflowState.isNew of type bool"},
      {R"([])", "json: cannot unmarshal array into Go value of type wfmodel.WorkflowState"},
  };
  for (const Case& c : cases) {
    // Each input is valid JSON, so parsing has to succeed and the error can come only from filling
    // the struct.
    auto v = json::decodeJSONLossless(c.json);
    ASSERT_TRUE(v.has_value());
    auto s = WorkflowState::fromJSON(*v);
    ASSERT_FALSE(s.has_value()) << c.json;
    EXPECT_EQ(s.error().message(), c.err);
  }
  // Unknown members are ignored, names match regardless of case, null keeps the zero value.
  auto v = json::decodeJSONLossless(R"({"Mode":"workflow","PARENTPROCESSID":"r1","x":[1],"workflowName":null})");
  auto s = WorkflowState::fromJSON(*v);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->Mode, "workflow");
  EXPECT_EQ(s->ParentProcessID, "r1");
}

// A load has to fail with the exact text for each kind of bad file. In the table, null content
// makes a symbolic link and empty content leaves the file out altogether.
TEST(LoadWorkflowState, RefusesBadFilesWithExactMessages) {
  struct Case {
    const char* name;
    const char* content;  // null: a symbolic link to a good file
    std::string want;     // "<file>" stands for the state file's path
  };
  const Case cases[] = {
      {"two values", R"({"mode":"workflow"} {"mode":"workflow"})",
       "读取工作流状态失败: <file>: JSON contains multiple top-level values"},
      {"trailing garbage", R"({"mode":"workflow"} x)",
       "读取工作流状态失败: <file>: JSON has invalid trailing content: invalid character 'x' looking for beginning of value"},
      {"symbolic link", nullptr, "读取工作流状态失败: 系统文件必须是普通文件且不能是符号链接: <file>"},
      {"old single-dataflow mode", R"({"mode":"dataflow","parentProcessId":"r1"})",
       "此工作目录是旧版单数据流格式，已不再支持；请用 pivrawf edit <workflowId> 在新目录中重新拉取"},
      {"future schema", R"({"schemaVersion":3,"mode":"workflow","parentProcessId":"r1"})",
       "工作区 schemaVersion=3 不受支持（当前版本=2）；请用 pivrawf edit r1 在新目录中重新拉取"},
      {"missing", "", "读取工作流状态失败: lstat <file>: no such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string file = dir.file("_wf_state.json");
    if (c.content == nullptr) {
      writeText(dir.file("real.json"), R"({"mode":"workflow"})");
      // The link's target would pass the mode check, so the refusal is due to the link itself.
      ASSERT_EQ(::symlink(dir.file("real.json").c_str(), file.c_str()), 0);
    } else if (*c.content != '\0') {
      writeText(file, c.content);
    }
    auto s = LoadWorkflowState(dir.path());
    ASSERT_FALSE(s.has_value());
    std::string want = c.want;
    // The temporary path is known only at run time. A load uses the directory as given, so the
    // plain path is expected here, not the canonical one.
    if (size_t at = want.find("<file>"); at != std::string::npos) want.replace(at, 6, file);
    EXPECT_EQ(s.error().message(), want);
  }
}

TEST(SaveWorkflowState, NewStateStartsAtRevisionOne) {
  TempDir dir;
  WorkflowState s = newState();
  s.WorkflowName = "w";
  ASSERT_FALSE(SaveWorkflowState(dir.path(), s));
  EXPECT_EQ(s.StateRevision, 1u);
  EXPECT_EQ(s.SchemaVersion, 2);
  auto canonical = canonicalWorkspaceDir(dir.path());
  EXPECT_EQ(s.WorkDir, *canonical);
  auto loaded = LoadWorkflowState(dir.path());
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, s);
  // The struct took over revision 1 from the first save, so it can be saved again without a
  // reload.
  ASSERT_FALSE(SaveWorkflowState(dir.path(), s));
  EXPECT_EQ(LoadWorkflowState(dir.path())->StateRevision, 2u);
  EXPECT_EQ(modeOf(dir.file("_wf_state.json")), 0644u);
  // The lock file exists only while a save runs.
  EXPECT_FALSE(fs::exists(dir.file("._wf_state.lock")));
}

// Each case starts from a state at revision 5, and meddle then prepares one reason for refusal.
// The save has to give the exact message and change neither the struct nor the file.
TEST(SaveWorkflowState, RefusedSavesLeaveStateAndFileUnchanged) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&, WorkflowState&)> meddle;
    std::string want;
  };
  const Case cases[] = {
      {"concurrent update",
       [](const TempDir& dir, WorkflowState&) {
         // A second copy, loaded at revision 5, is saved first and moves the file to 6, while the
         // caller's struct still says 5.
         auto other = LoadWorkflowState(dir.path());
         ASSERT_FALSE(SaveWorkflowState(dir.path(), *other));
       },
       "[workspace.state_conflict] 工作区状态已被并发更新（expectedRevision=5 currentRevision=6），本次写入已拒绝；请重新执行命令"},
      {"deleted state file",
       [](const TempDir& dir, WorkflowState&) { ::unlink(dir.file("_wf_state.json").c_str()); },
       "[workspace.state_conflict] 工作区状态文件已被并发删除，本次写入已拒绝"},
      {"other workflow",
       [](const TempDir& dir, WorkflowState&) {
         WorkflowState other = newState("rother");
         // The same revision as the caller's, so that only the workflow id differs and the
         // identity check alone can refuse.
         other.StateRevision = 5;
         ASSERT_FALSE(writeJSON(dir.file("_wf_state.json"), other.toJSON()));
       },
       "[workspace.state_conflict] 工作区身份已变更，拒绝覆盖"},
      {"future schema",
       [](const TempDir& dir, WorkflowState& s) {
         // Copying the caller's state keeps mode, id and revision equal, which leaves the schema
         // version as the only difference.
         WorkflowState other = s;
         other.SchemaVersion = 3;
         ASSERT_FALSE(writeJSON(dir.file("_wf_state.json"), other.toJSON()));
       },
       "[workspace.state_conflict] 工作区 schemaVersion=3 不受支持（当前版本=2）"},
      {"unreadable state",
       [](const TempDir& dir, WorkflowState&) { writeText(dir.file("_wf_state.json"), "{} {}"); },
       "重读工作区状态失败: <file>: JSON contains multiple top-level values"},
      {"revision that cannot be incremented",
       [](const TempDir& dir, WorkflowState& s) {
         // The struct and the file both hold the maximum, so the comparison of revisions passes
         // and only the upper limit stops the save.
         s.StateRevision = 18446744073709551615ULL;
         ASSERT_FALSE(writeJSON(dir.file("_wf_state.json"), s.toJSON()));
       },
       "[workspace.state_conflict] 工作区 stateRevision=18446744073709551615 已到上限，无法再递增；请重新执行 pivrawf "
       "edit 建立新的工作区"},
      {"lock that is a directory",
       [](const TempDir& dir, WorkflowState&) { ASSERT_EQ(::mkdir(dir.file("._wf_state.lock").c_str(), 0755), 0); },
       "工作区状态锁 <dir>/._wf_state.lock 不是普通文件（是一个目录）；请确认无 pivrawf 进程在运行后删除它"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WorkflowState s = savedState(dir, 5);
    c.meddle(dir, s);
    // Taken after meddle, so the comparison below covers only what the refused save does.
    std::string fileBefore = readText(dir.file("_wf_state.json"));
    WorkflowState before = s;
    Error err = SaveWorkflowState(dir.path(), s);
    std::string want = c.want;
    if (size_t at = want.find("<file>"); at != std::string::npos) {
      // A save resolves the directory before it reads the file, so its error names the canonical
      // path.
      want.replace(at, 6, *canonicalWorkspaceDir(dir.path()) + "/_wf_state.json");
    }
    if (size_t at = want.find("<dir>"); at != std::string::npos) want.replace(at, 5, dir.path());
    EXPECT_EQ(err.message(), want);
    EXPECT_EQ(s, before);
    EXPECT_EQ(readText(dir.file("_wf_state.json")), fileBefore);
    struct stat lock{};
    // The lock has to be gone after a refusal, except where the case itself put a directory in its
    // place.
    EXPECT_TRUE(::lstat(dir.file("._wf_state.lock").c_str(), &lock) != 0 || S_ISDIR(lock.st_mode));
  }
}

// Follows four keys through the migration. For a, the existing unpublished id "kept" beats the
// verified v1. For b, the explicit e2 replaces v2. For c, the explicit id is only spaces, so v3
// stays. For d, there is only the explicit e4, which is taken over.
TEST(SaveWorkflowState, LegacyBookkeepingMigratesOnSave) {
  TempDir dir;
  WorkflowState legacy = newState();
  legacy.SchemaVersion = 1;
  legacy.StateRevision = 4;
  legacy.InstanceVerifiedPythonOutputIDs = {{"a", "v1"}, {"b", "v2"}, {"c", "v3"}};
  legacy.ExplicitPythonOutputIDs = {{"b", "e2"}, {"c", "  "}, {"d", "e4"}};
  legacy.UnpublishedPythonOutputIDs = {{"a", "kept"}};
  // Written directly, because a save would raise the schema version to 2 at once.
  ASSERT_FALSE(writeJSON(dir.file("_wf_state.json"), legacy.toJSON()));
  auto loaded = LoadWorkflowState(dir.path());
  ASSERT_TRUE(loaded.has_value());
  ASSERT_FALSE(SaveWorkflowState(dir.path(), *loaded));
  auto after = LoadWorkflowState(dir.path());
  EXPECT_EQ(after->SchemaVersion, 2);
  EXPECT_EQ(after->StateRevision, 5u);
  std::map<std::string, std::string> want = {{"a", "kept"}, {"b", "e2"}, {"c", "v3"}, {"d", "e4"}};
  EXPECT_EQ(after->UnpublishedPythonOutputIDs, want);
  // Migration only reads the explicit ids, so even the blank one for c is still there.
  EXPECT_EQ(after->ExplicitPythonOutputIDs, legacy.ExplicitPythonOutputIDs);
}

TEST(WorkflowStateLock, TimesOutNamingTheLockAndAlwaysReleases) {
  TempDir dir;
  std::string lock = dir.file("._wf_state.lock");
  // An existing lock file looks just like one held by another process. The short limit of 50 ms
  // keeps the wait brief.
  writeText(lock, "");
  bool ran = false;
  Error err = withWorkflowStateLock(
      dir.path(), [&] { ran = true; return Error(); }, std::chrono::milliseconds(50));
  EXPECT_FALSE(ran);
  EXPECT_EQ(err.message(), "等待工作区状态锁超时；另一个 pivrawf 进程可能正在更新 _wf_state.json（若确认该进程已异常退出，请手工删除 " +
                               lock + "）");
  // On a timeout the file has to stay, since it may belong to a process that is still working.
  EXPECT_TRUE(fs::exists(lock));

  ::unlink(lock.c_str());
  // With the file gone the lock can be taken. It exists while the action runs, and is removed even
  // though the action fails, whose error comes back unchanged.
  err = withWorkflowStateLock(dir.path(), [&] {
    EXPECT_TRUE(fs::exists(lock));
    EXPECT_EQ(modeOf(lock), 0600u);
    return Error("action failed");
  });
  EXPECT_EQ(err.message(), "action failed");
  EXPECT_FALSE(fs::exists(lock));

  // The lock file lives inside the workspace, so a missing directory shows up as an open error
  // instead of a timeout.
  err = withWorkflowStateLock(dir.file("missing"), [] { return Error(); });
  EXPECT_EQ(err.message(), "获取工作区状态锁失败: open " + dir.file("missing/._wf_state.lock") +
                               ": no such file or directory");
}

TEST(SaveWorkflowStateWithPreparation, RollsBackPreparedArtifactsOnlyWhenTheStateIsNotWritten) {
  TempDir dir;
  WorkflowState s = savedState(dir, 2);

  // A conflict stops before anything is prepared.
  WorkflowState stale = s;
  // One behind the file, which is at revision 2, so the check before prepare already refuses.
  stale.StateRevision = 1;
  bool prepared = false;
  Error err = SaveWorkflowStateWithPreparation(dir.path(), stale, [&]() -> Result<Rollback> {
    prepared = true;
    return Rollback();
  });
  EXPECT_NE(err.message().find("expectedRevision=1 currentRevision=2"), std::string::npos);
  EXPECT_FALSE(prepared);

  // A failing preparation is returned as it is.
  err = SaveWorkflowStateWithPreparation(dir.path(), s, []() -> Result<Rollback> { return fail(Error("prep")); });
  EXPECT_EQ(err.message(), "prep");
  EXPECT_EQ(s.StateRevision, 2u);

  // Success: the artifact stays and no rollback runs.
  int rollbacks = 0;
  err = SaveWorkflowStateWithPreparation(dir.path(), s, [&]() -> Result<Rollback> {
    writeText(dir.file("artifact"), "new");
    // Counts its calls. The counter is shared with the loop below, so it has to be still 0 after
    // this success.
    return Rollback([&] {
      ++rollbacks;
      return Error();
    });
  });
  EXPECT_FALSE(err);
  EXPECT_EQ(rollbacks, 0);
  EXPECT_EQ(s.StateRevision, 3u);

  // The state write fails after preparing (the state file vanished meanwhile):
  // the artifact is rolled back; a failing rollback is reported too.
  for (bool rollbackFails : {false, true}) {
    // Deleting the file inside prepare places the fault between the two revision checks: the first
    // has already passed, and the second, made by the write itself, finds no file for a state at
    // revision 3.
    err = SaveWorkflowStateWithPreparation(dir.path(), s, [&]() -> Result<Rollback> {
      ::unlink(dir.file("_wf_state.json").c_str());
      return Rollback([&]() -> Error {
        ++rollbacks;
        return rollbackFails ? Error("disk gone") : Error();
      });
    });
    std::string conflict = "[workspace.state_conflict] 工作区状态文件已被并发删除，本次写入已拒绝";
    EXPECT_EQ(err.message(), rollbackFails ? conflict + "；同时回滚 workspace artifact 失败: disk gone" : conflict);
    EXPECT_EQ(s.StateRevision, 3u);
    // Puts the file back at revision 3, without which the next round would be refused before its
    // prepare ran.
    WorkflowState restore = s;
    restore.StateRevision = 3;
    ASSERT_FALSE(writeJSON(dir.file("_wf_state.json"), restore.toJSON()));
  }
  // One rollback for each round of the loop, whether or not the rollback itself failed.
  EXPECT_EQ(rollbacks, 2);
}

TEST(CanonicalWorkspaceDir, AbsoluteResolvedAndClean) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("real"));
  ASSERT_EQ(::symlink(dir.file("real").c_str(), dir.file("link").c_str()), 0);
  // The expected value is itself canonical, so links in the path of the temporary directory do not
  // disturb the comparisons.
  auto real = canonicalWorkspaceDir(dir.file("real"));
  EXPECT_EQ(*canonicalWorkspaceDir(dir.file("link/./")), *real);
  EXPECT_EQ(*canonicalWorkspaceDir(dir.file("real/../real")), *real);
  // A path that does not resolve is kept, made absolute and cleaned.
  EXPECT_EQ(*canonicalWorkspaceDir("/nonexistent//a/../b/"), "/nonexistent/b");
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  // getcwd returns a path without symbolic links, so joining the name to it gives the full
  // expected result even though the name does not resolve.
  EXPECT_EQ(*canonicalWorkspaceDir("no-such-relative-dir"), std::string(cwd) + "/no-such-relative-dir");
}

}  // namespace
}  // namespace pivrawf::wfmodel
