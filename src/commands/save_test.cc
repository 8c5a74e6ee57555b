/*
 * Runs the staging step of a save against real directories and the placement reports against a
 * scripted platform. The fixture keeps the workspace one level below a private temp root, so a
 * staging directory created beside the workspace also goes away in TearDown. The staging tests
 * pass one definition as both target and merge base, then check which files were staged, or that a
 * refusal leaves nothing behind. The report test builds placements by hand and compares the
 * printed text.
 */
#include "commands/save.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/fsutil.h"
#include "bindings/output_binding_test_support.h"
#include "clifetch/test_support.h"
#include "commands/edit.h"
#include "wfexport/slot_stabilize.h"

namespace pivrawf::commands {
namespace {

namespace stdfs = std::filesystem;

class SaveStagingTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (stdfs::temp_directory_path() / "pivrawf-save-stage-test-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in the string's own buffer, so root_ has to be
    // taken from tmpl after this call.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    ws_ = root_ + "/ws";
    stdfs::create_directories(ws_);
  }
  void TearDown() override { stdfs::remove_all(root_); }

  // The default mode 0600 is the one staging compares node files with; equal bytes under another
  // mode would count as a change.
  void write(const std::string& rel, const std::string& content, stdfs::perms mode = stdfs::perms(0600)) {
    std::string path = ws_ + "/" + rel;
    stdfs::create_directories(stdfs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
    stdfs::permissions(path, mode);
  }
  static json::Object object(std::string_view text) {
    auto v = json::decodeJSONLossless(text);
    return v && v->isObject() ? v->asObject() : json::Object();
  }
  // A saved definition with a SQL, a Python and a sub-workflow task.
  wfmodel::ParentSnapshot target() {
    // sub1 keeps a task.json because its processType is PROCESS, and gone is a task for which the
    // tests create no directory. The single entry in locations is enough for a layout file to be
    // staged.
    return wfmodel::ParseParentResponse(object(R"({"processDefinitionId":"r1","name":"wf",
      "processDefinitionJson":{"tasks":[
        {"id":"sql1","type":"SQL","params":{"sql":"SELECT 1"}},
        {"id":"py1","type":"SECURE_PYTHON","params":{"script":"x","imageId":"img"}},
        {"id":"sub1","type":"SUB_PROCESS","params":{"processType":"PROCESS","subProcessId":"r9"}},
        {"id":"gone","type":"SQL","params":{}}]},
      "dataflowJson":[],
      "locations":{"sql1":{"x":1,"y":2}}})"));
  }

  std::string root_, ws_;
};

TEST_F(SaveStagingTest, StagesOnlyWhatChanges) {
  wfmodel::ParentSnapshot saved = target();
  const json::Array& tasks = saved.ProcessDefinitionJSON->find("tasks")->asArray();
  // The SQL node's task.json already holds the saved task; the Python node's
  // python.json and the sub-workflow's task.json are stale.
  write("nodes/sql1/task.json", json::encodeIndent(tasks[0]));
  write("nodes/py1/python.json", "{}");
  write("nodes/sub1/task.json", "{}");
  write(".gitignore", "/_parent_merge_snapshot.json\n", stdfs::perms(0644));

  SaveStaging staging;
  Error e = stageWorkflowSnapshotUpdate(ws_, saved, saved, staging);
  ASSERT_FALSE(e) << e.message();
  ASSERT_FALSE(staging.empty());
  EXPECT_EQ(stdfs::path(staging.path()).parent_path(), stdfs::path(ws_).parent_path());
  auto files = collectEditStagingArtifacts(staging.path());
  ASSERT_TRUE(files.has_value()) << files.error().message();
  // Absent are nodes/sql1/task.json and .gitignore, which the workspace already holds with the
  // same bytes and mode, and a file for gone, which has no node directory. Both snapshots are
  // staged without such a comparison.
  EXPECT_EQ(*files, (std::vector<std::string>{"_layout.json", "_parent_merge_snapshot.json", "_parent_snapshot.json",
                                              "nodes/py1/python.json", "nodes/sub1/task.json"}));
  EXPECT_EQ(fs::readFile(staging.path() + "/nodes/py1/python.json").value_or(""),
            wfexport::PythonPassthroughContent(tasks[1].get("params")->asObject()));

  // discard() clears the stored path, so it is copied first to look for the directory afterwards.
  std::string dir = staging.path();
  staging.discard();
  EXPECT_FALSE(stdfs::exists(dir));
}

TEST_F(SaveStagingTest, ANodeDirectoryThatIsALinkIsRefused) {
  stdfs::create_directories(root_ + "/elsewhere");
  stdfs::create_directories(ws_ + "/nodes");
  // The link points at a real directory, so a check that followed links would accept it; lstat
  // sees the link itself.
  stdfs::create_directory_symlink(root_ + "/elsewhere", ws_ + "/nodes/sql1");
  wfmodel::ParentSnapshot saved = target();
  SaveStaging staging;
  Error e = stageWorkflowSnapshotUpdate(ws_, saved, saved, staging);
  EXPECT_EQ(e.message(), "节点目录必须是普通目录且不能是符号链接: " + ws_ + "/nodes/sql1");
  EXPECT_TRUE(staging.empty());
  // The refusal comes after the staging directory was created, so an empty path alone would not
  // show that it was removed. A leftover would be a sibling of ws_.
  for (const auto& entry : stdfs::directory_iterator(root_)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(kSaveStagePrefix)) << entry.path();
  }
}

TEST(SavePlacementReport, WarnsAboutWhatThePlatformMadeOfTheOutputs) {
  clifetch::testing::FakePlatform platform;
  platform.failAPI("/api/data-source/ds-tmp-1", 404, 1002, "dataset ds-tmp-1 does not exist");
  platform.ok("/api/data-source/ds-real", "{}");
  auto placement = [](std::string task, std::string name, std::string ds, std::string dir, bool source, bool created,
                      bool complete) {
    deps::OutputPlacement p;
    p.TaskID = std::move(task);
    p.Name = std::move(name);
    p.DsID = std::move(ds);
    p.ParentDirID = std::move(dir);
    // When complete is false, ParentDirName and DirPath stay empty even if ParentDirID is set,
    // which is what the incomplete warning is about.
    if (complete) {
      p.ParentDirName = "目录";
      p.DirPath = json::Array{json::Value::object()};
    }
    p.HasDataSource = source;
    p.Created = created;
    p.TopLevelBinding = !source && !p.DsID.empty();
    return p;
  };
  std::vector<deps::OutputPlacement> read = {
      placement("py", "新输出", "ds-tmp-1", "dir-a", true, false, true),    // temporary id
      placement("py", "纠正", "ds-real", "ds-root", true, false, true),     // folder rewritten
      placement("py", "", "ds-real", "dir-b", true, true, false),           // directory members missing
      placement("py", "顶层", "ds-top", "", false, false, false),           // top-level binding: not reported
  };
  // The same output was sent with folder dir-wrong and read back with ds-root, the difference that
  // the second message reports.
  std::vector<deps::OutputPlacement> expected = {placement("py", "纠正", "ds-real", "dir-wrong", true, false, true)};
  std::ostringstream out;
  reportOutputPlacements(out, platform, read, expected);
  // The third output has no name, so its message shows the task id py in that place.
  EXPECT_EQ(out.str(),
            "信息 [save.output_pending_materialization]: 输出 '新输出'（任务 py）的数据集尚未创建；当前 dsId ds-tmp-1 "
            "是临时值，首次成功运行前每次保存都会重新生成，请勿将其用于下游引用\n"
            "警告 [save.output_dir_rectified]: 输出 '纠正'（任务 py）的目录 dir-wrong 无效，服务端已将其纠正为 ds-root"
            "（通常是数据集根目录）；请用 pivracli ds tree 获取正确的 DATA_SET 目录 id 并更新配置后重新保存\n"
            "警告 [save.output_directory_incomplete]: 输出 'py'（任务 py，dsId ds-real）的服务端回读仍缺少 "
            "parentDirId/parentDirName/dirPath；UI 可能无法正确显示已有数据集绑定\n");
  // Two of the outputs read back use ds-real, yet the dataset is requested a single time.
  EXPECT_EQ(platform.count("GET /api/data-source/ds-real"), 1u);

  clifetch::testing::FakePlatform down;
  down.failAPI("/api/offline-dev/process/r1/select-by-id", 500, 0, "down");
  std::ostringstream unverified;
  reportWorkflowPlacementAfterSave(unverified, down, "r1", expected);
  EXPECT_TRUE(unverified.str().starts_with(
      "信息 [save.output_placement_unverified]: 未能回读服务端工作流定义，跳过输出落位校验: CLI fetch 失败"))
      << unverified.str();
}

}  // namespace
}  // namespace pivrawf::commands
