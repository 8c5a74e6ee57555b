// pivrawf instance list/latest/get/tasks/logs/stop against the simulated
// engine (the "instances" scenario: the history of 销售日报).
#include <gtest/gtest.h>

#include "e2e_util.h"

namespace pivrawf::e2e {
namespace {

// Runs pivrawf as a command against a simulated engine and judges it by exit code, both output
// streams and the requests the engine logged. The fixture seeds the instance history before each
// test body, and the helpers turn output into JSON and the request log into paths. The log keeps
// growing within a test, so a check on what one run sent needs clearRequests before that run;
// injected faults likewise stay until clearFaults. Stopping an instance changes the seeded state,
// so the order of runs in that test matters.
constexpr const char* kSales = "rsales0daily0report00001";
constexpr const char* kRunning = "91000000000000000004";
constexpr const char* kFailed = "91000000000000000003";
constexpr const char* kChild = "91000000000000000013";
constexpr const char* kSecret = "ghp_demo_secret_0001";

class InstanceE2E : public testing::Test {
 protected:
  // googletest builds a new fixture, and with it a new sim, for each test, so an instance stopped
  // or a fault added in one test is not seen by the next.
  void SetUp() override { sim.seed("instances"); }

  // Output that is not JSON is a non-fatal failure showing both streams. The calling test goes on,
  // so an empty optional must not be dereferenced and a default value is returned instead.
  json::Value jsonOf(const RunResult& r) {
    auto v = json::decodeJSONLossless(r.out);
    EXPECT_TRUE(v.has_value()) << r.out << r.err;
    return v ? *v : json::Value();
  }
  // The request paths logged since the last clearRequests, for `method`.
  std::vector<std::string> paths(const std::string& method = "GET") {
    // Keeps the order of the log. A path includes its query string, which is why callers can look
    // for parts such as stateType= or domId= in it.
    std::vector<std::string> out;
    for (const json::Value& r : sim.requests()) {
      if (r.getString("method") == method) out.push_back(r.getString("path"));
    }
    return out;
  }
  size_t count(const std::string& method) { return paths(method).size(); }

