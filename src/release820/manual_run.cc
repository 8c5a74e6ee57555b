// This file implements the manual-run preflight (see manual_run.h).
#include "release820/manual_run.h"

#include <algorithm>

#include "base/format.h"
#include "base/strings.h"
#include "bindings/output_binding.h"
#include "bindings/bound_outputs.h"
#include "bindings/output_binding_origin.h"
#include "clifetch/envelope.h"
#include "release820/dataset_tasks.h"
#include "release820/release_compat.h"
#include "wfmodel/snapshot.h"

namespace pivrawf::release820 {

namespace {

// Put in front of errors from the strict published fetch, whose own text does not say that the
// preflight was running.
constexpr std::string_view kPreflightFailed = "执行前 8.2.0 兼容性校验失败: ";

// Reads a trimmed member of the task's params. Without params it returns an empty string, which
// callers treat as a missing setting.
std::string paramText(const json::Value& task, std::string_view key) {
  const json::Value* params = task.get("params");
  return params == nullptr ? "" : str::trimSpace(params->getString(key));
}

// Accepts numbers as well as strings, so a record whose processDefinitionId is a JSON number can
// still be compared with the textual workflow id.
std::string idText(const json::Value* v) {
  if (v == nullptr) return "";
  if (v->isString()) return v->asString();
  if (v->isNumber()) return v->numberText();
  return "";
}

// GET select-by-id of a workflow, envelope read, identity checked.
Result<json::Object> fetchCurrentRecord(clifetch::apiDoer& client, std::string_view workflowID,
                                        std::string_view label, bool preflightWords) {
  auto body = client.Do("GET", clifetch::workflowSelectPath(workflowID), "");
  if (!body) {
    // `preflightWords` changes only the wording of the request and parse errors. The manual run
    // asks for the preflight prefix, the plain fetch of current tasks does not; both wrap the
    // cause.
    return fail(preflightWords ? errorf("执行前 8.2.0 兼容性校验失败: 无法查询工作流 %s: %w", workflowID, body.error())
                               : errorf("无法查询工作流 %s: %w", workflowID, body.error()));
  }
  auto record = clifetch::extractAPIResponse(*body);
  if (!record) {
    return fail(preflightWords ? errorf("执行前 8.2.0 兼容性校验失败: 无法解析工作流 %s: %w", workflowID, record.error())
                               : errorf("无法解析工作流 %s: %w", workflowID, record.error()));
  }
  // A reply that decodes but carries another workflow's id is an error, so the later checks cannot
  // run on the wrong definition. `label` tells the identity check which read this was.
  if (Error e = clifetch::requireWorkflowIdentity(idText(record->find("processDefinitionId")), workflowID, label)) {
    return fail(e);
  }
  return record;
}

}  // namespace

// Sorts a task into three outcomes: not a child workflow, a child workflow with its id, or an
// error when a SUB_PROCESS task cannot be classified. A default ChildProcessRef means there is
// nothing to descend into, and validateChildren skips it.
Result<ChildProcessRef> release820ChildProcessRef(const json::Value& task) {
  if (str::toUpper(str::trimSpace(task.getString("type"))) != "SUB_PROCESS") return ChildProcessRef{};
  std::string name = task.getString("name");
  std::string processType = paramText(task, "processType");
  // The kind in params wins; the task-level name is read only when that is blank. The fallback is
  // upper-cased too, so "process" in either place is recognised.
  if (processType.empty()) processType = str::trimSpace(task.getString("subProcessNodeProcessTypeName"));
  processType = str::toUpper(processType);
  if (processType.empty()) return fail(errorf("SUB_PROCESS 节点 %q 缺少 processType，无法确认 8.2.0 兼容性", name));
  if (processType == "PROCESS") {
    std::string id = paramText(task, "subProcessId");
    // subProcessId takes precedence, and processDefinitionId is used only when it is blank. With
    // both set to different ids, the child checked is the one in subProcessId.
    if (id.empty()) id = paramText(task, "processDefinitionId");
    if (id.empty()) {
      return fail(errorf("子工作流节点 %q 缺少 subProcessId/processDefinitionId，无法确认 8.2.0 兼容性", name));
    }
    return ChildProcessRef{true, id};
  }
  if (processType == "DATAFLOW" || processType == "DB_DATAFLOW") {
    // A dataflow must name its definition, but it is not a workflow to recurse into, so the id is
    // only checked for presence and then dropped.
    if (paramText(task, "processDefinitionId").empty()) {
      return fail(errorf("数据流节点 %q 缺少 processDefinitionId，无法确认 8.2.0 兼容性", name));
    }
    return ChildProcessRef{};
  }
  return fail(errorf("SUB_PROCESS 节点 %q 的 processType=%q 不属于 8.2.0 已知类型", name, processType));
}

// Extracts the object elements of the definition's task list and ignores the rest. A missing
// definition, a missing list and a list without objects all end in the same error, so callers
// never get an empty array as a success.
Result<json::Array> release820TasksFromSnapshot(std::string_view workflowID, const json::Object& record) {
  wfmodel::ParentSnapshot parsed = wfmodel::ParseParentResponse(record);
  json::Array tasks;
  if (parsed.ProcessDefinitionJSON) {
    if (const json::Value* list = parsed.ProcessDefinitionJSON->find("tasks"); list != nullptr && list->isArray()) {
      for (const json::Value& t : list->asArray()) {
        if (t.isObject()) tasks.push_back(t);
      }
    }
  }
  if (tasks.empty()) {
    return fail(errorf("执行前 8.2.0 兼容性校验失败: 工作流 %s 的已发布定义没有任务节点", workflowID));
  }
  return tasks;
}

// Picks tasks by trimmed name, in the order of `tasks` and not of `names`. Names that are blank
// are ignored, and repeated ones count once. If no name remains, the result is an empty array
// without an error, so callers decide beforehand whether a selection was made.
Result<json::Array> selectRelease820Tasks(std::string_view workflowID, const json::Array& tasks,
                                          const std::vector<std::string>& names) {
  std::set<std::string> wanted;
  for (const std::string& n : names) {
    if (std::string t = str::trimSpace(n); !t.empty()) wanted.insert(t);
  }
  json::Array selected;
  std::set<std::string> used;
  for (const json::Value& t : tasks) {
    std::string name = str::trimSpace(t.getString("name"));
    // The first task with a name wins. With tasks a, b, a and the name "a", only the first a is
    // selected.
    if (wanted.count(name) == 0 || used.count(name) > 0) continue;
    used.insert(name);
    selected.push_back(t);
  }
  std::vector<std::string> missing;
  // Every name that was not found is reported at once. `wanted` is a sorted set, so the names [z,
  // b] appear in the message as "b z".
  for (const std::string& n : wanted) {
    if (used.count(n) == 0) missing.push_back(n);
  }
  if (!missing.empty()) {
    return fail(errorf("执行前 8.2.0 兼容性校验失败: 工作流 %s 中找不到待执行节点 [%s]", workflowID,
                       str::join(missing, " ")));
  }
  return selected;
}

// Reads the published definition; fetchRelease820CurrentProcessTasks below reads whatever version
// is current, which may be a draft.
Result<json::Array> fetchRelease820ProcessTasks(clifetch::apiDoer& client, std::string_view workflowID) {
  auto snapshot = fetchRelease820PublishedSnapshotWithIdentity(client, workflowID);
  if (!snapshot) return fail(snapshot.error());
  return release820TasksFromSnapshot(workflowID, *snapshot);
}

Result<json::Array> fetchRelease820CurrentProcessTasks(clifetch::apiDoer& client, std::string_view workflowID) {
  auto record = fetchCurrentRecord(client, workflowID, "current workflow snapshot", false);
  if (!record) return fail(record.error());
  return release820TasksFromSnapshot(workflowID, *record);
}

// Recognises a missing-lineage error about a dataset that a successful instance has already
// verified. The error carries no structured code here, so the decision rests on its text: both the
// lineage marker and a "dsId=" followed by one of the verified ids must appear. Changing either
// part of the message where it is produced changes the outcome here.
bool isInstanceVerifiedLineageDelay(const Error& err, const wfmodel::WorkflowState* state) {
  if (err.ok() || state == nullptr) return false;
  std::string text = err.message();
  if (!str::contains(text, "[output_binding.lineage_missing]")) return false;
  for (const auto& [key, id] : state->InstanceVerifiedPythonOutputIDs) {
    // The blank check matters: with an empty id the search would be for "dsId=" alone and match a
    // message about any dataset.
    if (!str::trimSpace(id).empty() && str::contains(text, "dsId=" + id)) return true;
  }
  return false;
}

// ---- The preflight ----

Release820Preflight::Release820Preflight(clifetch::apiDoer& client, TaskTypeCheck taskTypes,
                                         std::function<void(const std::vector<std::string>&)> prefetch)
    : client_(client), taskTypes_(std::move(taskTypes)), prefetch_(std::move(prefetch)) {}

// Runs the checks in a fixed order and stops at the first failure. The task-type check is optional
// and comes first, before the dataset checks that may send requests.
Error Release820Preflight::validateRelease820TaskSet(const json::Array& tasks) {
  if (taskTypes_) {
    if (Error e = taskTypes_(tasks)) return e;
  }
  if (Error e = validateRelease820DatasetTasks(client_, tasks)) return e;
  return validateRelease820ParameterAssignmentTasks(client_, tasks);
}

// Works in two passes: the first collects the child workflows and the reads they will need, the
// second checks the children in task order. `visiting` holds the workflows on the current path and
// is passed on so that a child can detect a loop.
Error Release820Preflight::validateChildren(const json::Array& runSet, std::set<std::string>& visiting) {
  std::vector<std::pair<std::string, std::string>> children;  // task name, workflow id
  std::vector<std::string> reads;
  for (const json::Value& task : runSet) {
    auto ref = release820ChildProcessRef(task);
    // One unclassifiable task ends the first pass, so no child has been fetched at that point.
    if (!ref) return ref.error();
    if (!ref->isProcess) continue;
    children.emplace_back(task.getString("name"), ref->workflowID);
    // Workflows with a stored outcome, or already on the path, will not be read again, so they are
    // left out of the prefetch. They remain in `children`, because their outcome or loop error
    // must still be reported.
    if (checked_.count(ref->workflowID) == 0 && visiting.count(ref->workflowID) == 0) {
      reads.push_back(clifetch::workflowSelectPath(ref->workflowID));
    }
  }
  // Prefetching is optional and used only for two or more reads, where handing them over together
  // can gain something.
  if (prefetch_ && reads.size() > 1) prefetch_(reads);
  for (const auto& [name, childID] : children) {
    // Children are checked in full and by their published definition, even when the parent runs as
    // a draft or with selected nodes. Each level adds its node name, so a deep failure reads as a
    // chain of nodes.
    if (Error e = validateRelease820ProcessTasksRecursive(childID, visiting, false, {})) {
      return errorf("子工作流节点 %q 不兼容: %w", name, e);
    }
  }
  return {};
}

// Checks one workflow and then its children, depth first. `visiting` is the path from the root and
// `checked_` the finished results: the first finds loops, the second prevents repeated work when
// several parents share a child.
Error Release820Preflight::validateRelease820ProcessTasksRecursive(std::string_view workflowID,
                                                                   std::set<std::string>& visiting,
                                                                   bool useCurrentDefinition,
                                                                   const std::vector<std::string>& names) {
  std::string id(workflowID);
  // Looked up before the stored outcomes. If A calls B and B calls A, the second arrival at A
  // finds it still on the path and stops the recursion.
  if (visiting.count(id) > 0) return errorf("执行前 8.2.0 兼容性校验失败: 检测到子工作流循环引用 %s", id);
  // The published check of a workflow does not depend on the path that
  // reached it, so its first outcome serves every later call.
  bool memo = !useCurrentDefinition && names.empty();
  // Only a full check of the published definition is stored. A draft or a selection of nodes
  // covers different tasks, and its result would be wrong for a later caller that asks for the
  // whole published workflow.
  if (memo) {
    if (auto it = checked_.find(id); it != checked_.end()) return it->second;
  }
  visiting.insert(id);
  // The lambda gathers the early returns into one outcome, so the steps after it run on failure as
  // well: the id leaves the path and the result is stored.
  Error outcome = [&]() -> Error {
    auto tasks = useCurrentDefinition ? fetchRelease820CurrentProcessTasks(client_, id)
                                      : fetchRelease820ProcessTasks(client_, id);
    if (!tasks) return tasks.error();
    json::Array runSet = *tasks;
    if (!names.empty()) {
      auto selected = selectRelease820Tasks(id, runSet, names);
      if (!selected) return selected.error();
      runSet = std::move(*selected);
    }
    // Runs before the binding check, so the dataset details that check will ask for can be loaded
    // ahead. It takes the selected tasks, not the whole definition.
    if (prefetch_) prefetch_(bindings::checkedDatasetPaths(runSet));
    // Rewrites runSet in place as it validates, so the task and child checks that follow see the
    // normalised tasks. The two null arguments mean that children get neither the pending nor the
    // instance-verified policy, which belong to the workflow being run.
    if (Error e = bindings::validateAndNormalizeBoundPythonOutputsWithPolicies(client_, id, runSet, nullptr, nullptr)) {
      return errorf("执行前输出绑定校验失败: %w", e);
    }
    if (Error e = validateRelease820TaskSet(runSet)) return e;
    return validateChildren(runSet, visiting);
  }();
  // Without this, a workflow used by two siblings would look like a loop when the second one
  // reaches it.
  visiting.erase(id);
  // Failures are stored too, so a second parent of a broken child gets the same error without new
  // requests.
  if (memo) checked_[id] = outcome;
  return outcome;
}

// Settles which definition the run will use, checks it and returns that snapshot with its
// normalised tasks. Steps go from the version check to the bindings, then the run set and last the
// child workflows. `pending` and `state` may be null; without `state` the origin check and the
// instance-verified policy are left out.
Result<ManualRunSnapshot> Release820Preflight::validateRelease820ManualProcessSnapshotWithPendingPolicy(
    std::string_view workflowID, bool draft, const bindings::outputBindingPolicy* pending,
    const wfmodel::WorkflowState* state, const std::vector<std::string>& names) {
  std::string id(workflowID);
  auto current = fetchCurrentRecord(client_, id, "run final current snapshot", true);
  if (!current) return fail(current.error());
  std::string currentType = normalizeWorkflowVersionType(current->find("currentVersionType"));
  ManualRunSnapshot out;
  if (draft) {
    // The draft flag accepts a draft but cannot choose one: the current version itself has to be
    // the draft, otherwise the run is refused.
    if (!isDraftVersionType(currentType)) {
      return fail(errorf("--draft 无法强制 8.2.0 执行非当前草稿：工作流 %s 的 currentVersionType=%q；请先保存草稿后再运行",
                         id, currentType));
    }
    out.snapshot = std::move(*current);
  } else {
    if (isDraftVersionType(currentType)) {
      return fail(errorf("8.2.0 手动运行会强制执行当前草稿：工作流 %s 的 currentVersionType=%q；普通 run 已阻止，请先发布或显式使用 --draft",
                         id, currentType));
    }
    // When the current version is the published one, the record already read is used and no second
    // request is needed. A type that is neither draft nor published leads to a separate strict
    // fetch of the published snapshot.
    if (isPublishedVersionType(currentType)) {
      out.snapshot = std::move(*current);
    } else {
      auto published = fetchRelease820PublishedSnapshotStrict(client_, id);
      if (!published) return fail(errorf("%s%w", kPreflightFailed, published.error()));
      out.snapshot = std::move(*published);
    }
  }
  auto tasks = release820TasksFromSnapshot(id, out.snapshot);
  if (!tasks) return fail(tasks.error());
  out.tasks = std::move(*tasks);

  // A list with only blank names counts as no selection, so {" "} runs the whole workflow. Passing
  // it to selectRelease820Tasks would instead give an empty run set.
  bool selecting = std::any_of(names.begin(), names.end(), [](const std::string& n) { return !str::trimSpace(n).empty(); });
  json::Array runSet = out.tasks;
  if (selecting) {
    // This first selection makes an unknown node name fail before the binding checks start. Its
    // result is replaced below, once the tasks have been normalised.
    auto selected = selectRelease820Tasks(id, out.tasks, names);
    if (!selected) return fail(selected.error());
    runSet = std::move(*selected);
  }

  if (state != nullptr) {
    // Origins and bindings are checked over all tasks, not just the selected ones, because the
    // returned snapshot carries the full list.
    if (Error e = bindings::validatePythonOutputBindingOrigins(out.tasks, state)) {
      return fail(errorf("执行前输出绑定来源校验失败: %w", e));
    }
  }
  std::optional<bindings::outputBindingPolicy> verified;
  // A draft run gets no instance-verified policy. A binding that relies on it can then fail with a
  // lineage error, which the branch below turns into advice to publish first.
  if (!draft && state != nullptr) verified = bindings::instanceVerifiedOutputPolicyFromWorkspace(*state);
  if (prefetch_) prefetch_(bindings::checkedDatasetPaths(out.tasks));
  if (Error e = bindings::validateAndNormalizeBoundPythonOutputsWithPolicies(client_, id, out.tasks, pending,
                                                                            verified ? &*verified : nullptr)) {
    // Only a draft with a verified id in the error gets the publish message; other binding
    // failures keep the general one. Both wrap the original error.
    if (draft && isInstanceVerifiedLineageDelay(e, state)) {
      return fail(errorf("[output_binding.publish_required] 已由成功实例验证的输出绑定尚未进入 8.2.0 工作流引用索引；请先执行 pivrawf save --confirm 发布，再执行不带 --draft 的 run: %w",
                         e));
    }
    return fail(errorf("执行前输出绑定校验失败: %w", e));
  }
  // The normalisation rewrote out.tasks; the run set follows it.
  if (selecting) {
    auto selected = selectRelease820Tasks(id, out.tasks, names);
    if (!selected) return fail(selected.error());
    runSet = std::move(*selected);
  } else {
    runSet = out.tasks;
  }
  // From here on only the nodes that will run count, so an incompatible node outside the selection
  // does not block the run.
  if (Error e = validateRelease820TaskSet(runSet)) return fail(e);
  // The path starts with this workflow, because the recursive method that would add it is not used
  // for the root. A child that calls back to it is then reported as a loop.
  std::set<std::string> visiting{id};
  if (Error e = validateChildren(runSet, visiting)) return fail(e);
  // `out.tasks` holds every normalised task even when names were given; the selection served only
  // the checks.
  return out;
}

}  // namespace pivrawf::release820
