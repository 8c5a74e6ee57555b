// The engine's read side and STOP: instances of workflows, their task
// instances, task logs and the child instances of sub-workflow tasks.
//
//   GET  /api/offline-dev/instance/list-paging?processDefinitionId=&pageNo=&pageSize=&orderBy=&orderType=
//        [&domId=][&stateType=]
//   GET  /api/offline-dev/process/instance/{instanceId}/select-by-id?domId=
//   GET  /api/offline-dev/process/instance/{instanceId}/task-list-by-process-id?domId=
//   GET  /api/offline-dev/process/instance/{instanceId}/task/{taskInstId}/select-sub-process?domId=
//   GET  /api/offline-dev/log/detail?taskInstId=&limit=[&skipLineNum=][&combine=][&logType=][&domId=]
//   POST /api/offline-dev/process/{processId}/instance/{instanceId}/execute   {"domId","executeType":"STOP","update"}
//
// State, under the family "instances", keyed by the instance id's text:
//   {"detail": {...what select-by-id answers...}, "domId": "...", "seq": n,
//    "tasks": [{"wire": {...one taskList element...},
//               "logs": {"UI": log, "DETAIL": log},
//               "history": {"UI": [log, ...], "DETAIL": [...]},   earlier attempts
//               "child": "<instance id>",                         a sub-workflow's child
//               "subProcessAnswer": value}]}                      what select-sub-process answers instead
// A log is a text, or {"line": "...", "count": N}: N lines, "{n}" in the
// line replaced by the line's number (large logs without storing them).
//
// The engine keeps the states as they were seeded (its own spellings, any
// case, blanks around). Instance-level requests need the instance's domain
// id (the workflow's when the instance was stored, a child's parent's):
// without it they fail with HTTP 400, with another one the instance does
// not exist. list-paging filters stateType with the 8.2.0 spellings
// (RUNNING_EXEUTION); RUNNING_EXECUTION is not one of them.
#pragma once

#include <string>

#include "base/error.h"
#include "base/json.h"
#include "platform.h"

namespace pivrawf::sim {

class RouteTable;

// Stores an instance described the way `pivracli sim put-instance` takes
// it (README): the detail's members, plus "tasks" whose elements carry
// their wire members and "logs", "history", "subProcess" (a nested instance,
// stored too) and "subProcessInstanceId" (an answer that overrides the
// child's id). Returns the instance id.
Result<std::string> storeInstance(Platform& platform, const json::Value& spec);

void registerInstanceRoutes(RouteTable& table);

}  // namespace pivrawf::sim
