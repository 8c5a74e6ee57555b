/*
 * Builds task objects from small node configurations and compares them with the JSON expected for
 * SQL, HTTP, Shell, Dataset, parameter assignment, Switch and Loop nodes; two merge helpers are
 * also called directly. The fixture puts node files, and a task.json where a base is wanted, under
 * nodes/<id>/ in a temporary workspace, and its build context points the builder at that
 * workspace. Results are compared as encoded text, with most expected JSON parsed and encoded
 * again, so layout and member order do not matter. Files must be written before the build that
 * reads them, and they stay in place for later builds in the same test.
 */
#include "wfexport/structured.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/test_support.h"
#include "wfdsl/constructors.h"

namespace pivrawf::wfexport {
namespace {

using testutil::TempDir;

// Binds to the parser function itself, so J(text) is a plain call.
const auto& J = testutil::parseJSON;
std::string E(const json::Value& v) { return json::encode(v); }
// Builders return an Object while the encoder is given a Value, so this overload wraps it first.
std::string E(const json::Object& o) { return json::encode(json::Value(o)); }
// The canonical encoding of a JSON text.
std::string C(std::string_view text) { return E(J(text)); }

// GoogleTest makes a new fixture object for each test, so node files never pass from one test to
// another. Several builds inside one test do share the workspace.
class StructuredTest : public ::testing::Test {
 protected:
  // Creates parent directories first, so `rel` may name a nested file such as "q/main.sql".
  // Writing the same path again must replace its text: the parameter assignment test empties
  // query.sql that way.
  void put(const std::string& nodeID, const std::string& rel, const std::string& text) {
    std::string path = ws_.path() + "/nodes/" + nodeID + "/" + rel;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    testutil::writeText(path, text);
  }
  // Leaves `deps` at its null default, so the results hold no dependency members.
  Result<json::Object> build(const wfdsl::WfNode& node) { return buildStructuredTask(node, ctx()); }
  // For builds that must succeed. It uses EXPECT because ASSERT cannot be used in a function that
  // returns a value; a failed build is reported with its message and yields an empty object.
  json::Object mustBuild(const wfdsl::WfNode& node) {
    auto t = build(node);
    EXPECT_TRUE(t.has_value()) << (t ? "" : t.error().message());
    return t ? *t : json::Object();
  }
  // Sets the workspace path alone; the other context members keep their defaults.
  BuildContext ctx() {
    BuildContext c;
    c.workspaceDir = ws_.path();
    return c;
  }
  TempDir ws_;
};

// ---- SQL ----

TEST_F(StructuredTest, SQLWithoutBaseGetsTheFullTemplate) {
  // SQLFile stays unset below, so the builder has to fall back to query.sql.
  put("sql_1", "query.sql", "select 1");
  wfdsl::SQLConfig cfg;
  cfg.ConnID = "c1";
  cfg.AccountID = "a1";
  cfg.PreSQL = {"set x=1"};
  cfg.Desc = "d";
  json::Object task = mustBuild(wfdsl::SQLNode("sql_1", "S", cfg));
  // With no task.json the unset settings come from the template: retry off with 1 attempt and
  // interval 5, timeout off with 30 minutes. The unset PostSQL becomes an empty array, not null.
  EXPECT_EQ(E(task), C(R"({
    "id":"sql_1","name":"S","type":"SQL","desc":"d","runFlag":"NORMAL",
    "retryEnabled":false,"maxRetryTimes":1,"retryInterval":5,"workerGroupId":0,
    "taskTimeoutParameter":{"enable":false,"duration":30,"timeUnit":"MINUTES","strategy":"FAILED"},
    "dataFlowNode":false,"subProcessNode":false,"dbdataFlowNode":false,
    "params":{"cnId":"c1","acId":"a1","sql":"select 1","preSqlList":["set x=1"],"postSqlList":[],"fieldConfigs":[]}})"));
}

// The base differs from the DSL in both directions, which shows who owns what. Server members such
// as "flag", "extra" and "fieldConfigs" survive, while "name", "sql", "cnId" and the statement
// lists follow the DSL even when it leaves them empty.
TEST_F(StructuredTest, SQLWithBaseKeepsServerMembersAndAppliesControls) {
  put("sql_1", "task.json", R"({"id":"sql_1","name":"old","type":"SQL","flag":"server","retryEnabled":true,
    "maxRetryTimes":3,"taskTimeoutParameter":{"enable":true,"duration":9,"strategy":"WARN"},
    "params":{"cnId":"old","sql":"old","fieldConfigs":[{"a":1}],"preSqlList":["x","y"],"extra":1}})");
  put("sql_1", "q/main.sql", "select 2");
  wfdsl::SQLConfig cfg;
  cfg.AccountID = "a1";
  cfg.SQLFile = "q/main.sql";
  json::Object task = mustBuild(wfdsl::SQLNode("sql_1", "S", cfg));
  // Unset retry and timeout switch the base's flags from true to false but leave its numbers, 3
  // and 9, alone. Template members that the base lacks, such as "runFlag" and "timeUnit", are not
  // added when a base exists.
  EXPECT_EQ(E(task), C(R"({"id":"sql_1","name":"S","type":"SQL","desc":"","flag":"server",
    "retryEnabled":false,"maxRetryTimes":3,
    "taskTimeoutParameter":{"enable":false,"duration":9,"strategy":"WARN"},
    "params":{"cnId":"","acId":"a1","sql":"select 2","fieldConfigs":[{"a":1}],"preSqlList":[],"postSqlList":[],
              "extra":1}})"));
}

// Three failures with different texts: a file holding nothing but whitespace counts as empty, a
// path leaving the node directory is refused, and a missing file reports the lstat error.
TEST_F(StructuredTest, SQLFileFailures) {
  struct Case {
    const char* file;      // SQLFile
    const char* content;   // written to query.sql when not null
    std::string want;
  };
  // The lstat message contains the absolute path, so the expected text has to be put together at
  // run time.
  const std::string dir = ws_.path() + "/nodes/sql_1";
  for (const Case& c : std::vector<Case>{
           {"", " \n\t", R"(SQL 节点 "sql_1" 的 SQL 文件不能为空)"},
           {"../x.sql", nullptr, R"(SQL 节点 "sql_1": 外置文件路径不能逃逸节点目录: "../x.sql")"},
           {"none.sql", nullptr, R"(SQL 节点 "sql_1": lstat )" + dir + "/none.sql: no such file or directory"},
       }) {
    // A null `content` writes nothing. The query.sql of the first case is therefore still there in
    // the third, whose error about none.sql shows that a named file gets no fallback to the
    // default one.
    if (c.content != nullptr) put("sql_1", "query.sql", c.content);
    wfdsl::SQLConfig cfg;
    cfg.AccountID = "a";
    cfg.SQLFile = c.file;
    auto got = build(wfdsl::SQLNode("sql_1", "S", cfg));
    // Must stop the test here on an unexpected success, because the next line reads the error.
    ASSERT_FALSE(got.has_value()) << c.file;
    EXPECT_EQ(got.error().message(), c.want);
  }
}

TEST_F(StructuredTest, RetryAndTimeoutRules) {
  put("sql_1", "query.sql", "select 1");
  wfdsl::SQLConfig cfg;
  // Two attempts with the interval left at 0: retry is switched on, the count is taken as 2, and
  // the zero interval becomes the default 5.
  cfg.Retry = {2, 0};
  // A nonzero timeout both enables the timeout and sets its duration, so 15 gives enable true and
  // duration 15, with the unit and strategy from the template.
  cfg.TimeoutMinutes = 15;
  json::Object task = mustBuild(wfdsl::SQLNode("sql_1", "S", cfg));
  EXPECT_EQ(E(*task.find("retryEnabled")), "true");
  EXPECT_EQ(E(*task.find("maxRetryTimes")), "2");
  EXPECT_EQ(E(*task.find("retryInterval")), "5");
  EXPECT_EQ(E(*task.find("taskTimeoutParameter")),
            C(R"({"enable":true,"strategy":"FAILED","duration":15,"timeUnit":"MINUTES"})"));
}

// ---- HTTP ----

wfdsl::HTTPConfig httpConfig(std::string url) {
  wfdsl::HTTPConfig cfg;
  // Lower case on purpose: the tasks below must carry "POST".
  cfg.Method = "post";
  cfg.URL = std::move(url);
  cfg.Headers = {{"Accept", "json"}};
  cfg.Query = {{"page", "1"}};
  return cfg;
}

TEST_F(StructuredTest, HTTPWithoutBase) {
  put("http_1", "body.json", R"({"k":1})");
  wfdsl::HTTPConfig cfg = httpConfig("https://api.example.com/v1/items");
  cfg.BodyFile = "body.json";
  json::Object task = mustBuild(wfdsl::HTTPNode("http_1", "H", cfg));
  // The body file goes in as one JSON string, quotes escaped, and is not parsed into an object.
  // Without Recursion the follow-up request is the placeholder, with recursion off and interval
  // 10.
  EXPECT_EQ(E(*task.find("params")), C(R"({
    "connectionConfig":{"type":"POST","url":"https://api.example.com/v1/items","headers":{"Accept":"json"},
      "parameters":{"page":"1"},"body":"{\"k\":1}","authentication":{"type":"None","name":"","value":""}},
    "recursionEnabled":false,"recursionInterval":10,
    "recursionConnectionConfig":{"type":"GET","url":"","body":"","headers":{"Content-Type":"application/json"},
      "parameters":{},"authentication":{"type":"None","name":"","value":""}}})"));

  // The DSL name "api_key" comes out as the server's "ApiKey".
  cfg.Authentication = std::make_shared<wfdsl::HTTPAuthentication>(wfdsl::HTTPAuthentication{"api_key", "X-Key", "v"});
  cfg.Recursion = std::make_shared<wfdsl::HTTPConnection>();
  cfg.Recursion->Method = "get";
  cfg.Recursion->URL = "https://api.example.com/next";
  cfg.RecursionInterval = 3;
  // With no body file the request has no "body" member at all, rather than an empty one.
  cfg.BodyFile = "";
  task = mustBuild(wfdsl::HTTPNode("http_1", "H", cfg));
  // A follow-up request given by the DSL is built from its own values. Its headers are empty here,
  // so the placeholder's Content-Type does not leak into it.
  EXPECT_EQ(E(*task.find("params")), C(R"({
    "connectionConfig":{"type":"POST","url":"https://api.example.com/v1/items","headers":{"Accept":"json"},
      "parameters":{"page":"1"},"authentication":{"type":"ApiKey","name":"X-Key","value":"v"}},
    "recursionEnabled":true,"recursionInterval":3,
    "recursionConnectionConfig":{"type":"GET","url":"https://api.example.com/next","headers":{},"parameters":{},
      "authentication":{"type":"None","name":"","value":""}}})"));

  // The path error of the body file reaches the caller with the node's kind and id in front.
  cfg.BodyFile = "../body.json";
  EXPECT_EQ(build(wfdsl::HTTPNode("http_1", "H", cfg)).error().message(),
            R"(HTTP 节点 "http_1": 外置文件路径不能逃逸节点目录: "../body.json")");
}

// One base is built against five URLs. Headers and authentication carry over while scheme, host
// and port agree; query secrets also need the same path. So /v2/items on the same host keeps
// Authorization but loses access_token, and a change of host, scheme or port loses everything.
TEST_F(StructuredTest, HTTPCredentialCarryOver) {
  // The base URL has surrounding spaces and an upper-case host, neither of which may break the
  // origin match. X-Trace, q and the old body are ordinary values the DSL does not set, so they
  // must vanish even when the URL matches.
  const char* base = R"({"id":"http_1","name":"H","type":"HTTP","params":{
    "connectionConfig":{"type":"GET","url":" https://API.example.com/v1/items ",
      "headers":{"Authorization":"Bearer s3cret","X-Trace":"t","Accept":"old"},
      "parameters":{"access_token":"tok","page":"9","q":"x"},
      "body":"old body","authentication":{"type":"Bearer","name":"","value":"b"}},
    "recursionEnabled":true,
    "recursionConnectionConfig":{"type":"GET","url":"https://api.example.com/next",
      "headers":{"Cookie":"c=1"},"authentication":{"type":"Bearer","name":"","value":"r"}}}})";
  // `wantMain` is the expected "connectionConfig"; the follow-up request is checked the same way
  // for every case.
  struct Case {
    const char* name;
    const char* url;
    const char* wantMain;
  };
  for (const Case& c : std::vector<Case>{
           {"same path", "https://api.example.com/v1/items?x=1",
            R"({"type":"POST","url":"https://api.example.com/v1/items?x=1",
               "headers":{"Accept":"json","Authorization":"Bearer s3cret"},
               "parameters":{"page":"1","access_token":"tok"},
               "authentication":{"type":"Bearer","name":"","value":"b"}})"},
           {"same host, other path", "https://api.example.com/v2/items",
            R"({"type":"POST","url":"https://api.example.com/v2/items",
               "headers":{"Accept":"json","Authorization":"Bearer s3cret"},"parameters":{"page":"1"},
               "authentication":{"type":"Bearer","name":"","value":"b"}})"},
           {"other host", "https://evil.example.net/v1/items",
            R"({"type":"POST","url":"https://evil.example.net/v1/items","headers":{"Accept":"json"},
               "parameters":{"page":"1"},"authentication":{"type":"None","name":"","value":""}})"},
           {"other scheme", "http://api.example.com/v1/items",
            R"({"type":"POST","url":"http://api.example.com/v1/items","headers":{"Accept":"json"},
               "parameters":{"page":"1"},"authentication":{"type":"None","name":"","value":""}})"},
           {"other port", "https://api.example.com:8443/v1/items",
            R"({"type":"POST","url":"https://api.example.com:8443/v1/items","headers":{"Accept":"json"},
               "parameters":{"page":"1"},"authentication":{"type":"None","name":"","value":""}})"},
       }) {
    put("http_1", "task.json", base);
    // httpConfig sets no Authentication, so any authentication in the result other than "None" was
    // carried over from the base.
    json::Object task = mustBuild(wfdsl::HTTPNode("http_1", "H", httpConfig(c.url)));
    const json::Value& params = *task.find("params");
    EXPECT_EQ(E(*params.get("connectionConfig")), C(c.wantMain)) << c.name;
    // Without Recursion the base follow-up request is replaced, secrets and all.
    EXPECT_EQ(E(*params.get("recursionEnabled")), "false") << c.name;
    EXPECT_EQ(E(*params.get("recursionConnectionConfig")), E(json::Value(placeholderHTTPConnection()))) << c.name;
  }
}

