// pivrawf export as a user meets it: a workspace made by create, edited to
// hold nodes of several kinds, exported with the real binary and the
// simulated pivraetl. Every failure must leave the workspace exactly as it
// was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "commands/export.h"
#include "e2e_util.h"

namespace pivrawf {
namespace {

namespace stdfs = std::filesystem;
using e2e::modeOf;
using e2e::RunResult;
using e2e::read;
using e2e::tree;

constexpr const char* kHeader = "package main\n\nimport . \"pivrawf/wfdsl\"\n\n";

// The rows value has twenty digits and exceeds the signed 64-bit maximum of 9223372036854775807. A
// converter that reads it as int64 or as a double can't give the same digits back, so this one
// number shows whether actions pass through export unrounded.
constexpr const char* kActions = R"([{"id":"act-in","type":"INPUT_DATASET","dsId":"ds_in_1","rows":12345678901234567890}])";

// Five kinds of node with every dependency condition; the Python output has
// no slot id yet.
constexpr const char* kMixedWorkflow =
    "package main\n\nimport . \"pivrawf/wfdsl\"\n\n"
    "func DefineWorkflow() Workflow {\n"
    "\tload := SQLNode(\"sql_load\", \"加载\", SQLConfig{ConnID: \"c1\", AccountID: \"a1\", SQLFile: \"query.sql\"})\n"
    "\tclean := PythonNode(\"python_clean\", \"清洗\", PythonConfig{\n"
    "\t\tInputDatasets: []string{\"ds_in_1\"},\n"
    "\t\tOutputs: []PythonOutput{\n"
    "\t\t\t{Name: \"clean_out\", ParentDirID: \"dir_1\", UpdateMode: UpdateModeOVERWRITE},\n"
    "\t\t},\n"
    "\t}, After(load))\n"
    "\tagg := DataflowNode(\"dataflow_agg\", \"汇总\", DataflowConfig{}, After(clean))\n"
    "\tnotify := HTTPNode(\"http_notify\", \"通知\", HTTPConfig{HTTPConnection: HTTPConnection{Method: \"POST\", "
    "URL: \"https://hooks.example.invalid/notify\", BodyFile: \"body.json\"}}, AfterAny(agg))\n"
    "\treport := SubWorkflowNode(\"subflow_report\", \"报表\", SubWorkflowConfig{WorkflowID: \"rsub0000000000000000000001\"}, "
    "AfterFailure(agg))\n"
    "\treturn Workflow{Name: \"演示\", Nodes: []*WfNode{load, clean, agg, notify, report}}\n"
    "}\n";

// gtest builds a new fixture object for each TEST_F, so tests share no platform state or
// workspaces. The helpers build a workspace in steps: newWorkspace gives an empty one, write or
// writeMixed fills it, and exportIn runs the binary on it.
class ExportE2E : public testing::Test {
 protected:
  // A fresh workspace made by create; returns its directory.
  std::string newWorkspace(const std::string& name = "ws") {
    // The path depends only on the name, so a test that needs a second workspace must pass a
    // different name.
    std::string ws = sim_.workDir() + "/" + name;
    RunResult r = sim_.pivrawf({"create", "--name", "导出测试", "--type", "SQL", "--parent-dir", "d", "--dir", ws});
    // This is EXPECT because gtest's ASSERT macros need a function that returns void. After a
    // failed create the test therefore still runs on, and its later errors follow from this one.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Whatever create put under nodes/ is dropped, so that the tests know every node file by
    // having written it. The directory is gone afterwards: write creates it again as a parent, but
    // code that opens a stream there directly has to create it first.
    stdfs::remove_all(ws + "/nodes");
    return ws;
  }
  // Missing parent directories are created, and an existing file is truncated, which keeps its
  // permission bits. Tests that need a particular mode call chmod after this.
  void write(const std::string& path, const std::string& content) {
    stdfs::create_directories(stdfs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  // The file names have to agree with SQLFile and BodyFile in kMixedWorkflow, and the directory
  // names with the node ids. The sub-workflow node gets no file here, as it refers to another
  // workflow by id.
  void writeMixed(const std::string& ws) {
    write(ws + "/workflow.go", kMixedWorkflow);
    write(ws + "/nodes/sql_load/query.sql", "SELECT * FROM src;\n");
    write(ws + "/nodes/python_clean/script.py", "df = load_input1()\nsave_output1(df)\n");
    // The actions sit in a Go raw string between backticks, so the JSON quotes need no escaping. A
    // backtick added to kActions would end that string early.
    write(ws + "/nodes/dataflow_agg/etl.go", "package main\n\nimport . \"pivraetl/internal/framework\"\n\n"
                                            "func DefineETL() []Node {\n\treturn FromJSON(`" +
                                                std::string(kActions) + "`)\n}\n");
    write(ws + "/nodes/http_notify/body.json", "{\"text\":\"done\"}");
  }
  // The extra arguments follow --dir, so callers can append further flags such as --format. With
  // no options given, the run uses the default RunOptions.
  RunResult exportIn(const std::string& ws, std::vector<std::string> extra = {}, e2e::RunOptions options = {}) {
    std::vector<std::string> args = {"export", "--dir", ws};
    args.insert(args.end(), extra.begin(), extra.end());
    return sim_.pivrawf(args, std::move(options));
  }

  e2e::SimPlatform sim_;
};

// The first export may change sources, because it allocates ids and writes them back. The second
// has to find those ids and reuse them, otherwise the two snapshots compared at the end would
// differ.
TEST_F(ExportE2E, ExportingTwiceRewritesTheSameBytes) {
  std::string ws = newWorkspace();
  writeMixed(ws);

  RunResult first = exportIn(ws);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.err, "");
  // The suffix after a dependency's name shows its condition: none for After, one for AfterAny and
  // another for AfterFailure. The names shown are display names, while the ids stand in
  // parentheses after each node's own name.
  EXPECT_EQ(first.out,
            "检测到 workflow 模式，正在解释 workflow.go ...\n"
            "导出成功: 5 个节点（含 1 个数据流）\n"
            "导出文件: " + ws + "/_exported_workflow.json\n\n"
            "节点拓扑:\n"
            "  1. [SQL] 加载 (sql_load) - 无依赖\n"
            "  2. [PYTHON] 清洗 (python_clean) - 依赖: 加载\n"
            "  3. [DATAFLOW] 汇总 (dataflow_agg) - 依赖: 清洗\n"
            "  4. [HTTP] 通知 (http_notify) - 依赖: 汇总(完成后)\n"
            "  5. [SUB_WORKFLOW] 报表 (subflow_report) - 依赖: 汇总(失败后)\n\n"
            "下一步: 先用 pivrawf save-draft --dry-run 或 pivrawf save --dry-run 查看计划，确认后追加 --confirm\n");
  // The allocated output slot id was written back into workflow.go.
  EXPECT_NE(read(ws + "/workflow.go").find("{SlotID: \"out_1\", Name: \"clean_out\""), std::string::npos)
      << read(ws + "/workflow.go");

  auto exported = json::decodeJSONLossless(read(ws + "/_exported_workflow.json"));
  ASSERT_TRUE(exported && exported->isObject());
  EXPECT_EQ(exported->getString("workflowName"), "演示");
  EXPECT_EQ(exported->get("tasks")->asArray().size(), 5u);
  // The workflow declares no global parameters, and the key is then left out altogether instead of
  // being written as an empty value.
  EXPECT_EQ(exported->get("globalParams"), nullptr);
  const json::Value& df = exported->get("dataflows")->asArray().at(0);
  // Both sides go through the same decoder and encoder, so differences in spacing drop out while
  // the digits still count. Had rows passed through a double, it would come back as
  // 12345678901234567168 and the texts would differ.
  EXPECT_EQ(json::encode(*df.get("actions")), json::encode(*json::decodeJSONLossless(kActions)));
  EXPECT_EQ(df.getString("nodeId"), "dataflow_agg");
  std::string dataflowID = df.getString("dataflowId");
  EXPECT_EQ(dataflowID.size(), 24u);
  // The generated dataflow id is kept in the state file under its node id. That is where a later
  // export can find it again, and without it the second run would have no reason to arrive at the
  // same bytes.
  EXPECT_NE(read(ws + "/_wf_state.json").find("\"dataflow_agg\": \"" + dataflowID + "\""), std::string::npos);
  // The export creates this file itself, since writeMixed writes only body.json for the node. An
  // HTTP task can carry credentials, so it must be readable by the owner alone.
  EXPECT_EQ(modeOf(ws + "/nodes/http_notify/task.json"), 0600u);

  auto afterFirst = tree(ws);
  // Without this, the count checked below would include the requests made by create and by the
  // first export.
  sim_.clearRequests();
  RunResult second = exportIn(ws, {"--format", "json"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  // With --format json the progress line moves from stdout to stderr, which leaves stdout as one
  // JSON document that a script can parse.
  EXPECT_EQ(second.err, "检测到 workflow 模式，正在解释 workflow.go ...\n");
  EXPECT_EQ(second.out, "{\n  \"artifact\": \"" + ws +
                            "/_exported_workflow.json\",\n  \"dataflowCount\": 1,\n  \"nodeCount\": 5,\n"
                            "  \"workflowName\": \"演示\"\n}\n");
  EXPECT_EQ(sim_.requests().size(), 1u);

  auto afterSecond = tree(ws);
  // Each successful export raises the revision by one: create leaves 1, the first export 2 and the
  // second 3. Replacing that single field must turn one state text into the other, so a timestamp
  // or a fresh id written on each run would fail here.
  std::string state1 = afterFirst["_wf_state.json"], state2 = afterSecond["_wf_state.json"];
  EXPECT_NE(state1.find("\"stateRevision\": 2,"), std::string::npos) << state1;
  EXPECT_EQ(str::replaceAll(state1, "\"stateRevision\": 2,", "\"stateRevision\": 3,"), state2);
  // The state file has been compared on its own and differs by its revision, so it is taken out
  // before the remaining files are compared for both content and mode.
  afterFirst.erase("_wf_state.json");
  afterSecond.erase("_wf_state.json");
  EXPECT_EQ(afterSecond, afterFirst);
}

// The export reads revision 1, but by the time it saves, the file on disk says 2. The save must be
// refused, and files already rewritten must return to their old bytes and modes, while new ones
// must disappear.
TEST_F(ExportE2E, RefusedStateSaveRestoresEveryArtifact) {
  std::string ws = newWorkspace();
  writeMixed(ws);
  // A file the export rewrites that existed before, with its own mode.
  write(ws + "/_exported_workflow.json", "{\"stale\":true}");
  ::chmod((ws + "/_exported_workflow.json").c_str(), 0640);
  // Taken after the chmod, so the snapshot holds mode 0640. Restoring only the bytes, with a
  // default mode such as 0644, would show up as a difference.
  auto before = tree(ws);

  // `git`, asked while the export holds the state lock, stands in for a
  // process that moves the state on regardless: it bumps the revision.
  // (Without a .git entry above the workspace git is asked only when
  // GIT_DIR is set.)
  std::string state = read(ws + "/_wf_state.json");
  std::string bumped = str::replaceAll(state, "\"stateRevision\": 1,", "\"stateRevision\": 2,");
  // Guards the setup: if the revision were written in another form, the replacement would match
  // nothing and the fake git would copy back an unchanged state, causing no conflict at all.
  ASSERT_NE(bumped, state);
  std::string bumpedFile = sim_.writeFile("bumped_state.json", bumped);
  // The script calls cp by its absolute path because PATH will contain only the fakebin directory;
  // echo and exit are built into the shell. Its message and exit code 128 are how git answers
  // outside a repository, so the export sees an ordinary reply.
  std::string fakeGit = sim_.writeFile("fakebin/git", "#!/bin/sh\n/bin/cp '" + bumpedFile + "' '" + ws +
                                                          "/_wf_state.json'\necho 'fatal: not a git repository' >&2\n"
                                                          "exit 128\n");
  ::chmod(fakeGit.c_str(), 0755);
  e2e::RunOptions options;
  options.env = {"PATH=" + sim_.root() + "/fakebin", "GIT_DIR=" + sim_.root() + "/no-repository"};

  RunResult r = exportIn(ws, {}, options);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err,
            "更新工作流状态失败: [workspace.state_conflict] 工作区状态已被并发更新（expectedRevision=1 currentRevision=2），"
            "本次写入已拒绝；请重新执行命令\n");
  auto after = tree(ws);
  // Rolling back must not touch the state file: the other process's revision 2 has to stay, not be
  // replaced by the revision 1 that the export had read. A tree entry is the octal mode, a space
  // and then the content.
  EXPECT_EQ(after["_wf_state.json"], "644 " + bumped);
  // This file legitimately differs between the snapshots, revision 1 before and 2 after, so it is
  // left out of the comparison.
  before.erase("_wf_state.json");
  after.erase("_wf_state.json");
  EXPECT_EQ(after, before);
}

// Covers two starting points, credentials held in task.json and credentials written into
// workflow.go. In both, neither the output nor the export file may show them, yet loading must put
// them back in full.
TEST_F(ExportE2E, HTTPSecretsNeverLeaveThePrivateFiles) {
  const std::vector<std::string> secrets = {"Bearer sk-live-77", "qtok-55", "auth-value-33", "tok-url-11", "hunter2"};

  // The server's task as the workspace keeps it after an import: the
  // credentials live only in the private task.json.
  std::string ws = newWorkspace("imported");
  write(ws + "/workflow.go", std::string(kHeader) +
                                 "func DefineWorkflow() Workflow {\n"
                                 "\tn := HTTPNode(\"http_cb\", \"回调\", HTTPConfig{HTTPConnection: HTTPConnection{Method: "
                                 "\"POST\", URL: \"https://api.example.invalid/v1/hook\", Headers: map[string]string{\"X-Trace\": "
                                 "\"t1\"}, Query: map[string]string{\"page\": \"1\"}, BodyFile: \"body.json\"}})\n"
                                 "\treturn Workflow{Name: \"回调\", Nodes: []*WfNode{n}}\n}\n");
  write(ws + "/nodes/http_cb/body.json", "{\"password\":\"hunter2\"}");
  // X-Trace is t0 here but t1 in workflow.go, which shows below that workflow.go wins where both
  // name a header. The authorization header, the token parameter and the authentication block
  // exist only here, so they can survive only by being merged in.
  write(ws + "/nodes/http_cb/task.json", R"({
  "id": "http_cb", "name": "回调", "type": "HTTP", "desc": "",
  "params": {
    "connectionConfig": {
      "type": "POST", "url": "https://api.example.invalid/v1/hook",
      "headers": {"X-Trace": "t0", "Authorization": "Bearer sk-live-77"},
      "parameters": {"page": "1", "token": "qtok-55"},
      "authentication": {"type": "Bearer", "name": "", "value": "auth-value-33"}
    }
  }
})");
  ::chmod((ws + "/nodes/http_cb/task.json").c_str(), 0600);
  std::string source = read(ws + "/workflow.go");

  // Both runs use the same workspace, so the json run starts from the files the auto run left
  // behind. Credentials lost from task.json in the first run would therefore be missing when the
  // workflow is loaded later.
  for (const char* format : {"auto", "json"}) {
    RunResult r = exportIn(ws, {"--format", format});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const std::string& s : secrets) {
      EXPECT_EQ((r.out + r.err).find(s), std::string::npos) << s;
    }
  }
  std::string exportedText = read(ws + "/_exported_workflow.json");
  for (const std::string& s : secrets) {
    EXPECT_EQ(exportedText.find(s), std::string::npos) << s << "\n" << exportedText;
  }
  // This workflow.go holds no credentials and lacks no id, so the export has nothing to write back
  // and must leave its bytes alone.
  EXPECT_EQ(read(ws + "/workflow.go"), source);
  EXPECT_EQ(modeOf(ws + "/nodes/http_cb/task.json"), 0600u);
  // The leading slash ties the pattern to the directory of the .gitignore file, so it matches this
  // one path and not a file of the same name deeper down.
  EXPECT_NE(read(ws + "/.gitignore").find("/nodes/http_cb/task.json\n"), std::string::npos);

