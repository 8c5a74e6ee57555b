// The node path rule: how a node's directory and its files are reached.
//
// A node ID is one safe directory name under nodes/ (wfdsl::ValidateNodeID,
// which the DSL's own validation shares); neither nodes/ nor nodes/<id> may
// be a symbolic link; a node file is named by a path relative to its node
// directory that never escapes it and never passes through a symbolic link.
// Every reader of node files goes through this module, and so does every
// check of a node directory: the faster forms (one listing of nodes/ for
// all nodes, one kernel call for a file) give the answers and the messages
// of the plain rule, and fall back to it for anything they cannot judge.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "base/error.h"
#include "base/fsutil.h"
#include "wfdsl/model.h"

namespace pivrawf::wfexport {

// The largest node file read (every read below applies it).
inline constexpr fs::SizeLimit kNodeFileLimit{int64_t{64} << 20, "节点文件 %s 过大（%d 字节，上限 %d MiB），拒绝读取"};

// <workspaceDir>/nodes/<nodeID>, cleaned.
std::string nodeDir(const std::string& workspaceDir, std::string_view nodeID);

// ---- Node directories ----

// The node ID is a valid ID, and neither nodes/ nor nodes/<id> is a
// symbolic link (missing ones are fine).
Error ValidateNodePath(const std::string& workspaceDir, std::string_view nodeID);

// What one listing of nodes/ tells about every node directory.
struct NodesListing {
  Error failure;         // nodes/ could not be inspected, or is a symbolic link
  bool missing = false;  // no nodes/ at all
  bool listed = false;   // `kinds` holds every entry (else each node is inspected alone)
  std::unordered_map<std::string, unsigned char> kinds;  // entry name -> dirent type
};
NodesListing listNodes(const std::string& workspaceDir);

// ValidateNodePath for every node of `wf`, in node order, answered from
// `listing` instead of one lstat per node; entries the listing cannot
// type, and a directory that could not be listed, are checked by
// ValidateNodePath itself.
Error validateNodePaths(const wfdsl::Workflow& wf, const std::string& workspaceDir, const NodesListing& listing);

// ---- Node files ----

// A workspace's nodes/ directory opened once (not through a symbolic
// link) for reading node files relative to it: the kernel resolves
// "<nodeID>/<rel>" in one call that refuses every symbolic link and every
// way out of the directory, and walks two components instead of the whole
// path. Whatever that call refuses or fails on (and a kernel without it)
// is read by path, which names the problem; fd() is -1 when nodes/ could
// not be opened, and everything is read by path.
class NodesDir {
 public:
  NodesDir() = default;
  explicit NodesDir(const std::string& workspaceDir);
  NodesDir(const NodesDir&) = delete;
  NodesDir& operator=(const NodesDir&) = delete;
  ~NodesDir();
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// A file below the node directory, by a relative path that may not escape
// it nor pass through a symbolic link. `nodesDirFD`: a NodesDir's fd(), or
// -1 to read by path.
Result<std::string> readNodeFile(const std::string& workspaceDir, std::string_view nodeID, std::string_view rel,
                                 int nodesDirFD = -1);
// Every component of `rel` below `baseDir` exists and is no symbolic link.
Error validateNoSymlinkComponents(const std::string& baseDir, std::string_view rel);

// The bytes of a regular file that is not a symbolic link ("节点文件不能使用
// 符号链接: %s", "节点文件必须是普通文件: %s"; a missing file gives lstat's
// not-exist error).
Result<std::string> readFileNoSymlink(const std::string& path);
// readFileNoSymlink of <workspaceDir>/nodes/<nodeID>/<name>, read through
// `nodesDirFD` when it is not -1 (`name` is one clean component).
Result<std::string> readNodeFileNoSymlink(const std::string& workspaceDir, int nodesDirFD, std::string_view nodeID,
                                          std::string_view name);
// The same read without building an error for a missing file: for files a
// node may or may not have. nodeFileError turns a failed read into
// readFileNoSymlink's error for `path`.
fs::NoFollowRead readNodeEntry(const std::string& workspaceDir, int nodesDirFD, std::string_view nodeID,
                               std::string_view name);
Error nodeFileError(const std::string& path, const fs::NoFollowRead& failed);

}  // namespace pivrawf::wfexport
