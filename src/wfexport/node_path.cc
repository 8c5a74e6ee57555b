// This file implements the node path rule: node directories, the checked
// reading of node files, and their faster forms.
#include "wfexport/node_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "base/format.h"
#include "wfdsl/validate.h"

namespace pivrawf::wfexport {

namespace {

// The rule's messages, each written once.
Error linkedNodePath(const std::string& path) { return errorf("节点路径不能使用符号链接: %s", path); }
// The caller passes the errno value it saved, because building strings in between may change
// errno.
Error uninspectableNodePath(const std::string& path, int err) {
  return errorf("检查节点路径 %s 失败: %w", path, fs::pathError("lstat", path, err));
}
Error linkedNodeFileComponent(const std::string& path) { return errorf("节点文件路径不能包含符号链接: %s", path); }
Error missingExternalFile(const std::string& path, const Error& cause) {
  return errorf("缺少外置文件 %s: %w", path, cause);
}

}  // namespace

std::string nodeDir(const std::string& workspaceDir, std::string_view nodeID) {
  // Called for every node file: one string when nothing needs cleaning.
  if (fs::isCleanPath(workspaceDir) && fs::isCleanPath(nodeID) && nodeID.find('/') == std::string_view::npos) {
    std::string out;
    // Seven is the length of "/nodes/", so the string is allocated once.
    out.reserve(workspaceDir.size() + 7 + nodeID.size());
    out += workspaceDir;
    // A root workspace already ends in a slash; adding another would give "//nodes/".
    out += workspaceDir == "/" ? "nodes/" : "/nodes/";
    out += nodeID;
    return out;
  }
  return fs::joinPath(fs::joinPath(workspaceDir, "nodes"), nodeID);
}

// ---- Node directories ----

Error ValidateNodePath(const std::string& workspaceDir, std::string_view nodeID) {
  // The ID is checked before it becomes part of a path, so lstat never sees a malformed one.
  if (Error e = wfdsl::ValidateNodeID(nodeID)) return e;
  const std::string nodes = fs::joinPath(workspaceDir, "nodes");
  // The nodes directory comes first because lstat does not follow the last component but does
  // follow those before it: a link at nodes/ would go unnoticed when looking at nodes/<id> alone.
  for (const std::string& path : {nodes, fs::joinPath(nodes, nodeID)}) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) {
      int err = errno;
      // A path that does not exist yet is acceptable, as the node may still have to be written.
      if (err == ENOENT) continue;
      return uninspectableNodePath(path, err);
    }
    if (S_ISLNK(st.st_mode)) return linkedNodePath(path);
  }
  return {};
}

// Reads the directory once so that validateNodePaths needs no lstat for each node. When the
// directory cannot be opened or listed, neither failure nor listed is set, and the validation goes
// back to checking node by node.
NodesListing listNodes(const std::string& workspaceDir) {
  NodesListing listing;
  const std::string nodes = fs::joinPath(workspaceDir, "nodes");
  struct stat st{};
  if (::lstat(nodes.c_str(), &st) != 0) {
    int err = errno;
    if (err != ENOENT) listing.failure = uninspectableNodePath(nodes, err);
    // This is also set when lstat failed for another reason, so a reader of the listing has to
    // look at failure before missing.
    listing.missing = true;
  } else if (S_ISLNK(st.st_mode)) {
    listing.failure = linkedNodePath(nodes);
  } else if (int fd = ::open(nodes.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); fd >= 0) {
    // A successful fdopendir takes over the descriptor, and closedir then closes it. Only when it
    // fails must the descriptor be closed directly.
    if (DIR* dir = ::fdopendir(fd)) {
      while (const dirent* e = ::readdir(dir)) listing.kinds.emplace(e->d_name, e->d_type);
      ::closedir(dir);
      listing.listed = true;
    } else {
      ::close(fd);
    }
  }
  return listing;
}

// Gives the same errors in the same order as calling ValidateNodePath on the nodes in turn, but
// answers from the listing where it can.
Error validateNodePaths(const wfdsl::Workflow& wf, const std::string& workspaceDir, const NodesListing& listing) {
  bool first = true;
  for (const wfdsl::WfNode* node : wf.Nodes) {
    if (node == nullptr) continue;
    if (Error e = wfdsl::ValidateNodeID(node->NodeID)) return e;
    // The listing's failure is held back until the first node's ID has passed, since
    // ValidateNodePath also checks the ID first. A workflow without nodes therefore does not
    // report it.
    if (first) {
      first = false;
      if (!listing.failure.ok()) return listing.failure;
    }
    if (listing.missing) continue;
    if (!listing.listed) {
      if (Error e = ValidateNodePath(workspaceDir, node->NodeID)) return e;
      continue;
    }
    auto it = listing.kinds.find(node->NodeID);
    // A name that is not listed has no directory yet, which is allowed.
    if (it == listing.kinds.end()) continue;
    if (it->second == DT_LNK) return linkedNodePath(fs::joinPath(fs::joinPath(workspaceDir, "nodes"), node->NodeID));
    // Some filesystems do not report entry types, so the kind has to be found with lstat.
    if (it->second == DT_UNKNOWN) {
      if (Error e = ValidateNodePath(workspaceDir, node->NodeID)) return e;
    }
  }
  return {};
}

