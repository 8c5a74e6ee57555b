/*
 * These tests pin down how task JSON becomes Go configuration literals and how a node's files are
 * laid out on disk. The rendering tests compare exact strings, then one round trip puts the
 * literals into a workflow.go source and runs it through the interpreter, so a literal must both
 * look right and evaluate back to the same configuration. The writer tests use a temporary
 * workspace and check file names, contents and permission bits under nodes/<id>. Rendering and
 * writing are separate calls that share only the task, so the HTTP body test runs both on the same
 * task to prove that they name the same body file.
 */
#include "wfexport/node_import.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "base/strings.h"
#include "base/test_support.h"
#include "wfdsl/runner.h"
#include "wfexport/render_go.h"

namespace pivrawf::wfexport {
namespace {

using testutil::modeOf;
using testutil::readText;
using testutil::TempDir;

// Both names are references to the parser functions, which keeps the many inline JSON literals
// below short.
const auto& J = testutil::parseJSON;
const auto& O = testutil::parseObject;
// The task must have a params object, because the lookup result is dereferenced directly. The
// returned reference points into the task, so the task has to outlive it; the tests keep the task
// in a named variable for that reason.
const json::Object& paramsOf(const json::Object& task) { return task.find("params")->asObject(); }

// Using lstat makes a symbolic link count as existing even when its target does not, so a stray
// link at a path that should be empty is noticed. An lstat failure of whatever kind reads as
// absent.
bool exists(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}

// ---- Text helpers ----

TEST(RenderGo, ScalarsAndTexts) {
  struct Case {
    std::string json;  // empty: absent
    std::string scalar;
    std::string text;
  };
  // An absent member and a JSON null both give an empty Go string. Numbers keep their source
  // digits, so 0.10 does not become 0.1. Arrays and objects take the form Go prints for slices and
  // maps, with null inside them as <nil> and map keys sorted: b before a in the input comes out as
  // a, then b.
  std::vector<Case> cases = {
      {"", R"("")", ""},
      {"null", R"("")", ""},
      {"true", "true", "true"},
      {"10", R"(ExactNumber("10"))", "10"},
      {"0.10", R"(ExactNumber("0.10"))", "0.10"},
      {R"("a\"b\n中")", R"("a\"b\n中")", "a\"b\n中"},
      {R"([1,"x",null])", R"("[1 x <nil>]")", "[1 x <nil>]"},
      {R"({"b":2,"a":{"c":true}})", R"("map[a:map[c:true] b:2]")", "map[a:map[c:true] b:2]"},
  };
  for (const Case& c : cases) {
    json::Value v = c.json.empty() ? json::Value() : J(c.json);
    // A null pointer stands for the absent member. The pointer otherwise refers to v, which lives
    // until the end of the iteration.
    const json::Value* p = c.json.empty() ? nullptr : &v;
    EXPECT_EQ(renderGoScalar(p), c.scalar) << c.json;
    EXPECT_EQ(stringValue(p), c.text) << c.json;
  }
  EXPECT_EQ(formatFloat(0.5), "0.5");
  EXPECT_EQ(formatFloat(2), "2");
  // Large values switch to exponent form, as Go's default float formatting does from 1e21 upwards.
  EXPECT_EQ(formatFloat(1e21), "1e+21");
  // The cast to a const reference turns the temporary into something whose address can be taken;
  // it stays alive until the full expression ends. Conversion drops the fraction towards zero, so
  // 3.9 gives 3 and -2.5 gives -2, not -3. Numeric text is converted too, and text that is no
  // number gives 0.
  EXPECT_EQ(toInt(&(const json::Value&)J("3.9")), 3);
  EXPECT_EQ(toInt(&(const json::Value&)J("-2.5")), -2);
  EXPECT_EQ(toInt(&(const json::Value&)J(R"("7")")), 7);
  EXPECT_EQ(toInt(&(const json::Value&)J(R"("x")")), 0);
  // 1e400 is beyond the range of a double, and the expected result is 0 rather than infinity.
  EXPECT_EQ(toFloat(&(const json::Value&)J("1e400")), 0);
}

// ---- Literal layouts ----

TEST(RenderStructuredConfig, BlockLayoutWithCommonTrailingFields) {
  json::Object task = O(R"({"type":"SQL","desc":"每日","retryEnabled":true,"maxRetryTimes":3,"retryInterval":2,
      "taskTimeoutParameter":{"enable":true,"duration":40},
      "params":{"cnId":"c1","acId":"a1","sql":"select 1","preSqlList":["set a=1"],"postSqlList":null}})");
  StructuredConfig c = renderStructuredConfig("SQL", task, paramsOf(task));
  EXPECT_EQ(c.constructor, "SQLNode");
  // The SQL text itself does not appear in the literal, only the name of the file that holds it. A
  // null postSqlList is written as an empty slice, not left out. The shared fields follow the
  // type's own fields in the order Retry, TimeoutMinutes, Desc.
  EXPECT_EQ(c.config,
            "SQLConfig{\n\t\tConnID: \"c1\",\n\t\tAccountID: \"a1\",\n\t\tSQLFile: \"query.sql\",\n\t\tPreSQL: "
            "[]string{\"set a=1\"},\n\t\tPostSQL: []string{},\n\t\tRetry: RetryConfig{Max: 3, IntervalMinutes: 2},\n"
            "\t\tTimeoutMinutes: 40,\n\t\tDesc: \"每日\",\n\t}");

