// Reading engine instances and task instances from platform responses, and
// the normalised forms in which they are shown.
//
// The engine's ids are opaque: they arrive as strings or as JSON numbers
// of up to 20 digits and always leave this program as strings with the
// same characters (stringFromAny). Engine states are compared trimmed and
// upper-cased; the 8.2.0 engine's own spellings ("RUNNING_EXEUTION") are
// shown in their canonical form with the platform's text kept beside it as
// `backendState`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/json.h"

namespace pivrawf::instances {

// An id read from a response: a string as it is, a JSON number as its
// literal digits, anything else (absent included) "".
std::string stringFromAny(const json::Value* v);
std::string stringFromAny(const json::Value& v);
std::string stringFromAny(int64_t v);

// What Go's %v prints for a decoded JSON value: <nil>, true/false, the
// number's literal, the string itself, [a b] and map[k:v ...].
std::string defaultText(const json::Value* v);

// A value for a text line: a string as it is, absent or null "", anything
// else in its default text form.
std::string stringValueForOutput(const json::Value* v);

// The member `key` of `o` as a list of objects. Missing: "响应缺少字段 %q";
// null: empty; not a list: "响应字段 %q 类型错误: %T"; an element that is not
// an object: "响应字段 %q[%d] 类型错误: %T".
Result<json::Array> responseObjectList(const json::Object& o, std::string_view key);

// The canonical form of an instance or task state (trimmed, upper-cased)
// and whether it is one of the canonical states: STOP, FAILURE, SUCCESS,
// QUEUEING, STOP_BY_TIMEOUT, and RUNNING_EXECUTION for RUNNING,
// RUNNING_EXEUTION and RUNNING_EXECUTION.
std::pair<std::string, bool> canonicalInstanceState(std::string_view state);
// A state value for output: a canonical string state in canonical form,
// anything else unchanged.
json::Value canonicalInstanceStateForOutput(const json::Value& v);

// The --state filter as the 8.2.0 engine filters on it: the canonical
// state, with RUNNING_EXECUTION spelt RUNNING_EXEUTION; a state outside the
// canonical set is refused.
Result<std::string> normalizeInstanceState(std::string_view state);

// "success", "failure" or "pending" for an instance (or task) state,
// trimmed and upper-cased: SUCCESS; FAILURE, KILL, STOP, PAUSE, CANCEL,
// STOP_BY_TIMEOUT, VALIDATE_FAILURE, SUBMITTED_FAILURE; anything else.
std::string_view instanceTerminalKind(std::string_view state);

// A task or instance state compared the way the engine's states are:
// trimmed and upper-cased. False for a value that is not a string.
bool stateIs(const json::Value* state, std::string_view want);

// The instance record shown by the instance commands: its identity, times,
// state (canonical, with `backendState` when that changed the text),
// `failedReason`, `durationSeconds` and `queueDurationSeconds`.
json::Value normalizeInstance(const json::Object& instance);
// The task records shown by `instance tasks`.
json::Value normalizeTask(const json::Object& task);
json::Array normalizeTasks(const json::Array& tasks);

// Id-like values (processInstanceId, taskInstId, ..., and "id" inside the
// lists under tasks, taskList and totalList, or at the top when `convertID`)
// rewritten as strings, recursively.
json::Value normalizeOpaqueInstanceOutput(const json::Value& v, bool convertID);

// retryTimes + 1 when the task's retryTimes reads as an integer >= 0,
// else 1: the fewest attempts the task had.
int64_t taskAttemptLowerBound(const json::Object& task);

}  // namespace pivrawf::instances
