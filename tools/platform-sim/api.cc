/*
 * Builds the answers that the simulator's endpoints give. Handlers read their input through
 * ApiRequest and return an ApiResponse: envelope wraps a payload and passes it to raw, while
 * notFound and badRequest fill in fixed codes and end in the fail overload that takes an
 * ApiFailure. A response therefore carries either a body or a failure, and ok tells which one to
 * read.
 */
#include "api.h"

#include "base/format.h"

namespace pivrawf::sim {

namespace {
// Codes not listed give an empty string, never null, which statusText relies on when it builds a
// std::string from the result.
const char* reasonPhrase(int64_t code) {
  switch (code) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "";
  }
}
}  // namespace

std::string compactJSON(const json::Value& v) {
  json::EncodeOptions options;
  options.escapeHTML = false;
  return json::encode(v, options);
}

std::string ApiRequest::queryValue(const std::string& key) const {
  auto it = query.find(key);
  // A key that is present with an empty value list is treated like an absent one, so front() is
  // not called on an empty list.
  return it == query.end() || it->second.empty() ? "" : it->second.front();
}

std::string ApiFailure::statusText() const {
  // An explicit status is used as it stands. Otherwise 404 becomes "404 Not Found", and a code
  // without a known phrase, such as 418, becomes just "418".
  if (!status.empty()) return status;
  std::string reason = reasonPhrase(statusCode);
  return reason.empty() ? std::to_string(statusCode) : std::to_string(statusCode) + " " + reason;
}

ApiResponse ApiResponse::envelope(const json::Value& payload) {
  json::Object o;
  // A default-constructed Value is JSON null, which marks the envelope as free of errors.
  o.set("error", json::Value());
  o.set("response", payload);
  return raw(compactJSON(json::Value(std::move(o))));
}

ApiResponse ApiResponse::raw(std::string body) {
  ApiResponse r;
  r.body = std::move(body);
  return r;
}

ApiResponse ApiResponse::fail(ApiFailure f) {
  ApiResponse r;
  r.ok = false;
  r.failure = std::move(f);
  return r;
}

ApiResponse ApiResponse::fail(int64_t statusCode, int64_t businessStatus, std::string message) {
  ApiFailure f;
  f.statusCode = statusCode;
  f.businessStatus = businessStatus;
  f.message = std::move(message);
  return fail(std::move(f));
}

ApiResponse notFound(const std::string& what, const std::string& id) {
  return ApiResponse::fail(404, 1012, fmt::sprintf("%s %s does not exist", what, id));
}

ApiResponse badRequest(std::string message) { return ApiResponse::fail(400, 1001, std::move(message)); }

}  // namespace pivrawf::sim