  // Retry switched off or zero times, and a disabled timeout, write nothing.
  json::Object quiet = O(R"({"retryEnabled":false,"maxRetryTimes":3,"taskTimeoutParameter":{"enable":false,"duration":5}})");
  EXPECT_TRUE(renderRetryTimeout(quiet).empty());
  EXPECT_TRUE(renderRetryTimeout(O(R"({"retryEnabled":true,"maxRetryTimes":0})")).empty());

  // Shell resources are written whenever they exist, defaults included.
  json::Object shell = O(R"({"params":{"k8sConfig":{"resources":{"cpu":1,"memory":2}}}})");
  EXPECT_EQ(renderStructuredConfig("SHELL", shell, paramsOf(shell)).config,
            "ShellConfig{\n\t\tScriptFile: \"script.sh\",\n\t\tCPU: 1,\n\t\tMemoryGB: 2,\n\t}");
  json::Object bare = O(R"({"params":{}})");
  // With no resources in the params, the CPU and MemoryGB lines are absent altogether instead of
  // being written as zero.
  EXPECT_EQ(renderStructuredConfig("SHELL", bare, paramsOf(bare)).config,
            "ShellConfig{\n\t\tScriptFile: \"script.sh\",\n\t}");

  // The task still says SQL, so this shows that the type argument decides the constructor, not the
  // task's own type member. A type without a structured form gets RawTask and an empty config.
  StructuredConfig raw = renderStructuredConfig("CONDITIONS", task, paramsOf(task));
  EXPECT_EQ(raw.constructor, "RawTask");
  EXPECT_EQ(raw.config, "");
  // A dataflow config uses only the shared fields and stays on one line. The params of the SQL
  // task leave no trace in it, and an empty task gives an empty literal.
  EXPECT_EQ(renderDataflowConfig(O("{}")), "DataflowConfig{}");
  EXPECT_EQ(renderDataflowConfig(task),
            "DataflowConfig{Desc: \"每日\", Retry: RetryConfig{Max: 3, IntervalMinutes: 2}, TimeoutMinutes: 40}");
}

TEST(RenderStructuredConfig, HTTPLeavesSecretsOutAndSortsMaps) {
  json::Object task = O(R"({"type":"HTTP","params":{
      "connectionConfig":{"type":"POST","url":"https://api.example.com/v1",
        "headers":{"X-Trace":"1","Authorization":"Bearer s3cr3t","Accept":"json","X-Api-Key":"k"},
        "parameters":{"b":"2","access_token":"t","a":1},"body":""},
      "recursionEnabled":false,"recursionInterval":0}})");
  StructuredConfig c = renderStructuredConfig("HTTP", task, paramsOf(task));
  // Authorization, X-Api-Key and access_token are dropped by name, and the remaining entries are
  // sorted by key so that the output is stable. The numeric query value 1 becomes the string "1",
  // as the Go map holds strings. The disabled recursion and its zero interval add no fields, while
  // the empty body still gets a file name.
  EXPECT_EQ(c.config,
            "HTTPConfig{\n\t\tHTTPConnection: HTTPConnection{\n\t\tMethod: \"POST\",\n\t\tURL: "
            "\"https://api.example.com/v1\",\n\t\tHeaders: map[string]string{\"Accept\": \"json\", \"X-Trace\": \"1\"},"
            "\n\t\tQuery: map[string]string{\"a\": \"1\", \"b\": \"2\"},\n\t\tBodyFile: \"body.txt\",\n\t},\n\t}");
  EXPECT_EQ(c.config.find("s3cr3t"), std::string::npos);
}

