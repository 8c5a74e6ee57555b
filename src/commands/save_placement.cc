// This file implements the report on output dataset placement after a
// save.
#include <map>
#include <ostream>

#include "base/format.h"
#include "bindings/output_binding.h"
#include "clifetch/envelope.h"
#include "commands/save.h"

namespace pivrawf::commands {

// Turns output placements read back after a save into console messages, and lists the dataset
// paths worth probing. The report fetches the workflow, collects its placements and compares them
// with the expected ones by task and output name; an unreadable workflow yields one notice and no
// comparison. Messages go only to the stream, since the reporting functions return nothing. This
// path list keeps input order and repeats a path when two outputs share a dataset id.
std::vector<std::string> savedOutputProbePaths(const std::vector<deps::OutputPlacement>& placements) {
  std::vector<std::string> paths;
  for (const deps::OutputPlacement& p : placements) {
    if (!p.DsID.empty() && !p.Created) paths.push_back(bindings::datasetDetailPath(p.DsID));
  }
  return paths;
}

void reportWorkflowPlacementAfterSave(std::ostream& out, clifetch::apiDoer& client, std::string_view workflowID,
                                      const std::vector<deps::OutputPlacement>& expected) {
  auto body = client.Do("GET", clifetch::workflowSelectPath(workflowID), "");
  Result<json::Object> record = body ? clifetch::extractAPIResponse(*body) : fail(body.error());
  if (!record) {
    out << fmt::sprintf("信息 [save.output_placement_unverified]: 未能回读服务端工作流定义，跳过输出落位校验: %v\n",
                        record.error());
    return;
  }
  reportOutputPlacements(out, client, deps::CollectOutputPlacements(&*record), expected);
}

void reportOutputPlacements(std::ostream& out, clifetch::apiDoer& client, const std::vector<deps::OutputPlacement>& read,
                            const std::vector<deps::OutputPlacement>& expected) {
  // The NUL between the parts keeps keys distinct: task "a1" with output "b" cannot collide with
  // task "a" and output "1b". A repeated key keeps the last directory.
  std::map<std::string, std::string> expectedDirs;
  for (const deps::OutputPlacement& p : expected) expectedDirs[p.TaskID + '\0' + p.Name] = p.ParentDirID;

  bindings::DatasetProbeCache probes;
  for (const deps::OutputPlacement& p : read) {
    if (p.TopLevelBinding) continue;
    if (!p.DsID.empty() && (p.ParentDirID.empty() || p.ParentDirName.empty() || p.DirPath.empty())) {
      out << fmt::sprintf(
          "警告 [save.output_directory_incomplete]: 输出 '%s'（任务 %s，dsId %s）的服务端回读仍缺少 "
          "parentDirId/parentDirName/dirPath；UI 可能无法正确显示已有数据集绑定\n",
          p.DisplayName(), p.TaskID, p.DsID);
    }
    auto want = expectedDirs.find(p.TaskID + '\0' + p.Name);
    // Needs both ids: an output that was not expected, or has an empty id on either side, gives no
    // mismatch.
    if (want != expectedDirs.end() && !want->second.empty() && !p.ParentDirID.empty() &&
        p.ParentDirID != want->second) {
      out << fmt::sprintf(
          "警告 [save.output_dir_rectified]: 输出 '%s'（任务 %s）的目录 %s 无效，服务端已将其纠正为 %s"
          "（通常是数据集根目录）；请用 pivracli ds tree 获取正确的 DATA_SET 目录 id 并更新配置后重新保存\n",
          p.DisplayName(), p.TaskID, want->second, p.ParentDirID);
    }
    // The local checks come first so that short-circuiting spares a request; a probe result other
    // than missing prints nothing.
    if (p.HasDataSource && !p.Created && !p.DsID.empty() &&
        bindings::probeDataset(client, p.DsID, probes).first == bindings::datasetProbeResult::missing) {
      out << fmt::sprintf(
          "信息 [save.output_pending_materialization]: 输出 '%s'（任务 %s）的数据集尚未创建；当前 dsId %s "
          "是临时值，首次成功运行前每次保存都会重新生成，请勿将其用于下游引用\n",
          p.DisplayName(), p.TaskID, p.DsID);
    }
  }
}

}  // namespace pivrawf::commands
