// pivrawf edit: takes a workflow from the platform into a local workspace,
// or refreshes an existing workspace from the platform.
//
// The workflow's record is fetched and checked (it must be a PROCESS
// workflow and belong to the requested id), its Python output bindings are
// classified against the published version, and everything the workspace
// gets (workflow.go, node files, Dataflow ETL sources through the pivraetl
// converter, layout, both server snapshots, .gitignore) is first written
// into a private staging directory beside the workspace. The staged files
// are then committed into the workspace as one workspace transaction
// (wfmodel/transaction.h): the old version of every replaced file is kept
// in the staging directory's rollback area, the compare-and-swap save of
// `_wf_state.json` is the commit point, and a failure, an interrupt or a
// crash before it undoes the commit. A failed, refused or interrupted edit
// therefore leaves an existing workspace as it was, and files the import
// does not produce (nodes deleted on the server, files the user added) are
// never touched.
// Files the import does produce but that hold local changes never saved
// are kept in a backup before they are replaced (edit_local_changes.h).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "base/process.h"
#include "cli/command.h"
#include "cli/mutation.h"
#include "clifetch/types.h"
#include "bindings/output_binding_origin.h"
#include "wfmodel/snapshot.h"
#include "wfmodel/state.h"
#include "wfmodel/transaction.h"

