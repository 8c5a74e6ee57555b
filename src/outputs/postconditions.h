// Output postconditions of a run.
//
// A run with Python outputs succeeded only when every output slot ended up
// where the definition says: a slot declared without a dataset
// (CREATE_NEW) is now bound to a dataset the finished instance registered,
// and a slot bound to a dataset (UPDATE_EXISTING) still is and the dataset
// shows a new commit by that instance. Before the run the expected outcome
// of every slot is frozen and the run mode is checked against the engine's
// capability matrix; after the instance succeeded the postconditions are
// verified against fresh reads of the workflow and of every dataset,
// retrying while the platform catches up (it registers outputs
// asynchronously). Nothing here writes.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "bindings/output_binding.h"
#include "clifetch/types.h"
#include "wfmodel/state.h"

namespace pivrawf::outputs {

using bindings::instanceOutputCompletionEvidence;
using bindings::outputPostcondition;

inline constexpr std::string_view kCapabilityMatrixVersion = "release-8.2.0-v1";

json::Value postconditionJSON(const outputPostcondition& pc);

struct outputCapabilityDecision {
  std::string MatrixVersion{kCapabilityMatrixVersion};
  std::string Source;
  std::string RunMode;      // "FULL" or "TASK_ONLY"
  std::string BindingMode;  // "CREATE_NEW" or "UPDATE_EXISTING"
  std::string Decision;     // "SUPPORTED", "UNSUPPORTED" or "UNKNOWN"
  std::string Alternative;

  json::Value toJSON() const;
};

// What freezing needs besides the tasks. `taskOnlyCreateNewCapability` is
// the operator's PIVRAWF_TASK_ONLY_CREATE_NEW_CAPABILITY (unset: empty).
struct FreezeInput {
  std::string workflowID;
  std::string nodeName;
  const wfmodel::WorkflowState* state = nullptr;
  bindings::BindingKeySet localTaskIDs;
  bindings::BindingKeySet localKeys;
  std::string taskOnlyCreateNewCapability;
};

struct FrozenOutputs {
  std::vector<outputPostcondition> postconditions;
  std::vector<outputCapabilityDecision> decisions;
};

// GET path of a dataset's detail, and the detail itself (the envelope's
// payload).
Result<json::Object> fetchDatasetDetail(clifetch::apiDoer& client, std::string_view dsID);

// The detail's commit token: the first of commitToken, versionId, version,
// updateTime, updatedAt, lastModifiedTime with a value ("name:value"), else
// "sha256:" and 24 hex digits of the detail's compact JSON.
std::string datasetCommitToken(const json::Object& detail);

// "SUCCESS", "FAILURE" or "UNKNOWN" for a completion status.
std::string_view outputCompletionStatusClass(std::string_view status);

bool instanceOutputCompletionProves(std::string_view evidenceDSID, std::string_view evidenceToken,
                                    std::string_view evidenceStatus, std::string_view dsID,
                                    std::string_view readbackToken);

Error validatePythonTaskSlotIdentity(const json::Array& tasks, const bindings::BindingKeySet& localTaskIDs,
                                     const bindings::BindingKeySet& localKeys, std::string_view workflowID);

// Freezes from the workflow's current definition (one read).
Result<FrozenOutputs> freezeWorkflowOutputPostconditions(clifetch::apiDoer& client, const FreezeInput& in);
// Freezes from tasks the manual-run preflight returned; `definition` is the
// snapshot record they came from (its capabilities are read).
Result<FrozenOutputs> freezeWorkflowOutputPostconditionsFromTasks(clifetch::apiDoer& client, const FreezeInput& in,
                                                                  const json::Object& definition,
                                                                  const json::Array& tasks);

std::vector<outputCapabilityDecision> outputCapabilityDecisions(const json::Object& definition,
                                                                const std::vector<outputPostcondition>& pcs,
                                                                bool taskOnly, std::string_view envCapability);
Error enforceOutputCapabilities(const std::vector<outputCapabilityDecision>& decisions);

json::Value outputContractPlanImpact(const std::vector<outputPostcondition>& pcs,
                                     const std::vector<outputCapabilityDecision>& decisions,
                                     int64_t registrationTimeoutSeconds);

// ---- Verification ----

// Marks of a failure worth another attempt.
struct retryableOutputReadbackError {};
struct retryableOutputPostconditionError {};
bool isRetryableOutputPostconditionError(const Error& err);
bool isDeterministicOutputReadbackError(const Error& err, bool datasetLookup);

struct VerifyInput {
  std::string workflowID;
  std::vector<outputPostcondition> postconditions;
  std::map<std::string, std::string> registered;
  std::map<std::string, instanceOutputCompletionEvidence> evidence;
};

struct VerifyOutcome {
  std::optional<json::Value> report;  // absent when the workflow read itself failed
  Error err;
};

VerifyOutcome verifyWorkflowOutputPostconditionsOnce(clifetch::apiDoer& client, const VerifyInput& in);
// Retries retryable outcomes until `timeout` (60 s when not positive),
// sleeping min(`interval`, time left) between attempts.
VerifyOutcome verifyWorkflowOutputPostconditions(clifetch::apiDoer& client, const VerifyInput& in,
                                                 std::chrono::seconds timeout,
                                                 std::chrono::milliseconds interval = std::chrono::seconds(2));

}  // namespace pivrawf::outputs
