// pivrawf instance: list a workflow's engine instances, show the latest
// one, one instance, its task instances and task logs, and stop an
// instance.
//
// On the 8.2.0 engine every instance-level request needs the workflow's
// domain id, which an instance id alone does not give: it comes from
// --dom-id, else from the workflow named by --workflow-id or the --dir
// workspace. A --dir workspace is also an identity guard for stop: an
// instance of another workflow is refused before anything is written.
//
// rerun and resume-failed (the bottom-up recovery) are not part of this
// build; they accept their flags and report [command.not_built].
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "cli/command.h"
#include "cli/mutation.h"
#include "clifetch/types.h"
#include "instances/instance_target.h"
#include "instances/task_logs.h"

namespace pivrawf::commands {

// --workflow-id and --dom-id of every instance command.
struct InstanceScope {
  std::string workflowId;
  std::string domId;
};

struct InstanceListOptions {
  InstanceScope scope;
  std::string state;
  int64_t limit = 20;
};

struct InstanceLatestOptions {
  InstanceScope scope;
  bool logs = false;
  instances::LogQuery log;
};

struct InstanceLogsOptions {
  InstanceScope scope;
  instances::LogQuery log;
};

// ---- Registration ----

void installInstanceList(cli::Command& cmd, cli::MutationOptions* mutation);
void installInstanceLatest(cli::Command& cmd, cli::MutationOptions* mutation);
void installInstanceGet(cli::Command& cmd, cli::MutationOptions* mutation);
void installInstanceTasks(cli::Command& cmd, cli::MutationOptions* mutation);
void installInstanceLogs(cli::Command& cmd, cli::MutationOptions* mutation);
void installInstanceStop(cli::Command& cmd, cli::MutationOptions* mutation);

// ---- Handlers ----
// Each handler gets the platform client and calls its twin with it. The
// workspace is the global --dir setting; output follows --format.

Error runInstanceListWithClient(clifetch::apiDoer& client, InstanceListOptions opts,
                                const std::vector<std::string>& args);
Error runInstanceLatestWithClient(clifetch::apiDoer& client, InstanceLatestOptions opts,
                                  const std::vector<std::string>& args);
Error runInstanceGetWithClient(clifetch::apiDoer& client, InstanceScope scope, const std::string& instanceID);
Error runInstanceTasksWithClient(clifetch::apiDoer& client, InstanceScope scope, const std::string& instanceID);
Error runInstanceLogsWithClient(clifetch::apiDoer& client, InstanceLogsOptions opts, const std::string& instanceID);
Error runInstanceStopWithClient(clifetch::apiDoer& client, InstanceScope scope, const cli::MutationOptions& mutation,
                                const std::string& instanceID);

// ---- Target resolution ----

// The workflow of list and latest: the argument, else --workflow-id, else
// the workspace's; stored into scope.workflowId. Returns the workflow id
// and its domain id.
Result<std::pair<std::string, std::string>> resolveInstanceQueryTarget(clifetch::apiDoer& client,
                                                                        InstanceScope& scope,
                                                                        const std::vector<std::string>& args);
// --dom-id, else the domain id of the workflow of --workflow-id or of the
// workspace (which then fills scope.workflowId), else "".
Result<std::string> resolveInstanceDomID(clifetch::apiDoer& client, InstanceScope& scope);
// The same, refusing an empty domain id for an instance.
Result<std::string> resolveInstanceDomIDFor(clifetch::apiDoer& client, InstanceScope& scope,
                                            const std::string& instanceID);
// The workflow of an instance, checked against the --dir workspace.
Result<instances::InstanceTarget> resolveProcessIDForInstance(clifetch::apiDoer& client, InstanceScope& scope,
                                                              const std::string& instanceID);

// The `instance logs` output of an instance: its detail, normalised, then
// the collected logs (instances::printInstanceLogs).
Error queryAndPrintInstanceLogs(clifetch::apiDoer& client, const std::string& instanceID, const std::string& domID,
                                const instances::LogQuery& query);

// ---- Text rows ----

void printInstanceRows(const json::Array& instances);
void printTaskRows(const json::Array& tasks);

}  // namespace pivrawf::commands
