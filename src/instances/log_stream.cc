// This file implements the streaming log printer that a text-mode run
// uses: every task's UI log and script output, printed as they are read.
#include "base/format.h"
#include "base/strings.h"
#include "instances/engine_api.h"
#include "instances/records.h"
#include "instances/task_logs.h"
#include "redact/redact.h"

namespace pivrawf::instances {

namespace {

// The closing bracket is part of each prefix, so "[WARN]" does not cover "[WARNING]" and both are
// listed, while a line starting with "[INFOS]" counts as script output.
constexpr std::string_view kLogLevelPrefixes[] = {"[INFO]", "[WARN]", "[WARNING]", "[ERROR]", "[DEBUG]"};

std::string indentOf(int depth) { return std::string(static_cast<size_t>(depth) * 2, ' '); }

}  // namespace

// Trimming serves only the test for blank and log lines. The kept line is the untrimmed one, so
// the indentation a script printed survives.
std::string extractScriptOutput(std::string_view text) {
  std::vector<std::string> kept;
  for (const std::string& line : str::split(text, "\n")) {
    std::string_view trimmed = str::trimSpaceView(line);
    if (trimmed.empty()) continue;
    bool logLine = false;
    for (std::string_view p : kLogLevelPrefixes) logLine = logLine || trimmed.starts_with(p);
    if (!logLine) kept.push_back(line);
  }
  return str::join(kept, "\n");
}

// Prints the heading only when some script output is left after filtering. A failed query is
// returned, not printed, so that the caller can add the indent and count it.
Error printScriptOutput(clifetch::apiDoer& client, std::string_view domID, std::string_view taskInstID,
                        const Output& output) {
  auto lines = queryStreamingTaskLog(client, taskInstID, domID, "DETAIL", kStreamingDetailLogLimit);
  if (!lines) return lines.error();
  std::string script = extractScriptOutput(*lines);
  if (script.empty()) return {};
  writeStatus(output, "--- 脚本输出 (DETAIL) ---\n");
  writeStatus(output, redact::redactLogText(script) + "\n");
  return {};
}

// Works through the tasks in order and carries on after a failure: each one is printed where it
// happens and collected for the single error returned at the end. Only a failed task list query
// ends a level early.
Error printTaskLogsDepth(clifetch::apiDoer& client, std::string_view domID, std::string_view instanceID, int depth,
                         const Output& output) {
  auto tasks = fetchInstanceTasksRaw(client, instanceID, domID);
  if (!tasks) return tasks.error();
  std::string indent = indentOf(depth);
  if (tasks->empty()) {
    // An empty list is not an error. The message is for the top level only; an empty child
    // instance adds nothing below its drill-down line.
    if (depth == 0) writeStatus(output, "没有任务实例（节点可能尚未调度）\n");
    return {};
  }
  std::vector<std::string> failures;
  for (const json::Value& t : *tasks) {
    const json::Object& task = t.asObject();
    std::string name = stringValueForOutput(task.find("name"));
    std::string id = defaultText(task.find("id"));
    std::string state = stringValueForOutput(task.find("state"));
    statusf(output, "\n%s--- 任务 %s (taskInstId=%s, 状态=%s) 日志 ---\n", indent, name, id, state);

    // `step` tells a request that failed from an answer that could not be parsed, and is read only
    // when `ui` holds an error.
    FailedStep step = FailedStep::kRequest;
    auto ui = queryStreamingTaskLog(client, id, domID, "UI", kStreamingUILogLimit, &step);
    if (!ui && step == FailedStep::kRequest) {
      statusf(output, "%s(日志获取失败: %v)\n", indent, ui.error());
      failures.push_back(fmt::sprintf("任务 %s(%s) 日志获取失败: %v", name, id, ui.error()));
    } else if (!ui) {
      statusf(output, "%s(日志解析失败: %v)\n", indent, ui.error());
      failures.push_back(fmt::sprintf("任务 %s(%s) 日志解析失败: %v", name, id, ui.error()));
    } else if (str::trimSpaceView(*ui).empty()) {
      statusf(output, "%s(日志为空)\n", indent);
    } else {
      writeStatus(output, redact::redactLogText(*ui) + "\n");
    }
    // Runs even after the UI log failed, so one task can add two failures to the list.
    if (Error e = printScriptOutput(client, domID, id, output)) {
      statusf(output, "%s(DETAIL 日志获取失败: %v)\n", indent, e);
      failures.push_back(fmt::sprintf("任务 %s(%s) DETAIL 日志失败: %v", name, id, e));
    }

    bool followed = stateIs(task.find("taskType"), "SUB_PROCESS") && stateIs(task.find("state"), "FAILURE");
    // A task at depth kMaxSubProcessDepth - 1 is still followed, so the deepest instance printed
    // has depth kMaxSubProcessDepth; this bounds the recursion.
    if (!followed || depth > kMaxSubProcessDepth - 1) continue;
    auto child = querySubProcessInstanceID(client, domID, instanceID, id);
    if (!child) {
      statusf(output, "%s(定位子实例失败: %v)\n", indent, child.error());
      failures.push_back(fmt::sprintf("任务 %s(%s) 定位子实例失败: %v", name, id, child.error()));
      continue;
    }
    if (child->empty()) continue;
    statusf(output, "%s>>> 下钻子实例 (subInstanceId=%s) 日志:\n", indent, *child);
    // The child's error may already sum up several failures but counts as one entry here, so the
    // number in the final message is per level, not a total over the tree.
    if (Error e = printTaskLogsDepth(client, domID, *child, depth + 1, output)) {
      statusf(output, "%s(子实例日志获取失败: %v)\n", indent, e);
      failures.push_back(e.message());
    }
  }
  if (failures.empty()) return {};
  return errorf("实例日志仅取得部分结果（%d 项失败）: %s", failures.size(), str::join(failures, "; "));
}

}  // namespace pivrawf::instances
