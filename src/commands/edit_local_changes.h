// Local work that refreshing a workspace with `edit` would overwrite.
//
// A refresh replaces every file the import produces. A workspace file
// holds local changes when its content differs from what the workspace's
// base, the merge snapshot, renders to with the same import edit uses
// (workflow.go, node files, Dataflow ETL sources, layout). Such files are
// kept in a backup (wfmodel/backup.h) before the commit replaces them. A
// file whose content already equals the new import loses nothing and is
// not kept; a workspace without a readable base keeps every file the
// refresh changes. The snapshots, the runtime report and .gitignore (whose
// lines the refresh keeps) are bookkeeping, not local work.
#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "base/process.h"
#include "wfexport/import.h"

namespace pivrawf::commands {

struct EditLocalChanges {
  std::string backupDir;           // empty when nothing needed keeping
  std::vector<std::string> files;  // relative paths, in byte order
};

// Compares the workspace with the staged import and keeps the files with
// local changes in a new backup of `workspaceDir`, its ignore entry going
// into the staging directory's .gitignore (which the commit then installs).
// `imported` is the staged import; `converter` runs pivraetl for the base's
// Dataflows where the server changed them. A staging tree the commit would
// refuse is left for the commit to report.
Result<EditLocalChanges> keepEditLocalChanges(const std::string& workspaceDir, const std::string& stagingDir,
                                              const wfexport::ImportResult& imported,
                                              process::ProcessRunner& converter);

}  // namespace pivrawf::commands
