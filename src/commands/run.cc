// This file implements the run command (see run.h): its flags, the
// parameter overrides, the plans, the pipeline from the workspace checks to
// the start request, the wait, the output verification and the logs.
#include "commands/run.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "base/context.h"
#include "base/format.h"
#include "base/strings.h"
#include "base/url.h"
#include "bindings/bound_outputs.h"
#include "bindings/output_binding.h"
#include "bindings/output_binding_origin.h"
#include "cli/output.h"
#include "cli/settings.h"
#include "clifetch/envelope.h"
#include "commands/api_client.h"
#include "commands/command_table.h"
#include "commands/error_detail.h"
#include "commands/export.h"
#include "instances/engine_api.h"
#include "instances/poll.h"
#include "instances/records.h"
#include "instances/task_logs.h"
#include "outputs/memory_preflight.h"
#include "outputs/postconditions.h"
#include "outputs/registered_evidence.h"
#include "release820/manual_run.h"
#include "wfmodel/snapshot.h"
#include "wfmodel/workspace.h"

namespace pivrawf::commands {

namespace {

constexpr std::string_view kRunLong =
    "运行当前工作目录对应的工作流。\n"
    "\n"
    "通过 /api/offline-dev/process/{id}/start-process-instance 启动工作流，\n"
    "使用 --wait 轮询执行状态直到完成。\n"
    "\n"
    "单节点试运行（验证 Python 脚本能否在目标环境执行）:\n"
    "  --node <节点名> 只运行指定节点（TASK_ONLY，不带上下游）\n"
    "  --draft         运行草稿版本（save-draft 后未发布的内容）\n"
    "  --logs          结束后拉取各任务日志（失败时自动拉取）\n"
    "  --validate      校验模式：save_outputN 替换为 stub（打印 dtypes/head，\n"
    "                  并在任务唯一临时目录完成真实 PyArrow/Parquet 序列化后清理），\n"
    "                  不写服务端输出位置，也不注册真实输出数据集。\n"
    "                  内部流程: 注入 stub 的临时草稿 -> 单节点试运行 -> 恢复原草稿。\n"
    "                  必须搭配 --node，且工作流必须已有草稿；隐含 --draft --wait --logs。\n"
    "\n"
    "失败恢复:\n"
    "  --recover       从最近一次失败实例的恢复节点处续跑（成功祖先/无关分支不重跑，\n"
    "                  恢复节点的全部后继会重跑）。\n"
    "                  编排场景：修复失败作业并 save 后，用它避免整链重跑。\n"
    "                  不可与 --node/--draft/--validate 同用。\n"
    "\n"
    "示例:\n"
    "  pivrawf run --dry-run\n"
    "  pivrawf run --wait --confirm\n"
    "  pivrawf run --node \"我的Python节点\" --draft --wait --logs --confirm\n"
    "  pivrawf run --node \"我的Python节点\" --validate --confirm\n"
    "  pivrawf run --confirm\n"
    "  pivrawf run --recover --wait --confirm\n"
    "  pivrawf run --wait --timeout 600 --confirm";

constexpr const char* kStartAction = "运行工作流";
constexpr const char* kStartNote = "普通运行会创建线上工作流实例，可能触发写数、通知或下游任务。";
// One deadline for the whole log retrieval after a run, not for each request, so slow logs cannot
// hold up the command for long.
constexpr auto kLogDeadline = std::chrono::seconds(30);

// GET answers shared by the reads of one step: the parameter, output and
// memory checks before the plan read the same definition and datasets, and
// so do the checks after the confirmation. Independent reads handed to
// prefetch travel in one batch child when the client supports it. A new
// step makes a new object, so it reads the platform afresh.
class StepReads final : public clifetch::apiDoer {
 public:
  // Only a reference is kept, so the client must outlive this object.
  explicit StepReads(clifetch::apiDoer& client) : client_(client) {}

