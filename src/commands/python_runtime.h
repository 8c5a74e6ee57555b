// pivrawf python-runtime: the Python runtime report of the platform's
// image catalog, an image named with --image-id and, with a workspace,
// every Python node of its workflow.go. With a workspace the report is
// also stored as _python_runtime_context.json there.
#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "cli/command.h"
#include "cli/mutation.h"
#include "clifetch/types.h"
#include "instances/python_runtime.h"
#include "wfdsl/model.h"

namespace pivrawf::commands {

void installPythonRuntime(cli::Command& cmd, cli::MutationOptions* mutation);

// The workspace: --dir when given (trimmed), else the current directory
// when it holds a workflow.go, else "".
std::string runtimeWorkDir();

// One specification per PYTHON node of the workflow that has a Python
// configuration, in node order.
std::vector<instances::PythonRuntimeNodeSpec> pythonRuntimeSpecsFromWorkflow(const wfdsl::Workflow& workflow);
// The same for the workflow.go of a workspace (state checked first).
Result<std::vector<instances::PythonRuntimeNodeSpec>> pythonRuntimeSpecsFromWorkspace(const std::string& dir);

// The command with the platform client; `workDir` may be empty.
Error runPythonRuntimeWithClient(clifetch::apiDoer& client, const std::string& imageID, const std::string& workDir);

}  // namespace pivrawf::commands
