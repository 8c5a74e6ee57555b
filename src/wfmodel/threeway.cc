/*
 * Merges three versions of a workflow's tasks, parameters and dataflow records: a base, the local
 * export and the server's current copy. Each entry point indexes server and base by key, turns the
 * local list into items, and hands them to one keyed merge, which first walks the local items and
 * then the server elements that have no local item. An item present in all three versions is
 * merged member by member over sorted keys, recursing into objects and collecting conflict
 * messages. Indexes, keys and item pointers refer to the caller's arrays, so those must stay alive
 * and unchanged until the merge returns.
 */
#include "wfmodel/threeway.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/format.h"
#include "etlmerge/etl_merge.h"
#include "wfmodel/merge.h"

namespace pivrawf::wfmodel {

namespace {

// Takes the object path and then the member key, so path "task[t1].params" and key "url" read as
// "task[t1].params.url".
constexpr std::string_view kConflictFormat =
    "%s.%s 本地与服务端同时修改且结果不同（可能是他人并发编辑，也可能是服务端在上次保存/运行后回写了运行态字段，如输出 dataSource/dsId）";

// A record is copied and rebuilt through fromDecoded, because forEachKey needs ascending keys; any
// other object is returned as it is, without a copy. The result may refer to `storage`, so the
// caller must keep that alive as long as the view.
const json::Object& sortedView(const json::Object& o, json::Object& storage) {
  if (!o.isRecord()) return o;
  storage = json::Object::fromDecoded(std::vector<json::Member>(o.begin(), o.end()));
  return storage;
}

// A side left a key unchanged when it is absent on both or equivalent.
bool sameState(const json::Value* x, const json::Value* y) {
  // With at least one side null, the pointers are equal only when both are null, so a key that was
  // added or deleted counts as changed.
  if (x == nullptr || y == nullptr) return x == y;
  return json::jsonEquivalent(*x, *y);
}

// Calls visit(key, base, local, server) for the union of the keys of three
// sorted objects in ascending order, with null for a missing member.
template <class Local, class Visit>
void forEachKey(const json::Object& b, Local& l, const json::Object& s, Visit visit) {
  // Three cursors advance together as in a merge of sorted lists. With base keys a,c, local keys
  // b,c and server key c, the visits are a (base only), b (local only) and c (all three). Unsorted
  // input would make a key appear more than once, each time with some sides wrongly null.
  auto ib = b.begin();
  auto il = l.begin();
  auto is = s.begin();
  while (ib != b.end() || il != l.end() || is != s.end()) {
    const std::string* key = nullptr;
    auto consider = [&key](auto it, auto end) {
      if (it != end && (key == nullptr || it->key < *key)) key = &it->key;
    };
    consider(ib, b.end());
    consider(il, l.end());
    consider(is, s.end());
    // This key is the smallest under the cursors, so at least one of the next three lines matches
    // it and advances, which ends the loop.
    const std::string k = *key;
    const json::Value* pb = ib != b.end() && ib->key == k ? &(ib++)->value : nullptr;
    // The pointer is mutable when Local is not const, which lets mergeThreeWayInto move values out
    // of the local side.
    auto* pl = il != l.end() && il->key == k ? &(il++)->value : nullptr;
    const json::Value* ps = is != s.end() && is->key == k ? &(is++)->value : nullptr;
    visit(k, pb, pl, ps);
  }
}

void addConflict(std::vector<std::string>& conflicts, const std::string& path, const std::string& key) {
  conflicts.push_back(fmt::sprintf(kConflictFormat, path, key));
}

// Three-way merge of objects; `local` is consumed (the values taken from it
// are moved into `out`).
void mergeThreeWayInto(const json::Object& base, json::Object& local, const json::Object& server,
                       const std::string& path, std::vector<json::Member>& out, std::vector<std::string>& conflicts) {
  json::Object bs;
  json::Object ss;
  // Sorted in place instead of through sortedView, because the visitor needs mutable access to
  // move the values.
  if (local.isRecord()) local = json::Object::fromDecoded(std::vector<json::Member>(local.begin(), local.end()));
  const json::Object& b = sortedView(base, bs);
  const json::Object& s = sortedView(server, ss);
  // Only a starting capacity: the union of the keys can be larger than the largest side.
  out.reserve(std::max({b.size(), local.size(), s.size()}));
  forEachKey(b, local, s, [&](const std::string& k, const json::Value* pb, json::Value* pl, const json::Value* ps) {
    // Local did not touch this key, so the server's state stands, including a deletion, which
    // leaves the key out. For base {a:1,b:2}, local {a:5,b:2} and server {a:1,b:3}, this case
    // yields b:3 and the next one a:5.
    if (sameState(pl, pb)) {
      if (ps != nullptr) out.push_back(json::Member{k, *ps});
    } else if (sameState(ps, pb) || sameState(pl, ps)) {
      // Reached when only local changed the key or both sides made an equivalent change. A null
      // here is a local deletion, so nothing is written.
      if (pl != nullptr) out.push_back(json::Member{k, std::move(*pl)});
    } else if (pb != nullptr && pl != nullptr && ps != nullptr && pb->isObject() && pl->isObject() &&
               ps->isObject()) {
      // Recursion needs an object on all three sides. Objects that both sides added without a
      // base, or arrays changed on both sides, fall through to a conflict on the whole member.
      std::vector<json::Member> inner;
      mergeThreeWayInto(pb->asObject(), pl->asObject(), ps->asObject(), path + "." + k, inner, conflicts);
      out.push_back(json::Member{k, json::Value(json::Object::fromDecoded(std::move(inner)))});
    } else {
      addConflict(conflicts, path, k);
      if (ps != nullptr) out.push_back(json::Member{k, *ps});
    }
  });
}

// ---- The local side completed by its base, without building it ----
//
// A local task is completed by its base task (mergeTask) before it is
// compared and merged. Member by member the completed task is the base
// member (local lacks it) or the overlay of the local member on the base
// one; inside `params` the HTTP and output-slot rules replace or remove a
// few members (ParamOverrides). The functions below compare and merge that
// view directly, so the thousands of unchanged tasks of a save are never
// copied twice.

// The rules that apply at one object level of the completed local side.
struct Level {
  const ParamOverrides* overrides = nullptr;        // members of this object
  const ParamOverrides* paramsOverrides = nullptr;  // members inside its `params`
};

// One member of the completed local object.
struct CompletedMember {
  const json::Value* base = nullptr;      // the base member (under the overlay)
  const json::Value* local = nullptr;     // the local member (over)
  const json::Value* concrete = nullptr;  // a member replaced by a rule
  bool removed = false;                   // a member removed by a rule
  const ParamOverrides* nested = nullptr;  // rules inside this member's overlay

