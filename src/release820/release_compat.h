// What the 8.2.0 workflow engine will execute, and the reads that prove it.
//
// A workflow on the platform has a current version (a draft when one
// exists, else the published version) and a history of versions. Several
// commands need the published version itself, not whatever is current:
// edit compares the draft's output bindings with it, save proves that a
// publish carried the bindings that were waiting for it, and a plain run
// executes it. These reads return that published version as a record of
// the same shape as the current-version record of select-by-id, and refuse
// an answer that cannot be shown to be the published version of the
// requested workflow.
//
// Requests (GET; workflow and version ids escaped as one path segment):
//   /api/offline-dev/process/{id}/select-by-id          the current version
//   /api/offline-dev/process/{id}/versions              the version list
//   /api/offline-dev/process/{id}/versions/{versionId}  one version's record
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "base/json.h"
#include "clifetch/types.h"

namespace pivrawf::release820 {

// A version type as text: a JSON number in its shortest decimal form, a
// string as it is, then trimmed and upper-cased; anything else is "".
std::string normalizeWorkflowVersionType(const json::Value* versionType);
// "DRAFT", "DRAFT_ONLY", "0" or "2".
bool isDraftVersionType(std::string_view normalized);
// "PUBLISH" or "1".
bool isPublishedVersionType(std::string_view normalized);

// GET paths of the version list and of one version.
std::string workflowVersionsPath(std::string_view workflowID);
std::string workflowVersionPath(std::string_view workflowID, std::string_view versionID);

// The published version of a workflow, strictly proven: the current record
// when its type is published; otherwise the first published entry of the
// version list that has an id, whose record must itself report that id and
// a published type (when it reports them at all).
Result<json::Object> fetchRelease820PublishedSnapshotStrict(clifetch::apiDoer& client, std::string_view workflowID);

// The published version as the engine picks it for runs: an empty current
// type also counts as published, the first published list entry is taken
// (a blank id then fails), and its record is checked only for its workflow
// identity.
Result<json::Object> fetchRelease820PublishedSnapshotWithIdentity(clifetch::apiDoer& client,
                                                                  std::string_view workflowID);

}  // namespace pivrawf::release820
