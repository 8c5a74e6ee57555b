// The Python memory preflight of a run.
//
// A Python node loads its input datasets into memory; one whose inputs are
// large for its container is killed after possibly long queueing. Before a
// run starts, every Python node that will run gets an estimate of its input
// bytes, of how much its script amplifies them, and whether the peak fits
// the memory budget: PASS, UNKNOWN (evidence missing) or NO_GO. Missing
// data never fails the preflight; it becomes an evidence gap and the
// decision is the user's (--allow-unknown-memory).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "clifetch/types.h"

namespace pivrawf::outputs {

// The operator's PIVRAWF_PYTHON_CONCURRENCY_BUDGET_GIB, trimmed; nullopt
// when unset.
struct MemoryBudget {
  std::optional<std::string> concurrencyBudgetGiB;
};

// The factor and the names of the patterns that raise it.
std::pair<double, std::vector<std::string>> pythonPeakAmplification(std::string_view lowerScript);
double pythonTaskMemoryGiB(const json::Value& params);

json::Value preflightPythonMemoryForTasks(clifetch::apiDoer& client, const json::Array& tasks,
                                          std::string_view nodeName, const MemoryBudget& budget);
// Reads the workflow's current definition first.
Result<json::Value> preflightPythonMemory(clifetch::apiDoer& client, std::string_view workflowID,
                                          std::string_view nodeName, const MemoryBudget& budget);

Error enforceMemoryPreflight(const json::Value& report, bool allowUnknown, bool skip);

}  // namespace pivrawf::outputs
