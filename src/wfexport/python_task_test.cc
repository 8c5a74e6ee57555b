/*
 * Follows a Python node from its declared configuration and optional python.json sidecar to the
 * finished task object. The pure steps come first: merging declared outputs with server slots,
 * overlaying parameters, the output checks and the scan for temporary paths, compared mostly as
 * exact encoded JSON or exact message text. The fixture at the end runs buildPythonTask on real
 * files in a temporary workspace, where the same steps are reached through script.py and
 * python.json. Most cases sit in tables whose expected strings pin wording and number form as well
 * as values.
 */
#include "wfexport/python_task.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/test_support.h"

namespace pivrawf::wfexport {
namespace {

using testutil::TempDir;
using testutil::writeText;

const auto& J = testutil::parseJSON;
const auto& O = testutil::parseObject;
const auto& A = testutil::parseArray;
// Comparing the encoded text checks every member at once, so an unexpected extra key fails too.
// The expected strings list keys alphabetically, whatever order the input had.
std::string E(const json::Value& v) { return json::encode(v); }

// Sets the slot id and name and leaves the other fields at their defaults, so a case that needs
// more sets it on the returned object.
wfdsl::PythonOutput out(std::string slot, std::string name) {
  wfdsl::PythonOutput o;
  o.SlotID = std::move(slot);
  o.Name = std::move(name);
  return o;
}

// Ids stay in output order, so one comparison checks both which id each output got and that the
// declared order is kept.
std::vector<std::string> ids(const json::Array& outputs) {
  std::vector<std::string> r;
  for (const json::Value& o : outputs) r.push_back(o.getString("id"));
  return r;
}

// ---- mergeOutputs ----

TEST(MergeOutputs, AllocatesUnusedOutNumbersAcrossOutputs) {
  // The server slot named old matches neither a nor b and is missing from the result, yet its id
  // stays reserved: numbering starts at out_2, and b gets out_3 because out_2 was just given out.
  auto got = mergeOutputs({out("", "a"), out("", "b")}, A(R"([{"id":"out_1","outputDsName":"old"}])"));
  ASSERT_TRUE(got.has_value()) << got.error().message();
  EXPECT_EQ(ids(*got), (std::vector<std::string>{"out_2", "out_3"}));
  // A new slot carries the defaults of a fresh output.
  EXPECT_EQ(E((*got)[0]),
            R"({"changeSchema":true,"dataSource":{"name":"a"},"fieldMappings":[],"id":"out_2",)"
            R"("outputDsDesc":"","outputDsName":"a","partitionKeyColumns":[],"primaryKeys":[],)"
            R"("type":"INCREMENT_OUTPUT_DATASET","updateMode":"OVERWRITE"})");
}

TEST(MergeOutputs, ReusesServerSlotOnlyWhileTheNameIsUnchanged) {
  // The server's " s1 " and the declared " s1" match once both are trimmed. The result keeps the
  // server's spelling of the id but writes the name back trimmed, as kept. APPEND stays because
  // the declared output sets no update mode.
  json::Array server = A(R"([
    {"id":" s1 ","outputDsName":" kept ","type":"FULL","fieldMappings":[{"f":1}],"updateMode":"APPEND",
     "primaryKeys":["k"],"dsId":"ds1","dataSource":{"name":"kept","dsId":"ds1","created":true,"extra":1}},
    {"id":"s2","outputDsName":"before","type":"FULL","dsId":"ds2"}])");
  // Type FULL and dsId ds2 belong to the name before. After the rename the type is back to
  // INCREMENT_OUTPUT_DATASET and dsId is gone, so the new name cannot keep pointing at the old
  // dataset.
  wfdsl::PythonOutput renamed = out("s2", "after");
  auto got = mergeOutputs({out(" s1", "kept"), renamed}, server);
  ASSERT_TRUE(got.has_value()) << got.error().message();
  // Same id and name: the server object with its bindings and extras.
  EXPECT_EQ(E((*got)[0]),
            R"({"dataSource":{"created":true,"dsId":"ds1","extra":1,"name":"kept"},"dsId":"ds1",)"
            R"("fieldMappings":[{"f":1}],"id":" s1 ","outputDsName":"kept","primaryKeys":["k"],"type":"FULL",)"
            R"("updateMode":"APPEND"})");
  // Same id, other name: a fresh slot keeping the id, no old binding.
  EXPECT_EQ(E((*got)[1]),
            R"({"changeSchema":true,"dataSource":{"name":"after"},"fieldMappings":[],"id":"s2",)"
            R"("outputDsDesc":"","outputDsName":"after","partitionKeyColumns":[],"primaryKeys":[],)"
            R"("type":"INCREMENT_OUTPUT_DATASET","updateMode":"OVERWRITE"})");
}

TEST(MergeOutputs, OutputWithoutSlotIDKeepsTheServerSlotOfItsName) {
  json::Array server = A(R"([{"id":"s1","outputDsName":"x","dsId":"d1","dataSource":{"dsId":"d1","created":true}}])");
  // " x" trims to x and finds s1 by name. y has no server slot, so it gets the first free number,
  // which is out_1 because s1 does not use one.
  auto got = mergeOutputs({out("", " x"), out("", "y")}, server);
  ASSERT_TRUE(got.has_value()) << got.error().message();
  EXPECT_EQ(ids(*got), (std::vector<std::string>{"s1", "out_1"}));
  // The binding shows that the whole server object was reused, not just its id.
  EXPECT_EQ((*got)[0].getString("dsId"), "d1");

  // A slot another output claims by id is not taken by name.
  auto claimed = mergeOutputs({out("", "x"), out("s1", "renamed")}, server);
  ASSERT_TRUE(claimed.has_value()) << claimed.error().message();
  // The claim on s1 comes from the second output, so claims by id must be settled before names are
  // matched; going strictly in order would let x take s1 first.
  EXPECT_EQ(ids(*claimed), (std::vector<std::string>{"out_1", "s1"}));
  // Neither slot keeps d1: x got a fresh slot, and s1 now has another name. A fresh slot has no
  // dsId member, which getString reads as empty.
  EXPECT_EQ((*claimed)[0].getString("dsId"), "");
  EXPECT_EQ((*claimed)[1].getString("dsId"), "");
}

TEST(MergeOutputs, AppliesTheDSLFields) {
  // Each case merges one output into this same bound slot. It has no updateMode, so the OVERWRITE
  // in the second and third results is filled in by the merge.
  json::Array server = A(R"([{"id":"s1","outputDsName":"x","dsId":"old","primaryKeys":["k0"],
                             "dataSource":{"name":"x","dsId":"old","created":true}}])");
  struct Case {
    std::string name;
    wfdsl::PythonOutput output;
    std::string want;
  };
  // DatasetID and ParentDirID each land twice, at the top level and inside dataSource. The two
  // dsId copies must agree, because ValidatePythonOutputBindings reports a conflict when they
  // differ.
  wfdsl::PythonOutput full = out("s1", "x");
  full.UpdateMode = "APPEND";
  full.ParentDirID = "dir9";
  full.PrimaryKeys = {"a", "b"};
  full.Desc = "d";
  full.DatasetID = "new";
  // An explicit false is not the same as leaving the field unset: created turns from true to false
  // here, but stays true in the "keys set empty" case, which does not set it.
  full.Created = false;
  wfdsl::PythonOutput cleared = out("s1", "x");
  // Clearing wins over a dataset id given with it: dsId becomes an empty string in both places and
  // created becomes false, while the server's key k0 stays.
  cleared.ClearDatasetBinding = true;
  cleared.DatasetID = "ignored";
  wfdsl::PythonOutput emptyKeys = out("s1", "x");
  // A list that is set but empty differs from an unset one. Unset keeps the server's k0, as in the
  // "clear binding" case; set and empty replaces it with [].
  emptyKeys.PrimaryKeys = wfdsl::Slice<std::string>::makeEmpty();
  std::vector<Case> cases = {
      {"every field",
       full,
       R"({"dataSource":{"created":false,"dsId":"new","name":"x","parentDirId":"dir9"},"dsId":"new","id":"s1",)"
       R"("outputDsDesc":"d","outputDsName":"x","parentDirId":"dir9","primaryKeys":["a","b"],"updateMode":"APPEND"})"},
      {"clear binding",
       cleared,
       R"({"dataSource":{"created":false,"dsId":"","name":"x"},"dsId":"","id":"s1","outputDsName":"x",)"
       R"("primaryKeys":["k0"],"updateMode":"OVERWRITE"})"},
      {"keys set empty",
       emptyKeys,
       R"({"dataSource":{"created":true,"dsId":"old","name":"x"},"dsId":"old","id":"s1","outputDsName":"x",)"
       R"("primaryKeys":[],"updateMode":"OVERWRITE"})"},
  };
  for (const Case& c : cases) {
    auto got = mergeOutputs({c.output}, server);
    // Must be an ASSERT, since the next line dereferences got.
    ASSERT_TRUE(got.has_value()) << c.name << ": " << got.error().message();
    EXPECT_EQ(E((*got)[0]), c.want) << c.name;
  }
}