  // Fills answers_ ahead of Do. It is purely an optimisation: when the client cannot batch, or the
  // batch fails as a whole, nothing is stored and Do later fetches each path by itself.
  void prefetch(const std::vector<std::string>& paths) {
    auto* batch = dynamic_cast<clifetch::batchAPIClient*>(&client_);
    std::vector<clifetch::BatchRequest> requests;
    for (const std::string& p : paths) {
      if (answers_.count(p) == 0) requests.push_back({"GET", p, "", {}, ""});
    }
    // A single read gains nothing from a batch.
    if (batch == nullptr || requests.size() < 2) return;
    auto results = batch->DoBatch(requests, false);
    // Results are matched to requests by position, so a list of another length cannot be assigned
    // and is dropped.
    if (!results || results->size() != requests.size()) return;
    for (size_t i = 0; i < requests.size(); ++i) {
      const clifetch::BatchResult& r = (*results)[i];
      // A skipped request has no answer; leaving it out of the map lets Do ask for it later.
      if (r.Skipped) continue;
      // The error of a single request is stored like a body, and Do will return it. emplace keeps
      // the first answer if a path was listed twice.
      answers_.emplace(requests[i].Path, r.Err.ok() ? Result<std::string>(r.Body) : fail(r.Err));
    }
  }

  // GET answers are remembered by path alone, without regard to the body. Other methods go
  // straight through and do not clear remembered answers, so a write followed by a read of the
  // same path within one step would still see the earlier answer.
  Result<std::string> Do(std::string_view method, std::string_view path, std::string_view body) override {
    if (method != "GET") return client_.Do(method, path, body);
    if (auto it = answers_.find(path); it != answers_.end()) return it->second;
    auto answer = client_.Do(method, path, body);
    // Failures are remembered too: within one step a failed read is not tried again, and every
    // check sees the same result.
    answers_.emplace(std::string(path), answer);
    return answer;
  }

