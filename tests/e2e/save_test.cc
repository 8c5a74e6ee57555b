// save-draft and save as a user meets them: a workflow taken from the
// simulated platform with edit, changed, exported and saved back with the
// real binary. Every refusal before the write must leave the platform and
// the workspace exactly as they were; every failure after it must leave the
// workspace on its old base.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "e2e_util.h"

namespace pivrawf {
namespace {

namespace stdfs = std::filesystem;
using e2e::read;
using e2e::RunResult;
using e2e::tree;

// These ids match the save-workflows seed. The SQL node is tasks[0], the Python node tasks[1] and
// a dataset node tasks[2]; the node ids also name the directories under nodes/ and appear in error
// texts.
constexpr const char* kWorkflow = "rsave0orders0workflow0001";
constexpr const char* kSQLTask = "rnodesqlload0000000000001";
constexpr const char* kPythonTask = "rnodepyclean000000000002";

// Text around or after the document makes decoding fail, so this also checks that a command
// printed nothing but JSON. After a failure the test continues with a default value.
json::Value parse(const std::string& text) {
  auto v = json::decodeJSONLossless(text);
  EXPECT_TRUE(v.has_value()) << text;
  return v ? std::move(*v) : json::Value();
}

// Tests change the workspace sources, export them and then save, and compare three things: the
// printed result, the platform's record and the workspace files. The request log and the faults
// belong to the shared simulator, so the place where a test clears or sets them decides which
// requests are counted or hit.
class SaveE2E : public testing::Test {
 protected:
  void SetUp() override { sim_.seed("save-workflows"); }
  // A fresh platform for the next case of a table.
  void reseed() {
    // Resetting before seeding removes what the previous case saved or changed. A failed assertion
    // here ends only this helper.
    ASSERT_EQ(sim_.pivracli({"sim", "reset"}).exitCode, 0);
    sim_.seed("save-workflows");
  }

