/*
 * Overlays one JSON tree on another and builds the task merges on top of that. DeepMergeMap,
 * overlayValue and mergeObjectSlice call one another down the tree and construct the result;
 * overlayEquivalent makes the same choices but compares with a target as it goes, so a change to
 * one walk has to be made in the other. The key walks step through two or three objects in
 * parallel and depend on sorted members, which sortedView provides. mergeTask lays the local task
 * over the other one and then corrects `params` with overrides computed from the two originals.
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

// Go's encoding/json accepts a json.Number only when its text is a JSON
// number; the empty text is written as 0.
bool validNumber(std::string_view s) {
  if (s.empty()) return true;
  size_t i = 0;
  auto digit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
  if (s[i] == '-') ++i;
  if (i >= s.size()) return false;
  // A leading zero stands alone: for "01" only the 0 is consumed, and the 1 left over makes the
  // final length check fail.
  if (s[i] == '0') {
    ++i;
  } else if (s[i] >= '1' && s[i] <= '9') {
    while (digit(i)) ++i;
  } else {
    return false;
  }
  // The point is consumed only with a digit after it, so "1." stops at the point and is rejected
  // at the end.
  if (i + 1 < s.size() && s[i] == '.' && digit(i + 1)) {
    i += 2;
    while (digit(i)) ++i;
  }
  // An exponent needs at least one digit. "1e" is never entered and leaves the e unread, "1e+"
  // returns false inside, and "1ex" stops at the x; "1e5" and "1E-5" pass.
  if (i + 1 < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (s[i] == '+' || s[i] == '-') {
      ++i;
      if (i >= s.size()) return false;
    }
    while (digit(i)) ++i;
  }
  return i == s.size();
}

// Gives the text as it would be encoded, so a number with empty text equals one written as 0.
// Other spellings stay distinct: 1.0 is not 1.
std::string_view numberText(const json::Value& v) {
  const std::string& t = v.numberText();
  return t.empty() ? std::string_view("0") : std::string_view(t);
}

bool equivalentStrings(const std::string& a, const std::string& b) {
  if (a == b) return true;
  // Two different valid strings also differ once encoded, so the costlier comparison below is
  // needed only when at least one side holds invalid bytes.
  if (str::validUTF8(a) && str::validUTF8(b)) return false;
  // Invalid bytes encode as \ufffd; compare what the encoder writes.
  std::string ea;
  std::string eb;
  json::appendQuoted(ea, a, false);
  json::appendQuoted(eb, b, false);
  return ea == eb;
}

bool equivalent(const json::Value& a, const json::Value& b);

bool equivalentObjects(const json::Object& a, const json::Object& b) {
  if (a.size() != b.size()) return false;
  // Two generic objects hold their keys in sorted order, so equal objects line up member by
  // member. The size check above keeps `ib` from running past the end.
  if (!a.isRecord() && !b.isRecord()) {
    auto ib = b.begin();
    for (const json::Member& m : a) {
      if (m.key != ib->key || !equivalent(m.value, ib->value)) return false;
      ++ib;
    }
    return true;
  }
  // A record may list its keys in another order, so members are looked up by key. As the sizes are
  // equal, finding each key of `a` in `b` is enough and no second pass over `b` is needed.
  for (const json::Member& m : a) {
    const json::Value* other = b.find(m.key);
    if (other == nullptr || !equivalent(m.value, *other)) return false;
  }
  return true;
}

bool equivalent(const json::Value& a, const json::Value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case json::Kind::kNull:
      return true;
    case json::Kind::kBool:
      return a.asBool() == b.asBool();
    case json::Kind::kNumber:
      // Validity is tested before the texts are compared, so two identical but malformed numbers
      // still come out unequal.
      return validNumber(a.numberText()) && validNumber(b.numberText()) && numberText(a) == numberText(b);
    case json::Kind::kString:
      return equivalentStrings(a.asString(), b.asString());
    case json::Kind::kArray: {
      const json::Array& x = a.asArray();
      const json::Array& y = b.asArray();
      if (x.size() != y.size()) return false;
      for (size_t i = 0; i < x.size(); ++i) {
        if (!equivalent(x[i], y[i])) return false;
      }
      return true;
    }
    case json::Kind::kObject:
      return equivalentObjects(a.asObject(), b.asObject());
  }
  return false;
}

// A generic (sorted) view of an object: the object itself, or a sorted copy
// of a record kept in `storage`.
const json::Object& sortedView(const json::Object& o, json::Object& storage) {
  // The result refers either to `o` or to `storage`, so both must outlive its use. Callers
  // therefore declare the storage objects beside the views.
  if (!o.isRecord()) return o;
  storage = json::Object::fromDecoded(std::vector<json::Member>(o.begin(), o.end()));
  return storage;
}

// The order is the priority: the first of these members with a non-empty string decides the
// identity, and its index here is stored in Identity::member.
constexpr std::string_view kIdentityMembers[] = {"id", "outputDsName", "paramName", "nextNode", "prop", "name", "dirId"};

// The index is part of the comparison, so an id "x" and a name "x" are different identities.
// `value` is a view into the element's own string and is valid only while that element lives
// unchanged.
struct Identity {
  size_t member;
  std::string_view value;
  bool operator==(const Identity&) const = default;
};

// Members that are absent, empty or not strings are passed over. For {"id":"","name":"y"} the id
// is skipped and the result is index 5 with "y".
std::optional<Identity> elementIdentity(const json::Object& o) {
  for (size_t i = 0; i < std::size(kIdentityMembers); ++i) {
    const json::Value* v = o.find(kIdentityMembers[i]);
    if (v != nullptr && v->isString() && !v->asString().empty()) return Identity{i, v->asString()};
  }
  return std::nullopt;
}

bool isNonEmptyArray(const json::Value* v) { return v != nullptr && v->isArray() && !v->asArray().empty(); }

}  // namespace

// Every number is checked while comparing, so a tree that cannot be encoded
// never compares equivalent.
bool jsonEquivalent(const json::Value& a, const json::Value& b) { return equivalent(a, b); }
bool jsonEquivalent(const json::Object& a, const json::Object& b) { return equivalentObjects(a, b); }

json::Object cloneJSONMap(const json::Object& object) {
  auto decoded = json::decodeJSONLossless(json::encode(json::Value(object)));
  if (!decoded || !decoded->isObject()) return json::Object();
  return std::move(decoded->asObject());
}

// Merges the two sorted member lists in one pass, as in the merge step of a merge sort. With keys
// a, b under and b, c over it emits a, the overlay of both b values, then c, so the output is
// already in key order.
json::Object DeepMergeMap(const json::Object& under, const json::Object& over) {
  json::Object us;
  json::Object os;
  const json::Object& u = sortedView(under, us);
  const json::Object& o = sortedView(over, os);
  std::vector<json::Member> out;
  out.reserve(u.size() + o.size());
  auto iu = u.begin();
  auto io = o.begin();
  while (iu != u.end() && io != o.end()) {
    if (iu->key < io->key) {
      out.push_back(*iu++);
    } else if (io->key < iu->key) {
      out.push_back(*io++);
    } else {
      out.push_back(json::Member{io->key, overlayValue(iu->value, io->value)});
      ++iu;
      ++io;
    }
  }
  // At least one side is exhausted here, so at most one of these two inserts adds anything, and
  // its keys all follow those already emitted.
  out.insert(out.end(), iu, u.end());
  out.insert(out.end(), io, o.end());
  return json::Object::fromDecoded(std::move(out));
}

namespace {

// Finds the counterparts of the elements of `over` in `under` (see
// mergeObjectSlice), computing the identities of `under` once.
class SliceMatcher {
 public:
  // Keeps a reference to `under` and views into its strings, so the array must outlive the matcher
  // and stay unchanged. `ids_` runs parallel to `under_`, with an empty entry for elements that
  // are not objects or have no identity.
  explicit SliceMatcher(const json::Array& under) : under_(under) {
    ids_.reserve(under.size());
    for (const json::Value& e : under) ids_.push_back(e.isObject() ? elementIdentity(e.asObject()) : std::nullopt);
  }

  // The counterpart of the object `element` at position `i` of `over`.
  const json::Object* counterpart(const json::Object& element, size_t i) const {
    if (auto id = elementIdentity(element)) {
      // The first match wins when an identity repeats. A filled `ids_[k]` also implies that
      // `under_[k]` is an object, which asObject relies on.
      for (size_t k = 0; k < under_.size(); ++k) {
        if (ids_[k] && *ids_[k] == *id) return &under_[k].asObject();
      }
      // An element with an identity never falls back to its position; otherwise a new item would
      // take over members of an unrelated one that happens to stand there.
      return nullptr;
    }
    return i < under_.size() && under_[i].isObject() ? &under_[i].asObject() : nullptr;
  }

 private:
  const json::Array& under_;
  std::vector<std::optional<Identity>> ids_;
};

// Tells whether DeepMergeMap(under, over) would be equivalent to `target` without building it. It
// steps through the union of both key sets in order while `it` has to meet the same keys in
// `target`, and it stops at the first difference.
bool overlayObjectEquivalent(const json::Object& under, const json::Object& over, const json::Object& target) {
  json::Object us;
  json::Object os;
  json::Object ts;
  const json::Object& u = sortedView(under, us);
  const json::Object& o = sortedView(over, os);
  const json::Object& t = sortedView(target, ts);
  auto iu = u.begin();
  auto io = o.begin();
  auto it = t.begin();
  while (iu != u.end() || io != o.end()) {
    const json::Value* uv = nullptr;
    const json::Value* ov = nullptr;
    // Points at the key inside the object, not inside the iterator, so it stays valid after the
    // iterator advances.
    const std::string* key;
    if (io == o.end() || (iu != u.end() && iu->key < io->key)) {
      key = &iu->key;
      uv = &(iu++)->value;
    } else if (iu == u.end() || io->key < iu->key) {
      key = &io->key;
      ov = &(io++)->value;
    } else {
      key = &iu->key;
      uv = &(iu++)->value;
      ov = &(io++)->value;
    }
    // A different key here means that `target` either lacks this member or has an extra one before
    // it.
    if (it == t.end() || it->key != *key) return false;
    const json::Value& tv = (it++)->value;
    bool same = ov == nullptr ? jsonEquivalent(*uv, tv)
                : uv == nullptr ? jsonEquivalent(*ov, tv)
                                : overlayEquivalent(*uv, *ov, tv);
    if (!same) return false;
  }
  // Members left over in `target` come from neither side, so they make it different.
  return it == t.end();
}

}  // namespace

json::Value overlayValue(const json::Value& under, const json::Value& over) {
  if (under.isObject() && over.isObject()) return json::Value(DeepMergeMap(under.asObject(), over.asObject()));
  if (under.isArray() && over.isArray()) return json::Value(mergeObjectSlice(under.asArray(), over.asArray()));
  return over;
}

// Takes its cases in the same order as overlayValue: two objects, two arrays, then `over` alone.
bool overlayEquivalent(const json::Value& under, const json::Value& over, const json::Value& target) {
  if (under.isObject() && over.isObject()) {
    return target.isObject() && overlayObjectEquivalent(under.asObject(), over.asObject(), target.asObject());
  }
  if (under.isArray() && over.isArray()) {
    if (!target.isArray()) return false;
    const json::Array& o = over.asArray();
    const json::Array& t = target.asArray();
    // A merged array has exactly as many elements as `over`, so a different length settles the
    // answer before any matching.
    if (o.size() != t.size()) return false;
    SliceMatcher matcher(under.asArray());
    for (size_t i = 0; i < o.size(); ++i) {
      const json::Object* c = o[i].isObject() ? matcher.counterpart(o[i].asObject(), i) : nullptr;
      bool same = c == nullptr ? jsonEquivalent(o[i], t[i])
                               : t[i].isObject() && overlayObjectEquivalent(*c, o[i].asObject(), t[i].asObject());
      if (!same) return false;
    }
    return true;
  }
  return jsonEquivalent(over, target);
}

json::Array mergeObjectSlice(const json::Array& under, const json::Array& over) {
  SliceMatcher matcher(under);
  json::Array out;
  out.reserve(over.size());
  for (size_t i = 0; i < over.size(); ++i) {
    const json::Value& e = over[i];
    const json::Object* c = e.isObject() ? matcher.counterpart(e.asObject(), i) : nullptr;
    out.push_back(c == nullptr ? e : json::Value(DeepMergeMap(*c, e.asObject())));
  }
  return out;
}

namespace {

// Both sides need an object `params`. This check is what lets taskParamOverrides dereference both
// lookups, and mergeTask the merged one.
bool paramRulesApply(const json::Object& other, const json::Object& local) {
  const json::Value* otherParams = other.find("params");
  const json::Value* localParams = local.find("params");
  return otherParams != nullptr && otherParams->isObject() && localParams != nullptr && localParams->isObject();
}

}  // namespace

ParamOverrides taskParamOverrides(const json::Object& other, const json::Object& local) {
  ParamOverrides out;
  if (!paramRulesApply(other, local)) return out;
  const json::Value& otherParams = *other.find("params");
  const json::Value& localParams = *local.find("params");
  const json::Value* type = local.find("type");
  if (type != nullptr && type->isString() && type->asString() == "HTTP") {
    for (std::string_view conn : {"connectionConfig", "recursionConnectionConfig"}) {
      const json::Value* localConn = localParams.get(conn);
      // The plain overlay would keep the other side's connection when the local one is missing,
      // and would write null when it is null. The empty override removes the member in both cases.
      if (localConn == nullptr || localConn->isNull()) {
        out.emplace(std::string(conn), std::nullopt);
        continue;
      }
      const json::Value* otherConn = otherParams.get(conn);
      // Without an object on the other side the overlay is the local
      // connection itself, which the rule would not change.
      if (!localConn->isObject() || otherConn == nullptr || !otherConn->isObject()) continue;
      // Members such as a timeout are still completed from the other side. The loop below then
      // puts back the three members that must be purely local: server headers
      // {"Authorization":..,"A":"1"} with local {"A":"2"} merge to both, and are reset to
      // {"A":"2"}.
      json::Object merged = DeepMergeMap(otherConn->asObject(), localConn->asObject());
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
  // If either list is missing or empty, the plain overlay stands: an empty local list stays empty,
  // and a missing one keeps the server's list.
  if (isNonEmptyArray(serverOutputs) && isNonEmptyArray(localOutputs)) {
    out.emplace("outputDatasets", json::Value(mergeOutputDatasets(serverOutputs->asArray(), localOutputs->asArray())));
  }
  return out;
}

void applyOverrides(json::Object& object, const ParamOverrides& overrides) {
  for (const auto& [key, value] : overrides) {
    if (value) {
      object.set(key, *value);
    } else {
      object.erase(key);
    }
  }
}

json::Object mergeTask(const json::Object& other, const json::Object& local) {
  json::Object result = DeepMergeMap(other, local);
  // The overrides come from the two inputs, not from `result`, because there the members of both
  // sides are already mixed. They are non-empty only when both `params` are objects, so `result`
  // then has an object `params` as well.
  ParamOverrides overrides = taskParamOverrides(other, local);
  if (!overrides.empty()) applyOverrides(result.find("params")->asObject(), overrides);
  return result;
}

json::Array mergeOutputDatasets(const json::Array& server, const json::Array& local) {
  // Points into `server`, so no output is copied until it is merged.
  struct Slot {
    const json::Object* output;
    bool ambiguous;
  };
  std::unordered_map<std::string, Slot> byID;
  for (const json::Value& s : server) {
    if (!s.isObject()) continue;
    std::string id = str::trimSpace(s.getString("id"));
    if (id.empty()) continue;
    // try_emplace keeps the first output of an id and a repeat only marks it. Ids "o3" and " o3 "
    // trim to the same key, so neither is used for a local "o3".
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
    // The names are compared trimmed, but the merged output keeps the local spelling, since the
    // local members win the overlay.
    bool sameName = !name.empty() && serverName != nullptr && serverName->isString() &&
                    str::trimSpace(serverName->asString()) == name;
    out.push_back(sameName ? json::Value(DeepMergeMap(*it->second.output, l.asObject())) : l);
  }
  return out;
}

std::string taskID(const json::Value& task) { return task.getString("id"); }

TaskMerge MergeTasks(const json::Array& server, const json::Array& base, const json::Array& local) {
  std::unordered_map<std::string, const json::Object*> serverByID;
  for (const json::Value& t : server) {
    std::string id = taskID(t);
    // If a server id repeats, the later task replaces the earlier one. taskID returns text only
    // for an object, so asObject applies here.
    if (!id.empty()) serverByID[id] = &t.asObject();
  }
  // Collects the ids of the base first and of the local side during the loop below; a server task
  // outside this set is new since the base.
  std::unordered_set<std::string> known;
  for (const json::Value& t : base) {
    std::string id = taskID(t);
    if (!id.empty()) known.insert(std::move(id));
  }
  TaskMerge out;
  out.tasks.reserve(local.size());
  for (const json::Value& t : local) {
    std::string id = taskID(t);
    if (id.empty()) {
      out.tasks.push_back(t);
      continue;
    }
    auto it = serverByID.find(id);
    out.tasks.push_back(it == serverByID.end() ? t : json::Value(mergeTask(*it->second, t.asObject())));
    // The id is moved away here, so the server lookup has to come first.
    known.insert(std::move(id));
  }
  for (const json::Value& t : server) {
    std::string id = taskID(t);
    // A task the base had but the local side dropped is still in `known`, so a local deletion is
    // not undone. Server tasks without an id cannot be matched and are left out.
    if (id.empty() || known.contains(id)) continue;
    out.tasks.push_back(t);
    out.preserved.push_back(t);
  }
  return out;
}

std::vector<std::string> FindBrokenPreservedDeps(const json::Array& all, const json::Array& preserved) {
  // Names and ids share one set, so a dependency counts as found when it equals either of them on
  // some task.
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
    // Shared by both dependency lists of one task but fresh for the next, so "old" in `preTasks`
    // and again in `preTaskScheduleTypes` gives a single message.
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
        // The id decides when there is one, so an outdated name beside a known id is not reported.
        // For an unknown id the message shows the name if it has one, else the id.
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
