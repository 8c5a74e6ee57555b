// pivrawf export: evaluates workflow.go, builds the engine definition from
// it and the node files, refuses task types the 8.2.0 engine cannot
// publish, and stores the result as _exported_workflow.json, the artifact
// that save, run, validation drafts and previews read.
//
// Secrets are guarded on the way: the exported file is redacted, the
// unredacted task of every HTTP node is kept in the private
// nodes/<id>/task.json, and workflow.go is made private and git-ignored
// when the definition carries credentials. loadExportedWorkflow gives the
// exported definition back with those secrets restored.
//
// The export's artifacts and the state's next revision form one workspace
// transaction (wfmodel/transaction.h): the artifacts are written while the
// state lock is held, and their old versions come back when the state save
// fails, the export is interrupted or the process dies before the commit.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "base/process.h"
#include "cli/command.h"
#include "cli/mutation.h"
#include "wfdsl/model.h"
#include "wfexport/build.h"
#include "wfmodel/state.h"

namespace pivrawf::commands {

inline constexpr std::string_view kExportedWorkflowFileName = "_exported_workflow.json";
inline constexpr std::string_view kLayoutFileName = "_layout.json";

// ---- The command ----

// The whole export of the workspace `dir` whose loaded and validated state
// is `state` (its NodeDataflows and revision advance on success).
Error runWorkflowExport(const std::string& dir, wfmodel::WorkflowState& state);

// Sets the handler of `pivrawf export` (requires --dir).
void installExport(cli::Command& cmd, cli::MutationOptions* mutation);

// "导出成功: ..." with the node topology, on standard output.
void printWorkflowExportSummary(const wfdsl::Workflow& wf, const wfexport::BuildResult& result,
                                const std::string& artifactPath);

// ---- Checks and the converter call ----

// Every task type must be one the 8.2.0 engine registers for publication;
// the first offending task stops the check.
Error validateRelease820TaskTypes(const json::Array& tasks);

// The ETL actions of a Dataflow node directory, through pivraetl go2json.
Result<json::Array> exportNodeDataflowActions(const std::string& nodeDir);

// ---- Workspace files ----

// The bytes of a workspace file that is a regular file reached without a
// symbolic link; a missing file gives the not-exist error (fs::isNotExist).
Result<std::string> readFileNoSymlink(const std::string& path);

// _layout.json: node id -> canvas position. Any failure to read or decode
// it means there is no saved layout.
std::optional<wfexport::Layout> loadLayout(const std::string& dir);
Error saveLayout(const std::string& dir, const wfexport::Layout& layout);

// ---- The exported artifact ----

// A file as it was read right before an export rewrites it.
struct exportArtifactBackup {
  std::string path;
  std::string data;
  mode_t mode = 0;
  bool existed = false;
};

// Writes _exported_workflow.json (redacted) and the private task.json of
// every HTTP task, protecting workflow.go when the definition holds
// credentials. A file is rewritten only when its bytes or mode change;
// `current` (may be null) holds files as just read under the workspace
// lock, which then need not be read again.
Error saveExportedWorkflow(const std::string& dir, const wfexport::BuildResult& result,
                           const std::vector<exportArtifactBackup>* current = nullptr);

// The workspace-relative files an export may rewrite: workflow.go,
// .gitignore, the exported file and the private task file of every HTTP
// task, each once.
std::vector<std::string> exportArtifactFiles(const wfexport::BuildResult& result);

// Reads the files the export may rewrite, stabilises Python slot ids and
// writes the exported file. REQUIRES: it runs as the change of the export's
// workspace transaction, which keeps the old versions and undoes the
// writes when this fails or the state save does.
Error prepareWorkflowExportArtifacts(const std::string& dir, const wfdsl::Workflow& wf,
                                     const wfexport::BuildResult& result);

// ---- Protecting workflow.go ----

// How gitTracksWorkspaceFile finds and runs git; tests replace both.
struct GitProbe {
  std::optional<std::string> pathList;  // the PATH to search; unset: this process's
  process::ProcessRunner* runner = nullptr;  // null: the default runner
};

// The nearest directory entry named .git from `dir` (made absolute) up to
// the root, or nothing.
std::optional<std::string> nearestGitMetadata(const std::string& dir);

// Whether git tracks `file`, asked in the workspace `dir`. Without git
// metadata above the workspace, a missing or failing git means "not
// tracked".
Result<bool> gitTracksWorkspaceFile(const std::string& dir, const std::string& file, const GitProbe& probe = {});

// Makes workflow.go private (0600) and git-ignored; refuses when git
// already tracks it.
Error protectSensitiveWorkflowSource(const std::string& dir, const GitProbe& probe = {});

// ---- Loading the export with its secrets ----

// _exported_workflow.json with the HTTP secrets restored from the private
// task files (redact::hydrateExportedAuthentication).
Result<json::Object> loadExportedWorkflow(const std::string& dir);

}  // namespace pivrawf::commands
