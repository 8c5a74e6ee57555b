/*
 * Edits a workflow definition in place in two passes over the same JSON body. The first gives
 * Python outputs temporary dataset ids, the second fills in members that are absent. Each
 * temporary id is also recorded in the "placeholders" family, which is how a later save tells an
 * allocated id from one bound by the caller. A body without a task array skips the work on tasks
 * but still gets its top-level members.
 */
#include "save_effects.h"

#include "base/strings.h"
#include "datasets.h"

namespace pivrawf::sim {

namespace {

// Absent, non-string and blank values all come out as an empty string, so callers need a single
// test.
std::string trimmedString(const json::Value* v) {
  return v != nullptr && v->isString() ? str::trimSpace(v->asString()) : std::string();
}

bool isPythonTask(const json::Value& task) {
  return str::toUpper(trimmedString(task.get("type"))) == "SECURE_PYTHON";
}

// Both ids must be present and blank, as in {"dsId": "", "dataSource": {"dsId": ""}}. If either
// member is missing, the output counts as not yet bound and receives a placeholder.
bool isUnbinding(const json::Object& output) {
  const json::Value* source = output.find("dataSource");
  return output.contains("dsId") && source != nullptr && source->isObject() && source->asObject().contains("dsId") &&
         trimmedString(output.find("dsId")).empty() && trimmedString(source->get("dsId")).empty();
}

// The dataset id an output holds: the top-level dsId, else dataSource.dsId.
std::string datasetOf(const json::Object& output) {
  std::string top = trimmedString(output.find("dsId"));
  if (!top.empty()) return top;
  const json::Value* source = output.find("dataSource");
  return source != nullptr ? trimmedString(source->get("dsId")) : std::string();
}

void allocatePlaceholders(Platform& p, json::Object& body) {
  json::Value* definition = body.find("processDefinitionJson");
  json::Value* tasks = definition != nullptr ? definition->get("tasks") : nullptr;
  if (tasks == nullptr || !tasks->isArray()) return;
  // Families are looked up afresh each time: adding one moves the others.
  const bool stable = simOption(p, "stable-placeholders");
  for (json::Value& task : tasks->asArray()) {
    if (!isPythonTask(task)) continue;
    json::Value* params = task.get("params");
    json::Value* outputs = params != nullptr ? params->get("outputDatasets") : nullptr;
    if (outputs == nullptr || !outputs->isArray()) continue;
    for (json::Value& o : outputs->asArray()) {
      if (!o.isObject() || isUnbinding(o.asObject())) continue;
      json::Object& output = o.asObject();
      std::string current = datasetOf(output);
      // Temporary means allocated here and still without a dataset. Once a dataset exists under
      // the id, it is kept like any other.
      bool temporary =
          !current.empty() && p.family("placeholders").contains(current) && findDataset(p, current) == nullptr;
      // An empty id is filled. A temporary one is replaced unless the option is on. An unknown id
      // that was not allocated here stays as given.
      if (!current.empty() && (!temporary || stable)) continue;
      std::string id = p.nextId("placeholder", "ds-tmp-");
      p.family("placeholders").set(id, true);
      output.set("dsId", id);
      json::Value* source = output.find("dataSource");
      // A dataSource that is not an object is replaced, while an existing object keeps its other
      // members.
      if (source == nullptr || !source->isObject()) source = &output.set("dataSource", json::Value::object());
      source->asObject().set("dsId", id);
      source->asObject().set("created", false);
      p.changed();
    }
  }
}

// Tests for presence, not for value: a member that is there with null stays null, and a repeated
// save adds nothing.
void addNoise(json::Object& body) {
  if (!body.contains("canManage")) body.set("canManage", true);
  if (!body.contains("ownerUid")) body.set("ownerUid", "u-sim-owner");
  json::Value* definition = body.find("processDefinitionJson");
  json::Value* tasks = definition != nullptr ? definition->get("tasks") : nullptr;
  if (tasks == nullptr || !tasks->isArray()) return;
  for (json::Value& task : tasks->asArray()) {
    if (!task.isObject()) continue;
    if (!task.asObject().contains("sqlErrorMessage")) task.asObject().set("sqlErrorMessage", json::Value());
    if (!task.asObject().contains("forbidden")) task.asObject().set("forbidden", false);
  }
}

}  // namespace

void applySaveEffects(Platform& p, json::Object& body) {
  allocatePlaceholders(p, body);
  addNoise(body);
}

bool simOption(Platform& p, const std::string& name) {
  const json::Value* v = p.family("options").find(name);
  return v != nullptr && v->isBool() && v->asBool();
}

// Any name is stored; there is no list of known options as there is for switches.
void setSimOption(Platform& p, const std::string& name, bool on) {
  p.family("options").set(name, on);
  p.changed();
}

}  // namespace pivrawf::sim
