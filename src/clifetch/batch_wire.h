// The wire format of `pivracli fetch --batch`.
//
// Standard input holds one JSON object per request, each on its own line:
//   {"id":"1","method":"GET","path":"/api/...","body":"...","headers":{...},"output":"/tmp/f"}
// ("body", "headers" and "output" are left out when empty). Standard output
// holds one JSON value per request, in order (white space between values
// is free):
//   {"id":"1","ok":true,"body":"..."}
//   {"id":"2","ok":false,"error":"...","skipped":false,"apiError":{...}}
#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/error.h"
#include "base/json.h"
#include "clifetch/errors.h"
#include "clifetch/types.h"

namespace pivrawf::clifetch {

// One request line without its newline. `position` is 1-based; the request's
// headers overlay `clientHeaders`.
std::string encodeBatchRequest(size_t position, const BatchRequest& request,
                               const std::map<std::string, std::string>& clientHeaders);

struct BatchWireResponse {
  std::string id;
  bool ok = false;
  std::string body;
  std::string error;
  bool skipped = false;
  std::optional<APIError> apiError;
};

// Reads one response value the way Go decodes it into a struct: unknown
// members are ignored, null leaves a member empty, a wrong type fails.
Result<BatchWireResponse> decodeBatchResponse(const json::Value& v);

}  // namespace pivrawf::clifetch