TEST(RenderPythonConfig, DefaultsAreLeftOut) {
  json::Object task = O(R"({"params":{"k8sConfig":{"resources":{"cpu":1,"memory":2}}}})");
  // One CPU and two units of memory are the Python defaults and vanish here, although the Shell
  // test above expects the same numbers to be written.
  EXPECT_EQ(renderPythonConfig(task, paramsOf(task)), "PythonConfig{}");
  json::Object half = O(R"({"params":{"k8sConfig":{"resources":{"cpu":0.5,"memory":2}},"inputDatasets":[{"dsId":""}]}})");
  // Each resource is compared with its default separately: 0.5 differs and is written, 2 does not
  // and is left out. The input dataset with an empty ID is dropped, and so no input list remains.
  EXPECT_EQ(renderPythonConfig(half, paramsOf(half)), "PythonConfig{\n\t\tCPU: 0.5,\n\t}");
  json::Object outputs = O(R"({"params":{"outputDatasets":[{"id":"s1","outputDsName":"a"},"x",{"dataSource":{"name":"b"}}]}})");
  // The bare string between the two outputs is skipped rather than failing the render. The last
  // output has no outputDsName, so its name comes from dataSource.name.
  EXPECT_EQ(renderPythonConfig(outputs, paramsOf(outputs)),
            "PythonConfig{\n\t\tOutputs: []PythonOutput{\n\t\t\t{SlotID: \"s1\", Name: \"a\"},\n\t\t\t{Name: \"b\"},\n"
            "\t\t},\n\t}");
}

TEST(RenderPythonOutput, FieldsAndFallbacks) {
  struct Case {
    std::string output;
    std::string want;
  };
  // IDs are trimmed, so " s1 " becomes "s1", and empty primary keys are removed. A known update
  // mode such as OVERWRITE is written as a Go constant, while MERGE stays a quoted string. The
  // second case takes the name, dataset ID and parent directory from dataSource because the outer
  // members are missing.
  std::vector<Case> cases = {
      {R"({"id":" s1 ","outputDsName":"x","dsId":" d1 ","dataSource":{"created":true},"parentDirId":"p",
          "updateMode":"OVERWRITE","primaryKeys":["k",""],"outputDsDesc":"说明"})",
       R"({SlotID: "s1", Name: "x", DatasetID: "d1", Created: true, ParentDirID: "p", UpdateMode: UpdateModeOVERWRITE, PrimaryKeys: []string{"k"}, Desc: "说明"})"},
      {R"({"dataSource":{"name":"n","dsId":"d2","parentDirId":"p2"},"updateMode":"MERGE","primaryKeys":[]})",
       R"({Name: "n", DatasetID: "d2", ParentDirID: "p2", UpdateMode: "MERGE"})"},
      // created without an id says nothing.
      {R"({"outputDsName":"x","dataSource":{"created":true}})", R"({Name: "x"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(renderPythonOutput(O(c.output)), c.want) << c.output;
}

// ---- Round trip through the interpreter ----