// Carrying over fills gaps and never overrides: the DSL's Authorization "new" beats "old", while
// X-Api-Key and token, which the DSL leaves out, come from the base.
TEST_F(StructuredTest, HTTPDSLValuesWinOverCarriedSecrets) {
  put("http_1", "task.json", R"({"params":{"connectionConfig":{"url":"https://a.example.com/p",
    "headers":{"Authorization":"old","X-Api-Key":"k"},"parameters":{"token":"t"}},
    "recursionConnectionConfig":{"url":"https://a.example.com/r","headers":{"Authorization":"r"},"parameters":{}}}})");
  wfdsl::HTTPConfig cfg = httpConfig("https://a.example.com/p");
  cfg.Headers = {{"Authorization", "new"}};
  cfg.Recursion = std::make_shared<wfdsl::HTTPConnection>();
  cfg.Recursion->Method = "GET";
  // The follow-up request is matched against the base's own follow-up URL. Both are /r here, so
  // its Authorization "r" is kept although the main request has a different one.
  cfg.Recursion->URL = "https://a.example.com/r";
  json::Object task = mustBuild(wfdsl::HTTPNode("http_1", "H", cfg));
  const json::Value& params = *task.find("params");
  EXPECT_EQ(E(*params.get("connectionConfig")->get("headers")), C(R"({"Authorization":"new","X-Api-Key":"k"})"));
  EXPECT_EQ(E(*params.get("connectionConfig")->get("parameters")), C(R"({"page":"1","token":"t"})"));
  EXPECT_EQ(E(*params.get("recursionConnectionConfig")->get("headers")), C(R"({"Authorization":"r"})"));
}

