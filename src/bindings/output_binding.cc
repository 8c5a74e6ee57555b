/*
 * Reads Python output slots out of decoded workflow JSON and finds out whether the datasets they
 * name exist. The readers at the top are lenient: a missing or wrongly typed member becomes an
 * empty value, and the selections build sets of binding keys on top of them. The probe asks the
 * server about one dataset id, sorts a failed call with isDatasetNotFoundError and keeps decided
 * answers in a cache that the caller owns. The strict readers at the end take the opposite stance:
 * the first incomplete member fails the whole read, so a result can serve as proof of what a
 * published version holds.
 */
#include "bindings/output_binding.h"

#include "base/format.h"
#include "base/strings.h"
#include "base/url.h"
#include "clifetch/envelope.h"
#include "clifetch/errors.h"
#include "wfmodel/state.h"

namespace pivrawf::bindings {

namespace {

constexpr std::string_view kPythonTaskType = "SECURE_PYTHON";
constexpr std::string_view kCreateNew = "CREATE_NEW";
constexpr std::string_view kDatasetPathPrefix = "/api/data-source/";

// One shared instance, because the list readers below return references and need something that
// outlives the call when the list is missing.
const json::Array& emptyArray() {
  static const json::Array empty;
  return empty;
}

// The pointer borrows from `v`, so it must not be used after `v` is gone. Null covers both an
// absent member and one of another kind.
const json::Object* objectMember(const json::Value& v, std::string_view key) {
  const json::Value* m = v.get(key);
  return m != nullptr && m->isObject() ? &m->asObject() : nullptr;
}

// A string member, trimmed; "" when absent or not a string.
std::string trimmedString(const json::Value* v) {
  return v != nullptr && v->isString() ? str::trimSpace(v->asString()) : std::string();
}

// True when the member is absent, not a string, or blank.
bool blankMember(const json::Object& o, std::string_view key) { return trimmedString(o.find(key)).empty(); }

// An empty nodeName switches the filter off. Only the task's own name is trimmed, so a nodeName
// with outer blanks matches no task.
bool filteredOut(const json::Value& task, std::string_view nodeName) {
  return !nodeName.empty() && trimmedString(task.get("name")) != nodeName;
}

}  // namespace

// ---- Slots and bindings ----

std::string pythonOutputBindingKey(std::string_view taskID, std::string_view slotID) {
  return wfmodel::bindingKey(taskID, slotID);
}

std::pair<std::string, std::string> splitPythonOutputBindingKey(std::string_view key) {
  // Splits at the first NUL: a key of "t1", NUL, "s1" gives {"t1", "s1"}, while plain "t1" gives
  // {"t1", ""}.
  size_t nul = key.find('\0');
  if (nul == std::string_view::npos) return {std::string(key), ""};
  return {std::string(key.substr(0, nul)), std::string(key.substr(nul + 1))};
}

bool isPythonTask(const json::Value& task) {
  return task.isObject() && str::toUpper(trimmedString(task.get("type"))) == kPythonTaskType;
}

// The returned reference points into `task` or at the shared empty array, so the task must stay
// alive while its outputs are walked.
const json::Array& pythonTaskOutputs(const json::Value& task) {
  const json::Value* params = task.get("params");
  if (params == nullptr || !params->isObject()) return emptyArray();
  const json::Value* outputs = params->get("outputDatasets");
  return outputs != nullptr && outputs->isArray() ? outputs->asArray() : emptyArray();
}

// Tolerant by design of its return type: a record without a usable definition looks the same as
// one with no tasks. Code that must tell these apart checks the members itself, as
// parseStrictPublishedPythonOutputs does.
const json::Array& processDefinitionTasks(const json::Object& record) {
  const json::Value* definition = record.find("processDefinitionJson");
  if (definition == nullptr || !definition->isObject()) return emptyArray();
  const json::Value* tasks = definition->get("tasks");
  return tasks != nullptr && tasks->isArray() ? tasks->asArray() : emptyArray();
}

std::string trimmedID(const json::Value& object) { return trimmedString(object.get("id")); }

// `index` serves only the error text and counts from zero, so the third output is reported as
// output[2].
Result<std::string> pythonOutputSlotID(std::string_view taskID, size_t index, const json::Value& output) {
  if (!output.isObject()) {
    return fail(errorf("[output_contract.slot_missing] task=%s output[%d] 不是合法对象", taskID, index));
  }
  std::string slot = trimmedID(output);
  if (slot.empty()) {
    return fail(errorf("[output_contract.slot_missing] task=%s output[%d] 缺少稳定 slot id", taskID, index));
  }
  return slot;
}

Result<std::string> pythonOutputDatasetID(const json::Value& output) {
  std::string top = trimmedString(output.get("dsId"));
  const json::Object* source = objectMember(output, "dataSource");
  std::string inner = source != nullptr ? trimmedString(source->find("dsId")) : std::string();
  // Only two non-empty, different ids conflict. A blank top-level id beside an inner "d1" yields
  // "d1"; "d1" beside "d2" fails, since choosing either would be a guess.
  if (!top.empty() && !inner.empty() && top != inner) {
    return fail(errorf("output 顶层 dsId=%s 与 dataSource.dsId=%s 冲突", top, inner));
  }
  return top.empty() ? inner : top;
}

// Both members must be present before blankness counts: {"dsId":"","dataSource":{"dsId":""}} is a
// tombstone, while {} is merely unbound. Callers rely on this to tell a deliberate unbinding from
// an output that has no id yet.
bool pythonOutputBindingTombstone(const json::Value& output) {
  if (!output.isObject() || !output.asObject().contains("dsId")) return false;
  const json::Object* source = objectMember(output, "dataSource");
  if (source == nullptr || !source->contains("dsId")) return false;
  return blankMember(output.asObject(), "dsId") && blankMember(*source, "dsId");
}

// Keeps "not stated" apart from false, a difference that recordBound and the comparison with the
// published version depend on.
std::optional<bool> pythonOutputCreated(const json::Value& output) {
  const json::Object* source = objectMember(output, "dataSource");
  if (source == nullptr) return std::nullopt;
  const json::Value* created = source->find("created");
  if (created == nullptr || !created->isBool()) return std::nullopt;
  return created->asBool();
}

// ---- Selections ----

BindingKeySet pythonTaskIDs(const json::Array& tasks, std::string_view nodeName) {
  BindingKeySet ids;
  for (const json::Value& task : tasks) {
    if (!isPythonTask(task) || filteredOut(task, nodeName)) continue;
    if (std::string id = trimmedID(task); !id.empty()) ids.insert(std::move(id));
  }
  return ids;
}

BindingKeySet pythonOutputSlots(const json::Array& tasks, std::string_view nodeName, bool onlyUnbound) {
  BindingKeySet keys;
  for (const json::Value& task : tasks) {
    if (!isPythonTask(task) || filteredOut(task, nodeName)) continue;
    std::string taskID = trimmedID(task);
    for (const json::Value& output : pythonTaskOutputs(task)) {
      if (!output.isObject()) continue;
      if (onlyUnbound) {
        // An output with conflicting ids is neither bound nor unbound for certain, so it is left
        // out instead of being counted as unbound.
        auto ds = pythonOutputDatasetID(output);
        if (!ds || !ds->empty()) continue;
      }
      std::string slot = trimmedID(output);
      if (!slot.empty()) keys.insert(pythonOutputBindingKey(taskID, slot));
    }
  }
  return keys;
}

BindingKeySet createNewOutputSlots(const std::vector<outputPostcondition>& postconditions,
                                   const BindingKeySet& localKeys) {
  BindingKeySet keys;
  for (const outputPostcondition& p : postconditions) {
    // The mode is compared exactly, without trimming or case folding.
    if (p.BindingMode != kCreateNew) continue;
    std::string key = pythonOutputBindingKey(p.TaskID, p.SlotID);
    if (localKeys.contains(key)) keys.insert(std::move(key));
  }
  return keys;
}

// The check runs in one direction: whatever the server holds must be known locally, but a task or
// slot that exists only in the local definition passes.
Error validateKnownPythonTasksAndSlots(const json::Array& serverTasks, const BindingKeySet& localTaskIDs,
                                       const BindingKeySet& localKeys) {
  for (const json::Value& task : serverTasks) {
    if (!isPythonTask(task)) continue;
    std::string taskID = trimmedID(task);
    if (!localTaskIDs.contains(taskID)) {
      return errorf("[output_binding.provenance_mismatch] 服务端 Python task=%s 不在本地导出定义中；请重新执行 pivrawf edit",
                    taskID);
    }
    const json::Array& outputs = pythonTaskOutputs(task);
    for (size_t i = 0; i < outputs.size(); ++i) {
      auto slot = pythonOutputSlotID(taskID, i, outputs[i]);
      if (!slot) return slot.error();
      if (!localKeys.contains(pythonOutputBindingKey(taskID, *slot))) {
        return errorf(
            "[output_binding.provenance_mismatch] 服务端 task=%s slot=%s 不在本地导出定义中；请重新执行 pivrawf edit",
            taskID, *slot);
      }
    }
  }
  return {};
}

// ---- Dataset probe ----

const DatasetProbeCache::Entry* DatasetProbeCache::find(const std::string& dsID) const {
  auto it = entries_.find(dsID);
  return it == entries_.end() ? nullptr : &it->second;
}

void DatasetProbeCache::remember(const std::string& dsID, Entry entry) {
  // Filtering here lets the probe hand over each result without testing it first.
  if (entry.result == datasetProbeResult::unknown) return;
  entries_.insert_or_assign(dsID, std::move(entry));
}

// Escaping keeps an id such as "a/b" from adding a path level and addressing another resource.
std::string datasetDetailPath(std::string_view dsID) {
  return std::string(kDatasetPathPrefix) + url::PathEscape(dsID);
}

std::pair<datasetProbeResult, Error> probeDataset(clifetch::apiDoer& client, std::string_view dsID,
                                                  DatasetProbeCache& cache) {
  std::string id(dsID);
  if (const DatasetProbeCache::Entry* known = cache.find(id)) return {known->result, known->err};
  // Starts from exists and is downgraded only by a failure below, so a response that the envelope
  // accepts needs no further branch.
  DatasetProbeCache::Entry entry{datasetProbeResult::exists, {}};
  auto body = client.Do("GET", datasetDetailPath(id), "");
  if (!body) {
    entry.err = body.error();
    entry.result =
        isDatasetNotFoundError(entry.err, id) ? datasetProbeResult::missing : datasetProbeResult::unknown;
  } else if (auto payload = clifetch::extractAPIResponse(*body); !payload) {
    // An answer the envelope rejects proves nothing either way.
    entry = {datasetProbeResult::unknown, payload.error()};
  }
  // The cache receives its own copy, so `entry` is still intact for the return.
  cache.remember(id, entry);
  return {entry.result, entry.err};
}

// Failure texts often quote the request path, and the id inside that path says nothing about the
// dataset. For "ds7", "GET /api/data-source/ds7: 404" is masked, no longer names the id and is
// rejected, while "dataset ds7 not found" is accepted.
bool isDatasetNotFoundError(const Error& err, std::string_view dsID) {
  if (!err) return false;
  if (clifetch::HasBusinessStatus(err, {1002})) return true;
  if (dsID.empty()) return false;
  std::string text = str::toLower(err.message());
  std::string id = str::toLower(dsID);
  const std::string masked = std::string(kDatasetPathPrefix) + "<dsid>";
  text = str::replaceAll(text, std::string(kDatasetPathPrefix) + id, masked);
  // The escaped form is masked as well, for ids that look different inside a path. It is
  // lower-cased because the text already is, so "%2F" and "%2f" agree.
  text = str::replaceAll(text, std::string(kDatasetPathPrefix) + str::toLower(url::PathEscape(dsID)), masked);
  if (!str::contains(text, id)) return false;
  return clifetch::HasHTTPStatus(err, {404}) || str::contains(text, "不存在") || str::contains(text, "not found") ||
         str::contains(text, "not_found");
}

// ---- Strict reading of a published version ----

Result<StrictString> strictOptionalString(const json::Object* object, std::string_view name) {
  if (object == nullptr) return StrictString{};
  const json::Value* v = object->find(name);
  if (v == nullptr) return StrictString{};
  if (!v->isString()) return fail(errorf("%s 必须是字符串", name));
  // A blank string still counts as present, giving ("", true). That is how an explicit empty id is
  // told from a missing one.
  return StrictString{str::trimSpace(v->asString()), true};
}

std::optional<std::string> strictNonEmptyString(const json::Object& object, std::string_view name) {
  std::string value = trimmedString(object.find(name));
  if (value.empty()) return std::nullopt;
  return value;
}

// Success has three shapes: no id members at all leaves every flag false, two blank ids set
// Tombstone, and two equal non-empty ids set Bound. Bound and Tombstone are never set together.
Result<strictPublishedPythonOutput> parseStrictPublishedPythonOutput(const json::Object& output) {
  auto top = strictOptionalString(&output, "dsId");
  if (!top) return fail(top.error());
  const json::Value* sourceValue = output.find("dataSource");
  // A `dataSource` of JSON null is refused here, although the lenient readers treat it as absent.
  if (sourceValue != nullptr && !sourceValue->isObject()) return fail(Error("dataSource 不是完整对象"));
  const json::Object* source = sourceValue != nullptr ? &sourceValue->asObject() : nullptr;
  auto inner = strictOptionalString(source, "dsId");
  if (!inner) return fail(inner.error());
  // Presence is compared before value, so a lone top-level "d1" fails although
  // pythonOutputDatasetID would accept it.
  if (top->present != inner->present) return fail(Error("顶层与 dataSource.dsId 必须同时显式存在"));

  const json::Value* created = source != nullptr ? source->find("created") : nullptr;
  strictPublishedPythonOutput out;
  if (!top->present) {
    // Absent or false passes. A true flag, or a non-boolean such as "false" in quotes, contradicts
    // an output that names no dataset.
    if (created != nullptr && !(created->isBool() && !created->asBool())) {
      return fail(Error("缺少 dsId 时 created 必须缺省或为 false"));
    }
    return out;
  }
  if (top->value != inner->value) {
    return fail(errorf("顶层 dsId=%q 与 dataSource.dsId=%q 不一致", top->value, inner->value));
  }
  if (top->value.empty()) {
    // A blank id alone is not enough: the ids "" and "" need a boolean created=false beside them
    // to be read as a tombstone.
    if (created == nullptr || !created->isBool() || created->asBool()) {
      return fail(Error("空绑定必须显式声明 created=false"));
    }
    out.Tombstone = true;
    return out;
  }
  if (created == nullptr || !created->isBool()) return fail(Error("非空绑定缺少显式 bool created"));
  out.DSID = top->value;
  out.Bound = true;
  out.Created = created->asBool();
  return out;
}

Result<std::map<std::string, strictPublishedPythonOutput>> parseStrictPublishedPythonOutputs(
    const json::Object& record) {
  const json::Value* definition = record.find("processDefinitionJson");
  // Checked by hand because processDefinitionTasks would turn a missing definition into an empty
  // list, which would read as proof that nothing is bound.
  if (definition == nullptr || !definition->isObject()) {
    return fail(Error("published definition 缺少完整 processDefinitionJson"));
  }
  const json::Value* tasks = definition->get("tasks");
  if (tasks == nullptr || !tasks->isArray()) return fail(Error("published definition 缺少完整 tasks 数组"));

  std::map<std::string, strictPublishedPythonOutput> outputs;
  std::set<std::string> taskIDs;
  const json::Array& list = tasks->asArray();
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].isObject()) return fail(errorf("published tasks[%d] 不是完整对象", i));
    const json::Object& task = list[i].asObject();
    std::optional<std::string> taskID = strictNonEmptyString(task, "id");
    if (!taskID) return fail(errorf("published tasks[%d] 缺少字符串 id", i));
    // Results are keyed by task and slot id, so a repeated task could silently overwrite the
    // outputs of the first.
    if (!taskIDs.insert(*taskID).second) return fail(errorf("published definition 存在重复 task id=%s", *taskID));
    std::optional<std::string> type = strictNonEmptyString(task, "type");
    if (!type) return fail(errorf("published task=%s 缺少字符串 type", *taskID));
    // Other task types are skipped only after their id and type have been checked, so an
    // incomplete task of any kind fails the read.
    if (str::toUpper(*type) != kPythonTaskType) continue;

    const json::Value* params = task.find("params");
    if (params == nullptr || !params->isObject()) {
      return fail(errorf("published Python task=%s 缺少完整 params", *taskID));
    }
    const json::Value* declared = params->get("outputDatasets");
    if (declared == nullptr || !declared->isArray()) {
      return fail(errorf("published Python task=%s 缺少完整 outputDatasets", *taskID));
    }
    // Kept per task: the same slot id in two tasks is fine because the binding key includes the
    // task id.
    std::set<std::string> slots;
    const json::Array& items = declared->asArray();
    for (size_t j = 0; j < items.size(); ++j) {
      if (!items[j].isObject()) return fail(errorf("published Python task=%s output[%d] 不是完整对象", *taskID, j));
      std::optional<std::string> slot = strictNonEmptyString(items[j].asObject(), "id");
      if (!slot) return fail(errorf("published Python task=%s output[%d] 缺少字符串 slot id", *taskID, j));
      if (!slots.insert(*slot).second) {
        return fail(errorf("published Python task=%s 存在重复 slot id=%s", *taskID, *slot));
      }
      auto parsed = parseStrictPublishedPythonOutput(items[j].asObject());
      if (!parsed) return fail(errorf("published Python task=%s slot=%s: %w", *taskID, *slot, parsed.error()));
      outputs[pythonOutputBindingKey(*taskID, *slot)] = *parsed;
    }
  }
  return outputs;
}

}  // namespace pivrawf::bindings