// Renders each task's configuration into a workflow.go and evaluates it:
// the literals must be valid Go that gives back the same configuration.
TEST(RenderedConfigs, EvaluateBackToTheSameConfiguration) {
  // This is JSON text, not the final string: the JSON parser decodes the escapes first, then the
  // renderer has to quote the quotes, backslash, newline, tab and control character again for Go.
  // The expected Desc further down is the decoded form.
  const char* tricky = R"(a \"q\" \\ back\nline\ttab 中文 \u0001)";
  // The order matters, since the checks below address the evaluated nodes by position: the SQL
  // task is node 0 and the parameter assignment is node 6.
  std::vector<json::Object> tasks = {
      O(std::string(R"({"id":"sql_1","type":"SQL","desc":")") + tricky + R"(","retryEnabled":true,"maxRetryTimes":2,
          "retryInterval":3,"taskTimeoutParameter":{"enable":true,"duration":15},
          "params":{"cnId":"c1","acId":"a1","preSqlList":["p1","p2"],"postSqlList":[]}})"),
      O(R"({"id":"http_1","type":"HTTP","params":{
          "connectionConfig":{"type":"POST","url":"https://h.example/x?a=1","headers":{"Authorization":"x","A":"1"},
            "parameters":{"q":"v"},"body":"{\"k\": 1}"},
          "recursionEnabled":true,"recursionInterval":7,
          "recursionConnectionConfig":{"type":"GET","url":"https://h.example/next","headers":{},"parameters":{},"body":""}}})"),
      O(R"({"id":"loop_1","type":"LOOP","params":{"loopMode":"CONDITION","loopProcessDefinitionId":"wf9",
          "loopProcessName":"子流程","iterateParams":[{"prop":"p","value":"v","type":"STRING","multiple":true}],
          "subProcessParams":[{"name":"n","value":"1","valueType":"NUMBER","paramType":"WORKFLOW","multiple":false}],
          "subProcessDynamicParams":[],"continueOnError":true,"maxLoopTimes":20,
          "conditionConfig":{"combineType":"OR","conditions":[{"filterType":"EQ","fdType":"STRING",
            "filterValue":[{"v":"x","type":"CONSTANT"}],"withoutNull":true,"filterCategory":"PARAM",
            "paramType":"WORKFLOW","paramValue":"[WORKFLOW_PARAMS.p]"}]}}})"),
      O(R"({"id":"sh_1","type":"SHELL","params":{"script":"echo","k8sConfig":{"resources":{"cpu":2,"memory":4.5}},
          "imageId":"img"}})"),
      O(R"({"id":"sw_1","type":"SWITCH","params":{"switchResult":{"dependTaskList":[
          {"nextNode":"a","combineType":"AND","conditions":[{"filterType":"GT","fdType":"NUMBER",
            "filterValue":[{"v":"3","type":"CONSTANT"}],"filterCategory":"PARAM","paramType":"WORKFLOW","paramValue":"x"}]},
          {"nextNode":"b","combineType":"AND","conditions":[]}]}}})"),
      O(R"({"id":"ds_1","type":"DATASET","params":{"datasetId":"d1","datasetName":"名","dbAccount":"acc","dbType":"MYSQL",
          "dirPath":[{"dirId":"1","dirName":"根"}],"displayType":"T","schemaSql":"create","uniformResourceType":"U",
          "updateSql":"update"}})"),
      O(R"({"id":"pa_1","type":"PARAMETER_ASSIGNMENT","params":{"dataSourceType":"DATASET","dsId":"d","dsName":"n",
          "dirPath":null,"displayType":"D","fieldConfigs":[
            {"paramName":"p1","dataResultType":"FIRST","fieldName":"f1","valueType":"NUMBER","defaultValue":10},
            {"paramName":"p2","dataResultType":"ALL","fieldName":"f2","valueType":"STRING","defaultValue":"s"},
            {"paramName":"p3","fieldName":"f3"}]}})"),
  };
  std::string body;
  std::string nodes;
  int k = 0;
  for (const json::Object& t : tasks) {
    // Variables are numbered from one, so n1 holds node 0. The SQL task yields a line of the form
    // n1 := SQLNode("sql_1", "名", SQLConfig{...}).
    std::string var = "n" + std::to_string(++k);
    StructuredConfig c = renderStructuredConfig(t.find("type")->asString(), t, paramsOf(t));
    body += "\t" + var + " := " + c.constructor + "(" + str::quote(t.find("id")->asString()) + ", \"名\", " + c.config +
            ")\n";
    nodes += (nodes.empty() ? "" : ", ") + var;
  }
  json::Object py = O(R"({"id":"py_1","desc":"d","retryEnabled":true,"maxRetryTimes":1,"retryInterval":0,
      "params":{"inputDatasets":[{"dsId":"in1"},{"dsId":"in2"}],"imageId":"im","k8sConfig":{"resources":{"cpu":0.5,"memory":8}},
      "outputDatasets":[{"id":"s1","outputDsName":"o1","dsId":"d1","dataSource":{"created":true},"parentDirId":"p",
        "updateMode":"APPEND","primaryKeys":["k1","k2"],"outputDsDesc":"od"},
        {"outputDsName":"o2","updateMode":"CUSTOM"}]}})");
  // Python and dataflow nodes have render functions of their own that return just the literal, so
  // the constructor names are written here by hand.
  body += "\tpy := PythonNode(\"py_1\", \"p\", " + renderPythonConfig(py, paramsOf(py)) + ")\n";
  json::Object df = O(R"({"desc":"流","taskTimeoutParameter":{"enable":true,"duration":9}})");
  body += "\tdf := DataflowNode(\"df_1\", \"d\", " + renderDataflowConfig(df) + ")\n";
  // The dot import lets the rendered literals use names such as SQLConfig and RetryConfig without
  // a package prefix, which is how the renderer writes them.
  std::string source = "package main\n\nimport . \"pivrawf/wfdsl\"\n\nfunc DefineWorkflow() Workflow {\n" + body +
                       "\treturn Workflow{Name: \"w\", Nodes: []*WfNode{" + nodes + ", py, df}}\n}\n";
  auto wf = wfdsl::executeWorkflowSource("workflow.go", source, {});
  // Everything below dereferences the result, so a failed evaluation has to stop the test here.
  // The generated source is printed because an error position means little without it.
  ASSERT_TRUE(wf.has_value()) << wf.error().message() << "\n" << source;
  // Seven nodes come from the task list, and py and df follow as nodes 7 and 8.
  ASSERT_EQ(wf->Nodes.size(), 9u);
  auto node = [&](size_t i) -> const wfdsl::WfNode& { return *wf->Nodes[i]; };

  wfdsl::SQLConfig sql;
  sql.ConnID = "c1";
  sql.AccountID = "a1";
  sql.SQLFile = "query.sql";
  sql.PreSQL = {"p1", "p2"};
  // The empty JSON list is rendered as []string{}, so the expected value is an explicitly empty
  // slice rather than a default-constructed one.
  sql.PostSQL = wfdsl::Slice<std::string>::makeEmpty();
  sql.Desc = "a \"q\" \\ back\nline\ttab 中文 \x01";
  // The values are Max and then IntervalMinutes, from maxRetryTimes 2 and retryInterval 3.
  sql.Retry = {2, 3};
  sql.TimeoutMinutes = 15;
  ASSERT_TRUE(node(0).SQL);
  EXPECT_EQ(*node(0).SQL, sql);

  const wfdsl::HTTPConfig& http = *node(1).HTTP;
  EXPECT_EQ(http.Method, "POST");
  EXPECT_EQ(http.URL, "https://h.example/x?a=1");
  // The Authorization header of the task is gone after the round trip; only the harmless header A
  // comes back.
  EXPECT_EQ(http.Headers, (wfdsl::StringMap{{"A", "1"}}));
  EXPECT_EQ(http.Query, (wfdsl::StringMap{{"q", "v"}}));
  // The body text is a JSON object, which selects the .json name. The recursion request below has
  // an empty body and therefore gets the .txt name with the recursion prefix.
  EXPECT_EQ(http.BodyFile, "body.json");
  EXPECT_EQ(http.RecursionInterval, 7);
  ASSERT_TRUE(http.Recursion);
  EXPECT_EQ(http.Recursion->Method, "GET");
  EXPECT_EQ(http.Recursion->BodyFile, "recursion-body.txt");
  // An empty header object in the task still evaluates to an empty map, not to an unset one.
  EXPECT_EQ(http.Recursion->Headers, wfdsl::StringMap::makeEmpty());

  const wfdsl::LoopConfig& loop = *node(2).Loop;
  EXPECT_EQ(loop.Mode, "CONDITION");
  EXPECT_EQ(loop.WorkflowID, "wf9");
  EXPECT_EQ(loop.WorkflowName, "子流程");
  EXPECT_EQ(loop.IterateParams, (wfdsl::Slice<wfdsl::LoopIterateParam>{{"p", "v", "STRING", true}}));
  EXPECT_EQ(loop.Params, (wfdsl::Slice<wfdsl::ParamMapping>{{"n", "1", "NUMBER", "WORKFLOW", false}}));
  EXPECT_EQ(loop.DynamicParams, wfdsl::Slice<wfdsl::ParamMapping>::makeEmpty());
  EXPECT_TRUE(loop.ContinueOnError);
  EXPECT_EQ(loop.MaxLoopTimes, 20);
  ASSERT_TRUE(loop.Condition);
  wfdsl::SwitchCondition cond{"EQ", "STRING", {{"x", "CONSTANT"}}, true, "PARAM", "WORKFLOW", "[WORKFLOW_PARAMS.p]"};
  EXPECT_EQ(*loop.Condition, (wfdsl::LoopConditionConfig{"OR", {cond}}));

  wfdsl::ShellConfig shell;
  shell.ScriptFile = "script.sh";
  shell.CPU = 2;
  shell.MemoryGB = 4.5;
  shell.ImageID = "img";
  EXPECT_EQ(*node(3).Shell, shell);

  wfdsl::SwitchConfig sw;
  // The task gives no withoutNull for this condition, so false is expected. The second branch has
  // an empty condition list, which must survive as an empty slice.
  sw.Branches = {{"a", "AND", {{"GT", "NUMBER", {{"3", "CONSTANT"}}, false, "PARAM", "WORKFLOW", "x"}}},
                 {"b", "AND", wfdsl::Slice<wfdsl::SwitchCondition>::makeEmpty()}};
  EXPECT_EQ(*node(4).Switch, sw);

  wfdsl::DatasetConfig ds;
  ds.DatasetID = "d1";
  ds.DatasetName = "名";
  ds.DBAccount = "acc";
  ds.DBType = "MYSQL";
  ds.DirPath = {{"1", "根"}};
  ds.DisplayType = "T";
  ds.SchemaSQL = "create";
  ds.UniformResourceType = "U";
  ds.UpdateSQL = "update";
  EXPECT_EQ(*node(5).Dataset, ds);

  wfdsl::ParameterAssignmentConfig pa;
  pa.DataSourceType = "DATASET";
  // The file name is expected even though this task has no sql member.
  pa.SQLFile = "query.sql";
  pa.DatasetID = "d";
  pa.DatasetName = "n";
  // A null dirPath comes back as an explicitly empty slice, the same treatment postSqlList gets in
  // the layout test.
  pa.DirPath = wfdsl::Slice<wfdsl::DirEntry>::makeEmpty();
  pa.DisplayType = "D";
  // A default value keeps its JSON kind: 10 returns as a number with the text "10", and "s" as a
  // string. The third mapping has no default, result type or value type, and each of them becomes
  // empty text.
  pa.FieldMappings = {{"p1", "FIRST", "f1", "NUMBER", wfdsl::AnyValue::number("10")},
                      {"p2", "ALL", "f2", "STRING", wfdsl::AnyValue::string("s")},
                      {"p3", "", "f3", "", wfdsl::AnyValue::string("")}};
  EXPECT_EQ(*node(6).ParameterAssignment, pa);

  wfdsl::PythonConfig pc;
  pc.InputDatasets = {"in1", "in2"};
  wfdsl::PythonOutput o1;
  o1.SlotID = "s1";
  o1.Name = "o1";
  o1.DatasetID = "d1";
  o1.Created = true;
  o1.ParentDirID = "p";
  o1.UpdateMode = "APPEND";
  o1.PrimaryKeys = {"k1", "k2"};
  o1.Desc = "od";
  wfdsl::PythonOutput o2;
  o2.Name = "o2";
  o2.UpdateMode = "CUSTOM";
  pc.Outputs = {o1, o2};
  pc.ImageID = "im";
  pc.CPU = 0.5;
  pc.MemoryGB = 8;
  pc.Desc = "d";
  pc.Retry = {1, 0};
  EXPECT_EQ(*node(7).Python, pc);

  // The task has no retry members, so the retry part equals a default one; the 9 is the timeout in
  // minutes.
  EXPECT_EQ(*node(8).Dataflow, (wfdsl::DataflowConfig{"流", {}, 9}));
}