// Covers the three reasons a base member is left out: the DSL sets the same name (Cookie), the
// name is not sensitive (Other), or `carry` is false.
TEST(MergeHTTPSensitiveMap, CarriesOnlySensitiveNamesTheDSLDoesNotSet) {
  wfdsl::StringMap dsl{{"Accept", "a"}, {"Cookie", "mine"}};
  json::Value base = J(R"({"Cookie":"theirs","X-Auth-Token":"t","Accept":"b","Other":"o"})");
  EXPECT_EQ(E(mergeHTTPSensitiveMap(dsl, &base, true)), C(R"({"Accept":"a","Cookie":"mine","X-Auth-Token":"t"})"));
  EXPECT_EQ(E(mergeHTTPSensitiveMap(dsl, &base, false)), C(R"({"Accept":"a","Cookie":"mine"})"));
  // A null base is allowed even when `carry` is true; with an empty DSL map the result is an empty
  // object, not null.
  EXPECT_EQ(E(mergeHTTPSensitiveMap(wfdsl::StringMap(), nullptr, true)), "{}");
}

// ---- Shell, Dataset ----

TEST_F(StructuredTest, ShellResourcesAndScript) {
  put("sh_1", "script.sh", "echo hi");
  put("sh_1", "bin/run.sh", "run");
  struct Case {
    double cpu, mem;
    const char* file;
    const char* image;
    const char* want;
  };
  // Zero means unset for the resources, so 0 and 0 become 1 CPU and 2 of memory. An empty file
  // name reads script.sh, and an empty image leaves "imageId" out instead of writing "".
  for (const Case& c : std::vector<Case>{
           {0, 0, "", "", R"({"script":"echo hi","k8sConfig":{"resources":{"cpu":1,"memory":2}}})"},
           {4, 8, "bin/run.sh", "img",
            R"({"script":"run","k8sConfig":{"resources":{"cpu":4,"memory":8}},"imageId":"img"})"},
       }) {
    wfdsl::ShellConfig cfg;
    cfg.CPU = c.cpu;
    cfg.MemoryGB = c.mem;
    cfg.ScriptFile = c.file;
    cfg.ImageID = c.image;
    json::Object task = mustBuild(wfdsl::ShellNode("sh_1", "Sh", cfg));
    EXPECT_EQ(E(*task.find("params")), C(c.want));
  }
  // A named script that does not exist is an error, even though script.sh is there to read.
  wfdsl::ShellConfig cfg;
  cfg.ScriptFile = "missing.sh";
  EXPECT_EQ(build(wfdsl::ShellNode("sh_1", "Sh", cfg)).error().message(),
            R"(Shell 节点 "sh_1": lstat )" + ws_.path() + "/nodes/sh_1/missing.sh: no such file or directory");
}

