/*
 * These tests drive workflow import from hand-written JSON and recorded fixtures and check the Go
 * text, the files left in the staging directory and the error messages. Small inline records go
 * through recordWith and sourceOf, which look at the unformatted source, while the fixtures are
 * compared with golden files after full formatting. The helper steps (ordering, structurability
 * checks, URL and condition rules, parameters, layout, template) have tables of their own.
 * RoundTrip closes the loop: it imports, writes workflow.go itself, evaluates it with the
 * interpreter and rebuilds the definition, which must match the record. That order matters,
 * because Build reads node files and maps which the import step produced.
 */
#include "wfexport/import.h"

#include <stdlib.h>

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "base/strings.h"
#include "base/test_support.h"
#include "go/format.h"
#include "wfdsl/runner.h"
#include "wfdsl/validate.h"
#include "wfexport/build.h"
#include "wfexport/node_import.h"

namespace pivrawf::wfexport {
namespace {

namespace stdfs = std::filesystem;
using testutil::modeOf;
using testutil::readText;
using testutil::TempDir;
using testutil::writeText;

// The path is absolute, built from the compile-time PIVRAWF_SOURCE_DIR, so the fixtures are found
// whatever directory the test binary runs in.
std::string testdata(const std::string& name) {
  return std::string(PIVRAWF_SOURCE_DIR) + "/src/wfexport/testdata/import/" + name;
}

// A reference to the shared parser under a short name. It yields a json::Value, so callers that
// need an object or array still narrow it with asObject or asArray.
const auto& J = testutil::parseJSON;

json::Object loadRecord(const std::string& name) { return J(readText(testdata(name))).asObject(); }

// A select-by-id record holding `tasks` (a JSON array text); `definitionExtra`
// adds members to processDefinitionJson (",\"globalParams\": [...]").
json::Object recordWith(std::string_view tasks, std::string_view definitionExtra = "") {
  // Both arguments are spliced in as raw JSON text. `definitionExtra` lands directly after the
  // tasks array, so it must begin with a comma, and the final "}}" closes processDefinitionJson
  // and then the record.
  std::string text = std::string(R"({"name": "w", "processDefinitionJson": {"tasks": )") + std::string(tasks) +
                     std::string(definitionExtra) + "}}";
  return J(text).asObject();
}

// The filled template (before formatting) of a record, which must import.
std::string sourceOf(const json::Object& record) {
  // Import writes node files even when only the text is wanted, so each call gets its own
  // directory and nothing from one record can be found by the next.
  TempDir dir;
  Result<ImportResult> r = importUnformatted(dir.path(), record);
  // This has to be EXPECT, because the ASSERT macros need a function that returns void. After a
  // failed import the empty string is returned, and the caller's search for a statement then fails
  // as well.
  EXPECT_TRUE(r.has_value()) << (r ? "" : r.error().message());
  return r ? r->WorkflowGoSource : std::string();
}

// symlink_status does not follow a final link, so a dangling link counts as existing. A missing
// path or a failed lookup gives false instead of throwing, which lets the tests use this to prove
// that something was not written.
bool exists(const std::string& path) {
  std::error_code ec;
  return stdfs::exists(stdfs::symlink_status(path, ec));
}

// ---- The whole file ----

// Each record's expected workflow.go is what gofmt prints for the filled
// template, kept as a golden file since CI has no gofmt;
// PIVRAWF_IMPORT_RAW_OUT=<dir> writes the filled templates there to
// regenerate them (gofmt <name>.raw.go > <name>.golden.go).
// every_type holds a task of every kind; edge_forms the nested and unusual
// literals (a follow-up HTTP request, Loop conditions, quoted comment text,
// non-ASCII and control characters in names, an empty parameter list).
TEST(Import, WorkflowGoMatchesTheGoldenFiles) {
  for (const std::string name : {"every_type", "edge_forms"}) {
    SCOPED_TRACE(name);
    json::Object record = loadRecord(name + ".json");
    TempDir dir;
    Result<ImportResult> raw = importUnformatted(dir.path(), record);
    // An ASSERT leaves the whole test, not just this round of the loop, so a failure in every_type
    // means edge_forms is not tried.
    ASSERT_TRUE(raw.has_value()) << raw.error().message();
    // The raw text is written before the golden comparison, so regeneration works even while the
    // golden file is out of date or does not exist yet.
    if (const char* out = ::getenv("PIVRAWF_IMPORT_RAW_OUT")) {
      writeText(std::string(out) + "/" + name + ".raw.go", raw->WorkflowGoSource);
    }

    // The second import gets its own directory, so it cannot lean on or collide with the node
    // files that the first one wrote.
    TempDir dir2;
    Result<ImportResult> r = Import(dir2.path(), record);
    ASSERT_TRUE(r.has_value()) << r.error().message();
    std::string golden = readText(testdata(name + ".golden.go"));
    // The comparison is byte for byte, so alignment spaces and blank lines count as much as the
    // statements.
    EXPECT_EQ(r->WorkflowGoSource, golden);
    // Canonical already: formatting again changes nothing.
    Result<std::string> again = go::format(r->WorkflowGoSource);
    ASSERT_TRUE(again.has_value()) << again.error().message();
    EXPECT_EQ(*again, golden);

    // Secrets of headers, queries and authentications stay in task.json.
    for (const char* secret : {"s3cr3t", "c=1"}) EXPECT_FALSE(str::contains(r->WorkflowGoSource, secret)) << secret;
  }
}

// Checks what Import hands back besides the Go text: the counts, positions and dataflow maps that
// edit uses next, and the node files together with their permissions.
TEST(Import, ResultLayoutDataflowsAndNodeFiles) {
  json::Object record = loadRecord("every_type.json");
  TempDir dir;
  Result<ImportResult> r = Import(dir.path(), record);
  ASSERT_TRUE(r.has_value()) << r.error().message();

  EXPECT_EQ(r->NodeCount, 13);
  // Top-level locations win over the definition's; numeric text parses,
  // other text and non-objects give 0 or nothing.
  Layout want = {{"dataflow_orders", {200, 160}}, {"dbdf_sum", {460.5, 160}}, {"py_score", {12345678901234567890.0, 0}}};
  // Only three of the thirteen nodes have an entry. A node without a usable position is left out
  // of the map rather than placed at 0,0, so that a later build can compute a place for it.
  EXPECT_EQ(r->Layout, want);

  std::map<std::string, std::string> dataflows = {{"dataflow_orders", "df-001"}, {"dbdf_sum", "df-002"}};
  EXPECT_EQ(r->NodeDataflows, dataflows);
  // Stop here if the count is off, since the lines below index both elements.
  ASSERT_EQ(r->Dataflows.size(), 2u);
  EXPECT_EQ(r->Dataflows[0].NodeID, "dataflow_orders");
  EXPECT_EQ(r->Dataflows[0].DataflowID, "df-001");
  EXPECT_EQ(r->Dataflows[0].Name, "订单清洗");
  EXPECT_EQ(r->Dataflows[0].DataflowType, "DATAFLOW");
  // The limit 12345678901234567890 is above the signed 64-bit maximum, 9223372036854775807, and a
  // double would round it. Seeing the same digits again shows that numbers travel through import
  // as written.
  EXPECT_EQ(json::encode(json::Value(r->Dataflows[0].Actions)),
            R"([{"id":"a1","limit":12345678901234567890,"type":"INPUT"}])");
  EXPECT_EQ(r->Dataflows[1].DataflowType, "DB_DATAFLOW");
  // A dataflow without stored actions still gets its entry with an empty list; it is neither
  // skipped nor treated as an error.
  EXPECT_TRUE(r->Dataflows[1].Actions.empty());

  struct File {
    std::string path;
    unsigned mode;  // 0: must not exist
  };
  // Permissions follow the content. JSON that carries server fields or request data (task.json,
  // body.json, python.json) is readable by the owner alone, since headers and authentications end
  // up there, while SQL, shell and Python text is 0644. Adding a new node file means choosing its
  // mode here too.
  std::vector<File> files = {
      {"nodes/sql_load/task.json", 0600},       {"nodes/sql_load/query.sql", 0644},
      {"nodes/http_notify/task.json", 0600},    {"nodes/http_notify/body.json", 0600},
      {"nodes/http_token/task.json", 0600},     {"nodes/http_token/body.txt", 0},
      {"nodes/shell_clean/script.sh", 0644},    {"nodes/dataset_sync/task.json", 0600},
      {"nodes/param_assign/query.sql", 0644},   {"nodes/switch_route/task.json", 0600},
      {"nodes/loop_each/task.json", 0600},      {"nodes/sub_report/task.json", 0600},
      {"nodes/py_score/script.py", 0644},       {"nodes/py_score/python.json", 0600},
      {"nodes/raw_dep/task.json", 0600},        {"nodes/dataflow_orders", 0},
      {"nodes/dbdf_sum", 0},
  };
  for (const File& f : files) {
    std::string path = dir.file(f.path);
    if (f.mode == 0) {
      // Mode 0 covers two situations: http_token must not get a separate body.txt, and Dataflow
      // nodes must not get even a directory, because their etl.go is produced later by edit from
      // the returned actions.
      EXPECT_FALSE(exists(path)) << f.path;
    } else {
      EXPECT_TRUE(exists(path)) << f.path;
      EXPECT_EQ(modeOf(path), f.mode) << f.path;
    }
  }
  // Pass-through files hold the server's task unchanged, numbers as written.
  EXPECT_EQ(J(readText(dir.file("nodes/http_token/task.json"))), J(json::encode(json::Value(
                                                                       record.find("processDefinitionJson")
                                                                           ->get("tasks")
                                                                           ->asArray()[5]))));
  // These two look at the raw file text instead of parsing it, because a parser could treat 0.10
  // and 0.1 as equal. The trailing zero and all twenty digits have to be there literally.
  EXPECT_TRUE(str::contains(readText(dir.file("nodes/raw_dep/task.json")), "12345678901234567890"));
  EXPECT_TRUE(str::contains(readText(dir.file("nodes/raw_dep/task.json")), "0.10"));
}

// ---- Order and dependencies ----

TEST(Import, RoundBasedOrderAndVariableNames) {
  // X depends on Z: round 1 passes X, emits Y and Z (releasing X); round 2
  // emits X.
  std::string src = sourceOf(recordWith(R"([
    {"id": "X", "name": "x", "type": "FOO", "preTaskScheduleTypes": [{"id": "Z"}]},
    {"id": "Y", "name": "y", "type": "FOO"},
    {"id": "Z", "name": "z", "type": "FOO"}])"));
  // Numbers follow the emission order, not the record order: X comes first in the record yet
  // becomes n3. That matters for the generated Go, where After(n2) compiles only if n2 is declared
  // above it. The match runs on to the return statement, so a stray statement in between would
  // fail too.
  EXPECT_TRUE(str::contains(src, "\t// FOO 节点 \"y\" 以 task.json 透传\n\tn1 := RawTask(\"Y\")\n\n"
                                 "\t// FOO 节点 \"z\" 以 task.json 透传\n\tn2 := RawTask(\"Z\")\n\n"
                                 "\t// FOO 节点 \"x\" 以 task.json 透传\n\tn3 := RawTask(\"X\", After(n2))\n\n"
                                 "\treturn Workflow{\n"))
      << src;
  // The node list uses the same order as the declarations. This is the unformatted template, which
  // already has the two alignment spaces after "Nodes:".
  EXPECT_TRUE(str::contains(src, "Nodes:  []*WfNode{n1, n2, n3},")) << src;
}

// Each record holds one task "b" whose statement is checked, with the other tasks there only to be
// depended on.
TEST(Import, DependencyForms) {
  struct Case {
    const char* name;
    const char* tasks;
    const char* want;  // the statement of task "b"
  };
  // In the first case a is n1, c is n2 and b is n3. ALL becomes AfterAny, FAILURE becomes
  // AfterFailure, and both SUCCESS and an absent type become After. The options keep the stored
  // order, and the same upstream may appear twice with different conditions, as a does here. Most
  // expected texts end in a line break after the closing parenthesis, which proves that no further
  // option follows and that a dropped upstream leaves no trace.
  std::vector<Case> cases = {
      {"conditions by id and by name",
       R"([{"id": "a", "name": "A", "type": "T"}, {"id": "c", "name": "C", "type": "T"},
           {"id": "b", "name": "B", "type": "T", "preTaskScheduleTypes": [
             {"id": "a", "type": "ALL"}, {"name": "C", "type": "FAILURE"}, {"id": "a", "type": "SUCCESS"}, {"id": "c"}]}])",
       "n3 := RawTask(\"b\", AfterAny(n1), AfterFailure(n2), After(n1), After(n2))"},
      {"unknown ids are dropped from order and statement",
       R"([{"id": "b", "name": "B", "type": "T", "preTaskScheduleTypes": [{"id": "gone"}, {"name": "nobody"}, "x"]}])",
       "n1 := RawTask(\"b\")\n"},
      {"preTasks by name; unknown names dropped",
       R"([{"id": "a", "name": "A", "type": "T"},
           {"id": "b", "name": "B", "type": "T", "preTasks": ["A", "missing", 7]}])",
       "n2 := RawTask(\"b\", After(n1))\n"},
      {"preTasks with only an unknown name",
       R"([{"id": "b", "name": "B", "type": "T", "preTasks": ["missing"]}])", "n1 := RawTask(\"b\")\n"},
      {"empty preTaskScheduleTypes falls back to preTasks",
       R"([{"id": "a", "name": "A", "type": "T"},
           {"id": "b", "name": "B", "type": "T", "preTaskScheduleTypes": [], "preTasks": ["A"]}])",
       "n2 := RawTask(\"b\", After(n1))\n"},
      {"the later of two tasks with one name wins",
       R"([{"id": "a1", "name": "A", "type": "T"}, {"id": "a2", "name": "A", "type": "T"},
           {"id": "b", "name": "B", "type": "T", "preTasks": ["A"]}])",
       "n3 := RawTask(\"b\", After(n2))\n"},
  };
  for (const Case& c : cases) {
    std::string src = sourceOf(recordWith(c.tasks));
    EXPECT_TRUE(str::contains(src, c.want)) << c.name << "\n" << src;
  }
}