// ---- File writers ----

class NodeFilesTest : public ::testing::Test {
 protected:
  // Builds the path by plain concatenation, independently of the code under test. The test
  // framework creates a new fixture, and with it a new directory, for each test.
  std::string node(const std::string& id) const { return dir.path() + "/nodes/" + id; }
  TempDir dir;
};

// The writer and the renderer each choose the body file name from the same task. If they
// disagreed, the workflow source would refer to a file that was never written.
TEST_F(NodeFilesTest, HTTPBodyFileChoiceAgreesWithTheConfig) {
  struct Case {
    std::string body;  // JSON text of the body member
    std::string file;
    std::string content;
  };
  // The name ends in .json only when the whole text is one JSON value of the kind shown:
  // surrounding spaces are accepted and kept, but "{} {}" holds two values and counts as plain
  // text. A body that is not a string, such as 12, gives an empty body.txt.
  std::vector<Case> cases = {
      {R"("")", "body.txt", ""},
      {R"(" {\"a\": 1.50} ")", "body.json", " {\"a\": 1.50} "},
      {R"("{} {}")", "body.txt", "{} {}"},
      {R"("plain")", "body.txt", "plain"},
      {R"(12)", "body.txt", ""},
  };
  int k = 0;
  for (const Case& c : cases) {
    std::string id = "http_" + std::to_string(++k);
    json::Object task = O(R"({"id":")" + id + R"(","type":"HTTP","params":{"connectionConfig":{"type":"GET","url":"u",
        "headers":{"Authorization":"Bearer t"},"body":)" + c.body + R"(}}})");
    // An Error converts to true when it holds a failure, so ASSERT_FALSE means that the write
    // succeeded.
    ASSERT_FALSE(writeStructuredFiles(dir.path(), id, "HTTP", task, paramsOf(task))) << c.body;
    EXPECT_EQ(readText(node(id) + "/" + c.file), c.content) << c.body;
    EXPECT_EQ(modeOf(node(id) + "/" + c.file), 0600u);
    // Exactly the chosen one of the two names may exist, and without recursion there is no
    // recursion body file either.
    EXPECT_FALSE(exists(node(id) + "/" + (c.file == "body.txt" ? "body.json" : "body.txt")));
    EXPECT_FALSE(exists(node(id) + "/recursion-body.txt"));
    std::string config = renderStructuredConfig("HTTP", task, paramsOf(task)).config;
    EXPECT_NE(config.find("BodyFile: \"" + c.file + "\""), std::string::npos) << config;
    // The secret header stays in task.json only.
    EXPECT_EQ(readText(node(id) + "/task.json"), json::encodeIndent(json::Value(task)));
    EXPECT_EQ(modeOf(node(id) + "/task.json"), 0600u);
    EXPECT_EQ(config.find("Authorization"), std::string::npos);
  }

  json::Object rec = O(R"({"type":"HTTP","params":{"connectionConfig":{"body":"x"},"recursionEnabled":true,
      "recursionConnectionConfig":{"body":{"n":1}}}})");
  ASSERT_FALSE(writeStructuredFiles(dir.path(), "rec", "HTTP", rec, paramsOf(rec)));
  // Unlike the main body 12 above, a recursion body that is not a string is written in its Go text
  // form, here map[n:1].
  EXPECT_EQ(readText(node("rec") + "/recursion-body.txt"), "map[n:1]");
  EXPECT_EQ(modeOf(node("rec") + "/recursion-body.txt"), 0600u);
}