TEST_F(StructuredTest, DatasetParams) {
  // No node file is written here, since a Dataset node takes everything from its configuration.
  wfdsl::DatasetConfig cfg;
  cfg.DatasetID = "ds1";
  cfg.DBType = "mysql";
  json::Object task = mustBuild(wfdsl::DatasetNode("ds_1", "D", cfg));
  // Unset strings are written as "" and an unset DirPath as null, but "uniformResourceType" is
  // missing until it has a value.
  EXPECT_EQ(E(*task.find("params")), C(R"({"datasetId":"ds1","datasetName":"","dbAccount":"","dbType":"mysql",
    "dirPath":null,"displayType":"","schemaSql":"","updateSql":""})"));
  cfg.DirPath = {{"d1", "Root"}};
  cfg.UniformResourceType = "TABLE";
  task = mustBuild(wfdsl::DatasetNode("ds_1", "D", cfg));
  EXPECT_EQ(E(*task.find("params")->get("dirPath")), C(R"([{"dirId":"d1","dirName":"Root"}])"));
  EXPECT_EQ(E(*task.find("params")->get("uniformResourceType")), R"("TABLE")");
}

// ---- Parameter assignment ----

TEST_F(StructuredTest, ParameterAssignmentKeepsOnlyItsDataSourceMembers) {
  put("pa_1", "query.sql", "select max(d) from t");
  // The base holds the members of both kinds of data source, so the build has to remove the half
  // that does not belong. "keep" belongs to neither and must survive.
  put("pa_1", "task.json", R"({"params":{"dsId":"old","dsName":"n","dirPath":[],"displayType":"x",
    "cnId":"oldc","acId":"olda","keep":true}})");
  wfdsl::ParameterAssignmentConfig cfg;
  cfg.DataSourceType = "DATABASE";
  cfg.ConnID = "c";
  cfg.AccountID = "a";
  // The first mapping leaves its result type, value type and default empty and gets "FIRST",
  // "STRING" and null. The second sets them, and its default must come out as a JSON number, not a
  // string.
  cfg.FieldMappings = {{"p", "", "f", "", wfdsl::AnyValue()}, {"q", "ALL", "g", "NUMBER", wfdsl::ExactNumber("1.50")}};
  json::Object task = mustBuild(wfdsl::ParameterAssignmentNode("pa_1", "P", cfg));
  EXPECT_EQ(E(*task.find("params")), C(R"({"dataSourceType":"DATABASE","sql":"select max(d) from t",
    "cnId":"c","acId":"a","keep":true,"fieldConfigs":[
      {"paramName":"p","dataResultType":"FIRST","fieldName":"f","valueType":"STRING","defaultValue":null},
      {"paramName":"q","dataResultType":"ALL","fieldName":"g","valueType":"NUMBER","defaultValue":1.50}]})"));

  // ConnID and AccountID are still set in `cfg`, and the base still has cnId and acId, yet neither
  // may appear for a dataset.
  cfg.DataSourceType = "DATASET";
  cfg.DatasetID = "ds9";
  task = mustBuild(wfdsl::ParameterAssignmentNode("pa_1", "P", cfg));
  const json::Value& params = *task.find("params");
  EXPECT_EQ(params.get("cnId"), nullptr);
  EXPECT_EQ(params.get("acId"), nullptr);
  EXPECT_EQ(params.getString("dsId"), "ds9");
  // The base has an empty array here, but the DSL owns this member, so the unset DirPath replaces
  // it with null.
  EXPECT_EQ(E(*params.get("dirPath")), "null");

  put("pa_1", "query.sql", "");
  EXPECT_EQ(build(wfdsl::ParameterAssignmentNode("pa_1", "P", cfg)).error().message(),
            R"(参数赋值节点 "pa_1" 的 SQL 文件不能为空)");
  // An absolute path is refused as leaving the node directory, just like one that starts with
  // "..".
  cfg.SQLFile = "/etc/passwd";
  EXPECT_EQ(build(wfdsl::ParameterAssignmentNode("pa_1", "P", cfg)).error().message(),
            R"(参数赋值节点 "pa_1": 外置文件路径不能逃逸节点目录: "/etc/passwd")");
}

