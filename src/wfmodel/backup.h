// Backups of local work a command is about to replace.
//
// When a command overwrites workspace files that hold changes the user
// never saved (edit refreshing a workspace from the platform), the old
// contents are kept first in `.pivrawf-backup/<time>/` inside the
// workspace, under their relative paths and with their permission bits (a
// private 0600 file stays private). The backup root and everything made in
// it are 0700, never reached through a symbolic link, and listed in the
// workspace's .gitignore as "/.pivrawf-backup/". Only the newest
// kWorkspaceBackupsKept backups are kept.
//
// <time> is the UTC time of the backup, "20250104T224900Z", with "-2",
// "-3", ... appended when that name is taken, so names sort by age.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace pivrawf::wfmodel {

inline constexpr std::string_view kWorkspaceBackupDirName = ".pivrawf-backup";
inline constexpr size_t kWorkspaceBackupsKept = 5;

struct BackupFile {
  std::string relativePath;  // clean, inside the workspace
  std::string data;
  mode_t mode = 0644;
};

// Writes `files` into a new backup directory of `workspaceDir` and returns
// its path. The ignore entry goes into the .gitignore of `ignoreFileDir`:
// the workspace itself, or a staging directory whose .gitignore is about to
// replace the workspace's. On failure the new directory is removed again.
Result<std::string> writeWorkspaceBackup(const std::string& workspaceDir, const std::string& ignoreFileDir,
                                         const std::vector<BackupFile>& files,
                                         std::chrono::system_clock::time_point now);

// Removes a backup made by writeWorkspaceBackup (the change it guarded did
// not happen after all), and the backup root when it is then empty.
Error discardWorkspaceBackup(const std::string& backupDir);

// Removes all but the newest `keep` backups of `workspaceDir`. Entries of
// the backup root that are not backup directories are left alone.
Error pruneWorkspaceBackups(const std::string& workspaceDir, size_t keep = kWorkspaceBackupsKept);

}  // namespace pivrawf::wfmodel
