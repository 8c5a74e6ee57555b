// The workflow runner: turns a workspace's workflow.go into a Workflow,
// the only way the program reads workflow.go for its meaning. It parses
// and checks the file with the DSL as its host package, runs
// DefineWorkflow in the interpreter and converts the value it returns
// into the model.
#pragma once

#include <string>

#include "base/error.h"
#include "base/fsutil.h"
#include "go/interp/interp.h"
#include "wfdsl/model.h"

namespace pivrawf::wfdsl {

// The largest workflow.go (or other Go source) read: far beyond any real
// workflow, and small enough that parsing it stays within memory.
inline constexpr fs::SizeLimit kWorkflowSourceLimit{int64_t{64} << 20,
                                                    "Go 源文件 %s 过大（%d 字节，上限 %d MiB），拒绝读取"};

// Reads <dir>/workflow.go, evaluates it in a fresh interpreter that has
// only the DSL package registered, calls DefineWorkflow and returns a
// copy of the Workflow it returns. The caller validates the result.
Result<Workflow> ExecuteWorkflow(const std::string& dir);
Result<Workflow> ExecuteWorkflow(const std::string& dir, const go::interp::Options& options);

// The same for source already in memory (the file name is used in
// positions).
Result<Workflow> executeWorkflowSource(std::string filename, std::string source, const go::interp::Options& options);

}  // namespace pivrawf::wfdsl
