// Task logs of an engine instance: which tasks are read, how each log is
// read with a proof of how complete it is, and how failed sub-workflow
// tasks are followed into their child instances.
//
// The engine's log API has no offset paging: one read returns at most
// `limit` lines from the start and says whether that was the whole current
// log (`finished`); a read with `combine` returns the history of every
// attempt, one "running log <------" marker per earlier attempt. A log
// counts as complete only when a full read (1,000,000 lines) finished and
// the history shows no attempt besides the current one. Every log text is
// redacted before it is kept.
//
// Collection never stops for one task: what fails becomes a failure text
// and the result is partial; only the top instance's task list ends it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "clifetch/types.h"
#include "instances/log_spool.h"
#include "instances/output.h"

namespace pivrawf::instances {

inline constexpr int kMaxSubProcessDepth = 5;
inline constexpr int64_t kDefaultLogLimit = 1000;
inline constexpr int64_t kFullLogLimit = 1000000;
inline constexpr int64_t kStreamingUILogLimit = 500;
inline constexpr int64_t kStreamingDetailLogLimit = 2000;

// One log of one task, as read with fetchTaskLogWithCompleteness.
struct TaskLogEntry {
  LogSpool::Ref lines;  // redacted
  bool finished = false;
  bool complete = false;
  int64_t attemptsExpected = 0;
  int64_t attemptsReturned = 0;
  std::vector<std::string> missingAttempts = {"UNKNOWN"};
  std::string fallbackUrl;
  std::string reason;

  // `withLines` false leaves "lines" empty (for a caller that fills it in).
  json::Value toJSON(const LogSpool& spool, bool withLines = true) const;
};

// One selected task (or a task listed only for its child instance, a
// summary record without logs).
struct TaskLogRecord {
  json::Object fields;  // the task's own members as returned, `id` as a string, durationSeconds
  std::vector<std::pair<std::string, TaskLogEntry>> logs;  // "ui" then "detail"
  bool hasSubProcess = false;
  std::string subProcessInstanceID;
  std::vector<TaskLogRecord> subProcessTasks;

  std::string id() const;
  // The record as printed: fields, `logs` (by log type) and `subProcess`
  // {"instanceId", "tasks"}.
  json::Value toJSON(const LogSpool& spool, bool withLines = true) const;
};

json::Array taskLogRecordsJSON(const std::vector<TaskLogRecord>& records, const LogSpool& spool);

// What to read.
struct LogQuery {
  std::string logType = "UI";  // "UI", "DETAIL" or "BOTH"
  std::string node;            // a task's display name; empty: no filter
  bool all = false;            // every task, not only failed ones
  bool full = false;           // full reads with the completeness proof
};

// --log-type trimmed and upper-cased; ALL is BOTH; anything but UI,
// DETAIL, ALL and BOTH: "--log-type 支持 UI、DETAIL、ALL（或兼容值 BOTH）".
Result<std::string> normalizeLogType(std::string_view logType);

// Reads one log: the current attempt (1000 lines, or 1,000,000 with
// `full`), and with `full` the combined history as proof. The entry is
// returned with every outcome; `err` is set when the read failed or
// completeness could not be proved.
struct TaskLogFetch {
  TaskLogEntry entry;
  Error err;
};
TaskLogFetch fetchTaskLogWithCompleteness(clifetch::apiDoer& client, LogSpool& spool, std::string_view taskInstID,
                                          std::string_view domID, std::string_view logType, bool full,
                                          int64_t attemptLowerBound);

struct CollectedLogs {
  std::vector<TaskLogRecord> records;
  std::vector<std::string> failures;
};

// Collects the selected tasks of an instance at `depth` (the top is 0):
// with a node filter the tasks of that name, else with `all` every task,
// else the failed ones; failed sub-workflow tasks are followed up to five
// levels down. The error is that of the instance's task list.
Result<CollectedLogs> collectInstanceLogsFiltered(clifetch::apiDoer& client, LogSpool& spool,
                                                  std::string_view instanceID, std::string_view domID, int depth,
                                                  const LogQuery& query);

struct LogCompleteness {
  bool complete = false;
  int64_t attemptsExpected = 0;
  int64_t attemptsReturned = 0;
  std::vector<std::string> missingAttempts;  // "<taskId>:<TYPE>:<attempt>"
  std::string fallbackUrl;

  json::Value toJSON() const;
};

// The summary over every record, children included.
LogCompleteness aggregateLogCompleteness(const std::vector<TaskLogRecord>& records);

// The text form of the records at `depth` (indented two blanks per level).
void printCollectedLogs(std::ostream& out, const std::vector<TaskLogRecord>& records, const LogSpool& spool,
                        int depth);

// The `instance logs` output for an instance whose detail was read and
// normalised: collect, summarise, diagnose, print (JSON or text), then the
// outcome: partial results and unproved completeness are errors after the
// output was printed.
Error printInstanceLogs(clifetch::apiDoer& client, std::string_view instanceID, std::string_view domID,
                        const json::Value& instance, const LogQuery& query, const Output& output);

// The streaming printer of a text-mode run: every task's UI log (500
// lines), the script output of its DETAIL log (2000 lines), failed
// sub-workflows followed below. Failures are listed in the error
// "实例日志仅取得部分结果（%d 项失败）: %s" after everything was printed.
Error printTaskLogsDepth(clifetch::apiDoer& client, std::string_view domID, std::string_view instanceID, int depth,
                         const Output& output);

// Prints the script output of a task's DETAIL log; the read's failure is
// returned.
Error printScriptOutput(clifetch::apiDoer& client, std::string_view domID, std::string_view taskInstID,
                        const Output& output);

// The lines of a DETAIL log that the script printed itself: not blank and
// not starting (trimmed) with [INFO], [WARN], [WARNING], [ERROR] or
// [DEBUG]; kept untrimmed and joined with line feeds.
std::string extractScriptOutput(std::string_view text);

}  // namespace pivrawf::instances
