/*
 * Collects the dataset outputs of a workflow definition as OutputPlacement records. Nested objects
 * may arrive as JSON text, and objectOf hides that difference from the code that walks them. A
 * Dataflow task holds just a reference to its record, so the records are indexed by id first and
 * the tasks then look up their actions; a Python task carries its outputs in its own params.
 * Members of the wrong type count as absent, so malformed parts are skipped without an error.
 */
#include "deps/placement.h"

#include <map>

namespace pivrawf::deps {

namespace {

std::string stringMember(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  return v != nullptr && v->isString() ? v->asString() : std::string();
}

// The result refers into `o` or to a shared empty list, so `o` must outlive its use.
const json::Array& listMember(const json::Object& o, std::string_view key) {
  static const json::Array empty;
  const json::Value* v = o.find(key);
  return v != nullptr && v->isArray() ? v->asArray() : empty;
}

// A value already set wins, so the order of the calls decides which source takes precedence.
void fillEmpty(std::string& into, const json::Object& from, std::string_view key) {
  if (into.empty()) into = stringMember(from, key);
}

// asMap without copying an object: the object itself, or the one decoded
// from JSON text into `holder`.
const json::Object* objectOf(const json::Value* v, std::optional<json::Object>& holder) {
  // The pointer refers to the caller's value or into `holder`, so both must stay alive while it is
  // used.
  if (v != nullptr && v->isObject()) return &v->asObject();
  holder = asMap(v);
  return holder ? &*holder : nullptr;
}

// dataflow id -> its actions, from dataflowJson (each record an object or
// JSON text of one).
std::map<std::string, json::Array> indexDataflowActions(const json::Array* flows) {
  // The actions are stored as copies, because a record decoded from text lives in a holder that
  // ends with its loop pass.
  std::map<std::string, json::Array> out;
  if (flows == nullptr) return out;
  for (const json::Value& f : *flows) {
    std::optional<json::Object> flowHolder, contentHolder;
    const json::Object* flow = objectOf(&f, flowHolder);
    if (flow == nullptr) continue;
    std::string id = stringMember(*flow, "processDefinitionId");
    if (id.empty()) continue;
    const json::Object* content = objectOf(flow->find("content"), contentHolder);
    // Assignment lets the last record with a given id win. One without readable content gets an
    // empty list.
    out[id] = content != nullptr ? listMember(*content, "actions") : json::Array();
  }
  return out;
}

}  // namespace

std::optional<json::Object> asMap(const json::Value* v) {
  if (v == nullptr) return std::nullopt;
  if (v->isObject()) return v->asObject();
  if (!v->isString()) return std::nullopt;
  auto decoded = json::decodeJSONLossless(v->asString());
  if (!decoded || !decoded->isObject()) return std::nullopt;
  return std::move(decoded->asObject());
}

// The name comes from outputDsName, then name, then the dataSource's name. The dataset id goes the
// other way: the dataSource's dsId comes first and the top-level one is the fallback.
OutputPlacement placementFromOutput(const std::string& taskID, const json::Object* output) {
  OutputPlacement p;
  p.TaskID = taskID;
  if (output == nullptr) return p;
  p.Name = stringMember(*output, "outputDsName");
  fillEmpty(p.Name, *output, "name");
  p.ParentDirID = stringMember(*output, "parentDirId");
  p.ParentDirName = stringMember(*output, "parentDirName");
  p.DirPath = listMember(*output, "dirPath");
  std::optional<json::Object> holder;
  if (const json::Object* source = objectOf(output->find("dataSource"), holder)) {
    // Set even for an empty dataSource object, which then rules out a top-level binding.
    p.HasDataSource = true;
    fillEmpty(p.Name, *source, "name");
    fillEmpty(p.ParentDirID, *source, "parentDirId");
    fillEmpty(p.ParentDirName, *source, "parentDirName");
    if (p.DirPath.empty()) p.DirPath = listMember(*source, "dirPath");
    p.DsID = stringMember(*source, "dsId");
    if (const json::Value* created = source->find("created"); created != nullptr && created->isBool()) {
      p.Created = created->asBool();
    }
  }
  if (p.DsID.empty()) p.DsID = stringMember(*output, "dsId");
  // An output {"dsId":"d1"} gives DsID d1 and a top-level binding. With "dataSource":{} added,
  // DsID is still d1 through the fallback above, but this flag is false.
  p.TopLevelBinding = !p.HasDataSource && !stringMember(*output, "dsId").empty();
  return p;
}

std::vector<OutputPlacement> CollectOutputPlacements(const json::Object* definition) {
  if (definition == nullptr) return {};
  std::optional<json::Object> holder;
  const json::Object* process = objectOf(definition->find("processDefinitionJson"), holder);
  if (process == nullptr) return {};
  const json::Value* flows = definition->find("dataflowJson");
  // A dataflowJson that is not an array is passed as null: Dataflow nodes then yield nothing,
  // while Python outputs are still collected.
  return CollectOutputPlacements(*process, flows != nullptr && flows->isArray() ? &flows->asArray() : nullptr);
}

std::vector<OutputPlacement> CollectOutputPlacements(const json::Object& processDefinition,
                                                     const json::Array* dataflowJson) {
  std::vector<OutputPlacement> out;
  std::map<std::string, json::Array> actions = indexDataflowActions(dataflowJson);
  static const json::Object noParams;
  for (const json::Value& t : listMember(processDefinition, "tasks")) {
    std::optional<json::Object> taskHolder, paramsHolder;
    const json::Object* task = objectOf(&t, taskHolder);
    if (task == nullptr) continue;
    std::string type = stringMember(*task, "type");
    std::string taskID = stringMember(*task, "id");
    const json::Object* params = objectOf(task->find("params"), paramsHolder);
    // Without params a SUB_PROCESS task looks up an empty id, which the index does not contain, so
    // it is skipped.
    if (params == nullptr) params = &noParams;
    // A SUB_PROCESS whose processType is PROCESS is a sub-workflow and adds no outputs here; other
    // values, including a missing one, are treated as Dataflow nodes.
    if (type == "SUB_PROCESS" && stringMember(*params, "processType") != "PROCESS") {
      auto it = actions.find(stringMember(*params, "processDefinitionId"));
      if (it == actions.end()) continue;
      for (const json::Value& a : it->second) {
        std::optional<json::Object> actionHolder;
        const json::Object* action = objectOf(&a, actionHolder);
        if (action == nullptr) continue;
        std::string kind = stringMember(*action, "type");
        if (kind == "OUTPUT_DATASET" || kind == "INCREMENT_OUTPUT_DATASET") {
          // The placement carries the id of the task, not of the dataflow record, so two tasks
          // that refer to one record both report its outputs.
          out.push_back(placementFromOutput(taskID, action));
        }
      }
    } else if (type == "SECURE_PYTHON") {
      for (const json::Value& o : listMember(*params, "outputDatasets")) {
        std::optional<json::Object> outputHolder;
        if (const json::Object* output = objectOf(&o, outputHolder)) out.push_back(placementFromOutput(taskID, output));
      }
    }
  }
  return out;
}

}  // namespace pivrawf::deps
