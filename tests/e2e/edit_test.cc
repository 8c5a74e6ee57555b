// pivrawf edit against the simulated platform: every seeded workflow taken
// into a workspace and exported again, refreshes of a workspace, and the
// refusals, each of which must leave an existing workspace exactly as it
// was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "clifetch/envelope.h"
#include "commands/edit.h"
#include "commands/export.h"
#include "e2e_util.h"

namespace pivrawf {
namespace {

namespace stdfs = std::filesystem;
using e2e::modeOf;
using e2e::RunResult;
using e2e::read;
using e2e::tree;

// The workflows the round trip covers: every node kind the 8.2.0 engine
// publishes.
const std::vector<std::string> kExportable = {"rchannel0reconcile000011", "ruser0profile0pipeline021",
                                              "rsales0daily0report00001"};

// Googletest builds a new fixture object for each test, so faults, logged requests and workspaces
// of one test never reach the next.
class EditE2E : public testing::Test {
 protected:
  // Both scenarios are needed: rsales0daily0report00001 comes with the first,
  // ruser0profile0pipeline021 with the second. A failed seed is recorded as a failure but does not
  // stop the test, so later errors may only follow from it.
  void SetUp() override {
    sim_.seed("workflows");
    sim_.seed("edit-workflows");
  }

  // Only builds the path, for example <root>/work/w for "w"; creating the directory is left to
  // edit.
  std::string ws(const std::string& name) const { return sim_.workDir() + "/" + name; }

  // Entries in env are appended after the platform's own variables, which is how a case can put
  // another PIVRAETL_BIN over the one from SimPlatform::env().
  RunResult edit(const std::string& id, const std::string& dir, std::vector<std::string> env = {}) {
    e2e::RunOptions options;
    options.env = std::move(env);
    return sim_.pivrawf({"edit", id, "--dir", dir}, options);
  }

  // The server's current record as the platform holds it (no redaction).
  json::Object serverRecord(const std::string& id) {
    // Read through pivracli rather than pivrawf, so the expected value does not come from the
    // program under test. On failure the caller gets an empty object along with the recorded
    // failures.
    RunResult r = sim_.pivracli({"fetch", "GET", clifetch::workflowSelectPath(id)});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto record = clifetch::extractAPIResponse(r.out);
    EXPECT_TRUE(record.has_value());
    return record ? *record : json::Object();
  }

  // Counts exact path matches since the last clearRequests(); each comparison adds 0 or 1.
  size_t selectRequests(const std::string& id) {
    size_t n = 0;
    for (const json::Value& r : sim_.requests()) {
      n += r.getString("path") == clifetch::workflowSelectPath(id);
    }
    return n;
  }

