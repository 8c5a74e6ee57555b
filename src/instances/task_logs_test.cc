/*
 * Runs the collector and its printers against a fake engine that answers registered request paths,
 * so a read with another limit or flag counts as a different request. CollectTest sets up a parent
 * and a child instance, and the printing tests build on it. The remaining tests cover the depth
 * limit, the completeness proof, the summary and the log spool with data of their own. Expected
 * texts are compared in full, so a change of wording shows up here.
 */
#include "instances/task_logs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "clifetch/test_support.h"
#include "instances/test_support.h"

namespace pivrawf::instances {
namespace {

using testing::FakeEngine;
using testing::kDom;
using testing::logReadPath;

// Instance i1: a succeeded task, a sub-workflow whose state the engine
// wrote in lower case with a blank, and a failed Python task. The child
// c1 has a failed and a succeeded task.
class CollectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    api.tasks("i1", R"([
      {"id": 1, "name": "加载", "taskType": "SQL", "state": "SUCCESS"},
      {"id": 2, "name": "子流程", "taskType": "SUB_PROCESS", "state": "failure ", "retryTimes": 0},
      {"id": 3, "name": "脚本", "taskType": "SECURE_PYTHON", "state": "FAILURE", "failedReason": "boom",
       "duration": 9, "extra": true}
    ])");
    api.child("i1", "2", "\"c1\"");
    api.tasks("c1", R"([
      {"id": "c-1", "name": "拉取", "taskType": "SHELL", "state": "FAILURE"},
      {"id": "c-2", "name": "清洗", "taskType": "SHELL", "state": "SUCCESS"}
    ])");
    // Only reads with the default limit are registered; a test that uses `full` has to add its own
    // answers.
    for (const char* task : {"1", "2", "3", "c-1", "c-2"}) {
      api.log(logReadPath(task, "UI", kDefaultLogLimit, false), std::string("ui of ") + task);
      api.log(logReadPath(task, "DETAIL", kDefaultLogLimit, false), std::string("detail of ") + task);
    }
  }

  // Goes straight to the collector without normalizeLogType, so queries must already say "UI",
  // "DETAIL" or "BOTH" in upper case.
  CollectedLogs collect(LogQuery q) {
    auto r = collectInstanceLogsFiltered(api, spool, "i1", kDom, 0, q);
    EXPECT_TRUE(r.has_value()) << r.error().message();
    return r ? *r : CollectedLogs{};
  }

  // "name[sub: child names]" per record, for comparing selections.
  static std::string shape(const std::vector<TaskLogRecord>& records) {
    std::string out;
    for (const TaskLogRecord& r : records) {
      if (!out.empty()) out += " ";
      out += r.fields.find("name")->asString();
      // A record without logs is one listed only for its child, so the mark tells a summary from a
      // selected task.
      if (r.logs.empty()) out += "(summary)";
      if (r.hasSubProcess) out += "[" + r.subProcessInstanceID + ": " + shape(r.subProcessTasks) + "]";
    }
    return out;
  }

  FakeEngine api;
  // Records hold references into this spool, not the texts, so they can be turned into JSON only
  // with the same one.
  LogSpool spool;
};

TEST_F(CollectTest, SelectionAndDrillDown) {
  struct Case {
    const char* name;
    LogQuery query;
    const char* shape;
  };
  // The child's tasks follow the same rule as the parent's: 清洗 succeeded and shows up only with
  // `all`. Searching for 拉取 leaves its parent as a summary, while naming the parent clears the
  // filter for the child.
  const Case cases[] = {
      {"failed tasks, state compared trimmed and upper-cased", {"UI", "", false, false},
       "子流程[c1: 拉取] 脚本"},
      {"every task", {"UI", "", true, false}, "加载 子流程[c1: 拉取 清洗] 脚本"},
      {"a node inside the child", {"UI", "拉取", false, false}, "子流程(summary)[c1: 拉取]"},
      {"the sub-workflow node itself: its child unfiltered", {"UI", "子流程", false, false}, "子流程[c1: 拉取]"},
      {"the sub-workflow node with --all", {"UI", "子流程", true, false}, "子流程[c1: 拉取 清洗]"},
      {"a succeeded node by name", {"UI", "加载", false, false}, "加载"},
      {"no such node", {"UI", "没有", false, false}, ""},
  };
  for (const Case& c : cases) {
    CollectedLogs got = collect(c.query);
    EXPECT_EQ(shape(got.records), c.shape) << c.name;
    // An unmatched name is no failure at this level; printInstanceLogs is what turns it into an
    // error.
    EXPECT_TRUE(got.failures.empty()) << c.name;
  }
}

