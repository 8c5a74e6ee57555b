/*
 * Builds small workflows in a temporary workspace and compares the tasks, connections, node
 * positions and parameters that come out with expected JSON text. The fixture hands Build a
 * context wired to its own members, so a test first sets node files, dataflow ids, saved positions
 * or a forced export failure, then builds, then reads the result along with the members the build
 * has changed. The layout and parameter reference functions are also called directly, without a
 * workspace. Failing cases compare whole messages, so new wording in the builder means new text
 * here.
 */
#include "wfexport/build.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "base/test_support.h"
#include "wfdsl/constructors.h"
#include "wfexport/node_files.h"

namespace pivrawf::wfexport {
namespace {

using testutil::TempDir;

const auto& J = testutil::parseJSON;
std::string E(const json::Value& v) { return json::encode(v); }
std::string E(const json::Array& a) { return json::encode(json::Value(a)); }
// Parses the expected text and encodes it again, so line breaks and indentation in a raw literal
// drop out and both sides of a comparison come from the same encoder.
std::string C(std::string_view text) { return E(J(text)); }

// The smallest dataset setup the tests need. Dataset nodes build without a file under nodes/,
// which makes them handy wherever a test is about edges, layout or names.
wfdsl::DatasetConfig datasetConfig() {
  wfdsl::DatasetConfig c;
  c.DatasetID = "ds";
  return c;
}

// A workspace, a recording id generator and a recording ETL exporter.
class BuildTest : public ::testing::Test {
 protected:
  // Parent directories are created on the way, so a test can write nodes/<id>/task.json without
  // preparing the node directory first.
  void put(const std::string& rel, const std::string& text) {
    std::string path = ws_.path() + "/" + rel;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    testutil::writeText(path, text);
  }
  // The context holds pointers to fixture members and callbacks that capture this, so it must not
  // outlive the fixture. Because the dataflow map is shared and not copied here, ids added by one
  // build are still there for the next one in the same test.
  BuildContext ctx() {
    BuildContext c;
    c.workspaceDir = ws_.path();
    c.nodeDataflows = &dataflows_;
    // The counter goes up before it is printed, so the first id of a test is gen-1.
    c.generateID = [this] { return "gen-" + std::to_string(++generated_); };
    // The directory is recorded before the failure check, so a refused export shows up in
    // exported_ as well.
    c.exportActions = [this](const std::string& dir) -> Result<json::Array> {
      exported_.push_back(dir);
      if (!failExport_.empty()) return fail(Error(failExport_));
      return J(R"([{"action":"read"}])").asArray();
    };
    c.savedLayout = &saved_;
    return c;
  }
  // Takes the workflow by mutable reference because Build writes to it: a pass-through node gets
  // its NodeName from its task.json.
  Result<BuildResult> build(wfdsl::Workflow& wf) { return Build(&wf, ctx()); }
  // A failed build is reported with its message and then yields an empty result, since ASSERT
  // macros cannot be used in a function that returns a value. The test goes on running after that,
  // which is why several tests assert the number of tasks before they index into them.
  BuildResult mustBuild(wfdsl::Workflow& wf) {
    auto r = build(wf);
    EXPECT_TRUE(r.has_value()) << (r ? "" : r.error().message());
    return r ? std::move(*r) : BuildResult();
  }
  // An empty string stands for a build that succeeded, so tables can list "" as the wanted text of
  // a passing case.
  std::string message(wfdsl::Workflow& wf) {
    auto r = build(wf);
    return r ? "" : r.error().message();
  }
  std::string path(const std::string& rel) const { return ws_.path() + "/" + rel; }

