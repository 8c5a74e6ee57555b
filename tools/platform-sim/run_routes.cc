// The engine's write side (see run_routes.h).
#include "run_routes.h"

#include "base/format.h"
#include "base/strings.h"
#include "datasets.h"
#include "instances.h"
#include "routes.h"
#include "runtimes.h"

namespace pivrawf::sim {

namespace {

// With 2, reads 2 and 3 of an instance report RUNNING_EXEUTION and read 4 settles the result; read
// 1 still shows SUBMITTED_SUCCESS.
constexpr int64_t kRunningReads = 2;  // reads spent in RUNNING_EXEUTION

// Returns a pointer into the platform's own state, so edits made through it change the stored
// workflow. Null covers both an unknown id and a stored value that is not an object.
json::Object* processOf(Platform& p, const std::string& id) {
  json::Value* v = p.family("processes").find(id);
  return v != nullptr && v->isObject() ? &v->asObject() : nullptr;
}

// The stored record of one version of a workflow.
json::Object* versionRecord(json::Object& proc, const std::string& versionID) {
  json::Value* versions = proc.find("versions");
  if (versions == nullptr || !versions->isArray()) return nullptr;
  for (json::Value& v : versions->asArray()) {
    if (v.getString("versionId") != versionID) continue;
    json::Value* record = v.get("record");
    return record != nullptr && record->isObject() ? &record->asObject() : nullptr;
  }
  return nullptr;
}

// The definition may be held as JSON text. In that case it is decoded and put back into the
// record, so the returned pointer refers to stored tasks and the write-back can edit them in
// place. A later call finds the object and skips the decoding. Null means no definition, text that
// does not decode to an object, or no task array.
json::Array* definitionTasks(json::Object& record) {
  json::Value* def = record.find("processDefinitionJson");
  if (def == nullptr) return nullptr;
  if (def->isString()) {
    auto decoded = json::decodeJSONLossless(def->asString());
    if (!decoded || !decoded->isObject()) return nullptr;
    *def = std::move(*decoded);
  }
  json::Value* tasks = def->get("tasks");
  return tasks != nullptr && tasks->isArray() ? &tasks->asArray() : nullptr;
}

// The three fields are joined without a separator, so one text search covers whichever of them the
// task uses. A task without params yields an empty string and therefore cannot fail.
std::string scriptOf(const json::Value& task) {
  const json::Value* params = task.get("params");
  if (params == nullptr) return "";
  return params->getString("script") + params->getString("rawScript") + params->getString("sql");
}

// Nothing is executed: the text alone decides. advanceStartedInstance applies this test in
// definition order to pick the failing task.
bool taskFails(const json::Value& task) {
  std::string s = scriptOf(task);
  return str::contains(s, "raise ") || str::contains(s, "exit 1");
}

// Cuts from the marker to the end of its line, so "x = 1\nraise Foo\ny = 2" with "raise " gives
// "raise Foo". The marker must occur in s, because substr throws when find returns npos; the
// caller picks one that its script contains.
std::string firstLine(const std::string& s, std::string_view marker) {
  size_t at = s.find(marker);
  size_t end = s.find('\n', at);
  return str::trimSpace(s.substr(at, end == std::string::npos ? std::string::npos : end - at));
}

// Chooses the version to run, stores an instance with one entry per executed task, then attaches
// the progress record that advanceStartedInstance works from. The start itself judges no task and
// registers no dataset; both wait for later reads of the instance.
ApiResponse startProcessInstance(Platform& p, const ApiRequest& req, const RouteParams& params) {
  const std::string& id = params.at("id");
  json::Object* proc = processOf(p, id);
  if (proc == nullptr) return notFound("process definition", id);
  // A blank body counts as an empty object, which starts the whole workflow with the default
  // version.
  auto body = json::decodeJSONLossless(str::trimSpace(req.body).empty() ? "{}" : req.body);
  if (!body || !body->isObject()) return badRequest("request body must be a JSON object");
  // A draft wins over the published version whatever runVersionType says. Asking for DRAFT
  // explicitly matters just when there is none: the request is then refused instead of falling
  // back to the published version.
  std::string draftID = proc->getString("draftVersionId");
  std::string versionID = draftID.empty() ? proc->getString("publishedVersionId") : draftID;
  if (body->getString("runVersionType") == "DRAFT" && draftID.empty()) {
    return badRequest(fmt::sprintf("process definition %s has no draft", id));
  }
  json::Object* record = versionRecord(*proc, versionID);
  json::Array* tasks = record != nullptr ? definitionTasks(*record) : nullptr;
  if (tasks == nullptr) return badRequest(fmt::sprintf("process definition %s has no tasks", id));
  // An empty name means the whole workflow runs. Otherwise startNodeList is compared as one whole
  // task name and is not split into several.
  std::string only = body->getString("taskDependType") == "TASK_ONLY" ? body->getString("startNodeList") : "";

  int64_t n = p.nextNumber("run-instance");
  // An 8 and 19 padded digits: run 1 becomes 80000000000000000001. That is too large for a 64-bit
  // integer, so the id is built and passed on as text.
  std::string instanceID = fmt::sprintf("8%019d", n);
  json::Array taskSpecs;
  int64_t t = 0;
  for (const json::Value& task : *tasks) {
    if (!only.empty() && task.getString("name") != only) continue;
    json::Object spec;
    // Run 3 gives its second executed task the number 3 * 100 + 2 = 302, hence
    // 70000000000000000302. The factor 100 keeps ids of different runs apart for up to 100
    // executed tasks in a run. Tasks skipped above do not use up a number.
    spec.set("id", json::Value::number(fmt::sprintf("7%019d", n * 100 + ++t)));
    spec.set("name", task.getString("name"));
    spec.set("taskType", task.getString("type"));
    spec.set("taskCode", task.getString("id"));
    spec.set("state", "SUBMITTED_SUCCESS");
    spec.set("retryTimes", json::Value::fromInt(0));
    taskSpecs.emplace_back(std::move(spec));
  }
  // A requested node that matches nothing is an error, while a whole run of an empty task list is
  // accepted. The run number has been drawn by then, so a refused start leaves a gap in the
  // numbering.
  if (!only.empty() && taskSpecs.empty()) return badRequest(fmt::sprintf("node %s is not in the definition", only));
  json::Object spec;
  spec.set("id", json::Value::number(instanceID));
  spec.set("name", record->getString("name") + "-run-" + std::to_string(n));
  spec.set("processDefinitionId", id);
  spec.set("state", "SUBMITTED_SUCCESS");
  spec.set("commandType", only.empty() ? "START_PROCESS" : "START_CURRENT_TASK_PROCESS");
  spec.set("versionId", versionID);
  // definitionTasks has already decoded this member, so the instance gets an object even where the
  // version held text.
  spec.set("processInstanceJson", (*record)["processDefinitionJson"]);
  spec.set("tasks", json::Value(std::move(taskSpecs)));
  auto stored = storeInstance(p, json::Value(std::move(spec)));
  if (!stored) return badRequest(stored.error().message());
  // Progress kept beside the instance detail. Having "run" is what makes an instance advance on
  // reads. The version id is fixed here, so a draft saved or published under another version id
  // during the run does not change which tasks are judged and registered.
  json::Object run;
  run.set("reads", json::Value::fromInt(0));
  run.set("versionId", versionID);
  run.set("only", only);
  p.family("instances")[*stored].asObject().set("run", json::Value(std::move(run)));
  p.changed();
  // The switch changes just the JSON type of the answer; the digits are the same in both forms.
  json::Value answer = switchOn(p, "numeric-instance-ids") ? json::Value::number(instanceID) : json::Value(instanceID);
  return ApiResponse::envelope(answer);
}

// The dataset a run registers for a slot without one.
std::string registerNewDataset(Platform& p, const std::string& workflowID, const std::string& workflowName,
                               const std::string& taskID, const std::string& slot, const json::Value& output) {
  std::string ds = p.nextId("run-dataset", "ds-run-");
  // An output that names no folder goes to a default one. Id and name fall back separately, so a
  // given id without a name is paired with the default name.
  std::string dirID = output.getString("parentDirId");
  if (dirID.empty()) dirID = "dir-offline-output";
  std::string dirName = output.getString("parentDirName");
  if (dirName.empty()) dirName = "离线开发输出";
  json::Object detail;
  detail.set("dsId", ds);
  detail.set("name", output.getString("outputDsName"));
  detail.set("uniformResourceType", "DATA_SET_OFFLINE_DEV");
  detail.set("displayType", "MASTER_FLOW");
  json::Object dir;
  dir.set("dirId", dirID);
  dir.set("dirName", dirName);
  detail.set("dirPath", json::Value(json::Array{json::Value(std::move(dir))}));
  detail.set("parentDirId", dirID);
  detail.set("parentDirName", dirName);
  // Links the dataset to its producer: the workflow, the task and the output slot. The slot is the
  // output's own id, the same one the write-back later matches on.
  json::Object producer;
  producer.set("masterFlowId", workflowID);
  producer.set("name", workflowName);
  producer.set("taskId", taskID);
  producer.set("outputId", slot);
  json::Object model;
  model.set("masterFlowSetting", json::Value(json::Array{json::Value(std::move(producer))}));
  detail.set("model", json::Value(std::move(model)));
  // An updated dataset gets a token of the same form in registerOutputs, so both cases show a
  // token in the evidence.
  detail.set("commitToken", "c-" + p.tick());
  detail.set("rowCount", json::Value::fromInt(1000));
  detail.set("columnCount", json::Value::fromInt(8));
  (void)storeDataset(p, std::move(detail));
  return ds;
}

// Registers every Python output of the executed tasks; returns the
// evidence records and queues the write-back.
void registerOutputs(Platform& p, json::Object& instance, json::Object& run) {
  // Runs after a successful end and expects uiLog to be written already, as it appends to it.
  // Results go to three places: the evidence in the detail, a record in each task's log, and a
  // queue on the workflow for the ids of new datasets.
  json::Object& detail = instance["detail"].asObject();
  std::string workflowID = detail.getString("processDefinitionId");
  json::Object* proc = processOf(p, workflowID);
  json::Object* record = proc != nullptr ? versionRecord(*proc, run.getString("versionId")) : nullptr;
  json::Array* tasks = record != nullptr ? definitionTasks(*record) : nullptr;
  // When the workflow, the version or its tasks can no longer be found, the run keeps its SUCCESS
  // state but registers nothing.
  if (tasks == nullptr) return;
  std::string only = run.getString("only");
  json::Array evidence, writebacks;
  std::map<std::string, json::Array> commitsByTask;  // task name -> outputCommit outputs
  for (const json::Value& task : *tasks) {
    if (str::toUpper(task.getString("type")) != "SECURE_PYTHON") continue;
    // Repeats the filter used at the start, so a single-task run leaves the outputs of the other
    // tasks alone.
    if (!only.empty() && task.getString("name") != only) continue;
    const json::Value* outs = task.get("params") != nullptr ? task.get("params")->get("outputDatasets") : nullptr;
    if (outs == nullptr || !outs->isArray()) continue;
    // Counts from 1 within each task, including outputs that are merely updated, so it gives the
    // position in outputDatasets.
    int64_t index = 0;
    for (const json::Value& out : outs->asArray()) {
      ++index;
      std::string slot = out.getString("id");
      // The top-level dsId is preferred and dataSource.dsId is the fallback; ids made of blanks
      // count as unset.
      std::string bound = str::trimSpace(out.getString("dsId"));
      if (bound.empty() && out.get("dataSource") != nullptr) bound = str::trimSpace(out.get("dataSource")->getString("dsId"));
      std::string ds, status;
      // findDataset hands out a const pointer, and the cast lets the commit token be changed in
      // the stored dataset. An id that finds no dataset takes the same path as an unbound slot.
      json::Object* existing = bound.empty() ? nullptr : const_cast<json::Object*>(findDataset(p, bound));
      if (existing != nullptr) {
        ds = bound;
        status = "UPDATED";
        if (!switchOn(p, "commit-token-frozen")) existing->set("commitToken", "c-" + p.tick());
      } else {
        ds = registerNewDataset(p, workflowID, record->getString("name"), task.getString("id"), slot, out);
        status = "REGISTERED";
        // Just the newly registered datasets need a write-back, since an updated slot already
        // holds the right id.
        json::Object wb;
        wb.set("taskId", task.getString("id"));
        wb.set("slotId", slot);
        wb.set("dsId", ds);
        writebacks.emplace_back(std::move(wb));
      }
      // Looked up again so that both branches report the token as it is now stored, whether new,
      // renewed or frozen.
      const json::Object* d = findDataset(p, ds);
      json::Object ev;
      ev.set("taskId", task.getString("id"));
      ev.set("slotId", slot);
      ev.set("dsId", ds);
      ev.set("status", status);
      ev.set("commitToken", d != nullptr ? d->getString("commitToken") : "");
      evidence.push_back(json::Value(ev));
      json::Object commit;
      commit.set("index", json::Value::fromInt(index));
      commit.set("dsId", ds);
      commit.set("status", status);
      commitsByTask[task.getString("name")].emplace_back(std::move(commit));
    }
  }
  if (!switchOn(p, "evidence-logs-only")) {
    json::Object br;
    br.set("outputs", json::Value(std::move(evidence)));
    detail.set("businessResult", json::Value(std::move(br)));
  }
  // The runtime's outputCommit record at the end of each Python task's UI log.
  for (json::Value& t : instance["tasks"].asArray()) {
    // Definition tasks and instance tasks are paired by name here, so tasks sharing a name get the
    // same combined record.
    json::Value* wire = t.get("wire");
    auto it = commitsByTask.find(wire != nullptr ? wire->getString("name") : "");
    if (it == commitsByTask.end()) continue;
    json::Object commit;
    commit.set("outputs", json::Value(it->second));
    json::Object envelope;
    envelope.set("jobStatus", "SUCCESS");
    envelope.set("outputCommit", json::Value(std::move(commit)));
    // Adds one line after the text advanceStartedInstance wrote. The same text is then set in
    // uiLog and in logs.UI, so both places show the record.
    std::string ui = t.getString("uiLog") + "[INFO] taskResponse=" + json::encode(json::Value(std::move(envelope))) + "\n";
    t.asObject().set("uiLog", ui);
    json::Object logs;
    logs.set("UI", ui);
    t.asObject().set("logs", json::Value(std::move(logs)));
  }
  // Placed after evidence and logs, so switching the write-back off still leaves both of those in
  // the instance.
  if (switchOn(p, "output-writeback-off") || writebacks.empty()) return;
  json::Object due;
  due.set("versionId", run.getString("versionId"));
  due.set("readsLeft", json::Value::fromInt(switchOn(p, "output-writeback-delayed") ? 2 : 0));
  due.set("slots", json::Value(std::move(writebacks)));
  // The queue sits on the workflow rather than on a version, and each entry names the version it
  // belongs to. Several finished runs can therefore wait side by side.
  json::Value& queue = (*proc)["pendingWritebacks"];
  if (!queue.isArray()) queue = json::Value::array();
  queue.asArray().emplace_back(std::move(due));
  // Without the delay readsLeft is 0, and this call writes the ids back at once, before the
  // definition is read again. With the delay it just counts down.
  applyDueOutputWritebacks(p, workflowID);
}

// When failing is given, state is ignored: that task becomes FAILURE and the others SUCCESS,
// including those that come after it in the definition. With an empty failing, every task that has
// a wire object gets state.
void setTaskStates(json::Object& instance, const std::string& state, const std::string& failing) {
  for (json::Value& t : instance["tasks"].asArray()) {
    json::Value* wire = t.get("wire");
    if (wire == nullptr || !wire->isObject()) continue;
    std::string s = state;
    if (!failing.empty()) s = wire->getString("name") == failing ? "FAILURE" : "SUCCESS";
    wire->asObject().set("state", s);
  }
}

}  // namespace

void advanceStartedInstance(Platform& p, json::Object& record) {
  // An instance without a run record was not started through this route, and reading it leaves it
  // as it is.
  json::Value* runValue = record.find("run");
  if (runValue == nullptr || !runValue->isObject()) return;
  json::Object& run = runValue->asObject();
  json::Object& detail = record["detail"].asObject();
  std::string state = detail.getString("state");
  // A finished instance is left untouched, which also ensures that its outputs are registered once
  // and not again on each later read.
  if (state == "SUCCESS" || state == "FAILURE" || state == "STOP") return;
  int64_t reads = run["reads"].toInt64().value_or(0) + 1;
  run.set("reads", json::Value::fromInt(reads));
  p.changed();
  if (reads == 1) return;  // still SUBMITTED_SUCCESS
  // Reads keep counting while engine-stuck is on. If it is turned off after, say, read 7, the next
  // read is number 8 and ends the run immediately.
  if (reads <= 1 + kRunningReads || switchOn(p, "engine-stuck")) {
    detail.set("state", "RUNNING_EXEUTION");
    setTaskStates(record, "RUNNING_EXEUTION", "");
    return;
  }
  // The end: the first failing task decides.
  json::Object* proc = processOf(p, detail.getString("processDefinitionId"));
  // Tasks come from the version fixed at the start, by its id. If it is gone, the loop below sees
  // an empty list, finds no failure, and the run ends in SUCCESS.
  json::Object* version = proc != nullptr ? versionRecord(*proc, run.getString("versionId")) : nullptr;
  json::Array* tasks = version != nullptr ? definitionTasks(*version) : nullptr;
  std::string failing, reason;
  std::string only = run.getString("only");
  for (const json::Value& t : tasks != nullptr ? *tasks : json::Array{}) {
    if (!only.empty() && t.getString("name") != only) continue;
    if (!taskFails(t)) continue;
    failing = t.getString("name");
    std::string script = scriptOf(t);
    // For a script with the line "raise ValueError", the reason ends in ": raise ValueError". A
    // script holding both markers is quoted at its "raise " line, even when "exit 1" stands
    // earlier.
    reason = fmt::sprintf("任务 %s 执行失败: %s", failing,
                          firstLine(script, str::contains(script, "raise ") ? "raise " : "exit 1"));
    break;
  }
  // One timestamp serves the end time and the log lines, so they agree with each other.
  std::string when = p.tick();
  detail.set("endTime", when);
  for (json::Value& t : record["tasks"].asArray()) {
    std::string name = t.get("wire") != nullptr ? t.get("wire")->getString("name") : "";
    std::string ui = fmt::sprintf("[INFO] %s 任务 %s 开始执行\n", when, name);
    if (name == failing) ui += fmt::sprintf("[ERROR] %s Traceback (most recent call last):\n[ERROR] %s\n", when, reason);
    else ui += fmt::sprintf("[INFO] %s 任务 %s 执行成功\n", when, name);
    t.asObject().set("uiLog", ui);
    json::Object logs;
    logs.set("UI", ui);
    logs.set("DETAIL", name == failing ? "Traceback (most recent call last):\n" + reason + "\n" : "ok\n");
    t.asObject().set("logs", json::Value(std::move(logs)));
  }
  // A failed run returns here, so none of its outputs is registered, not even those of tasks
  // reported as SUCCESS.
  if (!failing.empty()) {
    detail.set("state", "FAILURE");
    detail.set("failedReason", reason);
    setTaskStates(record, "", failing);
    return;
  }
  detail.set("state", "SUCCESS");
  setTaskStates(record, "SUCCESS", "");
  // Has to come after the log loop above, which would otherwise overwrite the outputCommit lines.
  registerOutputs(p, record, run);
}

void applyDueOutputWritebacks(Platform& p, const std::string& workflowID) {
  json::Object* proc = processOf(p, workflowID);
  if (proc == nullptr) return;
  json::Value* queue = proc->find("pendingWritebacks");
  // An empty queue returns early, so an ordinary read does not mark the state as changed.
  if (queue == nullptr || !queue->isArray() || queue->asArray().empty()) return;
  json::Array left;
  for (json::Value& due : queue->asArray()) {
    // A missing or unreadable count is taken as 0, which makes the entry due now.
    int64_t readsLeft = due.get("readsLeft") != nullptr ? due.get("readsLeft")->toInt64().value_or(0) : 0;
    // An entry starting at 2 goes to 1, then to 0, and is applied by the third call. Entries still
    // waiting are collected in left, which replaces the queue at the end.
    if (readsLeft > 0) {
      due.asObject().set("readsLeft", json::Value::fromInt(readsLeft - 1));
      left.push_back(due);
      continue;
    }
    json::Object* record = versionRecord(*proc, due.getString("versionId"));
    json::Array* tasks = record != nullptr ? definitionTasks(*record) : nullptr;
    // The version no longer exists or has no tasks, so the entry is dropped and not tried again.
    if (tasks == nullptr) continue;
    // Slots are matched by task id and then by output id, not by position, so tasks or outputs
    // reordered since the run still get their own dataset.
    for (const json::Value& slot : due.get("slots")->asArray()) {
      for (json::Value& task : *tasks) {
        if (task.getString("id") != slot.getString("taskId")) continue;
        json::Value* outs = task.get("params") != nullptr ? task.get("params")->get("outputDatasets") : nullptr;
        if (outs == nullptr || !outs->isArray()) continue;
        for (json::Value& out : outs->asArray()) {
          if (out.getString("id") != slot.getString("slotId")) continue;
          // The id is set in both places that registerOutputs looks at. The next run then finds
          // the dataset and updates it instead of registering another.
          out.asObject().set("dsId", slot.getString("dsId"));
          json::Value& ds = out.asObject()["dataSource"];
          if (!ds.isObject()) ds = json::Value::object();
          ds.asObject().set("dsId", slot.getString("dsId"));
          ds.asObject().set("created", true);
        }
      }
    }
  }
  *queue = json::Value(std::move(left));
  // Reached also when nothing but a countdown moved, because readsLeft is part of the stored
  // state.
  p.changed();
}

void registerRunRoutes(RouteTable& t) {
  t.add({
      {"POST", "/api/offline-dev/process/{id}/start-process-instance", startProcessInstance},
  });
}

}  // namespace pivrawf::sim
