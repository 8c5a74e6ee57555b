#include "wfmodel/threeway.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/format.h"
#include "etlmerge/etl_merge.h"
#include "wfmodel/merge.h"

namespace pivrawf::wfmodel {

namespace {

const json::Object& sortedView(const json::Object& o, json::Object& storage) {
  if (!o.isRecord()) return o;
  storage = json::Object::fromDecoded(std::vector<json::Member>(o.begin(), o.end()));
  return storage;
}

// A side left a key unchanged when it is absent on both or equivalent.
bool sameState(const json::Value* x, const json::Value* y) {
  if (x == nullptr || y == nullptr) return x == y;
  return jsonEquivalent(*x, *y);
}

void mergeThreeWayInto(const json::Object& base, const json::Object& local, const json::Object& server,
                       const std::string& path, std::vector<json::Member>& out, std::vector<std::string>& conflicts) {
  json::Object bs;
  json::Object ls;
  json::Object ss;
  const json::Object& b = sortedView(base, bs);
  const json::Object& l = sortedView(local, ls);
  const json::Object& s = sortedView(server, ss);
  auto ib = b.begin();
  auto il = l.begin();
  auto is = s.begin();
  out.reserve(std::max({b.size(), l.size(), s.size()}));
  while (ib != b.end() || il != l.end() || is != s.end()) {
    const std::string* key = nullptr;
    auto consider = [&key](auto it, auto end) {
      if (it != end && (key == nullptr || it->key < *key)) key = &it->key;
    };
    consider(ib, b.end());
    consider(il, l.end());
    consider(is, s.end());
    const json::Value* pb = ib != b.end() && ib->key == *key ? &ib->value : nullptr;
    const json::Value* pl = il != l.end() && il->key == *key ? &il->value : nullptr;
    const json::Value* ps = is != s.end() && is->key == *key ? &is->value : nullptr;
    const std::string& k = *key;
    if (sameState(pl, pb)) {
      if (ps != nullptr) out.push_back(json::Member{k, *ps});
    } else if (sameState(ps, pb)) {
      if (pl != nullptr) out.push_back(json::Member{k, *pl});
    } else if (sameState(pl, ps)) {
      if (pl != nullptr) out.push_back(json::Member{k, *pl});
    } else if (pb != nullptr && pl != nullptr && ps != nullptr && pb->isObject() && pl->isObject() &&
               ps->isObject()) {
      std::vector<json::Member> inner;
      mergeThreeWayInto(pb->asObject(), pl->asObject(), ps->asObject(), path + "." + k, inner, conflicts);
      out.push_back(json::Member{k, json::Value(json::Object::fromDecoded(std::move(inner)))});
    } else {
      conflicts.push_back(fmt::sprintf(
          "%s.%s 本地与服务端同时修改且结果不同（可能是他人并发编辑，也可能是服务端在上次保存/运行后回写了运行态字段，如输出 dataSource/dsId）",
          path, k));
      if (ps != nullptr) out.push_back(json::Member{k, *ps});
    }
    if (pb != nullptr) ++ib;
    if (pl != nullptr) ++il;
    if (ps != nullptr) ++is;
  }
}

using Index = std::unordered_map<std::string, const json::Object*>;
using KeyFn = std::function<std::string(const json::Value&)>;

// Object elements by key; of repeated keys the last wins.
Index indexBy(const json::Array& items, const KeyFn& key) {
  Index out;
  out.reserve(items.size());
  for (const json::Value& item : items) {
    std::string k = key(item);
    if (!k.empty()) out[std::move(k)] = &item.asObject();
  }
  return out;
}

const json::Object* lookup(const Index& index, const std::string& key) {
  auto it = index.find(key);
  return it == index.end() ? nullptr : it->second;
}

// One local item, prepared (completed with its base) and keyed.
struct LocalItem {
  std::string key;
  json::Object value;
};

// Local items by key in the order of first appearance, the last item of a
// repeated key taking the place of the first.
std::vector<LocalItem> dedupeLocal(std::vector<LocalItem> items) {
  std::unordered_map<std::string, size_t> position;
  std::vector<LocalItem> out;
  out.reserve(items.size());
  for (LocalItem& item : items) {
    auto [it, inserted] = position.try_emplace(item.key, out.size());
    if (inserted) {
      out.push_back(std::move(item));
    } else {
      out[it->second].value = std::move(item.value);
    }
  }
  return out;
}

struct KeyedLabels {
  std::string_view label;      // in messages: "任务", "参数", "数据流"
  std::string_view pathLabel;  // in object paths: "task", "参数", "数据流"
};

struct KeyedMerge {
  json::Array items;
  std::vector<const json::Object*> preserved;
  std::vector<std::string> preservedKeys;
  std::vector<std::string> conflicts;
};

KeyedMerge mergeKeyedThreeWay(const Index& server, const Index& base, const std::vector<LocalItem>& local,
                              const json::Array& serverItems, const KeyFn& serverKey, const KeyedLabels& labels) {
  KeyedMerge out;
  out.items.reserve(local.size() + 8);
  std::unordered_set<std::string_view> localKeys;
  for (const LocalItem& item : local) {
    localKeys.insert(item.key);
    const json::Object* b = lookup(base, item.key);
    const json::Object* s = lookup(server, item.key);
    if (b == nullptr && s == nullptr) {
      out.items.push_back(json::Value(item.value));
    } else if (b == nullptr) {
      if (jsonEquivalent(item.value, *s)) {
        out.items.push_back(json::Value(item.value));
      } else {
        out.conflicts.push_back(fmt::sprintf("%s %q 在本地与服务端被并发创建且内容不同", labels.label, item.key));
        out.items.push_back(json::Value(*s));
      }
    } else if (s != nullptr) {
      std::string path = std::string(labels.pathLabel) + "[" + item.key + "]";
      std::vector<json::Member> merged;
      mergeThreeWayInto(*b, item.value, *s, path, merged, out.conflicts);
      out.items.push_back(json::Value(json::Object::fromDecoded(std::move(merged))));
    } else if (!jsonEquivalent(item.value, *b)) {
      out.conflicts.push_back(fmt::sprintf("%s %q 已被服务端删除，但本地同时修改", labels.label, item.key));
    }
  }
  for (const json::Value& item : serverItems) {
    std::string key = serverKey(item);
    if (key.empty() || localKeys.contains(key)) continue;
    const json::Object* b = lookup(base, key);
    if (b == nullptr) {
      out.items.push_back(item);
      out.preserved.push_back(&item.asObject());
      out.preservedKeys.push_back(std::move(key));
    } else if (!jsonEquivalent(item.asObject(), *b)) {
      out.conflicts.push_back(fmt::sprintf("%s %q 本地删除时已被服务端修改", labels.label, key));
      out.items.push_back(item);
    }
  }
  return out;
}

std::string nameKey(const json::Value& v) { return v.getString("name"); }
std::string dataflowKey(const json::Value& v) { return v.getString("processDefinitionId"); }
// The key of a server element of a named list that the local side lacks.
std::string namedServerKey(const json::Value& v) {
  std::string id = v.getString("processDefinitionId");
  return id.empty() ? v.getString("name") : id;
}

ThreeWayNamedMerge finishNamed(KeyedMerge merged) {
  ThreeWayNamedMerge out;
  out.items = std::move(merged.items);
  out.conflicts = std::move(merged.conflicts);
  for (size_t i = 0; i < merged.preserved.size(); ++i) {
    const json::Value* n = merged.preserved[i]->find("name");
    std::string name = n != nullptr && n->isString() ? n->asString() : std::string();
    out.preserved.push_back(name.empty() ? merged.preservedKeys[i] : name);
  }
  return out;
}

}  // namespace

ThreeWayMapResult mergeThreeWayMap(const json::Object& base, const json::Object& local, const json::Object& server,
                                   const std::string& path) {
  ThreeWayMapResult out;
  std::vector<json::Member> merged;
  mergeThreeWayInto(base, local, server, path, merged, out.conflicts);
  out.merged = json::Object::fromDecoded(std::move(merged));
  return out;
}

ThreeWayTaskMerge MergeTasksThreeWay(const json::Array& server, const json::Array& base, const json::Array& local) {
  Index serverByID = indexBy(server, taskID);
  Index baseByID = indexBy(base, taskID);
  std::vector<LocalItem> items;
  items.reserve(local.size());
  for (const json::Value& t : local) {
    std::string id = taskID(t);
    if (id.empty()) continue;
    const json::Object* b = lookup(baseByID, id);
    items.push_back(LocalItem{id, b != nullptr ? mergeTask(*b, t.asObject()) : t.asObject()});
  }
  KeyedMerge merged = mergeKeyedThreeWay(serverByID, baseByID, dedupeLocal(std::move(items)), server, taskID,
                                         KeyedLabels{"任务", "task"});
  ThreeWayTaskMerge out;
  out.tasks = std::move(merged.items);
  out.conflicts = std::move(merged.conflicts);
  for (const json::Object* p : merged.preserved) out.preserved.push_back(json::Value(*p));
  return out;
}

ThreeWayNamedMerge MergeGlobalParamsThreeWay(const json::Array& server, const json::Array& base,
                                             const json::Array& local) {
  Index serverByName = indexBy(server, nameKey);
  Index baseByName = indexBy(base, nameKey);
  std::vector<LocalItem> items;
  items.reserve(local.size());
  for (const json::Value& p : local) {
    std::string name = nameKey(p);
    if (name.empty()) continue;
    const json::Object* b = lookup(baseByName, name);
    items.push_back(LocalItem{name, b != nullptr ? DeepMergeMap(*b, p.asObject()) : p.asObject()});
  }
  return finishNamed(mergeKeyedThreeWay(serverByName, baseByName, dedupeLocal(std::move(items)), server,
                                        namedServerKey, KeyedLabels{"参数", "参数"}));
}

ThreeWayNamedMerge MergeDataflowJSONThreeWay(const json::Array& server, const json::Array& base,
                                             const std::vector<DataflowActionsExport>& local) {
  Index serverByID = indexBy(server, dataflowKey);
  Index baseByID = indexBy(base, dataflowKey);
  std::vector<LocalItem> items;
  items.reserve(local.size());
  for (const DataflowActionsExport& d : local) {
    if (d.DataflowID.empty()) continue;
    items.push_back(LocalItem{d.DataflowID, materializeDataflowExport(lookup(baseByID, d.DataflowID), d.DataflowID,
                                                                      d.Name, d.Type, d.Actions)});
  }
  return finishNamed(mergeKeyedThreeWay(serverByID, baseByID, dedupeLocal(std::move(items)), server, namedServerKey,
                                        KeyedLabels{"数据流", "数据流"}));
}

json::Object materializeDataflowExport(const json::Object* base, const std::string& dataflowID,
                                       const std::string& name, const std::string& type, const json::Array& actions) {
  json::Object record;
  if (base != nullptr) {
    record = cloneJSONMap(*base);
  } else {
    json::Object annotation;
    annotation.set("hidden", false);
    annotation.set("list", json::Value::array());
    json::Object content;
    content.set("annotation", json::Value(std::move(annotation)));
    record.set("processDefinitionId", dataflowID);
    record.set("processType", type.empty() ? std::string("DATAFLOW") : type);
    record.set("content", json::Value(std::move(content)));
  }
  record.set("name", name);
  if (!type.empty()) record.set("processType", type);

  json::Object content;
  if (json::Value* c = record.find("content"); c != nullptr && c->isObject()) content = std::move(c->asObject());
  const json::Value* existing = content.find("actions");
  json::Value merged;
  if (existing != nullptr && existing->isArray() && !existing->asArray().empty()) {
    json::Object existingHolder;
    existingHolder.set("actions", *existing);
    json::Object incoming;
    incoming.set("meta", json::Value(actions));
    json::Object result = etlmerge::MergeETLActions(existingHolder, incoming);
    json::Value* a = result.find("actions");
    merged = a != nullptr ? std::move(*a) : json::Value::array();
  } else {
    merged = json::Value(actions);
  }
  content.set("actions", std::move(merged));
  record.set("content", json::Value(std::move(content)));
  return record;
}

}  // namespace pivrawf::wfmodel
