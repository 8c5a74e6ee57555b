// pivrawf get / status: a workflow's current definition on the platform,
// read without a workspace, with the reachability of its dataflow sidecars.
#pragma once

#include <string_view>

#include "base/error.h"
#include "base/json.h"
#include "cli/command.h"
#include "cli/mutation.h"
#include "clifetch/types.h"

namespace pivrawf::commands {

// Reads workflow `workflowID` (trimmed) and reports its identity, version
// type, task count and sidecars; with `includeDefinition` also the whole
// response under "definition".
Result<json::Object> runWorkflowInspectWithClient(clifetch::apiDoer& client, std::string_view workflowID,
                                                  bool includeDefinition);

Error runWorkflowGet(const std::string& workflowID);
Error runWorkflowStatus(const std::string& workflowID);

void installGet(cli::Command& cmd, cli::MutationOptions* mutation);
void installStatus(cli::Command& cmd, cli::MutationOptions* mutation);

}  // namespace pivrawf::commands
