// Redaction's inverse: putting the HTTP secrets back into an exported
// definition from the unredacted copies of its HTTP tasks.
//
// Export writes the definition redacted (RedactAuthentication) and keeps
// every HTTP task whole in a private file. A secret comes back only to a
// request that still goes where it went: authentication and secret headers
// to the same origin (scheme and host), secret query parameters, the body
// and the URL's own secrets only to the same path as well. The same scope
// decides which stored secrets a rebuilt task keeps (httpCredentialScope).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json.h"

namespace pivrawf::redact {

// Whether two request URLs share the credentials' origin and, past that,
// the path. A URL without scheme or host (or one that does not parse)
// shares nothing; schemes and hosts compare without regard to case, paths
// in their escaped form, an empty path as "/".
struct HTTPCredentialScope {
  bool origin = false;
  bool path = false;
};
HTTPCredentialScope httpCredentialScope(std::string_view a, std::string_view b);

// The unredacted copy of the HTTP task `taskID`, or nothing when it has
// none; an error stops the restoring and is returned as it is.
using PrivateTaskReader = std::function<Result<std::optional<std::string>>(const std::string& taskID)>;

// For every HTTP task of `exported` (its "tasks") with an id: restores its
// secrets from the private copy `read` gives ("解析节点 %s 的 task.json 失败: %w"
// when that copy is not one JSON object).
Error hydrateExportedAuthentication(json::Object& exported, const PrivateTaskReader& read);

// Restores the secrets of one HTTP task's requests (connectionConfig,
// recursionConnectionConfig) from the stored task.
void hydrateHTTPSecrets(json::Object& exportedTask, const json::Object& storedTask);

// Gives a redacted request URL its stored user information and secret
// query segments back when the path is unchanged.
void hydrateHTTPURLSecrets(json::Object& exportedConnection, const json::Object& storedConnection);

// The segments of a raw query whose form-decoded key is a sensitive name,
// verbatim and in order; nothing for a query with ";" or an undecodable key.
std::vector<std::string> sensitiveRawHTTPQuerySegments(std::string_view rawQuery);

}  // namespace pivrawf::redact