TEST(MergeOutputs, Failures) {
  struct Case {
    std::vector<wfdsl::PythonOutput> dsl;
    std::string server;
    std::string want;
  };
  // Positions in messages count from 1, so the string "x" at index 1 is output2. The first three
  // cases declare no outputs and still fail, because the server's list is checked regardless. Ids
  // are compared trimmed: "a" and " a" are duplicates, and " " counts as no id.
  std::vector<Case> cases = {
      {{}, R"([{"id":"a"},"x"])", "base output2 不是合法对象"},
      {{}, R"([{"id":" "}])", "base output1 缺少稳定 slot id；请重新执行 pivrawf edit"},
      {{}, R"([{"id":"a"},{"id":" a"}])", R"(base output slot id="a" 重复；请重新执行 pivrawf edit)"},
      {{out("n1", "x"), out("n1", "y")}, "[]", R"(新 output slot id="n1" 与现有 slot 冲突)"},
      // An allocated id is taken: naming it later is a conflict.
      {{out("", "x"), out("out_1", "y")}, "[]", R"(新 output slot id="out_1" 与现有 slot 冲突)"},
  };
  for (const Case& c : cases) {
    wfdsl::Slice<wfdsl::PythonOutput> dsl(c.dsl);
    auto got = mergeOutputs(dsl, A(c.server));
    ASSERT_FALSE(got.has_value()) << c.want;
    EXPECT_EQ(got.error().message(), c.want);
  }
}

