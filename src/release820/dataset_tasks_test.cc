/*
 * The two validators run here against a fake platform that answers the dataset detail path with a
 * canned reply or a failure, and the whole message is compared, with an empty string for success.
 * Each table row gets a new platform, so replies do not carry over between cases. Cases refused
 * before any lookup register no reply. The producer hint is covered through the validator's
 * message and once directly.
 */
#include "release820/dataset_tasks.h"

#include <gtest/gtest.h>

#include "base/test_support.h"
#include "bindings/output_binding_test_support.h"
#include "clifetch/test_support.h"

namespace pivrawf::release820 {
namespace {

using clifetch::testing::FakePlatform;
using testutil::parseJSON;

// Parses a JSON array literal; the text must be an array, because asArray is called without a
// check.
json::Array tasksOf(const std::string& json) { return parseJSON(json).asArray(); }

TEST(Release820DatasetTasks, DatasetNodes) {
  // The padded, lower-case type and the padded id are deliberate: the DATASET check must still
  // pick the task and ask for ds1 without the spaces. The SQL task in front must be passed over.
  const std::string task = R"([{"name":"x","type":"SQL"},{"name":"刷新","type":" dataset ","params":{"datasetId":" ds1 "}}])";
  struct Case {
    const char* name;
    const char* detail;  // null: the request fails
    std::string want;
  } cases[] = {
      {"extract dataset", R"({"uniformResourceType":"data_set_db_extract"})", ""},
      {"no type", R"({"name":"a"})", "校验数据集节点 \"刷新\" 失败: 数据集 ds1 详情缺少 uniformResourceType，无法确认 8.2.0 兼容性"},
      {"unknown type", R"({"uniformResourceType":"DATA_SET_NEW"})",
       "校验数据集节点 \"刷新\" 失败: 数据集 ds1 的 uniformResourceType=\"DATA_SET_NEW\" 不属于 8.2.0 已知数据集类型"},
      {"offline output with producer",
       R"({"uniformResourceType":"DATA_SET_OFFLINE_DEV","model":{"masterFlowSetting":[{"masterFlowId":""},{"masterFlowId":"rprod","name":"产出"}]}})",
       "数据集节点 \"刷新\" 引用了离线开发输出数据集 ds1；8.2.0 DatasetTask 会把 BI 返回的“已触发更新，请稍等!”文本误当 "
       "JSON，运行必然失败。请改用 SubWorkflowNode 引用产出工作流 产出（rprod）；数据库抽取或直连数据集仍可使用 DatasetNode"},
      {"offline output without producer", R"({"uniformResourceType":"DATA_SET_OFFLINE_DEV"})",
       "数据集节点 \"刷新\" 引用了离线开发输出数据集 ds1；8.2.0 DatasetTask 会把 BI 返回的“已触发更新，请稍等!”文本误当 "
       "JSON，运行必然失败。请改用 SubWorkflowNode 引用该数据集的产出工作流；数据库抽取或直连数据集仍可使用 DatasetNode"},
      {"lookup fails", nullptr, "校验数据集节点 \"刷新\" 失败: 无法查询数据集 ds1: boom"},
  };
  // The lower-case type in the first row passes only because the validator upper-cases it. In the
  // producer row the first entry has an empty id, so the hint must come from the second, rprod.
  for (const Case& c : cases) {
    FakePlatform platform;
    if (c.detail != nullptr) {
      platform.ok("/api/data-source/ds1", c.detail);
    } else {
      // The failure is registered on the same path as the normal replies, so the test also shows
      // that its text is wrapped into the message after the node and dataset names.
      platform.on("/api/data-source/ds1", fail(Error("boom")));
    }
    EXPECT_EQ(validateRelease820DatasetTasks(platform, tasksOf(task)).message(), c.want) << c.name;
  }
  // No reply is registered, and `seen` must stay empty: the missing id has to be reported without
  // a request.
  FakePlatform none;
  EXPECT_EQ(validateRelease820DatasetTasks(none, tasksOf(R"([{"name":"刷新","type":"DATASET","params":{}}])")).message(),
            "校验数据集节点 \"刷新\" 失败: 缺少 datasetId，无法确认 8.2.0 兼容性");
  EXPECT_TRUE(none.seen.empty());
  // A producer without a name gives the shorter hint, with the id alone and no brackets.
  EXPECT_EQ(release820DatasetProducerHint(parseJSON(R"({"model":{"masterFlowSetting":[{"masterFlowId":"rp"}]}})").asObject()),
            "请改用 SubWorkflowNode 引用产出工作流 rp；");
}

// The two direct-link rows reach the same refusal by different routes, one through
// uniformResourceType and one through config.sourceType on a type that is otherwise accepted. The
// row without an id has a lower-case "dataset" source, so it also shows that the source is
// compared without regard to case.
TEST(Release820DatasetTasks, ParameterAssignmentsFromDatasets) {
  struct Case {
    const char* name;
    const char* task;
    const char* detail;
    std::string want;
  } cases[] = {
      {"database source is not checked", R"({"name":"取值","type":"PARAMETER_ASSIGNMENT","params":{"dataSourceType":"DATABASE"}})",
       nullptr, ""},
      {"dataset without id", R"({"name":"取值","type":"PARAMETER_ASSIGNMENT","params":{"dataSourceType":"dataset"}})",
       nullptr, "校验参数赋值节点 \"取值\" 失败: DATASET 来源缺少 dsId，无法确认 8.2.0 兼容性"},
      {"extract dataset", R"({"name":"取值","type":"PARAMETER_ASSIGNMENT","params":{"dataSourceType":"DATASET","dsId":"ds1"}})",
       R"({"uniformResourceType":"DATA_SET_DB_EXTRACT"})", ""},
      {"direct link by type", R"({"name":"取值","type":"PARAMETER_ASSIGNMENT","params":{"dataSourceType":"DATASET","dsId":"ds1"}})",
       R"({"uniformResourceType":"DATA_SET_DB_DIRECT_LINK"})",
       "参数赋值节点 \"取值\" 引用了直连数据集 ds1；8.2.0 BI 执行接口会返回“离线开发不支持的数据集”(60006)。请把该节点改为 "
       "DataSourceType: \"DATABASE\" 并直接选择对应 StarRocks 数据账户；DATASET 来源仅使用 8.2.0 后端支持的非直连抽取/产出数据集"},
      {"direct link by source", R"({"name":"取值","type":"PARAMETER_ASSIGNMENT","params":{"dataSourceType":"DATASET","dsId":"ds1"}})",
       R"({"uniformResourceType":"DATA_SET_OTHERS","config":{"sourceType":"DIRECT_CONNECT_DATABASE"}})",
       "参数赋值节点 \"取值\" 引用了直连数据集 ds1；8.2.0 BI 执行接口会返回“离线开发不支持的数据集”(60006)。请把该节点改为 "
       "DataSourceType: \"DATABASE\" 并直接选择对应 StarRocks 数据账户；DATASET 来源仅使用 8.2.0 后端支持的非直连抽取/产出数据集"},
      {"undecodable detail", R"({"name":"取值","type":"PARAMETER_ASSIGNMENT","params":{"dataSourceType":"DATASET","dsId":"ds1"}})",
       "[1]", "校验参数赋值节点 \"取值\" 失败: 无法解析数据集 ds1 详情: 无法解析 JSON 响应"},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    // A null detail marks a case that must end before the lookup, either because the source is not
    // a dataset or because the id is missing.
    if (c.detail != nullptr) {
      // This text stands for an undecodable reply, so it is registered with `on` as the raw body
      // instead of through `ok` like the valid details.
      if (std::string(c.detail) == "[1]") {
        platform.on("/api/data-source/ds1", std::string("[1]"));
      } else {
        platform.ok("/api/data-source/ds1", c.detail);
      }
    }
    // Each row holds a single task, wrapped in brackets here because the validator takes a list.
    json::Array tasks = tasksOf(std::string("[") + c.task + "]");
    EXPECT_EQ(validateRelease820ParameterAssignmentTasks(platform, tasks).message(), c.want) << c.name;
  }
}

}  // namespace
}  // namespace pivrawf::release820
