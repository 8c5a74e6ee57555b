// This file implements the instance commands: their flags, the resolution
// of the workflow and domain id of a query, and the list, latest, get,
// tasks, logs and stop handlers.
#include "commands/instance.h"

#include <initializer_list>
#include <optional>
#include <ostream>

#include "base/format.h"
#include "base/strings.h"
#include "cli/output.h"
#include "cli/settings.h"
#include "clifetch/clifetch.h"
#include "commands/api_client.h"
#include "commands/command_table.h"
#include "commands/target.h"
#include "instances/engine_api.h"
#include "instances/records.h"
#include "redact/definition.h"
#include "redact/redact.h"
#include "wfmodel/state.h"
#include "wfmodel/workspace.h"

namespace pivrawf::commands {

namespace {

constexpr const char* kInstanceWorkflowHelp = "工作流 ID（实例详情无法解析时使用）";
constexpr const char* kInstanceDomainHelp = "domain ID（实例详情接口要求时使用）";
// The query texts serve list and latest, where a workflow id may also come from the argument or
// the workspace; the instance texts above serve the commands that take an instance id.
constexpr const char* kQueryWorkflowHelp = "工作流 ID（也可使用位置参数或 --dir 工作区）";
constexpr const char* kQueryDomainHelp = "domain ID";
constexpr const char* kStopAction = "停止实例";

// Trimming makes a blank --dir count as no workspace, since callers test the result with empty().
std::string workspaceDir() { return str::trimSpace(cli::settings().workspaceDir); }

// In JSON mode the second stream becomes stderr, which keeps whatever is written to it out of the
// JSON document on stdout. In text mode both streams are stdout.
instances::Output commandOutput() {
  bool json = cli::jsonOutput();
  return instances::Output{cli::stdoutStream(), json ? cli::stderrStream() : cli::stdoutStream(), json};
}

// The trimmed flag values a handler works with.
InstanceScope trimmed(InstanceScope scope) {
  scope.workflowId = str::trimSpace(scope.workflowId);
  scope.domId = str::trimSpace(scope.domId);
  return scope;
}

// The flag names and targets are the same for every instance command; query selects only the help
// wording. The flags write into scope, so it must live until the command has run.
void addScopeFlags(cli::Command& cmd, InstanceScope& scope, bool query) {
  cmd.flags().stringVar(&scope.workflowId, "workflow-id", "", "", query ? kQueryWorkflowHelp : kInstanceWorkflowHelp);
  cmd.flags().stringVar(&scope.domId, "dom-id", "", "", query ? kQueryDomainHelp : kInstanceDomainHelp);
}

// Shared by logs and latest, so both take the same log options with the same defaults.
void addLogFlags(cli::Command& cmd, instances::LogQuery& log) {
  cmd.flags().boolVar(&log.all, "all", "", false, "包含全部任务；默认仅失败任务");
  cmd.flags().boolVar(&log.full, "full", "", false, "单次读取最多 100 万行日志（后端不支持 offset 分页）；默认最多 1000 行");
  cmd.flags().stringVar(&log.logType, "log-type", "", "UI", "日志类型: UI, DETAIL, ALL（BOTH 为兼容别名）");
  cmd.flags().stringVar(&log.node, "node", "", "", "仅查询指定节点显示名的日志");
}

// Runs body only when a client could be obtained. The client lives in this frame, so body must
// finish with the reference before it returns.
template <class Body>
Error withClient(Body body) {
  auto client = getAPIClient();
  if (!client) return client.error();
  return body(*client);
}

}  // namespace

// ---- Target resolution ----

Result<std::string> resolveInstanceDomID(clifetch::apiDoer& client, InstanceScope& scope) {
  // An explicit domain id wins without a workflow lookup. scope.workflowId then stays as given,
  // even when a workspace could have supplied one.
  if (!scope.domId.empty()) return scope.domId;
  std::string workflowID = scope.workflowId;
  std::string dir = workspaceDir();
  if (workflowID.empty() && !dir.empty()) {
    // A state that fails to load is not an error at this point; workflowID just stays empty.
    // resolveProcessIDForInstance is stricter about the same directory.
    if (auto state = wfmodel::LoadWorkflowState(dir)) workflowID = str::trimSpace(state->ParentProcessID);
  }
  // Records the workflow taken from the workspace for the caller; resolveProcessIDForInstance
  // later hands scope.workflowId on with the instance detail.
  if (scope.workflowId.empty()) scope.workflowId = workflowID;
  // With no workflow to ask about, the empty string is a valid result. resolveInstanceDomIDFor
  // passes it to requireInstanceDomID, whose error ends the instance commands.
  if (workflowID.empty()) return std::string();
  auto target = resolveWorkflowTarget(client, workflowID, dir);
  if (!target) return fail(target.error());
  return target->DomID;
}

Result<std::string> resolveInstanceDomIDFor(clifetch::apiDoer& client, InstanceScope& scope,
                                            const std::string& instanceID) {
  auto domID = resolveInstanceDomID(client, scope);
  if (!domID) return domID;
  // Runs before any instance request, so a failed check is reported in place of an engine error.
  if (Error e = instances::requireInstanceDomID(*domID, instanceID)) return fail(e);
  return domID;
}

Result<std::pair<std::string, std::string>> resolveInstanceQueryTarget(clifetch::apiDoer& client,
                                                                        InstanceScope& scope,
                                                                        const std::vector<std::string>& args) {
  // A blank argument counts as absent: with args of one space and --workflow-id 12, the lookup
  // goes on to 12, and only then to the workspace.
  std::string workflowID = args.empty() ? "" : str::trimSpace(args[0]);
  if (workflowID.empty()) workflowID = scope.workflowId;
  std::string dir = workspaceDir();
  if (workflowID.empty() && !dir.empty()) {
    if (auto state = wfmodel::LoadWorkflowState(dir)) workflowID = str::trimSpace(state->ParentProcessID);
  }
  if (workflowID.empty()) return fail(Error("请提供 workflowId、--workflow-id 或 --dir 工作区"));
  // Must come before the domain lookup, which sees only scope. Otherwise a positional id would be
  // ignored there, and the domain id could belong to the workflow of the flag or the workspace.
  scope.workflowId = workflowID;
  auto domID = resolveInstanceDomID(client, scope);
  if (!domID) return fail(domID.error());
  return std::pair{workflowID, *domID};
}

Result<instances::InstanceTarget> resolveProcessIDForInstance(clifetch::apiDoer& client, InstanceScope& scope,
                                                              const std::string& instanceID) {
  std::string dir = workspaceDir();
  // Stays nullopt when no workspace was given, which keeps that case distinct from a workspace
  // whose workflow id is empty.
  std::optional<std::string> workspaceWorkflow;
  if (!dir.empty()) {
    // The workspace acts as an identity guard here, so a state that doesn't validate ends the
    // command before the first request instead of being passed over.
    auto state = wfmodel::loadValidatedWorkflowState(dir);
    if (!state) return fail(errorf("工作目录无效: %w", state.error()));
    workspaceWorkflow = str::trimSpace(state->ParentProcessID);
  }
  auto domID = resolveInstanceDomIDFor(client, scope, instanceID);
  if (!domID) return fail(domID.error());
  auto detail = instances::fetchInstanceDetail(client, instanceID, *domID);
  if (!detail) return fail(errorf("查询实例详情失败: %w", detail.error()));
  // Passes two workflow ids: the one from the workspace, and the one in scope, which came from the
  // flag or was filled in during the domain lookup above.
  return instances::instanceTargetFromDetail(*detail, instanceID, *domID, workspaceWorkflow, scope.workflowId);
}

// ---- Text rows ----

namespace {

// One tab-separated line per record with the text of `keys`, or `none`.
void printRows(const json::Array& records, std::initializer_list<const char*> keys, const char* none) {
  std::ostream& out = cli::stdoutStream();
  // For an empty list the loop below has nothing to do, so this message is the whole output.
  if (records.empty()) out << none << "\n";
  for (const json::Value& r : records) {
    std::vector<std::string> cells;
    // Adds one cell for each key, in the order given, so every line has the same number of
    // columns.
    for (const char* key : keys) cells.push_back(instances::stringFromAny(r.get(key)));
    out << str::join(cells, "\t") << "\n";
  }
  out.flush();
}

}  // namespace

void printInstanceRows(const json::Array& list) {
  printRows(list, {"id", "state", "startTime", "name"}, "没有运行实例");
}

void printTaskRows(const json::Array& tasks) { printRows(tasks, {"id", "state", "taskType", "name"}, "没有任务实例"); }

// ---- list and latest ----

Error runInstanceListWithClient(clifetch::apiDoer& client, InstanceListOptions opts,
                                const std::vector<std::string>& args) {
  // opts is a copy, so neither the trimming nor the workflow id stored during resolution reaches
  // the options the flags are bound to.
  opts.scope = trimmed(opts.scope);
  // Checked before any request: 1 and 200 pass, 0 and 201 are refused.
  if (opts.limit < 1 || opts.limit > 200) return Error("--limit 必须在 1..200");
  auto target = resolveInstanceQueryTarget(client, opts.scope, args);
  if (!target) return target.error();
  // These names refer into target, which therefore has to outlive their use.
  const auto& [workflowID, domID] = *target;
  std::string stateType;
  // A blank --state leaves stateType empty; other text has to normalise to a state first, or its
  // error ends the command before the list request.
  if (!str::trimSpace(opts.state).empty()) {
    auto normalized = instances::normalizeInstanceState(opts.state);
    if (!normalized) return normalized.error();
    stateType = *normalized;
  }
  auto list = instances::listInstances(client, instances::instanceListQuery(workflowID, domID, opts.limit, stateType,
                                                                            false));
  if (!list) return list.error();
  json::Array rows;
  for (const json::Value& i : *list) rows.push_back(instances::normalizeInstance(i.asObject()));

  json::Object result = json::Object::record();
  result.set("workflowId", workflowID);
  result.set("domId", domID);
  // The number of rows in this answer, which the limit was applied to when asking, and not a total
  // for the workflow.
  result.set("count", json::Value::fromInt(static_cast<int64_t>(rows.size())));
  // rows is copied into the result because the text lambda prints from it afterwards.
  result.set("instances", json::Value(rows));
  return cli::printMaybeJSON(json::Value(std::move(result)), [&]() { printInstanceRows(rows); });
}

Error runInstanceLatestWithClient(clifetch::apiDoer& client, InstanceLatestOptions opts,
                                  const std::vector<std::string>& args) {
  opts.scope = trimmed(opts.scope);
  // The log type matters only together with --logs, so a bad one is refused just in that case,
  // before any request. The normalised value is dropped; opts.log keeps the text as given.
  if (opts.logs) {
    if (auto logType = instances::normalizeLogType(opts.log.logType); !logType) return logType.error();
  }
  auto target = resolveInstanceQueryTarget(client, opts.scope, args);
  if (!target) return target.error();
  const auto& [workflowID, domID] = *target;
  // Asks for a single row without a state filter, and the first row returned is taken as the
  // latest instance.
  auto list = instances::listInstances(client, instances::instanceListQuery(workflowID, domID, 1, "", true));
  if (!list) return list.error();
  if (list->empty()) return errorf("工作流 %s 没有运行实例", workflowID);
  const json::Object& latest = list->front().asObject();
  json::Value record = instances::normalizeInstance(latest);
  if (opts.logs) {
    // The id comes from the record as the engine returned it, not from the normalised copy.
    std::string instanceID = instances::stringFromAny(latest.find("id"));
    // With --logs the log output takes the place of the instance row. The list record serves as
    // the instance's detail, so queryAndPrintInstanceLogs and its extra request are not needed.
    return instances::printInstanceLogs(client, instanceID, domID, record, opts.log, commandOutput());
  }
  return cli::printMaybeJSON(record, [&]() { printInstanceRows(json::Array{record}); });
}

// ---- get and tasks ----

Error runInstanceGetWithClient(clifetch::apiDoer& client, InstanceScope scope, const std::string& instanceID) {
  scope = trimmed(scope);
  auto domID = resolveInstanceDomIDFor(client, scope, instanceID);
  if (!domID) return domID.error();
  auto detail = instances::fetchInstanceDetail(client, instanceID, *domID);
  if (!detail) return errorf("查询实例详情失败: %w", detail.error());
  // Both redaction passes run before either output form sees the value, so JSON and text show the
  // same redacted fields. detail is moved from here and must not be read again.
  json::Value shown = redact::redactSensitive(redact::RedactAuthentication(json::Value(std::move(*detail))));
  shown = instances::normalizeOpaqueInstanceOutput(shown, true);
  return cli::printMaybeJSON(shown, [&]() {
    std::ostream& out = cli::stdoutStream();
    out << fmt::sprintf("实例: %s\n", instanceID);
    // A value that isn't an object leaves only the heading line in text output; JSON output prints
    // it whatever its type.
    if (shown.isObject()) {
      // Generic objects keep their keys sorted.
      for (const json::Member& m : shown.asObject()) {
        out << fmt::sprintf("%s: %s\n", m.key, instances::defaultText(&m.value));
      }
    }
    out.flush();
  });
}

Error runInstanceTasksWithClient(clifetch::apiDoer& client, InstanceScope scope, const std::string& instanceID) {
  scope = trimmed(scope);
  auto domID = resolveInstanceDomIDFor(client, scope, instanceID);
  if (!domID) return domID.error();
  auto tasks = instances::fetchInstanceTasks(client, instanceID, *domID);
  if (!tasks) return tasks.error();
  json::Object result = json::Object::record();
  result.set("instanceId", instanceID);
  result.set("count", json::Value::fromInt(static_cast<int64_t>(tasks->size())));
  // Not moved, because the text lambda still prints from tasks.
  result.set("tasks", json::Value(*tasks));
  return cli::printMaybeJSON(json::Value(std::move(result)), [&]() { printTaskRows(*tasks); });
}

// ---- logs ----

Error queryAndPrintInstanceLogs(clifetch::apiDoer& client, const std::string& instanceID, const std::string& domID,
                                const instances::LogQuery& query) {
  // The logs command knows only an instance id, so the detail is fetched first; latest already
  // holds a record and calls printInstanceLogs itself.
  auto detail = instances::fetchInstanceDetail(client, instanceID, domID);
  if (!detail) return errorf("查询实例详情失败: %w", detail.error());
  return instances::printInstanceLogs(client, instanceID, domID, instances::normalizeInstance(*detail), query,
                                      commandOutput());
}

Error runInstanceLogsWithClient(clifetch::apiDoer& client, InstanceLogsOptions opts, const std::string& instanceID) {
  opts.scope = trimmed(opts.scope);
  // Validated first, so a wrong --log-type fails without a domain lookup or any other request.
  if (auto logType = instances::normalizeLogType(opts.log.logType); !logType) return logType.error();
  auto domID = resolveInstanceDomIDFor(client, opts.scope, instanceID);
  if (!domID) return domID.error();
  return queryAndPrintInstanceLogs(client, instanceID, *domID, opts.log);
}

// ---- stop ----

Error runInstanceStopWithClient(clifetch::apiDoer& client, InstanceScope scope, const cli::MutationOptions& mutation,
                                const std::string& instanceID) {
  scope = trimmed(scope);
  // Resolving the target includes the check against the workspace's workflow. An error here
  // returns before a plan exists, so nothing is shown for confirmation or sent.
  auto target = resolveProcessIDForInstance(client, scope, instanceID);
  if (!target) return target.error();
  cli::MutationPlan plan;
  plan.Action = kStopAction;
  plan.Risk = "RISKY";
  plan.Target = target->toJSON();
  plan.Environment = cli::commandEnvironment();
  plan.Reads.push_back({"GET", instances::instanceDetailPath(instanceID, target->domId), std::nullopt});
  // The same request goes into the plan and to the client below, so what the user confirms is what
  // is sent.
  cli::RequestPlan write{"POST", instances::instanceExecutePath(target->processDefinitionId, instanceID),
                         instances::executeBody(target->domId, "STOP", false)};
  plan.Writes.push_back(write);
  // A dry run has already made the requests that resolve the target, but it ends before the
  // confirmation and the POST, with Submitted not set by this function.
  if (mutation.dryRun) return cli::printPlan(plan);
  // Last stop before the write: any error from the confirmation returns without sending the POST.
  if (Error e = cli::requireConfirm(mutation.dryRun, mutation.confirm, mutation.yes, plan)) return e;
  // Body can be dereferenced because write was built with one above.
  if (auto done = client.Do(write.Method, write.Path, json::encode(*write.Body)); !done) {
    return errorf("停止实例失败: %w", done.error());
  }
  // Set only after the POST succeeded, so the plan printed in JSON mode reports a stop that was
  // accepted. It does not show that the instance has already ended.
  plan.Submitted = true;
  cli::statusf("停止实例已提交\n");
  if (cli::jsonOutput()) return cli::printPlan(plan);
  return {};
}

// ---- Registration ----

void installInstanceList(cli::Command& cmd, cli::MutationOptions*) {
  // Static because the flags keep writing to it, and the handler reads it, after this function has
  // returned. Installing the command twice would make both copies share these options.
  static InstanceListOptions opts;
  addScopeFlags(cmd, opts.scope, true);
  cmd.flags().stringVar(&opts.state, "state", "", "", "按实例状态过滤（如 SUCCESS/FAILURE/RUNNING_EXECUTION）");
  // The default repeats the one in InstanceListOptions; change both together.
  cmd.flags().intVar(&opts.limit, "limit", "", 20, "返回实例数量（1-200）");
  cmd.run = [](cli::Command&, const std::vector<std::string>& args) {
    // The options are read when the command runs, after flag parsing, and passed by value, so the
    // handler works on its own copy.
    return withClient([&](clifetch::apiDoer& c) { return runInstanceListWithClient(c, opts, args); });
  };
}

void installInstanceLatest(cli::Command& cmd, cli::MutationOptions*) {
  static InstanceLatestOptions opts;
  addScopeFlags(cmd, opts.scope, true);
  addLogFlags(cmd, opts.log);
  cmd.flags().boolVar(&opts.logs, "logs", "", false, "同时查询最近实例日志");
  cmd.run = [](cli::Command&, const std::vector<std::string>& args) {
    return withClient([&](clifetch::apiDoer& c) { return runInstanceLatestWithClient(c, opts, args); });
  };
}

void installInstanceGet(cli::Command& cmd, cli::MutationOptions*) {
  // Each install function has its own static scope, so the flags of one command don't show up in
  // another.
  static InstanceScope scope;
  addScopeFlags(cmd, scope, false);
  cmd.run = [](cli::Command&, const std::vector<std::string>& args) {
    // at(0) depends on the kExactlyOne rule of this command's row; the tasks, logs and stop
    // handlers rely on it too.
    return withClient([&](clifetch::apiDoer& c) { return runInstanceGetWithClient(c, scope, args.at(0)); });
  };
}

void installInstanceTasks(cli::Command& cmd, cli::MutationOptions*) {
  static InstanceScope scope;
  addScopeFlags(cmd, scope, false);
  cmd.run = [](cli::Command&, const std::vector<std::string>& args) {
    return withClient([&](clifetch::apiDoer& c) { return runInstanceTasksWithClient(c, scope, args.at(0)); });
  };
}

void installInstanceLogs(cli::Command& cmd, cli::MutationOptions*) {
  static InstanceLogsOptions opts;
  addScopeFlags(cmd, opts.scope, false);
  addLogFlags(cmd, opts.log);
  cmd.run = [](cli::Command&, const std::vector<std::string>& args) {
    return withClient([&](clifetch::apiDoer& c) { return runInstanceLogsWithClient(c, opts, args.at(0)); });
  };
}

void installInstanceStop(cli::Command& cmd, cli::MutationOptions* mutation) {
  static InstanceScope scope;
  addScopeFlags(cmd, scope, false);
  // Captures the pointer, not the options, so confirm and dry-run are read with their values at
  // run time. The object must outlive the command and must not be null when it runs.
  cmd.run = [mutation](cli::Command&, const std::vector<std::string>& args) {
    return withClient(
        [&](clifetch::apiDoer& c) { return runInstanceStopWithClient(c, scope, *mutation, args.at(0)); });
  };
}

// ---- Command table rows ----

CommandRows instanceCommands() {
  // The group row has no installer of its own. list and latest accept at most one argument because
  // the workflow can also come from --workflow-id or the workspace; the others need exactly one
  // instance id.
  static constexpr CommandRow rows[] = {
      {"instance", "instance", "工作流实例操作（查看/重跑/停止/失败续跑）", {}, ArgRule::kGroup, false, nullptr},
      {"instance get", "get <instanceId>", "查看工作流实例详情", {}, ArgRule::kExactlyOne, false, installInstanceGet},
      {"instance list", "list [workflowId]", "列出工作流运行实例", {}, ArgRule::kAtMostOne, false, installInstanceList},
      {"instance tasks", "tasks <instanceId>", "列出实例的任务节点", {}, ArgRule::kExactlyOne, false,
       installInstanceTasks},
      {"instance logs", "logs <instanceId>", "查询实例任务日志（支持失败子工作流递归下钻）", {}, ArgRule::kExactlyOne,
       false, installInstanceLogs},
      {"instance latest", "latest [workflowId]", "查询工作流最近一次实例", {}, ArgRule::kAtMostOne, false,
       installInstanceLatest},
      {"instance stop", "stop <instanceId>", "停止工作流实例", {}, ArgRule::kExactlyOne, true, installInstanceStop},
  };
  return rows;
}

}  // namespace pivrawf::commands
