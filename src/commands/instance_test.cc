/*
 * Runs the instance list, latest, get, tasks and stop commands against canned replies keyed by
 * request path, then compares the error text or the captured output. The fixture points the shared
 * CLI settings at string streams, so what a command prints can be read back from out_. A reply has
 * to be registered before the command that asks for its path, and the path helpers build that key,
 * which makes the query values part of what is tested.
 */
#include "commands/instance.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/settings.h"
#include "instances/engine_api.h"
#include "instances/test_support.h"

namespace pivrawf::commands {
namespace {

using instances::testing::FakeEngine;

class InstanceCommandTest : public testing::Test {
 protected:
  // cli::settings() outlives a test, so every value a test depends on is set again here. An empty
  // workspaceDir keeps a leftover directory out of the tests that expect a missing scope.
  void SetUp() override {
    cli::settings().out = &out_;
    cli::settings().err = &err_;
    cli::settings().workspaceDir.clear();
    cli::settings().outputFormat = "auto";
  }
  // The streams die with the fixture but the settings do not, so the pointers are dropped before
  // they dangle.
  void TearDown() override {
    cli::settings().out = nullptr;
    cli::settings().err = nullptr;
  }
  std::string listPath(int64_t limit, const std::string& state) {
    return instances::instanceListPath(instances::instanceListQuery("wf1", "d1", limit, state, false));
  }

  FakeEngine api_;
  std::ostringstream out_, err_;
};

// The reply is registered only under the path with the expected spelling, so a row's output
// depends on the command sending exactly that.
TEST_F(InstanceCommandTest, ListChecksLimitAndSendsTheEngineSpelling) {
  struct Case {
    int64_t limit;
    const char* state;
    const char* sent;   // stateType sent; nullptr when refused before any request
    const char* error;  // "" for success
  };
  // 0 and 201 lie just outside the limit range, 1 and 200 just inside. " Running " covers trimming
  // and case, and is sent as RUNNING_EXEUTION.
  const Case cases[] = {
      {0, "", nullptr, "--limit 必须在 1..200"},
      {201, "", nullptr, "--limit 必须在 1..200"},
      {1, "", "", ""},
      {200, " Running ", "RUNNING_EXEUTION", ""},
      {20, "queueing", "QUEUEING", ""},
      {20, "paused", nullptr,
       "--state 非法或 8.2.0 后端不支持精确过滤: \"paused\"（支持 RUNNING_EXECUTION（别名 RUNNING、RUNNING_EXEUTION）、STOP、"
       "FAILURE、SUCCESS、QUEUEING、STOP_BY_TIMEOUT）"},
  };
  for (const Case& c : cases) {
    // A new engine for each row keeps the requests and replies of earlier rows out of the check on
    // api.seen.
    FakeEngine api;
    if (c.sent != nullptr) {
      // The id is larger than the int64 maximum 9223372036854775807, so the printed line shows
      // that its digits survive parsing.
      api.ok(listPath(c.limit, c.sent),
             R"({"totalList": [{"id": 12345678901234567890, "state": "RUNNING_EXEUTION", "name": "a",
                                "startTime": "t1"}]})");
    }
    InstanceListOptions opts;
    opts.scope.domId = "d1";
    opts.limit = c.limit;
    opts.state = c.state;
    out_.str("");
    Error e = runInstanceListWithClient(api, opts, {" wf1 "});
    EXPECT_EQ(e.message(), c.error) << c.limit << " " << c.state;
    if (c.sent == nullptr) {
      EXPECT_TRUE(api.seen.empty()) << c.state;
    } else {
      // The state is printed as RUNNING_EXECUTION although the engine answered RUNNING_EXEUTION.
      EXPECT_EQ(out_.str(), "12345678901234567890\tRUNNING_EXECUTION\tt1\ta\n");
    }
  }
}

