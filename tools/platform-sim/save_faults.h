// Fault actions that change the platform's data instead of the answer:
// what another client, or a platform that does not keep what it is sent,
// does between or behind a caller's requests.
//
//   mutate    before the matched request is answered, another client saves
//             the workflow: its current record with `member` set to `value`
//             (or removed when `value` is empty) stored as a new version
//             (the version id moves even without a member), or the record
//             in `body` stored as a save would (which creates an unknown
//             workflow)
//   alter-stored  after a matched save was stored, the stored record has
//             `member` set to `value` or removed (the platform dropped or
//             changed what it was sent)
//   identity  the matched request's answer carries `value` as its
//             processDefinitionId (removed when `value` is empty)
//
// The workflow is `workflow`, else the id in the request path
// (/api/offline-dev/process/<id>/...), else the save body's
// processDefinitionId. A member is a path of keys and indexes:
// processDefinitionJson.tasks[0].params.sql. A value is JSON text; text that
// is not JSON is taken as a string.
#pragma once

#include "api.h"
#include "faults.h"
#include "platform.h"

namespace pivrawf::sim {

bool isDataFault(const std::string& kind);

// "mutate", before the request is served.
void applyFaultBeforeServing(Platform& platform, const ApiRequest& request, const FaultRule& rule);
// "alter-stored" and "identity", after the request was served.
void applyFaultAfterServing(Platform& platform, const ApiRequest& request, const FaultRule& rule,
                            ApiResponse& response);

}  // namespace pivrawf::sim