TEST_F(NodeFilesTest, SourceFilesByType) {
  struct Case {
    std::string type;
    std::string params;
    std::string file;  // empty: only task.json
    std::string content;
  };
  // Only the types with source text get a second file. A sql member that is not a string gives an
  // empty query.sql, and the LOOP case shows that sql and script members are ignored for a type
  // that does not use them.
  std::vector<Case> cases = {
      {"SQL", R"({"sql":"select 1"})", "query.sql", "select 1"},
      {"PARAMETER_ASSIGNMENT", R"({"sql":5})", "query.sql", ""},
      {"SHELL", R"({"script":"echo hi\n"})", "script.sh", "echo hi\n"},
      {"LOOP", R"({"sql":"x","script":"y"})", "", ""},
      {"SWITCH", R"({})", "", ""},
      {"DATASET", R"({})", "", ""},
  };
  for (const Case& c : cases) {
    json::Object task = O(R"({"type":")" + c.type + R"(","params":)" + c.params + "}");
    std::string id = "n_" + c.type;
    ASSERT_FALSE(writeStructuredFiles(dir.path(), id, c.type, task, paramsOf(task))) << c.type;
    EXPECT_EQ(modeOf(node(id)) , 0755u);
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(node(id))) files.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before comparing. The
    // source file goes in front of task.json in the expected list because query.sql and script.sh
    // both sort before it.
    std::sort(files.begin(), files.end());
    std::vector<std::string> want = {"task.json"};
    if (!c.file.empty()) want.insert(want.begin(), c.file);
    EXPECT_EQ(files, want) << c.type;
    if (!c.file.empty()) {
      EXPECT_EQ(readText(node(id) + "/" + c.file), c.content) << c.type;
      // Source files are readable by others, whereas task.json, which holds the full task, is
      // limited to its owner with mode 0600.
      EXPECT_EQ(modeOf(node(id) + "/" + c.file), 0644u) << c.type;
    }
  }

  json::Object raw = O(R"({"id":"r","type":"CONDITIONS","params":{"x":[1,2]}})");
  // A raw task is stored whole, including its id and type, since no structured config carries its
  // params.
  ASSERT_FALSE(writeRawTaskFile(dir.path(), "r", raw));
  EXPECT_EQ(readText(node("r") + "/task.json"), json::encodeIndent(json::Value(raw)));
  EXPECT_EQ(modeOf(node("r") + "/task.json"), 0600u);
}