TEST_F(CollectTest, RecordsCarryTheTaskFieldsAndRedactedLogs) {
  // Replaces the answer from SetUp for this one path; the DETAIL log keeps its earlier text.
  api.log(logReadPath("3", "UI", kDefaultLogLimit, false), "Authorization: Bearer abc\nsave_output2 failed");
  CollectedLogs got = collect({"BOTH", "脚本", false, false});
  ASSERT_EQ(got.records.size(), 1u);
  json::Value record = got.records[0].toJSON(spool);
  EXPECT_EQ(record.getString("id"), "3");
  EXPECT_EQ(record.get("durationSeconds")->numberText(), "9");
  EXPECT_EQ(record.getString("failedReason"), "boom");
  // Not in the list of copied members, so it is dropped although the engine sent it.
  EXPECT_EQ(record.get("extra"), nullptr);
  // The header's value is gone while the next line, ordinary output, is untouched.
  EXPECT_EQ(record.get("logs")->get("ui")->getString("lines"), "Authorization: ***\nsave_output2 failed");
  EXPECT_EQ(record.get("logs")->get("detail")->getString("lines"), "detail of 3");
  EXPECT_EQ(record.get("logs")->get("ui")->getString("reason"), "FULL_NOT_REQUESTED");
}

TEST_F(CollectTest, ChildFailuresBecomeFailureTexts) {
  struct Case {
    const char* name;
    Result<std::string> childAnswer;
    const char* failure;
  };
  // An id of 0 and a null id both mean that there is no child. In the last row c9 was never
  // registered, so the fake's own message ends up inside the failure text.
  const Case cases[] = {
      {"lookup fails", fail(Error("boom")), "任务 子流程(2) 定位子实例失败: boom"},
      {"no child", R"({"response":{"subProcessInstanceId":0}})", "任务 子流程(2) 未返回子实例 ID"},
      {"null child", R"({"response":{"subProcessInstanceId":null}})", "任务 子流程(2) 未返回子实例 ID"},
      {"child task list fails", R"({"response":{"subProcessInstanceId":"c9"}})",
       "实例 c9 查询任务失败: unexpected request GET /api/offline-dev/process/instance/c9/task-list-by-process-id?domId=d1"},
  };
  for (const Case& c : cases) {
    // A copy for each row, so that one overridden answer does not carry over to the next.
    FakeEngine fresh = api;
    fresh.on(subProcessPath("i1", "2", kDom), c.childAnswer);
    auto got = collectInstanceLogsFiltered(fresh, spool, "i1", kDom, 0, {"UI", "", false, false});
    ASSERT_TRUE(got.has_value()) << c.name;
    ASSERT_EQ(got->failures.size(), 1u) << c.name;
    EXPECT_EQ(got->failures[0], c.failure) << c.name;
    // The selected sub-workflow task stays, with its logs.
    EXPECT_EQ(got->records.size(), 2u) << c.name;
  }
}

TEST_F(CollectTest, TopTaskListFailuresEndTheCollection) {
  FakeEngine broken;
  broken.on(instanceTaskListPath("i1", kDom), fail(Error("down")));
  auto r = collectInstanceLogsFiltered(broken, spool, "i1", kDom, 0, {});
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().message(), "实例 i1 查询任务失败: down");
  // Here the request succeeds and the content is wrong, which has to give the parse message
  // instead of the request one.
  broken.ok(instanceTaskListPath("i2", kDom), R"({"taskList": 5})");
  r = collectInstanceLogsFiltered(broken, spool, "i2", kDom, 0, {});
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().message(), "实例 i2 解析任务失败: 响应字段 \"taskList\" 类型错误: number");
}

