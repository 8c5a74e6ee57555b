// This file implements the restoring of HTTP secrets into an exported
// definition.
#include "redact/restore.h"

#include "base/format.h"
#include "base/strings.h"
#include "base/url.h"
#include "redact/definition.h"
#include "redact/redact.h"

namespace pivrawf::redact {

namespace {

bool hasOrigin(const url::URL& u) { return u.Opaque.empty() && !u.Scheme.empty() && !u.Host.empty(); }

std::string escapedPathOrRoot(const url::URL& u) {
  std::string p = u.EscapedPath();
  return p.empty() ? "/" : p;
}

bool isHTTPTask(const json::Object& task) { return task.getString("type") == "HTTP"; }

// The scope of a request and its private copy. Both come from one export,
// so their URLs are compared exactly as written, and two requests without
// a URL are the same request.
HTTPCredentialScope copyScope(std::string_view exported, std::string_view stored) {
  if (exported.empty() && stored.empty()) return {true, true};
  return httpCredentialScope(exported, stored);
}

}  // namespace

HTTPCredentialScope httpCredentialScope(std::string_view a, std::string_view b) {
  HTTPCredentialScope scope;
  auto ua = url::Parse(a);
  if (!ua || !hasOrigin(*ua)) return scope;
  auto ub = url::Parse(b);
  if (!ub || !hasOrigin(*ub)) return scope;
  scope.origin = str::equalFold(ua->Scheme, ub->Scheme) && str::equalFold(ua->Host, ub->Host);
  scope.path = scope.origin && escapedPathOrRoot(*ua) == escapedPathOrRoot(*ub);
  return scope;
}

std::vector<std::string> sensitiveRawHTTPQuerySegments(std::string_view rawQuery) {
  std::vector<std::string> out;
  if (rawQuery.empty() || rawQuery.find(';') != std::string_view::npos) return out;
  for (const std::string& segment : str::split(rawQuery, "&")) {
    auto key = url::QueryUnescape(std::string_view(segment).substr(0, segment.find('=')));
    if (!key) return {};
    if (IsSensitiveName(*key)) out.push_back(segment);
  }
  return out;
}

void hydrateHTTPURLSecrets(json::Object& exportedConnection, const json::Object& storedConnection) {
  const std::string& stored = storedConnection.getString("url");
  const std::string exported = exportedConnection.getString("url");
  if (stored.empty() || exported.empty()) return;
  auto su = url::Parse(stored);
  auto eu = url::Parse(exported);
  if (!su || !eu) return;
  if (escapedPathOrRoot(*su) != escapedPathOrRoot(*eu)) return;

  if (exported == RedactHTTPURL(stored)) {
    su->Fragment.clear();
    su->RawFragment.clear();
    exportedConnection.set("url", su->String());
    return;
  }
  bool changed = false;
  if (su->User) {
    eu->User = su->User;
    changed = true;
  }
  std::vector<std::string> secrets = sensitiveRawHTTPQuerySegments(su->RawQuery);
  if (!secrets.empty()) {
    std::string joined = str::join(secrets, "&");
    eu->RawQuery = eu->RawQuery.empty() ? joined : eu->RawQuery + "&" + joined;
    changed = true;
  }
  if (changed) exportedConnection.set("url", eu->String());
}

void hydrateHTTPSecrets(json::Object& exportedTask, const json::Object& storedTask) {
  json::Value* exportedParams = exportedTask.find("params");
  const json::Value* storedParams = storedTask.find("params");
  if (exportedParams == nullptr || !exportedParams->isObject() || storedParams == nullptr || !storedParams->isObject()) {
    return;
  }
  for (std::string_view key : {"connectionConfig", "recursionConnectionConfig"}) {
    json::Value* ev = exportedParams->asObject().find(key);
    const json::Value* sv = storedParams->asObject().find(key);
    if (ev == nullptr || !ev->isObject() || sv == nullptr || !sv->isObject()) continue;
    json::Object& exp = ev->asObject();
    const json::Object& sto = sv->asObject();
    const HTTPCredentialScope scope = copyScope(exp.getString("url"), sto.getString("url"));
    if (!scope.origin) continue;

    if (const json::Value* auth = sto.find("authentication")) exp.set("authentication", *auth);
    for (std::string_view mapKey : {"headers", "parameters"}) {
      if (mapKey == "parameters" && !scope.path) continue;
      json::Value* target = exp.find(mapKey);
      if (target == nullptr || !target->isObject()) target = &exp.set(std::string(mapKey), json::Value::object());
      const json::Value* source = sto.find(mapKey);
      if (source == nullptr || !source->isObject()) continue;
      for (const json::Member& m : source->asObject()) {
        if (IsSensitiveName(m.key)) target->asObject().set(m.key, m.value);
      }
    }
    if (scope.path) {
      if (const json::Value* body = sto.find("body")) exp.set("body", *body);
    }
    hydrateHTTPURLSecrets(exp, sto);
  }
}

Error hydrateExportedAuthentication(json::Object& exported, const PrivateTaskReader& read) {
  json::Value* tasks = exported.find("tasks");
  if (tasks == nullptr || !tasks->isArray()) return {};
  for (json::Value& t : tasks->asArray()) {
    if (!t.isObject() || !isHTTPTask(t.asObject())) continue;
    const std::string id = t.asObject().getString("id");
    if (id.empty()) continue;
    auto data = read(id);
    if (!data) return data.error();
    if (!*data) continue;
    auto stored = json::decodeJSONLossless(**data);
    if (stored && !stored->isObject()) stored = fail(json::notAnObjectError(*stored));
    if (!stored) return errorf("解析节点 %s 的 task.json 失败: %w", id, stored.error());
    hydrateHTTPSecrets(t.asObject(), stored->asObject());
  }
  return {};
}

}  // namespace pivrawf::redact