  // Called directly in the test process, not through the binary. It has to combine the export file
  // with the private files, because the export file alone was just shown to lack the credentials.
  auto loaded = commands::loadExportedWorkflow(ws);
  ASSERT_TRUE(loaded) << loaded.error().message();
  const json::Value& conn = *loaded->find("tasks")->asArray().at(0).get("params")->get("connectionConfig");
  EXPECT_EQ(conn.get("headers")->getString("Authorization"), "Bearer sk-live-77");
  EXPECT_EQ(conn.get("headers")->getString("X-Trace"), "t1");
  EXPECT_EQ(conn.get("parameters")->getString("token"), "qtok-55");
  EXPECT_EQ(conn.get("authentication")->getString("value"), "auth-value-33");
  // The body is withheld from the export file too, and is filled in on loading with the text of
  // the node's body.json.
  EXPECT_EQ(conn.getString("body"), "{\"password\":\"hunter2\"}");

  // Credentials written into workflow.go itself: the export file stays
  // clean, workflow.go becomes private and git-ignored, and loading gives
  // the full URL back.
  std::string inline_ = newWorkspace("inline");
  write(inline_ + "/workflow.go",
        std::string(kHeader) +
            "func DefineWorkflow() Workflow {\n"
            "\tn := HTTPNode(\"http_cb\", \"回调\", HTTPConfig{HTTPConnection: HTTPConnection{Method: \"GET\", URL: "
            "\"https://api.example.invalid/v1/hook?x=1&access_token=tok-url-11\", Headers: map[string]string{"
            "\"Authorization\": \"Bearer sk-live-77\"}, Authentication: &HTTPAuthentication{Type: \"Bearer\", Value: "
            "\"auth-value-33\"}}})\n"
            "\treturn Workflow{Name: \"回调\", Nodes: []*WfNode{n}}\n}\n");
  RunResult r = exportIn(inline_);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  exportedText = read(inline_ + "/_exported_workflow.json");
  for (const std::string& s : secrets) {
    EXPECT_EQ((r.out + r.err + exportedText).find(s), std::string::npos) << s;
  }
  // Only the credential parameter is cut from the query, and x=1 stays. The closing quote in the
  // searched text proves that nothing is left after it, not even a dangling separator.
  EXPECT_NE(exportedText.find("\"url\": \"https://api.example.invalid/v1/hook?x=1\""), std::string::npos)
      << exportedText;
  EXPECT_EQ(modeOf(inline_ + "/workflow.go"), 0600u);
  EXPECT_NE(read(inline_ + "/.gitignore").find("/workflow.go\n"), std::string::npos);
  auto inlineLoaded = commands::loadExportedWorkflow(inline_);
  ASSERT_TRUE(inlineLoaded) << inlineLoaded.error().message();
  const json::Value& c2 = *inlineLoaded->find("tasks")->asArray().at(0).get("params")->get("connectionConfig");
  EXPECT_EQ(c2.getString("url"), "https://api.example.invalid/v1/hook?x=1&access_token=tok-url-11");
  EXPECT_EQ(c2.get("authentication")->getString("value"), "auth-value-33");
}

// One way for an export to fail. The loop writes the workflow first and then runs setup, so setup
// may rely on the nodes/ directory being there.
struct BadCase {
  const char* name;
  std::string workflow;  // empty: the mixed workflow
  std::function<void(const std::string& ws)> setup;
  // Computed from the workspace path, because several messages quote absolute paths. It gives the
  // whole of stderr except the final newline, which the loop adds.
  std::function<std::string(const std::string& ws)> message;
};

std::string body(const std::string& statements) {
  return std::string(kHeader) + "func DefineWorkflow() Workflow {\n" + statements + "}\n";
}

TEST_F(ExportE2E, BadInputLeavesTheWorkspaceAsItWas) {
  const std::string sqlNode =
      "\tn := SQLNode(\"sql_q\", \"q\", SQLConfig{ConnID: \"c\", AccountID: \"a\", SQLFile: \"%s\"})\n"
      "\treturn Workflow{Name: \"w\", Nodes: []*WfNode{n}}\n";
  // The file name alone varies between the SQL cases, so each of them differs in just the path or
  // in what setup places there.
  auto sqlWith = [&](const char* file) { return body(fmt::sprintf(sqlNode, file)); };
  auto noop = [](const std::string&) {};
  // The source gives no more than an id, so the rest of the node has to come from
  // nodes/raw_1/task.json, the file the cases using this workflow spoil.
  const std::string rawNode = body("\tn := RawTask(\"raw_1\")\n\treturn Workflow{Name: \"w\", Nodes: []*WfNode{n}}\n");

  const BadCase cases[] = {
      {"syntax error", body("\treturn Workflow{Name: \"w\",\n"), noop,
       [](const std::string&) { return "workflow.go 语法或类型错误: workflow.go:7:3: expected '}', found 'EOF'"; }},
      {"type error", body("\tvar x int = \"s\"\n\t_ = x\n\treturn Workflow{Name: \"w\"}\n"), noop,
       [](const std::string&) {
         // Column 14 is the opening quote of the string: the tab counts as one column and "var x
         // int = " takes the next twelve.
         return "workflow.go 语法或类型错误: workflow.go:6:14: cannot use \"s\" (untyped string constant) as int value in "
                "variable declaration";
       }},
      {"panic", body("\tvar a []int\n\t_ = a[3]\n\treturn Workflow{Name: \"w\"}\n"), noop,
       [](const std::string&) {
         return "执行 DefineWorkflow 失败: workflow.go:7:7: panic: runtime error: index out of range [3] with length 0";
       }},
      {"missing node file", sqlWith("query.sql"), noop,
       [](const std::string& ws) {
         return "SQL 节点 \"sql_q\": lstat " + ws + "/nodes/sql_q/query.sql: no such file or directory";
       }},
      {"symlinked node file", sqlWith("query.sql"),
       [](const std::string& ws) {
         // The link points to a regular, readable file inside the same workspace, so the link
         // itself is the only reason left for refusing it.
         stdfs::create_directories(ws + "/nodes/sql_q");
         std::ofstream(ws + "/real.sql") << "SELECT 1;\n";
         stdfs::create_symlink(ws + "/real.sql", ws + "/nodes/sql_q/query.sql");
       },
       [](const std::string& ws) { return "SQL 节点 \"sql_q\": 节点文件路径不能包含符号链接: " + ws + "/nodes/sql_q/query.sql"; }},
      {"symlinked node directory", sqlWith("query.sql"),
       [](const std::string& ws) {
         // Here the file is regular and the directory above it is the link. The message names the
         // directory and carries no node prefix, unlike the case of a linked file.
         stdfs::create_directories(ws + "/elsewhere");
         std::ofstream(ws + "/elsewhere/query.sql") << "SELECT 1;\n";
         stdfs::create_directory_symlink(ws + "/elsewhere", ws + "/nodes/sql_q");
       },
       [](const std::string& ws) { return "节点路径不能使用符号链接: " + ws + "/nodes/sql_q"; }},
      {"escaping node file", sqlWith("../x.sql"),
       [](const std::string& ws) { std::ofstream(ws + "/nodes/x.sql") << "SELECT 1;\n"; },
       [](const std::string&) { return "SQL 节点 \"sql_q\": 外置文件路径不能逃逸节点目录: \"../x.sql\""; }},
      {"task.json not an object", rawNode,
       [](const std::string& ws) {
         stdfs::create_directories(ws + "/nodes/raw_1");
         // The array does contain a valid object, but the top level decides. The expected wording
         // is that of Go's encoding/json package.
         std::ofstream(ws + "/nodes/raw_1/task.json") << "[{\"name\":\"x\"}]";
       },
       [](const std::string& ws) {
         return "解析 " + ws +
                "/nodes/raw_1/task.json 失败: json: cannot unmarshal array into Go value of type map[string]interface {}";
       }},
      {"task.json with two objects", rawNode,
       [](const std::string& ws) {
         stdfs::create_directories(ws + "/nodes/raw_1");
         // The first object would be usable on its own, so the case passes only if the decoder
         // reads on to the end of the file instead of stopping after one value.
         std::ofstream(ws + "/nodes/raw_1/task.json") << "{\"name\":\"a\",\"type\":\"SQL\"} {}";
       },
       [](const std::string& ws) { return "解析 " + ws + "/nodes/raw_1/task.json 失败: JSON contains multiple top-level values"; }},
      {"converter failure", body("\tn := DataflowNode(\"dataflow_x\", \"x\", DataflowConfig{})\n"
                                 "\treturn Workflow{Name: \"w\", Nodes: []*WfNode{n}}\n"),
       [](const std::string& ws) {
         stdfs::create_directories(ws + "/nodes/dataflow_x");
         std::ofstream(ws + "/nodes/dataflow_x/etl.go")
             << "package main\n\nfunc DefineETL() []Node {\n\treturn []Node{Input(\"x\")}\n}\n";
       },
       [](const std::string&) {
         // The converter's own message ends with a newline that is passed through, so together
         // with the one the loop adds stderr ends in two.
         return "导出数据流节点 \"dataflow_x\" 失败: etl.go 解释失败: pivraetl: etl.go:4: only an empty []Node{} can be "
                "converted; keep the actions in FromJSON(`...`)\n";
       }},
      {"missing etl.go", body("\tn := DBDataflowNode(\"dataflow_y\", \"y\", DataflowConfig{})\n"
                              "\treturn Workflow{Name: \"w\", Nodes: []*WfNode{n}}\n"),
       noop,
       [](const std::string& ws) {
         return "导出数据流节点 \"dataflow_y\" 失败: 缺少 " + ws + "/nodes/dataflow_y/etl.go，请先在该目录编写 DefineETL()";
       }},
      {"loop node", body("\tn := LoopNode(\"loop_1\", \"循环\", LoopConfig{Mode: \"ITERATE\", WorkflowID: \"rother\", "
                         "WorkflowName: \"x\", IterateParams: []LoopIterateParam{{Prop: \"r\", Value: \"cn\", Type: "
                         "\"STRING\"}}})\n\treturn Workflow{Name: \"w\", Nodes: []*WfNode{n}}\n"),
       noop,
       [](const std::string&) {
         // The node is well formed and needs no file, so it is refused for its kind alone, already
         // at export and not at a later publish.
         return "节点 \"循环\" 无法发布：8.2.0 后端发布校验器未注册 LOOP TaskNode；请用 SubWorkflowNode + DAG 依赖表达编排";
       }},
  };
  int n = 0;
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new workspace for each case, bad0, bad1 and so on, so files made by one setup can't affect
    // the next case.
    std::string ws = newWorkspace("bad" + std::to_string(n++));
    write(ws + "/workflow.go", c.workflow);
    // newWorkspace removed this directory, and the setup for the escaping file opens a stream in
    // it without creating it.
    stdfs::create_directories(ws + "/nodes");
    c.setup(ws);
    // Taken after setup, so the links and broken files belong to the expected state and only
    // changes made by the export count.
    auto before = tree(ws);
    RunResult r = exportIn(ws);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "检测到 workflow 模式，正在解释 workflow.go ...\n");
    EXPECT_EQ(r.err, c.message(ws) + "\n");
    // The comparison includes _wf_state.json, so a failed export must not raise the revision
    // either, nor leave temporary files behind.
    EXPECT_EQ(tree(ws), before);
  }
}