namespace pivrawf::commands {

// Name prefix of the staging directory, created beside the workspace.
inline constexpr std::string_view kEditStagePrefix = ".pivrawf-edit-stage-";
// Inside the staging directory: where the commit keeps the workspace files
// it replaces.
inline constexpr std::string_view kEditRollbackDirName = wfmodel::kStagingRollbackDirName;
inline constexpr std::string_view kPythonRuntimeContextFileName = "_python_runtime_context.json";
inline constexpr std::string_view kDataflowInputFileName = "_input.json";
inline constexpr std::string_view kETLSourceFileName = "etl.go";

// The ETL program of a Dataflow without actions.
inline constexpr std::string_view kEmptyETLProgram =
    "package main\n"
    "\n"
    "import . \"pivraetl/internal/framework\"\n"
    "\n"
    "func DefineETL() []Node {\n"
    "\treturn []Node{}\n"
    "}\n";

// ---- The command ----

// Declares the handler of `pivrawf edit <workflowId>`.
void installEdit(cli::Command& cmd, cli::MutationOptions* mutation);

// The whole command: refuses an existing workspace that cannot be
// refreshed before any platform request, then fetches and imports.
Error runEdit(const std::string& workflowID);

// Fetches the workflow's record, checks its identity and type, classifies
// its Python output bindings and continues with runEditWorkflow.
Error runEditWithClient(clifetch::apiDoer& client, const std::string& workflowID);

// The Python runtime report of a workflow's Python nodes, as the
// python-runtime command builds it.
struct EditPythonRuntimeReport {
  json::Value report;  // printed as "pythonRuntime", stored in _python_runtime_context.json
  std::string text;    // the report's text form
};

// Builds and commits the workspace from a fetched record. `runtime` is the
// Python runtime report (none without Python nodes); `origins` the output
// binding classification after the published version was compared.
// `converter` runs pivraetl.
Error runEditWorkflow(const std::string& workflowID, const json::Object& record,
                      const wfmodel::ParentSnapshot& snapshot, const std::optional<EditPythonRuntimeReport>& runtime,
                      const bindings::outputBindingOrigins& origins,
                      process::ProcessRunner& converter = process::defaultRunner());

// ---- Steps, exposed for tests ----

// --dir when given, else pivrawf_<workflowId> inside $TMPDIR (or /tmp).
std::string editWorkspaceDir(const std::string& workflowID);

// For the default workspace (no --dir): refuses a symbolic link or another
// user's directory there (checkDefaultWorkspaceDir). --dir is the user's
// own choice and is taken as given.
Error checkEditWorkspaceDir(const std::string& dir);

// The state of an existing workspace that edit may refresh: none when the
// directory holds no _wf_state.json; otherwise the state, loaded and
// validated, which must belong to `workflowID`. A change an interrupted
// process left in `dir` is completed or undone first.
Result<std::optional<wfmodel::WorkflowState>> loadPreviousEditState(const std::string& dir,
                                                                    const std::string& workflowID);

// Resolves the Python runtime report for the record's Python nodes (the
// platform's image catalog and every node's runtime, as python-runtime
// reports it); none when the record has no Python node.
Result<std::optional<EditPythonRuntimeReport>> resolveEditPythonRuntimeReport(clifetch::apiDoer& client,
                                                                              const json::Object& record);

// Stores the report as _python_runtime_context.json ({"pythonRuntime":
// report}, 0600, git-ignored) in `dir`; returns the file's path.
Result<std::string> saveEditPythonRuntimeReport(const std::string& dir, const EditPythonRuntimeReport& runtime);

// The new workspace state: the record's identity and Dataflow map, the
// bindings of the classification, the previous state's revision and the
// bookkeeping that only the workspace knows, reconciled with the record's
// tasks.
wfmodel::WorkflowState buildEditWorkflowState(const std::string& workflowID, const json::Object& record,
                                              const wfmodel::ParentSnapshot& snapshot,
                                              const std::map<std::string, std::string>& nodeDataflows,
                                              const std::string& workDir, const bindings::outputBindingOrigins& origins,
                                              const std::optional<wfmodel::WorkflowState>& previous);

// Writes the ETL source of one Dataflow node into the staging directory:
// the empty program without actions, otherwise _input.json and etl.go
// through `pivraetl json2go`, announced with a status line unless `quiet`.
// Actions that hold secrets (redact::HoldsSecrets) make both files 0600,
// listed in the staged .gitignore as /nodes/<id>/_input.json and
// /nodes/<id>/etl.go; otherwise they are 0644.
Error importDataflowNode(const std::string& stagingDir, std::string_view nodeID, std::string_view dataflowID,
                         std::string_view nodeName, std::string_view dataflowType, const json::Array& actions,
                         process::ProcessRunner& converter = process::defaultRunner(), bool quiet = false);

// Gives the staging directory the workspace's .gitignore (bytes and
// permission bits). Entries the import already put into the staged
// .gitignore (private python.json files) are kept, appended after the
// workspace's lines.
Error seedWorkspaceStagingGitignore(const std::string& workspaceDir, const std::string& stagingDir);

// The regular files of the staging tree as paths relative to its root, in
// ascending byte order. Anything else than directories and regular files,
// and the reserved names (_wf_state.json, ._wf_state.lock, the transaction
// journal, .rollback, also as a directory), is refused.
Result<std::vector<std::string>> collectEditStagingArtifacts(const std::string& stagingDir);

// Makes sure the directory `relativeDir` exists inside the workspace,
// creating missing components (0755) from the top down; an existing
// component must be a real directory. Returns the directories it created,
// also when it fails half way.
struct EditParentDirs {
  std::vector<std::string> created;
  Error err;
};
EditParentDirs ensureEditArtifactParentDirs(const std::string& workspaceDir, const std::string& relativeDir);

// Copies the staged files `files` (as collected) into the workspace
// (WriteAtomic, the staged permission bits), creating their parent
// directories. REQUIRES: it runs as the change of a workspace transaction
// that names these files, which keeps the old versions and undoes
// everything when this fails, is interrupted or the state save is refused.
Error commitWorkspaceStagingArtifacts(const std::string& stagingDir, const std::string& workspaceDir,
                                      const std::vector<std::string>& files);

// The state save of `command` ("edit", "save") with the commit of every
// file in `stagingDir` as its workspace transaction.
Error saveStagedWorkspace(const std::string& dir, wfmodel::WorkflowState& state, const std::string& stagingDir,
                          std::string_view command);

}  // namespace pivrawf::commands
