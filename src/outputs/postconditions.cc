// This file implements the output postconditions of a run (see
// postconditions.h).
#include "outputs/postconditions.h"

#include <algorithm>
#include <set>
#include <thread>

#include "base/digest.h"
#include "base/format.h"
#include "base/strings.h"
#include "bindings/bound_outputs.h"
#include "clifetch/envelope.h"
#include "clifetch/errors.h"

namespace pivrawf::outputs {

namespace {

// Records before a run what its Python output slots are to produce, and checks afterwards that
// this very instance produced it. Freezing reads the workflow, compares its slots with the local
// export and notes a binding mode and, for updates, a token of the dataset's present state.
// Capability decisions then tell whether the run mode supports those bindings. After the run,
// verification compares a fresh definition, the dataset details and the instance's evidence with
// the frozen list, and repeats while the error is marked retryable. Freezing has to come before
// the run, or the baseline token could already contain the update.
constexpr std::string_view kAlternative = "改为完整工作流运行并使用 --wait；完成后执行 fresh output readback";
// The order is a priority, and the member's name becomes part of the token. Baseline and readback
// tokens are comparable only because both use this one list.
constexpr const char* kTokenMembers[] = {"commitToken", "versionId", "version", "updateTime", "updatedAt",
                                         "lastModifiedTime"};

// Null, objects and arrays give an empty string, so callers cannot tell them from a missing
// member.
std::string textOf(const json::Value* v) {
  if (v == nullptr) return "";
  if (v->isString()) return v->asString();
  if (v->isNumber()) return v->numberText();
  if (v->isBool()) return v->asBool() ? "true" : "false";
  return "";
}

// The result points into o and is valid only as long as o is.
const json::Object* objectMember(const json::Value& o, std::string_view key) {
  const json::Value* v = o.get(key);
  return v != nullptr && v->isObject() ? &v->asObject() : nullptr;
}

// A blank member counts as missing, so the nested dataSource is asked next.
std::string firstNonBlankMember(const json::Value& output, std::string_view key) {
  std::string v = str::trimSpace(output.getString(key));
  if (!v.empty()) return v;
  if (const json::Object* ds = objectMember(output, "dataSource")) return str::trimSpace(ds->getString(key));
  return "";
}

// Unlike firstNonBlankMember, this skips only missing and null members, so an empty array counts
// as present. All keys are tried on the output itself before dataSource is asked.
json::Value firstPresent(const json::Value& output, std::initializer_list<const char*> keys) {
  for (const char* k : keys) {
    if (const json::Value* v = output.get(k); v != nullptr && !v->isNull()) return *v;
  }
  if (const json::Value* ds = output.get("dataSource")) {
    for (const char* k : keys) {
      if (const json::Value* v = ds->get(k); v != nullptr && !v->isNull()) return *v;
    }
  }
  return json::Value();
}

// A missing key and an empty value look the same to callers.
std::string mapValue(const std::map<std::string, std::string>& m, const std::string& key) {
  auto it = m.find(key);
  return it == m.end() ? "" : it->second;
}

}  // namespace

// Optional members are left out when empty. baselineDataToken thus appears only for updates, the
// one mode for which freezing reads it.
json::Value postconditionJSON(const outputPostcondition& pc) {
  json::Object o = json::Object::record();
  o.set("taskId", pc.TaskID);
  o.set("taskName", pc.TaskName);
  o.set("slotId", pc.SlotID);
  o.set("outputName", pc.OutputName);
  o.set("bindingMode", pc.BindingMode);
  if (!pc.ExpectedDSID.empty()) o.set("expectedDsId", pc.ExpectedDSID);
  if (!pc.ParentDirID.empty()) o.set("parentDirId", pc.ParentDirID);
  if (!pc.UpdateMode.empty()) o.set("updateMode", pc.UpdateMode);
  if (!pc.PrimaryKeys.isNull()) o.set("primaryKeys", pc.PrimaryKeys);
  if (!pc.BaselineDataToken.empty()) o.set("baselineDataToken", pc.BaselineDataToken);
  if (pc.AllowMissingProducer) o.set("allowMissingProducer", true);
  return json::Value(std::move(o));
}

json::Value outputCapabilityDecision::toJSON() const {
  json::Object o = json::Object::record();
  o.set("matrixVersion", MatrixVersion);
  o.set("source", Source);
  o.set("runMode", RunMode);
  o.set("bindingMode", BindingMode);
  o.set("decision", Decision);
  if (!Alternative.empty()) o.set("alternative", Alternative);
  return json::Value(std::move(o));
}

// Errors are passed on without added context, since callers put their own prefix on them or
// inspect the HTTP status.
Result<json::Object> fetchDatasetDetail(clifetch::apiDoer& client, std::string_view dsID) {
  auto body = client.Do("GET", bindings::datasetDetailPath(dsID), "");
  if (!body) return fail(body.error());
  return clifetch::extractAPIResponse(*body);
}

// A detail with version 3 and neither commitToken nor versionId gives "version:3".
std::string datasetCommitToken(const json::Object& detail) {
  for (const char* key : kTokenMembers) {
    std::string v = textOf(detail.find(key));
    if (!v.empty()) return std::string(key) + ":" + v;
  }
  // With none of those members present, the encoded detail is hashed, so a change in its content
  // shows as a new token.
  json::EncodeOptions compact;
  compact.sortRecords = true;
  return "sha256:" + digest::sha256Hex(json::encode(json::Value(detail), compact), 12);
}

// Case and outer blanks do not matter: " succeeded " is SUCCESS. A status in neither set, such as
// RUNNING, is UNKNOWN. The returned view points at a literal, so it outlives the argument.
std::string_view outputCompletionStatusClass(std::string_view status) {
  static const std::set<std::string, std::less<>> success = {"SUCCESS", "UPDATED", "SUCCEEDED", "COMMITTED",
                                                             "REGISTERED"};
  static const std::set<std::string, std::less<>> failure = {"STOP",    "ERROR",    "FAILED",    "KILLED",
                                                             "FAILURE", "STOPPED",  "TIMEOUT",   "CANCELED",
                                                             "TIMED_OUT", "CANCELLED"};
  std::string s = str::toUpper(str::trimSpace(status));
  if (success.count(s) > 0) return "SUCCESS";
  if (failure.count(s) > 0) return "FAILURE";
  return "UNKNOWN";
}

// Evidence for another dataset proves nothing, and a failure status rules out proof whatever the
// token says. A success status is enough without a token. An unknown status needs a token that is
// not empty and equals the one read back, so two empty tokens prove nothing.
bool instanceOutputCompletionProves(std::string_view evidenceDSID, std::string_view evidenceToken,
                                    std::string_view evidenceStatus, std::string_view dsID,
                                    std::string_view readbackToken) {
  if (str::trimSpace(evidenceDSID) != str::trimSpace(dsID)) return false;
  std::string_view cls = outputCompletionStatusClass(evidenceStatus);
  if (cls == "FAILURE") return false;
  if (cls == "SUCCESS") return true;
  return !evidenceToken.empty() && evidenceToken == readbackToken;
}

// The comparison runs both ways: the first loop finds tasks and slots the local export lacks, the
// two loops after it find those the server lacks. The first mismatch is returned.
Error validatePythonTaskSlotIdentity(const json::Array& tasks, const bindings::BindingKeySet& localTaskIDs,
                                     const bindings::BindingKeySet& localKeys, std::string_view workflowID) {
  bindings::BindingKeySet seenTasks, seenKeys;
  for (const json::Value& task : tasks) {
    if (!bindings::isPythonTask(task)) continue;
    std::string taskID = bindings::trimmedID(task);
    if (localTaskIDs.count(taskID) == 0) {
      return errorf("[output_binding.provenance_mismatch] 服务端 Python task=%q 不在本地导出定义中；请重新执行 pivrawf edit %s",
                    taskID, workflowID);
    }
    seenTasks.insert(taskID);
    const json::Array& outs = bindings::pythonTaskOutputs(task);
    for (size_t i = 0; i < outs.size(); ++i) {
      // Entries that are not objects are skipped, but i still counts them, so the index passed on
      // remains the position in the list.
      if (!outs[i].isObject()) continue;
      auto slot = bindings::pythonOutputSlotID(taskID, i, outs[i]);
      if (!slot) return slot.error();
      std::string key = bindings::pythonOutputBindingKey(taskID, *slot);
      if (localKeys.count(key) == 0) {
        return errorf("[output_binding.provenance_mismatch] 服务端 task=%s slot=%s 不在本地导出定义中；请重新执行 pivrawf edit %s",
                      taskID, *slot, workflowID);
      }
      seenKeys.insert(key);
    }
  }
  for (const std::string& id : localTaskIDs) {
    if (seenTasks.count(id) == 0) {
      return errorf("[output_binding.provenance_mismatch] 本地 Python task=%s 未出现在服务端执行定义中；请重新执行 pivrawf edit %s",
                    id, workflowID);
    }
  }
  for (const std::string& key : localKeys) {
    if (seenKeys.count(key) == 0) {
      auto [task, slot] = bindings::splitPythonOutputBindingKey(key);
      return errorf("[output_binding.provenance_mismatch] 本地 task=%s slot=%s 未出现在服务端执行定义中；请重新执行 pivrawf edit %s",
                    task, slot, workflowID);
    }
  }
  return {};
}

Result<FrozenOutputs> freezeWorkflowOutputPostconditions(clifetch::apiDoer& client, const FreezeInput& in) {
  auto body = client.Do("GET", clifetch::workflowSelectPath(in.workflowID), "");
  if (!body) return fail(errorf("冻结输出后置条件失败: %w", body.error()));
  auto record = clifetch::extractAPIResponse(*body);
  if (!record) return fail(errorf("冻结输出后置条件失败: %w", record.error()));
  // An answer for another workflow must not be frozen, so the identity is checked before the tasks
  // are read.
  if (Error e = clifetch::requireWorkflowIdentity(textOf(record->find("processDefinitionId")), in.workflowID,
                                                  "run output preflight")) {
    return fail(errorf("冻结输出后置条件的响应身份无效: %w", e));
  }
  return freezeWorkflowOutputPostconditionsFromTasks(client, in, *record, bindings::processDefinitionTasks(*record));
}

Result<FrozenOutputs> freezeWorkflowOutputPostconditionsFromTasks(clifetch::apiDoer& client, const FreezeInput& in,
                                                                  const json::Object& definition,
                                                                  const json::Array& tasks) {
  // Both checks look only at the tasks and local keys, so a mismatch is reported before any
  // dataset is requested.
  if (Error e = bindings::validateUniquePythonOutputDatasetIDs(tasks)) return fail(e);
  if (Error e = validatePythonTaskSlotIdentity(tasks, in.localTaskIDs, in.localKeys, in.workflowID)) return fail(e);
  FrozenOutputs out;
  // An empty node selects all Python tasks; a name also makes this a task-only run for the
  // capability decisions below.
  std::string node = str::trimSpace(in.nodeName);
  for (const json::Value& task : tasks) {
    if (!bindings::isPythonTask(task)) continue;
    if (!node.empty() && str::trimSpace(task.getString("name")) != node) continue;
    std::string taskID = bindings::trimmedID(task);
    const json::Array& outs = bindings::pythonTaskOutputs(task);
    for (size_t i = 0; i < outs.size(); ++i) {
      const json::Value& output = outs[i];
      if (!output.isObject()) continue;
      // findFreshOutput reads the slot id by the same rule, id before slotId. The two have to
      // agree, or verification would not find the slot again.
      std::string slot = str::trimSpace(output.getString("id"));
      if (slot.empty()) slot = str::trimSpace(output.getString("slotId"));
      if (slot.empty()) return fail(errorf("[output_contract.slot_missing] task=%s output[%d] 缺少稳定 slot id", taskID, i));
      auto dsID = bindings::pythonOutputDatasetID(output);
      if (!dsID) return fail(dsID.error());
      std::string key = bindings::pythonOutputBindingKey(taskID, slot);
      std::string pending = in.state ? mapValue(in.state->PendingPythonOutputIDs, key) : "";
      std::string verified = in.state ? mapValue(in.state->InstanceVerifiedPythonOutputIDs, key) : "";

      outputPostcondition pc;
      pc.TaskID = taskID;
      pc.TaskName = str::trimSpace(task.getString("name"));
      pc.SlotID = slot;
      pc.OutputName = str::trimSpace(output.getString("outputDsName"));
      // A dataset id that the state still lists as pending for this slot counts as not created
      // yet: id 77 with pending 77 is CREATE_NEW, and verification then expects 77 to be replaced.
      // Id 77 with no pending entry is UPDATE_EXISTING.
      pc.BindingMode = dsID->empty() || *dsID == pending ? "CREATE_NEW" : "UPDATE_EXISTING";
      pc.ExpectedDSID = *dsID;
      pc.ParentDirID = firstNonBlankMember(output, "parentDirId");
      pc.UpdateMode = str::toUpper(firstNonBlankMember(output, "updateMode"));
      pc.PrimaryKeys = firstPresent(output, {"primaryKeys", "primaryKey"});
      // This needs both the local state's record that the instance verified this dataset and the
      // output's own created flag; an unreadable flag counts as false.
      pc.AllowMissingProducer =
          !dsID->empty() && *dsID == verified && bindings::pythonOutputCreated(output).value_or(false);
      // An update without a readable baseline stops the freeze, because verification could not
      // tell it from a run that changed nothing.
      if (pc.BindingMode == "UPDATE_EXISTING") {
        auto detail = fetchDatasetDetail(client, *dsID);
        if (!detail) {
          return fail(errorf("[output_contract.baseline_unavailable] task=%s slot=%s dsId=%s: %w", taskID, slot, *dsID,
                             detail.error()));
        }
        pc.BaselineDataToken = datasetCommitToken(*detail);
      }
      out.postconditions.push_back(std::move(pc));
    }
  }
  out.decisions = outputCapabilityDecisions(definition, out.postconditions, !node.empty(),
                                            in.taskOnlyCreateNewCapability);
  return out;
}

std::vector<outputCapabilityDecision> outputCapabilityDecisions(const json::Object& definition,
                                                                const std::vector<outputPostcondition>& pcs,
                                                                bool taskOnly, std::string_view envCapability) {
  std::vector<outputCapabilityDecision> out;
  std::set<std::string> decided;
  std::string runMode = taskOnly ? "TASK_ONLY" : "FULL";
  for (const outputPostcondition& pc : pcs) {
    // One decision per binding mode is enough, since the run mode is the same for all slots. They
    // keep the order in which the modes first appear.
    if (!decided.insert(pc.BindingMode).second) continue;
    outputCapabilityDecision d;
    d.RunMode = runMode;
    d.BindingMode = pc.BindingMode;
    d.Decision = "SUPPORTED";
    d.Source = "builtin:release-8.2.0-v1";
    // The other combinations keep the built-in SUPPORTED.
    if (taskOnly && pc.BindingMode == "CREATE_NEW") {
      // Any value other than these two words is ignored and leaves the decision UNKNOWN.
      std::string env = str::toUpper(str::trimSpace(envCapability));
      if (env == "SUPPORTED" || env == "UNSUPPORTED") {
        d.Decision = env;
        d.Source = "env:PIVRAWF_TASK_ONLY_CREATE_NEW_CAPABILITY";
      } else {
        d.Decision = "UNKNOWN";
      }
      const json::Value* server = json::Value(definition).get("capabilities");
      for (const char* step : {"outputLifecycle", "taskOnly", "createNew"}) {
        server = server != nullptr ? server->get(step) : nullptr;
      }
      if (server != nullptr && server->isBool()) {
        d.Decision = server->asBool() ? "SUPPORTED" : "UNSUPPORTED";
        d.Source = "server:capabilities.outputLifecycle.taskOnly.createNew";
      }
    }
    // UNKNOWN gets the alternative too, because enforceOutputCapabilities blocks it just like
    // UNSUPPORTED.
    if (d.Decision != "SUPPORTED") d.Alternative = std::string(kAlternative);
    out.push_back(std::move(d));
  }
  return out;
}

// Only the first unsupported decision is reported, with its value in the code, as in
// [output_capability.unknown].
Error enforceOutputCapabilities(const std::vector<outputCapabilityDecision>& decisions) {
  for (const outputCapabilityDecision& d : decisions) {
    if (d.Decision == "SUPPORTED") continue;
    return errorf("[output_capability.%s] %s + %s capability=%s source=%s；%s", str::toLower(d.Decision), d.RunMode,
                  d.BindingMode, d.Decision, d.Source, d.Alternative);
  }
  return {};
}

json::Value outputContractPlanImpact(const std::vector<outputPostcondition>& pcs,
                                     const std::vector<outputCapabilityDecision>& decisions,
                                     int64_t registrationTimeoutSeconds) {
  std::vector<outputPostcondition> sorted = pcs;
  // Sorting a copy leaves the caller's list alone. Keys are joined text, so task 1 slot 23 and
  // task 12 slot 3 both give 123; the stable sort keeps such ties in input order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const outputPostcondition& a, const outputPostcondition& b) {
    return a.TaskID + a.SlotID < b.TaskID + b.SlotID;
  });
  json::Array list, caps;
  for (const outputPostcondition& pc : sorted) list.push_back(postconditionJSON(pc));
  for (const outputCapabilityDecision& d : decisions) caps.push_back(d.toJSON());
  json::Object o;
  o.set("outputPostconditions", json::Value(std::move(list)));
  o.set("outputCapabilities", json::Value(std::move(caps)));
  o.set("registrationTimeoutSeconds", json::Value::fromInt(registrationTimeoutSeconds));
  return json::Value(std::move(o));
}

