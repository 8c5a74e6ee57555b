// The request log: one JSON object per line in requests.jsonl, appended in
// the order requests were served, so tests can check which calls a command
// made (method, path, body, caller's command path and environment,
// outcome, and the id of the serving process, which the requests of one
// batch share). Appended while the home lock is held.
#pragma once

#include <string>
#include <vector>

#include "api.h"
#include "base/error.h"
#include "base/json.h"
#include "sim_home.h"

namespace pivrawf::sim {

// What is known about the caller of one request.
struct CallerInfo {
  std::vector<std::string> argv;  // without the program
  std::string cwd;
  json::Value env;  // the environment entries the simulator records
  static CallerInfo current(int argc, char** argv);
};

// The log entry of a served request; `outcome` is "ok", "error" or the kind
// of the fault that decided it.
json::Value logEntry(const CallerInfo& caller, const ApiRequest& req, const ApiResponse* response,
                     const std::string& outcome, int64_t faultRule);

Error appendLog(const SimHome& home, const json::Value& entry);

}  // namespace pivrawf::sim
