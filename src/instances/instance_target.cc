// This file implements the instance target and its guards.
#include "instances/instance_target.h"

#include "base/format.h"
#include "base/strings.h"
#include "instances/records.h"

namespace pivrawf::instances {

// Writes the two ids unconditionally and the rest only when present. The tests differ: `domId` is
// judged by emptiness, `name` by `hasName`, so a detail whose name is the string "" still yields
// `"name": ""`.
json::Value InstanceTarget::toJSON() const {
  json::Object o = json::Object::record();
  o.set("processInstanceId", processInstanceId);
  o.set("processDefinitionId", processDefinitionId);
  if (!domId.empty()) o.set("domId", domId);
  if (hasName) o.set("name", name);
  return json::Value(std::move(o));
}

// Returns a default Error, which means success, for a non-empty domain id; the id's form is not
// checked here.
Error requireInstanceDomID(std::string_view domID, std::string_view instanceID) {
  if (!domID.empty()) return {};
  return errorf("8.2.0 无法仅凭 instanceId=%s 解析 domId；请追加 --dom-id、--workflow-id 或 --dir", instanceID);
}

Result<InstanceTarget> instanceTargetFromDetail(const json::Object& detail, std::string_view instanceID,
                                                std::string_view domID,
                                                const std::optional<std::string>& workspaceWorkflowID,
                                                std::string_view workflowIDFlag) {
  std::string processID = stringFromAny(detail.find("processDefinitionId"));
  if (workspaceWorkflowID) {
    // With a workspace the `--workflow-id` value is never consulted: falling back to it here would
    // let the flag vouch for an instance whose detail names no workflow.
    if (processID.empty()) {
      return fail(errorf(
          "[instance.workspace_identity_missing] 实例 %s 详情缺少 processDefinitionId，无法验证 --dir 工作区归属",
          instanceID));
    }
    if (processID != *workspaceWorkflowID) {
      return fail(errorf("[instance.workspace_identity_mismatch] 实例 %s 属于 workflow=%s，与 --dir 工作区 workflow=%s 不一致",
                         instanceID, processID, *workspaceWorkflowID));
    }
  } else if (processID.empty()) {
    // Without a workspace the detail still wins, and the flag only fills a gap. A flag that
    // disagrees with a non-empty detail id is ignored silently.
    processID = std::string(workflowIDFlag);
    if (processID.empty()) return fail(errorf("无法从实例 %s 解析 workflowId，请追加 --workflow-id", instanceID));
  }
  InstanceTarget t;
  t.processInstanceId = std::string(instanceID);
  t.processDefinitionId = processID;
  t.domId = std::string(domID);
  if (const json::Value* name = detail.find("name"); name != nullptr && name->isString()) {
    t.name = name->asString();
    t.hasName = true;
  }
  return t;
}

}  // namespace pivrawf::instances
