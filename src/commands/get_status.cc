/*
 * Fetches one workflow's definition from the platform and reports its identity, its task count and
 * the reachability of its dataflow sidecars. Both commands go through runWorkflowInspect, which
 * obtains the client, and they differ only in whether the whole definition is included.
 * runWorkflowInspectWithClient does the work on a client passed in, and it checks that the
 * response belongs to the requested workflow before it builds the result. The JSON and the text
 * output are both made from that one result object.
 */
#include "commands/get_status.h"

#include <ostream>

#include "base/format.h"
#include "base/strings.h"
#include "cli/output.h"
#include "cli/settings.h"
#include "clifetch/envelope.h"
#include "commands/api_client.h"
#include "commands/command_table.h"
#include "wfmodel/sidecars.h"

namespace pivrawf::commands {

namespace {

json::Value sidecarList(const std::vector<wfmodel::DataflowSidecarRef>& refs) {
  json::Array out;
  out.reserve(refs.size());
  for (const auto& r : refs) out.push_back(r.toJSON());
  return json::Value(std::move(out));
}

// A missing key and a value of another type both give the empty string, so callers can't tell
// these cases from an empty value.
std::string stringOrEmpty(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  return v != nullptr && v->isString() ? v->asString() : std::string();
}

// Counts only when the definition is a nested object with a tasks array. A definition held as a
// JSON string, or tasks of another type, counts as 0.
int64_t countTasks(const json::Object& record) {
  const json::Value* def = record.find("processDefinitionJson");
  if (def == nullptr || !def->isObject()) return 0;
  const json::Value* tasks = def->get("tasks");
  return tasks != nullptr && tasks->isArray() ? static_cast<int64_t>(tasks->asArray().size()) : 0;
}

size_t listSize(const json::Object& result, std::string_view key) {
  const json::Value* v = result.find(key);
  return v != nullptr && v->isArray() ? v->asArray().size() : 0;
}

// Expects an object built by runWorkflowInspectWithClient: taskCount and orphanSidecars are
// dereferenced without a check, so both keys must be present.
void printInspectText(const json::Object& result) {
  std::ostream& out = cli::stdoutStream();
  out << fmt::sprintf("工作流: %s (%s)\n", stringOrEmpty(result, "name"), stringOrEmpty(result, "workflowId"));
  out << fmt::sprintf("任务: %d；raw sidecars: %d；reachable dataflows: %d；orphan sidecars: %d\n",
                      result.find("taskCount")->toInt64().value_or(0), listSize(result, "rawSidecars"),
                      listSize(result, "reachableDataflows"), listSize(result, "orphanSidecars"));
  for (const json::Value& o : result.find("orphanSidecars")->asArray()) {
    out << fmt::sprintf("  - orphan: %s (%s)\n", o.getString("name"), o.getString("dataflowId"));
  }
}

Error runWorkflowInspect(const std::string& workflowID, bool includeDefinition) {
  auto client = getAPIClient();
  if (!client) return client.error();
  auto result = runWorkflowInspectWithClient(*client, workflowID, includeDefinition);
  if (!result) return result.error();
  // The JSON value is made from a copy, which leaves result intact for the text lambda.
  return cli::printMaybeJSON(json::Value(*result), [&]() { printInspectText(*result); });
}

}  // namespace

Result<json::Object> runWorkflowInspectWithClient(clifetch::apiDoer& client, std::string_view workflowID,
                                                  bool includeDefinition) {
  std::string id = str::trimSpace(workflowID);
  auto body = client.Do("GET", clifetch::workflowSelectPath(id), "");
  // Used in messages only; the request and the identity check work with the trimmed id itself.
  const std::string shown = str::displayID(id);
  if (!body) return fail(errorf("查询工作流 %s 失败: %w", shown, body.error()));
  auto record = clifetch::extractAPIResponse(*body);
  if (!record) return fail(errorf("解析工作流 %s 失败: %w", shown, record.error()));
  // A response without a string id reaches this check as an empty id. Failing here ends the
  // command before anything from the record is reported.
  if (Error err = clifetch::requireWorkflowIdentity(stringOrEmpty(*record, "processDefinitionId"), id,
                                                    "workflow inspect readback")) {
    return fail(errorf("查询工作流 %s 的响应身份无效: %w", shown, err));
  }

  wfmodel::DataflowSidecars sidecars = wfmodel::ClassifyDataflowSidecars(*record);
  json::Object result = json::Object::record();
  result.set("workflowId", stringOrEmpty(*record, "processDefinitionId"));
  result.set("name", stringOrEmpty(*record, "name"));
  const json::Value* versionType = record->find("currentVersionType");
  // An absent version type is written as null, so the key is present in every result.
  result.set("currentVersionType", versionType != nullptr ? *versionType : json::Value(nullptr));
  result.set("taskCount", json::Value(countTasks(*record)));
  result.set("rawSidecars", sidecarList(sidecars.all));
  result.set("reachableDataflows", sidecarList(sidecars.referenced));
  result.set("orphanSidecars", sidecarList(sidecars.orphan));
  // This has to stay the last use of record, because it moves the contents out; the fields above
  // are read from it first.
  if (includeDefinition) result.set("definition", json::Value(std::move(*record)));
  return result;
}

Error runWorkflowGet(const std::string& workflowID) { return runWorkflowInspect(workflowID, true); }
Error runWorkflowStatus(const std::string& workflowID) { return runWorkflowInspect(workflowID, false); }

void installGet(cli::Command& cmd, cli::MutationOptions*) {
  // at(0) relies on the kExactlyOne rule in the table below; with no argument it would throw.
  cmd.run = [](cli::Command&, const std::vector<std::string>& args) { return runWorkflowGet(args.at(0)); };
}

void installStatus(cli::Command& cmd, cli::MutationOptions*) {
  cmd.run = [](cli::Command&, const std::vector<std::string>& args) { return runWorkflowStatus(args.at(0)); };
}

// ---- Command table rows ----

CommandRows getStatusCommands() {
  // Static storage keeps the rows alive after the function returns.
  static constexpr CommandRow rows[] = {
      {"get", "get <workflowId>", "读取工作流定义并区分可达 dataflow 与孤儿 sidecar", {}, ArgRule::kExactlyOne, false, installGet},
      {"status", "status <workflowId>", "查看工作流定义状态与 dataflow sidecar 可达性",
       {}, ArgRule::kExactlyOne, false, installStatus},
  };
  return rows;
}

}  // namespace pivrawf::commands
