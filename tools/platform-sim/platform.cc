/*
 * Keeps the simulated state as one JSON object and derives ids and times from counters stored
 * inside it, never from the real clock. Repeating the same calls on the same state therefore gives
 * the same results. Advancing a counter or the clock marks the state as changed; creating an empty
 * family does not, so a request that only reads need not cause a save.
 */
#include "platform.h"

#include <ctime>

#include "base/format.h"

namespace pivrawf::sim {

namespace {
// 2024-06-03 09:00:00 UTC: the logical clock counts seconds from here.
constexpr time_t kEpoch = 1717405200;

std::string timeText(int64_t seconds) {
  time_t t = kEpoch + static_cast<time_t>(seconds);
  struct tm tm{};
  gmtime_r(&t, &tm);
  return fmt::sprintf("%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                      tm.tm_min, tm.tm_sec);
}
}  // namespace

Platform::Platform(json::Value state) : state_(std::move(state)) {
  if (!state_.isObject()) state_ = json::Value::object();
}

json::Object& Platform::family(std::string_view name) {
  json::Value& v = state_.asObject()[name];
  if (!v.isObject()) v = json::Value::object();
  return v.asObject();
}

std::string Platform::nextId(std::string_view kind, std::string_view prefix) {
  return std::string(prefix) + std::to_string(nextNumber(kind));
}

int64_t Platform::nextNumber(std::string_view kind) {
  json::Value& counters = state_.asObject()["counters"];
  if (!counters.isObject()) counters = json::Value::object();
  json::Value& c = counters.asObject()[kind];
  // A missing or non-numeric counter counts as 0, so the first number handed out is 1.
  int64_t n = (c.isNumber() ? c.toInt64().value_or(0) : 0) + 1;
  c = json::Value::fromInt(n);
  changed();
  return n;
}

std::string Platform::tick() {
  json::Value& clock = state_.asObject()["clock"];
  int64_t s = (clock.isNumber() ? clock.toInt64().value_or(0) : 0) + 1;
  clock = json::Value::fromInt(s);
  changed();
  return timeText(s);
}

// Before the first tick this gives the epoch itself, 09:00:00.
std::string Platform::now() const {
  const json::Value* clock = state_.get("clock");
  return timeText(clock != nullptr && clock->isNumber() ? clock->toInt64().value_or(0) : 0);
}

}  // namespace pivrawf::sim