// ---- Verification ----

bool isRetryableOutputPostconditionError(const Error& err) {
  // Retrying depends on the payload type, not on the message, so an error has to be built with one
  // of these payloads to be tried again.
  return err.find<retryableOutputReadbackError>() != nullptr ||
         err.find<retryableOutputPostconditionError>() != nullptr;
}

// Tells errors that another attempt cannot cure from those it might. A 503 gives false unless its
// text holds one of the words below.
bool isDeterministicOutputReadbackError(const Error& err, bool datasetLookup) {
  if (err.ok()) return false;
  std::string text = str::toLower(err.message());
  // A dataset may become visible only some time after its registration, so not found is left open
  // here. This has to precede the status list, which contains 404: the same 404 gives true when
  // datasetLookup is false.
  if (datasetLookup && (clifetch::HasHTTPStatus(err, {404}) || str::contains(text, "not found") ||
                        str::contains(text, "不存在"))) {
    return false;
  }
  if (clifetch::HasHTTPStatus(err, {400, 401, 403, 404, 405, 409, 422})) return true;
  for (const char* word : {"unauthorized", "forbidden", "permission denied", "无权限", "没有权限", "无法解析 json 响应"}) {
    if (str::contains(text, word)) return true;
  }
  return false;
}

namespace {

// The workflow itself should exist by now, so a 404 is final here. Other failures keep their text
// and gain the retryable payload.
Error readbackFailure(Error e) {
  if (isDeterministicOutputReadbackError(e, false)) return e;
  std::string text = e.message();
  return Error::withPayload(retryableOutputReadbackError{}, text, e);
}

// Where the fresh definition keeps one slot.
const json::Value* findFreshOutput(const json::Array& tasks, const outputPostcondition& pc) {
  // The result points into tasks, so the fresh definition has to stay alive while it is used. Null
  // means that the task or the slot is gone.
  for (const json::Value& task : tasks) {
    if (!bindings::isPythonTask(task) || bindings::trimmedID(task) != pc.TaskID) continue;
    for (const json::Value& output : bindings::pythonTaskOutputs(task)) {
      if (!output.isObject()) continue;
      std::string slot = str::trimSpace(output.getString("id"));
      if (slot.empty()) slot = str::trimSpace(output.getString("slotId"));
      if (slot == pc.SlotID) return &output;
    }
  }
  return nullptr;
}

}  // namespace

