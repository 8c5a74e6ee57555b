// Process definitions (workflows): the current record, drafts and
// published versions.
//
// State, under the family "processes", keyed by process definition id:
//   {"domId", "createTime", "draftVersionId"?, "publishedVersionId"?,
//    "versions": [{"versionId", "versionType", "updateTime", "record"}, ...]}
// Versions are kept oldest first; "record" is what select-by-id returns
// while that version is current. The current version is the draft when
// there is one, else the published version. A save publishes (and ends
// the draft); a save-draft makes a new draft on top of what is published.
#pragma once

#include <string>

#include "base/error.h"
#include "base/json.h"
#include "platform.h"

namespace pivrawf::sim {

// Stores a save body as a new version, the way save and save-draft do;
// returns the new version id. Members the platform manages (versions,
// times, domId) are replaced; every other member is kept as sent.
Result<std::string> storeProcessDefinition(Platform& platform, json::Object body, bool publish);

// The current record of a workflow, or null.
const json::Object* currentProcessRecord(Platform& platform, const std::string& id);
// The same, for changing it in place (the caller marks the platform changed).
json::Object* mutableCurrentProcessRecord(Platform& platform, const std::string& id);
// Whether the workflow's current version is a draft.
bool currentVersionIsDraft(Platform& platform, const std::string& id);

}  // namespace pivrawf::sim
