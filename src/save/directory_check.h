// The directories a saved definition points at must exist where it says.
//
// A workflow lives in a folder of the MASTER_FLOW directory tree; the
// datasets its outputs create go into folders of the DATA_SET tree. A
// folder id from the wrong tree (or from none) is accepted by the platform
// and silently rewritten, so save checks every reference against the trees
// before it writes (GET /api/directory/<tree>/authorized-tree; a tree is a
// node with `id` or `dirId` and its children in `contents`).
#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "clifetch/types.h"

namespace pivrawf::save {

inline constexpr std::string_view kMasterFlowTree = "MASTER_FLOW";
inline constexpr std::string_view kDataSetTree = "DATA_SET";
inline constexpr std::string_view kETLTree = "ETL";

struct DirectoryReference {
  std::string Label;         // "工作流 parentDirId", "输出 'x'（任务 t）parentDirId"
  std::string ID;            // an empty id is not checked
  std::string ExpectedTree;  // kMasterFlowTree or kDataSetTree
};

// GET path of a directory tree.
std::string directoryTreePath(std::string_view tree);

// Whether the tree (a node and its `contents`, recursively) holds a node
// whose `id` or `dirId` is `id`.
bool directoryTreeContains(const json::Value& tree, std::string_view id);

// Reads the MASTER_FLOW and DATA_SET trees (and the ETL tree when it can be
// read) in one batch when there is anything to check, and refuses the
// first reference that is not in its expected tree, naming the tree it was
// found in and how to list the right one.
Error checkDirectoryReferences(clifetch::apiDoer& client, const std::vector<DirectoryReference>& refs);

}  // namespace pivrawf::save