// topoSort is called directly with nodes that have only ids and dependencies, so the outcomes
// depend on the graph alone.
TEST(TopoSort, CyclesAndSelfDependencies) {
  std::vector<importedNode> nodes(3);
  nodes[0].id = "a";
  nodes[1].id = "b";
  nodes[2].id = "c";
  nodes[0].deps = {{"b", "SUCCESS"}};
  nodes[1].deps = {{"a", "SUCCESS"}};
  // a waits for b and b for a, so neither can be emitted. Node c is free, yet the result is an
  // error rather than a partial order.
  EXPECT_EQ(topoSort(nodes).error().message(), "工作流依赖存在环，无法导入");

  // Clearing a's dependency leaves b's dependency on itself as the only possible cause of the
  // second error.
  nodes[0].deps = {};
  nodes[1].deps = {{"b", "SUCCESS"}};
  EXPECT_EQ(topoSort(nodes).error().message(), "工作流依赖存在环，无法导入");

  // A repeated dependency counts twice and is released twice.
  nodes[1].deps = {{"c", "SUCCESS"}, {"c", "ALL"}, {"zz", "SUCCESS"}};
  Result<std::vector<size_t>> order = topoSort(nodes);
  ASSERT_TRUE(order.has_value());
  // Round 1 emits a (index 0), passes b because its count is 2, and emits c (index 2), which takes
  // b's count down twice to 0. Round 2 emits b (index 1). The unknown zz adds nothing to the
  // count. If duplicates were counted twice but released once, b would stay at 1 and the graph
  // would be reported as a cycle.
  EXPECT_EQ(*order, (std::vector<size_t>{0, 2, 1}));
}

