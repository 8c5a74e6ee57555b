// The one waiting loop for engine instances: a started instance is read
// every two seconds until its state is terminal or the wait's deadline
// passes.
//
// Transient trouble is tolerated: up to three consecutive failed reads (a
// request that failed, or an answer that is not the engine's JSON envelope)
// are retried; the fourth in a row ends the wait. A read still running when
// the deadline passes is abandoned. A wait that ran out of time ends with
// an error that wraps waitTimeoutError(), so callers can tell it from a
// failed instance by identity (a timeout does not fetch logs on its own).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/error.h"
#include "clifetch/types.h"
#include "instances/output.h"

namespace pivrawf::instances {

// "等待超时": the shared value every wait timeout wraps.
const Error& waitTimeoutError();

struct PollOptions {
  int64_t timeoutSeconds = 300;
  bool verbose = false;  // print every poll's state
  std::chrono::milliseconds interval{2000};
};

// Polls GET /api/offline-dev/process/instance/{id}/select-by-id (domId
// added when known) until SUCCESS (no error), a failure state
// ("工作流执行失败 (%s): %s" or "工作流执行未成功: %s (instanceId=%s)"), too many
// failed reads, or the deadline ("等待超时 (%d 秒)"). Status lines go to
// `output.status`.
Error pollProcessInstance(const std::shared_ptr<clifetch::apiDoer>& client, std::string_view domID,
                          std::string_view instanceID, const PollOptions& options, const Output& output);

}  // namespace pivrawf::instances