  SimPlatform sim;
};

TEST_F(InstanceE2E, ListIsNewestFirstWithCanonicalStatesAndStringIds) {
  RunResult text = sim.pivrawf({"instance", "list", kSales});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  // The whole output is compared, so row order, tabs and the final newline all count. Without
  // --limit the four seeded instances appear, from ...0004 down to ...0001.
  EXPECT_EQ(text.out,
            "91000000000000000004\tRUNNING_EXECUTION\t2024-06-03 09:00:00\t销售日报-20240603090000\n"
            "91000000000000000003\tFAILURE\t2024-06-03 02:00:00\t销售日报-20240603020000\n"
            "91000000000000000002\tSTOP_BY_TIMEOUT\t2024-06-02 02:00:00\t销售日报-20240602020000\n"
            "91000000000000000001\tSUCCESS\t2024-06-01 02:00:00\t销售日报-20240601020000\n");

  // The workflow id is given as a flag here and as a positional argument above; both must work.
  // The limit of 3 cuts off the oldest row, ...0001, so count is the number of rows returned and
  // not the four that exist.
  RunResult r = sim.pivrawf({"instance", "list", "--workflow-id", kSales, "--limit", "3", "-f", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json::Value doc = jsonOf(r);
  EXPECT_EQ(doc.getString("workflowId"), kSales);
  EXPECT_EQ(doc.getString("domId"), "dom-2");
  EXPECT_EQ(doc.get("count")->numberText(), "3");
  const json::Array& list = doc.get("instances")->asArray();
  // Fatal on purpose: the loop and the checks after it index the list up to 2.
  ASSERT_EQ(list.size(), 3u);
  struct Want {
    const char* id;
    const char* state;
    const char* backend;
  };
  // state is the cleaned-up name and backendState the engine's own text. RUNNING_EXEUTION lacks a
  // C and must be kept that way, and the padded lower-case stop_by_timeout keeps its spaces.
  // Correcting these strings would defeat the test.
  const Want want[] = {{kRunning, "RUNNING_EXECUTION", "RUNNING_EXEUTION"},
                       {kFailed, "FAILURE", ""},
                       {"91000000000000000002", "STOP_BY_TIMEOUT", "  stop_by_timeout "}};
  for (size_t i = 0; i < 3; ++i) {
    // These ids have 20 digits: 91000000000000000004 is above the unsigned 64-bit maximum of
    // 18446744073709551615, and a double would round it. As a JSON number an id could reach a
    // reader changed, so it must be a string.
    EXPECT_TRUE(list[i].get("id")->isString());
    EXPECT_EQ(list[i].getString("id"), want[i].id);
    EXPECT_EQ(list[i].getString("state"), want[i].state);
    EXPECT_EQ(list[i].getString("backendState"), want[i].backend);
  }
  EXPECT_EQ(list[1].getString("failedReason"), "2 tasks failed");
  EXPECT_EQ(list[1].get("durationSeconds")->numberText(), "570");
}

TEST_F(InstanceE2E, StateFilterUsesTheEngineSpelling) {
  struct Case {
    const char* state;
    const char* sent;  // nullptr: refused before any engine request
    size_t count;
  };
  // Case and outer spaces of the user's value do not matter: "Success" is sent as SUCCESS, and
  // "running" becomes the engine's RUNNING_EXEUTION. "queueing" is a valid state that no seeded
  // instance has, so it is sent and yields an empty list with exit code 0, unlike "paused", which
  // is refused.
  const Case cases[] = {{"running", "stateType=RUNNING_EXEUTION", 1},
                        {"Success", "stateType=SUCCESS", 1},
                        {" stop_by_timeout", "stateType=STOP_BY_TIMEOUT", 1},
                        {"queueing", "stateType=QUEUEING", 0},
                        {"paused", nullptr, 0}};
  for (const Case& c : cases) {
    sim.clearRequests();
    RunResult r = sim.pivrawf({"instance", "list", kSales, "--state", c.state, "-f", "json"});
    std::vector<std::string> listed;
    for (const std::string& p : paths()) {
      // Only list requests are counted, so another GET made by the same run would not upset the
      // check for exactly one.
      if (p.starts_with("/api/offline-dev/instance/list-paging")) listed.push_back(p);
    }
    if (c.sent == nullptr) {
      EXPECT_EQ(r.exitCode, 1) << c.state;
      EXPECT_TRUE(r.err.starts_with("--state 非法或 8.2.0 后端不支持精确过滤: \"paused\"")) << r.err;
      EXPECT_TRUE(listed.empty());
      // A refused run has no JSON to parse, so the checks below must be skipped.
      continue;
    }
    ASSERT_EQ(r.exitCode, 0) << c.state << r.err;
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NE(listed[0].find(c.sent), std::string::npos) << listed[0];
    EXPECT_EQ(jsonOf(r).get("instances")->asArray().size(), c.count) << c.state;
  }
  // The nearest values outside the accepted range of 1 to 200, one on either side.
  for (const char* limit : {"0", "201"}) {
    RunResult r = sim.pivrawf({"instance", "list", kSales, "--limit", limit});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "--limit 必须在 1..200\n");
  }
}

TEST_F(InstanceE2E, LatestGetAndTasks) {
  RunResult latest = sim.pivrawf({"instance", "latest", kSales});
  ASSERT_EQ(latest.exitCode, 0) << latest.err;
  EXPECT_EQ(latest.out, "91000000000000000004\tRUNNING_EXECUTION\t2024-06-03 09:00:00\t销售日报-20240603090000\n");
  // A workflow that has never run gets a message of its own, not an empty line.
  RunResult never = sim.pivrawf({"instance", "latest", "rdim0sync0workflow000002"});
  EXPECT_EQ(never.err, "工作流 rdim0sync0workflow000002 没有运行实例\n");

  // The domain can be found from --workflow-id, as here, or given directly with --dom-id, as in
  // the tasks run below.
  RunResult get = sim.pivrawf({"instance", "get", kFailed, "--workflow-id", kSales, "-f", "json"});
  ASSERT_EQ(get.exitCode, 0) << get.err;
  json::Value detail = jsonOf(get);
  EXPECT_EQ(detail.getString("id"), kFailed);
  EXPECT_EQ(detail.getString("state"), "FAILURE");

  RunResult tasks = sim.pivrawf({"instance", "tasks", kRunning, "--dom-id", "dom-2", "-f", "json"});
  ASSERT_EQ(tasks.exitCode, 0) << tasks.err;
  json::Value doc = jsonOf(tasks);
  EXPECT_EQ(doc.getString("instanceId"), kRunning);
  const json::Array& list = doc.get("tasks")->asArray();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].getString("id"), "92000000000000000044");
  EXPECT_EQ(list[1].getString("state"), "RUNNING_EXECUTION");
  EXPECT_EQ(list[1].getString("backendState"), "RUNNING_EXEUTION");
  RunResult text = sim.pivrawf({"instance", "tasks", kRunning, "--dom-id", "dom-2"});
  EXPECT_EQ(text.out,
            "92000000000000000041\tSUCCESS\tSQL\t清理临时表\n"
            "92000000000000000044\tRUNNING_EXECUTION\tSECURE_PYTHON\t生成报表\n");