  // A workspace of the seeded workflow, edited and exported.
  std::string editedWorkspace(const std::string& name = "ws") {
    // Table tests pass a different name for each case, so no case finds files of an earlier one.
    std::string ws = sim_.workDir() + "/" + name;
    RunResult edit = sim_.pivrawf({"edit", kWorkflow, "--dir", ws});
    EXPECT_EQ(edit.exitCode, 0) << edit.err;
    exportIn(ws);
    return ws;
  }
  // Has to be called after each change to the sources, since the save is tested against the
  // exported definition.
  void exportIn(const std::string& ws) {
    RunResult r = sim_.pivrawf({"export", "--dir", ws});
    EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
  }
  // The command is save-draft or save; flags follow the workspace so that both share one call.
  RunResult save(const std::string& command, const std::string& ws, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {command, "--dir", ws};
    args.insert(args.end(), extra.begin(), extra.end());
    return sim_.pivrawf(args);
  }
  // The stream is a temporary that closes at the end of its statement, so the content is on disk
  // before the next command starts.
  void write(const std::string& path, const std::string& content) {
    stdfs::create_directories(stdfs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  // A text that is not found is an error: otherwise the file would stay as it was and the case
  // would test an unchanged workspace. All occurrences are replaced.
  void replaceIn(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = read(path);
    ASSERT_NE(text.find(from), std::string::npos) << from << " not in " << path;
    write(path, str::replaceAll(text, from, to));
  }

  // The workflow's current record on the platform.
  json::Value current(const std::string& id = kWorkflow) {
    // This is a select-by-id read like those of a save. Tests with a fault on that path call it
    // before the fault is set or after it is cleared, so that it neither meets the fault nor uses
    // up its count.
    RunResult r = sim_.pivracli({"fetch", "GET", "/api/offline-dev/process/" + id + "/select-by-id"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    json::Value body = parse(r.out);
    const json::Value* payload = body.get("response");
    return payload != nullptr ? *payload : json::Value();
  }
  // Returns a reference into record, which must outlive it; a temporary record is fine only within
  // one full expression. A missing task throws through at().
  static const json::Value& task(const json::Value& record, size_t i) {
    return record.get("processDefinitionJson")->get("tasks")->asArray().at(i);
  }
  // Reads on this platform are GET requests, so the POST paths, in order, are what a command tried
  // to change.
  std::vector<std::string> writes() {
    std::vector<std::string> out;
    for (const json::Value& r : sim_.requests()) {
      if (r.getString("method") == "POST") out.push_back(r.getString("path"));
    }
    return out;
  }
  // Child processes of the last command: the requests of one batch share
  // their serving process.
  size_t children() {
    // A set, so requests with the same process id count once. Each log entry must carry a pid, as
    // it is dereferenced without a check.
    std::set<std::string> pids;
    for (const json::Value& r : sim_.requests()) pids.insert(json::encode(*r.get("pid")));
    return pids.size();
  }

  e2e::SimPlatform sim_;
};

TEST_F(SaveE2E, DraftThenPublishAChangedSQLNode) {
  std::string ws = editedWorkspace();

  // Right after edit and export nothing would change.
  sim_.clearRequests();
  // Taken before three commands that must not write: a dry run, a dry run that requires a change,
  // and a save without confirmation.
  auto before = tree(ws);
  RunResult dry = save("save-draft", ws, {"--dry-run", "--format", "json"});
  ASSERT_EQ(dry.exitCode, 0) << dry.err;
  json::Value plan = parse(dry.out);
  EXPECT_EQ(plan.getString("action"), "保存工作流草稿");
  EXPECT_FALSE(plan.get("submitted")->asBool());
  EXPECT_TRUE(plan.get("impact")->get("noOp")->asBool()) << dry.out;
  EXPECT_EQ(plan.get("impact")->getString("currentVersion"), plan.get("impact")->getString("baseVersion"));
  // The body size depends on the definition, so it is taken from the answer itself; everything
  // else in the list is compared exactly, including that the body is summarised and not printed.
  EXPECT_EQ(json::encode(*plan.get("writes")),
            R"([{"body":{"bodyBytes":)" + json::encode(*plan.get("writes")->asArray()[0].get("body")->get("bodyBytes")) +
                R"(,"dataflows":0,"tasks":3},"method":"POST","path":"/api/offline-dev/process/save-draft"}])");
  // The progress line goes to stderr and is the only one, which keeps stdout parseable.
  EXPECT_EQ(dry.err, std::string("正在获取工作流 ") + kWorkflow + " 的最新版本 ...\n");
  RunResult required = save("save-draft", ws, {"--dry-run", "--require-change"});
  EXPECT_EQ(required.exitCode, 1);
  EXPECT_EQ(required.err, "[save.no_change] 目标定义与 fresh 服务端定义无差异（baseVersion=100001 currentVersion=100001）；"
                          "--require-change 已阻止静默 no-op\n");
  RunResult unconfirmed = save("save-draft", ws);
  EXPECT_EQ(unconfirmed.exitCode, 1);
  EXPECT_EQ(unconfirmed.err, "保存工作流草稿 会修改线上状态，请先执行 --dry-run 查看计划，确认后追加 --confirm（兼容 --yes）\n");
  // Covers all three commands since the log was last cleared.
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(tree(ws), before);

  // The SQL text changes locally; the dry run's version token guards the save.
  write(ws + "/nodes/" + kSQLTask + "/query.sql", "INSERT INTO ods_orders SELECT * FROM src_orders_v2");
  exportIn(ws);
  // The token is taken from a dry run made after the local change, as a user would do it: the plan
  // that was looked at is the one that gets saved.
  std::string token = parse(save("save-draft", ws, {"--dry-run", "--format", "json"}).out)
                          .get("impact")->getString("currentVersion");
  // Leaves the dry run's requests out of the child count further down.
  sim_.clearRequests();
  RunResult saved = save("save-draft", ws, {"--confirm", "--expected-base-version", token, "--format", "json"});
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  json::Value done = parse(saved.out);  // exactly one JSON document
  EXPECT_TRUE(done.get("submitted")->asBool());
  const json::Value& impact = *done.get("impact");
  // One edited file leads to exactly one changed path; a second entry would mean that the export
  // or the merge altered something the user did not touch.
  EXPECT_EQ(json::encode(*impact.get("changedFields")), R"(["$.processDefinitionJson.tasks[0].params.sql"])");
  EXPECT_TRUE(impact.get("readback")->asBool());
  EXPECT_EQ(json::encode(*impact.get("readbackMismatches")), "[]");
  // The write made a new version, so the readback must not report the one the save started from.
  EXPECT_NE(impact.getString("readbackVersion"), token);
  EXPECT_NE(saved.err.find(std::string("工作流草稿保存成功: 订单清洗 (") + kWorkflow + ")\n"), std::string::npos) << saved.err;
  // The temporary dataset id of the unbound output is reported.
  EXPECT_NE(saved.err.find("信息 [save.output_pending_materialization]: 输出 '有效订单'"), std::string::npos) << saved.err;
  // The whole list is compared: a single write, and no second attempt.
  EXPECT_EQ(writes(), std::vector<std::string>{"/api/offline-dev/process/save-draft"});
  // One initial read, one batch before the plan, the final read, the write,
  // the readback (which the placement report and the provenance refresh
  // use) and the probe of the temporary dataset.
  EXPECT_EQ(children(), 6u);

  // Read only after the children were counted, because this call starts a pivracli of its own.
  json::Value draft = current();
  EXPECT_EQ(draft.getString("currentVersionType"), "DRAFT");
  EXPECT_EQ(task(draft, 0).get("params")->getString("sql"), "INSERT INTO ods_orders SELECT * FROM src_orders_v2");
  // The workspace moved to the saved definition.
  json::Value state = parse(read(ws + "/_wf_state.json"));
  EXPECT_EQ(json::encode(*state.get("stateRevision")), "4");
  EXPECT_FALSE(state.get("isNew")->asBool());
  // Index 1 is slot out_2, the output with no dataset of its own; out_1 at index 0 is already
  // bound.
  std::string placeholder = task(draft, 1).get("params")->get("outputDatasets")->asArray()[1].getString("dsId");
  EXPECT_TRUE(placeholder.starts_with("ds-tmp-")) << placeholder;
  EXPECT_EQ(json::encode(*state.get("pendingPythonOutputIds")),
            "{\"" + std::string(kPythonTask) + "\\u0000out_2\":\"" + placeholder + "\"}");
  // The merge base has to move along with the save. If it stayed behind, the next save would take
  // the user's own saved SQL for a change made on the platform.
  json::Value base = parse(read(ws + "/_parent_merge_snapshot.json"));
  EXPECT_EQ(task(base, 0).get("params")->getString("sql"), "INSERT INTO ods_orders SELECT * FROM src_orders_v2");
  EXPECT_EQ(e2e::modeOf(ws + "/_parent_merge_snapshot.json"), 0600u);
  EXPECT_EQ(parse(read(ws + "/nodes/" + std::string(kSQLTask) + "/task.json")).get("params")->getString("sql"),
            "INSERT INTO ods_orders SELECT * FROM src_orders_v2");
  EXPECT_NE(read(ws + "/_layout.json").find(kSQLTask), std::string::npos);

  // Publishing the same export: nothing changes but the version type.
  RunResult published = save("save", ws, {"--yes"});
  // The --yes flag confirms just as --confirm does.
  ASSERT_EQ(published.exitCode, 0) << published.err;
  // In text format the success line is on stdout; the JSON run above had it on stderr.
  EXPECT_NE(published.out.find("工作流发布保存成功: 订单清洗"), std::string::npos) << published.out;
  EXPECT_EQ(current().getString("currentVersionType"), "PUBLISH");

  // The platform gave the unbound output a new temporary id on the publish;
  // the workspace names that id, so the next save passes the binding checks.
  std::string renewed =
      task(current(), 1).get("params")->get("outputDatasets")->asArray()[1].getString("dsId");
  EXPECT_NE(renewed, placeholder);
  // The id must reach the Python node's source file, because the next export builds the definition
  // from the sources.
  EXPECT_NE(read(ws + "/nodes/" + std::string(kPythonTask) + "/python.json").find(renewed), std::string::npos);
  exportIn(ws);
  // This save is the real proof: with the old temporary id left in the sources it would be stopped
  // by the binding checks.
  RunResult next = save("save-draft", ws, {"--confirm"});
  ASSERT_EQ(next.exitCode, 0) << next.err << next.out;
}

TEST_F(SaveE2E, RefusalsBeforeTheWriteChangeNothing) {
  // A save reads select-by-id twice before it writes, so --nth 1 hits the read the plan is built
  // on and --nth 2 the final read just before the write. A mutate fault changes the stored record
  // as another client would; without --member only the version fields move, and that alone is
  // enough for a refusal.
  struct Case {
    const char* name;
    std::vector<std::string> fault;                  // empty: none
    // May be null, in which case the workspace is saved as edit and export left it.
    std::function<void(const std::string&)> local;  // changes to the workspace, exported before the save
    // Added after --confirm.
    std::vector<std::string> extra;                  // flags
    std::string want;                                // the error, or its start when it ends in "..."
  } cases[] = {
      {"concurrent change between plan and write",
       {"mutate", "--method", "GET", "--path", "select-by-id", "--nth", "2", "--member",
        "processDefinitionJson.tasks[0].params.sql", "--value", "\"SELECT 2\""},
       nullptr, {},
       "[save.cas_conflict] 工作流在确认/预检期间发生变化，零写入: $.currentVersionId, "
       "$.processDefinitionJson.tasks[0].params.sql, $.updateTime, $.versionId"},
      {"only the version moved", {"mutate", "--method", "GET", "--path", "select-by-id", "--nth", "2"}, nullptr, {},
       "[save.cas_conflict] 工作流在确认/预检期间发生变化，零写入: $.currentVersionId, $.updateTime, $.versionId"},
      {"stale expected version", {}, nullptr, {"--expected-base-version", "100000"},
       std::string("[save.version_conflict] fresh 服务端版本=100001，与 --expected-base-version=100000 不一致；请重新执行 pivrawf edit ") +
           kWorkflow},
      {"both sides changed the SQL",
       {"mutate", "--method", "GET", "--path", "select-by-id", "--nth", "1", "--member",
        "processDefinitionJson.tasks[0].params.sql", "--value", "\"SELECT server\""},
       [&](const std::string& ws) { write(ws + "/nodes/" + kSQLTask + "/query.sql", "SELECT local"); }, {},
       std::string("检测到本地与服务端并发修改冲突，已中止保存；请重新执行 pivrawf edit ") + kWorkflow + " 后合并修改"},
      {"output folder from the ETL tree", {},
       [&](const std::string& ws) {
         // Only the folder id of the output changes, to one that exists but belongs to the other
         // tree, so the check must look at the kind of tree and not just at whether the id is
         // known.
         replaceIn(ws + "/workflow.go", "Name: \"有效订单\", ParentDirID: \"dir-ds-sales\"",
                   "Name: \"有效订单\", ParentDirID: \"dir-etl-sales\"");
       },
       {},
       std::string("输出 '有效订单'（任务 ") + kPythonTask +
           "）parentDirId=dir-etl-sales 属于 ETL 目录树，不属于 DATA_SET 目录树；输出数据集目录 使用 pivracli ds tree"},
      {"new output without folder", {},
       [&](const std::string& ws) {
         // The searched text is the end of the last output together with the end of the list, so
         // the new entry lands inside the list. The --skip-dir-check flag in this row does not
         // excuse a new output without any folder.
         replaceIn(ws + "/workflow.go", "UpdateMode: UpdateModeOVERWRITE},\n\t\t},",
                   "UpdateMode: UpdateModeOVERWRITE},\n\t\t\t{Name: \"新输出\", UpdateMode: UpdateModeOVERWRITE},\n\t\t},");
       },
       {"--skip-dir-check"},
       std::string("输出 '新输出'（任务 ") + kPythonTask +
           "）缺少目录：新建输出必须提供 ParentDirID（DATA_SET 目录树 id，可用 pivracli ds tree 获取）"},
      {"bound dataset not readable",
       {"http", "--path", "/api/data-source/ds-orders-clean", "--status-code", "403", "--message", "forbidden"}, nullptr,
       {},
       std::string("[output_binding.permission_denied] workflow=") + kWorkflow + " task=" + kPythonTask +
           " slot=out_1 dsId=ds-orders-clean dimension=permission: 无权访问绑定数据集: ..."},
      {"dataset node on a workflow output",
       {"body", "--path", "/api/data-source/ds-region-dim", "--body",
        R"({"response":{"uniformResourceType":"DATA_SET_OFFLINE_DEV","model":{"masterFlowSetting":[{"masterFlowId":"rdim","name":"维表产出"}]}}})"},
       nullptr, {},
       "数据集节点 \"刷新维表\" 引用了离线开发输出数据集 ds-region-dim；8.2.0 DatasetTask 会把 BI 返回的“已触发更新，请稍等!”文本误当 "
       "JSON，运行必然失败。请改用 SubWorkflowNode 引用产出工作流 维表产出（rdim）；数据库抽取或直连数据集仍可使用 DatasetNode"},
      {"initial read fails", {"http", "--path", "select-by-id", "--status-code", "500", "--message", "down"}, nullptr,
       {}, "无法从服务端获取工作流最新版本: CLI fetch 失败 ..."},
      {"another workflow answers", {"identity", "--path", "select-by-id", "--value", "rother"}, nullptr, {},
       std::string("[workflow.identity_mismatch] save preflight 响应属于工作流 rother，期望 ") + kWorkflow},
      {"final read fails",
       {"http", "--path", "select-by-id", "--nth", "2", "--status-code", "502", "--message", "gateway"}, nullptr, {},
       "[save.cas_read_failed] 提交前无法重新读取工作流: CLI fetch 失败 ..."},
  };
  // The loop variable must be a reference: its address minus the start of the array gives the
  // row's index, which yields ws-0, ws-1 and so on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows with a mutate fault leave a changed record behind, so each row starts from a reset
    // platform.
    reseed();
    std::string caseWS = editedWorkspace(std::string("ws-") + std::to_string(&c - cases));
    // An empty std::function tests as false, and calling it would throw.
    if (c.local) {
      c.local(caseWS);
      exportIn(caseWS);
    }
    // Read before the fault is set; otherwise this read would count as the first one and shift the
    // --nth values.
    json::Value platformBefore = current();
    auto before = tree(caseWS);
    sim_.clearRequests();
    // Set only after edit and export, so the counting of reads begins with the save itself.
    if (!c.fault.empty()) sim_.addFault(c.fault);
    // Confirmed on purpose: the missing confirmation must not be what stops the save.
    std::vector<std::string> args = {"--confirm"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    RunResult r = save("save-draft", caseWS, args);
    // Cleared before the platform is read again, since the fault could otherwise answer that read
    // too.
    sim_.clearFaults();
    EXPECT_EQ(r.exitCode, 1) << r.out;
    std::string err = str::trimSpace(r.err);
    if (c.want.ends_with("...")) {
      // The three dots are cut off before comparing, because what follows is the wording of a
      // lower layer.
      EXPECT_TRUE(err.starts_with(c.want.substr(0, c.want.size() - 3))) << err;
    } else {
      EXPECT_EQ(err, c.want);
    }
    EXPECT_TRUE(writes().empty());
    // Compares the whole workspace, so a refusal may not leave so much as a new state or detail
    // file.
    EXPECT_EQ(tree(caseWS), before);
    // Rows with a mutate fault are left out, since there the fault itself changes the record.
    if (c.fault.empty() || c.fault[0] != "mutate") EXPECT_EQ(current(), platformBefore);
    // The platform keeps the other client's change.
    if (!c.fault.empty() && c.fault[0] == "mutate") {
      EXPECT_NE(current().getString("versionId"), platformBefore.getString("versionId"));
    }
  }
}

TEST_F(SaveE2E, ConflictsAreListedOnePerLine) {
  std::string ws = editedWorkspace();
  write(ws + "/nodes/" + kSQLTask + "/query.sql", "SELECT local");
  exportIn(ws);
  // Without --nth the change is in place at the first read, so the plan already meets two
  // different texts for one field.
  sim_.addFault({"mutate", "--method", "GET", "--path", "select-by-id", "--member",
                 "processDefinitionJson.tasks[0].params.sql", "--value", "\"SELECT server\""});
  RunResult r = save("save-draft", ws, {"--dry-run"});
  // A conflict fails even a dry run, because there is no merged definition to show.
  EXPECT_EQ(r.exitCode, 1);
  // The list goes to stdout and names the task by its id and not by its position, which may differ
  // between the two sides.
  EXPECT_NE(r.out.find(std::string("冲突: task[") + kSQLTask +
                       "].params.sql 本地与服务端同时修改且结果不同（可能是他人并发编辑，也可能是服务端在上次保存/运行后回写了运行态字段，如输出 "
                       "dataSource/dsId）\n"),
            std::string::npos)
      << r.out;
}

TEST_F(SaveE2E, FailuresAfterTheWriteKeepTheOldBase) {
  // Long enough that the error line has to be shortened and the full text moved to a file.
  std::string longMessage(700, 'x');
  struct Case {
    const char* name;
    // An alter-stored fault lets the write succeed but stores something else: without --value the
    // member is dropped, with it the member is replaced. With --nth 3 a fault hits the readback,
    // as the two reads before the write come first.
    std::vector<std::string> fault;
    std::string want;
  } cases[] = {
      {"the platform drops a member",
       {"alter-stored", "--method", "POST", "--path", "save-draft", "--member", "processDefinitionJson.tasks[0].params.sql"},
       "[save.readback_mismatch] 保存接口返回成功，但 fresh definition 未持久化目标字段: $.processDefinitionJson.tasks[0].params.sql"},
      {"the platform changes a member",
       {"alter-stored", "--method", "POST", "--path", "save-draft", "--member", "processDefinitionJson.tasks[2].params.datasetId",
        "--value", "\"ds-other\""},
       "[save.readback_mismatch] 保存接口返回成功，但 fresh definition 未持久化目标字段: "
       "$.processDefinitionJson.tasks[2].params.datasetId"},
      {"the readback answers for another workflow", {"identity", "--path", "select-by-id", "--nth", "3", "--value", "rother"},
       std::string("[workflow.identity_mismatch] save fresh readback 响应属于工作流 rother，期望 ") + kWorkflow},
      {"the readback fails", {"http", "--path", "select-by-id", "--nth", "3", "--status-code", "503"},
       "[save.readback_failed] 保存请求已返回成功，但 fresh readback 失败: CLI fetch 失败 ..."},
      {"the write fails with a long text", {"http", "--method", "POST", "--status-code", "500", "--message", longMessage},
       "保存失败: CLI fetch 失败 (POST /api/offline-dev/process/save-draft): API 500 Internal Server Error (POST "
       "/api/offline-dev/process/save-draft): message=xxx..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reseed();
    std::string ws = editedWorkspace(std::string("ws-") + std::to_string(&c - cases));
    // Each row needs a real change, so that the write carries a field the readback can miss.
    write(ws + "/nodes/" + kSQLTask + "/query.sql", "SELECT 42");
    exportIn(ws);
    // Taken after the export, so the only differences left to find are those the save makes.
    auto before = tree(ws);
    sim_.addFault(c.fault);
    RunResult r = save("save-draft", ws, {"--confirm"});
    sim_.clearFaults();
    EXPECT_EQ(r.exitCode, 1);
    std::string err = str::trimSpace(r.err);
    if (c.want.ends_with("...")) {
      EXPECT_TRUE(err.starts_with(c.want.substr(0, c.want.size() - 3))) << err;
    } else {
      // In the mismatch rows the exact text also proves that only the altered field is reported.
      EXPECT_EQ(err, c.want);
    }
    auto after = tree(ws);
    // The branch is chosen by the row's name, so renaming the row means changing this text too.
    // The std::string makes it a comparison of content and not of pointers.
    if (std::string(c.name) == "the write fails with a long text") {
      // The whole text is kept, redacted and private, where the message says.
      EXPECT_TRUE(err.ends_with("... (完整错误已保存到 " + ws + "/_error_detail.json)")) << err;
      EXPECT_NE(read(ws + "/_error_detail.json").find(longMessage), std::string::npos);
      EXPECT_EQ(e2e::modeOf(ws + "/_error_detail.json"), 0600u);
      // The detail file is the one new file allowed here. The ignore file may change along with
      // it, so it is taken out of both sides.
      after.erase("_error_detail.json");
      after.erase(".gitignore");
      before.erase(".gitignore");
    }
    // With the old base kept, the next save still sees the local SQL as a change to be saved,
    // whether or not the platform stored it.
    EXPECT_EQ(after, before);
  }
}

TEST_F(SaveE2E, ServerAdditionsAreKeptAndTheBaseStays) {
  std::string ws = editedWorkspace();
  // Someone adds a node on the platform after the edit.
  json::Value record = current();
  // A copy, so that giving it a new id and name leaves the original node in record untouched.
  json::Object added = task(record, 0).asObject();
  added.set("id", "rnodesqlextra00000000009");
  added.set("name", "补充统计");
  record.get("processDefinitionJson")->get("tasks")->asArray().push_back(json::Value(std::move(added)));
  // Puts the enlarged record on the platform outside of pivrawf, as another client's save would.
  ASSERT_EQ(sim_.pivracli({"sim", "put-workflow", sim_.writeFile("added.json", json::encode(record))}).exitCode, 0);

  write(ws + "/nodes/" + kSQLTask + "/query.sql", "SELECT 42");
  exportIn(ws);
  std::string baseBefore = read(ws + "/_parent_merge_snapshot.json");
  // The local change touches another node than the addition, so the two can be merged without a
  // conflict.
  RunResult r = save("save-draft", ws, {"--confirm"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The added node is named, together with how to bring it into the workspace.
  EXPECT_NE(r.out.find("注意: 服务端存在本地未同步的节点（可能他人新增），已保留: [补充统计]\n"
                       "      如需纳入本地编辑，保存完成后重新执行 pivrawf edit 同步\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("注意: 本次保留了服务端并发新增成员，未推进本地三方合并基线；请重新执行 pivrawf edit 后再继续编辑\n"),
            std::string::npos);
  json::Value saved = current();
  // The three seeded nodes and the added one.
  ASSERT_EQ(saved.get("processDefinitionJson")->get("tasks")->asArray().size(), 4u);
  EXPECT_EQ(task(saved, 0).get("params")->getString("sql"), "SELECT 42");
  EXPECT_EQ(task(saved, 3).getString("name"), "补充统计");
  // The base must not take in the new node: in a three-way merge a node found in the base but not
  // in the local sources reads as deleted locally, and the next save would remove it.
  EXPECT_EQ(read(ws + "/_parent_merge_snapshot.json"), baseBefore);
}

TEST_F(SaveE2E, ANewWorkflowIsCreatedByItsFirstSave) {
  std::string ws = sim_.workDir() + "/new";
  RunResult made =
      sim_.pivrawf({"create", "--name", "新建清洗", "--type", "SQL", "--parent-dir", "dir-master-sales", "--dir", ws});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  exportIn(ws);
  // The id is made by create and known only from the state file.
  std::string id = parse(read(ws + "/_wf_state.json")).getString("parentProcessId");

  // Another client creates the same workflow between the plan and the write.
  std::string other = R"({"processDefinitionId":")" + id + R"(","name":"抢先","processDefinitionJson":{"tasks":[]}})";
  // The first read still finds nothing, so the plan treats the workflow as new; the second read,
  // just before the write, finds this record.
  sim_.addFault({"mutate", "--method", "GET", "--path", "select-by-id", "--nth", "2", "--body", other});
  auto before = tree(ws);
  RunResult race = save("save-draft", ws, {"--confirm"});
  sim_.clearFaults();
  EXPECT_EQ(race.exitCode, 1);
  EXPECT_EQ(race.err, "[save.cas_conflict] 新建工作流在确认/预检期间已由其他客户端创建，零写入\n");
  // Shows that the save really took the path for a new workflow before the final read stopped it.
  EXPECT_NE(race.out.find("新建工作流，服务端尚无此定义，使用本地 snapshot ...\n"), std::string::npos) << race.out;
  EXPECT_EQ(tree(ws), before);
  // The other client's workflow is still there under its own name.
  EXPECT_EQ(current(id).getString("name"), "抢先");

  // A read that cannot tell whether the workflow exists stops the first save.
  std::string fresh = sim_.workDir() + "/fresh";
  // A second workspace with an id of its own, since the first id is now taken on the platform.
  ASSERT_EQ(sim_.pivrawf({"create", "--name", "新建清洗", "--type", "SQL", "--parent-dir", "dir-master-sales", "--dir",
                          fresh}).exitCode, 0);
  exportIn(fresh);
  std::string freshID = parse(read(fresh + "/_wf_state.json")).getString("parentProcessId");
  // A server error is not the same as "not found": treating it as absence could overwrite an
  // existing workflow.
  sim_.addFault({"http", "--path", "select-by-id", "--status-code", "500", "--message", "down"});
  RunResult unknown = save("save-draft", fresh, {"--confirm"});
  sim_.clearFaults();
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_TRUE(unknown.err.starts_with("[save.initial_read_failed] 新建工作流无法确认服务端目标不存在，零写入: ")) << unknown.err;

  // The refused attempt left the workspace usable, so the same command now succeeds.
  RunResult first = save("save-draft", fresh, {"--confirm"});
  ASSERT_EQ(first.exitCode, 0) << first.err << first.out;
  json::Value created = current(freshID);
  EXPECT_EQ(created.getString("name"), "新建清洗");
  EXPECT_EQ(created.getString("parentDirId"), "dir-master-sales");
  // The SQL type given to create selects the kind of node; the record itself has the type PROCESS.
  EXPECT_EQ(created.getString("processType"), "PROCESS");
  json::Value state = parse(read(fresh + "/_wf_state.json"));
  // If the mark stayed, the next save would again take the path for a new workflow and find its
  // own record in the way.
  EXPECT_FALSE(state.get("isNew")->asBool());
  // The next save starts from the saved definition: nothing to change.
  RunResult again = save("save-draft", fresh, {"--dry-run", "--format", "json"});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_TRUE(parse(again.out).get("impact")->get("noOp")->asBool()) << again.out;
}

TEST_F(SaveE2E, PublishingProvesAnUnbindingOfTheDraft) {
  // The draft unbinds out_1, which the published version still binds: edit
  // records the unbinding as not yet published.
  json::Value draft = current();
  // A reference into draft; it stays valid because nothing is added to or removed from the arrays
  // around it.
  json::Object& out1 = draft.get("processDefinitionJson")->get("tasks")->asArray()[1].get("params")
                           ->get("outputDatasets")->asArray()[0].asObject();
  // The id is held both here and inside dataSource, so both are emptied.
  out1.set("dsId", "");
  out1.set("dataSource", parse(R"({"dsId":"","created":false,"name":"订单清洗结果"})"));
  // With --draft the published version stays as it was and still binds out_1, which is the
  // difference that edit has to notice.
  ASSERT_EQ(sim_.pivracli({"sim", "put-workflow", sim_.writeFile("draft.json", json::encode(draft)), "--draft"}).exitCode, 0);
  std::string ws = editedWorkspace();
  const std::string key = std::string(kPythonTask) + "\\u0000out_1";
  // Checks the starting point: an empty id is recorded for the slot, which differs from having no
  // entry. Without it the checks after publishing would pass with nothing proved.
  ASSERT_NE(read(ws + "/_wf_state.json").find("\"unpublishedPythonOutputIds\": {\n    \"" + key + "\": \"\""),
            std::string::npos)
      << read(ws + "/_wf_state.json");

  // Uses save and not save-draft, since only a published version can settle the difference.
  RunResult r = save("save", ws, {"--confirm"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json::Value state = parse(read(ws + "/_wf_state.json"));
  // The member is gone altogether and not left as an empty object.
  EXPECT_EQ(state.get("unpublishedPythonOutputIds"), nullptr) << read(ws + "/_wf_state.json");
  EXPECT_EQ(state.get("unpublishedPythonOutputCreated"), nullptr);
  json::Value published = current();
  EXPECT_EQ(published.getString("currentVersionType"), "PUBLISH");
  // The output is still unbound in the published version: the id stays empty, and the folder is
  // now present although the draft record had none.
  EXPECT_EQ(json::encode(*task(published, 1).get("params")->get("outputDatasets")->asArray()[0].get("dataSource")),
            R"({"created":false,"dsId":"","name":"订单清洗结果","parentDirId":"dir-ds-sales"})");
}

TEST_F(SaveE2E, ThePlatformsChangesSurviveTheNextSave) {
  std::string ws = editedWorkspace();
  // After the edit, someone changes on the platform what the workspace's
  // sources carry: a SQL text (query.sql), a timeout (workflow.go) and a
  // script (script.py).
  json::Value record = current();
  // Both nodes are edited in place through this reference, so record has to stay alive until it is
  // encoded.
  json::Array& tasks = record.get("processDefinitionJson")->get("tasks")->asArray();
  tasks[0].get("params")->asObject().set("sql", "SELECT platform");
  tasks[0].get("taskTimeoutParameter")->asObject().set("duration", json::Value::fromInt(45));
  tasks[1].get("params")->asObject().set("script", "print('platform')\n");
  ASSERT_EQ(sim_.pivracli({"sim", "put-workflow", sim_.writeFile("platform.json", json::encode(record))}).exitCode, 0);
  // The user changes another node.
  replaceIn(ws + "/workflow.go", "DatasetName:         \"区域维表\"", "DatasetName:         \"区域维表V2\"");
  // The local change is in tasks[2], which the platform's changes did not touch, so this save
  // merges without a conflict.
  exportIn(ws);

  RunResult first = save("save-draft", ws, {"--confirm", "--format", "json"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // Three fields were changed but two nodes are reported, since the SQL text and the timeout
  // belong to the same one.
  EXPECT_NE(first.err.find("已合并服务端对 2 个节点的修改；重新执行 pivrawf edit 可同步到本地源文件\n"), std::string::npos)
      << first.err;
  EXPECT_EQ(json::encode(*parse(first.out).get("impact")->get("mergedServerChanges")),
            R"({"nodes":["加载订单","清洗订单"],"params":[]})");

  // The sources still hold the old values: exported again, they must not
  // read as a change back to them.
  exportIn(ws);
  RunResult again = save("save-draft", ws, {"--dry-run", "--format", "json"});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  // The source still has the old SQL while the saved definition has "SELECT platform". Compared
  // directly, that would look like an edit back to the old text; the empty list shows that the
  // unchanged source is recognised as such.
  EXPECT_EQ(json::encode(*parse(again.out).get("impact")->get("changedFields")), "[]") << again.out;
  // Saving for real shows that the plan was right: each of the platform's three values and the
  // user's own change must come through.
  RunResult second = save("save-draft", ws, {"--confirm"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  json::Value saved = current();
  EXPECT_EQ(task(saved, 0).get("params")->getString("sql"), "SELECT platform");
  EXPECT_EQ(json::encode(*task(saved, 0).get("taskTimeoutParameter")->get("duration")), "45");
  EXPECT_EQ(task(saved, 1).get("params")->getString("script"), "print('platform')\n");
  EXPECT_EQ(task(saved, 2).get("params")->getString("datasetName"), "区域维表V2");

  // A local change of such a field now meets the platform's value: a
  // conflict, not a silent overwrite.
  write(ws + "/nodes/" + kSQLTask + "/query.sql", "SELECT mine");
  // The file now differs from what edit wrote, so this time it is a real local change.
  exportIn(ws);
  RunResult conflict = save("save-draft", ws, {"--dry-run"});
  EXPECT_EQ(conflict.exitCode, 1);
  // Only the start is compared here; the full line is covered by the conflict test above.
  EXPECT_NE(conflict.out.find(std::string("冲突: task[") + kSQLTask + "].params.sql"), std::string::npos) << conflict.out;
  // After an edit the sources carry the platform's values.
  ASSERT_EQ(sim_.pivrawf({"edit", kWorkflow, "--dir", ws}).exitCode, 0);
  // Position 0 means that the file begins with the platform's text, so edit has replaced the local
  // "SELECT mine".
  EXPECT_EQ(read(ws + "/nodes/" + kSQLTask + "/query.sql").find("SELECT platform"), 0u);
}

TEST_F(SaveE2E, WithoutBatchesEveryReadIsItsOwnChild) {
  std::string ws = editedWorkspace();
  write(ws + "/nodes/" + kSQLTask + "/query.sql", "SELECT 42");
  exportIn(ws);
  // Set after edit and export, so the first batch it refuses is the one of the save.
  sim_.addFault({"batch-unsupported", "--times", "0"});
  // Leaves only the save's own requests in the log that is counted below.
  sim_.clearRequests();
  RunResult r = save("save-draft", ws, {"--confirm"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The first batch is refused; from then on the client serves every
  // request with a child of its own: initial read, the refused batch, 2
  // datasets, 3 trees, final read, write, readback and the temporary
  // dataset's probe.
  std::vector<json::Value> log = sim_.requests();
  // The sum is 1 + 1 + 2 + 3 + 1 + 1 + 1 + 1. The refused batch has an entry of its own, although
  // none of its reads were answered.
  EXPECT_EQ(log.size(), 11u);
  // As many children as requests, so no process served two of them. With batches a save like this
  // one needs 6 children, because the two datasets and three trees share one.
  EXPECT_EQ(children(), 11u);
  // Second in the log, right after the initial read, which is a single request and never part of a
  // batch here.
  EXPECT_EQ(log[1].getString("outcome"), "fault:batch-unsupported");
  // Falling back to single requests costs processes but does not change the result.
  EXPECT_EQ(task(current(), 0).get("params")->getString("sql"), "SELECT 42");
}

}  // namespace
}  // namespace pivrawf
