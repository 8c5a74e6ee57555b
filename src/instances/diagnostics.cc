// This file implements failure evidence and the diagnosis of an instance.
#include "instances/diagnostics.h"

#include <re2/re2.h>

#include "base/format.h"
#include "base/strings.h"
#include "instances/records.h"
#include "redact/redact.h"

namespace pivrawf::instances {

namespace {

// The limit counts bytes, not characters, and does not include the "..." that marks a cut, so a
// stored message can reach 243 bytes.
constexpr size_t kMaxMessageBytes = 240;

// Plain substring search, case-sensitive and without word boundaries. Callers must therefore pass
// lower-cased text and lower-case words.
bool containsAny(std::string_view text, const std::vector<std::string_view>& words) {
  for (std::string_view w : words) {
    if (text.find(w) != std::string_view::npos) return true;
  }
  return false;
}

// The tests run in the same order as the ranks in priorityOf, so a text that names two problems
// gets the higher ranked one: "exit code 137 while writing parquet" returns OOM before the parquet
// test is reached. Keep both orders in step when adding a category.
std::string categoryOf(std::string_view lower) {
  if (containsAny(lower, {"oomkilled", "out of memory", "exit code 137", "cannot allocate memory"})) return "OOM";
  if (containsAny(lower, {"pyarrow", "arrowinvalid", "parquet", "could not convert", "serializ"})) {
    return "SERIALIZATION";
  }
  // Both words must occur, but anywhere and in either order: "output register error" matches,
  // "register took too long" does not. "dsids" is the lower-cased form of dsIds.
  if ((containsAny(lower, {"register"}) && containsAny(lower, {"output"})) ||
      containsAny(lower, {"数据集注册", "dsids"})) {
    return "OUTPUT_REGISTRATION";
  }
  if (containsAny(lower, {"connection refused", "connection reset"})) return "CONNECTION";
  return "UNKNOWN";
}

// Only the order of these numbers matters. The strings must equal those categoryOf returns, since
// a category not listed here gets 0 and ranks no higher than UNKNOWN.
int priorityOf(std::string_view category) {
  if (category == "OOM") return 100;
  if (category == "SERIALIZATION") return 80;
  if (category == "OUTPUT_REGISTRATION") return 70;
  if (category == "CONNECTION") return 10;
  return 0;
}

// The first `max` bytes of `s`, not splitting a UTF-8 character.
std::string cutAtCharacter(const std::string& s, size_t max) {
  // Needs max <= s.size(), which the caller ensures by cutting only longer messages. s[end] is the
  // first byte dropped; while it is a continuation byte (10xxxxxx) the cut lies inside a
  // character, so end moves back to that character's first byte.
  size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return s.substr(0, end);
}

// A missing state and one that is not a string both become "", which collectEvidence treats as
// having no state.
std::string recordState(const TaskLogRecord& r) {
  const json::Value* state = r.fields.find("state");
  return state != nullptr && state->isString() ? state->asString() : "";
}

// Appends in the order of the walk, and that order matters: the first entry becomes firstFailure
// and earlier entries win ties for the root cause.
void collectEvidence(const std::vector<TaskLogRecord>& records, const LogSpool& spool,
                     std::vector<FailureEvidence>& out) {
  for (const TaskLogRecord& r : records) {
    std::string state = str::trimSpace(recordState(r));
    std::string reason = r.fields.getString("failedReason");
    // A failedReason counts by itself only when the state is blank. A record whose state is set
    // but is not a failure adds no evidence of its own, even if it carries a reason.
    bool failure = instanceTerminalKind(state) == "failure" || (state.empty() && !str::trimSpace(reason).empty());
    if (failure) {
      std::string id = r.id();
      std::string name = stringValueForOutput(r.fields.find("name"));
      // The reason comes straight from the record's fields, so it goes through the classifier that
      // redacts, unlike the logs below.
      if (!reason.empty()) out.push_back(classifyFailureEvidence(reason, id, name, "failedReason"));
      // Looping over the types outside the logs puts UI evidence before DETAIL evidence whatever
      // the order of r.logs, and skips other log types.
      for (std::string_view type : {"ui", "detail"}) {
        for (const auto& [key, entry] : r.logs) {
          if (key == type && !entry.lines.blank) {
            // Log texts were redacted when they were read.
            out.push_back(classifyRedactedEvidence(spool.get(entry.lines), id, name, key));
          }
        }
      }
    }
    // Stands outside the failure test, so failed children are found even under a parent that did
    // not fail.
    collectEvidence(r.subProcessTasks, spool, out);
  }
}

}  // namespace

// taskId and taskName are left out together when hasTask is false, and outputSlot when it is
// empty; evidenceRefs is written even when it is an empty array.
json::Value FailureEvidence::toJSON() const {
  json::Object o = json::Object::record();
  o.set("status", status);
  o.set("category", category);
  o.set("message", message);
  if (hasTask) {
    o.set("taskId", taskId);
    o.set("taskName", taskName);
  }
  json::Array refs;
  for (const std::string& r : evidenceRefs) refs.emplace_back(r);
  o.set("evidenceRefs", json::Value(std::move(refs)));
  if (!outputSlot.empty()) o.set("outputSlot", outputSlot);
  return json::Value(std::move(o));
}

json::Value LogDiagnostics::toJSON() const {
  json::Object o = json::Object::record();
  o.set("firstFailure", firstFailure.toJSON());
  o.set("rootCause", rootCause.toJSON());
  json::Array secondary;
  for (const FailureEvidence& e : secondaryErrors) secondary.push_back(e.toJSON());
  o.set("secondaryErrors", json::Value(std::move(secondary)));
  return json::Value(std::move(o));
}

// Redaction sees the whole text before the message is cut, so the cut cannot hide part of a
// pattern from it.
FailureEvidence classifyFailureEvidence(std::string_view text, std::string_view taskId, std::string_view taskName,
                                        std::string_view source) {
  return classifyRedactedEvidence(redact::redactLogText(text), taskId, taskName, source);
}

FailureEvidence classifyRedactedEvidence(const std::string& redacted, std::string_view taskId,
                                         std::string_view taskName, std::string_view source) {
  // Static, so the pattern is compiled once, on the first call. The digits are kept as text:
  // "save_output3" gives "output3" and "输出 2" gives "output2".
  static const RE2 kOutputSlot(R"((?i)(?:save_output|output\s*|输出\s*)(\d+))");
  FailureEvidence e;
  // The words searched for are ASCII (and 数据集注册, which has no case).
  e.category = categoryOf(str::asciiLower(redacted));
  e.status = e.category == "UNKNOWN" ? "UNKNOWN" : "CONFIRMED";
  // Trimming comes before measuring, so surrounding white space does not use up the limit.
  // Category and slot are searched in the full text, so a word beyond the cut still counts.
  std::string message = str::trimSpace(redacted);
  e.message = message.size() > kMaxMessageBytes ? cutAtCharacter(message, kMaxMessageBytes) + "..." : message;
  e.taskId = std::string(taskId);
  e.taskName = std::string(taskName);
  e.evidenceRefs = {fmt::sprintf("task:%s:%s", taskId, source)};
  std::string digits;
  if (RE2::PartialMatch(redacted, kOutputSlot, &digits)) e.outputSlot = "output" + digits;
  return e;
}

LogDiagnostics analyzeInstanceLogDiagnostics(const std::vector<TaskLogRecord>& records, const json::Value& instance,
                                             const LogSpool& spool) {
  std::vector<FailureEvidence> evidence;
  collectEvidence(records, spool, evidence);
  // Also reached when records did fail but had neither a reason nor a log with text.
  if (evidence.empty() && instance.isObject()) {
    std::string reason = instance.asObject().getString("failedReason");
    if (!reason.empty()) {
      evidence.push_back(classifyFailureEvidence(reason, stringFromAny(instance.get("id")),
                                                 stringValueForOutput(instance.get("name")), "instance.failedReason"));
    }
  }
  LogDiagnostics d;
  // Must return here, because front() and evidence[root] below need at least one entry.
  if (evidence.empty()) {
    FailureEvidence unknown;
    unknown.status = "UNKNOWN";
    unknown.category = "UNKNOWN";
    unknown.message = "没有足够日志证据确定根因";
    unknown.hasTask = false;
    d.firstFailure = unknown;
    d.rootCause = unknown;
    return d;
  }
  // The strict comparison keeps the earlier entry on ties. Priorities 10, 80, 100, 70 give root =
  // 2, and entries 0, 1 and 3 become the secondary errors.
  size_t root = 0;
  for (size_t i = 1; i < evidence.size(); ++i) {
    if (priorityOf(evidence[i].category) > priorityOf(evidence[root].category)) root = i;
  }
  d.firstFailure = evidence.front();
  d.rootCause = evidence[root];
  // Only the root cause is left out, so a first failure that is not the root cause appears here as
  // well.
  for (size_t i = 0; i < evidence.size(); ++i) {
    if (i != root) d.secondaryErrors.push_back(evidence[i]);
  }
  return d;
}

}  // namespace pivrawf::instances
