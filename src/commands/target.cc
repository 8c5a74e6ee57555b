/*
 * Turns a workflow id, a --dir value or both into a workflowTarget. Both inputs are trimmed, then
 * a nonempty id selects the explicit route and an empty one the workspace route. The explicit
 * route takes name and domId from the platform, while the workspace route takes the name from the
 * local snapshot and gets the domId through clifetch::getDomID.
 */
#include "commands/target.h"

#include <string>

#include "base/format.h"
#include "base/strings.h"
#include "base/url.h"
#include "clifetch/envelope.h"
#include "wfmodel/snapshot.h"

namespace pivrawf::commands {

namespace {

constexpr std::string_view kIdentityLabel = "workflow target readback";

// An explicit workflow id, checked against the workspace when one is given
// and read back from the platform.
Result<wfmodel::workflowTarget> resolveExplicitTarget(clifetch::apiDoer& client, const std::string& workflowId,
                                             const std::string& dir) {
  // The workspace is checked before the request, so a mismatch is refused without contacting the
  // platform.
  if (!dir.empty()) {
    auto state = wfmodel::loadValidatedWorkflowState(dir);
    if (!state) return fail(errorf("工作目录无效: %w", state.error()));
    std::string stateID = str::trimSpace(state->ParentProcessID);
    if (stateID != workflowId) {
      return fail(errorf("--dir 工作区 workflow=%s 与显式目标 workflow=%s 不一致", str::displayID(stateID),
                         str::displayID(workflowId)));
    }
  }
  auto body = client.Do("GET", clifetch::workflowSelectPath(workflowId), "");
  if (!body) return fail(errorf("查询工作流 %s 失败: %w", str::displayID(workflowId), body.error()));
  auto payload = clifetch::extractAPIResponse(*body);
  if (!payload) return fail(errorf("解析工作流 %s 失败: %w", str::displayID(workflowId), payload.error()));
  // A reply with a different id, or none, is refused before its name and domId are used.
  if (Error e = clifetch::requireWorkflowIdentity(payload->getString("processDefinitionId"), workflowId,
                                                  kIdentityLabel)) {
    return fail(errorf("[workflow_target.identity_invalid] %w", e));
  }
  // A reply without domId still succeeds here and leaves the field empty, unlike the workspace
  // route, which fails without one.
  return wfmodel::workflowTarget{workflowId, payload->getString("name"), payload->getString("domId"), dir};
}

// The workflow of the workspace.
Result<wfmodel::workflowTarget> resolveWorkspaceTarget(clifetch::apiDoer& client, const std::string& dir) {
  if (dir.empty()) return fail(Error("请传入 workflowId，或使用 --dir 指定工作目录"));
  auto state = wfmodel::loadValidatedWorkflowState(dir);
  if (!state) return fail(errorf("工作目录无效: %w", state.error()));
  std::string id = state->ParentProcessID;
  std::string domID = clifetch::getDomID(client, dir, id);
  if (domID.empty()) return fail(errorf("无法解析工作流 %s 的 domId（工作流是否已保存？）", str::displayID(id)));
  std::string name;
  // The name is optional: a snapshot that cannot be loaded leaves it empty and the target still
  // resolves.
  if (auto snapshot = wfmodel::LoadParentSnapshot(dir)) name = snapshot->Name;
  return wfmodel::workflowTarget{id, name, domID, dir};
}

}  // namespace

Result<wfmodel::workflowTarget> resolveWorkflowTarget(clifetch::apiDoer& client, std::string_view workflowId,
                                                      std::string_view workspaceDir) {
  std::string id = str::trimSpace(workflowId);
  std::string dir = str::trimSpace(workspaceDir);
  if (!id.empty()) return resolveExplicitTarget(client, id, dir);
  return resolveWorkspaceTarget(client, dir);
}

}  // namespace pivrawf::commands
