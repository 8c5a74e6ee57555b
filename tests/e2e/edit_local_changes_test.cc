// Refreshing a workspace with edit replaces the files the import produces;
// the ones holding local changes never saved are kept first in
// .pivrawf-backup/<time>/, named in the summary, and only the newest few
// backups stay. A refresh that loses nothing makes no backup, also when
// the server changed the workflow, and a refused refresh keeps none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/strings.h"
#include "clifetch/envelope.h"
#include "e2e_util.h"

namespace pivrawf {
namespace {

namespace stdfs = std::filesystem;
using e2e::modeOf;
using e2e::read;
using e2e::RunResult;

constexpr const char* kWorkflow = "ruser0profile0pipeline021";
const std::string kScore = "nodes/rnodepyscore0000000025/script.py";
const std::string kTags = "nodes/rnodepytags00000000026/script.py";
const std::string kETL = "nodes/rnodedfclean000000000021/etl.go";
constexpr const char* kCleanDataflow = "rdataflow0clean0000000022";

class EditLocalChangesE2E : public testing::Test {
 protected:
  void SetUp() override {
    sim_.seed("edit-workflows");
    ws_ = sim_.workDir() + "/ws";
    RunResult r = edit();
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }

  RunResult edit(const char* format = "json") {
    return sim_.pivrawf({"edit", kWorkflow, "--dir", ws_, "--format", format});
  }