TEST_F(NodeFilesTest, PythonFilesAndPrivateSidecar) {
  json::Object plain = O(R"({"script":"print(1)\n","outputDatasets":[{"id":"s1"}],"k8sConfig":{"resources":{"cpu":1}}})");
  ASSERT_FALSE(writePythonFiles(dir.path(), "py_a", plain));
  EXPECT_EQ(readText(node("py_a") + "/script.py"), "print(1)\n");
  EXPECT_EQ(modeOf(node("py_a") + "/script.py"), 0644u);
  // python.json holds the params without the script, which has its own file. The keys come out
  // sorted: k8sConfig precedes outputDatasets although the input has them the other way round.
  EXPECT_EQ(readText(node("py_a") + "/python.json"),
            "{\n  \"k8sConfig\": {\n    \"resources\": {\n      \"cpu\": 1\n    }\n  },\n  \"outputDatasets\": [\n"
            "    {\n      \"id\": \"s1\"\n    }\n  ]\n}");
  EXPECT_EQ(modeOf(node("py_a") + "/python.json"), 0600u);
  EXPECT_FALSE(exists(dir.path() + "/.gitignore"));

  json::Object secret = O(R"({"script":"x","envs":[{"prop":"db_password","value":"hunter2"}]})");
  ASSERT_FALSE(writePythonFiles(dir.path(), "py_b", secret));
  // The variable's name marks the params as sensitive, so an ignore rule for this node's
  // python.json is added, together with a pattern for temporary write files. The plain params
  // above created no .gitignore.
  EXPECT_EQ(readText(dir.path() + "/.gitignore"), "/nodes/py_b/python.json\n/**/.pivrawf-write-*\n");
  EXPECT_EQ(modeOf(node("py_b") + "/python.json"), 0600u);

  // A .gitignore that cannot be kept leaves python.json unwritten.
  std::filesystem::remove(dir.path() + "/.gitignore");
  ::symlink("elsewhere", (dir.path() + "/.gitignore").c_str());
  // The link's target does not exist, yet the link alone is enough to refuse. The message names
  // both the file that was to be protected and the .gitignore that prevented it.
  Error e = writePythonFiles(dir.path(), "py_c", secret);
  EXPECT_EQ(e.message(), "保护含敏感字段的 /nodes/py_c/python.json 失败: 工作区 .gitignore 必须是普通文件且不能是符号链接: " +
                             dir.path() + "/.gitignore");
  EXPECT_FALSE(exists(node("py_c") + "/python.json"));

  // The node ID is checked before anything is written.
  EXPECT_TRUE(writePythonFiles(dir.path(), "../x", plain));
  // From nodes/, the ID ../x would lead to x directly under the workspace, so that is where a
  // stray write would show.
  EXPECT_FALSE(exists(dir.path() + "/x"));
}

}  // namespace
}  // namespace pivrawf::wfexport
