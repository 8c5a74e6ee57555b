/*
 * Exercises the load-and-validate path on real directories: a helper writes a complete workspace,
 * a test alters one aspect on disk, then the loader's result or exact message is compared. Refused
 * and already current workspaces must keep their state file byte for byte, while a legacy one is
 * rewritten once and its revision goes up by one. The migration step is also driven directly,
 * because its rollback has to restore content, permission bits and the absence of a file. Expected
 * paths go through canonicalWorkspaceDir, since messages quote the canonical location and not the
 * spelling the caller used.
 */
#include "wfmodel/workspace.h"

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
using testing::substitute;
using testutil::writeText;

constexpr const char* kID = "rwf00000000000000000000001";

// A complete, current workspace in `dir`.
void makeWorkspace(const std::string& dir) { testing::makeWorkspace(dir, kID, "d1"); }

TEST(ValidateWorkspace, CurrentWorkspacePassesAndWritesNothing) {
  TempDir tmp;
  makeWorkspace(tmp.path());
  // Taken before loading, so that the comparison below catches a rewrite even when the loaded
  // values look right.
  std::string before = readText(tmp.file("_wf_state.json"));
  auto state = loadValidatedWorkflowState(tmp.path());
  ASSERT_TRUE(state.has_value()) << state.error().message();
  // Still the revision the helper wrote; an upgrade would have raised it to 2, as the legacy test
  // shows.
  EXPECT_EQ(state->StateRevision, 1u);
  EXPECT_EQ(readText(tmp.file("_wf_state.json")), before);
  // The state file itself may be readable by others.
  EXPECT_EQ(modeOf(tmp.file("_wf_state.json")), 0644u);
}

