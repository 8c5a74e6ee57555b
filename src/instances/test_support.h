// Test helpers for the instance code: a fake engine that answers the
// instance-level requests by path.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/test_support.h"
#include "clifetch/types.h"
#include "instances/engine_api.h"

namespace pivrawf::instances::testing {

using testutil::parseJSON;
using testutil::parseObject;

// Lets tests run instance code against answers held in memory. A test builds request paths with
// the helpers, registers answers for them on a FakeEngine, passes it as the client and then checks
// seen or count. The log path helpers go through taskLogPath, so a registered key matches only a
// request with the same parameters. tasks, detail and child build their paths with kDom, so the
// code under test has to ask for that domain. The registering methods return the engine so that
// calls can be chained.
inline constexpr const char* kDom = "d1";

inline std::string jsonQuoted(std::string_view s) {
  std::string out;
  json::appendQuoted(out, s, false);
  return out;
}

// The path of one collector read of a task log.
inline std::string logReadPath(const std::string& task, const std::string& type, int64_t limit, bool combine,
                               const std::string& dom = kDom) {
  // skipLineNum is fixed at 0, so this path matches only a read that starts at the first line.
  url::Values q;
  q["taskInstId"] = {task};
  q["skipLineNum"] = {"0"};
  q["limit"] = {std::to_string(limit)};
  q["combine"] = {combine ? "true" : "false"};
  q["logType"] = {type};
  // An empty dom leaves domId out altogether; streamingLogPath would send it with an empty value.
  if (!dom.empty()) q["domId"] = {dom};
  return taskLogPath(q);
}

// The path of one streaming printer read.
inline std::string streamingLogPath(const std::string& task, const std::string& type, int64_t limit,
                                    const std::string& dom = kDom) {
  url::Values q;
  q["taskInstId"] = {task};
  q["limit"] = {std::to_string(limit)};
  q["logType"] = {type};
  q["domId"] = {dom};
  return taskLogPath(q);
}

// Answers requests by exact path (a later answer for a path replaces the
// earlier one) and records every request as "METHOD path".
class FakeEngine : public clifetch::apiDoer {
 public:
  std::vector<std::string> seen;

  FakeEngine& on(const std::string& path, Result<std::string> answer) {
    // The answer may also be a failure, which lets a test script a request that goes wrong.
    answers_.insert_or_assign(path, std::move(answer));
    return *this;
  }
  FakeEngine& ok(const std::string& path, const std::string& payloadJSON) {
    // The payload is spliced in as raw JSON: a payload of {} is stored as
    // {"error":null,"response":{}}.
    return on(path, R"({"error":null,"response":)" + payloadJSON + "}");
  }
  Result<std::string> Do(std::string_view method, std::string_view path, std::string_view) override {
    // Recording comes before the lookup, so unexpected requests show up in seen too. The method is
    // recorded but plays no part in the lookup.
    seen.push_back(std::string(method) + " " + std::string(path));
    auto it = answers_.find(std::string(path));
    if (it == answers_.end()) return fail(Error("unexpected request " + std::string(method) + " " + std::string(path)));
    return it->second;
  }
  size_t count(const std::string& request) const { return std::count(seen.begin(), seen.end(), request); }

  FakeEngine& tasks(const std::string& instance, const std::string& listJSON) {
    ok(instanceTaskListPath(instance, kDom), R"({"taskList":)" + listJSON + "}");
    return *this;
  }
  FakeEngine& detail(const std::string& instance, const std::string& objectJSON) {
    ok(instanceDetailPath(instance, kDom), objectJSON);
    return *this;
  }
  FakeEngine& child(const std::string& instance, const std::string& task, const std::string& childJSON) {
    // childJSON is raw JSON, so a string id has to bring its own quotes.
    ok(subProcessPath(instance, task, kDom), R"({"subProcessInstanceId":)" + childJSON + "}");
    return *this;
  }
  FakeEngine& log(const std::string& path, const std::string& lines, bool finished = true) {
    // Log text is quoted here because it may hold line breaks and quotes, so callers pass it
    // plain.
    ok(path, R"({"lines":)" + jsonQuoted(lines) + R"(,"finished":)" + (finished ? "true" : "false") + "}");
    return *this;
  }

 private:
  std::map<std::string, Result<std::string>> answers_;
};

}  // namespace pivrawf::instances::testing