// ---- Statements by task type ----

std::string sqlTask(std::string_view id, std::string_view params) {
  // The id doubles as the display name, so expected comments and constructor calls show the same
  // text twice. `params` is inserted as JSON and not quoted.
  return std::string(R"({"id": ")") + std::string(id) + R"(", "name": ")" + std::string(id) +
         R"(", "type": "SQL", "params": )" + std::string(params) + "}";
}

// Runs one task at a time through import and looks for the expected piece of source: a typed
// constructor when the configuration fits, or RawTask with a comment that says why when it does
// not.
TEST(Import, StatementsByType) {
  struct Case {
    const char* name;
    std::string task;
    std::string want;
  };
  // The text stops right before the value of maxLoopTimes, so the cases can vary just the limit.
  // loopTask appends the value and closes params and the task.
  const std::string loop = R"({"loopMode": "ITERATE", "loopProcessDefinitionId": "w", "iterateParams": [{"prop": "p", "type": "STRING"}], "maxLoopTimes": )";
  auto loopTask = [&](std::string_view max) {
    return R"({"id": "l", "name": "L", "type": "LOOP", "params": )" + loop + std::string(max) + "}}";
  };
  // Shared by the loop cases that must be refused. The name L and the variable n1 are fixed
  // because each of those records holds just this one task.
  const std::string rawLoop = "\t// LOOP 节点 \"L\" 的 payload 不符合当前结构化合约，继续以 task.json 无损透传\n\tn1 := RawTask(\"l\")\n";
  // One condition that the DSL accepts, so in the cases that use it the outcome turns on the
  // combine type or on the branch order around it.
  const std::string cond = R"({"filterType": "EQ", "fdType": "STRING", "filterValue": [{"v": "1", "type": "STRING"}], "paramType": "DYNAMIC_PARAM", "paramValue": "[DYNAMIC_PARAMS.x]"})";
  // Loop limits 1 and 501 are refused, while 0, 2 and 500.9 (cut to 500) are accepted, and
  // condition mode works with no limit at all. A request whose URL carries an access token goes
  // raw so that the token stays in task.json. A bad follow-up request makes the entire node raw,
  // not just that part. For sub-workflows subProcessId wins over processDefinitionId, giving wf-1
  // and not wf-9. Types and ids with line breaks are quoted, since otherwise their second line
  // would leave the comment and become Go code.
  std::vector<Case> cases = {
      {"structured SQL", sqlTask("s", R"({"acId": "a", "sql": "select 1"})"),
       "\tn1 := SQLNode(\"s\", \"s\", SQLConfig{\n\t\tConnID: \"\",\n\t\tAccountID: \"a\",\n\t\tSQLFile: \"query.sql\",\n"
       "\t\tPreSQL: []string{},\n\t\tPostSQL: []string{},\n\t})\n"},
      {"SQL without account stays raw", sqlTask("s", R"({"sql": "select 1"})"),
       "\t// SQL 节点 \"s\" 的 payload 不符合当前结构化合约，继续以 task.json 无损透传\n\tn1 := RawTask(\"s\")\n"},
      {"HTTP PUT stays raw",
       R"({"id": "h", "name": "H", "type": "HTTP", "params": {"connectionConfig": {"type": "PUT", "url": "https://x.example/a"}}})",
       "\t// HTTP 节点 \"H\" 的 payload 不符合当前结构化合约，继续以 task.json 无损透传\n\tn1 := RawTask(\"h\")\n"},
      {"HTTP with an access token in the URL stays raw",
       R"({"id": "h", "name": "H", "type": "HTTP", "params": {"connectionConfig": {"type": "get", "url": "https://x.example/a?access_token=t"}}})",
       "\t// HTTP 节点 \"H\" 的 payload 不符合当前结构化合约，继续以 task.json 无损透传\n\tn1 := RawTask(\"h\")\n"},
      {"HTTP with an unsafe follow-up request stays raw",
       R"({"id": "h", "name": "H", "type": "HTTP", "params": {"connectionConfig": {"type": " post ", "url": "https://x.example/a"},
           "recursionEnabled": true, "recursionConnectionConfig": {"type": "GET", "url": "ftp://x.example/"}}})",
       "\tn1 := RawTask(\"h\")\n"},
      {"LOOP 1 stays raw", loopTask("1"), rawLoop},
      {"LOOP 501 stays raw", loopTask("501"), rawLoop},
      {"LOOP 0", loopTask("0"), "\tn1 := LoopNode(\"l\", \"L\", LoopConfig{"},
      {"LOOP 2", loopTask("2"), "MaxLoopTimes: 2,"},
      {"LOOP 500.9 truncates to 500", loopTask("500.9"), "MaxLoopTimes: 500,"},
      {"LOOP condition mode",
       R"({"id": "l", "name": "L", "type": "LOOP", "params": {"loopMode": "CONDITION", "loopProcessDefinitionId": "w",
           "conditionConfig": {"combineType": "OR", "conditions": [)" + cond + "]}}}",
       "\t\tCondition: &LoopConditionConfig{\n\t\tCombineType: \"OR\",\n"},
      {"LOOP condition mode with a bad combine type",
       R"({"id": "l", "name": "L", "type": "LOOP", "params": {"loopMode": "CONDITION", "loopProcessDefinitionId": "w",
           "conditionConfig": {"combineType": "and", "conditions": [)" + cond + "]}}}",
       rawLoop},
      {"SWITCH whose default branch is last",
       R"({"id": "w", "name": "W", "type": "SWITCH", "params": {"switchResult": {"dependTaskList": [
           {"nextNode": "a", "combineType": "AND", "conditions": [)" + cond + R"(]},
           {"nextNode": "b", "combineType": "AND"}]}}})",
       "\tn1 := SwitchNode(\"w\", \"W\", SwitchConfig{"},
      {"SWITCH whose default branch is not last stays raw",
       R"({"id": "w", "name": "W", "type": "SWITCH", "params": {"switchResult": {"dependTaskList": [
           {"nextNode": "b", "combineType": "AND", "conditions": []},
           {"nextNode": "a", "combineType": "AND", "conditions": [)" + cond + "]}]}}}",
       "\t// SWITCH 节点 \"W\" 的 payload 不符合当前结构化合约，继续以 task.json 无损透传\n\tn1 := RawTask(\"w\")\n"},
      {"SWITCH with a condition the DSL refuses stays raw",
       R"({"id": "w", "name": "W", "type": "SWITCH", "params": {"switchResult": {"dependTaskList": [
           {"nextNode": "a", "combineType": "AND", "conditions": [{"filterType": "EQ", "fdType": "STRING", "filterValue": [{"v": "1", "type": "STRING"}], "paramType": "WORKFLOW_PARAM", "paramValue": "x"}]}]}}})",
       "\tn1 := RawTask(\"w\")\n"},
      {"SHELL with a non-text script stays raw",
       R"({"id": "sh", "name": "S", "type": "SHELL", "params": {"script": 1}})", "\tn1 := RawTask(\"sh\")\n"},
      {"DATASET", R"({"id": "d", "name": "D", "type": "DATASET", "params": {"datasetId": 12}})",
       "\tn1 := DatasetNode(\"d\", \"D\", DatasetConfig{\n\t\tDatasetID: \"12\",\n"},
      {"PARAMETER_ASSIGNMENT from a dataset",
       R"({"id": "p", "name": "P", "type": "PARAMETER_ASSIGNMENT", "params": {"dataSourceType": "DATASET", "dsId": "ds", "fieldConfigs": [{"paramName": "a", "fieldName": "b"}]}})",
       "\tn1 := ParameterAssignmentNode(\"p\", \"P\", ParameterAssignmentConfig{"},
      {"PARAMETER_ASSIGNMENT without a field name stays raw",
       R"({"id": "p", "name": "P", "type": "PARAMETER_ASSIGNMENT", "params": {"dataSourceType": "DATABASE", "acId": "ac", "fieldConfigs": [{"paramName": "a"}]}})",
       "\tn1 := RawTask(\"p\")\n"},
      {"SUB_PROCESS without processType is a Dataflow",
       R"({"id": "f", "name": "F", "type": "SUB_PROCESS", "params": {"processDefinitionId": "df"}})",
       "\tn1 := DataflowNode(\"f\", \"F\", DataflowConfig{})\n"},
      {"SUB_PROCESS of a DB Dataflow",
       R"({"id": "f", "name": "F", "type": "SUB_PROCESS", "desc": "d", "params": {"processType": "DB_DATAFLOW"}})",
       "\tn1 := DBDataflowNode(\"f\", \"F\", DataflowConfig{Desc: \"d\"})\n"},
      {"sub-workflow by processDefinitionId, empty mappings left out",
       R"({"id": "s", "name": "S", "type": "SUB_PROCESS", "params": {"processType": "PROCESS", "processDefinitionId": "wf-9", "subProcessParams": []}})",
       "\t// 子工作流节点：引用已存在的工作流 wf-9\n\tn1 := SubWorkflowNode(\"s\", \"S\", SubWorkflowConfig{WorkflowID: \"wf-9\"})\n"},
      {"sub-workflow with desc and both mappings",
       R"({"id": "s", "name": "S", "type": "SUB_PROCESS", "desc": "引用", "params": {"processType": "PROCESS", "subProcessId": "wf-1", "processDefinitionId": "wf-9",
           "subProcessParams": [{"name": "a", "value": "1"}], "subProcessDynamicParams": [{"name": "b", "value": "2", "multiple": true}]}})",
       "SubWorkflowConfig{WorkflowID: \"wf-1\", Desc: \"引用\", "
       "Params: []ParamMapping{{Name: \"a\", Value: \"1\", ValueType: \"\", ParamType: \"\", Multiple: false}}, "
       "DynamicParams: []ParamMapping{{Name: \"b\", Value: \"2\", ValueType: \"\", ParamType: \"\", Multiple: true}}})\n"},
      {"Python", R"j({"id": "py", "name": "P", "type": "SECURE_PYTHON", "params": {"script": "print(1)"}})j",
       "\tn1 := PythonNode(\"py\", \"P\", PythonConfig{})\n"},
      {"an unknown type passes through",
       R"({"id": "u", "name": "U \"1\"", "type": "CONDITIONS"})",
       "\t// CONDITIONS 节点 \"U \\\"1\\\"\" 以 task.json 透传\n\tn1 := RawTask(\"u\")\n"},
      {"a type with a line break stays inside the comment",
       R"j({"id": "u", "name": "U", "type": "X\n\tpanic(1)"})j",
       "\t// \"X\\n\\tpanic(1)\" 节点 \"U\" 以 task.json 透传\n\tn1 := RawTask(\"u\")\n"},
      {"a sub-workflow id with a line break stays inside the comment",
       R"({"id": "s", "name": "S", "type": "SUB_PROCESS", "params": {"processType": "PROCESS", "subProcessId": "w\nx := 1"}})",
       "\t// 子工作流节点：引用已存在的工作流 \"w\\nx := 1\"\n"},
  };
  for (const Case& c : cases) {
    // The record has a single task, so its variable is n1 throughout.
    std::string src = sourceOf(recordWith("[" + c.task + "]"));
    EXPECT_TRUE(str::contains(src, c.want)) << c.name << "\n" << src;
    // Every rendering is Go that the formatter accepts.
    EXPECT_TRUE(go::format(src).has_value()) << c.name << "\n" << src;
  }
}