  TempDir ws_;
  // Dataflow id by node id. Tests fill it to play the stored state and read it back to see what
  // Build has added.
  std::map<std::string, std::string> dataflows_;
  int generated_ = 0;
  // Node directories handed to the export callback, in call order.
  std::vector<std::string> exported_;
  // When not empty, the export callback fails with this text.
  std::string failExport_;
  Layout saved_;
};

TEST_F(BuildTest, OneNodeHasNoEdgeAndNoConnections) {
  wfdsl::Workflow wf;
  wf.Name = "W";
  wf.add(wfdsl::DatasetNode("n1", "N1", datasetConfig()));
  BuildResult r = mustBuild(wf);
  EXPECT_EQ(r.WorkflowName, "W");
  // Params was never set, so the result has no parameter list at all. A list that is set but empty
  // gives [] instead, as the GlobalParams test shows.
  EXPECT_FALSE(r.GlobalParams.has_value());
  EXPECT_EQ(E(r.Connects), "[]");
  EXPECT_EQ(E(r.Locations), C(R"({"n1":{"name":"N1","targetarr":"","x":200,"y":160,"noEdge":true}})"));
  ASSERT_EQ(r.Tasks.size(), 1u);
  EXPECT_EQ(E(*r.Tasks[0].get("preTasks")), "[]");
  EXPECT_EQ(E(*r.Tasks[0].get("preTaskScheduleTypes")), "[]");
}

// Connections tell only which node leads to which, by id. The kind of dependency travels in the
// task of the downstream node: AfterFailure becomes FAILURE and AfterAny becomes ALL.
TEST_F(BuildTest, ChainConnectsAndCarriesConditionsInTheTask) {
  wfdsl::Workflow wf;
  wfdsl::WfNode* a = wf.add(wfdsl::DatasetNode("a", "A", datasetConfig()));
  wfdsl::WfNode* b = wf.add(wfdsl::DatasetNode("b", "B", datasetConfig()));
  wf.add(wfdsl::DatasetNode("c", "C", datasetConfig(), {wfdsl::AfterFailure(a), wfdsl::AfterAny(b)}));
  BuildResult r = mustBuild(wf);
  EXPECT_EQ(E(r.Connects), C(R"([
    {"endPointSourceId":"a","endPointTargetId":"c","sourceIndex":0,"targetIndex":0},
    {"endPointSourceId":"b","endPointTargetId":"c","sourceIndex":0,"targetIndex":0}])"));
  // Nodes a and b have no upstream and share the first column at x 200, one row of 130 apart. Node
  // c sits one column of 260 further right, so 200 + 260 = 460, and starts again at the top row.
  EXPECT_EQ(E(r.Locations), C(R"({"a":{"name":"A","targetarr":"","x":200,"y":160},
    "b":{"name":"B","targetarr":"","x":200,"y":290},"c":{"name":"C","targetarr":"a,b","x":460,"y":160}})"));
  // Here the upstream nodes are listed by name, while targetarr and the connections use their ids.
  EXPECT_EQ(E(*r.Tasks[2].get("preTasks")), R"(["A","B"])");
  EXPECT_EQ(E(*r.Tasks[2].get("preTaskScheduleTypes")),
            C(R"([{"id":"a","name":"A","type":"FAILURE"},{"id":"b","name":"B","type":"ALL"}])"));
}

// Nodes are added as b, a, c to show that rows follow the sorted ids and not the order of
// insertion. The level of a node comes from its longest upstream path: e depends on a (level 0)
// and d (level 1), so it gets level 2 and x = 200 + 2 * 260 = 720.
TEST(ComputeLayout, LevelsSortedIDsSavedPositionsAndCycles) {
  wfdsl::Workflow wf;
  wfdsl::WfNode* b = wf.add(wfdsl::DatasetNode("b", "B", datasetConfig()));
  wfdsl::WfNode* a = wf.add(wfdsl::DatasetNode("a", "A", datasetConfig()));
  wfdsl::WfNode* c = wf.add(wfdsl::DatasetNode("c", "C", datasetConfig()));
  wfdsl::WfNode* d = wf.add(wfdsl::DatasetNode("d", "D", datasetConfig(), {wfdsl::After(b), wfdsl::After(a), wfdsl::After(c)}));
  wf.add(wfdsl::DatasetNode("e", "E", datasetConfig(), {wfdsl::After(d), wfdsl::After(a)}));
  auto layout = computeLayout(wf, nullptr);
  std::map<std::string, Position> want{
      {"a", {200, 160}}, {"b", {200, 290}}, {"c", {200, 420}}, {"d", {460, 160}}, {"e", {720, 160}}};
  EXPECT_EQ(layout, want);

  // A saved position replaces the computed one for b alone; a and c keep their rows. The entry zz
  // belongs to no node and must not appear in the layout.
  Layout saved{{"b", {10.5, 20}}, {"zz", {1, 1}}};
  layout = computeLayout(wf, &saved);
  want["b"] = {10.5, 20};
  EXPECT_EQ(layout, want);

  // Not a valid workflow, but the layout must still end: a node met again
  // while its own level is computed counts as level 0.
  wfdsl::Workflow cyclic;
  wfdsl::WfNode* x = cyclic.add(wfdsl::DatasetNode("x", "X", datasetConfig()));
  wfdsl::WfNode* y = cyclic.add(wfdsl::DatasetNode("y", "Y", datasetConfig(), {wfdsl::After(x)}));
  // The back edge is set afterwards, because each node needs a pointer to the other and y could
  // only be made once x existed.
  x->DepsList = {wfdsl::After(y)};
  layout = computeLayout(cyclic, nullptr);
  // Starting at x, the level of y is needed first; y meets x again, counts it as 0 and gets 1, and
  // x gets 2. That puts x at 200 + 2 * 260 = 720 and y at 460, each alone in its column.
  EXPECT_EQ(layout, (std::map<std::string, Position>{{"x", {720, 160}}, {"y", {460, 160}}}));
}

TEST_F(BuildTest, SavedLayoutReachesLocations) {
  wfdsl::Workflow wf;
  wf.add(wfdsl::DatasetNode("n1", "N1", datasetConfig()));
  saved_["n1"] = {12.25, -3};
  BuildResult r = mustBuild(wf);
  EXPECT_EQ(E(r.Locations), C(R"({"n1":{"name":"N1","targetarr":"","x":12.25,"y":-3,"noEdge":true}})"));
  // Whole numbers print as integers, with Go's float text at the edges.
  for (const auto& [pos, want] : std::vector<std::pair<Position, std::string>>{
           {{-0.0, 1e21}, R"("x":-0,"y":1e+21)"},
           {{9007199254740993.0, -7}, R"("x":9007199254740992,"y":-7)"},
           {{1e20, 0}, R"("x":100000000000000000000,"y":0)"},
       }) {
    saved_["n1"] = pos;
    std::string got = E(mustBuild(wf).Locations);
    EXPECT_NE(got.find(want), std::string::npos) << got;
  }
}

TEST_F(BuildTest, GlobalParams) {
  wfdsl::Workflow wf;
  wf.add(wfdsl::DatasetNode("n1", "N1", datasetConfig()));
  // Made by hand without a default, unlike the others, which come from constructors. Its
  // defaultValue is expected as null and customize as false.
  wfdsl::Param unset;
  unset.Name = "raw";
  unset.ValueType = "STRING";
  wf.Params = {wfdsl::StringParam("biz", "2024-01-01", {wfdsl::ParamDesc("day"), wfdsl::ParamEnum({"2024-01-01"})}),
               wfdsl::NumberParam("n", wfdsl::ExactNumber("1.50"), {wfdsl::ParamMultiple()}),
               wfdsl::NumberParam("f", wfdsl::AnyValue::floating(0.5)), wfdsl::BoolParam("b", true), unset};
  BuildResult r = mustBuild(wf);
  ASSERT_TRUE(r.GlobalParams.has_value());
  EXPECT_EQ(E(*r.GlobalParams), C(R"([
    {"name":"biz","description":"day","valueType":"STRING","defaultValue":"2024-01-01","optionValue":["2024-01-01"],
     "customize":true,"multiple":false,"freeze":false,"paramType":"WORKFLOW"},
    {"name":"n","description":"","valueType":"NUMBER","defaultValue":1.50,"optionValue":[],
     "customize":true,"multiple":true,"freeze":false,"paramType":"WORKFLOW"},
    {"name":"f","description":"","valueType":"NUMBER","defaultValue":0.5,"optionValue":[],
     "customize":true,"multiple":false,"freeze":false,"paramType":"WORKFLOW"},
    {"name":"b","description":"","valueType":"STRING","defaultValue":"true","optionValue":[],
     "customize":true,"multiple":false,"freeze":false,"paramType":"WORKFLOW"},
    {"name":"raw","description":"","valueType":"STRING","defaultValue":null,"optionValue":[],
     "customize":false,"multiple":false,"freeze":false,"paramType":"WORKFLOW"}])"));
  // Checks the digits as written: the trailing zero of 1.50 has to survive, which a comparison by
  // numeric value would not notice.
  EXPECT_EQ(r.GlobalParams->at(1).get("defaultValue")->numberText(), "1.50");

  // Set but empty, which differs from not set: the result now holds a list with no elements.
  wf.Params = wfdsl::Slice<wfdsl::Param>::makeEmpty();
  EXPECT_EQ(E(*mustBuild(wf).GlobalParams), "[]");
}

// Whether references are checked depends on Params being set. Unset parameters let an unknown name
// through, while an empty list declares nothing and so makes the same SQL fail. A reference with
// an empty name, as in the declared case, is not reported.
TEST_F(BuildTest, WorkflowParamReferencesInTasks) {
  struct Case {
    const char* name;
    wfdsl::Slice<wfdsl::Param> params;
    const char* sql;
    std::string want;  // empty: builds
  };
  const wfdsl::Slice<wfdsl::Param> biz = {wfdsl::StringParam("biz", "x")};
  for (const Case& c : std::vector<Case>{
           {"params unset skip the check", {}, "select '[WORKFLOW_PARAMS.nope]'", ""},
           {"empty params", wfdsl::Slice<wfdsl::Param>::makeEmpty(), "select '[WORKFLOW_PARAMS.nope]'",
            R"(节点 "sql_1" 引用了未声明的工作流参数 "nope"；请在 Workflow.Params 中声明)"},
           {"declared", biz, "select '[WORKFLOW_PARAMS.biz]', '[WORKFLOW_PARAMS.]'", ""},
           {"names match exactly", biz, "select '[WORKFLOW_PARAMS. biz]'",
            R"(节点 "sql_1" 引用了未声明的工作流参数 " biz"；请在 Workflow.Params 中声明)"},
           {"first undeclared wins", biz, "[WORKFLOW_PARAMS.biz] [WORKFLOW_PARAMS.b] [WORKFLOW_PARAMS.c]",
            R"(节点 "sql_1" 引用了未声明的工作流参数 "b"；请在 Workflow.Params 中声明)"},
       }) {
    // The config carries no SQL text, so the reference reaches the task through this file. Each
    // case overwrites the file of the one before.
    put("nodes/sql_1/query.sql", c.sql);
    wfdsl::Workflow wf;
    wf.Params = c.params;
    wfdsl::SQLConfig cfg;
    cfg.AccountID = "a";
    wf.add(wfdsl::SQLNode("sql_1", "S", cfg));
    EXPECT_EQ(message(wf), c.want) << c.name;
  }
}

TEST(ValidateTaskParamRefs, MatchesTheEncodedTask) {
  const wfdsl::Slice<wfdsl::Param> params = {wfdsl::StringParam("a<b", "x"), wfdsl::StringParam("日期", "y"),
                                             wfdsl::StringParam("ok", "z")};
  struct Case {
    const char* task;
    std::string want;
  };
  // In the open reference the input has a space after the comma but the wanted name has none,
  // because the search runs over the newly encoded text and not over the literal given here.
  for (const Case& c : std::vector<Case>{
           {R"({"k":"[WORKFLOW_PARAMS.a<b]"})",
            R"(节点 "n" 引用了未声明的工作流参数 "a\\u003cb"；请在 Workflow.Params 中声明)"},
           // A reference left open runs on to the next closing bracket of the
           // encoded task.
           {R"({"k":["[WORKFLOW_PARAMS.open", "x"]})",
            R"(节点 "n" 引用了未声明的工作流参数 "open\",\"x\""；请在 Workflow.Params 中声明)"},
           {R"({"[WORKFLOW_PARAMS.key]":1})", R"(节点 "n" 引用了未声明的工作流参数 "key"；请在 Workflow.Params 中声明)"},
           {R"({"k":"[workflow_params.x]"})", ""},
           {R"({"k":"[WORKFLOW_PARAMS.日期] [WORKFLOW_PARAMS.ok]"})", ""},
           // Escaped text around a reference leaves its name as it is.
           {R"({"k":"<\"[WORKFLOW_PARAMS.ok]\n[WORKFLOW_PARAMS.zz]&"})",
            R"(节点 "n" 引用了未声明的工作流参数 "zz"；请在 Workflow.Params 中声明)"},
           // Members in the encoder's order: keys before their values, the
           // first undeclared reference of the text wins.
           {R"({"b":["[WORKFLOW_PARAMS.ok]",{"[WORKFLOW_PARAMS.k2]":"[WORKFLOW_PARAMS.v2]"}],"a":"[WORKFLOW_PARAMS.ok]"})",
            R"(节点 "n" 引用了未声明的工作流参数 "k2"；请在 Workflow.Params 中声明)"},
           {R"({"a":"[WORKFLOW_PARAMS.ok]","b":"[WORKFLOW_PARAMS.x","c]":"[WORKFLOW_PARAMS.y]"})",
            R"(节点 "n" 引用了未声明的工作流参数 "x\",\"c"；请在 Workflow.Params 中声明)"},
           {R"({"a":"[WORKFLOW_PARAMS.日\u2028期]"})",
            R"(节点 "n" 引用了未声明的工作流参数 "日\\u2028期"；请在 Workflow.Params 中声明)"},
       }) {
    Error e = validateTaskParamRefs(J(c.task), params, "n");
    EXPECT_EQ(e ? e.message() : "", c.want) << c.task;
  }
}

TEST_F(BuildTest, DataflowIDsComeFromTheStateOrTheGenerator) {
  wfdsl::Workflow wf;
  wfdsl::DataflowConfig retrying;
  retrying.Desc = "d";
  // Two retries with an interval of 0 come out as maxRetryTimes 2 and retryInterval 5. The node
  // without retries gets an interval of 1 and no retryEnabled member.
  retrying.Retry = {2, 0};
  retrying.TimeoutMinutes = 10;
  wfdsl::WfNode* df1 = wf.add(wfdsl::DataflowNode("df1", "DF1", {}));
  wf.add(wfdsl::DBDataflowNode("df2", "DF2", retrying, {wfdsl::After(df1)}));
  // Only df1 has a stored id. The generator must be asked once, for df2, and the new id must land
  // in the same map.
  dataflows_["df1"] = "existing";

  BuildResult r = mustBuild(wf);
  EXPECT_EQ(dataflows_, (std::map<std::string, std::string>{{"df1", "existing"}, {"df2", "gen-1"}}));
  EXPECT_EQ(exported_, (std::vector<std::string>{path("nodes/df1"), path("nodes/df2")}));
  ASSERT_EQ(r.Dataflows.size(), 2u);
  EXPECT_EQ(r.Dataflows[1].NodeID, "df2");
  EXPECT_EQ(r.Dataflows[1].DataflowID, "gen-1");
  EXPECT_EQ(r.Dataflows[1].Name, "DF2");
  EXPECT_EQ(r.Dataflows[1].Type, "DB_DATAFLOW");
  EXPECT_EQ(E(r.Dataflows[1].Actions), R"([{"action":"read"}])");
  EXPECT_EQ(E(r.Tasks[0]), C(R"({"id":"df1","name":"DF1","desc":"","type":"SUB_PROCESS",
    "params":{"processType":"DATAFLOW","processDefinitionId":"existing","runTimeParams":[]},
    "runFlag":"NORMAL","maxRetryTimes":0,"retryInterval":1,"taskInstancePriority":"MEDIUM","workerGroupId":-1,
    "timeout":{"interval":null,"strategy":"","enable":false},"dataFlowNode":true,"dbdataFlowNode":false,
    "subProcessNode":false,"subProcessNodeProcessTypeName":"DATAFLOW","preTasks":[],"preTaskScheduleTypes":[]})"));
  // The ten minutes appear in taskTimeoutParameter, while the older-looking timeout object stays
  // disabled. Without TimeoutMinutes, as in df1 above, taskTimeoutParameter is left out.
  EXPECT_EQ(E(r.Tasks[1]), C(R"({"id":"df2","name":"DF2","desc":"d","type":"SUB_PROCESS",
    "params":{"processType":"DB_DATAFLOW","processDefinitionId":"gen-1","runTimeParams":[]},
    "runFlag":"NORMAL","retryEnabled":true,"maxRetryTimes":2,"retryInterval":5,"taskInstancePriority":"MEDIUM",
    "workerGroupId":-1,"timeout":{"interval":null,"strategy":"","enable":false},"dataFlowNode":false,
    "dbdataFlowNode":true,"subProcessNode":false,"subProcessNodeProcessTypeName":"DB_DATAFLOW",
    "taskTimeoutParameter":{"enable":true,"strategy":"FAILED","duration":10,"timeUnit":"MINUTES"},
    "preTasks":["DF1"],"preTaskScheduleTypes":[{"id":"df1","name":"DF1","type":"SUCCESS"}]})"));

  // A second build with the same state keeps the generated id.
  r = mustBuild(wf);
  EXPECT_EQ(r.Dataflows[1].DataflowID, "gen-1");
  EXPECT_EQ(generated_, 1);

  // A converter failure names the node; the id generated before it stays
  // in the map for the caller to decide on.
  dataflows_.erase("df1");
  // df1 is exported first and has just lost its id, so a new one is drawn before the export fails.
  // The counter stood at 1, hence gen-2.
  failExport_ = "pivraetl go2json 失败";
  EXPECT_EQ(message(wf), R"(导出数据流节点 "df1" 失败: pivraetl go2json 失败)");
  EXPECT_EQ(dataflows_["df1"], "gen-2");
}

TEST_F(BuildTest, RawTasksPassThroughAndNameTheirNodes) {
  // The id in the file differs from the node id on purpose: the node id wins in the built task,
  // while type, params and the number text 1.50 pass through.
  put("nodes/raw_1/task.json", R"({"name":"Legacy","type":"SHELL","params":{"n":1.50},"id":"server"})");
  put("nodes/raw_2/task.json", R"({"type":"SQL","name":""})");
  wfdsl::Workflow wf;
  wfdsl::WfNode* r1 = wf.add(wfdsl::RawTask("raw_1"));
  wfdsl::WfNode* r2 = wf.add(wfdsl::RawTask("raw_2"));
  wf.add(wfdsl::DatasetNode("ds", "DS", datasetConfig(), {wfdsl::After(r1), wfdsl::After(r2)}));
  BuildResult r = mustBuild(wf);
  EXPECT_EQ(r1->NodeName, "Legacy");
  EXPECT_EQ(E(r.Tasks[0]), C(R"({"id":"raw_1","name":"Legacy","type":"SHELL","params":{"n":1.50},
    "preTasks":[],"preTaskScheduleTypes":[]})"));
  EXPECT_EQ(E(r.Tasks[1]), C(R"({"id":"raw_2","name":"","type":"SQL","preTasks":[],"preTaskScheduleTypes":[]})"));
  // raw_2 has an empty name in its file, so its id stands in for it in the dependency list,
  // although the task itself keeps the empty name.
  EXPECT_EQ(E(*r.Tasks[2].get("preTasks")), R"(["Legacy","raw_2"])");
  EXPECT_EQ(r.Locations.get("raw_1")->getString("name"), "Legacy");

  // A display name given in the DSL fills a missing "name".
  r2->NodeName = "Named";
  json::Object task = *buildTask(*r2, ctx());
  EXPECT_EQ(task.find("name")->asString(), "Named");
}

// Many pass-through nodes: each node keeps its own file's name, and of
// several broken files the first in node order is reported.
TEST_F(BuildTest, ManyRawTasksKeepTheirFilesAndTheFirstFailure) {
  constexpr int kNodes = 300;
  wfdsl::Workflow wf;
  for (int i = 0; i < kNodes; ++i) {
    std::string id = "raw_" + std::to_string(i);
    put("nodes/" + id + "/task.json", R"({"type":"SQL","name":"N)" + std::to_string(i) + R"("})");
    wf.add(wfdsl::RawTask(id));
  }
  BuildResult r = mustBuild(wf);
  ASSERT_EQ(r.Tasks.size(), size_t{kNodes});
  for (int i = 0; i < kNodes; ++i) {
    EXPECT_EQ(wf.Nodes[i]->NodeName, "N" + std::to_string(i));
    EXPECT_EQ(r.Tasks[i].asObject().find("name")->asString(), "N" + std::to_string(i));
  }
  // Written in mixed order, so that neither the first nor the last file touched is the expected
  // one. Node 97 comes before 201 and 250 in the workflow and must be the one reported.
  for (int broken : {250, 97, 201}) put("nodes/raw_" + std::to_string(broken) + "/task.json", "[]");
  EXPECT_EQ(message(wf), "解析 " + path("nodes/raw_97/task.json") +
                             " 失败: json: cannot unmarshal array into Go value of type map[string]interface {}");
}

// The cases share one workspace and run in table order. "missing" has to come first, while no
// task.json exists yet, and the later setups replace what the earlier ones left behind.
TEST_F(BuildTest, RawTaskFileFailures) {
  const std::string file = path("nodes/raw_1/task.json");
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::string want;
  };
  for (const Case& c : std::vector<Case>{
           {"missing", [] {}, "透传节点 \"raw_1\" 缺少 " + file + ": lstat " + file + ": no such file or directory"},
           {"not an object", [&] { put("nodes/raw_1/task.json", "[]"); },
            "解析 " + file + " 失败: json: cannot unmarshal array into Go value of type map[string]interface {}"},
           {"null", [&] { put("nodes/raw_1/task.json", "null"); },
            "解析 " + file + " 失败: json: cannot unmarshal null into Go value of type map[string]interface {}"},
           {"two values", [&] { put("nodes/raw_1/task.json", "{}{}"); },
            "解析 " + file + " 失败: JSON contains multiple top-level values"},
           {"link inside the workspace",
            [&] {
              std::filesystem::remove(file);
              put("nodes/other/task.json", "{}");
              ASSERT_EQ(::symlink(path("nodes/other/task.json").c_str(), file.c_str()), 0);
            },
            "透传节点 \"raw_1\" 缺少 " + file + ": 节点文件不能使用符号链接: " + file},
           {"name clash with another node",
            [&] {
              // The link left by the case before must go first; writing to the path would
              // otherwise follow it and change nodes/other/task.json.
              std::filesystem::remove(file);
              put("nodes/raw_1/task.json", R"({"name":"DS"})");
            },
            "节点 name 重复: \"DS\"（节点 \"ds\" 与 \"raw_1\"）；工作流引擎按 name 关联依赖，name 必须唯一"},
       }) {
    c.setup();
    wfdsl::Workflow wf;
    wf.add(wfdsl::DatasetNode("ds", "DS", datasetConfig()));
    wf.add(wfdsl::RawTask("raw_1"));
    EXPECT_EQ(message(wf), c.want) << c.name;
  }
}

