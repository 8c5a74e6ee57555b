// Finding the workflow a platform command acts on, from a workflow id
// argument, the workspace directory (--dir), or both.
#pragma once

#include <string_view>

#include "base/error.h"
#include "clifetch/types.h"
#include "wfmodel/workspace.h"

namespace pivrawf::commands {

// Resolves the target of a command that acts on a workflow on the platform
// (alerts, permissions, schedules, output bindings, instance queries).
// `workspaceDir` is the --dir value (trimmed here; empty when not given).
//
// With a workflow id: a workspace, when given, must be valid and belong to
// that workflow; the workflow is read from the platform for its name and
// domain id, and the response must carry the same id.
// Without one: the workspace is required and the target is its workflow;
// the domain id comes from the server snapshot, else from the platform,
// and is required.
//
// The workflow id is path-escaped where it goes into a request path.
Result<wfmodel::workflowTarget> resolveWorkflowTarget(clifetch::apiDoer& client, std::string_view workflowId,
                                                      std::string_view workspaceDir);

}  // namespace pivrawf::commands