// Pairs each rendering decision with the files it leaves behind. The two SQL tasks differ only in
// acId, which is what makes the second one fall back to raw.
TEST(Import, FilesByDecision) {
  TempDir dir;
  json::Object record = recordWith(R"([
    {"id": "sql", "name": "S", "type": "SQL", "params": {"acId": "a", "sql": "select 1"}},
    {"id": "sqlraw", "name": "R", "type": "SQL", "params": {"sql": "select 1"}},
    {"id": "df", "name": "F", "type": "SUB_PROCESS", "params": {"processType": "DATAFLOW"}},
    {"id": "sub", "name": "W", "type": "SUB_PROCESS", "params": {"processType": "PROCESS", "subProcessId": "w"}}])");
  ASSERT_TRUE(Import(dir.path(), record).has_value());
  EXPECT_TRUE(exists(dir.file("nodes/sql/query.sql")));
  EXPECT_TRUE(exists(dir.file("nodes/sqlraw/task.json")));
  // The fallback must not leave a query.sql behind, so the choice between the typed and the raw
  // form has to be made before any text file of the node is written.
  EXPECT_FALSE(exists(dir.file("nodes/sqlraw/query.sql")));
  EXPECT_FALSE(exists(dir.file("nodes/df")));
  // A sub-workflow has a typed constructor and still gets a task.json, so having that file does
  // not mean that the node is a RawTask.
  EXPECT_TRUE(exists(dir.file("nodes/sub/task.json")));
}

// ---- Structurability pieces ----