// ---- buildPythonParams ----

TEST(BuildPythonParams, OverlaysTheSidecar) {
  // The old script must give way to the text passed in, while members the configuration does not
  // set, such as extra and node, must come through unchanged.
  json::Object sidecar = O(R"({"extra":{"keep":1},"inputDatasets":[{"dsId":"srv"}],
      "outputDatasets":[{"id":"s1","outputDsName":"x"}],"k8sConfig":{"resources":{"cpu":4,"memory":8},"node":"n"},
      "script":"old"})");
  wfdsl::PythonConfig cfg;
  auto kept = buildPythonParams(cfg, "print(1)\n", sidecar);
  ASSERT_TRUE(kept.has_value());
  // Lists the DSL leaves unset keep the server's; resources stay as they were.
  EXPECT_EQ(E(json::Value(*kept)),
            R"({"extra":{"keep":1},"inputDatasets":[{"dsId":"srv"}],"k8sConfig":{"node":"n","resources":{"cpu":4,"memory":8}},)"
            R"("outputDatasets":[{"id":"s1","outputDsName":"x"}],"script":"print(1)\n"})");

  // A declared list replaces the server's as a whole: srv is gone, and each id becomes an object
  // holding dsId.
  cfg.InputDatasets = {"a", "b"};
  // Set but empty means no outputs, so s1 disappears; the unset list in the first half kept it.
  cfg.Outputs = wfdsl::Slice<wfdsl::PythonOutput>::makeEmpty();
  cfg.ImageID = "img";
  // CPU and memory replace just their own members of resources, so node beside it survives.
  cfg.CPU = 0.5;
  cfg.MemoryGB = 16;
  auto set = buildPythonParams(cfg, "s", sidecar);
  ASSERT_TRUE(set.has_value());
  EXPECT_EQ(E(json::Value(*set)),
            R"({"extra":{"keep":1},"imageId":"img","inputDatasets":[{"dsId":"a"},{"dsId":"b"}],)"
            R"("k8sConfig":{"node":"n","resources":{"cpu":0.5,"memory":16}},"outputDatasets":[],"script":"s"})");
}

