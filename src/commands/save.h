// pivrawf save-draft and pivrawf save: store the workspace's exported
// definition on the platform as a draft, or store and publish it.
//
// Both run one pipeline, which never sends the export as it is. It reads
// the workflow afresh, merges the export three-way with that version and
// the workspace's merge base, refuses on any conflict, checks the Python
// output bindings, the 8.2.0 release rules and the directories, prints the
// plan, reads the workflow once more just before writing to notice changes
// made meanwhile (an optimistic compare-and-swap on this side: the
// platform's save interface has no conditional write), posts the complete
// definition, reads it back and compares the persisted fields, reports
// where the outputs landed, and finally moves the workspace to the saved
// definition (snapshots, node pass-through files, layout, state) in one
// commit under the state lock.
//
// Nothing is written to the platform before the write step, and nothing in
// the workspace before the final commit: every refusal before the write
// leaves both as they were. A failure after the write leaves the workspace
// on its old base and says what to do.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "cli/command.h"
#include "cli/mutation.h"
#include "clifetch/types.h"
#include "deps/placement.h"
#include "wfmodel/snapshot.h"
#include "wfmodel/state.h"

namespace pivrawf::commands {

// Name prefix of the staging directory of the workspace update, created
// beside the workspace.
inline constexpr std::string_view kSaveStagePrefix = ".pivrawf-save-stage-";

struct SaveOptions {
  bool dryRun = false;
  bool confirm = false;
  bool yes = false;
  bool skipDirCheck = false;
  bool requireChange = false;
  std::string expectedBaseVersion;
  bool verbose = false;        // the request body size before the write
  bool validationRun = false;  // a validation run's draft: no final JSON plan
};

// Receives every fresh snapshot the pipeline reads before the write and may
// refuse it (the validation draft's check that a draft exists).
using SavePrecondition = std::function<Error(const wfmodel::ParentSnapshot& fresh)>;

// ---- The commands ----

// Requires --dir, loads and validates the workspace, then runWorkflowSave.
Error runSaveWithOptions(bool publish, SaveOptions options);
// loadExportedWorkflow, then saveWorkflowDefinition.
Error runWorkflowSave(bool publish, const std::string& dir, wfmodel::WorkflowState& state,
                      const SaveOptions& options);
// The pipeline with the invocation's API client and no precondition.
Error saveWorkflowDefinition(bool publish, const std::string& dir, wfmodel::WorkflowState& state,
                             const json::Object& exported, bool updateWorkspace, const SaveOptions& options);
// The pipeline. With `updateWorkspace` false the platform gets the
// definition but the workspace is not touched (a temporary validation
// draft); `precondition` may be null.
Error saveWorkflowDefinitionWithClientPrecondition(clifetch::apiDoer& client, bool publish, const std::string& dir,
                                                   wfmodel::WorkflowState& state, const json::Object& exported,
                                                   bool updateWorkspace, const SavePrecondition* precondition,
                                                   const SaveOptions& options);

// ---- The workspace update ----

// The staging directory of one save's workspace update; removed with the
// object unless a failed rollback left backups in it.
class SaveStaging {
 public:
  SaveStaging() = default;
  SaveStaging(const SaveStaging&) = delete;
  SaveStaging& operator=(const SaveStaging&) = delete;
  ~SaveStaging();
  const std::string& path() const { return path_; }
  bool empty() const { return path_.empty(); }
  void keep() { keep_ = true; }
  // A private staging directory of the canonical workspace `workspaceDir`,
  // beside it (named so that recovery finds it when this process dies).
  Error create(const std::string& workspaceDir);
  // Removes the directory now.
  void discard();

 private:
  std::string path_;
  bool keep_ = false;
};

// Writes into a new staging directory beside the workspace everything the
// workspace takes from the saved definition `target`: python.json of the
// Python nodes and task.json of the structured and sub-workflow nodes whose
// directory the workspace has, _layout.json, and both snapshots (`target`
// as the parent snapshot, `mergeBase` as the base of the next merge). On a
// failure the staging directory is gone.
Error stageWorkflowSnapshotUpdate(const std::string& workspaceDir, wfmodel::ParentSnapshot target,
                                  wfmodel::ParentSnapshot mergeBase, SaveStaging& staging);

// Commits the staged files into the workspace together with the state's
// next revision (compare-and-swap under the state lock); a refused or
// failed state save puts the replaced files back. Without a staging
// directory only the state is saved.
Error commitSaveSnapshotUpdate(const std::string& workspaceDir, wfmodel::WorkflowState& state, SaveStaging* staging);

// ---- After the write ----

// Reads the saved workflow and warns about outputs whose directory the
// platform did not keep, rectified, or whose dataset does not exist yet
// (its id is temporary). Never fails the save.
void reportWorkflowPlacementAfterSave(std::ostream& out, clifetch::apiDoer& client, std::string_view workflowID,
                                      const std::vector<deps::OutputPlacement>& expected);
// The same on the placements of a workflow already read after the save;
// `client` answers the dataset probes.
void reportOutputPlacements(std::ostream& out, clifetch::apiDoer& client, const std::vector<deps::OutputPlacement>& read,
                            const std::vector<deps::OutputPlacement>& expected);

// The GET paths of the dataset ids that the placement report and the
// provenance refresh may probe (outputs with a dataset not marked created).
std::vector<std::string> savedOutputProbePaths(const std::vector<deps::OutputPlacement>& placements);

// Sets the handlers of `save-draft` and `save`.
void installSaveDraft(cli::Command& cmd, cli::MutationOptions* mutation);
void installSave(cli::Command& cmd, cli::MutationOptions* mutation);

}  // namespace pivrawf::commands