  json::Object record() {
    RunResult r = sim_.pivracli({"fetch", "GET", clifetch::workflowSelectPath(kWorkflow)});
    auto rec = clifetch::extractAPIResponse(r.out);
    EXPECT_TRUE(rec.has_value()) << r.out;
    return rec ? *rec : json::Object();
  }
  void put(const json::Object& rec) {
    RunResult r = sim_.pivracli({"sim", "put-workflow", sim_.writeFile("record.json", json::encode(json::Value(rec)))});
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  // The server changes a Python script and the Dataflow's actions (so that
  // the base's etl.go must be converted again to be compared).
  void changeOnServer(const std::string& tagsScript, int rowLimit) {
    json::Object rec = record();
    for (json::Value& t : rec["processDefinitionJson"].asObject()["tasks"].asArray()) {
      if (t.getString("id") == "rnodepytags00000000026") t.asObject()["params"].asObject().set("script", tagsScript);
    }
    for (json::Value& df : rec["dataflowJson"].asArray()) {
      if (df.getString("processDefinitionId") != kCleanDataflow) continue;
      json::Value& first = df.asObject()["content"].asObject()["actions"].asArray()[0];
      first.asObject().set("rowLimit", json::Value::fromInt(rowLimit));
    }
    put(rec);
  }

  std::string path(const std::string& rel) const { return ws_ + "/" + rel; }
  void append(const std::string& rel, const std::string& text) const {
    std::ofstream(path(rel), std::ios::app) << text;
  }
  std::vector<std::string> backups() const {
    std::vector<std::string> out;
    if (!stdfs::exists(path(".pivrawf-backup"))) return out;
    for (const auto& e : stdfs::directory_iterator(path(".pivrawf-backup"))) out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  e2e::SimPlatform sim_;
  std::string ws_;
};

json::Value decode(const RunResult& r) {
  auto v = json::decodeJSONLossless(r.out);
  EXPECT_TRUE(v.has_value()) << r.out << r.err;
  return v ? *v : json::Value();
}

TEST_F(EditLocalChangesE2E, OnlyUnsavedLocalChangesAreKept) {
  // Untouched, then changed on the server only: nothing to keep.
  RunResult r = edit();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(decode(r).get("backupDir"), nullptr);
  changeOnServer("print('server v2')\n", 1000);
  r = edit();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(decode(r).get("backupDir"), nullptr);
  EXPECT_EQ(read(path(kTags)), "print('server v2')\n");
  EXPECT_FALSE(stdfs::exists(path(".pivrawf-backup")));
  EXPECT_FALSE(str::contains(read(path(".gitignore")), "pivrawf-backup"));

  // Local changes to a private workflow.go, a script and an ETL source,
  // while the server changes the Dataflow again; a local change that the
  // server made too loses nothing.
  ASSERT_EQ(modeOf(path("workflow.go")), 0600u);
  const std::string workflowGo = read(path("workflow.go")) + "// mine\n";
  const std::string score = read(path(kScore)) + "# mine\n";
  const std::string etl = read(path(kETL)) + "// mine\n";
  append("workflow.go", "// mine\n");
  append(kScore, "# mine\n");
  append(kETL, "// mine\n");
  std::ofstream(path(kTags), std::ios::trunc) << "print('server v3')\n";
  changeOnServer("print('server v3')\n", 2000);

  r = edit();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json::Value summary = decode(r);
  std::string dir = summary.getString("backupDir");
  ASSERT_EQ(backups(), std::vector<std::string>{dir});
  EXPECT_EQ(json::encode(*summary.get("backedUpFiles")),
            json::encode(json::Value(json::Array{json::Value(kETL), json::Value(kScore), json::Value("workflow.go")})));
  EXPECT_EQ(read(dir + "/workflow.go"), workflowGo);
  EXPECT_EQ(read(dir + "/" + kScore), score);
  EXPECT_EQ(read(dir + "/" + kETL), etl);
  EXPECT_FALSE(stdfs::exists(dir + "/" + kTags));
  EXPECT_EQ(modeOf(dir + "/workflow.go"), 0600u);
  EXPECT_EQ(modeOf(dir + "/" + kScore), 0644u);
  for (const std::string& d : {path(".pivrawf-backup"), dir, dir + "/nodes", fs::dirName(dir + "/" + kScore)}) {
    EXPECT_EQ(modeOf(d), 0700u) << d;
  }
  // The workspace holds the server's version, the backup is ignored once.
  EXPECT_FALSE(str::contains(read(path(kScore)), "# mine"));
  EXPECT_FALSE(str::contains(read(path("workflow.go")), "// mine"));
  EXPECT_EQ(str::split(read(path(".gitignore")), "/.pivrawf-backup/\n").size(), 2u) << read(path(".gitignore"));

  // The text summary names the backup; with more refreshes only the
  // newest five stay (several within one second, so names get suffixes).
  append(kScore, "# again\n");
  r = edit("auto");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> now = backups();
  ASSERT_EQ(now.size(), 2u);
  std::string newest = now[0] == dir ? now[1] : now[0];
  const std::string note = "  注意: 1 个文件有未保存的本地改动，已被服务端版本替换，原内容备份在 ";
  EXPECT_TRUE(str::contains(r.out, note + newest + "\n")) << r.out;
  for (int i = 0; i < 5; ++i) {
    append(kScore, "# round " + std::to_string(i) + "\n");
    r = edit();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    newest = decode(r).getString("backupDir");
  }
  now = backups();
  EXPECT_EQ(now.size(), 5u);
  EXPECT_TRUE(std::find(now.begin(), now.end(), newest) != now.end());
  EXPECT_TRUE(std::find(now.begin(), now.end(), dir) == now.end()) << "the oldest backup stays";
  EXPECT_TRUE(str::contains(read(newest + "/" + kScore), "# round 4\n"));
}

TEST_F(EditLocalChangesE2E, RefusedRefreshKeepsNoBackup) {
  // A lock file left by hand makes the state save time out after about
  // five seconds; the workspace, local change included, stays as it was.
  append(kScore, "# mine\n");
  std::ofstream(path("._wf_state.lock")) << "";
  auto before = e2e::tree(ws_);
  RunResult r = edit();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(str::contains(r.err, "保存工作流状态失败")) << r.err;
  EXPECT_EQ(e2e::tree(ws_), before);
}

}  // namespace
}  // namespace pivrawf