TEST(BuildPythonParams, DefaultsWithoutSidecar) {
  // With nothing on either side, resources fall back to cpu 1 and memory 2. Both dataset lists are
  // written as [] rather than left out, while an unset image adds no imageId.
  auto got = buildPythonParams(wfdsl::PythonConfig{}, "", json::Object{});
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(E(json::Value(*got)),
            R"({"inputDatasets":[],"k8sConfig":{"resources":{"cpu":1,"memory":2}},"outputDatasets":[],"script":""})");
}

// ---- Output validations ----

TEST(ValidatePythonOutputs, ReportsTheFirstProblem) {
  struct Case {
    std::string params;
    std::string want;  // empty: accepted
  };
  using Fn = Error (*)(std::string_view, const json::Object&);
  // The checks share one signature, so a function pointer lets a single loop run them all.
  struct Group {
    const char* name;
    Fn fn;
    std::vector<Case> cases;
  };
  // Each check judges its own concern: a non-object entry fails "ids" as output2, but "names"
  // passes over it. In "bindings", values at the top level and in dataSource both count, ids are
  // trimmed, and update modes compare trimmed and without case, so " append " inside dataSource
  // fails as APPEND. A slot bound to d may append and have keys; the same settings without a dsId
  // are refused, because the first run has to create the dataset with OVERWRITE.
  std::vector<Group> groups = {
      {"ids",
       ValidatePythonOutputIDs,
       {
           {R"({})", ""},
           {R"({"outputDatasets":[{"id":"a"},{"id":"b"}]})", ""},
           {R"({"outputDatasets":[{"id":"a"},3]})", R"(Python 节点 "py" 的 output2 不是合法对象)"},
           {R"({"outputDatasets":[{"id":"  "}]})",
            R"(Python 节点 "py" 的 output1 缺少稳定内部 ID；请重新执行 pivrawf edit 获取稳定且唯一的输出映射)"},
           {R"({"outputDatasets":[{"id":"a"},{"id":"b"},{"id":"a "}]})",
            R"(Python 节点 "py" 的输出内部 ID "a" 重复（output1 与 output3）；请重新执行 pivrawf edit 获取稳定且唯一的输出映射)"},
       }},
      {"names",
       ValidatePythonOutputNames,
       {
           {R"({"outputDatasets":["skipped",{"outputDsName":"a"}]})", ""},
           {R"({"outputDatasets":[{"outputDsName":""}]})", R"(Python 节点 "py" 的 output1 缺少输出数据集名称)"},
           {R"({"outputDatasets":[{"outputDsName":"a"},{"outputDsName":" a"}]})",
            R"(Python 节点 "py" 的输出数据集名称 "a" 重复（output1 与 output2）；名称必须唯一以保持稳定 slot 映射)"},
       }},
      {"bindings",
       ValidatePythonOutputBindings,
       {
           {R"({"outputDatasets":[{"updateMode":"overwrite"}]})", ""},
           {R"({"outputDatasets":[{"dsId":"d","updateMode":"APPEND","primaryKeys":["k"]}]})", ""},
           {R"({"outputDatasets":[{"dsId":"d","dataSource":{"dsId":" d "}}]})", ""},
           {R"({"outputDatasets":[{"outputDsName":"o","dsId":"a","dataSource":{"dsId":"b"}}]})",
            R"(Python 节点 "py" 的 output1（o）数据集身份冲突: 顶层 dsId="a"，dataSource.dsId="b")"},
           {R"({"outputDatasets":[{"dataSource":{"created":true}}]})",
            R"(Python 节点 "py" 的 output1 设置 created=true 但缺少 dsId)"},
           {R"({"outputDatasets":[{"updateMode":"APPEND"}]})",
            "[output_lifecycle.bootstrap_required] Python 节点 \"py\" 的 output1 未绑定 dsId，不能在首次创建步骤使用 "
            "updateMode=APPEND；先以 OVERWRITE 创建并取得唯一 dsId，再用 expected-old 切换增量模式"},
           {R"({"outputDatasets":[{"updateMode":""},{"dataSource":{"updateMode":" append "}}]})",
            "[output_lifecycle.bootstrap_required] Python 节点 \"py\" 的 output2 未绑定 dsId，不能在首次创建步骤使用 "
            "updateMode=APPEND；先以 OVERWRITE 创建并取得唯一 dsId，再用 expected-old 切换增量模式"},
           {R"({"outputDatasets":[{"primaryKeys":[]},{"dataSource":{"primaryKeys":["id"]}}]})",
            "[output_lifecycle.bootstrap_required] Python 节点 \"py\" 的 output2 未绑定 dsId，首次 CREATE_NEW "
            "步骤不能同时声明主键；先 OVERWRITE 创建后再切换"},
       }},
  };
  for (const Group& g : groups) {
    for (const Case& c : g.cases) {
      // An accepted input gives an error with an empty message, so one comparison covers both
      // outcomes.
      Error e = g.fn("py", O(c.params));
      EXPECT_EQ(e.message(), c.want) << g.name << ": " << c.params;
    }
  }
}

