/*
 * Works out where a workspace goes when no directory was named, and whether the current user
 * controls that place. The id is escaped into one path component, joined to the temporary
 * directory, and the resulting path is inspected with lstat, which looks at a link itself rather
 * than its target. Nothing is created here.
 */
#include "commands/default_workspace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/format.h"
#include "base/fsutil.h"

namespace pivrawf::commands {

std::string workspaceDirName(std::string_view workflowID) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name = "pivrawf_";
  for (char c : workflowID) {
    // Where char is signed, a UTF-8 byte such as 0xE5 would be negative, pass the < 0x20 test and
    // be escaped by mistake.
    auto b = static_cast<unsigned char>(c);
    if (b == '/' || b == '%' || b < 0x20 || b == 0x7F) {
      name += '%';
      name += kHex[b >> 4];
      name += kHex[b & 0xF];
    } else {
      name += c;
    }
  }
  return name;
}

std::string defaultWorkspaceDir(const std::string& workflowID) {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp != nullptr && *tmp != '\0' ? std::string(tmp) : std::string("/tmp");
  return fs::joinPath(base, workspaceDirName(workflowID));
}

Error checkDefaultWorkspaceDir(const std::string& dir) {
  struct stat st;
  if (::lstat(dir.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return errorf("检查默认工作目录失败: %w", fs::pathError("lstat", dir, errno));
  }
  if (S_ISLNK(st.st_mode)) {
    return errorf("[workspace.unsafe_default_dir] 默认工作目录 %s 是符号链接，拒绝使用；请删除它或用 --dir 指定工作目录",
                  dir);
  }
  if (st.st_uid != ::geteuid()) {
    return errorf("[workspace.unsafe_default_dir] 默认工作目录 %s 属于其他用户（uid %d），拒绝使用；请用 --dir 指定工作目录",
                  dir, static_cast<int64_t>(st.st_uid));
  }
  return {};
}

}  // namespace pivrawf::commands
