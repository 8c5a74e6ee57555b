// Fault injection: rules that make chosen requests fail or misbehave.
//
// A rule matches requests by method, a regular expression searched in the
// path (query included) and the caller's command path
// (SOLVANE_REQUEST_COMMAND); empty filters match everything. Every
// matching request counts; the rule fires from its nth match on, `times`
// times (0: every time after that). The first firing rule decides.
//
// Request faults (each request of a batch is a request too):
//   http       fail: HTTP status, business status, message; `stderr` chooses
//              what is written: auto (the structured line when asked for,
//              then "Error: ..."), structured, text, both, usage (text plus
//              usage), none
//   envelope   exit 0 with {"error":{"message":...},"response":null}
//   body       exit 0 with `body` as the response, byte for byte
//   delay      wait `seconds`, then answer normally
//   hang       never answer (until killed)
//   exit       exit with `exitCode`, writing `message` (may be empty) to
//              standard error
//   signal     die by `signal`
//   alter      answer normally, then change the answer's JSON: set the
//              member at `field` (a dot path such as "response.lines" or
//              "response.taskList.0.state") to the JSON text `value`, or
//              remove it when `value` is empty
//   mutate, alter-stored, identity   change the platform's data or the
//              answer's identity (save_faults.h): `member`, `value`,
//              `workflow`, `body`
// Batch faults (fetch --batch as a whole; method and path are not used):
//   batch-unsupported  answer like a pivracli without --batch
//   batch-short        leave out the last response
//   batch-bad-id       give response `item` a wrong id
//   batch-garbage      replace response `item` with text that is not JSON
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api.h"
#include "base/error.h"
#include "base/json.h"
#include "sim_home.h"

namespace pivrawf::sim {

struct FaultRule {
  int64_t id = 0;
  std::string kind;
  std::string method;
  std::string path;
  std::string command;
  int64_t nth = 1;
  int64_t times = 1;
  int64_t statusCode = 500;
  std::string status;
  int64_t businessStatus = 0;
  std::string message = "injected failure";
  std::string stderrForm = "auto";
  std::string body;
  double seconds = 0;
  int64_t exitCode = 1;
  int64_t signal = 9;
  int64_t item = 1;
  std::string field;     // alter: the answer's member path
  std::string member;    // mutate, alter-stored: the stored record's member path
  std::string value;     // alter, mutate, alter-stored, identity: JSON text ("" removes)
  std::string workflow;  // mutate, alter-stored: the workflow, when not in the request
  int64_t matched = 0;
  int64_t fired = 0;

  bool isBatchFault() const { return kind.starts_with("batch-"); }
  ApiFailure failure() const;
  json::Value toJSON() const;
  static Result<FaultRule> fromJSON(const json::Value& v);
  // Checks the kind, the forms and the path expression.
  Error validate() const;
  // The alter fault applied to a response body; a body that is not JSON,
  // or a path that leads nowhere, stays as it is.
  std::string alterBody(const std::string& body) const;
};

class FaultBook {
 public:
  static Result<FaultBook> load(const SimHome& home);
  Error save(const SimHome& home) const;

  int64_t add(FaultRule rule);
  void clear();
  const std::vector<FaultRule>& rules() const { return rules_; }

  // Counts the request against every matching request rule and returns
  // the one that fires, if any.
  const FaultRule* fire(const ApiRequest& request);
  // The same for the batch invocation itself.
  const FaultRule* fireBatch(const std::string& command);
  bool changed() const { return changed_; }

 private:
  std::vector<FaultRule> rules_;
  int64_t nextId_ = 1;
  bool changed_ = false;
};

}  // namespace pivrawf::sim
