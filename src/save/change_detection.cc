/*
 * Reduces workflow save payloads to the content worth comparing and reports the JSON paths at
 * which two payloads differ. A projection drops volatile members and default-valued noise. A
 * second projection builds on it and puts the version members back, for comparisons that must also
 * notice a new version. The comparison walks both values together and collects paths. Two further
 * helpers derive a version token from a snapshot and decide whether an error means that the
 * workflow definition does not exist.
 */
#include "save/change_detection.h"

#include <algorithm>

#include "base/digest.h"
#include "base/format.h"
#include "base/strings.h"
#include "base/url.h"
#include "clifetch/errors.h"
#include "wfmodel/merge.h"
#include "wfmodel/state.h"

namespace pivrawf::save {

namespace {

constexpr const char* kVolatileTopLevel[] = {
    "versionId",        "currentVersionId",     "currentVersion",   "version",
    "versionType",      "currentVersionType",   "createTime",       "createdAt",
    "updateTime",       "updatedAt",            "lastModifiedTime", "currentVersionPublishTime",
    "canCollaborate",   "canManage",            "dirPath",          "domId",
    "ownerEnable",      "ownerUid",             "referenceInfoList", "resourceId",
    "instanceTimeoutStrategy", "invalidations", "lastExecutionTime", "parentDirName",
    "scheduleReleaseState", "scheduleType",     "timeoutParameter",
};

// Each of these is also in the volatile list above, so the completion projection removes it and
// the prewrite projection has to restore it. The creation times are not restored.
constexpr const char* kVersionMembers[] = {
    "versionId",  "currentVersionId", "currentVersion",   "version",                   "versionType",
    "currentVersionType", "updateTime", "updatedAt", "lastModifiedTime", "currentVersionPublishTime",
};

// Dropped only when null: a task with "timeout": null loses the member, one with "timeout": 30
// keeps it.
constexpr const char* kTaskNullNoise[] = {
    "dependence", "exportMessage",  "extras",          "loc",
    "retryEnabled", "retryFollowDomain", "sources",    "sqlErrorMessage",
    "taskInstancePriority", "taskTimeoutParameter", "timeout",
};

// Dropped only when false, so a task that omits the flag equals one that spells out false; true is
// kept and compared.
constexpr const char* kTaskFalseNoise[] = {"dataFlowNode", "dbdataFlowNode", "forbidden", "isCheck", "subProcessNode"};

// The order is the order of preference for the version token.
constexpr const char* kTokenMembers[] = {"versionId", "currentVersion", "version", "updateTime", "updatedAt"};

// The default-value checks and the fallback version hash both depend on this encoding, so a change
// to its options changes the tokens too.
std::string canonical(const json::Value& v) {
  json::EncodeOptions o;
  o.sortRecords = true;
  return json::encode(v, o);
}

bool encodesAs(const json::Value* v, std::string_view text) { return v != nullptr && canonical(*v) == text; }

// A missing member gives false, as there is nothing to erase.
bool nullOrEmptyArray(const json::Value* v) {
  return v != nullptr && (v->isNull() || (v->isArray() && v->asArray().empty()));
}

std::string trimmedString(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  return v != nullptr && v->isString() ? str::trimSpace(v->asString()) : std::string();
}

bool isPythonTaskType(const json::Object& task) { return str::toUpper(trimmedString(task, "type")) == "SECURE_PYTHON"; }

// Gives outputs listed in createNew a fixed placeholder dataset id, so that two payloads do not
// differ by the id stored there. Other outputs keep their ids and are compared as they are.
void markServerManagedOutputs(json::Object& task, const CreateNewSlots& createNew) {
  std::string taskID = trimmedString(task, "id");
  json::Value* params = task.find("params");
  if (params == nullptr || !params->isObject()) return;
  json::Value* outputs = params->asObject().find("outputDatasets");
  if (outputs == nullptr || !outputs->isArray()) return;
  for (json::Value& output : outputs->asArray()) {
    if (!output.isObject()) continue;
    std::string slot = str::trimSpace(output.getString("id"));
    // The key joins task id and output id, so the same slot name in another task does not match.
    if (slot.empty() || !createNew.contains(wfmodel::bindingKey(taskID, slot))) continue;
    json::Object& o = output.asObject();
    o.set("dsId", std::string(kServerManagedOutputDatasetID));
    json::Value* source = o.find("dataSource");
    // A missing or non-object dataSource is replaced by a new object, so both sides end up with
    // the same two members.
    if (source == nullptr || !source->isObject()) source = &o.set("dataSource", json::Value::object());
    source->asObject().set("dsId", std::string(kServerManagedOutputDatasetID));
    source->asObject().set("created", false);
  }
}

void projectTask(json::Object& task, const CreateNewSlots* createNew) {
  for (const char* key : kTaskNullNoise) {
    if (const json::Value* v = task.find(key); v != nullptr && v->isNull()) task.erase(key);
  }
  for (const char* key : kTaskFalseNoise) {
    if (const json::Value* v = task.find(key); v != nullptr && v->isBool() && !v->asBool()) task.erase(key);
  }
  if (const json::Value* v = task.find("subProcessNodeProcessTypeName");
      v != nullptr && v->isString() && v->asString().empty()) {
    task.erase("subProcessNodeProcessTypeName");
  }
  // Without createNew, or for other task types, the output datasets stay untouched.
  if (createNew != nullptr && isPythonTaskType(task)) markServerManagedOutputs(task, *createNew);
}

void projectDefinition(json::Object& definition, const CreateNewSlots* createNew) {
  // Only these exact defaults are dropped: a tenantId of 5 or a timeout of 60 stays and is
  // compared.
  if (encodesAs(definition.find("tenantId"), "-1")) definition.erase("tenantId");
  if (encodesAs(definition.find("timeout"), "0")) definition.erase("timeout");
  for (const char* key : {"annotation", "dynamicParams"}) {
    if (nullOrEmptyArray(definition.find(key))) definition.erase(key);
  }
  json::Value* tasks = definition.find("tasks");
  if (tasks == nullptr || !tasks->isArray()) return;
  for (json::Value& task : tasks->asArray()) {
    if (task.isObject()) projectTask(task.asObject(), createNew);
  }
}

// The last field tells a removed member from one set to null, since both carry a null value.
void recordChange(const std::string& path, const json::Value* after, std::vector<jsonChange>& out) {
  out.push_back({path, after != nullptr ? *after : json::Value(), after != nullptr});
}

}  // namespace

std::string workflowSnapshotVersion(const wfmodel::ParentSnapshot& snapshot) {
  // A member that is missing, an empty string or of another type falls through to the next one.
  // With versionId "" and version 7 the token is "7".
  for (const char* key : kTokenMembers) {
    const json::Value* v = snapshot.Extra.find(key);
    if (v == nullptr) continue;
    if (v->isString() && !v->asString().empty()) return v->asString();
    if (v->isNumber() && !v->numberText().empty()) return v->numberText();
  }
  // With no usable member the token is derived from the content, and its prefix marks it as a
  // hash.
  return "sha256:" + digest::sha256Hex(canonical(json::Value(snapshot.BuildSaveParam())), 12);
}

json::Object saveCompletionProjection(json::Object saveParam, const CreateNewSlots* createNew) {
  json::Object out = std::move(saveParam);
  for (const char* key : kVolatileTopLevel) out.erase(key);
  if (json::Value* definition = out.find("processDefinitionJson"); definition != nullptr && definition->isObject()) {
    projectDefinition(definition->asObject(), createNew);
  }
  // Dataflow entries are compared without their name and processType, so a difference in those two
  // alone is not seen as a change.
  if (json::Value* flows = out.find("dataflowJson"); flows != nullptr && flows->isArray()) {
    for (json::Value& flow : flows->asArray()) {
      if (!flow.isObject()) continue;
      flow.asObject().erase("name");
      flow.asObject().erase("processType");
    }
  }
  return out;
}

json::Object savePrewriteCASProjection(json::Object saveParam) {
  // The values are copied first because the payload is moved into the projection below, which
  // erases these members.
  std::vector<json::Member> versions;
  for (const char* key : kVersionMembers) {
    if (const json::Value* v = saveParam.find(key)) versions.push_back({key, *v});
  }
  json::Object out = saveCompletionProjection(std::move(saveParam));
  for (json::Member& m : versions) out.set(std::move(m.key), std::move(m.value));
  return out;
}

void collectJSONChanges(const std::string& path, const json::Value* before, const json::Value* after,
                        std::vector<jsonChange>& out) {
  // Equal subtrees end here, so the walk descends only where something differs.
  if (before != nullptr && after != nullptr && json::jsonEquivalent(*before, *after)) return;
  // An added object is walked down to its leaves. From {"a":1} to {"a":1,"c":{"d":4}} the result
  // is $.c.d, not $.c.
  if (after != nullptr && after->isObject() && (before == nullptr || before->isObject())) {
    std::vector<std::string> keys;
    for (const json::Member& m : after->asObject()) keys.push_back(m.key);
    if (before != nullptr) {
      for (const json::Member& m : before->asObject()) keys.push_back(m.key);
    }
    std::sort(keys.begin(), keys.end());
    // A key present on both sides is listed twice after the merge; removing duplicates keeps it
    // from being compared and recorded twice.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    // An added empty object has no keys to walk, so it is recorded itself; otherwise the addition
    // would be lost.
    if (keys.empty() && before == nullptr) {
      recordChange(path, after, out);
      return;
    }
    for (const std::string& key : keys) {
      collectJSONChanges(path + "." + key, before != nullptr ? before->get(key) : nullptr, after->get(key), out);
    }
    return;
  }
  // Elements are paired by index, not by id. Inserting 0 before [1,2] therefore reports all three
  // positions.
  if (after != nullptr && after->isArray() && (before == nullptr || before->isArray())) {
    const json::Array& a = after->asArray();
    size_t beforeSize = before != nullptr ? before->asArray().size() : 0;
    size_t n = std::max(a.size(), beforeSize);
    // An added empty array is recorded itself, for the same reason as an empty object.
    if (n == 0 && before == nullptr) {
      recordChange(path, after, out);
      return;
    }
    for (size_t i = 0; i < n; ++i) {
      const json::Value* b = i < beforeSize ? &before->asArray()[i] : nullptr;
      collectJSONChanges(fmt::sprintf("%s[%d]", path, i), b, i < a.size() ? &a[i] : nullptr, out);
    }
    return;
  }
  // Reached for changed scalars, for values whose kind changed and for removals. A removed object
  // is one change at its own path, without its members.
  recordChange(path, after, out);
}

std::vector<std::string> saveContractMismatches(const json::Value& a, const json::Value& b) {
  if (json::jsonEquivalent(a, b)) return {};
  std::vector<jsonChange> changes;
  collectJSONChanges("$", &a, &b, changes);
  std::vector<std::string> paths;
  for (jsonChange& c : changes) paths.push_back(std::move(c.Path));
  // Paths are sorted as text, so $[10] comes before $[2].
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

bool isWorkflowDefinitionNotFoundError(const Error& err, std::string_view workflowID) {
  if (!err || workflowID.empty()) return false;
  // Message, id and path are all lower-cased, so letter case does not affect the match.
  std::string text = str::toLower(err.message());
  const std::string masked = "/api/offline-dev/process/<workflowid>/select-by-id";
  // The request path itself contains the workflow id. Masking it, in raw and escaped form, means
  // the id must also appear elsewhere in the message: a 404 that names the workflow only in this
  // path gives false.
  for (const std::string& id : {std::string(workflowID), url::PathEscape(workflowID)}) {
    text = str::replaceAll(text, "/api/offline-dev/process/" + str::toLower(id) + "/select-by-id", masked);
  }
  if (!str::contains(text, str::toLower(workflowID))) return false;
  // Naming the workflow is not enough; the error must also be classified as a missing resource by
  // one of these three tests.
  return clifetch::IsResourceNotExist(err) || clifetch::HasBusinessStatus(err, {1002}) ||
         clifetch::HasHTTPStatus(err, {404});
}

}  // namespace pivrawf::save