TEST(CollectDepth, ChildrenBelowFiveLevelsAreNotFollowed) {
  FakeEngine api;
  // Instances exist down to L7, so the walk ends because of the limit and not for want of data.
  for (int level = 0; level <= 7; ++level) {
    std::string instance = "L" + std::to_string(level);
    std::string task = "t" + std::to_string(level);
    api.tasks(instance, R"([{"id": ")" + task + R"(", "name": "n", "taskType": "SUB_PROCESS", "state": "FAILURE"}])");
    api.child(instance, task, "\"L" + std::to_string(level + 1) + "\"");
    api.log(logReadPath(task, "UI", kDefaultLogLimit, false), "x");
  }
  LogSpool spool;
  auto r = collectInstanceLogsFiltered(api, spool, "L0", kDom, 0, {});
  ASSERT_TRUE(r.has_value());
  int depth = 0;
  // Counts the links from L0 down: five of them lead to L5, whose task is kept without a child.
  for (const TaskLogRecord* rec = &r->records.at(0); rec->hasSubProcess; rec = &rec->subProcessTasks.at(0)) ++depth;
  EXPECT_EQ(depth, 5);
  // L6 must not even be requested.
  EXPECT_EQ(api.count("GET " + instanceTaskListPath("L6", kDom)), 0u);

  // A direct call beyond the limit gives a failure text and no records, but not an error.
  auto deep = collectInstanceLogsFiltered(api, spool, "L6", kDom, 6, {});
  ASSERT_TRUE(deep.has_value());
  EXPECT_TRUE(deep->records.empty());
  EXPECT_EQ(deep->failures, std::vector<std::string>{"实例 L6 子工作流递归超过 5 层"});
}

TEST(FetchTaskLog, CompletenessIsProvedNotAssumed) {
  const std::string current = logReadPath("t", "UI", kFullLogLimit, false);
  const std::string history = logReadPath("t", "UI", kFullLogLimit, true);
  struct Case {
    const char* name;
    bool full;
    int64_t lowerBound;
    // The pair is the log text and its finished flag; `history` below works the same way.
    std::optional<std::pair<std::string, bool>> current;  // none: the read fails
    std::optional<std::pair<std::string, bool>> history;
    const char* reason;
    int64_t expected;
    std::vector<std::string> missing;
    bool complete;
    const char* error;
  };
  // Written in mixed case and inside other characters, so it also checks that the marker is found
  // regardless of case and position.
  const std::string marker = "x\n==== Running Log <------ ====\n";
  // The rows follow the order of the proof, each failing one step later than the one before. The
  // retry count and the markers each reach 3 attempts on their own: a lower bound of 3 without
  // markers, and a lower bound of 1 with two markers.
  const Case cases[] = {
      {"not full", false, 1, std::pair{std::string("a"), true}, std::nullopt, "FULL_NOT_REQUESTED", 0, {"UNKNOWN"},
       false, ""},
      {"current read fails", true, 1, std::nullopt, std::nullopt, "CURRENT_ATTEMPT_UNAVAILABLE", 0, {"UNKNOWN"}, false,
       "down"},
      {"current truncated", true, 1, std::pair{std::string("a"), false}, std::nullopt, "CURRENT_ATTEMPT_TRUNCATED", 1,
       {"current"}, false, "当前任务日志超过 100 万行，无法满足 --full 完整日志契约"},
      {"history probe fails", true, 1, std::pair{std::string("a"), true}, std::nullopt, "HISTORY_PROBE_FAILED", 1,
       {"UNKNOWN_HISTORY"}, false, "down"},
      {"two retries known from the task", true, 3, std::pair{std::string("a"), true}, std::pair{std::string("a"), true},
       "BACKEND_RETRY_HISTORY_TRUNCATED", 3, {"attempt-1", "attempt-2"}, false,
       "检测到重跑/恢复历史日志，后端无法证明所有 attempt 完整"},
      {"markers in the history", true, 1, std::pair{std::string("a"), true},
       std::pair{marker + marker + "a", true}, "BACKEND_RETRY_HISTORY_TRUNCATED", 3, {"attempt-1", "attempt-2"}, false,
       "检测到重跑/恢复历史日志，后端无法证明所有 attempt 完整"},
      {"history truncated", true, 1, std::pair{std::string("a"), true}, std::pair{std::string("a"), false},
       "HISTORY_TRUNCATED", 1, {"UNKNOWN_HISTORY"}, false, "后端返回的日志仍被截断，无法满足 --full 完整日志契约"},
      {"complete", true, 1, std::pair{std::string("a"), true}, std::pair{std::string("a"), true}, "COMPLETE", 1, {},
       true, ""},
  };
  for (const Case& c : cases) {
    FakeEngine api;
    // The limit is part of the path, so a full and a normal read need different registrations.
    std::string currentPath = c.full ? current : logReadPath("t", "UI", kDefaultLogLimit, false);
    if (c.current) {
      api.log(currentPath, c.current->first, c.current->second);
    } else {
      api.on(currentPath, fail(Error("down")));
    }
    if (c.history) {
      api.log(history, c.history->first, c.history->second);
    } else {
      // The row without `full` also gets this failing history and still expects no error, so the
      // history must not affect it.
      api.on(history, fail(Error("down")));
    }
    LogSpool spool;
    TaskLogFetch got = fetchTaskLogWithCompleteness(api, spool, "t", kDom, "UI", c.full, c.lowerBound);
    const TaskLogEntry& e = got.entry;
    EXPECT_EQ(e.reason, c.reason) << c.name;
    EXPECT_EQ(e.attemptsExpected, c.expected) << c.name;
    // One attempt counts as returned whenever the current read succeeded, even if its text was cut
    // off.
    EXPECT_EQ(e.attemptsReturned, c.current ? 1 : 0) << c.name;
    EXPECT_EQ(e.missingAttempts, c.missing) << c.name;
    EXPECT_EQ(e.complete, c.complete) << c.name;
    EXPECT_EQ(got.err.message(), c.error) << c.name;
    // The fallback address is present in exactly the cases that are not complete.
    EXPECT_EQ(e.fallbackUrl.empty(), c.complete) << c.name;
    if (c.current) {
      // Also holds where the history had markers, so the history's text never replaces the current
      // one.
      EXPECT_EQ(spool.get(e.lines), "a") << c.name;
    }
  }
}

