// Failure diagnosis from task logs: each piece of failure evidence (a
// task's failedReason or one of its logs) is classified into a root-cause
// category, and the evidence of an instance's failed tasks is ranked into
// the first failure, the root cause and the secondary errors.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "instances/log_spool.h"
#include "instances/task_logs.h"

namespace pivrawf::instances {

struct FailureEvidence {
  std::string status;    // "CONFIRMED", or "UNKNOWN" for the category UNKNOWN
  std::string category;  // OOM, SERIALIZATION, OUTPUT_REGISTRATION, CONNECTION, UNKNOWN
  std::string message;   // redacted, trimmed, at most 240 bytes plus "..."
  std::string taskId;
  std::string taskName;
  std::vector<std::string> evidenceRefs;  // "task:<id>:<source>"
  std::string outputSlot;                 // "output<n>" when the text names a slot
  bool hasTask = true;                    // false for the placeholder of no evidence

  json::Value toJSON() const;
};

struct LogDiagnostics {
  FailureEvidence firstFailure;
  FailureEvidence rootCause;
  std::vector<FailureEvidence> secondaryErrors;

  json::Value toJSON() const;
};

// Classifies one text; the first matching category wins: OOM (oomkilled,
// out of memory, exit code 137, cannot allocate memory), SERIALIZATION
// (pyarrow, arrowinvalid, parquet, could not convert, serializ),
// OUTPUT_REGISTRATION (register and output, 数据集注册, dsids), CONNECTION
// (connection refused, connection reset).
FailureEvidence classifyFailureEvidence(std::string_view text, std::string_view taskId, std::string_view taskName,
                                        std::string_view source);
// The same for a text that is redacted already.
FailureEvidence classifyRedactedEvidence(const std::string& redacted, std::string_view taskId,
                                         std::string_view taskName, std::string_view source);

// The evidence of the failed records (depth first: a record's failedReason,
// then its UI and DETAIL logs), else of the instance's failedReason; the
// root cause is the evidence of the highest category priority (OOM,
// SERIALIZATION, OUTPUT_REGISTRATION, CONNECTION, UNKNOWN), the earliest
// on ties.
LogDiagnostics analyzeInstanceLogDiagnostics(const std::vector<TaskLogRecord>& records, const json::Value& instance,
                                             const LogSpool& spool);

}  // namespace pivrawf::instances
