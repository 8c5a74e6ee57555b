/*
 * Completes local definition items with what the server's copies add, while local statements win.
 * A task is first overlaid as a whole; then its params are corrected where a plain overlay would
 * bring back server values that the local side must control. MergeTasks applies this to whole
 * lists matched by id and appends tasks new on the server. FindBrokenPreservedDeps then checks
 * whether those appended tasks still find their dependencies in the combined list.
 */
#include "wfmodel/merge.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/format.h"
#include "base/strings.h"

namespace pivrawf::wfmodel {

namespace {

bool isNonEmptyArray(const json::Value* v) { return v != nullptr && v->isArray() && !v->asArray().empty(); }

bool paramRulesApply(const json::Object& other, const json::Object& local) {
  const json::Value* otherParams = other.find("params");
  const json::Value* localParams = local.find("params");
  return otherParams != nullptr && otherParams->isObject() && localParams != nullptr && localParams->isObject();
}

}  // namespace

ParamOverrides taskParamOverrides(const json::Object& other, const json::Object& local) {
  ParamOverrides out;
  // Unless both sides have a params object there is no member-by-member overlay to correct, and
  // the empty result leaves the merged task as it is.
  if (!paramRulesApply(other, local)) return out;
  const json::Value& otherParams = *other.find("params");
  const json::Value& localParams = *local.find("params");
  const json::Value* type = local.find("type");
  // The local type alone decides; the server's type is not consulted.
  if (type != nullptr && type->isString() && type->asString() == "HTTP") {
    for (std::string_view conn : {"connectionConfig", "recursionConnectionConfig"}) {
      const json::Value* localConn = localParams.get(conn);
      // Without this removal the overlay would keep the server's connection although the local
      // task states none. An explicit local null is removed as well.
      if (localConn == nullptr || localConn->isNull()) {
        out.emplace(std::string(conn), std::nullopt);
        continue;
      }
      const json::Value* otherConn = otherParams.get(conn);
      // Without an object on the other side the overlay is the local
      // connection itself, which the rule would not change.
      if (!localConn->isObject() || otherConn == nullptr || !otherConn->isObject()) continue;
      json::Object merged = json::DeepMergeMap(otherConn->asObject(), localConn->asObject());
      // These three are taken whole, not merged. With server headers {A:1, B:2} and local headers
      // {B:3}, the result is {B:3}, without A; if the local connection has no headers member, the
      // server's headers go too.
      for (std::string_view key : {"authentication", "headers", "parameters"}) {
        if (const json::Value* v = localConn->get(key)) {
          merged.set(std::string(key), *v);
        } else {
          merged.erase(key);
        }
      }
      out.emplace(std::string(conn), json::Value(std::move(merged)));
    }
  }
  const json::Value* serverOutputs = otherParams.get("outputDatasets");
  const json::Value* localOutputs = localParams.get("outputDatasets");
  if (isNonEmptyArray(serverOutputs) && isNonEmptyArray(localOutputs)) {
    out.emplace("outputDatasets", json::Value(mergeOutputDatasets(serverOutputs->asArray(), localOutputs->asArray())));
  }
  return out;
}

void applyOverrides(json::Object& object, const ParamOverrides& overrides) {
  for (const auto& [key, value] : overrides) {
    // An empty optional means "remove this member", which differs from setting it to a JSON null.
    if (value) {
      object.set(key, *value);
    } else {
      object.erase(key);
    }
  }
}

json::Object mergeTask(const json::Object& other, const json::Object& local) {
  json::Object result = json::DeepMergeMap(other, local);
  ParamOverrides overrides = taskParamOverrides(other, local);
  // Overrides exist only when both inputs have a params object, so the merged task has one too and
  // find cannot return null here.
  if (!overrides.empty()) applyOverrides(result.find("params")->asObject(), overrides);
  return result;
}

json::Array mergeOutputDatasets(const json::Array& server, const json::Array& local) {
  struct Slot {
    // Points into `server`, which outlives this map.
    const json::Object* output;
    bool ambiguous;
  };
  std::unordered_map<std::string, Slot> byID;
  for (const json::Value& s : server) {
    if (!s.isObject()) continue;
    std::string id = str::trimSpace(s.getString("id"));
    if (id.empty()) continue;
    // A repeated id keeps its first entry but is marked. Server ids "a" and " a " both trim to
    // "a", so a local output "a" matches neither and is kept unchanged.
    auto [it, inserted] = byID.try_emplace(id, Slot{&s.asObject(), false});
    if (!inserted) it->second.ambiguous = true;
  }
  json::Array out;
  out.reserve(local.size());
  for (const json::Value& l : local) {
    if (!l.isObject()) {
      out.push_back(l);
      continue;
    }
    std::string id = str::trimSpace(l.getString("id"));
    auto it = id.empty() ? byID.end() : byID.find(id);
    if (it == byID.end() || it->second.ambiguous) {
      out.push_back(l);
      continue;
    }
    std::string name = str::trimSpace(l.getString("outputDsName"));
    const json::Value* serverName = it->second.output->find("outputDsName");
    // The same id with another dataset name means that the slot was pointed elsewhere, so the
    // server's members no longer belong to it. Server id "1" named "x" and local id "1" named "y"
    // leaves the local output alone.
    bool sameName = !name.empty() && serverName != nullptr && serverName->isString() &&
                    str::trimSpace(serverName->asString()) == name;
    out.push_back(sameName ? json::Value(json::DeepMergeMap(*it->second.output, l.asObject())) : l);
  }
  return out;
}

std::string taskID(const json::Value& task) { return task.getString("id"); }

TaskMerge MergeTasks(const json::Array& server, const json::Array& base, const json::Array& local) {
  std::unordered_map<std::string, const json::Object*> serverByID;
  for (const json::Value& t : server) {
    std::string id = taskID(t);
    // A non-empty id implies that the task is an object, so asObject is valid. If the server
    // repeats an id, the last task with it is used.
    if (!id.empty()) serverByID[id] = &t.asObject();
  }
  std::unordered_set<std::string> known;
  for (const json::Value& t : base) {
    std::string id = taskID(t);
    if (!id.empty()) known.insert(std::move(id));
  }
  TaskMerge out;
  out.tasks.reserve(local.size());
  for (const json::Value& t : local) {
    std::string id = taskID(t);
    // Without an id nothing can be matched, so the local task is kept as it stands.
    if (id.empty()) {
      out.tasks.push_back(t);
      continue;
    }
    auto it = serverByID.find(id);
    out.tasks.push_back(it == serverByID.end() ? t : json::Value(mergeTask(*it->second, t.asObject())));
    known.insert(std::move(id));
  }
  for (const json::Value& t : server) {
    std::string id = taskID(t);
    // `known` now holds the ids of base and local. With server 1, 2, 3, base 1, 2 and local 1,
    // task 1 was completed above, 2 counts as deleted locally and is skipped, and 3 is preserved.
    // Server tasks without an id are skipped too.
    if (id.empty() || known.contains(id)) continue;
    out.tasks.push_back(t);
    out.preserved.push_back(t);
  }
  return out;
}

std::vector<std::string> FindBrokenPreservedDeps(const json::Array& all, const json::Array& preserved) {
  // Names and ids share one set, so a dependency counts as found when it equals either.
  std::unordered_set<std::string> known;
  for (const json::Value& t : all) {
    for (const char* key : {"name", "id"}) {
      std::string v = t.getString(key);
      if (!v.empty()) known.insert(std::move(v));
    }
  }
  std::vector<std::string> messages;
  for (const json::Value& t : preserved) {
    if (!t.isObject()) continue;
    std::string label = t.getString("name");
    if (label.empty()) label = taskID(t);
    // Lives for one task and covers both dependency lists, so a node missing from both gives one
    // message.
    std::unordered_set<std::string> reported;
    auto report = [&](const std::string& dep) {
      if (reported.insert(dep).second) {
        messages.push_back(fmt::sprintf("服务端新增的节点 %q 依赖了本地已删除/改名的节点 %q", label, dep));
      }
    };
    if (const json::Value* pre = t.get("preTasks"); pre != nullptr && pre->isArray()) {
      for (const json::Value& dep : pre->asArray()) {
        if (dep.isString() && !dep.asString().empty() && !known.contains(dep.asString())) report(dep.asString());
      }
    }
    if (const json::Value* types = t.get("preTaskScheduleTypes"); types != nullptr && types->isArray()) {
      for (const json::Value& dep : types->asArray()) {
        std::string id = dep.getString("id");
        std::string name = dep.getString("name");
        // A non-empty id decides alone: an unknown id is reported even if a task with that name
        // exists. The message prefers the name, which also lets it coincide with a report from
        // preTasks.
        if (!id.empty()) {
          if (!known.contains(id)) report(name.empty() ? id : name);
        } else if (!name.empty() && !known.contains(name)) {
          report(name);
        }
      }
    }
  }
  return messages;
}

}  // namespace pivrawf::wfmodel
