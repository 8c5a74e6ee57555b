// Server snapshots of a workspace's workflow.
//
// `_parent_snapshot.json` is the server's definition as last fetched or
// saved, with credentials redacted; it is what commands show and compare
// against. `_parent_merge_snapshot.json` is the same without redaction,
// the base of the three-way merge at save time, and therefore private
// (mode 0600) and listed in the workspace's .gitignore. Numbers in the
// definitions keep their literal text through a read and a write.
#pragma once

#include <optional>
#include <string>

#include "base/error.h"
#include "base/json.h"

namespace pivrawf::wfmodel {

struct ParentSnapshot {
  int64_t SchemaVersion = 0;  // always written as 2
  std::string ProcessDefinitionID;
  std::string Name;
  std::string ProcessType;                            // left out when empty
  std::optional<json::Object> ProcessDefinitionJSON;  // the engine definition, or null
  std::optional<json::Array> DataflowJSON;            // dataflow records, or null
  std::optional<json::Value> Locations;               // left out when absent
  std::optional<json::Value> Connects;
  std::optional<json::Value> Annotation;
  std::string Description;  // left out when empty
  std::optional<json::Value> ReleaseState;
  std::string ParentDirID;  // left out when empty
  json::Object Extra;       // every other top-level key of the server record

  // The file form, members in declaration order.
  json::Value toJSON() const;
  static Result<ParentSnapshot> fromJSON(const json::Value& value);

  // The starting point of a save request body: the inverse of
  // ParseParentResponse. The rvalue form moves the definition and the
  // dataflow records into the result instead of copying them.
  json::Object BuildSaveParam() const&;
  json::Object BuildSaveParam() &&;
};

// Builds a snapshot from the payload of the platform's select-by-id
// response for a workflow. The rvalue form moves the large members out of
// the record instead of copying them.
ParentSnapshot ParseParentResponse(const json::Object& record);
ParentSnapshot ParseParentResponse(json::Object&& record);

Result<ParentSnapshot> LoadParentSnapshot(const std::string& dir);
// A failure to read is returned unchanged (fs::isNotExist for a missing file).
Result<ParentSnapshot> LoadMergeSnapshot(const std::string& dir);

// Both set the snapshot's SchemaVersion to 2 before writing. The parent
// snapshot is written redacted (RedactAuthentication, and the passwords of
// URLs in any text masked); the merge snapshot is written as it is,
// after its ignore entry is ensured.
Error SaveParentSnapshot(const std::string& dir, ParentSnapshot& snapshot);
Error SaveMergeSnapshot(const std::string& dir, ParentSnapshot& snapshot);

}  // namespace pivrawf::wfmodel
