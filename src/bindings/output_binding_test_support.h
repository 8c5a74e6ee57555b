// Test helpers for the output binding code: a platform stand-in that
// answers GET requests by path and records every request it saw.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/format.h"
#include "base/json.h"
#include "clifetch/errors.h"
#include "clifetch/types.h"

namespace pivrawf::bindings::output_testing {

// The failure pivracli reports for an HTTP error with a structured line.
inline Error apiFailure(const std::string& path, int status, int business, const std::string& message) {
  clifetch::APIError e;
  e.StatusCode = status;
  e.Status = std::to_string(status) + " " + std::string(clifetch::httpStatusText(status));
  e.BusinessStatus = business;
  e.Message = message;
  e.Method = "GET";
  e.Path = path;
  e.text = fmt::sprintf("CLI fetch 失败 (GET %s): %s", path, e.summary());
  return clifetch::makeAPIError(std::move(e));
}

class FakePlatform : public clifetch::apiDoer {
 public:
  std::vector<std::string> seen;  // "GET /api/..."

  // Queues answers for a path; the last one keeps answering once the
  // others are used up.
  FakePlatform& on(const std::string& path, Result<std::string> answer) {
    answers_[path].push_back(std::move(answer));
    return *this;
  }
  FakePlatform& ok(const std::string& path, const std::string& payloadJSON) {
    return on(path, R"({"error":null,"response":)" + payloadJSON + "}");
  }
  FakePlatform& failAPI(const std::string& path, int status, int business, const std::string& message) {
    return on(path, fail(apiFailure(path, status, business, message)));
  }

  Result<std::string> Do(std::string_view method, std::string_view path, std::string_view) override {
    seen.push_back(std::string(method) + " " + std::string(path));
    auto it = answers_.find(std::string(path));
    if (it == answers_.end() || it->second.empty()) {
      return fail(Error("unexpected request " + std::string(method) + " " + std::string(path)));
    }
    Result<std::string> r = it->second.front();
    if (it->second.size() > 1) it->second.pop_front();
    return r;
  }

  size_t count(const std::string& request) const {
    size_t n = 0;
    for (const std::string& s : seen) n += s == request;
    return n;
  }

 private:
  std::map<std::string, std::deque<Result<std::string>>> answers_;
};

inline json::Value parseJSON(std::string_view text) {
  auto v = json::decodeJSONLossless(text);
  if (!v) return json::Value("<invalid test JSON: " + v.error().message() + ">");
  return std::move(*v);
}

inline json::Object parseObject(std::string_view text) {
  json::Value v = parseJSON(text);
  return v.isObject() ? v.asObject() : json::Object();
}

// The binding key written the way tests read best: "task/slot".
inline std::string key(std::string_view task, std::string_view slot) {
  return std::string(task) + '\0' + std::string(slot);
}

}  // namespace pivrawf::bindings::output_testing
