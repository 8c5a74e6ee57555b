// Merging of a dataflow's ETL action list: the actions exported from the
// workspace replace the server's list, while each action keeps the members
// only the platform manages (positions, schema caches, server flags).
#pragma once

#include <string>

#include "base/json.h"

namespace pivrawf::etlmerge {

// `existing` is the server's dataflow content with its `actions`; `incoming`
// holds the exported actions under `meta` and optionally a `description`.
// With a non-empty `meta` the result's `actions` are the incoming actions in
// order, each merged with the existing action of the same id; an
// INPUT_DATASET action whose `inputDsId` is not a platform id (24 ASCII
// letters and digits) gets a fresh one. Without `meta` the existing actions
// stay. Other members of `existing` are kept.
json::Object MergeETLActions(const json::Object& existing, const json::Object& incoming);

// The existing action's members overlaid by the incoming action's: a
// non-null incoming value replaces; a null one is set only when the member
// is missing; an INPUT_DATASET action keeps its own cascadeUpdateEnabled.
json::Object MergeNodeFields(const json::Object& existing, const json::Object& incoming);

// A new dataset id: 24 characters from [a-z0-9], drawn uniformly from a
// cryptographically secure source, always starting with a letter.
std::string GenerateDatasetID();

// Whether `id` has the form of a platform dataset id (24 of [0-9A-Za-z]).
bool isPlatformDatasetID(std::string_view id);

}  // namespace pivrawf::etlmerge