// ---- Temporary paths in scripts ----

TEST(ValidatePythonScriptPaths, FindsHardCodedTemporaryPaths) {
  const std::string kSuffix =
      "；节点内临时文件请使用 tempfile.TemporaryDirectory() 自动清理，跨节点数据必须通过声明的输出/输入数据集传递";
  // A case supplies the two parts that vary: the line, counted from 1, and the path as cut from
  // the script.
  auto msg = [&](int line, const std::string& path) {
    return "Python 节点 \"py\" 的 script.py 第 " + std::to_string(line) + " 行包含硬编码临时路径 \"" + path + "\"" +
           kSuffix;
  };
  struct Case {
    std::string script;
    std::string want;
  };
  std::vector<Case> cases = {
      {std::string(11, '\n') + "df.to_csv('/tmp/data.csv')\n", msg(12, "/tmp/data.csv")},
      {"x = \"https://host.example/tmp/a\"\n", ""},
      {"# cache in /tmp/x\n", ""},
      {"p = '/var/tmp/x'\n", ""},
      {"p = '/tmpfile'\n", ""},
      {"p = '/tmp'\n", msg(1, "/tmp")},
      {"p = 'dir=/tmp/a b'\n", msg(1, "/tmp/a")},
      {"p = \"a,/tmp/x\"\n", msg(1, "/tmp/x")},
      // Only an http(s) URL with a host is exempt.
      {"p = 'ftp://h/x /tmp/y'\n", msg(1, "/tmp/y")},
      {"p = 'https:// /tmp/y'\n", msg(1, "/tmp/y")},
      {"p = 'see https://h/x (/tmp/y)'\n", msg(1, "/tmp/y)")},
      // Triple-quoted literals report the line they start on.
      {"s = \"\"\"\nfirst\n  /tmp/z\n\"\"\"\n", msg(1, "/tmp/z")},
      // An escaped quote does not end the literal; a quote inside a comment starts none.
      {"s = 'it\\'s /tmp/q'\n", msg(1, "/tmp/q")},
      {"# it's\nx = '/tmp/c'\n", msg(2, "/tmp/c")},
      {"s = \"#\" + '/tmp/after_hash'\n", msg(1, "/tmp/after_hash")},
      // The other quote character inside a literal is plain text.
      {"s = \"it's\"\nt = 1 # '/tmp/no'\n", ""},
      {"s = '/tmp/unterminated\n", msg(1, "/tmp/unterminated")},
  };
  for (const Case& c : cases) {
    // The script labels a failure, because the expected message is empty for accepted cases.
    EXPECT_EQ(ValidatePythonScriptPaths("py", c.script).message(), c.want) << c.script;
  }
}