TEST(SafeStructuredHTTPURL, Table) {
  // `safe` tells whether the URL may be written into workflow.go; a false result sends the HTTP
  // node down the raw path.
  struct Case {
    const char* url;
    bool safe;
  };
  // The scheme is matched without regard to case, and a bare key such as "?q" is allowed. Query
  // keys are compared after percent-decoding, so %70assword is recognised as password, and without
  // regard to case, so Api-Key is caught too. A semicolon or a malformed escape like %zz makes the
  // query ill-formed, and the URL is refused rather than partly checked.
  std::vector<Case> cases = {
      {"https://api.example.com/v1/x?a=1&b=2", true},
      {"HTTP://api.example.com", true},
      {"http://api.example.com:8080/p?q", true},
      {"", false},
      {"   ", false},
      {"ftp://api.example.com/x", false},
      {"https://user:pw@api.example.com/x", false},
      {"https://api.example.com/x#frag", false},
      {"mailto:ops@example.com", false},
      {"/relative/path", false},
      {"https:///nohost", false},
      {"https://api.example.com/x?a=%zz", false},
      {"https://api.example.com/x?a=1;b=2", false},
      {"https://api.example.com/x?access_token=t", false},
      {"https://api.example.com/x?a=1&Api-Key=k", false},
      {"https://api.example.com/x?%70assword=p", false},
      {"http://a b.example.com/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(safeStructuredHTTPURL(c.url), c.safe) << c.url;
}

// The function takes the stored JSON and not a parsed condition, so the table mixes wrong shapes
// with well-shaped conditions that the DSL rules turn down.
TEST(ValidRawSwitchConditions, Table) {
  struct Case {
    const char* json;
    bool valid;
  };
  // Whether an empty filterValue is allowed depends on the operator: IS_NULL compares with nothing
  // and passes, while EQ without a value is refused. filterValue itself must be an array of
  // objects, so neither a single object nor a list of plain texts will do.
  std::vector<Case> cases = {
      {R"([{"filterType": "EQ", "fdType": "STRING", "filterValue": [{"v": "1", "type": "STRING"}], "paramType": "TIME_MACRO", "paramValue": "{{{today}}}"}])", true},
      {R"([{"filterType": "IS_NULL", "fdType": "INT", "filterValue": [], "withoutNull": true, "paramType": "DYNAMIC_PARAM", "paramValue": "[DYNAMIC_PARAMS.x]"}])", true},
      {R"([])", false},
      {R"({})", false},
      {R"(["x"])", false},
      {R"([{"filterType": "EQ", "fdType": "STRING", "filterValue": {"v": "1"}, "paramType": "TIME_MACRO", "paramValue": "{{{today}}}"}])", false},
      {R"([{"filterType": "EQ", "fdType": "STRING", "filterValue": ["1"], "paramType": "TIME_MACRO", "paramValue": "{{{today}}}"}])", false},
      {R"([{"filterType": "EQ", "fdType": "STRING", "filterValue": [], "paramType": "TIME_MACRO", "paramValue": "{{{today}}}"}])", false},
      {R"([{"filterType": "NOPE", "fdType": "STRING", "filterValue": [{"v": "1", "type": "STRING"}], "paramType": "TIME_MACRO", "paramValue": "{{{today}}}"}])", false},
  };
  for (const Case& c : cases) {
    // The value needs a name because the function takes a pointer, which must stay valid during
    // the call.
    json::Value v = J(c.json);
    EXPECT_EQ(validRawSwitchConditions(&v), c.valid) << c.json;
  }
  // A null pointer stands for a member that is absent from the record and counts as invalid, just
  // like an empty array.
  EXPECT_FALSE(validRawSwitchConditions(nullptr));
}

// Checks the fit decision alone, without rendering. The refused rows are mostly a valid
// configuration with one member missing, blank or of the wrong kind.
TEST(CanStructureTask, RequiredMembers) {
  struct Case {
    const char* type;
    const char* params;
    bool ok;
  };
  // Empty and absent are not the same thing: SHELL accepts an empty script but not a missing one,
  // whereas SQL refuses empty text. A numeric acId counts as present. Turning on recursionEnabled
  // makes the second connection mandatory. Parameter assignment needs the id that goes with its
  // source, so a dsId does not help when the source is DATABASE. A single SWITCH branch without
  // conditions is fine because it is also the last one. A type outside the list gives false,
  // whatever its params.
  std::vector<Case> cases = {
      {"SQL", R"({"acId": "a", "sql": "x"})", true},
      {"SQL", R"({"acId": 7, "sql": "x"})", true},
      {"SQL", R"({"acId": "a", "sql": ""})", false},
      {"HTTP", R"({"connectionConfig": {"type": "GET", "url": "https://x.example"}, "recursionEnabled": true,
                   "recursionConnectionConfig": {"type": "POST", "url": "https://y.example"}})", true},
      {"HTTP", R"({"connectionConfig": {"type": "GET", "url": "https://x.example"}, "recursionEnabled": true})", false},
      {"HTTP", R"({"connectionConfig": "x"})", false},
      {"LOOP", R"({"loopMode": "ITERATE", "loopProcessDefinitionId": "w", "iterateParams": [{"prop": "p", "type": " "}]})", false},
      {"LOOP", R"({"loopMode": "ITERATE", "loopProcessDefinitionId": "w", "iterateParams": []})", false},
      {"LOOP", R"({"loopMode": "iterate", "loopProcessDefinitionId": "w", "iterateParams": [{"prop": "p", "type": "S"}]})", false},
      {"LOOP", R"({"loopMode": "ITERATE", "iterateParams": [{"prop": "p", "type": "S"}]})", false},
      {"LOOP", R"({"loopMode": "CONDITION", "loopProcessDefinitionId": "w"})", false},
      {"SHELL", R"({"script": ""})", true},
      {"SHELL", R"({})", false},
      {"SWITCH", R"({"switchResult": {"dependTaskList": []}})", false},
      {"SWITCH", R"({"switchResult": {"dependTaskList": [{"nextNode": "a", "combineType": "AND"}]}})", true},
      {"SWITCH", R"({"switchResult": {"dependTaskList": [{"nextNode": "", "combineType": "AND"}]}})", false},
      {"SWITCH", R"({"switchResult": {"dependTaskList": [{"nextNode": "a", "combineType": "XOR"}]}})", false},
      {"SWITCH", R"({"switchResult": {"dependTaskList": [{"nextNode": "a", "combineType": "AND", "conditions": "x"}]}})", false},
      {"DATASET", R"({"datasetId": ""})", false},
      {"PARAMETER_ASSIGNMENT", R"({"dataSourceType": "DATABASE", "dsId": "d", "fieldConfigs": [{"paramName": "a", "fieldName": "b"}]})", false},
      {"PARAMETER_ASSIGNMENT", R"({"dataSourceType": "DATASET", "dsId": "d", "fieldConfigs": []})", false},
      {"PARAMETER_ASSIGNMENT", R"({"dataSourceType": "DATASET", "dsId": "d", "fieldConfigs": ["x"]})", false},
      {"FOO", R"({})", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(canStructureTask(c.type, J(c.params).asObject()), c.ok) << c.type << " " << c.params;
  }
}

// ---- Parameters, layout, template ----

TEST(RenderWorkflowParams, Forms) {
  // An empty `json` text stands for a record that has no globalParams member, which differs from
  // one holding an empty array.
  struct Case {
    const char* json;  // empty: absent
    std::string want;
  };
  // A missing or non-array value gives nil, while an array without any object gives an empty list,
  // so the two remain distinguishable after a rebuild. Value type, default value and parameter
  // type are printed with fallbacks when absent; the other members appear only if stored in a
  // usable form, so a false customize is kept but "yes" for multiple is dropped. Numbers become
  // ExactNumber with their digits as text. Null and nested values take Go's print form, "<nil>"
  // and "map[k:[1]]". The tabs are those of the place in the template.
  std::vector<Case> cases = {
      {"", "nil"},
      {R"({"a": 1})", "nil"},
      {"[]", "[]Param{}"},
      {R"([1, "x"])", "[]Param{}"},
      {R"([{"name": "n", "defaultValue": 10}])",
       "[]Param{\n\t\t\t{Name: \"n\", ValueType: \"STRING\", DefaultValue: ExactNumber(\"10\"), ParamType: \"WORKFLOW\"},\n\t\t}"},
      {R"([{"name": "n"}, {"name": "m", "valueType": "NUMBER", "defaultValue": 12345678901234567890, "description": "说明",
           "optionValue": [1, "a\"b", null], "customize": false, "multiple": true, "freeze": true, "paramType": "LOCAL"}])",
       "[]Param{\n\t\t\t{Name: \"n\", ValueType: \"STRING\", DefaultValue: \"\", ParamType: \"WORKFLOW\"},\n"
       "\t\t\t{Name: \"m\", ValueType: \"NUMBER\", DefaultValue: ExactNumber(\"12345678901234567890\"), "
       "Description: \"说明\", OptionValue: []string{\"1\", \"a\\\"b\", \"<nil>\"}, Customize: false, Multiple: true, "
       "Freeze: true, ParamType: \"LOCAL\"},\n\t\t}"},
      {R"([{"name": "b", "defaultValue": true, "customize": true, "multiple": "yes", "optionValue": []}])",
       "[]Param{\n\t\t\t{Name: \"b\", ValueType: \"STRING\", DefaultValue: true, Customize: true, ParamType: \"WORKFLOW\"},\n\t\t}"},
      {R"([{"name": "o", "defaultValue": {"k": [1]}}])",
       "[]Param{\n\t\t\t{Name: \"o\", ValueType: \"STRING\", DefaultValue: \"map[k:[1]]\", ParamType: \"WORKFLOW\"},\n\t\t}"},
  };
  for (const Case& c : cases) {
    // `*c.json` tests the first character, so an empty text selects the null pointer and anything
    // else is parsed and passed by address.
    json::Value v = *c.json ? J(c.json) : json::Value();
    EXPECT_EQ(renderWorkflowParams(*c.json ? &v : nullptr), c.want) << c.json;
  }
}