// ---- Node files ----

NodesDir::NodesDir(const std::string& workspaceDir) {
  const std::string nodes = fs::joinPath(workspaceDir, "nodes");
  // A failed open is not reported here. The descriptor stays negative, readBeneath then asks for
  // the fallback, and the read by path produces the error.
  fd_ = ::open(nodes.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

NodesDir::~NodesDir() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

// How a read through a NodesDir ended.
enum class BeneathRead {
  kRead,      // `out` holds the file
  kMissing,   // some component does not exist
  kFallback,  // anything else: read by path, which tells what is wrong
};

// Opens nodeID/rel relative to the nodes directory in one system call, which spares the component
// checks. The contents of out count only with kRead; a failed read may have filled it too.
BeneathRead readBeneath(int nodesDirFD, std::string_view nodeID, std::string_view rel, fs::NoFollowRead& out) {
  char relPath[256];
  // The buffer must hold the ID, a slash, rel and the final NUL, so the first three may take at
  // most 255 bytes: a 10-byte ID leaves 244 for rel.
  if (nodesDirFD < 0 || nodeID.size() + 1 + rel.size() >= sizeof relPath) return BeneathRead::kFallback;
  char* end = std::copy(nodeID.begin(), nodeID.end(), relPath);
  *end++ = '/';
  end = std::copy(rel.begin(), rel.end(), end);
  *end = '\0';
  // The kernel would stop at an embedded NUL and open a different, shorter path.
  if (std::string_view(relPath, static_cast<size_t>(end - relPath)).find('\0') != std::string_view::npos) {
    return BeneathRead::kFallback;
  }
  open_how how{};
  // O_NONBLOCK keeps the open from waiting for a writer when the name belongs to a FIFO.
  how.flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  // The kernel enforces these on the whole path while resolving it: no component may be a link,
  // and the result may not leave the nodes directory.
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  // A kernel (or sandbox) without the call says so once; then everything
  // is read by path.
  static std::atomic<bool> unsupported{false};
  // Relaxed order is enough, as the flag only goes from false to true and guards no other data. A
  // thread that sees it late just makes one more failing call.
  if (unsupported.load(std::memory_order_relaxed)) return BeneathRead::kFallback;
  int fd = static_cast<int>(::syscall(SYS_openat2, nodesDirFD, relPath, &how, sizeof how));
  if (fd < 0) {
    if (errno == ENOSYS) unsupported.store(true, std::memory_order_relaxed);
    return errno == ENOENT ? BeneathRead::kMissing : BeneathRead::kFallback;
  }
  out = fs::readOpenedNoFollow(fd, std::string(), kNodeFileLimit);
  return out.status == fs::NoFollowStatus::kRead ? BeneathRead::kRead : BeneathRead::kFallback;
}

}  // namespace

// Checks each component below baseDir, but not baseDir itself. A missing component is an error
// here, unlike in ValidateNodePath.
Error validateNoSymlinkComponents(const std::string& baseDir, std::string_view rel) {
  std::string path = baseDir;
  size_t start = 0;
  // A start of size + 1 marks the end. For "a/b" start goes 0, 2, 4 and the loop stops, since 4
  // exceeds the size of 3.
  while (start <= rel.size()) {
    size_t slash = rel.find('/', start);
    std::string_view part = rel.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    start = slash == std::string_view::npos ? rel.size() + 1 : slash + 1;
    if (part.empty() || part == ".") continue;
    path += '/';
    path += part;
    auto st = fs::lstatPath(path);
    if (!st) return st.error();
    if (S_ISLNK(st->st_mode)) return linkedNodeFileComponent(path);
  }
  return {};
}

Result<std::string> readNodeFile(const std::string& workspaceDir, std::string_view nodeID, std::string_view rel,
                                 int nodesDirFD) {
  const std::string cleaned = fs::cleanPath(rel);
  // ".." alone names the nodes/ directory itself: as much an escape as "../x".
  if ((!rel.empty() && rel[0] == '/') || rel == "." || cleaned == ".." || cleaned.starts_with("../")) {
    return fail(errorf("外置文件路径不能逃逸节点目录: %q", rel));
  }
  // A path such as "a/.." cleans to ".", the node directory itself. It skips the fast read and is
  // handled separately below.
  if (cleaned != ".") {
    fs::NoFollowRead beneath;
    // Only success is taken from the fast read. Even kMissing goes on to the read by path, so that
    // the error text is the same with and without a descriptor.
    if (readBeneath(nodesDirFD, nodeID, cleaned, beneath) == BeneathRead::kRead) return std::move(beneath.data);
  }
  const std::string dir = nodeDir(workspaceDir, nodeID);
  // The directories on the way are checked one by one; the file itself is
  // checked by the no-follow read, with the messages the component check
  // would give for it.
  const size_t lastSlash = cleaned.rfind('/');
  // For "a/b/c.sql" this checks a and a/b; a plain "c.sql" has no directory to check.
  if (lastSlash != std::string::npos) {
    if (Error e = validateNoSymlinkComponents(dir, std::string_view(cleaned).substr(0, lastSlash))) return fail(e);
  }
  const std::string path = fs::joinPath(dir, cleaned);
  if (cleaned == ".") {
    auto data = readFileNoSymlink(path);
    if (!data) return fail(missingExternalFile(path, data.error()));
    return data;
  }
  fs::NoFollowRead r = fs::readNoFollow(path, kNodeFileLimit);
  switch (r.status) {
    case fs::NoFollowStatus::kRead:
      return std::move(r.data);
    case fs::NoFollowStatus::kTooLarge:
      return fail(r.error);
    case fs::NoFollowStatus::kSymlink:
      return fail(linkedNodeFileComponent(path));
    case fs::NoFollowStatus::kNotRegular:
      return fail(missingExternalFile(path, nodeFileError(path, r)));
    case fs::NoFollowStatus::kMissing:
      // As the component check finds it.
      return fail(fs::missingError(path));
    case fs::NoFollowStatus::kFailed:
      // A file that cannot be inspected is reported as the component check
      // finds it; one that cannot be read as the read does.
      if (r.inspecting) return fail(r.error);
      return fail(missingExternalFile(path, r.error));
  }
  return fail(r.error);
}

// Turns a failed read into the message for a file named directly. A successful read gives an empty
// Error, and the too-large and failed cases keep the error they came with.
Error nodeFileError(const std::string& path, const fs::NoFollowRead& failed) {
  switch (failed.status) {
    case fs::NoFollowStatus::kRead:
      return {};
    case fs::NoFollowStatus::kMissing:
      return fs::missingError(path);
    case fs::NoFollowStatus::kSymlink:
      return errorf("节点文件不能使用符号链接: %s", path);
    case fs::NoFollowStatus::kNotRegular:
      return errorf("节点文件必须是普通文件: %s", path);
    case fs::NoFollowStatus::kTooLarge:
    case fs::NoFollowStatus::kFailed:
      break;
  }
  return failed.error;
}

Result<std::string> readFileNoSymlink(const std::string& path) {
  fs::NoFollowRead r = fs::readNoFollow(path, kNodeFileLimit);
  if (r.status == fs::NoFollowStatus::kRead) return std::move(r.data);
  return fail(nodeFileError(path, r));
}

// Returns the status instead of an error, so a caller can tell a missing file from a broken one. A
// missing result from the fast read carries no error text; nodeFileError builds that from the
// path.
fs::NoFollowRead readNodeEntry(const std::string& workspaceDir, int nodesDirFD, std::string_view nodeID,
                               std::string_view name) {
  fs::NoFollowRead r;
  switch (readBeneath(nodesDirFD, nodeID, name, r)) {
    case BeneathRead::kRead:
      return r;
    case BeneathRead::kMissing:
      r.status = fs::NoFollowStatus::kMissing;
      return r;
    case BeneathRead::kFallback:
      break;
  }
  return fs::readNoFollow(fs::joinPath(nodeDir(workspaceDir, nodeID), name), kNodeFileLimit);
}

Result<std::string> readNodeFileNoSymlink(const std::string& workspaceDir, int nodesDirFD, std::string_view nodeID,
                                          std::string_view name) {
  fs::NoFollowRead r = readNodeEntry(workspaceDir, nodesDirFD, nodeID, name);
  if (r.status == fs::NoFollowStatus::kRead) return std::move(r.data);
  // The full path is put together only on failure, so a successful fast read never needs it.
  return fail(nodeFileError(fs::joinPath(nodeDir(workspaceDir, nodeID), name), r));
}

}  // namespace pivrawf::wfexport