  // Without a domain id nothing is asked of the engine.
  sim.clearRequests();
  RunResult bare = sim.pivrawf({"instance", "tasks", kRunning});
  EXPECT_EQ(bare.err, std::string("8.2.0 无法仅凭 instanceId=") + kRunning +
                          " 解析 domId；请追加 --dom-id、--workflow-id 或 --dir\n");
  EXPECT_TRUE(sim.requests().empty());
  // The engine refuses a request without the domain id, and knows no
  // instance in another domain.
  RunResult other = sim.pivrawf({"instance", "get", kRunning, "--dom-id", "dom-9"});
  EXPECT_NE(other.err.find("process instance 91000000000000000004 does not exist"), std::string::npos) << other.err;
}

TEST_F(InstanceE2E, FailedInstanceLogsWithTheirDiagnosis) {
  RunResult text = sim.pivrawf({"instance", "logs", kFailed, "--workflow-id", kSales});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_TRUE(text.out.starts_with("实例 91000000000000000003 日志\n--- 同步维表 92000000000000000035 (FAILURE) ---\n"))
      << text.out;
  // A failed sub-workflow is followed into its child instance, whose tasks are printed two spaces
  // deeper under the parent task.
  EXPECT_NE(text.out.find(std::string("子实例 ") + kChild + ":\n  --- 拉取维表 92000000000000000136 (FAILURE) ---\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("connection refused"), std::string::npos);
  EXPECT_NE(text.out.find("access_token=***"), std::string::npos);
  EXPECT_NE(text.out.find("根因: OOM (CONFIRMED)\n"), std::string::npos) << text.out;
  // Without --all or --node this task is left out of the logs; the test of --full reaches it by
  // giving both.
  EXPECT_EQ(text.out.find("清理临时表"), std::string::npos);

  // The read count further down must cover the next run alone, not the text run above.
  sim.clearRequests();
  RunResult r = sim.pivrawf({"instance", "logs", kFailed, "--workflow-id", kSales, "--log-type", "all", "-f", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Masking must hold for both streams, in JSON form and with all log types requested, where the
  // most log text is output.
  EXPECT_EQ(r.out.find(kSecret), std::string::npos);
  EXPECT_EQ(r.err.find(kSecret), std::string::npos);
  json::Value doc = jsonOf(r);
  // The root cause and the first failure are separate findings: here the first failure is only
  // UNKNOWN, while the OOM of 生成报表 is named as the cause.
  const json::Value* root = doc.get("diagnostics")->get("rootCause");
  EXPECT_EQ(root->getString("category"), "OOM");
  EXPECT_EQ(root->getString("taskName"), "生成报表");
  EXPECT_EQ(root->getString("outputSlot"), "output1");
  EXPECT_EQ(doc.get("diagnostics")->get("firstFailure")->getString("category"), "UNKNOWN");
  EXPECT_EQ(doc.get("instance")->getString("failedReason"), "2 tasks failed");
  const json::Array& tasks = doc.get("tasks")->asArray();
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[0].get("subProcess")->getString("instanceId"), kChild);
  EXPECT_EQ(tasks[0].get("subProcess")->get("tasks")->asArray()[0].getString("id"), "92000000000000000136");
  EXPECT_NE(tasks[1].get("logs")->get("detail")->getString("lines").find("grouping by region"), std::string::npos);
  EXPECT_FALSE(doc.get("partial")->asBool());
  // UI and DETAIL of every selected task, each read once.
  size_t reads = 0;
  // starts_with gives a bool, which adds 1 for a match and 0 otherwise.
  for (const std::string& p : paths()) reads += p.starts_with("/api/offline-dev/log/detail?");
  // Two tasks at the top and 拉取维表 in the child make three, times two log types gives 6. A higher
  // number would mean that some log was fetched twice.
  EXPECT_EQ(reads, 6u);

  // --node names a task inside the child: its parent is a summary record.
  RunResult node = sim.pivrawf({"instance", "logs", kFailed, "--workflow-id", kSales, "--node", "拉取维表", "-f", "json"});
  ASSERT_EQ(node.exitCode, 0) << node.err;
  json::Value nodeDoc = jsonOf(node);
  const json::Value& summary = nodeDoc.get("tasks")->asArray().at(0);
  EXPECT_EQ(summary.getString("name"), "同步维表");
  // A null pointer means the key is absent: the parent is listed only to show where the child task
  // belongs, without logs of its own.
  EXPECT_EQ(summary.get("logs"), nullptr);
  EXPECT_EQ(summary.get("subProcess")->get("tasks")->asArray().at(0).getString("name"), "拉取维表");
  RunResult none = sim.pivrawf({"instance", "logs", kFailed, "--workflow-id", kSales, "--node", "没有"});
  EXPECT_EQ(none.err, "实例 91000000000000000003 中找不到节点 \"没有\"\n");
}

TEST_F(InstanceE2E, FullLogsProveCompleteness) {
  RunResult retried =
      sim.pivrawf({"instance", "logs", kFailed, "--workflow-id", kSales, "--node", "生成报表", "--full", "-f", "json"});
  // The command fails, yet the JSON is still written to standard output, so a caller can read what
  // is missing and where to get it.
  EXPECT_EQ(retried.exitCode, 1);
  EXPECT_EQ(retried.err,
            "[instance_logs.incomplete] --full 无法证明实例日志完整（1 项失败）；请使用 fallbackUrl 指向的平台日志下载功能\n");
  json::Value doc = jsonOf(retried);
  EXPECT_EQ(doc.get("attemptsExpected")->numberText(), "2");
  // An entry is task id, log type and attempt. Two attempts are expected and the UI log of the
  // first cannot be shown, so completeness is not proved.
  EXPECT_EQ(json::encode(*doc.get("missingAttempts")), R"(["92000000000000000034:UI:attempt-1"])");
  EXPECT_EQ(doc.getString("fallbackUrl"),
            "/api/offline-dev/log/detail?combine=true&domId=dom-2&limit=1000000&logType=UI&skipLineNum=0&"
            "taskInstId=92000000000000000034");
  EXPECT_TRUE(doc.get("partial")->asBool());

  RunResult proved =
      sim.pivrawf({"instance", "logs", kFailed, "--workflow-id", kSales, "--all", "--node", "清理临时表", "--full"});
  ASSERT_EQ(proved.exitCode, 0) << proved.err;
  EXPECT_NE(proved.out.find("日志完整性: complete=true attempts=1/1 missing=[]\n"), std::string::npos) << proved.out;

  // This instance succeeded, so the default selection picks no task. With --full an empty
  // selection is an error, because nothing was proved complete; standard output still says that no
  // log matched.
  RunResult nothing = sim.pivrawf({"instance", "logs", "91000000000000000001", "--workflow-id", kSales, "--full"});
  EXPECT_EQ(nothing.err,
            "[instance_logs.incomplete] --full 未选择到可证明完整的日志；请使用 --all/--node 选择任务，或使用平台日志下载功能\n");
  EXPECT_NE(nothing.out.find("没有符合条件的任务日志"), std::string::npos);

  RunResult latest = sim.pivrawf({"instance", "latest", kSales, "--logs", "--all"});
  ASSERT_EQ(latest.exitCode, 0) << latest.err;
  EXPECT_TRUE(latest.out.starts_with(std::string("实例 ") + kRunning + " 日志\n")) << latest.out;
}

// A chain of failed sub-workflows seven levels deep: the logs follow five.
TEST_F(InstanceE2E, DeepChildrenAreFollowedFiveLevels) {
  // The nested JSON is built from the inside out: this leaf comes first, and the loop wraps it in
  // levels 6 down to 0, leaving deep-0 outermost.
  std::string spec = R"({"id": "deep-7", "processDefinitionId": "rsales0daily0report00001", "state": "FAILURE",
                         "tasks": [{"id": "t-7", "name": "叶子", "taskType": "SHELL", "state": "FAILURE",
                                    "logs": {"UI": "out of memory"}}]})";
  for (int level = 6; level >= 0; --level) {
    std::string n = std::to_string(level);
    // The raw strings are closed and reopened around n to splice in the level. For 6 this gives
    // instance deep-6 with task t-6, whose subProcess is the text built so far; the final "}]}"
    // closes the task, the array and the instance.
    spec = R"({"id": "deep-)" + n + R"(", "processDefinitionId": "rsales0daily0report00001", "state": "FAILURE",
               "tasks": [{"id": "t-)" + n + R"(", "name": "层)" + n +
           R"(", "taskType": "SUB_PROCESS", "state": "FAILURE", "subProcess": )" + spec + "}]}";
  }
  RunResult put = sim.pivracli({"sim", "put-instance", sim.writeFile("deep.json", spec)});
  ASSERT_EQ(put.exitCode, 0) << put.err;
  RunResult r = sim.pivrawf({"instance", "logs", "deep-0", "--dom-id", "dom-2", "-f", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json::Value doc = jsonOf(r);
  int depth = 0;
  // Steps from a task to the first task of its child until one has no subProcess. Starting in
  // deep-0, five steps end at the task of deep-5, which is listed but not followed.
  for (const json::Value* t = &doc.get("tasks")->asArray().at(0); t->get("subProcess") != nullptr;
       t = &t->get("subProcess")->get("tasks")->asArray().at(0)) {
    ++depth;
  }
  EXPECT_EQ(depth, 5);
  // Cutting deep-6 from the output is not enough; it must not be requested either.
  for (const std::string& p : paths()) EXPECT_EQ(p.find("deep-6"), std::string::npos) << p;
}

TEST_F(InstanceE2E, StopThroughExecute) {
  // The log is not cleared again in this test, so the later POST counts cover all runs from here
  // on, including the edit that makes the workspace.
  sim.clearRequests();
  RunResult dry = sim.pivrawf({"instance", "stop", kRunning, "--workflow-id", kSales, "--dry-run"});
  ASSERT_EQ(dry.exitCode, 0) << dry.err;
  EXPECT_TRUE(dry.out.starts_with("操作: 停止实例\n风险: RISKY\n提交写请求: false\n")) << dry.out;
  RunResult refused = sim.pivrawf({"instance", "stop", kRunning, "--workflow-id", kSales});
  EXPECT_EQ(refused.err, "停止实例 会修改线上状态，请先执行 --dry-run 查看计划，确认后追加 --confirm（兼容 --yes）\n");
  EXPECT_EQ(count("POST"), 0u);

  // A workspace of another workflow is refused before anything is written.
  std::string ws = sim.workDir() + "/dim";
  RunResult edit = sim.pivrawf({"edit", "rdim0sync0workflow000002", "--dir", ws});
  ASSERT_EQ(edit.exitCode, 0) << edit.err;
  // Here --workflow-id itself contradicts the workspace. The next run gives only the domain, so
  // the mismatch has to be found from the workflow the instance belongs to.
  RunResult named = sim.pivrawf({"instance", "stop", kRunning, "--workflow-id", kSales, "--dir", ws, "--confirm"});
  EXPECT_EQ(named.exitCode, 1);
  RunResult mismatch = sim.pivrawf({"instance", "stop", kRunning, "--dom-id", "dom-2", "--dir", ws, "--confirm"});
  EXPECT_EQ(mismatch.err, std::string("[instance.workspace_identity_mismatch] 实例 ") + kRunning +
                              " 属于 workflow=rsales0daily0report00001，与 --dir 工作区 workflow=rdim0sync0workflow000002 不一致\n");
  EXPECT_EQ(count("POST"), 0u);

  RunResult stop = sim.pivrawf({"instance", "stop", kRunning, "--workflow-id", kSales, "--yes", "-f", "json"});
  ASSERT_EQ(stop.exitCode, 0) << stop.err;
  // The notice goes to standard error, which leaves standard output as pure JSON for the next
  // check.
  EXPECT_EQ(stop.err, "停止实例已提交\n");
  EXPECT_TRUE(jsonOf(stop).get("submitted")->asBool());
  std::vector<json::Value> posts;
  for (const json::Value& r : sim.requests()) {
    if (r.getString("method") == "POST") posts.push_back(r);
  }
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].getString("path"), std::string("/api/offline-dev/process/rsales0daily0report00001/instance/") +
                                            kRunning + "/execute");
  // Compared as text, so key order and spacing are part of the expectation.
  EXPECT_EQ(posts[0].getString("body"), R"({"domId":"dom-2","executeType":"STOP","update":false})");
  // This task was RUNNING_EXECUTION in the seed; KILL shows that the stop took effect in the
  // engine. It also sets up the next run, where a second stop is refused by the engine and not by
  // the confirmation check.
  RunResult after = sim.pivrawf({"instance", "tasks", kRunning, "--dom-id", "dom-2"});
  EXPECT_NE(after.out.find("92000000000000000044\tKILL\t"), std::string::npos) << after.out;
  RunResult again = sim.pivrawf({"instance", "stop", kRunning, "--workflow-id", kSales, "--confirm"});
  EXPECT_TRUE(again.err.starts_with("停止实例失败: ")) << again.err;
  EXPECT_NE(again.err.find("cannot be stopped"), std::string::npos);
}