// Each call removes the other source's members from an equal copy of the task; lower-case
// "database" must select the same branch as "DATABASE".
TEST(ApplyParameterAssignmentControlledFields, DataSourceTypeIgnoresCase) {
  json::Object task = J(R"({"params":{"dsId":1,"dsName":1,"dirPath":1,"displayType":1,"cnId":1,"acId":1}})").asObject();
  json::Object db = task;
  applyParameterAssignmentControlledFields(db, "database");
  // Compared with a literal, without C(), so it must follow the encoder's sorted member order:
  // acId comes before cnId although the input has them the other way round.
  EXPECT_EQ(E(db), R"({"params":{"acId":1,"cnId":1}})");
  applyParameterAssignmentControlledFields(task, "DATASET");
  EXPECT_EQ(E(task), R"({"params":{"dirPath":1,"displayType":1,"dsId":1,"dsName":1}})");
}

// ---- Switch, Loop ----

wfdsl::SwitchCondition workflowParamCondition() {
  wfdsl::SwitchCondition c;
  c.FilterType = "EQ";
  c.FieldType = "STRING";
  c.FilterValue = {{"x", "CONSTANT"}};
  c.ParamType = "WORKFLOW_PARAM";
  c.ParamValue = "[WORKFLOW_PARAMS.p]";
  return c;
}

