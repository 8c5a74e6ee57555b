/*
 * Runs the manual-run preflight against a scripted platform that serves workflow records by path
 * and counts the requests made. The helpers build JSON for published workflows that call one
 * another, and the tests read back either the returned task list or the exact error text. They pin
 * down how often a shared sub-workflow is read, how a cycle is reported through nested calls, and
 * how the current version type and the draft flag decide the outcome. The last test feeds single
 * tasks straight to the child-reference reader.
 */
#include "release820/manual_run.h"

#include <gtest/gtest.h>

#include "base/format.h"
#include "base/test_support.h"
#include "clifetch/envelope.h"
#include "clifetch/test_support.h"

namespace pivrawf::release820 {
namespace {

using clifetch::testing::FakePlatform;

// The process type PROCESS is what makes the preflight follow the child id; the task name also
// feeds the task id.
std::string subTask(const std::string& name, const std::string& child) {
  return fmt::sprintf(R"({"id":"t-%s","name":"%s","type":"SUB_PROCESS","params":{"processType":"PROCESS","subProcessId":"%s"}})",
                      name, name, child);
}

// A published workflow whose tasks are `tasksJSON`.
void publish(FakePlatform& p, const std::string& id, const std::string& tasksJSON) {
  // The PUBLISH type lets the published read stop at this one record, so no version list has to be
  // scripted.
  p.ok(clifetch::workflowSelectPath(id),
       fmt::sprintf(R"({"processDefinitionId":"%s","name":"%s","currentVersionType":"PUBLISH","processDefinitionJson":{"tasks":[%s]}})",
                    id, id, tasksJSON));
}

TEST(ManualRunPreflight, EachSubWorkflowIsCheckedOnceHoweverOftenItIsCalled) {
  // w0 calls w1 twice, w1 calls w2 twice, ... : 2^depth paths, depth+1 workflows.
  FakePlatform p;
  // Depth 12 gives 4096 call paths to the leaf but only 13 workflows, so repeated checking would
  // show up in the request counts.
  constexpr int kDepth = 12;
  for (int i = 0; i < kDepth; ++i) {
    std::string next = "w" + std::to_string(i + 1);
    publish(p, "w" + std::to_string(i), subTask("a", next) + "," + subTask("b", next));
  }
  // The SHELL leaf calls nothing, which ends the recursion.
  publish(p, "w" + std::to_string(kDepth), R"({"id":"s","name":"s","type":"SHELL","params":{}})");
  Release820Preflight preflight(p, nullptr);
  auto out = preflight.validateRelease820ManualProcessSnapshotWithPendingPolicy("w0", false, nullptr, nullptr, {});
  ASSERT_TRUE(out.has_value()) << out.error().message();
  // The root w0 is not counted as a sub-workflow, so w1 to w12 give 12.
  EXPECT_EQ(preflight.checkedWorkflows(), static_cast<size_t>(kDepth));
  for (int i = 0; i <= kDepth; ++i) EXPECT_EQ(p.count("GET " + clifetch::workflowSelectPath("w" + std::to_string(i))), 1u);
}

TEST(ManualRunPreflight, CyclesAndMissingNodesAreRefused) {
  FakePlatform p;
  publish(p, "A", subTask("toB", "B"));
  publish(p, "B", subTask("toA", "A"));
  Release820Preflight preflight(p, nullptr);
  auto cycle = preflight.validateRelease820ManualProcessSnapshotWithPendingPolicy("A", false, nullptr, nullptr, {});
  ASSERT_FALSE(cycle.has_value());
  // The message nests from the outside in: A calls B through toB, B calls A through toA, and A is
  // already on the call path.
  EXPECT_EQ(cycle.error().message(),
            "子工作流节点 \"toB\" 不兼容: 子工作流节点 \"toA\" 不兼容: 执行前 8.2.0 兼容性校验失败: 检测到子工作流循环引用 A");

  // The padded " toB " matches after trimming, so just aa and zz are reported. The unknown names
  // are refused before toB is followed into the cycle.
  auto missing = preflight.validateRelease820ManualProcessSnapshotWithPendingPolicy("A", false, nullptr, nullptr,
                                                                                   {"zz", " toB ", "aa"});
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().message(), "执行前 8.2.0 兼容性校验失败: 工作流 A 中找不到待执行节点 [aa zz]");
}

TEST(ManualRunPreflight, TheCurrentVersionDecidesWhatRuns) {
  FakePlatform p;
  p.ok(clifetch::workflowSelectPath("D"),
       R"({"processDefinitionId":"D","currentVersionType":"DRAFT","processDefinitionJson":{"tasks":[{"id":"s","name":"s","type":"SHELL"}]}})");
  Release820Preflight preflight(p, nullptr);
  auto plain = preflight.validateRelease820ManualProcessSnapshotWithPendingPolicy("D", false, nullptr, nullptr, {});
  ASSERT_FALSE(plain.has_value());
  EXPECT_EQ(plain.error().message(),
            "8.2.0 手动运行会强制执行当前草稿：工作流 D 的 currentVersionType=\"DRAFT\"；普通 run 已阻止，请先发布或显式使用 --draft");
  // The same draft record passes once the draft flag is set, and its single task is returned.
  auto draft = preflight.validateRelease820ManualProcessSnapshotWithPendingPolicy("D", true, nullptr, nullptr, {});
  ASSERT_TRUE(draft.has_value()) << draft.error().message();
  EXPECT_EQ(draft->tasks.size(), 1u);
}

TEST(ManualRunPreflight, ChildProcessReferences) {
  struct Case {
    const char* task;
    bool isProcess;
    const char* id;
    const char* error;
  } cases[] = {
      {R"({"type":"SQL"})", false, "", ""},
      {R"({"name":"n","type":" sub_process ","params":{"processDefinitionId":"p9"},"subProcessNodeProcessTypeName":"process"})",
       true, "p9", ""},
      {R"({"name":"n","type":"SUB_PROCESS","params":{}})", false, "",
       "SUB_PROCESS 节点 \"n\" 缺少 processType，无法确认 8.2.0 兼容性"},
      {R"({"name":"n","type":"SUB_PROCESS","params":{"processType":"DATAFLOW"}})", false, "",
       "数据流节点 \"n\" 缺少 processDefinitionId，无法确认 8.2.0 兼容性"},
      {R"({"name":"n","type":"SUB_PROCESS","params":{"processType":"LOOP"}})", false, "",
       "SUB_PROCESS 节点 \"n\" 的 processType=\"LOOP\" 不属于 8.2.0 已知类型"},
  };
  for (const Case& c : cases) {
    auto ref = release820ChildProcessRef(testutil::parseJSON(c.task));
    // An empty error text marks a case that must succeed.
    if (*c.error != 0) {
      ASSERT_FALSE(ref.has_value()) << c.task;
      EXPECT_EQ(ref.error().message(), c.error);
      continue;
    }
    ASSERT_TRUE(ref.has_value()) << c.task;
    EXPECT_EQ(ref->isProcess, c.isProcess) << c.task;
    EXPECT_EQ(ref->workflowID, c.id) << c.task;
  }
}

}  // namespace
}  // namespace pivrawf::release820