TEST(FetchTaskLog, FallbackURLAndMemberTypes) {
  FakeEngine api;
  // "lines" is a number here, which is refused rather than converted.
  api.ok(logReadPath("t", "DETAIL", kDefaultLogLimit, false, ""), R"({"lines": 3, "finished": true})");
  LogSpool spool;
  TaskLogFetch got = fetchTaskLogWithCompleteness(api, spool, "t", "", "DETAIL", false, 1);
  EXPECT_EQ(got.err.message(), "日志响应字段 \"lines\" 缺失或类型错误");
  // Parameters are sorted by name and an empty domId is kept. The limit is the full one, although
  // this read used the default.
  EXPECT_EQ(got.entry.fallbackUrl,
            "/api/offline-dev/log/detail?combine=true&domId=&limit=1000000&logType=DETAIL&skipLineNum=0&taskInstId=t");
  // An empty log text is valid; only the missing "finished" makes this answer fail.
  api.ok(logReadPath("u", "UI", kDefaultLogLimit, false, ""), R"({"lines": ""})");
  got = fetchTaskLogWithCompleteness(api, spool, "u", "", "UI", false, 1);
  EXPECT_EQ(got.err.message(), "日志响应字段 \"finished\" 缺失或类型错误");
}

TEST(AggregateLogCompleteness, SumsPerRecordAndWalksChildren) {
  auto entry = [](bool complete, int64_t expected, int64_t returned, std::vector<std::string> missing,
                  std::string url) {
    TaskLogEntry e;
    e.complete = complete;
    e.attemptsExpected = expected;
    e.attemptsReturned = returned;
    e.missingAttempts = std::move(missing);
    e.fallbackUrl = std::move(url);
    return e;
  };
  TaskLogRecord a;
  a.fields.set("id", "a");
  a.logs = {{"ui", entry(true, 1, 1, {}, "")}, {"detail", entry(false, 3, 1, {"attempt-1"}, "/d")}};
  TaskLogRecord child;
  child.fields.set("id", "c");
  child.logs = {{"ui", entry(false, 1, 1, {"current"}, "/c")}};
  TaskLogRecord summary;
  summary.fields.set("id", "s");
  summary.hasSubProcess = true;
  summary.subProcessTasks = {child};
  // Record a counts max(1, 3) = 3 expected and max(1, 1) = 1 returned; the child adds 1 and 1,
  // which makes 4 and 2. The summary record has no logs and adds nothing of its own.
  LogCompleteness sum = aggregateLogCompleteness({a, summary});
  EXPECT_FALSE(sum.complete);
  EXPECT_EQ(sum.attemptsExpected, 4);
  EXPECT_EQ(sum.attemptsReturned, 2);
  EXPECT_EQ(sum.missingAttempts, (std::vector<std::string>{"a:DETAIL:attempt-1", "c:UI:current"}));
  // The parent's records are visited first, so "/d" wins over the child's "/c".
  EXPECT_EQ(sum.fallbackUrl, "/d");

  TaskLogRecord done;
  done.fields.set("id", "d");
  done.logs = {{"ui", entry(true, 1, 1, {}, "")}};
  EXPECT_TRUE(aggregateLogCompleteness({done}).complete);
  // Nothing read is nothing proved.
  EXPECT_FALSE(aggregateLogCompleteness({}).complete);
}

