#include "redact/definition.h"

#include <type_traits>
#include <vector>

#include "base/strings.h"
#include "redact/redact.h"

namespace pivrawf::redact {

namespace {

// A deep copy in which records become generic (sorted) objects.
json::Value genericCopy(const json::Value& v) {
  switch (v.kind()) {
    case json::Kind::kArray: {
      json::Array out;
      out.reserve(v.asArray().size());
      for (const json::Value& e : v.asArray()) out.push_back(genericCopy(e));
      return json::Value(std::move(out));
    }
    case json::Kind::kObject: {
      std::vector<json::Member> members;
      members.reserve(v.asObject().size());
      for (const json::Member& m : v.asObject()) members.push_back({m.key, genericCopy(m.value)});
      return json::Value(json::Object::fromDecoded(std::move(members)));
    }
    default:
      return v;
  }
}

std::string redactURLText(const std::string& raw);

// One walk serves both uses: over a const tree it only tells whether the
// redaction would change anything (and stops at the first change); over a
// mutable tree it redacts in place and tells whether it changed anything.
template <typename V>
using ObjectOf = std::conditional_t<std::is_const_v<V>, const json::Object, json::Object>;

template <typename O>
bool dropMember(O& o, std::string_view key) {
  if constexpr (std::is_const_v<O>) {
    return o.contains(key);
  } else {
    return o.erase(key);
  }
}

template <typename O>
bool dropSensitiveMembers(O& connection, std::string_view key) {
  auto* v = connection.find(key);
  if (v == nullptr || !v->isObject()) return false;
  std::vector<std::string> secret;
  for (const json::Member& m : v->asObject()) {
    if (!redact::IsSensitiveName(m.key)) continue;
    if constexpr (std::is_const_v<O>) return true;
    secret.push_back(m.key);
  }
  if constexpr (!std::is_const_v<O>) {
    for (const std::string& k : secret) v->asObject().erase(k);
  }
  return !secret.empty();
}

template <typename O>
bool redactConnection(O& connection) {
  constexpr bool apply = !std::is_const_v<O>;
  bool changed = false;
  for (std::string_view key : {"authentication", "body"}) {
    if (dropMember(connection, key)) changed = true;
  }
  for (std::string_view key : {"headers", "parameters"}) {
    if (dropSensitiveMembers(connection, key)) changed = true;
  }
  if (changed && !apply) return true;
  auto* u = connection.find("url");
  if (u == nullptr || !u->isString() || u->asString().empty()) return changed;
  std::string redacted = redactURLText(u->asString());
  if (redacted == u->asString()) return changed;
  if constexpr (apply) u->asString() = std::move(redacted);
  return true;
}

template <typename V>
bool redactTree(V& v) {
  constexpr bool apply = !std::is_const_v<V>;
  bool changed = false;
  if (v.isArray()) {
    for (auto& e : v.asArray()) {
      if (redactTree(e)) {
        if (!apply) return true;
        changed = true;
      }
    }
    return changed;
  }
  if (!v.isObject()) return false;
  ObjectOf<V>& o = v.asObject();
  // One pass over the members (this runs over every object written) finds
  // what is dropped or rewritten here.
  bool authentication = false;
  for (auto& m : o) {
    const std::string_view key = m.key;
    if (key == "authentication") {
      authentication = true;
    } else if ((key == "connectionConfig" || key == "recursionConnectionConfig") && m.value.isObject() &&
               redactConnection(m.value.asObject())) {
      changed = true;
    }
  }
  if (authentication) changed = dropMember(o, "authentication") || changed;
  if (changed && !apply) return true;
  for (auto& m : o) {
    if (redactTree(m.value)) {
      if (!apply) return true;
      changed = true;
    }
  }
  return changed;
}

std::string redactURLText(const std::string& raw) {
  if (auto u = url::Parse(raw); u && isSafeHierarchicalURL(*u)) return RedactHTTPURL(raw);
  // Cut the query and fragment and keep the rest when it is a plain URL.
  std::string head = raw.substr(0, raw.find_first_of("?#"));
  auto u = url::Parse(head);
  if (!u || !isSafeHierarchicalURL(*u)) return "";
  u->User.reset();
  return u->String();
}

}  // namespace

bool isSafeHierarchicalURL(const url::URL& u) {
  if (!u.Opaque.empty() || u.Host.empty()) return false;
  std::string scheme = str::asciiLower(u.Scheme);
  return scheme == "http" || scheme == "https";
}

bool AuthenticationRedactionChanges(const json::Value& value) { return redactTree(value); }

json::Value RedactAuthentication(const json::Value& value) {
  json::Value copy = genericCopy(value);
  redactTree(copy);
  return copy;
}

void redactHTTPConnection(json::Object& connection) { redactConnection(connection); }

std::string redactRawHTTPQuery(std::string_view rawQuery) {
  if (rawQuery.empty()) return "";
  if (rawQuery.find(';') != std::string_view::npos) return "";
  std::vector<std::string> kept;
  for (const std::string& segment : str::split(rawQuery, "&")) {
    auto key = url::QueryUnescape(std::string_view(segment).substr(0, segment.find('=')));
    if (!key) return "";
    if (!redact::IsSensitiveName(*key)) kept.push_back(segment);
  }
  return str::join(kept, "&");
}

std::string RedactHTTPURL(std::string_view rawURL) {
  auto u = url::Parse(rawURL);
  if (!u || !isSafeHierarchicalURL(*u)) return "";
  u->User.reset();
  u->Fragment.clear();
  u->RawFragment.clear();
  u->RawQuery = redactRawHTTPQuery(u->RawQuery);
  return u->String();
}

}  // namespace pivrawf::redact
