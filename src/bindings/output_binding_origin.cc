/*
 * Keeps the record of where each Python output's dataset id came from, and refuses operations that
 * this record does not support. The workspace state holds maps that share one binding key: ids
 * still pending, ids declared explicitly, ids verified by an instance, and ids not yet shown to be
 * in a published version. Classification sorts the outputs of a server record, probing datasets
 * where needed, and the refresh turns that into new pending and explicit maps. The gates compare
 * tasks or a published definition with the state and return an error on a mismatch. Functions that
 * write a workspace finish their checks first and save once at the end, so an early error leaves
 * the file as it was.
 */
#include "bindings/output_binding_origin.h"

#include "base/format.h"
#include "base/strings.h"
#include "clifetch/envelope.h"
#include "wfmodel/workspace.h"

namespace pivrawf::bindings {

namespace {

constexpr std::string_view kRefreshIdentityLabel = "output provenance refresh";

// Null means the key is absent, which callers need wherever an empty stored id has its own
// meaning. valueOf below merges the two cases. The pointer borrows from the map.
template <class V>
const V* lookup(const std::map<std::string, V>& m, const std::string& key) {
  auto it = m.find(key);
  return it == m.end() ? nullptr : &it->second;
}

// The value of a key, absent reading as empty.
std::string valueOf(const std::map<std::string, std::string>& m, const std::string& key) {
  const std::string* v = lookup(m, key);
  return v != nullptr ? *v : std::string();
}

// Fills the three maps in step. BoundCreated is false both for an explicit false and for a missing
// flag, and BoundHasCreated tells them apart: a missing flag gives false/false, an explicit false
// gives false/true.
void recordBound(outputBindingOrigins& origins, const std::string& key, const std::string& dsID,
                 std::optional<bool> created) {
  origins.Bound[key] = dsID;
  origins.BoundCreated[key] = created.value_or(false);
  origins.BoundHasCreated[key] = created.has_value();
}

// Loads the state of `dir` for recording a committed change of workflow
// `workflowID`.
Result<wfmodel::WorkflowState> loadStateOfCommittedWorkflow(const std::string& dir, std::string_view workflowID) {
  auto state = wfmodel::LoadWorkflowState(dir);
  if (!state) return fail(state.error());
  // Keeps a change made to one workflow from being written into the workspace of another. The ids
  // are compared as they stand, without trimming.
  if (state->ParentProcessID != workflowID) {
    return fail(errorf("工作区 workflow=%s 与已提交 workflow=%s 不一致", state->ParentProcessID, workflowID));
  }
  return state;
}

}  // namespace

// ---- Classification ----

Result<outputBindingOrigins> classifyPythonOutputBindingOrigins(clifetch::apiDoer& client,
                                                                const json::Object& record,
                                                                const BindingKeySet* awaiting) {
  // Each output lands in at most one group: Bound or Pending when it names a dataset, Tombstones
  // when it is explicitly unbound. The first malformed or conflicting output fails the whole
  // classification.
  outputBindingOrigins origins;
  // Shared by the whole walk, so two slots naming the same dataset cost one request once the
  // answer is decided.
  DatasetProbeCache cache;
  for (const json::Value& task : processDefinitionTasks(record)) {
    if (!isPythonTask(task)) continue;
    std::string taskID = trimmedID(task);
    const json::Array& outputs = pythonTaskOutputs(task);
    for (size_t i = 0; i < outputs.size(); ++i) {
      const json::Value& output = outputs[i];
      auto slot = pythonOutputSlotID(taskID, i, output);
      if (!slot) return fail(slot.error());
      auto dsID = pythonOutputDatasetID(output);
      if (!dsID) return fail(dsID.error());
      std::string key = pythonOutputBindingKey(taskID, *slot);
      if (dsID->empty()) {
        // An output that simply lacks an id is recorded nowhere.
        if (pythonOutputBindingTombstone(output)) origins.Tombstones.insert(key);
        continue;
      }
      const json::Value* source = output.get("dataSource");
      std::optional<bool> created = pythonOutputCreated(output);
      // These cases need no request. A `dataSource` object whose `created` is missing or false
      // does go on to the probe, because an empty optional does not equal true.
      if (source == nullptr || !source->isObject() || created == true) {
        recordBound(origins, key, *dsID, created);
        continue;
      }
      // Not marked as created by this output: a dataset that does not exist
      // yet is an id the platform allocated for a slot awaiting its first
      // run. An undecided probe counts as existing.
      auto [probe, err] = probeDataset(client, *dsID, cache);
      // Both conditions are needed. A missing dataset whose slot is not in `awaiting`, or a call
      // with a null `awaiting`, is still recorded as bound.
      if (probe == datasetProbeResult::missing && awaiting != nullptr && awaiting->contains(key)) {
        origins.Pending[key] = *dsID;
      } else {
        recordBound(origins, key, *dsID, created);
      }
    }
  }
  return origins;
}

// Sorts the bound and tombstoned slots into those the published version confirms and those found
// only in the draft. Pending slots are not examined.
void markDraftOnlyPythonOutputBindings(outputBindingOrigins& origins, const json::Object* published) {
  std::map<std::string, strictPublishedPythonOutput> outputs;
  bool parsed = false;
  if (published != nullptr) {
    // A published record that cannot be read strictly confirms nothing, just like a null one:
    // every bound slot and tombstone then becomes draft-only, and PublishedParsed is false.
    if (auto r = parseStrictPublishedPythonOutputs(*published)) {
      outputs = std::move(*r);
      parsed = true;
    }
  }
  origins.PublishedParsed = parsed;

  for (const auto& [key, dsID] : origins.Bound) {
    const strictPublishedPythonOutput* pub = lookup(outputs, key);
    const bool* hasCreated = lookup(origins.BoundHasCreated, key);
    const bool* created = lookup(origins.BoundCreated, key);
    bool draftHasCreated = hasCreated != nullptr && *hasCreated;
    // Id and `created` must both agree, and the draft must state `created` itself. A draft "d1"
    // without the flag is not confirmed by a published "d1" with created=false. The draft id is
    // trimmed because the strict reader has trimmed the published one.
    bool confirmed = parsed && pub != nullptr && pub->Bound && pub->DSID == str::trimSpace(dsID) &&
                     draftHasCreated && created != nullptr && pub->Created == *created;
    if (confirmed) {
      origins.PublishedConfirmed.insert(key);
      continue;
    }
    origins.DraftOnly[key] = dsID;
    // An entry is written only when the draft states the flag, so a missing entry means "not
    // stated" rather than false.
    if (draftHasCreated && created != nullptr) origins.DraftOnlyCreated[key] = *created;
  }
  for (const std::string& key : origins.Tombstones) {
    const strictPublishedPythonOutput* pub = lookup(outputs, key);
    if (parsed && pub != nullptr && pub->Tombstone) {
      origins.PublishedConfirmed.insert(key);
      continue;
    }
    // The empty id marks an unbinding that awaits publication. It goes with created=false, the
    // value the strict reader demands of a tombstone.
    origins.DraftOnly[key] = "";
    origins.DraftOnlyCreated[key] = false;
  }
}

// ---- Reconciliation ----

void reconcilePythonOutputBindingOrigins(wfmodel::WorkflowState& state, const json::Array& tasks) {
  // Works in two passes: the first collects the keys that exist now so that stale entries can go,
  // the second applies what each output declares. The pointers borrow from `tasks`. Only the state
  // in memory changes; saving is left to the caller.
  struct Slot {
    std::string key;
    const json::Value* output;
  };
  std::vector<Slot> slots;
  BindingKeySet current;
  for (const json::Value& task : tasks) {
    if (!isPythonTask(task)) continue;
    std::string taskID = trimmedID(task);
    for (const json::Value& output : pythonTaskOutputs(task)) {
      if (!output.isObject()) continue;
      std::string slot = trimmedID(output);
      if (slot.empty()) continue;
      std::string key = pythonOutputBindingKey(taskID, slot);
      current.insert(key);
      slots.push_back({std::move(key), &output});
    }
  }
  // Removes the entries of slots that are no longer in `tasks`. If slot "s1" was deleted from task
  // "t1", its key leaves all five maps below.
  auto dropStale = [&](auto& m) { std::erase_if(m, [&](const auto& kv) { return !current.contains(kv.first); }); };
  dropStale(state.PendingPythonOutputIDs);
  dropStale(state.ExplicitPythonOutputIDs);
  dropStale(state.InstanceVerifiedPythonOutputIDs);
  dropStale(state.UnpublishedPythonOutputCreated);
  dropStale(state.UnpublishedPythonOutputIDs);

  for (const Slot& s : slots) {
    auto dsID = pythonOutputDatasetID(*s.output);
    if (!dsID) continue;  // a conflicting output is left for the checks to refuse
    const std::string& key = s.key;
    const std::string& d = *dsID;
    // Read before any change. Reconciling updates an unpublished entry that is already there but
    // does not create one.
    bool unpublished = state.UnpublishedPythonOutputIDs.contains(key);
    if (!d.empty()) {
      const std::string* pending = lookup(state.PendingPythonOutputIDs, key);
      // With a pending "d1", an output still naming "d1" stays pending, while one naming "d2" has
      // been rebound and becomes explicit.
      if (pending != nullptr && *pending == d) {
        // The slot still awaits its dataset under the allocated id.
        state.ExplicitPythonOutputIDs.erase(key);
        state.InstanceVerifiedPythonOutputIDs.erase(key);
      } else {
        state.PendingPythonOutputIDs.erase(key);
        state.ExplicitPythonOutputIDs[key] = d;
        const std::string* verified = lookup(state.InstanceVerifiedPythonOutputIDs, key);
        // Verification belongs to one exact id, so it lapses as soon as the slot names another.
        if (verified != nullptr && *verified != d) state.InstanceVerifiedPythonOutputIDs.erase(key);
      }
      if (unpublished) {
        state.UnpublishedPythonOutputIDs[key] = d;
        // When the output does not state `created`, the recorded flag is left as it was.
        if (std::optional<bool> created = pythonOutputCreated(*s.output)) {
          state.UnpublishedPythonOutputCreated[key] = *created;
        }
      }
    } else if (pythonOutputBindingTombstone(*s.output)) {
      // Only an explicit unbinding clears the records. An output that just lacks its id members
      // reaches neither branch and keeps its state.
      state.PendingPythonOutputIDs.erase(key);
      state.ExplicitPythonOutputIDs.erase(key);
      state.InstanceVerifiedPythonOutputIDs.erase(key);
      if (unpublished) {
        // The entry stays, with an empty id, so that clearPublishedOutputBindings waits for a
        // published tombstone before dropping it.
        state.UnpublishedPythonOutputIDs[key] = "";
        state.UnpublishedPythonOutputCreated[key] = false;
      }
    }
  }
}

// ---- Refresh and promotions ----

Error refreshPythonOutputBindingOriginsFromServer(clifetch::apiDoer& client, std::string_view workflowID,
                                                  wfmodel::WorkflowState* state, const BindingKeySet* awaiting) {
  if (state == nullptr) return Error("[output_binding.provenance_refresh_failed] workspace state 为空");
  auto body = client.Do("GET", clifetch::workflowSelectPath(workflowID), "");
  if (!body) return body.error();
  auto record = clifetch::extractAPIResponse(*body);
  if (!record) return record.error();
  // The answer must be about the workflow that was asked for before its bindings are compared with
  // this state.
  if (Error e = clifetch::requireWorkflowIdentity(record->getString("processDefinitionId"), workflowID,
                                                  kRefreshIdentityLabel)) {
    return e;
  }

  // The old maps are read through references while the changes go into copies. Each error return
  // below therefore leaves the state untouched.
  const std::map<std::string, std::string>& oldPending = state->PendingPythonOutputIDs;
  const std::map<std::string, std::string>& oldExplicit = state->ExplicitPythonOutputIDs;
  std::map<std::string, std::string> newPending = oldPending;
  std::map<std::string, std::string> newExplicit = oldExplicit;

  BindingKeySet awaitingKeys;
  // Known pending slots must count as awaiting. Otherwise classification would report their
  // missing datasets as bound, and the loop over oldPending would refuse them as materialized.
  for (const auto& [key, id] : oldPending) awaitingKeys.insert(key);
  if (awaiting != nullptr) awaitingKeys.insert(awaiting->begin(), awaiting->end());
  auto origins = classifyPythonOutputBindingOrigins(client, *record, &awaitingKeys);
  if (!origins) return origins.error();

  if (awaiting != nullptr) {
    for (const std::string& key : *awaiting) {
      // Slots that already have a pending or explicit id are judged by the two loops further down.
      if (!valueOf(oldPending, key).empty() || !valueOf(oldExplicit, key).empty()) continue;
      // An id whose dataset is missing becomes pending. A bound one is refused, since reading the
      // workflow cannot show which instance produced the data. A slot found in neither group has
      // no id yet and stays as it is.
      if (const std::string* allocated = lookup(origins->Pending, key)) {
        newPending[key] = *allocated;
        newExplicit.erase(key);
      } else if (const std::string* bound = lookup(origins->Bound, key)) {
        return errorf(
            "[output_binding.instance_evidence_required] 本地 slot=%q 已物化为 dsId=%s，但普通 workflow 回读不能证明所属实例；请使用完成实例执行 output bind-registered-outputs",
            key, *bound);
      }
    }
  }
  for (const auto& [key, id] : oldPending) {
    if (const std::string* allocated = lookup(origins->Pending, key)) {
      // Takes over the server's current id, which may differ from the stored one: a pending "d1"
      // becomes "d2" if the server now names "d2" and that dataset is missing too.
      newPending[key] = *allocated;
      newExplicit.erase(key);
    } else if (const std::string* bound = lookup(origins->Bound, key)) {
      return errorf(
          "[output_binding.instance_evidence_required] pending slot=%q 已物化为 dsId=%s，但普通 workflow 回读不能证明所属实例；请使用完成实例执行 output bind-registered-outputs",
          key, *bound);
    }
  }
  for (const auto& [key, id] : oldExplicit) {
    const std::string* bound = lookup(origins->Bound, key);
    // An explicit id must still be bound on the server with exactly the same value. A slot the
    // server no longer binds also fails and is reported with an empty id.
    if (bound == nullptr || *bound != id) {
      return errorf(
          "[output_binding.provenance_mismatch] explicit slot=%q 服务端 dsId=%s 与 workspace dsId=%s 不一致；请重新执行 pivrawf edit",
          key, bound != nullptr ? *bound : std::string(), id);
    }
    // A confirmed explicit id wins over a pending entry for the same slot.
    newPending.erase(key);
  }

  // Reached only when every slot has passed, so both maps change together. `oldPending` and
  // `oldExplicit` refer to these same maps and no longer show the old values from here on.
  state->PendingPythonOutputIDs = std::move(newPending);
  state->ExplicitPythonOutputIDs = std::move(newExplicit);
  return {};
}

// Runs the refresh and saves its outcome. A pending slot whose dataset already exists makes the
// refresh fail, so what reaches the file is pending ids that were newly allocated or have changed.
Error promoteMaterializedPendingOutputBindings(clifetch::apiDoer& client, const std::string& dir,
                                               std::string_view workflowID, wfmodel::WorkflowState* state,
                                               const BindingKeySet* keys) {
  if (state == nullptr) return {};
  // With nothing pending and no keys given, no request is sent, and the explicit ids are not
  // checked either.
  if (state->PendingPythonOutputIDs.empty() && (keys == nullptr || keys->empty())) return {};
  // Snapshots for two uses: to see whether the refresh changed anything, and to restore the maps
  // if saving fails.
  std::map<std::string, std::string> pending = state->PendingPythonOutputIDs;
  std::map<std::string, std::string> explicitIDs = state->ExplicitPythonOutputIDs;
  if (Error e = refreshPythonOutputBindingOriginsFromServer(client, workflowID, state, keys)) return e;
  if (state->PendingPythonOutputIDs == pending && state->ExplicitPythonOutputIDs == explicitIDs) return {};
  if (Error e = wfmodel::SaveWorkflowState(dir, *state)) {
    // Keep memory in step with the file that was not written.
    state->PendingPythonOutputIDs = std::move(pending);
    state->ExplicitPythonOutputIDs = std::move(explicitIDs);
    return errorf("[output_binding.provenance_persist_failed] 物理输出已验证，但本地 provenance 保存失败: %w", e);
  }
  return {};
}

// Records the datasets that a finished instance registered. `state` is the caller's earlier
// snapshot and serves only for comparison; the copy read fresh from disk is changed and saved, so
// the caller's object does not show the result.
Error promoteVerifiedOutputBindings(const std::string& dir, std::string_view workflowID,
                                    const wfmodel::WorkflowState* state, const BindingKeySet& keys,
                                    const std::map<std::string, std::string>& registered) {
  if (state == nullptr || keys.empty()) return {};
  auto fresh = wfmodel::LoadWorkflowState(dir);
  if (!fresh) return errorf("[output_binding.provenance_persist_failed] 无法重读本地 provenance: %w", fresh.error());
  if (Error e = wfmodel::ValidateWorkspace(dir, &*fresh)) {
    return errorf("[output_binding.provenance_persist_failed] 本地 workspace 在完成窗口内已变化: %w", e);
  }
  std::string freshID = str::trimSpace(fresh->ParentProcessID);
  std::string wantID = str::trimSpace(workflowID);
  if (freshID != wantID) {
    return errorf("[output_binding.provenance_persist_failed] workspace workflow=%s 与完成 workflow=%s 不一致", freshID,
                  wantID);
  }
  for (const std::string& key : keys) {
    std::string dsID = str::trimSpace(valueOf(registered, key));
    // One key without a registered id fails the whole call. Keys handled before it have changed
    // only `fresh` in memory, so nothing reaches the file.
    if (dsID.empty()) {
      return errorf("[output_binding.provenance_persist_failed] 完成实例缺少 slot=%q 的精确 dsId 证据", key);
    }
    // Guards against overwriting a change made since the snapshot. If the slot was pending "d1"
    // then and another command has since made it explicit "d2", the promotion stops. valueOf reads
    // an absent entry and an empty one alike, so that difference alone does not count as a change.
    bool unchanged =
        valueOf(fresh->PendingPythonOutputIDs, key) == valueOf(state->PendingPythonOutputIDs, key) &&
        valueOf(fresh->ExplicitPythonOutputIDs, key) == valueOf(state->ExplicitPythonOutputIDs, key) &&
        valueOf(fresh->InstanceVerifiedPythonOutputIDs, key) == valueOf(state->InstanceVerifiedPythonOutputIDs, key) &&
        valueOf(fresh->UnpublishedPythonOutputIDs, key) == valueOf(state->UnpublishedPythonOutputIDs, key);
    if (!unchanged) {
      return errorf("[output_binding.provenance_persist_failed] slot=%q 的本地 provenance 在完成窗口内已变化", key);
    }
    // The slot leaves the pending map and is entered as explicit, verified and unpublished with
    // created=true. The unpublished entry makes requirePublishedRegisteredOutputBindings refuse
    // until a published version shows the same id and flag.
    fresh->PendingPythonOutputIDs.erase(key);
    fresh->ExplicitPythonOutputIDs[key] = dsID;
    fresh->InstanceVerifiedPythonOutputIDs[key] = dsID;
    fresh->UnpublishedPythonOutputIDs[key] = dsID;
    fresh->UnpublishedPythonOutputCreated[key] = true;
  }
  if (Error e = wfmodel::SaveWorkflowState(dir, *fresh)) {
    return errorf("[output_binding.provenance_persist_failed] 无法保存完成实例的精确输出证据: %w", e);
  }
  return {};
}

Error recordPreciseOutputBindingOrigin(const std::string& dir, std::string_view workflowID, std::string_view taskID,
                                       std::string_view slotID, std::string_view dsID, std::string_view action) {
  auto state = loadStateOfCommittedWorkflow(dir, workflowID);
  if (!state) return state.error();
  std::string key = pythonOutputBindingKey(taskID, slotID);
  state->PendingPythonOutputIDs.erase(key);
  // The id now comes from a command and not from an instance, so earlier verification no longer
  // applies.
  state->InstanceVerifiedPythonOutputIDs.erase(key);
  // Only a slot that is already tracked as unpublished stays tracked; this function starts no new
  // entry.
  bool unpublished = state->UnpublishedPythonOutputIDs.contains(key);
  // Every action other than exactly "unbind" is recorded as a binding to dsID.
  if (action == "unbind") {
    state->ExplicitPythonOutputIDs.erase(key);
    if (unpublished) state->UnpublishedPythonOutputIDs[key] = "";
  } else {
    state->ExplicitPythonOutputIDs[key] = std::string(dsID);
    if (unpublished) state->UnpublishedPythonOutputIDs[key] = std::string(dsID);
  }
  // Applies to both actions: an unbinding and a binding chosen by command are each recorded with
  // created=false.
  if (unpublished) state->UnpublishedPythonOutputCreated[key] = false;
  return wfmodel::SaveWorkflowState(dir, *state);
}

Error recordOutputBindingOrigins(const std::string& dir, std::string_view workflowID,
                                 const std::map<std::string, std::string>& bindings,
                                 const std::map<std::string, instanceOutputCompletionEvidence>& evidence,
                                 const BindingKeySet* newlyCreated) {
  // An empty directory means that no workspace was given, as validatedOutputBindingWorkspaceDir
  // returns for a blank path, so there is nothing to record.
  if (dir.empty() || bindings.empty()) return {};
  auto state = loadStateOfCommittedWorkflow(dir, workflowID);
  if (!state) return state.error();
  for (const auto& [key, dsID] : bindings) {
    // Must be read before the erase on the next line, because the unpublished test further down
    // needs to know that the slot was awaiting its first dataset.
    bool hadPending = !str::trimSpace(valueOf(state->PendingPythonOutputIDs, key)).empty();
    state->PendingPythonOutputIDs.erase(key);
    state->ExplicitPythonOutputIDs[key] = dsID;
    const instanceOutputCompletionEvidence* ev = lookup(evidence, key);
    // The status is trimmed and upper-cased first, so " registered " counts. A slot without
    // evidence is treated as not registered.
    bool registeredByInstance = ev != nullptr && str::toUpper(str::trimSpace(ev->Status)) == "REGISTERED";
    if (registeredByInstance) {
      state->InstanceVerifiedPythonOutputIDs[key] = dsID;
    } else {
      state->InstanceVerifiedPythonOutputIDs.erase(key);
    }
    bool created = newlyCreated != nullptr && newlyCreated->contains(key);
    // Any one of the three signs marks the dataset as created for this slot and still to be
    // published. A plain rebind to an existing dataset meets none of them and adds no entry.
    if (hadPending || created || registeredByInstance) {
      state->UnpublishedPythonOutputIDs[key] = dsID;
      state->UnpublishedPythonOutputCreated[key] = true;
    }
  }
  return wfmodel::SaveWorkflowState(dir, *state);
}

// ---- Gates ----

Error validatePendingOutputAttributionBeforeSave(clifetch::apiDoer& client, const json::Array& serverTasks,
                                                 const wfmodel::WorkflowState* state,
                                                 const BindingKeySet& localUnboundKeys) {
  // Without a state the gate cannot tell which slots are pending, so it refuses instead of letting
  // the save through.
  if (state == nullptr) {
    return Error("[output_binding.provenance_missing] 保存前缺少 workflow workspace binding provenance");
  }
  DatasetProbeCache cache;
  for (const json::Value& task : serverTasks) {
    if (!isPythonTask(task)) continue;
    std::string taskID = trimmedID(task);
    for (const json::Value& output : pythonTaskOutputs(task)) {
      if (!output.isObject()) continue;
      std::string slot = trimmedID(output);
      std::string key = pythonOutputBindingKey(taskID, slot);
      // Two kinds of slot are examined: those with a pending id, and those unbound in the local
      // definition with no explicit id in the state. Others are skipped without a request.
      bool awaiting = !valueOf(state->PendingPythonOutputIDs, key).empty();
      bool undeclared =
          localUnboundKeys.contains(key) && valueOf(state->ExplicitPythonOutputIDs, key).empty();
      if (!awaiting && !undeclared) continue;
      auto dsID = pythonOutputDatasetID(output);
      if (!dsID) return dsID.error();
      // The server has allocated no id yet, so there is nothing to attribute.
      if (dsID->empty()) continue;
      auto [probe, err] = probeDataset(client, *dsID, cache);
      // An existing dataset means that some run has already written it, which a plain save cannot
      // tie to an instance. A missing one is the expected state of an allocated id and passes.
      if (probe == datasetProbeResult::exists) {
        return errorf(
            "[output_binding.instance_evidence_required] pending task=%s slot=%s 已物化为 dsId=%s，普通保存无法证明所属实例；零写入，请使用完成实例执行 output bind-registered-outputs",
            taskID, slot, *dsID);
      }
      // Classification treats an undecided probe as bound; here it gets an error of its own that
      // carries the cause, so that a failed request is not reported as a materialized dataset.
      if (probe == datasetProbeResult::unknown) {
        return errorf("[output_binding.provenance_preflight_failed] task=%s slot=%s dsId=%s 无法在保存前核验: %w", taskID,
                      slot, *dsID, err);
      }
    }
  }
  return {};
}

// Compares each id in the tasks with the workspace state and sends no request. Unbound outputs
// pass, but a malformed or conflicting one ends the check.
Error validatePythonOutputBindingOrigins(const json::Array& tasks, const wfmodel::WorkflowState* state) {
  if (state == nullptr) {
    return Error("[output_binding.provenance_missing] 当前运行缺少 workflow workspace binding provenance");
  }
  for (const json::Value& task : tasks) {
    if (!isPythonTask(task)) continue;
    std::string taskID = trimmedID(task);
    const json::Array& outputs = pythonTaskOutputs(task);
    for (size_t i = 0; i < outputs.size(); ++i) {
      auto slot = pythonOutputSlotID(taskID, i, outputs[i]);
      if (!slot) return slot.error();
      auto dsID = pythonOutputDatasetID(outputs[i]);
      if (!dsID) return dsID.error();
      if (dsID->empty()) continue;
      std::string key = pythonOutputBindingKey(taskID, *slot);
      // The id is known to be non-empty here, so the empty string that valueOf gives for an absent
      // entry cannot match by accident.
      if (*dsID == valueOf(state->PendingPythonOutputIDs, key) || *dsID == valueOf(state->ExplicitPythonOutputIDs, key)) {
        continue;
      }
      return errorf(
          "[output_binding.provenance_mismatch] task=%s slot=%s 当前执行快照 dsId=%s 未被 workspace 声明；请重新执行 pivrawf edit %s 后再运行",
          taskID, *slot, *dsID, state->ParentProcessID);
    }
  }
  return {};
}

// A single remaining unpublished entry is enough to refuse. A null state passes, unlike in
// validatePythonOutputBindingOrigins.
Error requirePublishedRegisteredOutputBindings(const wfmodel::WorkflowState* state) {
  if (state == nullptr || state->UnpublishedPythonOutputIDs.empty()) return {};
  // The map is ordered by key, so the lowest key is reported and the others surface one by one as
  // entries are cleared.
  const auto& [key, dsID] = *state->UnpublishedPythonOutputIDs.begin();
  auto [taskID, slotID] = splitPythonOutputBindingKey(key);
  return errorf(
      "[output_binding.publish_required] task=%s slot=%s dsId=%s 已由首次成功实例注册，但尚未证明已进入发布版本；请先执行 pivrawf output bind-registered-outputs <instanceId> --dir <workdir> --confirm，再执行 pivrawf save --dir <workdir> --confirm",
      taskID, slotID, str::trimSpace(dsID));
}

Error clearPublishedOutputBindings(wfmodel::WorkflowState& state, const json::Object& published) {
  if (state.UnpublishedPythonOutputIDs.empty()) return {};
  // If the published record cannot be read strictly, the error is returned and no entry is
  // cleared.
  auto outputs = parseStrictPublishedPythonOutputs(published);
  if (!outputs) return outputs.error();
  std::erase_if(state.UnpublishedPythonOutputIDs, [&](const auto& entry) {
    const auto& [key, id] = entry;
    const strictPublishedPythonOutput* pub = lookup(*outputs, key);
    std::string want = str::trimSpace(id);
    bool proven;
    // An empty id stands for an unbinding, and only a published tombstone proves it. A published
    // output that merely lacks its ids does not.
    if (want.empty()) {
      proven = pub != nullptr && pub->Tombstone;
    } else {
      const bool* created = lookup(state.UnpublishedPythonOutputCreated, key);
      // Id and flag must both match: an entry "d1" with created=true is cleared by a published
      // "d1" with true and kept if the published flag is false. An entry without a recorded flag
      // is kept too.
      proven = created != nullptr && pub != nullptr && pub->Bound && pub->DSID == want && pub->Created == *created;
    }
    // Keeps the two unpublished maps in step. This is the other map, so the erase does not disturb
    // the one that erase_if is walking.
    if (proven) state.UnpublishedPythonOutputCreated.erase(key);
    return proven;
  });
  return {};
}

// A blank path succeeds with an empty string, meaning that no workspace takes part. Otherwise the
// trimmed path comes back once its state has loaded, passed validation and named the target
// workflow.
Result<std::string> validatedOutputBindingWorkspaceDir(std::string_view workspaceDir, std::string_view workflowID) {
  std::string dir = str::trimSpace(workspaceDir);
  if (dir.empty()) return std::string();
  auto state = wfmodel::LoadWorkflowState(dir);
  if (!state) return fail(errorf("--dir 工作目录无效: %w", state.error()));
  if (Error e = wfmodel::ValidateWorkspace(dir, &*state)) {
    return fail(errorf("--dir 工作目录未通过 provenance/权限校验: %w", e));
  }
  // Both ids are trimmed before the comparison, so outer blanks alone do not cause a refusal.
  std::string stateID = str::trimSpace(state->ParentProcessID);
  std::string target = str::trimSpace(workflowID);
  if (stateID != target) {
    return fail(errorf("--dir 工作区 workflow=%s 与目标 workflow=%s 不一致", stateID, target));
  }
  return dir;
}

}  // namespace pivrawf::bindings