TEST_F(BuildTest, SubWorkflowWithAndWithoutBase) {
  wfdsl::SubWorkflowConfig cfg;
  cfg.WorkflowID = "wf2";
  cfg.Desc = "child";
  // Value type and parameter type are left empty here and are expected as STRING and WORKFLOW in
  // the task.
  cfg.Params = {{"a", "1", "", "", false}};
  wfdsl::Workflow wf;
  wf.add(wfdsl::SubWorkflowNode("sub", "Sub", cfg));
  BuildResult r = mustBuild(wf);
  EXPECT_EQ(E(r.Tasks[0]), C(R"({"id":"sub","name":"Sub","desc":"child","type":"SUB_PROCESS",
    "params":{"processType":"PROCESS","subProcessId":"wf2","subProcessName":"Sub",
      "subProcessParams":[{"name":"a","value":"1","valueType":"STRING","paramType":"WORKFLOW","multiple":false}],
      "subProcessDynamicParams":[],"runTimeParams":[]},
    "runFlag":"NORMAL","retryEnabled":false,"maxRetryTimes":0,"retryInterval":1,"taskInstancePriority":"MEDIUM",
    "workerGroupId":-1,"timeout":{"interval":null,"strategy":"","enable":false},
    "preTasks":[],"preTaskScheduleTypes":[]})"));

  // With a task.json present, the file is the base and the config is laid over it. Ids, name and
  // description come from the node, parameter a takes the value 1 but keeps its extra member, and
  // z is dropped because the config does not list it. Dynamic parameters stay, since the config
  // gives none, and version and retryEnabled survive. The old preTasks entry is replaced by the
  // node's real dependencies.
  put("nodes/sub/task.json", R"({"id":"old","name":"Old","type":"SUB_PROCESS","version":7,"retryEnabled":true,
    "preTasks":["gone"],"params":{"subProcessId":"old","processType":"PROCESS",
      "subProcessParams":[{"name":"a","value":"0","extra":true},{"name":"z","value":"9"}],
      "subProcessDynamicParams":[{"name":"d","value":"x"}],"runTimeParams":[{"k":1}]}})");
  r = mustBuild(wf);
  EXPECT_EQ(E(r.Tasks[0]), C(R"({"id":"sub","name":"Sub","desc":"child","type":"SUB_PROCESS","version":7,
    "retryEnabled":true,"params":{"processType":"PROCESS","subProcessId":"wf2","subProcessName":"Sub",
      "subProcessParams":[{"name":"a","value":"1","valueType":"STRING","paramType":"WORKFLOW","multiple":false,
        "extra":true}],
      "subProcessDynamicParams":[{"name":"d","value":"x"}],"runTimeParams":[{"k":1}]},
    "preTasks":[],"preTaskScheduleTypes":[]})"));
}