// Goes one step further than comparing text: the generated parameter list is run by the
// interpreter and turned back into JSON, to show that the literals mean what the record said.
TEST(Import, ParamsInTheFileEvaluateToTheirValues) {
  TempDir dir;
  json::Object record = recordWith(R"([{"id": "a", "name": "A", "type": "T"}])",
                                   R"(, "globalParams": [{"name": "n", "defaultValue": 10}, {"name": "e"},
                                        {"name": "big", "valueType": "NUMBER", "defaultValue": 12345678901234567890, "customize": true}])");
  Result<ImportResult> r = Import(dir.path(), record);
  ASSERT_TRUE(r.has_value()) << r.error().message();
  // Import only returns this text, and the interpreter reads it from the workspace, so the test
  // has to save it first.
  writeText(dir.file("workflow.go"), r->WorkflowGoSource);
  writeText(dir.file("nodes/a/task.json"), R"({"id": "a", "name": "A", "type": "T"})");
  Result<wfdsl::Workflow> wf = wfdsl::ExecuteWorkflow(dir.path());
  ASSERT_TRUE(wf.has_value()) << wf.error().message() << "\n" << r->WorkflowGoSource;
  ASSERT_EQ(wf->Params.size(), 3u);
  // The rebuilt form fills in the members the record left out, such as an empty description and
  // false flags. The default 10 stays a number although its type falls back to STRING, and the
  // twenty-digit value keeps all its digits.
  json::Array params = buildGlobalParams(wf->Params);
  EXPECT_EQ(json::encode(json::Value(params)),
            R"([{"customize":false,"defaultValue":10,"description":"","freeze":false,"multiple":false,"name":"n","optionValue":[],"paramType":"WORKFLOW","valueType":"STRING"},)"
            R"({"customize":false,"defaultValue":"","description":"","freeze":false,"multiple":false,"name":"e","optionValue":[],"paramType":"WORKFLOW","valueType":"STRING"},)"
            R"({"customize":true,"defaultValue":12345678901234567890,"description":"","freeze":false,"multiple":false,"name":"big","optionValue":[],"paramType":"WORKFLOW","valueType":"NUMBER"}])");
}

TEST(ParseLayout, SourcesAndNumbers) {
  // The top-level locations object is present but empty, so the positions inside the definition
  // are used instead of an empty layout.
  json::Object defOnly = J(R"({"locations": {}, "processDefinitionJson": {"locations": {
      "b": {"x": 1.5, "y": "2e1"}, "a": {"x": "x", "y": true}, "c": [1]}}})")
                             .asObject();
  // Numeric text is parsed, so "2e1" becomes 20. The text "x" and the boolean both give 0, which
  // still leaves a with an entry, while c is dropped because its value is an array and not an
  // object.
  Layout want = {{"a", {0, 0}}, {"b", {1.5, 20}}};
  EXPECT_EQ(parseLayout(defOnly), want);
  // Locations stored as text are not parsed a second time; they give an empty layout and no error.
  EXPECT_TRUE(parseLayout(J(R"({"locations": "[]"})").asObject()).empty());
}

// Pins the fixed text of the file with nothing filled in but a name, so a change to the header
// comment or the frame shows up here and not only in the golden files.
TEST(RenderWorkflowFile, Template) {
  std::string want =
      "// 本文件由 pivrawf 生成，是工作流结构（节点 + 依赖）的事实源。\n"
      "// 修改后执行 pivrawf export 验证，再 pivrawf save-draft / save 保存。\n"
      "//\n"
      "// 节点源文件约定:\n"
      "//   DATAFLOW/DB_DATAFLOW 节点 -> nodes/<节点ID>/etl.go      (pivraetl DSL，可附 *.sql)\n"
      "//   PYTHON 节点              -> nodes/<节点ID>/script.py    (脚本正文)\n"
      "//                               nodes/<节点ID>/python.json  (服务端字段透传，勿手改)\n"
      "//   RAW 透传节点             -> nodes/<节点ID>/task.json    (完整 TaskNode JSON)\n"
      "package main\n"
      "\n"
      "import . \"pivrawf/wfdsl\"\n"
      "\n"
      "func DefineWorkflow() Workflow {\n"
      "\treturn Workflow{\n"
      "\t\tName:   \"名\\\"称\",\n"
      "\t\tParams: nil,\n"
      "\t\tNodes:  []*WfNode{},\n"
      "\t}\n"
      "}\n";
  // The quote in the name must come out escaped, or it would end the Go string early. With no
  // statements and no variables the function body goes straight to its return.
  EXPECT_EQ(renderWorkflowFile("名\"称", "", "nil", {}), want);
}

// ---- Failures ----