TEST_F(StructuredTest, SwitchBranches) {
  wfdsl::SwitchConfig cfg;
  // The first branch leaves its combine type empty and gets "AND". The second has a default-made
  // condition list, which must be written as [] and not null.
  cfg.Branches = {{"a", "", {workflowParamCondition()}}, {"b", "OR", wfdsl::Slice<wfdsl::SwitchCondition>()}};
  json::Object task = mustBuild(wfdsl::SwitchNode("sw", "W", cfg));
  EXPECT_EQ(E(*task.find("params")), C(R"({"switchResult":{"dependTaskList":[
    {"nextNode":"a","combineType":"AND","conditions":[{"filterType":"EQ","fdType":"STRING",
      "filterValue":[{"v":"x","type":"CONSTANT"}],"withoutNull":false,"filterCategory":"",
      "paramType":"WORKFLOW_PARAM","paramValue":"[WORKFLOW_PARAMS.p]"}]},
    {"nextNode":"b","combineType":"OR","conditions":[]}]}})"));
}

// Loop nodes need no node file either. The first build checks the defaults, the second the
// condition mode.
TEST_F(StructuredTest, LoopParams) {
  wfdsl::LoopConfig cfg;
  cfg.Mode = "ITERATE";
  cfg.WorkflowID = "wf9";
  cfg.WorkflowName = "Inner";
  cfg.IterateParams = {{"day", "[1,2]", "LIST", true}};
  // Empty types fall back to "STRING" and "WORKFLOW", while the dynamic parameter below sets both
  // and keeps its own "NUMBER" and "X".
  cfg.Params = {{"a", "1", "", "", false}};
  cfg.DynamicParams = {{"b", "2", "NUMBER", "X", true}};
  json::Object task = mustBuild(wfdsl::LoopNode("lp", "L", cfg));
  // The unset loop limit becomes 128, and a missing condition is written as null rather than left
  // out.
  EXPECT_EQ(E(*task.find("params")), C(R"({"loopMode":"ITERATE","loopProcessDefinitionId":"wf9",
    "loopProcessName":"Inner","iterateParams":[{"prop":"day","value":"[1,2]","type":"LIST","multiple":true}],
    "subProcessParams":[{"name":"a","value":"1","valueType":"STRING","paramType":"WORKFLOW","multiple":false}],
    "subProcessDynamicParams":[{"name":"b","value":"2","valueType":"NUMBER","paramType":"X","multiple":true}],
    "continueOnError":false,"maxLoopTimes":128,"conditionConfig":null})"));

  // The same configuration is reused with a condition and a limit of 7, which must replace the
  // default 128.
  cfg.Mode = "CONDITION";
  cfg.MaxLoopTimes = 7;
  cfg.Condition = std::make_shared<wfdsl::LoopConditionConfig>(
      wfdsl::LoopConditionConfig{"OR", {workflowParamCondition()}});
  task = mustBuild(wfdsl::LoopNode("lp", "L", cfg));
  EXPECT_EQ(E(*task.find("params")->get("maxLoopTimes")), "7");
  EXPECT_EQ(E(*task.find("params")->get("conditionConfig")),
            C(R"({"combineType":"OR","conditions":[{"filterType":"EQ","fdType":"STRING",
              "filterValue":[{"v":"x","type":"CONSTANT"}],"withoutNull":false,"filterCategory":"",
              "paramType":"WORKFLOW_PARAM","paramValue":"[WORKFLOW_PARAMS.p]"}]})"));
}

}  // namespace
}  // namespace pivrawf::wfexport
