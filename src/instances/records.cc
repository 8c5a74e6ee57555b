// This file implements the readers of instance and task records: ids,
// states, object lists and the normalised records.
#include "instances/records.h"

#include <algorithm>

#include "base/format.h"
#include "base/strings.h"
#include "clifetch/envelope.h"

namespace pivrawf::instances {

namespace {

// Works as an allowlist: normalizeInstance copies nothing else except the two durations, so a new
// platform field stays hidden until it is added here.
constexpr std::string_view kInstanceKeys[] = {"id",          "name",      "processDefinitionId", "state",
                                              "commandType", "processType", "startTime",         "runTime",
                                              "endTime",     "rerunCount",  "versionId",         "versionType",
                                              "subProcessFlag", "failedReason"};

constexpr std::string_view kTaskKeys[] = {"id",         "name",       "taskType", "state",         "displayStatus",
                                          "submitTime", "startTime",  "endTime",  "retryTimes",    "maxRetryTimes",
                                          "failedReason", "subProcessFlag"};

// Matching is exact, which is why both spellings of processInstanceId are listed.
constexpr std::string_view kIDLikeKeys[] = {"processInstanceId", "processInstanceID",    "taskInstId",
                                            "taskInstanceId",    "subProcessInstanceId", "parentProcessInstanceId"};

// Only below these keys is a plain "id" taken for an engine id; elsewhere it may belong to
// something else and keeps its JSON type.
constexpr std::string_view kTaskListKeys[] = {"tasks", "taskList", "totalList"};

template <size_t N>
bool among(std::string_view s, const std::string_view (&set)[N]) {
  return std::find(std::begin(set), std::end(set), s) != std::end(set);
}

// Copies `key` of `from` into `to` with the id and state treatment of the
// normalised records.
void copyNormalized(const json::Object& from, json::Object& to, std::string_view key) {
  const json::Value* v = from.find(key);
  if (v == nullptr) return;
  // An id with no text form, such as null, keeps its original value instead of turning into an
  // empty string.
  if (key == "id") {
    std::string id = stringFromAny(v);
    to.set("id", id.empty() ? *v : json::Value(id));
    return;
  }
  if (key == "state" && v->isString()) {
    // For example, " running " gives state RUNNING_EXECUTION and backendState " running ", while
    // "SUCCESS" gives no backendState. The comparison has to come before shown is moved from.
    json::Value shown = canonicalInstanceStateForOutput(*v);
    if (shown.asString() != v->asString()) to.set("backendState", *v);
    to.set("state", std::move(shown));
    return;
  }
  to.set(std::string(key), *v);
}

}  // namespace

std::string stringFromAny(const json::Value* v) {
  if (v == nullptr) return "";
  if (v->isString()) return v->asString();
  // The literal digits are used because a double cannot hold every integer above 2^53:
  // 9007199254740993 would come back ending in 2.
  if (v->isNumber()) return v->numberText();
  return "";
}

std::string stringFromAny(const json::Value& v) { return stringFromAny(&v); }

std::string stringFromAny(int64_t v) { return std::to_string(v); }

std::string defaultText(const json::Value* v) {
  return v == nullptr ? std::string("<nil>") : json::defaultText(*v);
}

std::string stringValueForOutput(const json::Value* v) {
  // Checked first so that a missing value leaves a blank in the line rather than "<nil>".
  if (v == nullptr || v->isNull()) return "";
  if (v->isString()) return v->asString();
  return defaultText(v);
}

Result<json::Array> responseObjectList(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  if (v == nullptr) return fail(errorf("响应缺少字段 %q", key));
  if (v->isNull()) return json::Array();
  if (!v->isArray()) return fail(errorf("响应字段 %q 类型错误: %s", key, json::kindName(v->kind())));
  const json::Array& list = v->asArray();
  // The whole list is checked before it is returned, so callers can use asObject on each element.
  // The error names the first bad element, counted from zero.
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].isObject()) {
      return fail(errorf("响应字段 %q[%d] 类型错误: %s", key, i, json::kindName(list[i].kind())));
    }
  }
  return list;
}

std::pair<std::string, bool> canonicalInstanceState(std::string_view state) {
  std::string s = str::toUpper(str::trimSpace(state));
  if (s == "RUNNING" || s == "RUNNING_EXEUTION" || s == "RUNNING_EXECUTION") return {"RUNNING_EXECUTION", true};
  bool canonical = s == "STOP" || s == "FAILURE" || s == "SUCCESS" || s == "QUEUEING" || s == "STOP_BY_TIMEOUT";
  // An unknown state still comes back upper-cased, with false: " kill " gives "KILL". Callers must
  // test the flag before relying on the text.
  return {s, canonical};
}

