// The run command: start the workspace's workflow (or one node of it) on
// the engine, wait for it, verify its Python outputs and fetch its logs.
//
// Every run is a mutation: it prints a plan with --dry-run and needs
// --confirm. Before the start request it proves what the engine will
// execute (the 8.2.0 preflight), freezes the expected outcome of every
// Python output slot and checks the run mode against the engine's output
// capabilities, and estimates the Python nodes' memory. A started instance
// is never stopped by this command: a timeout or a failed check leaves it
// as it is, and the result still names it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "cli/mutation.h"
#include "clifetch/types.h"
#include "instances/output.h"

namespace pivrawf::commands {

struct RunOptions {
  bool wait = false;
  int64_t timeout = 300;
  std::string node;
  bool draft = false;
  bool logs = false;
  bool validate = false;
  bool recover = false;
  int64_t outputTimeout = 60;
  bool allowUnknownMemory = false;
  bool skipMemoryPreflight = false;
  std::vector<std::string> params;
};

// What the run takes from its invocation besides the flags.
struct RunContext {
  std::string dir;  // --dir, trimmed
  bool verbose = false;
  std::optional<std::string> concurrencyBudgetGiB;  // PIVRAWF_PYTHON_CONCURRENCY_BUDGET_GIB
  std::string taskOnlyCreateNewCapability;          // PIVRAWF_TASK_ONLY_CREATE_NEW_CAPABILITY
  std::chrono::milliseconds pollInterval{2000};
  std::chrono::milliseconds outputRetryInterval{2000};
};

Error validateRunFlags(const RunOptions& opts);

// The parameter overrides against a declared `globalParams` list.
Result<json::Array> resolveRunParamsAgainst(const json::Value* declared, const std::vector<std::string>& params);
// Against the server's current definition (one read).
Result<json::Array> resolveRunParams(clifetch::apiDoer& client, std::string_view processID,
                                     const std::vector<std::string>& params);
// Against a fetched snapshot record.
Result<json::Array> resolveRunParamsFromSnapshot(const json::Object& snapshot, const std::vector<std::string>& params);

// The start body, and the same with every parameter value hidden.
json::Value runStartBody(const RunOptions& opts, const std::optional<json::Array>& globalParams);
json::Value redactedRunPlanBody(const json::Value& body, const std::vector<std::string>& params);
std::string runStartPath(std::string_view processID);

Error runWorkflowRunWithClient(const std::shared_ptr<clifetch::apiDoer>& client, RunOptions opts,
                               const cli::MutationOptions& mutation, const RunContext& ctx,
                               const instances::Output& output);

}  // namespace pivrawf::commands