TEST_F(BuildTest, RefusesReferencesToTheWorkflowItself) {
  wfdsl::LoopConfig loop;
  loop.Mode = "ITERATE";
  // The spaces here and in the own id below differ, so the match works only if both sides are
  // trimmed; the message shows the trimmed id.
  loop.WorkflowID = " own ";
  loop.IterateParams = {{"p", "v", "STRING", false}};
  wfdsl::SubWorkflowConfig sub;
  sub.WorkflowID = "own";
  struct Case {
    const char* name;
    wfdsl::WfNode node;
    std::string want;
  };
  for (const Case& c : std::vector<Case>{
           {"loop", wfdsl::LoopNode("lp", "L", loop), "Loop 节点 \"lp\" 不能循环引用当前工作流 own"},
           {"sub-workflow", wfdsl::SubWorkflowNode("sw", "S", sub), "子工作流节点 \"sw\" 不能引用当前工作流 own"},
       }) {
    wfdsl::Workflow wf;
    wf.add(c.node);
    BuildContext withOwn = ctx();
    withOwn.ownProcessID = " own";
    auto r = Build(&wf, withOwn);
    ASSERT_FALSE(r.has_value()) << c.name;
    EXPECT_EQ(r.error().message(), c.want);
    EXPECT_TRUE(build(wf).has_value()) << c.name;  // without an own id
  }
}

