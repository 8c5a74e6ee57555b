// Comparing workflow definitions around a save.
//
// A save compares definitions three times: the fresh server definition
// with the one about to be saved (what changes; is it a no-op), the fresh
// definition read before the plan with the one read just before the write
// (the client-side compare-and-swap), and the saved definition with what
// the platform returns afterwards (the readback). Raw comparison would
// drown in noise: the platform adds, removes and rewrites many members on
// every save (versions, timestamps, nulls and default values, temporary
// dataset ids of outputs it creates itself). The projections here remove
// that noise; the change paths name what remains, like
// $.processDefinitionJson.tasks[2].params.sql.
//
// Everything works on save parameters (ParentSnapshot::BuildSaveParam).
// The projections take their parameter by value: pass a copy to keep it, or
// move it in to save copying a large definition.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "wfmodel/snapshot.h"

namespace pivrawf::save {

// Put in place of dataset ids the platform owns while comparing.
inline constexpr std::string_view kServerManagedOutputDatasetID = "__PIVRAWF_SERVER_MANAGED_OUTPUT_DATASET_ID__";

// Binding keys (task id and slot id joined by a NUL) of Python outputs
// whose dataset the platform creates, or created provisionally.
using CreateNewSlots = std::set<std::string>;

// The token that names a server state of a workflow: the first non-empty
// of the extra members versionId, currentVersion, version, updateTime,
// updatedAt (a string, or a number's literal text); without one
// "sha256:" and 24 hexadecimal digits of the digest of the save parameter.
std::string workflowSnapshotVersion(const wfmodel::ParentSnapshot& snapshot);

// A copy of the save parameter without the members the platform manages
// or rewrites on every save: version and time members, permission and
// schedule bookkeeping, default-valued definition members, null or false
// task flags, dataflow names and types. Outputs whose key is in
// `createNew` show the server-managed marker as their dataset id.
json::Object saveCompletionProjection(json::Object saveParam, const CreateNewSlots* createNew = nullptr);

// The completion projection with the version members (and the update
// times) put back: a version change counts even when the content is equal,
// while creation times and the other volatile members stay out.
json::Object savePrewriteCASProjection(json::Object saveParam);

struct jsonChange {
  std::string Path;
  json::Value After;  // null when !AfterExists
  bool AfterExists = false;
};

// Appends the changes from `before` to `after` (null pointers: absent) at
// `path` and below: objects and arrays are walked member by member (keys
// ascending, indexes up to the longer length), anything else that differs
// is one change.
void collectJSONChanges(const std::string& path, const json::Value* before, const json::Value* after,
                        std::vector<jsonChange>& out);

// The distinct change paths from `a` to `b`, sorted; empty when both encode
// alike. The root is "$".
std::vector<std::string> saveContractMismatches(const json::Value& a, const json::Value& b);

// Whether a failed read of workflow `workflowID` says the workflow does not
// exist: the error must be about this workflow (its id appears outside the
// request path) and carry a missing-resource, business 1002 or HTTP 404
// status.
bool isWorkflowDefinitionNotFoundError(const Error& err, std::string_view workflowID);

}  // namespace pivrawf::save
