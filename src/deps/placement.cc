#include "deps/placement.h"

#include <map>

namespace pivrawf::deps {

namespace {

std::string stringMember(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  return v != nullptr && v->isString() ? v->asString() : std::string();
}

json::Array listMember(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  return v != nullptr && v->isArray() ? v->asArray() : json::Array();
}

void fillEmpty(std::string& into, const json::Object& from, std::string_view key) {
  if (into.empty()) into = stringMember(from, key);
}

// dataflow id -> its actions, from the record's dataflowJson.
std::map<std::string, json::Array> indexDataflowActions(const json::Object& definition) {
  std::map<std::string, json::Array> out;
  const json::Value* flows = definition.find("dataflowJson");
  if (flows == nullptr || !flows->isArray()) return out;
  for (const json::Value& f : flows->asArray()) {
    auto flow = asMap(&f);
    if (!flow) continue;
    std::string id = stringMember(*flow, "processDefinitionId");
    if (id.empty()) continue;
    auto content = asMap(flow->find("content"));
    out[id] = content ? listMember(*content, "actions") : json::Array();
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

OutputPlacement placementFromOutput(const std::string& taskID, const json::Object* output) {
  OutputPlacement p;
  p.TaskID = taskID;
  if (output == nullptr) return p;
  p.Name = stringMember(*output, "outputDsName");
  fillEmpty(p.Name, *output, "name");
  p.ParentDirID = stringMember(*output, "parentDirId");
  p.ParentDirName = stringMember(*output, "parentDirName");
  p.DirPath = listMember(*output, "dirPath");
  if (auto source = asMap(output->find("dataSource"))) {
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
  p.TopLevelBinding = !p.HasDataSource && !stringMember(*output, "dsId").empty();
  return p;
}

std::vector<OutputPlacement> CollectOutputPlacements(const json::Object* definition) {
  std::vector<OutputPlacement> out;
  if (definition == nullptr) return out;
  auto process = asMap(definition->find("processDefinitionJson"));
  if (!process) return out;
  std::map<std::string, json::Array> actions = indexDataflowActions(*definition);
  for (const json::Value& t : listMember(*process, "tasks")) {
    auto task = asMap(&t);
    if (!task) continue;
    std::string type = stringMember(*task, "type");
    std::string taskID = stringMember(*task, "id");
    auto params = asMap(task->find("params"));
    if (!params) params = json::Object();
    if (type == "SUB_PROCESS" && stringMember(*params, "processType") != "PROCESS") {
      auto it = actions.find(stringMember(*params, "processDefinitionId"));
      if (it == actions.end()) continue;
      for (const json::Value& a : it->second) {
        auto action = asMap(&a);
        if (!action) continue;
        std::string kind = stringMember(*action, "type");
        if (kind == "OUTPUT_DATASET" || kind == "INCREMENT_OUTPUT_DATASET") {
          out.push_back(placementFromOutput(taskID, &*action));
        }
      }
    } else if (type == "SECURE_PYTHON") {
      for (const json::Value& o : listMember(*params, "outputDatasets")) {
        auto output = asMap(&o);
        if (output) out.push_back(placementFromOutput(taskID, &*output));
      }
    }
  }
  return out;
}

}  // namespace pivrawf::deps
