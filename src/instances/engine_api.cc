// This file implements the engine's instance-level requests.
#include "instances/engine_api.h"

#include "base/format.h"
#include "clifetch/envelope.h"
#include "instances/records.h"

namespace pivrawf::instances {

namespace {

// Ends in a slash, so an escaped id can follow directly. instanceExecutePath does not use it,
// because there the process id comes before "instance".
constexpr std::string_view kInstancePrefix = "/api/offline-dev/process/instance/";

// Callers that do not need the step pass null. It is called on failure only, so the caller's
// variable keeps its old value after a success.
void note(FailedStep* failed, FailedStep step) {
  if (failed != nullptr) *failed = step;
}

// GET `path` and its envelope's payload.
Result<json::Object> getPayload(clifetch::apiDoer& client, const std::string& path, FailedStep* failed) {
  // No body means the request itself failed; a body that extractAPIResponse rejects is a failure
  // of the response. Errors pass through without a prefix, so that callers can add wording that
  // fits their own read.
  auto body = client.Do("GET", path, "");
  if (!body) {
    note(failed, FailedStep::kRequest);
    return fail(body.error());
  }
  auto payload = clifetch::extractAPIResponse(*body);
  if (!payload) note(failed, FailedStep::kResponse);
  return payload;
}

// The path builders pass ids through here and join the fixed parts unescaped, so a slash inside an
// id becomes %2F and cannot add a segment.
std::string segment(std::string_view id) { return url::PathEscape(id); }

}  // namespace

// With an empty domID the path carries no query at all, rather than an empty "domId=".
std::string instanceDetailPath(std::string_view instanceID, std::string_view domID) {
  return clifetch::withDomID(std::string(kInstancePrefix) + segment(instanceID) + "/select-by-id", domID);
}

std::string instanceTaskListPath(std::string_view instanceID, std::string_view domID) {
  return clifetch::withDomID(std::string(kInstancePrefix) + segment(instanceID) + "/task-list-by-process-id", domID);
}

std::string subProcessPath(std::string_view instanceID, std::string_view taskInstID, std::string_view domID) {
  return clifetch::withDomID(
      std::string(kInstancePrefix) + segment(instanceID) + "/task/" + segment(taskInstID) + "/select-sub-process",
      domID);
}

// Takes no domain id, because for this request it travels in the body built by executeBody.
std::string instanceExecutePath(std::string_view processID, std::string_view instanceID) {
  return "/api/offline-dev/process/" + segment(processID) + "/instance/" + segment(instanceID) + "/execute";
}

std::string instanceListPath(const url::Values& query) {
  return "/api/offline-dev/instance/list-paging?" + url::EncodeValues(query);
}

// Shared by queryTaskLog and queryStreamingTaskLog, which differ in the keys they put into the
// query.
std::string taskLogPath(const url::Values& query) {
  return std::string(kLogDetailPath) + "?" + url::EncodeValues(query);
}

Result<json::Object> fetchInstanceDetail(clifetch::apiDoer& client, std::string_view instanceID,
                                         std::string_view domID, FailedStep* failed) {
  return getPayload(client, instanceDetailPath(instanceID, domID), failed);
}

Result<json::Array> readTaskList(clifetch::apiDoer& client, std::string_view instanceID, std::string_view domID,
                                 FailedStep* failed) {
  auto payload = getPayload(client, instanceTaskListPath(instanceID, domID), failed);
  if (!payload) return fail(payload.error());
  auto list = responseObjectList(*payload, "taskList");
  // getPayload has already noted its own failures. Here the envelope was readable but taskList was
  // not a valid object list, which counts as a response failure.
  if (!list) note(failed, FailedStep::kResponse);
  return list;
}

Result<json::Array> fetchInstanceTasksRaw(clifetch::apiDoer& client, std::string_view instanceID,
                                          std::string_view domID) {
  // The starting value never decides the message: each failure path of readTaskList sets the step
  // before it returns.
  FailedStep step = FailedStep::kRequest;
  auto tasks = readTaskList(client, instanceID, domID, &step);
  if (tasks) return tasks;
  if (step == FailedStep::kRequest) return fail(errorf("查询任务实例列表失败: %w", tasks.error()));
  return fail(errorf("解析任务实例列表失败: %w", tasks.error()));
}

// Errors come back as they are, since fetchInstanceTasksRaw has already put the prefix on them.
Result<json::Array> fetchInstanceTasks(clifetch::apiDoer& client, std::string_view instanceID,
                                       std::string_view domID) {
  auto tasks = fetchInstanceTasksRaw(client, instanceID, domID);
  if (!tasks) return tasks;
  return normalizeTasks(*tasks);
}

// Asks for page 1 only, so a caller gets at most the newest `pageSize` instances by start time.
url::Values instanceListQuery(std::string_view workflowID, std::string_view domID, int64_t pageSize,
                              std::string_view stateType, bool withDomID) {
  url::Values q;
  q["processDefinitionId"] = {std::string(workflowID)};
  q["pageNo"] = {"1"};
  q["pageSize"] = {std::to_string(pageSize)};
  q["orderBy"] = {"start_time"};
  q["orderType"] = {"desc"};
  // With withDomID set, an empty id is still sent as "domId="; without it, the key is dropped when
  // the id is empty.
  if (withDomID || !domID.empty()) q["domId"] = {std::string(domID)};
  if (!stateType.empty()) q["stateType"] = {std::string(stateType)};
  return q;
}

// Failures of the envelope and of the list share one prefix, as both mean that an answer arrived
// but could not be read.
Result<json::Array> listInstances(clifetch::apiDoer& client, const url::Values& query) {
  auto body = client.Do("GET", instanceListPath(query), "");
  if (!body) return fail(errorf("查询实例列表失败: %w", body.error()));
  auto payload = clifetch::extractAPIResponse(*body);
  if (!payload) return fail(errorf("解析实例列表失败: %w", payload.error()));
  auto list = responseObjectList(*payload, "totalList");
  if (!list) return fail(errorf("解析实例列表失败: %w", list.error()));
  return list;
}

Result<std::string> querySubProcessInstanceID(clifetch::apiDoer& client, std::string_view domID,
                                              std::string_view instanceID, std::string_view taskInstID) {
  // The null step means a caller cannot tell a failed request from an unreadable answer except by
  // the error itself.
  auto payload = getPayload(client, subProcessPath(instanceID, taskInstID, domID), nullptr);
  if (!payload) return fail(payload.error());
  const json::Value* id = payload->find("subProcessInstanceId");
  // An empty string is a successful result meaning that there is no child instance; errors are
  // kept for failed reads.
  if (id == nullptr || id->isNull()) return std::string();
  std::string text = defaultText(id);
  // Comparing after the conversion to text covers both the number 0 and the string "0".
  return text == "0" ? std::string() : text;
}

// Sends skipLineNum 0, so each call reads from the start of the log again and does not continue an
// earlier read.
Result<TaskLogRead> queryTaskLog(clifetch::apiDoer& client, std::string_view taskInstID, std::string_view domID,
                                 std::string_view logType, int64_t limit, bool combine, FailedStep* failed) {
  url::Values q;
  q["taskInstId"] = {std::string(taskInstID)};
  q["skipLineNum"] = {"0"};
  q["limit"] = {std::to_string(limit)};
  q["combine"] = {combine ? "true" : "false"};
  q["logType"] = {std::string(logType)};
  if (!domID.empty()) q["domId"] = {std::string(domID)};
  auto payload = getPayload(client, taskLogPath(q), failed);
  if (!payload) return fail(payload.error());
  // Not const, because the text is moved out of the payload below.
  json::Value* lines = payload->find("lines");
  const json::Value* finished = payload->find("finished");
  // `lines` is tested first, so when both members are bad the error names "lines". Null means both
  // have the right type, which the asString and asBool calls below depend on.
  const char* bad = lines == nullptr || !lines->isString()           ? "lines"
                    : finished == nullptr || !finished->isBool() ? "finished"
                                                                  : nullptr;
  if (bad != nullptr) {
    note(failed, FailedStep::kResponse);
    return fail(errorf("日志响应字段 %q 缺失或类型错误", bad));
  }
  TaskLogRead read;
  // Moving avoids copying a log that may be large. `finished` points to a different member of the
  // payload, so it can still be read afterwards.
  read.lines = std::move(lines->asString());
  read.finished = finished->asBool();
  return read;
}

// Unlike queryTaskLog it sends neither skipLineNum nor combine and does not look at `finished`, so
// an answer without that member is accepted.
Result<std::string> queryStreamingTaskLog(clifetch::apiDoer& client, std::string_view taskInstID,
                                          std::string_view domID, std::string_view logType, int64_t limit,
                                          FailedStep* failed) {
  url::Values q;
  q["taskInstId"] = {std::string(taskInstID)};
  q["limit"] = {std::to_string(limit)};
  q["logType"] = {std::string(logType)};
  q["domId"] = {std::string(domID)};
  auto payload = getPayload(client, taskLogPath(q), failed);
  if (!payload) return fail(payload.error());
  json::Value* lines = payload->find("lines");
  if (lines == nullptr || !lines->isString()) {
    // The request succeeded at this point, so the step has to say that the answer was at fault.
    note(failed, FailedStep::kResponse);
    return fail(errorf("日志响应字段 %q 缺失或类型错误", "lines"));
  }
  return std::move(lines->asString());
}

json::Value executeBody(std::string_view domID, std::string_view executeType, bool update) {
  json::Object body = json::Object::record();
  body.set("domId", std::string(domID));
  body.set("executeType", std::string(executeType));
  // Stored as a JSON bool, unlike the query parameters above, where flags are sent as the text
  // "true" or "false".
  body.set("update", update);
  return json::Value(std::move(body));
}

}  // namespace pivrawf::instances
