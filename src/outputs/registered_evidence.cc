// This file implements the reading of registered-output evidence (see
// registered_evidence.h).
#include "outputs/registered_evidence.h"

#include "base/format.h"
#include "base/strings.h"
#include "clifetch/envelope.h"
#include "instances/engine_api.h"
#include "instances/records.h"
#include "instances/task_logs.h"
#include "outputs/postconditions.h"

namespace pivrawf::outputs {

namespace {

// Listed in order of preference: the first member whose value has a terminal class supplies the
// status. The later ones are still read, to detect a contradiction.
constexpr const char* kStatusMembers[] = {"registerOrUpdate", "status", "state", "businessResult", "result"};
// The first member with a value wins, and its name becomes part of the token, so version 7 gives
// "version:7" while versionId 7 gives "versionId:7". Reordering the list changes the token of a
// record that carries several of them.
constexpr const char* kTokenMembers[] = {"commitToken", "versionId", "version", "updateTime", "updatedAt",
                                         "lastModifiedTime"};

// Values are trimmed before the test, so a member holding only blanks falls through to the next
// key. An empty result means that no key had text.
std::string firstText(const json::Value& o, std::initializer_list<const char*> keys) {
  for (const char* k : keys) {
    std::string v = str::trimSpace(instances::stringFromAny(o.get(k)));
    if (!v.empty()) return v;
  }
  return "";
}

// Looks at the first visible character only; callers still have to decode the text to know whether
// it is an object.
bool isObjectText(const std::string& t) { return str::trimSpace(t).starts_with("{"); }

// Accumulates task/slot -> dataset id, refusing two ids for one key.
struct IDMap {
  RegisteredIDs ids;
  // A triple with a blank part is ignored without error, because it cannot identify a slot or its
  // dataset. Repeating the same id is harmless: "10" then "10" for one key passes, while "10" then
  // "11" fails as ambiguous.
  Error add(const std::string& task, const std::string& slot, const std::string& ds) {
    std::string t = str::trimSpace(task), s = str::trimSpace(slot), d = str::trimSpace(ds);
    if (t.empty() || s.empty() || d.empty()) return {};
    std::string key = bindings::pythonOutputBindingKey(t, s);
    // emplace leaves an existing entry alone, so on a repeat `it` points at the first id seen and
    // the comparison below is between old and new.
    auto [it, fresh] = ids.emplace(key, d);
    if (!fresh && it->second != d) {
      return errorf("[output_registered.ambiguous] task=%s slot=%s 返回多个 dsId: %s/%s", t, s, it->second, d);
    }
    return {};
  }
};

// The dataset id of an output inside a `tasks` list (a conflict counts as
// empty).
std::string taskOutputDataset(const json::Value& output) {
  // Turning the conflict into an empty id makes IDMap::add skip the slot, and makes the completion
  // visitor drop the record unless its status is a failure.
  auto id = bindings::pythonOutputDatasetID(output);
  return id ? *id : "";
}

// Calls `visit(task, slot, dsId, record)` for every output record of a
// container: its `outputs`, then the outputs of its `tasks`.
template <class Visit>
Error walkContainer(const json::Object& c, Visit visit) {
  // Flat records name both their task and their slot. The final `true` passed to `visit` marks
  // this shape, and the `false` further down marks outputs nested in a task. The walk stops at the
  // first error a visitor returns.
  if (const json::Value* list = c.find("outputs"); list != nullptr && list->isArray()) {
    for (const json::Value& r : list->asArray()) {
      if (!r.isObject()) continue;
      std::string ds = firstText(r, {"dsId", "datasetId"});
      if (Error e = visit(firstText(r, {"taskId", "taskNodeId"}), firstText(r, {"slotId", "outputId"}), ds, r, true)) {
        return e;
      }
    }
  }
  if (const json::Value* list = c.find("tasks"); list != nullptr && list->isArray()) {
    for (const json::Value& t : list->asArray()) {
      if (!t.isObject()) continue;
      // Here the plain "id" comes first, since the object is the task itself and, below, the
      // output slot itself. In the flat records above "id" is not consulted, as it would not say
      // whose id it is.
      std::string task = firstText(t, {"id", "taskId", "taskNodeId"});
      for (const json::Value& out : bindings::pythonTaskOutputs(t)) {
        if (!out.isObject()) continue;
        if (Error e = visit(task, firstText(out, {"id", "slotId"}), taskOutputDataset(out), out, false)) return e;
      }
    }
  }
  return {};
}

// The evidence containers in order, then `outputDatasets` as a container
// of its own.
template <class Visit>
Error walkDetailRecords(const json::Object& detail, Visit visit) {
  // Reads leniently: either member may hold plain text instead of an object, and such text counts
  // as no container.
  for (const char* key : {"businessResult", "result"}) {
    auto c = registeredOutputContainer(detail, key, false);
    if (!c) return errorf("[output_registered.snapshot_invalid] %s: %w", key, c.error());
    if (*c) {
      if (Error e = walkContainer(**c, visit)) return e;
    }
  }
  if (const json::Value* list = detail.find("outputDatasets"); list != nullptr && list->isArray()) {
    // Wrapping the bare list under "outputs" lets walkContainer treat its entries as flat records,
    // with the same id lookups and the same flag.
    json::Object wrapped;
    wrapped.set("outputs", *list);
    if (Error e = walkContainer(wrapped, visit)) return e;
  }
  return {};
}

}  // namespace

// The member may be an object or the JSON text of one. The inner optional is empty when the member
// is missing, blank or of another type, in both modes. `strictText` matters only for non-blank
// text that does not decode to an object: "done" gives an empty optional when false and an error
// when true.
Result<std::optional<json::Object>> registeredOutputContainer(const json::Object& detail, std::string_view key,
                                                              bool strictText) {
  const json::Value* v = detail.find(key);
  if (v == nullptr) return std::optional<json::Object>();
  if (v->isObject()) return std::optional<json::Object>(v->asObject());
  if (!v->isString() || str::trimSpace(v->asString()).empty()) return std::optional<json::Object>();
  if (isObjectText(v->asString())) {
    if (auto decoded = json::decodeJSONLossless(str::trimSpace(v->asString())); decoded && decoded->isObject()) {
      return std::optional<json::Object>(decoded->asObject());
    }
  }
  if (strictText) return fail(Error("期望 JSON 对象字符串"));
  return std::optional<json::Object>();
}

// Scans all status members instead of stopping at the first, so that two terminal classes in one
// record are reported as a conflict. Text of class UNKNOWN never conflicts and is returned only
// when no member has a terminal class. For example, an unknown word in registerOrUpdate followed
// by a SUCCESS-class value in status returns the value of status.
Result<std::string> explicitOutputCompletionStatus(const json::Value& record) {
  std::string chosen, firstNonEmpty, cls;
  for (const char* key : kStatusMembers) {
    std::string v = str::trimSpace(record.getString(key));
    if (v.empty()) continue;
    if (firstNonEmpty.empty()) firstNonEmpty = v;
    std::string_view c = outputCompletionStatusClass(v);
    if (c == "UNKNOWN") continue;
    if (cls.empty()) {
      cls = c;
      chosen = v;
    } else if (cls != c) {
      return fail(errorf("单条 completion 记录包含冲突终态 %s=%q（已有类别 %s）", key, v, cls));
    }
  }
  return chosen.empty() ? firstNonEmpty : chosen;
}

std::string explicitOutputCommitToken(const json::Value& record) {
  // All members of the record itself are tried before any of its dataSource, so version "7" on the
  // record beats a commitToken inside dataSource. An empty result means no token was reported,
  // which the merging code treats as no contradiction.
  for (const json::Value* o : {&record, record.get("dataSource")}) {
    if (o == nullptr || !o->isObject()) continue;
    for (const char* key : kTokenMembers) {
      std::string v = instances::stringFromAny(o->get(key));
      if (!v.empty()) return std::string(key) + ":" + v;
    }
  }
  return "";
}

// Rebuilds the slot identities from the definition snapshot stored in the instance. Only task id,
// task name and slot id are filled in; the other fields keep their defaults, so the result serves
// to locate evidence, not to verify a dataset.
Result<std::vector<bindings::outputPostcondition>> instanceOutputEvidenceConditions(const json::Object& detail) {
  auto snapshot = registeredOutputContainer(detail, "processInstanceJson", true);
  if (!snapshot) return fail(errorf("[output_registered.snapshot_invalid] processInstanceJson: %w", snapshot.error()));
  if (!*snapshot) return fail(Error("[output_registered.missing] 实例缺少 processInstanceJson，无法恢复 outputCommit slot 身份"));
  std::vector<bindings::outputPostcondition> out;
  const json::Value* tasks = (*snapshot)->find("tasks");
  if (tasks != nullptr && tasks->isArray()) {
    for (const json::Value& t : tasks->asArray()) {
      if (!t.isObject() || !bindings::isPythonTask(t)) continue;
      const json::Array& outs = bindings::pythonTaskOutputs(t);
      for (size_t i = 0; i < outs.size(); ++i) {
        if (!outs[i].isObject()) continue;
        bindings::outputPostcondition c;
        c.TaskID = bindings::trimmedID(t);
        c.TaskName = str::trimSpace(t.getString("name"));
        c.SlotID = firstText(outs[i], {"id", "slotId"});
        // An incomplete identity fails the whole reading: the name is what later matches a task in
        // the instance's task list, and the two ids form the key of the evidence maps.
        if (c.TaskID.empty() || c.TaskName.empty() || c.SlotID.empty()) {
          return fail(errorf("[output_registered.log_identity_missing] Python task/output[%d] 缺少 task id/name 或 slot id", i));
        }
        // Order matters here. collectInstanceOutputEvidenceFromLogs resolves a record's 1-based
        // index by the position of the slot among the conditions of its task, so sorting or
        // regrouping this list would attach datasets to the wrong slots.
        out.push_back(std::move(c));
      }
    }
  }
  if (out.empty()) return fail(Error("[output_registered.missing] 实例定义快照没有 Python 输出 slot"));
  return out;
}

// Without `strict` the result may be empty and comes from the runtime members alone. With `strict`
// the definition snapshot fills the gaps, and an empty result is an error.
Result<RegisteredIDs> extractRegisteredOutputIDsBySource(const json::Object& detail, bool strict) {
  IDMap m;
  auto addRecord = [&](const std::string& t, const std::string& s, const std::string& d, const json::Value&, bool) {
    return m.add(t, s, d);
  };
  if (Error e = walkDetailRecords(detail, addRecord)) return fail(e);
  if (!strict) return m.ids;
  auto snapshot = registeredOutputContainer(detail, "processInstanceJson", true);
  if (!snapshot) return fail(errorf("[output_registered.snapshot_invalid] processInstanceJson: %w", snapshot.error()));
  if (*snapshot) {
    // Collected apart from the runtime ids so that two snapshot ids for one key are still refused,
    // while a difference between snapshot and runtime is not an error.
    IDMap second;
    if (Error e = walkContainer(**snapshot, [&](const std::string& t, const std::string& s, const std::string& d,
                                                const json::Value&, bool) { return second.add(t, s, d); })) {
      return fail(e);
    }
    // emplace keeps the runtime id where both have the key: runtime 10 and snapshot 11 yield 10.
    // The snapshot contributes only keys the runtime did not report.
    for (const auto& [key, id] : second.ids) m.ids.emplace(key, id);
  }
  if (m.ids.empty()) {
    return fail(Error("[output_registered.missing] 实例未返回带 taskId+slotId 的唯一输出映射；拒绝按 dsIds 数组顺序猜测"));
  }
  return m.ids;
}

// Folds all records of one task and slot into a single piece of evidence. Later records may fill
// gaps left by earlier ones but may not contradict them.
Result<CompletionEvidence> extractInstanceOutputCompletionEvidence(const json::Object& detail) {
  CompletionEvidence out;
  auto visit = [&](const std::string& task, const std::string& slot, std::string ds, const json::Value& r,
                   bool outputRecord) -> Error {
    std::string t = str::trimSpace(task), s = str::trimSpace(slot);
    if (t.empty() || s.empty()) return {};
    // walkContainer looked only at dsId and datasetId for a flat record, so the wider lookup is
    // tried here. Nested outputs have already been through it.
    if (ds.empty() && outputRecord) ds = taskOutputDataset(r);
    auto status = explicitOutputCompletionStatus(r);
    if (!status) return errorf("[output_registered.ambiguous] task=%s slot=%s: %w", t, s, status.error());
    // A record without a dataset proves nothing about a successful output and is dropped, but a
    // failure is kept because it is meaningful even when no dataset was produced.
    if (ds.empty() && outputCompletionStatusClass(*status) != "FAILURE") return {};
    bindings::instanceOutputCompletionEvidence ev{str::trimSpace(ds), explicitOutputCommitToken(r), *status};
    std::string key = bindings::pythonOutputBindingKey(t, s);
    auto it = out.find(key);
    if (it == out.end()) {
      out.emplace(key, std::move(ev));
      return {};
    }
    auto& old = it->second;
    // Dataset ids must be equal even when one is empty, so a failure without a dataset conflicts
    // with a record that names one. Tokens conflict only when both are present.
    if (old.DSID != ev.DSID || (!old.CommitToken.empty() && !ev.CommitToken.empty() && old.CommitToken != ev.CommitToken)) {
      return errorf("[output_registered.ambiguous] task=%s slot=%s 返回冲突 completion 证据", t, s);
    }
    std::string_view a = outputCompletionStatusClass(old.Status), b = outputCompletionStatusClass(ev.Status);
    if (a != "UNKNOWN" && b != "UNKNOWN" && a != b) {
      return errorf("[output_registered.ambiguous] task=%s slot=%s 返回冲突 completion 状态 %q/%q", t, s, old.Status,
                    ev.Status);
    }
    if (old.CommitToken.empty()) old.CommitToken = ev.CommitToken;
    // A status without a terminal class gives way to any later non-empty one; a terminal status
    // stays, as the check above has ruled out an opposite one.
    if (a == "UNKNOWN" && !ev.Status.empty()) old.Status = ev.Status;
    return {};
  };
  if (Error e = walkDetailRecords(detail, visit)) return fail(e);
  return out;
}

// Returns the output records of every marked response in log order, or an empty array when the
// marker does not occur. One malformed or failed response rejects the whole log, so partial
// evidence is not returned.
Result<json::Array> taskResponseOutputCommitRecords(std::string_view logText) {
  constexpr std::string_view kMarker = "taskResponse=";
  json::Array records;
  size_t at = 0;
  while ((at = logText.find(kMarker, at)) != std::string_view::npos) {
    at += kMarker.size();
    std::string_view rest = logText.substr(at);
    // The object that follows: up to its matching brace.
    size_t start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos || rest[start] != '{') return fail(Error("taskResponse= 后缺少 JSON 对象"));
    // Finds the end of the object by counting braces outside strings, since log text may follow
    // it. In {"a":"}"} the brace inside the quotes is skipped and the last one brings the depth
    // back to 0, giving an end of 9. The escape flag keeps \" from closing a string.
    int depth = 0;
    bool inString = false, escaped = false;
    size_t end = std::string_view::npos;
    for (size_t i = start; i < rest.size(); ++i) {
      char c = rest[i];
      if (inString) {
        if (escaped) escaped = false;
        else if (c == '\\') escaped = true;
        else if (c == '"') inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '{') {
        ++depth;
      } else if (c == '}' && --depth == 0) {
        end = i + 1;
        break;
      }
    }
    if (end == std::string_view::npos) return fail(Error("taskResponse= 后的 JSON 对象不完整"));
    auto decoded = json::decodeJSONLossless(rest.substr(start, end - start));
    if (!decoded) return fail(decoded.error());
    const json::Value& envelope = *decoded;
    // outputCommit may sit at the top level or under "result"; both places are read, and a
    // response without it in either contributes nothing.
    for (const json::Value* holder : {&envelope, envelope.get("result")}) {
      if (holder == nullptr || !holder->isObject()) continue;
      const json::Value* commit = holder->get("outputCommit");
      if (commit == nullptr || !commit->isObject()) continue;
      // A failure at any level around the commit voids its outputs, even if the individual records
      // claim success.
      for (const json::Value* o : {&envelope, holder, commit}) {
        for (const char* key : {"jobStatus", "status", "state"}) {
          std::string v = o->getString(key);
          if (!v.empty() && outputCompletionStatusClass(v) == "FAILURE") {
            return fail(errorf("[output_registered.log_completion_invalid] outputCommit envelope %s=%q", key, v));
          }
        }
        if (const json::Value* p = o->get("partialCommit"); p != nullptr && p->isBool() && p->asBool()) {
          return fail(Error("[output_registered.log_completion_invalid] outputCommit envelope partialCommit=true"));
        }
      }
      if (const json::Value* outs = commit->get("outputs"); outs != nullptr && outs->isArray()) {
        for (const json::Value& r : outs->asArray()) {
          if (r.isObject()) records.push_back(r);
        }
      }
    }
  }
  return records;
}