TEST_F(InstanceE2E, IdsFromTheCommandLineStayOnePathSegment) {
  // Put into the path unescaped, the first id would start a query at "?", and the second would add
  // segments and climb with "..".
  for (const char* id : {"1?x=y", "a/../b"}) {
    sim.clearRequests();
    RunResult r = sim.pivrawf({"instance", "get", id, "--dom-id", "dom-2"});
    EXPECT_EQ(r.exitCode, 1);
    // The engine quotes the id in full, so it arrived whole, while the checks below show that the
    // raw text is not in the path sent.
    EXPECT_NE(r.err.find(std::string("process instance ") + id + " does not exist"), std::string::npos) << r.err;
    std::vector<std::string> sent = paths();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].starts_with("/api/offline-dev/process/instance/")) << sent[0];
    EXPECT_TRUE(sent[0].ends_with("/select-by-id?domId=dom-2")) << sent[0];
    EXPECT_EQ(sent[0].find(id), std::string::npos) << sent[0];
  }
}

TEST_F(InstanceE2E, EveryFailurePathIsNamed) {
  struct Case {
    const char* name;
    std::vector<std::string> fault;
    std::vector<std::string> args;
    int exit;
    const char* errPrefix;  // of standard error
  };
  const std::string detail = "/process/instance/91000000000000000003/select-by-id";
  const std::string taskList = "/instance/91000000000000000003/task-list";
  // A failed list, detail or task-list request ends the command with an error naming the stage. A
  // failure in one log or one child is only a warning within the output, and the other logs are
  // still printed. Transport errors, refusals by the API and members of the wrong type are worded
  // differently, so a reader can tell them apart.
  const Case cases[] = {
      {"list transport", {"http", "--path", "list-paging", "--status-code", "500", "--message", "boom"},
       {"instance", "list", kSales}, 1, "查询实例列表失败: CLI fetch 失败 (GET /api/offline-dev/instance/list-paging?"},
      {"list envelope", {"envelope", "--path", "list-paging", "--message", "no"}, {"instance", "list", kSales}, 1,
       "解析实例列表失败: API 错误: no"},
      {"list member", {"alter", "--path", "list-paging", "--field", "response.totalList", "--value", "\"x\""},
       {"instance", "latest", kSales}, 1, "解析实例列表失败: 响应字段 \"totalList\" 类型错误: string"},
      {"detail", {"http", "--path", detail, "--status-code", "500"}, {"instance", "get", kFailed, "--dom-id", "dom-2"},
       1, "查询实例详情失败: CLI fetch 失败 (GET /api/offline-dev/process/instance/91000000000000000003/select-by-id"},
      {"task list transport", {"http", "--path", taskList}, {"instance", "tasks", kFailed, "--dom-id", "dom-2"}, 1,
       "查询任务实例列表失败: "},
      {"task list member", {"alter", "--path", taskList, "--field", "response.taskList.0", "--value", "7"},
       {"instance", "tasks", kFailed, "--dom-id", "dom-2"}, 1,
       "解析任务实例列表失败: 响应字段 \"taskList\"[0] 类型错误: number"},
      {"logs task list", {"body", "--path", taskList, "--body", "not json"},
       {"instance", "logs", kFailed, "--dom-id", "dom-2"}, 1, "实例 91000000000000000003 解析任务失败: 无法解析 JSON 响应"},
      {"log member", {"alter", "--path", "taskInstId=92000000000000000034", "--field", "response.finished"},
       {"instance", "logs", kFailed, "--dom-id", "dom-2"}, 1,
       "警告: 任务 生成报表(92000000000000000034) UI 日志失败: 日志响应字段 \"finished\" 缺失或类型错误\n"},
      {"log transport", {"http", "--path", "taskInstId=92000000000000000136", "--message", "busy"},
       {"instance", "logs", kFailed, "--dom-id", "dom-2"}, 1, "警告: 任务 拉取维表(92000000000000000136) UI 日志失败: CLI fetch 失败"},
      {"child id", {"alter", "--path", "select-sub-process", "--field", "response.subProcessInstanceId", "--value", "0"},
       {"instance", "logs", kFailed, "--dom-id", "dom-2"}, 1, "警告: 任务 同步维表(92000000000000000035) 未返回子实例 ID\n"},
      {"child lookup", {"http", "--path", "select-sub-process", "--status-code", "404"},
       {"instance", "logs", kFailed, "--dom-id", "dom-2"}, 1, "警告: 任务 同步维表(92000000000000000035) 定位子实例失败: "},
  };
  for (const Case& c : cases) {
    // Without this the earlier faults would stay active: the 500 on list-paging from the first
    // case would hide the API refusal that the second one expects.
    sim.clearFaults();
    sim.addFault(c.fault);
    RunResult r = sim.pivrawf(c.args);
    EXPECT_EQ(r.exitCode, c.exit) << c.name;
    // Partial results go out first; the summary error comes last.
    bool warning = std::string_view(c.errPrefix).starts_with("警告: ");
    // Warnings are part of the log text on standard output, other errors go to standard error. The
    // expected text may stand anywhere in that stream.
    const std::string& where = warning ? r.out : r.err;
    EXPECT_NE(where.find(c.errPrefix), std::string::npos) << c.name << "\nout: " << r.out << "\nerr: " << r.err;
    if (warning) {
      // One fault causes one failed item, and even a partial result ends with exit code 1.
      EXPECT_EQ(r.err, "实例日志仅取得部分结果（1 项失败）\n") << c.name;
    }
  }
}

TEST_F(InstanceE2E, RecoveryCommandsAreNotBuiltWhateverTheFlags) {
  // The vector type is spelled out because a range-for cannot deduce an element type from nested
  // braces alone.
  for (std::vector<std::string> args :
       {std::vector<std::string>{"instance", "rerun", kFailed, "--workflow-id", kSales, "--confirm"},
        std::vector<std::string>{"instance", "resume-failed", kFailed, "--wait", "--timeout", "5", "--dom-id", "x",
                                 "--dry-run"}}) {
    sim.clearRequests();
    RunResult r = sim.pivrawf(args);
    EXPECT_EQ(r.exitCode, 1);
    // args[1] is the subcommand, so the first message names "rerun". The second command mixes
    // --wait, --dry-run and a made-up domain and must get the same answer, without any complaint
    // about its flags.
    EXPECT_EQ(r.err, "[command.not_built] pivrawf instance " + args[1] + " 尚未在此版本中实现，暂不可用\n");
    EXPECT_TRUE(sim.requests().empty());
  }
}

}  // namespace
}  // namespace pivrawf::e2e
