// Reading the files of a node directory safely: a node file path can never
// escape nodes/<nodeId>/ nor pass through a symbolic link. Also the small
// task-object helpers the builders share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "wfdsl/model.h"

namespace pivrawf::wfexport {

// <workspaceDir>/nodes/<nodeID>, cleaned.
std::string nodeDir(const std::string& workspaceDir, std::string_view nodeID);

// A workspace's nodes/ directory opened once (not through a symbolic
// link) for reading node files relative to it: the kernel resolves
// "<nodeID>/<rel>" in one call that refuses every symbolic link and every
// way out of the directory, and walks two components instead of the whole
// path. Whatever that call refuses or fails on (and a kernel without it)
// is read by path, which names the problem; fd() is -1 when nodes/ could
// not be opened, and everything is read by path.
class NodesDir {
 public:
  NodesDir() = default;
  explicit NodesDir(const std::string& workspaceDir);
  NodesDir(const NodesDir&) = delete;
  NodesDir& operator=(const NodesDir&) = delete;
  ~NodesDir();
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// The node ID is a valid ID, and neither nodes/ nor nodes/<id> is a
// symbolic link (missing ones are fine).
Error ValidateNodePath(const std::string& workspaceDir, std::string_view nodeID);
// A file below the node directory, by a relative path that may not escape
// it nor pass through a symbolic link. `nodesDirFD`: a NodesDir's fd(), or
// -1 to read by path.
Result<std::string> readNodeFile(const std::string& workspaceDir, std::string_view nodeID, std::string_view rel,
                                 int nodesDirFD = -1);
// The bytes of a regular file that is not a symbolic link.
Result<std::string> readFileNoSymlink(const std::string& path);
Error validateNoSymlinkComponents(const std::string& baseDir, std::string_view rel);
// readFileNoSymlink of <workspaceDir>/nodes/<nodeID>/<name>, read through
// `nodesDirFD` when it is not -1 (`name` is one clean component).
Result<std::string> readNodeFileNoSymlink(const std::string& workspaceDir, int nodesDirFD, std::string_view nodeID,
                                          std::string_view name);

// The node's task.json as an object; an empty object when there is none
// (or when it holds null).
Result<json::Object> loadTaskBase(const std::string& workspaceDir, std::string_view nodeID, int nodesDirFD = -1);

// Exactly one JSON object (a task file); anything else, null included,
// fails with the decoder's message for a map target.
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

// A deep copy through a JSON round trip (an empty object when that fails).
json::Object cloneMap(const json::Object& object);

// Exactly one JSON value, numbers kept as written: "JSON has invalid
// trailing content: %w" / "JSON contains multiple top-level values".
Result<json::Value> decodeJSONLossless(std::string_view data);

}  // namespace pivrawf::wfexport
