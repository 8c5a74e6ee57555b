// The workspace edit and create use when --dir is not given:
// pivrawf_<workflowId> inside $TMPDIR, or inside /tmp when TMPDIR is empty.
//
// That directory usually lies in a place every user may write to, so
// anyone could have put something there first: a symbolic link that sends
// the workspace's files (snapshots with credentials among them) elsewhere,
// or a directory of another user who can then read and change them. What
// is found at the default location is therefore used only when it is a
// real directory of the user running the command (or nothing yet).
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"

namespace pivrawf::commands {

// "pivrawf_" and the id as one directory name: every "/", "%" and control
// character written as %XX (upper-case hex), so that no id reaches outside
// the temporary directory or names another id's directory.
std::string workspaceDirName(std::string_view workflowID);

// workspaceDirName(workflowID) inside $TMPDIR (or /tmp).
std::string defaultWorkspaceDir(const std::string& workflowID);

// Nothing at `dir`, or a directory (not a link) owned by this process's
// effective user: no error. Otherwise one line naming the directory:
// "[workspace.unsafe_default_dir] 默认工作目录 %s 是符号链接，拒绝使用；请删除它或用 --dir 指定工作目录"
// or "... 属于其他用户（uid %d），拒绝使用；请用 --dir 指定工作目录".
// Commands check before they write anything and again right after they
// created the directory, which in a sticky directory nobody else can then
// replace.
Error checkDefaultWorkspaceDir(const std::string& dir);

}  // namespace pivrawf::commands