VerifyOutcome verifyWorkflowOutputPostconditionsOnce(clifetch::apiDoer& client, const VerifyInput& in) {
  auto body = client.Do("GET", clifetch::workflowSelectPath(in.workflowID), "");
  // Without a readable definition there is nothing to compare, so the outcome carries an error and
  // no report.
  if (!body) return {std::nullopt, readbackFailure(errorf("[output_contract.readback_failed] %w", body.error()))};
  auto record = clifetch::extractAPIResponse(*body);
  if (!record) return {std::nullopt, readbackFailure(errorf("[output_contract.readback_invalid] %w", record.error()))};
  if (Error e = clifetch::requireWorkflowIdentity(textOf(record->find("processDefinitionId")), in.workflowID,
                                                  "output postcondition fresh readback")) {
    // This error bypasses readbackFailure and carries no retryable payload, so the loop stops at
    // once.
    return {std::nullopt, errorf("[output_contract.readback_identity_invalid] %w", e)};
  }
  const json::Array& tasks = bindings::processDefinitionTasks(*record);

  json::Array outputs;
  std::vector<std::string> failures;
  std::set<std::string> codes;
  bool fatal = false, retryable = false;
  std::map<std::string, std::string> claimed;  // dataset id -> key

  for (const outputPostcondition& pc : in.postconditions) {
    std::string key = bindings::pythonOutputBindingKey(pc.TaskID, pc.SlotID);
    json::Object o = json::Object::record();
    o.set("taskId", pc.TaskID);
    o.set("taskName", pc.TaskName);
    o.set("slotId", pc.SlotID);
    o.set("outputName", pc.OutputName);
    o.set("bindingMode", pc.BindingMode);
    o.set("compute", "SUCCESS");
    // file keeps UNKNOWN, since no step below looks at files. The stages after it start as FAILURE
    // and change only once passed, so an early return leaves a truthful record.
    o.set("file", "UNKNOWN");
    o.set("discovery", "FAILURE");
    o.set("registerOrUpdate", "FAILURE");
    o.set("readback", "FAILURE");
    // Puts one failure into the list, the set of codes, the slot's record and one of the two flags
    // that decide on another attempt.
    auto failed = [&](std::string text, const char* code, bool isRetryable) {
      failures.push_back(pc.TaskID + "/" + pc.SlotID + text);
      codes.insert(code);
      o.set("errorCode", code);
      (isRetryable ? retryable : fatal) = true;
    };
    // The lambda is called on the spot, so a return ends the checks of this slot only; its record
    // is still added below and the loop goes on.
    [&] {
      bool create = pc.BindingMode == "CREATE_NEW";
      const json::Value* fresh = findFreshOutput(tasks, pc);
      if (fresh == nullptr) return failed(": slot missing", "OUTPUT_SLOT_IDENTITY_MISMATCH", false);
      auto dsID = bindings::pythonOutputDatasetID(*fresh);
      if (!dsID) return failed(": dsId missing", "OUTPUT_DATASET_NOT_REGISTERED", false);
      // A new dataset may not have been written into the definition yet, so that case is retried.
      // An update had its id before the run, so a missing one is final.
      if (dsID->empty()) return failed(": dsId missing", "OUTPUT_DATASET_NOT_REGISTERED", create);
      o.set("dsId", *dsID);
      std::string instanceDS = str::trimSpace(mapValue(in.registered, key));
      o.set("instanceDsId", instanceDS);
      if (instanceDS.empty() || instanceDS != *dsID) {
        // A retry helps only while the definition still shows the frozen id and the instance has
        // registered another: frozen 77, definition 77 and instance 91 may yet agree. Definition
        // 80 with instance 91 is final.
        bool again = !instanceDS.empty() && create && !pc.ExpectedDSID.empty() && *dsID == pc.ExpectedDSID;
        return failed(": instance output evidence mismatch", "OUTPUT_INSTANCE_EVIDENCE_MISMATCH", again);
      }
      // Two slots must not claim the same dataset; the later one in the list fails. Here fresh is
      // the insertion flag and hides the pointer above.
      if (auto [it, fresh] = claimed.emplace(*dsID, key); !fresh) {
        return failed(": duplicate dsId " + *dsID, "OUTPUT_DATASET_NOT_REGISTERED", false);
      }
      if (!create && *dsID != pc.ExpectedDSID) return failed(": dsId changed", "OUTPUT_UPDATE_NOT_COMMITTED", false);
      auto detail = fetchDatasetDetail(client, *dsID);
      if (!detail) {
        o.set("readbackError", detail.error().message());
        // Not found is final for an update, whose dataset was readable at freeze time, and open
        // for a new one. A 403 is final for both.
        bool final = isDeterministicOutputReadbackError(detail.error(), true) ||
                     (!create && bindings::isDatasetNotFoundError(detail.error(), *dsID));
        return failed(": dataset unreadable", "OUTPUT_DATASET_NOT_REGISTERED", !final);
      }
      o.set("discovery", "SUCCESS");
      // Set as soon as the detail is readable; the binding and directory checks below take it back
      // if the content does not fit.
      o.set("readback", "SUCCESS");
      bindings::outputBindingFlags flags{bindings::pythonOutputCreated(*fresh).value_or(false),
                                         pc.AllowMissingProducer};
      if (Error e = bindings::validatePythonOutputBindingDetailWithPolicy(*detail, in.workflowID, pc.TaskID, pc.SlotID,
                                                                         *dsID, pc.OutputName, flags)) {
        o.set("readback", "FAILURE");
        return failed(": " + e.message(), "OUTPUT_DATASET_NOT_REGISTERED", false);
      }
      if (!pc.ParentDirID.empty()) {
        o.set("expectedParentDirId", pc.ParentDirID);
        auto dir = bindings::authoritativeDatasetDirectory(*detail);
        if (!dir) {
          o.set("readback", "FAILURE");
          o.set("readbackError", dir.error().message());
          return failed(": dataset directory unreadable", "OUTPUT_DATASET_DIRECTORY_MISMATCH", false);
        }
        o.set("actualParentDirId", dir->ID);
        if (dir->ID != pc.ParentDirID) {
          o.set("readback", "FAILURE");
          return failed(": dataset directory mismatch", "OUTPUT_DATASET_DIRECTORY_MISMATCH", false);
        }
      }
      // Definition and instance agree by now, but still on the id frozen as pending, so the new
      // dataset has not replaced it yet.
      if (create && !pc.ExpectedDSID.empty() && *dsID == pc.ExpectedDSID) {
        return failed(": placeholder not rotated", "OUTPUT_DATASET_NOT_REGISTERED", true);
      }
      std::string token = datasetCommitToken(*detail);
      if (!create) {
        o.set("baselineDataToken", pc.BaselineDataToken);
        o.set("readbackDataToken", token);
        // An unchanged token may mean that the commit is not visible yet, so this is retried; it
        // becomes the final result once time runs out.
        if (token == pc.BaselineDataToken) return failed(": update no-op", "OUTPUT_UPDATE_NOT_COMMITTED", true);
      }
      auto ev = in.evidence.find(key);
      // A changed token shows only that somebody wrote to the dataset. The instance's own evidence
      // has to tie the write to this run, and without it the slot fails for good.
      bool proves = ev != in.evidence.end() &&
                    instanceOutputCompletionProves(ev->second.DSID, ev->second.CommitToken, ev->second.Status, *dsID,
                                                   token);
      if (!proves) {
        if (create) {
          return failed(": create-new registration cannot be attributed to completed instance",
                        "OUTPUT_REGISTRATION_ATTRIBUTION_MISSING", false);
        }
        return failed(": update commit cannot be attributed to completed instance", "OUTPUT_UPDATE_ATTRIBUTION_MISSING",
                      false);
      }
      o.set("instanceCommitToken", ev->second.CommitToken);
      o.set("instanceOutputStatus", ev->second.Status);
      // Reached only when no check above has returned, so this one member sums up the slot.
      o.set("registerOrUpdate", "SUCCESS");
    }();
    outputs.emplace_back(std::move(o));
  }

  json::Array failureList;
  for (const std::string& f : failures) failureList.emplace_back(f);
  json::Object report;
  // An empty list of postconditions counts as SUCCESS.
  report.set("businessResult", failures.empty() ? "SUCCESS" : "FAILURE");
  report.set("outputs", json::Value(std::move(outputs)));
  report.set("freshReadback", true);
  report.set("failures", json::Value(std::move(failureList)));
  if (failures.empty()) return {json::Value(std::move(report)), {}};
  // The set gives the codes sorted and without repeats, followed by the failures in slot order.
  std::string text = str::join(std::vector<std::string>(codes.begin(), codes.end()), ",") + ": " +
                     str::join(failures, "; ");
  // One final failure makes the whole result final, since another attempt could not clear it.
  Error err = retryable && !fatal ? Error::withPayload(retryableOutputPostconditionError{}, text) : Error(text);
  return {json::Value(std::move(report)), err};
}

VerifyOutcome verifyWorkflowOutputPostconditions(clifetch::apiDoer& client, const VerifyInput& in,
                                                 std::chrono::seconds timeout, std::chrono::milliseconds interval) {
  // Zero or a negative timeout means 60 seconds, not a single attempt.
  if (timeout.count() <= 0) timeout = std::chrono::seconds(60);
  // The steady clock keeps the deadline unaffected by changes to the system time.
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // At least one attempt is made, and each starts from a fresh definition. The deadline is
    // looked at between attempts and does not cut off a request in progress.
    VerifyOutcome outcome = verifyWorkflowOutputPostconditionsOnce(client, in);
    auto now = std::chrono::steady_clock::now();
    if (outcome.err.ok() || now >= deadline || !isRetryableOutputPostconditionError(outcome.err)) return outcome;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    // The wait is capped at the time left: with an interval of 5000 ms and 1200 ms to go it sleeps
    // 1200 ms, which leaves room for one last attempt at the deadline.
    std::this_thread::sleep_for(std::min(interval, left));
  }
}

}  // namespace pivrawf::outputs