TEST_F(InstanceCommandTest, TargetsNeedAWorkflowOrADomain) {
  InstanceListOptions list;
  // A blank positional argument counts as no workflow id.
  EXPECT_EQ(runInstanceListWithClient(api_, list, {"  "}).message(), "请提供 workflowId、--workflow-id 或 --dir 工作区");
  EXPECT_EQ(runInstanceTasksWithClient(api_, {}, "77").message(),
            "8.2.0 无法仅凭 instanceId=77 解析 domId；请追加 --dom-id、--workflow-id 或 --dir");
  EXPECT_EQ(runInstanceGetWithClient(api_, {}, "77").message(),
            "8.2.0 无法仅凭 instanceId=77 解析 domId；请追加 --dom-id、--workflow-id 或 --dir");
  EXPECT_EQ(runInstanceStopWithClient(api_, {}, cli::MutationOptions{true, false, false}, "77").message(),
            "8.2.0 无法仅凭 instanceId=77 解析 domId；请追加 --dom-id、--workflow-id 或 --dir");
  EXPECT_TRUE(api_.seen.empty());

  // The workflow's domain id comes from the platform.
  api_.ok("/api/offline-dev/process/wf1/select-by-id", R"({"processDefinitionId": "wf1", "domId": "d1"})");
  // A null taskList is an empty list, not an error.
  api_.ok(instances::instanceTaskListPath("77", "d1"), R"({"taskList": null})");
  InstanceScope scope;
  scope.workflowId = "wf1";
  EXPECT_TRUE(runInstanceTasksWithClient(api_, scope, "77").ok());
  EXPECT_EQ(out_.str(), "没有任务实例\n");
}

TEST_F(InstanceCommandTest, LatestAndGet) {
  FakeEngine api;
  // Latest asks for limit 1 with the last query flag set, unlike listPath.
  api.ok(instances::instanceListPath(instances::instanceListQuery("wf1", "d1", 1, "", true)), R"({"totalList": []})");
  InstanceLatestOptions latest;
  latest.scope.domId = "d1";
  EXPECT_EQ(runInstanceLatestWithClient(api, latest, {"wf1"}).message(), "工作流 wf1 没有运行实例");

  api.ok(instances::instanceDetailPath("9", "d1"),
         R"({"id": 98765432109876543210, "state": "success", "authentication": {"password": "x"},
             "processInstanceJson": {"tasks": [{"id": 11111111111111111111}]}, "token": "t"})");
  InstanceScope scope;
  scope.domId = "d1";
  ASSERT_TRUE(runInstanceGetWithClient(api, scope, "9").ok());
  // The keys come out sorted, authentication is left out, token is masked, and the nested id keeps
  // all its digits.
  EXPECT_EQ(out_.str(),
            "实例: 9\n"
            "id: 98765432109876543210\n"
            "processInstanceJson: map[tasks:[map[id:11111111111111111111]]]\n"
            "state: success\n"
            "token: ***\n");
}

TEST_F(InstanceCommandTest, StopPlansAndRequiresConfirmation) {
  // Stop reads the detail first, because the execute path needs its processDefinitionId, here wf1.
  api_.ok(instances::instanceDetailPath("9", "d1"), R"({"processDefinitionId": "wf1", "name": "日报"})");
  api_.ok(instances::instanceExecutePath("wf1", "9"), "null");
  InstanceScope scope;
  scope.domId = "d1";
  EXPECT_EQ(runInstanceStopWithClient(api_, scope, {}, "9").message(),
            "停止实例 会修改线上状态，请先执行 --dry-run 查看计划，确认后追加 --confirm（兼容 --yes）");
  // With its first two flags set, stop prints the plan and posts nothing; the call with only the
  // third flag posts once.
  ASSERT_TRUE(runInstanceStopWithClient(api_, scope, cli::MutationOptions{true, true, false}, "9").ok());
  EXPECT_EQ(api_.count("POST " + instances::instanceExecutePath("wf1", "9")), 0u);
  EXPECT_NE(out_.str().find("操作: 停止实例\n风险: RISKY\n提交写请求: false\n"), std::string::npos) << out_.str();
  ASSERT_TRUE(runInstanceStopWithClient(api_, scope, cli::MutationOptions{false, false, true}, "9").ok());
  EXPECT_EQ(api_.count("POST " + instances::instanceExecutePath("wf1", "9")), 1u);
  EXPECT_NE(out_.str().find("停止实例已提交\n"), std::string::npos);
}

}  // namespace
}  // namespace pivrawf::commands