TEST(Import, Failures) {
  // `message` is only the start of the expected error, so a case can leave out a tail that comes
  // from another check.
  struct Case {
    const char* name;
    std::string record;
    std::string message;
  };
  // Ends right before the list of outputs. A case adds the array and then "}}", which closes
  // params and the task.
  const std::string py = R"({"id": "py", "name": "P", "type": "SECURE_PYTHON", "params": {"outputDatasets": )";
  // An id must be text, so the number 5 counts as missing. The name is then shown in print form,
  // "<nil>" when absent and 12 for a number. A repeated id is blamed on the second task, M, not on
  // the first. Python outputs without an id are named by position starting at 1, so the first in
  // the list is output1.
  std::vector<Case> cases = {
      {"no definition", R"({"name": "w"})", "工作流中没有任务节点"},
      {"tasks not an array", R"({"processDefinitionJson": {"tasks": {}}})", "工作流中没有任务节点"},
      {"no tasks", R"({"processDefinitionJson": {"tasks": []}})", "工作流中没有任务节点"},
      {"missing id", R"({"processDefinitionJson": {"tasks": [{"name": "订单", "type": "SQL"}]}})",
       "任务节点缺少 id: 订单"},
      {"missing id and name", R"({"processDefinitionJson": {"tasks": [{"id": 5}]}})", "任务节点缺少 id: <nil>"},
      {"numeric name", R"({"processDefinitionJson": {"tasks": [{"name": 12}]}})", "任务节点缺少 id: 12"},
      {"unsafe id", R"({"processDefinitionJson": {"tasks": [{"id": "../x", "name": "N", "type": "SQL"}]}})",
       "无法导入任务节点 \"N\": "},
      {"id with a slash", R"({"processDefinitionJson": {"tasks": [{"id": "a/b", "name": "N"}]}})",
       "无法导入任务节点 \"N\": "},
      {"duplicate id",
       R"({"processDefinitionJson": {"tasks": [{"id": "a", "name": "N"}, {"id": "a", "name": "M"}]}})",
       "无法导入任务节点 \"M\": 任务节点 id 重复: \"a\""},
      {"cycle",
       R"({"processDefinitionJson": {"tasks": [{"id": "a", "name": "A", "preTasks": ["B"]}, {"id": "b", "name": "B", "preTasks": ["A"]}]}})",
       "工作流依赖存在环，无法导入"},
      {"python output without id", R"({"processDefinitionJson": {"tasks": [)" + py + R"([{"outputDsName": "o"}]}}]}})",
       "Python 节点 \"py\" 的 output1 缺少稳定内部 ID；请重新执行 pivrawf edit 获取稳定且唯一的输出映射"},
      {"python output names repeat",
       R"({"processDefinitionJson": {"tasks": [)" + py +
           R"([{"id": "a", "outputDsName": "o"}, {"id": "b", "outputDsName": "o"}]}}]}})",
       "Python 节点 \"py\" 的输出数据集名称 \"o\" 重复（output1 与 output2）；名称必须唯一以保持稳定 slot 映射"},
      {"python unbound append output",
       R"({"processDefinitionJson": {"tasks": [)" + py + R"([{"id": "a", "outputDsName": "o", "updateMode": "APPEND"}]}}]}})",
       "[output_lifecycle.bootstrap_required] Python 节点 \"py\" 的 output1 未绑定 dsId，不能在首次创建步骤使用 "
       "updateMode=APPEND；先以 OVERWRITE 创建并取得唯一 dsId，再用 expected-old 切换增量模式"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Result<ImportResult> r = Import(dir.path(), J(c.record).asObject());
    ASSERT_FALSE(r.has_value()) << c.name;
    // Matching by prefix leaves the wording of the node id check out of this test, since those two
    // expected texts stop at the colon.
    EXPECT_TRUE(r.error().message().starts_with(c.message)) << c.name << ": " << r.error().message();
  }
}

TEST(Import, FailsBeforeWritingWhenALaterTaskIsBad) {
  TempDir dir;
  // The first task is fine on its own and would be written if tasks were checked one by one. The
  // second has no id, so the import must fail.
  json::Object record = recordWith(R"([{"id": "a", "name": "A", "type": "T"}, {"name": "B"}])");
  ASSERT_FALSE(Import(dir.path(), record).has_value());
  // Not even the parent directory may exist, which shows that the ids of all tasks are checked
  // before the first node file is written.
  EXPECT_FALSE(exists(dir.file("nodes")));
}

TEST(Import, RefusesALinkedNodeDirectory) {
  TempDir dir;
  TempDir elsewhere;
  // The parent is a real directory and only nodes/a is a link, so the refusal must come from
  // checking the node's own path.
  stdfs::create_directory(dir.file("nodes"));
  stdfs::create_directory_symlink(elsewhere.path(), dir.file("nodes/a"));
  Result<ImportResult> r = Import(dir.path(), recordWith(R"([{"id": "a", "name": "A", "type": "T"}])"));
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().message(), "无法导入任务节点 \"A\": 节点路径不能使用符号链接: " + dir.file("nodes/a"));
  // An error alone would not prove enough: the target must also be empty, so the link was noticed
  // before anything was written through it.
  EXPECT_TRUE(stdfs::is_empty(elsewhere.path()));
}

// ---- Round trip: import, evaluate, build ----

// Imports a record into a fresh workspace, evaluates workflow.go with the
// interpreter and builds the definition from it and the node files, as
// export does.
struct RoundTrip {
  // Serves as staging directory for the import and then as workspace for evaluation and build, so
  // the node files are used exactly where Import put them.
  TempDir ws;
  // Kept as a member because the build context points at its maps and its lambda reads its
  // dataflows, and because the tests look at it afterwards.
  ImportResult imported;
  BuildResult built;
  // The directories for which the builder asked for ETL actions, in the order of the calls.
  std::vector<std::string> exportedDirs;
  // Counts the ids the builder had to make up. It stays 0 when each id it needs comes from the
  // import.
  int generated = 0;

  // Returns void so that ASSERT can be used. A failure in here ends only this function, so callers
  // wrap the call in ASSERT_NO_FATAL_FAILURE to keep from reading a result that was never filled.
  void run(const json::Object& record) {
    Result<ImportResult> r = Import(ws.path(), record);
    ASSERT_TRUE(r.has_value()) << r.error().message();
    // The move comes before the context is set up, so the pointers taken below refer to the member
    // and not to the local result.
    imported = std::move(*r);
    writeText(ws.file("workflow.go"), imported.WorkflowGoSource);
    Result<wfdsl::Workflow> wf = wfdsl::ExecuteWorkflow(ws.path());
    ASSERT_TRUE(wf.has_value()) << wf.error().message() << "\n" << imported.WorkflowGoSource;

    BuildContext ctx;
    ctx.workspaceDir = ws.path();
    // Records made by the tests may have no id of their own; they build with an empty one.
    ctx.ownProcessID = record.find("id") != nullptr ? stringValue(record.find("id")) : "";
    ctx.nodeDataflows = &imported.NodeDataflows;
    // The counter makes invented ids predictable, and a call leaves its mark in `generated`.
    ctx.generateID = [this] { return "generated-" + std::to_string(++generated); };
    // Takes the place of running etl.go: it returns the actions found at import, matched by the
    // last part of the directory, which is the node id. For nodes/dbdf_sum that is dbdf_sum. An
    // unknown directory is an error, so a wrong path cannot pass as an empty dataflow.
    ctx.exportActions = [this](const std::string& dir) -> Result<json::Array> {
      exportedDirs.push_back(dir);
      for (const ImportedDataflow& d : imported.Dataflows) {
        if (stdfs::path(dir).filename() == d.NodeID) return d.Actions;
      }
      return fail(Error("no dataflow for " + dir));
    };
    ctx.savedLayout = &imported.Layout;
    Result<BuildResult> b = Build(&*wf, ctx);
    ASSERT_TRUE(b.has_value()) << b.error().message() << "\n" << imported.WorkflowGoSource;
    built = std::move(*b);
  }
};

// An absent member prints as <absent>, without quotes, which no JSON value encodes to. Comparing
// two results therefore tells a missing member from null or from an empty text.
std::string E(const json::Value* v) { return v == nullptr ? "<absent>" : json::encode(*v); }