Result<LogEvidence> collectInstanceOutputEvidenceFromLogs(clifetch::apiDoer& client, std::string_view instanceID,
                                                          std::string_view domID,
                                                          const std::vector<bindings::outputPostcondition>& conditions) {
  // The pointers refer into `conditions`, which stays unchanged during the call, and each list
  // keeps the order of that vector, on which the index lookup below relies.
  std::map<std::string, std::vector<const bindings::outputPostcondition*>> byName;
  std::map<std::string, std::string> taskOfName;
  for (const auto& c : conditions) {
    std::string name = str::trimSpace(c.TaskName);
    if (name.empty() || c.TaskID.empty() || c.SlotID.empty()) {
      return fail(Error("[output_registered.log_identity_missing] 冻结输出缺少 task name/id 或 slot id"));
    }
    // Tasks of the instance are matched to conditions by name alone, so one name standing for two
    // task ids could not be resolved.
    auto [it, fresh] = taskOfName.emplace(name, c.TaskID);
    if (!fresh && it->second != c.TaskID) {
      return fail(errorf("[output_registered.log_identity_ambiguous] Python 节点名 %q 对应多个 task id", name));
    }
    byName[name].push_back(&c);
  }
  instances::FailedStep step = instances::FailedStep::kRequest;
  auto list = instances::readTaskList(client, instanceID, domID, &step);
  if (!list) {
    // `step` separates a failed request from a reply that could not be used, which gives the two
    // cases different error tags.
    return fail(step == instances::FailedStep::kRequest ? errorf("[output_registered.log_task_list_failed] %w", list.error())
                                                        : errorf("[output_registered.log_task_list_invalid] %w", list.error()));
  }
  LogEvidence out;
  std::set<std::string> seenNames;
  for (const json::Value& task : *list) {
    std::string name = str::trimSpace(task.getString("name"));
    auto conds = byName.find(name);
    // Other tasks are passed over whatever their state. A wanted task that is absent or of another
    // type is not reported here but by the final check over all conditions.
    if (conds == byName.end() || str::toUpper(str::trimSpace(task.getString("taskType"))) != "SECURE_PYTHON") continue;
    if (!seenNames.insert(name).second) {
      return fail(errorf("[output_registered.log_identity_ambiguous] 实例包含多个同名 Python task %q", name));
    }
    std::string state = instances::canonicalInstanceState(task.getString("state")).first;
    if (state != "SUCCESS") {
      return fail(errorf("[output_registered.log_task_not_success] task=%s state=%v", name,
                         instances::defaultText(task.get("state"))));
    }
    std::string taskInst = str::trimSpace(instances::stringFromAny(task.get("id")));
    if (taskInst.empty() || taskInst == "0" || taskInst == "<nil>") {
      return fail(errorf("[output_registered.log_identity_missing] task=%s 缺少 task instance id", name));
    }
    auto log = instances::queryTaskLog(client, taskInst, domID, "UI", instances::kFullLogLimit, true);
    if (!log) return fail(errorf("[output_registered.log_read_failed] task=%s: %w", name, log.error()));
    // An unfinished log may still lack records, so it is refused instead of being read as if it
    // were whole.
    if (!log->finished) return fail(errorf("[output_registered.log_incomplete] task=%s UI 日志未完成", name));
    auto records = taskResponseOutputCommitRecords(log->lines);
    if (!records) return fail(errorf("[output_registered.log_invalid] task=%s: %w", name, records.error()));
    const auto& slots = conds->second;
    for (const json::Value& r : *records) {
      std::string indexText = str::trimSpace(instances::stringFromAny(r.get("index")));
      str::ParseIntResult idx = str::parseInt(indexText, 10, 64);
      // The index is 1-based within the task's slots. With two slots, 1 selects slots[0] and 2
      // selects slots[1], while 0, 3 or text that is no number fails. The range must be checked
      // before the subtraction and the array access.
      if (!idx.error.empty() || idx.value < 1 || idx.value > static_cast<int64_t>(slots.size())) {
        return fail(errorf("[output_registered.log_index_invalid] task=%s index=%v outputs=%d", name,
                           instances::defaultText(r.get("index")), slots.size()));
      }
      const bindings::outputPostcondition& c = *slots[static_cast<size_t>(idx.value - 1)];
      std::string ds = firstText(r, {"dsId", "datasetId"});
      auto status = explicitOutputCompletionStatus(r);
      std::string statusText = status ? *status : "";
      // Stricter than the reading of the instance detail: a status that is absent, unknown or
      // contradictory is refused here, and so is a record without a dataset.
      if (ds.empty() || !status || outputCompletionStatusClass(statusText) != "SUCCESS") {
        return fail(errorf("[output_registered.log_completion_invalid] task=%s slot=%s dsId=%q status=%q err=%v", name,
                           c.SlotID, ds, statusText, status ? "<nil>" : status.error().message()));
      }
      std::string key = bindings::pythonOutputBindingKey(c.TaskID, c.SlotID);
      auto [it, fresh] = out.ids.emplace(key, ds);
      if (!fresh && it->second != ds) {
        return fail(errorf("[output_registered.ambiguous] task=%s slot=%s 日志返回多个 dsId: %s/%s", name, c.SlotID,
                           it->second, ds));
      }
      // When a slot is reported twice with the same dataset, the later record's token and status
      // replace the earlier ones.
      out.evidence[key] = {ds, explicitOutputCommitToken(r), statusText};
    }
  }
  // Success requires an id for every frozen slot. This also catches slots whose task was passed
  // over above or whose log held no record for them.
  for (const auto& c : conditions) {
    if (out.ids.count(bindings::pythonOutputBindingKey(c.TaskID, c.SlotID)) == 0) {
      return fail(errorf("[output_registered.missing] task=%s slot=%s 缺少结构化 outputCommit 日志证据", c.TaskName,
                         c.SlotID));
    }
  }
  return out;
}

