// The small task-object helpers the builders share: a node's task.json as
// the base of its task, the retry and timeout rules, and an object builder.
// (Node files are read through the node path rule, node_path.h.)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "wfdsl/model.h"
#include "wfexport/node_path.h"

namespace pivrawf::wfexport {

// The node's task.json as an object; an empty object when there is none
// (or when it holds null).
Result<json::Object> loadTaskBase(const std::string& workspaceDir, std::string_view nodeID, int nodesDirFD = -1);

// Exactly one JSON object (a task file, json::decodeStrictJSON); anything
// else, null included, fails with the decoder's message for a map target.
Result<json::Object> decodeTaskObject(std::string_view data);

// Retry and timeout members of a structured or Python task; clearing them
// in the DSL switches them off without inventing other values.
void applyStructuredControls(json::Object& task, const json::Object& base, const wfdsl::RetryConfig& retry,
                             int64_t timeoutMinutes);
// The retry rule (Max > 0): enabled, the count, the interval or 5 minutes.
void applyRetryRule(json::Object& task, const wfdsl::RetryConfig& retry);
// The timeout rule (minutes > 0): an enabled "taskTimeoutParameter" that
// fails the task after that many minutes.
void applyTimeoutRule(json::Object& task, int64_t timeoutMinutes);

// Assembles a generic object from members added in any order and sorts
// them once at the end; setting members one by one keeps re-sorting and
// re-allocating, which shows when thousands of tasks are built.
class ObjectBuilder {
 public:
  explicit ObjectBuilder(size_t capacity = 8) { members_.reserve(capacity); }
  ObjectBuilder& add(std::string key, json::Value value) {
    members_.emplace_back(std::move(key), std::move(value));
    return *this;
  }
  // Of repeated keys the last one added wins.
  json::Object build();
  // `base` with the added members set over it, as if each were set in
  // turn: members of `base` the builder does not name are kept. One merge
  // of two sorted lists instead of a sorted insertion per member.
  json::Object buildOver(json::Object base);

 private:
  std::vector<json::Member> members_;
};

// A task's dependency members ("preTasks", "preTaskScheduleTypes"). A
// task builder given them adds both in key order, after "params", and
// clears `pending`; when it does not, the caller sets them on the task.
struct DependencyMembers {
  json::Array preTasks;
  json::Array scheduleTypes;
  bool pending = true;

  void addTo(ObjectBuilder& task) {
    task.add("preTaskScheduleTypes", std::move(scheduleTypes));
    task.add("preTasks", std::move(preTasks));
    pending = false;
  }
};

}  // namespace pivrawf::wfexport