 private:
  clifetch::apiDoer& client_;
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, Result<std::string>, std::less<>> answers_;
};

// Trims the key as resolveRunParamsAgainst does, so " biz_date =x" counts as an override of
// biz_date. Without an equals sign, substr takes the whole text as the key.
bool hasRunParamOverride(const std::vector<std::string>& params, std::string_view name) {
  for (const std::string& p : params) {
    size_t eq = p.find('=');
    if (str::trimSpace(p.substr(0, eq)) == name) return true;
  }
  return false;
}

// Copies the object elements of a list. A null pointer or a value that is not an array gives an
// empty list, and elements of other kinds are dropped, so callers can use object access without
// checking.
json::Array objectElements(const json::Value* list) {
  json::Array out;
  if (list == nullptr || !list->isArray()) return out;
  for (const json::Value& v : list->asArray()) {
    if (v.isObject()) out.push_back(v);
  }
  return out;
}

// The returned pointer refers into holder, which the caller must keep alive and unchanged while
// using it. Null means that there is no definition or no parameter list.
const json::Value* definitionGlobalParams(const json::Object& record, std::optional<json::Object>& holder) {
  holder = wfmodel::ParseParentResponse(record).ProcessDefinitionJSON;
  return holder ? holder->find("globalParams") : nullptr;
}

std::string idText(const json::Value* v) { return instances::stringFromAny(v); }

}  // namespace

// ---- Flags and parameters ----

Error validateRunFlags(const RunOptions& o) {
  // Runs in the command handler, before a client is made, and again at the start of the pipeline
  // for direct callers. The wait timeout matters only to the modes that wait, whereas the output
  // timeout is checked each time because it also appears in the plan.
  if ((o.wait || o.recover || o.validate) && o.timeout <= 0) return Error("--timeout 必须大于 0");
  if (o.outputTimeout <= 0) return Error("--output-timeout 必须大于 0");
  // A node name made of blanks counts as not given.
  bool node = !str::trimSpace(o.node).empty();
  if (o.validate && !node) return Error("--validate 必须搭配 --node 指定要校验的 Python 节点名");
  if (o.recover && (node || o.draft || o.validate)) return Error("--recover 不能与 --node / --draft / --validate 同时使用");
  if (o.recover && !o.params.empty()) return Error("--recover 不能与 --param 同时使用；恢复实例沿用原实例参数");
  return {};
}

// Returns the complete declared list with the overridden values replaced, so parameters that were
// not named keep their defaults in the request. An override can only change a declared parameter,
// never add one.
Result<json::Array> resolveRunParamsAgainst(const json::Value* declared, const std::vector<std::string>& params) {
  std::map<std::string, std::string> overrides;
  for (const std::string& p : params) {
    // The split is at the first equals sign: "k=a=b" gives key k and value "a=b". Only the key is
    // trimmed, and "k=" sets an empty value.
    size_t eq = p.find('=');
    std::string key = eq == std::string::npos ? "" : str::trimSpace(p.substr(0, eq));
    if (eq == std::string::npos || key.empty()) return fail(errorf("--param %q 格式错误，应为 key=value", p));
    // Keys are compared after trimming, so "a=1" and " a=2" are duplicates and are refused;
    // neither silently wins.
    if (!overrides.emplace(key, p.substr(eq + 1)).second) return fail(errorf("--param 参数重复: %q", key));
  }
  json::Array list = objectElements(declared);
  std::set<std::string> names;
  for (const json::Value& p : list) {
    if (const json::Value* n = p.get("name"); n != nullptr && n->isString() && !n->asString().empty()) {
      names.insert(n->asString());
    }
  }
  // All unknown names are collected before failing, so one message lists them together, in the
  // sorted order of the map.
  std::vector<std::string> undeclared;
  for (const auto& [key, value] : overrides) {
    if (names.count(key) == 0) undeclared.push_back(key);
  }
  if (!undeclared.empty()) {
    return fail(errorf("未声明的工作流参数: %s；请先在 Workflow.Params 中声明并保存", str::join(undeclared, ", ")));
  }
  for (json::Value& p : list) {
    auto it = overrides.find(p.getString("name"));
    if (it == overrides.end()) continue;
    // A non-empty candidate list restricts the value. Candidates are turned into text first,
    // because the override arrives as text; a missing or empty list accepts any value.
    if (const json::Value* options = p.get("optionValue"); options != nullptr && options->isArray() &&
                                                         !options->asArray().empty()) {
      bool found = std::any_of(options->asArray().begin(), options->asArray().end(),
                               [&](const json::Value& o) { return instances::defaultText(&o) == it->second; });
      if (!found) return fail(errorf("参数 %q 的值 %q 不在枚举候选值中", it->first, it->second));
    }
    // The value is stored as a string, whatever type the declared default had.
    p.asObject().set("value", it->second);
  }
  return list;
}

// Reads the definition from the platform and resolves against it; used for the plan. After the
// confirmation the pipeline resolves against the validated snapshot instead.
Result<json::Array> resolveRunParams(clifetch::apiDoer& client, std::string_view processID,
                                     const std::vector<std::string>& params) {
  auto body = client.Do("GET", clifetch::workflowSelectPath(processID), "");
  if (!body) return fail(errorf("读取工作流参数定义失败: %s", truncateError(body.error().message(), "")));
  auto record = clifetch::extractAPIResponse(*body);
  if (!record) return fail(errorf("解析工作流参数定义失败: %w", record.error()));
  // The answer must name the workflow that was asked for, otherwise the overrides would be checked
  // against the parameters of another one.
  if (Error e = clifetch::requireWorkflowIdentity(idText(record->find("processDefinitionId")), processID,
                                                  "run parameter preflight")) {
    return fail(errorf("读取工作流参数定义的响应身份无效: %w", e));
  }
  return resolveRunParamsFromSnapshot(*record, params);
}

Result<json::Array> resolveRunParamsFromSnapshot(const json::Object& snapshot, const std::vector<std::string>& params) {
  // holder owns the parsed definition for the length of the call; the result is a copy and does
  // not depend on it.
  std::optional<json::Object> holder;
  return resolveRunParamsAgainst(definitionGlobalParams(snapshot, holder), params);
}

// ---- Plans ----

std::string runStartPath(std::string_view processID) {
  // Escaping keeps a character such as a slash in the id from changing the path.
  return "/api/offline-dev/process/" + url::PathEscape(processID) + "/start-process-instance";
}

// Builds the body for both the plan and the real request, so the two have the same shape. Without
// resolved parameters the globalParamsWithDefault field is left out entirely, which differs from
// sending an empty list.
json::Value runStartBody(const RunOptions& opts, const std::optional<json::Array>& globalParams) {
  json::Object body;
  body.set("failureStrategy", "CONTINUE");
  body.set("warningType", "NONE");
  body.set("processInstancePriority", "MEDIUM");
  body.set("workerGroupId", json::Value::fromInt(-1));
  if (!str::trimSpace(opts.node).empty()) {
    body.set("startNodeList", opts.node);
    body.set("taskDependType", "TASK_ONLY");
  }
  if (opts.draft) body.set("runVersionType", "DRAFT");
  if (globalParams) body.set("globalParamsWithDefault", json::Value(*globalParams));
  return json::Value(std::move(body));
}

// Works on a copy, so the body that is sent keeps its values. Defaults are hidden as well as
// overrides: with --param biz_date=2026-07-14 the plan shows biz_date as "<redacted>" with
// valueSource "override", and an untouched parameter as "<redacted>" with "default".
json::Value redactedRunPlanBody(const json::Value& body, const std::vector<std::string>& params) {
  json::Value copy = body;
  json::Value* list = copy.get("globalParamsWithDefault");
  if (list == nullptr || !list->isArray()) return copy;
  for (json::Value& p : list->asArray()) {
    if (!p.isObject()) continue;
    bool overridden = hasRunParamOverride(params, p.getString("name"));
    p.asObject().set("value", "<redacted>");
    p.asObject().set("valueSource", overridden ? "override" : "default");
  }
  return copy;
}

namespace {

// Called twice: before the confirmation with the first readings, and again with the fresh ones, so
// that the plan in the JSON result describes what was submitted.
cli::MutationPlan buildRunExecutionPlan(std::string_view processID, const std::string& dir, const json::Value& body,
                                        const RunOptions& opts, const outputs::FrozenOutputs& frozen,
                                        const json::Value& memoryReport) {
  cli::MutationPlan plan;
  plan.Action = kStartAction;
  plan.Risk = "RISKY";
  json::Object target = json::Object::record();
  target.set("processDefinitionId", std::string(processID));
  target.set("dir", dir);
  plan.Target = json::Value(std::move(target));
  plan.Environment = cli::commandEnvironment();
  // The body is redacted here, at the only place where it enters the plan, so neither the printed
  // plan nor the JSON result carries parameter values.
  plan.Writes.push_back({"POST", runStartPath(processID), redactedRunPlanBody(body, opts.params)});
  plan.Notes.push_back(kStartNote);
  json::Value impact = outputs::outputContractPlanImpact(frozen.postconditions, frozen.decisions, opts.outputTimeout);
  impact.asObject().set("memoryPreflight", memoryReport);
  plan.Impact = std::move(impact);
  return plan;
}

// The local exported definition's tasks, and the Python selections made
// from them.
struct LocalContract {
  // nodeSlots is limited by the node name and decides which pending bindings are promoted before
  // the start. allSlots has no such limit and is used for freezing and for the promotion after
  // verification.
  json::Array tasks;
  bindings::BindingKeySet taskIDs, allSlots, nodeSlots;
};

Result<LocalContract> loadLocalContract(const std::string& dir, const std::string& node) {
  auto exported = loadExportedWorkflow(dir);
  if (!exported) {
    return fail(errorf("[output_binding.local_contract_missing] 运行前无法读取本地导出定义: %w", exported.error()));
  }
  LocalContract c;
  c.tasks = objectElements(exported->find("tasks"));
  c.taskIDs = bindings::pythonTaskIDs(c.tasks, "");
  c.allSlots = bindings::pythonOutputSlots(c.tasks, "", false);
  c.nodeSlots = bindings::pythonOutputSlots(c.tasks, node, false);
  return c;
}

// The output evidence of a successful instance (registered ids and
// completion records by binding key).
Result<outputs::LogEvidence> collectRunOutputEvidence(clifetch::apiDoer& client, const std::string& instanceID,
                                                      const std::string& domID,
                                                      const std::vector<bindings::outputPostcondition>& pcs) {
  auto detail = instances::fetchInstanceDetail(client, instanceID, domID);
  if (!detail) {
    return fail(errorf("[output_contract.instance_evidence_failed] 无法读取完成实例的输出证据: %w", detail.error()));
  }
  // The strict reading comes first. If it fails, the error decides: conflicting or invalid
  // evidence ends the check, while an error that allows the fallback sends the search to the task
  // logs.
  auto ids = outputs::extractRegisteredOutputIDsBySource(*detail, true);
  if (!ids) {
    if (!outputs::registeredOutputEvidenceAllowsLogFallback(ids.error())) {
      return fail(errorf("[output_contract.instance_evidence_failed] 完成实例返回冲突或非法的 runtime 输出证据: %w",
                         ids.error()));
    }
    auto logs = outputs::collectInstanceOutputEvidenceFromLogs(client, instanceID, domID, pcs);
    if (!logs) {
      return fail(errorf("[output_contract.instance_evidence_failed] 完成实例缺少精确 task/slot/dsId 输出证据: %w",
                         logs.error()));
    }
    return logs;
  }
  auto evidence = outputs::extractInstanceOutputCompletionEvidence(*detail);
  if (!evidence) {
    return fail(errorf("[output_contract.instance_evidence_failed] 无法解析完成实例的 per-output completion 证据: %w",
                       evidence.error()));
  }
  outputs::LogEvidence out{*ids, *evidence};
  // One recorded failure already settles the outcome, so looking for the remaining evidence in the
  // logs would add nothing.
  bool anyFailure = std::any_of(evidence->begin(), evidence->end(), [](const auto& e) {
    return outputs::outputCompletionStatusClass(e.second.Status) == "FAILURE";
  });
  if (outputs::instanceOutputEvidenceComplete(pcs, *ids, *evidence) || anyFailure) return out;
  // Reached when the detail has ids but not completion evidence for every postcondition, so the
  // logs have to supply the rest.
  auto logs = outputs::collectInstanceOutputEvidenceFromLogs(client, instanceID, domID, pcs);
  if (!logs) {
    return fail(errorf("[output_contract.instance_evidence_failed] 实例定义只有绑定快照且缺少 runtime completion: %w",
                       logs.error()));
  }
  // The ids are extracted again with the strict flag off and then combined with those from the
  // logs. If the two sources contradict each other the merge fails, so neither is preferred.
  auto loose = outputs::extractRegisteredOutputIDsBySource(*detail, false);
  if (!loose) return fail(errorf("[output_contract.instance_evidence_failed] runtime 输出证据冲突: %w", loose.error()));
  auto merged = outputs::mergeRuntimeOutputEvidence(*loose, *evidence, logs->ids, logs->evidence);
  if (!merged) return fail(errorf("[output_contract.instance_evidence_failed] runtime 输出证据冲突: %w", merged.error()));
  return merged;
}

// Returns the error that is set, both messages on separate lines when both are, and success only
// when neither is.
Error joinErrors(const Error& a, const Error& b) {
  if (a.ok()) return b;
  if (b.ok()) return a;
  return errorf("%w\n%w", a, b);
}

}  // namespace

// ---- The pipeline ----

Error runWorkflowRunWithClient(const std::shared_ptr<clifetch::apiDoer>& clientPtr, RunOptions opts,
                               const cli::MutationOptions& mutation, const RunContext& ctx,
                               const instances::Output& output) {
  // The shared pointer is still needed for polling and for the log client; the other steps use
  // this reference.
  clifetch::apiDoer& client = *clientPtr;
  if (Error e = validateRunFlags(opts)) return e;
  if (ctx.dir.empty()) return Error("请使用 --dir 指定工作目录");
  auto loaded = wfmodel::loadValidatedWorkflowState(ctx.dir);
  if (!loaded) return errorf("工作目录无效: %w", loaded.error());
  wfmodel::WorkflowState state = std::move(*loaded);
  // This looks at the loaded state alone, so a workspace that fails it is refused before the
  // client is used.
  if (Error e = bindings::requirePublishedRegisteredOutputBindings(&state)) return e;
  std::string processID = str::trimSpace(state.ParentProcessID);
  std::string node = str::trimSpace(opts.node);
  outputs::MemoryBudget budget{ctx.concurrencyBudgetGiB};

  // Before the plan: one step of reads.
  std::optional<json::Array> globalParams;
  // These hold the readings for the plan and are overwritten by the fresh ones after the
  // confirmation. The start body and the output verification use the later values.
  outputs::FrozenOutputs frozen;
  json::Value memoryReport;
  // Loaded outside the block because its slots are needed until the end of the run. Its error is
  // returned only after the parameters have been resolved, so a mistake in --param is reported
  // first.
  auto local = loadLocalContract(ctx.dir, node);
  {
    StepReads reads(client);
    if (!opts.params.empty()) {
      auto resolved = resolveRunParams(reads, processID, opts.params);
      if (!resolved) return resolved.error();
      globalParams = std::move(*resolved);
    }
    if (!local) return local.error();
    outputs::FreezeInput in{processID, node, &state, local->taskIDs, local->allSlots, ctx.taskOnlyCreateNewCapability};
    auto f = outputs::freezeWorkflowOutputPostconditions(reads, in);
    if (!f) return f.error();
    frozen = std::move(*f);
    // At this stage the memory report and the output decisions are only shown in the plan; they
    // are enforced after the confirmation. A dry run can therefore display a problem that would
    // stop the real run.
    auto memory = outputs::preflightPythonMemory(reads, processID, node, budget);
    if (!memory) return memory.error();
    memoryReport = std::move(*memory);
  }
  json::Value body = runStartBody(opts, globalParams);
  cli::MutationPlan plan = buildRunExecutionPlan(processID, ctx.dir, body, opts, frozen, memoryReport);
  // A dry run ends here, before bindings are promoted and before the start request.
  if (mutation.dryRun) return cli::printPlan(plan);
  if (Error e = cli::requireConfirm(mutation.dryRun, mutation.confirm, mutation.yes, plan)) return e;

  // Placed after the confirmation because it can change the state, and before the next block
  // because the checks there take the state as it is afterwards. Only slots selected by the node
  // are considered.
  if (Error e = bindings::promoteMaterializedPendingOutputBindings(client, ctx.dir, processID, &state,
                                                                   &local->nodeSlots)) {
    return e;
  }

  // After the confirmation: what the engine will execute, read afresh.
  {
    StepReads reads(client);
    // The preflight hands its paths to reads.prefetch and then reads through the same object, so
    // batched answers are found by Do. reads is declared first and thus outlives the preflight
    // that refers to it.
    release820::Release820Preflight preflight(reads, validateRelease820TaskTypes,
                                              [&](const std::vector<std::string>& paths) { reads.prefetch(paths); });
    bindings::outputBindingPolicy pending = bindings::pendingOutputPolicyFromWorkspace(state);
    std::vector<std::string> names;
    if (!node.empty()) names.push_back(node);
    // The parameters, the output freeze and the memory check below all use this one snapshot, so
    // they cannot disagree about the definition. The draft flag goes in here so that the version
    // to be started is the one examined.
    auto snapshot = preflight.validateRelease820ManualProcessSnapshotWithPendingPolicy(processID, opts.draft, &pending,
                                                                                      &state, names);
    if (!snapshot) return snapshot.error();
    if (!opts.params.empty()) {
      // Resolved again because the definition may have changed since the plan: a parameter that is
      // no longer declared, or a value no longer among its candidates, stops the run here.
      auto resolved = resolveRunParamsFromSnapshot(snapshot->snapshot, opts.params);
      if (!resolved) return resolved.error();
      globalParams = std::move(*resolved);
    }
    outputs::FreezeInput in{processID, node, &state, local->taskIDs, local->allSlots, ctx.taskOnlyCreateNewCapability};
    auto f = outputs::freezeWorkflowOutputPostconditionsFromTasks(reads, in, snapshot->snapshot, snapshot->tasks);
    if (!f) return f.error();
    frozen = std::move(*f);
    // A capability decision that was only displayed in the plan now blocks the start.
    if (Error e = outputs::enforceOutputCapabilities(frozen.decisions)) return e;
    memoryReport = outputs::preflightPythonMemoryForTasks(reads, snapshot->tasks, node, budget);
    // The two options are passed on so that this call decides whether an unknown or skipped
    // preflight may continue.
    if (Error e = outputs::enforceMemoryPreflight(memoryReport, opts.allowUnknownMemory, opts.skipMemoryPreflight)) {
      return e;
    }
  }
  // Body and plan are rebuilt because the parameters, postconditions and memory report may differ
  // from those shown before.
  body = runStartBody(opts, globalParams);
  plan = buildRunExecutionPlan(processID, ctx.dir, body, opts, frozen, memoryReport);

  if (!node.empty()) {
    instances::statusf(output, "正在启动工作流 %s 的单节点试运行 (节点: %s) ...\n", processID, node);
  } else {
    instances::statusf(output, "正在启动父工作流 %s ...\n", processID);
  }
  // From here on an instance may exist on the platform. The request is sent once, and a failure is
  // returned without a retry.
  auto started = client.Do("POST", runStartPath(processID), json::encode(body));
  if (!started) return errorf("启动失败: %s", truncateError(started.error().message(), ctx.dir));
  auto response = clifetch::extractAPIResponse(*started);
  if (!response) {
    std::string raw = *started;
    // A reply that is itself a JSON string is decoded for display, so the user sees its text
    // without quotes and escapes.
    if (auto decoded = json::decodeJSONLossless(raw); decoded && decoded->isString()) raw = decoded->asString();
    instances::statusf(output, "启动响应: %s\n", raw);
    return errorf("解析启动响应失败: %w", response.error());
  }
  // The id is the envelope's `response` (a string or a number); an object
  // payload carries it as processInstanceId.
  std::string instanceID;
  // The whole reply is parsed again because extractAPIResponse yields an object and an id may be a
  // bare value. Lossless decoding keeps each digit of a long numeric id.
  if (auto whole = json::decodeJSONLossless(*started); whole && whole->isObject()) {
    instanceID = str::trimSpace(idText(whole->get("response")));
  }
  if (instanceID.empty()) instanceID = str::trimSpace(idText(response->find("processInstanceId")));
  if (instanceID.empty()) return Error("启动响应缺少 processInstanceId");
  instances::statusf(output, "工作流已启动: processInstanceId=%v\n", instanceID);
  // Set once an id is known, and before toJSON below takes its copy for the result.
  plan.Submitted = true;

  json::Object result = json::Object::record();
  result.set("plan", plan.toJSON());
  result.set("processInstanceId", instanceID);
  result.set("waited", opts.wait);
  // Without --wait success means only that the instance was started: polling, output verification,
  // promotion of new bindings and log retrieval all come after this return.
  if (!opts.wait) {
    instances::statusf(output, "使用 --wait 参数可等待执行完成\n");
    if (output.json) return cli::printJSONValue(json::Value(std::move(result)));
    return {};
  }

  std::string domID = clifetch::getDomID(client, ctx.dir, processID);
  instances::PollOptions poll{opts.timeout, ctx.verbose, ctx.pollInterval};
  Error runErr = instances::pollProcessInstance(clientPtr, domID, instanceID, poll, output);
  // Outputs are examined only after the instance has finished successfully; a failed or timed-out
  // run goes straight to the logs.
  if (runErr.ok()) {
    outputs::VerifyInput verify{processID, frozen.postconditions, {}, {}};
    // With no postconditions there is no evidence to collect, yet verification still runs on the
    // empty lists, so its report can appear in the result.
    if (!frozen.postconditions.empty()) {
      auto evidence = collectRunOutputEvidence(client, instanceID, domID, frozen.postconditions);
      if (!evidence) {
        runErr = evidence.error();
      } else {
        verify.registered = std::move(evidence->ids);
        verify.evidence = std::move(evidence->evidence);
      }
    }
    if (runErr.ok()) {
      // Verification has its own time limit from --output-timeout and does not use up what polling
      // left of --timeout.
      outputs::VerifyOutcome verified = outputs::verifyWorkflowOutputPostconditions(
          client, verify, std::chrono::seconds(opts.outputTimeout), ctx.outputRetryInterval);
      // The report is recorded before the error is looked at, so a failed verification still shows
      // its details in the JSON result.
      if (verified.report) {
        result.set("outputPostconditions", *verified.report);
        result.set("businessResult", verified.report->getString("businessResult"));
      }
      runErr = verified.err;
      // Ids are written into the workspace only after verification succeeded, and only for slots
      // that were to create a new dataset. Doing this earlier could bind a slot to an output that
      // later fails the check.
      if (runErr.ok()) {
        bindings::BindingKeySet created = bindings::createNewOutputSlots(frozen.postconditions, local->allSlots);
        runErr = bindings::promoteVerifiedOutputBindings(ctx.dir, processID, &state, created, verify.registered);
      }
    }
  }

  Error logErr;
  // After a wait timeout the instance may still be running, so logs are not fetched automatically.
  // A failure fetches them, a success or a timeout does so only with --logs.
  bool timedOut = runErr.is(instances::waitTimeoutError());
  if (opts.logs || (!runErr.ok() && !timedOut)) {
    // The deadline starts now and wraps the same client, so time spent polling does not count
    // against it.
    auto logClient = std::make_shared<clifetch::deadlineAPIClient>(Context::withTimeout({}, kLogDeadline), clientPtr);
    if (output.json) {
      // The spool has to live until the records are turned into JSON, since that call reads from
      // it.
      instances::LogSpool spool;
      instances::LogQuery query;
      query.all = true;
      auto logs = instances::collectInstanceLogsFiltered(*logClient, spool, instanceID, domID, 0, query);
      if (!logs) {
        logErr = logs.error();
        result.set("logError", logErr.message());
      } else {
        result.set("tasks", json::Value(instances::taskLogRecordsJSON(logs->records, spool)));
        // Partial logs are kept: the records fetched go into tasks, the failures into logErrors,
        // and the count makes the command fail. With two failures the message ends in "2 项失败".
        if (!logs->failures.empty()) {
          json::Array failures;
          for (const std::string& f : logs->failures) failures.emplace_back(f);
          result.set("logErrors", json::Value(std::move(failures)));
          logErr = errorf("实例日志仅取得部分结果（%d 项失败）", logs->failures.size());
        }
      }
    } else if (Error e = instances::printTaskLogsDepth(*logClient, domID, instanceID, 0, output)) {
      // In text mode a log failure is shown at once and also kept, so it still reaches the
      // returned error.
      instances::statusf(output, "拉取任务日志失败: %v\n", e.message());
      logErr = e;
    }
  }
  if (!runErr.ok()) result.set("error", runErr.message());
  // The JSON document is printed for failed runs as well, with the error inside it, so a script
  // gets the plan and the instance id in either case.
  if (output.json) {
    if (Error e = cli::printJSONValue(json::Value(std::move(result)))) return e;
  }
  // A log failure alone makes the command fail even when the run succeeded; when both failed, the
  // run error comes first.
  return joinErrors(runErr, logErr);
}

// ---- Registration ----

namespace {

void installRun(cli::Command& cmd, cli::MutationOptions* mutation) {
  // The flags store into this object when the command line is parsed, after this function has
  // returned, so it needs static storage. The mutation pointer captured below must stay valid just
  // as long.
  static RunOptions opts;
  auto& f = cmd.flags();
  f.boolVar(&opts.wait, "wait", "", false, "等待执行完成");
  f.intVar(&opts.timeout, "timeout", "", 300, "等待超时秒数 (仅 --wait 模式)");
  f.stringVar(&opts.node, "node", "", "", "只运行指定节点（节点名，TASK_ONLY 模式）");
  f.boolVar(&opts.draft, "draft", "", false, "运行草稿版本（需先 save-draft）");
  f.boolVar(&opts.logs, "logs", "", false, "执行结束后输出任务日志");
  f.boolVar(&opts.validate, "validate", "", false,
            "校验模式：stub 掉 save_output，不创建真实输出数据集（需搭配 --node 且已有草稿）");
  f.boolVar(&opts.recover, "recover", "", false, "从最近一次失败实例的失败节点处续跑");
  f.intVar(&opts.outputTimeout, "output-timeout", "", 60, "输出注册/更新 fresh readback 独立超时秒数");
  f.boolVar(&opts.allowUnknownMemory, "allow-unknown-memory", "", false, "内存预检为 UNKNOWN 时确认受控继续");
  f.boolVar(&opts.skipMemoryPreflight, "skip-memory-preflight", "", false, "显式跳过 Python 输入规模/内存预检");
  f.stringSliceVar(&opts.params, "param", "", {}, "覆盖工作流参数（可重复，例如 --param biz_date=2026-07-14）");
  cmd.run = [mutation](cli::Command&, const std::vector<std::string>&) -> Error {
    // Checked before the client is made, so a wrong flag is reported without any platform access
    // being set up.
    if (Error e = validateRunFlags(opts)) return e;
    if (opts.validate) return Error("[command.not_built] run --validate 尚未实现（校验草稿单节点试运行）");
    if (opts.recover) return Error("[command.not_built] run --recover 尚未实现（从最近失败实例续跑）");
    auto client = getAPIClient();
    if (!client) return client.error();
    RunContext ctx;
    ctx.dir = str::trimSpace(cli::settings().workspaceDir);
    ctx.verbose = cli::settings().verbose;
    // An unset variable and one that holds only blanks both leave the budget empty; other text is
    // passed on trimmed, without being parsed here.
    if (const char* v = std::getenv("PIVRAWF_PYTHON_CONCURRENCY_BUDGET_GIB"); v != nullptr) {
      ctx.concurrencyBudgetGiB = str::trimSpace(v);
      if (ctx.concurrencyBudgetGiB->empty()) ctx.concurrencyBudgetGiB.reset();
    }
    if (const char* v = std::getenv("PIVRAWF_TASK_ONLY_CREATE_NEW_CAPABILITY"); v != nullptr) {
      ctx.taskOnlyCreateNewCapability = v;
    }
    bool json = cli::jsonOutput();
    // With JSON output the progress lines go to stderr, so that stdout holds nothing but the one
    // document.
    instances::Output output{cli::stdoutStream(), json ? cli::stderrStream() : cli::stdoutStream(), json};
    // The client moves into shared ownership because polling and the log client take shared
    // pointers to it.
    auto shared = std::make_shared<clifetch::Client>(std::move(*client));
    return runWorkflowRunWithClient(shared, opts, *mutation, ctx, output);
  };
}

}  // namespace

CommandRows runCommands() {
  // The row is marked as mutating, and its installer dereferences the mutation options when the
  // command runs.
  static constexpr CommandRow rows[] = {
      {"run", "run", "运行工作流", kRunLong, ArgRule::kNone, true, installRun},
  };
  return rows;
}

}  // namespace pivrawf::commands
