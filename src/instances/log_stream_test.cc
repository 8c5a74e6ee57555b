/*
 * Runs the streaming log printer against a fake engine that answers fixed paths with canned
 * bodies, and compares the exact status text and error messages. The fixture builds a small tree:
 * instance i1 has a script task and a failed sub-workflow task, which leads to the empty child
 * instance c1. Tests that need trouble register other answers for the same paths after SetUp, then
 * call `run`, which starts at depth 0.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "instances/task_logs.h"
#include "instances/test_support.h"

namespace pivrawf::instances {
namespace {

using testing::FakeEngine;
using testing::kDom;
using testing::streamingLogPath;

TEST(ExtractScriptOutput, KeepsWhatTheScriptPrinted) {
  // Blank lines and the five known levels disappear, also when indented as in " [WARN] slow". The
  // spaces around "total 7" stay, and "[INFOS]" is no known level.
  EXPECT_EQ(extractScriptOutput("[INFO] start\n  rows: 3\n\n   \n [WARN] slow\n[WARNING] x\n[ERROR] y\n[DEBUG] z\n"
                                "  total 7  \n[INFOS] kept"),
            "  rows: 3\n  total 7  \n[INFOS] kept");
  EXPECT_EQ(extractScriptOutput("[INFO] only\n"), "");
}

class StreamingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first id is above the signed 64-bit maximum of about 9.2e18, so it must reach the paths
    // and the output digit for digit. The state " Failure", with its space and mixed case, must
    // still count as a failure.
    api.tasks("i1", R"([
      {"id": 11111111111111111111, "name": "脚本", "taskType": "SECURE_PYTHON", "state": "SUCCESS"},
      {"id": 2, "name": "子流程", "taskType": "SUB_PROCESS", "state": " Failure"}
    ])");
    api.log(streamingLogPath("11111111111111111111", "UI", kStreamingUILogLimit), "[INFO] token=abc\nok");
    api.log(streamingLogPath("11111111111111111111", "DETAIL", kStreamingDetailLogLimit), "[INFO] x\nprinted 1");
    api.log(streamingLogPath("2", "UI", kStreamingUILogLimit), "  ");
    api.log(streamingLogPath("2", "DETAIL", kStreamingDetailLogLimit), "[INFO] only");
    api.child("i1", "2", "\"c1\"");
    api.tasks("c1", "[]");
  }

  Error run(std::string& status) {
    std::ostringstream out, st;
    Error e = printTaskLogsDepth(api, kDom, "i1", 0, Output{out, st, false});
    // Checked on each run: the printer writes only to the status stream.
    EXPECT_EQ(out.str(), "");
    status = st.str();
    return e;
  }

  FakeEngine api;
};

TEST_F(StreamingTest, EveryTaskAndFailedSubWorkflows) {
  std::string status;
  Error e = run(status);
  EXPECT_TRUE(e.ok()) << e.message();
  // "token=abc" comes out masked, the blank UI log gives its own notice, and a DETAIL log with
  // only "[INFO]" lines prints no script heading. The text ends at the drill-down line because c1
  // is empty at depth 1.
  EXPECT_EQ(status,
            "\n--- 任务 脚本 (taskInstId=11111111111111111111, 状态=SUCCESS) 日志 ---\n"
            "[INFO] token=***\nok\n"
            "--- 脚本输出 (DETAIL) ---\n"
            "printed 1\n"
            "\n--- 任务 子流程 (taskInstId=2, 状态= Failure) 日志 ---\n"
            "(日志为空)\n"
            ">>> 下钻子实例 (subInstanceId=c1) 日志:\n");
}

TEST_F(StreamingTest, FailuresArePrintedAndListed) {
  api.on(streamingLogPath("11111111111111111111", "UI", kStreamingUILogLimit), fail(Error("down")));
  // The request succeeds but `lines` is a number, which must be reported as a parse failure and
  // not as a failed request.
  api.ok(streamingLogPath("2", "UI", kStreamingUILogLimit), R"({"lines": 1})");
  api.on(streamingLogPath("2", "DETAIL", kStreamingDetailLogLimit), fail(Error("gone")));
  api.ok(instanceTaskListPath("c1", kDom), R"({})");
  std::string status;
  Error e = run(status);
  // Four failures in task order: the UI request, the UI parse, the DETAIL request and the child's
  // task list. The script task's DETAIL log still works and adds none.
  EXPECT_EQ(e.message(),
            "实例日志仅取得部分结果（4 项失败）: 任务 脚本(11111111111111111111) 日志获取失败: down; "
            "任务 子流程(2) 日志解析失败: 日志响应字段 \"lines\" 缺失或类型错误; 任务 子流程(2) DETAIL 日志失败: gone; "
            "解析任务实例列表失败: 响应缺少字段 \"taskList\"");
  EXPECT_NE(status.find("(日志获取失败: down)\n"), std::string::npos);
  EXPECT_NE(status.find("(DETAIL 日志获取失败: gone)\n"), std::string::npos);
  EXPECT_NE(status.find("(子实例日志获取失败: 解析任务实例列表失败: 响应缺少字段 \"taskList\")\n"), std::string::npos);
}

TEST(Streaming, EmptyTopListAndTaskListFailures) {
  FakeEngine api;
  api.tasks("i1", "[]");
  std::ostringstream out, status;
  EXPECT_TRUE(printTaskLogsDepth(api, kDom, "i1", 0, Output{out, status, true}).ok());
  EXPECT_EQ(status.str(), "没有任务实例（节点可能尚未调度）\n");
  api.on(instanceTaskListPath("i2", kDom), fail(Error("down")));
  // A failed top-level task list comes back directly, without the partial-result wrapper.
  EXPECT_EQ(printTaskLogsDepth(api, kDom, "i2", 0, Output{out, status, true}).message(), "查询任务实例列表失败: down");
}

}  // namespace
}  // namespace pivrawf::instances