// Joins both sources key by key. A value present on one side only is taken over; two different
// values for the same thing are an error, so neither source silently overrides the other.
Result<LogEvidence> mergeRuntimeOutputEvidence(const RegisteredIDs& detailIDs, const CompletionEvidence& detailEvidence,
                                               const RegisteredIDs& logIDs, const CompletionEvidence& logEvidence) {
  LogEvidence out;
  for (const auto& [k, v] : detailIDs) out.ids[k] = str::trimSpace(v);
  out.evidence = detailEvidence;
  for (const auto& [key, id] : logIDs) {
    // Indexing creates an empty entry for a key known only from the logs; it passes the conflict
    // check and is filled just below.
    std::string& mine = out.ids[key];
    if (!mine.empty() && mine != id) {
      return fail(errorf("[output_registered.ambiguous] runtime 详情与 outputCommit 返回冲突 dsId: slot=%q detail=%s log=%s",
                         key, mine, id));
    }
    if (mine.empty()) mine = id;
  }
  for (const auto& [key, log] : logEvidence) {
    auto it = out.evidence.find(key);
    if (it == out.evidence.end()) {
      out.evidence.emplace(key, log);
      continue;
    }
    auto& d = it->second;
    if (!d.DSID.empty() && !log.DSID.empty() && d.DSID != log.DSID) {
      return fail(errorf("[output_registered.ambiguous] runtime 详情与 outputCommit 返回冲突 completion dsId: slot=%q detail=%s log=%s",
                         key, d.DSID, log.DSID));
    }
    std::string_view a = outputCompletionStatusClass(d.Status), b = outputCompletionStatusClass(log.Status);
    if (a != "UNKNOWN" && b != "UNKNOWN" && a != b) {
      return fail(errorf("[output_registered.ambiguous] runtime 详情与 outputCommit 返回冲突 completion 状态: slot=%q detail=%s log=%s",
                         key, d.Status, log.Status));
    }
    // Tokens are compared whole, including the member name in front, so "version:7" and
    // "versionId:7" count as different.
    if (!d.CommitToken.empty() && !log.CommitToken.empty() && d.CommitToken != log.CommitToken) {
      return fail(errorf("[output_registered.ambiguous] runtime 详情与 outputCommit 返回冲突 commit token: slot=%q", key));
    }
    if (d.DSID.empty()) d.DSID = log.DSID;
    // The log's status replaces only one without a terminal class, and an empty log status never
    // erases what the detail said.
    if (d.Status.empty() || a == "UNKNOWN") d.Status = log.Status.empty() ? d.Status : log.Status;
    if (d.CommitToken.empty()) d.CommitToken = log.CommitToken;
  }
  return out;
}

// Decides by the tag in the message text, which also works when the error has been wrapped in a
// longer one. Only absent evidence qualifies; ambiguous or invalid evidence does not. Renaming the
// tag in the messages above would silently turn the fallback off.
bool registeredOutputEvidenceAllowsLogFallback(const Error& err) {
  return !err.ok() && str::contains(err.message(), "[output_registered.missing]");
}

// Tests presence only: each slot needs a non-blank id in both maps, while status and token are not
// examined. A failure recorded without a dataset therefore counts as incomplete, and an empty list
// of postconditions counts as complete.
bool instanceOutputEvidenceComplete(const std::vector<bindings::outputPostcondition>& postconditions,
                                    const RegisteredIDs& ids, const CompletionEvidence& evidence) {
  for (const auto& pc : postconditions) {
    std::string key = bindings::pythonOutputBindingKey(pc.TaskID, pc.SlotID);
    auto id = ids.find(key);
    auto ev = evidence.find(key);
    if (id == ids.end() || str::trimSpace(id->second).empty()) return false;
    if (ev == evidence.end() || str::trimSpace(ev->second.DSID).empty()) return false;
  }
  return true;
}

}  // namespace pivrawf::outputs
