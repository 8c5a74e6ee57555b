// Checks of the datasets that Python outputs are bound to.
//
// Before a definition with bound outputs is saved, run or changed by an
// output command, every bound dataset is looked up on the platform and
// checked along six dimensions: it exists (physical), the caller may read
// it (permission), workflows produce it (type), it is the dataset this slot
// names (slot), it lives in the directory the definition claims
// (directory) and, where the platform records its producer, that producer
// is this workflow's task and slot (lineage). Every failure names its
// dimension ("dimension=physical", ...). The check also normalises the
// definition: the directory members of every bound output are rewritten
// with the platform's authoritative values, so that a stale or hand-edited
// directory never reaches the platform. A second check keeps one dataset
// from being bound to two outputs.
//
// Dataset detail: the payload of GET /api/data-source/<dsId>, members
// uniformResourceType, displayType, dsId, name, model.masterFlowSetting,
// dirPath, parentDirId, parentDirName.
#pragma once

#include <functional>
#include <string>
#include <vector>
#include <string_view>

#include "base/error.h"
#include "base/json.h"
#include "bindings/output_binding.h"
#include "clifetch/types.h"
#include "wfmodel/state.h"

namespace pivrawf::bindings {

// A caller's question about one bound output: (task id, slot id, dataset
// id, the output's dataSource.created).
using outputBindingPolicy =
    std::function<bool(std::string_view taskID, std::string_view slotID, std::string_view dsID, bool created)>;

// The pending policy of a workspace: the dataset may not exist yet because
// the platform allocated its id for this slot (created false and the state's
// pending id under the key equals the dataset id).
outputBindingPolicy pendingOutputPolicyFromWorkspace(const wfmodel::WorkflowState& state);
// The instance-verified policy: created true and a completed instance of
// this workflow proved this very dataset id for the key.
outputBindingPolicy instanceVerifiedOutputPolicyFromWorkspace(const wfmodel::WorkflowState& state);

// What the detail check knows of the binding besides the detail.
struct outputBindingFlags {
  bool Created = false;           // dataSource.created
  bool InstanceVerified = false;  // the instance-verified policy accepted the binding
};

// One dataset must not be bound to two outputs ("[output_binding.duplicate_dataset] ...").
Error validateUniquePythonOutputDatasetIDs(const json::Array& tasks);

// The output-id, output-name and binding checks of every Python task, then
// the unique dataset ids: what a definition must satisfy before it is
// saved.
Error validatePythonOutputDefinitionContract(const json::Array& tasks);

// Looks up and checks the dataset of every bound Python output of `tasks`
// and writes the authoritative directory into those outputs (in place).
// One detail request per distinct dataset id; a dataset that does not
// exist passes only when `pending` (may be null) accepts it. The first
// failure ends the walk; outputs before it may already be normalised.
Error validateAndNormalizeBoundPythonOutputsWithPolicies(clifetch::apiDoer& client, std::string_view workflowID,
                                                         json::Array& tasks, const outputBindingPolicy* pending,
                                                         const outputBindingPolicy* instanceVerified);

// The type, identity, name and lineage checks of one fetched detail.
Error validatePythonOutputBindingDetailWithPolicy(const json::Object& detail, std::string_view workflowID,
                                                  std::string_view taskID, std::string_view slotID,
                                                  std::string_view dsID, std::string_view outputDsName,
                                                  outputBindingFlags flags);

// The directory a dataset lives in: its dirPath's last element, which
// parentDirId and parentDirName (when given) must agree with.
struct datasetDirectory {
  std::string ID;
  std::string Name;
  json::Array DirPath;  // root first, as the platform gave it
};
Result<datasetDirectory> authoritativeDatasetDirectory(const json::Object& detail);

// A failed detail request, classed as physical (not found), permission or
// lookup failure.
Error datasetBindingLookupError(std::string_view context, std::string_view dsID, const Error& failure);

// The Python outputs of a save parameter whose dataset the platform will
// create or has created provisionally: those without a dataset id, and
// those whose id is the pending id the state (may be null) holds for the
// key. Outputs whose dataset id conflicts are left out.
BindingKeySet saveCreateNewOutputSlots(const json::Object& saveParam, const wfmodel::WorkflowState* state);

// Dataset detail paths of everything the output and release checks look
// up in `tasks` (bound Python outputs, Dataset nodes, dataset-sourced
// parameter assignments), for a step to read them in one batch first.
std::vector<std::string> checkedDatasetPaths(const json::Array& tasks);

}  // namespace pivrawf::bindings
