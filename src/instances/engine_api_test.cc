/*
 * Checks the request paths and the reading of answers against a fake engine that returns a
 * prepared answer for each path. The path tests compare complete strings, so escaping, key order
 * and omitted parameters are all fixed. The read tests register an answer under the path that the
 * function under test will build, then check the value or the exact error text.
 */
#include "instances/engine_api.h"

#include <gtest/gtest.h>

#include "instances/test_support.h"

namespace pivrawf::instances {
namespace {

TEST(EnginePaths, IdsAreEscapedAsPathSegments) {
  EXPECT_EQ(instanceDetailPath("1?x=y", "d 1"), "/api/offline-dev/process/instance/1%3Fx=y/select-by-id?domId=d+1");
  EXPECT_EQ(instanceTaskListPath("a/../b", ""), "/api/offline-dev/process/instance/a%2F..%2Fb/task-list-by-process-id");
  EXPECT_EQ(subProcessPath("i#1", "t/2", "d"),
            "/api/offline-dev/process/instance/i%231/task/t%2F2/select-sub-process?domId=d");
  EXPECT_EQ(instanceExecutePath("p/1", "1?x=y"), "/api/offline-dev/process/p%2F1/instance/1%3Fx=y/execute");
  // The first query drops the empty domId, while the one below keeps it as "domId=" because
  // withDomID is true.
  EXPECT_EQ(instanceListPath(instanceListQuery("w&1", "", 20, "RUNNING_EXEUTION", false)),
            "/api/offline-dev/instance/list-paging?orderBy=start_time&orderType=desc&pageNo=1&pageSize=20&"
            "processDefinitionId=w%261&stateType=RUNNING_EXEUTION");
  EXPECT_EQ(instanceListPath(instanceListQuery("w", "", 1, "", true)),
            "/api/offline-dev/instance/list-paging?domId=&orderBy=start_time&orderType=desc&pageNo=1&pageSize=1&"
            "processDefinitionId=w");
}

TEST(EngineReads, ChildInstanceIds) {
  struct Case {
    const char* answer;
    const char* child;
  };
  // The first id is too large for 64 bits, so it shows that the digits are kept exactly and do not
  // pass through a machine number.
  const Case cases[] = {
      {R"({"subProcessInstanceId": 98765432109876543210})", "98765432109876543210"},
      {R"({"subProcessInstanceId": "c1"})", "c1"},
      {R"({"subProcessInstanceId": 0})", ""},
      {R"({"subProcessInstanceId": "0"})", ""},
      {R"({"subProcessInstanceId": null})", ""},
      {R"({})", ""},
  };
  for (const Case& c : cases) {
    testing::FakeEngine api;
    api.ok(subProcessPath("i", "t", "d"), c.answer);
    auto child = querySubProcessInstanceID(api, "d", "i", "t");
    ASSERT_TRUE(child.has_value()) << c.answer;
    EXPECT_EQ(*child, c.child) << c.answer;
  }
}

TEST(EngineReads, ListAndTaskFailuresAreNamed) {
  testing::FakeEngine api;
  url::Values q = instanceListQuery("w", "d", 5, "", false);
  api.on(instanceListPath(q), fail(Error("down")));
  EXPECT_EQ(listInstances(api, q).error().message(), "查询实例列表失败: down");
  // Answers the same path again, now with a body that is not JSON, so the prefix changes from the
  // request's to the response's.
  api.on(instanceListPath(q), std::string("nope"));
  EXPECT_EQ(listInstances(api, q).error().message(), "解析实例列表失败: 无法解析 JSON 响应");
  // The envelope is fine here, but the list holds a number where an object is required; the error
  // names the index.
  api.ok(instanceListPath(q), R"({"totalList": [1]})");
  EXPECT_EQ(listInstances(api, q).error().message(), "解析实例列表失败: 响应字段 \"totalList\"[0] 类型错误: number");
  api.on(instanceTaskListPath("i", "d"), std::string(R"({"error":{"message":"no"}})"));
  EXPECT_EQ(fetchInstanceTasks(api, "i", "d").error().message(), "解析任务实例列表失败: API 错误: no");
}

}  // namespace
}  // namespace pivrawf::instances
