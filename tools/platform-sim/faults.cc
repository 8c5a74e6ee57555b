/*
 * Keeps the fault rules, decides which one applies to a request, and edits answers for alter
 * faults. FaultBook loads the rules from faults.json, and fire or fireBatch counts a request
 * against them and returns the rule to carry out; producing the failure itself is left to the
 * caller. Counters live in the rules, so the book must be saved after a call that changed them, or
 * the next load starts from the old counts. Rules pass through validate when they are read back,
 * which lets later code rely on their form.
 */
#include "faults.h"

#include <re2/re2.h>

#include <set>

#include "base/format.h"
#include "base/strings.h"

namespace pivrawf::sim {

namespace {

// The prefix "batch-" carries meaning: isBatchFault() goes by it, and so decides whether fire or
// fireBatch considers a rule. A new kind must be named accordingly.
const std::set<std::string>& knownKinds() {
  static const std::set<std::string> kinds = {"http",  "envelope", "body",   "delay",
                                              "hang",  "exit",     "signal", "alter", "batch-unsupported",
                                              "batch-short", "batch-bad-id", "batch-garbage",
                                              "mutate", "alter-stored", "identity"};
  return kinds;
}

// An empty filter matches everything, and the filters that are set must all match. The command is
// compared as a whole, while the path expression is searched anywhere in the target: `lines`
// matches `/a/lines?x=1`, and `^` or `$` is needed to anchor it. `method` is expected in upper
// case already.
bool filtersMatch(const FaultRule& r, const std::string& method, const std::string& target,
                  const std::string& command) {
  if (!r.method.empty() && str::toUpper(r.method) != method) return false;
  if (!r.command.empty() && r.command != command) return false;
  if (!r.path.empty()) {
    RE2 re(r.path, RE2::Quiet);
    if (!re.ok() || !RE2::PartialMatch(target, re)) return false;
  }
  return true;
}

// Gives the fallback for a missing member, one that is not a number, and a number that does not
// convert to int64.
int64_t intMember(const json::Value& v, std::string_view key, int64_t fallback) {
  const json::Value* m = v.get(key);
  return m != nullptr && m->isNumber() ? m->toInt64().value_or(fallback) : fallback;
}

}  // namespace

ApiFailure FaultRule::failure() const {
  ApiFailure f;
  f.statusCode = statusCode;
  f.status = status;
  f.businessStatus = businessStatus;
  f.message = message;
  return f;
}

Error FaultRule::validate() const {
  if (knownKinds().count(kind) == 0) return errorf("unknown fault kind %q", kind);
  static const std::set<std::string> forms = {"auto", "structured", "text", "both", "usage", "none"};
  if (forms.count(stderrForm) == 0) return errorf("unknown --stderr form %q", stderrForm);
  if (!path.empty()) {
    // Quiet keeps RE2 from logging the bad expression itself; the error returned below is the only
    // report.
    RE2 re(path, RE2::Quiet);
    if (!re.ok()) return errorf("invalid --path expression %q: %s", path, re.error());
  }
  if (nth < 1) return Error("--nth must be 1 or more");
  if (times < 0) return Error("--times must be 0 (always) or more");
  if (kind == "alter") {
    if (field.empty()) return Error("alter needs --field");
    // alterBody relies on this check, since it decodes the value again without testing the result.
    // An empty value is let through because it means removal.
    if (!value.empty() && !json::decodeJSONLossless(value)) return errorf("--value %q is not JSON", value);
  }
  return {};
}

// The result is both what `fault list` prints and what faults.json holds, so the keys must stay in
// step with fromJSON. The matched and fired counts are included because they have to outlast the
// process that counted them.
json::Value FaultRule::toJSON() const {
  json::Object o = json::Object::record();
  o.set("id", json::Value::fromInt(id));
  o.set("kind", kind);
  o.set("method", method);
  o.set("path", path);
  o.set("command", command);
  o.set("nth", json::Value::fromInt(nth));
  o.set("times", json::Value::fromInt(times));
  o.set("statusCode", json::Value::fromInt(statusCode));
  o.set("status", status);
  o.set("businessStatus", json::Value::fromInt(businessStatus));
  o.set("message", message);
  o.set("stderr", stderrForm);
  o.set("body", body);
  o.set("seconds", json::Value::fromDouble(seconds));
  o.set("exitCode", json::Value::fromInt(exitCode));
  o.set("signal", json::Value::fromInt(signal));
  o.set("item", json::Value::fromInt(item));
  o.set("field", field);
  o.set("member", member);
  o.set("value", value);
  o.set("workflow", workflow);
  o.set("matched", json::Value::fromInt(matched));
  o.set("fired", json::Value::fromInt(fired));
  return json::Value(std::move(o));
}

Result<FaultRule> FaultRule::fromJSON(const json::Value& v) {
  if (!v.isObject()) return fail(Error("fault rule is not an object"));
  FaultRule r;
  r.id = intMember(v, "id", 0);
  r.kind = v.getString("kind");
  r.method = v.getString("method");
  r.path = v.getString("path");
  r.command = v.getString("command");
  r.nth = intMember(v, "nth", 1);
  r.times = intMember(v, "times", 1);
  r.statusCode = intMember(v, "statusCode", 500);
  r.status = v.getString("status");
  r.businessStatus = intMember(v, "businessStatus", 0);
  r.message = v.getString("message");
  r.stderrForm = v.getString("stderr");
  // A missing form has to become "auto" here, because validate refuses an empty one.
  if (r.stderrForm.empty()) r.stderrForm = "auto";
  r.body = v.getString("body");
  if (const json::Value* s = v.get("seconds"); s != nullptr && s->isNumber()) r.seconds = s->toDouble().value_or(0);
  r.exitCode = intMember(v, "exitCode", 1);
  r.signal = intMember(v, "signal", 9);
  r.item = intMember(v, "item", 1);
  r.field = v.getString("field");
  r.member = v.getString("member");
  r.value = v.getString("value");
  r.workflow = v.getString("workflow");
  r.matched = intMember(v, "matched", 0);
  r.fired = intMember(v, "fired", 0);
  if (Error e = r.validate()) return fail(e);
  return r;
}

// Follows the dot path to the parent of the target, then changes the last component there. For
// `response.taskList.0.state` the loop steps through `response`, `taskList` and element 0, and
// `state` is set or erased on that object.
std::string FaultRule::alterBody(const std::string& body) const {
  auto doc = json::decodeJSONLossless(body);
  if (!doc) return body;
  std::vector<std::string> path = str::split(field, ".");
  json::Value* at = &*doc;
  for (size_t i = 0; i + 1 < path.size() && at != nullptr; ++i) {
    if (at->isObject()) {
      at = at->asObject().find(path[i]);
    } else if (at->isArray()) {
      str::ParseIntResult n = str::parseInt(path[i], 10, 64);
      // A component that is not a number, is negative or lies past the end gives null, which ends
      // the loop and leaves the document unaltered.
      at = n.error.empty() && n.value >= 0 && static_cast<size_t>(n.value) < at->asArray().size()
               ? &at->asArray()[static_cast<size_t>(n.value)]
               : nullptr;
    } else {
      at = nullptr;
    }
  }
  const std::string& last = path.back();
  if (at != nullptr && at->isObject()) {
    if (value.empty()) {
      at->asObject().erase(last);
    } else {
      at->asObject().set(last, *json::decodeJSONLossless(value));
    }
  } else if (at != nullptr && at->isArray() && !value.empty()) {
    str::ParseIntResult n = str::parseInt(last, 10, 64);
    if (n.error.empty() && n.value >= 0 && static_cast<size_t>(n.value) < at->asArray().size()) {
      at->asArray()[static_cast<size_t>(n.value)] = *json::decodeJSONLossless(value);
    }
  }
  json::EncodeOptions options;
  options.escapeHTML = false;
  return json::encode(*doc, options);
}

Result<FaultBook> FaultBook::load(const SimHome& home) {
  auto doc = home.readJSON("faults.json", json::Value::object());
  if (!doc) return fail(doc.error());
  FaultBook book;
  if (const json::Value* next = doc->get("nextId"); next != nullptr && next->isNumber()) {
    book.nextId_ = next->toInt64().value_or(1);
  }
  if (const json::Value* rules = doc->get("rules"); rules != nullptr && rules->isArray()) {
    for (const json::Value& r : rules->asArray()) {
      auto rule = FaultRule::fromJSON(r);
      // One bad rule fails the whole load instead of being skipped, and the message names the file
      // so that it can be found.
      if (!rule) return fail(errorf("%s: %w", home.path("faults.json"), rule.error()));
      book.rules_.push_back(std::move(*rule));
    }
  }
  return book;
}

Error FaultBook::save(const SimHome& home) const {
  json::Object doc = json::Object::record();
  doc.set("nextId", json::Value::fromInt(nextId_));
  json::Array rules;
  for (const FaultRule& r : rules_) rules.push_back(r.toJSON());
  doc.set("rules", json::Value(std::move(rules)));
  return home.writeJSON("faults.json", json::Value(std::move(doc)));
}

// Takes the rule by value and overrides its id and counters, so a new rule starts uncounted
// whatever the caller filled in. In a new book the first id is 1.
int64_t FaultBook::add(FaultRule rule) {
  rule.id = nextId_++;
  rule.matched = 0;
  rule.fired = 0;
  rules_.push_back(std::move(rule));
  changed_ = true;
  return rules_.back().id;
}

// nextId_ is left alone, so ids given out before a clear are not used again: after rules 1 and 2
// are cleared, the next one is 3.
void FaultBook::clear() {
  rules_.clear();
  changed_ = true;
}

// Returns a pointer into rules_, which a later add or clear can invalidate. With nth 2 and times
// 1, the first matching request only counts, the second fires, and the third finds the rule used
// up.
const FaultRule* FaultBook::fire(const ApiRequest& request) {
  const FaultRule* chosen = nullptr;
  for (FaultRule& r : rules_) {
    if (r.isBatchFault() || !filtersMatch(r, request.method, request.target, request.command)) continue;
    ++r.matched;
    changed_ = true;
    // The loop goes on after a rule is chosen so that later rules still count the request. A later
    // rule that was also due keeps its `fired` count and can fire on the next match.
    if (chosen == nullptr && r.matched >= r.nth && (r.times == 0 || r.fired < r.times)) {
      ++r.fired;
      chosen = &r;
    }
  }
  return chosen;
}

// Counts as fire does, but for the batch call as a whole, so the command is the only filter
// consulted; a method or path on a batch rule has no effect.
const FaultRule* FaultBook::fireBatch(const std::string& command) {
  const FaultRule* chosen = nullptr;
  for (FaultRule& r : rules_) {
    if (!r.isBatchFault() || (!r.command.empty() && r.command != command)) continue;
    ++r.matched;
    changed_ = true;
    if (chosen == nullptr && r.matched >= r.nth && (r.times == 0 || r.fired < r.times)) {
      ++r.fired;
      chosen = &r;
    }
  }
  return chosen;
}

}  // namespace pivrawf::sim
