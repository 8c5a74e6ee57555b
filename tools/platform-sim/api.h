// One platform request as the simulator sees it, and its answer.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/json.h"
#include "base/url.h"

namespace pivrawf::sim {

struct ApiRequest {
  std::string method;  // upper-case
  std::string target;  // the path as requested, query included
  std::string path;    // without the query
  url::Values query;
  std::string body;
  std::map<std::string, std::string> headers;
  std::vector<std::pair<std::string, std::string>> uploads;  // part name, local path
  std::vector<std::pair<std::string, std::string>> fields;   // part name, value
  std::string command;  // SOLVANE_REQUEST_COMMAND of the caller

  // The query parameter, or "" (first value).
  std::string queryValue(const std::string& key) const;
};

// A failed request: what pivracli reports on standard error (and in the
// structured error line) for an HTTP or business failure.
struct ApiFailure {
  int64_t statusCode = 500;
  std::string status;  // empty: "<code> <reason>"
  int64_t businessStatus = 0;
  std::string message;

  std::string statusText() const;
};

struct ApiResponse {
  bool ok = true;
  std::string body;    // when ok: printed on standard output
  ApiFailure failure;  // when not ok

  // {"error":null,"response":payload}
  static ApiResponse envelope(const json::Value& payload);
  static ApiResponse raw(std::string body);
  static ApiResponse fail(ApiFailure f);
  static ApiResponse fail(int64_t statusCode, int64_t businessStatus, std::string message);
};

// JSON as the platform writes it: compact, without HTML escaping.
std::string compactJSON(const json::Value& v);

// The failure a platform answers for a missing resource: HTTP 404 with
// business status 1012 and a message that names the id.
ApiResponse notFound(const std::string& what, const std::string& id);
// A rejected request body (HTTP 400, business status 1001).
ApiResponse badRequest(std::string message);

}  // namespace pivrawf::sim
