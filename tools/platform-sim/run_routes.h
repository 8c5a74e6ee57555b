// The engine's write side: starting an instance of a workflow and letting
// it run.
//
//   POST /api/offline-dev/process/{id}/start-process-instance
//        {"failureStrategy", ..., "startNodeList", "taskDependType", "runVersionType", "globalParamsWithDefault"}
//
// The engine executes the current draft when one exists (the 8.2.0
// behaviour), or the draft explicitly with runVersionType DRAFT. A started
// instance progresses per read of its detail, not per wall-clock second:
// SUBMITTED_SUCCESS, then RUNNING_EXEUTION for a few reads, then SUCCESS, or
// FAILURE with a failedReason when one of its tasks fails (a task whose
// script or command holds "raise " or "exit 1"). After success every Python
// output slot of the executed definition is registered: a slot without a
// dataset, or bound to an id that names no dataset (a placeholder), gets a
// new dataset whose producer is this workflow's task and slot; a bound
// dataset gets a new commit token. The instance detail then carries the
// evidence (businessResult.outputs) and the task's UI log a
// "taskResponse={...outputCommit...}" record; the new dataset ids are
// written back into the executed definition.
//
// Switches (pivracli sim switch NAME on|off):
//   numeric-instance-ids   the start answers a 20-digit JSON number, not a string
//   engine-stuck           instances never leave RUNNING_EXEUTION
//   output-writeback-off   new ids are never written back (the placeholder stays)
//   output-writeback-delayed  the write-back lands only on the third read of the definition
//   commit-token-frozen    an updated dataset keeps its commit token
//   evidence-logs-only     the detail carries no evidence; only the task logs do
#pragma once

#include <string>

#include "base/json.h"
#include "platform.h"

namespace pivrawf::sim {

class RouteTable;

// One read of an instance's detail: moves a started instance one step on.
void advanceStartedInstance(Platform& platform, json::Object& record);

// One read of a workflow's definition: applies write-backs that were due.
void applyDueOutputWritebacks(Platform& platform, const std::string& workflowID);

void registerRunRoutes(RouteTable& table);

}  // namespace pivrawf::sim
