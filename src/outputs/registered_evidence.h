// The evidence a finished instance gives of the outputs it registered.
//
// A run that creates datasets must show, slot by slot, which dataset the
// instance registered and that the registration completed. The evidence
// comes from the instance detail (containers `businessResult` and `result`,
// `outputDatasets`, the definition snapshot `processInstanceJson`) or,
// failing that, from the structured `outputCommit` records the Python
// runtime writes into the task logs after "taskResponse=". Evidence is
// never guessed: two sources that disagree are a failure
// ("[output_registered.ambiguous] ...").
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "bindings/output_binding.h"
#include "clifetch/types.h"

namespace pivrawf::outputs {

using RegisteredIDs = std::map<std::string, std::string>;  // binding key -> dataset id
using CompletionEvidence = std::map<std::string, bindings::instanceOutputCompletionEvidence>;

// A container member of the detail: an object, or a text holding one.
// Absent (nullopt) for blank or other values.
Result<std::optional<json::Object>> registeredOutputContainer(const json::Object& detail, std::string_view key,
                                                              bool strictText);

Result<std::string> explicitOutputCompletionStatus(const json::Value& record);
std::string explicitOutputCommitToken(const json::Value& record);

// One condition per Python output slot of the instance's snapshot (task
// id, task name, slot id).
Result<std::vector<bindings::outputPostcondition>> instanceOutputEvidenceConditions(const json::Object& detail);

Result<RegisteredIDs> extractRegisteredOutputIDsBySource(const json::Object& detail, bool strict);
Result<CompletionEvidence> extractInstanceOutputCompletionEvidence(const json::Object& detail);

// The outputCommit records of a log text.
Result<json::Array> taskResponseOutputCommitRecords(std::string_view logText);

struct LogEvidence {
  RegisteredIDs ids;
  CompletionEvidence evidence;
};
Result<LogEvidence> collectInstanceOutputEvidenceFromLogs(clifetch::apiDoer& client, std::string_view instanceID,
                                                          std::string_view domID,
                                                          const std::vector<bindings::outputPostcondition>& conditions);

Result<LogEvidence> mergeRuntimeOutputEvidence(const RegisteredIDs& detailIDs, const CompletionEvidence& detailEvidence,
                                               const RegisteredIDs& logIDs, const CompletionEvidence& logEvidence);

bool registeredOutputEvidenceAllowsLogFallback(const Error& err);

// Every postcondition has a registered id and completion evidence with a
// dataset id under its key.
bool instanceOutputEvidenceComplete(const std::vector<bindings::outputPostcondition>& postconditions,
                                    const RegisteredIDs& ids, const CompletionEvidence& evidence);

}  // namespace pivrawf::outputs
