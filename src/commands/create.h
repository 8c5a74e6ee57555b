// pivrawf create: starts a brand-new workflow as a local workspace. No
// platform call is made: a fresh workflow id is drawn locally, workflow.go
// gets a skeleton with one starter node of the chosen type (or an empty
// orchestration), the starter node's source file goes under
// nodes/<nodeId>/, and the state and snapshots mark the workflow as new
// until its first save.
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "cli/command.h"
#include "cli/mutation.h"

namespace pivrawf::commands {

struct CreateOptions {
  std::string name;       // --name (required)
  std::string type;       // --type, compared case-sensitively
  std::string desc;       // --desc: only the parent snapshot's description
  std::string parentDir;  // --parent-dir (required)
};

// Type dispatch: SHELL and unknown types are refused, the others go to
// runCreateWorkflow.
Error runCreate(const CreateOptions& options);

// Writes the workspace named by --dir (or <TMPDIR>/pivrawf_<id>) as one
// workspace transaction and prints the report. Fails before writing
// anything when workflow.go exists; a later failure, an interrupt or a
// crash leaves no file behind (the directory itself may remain).
Error runCreateWorkflow(const CreateOptions& options);

// The starter node of a type (empty id for ORCHESTRATION).
struct CreateStarter {
  std::string nodeID;
  std::string fileName;  // the node file under nodes/<nodeID>/
  std::string label;     // how the text report describes that file
};
CreateStarter createStarter(std::string_view type, std::string_view suffix);

// The whole text of workflow.go for a type, starter node id and workflow
// name.
std::string renderCreateWorkflowSource(std::string_view type, std::string_view nodeID, std::string_view name);

// The starter node file's content for a type (empty for ORCHESTRATION).
std::string createStarterFileContent(std::string_view type);

// Declares --name, --type, --desc and --parent-dir and sets the handler.
void installCreate(cli::Command& cmd, cli::MutationOptions* mutation);

}  // namespace pivrawf::commands
