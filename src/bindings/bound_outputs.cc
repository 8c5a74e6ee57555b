/*
 * Decides whether the datasets claimed by Python outputs can be accepted, and gives accepted
 * outputs the directory the dataset really has. The main walk resolves each bound output to a
 * dataset id, fetches the detail through a map shared by the whole walk, and passes it to the
 * type, identity and lineage checks; the directory is then resolved, compared and written back.
 * Two policies built over the workspace state soften two outcomes, a dataset that is not found and
 * a detail without producers. Other functions work from the task JSON alone: they check
 * definitions before a save and collect slot keys or detail paths.
 */
#include "bindings/bound_outputs.h"

#include <map>

#include "base/format.h"
#include "base/strings.h"
#include "bindings/output_binding.h"
#include "clifetch/envelope.h"
#include "clifetch/errors.h"
#include "wfexport/python_task.h"
#include "wfmodel/merge.h"

namespace pivrawf::bindings {

namespace {

// Both constants are upper case because the detail's values are upper-cased before the comparison;
// a lower-case letter here would never match.
constexpr std::string_view kOfflineDevResourceType = "DATA_SET_OFFLINE_DEV";
constexpr std::string_view kMasterFlowDisplayType = "MASTER_FLOW";

// Null, a value of another type and a blank string all come out as "", so callers need one test
// for "not given". For example " ds1 " gives "ds1", while the number 5 gives "".
std::string trimmedString(const json::Value* v) {
  return v != nullptr && v->isString() ? str::trimSpace(v->asString()) : std::string();
}

std::string trimmedMember(const json::Object& o, std::string_view key) { return trimmedString(o.find(key)); }

// The result points into `o`, so it must not be kept once `o` is changed or gone.
const json::Object* objectMember(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  return v != nullptr && v->isObject() ? &v->asObject() : nullptr;
}

// The object is static so that a reference to it stays valid after the call; a local one would
// dangle in taskParams and checkDirectoryConsistency.
const json::Object& emptyObject() {
  static const json::Object empty;
  return empty;
}

const json::Object& taskParams(const json::Value& task) {
  const json::Value* params = task.get("params");
  return params != nullptr && params->isObject() ? params->asObject() : emptyObject();
}

// Returns the array inside `task`, not a copy, because the walk writes directories through it.
// Null means there is nothing to walk: params is missing or no object, or outputDatasets is no
// array.
json::Array* mutableOutputs(json::Value& task) {
  json::Value* params = task.get("params");
  if (params == nullptr || !params->isObject()) return nullptr;
  json::Value* outputs = params->get("outputDatasets");
  return outputs != nullptr && outputs->isArray() ? &outputs->asArray() : nullptr;
}

// The dataset id of an output without the conflict test: the top-level
// dsId, else dataSource.dsId.
std::string boundDatasetID(const json::Object& output) {
  // The top-level id wins without a complaint: dsId "a" with dataSource.dsId "b" gives "a". A
  // blank top-level id counts as absent and falls through to dataSource.
  std::string top = trimmedMember(output, "dsId");
  if (!top.empty()) return top;
  const json::Object* source = objectMember(output, "dataSource");
  return source != nullptr ? trimmedMember(*source, "dsId") : std::string();
}

// Only a JSON true counts. A missing dataSource, a missing member or the string "true" all mean
// not created.
bool outputCreated(const json::Object& output) {
  const json::Object* source = objectMember(output, "dataSource");
  const json::Value* created = source != nullptr ? source->find("created") : nullptr;
  return created != nullptr && created->isBool() && created->asBool();
}

// The first producer of the detail that names `workflowID`, or null; sets
// `listed` when the producer list is not empty.
const json::Object* producerOf(const json::Object& detail, std::string_view workflowID, bool& listed) {
  // `listed` separates two cases that both return null: no producers recorded at all, and
  // producers recorded but none for this workflow. The lineage check answers them differently.
  listed = false;
  const json::Object* model = objectMember(detail, "model");
  const json::Value* producers = model != nullptr ? model->find("masterFlowSetting") : nullptr;
  if (producers == nullptr || !producers->isArray() || producers->asArray().empty()) return nullptr;
  listed = true;
  // The first entry for the workflow decides; a later entry for the same workflow is not
  // consulted, even if its task or slot would fit better. Entries that are not objects are
  // skipped.
  for (const json::Value& p : producers->asArray()) {
    if (p.isObject() && trimmedMember(p.asObject(), "masterFlowId") == workflowID) return &p.asObject();
  }
  return nullptr;
}

// The directory members of an output (and of its dataSource) must agree
// with the dataset's directory where they are given.
Error checkDirectoryConsistency(const std::string& context, const json::Object& output,
                                const datasetDirectory& dir) {
  const json::Object* source = objectMember(output, "dataSource");
  // With the empty object standing in for a missing dataSource, its lookups yield nothing and the
  // tables below need no special case.
  const json::Object& ds = source != nullptr ? *source : emptyObject();
  struct Member {
    const char* name;
    const json::Object* holder;
    const char* key;
  };
  for (const Member& m : {Member{"parentDirId", &output, "parentDirId"},
                          Member{"dataSource.parentDirId", &ds, "parentDirId"}}) {
    std::string v = trimmedMember(*m.holder, m.key);
    // A blank member makes no claim and passes. With the dataset in dir-sales, a top-level
    // parentDirId of "" passes, but a dataSource.parentDirId of "dir-old" fails and is reported
    // under that name.
    if (!v.empty() && v != dir.ID) {
      return errorf("[output_binding.directory_conflict] %s dimension=directory: %s=%s 与数据集实际目录 %s 不一致",
                    context, m.name, v, dir.ID);
    }
  }
  for (const Member& m : {Member{"parentDirName", &output, "parentDirName"},
                          Member{"dataSource.parentDirName", &ds, "parentDirName"}}) {
    std::string v = trimmedMember(*m.holder, m.key);
    if (!v.empty() && v != dir.Name) {
      return errorf(
          "[output_binding.directory_conflict] %s dimension=directory: %s=%s 与数据集实际目录名 %s 不一致", context,
          m.name, v, dir.Name);
    }
  }
  for (const Member& m : {Member{"dirPath", &output, "dirPath"}, Member{"dataSource.dirPath", &ds, "dirPath"}}) {
    const json::Value* v = m.holder->find(m.key);
    // An empty array or a value that is no array counts as not given here; setDirectory later
    // replaces it. A non-empty path must match as a whole, not just in its last element.
    if (v == nullptr || !v->isArray() || v->asArray().empty()) continue;
    if (!json::jsonEquivalent(*v, json::Value(dir.DirPath))) {
      return errorf("[output_binding.directory_conflict] %s dimension=directory: %s 与数据集实际 dirPath 不一致",
                    context, m.name);
    }
  }
  return {};
}

void setDirectory(json::Object& o, const datasetDirectory& dir) {
  o.set("parentDirId", dir.ID);
  o.set("parentDirName", dir.Name);
  o.set("dirPath", json::Value(dir.DirPath));
}

}  // namespace

// The returned function holds `state` by reference, so the state must outlive it. In return,
// changes made to the state after this call are seen the next time the policy is asked.
outputBindingPolicy pendingOutputPolicyFromWorkspace(const wfmodel::WorkflowState& state) {
  return [&state](std::string_view taskID, std::string_view slotID, std::string_view dsID, bool created) {
    // An output already marked created is past the pending stage, so a missing dataset is not
    // excused for it, whatever the state records.
    if (created) return false;
    auto it = state.PendingPythonOutputIDs.find(pythonOutputBindingKey(taskID, slotID));
    return it != state.PendingPythonOutputIDs.end() && it->second == dsID;
  };
}

// Also holds `state` by reference, with the same lifetime rule as the pending policy. Here both
// ids are trimmed, so a recorded " ds1 " proves "ds1".
outputBindingPolicy instanceVerifiedOutputPolicyFromWorkspace(const wfmodel::WorkflowState& state) {
  return [&state](std::string_view taskID, std::string_view slotID, std::string_view dsID, bool created) {
    std::string id = str::trimSpace(dsID);
    // The empty id is refused first; otherwise a blank record would match a blank id and count as
    // proof.
    if (!created || id.empty()) return false;
    auto it = state.InstanceVerifiedPythonOutputIDs.find(pythonOutputBindingKey(taskID, slotID));
    return it != state.InstanceVerifiedPythonOutputIDs.end() && str::trimSpace(it->second) == id;
  };
}

Error validateUniquePythonOutputDatasetIDs(const json::Array& tasks) {
  // Maps a dataset id to the first "task/slot" that claimed it, across all Python tasks of the
  // definition.
  std::map<std::string, std::string> owners;
  for (const json::Value& task : tasks) {
    if (!isPythonTask(task)) continue;
    std::string taskID = trimmedID(task);
    const json::Array& outputs = pythonTaskOutputs(task);
    for (size_t i = 0; i < outputs.size(); ++i) {
      auto slot = pythonOutputSlotID(taskID, i, outputs[i]);
      if (!slot) return slot.error();
      // Unlike boundDatasetID, this lookup fails when the top-level id and the one in dataSource
      // conflict, so a conflict ends the check here.
      auto ds = pythonOutputDatasetID(outputs[i]);
      if (!ds) return ds.error();
      if (ds->empty()) continue;
      std::string owner = taskID + "/" + *slot;
      // emplace leaves an existing entry alone, so `it` names the earlier owner. If a/o1 claimed
      // ds1 and c/o2 claims it too, nothing is inserted, the owners differ and both appear in the
      // error. The same task and slot met twice is not reported here.
      auto [it, inserted] = owners.emplace(*ds, owner);
      if (!inserted && it->second != owner) {
        return errorf("[output_binding.duplicate_dataset] dsId=%s 同时绑定到 %s 和 %s；不同 Python 输出必须使用唯一数据集",
                      *ds, it->second, owner);
      }
    }
  }
  return {};
}

Error validatePythonOutputDefinitionContract(const json::Array& tasks) {
  for (const json::Value& task : tasks) {
    if (!isPythonTask(task)) continue;
    std::string taskID = trimmedID(task);
    const json::Object& params = taskParams(task);
    // Ids come before names and names before bindings, and every task passes all three before the
    // uniqueness check runs. A missing name in the last task is therefore reported ahead of a
    // duplicate dataset among earlier ones.
    if (Error e = wfexport::ValidatePythonOutputIDs(taskID, params)) return e;
    if (Error e = wfexport::ValidatePythonOutputNames(taskID, params)) return e;
    if (Error e = wfexport::ValidatePythonOutputBindings(taskID, params)) return e;
  }
  return validateUniquePythonOutputDatasetIDs(tasks);
}

Error validateAndNormalizeBoundPythonOutputsWithPolicies(clifetch::apiDoer& client, std::string_view workflowID,
                                                         json::Array& tasks, const outputBindingPolicy* pending,
                                                         const outputBindingPolicy* instanceVerified) {
  // Failures are kept as well as details, so an id that could not be fetched is not requested
  // again for the next output that uses it. The policies are still asked per output, since their
  // answer depends on the slot.
  std::map<std::string, Result<json::Object>> details;
  for (json::Value& task : tasks) {
    if (!isPythonTask(task)) continue;
    std::string taskID = trimmedID(task);
    json::Array* outputs = mutableOutputs(task);
    if (outputs == nullptr) continue;
    for (size_t i = 0; i < outputs->size(); ++i) {
      auto slot = pythonOutputSlotID(taskID, i, (*outputs)[i]);
      if (!slot) return slot.error();
      json::Object& output = (*outputs)[i].asObject();
      std::string dsID = boundDatasetID(output);
      // The slot id has been resolved by now, so a slot error is reported even for an output with
      // no dataset; the remaining checks are for bound outputs.
      if (dsID.empty()) continue;
      const bool created = outputCreated(output);
      std::string context = fmt::sprintf("workflow=%s task=%s slot=%s dsId=%s", workflowID, taskID, *slot, dsID);

      auto cached = details.find(dsID);
      if (cached == details.end()) {
        auto body = client.Do("GET", datasetDetailPath(dsID), "");
        Result<json::Object> fetched = body ? clifetch::extractAPIResponse(*body) : fail(body.error());
        // A body that arrived but cannot be unpacked ends the walk at once. It is not cached and
        // never reaches the pending policy, because a garbled answer does not show that the
        // dataset is missing.
        if (body && !fetched) {
          return errorf("[output_binding.physical_invalid_response] %s dimension=physical: 无法解析绑定数据集详情: %w",
                        context, fetched.error());
        }
        cached = details.emplace(dsID, std::move(fetched)).first;
      }
      if (!cached->second) {
        const Error& failure = cached->second.error();
        // The policy is asked only about a dataset that was not found; a permission or network
        // failure is never excused by it. On acceptance there is no detail to check, so the output
        // keeps its directory members as they are.
        if (isDatasetNotFoundError(failure, dsID) && pending != nullptr && (*pending)(taskID, *slot, dsID, created)) {
          continue;
        }
        return datasetBindingLookupError(context, dsID, failure);
      }
      const json::Object& detail = *cached->second;

      // Without an instance-verified policy the flag is false, which is the strict reading.
      outputBindingFlags flags{created, instanceVerified != nullptr && (*instanceVerified)(taskID, *slot, dsID, created)};
      if (Error e = validatePythonOutputBindingDetailWithPolicy(detail, workflowID, taskID, *slot, dsID,
                                                                trimmedMember(output, "outputDsName"), flags)) {
        // The detail check does not know the whole context, so it is put in front here. These
        // messages start with "workflow=..." and carry the bracketed code after it, unlike the
        // others from this walk.
        return errorf("%s: %w", context, e);
      }
      auto dir = authoritativeDatasetDirectory(detail);
      if (!dir) return errorf("[output_binding.directory_incomplete] %s dimension=directory: %w", context, dir.error());
      // This has to run before setDirectory, which overwrites the very members being compared; in
      // the other order a stale directory would go unnoticed.
      if (Error e = checkDirectoryConsistency(context, output, *dir)) return e;

      setDirectory(output, *dir);
      // The lookup comes after setDirectory has added members to `output`, so no pointer into the
      // object is held across those writes.
      json::Value* source = output.find("dataSource");
      // An output bound only by its top-level dsId gets a new dataSource here, holding just the
      // directory members; a dataSource that is no object is replaced in the same way.
      if (source == nullptr || !source->isObject()) source = &output.set("dataSource", json::Value::object());
      setDirectory(source->asObject(), *dir);
    }
  }
  return {};
}

Error validatePythonOutputBindingDetailWithPolicy(const json::Object& detail, std::string_view workflowID,
                                                  std::string_view taskID, std::string_view slotID,
                                                  std::string_view dsID, std::string_view outputDsName,
                                                  outputBindingFlags flags) {
  std::string resourceType = str::toUpper(trimmedMember(detail, "uniformResourceType"));
  std::string displayType = str::toUpper(trimmedMember(detail, "displayType"));
  if (resourceType != kOfflineDevResourceType || displayType != kMasterFlowDisplayType) {
    return errorf(
        "[output_binding.type_incompatible] dimension=type: 期望 uniformResourceType=DATA_SET_OFFLINE_DEV 且 "
        "displayType=MASTER_FLOW，实际为 %q/%q",
        resourceType, displayType);
  }
  // A detail that leaves out dsId passes, since the request path already named the dataset. One
  // that returns another id fails: asking for ds1 and getting ds9 is a slot mismatch.
  if (std::string got = trimmedMember(detail, "dsId"); !got.empty() && got != dsID) {
    return errorf("[output_binding.slot_identity_mismatch] dimension=slot: 请求 dsId=%s，详情返回 dsId=%s", dsID, got);
  }
  std::string name = trimmedMember(detail, "name");
  // The name is mandatory on both sides: a detail without a name fails, and so does a blank
  // outputDsName, because it cannot equal a non-empty name.
  if (name.empty() || name != str::trimSpace(outputDsName)) {
    return errorf("[output_binding.slot_identity_mismatch] dimension=slot: outputDsName=%q 与数据集实际名称 %q 不一致",
                  outputDsName, name);
  }

  bool listed = false;
  const json::Object* producer = producerOf(detail, workflowID, listed);
  if (!listed) {
    // Both flags are needed. Created alone is just the definition's own claim, and an instance
    // proof counts only for an output marked created.
    if (flags.Created && flags.InstanceVerified) return {};
    return Error("[output_binding.lineage_missing] dimension=lineage: 数据集详情缺少 producer masterFlowSetting");
  }
  if (producer == nullptr) {
    // Producers exist but none is this workflow. That is fine for an output bound to a dataset
    // made elsewhere, but contradicts one that claims the dataset was created here.
    if (!flags.Created) return {};
    return errorf("[output_binding.lineage_mismatch] dimension=lineage: Created=true 但 producer 不包含当前 workflow %s",
                  workflowID);
  }
  // Each key the producer carries must agree and absent ones are skipped, so an entry with nothing
  // but masterFlowId "rwf1" passes both loops.
  for (const char* key : {"taskId", "taskNodeId", "nodeId"}) {
    std::string v = trimmedMember(*producer, key);
    if (!v.empty() && v != taskID) {
      return errorf("[output_binding.lineage_mismatch] dimension=lineage: producer %s=%s 与 task=%s 不一致", key, v,
                    taskID);
    }
  }
  for (const char* key : {"outputId", "outputSlotId", "taskOutputId"}) {
    std::string v = trimmedMember(*producer, key);
    if (!v.empty() && v != slotID) {
      return errorf("[output_binding.slot_identity_mismatch] dimension=slot: producer %s=%s 与 slot=%s 不一致", key, v,
                    slotID);
    }
  }
  return {};
}

Result<datasetDirectory> authoritativeDatasetDirectory(const json::Object& detail) {
  const json::Value* path = detail.find("dirPath");
  if (path == nullptr || !path->isArray() || path->asArray().empty()) {
    return fail(Error("数据集详情缺少 dirPath，无法唯一确认目录"));
  }
  const json::Value& last = path->asArray().back();
  if (!last.isObject()) return fail(Error("数据集详情 dirPath 末项格式非法"));
  std::string lastID = trimmedMember(last.asObject(), "dirId");
  std::string lastName = trimmedMember(last.asObject(), "dirName");

  datasetDirectory dir;
  dir.ID = trimmedMember(detail, "parentDirId");
  dir.Name = trimmedMember(detail, "parentDirName");
  // The last path element fills in whichever parent member is blank; the comparison further down
  // then holds for that member by construction.
  if (dir.ID.empty()) dir.ID = lastID;
  if (dir.Name.empty()) dir.Name = lastName;
  // The last element needs its own id and name even when the parent members are complete, as
  // otherwise there is nothing to confirm them against.
  if (dir.ID.empty() || dir.Name.empty() || lastID.empty() || lastName.empty()) {
    return fail(Error("数据集详情目录缺少 parentDirId/parentDirName 或 dirPath 末项 id/name"));
  }
  // With parentDirId "dir-root" and a path ending in "dir-sales" neither is preferred; the detail
  // is refused.
  if (dir.ID != lastID || dir.Name != lastName) return fail(Error("数据集详情 parentDir 与 dirPath 末项不一致"));
  dir.DirPath = path->asArray();
  return dir;
}

Error datasetBindingLookupError(std::string_view context, std::string_view dsID, const Error& failure) {
  // Not found is tested first, so such a failure stays "physical" even if its text also contains
  // one of the permission words below.
  if (isDatasetNotFoundError(failure, dsID)) {
    return errorf("[output_binding.physical_not_found] %s dimension=physical: 数据集不存在: %w", context, failure);
  }
  std::string text = str::toLower(failure.message());
  // Either the HTTP status or the wording is enough, which also classes errors that carry no
  // status. The text is lower-cased first so that "Forbidden" matches.
  if (clifetch::HasHTTPStatus(failure, {401, 403}) || str::contains(text, "unauthorized") ||
      str::contains(text, "forbidden") || str::contains(text, "无权限") || str::contains(text, "没有权限")) {
    return errorf("[output_binding.permission_denied] %s dimension=permission: 无权访问绑定数据集: %w", context, failure);
  }
  return errorf("[output_binding.physical_lookup_failed] %s dimension=physical: 无法核验绑定数据集: %w", context,
                failure);
}

BindingKeySet saveCreateNewOutputSlots(const json::Object& saveParam, const wfmodel::WorkflowState* state) {
  BindingKeySet keys;
  for (const json::Value& task : processDefinitionTasks(saveParam)) {
    if (!isPythonTask(task)) continue;
    std::string taskID = trimmedID(task);
    for (const json::Value& output : pythonTaskOutputs(task)) {
      if (!output.isObject()) continue;
      std::string slot = trimmedID(output);
      // Without a slot id no key can be built, so the output is left out even though it may have
      // no dataset.
      if (slot.empty()) continue;
      auto ds = pythonOutputDatasetID(output);
      if (!ds) continue;
      std::string key = pythonOutputBindingKey(taskID, slot);
      bool pending = false;
      if (state != nullptr) {
        auto it = state->PendingPythonOutputIDs.find(key);
        // The recorded id must be the one the output carries now. If the state holds ds-tmp-old
        // but the output says ds-tmp-2, the output has moved to another dataset and is not listed.
        pending = it != state->PendingPythonOutputIDs.end() && it->second == *ds;
      }
      if (ds->empty() || pending) keys.insert(std::move(key));
    }
  }
  return keys;
}

// Dataset detail paths of everything the output and release checks look
// up in `tasks`: bound Python outputs, Dataset nodes, dataset-sourced
// parameter assignments.
std::vector<std::string> checkedDatasetPaths(const json::Array& tasks) {
  std::vector<std::string> paths;
  // Null, non-string and blank values are dropped, so the callers below can pass lookups straight
  // in. Paths are not made unique: an output with the same id in dsId and dataSource.dsId adds its
  // path twice.
  auto add = [&](const json::Value* v) {
    if (v == nullptr || !v->isString()) return;
    std::string id = str::trimSpace(v->asString());
    if (!id.empty()) paths.push_back(datasetDetailPath(id));
  };
  for (const json::Value& task : tasks) {
    if (!task.isObject()) continue;
    std::string type = str::toUpper(str::trimSpace(task.getString("type")));
    const json::Value* params = task.get("params");
    if (params == nullptr || !params->isObject()) continue;
    if (isPythonTask(task)) {
      for (const json::Value& output : pythonTaskOutputs(task)) {
        add(output.get("dsId"));
        if (const json::Value* source = output.get("dataSource")) add(source->get("dsId"));
      }
    } else if (type == "DATASET") {
      // Dataset nodes keep the id under datasetId, whereas parameter assignments use dsId and
      // count only when their dataSourceType is DATASET.
      add(params->get("datasetId"));
    } else if (type == "PARAMETER_ASSIGNMENT" && str::toUpper(str::trimSpace(params->getString("dataSourceType"))) == "DATASET") {
      add(params->get("dsId"));
    }
  }
  return paths;
}

}  // namespace pivrawf::bindings