// ---- buildPythonTask ----

class BuildPythonTaskTest : public ::testing::Test {
 protected:
  // mkdir creates one level at a time, so nodes has to exist before nodes/py.
  void SetUp() override { ::mkdir((dir.path() + "/nodes").c_str(), 0755); ::mkdir(nodePath().c_str(), 0755); }
  std::string nodePath() const { return dir.path() + "/nodes/py"; }
  // Makes a new PythonConfig on each call. The node holds it through a shared pointer, so copies
  // of one node would share whatever a case changes.
  wfdsl::WfNode node() const {
    wfdsl::WfNode n;
    n.NodeID = "py";
    n.NodeName = "特征";
    n.NodeType = std::string(wfdsl::TypePython);
    n.Python = std::make_shared<wfdsl::PythonConfig>();
    return n;
  }
  BuildContext ctx() const {
    BuildContext c;
    c.workspaceDir = dir.path();
    return c;
  }
  // The framework builds a new fixture object for each test, so tests do not see each other's
  // files.
  TempDir dir;
};

TEST_F(BuildPythonTaskTest, AssemblesTheTask) {
  writeText(nodePath() + "/script.py", "print('hi')\n");
  // The node declares no outputs, so this slot must reach params as it stands, with no defaults
  // added. The extra member k must pass through as well.
  writeText(nodePath() + "/python.json", R"({"outputDatasets":[{"id":"s1","outputDsName":"x","dsId":"d1"}],"k":1})");
  wfdsl::WfNode n = node();
  n.Python->Desc = "说明";
  auto task = buildPythonTask(n, ctx());
  ASSERT_TRUE(task.has_value()) << task.error().message();
  // The description, retry and timeout settings sit on the task itself, beside params. Left unset,
  // they come out as retry off and a disabled timeout of 30 minutes.
  EXPECT_EQ(E(json::Value(*task)),
            R"({"desc":"说明","id":"py","maxRetryTimes":1,"name":"特征","params":{"inputDatasets":[],"k":1,)"
            R"("k8sConfig":{"resources":{"cpu":1,"memory":2}},"outputDatasets":[{"dsId":"d1","id":"s1","outputDsName":"x"}],)"
            R"("script":"print('hi')\n"},"retryEnabled":false,"retryInterval":5,"runFlag":"NORMAL",)"
            R"("taskTimeoutParameter":{"duration":30,"enable":false,"strategy":"FAILED","timeUnit":"MINUTES"},)"
            R"("type":"SECURE_PYTHON","workerGroupId":0})");

  // Retry and timeout rules, and no sidecar at all.
  ::unlink((nodePath() + "/python.json").c_str());
  n.Python->Retry = {2, 0};
  // A set timeout supplies the duration and also switches enable to true.
  n.Python->TimeoutMinutes = 45;
  auto ruled = buildPythonTask(n, ctx());
  ASSERT_TRUE(ruled.has_value()) << ruled.error().message();
  // Three values run together: true, 2 and 5. The retry interval was given as 0, so 5 is the
  // default taking its place.
  EXPECT_EQ(E(*ruled->find("retryEnabled")) + E(*ruled->find("maxRetryTimes")) + E(*ruled->find("retryInterval")),
            "true25");
  EXPECT_EQ(E(*ruled->find("taskTimeoutParameter")),
            R"({"duration":45,"enable":true,"strategy":"FAILED","timeUnit":"MINUTES"})");
}

