// pivrawf get / status against the simulated platform.
#include <gtest/gtest.h>

#include "e2e_util.h"

namespace pivrawf::e2e {
namespace {

// The same id is written out inside kRecord, so the two have to be changed together.
constexpr const char* kID = "rinspect0workflow0000001";

// A workflow whose one Dataflow task uses the sidecar rdf-used; the sidecar
// rdf-orphan is no longer referenced by any task.
constexpr const char* kRecord = R"({
  "processDefinitionId": "rinspect0workflow0000001",
  "name": "巡检",
  "processDefinitionJson": {"tasks": [
    {"id": "n1", "name": "汇总", "type": "SUB_PROCESS",
     "params": {"processType": "DATAFLOW", "processDefinitionId": "rdf-used"}},
    {"id": "n2", "name": "脚本", "type": "SECURE_PYTHON", "params": {}}
  ]},
  "dataflowJson": [
    {"processDefinitionId": "rdf-orphan", "name": "旧数据流", "processType": "DATAFLOW"},
    {"processDefinitionId": "rdf-used", "name": "汇总", "processType": "DATAFLOW"}
  ]
})";

// Every test starts with a new platform that holds exactly this one workflow.
class InspectE2E : public testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so a record that could not be stored
  // is reported once, here.
  void SetUp() override {
    RunResult put = sim.pivracli({"sim", "put-workflow", sim.writeFile("record.json", kRecord)});
    ASSERT_EQ(put.exitCode, 0) << put.err;
  }
  SimPlatform sim;
};

TEST_F(InspectE2E, TextListsOrphanSidecars) {
  for (const char* verb : {"get", "status"}) {
    // The spaces around the id must be trimmed before the lookup, since the platform knows only
    // the bare id.
    RunResult r = sim.pivrawf({verb, std::string("  ") + kID + " "});
    ASSERT_EQ(r.exitCode, 0) << verb << ": " << r.err;
    // Both verbs print the same text. Of the two sidecars, task n1 refers to rdf-used, which makes
    // one reachable and leaves rdf-orphan as the one orphan.
    EXPECT_EQ(r.out,
              "工作流: 巡检 (rinspect0workflow0000001)\n"
              "任务: 2；raw sidecars: 2；reachable dataflows: 1；orphan sidecars: 1\n"
              "  - orphan: 旧数据流 (rdf-orphan)\n")
        << verb;
  }
}

TEST_F(InspectE2E, JSONCarriesTheDefinitionOnlyForGet) {
  RunResult status = sim.pivrawf({"status", kID, "--format", "json"});
  ASSERT_EQ(status.exitCode, 0) << status.err;
  auto doc = json::decodeJSONLossless(status.out);
  ASSERT_TRUE(doc.has_value()) << status.out;
  // get returns a null pointer for a missing key, so this shows that status leaves the definition
  // out entirely.
  EXPECT_EQ(doc->get("definition"), nullptr);
  EXPECT_EQ(doc->getString("workflowId"), kID);
  EXPECT_EQ(doc->get("taskCount")->toInt64(), 2);
  // The size is asserted first because the next check indexes element 0, which an empty array
  // doesn't have.
  ASSERT_EQ(doc->get("orphanSidecars")->asArray().size(), 1u);
  EXPECT_EQ(doc->get("orphanSidecars")->asArray()[0].getString("dataflowId"), "rdf-orphan");
  EXPECT_EQ(doc->get("reachableDataflows")->asArray()[0].getString("dataflowId"), "rdf-used");
  EXPECT_EQ(doc->get("rawSidecars")->asArray().size(), 2u);

  RunResult get = sim.pivrawf({"get", kID, "--format", "json"});
  ASSERT_EQ(get.exitCode, 0) << get.err;
  auto full = json::decodeJSONLossless(get.out);
  ASSERT_TRUE(full.has_value()) << get.out;
  const json::Value* def = full->get("definition");
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->getString("processDefinitionId"), kID);
  // The definition is passed on whole, including the orphan sidecar that no task uses.
  EXPECT_EQ(def->get("dataflowJson")->asArray().size(), 2u);
}

TEST_F(InspectE2E, Failures) {
  struct Case {
    const char* name;
    std::vector<std::string> fault;
    const char* id;
    // Only the start is compared, which lets the rest of a message vary.
    const char* wantPrefix;
  };
  const Case cases[] = {
      {"unknown workflow", {}, "rnosuch0workflow00000001", "查询工作流 rnosuch0workflow00000001 失败: "},
      {"answer of another workflow",
       {"body", "--path", "select-by-id", "--body", R"({"response":{"processDefinitionId":"rother"}})"},
       kID,
       "查询工作流 rinspect0workflow0000001 的响应身份无效: [workflow.identity_mismatch] "},
      {"platform error in the envelope",
       {"envelope", "--path", "select-by-id", "--message", "内部错误"},
       kID,
       "解析工作流 rinspect0workflow0000001 失败: API 错误: 内部错误"},
  };
  for (const Case& c : cases) {
    // A fault stays in place until it is cleared, so without this one case's fault would also
    // answer the next case.
    sim.clearFaults();
    if (!c.fault.empty()) sim.addFault(c.fault);
    RunResult r = sim.pivrawf({"status", c.id});
    EXPECT_EQ(r.exitCode, 1) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(r.err.rfind(c.wantPrefix, 0), 0u) << c.name << ": " << r.err;
  }
}

// An id with a newline or a terminal escape is quoted wherever the
// program names it, and no control character reaches the terminal raw.
TEST_F(InspectE2E, IdsWithControlCharactersAreQuoted) {
  // Holds a real newline and the terminal sequence that clears the screen.
  const std::string id = "r\nx\x1b[2J";
  // A raw string, so the backslashes are literal: this is the escaped form the program must print.
  const std::string shown = R"("r\nx\x1b[2J")";
  struct Case {
    std::vector<std::string> args;
    std::string errStart;
    std::string outStart;
  };
  // The edit case announces the fetch on stdout before it fails, so there the id has to be quoted
  // on both streams.
  const Case cases[] = {
      {{"get", id}, "查询工作流 " + shown + " 失败: ", ""},
      {{"status", id, "--format", "json"}, "查询工作流 " + shown + " 失败: ", ""},
      {{"edit", id}, "ID " + shown + " 不是有效的工作流 ID。\n", "正在获取 " + shown + " 的定义 ...\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    RunResult r = sim.pivrawf(c.args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.starts_with(c.errStart)) << r.err;
    EXPECT_TRUE(r.out.starts_with(c.outStart)) << r.out;
    // Only the escape byte can be searched for, since the output has newlines of its own. A raw
    // newline from the id would already break the prefix checks above.
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace pivrawf::e2e