  // Must hold before plain() or build() is used: plain() is null when no side has the member, and
  // it ignores `removed`.
  bool present() const { return !removed && (concrete != nullptr || local != nullptr || base != nullptr); }
  bool isBase() const { return !removed && concrete == nullptr && local == nullptr; }
  // Only two objects or two arrays are overlaid; for scalars or differing kinds the local value
  // replaces the base one outright.
  bool isOverlay() const {
    return !removed && concrete == nullptr && local != nullptr && base != nullptr &&
           ((base->isObject() && local->isObject()) || (base->isArray() && local->isArray()));
  }
  // A rule's value beats the local one, which beats the base one.
  const json::Value* plain() const { return concrete != nullptr ? concrete : local != nullptr ? local : base; }

  bool equivalentTo(const json::Value* target) const;
  json::Value build() const {
    if (!isOverlay()) return *plain();
    json::Value v = json::overlayValue(*base, *local);
    // The rules go on after the overlay, so they also replace or remove members that came from the
    // base.
    if (nested != nullptr && v.isObject()) applyOverrides(v.asObject(), *nested);
    return v;
  }
};

CompletedMember completedMember(const std::string& key, const json::Value* base, const json::Value* local,
                                const Level& level) {
  CompletedMember m;
  m.base = base;
  if (level.overrides != nullptr) {
    // A rule decides the member alone: `local` stays null, and the early return skips the nested
    // rules. An entry without a value means removal.
    if (auto it = level.overrides->find(key); it != level.overrides->end()) {
      if (it->second) {
        // Points into the override map, so the map must outlive this member.
        m.concrete = &*it->second;
      } else {
        m.removed = true;
      }
      return m;
    }
  }
  m.local = local;
  // Nested levels are created with a null paramsOverrides, so a member called "params" deeper
  // inside gets no rules.
  if (level.paramsOverrides != nullptr && !level.paramsOverrides->empty() && key == "params") {
    m.nested = level.paramsOverrides;
  }
  return m;
}

// Whether the completion of `local` by `base` under `level` is equivalent
// to `target`.
bool completedEquivalent(const json::Object& base, const json::Object& local, const Level& level,
                         const json::Object& target) {
  json::Object bs;
  json::Object ls;
  json::Object ts;
  const json::Object& b = sortedView(base, bs);
  const json::Object& l = sortedView(local, ls);
  const json::Object& t = sortedView(target, ts);
  bool same = true;
  forEachKey(b, l, t, [&](const std::string& k, const json::Value* pb, const json::Value* pl, const json::Value* pt) {
    // The walk cannot be stopped early; after the first difference the remaining keys are visited
    // without being compared.
    if (same) same = completedMember(k, pb, pl, level).equivalentTo(pt);
  });
  return same;
}

bool CompletedMember::equivalentTo(const json::Value* target) const {
  // A member that is absent after the rules matches only an absent target.
  if (!present()) return target == nullptr;
  if (target == nullptr) return false;
  if (!isOverlay()) return json::jsonEquivalent(*plain(), *target);
  // The rules may change members of this overlay, so a plain overlay comparison would miss them;
  // the object is compared key by key with the rules as its own level. Checking the base kind is
  // enough, since isOverlay() already requires the local kind to match.
  if (nested != nullptr && base->isObject()) {
    return target->isObject() && completedEquivalent(base->asObject(), local->asObject(), Level{nested, nullptr},
                                                     target->asObject());
  }
  return json::overlayEquivalent(*base, *local, *target);
}

// Three-way merge with the completed local side (see above).
void mergeCompletedThreeWay(const json::Object& base, const json::Object& local, const Level& level,
                            const json::Object& server, const std::string& path, std::vector<json::Member>& out,
                            std::vector<std::string>& conflicts) {
  json::Object bs;
  json::Object ls;
  json::Object ss;
  const json::Object& b = sortedView(base, bs);
  const json::Object& l = sortedView(local, ls);
  const json::Object& s = sortedView(server, ss);
  out.reserve(std::max({b.size(), l.size(), s.size()}));
  forEachKey(b, l, s, [&](const std::string& k, const json::Value* pb, const json::Value* pl, const json::Value* ps) {
    CompletedMember m = completedMember(k, pb, pl, level);
    // isBase() goes first because it settles untouched members without any deep comparison. In
    // both cases local changed nothing, so the server's state, or its absence, is taken.
    if (m.isBase() || m.equivalentTo(pb)) {
      if (ps != nullptr) out.push_back(json::Member{k, *ps});
    } else if (sameState(ps, pb)) {
      // The completed value is built only here, where it is really needed. A member that a rule
      // removed is not present and is left out.
      if (m.present()) out.push_back(json::Member{k, m.build()});
    } else if (m.equivalentTo(ps)) {
      // Equivalent values: the server's copy is as good as the local one.
      if (ps != nullptr) out.push_back(json::Member{k, *ps});
    } else if (pb != nullptr && ps != nullptr && pb->isObject() && ps->isObject() && m.present() &&
               m.plain()->isObject()) {
      std::vector<json::Member> inner;
      if (m.isOverlay()) {
        // The child is again a base and local pair, so it can be merged without building it. The
        // rules for `params` become the direct rules of that level.
        mergeCompletedThreeWay(pb->asObject(), m.local->asObject(), Level{m.nested, nullptr}, ps->asObject(),
                               path + "." + k, inner, conflicts);
      } else {
        // With an object in the base, only a rule's replacement value gets here: a local object
        // would be an overlay, and a missing one was handled as base. The copy is needed because
        // mergeThreeWayInto consumes its local side, while the rule's value is shared and const.
        json::Object copy = m.plain()->asObject();
        mergeThreeWayInto(pb->asObject(), copy, ps->asObject(), path + "." + k, inner, conflicts);
      }
      out.push_back(json::Member{k, json::Value(json::Object::fromDecoded(std::move(inner)))});
    } else {
      addConflict(conflicts, path, k);
      if (ps != nullptr) out.push_back(json::Member{k, *ps});
    }
  });
}

// ---- Keyed lists ----

using Index = std::unordered_map<std::string_view, const json::Object*>;
using KeyFn = std::string_view (*)(const json::Value&);

std::string_view idKey(const json::Value& v) { return v.getString("id"); }
std::string_view nameKey(const json::Value& v) { return v.getString("name"); }
std::string_view dataflowKey(const json::Value& v) { return v.getString("processDefinitionId"); }
// The key of a server element of a named list that the local side lacks.
std::string_view namedServerKey(const json::Value& v) {
  // The name stands in for a missing processDefinitionId. Without it, a server record lacking that
  // id would have an empty key and be dropped by the second pass of mergeKeyedThreeWay.
  std::string_view id = dataflowKey(v);
  return id.empty() ? nameKey(v) : id;
}

// Object elements by key; of repeated keys the last wins.
Index indexBy(const json::Array& items, KeyFn key) {
  Index out;
  out.reserve(items.size());
  for (const json::Value& item : items) {
    std::string_view k = key(item);
    // Elements with an empty key are not indexed. The entries point into `items`, which must
    // outlive the index.
    if (!k.empty()) out[k] = &item.asObject();
  }
  return out;
}

const json::Object* lookup(const Index& index, std::string_view key) {
  auto it = index.find(key);
  return it == index.end() ? nullptr : it->second;
}

// A local item prepared up front (parameters, dataflow records).
struct PreparedItem {
  std::string_view key;  // views into the caller's input
  json::Object value;

