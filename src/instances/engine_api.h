// The engine's instance-level requests: instance lists and details, task
// lists, child instances of sub-workflow tasks, task logs and the execute
// request that stops an instance.
//
// Every id that goes into a request path is escaped as one path segment,
// so an id such as "1?x=y" or "a/../b" names that id and nothing else.
// The workflow's domain id (domId) is added as a query parameter where the
// engine needs it; queries list their keys in sorted order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/json.h"
#include "base/url.h"
#include "clifetch/types.h"

namespace pivrawf::instances {

inline constexpr std::string_view kLogDetailPath = "/api/offline-dev/log/detail";

std::string instanceDetailPath(std::string_view instanceID, std::string_view domID);
std::string instanceTaskListPath(std::string_view instanceID, std::string_view domID);
std::string subProcessPath(std::string_view instanceID, std::string_view taskInstID, std::string_view domID);
std::string instanceExecutePath(std::string_view processID, std::string_view instanceID);
std::string instanceListPath(const url::Values& query);
std::string taskLogPath(const url::Values& query);

// Which part of a read failed: the request (the platform client reported a
// failure) or the reading of its answer (envelope, member types).
enum class FailedStep { kRequest, kResponse };

// The instance object of `select-by-id`. Errors are those of the request or
// of the envelope, unwrapped.
Result<json::Object> fetchInstanceDetail(clifetch::apiDoer& client, std::string_view instanceID,
                                         std::string_view domID, FailedStep* failed = nullptr);

// The raw `taskList` of an instance (responseObjectList rules).
Result<json::Array> readTaskList(clifetch::apiDoer& client, std::string_view instanceID, std::string_view domID,
                                 FailedStep* failed = nullptr);

// The task list of an instance, raw and normalised; failures "查询任务实例列表失败:
// %w" and "解析任务实例列表失败: %w".
Result<json::Array> fetchInstanceTasksRaw(clifetch::apiDoer& client, std::string_view instanceID,
                                          std::string_view domID);
Result<json::Array> fetchInstanceTasks(clifetch::apiDoer& client, std::string_view instanceID,
                                       std::string_view domID);

// The `totalList` of one list-paging request; failures "查询实例列表失败: %w"
// and "解析实例列表失败: %w".
Result<json::Array> listInstances(clifetch::apiDoer& client, const url::Values& query);

// The list-paging query of a workflow's instances, newest first.
// `withDomID`: whether domId goes into the query even when empty.
url::Values instanceListQuery(std::string_view workflowID, std::string_view domID, int64_t pageSize,
                              std::string_view stateType, bool withDomID);

// The child instance that a sub-workflow task ran: the default text of
// `subProcessInstanceId`, "" when it is missing, null or "0".
Result<std::string> querySubProcessInstanceID(clifetch::apiDoer& client, std::string_view domID,
                                              std::string_view instanceID, std::string_view taskInstID);

struct TaskLogRead {
  std::string lines;  // as the platform sent them
  bool finished = false;
};

// One read of a task's log from its first line: up to `limit` lines, of the
// current attempt or (`combine`) of every attempt. domId is sent only when
// non-empty. `lines` must be a string and `finished` a bool ("日志响应字段
// %q 缺失或类型错误").
Result<TaskLogRead> queryTaskLog(clifetch::apiDoer& client, std::string_view taskInstID, std::string_view domID,
                                 std::string_view logType, int64_t limit, bool combine,
                                 FailedStep* failed = nullptr);

// The read of the streaming printer: taskInstId, limit, logType and domId
// (always, possibly empty); `lines` must be a string.
Result<std::string> queryStreamingTaskLog(clifetch::apiDoer& client, std::string_view taskInstID,
                                          std::string_view domID, std::string_view logType, int64_t limit,
                                          FailedStep* failed = nullptr);

// The execute request's body: {"domId", "executeType", "update"}.
json::Value executeBody(std::string_view domID, std::string_view executeType, bool update);

}  // namespace pivrawf::instances