class PrintInstanceLogsTest : public CollectTest {
 protected:
  struct Printed {
    Error err;
    std::string out;
    std::string status;
  };
  // Unlike collect, this takes the log type as a user would type it, since printInstanceLogs
  // normalises it.
  Printed print(LogQuery q, bool json) {
    std::ostringstream out, status;
    Output o{out, status, json};
    json::Value instance = testing::parseJSON(R"({"id": "i1", "name": "日报", "state": "FAILURE"})");
    Error err = printInstanceLogs(api, "i1", kDom, instance, q, o);
    return {err, out.str(), status.str()};
  }
};

TEST_F(PrintInstanceLogsTest, TextForm) {
  Printed p = print({"ui", "子流程", false, false}, false);
  EXPECT_TRUE(p.err.ok()) << p.err.message();
  // The state is printed as the engine sent it, trailing blank included, and the child's log text
  // is not indented. Attempts read 2/0 because each of the two logs returned one attempt, while
  // without `full` none are expected.
  EXPECT_EQ(p.out,
            "实例 i1 日志\n"
            "--- 子流程 2 (failure ) ---\n"
            "[UI]\n"
            "ui of 2\n"
            "子实例 c1:\n"
            "  --- 拉取 c-1 (FAILURE) ---\n"
            "  [UI]\n"
            "ui of c-1\n"
            "日志完整性: complete=false attempts=2/0 missing=[2:UI:UNKNOWN c-1:UI:UNKNOWN]\n"
            "根因: UNKNOWN (UNKNOWN)\n");
  EXPECT_EQ(p.status, "");
}

TEST_F(PrintInstanceLogsTest, JSONIsOneCanonicalDocument) {
  Printed p = print({"all", "", false, false}, true);
  EXPECT_TRUE(p.err.ok()) << p.err.message();
  auto doc = json::decodeJSONLossless(p.out);
  ASSERT_TRUE(doc.has_value()) << p.out;
  // The output is put together by hand around the task list; encoding the parsed document again
  // proves that it matches the encoder byte for byte.
  EXPECT_EQ(p.out, json::encodeIndent(*doc) + "\n");
  EXPECT_EQ(doc->get("tasks")->asArray().size(), 2u);
  // Incomplete logs do not make the result partial unless `full` was set.
  EXPECT_EQ(doc->get("partial")->asBool(), false);
  EXPECT_EQ(doc->get("errors"), nullptr);
  EXPECT_EQ(doc->get("instance")->getString("name"), "日报");
  EXPECT_EQ(doc->get("tasks")->asArray()[0].get("subProcess")->getString("instanceId"), "c1");
  // Three tasks have logs, 2, c-1 and 3, each with two types, and without `full` every log reports
  // "UNKNOWN".
  EXPECT_EQ(doc->get("logCompleteness")->get("missingAttempts")->asArray().size(), 6u);

  // No record at all still prints a well-formed document.
  FakeEngine empty;
  empty.tasks("i1", "[]");
  std::ostringstream out, status;
  Output o{out, status, true};
  EXPECT_TRUE(printInstanceLogs(empty, "i1", kDom, json::Value::object(), {}, o).ok());
  auto none = json::decodeJSONLossless(out.str());
  ASSERT_TRUE(none.has_value()) << out.str();
  // With no records the list is written by a separate branch, which must match the encoder too.
  EXPECT_EQ(out.str(), json::encodeIndent(*none) + "\n");
}

