/*
 * Carries out fault rules that tamper with workflow data around one request. The function run
 * before serving handles "mutate" and stores a changed definition. The one run after serving
 * handles "alter-stored", which overwrites the current record, and "identity", which edits the id
 * in the answer. Member changes are made on a copy, so a path that leads nowhere leaves the stored
 * record as it was. Problems are printed to stderr and the request goes on.
 */
#include "save_faults.h"

#include <re2/re2.h>

#include <iostream>
#include <optional>

#include "base/strings.h"
#include "process_definitions.h"

namespace pivrawf::sim {

namespace {

// The rule's own workflow comes first, then the id in the path, then processDefinitionId in the
// body. The path "/api/offline-dev/process/a%20b/x" gives "a b"; an id whose escapes cannot be
// decoded is used as it stands.
std::string workflowOf(const ApiRequest& req, const FaultRule& rule) {
  if (!rule.workflow.empty()) return rule.workflow;
  std::string id;
  if (RE2::PartialMatch(req.path, R"(^/api/offline-dev/process/([^/]+)/)", &id)) {
    if (auto decoded = url::PathUnescape(id)) return *decoded;
    return id;
  }
  auto body = json::decodeJSONLossless(req.body);
  return body && body->isObject() ? str::trimSpace(body->getString("processDefinitionId")) : std::string();
}

// No value means removal to the callers. Text that parses as JSON keeps its type, so 5 is a
// number, while abc becomes a string. Setting an empty string takes a pair of quotes as the value.
std::optional<json::Value> ruleValue(const FaultRule& rule) {
  if (rule.value.empty()) return std::nullopt;
  auto v = json::decodeJSONLossless(rule.value);
  return v ? std::move(*v) : json::Value(rule.value);
}

// Sets (or, without a value, removes) the member at `path` below `root`;
// false when the path does not lead to an existing object.
bool changeMember(json::Value& root, const std::string& path, const std::optional<json::Value>& value) {
  json::Value* at = &root;
  std::vector<std::string> parts = str::split(path, ".");
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string key = parts[i];
    std::vector<size_t> indexes;
    // Indexes are peeled off from the right and inserted at the front, which restores their order:
    // "b[1][2]" ends as key "b" with indexes 1, 2.
    while (key.ends_with("]")) {
      size_t open = key.rfind('[');
      if (open == std::string::npos) return false;
      str::ParseUintResult n = str::parseUint(key.substr(open + 1, key.size() - open - 2), 10, 32);
      if (!n.error.empty()) return false;
      indexes.insert(indexes.begin(), static_cast<size_t>(n.value));
      key.resize(open);
    }
    const bool last = i + 1 == parts.size();
    if (!at->isObject()) return false;
    // Setting may create the last member, and removing one that is absent still counts as success.
    // Every step before it must already exist.
    if (last && indexes.empty()) {
      if (value) {
        at->asObject().set(key, *value);
      } else {
        at->asObject().erase(key);
      }
      return true;
    }
    at = at->get(key);
    for (size_t k = 0; at != nullptr && k < indexes.size(); ++k) {
      // The index must name an existing element, so an array cannot be extended this way.
      if (!at->isArray() || indexes[k] >= at->asArray().size()) return false;
      if (last && k + 1 == indexes.size()) {
        if (value) {
          at->asArray()[indexes[k]] = *value;
        } else {
          // Later elements move down by one, so their indexes change for the next rule.
          at->asArray().erase(at->asArray().begin() + static_cast<long>(indexes[k]));
        }
        return true;
      }
      at = &at->asArray()[indexes[k]];
    }
    if (at == nullptr) return false;
  }
  return false;
}

void warn(const FaultRule& rule, const std::string& what) {
  std::cerr << "pivracli: fault " << rule.id << " (" << rule.kind << "): " << what << "\n";
}

}  // namespace

bool isDataFault(const std::string& kind) { return kind == "mutate" || kind == "alter-stored" || kind == "identity"; }

void applyFaultBeforeServing(Platform& p, const ApiRequest& req, const FaultRule& rule) {
  if (rule.kind != "mutate") return;
  // A body in the rule replaces the whole record, and member and value are then ignored.
  if (!rule.body.empty()) {
    auto record = json::decodeJSONLossless(rule.body);
    if (!record || !record->isObject()) return warn(rule, "--body is not a JSON object");
    if (auto stored = storeProcessDefinition(p, std::move(record->asObject()), true); !stored) {
      warn(rule, stored.error().message());
    }
    return;
  }
  std::string id = workflowOf(req, rule);
  const json::Object* current = currentProcessRecord(p, id);
  if (current == nullptr) return warn(rule, "no workflow " + id);
  json::Value record(*current);
  if (!rule.member.empty() && !changeMember(record, rule.member, ruleValue(rule))) {
    return warn(rule, "no member " + rule.member);
  }
  // The changed copy is stored as the same kind as the current version: a draft stays a draft, a
  // published one stays published.
  bool draft = currentVersionIsDraft(p, id);
  if (auto stored = storeProcessDefinition(p, std::move(record.asObject()), !draft); !stored) {
    warn(rule, stored.error().message());
  }
}

void applyFaultAfterServing(Platform& p, const ApiRequest& req, const FaultRule& rule, ApiResponse& response) {
  // Failed answers are left alone, and so is the stored record.
  if (!response.ok) return;
  if (rule.kind == "alter-stored") {
    std::string id = workflowOf(req, rule);
    json::Object* record = mutableCurrentProcessRecord(p, id);
    if (record == nullptr) return warn(rule, "no workflow " + id);
    json::Value changed(*record);
    if (!changeMember(changed, rule.member, ruleValue(rule))) return warn(rule, "no member " + rule.member);
    *record = std::move(changed.asObject());
    p.changed();
    return;
  }
  if (rule.kind != "identity") return;
  auto body = json::decodeJSONLossless(response.body);
  if (!body || !body->isObject()) return warn(rule, "the answer is not a JSON object");
  json::Value* payload = body->get("response");
  // The id is looked for inside the "response" envelope when there is one, otherwise at the top of
  // the answer.
  if (payload == nullptr || !payload->isObject()) payload = &*body;
  if (std::optional<json::Value> v = ruleValue(rule)) {
    payload->asObject().set("processDefinitionId", *v);
  } else {
    payload->asObject().erase("processDefinitionId");
  }
  response.body = compactJSON(*body);
}

}  // namespace pivrawf::sim
