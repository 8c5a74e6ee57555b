// End-to-end tests of `pivrawf run` against the simulated engine: the plan,
// a waited run with its output verification, a failed run with its logs,
// and the failure paths of the wait and of the verification.
#include <gtest/gtest.h>

#include "e2e_util.h"

namespace pivrawf::e2e {
namespace {

// The orders workflow has two outputs to verify and succeeds unless a switch interferes; the stock
// workflow fails in its own task.
constexpr const char* kOrders = "rorder0summary0flow00001";
constexpr const char* kStock = "rstock0alert0flow0000002";
// Passed to each run unless a test gives its own environment. Without it a confirmed run stops at
// memory_preflight.unknown, as the second refusal case shows.
constexpr const char* kBudget = "PIVRAWF_PYTHON_CONCURRENCY_BUDGET_GIB=8";

// A test sets its switches, prepares a workspace, calls run and then reads the result, the
// workspace or the simulator's request log. The log is shared by all commands of a test, so count
// is only meaningful after the last clearing.
class RunE2E : public testing::Test {
 protected:
  void SetUp() override { sim.seed("run-workflows"); }

  // A workspace of `workflow`, edited and exported.
  std::string workspace(const std::string& workflow) {
    std::string dir = sim.workDir() + "/" + workflow;
    RunResult edit = sim.pivrawf({"edit", workflow, "--dir", dir});
    EXPECT_EQ(edit.exitCode, 0) << edit.err;
    RunResult exported = sim.pivrawf({"export", "--dir", dir});
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    // Drops the requests of edit and export, so that count sees only what the following run sends.
    sim.clearRequests();
    return dir;
  }
  // The env argument replaces the default and does not add to it: passing an empty list runs
  // without the memory budget.
  RunResult run(const std::string& dir, std::vector<std::string> args, std::vector<std::string> env = {kBudget}) {
    std::vector<std::string> all = {"run", "--dir", dir};
    all.insert(all.end(), args.begin(), args.end());
    RunOptions o;
    o.env = std::move(env);
    return sim.pivrawf(all, o);
  }
  // The assertion returns from this helper only; the test itself goes on, with the failure
  // recorded.
  void toggle(const std::string& name, bool on) {
    RunResult r = sim.pivracli({"sim", "switch", name, on ? "on" : "off"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  json::Value jsonOf(const RunResult& r) {
    auto v = json::decodeJSONLossless(r.out);
    EXPECT_TRUE(v.has_value()) << r.out << r.err;
    return v ? *v : json::Value();
  }
  // Both the method and a part of the path must match. The comparison is added as 0 or 1, and the
  // dry-run test passes an empty fragment to ask about every POST.
  size_t count(const std::string& method, const std::string& fragment) {
    size_t n = 0;
    for (const json::Value& r : sim.requests()) {
      n += r.getString("method") == method && str::contains(r.getString("path"), fragment);
    }
    return n;
  }

  SimPlatform sim;
};

TEST_F(RunE2E, DryRunShowsTheRedactedStartAndTheChecksAndWritesNothing) {
  std::string dir = workspace(kOrders);
  RunResult r = run(dir, {"--dry-run", "--param", "region=west", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json::Value plan = jsonOf(r);
  const json::Value& write = plan.get("writes")->asArray().at(0);
  EXPECT_EQ(write.getString("path"), "/api/offline-dev/process/rorder0summary0flow00001/start-process-instance");
  std::string body = json::encode(*write.get("body"));
  // The plain word west still appears among the option values, so the search is for the value
  // member and not for the word alone.
  EXPECT_FALSE(str::contains(body, R"("value":"west")")) << body;
  EXPECT_TRUE(str::contains(body, R"("name":"region","optionValue":["east","west"],"prop":"region","type":"VARCHAR","value":"\u003credacted\u003e","valueSource":"override")"))
      << body;
  // Values that come from a declared default are hidden just like those given on the command line.
  EXPECT_TRUE(str::contains(body, R"("value":"\u003credacted\u003e","valueSource":"default")")) << body;
  const json::Value* impact = plan.get("impact");
  EXPECT_EQ(impact->get("memoryPreflight")->getString("status"), "PASS");
  EXPECT_EQ(impact->get("outputPostconditions")->asArray().size(), 2u);
  EXPECT_EQ(json::encode(*impact->get("registrationTimeoutSeconds")), "60");
  // Counts all writes and not just the start, since a dry run may send none.
  EXPECT_EQ(count("POST", ""), 0u);
}

TEST_F(RunE2E, RefusalsComeBeforeAnyStart) {
  std::string dir = workspace(kOrders);
  // The rows share one workspace, which works because each is refused before a start. An empty env
  // removes the memory budget; unknown parameters given as nope and also are reported in sorted
  // order, as "also, nope".
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string error;
  } cases[] = {
      {{"--wait"}, {kBudget}, "运行工作流 会修改线上状态，请先执行 --dry-run 查看计划，确认后追加 --confirm（兼容 --yes）"},
      {{"--confirm"}, {}, "[memory_preflight.unknown] 缺少数据规模或并发预算证据；查看 --dry-run 并在确认受控风险后追加 --allow-unknown-memory"},
      {{"--confirm", "--draft"}, {kBudget},
       "--draft 无法强制 8.2.0 执行非当前草稿：工作流 rorder0summary0flow00001 的 currentVersionType=\"PUBLISH\"；请先保存草稿后再运行"},
      {{"--confirm", "--node", "汇总订单"}, {kBudget},
       "[output_capability.unknown] TASK_ONLY + CREATE_NEW capability=UNKNOWN source=builtin:release-8.2.0-v1；改为完整工作流运行并使用 --wait；完成后执行 fresh output readback"},
      {{"--confirm", "--node", "不存在"}, {kBudget},
       "执行前 8.2.0 兼容性校验失败: 工作流 rorder0summary0flow00001 中找不到待执行节点 [不存在]"},
      {{"--dry-run", "--param", "nope=1", "--param", "also=2"}, {kBudget},
       "未声明的工作流参数: also, nope；请先在 Workflow.Params 中声明并保存"},
      {{"--dry-run", "--param", "region=north"}, {kBudget}, "参数 \"region\" 的值 \"north\" 不在枚举候选值中"},
      {{"--validate"}, {}, "--validate 必须搭配 --node 指定要校验的 Python 节点名"},
      {{"--recover", "--param", "a=b"}, {}, "--recover 不能与 --param 同时使用；恢复实例沿用原实例参数"},
      {{"--validate", "--node", "汇总订单"}, {}, "[command.not_built] run --validate 尚未实现（校验草稿单节点试运行）"},
      {{"--recover"}, {}, "[command.not_built] run --recover 尚未实现（从最近失败实例续跑）"},
  };
  for (const Case& c : cases) {
    // Clearing for each row ties the count below to that row alone.
    sim.clearRequests();
    RunResult r = run(dir, c.args, c.env);
    EXPECT_EQ(r.exitCode, 1) << str::join(c.args, " ");
    // The whole of stderr is compared, so a refusal prints its one message and no progress lines.
    EXPECT_EQ(str::trimSpace(r.err), c.error) << str::join(c.args, " ");
    EXPECT_EQ(count("POST", "start-process-instance"), 0u) << str::join(c.args, " ");
  }
}

TEST_F(RunE2E, WaitedRunVerifiesEveryOutputAndRecordsTheNewBinding) {
  toggle("numeric-instance-ids", true);
  std::string dir = workspace(kOrders);
  RunResult r = run(dir, {"--wait", "--confirm", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json::Value result = jsonOf(r);
  // This id is larger than the greatest unsigned 64-bit value, 18446744073709551615, and a double
  // cannot hold it exactly. It arrives as a JSON number here, so its digits must be kept as text
  // all the way.
  EXPECT_EQ(result.getString("processInstanceId"), "80000000000000000001");
  EXPECT_EQ(result.getString("businessResult"), "SUCCESS");
  // A reference into result, which therefore has to stay alive as a named variable.
  const json::Array& outputs = result.get("outputPostconditions")->get("outputs")->asArray();
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[0].getString("bindingMode"), "CREATE_NEW");
  // The first output had no dataset yet and gets its id from this run; the second one keeps its
  // dataset and is proved by a new commit.
  EXPECT_EQ(outputs[0].getString("dsId"), "ds-run-1");
  EXPECT_EQ(outputs[0].getString("registerOrUpdate"), "SUCCESS");
  EXPECT_EQ(outputs[1].getString("bindingMode"), "UPDATE_EXISTING");
  EXPECT_EQ(outputs[1].getString("registerOrUpdate"), "SUCCESS");  // a new commit, attributed to the instance
  // In JSON format the progress text goes to stderr, which leaves stdout a single document for
  // jsonOf.
  EXPECT_TRUE(str::contains(r.err, "工作流执行完成")) << r.err;
  EXPECT_TRUE(str::contains(read(dir + "/_wf_state.json"), "ds-run-1"));

  // The registered output must be published before the next run.
  RunResult again = run(dir, {"--wait", "--confirm"});
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_TRUE(str::contains(again.err, "[output_binding.publish_required]")) << again.err;
}

TEST_F(RunE2E, EvidenceOnlyInTheLogsStillProvesTheOutputs) {
  toggle("evidence-logs-only", true);
  std::string dir = workspace(kOrders);
  RunResult r = run(dir, {"--wait", "--confirm", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(jsonOf(r).getString("businessResult"), "SUCCESS");
  // Success alone would not show where the proof came from; a request for the log detail does.
  EXPECT_GE(count("GET", "/api/offline-dev/log/detail"), 1u);
}

TEST_F(RunE2E, FailedRunPrintsItsLogsInBothFormats) {
  std::string dir = workspace(kStock);
  RunResult text = run(dir, {"--wait", "--confirm"});
  EXPECT_EQ(text.exitCode, 1);
  // The task's log goes to stdout, while stderr holds only the one-line summary compared below.
  EXPECT_TRUE(str::contains(text.out, "库存阈值配置缺失")) << text.out;
  EXPECT_EQ(str::trimSpace(text.err),
            "工作流执行失败 (FAILURE): 任务 预警计算 执行失败: raise ValueError(\"库存阈值配置缺失: stock_threshold\")");

  // The same workspace is run a second time: a failed run does not block the next one.
  RunResult js = run(dir, {"--wait", "--confirm", "--format", "json"});
  EXPECT_EQ(js.exitCode, 1);
  json::Value result = jsonOf(js);
  EXPECT_TRUE(str::contains(result.getString("error"), "工作流执行失败 (FAILURE)"));
  // Must be an assertion, because the next line dereferences the member.
  ASSERT_NE(result.get("tasks"), nullptr) << js.out;
  EXPECT_EQ(result.get("tasks")->asArray().size(), 1u);
}

TEST_F(RunE2E, WaitEndsOnTimeoutOrOnFourBadPollsWithoutFetchingLogs) {
  std::string dir = workspace(kStock);
  toggle("engine-stuck", true);
  RunResult stuck = run(dir, {"--wait", "--confirm", "--timeout", "3"});
  EXPECT_EQ(stuck.exitCode, 1);
  EXPECT_EQ(str::trimSpace(stuck.err), "等待超时 (3 秒)");
  // A timeout says nothing about a failed task, so no log is fetched.
  EXPECT_EQ(count("GET", "/api/offline-dev/log/detail"), 0u);

  // Switched off again so that only the fault can explain the second failure.
  toggle("engine-stuck", false);
  sim.clearRequests();
  // The pattern matches polls of a numeric instance id and leaves the workflow's own select-by-id
  // alone. Four bad answers are served; a fifth poll would get a proper one, so the error below
  // shows that the run gave up by the fourth.
  sim.addFault({"body", "--path", "/process/instance/[0-9]+/select-by-id", "--body", "<html>busy</html>", "--times", "4"});
  RunResult bad = run(dir, {"--wait", "--confirm"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_TRUE(str::contains(bad.err, "查询实例状态连续返回非 JSON 响应: <html>busy</html>")) << bad.err;
}

TEST_F(RunE2E, PlaceholderThatIsNeverReplacedFailsAfterTheOutputTimeout) {
  toggle("output-writeback-off", true);
  std::string dir = workspace(kOrders);
  RunResult r = run(dir, {"--wait", "--confirm", "--output-timeout", "3", "--format", "json"});
  EXPECT_EQ(r.exitCode, 1);
  json::Value result = jsonOf(r);
  EXPECT_EQ(result.getString("businessResult"), "FAILURE");
  // Only the output that needs a new dataset is named; the short output timeout bounds how long
  // its id is awaited.
  EXPECT_EQ(result.getString("error"),
            "OUTPUT_DATASET_NOT_REGISTERED: rnodepyorders0000000032/out_1: dsId missing");
}

TEST_F(RunE2E, CommitTokenThatDoesNotChangeIsAnUpdateNoOp) {
  toggle("commit-token-frozen", true);
  std::string dir = workspace(kOrders);
  RunResult r = run(dir, {"--wait", "--confirm", "--output-timeout", "2", "--format", "json"});
  EXPECT_EQ(r.exitCode, 1);
  // Here out_1 passes and out_2, which updates an existing dataset, fails: the commit token stays
  // the same, so nothing proves a write.
  EXPECT_EQ(jsonOf(r).getString("error"), "OUTPUT_UPDATE_NOT_COMMITTED: rnodepyorders0000000032/out_2: update no-op");
}

}  // namespace
}  // namespace pivrawf::e2e