TEST_F(ExportE2E, EndlessLoopIsStoppedByTheBudget) {
  std::string ws = newWorkspace();
  write(ws + "/workflow.go", body("\tfor {\n\t}\n"));
  auto before = tree(ws);
  e2e::RunOptions options;
  options.timeout = std::chrono::minutes(5);  // the step budget takes a while in unoptimised builds
  RunResult r = exportIn(ws, {}, options);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "执行 DefineWorkflow 失败: workflow.go:6:2: evaluation stopped: the script ran more than 100000000 steps\n");
  EXPECT_EQ(tree(ws), before);
}

TEST_F(ExportE2E, LayoutAndWorkspaceChecks) {
  std::string ws = newWorkspace();
  writeMixed(ws);
  // The entry "gone" matches no node in the workflow, so the export has to drop it while keeping
  // the position of sql_load.
  write(ws + "/_layout.json", R"({"sql_load":{"x":11,"y":22},"gone":{"x":1,"y":2}})");
  ASSERT_EQ(exportIn(ws).exitCode, 0);
  auto exported = json::decodeJSONLossless(read(ws + "/_exported_workflow.json"));
  ASSERT_TRUE(exported);
  const json::Value* loc = exported->get("locations")->get("sql_load");
  EXPECT_EQ(loc->get("x")->numberText(), "11");
  EXPECT_EQ(loc->get("y")->numberText(), "22");
  EXPECT_EQ(exported->get("locations")->get("gone"), nullptr);

  // A layout reached through a symbolic link is not read.
  stdfs::rename(ws + "/_layout.json", sim_.root() + "/layout.json");
  stdfs::create_symlink(sim_.root() + "/layout.json", ws + "/_layout.json");
  ASSERT_EQ(exportIn(ws).exitCode, 0);
  exported = json::decodeJSONLossless(read(ws + "/_exported_workflow.json"));
  // 200 is the position given when no layout is read; 11 would mean that the link had been
  // followed.
  EXPECT_EQ(exported->get("locations")->get("sql_load")->get("x")->numberText(), "200");

  RunResult noDir = sim_.pivrawf({"export"});
  EXPECT_EQ(noDir.exitCode, 1);
  EXPECT_EQ(noDir.err, "请使用 --dir 指定工作目录\n");

  // A workspace copied elsewhere is refused until imported again.
  stdfs::copy(ws, sim_.workDir() + "/copy", stdfs::copy_options::recursive | stdfs::copy_options::copy_symlinks);
  // The copy brings along _wf_state.json, which still records the original directory, and that
  // mismatch is what gets it refused. The check below compares only the start of the message,
  // since more text follows the path.
  RunResult copied = exportIn(sim_.workDir() + "/copy");
  EXPECT_EQ(copied.exitCode, 1);
  EXPECT_TRUE(copied.err.starts_with("工作目录无效: 工作区来源不匹配: _wf_state.json 记录目录 \"" + ws + "\"")) << copied.err;
}

}  // namespace
}  // namespace pivrawf
