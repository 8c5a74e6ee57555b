// Platform failures and their classification.
//
// `pivracli` reports a failed request on standard error and, when asked
// (PIVRACLI_STRUCTURED_ERROR=1), also as one machine-readable line:
//
//   PIVRACLI_API_ERROR_V1:{"statusCode":404,"status":"404 Not Found","businessStatus":1012,...}
//
// That object becomes an APIError payload on the returned Error, so callers
// can classify a failure (HTTP status, business status, missing resource)
// even after wrapping it with their own context. Errors without a payload
// are classified from their text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/json.h"

namespace pivrawf::clifetch {

inline constexpr std::string_view kStructuredErrorMarker = "PIVRACLI_API_ERROR_V1:";

struct APIError {
  int64_t StatusCode = 0;
  std::string Status;  // HTTP status text; may start with the code
  int64_t BusinessStatus = 0;
  std::string Message;
  std::string Method;
  std::string Path;
  std::string Details;  // raw JSON text; empty when absent
  std::string Source;
  std::string text;  // the formatted message, when one was set

  // The formatted message when set, else summary().
  std::string errorText() const;
  // "API 404 Not Found (GET /api/x): businessStatus=1012, message=..."
  std::string summary() const;
};

// An Error whose text is `e.errorText()` and whose payload is `e`.
Error makeAPIError(APIError e);

// Decodes the structured error object (the JSON after the marker). Fails
// when it is no object or a member has the wrong type.
Result<APIError> decodeAPIErrorObject(const json::Value& v);

// Standard error of a failed child, split into its first structured error
// line (if any) and the cleaned remaining text: structured lines removed,
// cut at the first "\nUsage:", trimmed, a leading "Error: " removed.
struct ChildFailureText {
  std::optional<APIError> apiError;
  std::string cleaned;
};
ChildFailureText parseChildStderr(std::string_view stderrText);

// True when the failure carries one of `codes` as HTTP status: from the
// first APIError in the chain when its StatusCode is set, else from the
// text ("api 404", "http 404", "404 not found", "status=404", ...).
bool HasHTTPStatus(const Error& err, std::initializer_list<int> codes);
// The same for the platform's business status ("status":1012, status=1012,
// "bi api 错误 (1012)").
bool HasBusinessStatus(const Error& err, std::initializer_list<int> codes);
// Business status 1012 with a message saying the resource does not exist.
bool IsResourceNotExist(const Error& err);

// The standard reason phrase of an HTTP status ("Not Found"), or "".
std::string_view httpStatusText(int code);

}  // namespace pivrawf::clifetch