  bool equivalentTo(const json::Object& target) const { return json::jsonEquivalent(value, target); }
  // take() and mergeWith() both empty `value`, so at most one of them may be called for an item,
  // and any equivalentTo() must come before.
  json::Value take() { return json::Value(std::move(value)); }
  json::Value mergeWith(const json::Object& base, const json::Object& server, const std::string& path,
                        std::vector<std::string>& conflicts) {
    std::vector<json::Member> merged;
    mergeThreeWayInto(base, value, server, path, merged, conflicts);
    return json::Value(json::Object::fromDecoded(std::move(merged)));
  }
};

// A local task with its base task, completed lazily.
struct TaskItem {
  std::string_view key;
  const json::Object* local;
  const json::Object* base;  // null when the base lacks the task

  bool equivalentTo(const json::Object& target) const {
    if (base == nullptr) return json::jsonEquivalent(*local, target);
    // Kept in a local variable because Level and CompletedMember hold only pointers to it during
    // the comparison.
    ParamOverrides overrides = taskParamOverrides(*base, *local);
    return completedEquivalent(*base, *local, Level{nullptr, &overrides}, target);
  }
  // The keyed merge calls this only when the base lacks the key, and `base` comes from the same
  // index, so there it yields a copy of the local task.
  json::Value take() { return json::Value(base == nullptr ? *local : mergeTask(*base, *local)); }
  json::Value mergeWith(const json::Object& b, const json::Object& server, const std::string& path,
                        std::vector<std::string>& conflicts) {
    // The rules depend on both the base and the local task, so they are worked out anew for each
    // task.
    ParamOverrides overrides = taskParamOverrides(b, *local);
    std::vector<json::Member> merged;
    mergeCompletedThreeWay(b, *local, Level{nullptr, &overrides}, server, path, merged, conflicts);
    return json::Value(json::Object::fromDecoded(std::move(merged)));
  }
};

// Local items by key in the order of first appearance, the last item of a
// repeated key taking the place of the first.
template <class Item>
std::vector<Item> dedupeLocal(std::vector<Item> items) {
  std::unordered_map<std::string_view, size_t> position;
  std::vector<Item> out;
  out.reserve(items.size());
  for (Item& item : items) {
    // Records the slot the item would take; for a repeated key the earlier slot is returned. Items
    // a1, b, a2, where a1 and a2 share a key, become a2, b.
    auto [it, inserted] = position.try_emplace(item.key, out.size());
    if (inserted) {
      out.push_back(std::move(item));
    } else {
      out[it->second] = std::move(item);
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

template <class Item>
KeyedMerge mergeKeyedThreeWay(const Index& server, const Index& base, std::vector<Item> local,
                              const json::Array& serverItems, KeyFn serverKey, const KeyedLabels& labels) {
  // As an example, take base t1,t2, local t1,t3 and server t1,t2,t4, with t2 unchanged on the
  // server. The result is t1 merged, t3 as new, then t4 preserved; t2 stays deleted.
  KeyedMerge out;
  out.items.reserve(local.size() + 8);
  std::unordered_set<std::string_view> localKeys;
  localKeys.reserve(local.size());
  for (Item& item : local) {
    // Recorded before any decision, even for items that end up dropped, so that the second pass
    // does not treat the key as deleted locally.
    localKeys.insert(item.key);
    const json::Object* b = lookup(base, item.key);
    const json::Object* s = lookup(server, item.key);
    if (b == nullptr && s == nullptr) {
      out.items.push_back(item.take());
    } else if (b == nullptr) {
      // Both sides created the key since the base. There is no common ancestor to merge against,
      // so the contents must be equivalent or it is a conflict.
      if (item.equivalentTo(*s)) {
        out.items.push_back(item.take());
      } else {
        out.conflicts.push_back(fmt::sprintf("%s %q 在本地与服务端被并发创建且内容不同", labels.label, item.key));
        out.items.push_back(json::Value(*s));
      }
    } else if (s != nullptr) {
      std::string path = std::string(labels.pathLabel) + "[" + std::string(item.key) + "]";
      out.items.push_back(item.mergeWith(*b, *s, path, out.conflicts));
    } else if (!item.equivalentTo(*b)) {
      // No item is added, because the server's state is the deletion. An item that local left
      // unchanged is dropped without a message.
      out.conflicts.push_back(fmt::sprintf("%s %q 已被服务端删除，但本地同时修改", labels.label, item.key));
    }
  }
  // What remains are server elements without a local item: either added on the server or deleted
  // locally, which the base tells apart.
  for (const json::Value& item : serverItems) {
    std::string_view key = serverKey(item);
    if (key.empty() || localKeys.contains(key)) continue;
    const json::Object* b = lookup(base, key);
    if (b == nullptr) {
      out.items.push_back(item);
      // Points into `serverItems`, not into `out.items`, whose elements may move as it grows.
      out.preserved.push_back(&item.asObject());
      out.preservedKeys.push_back(std::string(key));
    } else if (!json::jsonEquivalent(item.asObject(), *b)) {
      // The server's version is kept beside the message. If the server had not changed the
      // element, the local deletion would stand and nothing would be added.
      out.conflicts.push_back(fmt::sprintf("%s %q 本地删除时已被服务端修改", labels.label, key));
      out.items.push_back(item);
    }
  }
  return out;
}

ThreeWayNamedMerge finishNamed(KeyedMerge merged) {
  ThreeWayNamedMerge out;
  out.items = std::move(merged.items);
  out.conflicts = std::move(merged.conflicts);
  for (size_t i = 0; i < merged.preserved.size(); ++i) {
    // `preserved` and `preservedKeys` are filled in step, so index i names the same element in
    // both; the key is reported when the name is missing, empty or not a string.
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
  // The merge moves values out of its local side, so it works on a copy and the caller's object
  // stays intact.
  json::Object localCopy = local;
  mergeThreeWayInto(base, localCopy, server, path, merged, out.conflicts);
  out.merged = json::Object::fromDecoded(std::move(merged));
  return out;
}

ThreeWayTaskMerge MergeTasksThreeWay(const json::Array& server, const json::Array& base, const json::Array& local) {
  Index serverByID = indexBy(server, idKey);
  Index baseByID = indexBy(base, idKey);
  std::vector<TaskItem> items;
  items.reserve(local.size());
  for (const json::Value& t : local) {
    std::string_view id = idKey(t);
    // A task without an id cannot be matched to the other versions and takes no part in the merge.
    if (id.empty()) continue;
    items.push_back(TaskItem{id, &t.asObject(), lookup(baseByID, id)});
  }
  KeyedMerge merged = mergeKeyedThreeWay(serverByID, baseByID, dedupeLocal(std::move(items)), server, idKey,
                                         KeyedLabels{"任务", "task"});
  ThreeWayTaskMerge out;
  out.tasks = std::move(merged.items);
  out.conflicts = std::move(merged.conflicts);
  // Copied from the server array, since `merged` holds only pointers to these tasks.
  for (const json::Object* p : merged.preserved) out.preserved.push_back(json::Value(*p));
  return out;
}

ThreeWayNamedMerge MergeGlobalParamsThreeWay(const json::Array& server, const json::Array& base,
                                             const json::Array& local) {
  Index serverByName = indexBy(server, nameKey);
  Index baseByName = indexBy(base, nameKey);
  std::vector<PreparedItem> items;
  items.reserve(local.size());
  for (const json::Value& p : local) {
    std::string_view name = nameKey(p);
    if (name.empty()) continue;
    const json::Object* b = lookup(baseByName, name);
    // Completing the parameter from its base first keeps a field that the local side omits from
    // looking like a deletion in the three-way merge.
    items.push_back(PreparedItem{name, b != nullptr ? json::DeepMergeMap(*b, p.asObject()) : p.asObject()});
  }
  return finishNamed(mergeKeyedThreeWay(serverByName, baseByName, dedupeLocal(std::move(items)), server,
                                        namedServerKey, KeyedLabels{"参数", "参数"}));
}

ThreeWayNamedMerge MergeDataflowJSONThreeWay(const json::Array& server, const json::Array& base,
                                             const std::vector<DataflowActionsExport>& local) {
  Index serverByID = indexBy(server, dataflowKey);
  Index baseByID = indexBy(base, dataflowKey);
  std::vector<PreparedItem> items;
  items.reserve(local.size());
  for (const DataflowActionsExport& d : local) {
    if (d.DataflowID.empty()) continue;
    // The key views the caller's DataflowID string rather than the new record, so it stays valid
    // when the item is moved. A dataflow the base does not know gets a null base and becomes a new
    // record.
    items.push_back(PreparedItem{d.DataflowID, materializeDataflowExport(lookup(baseByID, d.DataflowID),
                                                                         d.DataflowID, d.Name, d.Type, d.Actions)});
  }
  return finishNamed(mergeKeyedThreeWay(serverByID, baseByID, dedupeLocal(std::move(items)), server, namedServerKey,
                                        KeyedLabels{"数据流", "数据流"}));
}

json::Object materializeDataflowExport(const json::Object* base, const std::string& dataflowID,
                                       const std::string& name, const std::string& type, const json::Array& actions) {
  json::Object record;
  if (base != nullptr) {
    // A clone, so that the base record stays unmodified and its other fields carry over into the
    // result.
    record = json::cloneMap(*base);
  } else {
    json::Object annotation;
    annotation.set("hidden", false);
    annotation.set("list", json::Value::array());
    json::Object content;
    content.set("annotation", json::Value(std::move(annotation)));
    record.set("processDefinitionId", dataflowID);
    // The default type applies to new records only; with a base record an empty type leaves its
    // processType as it is.
    record.set("processType", type.empty() ? std::string("DATAFLOW") : type);
    record.set("content", json::Value(std::move(content)));
  }
  record.set("name", name);
  if (!type.empty()) record.set("processType", type);

  json::Object content;
  // The content is moved out, changed and set back at the end, which keeps its other members. A
  // missing or non-object content starts as an empty object.
  if (json::Value* c = record.find("content"); c != nullptr && c->isObject()) content = std::move(c->asObject());
  const json::Value* existing = content.find("actions");
  json::Value merged;
  // Merging needs existing actions; with none, or an empty list, the exported actions are used as
  // they are.
  if (existing != nullptr && existing->isArray() && !existing->asArray().empty()) {
    json::Object existingHolder;
    existingHolder.set("actions", *existing);
    json::Object incoming;
    // The two inputs differ in shape: the existing actions go in under "actions", the exported
    // ones under "meta". The merged list is read back from "actions".
    incoming.set("meta", json::Value(actions));
    json::Object result = etlmerge::MergeETLActions(existingHolder, incoming);
    json::Value* a = result.find("actions");
    // A merge result without "actions" gives an empty list, so the member is still an array.
    merged = a != nullptr ? std::move(*a) : json::Value::array();
  } else {
    merged = json::Value(actions);
  }
  // `existing` points into `content`, so it must not be used once this member is replaced.
  content.set("actions", std::move(merged));
  record.set("content", json::Value(std::move(content)));
  return record;
}

}  // namespace pivrawf::wfmodel
