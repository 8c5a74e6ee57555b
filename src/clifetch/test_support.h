// Test helpers for the client and its users: a runner that records the
// children it was asked to start and answers from a script, and a platform
// that answers an apiDoer's requests by path. (Temporary directories and
// stand-in scripts: base/test_support.h.)
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/format.h"
#include "base/process.h"
#include "clifetch/errors.h"
#include "clifetch/types.h"

namespace pivrawf::clifetch::testing {

inline process::Outcome exited(int code, std::string out = "", std::string err = "") {
  process::Outcome o;
  o.started = true;
  o.exitCode = code;
  o.out = std::move(out);
  o.err = std::move(err);
  if (code != 0) o.error = Error("exit status " + std::to_string(code));
  return o;
}

class FakeRunner : public process::ProcessRunner {
 public:
  std::vector<process::Request> seen;
  std::deque<process::Outcome> answers;

  process::Outcome run(const Context&, const process::Request& r) override {
    seen.push_back(r);
    if (answers.empty()) return exited(0);
    process::Outcome o = std::move(answers.front());
    answers.pop_front();
    return o;
  }
  // The arguments of the i-th child without the executable.
  std::vector<std::string> args(size_t i) const {
    return std::vector<std::string>(seen.at(i).argv.begin() + 1, seen.at(i).argv.end());
  }
};

// The failure pivracli reports for an HTTP error of a GET with a
// structured line.
inline Error apiFailure(const std::string& path, int status, int business, const std::string& message) {
  APIError e;
  e.StatusCode = status;
  e.Status = std::to_string(status) + " " + std::string(httpStatusText(status));
  e.BusinessStatus = business;
  e.Message = message;
  e.Method = "GET";
  e.Path = path;
  e.text = fmt::sprintf("CLI fetch 失败 (GET %s): %s", path, e.summary());
  return makeAPIError(std::move(e));
}

// A platform stand-in for an apiDoer: answers requests by path and records
// every request it saw.
class FakePlatform : public apiDoer {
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
  // The failure pivracli reports for an HTTP error with a structured line.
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

}  // namespace pivrawf::clifetch::testing
