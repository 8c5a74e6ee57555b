// Calls of `pivraetl`, the converter between a Dataflow node's `etl.go`
// and the platform's ETL actions:
//   pivraetl go2json --script-dir <node dir>              actions JSON on standard output
//   pivraetl json2go --input <_input.json> --output-dir <node dir>   writes etl.go
#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "base/process.h"

namespace pivrawf::clifetch {

// PIVRAETL_BIN when set (used as it is), else "pivraetl" on PATH.
Result<std::string> findPivraetl();

// The child request: this program's environment plus PIVRACLI_USAGE_STATS=0,
// no standard input, both outputs captured.
process::Request pivraetlCommand(const std::string& path, const std::vector<std::string>& args);

// Finds and runs the converter. Exit status 0 gives standard output;
// otherwise the error text is the complete standard error, or the process
// error when standard error is empty.
Result<std::string> runPivraetlTool(const std::vector<std::string>& args,
                                    process::ProcessRunner& runner = process::defaultRunner());

}  // namespace pivrawf::clifetch
