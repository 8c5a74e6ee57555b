// The instance a mutating instance command acts on, and the guards that
// decide it: the domain id the 8.2.0 engine needs for any instance-level
// request, and the workspace identity check (an instance of another
// workflow than the --dir workspace's is refused before anything is
// written).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/json.h"

namespace pivrawf::instances {

struct InstanceTarget {
  std::string processInstanceId;
  std::string processDefinitionId;
  std::string domId;  // left out when empty
  std::string name;   // left out when the detail has no string name
  bool hasName = false;

  json::Value toJSON() const;
};

// The domain id of an instance-level request made with the instance id
// alone: an empty one is refused ("8.2.0 无法仅凭 instanceId=%s 解析 domId；...").
Error requireInstanceDomID(std::string_view domID, std::string_view instanceID);

// The workflow of an instance from its detail (`processDefinitionId`).
// With a workspace (its trimmed workflow id in `workspaceWorkflowID`) the
// detail must name that workflow; without one an empty id falls back to
// `workflowIDFlag` (--workflow-id).
Result<InstanceTarget> instanceTargetFromDetail(const json::Object& detail, std::string_view instanceID,
                                                std::string_view domID,
                                                const std::optional<std::string>& workspaceWorkflowID,
                                                std::string_view workflowIDFlag);

}  // namespace pivrawf::instances