  e2e::SimPlatform sim_;
};

// What the builder writes differently from the platform, by its own rules:
// a disabled follow-up request is the placeholder request, Python inputs
// are {"dsId"} objects, an unbound Python output gets its dataSource
// record, and a parameter assignment from a database carries no dataset
// members.
json::Value expectedExportedTask(json::Value task) {
  // The task was taken by value, so the edits below change a copy and the caller's server record
  // stays as fetched.
  json::Object& t = task.asObject();
  json::Object& params = t["params"].asObject();
  std::string type = task.getString("type");
  // Only a literal true counts as enabled. A missing recursionEnabled, false, or the string "true"
  // all lead to the placeholder.
  if (type == "HTTP" && !(params.find("recursionEnabled") && params["recursionEnabled"] == json::Value(true))) {
    auto placeholder = json::decodeJSONLossless(
        R"({"type":"GET","url":"","body":"","headers":{"Content-Type":"application/json"},"parameters":{},)"
        R"("authentication":{"type":"None","name":"","value":""}})");
    params.set("recursionConnectionConfig", *placeholder);
  }
  // Assignments from other sources keep these four members, so a loss there still shows up as a
  // difference.
  if (type == "PARAMETER_ASSIGNMENT" && params["dataSourceType"] == json::Value("DATABASE")) {
    for (const char* k : {"dsId", "dsName", "dirPath", "displayType"}) params.erase(k);
  }
  if (type == "SECURE_PYTHON") {
    json::Array inputs;
    // Each input is rebuilt from nothing, so members other than dsId are dropped:
    // {"dsId":"a","dsName":"b"} becomes {"dsId":"a"}.
    for (const json::Value& in : params["inputDatasets"].asArray()) {
      json::Object o;
      o.set("dsId", in.getString("dsId"));
      inputs.push_back(json::Value(std::move(o)));
    }
    params.set("inputDatasets", json::Value(std::move(inputs)));
    // Outputs, unlike inputs, are changed in place: their other members stay, and an output that
    // already has a dataSource is skipped so that its binding is compared as the server holds it.
    for (json::Value& out : params["outputDatasets"].asArray()) {
      if (out.get("dataSource") != nullptr) continue;
      json::Object source;
      source.set("name", out.getString("outputDsName"));
      source.set("parentDirId", out.getString("parentDirId"));
      out.asObject().set("dataSource", json::Value(std::move(source)));
    }
  }
  return task;
}

// The paths (with values) where two JSON trees differ.
void diffJSON(const json::Value& want, const json::Value& got, const std::string& path,
              std::vector<std::string>& out) {
  // Objects are matched by key, so member order does not matter, and the recursion narrows a
  // difference down to its path. With path "" at the start, {"a":{"b":1}} against {"a":{"b":2}}
  // gives ".a.b: server 1, export 2".
  if (want.isObject() && got.isObject()) {
    for (const json::Member& m : want.asObject()) {
      const json::Value* g = got.get(m.key);
      if (g == nullptr) {
        out.push_back(path + "." + m.key + " missing in export");
      } else {
        diffJSON(m.value, *g, path + "." + m.key, out);
      }
    }
    // The second pass looks only for keys the server lacks; shared keys were compared above and
    // would otherwise be reported twice.
    for (const json::Member& m : got.asObject()) {
      if (want.get(m.key) == nullptr) out.push_back(path + "." + m.key + " only in export: " + json::encode(m.value));
    }
    return;
  }
  // Reached by scalars, arrays and values of different kinds. An array is compared as a whole, so
  // one changed element reports both complete arrays.
  if (!(want == got)) out.push_back(path + ": server " + json::encode(want) + ", export " + json::encode(got));
}

// The ASSERT lines end the whole test, not just the current id, so after such a failure the
// remaining workflows are not tried.
TEST_F(EditE2E, EveryWorkflowRoundTripsThroughExport) {
  for (const std::string& id : kExportable) {
    SCOPED_TRACE(id);
    std::string dir = ws(id);
    RunResult r = edit(id, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    r = sim_.pivrawf({"export", "--dir", dir});
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;

    json::Value record(serverRecord(id));
    auto exported = commands::loadExportedWorkflow(dir);
    ASSERT_TRUE(exported.has_value()) << exported.error().message();
    // Keyed by id because the order of tasks is not under test. Two exported tasks with the same
    // id would collapse into one entry and make the size check below fail.
    std::map<std::string, json::Value> exportedTasks;
    for (const json::Value& t : exported->find("tasks")->asArray()) exportedTasks[t.getString("id")] = t;

    const json::Array& serverTasks = record.get("processDefinitionJson")->get("tasks")->asArray();
    // Equal sizes here, together with the lookup of each server id in the loop, rule out extra
    // tasks in the export as well as missing ones.
    ASSERT_EQ(exportedTasks.size(), serverTasks.size());
    for (const json::Value& task : serverTasks) {
      std::string taskID = task.getString("id");
      SCOPED_TRACE(taskID);
      ASSERT_TRUE(exportedTasks.contains(taskID));
      // A raw task passes through unchanged; the others follow the
      // builder's rules.
      bool raw = read(dir + "/workflow.go").find("RawTask(\"" + taskID + "\"") != std::string::npos;
      std::vector<std::string> diffs;
      // The raw task is compared with the server's own form. Running it through
      // expectedExportedTask would demand builder changes that a raw task must not receive.
      diffJSON(raw ? task : expectedExportedTask(task), exportedTasks[taskID], "", diffs);
      EXPECT_TRUE(diffs.empty()) << str::join(diffs, "\n");
    }
    // Dataflow actions come back through etl.go with their literal numbers.
    std::map<std::string, std::string> serverActions;
    for (const json::Value& df : record.get("dataflowJson")->asArray()) {
      // A Dataflow without content or without actions is expected to come back as an empty list,
      // hence "[]" below.
      const json::Value* actions = df.get("content") != nullptr ? df.get("content")->get("actions") : nullptr;
      serverActions[df.getString("processDefinitionId")] = actions != nullptr ? json::encode(*actions) : "[]";
    }
    // The loop runs over the exported Dataflows, so a server sidecar that no node uses, as in the
    // profile workflow, is not demanded. An exported id the server does not know looks up an empty
    // string, which no encoded value equals, and fails.
    for (const json::Value& df : exported->find("dataflows")->asArray()) {
      EXPECT_EQ(json::encode(*df.get("actions")), serverActions[df.getString("dataflowId")]) << df.getString("nodeId");
    }
    // Workflow parameters keep their literal numbers (20 digits included).
    EXPECT_EQ(json::encode(*exported->find("globalParams")),
              json::encode(*record.get("processDefinitionJson")->get("globalParams")));
  }
}

TEST_F(EditE2E, WorkspaceFilesKeepSecretsPrivateAndNumbersLiteral) {
  std::string dir = ws("channel");
  RunResult r = edit("rchannel0reconcile000011", dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The summary on standard output must not reveal the secret either; the prefix alone is searched
  // for, so a shortened form is caught too.
  EXPECT_EQ(r.out.find("chan-secret"), std::string::npos);

  std::string source = read(dir + "/workflow.go");
  // These values must appear neither in the generated source nor in _parent_snapshot.json. A file
  // that could not be read would yield "<missing>" and pass here, but the later checks on
  // workflow.go would then fail.
  for (const char* secret : {"chan-secret-123", "k-live-abc", "sig-secret-456", "tok-callback-999", "pw-basic-789",
                             "session-abc"}) {
    EXPECT_EQ(source.find(secret), std::string::npos) << secret;
    EXPECT_EQ(read(dir + "/_parent_snapshot.json").find(secret), std::string::npos) << secret;
  }
  EXPECT_EQ(modeOf(dir + "/workflow.go"), 0600u);
  // The whole text is compared, so the order of the entries counts and a repeated entry fails.
  EXPECT_EQ(read(dir + "/.gitignore"), "/workflow.go\n/**/.pivrawf-write-*\n/_parent_merge_snapshot.json\n");
  // The token in the callback URL keeps that task raw and private.
  EXPECT_NE(source.find("RawTask(\"rnodehttpcallback0000013\""), std::string::npos);
  EXPECT_EQ(modeOf(dir + "/nodes/rnodehttpcallback0000013/task.json"), 0600u);
  // The token has to survive somewhere or the task could not be exported unchanged; it belongs in
  // this 0600 file, while the loop above keeps it out of workflow.go.
  EXPECT_NE(read(dir + "/nodes/rnodehttpcallback0000013/task.json").find("tok-callback-999"), std::string::npos);
  // This value is above the signed 64-bit maximum, 9223372036854775807, and a double would round
  // it, so finding all its digits shows that the number was carried as text.
  EXPECT_NE(source.find("ExactNumber(\"12345678901234567890\")"), std::string::npos);
  EXPECT_NE(read(dir + "/_parent_merge_snapshot.json").find("98765432109876543210"), std::string::npos);

  // Raw tasks: task.json holds the server's task unchanged.
  json::Object record = serverRecord("rchannel0reconcile000011");
  for (const json::Value& task : record.find("processDefinitionJson")->get("tasks")->asArray()) {
    std::string id = task.getString("id");
    // workflow.go decides which tasks are raw; the others have no stored copy to compare here.
    if (source.find("RawTask(\"" + id + "\"") == std::string::npos) continue;
    auto stored = json::decodeJSONLossless(read(dir + "/nodes/" + id + "/task.json"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(json::encode(*stored), json::encode(task)) << id;
  }

  // A second workflow covers what the first does not: ETL nodes, Python nodes and a sidecar
  // without a node.
  std::string profile = ws("profile");
  r = edit("ruser0profile0pipeline021", profile);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(read(profile + "/nodes/rnodedbdfmember00000023/etl.go"), std::string(commands::kEmptyETLProgram));
  EXPECT_FALSE(stdfs::exists(profile + "/nodes/rnodedbdfmember00000023/_input.json"));
  EXPECT_NE(read(profile + "/nodes/rnodedfclean000000000021/etl.go").find("98765432109876543210"), std::string::npos);
  // A token among the Python parameters makes python.json and workflow.go
  // private; the Python runtime report is private too.
  EXPECT_EQ(read(profile + "/.gitignore"),
            "/nodes/rnodepytags00000000026/python.json\n/**/.pivrawf-write-*\n/workflow.go\n/_parent_merge_snapshot.json\n"
            "/_python_runtime_context.json\n");
  EXPECT_EQ(modeOf(profile + "/nodes/rnodepytags00000000026/python.json"), 0600u);
  // An orphan sidecar is only a notice: the exit code checked above is still 0.
  EXPECT_NE(r.out.find("注意: 检测到 1 个孤儿 dataflow sidecar"), std::string::npos) << r.out;
  auto state = json::decodeJSONLossless(read(profile + "/_wf_state.json"));
  ASSERT_TRUE(state.has_value());
  // The draft moved the tags to another dataset: not published yet.
  EXPECT_EQ(json::encode(*state->get("unpublishedPythonOutputIds")),
            "{\"rnodepytags00000000026\\u0000out_1\":\"ds-profile-tags-v2\"}");
  EXPECT_EQ(json::encode(*state->get("explicitPythonOutputIds")),
            "{\"rnodepyscore0000000025\\u0000out_1\":\"ds-profile-score\","
            "\"rnodepytags00000000026\\u0000out_1\":\"ds-profile-tags-v2\"}");
}

TEST_F(EditE2E, JSONReportAndDefaultDirectory) {
  // No --dir is given, so the workspace lands in TMPDIR, which SimPlatform points at its own
  // <root>/tmp and removes with the rest.
  RunResult r = sim_.pivrawf({"edit", "ruser0profile0pipeline021", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string dir = sim_.root() + "/tmp/pivrawf_ruser0profile0pipeline021";
  auto report = json::decodeJSONLossless(r.out);
  ASSERT_TRUE(report.has_value()) << r.out;
  EXPECT_EQ(report->getString("workDir"), dir);
  EXPECT_EQ(json::encode(*report->get("files")),
            json::encode(json::Value(json::Array{json::Value(dir + "/workflow.go"), json::Value(dir + "/nodes"),
                                                 json::Value(dir + "/_python_runtime_context.json")})));
  EXPECT_EQ(report->get("nodeCount")->numberText(), "6");
  // The count leaves the orphan out: two reachable Dataflows here and one orphan sidecar listed
  // separately below.
  EXPECT_EQ(report->get("dataflowCount")->numberText(), "2");
  EXPECT_EQ(report->get("orphanSidecars")->asArray().size(), 1u);
  EXPECT_EQ(report->get("orphanSidecars")->asArray()[0].getString("dataflowId"), "rdataflow0legacy00000028");
  EXPECT_EQ(report->get("reachableDataflows")->asArray().size(), 2u);
  // Progress goes to standard error even with --format json, which keeps standard output one
  // parseable document.
  EXPECT_NE(r.err.find("正在获取 ruser0profile0pipeline021 的定义 ..."), std::string::npos);
  EXPECT_TRUE(stdfs::exists(dir + "/_wf_state.json"));

  // LOOP and SHELL tasks are imported; export then refuses them.
  std::string legacy = ws("legacy");
  r = edit("rlegacy0orchestration031", legacy);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  r = sim_.pivrawf({"export", "--dir", legacy});
  EXPECT_EQ(r.err, "节点 \"准备目录\" 无法发布：8.2.0 后端发布校验器未注册 SHELL TaskNode；请改用 Python 节点\n");
}

TEST_F(EditE2E, RerunOnAnUntouchedWorkspaceRewritesTheSameFiles) {
  for (const std::string& id : kExportable) {
    SCOPED_TRACE(id);
    std::string dir = ws(id);
    ASSERT_EQ(edit(id, dir).exitCode, 0);
    auto before = tree(dir);
    RunResult r = edit(id, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto after = tree(dir);
    // The revision goes from 1 to 2 even when nothing changed, so the state file differs by design
    // and is erased from both snapshots before they are compared.
    EXPECT_NE(before["_wf_state.json"].find("\"stateRevision\": 1,"), std::string::npos);
    EXPECT_NE(after["_wf_state.json"].find("\"stateRevision\": 2,"), std::string::npos);
    before.erase("_wf_state.json");
    after.erase("_wf_state.json");
    // tree() records modes as well as contents, so a refresh that loosened a file's permissions
    // would fail here too.
    EXPECT_EQ(after, before);
  }
  // Staging directories are made beside the workspace, not inside it, so the tree comparison
  // cannot see a leftover; the parent directory has to be listed.
  for (const auto& e : stdfs::directory_iterator(sim_.workDir())) {
    EXPECT_FALSE(e.path().filename().string().starts_with(".pivrawf-edit-stage-")) << e.path();
  }
}

TEST_F(EditE2E, UntrustedWorkspacesAreRefusedBeforeAnythingIsFetched) {
  std::string dir = ws("w");
  ASSERT_EQ(edit("rchannel0reconcile000011", dir).exitCode, 0);
  std::string moved = ws("moved");

  struct Case {
    const char* name;
    std::function<std::string()> setup;  // returns the directory to edit
    std::string message;
  };
  // The order matters, since each setup starts from the state the one before left: the second case
  // moves the workspace away and the third moves it back.
  std::vector<Case> cases = {
      {"bound to another workflow", [&] { return dir; },
       "现有工作区 workflow=rchannel0reconcile000011 与目标 workflow=ruser0profile0pipeline021 不一致；请使用新目录"},
      {"moved",
       [&] {
         stdfs::rename(dir, moved);
         return moved;
       },
       fmt::sprintf("现有工作区未通过 provenance/权限校验: 工作区来源不匹配: _wf_state.json 记录目录 %q，当前目录 %q；请重新执行 "
                    "pivrawf edit rchannel0reconcile000011",
                    dir, moved)},
      {"loose snapshot permissions",
       [&] {
         // Undoing the move makes the recorded directory right again, so the file mode is the only
         // thing left to refuse.
         stdfs::rename(moved, dir);
         ::chmod((dir + "/_parent_merge_snapshot.json").c_str(), 0644);
         return dir;
       },
       "现有工作区未通过 provenance/权限校验: 工作区系统文件 _parent_merge_snapshot.json 权限过宽: 644（要求 0600）"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string target = c.setup();
    std::string id = std::string(c.name) == "bound to another workflow" ? "ruser0profile0pipeline021"
                                                                       : "rchannel0reconcile000011";
    // Taken after setup, so the rename or chmod of the case itself is not counted as a change made
    // by edit.
    auto before = tree(target);
    // The first edit of this test already fetched rchannel0reconcile000011; without clearing the
    // log that request would be counted below.
    sim_.clearRequests();
    RunResult r = edit(id, target);
    EXPECT_EQ(r.exitCode, 1);
    // The complete standard error is compared, so not even a progress line may come before the
    // refusal.
    EXPECT_EQ(r.err, c.message + "\n");
    EXPECT_EQ(selectRequests(id), 0u);
    EXPECT_EQ(tree(target), before);
  }
}

TEST_F(EditE2E, BadInputLeavesAnExistingWorkspaceAsItWas) {
  const std::string id = "ruser0profile0pipeline021";
  std::string dir = ws("w");
  ASSERT_EQ(edit(id, dir).exitCode, 0);
  std::string fakeConverter = sim_.writeFile("bin/fake-pivraetl",
                                             "#!/bin/sh\n"
                                             "printf 'package main\\n' > \"$5/etl.go\"\n"
                                             "ln -s /etc/passwd \"$5/lookup.sql\"\n");
  ::chmod(fakeConverter.c_str(), 0755);

  struct Case {
    const char* name;
    std::string id;
    std::function<void()> fault;
    std::vector<std::string> env;
    std::string message;  // the whole error, or its beginning when it ends with "…"
    std::string notice = "";  // a status line before it
  };
  // Anchored at both ends so that the fault hits only the request for this workflow's record.
  std::string selectPath = "^" + clifetch::workflowSelectPath(id) + "$";
  std::vector<Case> cases = {
      {"unknown id", "rnosuchworkflow000000099", [] {}, {},
       "ID rnosuchworkflow000000099 不是有效的工作流 ID。\n数据流内嵌在工作流中，请使用其所属工作流的 ID。\n可通过 "
       "pivracli workflow list 查看数据流与工作流的对应关系"},
      {"dataflow id", "rdataflow0clean0000000022", [] {}, {},
       "数据流不能独立编辑，请使用其所属工作流的 ID。\n可通过 pivracli workflow list 查看数据流所属的工作流 ID"},
      {"record of another workflow", id,
       [&] {
         sim_.addFault({"body", "--path", selectPath, "--body",
                        R"({"response":{"processDefinitionId":"rchannel0reconcile000011","processType":"PROCESS"}})"});
       },
       {}, "[workflow.identity_mismatch] edit readback 响应属于工作流 rchannel0reconcile000011，期望 " + id},
      {"malformed record", id, [&] { sim_.addFault({"body", "--path", selectPath, "--body", "{\"response\": "}); },
       {}, "解析响应失败: 无法解析 JSON 响应"},
      {"record without tasks", id,
       [&] {
         sim_.addFault({"body", "--path", selectPath, "--body",
                        "{\"response\":{\"processDefinitionId\":\"" + id +
                            "\",\"processType\":\"PROCESS\",\"processDefinitionJson\":{\"tasks\":[]}}}"});
       },
       {}, "导入工作流失败: 工作流中没有任务节点"},
      {"converter failure", id,
       [&] { sim_.addFault({"exit", "--method", "JSON2GO", "--exit-code", "3", "--message", "unknown action DISTINCT"}); },
       {}, "导入数据流节点 \"rnodedfclean000000000021\" 失败: unknown action DISTINCT…"},
      // The staging directory that the converter failure kept for its
      // message is the workspace's leftover now.
      {"symbolic link in the staged tree", id, [] {}, {"PIVRAETL_BIN=" + fakeConverter},
       "保存工作流状态失败: edit staging 产物必须是普通文件: nodes/rnodedfclean000000000021/lookup.sql",
       "已恢复工作区 " + stdfs::canonical(dir).string() + "：清理了遗留的临时目录 1 个\n"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Faults stay active until cleared. Cases with an empty fault function rely on this, above all
    // the last one, which needs a good record to get as far as the converter.
    sim_.clearFaults();
    c.fault();
    // Taken anew for each case, and of `dir` even when the case targets another directory: a bad
    // id must not disturb the existing workspace either.
    auto before = tree(dir);
    // Bad ids are refused for a workspace of their own; the rest refresh `dir`.
    std::string target = c.id == id ? dir : ws(c.id);
    RunResult r = edit(c.id, target, c.env);
    EXPECT_EQ(r.exitCode, 1);
    if (c.message.ends_with("…")) {
      // size() counts bytes, and "…" takes three in UTF-8, so its length is measured rather than
      // assumed to be 1.
      std::string head = c.message.substr(0, c.message.size() - std::string("…").size());
      EXPECT_TRUE(r.err.starts_with(head)) << r.err;
    } else {
      // The notice carries its own newline and is empty for the other cases, so here the whole of
      // standard error must match.
      EXPECT_EQ(r.err, c.notice + c.message + "\n");
    }
    EXPECT_EQ(tree(dir), before);
  }
}

TEST_F(EditE2E, ConverterFailureKeepsTheInputItNames) {
  sim_.addFault({"exit", "--method", "JSON2GO", "--exit-code", "3", "--message", "unknown action DISTINCT"});
  RunResult r = edit("ruser0profile0pipeline021", ws("w"));
  // The converter's exit code 3 is not passed on; edit reports its own 1.
  ASSERT_EQ(r.exitCode, 1);
  std::string marker = "原始 JSON 已保存到: ";
  size_t at = r.err.find(marker);
  ASSERT_NE(at, std::string::npos) << r.err;
  // Everything after the marker is taken as the path, so this also requires the path to be the
  // last thing printed; trimming removes the newline.
  std::string input = str::trimSpace(r.err.substr(at + marker.size()));
  EXPECT_TRUE(input.starts_with(sim_.workDir() + "/.pivrawf-edit-stage-")) << input;
  // If edit had removed the staging directory on failure, read() would return "<missing>" and this
  // search would fail.
  EXPECT_NE(read(input).find("\"platform\": \"workflow\""), std::string::npos);
  // Without a state file the target does not pass for an imported workspace after the failed first
  // edit.
  EXPECT_FALSE(stdfs::exists(ws("w") + "/_wf_state.json"));
}

}  // namespace
}  // namespace pivrawf
