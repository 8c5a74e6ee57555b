// This file implements the instance waiting loop (see poll.h).
#include "instances/poll.h"

#include <thread>

#include "base/context.h"
#include "base/strings.h"
#include "clifetch/envelope.h"
#include "instances/engine_api.h"
#include "instances/records.h"
#include "redact/redact.h"

namespace pivrawf::instances {

namespace {

// The count at which the wait ends: three bad reads in a row are retried, the fourth returns an
// error.
constexpr int kMaxConsecutiveFailures = 4;
constexpr int kProgressEvery = 15;

// Sleeps for `d`, or less when the deadline comes first. False when the
// deadline has passed.
bool sleepUntilNextPoll(const Context& deadline, std::chrono::milliseconds d) {
  // The wake time is capped at the deadline, so a long interval cannot stretch the wait beyond the
  // timeout.
  auto wake = Context::Clock::now() + d;
  if (auto end = deadline.deadline(); end && *end < wake) wake = *end;
  std::this_thread::sleep_until(wake);
  return !deadline.done();
}

}  // namespace

const Error& waitTimeoutError() {
  // One static object serves every caller, which is what lets a timeout be recognised by identity
  // once it is wrapped.
  static const Error e("等待超时");
  return e;
}

Error pollProcessInstance(const std::shared_ptr<clifetch::apiDoer>& client, std::string_view domID,
                          std::string_view instanceID, const PollOptions& options, const Output& output) {
  if (options.timeoutSeconds <= 0) return Error("--timeout 必须大于 0");
  Context deadline = Context::withTimeout({}, std::chrono::seconds(options.timeoutSeconds));
  auto started = Context::Clock::now();
  auto elapsed = [&] {
    return std::chrono::duration_cast<std::chrono::seconds>(Context::Clock::now() - started).count();
  };
  std::string path = instanceDetailPath(instanceID, domID);
  int failures = 0;
  for (int poll = 1;; ++poll) {
    auto body = clifetch::doAPIWithContext(deadline, client, "GET", path, "");
    if (!body) {
      // A read that fails once the deadline has passed is taken as the timeout, not as one more
      // failed request. Without this check the fourth failure could hide the timeout.
      if (deadline.done()) break;
      if (++failures >= kMaxConsecutiveFailures) return errorf("查询实例状态失败: %w", body.error());
    } else if (auto detail = clifetch::extractAPIResponse(*body); !detail) {
      // Shares its counter with failed requests, so two of each in a row also end the wait. The
      // message follows the kind that came last.
      if (++failures >= kMaxConsecutiveFailures) {
        return errorf("查询实例状态连续返回非 JSON 响应: %s", redact::redactedResponseSummary(*body));
      }
    } else {
      // Any readable envelope resets the count, even one without a usable state.
      failures = 0;
      const json::Value* stateValue = detail->find("state");
      // A missing or non-string state becomes "", which is not terminal, so polling goes on.
      std::string state =
          str::toUpper(str::trimSpace(stateValue != nullptr && stateValue->isString() ? stateValue->asString() : ""));
      if (options.verbose) statusf(output, "  [%d] 状态: %s\n", poll, state);
      std::string_view kind = instanceTerminalKind(state);
      if (kind == "success") {
        statusf(output, "工作流执行完成 (耗时 ~%ds)\n", elapsed());
        return {};
      }
      if (kind == "failure") {
        const json::Value* reason = detail->find("failedReason");
        if (reason != nullptr && reason->isString() && !reason->asString().empty()) {
          return errorf("工作流执行失败 (%s): %s", state, reason->asString());
        }
        return errorf("工作流执行未成功: %s (instanceId=%s)", state, instanceID);
      }
      // With an interval of 15 polls the line appears at polls 16, 31, 46 and so on; at the
      // default two seconds that is about every half minute.
      if (poll > 1 && (poll - 1) % kProgressEvery == 0) {
        statusf(output, "  等待中 (状态=%s, %ds) ...\n", state, elapsed());
      }
    }
    // Comes after the state check, so a terminal state delivered by the last read wins over the
    // timeout.
    if (!sleepUntilNextPoll(deadline, options.interval)) break;
  }
  return errorf("%w (%d 秒)", waitTimeoutError(), options.timeoutSeconds);
}

}  // namespace pivrawf::instances