TEST(ValidateWorkspace, RefusesUntrustworthyWorkspaces) {
  struct Case {
    const char* name;
    // Runs on a valid workspace, so the damage is the only reason for the refusal and each message
    // can be matched in full.
    std::function<void(const std::string&)> damage;
    std::string want;  // "<dir>" stands for the workspace's canonical path
  };
  const Case cases[] = {
      {"merge snapshot readable by others",
       [](const std::string& d) { ::chmod((d + "/_parent_merge_snapshot.json").c_str(), 0644); },
       "工作区系统文件 _parent_merge_snapshot.json 权限过宽: 644（要求 0600）"},
      {"parent snapshot group-readable",
       [](const std::string& d) { ::chmod((d + "/_parent_snapshot.json").c_str(), 0640); },
       "工作区系统文件 _parent_snapshot.json 权限过宽: 640（要求 0600）"},
      {"workflow.go missing", [](const std::string& d) { ::unlink((d + "/workflow.go").c_str()); },
       "工作区系统文件 workflow.go 不可用: lstat <dir>/workflow.go: no such file or directory；请重新执行 pivrawf edit " +
           std::string(kID)},
      {"workflow.go is a link",
       [](const std::string& d) {
         // The link leads to the very same content, so only a check of the directory entry itself,
         // not of what it resolves to, can refuse it. A failed ASSERT in here leaves just the
         // lambda, not the test.
         std::filesystem::rename(d + "/workflow.go", d + "/real.go");
         ASSERT_EQ(::symlink((d + "/real.go").c_str(), (d + "/workflow.go").c_str()), 0);
       },
       "工作区系统文件 workflow.go 必须是普通文件且不能是符号链接"},
      {"snapshot is a directory",
       [](const std::string& d) {
         ::unlink((d + "/_parent_snapshot.json").c_str());
         // The file has to be unlinked first, because a directory cannot be created over it.
         std::filesystem::create_directory(d + "/_parent_snapshot.json");
       },
       "工作区系统文件 _parent_snapshot.json 必须是普通文件且不能是符号链接"},
      {"snapshot with two values",
       [](const std::string& d) { writeText(d + "/_parent_snapshot.json", "{} {}", 0600); },
       "工作区系统文件 _parent_snapshot.json 无效: 读取 parent snapshot 失败: <dir>/_parent_snapshot.json: JSON contains "
       "multiple top-level values"},
      {"merge snapshot of another workflow",
       [](const std::string& d) {
         // Current schema version and mode 0600 keep the earlier checks satisfied, which leaves
         // the foreign id as the one thing to report.
         writeText(d + "/_parent_merge_snapshot.json", R"({"schemaVersion":2,"processDefinitionId":"rother"})", 0600);
       },
       "工作区工作流 ID 不一致: _wf_state.json=" + std::string(kID) + "，_parent_merge_snapshot.json=rother；请重新执行 pivrawf edit " +
           kID},
      {"no recorded location",
       [](const std::string& d) {
         // Loads without validation in order to edit a single field. A relative path that does not
         // lead to this directory must be refused, not taken for an old spelling and upgraded.
         auto s = LoadWorkflowState(d);
         s->WorkDir = "relative/dir";
         ASSERT_FALSE(writeJSON(d + "/_wf_state.json", s->toJSON()));
       },
       "工作区来源不匹配: _wf_state.json 记录目录 \"relative/dir\"，当前目录 \"<dir>\"；请重新执行 pivrawf edit " +
           std::string(kID)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    makeWorkspace(tmp.path());
    c.damage(tmp.path());
    // Read after the damage, because one of the cases rewrites the state file itself.
    std::string stateBefore = readText(tmp.file("_wf_state.json"));
    auto state = loadValidatedWorkflowState(tmp.path());
    ASSERT_FALSE(state.has_value());
    // Fills in the canonical path, as the temporary directory may itself be reached through a
    // link.
    EXPECT_EQ(state.error().message(), substitute(c.want, *canonicalWorkspaceDir(tmp.path())));
    // A refusal must not leave a partial upgrade behind.
    EXPECT_EQ(readText(tmp.file("_wf_state.json")), stateBefore);
  }
}

TEST(ValidateWorkspace, BoundToItsLocation) {
  TempDir tmp;
  // The workspace sits one level down so that the alias and the moved copy can live beside it in
  // the same temporary directory.
  std::string original = tmp.file("ws");
  std::filesystem::create_directory(original);
  makeWorkspace(original);

  // Reached through a symbolic link to the recorded place: accepted.
  ASSERT_EQ(::symlink(original.c_str(), tmp.file("alias").c_str()), 0);
  EXPECT_TRUE(loadValidatedWorkflowState(tmp.file("alias")).has_value());

  // Moved elsewhere: refused until imported again.
  std::filesystem::rename(original, tmp.file("moved"));
  auto moved = loadValidatedWorkflowState(tmp.file("moved"));
  ASSERT_FALSE(moved.has_value());
  // The original directory is gone by now, so its canonical path is built from the parent, which
  // still exists.
  std::string canonicalOriginal = *canonicalWorkspaceDir(tmp.path()) + "/ws";
  std::string canonicalMoved = *canonicalWorkspaceDir(tmp.file("moved"));
  EXPECT_EQ(moved.error().message(), "工作区来源不匹配: _wf_state.json 记录目录 \"" + canonicalOriginal + "\"，当前目录 \"" +
                                         canonicalMoved + "\"；请重新执行 pivrawf edit " + kID);

  // Blanks around the --dir value are trimmed before use, and a value of blanks alone counts as
  // not given.
  auto command = loadCommandWorkspace(" " + tmp.file("moved") + " ");
  ASSERT_FALSE(command.has_value());
  EXPECT_EQ(command.error().message(), "工作目录无效: " + moved.error().message());
  EXPECT_EQ(loadCommandWorkspace("  ").error().message(), "请使用 --dir 指定工作目录");
}

TEST(ValidateWorkspace, UpgradesLegacyWorkspaceOnce) {
  TempDir tmp;
  makeWorkspace(tmp.path());
  // An older tool wrote version 1 files and a recorded path in another spelling.
  auto state = LoadWorkflowState(tmp.path());
  state->SchemaVersion = 1;
  // Names the same directory in a non-canonical form, which calls for an upgrade and not for the
  // source mismatch error.
  state->WorkDir = tmp.path() + "/./";
  // The entry is stored under the old field and is expected under UnpublishedPythonOutputIDs after
  // the upgrade, with its key and value unchanged.
  state->ExplicitPythonOutputIDs[bindingKey("t", "o")] = "ds";
  ASSERT_FALSE(writeJSON(tmp.file("_wf_state.json"), state->toJSON()));
  for (const char* name : {"_parent_snapshot.json", "_parent_merge_snapshot.json"}) {
    std::string text = readText(tmp.file(name));
    // The searched text is 18 characters long: 15 for the quoted key, then the colon, the space
    // and the digit. If the snapshot's formatting changed, find would return npos and replace
    // would throw.
    text.replace(text.find("\"schemaVersion\": 2"), 18, "\"schemaVersion\": 1");
    // Mode 0600 has to be kept, or the permission check would refuse the workspace before any
    // upgrade.
    writeText(tmp.file(name), text, 0600);
  }

  auto upgraded = loadValidatedWorkflowState(tmp.path());
  ASSERT_TRUE(upgraded.has_value()) << upgraded.error().message();
  EXPECT_EQ(upgraded->SchemaVersion, 2);
  // The whole upgrade counts as one state change, from 1 to 2, although three files are rewritten.
  EXPECT_EQ(upgraded->StateRevision, 2u);
  EXPECT_EQ(upgraded->WorkDir, *canonicalWorkspaceDir(tmp.path()));
  EXPECT_EQ(upgraded->UnpublishedPythonOutputIDs.at(bindingKey("t", "o")), "ds");
  EXPECT_EQ(LoadParentSnapshot(tmp.path())->SchemaVersion, 2);
  EXPECT_EQ(LoadMergeSnapshot(tmp.path())->SchemaVersion, 2);

  // The next command finds everything current and writes nothing.
  std::string stateAfter = readText(tmp.file("_wf_state.json"));
  EXPECT_TRUE(loadValidatedWorkflowState(tmp.path()).has_value());
  EXPECT_EQ(readText(tmp.file("_wf_state.json")), stateAfter);
}

TEST(PrepareLegacySnapshotMigration, RollbackRestoresBytesModesAndAbsence) {
  TempDir tmp;
  writeText(tmp.file("_parent_snapshot.json"), R"({"schemaVersion":1,"processDefinitionId":"r"})", 0600);
  // Neither JSON nor mode 0600, so the rollback can only succeed by copying bytes and mode without
  // parsing. With the missing .gitignore, the test covers restoring content, restoring a mode and
  // removing a file that was created.
  writeText(tmp.file("_parent_merge_snapshot.json"), "old merge", 0640);
  ParentSnapshot s;
  s.ProcessDefinitionID = "r";
  auto rollback = prepareLegacySnapshotMigration(tmp.path(), s, s);
  ASSERT_TRUE(rollback.has_value()) << rollback.error().message();
  EXPECT_EQ(LoadParentSnapshot(tmp.path())->SchemaVersion, 2);
  EXPECT_TRUE(fs::exists(tmp.file(".gitignore")));

  // The rollback returns an Error that tests false on success, hence ASSERT_FALSE.
  ASSERT_FALSE((*rollback)());
  EXPECT_EQ(readText(tmp.file("_parent_snapshot.json")), R"({"schemaVersion":1,"processDefinitionId":"r"})");
  EXPECT_EQ(readText(tmp.file("_parent_merge_snapshot.json")), "old merge");
  EXPECT_EQ(modeOf(tmp.file("_parent_merge_snapshot.json")), 0640u);
  EXPECT_FALSE(fs::exists(tmp.file(".gitignore")));
  // Running it again finds the .gitignore already gone: still fine.
  EXPECT_FALSE((*rollback)());

  // The link dangles, as x is not created. A check that follows links would take .gitignore for
  // absent and could write through it.
  ASSERT_EQ(::symlink(tmp.file("x").c_str(), tmp.file(".gitignore").c_str()), 0);
  auto refused = prepareLegacySnapshotMigration(tmp.path(), s, s);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().message(), "legacy migration artifact 必须是普通文件: " + tmp.file(".gitignore"));
}

TEST(WorkflowTarget, JSONLeavesEmptyMembersOut) {
  // Members keep a fixed order, and the empty name and dir vanish instead of appearing as empty
  // strings.
  EXPECT_EQ(json::encode(workflowTarget{"r1", "", "d", ""}.toJSON()), R"({"processDefinitionId":"r1","domId":"d"})");
  EXPECT_EQ(json::encode(workflowTarget{"r1", "n", "d", "/w"}.toJSON()),
            R"({"processDefinitionId":"r1","name":"n","domId":"d","dir":"/w"})");
}

}  // namespace
}  // namespace pivrawf::wfmodel
