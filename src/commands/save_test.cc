#include "commands/save.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/fsutil.h"
#include "commands/edit.h"
#include "wfexport/slot_stabilize.h"

namespace pivrawf::commands {
namespace {

namespace stdfs = std::filesystem;

class SaveStagingTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (stdfs::temp_directory_path() / "pivrawf-save-stage-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    ws_ = root_ + "/ws";
    stdfs::create_directories(ws_);
  }
  void TearDown() override { stdfs::remove_all(root_); }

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
  EXPECT_EQ(*files, (std::vector<std::string>{"_layout.json", "_parent_merge_snapshot.json", "_parent_snapshot.json",
                                              "nodes/py1/python.json", "nodes/sub1/task.json"}));
  EXPECT_EQ(fs::readFile(staging.path() + "/nodes/py1/python.json").value_or(""),
            wfexport::PythonPassthroughContent(tasks[1].get("params")->asObject()));

  std::string dir = staging.path();
  staging.discard();
  EXPECT_FALSE(stdfs::exists(dir));
}

TEST_F(SaveStagingTest, ANodeDirectoryThatIsALinkIsRefused) {
  stdfs::create_directories(root_ + "/elsewhere");
  stdfs::create_directories(ws_ + "/nodes");
  stdfs::create_directory_symlink(root_ + "/elsewhere", ws_ + "/nodes/sql1");
  wfmodel::ParentSnapshot saved = target();
  SaveStaging staging;
  Error e = stageWorkflowSnapshotUpdate(ws_, saved, saved, staging);
  EXPECT_EQ(e.message(), "节点目录必须是普通目录且不能是符号链接: " + ws_ + "/nodes/sql1");
  EXPECT_TRUE(staging.empty());
  for (const auto& entry : stdfs::directory_iterator(root_)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(kSaveStagePrefix)) << entry.path();
  }
}

}  // namespace
}  // namespace pivrawf::commands