TEST_F(BuildTest, NodePathsAreCheckedFirst) {
  wfdsl::Workflow wf;
  wf.add(wfdsl::DatasetNode("a/b", "A", datasetConfig()));
  EXPECT_EQ(message(wf), R"(节点 ID "a/b" 必须是 nodes/ 下的单层安全目录名)");

  // n1 is a real directory and n2 a link, so the message must name the second node. The n1 inside
  // elsewhere serves the last case, where nodes itself is the link and the node directory does
  // exist behind it.
  TempDir elsewhere;
  std::filesystem::create_directories(elsewhere.path() + "/n1");
  std::filesystem::create_directories(path("nodes/n1"));
  ASSERT_EQ(::symlink(elsewhere.path().c_str(), path("nodes/n2").c_str()), 0);
  wfdsl::Workflow linkedNode;
  linkedNode.add(wfdsl::DatasetNode("n1", "N1", datasetConfig()));
  linkedNode.add(wfdsl::DatasetNode("n2", "N2", datasetConfig()));
  EXPECT_EQ(message(linkedNode), "节点路径不能使用符号链接: " + path("nodes/n2"));
  // Removes the links themselves and not the directory they point to, and frees the name nodes for
  // the link made next.
  std::filesystem::remove_all(path("nodes"));

  ASSERT_EQ(::symlink(elsewhere.path().c_str(), path("nodes").c_str()), 0);
  wfdsl::Workflow linked;
  linked.add(wfdsl::DatasetNode("n1", "N1", datasetConfig()));
  EXPECT_EQ(message(linked), "节点路径不能使用符号链接: " + path("nodes"));

  EXPECT_EQ(Build(nullptr, ctx()).error().message(), "workflow.go 的 DefineWorkflow() 至少需要返回一个节点");
}

TEST_F(BuildTest, BuildTaskRefusesUnknownTypes) {
  wfdsl::WfNode node = wfdsl::DatasetNode("n1", "N1", datasetConfig());
  // The node is valid apart from its type, so nothing else can be the cause of the refusal.
  node.NodeType = "FOO";
  EXPECT_EQ(buildTask(node, ctx()).error().message(), "不支持的节点类型: FOO");
}

}  // namespace
}  // namespace pivrawf::wfexport