TEST(ImportRoundTrip, EveryTaskTypeBuildsBackToTheServerTasks) {
  json::Object record = loadRecord("every_type.json");
  RoundTrip rt;
  ASSERT_NO_FATAL_FAILURE(rt.run(record));
  const json::Object& definition = record.find("processDefinitionJson")->asObject();

  EXPECT_EQ(rt.built.WorkflowName, "订单日报 \"v2\"");
  ASSERT_TRUE(rt.built.GlobalParams.has_value());
  EXPECT_EQ(json::Value(*rt.built.GlobalParams), *definition.find("globalParams"));

  // The pointers go into `record`, which outlives the map and is not changed after this.
  std::map<std::string, const json::Object*> serverTasks;
  for (const json::Value& t : definition.find("tasks")->asArray()) {
    serverTasks[t.asObject().find("id")->asString()] = &t.asObject();
  }
  ASSERT_EQ(rt.built.Tasks.size(), serverTasks.size());

  // Members of the server task that the builder does not own and leaves to
  // the three-way merge on save.
  const std::map<std::string, std::set<std::string>> notOwned = {{"py_score", {"taskInstancePriority"}}};
  std::vector<std::string> builtOrder;
  for (const json::Value& t : rt.built.Tasks) {
    const json::Object& task = t.asObject();
    std::string id = task.find("id")->asString();
    builtOrder.push_back(id);
    // This must stop the test before the lookup below, because operator[] on an unknown id would
    // insert a null pointer that is then dereferenced.
    ASSERT_TRUE(serverTasks.contains(id)) << id;
    const json::Object& server = *serverTasks[id];
    // The comparison runs in both directions. This loop catches members that were added or
    // changed, and the next one collects members the server has but the built task lacks.
    for (const json::Member& m : task) {
      EXPECT_EQ(E(&m.value), E(server.find(m.key))) << id << "." << m.key;
    }
    std::set<std::string> missing;
    for (const json::Member& m : server) {
      if (!task.contains(m.key)) missing.insert(m.key);
    }
    auto it = notOwned.find(id);
    // Nodes without an entry in the table must lack nothing, hence the empty set as the fallback.
    EXPECT_EQ(missing, it == notOwned.end() ? std::set<std::string>{} : it->second) << id;
  }
  // Tasks come back in statement order: topological, stable.
  std::vector<std::string> wantOrder = {"dataflow_orders", "dbdf_sum",     "sql_load",    "http_notify", "http_token",
                                        "shell_clean",     "dataset_sync", "param_assign", "switch_route", "loop_each",
                                        "sub_report",      "py_score",     "raw_dep"};
  // Comparing the full sequence also rules out a task built twice, which the equal counts and the
  // id lookup alone would let through.
  EXPECT_EQ(builtOrder, wantOrder);

  // The Dataflow nodes keep their dataflow ids and ETL actions; no id was
  // invented.
  EXPECT_EQ(rt.generated, 0);
  ASSERT_EQ(rt.built.Dataflows.size(), 2u);
  EXPECT_EQ(rt.built.Dataflows[0].DataflowID, "df-001");
  EXPECT_EQ(rt.built.Dataflows[0].Type, "DATAFLOW");
  EXPECT_EQ(json::encode(json::Value(rt.built.Dataflows[0].Actions)),
            R"([{"id":"a1","limit":12345678901234567890,"type":"INPUT"}])");
  EXPECT_EQ(rt.built.Dataflows[1].DataflowID, "df-002");
  EXPECT_EQ(rt.built.Dataflows[1].Type, "DB_DATAFLOW");
  // The actions are requested once for each Dataflow node, in statement order, and with the path
  // inside the workspace.
  EXPECT_EQ(rt.exportedDirs, (std::vector<std::string>{rt.ws.file("nodes/dataflow_orders"), rt.ws.file("nodes/dbdf_sum")}));

  // Saved positions come back; the others are computed.
  EXPECT_EQ(E(rt.built.Locations.get("dbdf_sum")->get("x")), "460.5");
  EXPECT_EQ(E(rt.built.Locations.get("dataflow_orders")->get("y")), "160");
}

// The unusual forms evaluate and build too; the builder normalises what the
// DSL owns (the method's letter case, the follow-up body as text).
TEST(ImportRoundTrip, EdgeFormsEvaluateAndBuild) {
  RoundTrip rt;
  ASSERT_NO_FATAL_FAILURE(rt.run(loadRecord("edge_forms.json")));
  ASSERT_EQ(rt.built.Tasks.size(), 6u);
  const json::Object& http = rt.built.Tasks[0].asObject();
  EXPECT_EQ(E(http.find("params")->get("connectionConfig")->get("type")), R"("POST")");
  // The cookie is back in the built task although the golden test insists that "c=1" does not
  // appear in workflow.go, so it has to come from the node's files.
  EXPECT_EQ(E(http.find("params")->get("connectionConfig")->get("headers")), R"({"Cookie":"c=1","a":"1","b":"2"})");
  // The follow-up body comes back as the text "7", with quotes.
  EXPECT_EQ(E(http.find("params")->get("recursionConnectionConfig")->get("body")), R"("7")");
  // The expected side is a raw literal, so its backslashes are JSON escapes. The type really
  // contains a carriage return, a line feed and a tab, and they survive both the Go comment and
  // the rebuild.
  EXPECT_EQ(E(rt.built.Tasks[2].asObject().find("type")), R"("WEIRD\r\n\tx := 1")");
  // Present but empty: the record's empty list was written as []Param{} and not as nil, so the
  // rebuilt definition still has the list.
  ASSERT_TRUE(rt.built.GlobalParams.has_value());
  EXPECT_TRUE(rt.built.GlobalParams->empty());
}

// Each case is imported, evaluated and built on its own; the built task must
// equal the server's in full (the builder keeps a task.json base for these).
TEST(ImportRoundTrip, StructuredEdgeFormsKeepTheirTasks) {
  struct Case {
    const char* name;
    const char* task;
  };
  // The tasks are compared whole, so they spell out even empty members such as preTasks and
  // preTaskScheduleTypes. They cover forms that are easily normalised by accident: a body that is
  // not JSON next to one that is JSON inside a string, an empty script, and a loop limit of 2, the
  // smallest non-zero value accepted.
  std::vector<Case> cases = {
      {"HTTP with a text body, a follow-up request and a timeout",
       R"({"id": "h", "name": "H", "type": "HTTP", "desc": "d",
           "params": {"connectionConfig": {"type": "GET", "url": "http://x.example/a?q=1", "headers": {"token": "t-1"},
                                           "parameters": {}, "body": "not json {", "authentication": {"type": "ApiKey", "name": "k", "value": "v"}},
                      "recursionEnabled": true, "recursionInterval": 15,
                      "recursionConnectionConfig": {"type": "POST", "url": "http://x.example/b", "headers": {}, "parameters": {"page": "2"}, "body": "{\"n\": 1}"}},
           "retryEnabled": true, "maxRetryTimes": 1, "retryInterval": 7,
           "taskTimeoutParameter": {"enable": true, "strategy": "FAILED", "duration": 5, "timeUnit": "MINUTES"},
           "preTasks": [], "preTaskScheduleTypes": []})"},
      {"Loop in condition mode",
       R"({"id": "l", "name": "L", "type": "LOOP", "desc": "",
           "params": {"loopMode": "CONDITION", "loopProcessDefinitionId": "w2", "loopProcessName": "W2", "iterateParams": [],
                      "subProcessParams": [], "subProcessDynamicParams": [{"name": "d", "value": "1", "valueType": "STRING", "paramType": "DYNAMIC", "multiple": false}],
                      "continueOnError": false, "maxLoopTimes": 2,
                      "conditionConfig": {"combineType": "OR", "conditions": [{"filterType": "EQ", "fdType": "STRING", "filterValue": [{"v": "a", "type": "STRING"}], "withoutNull": true, "filterCategory": "PARAM", "paramType": "DYNAMIC_PARAM", "paramValue": "[DYNAMIC_PARAMS.d]"}]}},
           "preTasks": [], "preTaskScheduleTypes": []})"},
      {"Shell with its own resources",
       R"({"id": "s", "name": "S", "type": "SHELL", "desc": "", "params": {"script": "", "k8sConfig": {"resources": {"cpu": 4, "memory": 16}}},
           "preTasks": [], "preTaskScheduleTypes": []})"},
      {"Parameter assignment from a dataset",
       R"({"id": "p", "name": "P", "type": "PARAMETER_ASSIGNMENT", "desc": "",
           "params": {"dataSourceType": "DATASET", "sql": "select v from t", "dsId": "ds-1", "dsName": "t", "dirPath": [{"dirId": "1", "dirName": "a"}], "displayType": "TABLE",
                      "fieldConfigs": [{"paramName": "v", "dataResultType": "LIST", "fieldName": "v", "valueType": "STRING", "defaultValue": "x"}]},
           "preTasks": [], "preTaskScheduleTypes": []})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json::Object record = J(std::string(R"({"name": "w", "processDefinitionJson": {"tasks": [)") + c.task + "]}}").asObject();
    // A new workspace for each case, so a task.json from an earlier case cannot serve as the base
    // for this one.
    RoundTrip rt;
    ASSERT_NO_FATAL_FAILURE(rt.run(record));
    ASSERT_EQ(rt.built.Tasks.size(), 1u);
    // Comparing the encoded texts covers both directions at once, since an added, lost or changed
    // member alters the text, and a failure prints both tasks in full.
    EXPECT_EQ(json::encode(rt.built.Tasks[0]),
              json::encode(record.find("processDefinitionJson")->get("tasks")->asArray()[0]));
  }
}

}  // namespace
}  // namespace pivrawf::wfexport