json::Value canonicalInstanceStateForOutput(const json::Value& v) {
  if (!v.isString()) return v;
  auto [state, canonical] = canonicalInstanceState(v.asString());
  // A string outside the canonical set is returned untouched, including its case and spaces, not
  // in the upper-cased form computed above.
  return canonical ? json::Value(state) : v;
}

Result<std::string> normalizeInstanceState(std::string_view state) {
  auto [canonical, ok] = canonicalInstanceState(state);
  // KILL, for one, is refused here although instanceTerminalKind knows it as a failure; the two
  // sets serve different purposes.
  if (!ok) {
    return fail(errorf(
        "--state 非法或 8.2.0 后端不支持精确过滤: %q（支持 RUNNING_EXECUTION（别名 RUNNING、RUNNING_EXEUTION）、STOP、"
        "FAILURE、SUCCESS、QUEUEING、STOP_BY_TIMEOUT）",
        state));
  }
  // Reverses the canonical spelling for the engine's filter: "running" becomes RUNNING_EXECUTION
  // above and leaves as RUNNING_EXEUTION.
  if (canonical == "RUNNING_EXECUTION") return std::string("RUNNING_EXEUTION");
  return canonical;
}

std::string_view instanceTerminalKind(std::string_view state) {
  std::string s = str::toUpper(str::trimSpace(state));
  if (s == "SUCCESS") return "success";
  for (std::string_view f : {"FAILURE", "KILL", "STOP", "PAUSE", "CANCEL", "STOP_BY_TIMEOUT", "VALIDATE_FAILURE",
                             "SUBMITTED_FAILURE"}) {
    if (s == f) return "failure";
  }
  // Empty and unrecognised states land here too, so a terminal state absent from the list above
  // reads as unfinished.
  return "pending";
}

bool stateIs(const json::Value* state, std::string_view want) {
  // Only the state is normalised, so `want` must already be upper-case and trimmed. Aliases are
  // not folded: RUNNING does not match RUNNING_EXECUTION.
  return state != nullptr && state->isString() && str::toUpper(str::trimSpace(state->asString())) == want;
}

json::Value normalizeInstance(const json::Object& instance) {
  json::Object out;
  for (std::string_view key : kInstanceKeys) copyNormalized(instance, out, key);
  // Only the key changes; the number is copied without conversion, and an absent duration adds no
  // key.
  if (const json::Value* d = instance.find("duration")) out.set("durationSeconds", *d);
  if (const json::Value* q = instance.find("queueDuration")) out.set("queueDurationSeconds", *q);
  return json::Value(std::move(out));
}

json::Value normalizeTask(const json::Object& task) {
  json::Object out;
  for (std::string_view key : kTaskKeys) copyNormalized(task, out, key);
  if (const json::Value* d = task.find("duration")) out.set("durationSeconds", *d);
  return json::Value(std::move(out));
}

json::Array normalizeTasks(const json::Array& tasks) {
  json::Array out;
  out.reserve(tasks.size());
  for (const json::Value& t : tasks) {
    // Elements that are not objects are dropped, so positions in the result may not line up with
    // the input.
    if (t.isObject()) out.push_back(normalizeTask(t.asObject()));
  }
  return out;
}

json::Value normalizeOpaqueInstanceOutput(const json::Value& v, bool convertID) {
  if (v.isArray()) {
    json::Array out;
    out.reserve(v.asArray().size());
    // The flag passes through arrays, which is how "id" in each element of a task list gets
    // converted.
    for (const json::Value& e : v.asArray()) out.push_back(normalizeOpaqueInstanceOutput(e, convertID));
    return json::Value(std::move(out));
  }
  if (!v.isObject()) return v;
  json::Object out = v.asObject().isRecord() ? json::Object::record() : json::Object();
  for (const json::Member& m : v.asObject()) {
    if (among(m.key, kIDLikeKeys) || (convertID && m.key == "id")) {
      std::string id = stringFromAny(m.value);
      // The value under an id key is not descended into; one without a text form is copied whole.
      out.set(m.key, id.empty() ? m.value : json::Value(id));
      continue;
    }
    // The flag is decided afresh for each member, not inherited. In
    // {"tasks":[{"id":7,"owner":{"id":8}}]} the 7 becomes "7", but the 8 stays a number.
    out.set(m.key, normalizeOpaqueInstanceOutput(m.value, among(m.key, kTaskListKeys)));
  }
  return json::Value(std::move(out));
}

int64_t taskAttemptLowerBound(const json::Object& task) {
  const json::Value* retries = task.find("retryTimes");
  if (retries == nullptr) return 1;
  std::optional<int64_t> n = clifetch::intFromAny(*retries);
  // A retryTimes of 2 gives 3, the first run plus two retries; -1 or unreadable text gives 1.
  return n && *n >= 0 ? *n + 1 : 1;
}

}  // namespace pivrawf::instances
