// This file implements the structured log collector: log selection, the
// completeness proof of each log, sub-workflow drill-down, the summary and
// the `instance logs` output.
#include "instances/task_logs.h"

#include <algorithm>
#include <optional>

#include "base/format.h"
#include "base/strings.h"
#include "instances/diagnostics.h"
#include "instances/engine_api.h"
#include "instances/records.h"
#include "redact/redact.h"

namespace pivrawf::instances {

namespace {

// An allowlist: a task member not named here does not reach the output. "duration" is left out
// because fullRecord stores it as durationSeconds.
constexpr std::string_view kFullRecordKeys[] = {"name",    "taskType",   "state",         "displayStatus",
                                                "startTime", "endTime",  "retryTimes",    "maxRetryTimes",
                                                "failedReason"};
// For tasks kept only as the parent of a child instance; retry counts and the duration are left
// out.
constexpr std::string_view kSummaryRecordKeys[] = {"name",    "taskType", "state",       "displayStatus",
                                                   "startTime", "endTime", "failedReason"};
// Must stay in lower case, since countMarkers searches a lower-cased copy of the text.
constexpr std::string_view kHistoryMarker = "running log <------";

json::Value stringList(const std::vector<std::string>& list) {
  json::Array out;
  for (const std::string& s : list) out.emplace_back(s);
  return json::Value(std::move(out));
}

// N is deduced from the array, so both key lists work with their own lengths. The id comes from
// the caller, already turned into text, because the engine may send it as a number. Keys the task
// lacks are skipped rather than written as null.
template <size_t N>
TaskLogRecord recordOf(const json::Object& task, const std::string& id, const std::string_view (&keys)[N]) {
  TaskLogRecord r;
  r.fields.set("id", id);
  for (std::string_view key : keys) {
    if (const json::Value* v = task.find(key)) r.fields.set(std::string(key), *v);
  }
  return r;
}

TaskLogRecord fullRecord(const json::Object& task, const std::string& id) {
  TaskLogRecord r = recordOf(task, id, kFullRecordKeys);
  if (const json::Value* d = task.find("duration")) r.fields.set("durationSeconds", *d);
  return r;
}

// Matches in any letter case. The marker cannot overlap itself, so moving on by one character
// still counts each occurrence once.
size_t countMarkers(std::string_view text) {
  std::string lower = str::asciiLower(text);
  size_t n = 0;
  for (size_t at = lower.find(kHistoryMarker); at != std::string::npos; at = lower.find(kHistoryMarker, at + 1)) ++n;
  return n;
}

// A negative depth counts as 0; cast to size_t, it would ask for an enormous string.
std::string indentOf(int depth) { return std::string(static_cast<size_t>(std::max(depth, 0)) * 2, ' '); }

// Adds the records to `sum` depth first, a record before its children. UI and DETAIL are two views
// of the same attempts, so a record contributes the largest count among its logs, not their sum:
// ui 1 of 1 and detail 1 of 3 add 3 expected and 1 returned.
void aggregateInto(const std::vector<TaskLogRecord>& records, LogCompleteness& sum) {
  for (const TaskLogRecord& r : records) {
    std::vector<const std::pair<std::string, TaskLogEntry>*> entries;
    for (const auto& e : r.logs) entries.push_back(&e);
    // Sorting by type puts detail before ui, which settles the order of missingAttempts and which
    // fallbackUrl is met first. Pointers are sorted so that the record keeps its own order.
    std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    int64_t expected = 0, returned = 0;
    for (const auto* e : entries) {
      const TaskLogEntry& entry = e->second;
      // One incomplete log clears the flag for good; the caller has to start it at true.
      sum.complete = sum.complete && entry.complete;
      for (const std::string& attempt : entry.missingAttempts) {
        sum.missingAttempts.push_back(r.id() + ":" + str::toUpper(e->first) + ":" + attempt);
      }
      if (!entry.fallbackUrl.empty() && sum.fallbackUrl.empty()) sum.fallbackUrl = entry.fallbackUrl;
      expected = std::max(expected, entry.attemptsExpected);
      returned = std::max(returned, entry.attemptsReturned);
    }
    sum.attemptsExpected += expected;
    sum.attemptsReturned += returned;
    aggregateInto(r.subProcessTasks, sum);
  }
}

// Puts the record's log texts into its redacted JSON form: they were
// redacted when they were read, so printing does not redact them again.
void fillLines(json::Value& v, const TaskLogRecord& r, const LogSpool& spool) {
  // A record whose JSON form lacks the expected members is passed over and keeps its empty
  // "lines".
  for (const auto& [type, entry] : r.logs) {
    json::Value* logs = v.get("logs");
    json::Value* e = logs != nullptr ? logs->get(type) : nullptr;
    if (e != nullptr && e->isObject()) e->asObject().set("lines", spool.get(entry.lines));
  }
  if (!r.hasSubProcess) return;
  json::Value* sub = v.get("subProcess");
  json::Value* tasks = sub != nullptr ? sub->get("tasks") : nullptr;
  if (tasks == nullptr || !tasks->isArray()) return;
  // Pairs JSON tasks with records by position, which holds because toJSON writes them in the order
  // of subProcessTasks.
  for (size_t i = 0; i < tasks->asArray().size() && i < r.subProcessTasks.size(); ++i) {
    fillLines(tasks->asArray()[i], r.subProcessTasks[i], spool);
  }
}

// The JSON result: everything but `tasks`, which sorts last and is written
// record by record so that the logs come out of the spool one at a time.
void printLogsJSON(std::ostream& out, const json::Value& head, const std::vector<TaskLogRecord>& records,
                   const LogSpool& spool) {
  // The cut below takes the last two characters, so head needs at least one member and must be
  // encoded with its brace on a line of its own.
  std::string doc = json::encodeIndent(redact::redactSensitive(head));
  doc.resize(doc.size() - 2);  // the closing "\n}"
  // A head member whose name sorts after "tasks" would break the key order of the document.
  doc += ",\n  \"tasks\": ";
  if (records.empty()) {
    out << doc << "[]\n}\n";
    out.flush();
    return;
  }
  out << doc << "[";
  json::EncodeOptions options;
  options.indent = "  ";
  for (size_t i = 0; i < records.size(); ++i) {
    std::string item = i > 0 ? ",\n    " : "\n    ";
    // The log texts are left out here and filled in after the redaction; in the other order they
    // would be redacted a second time.
    json::Value record = redact::redactSensitive(records[i].toJSON(spool, false));
    fillLines(record, records[i], spool);
    // Level 2 because a record sits inside the array inside the root object; it matches the four
    // blanks written by hand before each item.
    json::encodeTo(item, record, options, 2);
    out << item;
  }
  out << "\n  ]\n}\n";
  out.flush();
}

}  // namespace

// ---- Records ----

json::Value TaskLogEntry::toJSON(const LogSpool& spool, bool withLines) const {
  // "lines" is set even without the texts, so the member is there for fillLines to replace.
  json::Object o = json::Object::record();
  o.set("lines", withLines ? spool.get(lines) : std::string());
  o.set("finished", finished);
  o.set("complete", complete);
  o.set("attemptsExpected", json::Value::fromInt(attemptsExpected));
  o.set("attemptsReturned", json::Value::fromInt(attemptsReturned));
  o.set("missingAttempts", stringList(missingAttempts));
  o.set("fallbackUrl", fallbackUrl);
  o.set("reason", reason);
  return json::Value(std::move(o));
}

std::string TaskLogRecord::id() const { return stringFromAny(fields.find("id")); }

// A summary record has no logs and gets no "logs" member. "subProcess" depends on the flag alone,
// so a child that yielded nothing still shows with its instance id and no tasks.
json::Value TaskLogRecord::toJSON(const LogSpool& spool, bool withLines) const {
  json::Object o = fields;
  if (!logs.empty()) {
    json::Object byType;
    for (const auto& [type, entry] : logs) byType.set(type, entry.toJSON(spool, withLines));
    o.set("logs", json::Value(std::move(byType)));
  }
  if (hasSubProcess) {
    json::Object sub = json::Object::record();
    sub.set("instanceId", subProcessInstanceID);
    json::Array tasks;
    for (const TaskLogRecord& r : subProcessTasks) tasks.push_back(r.toJSON(spool, withLines));
    sub.set("tasks", json::Value(std::move(tasks)));
    o.set("subProcess", json::Value(std::move(sub)));
  }
  return json::Value(std::move(o));
}

// Loads every log text into memory at once, unlike printLogsJSON, which holds one record at a
// time.
json::Array taskLogRecordsJSON(const std::vector<TaskLogRecord>& records, const LogSpool& spool) {
  json::Array out;
  out.reserve(records.size());
  for (const TaskLogRecord& r : records) out.push_back(r.toJSON(spool));
  return out;
}

json::Value LogCompleteness::toJSON() const {
  json::Object o = json::Object::record();
  o.set("complete", complete);
  o.set("attemptsExpected", json::Value::fromInt(attemptsExpected));
  o.set("attemptsReturned", json::Value::fromInt(attemptsReturned));
  o.set("missingAttempts", stringList(missingAttempts));
  o.set("fallbackUrl", fallbackUrl);
  return json::Value(std::move(o));
}

// The collector compares the type with "BOTH" exactly, so input has to pass through here first: "
// all " comes out as BOTH.
Result<std::string> normalizeLogType(std::string_view logType) {
  std::string t = str::toUpper(str::trimSpace(logType));
  if (t == "ALL") t = "BOTH";
  if (t != "UI" && t != "DETAIL" && t != "BOTH") return fail(Error("--log-type 支持 UI、DETAIL、ALL（或兼容值 BOTH）"));
  return t;
}

// ---- Reading one log ----

TaskLogFetch fetchTaskLogWithCompleteness(clifetch::apiDoer& client, LogSpool& spool, std::string_view taskInstID,
                                          std::string_view domID, std::string_view logType, bool full,
                                          int64_t attemptLowerBound) {
  // The proof runs in steps, and each early return leaves the entry describing how far it got. The
  // fallback address is built before the first read so that every incomplete outcome carries it;
  // only the last step clears it. It asks for the combined full log even when `full` is false.
  TaskLogFetch r;
  TaskLogEntry& e = r.entry;
  url::Values fallback;
  fallback["combine"] = {"true"};
  fallback["domId"] = {std::string(domID)};
  fallback["limit"] = {std::to_string(kFullLogLimit)};
  fallback["logType"] = {std::string(logType)};
  fallback["skipLineNum"] = {"0"};
  fallback["taskInstId"] = {std::string(taskInstID)};
  e.fallbackUrl = taskLogPath(fallback);

  auto current = queryTaskLog(client, taskInstID, domID, logType, full ? kFullLogLimit : kDefaultLogLimit, false);
  // The defaults stay as they are: 0 attempts expected, 0 returned and "UNKNOWN" missing.
  if (!current) {
    e.reason = "CURRENT_ATTEMPT_UNAVAILABLE";
    r.err = current.error();
    return r;
  }
  // Redaction comes before the spool, which may write the text to disk.
  e.lines = spool.put(redact::redactLogText(current->lines));
  e.finished = current->finished;
  e.attemptsReturned = 1;
  // No proof was tried, so attemptsExpected stays 0 and "UNKNOWN" stays in the missing list. That
  // is no error, and the entry is still not complete.
  if (!full) {
    e.reason = "FULL_NOT_REQUESTED";
    return r;
  }

  int64_t n = std::max<int64_t>(attemptLowerBound, 1);
  e.attemptsExpected = n;
  // Drops the default "UNKNOWN"; from here on the list holds only what the steps below find.
  e.missingAttempts.clear();
  if (!current->finished) {
    e.missingAttempts = {"current"};
    e.reason = "CURRENT_ATTEMPT_TRUNCATED";
    r.err = Error("当前任务日志超过 100 万行，无法满足 --full 完整日志契约");
    return r;
  }
  // Releases the current text, up to a million lines and already in the spool, before the history
  // of similar size arrives.
  current->lines.clear();
  current->lines.shrink_to_fit();

  // The history serves as evidence only: its markers are counted and its finished flag is read,
  // but its text is not stored. The entry's lines stay those of the current attempt.
  auto history = queryTaskLog(client, taskInstID, domID, logType, kFullLogLimit, true);
  if (!history) {
    e.missingAttempts = {"UNKNOWN_HISTORY"};
    e.reason = "HISTORY_PROBE_FAILED";
    r.err = history.error();
    return r;
  }
  // Takes the stronger of two hints, the task's retry count and the markers. A bound of 1 with two
  // markers gives 3 attempts.
  n = std::max<int64_t>(n, static_cast<int64_t>(countMarkers(history->lines)) + 1);
  // Tested before the history's finished flag, so known retries are reported as such even when the
  // history was cut off.
  if (n > 1) {
    e.attemptsExpected = n;
    // The current attempt is number n and was read, so only 1 to n-1 are missing: for n = 3,
    // attempt-1 and attempt-2.
    for (int64_t i = 1; i < n; ++i) e.missingAttempts.push_back(fmt::sprintf("attempt-%d", i));
    e.reason = "BACKEND_RETRY_HISTORY_TRUNCATED";
    r.err = Error("检测到重跑/恢复历史日志，后端无法证明所有 attempt 完整");
    return r;
  }
  // No marker was found, but one could lie beyond the cut, so this does not prove a single
  // attempt.
  if (!history->finished) {
    e.missingAttempts = {"UNKNOWN_HISTORY"};
    e.reason = "HISTORY_TRUNCATED";
    r.err = Error("后端返回的日志仍被截断，无法满足 --full 完整日志契约");
    return r;
  }
  e.complete = true;
  e.fallbackUrl.clear();
  e.reason = "COMPLETE";
  return r;
}

// ---- Collecting ----

Result<CollectedLogs> collectInstanceLogsFiltered(clifetch::apiDoer& client, LogSpool& spool,
                                                  std::string_view instanceID, std::string_view domID, int depth,
                                                  const LogQuery& query) {
  CollectedLogs out;
  // Guards a direct call with too large a depth. The recursion below does not get here, because it
  // descends only while depth is under the limit.
  if (depth > kMaxSubProcessDepth) {
    out.failures.push_back(fmt::sprintf("实例 %s 子工作流递归超过 %d 层", instanceID, kMaxSubProcessDepth));
    return out;
  }
  FailedStep step = FailedStep::kRequest;
  auto tasks = readTaskList(client, instanceID, domID, &step);
  if (!tasks) {
    if (step == FailedStep::kRequest) return fail(errorf("实例 %s 查询任务失败: %w", instanceID, tasks.error()));
    return fail(errorf("实例 %s 解析任务失败: %w", instanceID, tasks.error()));
  }
  std::vector<std::string> types;
  if (query.logType == "BOTH") {
    types = {"UI", "DETAIL"};
  } else {
    types = {query.logType};
  }

  for (const json::Value& t : *tasks) {
    const json::Object& task = t.asObject();
    std::string name = stringValueForOutput(task.find("name"));
    std::string id = stringFromAny(task.find("id"));
    bool failed = stateIs(task.find("state"), "FAILURE");
    bool matches = query.node.empty() || name == query.node;
    // With a node filter the name alone decides, and neither `all` nor the state matters at this
    // level. Without one, `all` takes every task and otherwise only the failed ones are taken.
    bool selected = matches && (!query.node.empty() || query.all || failed);

    std::optional<TaskLogRecord> record;
    if (selected) {
      record = fullRecord(task, id);
      for (const std::string& type : types) {
        TaskLogFetch fetched =
            fetchTaskLogWithCompleteness(client, spool, id, domID, type, query.full, taskAttemptLowerBound(task));
        // A failed read is noted, yet its entry is kept so that the reason and the fallback
        // address reach the output.
        if (fetched.err) out.failures.push_back(fmt::sprintf("任务 %s(%s) %s 日志失败: %v", name, id, type, fetched.err));
        record->logs.emplace_back(str::toLower(type), std::move(fetched.entry));
      }
    }

    bool subProcess = stateIs(task.find("taskType"), "SUB_PROCESS");
    // With a node filter, failed sub-workflows are entered even when their own name does not
    // match, since the node may be inside. Succeeded ones are not entered, not even with `all`. At
    // the deepest level the task is kept without its child and no failure text is added.
    if (subProcess && failed && depth < kMaxSubProcessDepth && (!query.node.empty() || selected)) {
      auto child = querySubProcessInstanceID(client, domID, instanceID, id);
      if (!child) {
        out.failures.push_back(fmt::sprintf("任务 %s(%s) 定位子实例失败: %v", name, id, child.error()));
      } else if (child->empty()) {
        out.failures.push_back(fmt::sprintf("任务 %s(%s) 未返回子实例 ID", name, id));
      } else {
        LogQuery childQuery = query;
        // Naming the sub-workflow itself means its contents are wanted, so the child is read
        // without the filter. Otherwise the filter goes down unchanged.
        if (!query.node.empty() && matches) childQuery.node.clear();
        auto collected = collectInstanceLogsFiltered(client, spool, *child, domID, depth + 1, childQuery);
        std::vector<TaskLogRecord> childRecords;
        if (collected) {
          childRecords = std::move(collected->records);
          out.failures.insert(out.failures.end(), collected->failures.begin(), collected->failures.end());
        } else {
          // A child whose task list cannot be read costs one failure text; the remaining tasks are
          // still collected.
          out.failures.push_back(collected.error().message());
        }
        // A sub-workflow entered only in search of a node leaves no record when nothing was found
        // below it.
        if (!childRecords.empty() || selected) {
          // Not selected itself, so it is listed without logs, only to hold the matches from its
          // child.
          if (!record) record = recordOf(task, id, kSummaryRecordKeys);
          record->hasSubProcess = true;
          record->subProcessInstanceID = *child;
          record->subProcessTasks = std::move(childRecords);
        }
      }
    }
    if (record) out.records.push_back(std::move(*record));
  }
  return out;
}

// An expected count of 0 means that nothing was selected or that no completeness check was asked
// for. Without the last test an empty list would count as complete.
LogCompleteness aggregateLogCompleteness(const std::vector<TaskLogRecord>& records) {
  LogCompleteness sum;
  sum.complete = true;
  aggregateInto(records, sum);
  if (sum.attemptsExpected == 0) sum.complete = false;
  return sum;
}

// ---- Printing ----

void printCollectedLogs(std::ostream& out, const std::vector<TaskLogRecord>& records, const LogSpool& spool,
                        int depth) {
  std::string indent = indentOf(depth);
  if (records.empty()) {
    out << indent << "没有符合条件的任务日志\n";
    return;
  }
  for (const TaskLogRecord& r : records) {
    out << fmt::sprintf("%s--- %s %s (%s) ---\n", indent, defaultText(r.fields.find("name")), r.id(),
                        defaultText(r.fields.find("state")));
    // The outer loop fixes the order as UI before DETAIL, whatever order the record stores.
    for (std::string_view type : {"ui", "detail"}) {
      for (const auto& [key, entry] : r.logs) {
        // Only the tag is indented; the log text starts at the left margin at every depth, so its
        // lines are not altered.
        if (key == type) out << fmt::sprintf("%s[%s]\n%s\n", indent, str::toUpper(type), spool.get(entry.lines));
      }
    }
    if (r.hasSubProcess) {
      out << fmt::sprintf("%s子实例 %s:\n", indent, r.subProcessInstanceID);
      printCollectedLogs(out, r.subProcessTasks, spool, depth + 1);
    }
  }
  out.flush();
}

// Wrong options, an unreadable top task list and an unknown node end the call before anything is
// printed. Later problems are returned only after the output is out, so the caller may get both
// text and an error.
Error printInstanceLogs(clifetch::apiDoer& client, std::string_view instanceID, std::string_view domID,
                        const json::Value& instance, const LogQuery& query, const Output& output) {
  auto logType = normalizeLogType(query.logType);
  if (!logType) return logType.error();
  LogQuery q = query;
  q.logType = *logType;
  q.node = str::trimSpace(query.node);

  LogSpool spool;
  auto collected = collectInstanceLogsFiltered(client, spool, instanceID, domID, 0, q);
  if (!collected) return collected.error();
  LogCompleteness completeness = aggregateLogCompleteness(collected->records);
  // Incomplete logs are a problem only when completeness was asked for; without `full` they are
  // the normal case.
  bool incomplete = q.full && !completeness.complete;
  LogDiagnostics diagnostics = analyzeInstanceLogDiagnostics(collected->records, instance, spool);
  const std::vector<std::string>& failures = collected->failures;
  bool partial = incomplete || !failures.empty();

  // With failures present the node may be in a part that could not be read, so "not found" is
  // claimed only when everything was.
  if (!q.node.empty() && collected->records.empty() && failures.empty()) {
    return errorf("实例 %s 中找不到节点 %q", instanceID, q.node);
  }

  if (output.json) {
    json::Object head;
    head.set("instance", instance);
    head.set("partial", partial);
    head.set("complete", completeness.complete);
    head.set("attemptsExpected", json::Value::fromInt(completeness.attemptsExpected));
    head.set("attemptsReturned", json::Value::fromInt(completeness.attemptsReturned));
    head.set("missingAttempts", stringList(completeness.missingAttempts));
    head.set("fallbackUrl", completeness.fallbackUrl);
    head.set("logCompleteness", completeness.toJSON());
    head.set("diagnostics", diagnostics.toJSON());
    if (!failures.empty()) head.set("errors", stringList(failures));
    printLogsJSON(output.out, json::Value(std::move(head)), collected->records, spool);
  } else {
    output.out << fmt::sprintf("实例 %s 日志\n", instanceID);
    printCollectedLogs(output.out, collected->records, spool, 0);
    output.out << fmt::sprintf("日志完整性: complete=%v attempts=%v/%v missing=%v\n", completeness.complete,
                               completeness.attemptsReturned, completeness.attemptsExpected,
                               completeness.missingAttempts);
    output.out << fmt::sprintf("根因: %s (%s)\n", diagnostics.rootCause.category, diagnostics.rootCause.status);
    // Flushed first so that the warnings follow the text. In JSON mode the same failures are in
    // "errors" and no status line is written.
    output.out.flush();
    for (const std::string& f : failures) statusf(output, "警告: %s\n", f);
  }

  if (!incomplete && failures.empty()) return {};
  if (!incomplete) return errorf("实例日志仅取得部分结果（%d 项失败）", failures.size());
  if (!failures.empty()) {
    return errorf(
        "[instance_logs.incomplete] --full 无法证明实例日志完整（%d 项失败）；请使用 fallbackUrl 指向的平台日志下载功能",
        failures.size());
  }
  // Under `full` every log without proof also leaves a failure text, so being incomplete without
  // failures means that no log was read.
  return Error(
      "[instance_logs.incomplete] --full 未选择到可证明完整的日志；请使用 --all/--node 选择任务，或使用平台日志下载功能");
}

}  // namespace pivrawf::instances
