// The interfaces through which command handlers reach the platform.
//
// Handlers take an `apiDoer&` (one request in, the response text out) so
// that tests can hand them a fake; the real implementation is `Client`
// (clifetch.h), which delegates every request to a `pivracli` child
// process. Optional abilities are separate interfaces that callers
// discover with dynamic_cast, the way Go code asserts an interface:
// `contextAPIClient` (a request bound to a Context) and `batchAPIClient`
// (many requests through one child).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/context.h"
#include "base/error.h"

namespace pivrawf::clifetch {

class apiDoer {
 public:
  virtual ~apiDoer() = default;
  // One request; the response body, or an error.
  virtual Result<std::string> Do(std::string_view method, std::string_view path, std::string_view body) = 0;
};

class contextAPIClient {
 public:
  virtual ~contextAPIClient() = default;
  // Like Do, but the request is abandoned (its child killed) when `ctx` ends.
  virtual Result<std::string> DoContext(const Context& ctx, std::string_view method, std::string_view path,
                                        std::string_view body) = 0;
};

// One request of a batch. With OutputPath set, the response body is
// written to that file instead of being returned.
struct BatchRequest {
  std::string Method;
  std::string Path;
  std::string Body;
  std::map<std::string, std::string> Headers;
  std::string OutputPath;
};

struct BatchResult {
  std::string Body;
  bool Skipped = false;
  Error Err;
};

class batchAPIClient {
 public:
  virtual ~batchAPIClient() = default;
  // Results come in request order. With stopOnError, requests after the
  // first failure are not attempted and come back Skipped.
  virtual Result<std::vector<BatchResult>> DoBatch(const std::vector<BatchRequest>& requests,
                                                   bool stopOnError) = 0;
};

// Runs one request under `ctx`. A doer that offers DoContext gets the
// context. Any other doer runs on a separate thread and the call returns
// whichever comes first, its result or the end of `ctx` (then the
// context's error; the late result is dropped). The thread shares the
// ownership of `doer`, so an abandoned request may go on using it after
// the caller has let go of its own.
Result<std::string> doAPIWithContext(const Context& ctx, const std::shared_ptr<apiDoer>& doer,
                                     std::string_view method, std::string_view path, std::string_view body);

// An apiDoer whose every request is bound to one context: used where a
// series of calls shares one deadline (log collection after a run).
class deadlineAPIClient final : public apiDoer {
 public:
  deadlineAPIClient(Context ctx, std::shared_ptr<apiDoer> inner) : ctx_(std::move(ctx)), inner_(std::move(inner)) {}
  Result<std::string> Do(std::string_view method, std::string_view path, std::string_view body) override {
    return doAPIWithContext(ctx_, inner_, method, path, body);
  }

 private:
  Context ctx_;
  std::shared_ptr<apiDoer> inner_;
};

}  // namespace pivrawf::clifetch