TEST_F(PrintInstanceLogsTest, Outcomes) {
  // Full reads are answered only for task 2 and its child c-1. Task 3 fails both ways: here by
  // design, and with `full` because no answer is registered.
  api.on(logReadPath("3", "UI", kDefaultLogLimit, false), fail(Error("down")));
  api.log(logReadPath("2", "UI", kFullLogLimit, false), "ok");
  api.log(logReadPath("2", "UI", kFullLogLimit, true), "ok");
  api.log(logReadPath("c-1", "UI", kFullLogLimit, false), "ok");
  api.log(logReadPath("c-1", "UI", kFullLogLimit, true), "ok");
  struct Case {
    const char* name;
    LogQuery query;
    const char* error;
  };
  // The node with blanks around it comes back trimmed in the message, and the bad log type is
  // refused before the engine is asked.
  const Case cases[] = {
      {"a failed read makes the result partial", {"UI", "", false, false}, "实例日志仅取得部分结果（1 项失败）"},
      {"full and proved", {"UI", "子流程", false, true}, ""},
      {"full with failures", {"UI", "脚本", false, true},
       "[instance_logs.incomplete] --full 无法证明实例日志完整（1 项失败）；请使用 fallbackUrl 指向的平台日志下载功能"},
      {"unknown node", {"UI", " 没有 ", false, false}, "实例 i1 中找不到节点 \"没有\""},
      {"bad log type", {"foo", "", false, false}, "--log-type 支持 UI、DETAIL、ALL（或兼容值 BOTH）"},
  };
  for (const Case& c : cases) {
    Printed p = print(c.query, false);
    EXPECT_EQ(p.err.message(), c.error) << c.name;
  }
  FakeEngine calm;
  calm.tasks("i1", R"([{"id": 1, "name": "加载", "state": "SUCCESS"}])");
  std::ostringstream out, status;
  // The only task succeeded and neither `all` nor a node is set, so nothing is selected. With
  // `full` that is an error; the same query without it succeeds below.
  EXPECT_EQ(printInstanceLogs(calm, "i1", kDom, json::Value::object(), {"UI", "", false, true}, {out, status, false})
                .message(),
            "[instance_logs.incomplete] --full 未选择到可证明完整的日志；请使用 --all/--node 选择任务，或使用平台日志下载功能");
  // The text was printed although the call returned an error.
  EXPECT_NE(out.str().find("没有符合条件的任务日志"), std::string::npos);
  EXPECT_TRUE(printInstanceLogs(calm, "i1", kDom, json::Value::object(), {}, {out, status, false}).ok());

  // Failure texts are status lines after the output.
  Printed partial = print({"UI", "", false, false}, false);
  EXPECT_EQ(partial.status, "警告: 任务 脚本(3) UI 日志失败: down\n");
  // The task whose log could not be read still has its heading in the output.
  EXPECT_NE(partial.out.find("--- 脚本 3 (FAILURE) ---"), std::string::npos);
}

TEST(LogSpool, LargeTextsGoToAFileAndComeBack) {
  testutil::TempDir dir;
  // The limit of 8 bytes keeps "tiny" in memory and sends the two longer texts to the file.
  LogSpool spool(8, dir.path());
  LogSpool::Ref small = spool.put("tiny");
  LogSpool::Ref big = spool.put(std::string(1000, 'x') + "end");
  LogSpool::Ref blank = spool.put("   \n ");
  LogSpool::Ref second = spool.put("second large text");
  EXPECT_TRUE(small.inMemory);
  EXPECT_FALSE(big.inMemory);
  EXPECT_FALSE(second.inMemory);
  EXPECT_EQ(spool.get(small), "tiny");
  EXPECT_EQ(spool.get(big), std::string(1000, 'x') + "end");
  // Two texts were written to the file, so this also checks that each reference finds its own
  // part.
  EXPECT_EQ(spool.get(second), "second large text");
  // The reference itself says whether a text is only white space, so no read is needed to know.
  EXPECT_TRUE(blank.blank);
  EXPECT_FALSE(big.blank);
  // The file is unlinked at once: nothing is left in the directory.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace pivrawf::instances
