// Provenance of Python output bindings.
//
// Binding a dataset to the wrong slot silently overwrites someone else's
// data, so a dataset id is never taken on trust. The workspace state keeps
// five maps by binding key (output_binding.h):
//
//   PendingPythonOutputIDs          the platform allocated this id for a slot
//                                   declared without a dataset, and the
//                                   dataset did not exist when last looked at
//   ExplicitPythonOutputIDs         the binding the workspace declares and
//                                   expects to find on the server
//   InstanceVerifiedPythonOutputIDs proven created by a completed instance of
//                                   this workflow through this slot
//   UnpublishedPythonOutputIDs      in the draft but not yet proven in the
//                                   published version ("" for an unbinding);
//                                   no run starts while it is not empty
//   UnpublishedPythonOutputCreated  the `created` flag the published version
//                                   must show for such a key
//
// This file classifies a server definition into binding origins, keeps the
// maps aligned with a definition, refreshes them from the server, moves
// them on after runs and output commands, and holds the gates that refuse
// a save or run whose bindings cannot be proven. Every operation leaves the
// state (in memory and on disk) as it was when it fails.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/json.h"
#include "clifetch/types.h"
#include "bindings/output_binding.h"
#include "wfmodel/state.h"

namespace pivrawf::bindings {

// The bindings of one server definition, by binding key.
struct outputBindingOrigins {
  std::map<std::string, std::string> Pending;  // allocated by the platform, dataset missing
  std::map<std::string, std::string> Bound;    // every other bound output
  std::map<std::string, bool> BoundCreated;    // dataSource.created (false when absent)
  std::map<std::string, bool> BoundHasCreated; // whether dataSource.created was a boolean
  std::map<std::string, std::string> DraftOnly;  // not shown exactly by the published version
  std::map<std::string, bool> DraftOnlyCreated;
  BindingKeySet PublishedConfirmed;  // bindings and tombstones the published version shows exactly
  bool PublishedParsed = false;      // the published version was read and parsed strictly
  BindingKeySet Tombstones;          // explicit unbindings of the draft

  bool operator==(const outputBindingOrigins&) const = default;
};

// Classifies the Python outputs of `processDefinitionJson.tasks` of a
// server definition record (the payload of select-by-id). An output whose
// `dataSource.created` is not exactly true is probed: a missing dataset
// whose key is in `awaiting` is Pending, everything else with a dataset id
// is Bound. Malformed outputs and conflicting dataset ids fail the whole
// classification.
Result<outputBindingOrigins> classifyPythonOutputBindingOrigins(clifetch::apiDoer& client,
                                                                const json::Object& record,
                                                                const BindingKeySet* awaiting = nullptr);

// Compares the classified draft with the published version (none when it
// could not be read): what the published version does not show exactly
// becomes DraftOnly, the rest PublishedConfirmed. Pending keys are left
// alone.
void markDraftOnlyPythonOutputBindings(outputBindingOrigins& origins, const json::Object* published);

// Aligns the five maps with a definition's tasks: keys of slots that no
// longer exist are dropped; a dataset id other than the pending one
// becomes explicit; a tombstone clears pending, explicit and
// instance-verified; unpublished entries follow the definition.
void reconcilePythonOutputBindingOrigins(wfmodel::WorkflowState& state, const json::Array& tasks);

// Re-reads the workflow and checks the pending and explicit maps against
// it: allocated ids are taken over, a slot whose dataset already exists is
// refused (only a completed instance can prove it), an explicit binding
// the server does not show is refused. `awaiting` names further slots
// expected to receive an allocated id. The state changes only on success.
Error refreshPythonOutputBindingOriginsFromServer(clifetch::apiDoer& client, std::string_view workflowID,
                                                  wfmodel::WorkflowState* state,
                                                  const BindingKeySet* awaiting = nullptr);

// Before a run: refreshes the pending bindings (and those of `keys`) and
// saves the state in `dir` when the pending or explicit map changed.
Error promoteMaterializedPendingOutputBindings(clifetch::apiDoer& client, const std::string& dir,
                                               std::string_view workflowID, wfmodel::WorkflowState* state,
                                               const BindingKeySet* keys = nullptr);

// After a successful waited run whose postconditions were verified: records
// the datasets the instance registered for `keys` in a freshly loaded state,
// refusing when that state's bindings of those keys changed since `state`
// (the one the run started with) was read.
Error promoteVerifiedOutputBindings(const std::string& dir, std::string_view workflowID,
                                    const wfmodel::WorkflowState* state, const BindingKeySet& keys,
                                    const std::map<std::string, std::string>& registered);

// After `output bind`, `rebind` or `unbind` was committed on the server.
Error recordPreciseOutputBindingOrigin(const std::string& dir, std::string_view workflowID, std::string_view taskID,
                                       std::string_view slotID, std::string_view dsID, std::string_view action);

// After `output bind-registered-outputs` was committed: `bindings` maps
// keys to dataset ids, `evidence` holds the instance's completion records.
Error recordOutputBindingOrigins(const std::string& dir, std::string_view workflowID,
                                 const std::map<std::string, std::string>& bindings,
                                 const std::map<std::string, instanceOutputCompletionEvidence>& evidence,
                                 const BindingKeySet* newlyCreated = nullptr);

// ---- Gates ----

// Save: a slot that awaits a dataset (or is unbound locally and not
// declared) must not already have its dataset on the platform.
Error validatePendingOutputAttributionBeforeSave(clifetch::apiDoer& client, const json::Array& serverTasks,
                                                 const wfmodel::WorkflowState* state,
                                                 const BindingKeySet& localUnboundKeys);

// Manual run: every dataset id about to be executed is awaited or declared
// by the workspace.
Error validatePythonOutputBindingOrigins(const json::Array& tasks, const wfmodel::WorkflowState* state);

// Every run: no binding registered by a first instance may still wait for
// its publication.
Error requirePublishedRegisteredOutputBindings(const wfmodel::WorkflowState* state);

// After a publish: removes from the state's unpublished maps every key the
// published version proves. A published record that does not parse
// strictly fails and changes nothing.
Error clearPublishedOutputBindings(wfmodel::WorkflowState& state, const json::Object& published);

// The workspace of an output command for target workflow `workflowID`,
// given the --dir value `workspaceDir`: "" when that is blank; otherwise
// the trimmed directory after its state loaded, validated and matched the
// target.
Result<std::string> validatedOutputBindingWorkspaceDir(std::string_view workspaceDir, std::string_view workflowID);

}  // namespace pivrawf::bindings
