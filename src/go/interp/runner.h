// The host that turns a workspace's workflow.go into a Workflow: the only
// way the program reads workflow.go for its meaning.
#pragma once

#include <string>

#include "base/error.h"
#include "go/interp/interp.h"
#include "wfdsl/model.h"

namespace pivrawf::go::interp {

// Reads <dir>/workflow.go, evaluates it in a fresh interpreter that has
// only the DSL package registered, calls DefineWorkflow and returns a
// copy of the Workflow it returns. The caller validates the result.
Result<wfdsl::Workflow> ExecuteWorkflow(const std::string& dir);
Result<wfdsl::Workflow> ExecuteWorkflow(const std::string& dir, const Options& options);

// The same for source already in memory (the file name is used in
// positions).
Result<wfdsl::Workflow> executeWorkflowSource(std::string filename, std::string source, const Options& options);

}  // namespace pivrawf::go::interp