TEST_F(BuildPythonTaskTest, Failures) {
  // Messages name absolute paths inside the temporary directory, so the expected text is put
  // together at run time.
  const std::string script = nodePath() + "/script.py";
  const std::string sidecar = nodePath() + "/python.json";
  struct Case {
    std::string name;
    std::function<void()> prepare;
    // May be null; the loop calls it only when it is set.
    std::function<void(wfdsl::WfNode&)> edit;
    std::string want;
  };
  // The lambdas capture script and sidecar by reference, which holds because they run inside this
  // function. In the "names" case both outputs lack a slot id and get different ones from the
  // merge, so the ids are in order and the repeated name is what fails.
  std::vector<Case> cases = {
      {"no script", [] {}, nullptr,
       "Python 节点 \"py\" 缺少脚本文件 " + script + ": lstat " + script + ": no such file or directory"},
      {"script is a link",
       [&] {
         // The link's target exists as a regular file, so the failure comes from the link itself
         // and not from a missing script.
         writeText(nodePath() + "/real.py", "x");
         ::symlink("real.py", script.c_str());
       },
       nullptr, "Python 节点 \"py\" 缺少脚本文件 " + script + ": 节点文件不能使用符号链接: " + script},
      {"sidecar not an object", [&] { writeText(script, "x"); writeText(sidecar, "[1]"); }, nullptr,
       "解析 " + sidecar + " 失败: json: cannot unmarshal array into Go value of type map[string]interface {}"},
      {"sidecar two values", [&] { writeText(script, "x"); writeText(sidecar, "{} {}"); }, nullptr,
       "解析 " + sidecar + " 失败: JSON contains multiple top-level values"},
      {"sidecar is a link",
       [&] {
         // A regular script is present, which leaves the sidecar link as the one problem.
         writeText(script, "x");
         writeText(nodePath() + "/other.json", "{}");
         ::symlink("other.json", sidecar.c_str());
       },
       nullptr, "节点文件不能使用符号链接: " + sidecar},
      {"merge", [&] { writeText(script, "x"); writeText(sidecar, R"({"outputDatasets":[{"id":""}]})"); },
       [](wfdsl::WfNode& n) { n.Python->Outputs = {out("", "a")}; },
       "Python 节点 \"py\" 输出 slot 合并失败: base output1 缺少稳定 slot id；请重新执行 pivrawf edit"},
      {"tmp path", [&] { writeText(script, "open('/tmp/x')"); }, nullptr,
       "Python 节点 \"py\" 的 script.py 第 1 行包含硬编码临时路径 \"/tmp/x\"；节点内临时文件请使用 "
       "tempfile.TemporaryDirectory() 自动清理，跨节点数据必须通过声明的输出/输入数据集传递"},
      {"names", [&] { writeText(script, "x"); },
       [](wfdsl::WfNode& n) { n.Python->Outputs = {out("", "a"), out("", "a")}; },
       "Python 节点 \"py\" 的输出数据集名称 \"a\" 重复（output1 与 output2）；名称必须唯一以保持稳定 slot 映射"},
      {"bootstrap", [&] { writeText(script, "x"); },
       [](wfdsl::WfNode& n) {
         // Without a sidecar the output has no slot to inherit a dsId from, so it is unbound and
         // may not start with APPEND.
         wfdsl::PythonOutput o = out("", "a");
         o.UpdateMode = "APPEND";
         n.Python->Outputs = {o};
       },
       "[output_lifecycle.bootstrap_required] Python 节点 \"py\" 的 output1 未绑定 dsId，不能在首次创建步骤使用 "
       "updateMode=APPEND；先以 OVERWRITE 创建并取得唯一 dsId，再用 expected-old 切换增量模式"},
  };
  for (const Case& c : cases) {
    // Emptying nodes/py keeps files and links of one case from reaching the next. It has to come
    // before prepare, which writes into the directory.
    std::filesystem::remove_all(nodePath());
    ::mkdir(nodePath().c_str(), 0755);
    c.prepare();
    wfdsl::WfNode n = node();
    if (c.edit) c.edit(n);
    auto got = buildPythonTask(n, ctx());
    ASSERT_FALSE(got.has_value()) << c.name;
    EXPECT_EQ(got.error().message(), c.want) << c.name;
  }
}

}  // namespace
}  // namespace pivrawf::wfexport
