/*
 * Strips credentials from JSON trees and HTTP URLs. RedactAuthentication copies its input and
 * walks the copy with redactTree, which hands the HTTP connection objects to redactHTTPConnection;
 * that one filters headers and parameters by name and sends the URL through redactURLText.
 * redactHTTPConnection changes its argument in place, so a caller that still needs the original
 * must copy it first. URL text that parses neither whole nor up to its query becomes empty.
 */
#include "wfmodel/redaction.h"

#include <vector>

#include "base/strings.h"
#include "cli/redact.h"

namespace pivrawf::wfmodel {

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

void redactTree(json::Value& v) {
  if (v.isArray()) {
    for (json::Value& e : v.asArray()) redactTree(e);
    return;
  }
  if (!v.isObject()) return;
  json::Object& o = v.asObject();
  o.erase("authentication");
  // Filtering by name applies under these two keys; elsewhere the walk removes just
  // "authentication".
  for (const char* key : {"connectionConfig", "recursionConnectionConfig"}) {
    if (json::Value* conn = o.find(key); conn != nullptr && conn->isObject()) redactHTTPConnection(conn->asObject());
  }
  for (json::Member& m : o) redactTree(m.value);
}

void dropSensitiveMembers(json::Object& connection, const char* key) {
  json::Value* v = connection.find(key);
  if (v == nullptr || !v->isObject()) return;
  // Names are collected first, because erasing members while iterating over them would upset the
  // loop.
  std::vector<std::string> secret;
  for (const json::Member& m : v->asObject()) {
    if (cli::IsSensitiveName(m.key)) secret.push_back(m.key);
  }
  for (const std::string& k : secret) v->asObject().erase(k);
}

std::string redactURLText(const std::string& raw) {
  // The whole text is tried first, since that way query parameters with ordinary names survive;
  // the fallback loses the query altogether.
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

json::Value RedactAuthentication(const json::Value& value) {
  json::Value copy = genericCopy(value);
  redactTree(copy);
  return copy;
}

void redactHTTPConnection(json::Object& connection) {
  connection.erase("authentication");
  connection.erase("body");
  dropSensitiveMembers(connection, "headers");
  dropSensitiveMembers(connection, "parameters");
  json::Value* u = connection.find("url");
  if (u != nullptr && u->isString() && !u->asString().empty()) u->asString() = redactURLText(u->asString());
}

std::string redactRawHTTPQuery(std::string_view rawQuery) {
  if (rawQuery.empty()) return "";
  // A receiver may read ';' as a separator too. In "a=1;token=q" the split at '&' would see one
  // segment with the key a and keep the token, so the whole query is dropped.
  if (rawQuery.find(';') != std::string_view::npos) return "";
  std::vector<std::string> kept;
  for (const std::string& segment : str::split(rawQuery, "&")) {
    // The name is checked in decoded form, so "%74oken" is tested as "token", while kept segments
    // stay in their raw spelling and order. A key that cannot be decoded discards the whole query.
    auto key = url::QueryUnescape(std::string_view(segment).substr(0, segment.find('=')));
    if (!key) return "";
    if (!cli::IsSensitiveName(*key)) kept.push_back(segment);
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

}  // namespace pivrawf::wfmodel
